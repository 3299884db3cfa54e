/*
 * Rates pressure curves over mass flow, draws them and lets the mouse read and measure them.
 * UpdatePlot rates once in SI units and keeps the result; DrawPlot scales that copy to the display
 * units of the moment and rebuilds series, bands, axes and legend note, so a change of units needs
 * no new rating. The chart view holds its cursor and measuring line as chart values and reports
 * them through two callbacks, which the frame turns into label texts and a message. Those values
 * are already in display units, so the text helpers format without converting.
 */
#include "ui/station/FMultiLine.h"

#include <QAreaSeries>

#include <cmath>
#include <QChart>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CFrostplannerSelection.h"
#include "ui/foundation/CExportChartDlg.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "ui/foundation/DHotGasDefrostHelp.h"
#include "ui/foundation/UChartAxisScale.h"
#include "ui/foundation/UGraphicLook.h"
#include "units/CUnitController.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


const QColor CursorColor(176, 0, 0);
const QColor BandOK(124, 202, 98);
const QColor BandErr(255, 0, 0);
// 75 % transparent.
constexpr int BandAlpha = 64;

// The dashed case copies the finished pen, changes its style alone and sets it back, so the colour
// and width given by AddChartLineSeries survive.
QLineSeries* AddSeries(QChart& Chart, const TMultiLineSeries& S, bool InLegend) {
  auto* series = AddChartLineSeries(Chart, ChartColor(S.PaletteIndex), Q(S.Title), InLegend, S.PenWidth);
  if (S.Dashed) {
    QPen pen = series->pen();
    pen.setStyle(Qt::DashLine);
    series->setPen(pen);
  }
  for (const TPlotXY& p : S.Points)
    series->append(p.X, p.Y);
  return series;
}

// Fills one stretch between two point lists, with First as the upper edge and Second as the lower.
// The colour keeps its tone and gets an alpha of 64 out of 255, so what lies under the band still
// shows through.
void AddBand(QChart& Chart, const TBandStretch& Stretch, const QColor& Color) {
  auto* upper = new QLineSeries(&Chart);
  auto* lower = new QLineSeries(&Chart);
  for (const TPlotXY& p : Stretch.First)
    upper->append(p.X, p.Y);
  for (const TPlotXY& p : Stretch.Second)
    lower->append(p.X, p.Y);
  auto* area = new QAreaSeries(upper, lower);
  QColor fill = Color;
  fill.setAlpha(BandAlpha);
  area->setBrush(fill);
  area->setPen(Qt::NoPen);
  Chart.addSeries(area);
  // The axes are attached by hand after addSeries; without both of them the band would not follow
  // the scale the curves are plotted on.
  area->attachAxis(&ChartAxis(Chart, Qt::AlignBottom));
  area->attachAxis(&ChartAxis(Chart, Qt::AlignLeft));
  // The legend makes the marker when the series joins the chart, so it can be hidden only after
  // addSeries. One plot may need several stretches, and each would otherwise take a legend row of
  // its own.
  for (QLegendMarker* marker : Chart.legend()->markers(area))
    marker->setVisible(false);
}

} // namespace

// ---- the view ----

TMultiLineChartView::TMultiLineChartView(QChart* Chart, QWidget* Parent) : TChartView(Chart, Parent) {
  // Without tracking Qt sends move events only while a button is held, and the cursor cross would
  // not follow a free mouse.
  setMouseTracking(true);
  setRenderHint(QPainter::Antialiasing);
}

// Goes from view pixels to the scene, from there to the chart item and last to axis values.
// ToScene walks the same way back from the chart item to the scene, so the two must stay a
// matching pair.
QPointF TMultiLineChartView::ValueAt(const QPoint& Position) const {
  return chart()->mapToValue(chart()->mapFromScene(mapToScene(Position)));
}

QPointF TMultiLineChartView::ToScene(QPointF Value) const { return chart()->mapToScene(chart()->mapToPosition(Value)); }

