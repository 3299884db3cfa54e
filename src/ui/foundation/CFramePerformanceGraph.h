#pragma once
// The performance graph of a line: the part-load curves of the line at each opening of its
// control valve (or the load of its expansion valve) over capacity, the operating point, the
// coloured regions where the line runs unstable, partly open, choked or beyond its available
// pressure drop, and a readout under the chart that follows the mouse along the curve at the
// valve's own opening. The line screens show it on their "Performance curve" tab and refresh it
// after every calculation. Also the chart helpers the other chart screens share.

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UChartView.h"
#include "ui/foundation/UPerformancePlot.h"

class QLabel;
class QLineSeries;
class QScatterSeries;
class QToolButton;
class QValueAxis;
class QXYSeries;

namespace fp {

class TACSelectionLine;
class TLabeledNumericalLabel;
class TPerformanceCurveData;
class TUnitController;
struct TAxisScale;

// ---- chart helpers ----

// The program's plain chart: white, no title, no 3D look, no panning, narrow margins, numbers in
// the user's number format.
void InitChartStyle(QChart& Chart);
// The axis labels of the chart with the session's decimal separator, without thousands separators.
void LocalizeChartNumbers(QChart& Chart);
// The value axis of the chart at that side (bottom, top, left or right), made when it has none.
QValueAxis& ChartAxis(QChart& Chart, Qt::Alignment Side);
// A line series on the bottom and left axes.
QLineSeries* AddChartLineSeries(QChart& Chart, const QColor& Color, const QString& Title, bool InLegend,
                                int PenWidth);
// A title over the chart's legend, its Lines one under another: the legend's first entries, in
// bold, series without points drawn in no colour (so that they draw nothing, show no symbol and no
// export takes them). Add it before the chart's other series.
void AddChartLegendTitle(QChart& Chart, const QStringList& Lines);
// One point (X, Y) drawn as a filled circle of Size with a 2-pixel outline in PointerPenColor; Label
// is shown beside it when MarksVisible.
QScatterSeries* AddChartPointSeries(QChart& Chart, const QColor& Color, int Size, const QString& Label,
                                    bool MarksVisible, bool InLegend, const QString& Title,
                                    const QColor& PointerPenColor, double X, double Y);
// The most grid steps an axis is ever given: the chart builds a tick, a grid line and a label for
// each, synchronously, so an axis of tens of thousands of steps stops the window for minutes.
inline constexpr int MaxAxisTicks = 50;
// Gives the axis the range Min .. Max with a grid every Interval, the interval widened as far as
// MaxAxisTicks asks. The calls are made in the order that keeps the axis within MaxAxisTicks on
// the way as well (a new range over the old step, or the old range over a new step, is drawn at
// once). A range that is no range (not finite, Max not above Min) leaves the axis as it is;
// the answer says whether the axis took the range.
bool SetAxisRangeAndInterval(QValueAxis& Axis, double Min, double Max, double Interval);
// The grid step of the axis over its present range, widened as SetAxisRangeAndInterval does.
void SetAxisInterval(QValueAxis& Axis, double Interval);
// An axis on round values: limits, steps and (with ValueFormat) labels with the scale's decimals;
// a scale that is no range leaves the axis as it is, its labels too.
void ApplyAxisScale(QValueAxis& Axis, const TAxisScale& Scale, bool ValueFormat);
// What the labels of an axis need along it: Extent, the widest label's own (its line's height on
// a vertical axis, its width with room for a sign on a horizontal one), and Box, the widest
// label's box as the chart measures it before it cuts the label to "...".
struct TAxisLabelsNeed {
  double Extent = 0.0;
  double Box = 0.0;
};
// The tick step to draw on an axis of Length pixels from Min to Max (axis units) whose labels need
// Labels: the round step itself, or the next coarser step of 1, 2 and 5 times a power of ten at
// which neighbouring labels no longer overlap and the chart's share of the axis for each label
// (the axis's length over the number of labels, less the chart's padding around a label) holds
// the label's box.
double ReadableTickInterval(double RoundInterval, double Min, double Max, double Length, TAxisLabelsNeed Labels);
// The lines a vertical axis title shows on an axis of Length pixels, and the point size it shows
// them in: the title whole where it fits; else its words on lines as long as the axis, the unit
// on a line of its own; a word longer than the axis breaks only after a hyphen or at the joint of
// a compound ("Verflüssigungs-" over "temperatur [°C]", the unit then beside the compound's end
// where it fits), and where a line is still too long the title is set smaller, down to 6 pt.
struct TAxisTitleFit {
  QStringList Lines;
  qreal PointSize = 0.0;
};
TAxisTitleFit FitAxisTitle(const QString& Title, const QFont& Font, double Length);
// Follows the chart's plot area: a value axis given by ApplyAxisScale coarsens its grid while its
// labels would overlap (and gets its own step back when there is room), and a vertical axis title
// longer than the axis breaks before its unit ("Pressure difference" over "[bar]").
// InitChartStyle sets this up for every chart of the program.
void KeepAxesReadable(QChart& Chart);
// The same for the chart's present plot area, for a chart whose axes or titles were just set.
void FitAxesToPlotArea(QChart& Chart);
// For a chart whose owner has just given its axes their steps, ranges and titles anew (new curves,
// another unit or preference set, or the same ones again): the fit takes its rounds again and fits
// the present plot area at once. Filled again with labels as wide as before, the chart keeps its
// plot area and no layout asks for a fit: the owner's finer step would stand on an axis too short
// for it, each of its labels cut to "...", and its title whole where it needs lines.
void RefitChartAxes(QChart& Chart);
// The bottom (or top) axis round about the X values of the chart's series.
void ScaleChartXAxis(QChart& Chart, bool Bottom);
// The left (or right) axis round about Min .. Max, with a step of room where the data end on a
// round value.
void SetChartYAxisRange(QChart& Chart, bool Left, double Max, double Min);
// The left (or right) axis round about the Y values of the chart's series.
void ScaleChartYAxisToData(QChart& Chart, bool Left);

// ---- the chart of the graph ----

// The chart view of the graph: paints the coloured regions behind the grid and the curves, and
// the cursor over them; the cursor follows the mouse, snapped to the nearest point of its series.
class TPerformanceChartView : public TChartView {
public:
  explicit TPerformanceChartView(QWidget* Parent = nullptr);

