/*
 * Builds and keeps the selection state of product families, group by group, for line components
 * and for compressors. The line-component constructor walks a fixed table, asks the catalogue for
 * the families under the function codes of a group, and stores the group at its own index.
 * Comparing, copying and storing then run over the group indexes through GetItems and leave the
 * families to the group object. Families are matched by position when compared or copied, and by
 * name in storage, so two lists that are compared or assigned must be filled from the same
 * catalogue. The visibility flags start false and decide what a comparison looks at.
 */
#include "session/CSelectedFamilies.h"

#include <array>

#include "catalogue/CPerformanceDB.h"
#include "model/CDataStorage.h"
#include "model/CFrostplannerComponent.h"
#include "session/CPreferences.h"
#include "properties/UExceptions.h"
#include "properties/UTranslate.h"
#include "selections/UCommonFunctions.h"

namespace fp {

namespace {

struct TGroupDef {
  // Index into FGroups and the number in the storage section name, so changing it detaches the
  // saved selections of the group.
  int Group;
  std::string_view TabCaption;
  // Empty: the display text of the only code.
  std::string_view Header;
  // Must not be empty: the first code supplies the header text when Header is empty, also for
  // group 0 with its three codes.
  std::vector<int> Codes;
};

// In the order the groups are built.
const std::vector<TGroupDef>& GroupDefs() {
  static const std::vector<TGroupDef> defs{
      {0, trNoop("Control valve"), "", {300, 1601, 1602}},
      {1, trNoop("Solenoid valve"), "", {100}},
      {2, trNoop("Check valve"), "", {200}},
      {3, trNoop("Stop valve"), "", {1000}},
      {4, trNoop("QVZ"), "", {500}},
      {5, trNoop("Water valve"), "", {6000}},
      {6, trNoop("Safety relief valve"), "", {5000}},
      {7, trNoop("Electronic expansion valve"), trNoop("Electronic expansion valves"), {403, 404}},
      {8, trNoop("TXV"), "", {402}},
      {9, trNoop("Manual expansion valve"), "", {401}},
      {10, trNoop("Expansion float"), "", {405}},
      {18, trNoop("High pressure valve"), trNoop("Transcritical high pressure valves"), {1501}},
      {19, trNoop("Gas bypass valve"), trNoop("Transcritical gas bypass valves"), {1502}},
      {20, trNoop("Constant inlet pressure valve"), trNoop("Constant inlet pressure valves"), {1601}},
      {21, trNoop("Constant outlet pressure valve"), trNoop("Constant outlet pressure valves"), {1602}},
      {22, trNoop("Constant pressure difference valve"), trNoop("Constant pressure difference valves"), {1603}},
      {11, trNoop("Filter"), "", {1400}},
      {12, trNoop("Filter drier"), "", {1200}},
      {13, trNoop("Burnout filter"), "", {1300}},
      {14, trNoop("Sight glass"), "", {1100}},
      {15, trNoop("Piping"), trNoop("Piping"), {2101, 2102, 2201, 2202, 2203, 2204, 2298, 2299, 2601, 2602, 2701,
                                                  2702, 2703, 2704, 2748, 2749, 3101, 3102, 3201, 3202, 3203, 3204,
                                                  3248, 3249}},
      {16, trNoop("Internal HX"), "", {4000}},
      {17, trNoop("Distributer"), "", {900}},
      {23, trNoop("Constant DP"), "", {4100}},
      {24, trNoop("Ejector"), "", {4300}},
  };
  return defs;
}

// Section "Families" and group 4 give "Families_4".
std::string GroupSection(std::string_view Section, int Group) {
  return std::string(Section) + "_" + std::to_string(Group);
}

// The list is const but the group comes back modifiable, because constness does not pass through
// unique_ptr. The const GetItems methods rely on this, and Assign and LoadFromStorage change
// groups through them.
TACSelectedFamilies& GroupAt(const std::vector<std::unique_ptr<TACSelectedFamilies>>& Groups, int Index) {
  if (Index < 0 || Index >= static_cast<int>(Groups.size()))
    throw EListError("Family group index out of bounds (" + std::to_string(Index) + ")");
  return *Groups[static_cast<std::size_t>(Index)];
}

} // namespace

// The PrefVisible flags of this group decide what is compared; those of AGroup are not read.
// Entries beyond the shorter list are ignored, and with no family marked PrefVisible the result is
// true.
bool TACSelectedFamilies::IsEqual(const TACSelectedFamilies& AGroup) const {
  for (std::size_t i = 0; i < FItems.size() && i < AGroup.FItems.size(); ++i)
    if (FItems[i].PrefVisible && FItems[i].Selected != AGroup.FItems[i].Selected)
      return false;
  return true;
}

// Names are not checked and PrefVisible is not copied, so the target keeps its own dialog state.
// Surplus entries in a longer target keep their selection.
void TACSelectedFamilies::Assign(const TACSelectedFamilies& AGroup) {
  for (std::size_t i = 0; i < FItems.size() && i < AGroup.FItems.size(); ++i)
    FItems[i].Selected = AGroup.FItems[i].Selected;
}

bool TACSelectedFamilies::AnySelected() const {
  for (const TACSelectedFamily& family : FItems)
    if (family.Selected)
      return true;
  return false;
}

void TACSelectedFamilies::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  for (const TACSelectedFamily& family : FItems)
    AStorage.WriteBool(Section, family.FamilyName, family.Selected);
}

