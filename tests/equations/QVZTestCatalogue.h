#pragma once
// A small valve-station catalogue for tests: lists filled in code, the catalogue products the
// records point at, and a guard that installs the catalogue for the life of a test.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "equations/CQVZHouseAndModule.h"
#include "equations/UQVZCatalogue.h"
#include "model/CFrostplannerComponent.h"

namespace fp::test {

class TTestQVZCatalogue : public TQVZCatalogue {
public:
  const TQVZDBModuleList& QVZModules() const override { return Modules; }
  const TQVZDBHouseList& QVZHouses() const override { return Houses; }
  const TQVZDBApplicationCodeList& QVZApplicationCodes() const override { return AppCodes; }
  const TQVZDBPredefinedList& QVZPredefined() const override { return Predefined; }
  const TQVZDBQuickSelectList& QVZQuickSelect() const override { return QuickSelect; }

  // A catalogue product with ";"-separated function codes and an info code.
  TACComponent& AddProduct(std::string_view ProductID, std::string_view FunctionCode,
                           std::string_view InfoCode = TInfoCode::NeutralCode) {
    auto product = std::make_unique<TACComponent>();
    product->SetProductID(ProductID);
    product->SetFunctionCode(FunctionCode);
    product->InfoCode().SetInfoCodeStr(InfoCode);
    Products.push_back(std::move(product));
    return *Products.back();
  }

  // A module allowed in the positions listed as digits ("2345"), fitting the houses of Housing.
  // With an empty FunctionCode the module has no catalogue product.
  TQVZDBModule& AddModule(std::string_view ProductID, TModuleCode Code, std::string_view Positions,
                          std::string_view Housing, std::string_view FunctionCode,
                          std::string_view InfoCode = TInfoCode::NeutralCode) {
    auto module = std::make_unique<TQVZDBModule>();
    module->SetProductID(std::string(ProductID));
    module->SetModuleCode(Code);
    for (char pos : Positions)
      module->SetAllowedInPos(pos - '0', true);
    module->AddHousing(Housing);
    if (!FunctionCode.empty())
      module->SetModuleComponent(&AddProduct(ProductID, FunctionCode, InfoCode));
    return *Modules[Modules.Add(std::move(module))];
  }

  // A module whose catalogue product is Product (a valve of its own class, with its function
  // codes set).
  TQVZDBModule& AddModule(std::string_view ProductID, TModuleCode Code, std::string_view Positions,
                          std::string_view Housing, std::unique_ptr<TACComponent> Product) {
    TQVZDBModule& module = AddModule(ProductID, Code, Positions, Housing, "");
    Product->SetProductID(ProductID);
    Products.push_back(std::move(Product));
    module.SetModuleComponent(Products.back().get());
    return module;
  }

  // A house whose catalogue product is Product.
  TQVZDBHouse& AddHouse(std::string_view Name, int NumPorts, std::unique_ptr<TACComponent> Product) {
    TQVZDBHouse& house = AddHouse(Name, NumPorts);
    Product->SetProductID(Name);
    Products.push_back(std::move(Product));
    house.SetComponent(Products.back().get());
    return house;
  }

  TQVZDBHouse& AddHouse(std::string_view Name, int NumPorts, std::vector<std::string> FixedModules = {}) {
    auto house = std::make_unique<TQVZDBHouse>();
    house->SetHouseName(std::string(Name));
    house->SetNumPorts(NumPorts);
    house->SetFixedPorts(static_cast<int>(FixedModules.size()));
    for (std::size_t i = 0; i < FixedModules.size(); ++i)
      house->SetFixedModule(static_cast<int>(i) + 1, FixedModules[i]);
    return *Houses[Houses.Add(std::move(house))];
  }

  TQVZDBModuleList Modules;
  TQVZDBHouseList Houses;
  TQVZDBApplicationCodeList AppCodes;
  TQVZDBPredefinedList Predefined;
  TQVZDBQuickSelectList QuickSelect;
  std::vector<std::unique_ptr<TACComponent>> Products;
};

// Installs Catalogue while the guard lives and restores the provider it replaced.
class TScopedQVZCatalogue {
public:
  explicit TScopedQVZCatalogue(const TQVZCatalogue& Catalogue)
      : FPrevious(SetQVZCatalogueProvider([&Catalogue]() -> const TQVZCatalogue& { return Catalogue; })) {}
  ~TScopedQVZCatalogue() { SetQVZCatalogueProvider(std::move(FPrevious)); }
  TScopedQVZCatalogue(const TScopedQVZCatalogue&) = delete;
  TScopedQVZCatalogue& operator=(const TScopedQVZCatalogue&) = delete;

private:
  TQVZCatalogueProvider FPrevious;
};

} // namespace fp::test
