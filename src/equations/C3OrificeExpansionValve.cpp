/*
 * Rates expansion valves as up to three orifices in series: inlet port, regulating orifice and
 * outlet port, at indices 0, 1 and 2. A rating first turns areas or the valve's Kv into flow
 * coefficients, then seeks the one mass flow at which the orifices' pressure drops add up to the
 * valve's, by fixed-point iteration with a Newton solver as fallback. The float valve shifts the
 * inlet state for its fixed pre-drop, runs the same rating, and then caps the flow by what its
 * vapour bleed can carry. Inlet state, refrigerant and coefficients are shared fields, so they
 * must be set before the flow is solved.
 */
#include "equations/C3OrificeExpansionValve.h"

#include <algorithm>
#include <cmath>

#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// The fixed-point solutions: iterations before the fallback solver takes over, and the relative
// spread of the orifices' flows at which they count as converged.
constexpr int FixedPointIterations = 20;
constexpr double FixedPointTolerance = 0.001;
// The fallback solvers.
constexpr int NewtonIterations = 100;
constexpr double NewtonTolerance = 1e-5;

// The flashing reduction of the regulating orifice: eps = 0.72 + 0.28 s^15 with s the share of
// the bubble-temperature fall that the inlet subcooling covers.
constexpr double SaturatedEpsilon = 0.72;
constexpr double EpsilonExponent = 15.0;

// Where the valve's Kv is more than its inlet and outlet orifices pass in series, the regulating
// orifice is taken as this multiple of their series coefficient: it then keeps about 1 % of the
// pressure drop, and the ports limit the flow.
constexpr double CappedRegulatingToPortRatio = 10.0;


} // namespace

// ---- T3OrificeExpansionValve ----

T3OrificeExpansionValve::T3OrificeExpansionValve() = default;

std::unique_ptr<TFrostplannerComponent> T3OrificeExpansionValve::Create() const {
  return std::make_unique<T3OrificeExpansionValve>();
}

void T3OrificeExpansionValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                            std::string_view Key) const {
  TExpansionValve::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteArray(Section, key + "AExp", FAExp);
  AStorage.WriteArray(Section, key + "CdExp", FCdExp);
  AStorage.WriteBool(Section, key + "EpsilonModel", FEpsilonModel);
}

void T3OrificeExpansionValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TExpansionValve::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.ReadArray(Section, key + "AExp", FAExp, 0.0);
  AStorage.ReadArray(Section, key + "CdExp", FCdExp, 0.0);
  // The present setting is its own default, so storage without this key leaves it unchanged.
  FEpsilonModel = AStorage.ReadBool(Section, key + "EpsilonModel", FEpsilonModel);
}

void T3OrificeExpansionValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  // The base part is copied before the class is tested, so a valve of another class still hands
  // over what the base can take.
  TExpansionValve::Assign(AComponent);
  const auto* source = dynamic_cast<const T3OrificeExpansionValve*>(&AComponent);
  if (source == nullptr)
    return;
  FAExp = source->FAExp;
  FCdExp = source->FCdExp;
  FEpsilonModel = source->FEpsilonModel;
}

int T3OrificeExpansionValve::Compare(const TFrostplannerComponent& Right) const {
  if (const auto* other = dynamic_cast<const T3OrificeExpansionValve*>(&Right)) {
    // Kv values are compared only when both valves have one; otherwise both are judged by the
    // regulating orifice's area and discharge coefficient, so that the two measures are never
    // mixed. A tie falls through to the base comparison.
    const bool byKv = !IsZero(FKv_100) && !IsZero(other->FKv_100);
    const double own = byKv ? FKv_100 : OrificeFactor * FCdExp[1] * FAExp[1];
    const double theirs = byKv ? other->FKv_100 : OrificeFactor * other->FCdExp[1] * other->FAExp[1];
    if (const int result = CompareKv100Value(own, theirs); result != 0)
      return result;
  }
  return TBasicValve::Compare(Right);
}

std::string T3OrificeExpansionValve::ClassName() const { return "T3OrificeExpansionValve"; }

