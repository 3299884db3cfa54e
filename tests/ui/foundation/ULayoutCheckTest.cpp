// The layout check: small windows with one fault each (a clipped label, an elided heading, two
// widgets over each other, a window larger than the screen) are caught and named; the same
// windows with room enough pass.

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/UScreenFit.h"

namespace fp {
namespace {

const QRect Screen(0, 0, 1280, 800);

std::vector<TLayoutOffence> Checked(QWidget& Window) {
  Window.show();
  QApplication::processEvents();
  return CheckLayout(Window, Screen);
}

// One widget of a kind in a window, given a text and a width.
struct TTextCase {
  const char* Kind;
  std::function<QWidget*(QWidget& Window, const QString& Text)> Make;
};

const QString LongText = QStringLiteral("Pressure difference [bar]");

const TTextCase TextCases[] = {
    {"label", [](QWidget& W, const QString& T) { return new QLabel(T, &W); }},
    {"push button", [](QWidget& W, const QString& T) { return new QPushButton(T, &W); }},
    {"check box", [](QWidget& W, const QString& T) { return new QCheckBox(T, &W); }},
    {"combo box",
     [](QWidget& W, const QString& T) {
       auto* box = new QComboBox(&W);
       box->addItem(T);
       return box;
     }},
    {"tab",
     [](QWidget& W, const QString& T) {
       auto* bar = new QTabBar(&W);
       bar->setElideMode(Qt::ElideRight);
       bar->setUsesScrollButtons(false);
       bar->addTab(T);
       return bar;
     }},
};

class TextFit : public testing::TestWithParam<TTextCase> {};

TEST_P(TextFit, AWidgetTooNarrowForItsTextIsNamedWithTheText) {
  QWidget window;
  window.setObjectName(QStringLiteral("Window"));
  QWidget* widget = GetParam().Make(window, LongText);
  widget->setObjectName(QStringLiteral("Clipped"));
  widget->setGeometry(10, 10, widget->fontMetrics().horizontalAdvance(LongText) / 2, widget->sizeHint().height());
  const std::vector<TLayoutOffence> offences = Checked(window);
  ASSERT_EQ(offences.size(), 1u) << LayoutOffenceText(offences).toStdString();
  EXPECT_EQ(offences[0].Where, QStringLiteral("Window/Clipped"));
  EXPECT_TRUE(offences[0].What.contains(QStringLiteral("\"Pressure difference [bar]\""))) << offences[0].What.toStdString();
}

TEST_P(TextFit, TheSameWidgetAtItsOwnSizePasses) {
  QWidget window;
  QWidget* widget = GetParam().Make(window, LongText);
  widget->setGeometry(QRect(QPoint(10, 10), widget->sizeHint()));
  window.resize(widget->width() + 20, widget->height() + 20);
  const std::vector<TLayoutOffence> offences = Checked(window);
  EXPECT_TRUE(offences.empty()) << LayoutOffenceText(offences).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widgets, TextFit, testing::ValuesIn(TextCases),
                         [](const testing::TestParamInfo<TTextCase>& Info) {
                           std::string name = Info.param.Kind;
                           std::erase(name, ' ');
                           return name;
                         });

TEST(LayoutCheck, AWordWrappedLabelWithoutHeightForItsLinesIsCaught) {
  QWidget window;
  auto* label = new QLabel(QStringLiteral("The valve station stands above the evaporator; its drain line falls back "
                                          "to the evaporator through the float valve."),
                           &window);
  label->setWordWrap(true);
  label->setGeometry(0, 0, 120, label->fontMetrics().height());
  window.resize(200, 100);
  const std::vector<TLayoutOffence> offences = Checked(window);
  ASSERT_EQ(offences.size(), 1u) << LayoutOffenceText(offences).toStdString();
  EXPECT_TRUE(offences[0].What.contains(QStringLiteral("of height")));
}

// A grid whose heading and first cell are elided by narrow columns, as a results grid shows
// "Bubble point temperat...".
TEST(LayoutCheck, ElidedHeadingsAndCellsOfAGridAreCaught) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* view = new QTableView(&window);
  view->setObjectName(QStringLiteral("SGResults"));
  QStandardItemModel model(1, 2);
  model.setHorizontalHeaderLabels({QStringLiteral("Bubble point temperature"), QStringLiteral("T")});
  model.setItem(0, 0, new QStandardItem(QStringLiteral("SM-STOPCHECK 25 angle")));
  model.setItem(0, 1, new QStandardItem(QStringLiteral("1")));
  view->setModel(&model);
  view->horizontalHeader()->resizeSection(0, 40);
  view->horizontalHeader()->resizeSection(1, 60);
  layout->addWidget(view);
  window.resize(400, 200);
  const QString offences = LayoutOffenceText(Checked(window));
  EXPECT_TRUE(offences.contains(QStringLiteral("heading \"Bubble point temperature\""))) << offences.toStdString();
  EXPECT_TRUE(offences.contains(QStringLiteral("cell \"SM-STOPCHECK 25 angle\" (row 1, column 1)"))) << offences.toStdString();
  EXPECT_FALSE(offences.contains(QStringLiteral("\"T\""))) << offences.toStdString();

