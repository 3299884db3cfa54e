/*
 * Exports small grids to real .xlsx files in a scratch folder and reads the result back as zip
 * entries, cell texts and style fragments. A TGridCellTable goes either through WriteGridWorkbook
 * in one call or in row blocks through TGridWorkbookStream, which needs Finish before the target
 * file changes. Failure cases start from an existing file and check that it survives. The loading
 * of the spreadsheet library is process-wide state, so the tests about it run in child processes
 * that report through their exit code. The last test covers the cell table alone, without a
 * workbook.
 */
#include "session/UGridExport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "common/WorkbookReader.h"
#include "common/TestSupport.h"
#include "properties/UExceptions.h"
#include "session/UGridCellTable.h"
#include "session/UXlsxWriterLibrary.h"

namespace fp {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WorkbookCells;
using test::WriteFileBytes;
using test::ZipEntry;
using test::ZipListing;

// A 2 x 2 pixel PNG, as a grid's cell picture would be encoded.
const std::string TinyPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x02\x00\x00"
    "\x00\xfd\xd4\x9a\x73\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xc0\x00\xc2\x0c\xff\x81\x00\x00\x1f"
    "\xee\x05\xfb\x0b\xd9\x68\x8b\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    75);

TGridWorkbookOptions With(bool Images, bool Palette, std::string Sheet = "") {
  TGridWorkbookOptions options;
  options.ExportImages = Images;
  options.UseStandardColorPalette = Palette;
  options.SheetName = std::move(Sheet);
  return options;
}

// A bill of materials as a grid shows it: a head row with a merged description, two products.
TGridCellTable BillOfMaterials() {
  // Cells are addressed column first, then row, both from zero, so (1, 2) here is B3 in the
  // workbook.
  TGridCellTable table(5, 3);
  const char* head[] = {"Quantity", "Product Description", "", "Code number", "Type Code"};
  for (int c = 0; c < 5; ++c) {
    table.SetText(c, 0, head[c]);
    table.Cell(c, 0).Bold = true;
    table.Cell(c, 0).FillColor = 0xF2F2F2;
  }
  // The last two arguments are a span in columns and rows, not an end cell: columns 1 and 2 of row
  // 0, which is B1:C1 in the sheet.
  table.MergeCells(1, 0, 2, 1);
  table.SetText(0, 1, "2");
  table.SetText(1, 1, "Solenoid valve SVX 10 & coil <230 V>");
  table.SetText(3, 1, "0271120");
  table.SetText(0, 2, "1");
  table.SetText(1, 2, "Sight glass SGV 12");
  table.Cell(1, 2).FontColor = 0xFF0000;
  table.SetText(3, 2, "014-0071");
  // One width for each of the five columns, in the grid's order.
  table.ColumnWidths = {60, 200, 40, 90, 90};
  return table;
}

TEST(GridExportTest, WritesEveryTextIntoTheFirstSheet) {
  TempDir dir;
  const auto file = dir / "materials.xlsx";
  WriteGridWorkbook(BillOfMaterials(), file.string());

  EXPECT_NE(ZipListing(file).find("xl/worksheets/sheet1.xml"), std::string::npos) << ZipListing(file);
  // The whole map is compared, so cells that must be absent are checked too: C1 disappears into
  // the merge, and C2, C3, E2 and E3 were never given a text.
  const std::map<std::string, std::string> expected{{"A1", "Quantity"},
                                                     {"B1", "Product Description"},
                                                     {"D1", "Code number"},
                                                     {"E1", "Type Code"},
                                                     {"A2", "2"},
                                                     {"B2", "Solenoid valve SVX 10 & coil <230 V>"},
                                                     {"D2", "0271120"},
                                                     {"A3", "1"},
                                                     {"B3", "Sight glass SGV 12"},
                                                     {"D3", "014-0071"}};
  EXPECT_EQ(WorkbookCells(file), expected) << "texts stay texts: the code number keeps its leading zero";

  const std::string sheet = ZipEntry(file, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<mergeCell ref=\"B1:C1\"/>"), std::string::npos) << "the merged description head";
  // Sheet columns count from one, so 2 is column B. Only the presence of an entry for that column
  // is checked, not the width it carries.
  EXPECT_NE(sheet.find("<col min=\"2\" max=\"2\""), std::string::npos) << "the grid's column widths";
  const std::string styles = ZipEntry(file, "xl/styles.xml");
  EXPECT_NE(styles.find("<b/>"), std::string::npos) << "the bold head";
  // Style colours carry an alpha byte in front, so the table's 0xF2F2F2 is looked for as FFF2F2F2,
  // fully opaque.
  EXPECT_NE(styles.find("FFF2F2F2"), std::string::npos) << "the head's fill";
  EXPECT_NE(styles.find("FFFF0000"), std::string::npos) << "the red text";
}

