#include "session/UGridExport.h"

#include <locale.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "properties/UAsideFolder.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "session/UXlsxWriterLibrary.h"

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

// The spreadsheet writer formats every number of the workbook (cell values, column widths, row
// heights) with the C library's printf, which follows the locale of the thread it runs on: under a
// process locale with a decimal comma it wrote width="10,7109375". While one of these lives, the
// calling thread's numbers are the C form, whatever the process or another thread set; its other
// categories stay as they were.
class TCNumbersInThisThread {
public:
  explicit TCNumbersInThisThread(const std::string& FileName) {
    const locale_t copy = ::duplocale(::uselocale(static_cast<locale_t>(0)));
    FNumbers = copy != static_cast<locale_t>(0) ? ::newlocale(LC_NUMERIC_MASK, "C", copy) : static_cast<locale_t>(0);
    if (FNumbers == static_cast<locale_t>(0)) {
      if (copy != static_cast<locale_t>(0))
        ::freelocale(copy);
      Fail(FileName, "the C locale for the workbook's numbers cannot be made");
    }
    FPrevious = ::uselocale(FNumbers);
  }
  ~TCNumbersInThisThread() {
    ::uselocale(FPrevious);
    ::freelocale(FNumbers);
  }
  TCNumbersInThisThread(const TCNumbersInThisThread&) = delete;
  TCNumbersInThisThread& operator=(const TCNumbersInThisThread&) = delete;

private:
  locale_t FNumbers = static_cast<locale_t>(0);
  locale_t FPrevious = static_cast<locale_t>(0);
};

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

// The numbers of a sheet by cell reference ("B7") whose sixteen significant digits, as the writer
// prints them, read back to another number: only those of a text of seventeen digits or more,
// never a figure a grid shows with its rounding.
using TSheetNumbers = std::map<std::string, double>;

// "A1" for row 0, column 0; "AA10" for row 9, column 26.
std::string CellReference(lxw_row_t Row, lxw_col_t Col) {
  std::string letters;
  for (unsigned long c = Col + 1UL; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(Row + 1UL);
}

// Whether the writer's text of Value (sixteen significant digits) reads back to Value.
bool WriterTextReadsBack(double Value) {
  char text[40];
  const auto printed = std::to_chars(text, text + sizeof text, Value, std::chars_format::general, 16);
  double back = 0.0;
  std::from_chars(text, printed.ptr, back);
  return back == Value;
}

// The writer puts every number into the sheet with sixteen significant digits, so that 64.9
// reads "64.90000000000001" there: each number cell gets the shortest text of its number instead.
// A figure of up to sixteen significant digits reads back from the writer's text as the number
// handed to it; Exceptions holds the others. The sheet comes in pieces: a cell is put right once
// its row is complete, so that only a row is held.
class TShortestNumbers {
public:
  explicit TShortestNumbers(const TSheetNumbers& Exceptions) : FExceptions(Exceptions) {}

  // The sheet's next piece; what is ready goes to Out.
  void Take(std::string_view Piece, std::string& Out) {
    FPending.append(Piece);
    static const std::string RowEnd = "</row>";
    const std::size_t end = FPending.rfind(RowEnd);
    if (end == std::string::npos)
      return;
    const std::size_t ready = end + RowEnd.size();
    Rewrite(std::string_view(FPending).substr(0, ready), Out);
    FPending.erase(0, ready);
  }
  // The rest of the sheet.
  void Finish(std::string& Out) {
    Rewrite(FPending, Out);
    FPending.clear();
  }

private:
  void Rewrite(std::string_view Sheet, std::string& Out) const {
    static constexpr std::string_view CellStart = "<c r=\"";
    std::size_t done = 0;
    for (std::size_t at = Sheet.find(CellStart); at != std::string_view::npos; at = Sheet.find(CellStart, at + 1)) {
      const std::size_t refEnd = Sheet.find('"', at + CellStart.size());
      const std::size_t tagEnd = Sheet.find('>', at);
      if (refEnd == std::string_view::npos || tagEnd == std::string_view::npos)
        break;
      // A cell with a type holds a text, a truth value or an error, never a number of ours.
      if (Sheet.substr(at, tagEnd - at).find(" t=\"") != std::string_view::npos || Sheet.substr(tagEnd + 1, 3) != "<v>")
        continue;
      const std::size_t valueStart = tagEnd + 4;
      const std::size_t valueEnd = Sheet.find("</v>", valueStart);
      if (valueEnd == std::string_view::npos)
        break;
      double value = 0.0;
      const std::string_view written = Sheet.substr(valueStart, valueEnd - valueStart);
      const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
      if (error != std::errc() || end != written.data() + written.size())
        continue;
      if (!FExceptions.empty())
        if (const auto exact = FExceptions.find(std::string(Sheet.substr(at + CellStart.size(), refEnd - at - CellStart.size())));
            exact != FExceptions.end())
          value = exact->second;
      Out.append(Sheet.substr(done, valueStart - done));
      Out += FloatToStrRoundTrip(value);
      done = valueEnd;
    }
    Out.append(Sheet.substr(done));
  }

  const TSheetNumbers& FExceptions;
  std::string FPending;
};

// Where the pictures of a sheet wait until the workbook is finished: each in a file of its own in
// the folder of the workbook written aside. The writer keeps a picture handed over in memory to the
// end, every one of them; one in a file it reads only as it packs it. A report of three hundred
// selections holds thousands of pictures.
class TPictureFiles {
public:
  explicit TPictureFiles(const TAsideFolder& Aside) : FAside(Aside) {}
  // A new file holding Png; its name.
  std::string Put(const std::string& Png, const std::string& FileName) {
    const std::string name = FAside.FilePath("Picture" + std::to_string(++FCount) + ".png");
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(Png.data(), static_cast<std::streamsize>(Png.size()));
    out.close();
    if (!out)
      Fail(FileName, "a picture cannot be written aside");
    return name;
  }

private:
  const TAsideFolder& FAside;
  int FCount = 0;
};

} // namespace gridsheet

