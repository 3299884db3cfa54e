#include "equations/CFilterBurnout.h"

namespace fp {

std::unique_ptr<TFrostplannerComponent> TFilterBurnout::Create() const { return std::make_unique<TFilterBurnout>(); }

void TFilterBurnout::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TFilter::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteDouble(Section, std::string(Key) + "AcidCapacity", FAcidCapacity);
}

void TFilterBurnout::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TFilter::LoadFromStorage(AStorage, Section, Key);
  FAcidCapacity = AStorage.ReadNumber(Section, std::string(Key) + "AcidCapacity", 0.0);
}

void TFilterBurnout::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TFilter::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TFilterBurnout*>(&AComponent))
    FAcidCapacity = source->FAcidCapacity;
}

std::string TFilterBurnout::ClassName() const { return "TFilterBurnout"; }

} // namespace fp
