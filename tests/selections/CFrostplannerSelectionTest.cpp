/*
 * Checks that a list of selections survives being written to a section-and-key storage and read
 * back, and how one selection copies, renames itself and passes conditions down. The list tests
 * register a factory under a class name, save a list, load the same keys into a second list and
 * compare names, kinds, identifiers and load errors. Factories live in a registry reached through
 * free functions, so registration has to come before loading: an entry whose class has no factory
 * ends as a load error instead of a selection. The remaining tests need no registry and work on
 * plain selections, kinds and report items.
 */
#include "selections/CFrostplannerSelection.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/CDataStorage.h"
#include "model/COperatingConditions.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

// A selection with one value of its own, standing in for a class of selection: the list must
// create it by its kind, copy it with its value and let it store itself.
class TNoteSelection : public TFrostplannerSelection {
public:
  using TFrostplannerSelection::TFrostplannerSelection;
  // The base part is taken from any selection, the note just from another TNoteSelection.
  // Assigning a plain selection therefore leaves the present note as it is.
  void Assign(const TFrostplannerSelection& ASelection) override {
    TFrostplannerSelection::Assign(ASelection);
    if (const auto* other = dynamic_cast<const TNoteSelection*>(&ASelection))
      Note = other->Note;
  }
  std::unique_ptr<TFrostplannerSelection> CreateCopy() const override {
    // The copy starts with the same kind and gets its contents through Assign, so whatever Assign
    // leaves out, such as the identifier, is missing from copies too.
    auto copy = std::make_unique<TNoteSelection>(SelectionKind());
    copy->Assign(*this);
    return copy;
  }
  // The note goes into the same section as the base part, so the key "Note" must not clash with a
  // key the base class writes there.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const override {
    TFrostplannerSelection::SaveToStorage(AStorage, Section);
    AStorage.WriteString(Section, "Note", Note);
  }
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section) override {
    TFrostplannerSelection::LoadFromStorage(AStorage, Section);
    // The stored text "throw" makes this selection fail after its base part has been read, which
    // lets a test break off the loading of a list halfway.
    if (AStorage.ReadString(Section, "Note", "") == "throw")
      throw std::runtime_error("damaged selection");
    Note = AStorage.ReadString(Section, "Note", "");
  }
  std::string Note;
};

// The kind is handed through to the new object, so this one factory can stand under several class
// names and each entry still gets its own kind.
TSelectionFactory NoteFactory() {
  return [](TSelectionKind Kind) { return std::make_unique<TNoteSelection>(Kind); };
}

// The note is derived from the name ("A" gives "note of A"), so a test that knows which name to
// expect at a position can check there that the derived class's own value came along.
std::unique_ptr<TNoteSelection> Note(TSelectionKind Kind, const std::string& Name, int ID) {
  auto selection = std::make_unique<TNoteSelection>(Kind);
  selection->SetSelectionName(Name);
  selection->Note = "note of " + Name;
  selection->SelectionID = ID;
  return selection;
}

// Every test starts from an empty registry and names the classes it needs.
class SelectionList : public ::testing::Test {
protected:
  // Held as a member, so the scope spans the whole test body; tests can rely on a class being
  // unknown until they register it.
  TScopedSelectionClasses Classes{true};
  // For tests with one round trip. Those that run through a table create a storage per case, so
  // keys and load errors of one case cannot reach the next.
  TDataStorage Storage{false, "test"};
};

// Keeps the order of the list, so comparing the result checks the count, the order and the names
// in one step.
std::vector<std::string> Names(const TFrostplannerSelectionList& List) {
  std::vector<std::string> names;
  for (int i = 0; i < List.Count(); ++i)
    names.push_back(List.Items(i).SelectionName());
  return names;
}

