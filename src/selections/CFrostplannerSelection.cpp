/*
 * Keeps selections as a tree, each owning a list of nested ones, and saves, reads and copies that
 * tree recursively. A list writes the kind of each entry and lets the selection write its own
 * section. On reading, the kind gives a class name, the name finds a factory in one shared
 * registry, and the selection made there reads itself. Factories must therefore be registered
 * before a list is read, or its entries are left out with a load error. Beside the tree,
 * report-item lists tell weakly held watches when pointers to their items need to be fetched
 * again.
 */
#include "selections/CFrostplannerSelection.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <numeric>
#include <utility>

#include "model/CDataStorage.h"
#include "model/COperatingConditions.h"
#include "model/UCommonTypes.h"
#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"

namespace fp {

namespace {

// Indexed by the ordinal of the kind, so the rows must stay in the order of the enumeration:
// skCompressor has ordinal 6 and finds the seventh row, "TCCSelection". A kind added to the
// enumeration without a row here still compiles and gets an empty name.
constexpr std::array<std::string_view, EnumCount<TSelectionKind>()> KindClassNames{
    "TACSelectionLine",        // skSingleComponent
    "TACSelectionLine",        // skLineCalculation
    "TACSelectionLine",        // skQVZ
    "TACSelectionLine",        // skWaterValve
    "TACSelectionLine",        // skSafetyValve
    "TACSelectionLine",        // skInternalHX
    "TCCSelection",            // skCompressor
    "TCCSelection",            // skCondensingUnit
    "TELSelection",            // skElectronicControl
    "TIndustrialValveStation", // skIndEvapValveStation
    "TACSelectionLine",        // skMultiLineGraph
    "TCommercialColdRoom",     // skColdRoom
    "TACSelectionLine",        // skRoomController
    "TACSelectionLine",        // skRoomDetails
};

// Lock guards Factories, and each function that touches the map takes it first. The map ignores
// letter case, so two spellings of a class name share one entry.
struct TSelectionClassRegistry {
  std::mutex Lock;
  std::map<std::string, TSelectionFactory, TCaseInsensitiveLess> Factories;
};

// The registry is built on the first call, so a registration made while other static objects are
// still being constructed finds it ready.
TSelectionClassRegistry& Registry() {
  static TSelectionClassRegistry registry;
  return registry;
}

std::string Indexed(std::string_view Prefix, int Index) { return std::string(Prefix) + std::to_string(Index); }

const std::string ListLoader = "TFrostplannerSelectionList.LoadFromStorage - ";

} // namespace

std::string_view SelectionKindClassName(TSelectionKind Kind) {
  const int ordinal = Ord(Kind);
  // A kind cast from a number outside the enumeration gets an empty name instead of a read past
  // the table.
  if (ordinal < 0 || ordinal >= static_cast<int>(KindClassNames.size()))
    return {};
  return KindClassNames[static_cast<std::size_t>(ordinal)];
}

void SelectionKindCaption(TSelectionKind Kind, std::string& Caption) {
  switch (Kind) {
  case TSelectionKind::skIndEvapValveStation: Caption = tr("Evaporator valve station"); break;
  case TSelectionKind::skColdRoom: Caption = tr("Cold room"); break;
  case TSelectionKind::skRoomController: Caption = tr("Cold room controller"); break;
  case TSelectionKind::skRoomDetails: Caption = tr("Cold room details"); break;
  default: break;
  }
}

// ---- report items ----

void TReportItemWatch::Mark() {
  // A watch reports once. FChanged is set before OnChange runs, so a listener that causes another
  // change does not get called again from inside itself.
  if (FChanged)
    return;
  FChanged = true;
  if (OnChange)
    OnChange();
}

// The items are members and end only after this body, so they still exist while the watches are
// told.
TReportItemList::~TReportItemList() { ItemsChanged(); }

void TReportItemList::AddWatch(const std::shared_ptr<TReportItemWatch>& Watch) {
  // Watches whose holder has ended are dropped here; otherwise a holder that replaces its watch
  // again and again would make the vector grow while the items stay unchanged.
  std::erase_if(FWatches, [](const std::weak_ptr<TReportItemWatch>& W) { return W.expired(); });
  FWatches.push_back(Watch);
}

// Tells every live watch and forgets all of them, so one AddWatch buys one notification. A holder
// that lists the items again must add a new watch to hear of the next change.
void TReportItemList::ItemsChanged() {
  // A watch told may end others (its holder lists the items again): each is taken before it is told.
  const std::vector<std::weak_ptr<TReportItemWatch>> watches = std::move(FWatches);
  // A watch added from within an OnChange lands in this emptied member, not in the local vector
  // being walked, so the change under way does not mark it.
  FWatches.clear();
  for (const std::weak_ptr<TReportItemWatch>& weak : watches)
    if (const std::shared_ptr<TReportItemWatch> watch = weak.lock())
      watch->Mark();
}

void TReportItemList::Clear() {
  if (FItems.empty())
    return;
  // The watches are told before the items are freed. A listener must not fetch item pointers on
  // the spot, since the next statement ends those items; it may only arrange to do so later.
  ItemsChanged();
  FItems.clear();
}

void TReportItemList::Assign(const TReportItemList& AList) {
  if (&AList == this)
    return;
  ItemsChanged();
  FItems.clear();
  for (const auto& item : AList.FItems) {
    // Each item is made anew, so the two lists share none and may end in either order.
    auto copy = std::make_unique<TReportItem>(item->ReportItemCaption, item->ReportItemIncluded);
    copy->ReportItemVisible = item->ReportItemVisible;
    FItems.push_back(std::move(copy));
  }
}

int TReportItemList::IndexOfCaption(std::string_view ACaption) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<std::size_t>(i)]->ReportItemCaption, ACaption))
      return i;
  return -1;
}

