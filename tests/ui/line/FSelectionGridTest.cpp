// The candidate grid frame over three solenoid valves of a single-component line: what the
// table shows (radio, colours, icons, balloons), choosing by the radio, sorting by a header,
// moving a column, the drop-down list, the manage-columns menu and the report copy.

#include "ui/line/FSelectionGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

#include "LineUiTestSupport.h"
#include "ui/foundation/CReportBands.h"

namespace fp {
namespace {

// Fills a grid frame from a line with one position and the candidates SV 10, SV 16 and SV 22, of
// which SV 16 in row 1 is recommended and selected. The tests act on the frame through its model,
// view, header and public calls, then compare what the grid shows with what the line has selected.
// Those two can differ, so many tests check both sides.
class SelectionGridFrame : public test::TWithLineColumns {
protected:
  SelectionGridFrame() : Frame(nullptr, &Columns) {
    MakeLine();
    Frame.SetSelectionLine(&Line);
    // MakeLine gives the line valves but no operating conditions, so the tests choose candidates
    // without recalculating it.
    Frame.SetSkipReCalcOnSelection(true);
    Frame.AddAllComponentsToGrid(0, true, false, false);
  }

  QAbstractItemModel& Model() const { return *Frame.SGSelections()->model(); }
  QVariant Data(int Row, int Column, int Role) const { return Model().index(Row, Column).data(Role); }
  // Finds the first column whose header starts with Prefix, so callers need not know the rest of
  // the header text or the current position. The result is -1 when nothing matches, and Data then
  // returns an invalid QVariant.
  int Column(const QString& Prefix) const {
    for (int column = 0; column < Model().columnCount(); ++column)
      if (Model().headerData(column, Qt::Horizontal).toString().startsWith(Prefix))
        return column;
    return -1;
  }
  // Reads the choice from the line instead of the grid, which lets a test tell a moved radio mark
  // from a real selection.
  std::string LineSelected() const { return Line.Selected(0)->ProductID(); }