// What a cell shows decides how the spreadsheet holds it: a plain decimal number becomes a
// number with the decimals the grid showed, anything else stays the text it is.
TEST(GridExportTest, PlainNumbersBecomeNumbersAndEverythingElseStaysText) {
  struct TCase {
    const char* Shown;
    bool Number;
    const char* Value;  // the stored value of a number
    const char* Why;
  };
  const TCase cases[] = {
      {"5.000", true, "5", "a capacity with three decimals"},
      {"-32.2", true, "-32.2", "a negative temperature"},
      {"185,6", true, "185.6", "a decimal comma of the German number format"},
      {"0.063", true, "0.063", "a zero before the point is no leading zero"},
      {"14", true, "14", "a whole number"},
      {"0271120", false, "", "a code number keeps its leading zero"},
      {"014-0071", false, "", "a code number with a dash"},
      {"22x1.0", false, "", "a pipe size"},
      {"1.5 kW", false, "", "a value with its unit"},
      {"1.", false, "", "a point without decimals"},
      {"-", false, "", "a dash for no value"},
      {"1.2345E-05", true, "1.2345e-05", "a coefficient in E-notation"},
      {"-3.10e+02", true, "-310", "E-notation in small letters with a sign"},
      {"6,50E003", true, "6500", "E-notation with a decimal comma and three exponent digits"},
      {"148E3456", false, "", "a code number with an E"},
      {"2.5E", false, "", "an E without exponent"},
  };
  // One column with one row for each case, so case i is read back from cell A(i + 1).
  TGridCellTable table(1, static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    table.SetText(0, static_cast<int>(i), cases[i].Shown);
  TempDir dir;
  const auto file = dir / "numbers.xlsx";
  WriteGridWorkbook(table, file.string());

  const std::string sheet = ZipEntry(file, "xl/worksheets/sheet1.xml");
  const std::map<std::string, std::string> cells = WorkbookCells(file);
  // Whether the start tag of a cell names a shared text (t="s").
  const auto sharedText = [&sheet](const std::string& Ref) {
    // The closing quote belongs to the search text: without it, looking for A1 could stop at A10.
    // The search for t="s" then ends at the tag's own '>' so that it cannot run into the next
    // cell.
    const std::size_t at = sheet.find("<c r=\"" + Ref + "\"");
    return at != std::string::npos && sheet.substr(at, sheet.find('>', at) - at).find("t=\"s\"") != std::string::npos;
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string ref = "A" + std::to_string(i + 1);
    SCOPED_TRACE(std::string(cases[i].Shown) + ": " + cases[i].Why);
    // A cell that is missing altogether also counts as not shared. For a number case the at()
    // below then throws, so a lost cell cannot pass as a number.
    EXPECT_EQ(!sharedText(ref), cases[i].Number);
    // Numbers are compared by value here, since 1.2345e-05 and 1.2345E-05 are the same figure; how
    // the digits are spelled is left to the next test. Texts must match character for character.
    if (cases[i].Number)
      EXPECT_DOUBLE_EQ(std::stod(cells.at(ref)), std::stod(cases[i].Value)) << cells.at(ref);
    else
      EXPECT_EQ(cells.at(ref), cases[i].Shown);
  }
  const std::string styles = ZipEntry(file, "xl/styles.xml");
  // The stored value of 5.000 is just 5, so the number of decimals survives only in the cell's
  // format. The three formats checked stand for three decimals, one decimal and E-notation with
  // four decimals.
  EXPECT_NE(styles.find("formatCode=\"0.000\""), std::string::npos) << "5.000 keeps its three decimals";
  EXPECT_NE(styles.find("formatCode=\"0.0\""), std::string::npos) << "-32.2 keeps its decimal";
  EXPECT_NE(styles.find("formatCode=\"0.0000E+00\""), std::string::npos) << "a coefficient stays in E-notation";
}

// A figure the grid shows reaches the sheet as those digits, not as the binary noise of sixteen
// significant digits ("64.90000000000001"): the value a spreadsheet shows in its formula bar
// and another program reads from the file is the one the grid showed.
TEST(GridExportTest, NumbersAreWrittenAsTheShortestTextOfTheirValue) {
  struct TCase {
    const char* Shown;
    const char* Stored;
    const char* Why;
  };
  const TCase cases[] = {
      {"64.9", "64.9", "a double just above 64.9"},
      {"89.6", "89.6", "a double just below 89.6"},
      {"0.084", "0.084", "a small figure"},
      {"185,6", "185.6", "a decimal comma"},
      {"-32.2", "-32.2", "a negative temperature"},
      {"1.2345E-05", "1.2345E-05", "a coefficient in E-notation"},
      {"5.000", "5", "trailing zeros are the cell format's"},
      {"0.30000000000000004", "0.30000000000000004", "seventeen digits, which the writer's sixteen do not hold"},
  };
  // Spread over two columns and past column Z, so that every cell reference is found.
  TGridCellTable table(28, static_cast<int>(std::size(cases)));
  // Even cases go to column 0 and odd ones to column 27, which is AB: case 0 lands in A1, case 1
  // in AB2, case 2 in A3. A row therefore holds one figure, and both one-letter and two-letter
  // references occur.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    table.SetText(i % 2 == 0 ? 0 : 27, static_cast<int>(i), cases[i].Shown);
  TempDir dir;
  const auto file = dir / "figures.xlsx";
  WriteGridWorkbook(table, file.string());

  const std::map<std::string, std::string> cells = WorkbookCells(file);
  const std::set<std::string> numbers = test::WorkbookNumberCells(file);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Mirrors the placement above; the two must change together.
    const std::string ref = (i % 2 == 0 ? "A" : "AB") + std::to_string(i + 1);
    SCOPED_TRACE(std::string(cases[i].Shown) + ": " + cases[i].Why);
    EXPECT_TRUE(numbers.count(ref)) << ref << " stays a number";
    // The text is compared rather than its value: 64.90000000000001 and 64.9 would pass a tolerant
    // comparison of doubles, yet only the second is what the grid showed.
    EXPECT_EQ(cells.at(ref), cases[i].Stored);
  }
  EXPECT_NE(ZipListing(file).find("xl/styles.xml"), std::string::npos) << "every other part is still there";
}

