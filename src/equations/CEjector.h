#pragma once
// The multi-ejector block of a transcritical CO2 system: up to six ejector modules side by side
// in which gas-cooler gas (the motive flow) entrains MT suction gas and delivers both into the
// receiver. Each module type is rated by a radial-basis-function model read from its model file
// "<module>.bin" in the ejector data folder; the block adds the flows of its modules, gives the
// cycle the entrainment ratio (suction per motive flow), and checks the state against the block's
// operating envelope (warnings 91, 92, 93).
//
// Pressures and temperatures passed in are Pa and K, enthalpies J/kg; the models work in bar and
// kJ/kg. The flows are in the unit the model files were fitted in (the shipped files: kg/h).

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CLineComponent.h"
#include "model/CRefrigerationSystem.h"
#include "model/KqFloatMatrix.h"
#include "model/KqFloatVector.h"
#include "model/KqGeometry.h"
#include "properties/CRefrigWrapper.h"
#include "properties/CStringList.h"
#include "properties/UExceptions.h"

namespace fp {

// A model file that holds no usable model, or a module name that cannot name a model file; the
// message names the file or the module.
class EEjectorModel : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

// Warnings of the block's envelope (no values: both numbers are UndefinedValue).
inline constexpr int EjectorSuctionEnvelopeWarning = 91;
inline constexpr int EjectorMotiveEnvelopeWarning = 92;
inline constexpr int EjectorLiftEnvelopeWarning = 93;
// Error of a block whose model data are missing or damaged: it rates nothing (no values).
inline constexpr int EjectorModelDataError = 94;

// Number of the model inputs: motive pressure and enthalpy, suction pressure and enthalpy, outlet
// pressure.
inline constexpr int EjectorModelInputs = 5;
// Outputs 1 to 9 of a model add up to the motive flow, outputs 10 onwards to the suction flow.
inline constexpr int EjectorMotiveOutputs = 9;

// The model file of a module in the ejector data folder (ModelSettings().EjectorDataFolder):
// "<module>.bin", or the file of that name in other letter case when only such a file is there.
// A module name with a path separator, "." or "..", or an empty data folder, raises
// EEjectorModel: no file outside the folder is ever opened.
std::string EjectorModelFileName(const std::string& Module);

// One module type's model: the outputs y = PHI_K (B phi) of the kernel values phi of the scaled
// inputs at the model's centres, unscaled to flows.
class TEjectorBinModel {
public:
  // Reads a model file (little-endian: int32 N, M, P, K and the kernel kind, then the blocks
  // PHI_K (K x N), the centres (M x P), B (M x K), U_MIN, U_MAX (N), UN_MIN, UN_MAX (P), the
  // shape parameter, U_MEAN (N) and UN_MEAN (P), doubles row after row). A file that does not
  // exist leaves the model empty. A file that is not such a model (sizes below 1, fewer than
  // five inputs, a length other than its sizes ask for, values that are no numbers, an input
  // without a range, a shape parameter of 0 for the kernels that divide by it) raises
  // EEjectorModel naming the file and leaves the model as it was.
  void LoamParameters(const std::string& FileName);
  // The flows of Count modules of this type at the given states (Pa, J/kg). An empty model
  // raises EEjectorModel.
  void CalcMassFlows(double& m_motive, double& m_suction, double P_motive, double h_motive, double P_suction,
                     double h_suction, double P_outlet) const;
  // A deep copy of the matrices and vectors, the shape parameter, the sizes and Count; an empty
  // model copies as an empty model.
  void Assign(const TEjectorBinModel& ABinModel);

