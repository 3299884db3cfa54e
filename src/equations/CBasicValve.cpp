#include "equations/CBasicValve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/UComponentFunction.h"
#include "model/UKvLaw.h"
#include "properties/UFlagScope.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// The smallest pressure step the solvers keep away from their bounds, bar.
constexpr double PressureEpsilon = std::numeric_limits<double>::epsilon();
// IEC 60534 numerical constants for Kv in m3/h and diameters in mm.
constexpr double N2 = 0.0016;
constexpr double N5 = 0.0018;
// Above this relative differential pressure a servo-operated valve counts as fully open.
constexpr double FullyOpenDPRatio = 0.999;
// A negative choked ratio of liquid (its vapour pressure above the inlet pressure) is replaced
// by choking at this fraction of the inlet pressure.
constexpr double LiquidChokedOutletFraction = 0.4;

constexpr int SolverIterations = 50;
constexpr double SolverTolerance = 1e-5;

// Functions of a solenoid valve and of one that opens by a servo diaphragm.
constexpr int SolenoidValveFunction = 100;
constexpr int DiaphragmSolenoidValveFunction = 102;


// The square root with the sign of its argument: a trial outlet pressure above the inlet gives a
// reverse flow instead of no number, so the solvers see one smooth law.
double SignedSqrt(double X) { return X < 0.0 ? -std::sqrt(-X) : std::sqrt(X); }

// A result handed to a caller: a number or the marker, never NaN or infinity (the fault flags
// of the arithmetic stay raised for the caller's catch point).
double Finite(double X) { return std::isfinite(X) ? X : UndefinedValue; }

// Choked pressure-drop ratio of an ideal gas expanding isentropically: 1 - (2/(k+1))^(k/(k-1)).
double IsentropicChokedDPr(double Kappa) { return 1.0 - std::pow(2.0 / (Kappa + 1.0), Kappa / (Kappa - 1.0)); }

// The same for isothermal expansion.
double IsothermalChokedDPr() { return 1.0 - std::exp(-0.5); }

// Y of isentropic nozzle flow at the pressure-drop ratio DPr = 1 - r:
// sqrt(k/(k-1) (r^(2/k) - r^((k+1)/k)) / (1 - r)), written so that it stays exact as r tends to 1.
double IsentropicExpansionFactor(double Kappa, double DPr) {
  if (DPr == 0.0)
    return 1.0;
  const double lnR = std::log1p(-DPr);
  const double difference = std::exp(2.0 / Kappa * lnR) * -std::expm1((Kappa - 1.0) / Kappa * lnR);
  return std::sqrt(Kappa / (Kappa - 1.0) * difference / DPr);
}

double IsentropicChokedExpansionFactor(double Kappa) {
  const double ratio = 2.0 / (Kappa + 1.0);
  return std::sqrt((Kappa / 2.0) /
                   (std::pow(ratio, (Kappa + 1.0) / (1.0 - Kappa)) - std::pow(ratio, 1.0 / (1.0 - Kappa))));
}

// Y of isothermal flow: r sqrt(ln(1/r) / (1 - r)).
double IsothermalExpansionFactor(double DPr) {
  if (DPr == 0.0)
    return 1.0;
  return (1.0 - DPr) * std::sqrt(-std::log1p(-DPr) / DPr);
}
constexpr double IsothermalChokedExpansionFactor = 0.6837;

double VarnoltExpansionFactor(double DPr) { return 1.0 / (1.0 + 1.23 * Square(DPr)); }

} // namespace

TBasicValve::TBasicValve() = default;

// ---- component operations ----

void TBasicValve::ClearWarnings() {
  if (FCancelInit)
    return;
  TLineComponent::ClearWarnings();
  FChoked = false;
  FLocalChoked = false;
  FValveState = TValveState::vsOpen;
}

std::unique_ptr<TFrostplannerComponent> TBasicValve::Create() const { return std::make_unique<TBasicValve>(); }

void TBasicValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TLineComponent::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "MaxOpeningDP", FMaxOpeningDP);
  AStorage.WriteDouble(Section, key + "MaxOperatingGaugePres", FMaxWorkingPressureGauge);
  AStorage.WriteDouble(Section, key + "MaxOperatingTemp", FMaxOperatingTemp);
  AStorage.WriteDouble(Section, key + "MinOperatingTemp", FMinOperatingTemp);
  AStorage.WriteDouble(Section, key + "DPDefault", FDPDefault);
  AStorage.WriteDouble(Section, key + "Kv_min", FKv_min);
  AStorage.WriteDouble(Section, key + "Kv_100", FKv_100);
  AStorage.WriteDouble(Section, key + "DP_0", FDP_0);
  AStorage.WriteDouble(Section, key + "DP_min", FDP_min);
  AStorage.WriteDouble(Section, key + "DP_100", FDP_100);
  AStorage.WriteArray(Section, key + "OpeningCurve", FOpeningCurve);
  AStorage.WriteDouble(Section, key + "OpeningDegree", FOpeningDegree);
  AStorage.WriteBool(Section, key + "CanBeExpansionValve", FCanBeExpansionValve);
  SaveNetExpansionFactorType(FNetExpansionFactorType, AStorage, Section, key + "NetExpansionFactorType");
  AStorage.WriteDouble(Section, key + "LiqPresRecoveryFac", FLiqPresRecoveryFac);
  AStorage.WriteDouble(Section, key + "DiffPresRatioFac", FDiffPresRatioFac);
  AStorage.WriteBool(Section, key + "ReducerExpander", FReducerExpander);
  AStorage.WriteDouble(Section, key + "D_reducer", FD_reducer);
  AStorage.WriteDouble(Section, key + "D_expander", FD_expander);
}

void TBasicValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TLineComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FMaxOpeningDP = AStorage.ReadNumber(Section, key + "MaxOpeningDP", 0.0);
  FMaxWorkingPressureGauge = AStorage.ReadNumber(Section, key + "MaxOperatingGaugePres", 1000.0);
  FMaxOperatingTemp = AStorage.ReadNumber(Section, key + "MaxOperatingTemp", 1000.0);
  FMinOperatingTemp = AStorage.ReadNumber(Section, key + "MinOperatingTemp", -273.15);
  FDPDefault = AStorage.ReadNumber(Section, key + "DPDefault", 0.0);
  FKv_min = AStorage.ReadNumber(Section, key + "Kv_min", 0.0);
  FKv_100 = AStorage.ReadNumber(Section, key + "Kv_100", 0.0);
  FDP_0 = AStorage.ReadNumber(Section, key + "DP_0", 0.0);
  FDP_min = AStorage.ReadNumber(Section, key + "DP_min", 0.0);
  FDP_100 = AStorage.ReadNumber(Section, key + "DP_100", 0.0);
  AStorage.ReadArray(Section, key + "OpeningCurve", FOpeningCurve, 0.0);
  FOpeningDegree = AStorage.ReadNumber(Section, key + "OpeningDegree", 1.0);
  FCanBeExpansionValve = AStorage.ReadBool(Section, key + "CanBeExpansionValve", false);
  LoadNetExpansionFactorType(FNetExpansionFactorType, AStorage, Section, key + "NetExpansionFactorType",
                             TNetExpansionFactorType::nftEN60534);
  // A file without the factors would otherwise give F_L = 0, which chokes every liquid flow at
  // no flow at all; the setters' rule gives such a valve the factors of a new one.
  SetLiqPresRecoveryFac(AStorage.ReadNumber(Section, key + "LiqPresRecoveryFac", 0.0));
  SetDiffPresRatioFac(AStorage.ReadNumber(Section, key + "DiffPresRatioFac", 0.0));
  FReducerExpander = AStorage.ReadBool(Section, key + "ReducerExpander", false);
  FD_reducer = AStorage.ReadNumber(Section, key + "D_reducer", 0.0);
  FD_expander = AStorage.ReadNumber(Section, key + "D_expander", 0.0);
}

void TBasicValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TLineComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TBasicValve*>(&AComponent);
  if (source == nullptr)
    return;
  FMaxOpeningDP = source->FMaxOpeningDP;
  FMaxWorkingPressureGauge = source->FMaxWorkingPressureGauge;
  FMaxOperatingTemp = source->FMaxOperatingTemp;
  FMinOperatingTemp = source->FMinOperatingTemp;
  FDPDefault = source->FDPDefault;
  // The catalogue values themselves: a check valve in a liquid line answers a thousandth of its
  // Kv_min through GetKv_min, which a copy must not make its own.
  FKv_min = source->FKv_min;
  FKv_100 = source->FKv_100;
  FDP_0 = source->FDP_0;
  FDP_min = source->FDP_min;
  FDP_100 = source->FDP_100;
  FOpeningCurve = source->FOpeningCurve;
  FOpeningDegree = source->GetOpeningDegree();
  FCanBeExpansionValve = source->FCanBeExpansionValve;
  FNetExpansionFactorType = source->FNetExpansionFactorType;
  SetLiqPresRecoveryFac(source->FLiqPresRecoveryFac);
  SetDiffPresRatioFac(source->FDiffPresRatioFac);
  FReducerExpander = source->FReducerExpander;
  FD_reducer = source->FD_reducer;
  FD_expander = source->FD_expander;
}

