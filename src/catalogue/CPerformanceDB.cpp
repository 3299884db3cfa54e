/*
 * Owns the line-component products in one list and answers family and product queries through two
 * indexes over it, one for single-function and one for multi-function products. Each index leads
 * from a main function code to its sub-codes and, at both levels, to families and their products.
 * Whole catalogues are read into a separate object, linked there and swapped in, so a failed load
 * keeps the current content. Reading can also wait for the first query that needs products; until
 * then a probe catalogue answers questions about families. Linking looks products up through the
 * indexes, so indexing must come first, and replaced products must be linked again.
 */
#include "catalogue/CPerformanceDB.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>
#include <utility>

#include "catalogue/UComponentDataFiles.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "catalogue/UComponentDataProducts.h"

#include "equations/CBasicValve.h"
#include "equations/CEjector.h"
#include "equations/CSVLossElement.h"
#include "equations/CSafetyValve.h"
#include "equations/CTypeCode.h"
#include "model/CConnector.h"
#include "model/CFitting.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

namespace {

constexpr int QVZHouseFunction = 501;
constexpr std::string_view QVZHouseFamily = "QVZ House";
constexpr int SafetyValveFunction = 5000;
constexpr int ChangeoverValveFunction = 5101;
constexpr int SafetyAndChangeoverFunction = 5200;
constexpr int EjectorFunction = 4300;
// A product that supports one of these functions gets a second, expander entry when it is indexed;
// see AddExpanderCopy.
constexpr std::array<int, 6> ReducerFunctions{2203, 2204, 2703, 2704, 3203, 3204};
// Steel DIN-EN and ANSI butt weld, ANSI socket weld; the same in stainless steel; copper DIN-EN
// and ANSI soldering.
constexpr std::array<int, 8> ConnectorFunctions{2001, 2002, 2003, 2501, 2502, 2503, 3001, 3002};
// The flow unit of a valve station's total Kv.
constexpr double QVZKvFlowFactor = 2.78e-5;

// The set has already merged names that differ only in letter case and put them in order. The
// separator goes between names, so one name comes back bare and an empty set gives an empty text.
std::string JoinNames(const std::set<std::string, TCaseInsensitiveLess>& Names) {
  std::string text;
  for (const std::string& name : Names) {
    if (!text.empty())
      text += ProgramFormatSettings().ListSeparator;
    text += name;
  }
  return text;
}

// The key of the usage record of pipes and fittings, which share one record per material.
std::string_view PipeAndFittingUsageKey(int Code) {
  const auto in = [Code](int First, int Last) { return Code >= First && Code <= Last; };
  // Both ends of a range belong to it: 2204 gives the steel key, while 2205 lies in no range and
  // ends at the empty key, which tells GetCompUsageInfo to look under the family name instead.
  if (in(2100, 2102) || in(2200, 2204) || in(2298, 2299))
    return "SteelPipeAndFitting";
  if (in(2600, 2602) || in(2700, 2704) || in(2748, 2749))
    return "SSTSteelPipeAndFitting";
  if (in(3100, 3102) || in(3200, 3204) || in(3248, 3249))
    return "CopperPipeAndFitting";
  return {};
}

// 1/Kv^2 of a station part's catalogue valve; nothing when it has none or its Kv is no positive
// number.
std::optional<double> InverseKvSquared(const TACComponent* Component) {
  // The cast gives null for a null component as well as for one that is no valve, so both end
  // here. Writing the test as "not greater than zero" also catches a Kv that is not a number. A Kv
  // of 2 gives 0.25.
  const auto* valve = dynamic_cast<const TBasicValve*>(Component);
  if (valve == nullptr || !(valve->Kv_100() > 0.0) || !std::isfinite(valve->Kv_100()))
    return std::nullopt;
  return 1.0 / (valve->Kv_100() * valve->Kv_100());
}

// Function codes come from the data, so a product's class need not fit the list it is found in.
// The cast is checked here, and a mismatch raises an error naming the product and its class
// instead of handing a null pointer to the linked lists.
template <class T>
T& ProductAs(TACComponent& Product, std::string_view What) {
  auto* typed = dynamic_cast<T*>(&Product);
  if (typed == nullptr)
    throw EFrostplannerError("The catalogue product \"" + Product.ProductID() + "\" is listed as " + std::string(What) +
                             " but is a " + Product.ClassName());
  return *typed;
}

} // namespace

// ---- the index ----

TDBProductFamily::TDBProductFamily(std::string AFamilyName) : FFamilyName(std::move(AFamilyName)) {}

// The product that stands first in the family's list at the moment speaks for the whole family.
// With no product there is nothing to ask, and the main code comes back unchanged.
int TDBProductFamily::GetRelevantFunctionCode(int AMainCode) const {
  if (FDBProducts.Empty())
    return AMainCode;
  return FDBProducts[0]->ComponentFunctions().RelevantFunctionCode(static_cast<TACComponentFunction>(AMainCode));
}

// The index is checked before the conversion to an unsigned type, where a -1 from IndexOf would
// turn into a huge position.
TDBProductFamily& TDBProductFamilyList::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TDBProductFamilyList::IndexOf(std::string_view AFamily) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<std::size_t>(i)]->FamilyName(), AFamily))
      return i;
  return -1;
}

// The first spelling of a family name is the one kept. A later name that differs only in letter
// case gets the index of the existing entry, so products of both spellings share one list.
int TDBProductFamilyList::AddUnique(std::string_view AFamily) {
  const int index = IndexOf(AFamily);
  if (index >= 0)
    return index;
  FItems.push_back(std::make_unique<TDBProductFamily>(std::string(AFamily)));
  return Count() - 1;
}

// ---- TPerformanceDB ----

TPerformanceDB::TPerformanceDB() = default;

TPerformanceDB::~TPerformanceDB() = default;

// Waiting products are read before the new one goes in: that read swaps the whole product list,
// and a product added earlier would be swapped out and freed with the old list. A reducer is
// followed at once by its expander copy, which is indexed like a product of its own.
bool TPerformanceDB::AddComponent(std::unique_ptr<TACComponent> AComp) {
  ReadWaitingProducts();
  if (!AComp)
    throw EListError("An empty product cannot be added to the catalogue");
  TACComponent& product = *FAllComponents[FAllComponents.Add(std::move(AComp))];
  IndexComponent(product);
  if (product.SupportsOneOfFunction(std::span<const int>(ReducerFunctions)))
    IndexComponent(AddExpanderCopy(product));
  return true;
}

