/*
 * Lays report bands out on a page and checks where their texts, pictures and tables land, with a
 * measurer of fixed character widths so that positions can be worked out by hand. A test fills a
 * band and calls AddBand, which places objects on the page and enters the band in a shared list.
 * Grid copies enter a second, sub band whose table must be filled by FillCrossView before its
 * cells and column widths are read. Some tests go on to print that sub band through the report
 * engine and look at the finished page. Charts are compared as pictures.
 */
#include "ui/foundation/CReportBands.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ReportTestSupport.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/ULongWork.h"

namespace fp {
namespace {

using test::TFakeMeasurer;

// With the fake measurer at the report font size 10: a plain character is 5 units wide, a bold
// one 6, a memo adds 2 x 2 units of gap; a line is 15 high, a memo 17.
constexpr double Plain = 5.0;
constexpr double Bold = 6.0;
constexpr double Gaps = 4.0;
// A memo holding one blank: 5 + 4 = 9 units, the distance kept between neighbouring columns.
constexpr double Space = Plain + Gaps;
// A printed row is a memo of 17 plus 4, so rows follow each other every 21 units.
constexpr double LineHeight = 17.0 + 4.0;

// Width of a memo of so many characters: four plain ones take 4 * 5 + 4 = 24, eleven bold ones 11
// * 6 + 4 = 70. Grid tests pass 4 as the width, since tables print in 8 point instead of 10.
double Memo(int Characters, double CharWidth = Plain) { return Characters * CharWidth + Gaps; }

// Measurer is declared before Page, which is built with it. Page and BandList live for one test,
// so bands placed in turn within it pile up in both and their indexes in BandList run on.
class ReportBandsTest : public testing::Test {
protected:
  ReportBandsTest() : Page(Measurer) { SetupReportPage(Page, TPageOrientation::poPortrait); }

  // The memos of the band last placed, in the order they were added.
  static std::vector<const TReportMemo*> Memos(const TReportBand& Band) {
    std::vector<const TReportMemo*> memos;
    for (const auto& object : Band.Objects)
      if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()))
        memos.push_back(memo);
    return memos;
  }
  // Finds the first memo with exactly this text, or null. A wrapped caption is split over several
  // memos and is not found by its full text.
  static const TReportMemo* MemoWithText(const TReportBand& Band, const std::string& Text) {
    for (const TReportMemo* memo : Memos(Band))
      if (memo->Text == Text)
        return memo;
    return nullptr;
  }

  // A copy of Grid's rows and columns up to LastRow and LastCol as they stand (not transposed),
  // placed on the page and its table filled.
  TfrxBandInfo& PlaceGridCopy(const TGridCellTable& Grid, int LastRow, int LastCol) {
    // Replaces the band of an earlier call, so a test should finish with one copy before it places
    // the next.
    GridBand = std::make_unique<TAdvSGBand>();
    GridBand->SetAdvSG(Grid);
    GridBand->Transpose = false;
    GridBand->LastRow = LastRow;
    GridBand->LastCol = LastCol;
    GridBand->AddBand(Page, BandList);
    // The table hangs on the sub band, which AddBand enters last.
    TfrxBandInfo& info = BandList.Items(BandList.Count() - 1);
    // Fills the cells and works out the column widths.
    BandList.FillCrossView(*info.CrossView());
    return info;
  }

  // The picture a chart band places on a portrait page of its own.
  QImage PlacedChart(TChartBand& Band) {
    // With a new page for each call, two pictures can differ only by the chart and not by what was
    // placed before.
    TReportPage page(Measurer);
    SetupReportPage(page, TPageOrientation::poPortrait);
    Band.AddBand(page, BandList);
    for (const auto& object : Band.Band()->Objects)
      if (const auto* picture = dynamic_cast<const TReportPicture*>(object.get()))
        return picture->Picture();
    // No picture placed gives a null image; tests check for that, since two null images would
    // compare equal.
    return QImage();
  }

  TFakeMeasurer Measurer;
  TReportPage Page;
  TfrxBandList BandList;
  std::unique_ptr<TAdvSGBand> GridBand;
};

TEST_F(ReportBandsTest, PageMeasuresFollowTheWidestValuesAndUnits) {
  TColumnBand band;
  // The widest entries set the columns: "0.0421" (6 characters) and "kg/s" (4) on the left,
  // "12.35" (5) and "m/s" (3) on the right. The captions do not shape the value and unit columns.
  AddColumnValue(band.LeftColumn(), "Evaporating temperature", "-10.0", "°C");
  AddColumnValue(band.LeftColumn(), "Mass flow", "0.0421", "kg/s");
  AddColumnValue(band.RightColumn(), "Velocity", "12.35", "m/s");
  AddColumnValue(band.InfoLines(), "Refrigerant", "R448A", "");
  AddColumnValue(band.InfoLines(), "Valve house", "ICV 25", "");
  band.AddBand(Page, BandList);
  const TPageMeasures& m = band.PageMeasures();

  // The text width of a portrait A4 page, 210 mm less twice 15 mm.
  const double width = MmToUnits(180);
  const double farRight = width - MmToUnits(1);
  const double unitRight0 = width / 2 - MmToUnits(5);
  // Columns are worked out from right to left: the unit column takes 24 units for "kg/s", then 9
  // units of space, and there the values end.
  const double valueRight0 = unitRight0 - Memo(4) - Space;  // "kg/s" is the widest unit
  const double valueRight1 = farRight - Memo(3) - Space;    // "m/s"
  // The expected numbers are built from the page width and the memo widths alone, not from other
  // measures of the band, so one wrong column does not hide another. Both info captions have 11
  // characters, which gives the 70 bold units used for their column.
  const struct {
    const char* What;
    double Actual, Expected;
  } cases[] = {
      {"client width: A4 less 2 x 15 mm", m.ClientWidth, width},
      {"client height: A4 less 5 + 10 mm", m.ClientHeight, MmToUnits(282)},
      {"far right", m.FarRight, farRight},
      {"line height: bold sample + 4", m.LineHeight, LineHeight},
      {"widest text", m.MaxWidth, farRight - MmToUnits(1)},
      {"left unit column ends 5 mm left of the middle", m.ColUnit[0][cbRight], unitRight0},
      {"left unit column starts by the widest unit", m.ColUnit[0][cbLeft], unitRight0 - Memo(4)},
      {"left value column ends a space before", m.ColValue[0][cbRight], valueRight0},
      {"left value column starts by the widest value", m.ColValue[0][cbLeft], valueRight0 - Memo(6)},
      {"left caption column starts 1 mm in", m.ColHeader[0][cbLeft], MmToUnits(1)},
      {"left caption column ends a space before the values", m.ColHeader[0][cbRight], valueRight0 - Memo(6) - Space},
      {"right unit column ends at the far right", m.ColUnit[1][cbRight], farRight},
      {"right value column", m.ColValue[1][cbLeft], valueRight1 - Memo(5)},
      {"right caption column starts 5 mm right of the middle", m.ColHeader[1][cbLeft], width / 2 + MmToUnits(5)},
      {"info caption column: 1 mm ...", m.InfoColHeader[cbLeft], MmToUnits(1)},
      {"... to 2 mm beyond the widest bold caption", m.InfoColHeader[cbRight], MmToUnits(2) + Memo(11, Bold)},
      {"info values two spaces further", m.InfoColValue[cbLeft], MmToUnits(2) + Memo(11, Bold) + 2 * Space},
      {"info values run to the far right", m.InfoColValue[cbRight], farRight},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.Actual, c.Expected, 1e-9) << c.What;
}

