/*
 * Checks how countries lead to compressor regions, as numbers and as names, by way of region
 * tables indexed by number. The test works on the list CountryAndRegionList() returns, so it
 * clears it first and again at the end.
 */
#include "compressors/CCountryAndRegion.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

TEST(CountryAndRegionTest, RegionsByNumberAndCountry) {
  TDBCountryAndRegionList& list = CountryAndRegionList();
  list.ClearAll();
  list.AddCountry("Germany", "DE", "Europe", "EU North");
  list.AddCountry("Chile", "CL", "Latin America", "LatAm");
  // Codes match without case, so this entry duplicates DE and lookups must still stop at the first
  // one.
  list.AddCountry("Germany again", "de", "Other", "Other");
  list.AddCountry("Atlantis", "AT", "Nowhere", "");
  // Three rows numbered 0, 2 and 5: the list reaches region 5.
  list.SetCCRegions({{0, "Global"}, {2, "LatAm"}, {5, "EU North"}});
  // The negative number is dropped: slots 0 and 1 remain, hence a count of 2.
  list.SetACRegions({{1, "Europe"}, {-1, "Broken"}});
  ASSERT_EQ(list.CCRegions().Count(), 6);
  EXPECT_EQ(list.CCRegionName(5), "EU North");
  EXPECT_EQ(list.CCRegionName(6), "");
  EXPECT_EQ(list.ACRegions().Count(), 2);
  EXPECT_EQ(list.RegionCCInt("de"), 5);
  EXPECT_EQ(list.RegionCC("De"), "EU North") << "the first of two entries counts";
  EXPECT_EQ(list.RegionAC("DE"), "Europe");
  EXPECT_EQ(list.RegionCCInt("XX"), -1);
  EXPECT_EQ(list.RegionCC("XX"), "");
  EXPECT_EQ(list.RegionCCInt("AT"), -1) << "no region name: not the first empty slot";

  TStringList regions{"old"};
  // The old content is replaced, XX is skipped, and the repeated cl yields 2 again.
  list.CountriesToRegions(TStringList{"CL", "XX", "DE", "cl"}, regions);
  EXPECT_EQ(regions.CommaText(), "2,5,2");
  list.ClearAll();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.CCRegions().Count(), 0);
}

} // namespace
} // namespace fp::test
