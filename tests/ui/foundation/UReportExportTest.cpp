#include "ui/foundation/UReportExport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "UiTestSupport.h"
#include "common/TestSupport.h"
#include "common/ProcessLocale.h"
#include "common/WorkbookReader.h"
#include "compressors/CCapacityPolynomials.h"
#include "properties/UExceptions.h"
#include "session/UGridExport.h"
#include "ui/foundation/CBomList.h"
#include "gallery/UReportGallery.h"
#include "ui/foundation/UReportRenderer.h"
#include "ui/foundation/UReportScreenLogic.h"

namespace fp {
namespace {

using test::TempDir;

TEST(RtfEscape, SpecialCharactersAndUnicode) {
  struct TCase {
    std::string Text;
    std::string Rtf;
  };
  const TCase cases[] = {
      {"plain 25 mm", "plain 25 mm"},
      {"a\\b{c}", "a\\\\b\\{c\\}"},                  // the three characters RTF reserves
      {"-10 °C", "-10 \\u176?C"},                    // Latin-1 beyond ASCII
      {"m³/h", "m\\u179?/h"},
      {"€ 245", "\\u8364? 245"},                     // beyond Latin-1
      {"Ω", "\\u937?"},
      {"\xEF\xBF\xBD", "\\u-3?"},                    // U+FFFD, above 32767: a negative code
      {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},  // beyond the basic plane: two surrogates
      {"two\nlines", "two\\line lines"},
      {"a\tb", "a\\tab b"},
      {"bell\x07", "bell"},                          // other control characters go
      {"broken \xFF byte", "broken \\u-3? byte"},    // no UTF-8: the replacement character
      {"cut \xE2\x82", "cut \\u-3?\\u-3?"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(RtfEscape(c.Text), c.Rtf) << c.Text;
}

int Count(const std::string& Text, const std::string& What) {
  int n = 0;
  for (std::size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + What.size()))
    ++n;
  return n;
}

TEST(BomRtf, RowsCellsAndPicture) {
  QImage logo(60, 24, QImage::Format_ARGB32);
  logo.fill(Qt::darkBlue);
  TBomHeadInfo head;
  head.LogoPng = PngBytes(logo);
  head.DisplayVersion = "2.0.0";
  head.DatabaseVersion = "1.4";
  head.Project.ProjectName = "Kühlhaus {Nord}";
  TBomGrid grid = BomGridHead(head);
  TBomList list;
  list.AddHeader("Suction line 1");
  list.AddBOMItem("Stop valve SVX 25", "148B4625", "", 245.0);
  AddBomItems(grid, list, [](double) { return std::string("245 €"); });
  const std::vector<int> widths{40, 30, 80, 160, 60, 120, 50};
  const std::string rtf = BomGridToRtf(grid, widths);

  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
  EXPECT_EQ(Count(rtf, "{") - Count(rtf, "\\{"), Count(rtf, "}") - Count(rtf, "\\}")) << "braces balance";
  EXPECT_EQ(Count(rtf, "\\row"), grid.Cells.RowCount());
  // The title rows are one cell across the page (in twips, 15 to the pixel); a product row has a
  // cell per column, the description over three.
  EXPECT_NE(rtf.find("\\cellx8100\n"), std::string::npos);
  const std::size_t product = rtf.find("Stop valve SVX 25");
  ASSERT_NE(product, std::string::npos);
  const std::size_t rowStart = rtf.rfind("\\trowd", product);
  const std::string row = rtf.substr(rowStart, rtf.find("\\row", product) - rowStart);
  EXPECT_EQ(Count(row, "\\cellx"), 5);
  EXPECT_NE(row.find("\\cellx600\n"), std::string::npos) << "quantity";
  EXPECT_NE(row.find("\\cellx4650\n"), std::string::npos) << "description over three columns";
  EXPECT_NE(row.find("\\qr{\\f0\\fs16 245 \\u8364?}"), std::string::npos) << "the price stands right";
  EXPECT_NE(rtf.find("{\\f0\\fs40\\b Frostplanner\\u174?2}"), std::string::npos) << "20 pt bold, with its registered mark";
  EXPECT_NE(rtf.find("K\\u252?hlhaus \\{Nord\\}"), std::string::npos);
  EXPECT_NE(rtf.find("\\clcbpat"), std::string::npos) << "the head's grey fill";
  EXPECT_NE(rtf.find("\\pict\\pngblip\\picw60\\pich24\\picwgoal900\\pichgoal360"), std::string::npos);
}

TEST(ReportCells, PagesAsRowsAndColumns) {
  TQtTextMeasurer measurer;
  TSampleReport sample(measurer);
  const TPreparedReport report = sample.Prepare();
  const TGridCellTable table = ReportToCellTable(report);
  ASSERT_GT(table.RowCount(), 20);
  std::map<std::string, std::pair<int, int>> found;
  int pictures = 0;
  for (int r = 0; r < table.RowCount(); ++r)
    for (int c = 0; c < table.ColCount(); ++c) {
      const TGridCell& cell = table.Cell(c, r);
      if (!cell.Text.empty())
        found.try_emplace(cell.Text, c, r);
      pictures += cell.PngImage.empty() ? 0 : 1;
    }
  ASSERT_TRUE(found.contains("Project information"));
  ASSERT_TRUE(found.contains("Suction line 1"));
  ASSERT_TRUE(found.contains("Condensing unit 1"));
  EXPECT_FALSE(found.contains("Page 1/3")) << "the page number is the paper's, not the sheet's";
  EXPECT_LT(found["Project information"].second, found["Suction line 1"].second);
  EXPECT_LT(found["Suction line 1"].second, found["Condensing unit 1"].second) << "the pages one under the other";
  EXPECT_EQ(found["Project information"].first, found["Suction line 1"].first) << "one left edge, one column";
  const TGridCell& bar = table.Cell(found["Suction line 1"].first, found["Suction line 1"].second);
  EXPECT_EQ(bar.FillColor, TCellColor{0x7F7F7F}) << "the header bar's fill";
  EXPECT_EQ(bar.FontColor, TCellColor{0xFFFFFF});
  EXPECT_GE(pictures, 3) << "chart, valve and unit pictures";
  EXPECT_EQ(static_cast<int>(table.ColumnWidths.size()), table.ColCount());
  // A spreadsheet shows "###" for a number its column cannot hold: every column is as wide as its
  // longest number in characters of the sheet's font (7 pixels each, 5 of margin).
  int numbers = 0;
  for (int r = 0; r < table.RowCount(); ++r)
    for (int c = 0; c < table.ColCount(); ++c)
      if (const std::string& text = table.Cell(c, r).Text; IsSheetNumberText(text)) {
        ++numbers;
        EXPECT_GE((table.ColumnWidths[static_cast<std::size_t>(c)] - 5) / 7.0, static_cast<double>(text.size()))
            << "\"" << text << "\" in column " << c;
      }
  EXPECT_GT(numbers, 10) << "the figures of the sample's lines and unit";

  TempDir dir;
  const auto workbook = dir / "report.xlsx";
  WriteReportWorkbook(report, workbook.string());
  const auto cells = test::WorkbookCells(workbook);
  bool project = false;
  for (const auto& [reference, text] : cells)
    project = project || text == "Project information";
  EXPECT_TRUE(project);
  EXPECT_NE(test::ZipListing(workbook).find("xl/media/"), std::string::npos) << "the pictures go along";

  // Written a page at a time, the sheet holds the row under way only; the workbook is the table of
  // the whole report written at once, and a writer given up before its end leaves the old file.
  const auto atOnce = dir / "at-once.xlsx";
  WriteGridWorkbook(table, atOnce.string());
  const auto byPage = dir / "by-page.xlsx";
  test::WriteFileBytes(byPage, "the old workbook");
  {
    TReportWorkbookWriter givenUp(report, byPage.string());
    givenUp.WritePage(0);
  }
  EXPECT_EQ(test::ReadFileBytes(byPage), "the old workbook");
  TReportWorkbookWriter writer(report, byPage.string());
  EXPECT_TRUE(writer.KeepsOneRow());
  ASSERT_EQ(writer.Pages(), 3);
  for (int page = 0; page < writer.Pages(); ++page)
    writer.WritePage(page);
  writer.Finish();
  EXPECT_EQ(test::WorkbookCells(byPage), test::WorkbookCells(atOnce));
  EXPECT_EQ(test::WorkbookCells(byPage), cells);
}

// The workbook had no page setup: a spreadsheet program printed the sample report's sheet on twice
// its pages, the figures pages away from their names, the charts cut into strips. It prints as the
// report does: on the report's paper, its columns across the paper's width, and every page of
// the report beginning a printed page.
TEST(ReportCells, TheSheetPrintsAsTheReportsPages) {
  TQtTextMeasurer measurer;
  TSampleReport sample(measurer);
  const TPreparedReport report = sample.Prepare();
  const TGridCellTable table = ReportToCellTable(report);
  TempDir dir;
  const auto workbook = dir / "report.xlsx";
  WriteReportWorkbook(report, workbook.string());
  const std::string sheet = test::ZipEntry(workbook, "xl/worksheets/sheet1.xml");
  const std::string book = test::ZipEntry(workbook, "xl/workbook.xml");
  const auto attribute = [](const std::string& Xml, const std::string& Element, const std::string& Name) {
    const std::size_t at = Xml.find("<" + Element + " ");
    if (at == std::string::npos)
      return std::string("(no " + Element + ")");
    const std::size_t end = Xml.find('>', at);
    const std::size_t name = Xml.find(" " + Name + "=\"", at);
    if (name == std::string::npos || name > end)
      return std::string();
    const std::size_t value = name + Name.size() + 3;
    return Xml.substr(value, Xml.find('"', value) - value);
  };
  EXPECT_EQ(attribute(sheet, "pageSetup", "paperSize"), "9") << "A4, the report's paper";
  EXPECT_EQ(attribute(sheet, "pageSetup", "orientation"), "portrait");
  // The columns across the paper between the report's margins (96 px per inch): the scale that
  // fits them.
  const double paper = (report.PaperWidth - report.LeftMargin - report.RightMargin) / 25.4 * 96.0;
  ASSERT_GT(paper, 0.0);
  int pixels = 0;
  for (const int width : table.ColumnWidths)
    pixels += width >= 0 ? width : 64;
  ASSERT_GT(pixels, 0);
  const std::string scaleText = attribute(sheet, "pageSetup", "scale");
  const int scale = scaleText.empty() ? 100 : std::atoi(scaleText.c_str());
  EXPECT_LE(scale * pixels, 100 * paper) << "the columns fit the paper's width";
  EXPECT_TRUE(scale == 100 || (scale + 1) * pixels > 100 * paper)
      << "and no smaller than they need: " << scale << " % of " << pixels << " px";
  EXPECT_EQ(sheet.find("fitToPage"), std::string::npos) << "fit to pages would drop the page breaks";
  // A break before the first row of the second and of the third page, each after the empty row
  // that parts the pages on the sheet.
  EXPECT_EQ(attribute(sheet, "rowBreaks", "count"), "2") << "three report pages";
  const auto emptyRow = [&table](int Row) {
    for (int c = 0; c < table.ColCount(); ++c)
      if (!table.Cell(c, Row).Text.empty() || !table.Cell(c, Row).PngImage.empty())
        return false;
    return true;
  };
  std::vector<int> breaks;
  for (std::size_t at = sheet.find("<brk id=\""); at != std::string::npos; at = sheet.find("<brk id=\"", at + 1))
    breaks.push_back(std::atoi(sheet.c_str() + at + 9));
  ASSERT_EQ(breaks.size(), 2u);
  EXPECT_LT(breaks[0], breaks[1]);
  for (const int row : breaks) {
    ASSERT_GT(row, 0);
    ASSERT_LT(row, table.RowCount());
    EXPECT_TRUE(emptyRow(row - 1)) << "row " << row << " follows the row between two pages";
    EXPECT_FALSE(emptyRow(row)) << "row " << row << " begins a page";
  }
  EXPECT_NE(book.find("_xlnm.Print_Area"), std::string::npos) << "the sheet carries its print area";
  EXPECT_NE(book.find("$A$1:$"), std::string::npos) << book;
}

// A sheet holds figures as numbers, each with its unit in a cell of its own, and nothing of the
// paper's page furniture.

// A number (sign, decimals with "." or ",", exponent) and, after one space, a unit that starts
// with no digit: "1.583 kW", "-3.2E-05 bar/K".
bool IsFigureWithUnit(const std::string& Text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < Text.size() && Text[i] >= '0' && Text[i] <= '9')
      ++i;
    return i > start;
  };
  if (i < Text.size() && Text[i] == '-')
    ++i;
  if (!digits())
    return false;
  if (i < Text.size() && (Text[i] == '.' || Text[i] == ',')) {
    ++i;
    if (!digits())
      return false;
  }
  if (i < Text.size() && (Text[i] == 'e' || Text[i] == 'E')) {
    ++i;
    if (i < Text.size() && (Text[i] == '-' || Text[i] == '+'))
      ++i;
    if (!digits())
      return false;
  }
  if (i + 1 >= Text.size() || Text[i] != ' ')
    return false;
  const char first = Text[i + 1];
  if (first == ' ' || (first >= '0' && first <= '9'))
    return false;
  return Text.find(' ', i + 1) == std::string::npos;
}

TEST(ReportCells, FiguresAreNumbersWithTheirUnitsApartAndNoPageNumbers) {
  TQtTextMeasurer measurer;
  TSampleReport sample(measurer);
  TPreparedReport report = sample.Prepare();
  ASSERT_GE(report.Pages.size(), 2u);
  // Texts as the report's bands may write them: a figure with its unit in one text, a coefficient
  // in E-notation, a name; right of everything else on the first page.
  const std::pair<const char*, double> added[] = {{"1.583 kW", 100.0}, {"1.2345E-05", 130.0}, {"R404A", 160.0}};
  for (const auto& [text, top] : added) {
    auto memo = std::make_unique<TReportMemo>();
    memo->Text = text;
    memo->Left = 5000.0;
    memo->Top = top;
    memo->Width = 100.0;
    memo->Height = 20.0;
    report.Pages[0].Objects.push_back(std::move(memo));
  }
  TempDir dir;
  const auto workbook = dir / "report.xlsx";
  WriteReportWorkbook(report, workbook.string());
  const std::map<std::string, std::string> cells = test::WorkbookCells(workbook);
  const std::set<std::string> numbers = test::WorkbookNumberCells(workbook);
  const auto find = [&](const std::string& Text) {
    for (const auto& [reference, text] : cells)
      if (text == Text)
        return reference;
    return std::string();
  };
  // The cell right of a reference ("C7" -> "D7"; the sample's columns stay below Z).
  const auto right = [](std::string Reference) {
    ++Reference[0];
    return Reference;
  };
  const std::string figure = find("1.583");
  ASSERT_FALSE(figure.empty()) << "the figure stands alone";
  EXPECT_TRUE(numbers.contains(figure)) << figure << " is a number";
  EXPECT_EQ(cells.at(right(figure)), "kW") << "its unit beside it";
  const std::string coefficient = find("1.2345E-05");
  ASSERT_FALSE(coefficient.empty());
  EXPECT_TRUE(numbers.contains(coefficient)) << "a coefficient is a number";
  EXPECT_FALSE(numbers.contains(find("R404A")));

  // The check below would see a figure stored with its unit.
  ASSERT_TRUE(IsFigureWithUnit("1.583 kW") && IsFigureWithUnit("-1,2E-05 bar/K"));
  ASSERT_FALSE(IsFigureWithUnit("24.6") || IsFigureWithUnit("R404A") || IsFigureWithUnit("DN 20"));
  int sampleFigures = 0;
  for (const auto& [reference, text] : cells) {
    EXPECT_NE(text.rfind("Page ", 0), 0u) << reference << ": " << text;
    EXPECT_FALSE(IsFigureWithUnit(text)) << reference << ": " << text << " is a figure stored as text";
    sampleFigures += text == "24.6" && numbers.contains(reference) ? 1 : 0;
  }
  EXPECT_GE(sampleFigures, 1) << "the sample's cooling capacity of 24.6 kW is a number";
}

TEST(ReportOdt, ATablePerPageAndPageBreaks) {
  TQtTextMeasurer measurer;
  TSampleReport sample(measurer);
  const TPreparedReport report = sample.Prepare();
  TempDir dir;
  const auto odt = dir / "report.odt";
  WriteReportOdt(report, odt.string());
  const std::string content = test::ZipEntry(odt, "content.xml");
  ASSERT_FALSE(content.empty()) << test::ZipListing(odt);
  EXPECT_EQ(Count(content, "<table:table "), 3) << "one table per page";
  EXPECT_NE(content.find("Suction line 1"), std::string::npos);
  EXPECT_NE(content.find("Condensing unit OCU 45"), std::string::npos);
  EXPECT_NE(content.find("fo:break-before=\"page\""), std::string::npos);
  EXPECT_NE(test::ZipListing(odt).find("Pictures/"), std::string::npos);
}

// Where a written file holds a number: after Open ('#' in it stands for one or more digits), up to
// the first of Stops, ending in Unit (not part of the number) and followed by Close. With Tag,
// only the last Open inside each tag that starts so counts, as in <col min="1" width="12.5">.
struct TWrittenField {
  TWrittenField(std::string AOpen, std::string AStops, std::string AUnit, std::string AClose, std::string ATag = {})
      : Open(std::move(AOpen)), Stops(std::move(AStops)), Unit(std::move(AUnit)), Close(std::move(AClose)),
        Tag(std::move(ATag)) {}
  std::string Open;
  std::string Stops;
  std::string Unit;
  std::string Close;
  std::string Tag;
};

// Where Open matches Text at At: the end of the match, or npos.
std::size_t OpenEnd(const std::string& Text, std::size_t At, const std::string& Open) {
  std::size_t t = At;
  for (const char o : Open) {
    if (o != '#') {
      if (t >= Text.size() || Text[t] != o)
        return std::string::npos;
      ++t;
      continue;
    }
    const std::size_t digits = t;
    while (t < Text.size() && Text[t] >= '0' && Text[t] <= '9')
      ++t;
    if (t == digits)
      return std::string::npos;
  }
  return t;
}

// The number, without its unit, of a field whose value starts at Start; none when it does not end
// as the field says.
std::optional<std::string> FigureAt(const std::string& Text, std::size_t Start, const TWrittenField& Field) {
  const std::size_t stop = std::min(Text.find_first_of(Field.Stops, Start), Text.size());
  const std::string value = Text.substr(Start, stop - Start);
  if (value.size() < Field.Unit.size() ||
      value.compare(value.size() - Field.Unit.size(), Field.Unit.size(), Field.Unit) != 0 ||
      Text.compare(stop, Field.Close.size(), Field.Close) != 0)
    return std::nullopt;
  return value.substr(0, value.size() - Field.Unit.size());
}

std::vector<std::string> FiguresIn(const std::string& Text, const TWrittenField& Field) {
  std::vector<std::string> figures;
  if (!Field.Tag.empty()) {
    for (std::size_t tag = Text.find(Field.Tag); tag != std::string::npos; tag = Text.find(Field.Tag, tag + 1)) {
      const std::size_t close = std::min(Text.find('>', tag), Text.size());
      for (std::size_t at = close; at-- > tag + Field.Tag.size();) {
        const std::size_t end = OpenEnd(Text, at, Field.Open);
        if (end == std::string::npos || end > close)
          continue;
        if (const auto figure = FigureAt(Text, end, Field))
          figures.push_back(*figure);
        break;
      }
    }
    return figures;
  }
  for (std::size_t at = 0; at < Text.size();) {
    const std::size_t end = OpenEnd(Text, at, Field.Open);
    const std::optional<std::string> figure = end == std::string::npos ? std::nullopt : FigureAt(Text, end, Field);
    if (!figure) {
      ++at;
      continue;
    }
    figures.push_back(*figure);
    at = end + figure->size() + Field.Unit.size() + Field.Close.size();
  }
  return figures;
}

// Every number a file holds reads as a number with a point whatever the process's locale: under
// a German desktop (its decimal comma) the text document held fo:font-size="8,5pt", which a
// reader takes as 85 pt, and column widths it drops; the workbook width="10,7109375"; the
// equation-solver text of a compressor's polynomials could not be made at all.
TEST(ExportedNumbers, ReadBackUnderADecimalCommaLocale) {
  TQtTextMeasurer measurer;
  TSampleReport sample(measurer);
  const TPreparedReport report = sample.Prepare();
  std::set<double> fontSizes;
  for (const TPreparedPage& page : report.Pages)
    for (const auto& object : page.Objects)
      if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()); memo != nullptr)
        fontSizes.insert(memo->Font.Size);
  TGridCellTable grid(2, 2);
  grid.ColumnWidths = {80, 45};
  grid.SetText(0, 0, "64.9");
  grid.SetText(1, 1, "-32,2");

  const test::TProcessLocale german(test::DecimalCommaLocale);
  ASSERT_TRUE(german.Switched()) << test::NoDecimalCommaLocale;
  TempDir dir;
  struct TCase {
    const char* What;
    std::function<std::string()> Written;
    // Where the numbers stand.
    std::vector<TWrittenField> Fields;
    std::set<double> AmongThem;
  };
  const TCase cases[] = {
      {"the report as a text document",
       [&] {
         WriteReportOdt(report, (dir / "report.odt").string());
         return test::ZipEntry(dir / "report.odt", "content.xml");
       },
       {{"fo:font-size=\"", "\"", "pt", "\""},
        {"style:column-width=\"", "\"", "in", "\""},
        {"style:width=\"", "\"", "in", "\""},
        {"svg:width=\"", "\"", "in", "\""}},
       fontSizes},
      {"the report as a workbook",
       [&] {
         WriteReportWorkbook(report, (dir / "report.xlsx").string());
         return test::ZipEntry(dir / "report.xlsx", "xl/worksheets/sheet1.xml");
       },
       {{"width=\"", "\"", "", "\"", "<col "}, {"<v>", "<", "", "</v>"}, {" ht=\"", "\"", "", "\""}},
       {24.6}},
      {"a grid's workbook written on another thread",
       [&] {
         std::thread worker([&] { WriteGridWorkbook(grid, (dir / "grid.xlsx").string()); });
         worker.join();
         return test::ZipEntry(dir / "grid.xlsx", "xl/worksheets/sheet1.xml");
       },
       {{"width=\"", "\"", "", "\"", "<col "}, {"<v>", "<", "", "</v>"}},
       {64.9, -32.2}},
      {"the equation-solver text of a compressor's polynomials",
       [] {
         TCapacityPolynomials set;
         set.Refrigerant = "R404A";
         set.Polynomials.Q = {1.5, -2.25, 0, 0, 0, 0, 0, 0, 0, 123456.125};
         set.Polynomials.W = {8.5, 0, 0, 0, 0, 0, 0, 0, 0, 0};
         TStringList lines;
         set.GetEESCode(lines, false);
         return lines.Text();
       },
       {{"C_# = ", ";\r\n", "", ""}},
       {1.5, -2.25, 123456.125, 8.5}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string text = c.Written();
    std::set<double> read;
    for (const TWrittenField& field : c.Fields)
      for (const std::string& figure : FiguresIn(text, field)) {
        double value = 0.0;
        const auto [end, error] = std::from_chars(figure.data(), figure.data() + figure.size(), value);
        EXPECT_TRUE(error == std::errc() && end == figure.data() + figure.size()) << field.Open << ": \"" << figure << "\"";
        read.insert(value);
      }
    for (const double expected : c.AmongThem)
      EXPECT_TRUE(read.contains(expected)) << expected << " is not among the numbers read back";
  }
}

