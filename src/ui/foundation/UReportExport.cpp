#include "ui/foundation/UReportExport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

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
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CProductVersionHandler.h"
#include "session/UGridExport.h"
#include "session/UZipArchive.h"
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

namespace {

// The pages of Report written by a Writer (TReportWorkbookWriter, TReportTextWriter) made, used
// and finished on a worker while the window answers, under a progress dialog over Parent whose
// "Cancel" stops it: only a whole file takes FileName's place.
template <class TWriter>
void WritePagesOnWorker(QWidget* Parent, const TPreparedReport& Report, const std::string& FileName) {
  const int pages = static_cast<int>(Report.Pages.size());
  const auto pageText = [pages](int Page) {
    return QString::fromStdString(TrFormat("Writing page %s of %s...", {std::to_string(Page), std::to_string(pages)}));
  };
  TWorkProgress progress(Parent, pageText(1), true);
  progress.SetRange(pages);
  // Made on the worker, where the pages are written and the file is finished: the work that
  // begins there ends there.
  std::unique_ptr<TWriter> writer;
  int written = 0;
  const bool whole = RunStepsOnWorker(
      progress, pages, [&](int Page) { return pageText(Page + 1); },
      [&](int Page) {
        if (!writer)
          writer = std::make_unique<TWriter>(Report, FileName);
        writer->WritePage(Page);
        ++written;
      },
      [&] {
        // Only a whole file takes the old one's place; a cancelled one is dropped with what it
        // wrote aside.
        if (written == pages) {
          if (!writer)
            writer = std::make_unique<TWriter>(Report, FileName);
          writer->Finish();
        }
        writer.reset();
      });
  // "Cancel" pressed after the last page leaves the file written whole.
  if (!whole && written < pages)
    throw EWorkCancelled();
}

// ---- the OpenDocument text ----

// Text as XML character data.
void AppendXmlText(std::string& Out, std::string_view Text) {
  for (const char c : Text) {
    switch (c) {
    case '&': Out += "&amp;"; break;
    case '<': Out += "&lt;"; break;
    case '>': Out += "&gt;"; break;
    case '"': Out += "&quot;"; break;
    default:
      // XML takes no other control character than tab and line breaks.
      if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n')
        Out += c;
    }
  }
}

// A memo's text in a paragraph: line breaks and tabs as the document's own marks, and spaces
// after the first of a row kept (a reader collapses them otherwise).
void AppendParagraphText(std::string& Out, std::string_view Text) {
  bool afterSpace = false;
  std::size_t from = 0;
  const auto flush = [&](std::size_t To) {
    AppendXmlText(Out, Text.substr(from, To - from));
  };
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    const char* mark = c == '\n' ? "<text:line-break/>" : c == '\t' ? "<text:tab/>" : (c == ' ' && afterSpace) ? "<text:s/>" : nullptr;
    afterSpace = c == ' ';
    if (mark == nullptr)
      continue;
    flush(i);
    Out += mark;
    from = i + 1;
  }
  flush(Text.size());
}

std::string ColorText(const QColor& Color) { return Color.name(QColor::HexRgb).toStdString(); }

// Report units (96 to the inch) as a length of the document.
std::string Inches(double Units) { return FloatToStrFixed(Units / 96.0, 4) + "in"; }

// The width the tables take: an A4 page less margins of 2 cm.
constexpr double TableWidthUnits = 170.0 * ReportUnitsPerMm;

} // namespace

