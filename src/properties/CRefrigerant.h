#pragma once
// The built-in real-fluid model. A concrete fluid supplies its saturation-pressure curve with its
// slope, pressure, enthalpy and entropy as functions of temperature and specific volume, the
// saturated-liquid volume and four transport properties; this base derives every other property
// (saturation states, single-phase states from any two of T, P, V, H, S, heat capacities, speed
// of sound) by finite differences, the Clausius-Clapeyron relation and small Newton iterations,
// and keeps the fluid's constants, names, diagram presets and enthalpy/entropy reference state.
//
// SI throughout: K, Pa, m3/kg, J/kg, J/(kg K); molar mass in kg/kmol. An iteration that does not
// converge answers RefrigUndefined (-1.1e38), and so does every property computed from such an
// answer. Arithmetic faults (the logarithm of a non-positive volume, a division by zero) are not
// caught here: they reach the caller as a NaN or infinite result with the floating-point flags
// raised, and the property calculator that serves the model is the catch point. The iterations
// that handle their own faults say so.

#include <array>
#include <cstdint>
#include <string>

#include "properties/UEnumNames.h"
#include "properties/UFunctionRef.h"

namespace fp {

// The model's answer where an iteration did not converge.
inline constexpr double RefrigUndefined = -1.1e38;

// Start value of an iteration that lets the operation choose its own.
inline constexpr double NoGuess = -1.0;

// xLiqGas: 0 asks for the liquid branch, any other value for the gas (or supercritical) branch.
inline constexpr std::uint8_t LiquidBranch = 0;
inline constexpr std::uint8_t GasBranch = 1;

// Component fractions of a fluid of up to twelve components.
using TConcentrationVector = std::array<double, 12>;

enum class TCategories { Pure, Synthetic, Mixture, Natural, Azeotropic, Zeotropic, CalcAsAzeotropic };
using TCategorySet = TEnumSet<TCategories>;

// Where enthalpy and entropy count from.
enum class THSReference { hsDefault, hsASHRAE, hsIIR, hsSatLiq, hsTP, hsNBP };

struct THSReferenceInfo {
  THSReference HSReference = THSReference::hsDefault;
  double H = 0.0;
  double S = 0.0;
  double T = 0.0;
  double P = 0.0;
};

// Presets of the log p-h diagram.
struct TInitDiagramVals {
  double PInitMin = 0.0;
  double PInitMax = 0.0;
  double TInitMax = 0.0;
  double TInitStep = 0.0;
  double TInitNumInt = 0.0;
  double SInitStep = 0.0;
  double HInitStep = 0.0;
  double HInitNumInt = 0.0;
  double HInitNul = 0.0;
  std::uint8_t NumIsochorInit = 0;
  double XDistInit = 0.0;
  bool OnlySupHeatInit = false;
  THSReferenceInfo InitHSReference;
};

// Presets of the T-s diagram.
struct TInitDiagramValsTs {
  double PInitMax = 0.0;
  double TInitMin = 0.0;
  double TInitMax = 0.0;
  double TInitNumInt = 0.0;
  double VInitMinFac = 0.0;
  double HInitStep = 0.0;
  double SInitStep = 0.0;
  double SInitNumInt = 0.0;
  double SInitNul = 0.0;
  std::uint8_t NumIsochorInit = 0;
  std::uint8_t NumIsobarInit = 0;
  double XDistInit = 0.0;
  THSReferenceInfo InitHSReference;
};

// Presets of the h-s diagram.
struct TInitDiagramValsHs {
  double HInitStep = 0.0;
  double HInitNumInt = 0.0;
  double PInitMax = 0.0;
  double PInitMin = 0.0;
  double TInitMax = 0.0;
  double TInitNumInt = 0.0;
  double VInitMinFac = 0.0;
  double SInitStep = 0.0;
  double SInitNumInt = 0.0;
  double SInitNul = 0.0;
  std::uint8_t NumIsochorInit = 0;
  std::uint8_t NumIsobarInit = 0;
  double XDistInit = 0.0;
  double XMaxInit = 0.0;
  bool InitFocusSupHeat = false;
  THSReferenceInfo InitHSReference;
};

class TRefrigerant {
public:
  TRefrigerant();
  virtual ~TRefrigerant();
  TRefrigerant(const TRefrigerant&) = delete;
  TRefrigerant& operator=(const TRefrigerant&) = delete;

