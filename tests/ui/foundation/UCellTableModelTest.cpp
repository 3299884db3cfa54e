/*
 * Checks how a result table reaches the screen: a small table is handed to the model by pointer,
 * and the model answers Qt's roles for text, fill, font and alignment. A grid view is then set up
 * and fitted on the same model. The table addresses its cells by column and row, the model by row
 * and column, so the indices swap between filling and checking.
 */
#include "ui/foundation/UCellTableModel.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

#include "ui/foundation/UReportLook.h"

namespace fp {
namespace {

// Two head rows and one head column over figures, one head cell merged over two columns.
TResultTable SmallTable() {
  TResultTable table;
  // Three columns by four rows. The head rows count as rows of the model too, which is why
  // rowCount() is 4.
  table.Cells.SetSize(3, 4);
  table.FixedRows = 2;
  table.FixedCols = 1;
  // A cell stands right only from this row and this column on: (2, 1) does, while (2, 0) fails on
  // the column and (1, 1) on the row.
  table.RightFromRow = 2;
  table.RightFromCol = 1;
  table.Cells.SetText(1, 0, "Inlet and outlet");
  table.Cells.MergeCells(1, 0, 2, 1);
  table.Cells.SetText(0, 2, "Pressure");
  table.Cells.SetText(1, 2, "16.05");
  table.Cells.Cell(2, 3).Bold = true;
  // The highest byte is red: 0x62CA7C is read back as QColor(0x62, 0xCA, 0x7C).
  table.Cells.Cell(2, 3).FillColor = 0x62CA7C;
  return table;
}

TEST(CellTableModel, HeadCellsLookFixedAndFiguresStandRight) {
  const TResultTable table = SmallTable();
  TCellTableModel model;
  model.SetTable(&table);
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.index(2, 1).data().toString(), "16.05");
  const auto fill = [&](int Row, int Col) { return model.index(Row, Col).data(Qt::BackgroundRole).value<QBrush>().color(); };
  EXPECT_EQ(fill(0, 2), GridCopyFixedFill) << "a head row";
  EXPECT_EQ(fill(3, 0), GridCopyFixedFill) << "a head column";
  EXPECT_FALSE(model.index(2, 1).data(Qt::BackgroundRole).isValid()) << "a figure on the grid's own background";
  EXPECT_EQ(fill(3, 2), QColor(0x62, 0xCA, 0x7C)) << "a cell's own fill";
  EXPECT_TRUE(model.index(3, 2).data(Qt::FontRole).value<QFont>().bold());
  const auto align = [&](int Row, int Col) {
    return model.index(Row, Col).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
  };
  EXPECT_EQ(align(2, 1), Qt::AlignRight);
  EXPECT_EQ(align(2, 0), Qt::AlignLeft);
  EXPECT_EQ(align(1, 1), Qt::AlignLeft);

  // A null table is allowed and leaves the model without rows.
  model.SetTable(nullptr);
  EXPECT_EQ(model.rowCount(), 0);
}

TEST(CellTableModel, TheGridShowsMergedCellsAndFitsItsColumns) {
  const TResultTable table = SmallTable();
  TCellTableModel model;
  model.SetTable(&table);
  QTableView grid;
  grid.setModel(&model);
  // The model is set before these calls, since spans and widths depend on its cells.
  SetUpResultGrid(grid, 22);
  FitResultGrid(grid, 4);
  EXPECT_EQ(grid.columnSpan(0, 1), 2);
  EXPECT_EQ(grid.rowHeight(3), 22);
  // "Pressure" stands in column 0, so the fitted width must exceed the bare text width.
  EXPECT_GT(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance(QStringLiteral("Pressure")));
  EXPECT_TRUE(grid.horizontalHeader() == nullptr || grid.horizontalHeader()->isHidden());
}

} // namespace
} // namespace fp