// The parts above live in a named namespace because TGridWorkbookStream::TState, a member of a
// class every user of the header sees, holds them (a type of the anonymous namespace there draws
// the compiler's subobject-linkage warning); the rest of this file names them short.
using gridsheet::TFormats;
using gridsheet::TPictureFiles;
using gridsheet::CellReference;
using gridsheet::TSheetNumbers;
using gridsheet::WriterTextReadsBack;

namespace {

// The workbook as the spreadsheet writer leaves it, and the same put together again, in the folder
// aside.
constexpr const char* AsideWorkbookName = "Workbook.xlsx";
constexpr const char* RewrittenWorkbookName = "Rewritten.xlsx";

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

// The paper number of the spreadsheet's page setup for a paper of these millimetres (either way
// round): 9 for A4, 1 for Letter; 0 (the printer's paper) for any other.
int SheetPaper(double WidthMm, double HeightMm) {
  const auto near = [&](double A, double B) {
    return (std::abs(WidthMm - A) < 2.0 && std::abs(HeightMm - B) < 2.0) ||
           (std::abs(WidthMm - B) < 2.0 && std::abs(HeightMm - A) < 2.0);
  };
  if (near(210.0, 297.0))
    return 9;
  return near(215.9, 279.4) ? 1 : 0;
}

// The spreadsheet programs' most page breaks of a sheet.
constexpr std::size_t MostPageBreaks = 1023;

// The page setup of Print. The sheet is scaled to the paper's width by a print scale worked out
// from its columns, not by the spreadsheet's "fit to pages", under which the page breaks count for
// nothing.
void SetPrintSetup(const TXlsxWriterLibrary& Xlsx, lxw_worksheet* Sheet, const TSheetPrintSetup& Print,
                   const std::vector<int>& Widths, const std::string& FileName) {
  constexpr double MmPerInch = 25.4;
  // A column the writer was given no width for keeps the sheet's default of 64 pixels.
  constexpr int DefaultColumnPixels = 64;
  if (const int paper = SheetPaper(Print.PaperWidthMm, Print.PaperHeightMm); paper != 0)
    Xlsx.WorksheetSetPaper(Sheet, static_cast<uint8_t>(paper));
  if (Print.PaperWidthMm > Print.PaperHeightMm)
    Xlsx.WorksheetSetLandscape(Sheet);
  Xlsx.WorksheetSetMargins(Sheet, Print.LeftMarginMm / MmPerInch, Print.RightMarginMm / MmPerInch,
                           Print.TopMarginMm / MmPerInch, Print.BottomMarginMm / MmPerInch);
  if (Print.Rows <= 0 || Print.Columns <= 0)
    return;
  Check(Xlsx,
        Xlsx.WorksheetPrintArea(Sheet, 0, 0, static_cast<lxw_row_t>(Print.Rows - 1),
                                static_cast<lxw_col_t>(Print.Columns - 1)),
        FileName, "print area");
  double sheetPixels = 0.0;
  for (int c = 0; c < Print.Columns; ++c) {
    const int width = c < static_cast<int>(Widths.size()) ? Widths[static_cast<std::size_t>(c)] : -1;
    sheetPixels += width >= 0 ? width : DefaultColumnPixels;
  }
  const double paperPixels = (Print.PaperWidthMm - Print.LeftMarginMm - Print.RightMarginMm) / MmPerInch * 96.0;
  if (sheetPixels > 0.0 && paperPixels > 0.0)
    Xlsx.WorksheetSetPrintScale(
        Sheet, static_cast<uint16_t>(std::clamp(std::floor(100.0 * paperPixels / sheetPixels), 10.0, 100.0)));
  std::vector<lxw_row_t> breaks;
  for (const int row : Print.PageStarts)
    if (row > 0 && row < Print.Rows && breaks.size() < MostPageBreaks)
      breaks.push_back(static_cast<lxw_row_t>(row));
  if (breaks.empty())
    return;
  // The writer reads the list up to its closing zero.
  breaks.push_back(0);
  Check(Xlsx, Xlsx.WorksheetSetHPageBreaks(Sheet, breaks.data()), FileName, "page breaks");
}

// Writes the cells of Table as the sheet's rows from FirstRow on.
void WriteCells(const TXlsxWriterLibrary& Xlsx, TFormats& Formats, lxw_worksheet* Sheet, const TGridCellTable& Table,
                int FirstRow, const TGridWorkbookOptions& Options, const std::string& FileName,
                TSheetNumbers& Exceptions, TPictureFiles& Pictures) {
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
        if (!WriterTextReadsBack(number->Value))
          Exceptions.emplace(CellReference(row, col), number->Value);
      }
      else if (!text.empty())
        Check(Xlsx, Xlsx.WorksheetWriteString(Sheet, row, col, text.c_str(), format), FileName, where);
      else if (format != nullptr)
        Check(Xlsx, Xlsx.WorksheetWriteBlank(Sheet, row, col, format), FileName, where);
      if (Options.ExportImages && !cell.PngImage.empty())
        Check(Xlsx, Xlsx.WorksheetInsertImage(Sheet, row, col, Pictures.Put(cell.PngImage, FileName).c_str()), FileName,
              "picture of " + where);
    }
  }
}

