#pragma once
// Writes a result grid to a spreadsheet workbook (.xlsx), so that an engineer can go on working
// with the figures of a selection in a spreadsheet program. Every cell keeps its text, bold and
// italic, its colours and merged ranges; columns keep their widths.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/UGridCellTable.h"

namespace fp {

// How a sheet prints: on which paper, which part of it, at what scale and where its pages break.
struct TSheetPrintSetup {
  // The paper in millimetres as it lies (a landscape sheet wider than high) and its margins.
  double PaperWidthMm = 210.0;
  double PaperHeightMm = 297.0;
  double LeftMarginMm = 10.0, RightMarginMm = 10.0, TopMarginMm = 10.0, BottomMarginMm = 10.0;
  // The rows and columns printed, from the first cell on.
  int Rows = 0;
  int Columns = 0;
  // The rows each of which begins a printed page (the first page's start left out).
  std::vector<int> PageStarts;
};

struct TGridWorkbookOptions {
  // Writes the pictures of the cells too.
  bool ExportImages = false;
  // Replaces every colour by the nearest of the 56 colours older spreadsheet programs offer.
  bool UseStandardColorPalette = false;
  // The name of the one sheet; empty for the program's default name.
  std::string SheetName;
  // How the sheet prints; none: as the spreadsheet program's defaults print it. The sheet is then
  // scaled to put its columns across the paper's width (TGridWorkbookStream only).
  std::optional<TSheetPrintSetup> Print;
};

// Writes Table as the only sheet of a new workbook FileName, replacing a file of that name. The
// workbook is put together aside and only then moved over the old file: when writing fails, the
// old file stays as it was. A cell that shows a plain decimal number (or one in E-notation) is
// written as that number, with as many decimals shown as the grid showed, so that the spreadsheet
// can calculate with it; every other text stays a text (code numbers keep their leading zeros).
// Raises EFileWriteError naming the file and the reason.
void WriteGridWorkbook(const TGridCellTable& Table, const std::string& FileName,
                       const TGridWorkbookOptions& Options = {});

// A workbook of one sheet written a block of rows at a time in the writer's constant-memory mode:
// each row goes to a file aside once the next is begun and is freed, so that a sheet of a hundred
// thousand rows costs the memory of a block (the pictures wait in files aside until the workbook
// is finished, where the writer would keep them in memory; Finish carries the finished workbook
// into place a block and a row at a time). Cells are written as WriteGridWorkbook writes them; merged ranges are not kept. The
// blocks come in the order of their rows. Finish puts the workbook in the place of FileName; a
// stream destroyed unfinished (an export cancelled or failed) leaves the old file as it was.
// Every failure raises EFileWriteError naming the file.
class TGridWorkbookStream {
public:
  TGridWorkbookStream(const std::string& FileName, const std::vector<int>& ColumnWidths,
                      const TGridWorkbookOptions& Options = {});
  ~TGridWorkbookStream();
  TGridWorkbookStream(const TGridWorkbookStream&) = delete;
  TGridWorkbookStream& operator=(const TGridWorkbookStream&) = delete;

  // Writes the rows of Rows (columns as the sheet's) as the sheet's rows from FirstRow on, which
  // lies below every row written before.
  void WriteRows(const TGridCellTable& Rows, int FirstRow);
  void Finish();
  // Whether the writer's sheet holds only the row being written (its constant-memory mode).
  bool KeepsOneRow() const;

private:
  struct TState;
  std::unique_ptr<TState> F;
};

// Whether WriteGridWorkbook writes a cell of that text as a number.
bool IsSheetNumberText(const std::string& Text);

// The colour of the standard palette nearest to Color (both 0xRRGGBB).
TCellColor NearestStandardPaletteColor(TCellColor Color);

} // namespace fp
