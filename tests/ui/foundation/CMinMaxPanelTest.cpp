/*
 * Checks a panel whose arrow button collapses a column of a window to a narrow strip and restores
 * it. The panel needs two widgets: the one to hide and the one to shrink. Each click on the arrow
 * switches between the two states, which the tests read from the widths, visibility, arrow
 * direction and signals.
 */
#include "ui/foundation/CMinMaxPanel.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace fp {
namespace {

// A left column (arrow panel and conditions) beside the results, as a selection screen has it.
class MinMaxPanel : public ::testing::Test {
protected:
  MinMaxPanel() {
    FWindow.resize(600, 300);
    auto* layout = new QHBoxLayout(&FWindow);
    FColumn = new QWidget();
    auto* column = new QVBoxLayout(FColumn);
    FMinMax = new TMinMaxPanel();
    FMinMax->setMinimumHeight(22);
    FConditions = new QWidget();
    column->addWidget(FMinMax);
    column->addWidget(FConditions, 1);
    FColumn->setFixedWidth(200);
    layout->addWidget(FColumn);
    layout->addWidget(new QWidget(), 1);
    FMinMax->SetImageMargin(2);
    FMinMax->SetHiddenSpace(5);
    FWindow.show();
    // Lets the layout settle, since the tests compare real positions and widths.
    QApplication::processEvents();
  }

  void ClickArrow() {
    // The point is relative to the arrow, so the same click works after the arrow has moved to the
    // strip.
    QTest::mouseClick(FMinMax->Arrow(), Qt::LeftButton, {}, QPoint(9, 9));
    QApplication::processEvents();
  }

  // Owns the widgets below: adding them to its layouts makes them its descendants, so they are
  // freed with it.
  QWidget FWindow;
  QWidget* FColumn = nullptr;
  TMinMaxPanel* FMinMax = nullptr;
  QWidget* FConditions = nullptr;
};

TEST_F(MinMaxPanel, CollapsesTheColumnToAStripAndBringsItBack) {
  FMinMax->SetPanelToHide(FConditions);
  FMinMax->SetPanelWhenHidden(FColumn);
  QSignalSpy minimized(FMinMax, &TMinMaxPanel::minimized);
  QSignalSpy maximized(FMinMax, &TMinMaxPanel::maximized);
  EXPECT_EQ(FMinMax->Arrow()->Kind(), TMinMaxKind::mmkLeft);
  EXPECT_EQ(FMinMax->Arrow()->x(), FMinMax->width() - 2 - 19) << "the left arrow at the right edge";

  ClickArrow();
  EXPECT_TRUE(FMinMax->Collapsed());
  // Margin on both sides, hidden space and arrow width: 4 + 5 + 19 = 28 pixels, down from 200.
  EXPECT_EQ(FColumn->width(), 2 * 2 + 5 + 19);
  EXPECT_FALSE(FConditions->isVisible());
  EXPECT_EQ(FMinMax->Arrow()->parentWidget(), FColumn) << "the strip carries the arrow";
  EXPECT_EQ(FMinMax->Arrow()->Kind(), TMinMaxKind::mmkRight);
  EXPECT_EQ(minimized.count(), 1);

  ClickArrow();
  EXPECT_FALSE(FMinMax->Collapsed());
  EXPECT_EQ(FColumn->width(), 200) << "the old width";
  EXPECT_TRUE(FConditions->isVisible());
  EXPECT_EQ(FMinMax->Arrow()->Kind(), TMinMaxKind::mmkLeft);
  EXPECT_EQ(FMinMax->Arrow()->parentWidget(), FMinMax);
  EXPECT_EQ(maximized.count(), 1);
}

TEST_F(MinMaxPanel, OnlyOnePanelSetDoesNothing) {
  // SetPanelWhenHidden is left out on purpose: with no widget to shrink, the click must not hide
  // the conditions either.
  FMinMax->SetPanelToHide(FConditions);
  ClickArrow();
  EXPECT_FALSE(FMinMax->Collapsed());
  EXPECT_TRUE(FConditions->isVisible());
}

TEST_F(MinMaxPanel, TheArrowLightsUpUnderTheMouse) {
  TMinMaxArrow* arrow = FMinMax->Arrow();
  QTest::mousePress(arrow, Qt::LeftButton, {}, QPoint(9, 9));
  EXPECT_EQ(arrow->State(), TImageState::isClick);
  QTest::mouseRelease(arrow, Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_FALSE(FMinMax->Collapsed()) << "released outside the arrow";
}

} // namespace
} // namespace fp
