// Electronic-controls selections arrive in project files; they are read, kept, copied and
// written back unchanged, and find their table when the catalogue has it.

#include <gtest/gtest.h>

#include "catalogue/CELDatabase.h"
#include "model/CDataStorage.h"
#include "properties/CStringList.h"
#include "selections/CELSelection.h"

namespace fp {
namespace {

std::unique_ptr<TSingleELSelection> Entry(const char* Code, int Quantity, int FamilyID, const char* ID,
                                          const char* Family) {
  auto entry = std::make_unique<TSingleELSelection>();
  entry->CodeNumber = Code;
  entry->Quantity = Quantity;
  entry->FamilyID = FamilyID;
  entry->ProductID = ID;
  entry->ProductFamily = Family;
  return entry;
}

// The catalogue of electronic controls is shared by the whole process. It is reset before and
// after each test, so that a table added by one test is not found by the next.
class ELSelection : public testing::Test {
protected:
  ELSelection() { ResetELDatabase(); }
  ~ELSelection() override { ResetELDatabase(); }

  // The table identifier is set but the Table pointer is not, which is the state of a selection
  // whose catalogue is not loaded.
  static std::unique_ptr<TELSelection> TwoEntries() {
    auto selection = std::make_unique<TELSelection>();
    selection->SetSelectionName("Controllers 1");
    selection->TableID = 10;
    selection->Selections.Add(Entry("080-0101", 2, 7, "RC 101", "RC 100"));
    selection->Selections.Add(Entry("080-0301", 5, 8, "VD 21", "VD 20"));
    return selection;
  }