// Files a product in exactly one of the two indexes, under each of its function codes. It is
// entered in the family list of the sub-code and also in that of the main code, so a query by main
// code is answered directly, without merging sub-codes. The indexes refer to the product;
// FAllComponents owns it.
void TPerformanceDB::IndexComponent(TACComponent& AComp) {
  TDBMainFunctionCodeList& index = AComp.MultiFunction() ? FMultiFunctionCodes : FMainFunctionCodes;
  if (AComp.MultiFunction())
    FAllMultiFunction.Add(AComp);
  for (const TACComponentFunction code : AComp.ComponentFunctions().Codes()) {
    TDBMainFunctionCode& main = index.AddUnique(TruncToMainFunctionCode(code));
    TDBFunctionCode& sub = main.SubFunctionCodes().AddUnique(code);
    TDBProductFamilyList& subFamilies = sub.Families();
    subFamilies[subFamilies.AddUnique(AComp.ProductFamily())].DBProducts().Add(AComp);
    TDBProductFamilyList& mainFamilies = main.Families();
    mainFamilies[mainFamilies.AddUnique(AComp.ProductFamily())].DBProducts().Add(AComp);
  }
}

// The copy is owned by FAllComponents like any other product. Indexing it is left to the caller,
// so that the reducer is always entered before its expander.
TACComponent& TPerformanceDB::AddExpanderCopy(const TACComponent& AReducer) {
  std::unique_ptr<TFrostplannerComponent> copy = AReducer.CreateCopy();
  auto* reducer = dynamic_cast<TReducer*>(copy.get());
  if (reducer == nullptr)
    throw EFrostplannerError("The catalogue product \"" + AReducer.ProductID() +
                             "\" has a reducer's function code but is a " + AReducer.ClassName());
  // Ownership is passed on only after the cast has succeeded. Had it been released earlier, the
  // error above would leave the copy without an owner.
  copy.release();
  std::unique_ptr<TReducer> expander(reducer);
  expander->ChangeToExpander();
  return *FAllComponents[FAllComponents.Add(std::move(expander))];
}

// A main code answers with the families collected for the main entry, any other code with those of
// its own sub-entry. Null means that no product was indexed under the code.
const TDBProductFamilyList* TPerformanceDB::FindFamilyList(const TDBMainFunctionCodeList& Index, int AFunctionCode) {
  const TDBMainFunctionCode* main = Index.Find(TruncToMainFunctionCode(AFunctionCode));
  if (main == nullptr)
    return nullptr;
  if (IsMainFunctionCode(AFunctionCode))
    return &main->Families();
  const TDBFunctionCode* sub = main->SubFunctionCodes().Find(AFunctionCode);
  return sub == nullptr ? nullptr : &sub->Families();
}

TACProductList* TPerformanceDB::FindFamilyProducts(const TDBMainFunctionCodeList& Index, int AFunctionCode,
                                                   std::string_view AFamily) {
  const TDBProductFamilyList* families = FindFamilyList(Index, AFunctionCode);
  if (families == nullptr)
    return nullptr;
  const int family = families->IndexOf(AFamily);
  return family < 0 ? nullptr : &(*families)[family].DBProducts();
}

// ---- family queries ----

std::string TPerformanceDB::FamilyNames(const TDBMainFunctionCodeList& Index, std::span<const int> FunctionCodes) {
  // The set removes families that occur under several of the codes and sorts the names without
  // regard to letter case. Codes that are not in the index add nothing.
  std::set<std::string, TCaseInsensitiveLess> names;
  for (const int code : FunctionCodes)
    if (const TDBProductFamilyList* families = FindFamilyList(Index, code))
      for (const auto& family : *families)
        names.insert(family->FamilyName());
  return JoinNames(names);
}

// Adds to AList without clearing it, code by code in the order given, so a family found under two
// codes appears twice. For a main code the families come in index order, each with the code its
// first product finds relevant. For a sub-code they come sorted by name, each with that sub-code.
void TPerformanceDB::AppendFamilies(const TDBMainFunctionCodeList& Index, std::span<const int> FunctionCodes,
                                    std::vector<TDBProductFamilyWithFunctionCode>& AList) {
  for (const int code : FunctionCodes) {
    const TDBProductFamilyList* families = FindFamilyList(Index, code);
    if (families == nullptr)
      continue;
    if (IsMainFunctionCode(code)) {
      for (const auto& family : *families)
        AList.push_back({family->FamilyName(), family->GetRelevantFunctionCode(code)});
      continue;
    }
    std::set<std::string, TCaseInsensitiveLess> names;
    for (const auto& family : *families)
      names.insert(family->FamilyName());
    for (const std::string& name : names)
      AList.push_back({name, code});
  }
}

// The family names and families with their codes come from the probes while the products wait;
// the lists of families hold products, which are read first.

std::string TPerformanceDB::FamiliesInFuncCode(int AFunctionCode) const {
  // The one-element span refers to the parameter itself, which lives until the call returns.
  // FamilySource picks the probes while the products wait, so asking for names does not start the
  // read.
  return FamilyNames(FamilySource().FMainFunctionCodes, std::span<const int>(&AFunctionCode, 1));
}

std::string TPerformanceDB::FamiliesInFuncCodes(std::span<const int> FunctionCodes) const {
  return FamilyNames(FamilySource().FMainFunctionCodes, FunctionCodes);
}

std::string TPerformanceDB::FamiliesInFuncCodes(const TComponentFunctionList& FunctionCodes) const {
  const std::vector<int> codes(FunctionCodes.Codes().begin(), FunctionCodes.Codes().end());
  return FamilyNames(FamilySource().FMainFunctionCodes, codes);
}

void TPerformanceDB::FamiliesInFuncCodes(std::span<const int> FunctionCodes,
                                         std::vector<TDBProductFamilyWithFunctionCode>& AList) const {
  AppendFamilies(FamilySource().FMainFunctionCodes, FunctionCodes, AList);
}

void TPerformanceDB::FamiliesInFuncCode(int AFunctionCode, std::vector<TDBProductFamilyWithFunctionCode>& AList) const {
  AppendFamilies(FamilySource().FMainFunctionCodes, std::span<const int>(&AFunctionCode, 1), AList);
}

const TDBProductFamilyList* TPerformanceDB::FamiliesInFuncCodeList(int AFunctionCode) const {
  return FindFamilyList(Waited(FMainFunctionCodes), AFunctionCode);
}