  view->resizeColumnsToContents();
  QApplication::processEvents();
  EXPECT_TRUE(CheckLayout(window, Screen).empty()) << LayoutOffenceText(CheckLayout(window, Screen)).toStdString();
}

// A performance chart as a compressor page draws it: a title, figures on both axes with their
// titles, and a legend of six temperatures on the right.
QChartView* NewPerformanceChart(QWidget& Window) {
  auto* chart = new QChart();
  chart->setTitle(QStringLiteral("SLT-60, R448A - K\u00e4lteleistung [W]"));
  auto* x = new QValueAxis();
  x->setTitleText(QStringLiteral("Verdampfungstemperatur [K]"));
  x->setRange(235.0, 260.0);
  auto* y = new QValueAxis();
  y->setTitleText(QStringLiteral("Leistungsaufnahme [W]"));
  y->setRange(1000.0, 5000.0);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (int condensing = 295; condensing <= 320; condensing += 5) {
    auto* series = new QLineSeries();
    series->setName(QStringLiteral("%1 K").arg(condensing));
    series->append(240.0, 1000.0 + 10.0 * (condensing - 290));
    series->append(255.0, 4000.0 + 10.0 * (condensing - 290));
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
  }
  chart->legend()->setAlignment(Qt::AlignRight);
  auto* view = new QChartView(chart, &Window);
  view->setObjectName(QStringLiteral("ChartPerformance"));
  return view;
}

// A chart without room for its texts cuts its figures and titles to "..." and leaves legend
// entries outside what it shows: each is caught on the chart's view; the same chart with room
// passes.
TEST(LayoutCheck, AChartThatCutsItsTextsIsCaught) {
  struct TCase {
    const char* Squeeze;
    QSize Size;
    const char* Cut;
  };
  const TCase cases[] = {
      {"too narrow for its title and figures", QSize(190, 400), "is cut to fit its room"},
      {"too low for its legend", QSize(700, 170), "stands outside its room"},
  };
  for (const TCase& c : cases) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(NewPerformanceChart(window));
    window.resize(c.Size);
    const std::vector<TLayoutOffence> offences = Checked(window);
    bool caught = false;
    for (const TLayoutOffence& offence : offences)
      if (offence.What.contains(QString::fromUtf8(c.Cut))) {
        caught = true;
        EXPECT_TRUE(offence.Where.contains(QStringLiteral("ChartPerformance"))) << offence.Where.toStdString();
      }
    EXPECT_TRUE(caught) << c.Squeeze << ": " << LayoutOffenceText(offences).toStdString();
  }
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(NewPerformanceChart(window));
  window.resize(700, 450);
  const std::vector<TLayoutOffence> offences = Checked(window);
  EXPECT_TRUE(offences.empty()) << LayoutOffenceText(offences).toStdString();
}

