// The line grid without widgets: shares of drops and gains, the connection row, the totals, and
// the line screen's rules (second expansion device, request defaults, icon spacing).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QVZTestSupport.h"
#include "model/CLine.h"
#include "selections/CACProductSelector.h"
#include "session/CPreferences.h"
#include "session/UWarningTexts.h"
#include "ui/line/UHolderResultGrid.h"
#include "ui/line/ULineGrid.h"

namespace fp::test {
namespace {

// The sign of the drop picks the divisor: 0.2 of 0.5 gives 40 percent, -0.05 of -0.1 gives 50. A
// drop of exactly zero must give 0 even when there are gains, and zero sums must not be divided
// by.
TEST(LineGridRules, ShareOfDropsOrOfGains) {
  struct Case {
    double Drop, SumPos, SumNeg, Share;
    const char* Why;
  } cases[] = {
      {0.2, 0.5, -0.1, 40.0, "a drop is a share of the drops"},
      {-0.05, 0.5, -0.1, 50.0, "a gain is a share of the gains"},
      {0.0, 0.5, -0.1, 0.0, "no drop is no share of the gains"},
      {0.0, 0.0, 0.0, 0.0, "all drops zero: shares 0, no division by zero"},
      {-0.1, 0.0, -0.1, 100.0, "the only gain"},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(PressureDropShare(c.Drop, c.SumPos, c.SumNeg), c.Share) << c.Why;
}

TEST(LineGridRules, ConnectionRowTexts) {
  const std::vector<std::pair<int, std::string>> cases{{0, "OK"},
                                                       {60, "No"},
                                                       {61, "Maybe"},
                                                       {62, "Larger than pipe"},
                                                       {63, "No reducer found"},
                                                       {64, "No expander found"}};
  // The fallback "?" turns a missing text into an ordinary mismatch that names the warning value,
  // where reading an empty optional would not be allowed.
  for (const auto& [warning, text] : cases)
    EXPECT_EQ(ConnectionWarningText(warning).value_or("?"), text) << warning;
  EXPECT_FALSE(ConnectionWarningText(65).has_value()) << "another value leaves the cell as it was";
}

// The wording depends on the line type: both liquid lines speak of an expansion valve, while the
// other types name the valve that takes that role there. The function codes below decide which
// components count as such a device at all.
TEST(LineGridRules, SecondExpansionDeviceTextFollowsTheLine) {
  using L = TLineType;
  const std::vector<std::pair<L, std::string>> cases{
      {L::ltLiquidLine, "There can only be one expansion valve in a line"},
      {L::ltTCLiquidLineLT, "There can only be one expansion valve in a line"},
      {L::ltTCBypassLine, "There can only be one gas bypass valve in the line"},
      {L::ltCommonHGDefrostLine, "There can only be one pressure control valve in the line"},
      {L::ltHGDefrostDrainLine, "There can only be one drain valve in the line"},
      {L::ltTCGascoolerOutLine, "There can only be one high pressure valve in the line"},
  };
  for (const auto& [line, text] : cases)
    EXPECT_EQ(SecondExpansionDeviceMessage(line), text);
  for (int cf : {400, 402, 405, 1501, 1601})
    EXPECT_TRUE(IsExpansionDeviceFunction(cf)) << cf;
  // Near misses matter as much as hits: 2100, for one, is the function the fixture below gives its
  // pipes, and a line may hold many of those.
  for (int cf : {100, 300, 2100, 1200})
    EXPECT_FALSE(IsExpansionDeviceFunction(cf)) << cf;
}

// The icon count is the width divided by the icon size, with ties going to the even number: 600 /
// 48 = 12.5 counts as 12, so 600 / 11 gaps gives 54, and 72 / 48 = 1.5 counts as 2, so one gap of
// 72. At 71 a single icon would leave zero gaps, hence the minimum of one. The horizontal result
// never falls below 1 in these cases, while the vertical one is a third of the height and may be
// 0.
TEST(LineGridRules, ProductIconsNeverDivideByLessThanOneGap) {
  struct Case {
    int Width, Height, Icon, Horizontal, Vertical;
    const char* Why;
  } cases[] = {
      {600, 300, 48, 54, 100, "12 icons a row share the width in 11 gaps"},
      {72, 90, 48, 72, 30, "one and a half icons round to two: one gap"},
      {71, 90, 48, 71, 30, "narrower than one and a half icons: one icon a row, the whole width"},
      {1, 90, 48, 1, 30, "a list dragged to one pixel"},
      {0, 0, 48, 1, 0, "a list without area"},
  };
  for (const Case& c : cases) {
    const TIconSpacing spacing = ProductIconSpacing(c.Width, c.Height, c.Icon);
    EXPECT_EQ(spacing.Horizontal, c.Horizontal) << c.Why;
    EXPECT_EQ(spacing.Vertical, c.Vertical) << c.Why;
  }
}

TEST(LineGridRules, ADraggedFamilyScrollsTheGridNearItsEdges) {
  // A 600 x 300 grid with half a column (32 px) and two thirds of a row (20 px) of margin.
  const struct {
    int X, Y;
    TDragScroll Scroll;
    const char* Where;
  } cases[] = {
      {300, 150, {0, 0}, "in the middle: no scrolling"},
      {31, 150, {-1, 0}, "near the left edge: to the left"},
      {32, 150, {0, 0}, "just outside the left margin"},
      {568, 150, {1, 0}, "near the right edge: to the right"},
      {567, 150, {0, 0}, "just outside the right margin"},
      {300, 5, {0, -1}, "near the top: up"},
      {300, 285, {0, 1}, "near the bottom: down"},
      {590, 290, {1, 1}, "in the corner: both ways"},
  };
  // Both side margins are 32 pixels wide, which makes the comparisons differ: the left one covers
  // 0 to 31, the right one 568 (600 - 32) to 599. The vertical margins work alike with 20, so the
  // lower one starts at 280. Each axis is decided on its own, so a corner scrolls both ways.
  for (const auto& c : cases)
    EXPECT_EQ(DragScrollDirection(600, 300, c.X, c.Y, 32, 20), c.Scroll) << c.Where;
}

// The second and third cases share criterion and component type and differ in the function alone,
// so "fittings by size" has to look at the function: 3202 keeps the size request, 100 loses it.
TEST(LineGridRules, RequestDefaultsOfTheLineCriterion) {
  using C = TLineSelectionCriteria;
  struct Case {
    C Criterion;
    int Function;
    bool KeepsSize;
  } cases[] = {{C::lscAllDefault, 3202, false},
               {C::lscFittingsSize, 3202, true},
               {C::lscFittingsSize, 100, false},
               {C::lscSize, 100, true}};
  for (const Case& c : cases) {
    TACLineComponentSelectionInfo info;
    InitLineComponentSelectionInfo(info);
    info.ComponentFunction = c.Function;
    // A size request of 20 is planted after the initialisation, so that the call below visibly
    // either leaves it alone or replaces it.
    info.SelectionCriteria = TSelectionCriteria::scSize;
    info.SelectionTarget = 20.0;
    ApplyLineSelectionDefaults(info, TACComponentSelectionType::stSolenoidValve, c.Criterion, {c.Function}, nullptr);
    EXPECT_EQ(info.SelectionCriteria == TSelectionCriteria::scSize, c.KeepsSize) << c.Function;
    // A dropped size request must lose its target too: -1 replaces the 20, otherwise a size would
    // remain as the target of another criterion.
    EXPECT_DOUBLE_EQ(info.SelectionTarget, c.KeepsSize ? 20.0 : -1.0) << c.Function;
  }
}

// A calculated ammonia liquid line: ten metres of level pipe, then two pipes going down ten and
// thirty metres, whose liquid head gives pressure back.
class TLineGridTest : public TWithSampleStations {
protected:
  // The liquid line of a dry-expansion ammonia plant, without positions.
  static std::unique_ptr<TACSelectionLine> AmmoniaLiquidLine() {
    // The caller owns the line and gets it with conditions assigned but not calculated; the tests
    // run SystemCalculate before they add pipes.
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
    TOperatingConditions conditions;
    AmmoniaConditions(conditions, TSystemType::stDry);
    line->AssignOpCond(TLineType::ltLiquidLine, conditions);
    return line;
  }
  void AddPipe(TACSelectionLine& Line, double Metres, double Angle) {
    TACLineComponentSelectionInfo info;
    InitLineComponentSelectionInfo(info);
    info.ProductFamily = FirstFamily(2100);
    info.ComponentFunction = 2100;
    // For a pipe these two general fields carry the length in metres and the angle in degrees,
    // where 0 is level and -90 is straight down.
    info.AdditionalData1 = Metres;
    info.AdditionalData2 = Angle;
    // A negative result means the pipe was not placed. A failed ASSERT leaves only this helper,
    // not the test that called it, so tests that depend on the number of pipes check the count
    // themselves.
    ASSERT_GE(Line.SelectComponentIntoLine(info, TACComponentSelectionType::stPiping, Fake.SelectionValues, -1,
                                           TComponentConnection(), false, false, 0.0,
                                           ModelSettings().LineSelectionCriteria),
              0);
  }
};

TEST_F(TLineGridTest, AGainIsAShareOfTheGainsAndTheTotalsStandBeside) {
  auto line = AmmoniaLiquidLine();
  ASSERT_TRUE(line->SystemCalculate());
  AddPipe(*line, 10.0, 0.0);
  AddPipe(*line, 10.0, -90.0);
  AddPipe(*line, 30.0, -90.0);
  ASSERT_EQ(line->Count(), 3);

  TLineGrid grid(Columns);
  grid.Fill(line.get(), true);
  // Column 0 holds the captions and position i of the line stands in column i + 1, so three pipes
  // make four columns.
  ASSERT_EQ(grid.ColumnCount(), 4);
  const TLineGridCell& level = grid.Cell(1, TLineGrid::DistributionRow);
  const TLineGridCell& down10 = grid.Cell(2, TLineGrid::DistributionRow);
  const TLineGridCell& down30 = grid.Cell(3, TLineGrid::DistributionRow);
  // The bars are optional values, so their presence is asserted before they are dereferenced
  // below.
  ASSERT_TRUE(level.Bar && down10.Bar && down30.Bar);
  EXPECT_FALSE(level.BarGain);
  // The level pipe has the line's only positive drop, so it fills its bar completely however large
  // the gains of the other two are.
  EXPECT_NEAR(*level.Bar, 100.0, 1e-9) << "the only drop";
  EXPECT_TRUE(down10.BarGain);
  EXPECT_TRUE(down30.BarGain);
  // The gains are measured against their own sum, so the two bars add up to 100 by themselves;
  // together with the level pipe the row adds up to 200.
  EXPECT_NEAR(*down10.Bar + *down30.Bar, 100.0, 1e-9) << "the gains share the gains";
  EXPECT_GT(*down30.Bar, *down10.Bar);

  EXPECT_EQ(grid.Cell(0, TLineGrid::DistributionRow).Text, "DP distribution:");
  EXPECT_EQ(grid.RightCell(TLineGrid::DistributionRow).Text, "Total");
  EXPECT_FALSE(grid.RightCell(grid.PressureDropRow()).Text.empty());
  EXPECT_FALSE(grid.RightCell(grid.SatTempDropRow()).Text.empty());
  for (int col = 1; col < grid.ColumnCount(); ++col) {
    EXPECT_EQ(grid.Cell(col, grid.ConnectionRow()).Text.empty(), false) << "every position says whether it fits";
    // An icon index of -1 stands for no icon, so zero or more means that the position shows a
    // result.
    EXPECT_GE(grid.Cell(col, grid.ResultRow()).Icon, 0);
    EXPECT_EQ(grid.Cell(col, TLineGrid::HeaderRow).Icon, 3) << "the delete mark";
  }
  // A pipe's length is editable, its range up to 10 km in metres.
  bool lengthFound = false;
  // The row of the length is searched for, not assumed. ItemsInGrid leaves out the fixed rows at
  // the top, hence the subtraction, and it is read only for rows that take input.
  for (int row = TLineGrid::FixedRows; row < grid.RowCount(); ++row)
    if (grid.CellIsEditable(1, row) && grid.ItemsInGrid()[row - TLineGrid::FixedRows].InputType() == TPossibleInput::piLength) {
      lengthFound = true;
      const TLineEditRange range = grid.EditRange(1, row);
      EXPECT_DOUBLE_EQ(range.Min, 0.0);
      EXPECT_DOUBLE_EQ(range.Max, 10000.0);
      EXPECT_EQ(grid.Cell(1, row).Background, LineCellEditable);
    }
  // Without this check a grid that had no editable length row would skip the range checks above
  // and still pass.
  EXPECT_TRUE(lengthFound);
  EXPECT_FALSE(grid.CellIsEditable(0, TLineGrid::FixedRows)) << "the captions";
  EXPECT_FALSE(grid.CellIsEditable(1, TLineGrid::DistributionRow));
}

// A position whose every candidate carries a warning says beside its own reason that no product of
// its family fits; once one fits, only the reason stays.
TEST_F(TLineGridTest, APositionNoProductOfWhoseFamilyFitsSaysSoInItsBalloon) {
  auto line = AmmoniaLiquidLine();
  ASSERT_TRUE(line->SystemCalculate());
  AddPipe(*line, 10.0, 0.0);
  TLineGrid grid(Columns);
  grid.Fill(line.get(), true);
  TACComponentSelection& position = line->Items(0);
  // One candidate is not enough: the second half of the test needs another one besides the
  // selected product.
  ASSERT_GT(position.Count(), 1);
  // Old errors and warnings are cleared first, so that every candidate, the selected one included,
  // carries exactly the same single warning.
  for (int i = 0; i < position.Count(); ++i) {
    position.Items(i).ErrValue().Clear();
    position.Items(i).WarnValue().Clear();
    position.Items(i).WarnValue().Add(70, 88.4e5, 40e5);
  }
  // The expected reason is made by the program's own text function, so a change of its wording
  // does not break this test.
  const std::string reason = WarningToString(position.Selected()->WarnValue()[0]);
  EXPECT_EQ(grid.Balloon(1, grid.ResultRow()).Text, reason + "\n" + NoCandidateFitsText());

  // The candidate cleared must not be the selected one, whose warning supplies the reason still
  // expected below. The grid is not filled again either, so the balloon has to follow the
  // candidates as they are when it is asked for.
  TACComponent& other = position.Items(position.Selected() == &position.Items(0) ? 1 : 0);
  other.WarnValue().Clear();
  EXPECT_EQ(grid.Balloon(1, grid.ResultRow()).Text, reason) << "another product of the family fits";
}

// A component behind one that failed is not reached by the line's march: the grid shows it without
// figures, not as a drop and a velocity of nothing, and not as a failure of its own.
TEST_F(TLineGridTest, AComponentTheMarchDidNotReachShowsNoFigures) {
  auto line = AmmoniaLiquidLine();
  ASSERT_TRUE(line->SystemCalculate());
  AddPipe(*line, 10.0, 0.0);
  AddPipe(*line, 10.0, 0.0);
  ASSERT_EQ(line->Count(), 2);
  TLineGrid grid(Columns);
  grid.Fill(line.get(), true);
  // This shows that the second pipe had figures to begin with; otherwise the dashes expected later
  // would prove nothing.
  ASSERT_NE(grid.Cell(2, grid.PressureDropRow()).Text, "-");

  // As a march that stopped at the first pipe leaves the second.
  line->Line().Items(1).ForgetCalculation();
  // The pressure drop texts come from the last fill, so the grid is filled again after the
  // calculation of the second pipe is forgotten. Line index 1 is grid column 2.
  grid.Fill(line.get(), false);
  EXPECT_NE(grid.Cell(1, grid.PressureDropRow()).Text, "-") << "the first pipe keeps its figures";
  EXPECT_FALSE(grid.Cell(2, TLineGrid::DistributionRow).Bar.has_value());
  EXPECT_EQ(grid.Cell(2, grid.PressureDropRow()).Text, "-");
  EXPECT_EQ(grid.Cell(2, grid.SatTempDropRow()).Text, "-");
  // What was entered is not a result and must survive. Both pipes were added with 10 metres and
  // angle 0, so their editable cells can be compared text by text.
  for (int row = TLineGrid::FixedRows; row < grid.ConnectionRow(); ++row) {
    if (grid.CellIsEditable(2, row)) {
      EXPECT_EQ(grid.Cell(2, row).Text, grid.Cell(1, row).Text) << "the length entered, " << grid.Cell(0, row).Text;
    }
  }
  EXPECT_EQ(grid.Cell(2, grid.ResultRow()).Icon, -1) << "neither a failure of its own nor a pass";
  EXPECT_FALSE(grid.Cell(2, grid.PressureDropRow()).Red);
}

TEST_F(TLineGridTest, AControlValveTakesItsOffsetOrOpeningFromThePreferenceSet) {
  TPreferencesEnvironment environment;
  // The catalogue is set in the environment before the preference set is constructed from it.
  environment.Catalogue = &GetPerformanceDB();
  TPreferences preferences(environment, false);
  preferences.FDefaultOffset = 40000.0;
  preferences.FDefaultOpeningDegree = 0.7;
  // The list of functions decides the source: 302 with 303 takes the offset, 40000 / 100000 = 0.4;
  // 300 takes the opening degree, 0.7, unscaled; 303 alone takes neither and gets 1.0. The three
  // results differ, so a value from the wrong source shows up.
  const std::vector<std::pair<std::vector<int>, double>> valves{{{302, 303}, 0.4}, {{303}, 1.0}, {{300}, 0.7}};
  for (const auto& [functions, expected] : valves) {
    // Each case starts from a fresh request, so no value set for the valve before can pass for
    // this one's default.
    TACLineComponentSelectionInfo info;
    InitLineComponentSelectionInfo(info);
    ApplyLineSelectionDefaults(info, TACComponentSelectionType::stControlValve, TLineSelectionCriteria::lscAllDefault, functions,
                               &preferences);
    EXPECT_DOUBLE_EQ(info.AdditionalData1, expected) << functions.front();
  }
}

} // namespace
} // namespace fp::test