TEST_F(ReportBandsTest, ColumnBandPlacesRowsUnderItsHeader) {
  TColumnBand band;
  band.Header = "Liquid line";
  AddColumnValue(band.LeftColumn(), "Capacity", "12.5", "kW");
  // The last two arguments are the flag for a caption that may use the whole line, off here, and
  // the one that prints the row in red.
  AddColumnValue(band.LeftColumn(), "Pressure drop", "0.12", "bar", false, true);
  AddColumnValue(band.RightColumn(), "Velocity", "0.8", "m/s");
  AddColumnValue(band.InfoLines(), "Note", "check", "");
  band.AddBand(Page, BandList);
  ASSERT_EQ(BandList.Count(), 1);
  const TReportBand& placed = *BandList.Items(0).frxBand;
  EXPECT_EQ(placed.Kind, TReportBandKind::bkDetailData);
  EXPECT_TRUE(placed.Stretched);
  EXPECT_EQ(BandList.Items(0).mmAfterBand, 5);
  EXPECT_TRUE(BandList.Items(0).WithPrevious);

  // Header text of 12 point: 12 * 1.5 + 2 = 20 units, and 1 mm below it before the first row.
  const double headerHeight = 12 * 1.5 + 2 + MmToUnits(1);
  EXPECT_NEAR(band.HeaderHeight(), headerHeight, 1e-9);
  const TPageMeasures& m = band.PageMeasures();
  const TReportMemo* header = MemoWithText(placed, "Liquid line");
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->Font.Bold);
  EXPECT_DOUBLE_EQ(header->Font.Size, 12);
  EXPECT_NEAR(header->Left, MmToUnits(1), 1e-9);

  // The left half has two rows and the right half one. The info line starts below the longer half,
  // which puts it two lines under the header, not one.
  const struct {
    const char* Text;
    double Left, Top;
    THAlign Align;
    QColor Color;
  } cases[] = {
      {"Capacity", m.ColHeader[0][cbLeft], headerHeight, THAlign::haLeft, Qt::black},
      {"12.5", m.ColValue[0][cbLeft], headerHeight, THAlign::haRight, Qt::black},
      {"kW", m.ColUnit[0][cbLeft], headerHeight, THAlign::haLeft, Qt::black},
      {"Pressure drop", m.ColHeader[0][cbLeft], headerHeight + LineHeight, THAlign::haLeft, Qt::red},
      {"bar", m.ColUnit[0][cbLeft], headerHeight + LineHeight, THAlign::haLeft, Qt::red},
      {"Velocity", m.ColHeader[1][cbLeft], headerHeight, THAlign::haLeft, Qt::black},
      {"Note", m.InfoColHeader[cbLeft], headerHeight + 2 * LineHeight, THAlign::haLeft, Qt::black},
      {"check", m.InfoColValue[cbLeft], headerHeight + 2 * LineHeight, THAlign::haLeft, Qt::black},
  };
  for (const auto& c : cases) {
    const TReportMemo* memo = MemoWithText(placed, c.Text);
    ASSERT_NE(memo, nullptr) << c.Text;
    EXPECT_NEAR(memo->Left, c.Left, 1e-9) << c.Text;
    EXPECT_NEAR(memo->Top, c.Top, 1e-9) << c.Text;
    EXPECT_NEAR(memo->Height, LineHeight, 1e-9) << c.Text;
    EXPECT_EQ(memo->HAlign, c.Align) << c.Text;
    EXPECT_EQ(memo->Color, c.Color) << c.Text;
  }
  EXPECT_TRUE(MemoWithText(placed, "Note")->Font.Bold) << "info captions are bold";
  EXPECT_TRUE(MemoWithText(placed, "check")->Font.Italic) << "info values italic";
  // The width is the column's, not that of the text "Capacity".
  EXPECT_NEAR(MemoWithText(placed, "Capacity")->Width, m.ColHeader[0][cbRight] - m.ColHeader[0][cbLeft], 1e-9)
      << "a caption is clipped to its column";
  // Two column rows and one info line make three lines of 21 units under the header.
  EXPECT_NEAR(placed.PrintedHeight(), headerHeight + 3 * LineHeight, 1e-9) << "the band reaches its last row";
}

TEST_F(ReportBandsTest, OneLinerCaptionUsesTheWholeLine) {
  TColumnBand band;
  // The fifth argument lets the caption run past its column. Value and unit are empty, so nothing
  // stands in its way.
  AddColumnValue(band.LeftColumn(), "A caption that may run on", "", "", true);
  band.AddBand(Page, BandList);
  const TReportMemo* memo = MemoWithText(*band.Band(), "A caption that may run on");
  ASSERT_NE(memo, nullptr);
  EXPECT_NEAR(memo->Right(), band.PageMeasures().FarRight, 1e-9);
}

TEST_F(ReportBandsTest, EmptyColumnBandAddsNothing) {
  TColumnBand band;
  // A header alone is no content and must not bring a band onto the page.
  band.Header = "Nothing to say";
  band.AddBand(Page, BandList);
  EXPECT_EQ(BandList.Count(), 0) << "no band info";
  EXPECT_TRUE(Page.Bands().empty()) << "no band, not even its frame";

  TLineElementBand element;
  // A value on the right is not enough for this kind of band, although a plain column band would
  // print it.
  AddColumnValue(element.RightColumn(), "Only right", "1", "");
  element.AddBand(Page, BandList);
  EXPECT_EQ(BandList.Count(), 0) << "a line element looks at its picture, left column and info lines only";

  TAdvSGBand grid;
  grid.AddBand(Page, BandList);
  TChartBand chart;
  chart.AddBand(Page, BandList);
  EXPECT_EQ(BandList.Count(), 0) << "a grid band without anything and a chart band without a chart";
}