// For the key "Rep" and two items this writes "Rep_Included", "RepCount", "Rep_Included_0" and
// "Rep_Included_1". Captions and visibility are not written.
void TReportItemList::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string key(Key);
  AStorage.WriteBool(Section, key + "_Included", Included);
  AStorage.WriteInteger(Section, key + "Count", Count());
  for (int i = 0; i < Count(); ++i)
    AStorage.WriteBool(Section, Indexed(key + "_Included_", i), Items(i).ReportItemIncluded);
}

void TReportItemList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string key(Key);
  ItemsChanged();
  FItems.clear();
  Included = AStorage.ReadBool(Section, key + "_Included", true);
  const int count = AStorage.ReadInteger(Section, key + "Count", 0);
  for (int i = 0; i < count; ++i) {
    // With a count of 5 but flags stored only for 0 to 2, the loop stops at i = 3: three items are
    // kept and the message names 5 and 3. A negative count reads no items.
    const std::string itemKey = Indexed(key + "_Included_", i);
    // A count beyond the stored flags is a damaged section: the items end with the flags.
    if (!AStorage.ValueExists(Section, itemKey)) {
      AStorage.LoadErrors().Add("TReportItemList.LoadFromStorage - " + key + "Count " + std::to_string(count) +
                                " is more than the " + std::to_string(i) + " items stored");
      break;
    }
    FItems.push_back(std::make_unique<TReportItem>(std::string(), AStorage.ReadBool(Section, itemKey, true)));
  }
}

// Takes ownership of AItem, which must not be null because Items dereferences it unchecked.
// Existing items stay where they are in memory; the watches are told because a holder's listing
// would lack the new one.
int TReportItemList::Add(std::unique_ptr<TReportItem> AItem) {
  ItemsChanged();
  FItems.push_back(std::move(AItem));
  return Count() - 1;
}

TReportItem& TReportItemList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Report item index " + std::to_string(Index) + " out of bounds (" + std::to_string(Count()) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

// ---- the selection ----

TFrostplannerSelection::TFrostplannerSelection(TSelectionKind ASelectionKind)
    : FSelectionKind(ASelectionKind),
      FOperatingConditions(std::make_unique<TOperatingConditions>()),
      FReportItems(std::make_unique<TReportItemList>()),
      FSubSystem(std::make_unique<TFrostplannerSelectionList>()) {}

// The nested selections go first: they may refer to the conditions of their parent.
TFrostplannerSelection::~TFrostplannerSelection() { FSubSystem.reset(); }

void TFrostplannerSelection::UpdateSystemOpCond() {}

// The name is set directly, so OnSelectionNameChanged is not called, and the listener itself is
// not copied. Nested selections are copied through the list's Assign, which calls CreateCopy and
// so comes back here one level down.
void TFrostplannerSelection::Assign(const TFrostplannerSelection& ASelection) {
  if (&ASelection == this)
    return;
  FSelectionName = ASelection.FSelectionName;
  FSelectionKind = ASelection.FSelectionKind;
  FReportItems->Assign(*ASelection.FReportItems);
  FSubSystem->Assign(*ASelection.FSubSystem);
}

// Makes an object of the base class. A subclass has to override this, or copying a list would turn
// its selections into plain base ones.
std::unique_ptr<TFrostplannerSelection> TFrostplannerSelection::CreateCopy() const {
  auto copy = std::make_unique<TFrostplannerSelection>(FSelectionKind);
  copy->Assign(*this);
  return copy;
}

void TFrostplannerSelection::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  AStorage.WriteString(Section, "SelectionName", FSelectionName);
  // The suffixes pile up with depth: in a list stored under "Main", the second nested selection of
  // the first entry is at "Main_Line_0_SubSystem_Line_1".
  FSubSystem->SaveToStorage(AStorage, std::string(Section) + "_SubSystem");
}

