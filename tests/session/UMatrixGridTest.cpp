/*
 * Shows a matrix in a TGridCellTable through the string-grid adapter, which resizes the table,
 * fills in headers and values, and sets column widths from a text measurer supplied by the caller.
 * The second test drives the adapter directly to pin down its column bounds.
 */
#include "session/UMatrixGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/KqFloatMatrix.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

TEST(GridCellTableStringGrid, AMatrixFillsTheTableWithItsHeadersAndWidths) {
  TGridCellTable table(2, 2);
  table.SetText(1, 1, "earlier");
  table.ColumnWidths = {80, 80};
  // Texts 6 pixels a character wide, as a measurer of the showing grid would answer.
  TGridCellTableStringGrid grid(table, [](const std::string& Text) { return 6 * static_cast<int>(Text.size()); });

  const IKqFloatMatrix m = CreateKqFloatMatrix(1, 3);
  // Indices count from one: c runs 1, 2, 3, giving 1, -12.5 and 3.
  m->SetElements([](int, int c) { return c == 2 ? -12.5 : c; });
  m->ShowInStringGrid(grid);

  ASSERT_EQ(table.ColCount(), 4);
  ASSERT_EQ(table.RowCount(), 2);
  const std::vector<std::vector<std::string>> expected{{"", "1", "2", "3"}, {"1", "1", "-12.5", "3"}};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(table.Text(col, row), expected[row][col]) << col << ", " << row;
  // "-12.5" has five characters, so 5 * 6 + 30 = 60; one-character columns get 6 + 30 = 36.
  EXPECT_EQ(table.ColumnWidths, (std::vector<int>{36, 36, 60, 36}))
      << "the widest text of each column plus 30 pixels; the earlier widths are gone";
}

TEST(GridCellTableStringGrid, AColumnOutsideTheTableIsRefused) {
  TGridCellTable table;
  TGridCellTableStringGrid grid(table, [](const std::string&) { return 0; });
  grid.SetSize(2, 1);
  grid.SetColumnWidth(1, 50);
  EXPECT_EQ(table.ColumnWidths, (std::vector<int>{DefaultGridColumnWidth, 50}))
      << "a column not set yet keeps the grid's default width";
  // Two columns make 1 the last valid index.
  EXPECT_THROW(grid.SetColumnWidth(2, 50), EListError);
  EXPECT_THROW(grid.SetColumnWidth(-1, 50), EListError);
}

} // namespace
} // namespace fp