// The nearest colour is checked directly first, then through a whole export. By channel, F2F2F2 is
// 13 away from white, 7F7F7F is 1 away from 808080, and 0A0AF0 is 10, 10 and 15 away from pure
// blue. A colour already in the palette has distance zero and so maps to itself.
TEST(GridExportTest, StandardPaletteReplacesColoursByTheNearestOfIt) {
  struct TCase {
    TCellColor Color, Expected;
    const char* Why;
  } cases[] = {
      {0xF2F2F2, 0xFFFFFF, "the light grey head fill is white"},
      {0x7F7F7F, 0x808080, "the dark grey is the palette's grey"},
      {0x0A0AF0, 0x0000FF, "a nearly pure blue"},
      {0xFF0000, 0xFF0000, "a palette colour stays"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(NearestStandardPaletteColor(c.Color), c.Expected) << c.Why;

  TempDir dir;
  const auto file = dir / "palette.xlsx";
  WriteGridWorkbook(BillOfMaterials(), file.string(), With(false, true));
  const std::string styles = ZipEntry(file, "xl/styles.xml");
  // With the palette on, the head's own grey must be gone from the styles altogether, and the
  // white it maps to must be there in its place.
  EXPECT_EQ(styles.find("FFF2F2F2"), std::string::npos);
  EXPECT_NE(styles.find("FFFFFFFF"), std::string::npos);
}

TEST(GridExportTest, PicturesOnlyWhenAskedFor) {
  TempDir dir;
  TGridCellTable table = BillOfMaterials();
  // The picture goes on A2, which also holds the text "2", so the loop can check that neither
  // displaces the other.
  table.Cell(0, 1).PngImage = TinyPng;
  // Both files come from the same table, so only the option can account for the difference. The
  // picture data stays in the table even when it is not exported.
  for (const bool images : {false, true}) {
    const auto file = dir / (images ? "with.xlsx" : "without.xlsx");
    WriteGridWorkbook(table, file.string(), With(images, false));
    EXPECT_EQ(ZipListing(file).find("xl/media/image1.png") != std::string::npos, images) << ZipListing(file);
    EXPECT_EQ(WorkbookCells(file).at("A2"), "2") << "the cell keeps its text beside the picture";
  }
}

TEST(GridExportTest, NamedSheetAndEmptyTable) {
  TempDir dir;
  const auto file = dir / "empty.xlsx";
  // A table without rows or columns still makes a workbook that can be opened, with its one sheet
  // under the requested name and no cells in it.
  WriteGridWorkbook(TGridCellTable(), file.string(), With(false, false, "Line 1"));
  EXPECT_NE(ZipEntry(file, "xl/workbook.xml").find("name=\"Line 1\""), std::string::npos);
  EXPECT_TRUE(WorkbookCells(file).empty());
}

TEST(GridExportTest, AFailedExportKeepsTheOldFile) {
  TempDir dir;
  const auto file = dir / "kept.xlsx";
  WriteFileBytes(file, "the previous workbook");
  // Brackets may not stand in a sheet name: the workbook cannot be made.
  EXPECT_THROW(WriteGridWorkbook(BillOfMaterials(), file.string(), With(false, false, "[bad]")), EFileWriteError);
  // The old bytes survive only if the target is left alone until the new workbook is complete.
  // Writing straight into the file would have cut it short before the sheet name was refused.
  EXPECT_EQ(ReadFileBytes(file), "the previous workbook");

  // A missing target folder is an error and is not created on the way.
  EXPECT_THROW(WriteGridWorkbook(BillOfMaterials(), (dir / "missing" / "folder.xlsx").string()), EFileWriteError);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// A sheet written in blocks of rows is the sheet written at once (merged ranges aside), with the
// writer holding only the row under way; a stream given up before its end leaves the old file.
TEST(GridExportTest, AStreamWritesBlocksOfRowsAndKeepsOneRowInMemory) {
  TempDir dir;
  TGridCellTable whole(3, 5);
  TGridCellTable first(3, 2);
  TGridCellTable second(3, 2);
  // Row 2 is empty in the whole table and belongs to neither block: first holds rows 0 and 1,
  // second holds rows 3 and 4 as its own rows 0 and 1. Column 1 gets " 1.5" appended, giving "r0c1
  // 1.5", which must remain text.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) {
      const std::string text = r == 2 ? "" : "r" + std::to_string(r) + "c" + std::to_string(c) + (c == 1 ? " 1.5" : "");
      whole.SetText(c, r, text);
      if (r < 2)
        first.SetText(c, r, text);
      else if (r > 2)
        second.SetText(c, r - 3, text);
    }
  // The same cell in both tables: row 4 of the whole is row 1 of the second block, which starts at
  // row 3.
  whole.Cell(2, 4).Bold = true;
  second.Cell(2, 1).Bold = true;
  // Only the streamed file gets the picture. The comparison of the two workbooks further down
  // looks at cell texts, so this does not disturb it.
  second.Cell(0, 1).PngImage = TinyPng;
  const auto atOnce = dir / "at-once.xlsx";
  WriteGridWorkbook(whole, atOnce.string(), With(true, false, "Report"));

  const auto streamed = dir / "streamed.xlsx";
  WriteFileBytes(streamed, "the previous workbook");
  {
    // The inner scope ends the stream without Finish. Its destructor must discard what was written
    // so far and leave the target as it was.
    TGridWorkbookStream given_up(streamed.string(), {60, 80, 40}, With(true, false, "Report"));
    given_up.WriteRows(first, 0);
  }
  EXPECT_EQ(ReadFileBytes(streamed), "the previous workbook") << "a stream given up writes nothing";
  TGridWorkbookStream stream(streamed.string(), {60, 80, 40}, With(true, false, "Report"));
  EXPECT_TRUE(stream.KeepsOneRow()) << "the writer's constant-memory mode";
  stream.WriteRows(first, 0);
  // The first block ended with row 1, so starting at row 3 skips row 2. Gaps forward are allowed
  // and leave empty rows.
  stream.WriteRows(second, 3);
  // Row 1 has already been written and cannot be reached again. The refusal must not spoil the
  // stream either, as Finish still has to deliver both accepted blocks.
  EXPECT_THROW(stream.WriteRows(first, 1), EFileWriteError) << "rows come in order";
  stream.Finish();
  EXPECT_EQ(WorkbookCells(streamed), WorkbookCells(atOnce));
  EXPECT_EQ(WorkbookCells(streamed).at("B1"), "r0c1 1.5");
  EXPECT_NE(ZipEntry(streamed, "xl/styles.xml").find("<b/>"), std::string::npos);
  EXPECT_NE(ZipListing(streamed).find("xl/media/image1.png"), std::string::npos) << ZipListing(streamed);
  // The blocks set no widths of their own; those in the sheet come from the list given to the
  // constructor.
  EXPECT_NE(ZipEntry(streamed, "xl/worksheets/sheet1.xml").find("<col min=\"2\" max=\"2\""), std::string::npos);
}

// The finished workbook is carried into place a block and a row at a time: a sheet far longer
// than a block, written in blocks of rows, holds every figure as its shortest text, and the
// picture beside them comes over as it was.
TEST(GridExportTest, AStreamedSheetLongerThanABlockHoldsTheShortestTexts) {
  TempDir dir;
  const auto file = dir / "long.xlsx";
  constexpr int Rows = 4000;
  constexpr int BlockRows = 250;
  // The texts end in 9, so they have no trailing zero to lose and are already the shortest form of
  // their value. Row 64 gives 64.19, 64.49 and 64.79, which lets the same function supply both the
  // input and the expected cells.
  const auto shown = [](int Row, int Col) { return std::to_string(Row) + "." + std::to_string(Col * 3 + 1) + "9"; };
  TGridWorkbookStream stream(file.string(), {60, 60, 60}, With(true, false, "Report"));
  // 4000 rows in blocks of 250 make 16 full blocks. Rows must stay a multiple of BlockRows,
  // because each block is always filled and written whole.
  for (int first = 0; first < Rows; first += BlockRows) {
    TGridCellTable block(3, BlockRows);
    for (int r = 0; r < BlockRows; ++r)
      for (int c = 0; c < 3; ++c)
        block.SetText(c, r, shown(first + r, c));
    if (first == 0)
      block.Cell(0, 0).PngImage = TinyPng;
    stream.WriteRows(block, first);
  }
  stream.Finish();
  std::map<std::string, std::string> expected;
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < 3; ++c)
      expected[std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1)] = shown(r, c);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two maps of 12,000 cells each.
  EXPECT_TRUE(WorkbookCells(file) == expected) << "a figure lost its shortest text";
  // The picture is compared byte for byte with what was put into the first block.
  EXPECT_EQ(test::CommandOutput("unzip -p " + test::Quoted(file) + " xl/media/image1.png"), TinyPng);
}

