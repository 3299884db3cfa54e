#include "ui/foundation/UReportRenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/TestSupport.h"
#include "common/WorkbookReader.h"
#include "properties/UExceptions.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UGraphicLook.h"
#include "gallery/UReportGallery.h"
#include "ui/foundation/UWorkerFree.h"

namespace fp {
namespace {

using test::CommandOutput;
using test::Quoted;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

constexpr double PixelsPerMm = 10.0;  // pdftoppm at 254 dots per inch

TEST(QtTextMeasurer, MeasuresAtOneUnitPerDot) {
  TQtTextMeasurer measurer;
  const TReportFont plain{ReportFontName, 10, false, false};
  const TReportFont bold{ReportFontName, 10, true, false};
  EXPECT_GT(measurer.TextWidth(bold, "Evaporating temperature"), measurer.TextWidth(plain, "Evaporating temperature"));
  EXPECT_NEAR(measurer.TextWidth(plain, "MMMMMMMMMM"), 10 * measurer.TextWidth(plain, "M"), 1.0);
  // 10 points are 13.3 dots at 96 per inch; a line is somewhat higher than its size.
  EXPECT_GT(measurer.TextHeight(plain, LineHeightSample), 13.0);
  EXPECT_LT(measurer.TextHeight(plain, LineHeightSample), 20.0);
  EXPECT_DOUBLE_EQ(measurer.TextWidth(plain, ""), 0.0);
}

// Text prints as wide as the layout measured it, on the screen and at a printer's resolution.
TEST(ReportRenderer, PrintedTextIsAsWideAsMeasured) {
  TQtTextMeasurer measurer;
  for (const TReportFont& font : {TReportFont{ReportFontName, 10, false, false}, TReportFont{ReportFontName, 12, true, false},
                                  TReportFont{ReportFontName, 8, false, false}}) {
    const std::string text = "Evaporating temperature WWW";
    const double measured = measurer.TextWidth(font, text);
    for (const double dpi : {96.0, 600.0}) {
      const double scale = dpi / 96.0;
      QImage image(static_cast<int>(400 * scale), static_cast<int>(40 * scale), QImage::Format_RGB32);
      image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
      image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
      image.fill(Qt::white);
      TPreparedPage page;
      auto memo = std::make_unique<TReportMemo>();
      memo->Left = 10;
      memo->Top = 5;
      memo->Width = 380;
      memo->Height = 30;
      memo->Text = text;
      memo->Font = font;
      page.Objects.push_back(std::move(memo));
      {
        QPainter painter(&image);
        PaintReportPage(painter, page, dpi);
      }
      int right = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (qGray(image.pixel(x, y)) < 128)
            right = std::max(right, x);
      const double inked = right / scale - (10 + MemoGapX);
      EXPECT_NEAR(inked, measured, 0.03 * measured) << font.Size << " pt at " << dpi << " dpi";
    }
  }
}

// The first shape of a page whose fill is Fill.
const TReportShape* ShapeFilled(const TPreparedPage& Page, const QColor& Fill) {
  for (const auto& object : Page.Objects)
    if (const auto* shape = dynamic_cast<const TReportShape*>(object.get()); shape != nullptr && shape->Fill == Fill)
      return shape;
  return nullptr;
}

bool Near(const QColor& Actual, const QColor& Expected, int Tolerance = 8) {
  return std::abs(Actual.red() - Expected.red()) <= Tolerance &&
         std::abs(Actual.green() - Expected.green()) <= Tolerance &&
         std::abs(Actual.blue() - Expected.blue()) <= Tolerance;
}

// Report units on the page as the pixel of the picture pdftoppm made.
QColor PixelAt(const QImage& Image, double XUnits, double YUnits) {
  return Image.pixelColor(static_cast<int>(XUnits / ReportUnitsPerMm * PixelsPerMm),
                          static_cast<int>(YUnits / ReportUnitsPerMm * PixelsPerMm));
}

// Two selections to PDF, and page 1 as pdftoppm draws it: the bands stand at their millimetres,
// the selection's header bar is dark grey with white text.
TEST(ReportRenderer, TwoSelectionReportToPdf) {
  ASSERT_FALSE(CommandOutput("command -v pdftoppm").empty()) << "pdftoppm (poppler-utils) is missing";
  TQtTextMeasurer measurer;
  TSampleReport sample(measurer);
  const TPreparedReport report = sample.Prepare();
  ASSERT_EQ(report.Pages.size(), 3u) << "the second selection starts a page of its own";

  const TPreparedPage& page = report.Pages[0];
  const TReportShape* projectBar = ShapeFilled(page, QColor(0xF2, 0xF2, 0xF2));
  const TReportShape* selectionBar = ShapeFilled(page, QColor(0x7F, 0x7F, 0x7F));
  ASSERT_TRUE(projectBar != nullptr && selectionBar != nullptr);
  // The project band stands at the top and left margins (5 mm, 15 mm); the selection's bar 5 mm
  // below the project band's frame.
  EXPECT_NEAR(projectBar->Top, MmToUnits(5), 1e-9);
  EXPECT_NEAR(projectBar->Left, MmToUnits(15), 1e-9);
  const TReportObject* projectFrame = nullptr;
  for (const auto& object : page.Objects)
    if (const auto* shape = dynamic_cast<const TReportShape*>(object.get());
        shape != nullptr && shape->AlignClient && projectFrame == nullptr)
      projectFrame = shape;
  ASSERT_NE(projectFrame, nullptr);
  EXPECT_NEAR(projectFrame->Top, MmToUnits(5), 1e-9);
  EXPECT_NEAR(selectionBar->Top, projectFrame->Bottom() + MmToUnits(5), 1e-9);
  EXPECT_NEAR(selectionBar->Width, MmToUnits(180), 1e-9);

  TempDir dir;
  const auto pdf = dir / "report.pdf";
  ASSERT_TRUE(ExportReportToPdf(report, QString::fromStdString(pdf.string())));
  const std::string info = CommandOutput("pdfinfo " + Quoted(pdf));
  const std::size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 3);
  CommandOutput("pdftoppm -png -r 254 -f 1 -l 1 -singlefile " + Quoted(pdf) + " " + Quoted(dir / "page1"));
  const QImage image(QString::fromStdString((dir / "page1.png").string()));
  ASSERT_FALSE(image.isNull());
  EXPECT_NEAR(image.width(), 2100, 1) << "A4 at 10 pixels per millimetre";
  EXPECT_NEAR(image.height(), 2970, 1);

