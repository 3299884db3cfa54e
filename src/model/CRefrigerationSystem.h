#pragma once
// The refrigeration cycle of one selection: from the operating conditions to 40 numbered state
// points (temperature, pressure, enthalpy, entropy, quality, specific volume, density), and the
// mass flows and capacities that follow from the stated capacity. It is computed for one line type
// at a time: the line type decides the line's mass flow and its inlet state. Lines take their
// inlet state and fluid properties from here; state-point tables and log p-h pictures show it.
//
// Units: T in K, P in Pa (absolute), H in J/kg, S in J/(kg K), V in m3/kg, D in kg/m3, X the
// vapour mass fraction (0 for saturated or subcooled liquid, 1 for saturated or superheated
// vapour), flows in kg/s and m3/s, capacities in W.

#include <array>
#include <memory>
#include <string_view>

#include "model/CDataStorage.h"
#include "model/COperatingConditions.h"
#include "model/UCommonTypes.h"
#include "properties/CRefrigWrapper.h"

namespace fp {

// State points are numbered 1 to 40; index 0 is never used.
inline constexpr int CyclePointCount = 40;
using TCyclePointArray = std::array<double, CyclePointCount + 1>;

// The state points a line of this type reads: its inlet state, and the saturated liquid and
// saturated vapour whose properties its pressure-drop calculation uses.
struct TLineTypePoints {
  int Inlet;
  int Liquid;
  int Vapour;
};
TLineTypePoints LineTypePoints(TLineType LineType);

// The seven lines of hot-gas defrost: the common hot-gas line, the hot-gas line into the
// evaporator and the drain line, with their parts before and after a valve.
bool IsDefrostLineType(TLineType LineType);

// What the cycle of a high-pressure ejector system asks of the ejector in the line; the
// multi-ejector implements it.
class TCycleEjector {
public:
  virtual ~TCycleEjector() = default;
  // Motive and suction flow for the given motive state, suction state and outlet pressure (Pa,
  // K, J/kg). An ejector that cannot rate the state (its model data are missing) raises nothing:
  // it records its own error and gives the ratio 0.
  virtual void CalcMdot(double P_motive, double T_motive, double H_motive, double P_suction, double DTsh_suction,
                        double H_suction, double P_outlet) = 0;
  // Suction flow per motive flow of the last CalcMdot.
  virtual double EntrainmentRatio() const = 0;
};

class TRefrigerationSystem {
public:
  // Owns new operating conditions on a wrapper of the given property service.
  explicit TRefrigerationSystem(TRefrigWrapperList& Service = GetRefrigWrapperList());
  virtual ~TRefrigerationSystem();
  TRefrigerationSystem(const TRefrigerationSystem&) = delete;
  TRefrigerationSystem& operator=(const TRefrigerationSystem&) = delete;

  // Takes the other system's operating conditions; points and flows are not copied.
  void Assign(const TRefrigerationSystem& ARefSystem);
  // The operating conditions under Key + "OpCond_"; points and flows are never stored.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  // Computes every point, flow and capacity for LineType. etaIs is the compressor's isentropic
  // efficiency; 0.01 or less (lines pass -1) takes the preferences' DefaultEtaIs. AnEjector is the
  // line's first multi-ejector, or nullptr. Writes the computed discharge temperature back into the
  // operating conditions unless it is an input there. Returns true; a division by zero, invalid
  // operation or overflow on the way raises EMathError, leaving -1e301 where a result was lost.
  bool CycleCalculation(TLineType LineType, TCycleEjector* AnEjector, double etaIs);

  // The state points; an index outside 0..40 raises EListError.
  double T(int Index) const { return FT[CheckedIndex(Index)]; }
  double P(int Index) const { return FP[CheckedIndex(Index)]; }
  double H(int Index) const { return FH[CheckedIndex(Index)]; }
  double S(int Index) const { return FS[CheckedIndex(Index)]; }
  double X(int Index) const { return FX[CheckedIndex(Index)]; }
  double V(int Index) const { return FV[CheckedIndex(Index)]; }
  double D(int Index) const { return FD[CheckedIndex(Index)]; }