// Capitals down the side of a laptop's page: the last product tab went behind the arrows.
TEST(LayoutCheck, TabsBehindTheScrollArrowsAreCaughtUnlessTheBarMayScroll) {
  QWidget window;
  auto* bar = new QTabBar(&window);
  bar->setObjectName(QStringLiteral("PCAdd"));
  bar->setShape(QTabBar::RoundedWest);
  bar->setUsesScrollButtons(true);
  for (const char* caption : {"VALVES AND LINE COMPONENTS", "COMPONENTS IN SERIES", "COMPRESSORS AND CONDENSING UNITS"})
    bar->addTab(QString::fromLatin1(caption));
  bar->setGeometry(0, 0, bar->sizeHint().width(), bar->sizeHint().height() / 2);
  window.resize(200, bar->height());
  const QString offences = LayoutOffenceText(Checked(window));
  EXPECT_TRUE(offences.contains(QStringLiteral("PCAdd: tabs need"))) << offences.toStdString();
  bar->setProperty(LayoutCheckTabsMayScroll, true);
  EXPECT_FALSE(LayoutOffenceText(CheckLayout(window, Screen)).contains(QStringLiteral("tabs need")));
}

TEST(LayoutCheck, WidgetsOverEachOtherOrOverTheirParentsEdgeAreCaught) {
  QWidget window;
  window.resize(300, 100);
  auto* first = new QWidget(&window);
  first->setObjectName(QStringLiteral("First"));
  first->setGeometry(0, 0, 100, 40);
  auto* second = new QWidget(&window);
  second->setObjectName(QStringLiteral("Second"));
  second->setGeometry(50, 20, 100, 40);
  auto* outside = new QWidget(&window);
  outside->setObjectName(QStringLiteral("Drain"));
  outside->setGeometry(200, 80, 80, 40);
  const QString offences = LayoutOffenceText(Checked(window));
  EXPECT_TRUE(offences.contains(QStringLiteral("First: overlaps Second by 50 x 20 px"))) << offences.toStdString();
  EXPECT_TRUE(offences.contains(QStringLiteral("Drain: stands 80 x 40 px at (200, 80), outside its parent's 300 x 100 px")))
      << offences.toStdString();
}

TEST(LayoutCheck, AWindowLargerThanTheScreenOrALayoutHeldTooSmallIsCaught) {
  QWidget window;
  window.setObjectName(QStringLiteral("Wizard"));
  window.setGeometry(0, 0, 1349, 700);
  auto* held = new QWidget(&window);
  held->setObjectName(QStringLiteral("PanelBottom"));
  auto* row = new QHBoxLayout(held);
  row->addWidget(new QPushButton(QStringLiteral("< Prev")));
  row->addWidget(new QPushButton(QStringLiteral("Next >")));
  held->setGeometry(0, 0, 40, 10);
  const QString offences = LayoutOffenceText(Checked(window));
  // The window's frame, or the title bar a desktop would add where the platform draws none.
  const QRect frame = window.frameGeometry();
  const int height = frame == window.geometry() ? frame.height() + 30 : frame.height();
  EXPECT_TRUE(offences.contains(QStringLiteral("Wizard: window of %1 x %2 px is larger than the screen's 1280 x 800 px")
                                    .arg(frame.width())
                                    .arg(height)))
      << offences.toStdString();
  EXPECT_TRUE(offences.contains(QStringLiteral("Wizard/PanelBottom: its layout needs"))) << offences.toStdString();
}