// An info caption of three words of which only two fit: two rows, the value on the second.
TEST_F(ReportBandsTest, InfoCaptionWrapsAndItsValueGoesOnTheLastRow) {
  // Leaves 80 mm of text width, chosen so that two of the words below fit on a row and three do
  // not.
  Page.PaperWidth = 100.0;
  Page.LeftMargin = Page.RightMargin = 10.0;
  // Bold, two words with their blank need 41 * 6 + 4 = 250 units and three need 62 * 6 + 4 = 376.
  const std::string word(20, 'w');
  const std::string caption = word + " " + word + " " + word;
  TColumnBand band;
  AddColumnValue(band.InfoLines(), caption, "5 K", "");
  band.AddBand(Page, BandList);
  const TPageMeasures& m = band.PageMeasures();
  // These two checks guard the setup: with another page width the test would no longer show a wrap
  // after the second word.
  ASSERT_LT(Memo(41, Bold), m.MaxWidth) << "two words fit";
  ASSERT_GT(Memo(62, Bold), m.MaxWidth) << "three do not";

  const double top = band.FirstYAfterHeader();
  const TReportMemo* first = MemoWithText(*band.Band(), word + " " + word);
  // The first row holds two words, so an exact match on a single word can only be the second row.
  const TReportMemo* second = MemoWithText(*band.Band(), word);
  const TReportMemo* value = MemoWithText(*band.Band(), "5 K");
  ASSERT_TRUE(first != nullptr && second != nullptr && value != nullptr);
  EXPECT_NEAR(first->Top, top, 1e-9);
  EXPECT_NEAR(second->Top, top + LineHeight, 1e-9);
  EXPECT_NEAR(value->Top, top + LineHeight, 1e-9) << "the value stands on the second row";
  EXPECT_TRUE(value->Font.Italic);
  // The value column normally starts behind the widest caption. Here that place would lie off the
  // page, so it has to be limited by the page width.
  EXPECT_LE(value->Left + Memo(3), m.FarRight + 1e-9) << "and on the paper, though the caption is wider than it";
  EXPECT_LE(second->Left + Memo(20, Bold), value->Left) << "left of its value";
  EXPECT_NEAR(band.Band()->PrintedHeight(), top + 2 * LineHeight, 1e-9);
}

TEST_F(ReportBandsTest, WrapText) {
  const TReportFont font{"Sans", 10, false, false};  // 5 units a character, 4 of gaps
  // A text of n characters takes 5 * n + 4 units. The whole text may be as wide as the limit, but
  // a part of it must be narrower: "aaa bbb" with 39 units fits 40 and not 39. For the compound,
  // "xx aaaa-bbbb" needs 64 of 60 units, while "xx aaaa-" needs 44 and stays on the first line.
  const struct {
    const char* Text;
    double MaxWidth;
    std::vector<std::string> Lines;
    const char* Why;
  } cases[] = {
      {"aaa bbb ccc", 59, {"aaa bbb ccc"}, "the whole text fits (55 + 4)"},
      {"aaa bbb ccc", 58, {"aaa bbb", "ccc"}, "one unit too narrow"},
      {"aaa bbb ccc", 39, {"aaa", "bbb", "ccc"}, "a line must be strictly narrower: \"aaa bbb\" is 39"},
      {"aaa bbb ccc", 40, {"aaa bbb", "ccc"}, "\"aaa bbb\" at 39 fits 40"},
      {"aaaaaaaaaaaa bb", 20, {"aaaaaaaaaaaa", "bb"}, "a word wider than the line stays whole"},
      {"aa  bb", 20, {"aa ", "bb"}, "every space separates; the empty word joins the first"},
      {"loss (11.1 / %):", 60, {"loss", "(11.1 / %):"}, "a bracketed group (59) stays on one line"},
      {"loss (11.1 / %):", 50, {"loss", "(11.1 /", "%):"}, "a group wider than a line breaks at its spaces"},
      {"a [b c] d", 30, {"a", "[b c]", "d"}, "square brackets too"},
      {"aaaa-bbbb", 40, {"aaaa-", "bbbb"}, "a compound word breaks after its hyphen (\"aaaa-\" is 29)"},
      {"xx aaaa-bbbb", 60, {"xx aaaa-", "bbbb"}, "its first part stays after the space"},
      {"aa-bb cc", 40, {"aa-bb", "cc"}, "a compound that fits stays whole"},
      {"-32 bis -5", 30, {"-32", "bis", "-5"}, "a sign before a number is no hyphen"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TBaseReportBand::WrapText(Measurer, c.Text, font, c.MaxWidth), c.Lines) << c.Why;
}

TEST_F(ReportBandsTest, SelectionHeaderBarIsDarkWithWhiteTextAndNoFrame) {
  TBaseReportBandList bands;
  AddReportHeaderBand(bands, "Suction line 1", true);
  ASSERT_EQ(bands.size(), 1u);
  bands[0]->AddBand(Page, BandList);
  const TReportBand& placed = *BandList.Items(0).frxBand;
  EXPECT_TRUE(placed.StartNewPage);
  // Gathers the shapes, because a frame around the band would show up as a second one beside the
  // bar.
  std::vector<const TReportShape*> shapes;
  for (const auto& object : placed.Objects)
    if (const auto* shape = dynamic_cast<const TReportShape*>(object.get()))
      shapes.push_back(shape);
  ASSERT_EQ(shapes.size(), 1u) << "the bar only: a header band has no outer frame";
  EXPECT_EQ(shapes[0]->Fill, QColor(0x7F, 0x7F, 0x7F));
  EXPECT_FALSE(shapes[0]->Frame.has_value());
  // The bar spans the full text width of the page.
  EXPECT_NEAR(shapes[0]->Width, MmToUnits(180), 1e-9);
  const TReportMemo* text = MemoWithText(placed, "Suction line 1");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Color, QColor(Qt::white));
  EXPECT_TRUE(text->Font.Bold);
  EXPECT_EQ(text->VAlign, TVAlign::vaCenter);
}

TEST_F(ReportBandsTest, MasterBandListsTheProjectInformation) {
  TMasterReportBand band;
  band.Header = "Project information";
  // Raises the header from 20 units and 1 mm, as the column band has it, to 20 units and 6 mm.
  band.AdditionalHeaderSpace = true;
  AddColumnValue(band.InfoLines(), "Project name:", "Cold store 4", "");
  AddColumnValue(band.InfoLines(), "Created by:", "A. Engineer", "");
  band.AddBand(Page, BandList);
  const TReportBand& placed = *band.Band();
  EXPECT_EQ(placed.Kind, TReportBandKind::bkMasterData);
  EXPECT_NEAR(band.HeaderHeight(), 20 + MmToUnits(6), 1e-9) << "the taller header bar";
  const TReportMemo* value = MemoWithText(placed, "A. Engineer");
  ASSERT_NE(value, nullptr);
  // The second info line, one row below the first; this band has no column rows in front of its
  // info lines.
  EXPECT_NEAR(value->Top, band.HeaderHeight() + LineHeight, 1e-9);
  EXPECT_NEAR(value->Left, band.PageMeasures().InfoColValue[cbLeft], 1e-9);
  EXPECT_FALSE(value->Font.Italic) << "the project band prints its values plainly";
}