std::string TPerformanceDB::FamiliesInFuncCodeMulti(int AFunctionCode) const {
  return FamilyNames(FamilySource().FMultiFunctionCodes, std::span<const int>(&AFunctionCode, 1));
}

std::string TPerformanceDB::FamiliesInFuncCodesMulti(std::span<const int> FunctionCodes) const {
  return FamilyNames(FamilySource().FMultiFunctionCodes, FunctionCodes);
}

void TPerformanceDB::FamiliesInFuncCodesMulti(std::span<const int> FunctionCodes,
                                              std::vector<TDBProductFamilyWithFunctionCode>& AList) const {
  AppendFamilies(FamilySource().FMultiFunctionCodes, FunctionCodes, AList);
}

const TDBProductFamilyList* TPerformanceDB::FamiliesInFuncCodeMultiList(int AFunctionCode) const {
  return FindFamilyList(Waited(FMultiFunctionCodes), AFunctionCode);
}

// ---- product queries ----

TACProductList* TPerformanceDB::SortedFamily(const TDBMainFunctionCodeList& Index, int AFunctionCode,
                                             std::string_view AFamily, bool DoSort, TSortBy SortBy,
                                             bool SortSmallToLarge) {
  // The read must come before the search, as it replaces what the index holds. Index stays valid
  // across it, because it refers to a member of this object whose content is swapped in place.
  ReadWaitingProducts();
  // This is the index's own list, not a copy. A sort therefore stays in effect for later queries
  // of the same family under the same code, and a query without sorting returns the order the last
  // sort left.
  TACProductList* products = FindFamilyProducts(Index, AFunctionCode, AFamily);
  if (products == nullptr || !DoSort)
    return products;
  // The comparers read the direction while they sort; it goes back when the sort ends.
  TScopedSetting direction(ModelSettings().SortSmallToLarge, SortSmallToLarge);
  switch (SortBy) {
    case TSortBy::sbKV100Value: products->SortKV100Value(); break;
    case TSortBy::sbPressureDrop: products->SortDP(); break;
    case TSortBy::sbInletSize: products->SortInletSize(); break;
    case TSortBy::sbCapPct: products->SortCap(); break;
    case TSortBy::sbDefault: products->Sort(); break;
  }
  return products;
}

TACProductList* TPerformanceDB::Components(int AFunctionCode, std::string_view AFamily, bool DoSort, TSortBy SortBy,
                                           bool SortSmallToLarge) {
  return SortedFamily(FMainFunctionCodes, AFunctionCode, AFamily, DoSort, SortBy, SortSmallToLarge);
}

// Stops at the first product whose info code is accepted. An empty Valid accepts any, so the
// question becomes whether the family has a product at all. The probes answer while the products
// wait, so this call does not start the read.
bool TPerformanceDB::FamilyHasInfoCode(int AFunctionCode, std::string_view AFamily,
                                       const std::function<bool(const TInfoCode&)>& Valid) const {
  const TACProductList* products = FindFamilyProducts(FamilySource().FMainFunctionCodes, AFunctionCode, AFamily);
  if (products != nullptr)
    for (const auto& product : *products)
      if (!Valid || Valid(product->InfoCode()))
        return true;
  return false;
}

std::string TPerformanceDB::ComponentsStr(int AFunctionCode, std::string_view AFamily, bool DoSort, TSortBy SortBy,
                                          bool SortSmallToLarge) {
  const TACProductList* products = Components(AFunctionCode, AFamily, DoSort, SortBy, SortSmallToLarge);
  return products == nullptr ? std::string() : products->ProductList();
}

TACProductList* TPerformanceDB::ComponentsMulti(int AFunctionCode, std::string_view AFamily, bool DoSort,
                                                TSortBy SortBy, bool SortSmallToLarge) {
  return SortedFamily(FMultiFunctionCodes, AFunctionCode, AFamily, DoSort, SortBy, SortSmallToLarge);
}

std::string TPerformanceDB::ComponentsStrMulti(int AFunctionCode, std::string_view AFamily, bool DoSort,
                                               TSortBy SortBy, bool SortSmallToLarge) {
  const TACProductList* products = ComponentsMulti(AFunctionCode, AFamily, DoSort, SortBy, SortSmallToLarge);
  return products == nullptr ? std::string() : products->ProductList();
}

// Goes through the families in index order and returns the first product with that ID, letter case
// ignored. The hit is remembered in FCurrentComponent, so that asking for the same product again
// skips the search. ClearCatalogue and SwapProducts must look after that pointer whenever products
// go.
TACComponent* TPerformanceDB::FindByID(const TDBMainFunctionCodeList& Index, int AFunctionCode,
                                       std::string_view AProductID) {
  ReadWaitingProducts();
  // The product found last is answered again only when it has the function asked for and sits in
  // the index searched: a product must never be offered under a function it does not serve.
  if (FCurrentComponent != nullptr && SameText(FCurrentComponent->ProductID(), AProductID) &&
      FCurrentComponent->SupportsFunction(AFunctionCode) &&
      (&Index == &FMultiFunctionCodes) == FCurrentComponent->MultiFunction())
    return FCurrentComponent;
  // Forgotten before the search, so that a miss leaves no remembered product behind.
  FCurrentComponent = nullptr;
  const TDBProductFamilyList* families = FindFamilyList(Index, AFunctionCode);
  if (families == nullptr)
    return nullptr;
  for (const auto& family : *families)
    for (const auto& product : family->DBProducts())
      if (SameText(product->ProductID(), AProductID)) {
        FCurrentComponent = product.get();
        return FCurrentComponent;
      }
  return nullptr;
}

// The codes are tried in the order given, so their order sets the preference. With codes 2203 and
// 2204 and a product filed only under 2204, FuncIdx becomes 1. It is -1 when no code has the
// product.
TACComponent* TPerformanceDB::FindByID(const TDBMainFunctionCodeList& Index, std::span<const int> AFunctionCodes,
                                       std::string_view AProductID, int& FuncIdx) {
  ReadWaitingProducts();
  for (std::size_t i = 0; i < AFunctionCodes.size(); ++i)
    if (TACComponent* found = FindByID(Index, AFunctionCodes[i], AProductID)) {
      FuncIdx = static_cast<int>(i);
      return found;
    }
  FuncIdx = -1;
  return nullptr;
}