TEST(GridExportTest, ReplacesAnExistingWorkbookWhole) {
  TempDir dir;
  const auto file = dir / "twice.xlsx";
  WriteGridWorkbook(BillOfMaterials(), file.string());
  TGridCellTable other(1, 1);
  other.SetText(0, 0, "only this");
  WriteGridWorkbook(other, file.string());
  // The first workbook reached as far as row 3 and column E. The whole map is compared, so a
  // single leftover cell would fail the test.
  EXPECT_EQ(WorkbookCells(file), (std::map<std::string, std::string>{{"A1", "only this"}}));
}

// Whether this process has the spreadsheet library loaded (without loading it).
bool XlsxWriterLoaded() {
  // RTLD_NOLOAD yields a handle only when the library is already resident. That handle counts as a
  // reference, so it has to be closed again or the check itself would keep the library loaded.
  void* library = ::dlopen("libxlsxwriter.so.4", RTLD_LAZY | RTLD_NOLOAD);
  if (library != nullptr)
    ::dlclose(library);
  return library != nullptr;
}

// Turns a check into the exit code of a child process, 0 when it held and 1 otherwise, with the
// reason on stderr. It never returns, so callers can use it to stop at the first failed step.
[[noreturn]] void ExitWith(bool Held, const std::string& Otherwise) {
  if (!Held)
    std::cerr << Otherwise << '\n';
  std::exit(Held ? 0 : 1);
}

