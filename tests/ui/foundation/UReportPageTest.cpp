#include "ui/foundation/UReportPage.h"

#include <QColor>
#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"

namespace fp {
namespace {

using test::TFakeMeasurer;

// A page of 100 x 200 mm with 10 mm margins: bands may use 180 mm from y = 10 mm.
class ReportPageTest : public testing::Test {
protected:
  ReportPageTest() : Page(Measurer) {
    Page.PaperWidth = 100;
    Page.PaperHeight = 200;
  }

  // A band of Height units holding one named rectangle at its top-left corner.
  TReportBand& Band(double Height, const std::string& Mark) {
    TReportBand& band = Page.AddBand(TReportBandKind::bkDetailData, "DetailData");
    band.Height = Height;
    auto& memo = band.Add<TReportMemo>();
    memo.Text = Mark;
    memo.Width = 10;
    memo.Height = 5;
    return band;
  }

  // A page header of 40 units with the program's name and a page footer of 30 with the page
  // number, "Page [Page#]/[TotalPages#]"; the footer.
  TReportBand& AddHeaderAndFooter() {
    TReportBand& header = Page.AddBand(TReportBandKind::bkPageHeader, "PageHeader");
    header.Height = 40;
    header.Add<TReportMemo>().Text = "Frostplanner2";
    TReportBand& footer = Page.AddBand(TReportBandKind::bkPageFooter, "PageFooter");
    footer.Height = 30;
    auto& number = footer.Add<TReportMemo>();
    number.Text = "Page [Page#]/[TotalPages#]";
    number.AllowExpressions = true;
    return footer;
  }

  // A sub-detail band of OnPage holding a table of rows of 16 units (font size 8) under a heading
  // row of Heading and Unit: the rows "r1" to "r<Rows>", each with Value.
  static TReportCrossTable& HeadedTable(TReportPage& OnPage, const std::string& Heading, const std::string& Unit, int Rows,
                                        const std::string& Value) {
    TReportBand& band = OnPage.AddBand(TReportBandKind::bkSubDetailData, "SubDetailData");
    band.Height = 1;
    auto& table = band.Add<TReportCrossTable>();
    table.FontSize = 8;
    table.HeadingRows = 1;
    table.AddValue(0, 1, {Heading});
    table.AddValue(0, 2, {Unit});
    for (int row = 1; row <= Rows; ++row) {
      table.AddValue(row, 1, {"r" + std::to_string(row)});
      table.AddValue(row, 2, {Value});
    }
    return table;
  }
  // The band of a table made by HeadedTable.
  static TReportBand& BandOf(TReportPage& OnPage) { return *OnPage.Bands().back(); }

  // Page (from 0) and position of the memo with Text.
  static std::tuple<int, double, double> Find(const TPreparedReport& Report, const std::string& Text) {
    for (std::size_t p = 0; p < Report.Pages.size(); ++p)
      for (const auto& object : Report.Pages[p].Objects)
        if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()); memo != nullptr && memo->Text == Text)
          return {static_cast<int>(p), memo->Left, memo->Top};
    return {-1, 0, 0};
  }

  TFakeMeasurer Measurer;
  TReportPage Page;
};

TEST_F(ReportPageTest, BandsStackWithTheirGaps) {
  const TReportBand& a = Band(100, "a");
  const TReportBand& b = Band(200, "b");
  const TReportBand& c = Band(50, "c");
  TReportEngine engine(Page);
  for (const TReportBand* band : {&a, &b, &c}) {
    engine.ShowBand(*band);
    engine.MoveDown(MmToUnits(5));
  }
  const TPreparedReport report = engine.Finish();
  ASSERT_EQ(report.Pages.size(), 1u);
  const double top = MmToUnits(10);
  const struct {
    const char* Mark;
    double Top;
  } cases[] = {{"a", top}, {"b", top + 100 + MmToUnits(5)}, {"c", top + 300 + MmToUnits(10)}};
  for (const auto& c : cases) {
    const auto [page, left, y] = Find(report, c.Mark);
    EXPECT_EQ(page, 0) << c.Mark;
    EXPECT_NEAR(left, MmToUnits(10), 1e-9) << c.Mark << ": at the left margin";
    EXPECT_NEAR(y, c.Top, 1e-9) << c.Mark;
  }
}