// Looks in the one family only and leaves FCurrentComponent alone. It does not read waiting
// products itself, so its callers have to see to that before they pass the index.
TACComponent* TPerformanceDB::FindInFamily(const TDBMainFunctionCodeList& Index, int AFunctionCode,
                                           std::string_view AFamily, std::string_view AProductID) {
  const TACProductList* products = FindFamilyProducts(Index, AFunctionCode, AFamily);
  if (products == nullptr)
    return nullptr;
  const int found = products->IndexOfProductID(AProductID);
  return found < 0 ? nullptr : (*products)[found];
}

TACComponent* TPerformanceDB::GetComponent(int AFunctionCode, std::string_view AProductID) {
  return FindByID(FMainFunctionCodes, AFunctionCode, AProductID);
}

TACComponent* TPerformanceDB::GetComponent(std::span<const int> AFunctionCodes, std::string_view AProductID) {
  int funcIdx = -1;
  return FindByID(FMainFunctionCodes, AFunctionCodes, AProductID, funcIdx);
}

TACComponent* TPerformanceDB::GetComponent(std::span<const int> AFunctionCodes, std::string_view AProductID,
                                           int& FuncIdx) {
  return FindByID(FMainFunctionCodes, AFunctionCodes, AProductID, FuncIdx);
}

TACComponent* TPerformanceDB::GetComponent(int AFunctionCode, std::string_view AFamily, std::string_view AProductID) {
  return FindInFamily(Waited(FMainFunctionCodes), AFunctionCode, AFamily, AProductID);
}

TACComponent* TPerformanceDB::GetComponentMulti(int AFunctionCode, std::string_view AProductID) {
  return FindByID(FMultiFunctionCodes, AFunctionCode, AProductID);
}

TACComponent* TPerformanceDB::GetComponentMulti(std::span<const int> AFunctionCodes, std::string_view AProductID) {
  int funcIdx = -1;
  return FindByID(FMultiFunctionCodes, AFunctionCodes, AProductID, funcIdx);
}

TACComponent* TPerformanceDB::GetComponentMulti(std::span<const int> AFunctionCodes, std::string_view AProductID,
                                                int& FuncIdx) {
  return FindByID(FMultiFunctionCodes, AFunctionCodes, AProductID, FuncIdx);
}

TACComponent* TPerformanceDB::GetComponentMulti(int AFunctionCode, std::string_view AFamily,
                                                std::string_view AProductID) {
  return FindInFamily(Waited(FMultiFunctionCodes), AFunctionCode, AFamily, AProductID);
}

// Searches the single-function index only. Several products may share a connection code; the first
// in index order is returned.
TACComponent* TPerformanceDB::GetConnection(int AFunctionCode, std::string_view AConnectionCode) const {
  ReadWaitingProducts();
  const TDBProductFamilyList* families = FindFamilyList(FMainFunctionCodes, AFunctionCode);
  if (families == nullptr)
    return nullptr;
  for (const auto& family : *families)
    for (const auto& product : family->DBProducts())
      if (SameText(product->ConnectionCode(), AConnectionCode))
        return product.get();
  return nullptr;
}

// For pipes and fittings the family plays no part: code 2203 always looks up
// "SteelPipeAndFitting". A code such as 5000 has no shared key and is looked up by family.
const TComponentUsage* TPerformanceDB::GetCompUsageInfo(std::string_view AFamily, int AFunctionCode) const {
  const std::string_view shared = PipeAndFittingUsageKey(AFunctionCode);
  return FComponentUsage.Find(shared.empty() ? AFamily : shared);
}

// Both R507 variants are looked up as R507. A name without an entry in the list comes back as it
// was looked up, so R507A gives R507 even when the list does not know it.
std::string TPerformanceDB::StandardRefrigerantName(std::string_view ARefrigerant) const {
  std::string name(ARefrigerant);
  if (SameText(name, "R507A") || SameText(name, "R507B"))
    name = "R507";
  const std::string standard = FWantStdList.Value(name);
  return standard.empty() ? name : standard;
}

// Adds up the parts of a station as flow resistances in series, where the values of 1/Kv^2 add. A
// house with Kv 10 counts twice and gives 0.02; two modules with Kv 10 add 0.01 each. The sum of
// 0.04 makes a Kv of 5, and times the flow factor the result is 1.39e-4. The result is 0 when a
// listed part has no usable Kv.
double TPerformanceDB::QVZTotalKv(const TTypeCode& ATypeCode) const {
  ReadWaitingProducts();
  double sum = 0.0;
  const std::string houseName = ATypeCode.HouseName();
  const int house = FQVZHouses.IndexOfHouse(houseName, ATypeCode.NumModules());
  if (house >= 0) {
    const std::optional<double> inverse = InverseKvSquared(FQVZHouses[house]->Component());
    if (!inverse)
      return 0.0;
    sum = 2.0 * *inverse;
  }
  for (int position = 1; position <= ATypeCode.NumModules(); ++position) {
    // A position whose module is not listed for this house adds no resistance. That differs from a
    // listed module without a usable Kv, which makes the whole result 0.
    const int module = FQVZModules.IndexOfModuleCodeInHouse(ATypeCode.GetModuleCode(position), houseName);
    if (module < 0)
      continue;
    const std::optional<double> inverse = InverseKvSquared(FQVZModules[module]->ModuleComponent());
    if (!inverse)
      return 0.0;
    sum += *inverse;
  }
  // The sum stays zero when neither the house nor a module is listed; the division below needs it
  // positive.
  if (!(sum > 0.0))
    return 0.0;
  return std::sqrt(1.0 / sum) * QVZKvFlowFactor;
}

// ---- linking ----

void TPerformanceDB::LinkProducts() {
  if (ProductsWaiting())
    return;
  ConnectQVZ();
  ConnectSafety();
  SortOutConnections();
}

