/*
 * Checks the frame that shows a line's calculated performance: two text blocks, for the system and
 * the line, and one tab page per component added to a tab control that belongs to the caller. The
 * fixture builds a liquid line with a pipe and a solenoid valve, and AddPerformance turns it into
 * pages, which the tests read back through the tab control. The same content is then followed into
 * report bands. A component page is also tested alone, filled by FillComp and resized, to see how
 * its text and grid share the height.
 */
#include "ui/foundation/FCompPerformance.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ResultTestSupport.h"
#include "equations/CSolenoidValve.h"
#include "model/CLine.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "model/LineTestSupport.h"
#include "ui/foundation/UProgramFonts.h"

namespace fp {
namespace {

using test::TStated;

class CompPerformanceFrame : public test::TWithConvertedSystem {
protected:
  // A fatal failure in the base SetUp only returns from that call, so it is checked here before
  // the system is built on it.
  void SetUp() override {
    test::TWithConvertedSystem::SetUp();
    if (HasFatalFailure())
      return;
    System = NewSystem("R404A", TSystemType::stDry, -30.0, 35.0, TLineType::ltLiquidLine);
    Line = std::make_unique<TLine>(TLineType::ltLiquidLine);
    Line->SetRefSystem(System.get());
    Pipe.SetProductID("Cu 22");
    Pipe.SetLength(12.0);
    Pipe.SetID_1(20.0);
    Pipe.SetSide(InletSide, 16.0, 306.0, 250000.0, 0.0, 1050.0, 309.0, 308.5);
    Pipe.SetSide(OutletSide, 15.9, 305.9, 250000.0, 0.0, 1049.0, 308.9, 308.4);
    Valve.SetProductID("NV 20");
    Valve.SetMaxOperatingTemp(105.0);
    Valve.SetMaxOpeningDP(21.0);
    Line->Add(Pipe);
    Line->Add(Valve);
    // The caller's own page takes index 0, so the pipe's page is at 1 and the valve's at 2.
    Pages.addTab(new QLabel(QStringLiteral("Candidates")), QStringLiteral("Candidates"));
  }
  // The frame goes first, while the tab control still exists, since it takes its pages out of it.
  // The line goes before the system whose pointer it was given.
  void TearDown() override {
    Frame.reset();
    Line.reset();
    System.reset();
    test::TWithConvertedSystem::TearDown();
  }

