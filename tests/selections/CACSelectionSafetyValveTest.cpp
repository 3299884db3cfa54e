/*
 * Checks how a list of safety valve cases numbers, shares, stores and reloads its contents. Cases
 * built by a helper are handed to a list, which gives them identifiers and its own refrigerant and
 * back pressure. The list is then written to an in-test storage under a section and a key prefix,
 * and a second list reads the same section and prefix, so what is compared has passed through the
 * stored keys. Some tests alter or delete keys between saving and loading to reach the fallback
 * paths. The last test does the same for a loss definition on its own.
 */
#include "selections/CACSelectionSafetyValve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/CDataStorage.h"
#include "model/PropertyLibraryFixture.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

// The list checks refrigerant names on the process-wide property service: each test starts and
// ends it afresh over the program folder's property library.
class SafetyValveList : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    // The base set-up runs first, so refrigerant wrappers created after the release below are
    // built with this fixture's library in place. TearDown mirrors the order: the wrappers go
    // before the base fixture is taken down.
    test::TWithPropertyLibrary::SetUp();
    FreeRefrigWrapperList();
  }
  void TearDown() override {
    FreeRefrigWrapperList();
    test::TWithPropertyLibrary::TearDown();
  }

  // The caller owns the returned valve until it moves it into a list. The product ID is derived
  // from the name, so "receiver" gives "SV receiver", and a test can check both after reloading.
  static std::unique_ptr<TACSelectionSafetyValve> Case(const std::string& Name) {
    auto valve = std::make_unique<TACSelectionSafetyValve>();
    valve->SelectionName = Name;
    valve->SetProductID("SV " + Name);
    return valve;
  }
};

TEST_F(SafetyValveList, IdentifiersCountOnAcrossDeletions) {
  TACSelectionSafetyValveList list;
  EXPECT_EQ(list.Add(Case("receiver")), 0);
  EXPECT_EQ(list.Add(Case("separator")), 1);
  EXPECT_EQ(list.Add(Case("compressor")), 2);
  // Delete takes an identifier, not a position. The next Add therefore returns 3 although the new
  // valve sits at position 2: a freed identifier is not handed out again.
  list.Delete(1);
  EXPECT_EQ(list.Add(Case("oil pot")), 3);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.IndexOfComponent(3), 2);
  EXPECT_EQ(list.IndexOfComponent(1), -1);
  // Position 1 is occupied here, but identifier 1 is gone, so the call must throw and leave the
  // count at 3.
  EXPECT_THROW(list.Delete(1), EListError);
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(SafetyValveList, SharedValuesReachEveryValve) {
  TACSelectionSafetyValveList list;
  EXPECT_DOUBLE_EQ(list.P_back(), 1.0);
  EXPECT_EQ(list.Refrigerant(), "R717");
  list.Add(Case("a"));
  list.Add(Case("b"));
  EXPECT_EQ(list.Items(1).Refrigerant(), "R717") << "a valve takes the list's refrigerant when added";
  // Both setters run after the valves were added, so the loop proves that a change is passed on to
  // existing members and not just to later ones.
  list.SetP_back(2.5);
  list.SetRefrigerant("R744");
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(list.Items(i).P_back(), 2.5);
    EXPECT_EQ(list.Items(i).Refrigerant(), "R744");
  }
}

TEST_F(SafetyValveList, ReadsBackCasesDefinitionsAndSharedValuesWithFreshIdentifiers) {
  TACSelectionSafetyValveList list;
  list.SetRefrigerant("R744");
  list.SetP_back(3.0);
  list.ReliefType = TReliefType::rtInternal;
  list.OutletLossElements().PipeLength = 7.5;
  list.Add(Case("receiver"));
  list.Add(Case("separator"));
  // Removes "receiver" by identifier 0. "separator" keeps identifier 1 but moves to position 0,
  // which is where Items finds it from here on.
  list.Delete(0);
  list.Items(0).ValveSelection = "SV separator, 1/2 in";
  list.Items(0).InletDefinition().NumBends = 3;
  list.Items(0).OutletDefinition().IncludeLosses = true;
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "Line", "SelectionSafetyValves");

  TACSelectionSafetyValveList read;
  // This valve uses up identifier 0 of the reading list. Loading drops it without resetting the
  // counter, so the loaded valve gets 1; the fresh copy further down starts at 0.
  read.Add(Case("to be replaced"));
  read.LoadFromStorage(storage, "Line", "SelectionSafetyValves");
  EXPECT_EQ(storage.RefrigErrors().Count(), 0);
  EXPECT_EQ(read.Refrigerant(), "R744");
  EXPECT_DOUBLE_EQ(read.P_back(), 3.0);
  EXPECT_EQ(read.ReliefType, TReliefType::rtInternal);
  EXPECT_DOUBLE_EQ(read.OutletLossElements().PipeLength, 7.5);
  ASSERT_EQ(read.Count(), 1);
  const TACSelectionSafetyValve& valve = read.Items(0);
  EXPECT_EQ(valve.SelectionName, "separator");
  EXPECT_EQ(valve.ProductID(), "SV separator");
  EXPECT_EQ(valve.ValveSelection, "SV separator, 1/2 in");
  EXPECT_EQ(valve.InletDefinition().NumBends, 3);
  EXPECT_TRUE(valve.OutletDefinition().IncludeLosses);
  EXPECT_EQ(valve.CompID(), 1) << "identifiers continue the reading list's own counter";

  TACSelectionSafetyValveList copy;
  copy.Assign(read);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.Items(0).CompID(), 0);
  EXPECT_EQ(copy.Items(0).InletDefinition().NumBends, 3);
  copy.Items(0).InletDefinition().NumBends = 9;
  EXPECT_EQ(read.Items(0).InletDefinition().NumBends, 3) << "copies are deep";
}

