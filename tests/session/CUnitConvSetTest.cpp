/*
 * Tests a list that puts three built-in unit sets ahead of the user sets stored in a file and
 * applies the units of the current set to the families it was given. The usual path is that the
 * fixture writes a file, a list reads it on construction, the test changes the list, and the
 * list's end writes the file back. A second list on the same file then shows what was kept. The
 * scope or reset that ends a list is therefore a step of the test. The last test uses no file and
 * compares the built-in sets under two display languages.
 */
#include "session/CUnitConvSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "SessionTestSupport.h"
#include "model/CDataStorage.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

// These serve both as kinds for CreateStandardUnitSet and as positions in a list, so the first
// user set sits at index 3.
constexpr int SI = 0, International = 1, American = 2;

// Member order matters: File is built from Dir, and Interaction takes User, so both must be
// declared after what they use.
struct UnitSets : testing::Test {
  TUnitController Units;
  test::TempDir Dir;
  std::string File = (Dir / "Frostplanner2.unitsets").string();
  test::TScriptedUser User;
  TScopedUserInteraction Interaction{User};

  TUnitFamilies& Families() { return Units.UnitFamilies(); }
  std::string PressureUnit() { return Families().GetUnitString(TUnitConvFamilyType::ufPressure); }

  // A unit-set file with user sets named "Mine 1", "Mine 2"... (bar pressures) and that index.
  void WriteFile(int CurrentUnitSet, int UserSets) {
    TDataStorage storage(false, "2.5.0.500");
    for (int i = 0; i < UserSets; ++i) {
      TUnitConvSet set;
      set.SetUnitSetName("Mine " + std::to_string(i + 1));
      set.SetSelectedUnit(TUnitConvFamilyType::ufPressure, 1);
      // The keys count from 0 while the names count from 1: "Mine 1" is stored under "UnitSet_0".
      set.SaveToStorage(storage, "UnitSet_" + std::to_string(i));
    }
    // Written unchecked, so a test can store an index that no set has.
    storage.WriteInteger("UnitSets", "CurrentUnitSet", CurrentUnitSet);
    storage.WriteInteger("UnitSets", "NumUnitSets", UserSets);
    storage.UpdateFile();
    test::WriteFileBytes(File, storage.SaveToBytes());
  }
};

TEST_F(UnitSets, EveryBuiltInSymbolIsAUnitOfItsFamily) {
  for (int kind : {SI, International, American}) {
    const auto set = CreateStandardUnitSet(Families(), kind);
    const auto& symbols = StandardUnitSymbols(kind);
    for (int i = 0; i < NumUnitFamilies; ++i) {
      const auto family = static_cast<TUnitConvFamilyType>(i);
      const TUnitConvFamily& units = Families().GetUnitConvFamily(family);
      const int index = set->GetSelectedUnit(family);
      // An empty symbol means the table names no unit for this family; the set must then keep
      // index 0, and there is no text to compare.
      if (symbols[static_cast<std::size_t>(i)].empty()) {
        EXPECT_EQ(index, 0) << units.FamilyName();
        continue;
      }
      const std::string symbol(symbols[static_cast<std::size_t>(i)]);
      // The table may name a unit by its symbol or by its description, so either match counts.
      EXPECT_TRUE(units.Items(index).UnitString(false) == symbol || units.Items(index).Description() == symbol)
          << units.FamilyName() << " has no " << symbol;
    }
  }
}

TEST_F(UnitSets, BuiltInSetsAndTheirUnits) {
  TUnitConvSetList list(Families(), File, "2.5.0.500", American, false);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Items(0).UnitSetName(), "SI");
  EXPECT_EQ(list.Items(2).UnitSetName(), "American");
  EXPECT_EQ(list.CurrentUnitSetIdx(), International);  // limited mode: nothing read, nothing applied
  list.SetCurrentUnitSetIdx(American);
  EXPECT_EQ(PressureUnit(), "psia") << "an absolute pressure";
  EXPECT_EQ(Families().GetUnitString(TUnitConvFamilyType::ufPressureDifference), "psi");
  EXPECT_EQ(Families().GetUnitString(TUnitConvFamilyType::ufCoolingCapacity), "TR");
  list.SetCurrentUnitSetIdx(International);
  EXPECT_EQ(PressureUnit(), "bar");
  EXPECT_EQ(Families().GetUnitString(TUnitConvFamilyType::ufTemperature), "°C");
  // With three sets the valid indices are 0 to 2, so 3 is the first one beyond the end.
  EXPECT_THROW(list.SetCurrentUnitSetIdx(3), EListError);
  EXPECT_THROW(list.Delete(0), EListError);
}

