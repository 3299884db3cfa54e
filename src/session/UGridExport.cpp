#include "session/UGridExport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "properties/UAsideFolder.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "session/UXlsxWriterLibrary.h"
#include "session/UZipArchive.h"

namespace fp {

namespace {

// The 56 colours of the classic spreadsheet palette, in palette order.
constexpr std::array<TCellColor, 56> StandardPalette{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080,
    0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080,
    0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, 0x00CCFF,
    0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99, 0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00,
    0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399,
    0x333333};

[[noreturn]] void Fail(const std::string& FileName, const std::string& Reason) {
  throw EFileWriteError("Cannot write the spreadsheet \"" + FileName + "\": " + Reason);
}

void Check(const TXlsxWriterLibrary& Xlsx, lxw_error Error, const std::string& FileName, const std::string& What) {
  if (Error != LXW_NO_ERROR)
    Fail(FileName, What + " (" + Xlsx.StrError(Error) + ")");
}

// Control characters other than tab and line break have no place in the workbook's XML.
std::string CellText(const std::string& Text) {
  std::string text = Text;
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
      c = ' ';
  return text;
}

// A cell text that is a plain decimal number as the grids write it (an optional minus, digits
// without a leading zero, the decimal point or comma and decimals), or such a number in
// E-notation ("1.2345E-05", as coefficients are written): its value and how the sheet shows it.
// Anything else (code numbers with leading zeros, sizes, texts with units) is none.
struct TPlainNumber {
  double Value = 0.0;
  // The sheet's number format: as many decimals as the text shows.
  std::string Format;
};

std::optional<TPlainNumber> PlainNumber(const std::string& Text) {
  std::size_t at = Text.size() > 1 && Text[0] == '-' ? 1 : 0;
  const std::size_t digits = at;
  while (at < Text.size() && std::isdigit(static_cast<unsigned char>(Text[at])))
    ++at;
  const std::size_t whole = at - digits;
  if (whole == 0 || (whole > 1 && Text[digits] == '0'))
    return std::nullopt;
  int decimals = 0;
  if (at < Text.size() && (Text[at] == '.' || Text[at] == ',')) {
    const std::size_t point = at++;
    while (at < Text.size() && std::isdigit(static_cast<unsigned char>(Text[at])))
      ++at;
    decimals = static_cast<int>(at - point - 1);
    if (decimals == 0)
      return std::nullopt;
  }
  bool scientific = false;
  // Only a mantissa with decimals: a code number such as "148E3456" stays a text.
  if (at < Text.size() && (Text[at] == 'E' || Text[at] == 'e') && decimals > 0) {
    scientific = true;
    ++at;
    if (at < Text.size() && (Text[at] == '+' || Text[at] == '-'))
      ++at;
    const std::size_t exponent = at;
    while (at < Text.size() && std::isdigit(static_cast<unsigned char>(Text[at])))
      ++at;
    if (at == exponent)
      return std::nullopt;
  }
  if (at != Text.size())
    return std::nullopt;
  std::string plain = Text;
  std::replace(plain.begin(), plain.end(), ',', '.');
  TPlainNumber number;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), number.Value);
  if (error != std::errc() || end != plain.data() + plain.size())
    return std::nullopt;
  number.Format = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
  if (scientific)
    number.Format += "E+00";
  return number;
}

// The writer takes black as "no colour"; the nearest other colour keeps a black fill visible.
lxw_color_t WriterColor(TCellColor Color) { return Color == 0x000000 ? 0x000001 : Color; }

} // namespace

// The parts of a workbook under way, which the stream of rows keeps.
namespace gridsheet {

// One format per look, shared by every cell that has it; a number's look includes its number
// format (empty for a text).
class TFormats {
public:
  TFormats(const TXlsxWriterLibrary& Xlsx, lxw_workbook* Workbook, bool StandardPalette)
      : FXlsx(Xlsx), FWorkbook(Workbook), FStandardPalette(StandardPalette) {}