namespace reporttext {

// The styles the pages use, named as they first come; the document lists them before its body.
class TTextStyles {
public:
  std::string Text(const TReportMemo& Memo) {
    const std::string properties = "fo:font-family=\"" + XmlAttribute(Memo.Font.Name) + "\" fo:font-size=\"" +
                                   Number(Memo.Font.Size) + "pt\" fo:font-weight=\"" +
                                   (Memo.Font.Bold ? "bold" : "normal") + "\" fo:font-style=\"" +
                                   (Memo.Font.Italic ? "italic" : "normal") + "\" fo:color=\"" + ColorText(Memo.Color) + "\"";
    return Named(FText, "T", properties);
  }
  std::string Column(double Units) { return Named(FColumns, "C", "style:column-width=\"" + Inches(Units) + "\""); }
  std::string Cell(const std::optional<QColor>& Fill) {
    return Named(FCells, "F", Fill ? "fo:background-color=\"" + ColorText(*Fill) + "\"" : std::string());
  }
  // The automatic styles of the document.
  std::string Xml() const {
    std::string xml = "<office:automatic-styles>"
                      "<style:style style:name=\"Break\" style:family=\"paragraph\">"
                      "<style:paragraph-properties fo:break-before=\"page\"/></style:style>"
                      "<style:style style:name=\"Table\" style:family=\"table\"><style:table-properties style:width=\"" +
                      Inches(TableWidthUnits) +
                      "\" table:align=\"left\"/></style:style>"
                      "<style:style style:name=\"Picture\" style:family=\"graphic\">"
                      "<style:graphic-properties style:vertical-pos=\"top\" style:vertical-rel=\"baseline\"/></style:style>";
    for (const auto& [properties, name] : FText)
      xml += "<style:style style:name=\"" + name + "\" style:family=\"text\"><style:text-properties " + properties + "/></style:style>";
    for (const auto& [properties, name] : FColumns)
      xml += "<style:style style:name=\"" + name + "\" style:family=\"table-column\"><style:table-column-properties " +
             properties + "/></style:style>";
    for (const auto& [properties, name] : FCells)
      xml += "<style:style style:name=\"" + name + "\" style:family=\"table-cell\"><style:table-cell-properties fo:padding=\"0.01in\" fo:border=\"none\" " +
             properties + "/></style:style>";
    return xml + "</office:automatic-styles>";
  }

private:
  static std::string XmlAttribute(std::string_view Text) {
    std::string out;
    AppendXmlText(out, Text);
    return out;
  }
  static std::string Number(double Value) { return FloatToStr(Value); }
  static std::string Named(std::map<std::string, std::string>& Styles, const char* Prefix, const std::string& Properties) {
    const auto found = Styles.find(Properties);
    if (found != Styles.end())
      return found->second;
    std::string name = Prefix + std::to_string(Styles.size() + 1);
    Styles.emplace(Properties, name);
    return name;
  }
  std::map<std::string, std::string> FText;
  std::map<std::string, std::string> FColumns;
  std::map<std::string, std::string> FCells;
};

} // namespace reporttext

using reporttext::TTextStyles;

namespace {

constexpr std::string_view OdfNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"";

constexpr std::string_view OdtMimeType = "application/vnd.oasis.opendocument.text";

// A temporary file of the system's temporary folder, removed with it.
std::unique_ptr<QTemporaryFile> OpenedTemporary(const std::string& Target) {
  auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("frostplanner-text-XXXXXX")));
  if (!file->open())
    throw EFileWriteError(tr("The report could not be put into an OpenDocument text") + " \"" + Target + "\": " +
                          tr("no temporary file") + " (" + file->errorString().toStdString() + ")");
  return file;
}

} // namespace

void WriteReportWorkbook(QWidget* Parent, const TPreparedReport& Report, const std::string& FileName) {
  WritePagesOnWorker<TReportWorkbookWriter>(Parent, Report, FileName);
}