void TFrostplannerSelection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  FSelectionName = AStorage.ReadString(Section, "SelectionName", "");
  FSubSystem->LoadFromStorage(AStorage, std::string(Section) + "_SubSystem");
}

void TFrostplannerSelection::AssignOpCond(const TOperatingConditions& AOpCond, bool IgnoreFlooded) {
  FOperatingConditions->Assign(AOpCond, IgnoreFlooded);
  // The call repeats in each nested selection, so the conditions reach any depth.
  // UpdateSystemOpCond is not part of this walk.
  for (int i = 0; i < FSubSystem->Count(); ++i)
    FSubSystem->Items(i).AssignOpCond(AOpCond, IgnoreFlooded);
}

void TFrostplannerSelection::SetSelectionName(const std::string& Value) {
  // The window hands every tab's caption back before each save and each check for changes: a
  // listener that redraws (a line's performance graph rates the line again) hears of renamings
  // only.
  if (Value == FSelectionName)
    return;
  FSelectionName = Value;
  // The name is stored first, so the listener already reads the new one, and a listener that sets
  // the same name again ends at the comparison above.
  if (OnSelectionNameChanged)
    OnSelectionNameChanged(*this);
}

void TFrostplannerSelection::SaveOpCond(TDataStorage& AStorage, std::string_view Section) const {
  FOperatingConditions->SaveToStorage(AStorage, Section, "OpCond_");
}

void TFrostplannerSelection::LoadOpCond(TDataStorage& AStorage, std::string_view Section) {
  FOperatingConditions->LoadFromStorage(AStorage, Section, "OpCond_");
  const TStringList& unusable = FOperatingConditions->LoadErrors();
  // Selections often share a refrigerant; the check lists the same message once for the whole
  // storage.
  for (int i = 0; i < unusable.Count(); ++i)
    if (!AStorage.RefrigErrors().Contains(unusable[i]))
      AStorage.RefrigErrors().Add(unusable[i]);
  // Comes last, because an override copies the conditions just read into its own system.
  UpdateSystemOpCond();
}

// ---- the list ----

TFrostplannerSelectionList::TFrostplannerSelectionList() = default;
TFrostplannerSelectionList::~TFrostplannerSelectionList() = default;

void TFrostplannerSelectionList::Assign(const TFrostplannerSelectionList& AList) {
  if (&AList == this)
    return;
  FItems.clear();
  // The old selections are already freed here, so AList must not be nested inside one of them. The
  // base CreateCopy leaves SelectionID at 0, so identifiers have to be given again before a search
  // by identifier can tell the copies apart.
  for (const auto& selection : AList.FItems)
    FItems.push_back(selection->CreateCopy());
}

int TFrostplannerSelectionList::IndexOfSelectionID(int ASelectionID) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<std::size_t>(i)]->SelectionID == ASelectionID)
      return i;
  return -1;
}

std::string TFrostplannerSelectionList::KindKey(int Index) { return Indexed("SelKind_", Index); }

std::string TFrostplannerSelectionList::EntrySection(std::string_view Section, int Index) {
  return std::string(Section) + Indexed("_Line_", Index);
}

std::vector<int> TFrostplannerSelectionList::WritingOrder(std::span<const int> SelectionOrder) const {
  const int count = Count();
  std::vector<int> positions(static_cast<std::size_t>(count));
  std::iota(positions.begin(), positions.end(), 0);
  if (static_cast<int>(SelectionOrder.size()) != count)
    return positions;
  // An order that names a selection twice, or an identifier no selection has (a tab closed since),
  // would write one selection twice and lose another: the list's own order is written instead.
  std::vector<bool> taken(static_cast<std::size_t>(count), false);
  std::vector<int> ordered(static_cast<std::size_t>(count));
  // For identifiers 10, 11, 12 the order {12, 10, 11} gives the positions {2, 0, 1}. The order
  // {12, 12, 10} meets position 2 already taken and gives {0, 1, 2}. As the lengths are equal, a
  // pass without a repeat or a miss has placed every selection exactly once.
  for (int i = 0; i < count; ++i) {
    const int position = IndexOfSelectionID(SelectionOrder[static_cast<std::size_t>(i)]);
    if (position < 0 || taken[static_cast<std::size_t>(position)])
      return positions;
    taken[static_cast<std::size_t>(position)] = true;
    ordered[static_cast<std::size_t>(i)] = position;
  }
  return ordered;
}

