#include "equations/CDirectOperatedControlValve.h"

#include <algorithm>
#include <cmath>

#include "properties/UMath.h"

namespace fp {

namespace {

// The opening-degree solution: first within the opening range without fallback, then a little
// beyond it with fallback.
constexpr int OpeningIterations = 150;
constexpr double OpeningSearchMargin = 0.01;
// Tolerance of the opening-degree solution, a share of the wanted flow.
constexpr double OpeningFlowTolerance = 1.0 / 1000.0;

bool SameState(const TStoredProperties& A, const TStoredProperties& B) {
  return SameValue(A.Rho_1, B.Rho_1) && SameValue(A.P_1, B.P_1) && SameValue(A.T_1, B.T_1) &&
         SameValue(A.H_1, B.H_1) && SameValue(A.TBub_1, B.TBub_1) && SameValue(A.P_2, B.P_2) &&
         SameValue(A.TBub_2, B.TBub_2);
}

} // namespace

TDirectOperatedControlValve::TDirectOperatedControlValve() = default;

std::unique_ptr<TFrostplannerComponent> TDirectOperatedControlValve::Create() const {
  return std::make_unique<TDirectOperatedControlValve>();
}

void TDirectOperatedControlValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                                std::string_view Key) const {
  TControlValve::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "DefaultOpening", FDefaultOpening);
  AStorage.WriteDouble(Section, key + "MaxSpindleTurns", FMaxSpindleTurns);
  AStorage.WriteDouble(Section, key + "InitialSpindleTurns", FInitialSpindleTurns);
  AStorage.WriteDouble(Section, key + "H_min", FH_min);
}

void TDirectOperatedControlValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section,
                                                  std::string_view Key) {
  TControlValve::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FDefaultOpening = AStorage.ReadNumber(Section, key + "DefaultOpening", 0.0);
  FMaxSpindleTurns = AStorage.ReadNumber(Section, key + "MaxSpindleTurns", 0.0);
  FInitialSpindleTurns = AStorage.ReadNumber(Section, key + "InitialSpindleTurns", 0.0);
  FH_min = AStorage.ReadNumber(Section, key + "H_min", 0.0);
}

void TDirectOperatedControlValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TControlValve::Assign(AComponent);
  const auto* source = dynamic_cast<const TDirectOperatedControlValve*>(&AComponent);
  if (source == nullptr)
    return;
  FDefaultOpening = source->FDefaultOpening;
  FMaxSpindleTurns = source->FMaxSpindleTurns;
  FInitialSpindleTurns = source->FInitialSpindleTurns;
  FH_min = source->FH_min;
}

int TDirectOperatedControlValve::Compare(const TFrostplannerComponent& Right) const {
  if (const auto* other = dynamic_cast<const TDirectOperatedControlValve*>(&Right))
    if (const int byKv = CompareKv100Value(FKv_100, other->FKv_100); byKv != 0)
      return byKv;
  return TControlValve::Compare(Right);
}

std::string TDirectOperatedControlValve::ClassName() const { return "TDirectOperatedControlValve"; }

void TDirectOperatedControlValve::CalcPout() {
  MarchStep([this] {
    FP[OutletSide] = Pout(FFluidFlow, Fm_dot, FRho[InletSide], FP[InletSide]);
    CheckPoutPositive();
  });
}

void TDirectOperatedControlValve::CalcPin() {
  MarchStep([this] {
    FP[InletSide] = Pin(FFluidFlow, Fm_dot, FRho[OutletSide], FP[OutletSide]);
    CheckPinPositive();
  });
}

void TDirectOperatedControlValve::CalcMdot(double mWanted) {
  MarchStep([this, mWanted] { RateBetweenPressuresAtOpening(mWanted); });
  ForgetNonFiniteCapacities();
}

double TDirectOperatedControlValve::GetKv_min() {
  const double turns = FSpindleTurns;
  const double kv = FKvCalculated;
  const double result = CalcKvValue(FH_min);
  FSpindleTurns = turns;
  FKvCalculated = kv;
  return result;
}

double TDirectOperatedControlValve::MassFlow(TFluidFlow AFluidFlow, double Rho, double P_1, double P_2) {
  // The opening is the valve's input: a fully open rating must not set it to 1.
  FCheckPartlyOpen = false;
  return AtOpening([&](double Kv) { return MassFlow(AFluidFlow, Kv, Rho, P_1, P_2); });
}

