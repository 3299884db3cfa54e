#pragma once
// A result grid as plain cells: the texts a grid shows with their look (bold, italic, colours,
// merged ranges, a picture). A screen copies its grid into one of these; the copy is what the
// spreadsheet export writes and what the printed report lays out as a table, so that neither
// needs the screen's widgets.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fp {

// A colour as 0xRRGGBB.
using TCellColor = std::uint32_t;

struct TGridCell {
  std::string Text;
  bool Bold = false;
  bool Italic = false;
  // None: the default text colour (black) and no fill.
  std::optional<TCellColor> FontColor;
  std::optional<TCellColor> FillColor;
  bool WordWrap = false;
  // A picture shown in the cell, as the bytes of a PNG file; empty for none.
  std::string PngImage;

  bool operator==(const TGridCell&) const = default;
};

// Cells are addressed (column, row), both from 0, as the grids address them.
class TGridCellTable {
public:
  TGridCellTable() = default;
  TGridCellTable(int ColCount, int RowCount);

  int ColCount() const { return FColCount; }
  int RowCount() const { return FRowCount; }
  // Resizes the table; cells that stay keep their content, merged ranges that no longer fit are
  // dropped.
  void SetSize(int ColCount, int RowCount);

  // The cell at (Col, Row); another index raises EListError.
  TGridCell& Cell(int Col, int Row);
  const TGridCell& Cell(int Col, int Row) const;
  // The text at (Col, Row), empty outside the table.
  const std::string& Text(int Col, int Row) const;
  // Sets the text of a cell, keeping its look.
  void SetText(int Col, int Row, std::string Text);

  // Merges the ColSpan x RowSpan cells from (Col, Row): the first cell holds the content, the
  // others are covered by it. A range that leaves the table or overlaps another raises EListError.
  void MergeCells(int Col, int Row, int ColSpan, int RowSpan);
  // The top-left cell of the merged range that covers (Col, Row), or the cell itself.
  std::pair<int, int> BaseCell(int Col, int Row) const;
  // True for a cell covered by another cell of a merged range (not the range's first cell).
  bool IsMergedAway(int Col, int Row) const;
  // The extent of the range whose first cell is (Col, Row): 1 x 1 for a cell that is not merged.
  std::pair<int, int> CellSpan(int Col, int Row) const;

  // Widths of the columns in screen pixels (96 per inch); empty or shorter than ColCount for
  // columns the grid leaves at their default width.
  std::vector<int> ColumnWidths;

  // The same cells, look, merged ranges and column widths.
  bool operator==(const TGridCellTable&) const = default;

private:
  struct TMerge {
    int Col, Row, ColSpan, RowSpan;
    bool Covers(int C, int R) const { return C >= Col && C < Col + ColSpan && R >= Row && R < Row + RowSpan; }
    bool operator==(const TMerge&) const = default;
  };
  std::size_t IndexOf(int Col, int Row) const;

  int FColCount = 0;
  int FRowCount = 0;
  std::vector<TGridCell> FCells;
  std::vector<TMerge> FMerges;
};

} // namespace fp
