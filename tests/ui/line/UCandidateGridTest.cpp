// The candidate grid's rows and choice over a single-component line of three solenoid valves
// (10, 16 and 22 mm, the 16 mm one recommended), without a calculation of the line.

#include "ui/line/UCandidateGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineUiTestSupport.h"

namespace fp {
namespace {

// Drives a candidate grid the way a screen does and checks which row it chooses, and when that
// choice reaches the line behind it. The fixture binds the grid to one line, switches
// recalculation off, counts the change notifications and keeps the candidate last reported under
// the mouse. A test fills the grid first, then clicks, hovers, sorts or moves columns. Two views
// are then compared: the name in the grid's chosen row and the product the line holds, which may
// differ while the mouse only marks a row.
class CandidateGrid : public test::TWithLineColumns {
protected:
  CandidateGrid() : Grid(Columns) {
    MakeLine();
    Grid.SetSelectionLine(&Line);
    Grid.SkipReCalcOnSelection = true;
    Grid.OnSelectionChanged = [this] { ++Changes; };
    Grid.OnGridMouseMove = [this](TACComponent* Candidate) { Hovered = Candidate; };
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int row = 0; row < Grid.RowCount(); ++row)
      names.push_back(Grid.Row(row).Name);
    return names;
  }
  // A negative row means that nothing is chosen, so the row is tested before it is used as an
  // index.
  std::string Chosen() const { return Grid.SelectedRow() >= 0 ? Grid.Row(Grid.SelectedRow()).Name : "none"; }
  std::string LineSelected() const { return Line.Selected(0) != nullptr ? Line.Selected(0)->ProductID() : "none"; }
  // Matches only the start of a caption, so that "NS" is found even when more text follows it. The
  // first match wins; -1 means no such column.
  int Column(const std::string& Caption) const {
    for (int column = 0; column < Grid.ColumnCount(); ++column)
      if (Grid.ColumnCaption(column).rfind(Caption, 0) == 0)
        return column;
    return -1;
  }

  TCandidateGrid Grid;
  int Changes = 0;
  TACComponent* Hovered = nullptr;
};

TEST_F(CandidateGrid, ListsEveryCandidateWithItsColumnsAndChoosesTheRecommendedOne) {
  Grid.AddAllComponentsToGrid(0, true, false, false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"SV 10", "SV 16", "SV 22"}));
  EXPECT_EQ(Grid.ColumnCaption(0), "Selected");
  EXPECT_EQ(Grid.ColumnCaption(1), "Type");
  EXPECT_EQ(Grid.ColumnCaption(Grid.ResultColumn()), "Result");
  EXPECT_GE(Column("NS"), 2) << "the result columns of the solenoid valves";
  EXPECT_EQ(Grid.CellText(2, Column("NS")), "22");
  EXPECT_EQ(Chosen(), "SV 16");
  EXPECT_TRUE(Grid.Row(1).Recommended);
  EXPECT_EQ(Grid.RecommendedRow(), 1);
  EXPECT_EQ(LineSelected(), "SV 16");
  // The fill itself chooses the recommended row, and that choice is notified once.
  EXPECT_EQ(Changes, 1);
  EXPECT_FALSE(Grid.HeaderBalloon(Column("NS")).second.empty()) << "a result column explains itself";
  EXPECT_TRUE(Grid.HeaderBalloon(1).first.empty()) << "the name column has no balloon";
}

