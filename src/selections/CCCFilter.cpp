/*
 * Holds the choices that narrow the database down to candidates, and copies, compares, stores and
 * resets them. The overrides in both descendants run the base step first and then handle their own
 * fields, so a filter assigned from the other kind takes over the shared part and keeps its own
 * applications and lists. Sets are stored as integers under keys that begin with the caller's
 * prefix. Loading falls back to the same constants that SetDefaultValues uses, which keeps a
 * missing key and a reset in step.
 */
#include "selections/CCCFilter.h"

#include "compressors/CCountryAndRegion.h"
#include "model/CDataStorage.h"
#include "properties/UText.h"
#include "selections/USelectionContext.h"

namespace fp {

namespace {

using enum TCompressorType;
using enum TCapacityControl;

// Shared by SetDefaultValues and the fallbacks in LoadFromStorage; a change here alters both.
constexpr TCompressorTypeSet DefaultTypes{ctRecip, ctScroll};
constexpr TCapacityControlSet DefaultControls{ccFixedSpeed, ccVariableSpeed};
// The full set is the unrestricted state. Unlike the string lists, an empty application set does
// not mean "no restriction": a product is admitted when it shares an application with the filter,
// and nothing can share one with an empty set.
constexpr TCompApplicationSet AllCompApplications{
    TCompApplication::caRefrigerationMT, TCompApplication::caRefrigerationLT, TCompApplication::caHeating,
    TCompApplication::caAirConditioning};
constexpr TCondApplicationSet AllCondApplications{TCondApplication::caCondUnitMT, TCondApplication::caCondUnitLT,
                                                  TCondApplication::caCondUnitUniversal};

// No separator is added, so the prefix has to bring its own: "CompressorFilter_" and "Manifold"
// give "CompressorFilter_Manifold".
std::string KeyOf(std::string_view Prefix, std::string_view Name) { return std::string(Prefix) + std::string(Name); }

// Makes a list behave like a set: a name added twice is held once, and the order of adding does
// not matter.
void MakeSortedList(TStringList& List) {
  List.SetSorted(true);
  List.SetDuplicates(TDuplicates::dupIgnore);
}

} // namespace

// ---- base ----

TCCFilter::TCCFilter() = default;

void TCCFilter::Assign(const TCCFilter& AFilter) {
  // Clearing the refrigerants below would otherwise empty the list that is about to be copied.
  if (&AFilter == this)
    return;
  FRefrigerants.Clear();
  for (const std::string& r : AFilter.FRefrigerants)
    FRefrigerants.Add(r);
  FPowerSupply = AFilter.FPowerSupply;
  FCompressorTypes = AFilter.FCompressorTypes;
  FCapacityControls = AFilter.FCapacityControls;
  FManifold = AFilter.FManifold;
  FDiscontinued = AFilter.FDiscontinued;
  FPowerCodes.Assign(AFilter.FPowerCodes);
  FSelectionMode = AFilter.FSelectionMode;
  FModelName = AFilter.FModelName;
  FTypeName = AFilter.FTypeName;
  FCodeNumber = AFilter.FCodeNumber;
}

void TCCFilter::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Prefix) const {
  AStorage.WriteStringList(Section, KeyOf(Prefix, "Refrigerants"), FRefrigerants);
  SaveEnum(FPowerSupply, AStorage, Section, KeyOf(Prefix, "PowerSupply"));
  AStorage.WriteInteger(Section, KeyOf(Prefix, "CompressorTypes"), CompressorTypeSetToInt(FCompressorTypes));
  // The control sets sit in one array indexed by compressor type, but get a key per type, so that
  // the stored form does not depend on the array's layout.
  AStorage.WriteInteger(Section, KeyOf(Prefix, "CapacityControlsRecip"),
                        CapacityControlSetToInt(GetCapacityControls(ctRecip)));
  AStorage.WriteInteger(Section, KeyOf(Prefix, "CapacityControlsScroll"),
                        CapacityControlSetToInt(GetCapacityControls(ctScroll)));
  AStorage.WriteBool(Section, KeyOf(Prefix, "Manifold"), FManifold);
  AStorage.WriteBool(Section, KeyOf(Prefix, "Discontinued"), FDiscontinued);
  FPowerCodes.SaveToStorage(AStorage, Section, KeyOf(Prefix, "PowerCodes_"));
  SaveEnum(FSelectionMode, AStorage, Section, KeyOf(Prefix, "SelectionMode"));
  AStorage.WriteString(Section, KeyOf(Prefix, "ModelName"), FModelName);
  AStorage.WriteString(Section, KeyOf(Prefix, "TypeName"), FTypeName);
  AStorage.WriteString(Section, KeyOf(Prefix, "CodeNumber"), FCodeNumber);
}