  // What the regions are; the cursor's series (nullptr: none) and its points in chart values.
  void SetPlot(const TPerformancePlot* Plot, QXYSeries* CursorSeries);
  // Places the cursor on the point of its series nearest to Position (view pixels); answers the
  // point's values.
  std::optional<QPointF> SnapCursor(const QPoint& Position);
  // Places the cursor on the point (chart values) as it is.
  void PlaceCursor(QPointF Value);
  bool CursorActive() const { return FCursorActive; }
  void SetCursorActive(bool Value);
  std::optional<QPointF> CursorPoint() const { return FCursorPoint; }
  QXYSeries* CursorSeries() const { return FCursorSeries; }

  // The cursor moved onto a point (chart values); the mouse left the chart.
  std::function<void(double X, double Y)> OnCursorMoved;
  std::function<void()> OnMouseLeft;

protected:
  void drawBackground(QPainter* Painter, const QRectF& Rect) override;
  void drawForeground(QPainter* Painter, const QRectF& Rect) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  bool viewportEvent(QEvent* Event) override;

private:
  // A chart value in scene coordinates.
  QPointF ToScene(QPointF Value) const;

  const TPerformancePlot* FPlot = nullptr;
  QXYSeries* FCursorSeries = nullptr;
  bool FCursorActive = true;
  std::optional<QPointF> FCursorPoint;
};

class TFramePerformanceGraph : public QWidget {
  Q_OBJECT
public:
  // Units: the program's unit controller, which the readout's numbers follow.
  explicit TFramePerformanceGraph(TUnitController& Units, QWidget* Parent = nullptr);
  ~TFramePerformanceGraph() override;

