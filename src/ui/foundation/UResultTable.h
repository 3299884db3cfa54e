#pragma once
// A result table as the detail screens show it: plain cells with head rows and columns, and the
// block of figures that stands right-justified. The same cells go into the screen's grid, its
// spreadsheet export and the printed report's copy of the grid.

#include "session/UGridCellTable.h"

namespace fp {

struct TResultTable {
  TGridCellTable Cells;
  // Head rows at the top and head columns at the left, drawn as the grid's fixed cells.
  int FixedRows = 0;
  int FixedCols = 0;
  // Cells from this row and from this column on are right-justified (the figures).
  int RightFromRow = 0;
  int RightFromCol = 0;

  bool RightJustified(int Col, int Row) const { return Row >= RightFromRow && Col >= RightFromCol; }
};

} // namespace fp