TEST_F(ReportBandsTest, ALongColumnCaptionWrapsAndItsRowsStaySideBySide) {
  // A caption wider than its column was cut ("Evaporating dew point temperatu").
  TColumnBand band;
  // 33 characters and six times 18 more make 141, or 709 units in the plain font, far wider than a
  // caption column in half a page.
  std::string caption = "Evaporating dew point temperature";
  for (int i = 0; i < 6; ++i)
    caption += " of the evaporator";
  AddColumnValue(band.LeftColumn(), caption, "-10.0", "°C");
  AddColumnValue(band.LeftColumn(), "Mass flow", "0.0421", "kg/s");
  AddColumnValue(band.RightColumn(), "Velocity", "12.35", "m/s");
  AddColumnValue(band.RightColumn(), "Density", "1.2", "kg/m³");
  band.AddBand(Page, BandList);
  const TPageMeasures& m = band.PageMeasures();
  const double captionWidth = m.ColHeader[0][cbRight] - m.ColHeader[0][cbLeft];

  std::vector<const TReportMemo*> rows;
  std::string joined;
  // Picks the rows of the long caption: memos at the left edge of the caption column, below the
  // header, without the other caption of that column.
  for (const TReportMemo* memo : Memos(*band.Band()))
    if (memo->Left == m.ColHeader[0][cbLeft] && memo->Top >= band.FirstYAfterHeader() && memo->Text != "Mass flow") {
      rows.push_back(memo);
      // Joined with single blanks, the rows must give back the caption, which shows that the
      // breaks fell at blanks and no word was dropped or printed twice.
      joined += (joined.empty() ? "" : " ") + memo->Text;
    }
  ASSERT_GE(rows.size(), 2u) << "the caption wraps";
  EXPECT_EQ(joined, caption) << "no word is lost";
  // Each row has to fit its column in the plain font, otherwise its end would be cut again.
  for (const TReportMemo* row : rows)
    EXPECT_LE(Memo(static_cast<int>(row->Text.size())), captionWidth + 1e-9) << row->Text;

  const TReportMemo* value = MemoWithText(*band.Band(), "-10.0");
  ASSERT_NE(value, nullptr);
  EXPECT_NEAR(value->Top, rows.back()->Top, 1e-9) << "the value stands on the caption's last row";
  const TReportMemo* massFlow = MemoWithText(*band.Band(), "Mass flow");
  const TReportMemo* density = MemoWithText(*band.Band(), "Density");
  ASSERT_NE(massFlow, nullptr);
  ASSERT_NE(density, nullptr);
  // The next row starts below the last caption row, not one line below the first.
  EXPECT_NEAR(massFlow->Top, rows.back()->Top + LineHeight, 1e-9);
  // "Velocity" takes one row, yet "Density" moves down with "Mass flow": the taller half sets the
  // height of the row for both.
  EXPECT_NEAR(density->Top, massFlow->Top, 1e-9) << "the second rows of both halves stay side by side";
  // A value on the right whose own caption did not wrap stays on the first row.
  EXPECT_NEAR(MemoWithText(*band.Band(), "Velocity")->Top, rows.front()->Top, 1e-9);
}

TEST_F(ReportBandsTest, MasterBandWrapsALongValueRightOfTheCaptions) {
  // A comment longer than the page once moved every value left over the captions.
  TMasterReportBand band;
  band.Header = "Project information";
  AddColumnValue(band.InfoLines(), "Project name:", "Cold store", "");
  std::string comment;
  for (int i = 0; i < 40; ++i)
    comment += "word ";
  // Ends the text without a blank, so that the rows joined by single blanks can equal it. It has
  // 40 * 5 + 3 = 203 characters, or 1019 units.
  comment += "end";
  AddColumnValue(band.InfoLines(), "Comments:", comment, "");
  AddColumnValue(band.InfoLines(), "Created by:", "A. Engineer", "");
  band.AddBand(Page, BandList);
  const TReportBand& placed = *band.Band();

  const TReportMemo* caption = MemoWithText(placed, "Project name:");
  const TReportMemo* name = MemoWithText(placed, "Cold store");
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(name, nullptr);
  // The widest caption, "Project name:", has 13 characters; counting them in the plain width gives
  // a lower bound for where values may begin.
  EXPECT_GE(name->Left, caption->Left + Memo(13)) << "the value starts after the widest caption";

  std::vector<const TReportMemo*> rows;
  std::string joined;
  // Rows of the comment begin with "word", except a last row that may hold "end" alone.
  for (const TReportMemo* memo : Memos(placed))
    if (memo->Text.rfind("word", 0) == 0 || memo->Text == "end") {
      rows.push_back(memo);
      joined += (joined.empty() ? "" : " ") + memo->Text;
    }
  ASSERT_GE(rows.size(), 2u) << "the comment wraps";
  EXPECT_EQ(joined, comment) << "no word is lost";
  // The rows must share the left edge of the short value above, end on the paper and follow each
  // other line by line.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_NEAR(rows[i]->Left, name->Left, 1e-9);
    EXPECT_LE(rows[i]->Left + Memo(static_cast<int>(rows[i]->Text.size())), band.PageMeasures().FarRight + 1e-9)
        << "row " << i << " stays on the paper";
    EXPECT_NEAR(rows[i]->Top, rows[0]->Top + static_cast<double>(i) * LineHeight, 1e-9);
  }
  const TReportMemo* after = MemoWithText(placed, "A. Engineer");
  ASSERT_NE(after, nullptr);
  EXPECT_NEAR(after->Top, rows.back()->Top + LineHeight, 1e-9) << "the next line comes below the wrapped rows";
}

TEST_F(ReportBandsTest, LineElementPictureStandsLeftOfTheColumns) {
  TLineElementBand band;
  band.ElementBitmap = QImage(40, 30, QImage::Format_RGB32);
  band.ElementBitmap.fill(Qt::blue);
  AddColumnValue(band.LeftColumn(), "Kv", "2.5", "m³/h");
  band.AddBand(Page, BandList);
  // The picture's 40 units, its distance of 4 from the edge and 5 mm behind it.
  const double margin = 40 + 4 + MmToUnits(5);
  // Without a picture the captions start at 1 mm and the left units end 5 mm before the middle.
  // Both move right by the same margin, so the columns keep their widths.
  EXPECT_NEAR(band.PageMeasures().ColHeader[0][cbLeft], MmToUnits(1) + margin, 1e-9);
  EXPECT_NEAR(band.PageMeasures().ColUnit[0][cbRight], MmToUnits(180) / 2 - MmToUnits(5) + margin, 1e-9);
  const TReportPicture* picture = nullptr;
  for (const auto& object : band.Band()->Objects)
    if (const auto* p = dynamic_cast<const TReportPicture*>(object.get()))
      picture = p;
  ASSERT_NE(picture, nullptr);
  EXPECT_DOUBLE_EQ(picture->Left, 4);
  EXPECT_NEAR(picture->Top, band.FirstYAfterHeader() + 4, 1e-9);
  EXPECT_DOUBLE_EQ(picture->Width, 40);
}