TEST_F(ReportPageTest, ABandThatDoesNotFitOrAsksForIt_StartsANewPage) {
  const double usable = MmToUnits(180);
  TReportBand& first = Band(usable - 20, "first");
  first.StartNewPage = true;  // the page is still empty: no blank page before it
  const TReportBand& second = Band(30, "second");
  TReportBand& third = Band(10, "third");
  third.StartNewPage = true;
  TReportEngine engine(Page);
  engine.ShowBand(first);
  engine.ShowBand(second);
  engine.ShowBand(third);
  const TPreparedReport report = engine.Finish();
  ASSERT_EQ(report.Pages.size(), 3u);
  EXPECT_EQ(std::get<0>(Find(report, "first")), 0);
  EXPECT_EQ(Find(report, "second"), std::make_tuple(1, MmToUnits(10), MmToUnits(10))) << "30 units left 20: next page";
  EXPECT_EQ(std::get<0>(Find(report, "third")), 2) << "asked for a page of its own";
}

TEST_F(ReportPageTest, PageHeaderAndFooterOnEveryPageWithPageNumbers) {
  TReportBand& footer = AddHeaderAndFooter();
  auto& literal = footer.Add<TReportMemo>();
  literal.Text = "[Page#] as it is";

  const double usable = MmToUnits(180) - 40 - 30;
  const TReportBand& one = Band(usable, "one");
  const TReportBand& two = Band(10, "two");
  TReportEngine engine(Page);
  engine.ShowBand(one);
  engine.ShowBand(two);
  const TPreparedReport report = engine.Finish();
  ASSERT_EQ(report.Pages.size(), 2u) << "the first band fills the room between header and footer exactly";
  EXPECT_NEAR(std::get<2>(Find(report, "one")), MmToUnits(10) + 40, 1e-9) << "bands begin below the page header";
  EXPECT_NEAR(std::get<2>(Find(report, "two")), MmToUnits(10) + 40, 1e-9);
  for (int page = 0; page < 2; ++page) {
    std::vector<std::string> texts;
    for (const auto& object : report.Pages[static_cast<std::size_t>(page)].Objects)
      if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()))
        texts.push_back(memo->Text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Frostplanner2"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Page " + std::to_string(page + 1) + "/2"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "[Page#] as it is"), texts.end()) << "no expressions: kept";
  }
  EXPECT_NEAR(std::get<2>(Find(report, "[Page#] as it is")), MmToUnits(190) - 30, 1e-9)
      << "the footer stands on the bottom margin";
}

TEST_F(ReportPageTest, StretchedBandReachesItsLowestObjectAndItsFrameFollows) {
  TReportBand& band = Page.AddBand(TReportBandKind::bkDetailData, "DetailData");
  band.Height = 1;
  band.Stretched = true;
  auto& frame = band.Add<TReportShape>();
  frame.AlignClient = true;
  frame.Frame = Qt::gray;
  auto& low = band.Add<TReportMemo>();
  low.Top = 60;
  low.Height = 21;
  EXPECT_DOUBLE_EQ(band.PrintedHeight(), 81);
  band.Stretched = false;
  EXPECT_DOUBLE_EQ(band.PrintedHeight(), 1);
  band.Stretched = true;

  TReportEngine engine(Page);
  engine.ShowBand(band);
  EXPECT_NEAR(engine.CurY(), MmToUnits(10) + 81, 1e-9);
  const TPreparedReport report = engine.Finish();
  const TReportObject& placedFrame = *report.Pages[0].Objects[0];
  EXPECT_NEAR(placedFrame.Height, 81, 1e-9);
  EXPECT_NEAR(placedFrame.Width, MmToUnits(80), 1e-9) << "the whole client width";
}