int TBasicValve::Compare(const TFrostplannerComponent& Right) const {
  if (const auto* other = dynamic_cast<const TBasicValve*>(&Right))
    if (const int byKv = CompareKv100Value(FKv_100, other->FKv_100); byKv != 0)
      return byKv;
  return TLineComponent::Compare(Right);
}

std::string TBasicValve::ClassName() const { return "TBasicValve"; }

void TBasicValve::SetFunctionCode(std::string_view Value) {
  TLineComponent::SetFunctionCode(Value);
  FCanBeExpansionValve = SupportsExpansion();
}

void TBasicValve::CalcPout() {
  MarchStep([this] {
    ClearWarnings();
    CalcPoutFromKv(FKv_100);
    CheckPoutPositive();
  });
}

void TBasicValve::CalcPin() {
  MarchStep([this] {
    ClearWarnings();
    CalcPinFromKv(FKv_100);
    CheckPinPositive();
  });
}

void TBasicValve::CalcMdot(double mWanted) {
  MarchStep([this, mWanted] { RateBetweenPressures(mWanted); });
}

void TBasicValve::RateBetweenPressures(double mWanted) {
  ClearWarnings();
  const double mMax = MassFlow(FFluidFlow, FKv_100, FRho[InletSide], FP[InletSide], FP[OutletSide]);
  if (!(mMax > 0.0) || !std::isfinite(mMax)) {
    // A valve that passes nothing between these pressures has no capacity to refer to.
    FCapacityPct = UndefinedValue;
    AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
    return;
  }
  FCapacityPct = 100.0 * mWanted / mMax;
  const double k = std::clamp(GetKv_min() / FKv_100, 0.0, 1.0);
  Fm_dot_min = MassFlow(FFluidFlow, k * FKv_100, FRho[InletSide], FP[InletSide], FP[OutletSide]);
  Fm_dot_max = mMax;
}

std::optional<TLineValveFigures> TBasicValve::ValveFigures() const {
  return TLineValveFigures{FKv_100,    FKvCalculated, FDP_100,      GetDP_min(),
                           Fm_dot_min, Fm_dot_max,    FP_2_choked, FmDot_choked};
}

// ---- the valve's own virtual operations ----

double TBasicValve::OpeningCurveDPRatio(double OD) {
  FValveState = TValveState::vsPartlyopen;
  return std::max(0.0, OpeningCurveValue(OD));
}

double TBasicValve::GetDP_min() const { return FDP_min; }

double TBasicValve::GetKv_min() { return FKv_min; }

double TBasicValve::GetOpeningDegree() const { return FOpeningDegree; }

double TBasicValve::MassFlow(TFluidFlow AFluidFlow, double Kv_value, double Rho, double P_1, double P_2) {
  ClearWarnings();
  FRhoIdx = InletSide;
  FRho[InletSide] = Rho;
  FFluidFlow = AFluidFlow;
  FKvCalculated = Kv_value;
  if (!CheckKvValue(Kv_value))
    return 0.0;
  const double heldFlow = Fm_dot;
  FP[InletSide] = P_1;
  FP[OutletSide] = P_2;
  const double DP = P_1 - P_2;
  if (DP >= FDP_100 && DP >= FDP_0) {
    if (FCheckPartlyOpen)
      FOpeningDegree = 1.0;
    TFlagScope nested(FCancelInit);
    Fm_dot_min = MinimumFlow(P_1);
    CalcChoking(FKv_100, P_1);
    if (!IsZero(FDP_100))
      Fm_dot_max = MaximumFlow(P_1);
    else if (FP_2_choked < P_1)
      Fm_dot_max = KvMassFlow(FKv_100, P_1, FP_2_choked);
    else
      Fm_dot_max = heldFlow;
    Fm_dot = KvMassFlow(Kv_value, P_1, P_2);
    UpdatePossiblePL();
  } else if (CheckServoClosed(DP)) {
    Fm_dot = 0.0;
    return 0.0;
  } else if (FCheckPartlyOpen) {
    TFlagScope nested(FCancelInit);
    Fm_dot_max = MaximumFlow(P_1);
    Fm_dot_min = MinimumFlow(P_1);
    const double OD = OpeningDegreeFromDP(RelativeOpeningDP(DP));
    FOpeningDegree = OD;
    if (IsDefined(OD)) {
      Fm_dot = OD * Fm_dot_max;
      UpdatePossiblePL();
      FKvCalculated = Kv(FFluidFlow, Fm_dot, GetDensity(P_1), P_1, P_2);
    } else {
      // A closed valve whose opening could not be found passes no known flow.
      Fm_dot = UndefinedValue;
      FPossiblePL = UndefinedValue;
      FKvCalculated = UndefinedValue;
    }
  }
  FChoked = P_2 < FP_2_choked;
  if (FChoked)
    AddWarning(WarnChoked, UndefinedValue, UndefinedValue);
  return Finite(Fm_dot);
}