// A text document dropped before it is finished (the export cancelled), after any number of its
// pages, leaves the old file as it was and nothing of what it wrote aside; one finished replaces
// it. A target that cannot be written is told naming the file.
TEST(ReportOdt, OnlyAFinishedDocumentReplacesTheFileAndNothingStaysAside) {
  TQtTextMeasurer measurer;
  TSampleReport sample(measurer);
  const TPreparedReport report = sample.Prepare();
  const int pages = static_cast<int>(report.Pages.size());
  TempDir dir;
  const auto aside = dir / "aside";
  std::filesystem::create_directory(aside);
  const test::TTemporaryFolder temporary(aside);
  const auto odt = dir / "report.odt";
  for (int written = 0; written <= pages; ++written)
    for (const bool finish : {false, true}) {
      if (finish && written < pages)
        continue;
      SCOPED_TRACE(std::to_string(written) + " pages" + (finish ? ", finished" : ", dropped"));
      test::WriteFileBytes(odt, "kept");
      {
        TReportTextWriter writer(report, odt.string());
        EXPECT_EQ(writer.Pages(), pages);
        for (int page = 0; page < written; ++page)
          writer.WritePage(page);
        EXPECT_FALSE(std::filesystem::is_empty(aside)) << "the writer puts its pages aside there";
        if (finish)
          writer.Finish();
      }
      if (finish)
        EXPECT_NE(test::ZipEntry(odt, "content.xml").find("Condensing unit OCU 45"), std::string::npos);
      else
        EXPECT_EQ(test::ReadFileBytes(odt), "kept");
      EXPECT_TRUE(std::filesystem::is_empty(aside)) << "nothing written aside stays";
    }
  const auto nowhere = dir / "no-folder" / "report.odt";
  try {
    WriteReportOdt(report, nowhere.string());
    ADD_FAILURE() << "a document written into a folder that does not exist";
  } catch (const EFileWriteError& Error) {
    EXPECT_NE(std::string(Error.what()).find(nowhere.string()), std::string::npos) << Error.what();
  }
  EXPECT_TRUE(std::filesystem::is_empty(aside));
}

