/*
 * Tests the screen that shows a refrigeration system's state points, mass flows and two diagrams,
 * and the report bands it yields. A test builds a calculated system, hands it to the frame with
 * AddSystem, then reads back the panels, cells, labels and pictures; AddSystem must therefore come
 * before the checks of content. Drawings come through SystemDiagramPicture and
 * SystemDiagramPixmap, whose results are shared between frames and outlive a single test, so
 * several tests compare cache keys or switch the translation hook. Where the hook is switched, it
 * is put back before the test ends.
 */
#include "ui/foundation/FSystemLogPh.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ReportTestSupport.h"
#include "ResultTestSupport.h"
#include "model/CRefrigerationSystem.h"
#include "model/CycleTestSupport.h"
#include "model/LineTestSupport.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/UGridExportMenu.h"

namespace fp {
namespace {

// Gives each test a new, still empty frame. The systems are locals of the test bodies, so they are
// gone before TearDown releases the frame.
class SystemLogPhFrame : public test::TWithConvertedSystem {
protected:
  void SetUp() override {
    test::TWithConvertedSystem::SetUp();
    // A fatal assertion in the base's SetUp only returns from that function, so without this check
    // the frame would be built on a half-made fixture.
    if (HasFatalFailure())
      return;
    Frame = std::make_unique<TFrameSystemLogPh>();
    Frame->resize(1000, 700);
  }
  void TearDown() override {
    // The frame goes before the base takes down what it set up, the reverse of the order in SetUp.
    Frame.reset();
    test::TWithConvertedSystem::TearDown();
  }
  // The frame is never shown here, so isVisible would be false for all its widgets. isVisibleTo
  // tells whether the widget would appear if the frame did, which reflects only what the frame
  // itself has hidden.
  bool Shown(QWidget* Widget) const { return Widget->isVisibleTo(Frame.get()); }
  // The row of the state-point table labelled Point; -1 when none.
  int RowOf(const std::string& Point) const {
    const TGridCellTable& cells = Frame->StatePoints().Cells;
    // Rows 0 and 1 are the table's fixed heading rows, so the search for a point's label in column
    // 0 starts at 2.
    for (int r = 2; r < cells.RowCount(); ++r)
      if (cells.Text(0, r) == Point)
        return r;
    return -1;
  }