void TCCFilter::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Prefix) {
  // Emptied before reading, so that refrigerants held earlier cannot outlast a missing key.
  FRefrigerants.Clear();
  AStorage.ReadStringList(Section, KeyOf(Prefix, "Refrigerants"), FRefrigerants);
  // The fallback differs from the field's initial psUndefined: a filter loaded without a stored
  // supply comes out as 50 Hz.
  LoadEnum(FPowerSupply, AStorage, Section, KeyOf(Prefix, "PowerSupply"), TPowerSupply::ps50Hz);
  // The default set takes the same way through the integer form as a stored one, so a single
  // conversion serves both cases.
  FCompressorTypes = IntToCompressorTypeSet(
      AStorage.ReadInteger(Section, KeyOf(Prefix, "CompressorTypes"), CompressorTypeSetToInt(DefaultTypes)));
  SetCapacityControls(ctRecip, IntToCapacityControlSet(AStorage.ReadInteger(
                                   Section, KeyOf(Prefix, "CapacityControlsRecip"), CapacityControlSetToInt(DefaultControls))));
  SetCapacityControls(ctScroll, IntToCapacityControlSet(AStorage.ReadInteger(
                                    Section, KeyOf(Prefix, "CapacityControlsScroll"), CapacityControlSetToInt(DefaultControls))));
  FManifold = AStorage.ReadBool(Section, KeyOf(Prefix, "Manifold"), true);
  FDiscontinued = AStorage.ReadBool(Section, KeyOf(Prefix, "Discontinued"), false);
  FPowerCodes.LoadFromStorage(AStorage, Section, KeyOf(Prefix, "PowerCodes_"));
  LoadEnum(FSelectionMode, AStorage, Section, KeyOf(Prefix, "SelectionMode"), TCCSelectionMode::csmFilter);
  FModelName = AStorage.ReadString(Section, KeyOf(Prefix, "ModelName"), "");
  FTypeName = AStorage.ReadString(Section, KeyOf(Prefix, "TypeName"), "");
  FCodeNumber = AStorage.ReadString(Section, KeyOf(Prefix, "CodeNumber"), "");
}

void TCCFilter::SetDefaultValues() {
  FPowerSupply = TPowerSupply::ps50Hz;
  FCompressorTypes = DefaultTypes;
  // One set for each of the two slots that GetCapacityControls indexes by compressor type.
  FCapacityControls = {DefaultControls, DefaultControls};
  FManifold = true;
  FDiscontinued = false;
  FSelectionMode = TCCSelectionMode::csmFilter;
  FModelName.clear();
  FTypeName.clear();
  FCodeNumber.clear();
  FRefrigerants.Clear();
}

bool TCCFilter::IsEqual(const TCCFilter& AFilter) const {
  if (FPowerSupply != AFilter.FPowerSupply || FCompressorTypes != AFilter.FCompressorTypes ||
      FCapacityControls != AFilter.FCapacityControls || FManifold != AFilter.FManifold ||
      FDiscontinued != AFilter.FDiscontinued || FPowerCodes.Count() != AFilter.FPowerCodes.Count())
    return false;
  // Compared position by position, so the same codes in another order make the filters unequal.
  // The counts were found equal above, which keeps the index valid in both lists.
  for (int i = 0; i < FPowerCodes.Count(); ++i)
    if (!SameText(FPowerCodes[i].StringRepresentation(), AFilter.FPowerCodes[i].StringRepresentation()))
      return false;
  return true;
}

// UpdateValidModels asks this to decide whether the variable-speed products are scanned in
// addition to the filter's own supply, and whether they become speed candidates.
bool TCCFilter::AllowsVariableSpeed() const {
  return GetCapacityControls(ctRecip).Contains(ccVariableSpeed) || GetCapacityControls(ctScroll).Contains(ccVariableSpeed);
}

// ---- compressor filter ----

TCCCompressorFilter::TCCCompressorFilter() : FCompApplications(AllCompApplications) {}

void TCCCompressorFilter::Assign(const TCCFilter& AFilter) {
  TCCFilter::Assign(AFilter);
  // The cast gives null for a condensing-unit filter; the applications held here then stay as they
  // are.
  if (const auto* source = dynamic_cast<const TCCCompressorFilter*>(&AFilter))
    FCompApplications = source->FCompApplications;
}

