/*
 * Implements the lookup lists that sit beside the catalogue's products: usage records, refrigerant
 * exceptions, family sort orders and the safety-valve lists. Except for the usage records, which
 * are kept in a map, searches walk a vector from the front, so the first matching entry decides
 * and insertion order matters. Text lookups answer a missing entry with -1, a null pointer or a
 * default, while positional access raises EListError on a bad index. Usage records are owned here,
 * whereas the valve lists hold borrowed pointers whose valves must outlive the entries.
 */
#include "catalogue/UCatalogueLists.h"

#include <algorithm>

#include "equations/CSafetyValve.h"
#include "model/CFrostplannerComponent.h"
#include "properties/UEnumNames.h"
#include "properties/UExceptions.h"

namespace fp {

namespace {

// Runs before the cast to std::size_t in the index operators, since a negative index would
// otherwise become a huge offset into the vector.
void CheckIndex(int Index, int Count) {
  if (Index < 0 || Index >= Count)
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

} // namespace

// ---- TComponentUsage ----

TComponentUsage::TComponentUsage() { FAllowedLines.fill(true); }

// A negative enum value becomes a very large index after the cast, so one comparison covers both
// ends of the range. A line type out of range reads as not allowed, although the constructor
// allows every real one.
bool TComponentUsage::AllowedLines(TLineType LineType) const {
  const auto index = static_cast<std::size_t>(LineType);
  return index < FAllowedLines.size() && FAllowedLines[index];
}

void TComponentUsage::SetAllowedLines(TLineType LineType, bool Value) {
  const auto index = static_cast<std::size_t>(LineType);
  if (index < FAllowedLines.size())
    FAllowedLines[index] = Value;
}

// ---- TComponentUsageDictionary ----

TStringList TComponentUsageDictionary::SortedNames() {
  TStringList names;
  names.SetSorted(true);
  names.SetDuplicates(TDuplicates::dupIgnore);
  return names;
}

void TComponentUsageDictionary::Add(const std::string& Key, std::unique_ptr<TComponentUsage> Value) {
  if (!Value)
    throw EListError("An empty usage record cannot be added for the family \"" + Key + "\"");
  // Both checks come before the first change, so a throw leaves the map and the two family lists
  // in step.
  if (FItems.contains(Key))
    throw EListError("The product family \"" + Key + "\" has a usage record already");
  // Copied out first because Value is empty once it has been moved into the map.
  const TCommercialIndustrial kind = Value->CommercialIndustrial;
  const std::string family = Value->ProductFamily;
  FItems.emplace(Key, std::move(Value));
  // Each test excludes only the opposite market, so ciBoth passes both and the family is filed
  // twice, while ciCommercial reaches FCommercial alone. What is filed is the record's
  // ProductFamily, not Key, so IsCommercial and IsIndustrial answer by that name and Find by Key.
  if (kind != TCommercialIndustrial::ciIndustrial)
    FCommercial.Add(family);
  if (kind != TCommercialIndustrial::ciCommercial)
    FIndustrial.Add(family);
}

const TComponentUsage* TComponentUsageDictionary::Find(std::string_view Key) const {
  const auto found = FItems.find(Key);
  return found == FItems.end() ? nullptr : found->second.get();
}

// Destroys the records, so pointers obtained from Find are dangling afterwards.
void TComponentUsageDictionary::Clear() {
  FItems.clear();
  FIndustrial.Clear();
  FCommercial.Clear();
}

bool TComponentUsageDictionary::IsCommercial(std::string_view ProdFam) const { return FCommercial.Contains(ProdFam); }
bool TComponentUsageDictionary::IsIndustrial(std::string_view ProdFam) const { return FIndustrial.Contains(ProdFam); }

// ---- TRefrigerantExceptionList ----

int TRefrigerantExceptionList::AddValue(std::string_view AProductID, std::string_view AProductFamily,
                                        std::string_view ARNumberList) {
  TRefrigerantException entry{std::string(AProductID), std::string(AProductFamily),
                              TStringList::CreateDelimited(true, ';', TDuplicates::dupIgnore)};
  // For example, "R22; ;R22" leaves a single R22: the blank item is trimmed away and the repeat is
  // ignored. An empty list still appends an entry, one that forbids nothing.
  for (const std::string& item : SplitDelimited(ARNumberList, ';', true)) {
    const std::string name = Trim(item);
    if (!name.empty())
      entry.Exceptions.Add(name);
  }
  FItems.push_back(std::move(entry));
  return Count() - 1;
}

// The result points into the vector, so it holds only until the next AddValue or Clear. A second
// entry for the same product is stored but not reached from here.
const TRefrigerantException* TRefrigerantExceptionList::Find(std::string_view AProductID,
                                                             std::string_view AProductFamily) const {
  for (const TRefrigerantException& entry : FItems)
    if (SameText(entry.ProductID, AProductID) && SameText(entry.ProductFamily, AProductFamily))
      return &entry;
  return nullptr;
}

void TRefrigerantExceptionList::CopyExceptionsToComponent(TACComponent& AComponent) const {
  const TRefrigerantException* entry = Find(AComponent.ProductID(), AComponent.ProductFamily());
  if (entry == nullptr)
    return;
  TStringList& target = AComponent.RefrigExceptions();
  // The entry replaces the component's own exceptions instead of adding to them, so an entry
  // without names empties the list.
  target.Clear();
  for (const std::string& name : entry->Exceptions)
    target.Add(name);
}

bool TRefrigerantExceptionList::RefrigerantAllowed(std::string_view AProductID, std::string_view AProductFamily,
                                                   std::string_view ARNumber) const {
  // A product without an entry has no restrictions, so absence counts as allowed.
  const TRefrigerantException* entry = Find(AProductID, AProductFamily);
  return entry == nullptr || !entry->Exceptions.Contains(ARNumber);
}

const TRefrigerantException& TRefrigerantExceptionList::Items(int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<std::size_t>(Index)];
}

// ---- TDBProductFamilySortinginfoList ----

const TDBProductFamilySortinginfo& TDBProductFamilySortinginfoList::operator[](int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<std::size_t>(Index)];
}