TEST_F(ReportBandsTest, ColumnPictureAboveOrBelow) {
  // Each position gets a page of its own, so that the band starts from the same place.
  for (const TBitmapPos position : {TBitmapPos::bpTop, TBitmapPos::bpBottom}) {
    TReportPage page(Measurer);
    SetupReportPage(page, TPageOrientation::poPortrait);
    TColumnBand band;
    band.Bitmap = QImage(100, 50, QImage::Format_RGB32);
    band.BitmapPos = position;
    AddColumnValue(band.LeftColumn(), "Capacity", "12.5", "kW");
    band.AddBand(page, BandList);
    const TReportMemo* row = MemoWithText(*band.Band(), "Capacity");
    const TReportPicture* picture = nullptr;
    for (const auto& object : band.Band()->Objects)
      if (const auto* p = dynamic_cast<const TReportPicture*>(object.get()))
        picture = p;
    ASSERT_TRUE(row != nullptr && picture != nullptr);
    EXPECT_NEAR(picture->Left, (MmToUnits(180) - 100) / 2, 1e-9) << "centred";
    const double y = band.FirstYAfterHeader();
    // Above the rows, the picture starts 4 below the header and is 50 high with 4 more under it,
    // so the first row stands 58 units down. Below them, it follows one row of 21 units and a gap
    // of 4.
    if (position == TBitmapPos::bpTop) {
      EXPECT_NEAR(picture->Top, y + 4, 1e-9);
      EXPECT_NEAR(row->Top, y + 4 + 50 + 4, 1e-9) << "the rows below the picture";
    } else {
      EXPECT_NEAR(row->Top, y, 1e-9);
      EXPECT_NEAR(picture->Top, y + LineHeight + 4, 1e-9) << "the picture below the rows";
    }
  }
}

TEST_F(ReportBandsTest, ChartBandTakesAThirdOfAPortraitPageAndTheRestOfALandscapePage) {
  QChartView view;
  auto* series = new QLineSeries();
  series->append(0, 1);
  series->append(10, 5);
  view.chart()->addSeries(series);
  view.chart()->createDefaultAxes();
  // A small view, so that the check at the end can tell whether drawing at page size changed it.
  view.resize(200, 100);

  for (const TPageOrientation orientation : {TPageOrientation::poPortrait, TPageOrientation::poLandscape}) {
    TReportPage page(Measurer);
    SetupReportPage(page, orientation);
    TChartBand band;
    band.TakeChart(view);
    band.AddBand(page, BandList);
    const TReportBand& placed = *band.Band();
    // The chart's space: the text width less 10 mm, in whole units. Its height is a third of the
    // page in portrait; in landscape it is what the header and 10 mm leave.
    const double w = std::round(page.ClientWidth() - MmToUnits(10));
    const double h = orientation == TPageOrientation::poPortrait
                         ? std::round(page.ClientHeight() / 3)
                         : std::round(page.ClientHeight() - band.HeaderHeight() - MmToUnits(10));
    const TReportPicture* picture = nullptr;
    for (const auto& object : placed.Objects)
      if (const auto* p = dynamic_cast<const TReportPicture*>(object.get()))
        picture = p;
    ASSERT_NE(picture, nullptr);
    // The placed picture is 2 units smaller each way than the space worked out above, and the
    // drawing inside it is 2 narrower still.
    EXPECT_DOUBLE_EQ(picture->Width, w - 2);
    EXPECT_DOUBLE_EQ(picture->Height, h - 2);
    EXPECT_NEAR(picture->Top, band.FirstYAfterHeader() + 2, 1e-9);
    EXPECT_FALSE(placed.Stretched);
    // The height is set from the picture with 5 units below it, since this band does not stretch
    // with its contents.
    EXPECT_NEAR(placed.Height, band.FirstYAfterHeader() + h - 2 + 5, 1e-9);
    EXPECT_NEAR(picture->Picture().deviceIndependentSize().width(), w - 4, 1e-9);
    // The chart drew itself: its picture holds more than the white background.
    const QImage image = picture->Picture().convertToFormat(QImage::Format_RGB32);
    int coloured = 0;
    // Looks at each seventh pixel in both directions, which is enough to tell a drawn chart from
    // an empty one without reading the whole image.
    for (int y = 0; y < image.height(); y += 7)
      for (int x = 0; x < image.width(); x += 7)
        coloured += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(coloured, 50);
    // The report holds its charts packed: a page-wide chart's pixels are megabytes, mostly white.
    EXPECT_TRUE(picture->Image.isNull()) << "the chart's pixels are not held as they are";
    // Packed size against the pixels in 32 bits: less than a tenth of them.
    EXPECT_LT(picture->Packed.PackedBytes(), static_cast<std::size_t>(image.sizeInBytes()) / 10);
  }
  EXPECT_EQ(view.size(), QSize(200, 100)) << "the view keeps its size";
}

// Laid out among the report's slices, a chart is drawn a band of rows at a time with the window's
// events between; the picture is the one drawn at once.
TEST_F(ReportBandsTest, AChartDrawnInPartsIsThePictureDrawnAtOnce) {
  QChartView view;
  auto* series = new QLineSeries();
  // Uneven values give a jagged line, so a seam or a shifted band of rows would show in the
  // comparison.
  for (int x = 0; x <= 40; ++x)
    series->append(x, (x * 37) % 11);
  view.chart()->setTitle(QStringLiteral("Capacity over evaporating temperature"));
  view.chart()->addSeries(series);
  view.chart()->createDefaultAxes();
  view.resize(200, 100);
  TChartBand band;
  band.TakeChart(view);
  const auto picture = [&] { return PlacedChart(band); };
  const QImage atOnce = picture();
  int ranEvents = 0;
  // Every part outlasts its slice.
  std::chrono::steady_clock::time_point now;
  // The clock moves on by a second each time it is read while a slice lasts 40 ms, so each look at
  // it finds the slice used up. This forces the drawing to stop between parts without any real
  // waiting.
  TSlices slices(std::chrono::milliseconds(40), [&now] { return now += std::chrono::seconds(1); },
                 [&ranEvents] { ++ranEvents; });
  QImage inParts;
  {
    // Drawing in parts is in force only while this object lives, so the picture has to be made
    // inside the block.
    const TScreenPartsAnswer answering(slices);
    inParts = picture();
  }
  // Proves that the drawing really paused; without this, the comparison below would also pass for
  // a chart drawn in one go.
  EXPECT_GE(ranEvents, 2);
  ASSERT_FALSE(atOnce.isNull());
  EXPECT_EQ(inParts, atOnce);
}