// Ties the valve station lists to the catalogue products by ID. Houses are looked for in their own
// family, modules among all multi-function products. An entry without a product is set to null,
// which also removes a pointer left from an earlier link.
void TPerformanceDB::ConnectQVZ() {
  ReadWaitingProducts();
  const TACProductList* houses = ComponentsMulti(QVZHouseFunction, QVZHouseFamily);
  for (int i = 0; i < FQVZHouses.Count(); ++i) {
    TQVZDBHouse& house = *FQVZHouses[i];
    const int found = houses == nullptr ? -1 : houses->IndexOfProductID(house.HouseName());
    house.SetComponent(found < 0 ? nullptr : (*houses)[found]);
  }
  for (int i = 0; i < FQVZModules.Count(); ++i) {
    TQVZDBModule& module = *FQVZModules[i];
    const int found = FAllMultiFunction.IndexOfProductID(module.ProductID());
    module.SetModuleComponent(found < 0 ? nullptr : FAllMultiFunction[found]);
  }
  for (int i = 0; i < FQVZPredefined.Count(); ++i) {
    TQVZDBPredefined& station = *FQVZPredefined[i];
    // Linking again (after a reload) replaces the quick selection rather than adding to it.
    station.QuickSelect().clear();
    for (int q = 0; q < FQVZQuickSelect.Count(); ++q)
      if (SameText(FQVZQuickSelect[q]->CodeNumber(), station.CodeNumber()))
        station.QuickSelect().push_back(FQVZQuickSelect[q]->QuickSelect());
  }
  FQVZPredefined.PrepareFiltering();
}

void TPerformanceDB::ConnectSafety() {
  ReadWaitingProducts();
  // Linking again (after a reload) starts from empty lists: none may keep a freed product.
  FSafetyValves.Clear();
  FChangeOverValves.clear();
  FComboValves.Clear();
  if (const TDBProductFamilyList* families = FamiliesInFuncCodeList(SafetyValveFunction))
    for (const auto& family : *families)
      for (const auto& product : family->DBProducts())
        FSafetyValves.Add(ProductAs<TSafetyValve>(*product, "a safety valve"));
  if (const TDBProductFamilyList* families = FamiliesInFuncCodeList(ChangeoverValveFunction))
    for (const auto& family : *families)
      for (const auto& product : family->DBProducts())
        FChangeOverValves.push_back(&ProductAs<TSVChangeoverValve>(*product, "a changeover valve"));
  if (const TDBProductFamilyList* families = FamiliesInFuncCodeList(SafetyAndChangeoverFunction))
    for (const auto& family : *families)
      for (const auto& product : family->DBProducts()) {
        // Combinations come last because their two parts are looked up in the lists filled above.
        // The combination is entered even when a part is not found; a missing safety valve is then
        // null.
        TDBSafetyAndChangeover combination;
        combination.SafetyAndChangeover =
            &ProductAs<TSVSafetyAndChangeover>(*product, "a safety valve with changeover valve");
        const int safety = FSafetyValves.IndexOfProductID(combination.SafetyAndChangeover->SafetyValve());
        combination.SafetyValve = safety < 0 ? nullptr : FSafetyValves[safety];
        for (TSVChangeoverValve* changeover : FChangeOverValves)
          if (SameText(changeover->ProductID(), combination.SafetyAndChangeover->ChangeoverValve())) {
            combination.ChangeOver = changeover;
            break;
          }
        FComboValves.Add(combination);
      }
}

// Gives each connection end of each product a reference to the catalogue connector with the same
// function code and the same NS. Only the first family of a connector code is considered, and
// within it the first connector that fits.
void TPerformanceDB::SortOutConnections() {
  ReadWaitingProducts();
  std::map<int, const TACProductList*> connectors;
  for (const int code : ConnectorFunctions) {
    const TDBProductFamilyList* families = FamiliesInFuncCodeList(code);
    if (families != nullptr && families->Count() > 0)
      connectors[code] = &(*families)[0].DBProducts();
  }
  // An end whose code has no connector list, or whose size has no match, keeps the reference it
  // had. The size is compared with the inlet of the connector's first connection, so a connector
  // without connections is skipped.
  const auto resolve = [&connectors](TConnectionData& End) {
    const auto list = connectors.find(End.Code);
    if (list == connectors.end())
      return;
    for (const auto& product : *list->second) {
      auto* connector = dynamic_cast<TConnector*>(product.get());
      if (connector != nullptr && connector->ComponentConnections().Count() > 0 &&
          connector->ComponentConnections()[0].Inlet().NS == End.NS) {
        End.Reference = connector;
        return;
      }
    }
  };
  for (const auto& product : FAllComponents) {
    TComponentConnections& connections = product->ComponentConnections();
    for (int i = 0; i < connections.Count(); ++i) {
      TComponentConnection& connection = connections[i];
      resolve(connection.Inlet());
      // The inlet has to be resolved before this point, as an equal outlet is assigned from it
      // instead of being looked up again.
      if (connection.EqualInOut())
        connection.Outlet().Assign(connection.Inlet());
      else
        resolve(connection.Outlet());
    }
  }
}

// The list is built anew for each call and does not own the ejectors. A product of another class
// under the ejector code raises an error.
std::vector<TMultiEjector*> TPerformanceDB::EjectorProducts() {
  ReadWaitingProducts();
  std::vector<TMultiEjector*> ejectors;
  if (const TDBProductFamilyList* families = FamiliesInFuncCodeList(EjectorFunction))
    for (const auto& family : *families)
      for (const auto& product : family->DBProducts())
        ejectors.push_back(&ProductAs<TMultiEjector>(*product, "an ejector"));
  return ejectors;
}

// While the products wait only the flag is noted, the latest call winning, and ReadWaitingProducts
// prepares the ejectors once it has linked them.
void TPerformanceDB::PrepareEjectorData(bool DoLoadBin) {
  if (ProductsWaiting()) {
    FPrepareEjectorsAfterRead = DoLoadBin;
    return;
  }
  // Set to zero first, so that an error in the preparation leaves no maximum from earlier data.
  // The "fp::" is needed to reach the free function, since the plain name would find this method.
  FMaxPtsInEjectorMotiveEnvelope = 0;
  FMaxPtsInEjectorMotiveEnvelope = fp::PrepareEjectorData(*this, DoLoadBin);
}

// ---- component-data files ----

void TPerformanceDB::AppendLoadedComponent(std::unique_ptr<TACComponent> AComp) {
  // Unlike AddComponent this only takes ownership. The product cannot be found by a query until
  // IndexAllComponents has run, which also makes the expander copies.
  ReadWaitingProducts();
  if (!AComp)
    throw EFrostplannerError("An empty product cannot be added to the catalogue");
  FAllComponents.Add(std::move(AComp));
}