void WriteSheet(const TXlsxWriterLibrary& Xlsx, lxw_workbook* Workbook, lxw_worksheet* Sheet,
                const TGridCellTable& Table, const TGridWorkbookOptions& Options, const std::string& FileName,
                TSheetNumbers& Exceptions, TPictureFiles& Pictures) {
  if (Table.RowCount() > LXW_ROW_MAX || Table.ColCount() > LXW_COL_MAX)
    Fail(FileName, "the grid has more rows or columns than a sheet can hold");
  TFormats formats(Xlsx, Workbook, Options.UseStandardColorPalette);
  SetColumnWidths(Xlsx, Sheet, Table.ColumnWidths, Table.ColCount(), FileName);
  WriteCells(Xlsx, formats, Sheet, Table, 0, Options, FileName, Exceptions, Pictures);
}

const TXlsxWriterLibrary& LoadedLibrary(const std::string& FileName) {
  std::string why;
  const TXlsxWriterLibrary* library = XlsxWriterLibrary(why);
  if (library == nullptr)
    Fail(FileName, "the spreadsheet library cannot be loaded (" + why + ")");
  return *library;
}

// The zip archives of the finishing step, each closed with its scope.
struct TUnzipCloser {
  void operator()(void* Archive) const { ::unzClose(Archive); }
};
struct TZipCloser {
  void operator()(void* Archive) const { ::zipClose(Archive, nullptr); }
};