// Replaces whatever was selected before: a family deselected in memory becomes selected again when
// its key is absent.
void TACSelectedFamilies::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  for (TACSelectedFamily& family : FItems)
    family.Selected = AStorage.ReadBool(Section, family.FamilyName, true);
}

TACSelectedFamiliesList::TACSelectedFamiliesList(const TPerformanceDB& Catalogue,
                                                 const TFunctionTextLookup& FunctionText) {
  // Creates the 25 slots as null pointers first, because the table does not fill them in index
  // order.
  FGroups.resize(NumGroups);
  for (const TGroupDef& def : GroupDefs()) {
    auto group = std::make_unique<TACSelectedFamilies>();
    group->FTabCaption = tr(def.TabCaption);
    if (!def.Header.empty())
      group->FHeader = tr(def.Header);
    else
      group->FHeader = FunctionText ? FunctionText(def.Codes.front()) : ComponentFunctionToString(def.Codes.front());
    std::vector<TDBProductFamilyWithFunctionCode> families;
    if (def.Group == ValveStationGroup)
      Catalogue.FamiliesInFuncCodesMulti(def.Codes, families);
    else
      Catalogue.FamiliesInFuncCodes(def.Codes, families);
    for (const TDBProductFamilyWithFunctionCode& family : families)
      group->Add({family.FamilyName, true, false, family.FunctionCode});
    group->FComponentFunctions = def.Codes;
    FGroups[static_cast<std::size_t>(def.Group)] = std::move(group);
  }
}

TACSelectedFamilies& TACSelectedFamiliesList::GetItems(int Index) const { return GroupAt(FGroups, Index); }

// ComIn is set on each normal return, also when the result is false. An Index out of range throws
// EListError before ComIn is touched.
bool TACSelectedFamiliesList::HasComponents(int Index, int& ComIn, const TPreferences* Current,
                                            TPerformanceDB& Catalogue,
                                            const std::function<bool(const TInfoCode&)>& ValidInfoCode) const {
  constexpr int Both = 0, Commercial = 1, Industrial = 2;
  const TACSelectedFamilies& group = GetItems(Index);
  ComIn = Both;
  if (Index == ValveStationGroup)
    return false;
  if (Index == PipingGroup) {
    const bool steel = Current == nullptr || Current->FSteelPipeDIN || Current->FStainlessPipeDIN ||
                       Current->FSteelPipeANSI;
    const bool copper = Current == nullptr || Current->FCopperPipeDIN || Current->FCopperPipeANSI;
    // Steel alone gives Industrial, steel with copper gives Both, and without steel the scope is
    // Commercial whatever copper says.
    ComIn = !steel ? Commercial : (copper ? Both : Industrial);
    return true;
  }
  if (Index == SafetyValveGroup) {
    ComIn = Industrial;
    for (int i = 0; i < group.Count(); ++i) {
      const TACSelectedFamily& family = group.Items(i);
      if (!family.Selected)
        continue;
      // One matching family settles the answer, so the remaining ones are not queried.
      if (Catalogue.FamilyHasInfoCode(family.FuncCode, family.FamilyName, ValidInfoCode))
        return true;
    }
    return false;
  }
  bool any = false;
  for (int i = 0; i < group.Count(); ++i) {
    const TACSelectedFamily& family = group.Items(i);
    if (!family.Selected)
      continue;
    const bool commercial = Catalogue.ComponentUsage().IsCommercial(family.FamilyName);
    const bool industrial = Catalogue.ComponentUsage().IsIndustrial(family.FamilyName);
    // A family with neither usage flag counts as Industrial.
    const int scope = commercial && !industrial ? Commercial : (commercial && industrial ? Both : Industrial);
    // The first selected family has to set the scope outright, since ComIn starts at 0, which is
    // also the value of Both. Compared with that start value, a single Commercial family would end
    // as Both. With scopes 1 and then 2, ComIn goes from 1 to 0.
    if (!any)
      ComIn = scope;
    else if (scope != ComIn)
      ComIn = Both;
    any = true;
    // Both cannot be narrowed by later families, so the search stops.
    if (ComIn == Both)
      return true;
  }
  return any;
}