  const QColor grey(0x7F, 0x7F, 0x7F), white(Qt::white);
  const double barMiddle = selectionBar->Top + selectionBar->Height / 2;
  EXPECT_TRUE(Near(PixelAt(image, selectionBar->Right() - MmToUnits(3), barMiddle), grey)) << "the bar's dark fill";
  EXPECT_TRUE(Near(PixelAt(image, selectionBar->Left + MmToUnits(0.3), barMiddle), grey)) << "from its left end";
  EXPECT_TRUE(Near(PixelAt(image, selectionBar->Left + MmToUnits(100), selectionBar->Top - MmToUnits(2)), white))
      << "the 5 mm gap above it is paper";
  EXPECT_TRUE(Near(PixelAt(image, selectionBar->Left - MmToUnits(1), barMiddle), white)) << "the left margin is paper";
  // White text on the bar: "Suction line 1" in the first 40 mm.
  int whitePixels = 0;
  const int y0 = static_cast<int>(selectionBar->Top / ReportUnitsPerMm * PixelsPerMm) + 2;
  const int y1 = static_cast<int>(selectionBar->Bottom() / ReportUnitsPerMm * PixelsPerMm) - 2;
  const int x0 = static_cast<int>(selectionBar->Left / ReportUnitsPerMm * PixelsPerMm);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x0 + 400; ++x)
      whitePixels += Near(image.pixelColor(x, y), white, 20);
  EXPECT_GT(whitePixels, 300) << "the caption in white";

