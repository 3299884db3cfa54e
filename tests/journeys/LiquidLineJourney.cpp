// A liquid line of a dry-expansion R404A plant as an engineer builds it: the line picked from the
// dry system's diagram, its conditions typed, a pipe, a filter drier, a solenoid valve and a
// thermostatic expansion valve dropped onto it, and the capacity changed again.

#include <QAbstractAxis>
#include <QChart>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <vector>

#include "journeys/JourneySupport.h"
#include "journeys/LineScreen.h"

namespace fp::journey {
namespace {

using LiquidLineJourney = TJourney;

// The candidates of a line position come in their own form below its picture; one of them, the
// recommended one, is marked green.
void ExpectCandidatesWithARecommendation(TDialogHand& Dialogs, const QString& Position) {
  Dialogs.Expect("the candidates of " + Position.toStdString(), [Position](QWidget& Dialog) {
    QTableView* grid = nullptr;
    for (QTableView* view : Dialog.findChildren<QTableView*>())
      if (view->isVisible())
        grid = view;
    ASSERT_NE(grid, nullptr) << Position.toStdString();
    const QAbstractItemModel& model = *grid->model();
    EXPECT_GE(model.rowCount(), 1) << Position.toStdString();
    int recommended = 0;
    for (int row = 0; row < model.rowCount(); ++row)
      if (model.index(row, 0).data(Qt::BackgroundRole).value<QColor>() == QColor(0x7C, 0xCA, 0x62))
        ++recommended;
    EXPECT_EQ(recommended, 1) << Position.toStdString() << ": one candidate is recommended";
    Click(ButtonCaptioned(Dialog, QStringLiteral("Cancel")));
  });
}

// What the line screen shows: its texts and typed values, every grid in view and the graph's axes.
QStringList ShownTexts(QWidget& Screen) {
  QStringList texts = VisibleTexts(Screen);
  for (QAbstractItemView* view : Screen.findChildren<QAbstractItemView*>())
    if (view->isVisible())
      texts << RowTexts(*view);
  for (const QAbstractAxis* axis : PerformanceChart(Screen).axes())
    texts << axis->titleText();
  return texts;
}

TEST_F(LiquidLineJourney, FourComponentsAtMinus10And40AndTheCapacityTypedAgain) {
  Start();
  NewLineFromDiagram(Window(), QStringLiteral("BitmapDry"), QStringLiteral("Liquid line"));
  QWidget& screen = LineScreen(Window());
  Choose(Named<QComboBox>(screen, QStringLiteral("CBRefrigerant")), QStringLiteral("R404A"));
  Type(FieldBeside(GroupTitled(screen, QStringLiteral("Evaporation:")), QStringLiteral("Dew point temperature:")),
       QStringLiteral("-10"));
  Type(FieldBeside(GroupTitled(screen, QStringLiteral("Condensation:")), QStringLiteral("Bubble point temperature:")),
       QStringLiteral("40"));
  Type(FieldBeside(screen, QStringLiteral("Cooling capacity:")), QStringLiteral("10"));

  AppendFamily(screen, QStringLiteral("Piping"), QStringLiteral("Copper pipe DIN-EN"));
  AppendFamily(screen, QStringLiteral("Filter driers"), QStringLiteral("Filter driers solid core"));
  AppendFamily(screen, QStringLiteral("Solenoid valves"), QStringLiteral("Solenoid valves brass"));
  AppendFamily(screen, QStringLiteral("Thermostatic expansion valves"), QStringLiteral("TXV brass"));

  QAbstractItemView& grid = LineGrid(screen);
  ASSERT_EQ(grid.model()->columnCount(), 5) << "four positions beside the captions";
  const QStringList positions = {QStringLiteral("the pipe"), QStringLiteral("the filter drier"),
                                 QStringLiteral("the solenoid valve"), QStringLiteral("the expansion valve")};
  for (int column = 1; column <= 4; ++column) {
    EXPECT_FALSE(CellText(grid, 1, column).isEmpty()) << positions[column - 1].toStdString() << " has a product";
    ExpectCandidatesWithARecommendation(Dialogs, positions[column - 1]);
    ClickCell(grid, 1, column);
  }
  EXPECT_TRUE(Dialogs.Pending().empty());

  // The cycle: evaporating at -10 degC dew point, condensing at 40 degC bubble point.
  const std::vector<double> pressures = StatePointPressures(screen);
  EXPECT_TRUE(HasNear(pressures, 4.3, 0.1)) << "evaporating pressure of R404A at -10 degC";
  EXPECT_TRUE(HasNear(pressures, 18.3, 0.1)) << "condensing pressure of R404A at 40 degC bubble point";
  // The expansion valve spends what is left of the pressure difference: the line's saturation
  // drop reaches the available one and does not go beyond it.
  const double available = PerformanceFigure(screen, QStringLiteral("Max available saturation temperature drop"));
  EXPECT_GT(available, 50.0) << "bubble point at 40 degC less the bubble point at the evaporating pressure";
  EXPECT_NEAR(PerformanceFigure(screen, QStringLiteral("Total saturation temperature drop")), available, 0.15);

  // Almost no load, then the design load again: the window answers at once, and the capacity
  // axis of the performance graph holds a readable grid.
  ChooseTab(Named<QTabWidget>(screen, QStringLiteral("PCAdditional")), QStringLiteral("Performance curve"));
  // (The chart builds a tick, a grid line and a label for every step its axes hold at any moment:
  // tens of thousands of them once kept the window busy for minutes.)
  QChart& chart = PerformanceChart(screen);
  const TAxisWatch watch(chart);
  QWidget& capacity = FieldBeside(screen, QStringLiteral("Cooling capacity:"));
  Type(capacity, QStringLiteral("0.001"), Qt::Key_Tab);
  Type(capacity, QStringLiteral("10.5"), Qt::Key_Tab);
  EXPECT_TRUE(qobject_cast<QLineEdit*>(&capacity)->text().startsWith(QStringLiteral("10.5")));
  EXPECT_LE(AxisTicks(chart, Qt::Horizontal), 50.0);
  EXPECT_LE(AxisTicks(chart, Qt::Vertical), 50.0);
  EXPECT_LE(watch.MostTicks(), 50.0) << "the axes held that many steps on the way";

  // American units and back: every number, grid and axis follows the units chosen, and the way
  // back shows every text as it was, the typed capacity too.
  ChooseMenu(Window(), {QStringLiteral("Options"), QStringLiteral("Units"), QStringLiteral("International")});
  const QStringList international = ShownTexts(screen);
  ChooseMenu(Window(), {QStringLiteral("Options"), QStringLiteral("Units"), QStringLiteral("American")});
  const QString american = ShownTexts(screen).join(QLatin1Char('\n'));
  for (const QString& unit : {QStringLiteral("psi"), QStringLiteral("°F"), QStringLiteral("ft")})
    EXPECT_TRUE(american.contains(unit)) << unit.toStdString();
  EXPECT_FALSE(american.contains(QStringLiteral("°C"))) << american.toStdString();
  EXPECT_FALSE(american.contains(QStringLiteral("[bar]"))) << american.toStdString();
  ChooseMenu(Window(), {QStringLiteral("Options"), QStringLiteral("Units"), QStringLiteral("International")});
  EXPECT_EQ(ShownTexts(screen), international);
  EXPECT_TRUE(qobject_cast<QLineEdit*>(&capacity)->text().startsWith(QStringLiteral("10.5")));

  // Another unit set redraws every number and the graph, in no time either.
  ChooseMenu(Window(), {QStringLiteral("Options"), QStringLiteral("Units"), QStringLiteral("SI")});
  EXPECT_LE(AxisTicks(chart, Qt::Horizontal), 50.0);
  EXPECT_LE(AxisTicks(chart, Qt::Vertical), 50.0);
  EXPECT_LE(watch.MostTicks(), 50.0) << "the axes held that many steps on the way";

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