double TDirectOperatedControlValve::Pout(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1) {
  return AtOpening([&](double Kv) { return Pout(AFluidFlow, Kv, m_dot, Rho, P_1); });
}

double TDirectOperatedControlValve::Pin(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_2) {
  return AtOpening([&](double Kv) { return Pin(AFluidFlow, Kv, m_dot, Rho, P_2); });
}

double TDirectOperatedControlValve::DP(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1) {
  return AtOpening([&](double Kv) { return DP(AFluidFlow, Kv, m_dot, Rho, P_1); });
}

double TDirectOperatedControlValve::CalcKvValue(double OD) {
  double kv = 0.0;
  if (SameValue(OD, 1.0)) {
    kv = FKv_100;
    FSpindleTurns = FMaxSpindleTurns;
  } else {
    if (!IsZero(OD)) {
      kv = FKv_100 * OpeningCurveValue(OD);
      if (OD < FH_min)
        AddWarning(WarnOpeningBelowMinimum, OD * 100.0, FH_min * 100.0);
    }
    CalcSpindleTurns(OD);
  }
  FKvCalculated = kv;
  return kv;
}

void TDirectOperatedControlValve::LimitKvValue() {
  FSpindleTurns = std::max(FSpindleTurns, FInitialSpindleTurns);
  FKvCalculated = std::max(std::min(FKvCalculated, FKv_100), 0.0);
}

void TDirectOperatedControlValve::CalcSpindleTurns(double OD) {
  FSpindleTurns = FInitialSpindleTurns + (FMaxSpindleTurns - FInitialSpindleTurns) * OD;
}

void TDirectOperatedControlValve::RateCapacity(bool CapAsMassFlow) {
  if (!FEpsilonModel) {
    TControlValve::RateCapacity(CapAsMassFlow);
    return;
  }
  ClearWarnings();
  Fm_dot_max = CachedMaxFlow();
  Fm_dot_min = CachedMinFlow();
  if (CapacitiesFromFlows(CapAsMassFlow)) {
    auto trialFlow = [this](double OD) {
      FOpeningDegree = OD;
      CalcOrificeKv();
      if (OD >= FH_min)
        Fm_calc = MaxMassFlow();
      else
        Fm_calc = FH_min > 0.0 ? OD / FH_min * Fm_dot_min : 0.0;
      return Fm_calc;
    };
    FindOpeningDegree(100.0 * Fm_dot_min / Fm_dot_max, trialFlow);
  } else {
    // Nothing passes even fully open.
    FOpeningDegree = 1.0;
    CalcSpindleTurns(1.0);
  }
  // The orifices and Kv of the opening found (the last trial may have been another).
  CalcOrificeKv();
  if ((FMaxCache.Failed || FMinCache.Failed) && !ErrValue().HasWarning(ErrMaxFlowNotFound))
    AddError(ErrMaxFlowNotFound, UndefinedValue, UndefinedValue);
  CheckCapacity();
}

void TDirectOperatedControlValve::RateBetweenPressuresAtOpening(double mWanted) {
  RateBetweenPressures(mWanted);
  if (!IsDefined(FCapacityPct))
    return;
  // mWanted / CapacityPct x 100, written so that no flow wanted needs no division by zero.
  FMaxCapacity = Fm_dot_max;
  const double minimumPct = 100.0 * Fm_dot_min / Fm_dot_max;
  FMinCapacity = minimumPct * FMaxCapacity / 100.0;
  Fm_dot = mWanted;
  const double mMin = Fm_dot_min;
  const double mMax = Fm_dot_max;
  FCheckPartlyOpen = false;
  auto trialFlow = [this, mWanted, mMin, mMax](double OD) {
    double flow = 0.0;
    if (OD >= FH_min)
      flow = TBasicValve::MassFlow(FFluidFlow, CalcKvValue(OD), FRho[InletSide], FP[InletSide], FP[OutletSide]);
    else if (FH_min > 0.0)
      flow = OD / FH_min * mMin;
    Fm_dot = mWanted;
    Fm_dot_min = mMin;
    Fm_dot_max = mMax;
    return flow;
  };
  FindOpeningDegree(minimumPct, trialFlow);
  CheckCapacity();
}