  // RNumber, Formula and ChemicalName joined by ", ".
  virtual std::string GetFullName() const;
  // Fluid-specific offsets of enthalpy and entropy and the lower end of the ideal-gas integrals.
  virtual void SetHRef(double Value);
  virtual void SetSRef(double Value);
  virtual void SetTRef(double Value);
  virtual double GetHRef() const;
  virtual double GetSRef() const;
  virtual double GetTRef() const;
  // Offsets of the selected reference state.
  virtual void SetH0(double Value);
  virtual void SetS0(double Value);
  virtual double GetH0() const;
  virtual double GetS0() const;
  // Selects the reference state and computes its offsets.
  virtual void SetHSReferenceInfo(const THSReferenceInfo& Value);

  virtual TConcentrationVector ConcentrationsWeight() const;

  // What the concrete fluid supplies. HTV and STV include HRef + H0 and SRef + S0; all three
  // ignore xLiqGas.
  virtual double PDewT(double T) const = 0;
  virtual double DPDewDT(double T) const = 0;
  virtual double PTV(double T, double V, std::uint8_t xLiqGas) const = 0;
  virtual double HTV(double T, double V, std::uint8_t xLiqGas) const = 0;
  virtual double STV(double T, double V, std::uint8_t xLiqGas) const = 0;
  virtual double MuGasTP(double T, double P) const = 0;
  virtual double CondGasTP(double T, double P) const = 0;
  virtual double VBubT(double T) const = 0;
  virtual double MuBubT(double T) const = 0;
  virtual double CondBubT(double T) const = 0;

  // Latent heat of evaporation.
  virtual double RT(double T) const;
  virtual double TDewP(double P, double TGuess) const;
  virtual double VDewT(double T, double VGuess) const;
  virtual double VDewP(double P, double TGuess, double VGuess) const;
  virtual double HDewT(double T, double VGuess) const;
  virtual double HDewP(double P, double TGuess, double VGuess) const;
  virtual double SDewT(double T, double VGuess) const;
  virtual double SDewP(double P, double TGuess, double VGuess) const;
  // Saturation temperature whose vapour has volume V.
  virtual double TDewV(double V, double TGuess) const;
  virtual double CpDewT(double T) const;
  virtual double MuDewT(double T) const;
  virtual double CondDewT(double T) const;
  // Saturated vapour of entropy S: its temperature, pressure and volume.
  virtual void TPVDewS(double S, double& T, double& P, double& V, double TGuess) const;