// Empties the products and the lists a load fills again. The valve station lists themselves stay
// and only lose their product pointers; the default selection values and refrigerant exceptions
// are not touched.
void TPerformanceDB::ClearCatalogue() {
  // Products read later would come back after the clearing.
  ReadWaitingProducts();
  FCurrentComponent = nullptr;
  FMainFunctionCodes = TDBMainFunctionCodeList();
  FMultiFunctionCodes = TDBMainFunctionCodeList();
  FAllMultiFunction.Clear();
  // The linked lists refer to products about to be freed.
  FSafetyValves.Clear();
  FChangeOverValves.clear();
  FComboValves.Clear();
  for (int i = 0; i < FQVZHouses.Count(); ++i)
    FQVZHouses[i]->SetComponent(nullptr);
  for (int i = 0; i < FQVZModules.Count(); ++i)
    FQVZModules[i]->SetModuleComponent(nullptr);
  // The products go only after the indexes, the linked lists and the remembered product, so that
  // none of these refers to a freed product.
  FAllComponents.Clear();
  FWantStdList.Clear();
  FComponentUsage.Clear();
  FCompUsageRefrigList.Clear();
  FVarnoltRefrigerants.Clear();
  FVarnoltLanguages.Clear();
  FProductFamilySorting.Clear();
  FMaxPtsInEjectorMotiveEnvelope = 0;
}

void TPerformanceDB::IndexAllComponents() {
  ReadWaitingProducts();
  // The count is taken before the loop because expander copies are appended to the same list. With
  // three products of which one is a reducer, the list grows to four but the loop still ends after
  // the third, so a copy is not indexed a second time.
  const int loaded = FAllComponents.Count();
  for (int i = 0; i < loaded; ++i) {
    // In the order AddComponent gives: the product, then its expander copy.
    TACComponent& product = *FAllComponents[i];
    IndexComponent(product);
    if (product.SupportsOneOfFunction(std::span<const int>(ReducerFunctions)))
      IndexComponent(AddExpanderCopy(product));
  }
  FVarnoltRefrigerants.Sort();
}

// Completes a catalogue whose products were only appended. Refrigerant exceptions are handed out
// first, so the reducers have theirs before indexing makes expander copies from them. Linking
// follows, as it searches the indexes, and the ejector data come last because the ejectors are
// found through them too.
void TPerformanceDB::FinishComponentDataLoad() {
  for (const auto& product : FAllComponents)
    FRefrigerantExceptions.CopyExceptionsToComponent(*product);
  IndexAllComponents();
  ConnectQVZ();
  ConnectSafety();
  SortOutConnections();
  // With the error code as argument the check does not throw: a folder that is missing or cannot
  // be examined counts as no folder.
  std::error_code error;
  const std::string& ejectorData = ModelSettings().EjectorDataFolder;
  PrepareEjectorData(!ejectorData.empty() && std::filesystem::is_directory(ejectorData, error));
}

// Exchanges the products together with everything that points to them: indexes, remembered
// product, station lists and linked safety lists. The products keep their addresses, so those
// pointers stay right as long as they move along. A new member that refers to products has to be
// added here.
void TPerformanceDB::SwapProducts(TPerformanceDB& Other) noexcept {
  FAllComponents.Swap(Other.FAllComponents);
  std::swap(FMainFunctionCodes, Other.FMainFunctionCodes);
  FAllMultiFunction.Swap(Other.FAllMultiFunction);
  std::swap(FMultiFunctionCodes, Other.FMultiFunctionCodes);
  std::swap(FCurrentComponent, Other.FCurrentComponent);
  std::swap(FQVZModules, Other.FQVZModules);
  std::swap(FQVZHouses, Other.FQVZHouses);
  std::swap(FQVZApplicationCodes, Other.FQVZApplicationCodes);
  std::swap(FQVZPredefined, Other.FQVZPredefined);
  std::swap(FQVZQuickSelect, Other.FQVZQuickSelect);
  std::swap(FSVApplications, Other.FSVApplications);
  std::swap(FSVConnectionDiagrams, Other.FSVConnectionDiagrams);
  std::swap(FSafetyValves, Other.FSafetyValves);
  std::swap(FChangeOverValves, Other.FChangeOverValves);
  std::swap(FComboValves, Other.FComboValves);
  std::swap(FRefrigerantExceptions, Other.FRefrigerantExceptions);
  std::swap(FMaxPtsInEjectorMotiveEnvelope, Other.FMaxPtsInEjectorMotiveEnvelope);
}

// A full load also replaces the lists that do not refer to products. A delayed read exchanges the
// products alone and leaves these as they are. The members that control the delayed read belong to
// the object and are swapped by neither method.
void TPerformanceDB::SwapContent(TPerformanceDB& Other) noexcept {
  SwapProducts(Other);
  std::swap(FWantStdList, Other.FWantStdList);
  std::swap(FDefaultSelectionValuesEU, Other.FDefaultSelectionValuesEU);
  std::swap(FDefaultSelectionValuesUS, Other.FDefaultSelectionValuesUS);
  std::swap(FComponentUsage, Other.FComponentUsage);
  std::swap(FCompUsageRefrigList, Other.FCompUsageRefrigList);
  std::swap(FVarnoltRefrigerants, Other.FVarnoltRefrigerants);
  std::swap(FVarnoltLanguages, Other.FVarnoltLanguages);
  std::swap(FProductFamilySorting, Other.FProductFamilySorting);
}

// ---- products read at their first use ----

void TPerformanceDB::SetProductsOnFirstUse(TProductRead Read, std::unique_ptr<TPerformanceDB> Families,
                                           std::function<void(const std::string&)> OnFailure,
                                           std::function<void()> OnFamiliesDisagree) {
  // The calling thread becomes the owner, the one thread that may later start the read. Notes left
  // from an earlier wait are dropped.
  FProductRead = std::move(Read);
  FFamilyProbes = std::move(Families);
  FOnProductReadFailure = std::move(OnFailure);
  FOnFamiliesDisagree = std::move(OnFamiliesDisagree);
  FPrepareEjectorsAfterRead.reset();
  FAfterProductRead.clear();
  FProductReadThread = std::this_thread::get_id();
  // Stored last and with release order: a thread that sees the flag set through its acquire load
  // also sees the owner's ID written above. An empty Read leaves the catalogue not waiting.
  FProductsPending.store(static_cast<bool>(FProductRead), std::memory_order_release);
}

// A kept step runs after a successful read, in the order the steps were given. If the read fails
// the steps are dropped. When nothing waits, the step runs at once, before this call returns.
void TPerformanceDB::WhenProductsRead(std::function<void()> Step) {
  if (ProductsWaiting())
    FAfterProductRead.push_back(std::move(Step));
  else if (Step)
    Step();
}