void TDirectOperatedControlValve::FindOpeningDegree(double MinimumPct, TRootFunction TrialFlow) {
  if (FCapacityPct >= 100.0) {
    FOpeningDegree = 1.0;
    CalcSpindleTurns(1.0);
    return;
  }
  if (FCapacityPct < MinimumPct) {
    // Below the minimum lift the flow is taken in proportion to the lift.
    FOpeningDegree = FH_min * Fm_dot / Fm_dot_min;
    CalcSpindleTurns(FOpeningDegree);
    AddWarning(WarnOpeningBelowMinimum, FOpeningDegree * 100.0, FH_min * 100.0);
    return;
  }
  const double target = Fm_dot;
  auto residual = [this, target, &TrialFlow](double OD) {
    ClearWarnings();
    return target - TrialFlow(OD);
  };
  const double tolerance = target * OpeningFlowTolerance;
  double OD = 0.5;
  bool found = NewtonRaphson(OD, OpeningIterations, false, tolerance, residual, 0.0, 1.0);
  if (!found) {
    OD = 0.5;
    found = NewtonRaphson(OD, OpeningIterations, true, tolerance, residual, -OpeningSearchMargin,
                          1.0 + OpeningSearchMargin);
  }
  // The trials' own opening warnings belong to openings that were only tried.
  DropWarning(WarnOpeningBelowMinimum);
  if (!found) {
    FOpeningDegree = 0.0;
    AddError(ErrOpeningNotFound, UndefinedValue, UndefinedValue);
    CalcSpindleTurns(0.0);
    return;
  }
  if (OD < -OpeningSearchMargin || OD > 1.0 + OpeningSearchMargin) {
    AddError(ErrOpeningNotFound, UndefinedValue, UndefinedValue);
    OD = 0.0;
  }
  OD = std::clamp(OD, 0.0, 1.0);
  FOpeningDegree = OD;
  CalcSpindleTurns(OD);
  if (OD < FH_min)
    AddWarning(WarnOpeningBelowMinimum, OD * 100.0, FH_min * 100.0);
}

double TDirectOperatedControlValve::CachedMaxFlow() {
  return CachedLimitFlow(1.0, FMDotMaxStored, FMDotMaxProperties, FMaxCache);
}

double TDirectOperatedControlValve::CachedMinFlow() {
  return CachedLimitFlow(FH_min, FMDotMinStored, FMDotMinProperties, FMinCache);
}

double TDirectOperatedControlValve::CachedLimitFlow(double OD, double& Stored, TStoredProperties& Properties,
                                                    TLimitFlowCache& Cache) {
  const TStoredProperties state = CurrentState();
  const TLimitFlowData data = CurrentData();
  if (Cache.Valid && SameState(state, Properties) && Cache.Data == data)
    return Stored;
  Cache.Valid = false;
  FOpeningDegree = OD;
  CalcOrificeKv();
  const int errorsBefore = ErrValue().Count();
  Stored = MaxMassFlow();
  Cache.Failed = ErrValue().Count() > errorsBefore;
  Properties = state;
  Cache.Data = data;
  Cache.Valid = true;
  return Stored;
}

TStoredProperties TDirectOperatedControlValve::CurrentState() const {
  return {FRho[InletSide], FP[InletSide], FT[InletSide], FH[InletSide], FTBub[InletSide], FP[OutletSide],
          FTBub[OutletSide]};
}

TDirectOperatedControlValve::TLimitFlowData TDirectOperatedControlValve::CurrentData() const {
  TLimitFlowData data;
  data.Values = {FKv_100,
                 FH_min,
                 FOpeningCurve[0],
                 FOpeningCurve[1],
                 FOpeningCurve[2],
                 FOpeningCurve[3],
                 FOpeningCurve[4],
                 FOpeningCurve[5],
                 FAExp[0],
                 FAExp[1],
                 FAExp[2],
                 FCdExp[0],
                 FCdExp[1],
                 FCdExp[2],
                 FEpsilonModel ? 1.0 : 0.0,
                 FForceEpsilon1Phase ? 1.0 : 0.0,
                 FIgnoreInletKv ? 1.0 : 0.0};
  data.Refrig = FRefrig;
  return data;
}

} // namespace fp
