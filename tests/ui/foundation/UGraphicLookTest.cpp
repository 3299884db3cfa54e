#include "ui/foundation/UGraphicLook.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

#include "ui/foundation/ULayoutCheck.h"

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

// A shown page control in the program's look with its tabs on top, as wide as Width, with seven
// tabs of long captions (a compressor's quantities in American units) and the tab Current chosen;
// MayScroll marks a bar that holds as many tabs as the user makes.
std::unique_ptr<QTabWidget> PagesOf(int Width, int Current, bool MayScroll) {
  auto pages = std::make_unique<QTabWidget>();
  SetProgramLook(*pages, false);
  if (MayScroll)
    pages->tabBar()->setProperty(LayoutCheckTabsMayScroll, true);
  for (const char* caption : {"Cooling capacity [kBTU/h]", "Power consumption [kW]", "Heating capacity [kBTU/h]",
                              "Current [A]", "EER [BTU/(W\u00b7h)]", "Mass flow [lb/min]", "Economizer"})
    pages->addTab(new QLabel(QStringLiteral("page")), QString::fromUtf8(caption));
  pages->setCurrentIndex(Current);
  pages->resize(Width, 200);
  pages->show();
  QApplication::processEvents();
  return pages;
}

// Tabs on top given less width than their captions take with the full room beside them (long
// names and units, the current one in bold) give up the same part of that room each and all stand
// whole in the width, whichever is current; given room, or on a bar that scrolls by design, each
// keeps the full room. Short by more than the least room gives, they keep that least and scroll.
TEST(GraphicLook, TabsOnTopTakeTheWidthTheyAreGiven) {
  const auto needed = [](int Current) { return PagesOf(3000, Current, false)->tabBar()->sizeHint().width(); };
  constexpr int Tabs = 7;
  constexpr int FullToLeast = 2 * Tabs * (10 - 4);
  struct TCase {
    const char* What;
    int Short; // pixels less than the tabs need with the full room
    bool MayScroll;
    int GivenUp; // pixels the tabs give up together
  };
  const TCase cases[] = {
      {"room to spare", -40, false, 0},
      {"exactly their room", 0, false, 0},
      {"a pixel short", 1, false, 2 * Tabs},
      {"short by the American units' 6 px", 6, false, 2 * Tabs},
      {"short by 40 px", 40, false, 6 * Tabs},
      {"short by what the least room gives", FullToLeast, false, FullToLeast},
      {"shorter than that", FullToLeast + 30, false, FullToLeast},
      {"a bar that scrolls by design", 40, true, 0},
  };
  for (const TCase& c : cases) {
    for (const int current : {0, 2, 6}) {
      SCOPED_TRACE(std::string(c.What) + ", tab " + std::to_string(current) + " current");
      const int full = needed(current);
      const std::unique_ptr<QTabWidget> pages = PagesOf(full - c.Short, current, c.MayScroll);
      const QTabBar& bar = *pages->tabBar();
      EXPECT_EQ(bar.sizeHint().width(), full - c.GivenUp);
      const std::vector<TLayoutOffence> offences = CheckLayout(*pages, QRect(0, 0, 4000, 800));
      if (c.MayScroll || c.Short <= FullToLeast) {
        EXPECT_TRUE(offences.empty()) << LayoutOffenceText(offences).toStdString();
      } else {
        ASSERT_EQ(offences.size(), 1U) << LayoutOffenceText(offences).toStdString();
        EXPECT_TRUE(offences[0].What.contains(QStringLiteral("behind the scroll arrows"))) << offences[0].What.toStdString();
      }
    }
  }
}

} // namespace
} // namespace fp
