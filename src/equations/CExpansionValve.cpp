#include "equations/CExpansionValve.h"

#include <cmath>

#include "model/CRefrigerationSystem.h"
#include "properties/UExceptions.h"
#include "properties/UPhysicalUnits.h"

namespace fp {


TExpansionValve::TExpansionValve() { FCanBeExpansionValve = true; }

void TExpansionValve::ClearWarnings() {
  TBasicValve::ClearWarnings();
  if (!FCancelInit)
    FPassesNothing = false;
}

std::unique_ptr<TFrostplannerComponent> TExpansionValve::Create() const { return std::make_unique<TExpansionValve>(); }

void TExpansionValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TBasicValve::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteDouble(Section, std::string(Key) + "MinCapacityPct", FMinCapacityPct);
}

void TExpansionValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TBasicValve::LoadFromStorage(AStorage, Section, Key);
  FMinCapacityPct = AStorage.ReadNumber(Section, std::string(Key) + "MinCapacityPct", 0.0);
}

void TExpansionValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TBasicValve::Assign(AComponent);
  const auto* source = dynamic_cast<const TExpansionValve*>(&AComponent);
  if (source == nullptr)
    return;
  FQe_wanted = source->FQe_wanted;
  FMinCapacityPct = source->FMinCapacityPct;
}

std::string TExpansionValve::ClassName() const { return "TExpansionValve"; }

bool TExpansionValve::IsExpansionDevice() const { return FCanBeExpansionValve; }

void TExpansionValve::CalculationInit() {}

void TExpansionValve::CalcCap(bool CapAsMassFlow) {
  MarchStep([this, CapAsMassFlow] { RateCapacity(CapAsMassFlow); });
  ForgetNonFiniteCapacities();
}

void TExpansionValve::CheckInlet(TRefrigerationSystem& RefSys, TLineType ALineType) {
  const double x = FX[InletSide];
  if (!(x > 0.0 && x < 1.0))
    return;
  TOperatingConditions& conditions = RefSys.OperatingConditions();
  if (conditions.SystemType == TSystemType::stTranscritical) {
    if (ALineType != TLineType::ltTCReceiverInLine)
      return;
    if (!(conditions.Refrig().PCK() > FP[InletSide] * PaPerBar))
      return;
  } else if (ALineType == TLineType::ltHGDefrostDrainLine) {
    return;
  }
  WarnValue().Add(WarnFlashGasAtInlet, 0.0, 0.0);
}

bool TExpansionValve::VelocityLimitApplies() const { return !FCanBeExpansionValve; }

void TExpansionValve::RateCapacity(bool /*CapAsMassFlow*/) {
  throw EFrostplannerError("Abstract error: " + ClassName() + " has no capacity calculation");
}

void TExpansionValve::CheckCapacity() {
  if (FCapacityPct > 100.0 || FPassesNothing)
    AddWarning(WarnCapacityTooSmall, UndefinedValue, UndefinedValue);
  if (!FPassesNothing && FCapacityPct < FMinCapacityPct)
    AddWarning(WarnLoadBelowMinimum, FCapacityPct, FMinCapacityPct);
}

bool TExpansionValve::CapacitiesFromFlows(bool CapAsMassFlow) {
  if (!(Fm_dot_max > 0.0)) {
    // Nothing passes (no pressure difference, a closed regulating orifice): no load to refer to.
    FPassesNothing = Fm_dot > 0.0;
    FCapacityPct = 0.0;
    Fm_dot_max = 0.0;
    Fm_dot_min = 0.0;
    FMaxCapacity = 0.0;
    FMinCapacity = 0.0;
    return false;
  }
  FPassesNothing = false;
  FCapacityPct = 100.0 * Fm_dot / Fm_dot_max;
  const double minimumPct = 100.0 * Fm_dot_min / Fm_dot_max;
  if (CapAsMassFlow) {
    FMaxCapacity = Fm_dot_max;
    FMinCapacity = Fm_dot_min;
  } else if (FCapacityPct > 0.0) {
    FMaxCapacity = FQe_wanted / FCapacityPct * 100.0;
    FMinCapacity = minimumPct * FMaxCapacity / 100.0;
  } else {
    // No flow wanted: the capacity that one kilogram carries is unknown.
    FMaxCapacity = UndefinedValue;
    FMinCapacity = UndefinedValue;
    AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
  }
  return true;
}

void TExpansionValve::DropWarning(int Code) {
  TWarnList kept;
  for (const TWarnErrorValue& record : WarnValue())
    if (record.Code != Code)
      kept.Add(record);
  WarnValue().Assign(kept);
}

void TExpansionValve::ForgetNonFiniteCapacities() {
  for (double* value : {&FMaxCapacity, &FMinCapacity, &FCapacityPct})
    if (!std::isfinite(*value))
      *value = UndefinedValue;
}

} // namespace fp