void TCCCompressorFilter::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                        std::string_view Prefix) const {
  TCCFilter::SaveToStorage(AStorage, Section, Prefix);
  AStorage.WriteInteger(Section, KeyOf(Prefix, "CompApplications"), CompApplicationSetToInt(FCompApplications));
}

void TCCCompressorFilter::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Prefix) {
  TCCFilter::LoadFromStorage(AStorage, Section, Prefix);
  FCompApplications = IntToCompApplicationSet(
      AStorage.ReadInteger(Section, KeyOf(Prefix, "CompApplications"), CompApplicationSetToInt(AllCompApplications)));
}

void TCCCompressorFilter::SetDefaultValues() {
  TCCFilter::SetDefaultValues();
  FCompApplications = AllCompApplications;
}

// ---- condensing-unit filter ----

TCCCondensingUnitFilter::TCCCondensingUnitFilter() : FCondApplications(AllCondApplications) {
  // Done once here: the later methods refill these lists through Clear and Add and do not set this
  // again.
  MakeSortedList(FRegions);
  MakeSortedList(FRanges);
  MakeSortedList(FVersions);
}

void TCCCondensingUnitFilter::Assign(const TCCFilter& AFilter) {
  TCCFilter::Assign(AFilter);
  const auto* source = dynamic_cast<const TCCCondensingUnitFilter*>(&AFilter);
  // Covers a filter of another kind as well as self-assignment, where Clear would empty the list
  // the inner loop reads.
  if (source == nullptr || source == this)
    return;
  FCondApplications = source->FCondApplications;
  for (auto [mine, theirs] : {std::pair{&FRegions, &source->FRegions}, std::pair{&FRanges, &source->FRanges},
                              std::pair{&FVersions, &source->FVersions}}) {
    mine->Clear();
    for (const std::string& s : *theirs)
      mine->Add(s);
  }
}

void TCCCondensingUnitFilter::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                            std::string_view Prefix) const {
  TCCFilter::SaveToStorage(AStorage, Section, Prefix);
  AStorage.WriteInteger(Section, KeyOf(Prefix, "CondApplications"), CondApplicationSetToInt(FCondApplications));
  AStorage.WriteStringList(Section, KeyOf(Prefix, "Regions"), FRegions);
  AStorage.WriteStringList(Section, KeyOf(Prefix, "Ranges"), FRanges);
  AStorage.WriteStringList(Section, KeyOf(Prefix, "Versions"), FVersions);
}

void TCCCondensingUnitFilter::LoadFromStorage(TDataStorage& AStorage, std::string_view Section,
                                              std::string_view Prefix) {
  TCCFilter::LoadFromStorage(AStorage, Section, Prefix);
  FCondApplications = IntToCondApplicationSet(
      AStorage.ReadInteger(Section, KeyOf(Prefix, "CondApplications"), CondApplicationSetToInt(AllCondApplications)));
  // A stored list replaces the one held; an absent list leaves it.
  for (auto [name, list] : {std::pair{"Regions", &FRegions}, std::pair{"Ranges", &FRanges},
                            std::pair{"Versions", &FVersions}}) {
    // Read into a separate list first, so the held one stays untouched until it is known that
    // something was stored.
    TStringList stored;
    AStorage.ReadStringList(Section, KeyOf(Prefix, name), stored);
    // An empty result has two meanings. With the key present, the user's stored choice was an
    // empty list and the held one is cleared; with the key absent, the held list stays.
    if (stored.Empty() && !AStorage.ValueExists(Section, KeyOf(Prefix, name)))
      continue;
    list->Clear();
    for (const std::string& s : stored)
      list->Add(s);
  }
}

void TCCCondensingUnitFilter::SetDefaultValues() {
  TCCFilter::SetDefaultValues();
  FCondApplications = AllCondApplications;
  FRegions.Clear();
  FRanges.Clear();
  FVersions.Clear();
}

void TCCCondensingUnitFilter::InitRegion() {
  FRegions.Clear();
  const ISelectionContext& context = SelectionContext();
  // The regions were cleared above, so leaving here means no region restriction.
  if (context.CountryGlobal())
    return;
  const std::string region = CountryAndRegionList().RegionCC(context.CountryCode());
  // Adding an empty name would make the list non-empty, and Admit would then start to test regions
  // against it.
  if (!region.empty())
    FRegions.Add(region);
}

} // namespace fp