// A band takes the chart when it is given it: it prints the chart as the view showed it then,
// also when the view changed or went before the band was laid out.
TEST_F(ReportBandsTest, AChartBandPrintsTheChartItWasGivenWhenItsViewChangedOrWent) {
  auto view = std::make_unique<QChartView>();
  auto* series = new QLineSeries();
  for (int x = 0; x <= 20; ++x)
    series->append(x, (x * 7) % 5);
  view->chart()->setTitle(QStringLiteral("Pressure drop over capacity"));
  view->chart()->addSeries(series);
  view->chart()->createDefaultAxes();
  view->resize(200, 100);
  TChartBand asGiven;
  asGiven.TakeChart(*view);
  // The reference, drawn while the view still stands as it was.
  const QImage printed = PlacedChart(asGiven);
  ASSERT_FALSE(printed.isNull());

  // Both bands take the chart before the title and the series change. One is laid out after the
  // change, the other after the view is gone, so neither may look at the view again.
  TChartBand beforeTheChange;
  beforeTheChange.TakeChart(*view);
  TChartBand beforeItWent;
  beforeItWent.TakeChart(*view);
  view->chart()->setTitle(QStringLiteral("Another chart"));
  // The new title and the new point would both show in a chart drawn from the changed view.
  series->append(30, 12);
  EXPECT_EQ(PlacedChart(beforeTheChange), printed);
  view.reset();
  EXPECT_EQ(PlacedChart(beforeItWent), printed);
}

// A grid of 9 candidates (rows 1 ... 9 under a head row) and 4 columns.
TGridCellTable Candidates() {
  // The size is columns, then rows, and cells are addressed in the same order. Row r holds a
  // capacity of 3 * r, so row 5 reads "EVR 25" and "15.0".
  TGridCellTable grid(4, 10);
  const char* heads[] = {"Type", "Capacity [kW]", "Drop [bar]", "Code"};
  for (int c = 0; c < 4; ++c)
    grid.SetText(c, 0, heads[c]);
  for (int r = 1; r < 10; ++r) {
    grid.SetText(0, r, "EVR " + std::to_string(r * 5));
    grid.SetText(1, r, std::to_string(r * 3) + ".0");
    grid.SetText(2, r, "0.1" + std::to_string(r));
    grid.SetText(3, r, "03" + std::to_string(r) + "F1" + std::to_string(r));
  }
  return grid;
}

TEST_F(ReportBandsTest, TransposedGridCopyColoursTheSelectedCandidate) {
  const TGridCellTable grid = Candidates();
  TAdvSGBand band;
  band.Header = "Solenoid valves";
  band.SetAdvSG(grid);
  // Rows 3 to 7 are copied. The head row 0 lies outside this range and is still printed, as the
  // first column of the turned table.
  band.FirstRow = 3;
  band.LastRow = 7;
  band.FirstCol = 0;
  band.LastCol = 3;
  band.SelectedRow = 5;
  band.SuggestedRow = 6;
  band.AddBand(Page, BandList);
  ASSERT_EQ(BandList.Count(), 2) << "the band and the sub band of its table";
  TfrxBandInfo& info = BandList.Items(1);
  ASSERT_NE(info.CrossView(), nullptr);
  EXPECT_EQ(info.frxBand->Kind, TReportBandKind::bkSubDetailData);
  // The widths and the two marked columns below are read after this call.
  BandList.FillCrossView(*info.CrossView());

  EXPECT_EQ(info.CVSelRow, 3) << "row 5 of rows 3 ... 7 is table column 3 (from 0; column 0 holds the heads)";
  // Worked out like the selected one: 6 - 3 + 1 = 4, the 1 being the head column.
  EXPECT_EQ(info.CVSugRow, 4);
  ASSERT_EQ(info.ColumnWidths.size(), 6u) << "five rows and the head column";
  const TReportCrossTable& table = *info.CrossView();
  EXPECT_EQ(table.RowKeys(), (std::vector<int>{0, 1, 2, 3})) << "one table row per grid column";
  EXPECT_EQ(table.Cells().at({1, 1}).Text, "Capacity [kW]");
  // The keys are table row and table column. Columns count from 1 here, while CVSelRow counts from
  // 0, so grid row 5 is column 4 in one and 3 in the other.
  EXPECT_EQ(table.Cells().at({1, 4}).Text, "15.0") << "grid row 5 in table column 4 (from 1)";

  // The columns after the first share the rest of the page: the table is as wide as the page but
  // one unit.
  double sum = 0.0;
  for (const double w : info.ColumnWidths)
    sum += w;
  EXPECT_NEAR(sum, MmToUnits(180) - 1, 1e-6);
  // 13 characters of 4 units, 4 of gaps and 10 of margin: 66 units.
  EXPECT_NEAR(info.ColumnWidths[0], Memo(13, 4) + 10, 1e-9) << "the head column keeps \"Capacity [kW]\" + 10";

  TReportEngine engine(Page);
  engine.ShowBand(*info.frxBand);
  const TPreparedReport report = engine.Finish();
  // The finished page holds loose cells. The distinct left and top edges, once sorted, turn a
  // cell's position back into its column and row.
  std::vector<double> lefts, tops;
  for (const auto& object : report.Pages[0].Objects) {
    if (std::find(lefts.begin(), lefts.end(), object->Left) == lefts.end())
      lefts.push_back(object->Left);
    if (std::find(tops.begin(), tops.end(), object->Top) == tops.end())
      tops.push_back(object->Top);
  }
  ASSERT_EQ(lefts.size(), 6u);
  ASSERT_EQ(tops.size(), 4u);
  std::sort(lefts.begin(), lefts.end());
  std::sort(tops.begin(), tops.end());
  const QColor fixed(0xF2, 0xF2, 0xF2), recommended(0x7C, 0xCA, 0x62);
  for (const auto& object : report.Pages[0].Objects) {
    const auto* cell = dynamic_cast<const TReportMemo*>(object.get());
    ASSERT_NE(cell, nullptr);
    const auto column = std::find(lefts.begin(), lefts.end(), cell->Left) - lefts.begin();
    const auto row = std::find(tops.begin(), tops.end(), cell->Top) - tops.begin();
    // Stays empty for a cell without a fill. The order of the tests matters: the selected and the
    // recommended column are coloured over their full height, also in row 0, where the other cells
    // have the colour of the heads.
    std::optional<QColor> expected;
    if (column == 3)
      expected = GridColorForStyle();
    else if (column == 4)
      expected = recommended;
    else if (column == 0 || row == 0)
      expected = fixed;
    EXPECT_EQ(cell->Fill, expected) << "table row " << row << ", column " << column << ": " << cell->Text;
    EXPECT_DOUBLE_EQ(cell->Font.Size, 8);
    EXPECT_NEAR(cell->Width, info.ColumnWidths[static_cast<std::size_t>(column)], 1e-9);
  }
}