  // True once a model file has been read.
  bool Loaded() const { return Fre_PHI_K != nullptr; }
  int im_N() const { return Fim_N; }
  int im_M() const { return Fim_M; }
  int im_P() const { return Fim_P; }
  int im_K() const { return Fim_K; }
  int im_RBF() const { return Fim_RBF; }
  double re_SMP() const { return Fre_SMP; }
  // How many modules of this type the block holds.
  int Count() const { return FCount; }
  void SetCount(int Value) { FCount = Value; }
  // The model as read: PHI_K (N x K), the centres as columns (P x M), B (K x M) and the scaling
  // vectors; nullptr while the model is empty.
  const IKqFloatMatrix& re_PHI_K() const { return Fre_PHI_K; }
  const IKqFloatMatrix& re_UN() const { return Fre_UN; }
  const IKqFloatMatrix& re_B() const { return Fre_B; }
  const IKqFloatVector& re_U_MIN() const { return Fre_U_MIN; }
  const IKqFloatVector& re_U_MAX() const { return Fre_U_MAX; }
  const IKqFloatVector& re_U_MEAN() const { return Fre_U_MEAN; }
  const IKqFloatVector& re_UN_MIN() const { return Fre_UN_MIN; }
  const IKqFloatVector& re_UN_MAX() const { return Fre_UN_MAX; }
  const IKqFloatVector& re_UN_MEAN() const { return Fre_UN_MEAN; }

private:
  IKqFloatMatrix Fre_PHI_K;
  IKqFloatMatrix Fre_UN;
  IKqFloatMatrix Fre_B;
  IKqFloatVector Fre_U_MIN;
  IKqFloatVector Fre_U_MAX;
  IKqFloatVector Fre_U_MEAN;
  IKqFloatVector Fre_UN_MIN;
  IKqFloatVector Fre_UN_MAX;
  IKqFloatVector Fre_UN_MEAN;
  double Fre_SMP = 0.0;
  int Fim_N = 0;
  int Fim_M = 0;
  int Fim_P = 0;
  int Fim_K = 0;
  int Fim_RBF = 0;
  int FCount = 0;
};

// The models of a block, one per distinct module type, in the order of first appearance.
class TEjectorBinModelList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // Raises EListError for an index outside the list.
  TEjectorBinModel& operator[](int Index) const;
  void Add(std::unique_ptr<TEjectorBinModel> Model) { FItems.push_back(std::move(Model)); }
  void Clear() { FItems.clear(); }
  // Empties the list, then appends a copy of every model of AList.
  void Assign(const TEjectorBinModelList& AList);

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  std::vector<std::unique_ptr<TEjectorBinModel>> FItems;
};

// The operating envelope of a block as the catalogue gives it: suction pressure and superheat,
// lift, and the motive envelope, a polygon of (pressure, temperature) corners closed by the
// saturation line between two motive saturation pressures.
class TMultiEjectorEnvelope {
public:
  // Copies every value and the polygon.
  void Assign(const TMultiEjectorEnvelope& AEnvelope);
  // Appends a corner (P in Pa, T in K).
  void AddPtToMotiveEnvelope(double P, double T);
  // The corner at Index (from 0); EListError outside the polygon.
  void GetMotivePt(int Index, double& P, double& T) const;
  int MaxMotivePoints() const { return static_cast<int>(FMotiveEnvelope.size()); }
  // Completes the polygon with the CO2 saturation points (bubble temperature) at Psat_motive_min
  // and then at Psat_motive_max, and places the reference point of the inside test beyond the
  // largest pressure. Run once after the corners are filled.
  void PreparePtInEnvelope(TRefrigWrapperList& Service = GetRefrigWrapperList());
  // (P, T) lies inside the motive polygon.
  bool PtInMotiveEnvelope(double P, double T) const;
  // P_suction_min <= P <= P_suction_max and DTsh < DTsh_suction_max.
  bool PtInSuctionEnvelope(double P, double DTsh) const;

  const TPolygon2D& MotiveEnvelope() const { return FMotiveEnvelope; }
  double FarRight_x() const { return FFarRight_x; }
  double FarRight_y() const { return FFarRight_y; }

  double P_suction_min = 0.0;     // Pa
  double P_suction_max = 0.0;     // Pa
  double X_suction_min = 0.0;     // carried for the catalogue, not tested
  double DTsh_suction_max = 0.0;  // K
  double DP_lift_min = 0.0;       // Pa
  double DP_lift_max = 0.0;       // Pa
  double Psat_motive_min = 0.0;   // Pa
  double Psat_motive_max = 0.0;   // Pa

private:
  double FFarRight_x = 0.0;
  double FFarRight_y = 0.0;
  TPolygon2D FMotiveEnvelope;
};

// Module positions of a block.
inline constexpr int EjectorModulePositions = 6;
// The name of an empty module position (in any letter case).
inline constexpr std::string_view EjectorDummyModule = "Dummy";

// The multi-ejector block as a line component. It computes no pressure drop; the cycle of a
// high-pressure ejector system asks it for its flows through CycleEjector.
class TMultiEjector : public TLineComponent, public TCycleEjector {
public:
  // No modules (the names start empty), no models, one block, an empty envelope.
  TMultiEjector();
  ~TMultiEjector() override;

  // ---- virtual operations ----
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The line component's keys, then Key + "MaxOpeningDP", "MaxOperatingGaugePres" (the value of
  // MaxWorkingPressureGauge), "MaxOperatingTemp", "MinOperatingTemp", "Number" and "Module_1" to
  // "Module_6". The envelope and the flows are not stored.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // The same keys (defaults 0, 1000, 1000, -273.15, 1 and "Dummy"), then LoadEjectorData.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The line component's part; from another multi-ejector also the limits, Number, the last
  // flows and ratio, a copy of every model, the module names and the envelope. The target and
  // system flows are not copied.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // The block has no pressure-drop law: a line passes its state through it unchanged (the outlet
  // takes the inlet pressure, or the inlet the outlet pressure); the warnings stay.
  void CalcPout() override;
  void CalcPin() override;
  TCycleEjector* CycleEjector() override { return this; }