void TMultiLineChartView::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint position = Event->position().toPoint();
  if (chart()->plotArea().contains(chart()->mapFromScene(mapToScene(position)))) {
    // The cursor is kept as a chart value and not as a pixel, so a resized chart redraws the cross
    // at the same mass flow and pressure.
    FCursor = ValueAt(position);
    if (FLineStart)
      FLineEnd = FCursor;
    if (OnCursorMoved)
      OnCursorMoved(FCursor->x(), FCursor->y());
  } else {
    // Outside the plot area the cross disappears, but OnCursorMoved is not called, so the labels
    // keep the last reading. A line being drawn keeps its last end inside the area.
    FCursor.reset();
  }
  viewport()->update();
  QChartView::mouseMoveEvent(Event);
}

void TMultiLineChartView::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) {
    FLineStart = ValueAt(Event->position().toPoint());
    FLineEnd = FLineStart;
  }
  QChartView::mousePressEvent(Event);
}

void TMultiLineChartView::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton && FLineStart) {
    // The start is copied because the member is reset before OnLineDrawn runs. The callback brings
    // up a message, and the line must no longer be painted behind it.
    const QPointF start = *FLineStart;
    const QPointF end = ValueAt(Event->position().toPoint());
    // Tells a click from a drag by the sum of the horizontal and vertical distance in the scene: 2
    // across and 1 down gives 3 and counts as a click, 2 and 2 gives 4 and is measured.
    const bool moved = (ToScene(end) - ToScene(start)).manhattanLength() > 3.0;
    // The drawn line goes once it has been measured.
    FLineStart.reset();
    FLineEnd.reset();
    viewport()->update();
    if (moved && OnLineDrawn)
      OnLineDrawn(start, end);
  }
  QChartView::mouseReleaseEvent(Event);
}

// The base paints first, so the cross and the measuring line lie on top. Both are converted from
// chart values at each repaint, and the painter's state is restored for whoever paints next.
void TMultiLineChartView::drawForeground(QPainter* Painter, const QRectF& Rect) {
  QChartView::drawForeground(Painter, Rect);
  const QRectF area = chart()->mapToScene(chart()->plotArea()).boundingRect();
  Painter->save();
  if (FCursor) {
    Painter->setPen(QPen(CursorColor, 2));
    const QPointF at = ToScene(*FCursor);
    Painter->drawLine(QPointF(area.left(), at.y()), QPointF(area.right(), at.y()));
    Painter->drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
  }
  if (FLineStart && FLineEnd) {
    Painter->setPen(QPen(Qt::black, 1));
    Painter->drawLine(ToScene(*FLineStart), ToScene(*FLineEnd));
  }
  Painter->restore();
}

// ---- the frame ----

TMultiLineFrame::TMultiLineFrame(QWidget* Parent, TUnitController& Units) : TSelectionFrame(Parent), FUnits(Units) {
  BuildControls();
  // RunHelp and RunExport may be set after BuildControls, because the button handlers look them up
  // at the click and do nothing when one is empty.
  RunHelp = [this] {
    THotGasDefrostHelpDlg dialog(this);
    dialog.SetSynched(true);
    // The chart's own page, the last.
    dialog.PCMain()->setCurrentIndex(dialog.PCMain()->count() - 1);
    dialog.exec();
  };
  RunExport = [this] {
    TExportChartDlg dialog(this);
    dialog.SetChart(ChartDP);
    dialog.exec();
  };
}

TMultiLineFrame::~TMultiLineFrame() { SetDeleting(true); }

