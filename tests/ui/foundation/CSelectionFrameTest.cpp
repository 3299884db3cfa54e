/*
 * Checks what a selection screen gets from its base class, using a minimal subclass whose
 * overrides do almost nothing, so the results come mainly from the base. The tests bind a
 * selection to a frame and follow its caption, change callback and report bands, then cover
 * destruction, rendering to a picture, and the sheet that hosts a frame. The last test runs both
 * orders of showing a sheet and giving it a builder, and expects one build either way.
 */
#include "ui/foundation/CSelectionFrame.h"

#include <QLineEdit>
#include <QPainter>

#include <gtest/gtest.h>

#include "selections/CFrostplannerSelection.h"
#include "ui/foundation/CItemsPageControl.h"

namespace fp {
namespace {

// A screen that overrides only what a screen must.
class TPlainFrame : public TSelectionFrame {
public:
  using TSelectionFrame::TSelectionFrame;
  void RefreshSelection() override {}
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override {
    // The emptiness check must come first, because indexing an empty vector is undefined. An empty
    // list or a leading false adds no band; {true} adds one.
    if (!ItemsToAdd.empty() && ItemsToAdd[0])
      AddReportHeaderBand(BandList, ReportCaption(), false);
  }
  void OnePageReport(TBaseReportBandList&) override {}
  void GetBOM(TBomList& AList) override { AList.AddHeader(ReportCaption()); }
};

TEST(SelectionFrame, BaseBehaviour) {
  // Declared before the frame, so it is destroyed after it; the frame hands back this same
  // address, not a copy.
  TFrostplannerSelection selection(TSelectionKind::skLineCalculation);
  selection.SetSelectionName("Suction line 2");
  selection.ReportItems().Add(std::make_unique<TReportItem>("Line", true));
  // Set to false after adding, so that a base UpdateVisibleReportItems that switched items on
  // would be caught below.
  selection.ReportItems().Items(0).ReportItemVisible = false;

  TPlainFrame frame;
  EXPECT_TRUE(frame.ExplodeQVZ());
  EXPECT_FALSE(frame.Deleting());
  EXPECT_EQ(frame.UpdateOpCond(), TOpCondUpdateState::usNone);
  EXPECT_EQ(frame.Selection(), nullptr);
  frame.InitFrame(&selection, true);
  EXPECT_EQ(frame.Selection(), &selection);
  EXPECT_EQ(frame.ReportCaption(), "Suction line 2") << "the selection's name";
  EXPECT_TRUE(frame.HasSelection()) << "a screen that does not say otherwise has something to report";
  frame.UpdateVisibleReportItems();
  EXPECT_FALSE(selection.ReportItems().Items(0).ReportItemVisible) << "the base leaves the visibility as stored";

  std::vector<std::pair<TSelectionFrame*, TFrostplannerSelection*>> told;
  frame.DoConditionChanged();  // nobody listens: nothing happens
  frame.OnConditionChanged = [&](TSelectionFrame* Sender, TFrostplannerSelection* Selection) {
    told.emplace_back(Sender, Selection);
  };
  frame.DoConditionChanged();
  // ASSERT rather than EXPECT, since told[0] may only be read if the callback ran.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, &frame);
  EXPECT_EQ(told[0].second, &selection);

  TBaseReportBandList bands;
  frame.AddReportItems(bands, {});
  EXPECT_TRUE(bands.empty()) << "a screen reads only the flags it is given";
  frame.AddReportItems(bands, {true});
  EXPECT_EQ(bands.size(), 1u);
}

TEST(SelectionFrame, DeletingIsSetBeforeTheControlsGo) {
  auto* frame = new TPlainFrame();
  auto* edit = new QLineEdit(frame);
  std::vector<bool> seen;
  // The handler runs inside the delete below, when the child edit is destroyed. Comparing with
  // exactly one true also fails if the signal never arrives.
  QObject::connect(edit, &QObject::destroyed, [&seen, frame] { seen.push_back(frame->Deleting()); });
  delete frame;
  EXPECT_EQ(seen, std::vector<bool>{true});
}

TEST(SelectionFrame, FrameImage) {
  TPlainFrame frame;
  frame.resize(0, 0);
  EXPECT_TRUE(frame.GetFrameImage().isNull()) << "no area, an empty picture";

  QPalette palette = frame.palette();
  palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
  frame.setPalette(palette);
  frame.resize(120, 80);
  auto* edit = new QLineEdit(&frame);
  edit->setGeometry(10, 10, 100, 24);
  edit->setText("12.5");
  const QImage image = frame.GetFrameImage().toImage();
  // The picture is in device pixels: at a ratio of 2 the 120 by 80 frame gives 240 by 160.
  ASSERT_EQ(image.size(), QSize(120, 80) * image.devicePixelRatio());
  // At a ratio of 1 the edit covers x 10 to 109 and y 10 to 33, so (115, 75) lies outside it and
  // (60, 20) inside.
  EXPECT_EQ(image.pixelColor(115, 75), QColor(0x12, 0x34, 0x56)) << "the background in the frame's colour";
  EXPECT_NE(image.pixelColor(60, 20), QColor(0x12, 0x34, 0x56)) << "the control painted on it";
}

TEST(SelectionFrame, SheetOfTheMainWindow) {
  selectionframe::TFrameSheet sheet;
  auto* frame = new TPlainFrame(&sheet);
  sheet.AlignClient(frame);
  sheet.ClientFrame = frame;
  EXPECT_EQ(FrameOfSelectionSheet(&sheet), frame);
  EXPECT_EQ(sheet.GetClientFrame(), frame);
  sheet.resize(300, 200);
  sheet.show();
  EXPECT_EQ(frame->size(), QSize(300, 200)) << "the screen fills its tab";

  TFrameSheet subPage;  // the application screens' tab is another class
  QWidget other;
  EXPECT_THROW(FrameOfSelectionSheet(&subPage), std::bad_cast);
  EXPECT_THROW(FrameOfSelectionSheet(&other), std::bad_cast);
}

// A screen that waits to be made is made when its sheet is shown; a sheet that is in view
// already when it learns how (a copied selection's tab comes to the front first) makes it then.
TEST(SelectionFrame, AScreenWaitingToBeMadeIsMadeWhenItsSheetIsInView) {
  struct TCase {
    const char* Why;
    bool ShownBeforeBuilder;
  };
  for (const TCase& c : {TCase{"shown after the builder is known", false},
                         TCase{"in view before the builder is known", true}}) {
    SCOPED_TRACE(c.Why);
    QWidget window;
    window.resize(300, 200);
    auto* sheet = new selectionframe::TFrameSheet(&window);
    sheet->resize(300, 200);
    // In the second case the window is already visible here, so SetBuilder itself has to trigger
    // the build; the later show() then changes nothing.
    if (c.ShownBeforeBuilder)
      window.show();
    int builds = 0;
    // The builder returns nothing: it delivers the screen by setting ClientFrame, which the checks
    // below read.
    sheet->SetBuilder([sheet, &builds] {
      ++builds;
      auto* frame = new TPlainFrame(sheet->ClientParent());
      sheet->AlignClient(frame);
      sheet->ClientFrame = frame;
    });
    window.show();
    // Stops the test before ClientFrame is dereferenced if no screen was made.
    ASSERT_EQ(builds, 1) << "the sheet in view shows no screen";
    ASSERT_FALSE(sheet->ClientFrame.isNull());
    EXPECT_TRUE(sheet->ClientFrame->isVisible());
    EXPECT_FALSE(sheet->WaitsToBeBuilt());
    // Asking for the frame once it exists must not run the builder again.
    sheet->GetClientFrame();
    EXPECT_EQ(builds, 1) << "made once";
  }
}

} // namespace
} // namespace fp