// Copies the workbook's parts from In to Out, the sheet's number cells put right on the way. Only
// a block of each part is held: the other parts go over as they are packed, never unpacked; the
// sheet is unpacked, put right a row at a time and packed again as it comes.
void CopyParts(unzFile In, zipFile Out, const TSheetNumbers& Exceptions, const std::string& FileName) {
  const auto damaged = [&FileName](const std::string& What) {
    Fail(FileName, "the finished workbook cannot be read back (" + What + ")");
  };
  std::vector<char> block(1 << 16);
  for (int at = ::unzGoToFirstFile(In); at != UNZ_END_OF_LIST_OF_FILE; at = ::unzGoToNextFile(In)) {
    if (at != UNZ_OK)
      damaged("its directory");
    unz_file_info64 info{};
    char name[512];
    if (::unzGetCurrentFileInfo64(In, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
      damaged("a part's header");
    const bool sheet = name == gridsheet::SheetPart;
    int method = 0;
    int level = 0;
    if (::unzOpenCurrentFile2(In, &method, &level, sheet ? 0 : 1) != UNZ_OK)
      damaged(name);
    zip_fileinfo stamp{};
    stamp.dosDate = info.dosDate;
    stamp.internal_fa = info.internal_fa;
    stamp.external_fa = info.external_fa;
    const int zip64 = info.uncompressed_size >= 0xFFFFFFFFu || info.compressed_size >= 0xFFFFFFFFu ? 1 : 0;
    if (::zipOpenNewFileInZip2_64(Out, name, &stamp, nullptr, 0, nullptr, 0, nullptr, sheet ? Z_DEFLATED : method,
                                  sheet ? Z_DEFAULT_COMPRESSION : level, sheet ? 0 : 1, zip64) != ZIP_OK)
      Fail(FileName, std::string("the part ") + name + " cannot be written");
    const auto write = [&](std::string_view Bytes) {
      if (!Bytes.empty() && ::zipWriteInFileInZip(Out, Bytes.data(), static_cast<unsigned>(Bytes.size())) != ZIP_OK)
        Fail(FileName, std::string("the part ") + name + " cannot be written");
    };
    std::optional<gridsheet::TShortestNumbers> numbers;
    if (sheet)
      numbers.emplace(Exceptions);
    std::string rewritten;
    int read = 0;
    while ((read = ::unzReadCurrentFile(In, block.data(), static_cast<unsigned>(block.size()))) > 0) {
      const std::string_view piece(block.data(), static_cast<std::size_t>(read));
      if (!numbers) {
        write(piece);
        continue;
      }
      rewritten.clear();
      numbers->Take(piece, rewritten);
      write(rewritten);
    }
    if (read < 0)
      damaged(name);
    if (numbers) {
      rewritten.clear();
      numbers->Finish(rewritten);
      write(rewritten);
    }
    // Unpacked, the part was checked against its CRC here.
    if (::unzCloseCurrentFile(In) != UNZ_OK)
      damaged(name);
    const int closed = sheet ? ::zipCloseFileInZip(Out) : ::zipCloseFileInZipRaw64(Out, info.uncompressed_size, info.crc);
    if (closed != ZIP_OK)
      Fail(FileName, std::string("the part ") + name + " cannot be written");
  }
}

// Puts the finished workbook AsidePath in FileName's place, each number cell holding the shortest
// text of its number: the parts go over into a workbook written aside once more (CopyParts), which
// takes the file's place a block at a time.
void PutFinishedWorkbook(const TAsideFolder& Aside, const std::string& FileName, const TSheetNumbers& Exceptions) {
  const std::string rewritten = Aside.FilePath(RewrittenWorkbookName);
  {
    const std::unique_ptr<void, TUnzipCloser> in(::unzOpen64(Aside.FilePath(AsideWorkbookName).c_str()));
    if (!in)
      Fail(FileName, "the finished workbook cannot be read back");
    std::unique_ptr<void, TZipCloser> out(::zipOpen64(rewritten.c_str(), APPEND_STATUS_CREATE));
    if (!out)
      Fail(FileName, "the workbook cannot be put together aside");
    CopyParts(in.get(), out.get(), Exceptions, FileName);
    if (::zipClose(out.release(), nullptr) != ZIP_OK)
      Fail(FileName, "the workbook cannot be put together aside");
  }
  std::ifstream in(rewritten, std::ios::binary);
  if (!in)
    Fail(FileName, "the finished workbook cannot be read back");
  WriteFileAtomically(FileName, [&](char* Block, std::size_t Size) {
    in.read(Block, static_cast<std::streamsize>(Size));
    if (in.bad())
      Fail(FileName, "the finished workbook cannot be read back");
    return static_cast<std::size_t>(in.gcount());
  });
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
  const TCNumbersInThisThread numbers(FileName);
  const TXlsxWriterLibrary& xlsx = LoadedLibrary(FileName);
  const TAsideFolder aside;
  if (!aside.Valid())
    Fail(FileName, "no temporary folder (" + aside.Why() + ")");
  lxw_workbook* workbook = xlsx.WorkbookNew(aside.FilePath(AsideWorkbookName).c_str());
  if (workbook == nullptr)
    Fail(FileName, "the workbook cannot be started");
  lxw_worksheet* sheet =
      xlsx.WorkbookAddWorksheet(workbook, Options.SheetName.empty() ? nullptr : Options.SheetName.c_str());
  if (sheet == nullptr) {
    xlsx.WorkbookClose(workbook);
    Fail(FileName, "the sheet name \"" + Options.SheetName + "\" cannot be used");
  }
  TSheetNumbers exceptions;
  TPictureFiles pictures(aside);
  try {
    WriteSheet(xlsx, workbook, sheet, Table, Options, FileName, exceptions, pictures);
  } catch (...) {
    xlsx.WorkbookClose(workbook);
    throw;
  }
  Check(xlsx, xlsx.WorkbookClose(workbook), FileName, "the workbook cannot be finished");
  PutFinishedWorkbook(aside, FileName, exceptions);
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
  // The few numbers the writer's text does not hold exactly.
  TSheetNumbers Exceptions;
  TPictureFiles Pictures{Aside};
};

TGridWorkbookStream::TGridWorkbookStream(const std::string& FileName, const std::vector<int>& ColumnWidths,
                                         const TGridWorkbookOptions& Options)
    : F(std::make_unique<TState>(FileName, Options)) {
  const TCNumbersInThisThread numbers(FileName);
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
  if (Options.Print)
    SetPrintSetup(F->Xlsx, F->Sheet, *Options.Print, ColumnWidths, FileName);
}

TGridWorkbookStream::~TGridWorkbookStream() = default;

void TGridWorkbookStream::WriteRows(const TGridCellTable& Rows, int FirstRow) {
  if (FirstRow < F->NextRow)
    Fail(F->FileName, "row " + std::to_string(FirstRow) + " comes after row " + std::to_string(F->NextRow - 1));
  const TCNumbersInThisThread numbers(F->FileName);
  WriteCells(F->Xlsx, *F->Formats, F->Sheet, Rows, FirstRow, F->Options, F->FileName, F->Exceptions, F->Pictures);
  F->NextRow = FirstRow + Rows.RowCount();
}

void TGridWorkbookStream::Finish() {
  const TCNumbersInThisThread numbers(F->FileName);
  lxw_workbook* workbook = std::exchange(F->Workbook, nullptr);
  Check(F->Xlsx, F->Xlsx.WorkbookClose(workbook), F->FileName, "the workbook cannot be finished");
  PutFinishedWorkbook(F->Aside, F->FileName, F->Exceptions);
}

bool TGridWorkbookStream::KeepsOneRow() const { return F->Sheet != nullptr && F->Sheet->optimize != 0; }

} // namespace fp