void T3OrificeExpansionValve::CalculationStart(TRefrigerationSystem& RefSystem, TLineType ALineType) {
  TExpansionValve::CalculationStart(RefSystem, ALineType);
  // Only a pointer is kept: the refrigerant belongs to the system's operating conditions and must
  // outlive the rating.
  FRefrig = &RefSystem.OperatingConditions().Refrig();
}

// Fills the three flow coefficients. Without the epsilon model each comes from its own area and
// discharge coefficient; with it the regulating one is replaced by what the valve's Kv leaves
// after the ports, reduced for flashing. The ports must be computed first because
// RegulatingOrificeK reads them.
void T3OrificeExpansionValve::CalcOrificeKv() {
  for (std::size_t i = 0; i < FKvExp.size(); ++i)
    FKvExp[i] = OrificeFactor * FCdExp[i] * FAExp[i];
  if (!FEpsilonModel)
    return;
  CalcKvValue(GetOpeningDegree());
  LimitKvValue();
  double a = KvFactor * FKvCalculated;
  // A Kv of zero skips the conversion, which would divide by its square; the zero coefficient then
  // makes MaxMassFlow return no flow.
  if (a != 0.0)
    a = RegulatingOrificeK(a);
  FKvExp[1] = EpsilonFactor() * a;
}

void T3OrificeExpansionValve::LimitKvValue() {}

// The opening degree has no influence here: the full Kv_100 is taken at every opening.
double T3OrificeExpansionValve::CalcKvValue(double /*OD*/) {
  FKvCalculated = FKv_100;
  return FKv_100;
}

// Rates the valve for a state given directly instead of one taken from a system. Pressures are in
// bar and are converted for the property calls.
void T3OrificeExpansionValve::CalculateCapacity(TRefrigWrapper& Refrig, double m_dot, double Rho_1, double P_1,
                                                double T_1, double H_1, double TBub_1, double P_2, double TBub_2) {
  FRefrig = &Refrig;
  Fm_dot = m_dot;
  FRho[InletSide] = Rho_1;
  FP[InletSide] = P_1;
  FH[InletSide] = H_1;
  FP[OutletSide] = P_2;
  FT[InletSide] = T_1;
  FTBub[InletSide] = TBub_1;
  FTBub[OutletSide] = TBub_2;
  CalcCap(false);
  // Throttling keeps the enthalpy, so the outlet density is taken at the outlet pressure and the
  // inlet enthalpy.
  FRho[OutletSide] = Refrig.RhoPH(P_2 * PaPerBar, H_1);
}

// The inverse of OrificeMassFlow: with K = 2 and a density of 1000, a drop of 10 gives a flow of
// 200, and 200 gives 10 back. A K of zero means that the orifice is not there and takes no
// pressure.
double T3OrificeExpansionValve::OrificeDP(double m, double K, double Rho) {
  return K == 0.0 ? 0.0 : Square(m / K) / Rho;
}

double T3OrificeExpansionValve::OrificeMassFlow(double dp, double K, double Rho) { return K * std::sqrt(Rho * dp); }

void T3OrificeExpansionValve::RateCapacity(bool CapAsMassFlow) {
  RateOrifices(CapAsMassFlow);
  CheckCapacity();
}

// Kept apart from CheckCapacity so that the float valve can lower the flow before the check.
// Warnings are cleared first because computing the coefficients may add one.
void T3OrificeExpansionValve::RateOrifices(bool CapAsMassFlow) {
  ClearWarnings();
  CalcOrificeKv();
  Fm_dot_max = MaxMassFlow();
  Fm_dot_min = Fm_dot_max * FMinCapacityPct / 100.0;
  CapacitiesFromFlows(CapAsMassFlow);
}

// The solvers count their steps in FNumIter, and a count that reaches the limit is the sign to use
// the Newton solver instead of the returned mean. The negated comparison also stops an undefined
// pressure difference.
double T3OrificeExpansionValve::MaxMassFlow() {
  FNumIter = 0;
  // Without a pressure difference, or with the regulating orifice closed, nothing passes.
  if (!(FP[InletSide] - FP[OutletSide] > 0.0) || FKvExp[1] == 0.0)
    return 0.0;
  if (FIgnoreInletKv) {
    const double m = TwoOrificeFlow();
    return FNumIter >= FixedPointIterations ? TwoOrificeNewton() : m;
  }
  const double m = ThreeOrificeFlow();
  return FNumIter >= FixedPointIterations ? ThreeOrificeNewton() : m;
}

