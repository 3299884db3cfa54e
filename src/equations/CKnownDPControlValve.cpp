#include "equations/CKnownDPControlValve.h"

#include <algorithm>
#include <cmath>

#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"

namespace fp {

namespace {

constexpr int OpeningIterations = 50;
constexpr double OpeningKvTolerance = 1e-5;

// Keeps the valve's flow model across a rating that forces another.
class TFlowModelRestore {
public:
  explicit TFlowModelRestore(TFluidFlow& Flow) : FFlow(Flow), FSaved(Flow) {}
  ~TFlowModelRestore() { FFlow = FSaved; }
  TFlowModelRestore(const TFlowModelRestore&) = delete;
  TFlowModelRestore& operator=(const TFlowModelRestore&) = delete;

private:
  TFluidFlow& FFlow;
  TFluidFlow FSaved;
};

} // namespace

// ---- TKnownDPControlValve ----

TKnownDPControlValve::TKnownDPControlValve() = default;

std::unique_ptr<TFrostplannerComponent> TKnownDPControlValve::Create() const {
  return std::make_unique<TKnownDPControlValve>();
}

void TKnownDPControlValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                         std::string_view Key) const {
  TDirectOperatedControlValve::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "DefaultOffset", FDefaultOffset);
  AStorage.WriteDouble(Section, key + "MinSetpoint", FMinSetpoint);
  AStorage.WriteDouble(Section, key + "MaxSetpoint", FMaxSetpoint);
  AStorage.WriteDouble(Section, key + "OffsetMin", GetDP_min());
  AStorage.WriteDouble(Section, key + "OffsetMax", FDP_100);
  SaveConstantPressureControl(FPressureControl, AStorage, Section, key + "PressureControl");
}

void TKnownDPControlValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TDirectOperatedControlValve::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FDefaultOffset = AStorage.ReadNumber(Section, key + "DefaultOffset", 0.0);
  FMinSetpoint = AStorage.ReadNumber(Section, key + "MinSetpoint", 0.0);
  FMaxSetpoint = AStorage.ReadNumber(Section, key + "MaxSetpoint", 0.0);
  // The offsets are stored as the valve's differential pressures; a file without them keeps
  // those the basic-valve keys gave.
  FDP_min = AStorage.ReadNumber(Section, key + "OffsetMin", FDP_min);
  FDP_100 = AStorage.ReadNumber(Section, key + "OffsetMax", FDP_100);
  FOffsetMin = FDP_min;
  FOffsetMax = FDP_100;
  LoadConstantPressureControl(FPressureControl, AStorage, Section, key + "PressureControl",
                              TConstantPressureControl::cpcInlet);
  // A reopened valve rates as the saved one: its minimum relative opening follows from the
  // offsets read (the minimum lift was read with the other keys).
  FRelOffset_min = IsZero(FDP_100) ? 0.0 : GetDP_min() / FDP_100;
}

void TKnownDPControlValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TDirectOperatedControlValve::Assign(AComponent);
  const auto* source = dynamic_cast<const TKnownDPControlValve*>(&AComponent);
  if (source == nullptr)
    return;
  FDefaultOffset = source->FDefaultOffset;
  SetOffsetMax(source->FOffsetMax);
  SetOffsetMin(source->FOffsetMin);
  FMinSetpoint = source->FMinSetpoint;
  FMaxSetpoint = source->FMaxSetpoint;
  FPressureControl = source->FPressureControl;
}

std::string TKnownDPControlValve::ClassName() const { return "TKnownDPControlValve"; }

double TKnownDPControlValve::CalcKvValue(double OD) {
  OD = std::clamp(OD, 0.0, 1.0);
  double kv = 0.0;
  if (SameValue(OD, 1.0)) {
    kv = FKv_100;
  } else if (!IsZero(OD)) {
    kv = std::clamp(FKv_100 * OpeningCurveValue(OD), 0.0, std::max(FKv_100, 0.0));
    if (OD < FRelOffset_min)
      AddWarning(WarnOpeningBelowMinimum, OD * 100.0, FRelOffset_min * 100.0);
  }
  FKvCalculated = kv;
  return kv;
}

void TKnownDPControlValve::SetOffsetMax(double Value) {
  FOffsetMax = Value;
  UpdateRelOffset_min();
}

void TKnownDPControlValve::SetOffsetMin(double Value) {
  FOffsetMin = Value;
  UpdateRelOffset_min();
}

void TKnownDPControlValve::UpdateRelOffset_min() {
  FRelOffset_min = IsZero(FDP_100) ? 0.0 : GetDP_min() / FDP_100;
  FH_min = FRelOffset_min;
}

void TKnownDPControlValve::RateCapacity(bool CapAsMassFlow) {
  ClearWarnings();
  const TFlowModelRestore flowModel(FFluidFlow);
  constexpr TFluidFlow vapour = TFluidFlow::ffCompressible;
  const double wanted = Fm_dot;
  const double rho = FRho[InletSide];
  const double P1 = FP[InletSide];
  const double P2 = FP[OutletSide];
  // Rated at the Kv given: the opening stays what it was.
  FCheckPartlyOpen = false;
  const double mMax = MassFlow(vapour, FKv_100, rho, P1, P2);
  const double kvMin = IsZero(FRelOffset_min) ? GetKv_min() : CalcKvValue(FRelOffset_min);
  Fm_dot_min = MassFlow(vapour, kvMin, rho, P1, P2);
  Fm_dot = wanted;
  Fm_dot_max = mMax;
  if (!CapacitiesFromFlows(CapAsMassFlow) || FCapacityPct >= 100.0) {
    FOpeningDegree = 1.0;
    return;
  }
  FKvWanted = Kv(vapour, wanted, rho, P1, P2);
  if (std::all_of(FOpeningCurve.begin(), FOpeningCurve.end(), [](double c) { return c == 0.0; }))
    return;
  double OD = 0.5;
  auto residual = [this](double x) {
    ClearWarnings();
    return FKvWanted - CalcKvValue(x);
  };
  const bool found = NewtonRaphson(OD, OpeningIterations, true, OpeningKvTolerance, residual, 0.0, 1.0);
  // The trials' opening warnings belong to openings that were only tried.
  DropWarning(WarnOpeningBelowMinimum);
  if (!found || OD < 0.0 || OD > 1.0) {
    OD = 0.0;
    AddError(ErrOpeningNotFound, UndefinedValue, UndefinedValue);
  }
  FOpeningDegree = OD;
  // The Kv of the opening found, with its warning.
  CalcKvValue(OD);
}

// ---- THotGasBypassValve ----

THotGasBypassValve::THotGasBypassValve() = default;

std::unique_ptr<TFrostplannerComponent> THotGasBypassValve::Create() const {
  return std::make_unique<THotGasBypassValve>();
}

std::string THotGasBypassValve::ClassName() const { return "THotGasBypassValve"; }

} // namespace fp