TEST_F(ReportPageTest, ATallTableGoesOnOverTheNextPage) {
  TReportBand& band = Page.AddBand(TReportBandKind::bkSubDetailData, "SubDetailData");
  band.Height = 1;
  auto& table = band.Add<TReportCrossTable>();
  table.FontSize = 8;  // rows of 12 + 2 + 2 = 16 units
  for (int row = 0; row < 60; ++row) {
    table.AddValue(row, 1, {"r" + std::to_string(row)});
    table.AddValue(row, 2, {"value"});
  }
  table.OnColumnWidth = [](int Column) -> std::optional<double> {
    if (Column == 0)
      return 40.0;
    return std::nullopt;
  };
  TReportEngine engine(Page);
  engine.MoveDown(MmToUnits(100));
  engine.ShowBand(band);
  const TPreparedReport report = engine.Finish();
  ASSERT_EQ(report.Pages.size(), 2u);
  const double rowHeight = 16;
  const int onFirst = static_cast<int>((MmToUnits(190) - MmToUnits(110)) / rowHeight);
  const auto [page, left, top] = Find(report, "r" + std::to_string(onFirst));
  EXPECT_EQ(page, 1) << "the first row that does not fit";
  EXPECT_NEAR(top, MmToUnits(10), 1e-9) << "at the top of the next page";
  EXPECT_EQ(std::get<0>(Find(report, "r" + std::to_string(onFirst - 1))), 0);
  EXPECT_NEAR(engine.CurY(), MmToUnits(10) + (60 - onFirst) * rowHeight, 1e-9) << "below the last row";
  const auto [valuePage, valueLeft, valueTop] = Find(report, "r0");
  EXPECT_NEAR(valueLeft, MmToUnits(10), 1e-9);
  for (const auto& object : report.Pages[0].Objects) {
    const auto* cell = dynamic_cast<const TReportMemo*>(object.get());
    if (cell != nullptr && cell->Text == "value") {
      EXPECT_NEAR(cell->Left, MmToUnits(10) + 40, 1e-9) << "the width the owner gives the first column";
    }
  }
}

// A component table broken by the page goes on under its heading: the reader of page 2 sees
// which column is which.
TEST_F(ReportPageTest, ATableGoingOnOverAPageBreakRepeatsItsHeading) {
  TReportCrossTable& table = HeadedTable(Page, "Type", "Kv", 49, "value");  // rows of 16 units
  TReportBand& band = BandOf(Page);
  std::vector<int> printedRows;
  table.OnPrintCell = [&](int Row, int Column, TReportCrossTable::TCellLook&) {
    if (Column == 0)
      printedRows.push_back(Row);
  };
  TReportEngine engine(Page);
  engine.MoveDown(MmToUnits(100));
  engine.ShowBand(band);
  const TPreparedReport report = engine.Finish();
  ASSERT_EQ(report.Pages.size(), 2u);
  const double rowHeight = 16;
  std::vector<double> headingTops;
  for (std::size_t p = 0; p < report.Pages.size(); ++p)
    for (const auto& object : report.Pages[p].Objects)
      if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()); memo != nullptr && memo->Text == "Type")
        headingTops.push_back(static_cast<double>(p) * 10000 + memo->Top);
  ASSERT_EQ(headingTops.size(), 2u) << "the heading on both pages";
  EXPECT_NEAR(headingTops[1], 10000 + MmToUnits(10), 1e-9) << "at the top of page 2";
  const int onFirst = static_cast<int>((MmToUnits(190) - MmToUnits(110)) / rowHeight);
  const auto [page, left, top] = Find(report, "r" + std::to_string(onFirst));
  EXPECT_EQ(page, 1);
  EXPECT_NEAR(top, MmToUnits(10) + rowHeight, 1e-9) << "the first row that did not fit, below the heading";
  EXPECT_EQ(std::count(printedRows.begin(), printedRows.end(), 0), 2) << "the heading keeps its look (row 0)";
  EXPECT_NEAR(engine.CurY(), MmToUnits(10) + (50 - onFirst + 1) * rowHeight, 1e-9) << "heading and rest below";
}

