// The candidate grid without widgets, over candidates ranked from the sample compressor
// database: the match warnings and colours, the radio choice across refills, the column sort
// with its turning direction and its head rows that keep their mode rows, and the rows the
// report prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCCPerformanceDB.h"
#include "selections/CCCFilter.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "ui/compressor/UCCSelectionGrid.h"

namespace fp {
namespace {


class CCSelectionGrid : public test::TWithSampleCompressors {
protected:
  void TearDown() override {
    Grid.SetSelection(nullptr);
    Selection.reset();
    test::TWithSampleCompressors::TearDown();
  }

  // The ranked candidates of a compressor selection for one refrigerant at -10/40 degC.
  void Rank(const std::string& Refrigerant, double CapacityW) {
    Selection = RankedSelection(TSelectionKind::skCompressor, Refrigerant, CapacityW);
    ASSERT_GT(Selection->Count(), 0);
    Grid.SetSelection(Selection.get());
    Grid.OnSelectionChanged = [this] { ++SelectionChanges; };
  }
  // The first item column whose header starts with Caption.
  int ItemColumn(const std::string& Caption) const {
    for (int c = Grid.FirstItemColumn(); c < Grid.MatchColumn(); ++c)
      if (Grid.ColumnCaption(c).rfind(Caption, 0) == 0)
        return c;
    return -1;
  }
  std::vector<double> ColumnNumbers(int Column) const {
    std::vector<double> values;
    for (int r = 1; r <= Grid.RowCount(); ++r)
      if (!Grid.Row(r).Child)
        values.push_back(*CellTextToNumber(Grid.CellText(r, Column)));
    return values;
  }
  // Every mode row follows its head.
  void ExpectHeadsKeepTheirModes() const {
    for (int r = 1; r <= Grid.RowCount(); ++r)
      if (Grid.Row(r).Child) {
        ASSERT_GT(r, 1);
        const TCCGridRow& before = Grid.Row(r - 1);
        EXPECT_TRUE(before.Child || before.Candidate->ParentComp) << "mode row " << r << " lost its head";
        EXPECT_EQ(Grid.Row(r).Candidate->ProductID(), Grid.Row(Grid.Nodes().HeadRowOf(r)).Candidate->ProductID());
      }
  }