  // Single-phase states from two of T, P, V, H, S.
  virtual void TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                    double VGuess) const;
  virtual void TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                    double VGuess) const;
  virtual void TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                    double VGuess) const;
  virtual double TVP(double V, double P, std::uint8_t xLiqGas, double TGuess) const;
  virtual double TSV(double S, double V, std::uint8_t xLiqGas, double TGuess) const;
  virtual double THV(double H, double V, std::uint8_t xLiqGas, double TGuess) const;
  virtual double PHT(double H, double T, std::uint8_t xLiqGas, double PGuess) const;
  virtual double VTP(double T, double P, std::uint8_t xLiqGas, double VGuess) const;
  virtual double VTS(double T, double S, std::uint8_t xLiqGas, double VGuess) const;
  virtual double HTP(double T, double P, std::uint8_t xLiqGas, double VGuess) const;
  virtual double STP(double T, double P, std::uint8_t xLiqGas, double VGuess) const;
  virtual double CpGasTP(double T, double P, double VGuess) const;
  virtual double CvGasTV(double T, double V) const;
  virtual double SoundVelocityTVP(double T, double V, double P) const;
  virtual double IsentExpTV(double T, double V) const;

  // Saturated liquid.
  virtual double HBubT(double T, double VGuess) const;
  virtual double HBubP(double P, double TGuess, double VGuess) const;
  virtual double SBubT(double T, double VGuess) const;
  virtual double SBubP(double P, double TGuess, double VGuess) const;
  virtual double TBubP(double P, double TGuess) const;
  virtual double VBubP(double P, double TGuess) const;
  virtual double PBubT(double T) const;
  virtual double TBubV(double V, double TGuess) const;
  virtual double TBubH(double H, double TGuess) const;
  virtual double TBubS(double S, double TGuess) const;
  // Volume of (compressed) liquid at T and P.
  virtual double VLiqTP(double T, double P, double VGuess) const;
  virtual void TVLiqSP(double S, double P, double& T, double& V, double TGuess, double VGuess) const;
  // Isobaric heat capacity of the saturated liquid at T: a backward difference into the
  // subcooled liquid at the bubble pressure. (The slope of the bubble enthalpy along the
  // saturation curve is another quantity: for CO2 it falls 15 % short of cp' at 16 degC and 30 %
  // at 25 degC, where subcritical plants condense.)
  virtual double CpBubT(double T, double VGuess) const;

  // Partial derivatives of the equation of state by forward differences.
  virtual double DSDT(double T, double V) const;
  virtual double DSDV(double T, double V) const;
  virtual double DPDT(double T, double V) const;
  virtual double DPDV(double T, double V) const;
  virtual double DHDT(double T, double V) const;
  virtual double DHDV(double T, double V) const;
  // Two-phase states: temperature (or pressure) and quality.
  virtual void TXPH(double P, double H, double& T, double& X, double TGuess) const;
  virtual void TXPS(double P, double S, double& T, double& X, double TGuess) const;
  virtual void PXTH(double T, double H, double& P, double& X) const;
  // Quality from temperature and pressure cannot be told for a pure fluid: always RefrigUndefined.
  virtual double XTP(double T, double P) const;
  virtual double HPX(double P, double X, double HGuess) const;
  virtual double SPX(double P, double X, double SGuess) const;
  virtual double VPX(double P, double X, double VGuess) const;

  static double Power(double X, double Y);
  static double Log10(double X);
  double HCK() const;
  double SCK() const;

  int MaxIter() const { return FMaxIter; }
  void SetMaxIter(int Value) { FMaxIter = Value; }
  int InternalNumber() const { return FInternalNumber; }
  double TCK() const { return FTCK; }
  double TMIN() const { return FTMIN; }
  double TMax() const { return FTMax; }
  double PCK() const { return FPCK; }
  double PMax() const { return FPMax; }
  // Saturation pressure at the lowest temperature.
  double PMin() const { return PDewT(FTMIN); }
  double VCK() const { return FVCK; }
  double RMOL() const { return FRMOL; }
  const std::string& RNumber() const { return FRNumber; }
  const std::string& Formula() const { return FFormula; }
  const std::string& ChemicalName() const { return FChemicalName; }
  std::string FullName() const { return GetFullName(); }
  const std::string& RefTer() const { return FRefTer; }
  const std::string& RefFys() const { return FRefFys; }
  double GWP() const { return FGWP; }
  TCategorySet Category() const { return FCategory; }
  const TInitDiagramVals& InitDiagramVals() const { return FInitDiagramVals; }
  const TInitDiagramValsTs& InitDiagramValsTs() const { return FInitDiagramValsTs; }
  const TInitDiagramValsHs& InitDiagramValsHs() const { return FInitDiagramValsHs; }
  int NumComponents() const { return FNumComponents; }
  bool SupportLiq() const { return FSupportLiq; }
  const TConcentrationVector& VapourComposition() const { return FVapourComposition; }
  void SetVapourComposition(const TConcentrationVector& Value) { FVapourComposition = Value; }
  const TConcentrationVector& LiquidComposition() const { return FLiquidComposition; }
  void SetLiquidComposition(const TConcentrationVector& Value) { FLiquidComposition = Value; }
  const TConcentrationVector& Concentrations() const { return FConcentrations; }
  void SetConcentrations(const TConcentrationVector& Value) { FConcentrations = Value; }
  const THSReferenceInfo& HSReferenceInfo() const { return FHSReferenceInfo; }