// The enthalpy stays that of the inlet through all orifices, so the density depends on the local
// pressure alone.
double T3OrificeExpansionValve::OrificeDensity(double P) { return RequireRefrig().RhoPH(P * PaPerBar, FH[InletSide]); }

TRefrigWrapper& T3OrificeExpansionValve::RequireRefrig() const {
  if (FRefrig == nullptr)
    throw EFrostplannerError(ClassName() + " " + ProductID() +
                             ": no refrigerant properties (the valve was not set up for a line)");
  return *FRefrig;
}

// At 310 K inlet and 300 K outlet bubble temperature, liquid entering at 301 K covers 9 of 10 K: s
// = 0.9, and the factor is about 0.78. Saturated liquid gives 0.72 and full coverage gives 1.
// Forcing one phase leaves s at 1.
double T3OrificeExpansionValve::EpsilonFactor() const {
  double s = 1.0;
  if (!FForceEpsilon1Phase) {
    const double subcooling = FTBub[InletSide] - FT[InletSide];
    const double bubbleFall = FTBub[InletSide] - FTBub[OutletSide];
    if (bubbleFall > 0.0)
      s = std::clamp(subcooling / bubbleFall, 0.0, 1.0);
    else
      // No fall of the bubble temperature: liquid cannot begin to flash in the valve.
      s = subcooling >= 0.0 ? 1.0 : 0.0;
  }
  return SaturatedEpsilon + (1.0 - SaturatedEpsilon) * std::pow(s, EpsilonExponent);
}

double T3OrificeExpansionValve::RegulatingOrificeK(double ValveK) {
  // An orifice whose K is zero is no orifice: it takes nothing out of the valve's Kv.
  double ports = 0.0;
  for (const double K : {FKvExp[0], FKvExp[2]})
    if (K != 0.0)
      ports += 1.0 / Square(K);
  if (ports == 0.0)
    return std::abs(ValveK);
  // Orifices in series add the inverse squares of their K. With both ports at 2 the ports sum to
  // 0.5; a valve K of 1 leaves 0.5, so the regulating orifice gets about 1.41.
  const double radicand = 1.0 / Square(ValveK) - ports;
  const double seriesK = 1.0 / std::sqrt(ports);
  const double cappedK = CappedRegulatingToPortRatio * seriesK;
  // A valve K of 2 with the same ports would leave 0.25 - 0.5, which has no root. The test catches
  // this and also very small remainders, so the result never exceeds ten times the series
  // coefficient, here about 14.1.
  if (radicand > 1.0 / Square(cappedK))
    return 1.0 / std::sqrt(radicand);
  AddWarning(WarnKvAboveOrificeLimit, seriesK / KvFactor, FKvCalculated);
  return cappedK;
}

// Leaves out the inlet port and starts with 80 % of the drop on the regulating orifice. Each pass
// computes both flows, takes their mean and shares the drop anew by what that mean would need in
// each orifice.
double T3OrificeExpansionValve::TwoOrificeFlow() {
  const double P1 = FP[InletSide];
  const double dP = P1 - FP[OutletSide];
  const double K1 = FKvExp[1];
  const double K2 = FKvExp[2];
  const double rho1 = FRho[InletSide];
  double f = 0.8 * dP;
  double g = 0.2 * dP;
  double m = 0.0;
  for (;;) {
    const double m1 = OrificeMassFlow(f, K1, rho1);
    const double rho2 = OrificeDensity(P1 - f);
    const double m2 = OrificeMassFlow(g, K2, rho2);
    ++FNumIter;
    m = (m1 + m2) / 2.0;
    if (FNumIter >= FixedPointIterations)
      break;
    // An outlet orifice with K = 0 passes a computed flow of zero and so never meets this test;
    // the step limit then leads to the Newton solver, which counts it as no resistance.
    if (m > 0.0 && std::max(std::abs(m - m1), std::abs(m - m2)) <= FixedPointTolerance * m)
      break;
    const double d1 = OrificeDP(m, K1, rho1);
    const double d2 = OrificeDP(m, K2, rho2);
    if (d1 + d2 > 0.0) {
      // Scaling keeps the two drops adding up to dP, whatever the mean flow was.
      f = d1 * dP / (d1 + d2);
      g = d2 * dP / (d1 + d2);
    }
  }
  return m;
}