  double Qe() const { return FQe; }                      // evaporator capacity
  double Qe_star() const { return FQe_star; }            // evaporator capacity referred to compressor suction
  double MdotLine() const { return FMdotLine; }          // mass flow in the selected line
  double VdotLine() const { return FVdotLine; }          // volume flow at the line's inlet
  double Qc() const { return FQc; }                      // condenser capacity
  double Qc_star() const { return FQc_star; }            // condenser capacity referred to the full subcooling
  double m_evap() const { return Fm_evap; }              // through the evaporator(s)
  double m_comp() const { return Fm_comp; }              // through the compressor
  double m_cond() const { return Fm_cond; }              // through the condenser
  double m_bp() const { return Fm_bp; }                  // through the hot-gas bypass (transcritical: receiver gas bypass)
  double DH_evap() const { return FDH_evap; }
  double DH_evap_star() const { return FDH_evap_star; }
  double DH_cond() const { return FDH_cond; }
  double DH_cond_star() const { return FDH_cond_star; }
  // The same at part load with hot-gas bypass; the full-load values without it.
  double QePL() const { return FQePL; }
  double QcPL() const { return FQcPL; }
  double DH_evapPL() const { return FDH_evapPL; }
  double DH_condPL() const { return FDH_condPL; }
  double MdotLinePL() const { return FMdotLinePL; }
  double VdotLinePL() const { return FVdotLinePL; }
  double m_evapPL() const { return Fm_evapPL; }
  double m_compPL() const { return Fm_compPL; }
  double m_condPL() const { return Fm_condPL; }
  // Pressure drop the liquid line can take before its liquid reaches saturation, Pa.
  double MaxDPLiquid() const { return FMaxDPLiquid; }
  // Saturation temperature and pressure of the liquid at the end of the liquid line.
  double MinTLiq() const { return FMinTLiq; }
  double MinPLiq() const { return FMinPLiq; }
  // An identifier for the owner; the cycle does not use it.
  int SysID() const { return FSysID; }
  void SetSysID(int Value) { FSysID = Value; }
  TOperatingConditions& OperatingConditions() const { return *FOpCond; }
  // Cap computed discharge temperatures at the preferences' MaxTDisc (true at creation).
  bool LimitTDisc() const { return FLimitTDisc; }
  void SetLimitTDisc(bool Value) { FLimitTDisc = Value; }
  // Low-temperature side of transcritical systems; Qe_LT_star is not computed and stays 0.
  double DH_evap_LT() const { return FDH_evap_LT; }
  double Qe_LT_star() const { return FQe_LT_star; }
  double DH_evap_LT_star() const { return FDH_evap_LT_star; }
  double m_LT() const { return Fm_LT; }
  // Set by the transcritical cycle when the medium-temperature compressor would take in liquid.
  bool LiquidTCWarning() const { return FLiquidTCWarning; }
  void SetLiquidTCWarning(bool Value) { FLiquidTCWarning = Value; }
  // Hot-gas mass flow of the defrost lines.
  double m_hotgas() const { return Fm_hotgas; }
  // The ejector of the line last calculated, or nullptr.
  TCycleEjector* Ejector() const { return FEjector; }
  bool EjectorSuctionError() const { return FEjectorSuctionError; }
  double m_motive() const { return Fm_motive; }
  double m_suction() const { return Fm_suction; }

  double TDew_e() const { return FT[1]; }
  double TBub_e() const { return FT[9]; }
  double TDew_c() const { return FT[4]; }
  double TBub_c() const { return FT[5]; }
  double Tmean_c() const { return (FT[4] + FT[5]) / 2.0; }
  double Tmean_e() const { return (FT[7] + FT[1]) / 2.0; }
  double TDew_e_LT() const { return FT[20]; }
  double TBub_e_LT() const { return FT[25]; }
  double Qe_LT() const { return FOpCond->TwoStage().Qe_LT; }
  double Qe_AC() const { return FOpCond->TwoStage().Qe_AC; }

private:
  static int CheckedIndex(int Index);