  std::unique_ptr<TRefrigerationSystem> System;
  std::unique_ptr<TLine> Line;
  TStated<TPipe> Pipe;
  TStated<TSolenoidValve> Valve;
  QTabWidget Pages;
  std::unique_ptr<TFrameCompPerformance> Frame = std::make_unique<TFrameCompPerformance>();
};

TEST_F(CompPerformanceFrame, OneTabPerComponentAfterEveryRecalculation) {
  Frame->AddPerformance(&Pages, *Line, *System, std::nullopt);
  // The second call must replace the pages of the first: 1 + 2 = 3 pages, where adding them again
  // would give 5.
  Frame->AddPerformance(&Pages, *Line, *System, std::nullopt);
  ASSERT_EQ(Pages.count(), 3) << "the caller's page and one per component, once";
  EXPECT_EQ(Pages.tabText(0), "Candidates") << "the caller's own page keeps its place";
  EXPECT_EQ(Pages.tabText(1).toStdString(), "Cu 22");
  EXPECT_EQ(Pages.tabText(2).toStdString(), "NV 20");
  EXPECT_EQ(Pages.currentIndex(), 0);
  auto* sheet = qobject_cast<TGridSheet*>(Pages.widget(2));
  ASSERT_NE(sheet, nullptr);
  // The tag counts components from zero, without the caller's page: tab 2 carries tag 1.
  EXPECT_EQ(sheet->Tag, 1);
  ASSERT_NE(sheet->FrameOneComp, nullptr);
  EXPECT_EQ(sheet->FrameOneComp->InOut().Cells.RowCount(), 9);
  EXPECT_EQ(sheet->FrameOneComp->SGInOut()->model()->rowCount(), 9);

  // A shorter line leaves fewer pages; the frame going takes its pages along.
  Line->Delete(Valve.CompID());
  // With the valve gone, the caller's page and the pipe's remain.
  Frame->AddPerformance(&Pages, *Line, *System, std::nullopt);
  EXPECT_EQ(Pages.count(), 2);
  Frame.reset();
  EXPECT_EQ(Pages.count(), 1);
}

// Figures filled anew (a recalculation, another unit set) leave the user on the page looked at;
// another set of components makes its pages anew and opens on the first.
TEST_F(CompPerformanceFrame, AFillAnewKeepsThePageInViewAndNewPagesOpenOnTheFirst) {
  for (const int chosen : {0, 1, 2}) {
    // Assigning the new frame destroys the one before, and its pages with it, so each pass starts
    // with the caller's page alone.
    Frame = std::make_unique<TFrameCompPerformance>();
    Frame->AddPerformance(&Pages, *Line, *System, std::nullopt);
    Pages.setCurrentIndex(chosen);
    Frame->AddPerformance(&Pages, *Line, *System, std::nullopt);
    EXPECT_EQ(Pages.currentIndex(), chosen) << "the same components filled anew";
    Line->Delete(Valve.CompID());
    // The pipe's page exists in both sets, yet even a user who was on it (chosen 1) lands on page
    // 0: a changed set of components does not keep the position.
    Frame->AddPerformance(&Pages, *Line, *System, std::nullopt);
    EXPECT_EQ(Pages.currentIndex(), 0) << "another line's pages, after page " << chosen;
    // Puts the valve back so that the next pass starts with two components again.
    Line->Add(Valve);
  }
}

TEST_F(CompPerformanceFrame, BlocksAreMonospacedAlignedAndHeadedByTheLinesRecords) {
  // One error and one warning, so that each block gets its own heading: the error goes to the
  // system block, the warning to the line block.
  Line->ErrValue().Add(60, 0.0, 0.0);
  Line->WarnValue().Add(13, 25.0, 20.0);
  Frame->AddPerformance(&Pages, *Line, *System, std::nullopt);
  const std::vector<std::string> system = MemoLines(*Frame->MemoSystem());
  const std::vector<std::string> line = MemoLines(*Frame->MemoLine());
  ASSERT_GE(system.size(), 3u);
  EXPECT_EQ(system[0], "Errors:") << "line errors head the system block";
  EXPECT_EQ(system[1].substr(0, 6), "  60: ");
  EXPECT_EQ(system[2], "Capacity");
  EXPECT_EQ(line[0], "Warnings:") << "line warnings head the line block";
  EXPECT_EQ(line[2].rfind("Total pressure drop", 0), 0u);
  // QFontInfo tells the font really used, not the one asked for. The columns are lined up by
  // characters, so they would drift apart in a proportional font.
  EXPECT_TRUE(QFontInfo(Frame->MemoSystem()->font()).fixedPitch());
  EXPECT_EQ(Frame->MemoSystem()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(Frame->MemoSystem()->isReadOnly());

  auto* valve = qobject_cast<TGridSheet*>(Pages.widget(2))->FrameOneComp;
  for (const std::vector<std::string>& block : {system, line, valve->Lines()}) {
    const std::vector<std::size_t> columns = test::EqualsColumns(block);
    // With no "=" found the loop below would check nothing and pass.
    ASSERT_FALSE(columns.empty());
    for (const std::size_t column : columns)
      EXPECT_EQ(column, columns.front()) << "every \"=\" of a block in one column";
  }
  EXPECT_TRUE(QFontInfo(valve->MemoComp()->font()).fixedPitch());
}

TEST_F(CompPerformanceFrame, ReportBandsOfTheBlocksAndEveryComponent) {
  Frame->AddPerformance(&Pages, *Line, *System, std::nullopt);
  TBaseReportBandList bands;
  Frame->AddReportItems(bands);
  // The system, the line and one band for each of the two components, in that order.
  ASSERT_EQ(bands.size(), 4u);
  auto* system = dynamic_cast<TAdvSGBand*>(bands[0].get());
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->Header, "System:");
  EXPECT_EQ(system->InfoFontName, ProgramFixedFontFamily);
  EXPECT_DOUBLE_EQ(system->InfoFontSize, 8.0);
  EXPECT_EQ(system->InfoLines().size(), MemoLines(*Frame->MemoSystem()).size());
  // A text block has no grid; the component bands below carry one.
  EXPECT_EQ(system->AdvSG(), nullptr);
  EXPECT_EQ(bands[1]->Header, "Line:");
  auto* pipe = dynamic_cast<TAdvSGBand*>(bands[2].get());
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe->Header, "Component performance details: Cu 22");
  auto* sheet = qobject_cast<TGridSheet*>(Pages.widget(1));
  ASSERT_NE(pipe->AdvSG(), nullptr);
  EXPECT_EQ(*pipe->AdvSG(), sheet->FrameOneComp->InOut().Cells);
  EXPECT_EQ(pipe->FixedRows, 1);
  EXPECT_EQ(pipe->FixedCols, 2);
  EXPECT_FALSE(pipe->Transpose);
  EXPECT_EQ(pipe->InfoLines().front()->HeaderStr, "Additional:");
  EXPECT_EQ(bands[3]->Header, "Component performance details: NV 20");
}

TEST_F(CompPerformanceFrame, TheTextBlockTakesHalfTheComponentPage) {
  TFrameOneCompPerformance one;
  one.FillComp(*Line, Valve);
  one.resize(400, 600);
  one.show();
  EXPECT_NEAR(one.PanelMemo()->height(), 300, 8);
}

// A component page lower than the window's first size (a line page with the conditions open): the
// text block gives way, the grid of the component's figures shows at least six of its nine rows.
TEST_F(CompPerformanceFrame, TheComponentsGridShowsSixRowsOnALowPage) {
  TFrameOneCompPerformance one;
  one.FillComp(*Line, Valve);
  one.show();
  for (const int height : {600, 300, 200}) {
    // The page is not made lower than its layout's minimum. Where that is above 200, the last pass
    // tests the minimum itself, which therefore has to leave room for the six rows.
    one.resize(400, std::max(height, one.minimumSizeHint().height()));
    QApplication::processEvents();
    const QTableView& grid = *one.SGInOut();
    int shown = 0;
    // Only rows wholly inside the viewport count: a row 20 px high at position 100 counts in a
    // viewport of 120 px but not in one of 119.
    for (int row = 0; row < grid.model()->rowCount(); ++row)
      if (grid.rowViewportPosition(row) >= 0 && grid.rowViewportPosition(row) + grid.rowHeight(row) <= grid.viewport()->height())
        ++shown;
    EXPECT_GE(shown, 6) << "a page of " << one.height() << " px";
  }
}

} // namespace
} // namespace fp