  std::unique_ptr<TFrameSystemLogPh> Frame;
};

TEST_F(SystemLogPhFrame, NothingBeforeTheFirstSystemAndNothingWithout) {
  EXPECT_FALSE(Shown(Frame->PanelTable()));
  EXPECT_FALSE(Shown(Frame->SBLeft()));
  auto dry = NewSystem("R404A", TSystemType::stDry, -30.0, 35.0, TLineType::ltSuctionLine);
  Frame->AddSystem(dry.get(), true);
  EXPECT_TRUE(Shown(Frame->PanelTable()));
  EXPECT_TRUE(Shown(Frame->SBLeft()));
  Frame->AddSystem(nullptr, true);
  EXPECT_FALSE(Shown(Frame->PanelTable()));
  EXPECT_FALSE(Shown(Frame->SBLeft()));
  // Twelve rows are the two heading rows and ten state points. A null system hides the panels but
  // does not clear the cells.
  EXPECT_EQ(Frame->StatePoints().Cells.RowCount(), 12) << "the table keeps what it showed";
}

// One frame is given four systems in turn, so each block also proves that the rows, pictures and
// panels of the type before were replaced and not added to.
TEST_F(SystemLogPhFrame, PicturesTableAndMassFlowsFollowTheSystemType) {
  auto transcritical = test::NewTranscriticalSystem(*Service, TTCSystemVariant::svBooster, 4.0);
  // Fatal, because the 24 rows and the transcritical panel are checked on a system whose cycle has
  // been calculated.
  ASSERT_TRUE(transcritical->CycleCalculation(TLineType::ltTCSuctionLineMT, nullptr, -1.0));
  Frame->AddSystem(transcritical.get(), true);
  EXPECT_EQ(Frame->StatePoints().Cells.RowCount(), 24);
  EXPECT_EQ(Frame->PictureNames().PI, "PITrans");
  EXPECT_TRUE(Shown(Frame->PanelMassFlowsTC()));
  EXPECT_FALSE(Shown(Frame->PanelMassFlows()));
  // The grid view must follow the cell table: its model reports the same 24 rows, headings
  // included.
  EXPECT_EQ(Frame->SGStatePoints()->model()->rowCount(), 24);

  auto dry = NewSystem("R404A", TSystemType::stDry, -30.0, 35.0, TLineType::ltSuctionLine);
  Frame->AddSystem(dry.get(), true);
  EXPECT_EQ(Frame->StatePoints().Cells.RowCount(), 12);
  EXPECT_EQ(RowOf("15"), -1) << "the transcritical rows are gone";
  EXPECT_EQ(Frame->StatePoints().Cells.Text(1, RowOf("1a")), "Evaporator out");
  EXPECT_EQ(Frame->PictureNames().PI, "PIOne");
  EXPECT_EQ(Frame->PictureNames().LogPH, "LogPHOne");
  // The pictures at their designed size, sharp enough for paper.
  EXPECT_EQ(Frame->ImagePI().deviceIndependentSize().toSize(), QSize(300, 220));
  // Three pixels to the unit: 300 units wide gives 900 pixels, and dividing by the ratio of 3
  // gives back the designed 300.
  EXPECT_EQ(Frame->ImagePI().width(), 900);
  EXPECT_FALSE(Frame->ImageLogPH().isNull());
  EXPECT_GE(Frame->SBLeft()->width(), 302);

  EXPECT_FALSE(Shown(Frame->PanelMassFlowsTC()));
  EXPECT_TRUE(Shown(Frame->PanelMassFlows()));
  EXPECT_TRUE(Frame->MassFlowRowShown(TMassFlowRow::mfEvaporator));
  EXPECT_FALSE(Frame->MassFlowRowShown(TMassFlowRow::mfCompressor)) << "dry expansion";
  EXPECT_FALSE(Frame->MassFlowRowShown(TMassFlowRow::mfHotGas));
  // Compared in SI and to 1e-12, so the label has to hold the system's own value and not one
  // rounded for display or converted to the shown unit.
  EXPECT_NEAR(Frame->MassFlowLabel(TMassFlowRow::mfEvaporator)->ValueInSI(), dry->m_evap(), 1e-12);
  EXPECT_EQ(Frame->MassFlowLabel(TMassFlowRow::mfEvaporator)->UnitStr(), C().mDot().UnitStr());

  auto gravity = NewSystem("R717", TSystemType::stGravityDefrost, -30.0, 35.0, TLineType::ltHGDefrostLine);
  Frame->AddSystem(gravity.get(), false);
  EXPECT_EQ(Frame->StatePoints().Cells.RowCount(), 21);
  EXPECT_EQ(Frame->StatePoints().Cells.Text(1, RowOf("6")), "After liquid column");
  EXPECT_NE(Frame->StatePoints().Cells.Text(2, RowOf("2")), "-") << "the defrost table shows the discharge";
  EXPECT_TRUE(Frame->MassFlowRowShown(TMassFlowRow::mfHotGas));
  EXPECT_EQ(Frame->PictureNames().LogPH, "LogPHPumpDefrost");

  // Same refrigerant and temperatures as the gravity system, so the changed cells come from the
  // system type and line type alone: row "2" turns to "-" and row "6" gets another description.
  auto pump = NewSystem("R717", TSystemType::stPump, -30.0, 35.0, TLineType::ltWetReturnLine);
  Frame->AddSystem(pump.get(), false);
  EXPECT_EQ(Frame->StatePoints().Cells.Text(2, RowOf("2")), "-") << "the compressor screen's failed compressor";
  EXPECT_EQ(Frame->StatePoints().Cells.Text(1, RowOf("6")), "Pump out");
}

TEST_F(SystemLogPhFrame, ScreensOfOneSystemTypeShareItsDrawings) {
  // Fifty lines of a project show the same two drawings: they are drawn once, not per screen.
  auto dry = NewSystem("R404A", TSystemType::stDry, -30.0, 35.0, TLineType::ltSuctionLine);
  Frame->AddSystem(dry.get(), true);
  TFrameSystemLogPh second;
  second.AddSystem(dry.get(), true);
  ASSERT_FALSE(Frame->ImagePI().isNull());
  // Copies of a QImage share their data and its cache key, while a second drawing would get a new
  // key even with identical pixels. Equal keys thus prove sharing, which comparing pixels could
  // not.
  EXPECT_EQ(second.ImagePI().cacheKey(), Frame->ImagePI().cacheKey());
  EXPECT_EQ(second.ImageLogPH().cacheKey(), Frame->ImageLogPH().cacheKey());
  // Another sharpness is another drawing.
  const QImage screen = SystemDiagramPicture("PIOne", 1.0);
  EXPECT_EQ(screen.width(), 300);
  EXPECT_EQ(SystemDiagramPicture("PIOne", 1.0).cacheKey(), screen.cacheKey());
  EXPECT_NE(screen.cacheKey(), Frame->ImagePI().cacheKey());
  EXPECT_TRUE(SystemDiagramPicture("NoSuchDrawing", 1.0).isNull());
  // In another language the labels are others: the drawing is drawn anew.
  const TTranslateHook before = SetTranslateHook([](std::string_view Text) { return "<" + std::string(Text) + ">"; });
  const QImage translated = SystemDiagramPicture("PIOne", 1.0);
  // Put back before the checks, so that the last lookup below asks in the first language again.
  SetTranslateHook(before);
  EXPECT_FALSE(translated.isNull());
  EXPECT_NE(translated.cacheKey(), screen.cacheKey());
  // The translated drawing must not push out the earlier one: back in the first language, the same
  // key is found.
  EXPECT_EQ(SystemDiagramPicture("PIOne", 1.0).cacheKey(), screen.cacheKey());
}

// What the screens show of the drawings is one pixmap per drawing and sharpness too: a pixmap
// made for each screen from the shared picture copied its pixels for every line of the project.
TEST_F(SystemLogPhFrame, ScreensOfOneSystemTypeShowOneCopyOfEachDrawing) {
  auto dry = NewSystem("R404A", TSystemType::stDry, -30.0, 35.0, TLineType::ltSuctionLine);
  Frame->AddSystem(dry.get(), true);
  TFrameSystemLogPh second;
  second.AddSystem(dry.get(), true);
  struct TCase {
    const char* Drawing;
    QLabel* First;
    QLabel* Second;
  };
  for (const TCase& c : {TCase{"P&I", Frame->LabelPI(), second.LabelPI()},
                         TCase{"log p-h", Frame->LabelLogPH(), second.LabelLogPH()}}) {
    // Copying a QPixmap keeps its cache key, so the comparison with the second screen's label
    // still holds on this copy.
    const QPixmap first = c.First->pixmap();
    ASSERT_FALSE(first.isNull()) << c.Drawing;
    EXPECT_EQ(c.Second->pixmap().cacheKey(), first.cacheKey()) << c.Drawing << ": one copy for both screens";
    // Shown at the screen's sharpness and the designed size, as the picture the report prints.
    EXPECT_EQ(first.devicePixelRatio(), Frame->SBLeft()->devicePixelRatioF()) << c.Drawing;
    // Pixel size divided by the ratio must equal the label's size; at a ratio of 2, a pixmap 600
    // pixels wide fills a label of 300.
    EXPECT_EQ(first.deviceIndependentSize(), c.First->size()) << c.Drawing;
  }
  EXPECT_EQ(Frame->LabelPI()->size(), Frame->ImagePI().deviceIndependentSize().toSize());
  // A pixmap may keep its pixels in another format than the image it was made from, so both sides
  // are brought to ARGB32 before they are compared.
  EXPECT_EQ(SystemDiagramPixmap("PIOne", 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
            SystemDiagramPicture("PIOne", 1.0).convertToFormat(QImage::Format_ARGB32))
      << "the pixmap shows the drawing's pixels";
  EXPECT_NE(SystemDiagramPixmap("PIOne", 2.0).cacheKey(), SystemDiagramPixmap("PIOne", 1.0).cacheKey())
      << "another sharpness is another pixmap";
  EXPECT_EQ(SystemDiagramPixmap("PIOne", 2.0).width(), 600);
  EXPECT_TRUE(SystemDiagramPixmap("NoSuchDrawing", 1.0).isNull());
}

// The report's drawings have nine times the pixels of the screen's: a screen that shows a system
// draws only what it shows, and the report draws its own when it first asks for them (the first
// line screen of a session once drew both, a good part of the freeze at the end of an open).
TEST_F(SystemLogPhFrame, TheReportsDrawingsAreDrawnWhenTheReportAsksForThem) {
  // Labels in a language of this run's own: drawings drawn before in any other, this test's
  // earlier runs included (the drawings outlive a test), are no help.
  static int runs = 0;
  // Sets the hook when built and restores the former one when destroyed, so a fatal assertion that
  // leaves the test early restores it too. Mark must stay declared before Before, whose
  // initializer copies it into the hook.
  struct TOwnLanguage {
    std::string Mark;
    TTranslateHook Before =
        SetTranslateHook([Mark = Mark](std::string_view Text) { return Mark + std::string(Text); });
    ~TOwnLanguage() { SetTranslateHook(Before); }
  } language{"{drawn later " + std::to_string(++runs) + "} "};
  auto dry = NewSystem("R404A", TSystemType::stDry, -30.0, 35.0, TLineType::ltSuctionLine);
  // The hook is already in place here, so the screen's drawings are made with this run's mark and
  // the checks below look them up under the same mark.
  Frame->AddSystem(dry.get(), true);
  const qreal screen = Frame->SBLeft()->devicePixelRatioF();
  for (const std::string& drawing : {Frame->PictureNames().PI, Frame->PictureNames().LogPH}) {
    EXPECT_TRUE(SystemDiagramDrawn(drawing, screen)) << drawing << " is shown";
    EXPECT_FALSE(SystemDiagramDrawn(drawing, 3.0)) << drawing << ": nothing asked for the printed one";
  }
  EXPECT_FALSE(Frame->LabelPI()->pixmap().isNull());

  TBaseReportBandList bands;
  // This call is what makes the drawings at ratio 3, so the checks that they do not exist yet have
  // to stand before it.
  Frame->AddReportItems(bands, true);
  auto* pictures = dynamic_cast<TAdvSGBand*>(bands.at(0).get());
  ASSERT_NE(pictures, nullptr);
  ASSERT_EQ(pictures->Bitmaps().size(), 2u);
  EXPECT_EQ(pictures->Bitmaps()[0].width(), 900) << "three pixels to the unit";
  EXPECT_EQ(pictures->Bitmaps()[0].deviceIndependentSize().toSize(), Frame->LabelPI()->size());
  for (const std::string& drawing : {Frame->PictureNames().PI, Frame->PictureNames().LogPH})
    EXPECT_TRUE(SystemDiagramDrawn(drawing, 3.0)) << drawing;
}

TEST_F(SystemLogPhFrame, ReportBandsCarryWhatTheScreenShows) {
  auto dry = NewSystem("R404A", TSystemType::stDry, -30.0, 35.0, TLineType::ltSuctionLine);
  Frame->AddSystem(dry.get(), true);
  EXPECT_NE(Frame->SGExport(), nullptr) << "the grid's spreadsheet export";
  EXPECT_EQ(Frame->SGStatePoints()->contextMenuPolicy(), Qt::CustomContextMenu);

  TBaseReportBandList bands;
  Frame->AddReportItems(bands, true);
  // Fatal, as the bands are indexed below. Their order is fixed: pictures, mass flows, state
  // points.
  ASSERT_EQ(bands.size(), 3u);
  auto* pictures = dynamic_cast<TAdvSGBand*>(bands[0].get());
  ASSERT_NE(pictures, nullptr);
  EXPECT_EQ(pictures->Header, "System diagrams");
  // The same band class carries either pictures or a grid; the one with the diagrams has no grid.
  EXPECT_EQ(pictures->AdvSG(), nullptr);
  ASSERT_EQ(pictures->Bitmaps().size(), 2u);
  EXPECT_EQ(pictures->Bitmaps()[0], Frame->ImagePI());
  EXPECT_EQ(pictures->Bitmaps()[1], Frame->ImageLogPH());

  auto* flows = dynamic_cast<TColumnBand*>(bands[1].get());
  ASSERT_NE(flows, nullptr);
  EXPECT_EQ(flows->Header, "Mass flows");
  ASSERT_EQ(flows->LeftColumn().size(), 1u);
  ASSERT_EQ(flows->RightColumn().size(), 1u) << "the compressor, hidden on screen";
  EXPECT_EQ(flows->LeftColumn()[0]->HeaderStr, "Mass flow in evaporator:");
  // The printed value is the label's own text, so paper and screen agree in rounding as well as in
  // value.
  EXPECT_EQ(flows->LeftColumn()[0]->ValueStr,
            Frame->MassFlowLabel(TMassFlowRow::mfEvaporator)->NumericValueHandler().Text());
  EXPECT_EQ(flows->LeftColumn()[0]->UnitStr, C().mDot().UnitStr());
  EXPECT_EQ(flows->RightColumn()[0]->HeaderStr, "Mass flow in compressor:");
  EXPECT_FALSE(flows->RightColumn()[0]->ValueStr.empty());

  auto* table = dynamic_cast<TAdvSGBand*>(bands[2].get());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Header, "State points");
  ASSERT_NE(table->AdvSG(), nullptr);
  EXPECT_EQ(*table->AdvSG(), Frame->StatePoints().Cells);
  // An inclusive index: the twelve rows of a dry expansion system end at row 11.
  EXPECT_EQ(table->LastRow, 11);
  EXPECT_EQ(table->LastCol, 6);
  EXPECT_FALSE(table->Transpose);
  EXPECT_EQ(table->FixedRows, 2);
  EXPECT_TRUE(table->NewPage);

  // Laid out and printed: the table's descriptions stand on the page after the pictures.
  test::TFakeMeasurer measurer;
  TReportPage page(measurer);
  SetupReportPage(page, TPageOrientation::poPortrait);
  TfrxBandList placed;
  // Fills placed from the bands, which PrepareReport then turns into pages; the page must have
  // been set up before.
  LayOutReportBands(page, bands, placed);
  const TPreparedReport report = PrepareReport(page, placed);
  // Gathered over all pages, since the description may stand on any of them; the text has to match
  // exactly.
  bool suction = false;
  for (const TPreparedPage& printed : report.Pages)
    for (const auto& object : printed.Objects)
      if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()))
        suction = suction || memo->Text == "Compressor suction";
  EXPECT_TRUE(suction);
  EXPECT_EQ(report.Pages.size(), 2u) << "the table on a page of its own";
}

} // namespace
} // namespace fp
