// The valve-station results frame over calculated ammonia stations of the sample catalogue: the
// table shows the grid's cells with its columns under the module buttons, only the positions of
// the house have buttons, and the opening-degree editor of a hand-set valve keeps its range and
// refuses text.

#include "ui/line/FQVZResultsGrid.h"

#include <QSignalSpy>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "QVZTestSupport.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/CTypeCode.h"
#include "ui/foundation/CCanvasPanel.h"
#include "ui/foundation/CQVZModuleButton.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp {
namespace {

class QVZResultsFrame : public test::TWithSampleStations {
protected:
  void Show(TFrameQVZResultsGrid& Frame, TACSelectionLine& Line, TLineType LineType) {
    TQVZValve& station = Station(Line);
    Frame.UpdateModules(station);
    for (int i = 1; i <= 6; ++i)
      Frame.UpdateHouseAndCode(i, *station.QVZHouse(), station.ExpansionModule() >= 0, station.TypeCode(), LineType);
    Frame.FillGrid(*station.QVZHouse(), station.ExpansionModule() >= 0, &Line, true, LineType, TSystemType::stDry,
                   station.DTsat_line(), station.DP_line());
  }

  // The drawing starts where the first column ends; module position i stands over column i + 1.
  static void ExpectEachButtonOverItsColumn(TFrameQVZResultsGrid& Frame, int Ports) {
    const QTableWidget& table = *Frame.SGQVZResults;
    const int left = Frame.PanelQVZ->x();
    int columnLeft = table.frameWidth();
    std::vector<int> starts;
    for (int col = 0; col < table.columnCount(); ++col) {
      starts.push_back(columnLeft);
      columnLeft += table.columnWidth(col);
    }
    EXPECT_EQ(left, starts[1]);
    for (int pos = 1; pos <= 6; ++pos) {
      TQVZModuleButton* button = Frame.Button(pos);
      EXPECT_EQ(Frame.ModuleVisible(pos), pos <= Ports) << "position " << pos;
      if (pos > Ports)
        continue;
      const int x = left + button->geometry().left();
      EXPECT_GE(x, starts[static_cast<std::size_t>(pos + 1)]) << "position " << pos;
      EXPECT_LE(x + button->width(), starts[static_cast<std::size_t>(pos + 2)]) << "position " << pos;
    }
    EXPECT_EQ(Frame.PanelQVZ->width(), starts[static_cast<std::size_t>(Frame.Grid().TotalColumn())] - starts[1]);
    EXPECT_GT(Frame.ResultWidth(), columnLeft);
  }
};

TEST_F(QVZResultsFrame, TheTableShowsTheGridWithEachModuleColumnUnderItsButton) {
  struct Case {
    const char* TypeCode;
    int Ports;
  };
  for (const Case& c : {Case{test::SixModuleStation, 6}, Case{"QVZ-15-4-20DSXFXEXRAXXXX2AXX", 4}}) {
    SCOPED_TRACE(c.TypeCode);
    TACSelectionLine& line = StationLine(c.TypeCode, TLineType::ltLiquidLine, 10.0);
    TFrameQVZResultsGrid frame(nullptr, &Columns);
    Show(frame, line, TLineType::ltLiquidLine);
    const TQVZResultsGrid& grid = frame.Grid();
    QTableWidget& table = *frame.SGQVZResults;
    ASSERT_EQ(table.rowCount(), grid.RowCount());
    ASSERT_EQ(table.columnCount(), grid.ColumnCount());
    EXPECT_TRUE(grid.ShowLineTotal());
    for (int row = 0; row < grid.RowCount(); ++row)
      for (int col = 0; col < grid.ColumnCount(); ++col)
        EXPECT_EQ(table.item(row, col)->text().toStdString(), grid.Cell(col, row).Text) << col << ", " << row;
    EXPECT_TRUE(table.item(TQVZResultsGrid::DistributionRow, 2)->data(TFrameQVZResultsGrid::BarRole).isValid());
    EXPECT_TRUE(table.item(grid.RowCount() - 1, 2)->data(TFrameQVZResultsGrid::IconRole).isValid());

    ExpectEachButtonOverItsColumn(frame, c.Ports);
    EXPECT_GT(frame.ResultHeight(), TQVZButtonLayout::StripHeight);
  }
}

TEST_F(QVZResultsFrame, AModulesLongNameWidensTheModuleColumnsAndTheButtonsStayOverThem) {
  // Position 4 holds the high-capacity hand regulating valve, the longest module name.
  TACSelectionLine& line = StationLine("QVZ-25-6-32DSXFXEXRBMASX65XX", TLineType::ltLiquidLine, 10.0);
  TFrameQVZResultsGrid frame(nullptr, &Columns);
  Show(frame, line, TLineType::ltLiquidLine);
  QTableWidget& table = *frame.SGQVZResults;
  ASSERT_EQ(table.item(0, 5)->text().toStdString(), "SM-MANREG-HC");
  frame.resize(frame.ResultWidth(), frame.ResultHeight() + 40);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  const std::vector<TLayoutOffence> offences = CheckLayout(frame, QRect(0, 0, 1280, 800));
  EXPECT_TRUE(offences.empty()) << LayoutOffenceText(offences).toStdString();
  for (int col = 2; col < frame.Grid().TotalColumn(); ++col)
    EXPECT_EQ(table.columnWidth(col), table.columnWidth(1)) << "every element column alike, column " << col;
  ExpectEachButtonOverItsColumn(frame, 6);
  EXPECT_LE(frame.ResultWidth(), 1280);
}

// A page narrower than a six-module station: the grid scrolls sideways and the drawing with it,
// every button staying over its column, and a frame that shows all its rows grows by the bar.
TEST_F(QVZResultsFrame, ANarrowFrameScrollsTheDrawingWithItsColumns) {
  TACSelectionLine& line = StationLine(test::SixModuleStation, TLineType::ltLiquidLine, 10.0);
  TFrameQVZResultsGrid frame(nullptr, &Columns);
  Show(frame, line, TLineType::ltLiquidLine);
  frame.ShowAllRows();
  QTableWidget& table = *frame.SGQVZResults;
  const int columns = frame.ResultWidth();
  EXPECT_LT(frame.minimumSizeHint().width(), columns / 2);
  frame.resize(columns / 2, frame.ResultHeight() + 100);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  QScrollBar& across = *table.horizontalScrollBar();
  ASSERT_GT(across.maximum(), 0);
  EXPECT_EQ(frame.minimumHeight(), frame.ResultHeight() + frame.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  for (const int offset : {0, across.maximum() / 2, across.maximum()}) {
    SCOPED_TRACE(offset);
    across.setValue(offset);
    QCoreApplication::processEvents();
    // Position i's column, as it stands in the frame now.
    const int column = table.frameWidth() + table.columnViewportPosition(3);
    const QPoint button = frame.Button(2)->mapTo(&frame, QPoint(0, 0));
    EXPECT_GE(button.x(), column);
    EXPECT_LE(button.x() + frame.Button(2)->width(), column + table.columnWidth(3));
  }
  // Wide enough again, the bar and its room go.
  frame.resize(columns + 40, frame.height());
  QCoreApplication::processEvents();
  EXPECT_EQ(across.maximum(), 0);
  EXPECT_EQ(frame.minimumHeight(), frame.ResultHeight());
}

TEST_F(QVZResultsFrame, TheOpeningEditorKeepsItsRangeAndRefusesText) {
  TACSelectionLine& line = StationLine("QVZ-15-4-20DSXFXEXRAXXXX2AXX", TLineType::ltLiquidLine);
  constexpr int RegulatorColumn = 5;
  auto* valve = dynamic_cast<TDirectOperatedControlValve*>(&Station(line).Line()[RegulatorColumn - 1]);
  ASSERT_NE(valve, nullptr);
  valve->SetCanBeExpansionValve(false);  // set by hand
  TFrameQVZResultsGrid frame(nullptr, &Columns);
  Show(frame, line, TLineType::ltLiquidLine);
  QSignalSpy changed(&frame, &TFrameQVZResultsGrid::gridPropertyChanged);
  QTableWidget& table = *frame.SGQVZResults;
  const int row = TQVZResultsGrid::FixedRows;
  EXPECT_TRUE(table.item(row, RegulatorColumn)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(table.item(row, RegulatorColumn)->background().color(), TFrameQVZResultsGrid::EditableColor);
  EXPECT_FALSE(table.item(row, 2)->flags() & Qt::ItemIsEditable);

  QAbstractItemDelegate& delegate = *table.itemDelegate();
  const QModelIndex index = table.model()->index(row, RegulatorColumn);
  EXPECT_EQ(delegate.createEditor(table.viewport(), {}, table.model()->index(row, 2)), nullptr);
  std::unique_ptr<QWidget> owner(delegate.createEditor(table.viewport(), {}, index));
  auto* editor = dynamic_cast<TOpeningDegreeEdit*>(owner.get());
  ASSERT_NE(editor, nullptr);
  EXPECT_DOUBLE_EQ(editor->minimum(), valve->H_min() * 100.0);
  EXPECT_DOUBLE_EQ(editor->maximum(), 100.0);
  EXPECT_DOUBLE_EQ(editor->singleStep(), 5.0);
  delegate.setEditorData(editor, index);
  EXPECT_DOUBLE_EQ(editor->value(), std::stod(table.item(row, RegulatorColumn)->text().toStdString()));

  test::TScriptedUser user;
  const QString shown = table.item(row, RegulatorColumn)->text();
  // The keys type only what a number holds (the exponent's "e" among it), as in a numeric field.
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("wide open"));
  EXPECT_EQ(editor->text(), QStringLiteral("ee"));
  // Pasted text stays in the editor until the edit ends; then it is refused with a message.
  editor->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("wide open"));
  editor->findChild<QLineEdit*>()->paste();
  EXPECT_EQ(editor->text(), QStringLiteral("wide open"));
  delegate.setModelData(editor, table.model(), index);
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Kind, TMessageKind::mkError);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(table.item(row, RegulatorColumn)->text(), shown);

