/*
 * Feeds lines into a bill-of-materials list and checks what the list makes of them. The
 * table-driven test replays a mixed sequence of header and product adds into a fresh list and
 * compares the resulting lines in order, field by field. Two further tests cover the search by
 * description and the appending of one list to another, after which both lists hold the same item
 * objects.
 */
#include "ui/foundation/CBomList.h"

#include <gtest/gtest.h>

#include "properties/UExceptions.h"

namespace fp {
namespace {

// One add to replay. With Header set only Description is handed on, so the remaining values of
// such a row have no effect.
struct TAdded {
  bool Header;
  const char* Description;
  const char* CodeNumber;
  const char* TypeCode;
  double Price;
};
// An expected line. It holds no type code, so products that differ only there are told apart by
// standing on two lines of quantity 1.
struct TBomLine {
  int Quantity;
  const char* Description;
  bool Header;
  const char* CodeNumber;
  double Price;
};
struct TBomCase {
  const char* Why;
  std::vector<TAdded> Added;
  std::vector<TBomLine> Expected;
};

class BomListTest : public testing::TestWithParam<TBomCase> {};

TEST_P(BomListTest, MergesOnlyTheSameProduct) {
  TBomList list;
  for (const TAdded& added : GetParam().Added) {
    if (added.Header)
      list.AddHeader(added.Description);
    else
      list.AddBOMItem(added.Description, added.CodeNumber, added.TypeCode, added.Price);
  }
  const std::vector<TBomLine>& expected = GetParam().Expected;
  // Stops the test on a wrong count, because the loop below would otherwise ask for an index past
  // the end, which throws.
  ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TBOMItem& item = list.Items(static_cast<int>(i));
    EXPECT_EQ(item.Quantity, expected[i].Quantity) << "line " << i;
    EXPECT_EQ(item.Description, expected[i].Description) << "line " << i;
    EXPECT_EQ(item.Header, expected[i].Header) << "line " << i;
    EXPECT_EQ(item.CodeNumber, expected[i].CodeNumber) << "line " << i;
    EXPECT_DOUBLE_EQ(item.Price, expected[i].Price) << "line " << i;
  }
}

// Lines keep the place of their first add. In the last case the third add passes the header at
// index 1 and raises index 0 from 1 to 2, so two lines result from three adds.
INSTANTIATE_TEST_SUITE_P(
    Cases, BomListTest,
    testing::Values(
        TBomCase{"descriptions that differ in case, one code number: one product, twice; the first price stays",
                 {{false, "Valve x", "032F1201", "", 120.0}, {false, "VALVE X", "032F1201", "", 99.0}},
                 {{2, "Valve x", false, "032F1201", 120.0}}},
        TBomCase{"the same description with another code number is another product",
                 {{false, "Valve x", "032F1201", "", 0.0}, {false, "Valve x", "032F1209", "", 0.0}},
                 {{1, "Valve x", false, "032F1201", 0.0}, {1, "Valve x", false, "032F1209", 0.0}}},
        TBomCase{"another type code is another valve station",
                 {{false, "Valve station", "", "QVZ-20-6", 0.0}, {false, "Valve station", "", "QVZ-25-6", 0.0}},
                 {{1, "Valve station", false, "", 0.0}, {1, "Valve station", false, "", 0.0}}},
        TBomCase{"a product named like a header line gets a line of its own; the header stays at 1",
                 {{true, "Suction line", "", "", 0.0}, {false, "SUCTION LINE", "027B1120", "", 15.0}},
                 {{1, "Suction line", true, "", 0.0}, {1, "SUCTION LINE", false, "027B1120", 15.0}}},
        TBomCase{"header lines are never merged",
                 {{true, "Liquid line", "", "", 0.0}, {true, "Liquid line", "", "", 0.0}},
                 {{1, "Liquid line", true, "", 0.0}, {1, "Liquid line", true, "", 0.0}}},
        TBomCase{"a product merges past a header into its earlier line",
                 {{false, "Filter drier DX 083", "023Z4501", "", 0.0},
                  {true, "Liquid line 2", "", "", 0.0},
                  {false, "filter drier dx 083", "023Z4501", "", 0.0}},
                 {{2, "Filter drier DX 083", false, "023Z4501", 0.0}, {1, "Liquid line 2", true, "", 0.0}}}));

TEST(BomList, IndexOfDescriptionFindsHeaderLinesToo) {
  TBomList list;
  list.AddHeader("Suction line");
  list.AddBOMItem("Stop valve SVA 20", "148B4620", "", 0.0);
  // The search ignores case and returns the position in order of adding, or -1 when nothing
  // matches.
  EXPECT_EQ(list.IndexOfDescription("SUCTION LINE"), 0);
  EXPECT_EQ(list.IndexOfDescription("stop valve sva 20"), 1);
  EXPECT_EQ(list.IndexOfDescription("Sight glass"), -1);
  // Two lines give the valid indexes 0 and 1, so 2 is the first one past the end.
  EXPECT_THROW(list.Items(2), EListError);
}

TEST(BomList, AddListSharesTheItemsWithoutMerging) {
  TBomList frame;
  frame.AddHeader("Liquid line");
  frame.AddBOMItem("Sight glass SGN 10", "014-0071", "", 0.0);
  TBomList report;
  report.AddBOMItem("Sight glass SGN 10", "014-0071", "", 0.0);
  report.AddList(frame);
  ASSERT_EQ(report.Count(), 3) << "appended as they are, not merged into the listed glass";
  // Addresses are compared, so a copy with equal contents would fail here.
  EXPECT_EQ(&report.Items(2), &frame.Items(1)) << "the same item";
  // Emptying the source list must not destroy an item that another list still holds; the next line
  // reads it through the report.
  frame.Clear();
  EXPECT_EQ(report.Items(2).Description, "Sight glass SGN 10") << "the report's list keeps the items alive";
}

} // namespace
} // namespace fp