  // GoogleTest builds a new fixture for each test, so every test starts with an empty storage.
  TDataStorage Storage{false, "test"};
};

TEST_F(ELSelection, TwoEntriesAreWrittenWithTheirFiveKeysAndReadBack) {
  // Entry keys are "Sel_", the index and the field name, so the code of the second entry is
  // "Sel_1_CodeNum". The selection's own values, such as SelCount and TableID, stand in the same
  // section without an index.
  TwoEntries()->SaveToStorage(Storage, "Sel");
  EXPECT_EQ(Storage.ReadInteger("Sel", "SelCount", -1), 2);
  EXPECT_EQ(Storage.ReadInteger("Sel", "TableID", -1), 10);
  EXPECT_EQ(Storage.ReadString("Sel", "Sel_1_CodeNum", ""), "080-0301");
  EXPECT_EQ(Storage.ReadInteger("Sel", "Sel_1_Quantity", -1), 5);
  EXPECT_EQ(Storage.ReadInteger("Sel", "Sel_0_FamilyID", -1), 7);
  EXPECT_EQ(Storage.ReadString("Sel", "Sel_0_ProductID", ""), "RC 101");
  EXPECT_EQ(Storage.ReadString("Sel", "Sel_0_ProductFamily", ""), "RC 100");
  TStringList keys;
  Storage.ReadSection("Sel", keys);
  // Indices run from 0 to SelCount - 1, so two entries must leave no key with index 2.
  EXPECT_EQ(keys.IndexOf("Sel_2_CodeNum"), -1);

  // Read while the catalogue is not loaded: no table, identifier and entries kept.
  TELSelection read;
  read.LoadFromStorage(Storage, "Sel");
  EXPECT_EQ(read.SelectionName(), "Controllers 1");
  EXPECT_EQ(read.TableID, 10);
  EXPECT_EQ(read.Table, nullptr);
  ASSERT_EQ(read.Selections.Count(), 2);
  EXPECT_EQ(read.Selections[1].ProductID, "VD 21");
  EXPECT_EQ(read.Selections[1].Quantity, 5);
  EXPECT_EQ(read.Selections[0].FamilyID, 7);
}

TEST_F(ELSelection, MissingKeysReadTheirDefaults) {
  EXPECT_EQ(TSingleELSelection().Quantity, 1) << "a new entry";
  // The storage is filled by hand with a count and one code only. The entry read from it has
  // quantity 0, not the 1 a new entry starts with: the reading default overrides the constructor's
  // value.
  Storage.WriteInteger("Sel", "SelCount", 1);
  Storage.WriteString("Sel", "Sel_0_CodeNum", "080-0101");
  TELSelection read;
  read.LoadFromStorage(Storage, "Sel");
  EXPECT_EQ(read.TableID, -1) << "no table identifier stored";
  ASSERT_EQ(read.Selections.Count(), 1);
  EXPECT_EQ(read.Selections[0].Quantity, 0) << "a stored entry without quantity";
  EXPECT_EQ(read.Selections[0].FamilyID, 0);
  EXPECT_EQ(read.Selections[0].ProductID, "");
}

TEST_F(ELSelection, ReadingFindsTheTableOfTheLoadedCatalogue) {
  auto table = std::make_unique<TELTable>();
  table->ID = 10;
  // The address is noted before the table's ownership moves to the catalogue. Moving the
  // unique_ptr does not move the table, so the pointer can still be compared after loading.
  TELTable* expected = table.get();
  // The table has to be in the catalogue before the selection is read, because loading looks up
  // the stored TableID of 10 there.
  GetELDatabase().Tables().Add(std::move(table));
  TwoEntries()->SaveToStorage(Storage, "Sel");
  TELSelection read;
  read.LoadFromStorage(Storage, "Sel");
  EXPECT_EQ(read.Table, expected);
}

TEST_F(ELSelection, CopiesKeepClassKindTableIdentifierAndEntries) {
  const auto owned = TwoEntries();
  TELSelection& original = *owned;
  TELTable table;
  // A table is set on purpose, so that the null pointer in the copy shows that copying leaves it
  // out and keeps only the identifier.
  original.Table = &table;
  const auto copy = original.CreateCopy();
  // The copy comes back through a base class pointer; the cast proves that the derived class
  // survived the copying.
  const auto* el = dynamic_cast<const TELSelection*>(copy.get());
  ASSERT_NE(el, nullptr);
  EXPECT_EQ(el->SelectionKind(), TSelectionKind::skElectronicControl);
  EXPECT_EQ(el->SelectionName(), "Controllers 1");
  EXPECT_EQ(el->TableID, 10);
  EXPECT_EQ(el->Table, nullptr) << "the table is not copied";
  ASSERT_EQ(el->Selections.Count(), 2);
  // The original is changed after the copy was made. Entries shared between the two would show 9
  // in the copy as well.
  original.Selections[0].Quantity = 9;
  EXPECT_EQ(el->Selections[0].Quantity, 2) << "entries are copies";

  TELSelection target;
  // With this entry kept, the count after Assign would be 3 instead of 2.
  target.Selections.Add(Entry("x", 1, 0, "x", "x"));
  target.Assign(original);
  EXPECT_EQ(target.Selections.Count(), 2) << "Assign replaces the entries";
}

TEST_F(ELSelection, AProjectListRecreatesTheSelectionByItsKind) {
  // The guard limits the registration to this test. Reading a list creates each selection through
  // the class registered for its stored kind, so the class must be registered before the list is
  // loaded.
  const TScopedSelectionClasses classes(true);
  RegisterELSelectionClass();
  TFrostplannerSelectionList list;
  auto selection = std::make_unique<TELSelection>();
  selection->Assign(*TwoEntries());
  list.Add(std::move(selection));
  list.SaveToStorage(Storage, "Project");
  // The kind is stored as the text of its enumerator, under a key with the position in the list.
  EXPECT_EQ(Storage.ReadString("Project", "SelKind_0_str", ""), "skElectronicControl");

  TFrostplannerSelectionList read;
  read.LoadFromStorage(Storage, "Project");
  ASSERT_EQ(read.Count(), 1);
  const auto* el = dynamic_cast<const TELSelection*>(&read.Items(0));
  ASSERT_NE(el, nullptr);
  EXPECT_EQ(el->TableID, 10);
  EXPECT_EQ(el->Selections.Count(), 2);
  EXPECT_EQ(Storage.LoadErrors().Count(), 0);
}

} // namespace
} // namespace fp