double TBasicValve::MassFlow(TFluidFlow AFluidFlow, double Rho, double P_1, double P_2) {
  return MassFlow(AFluidFlow, FKv_100, Rho, P_1, P_2);
}

double TBasicValve::Pout(TFluidFlow AFluidFlow, double Kv_value, double m_dot, double Rho, double P_1) {
  return RatePressure(AFluidFlow, Kv_value, true, m_dot, Rho, InletSide, P_1);
}

double TBasicValve::Pout(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1) {
  return RatePressure(AFluidFlow, FKv_100, false, m_dot, Rho, InletSide, P_1);
}

double TBasicValve::Pin(TFluidFlow AFluidFlow, double Kv_value, double m_dot, double Rho, double P_2) {
  return RatePressure(AFluidFlow, Kv_value, true, m_dot, Rho, OutletSide, P_2);
}

double TBasicValve::Pin(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_2) {
  return RatePressure(AFluidFlow, FKv_100, false, m_dot, Rho, OutletSide, P_2);
}

double TBasicValve::DP(TFluidFlow AFluidFlow, double Kv_value, double m_dot, double Rho, double P_1) {
  ClearWarnings();
  FFluidFlow = AFluidFlow;
  FRhoIdx = InletSide;
  FRho[InletSide] = Rho;
  const double P2 = Pout(AFluidFlow, Kv_value, m_dot, FRho[InletSide], P_1);
  return IsDefined(P2) ? Finite(P_1 - P2) : UndefinedValue;
}

double TBasicValve::DP(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1) {
  return DP(AFluidFlow, FKv_100, m_dot, Rho, P_1);
}

double TBasicValve::Kv(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1, double P_2) {
  ClearWarnings();
  FRhoIdx = InletSide;
  FFluidFlow = AFluidFlow;
  Fm_dot = m_dot;
  FRho[InletSide] = Rho;
  FP[InletSide] = P_1;
  FP[OutletSide] = P_2;
  FKvCalculated = Finite(SolveKv());
  return FKvCalculated;
}

// ---- properties ----

void TBasicValve::SetLiqPresRecoveryFac(double Value) {
  FLiqPresRecoveryFac = Value > 0.0 ? Value : DefaultLiqPresRecoveryFac;
}

void TBasicValve::SetDiffPresRatioFac(double Value) {
  FDiffPresRatioFac = Value > 0.0 ? Value : DefaultDiffPresRatioFac;
}

void TBasicValve::SetD_valve(double Value) {
  SetID_1(Value);
  SetID_2(Value);
}

double TBasicValve::m_dot_min_pct() const { return IsZero(Fm_dot_max) ? 0.0 : Fm_dot_min / Fm_dot_max * 100.0; }

double TBasicValve::m_dot_max_pct() const { return IsZero(Fm_dot_max) ? 0.0 : Fm_dot / Fm_dot_max * 100.0; }

// ---- the sizing law ----

bool TBasicValve::HasFittings() const { return FReducerExpander && ID_1() > 0.0; }

double TBasicValve::RelativeKv(double Kv) const { return Kv / Square(ID_1()); }

double TBasicValve::ReducerAreaRatio() const { return FD_reducer > 0.0 ? Square(ID_1() / FD_reducer) : 1.0; }

double TBasicValve::InletFittingZeta() const {
  const double a = ReducerAreaRatio();
  return 0.5 * Square(1.0 - a) + (1.0 - a * a);
}

double TBasicValve::CalcPipingFactor(double Kv) const {
  if (!HasFittings())
    return 1.0;
  const double b = FD_expander > 0.0 ? Square(ID_2() / FD_expander) : 1.0;
  const double sumZeta = InletFittingZeta() + Square(1.0 - b) - (1.0 - b * b);
  return 1.0 / std::sqrt(1.0 + sumZeta / N2 * Square(RelativeKv(Kv)));
}

