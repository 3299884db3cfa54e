#include "equations/CWaterValve.h"

#include <cmath>

#include "model/UCommonTypes.h"
#include "model/UKvLaw.h"
#include "properties/UFloatGuard.h"
#include "properties/UMath.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {
constexpr double RatedOpeningDegree = 0.85;
} // namespace

std::unique_ptr<TFrostplannerComponent> TWaterValve::Create() const { return std::make_unique<TWaterValve>(); }

void TWaterValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TACComponent::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "MaxOperatingTemp", FMaxOperatingTemp);
  AStorage.WriteDouble(Section, key + "MinOperatingTemp", FMinOperatingTemp);
  AStorage.WriteDouble(Section, key + "Kv_100", FKv_100);
  AStorage.WriteDouble(Section, key + "OpeningDegree", FOpeningDegree);
}

void TWaterValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TACComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FMaxOperatingTemp = AStorage.ReadNumber(Section, key + "MaxOperatingTemp", 1000.0);
  FMinOperatingTemp = AStorage.ReadNumber(Section, key + "MinOperatingTemp", -273.15);
  FKv_100 = AStorage.ReadNumber(Section, key + "Kv_100", 0.0);
  // A file without the key holds a valve rated like a new one; a closed valve would report no
  // pressure drop at all.
  FOpeningDegree = AStorage.ReadNumber(Section, key + "OpeningDegree", RatedOpeningDegree);
}

void TWaterValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TACComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TWaterValve*>(&AComponent);
  if (source == nullptr)
    return;
  FMaxOperatingTemp = source->FMaxOperatingTemp;
  FMinOperatingTemp = source->FMinOperatingTemp;
  FKv_100 = source->FKv_100;
  FOpeningDegree = source->FOpeningDegree;
}

int TWaterValve::Compare(const TFrostplannerComponent& Right) const {
  if (const auto* other = dynamic_cast<const TWaterValve*>(&Right))
    if (const int byKv = CompareKv100Value(FKv_100, other->FKv_100); byKv != 0)
      return byKv;
  return TACComponent::Compare(Right);
}

std::string TWaterValve::ClassName() const { return "TWaterValve"; }

void TWaterValve::Calculate(double Capacity, double T_in, double T_out, double Rho, double Cp) {
  ClearWarnings();
  FT[0] = T_in + ZeroCelsius;
  FT[1] = T_out + ZeroCelsius;
  Fm_dot = 0.0;
  FV_dot = 0.0;
  FDP = 0.0;
  if (!(Rho > 0.0) || !(Cp > 0.0)) {
    AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
    return;
  }

  TFloatGuard guard;
  const double deltaT = std::fabs(FT[1] - FT[0]);
  const double massFlowKgH = IsZero(deltaT) ? 0.0 : Capacity / (Cp * deltaT) * 3600.0;
  const double volumeFlowM3H = massFlowKgH / Rho;
  if (guard.Faulted({massFlowKgH, volumeFlowM3H})) {
    AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
    return;
  }
  Fm_dot = massFlowKgH;
  FV_dot = volumeFlowM3H;

  guard.Reset();
  const double pressureDropBar = KvPressureDrop(massFlowKgH, FOpeningDegree * FKv_100, Rho);
  if (guard.Faulted({pressureDropBar})) {
    AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
    return;
  }
  FDP = pressureDropBar;
}

} // namespace fp
