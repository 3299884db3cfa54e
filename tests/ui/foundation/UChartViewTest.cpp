#include "ui/foundation/UChartView.h"

#include <QApplication>
#include <QChart>
#include <QEvent>
#include <QLabel>
#include <QLineSeries>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fp {
namespace {

// Counts the paint events each widget receives.
class TPaintCount final : public QObject {
public:
  TPaintCount() { qApp->installEventFilter(this); }
  ~TPaintCount() override { qApp->removeEventFilter(this); }
  TPaintCount(const TPaintCount&) = delete;
  TPaintCount& operator=(const TPaintCount&) = delete;
  std::map<const QWidget*, int> Paints;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint)
      if (const auto* widget = qobject_cast<const QWidget*>(Watched))
        ++Paints[widget];
    return QObject::eventFilter(Watched, Event);
  }
};

void RunEvents() {
  for (int round = 0; round < 3; ++round)
    QApplication::processEvents();
}

// A page as a screen has it: captions over a diagram, or captions only.
QWidget* Page(bool WithChart) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  for (const char* caption : {"Cooling capacity:", "Evaporating temperature:", "Condensing temperature:"})
    layout->addWidget(new QLabel(QString::fromLatin1(caption), page));
  if (WithChart) {
    auto* chart = new QChart();
    auto* series = new QLineSeries();
    series->append({{0.0, 1.0}, {1.0, 3.0}, {2.0, 2.0}});
    chart->addSeries(series);
    chart->createDefaultAxes();
    layout->addWidget(new TChartView(chart, page));
  }
  return page;
}

struct TSwitchCase {
  const char* Name;
  bool ChartOnPageLeft;
  bool ChartOnPageShown;
};

class ATabSwitchedTo : public ::testing::TestWithParam<TSwitchCase> {};

// A switch of tabs draws the page switched to once: a diagram shown or hidden by it does not
// paint the window ahead of the page's own painting (the window then painted the page up to
// three times).
TEST_P(ATabSwitchedTo, PaintsEachWidgetOfItsPageOnce) {
  const TSwitchCase& c = GetParam();
  QTabWidget tabs;
  tabs.resize(640, 480);
  tabs.addTab(Page(c.ChartOnPageLeft), QStringLiteral("Left"));
  QWidget* shown = Page(c.ChartOnPageShown);
  tabs.addTab(shown, QStringLiteral("Shown"));
  tabs.show();
  // Each page drawn once before, as built tabs are.
  tabs.setCurrentIndex(1);
  RunEvents();
  tabs.setCurrentIndex(0);
  RunEvents();

  TPaintCount count;
  tabs.setCurrentIndex(1);
  RunEvents();

  // Nothing painted twice; the captions and the diagram painted.
  for (const QWidget* widget : shown->findChildren<QWidget*>()) {
    if (widget->isVisible()) {
      EXPECT_LE(count.Paints[widget], 1) << widget->metaObject()->className() << " \""
                                         << widget->objectName().toStdString() << "\" " << widget->width() << "x"
                                         << widget->height();
    }
  }
  const QList<QLabel*> captions = shown->findChildren<QLabel*>();
  ASSERT_EQ(captions.size(), 3);
  for (const QLabel* caption : captions)
    EXPECT_EQ(count.Paints[caption], 1) << caption->text().toStdString();
  if (c.ChartOnPageShown) {
    const QList<TChartView*> diagrams = shown->findChildren<TChartView*>();
    ASSERT_EQ(diagrams.size(), 1);
    EXPECT_EQ(count.Paints[diagrams.front()->viewport()], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ATabSwitchedTo,
                         ::testing::Values(TSwitchCase{"FromADiagramToADiagram", true, true},
                                           TSwitchCase{"FromCaptionsToADiagram", false, true},
                                           TSwitchCase{"FromADiagramToCaptions", true, false}),
                         [](const ::testing::TestParamInfo<TSwitchCase>& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace fp