double TBasicValve::CalcLiqPresRecoveryFacWithFittings(double Kv) const {
  const double FL = FLiqPresRecoveryFac;
  return FL / std::sqrt(1.0 + FL * FL / N2 * InletFittingZeta() * Square(RelativeKv(Kv)));
}

double TBasicValve::GasChokedDPr(double Kv) const {
  const double kappa = FSpecHeatRatio;
  switch (FNetExpansionFactorType) {
  case TNetExpansionFactorType::nftEN60534: {
    double xT = FDiffPresRatioFac;
    if (HasFittings()) {
      const double FP = CalcPipingFactor(Kv);
      xT = (xT / (FP * FP)) / (1.0 + xT * InletFittingZeta() / N5 * Square(RelativeKv(Kv)));
    }
    return kappa / 1.4 * xT;
  }
  case TNetExpansionFactorType::nftIsentropic:
  case TNetExpansionFactorType::nftVarnolt:
    return IsentropicChokedDPr(kappa);
  case TNetExpansionFactorType::nftIsothermal:
    return IsothermalChokedDPr();
  case TNetExpansionFactorType::nftNone:
    break;
  }
  return 1.0;
}

double TBasicValve::LiquidChokedDPr(double Kv, double P_1) const {
  const double FF = 0.96 - 0.28 * std::sqrt(FP_sat / FP_crit);
  const double K = HasFittings() ? CalcLiqPresRecoveryFacWithFittings(Kv) / CalcPipingFactor(Kv) : FLiqPresRecoveryFac;
  return K * K * (1.0 - FF * FP_sat / P_1);
}

void TBasicValve::CalcChoking(double Kv, double P_1) {
  double x = 1.0;
  if (FNetExpansionFactorType != TNetExpansionFactorType::nftNone && FFluidFlow != TFluidFlow::ffTwoPhaseWet) {
    if (FFluidFlow == TFluidFlow::ffIncompressible || FFluidFlow == TFluidFlow::ffTwoPhaseHomogeneous)
      x = LiquidChokedDPr(Kv, P_1);
    else
      x = GasChokedDPr(Kv);
  }
  FDPr_choked = x;
  FP_2_choked = P_1 * (1.0 - x);
  if (FP_2_choked > P_1) {
    FP_2_choked = LiquidChokedOutletFraction * P_1;
    FDPr_choked = 1.0 - FP_2_choked / P_1;
  }
}

double TBasicValve::CalcNetExpansionFactor(double Kv, double P_1, double P_2) const {
  return ExpansionFactor(Kv, (P_1 - P_2) / P_1, FLocalChoked);
}

double TBasicValve::ExpansionFactor(double Kv, double DPr, bool IsChoked) const {
  if (FNetExpansionFactorType == TNetExpansionFactorType::nftNone)
    return 1.0;
  const double kappa = FSpecHeatRatio;
  switch (FFluidFlow) {
  case TFluidFlow::ffIncompressible:
  case TFluidFlow::ffTwoPhaseHomogeneous:
    return 1.0;
  case TFluidFlow::ffTwoPhaseWet: {
    // The vapour part expands as gas, the liquid part does not.
    const double Yg = IsChoked ? 2.0 / 3.0 : 1.0 - DPr / (3.0 * GasChokedDPr(Kv));
    const double x = FX[InletSide];
    return (1.0 - x) + x * Yg;
  }
  case TFluidFlow::ffCompressible:
  case TFluidFlow::ffExpansion:
    break;
  }
  switch (FNetExpansionFactorType) {
  case TNetExpansionFactorType::nftEN60534:
    return IsChoked ? 2.0 / 3.0 : 1.0 - DPr / (3.0 * FDPr_choked);
  case TNetExpansionFactorType::nftIsentropic:
    return IsChoked ? IsentropicChokedExpansionFactor(kappa) : IsentropicExpansionFactor(kappa, DPr);
  case TNetExpansionFactorType::nftIsothermal:
    return IsChoked ? IsothermalChokedExpansionFactor : IsothermalExpansionFactor(DPr);
  case TNetExpansionFactorType::nftVarnolt:
    return IsChoked ? IsentropicChokedExpansionFactor(kappa) : VarnoltExpansionFactor(DPr);
  case TNetExpansionFactorType::nftNone:
    break;
  }
  return 1.0;
}

double TBasicValve::CalcTwoPhaseCorrection(double P_1) { return TwoPhaseCorrectionAt(GetDensity(P_1)); }

