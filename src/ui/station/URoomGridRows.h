#pragma once
// The two-column read-only grids of the cold-room pages as plain rows: a section row carries its
// caption alone, bold and merged over both columns; a value row a caption and a value, both bold
// where the row stands out (a total). The widgets, the report and the tests read the same cells.

#include <string>
#include <vector>

#include "session/UGridCellTable.h"

namespace fp {

struct TRoomGridRow {
  std::string Caption;
  std::string Value;
  bool Section = false;
  bool Bold = false;
};

using TRoomGridRows = std::vector<TRoomGridRow>;

// Two columns, one row per entry; a section row's caption merged over both columns and bold.
TGridCellTable RoomGridCells(const TRoomGridRows& Rows);
// How many rows are sections.
int SectionRowCount(const TRoomGridRows& Rows);

} // namespace fp