TEST(SelectionKind, StoredByItsNameWithTheClassItBecomes) {
  struct TCase {
    TSelectionKind Kind;
    std::string_view Name;
    std::string_view ClassName;
  };
  const TCase cases[] = {
      {TSelectionKind::skSingleComponent, "skSingleComponent", "TACSelectionLine"},
      {TSelectionKind::skLineCalculation, "skLineCalculation", "TACSelectionLine"},
      {TSelectionKind::skCompressor, "skCompressor", "TCCSelection"},
      {TSelectionKind::skCondensingUnit, "skCondensingUnit", "TCCSelection"},
      {TSelectionKind::skElectronicControl, "skElectronicControl", "TELSelection"},
      {TSelectionKind::skIndEvapValveStation, "skIndEvapValveStation", "TIndustrialValveStation"},
      {TSelectionKind::skColdRoom, "skColdRoom", "TCommercialColdRoom"},
      // The cold room keeps its controller and details outside any list: as entries they are lines.
      {TSelectionKind::skRoomController, "skRoomController", "TACSelectionLine"},
      {TSelectionKind::skRoomDetails, "skRoomDetails", "TACSelectionLine"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnumName(c.Kind), c.Name);
    EXPECT_EQ(SelectionKindClassName(c.Kind), c.ClassName) << c.Name;
  }
  // The table holds nine of the fourteen kinds. A kind added or removed fails here, which is the
  // reminder to decide which class it is stored as.
  EXPECT_EQ(EnumCount<TSelectionKind>(), 14U);
}

TEST(SelectionKind, OnlyTheSubSystemKindsHaveADefaultCaption) {
  // The preset text shows that a kind without a default caption leaves the caller's string
  // untouched instead of clearing it.
  std::string caption = "kept";
  SelectionKindCaption(TSelectionKind::skCompressor, caption);
  EXPECT_EQ(caption, "kept");
  SelectionKindCaption(TSelectionKind::skColdRoom, caption);
  EXPECT_EQ(caption, "Cold room");
  SelectionKindCaption(TSelectionKind::skIndEvapValveStation, caption);
  EXPECT_EQ(caption, "Evaporator valve station");
}

TEST_F(SelectionList, AnOrderOfTheListsLengthDecidesTheWritingOrderAndTheIdentifiersRead) {
  RegisterSelectionClass("TACSelectionLine", NoteFactory());
  struct TCase {
    std::vector<int> Order;
    std::vector<std::string> Expected;
    const char* Reason;
  };
  // With the order 30, 10, 20 the selection C is written as entry 0, A as entry 1 and B as entry
  // 2. The last two orders have the right length, so they are turned down for their identifiers
  // alone.
  const TCase cases[] = {
      {{30, 10, 20}, {"C", "A", "B"}, "identifiers in the wanted order"},
      {{}, {"A", "B", "C"}, "no order: the list's own"},
      {{20, 10}, {"A", "B", "C"}, "an order of another length is ignored"},
      // Either would write one selection twice and lose another.
      {{99, 10, 20}, {"A", "B", "C"}, "an identifier no selection has: the list's own order"},
      {{10, 10, 20}, {"A", "B", "C"}, "an identifier twice: the list's own order"},
  };
  for (const auto& c : cases) {
    TFrostplannerSelectionList list;
    list.Add(Note(TSelectionKind::skLineCalculation, "A", 10));
    list.Add(Note(TSelectionKind::skLineCalculation, "B", 20));
    list.Add(Note(TSelectionKind::skLineCalculation, "C", 30));
    TDataStorage storage(false, "test");
    list.SaveToStorage(storage, "Project", c.Order);

    TFrostplannerSelectionList read;
    read.LoadFromStorage(storage, "Project");
    EXPECT_EQ(Names(read), c.Expected) << c.Reason;
    // Reading numbers the selections by their entry, whatever identifier they had when written: C,
    // saved with 30 and placed first, comes back with 0.
    for (int i = 0; i < read.Count(); ++i)
      EXPECT_EQ(read.Items(i).SelectionID, i) << c.Reason;
    // The note must follow its name to the new place; a mix-up of contents between reordered
    // entries would show here.
    EXPECT_EQ(dynamic_cast<TNoteSelection&>(read.Items(0)).Note, "note of " + c.Expected[0]) << c.Reason;
    EXPECT_EQ(storage.LoadErrors().Count(), 0) << c.Reason;
  }
}

