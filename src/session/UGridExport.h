#pragma once
// Writes a result grid to a spreadsheet workbook (.xlsx), so that an engineer can go on working
// with the figures of a selection in a spreadsheet program. Every cell keeps its text, bold and
// italic, its colours and merged ranges; columns keep their widths.

#include <string>

#include "session/UGridCellTable.h"

namespace fp {

struct TGridWorkbookOptions {
  // Writes the pictures of the cells too.
  bool ExportImages = false;
  // Replaces every colour by the nearest of the 56 colours older spreadsheet programs offer.
  bool UseStandardColorPalette = false;
  // The name of the one sheet; empty for the program's default name.
  std::string SheetName;
};

// Writes Table as the only sheet of a new workbook FileName, replacing a file of that name. The
// workbook is put together aside and only then moved over the old file: when writing fails, the
// old file stays as it was. A cell that shows a plain decimal number (or one in E-notation) is
// written as that number, with as many decimals shown as the grid showed, so that the spreadsheet
// can calculate with it; every other text stays a text (code numbers keep their leading zeros).
// Raises EFileWriteError naming the file and the reason.
void WriteGridWorkbook(const TGridCellTable& Table, const std::string& FileName,
                       const TGridWorkbookOptions& Options = {});

// Whether WriteGridWorkbook writes a cell of that text as a number.
bool IsSheetNumberText(const std::string& Text);

// The colour of the standard palette nearest to Color (both 0xRRGGBB).
TCellColor NearestStandardPaletteColor(TCellColor Color);

} // namespace fp