// A table whose heading fits at a page's foot but whose first row does not starts on the next
// page with both: a heading left alone above the page number read as a table without rows. Where
// there is room for the heading and one row, the table starts at once.
TEST_F(ReportPageTest, ATablesHeadingStaysWithItsFirstRow) {
  struct TCase {
    const char* Why;
    // Room left on the page above its foot, in rows of 16 units.
    double RowsOfRoom;
    int HeadingPage;
  };
  const TCase cases[] = {{"room for the heading only", 1.5, 1},
                         {"room for the heading and its first row", 2.5, 0},
                         {"room for neither", 0.5, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TReportPage page(Measurer);
    page.PaperWidth = 100;
    page.PaperHeight = 200;
    HeadedTable(page, "Value", "Unit", 3, "K");
    TReportBand& band = BandOf(page);
    TReportEngine engine(page);
    engine.MoveDown(MmToUnits(180) - c.RowsOfRoom * 16);
    engine.ShowBand(band);
    const TPreparedReport report = engine.Finish();
    std::vector<int> headingPages;
    for (std::size_t p = 0; p < report.Pages.size(); ++p)
      for (const auto& object : report.Pages[p].Objects)
        if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()); memo != nullptr && memo->Text == "Value")
          headingPages.push_back(static_cast<int>(p));
    ASSERT_FALSE(headingPages.empty());
    EXPECT_EQ(headingPages.front(), c.HeadingPage) << "first printed with its first row";
    EXPECT_EQ(std::get<0>(Find(report, "r1")), c.HeadingPage);
  }
}

// A grid's copy that starts on the next page takes the band above it along (its header bar, as
// "State points"): a header bar alone at a page's foot read as a band without content. So does a
// grid without a heading (a cold room's load grid) whose first row goes to the next page. A band
// above that stands at the top of its page stays there.
TEST_F(ReportPageTest, ABandAboveATableGoesWithItsHeadingToTheNextPage) {
  for (const int headingRows : {1, 0})
    for (const bool atTheTop : {false, true}) {
      SCOPED_TRACE(atTheTop ? "the band above at the top of its page" : "the band above near the page's foot");
      SCOPED_TRACE(headingRows > 0 ? "a table with a heading" : "a table without a heading");
      // Room below the band above for the heading, if any, and half a row (rows of 16 units).
      const double room = (headingRows + 0.5) * 16;
      TReportPage page(Measurer);
      page.PaperWidth = 100;
      page.PaperHeight = 200;
      TReportBand& above = page.AddBand(TReportBandKind::bkDetailData, "DetailData");
      // At the top: the band fills the page but for that room.
      above.Height = atTheTop ? MmToUnits(180) - 5 - room : 20;
      auto& bar = above.Add<TReportMemo>();
      bar.Text = "State points";
      bar.Width = 50;
      bar.Height = 20;
      HeadedTable(page, "Value", "Unit", 3, "K").HeadingRows = headingRows;
      TReportBand& sub = BandOf(page);
      TReportEngine engine(page);
      if (!atTheTop)
        engine.MoveDown(MmToUnits(180) - 20 - 5 - room);
      engine.ShowBand(above);
      engine.MoveDown(5);
      engine.ShowBand(sub);
      const TPreparedReport report = engine.Finish();
      const auto [barPage, barLeft, barTop] = Find(report, "State points");
      const auto [headingPage, headingLeft, headingTop] = Find(report, "Value");
      if (atTheTop) {
        EXPECT_EQ(barPage, 0) << "nothing to gain from moving it";
        EXPECT_EQ(headingPage, 1);
        continue;
      }
      EXPECT_EQ(barPage, 1);
      EXPECT_NEAR(barTop, MmToUnits(10), 1e-9) << "at the top of the next page";
      EXPECT_EQ(headingPage, 1);
      EXPECT_NEAR(headingTop, barTop + 20 + 5, 1e-9) << "below it as before";
      EXPECT_EQ(std::get<0>(Find(report, "r1")), 1);
      EXPECT_EQ(report.Pages[0].Objects.size(), 0u) << "nothing of either left on the first page";
    }
}