  std::unique_ptr<TCCSelection> Selection;
  TColumnHandlerList Columns;
  TCCSelectionGridPresenter Grid{Columns};
  int SelectionChanges = 0;
};

// The match window judges only candidates without other trouble: above the maximum warning 21,
// below the minimum warning 20, each with red text and a red bar; a candidate already warned keeps
// its own warning first and gets no match warning.
TEST_F(CCSelectionGrid, TheMatchWindowWarnsAboutCandidatesOutsideIt) {
  Rank("R134a", 3000.0);
  const TCCComponent& recommended = *Selection->Recommended();
  ASSERT_TRUE(recommended.WarnValue().Empty() && recommended.ErrValue().Empty());
  const double qe = recommended.CapResult()->Qe;
  struct TCase {
    double RequiredW;
    int Warning;  // 0: none
    const char* Why;
  };
  const TCase cases[] = {
      {qe / 1.20, 21, "120 % against a maximum of 110 %"},
      {qe / 0.85, 20, "85 % against a minimum of 90 %"},
      {qe / 1.05, 0, "105 % lies inside the window"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    Rank("R134a", 3000.0);
    Selection->OperatingConditions().OneStage().Capacity = c.RequiredW;
    Grid.MatchLimits = [] { return TCCMatchLimits{90.0, 110.0}; };
    Grid.AddAllComponentsToGrid(true);
    const int row = Grid.RecommendedRow();
    ASSERT_GT(row, 0);
    const TCCComponent& candidate = *Grid.Row(row).Candidate;
    if (c.Warning == 0) {
      EXPECT_EQ(Grid.Row(row).State, 0);
      EXPECT_TRUE(candidate.WarnValue().Empty());
      EXPECT_FALSE(Grid.CellTable().Cell(Grid.ModelColumn(), row).FontColor.has_value());
      continue;
    }
    ASSERT_EQ(candidate.WarnValue().Count(), 1);
    EXPECT_EQ(candidate.WarnValue().GetCode(0), c.Warning);
    EXPECT_NEAR(candidate.WarnValue().GetDataVal(0), qe / c.RequiredW * 100.0, 1e-9);
    EXPECT_EQ(Grid.Row(row).State, 1);
    EXPECT_EQ(Grid.CellTable().Cell(Grid.ModelColumn(), row).FontColor, TCCSelectionGridPresenter::TroubleColor);
    EXPECT_EQ(Grid.MatchBalloon(row).first, "Warning");
    EXPECT_NE(Grid.MatchBalloon(row).second.find("Match percentage"), std::string::npos);
  }

  // Already warned: its own warning stays the only one.
  Rank("R134a", 3000.0);
  TCCComponent& warned = *Selection->Recommended();
  warned.WarnValue().Add(5, 1.0, 2.0);
  Selection->OperatingConditions().OneStage().Capacity = qe / 1.20;
  Grid.MatchLimits = [] { return TCCMatchLimits{90.0, 110.0}; };
  Grid.AddAllComponentsToGrid(true);
  ASSERT_EQ(warned.WarnValue().Count(), 1);
  EXPECT_EQ(warned.WarnValue().GetCode(0), 5);
  // A second fill of the same candidates adds nothing either.
  Grid.AddAllComponentsToGrid(true);
  EXPECT_EQ(warned.WarnValue().Count(), 1);
}

TEST_F(CCSelectionGrid, AMassFlowRequirementMatchesEveryCandidateFully) {
  Rank("R134a", 3000.0);
  Selection->OperatingConditions().OneStage().CapacityGivenAs = TCapacityInputType::citMdotLine;
  Grid.MatchLimits = [] { return TCCMatchLimits{90.0, 110.0}; };
  Grid.AddAllComponentsToGrid(true);
  for (int r = 1; r <= Grid.RowCount(); ++r) {
    EXPECT_DOUBLE_EQ(Grid.Row(r).MatchPct, 100.0);
    EXPECT_EQ(Grid.CellText(r, Grid.MatchColumn()), "100 %");
  }
}

// The recommended row is green and carries the radio after a fill that picks it; the columns
// are the radio, the model, the catalogue's items and the match.
TEST_F(CCSelectionGrid, AFillChoosesTheGreenRecommendedRow) {
  Rank("R134a", 3000.0);
  Grid.AddAllComponentsToGrid(true);
  const int row = Grid.RecommendedRow();
  ASSERT_GT(row, 0);
  EXPECT_EQ(Grid.SelectedRow(), row);
  EXPECT_TRUE(Grid.RadioChecked(row));
  EXPECT_EQ(Selection->Selected(), Selection->Recommended());
  EXPECT_EQ(Grid.RowColor(row), TCCSelectionGridPresenter::RecommendedColor);
  EXPECT_EQ(SelectionChanges, 1);
  EXPECT_EQ(Grid.ColumnCaption(Grid.RadioColumn()), "Selected");
  EXPECT_EQ(Grid.ColumnCaption(Grid.ModelColumn()), "Model");
  EXPECT_EQ(Grid.ColumnCaption(Grid.MatchColumn()), "Match");
  EXPECT_GT(Grid.MatchColumn(), Grid.FirstItemColumn());
  EXPECT_EQ(Grid.HeaderBalloon(Grid.MatchColumn()).second, "How well the compressor matches the required capacity");
  EXPECT_TRUE(Grid.HeaderBalloon(Grid.RadioColumn()).first.empty());
  EXPECT_FALSE(Grid.ColumnMenuAllowed(0));
  EXPECT_FALSE(Grid.ColumnMenuAllowed(1));
}

// A refill that keeps the user's model finds it by name; when the model is no candidate any more
// nothing is selected, in the grid and in the selection.
TEST_F(CCSelectionGrid, ARefillKeepsTheChosenModelOrChoosesNone) {
  Rank("R134a", 3000.0);
  Grid.AddAllComponentsToGrid(true);
  ASSERT_GE(Grid.RowCount(), 2);
  const int other = Grid.RecommendedRow() == 1 ? 2 : 1;
  Grid.UserChoseRow(other);
  const std::string chosen = Grid.Row(other).Model;

  Selection->SelectModel();
  Grid.AddAllComponentsToGrid(false);
  ASSERT_GT(Grid.SelectedRow(), 0);
  EXPECT_EQ(Grid.Row(Grid.SelectedRow()).Model, chosen);
  EXPECT_EQ(Selection->Selected(), Grid.Row(Grid.SelectedRow()).Candidate);

  // The chosen model leaves the candidates.
  const int index = Selection->SelectionList().IndexOf(Selection->Selected());
  Selection->Candidates().RemoveCandidate(index);
  Grid.AddAllComponentsToGrid(false);
  EXPECT_EQ(Grid.SelectedRow(), 0);
  EXPECT_EQ(Selection->Selected(), nullptr);
  for (int r = 1; r <= Grid.RowCount(); ++r)
    EXPECT_FALSE(Grid.RadioChecked(r));

  // Without a chosen row a refill that would keep the choice picks the recommendation.
  Grid.AddAllComponentsToGrid(false);
  EXPECT_EQ(Grid.SelectedRow(), Grid.RecommendedRow());
}

// Three clicks on one header: larger first, smaller first, larger first; a new fill starts again
// at larger first. The chosen candidate stays chosen and the green row stays on the
// recommendation.
TEST_F(CCSelectionGrid, HeaderClicksTurnTheSortAndKeepChoiceAndRecommendation) {
  Rank("R134a", 3000.0);
  Grid.AddAllComponentsToGrid(true);
  const int column = ItemColumn("Cooling");
  ASSERT_GT(column, 0) << "no cooling-capacity column";
  const TCCComponent* recommended = Selection->Recommended();
  Grid.UserChoseRow(1);
  const TCCComponent* chosen = Selection->Selected();

  const auto sortedLargerFirst = [](const std::vector<double>& V) {
    return std::is_sorted(V.begin(), V.end(), [](double A, double B) { return A > B; });
  };
  const auto sortedSmallerFirst = [](const std::vector<double>& V) { return std::is_sorted(V.begin(), V.end()); };
  for (bool largerFirst : {true, false, true}) {
    ASSERT_TRUE(Grid.HeaderClicked(column));
    const std::vector<double> values = ColumnNumbers(column);
    EXPECT_TRUE(largerFirst ? sortedLargerFirst(values) : sortedSmallerFirst(values));
    EXPECT_EQ(Selection->Selected(), chosen);
    EXPECT_EQ(Grid.Row(Grid.SelectedRow()).Candidate, chosen);
    EXPECT_EQ(Selection->Recommended(), recommended);
    EXPECT_EQ(Grid.Row(Grid.RecommendedRow()).Candidate, recommended);
  }
  Grid.AddAllComponentsToGrid(true);
  ASSERT_TRUE(Grid.HeaderClicked(column));
  EXPECT_TRUE(sortedLargerFirst(ColumnNumbers(column)));
  // Neither the model column nor the match sorts.
  EXPECT_FALSE(Grid.HeaderClicked(Grid.ModelColumn()));
  EXPECT_FALSE(Grid.HeaderClicked(Grid.MatchColumn()));
}

TEST_F(CCSelectionGrid, SortingKeepsEveryHeadWithItsModeRows) {
  Rank("R134a", 3000.0);
  ASSERT_TRUE(Selection->Candidates().HasExpandable())
      << "the sample database lists no R134a product with several modes";
  Grid.AddAllComponentsToGrid(true);
  EXPECT_EQ(Grid.RadioColumn(), 1);
  ASSERT_GT(Grid.Nodes().Count(), 0);
  ExpectHeadsKeepTheirModes();
  const int column = ItemColumn("Cooling");
  ASSERT_GT(column, 0);
  for (int click = 0; click < 3; ++click) {
    ASSERT_TRUE(Grid.HeaderClicked(column));
    ExpectHeadsKeepTheirModes();
    EXPECT_GT(Grid.Nodes().Count(), 0);
  }
}

TEST_F(CCSelectionGrid, TheComparerPutsLargerNumbersFirstAndFallsBackOnText) {
  const TSelectionGridItem item("Name", "", "", "", [](TFrostplannerComponent& C, const TGetterContext&) {
    return C.ProductID();
  }, nullptr, nullptr, nullptr);
  TCCComponent a, b, c;
  a.SetProductID("12.5");
  b.SetProductID("3");
  c.SetProductID("alpha");
  const TRowSortItem A{&a, {}}, B{&b, {}}, C{&c, {}};
  const TRowSortItemComparer ascending(TSortDirection::sdAscending, item);
  const TRowSortItemComparer descending(TSortDirection::sdDescending, item);
  EXPECT_LT(ascending.Compare(A, B), 0);  // 12.5 before 3
  EXPECT_GT(descending.Compare(A, B), 0);
  EXPECT_EQ(ascending.Compare(A, A), 0);
  // Text against number: the texts compared, later text first.
  EXPECT_LT(ascending.Compare(C, A), 0);
  EXPECT_GT(descending.Compare(C, A), 0);
}

// Up to two rows on either side of the selected one; only the selected row when asked; the
// columns from the model to the one before "Match".
TEST_F(CCSelectionGrid, TheReportPrintsTheRowsAroundTheSelectedOne) {
  Rank("R134a", 3000.0);
  Selection->FShowAll = true;
  Grid.AddAllComponentsToGrid(true);
  ASSERT_GE(Grid.RowCount(), 3);
  Grid.UserChoseRow(1);
  TCCGridReportRange range = Grid.ReportRange(false, 0);
  EXPECT_EQ(range.FirstRow, 1);
  EXPECT_EQ(range.LastRow, 3);
  EXPECT_EQ(range.FirstCol, Grid.ModelColumn());
  EXPECT_EQ(range.LastCol, Grid.MatchColumn() - 1);
  EXPECT_EQ(range.SelectedRow, 1);
  EXPECT_EQ(range.SuggestedRow, Grid.RecommendedRow());

  range = Grid.ReportRange(true, 0);
  EXPECT_EQ(range.FirstRow, 1);
  EXPECT_EQ(range.LastRow, 1);
  EXPECT_EQ(range.SelectedRow, -1);
  EXPECT_EQ(range.SuggestedRow, -1);

  // Twenty candidates, the tenth selected: rows 8 to 12.
  Rank("R134a", 3000.0);
  const int available = Selection->Count();
  while (Selection->Count() < 20)
    Selection->Candidates().AddCandidate(Selection->GetItems(Selection->Count() % available));
  Grid.AddAllComponentsToGrid(true);
  ASSERT_EQ(Grid.RowCount(), 20);
  Grid.UserChoseRow(10);
  range = Grid.ReportRange(false, 0);
  EXPECT_EQ(range.FirstRow, 8);
  EXPECT_EQ(range.LastRow, 12);
  // The band's cells: the header row and every data row, the green one filled.
  const TGridCellTable cells = Grid.CellTable();
  EXPECT_EQ(cells.RowCount(), 21);
  EXPECT_EQ(cells.Text(Grid.ModelColumn(), 0), "Model");
  EXPECT_EQ(cells.Cell(Grid.ModelColumn(), Grid.RecommendedRow()).FillColor, TCCSelectionGridPresenter::RecommendedColor);
}

// Moving an item column writes the new order into the column handler, so that the next fill
// shows it; the fixed columns never move.
TEST_F(CCSelectionGrid, MovedColumnsKeepTheirPlaceInTheNextFill) {
  Rank("R134a", 3000.0);
  Grid.AddAllComponentsToGrid(true);
  const int first = Grid.FirstItemColumn();
  ASSERT_GE(Grid.MatchColumn() - first, 2);
  const std::string moved = Grid.ColumnCaption(first);
  const std::string next = Grid.ColumnCaption(first + 1);
  EXPECT_FALSE(Grid.CanMoveColumn(Grid.ModelColumn(), first));
  EXPECT_FALSE(Grid.CanMoveColumn(first, Grid.MatchColumn()));
  Grid.MoveColumn(first, first + 1);
  EXPECT_EQ(Grid.ColumnCaption(first), next);
  EXPECT_EQ(Grid.ColumnCaption(first + 1), moved);
  Grid.AddAllComponentsToGrid(true);
  EXPECT_EQ(Grid.ColumnCaption(first), next);
  EXPECT_EQ(Grid.ColumnCaption(first + 1), moved);
}

TEST_F(CCSelectionGrid, NoCandidatesLeaveOnlyTheHeader) {
  Rank("R134a", 3000.0);
  Grid.AddAllComponentsToGrid(true);
  Selection->Clear();
  Grid.AddAllComponentsToGrid(true);
  EXPECT_EQ(Grid.RowCount(), 0);
  EXPECT_EQ(Grid.SelectedRow(), 0);
  EXPECT_EQ(Grid.CellTable().RowCount(), 1);
  Grid.UserChoseRow(1);
  EXPECT_EQ(Grid.SelectedRow(), 0);
}

} // namespace
} // namespace fp
