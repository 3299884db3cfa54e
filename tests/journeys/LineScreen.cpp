/*
 * Drives and reads the line screen through its widgets, found by object name or visibility, so
 * that journeys work with what a user would see. A line is first picked from a diagram, then its
 * screen is found from the line grid, and that screen is what most of the other helpers take.
 * Readers of state points, figures and grid rows parse the displayed text, so their results follow
 * the units and captions on show. A missing widget text or row mostly ends the journey with
 * EJourney, while a missing pipe size is recorded as a test failure.
 */
#include "journeys/LineScreen.h"

#include <QChart>
#include <QChartView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>

#include <algorithm>
#include <gtest/gtest.h>
#include <cmath>

#include "journeys/JourneySupport.h"

namespace fp::journey {

void NewLineFromDiagram(QWidget& Window, const QString& Diagram, const QString& Line) {
  // Once the project has a selection, the "New" page is the last tab of the project's tabs.
  for (QTabWidget* project : Window.findChildren<QTabWidget*>(QStringLiteral("PCSelections")))
    if (project->isVisible())
      ChooseTab(*project, QStringLiteral("New"));
  // This comes after the project's "New" tab is chosen, since the inner pages can only be used
  // once that tab is in front.
  ChooseTab(Named<QTabWidget>(Window, QStringLiteral("PCAdd")), QStringLiteral("Components in series"));
  QWidget& diagram = Named<QWidget>(Window, Diagram);
  QWidget& page = *diagram.parentWidget();
  // The label naming the line is looked for in the diagram's parent, not in the diagram itself.
  ClickWhere(diagram, [&page, &Line] { return ShowsText(page, Line); }, "\"" + Line.toStdString() + "\"");
}

QWidget& LineScreen(QWidget& Window) {
  QAbstractItemView& grid = Named<QAbstractItemView>(Window, QStringLiteral("SGLine"));
  QWidget* screen = grid.parentWidget();
  // Climbs to the nearest ancestor that also holds the products list, so the result covers both
  // the grid and the lists AppendFamily needs.
  while (screen != nullptr && screen->findChild<QListWidget*>(QStringLiteral("LVProducts")) == nullptr)
    screen = screen->parentWidget();
  if (screen == nullptr)
    throw EJourney("the line grid stands on no line screen");
  return *screen;
}

void AppendFamily(QWidget& Screen, const QString& Type, const QString& Family) {
  auto& products = Named<QListWidget>(Screen, QStringLiteral("LVProducts"));
  const QList<QListWidgetItem*> types = products.findItems(Type, Qt::MatchExactly);
  // No match and several matches both throw, so the click never lands on an ambiguous type.
  if (types.size() != 1)
    throw EJourney("the products list shows no \"" + Type.toStdString() + "\"");
  ClickCell(products, products.row(types.front()), 0);
  // The type must be clicked first, as it decides which families are on show. The first visible
  // list with an exact match is used.
  for (QListWidget* families : Screen.findChildren<QListWidget*>()) {
    if (families == &products || !families->isVisible())
      continue;
    const QList<QListWidgetItem*> found = families->findItems(Family, Qt::MatchExactly);
    if (found.isEmpty())
      continue;
    const QModelIndex index = families->model()->index(families->row(found.front()), 0);
    Drag(*families, index, *Named<QAbstractItemView>(Screen, QStringLiteral("SGRight")).viewport());
    return;
  }
  throw EJourney("no family list shows \"" + Family.toStdString() + "\" under " + Type.toStdString());
}

void ExpectPipeSize(TDialogHand& Dialogs, const QString& Size) {
  // Size is captured by value because the handler runs when the dialog appears, which can be after
  // this function has returned.
  Dialogs.Expect("the pipe sizes", [Size](QWidget& Dialog) {
    for (QTableView* sizes : Dialog.findChildren<QTableView*>()) {
      if (!sizes->isVisible())
        continue;
      for (int row = 0; row < sizes->model()->rowCount(); ++row)
        if (CellText(*sizes, row, 1).endsWith(Size)) {
          ClickCell(*sizes, row, 1);
          return;
        }
    }
    // The failure does not throw, so Cancel is still clicked and the dialog does not stay open
    // over the rest of the journey.
    ADD_FAILURE() << "no pipe of " << Size.toStdString() << " among the sizes";
    Click(ButtonCaptioned(Dialog, QStringLiteral("Cancel")));
  });
}

QAbstractItemView& LineGrid(QWidget& Screen) { return Named<QAbstractItemView>(Screen, QStringLiteral("SGLine")); }

int LineGridRow(const QAbstractItemView& Grid, const QString& Caption) {
  for (int row = 0; row < Grid.model()->rowCount(); ++row)
    if (CellText(Grid, row, 0).startsWith(Caption))
      return row;
  return -1;
}

QStringList LineGridRowTexts(const QAbstractItemView& Grid, const QString& Caption) {
  const int row = LineGridRow(Grid, Caption);
  if (row < 0)
    throw EJourney("the line grid has no row \"" + Caption.toStdString() + "\"");
  QStringList texts;
  for (int column = 1; column < Grid.model()->columnCount(); ++column)
    texts << CellText(Grid, row, column);
  return texts;
}

std::vector<double> StatePointPressures(QWidget& Screen) {
  ChooseTab(Named<QTabWidget>(Screen, QStringLiteral("PCAdditional")), QStringLiteral("Performance details"));
  QAbstractItemView& states = Named<QAbstractItemView>(Screen, QStringLiteral("SGStatePoints"));
  int pressureColumn = -1;
  // Rows 0 and 1 hold the heading and its unit, so both must match and the values start at row 2.
  // With other pressure units on show, no column matches and the function throws.
  for (int column = 0; column < states.model()->columnCount() && pressureColumn < 0; ++column)
    if (CellText(states, 0, column) == QStringLiteral("Pressure") && CellText(states, 1, column) == QStringLiteral("[bar]"))
      pressureColumn = column;
  if (pressureColumn < 0)
    throw EJourney("the state points show no pressures in bar");
  std::vector<double> pressures;
  // Text that is not a number, an empty cell included, enters the result as 0.
  for (int row = 2; row < states.model()->rowCount(); ++row)
    pressures.push_back(CellText(states, row, pressureColumn).toDouble());
  return pressures;
}

double PerformanceFigure(QWidget& Screen, const QString& Caption) {
  ChooseTab(Named<QTabWidget>(Screen, QStringLiteral("PCAdditional")), QStringLiteral("Performance details"));
  ChooseTab(Named<QTabWidget>(Screen, QStringLiteral("PCPerformanceDetails")), QStringLiteral("System details"));
  for (QPlainTextEdit* memo : Screen.findChildren<QPlainTextEdit*>()) {
    if (!memo->isVisible())
      continue;
    for (const QString& line : memo->toPlainText().split(QLatin1Char('\n'))) {
      const QString trimmed = line.trimmed();
      if (!trimmed.startsWith(Caption) || !trimmed.contains(QLatin1Char('=')))
        continue;
      bool number = false;
      // Takes everything after the first "=": "Caption [K] = 52.3" gives 52.3, while "52.3 K"
      // would fail the conversion and throw.
      const QString value = trimmed.section(QLatin1Char('='), 1).trimmed();
      const double figure = value.toDouble(&number);
      if (!number)
        throw EJourney("\"" + Caption.toStdString() + "\" reads " + value.toStdString());
      return figure;
    }
  }
  throw EJourney("the performance details show no \"" + Caption.toStdString() + "\"");
}

bool HasNear(const std::vector<double>& Values, double Value, double Tolerance) {
  // The bounds are inclusive: 4.25 is near 4.3 at a tolerance of 0.1. An empty list gives false.
  return std::any_of(Values.begin(), Values.end(), [=](double V) { return std::abs(V - Value) <= Tolerance; });
}

QChart& PerformanceChart(QWidget& Screen) {
  for (QChartView* view : Screen.findChildren<QChartView*>())
    if (view->isVisible())
      return *view->chart();
  throw EJourney("the line screen shows no performance graph");
}

namespace {

double TicksOf(const QValueAxis& Axis) {
  // With dynamic ticks the count follows from the range: 0 to 50 at an interval of 5 gives 10.
  // Otherwise the axis's own tick count is taken.
  return Axis.tickType() == QValueAxis::TicksDynamic ? (Axis.max() - Axis.min()) / Axis.tickInterval()
                                                     : Axis.tickCount();
}

} // namespace

double AxisTicks(QChart& Chart, Qt::Orientation Orientation) {
  for (QAbstractAxis* abstract : Chart.axes(Orientation))
    if (auto* axis = qobject_cast<QValueAxis*>(abstract))
      return TicksOf(*axis);
  throw EJourney("the chart has no value axis of that orientation");
}

TAxisWatch::TAxisWatch(QChart& Chart) {
  for (QAbstractAxis* abstract : Chart.axes()) {
    auto* axis = qobject_cast<QValueAxis*>(abstract);
    if (axis == nullptr)
      continue;
    // The lambda holds its own share of the maximum, so a signal arriving after the watch is gone
    // still writes to live memory. The maximum stays 0 until an axis reports a change.
    const auto look = [axis, most = FMost] { *most = std::max(*most, TicksOf(*axis)); };
    // Range, interval and type each enter TicksOf, so each is watched. A brief state such as a
    // range of 10000 at an interval of 0.5 is kept as 20000, though AxisTicks would miss it
    // afterwards.
    QObject::connect(axis, &QValueAxis::rangeChanged, axis, look);
    QObject::connect(axis, &QValueAxis::tickIntervalChanged, axis, look);
    QObject::connect(axis, &QValueAxis::tickTypeChanged, axis, look);
  }
}

} // namespace fp::journey