double TBasicValve::TwoPhaseCorrectionAt(double Rho) const {
  if (FFluidFlow != TFluidFlow::ffTwoPhaseWet)
    return 1.0;
  const double n = Fn_circ;
  const double b = n <= 5.0 ? std::pow(2.0 * n - 1.0, 0.631) : std::pow(23.0 * n - 34.0, 0.3155);
  return n / std::sqrt(b) * std::sqrt(FRho_G / Rho);
}

double TBasicValve::KvMassFlow(double Kv, double P_1, double P_2) {
  CalcChoking(Kv, P_1);
  FDPr = (P_1 - P_2) / P_1;
  FLocalChoked = FDPr >= FDPr_choked;
  FPipingFactor = CalcPipingFactor(Kv);
  FNetExpansionFactor = ExpansionFactor(Kv, FDPr, FLocalChoked);
  const double rho = GetDensity(P_1);
  FTwoPhaseCorrection = TwoPhaseCorrectionAt(rho);
  const double flowPerRoot = KvMassFlowFactor * Kv * FPipingFactor * FNetExpansionFactor * FTwoPhaseCorrection;
  const double m = FLocalChoked ? flowPerRoot * std::sqrt(FDPr_choked * P_1 * rho)
                                : flowPerRoot * SignedSqrt(rho * (P_1 - P_2));
  if (!FCancelInit)
    FChoked = FLocalChoked;
  return m;
}

void TBasicValve::CalcChokedMassFlow(double Kv) {
  const double P1 = FP[InletSide];
  const double Y = ExpansionFactor(Kv, (P1 - FP[OutletSide]) / P1, true);
  FmDot_choked = std::sqrt(FDPr_choked) * KvMassFlowFactor * Kv * FPipingFactor * Y * FTwoPhaseCorrection *
                 std::sqrt(GetDensity(P1) * P1);
}

double TBasicValve::OpeningCurveValue(double OD) const {
  const auto& c = FOpeningCurve;
  return c[0] + OD * (c[1] + OD * (c[2] + OD * (c[3] + OD * (c[4] + OD * c[5]))));
}

double TBasicValve::RelativeOpeningDP(double DP) const {
  // Without an opening range (DP_100 not above DP_0) no opening degree lies between them.
  const double range = FDP_100 - FDP_0;
  return range > 0.0 ? (DP - FDP_0) / range : UndefinedValue;
}

double TBasicValve::OpeningDegreeFromDP(double z) {
  if (IsDefined(z) && z > FullyOpenDPRatio)
    return 1.0;
  FDeltaPR = z;
  double OD = 0.5;
  if (IsDefined(z) &&
      NewtonRaphson(OD, SolverIterations, true, SolverTolerance,
                    [this](double x) { return FDeltaPR - OpeningCurveValue(x); }, 0.0, 1.0)) {
    FValveState = TValveState::vsPartlyopen;
    return OD;
  }
  AddError(ErrOpeningDegreeNotFound, UndefinedValue, UndefinedValue);
  FValveState = TValveState::vsClosed;
  return UndefinedValue;
}

double TBasicValve::MinimumFlow(double P_1) {
  if (IsZero(GetKv_min()) || IsZero(GetDP_min()))
    return 0.0;
  return KvMassFlow(GetKv_min(), P_1, P_1 - GetDP_min());
}

double TBasicValve::MaximumFlow(double P_1) { return KvMassFlow(FKv_100, P_1, P_1 - FDP_100); }

void TBasicValve::UpdatePossiblePL() {
  if (IsZero(Fm_dot))
    FPossiblePL = IsZero(Fm_dot_min) ? 0.0 : UndefinedValue;
  else
    FPossiblePL = Fm_dot_min / Fm_dot * 100.0;
}

double TBasicValve::RatePressure(TFluidFlow AFluidFlow, double RatedKv, bool ExplicitKv, double m_dot, double Rho,
                                 int KnownSide, double KnownPressure) {
  ClearWarnings();
  FRhoIdx = KnownSide;
  FFluidFlow = AFluidFlow;
  Fm_dot = m_dot;
  FRho[KnownSide] = Rho;
  FP[KnownSide] = KnownPressure;
  FKvCalculated = RatedKv;
  // With an explicit Kv the valve is rated as it stands; with Kv_100 it may be partly open.
  FCheckPartlyOpen = !ExplicitKv;
  const int solvedSide = KnownSide == InletSide ? OutletSide : InletSide;
  if (ExplicitKv && !CheckKvValue(RatedKv))
    FP[solvedSide] = KnownPressure;
  else if (KnownSide == InletSide)
    CalcPoutFromKv(RatedKv);
  else
    CalcPinFromKv(RatedKv);
  return Finite(FP[solvedSide]);
}