TEST_F(SelectionList, KindsWhoseClassIsNotPartOfTheProgramAreReportedNotFaked) {
  RegisterSelectionClass("TACSelectionLine", NoteFactory());
  TFrostplannerSelectionList list;
  list.Add(Note(TSelectionKind::skLineCalculation, "line", 0));
  list.Add(Note(TSelectionKind::skCompressor, "compressor", 1));
  list.Add(Note(TSelectionKind::skColdRoom, "room", 2));
  list.SaveToStorage(Storage, "Project");
  // Writing needs no registered class: the kind's name is stored for the compressor although
  // nothing could create it at this point.
  EXPECT_EQ(Storage.ReadString("Project", "SelKind_1_str", ""), "skCompressor");

  TFrostplannerSelectionList read;
  read.LoadFromStorage(Storage, "Project");
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.Items(0).SelectionKind(), TSelectionKind::skLineCalculation);
  // The error names the class that is lacking, which several kinds can share, so the compressor is
  // reported as "TCCSelection".
  ASSERT_EQ(Storage.LoadErrors().Count(), 2);
  EXPECT_NE(Storage.LoadErrors()[0].find("\"TCCSelection\""), std::string::npos) << Storage.LoadErrors()[0];
  EXPECT_NE(Storage.LoadErrors()[1].find("\"TCommercialColdRoom\""), std::string::npos) << Storage.LoadErrors()[1];

  // With their classes registered the same entries come back, each with its kind.
  RegisterSelectionClass("TCCSelection", NoteFactory());
  RegisterSelectionClass("TCommercialColdRoom", NoteFactory());
  // The same list is loaded a second time and ends with three entries, not four: loading replaces
  // what the list held.
  read.LoadFromStorage(Storage, "Project");
  ASSERT_EQ(read.Count(), 3);
  EXPECT_EQ(read.Items(1).SelectionKind(), TSelectionKind::skCompressor);
  EXPECT_EQ(read.Items(2).SelectionKind(), TSelectionKind::skColdRoom);
  EXPECT_EQ(read.Items(2).SelectionID, 2);
}

TEST_F(SelectionList, AKindStoredOnlyAsItsNumberReadsAsThatKind) {
  Storage.WriteInteger("Project", "Count", 1);
  // There is no "SelKind_0_str" beside the number, so the kind has to come from the number; 8 is
  // the electronic control.
  Storage.WriteInteger("Project", "SelKind_0", 8);
  Storage.WriteString("Project_Line_0", "SelectionName", "controls");
  TFrostplannerSelectionList read;
  read.LoadFromStorage(Storage, "Project");
  // The first reading runs without any class registered. The error naming "TELSelection" proves
  // that the number was understood and that just the factory was lacking.
  EXPECT_EQ(read.Count(), 0);
  ASSERT_EQ(Storage.LoadErrors().Count(), 1);
  EXPECT_NE(Storage.LoadErrors()[0].find("\"TELSelection\""), std::string::npos) << Storage.LoadErrors()[0];

  RegisterSelectionClass("TELSelection", NoteFactory());
  read.LoadFromStorage(Storage, "Project");
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.Items(0).SelectionKind(), TSelectionKind::skElectronicControl);
  EXPECT_EQ(read.Items(0).SelectionName(), "controls");
}

