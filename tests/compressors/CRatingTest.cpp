/*
 * Checks rating conditions grouped by category: how stored preferences merge with the database's
 * set, how sets and lists compare, and how a rating is taken out. Preferences are loaded on top of
 * a copy of the database's set, so that set has to be assigned first. The last test covers the
 * lookups of family and refrigerant codes.
 */
#include "compressors/CRating.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

// TeK is in kelvin; the default 263.15 is -10 degC. The caller receives ownership and hands it on
// to a set or list.
std::unique_ptr<TRating> Rating(const std::string& Category, const std::string& Name, bool User, double TeK = 263.15) {
  auto r = std::make_unique<TRating>();
  r->Category = Category;
  r->Name = Name;
  r->UserRating = User;
  r->Te = TeK;
  return r;
}

TEST(RatingTest, StoredSetsKeepTheDatabaseValues) {
  // The database's set: two conditions.
  TRatingCategories database;
  database.AddRating(Rating("EN12900", "A", false, 258.15));
  database.AddRating(Rating("EN12900", "B", false, 268.15));
  // The preferences stored: A disabled, a condition the database has dropped, one of the user's.
  TRatingCategories preferences;
  // The changes below must not reach database, since it later supplies the values that the loaded
  // set is checked against.
  preferences.Assign(database);
  preferences.GetRating("EN12900", "a")->Enabled = false;
  preferences.GetRating("EN12900", "A")->Te = 1.0;  // a database condition's values are not stored
  preferences.AddRating(Rating("EN12900", "Gone", false));
  preferences.AddRating(Rating("Mine", "Hot day", true, 270.0));
  TDataStorage storage(false, "test");
  preferences.SaveToStorage(storage, "Ratings");
  EXPECT_FALSE(storage.ValueExists("Ratings", "Rating_0_Te"));

  TRatingCategories loaded;
  // Storage holds no Te for condition A, so its value can only come from this copy; loading then
  // adds the disabled state and the user's own condition.
  loaded.Assign(database);
  loaded.LoadFromStorage(storage, "Ratings");
  const TRating* a = loaded.GetRating("EN12900", "A");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->Enabled);
  EXPECT_EQ(a->Te, 258.15) << "values from the current database";
  EXPECT_EQ(loaded.GetRating("EN12900", "Gone"), nullptr) << "a dropped database condition does not come back";
  const TRating* mine = loaded.GetRating("Mine", "HOT DAY");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->Te, 270.0);
  // The rating's name was found above as HOT DAY, so case matters for the category alone.
  EXPECT_EQ(loaded.GetRating("mine", "Hot day"), nullptr) << "categories compare exactly";
  EXPECT_EQ(loaded.IndexOfRating("Nowhere", "A"), -1);
}

TEST(RatingTest, EqualRatingsAndLists) {
  TRatingCategories small, large;
  small.AddRating(Rating("C", "A", false));
  large.AddRating(Rating("C", "A", false));
  large.AddRating(Rating("C", "B", false));
  // The comparison runs one way: all of small is found in large, but B has no counterpart in the
  // other direction.
  EXPECT_TRUE(small.EqualRatings(large));
  EXPECT_FALSE(large.EqualRatings(small));
  TRatingList list;
  EXPECT_FALSE(list.HasEnabled());
  list.Add(Rating("C", "A", true));
  list[0].Enabled = false;
  EXPECT_FALSE(list.HasEnabled());
  // This rating is left as created, so the result also shows that new ratings start enabled.
  list.Add(Rating("C", "B", true));
  EXPECT_TRUE(list.HasEnabled());
  EXPECT_EQ(list.IndexOfRating("b"), 1);
  const TRating fresh;
  // 303.15 K is 30 degC, while the superheat is a difference of 10 K.
  EXPECT_EQ(fresh.Tc, 303.15);
  EXPECT_EQ(fresh.DTsh_evap, 10.0);
  EXPECT_TRUE(fresh.UserRating);
}

TEST(RatingTest, ExtractRatingTakesItOutAndDropsAnEmptiedCategory) {
  TRatingCategories set;
  TRating& a = set.AddRating(Rating("C", "A", true));
  TRating& b = set.AddRating(Rating("C", "B", true));
  TRating& lone = set.AddRating(Rating("D", "Lone", true));
  const TRating stranger;
  EXPECT_EQ(set.ExtractRating(stranger), nullptr) << "not held by the set";

  // Ownership passes to the caller without a copy, so a stays valid as long as taken lives.
  std::unique_ptr<TRating> taken = set.ExtractRating(a);
  ASSERT_EQ(taken.get(), &a);
  EXPECT_EQ(set.IndexOfRating("C", "B"), 0) << "the rest of the list closes up";
  EXPECT_EQ(&b, set.GetRating("C", "B"));
  EXPECT_EQ(set.Lists().size(), 2u);

  // The returned owner is a temporary: lone is destroyed at the end of this statement and can't be
  // used below.
  EXPECT_EQ(set.ExtractRating(lone).get(), &lone);
  EXPECT_EQ(set.Lists().count("D"), 0u) << "an emptied category goes with its last rating";
  EXPECT_EQ(set.Lists().size(), 1u);
}

TEST(DatabaseCodesTest, LookUps) {
  TFamilyCodeList families;
  families.Add(std::make_unique<TFamilyCode>(TFamilyCode{4, "Reciprocating MT"}));
  EXPECT_EQ(families.GetDescription(4), "Reciprocating MT");
  // An unknown code gives an empty text, whereas an unknown refrigerant gives index -1.
  EXPECT_EQ(families.GetDescription(9), "");
  TRefrigerantCodeList refrigerants;
  refrigerants.Add(std::make_unique<TRefrigerantCode>(TRefrigerantCode{"R404A", {}, {}}));
  EXPECT_EQ(refrigerants.IndexOfRefrigerant("r404a"), 0);
  EXPECT_EQ(refrigerants.IndexOfRefrigerant("R449A"), -1);
}

} // namespace
} // namespace fp::test