double TBasicValve::SolvePout(double Kv) {
  const double P1 = FP[InletSide];
  if (FNetExpansionFactorType != TNetExpansionFactorType::nftNone) {
    CalcChoking(Kv, P1);
    FmDot_choked = KvMassFlow(Kv, P1, FP_2_choked);
    if (Fm_dot > FmDot_choked) {
      FChoked = true;
      AddWarning(WarnChoked, UndefinedValue, UndefinedValue);
      // A flow above what the valve passes even into a vacuum (a wet two-phase flow chokes only
      // there) leaves no outlet state: the drop law drove the outlet pressure out of range.
      if (!(FP_2_choked > 0.0))
        AddError(ErrorPressureDropTooLarge, UndefinedValue, UndefinedValue);
      return FP_2_choked;
    }
    FChoked = false;
  }
  FIterKv = Kv;
  double P2 = 0.9 * P1;
  auto residual = [this, P1](double x) {
    ClearWarnings();
    return Fm_dot - KvMassFlow(FIterKv, P1, x);
  };
  if (NewtonRaphson(P2, SolverIterations, true, SolverTolerance, residual, PressureEpsilon, P1 - PressureEpsilon))
    return P2;
  AddError(ErrOutletPressureNotFound, UndefinedValue, UndefinedValue);
  return UndefinedValue;
}

double TBasicValve::SolvePin(double Kv) {
  const double P2 = FP[OutletSide];
  const double XMin = P2 + PressureEpsilon;
  const double XMax = std::max(P2 + 10.0, 10.0 * P2);
  FIterKv = Kv;
  if (FNetExpansionFactorType != TNetExpansionFactorType::nftNone) {
    // The inlet pressure at which the flow starts to choke at this outlet pressure.
    double onset = 1.1 * P2;
    auto chokeResidual = [this, P2](double x) {
      CalcChoking(FIterKv, x);
      return FP_2_choked - P2;
    };
    bool choked = false;
    if (NewtonRaphson(onset, SolverIterations, true, SolverTolerance, chokeResidual, XMin, XMax)) {
      FmDot_choked = KvMassFlow(Kv, onset, FP_2_choked);
      choked = Fm_dot > FmDot_choked;
    }
    // A flow above the choked flow at the onset needs a higher inlet pressure: the law below,
    // choked in that range, finds it.
    FChoked = choked;
    if (choked)
      AddWarning(WarnChoked, UndefinedValue, UndefinedValue);
  }
  double P1 = 1.1 * P2;
  auto residual = [this, P2](double x) {
    ClearWarnings();
    return Fm_dot - KvMassFlow(FIterKv, x, P2);
  };
  if (NewtonRaphson(P1, SolverIterations, true, SolverTolerance, residual, XMin, XMax))
    return P1;
  AddError(ErrInletPressureNotFound, UndefinedValue, UndefinedValue);
  return UndefinedValue;
}

double TBasicValve::SolveKv() {
  const double P1 = FP[InletSide];
  const double P2 = FP[OutletSide];
  const double DP = P1 - P2;
  if (CheckOpeningDP(DP))
    return GetKv_min();
  CheckMinDP(DP);
  if (FNetExpansionFactorType != TNetExpansionFactorType::nftNone) {
    CalcChoking(FKv_100, P1);
    FmDot_choked = KvMassFlow(FKv_100, P1, FP_2_choked);
    if (Fm_dot > FmDot_choked) {
      FChoked = true;
      AddWarning(WarnChoked, UndefinedValue, UndefinedValue);
      return FKv_100;
    }
    FChoked = false;
  }
  double kv = FKv_100 / 2.0;
  auto residual = [this, P1, P2](double x) {
    ClearWarnings();
    return Fm_dot - KvMassFlow(x, P1, P2);
  };
  if (!NewtonRaphson(kv, SolverIterations, true, SolverTolerance, residual, 0.0, 1.01 * FKv_100)) {
    AddError(ErrKvNotFound, UndefinedValue, UndefinedValue);
    return UndefinedValue;
  }
  // The trials began with a reset; the valve is still below its minimum differential pressure.
  CheckMinDP(DP);
  if (GetKv_min() > kv) {
    FValveState = TValveState::vsUnstable;
    AddWarning(WarnUnstable, DP * PaPerBar, GetDP_min() * PaPerBar);
  }
  return kv;
}

void TBasicValve::CalcPoutFromKv(double Kv) {
  FRhoIdx = InletSide;
  FP[OutletSide] = SolvePout(Kv);
  CompleteFromKv(Kv, OutletSide);
}

