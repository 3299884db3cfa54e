#include "ui/foundation/UReportExport.h"

#include <QBuffer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>

#include "model/UUserInteraction.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "session/CProductVersionHandler.h"
#include "session/UGridExport.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UReportScreenLogic.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {

// ---- Rich Text ----

// The next code point of a UTF-8 text from At (which moves on); U+FFFD for a byte that starts
// no valid sequence.
char32_t NextCodePoint(std::string_view Text, std::size_t& At) {
  const auto byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
  const unsigned char lead = byte(At);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++At;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++At;
    return 0xFFFD;
  }
  if (At + static_cast<std::size_t>(length) > Text.size()) {
    ++At;
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(At + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++At;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  At += static_cast<std::size_t>(length);
  const bool overlong = (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0xFFFD;
  return cp;
}

void AppendUnicode(std::string& Out, char32_t Unit) {
  // RTF takes the code as a signed 16-bit number, followed by the one character a reader without
  // Unicode shows instead.
  const int value = Unit > 0x7FFF ? static_cast<int>(Unit) - 0x10000 : static_cast<int>(Unit);
  Out += "\\u" + std::to_string(value) + "?";
}

int PngDimension(const std::string& Png, std::size_t At) {
  if (Png.size() < At + 4)
    return 0;
  const auto b = [&](std::size_t I) { return static_cast<std::uint32_t>(static_cast<unsigned char>(Png[At + I])); };
  return static_cast<int>((b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3));
}

constexpr int TwipsPerPixel = 15;  // 1440 twips per inch, 96 pixels per inch

std::string HexOf(const std::string& Bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(Bytes.size() * 2 + Bytes.size() / 64);
  for (std::size_t i = 0; i < Bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(Bytes[i]);
    hex += digits[b >> 4];
    hex += digits[b & 0x0F];
    if (i % 64 == 63)
      hex += '\n';
  }
  return hex;
}

// ---- the prepared report as rows and columns ----

struct TPlaced {
  double Left = 0.0;
  double Top = 0.0;
  double Right = 0.0;
  const TReportMemo* Memo = nullptr;
  const TReportPicture* Picture = nullptr;
  std::optional<QColor> Fill;
};

constexpr double EdgeTolerance = 2.0;

// The distinct values, those within the tolerance of the one before taken as one.
std::vector<double> Edges(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  std::vector<double> edges;
  for (const double v : Values)
    if (edges.empty() || v - edges.back() > EdgeTolerance)
      edges.push_back(v);
  return edges;
}

int EdgeIndex(const std::vector<double>& Edges, double Value) {
  const auto after = std::upper_bound(Edges.begin(), Edges.end(), Value + EdgeTolerance);
  return std::max(0, static_cast<int>(after - Edges.begin()) - 1);
}

bool Contains(const TReportObject& Outer, double X, double Y) {
  return X >= Outer.Left - 0.5 && X <= Outer.Right() + 0.5 && Y >= Outer.Top - 0.5 && Y <= Outer.Bottom() + 0.5;
}

// What a sheet leaves out of a page: what its footer repeats on every page (the page number),
// and its header after the first page. The sheet is one long page.
bool LeftOutOfSheet(const TReportObject& Object, bool FirstPage) {
  return Object.Furniture == TReportObject::TFurniture::fuPageFooter ||
         (Object.Furniture == TReportObject::TFurniture::fuPageHeader && !FirstPage);
}

// The texts and pictures of a page (for a sheet, without what LeftOutOfSheet leaves out); a text
// on a filled bar takes the bar's fill.
std::vector<TPlaced> PlacedObjects(const TPreparedPage& Page, bool ForSheet = false, bool FirstPage = true) {
  std::vector<const TReportShape*> fills;
  for (const auto& object : Page.Objects)
    if (const auto* shape = dynamic_cast<const TReportShape*>(object.get()); shape != nullptr && shape->Fill)
      fills.push_back(shape);
  std::vector<TPlaced> placed;
  for (const auto& object : Page.Objects) {
    if (ForSheet && LeftOutOfSheet(*object, FirstPage))
      continue;
    if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get())) {
      if (memo->Text.find_first_not_of(" \t") == std::string::npos)
        continue;
      TPlaced p{memo->Left, memo->Top, memo->Right(), memo, nullptr, memo->Fill};
      for (auto shape = fills.rbegin(); !p.Fill && shape != fills.rend(); ++shape)
        if (Contains(**shape, memo->Left + 1.0, memo->Top + 1.0))
          p.Fill = (*shape)->Fill;
      placed.push_back(p);
    } else if (const auto* picture = dynamic_cast<const TReportPicture*>(object.get())) {
      if (picture->HasPicture())
        placed.push_back({picture->Left, picture->Top, picture->Right(), nullptr, picture, std::nullopt});
    }
  }
  return placed;
}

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