struct TReportTextWriter::TState {
  TState(const TPreparedReport& AReport, const std::string& AFileName)
      : Report(AReport), FileName(AFileName), Body(OpenedTemporary(AFileName)), Archive(OpenedTemporary(AFileName)) {
    Zip = std::make_unique<TZipFileWriter>(Archive->fileName().toStdString());
    Zip->AddEntry("mimetype", OdtMimeType, true);
  }
  [[noreturn]] void Fail(const std::string& Why) const {
    throw EFileWriteError(tr("The report could not be put into an OpenDocument text") + " \"" + FileName + "\": " + Why);
  }
  void WriteBody(const std::string& Xml) {
    if (Body->write(Xml.data(), static_cast<qint64>(Xml.size())) != static_cast<qint64>(Xml.size()))
      Fail(tr("the text of the pages cannot be put aside") + " (" + Body->errorString().toStdString() + ")");
  }
  // The page's content, its pictures put into the archive.
  std::string PageXml(int Index) {
    const std::vector<TPlaced> placed = PlacedObjects(Report.Pages[static_cast<std::size_t>(Index)]);
    std::string xml;
    if (Index > 0)
      xml += "<text:p text:style-name=\"Break\"/>";
    if (placed.empty())
      return xml;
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
    // Each cell's paragraph content and fill, in the order the objects come.
    struct TCell {
      std::string Content;
      bool HasText = false;
      std::optional<QColor> Fill;
    };
    std::vector<TCell> cells(rows.size() * columns.size());
    for (const TPlaced& p : placed) {
      TCell& cell = cells[static_cast<std::size_t>(EdgeIndex(rows, p.Top)) * columns.size() +
                          static_cast<std::size_t>(EdgeIndex(columns, p.Left))];
      if (p.Fill)
        cell.Fill = p.Fill;
      if (p.Picture != nullptr) {
        const std::string name = "Pictures/picture" + std::to_string(++Pictures) + ".png";
        // Packed already: stored as it is.
        Zip->AddEntry(name, PngBytes(p.Picture->Picture()), true);
        cell.Content += "<draw:frame draw:style-name=\"Picture\" text:anchor-type=\"as-char\" svg:width=\"" +
                        Inches(p.Picture->Width) + "\" svg:height=\"" + Inches(p.Picture->Height) +
                        "\"><draw:image xlink:href=\"" + name +
                        "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>";
      } else {
        if (!cell.Content.empty())
          cell.Content += ' ';
        cell.Content += "<text:span text:style-name=\"" + Styles.Text(*p.Memo) + "\">";
        AppendParagraphText(cell.Content, p.Memo->Text);
        cell.Content += "</text:span>";
      }
    }
    xml += "<table:table table:name=\"Page" + std::to_string(Index + 1) + "\" table:style-name=\"Table\">";
    for (const int w : widths)
      xml += "<table:table-column table:style-name=\"" + Styles.Column(total > 0.0 ? TableWidthUnits * w / total : 0.0) + "\"/>";
    for (std::size_t r = 0; r < rows.size(); ++r) {
      xml += "<table:table-row>";
      // A cell takes the width of the empty cells right of it: a text stands on the page where
      // many columns begin, and would otherwise break after every letter.
      for (std::size_t c = 0; c < columns.size();) {
        const TCell& cell = cells[r * columns.size() + c];
        std::size_t span = 1;
        while (c + span < columns.size() && cells[r * columns.size() + c + span].Content.empty() &&
               (!cells[r * columns.size() + c + span].Fill || cells[r * columns.size() + c + span].Fill == cell.Fill))
          ++span;
        xml += "<table:table-cell table:style-name=\"" + Styles.Cell(cell.Fill) + "\"";
        if (span > 1)
          xml += " table:number-columns-spanned=\"" + std::to_string(span) + "\"";
        xml += " office:value-type=\"string\"><text:p>" + cell.Content + "</text:p></table:table-cell>";
        for (std::size_t covered = 1; covered < span; ++covered)
          xml += "<table:covered-table-cell/>";
        c += span;
      }
      xml += "</table:table-row>";
    }
    return xml + "</table:table>";
  }
  // The text of the document: its head and styles, the pages put aside, its end.
  void WriteContent() {
    Zip->BeginEntry("content.xml");
    Zip->Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content");
    Zip->Write(OdfNamespaces);
    Zip->Write(" office:version=\"1.2\">");
    Zip->Write(Styles.Xml());
    Zip->Write("<office:body><office:text>");
    if (!Body->flush() || !Body->seek(0))
      Fail(tr("the text of the pages put aside cannot be read back"));
    std::vector<char> block(1 << 16);
    for (qint64 read = 0; (read = Body->read(block.data(), static_cast<qint64>(block.size()))) > 0;)
      Zip->Write(std::string_view(block.data(), static_cast<std::size_t>(read)));
    Zip->Write("</office:text></office:body></office:document-content>");
    Zip->EndEntry();
  }
  void WriteManifest() {
    std::string manifest = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest";
    manifest += OdfNamespaces;
    manifest += " manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"";
    manifest += OdtMimeType;
    manifest += "\"/><manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>";
    for (int i = 1; i <= Pictures; ++i)
      manifest += "<manifest:file-entry manifest:full-path=\"Pictures/picture" + std::to_string(i) +
                  ".png\" manifest:media-type=\"image/png\"/>";
    manifest += "</manifest:manifest>";
    Zip->AddEntry("META-INF/manifest.xml", manifest);
  }
  // The page: A4 with margins of 2 cm.
  void WriteStyles() {
    std::string styles = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-styles";
    styles += OdfNamespaces;
    styles += " office:version=\"1.2\"><office:automatic-styles><style:page-layout style:name=\"Page\">"
              "<style:page-layout-properties fo:page-width=\"21cm\" fo:page-height=\"29.7cm\" fo:margin-top=\"2cm\""
              " fo:margin-bottom=\"2cm\" fo:margin-left=\"2cm\" fo:margin-right=\"2cm\"/></style:page-layout>"
              "</office:automatic-styles><office:master-styles><style:master-page style:name=\"Standard\""
              " style:page-layout-name=\"Page\"/></office:master-styles></office:document-styles>";
    Zip->AddEntry("styles.xml", styles);
  }