const TPerformanceDB& TPerformanceDB::FamilySource() const {
  // The probes go when the products are read, on the owner's thread.
  if (FProductsPending.load(std::memory_order_acquire) && std::this_thread::get_id() != FProductReadThread)
    throw EProductsFirstAskedOffOwnThread();
  return FFamilyProbes ? *FFamilyProbes : *this;
}

// Runs the delayed read once, at the first query that needs products. The products are read and
// linked in a separate catalogue and then swapped in. After that the probes go, the pending flag
// falls, the kept steps run and a difference in families is reported. A failure is not thrown to
// the query that caused it: it goes to the failure callback, the products stay as they were and no
// second attempt follows.
void TPerformanceDB::ReadWaitingProducts() const {
  if (!FProductsPending.load(std::memory_order_acquire))
    return;
  // Another thread would read them while the owner may read or query them as well.
  if (std::this_thread::get_id() != FProductReadThread)
    throw EProductsFirstAskedOffOwnThread();
  // Asked for again while the read runs: it answers from what it has read so far.
  if (!FProductRead)
    return;
  // The catalogue waits only as the process-wide object, which is never const itself: a const
  // query fills it as a load at the start would have.
  auto& self = const_cast<TPerformanceDB&>(*this);
  // Taken first: whatever the read or whoever is told of its failure asks for finds no wait.
  const TProductRead read = std::move(self.FProductRead);
  // A function object that was moved from need not be empty, so it is cleared by hand. The test
  // for an empty FProductRead above relies on it when a query comes in during the read.
  self.FProductRead = nullptr;
  const std::function<void(const std::string&)> onFailure = std::move(self.FOnProductReadFailure);
  self.FOnProductReadFailure = nullptr;
  const std::function<void()> onFamiliesDisagree = std::move(self.FOnFamiliesDisagree);
  self.FOnFamiliesDisagree = nullptr;
  const std::optional<bool> ejectors = self.FPrepareEjectorsAfterRead;
  self.FPrepareEjectorsAfterRead.reset();
  const std::vector<std::function<void()>> after = std::move(self.FAfterProductRead);
  self.FAfterProductRead.clear();
  bool failed = false;
  std::string failure;
  try {
    // An exception from here on destroys this object with whatever it has read, and the catalogue
    // itself is left unchanged.
    TPerformanceDB loaded;
    read(loaded);
    try {
      loaded.LinkProducts();
      if (ejectors)
        loaded.PrepareEjectorData(*ejectors);
    } catch (const ECatalogueLoadError&) {
      // Load errors already say what is wrong and pass unchanged. Other errors, such as a product
      // of the wrong class found while linking, are turned into a load error with some context.
      throw;
    } catch (const std::exception& error) {
      throw ECatalogueLoadError("The products of the line-component catalogue cannot be linked: " +
                                std::string(error.what()));
    }
    // Afterwards the local object holds the former products and frees them at the end of the
    // block.
    self.SwapProducts(loaded);
  } catch (const std::exception& error) {
    // Only noted here; the callback runs further down, when the catalogue no longer waits and can
    // be queried from within it.
    failed = true;
    failure = error.what();
  }
  // The probes may have come from a list kept beside the products rather than from the
  // products themselves: whoever chose from them is told when the products say otherwise.
  const bool disagreed = !failed && self.FFamilyProbes && self.FFamilyProbes->FamilyDigest() != self.FamilyDigest();
  // The families answer from the products' own index from now on, empty after a failure.
  self.FFamilyProbes.reset();
  // The flag falls only when the products are in place and the probes are gone. Until then a query
  // from another thread still raises its error instead of meeting a half-filled catalogue.
  self.FProductsPending.store(false, std::memory_order_release);
  QVZCatalogueReplaced();
  if (failed) {
    if (onFailure)
      onFailure(failure);
    return;
  }
  // The steps run on the finished catalogue, so they may query it freely, and before the report on
  // families.
  for (const std::function<void()>& step : after)
    if (step)
      step();
  if (disagreed && onFamiliesDisagree)
    onFamiliesDisagree();
}

// Writes the family structure of both indexes as text, so that two catalogues can be compared with
// one string comparison. Codes and families appear in index order, so a different order counts as
// a difference. Product IDs and the number of products do not appear, which lets probes with fewer
// products match the full catalogue.
std::string TPerformanceDB::FamilyDigest() const {
  std::string digest;
  const auto families = [&digest](const TDBProductFamilyList& List, int MainCode) {
    for (const auto& family : List) {
      digest += "  " + family->FamilyName();
      if (MainCode != 0)
        digest += " " + std::to_string(family->GetRelevantFunctionCode(MainCode));
      std::vector<std::string> infos;
      for (const auto& product : family->DBProducts())
        infos.push_back(product->InfoCode().InfoCodeStr());
      // Sorting and removing repeats makes the text independent of the order and number of
      // products: info codes B, A, B are written as A, B.
      std::sort(infos.begin(), infos.end());
      infos.erase(std::unique(infos.begin(), infos.end()), infos.end());
      for (const std::string& info : infos)
        digest += " [" + info + "]";
      digest += "\n";
    }
  };
  for (const TDBMainFunctionCodeList* index : {&FMainFunctionCodes, &FMultiFunctionCodes}) {
    digest += index == &FMainFunctionCodes ? "main\n" : "multi\n";
    for (const auto& main : *index) {
      digest += std::to_string(main->FunctionCode()) + "\n";
      families(main->Families(), main->FunctionCode());
      for (const auto& sub : main->SubFunctionCodes()) {
        digest += " " + std::to_string(sub->FunctionCode()) + "\n";
        // The 0 leaves out the relevant function code, which is derived from a main code and
        // written at that level only.
        families(sub->Families(), 0);
      }
    }
  }
  return digest;
}