TEST_F(SafetyValveList, AbsentBackPressureReadsFifteenBar) {
  TDataStorage storage(false, "test");
  // Only the refrigerant is stored, so the back pressure has to come from the loader's fallback of
  // 15.0. That differs from the 1.0 of a newly constructed list, and the two must not be merged.
  storage.WriteString("Line", "SelectionSafetyValves_Refrigerant", "R717");
  TACSelectionSafetyValveList read;
  read.LoadFromStorage(storage, "Line", "SelectionSafetyValves");
  EXPECT_DOUBLE_EQ(read.P_back(), 15.0);
  EXPECT_DOUBLE_EQ(TACSelectionSafetyValveList().P_back(), 1.0);
}

TEST_F(SafetyValveList, AnUnknownRefrigerantIsReportedOnceAndReplacedByR134a) {
  TACSelectionSafetyValveList list;
  // The setter keeps the unknown name, which is how it gets into the storage. The check happens on
  // loading, where the list and both valves end up with R134a but the name is reported a single
  // time.
  list.SetRefrigerant("R9999");
  list.Add(Case("a"));
  list.Add(Case("b"));
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "Line", "SelectionSafetyValves");

  TACSelectionSafetyValveList read;
  read.LoadFromStorage(storage, "Line", "SelectionSafetyValves");
  ASSERT_EQ(storage.RefrigErrors().Count(), 1);
  EXPECT_EQ(storage.RefrigErrors()[0], "R9999");
  EXPECT_EQ(read.Refrigerant(), "R134a");
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Items(0).Refrigerant(), "R134a");
  EXPECT_EQ(read.Items(1).Refrigerant(), "R134a");
}

TEST_F(SafetyValveList, ACountBeyondTheStoredValvesIsReportedAndCut) {
  TACSelectionSafetyValveList list;
  list.Add(Case("a"));
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "Line", "SV");
  // Overwrites the stored count of 1. Loading must stop at the one valve present and log one error
  // for the whole shortfall, not one for each missing valve.
  storage.WriteInteger("Line", "SV_Count", 1000000);
  TACSelectionSafetyValveList read;
  read.LoadFromStorage(storage, "Line", "SV");
  EXPECT_EQ(read.Count(), 1);
  EXPECT_EQ(storage.LoadErrors().Count(), 1);
}

TEST(InletOutletLossDefinition, MissingCountsReadZeroWhateverTheCurrentValues) {
  TInletOutletLossDefinition stored;
  stored.PipeLength = 2.0;
  TDataStorage storage(false, "test");
  stored.SaveToStorage(storage, "S", "In");
  storage.DeleteKey("S", "In_NumBends");
  storage.DeleteKey("S", "In_NumCustom");
  storage.DeleteKey("S", "In_BendLossCoeff");

  TInletOutletLossDefinition read;
  // Values unlike zero, so that a count reset to 0 can be told from one left alone. The
  // coefficient, whose key is also deleted, must stay at 0.4.
  read.NumBends = 4;
  read.NumCustom = 2;
  read.BendLossCoeff = 0.4;
  read.LoadFromStorage(storage, "S", "In");
  EXPECT_EQ(read.NumBends, 0);
  EXPECT_EQ(read.NumCustom, 0);
  EXPECT_DOUBLE_EQ(read.BendLossCoeff, 0.4) << "other absent keys keep the current value";
  EXPECT_DOUBLE_EQ(read.PipeLength, 2.0);
}

} // namespace
} // namespace fp
