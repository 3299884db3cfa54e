/*
 * Lets a numeric matrix fill a plain cell table through the string-grid interface: size, texts and
 * widths go straight into the table, which is held by reference and must outlive this adapter.
 */
#include "session/UMatrixGrid.h"

#include <utility>

#include "properties/UExceptions.h"

namespace fp {

TGridCellTableStringGrid::TGridCellTableStringGrid(TGridCellTable& Table,
                                                   std::function<int(const std::string&)> TextWidth)
    : FTable(Table), FTextWidth(std::move(TextWidth)) {}

void TGridCellTableStringGrid::SetSize(int ColCount, int RowCount) {
  FTable.SetSize(ColCount, RowCount);
  FTable.ColumnWidths.clear();
}

void TGridCellTableStringGrid::SetCellText(int Col, int Row, const std::string& Text) { FTable.SetText(Col, Row, Text); }

int TGridCellTableStringGrid::TextWidth(const std::string& Text) const { return FTextWidth(Text); }

void TGridCellTableStringGrid::SetColumnWidth(int Col, int Width) {
  if (Col < 0 || Col >= FTable.ColCount())
    throw EListError("Grid column " + std::to_string(Col) + " out of bounds");
  // The width list may be shorter than the table: setting column 2 first leaves -1, -1, Width.
  if (FTable.ColumnWidths.size() <= static_cast<std::size_t>(Col))
    FTable.ColumnWidths.resize(static_cast<std::size_t>(Col) + 1, DefaultGridColumnWidth);
  FTable.ColumnWidths[static_cast<std::size_t>(Col)] = Width;
}

} // namespace fp
