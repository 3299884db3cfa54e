#include "ui/foundation/UReportExport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "session/UGridExport.h"
#include "ui/foundation/UReportPageGrid.h"
#include "ui/foundation/UReportScreenLogic.h"

namespace fp {

namespace {

TCellColor CellColor(const QColor& Color) { return static_cast<TCellColor>(Color.rgb() & 0xFFFFFF); }

// A figure with its unit ("1.583 kW"): the figure, which the sheet writes as a number, and the
// unit. Anything else (a name, a size "22x1.0", a text of several words) is none.
struct TFigureWithUnit {
  std::string Figure;
  std::string Unit;
};

std::optional<TFigureWithUnit> FigureWithUnit(const std::string& Text) {
  const std::size_t space = Text.find(' ');
  if (space == std::string::npos || space == 0)
    return std::nullopt;
  TFigureWithUnit figure{Text.substr(0, space), Text.substr(space + 1)};
  const bool unitLike = !figure.Unit.empty() && figure.Unit.size() <= 16 && figure.Unit.find(' ') == std::string::npos &&
                        !std::isdigit(static_cast<unsigned char>(figure.Unit.front())) && figure.Unit.front() != '-' &&
                        figure.Unit.front() != '.';
  if (!unitLike || !IsSheetNumberText(figure.Figure))
    return std::nullopt;
  return figure;
}

void PutIntoCell(TGridCell& Cell, const reportgrid::TPlaced& Object, bool WithPictures = true) {
  if (Object.Picture != nullptr) {
    if (WithPictures)
      Cell.PngImage = PngBytes(Object.Picture->Picture());
    return;
  }
  const TReportMemo& memo = *Object.Memo;
  Cell.Text = Cell.Text.empty() ? memo.Text : Cell.Text + " " + memo.Text;
  Cell.Bold = Cell.Bold || memo.Font.Bold;
  Cell.Italic = Cell.Italic || memo.Font.Italic;
  if (CellColor(memo.Color) != 0)
    Cell.FontColor = CellColor(memo.Color);
  if (Object.Fill)
    Cell.FillColor = CellColor(*Object.Fill);
}

// The columns of Table that hold a figure with its unit (a value and its unit text on the page
// share a cell).
std::vector<bool> UnitColumns(const TGridCellTable& Table) {
  std::vector<bool> units(static_cast<std::size_t>(Table.ColCount()), false);
  for (int r = 0; r < Table.RowCount(); ++r)
    for (int c = 0; c < Table.ColCount(); ++c)
      if (FigureWithUnit(Table.Cell(c, r).Text))
        units[static_cast<std::size_t>(c)] = true;
  return units;
}

// The characters of the longest number each column of Table shows in the sheet: a figure without
// its unit, or a cell that is a number alone.
std::vector<std::size_t> NumberCharacters(const TGridCellTable& Table) {
  std::vector<std::size_t> characters(static_cast<std::size_t>(Table.ColCount()), 0);
  for (int r = 0; r < Table.RowCount(); ++r)
    for (int c = 0; c < Table.ColCount(); ++c) {
      const std::string& text = Table.Cell(c, r).Text;
      std::size_t shown = 0;
      if (const std::optional<TFigureWithUnit> figure = FigureWithUnit(text))
        shown = figure->Figure.size();
      else if (IsSheetNumberText(text))
        shown = text.size();
      characters[static_cast<std::size_t>(c)] = std::max(characters[static_cast<std::size_t>(c)], shown);
    }
  return characters;
}

// The pixels a column needs to show a number of Characters: a spreadsheet shows "###" in place of
// a number its column cannot hold (a text runs on into the next cell, a number does not).
int PixelsForNumber(std::size_t Characters) {
  return Characters == 0 ? 0 : static_cast<int>(Characters + 1) * 7 + 5;
}

// The table with a column for units right of every column of Units: the figure stays, the unit
// moves over.
TGridCellTable WithUnitColumns(const TGridCellTable& Table, const std::vector<bool>& Units) {
  std::vector<int> columnOf;
  int count = 0;
  for (const bool unit : Units) {
    columnOf.push_back(count);
    count += unit ? 2 : 1;
  }
  if (count == Table.ColCount())
    return Table;
  TGridCellTable spread(count, Table.RowCount());
  // A unit column takes a part of the width its figure's column had on the page.
  constexpr int UnitColumnWidth = 40;
  for (int c = 0; c < Table.ColCount(); ++c) {
    const bool unit = Units[static_cast<std::size_t>(c)];
    const int width = c < static_cast<int>(Table.ColumnWidths.size()) ? Table.ColumnWidths[static_cast<std::size_t>(c)] : -1;
    spread.ColumnWidths.push_back(unit && width > 0 ? std::max(8, width - UnitColumnWidth) : width);
    if (unit)
      spread.ColumnWidths.push_back(UnitColumnWidth);
    for (int r = 0; r < Table.RowCount(); ++r) {
      TGridCell& cell = spread.Cell(columnOf[static_cast<std::size_t>(c)], r);
      cell = Table.Cell(c, r);
      if (const std::optional<TFigureWithUnit> figure = unit ? FigureWithUnit(cell.Text) : std::nullopt) {
        TGridCell& unitCell = spread.Cell(columnOf[static_cast<std::size_t>(c)] + 1, r);
        unitCell = cell;
        unitCell.PngImage.clear();
        unitCell.Text = figure->Unit;
        cell.Text = figure->Figure;
      }
    }
  }
  return spread;
}

} // namespace

namespace reportsheet {

// Where the report's pages lie on the sheet: the columns every page shares, the rows of each page
// (an empty row between two pages) and which columns hold figures with units. Worked out from the
// texts and places alone, without a picture: the cells are made a page at a time afterwards.
struct TReportSheet {
  explicit TReportSheet(const TPreparedReport& Report) : FReport(Report) {
    std::vector<double> lefts;
    std::vector<reportgrid::TPlaced> all;
    for (std::size_t i = 0; i < Report.Pages.size(); ++i) {
      const std::vector<reportgrid::TPlaced> placed = reportgrid::PlacedObjects(Report.Pages[i], true, i == 0);
      std::vector<double> tops;
      for (const reportgrid::TPlaced& p : placed) {
        lefts.push_back(p.Left);
        tops.push_back(p.Top);
      }
      all.insert(all.end(), placed.begin(), placed.end());
      FirstRows.push_back(RowCount);
      RowsOfPage.push_back(reportgrid::Edges(tops));
      RowCount += static_cast<int>(RowsOfPage.back().size()) + 1;
    }
    RowCount = std::max(RowCount - 1, 0);
    Columns = reportgrid::Edges(lefts);
    ColumnWidths = reportgrid::EdgeWidths(Columns, all);
    Units.assign(std::max(Columns.size(), std::size_t{1}), false);
    NumberWidths.assign(Units.size(), 0);
    for (std::size_t i = 0; i < Report.Pages.size(); ++i) {
      const TGridCellTable page = Page(static_cast<int>(i), false);
      const std::vector<bool> units = UnitColumns(page);
      const std::vector<std::size_t> numbers = NumberCharacters(page);
      for (std::size_t c = 0; c < units.size(); ++c) {
        Units[c] = Units[c] || units[c];
        NumberWidths[c] = std::max(NumberWidths[c], PixelsForNumber(numbers[c]));
      }
    }
  }
  // The rows of page Index (from 0) as a table of the sheet's columns before the unit columns.
  TGridCellTable Page(int Index, bool WithPictures) const {
    const auto page = static_cast<std::size_t>(Index);
    TGridCellTable table(std::max(static_cast<int>(Columns.size()), 1), static_cast<int>(RowsOfPage[page].size()));
    for (const reportgrid::TPlaced& p : reportgrid::PlacedObjects(FReport.Pages[page], true, Index == 0))
      PutIntoCell(table.Cell(reportgrid::EdgeIndex(Columns, p.Left), reportgrid::EdgeIndex(RowsOfPage[page], p.Top)),
                  p, WithPictures);
    table.ColumnWidths = ColumnWidths;
    return table;
  }
  // The rows of page Index as the sheet holds them, the unit columns spread out.
  TGridCellTable SheetRows(int Index) const { return WithUnitColumns(Page(Index, true), Units); }
  // The widths of the sheet's columns: as on the page, and wide enough for every number a
  // column shows, where the page gave a figure less room than its unit column leaves it.
  std::vector<int> SheetColumnWidths() const {
    TGridCellTable widths(std::max(static_cast<int>(Columns.size()), 1), 0);
    widths.ColumnWidths = ColumnWidths;
    std::vector<int> sheet = WithUnitColumns(widths, Units).ColumnWidths;
    std::size_t at = 0;
    for (std::size_t c = 0; c < Units.size() && at < sheet.size(); at += Units[c] ? 2 : 1, ++c)
      if (sheet[at] >= 0)
        sheet[at] = std::max(sheet[at], NumberWidths[c]);
    return sheet;
  }

