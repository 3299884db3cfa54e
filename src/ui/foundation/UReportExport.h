#pragma once
// The files the report screen writes: the printed report as a spreadsheet workbook (.xlsx) and
// as a text document (.odt), the bill of materials as Rich Text, and the one guard every export
// runs through, so that a file another program holds is refused with a message and a failed
// write never costs the old file.

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "session/UGridCellTable.h"
#include "ui/foundation/UReportPage.h"

class QWidget;

namespace fp {

class TBomGrid;

// The bytes of Image as a PNG file.
std::string PngBytes(const QImage& Image);

// Text for a Rich Text document: "\", "{" and "}" escaped, line breaks and tabs as control
// words, every character beyond ASCII as "\uN?" (N the signed 16-bit code, characters beyond
// the basic plane as two surrogates), other control characters dropped. Bytes that are no UTF-8
// read as U+FFFD.
std::string RtfEscape(std::string_view Utf8);

// The bill of materials as a Rich Text document: one table row per grid row, merged cells as
// one wider cell, bold, sizes, alignment and fills as shown, the logo as a PNG picture.
// ColumnWidths in pixels at 96 per inch.
std::string BomGridToRtf(const TBomGrid& Grid, const std::vector<int>& ColumnWidths);

// The prepared report as spreadsheet cells: every text and picture of a page at the row of its
// top and the column of its left edge (edges within 2 units share one), pages one under the
// other with an empty row between them; fills, bold, italic and colours kept; columns as wide as
// the space between their edges. The page footer (the page number) and the page header after the
// first page stay out. A figure with its unit ("1.583 kW") is put in as the figure, which the
// workbook holds as a number, with the unit in a column of its own to the right.
TGridCellTable ReportToCellTable(const TPreparedReport& Report);
// The workbook of ReportToCellTable, pictures included, written a page at a time: the sheet holds
// one row in memory, and a page's pictures are packed as PNG only while it is written.
// WritePage(0), WritePage(1)... in order, then Finish puts the workbook in FileName's place; a
// writer destroyed before leaves the old file as it was. Raises EFileWriteError naming the file.
class TReportWorkbookWriter {
public:
  TReportWorkbookWriter(const TPreparedReport& Report, const std::string& FileName);
  ~TReportWorkbookWriter();
  TReportWorkbookWriter(const TReportWorkbookWriter&) = delete;
  TReportWorkbookWriter& operator=(const TReportWorkbookWriter&) = delete;

  int Pages() const;
  void WritePage(int Page);
  void Finish();
  // Whether the sheet keeps only the row being written in memory.
  bool KeepsOneRow() const;

private:
  struct TState;
  std::unique_ptr<TState> F;
};
// The whole workbook at once.
void WriteReportWorkbook(const TPreparedReport& Report, const std::string& FileName);
// The workbook written a page at a time on a worker while the window answers, under a progress
// dialog over Parent whose "Cancel" stops it and keeps the old file. Raises EFileWriteError, or
// EWorkCancelled when the user cancelled.
void WriteReportWorkbook(QWidget* Parent, const TPreparedReport& Report, const std::string& FileName);

// The prepared report as an OpenDocument text: a table per page with the page's texts and
// pictures at their rows and columns, each page after the first on a new page. Written a page at
// a time: the text of the pages goes to a file aside and a page's pictures into the document as
// the page is written, so that neither is held whole. WritePage(0), WritePage(1)... in order, then
// Finish puts the document in FileName's place; a writer destroyed before leaves the old file as
// it was and nothing aside. Raises EFileWriteError naming the file.
class TReportTextWriter {
public:
  TReportTextWriter(const TPreparedReport& Report, const std::string& FileName);
  ~TReportTextWriter();
  TReportTextWriter(const TReportTextWriter&) = delete;
  TReportTextWriter& operator=(const TReportTextWriter&) = delete;

  int Pages() const;
  void WritePage(int Page);
  void Finish();

private:
  struct TState;
  std::unique_ptr<TState> F;
};
// The whole document at once.
void WriteReportOdt(const TPreparedReport& Report, const std::string& FileName);
// The document written a page at a time on a worker while the window answers, under a progress
// dialog over Parent whose "Cancel" stops it and keeps the old file. Raises EFileWriteError, or
// EWorkCancelled when the user cancelled.
void WriteReportOdt(QWidget* Parent, const TPreparedReport& Report, const std::string& FileName);
// Writes the Rich Text of the bill of materials the same way.
void WriteBomRtf(const TBomGrid& Grid, const std::vector<int>& ColumnWidths, const std::string& FileName);

// Runs Write for FileName unless another program holds the file (read-only, locked, or open in
// an office program): then, and when Write raises, the user is told why and false is returned.
// With AskBeforeOverwrite an existing file is replaced only after the user agreed.
bool GuardedExport(const std::string& FileName, const std::function<void()>& Write, bool AskBeforeOverwrite = false);

} // namespace fp