TEST_F(ReportBandsTest, OneColumnGridCopyLaysOut) {
  // With a single column there are no later ones to share the rest of the page, so the sharing has
  // to be left out and not divided by zero columns.
  TGridCellTable grid(1, 3);
  grid.SetText(0, 0, "Warnings");
  grid.SetText(0, 1, "Velocity above the limit");
  grid.SetText(0, 2, "Choked flow");
  TAdvSGBand band;
  band.SetAdvSG(grid);
  band.Transpose = false;
  band.FirstRow = 0;
  band.LastRow = 2;
  band.FirstCol = 0;
  band.LastCol = 0;
  band.AddBand(Page, BandList);
  TfrxBandInfo& info = BandList.Items(1);
  BandList.FillCrossView(*info.CrossView());
  ASSERT_EQ(info.ColumnWidths.size(), 1u);
  // "Velocity above the limit" has 24 characters: 24 * 4 + 4 + 10 = 110 units.
  EXPECT_NEAR(info.ColumnWidths[0], 24 * 4 + Gaps + 10, 1e-9) << "its widest text and the margin, nothing shared";

  TReportEngine engine(Page);
  engine.ShowBand(*info.frxBand);
  const TPreparedReport report = engine.Finish();
  // One printed cell for each of the three rows.
  ASSERT_EQ(report.Pages[0].Objects.size(), 3u);
  for (const auto& object : report.Pages[0].Objects) {
    EXPECT_TRUE(std::isfinite(object->Width));
    EXPECT_NEAR(object->Width, info.ColumnWidths[0], 1e-9);
  }

  // A transposed copy of no rows has only its head column too.
  TAdvSGBand empty;
  empty.SetAdvSG(grid);
  // A first row beyond the last makes the range empty.
  empty.FirstRow = 1;
  empty.LastRow = 0;
  empty.AddBand(Page, BandList);
  // The first copy took entries 0 and 1 of the list; this one's band is 2 and its sub band 3.
  TfrxBandInfo& emptyInfo = BandList.Items(3);
  BandList.FillCrossView(*emptyInfo.CrossView());
  ASSERT_EQ(emptyInfo.ColumnWidths.size(), 1u);
  EXPECT_TRUE(std::isfinite(emptyInfo.ColumnWidths[0]));
}

TEST_F(ReportBandsTest, WidthSharingNeverGivesANegativeWidth) {
  TGridCellTable grid(3, 2);
  grid.SetText(0, 0, "x");
  // Each long text needs 120 * 4 + 4 + 10 = 494 units, so the two together are wider than the
  // page.
  grid.SetText(1, 0, std::string(120, 'w'));  // 480 units in 8 pt
  grid.SetText(2, 0, std::string(120, 'v'));
  const TfrxBandInfo& info = PlaceGridCopy(grid, 0, 2);
  ASSERT_EQ(info.ColumnWidths.size(), 3u);
  // What the page has left after the three natural widths (18, 494 and 494) and the one unit kept
  // free, split over the two columns behind the first. It is negative here and is added all the
  // same, which narrows them.
  const double share = (MmToUnits(180) - (Memo(1, 4) + 10) - 2 * (Memo(120, 4) + 10) - 1) / 2;
  EXPECT_LT(share, 0) << "the texts are wider than the page: the columns after the first give up width";
  EXPECT_NEAR(info.ColumnWidths[0], Memo(1, 4) + 10, 1e-9) << "the first column keeps its width";
  EXPECT_NEAR(info.ColumnWidths[1], Memo(120, 4) + 10 + share, 1e-9);

  // A column narrower than its share of the shortage stops at nothing.
  grid.SetText(0, 0, std::string(200, 'u'));
  grid.SetText(1, 0, "a");
  const TfrxBandInfo& narrowInfo = PlaceGridCopy(grid, 0, 2);
  for (const double width : narrowInfo.ColumnWidths)
    EXPECT_GE(width, 0.0);
  EXPECT_DOUBLE_EQ(narrowInfo.ColumnWidths[1], 0.0);
}

TEST_F(ReportBandsTest, UntransposedCopyKeepsTheCellLookAndSkipsMergedCells) {
  TGridCellTable grid(3, 3);
  grid.SetText(0, 0, "Line");
  // Column, row, columns wide, rows high: the title covers the whole first row.
  grid.MergeCells(0, 0, 3, 1);
  // Text put into a covered cell, to show that the copy goes by the merge and not by whether a
  // cell is empty.
  grid.SetText(1, 0, "hidden by the merge");
  grid.SetText(0, 1, "Suction");
  grid.Cell(1, 1).Text = "1.3";
  grid.Cell(1, 1).Bold = true;
  // Red stands in the upper byte of this colour; with the bytes read the other way round the cell
  // would print blue.
  grid.Cell(1, 1).FontColor = 0xFF0000;
  TAdvSGBand band;
  band.SetAdvSG(grid);
  band.Transpose = false;
  band.LastRow = 2;
  band.LastCol = 2;
  band.AddBand(Page, BandList);
  TfrxBandInfo& info = BandList.Items(1);
  BandList.FillCrossView(*info.CrossView());
  const auto& cells = info.CrossView()->Cells();
  // The keys are row and column from 1 here, so {1, 2} is the grid's second column in its first
  // row.
  EXPECT_EQ(cells.count({1, 2}), 0u) << "a cell covered by a merged range is not copied";
  EXPECT_EQ(cells.at({1, 1}).Text, "Line");
  EXPECT_TRUE(cells.at({2, 2}).Bold);
  EXPECT_EQ(cells.at({2, 2}).Color, QColor(Qt::red));
  EXPECT_EQ(info.CVSelRow, -1) << "only a transposed copy marks the selected candidate";
}