void TFrostplannerSelectionList::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                               std::span<const int> SelectionOrder) const {
  const int count = Count();
  AStorage.WriteInteger(Section, "Count", count);
  const std::vector<int> positions = WritingOrder(SelectionOrder);
  for (int i = 0; i < count; ++i) {
    const TFrostplannerSelection& selection = Items(positions[static_cast<std::size_t>(i)]);
    // Keys are numbered by place in the file, not by place in the list. Reading uses that number
    // as identifier, so after a save and a load the identifiers follow the written order.
    SaveEnum(selection.SelectionKind(), AStorage, Section, KindKey(i));
    selection.SaveToStorage(AStorage, EntrySection(Section, i));
  }
}

void TFrostplannerSelectionList::LoadFromStorage(TDataStorage& AStorage, std::string_view Section,
                                                 const std::function<void()>& Between) {
  FItems.clear();
  int count = AStorage.ReadInteger(Section, "Count", 0);
  // Every entry written has its kind in the section; a larger count is a damaged file, not a
  // request for thousands of empty selections. A smaller count reads that many: the entries
  // stored after it are values no reader takes, which the project tells.
  TStringList keys;
  AStorage.ReadSection(Section, keys);
  // The limit is the number of values in the section, which includes "Count" itself, so it is an
  // upper bound and not the exact number of entries. A count of 5000 over 7 values tries 7
  // entries; those not stored are dealt with one by one below.
  if (count > keys.Count()) {
    AStorage.LoadErrors().Add(ListLoader + "Count " + std::to_string(count) + " of \"" + std::string(Section) +
                              "\" is more than the " + std::to_string(keys.Count()) + " values stored");
    count = keys.Count();
  }
  for (int i = 0; i < count; ++i) {
    const std::string kindKey = KindKey(i);
    const std::string entrySection = EntrySection(Section, i);
    // Left out, what the entry stores is told once, here, and not again as values nobody read.
    const auto leaveOut = [&](const std::string& Why) {
      AStorage.LoadErrors().Add(ListLoader + Why);
      AStorage.TakeSections(entrySection);
    };
    TSelectionKind kind = TSelectionKind::skSingleComponent;
    const bool named = AStorage.ValueExists(Section, kindKey + "_str");
    const bool numbered = AStorage.ValueExists(Section, kindKey);
    const std::string name = AStorage.ReadString(Section, kindKey + "_str", "");
    // A stored name wins over a stored number. An unknown name leaves the entry out even when a
    // number is there too; the number is used only when the name is missing or empty.
    if (!name.empty()) {
      const auto known = EnumFromName<TSelectionKind>(name);
      if (!known) {
        leaveOut("unknown selection kind \"" + name + "\" of entry " + std::to_string(i) + " in \"" +
                 std::string(Section) + "\"; the selection is left out");
        continue;
      }
      kind = *known;
    } else if (numbered) {
      const int ordinal = AStorage.ReadInteger(Section, kindKey, 0);
      const auto known = EnumFromOrdinal<TSelectionKind>(ordinal);
      if (!known) {
        leaveOut("unknown selection kind " + std::to_string(ordinal) + " of entry " + std::to_string(i) + " in \"" +
                 std::string(Section) + "\"; the selection is left out");
        continue;
      }
      kind = *known;
    } else if (!AStorage.SectionExists(entrySection)) {
      // Counted, but neither its kind nor its values are stored: read with default contents, a
      // selection the file does not hold, which a save would add to it.
      AStorage.LoadErrors().Add(TrFormat("The file counts %s selections in \"%s\" but holds no entry %s: an empty "
                                         "selection is read in its place.",
                                         {std::to_string(count), std::string(Section), std::to_string(i)}));
    } else {
      // Every build writes the kind: one missing or empty reads as a single component, which a
      // save then writes.
      const std::string entry = std::to_string(i);
      const std::string read(EnumName(kind));
      if (named)
        AStorage.LoadErrors().Add(TrFormat("The kind of the selection stored as entry %s in \"%s\" is empty: it is read as %s.",
                                           {entry, Section, read}));
      else
        AStorage.LoadErrors().Add(TrFormat("The kind of the selection stored as entry %s in \"%s\" is missing: it is read "
                                           "as %s.",
                                           {entry, Section, read}));
    }
    auto selection = CreateSelectionOfKind(kind);
    if (!selection) {
      leaveOut("Key not found \"" + std::string(SelectionKindClassName(kind)) + "\" for selection kind " +
               EnumName(kind) + " of entry " + std::to_string(i) + " in \"" + std::string(Section) +
               "\"; the selection is left out");
      continue;
    }
    // The identifier is the entry's number in the file. If entry 1 of three is left out, the list
    // holds two selections with the identifiers 0 and 2, so identifier and list position can
    // differ.
    selection->SelectionID = i;
    // Reading comes before adding: if it throws, the half-read selection is freed here and does
    // not enter the list.
    selection->LoadFromStorage(AStorage, entrySection);
    FItems.push_back(std::move(selection));
    // Entries left out have already moved on to the next turn, so Between does not run for them.
    if (Between)
      Between();
  }
}