// Nothing has been written to the fresh folder, so the constructor's fourth argument decides the
// set, and its units are applied at once without a message.
TEST_F(UnitSets, FirstStartWithoutFileTakesTheFirstTimeChoice) {
  TUnitConvSetList list(Families(), File, "2.5.0.500", American, true);
  EXPECT_EQ(list.CurrentUnitSetIdx(), American);
  EXPECT_EQ(PressureUnit(), "psia");
  EXPECT_TRUE(User.Shown.empty());
}

TEST_F(UnitSets, StoredIndexOutOfRangeBecomesSI) {
  // Three built-in and two user sets give indices 0 to 4, so the stored 5 is just past the end.
  // The fallback is SI, not the American passed as first-time choice.
  WriteFile(5, 2);
  TUnitConvSetList list(Families(), File, "2.5.0.500", American, true);
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.CurrentUnitSetIdx(), SI);
  EXPECT_EQ(PressureUnit(), "Pa");
  list.SetCurrentUnitSetIdx(4);
  EXPECT_EQ(list.CurrentUnitSet().UnitSetName(), "Mine 2");
}

TEST_F(UnitSets, AStoredCountBeyondTheStoredSetsMakesNoEmptySets) {
  WriteFile(0, 2);
  TDataStorage storage(File, false, "2.5.0.500");
  // Only the count is overwritten; the two stored sets stay as they were. A loader that made one
  // set per counted entry would try to make two billion.
  storage.WriteInteger("UnitSets", "NumUnitSets", 2000000000);
  test::WriteFileBytes(File, storage.SaveToBytes());
  TUnitConvSetList list(Families(), File, "2.5.0.500", SI, true);
  EXPECT_EQ(list.Count(), 3 + 2) << "the built-in sets and the two stored";
}

TEST_F(UnitSets, UserSetsSurviveARun) {
  WriteFile(3, 1);
  {
    TUnitConvSetList list(Families(), File, "2.5.0.500", SI, true);
    EXPECT_EQ(list.CurrentUnitSet().UnitSetName(), "Mine 1");
    auto set = std::make_unique<TUnitConvSet>();
    set->SetUnitSetName("Mine 2");
    set->GetFromFamiles(Families());
    set->SetSelectedUnit(TUnitConvFamilyType::ufLength, 1);
    // Add returns the new set's index, here 4, behind "Mine 1" at 3.
    list.SetCurrentUnitSetIdx(list.Add(std::move(set)));
    list.Delete(3);  // the current set moves down with the list
  }
  // The list has ended and written its file by now, and no temporary file may remain beside it.
  EXPECT_FALSE(std::filesystem::exists(File + ".tmp"));
  TUnitConvSetList list(Families(), File, "2.5.0.500", SI, true);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Items(3).UnitSetName(), "Mine 2");
  EXPECT_EQ(list.Items(3).GetSelectedUnit(TUnitConvFamilyType::ufLength), 1);
}

// Two windows read the file at their start; the one that ends last must not undo what the other
// changed: it writes back only what it changed itself.
TEST_F(UnitSets, TwoWindowsKeepWhatTheOtherChanged) {
  WriteFile(International, 0);
  // A controller of its own keeps the second list from applying units to the first one's families.
  TUnitController secondUnits;
  auto first = std::make_unique<TUnitConvSetList>(Families(), File, "2.5.0.500", SI, true);
  auto second = std::make_unique<TUnitConvSetList>(secondUnits.UnitFamilies(), File, "2.5.0.500", SI, true);
  first->SetCurrentUnitSetIdx(American);
  first.reset();
  auto mine = std::make_unique<TUnitConvSet>();
  mine->SetUnitSetName("Site");
  mine->GetFromFamiles(secondUnits.UnitFamilies());
  // The second list still holds International from its start and never sets an index. If it wrote
  // that back, the American saved by the first would be lost.
  second->Add(std::move(mine));
  second.reset();

  TUnitConvSetList list(Families(), File, "2.5.0.500", SI, true);
  EXPECT_EQ(list.CurrentUnitSetIdx(), American) << "the first window's choice stays";
  ASSERT_EQ(list.Count(), 3 + 1) << "the second window's set is kept";
  EXPECT_EQ(list.Items(3).UnitSetName(), "Site");
}