  EXPECT_TRUE(Near(PixelAt(image, projectBar->Right() - MmToUnits(3), projectBar->Top + projectBar->Height / 2),
                   QColor(0xF2, 0xF2, 0xF2), 3))
      << "the project band's light header fill";
  // The frame of the first band of the selection runs down the left margin in the frame colour.
  const TReportShape* conditionsBar = nullptr;
  for (const auto& object : page.Objects)
    if (const auto* shape = dynamic_cast<const TReportShape*>(object.get());
        shape != nullptr && shape->Fill == QColor(0xF2, 0xF2, 0xF2) && shape->Top > selectionBar->Top)
      if (conditionsBar == nullptr)
        conditionsBar = shape;
  ASSERT_NE(conditionsBar, nullptr);
  EXPECT_NEAR(conditionsBar->Top, selectionBar->Bottom() + MmToUnits(5), 1e-9) << "5 mm after the header band";
  const QColor frame = PixelAt(image, MmToUnits(15), conditionsBar->Bottom() + MmToUnits(4));
  EXPECT_TRUE(Near(frame, QColor(0xA5, 0xA5, 0xA5), 40)) << frame.name().toStdString();

  // The candidate copy colours the selected candidate's column with the grid colour.
  const TReportMemo* selected = nullptr;
  for (const auto& object : page.Objects)
    if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()); memo != nullptr && memo->Text == "25.4")
      selected = memo;
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->Fill, GridColorForStyle());
  EXPECT_TRUE(Near(PixelAt(image, selected->Right() - 2, selected->Top + 2), GridColorForStyle()));
}

TEST(ReportRenderer, PreviewShowsEveryPage) {
  TQtTextMeasurer measurer;
  TSampleReport sample(measurer);
  TReportPreview preview;
  preview.resize(600, 800);
  preview.SetReport(sample.Prepare());
  EXPECT_EQ(preview.pageCount(), 3);
  EXPECT_EQ(preview.Report().Pages.size(), 3u);
}

// A report of many pages is shown without drawing them all: the preview draws the pages in view
// when they come into view and keeps only a few drawn. Each page here is filled with a colour of
// its own, so the picture tells which page was drawn where.
TEST(ReportRenderer, ThePreviewDrawsThePagesInViewOnly) {
  constexpr int Pages = 300;
  const auto colourOf = [](int Index) { return QColor::fromRgb(40 + Index % 200, 255 - Index % 250, (Index * 7) % 256); };
  TPreparedReport report;
  for (int i = 0; i < Pages; ++i) {
    auto fill = std::make_unique<TReportShape>();
    fill->Width = MmToUnits(210);
    fill->Height = MmToUnits(297);
    fill->Fill = colourOf(i);
    report.Pages.emplace_back().Objects.push_back(std::move(fill));
  }
  TReportPreview preview;
  preview.resize(600, 500);
  preview.show();
  preview.SetReport(std::move(report));
  preview.setZoomFactor(0.5);
  const auto pageInView = [&] {
    const QImage shown = preview.viewport()->grab().toImage();
    const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    for (int i = 0; i < Pages; ++i)
      if (middle == colourOf(i))
        return i + 1;
    return 0;
  };
  for (const int page : {1, 2, 150, Pages, 7}) {
    SCOPED_TRACE(page);
    preview.setCurrentPage(page);
    EXPECT_EQ(preview.currentPage(), page);
    EXPECT_EQ(pageInView(), page);
    EXPECT_LE(preview.PagesKept(), 6) << "only the pages in view and next to them are drawn";
  }
  EXPECT_EQ(preview.pageCount(), Pages);
  // At the width of the view the page fills it, less the grey on both sides.
  preview.setZoomMode(QPrintPreviewWidget::FitToWidth);
  EXPECT_EQ(preview.currentPage(), 7);
  EXPECT_NEAR(preview.zoomFactor() * 210 / 25.4 * preview.logicalDpiX(), preview.viewport()->width() - 20, 1.0);
  EXPECT_EQ(pageInView(), 7);
}