// A band whose objects the engine takes is placed as the band copied onto the pages - memos,
// a frame that covers the stretched band, a table going on over a page break - and is empty
// afterwards; the page header and footer, which every page repeats, are copied and stay.
TEST_F(ReportPageTest, ABandTakenIsPlacedAsTheBandCopiedAndIsEmptyAfterwards) {
  TReportBand& footer = AddHeaderAndFooter();
  const TReportBand& header = *Page.FindBand(TReportBandKind::bkPageHeader);

  TReportBand& stretched = Band(20, "stretched");
  stretched.Stretched = true;
  stretched.Add<TReportMemo>().Top = 60;
  auto& frame = stretched.Add<TReportShape>();
  frame.AlignClient = true;
  frame.Frame = Qt::black;
  TReportBand& tabled = Band(10, "tabled");
  auto& table = tabled.Add<TReportCrossTable>();
  table.Top = 10;
  table.HeadingRows = 1;
  for (int row = 0; row < 50; ++row)
    for (int column = 1; column <= 2; ++column)
      table.AddValue(row, column, {"r" + std::to_string(row) + "c" + std::to_string(column)});
  TReportBand& last = Band(10, "last");

  // Each object as text: kind, text, place and whether it is page furniture.
  const auto describe = [](const TPreparedReport& Report) {
    std::vector<std::string> lines;
    for (std::size_t p = 0; p < Report.Pages.size(); ++p)
      for (const auto& object : Report.Pages[p].Objects) {
        const auto* memo = dynamic_cast<const TReportMemo*>(object.get());
        lines.push_back(std::to_string(p) + (memo != nullptr ? " memo " + memo->Text : " other") + " " +
                        std::to_string(object->Left) + "," + std::to_string(object->Top) + " " +
                        std::to_string(object->Width) + "x" + std::to_string(object->Height) + " " +
                        std::to_string(static_cast<int>(object->Furniture)));
      }
    return lines;
  };
  const std::vector<TReportBand*> bands{&stretched, &tabled, &last};
  TReportEngine copying(Page);
  for (const TReportBand* band : bands)
    copying.ShowBand(*band);
  const TPreparedReport copied = copying.Finish();
  ASSERT_GE(copied.Pages.size(), 2u) << "the table goes on over a page break";

  TReportEngine taking(Page);
  for (TReportBand* band : bands)
    taking.TakeBand(*band);
  const TPreparedReport taken = taking.Finish();
  EXPECT_EQ(describe(taken), describe(copied));
  for (const TReportBand* band : bands)
    EXPECT_TRUE(band->Objects.empty()) << band->Name;
  EXPECT_EQ(header.Objects.size(), 1u);
  ASSERT_EQ(footer.Objects.size(), 1u);
  EXPECT_EQ(dynamic_cast<const TReportMemo&>(*footer.Objects[0]).Text, "Page [Page#]/[TotalPages#]")
      << "the footer keeps its expression for the next report";
}

