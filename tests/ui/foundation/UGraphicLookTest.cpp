#include "ui/foundation/UGraphicLook.h"

#include <QTabWidget>

#include <gtest/gtest.h>

namespace fp {
namespace {

TEST(GraphicLook, ChartColoursRunThroughTwelveAndStartAgain) {
  ResetChartColors();
  const QColor first = NextChartColor();
  EXPECT_EQ(first, QColor(0x4F, 0x81, 0xBD)) << "a blue first";
  EXPECT_EQ(NextChartColor(), QColor(0xC0, 0x50, 0x4D)) << "then a red";
  for (int i = 2; i < 12; ++i)
    NextChartColor();
  EXPECT_EQ(NextChartColor(), first) << "the thirteenth colour is the first again";
  ResetChartColors();
  EXPECT_EQ(CurrentChartColor(), first);
}

TEST(GraphicLook, GridColourFollowsTheStyle) {
  EXPECT_EQ(GridColorForStyle("Varnolt"), QColor(0xE2, 0xE2, 0xE2));
  EXPECT_EQ(GridColorForStyle("Fusion"), QColor(0xB6, 0xCA, 0xEA));
  EXPECT_EQ(GridColorForStyle(), QColor(0xB6, 0xCA, 0xEA)) << "the system look is not the program's style";
}

TEST(GraphicLook, LeftTabsStandOnTheLeft) {
  QTabWidget pages;
  SetProgramLook(pages, true);
  EXPECT_EQ(pages.tabPosition(), QTabWidget::West);
  QTabWidget top;
  SetProgramLook(top, false);
  EXPECT_EQ(top.tabPosition(), QTabWidget::North);
}

} // namespace
} // namespace fp