// Each sheet lies on the grey with a drop shadow to its right and below it, a hundredth of the
// sheet's width wide: black at the edge, fading into the grey; none on its left or above it.
TEST(ReportRenderer, ThePreviewLaysEachSheetOnTheGreyWithADropShadow) {
  TPreparedReport report;
  report.Pages.emplace_back();
  TReportPreview preview;
  preview.resize(900, 1300);
  preview.show();
  preview.SetReport(std::move(report));
  preview.setZoomFactor(1.0);
  const QImage shown = preview.viewport()->grab().toImage();
  const QColor grey(0xA0, 0xA0, 0xA0);
  // The sheet: the white run across the middle row, and down the middle column.
  const int row = shown.height() / 2;
  int left = 0;
  while (left < shown.width() && shown.pixelColor(left, row) != QColor(Qt::white))
    ++left;
  int right = left;
  while (right < shown.width() && shown.pixelColor(right, row) == QColor(Qt::white))
    ++right;
  const int column = (left + right) / 2;
  int bottom = 0;
  while (bottom < shown.height() && shown.pixelColor(column, bottom) != QColor(Qt::white))
    ++bottom;
  while (bottom < shown.height() && shown.pixelColor(column, bottom) == QColor(Qt::white))
    ++bottom;
  ASSERT_LT(right, shown.width());
  ASSERT_LT(bottom, shown.height());
  const int width = (right - left) / 100;
  ASSERT_GE(width, 5) << "a sheet of " << right - left << " pixels";

  EXPECT_EQ(shown.pixelColor(left - 2, row), grey) << "no shadow on the left";
  EXPECT_EQ(shown.pixelColor(column, 2), grey) << "no shadow above";
  for (const auto& [first, last, what] : {std::tuple{shown.pixelColor(right, row), shown.pixelColor(right + width - 1, row), "right"},
                                          std::tuple{shown.pixelColor(column, bottom), shown.pixelColor(column, bottom + width - 1), "below"}}) {
    EXPECT_LT(first.lightness(), 40) << what << ": dark at the sheet's edge";
    EXPECT_GT(last.lightness(), first.lightness()) << what << ": fading";
    EXPECT_LE(last.lightness(), grey.lightness()) << what;
  }
  EXPECT_EQ(shown.pixelColor(right + width + 1, row), grey) << "the grey beyond the shadow";
  EXPECT_EQ(shown.pixelColor(column, bottom + width + 1), grey);
}

// An object of a page that tells the thread it was freed on.
class TFreedOnThread final : public TReportObject {
public:
  explicit TFreedOnThread(std::vector<std::thread::id>& Threads) : FThreads(&Threads) {}
  ~TFreedOnThread() override { FThreads->push_back(std::this_thread::get_id()); }
  std::unique_ptr<TReportObject> Clone() const override { return std::make_unique<TFreedOnThread>(*FThreads); }

private:
  std::vector<std::thread::id>* FThreads;
};