// A section caption merged over a caption and its value prints across both columns: it took
// the first column's width for itself, and a long value beside it was cut ("... No shock
// influence/vibra").
TEST_F(ReportBandsTest, AMergedSectionCaptionLeavesTheValuesTheirRoom) {
  const double page = MmToUnits(180) - 1;
  // The longest value that still fits beside the first column: the page less 46 units for
  // "Humidity" with its margin, less the value's own 10 of margin and 4 of gaps, divided by 4
  // units a character, and one character less to be sure.
  const int valueLength = static_cast<int>((page - Memo(8, 4) - 10 - 10 - Gaps) / 4) - 1;
  TGridCellTable grid(2, 3);
  // The section caption is as long as the value. If it counted for the first column, the two could
  // not fit side by side.
  grid.SetText(0, 0, std::string(static_cast<std::size_t>(valueLength), 's'));
  grid.Cell(0, 0).Bold = true;
  grid.MergeCells(0, 0, 2, 1);
  grid.SetText(0, 1, "Voltage");
  grid.SetText(1, 1, "230 V");
  grid.SetText(0, 2, "Humidity");
  grid.SetText(1, 2, std::string(static_cast<std::size_t>(valueLength), 'v'));
  TAdvSGBand band;
  band.SetAdvSG(grid);
  band.Transpose = false;
  band.LastRow = 2;
  band.LastCol = 1;
  band.AddBand(Page, BandList);
  TfrxBandInfo& info = BandList.Items(1);
  BandList.FillCrossView(*info.CrossView());
  ASSERT_EQ(info.ColumnWidths.size(), 2u);
  EXPECT_NEAR(info.ColumnWidths[0], Memo(8, 4) + 10, 1e-9) << "the widest caption (\"Humidity\"), not the section's";
  EXPECT_GE(info.ColumnWidths[1], Memo(valueLength, 4) + 10) << "the long value keeps its room";

  TReportEngine engine(Page);
  engine.ShowBand(*info.frxBand);
  const TPreparedReport report = engine.Finish();
  // One merged cell and two rows of two cells.
  ASSERT_EQ(report.Pages[0].Objects.size(), 5u) << "the section row prints one cell";
  const auto* section = dynamic_cast<const TReportMemo*>(report.Pages[0].Objects[0].get());
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->Font.Bold);
  // The merged cell takes the width of the columns it covers, though it had no say in how wide
  // they became.
  EXPECT_NEAR(section->Width, info.ColumnWidths[0] + info.ColumnWidths[1], 1e-9) << "across both columns";
}

// A value longer than its cell goes on over more lines and its row grows (a German controller's
// long value was cut at its cell's edge); the rows whose texts fit keep their height, and the
// rows below move down.
TEST_F(ReportBandsTest, AValueLongerThanItsCellWrapsAndItsRowGrows) {
  // The phrase twelve times, parted by single blanks, so that the printed lines can be joined
  // again and compared.
  std::string longValue;
  for (int i = 0; i < 12; ++i)
    longValue += (i == 0 ? "" : " ") + std::string("Keine Schock-/Vibrationseinwirkung");
  TGridCellTable grid(2, 3);
  grid.SetText(0, 0, "Spannung");
  grid.SetText(1, 0, "400 V 3~");
  grid.SetText(0, 1, "Umgebung");
  grid.SetText(1, 1, longValue);
  grid.SetText(0, 2, "Schutzart");
  grid.SetText(1, 2, "IP65");
  TfrxBandInfo& info = PlaceGridCopy(grid, 2, 1);
  TReportEngine engine(Page);
  engine.ShowBand(*info.frxBand);
  const TPreparedReport report = engine.Finish();

  // The memo whose text begins with Start.
  const auto memoOf = [&report](const std::string& Start) -> const TReportMemo* {
    for (const auto& object : report.Pages[0].Objects)
      if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()); memo != nullptr && memo->Text.starts_with(Start))
        return memo;
    return nullptr;
  };
  const TReportMemo* voltage = memoOf("Spannung");
  const TReportMemo* surroundings = memoOf("Umgebung");
  const TReportMemo* protection = memoOf("Schutzart");
  const TReportMemo* value = memoOf("Keine");
  ASSERT_TRUE(voltage != nullptr && surroundings != nullptr && protection != nullptr && value != nullptr);

  // Unlike the captions of a column band, a wrapped cell stays one memo and holds its lines parted
  // by line breaks.
  const QStringList lines = QString::fromStdString(value->Text).split(QLatin1Char('\n'));
  ASSERT_GT(lines.size(), 1);
  EXPECT_EQ(lines.join(QLatin1Char(' ')).toStdString(), longValue) << "every word printed, none cut";
  for (const QString& line : lines)
    EXPECT_LE(TextMemoWidth(Measurer, value->Font, line.toStdString()), value->Width) << line.toStdString();
  // The first row has short texts and gives the height of a row of one line.
  const double rowHeight = voltage->Height;
  // Each line after the first adds one text height: a value of three lines makes its row two text
  // heights taller.
  EXPECT_NEAR(value->Height, rowHeight + (lines.size() - 1) * Measurer.TextHeight(value->Font, "x"), 1e-9);
  EXPECT_EQ(surroundings->Height, value->Height) << "the caption beside it grows with its row";
  EXPECT_EQ(surroundings->Top, value->Top);
  EXPECT_NEAR(value->Top, voltage->Top + rowHeight, 1e-9);
  // The row below must start from the grown height; placed by the height of a plain row it would
  // print over the value.
  EXPECT_NEAR(protection->Top, value->Top + value->Height, 1e-9) << "the next row stands below the grown one";
  EXPECT_EQ(protection->Height, rowHeight) << "a row whose texts fit keeps its height";
  ASSERT_NE(memoOf("IP65"), nullptr);
  EXPECT_EQ(memoOf("IP65")->Top, protection->Top);
}

TEST_F(ReportBandsTest, GridBandWrapsItsInfoLinesAndStacksItsPictures) {
  TAdvSGBand band;
  // This band prints the caption of an info line and leaves out its value.
  AddColumnValue(band.InfoLines(), "Warnings are shown in red", "ignored", "");
  QImage picture(60, 20, QImage::Format_RGB32);
  band.AddBitmap(picture);
  band.AddBitmap(picture);
  band.AddBand(Page, BandList);
  EXPECT_EQ(BandList.Count(), 1) << "no grid, no sub band";
  EXPECT_EQ(MemoWithText(*band.Band(), "ignored"), nullptr) << "the values of the info lines are not printed";
  std::vector<double> tops;
  for (const auto& object : band.Band()->Objects)
    if (const auto* p = dynamic_cast<const TReportPicture*>(object.get()))
      tops.push_back(p->Top);
  // Below the one info line. The first picture starts 4 units down and the second directly under
  // its 20 units, so the gap of 4 comes once and not between the pictures.
  const double y = band.FirstYAfterHeader() + LineHeight;
  EXPECT_EQ(tops, (std::vector<double>{y + 4, y + 20 + 4}));
}

} // namespace
} // namespace fp
