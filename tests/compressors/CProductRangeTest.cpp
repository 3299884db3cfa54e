/*
 * Checks user name and password pairs, and the product ranges whose versions are either open or
 * tied to such pairs. A range collects its versions over repeated Add calls, and a validation
 * function passed by the caller then decides which of the protected ones are listed. The last test
 * covers the order of the ranges.
 */
#include "compressors/CProductRange.h"
#include "compressors/CCredentials.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

TEST(CredentialsTest, PairsCompareWithoutCase) {
  const TUserNameAndPassword pair("Anna", "Secret");
  EXPECT_TRUE(pair.Valid("ANNA", "secret"));
  EXPECT_FALSE(pair.Valid("Anna", ""));
  EXPECT_TRUE(TUserNameAndPassword().Valid("", "")) << "two empty texts are equal";
  TUserNameAndPasswordList list;
  // An empty list accepts nobody, not even the two empty texts that a single default pair accepts.
  EXPECT_FALSE(list.Valid("", ""));
  list.Add(pair.CreateCopy());
  list.Add(std::make_unique<TUserNameAndPassword>("Bo", "x"));
  EXPECT_TRUE(list.Valid("bo", "X"));
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "S", "Users_");
  EXPECT_TRUE(storage.ValueExists("S", "UaP_1_UserName")) << "pairs without the caller's prefix";
  TUserNameAndPasswordList back;
  back.LoadFromStorage(storage, "S", "Users_");
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back[1].Password, "x");
}

TEST(ProductRangeTest, VersionsOpenOrByCredentials) {
  TProductRangeList ranges;
  ranges.Add("Compact", "WG", "", "");
  // Range names match without case, so this adds a version to Compact instead of a second range.
  ranges.Add("compact", "LT", "Anna", "one");
  ranges.Add("Compact", "LT", "Anna", "two");
  ranges.Add("Compact", "LT", "Bo", "three");
  ASSERT_EQ(ranges.Count(), 1);
  const TProductRange& compact = ranges[0];
  EXPECT_EQ(compact.VersionCount(), 2);
  EXPECT_TRUE(compact.Versions[0].NoIDRequired);
  EXPECT_EQ(compact.Versions[1].UserID.at("Anna"), "one") << "the first password stays";
  // LT holds both Anna and Bo; one accepted pair is enough to show it, while WG needs none.
  const TValidationFunc session = [](const std::string& User, const std::string& Password) {
    return User == "Bo" && Password == "three";
  };
  TStringList visible;
  compact.FillValidVersions(visible, session);
  EXPECT_EQ(visible.CommaText(), "WG,LT");
  visible.Clear();
  compact.FillValidVersions(visible, [](const std::string&, const std::string&) { return false; });
  EXPECT_EQ(visible.CommaText(), "WG");
  EXPECT_EQ(compact.Versions.IndexOfVersion("wg"), 0);
}

TEST(ProductRangeTest, SortOrder) {
  TProductRangeList ranges;
  ranges[ranges.Add("Sixsix", "b", "", "")].SortOrder = 1;
  ranges[ranges.Add("Four", "a", "", "")].SortOrder = 1;
  // The longest name, added third, still comes first, because SortOrder 0 goes before 1. The tie
  // at 1 puts Four ahead of Sixsix.
  ranges[ranges.Add("Zero range", "Z", "", "")].SortOrder = 0;
  ranges.Add("Four", "A0", "", "");
  ranges.SortRange();
  EXPECT_EQ(ranges[0].Range, "Zero range");
  EXPECT_EQ(ranges[1].Range, "Four");
  EXPECT_EQ(ranges[2].Range, "Sixsix");
  EXPECT_EQ(ranges[1].GetVersion(0), "a");
  EXPECT_EQ(ranges[1].GetVersion(1), "A0");
  TStringList names{"abc", "a", "ab"};
  // The arguments are positions in the list: "a" is shorter than "ab", and "abc" is longer.
  EXPECT_LT(CompareTextLength(names, 1, 2), 0);
  EXPECT_GT(CompareTextLength(names, 0, 2), 0);
}

} // namespace
} // namespace fp::test