void PutIntoCell(TGridCell& Cell, const TPlaced& Object, bool WithPictures = true) {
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

// Column widths from the edges; the last column as wide as its widest object.
std::vector<int> EdgeWidths(const std::vector<double>& Lefts, const std::vector<TPlaced>& Objects) {
  std::vector<int> widths;
  for (std::size_t i = 0; i + 1 < Lefts.size(); ++i)
    widths.push_back(std::max(8, static_cast<int>(std::lround(Lefts[i + 1] - Lefts[i]))));
  if (!Lefts.empty()) {
    double last = 40.0;
    for (const TPlaced& object : Objects)
      if (EdgeIndex(Lefts, object.Left) == static_cast<int>(Lefts.size()) - 1)
        last = std::max(last, object.Right - object.Left);
    widths.push_back(static_cast<int>(std::lround(last)));
  }
  return widths;
}

QTextCharFormat CharFormat(const TReportMemo& Memo) {
  QTextCharFormat format;
  format.setFontFamilies({QString::fromStdString(Memo.Font.Name)});
  format.setFontPointSize(Memo.Font.Size);
  format.setFontWeight(Memo.Font.Bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(Memo.Font.Italic);
  format.setForeground(Memo.Color);
  return format;
}

} // namespace

std::string PngBytes(const QImage& Image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Image.save(&buffer, "PNG");
  return bytes.toStdString();
}

std::string RtfEscape(std::string_view Utf8) {
  std::string out;
  out.reserve(Utf8.size());
  std::size_t at = 0;
  while (at < Utf8.size()) {
    const char32_t cp = NextCodePoint(Utf8, at);
    switch (cp) {
    case '\\':
      out += "\\\\";
      continue;
    case '{':
      out += "\\{";
      continue;
    case '}':
      out += "\\}";
      continue;
    case '\n':
      out += "\\line ";
      continue;
    case '\t':
      out += "\\tab ";
      continue;
    default:
      break;
    }
    if (cp < 0x20)
      continue;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp > 0xFFFF) {
      const char32_t v = cp - 0x10000;
      AppendUnicode(out, 0xD800 + (v >> 10));
      AppendUnicode(out, 0xDC00 + (v & 0x3FF));
    } else {
      AppendUnicode(out, cp);
    }
  }
  return out;
}

std::string BomGridToRtf(const TBomGrid& Grid, const std::vector<int>& ColumnWidths) {
  const TGridCellTable& cells = Grid.Cells;
  // The colour table: entry 1 is black text, the fills follow.
  std::map<TCellColor, int> colors;
  for (int r = 0; r < cells.RowCount(); ++r)
    for (int c = 0; c < cells.ColCount(); ++c)
      if (const auto& fill = cells.Cell(c, r).FillColor; fill && !colors.contains(*fill))
        colors.emplace(*fill, 0);
  std::string colorTable = "{\\colortbl;\\red0\\green0\\blue0;";
  int next = 2;
  for (auto& [color, index] : colors) {
    index = next++;
    colorTable += "\\red" + std::to_string((color >> 16) & 0xFF) + "\\green" + std::to_string((color >> 8) & 0xFF) +
                  "\\blue" + std::to_string(color & 0xFF) + ";";
  }
  colorTable += "}\n";

  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss " + RtfEscape(ReportFontName) +
                    ";}}\n" + colorTable +
                    "\\paperw11906\\paperh16838\\margl851\\margr851\\margt851\\margb851\n";
  const auto width = [&](int Col) {
    return Col < static_cast<int>(ColumnWidths.size()) ? ColumnWidths[static_cast<std::size_t>(Col)] : 64;
  };
  for (int r = 0; r < cells.RowCount(); ++r) {
    std::string row = "\\trowd\\trgaph57\\trleft0\n";
    std::string contents;
    int right = 0;
    for (int c = 0; c < cells.ColCount(); ++c) {
      if (cells.IsMergedAway(c, r))
        continue;
      const TGridCell& cell = cells.Cell(c, r);
      const TBomCellLook& look = Grid.Look(c, r);
      const int span = cells.CellSpan(c, r).first;
      for (int s = 0; s < span; ++s)
        right += width(c + s) * TwipsPerPixel;
      row += look.VAlign == TVAlign::vaBottom ? "\\clvertalb" : look.VAlign == TVAlign::vaTop ? "\\clvertalt" : "\\clvertalc";
      if (cell.FillColor)
        row += "\\clcbpat" + std::to_string(colors.at(*cell.FillColor));
      row += "\\cellx" + std::to_string(right) + "\n";

      const char* align = look.HAlign == THAlign::haRight ? "\\qr" : look.HAlign == THAlign::haCenter ? "\\qc" : "\\ql";
      contents += "\\pard\\intbl";
      contents += align;
      contents += "{\\f0\\fs" + std::to_string(static_cast<int>(std::lround(look.FontSize * 2.0)));
      if (cell.Bold)
        contents += "\\b";
      if (cell.Italic)
        contents += "\\i";
      contents += " ";
      if (!cell.PngImage.empty()) {
        const int w = PngDimension(cell.PngImage, 16);
        const int h = PngDimension(cell.PngImage, 20);
        contents += "{\\pict\\pngblip\\picw" + std::to_string(w) + "\\pich" + std::to_string(h) + "\\picwgoal" +
                    std::to_string(w * TwipsPerPixel) + "\\pichgoal" + std::to_string(h * TwipsPerPixel) + "\n" +
                    HexOf(cell.PngImage) + "}";
      }
      contents += RtfEscape(cell.Text) + "}\\cell\n";
    }
    rtf += row + contents + "\\row\n";
  }
  rtf += "\\pard\\par\n}\n";
  return rtf;
}