double T3OrificeExpansionValve::TwoOrificeNewton() {
  const double P1 = FP[InletSide];
  const double dP = P1 - FP[OutletSide];
  const double K1 = FKvExp[1];
  const double K2 = FKvExp[2];
  const double rho1 = FRho[InletSide];
  // The residual is the pressure drop left over at flow m; it is zero when both orifices together
  // use up dP.
  auto residual = [&](double m) {
    const double d1 = OrificeDP(m, K1, rho1);
    const double d2 = OrificeDP(m, K2, OrificeDensity(P1 - d1));
    return dP - (d1 + d2);
  };
  double m = OrificeMassFlow(0.8 * dP, K1, rho1);
  // The last argument is the flow with the whole drop on the regulating orifice. The true flow
  // cannot be higher, as the outlet orifice can only take pressure away from it.
  if (!NewtonRaphson(m, NewtonIterations, true, NewtonTolerance, residual, 0.0, OrificeMassFlow(dP, K1, rho1)))
    AddError(ErrMaxFlowNotFound, UndefinedValue, UndefinedValue);
  return m;
}

double T3OrificeExpansionValve::ThreeOrificeFlow() {
  const double P1 = FP[InletSide];
  const double dP = P1 - FP[OutletSide];
  TValveArray d{0.05 * dP, 0.8 * dP, 0.15 * dP};
  TValveArray rho{FRho[InletSide], 0.0, 0.0};
  TValveArray flows{};
  double m = 0.0;
  for (;;) {
    double P = P1;
    // Each density is taken at the pressure left by the orifices before it, so the order of flow
    // must be kept. The first density is the given inlet value and is not recomputed.
    for (std::size_t i = 0; i < 3; ++i) {
      if (i > 0)
        rho[i] = OrificeDensity(P);
      flows[i] = OrificeMassFlow(d[i], FKvExp[i], rho[i]);
      P -= d[i];
    }
    ++FNumIter;
    m = (flows[0] + flows[1] + flows[2]) / 3.0;
    if (FNumIter >= FixedPointIterations)
      break;
    if (m > 0.0 && std::all_of(flows.begin(), flows.end(),
                               [m](double mi) { return std::abs(m - mi) <= FixedPointTolerance * m; }))
      break;
    double sum = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
      d[i] = OrificeDP(m, FKvExp[i], rho[i]);
      sum += d[i];
    }
    // If the drops at the mean flow add up to twice dP, each is halved, so that the next pass
    // again ends at the outlet pressure.
    const double scale = sum != 0.0 ? dP / sum : 1.0;
    for (double& di : d)
      di *= scale;
  }
  return m;
}

double T3OrificeExpansionValve::ThreeOrificeNewton() {
  const double P1 = FP[InletSide];
  const double P2 = FP[OutletSide];
  const double dP = P1 - P2;
  const double K0 = FKvExp[0];
  const double K1 = FKvExp[1];
  const double K2 = FKvExp[2];
  const double rho1 = FRho[InletSide];
  // X = (Pm, m): Pm the pressure between the regulating and the outlet orifice.
  auto residuals = [&](const std::array<double, 2>& X, std::array<double, 2>& R) {
    const double Pm = X[0];
    const double m = X[1];
    // The inlet port needs no unknown of its own: the flow fixes its drop, and a port with K = 0
    // takes none.
    const double Pa = P1 - OrificeDP(m, K0, rho1);
    // The flow equation is used in squared form, so a trial with Pm above Pa gives a number and
    // not the root of a negative one.
    R[0] = m * m - K1 * K1 * OrificeDensity(Pa) * (Pa - Pm);
    // Without an outlet orifice the regulating orifice discharges at the outlet pressure.
    R[1] = K2 != 0.0 ? m * m - K2 * K2 * OrificeDensity(Pm) * (Pm - P2) : Pm - P2;
  };
  // The start matches the fixed-point start: 5 % of the drop in the inlet port and 80 % in the
  // regulating orifice leave Pm at P1 - 0.85 dP.
  std::array<double, 2> X{P1 - 0.85 * dP, OrificeMassFlow(0.8 * dP, K1, OrificeDensity(P1 - 0.05 * dP))};
  if (!NewtonRaphson2D(X, NewtonIterations, NewtonTolerance, residuals))
    AddError(ErrMaxFlowNotFound, UndefinedValue, UndefinedValue);
  return X[1];
}