// A wizard whose steps scroll inside a window that could have shown them whole (a new window
// opens at two thirds of the screen), and a form that scrolls sideways: both are caught; the
// same window at its content's size passes.
TEST(LayoutCheck, AScrollBoxThatScrollsForNothingOrSidewaysIsCaught) {
  QWidget window;
  window.setObjectName(QStringLiteral("Wizard"));
  auto* layout = new QVBoxLayout(&window);
  auto* steps = new QWidget();
  steps->setMinimumSize(900, 650);
  layout->addWidget(steps);
  TScrollBox* box = ScrollWindowContent(window);
  box->setObjectName(QStringLiteral("SBClient"));
  window.resize(853, 533);
  const QString offences = LayoutOffenceText(Checked(window));
  EXPECT_TRUE(offences.contains(QStringLiteral("Wizard/SBClient: scrolls sideways: its content needs ")))
      << offences.toStdString();
  EXPECT_TRUE(offences.contains(QStringLiteral("Wizard/SBClient: scrolls ")) &&
              offences.contains(QStringLiteral("though the screen has room for them")))
      << offences.toStdString();

  // The steps with their layout's margins.
  window.resize(box->widget()->minimumSizeHint());
  QApplication::processEvents();
  EXPECT_TRUE(CheckLayout(window, Screen).empty()) << LayoutOffenceText(CheckLayout(window, Screen)).toStdString();

  // Content taller than the screen scrolls by right: the window cannot grow.
  steps->setMinimumSize(900, 2000);
  window.resize(box->widget()->minimumSizeHint().width(), 700);
  QApplication::processEvents();
  EXPECT_FALSE(LayoutOffenceText(CheckLayout(window, Screen)).contains(QStringLiteral("though the screen has room")));
}

// A grid that opens scrolled sideways hides its first columns (the row captions), and a grid
// with many rows held three rows high is read through a slit.
TEST(LayoutCheck, AGridOpenedScrolledOrShowingTooFewOfItsRowsIsCaught) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* view = new QTableView(&window);
  view->setObjectName(QStringLiteral("SGStatePoints"));
  QStandardItemModel model(20, 12);
  for (int row = 0; row < 20; ++row)
    for (int column = 0; column < 12; ++column)
      model.setItem(row, column, new QStandardItem(QString::number(row * 100 + column)));
  view->setModel(&model);
  layout->addWidget(view);
  const int rowHeight = view->rowHeight(0);
  view->setFixedHeight(view->horizontalHeader()->sizeHint().height() + 3 * rowHeight + 2 * view->frameWidth() +
                       view->horizontalScrollBar()->sizeHint().height());
  window.resize(300, view->height() + 40);
  window.show();
  QApplication::processEvents();
  view->horizontalScrollBar()->setValue(view->columnWidth(0));
  const QString offences = LayoutOffenceText(CheckLayout(window, Screen));
  EXPECT_TRUE(offences.contains(QStringLiteral("SGStatePoints: opens scrolled %1 px").arg(view->horizontalHeader()->offset())))
      << offences.toStdString();
  EXPECT_TRUE(offences.contains(QStringLiteral("SGStatePoints: shows 3 of its 20 rows"))) << offences.toStdString();

  // Where its user took it, a grid may stand away from its first columns; it still shows too few rows.
  view->setProperty(LayoutCheckScrolledByItsUser, true);
  const QString taken = LayoutOffenceText(CheckLayout(window, Screen));
  EXPECT_FALSE(taken.contains(QStringLiteral("opens scrolled"))) << taken.toStdString();
  EXPECT_TRUE(taken.contains(QStringLiteral("SGStatePoints: shows 3 of its 20 rows"))) << taken.toStdString();
  view->setProperty(LayoutCheckScrolledByItsUser, false);

  view->horizontalScrollBar()->setValue(0);
  view->setFixedHeight(view->height() + 5 * rowHeight);
  window.resize(300, view->height() + 40);
  QApplication::processEvents();
  const QString after = LayoutOffenceText(CheckLayout(window, Screen));
  EXPECT_FALSE(after.contains(QStringLiteral("opens scrolled"))) << after.toStdString();
  EXPECT_FALSE(after.contains(QStringLiteral("rows;"))) << after.toStdString();
}

TEST(LayoutCheck, AnExemptWidgetAndWhatItHoldsAreLeftOut) {
  QWidget window;
  auto* sample = new QWidget(&window);
  sample->setProperty(LayoutCheckExempt, true);
  sample->setGeometry(0, 0, 100, 30);
  auto* label = new QLabel(LongText, sample);
  label->setGeometry(0, 0, 20, 20);
  window.resize(120, 40);
  EXPECT_TRUE(Checked(window).empty());
}