TEST_F(ReportPageTest, BandNamesAreUniqueAndTheOrientationTurnsThePaper) {
  EXPECT_EQ(Page.AddBand(TReportBandKind::bkDetailData, "DetailData").Name, "DetailData1");
  EXPECT_EQ(Page.AddBand(TReportBandKind::bkDetailData, "DetailData").Name, "DetailData2");
  EXPECT_EQ(Page.AddBand(TReportBandKind::bkMasterData, "MasterData").Name, "MasterData3");
  // A name another prefix made already ("Band4" + "1" before "Band" + "41"), in any case, is passed over.
  EXPECT_EQ(Page.AddBand(TReportBandKind::bkDetailData, "band4").Name, "band44");
  for (int i = 5; i < 44; ++i)
    Page.AddBand(TReportBandKind::bkDetailData, "Other");
  EXPECT_EQ(Page.AddBand(TReportBandKind::bkDetailData, "Band").Name, "Band45") << "BAND44 is taken";

  Page.SetOrientation(TPageOrientation::poLandscape);
  EXPECT_DOUBLE_EQ(Page.PaperWidth, 200);
  EXPECT_DOUBLE_EQ(Page.PaperHeight, 100);
  Page.SetOrientation(TPageOrientation::poLandscape);
  EXPECT_DOUBLE_EQ(Page.PaperWidth, 200) << "already landscape";
  EXPECT_NEAR(Page.ClientWidth(), MmToUnits(180), 1e-9);
}

// A packed picture unpacks to the picture it was made of, in every format a report draws (the
// charts' opaque one, a transparent one, a picture of an odd width whose lines are padded), with
// its pixel ratio; copies share the packed bytes; the picture drawn is the packed one where the
// object holds no pixels of its own.
TEST(PackedImage, UnpacksToThePictureItWasMadeOf) {
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
    SCOPED_TRACE(static_cast<int>(format));
    QImage image(301, 47, format);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        image.setPixelColor(x, y, (x + y) % 13 == 0 ? QColor(x % 256, y * 5, 90) : QColor(Qt::white));
    image.setDevicePixelRatio(3.0);
    const TPackedImage packed(image);
    const TPackedImage copy = packed;
    const QImage unpacked = copy.Unpacked();
    EXPECT_TRUE(unpacked == image);
    EXPECT_DOUBLE_EQ(unpacked.devicePixelRatio(), 3.0);
    EXPECT_EQ(copy.DeviceIndependentSize(), image.deviceIndependentSize());
    EXPECT_LT(packed.PackedBytes(), static_cast<std::size_t>(image.sizeInBytes()) / 4);

    TReportPicture picture;
    picture.Packed = packed;
    picture.AutoSize();
    EXPECT_TRUE(picture.HasPicture());
    EXPECT_DOUBLE_EQ(picture.Width, 301 / 3.0);
    EXPECT_TRUE(picture.Clone()->Right() == picture.Right());
    EXPECT_TRUE(static_cast<const TReportPicture&>(*picture.Clone()).Picture() == image);
  }
  EXPECT_TRUE(TPackedImage(QImage()).IsNull());
  EXPECT_FALSE(TReportPicture().HasPicture());
}

// A report holds hundreds of packed charts: each holds what its packed bytes take, not the room
// the packing worked in, which was three times that.
TEST(PackedImage, HoldsNoMoreThanItsPackedBytes) {
  // As large as a chart of a page's width, with a curve and a grid in colours of their own.
  QImage chart(1917, 1053, QImage::Format_RGB32);
  chart.fill(Qt::white);
  for (int x = 0; x < chart.width(); ++x) {
    for (int y = 0; y < chart.height(); y += 40)
      chart.setPixelColor(x, y, QColor(200, 200, 200));
    for (int w = 0; w < 3; ++w)
      chart.setPixelColor(x, std::clamp(500 + (x * x / 7 + x * 13) % 480 + w, 0, chart.height() - 1),
                          QColor(x % 256, (x / 3) % 256, 120));
  }
  for (int y = 0; y < chart.height(); ++y)
    for (int x = 0; x < chart.width(); x += 97)
      chart.setPixelColor(x, y, QColor(y % 256, 90, (x + y) % 256));
  const TPackedImage packed(chart);
  EXPECT_TRUE(packed.Unpacked() == chart);
  const QByteArray fastest = qCompress(chart.constBits(), static_cast<qsizetype>(chart.sizeInBytes()), 1);
  EXPECT_LE(packed.PackedBytes(), static_cast<std::size_t>(fastest.size()))
      << "no more than the pixels packed at the fastest level";
}

} // namespace
} // namespace fp
