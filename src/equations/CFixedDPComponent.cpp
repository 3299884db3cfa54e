#include "equations/CFixedDPComponent.h"

#include "model/UCommonTypes.h"

namespace fp {

std::unique_ptr<TFrostplannerComponent> TFixedDPComponent::Create() const {
  return std::make_unique<TFixedDPComponent>();
}

void TFixedDPComponent::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TLineComponent::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteDouble(Section, std::string(Key) + "PressureDrop", FPressureDrop);
}

void TFixedDPComponent::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TLineComponent::LoadFromStorage(AStorage, Section, Key);
  FPressureDrop = AStorage.ReadNumber(Section, std::string(Key) + "PressureDrop", 0.0);
}

void TFixedDPComponent::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TLineComponent::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TFixedDPComponent*>(&AComponent))
    FPressureDrop = source->FPressureDrop;
}

int TFixedDPComponent::Compare(const TFrostplannerComponent& Right) const {
  if (const auto* other = dynamic_cast<const TFixedDPComponent*>(&Right))
    if (const int byDrop = ComparePressureDrop(FPressureDrop, other->FPressureDrop); byDrop != 0)
      return byDrop;
  return TLineComponent::Compare(Right);
}

std::string TFixedDPComponent::ClassName() const { return "TFixedDPComponent"; }

void TFixedDPComponent::CalcPout() {
  ClearWarnings();
  FP[OutletSide] = FP[InletSide] - FPressureDrop;
  CheckPoutPositive();
}

void TFixedDPComponent::CalcPin() {
  ClearWarnings();
  FP[InletSide] = FP[OutletSide] + FPressureDrop;
  CheckPinPositive();
}

bool TFixedDPComponent::VelocityLimitApplies() const { return false; }

} // namespace fp