  const TPreparedReport& Report;
  std::string FileName;
  std::unique_ptr<QTemporaryFile> Body;
  std::unique_ptr<QTemporaryFile> Archive;
  std::unique_ptr<TZipFileWriter> Zip;
  TTextStyles Styles;
  int Pictures = 0;
};

TReportTextWriter::TReportTextWriter(const TPreparedReport& Report, const std::string& FileName) try
    : F(std::make_unique<TState>(Report, FileName)) {
} catch (const EZipArchiveError& Error) {
  throw EFileWriteError(tr("The report could not be put into an OpenDocument text") + " \"" + FileName + "\": " + Error.what());
}

TReportTextWriter::~TReportTextWriter() = default;

int TReportTextWriter::Pages() const { return static_cast<int>(F->Report.Pages.size()); }

void TReportTextWriter::WritePage(int Page) {
  try {
    F->WriteBody(F->PageXml(Page));
  } catch (const EZipArchiveError& Error) {
    F->Fail(Error.what());
  }
}

void TReportTextWriter::Finish() {
  try {
    F->WriteContent();
    F->WriteStyles();
    F->WriteManifest();
    F->Zip->Finish();
  } catch (const EZipArchiveError& Error) {
    F->Fail(Error.what());
  }
  QFile archive(F->Archive->fileName());
  if (!archive.open(QIODevice::ReadOnly))
    F->Fail(tr("the document put together aside cannot be read back"));
  WriteFileAtomically(F->FileName, [&](char* Block, std::size_t Size) {
    const qint64 read = archive.read(Block, static_cast<qint64>(Size));
    if (read < 0)
      F->Fail(tr("the document put together aside cannot be read back"));
    return static_cast<std::size_t>(read);
  });
}

void WriteReportOdt(const TPreparedReport& Report, const std::string& FileName) {
  TReportTextWriter writer(Report, FileName);
  for (int page = 0; page < writer.Pages(); ++page)
    writer.WritePage(page);
  writer.Finish();
}

void WriteReportOdt(QWidget* Parent, const TPreparedReport& Report, const std::string& FileName) {
  WritePagesOnWorker<TReportTextWriter>(Parent, Report, FileName);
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
