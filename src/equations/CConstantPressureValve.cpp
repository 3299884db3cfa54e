#include "equations/CConstantPressureValve.h"

#include <algorithm>

#include "properties/UMath.h"

namespace fp {

TConstantPressureValve::TConstantPressureValve() { FCanBeExpansionValve = true; }

std::unique_ptr<TFrostplannerComponent> TConstantPressureValve::Create() const {
  return std::make_unique<TConstantPressureValve>();
}

void TConstantPressureValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                           std::string_view Key) const {
  TControlValve::SaveToStorage(AStorage, Section, Key);
  SaveConstantPressureControl(FPressureControl, AStorage, Section, std::string(Key) + "PressureControl");
}

void TConstantPressureValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TControlValve::LoadFromStorage(AStorage, Section, Key);
  LoadConstantPressureControl(FPressureControl, AStorage, Section, std::string(Key) + "PressureControl",
                              TConstantPressureControl::cpcInlet);
}

void TConstantPressureValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TControlValve::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TConstantPressureValve*>(&AComponent))
    FPressureControl = source->FPressureControl;
}

std::string TConstantPressureValve::ClassName() const { return "TConstantPressureValve"; }

void TConstantPressureValve::CalcMdot(double mWanted) {
  MarchStep([this, mWanted] { RateBetweenPressuresAtMinimumKv(mWanted); });
  ForgetNonFiniteCapacities();
}

double TConstantPressureValve::CalcKvValue(double OD) {
  OD = std::clamp(OD, 0.0, 1.0);
  double kv = 0.0;
  if (SameValue(OD, 1.0)) {
    kv = FKv_100;
  } else if (!IsZero(OD)) {
    const double held = Fm_dot;
    const double P1 = FP[InletSide];
    kv = Kv(FFluidFlow, OD * Fm_dot_max, GetDensity(P1), P1, FP[OutletSide]);
    Fm_dot = held;
  }
  FKvCalculated = kv;
  return kv;
}

void TConstantPressureValve::LimitKvValue() { FKvCalculated = std::max(std::min(FKvCalculated, FKv_100), FKv_min); }

void TConstantPressureValve::RateCapacity(bool CapAsMassFlow) {
  if (!FEpsilonModel) {
    TControlValve::RateCapacity(CapAsMassFlow);
    return;
  }
  ClearWarnings();
  FOpeningDegree = 1.0;
  CalcOrificeKv();
  Fm_dot_max = MaxMassFlow();
  // Closed as far as it goes, the regulating orifice follows Kv_min.
  FOpeningDegree = 0.0;
  CalcOrificeKv();
  Fm_dot_min = MaxMassFlow();
  if (!CapacitiesFromFlows(CapAsMassFlow) || FCapacityPct >= 100.0) {
    FOpeningDegree = 1.0;
  } else {
    const double minimumPct = 100.0 * Fm_dot_min / Fm_dot_max;
    if (FCapacityPct < minimumPct)
      AddWarning(WarnLoadBelowMinimumKv, FCapacityPct, minimumPct);
    FOpeningDegree = Fm_dot / Fm_dot_max;
  }
  CheckCapacity();
}

void TConstantPressureValve::RateBetweenPressuresAtMinimumKv(double mWanted) {
  RateBetweenPressures(mWanted);
  if (!IsDefined(FCapacityPct))
    return;
  const double ratedMax = Fm_dot_max;
  if (FChoked) {
    // Choked, the largest flow is the choked flow fully open.
    const double P1 = FP[InletSide];
    CalcChoking(FKv_100, P1);
    FmDot_choked = KvMassFlow(FKv_100, P1, FP_2_choked);
    Fm_dot_max = FmDot_choked;
  }
  FKvCalculated = mWanted >= Fm_dot_max ? FKv_100
                                        : Kv(FFluidFlow, mWanted, FRho[InletSide], FP[InletSide], FP[OutletSide]);
  // mWanted / CapacityPct x 100, written so that no flow wanted needs no division by zero.
  FMaxCapacity = ratedMax;
  FMinCapacity = 100.0 * Fm_dot_min / Fm_dot_max * FMaxCapacity / 100.0;
  Fm_dot = mWanted;
  UpdatePossiblePL();
  FOpeningDegree = FCapacityPct >= 100.0 ? 1.0 : mWanted / Fm_dot_max;
  CheckCapacity();
}

} // namespace fp