// ---- keeping windows on the screen ----

TEST(ScreenFit, AWindowLargerThanTheAreaIsShrunkAndMovedInside) {
  struct TCase {
    QRect Frame, Expected;
    const char* Why;
  };
  const QRect area(0, 0, 1280, 800);
  const TCase cases[] = {
      {{100, 50, 600, 400}, {100, 50, 600, 400}, "fits: stays"},
      {{0, 0, 1349, 766}, {0, 0, 1280, 766}, "the evaporator wizard's width on a laptop"},
      {{900, 600, 600, 400}, {680, 400, 600, 400}, "beyond the right and bottom edges: moved in"},
      {{-50, -20, 1600, 1087}, {0, 0, 1280, 800}, "larger both ways: the whole area"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FitInside(c.Frame, area), c.Expected) << c.Why;
}

TEST(ScreenFit, TheGuardKeepsAGrowingWindowOnTheScreen) {
  const TScreenFitGuard guard;
  QWidget window;
  window.resize(400, 300);
  window.show();
  QApplication::processEvents();
  const QRect area = WorkAreaOf(window);
  window.resize(area.width() + 300, area.height() + 200);
  QApplication::processEvents();
  EXPECT_LE(window.frameGeometry().width(), area.width());
  EXPECT_LE(window.frameGeometry().height(), area.height());
}

TEST(ScreenFit, AWindowOpensAgainWhereItWasOnTheScreenThatHoldsIt) {
  struct TCase {
    QRect Saved;
    QRect Expected;
    const char* Why;
  };
  // A laptop's screen at the left, a large one at its right.
  const std::vector<QRect> areas{{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
  const QSize border(0, 30);
  const TCase cases[] = {
      {{100, 80, 900, 600}, {100, 80, 900, 600}, "fits on the laptop: unchanged"},
      {{1500, 100, 1600, 900}, {1500, 100, 1600, 900}, "fits on the large screen"},
      {{1400, 50, 1600, 1200}, {1400, 0, 1600, 1050}, "too tall for the large screen: shrunk, its title bar on it"},
      {{4000, 3000, 800, 600}, {480, 170, 800, 600}, "a screen since unplugged: onto the laptop's"},
      {{200, 100, 1600, 1000}, {0, 0, 1280, 770}, "mostly on the laptop, larger than it: its whole area"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(RestoredWindowArea(c.Saved, border, areas), c.Expected) << c.Why;
}

TEST(ScreenFit, APlacementIsKeptAsTextAndADamagedOneIsRefused) {
  const TWindowPlacement placement{QRect(12, -4, 1500, 900), true};
  const std::optional<TWindowPlacement> back = ParseWindowPlacement(WindowPlacementText(placement));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Normal, placement.Normal);
  EXPECT_TRUE(back->Maximized);
  for (const char* damaged : {"", "12,34,1500", "a,b,c,d,e", "0,0,0,600,0", "0,0,800,600,2", "0,0,99999999,600,0"})
    EXPECT_FALSE(ParseWindowPlacement(damaged).has_value()) << damaged;
}

// A dialog shown without a size of its own opens at the size it asks for, not at Qt's two thirds
// of the screen (on this 800 x 600 screen 533 x 400, which cut a 700 x 500 dialog).
TEST(ScreenFit, ADialogWithoutASizeOfItsOwnOpensAtTheSizeItAsksFor) {
  TScreenFitGuard guard;
  QWidget dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* content = new QWidget();
  content->setMinimumSize(700, 500);
  layout->addWidget(content);
  // Its steps in a scroll box, as the wizards have them: the window's least size is small.
  ScrollWindowContent(dialog);
  dialog.show();
  QApplication::processEvents();
  EXPECT_GE(dialog.width(), 700);
  EXPECT_GE(dialog.height(), 500);
  EXPECT_TRUE(WorkAreaOf(dialog).contains(dialog.frameGeometry())) << "and stays on the screen";
}

// A dialog taller than the screen shrinks to it and its pages scroll up and down; their bar
// takes its width beside the content, and the dialog widens by it instead of making every page
// scroll sideways by the bar's width (the preferences' pages did, by 14 px).
TEST(ScreenFit, ADialogHeldLowerThanItAsksWidensForItsScrollBars) {
  TScreenFitGuard guard;
  QWidget dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* pages = new QTabWidget();
  layout->addWidget(pages);
  for (const int height : {300, 3000}) {
    // A page of fields in a layout, as the preferences' pages are: it asks for its own width.
    auto* page = new QWidget();
    auto* fields = new QWidget();
    fields->setMinimumSize(600, height);
    (new QVBoxLayout(page))->addWidget(fields);
    auto* box = new TScrollBox();
    box->setWidget(page);
    pages->addTab(box, QStringLiteral("%1 px").arg(height));
  }
  pages->setCurrentIndex(1);
  dialog.show();
  QApplication::processEvents();
  auto* box = qobject_cast<TScrollBox*>(pages->widget(1));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->verticalScrollBar()->isVisible()) << "the tall page scrolls up and down";
  EXPECT_FALSE(box->horizontalScrollBar()->isVisible()) << "and not sideways: content " << box->widget()->width()
                                                        << " px, room " << box->viewport()->width() << " px";
  EXPECT_TRUE(WorkAreaOf(dialog).contains(dialog.frameGeometry())) << "and stays on the screen";
}

TEST(ScreenFit, AContentTallerThanTheScreenScrollsInsteadOfGrowingItsWindow) {
  QWidget dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* tall = new QWidget();
  tall->setMinimumSize(300, 3000);
  layout->addWidget(tall);
  auto* button = new QPushButton(QStringLiteral("Next >"));
  layout->addWidget(button);
  TScrollBox* box = ScrollWindowContent(dialog);
  EXPECT_EQ(tall->window(), &dialog);
  EXPECT_EQ(button->parentWidget(), box->widget());
  EXPECT_LT(dialog.minimumSizeHint().height(), 800);
  EXPECT_LE(box->sizeHint().height(), WorkAreaOf(dialog).height());
}

} // namespace
// Tabs shown and hidden while their bar is out of view (a page behind another selection), one of
// them asked for the state it already has: once in view, every tab shown has the room of its
// caption, whichever tab changed and in which order.
TEST(ScreenFit, TabsShownWhileTheirBarIsOutOfViewHaveTheirRoom) {
  const struct {
    std::vector<std::pair<int, bool>> Steps;
    const char* Why;
  } cases[] = {
      {{{1, true}, {2, true}}, "a tab shown, then one already shown"},
      {{{1, true}, {3, false}}, "a tab shown, then one already hidden"},
      {{{2, false}, {1, true}, {1, true}}, "a tab hidden, one shown, and the same again"},
  };
  for (const auto& c : cases) {
    QTabWidget pages;
    pages.resize(800, 300);
    for (int i = 0; i < 4; ++i)
      pages.addTab(new QLabel(QStringLiteral("page")), QStringLiteral("Performance details %1").arg(i));
    SetTabShown(pages, 1, false);
    SetTabShown(pages, 3, false);
    pages.show();
    QApplication::processEvents();
    pages.hide();
    for (const auto& [index, shown] : c.Steps)
      SetTabShown(pages, index, shown);
    pages.show();
    QApplication::processEvents();
    const QTabBar& bar = *pages.tabBar();
    for (int i = 0; i < bar.count(); ++i) {
      if (!bar.isTabVisible(i))
        continue;
      const QRect tab = bar.tabRect(i);
      EXPECT_GE(tab.width(), bar.fontMetrics().horizontalAdvance(bar.tabText(i)))
          << c.Why << ": the tab " << i << " stands at " << tab.x() << "," << tab.y() << " " << tab.width() << "x"
          << tab.height();
    }
  }
}

} // namespace fp