  // Built after the base class and destroyed before it, so the Line and Columns it is given by
  // pointer outlive it.
  TFrameSelectionGrid Frame;
};

TEST_F(SelectionGridFrame, ShowsTheCandidatesWithTheLookOfTheResultGrids) {
  ASSERT_EQ(Model().rowCount(), 3);
  EXPECT_EQ(Model().headerData(0, Qt::Horizontal).toString(), "Selected");
  EXPECT_EQ(Data(1, 0, Qt::CheckStateRole).toInt(), Qt::Checked) << "the recommended valve is chosen";
  EXPECT_EQ(Data(0, 0, Qt::CheckStateRole).toInt(), Qt::Unchecked);
  // The hexadecimal text has blue first: 62 is blue, CA green and 7C red, hence the reversed order
  // in QColor.
  EXPECT_EQ(Data(1, 1, Qt::BackgroundRole).value<QColor>(), QColor(0x7C, 0xCA, 0x62)) << "$62CA7C";
  EXPECT_FALSE(Data(0, 1, Qt::BackgroundRole).isValid());
  EXPECT_TRUE(Model().headerData(Column(QStringLiteral("NS")), Qt::Horizontal, Qt::ToolTipRole).toString().startsWith("<b>"))
      << "a balloon over every result column";
  EXPECT_FALSE(Model().headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

TEST_F(SelectionGridFrame, ACandidateInTroubleIsRedWithItsIconAndBalloon) {
  // The error goes on SV 22, the third candidate, after the constructor has filled the grid; the
  // grid is therefore filled again before its look is checked.
  Line.Items(0).Items(2).AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
  Frame.AddAllComponentsToGrid(0, false, false, false);
  const int result = Model().columnCount() - 1;
  EXPECT_EQ(Model().headerData(result, Qt::Horizontal).toString(), "Result");
  EXPECT_EQ(Data(2, 1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_TRUE(Data(2, result, Qt::ToolTipRole).toString().contains("Error"));
  for (int column = 0; column < result; ++column)
    EXPECT_EQ(Data(2, column, Qt::ToolTipRole).toString(), Data(2, result, Qt::ToolTipRole).toString())
        << "the reason on every cell of the red row, column " << column;
  EXPECT_FALSE(Data(1, 1, Qt::ForegroundRole).isValid());

  // A spy counts only from its creation, so the fills above cannot add to the single signal
  // expected below.
  QSignalSpy changed(&Frame, &TFrameSelectionGrid::selectionChanged);
  EXPECT_TRUE(Model().flags(Model().index(2, 0)) & Qt::ItemIsUserCheckable) << "its radio can be set";
  Model().setData(Model().index(2, 0), Qt::Checked, Qt::CheckStateRole);
  EXPECT_EQ(LineSelected(), "SV 22");
  EXPECT_EQ(Data(2, 0, Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(SelectionGridFrame, SortingByAHeaderKeepsTheChoice) {
  // SV 10 starts in row 0. Descending NS gives 22, 16, 10, so its mark has to travel to row 2; a
  // choice held by row number would end up on SV 22.
  Model().setData(Model().index(0, 0), Qt::Checked, Qt::CheckStateRole);
  Frame.SGSelections()->sortByColumn(Column(QStringLiteral("NS")), Qt::DescendingOrder);
  EXPECT_EQ(Data(0, 1, Qt::DisplayRole).toString(), "SV 22");
  EXPECT_EQ(Data(2, 1, Qt::DisplayRole).toString(), "SV 10");
  EXPECT_EQ(Data(2, 0, Qt::CheckStateRole).toInt(), Qt::Checked) << "SV 10 is still chosen, in its new row";
  EXPECT_EQ(LineSelected(), "SV 10");
}

TEST_F(SelectionGridFrame, DraggingAResultColumnMovesItAndTheHandlerKeepsTheOrder) {
  const QString second = Model().headerData(3, Qt::Horizontal).toString();
  Frame.SGSelections()->horizontalHeader()->moveSection(3, 2);
  EXPECT_EQ(Model().headerData(2, Qt::Horizontal).toString(), second);
  // The model has moved the column itself, so the header must return to the identity order. If
  // both kept the move from 3 to 2, the two swaps would cancel out and the user would see the old
  // order.
  EXPECT_EQ(Frame.SGSelections()->horizontalHeader()->visualIndex(2), 2) << "the header shows the model's order";
  Frame.SGSelections()->horizontalHeader()->moveSection(0, 3);
  EXPECT_EQ(Model().headerData(0, Qt::Horizontal).toString(), "Selected") << "the radio column stays";
}

TEST_F(SelectionGridFrame, DropDownModeFollowsTheMouseAndChoosesOnAClick) {
  Frame.SetDropDownMode(true);
  Frame.resize(500, 200);
  // The view needs a real size and layout before visualRect can give a usable point for row 2.
  Frame.show();
  QSignalSpy hovered(&Frame, &TFrameSelectionGrid::gridMouseMove);
  QSignalSpy changed(&Frame, &TFrameSelectionGrid::selectionChanged);
  QWidget* viewport = Frame.SGSelections()->viewport();
  const QPoint over = Frame.SGSelections()->visualRect(Model().index(2, 1)).center();
  // No button is held, so this is plain hovering. Item views take mouse events on their viewport,
  // which is why the position is in viewport coordinates and the event is sent there.
  QMouseEvent move(QEvent::MouseMove, over, viewport->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  EXPECT_EQ(hovered.count(), 1);
  EXPECT_EQ(Data(2, 0, Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(LineSelected(), "SV 16") << "hovering leaves the line alone";
  emit Frame.SGSelections()->clicked(Model().index(2, 1));
  EXPECT_EQ(LineSelected(), "SV 22");
  // The spy has been listening since before the hover, so a count of one also proves that hovering
  // emitted no selectionChanged.
  EXPECT_EQ(changed.count(), 1);
  Frame.SGSelections()->sortByColumn(Column(QStringLiteral("NS")), Qt::DescendingOrder);
  EXPECT_EQ(Data(0, 1, Qt::DisplayRole).toString(), "SV 10") << "a drop-down list does not sort";
}

TEST_F(SelectionGridFrame, ManageColumnsEditsTheHandlerAndRefillsTheGrid) {
  EXPECT_TRUE(Frame.ShowColumnMenu(QPoint(0, 0), 2));
  // The accepted call leaves a popup menu, which is closed before the next request.
  Frame.PmColumns()->hide();
  EXPECT_FALSE(Frame.ShowColumnMenu(QPoint(0, 0), 0)) << "not over the radio column";
  // The full header text is kept because the column can no longer be looked up in the model once
  // it is hidden.
  const QString ns = Model().headerData(Column(QStringLiteral("NS")), Qt::Horizontal).toString();
  bool asked = false;
  // Stands in for the dialog: it edits the handler in place, and its return value says whether the
  // edit was accepted (true) or cancelled (false).
  Frame.RunManageColumnsDialog = [&](TColumnHandler& Handler) {
    asked = true;
    for (const auto& column : Handler.ResultColumns())
      if (column->AddFunction() == TResultColumnKind::rcNS)
        column->SetVisible(false);
    return true;
  };
  // Row 0 differs from the recommended row 1, so a refill that fell back to the recommendation
  // would be noticed.
  Model().setData(Model().index(0, 0), Qt::Checked, Qt::CheckStateRole);
  Frame.ManageColumns();
  EXPECT_TRUE(asked);
  EXPECT_EQ(Column(ns), -1) << "the hidden column is gone";
  EXPECT_EQ(Data(0, 0, Qt::CheckStateRole).toInt(), Qt::Checked) << "the refill keeps the choice";

  Frame.RunManageColumnsDialog = [](TColumnHandler&) { return false; };
  const int columns = Model().columnCount();
  Frame.ManageColumns();
  EXPECT_EQ(Model().columnCount(), columns) << "Cancel leaves the grid";

  TACSelectionLine calculation(TSelectionKind::skLineCalculation);
  Frame.SetSelectionLine(&calculation);
  EXPECT_FALSE(Frame.ShowColumnMenu(QPoint(0, 0), 2)) << "not for a line calculation";
}

TEST_F(SelectionGridFrame, TheReportPrintsTheRowsAroundTheChoice) {
  TAdvSGBand band;
  Frame.AddSelectionToReport(band, 0);
  ASSERT_NE(band.AdvSG(), nullptr);
  // Model row 1 becomes grid row 1 + 1 = 2. The choice and the recommendation are the same valve
  // here, so both rows are 2.
  EXPECT_EQ(band.SelectedRow, 2) << "grid rows count from 1 under the header";
  EXPECT_EQ(band.SuggestedRow, 2);
  EXPECT_EQ(band.FirstRow, 1);
  EXPECT_EQ(band.LastRow, 3);
  // Column 0, with the radio, is left out of the printed range.
  EXPECT_EQ(band.FirstCol, 1);
  EXPECT_EQ(band.LastCol, Model().columnCount() - 2) << "up to the column before the warning state";
  // Text takes the column first and then the row: column 1 of grid row 2 is the name of the chosen
  // valve.
  EXPECT_EQ(band.AdvSG()->Text(1, 2), "SV 16");
  // The line has only position 0. The same band is used again, so the -1 shows that the earlier 2
  // is overwritten.
  Frame.AddSelectionToReport(band, 5);
  EXPECT_EQ(band.SuggestedRow, -1) << "no such position";
}

} // namespace
} // namespace fp
