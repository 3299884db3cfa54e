/*
 * Checks how TACProductList sorts, searches and owns its products, using small hand-made valves,
 * pipes and connectors. Each sorting test fills a list in an order that differs from the expected
 * one, sorts it, and compares the product IDs in one step through IDs. The direction of several
 * sorts comes from SortSmallToLarge in the global ModelSettings(), so these tests share a fixture
 * that resets the settings around each of them. The last two tests do not sort and run without it.
 */
#include "catalogue/CACProductList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equations/CExpansionValve.h"
#include "equations/CWaterValve.h"
#include "model/CConnector.h"
#include "model/CPipe.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {
namespace {

// Kv has a default because it only matters where two capacities tie; tests of capacity alone give
// all their valves the same one.
std::unique_ptr<TExpansionValve> Valve(const std::string& ID, double CapacityPct, double Kv = 1.0) {
  auto valve = std::make_unique<TExpansionValve>();
  valve->SetProductID(ID);
  valve->SetCapacityPct(CapacityPct);
  valve->SetKv_100(Kv);
  return valve;
}

std::unique_ptr<TPipe> Pipe(const std::string& ID, double InletMm, double DropPa) {
  auto pipe = std::make_unique<TPipe>();
  pipe->SetProductID(ID);
  pipe->SetNS_mm_1(InletMm);
  pipe->SetPinFromDP(DropPa);
  return pipe;
}

std::vector<std::string> IDs(const TACProductList& List) {
  std::vector<std::string> ids;
  for (const auto& product : List)
    ids.push_back(product->ProductID());
  return ids;
}

// The settings outlive a test, so they are reset on both sides: a test that ends with
// SortSmallToLarge false would otherwise turn the order round for whichever test runs next.
class ProductListSort : public ::testing::Test {
protected:
  void SetUp() override { ResetModelSettings(); }
  void TearDown() override { ResetModelSettings(); }
};

TEST_F(ProductListSort, ExpansionValvesByCapacityInTheFlagsDirection) {
  TACProductList list;
  list.Add(Valve("large", 40.0));
  list.Add(Valve("small", 120.0));
  list.Add(Valve("medium", 80.0));
  // Small to large means falling percentages here, 120, 80, 40, because the key is the share of
  // capacity in use and not the size itself.
  ModelSettings().SortSmallToLarge = true;
  list.SortCap();
  EXPECT_EQ(IDs(list), (std::vector<std::string>{"small", "medium", "large"}))
      << "a small valve runs at a high share of its capacity";
  ModelSettings().SortSmallToLarge = false;
  list.SortCap();
  EXPECT_EQ(IDs(list), (std::vector<std::string>{"large", "medium", "small"}));
}

TEST_F(ProductListSort, MeasuresEqualWithinTheToleranceFallBackToTheProductsOwnRanking) {
  // Kv ranks expansion valves among themselves; capacities 1e-13 apart count as equal.
  auto kv2 = Valve("B", 50.0, 2.0);
  // The factor moves 50 by about 5e-12, far more than the spacing of doubles there, so the two
  // values really differ and only the tolerance makes them a tie.
  auto kv1 = Valve("A", 50.0 * (1.0 + 1e-13), 1.0);
  EXPECT_EQ(TCapacityComparer(*kv2, *kv1), kv2->Compare(*kv1));
  EXPECT_GT(TCapacityComparer(*kv2, *kv1), 0) << "the smaller Kv comes first while small products lead";
}

TEST_F(ProductListSort, PairsOfOtherClassesAreRankedByTheirOwnCompare) {
  auto valve = Valve("V", 10.0);
  auto pipe = Pipe("P", 22.0, 1000.0);
  // Both argument orders are tried, since the comparer has to hand over a mixed pair whichever
  // class stands on the left.
  EXPECT_EQ(TCapacityComparer(*valve, *pipe), valve->Compare(*pipe));
  EXPECT_EQ(TCapacityComparer(*pipe, *valve), pipe->Compare(*valve));
  TConnector connector;
  EXPECT_EQ(TInletSizeComparer(connector, *pipe), connector.Compare(*pipe));
}

TEST_F(ProductListSort, LineComponentsByDropAndByInletSize) {
  TACProductList list;
  list.Add(Pipe("DN25", 25.0, 2000.0));
  list.Add(Pipe("DN15", 15.0, 9000.0));
  list.Add(Pipe("DN40", 40.0, 500.0));
  list.SortDP();
  EXPECT_EQ(IDs(list), (std::vector<std::string>{"DN15", "DN25", "DN40"})) << "the largest drop first";
  ModelSettings().SortSmallToLarge = false;
  list.SortInletSize();
  EXPECT_EQ(IDs(list), (std::vector<std::string>{"DN40", "DN25", "DN15"})) << "large products first";
  ModelSettings().SortSmallToLarge = true;
  list.SortInletSize();
  EXPECT_EQ(IDs(list), (std::vector<std::string>{"DN15", "DN25", "DN40"}));
}

TEST_F(ProductListSort, WaterValvesByTheirDrop) {
  TACProductList list;
  for (const auto& [id, kv] : {std::pair{"Kv 4", 4.0}, std::pair{"Kv 1", 1.0}, std::pair{"Kv 2", 2.0}}) {
    auto valve = std::make_unique<TWaterValve>();
    valve->SetProductID(id);
    valve->SetKv_100(kv);
    // The drop has to be calculated before the list can be sorted by it. All three valves get the
    // same duty, about 50 / (4.18 * 5) = 2.4 kg/s, so only Kv sets their drops apart and the
    // smallest Kv has the largest.
    valve->Calculate(50.0, 30.0, 35.0, 995.0, 4.18);  // 50 kW condenser water, 5 K rise
    list.Add(std::move(valve));
  }
  list.SortDPWaterValve();
  EXPECT_EQ(IDs(list), (std::vector<std::string>{"Kv 1", "Kv 2", "Kv 4"}));
  EXPECT_GT(dynamic_cast<const TWaterValve&>(*list[0]).DP(), dynamic_cast<const TWaterValve&>(*list[1]).DP());
}

TEST_F(ProductListSort, ConnectorsBySize) {
  TACProductList list;
  for (double size : {50.0, 20.0, 32.0}) {
    auto connector = std::make_unique<TConnector>();
    // The cast to int keeps the ID at "Weld end 20"; std::to_string of the double would append six
    // decimals.
    connector->SetProductID("Weld end " + std::to_string(static_cast<int>(size)));
    connector->NS_mm = size;
    list.Add(std::move(connector));
  }
  list.SortConnector();
  EXPECT_EQ(IDs(list), (std::vector<std::string>{"Weld end 20", "Weld end 32", "Weld end 50"}));
}

TEST(ProductList, FindsIDsWithoutRegardToCaseAndJoinsThemWithTheListSeparator) {
  TACProductList list(7);
  EXPECT_EQ(list.SelectionID(), 7);
  EXPECT_EQ(list.ProductList(), "");
  for (const char* id : {"A", "B", "C"})
    list.Add(Valve(id, 0.0));
  // Pins the separator, so that the expected text does not depend on what the format settings hold
  // at the time.
  TScopedSetting separator(ProgramFormatSettings().ListSeparator, ';');
  EXPECT_EQ(list.ProductList(), "A;B;C");
  EXPECT_EQ(list.IndexOfProductID("b"), 1);
  EXPECT_EQ(list.IndexOfProductID("D"), -1);
}

TEST(ProductList, OwningAndReferringListsTakeOnlyTheirKind) {
  TACProductList owning;
  TACProductList referring(false, TDBProductComparer);
  auto valve = Valve("V", 0.0);
  EXPECT_THROW(owning.Add(*valve), EListError);
  EXPECT_THROW(referring.Add(Valve("W", 0.0)), EListError);
  // The unique_ptr still owns the valve. If Clear freed it, the next check would read freed memory
  // and the pointer would delete it a second time.
  referring.Add(*valve);
  referring.Clear();
  EXPECT_EQ(valve->ProductID(), "V") << "a referring list frees nothing";
  // The refused Add above left this list empty, so even index 0 is out of range.
  EXPECT_THROW(owning.Items(0), EListError);
}

} // namespace
} // namespace fp
