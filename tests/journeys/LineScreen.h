#pragma once
// The line screen as a journey uses it: a new line picked from a system diagram of the "New"
// page, product families dropped onto the line, and what the line grid and the state points
// show.

#include <QAbstractItemView>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QChart;

namespace fp::journey {

class TDialogHand;

// Opens the "Components in series" page of the "New" page (on the window while the project has no
// selection, on the "New" tab once it has) and clicks the line Line of the diagram Diagram
// ("BitmapDry", ...), found by moving the mouse over the diagram until its label names the line.
void NewLineFromDiagram(QWidget& Window, const QString& Diagram, const QString& Line);
// The line screen shown now (the one on the active project tab).
QWidget& LineScreen(QWidget& Window);
// Clicks the product type Type in the "Products" list, then drags the family Family from the
// "Product families" list onto the line's totals grid, which appends it to the line.
void AppendFamily(QWidget& Screen, const QString& Type, const QString& Family);
// The next dialog is the list of sizes of a pipe just placed: the size whose type ends in Size
// is clicked (a failure when none is offered).
void ExpectPipeSize(TDialogHand& Dialogs, const QString& Size);
// The line grid and its row whose caption starts with Caption (-1: none).
QAbstractItemView& LineGrid(QWidget& Screen);
int LineGridRow(const QAbstractItemView& Grid, const QString& Caption);
// The texts of a line-grid row over the component columns (column 1 on).
QStringList LineGridRowTexts(const QAbstractItemView& Grid, const QString& Caption);
// The pressures (bar) of the state points on the "Performance details" tab, which it opens.
std::vector<double> StatePointPressures(QWidget& Screen);
// The figure of the line "Caption [unit] = figure" in the texts of the "System details" page of
// the "Performance details" tab, which it opens.
double PerformanceFigure(QWidget& Screen, const QString& Caption);
// True when one of Values lies within Tolerance of Value.
bool HasNear(const std::vector<double>& Values, double Value, double Tolerance);
// The chart of the line's performance graph.
QChart& PerformanceChart(QWidget& Screen);
// The number of grid steps the value axis of the chart on that side holds now.
double AxisTicks(QChart& Chart, Qt::Orientation Orientation);
// Watches the value axes of a chart while it lives: the most grid steps either of them held at
// any moment, as the axes report each change of range, step or tick type.
class TAxisWatch {
public:
  explicit TAxisWatch(QChart& Chart);
  double MostTicks() const { return *FMost; }

private:
  std::shared_ptr<double> FMost = std::make_shared<double>(0.0);
};

} // namespace fp::journey
