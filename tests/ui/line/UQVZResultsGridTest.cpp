// The results grid of a valve station over calculated ammonia stations of the sample catalogue:
// where the totals stand, when the line's totals get a column, how an element in error reads,
// and which cells the engineer may edit with what range.

#include "ui/line/UQVZResultsGrid.h"

#include <gtest/gtest.h>

#include "QVZTestSupport.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/CTypeCode.h"
#include "model/CWarnList.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp {
namespace {

// A four-module station whose fourth position holds a hand-set regulating valve.
constexpr const char* RegulatingStation = "QVZ-15-4-20DSXFXEXRAXXXX2AXX";

// Grid columns run one ahead of the station's elements: column 0 holds the row captions, so
// Line()[0], the house inlet, stands in column 1 and the element at index n in column n + 1. The
// tests below rely on that shift whenever they compare a cell with its element.
class QVZResultsGrid : public test::TWithSampleStations {
protected:
  // Fills Grid with the station of Line as the line screens do.
  void Fill(TQVZResultsGrid& Grid, TACSelectionLine& Line, TLineType LineType, bool ShowLineTotal,
            TSystemType System = TSystemType::stDry, bool WithLine = true) {
    // The modules go in first, then house and type code, and FillGrid comes last, because it
    // writes the cells. A test that changes an element must do so before this call to see the
    // change in the grid.
    TQVZValve& station = Station(Line);
    Grid.UpdateModules(station);
    // All six positions are given the house and code, also for a four-module house.
    // ExpansionModule() is an index, so a negative value means that the station has none.
    for (int i = 1; i <= 6; ++i)
      Grid.UpdateHouseAndCode(i, *station.QVZHouse(), station.ExpansionModule() >= 0, station.TypeCode(), LineType);
    // The station's own totals are passed as figures, apart from the line. A null line therefore
    // still leaves the station's total column filled and only rules out the line total.
    Grid.FillGrid(*station.QVZHouse(), station.ExpansionModule() >= 0, WithLine ? &Line : nullptr, ShowLineTotal,
                  LineType, System, station.DTsat_line(), station.DP_line());
  }
  static std::string Caption(const TQVZResultsGrid& Grid, int Row) { return Grid.Cell(0, Row).Text; }
  // The converter expects pascals, hence the factor: 0.2 bar goes in as 20000. Going through the
  // shared converter keeps the expected text in step with whatever unit and rounding the grid
  // shows.
  static std::string DPText(double Bar) { return GetStandardConverters().DP().SIValueToText(Bar * 1e5); }
  static std::string DTText(double K) { return GetStandardConverters().DT().SIValueToText(K); }
};

// Rows are counted from the bottom because the capacity rows above them come and go with the
// expansion module. A row number fixed from the top would hold for one kind of station only.
TEST_F(QVZResultsGrid, TheTotalsStandInTheSixthAndFifthRowsFromTheBottomWhateverTheRowCount) {
  struct Case {
    const char* TypeCode;
    TLineType LineType;
    TSystemType System;
    int Ports;
  };
  // With an expansion module the grid has its capacity rows; without, it has only the common ones.
  const Case cases[] = {
      {test::SixModuleStation, TLineType::ltLiquidLine, TSystemType::stDry, 6},
      {test::FourModuleStation, TLineType::ltHGDefrostLine, TSystemType::stPumpDefrost, 4},
      {RegulatingStation, TLineType::ltLiquidLine, TSystemType::stDry, 4},
  };
  // Collected to prove at the end that the first two cases really differ in height; with equal
  // heights the test would say nothing about counting from the bottom.
  std::vector<int> rowCounts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.TypeCode);
    TACSelectionLine& line = StationLine(c.TypeCode, c.LineType, 0.0, c.System);
    const TQVZValve& station = Station(line);
    TQVZResultsGrid grid(Columns);
    Fill(grid, line, c.LineType, true, c.System);
    rowCounts.push_back(grid.RowCount());
    ASSERT_EQ(grid.NumPorts(), c.Ports);
    // Caption, house in, house out and total make the four extra columns: a six-port house has 10,
    // a four-port house 8.
    EXPECT_EQ(grid.ColumnCount(), c.Ports + 4) << "a one-item line has no line-total column";
    const int dpRow = grid.RowCount() - 6, dtRow = grid.RowCount() - 5;
    // rfind with start position 0 can match only at the beginning, so this is a "starts with" test
    // and leaves the rest of the caption, such as a unit, free.
    EXPECT_EQ(Caption(grid, dpRow).rfind("DP", 0), 0u) << Caption(grid, dpRow);
    EXPECT_EQ(Caption(grid, dtRow).rfind("DT_sat", 0), 0u) << Caption(grid, dtRow);
    EXPECT_EQ(grid.Cell(grid.TotalColumn(), dpRow).Text, DPText(station.DP_line()));
    EXPECT_EQ(grid.Cell(grid.TotalColumn(), dtRow).Text, DTText(station.DTsat_line()));
    EXPECT_EQ(grid.Cell(grid.TotalColumn(), dpRow).Align, TQVZCellAlign::caRight);
    EXPECT_EQ(grid.Cell(grid.TotalColumn(), 2).Text, "Total");
    // The total column carries nothing but the two drops below its heading. The heading in row 2
    // belongs to the fixed rows, so the loop does not meet it.
    for (int row = TQVZResultsGrid::FixedRows; row < grid.RowCount(); ++row) {
      if (row != dpRow && row != dtRow) {
        EXPECT_EQ(grid.Cell(grid.TotalColumn(), row).Text, "") << "row " << row;
      }
    }
    // Every element stands under its column: house inlet first, house outlet last.
    EXPECT_EQ(grid.Cell(1, 0).Text, "House in");
    // With four ports the outlet is column 6, which is element 5 of the station's line.
    EXPECT_EQ(grid.Cell(c.Ports + 2, 0).Text, "House out");
    EXPECT_EQ(grid.Cell(2, 0).Text, station.Line()[1].ProductID());
    EXPECT_FALSE(grid.Cell(2, 1).Text.empty()) << "the category's short name";
  }
  EXPECT_NE(rowCounts[0], rowCounts[1]) << "the cases must differ in their number of rows";
}