TEST(GuardedExport, AFileInUseIsRefusedAndKept) {
  TempDir dir;
  const auto target = dir / "bill.rtf";
  test::WriteFileBytes(target, "the old bill");
  // An office program holds the file.
  test::WriteFileBytes(dir / ".~lock.bill.rtf#", "user");
  test::TScriptedUser user;
  bool written = false;
  EXPECT_FALSE(GuardedExport(target.string(), [&] { written = true; }));
  EXPECT_FALSE(written);
  ASSERT_EQ(user->Messages.size(), 1u);
  EXPECT_EQ(user->Messages[0].Kind, TMessageKind::mkError);
  EXPECT_NE(user->Messages[0].Text.find(target.string()), std::string::npos) << "the message names the file";
  EXPECT_EQ(test::ReadFileBytes(target), "the old bill");
  std::filesystem::remove(dir / ".~lock.bill.rtf#");

  // A write that fails tells why and leaves the old file.
  EXPECT_FALSE(GuardedExport(target.string(), [] { throw EFileWriteError("Cannot write \"bill.rtf\": disk full"); }));
  EXPECT_EQ(user->Messages.back().Text, "Cannot write \"bill.rtf\": disk full");
  EXPECT_EQ(test::ReadFileBytes(target), "the old bill");

  TBomGrid grid = BomGridHead({});
  EXPECT_TRUE(GuardedExport(target.string(), [&] { WriteBomRtf(grid, {40, 30, 80, 160, 60, 120, 50}, target.string()); }));
  EXPECT_EQ(test::ReadFileBytes(target).rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(user->Messages.size(), 2u);
}

} // namespace
} // namespace fp