TEST_F(CandidateGrid, AfterARecalculationTheChosenProductStaysChosenByName) {
  Grid.AddAllComponentsToGrid(0, true, false, false);
  Grid.UserChoseRow(2);
  ASSERT_EQ(LineSelected(), "SV 22");

  // The recalculation rates the candidates anew: other objects, another order, another
  // recommendation.
  Candidates({"SV 22", "SV 10", "SV 16"}, 1);
  // The second argument is false, so the old choice is kept although row 1 is now recommended: SV
  // 22 moves from row 2 to row 0.
  Grid.AddAllComponentsToGrid(0, false, false, false);
  EXPECT_EQ(Chosen(), "SV 22") << "found by name in its new row";
  EXPECT_EQ(Grid.SelectedRow(), 0);
  EXPECT_EQ(LineSelected(), "SV 22") << "and written into the line again";
  // Compares the objects, not the names: the line must point to the new SV 22, because the
  // candidate chosen before has been replaced.
  EXPECT_EQ(Line.Selected(0), Grid.Row(0).Candidate);

  // Gone from the list: the row chosen before is taken.
  Candidates({"SV 10", "SV 16"}, 0);
  Grid.AddAllComponentsToGrid(0, false, false, false);
  EXPECT_EQ(Grid.SelectedRow(), 0);
  EXPECT_EQ(Chosen(), "SV 10");

  // With ChangeSelected the recommendation wins.
  Grid.UserChoseRow(1);
  Grid.AddAllComponentsToGrid(0, true, false, false);
  EXPECT_EQ(Chosen(), "SV 10");
}

TEST_F(CandidateGrid, ARedCandidateWithAnErrorCanStillBeChosen) {
  // The messages are attached before the fill. Row 1 gets none and serves as the plain case, with
  // icon 0 and no balloon title.
  Line.Items(0).Items(2).AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
  Line.Items(0).Items(0).AddWarning(WarningChokedFlow, 1.2, 1.0);
  Grid.AddAllComponentsToGrid(0, true, false, false);
  EXPECT_EQ(Grid.Row(2).Icon, 2) << "the error icon";
  EXPECT_EQ(Grid.Row(0).Icon, 1) << "the warning icon";
  EXPECT_EQ(Grid.Row(1).Icon, 0);
  EXPECT_EQ(Grid.RowBalloon(0).first, "Warning");
  EXPECT_FALSE(Grid.RowBalloon(0).second.empty());
  EXPECT_EQ(Grid.RowBalloon(2).first, "Error");
  EXPECT_TRUE(Grid.RowBalloon(1).first.empty());

  Grid.UserChoseRow(2);
  EXPECT_EQ(Chosen(), "SV 22");
  EXPECT_EQ(LineSelected(), "SV 22") << "the engineer may take it anyway";
}

TEST_F(CandidateGrid, SortingKeepsTheChoice) {
  Grid.AddAllComponentsToGrid(0, true, false, false);
  Grid.UserChoseRow(0);
  const int ns = Column("NS");
  // Descending by size gives 22, 16, 10, so the chosen SV 10 travels from row 0 to row 2. The
  // choice belongs to the candidate, not to the row number.
  Grid.Sort(ns, false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"SV 22", "SV 16", "SV 10"}));
  EXPECT_EQ(Grid.SelectedRow(), 2);
  EXPECT_EQ(Chosen(), "SV 10");
  Grid.Sort(1, true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"SV 10", "SV 16", "SV 22"}));
  EXPECT_EQ(Chosen(), "SV 10");
  EXPECT_EQ(LineSelected(), "SV 10") << "sorting does not touch the line";

  // Both calls ask for descending order, so names still in ascending order show that the calls
  // were ignored.
  Grid.Sort(0, false);
  Grid.Sort(Grid.ResultColumn(), false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"SV 10", "SV 16", "SV 22"})) << "radio and result columns do not sort";
  Grid.DropDownMode = true;
  Grid.Sort(ns, false);
  EXPECT_EQ(Names()[0], "SV 10") << "a drop-down list does not sort";
}

TEST_F(CandidateGrid, DropDownModeMarksByTheMouseAndChoosesByAClick) {
  Grid.AddAllComponentsToGrid(0, true, false, false);
  Grid.DropDownMode = true;
  // The fill has already raised one notification; counting starts again from zero here.
  Changes = 0;
  Grid.HoverRow(2);
  EXPECT_EQ(Chosen(), "SV 22") << "the radio follows the mouse";
  EXPECT_EQ(LineSelected(), "SV 16") << "the line is not touched";
  ASSERT_NE(Hovered, nullptr);
  EXPECT_EQ(Hovered->ProductID(), "SV 22");
  EXPECT_EQ(Changes, 0);
  Grid.UserChoseRow(2);
  EXPECT_EQ(LineSelected(), "SV 22");
  EXPECT_EQ(Changes, 1) << "the click that closes the list is heard, though the mouse had marked the row";
  Grid.UserChoseRow(2);
  EXPECT_EQ(Changes, 2) << "also a click on the row already chosen";
}

