#include "model/CConnector.h"

namespace fp {

std::unique_ptr<TFrostplannerComponent> TConnector::Create() const { return std::make_unique<TConnector>(); }

void TConnector::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TACComponent::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "NS_mm", NS_mm);
  AStorage.WriteDouble(Section, key + "NS_inch", NS_inch);
  AStorage.WriteDouble(Section, key + "ID", ID);
  AStorage.WriteDouble(Section, key + "OD", OD);
  SaveConnectionType(ConnectionType, AStorage, Section, key + "ConnType");
  SaveConnectionMethod(ConnectionMethod, AStorage, Section, key + "ConnMethod");
}

void TConnector::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TACComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  NS_mm = AStorage.ReadNumber(Section, key + "NS_mm", 0.0);
  NS_inch = AStorage.ReadNumber(Section, key + "NS_inch", 0.0);
  ID = AStorage.ReadNumber(Section, key + "ID", 0.0);
  OD = AStorage.ReadNumber(Section, key + "OD", 0.0);
  LoadConnectionType(ConnectionType, AStorage, Section, key + "ConnType", TConnectionType::ctUndefined);
  LoadConnectionMethod(ConnectionMethod, AStorage, Section, key + "ConnMethod", TConnectionMethod::cmUndefined);
}

void TConnector::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TACComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TConnector*>(&AComponent);
  if (source == nullptr)
    return;
  NS_mm = source->NS_mm;
  ID = source->ID;
  NS_inch = source->NS_inch;
  OD = source->OD;
  ConnectionType = source->ConnectionType;
  ConnectionMethod = source->ConnectionMethod;
}

int TConnector::Compare(const TFrostplannerComponent& Right) const {
  if (const auto* other = dynamic_cast<const TConnector*>(&Right))
    if (const int bySize = CompareInletSize(NS_mm, other->NS_mm); bySize != 0)
      return bySize;
  return TACComponent::Compare(Right);
}

std::string TConnector::ClassName() const { return "TConnector"; }

} // namespace fp
