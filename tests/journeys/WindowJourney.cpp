// The main window as the screen holds it: never larger than the screen whatever page the user
// opens, and at the next start where, as large as and as maximised as the user left it.

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include "app/MFrostplanner.h"
#include "journeys/JourneySupport.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/line/FNewLine.h"

namespace fp::journey {
namespace {

using WindowJourney = TJourney;

QRect WorkArea(QWidget& Window) { return Window.screen()->availableGeometry(); }

void ExpectOnTheScreen(QWidget& Window, const std::string& After) {
  EXPECT_TRUE(WorkArea(Window).contains(Window.frameGeometry()))
      << "after " << After << " the window stands at " << Window.frameGeometry().x() << ","
      << Window.frameGeometry().y() << " " << Window.frameGeometry().width() << " x " << Window.frameGeometry().height()
      << " on a work area of " << WorkArea(Window).width() << " x " << WorkArea(Window).height();
}

TEST_F(WindowJourney, EveryLineAndComponentPageKeepsTheWindowOnTheScreen) {
  Start();
  ExpectOnTheScreen(Window(), "the start");
  // The valve-station page and the line screen are the widest and the tallest the program shows.
  auto& products = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
  ChooseTab(products, QStringLiteral("VALVES AND LINE COMPONENTS"));
  QStringList captions;
  for (QPushButton* button : products.currentWidget()->findChildren<QPushButton*>())
    if (button->isVisible() && !CaptionOf(*button).isEmpty())
      captions << CaptionOf(*button);
  ASSERT_FALSE(captions.isEmpty());
  for (const QString& caption : captions) {
    // Without selections the New page stands on the window itself; with them it is the last tab.
    if (auto* selections = Window().findChild<QTabWidget*>(QStringLiteral("PCSelections")); selections && selections->isVisible())
      ChooseTab(*selections, TProjectPageControl::NewPageCaption());
    auto& page = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
    ChooseTab(page, QStringLiteral("VALVES AND LINE COMPONENTS"));
    Click(ButtonCaptioned(*page.currentWidget(), caption));
    ExpectOnTheScreen(Window(), "opening " + caption.toStdString());
  }
  Dialogs.Expect("Save changes?", Press(QStringLiteral("No")));
  Quit();
}

TEST_F(WindowJourney, TheNextStartOpensTheWindowWhereAndAsTheUserLeftIt) {
  Start();
  // The user takes the window out of its first state and drags it to a place and a size of
  // their own, as the window manager does it.
  Window().showNormal();
  const QRect area = WorkArea(Window());
  const QRect chosen(area.left() + area.width() / 8, area.top() + area.height() / 10, area.width() * 2 / 3,
                     area.height() * 3 / 4);
  Window().setGeometry(chosen);
  Settle();
  Quit();

  Start();
  EXPECT_FALSE(Window().isMaximized());
  EXPECT_EQ(Window().geometry(), chosen);
  Window().showMaximized();
  Settle();
  Quit();

  Start();
  EXPECT_TRUE(Window().isMaximized());
  ExpectOnTheScreen(Window(), "a maximised start");
  // Back from maximised, the window takes the place the user gave it.
  Window().showNormal();
  Settle();
  EXPECT_EQ(Window().geometry(), chosen);
  Quit();
}

// On a screen lower than the line page (the offscreen screen is 800 x 800) the page scrolls; it
// never squeezes what it shows: every text whole (a blend's "Dew point temperature:" among the
// conditions), every row of the line grid, and the curve as tall as its axes can be read.
TEST_F(WindowJourney, OnALowScreenTheLinePageScrollsAndShowsEveryTextRowAndAxis) {
  Start({SampleProject().string()});
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCSelections")), QStringLiteral("Freezer liquid line"));
  Settle();
  auto& line = Named<TFrameNewLine>(Window(), QString());

  const std::vector<TLayoutOffence> offences = CheckLayout(Window(), WorkArea(Window()));
  EXPECT_TRUE(offences.empty()) << LayoutOffenceText(offences).toStdString();

  auto& grid = Named<QTableView>(line, QStringLiteral("SGLine"));
  int rows = 0;
  for (int row = 0; row < grid.model()->rowCount(); ++row)
    rows += grid.rowHeight(row);
  EXPECT_GE(grid.viewport()->height(), rows)
      << "the line grid hides some of its " << grid.model()->rowCount() << " rows";

  const auto& graph = Named<TFramePerformanceGraph>(line, QString());
  EXPECT_GE(graph.ChartView()->height(), TFramePerformanceGraph::MinimumChartHeight)
      << "the curve is squeezed to a strip whose axis labels read \"...\"";
  Quit();
}

} // namespace
} // namespace fp::journey