TEST_F(SelectionList, UnknownKindsAndTooLargeCountsLeaveTheEntryOutAndSayWhy) {
  RegisterSelectionClass("TACSelectionLine", NoteFactory());
  // Three entries, of which two fail in different ways: an unknown name and a number outside the
  // fourteen kinds. The third has a known name in other letter case, which is accepted.
  Storage.WriteInteger("Project", "Count", 3);
  Storage.WriteString("Project", "SelKind_0_str", "skTimeMachine");  // a kind of a later build
  Storage.WriteInteger("Project", "SelKind_1", 99);                 // no kind at all
  Storage.WriteString("Project", "SelKind_2_str", "sklinecalculation");
  Storage.WriteString("Project_Line_2", "SelectionName", "kept");
  TFrostplannerSelectionList read;
  read.LoadFromStorage(Storage, "Project");
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.Items(0).SelectionName(), "kept");
  // The identifier is the number of the stored entry, not the place in the list: the entry sits at
  // index 0 but keeps 2, because entries 0 and 1 were left out.
  EXPECT_EQ(read.Items(0).SelectionID, 2);
  EXPECT_EQ(read.Items(0).SelectionKind(), TSelectionKind::skLineCalculation);
  ASSERT_EQ(Storage.LoadErrors().Count(), 2);
  EXPECT_NE(Storage.LoadErrors()[0].find("skTimeMachine"), std::string::npos);
  EXPECT_NE(Storage.LoadErrors()[1].find("99"), std::string::npos);

  // A count far beyond what the section holds is a damaged file: no flood of empty selections.
  TDataStorage damaged(false, "test");
  damaged.WriteInteger("Project", "Count", 2000000000);
  damaged.WriteString("Project", "SelKind_0_str", "skLineCalculation");
  read.LoadFromStorage(damaged, "Project");
  EXPECT_EQ(read.Count(), 2);  // the stored entry and one missing entry, read with default contents
  // An entry without a stored kind reads as skSingleComponent. Its class is TACSelectionLine,
  // registered above, so the missing entry becomes a selection.
  EXPECT_EQ(read.Items(1).SelectionKind(), TSelectionKind::skSingleComponent);
  ASSERT_GE(damaged.LoadErrors().Count(), 1);
  EXPECT_NE(damaged.LoadErrors()[0].find("2000000000"), std::string::npos);
}