int TFrostplannerSelectionList::Add(std::unique_ptr<TFrostplannerSelection> ASelection) {
  FItems.push_back(std::move(ASelection));
  return Count() - 1;
}

void TFrostplannerSelectionList::Insert(int Index, std::unique_ptr<TFrostplannerSelection> ASelection) {
  // The upper bound is Count(), one more than for access, so that inserting at the end is allowed.
  CheckIndex(Index, Count());
  FItems.insert(FItems.begin() + Index, std::move(ASelection));
}

// The selection returned by Extract is not kept, which frees it; by then the list no longer
// contains it.
void TFrostplannerSelectionList::Delete(int Index) { Extract(Index); }

std::unique_ptr<TFrostplannerSelection> TFrostplannerSelectionList::Extract(int Index) {
  // For an empty list the upper bound is -1, so every index raises EListError.
  CheckIndex(Index, Count() - 1);
  auto selection = std::move(FItems[static_cast<std::size_t>(Index)]);
  FItems.erase(FItems.begin() + Index);
  return selection;
}

TFrostplannerSelection& TFrostplannerSelectionList::Items(int Index) const {
  CheckIndex(Index, Count() - 1);
  return *FItems[static_cast<std::size_t>(Index)];
}

void TFrostplannerSelectionList::CheckIndex(int Index, int Upper) const {
  if (Index < 0 || Index > Upper)
    throw EListError("Selection index " + std::to_string(Index) + " out of bounds (" + std::to_string(Count()) + ")");
}

// ---- registry ----

void RegisterSelectionClass(const std::string& ClassName, TSelectionFactory Factory) {
  auto& registry = Registry();
  const std::lock_guard lock(registry.Lock);
  // Replaces the factory when the name is already present in any letter case.
  registry.Factories[ClassName] = std::move(Factory);
}

void UnregisterSelectionClasses() {
  auto& registry = Registry();
  const std::lock_guard lock(registry.Lock);
  registry.Factories.clear();
}

bool SelectionClassRegistered(std::string_view ClassName) {
  auto& registry = Registry();
  const std::lock_guard lock(registry.Lock);
  return registry.Factories.find(std::string(ClassName)) != registry.Factories.end();
}

std::unique_ptr<TFrostplannerSelection> CreateSelectionOfKind(TSelectionKind Kind) {
  // The factory is copied under the lock and called after it is released. The mutex is not
  // recursive, so a factory that itself creates a registered selection would otherwise block on
  // its own thread.
  TSelectionFactory factory;
  {
    auto& registry = Registry();
    const std::lock_guard lock(registry.Lock);
    const auto found = registry.Factories.find(std::string(SelectionKindClassName(Kind)));
    if (found == registry.Factories.end())
      return nullptr;
    factory = found->second;
  }
  // The kind is passed on because one class serves several kinds: skQVZ and skSafetyValve both
  // reach the factory of "TACSelectionLine", which learns only from this argument which one is
  // wanted.
  return factory(Kind);
}

struct TScopedSelectionClasses::TSaved {
  std::map<std::string, TSelectionFactory, TCaseInsensitiveLess> Factories;
};

TScopedSelectionClasses::TScopedSelectionClasses(bool StartEmpty) : FSaved(std::make_unique<TSaved>()) {
  auto& registry = Registry();
  const std::lock_guard lock(registry.Lock);
  // Copied, not moved, so the registrations stay in force when StartEmpty is false.
  FSaved->Factories = registry.Factories;
  if (StartEmpty)
    registry.Factories.clear();
}

TScopedSelectionClasses::~TScopedSelectionClasses() {
  auto& registry = Registry();
  const std::lock_guard lock(registry.Lock);
  // The whole map is put back, so classes registered during the guard's life disappear again.
  // Nested guards must end in the reverse order of their creation, or an inner one's snapshot
  // would overwrite the outer one's.
  registry.Factories = std::move(FSaved->Factories);
}

} // namespace fp
