#pragma once
// One refrigerant of the property library: its equation of state with the saturation curve, the
// stable-phase states from temperature and pressure, the inversions from pressure with enthalpy,
// entropy or volume, and the states from temperature and volume. Mass-based SI units throughout;
// enthalpy and entropy at the IIR reference state (normal boiling point where no liquid exists at
// 0 C). Every operation returns 0 or an error code of frostprops.h and never a NaN.

#include <memory>
#include <string>
#include <vector>

#include "UChebyshev.h"
#include "UFluidFile.h"
#include "UHelmholtz.h"
#include "UTransport.h"

namespace frostprops {

struct TState {
  double T = 0.0;
  double P = 0.0;
  double Rho = 0.0; // kg/m3 (of the mixture of both phases when two-phase)
  double H = 0.0;
  double S = 0.0;
  double Cv = 0.0;
  double Cp = 0.0;
  double W = 0.0;       // speed of sound
  bool TwoPhase = false; // Cv, Cp and W are then not defined
  double Quality = -1.0;
  // The equation of state at the (T, Rho) it was evaluated at, for the transport properties; it
  // belongs to the state only while T and Rho are still those.
  TAlpha Alpha;
  double AlphaT = -1.0, AlphaRho = -1.0;
  const TAlpha* EquationAt() const { return AlphaT == T && AlphaRho == Rho ? &Alpha : nullptr; }
};

class TMixtureModel;
class TBlendSaturation;
class TBlendTransport;
class TBlendTwoPhase;
struct TFlashStarts;
struct TTwoPhase;

class TFluid {
public:
  // Builds the fluid from its file data; throws std::runtime_error when the data cannot give a
  // working fluid (for instance when the reference state cannot be computed). A blend of the
  // multi-fluid model works out its saturation curves here, at its first use.
  explicit TFluid(const TFluidData& data);
  ~TFluid();

  const std::string& Name() const { return FName; }
  const std::string& EquationSource() const { return FSource; }
  bool PseudoPure() const { return FPseudoPure; }
  bool Mixture() const { return FMixture != nullptr; }
  double MolarMass() const { return FMolarMass; }
  double TCritical() const { return FTc; }
  double PCritical() const { return FPc; }
  double VCritical() const { return 1.0 / (FRhoc * FMolarMass); }
  double TMin() const { return FTMin; }
  double TMax() const { return FTMax; }
  double PMax() const { return FPMax; }

  // Saturation. For pure fluids bubble and dew coincide.
  int PBubble(double T, double& p) const;
  int PDew(double T, double& p) const;
  int TBubble(double p, double& T) const;
  int TDew(double p, double& T) const;
  // The saturated liquid at T (bubble side) and the saturated vapour (dew side); without heat
  // capacities a blend of the multi-fluid model answers from its expansions alone (Cv, Cp and W
  // are then left zero).
  int SatLiquid(double T, TState& state, bool heatCapacities = true) const;
  int SatVapour(double T, TState& state, bool heatCapacities = true) const;

  // The stable single phase at (T, p); exactly on the dew line the vapour.
  int StateTP(double T, double p, TState& state) const;
  // From (p, h) or (p, s): single phase, or two-phase with the temperature of the quality.
  int FlashPH(double p, double h, TState& state) const;
  int FlashPS(double p, double s, TState& state) const;
  // From (T, v) and from (p, v); inside the two-phase region of a pure fluid a two-phase state.
  int StateTV(double T, double v, TState& state) const;
  int StatePV(double p, double v, TState& state) const;

  // Viscosity (Pa s) and thermal conductivity (W/(m K)) of a single-phase state of this fluid;
  // surface tension of the saturated liquid at T (N/m).
  int Viscosity(const TState& state, double& eta) const;
  int Conductivity(const TState& state, double& lambda) const;
  int SurfaceTension(double T, double& sigma) const;
  // Viscosity and conductivity of the saturated liquid (bubble side) at T.
  int LiquidViscosity(double T, double& eta) const;
  int LiquidConductivity(double T, double& lambda) const;

private:
  // Highest temperature and pressure the program asks of any refrigerant; the equations are used up
  // to these where their published range ends lower.
  static constexpr double kProgramTMax = 773.15;
  static constexpr double kProgramPMaxPerPc = 5.0;
  // Reference states: IIR (saturated liquid at 0 C), or the normal boiling point.
  static constexpr double kIirT = 273.15;
  static constexpr double kIirH = 200000.0;
  static constexpr double kIirS = 1000.0;
  static constexpr double kNbpP = 101325.0;
  // A pressure within this relative distance of the saturation pressure lies on the saturation line.
  static constexpr double kOnLine = 1e-9;