// A count lower than the entries stored (damaged, or set by hand) is read as it stands; the
// entries after it are left for no reader to take, so that the project tells them before anybody
// saves over them unawares.
TEST_F(SelectionList, ACountLowerThanTheEntriesStoredReadsThatManyAndLeavesTheRestUntaken) {
  RegisterSelectionClass("TACSelectionLine", NoteFactory());
  TFrostplannerSelectionList list;
  // The argument list.Count() is evaluated before Add runs, so the identifiers become 0, 1 and 2.
  for (const char* name : {"first", "second", "third"})
    list.Add(Note(TSelectionKind::skLineCalculation, name, list.Count()));
  struct TCase {
    int Count;
    std::vector<std::string> Read;
    std::set<std::string> Untaken;  // sections with keys no reader took
  };
  // The section "Project" is among the untaken ones as soon as one entry is skipped, because the
  // kind of that entry stays unread there. With a count of 2 that is the kind of entry 2. A
  // negative count reads like zero.
  const TCase cases[] = {
      {3, {"first", "second", "third"}, {}},
      {2, {"first", "second"}, {"Project", "Project_Line_2"}},
      {0, {}, {"Project", "Project_Line_0", "Project_Line_1", "Project_Line_2"}},
      {-1, {}, {"Project", "Project_Line_0", "Project_Line_1", "Project_Line_2"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Count);
    TDataStorage storage(false, "test");
    list.SaveToStorage(storage, "Project");
    storage.WriteInteger("Project", "Count", c.Count);
    // The data passes through bytes into a second storage, as it would through a file, so the
    // untaken keys found there result from this one reading.
    TDataStorage stored(false, "test");
    ASSERT_TRUE(stored.LoadFromBytes(storage.SaveToBytes()));
    TFrostplannerSelectionList read;
    read.LoadFromStorage(stored, "Project");
    EXPECT_EQ(Names(read), c.Read);
    EXPECT_EQ(stored.LoadErrors().Count(), 0);
    std::set<std::string> untaken;
    for (const TUntakenKey& key : stored.UntakenKeys())
      untaken.insert(key.Section.substr(0, key.Section.find("_SubSystem")));
    EXPECT_EQ(untaken, c.Untaken);
  }
}

TEST_F(SelectionList, AnExceptionOfASelectionReadingItselfPassesAndKeepsThoseReadBefore) {
  RegisterSelectionClass("TACSelectionLine", NoteFactory());
  TFrostplannerSelectionList list;
  list.Add(Note(TSelectionKind::skLineCalculation, "first", 0));
  list.Add(Note(TSelectionKind::skLineCalculation, "second", 1));
  // Set after the selection was added, so the stored entry 1 carries the text that makes its
  // loading fail.
  dynamic_cast<TNoteSelection&>(list.Items(1)).Note = "throw";
  list.SaveToStorage(Storage, "Project");
  TFrostplannerSelectionList read;
  EXPECT_THROW(read.LoadFromStorage(Storage, "Project"), std::runtime_error);
  // The failing selection itself does not enter the list, while "first", completed before it,
  // stays.
  EXPECT_EQ(Names(read), std::vector<std::string>{"first"});
}

TEST_F(SelectionList, NestedSelectionsTravelWithTheirParentInCopiesAndFiles) {
  RegisterSelectionClass("TACSelectionLine", NoteFactory());
  RegisterSelectionClass("TIndustrialValveStation", NoteFactory());
  // The identifier 7 differs from the default 0, so the check on the copy can tell whether it was
  // carried over.
  auto station = Note(TSelectionKind::skIndEvapValveStation, "station", 7);
  station->SubSystem().Add(Note(TSelectionKind::skLineCalculation, "liquid feed", 0));
  station->SubSystem().Add(Note(TSelectionKind::skLineCalculation, "wet return", 1));
  station->ReportItems().Add(std::make_unique<TReportItem>("Drawing", false));

  const auto copy = station->CreateCopy();
  ASSERT_NE(dynamic_cast<TNoteSelection*>(copy.get()), nullptr);
  EXPECT_EQ(copy->SelectionID, 0) << "a copy gets its identifier from the project";
  EXPECT_EQ(Names(copy->SubSystem()), (std::vector<std::string>{"liquid feed", "wet return"}));
  EXPECT_EQ(dynamic_cast<TNoteSelection&>(copy->SubSystem().Items(1)).Note, "note of wet return");
  ASSERT_EQ(copy->ReportItems().Count(), 1);
  EXPECT_FALSE(copy->ReportItems().Items(0).ReportItemIncluded);
  // The addresses differ, so the copy owns nested selections of its own and changing one side
  // leaves the other alone.
  EXPECT_NE(&copy->SubSystem().Items(0), &station->SubSystem().Items(0));

  TFrostplannerSelectionList project;
  // Ownership moves to the list here, so everything that compares the copy with the station has to
  // come before this line.
  project.Add(std::move(station));
  project.SaveToStorage(Storage, "Project");
  // Section names grow with the nesting: the parent's section, then "_SubSystem" for its list,
  // then "_Line_1" for the second entry in it.
  EXPECT_EQ(Storage.ReadString("Project_Line_0_SubSystem", "SelKind_1_str", ""), "skLineCalculation");
  EXPECT_EQ(Storage.ReadString("Project_Line_0_SubSystem_Line_1", "SelectionName", ""), "wet return");

  TFrostplannerSelectionList read;
  read.LoadFromStorage(Storage, "Project");
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(Names(read.Items(0).SubSystem()), (std::vector<std::string>{"liquid feed", "wet return"}));
  EXPECT_EQ(read.Items(0).SubSystem().Items(1).SelectionID, 1);
  EXPECT_EQ(read.Items(0).ReportItems().Count(), 0) << "projects do not store report items";
}

TEST(FrostplannerSelection, CommonConditionsReachEveryNestedLine) {
  // The base class is enough here: handing conditions down to nested selections is its own work
  // and needs neither a factory nor a storage.
  TFrostplannerSelection station(TSelectionKind::skIndEvapValveStation);
  station.SubSystem().Add(std::make_unique<TFrostplannerSelection>(TSelectionKind::skLineCalculation));
  station.SubSystem().Add(std::make_unique<TFrostplannerSelection>(TSelectionKind::skLineCalculation));
  TOperatingConditions common;
  common.SystemType = TSystemType::stPump;
  common.OneStage().Capacity = 42000.0;
  station.AssignOpCond(common);
  EXPECT_EQ(station.OperatingConditions().SystemType, TSystemType::stPump);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(station.SubSystem().Items(i).OperatingConditions().SystemType, TSystemType::stPump);
    EXPECT_DOUBLE_EQ(station.SubSystem().Items(i).OperatingConditions().OneStage().Capacity, 42000.0);
  }
}