void TBasicValve::CalcPinFromKv(double Kv) {
  FRhoIdx = OutletSide;
  FP[InletSide] = SolvePin(Kv);
  CompleteFromKv(Kv, InletSide);
}

void TBasicValve::CompleteFromKv(double RatedKv, int SolvedSide) {
  FKvCalculated = RatedKv;
  CalcChokedMassFlow(RatedKv);
  FChoked = Fm_dot > FmDot_choked;
  if (FChoked)
    AddWarning(WarnChoked, UndefinedValue, UndefinedValue);
  if (!IsDefined(FP[SolvedSide]))
    return;
  const double P1 = FP[InletSide];
  const double P2 = FP[OutletSide];
  const double DP = P1 - P2;
  if (DP >= FDP_100 && DP >= FDP_0) {
    if (FCheckPartlyOpen)
      FOpeningDegree = 1.0;
    TFlagScope nested(FCancelInit);
    // Here the catalogue's own Kv_min decides whether there is a minimum flow.
    Fm_dot_min = IsZero(FKv_min) || IsZero(GetDP_min()) ? 0.0 : KvMassFlow(GetKv_min(), P1, P1 - GetDP_min());
    UpdatePossiblePL();
    Fm_dot_max = IsZero(FDP_100) ? KvMassFlow(FKv_100, P1, FP_2_choked) : MaximumFlow(P1);
    return;
  }
  if (CheckServoClosed(DP) || !FCheckPartlyOpen)
    return;
  TFlagScope nested(FCancelInit);
  if (SolvedSide == OutletSide) {
    Fm_dot_max = MaximumFlow(P1);
    Fm_dot_min = MinimumFlow(P1);
  } else {
    // Backward: the limits are those of the known outlet.
    Fm_dot_max = KvMassFlow(FKv_100, P2 + FDP_100, P2);
    Fm_dot_min = IsZero(GetKv_min()) || IsZero(GetDP_min()) ? 0.0 : KvMassFlow(GetKv_min(), P2 + GetDP_min(), P2);
  }
  UpdatePossiblePL();
  if (!(Fm_dot_max > 0.0)) {
    // No flow to open towards: the valve has no opening range at these pressures.
    AddError(ErrOpeningDegreeNotFound, UndefinedValue, UndefinedValue);
    FValveState = TValveState::vsClosed;
    return;
  }
  const double OD = Fm_dot / Fm_dot_max;
  const double z = OpeningCurveDPRatio(OD);
  const double openingDP = FDP_0 + (FDP_100 - FDP_0) * z;
  if (SolvedSide == OutletSide)
    FP[OutletSide] = P1 - openingDP;
  else
    FP[InletSide] = P2 + openingDP;
  FOpeningDegree = OD;
  const double P1New = FP[InletSide];
  FKvCalculated = Kv(FFluidFlow, Fm_dot, GetDensity(P1New), P1New, FP[OutletSide]);
}

void TBasicValve::ForgetNonFiniteResults() {
  for (double* value : {&FKvCalculated, &Fm_dot_min, &Fm_dot_max, &FPossiblePL, &FCapacityPct, &FP_2_choked,
                        &FDPr_choked, &FmDot_choked, &FDPr, &FOpeningDegree, &FPipingFactor, &FNetExpansionFactor,
                        &FTwoPhaseCorrection})
    if (!std::isfinite(*value))
      *value = UndefinedValue;
}

bool TBasicValve::CheckServoClosed(double DP) {
  if (ComponentFunction() != SolenoidValveFunction || !SupportsFunction(DiaphragmSolenoidValveFunction) || !(DP < FDP_0))
    return false;
  FValveState = TValveState::vsClosed;
  AddWarning(WarnClosed, DP * PaPerBar, FDP_0 * PaPerBar);
  return true;
}

bool TBasicValve::CheckOpeningDP(double DP) {
  if (!(DP < FDP_0))
    return false;
  FValveState = TValveState::vsClosed;
  AddWarning(WarnClosed, DP * PaPerBar, FDP_0 * PaPerBar);
  return true;
}

void TBasicValve::CheckMinDP(double DP) {
  if (!(DP < GetDP_min()))
    return;
  FValveState = TValveState::vsUnstable;
  AddWarning(WarnUnstable, DP * PaPerBar, GetDP_min() * PaPerBar);
}

bool TBasicValve::CheckKvValue(double Kv_value) {
  if (Kv_value >= 0.99 * GetKv_min())
    return true;
  AddError(ErrKvBelowMinimum, UndefinedValue, UndefinedValue);
  return false;
}

} // namespace fp