  enum class TBranch { Vapour, Liquid, Single };
  enum class TSide { Bubble, Dew };

  // Properties at (T, molar density) from a prepared temperature.
  int Properties(const TTauState& ts, double T, double delta, TState& state) const;
  void Alpha(const TTauState& ts, double delta, TAlpha& alpha) const { FModel.Evaluate(ts, delta, alpha); }
  // D and DD of alpha only, for PressureOf and DpDdelta.
  void AlphaPressure(const TTauState& ts, double delta, TAlpha& alpha) const {
    FModel.EvaluatePressure(ts, delta, alpha);
  }
  double PressureOf(double T, double delta, const TAlpha& a) const;
  double DpDdelta(double T, const TAlpha& a) const;

  int SolveDelta(const TTauState& ts, double T, double p, TBranch branch, double lo, double hi, bool hiChecked,
                 double guess, double& delta) const;
  // Density at (T, p) on the stable branch; guess (when positive) is a density near the root.
  int DeltaTP(const TTauState& ts, double T, double p, bool liquidOnLine, double guess, double& delta) const;
  int StateTPHint(double T, double p, bool liquidOnLine, TState& state, double guess = 0.0) const;

  // Saturation internals (molar densities, reduced by the reducing density).
  int SatPressure(double T, TSide side, double& p, double* dpdT) const;
  int SatDeltasPure(double T, double& deltaL, double& deltaV, double* p) const;
  int PhaseEquilibrium(double T, double& deltaL, double& deltaV, double& p, double* dpdT) const;
  int SatTemperature(double p, TSide side, double& T) const;
  int SatDeltaBlend(double T, TSide side, double& delta) const;
  int SatState(double T, TSide side, TState& state, bool heatCapacities = true) const;
  int SatStateAtP(double p, TSide side, TState& state) const;
  int SolveSatStateAtP(double p, TSide side, TState& state) const;
  bool BlendDeltaGuess(double T, TSide side, double& delta) const;
  void BuildInverseTable(TSide side);
  void BuildBlendTable();

  int Flash(double p, double target, bool entropy, TState& state) const;
  int SolveT(double p, double target, bool entropy, double Tlo, double Thi, double guess, bool liquidOnLine,
             double startDelta, TState& state) const;
  bool SolveTDirect(double p, double target, bool entropy, double Tlo, double Thi, double guess, bool liquidOnLine,
                    double startDelta, TState& state) const;
  bool OnStableBranch(double T, double p, double delta, bool liquidOnLine) const;
  int TwoPhaseState(double T, double p, const TState& liq, const TState& vap, double x, TState& state) const;
  double AncillaryValue(const TAncillaryData& a, double T, double* slope) const;