  // A number beyond fully open is held at it and passed on with the element's index.
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("120"));
  delegate.setModelData(editor, table.model(), index);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toInt(), RegulatorColumn - 1);
  EXPECT_DOUBLE_EQ(changed[0][1].toDouble(), 100.0);
  EXPECT_EQ(user.Messages.size(), 1u);

  // In the table itself: the engineer types text into the opened editor and presses Enter.
  frame.resize(900, 400);
  frame.show();
  table.editItem(table.item(row, RegulatorColumn));
  auto* open = dynamic_cast<TOpeningDegreeEdit*>(table.indexWidget(index));
  ASSERT_NE(open, nullptr);
  open->selectAll();
  QTest::keyClicks(open, QStringLiteral("1..2"));
  QTest::keyClick(open, Qt::Key_Return);
  QCoreApplication::processEvents();  // the table commits an edit after the editor saw the key
  ASSERT_EQ(user.Messages.size(), 2u);
  EXPECT_NE(user.Messages[1].Text.find("1..2 is not a valid numeric input"), std::string::npos) << user.Messages[1].Text;
  EXPECT_EQ(changed.count(), 1);

  // A Swiss German user's comma types the Swiss decimal point.
  {
    test::TUserNumbers swiss(test::TUserNumbers::SwissGerman());
    table.editItem(table.item(row, RegulatorColumn));
    auto* again = dynamic_cast<TOpeningDegreeEdit*>(table.indexWidget(index));
    ASSERT_NE(again, nullptr);
    again->selectAll();
    QTest::keyClicks(again, QStringLiteral("55,5"));
    EXPECT_EQ(again->text(), QStringLiteral("55.5"));
    QTest::keyClick(again, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_DOUBLE_EQ(changed[1][1].toDouble(), 55.5);
    EXPECT_EQ(user.Messages.size(), 2u);
  }

  // Shown only: nothing is editable or coloured as such.
  frame.SetHideEdit(true);
  EXPECT_FALSE(table.item(row, RegulatorColumn)->flags() & Qt::ItemIsEditable);
  EXPECT_NE(table.item(row, RegulatorColumn)->background().color(), TFrameQVZResultsGrid::EditableColor);
}

} // namespace
} // namespace fp