void TMultiLineFrame::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* chartRow = new QHBoxLayout();
  ChartDP = new QChart();
  InitChartStyle(*ChartDP);
  ChartDP->legend()->setAlignment(Qt::AlignRight);
  ChartDP->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  ChartView = new TMultiLineChartView(ChartDP, this);
  ChartView->setObjectName(QStringLiteral("ChartDP"));
  chartRow->addWidget(ChartView, 1);
  LblLegendNote = new QLabel(this);
  LblLegendNote->setObjectName(QStringLiteral("LblLegendNote"));
  LblLegendNote->setWordWrap(false);
  LblLegendNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LblLegendNote->setContentsMargins(6, 12, 12, 6);
  chartRow->addWidget(LblLegendNote);
  layout->addLayout(chartRow, 1);

  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(8, 4, 8, 6);
  LblCaptionMDot = new QLabel(Q(fp::tr("Mass flow in line:")), this);
  LblMDot = new QLabel(QStringLiteral("-"), this);
  LblMDot->setObjectName(QStringLiteral("LblMDot"));
  LblCaptionP = new QLabel(Q(fp::tr("Pressure:")), this);
  LblP = new QLabel(QStringLiteral("-"), this);
  LblP->setObjectName(QStringLiteral("LblP"));
  BtnDefrostHelp = new QPushButton(Q(fp::tr("Help")), this);
  BtnExportDP = new QPushButton(Q(fp::tr("Export...")), this);
  BtnExportDP->setToolTip(Q(fp::tr("Export results")));
  bar->addWidget(LblCaptionMDot);
  bar->addSpacing(5);
  bar->addWidget(LblMDot);
  bar->addSpacing(20);
  bar->addWidget(LblCaptionP);
  bar->addSpacing(5);
  bar->addWidget(LblP);
  bar->addStretch(1);
  bar->addWidget(BtnDefrostHelp);
  bar->addWidget(BtnExportDP);
  layout->addLayout(bar);

  ChartView->OnCursorMoved = [this](double X, double Y) { ShowCoordinates(X, Y); };
  ChartView->OnLineDrawn = [this](QPointF Start, QPointF End) { ShowMeasurement(Start, End); };
  connect(BtnDefrostHelp, &QPushButton::clicked, this, [this] {
    if (RunHelp)
      RunHelp();
  });
  connect(BtnExportDP, &QPushButton::clicked, this, [this] {
    if (RunExport)
      RunExport();
  });
}

// The base class gets a bare pointer to a selection this frame owns, so the new selection must be
// in FOwnSelection and named before the base is initialised.
void TMultiLineFrame::InitFrame(TFrostplannerSelection*, bool) {
  FOwnSelection = std::make_unique<TFrostplannerSelection>(TSelectionKind::skMultiLineGraph);
  FOwnSelection->SetSelectionName(fp::tr("Pressure graph"));
  TSelectionFrame::InitFrame(FOwnSelection.get(), false);
}

// Expects a value already in the display unit, as the chart's axes hold it. An SI value passed
// here would be printed unconverted beside the wrong unit.
std::string TMultiLineFrame::MassFlowText(double DisplayValue) const {
  const TUnitConvFamily& family = FUnits.MassFlowUnit();
  return family.UnitToString(DisplayValue, ProgramFormatSettings()) + " " + family.UnitString();
}

std::string TMultiLineFrame::PressureText(double DisplayValue) const {
  const TUnitConvFamily& family = FUnits.PressureUnit();
  return family.UnitToString(DisplayValue, ProgramFormatSettings()) + " " + family.UnitString();
}

void TMultiLineFrame::ShowCoordinates(double X, double Y) {
  LblMDot->setText(Q(MassFlowText(X)));
  LblP->setText(Q(PressureText(Y)));
}

// The differences are end minus start and keep their sign: a line from (2, 5) to (3, 4) reads 1 in
// mass flow and -1 in pressure.
void TMultiLineFrame::ShowMeasurement(QPointF Start, QPointF End) {
  const std::string text = fp::tr("Difference in mass flow = ") + MassFlowText(End.x() - Start.x()) + "\r\n" +
                           fp::tr("Difference in pressure = ") + PressureText(End.y() - Start.y());
  UserInteraction().Notify(TMessageKind::mkInformation, fp::tr("Information"), text);
}

void TMultiLineFrame::UpdatePlot(TMultiLinePlotInput Input) {
  // The point limit must be in Input before the rating, which is what uses it. Input is a copy, so
  // the caller's own data does not change.
  Input.MaxNumCurvePts = ModelSettings().MaxNumCurvePts;
  FCurves = RateMultiLineCurves(Input);
  DrawPlot();
}

void TMultiLineFrame::RefreshUnits() {
  // The cursor's last readout was in the old units; the next mouse move reads anew.
  LblMDot->setText(QStringLiteral("-"));
  LblP->setText(QStringLiteral("-"));
  DrawPlot();
}

