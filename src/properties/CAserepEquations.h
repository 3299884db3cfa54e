#pragma once
// The refrigerant property calculator of the default equation set: the property library
// libfrostprops.so in the program folder, with one fluid file per refrigerant in "AserepFluids"
// beside it, and the program's own CO2 model for R744. R744 goes to the library only for the
// vapour viscosity and conductivity outside the band where the model's fit holds. Without the
// library (or with one that lacks an entry point) only R744 is served.
//
// The library takes and answers SI values: K, Pa, m3/kg, J/kg, J/(kg K), its molar mass in
// kg/mol. Every entry point takes the refrigerant name first, doubles in by value and results
// through pointers, and returns non-zero on error.

#include <array>
#include <initializer_list>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "properties/CRefrigerantEquations.h"
#include "properties/UNumericSolvers.h"

namespace fp {

class TBoundLibrary;
class TFluidPreparation;
class TRefrigR744;

// The entry points of the library, in the order the adapter binds them.
enum class TIlkEntry {
  Set_Fluids,
  Revision,
  Molmas,
  tfreez,
  tc,
  pc,
  vc,
  p_B,
  p_D,
  t_B,
  t_D,
  V_L,
  V_V,
  h_L,
  s_L,
  h_V,
  s_V,
  cv,
  cp,
  Kappa,
  VS,
  F_Entha,
  F_Entro,
  Visc_V,
  Visc_L,
  h_V_v,
  s_V_v,
  cv_v,
  cp_v,
  Kappa_v,
  Get_Mixture,
  Mixture,
  p_V_v,
  T_V_v,
  cp_L,
  lambda_L,
  lambda_V,
  sigma_L,
  Visc_V_v,
  VS_V_v,
  lambda_V_v,
  Tvph,
  Tvps,
  RefVersion
};
inline constexpr int IlkEntryCount = 44;

// The exported name of an entry point ("ILK_p_D").
const char* IlkEntryName(TIlkEntry Entry);

// File name of the library and the folder of its fluid files, both in the program folder.
inline constexpr const char* AserepLibraryFileName = "libfrostprops.so";
inline constexpr const char* AserepFluidFolderName = "AserepFluids";

class TAserepEquations : public TRefrigerantEquations {
public:
  // Creates the CO2 model and binds the library of the program folder; Loaded() tells whether
  // that worked.
  TAserepEquations();
  ~TAserepEquations() override;

  // Binds the library of the program folder anew (releasing one still bound) and hands it the
  // fluid folder. False when the file cannot be loaded or lacks an entry point; R744 is served
  // either way.
  bool LoadEquations();
  // Hands the library another fluid folder. Returns the library's answer (true on error); false
  // without a library, which then changes nothing.
  bool SetFluidPath(const std::string& APath);
  const std::string& FluidPath() const { return FFluidPath; }

  // Selects a refrigerant: nothing happens for the current name (letters without regard to
  // case); otherwise the listeners are told, and the name is checked and its critical data and
  // range are read. Without the library every name except R744 is invalid.
  void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                  const TOnRefrigerantChanged& OnAfterChange) override;

  double PCK() override;
  double TCK() override;
  double VCK() override;
  double DCK() override;
  double TriplePoint() override;
  double PMin() override;
  double PMax() override;
  double TMin() override;
  double TMax() override;
  double VMin() override;
  double VMax() override;
  // In kg/kmol.
  double MolarMass() override;

  double TDewP(double P) override;
  double PDewT(double T) override;
  double VDewT(double T) override;
  double VDewP(double P) override;
  double HDewT(double T) override;
  double HDewP(double P) override;
  double SDewT(double T) override;
  double SDewP(double P) override;

  double TBubP(double P) override;
  double PBubT(double T) override;
  double VBubT(double T) override;
  double VBubP(double P) override;
  double HBubT(double T) override;
  double HBubP(double P) override;
  double SBubT(double T) override;
  double SBubP(double P) override;

  double TPV(double P, double V) override;
  double TPH(double P, double H) override;
  double TPS(double P, double S) override;
  double PTV(double T, double V) override;
  // The library has no liquid root here: for refrigerants other than R744 this is the vapour
  // volume whatever xLiqGas asks.
  double VTP(double T, double P, std::uint8_t xLiqGas) override;
  double HTV(double T, double V) override;
  double HTP(double T, double P) override;
  double STV(double T, double V) override;
  double STP(double T, double P) override;

  void TVSP(double S, double P, double& T, double& V) override;
  void TVHP(double H, double P, double& T, double& V) override;