void ExportLoadsTheLibrary() {
  // This must come before the export. If the library were already resident, finding it afterwards
  // would prove nothing.
  if (XlsxWriterLoaded())
    ExitWith(false, "the spreadsheet library was loaded before the first export");
  TempDir dir;
  const auto file = dir / "first.xlsx";
  WriteGridWorkbook(BillOfMaterials(), file.string());
  ExitWith(XlsxWriterLoaded() && WorkbookCells(file).at("B2") == "Solenoid valve SVX 10 & coil <230 V>",
           "the first export did not load the library and write the workbook");
}

void MissingLibraryFailsTheExport() {
  TempDir dir;
  const auto file = dir / "kept.xlsx";
  WriteFileBytes(file, "the previous workbook");
  // The name is set before the first export of this process, so that export is the one that tries
  // to load it.
  SetXlsxWriterLibraryFile("libxlsxwriter-missing.so.4");
  std::string message;
  try {
    WriteGridWorkbook(BillOfMaterials(), file.string());
  } catch (const EFileWriteError& Error) {
    message = Error.what();
  }
  const std::string expected = "Cannot write the spreadsheet \"" + file.string() +
                               "\": the spreadsheet library cannot be loaded (libxlsxwriter-missing.so.4";
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The expected text stops after the library name because what follows there is not fixed.
  // If nothing was thrown, message is still empty and fails here as well.
  if (message.rfind(expected, 0) != 0)
    ExitWith(false, "the export told \"" + message + "\"");
  if (ReadFileBytes(file) != "the previous workbook")
    ExitWith(false, "the failed export changed the old file");
  // Once the library can be found, the next export loads it.
  SetXlsxWriterLibraryFile("libxlsxwriter.so.4");
  // A failed load must not be remembered: the same process has to succeed once the name is right.
  WriteGridWorkbook(BillOfMaterials(), file.string());
  ExitWith(WorkbookCells(file).at("A2") == "2", "the export after the library was found wrote no workbook");
}