// Three conditions must hold together: the column is asked for, a line is given, and that line has
// more than one item. Each of the last three cases breaks exactly one of them.
TEST_F(QVZResultsGrid, OnlyALineOfSeveralItemsGetsTheLineTotalColumn) {
  TACSelectionLine& piped = StationLine(test::SixModuleStation, TLineType::ltLiquidLine, 10.0);
  ASSERT_EQ(piped.Count(), 2);
  TACSelectionLine& alone = StationLine(test::SixModuleStation, TLineType::ltLiquidLine);
  struct Case {
    TACSelectionLine* Line;
    bool Asked;
    bool WithLine;
    bool Shown;
  };
  for (const Case& c : {Case{&piped, true, true, true}, Case{&piped, false, true, false},
                        Case{&alone, true, true, false}, Case{&piped, true, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.Line->Count() << " items, asked " << c.Asked << ", line " << c.WithLine);
    TQVZResultsGrid grid(Columns);
    Fill(grid, *c.Line, TLineType::ltLiquidLine, c.Asked, TSystemType::stDry, c.WithLine);
    EXPECT_EQ(grid.ShowLineTotal(), c.Shown);
    // Six ports give 10 columns, and 11 with the line total.
    EXPECT_EQ(grid.ColumnCount(), 6 + (c.Shown ? 5 : 4));
    // The station's own heading changes as well, so that two columns called a total can be told
    // apart.
    EXPECT_EQ(grid.Cell(grid.TotalColumn(), 2).Text, c.Shown ? "QVZ Total" : "Total");
    if (!c.Shown)
      continue;
    const int dpRow = grid.RowCount() - 6;
    EXPECT_EQ(grid.Cell(grid.LineTotalColumn(), 2).Text, "Line total");
    // This figure comes from the whole line, station and pipe together, while the total column
    // beside it shows the station alone.
    EXPECT_EQ(grid.Cell(grid.LineTotalColumn(), dpRow).Text, DPText(c.Line->Line().DP_line()));
    EXPECT_EQ(grid.Cell(grid.LineTotalColumn(), dpRow + 1).Text, DTText(c.Line->Line().DTsat_line()));
    EXPECT_NE(grid.Cell(grid.LineTotalColumn(), dpRow).Text, grid.Cell(grid.TotalColumn(), dpRow).Text)
        << "the pipe adds to the line's drop";
  }
}

// The error is put on element 3 by hand after the station has been calculated, so column 4 must
// lose its figures although its neighbours keep theirs.
TEST_F(QVZResultsGrid, AnElementInErrorShowsDashesTheErrorIconAndNoShare) {
  TACSelectionLine& line = StationLine(test::FourModuleStation, TLineType::ltHGDefrostLine, 0.0,
                                       TSystemType::stPumpDefrost);
  TQVZValve& station = Station(line);
  // Must come before Fill, which writes the cells from the state it finds.
  station.Line()[3].ErrValue().Add(1, 1.0, 0.0);
  TQVZResultsGrid grid(Columns);
  Fill(grid, line, TLineType::ltHGDefrostLine, false, TSystemType::stPumpDefrost);
  const int last = grid.RowCount() - 1;
  const TQVZCell& share = grid.Cell(4, TQVZResultsGrid::DistributionRow);
  EXPECT_FALSE(share.HasBar);
  EXPECT_EQ(share.Text, "0");
  for (int row = TQVZResultsGrid::FixedRows; row < last; ++row)
    EXPECT_EQ(grid.Cell(4, row).Text, "-") << "row " << row;
  // Icon numbers in the bottom row: 0 for nothing to report, 1 for a warning, 2 for an error.
  EXPECT_EQ(grid.Cell(4, last).Icon, 2);
  // An error reddens the column from the heading down. For a warning the next test looks at the
  // bottom cell only.
  for (int row = 0; row <= last; ++row)
    EXPECT_TRUE(grid.Cell(4, row).Red) << "row " << row;
  EXPECT_EQ(grid.CellBalloon(4, last).Title, "Error");
  // Its neighbour is calculated: a share bar, figures and no icon.
  EXPECT_TRUE(grid.Cell(3, TQVZResultsGrid::DistributionRow).HasBar);
  EXPECT_GT(grid.Cell(3, TQVZResultsGrid::DistributionRow).BarValue, 0.0);
  EXPECT_EQ(grid.Cell(3, last).Icon, 0);
  EXPECT_FALSE(grid.Cell(3, last).Red);
}

TEST_F(QVZResultsGrid, AWarningIsTheBalloonOfTheResultCellAndTheRowHintOfItsCaption) {
  TACSelectionLine& line = StationLine(test::SixModuleStation, TLineType::ltLiquidLine);
  TQVZValve& station = Station(line);
  TQVZResultsGrid grid(Columns);
  Fill(grid, line, TLineType::ltLiquidLine, false);
  const int last = grid.RowCount() - 1;
  // Counts the warned elements, so that the loop cannot pass on a station without a warning.
  int warned = 0;
  for (int col = 1; col <= grid.NumPorts() + 2; ++col) {
    const bool warns = !station.Line()[col - 1].WarnValue().Empty();
    warned += warns ? 1 : 0;
    EXPECT_EQ(grid.Cell(col, last).Icon, warns ? 1 : 0) << "column " << col;
    EXPECT_EQ(grid.Cell(col, last).Red, warns) << "column " << col;
    const TQVZBalloon balloon = grid.CellBalloon(col, last);
    EXPECT_EQ(balloon.Title, warns ? "Warning" : "") << "column " << col;
    if (warns) {
      EXPECT_FALSE(balloon.Text.empty());
    }
  }
  EXPECT_GT(warned, 0) << "the sample's solenoid valve works below its opening drop";
  // The first row below the fixed ones belongs to ItemsInGrid()[0], whose name serves as the hint.
  const TQVZBalloon caption = grid.CellBalloon(0, TQVZResultsGrid::FixedRows);
  EXPECT_FALSE(caption.Warning);
  EXPECT_EQ(caption.Title, grid.ItemsInGrid()[0].Name());
}

class QVZResultsGridEditing : public QVZResultsGrid {
protected:
  void SetUp() override {
    QVZResultsGrid::SetUp();
    // A fatal assertion leaves only the function it stands in, so a failure in the base SetUp has
    // to be looked for here before the station is used.
    if (HasFatalFailure())
      return;
    TACSelectionLine& line = StationLine(RegulatingStation, TLineType::ltLiquidLine);
    // Column 5 is element 4, the fourth position after the house inlet. The cast gives null if
    // another kind of element stands there, and the assertion then stops the test before Valve is
    // used.
    Valve = dynamic_cast<TDirectOperatedControlValve*>(&Station(line).Line()[RegulatorColumn - 1]);
    ASSERT_NE(Valve, nullptr);
    // Set by hand, not as the expansion device: its opening is the engineer's.
    Valve->SetCanBeExpansionValve(false);
    Fill(Grid, line, TLineType::ltLiquidLine, false);
    // The handler only records what the grid passes on and does not set the valve, so the tests
    // see exactly what the grid hands out.
    Grid.OnGridPropertyChanged = [this](int Index, double Value, const TSelectionGridItem& Item) {
      Passed.push_back({Index, Value, Item.Name()});
    };
    OpeningRow = TQVZResultsGrid::FixedRows;
    ASSERT_EQ(Caption(Grid, OpeningRow).rfind("Opening degree", 0), 0u);
  }
  struct TPassed {
    int Index;
    double Value;
    std::string Item;
  };
  static constexpr int RegulatorColumn = 5;
  TQVZResultsGrid Grid{Columns};
  TDirectOperatedControlValve* Valve = nullptr;
  int OpeningRow = 0;
  std::vector<TPassed> Passed;
};

TEST_F(QVZResultsGridEditing, OnlyTheOpeningOfAHandSetValveIsEditableAndNotWhenEditingIsHidden) {
  for (int col = 0; col < Grid.ColumnCount(); ++col)
    for (int row = 0; row < Grid.RowCount(); ++row)
      EXPECT_EQ(Grid.IsEditable(col, row), col == RegulatorColumn && row == OpeningRow) << col << ", " << row;
  // The same cell that was editable in the loop must now refuse, so the switch overrides the
  // valve's own state.
  Grid.SetHideEdit(true);
  EXPECT_FALSE(Grid.IsEditable(RegulatorColumn, OpeningRow));
}

// A number outside the range is accepted and moved to the nearer limit, not refused. The valve
// keeps its lift as a fraction and the grid speaks in percent, hence the factor of 100.
TEST_F(QVZResultsGridEditing, TheOpeningIsHeldBetweenTheMinimumLiftAndFullyOpen) {
  ASSERT_GT(Valve->H_min(), 0.0);
  const TQVZEditRange range = Grid.EditRange(RegulatorColumn);
  EXPECT_DOUBLE_EQ(range.Min, Valve->H_min() * 100.0);
  EXPECT_DOUBLE_EQ(range.Max, 100.0);
  EXPECT_DOUBLE_EQ(range.Step, 5.0);
  // Blanks and a percent sign around the number are ignored, 150 becomes 100, and 2 is raised to
  // the minimum lift.
  const struct {
    const char* Typed;
    double Passed;
  } cases[] = {{"55", 55.0}, {" 40 % ", 40.0}, {"150", 100.0}, {"2", Valve->H_min() * 100.0}};
  for (const auto& c : cases) {
    // Emptied for each case, so that a size of 1 means one call for one edit.
    Passed.clear();
    EXPECT_TRUE(Grid.EditCell(RegulatorColumn, OpeningRow, c.Typed)) << c.Typed;
    ASSERT_EQ(Passed.size(), 1u) << c.Typed;
    // The handler receives the element's index, 4, not the grid column, 5.
    EXPECT_EQ(Passed[0].Index, RegulatorColumn - 1);
    EXPECT_DOUBLE_EQ(Passed[0].Value, c.Passed) << c.Typed;
    EXPECT_EQ(Passed[0].Item, Grid.ItemsInGrid()[0].Name());
  }
}

// A text that is no number (one too large for any number among them) is refused, and the message
// names the row and what its cells take, as a field's does.
TEST_F(QVZResultsGridEditing, TextIsRefusedWithAMessageAndNothingChanges) {
  test::TScriptedUser user;
  const double opening = Valve->GetOpeningDegree();
  const std::string shown = Grid.Cell(RegulatorColumn, OpeningRow).Text;
  const std::string range = "Opening degree must lie between 10 % and 100 %.";
  // Both large figures lie beyond a double's range of about 1.8e308. They must not be read as
  // infinity and then moved to a limit, as 150 is.
  for (const char* typed : {"half open", "1.5e400", "-1.5e400"}) {
    user.Messages.clear();
    EXPECT_FALSE(Grid.EditCell(RegulatorColumn, OpeningRow, typed)) << typed;
    ASSERT_EQ(user.Messages.size(), 1u) << typed;
    EXPECT_EQ(user.Messages[0].Kind, TMessageKind::mkError);
    EXPECT_EQ(user.Messages[0].Text, std::string(typed) + " is not a valid numeric input\n" + range);
    EXPECT_TRUE(Passed.empty());
    EXPECT_DOUBLE_EQ(Valve->GetOpeningDegree(), opening);
    EXPECT_EQ(Grid.Cell(RegulatorColumn, OpeningRow).Text, shown);
  }
  // A cell that is not editable takes nothing and says nothing.
  EXPECT_FALSE(Grid.EditCell(2, OpeningRow, "50"));
  // Still the one message from the last round of the loop, which was not cleared; a second would
  // mean that the fixed cell had complained.
  EXPECT_EQ(user.Messages.size(), 1u);
  EXPECT_TRUE(Passed.empty());
}

} // namespace
} // namespace fp