  const TPreparedReport& FReport;
  std::vector<double> Columns;
  std::vector<std::vector<double>> RowsOfPage;
  std::vector<int> FirstRows;
  std::vector<int> ColumnWidths;
  std::vector<bool> Units;
  // The pixels the longest number of each column (before the unit columns) needs.
  std::vector<int> NumberWidths;
  int RowCount = 0;
};

} // namespace reportsheet

// Named, not anonymous, because the writer's state (a member of a class of the header) holds it:
// a type of the anonymous namespace there draws the compiler's subobject-linkage warning. The rest
// of this file names it short.
using reportsheet::TReportSheet;

namespace {

// The workbook prints as the report does: on its paper, every page of the report beginning a
// printed page, the sheet's columns across the paper's width.
TGridWorkbookOptions ReportWorkbookOptions(const TReportSheet& Sheet, int Columns) {
  const TPreparedReport& report = Sheet.FReport;
  TGridWorkbookOptions options;
  options.ExportImages = true;
  options.SheetName = ReportProgramName;
  TSheetPrintSetup print;
  const bool landscape = report.Orientation == TPageOrientation::poLandscape;
  print.PaperWidthMm = landscape ? std::max(report.PaperWidth, report.PaperHeight)
                                 : std::min(report.PaperWidth, report.PaperHeight);
  print.PaperHeightMm = landscape ? std::min(report.PaperWidth, report.PaperHeight)
                                  : std::max(report.PaperWidth, report.PaperHeight);
  print.LeftMarginMm = report.LeftMargin;
  print.RightMarginMm = report.RightMargin;
  print.TopMarginMm = report.TopMargin;
  print.BottomMarginMm = report.BottomMargin;
  print.Rows = Sheet.RowCount;
  print.Columns = Columns;
  print.PageStarts.assign(Sheet.FirstRows.size() > 1 ? Sheet.FirstRows.begin() + 1 : Sheet.FirstRows.end(),
                          Sheet.FirstRows.end());
  options.Print = std::move(print);
  return options;
}

} // namespace

TGridCellTable ReportToCellTable(const TPreparedReport& Report) {
  const TReportSheet sheet(Report);
  const std::vector<int> widths = sheet.SheetColumnWidths();
  TGridCellTable table(static_cast<int>(widths.size()), sheet.RowCount);
  table.ColumnWidths = widths;
  for (int i = 0; i < static_cast<int>(Report.Pages.size()); ++i) {
    const TGridCellTable rows = sheet.SheetRows(i);
    for (int r = 0; r < rows.RowCount(); ++r)
      for (int c = 0; c < rows.ColCount(); ++c)
        table.Cell(c, sheet.FirstRows[static_cast<std::size_t>(i)] + r) = rows.Cell(c, r);
  }
  return table;
}

struct TReportWorkbookWriter::TState {
  TState(const TPreparedReport& Report, const std::string& FileName)
      : Sheet(Report), Widths(Sheet.SheetColumnWidths()),
        Stream(FileName, Widths, ReportWorkbookOptions(Sheet, static_cast<int>(Widths.size()))) {}
  TReportSheet Sheet;
  std::vector<int> Widths;
  TGridWorkbookStream Stream;
};

TReportWorkbookWriter::TReportWorkbookWriter(const TPreparedReport& Report, const std::string& FileName)
    : F(std::make_unique<TState>(Report, FileName)) {}

TReportWorkbookWriter::~TReportWorkbookWriter() = default;

int TReportWorkbookWriter::Pages() const { return static_cast<int>(F->Sheet.RowsOfPage.size()); }

void TReportWorkbookWriter::WritePage(int Page) {
  F->Stream.WriteRows(F->Sheet.SheetRows(Page), F->Sheet.FirstRows[static_cast<std::size_t>(Page)]);
}

void TReportWorkbookWriter::Finish() { F->Stream.Finish(); }

bool TReportWorkbookWriter::KeepsOneRow() const { return F->Stream.KeepsOneRow(); }

void WriteReportWorkbook(const TPreparedReport& Report, const std::string& FileName) {
  TReportWorkbookWriter writer(Report, FileName);
  for (int page = 0; page < writer.Pages(); ++page)
    writer.WritePage(page);
  writer.Finish();
}

} // namespace fp