protected:
  // Specific gas constant in J/(kg K).
  double GasConstant() const { return 8314.3 / FRMOL; }

  TConcentrationVector FVapourComposition{};
  TConcentrationVector FLiquidComposition{};
  TConcentrationVector FConcentrations{};
  double FHRef = 0.0;
  double FSRef = 0.0;
  double FTRef = 273.15;
  double FH0 = 0.0;
  double FS0 = 0.0;
  double FT0 = 0.0;
  int FInternalNumber = 0;
  double FTCK = 0.0;
  double FTMIN = 0.0;
  double FTMax = 0.0;
  double FPCK = 0.0;
  double FPMax = 0.0;
  double FVCK = 0.0;
  double FRMOL = 0.0;
  std::string FRNumber;
  std::string FFormula;
  std::string FChemicalName;
  std::string FRefTer;
  std::string FRefFys;
  double FGWP = 0.0;
  TCategorySet FCategory;
  int FNumComponents = 1;
  bool FSupportLiq = false;
  int FMaxIter = 100;
  THSReferenceInfo FHSReferenceInfo;
  TInitDiagramVals FInitDiagramVals;
  TInitDiagramValsTs FInitDiagramValsTs;
  TInitDiagramValsHs FInitDiagramValsHs;
  bool CheckVals = true;

private:
  // Which pair of properties a Newton iteration on (T, V) matches.
  enum class TPairKind { SP, HP, HS };
  // The Newton iteration on (T, V) behind TVSP, TVHP, TVHS and TVLiqSP, from the given start
  // values; Tv is the volume tolerance. T and V are RefrigUndefined when it does not converge.
  void SolveTV(TPairKind Kind, double Target1, double Target2, double TStart, double VStart, double Tv,
               double& T, double& V) const;
  // TVSP and TVHP: the start values of an isobar, then SolveTV.
  void SolveTVOnIsobar(TPairKind Kind, double Target, double P, double& T, double& V, std::uint8_t xLiqGas,
                       double TGuess, double VGuess) const;
  // The Newton iteration on an isotherm behind VTP and VLiqTP: the volume where PTV equals P.
  // Scale sets the relative difference step, FlatScale the step taken where PTV is flat; the
  // first SwitchPass passes are damped by Damping; a volume below ClampBelow restarts at ClampTo.
  double SolveIsotherm(double T, double P, double V, double V0, double Scale, double FlatScale, double Damping,
                       int SwitchPass, double ClampBelow, double ClampTo) const;
  // The temperature on an isochore where Property(T) reaches Target (TSV, THV).
  double TemperatureOnIsochore(double Target, double TGuess, TFunctionRef<double(double)> Property) const;
  // Property (VTP, HTP or STP) of the saturated vapour at P.
  double DewPointProperty(double P, double TGuess, double VGuess,
                          double (TRefrigerant::*Property)(double, double, std::uint8_t, double) const) const;
  // Property (HBubT or SBubT) of the saturated liquid at P.
  double BubblePointProperty(double P, double TGuess, double VGuess,
                             double (TRefrigerant::*Property)(double, double) const) const;
  // Vapour quality of enthalpy H (or, with OfEntropy, entropy S) at saturation temperature T; a
  // fault of this calculation gives RefrigUndefined.
  double QualityAt(double T, double Value, bool OfEntropy) const;
  // Bisection between TMIN and TCK for the temperature where the rising Property reaches Target
  // (TBubV, TBubH, TBubS).
  double Bisect(double Target, double Tolerance, TFunctionRef<double(double)> Property) const;
};

} // namespace fp
