#include "equations/CFilter.h"

namespace fp {

std::unique_ptr<TFrostplannerComponent> TFilter::Create() const { return std::make_unique<TFilter>(); }

void TFilter::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TBasicValve::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteDouble(Section, std::string(Key) + "Mesh", FMesh);
}

void TFilter::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TBasicValve::LoadFromStorage(AStorage, Section, Key);
  FMesh = AStorage.ReadNumber(Section, std::string(Key) + "Mesh", 0.0);
}

void TFilter::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TBasicValve::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TFilter*>(&AComponent))
    FMesh = source->FMesh;
}

std::string TFilter::ClassName() const { return "TFilter"; }

} // namespace fp
