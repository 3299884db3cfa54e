#include "equations/CNQValve.h"

#include <algorithm>

namespace fp {

TNQValve::TNQValve() = default;

std::unique_ptr<TFrostplannerComponent> TNQValve::Create() const { return std::make_unique<TNQValve>(); }

void TNQValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TBasicValve::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "DefaultOffset", FDefaultOffset);
  AStorage.WriteDouble(Section, key + "MinSetpoint", FMinSetpoint);
  AStorage.WriteDouble(Section, key + "MaxSetpoint", FMaxSetpoint);
  AStorage.WriteDouble(Section, key + "OffsetMin", FOffsetMin);
  AStorage.WriteDouble(Section, key + "OffsetMax", FOffsetMax);
  SaveConstantPressureControl(FPressureControl, AStorage, Section, key + "PressureControl");
}

void TNQValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TBasicValve::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FDefaultOffset = AStorage.ReadNumber(Section, key + "DefaultOffset", 0.0);
  FMinSetpoint = AStorage.ReadNumber(Section, key + "MinSetpoint", 0.0);
  FMaxSetpoint = AStorage.ReadNumber(Section, key + "MaxSetpoint", 0.0);
  FOffsetMin = AStorage.ReadNumber(Section, key + "OffsetMin", 0.0);
  FOffsetMax = AStorage.ReadNumber(Section, key + "OffsetMax", 0.0);
  LoadConstantPressureControl(FPressureControl, AStorage, Section, key + "PressureControl",
                              TConstantPressureControl::cpcInlet);
}

void TNQValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TBasicValve::Assign(AComponent);
  const auto* source = dynamic_cast<const TNQValve*>(&AComponent);
  if (source == nullptr)
    return;
  FDefaultOffset = source->FDefaultOffset;
  FOffsetMax = source->FOffsetMax;
  FOffsetMin = source->FOffsetMin;
  FMaxSetpoint = source->FMaxSetpoint;
  FMinSetpoint = source->FMinSetpoint;
  FPressureControl = source->FPressureControl;
}

std::string TNQValve::ClassName() const { return "TNQValve"; }

void TNQValve::CalcPout() {
  MarchStep([this] {
    FP[OutletSide] = Pout(FFluidFlow, Fm_dot, FRho[InletSide], FP[InletSide]);
    CheckPoutPositive();
  });
}

void TNQValve::CalcPin() {
  MarchStep([this] {
    FP[InletSide] = Pin(FFluidFlow, Fm_dot, FRho[OutletSide], FP[OutletSide]);
    CheckPinPositive();
  });
}

double TNQValve::MassFlow(TFluidFlow AFluidFlow, double Rho, double P_1, double P_2) {
  // The opening is the regulator's input: a fully open rating must not set it to 1.
  FCheckPartlyOpen = false;
  return AtOpening([&](double Kv) { return MassFlow(AFluidFlow, Kv, Rho, P_1, P_2); });
}

double TNQValve::Pout(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1) {
  return AtOpening([&](double Kv) { return Pout(AFluidFlow, Kv, m_dot, Rho, P_1); });
}

double TNQValve::Pin(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_2) {
  return AtOpening([&](double Kv) { return Pin(AFluidFlow, Kv, m_dot, Rho, P_2); });
}

double TNQValve::DP(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1) {
  return AtOpening([&](double Kv) { return DP(AFluidFlow, Kv, m_dot, Rho, P_1); });
}

double TNQValve::KvAtOpening(double OD) {
  const double ratio = OpeningCurveValue(std::clamp(OD, 0.0, 1.0));
  CheckOffset(ratio);
  FKvCalculated = std::clamp(ratio * FKv_100, 0.0, FKv_100);
  return FKvCalculated;
}

void TNQValve::SetOffset(double Value) {
  if (FOffsetMax > 0.0)
    FOpeningDegree = std::min(Value / FOffsetMax, 1.0);
  else
    FOpeningDegree = Value > 0.0 ? 1.0 : 0.0;
}

void TNQValve::CheckOffset(double Ratio) {
  const double offset = FOffsetMax * Ratio;
  if (offset < FOffsetMin)
    AddWarning(WarnOffsetBelowMinimum, offset, FOffsetMin);
}

} // namespace fp