  lxw_format* For(const TGridCell& Cell, const std::string& NumberFormat = {}) {
    const auto color = [&](const std::optional<TCellColor>& C) -> long {
      if (!C)
        return -1;
      return static_cast<long>(FStandardPalette ? NearestStandardPaletteColor(*C) : (*C & 0xFFFFFF));
    };
    const auto key =
        std::make_tuple(Cell.Bold, Cell.Italic, color(Cell.FontColor), color(Cell.FillColor), Cell.WordWrap, NumberFormat);
    if (key == std::make_tuple(false, false, -1L, -1L, false, std::string()))
      return nullptr;
    auto [hit, added] = FFormats.try_emplace(key, nullptr);
    if (added) {
      lxw_format* format = FXlsx.WorkbookAddFormat(FWorkbook);
      if (Cell.Bold)
        FXlsx.FormatSetBold(format);
      if (Cell.Italic)
        FXlsx.FormatSetItalic(format);
      if (std::get<2>(key) >= 0)
        FXlsx.FormatSetFontColor(format, WriterColor(static_cast<TCellColor>(std::get<2>(key))));
      if (std::get<3>(key) >= 0) {
        FXlsx.FormatSetPattern(format, LXW_PATTERN_SOLID);
        FXlsx.FormatSetBgColor(format, WriterColor(static_cast<TCellColor>(std::get<3>(key))));
      }
      if (Cell.WordWrap)
        FXlsx.FormatSetTextWrap(format);
      if (!NumberFormat.empty())
        FXlsx.FormatSetNumFormat(format, NumberFormat.c_str());
      hit->second = format;
    }
    return hit->second;
  }

private:
  const TXlsxWriterLibrary& FXlsx;
  lxw_workbook* FWorkbook;
  bool FStandardPalette;
  std::map<std::tuple<bool, bool, long, long, bool, std::string>, lxw_format*> FFormats;
};

// The part of the workbook that holds its one sheet.
const std::string SheetPart = "xl/worksheets/sheet1.xml";

// The numbers of a sheet by cell reference ("B7"), as they were handed to the writer.
using TSheetNumbers = std::map<std::string, double>;

// "A1" for row 0, column 0; "AA10" for row 9, column 26.
std::string CellReference(lxw_row_t Row, lxw_col_t Col) {
  std::string letters;
  for (unsigned long c = Col + 1UL; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(Row + 1UL);
}

// The writer puts every number into the sheet with sixteen significant digits, so that 64.9
// reads "64.90000000000001" there: each number cell gets the shortest text of its number instead.
std::string WithShortestNumbers(const std::string& Sheet, const TSheetNumbers& Numbers) {
  static const std::string CellStart = "<c r=\"";
  std::string out;
  out.reserve(Sheet.size());
  std::size_t done = 0;
  for (std::size_t at = Sheet.find(CellStart); at != std::string::npos; at = Sheet.find(CellStart, at + 1)) {
    const std::size_t refEnd = Sheet.find('"', at + CellStart.size());
    const std::size_t tagEnd = Sheet.find('>', at);
    if (refEnd == std::string::npos || tagEnd == std::string::npos)
      break;
    // A cell with a type holds a text, a truth value or an error, never a number of ours.
    if (std::string_view(Sheet).substr(at, tagEnd - at).find(" t=\"") != std::string_view::npos)
      continue;
    const auto number = Numbers.find(Sheet.substr(at + CellStart.size(), refEnd - at - CellStart.size()));
    if (number == Numbers.end() || Sheet.compare(tagEnd + 1, 3, "<v>") != 0)
      continue;
    const std::size_t valueEnd = Sheet.find("</v>", tagEnd);
    if (valueEnd == std::string::npos)
      break;
    out.append(Sheet, done, tagEnd + 4 - done);
    out += FloatToStrRoundTrip(number->second);
    done = valueEnd;
  }
  out.append(Sheet, done, std::string::npos);
  return out;
}

} // namespace gridsheet

using gridsheet::TFormats;
using gridsheet::CellReference;
using gridsheet::TSheetNumbers;
using gridsheet::WithShortestNumbers;

namespace {

// The workbook as the spreadsheet writer leaves it, in the folder aside.
constexpr const char* AsideWorkbookName = "Workbook.xlsx";

// The writer's column width (characters of the default font) of a width in pixels.
double ColumnWidthInCharacters(int Pixels) { return Pixels <= 12 ? Pixels / 12.0 : (Pixels - 5) / 7.0; }

void SetColumnWidths(const TXlsxWriterLibrary& Xlsx, lxw_worksheet* Sheet, const std::vector<int>& Widths,
                     int ColCount, const std::string& FileName) {
  for (int c = 0; c < ColCount && c < static_cast<int>(Widths.size()); ++c)
    if (Widths[static_cast<std::size_t>(c)] >= 0)
      Check(Xlsx,
            Xlsx.WorksheetSetColumn(Sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                    ColumnWidthInCharacters(Widths[static_cast<std::size_t>(c)]), nullptr),
            FileName, "column width");
}

// Writes the cells of Table as the sheet's rows from FirstRow on.
void WriteCells(const TXlsxWriterLibrary& Xlsx, TFormats& Formats, lxw_worksheet* Sheet, const TGridCellTable& Table,
                int FirstRow, const TGridWorkbookOptions& Options, const std::string& FileName,
                TSheetNumbers& Numbers) {
  if (FirstRow + Table.RowCount() > LXW_ROW_MAX || Table.ColCount() > LXW_COL_MAX)
    Fail(FileName, "the grid has more rows or columns than a sheet can hold");
  for (int r = 0; r < Table.RowCount(); ++r) {
    for (int c = 0; c < Table.ColCount(); ++c) {
      if (Table.IsMergedAway(c, r))
        continue;
      const TGridCell& cell = Table.Cell(c, r);
      const std::string text = CellText(cell.Text);
      const std::optional<TPlainNumber> number = PlainNumber(text);
      lxw_format* format = Formats.For(cell, number ? number->Format : std::string());
      const auto row = static_cast<lxw_row_t>(FirstRow + r);
      const auto col = static_cast<lxw_col_t>(c);
      const std::string where = "cell (" + std::to_string(c) + ", " + std::to_string(FirstRow + r) + ")";
      if (const auto [spanCols, spanRows] = Table.CellSpan(c, r); spanCols > 1 || spanRows > 1)
        Check(Xlsx,
              Xlsx.WorksheetMergeRange(Sheet, row, col, static_cast<lxw_row_t>(FirstRow + r + spanRows - 1),
                                       static_cast<lxw_col_t>(c + spanCols - 1), text.c_str(), format),
              FileName, where);
      else if (number) {
        Check(Xlsx, Xlsx.WorksheetWriteNumber(Sheet, row, col, number->Value, format), FileName, where);
        Numbers.emplace(CellReference(row, col), number->Value);
      }
      else if (!text.empty())
        Check(Xlsx, Xlsx.WorksheetWriteString(Sheet, row, col, text.c_str(), format), FileName, where);
      else if (format != nullptr)
        Check(Xlsx, Xlsx.WorksheetWriteBlank(Sheet, row, col, format), FileName, where);
      if (Options.ExportImages && !cell.PngImage.empty())
        Check(Xlsx,
              Xlsx.WorksheetInsertImageBuffer(Sheet, row, col,
                                              reinterpret_cast<const unsigned char*>(cell.PngImage.data()),
                                              cell.PngImage.size()),
              FileName, "picture of " + where);
    }
  }
}

void WriteSheet(const TXlsxWriterLibrary& Xlsx, lxw_workbook* Workbook, lxw_worksheet* Sheet,
                const TGridCellTable& Table, const TGridWorkbookOptions& Options, const std::string& FileName,
                TSheetNumbers& Numbers) {
  if (Table.RowCount() > LXW_ROW_MAX || Table.ColCount() > LXW_COL_MAX)
    Fail(FileName, "the grid has more rows or columns than a sheet can hold");
  TFormats formats(Xlsx, Workbook, Options.UseStandardColorPalette);
  SetColumnWidths(Xlsx, Sheet, Table.ColumnWidths, Table.ColCount(), FileName);
  WriteCells(Xlsx, formats, Sheet, Table, 0, Options, FileName, Numbers);
}

const TXlsxWriterLibrary& LoadedLibrary(const std::string& FileName) {
  std::string why;
  const TXlsxWriterLibrary* library = XlsxWriterLibrary(why);
  if (library == nullptr)
    Fail(FileName, "the spreadsheet library cannot be loaded (" + why + ")");
  return *library;
}

std::string ReadAll(const std::string& Path, const std::string& Target) {
  std::ifstream in(Path, std::ios::binary);
  if (!in)
    Fail(Target, "the finished workbook cannot be read back");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The finished workbook's bytes, each number cell holding the shortest text of its number.
std::string FinishedWorkbook(const std::string& AsidePath, const std::string& FileName, const TSheetNumbers& Numbers) {
  std::string bytes = ReadAll(AsidePath, FileName);
  if (Numbers.empty())
    return bytes;
  try {
    std::vector<TZipEntry> parts = ReadZipArchive(bytes);
    for (TZipEntry& part : parts)
      if (part.Name == gridsheet::SheetPart)
        part.Data = WithShortestNumbers(part.Data, Numbers);
    return WriteZipArchive(parts);
  } catch (const EZipArchiveError& e) {
    Fail(FileName, e.what());
  }
}

} // namespace

bool IsSheetNumberText(const std::string& Text) { return PlainNumber(CellText(Text)).has_value(); }

TCellColor NearestStandardPaletteColor(TCellColor Color) {
  const auto channel = [](TCellColor C, int Shift) { return static_cast<long>((C >> Shift) & 0xFF); };
  TCellColor best = StandardPalette[0];
  long bestDistance = -1;
  for (const TCellColor candidate : StandardPalette) {
    long distance = 0;
    for (const int shift : {0, 8, 16}) {
      const long d = channel(candidate, shift) - channel(Color, shift);
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

void WriteGridWorkbook(const TGridCellTable& Table, const std::string& FileName, const TGridWorkbookOptions& Options) {
  const TXlsxWriterLibrary& xlsx = LoadedLibrary(FileName);
  const TAsideFolder aside;
  if (!aside.Valid())
    Fail(FileName, "no temporary folder (" + aside.Why() + ")");
  const std::string asidePath = aside.FilePath(AsideWorkbookName);
  lxw_workbook* workbook = xlsx.WorkbookNew(asidePath.c_str());
  if (workbook == nullptr)
    Fail(FileName, "the workbook cannot be started");
  lxw_worksheet* sheet =
      xlsx.WorkbookAddWorksheet(workbook, Options.SheetName.empty() ? nullptr : Options.SheetName.c_str());
  if (sheet == nullptr) {
    xlsx.WorkbookClose(workbook);
    Fail(FileName, "the sheet name \"" + Options.SheetName + "\" cannot be used");
  }
  TSheetNumbers numbers;
  try {
    WriteSheet(xlsx, workbook, sheet, Table, Options, FileName, numbers);
  } catch (...) {
    xlsx.WorkbookClose(workbook);
    throw;
  }
  Check(xlsx, xlsx.WorkbookClose(workbook), FileName, "the workbook cannot be finished");
  WriteFileAtomically(FileName, FinishedWorkbook(asidePath, FileName, numbers));
}

struct TGridWorkbookStream::TState {
  TState(const std::string& AFileName, const TGridWorkbookOptions& AOptions)
      : FileName(AFileName), Options(AOptions), Xlsx(LoadedLibrary(AFileName)) {
    if (!Aside.Valid())
      Fail(FileName, "no temporary folder (" + Aside.Why() + ")");
  }
  ~TState() {
    // Unfinished: dropped without putting the workbook together.
    if (Workbook != nullptr)
      Xlsx.WorkbookFree(Workbook);
  }
  std::string FileName;
  TGridWorkbookOptions Options;
  const TXlsxWriterLibrary& Xlsx;
  TAsideFolder Aside;
  lxw_workbook* Workbook = nullptr;
  lxw_worksheet* Sheet = nullptr;
  std::unique_ptr<TFormats> Formats;
  // The first row not written yet.
  int NextRow = 0;
  TSheetNumbers Numbers;
};

TGridWorkbookStream::TGridWorkbookStream(const std::string& FileName, const std::vector<int>& ColumnWidths,
                                         const TGridWorkbookOptions& Options)
    : F(std::make_unique<TState>(FileName, Options)) {
  // The rows go to a file aside in the folder of the workbook written aside, not to memory.
  std::string folder = F->Aside.Path();
  lxw_workbook_options options{};
  options.constant_memory = 1;
  options.tmpdir = folder.data();
  F->Workbook = F->Xlsx.WorkbookNewOpt(F->Aside.FilePath(AsideWorkbookName).c_str(), &options);
  if (F->Workbook == nullptr)
    Fail(FileName, "the workbook cannot be started");
  F->Sheet = F->Xlsx.WorkbookAddWorksheet(F->Workbook, Options.SheetName.empty() ? nullptr : Options.SheetName.c_str());
  if (F->Sheet == nullptr)
    Fail(FileName, "the sheet name \"" + Options.SheetName + "\" cannot be used");
  F->Formats = std::make_unique<TFormats>(F->Xlsx, F->Workbook, Options.UseStandardColorPalette);
  SetColumnWidths(F->Xlsx, F->Sheet, ColumnWidths, static_cast<int>(ColumnWidths.size()), FileName);
}

TGridWorkbookStream::~TGridWorkbookStream() = default;

void TGridWorkbookStream::WriteRows(const TGridCellTable& Rows, int FirstRow) {
  if (FirstRow < F->NextRow)
    Fail(F->FileName, "row " + std::to_string(FirstRow) + " comes after row " + std::to_string(F->NextRow - 1));
  WriteCells(F->Xlsx, *F->Formats, F->Sheet, Rows, FirstRow, F->Options, F->FileName, F->Numbers);
  F->NextRow = FirstRow + Rows.RowCount();
}

void TGridWorkbookStream::Finish() {
  lxw_workbook* workbook = std::exchange(F->Workbook, nullptr);
  Check(F->Xlsx, F->Xlsx.WorkbookClose(workbook), F->FileName, "the workbook cannot be finished");
  WriteFileAtomically(F->FileName, FinishedWorkbook(F->Aside.FilePath(AsideWorkbookName), F->FileName, F->Numbers));
}

bool TGridWorkbookStream::KeepsOneRow() const { return F->Sheet != nullptr && F->Sheet->optimize != 0; }

} // namespace fp