  // Blends of the multi-fluid model (CFluidMixture.cpp): the saturation from the expansions, the
  // phase of (T, p) states with the envelope near the critical point, and the two-phase states of
  // the phase equilibrium.
  void SetUpMixture(const TFluidData& data);
  int MixSatState(double T, TSide side, TState& state, bool heatCapacities) const;
  int MixDeltaTP(const TTauState& ts, double T, double p, bool liquidOnLine, double guess, double& delta) const;
  bool MixOnStableBranch(double T, double p, double delta, bool liquidOnLine) const;
  int MixFlashNearCritical(double p, double target, bool entropy, TState& state) const;
  // The two-phase state of a (p, h) or (p, s) flash whose target lies between the saturated liquid
  // and vapour at p, not within a small margin of either: true with its result code in rc.
  bool MixFlashInGlide(double p, double target, bool entropy, TState& state, int& rc) const;
  int MixStateTV(const TTauState& ts, double T, double v, double delta, TState& state) const;
  int MixStatePV(double p, double v, double delta, TState& state) const;
  int MixPressureLimits(double& pMinDew, double& pMinBubble, double& pTopDew, double& pTopBubble) const;
  // What a two-phase state of a blend is found from: (p, h), (p, s), (T, v) or (p, v).
  enum TTwoPhaseKind { kFromPH, kFromPS, kFromTV, kFromPV };
  int MixTwoPhase(TTwoPhaseKind kind, double first, double second, double tGuess, TState& state) const;
  // The unknowns of a two-phase solve at T between the bubble (phi 1) and the dew point (phi 0),
  // with the pressure p; false outside the saturation curves.
  bool MixTwoPhaseStart(double T, double phi, double p, TTwoPhase& s) const;
  void BuildFlashStarts();
  // The two-phase region of a blend in series over temperature and vapour fraction.
  void BuildTwoPhaseSeries();
  // The saturated liquid's viscosity and conductivity of a blend in series over temperature.
  void BuildLiquidTransport();
  // The slopes from which a blend's density search starts close to its root, in series over
  // temperature; a starting density for (T, p) on the vapour or the liquid branch, or false.
  void BuildDensityStarts();
  bool MixVapourStart(double T, double p, double pd, double dV, double& delta) const;
  bool MixLiquidStart(double T, double p, double pb, double dL, double& delta) const;
  int LiquidTransport(double T, int which, double& value) const;
  int MixTemperatureAtDensity(double p, double delta, double Tlo, double Thi, double guess, TState& state) const;
  bool MixSinglePhaseAllowed(double T, double p) const;

  std::string FName;
  std::string FSource;
  bool FPseudoPure = false;
  double FMolarMass = 0.0;
  double FR = 0.0; // J/(mol K)
  double FTr = 0.0, FRhor = 0.0;
  double FTc = 0.0, FPc = 0.0, FRhoc = 0.0; // rho in mol/m3
  double FTSatTop = 0.0; // the saturation curves end here: FTc, or a little below for blends
  double FTMin = 0.0, FTMax = 0.0, FPMax = 0.0;
  double FDeltaMax = 0.0; // densest liquid the solver accepts, reduced
  double FDh = 0.0, FDs = 0.0; // reference offsets, J/kg and J/(kg K)

  THelmholtz FModel;
  bool FHasSa = false;
  TChebyshevCurve FSaP, FSaRhoL, FSaRhoV;
  TAncillaryData FPSat, FPBubble, FPDew, FRhoL, FRhoV;

  // Inverse of the saturation pressure: ln p at temperatures evenly spaced in 1/T, with dT/dln p.
  struct TInverseTable {
    std::vector<double> LnP, T, Slope;
  };
  TInverseTable FInverse[2];

  // Blends: the liquid root at the bubble and the vapour root at the dew pressure, at evenly
  // spaced temperatures, as starting values of the density search.
  struct TBlendTable {
    double T0 = 0.0, Step = 0.0;
    std::vector<double> Delta[2];
  };
  TBlendTable FBlend;

  TTransport FTransport;

  // Blends of the multi-fluid model.
  std::unique_ptr<TMixtureModel> FMixture;
  std::unique_ptr<TBlendSaturation> FBlendSat;
  std::unique_ptr<TBlendTransport> FBlendTransport; // none when the blend's file names no reference
  std::unique_ptr<TFlashStarts> FFlashStarts;
  std::unique_ptr<TBlendTwoPhase> FTwoPhase; // none where the series could not be made
  // Viscosity and conductivity of the saturated liquid over FLiquidLow..FLiquidHigh (none when
  // empty): functions of temperature alone, which the program asks of every liquid line.
  std::vector<TChebyshevCurve> FLiquidTransport;
  double FLiquidLow = 0.0, FLiquidHigh = -1.0;
  // Over FStartsLow..FStartsHigh: the second virial coefficient (reduced: D / delta as delta goes to
  // zero) and the reduced slope 1 + 2 D + DD of the isotherm at the saturated vapour and at the
  // saturated liquid (none when empty).
  std::vector<TChebyshevCurve> FDensityStarts;
  double FStartsLow = 0.0, FStartsHigh = -1.0;
  double FTLoopMax = 0.0; // below this the isotherms of the blend's composition may hold two roots
  double FMixTopDew = 0.0; // the dew pressure at the top of the expansions
};

} // namespace frostprops
