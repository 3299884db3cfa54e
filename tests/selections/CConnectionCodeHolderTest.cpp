// Preferred connection codes: finding a family, copying holders and their storage layout.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/CDataStorage.h"
#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "selections/CConnectionCodeHolder.h"

namespace fp {
namespace {

// Both lookups ignore case and give -1 when no entry matches. IndexOfFamily searches the records
// of one list, while IndexOfFamName looks through the records of each holder and gives the
// position of the holder.
TEST(ConnectionCodeHolder, FamiliesAreFoundWithoutRegardToCase) {
  TConnectionCodeRecordList records;
  EXPECT_EQ(records.Add(3001, "DIN-EN Soldering"), 0);
  EXPECT_EQ(records.Add(2001, "DIN-EN Butt weld"), 1);
  EXPECT_EQ(records.IndexOfFamily("din-en butt weld"), 1);
  EXPECT_EQ(records.IndexOfFamily("ANSI Butt weld"), -1);

  TConnectionCodeHolderList holders;
  holders.Add(std::make_unique<TConnectionCodeHolder>(3002, "ANSI Soldering"));
  const std::array<TACComponentFunction, 2> functions{2002, 2003};
  const std::array<std::string, 2> names{"ANSI Butt weld", "ANSI Socket weld"};
  // Functions and names are paired by position, so this holder has the records 2002 "ANSI Butt
  // weld" and 2003 "ANSI Socket weld". Its getters answer from the first record, although a search
  // by family also finds the second.
  holders.Add(std::make_unique<TConnectionCodeHolder>(functions, names));
  EXPECT_EQ(holders.IndexOfFamName("ansi socket weld"), 1) << "the holder's index, not the record's (1)";
  EXPECT_EQ(holders.IndexOfFamName("DIN-EN Butt weld"), -1);
  EXPECT_EQ(holders[1].FamilyName(), "ANSI Butt weld") << "the first record counts";
  EXPECT_EQ(holders[1].GetComponentFunction(), 2002);
}

TEST(ConnectionCodeHolder, ConstructorsAssignAndTheEmptyHolder) {
  const std::array<TACComponentFunction, 1> one{2501};
  const std::array<std::string, 1> name{"DIN-EN SS Butt weld"};
  const TConnectionCodeHolder fromArrays(one, name);
  const TConnectionCodeHolder single(2501, "DIN-EN SS Butt weld");
  ASSERT_EQ(fromArrays.ConnectionCodes().Count(), 1);
  EXPECT_EQ(fromArrays.GetComponentFunction(), single.GetComponentFunction());
  EXPECT_EQ(fromArrays.FamilyName(), single.FamilyName());

  const std::array<std::string, 0> noNames{};
  // One function against no names cannot be paired, so the constructor throws instead of making a
  // record with an empty family.
  EXPECT_THROW(TConnectionCodeHolder(one, noNames), EListError) << "a function without a family name";

  // The target starts with a record of its own: an Assign that appended would leave two records
  // and still answer with "DIN-EN Soldering".
  TConnectionCodeHolder holder(3001, "DIN-EN Soldering");
  holder.Assign(single);
  ASSERT_EQ(holder.ConnectionCodes().Count(), 1) << "Assign replaces, it does not append";
  EXPECT_EQ(holder.FamilyName(), "DIN-EN SS Butt weld");

  // Without records there is no first record to answer from, so both getters throw rather than
  // return 0 or an empty text.
  const TConnectionCodeHolder empty;
  EXPECT_THROW((void)empty.FamilyName(), EListError);
  EXPECT_THROW((void)empty.GetComponentFunction(), EListError);

  TConnectionCodeHolderList list;
  list.Add(std::make_unique<TConnectionCodeHolder>(3001, "DIN-EN Soldering"));
  TConnectionCodeHolderList copy;
  // The empty holder placed here must go when the list is assigned; if it stayed, the count would
  // be 2 and copy[0] would have no family.
  copy.Add(std::make_unique<TConnectionCodeHolder>());
  copy.Assign(list);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_NE(&copy[0], &list[0]) << "holders are copied, not shared";
  EXPECT_EQ(copy[0].FamilyName(), "DIN-EN Soldering");
}

TEST(ConnectionCodeHolder, StorageUsesTheKeyPrefixOfTheSubSystem) {
  TDataStorage storage(false, "test");
  const TConnectionCodeHolder holder(2001, "DIN-EN Butt weld");
  // Each key is the caller's prefix followed by the holder's own part, and record keys end in the
  // index and an underscore: "ConnectionCode_" and record 0 give "ConnectionCode_CompFunc_0_".
  holder.SaveToStorage(storage, "Sub", "ConnectionCode_");
  // The default of -1 cannot be mistaken for a stored count, so a missing key fails the check.
  EXPECT_EQ(storage.ReadInteger("Sub", "ConnectionCode_NumConRecs", -1), 1);
  EXPECT_EQ(storage.ReadInteger("Sub", "ConnectionCode_CompFunc_0_", -1), 2001);
  EXPECT_EQ(storage.ReadString("Sub", "ConnectionCode_FamName_0_", ""), "DIN-EN Butt weld");

  TConnectionCodeHolder loaded(3001, "DIN-EN Soldering");
  loaded.LoadFromStorage(storage, "Sub", "ConnectionCode_");
  ASSERT_EQ(loaded.ConnectionCodes().Count(), 1);
  EXPECT_EQ(loaded.GetComponentFunction(), 2001);
  EXPECT_EQ(loaded.FamilyName(), "DIN-EN Butt weld");

  // An empty holder writes its count only; it reads back empty.
  TDataStorage emptyStorage(false, "test");
  TConnectionCodeHolder().SaveToStorage(emptyStorage, "S", "K_");
  TStringList keys;
  emptyStorage.ReadSection("S", keys);
  EXPECT_EQ(keys.Count(), 1);
  EXPECT_EQ(emptyStorage.ReadInteger("S", "K_NumConRecs", -1), 0);
  // The holder still has the record read above, so a stored count of 0 has to remove it.
  loaded.LoadFromStorage(emptyStorage, "S", "K_");
  EXPECT_EQ(loaded.ConnectionCodes().Count(), 0);

  // Missing items read as their defaults.
  TDataStorage partial(false, "test");
  // The count alone decides how many records are made: with 1 stored and no record keys, loading
  // gives one record with function 0 and an empty family.
  partial.WriteInteger("S", "K_NumConRecs", 1);
  loaded.LoadFromStorage(partial, "S", "K_");
  ASSERT_EQ(loaded.ConnectionCodes().Count(), 1);
  EXPECT_EQ(loaded.GetComponentFunction(), 0);
  EXPECT_EQ(loaded.FamilyName(), "");
}

TEST(ConnectionCodeHolder, AHolderListKeepsEachHolderUnderItsOwnKey) {
  TConnectionCodeHolderList list;
  list.Add(std::make_unique<TConnectionCodeHolder>(3001, "DIN-EN Soldering"));
  list.Add(std::make_unique<TConnectionCodeHolder>(3002, "ANSI Soldering"));
  TDataStorage storage(false, "test");
  // The list puts "ConHolder_<index>_" between its own prefix and the keys of each holder. The
  // family of holder 1, record 0, therefore lies under "Con_" + "ConHolder_1_" + "FamName_0_".
  list.SaveToStorage(storage, "Wizard", "Con_");
  EXPECT_EQ(storage.ReadInteger("Wizard", "Con_NumConHolders", -1), 2);
  EXPECT_EQ(storage.ReadInteger("Wizard", "Con_ConHolder_0_NumConRecs", -1), 1);
  EXPECT_EQ(storage.ReadString("Wizard", "Con_ConHolder_1_FamName_0_", ""), "ANSI Soldering");

  TConnectionCodeHolderList loaded;
  // Loading replaces what the list holds; with this empty holder kept, the count would be 3 and
  // index 1 would be the wrong holder.
  loaded.Add(std::make_unique<TConnectionCodeHolder>());
  loaded.LoadFromStorage(storage, "Wizard", "Con_");
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded[1].GetComponentFunction(), 3002);

  // A count no program writes loads nothing and says so.
  TDataStorage damaged(false, "test");
  damaged.WriteInteger("Wizard", "Con_NumConHolders", -3);
  // The two holders loaded before are dropped as well. The negative count does not throw; it is
  // told as one line in the storage's own error list.
  loaded.LoadFromStorage(damaged, "Wizard", "Con_");
  EXPECT_EQ(loaded.Count(), 0);
  EXPECT_EQ(damaged.LoadErrors().Count(), 1);
}

} // namespace
} // namespace fp