namespace reportsheet {

// Where the report's pages lie on the sheet: the columns every page shares, the rows of each page
// (an empty row between two pages) and which columns hold figures with units. Worked out from the
// texts and places alone, without a picture: the cells are made a page at a time afterwards.
struct TReportSheet {
  explicit TReportSheet(const TPreparedReport& Report) : FReport(Report) {
    std::vector<double> lefts;
    std::vector<TPlaced> all;
    for (std::size_t i = 0; i < Report.Pages.size(); ++i) {
      const std::vector<TPlaced> placed = PlacedObjects(Report.Pages[i], true, i == 0);
      std::vector<double> tops;
      for (const TPlaced& p : placed) {
        lefts.push_back(p.Left);
        tops.push_back(p.Top);
      }
      all.insert(all.end(), placed.begin(), placed.end());
      FirstRows.push_back(RowCount);
      RowsOfPage.push_back(Edges(tops));
      RowCount += static_cast<int>(RowsOfPage.back().size()) + 1;
    }
    RowCount = std::max(RowCount - 1, 0);
    Columns = Edges(lefts);
    ColumnWidths = EdgeWidths(Columns, all);
    Units.assign(std::max(Columns.size(), std::size_t{1}), false);
    for (std::size_t i = 0; i < Report.Pages.size(); ++i) {
      const std::vector<bool> units = UnitColumns(Page(static_cast<int>(i), false));
      for (std::size_t c = 0; c < units.size(); ++c)
        Units[c] = Units[c] || units[c];
    }
  }
  // The rows of page Index (from 0) as a table of the sheet's columns before the unit columns.
  TGridCellTable Page(int Index, bool WithPictures) const {
    const auto page = static_cast<std::size_t>(Index);
    TGridCellTable table(std::max(static_cast<int>(Columns.size()), 1), static_cast<int>(RowsOfPage[page].size()));
    for (const TPlaced& p : PlacedObjects(FReport.Pages[page], true, Index == 0))
      PutIntoCell(table.Cell(EdgeIndex(Columns, p.Left), EdgeIndex(RowsOfPage[page], p.Top)), p, WithPictures);
    table.ColumnWidths = ColumnWidths;
    return table;
  }
  // The rows of page Index as the sheet holds them, the unit columns spread out.
  TGridCellTable SheetRows(int Index) const { return WithUnitColumns(Page(Index, true), Units); }
  std::vector<int> SheetColumnWidths() const {
    TGridCellTable widths(std::max(static_cast<int>(Columns.size()), 1), 0);
    widths.ColumnWidths = ColumnWidths;
    return WithUnitColumns(widths, Units).ColumnWidths;
  }

  const TPreparedReport& FReport;
  std::vector<double> Columns;
  std::vector<std::vector<double>> RowsOfPage;
  std::vector<int> FirstRows;
  std::vector<int> ColumnWidths;
  std::vector<bool> Units;
  int RowCount = 0;
};

} // namespace reportsheet

using reportsheet::TReportSheet;