int TDBProductFamilySortinginfoList::IndexOfFamily(std::string_view AFamily) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<std::size_t>(i)].FamilyName, AFamily))
      return i;
  return -1;
}

// Both conditions must hold on the same record, because one family can be listed under several
// function codes with different sort orders.
int TDBProductFamilySortinginfoList::IndexOfFamilyAndCompFunc(std::string_view AFamily, int ACompFunc) const {
  for (int i = 0; i < Count(); ++i) {
    const TDBProductFamilySortinginfo& info = FItems[static_cast<std::size_t>(i)];
    if (SameText(info.FamilyName, AFamily) && info.ComponentFunction == ACompFunc)
      return i;
  }
  return -1;
}

// ---- TDBProductFamilySorting ----

bool TDBProductFamilySorting::AddToList(std::string_view SelEnumStr, std::string_view AFamilyName, int ASortOrder,
                                        int ACompFunc) {
  const auto selType = EnumFromName<TACComponentSelectionType>(SelEnumStr);
  // The enum's ordinal doubles as the array index, so types after stEjector must be turned away
  // before FSortingInfo is accessed.
  if (!selType || static_cast<int>(*selType) >= NumSortedTypes)
    return false;
  FSortingInfo[static_cast<std::size_t>(*selType)].Add(
      {std::string(AFamilyName), static_cast<TACComponentFunction>(ACompFunc), ASortOrder});
  return true;
}

bool TDBProductFamilySorting::AddToList(std::string_view SelEnumStr, std::string_view AFamilyName,
                                        std::string_view ASortOrder, std::string_view ACompFunc) {
  int code = StrToIntDef(ACompFunc, 0);
  // Keeps the code within 0 to 65535 before the other overload casts it to TACComponentFunction;
  // 70000, for example, is stored as 0.
  if (code < 0 || code > 0xFFFF)
    code = 0;
  return AddToList(SelEnumStr, AFamilyName, StrToIntDef(ASortOrder, NoFamilySortOrder), code);
}

const TDBProductFamilySortinginfoList* TDBProductFamilySorting::SortingInfo(TACComponentSelectionType SelType) const {
  const int index = static_cast<int>(SelType);
  if (index < 0 || index >= NumSortedTypes)
    return nullptr;
  return &FSortingInfo[static_cast<std::size_t>(index)];
}

void TDBProductFamilySorting::Clear() {
  for (TDBProductFamilySortinginfoList& list : FSortingInfo)
    list.Clear();
}

int TDBProductFamilySorting::Count() const {
  int count = 0;
  for (const TDBProductFamilySortinginfoList& list : FSortingInfo)
    count += list.Count();
  return count;
}

int TDBProductFamilySorting::GetSortOrder(TACComponentSelectionType SelType, int ACompFunc,
                                          std::string_view AFamily) const {
  const TDBProductFamilySortinginfoList* list = SortingInfo(SelType);
  if (list == nullptr)
    return NoFamilySortOrder;
  const int index = list->IndexOfFamilyAndCompFunc(AFamily, ACompFunc);
  return index < 0 ? NoFamilySortOrder : (*list)[index].SortOrder;
}

// Derives the selection type from the function code, then searches that type's list for the same
// code.
int TDBProductFamilySorting::GetSortOrder(int ACompFunc, std::string_view AFamily) const {
  return GetSortOrder(ComponentFunctionToSelectionType(ACompFunc), ACompFunc, AFamily);
}

// Lines follow selection type order, then insertion order as they are added. The function code
// precedes the sort order here, the reverse of AddToList's parameters.
void TDBProductFamilySorting::FillToList(TStringList& AList) const {
  for (int type = 0; type < NumSortedTypes; ++type)
    for (const TDBProductFamilySortinginfo& info : FSortingInfo[static_cast<std::size_t>(type)])
      AList.Add(JoinCommaText({EnumName(static_cast<TACComponentSelectionType>(type)), info.FamilyName,
                               std::to_string(info.ComponentFunction), std::to_string(info.SortOrder)}));
}

// ---- safety-valve lists ----

TSafetyValve* TDBSafetyValveList::operator[](int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<std::size_t>(Index)];
}

int TDBSafetyValveList::IndexOfProductID(std::string_view AProductID) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<std::size_t>(i)]->ProductID(), AProductID))
      return i;
  return -1;
}

const TDBSafetyAndChangeover& TDBSafetyAndChangeoverList::operator[](int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<std::size_t>(Index)];
}

int TDBSafetyAndChangeoverList::IndexOfProductID(std::string_view AProductID) const {
  for (int i = 0; i < Count(); ++i) {
    // The combination pointer may be null, so it is tested before its ID is read. The IDs of the
    // two paired valves are not compared.
    const TSVSafetyAndChangeover* product = FItems[static_cast<std::size_t>(i)].SafetyAndChangeover;
    if (product != nullptr && SameText(product->ProductID(), AProductID))
      return i;
  }
  return -1;
}

} // namespace fp
