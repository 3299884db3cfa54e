#pragma once
// libxlsxwriter, the writer of the spreadsheet export, loaded at the first export instead of when
// the process starts: with the zip library it brings it was bound in full before every window,
// for an export some sessions never make.

#include <xlsxwriter.h>

#include <string>

namespace fp {

// The entry points of libxlsxwriter the export calls.
struct TXlsxWriterLibrary {
  decltype(&::workbook_new) WorkbookNew = nullptr;
  decltype(&::workbook_new_opt) WorkbookNewOpt = nullptr;
  decltype(&::workbook_add_worksheet) WorkbookAddWorksheet = nullptr;
  decltype(&::workbook_add_format) WorkbookAddFormat = nullptr;
  decltype(&::workbook_close) WorkbookClose = nullptr;
  decltype(&::lxw_workbook_free) WorkbookFree = nullptr;
  decltype(&::worksheet_set_column) WorksheetSetColumn = nullptr;
  decltype(&::worksheet_merge_range) WorksheetMergeRange = nullptr;
  decltype(&::worksheet_write_number) WorksheetWriteNumber = nullptr;
  decltype(&::worksheet_write_string) WorksheetWriteString = nullptr;
  decltype(&::worksheet_write_blank) WorksheetWriteBlank = nullptr;
  decltype(&::worksheet_insert_image) WorksheetInsertImage = nullptr;
  decltype(&::worksheet_set_paper) WorksheetSetPaper = nullptr;
  decltype(&::worksheet_set_landscape) WorksheetSetLandscape = nullptr;
  decltype(&::worksheet_set_margins) WorksheetSetMargins = nullptr;
  decltype(&::worksheet_print_area) WorksheetPrintArea = nullptr;
  decltype(&::worksheet_set_print_scale) WorksheetSetPrintScale = nullptr;
  decltype(&::worksheet_set_h_pagebreaks) WorksheetSetHPageBreaks = nullptr;
  decltype(&::format_set_bold) FormatSetBold = nullptr;
  decltype(&::format_set_italic) FormatSetItalic = nullptr;
  decltype(&::format_set_font_color) FormatSetFontColor = nullptr;
  decltype(&::format_set_pattern) FormatSetPattern = nullptr;
  decltype(&::format_set_bg_color) FormatSetBgColor = nullptr;
  decltype(&::format_set_text_wrap) FormatSetTextWrap = nullptr;
  decltype(&::format_set_num_format) FormatSetNumFormat = nullptr;
  decltype(&::lxw_strerror) StrError = nullptr;
};

// The library, loaded at the first call from any thread and kept to the end of the process. When
// it cannot be loaded or lacks an entry point: nullptr, with the reason in Why; the next call
// tries again.
const TXlsxWriterLibrary* XlsxWriterLibrary(std::string& Why);

// The file the library is loaded from until it has been loaded: the name the linker would have
// recorded (its ABI version) unless a test names another.
void SetXlsxWriterLibraryFile(const std::string& File);

} // namespace fp