  // Dry-expansion, pump and gravity systems.
  void SubcriticalCycleCalculation(TLineType LineType, double etaIs);
  // Transcritical CO2 booster and high-pressure ejector systems.
  void TranscriticalCycleCalculation(TLineType LineType);
  // Point Out: point In compressed to Pressure with the preferences' isentropic efficiency, less
  // the share of the work that leaves the compressor as heat.
  void CompressTranscritical(int Out, int In, double Pressure);
  // Discharge point Out of the LT or MT compressors: the given Tdisc with UseTdisc, otherwise the
  // compression from In, written back to Tdisc and capped at the preferences' MaxTDisc while
  // LimitTDisc is set.
  void TranscriticalDischarge(int Out, int In, double Pressure, bool UseTdisc, double& Tdisc);
  // Points 30 to 40: the hot gas and the drain of defrost lines, otherwise copies of the cycle.
  void CalcDefrostPoints(TLineType LineType);
  // D := 1 / V for every point.
  void CalcDensities();
  void CalcFlows(TLineType LineType);
  void CalcPartLoad(TLineType LineType);
  // The hot-gas flow replaces the line flow of a defrost line.
  void CalcHotGasMassFlow(TLineType LineType);
  // After an arithmetic fault: every lost result becomes -1e301, and the operating conditions
  // keep the values the calculation would have overwritten with lost ones.
  struct TWriteBacks {
    double Tdisc, Tdisc_LT, Tdisc_MT, Qe_MT, Tgco;
  };
  TWriteBacks SaveWriteBacks() const;
  void ForgetLostResults(const TWriteBacks& Saved);

  // Point operations on point i; dew and bubble name reference points (0 for none).
  void CopyPoint(int Dst, int Src);
  void PointFromTP(int i, bool Gas);
  void DewPointAtT(int i);
  void BubblePointAtT(int i);
  void TwoPhasePoint(int i, int Dew, int Bubble);
  void QualityFromH(int i, int Dew, int Bubble);
  void PointFromPH(int i, int Dew, int Bubble);
  // Saturated vapour and liquid at a pressure.
  void SaturationAtP(int Dew, int Bubble, double Pressure);
  // Saturated vapour and liquid at temperature T, both points at pressure P.
  void SaturationAtT(int Dew, int Bubble, double T, double P);
  // Point From expanded at constant enthalpy to a pressure.
  void Throttle(int i, int From, double Pressure, int Dew, int Bubble);

  TRefrigWrapper& Refrig() const { return FOpCond->Refrig(); }

  TCyclePointArray FT{};
  TCyclePointArray FP{};
  TCyclePointArray FH{};
  TCyclePointArray FS{};
  TCyclePointArray FX{};
  TCyclePointArray FV{};
  TCyclePointArray FD{};
  double FQe = 0.0;
  double FQe_star = 0.0;
  double FMdotLine = 0.0;
  double FVdotLine = 0.0;
  double FQc = 0.0;
  double FQc_star = 0.0;
  double Fm_evap = 0.0;
  double Fm_comp = 0.0;
  double Fm_cond = 0.0;
  double Fm_bp = 0.0;
  double FDH_evap = 0.0;
  double FDH_evap_star = 0.0;
  double FDH_cond = 0.0;
  double FDH_cond_star = 0.0;
  double FQePL = 0.0;
  double FQcPL = 0.0;
  double FDH_evapPL = 0.0;
  double FDH_condPL = 0.0;
  double FMdotLinePL = 0.0;
  double FVdotLinePL = 0.0;
  double Fm_evapPL = 0.0;
  double Fm_compPL = 0.0;
  double Fm_condPL = 0.0;
  double FMaxDPLiquid = 0.0;
  double FMinTLiq = 0.0;
  double FMinPLiq = 0.0;
  int FSysID = 0;
  std::unique_ptr<TOperatingConditions> FOpCond;
  bool FLimitTDisc = true;
  double FDH_evap_LT = 0.0;
  double FQe_LT_star = 0.0;
  double FDH_evap_LT_star = 0.0;
  double Fm_LT = 0.0;
  bool FLiquidTCWarning = false;
  double Fm_hotgas = 0.0;
  TCycleEjector* FEjector = nullptr;
  bool FEjectorSuctionError = false;
  double Fm_motive = 0.0;
  double Fm_suction = 0.0;
};

} // namespace fp