TEST(FrostplannerSelection, BaseCopyTakesNameKindAndItemsButNeitherIdentifierNorConditions) {
  TFrostplannerSelection source(TSelectionKind::skCompressor);
  source.SetSelectionName("Pack 1");
  source.SelectionID = 5;
  source.OperatingConditions().OneStage().Capacity = 12345.0;
  // The target starts with another kind than the source, so the check below proves that the kind
  // is overwritten by Assign.
  TFrostplannerSelection target(TSelectionKind::skLineCalculation);
  target.Assign(source);
  EXPECT_EQ(target.SelectionName(), "Pack 1");
  EXPECT_EQ(target.SelectionKind(), TSelectionKind::skCompressor);
  EXPECT_EQ(target.SelectionID, 0);
  // Compared as unequal because the target keeps its own starting capacity, whatever that is; the
  // source's value must not appear.
  EXPECT_NE(target.OperatingConditions().OneStage().Capacity, 12345.0);
}

TEST(FrostplannerSelection, RenamingTellsTheListenerAndTheSameNameAgainDoesNot) {
  TFrostplannerSelection selection(TSelectionKind::skLineCalculation);
  std::vector<std::string> told;
  // The listener reads the name from the sender, so the expected texts also show that the new name
  // is already in place when the call arrives.
  selection.OnSelectionNameChanged = [&told](TFrostplannerSelection& Sender) { told.push_back(Sender.SelectionName()); };
  selection.SetSelectionName("Suction line");
  // The window hands the tab's caption back at every save: a line screen would rate its line anew.
  selection.SetSelectionName("Suction line");
  selection.SetSelectionName("Suction line 2");
  EXPECT_EQ(told, (std::vector<std::string>{"Suction line", "Suction line 2"}));
}

TEST(ReportItems, FoundByCaptionWithoutRegardToCaseAndStoredWithTheirFlags) {
  TReportItemList items;
  items.Add(std::make_unique<TReportItem>("Operating conditions", true));
  items.Add(std::make_unique<TReportItem>("Pressure drop chart", false));
  EXPECT_EQ(items.IndexOfCaption("PRESSURE DROP CHART"), 1);
  EXPECT_EQ(items.IndexOfCaption("Drawing"), -1);
  EXPECT_TRUE(items.Items(0).ReportItemVisible);

  // The list has a flag of its own beside those of its items. Switching it off must not change the
  // items: the first one still reads as included.
  items.Included = false;
  TDataStorage storage(false, "test");
  items.SaveToStorage(storage, "Report", "Items");
  TReportItemList read;
  read.LoadFromStorage(storage, "Report", "Items");
  EXPECT_FALSE(read.Included);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_TRUE(read.Items(0).ReportItemIncluded);
  EXPECT_FALSE(read.Items(1).ReportItemIncluded);
  // An index just past the end raises an exception, so a wrong index cannot reach foreign memory.
  EXPECT_THROW(read.Items(2), EListError);
}

} // namespace
} // namespace fp