// The library is loaded at the first export, so each case runs in a fresh process of its own.
TEST(GridExportLibrary, IsLoadedAtTheFirstExport) {
  // The threadsafe style starts the test program anew for the child, whereas a plain fork would
  // inherit a library that an earlier test had loaded. GoogleTest restores its flags after each
  // test, so every test that needs the style sets it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The empty pattern accepts whatever is on stderr; the exit code alone decides.
  EXPECT_EXIT(ExportLoadsTheLibrary(), ::testing::ExitedWithCode(0), "");
}

TEST(GridExportLibrary, AMissingLibraryFailsTheExportWithItsName) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(MissingLibraryFailsTheExport(), ::testing::ExitedWithCode(0), "");
}

TEST(GridCellTableTest, MergedRangesAndAddresses) {
  TGridCellTable table(4, 3);
  table.SetText(1, 1, "base");
  // Starting at column 1, row 1 and spanning 3 by 2, the range covers columns 1 to 3 and rows 1 to
  // 2, exactly up to the table's last cell.
  table.MergeCells(1, 1, 3, 2);
  EXPECT_EQ(table.BaseCell(3, 2), std::make_pair(1, 1));
  EXPECT_TRUE(table.IsMergedAway(2, 1));
  EXPECT_FALSE(table.IsMergedAway(1, 1)) << "the range's first cell holds the content";
  EXPECT_FALSE(table.IsMergedAway(0, 1));
  EXPECT_EQ(table.CellSpan(1, 1), std::make_pair(3, 2));
  EXPECT_EQ(table.CellSpan(0, 0), std::make_pair(1, 1));
  // This range would cover columns 0 and 1 of rows 0 and 1, and so share the cell (1, 1) with the
  // first.
  EXPECT_THROW(table.MergeCells(0, 0, 2, 2), EListError) << "overlaps the first range";
  // Two columns from column 3 would need a column 4, but the table ends at 3.
  EXPECT_THROW(table.MergeCells(3, 0, 2, 1), EListError) << "leaves the table";
  EXPECT_THROW(table.Cell(4, 0), EListError);
  // Reading a text is lenient where access to the cell itself throws.
  EXPECT_EQ(table.Text(9, 9), "") << "texts outside the table read empty";

  // The merged range needs column 3, which a three-column table no longer has. It is removed as a
  // whole rather than clipped, so (2, 1) becomes an ordinary cell again.
  table.SetSize(3, 3);
  EXPECT_EQ(table.Text(1, 1), "base") << "a smaller table keeps its cells";
  EXPECT_FALSE(table.IsMergedAway(2, 1)) << "the range no longer fits and is dropped";
}

} // namespace
} // namespace fp