// A report of a thousand pages takes longer to free than the window may stand still: the one the
// preview showed before is freed on the program's worker, and one taken from the preview is the
// taker's, the preview then showing none.
TEST(ReportRenderer, ThePreviewFreesTheReportItShowedBeforeOnTheWorker) {
  std::vector<std::thread::id> first;
  std::vector<std::thread::id> second;
  const auto reportOf = [](std::vector<std::thread::id>& Threads) {
    TPreparedReport report;
    report.Pages.emplace_back().Objects.push_back(std::make_unique<TFreedOnThread>(Threads));
    return report;
  };
  TReportPreview preview;
  preview.SetReport(reportOf(first));
  preview.SetReport(reportOf(second));
  ProgramWorkerFree().Wait();
  ASSERT_EQ(first.size(), 1u) << "the report shown before is freed once";
  EXPECT_NE(first[0], std::this_thread::get_id());
  EXPECT_TRUE(second.empty()) << "the report shown is kept";

  TPreparedReport taken = preview.TakeReport();
  EXPECT_EQ(preview.pageCount(), 0);
  ProgramWorkerFree().Wait();
  EXPECT_TRUE(second.empty()) << "the report taken is the taker's";
  ASSERT_EQ(taken.Pages.size(), 1u);
  taken = {};
  EXPECT_EQ(second, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST(ReportRenderer, AFailedPdfExportKeepsTheOldFile) {
  TQtTextMeasurer measurer;
  TSampleReport sample(measurer);
  const TPreparedReport report = sample.Prepare();
  TempDir dir;
  EXPECT_FALSE(ExportReportToPdf(report, QString::fromStdString((dir / "missing" / "report.pdf").string())));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// A disk that takes no more (here: a file size the process may not pass) is told with the
// system's reason, by both ways of writing a PDF, as the other exports tell it; the old file stays.
// (The PDF writer does not look at what its writes answer: the file cut short at the limit took
// the old one's place, and the export was taken for done.)
TEST(ReportRenderer, APdfThatTheDiskDoesNotTakeSaysWhy) {
  TQtTextMeasurer measurer;
  TSampleReport sample(measurer);
  const TPreparedReport report = sample.Prepare();
  TempDir dir;
  const std::filesystem::path pdf = dir / "report.pdf";
  WriteFileBytes(pdf.string(), "the old report");
  const std::string reason = std::strerror(EFBIG);
  {
    // The file size limit makes every write past 4 KiB fail as a full disk does; the signal it
    // raises is ignored, so that the write answers with its error.
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString why;
    const bool exported = ExportReportToPdf(report, QString::fromStdString(pdf.string()), &why);
    std::string thrown;
    try {
      WriteReportPdf(nullptr, report, QString::fromStdString(pdf.string()));
    } catch (const EFileWriteError& e) {
      thrown = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(exported);
    EXPECT_EQ(why.toStdString(), reason);
    EXPECT_NE(thrown.find("report.pdf"), std::string::npos) << thrown;
    EXPECT_NE(thrown.find(reason), std::string::npos) << thrown << ": the reason";
  }
  EXPECT_EQ(ReadFileBytes(pdf.string()), "the old report") << "no PDF cut short in its place";
}

// The PDF written a page at a time on a worker is the PDF drawn at once: the same text, the same
// pages to the pixel.
TEST(ReportRenderer, APdfWrittenPageByPageIsThePdfDrawnAtOnce) {
  TQtTextMeasurer measurer;
  TSampleReport sample(measurer);
  TPreparedReport report = sample.Prepare();
  // A chart's picture on the last page.
  QImage chart(400, 200, QImage::Format_RGB32);
  for (int y = 0; y < chart.height(); ++y)
    for (int x = 0; x < chart.width(); ++x)
      chart.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
  auto picture = std::make_unique<TReportPicture>();
  picture->Left = 60;
  picture->Top = 300;
  picture->Width = 400;
  picture->Height = 200;
  picture->Image = chart;
  report.Pages.back().Objects.push_back(std::move(picture));
  TempDir dir;
  const auto atOnce = dir / "at-once.pdf";
  const auto byPage = dir / "by-page.pdf";
  ASSERT_TRUE(ExportReportToPdf(report, QString::fromStdString(atOnce.string())));
  WriteReportPdf(nullptr, report, QString::fromStdString(byPage.string()));
  const std::string text = CommandOutput("pdftotext -layout " + Quoted(atOnce) + " -");
  EXPECT_NE(text.find("Suction line"), std::string::npos) << text;
  EXPECT_EQ(CommandOutput("pdftotext -layout " + Quoted(byPage) + " -"), text);
  for (const auto& pdf : {atOnce, byPage})
    CommandOutput("pdftoppm -png -r 96 " + Quoted(pdf) + " " + Quoted(dir / pdf.stem()));
  for (int page = 1; page <= static_cast<int>(report.Pages.size()); ++page) {
    SCOPED_TRACE(page);
    const QImage expected(QString::fromStdString((dir / ("at-once-" + std::to_string(page) + ".png")).string()));
    const QImage written(QString::fromStdString((dir / ("by-page-" + std::to_string(page) + ".png")).string()));
    ASSERT_FALSE(expected.isNull());
    EXPECT_TRUE(written == expected);
  }
}

} // namespace
} // namespace fp
