/*
 * Checks three catalogue lists with entries built in memory: usage by product family, refrigerant
 * exceptions by product id and family, and family sort orders by selection type, function code and
 * family. Every test fills local objects and then queries them. Together they pin down where
 * letter case counts, what a duplicate does and which answer stands for "no entry".
 */
#include "catalogue/UCatalogueLists.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/CFrostplannerComponent.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

// Sets just the two fields the tests ask about. The result is handed straight to Add, which
// receives the unique_ptr as a temporary.
std::unique_ptr<TComponentUsage> Usage(const std::string& Family, TCommercialIndustrial Kind) {
  auto usage = std::make_unique<TComponentUsage>();
  usage->ProductFamily = Family;
  usage->CommercialIndustrial = Kind;
  return usage;
}

TEST(ComponentUsage, FamiliesAreFiledAsCommercialIndustrialOrBoth) {
  TComponentUsageDictionary usage;
  usage.Add("Valve both", Usage("Valve both", TCommercialIndustrial::ciBoth));
  usage.Add("Valve shop", Usage("Valve shop", TCommercialIndustrial::ciCommercial));
  usage.Add("Valve plant", Usage("Valve plant", TCommercialIndustrial::ciIndustrial));
  // The two questions ignore letter case, while Find does not: "valve BOTH" is answered here, yet
  // Find("valve plant") returns null further down.
  EXPECT_TRUE(usage.IsCommercial("valve BOTH"));
  EXPECT_TRUE(usage.IsIndustrial("Valve both"));
  EXPECT_TRUE(usage.IsCommercial("Valve shop"));
  EXPECT_FALSE(usage.IsIndustrial("Valve shop"));
  EXPECT_FALSE(usage.IsCommercial("Valve plant"));
  EXPECT_TRUE(usage.IsIndustrial("Valve plant"));
  // A second entry under an existing key throws instead of replacing the first, even with another
  // flag, so the count stays 3.
  EXPECT_THROW(usage.Add("Valve shop", Usage("Valve shop", TCommercialIndustrial::ciBoth)), EListError);
  EXPECT_EQ(usage.Count(), 3);
  EXPECT_NE(usage.Find("Valve plant"), nullptr);
  EXPECT_EQ(usage.Find("valve plant"), nullptr) << "keys match exactly";
}

// A family's code numbers follow its flag, whatever it is: filter driers and stop valves have
// code numbers of their own as well as expansion valves.
TEST(ComponentUsage, EveryLineAllowedAndCodeNumbersFollowTheFlag) {
  TComponentUsage usage;
  EXPECT_TRUE(usage.AllowedLines(TLineType::ltNone));
  EXPECT_TRUE(usage.AllowedLines(TLineType::ltHGDefIntDrainOutLine));
  usage.SetAllowedLines(TLineType::ltSuctionLine, false);
  EXPECT_FALSE(usage.AllowedLines(TLineType::ltSuctionLine));
  for (const int function : {1200, 1000, 402}) {
    usage.ComponentFunctions = TComponentFunctionList{function};
    // Clearing first matters from the second pass on, because the pass before left the flag set.
    usage.SetHasCodeNumber(false);
    EXPECT_FALSE(usage.HasCodeNumber()) << function;
    usage.SetHasCodeNumber(true);
    EXPECT_TRUE(usage.HasCodeNumber()) << function;
  }
}

TEST(RefrigerantExceptions, NamesAreTrimmedSortedAndKeptOnce) {
  TRefrigerantExceptionList list;
  // AddValue returns the index of the entry. The three pieces shrink to two, since " R404A " trims
  // to a name already held.
  EXPECT_EQ(list.AddValue("TXV 2", "Brass TXV", "R404A; R404A ;R507A"), 0);
  EXPECT_EQ(list.Items(0).Exceptions.Items(), (std::vector<std::string>{"R404A", "R507A"}));
  // The empty piece between the two semicolons is dropped.
  EXPECT_EQ(list.AddValue("TXV 3", "Brass TXV", "R717;;R290"), 1);
  EXPECT_EQ(list.Items(1).Exceptions.Items(), (std::vector<std::string>{"R290", "R717"}));

  EXPECT_FALSE(list.RefrigerantAllowed("txv 2", "BRASS TXV", "r507a"));
  EXPECT_TRUE(list.RefrigerantAllowed("TXV 2", "Brass TXV", "R134a"));
  EXPECT_TRUE(list.RefrigerantAllowed("TXV 2", "Steel TXV", "R507A")) << "another family: no entry";

  TACComponent product;
  product.SetProductID("TXV 3");
  product.SetProductFamily("brass txv");
  // R22 is put in beforehand to show that copying replaces the list: the result is "R290;R717",
  // without R22.
  product.RefrigExceptions().Add("R22");
  list.CopyExceptionsToComponent(product);
  EXPECT_EQ(product.RefrigExceptions().DelimitedText(), "R290;R717");
  EXPECT_FALSE(product.SupportsRefrigerant("R717"));
  TACComponent other;
  other.RefrigExceptions().Add("R22");
  list.CopyExceptionsToComponent(other);
  EXPECT_EQ(other.RefrigExceptions().Count(), 1) << "a product without entry keeps its list";
}

TEST(ProductFamilySorting, SortOrderPerSelectionTypeFamilyAndCode) {
  TDBProductFamilySorting sorting;
  // The arguments end with sort order, then function code; GetSortOrder takes the code before the
  // family.
  EXPECT_TRUE(sorting.AddToList("stControlValve", "Servo valves", 2, 303));
  EXPECT_TRUE(sorting.AddToList("stControlValve", "Pilot valves", "1", "301"));
  EXPECT_TRUE(sorting.AddToList("stSolenoidValve", "Pilot valves", "x", "y"));
  EXPECT_FALSE(sorting.AddToList("stQVZHouse", "Houses", 1, 501)) << "valve-station types keep no order";
  EXPECT_FALSE(sorting.AddToList("stNoSuchType", "Houses", 1, 501));
  EXPECT_EQ(sorting.Count(), 3);

  EXPECT_EQ(sorting.GetSortOrder(TACComponentSelectionType::stControlValve, 303, "servo VALVES"), 2);
  EXPECT_EQ(sorting.GetSortOrder(303, "Servo valves"), 2);
  EXPECT_EQ(sorting.GetSortOrder(TACComponentSelectionType::stControlValve, 301, "Servo valves"), NoFamilySortOrder)
      << "a record under another function code";
  EXPECT_EQ(sorting.GetSortOrder(TACComponentSelectionType::stSolenoidValve, 0, "Pilot valves"), NoFamilySortOrder)
      << "texts that are no numbers: code 0, no sort order";
  EXPECT_EQ(sorting.SortingInfo(TACComponentSelectionType::stFixedCover), nullptr);
  EXPECT_EQ(sorting.SortingInfo(TACComponentSelectionType::stControlValve)->IndexOfFamily("pilot valves"), 1);

  // Lines keep the order of adding, not the sort order: Servo valves with 2 precede Pilot valves
  // with 1. The code stands before the sort order.
  TStringList lines;
  sorting.FillToList(lines);
  EXPECT_EQ(lines.Items(), (std::vector<std::string>{"stControlValve,\"Servo valves\",303,2",
                                                     "stControlValve,\"Pilot valves\",301,1",
                                                     "stSolenoidValve,\"Pilot valves\",0,1073741823"}));
  sorting.Clear();
  EXPECT_EQ(sorting.Count(), 0);
}

} // namespace
} // namespace fp