// Overwrites the selection in every group, the valve stations and piping included. A family used
// in both scopes stays selected under either one; a family filed under neither is deselected by
// both single scopes.
void TACSelectedFamiliesList::SetIndustialCommercial(TCommercialIndustrial ComIn, const TPerformanceDB& Catalogue) {
  for (const auto& group : FGroups)
    for (int i = 0; i < group->Count(); ++i) {
      TACSelectedFamily& family = group->Items(i);
      switch (ComIn) {
      case TCommercialIndustrial::ciBoth:
        family.Selected = true;
        break;
      case TCommercialIndustrial::ciCommercial:
        family.Selected = Catalogue.ComponentUsage().IsCommercial(family.FamilyName);
        break;
      case TCommercialIndustrial::ciIndustrial:
        family.Selected = Catalogue.ComponentUsage().IsIndustrial(family.FamilyName);
        break;
      }
    }
}

bool TACSelectedFamiliesList::IsEqual(const TACSelectedFamiliesList& AList) const {
  for (int i = 0; i < NumGroups; ++i) {
    // Visibility is taken from this list only, so the result can depend on which list is asked.
    // While no group here is visible, the lists count as equal.
    if (i == ValveStationGroup || i == PipingGroup || !GetItems(i).FVisible)
      continue;
    if (!GetItems(i).IsEqual(AList.GetItems(i)))
      return false;
  }
  return true;
}

// Copies the groups that IsEqual skips as well, but not FVisible.
void TACSelectedFamiliesList::Assign(const TACSelectedFamiliesList& AList) {
  for (int i = 0; i < NumGroups; ++i)
    GetItems(i).Assign(AList.GetItems(i));
}

// A section per group keeps apart the entries of a family that occurs in two groups under the same
// name.
void TACSelectedFamiliesList::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  for (int i = 0; i < NumGroups; ++i)
    GetItems(i).SaveToStorage(AStorage, GroupSection(Section, i));
}

void TACSelectedFamiliesList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  for (int i = 0; i < NumGroups; ++i)
    GetItems(i).LoadFromStorage(AStorage, GroupSection(Section, i));
}

TCCSelectedFamiliesList::TCCSelectedFamiliesList(const TFunctionTextLookup& CCFunctionText) {
  const std::array<std::string_view, NumGroups> captions{trNoop("Compressors"), trNoop("Condensing units")};
  for (int i = 0; i < NumGroups; ++i) {
    auto group = std::make_unique<TACSelectedFamilies>();
    group->FTabCaption = tr(captions[static_cast<std::size_t>(i)]);
    // Gives 100 for the compressors and 200 for the condensing units. The line-component table
    // uses the same numbers for solenoid and check valves, so the text must come from the
    // compressor look-up.
    const int code = (i + 1) * 100;
    group->FHeader = CCFunctionText ? CCFunctionText(code) : CCComponentFunctionToString(code);
    group->FComponentFunctions = {code};
    // Appending in loop order makes the position equal to the group index.
    FGroups.push_back(std::move(group));
  }
}

TACSelectedFamilies& TCCSelectedFamiliesList::GetItems(int Index) const { return GroupAt(FGroups, Index); }

bool TCCSelectedFamiliesList::HasComponents(int Index) const { return GetItems(Index).AnySelected(); }

// Unlike the line-component list, this one compares its groups whether or not FVisible is set.
bool TCCSelectedFamiliesList::IsEqual(const TCCSelectedFamiliesList& AList) const {
  for (int i = 0; i < NumGroups; ++i)
    if (!GetItems(i).IsEqual(AList.GetItems(i)))
      return false;
  return true;
}

void TCCSelectedFamiliesList::Assign(const TCCSelectedFamiliesList& AList) {
  for (int i = 0; i < NumGroups; ++i)
    GetItems(i).Assign(AList.GetItems(i));
}

void TCCSelectedFamiliesList::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  for (int i = 0; i < NumGroups; ++i)
    GetItems(i).SaveToStorage(AStorage, GroupSection(Section, i));
}

void TCCSelectedFamiliesList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  for (int i = 0; i < NumGroups; ++i)
    GetItems(i).LoadFromStorage(AStorage, GroupSection(Section, i));
}

} // namespace fp