// Cut short, or one byte changed (here the stored index of the current set, International made
// American): either is told and set aside, and the session's unit set serves.
TEST_F(UnitSets, ADamagedFileIsSetAsideAndTheBuiltInSetsServe) {
  WriteFile(International, 1);
  const std::string whole = test::ReadFileBytes(File);
  const std::string key = "CurrentUnitSet";
  // The key, its type byte, the length of its value, then the value's lowest byte.
  const std::size_t value = whole.find(key) + key.size() + 1 + 4;
  // Guards the computed offset: if the stored layout changed, the test would stop here instead of
  // damaging some other byte.
  ASSERT_EQ(whole.at(value), static_cast<char>(International));
  std::string changed = whole;
  changed[value] = static_cast<char>(American);
  for (const std::string& damaged : {whole.substr(0, whole.size() / 2), changed}) {
    SCOPED_TRACE(damaged.size() == whole.size() ? "one byte changed" : "cut short");
    User.Shown.clear();
    // Removes the copy left by the previous round, so the comparison below can only see this
    // round's bytes.
    std::filesystem::remove(File + ".damaged");
    test::WriteFileBytes(File, damaged);
    {
      TUnitConvSetList list(Families(), File, "2.5.0.500", International, true);
      EXPECT_EQ(list.Count(), 3);
      // In the changed-byte round the file says American, so International can only come from the
      // constructor's argument.
      EXPECT_EQ(list.CurrentUnitSetIdx(), International);
      EXPECT_EQ(PressureUnit(), "bar");
      ASSERT_EQ(User.Shown.size(), 1u);
      EXPECT_EQ(User.Shown[0].Kind, TMessageKind::mkWarning);
      EXPECT_NE(User.Shown[0].Text.find(".damaged"), std::string::npos);
    }
    EXPECT_EQ(test::ReadFileBytes(File + ".damaged"), damaged);
    // The run's own file replaces nothing of the damaged one and loads again.
    TUnitConvSetList list(Families(), File, "2.5.0.500", SI, true);
    // SI is passed this time, so International must have been read from the file that the inner
    // list wrote at its end.
    EXPECT_EQ(list.CurrentUnitSetIdx(), International);
    EXPECT_EQ(User.Shown.size(), 1u);
  }
}

// The built-in sets choose the same units whatever language the symbols are shown in: "rpm"
// reads "1/min" in German, and the sets chose "rad/s" there for the compressor speeds.
TEST(UnitSetsInAnotherLanguage, TheBuiltInSetsChooseTheSameUnits) {
  const auto chosen = [](const char* Language) {
    // Must outlive the controller and the UnitString call in the return statement, so that both
    // work in this language.
    const test::TShownLanguage shown(Language);
    TUnitController units;
    std::vector<std::vector<int>> indices;
    for (int kind : {SI, International, American}) {
      const auto set = CreateStandardUnitSet(units.UnitFamilies(), kind);
      std::vector<int>& perFamily = indices.emplace_back();
      for (int i = 0; i < NumUnitFamilies; ++i)
        perFamily.push_back(set->GetSelectedUnit(static_cast<TUnitConvFamilyType>(i)));
    }
    const int speed = indices[International][static_cast<std::size_t>(TUnitConvFamilyType::ufRotationalSpeed)];
    return std::make_pair(indices, units.RotationalSpeedUnit().UnitString(speed));
  };
  const auto [english, englishSpeed] = chosen("");
  const auto [german, germanSpeed] = chosen("de");
  // These two texts prove that the language really switched; without them the equal indices below
  // could come from two runs in the same language.
  EXPECT_EQ(englishSpeed, "rpm");
  EXPECT_EQ(germanSpeed, "1/min");
  EXPECT_EQ(german, english);
}

} // namespace
} // namespace fp