  double CpGasTV(double T, double V) override;
  double CpGasTP(double T, double P) override;
  double CvGasTV(double T, double V) override;
  double CvGasTP(double T, double P) override;
  double CpLiqT(double T) override;
  double SpeedOfSoundTP(double T, double P) override;
  double SpeedOfSoundTV(double T, double V) override;
  double IsentExpTV(double T, double V) override;
  double IsentExpTP(double T, double P) override;
  double SpecHeatRatioTV(double T, double V) override;
  double SpecHeatRatioTP(double T, double P) override;
  // Vapour viscosity and conductivity. For R744 the model's fit inside the band where it holds;
  // outside it the library's reference correlations of carbon dioxide, or, without the library
  // (or where it has no answer), the same correlations on the model's equation of state. Below
  // the dew point they are the saturated vapour's. Of T and V: at the pressure of that state.
  double MuGasTV(double T, double V) override;
  double MuGasTP(double T, double P) override;
  double MuLiqT(double T) override;
  double CondGasTV(double T, double V) override;
  double CondGasTP(double T, double P) override;
  double CondLiqT(double T) override;
  double SigmaLiqT(double T) override;

  // The refrigerants of the fluid folder, one per "*.ref" file, in the spelling of the rest of
  // the program ("R404a.ref" is R404A, "R1234zeE.ref" is R1234ze(E)); files whose name is no
  // refrigerant number are left out. Empty without the library.
  void GetRefrigerantList(std::string& AStr) override;

  // Sets up the refrigerants named (R-numbers in the program's spelling) that the fluid folder
  // holds in the library, on a thread of its own, so that the first question about one finds it
  // ready. R744, which the program's own model answers, is left out. Loading or unloading the
  // library, or the end of this calculator, stops it first. Without the library nothing is
  // prepared.
  void PrepareFluidsAside(const std::vector<std::string>& RefrigerantNames);
  // The preparation under way, for a caller that waits for it; nullptr when none runs.
  TFluidPreparation* FluidPreparation() const { return FPreparation.get(); }

private:
  void UnloadLibrary();
  // The critical data and range of the name just selected.
  void ReadRefrigerantData();
  // The saturation pressure at the lowest temperature with one, searched upwards from the triple
  // point in steps of 0.1 K; fills FTMin and FPMin.
  void FindLowestSaturation(double TTriple);
  void MarkInvalid();

  // A constant of the current name (critical data, molar mass, freezing point) straight from the
  // library; false with Out the marker when the call fails.
  bool RawCall(TIlkEntry Entry, double& Out);
  // One library call with the current name: its error flag goes to FErr and the checked value
  // is returned.
  double CallLibrary(TIlkEntry Entry, double X);
  double CallLibrary(TIlkEntry Entry, double X, double Y);
  // Both: the kept answer of Entry when X and Y are its inputs, else Call's (true on error) with
  // the floating-point flags left as they were.
  template <class F>
  double RememberedCall(TIlkEntry Entry, double X, double Y, F&& Call);
  // Nothing answered for another name, fluid folder or library passes for an answer now.
  void ForgetLastAnswers();
  // One question to the CO2 model about the given inputs: a missing input, a floating-point
  // fault, a value that is not a finite number or the model's own failure value gives the marker
  // with FErr set.
  template <class F>
  double AskCO2(std::initializer_list<double> Inputs, F&& Work);
  // The marker when FErr or FInvalidRNum is set or the value is no result.
  double Checked(double Value) const;
  // Vapour viscosity or conductivity of CO2 at T and P: the model's fit where it holds, else the
  // library's reference correlation (Entry), else the model's own wide-range correlation.
  double CO2GasTransport(double T, double P, TIlkEntry Entry, double (TRefrigR744::*Fit)(double, double) const,
                         double (TRefrigR744::*WideRange)(double, double) const);

  std::unique_ptr<TBoundLibrary> FLibrary;
  // Declared after the library: it is stopped before the library goes.
  std::unique_ptr<TFluidPreparation> FPreparation;
  std::string FFluidPath;
  bool FCO2 = false;
  // The current name as the library spells it ("R1234zeE").
  std::string FRNum;
  double FPMin = UndefinedValue;
  double FPMax = UndefinedValue;
  double FTMin = UndefinedValue;
  double FTMax = UndefinedValue;
  double FVMin = UndefinedValue;
  double FVMax = UndefinedValue;
  double FTriplePoint = UndefinedValue;
  std::string FFindStr;
  // The fluid folder as last listed: every new wrapper asks for the offered names, and listing the
  // folder each time costs more than a whole valve rating. A change of folder or of its contents
  // (files added or removed change its modification time) lists it anew.
  std::string FListedFolder;
  std::vector<std::string> FListedNames;
  std::filesystem::file_time_type FListedTime{};
  std::unique_ptr<TRefrigR744> FR744;
  // The last answer of each entry point for the current name. A pipe is marched in segments of a
  // metre, and each segment asks the saturation temperatures of one pressure three times over (for
  // the phase, for the outlet state and for the inlet of the next segment) and the fixed state of
  // the heat-capacity ratio once: the library answers the same inputs with the same bits, so the
  // kept answer is the answer.
  struct TLastAnswer {
    bool Known = false;
    double X = 0.0;
    double Y = 0.0;
    double Out = 0.0;
    bool Err = false;
  };
  std::array<TLastAnswer, IlkEntryCount> FLastAnswers{};
};

} // namespace fp
