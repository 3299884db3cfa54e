#pragma once
// A small line-component catalogue for the preference, family and access tests: solenoid,
// stop-valve and pipe families with usage records, built fresh for each test.

#include <memory>
#include <string>
#include <string_view>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "equations/CBasicValve.h"
#include "model/UModelSettings.h"

namespace fp::test {

// A catalogue product of class T with its family, ID, function code and info code.
template <class T = TBasicValve>
std::unique_ptr<T> CatalogueProduct(std::string_view Family, std::string_view ID, std::string_view Functions,
                                    std::string_view InfoCode = "0 - \"\" - 0 - \"\" - 0 - 0") {
  auto product = std::make_unique<T>();
  product->SetProductFamily(Family);
  product->SetProductID(ID);
  product->SetFunctionCode(Functions);
  product->InfoCode().SetInfoCodeStr(InfoCode);
  return product;
}

inline void AddUsage(TPerformanceDB& Catalogue, const std::string& Family, TCommercialIndustrial Scope) {
  auto usage = std::make_unique<TComponentUsage>();
  usage->ProductFamily = Family;
  usage->CommercialIndustrial = Scope;
  Catalogue.ComponentUsage().Add(Family, std::move(usage));
}

// "Solenoid C" (commercial) and "Solenoid I" (industrial) solenoid valves, a stop valve of both
// scopes, and steel pipes.
inline std::unique_ptr<TPerformanceDB> SmallCatalogue() {
  ResetModelSettings();
  auto db = std::make_unique<TPerformanceDB>();
  db->AddComponent(CatalogueProduct("Solenoid C", "SC 10", "0100"));
  db->AddComponent(CatalogueProduct("Solenoid I", "SI 25", "0100"));
  db->AddComponent(CatalogueProduct("Stop", "ST 25", "1000"));
  AddUsage(*db, "Solenoid C", TCommercialIndustrial::ciCommercial);
  AddUsage(*db, "Solenoid I", TCommercialIndustrial::ciIndustrial);
  AddUsage(*db, "Stop", TCommercialIndustrial::ciBoth);
  return db;
}

} // namespace fp::test
