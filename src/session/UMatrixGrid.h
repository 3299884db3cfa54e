#pragma once
// A look at a numeric model's matrix (the multi-ejector's coefficients) in a result grid: the
// matrix fills a plain cell table the way it fills any grid of texts, and the table is what a
// screen shows or the spreadsheet export writes.

#include <functional>
#include <string>

#include "model/KqFloatMatrix.h"
#include "session/UGridCellTable.h"

namespace fp {

// A column width that leaves the column at the grid's default width (TGridCellTable's
// ColumnWidths and the export skip negative widths).
inline constexpr int DefaultGridColumnWidth = -1;

// A cell table as the grid a matrix shows itself in: the matrix sets the size, the texts and the
// column widths; TextWidth measures a text in the font of the grid that shows the table.
class TGridCellTableStringGrid : public IKqStringGrid {
public:
  TGridCellTableStringGrid(TGridCellTable& Table, std::function<int(const std::string&)> TextWidth);
  // Resizes the table; widths of an earlier content do not fit the new columns and are dropped.
  void SetSize(int ColCount, int RowCount) override;
  void SetCellText(int Col, int Row, const std::string& Text) override;
  int TextWidth(const std::string& Text) const override;
  // A column outside the table raises EListError.
  void SetColumnWidth(int Col, int Width) override;

private:
  TGridCellTable& FTable;
  std::function<int(const std::string&)> FTextWidth;
};

} // namespace fp