// ---- TFloatExpansionValve ----

TFloatExpansionValve::TFloatExpansionValve() = default;

std::unique_ptr<TFrostplannerComponent> TFloatExpansionValve::Create() const {
  return std::make_unique<TFloatExpansionValve>();
}

void TFloatExpansionValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                         std::string_view Key) const {
  T3OrificeExpansionValve::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "A_bleed", FA_bleed);
  AStorage.WriteDouble(Section, key + "Kv_bleed", FKv_bleed);
}

void TFloatExpansionValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  T3OrificeExpansionValve::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  // Storage without a bleed area gets the default opening, while a missing bleed Kv reads as zero,
  // which means no bleed limit.
  FA_bleed = AStorage.ReadNumber(Section, key + "A_bleed", DefaultBleedArea);
  FKv_bleed = AStorage.ReadNumber(Section, key + "Kv_bleed", 0.0);
}

void TFloatExpansionValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  T3OrificeExpansionValve::Assign(AComponent);
  const auto* source = dynamic_cast<const TFloatExpansionValve*>(&AComponent);
  if (source == nullptr)
    return;
  FA_bleed = source->FA_bleed;
  FKv_bleed = source->FKv_bleed;
}

std::string TFloatExpansionValve::ClassName() const { return "TFloatExpansionValve"; }

namespace {

// The inlet values a float valve replaces for its rating, given back when the rating ends (also
// when it raises).
class TInletRestore {
public:
  // The fields are held by reference and their inlet values by copy; the order in FSaved must
  // match the destructor. The enthalpy is absent because the rating does not change it.
  TInletRestore(TComponentProperties& P, TComponentProperties& Rho, TComponentProperties& TBub,
                TComponentProperties& TDew, TComponentProperties& T)
      : FP(P), FRho(Rho), FTBub(TBub), FTDew(TDew), FT(T), FSaved{P[InletSide], Rho[InletSide], TBub[InletSide],
                                                                   TDew[InletSide], T[InletSide]} {}
  ~TInletRestore() {
    FP[InletSide] = FSaved[0];
    FRho[InletSide] = FSaved[1];
    FTBub[InletSide] = FSaved[2];
    FTDew[InletSide] = FSaved[3];
    FT[InletSide] = FSaved[4];
  }
  // A copy would write the saved values back a second time, when its own life ends.
  TInletRestore(const TInletRestore&) = delete;
  TInletRestore& operator=(const TInletRestore&) = delete;

private:
  TComponentProperties& FP;
  TComponentProperties& FRho;
  TComponentProperties& FTBub;
  TComponentProperties& FTDew;
  TComponentProperties& FT;
  std::array<double, 5> FSaved;
};

} // namespace