TEST_F(CandidateGrid, NothingHappensWhileTheSelectionIsInvalidOrTheLineEmpty) {
  Grid.AddAllComponentsToGrid(0, true, false, false);
  // An invalid selection blocks the click as well as the hover, so the SV 16 chosen by the fill
  // stays.
  Grid.InvalidSelection = true;
  Grid.UserChoseRow(0);
  Grid.DropDownMode = true;
  Grid.HoverRow(0);
  EXPECT_EQ(Chosen(), "SV 16");

  TACSelectionLine empty(TSelectionKind::skSingleComponent);
  Grid.SetSelectionLine(&empty);
  // Position 0 does not exist in this line. The grid must end up without its three earlier rows
  // and with -1 as the chosen row.
  Grid.AddAllComponentsToGrid(0, true, false, false);
  EXPECT_EQ(Grid.RowCount(), 0);
  EXPECT_EQ(Grid.SelectedRow(), -1);
}

TEST_F(CandidateGrid, ARowFilledOnItsOwnIsChosenAsTheLast) {
  TACComponentSelection& position = Line.Items(0);
  Grid.AddComponentToGrid(position.Items(0), 0, 0, true, false, false);
  ASSERT_EQ(Grid.RowCount(), 3) << "as many rows as the position has candidates";
  EXPECT_EQ(Grid.Row(0).Name, "SV 10");
  EXPECT_GE(Grid.ColumnCount(), 4) << "the columns were set up";
  EXPECT_EQ(Grid.SelectedRow(), 2) << "the last row is chosen";
  // The third argument is the row to fill: candidate 2 goes into row 2, which is already the
  // chosen one, and so reaches the line.
  Grid.AddComponentToGrid(position.Items(2), 0, 2, true, false, false);
  EXPECT_EQ(Chosen(), "SV 22");
  EXPECT_EQ(LineSelected(), "SV 22");
}

TEST_F(CandidateGrid, MovedColumnsKeepTheirPlaceInLaterGrids) {
  Grid.AddAllComponentsToGrid(0, true, false, false);
  const int last = Grid.ResultColumn();
  // Columns 0 and 1 and the result column stay fixed, both as source and as target. Only the
  // columns between them may change places, such as 2 and 3.
  const struct {
    int From;
    int To;
    bool Allowed;
  } moves[] = {{0, 3, false}, {1, 3, false}, {last, 2, false}, {2, last, false}, {2, 1, false}, {2, 3, true}, {3, 2, true}};
  for (const auto& move : moves)
    EXPECT_EQ(Grid.CanMoveColumn(move.From, move.To), move.Allowed) << move.From << " to " << move.To;

  // Both captions are read before the move, since the indices name other columns afterwards.
  const std::string second = Grid.ColumnCaption(3);
  const std::string first = Grid.ColumnCaption(2);
  // Row 2 is not the recommended one, so a choice that fell back to the recommendation would be
  // noticed.
  Grid.UserChoseRow(2);
  Grid.MoveColumn(3, 2);
  EXPECT_EQ(Grid.ColumnCaption(2), second);
  EXPECT_EQ(Grid.ColumnCaption(3), first);
  EXPECT_EQ(Chosen(), "SV 22") << "moving a column keeps the choice";

  // The second grid shares the column handler with the first, and through it the moved order
  // arrives.
  TCandidateGrid later(Columns);
  later.SetSelectionLine(&Line);
  later.SkipReCalcOnSelection = true;
  later.AddAllComponentsToGrid(0, true, false, false);
  EXPECT_EQ(later.ColumnCaption(2), second) << "the handler took the new order";
}

} // namespace
} // namespace fp