// Loads a full set of data files into a second catalogue, completes it there and exchanges the
// contents at the end. An exception leaves the present products in place. Reading waiting products
// first keeps a later delayed read from replacing what is loaded here.
bool TPerformanceDB::LoadComponentData(const std::string& DataPath, bool Scrambled) {
  ReadWaitingProducts();
  // Read aside: a damaged file leaves this catalogue untouched.
  TPerformanceDB loaded;
  // The contents are exchanged as a whole at the end, so the present default values are copied in
  // beforehand: those the files do not replace survive the load.
  loaded.FDefaultSelectionValuesEU.Assign(FDefaultSelectionValuesEU);
  loaded.FDefaultSelectionValuesUS.Assign(FDefaultSelectionValuesUS);
  const bool result = ReadComponentDataFile(loaded, Scrambled, DataPath);

  // The lists that the load does not empty keep what they held when their file is absent.
  const std::string folder = ComponentDataFolder(DataPath);
  const std::string extension = ComponentDataExtension(Scrambled);
  // A file that cannot be examined counts as absent, without an exception.
  const auto absent = [&](std::string_view Name) {
    std::error_code error;
    return !std::filesystem::is_regular_file(folder + std::string(Name) + extension, error);
  };
  // Each entry pairs a file name with a swap of the list that file fills. Running the same swap
  // twice restores the first state, which is how the error path below takes it back.
  const std::vector<std::pair<std::string_view, std::function<void()>>> kept{
      {"QVZHouses", [&] { std::swap(loaded.FQVZHouses, FQVZHouses); }},
      {"QVZModules", [&] { std::swap(loaded.FQVZModules, FQVZModules); }},
      {"QVZApplicationCodes", [&] { std::swap(loaded.FQVZApplicationCodes, FQVZApplicationCodes); }},
      {"QVZPredefined", [&] { std::swap(loaded.FQVZPredefined, FQVZPredefined); }},
      {"QVZQuickSelect", [&] { std::swap(loaded.FQVZQuickSelect, FQVZQuickSelect); }},
      {"SVApplications", [&] { std::swap(loaded.FSVApplications, FSVApplications); }},
      {"SVConnectionDiagrams", [&] { std::swap(loaded.FSVConnectionDiagrams, FSVConnectionDiagrams); }},
      {"RefrigExceptions", [&] { std::swap(loaded.FRefrigerantExceptions, FRefrigerantExceptions); }},
  };
  std::vector<const std::function<void()>*> swapped;
  try {
    for (const auto& [name, swap] : kept)
      if (absent(name)) {
        swap();
        // The pointers stay valid because the table of swaps is constant and outlives this list.
        swapped.push_back(&swap);
      }
    // Linking happens after the kept lists have moved over, since stations, modules and exceptions
    // must be tied to the new products and not to the old.
    try {
      loaded.FinishComponentDataLoad();
    } catch (const ECatalogueLoadError&) {
      throw;
    } catch (const std::exception& error) {
      // A product filed under a function its class cannot serve (a solenoid valve listed as a
      // safety valve) is a fault of the files like any other.
      throw ECatalogueLoadError("The component data in \"" + folder + "\" cannot be linked: " + error.what());
    }
  } catch (...) {
    // Only the swaps actually made are undone. If the second of them had thrown, just the first
    // would be taken back.
    for (const std::function<void()>* swap : swapped)
      (*swap)();
    // The kept lists are back; unlink them from the products about to be freed.
    ConnectQVZ();
    throw;
  }
  // The local object now holds the former content and frees it on return, so pointers to former
  // products end with this call.
  SwapContent(loaded);
  // Stations built from the old station lists look theirs up again.
  QVZCatalogueReplaced();
  return result;
}

bool TPerformanceDB::LoadDatabaseFromBin(const std::string& DataPath) { return LoadComponentData(DataPath, true); }
bool TPerformanceDB::LoadDatabaseFromCSV(const std::string& DataPath) { return LoadComponentData(DataPath, false); }

// Both saves use the same writer as counterpart to the two loads above; the flag selects the
// scrambled or the plain form.
bool TPerformanceDB::SaveDatabaseToBin(const std::string& DataPath, TStringList& FileList) const {
  return WriteComponentDataFiles(*this, FileList, true, DataPath);
}

bool TPerformanceDB::SaveDatabaseToCSV(const std::string& DataPath, TStringList& FileList) const {
  return WriteComponentDataFiles(*this, FileList, false, DataPath);
}

bool TPerformanceDB::SaveDatabaseToCSVTables(const std::string& DataPath, TStringList& FileList) const {
  return ExportComponentDataTables(FAllComponents, DataPath, FileList);
}

// ---- the process-wide catalogue ----

namespace {

// A function-local static pointer, empty until GetPerformanceDB creates the catalogue or
// ReplacePerformanceDB supplies one.
std::unique_ptr<TPerformanceDB>& ProcessCatalogue() {
  static std::unique_ptr<TPerformanceDB> catalogue;
  return catalogue;
}

} // namespace

EProductsFirstAskedOffOwnThread::EProductsFirstAskedOffOwnThread()
    : std::logic_error("The line-component products were first asked for by work on another thread than the "
                       "catalogue's own: they must be read before such work starts") {}

// To be called on the catalogue's own thread before work is handed to others: a query from another
// thread raises an error while the products still wait.
void ReadProductsBeforeOtherThreads() { GetPerformanceDB().ReadWaitingProducts(); }

// Creation takes no lock, so the first call has to be finished before other threads ask for the
// catalogue. The reference holds until the catalogue is replaced or reset.
TPerformanceDB& GetPerformanceDB() {
  std::unique_ptr<TPerformanceDB>& catalogue = ProcessCatalogue();
  if (!catalogue)
    catalogue = std::make_unique<TPerformanceDB>();
  return *catalogue;
}

bool AddComponentToPerformanceDB(std::unique_ptr<TACComponent> AComp) {
  return GetPerformanceDB().AddComponent(std::move(AComp));
}

// An empty pointer is refused before anything changes. The assignment frees the former catalogue
// with its products, and stations are told only then, so that they look theirs up in the new one.
void ReplacePerformanceDB(std::unique_ptr<TPerformanceDB> ACatalogue) {
  if (!ACatalogue)
    throw EFrostplannerError("The product catalogue cannot be replaced by none");
  ProcessCatalogue() = std::move(ACatalogue);
  QVZCatalogueReplaced();
}

// The providers ask for the catalogue at each call instead of keeping a reference, so they follow
// a replacement without being installed again.
void InstallPerformanceDBProviders() {
  SetQVZCatalogueProvider([]() -> const TQVZCatalogue& { return GetPerformanceDB(); });
  SetEjectorCatalogueProvider([]() -> TEjectorCatalogue& { return GetPerformanceDB(); });
}

// The providers are removed first. One still installed would call GetPerformanceDB after the reset
// and so create a new, empty catalogue.
void ResetPerformanceDB() {
  SetQVZCatalogueProvider({});
  SetEjectorCatalogueProvider({});
  ProcessCatalogue().reset();
  QVZCatalogueReplaced();
}

} // namespace fp