  // The line component's CalcMdot (between fixed pressures) stays as it is; this one rates the
  // block: motive and suction flow of all modules at the motive state (P_motive, T_motive,
  // h_motive), the suction state (P_suction with superheat DTsh_suction, h_suction) and the outlet
  // pressure, all in Pa, K and J/kg; the entrainment ratio (0 without motive flow, limited to
  // 0..1); and the envelope warnings 91, 92 and 93. A block with a module whose model could not
  // be read rates nothing: error 94, flows and ratio 0.
  using TLineComponent::CalcMdot;
  void CalcMdot(double P_motive, double T_motive, double h_motive, double P_suction, double DTsh_suction,
                double h_suction, double P_outlet) override;
  double EntrainmentRatio() const override { return FEntrainmentRatio; }

  // The module name at position 1 to 6; another index raises EListError.
  const std::string& GetModule(int Index) const;
  void SetModule(int Index, std::string_view Value);
  // Rebuilds the models: one per distinct module name (letter case aside; "Dummy" and empty
  // names mark empty positions), read from the ejector data folder, with the number of positions
  // it occupies. A model whose file is missing, is no model or whose name cannot name a file
  // stays empty, and ModelLoadErrors says why.
  void LoadEjectorData();
  // Why models of the last LoadEjectorData are empty, one line each.
  const TStringList& ModelLoadErrors() const { return FModelLoadErrors; }

  // Target_m_motive / (Number m_motive) in %; 0 without motive flow.
  double CapacityPct() const;

  const TEjectorBinModelList& BinModels() const { return FBinModels; }
  double MaxOperatingTemp() const { return FMaxOperatingTemp; }
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MaxOpeningDP() const { return FMaxOpeningDP; }
  void SetMaxOpeningDP(double Value) { FMaxOpeningDP = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  // The last computed flows of the whole block, in the unit of the model files.
  double m_motive() const { return Fm_motive; }
  double m_suction() const { return Fm_suction; }
  // How many blocks the selection uses.
  int Number() const { return FNumber; }
  void SetNumber(int Value) { FNumber = Value; }
  // Set by the ejector selection; only Target_m_motive is used here.
  double Target_m_motive() const { return FTarget_m_motive; }
  void SetTarget_m_motive(double Value) { FTarget_m_motive = Value; }
  double m_evap_LT() const { return Fm_evap_LT; }
  void Setm_evap_LT(double Value) { Fm_evap_LT = Value; }
  double m_evap_MT() const { return Fm_evap_MT; }
  void Setm_evap_MT(double Value) { Fm_evap_MT = Value; }
  double m_comp_MT() const { return Fm_comp_MT; }
  void Setm_comp_MT(double Value) { Fm_comp_MT = Value; }
  double m_comp_IT() const { return Fm_comp_IT; }
  void Setm_comp_IT(double Value) { Fm_comp_IT = Value; }
  double Qc() const { return FQc; }
  void SetQc(double Value) { FQc = Value; }
  double m_suction_sys() const { return Fm_suction_sys; }
  void Setm_suction_sys(double Value) { Fm_suction_sys = Value; }
  double m_motive_sys() const { return Fm_motive_sys; }
  void Setm_motive_sys(double Value) { Fm_motive_sys = Value; }
  TMultiEjectorEnvelope& Envelope() { return FEnvelope; }
  const TMultiEjectorEnvelope& Envelope() const { return FEnvelope; }

private:
  std::array<std::string, EjectorModulePositions> FModules;
  TEjectorBinModelList FBinModels;
  double FMaxOperatingTemp = 0.0;
  double FMaxOpeningDP = 0.0;
  double FMaxWorkingPressureGauge = 0.0;
  double FMinOperatingTemp = 0.0;
  double Fm_motive = 0.0;
  double Fm_suction = 0.0;
  int FNumber = 1;
  double FEntrainmentRatio = 0.0;
  double FTarget_m_motive = 0.0;
  double Fm_evap_LT = 0.0;
  double Fm_evap_MT = 0.0;
  double Fm_comp_MT = 0.0;
  double Fm_comp_IT = 0.0;
  double FQc = 0.0;
  double Fm_suction_sys = 0.0;
  double Fm_motive_sys = 0.0;
  TMultiEjectorEnvelope FEnvelope;
  TStringList FModelLoadErrors;
};

} // namespace fp