void TMultiLineFrame::DrawPlot() {
  ChartDP->removeAllSeries();
  const TUnitConvFamily& massFlow = FUnits.MassFlowUnit();
  const TUnitConvFamily& pressure = FUnits.PressureUnit();
  FPlot = ScaleMultiLinePlot(
      FCurves, [&massFlow](double V) { return massFlow.SIToUnit(V); },
      [&pressure](double V) { return pressure.SIToUnit(V); });
  // The old series are already gone here. Title and note are cleared too, so that nothing of the
  // last plot seems to describe the empty chart.
  if (FPlot.Empty) {
    ChartDP->setTitle(QString());
    LblLegendNote->clear();
    return;
  }
  ChartDP->setTitle(Q(fp::tr("Pressures: ") + FPlot.Names));
  QValueAxis& xAxis = ChartAxis(*ChartDP, Qt::AlignBottom);
  QValueAxis& yAxis = ChartAxis(*ChartDP, Qt::AlignLeft);
  xAxis.setTitleText(Q(massFlow.FamilyName() + " [" + massFlow.UnitString() + "]"));
  yAxis.setTitleText(Q(pressure.FamilyName() + " [" + pressure.UnitString() + "]"));

  for (const TMultiLineSeries& s : FPlot.Curves)
    AddSeries(*ChartDP, s, true);
  // A negative BandFirst means there is no pair of curves to compare. BandSecond is used without a
  // test of its own, so it has to be a valid index whenever BandFirst is.
  if (FPlot.BandFirst >= 0) {
    const TBandAreas bands = SplitBands(FPlot.Curves[FPlot.BandFirst].Points, FPlot.Curves[FPlot.BandSecond].Points);
    for (const TBandStretch& b : bands.Above)
      AddBand(*ChartDP, b, BandOK);
    for (const TBandStretch& b : bands.Below)
      AddBand(*ChartDP, b, BandErr);
  }
  for (const TMultiLineSeries& s : FPlot.YLines)
    AddSeries(*ChartDP, s, true);
  for (const TMultiLineSeries& s : FPlot.XLines)
    AddSeries(*ChartDP, s, true);
  // With no positive mass flow the scale is computed for 0 to 1, since a range of zero width has
  // no usable step.
  const TAxisScale xScale = ComputeNiceAxisScale(0.0, FPlot.LargestX > 0 ? FPlot.LargestX : 1.0, false);
  TAxisScale x = xScale;
  x.Min = 0.0;
  // The count of steps has to match the limits and the step. Rounding matters: 1.2 / 0.4 comes out
  // just below 3 in floating point, and plain truncation would give 2 steps instead of 3.
  x.Increments = static_cast<int>(std::lround((x.Max - x.Min) / x.Increment));
  ApplyAxisScale(xAxis, x, true);
  TAxisScale y = ComputeNiceAxisScale(FPlot.YMin, FPlot.YMax > FPlot.YMin ? FPlot.YMax : FPlot.YMin + 1.0, false);
  // Of the computed scale the y axis keeps the step, while its limits are those of the plot. From
  // 2 to 10 with a step of 2 that gives 4 increments.
  y.Min = FPlot.YMin;
  y.Max = FPlot.YMax;
  y.Increments = static_cast<int>(std::lround((y.Max - y.Min) / y.Increment));
  ApplyAxisScale(yAxis, y, true);

  LblLegendNote->setText(Q(fp::tr("Mass flow should cross green area.") + "\n\n" + fp::tr("If all pressure drops are") +
                           "\n" + fp::tr("included in both lines") + "\n" +
                           fp::tr("(including evaporator pressure drop)") + "\n" +
                           fp::tr("then mass flow should cross where") + "\n" +
                           fp::tr("hot gas and drain curves crosses")));
}

void TMultiLineFrame::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>&) {
  auto band = std::make_unique<TChartBand>();
  // Before InitFrame there is no own selection, so the header falls back to the same default name
  // InitFrame would give it.
  band->Header = FOwnSelection ? FOwnSelection->SelectionName() : fp::tr("Pressure graph");
  band->TakeChart(*ChartView);
  BandList.push_back(std::move(band));
}

} // namespace fp