void TFloatExpansionValve::RateCapacity(bool CapAsMassFlow) {
  const TInletRestore restore(FP, FRho, FTBub, FTDew, FT);
  const double H1 = FH[InletSide];
  if (FDP_0 > 0.0) {
    // The regulating part sees the inlet behind the fixed pre-pressure drop.
    TRefrigWrapper& refrig = RequireRefrig();
    // The pressure must be lowered first, since density and saturation values are all taken at the
    // new pressure with the enthalpy unchanged.
    FP[InletSide] -= FDP_0;
    const double p = FP[InletSide] * PaPerBar;
    FRho[InletSide] = refrig.RhoPH(p, H1);
    FTBub[InletSide] = refrig.TBubP(p);
    FTDew[InletSide] = refrig.TDewP(p);
    const double hLiquid = refrig.HBubP(p);
    const double hVapour = refrig.HDewP(p);
    // Liquid takes the bubble temperature that belongs to its enthalpy, and vapour its temperature
    // at p and H1. Between them the vapour share is interpolated: H1 = 280 between 250 and 400
    // gives 0.2.
    if (H1 <= hLiquid)
      FT[InletSide] = refrig.TBubH(H1);
    else if (H1 >= hVapour)
      FT[InletSide] = refrig.TPH(p, H1);
    else
      FT[InletSide] = refrig.TPX(p, (H1 - hLiquid) / (hVapour - hLiquid));
  }
  // This must follow the pre-drop, which sets the density for the mixture; here it is replaced by
  // that of saturated liquid at the reduced pressure.
  if (ModelSettings().FloatSaturatedLiquidInlet && FX[InletSide] > 0.0)
    FRho[InletSide] = 1.0 / RequireRefrig().VBubP(FP[InletSide] * PaPerBar);
  // RateOrifices is called instead of the base RateCapacity so that CheckCapacity runs once, on
  // the flow after the bleed limit.
  RateOrifices(CapAsMassFlow);
  const double bleedLimit = BleedLimitMassFlow();
  if (bleedLimit < Fm_dot_max) {
    Fm_dot_max = bleedLimit;
    // The smallest flow and the capacities follow the lowered maximum: a limit of 0.3 with 10 %
    // minimum capacity gives 0.03.
    Fm_dot_min = Fm_dot_max * FMinCapacityPct / 100.0;
    CapacitiesFromFlows(CapAsMassFlow);
  }
  CheckCapacity();
}

double TFloatExpansionValve::BleedLimitMassFlow() {
  // Twice the maximum can never be below it, so returning this value leaves the rating unchanged.
  // Fm_dot_max must therefore be set before the call.
  const double noLimit = 2.0 * Fm_dot_max;
  // The diagnostics dialog may replace every bleed, or remove it, without touching the valve.
  double kvBleed = FKv_bleed;
  // A positive override replaces the valve's bleed Kv and one below -0.5 removes the bleed; values
  // from -0.5 to 0 leave the valve's own in force.
  const double kvOverride = ModelSettings().FloatBleedKvOverride;
  if (kvOverride > 0.0)
    kvBleed = kvOverride;
  else if (kvOverride < -0.5)
    kvBleed = 0.0;
  if (!(kvBleed > 0.0))
    return noLimit;
  TRefrigWrapper& refrig = RequireRefrig();
  const double P1 = FP[InletSide];
  const double P2 = FP[OutletSide];
  const double p1 = P1 * PaPerBar;
  // Without vapour at the inlet, or with an undefined share, there is nothing for the bleed to
  // carry and no limit applies. The pressure is the one behind the pre-drop, as the caller has not
  // yet given the inlet back.
  const double x = refrig.XPH(p1, FH[InletSide]);
  if (!(x > 0.0) || !IsDefined(x))
    return noLimit;
  // The bleed: saturated vapour through an inlet opening, the bleed's Kv and an outlet opening.
  T3OrificeExpansionValve bleed;
  bleed.SetAExp({FA_bleed, 1.0, FA_bleed});
  bleed.SetCdExp({1.0, 1.0, 1.0});
  bleed.SetKv_100(kvBleed);
  bleed.SetIgnoreInletKv(false);
  // Vapour cannot flash, so the flashing reduction is held at 1. The bleed is a separate
  // base-class valve: it has no bleed of its own, and its warnings stay out of this valve's.
  bleed.SetForceEpsilon1Phase(true);
  bleed.CalculateCapacity(refrig, Fm_dot, 1.0 / refrig.VDewP(p1), P1, refrig.TDewP(p1), refrig.HDewP(p1),
                          refrig.TBubP(p1), P2, refrig.TBubP(P2 * PaPerBar));
  if (!IsDefined(bleed.m_dot_max()) || bleed.ErrValue().HasWarning(ErrorCalculatingComponent))
    throw EFrostplannerError(ClassName() + " " + ProductID() + ": the vapour bleed could not be rated");
  // The bleed must carry all the vapour in the flow: if it passes 0.02 and the vapour share is
  // 0.1, the whole valve is limited to 0.2.
  return bleed.m_dot_max() / x;
}

} // namespace fp
