#pragma once
// The weld, socket-weld and solder connectors that realise a product's connection ends: a
// catalogue product with a nominal size and diameters. Connection variants of other products
// point at them; candidates sort by nominal size.

#include <memory>
#include <string>
#include <string_view>

#include "model/CFrostplannerComponent.h"
#include "model/UCommonTypes.h"

namespace fp {

class TConnector : public TACComponent {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The TACComponent keys, then doubles Key + "NS_mm", "NS_inch", "ID", "OD", then "ConnType" and
  // "ConnMethod" by name.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // The same keys; absent ones give 0, ctUndefined and cmUndefined.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  void Assign(const TFrostplannerComponent& AComponent) override;
  // Against another connector by nominal size (small first while SortSmallToLarge is set); on
  // equal sizes, or against another kind of product, by product identifier.
  int Compare(const TFrostplannerComponent& Right) const override;
  std::string ClassName() const override;

  double NS_mm = 0.0;    // nominal size, mm
  double ID = 0.0;       // inner diameter, mm
  double NS_inch = 0.0;  // nominal size, inch
  double OD = 0.0;       // outer diameter, mm
  TConnectionType ConnectionType = TConnectionType::ctUndefined;
  TConnectionMethod ConnectionMethod = TConnectionMethod::cmUndefined;
};

} // namespace fp