  // The least height of the chart in which its axes' numbers and titles can be read.
  static constexpr int MinimumChartHeight = 230;

  // Computes the curves of the line (it is recalculated many times and left calculated at its
  // own conditions) and draws them under the title lines. False when nothing useful can be
  // drawn: the screen then shows "Capacity too low or too high to display performance graph".
  bool UpdatePerformance(TACSelectionLine& SelectionLine, const std::vector<std::string>& ChartTitle);
  // Draws the curves computed last anew in the units of now, under the same title, without
  // computing them again; the answer is UpdatePerformance's. False too when nothing was computed.
  bool RedrawPerformance();

  // Appends the graph to the report: a chart band under the caption.
  void AddReportItems(TBaseReportBandList& BandList, const std::string& Caption);

  // The readout at a point of the actual-opening curve (chart values), as the cursor gives it.
  void ShowCursorValues(double X, double Y);
  // The readout at rest: the operating point.
  void ShowDefaultValues();

  TPerformanceChartView* ChartView() const { return FChartView; }
  QChart* ChartPerformanceDP() const;
  QWidget* PanelCoordinatesDP() const { return FPanel; }
  QToolButton* BtnExportDP() const { return FBtnExport; }
  const TPerformancePlot& Plot() const { return FPlot; }
  const TPerformanceCurveData* Data() const { return FData.get(); }
  // The readout's texts, as shown.
  QString StatusText() const;
  QString YValueText() const;
  bool RedReadout() const { return FRedShown; }

protected:
  // The readout is laid out anew when its width changes.
  void resizeEvent(QResizeEvent* Event) override;

private:
  // Turns the curves computed last into the plot in the units of now and draws it.
  bool DrawCurves(const std::vector<std::string>& ChartTitle);
  void DrawPlot();
  // The plot's title in lines as wide as the chart is.
  void ShowTitle();
  // The chart at least as high as its legend's entries under its title need.
  void AskRoomForLegend();
  void ShowReadout(const TCursorReadout& Readout);
  void LayoutCoordinateLabels(bool Forced);
  void ExportClicked();

  TUnitController& FUnits;
  // The curves as computed (SI), and as drawn last (in the units of that drawing).
  std::unique_ptr<TPerformanceCurveData> FData;
  std::unique_ptr<TPerformanceCurveData> FShownData;
  TACSelectionLine* FSelectionLine = nullptr;
  TPlotInput FInput;
  TPerformancePlot FPlot;
  bool FExpansion = false;
  bool FRedShown = false;
  // The statuses the readout of the plot can show: the readout keeps room for the widest.
  std::vector<QString> FStatuses;
  // The readout's least width since the plot was drawn: it grows with a wider figure, never
  // shrinks under the pointer.
  int FLeastWidth = 0;
  // The width its readouts need in one row since the plot was drawn, likewise never shrinking:
  // narrower, they stand in two.
  int FOneRowWidth = 0;
  bool FTranscritical = false;

  TPerformanceChartView* FChartView;
  QWidget* FPanel;
  QLabel* FLblCaptionQeDP;
  QLabel* FLblQeLTCap;
  QLabel* FLblQeACCap;
  QLabel* FLblCaptionQcDP;
  QLabel* FLblCaptionMDotDP;
  QLabel* FLblCaptionDP;
  QLabel* FLblCaptionCapacity;
  QLabel* FLblStatusDP;
  TLabeledNumericalLabel* FLblQeDP;
  TLabeledNumericalLabel* FLblQeLT;
  TLabeledNumericalLabel* FLblQeAC;
  TLabeledNumericalLabel* FLblQcDP;
  TLabeledNumericalLabel* FLblMDotDP;
  TLabeledNumericalLabel* FLblDP;
  QLabel* FLblCapacity;
  QToolButton* FBtnExport;
};

} // namespace fp
