/*
 * Lays characteristics rows out as a two-column table, caption left and value right, and counts
 * the section headings among them.
 */
#include "ui/station/URoomGridRows.h"

#include <algorithm>

namespace fp {

TGridCellTable RoomGridCells(const TRoomGridRows& Rows) {
  TGridCellTable cells(2, static_cast<int>(Rows.size()));
  for (int r = 0; r < static_cast<int>(Rows.size()); ++r) {
    const TRoomGridRow& row = Rows[static_cast<std::size_t>(r)];
    cells.SetText(0, r, row.Caption);
    if (row.Section) {
      // A heading is bold whatever row.Bold says and spans both columns, so its Value is never
      // shown.
      cells.Cell(0, r).Bold = true;
      cells.MergeCells(0, r, 2, 1);
      continue;
    }
    cells.SetText(1, r, row.Value);
    cells.Cell(0, r).Bold = row.Bold;
    cells.Cell(1, r).Bold = row.Bold;
  }
  return cells;
}

int SectionRowCount(const TRoomGridRows& Rows) {
  return static_cast<int>(std::count_if(Rows.begin(), Rows.end(), [](const TRoomGridRow& R) { return R.Section; }));
}

} // namespace fp
