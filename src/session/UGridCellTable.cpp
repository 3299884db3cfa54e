/*
 * Keeps a grid's cells row by row in one vector, with merged ranges in a separate list beside it.
 * Cell access and the corner checks of a merge go through one bounds-checked index, while the
 * merge queries just scan the list. Merging moves no text: covered cells keep their content, and
 * callers ask the queries which cells to pass over.
 */
#include "session/UGridCellTable.h"

#include <algorithm>

#include "properties/UExceptions.h"

namespace fp {

TGridCellTable::TGridCellTable(int ColCount, int RowCount) { SetSize(ColCount, RowCount); }

void TGridCellTable::SetSize(int ColCount, int RowCount) {
  ColCount = std::max(ColCount, 0);
  RowCount = std::max(RowCount, 0);
  std::vector<TGridCell> cells(static_cast<std::size_t>(ColCount) * static_cast<std::size_t>(RowCount));
  // IndexOf still counts with the old width here, so the member counts may change only after this
  // loop. Going from 3 columns to 2, cell (1, 1) moves from index 4 to 3.
  for (int r = 0; r < std::min(RowCount, FRowCount); ++r)
    for (int c = 0; c < std::min(ColCount, FColCount); ++c)
      cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(ColCount) + static_cast<std::size_t>(c)] =
          std::move(FCells[IndexOf(c, r)]);
  FCells = std::move(cells);
  FColCount = ColCount;
  FRowCount = RowCount;
  // A range is dropped whole, not trimmed: one at column 1 spanning 2 needs 3 columns.
  std::erase_if(FMerges, [&](const TMerge& M) { return M.Col + M.ColSpan > FColCount || M.Row + M.RowSpan > FRowCount; });
}

std::size_t TGridCellTable::IndexOf(int Col, int Row) const {
  if (Col < 0 || Row < 0 || Col >= FColCount || Row >= FRowCount)
    throw EListError("Grid cell (" + std::to_string(Col) + ", " + std::to_string(Row) + ") lies outside the " +
                     std::to_string(FColCount) + " x " + std::to_string(FRowCount) + " table");
  return static_cast<std::size_t>(Row) * static_cast<std::size_t>(FColCount) + static_cast<std::size_t>(Col);
}

TGridCell& TGridCellTable::Cell(int Col, int Row) { return FCells[IndexOf(Col, Row)]; }

const TGridCell& TGridCellTable::Cell(int Col, int Row) const { return FCells[IndexOf(Col, Row)]; }

const std::string& TGridCellTable::Text(int Col, int Row) const {
  // Static, so that the returned reference outlives the call.
  static const std::string empty;
  if (Col < 0 || Row < 0 || Col >= FColCount || Row >= FRowCount)
    return empty;
  return FCells[IndexOf(Col, Row)].Text;
}

void TGridCellTable::SetText(int Col, int Row, std::string Text) { Cell(Col, Row).Text = std::move(Text); }

void TGridCellTable::MergeCells(int Col, int Row, int ColSpan, int RowSpan) {
  if (ColSpan < 1 || RowSpan < 1)
    throw EListError("A merged range needs at least one column and one row");
  // Called only for their exception: with both opposite corners inside, the whole range is.
  IndexOf(Col, Row);
  IndexOf(Col + ColSpan - 1, Row + RowSpan - 1);
  const TMerge merge{Col, Row, ColSpan, RowSpan};
  for (const TMerge& other : FMerges) {
    // Ends are exclusive: a range over columns 0 and 1 may touch one starting at column 2.
    const bool apart = other.Col >= Col + ColSpan || Col >= other.Col + other.ColSpan || other.Row >= Row + RowSpan ||
                       Row >= other.Row + other.RowSpan;
    if (!apart)
      throw EListError("Merged ranges of a grid may not overlap");
  }
  // A 1 x 1 range is checked but not stored.
  if (ColSpan > 1 || RowSpan > 1)
    FMerges.push_back(merge);
}

std::pair<int, int> TGridCellTable::BaseCell(int Col, int Row) const {
  // Ranges never overlap, so the first hit is the only one.
  for (const TMerge& merge : FMerges)
    if (merge.Covers(Col, Row))
      return {merge.Col, merge.Row};
  return {Col, Row};
}

bool TGridCellTable::IsMergedAway(int Col, int Row) const { return BaseCell(Col, Row) != std::pair{Col, Row}; }

std::pair<int, int> TGridCellTable::CellSpan(int Col, int Row) const {
  for (const TMerge& merge : FMerges)
    if (merge.Col == Col && merge.Row == Row)
      return {merge.ColSpan, merge.RowSpan};
  // Covered cells also end here, so 1 x 1 alone doesn't prove a cell unmerged.
  return {1, 1};
}

} // namespace fp