namespace {

TGridWorkbookOptions ReportWorkbookOptions() {
  TGridWorkbookOptions options;
  options.ExportImages = true;
  options.SheetName = ReportProgramName;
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
      : Sheet(Report), Stream(FileName, Sheet.SheetColumnWidths(), ReportWorkbookOptions()) {}
  TReportSheet Sheet;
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

void WriteReportWorkbook(QWidget* Parent, const TPreparedReport& Report, const std::string& FileName) {
  const int pages = static_cast<int>(Report.Pages.size());
  const auto pageText = [pages](int Page) {
    return QString::fromStdString(TrFormat("Writing page %s of %s...", {std::to_string(Page), std::to_string(pages)}));
  };
  TWorkProgress progress(Parent, pageText(1), true);
  progress.SetRange(pages);
  // Made on the worker, where the pages are written and the workbook is finished: the work that
  // begins there ends there.
  std::unique_ptr<TReportWorkbookWriter> writer;
  int written = 0;
  const bool whole = RunStepsOnWorker(
      progress, pages, [&](int Page) { return pageText(Page + 1); },
      [&](int Page) {
        if (!writer)
          writer = std::make_unique<TReportWorkbookWriter>(Report, FileName);
        writer->WritePage(Page);
        ++written;
      },
      [&] {
        // Only a whole workbook takes the file's place; a cancelled one is dropped with its rows.
        if (written == pages) {
          if (!writer)
            writer = std::make_unique<TReportWorkbookWriter>(Report, FileName);
          writer->Finish();
        }
        writer.reset();
      });
  // "Cancel" pressed after the last page leaves the workbook written whole.
  if (!whole && written < pages)
    throw EWorkCancelled();
}

QByteArray ReportToOdt(const TPreparedReport& Report) {
  QTextDocument document;
  QTextCursor cursor(&document);
  int pictures = 0;
  for (std::size_t i = 0; i < Report.Pages.size(); ++i) {
    const std::vector<TPlaced> placed = PlacedObjects(Report.Pages[i]);
    if (i > 0) {
      QTextBlockFormat pageBreak;
      pageBreak.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      cursor.insertBlock(pageBreak);
    }
    if (placed.empty())
      continue;
    std::vector<double> lefts;
    std::vector<double> tops;
    for (const TPlaced& p : placed) {
      lefts.push_back(p.Left);
      tops.push_back(p.Top);
    }
    const std::vector<double> columns = Edges(lefts);
    const std::vector<double> rows = Edges(tops);
    const std::vector<int> widths = EdgeWidths(columns, placed);
    double total = 0.0;
    for (const int w : widths)
      total += w;
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(1);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> constraints;
    for (const int w : widths)
      constraints.append(QTextLength(QTextLength::PercentageLength, total > 0.0 ? 100.0 * w / total : 0.0));
    format.setColumnWidthConstraints(constraints);
    QTextTable* table = cursor.insertTable(static_cast<int>(rows.size()), static_cast<int>(columns.size()), format);
    for (const TPlaced& p : placed) {
      QTextTableCell cell = table->cellAt(EdgeIndex(rows, p.Top), EdgeIndex(columns, p.Left));
      QTextCursor inCell = cell.lastCursorPosition();
      if (p.Fill) {
        QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        cellFormat.setBackground(*p.Fill);
        cell.setFormat(cellFormat);
      }
      if (p.Picture != nullptr) {
        const QString name = QStringLiteral("picture%1.png").arg(++pictures);
        // Held as PNG bytes, which the document's writer takes as they are: the pictures of a
        // long report as pixels take gigabytes.
        document.addResource(QTextDocument::ImageResource, QUrl(name), QByteArray::fromStdString(PngBytes(p.Picture->Picture())));
        QTextImageFormat image;
        image.setName(name);
        image.setWidth(p.Picture->Width);
        image.setHeight(p.Picture->Height);
        inCell.insertImage(image);
      } else {
        if (inCell.position() != cell.firstCursorPosition().position())
          inCell.insertText(QStringLiteral(" "));
        inCell.insertText(QString::fromStdString(p.Memo->Text), CharFormat(*p.Memo));
      }
    }
    cursor.movePosition(QTextCursor::End);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter writer(&buffer, "odf");
  if (!writer.write(&document))
    throw EFileWriteError(tr("The report could not be put into an OpenDocument text"));
  return bytes;
}

void WriteReportOdt(const TPreparedReport& Report, const std::string& FileName) {
  const QByteArray bytes = ReportToOdt(Report);
  WriteFileAtomically(FileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void WriteBomRtf(const TBomGrid& Grid, const std::vector<int>& ColumnWidths, const std::string& FileName) {
  WriteFileAtomically(FileName, BomGridToRtf(Grid, ColumnWidths));
}

bool GuardedExport(const std::string& FileName, const std::function<void()>& Write, bool AskBeforeOverwrite) {
  if (FileIsInUse(FileName)) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             TrFormat("The file \"%s\" is in use by another program or cannot be written.",
                                      {FileName}) +
                                 "\n" + tr("Close the file there (or choose another name) and export again."));
    return false;
  }
  if (AskBeforeOverwrite && std::filesystem::exists(FileName) &&
      !UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                             tr("File already exists") + "\n" + tr("Ok to overwrite ?"), false))
    return false;
  try {
    Write();
  } catch (const EWorkCancelled&) {
    // The user stopped it; nothing was written, nothing to say.
    return false;
  } catch (const std::exception& Error) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Error.what());
    return false;
  }
  return true;
}

} // namespace fp
