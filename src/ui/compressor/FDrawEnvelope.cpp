/*
 * Draws the operating envelope of the selected product and keeps a line of figures under it.
 * UpdateEnvelope() stores the selection, has the drawing computed, turns it into chart series and
 * shows the figures of the operating point. While the mouse is over the chart, the view turns its
 * position into chart values, and ShowPointValues() converts these to SI, has the point evaluated
 * and hands the result to ShowReadout(). When the mouse leaves, the operating point kept in the
 * drawing is shown again. The selection is held as a plain pointer that is not owned, so it must
 * outlive its use here or be replaced through UpdateEnvelope().
 */
#include "ui/compressor/FDrawEnvelope.h"

#include <QChart>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "session/CStandardConverters.h"
#include "ui/compressor/UCCDebugging.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "ui/foundation/DChartEditor.h"
#include "ui/foundation/UGraphicLook.h"
#include "units/CNumericValueHandler.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


QColor ToQColor(TPlotColor C) { return QColor(C.R, C.G, C.B); }

// The crosshair's colour: a dark red.
const QColor CursorColor(176, 0, 0);

} // namespace

// ---- chart view ----

TEnvelopeChartView::TEnvelopeChartView(QWidget* Parent) : TChartView(new QChart(), Parent) {
  setRenderHint(QPainter::Antialiasing);
  // Without tracking, move events arrive only while a button is held, and the crosshair would not
  // follow a plain hover.
  setMouseTracking(true);
}

void TEnvelopeChartView::SetCursorActive(bool Value) {
  FCursorActive = Value;
  // The old point is dropped, so on the next entry no crosshair flashes up at the place where the
  // mouse left; it appears with the first move.
  if (!Value)
    FCursorPoint.reset();
  viewport()->update();
}

// Goes from view pixels to the scene, from there to the chart item and then to axis values. Each
// step undoes one coordinate system, so none can be left out. No series is named, so the chart
// uses the axes of its first one.
QPointF TEnvelopeChartView::ValueAt(const QPoint& Position) const {
  return chart()->mapToValue(chart()->mapFromScene(mapToScene(Position)));
}

void TEnvelopeChartView::drawForeground(QPainter* Painter, const QRectF& Rect) {
  QChartView::drawForeground(Painter, Rect);
  if (!FCursorActive || !FCursorPoint)
    return;
  // The painter works in scene coordinates here, so both the plot area and the point are mapped
  // there. The point is stored as axis values, not pixels, and therefore stays at its temperatures
  // when the chart is resized.
  const QRectF area = chart()->mapRectToScene(chart()->plotArea());
  const QPointF at = chart()->mapToScene(chart()->mapToPosition(*FCursorPoint));
  if (!area.contains(at))
    return;
  Painter->save();
  // Keeps the two-pixel lines from spilling over the axes when the point lies at the very edge of
  // the plot; save and restore keep the clip from affecting later drawing.
  Painter->setClipRect(area);
  Painter->setPen(QPen(CursorColor, 2));
  Painter->drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
  Painter->drawLine(QPointF(area.left(), at.y()), QPointF(area.right(), at.y()));
  Painter->restore();
}

void TEnvelopeChartView::mouseMoveEvent(QMouseEvent* Event) {
  QChartView::mouseMoveEvent(Event);
  if (!FCursorActive)
    return;
  FCursorPoint = ValueAt(Event->position().toPoint());
  viewport()->update();
  if (OnCursorMoved)
    OnCursorMoved(FCursorPoint->x(), FCursorPoint->y());
}

void TEnvelopeChartView::mouseDoubleClickEvent(QMouseEvent* Event) {
  QChartView::mouseDoubleClickEvent(Event);
  if (OnDoubleClicked)
    OnDoubleClicked();
}

// Enter and Leave are caught here because the mouse is over the viewport, not the view's own
// frame. The cursor is switched before the callback runs, so a listener already finds the new
// state. The event is passed on in each case.
bool TEnvelopeChartView::viewportEvent(QEvent* Event) {
  if (Event->type() == QEvent::Enter) {
    SetCursorActive(true);
    if (OnMouseEntered)
      OnMouseEntered();
  } else if (Event->type() == QEvent::Leave) {
    SetCursorActive(false);
    if (OnMouseLeft)
      OnMouseLeft();
  }
  return TChartView::viewportEvent(Event);
}

// ---- the frame ----

namespace {

constexpr int MinimumEnvelopeChartHeight = 200;

} // namespace

TFrameDrawEnvelope::TFrameDrawEnvelope(QWidget* Parent) : QWidget(Parent), FChartEditorEnabled(DeveloperToolsBuilt()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FChartView = new TEnvelopeChartView(this);
  QChart& chart = *FChartView->chart();
  InitChartStyle(chart);
  chart.setTitle(Q(fp::tr("Selection")));
  chart.legend()->setMarkerShape(QLegend::MarkerShapeRectangle);
  layout->addWidget(FChartView, 1);
  // Below this the left axis is too short for its title even on lines and in the smallest size
  // ("Ambient temperatu..."): a page that cannot give it this much scrolls instead.
  FChartView->setMinimumHeight(MinimumEnvelopeChartHeight);
  FChartView->OnCursorMoved = [this](double X, double Y) { ShowPointValues(X, Y); };
  FChartView->OnMouseEntered = [this] { ChartMouseEnter(); };
  FChartView->OnMouseLeft = [this] { ChartMouseLeave(); };
  FChartView->OnDoubleClicked = [this] { ChartEnvelopeDblClick(); };

  // The readout: caption, value, a gap, next caption ... Nine pairs in American units
  // ("= 44.66 kBTU/h") need the page's whole width beside the filter column: the gaps are kept
  // narrow so that the line fits there.
  auto* panel = new QWidget(this);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(5, 2, 5, 2);
  row->setSpacing(3);
  // The order is shared with the texts in ShowReadout(), which are matched to these labels by
  // position alone. A caption added, removed or moved here needs the same change there, or figures
  // land beside the wrong caption or are read past the end of that array.
  const char* captions[] = {"Te", "Tc", "RGT", "DT_sh_tot", "Qe", "Qc", "P", "COP", "I"};
  for (const char* caption : captions) {
    auto* cap = new QLabel(QString::fromLatin1(caption), panel);
    auto* value = new QLabel(panel);
    value->setTextFormat(Qt::PlainText);
    row->addWidget(cap);
    row->addWidget(value);
    row->addSpacing(8);
    FValues.push_back(value);
    // These two caption labels are kept because UpdateEnvelope() rewrites them: the first follows
    // the drawing, the other the unit in force. The string_view makes this a comparison of
    // characters and not of pointers.
    if (std::string_view(caption) == "Tc")
      FLblTcCap = cap;
    if (std::string_view(caption) == "COP")
      FLblCOPCap = cap;
  }
  row->addStretch(1);
  layout->addWidget(panel);
  FLblStatus = new QLabel(Q(fp::tr("Status: OK")), this);
  FLblStatus->setContentsMargins(5, 0, 5, 4);
  layout->addWidget(FLblStatus);
}

TFrameDrawEnvelope::~TFrameDrawEnvelope() = default;

void TFrameDrawEnvelope::ChartEnvelopeDblClick() {
  if (FChartEditorEnabled)
    ShowChartEditor(*FChartView->chart(), this);
}

void TFrameDrawEnvelope::UpdateEnvelope(TCCSelection* ASelection, const std::string& ACaption) {
  // Stored even when null: ShowPointValues() then does nothing, while the chart and figures
  // already drawn stay as they are.
  FCCSelection = ASelection;
  if (FCCSelection == nullptr)
    return;
  FLblCOPCap->setText(Q(GetStandardConverters().COP().UnitDescription()));
  FDrawing = DrawEnvelope(*FCCSelection, ACaption);
  FLblTcCap->setText(Q(FDrawing.TcCaption));

  QChart& chart = *FChartView->chart();
  chart.removeAllSeries();
  chart.setTitle(Q(FDrawing.Title));
  ResetChartColors();
  for (const TEnvelopeSeries& s : FDrawing.Series) {
    // The operating point is a single marker, not a line. Only its first point is used, so the
    // series must hold at least one.
    if (s.Role == TEnvelopeSeriesRole::esrOperatingPoint) {
      AddChartPointSeries(chart, ToQColor(s.Color), 10, QString(), false, false, Q(fp::tr("Operating point")), Qt::white,
                          s.Points.front().X, s.Points.front().Y);
      continue;
    }
    // A palette index of 0 or more picks a chart colour; a negative one, such as -1, means the
    // series brings its own.
    const QColor color = s.PaletteIndex >= 0 ? ChartColor(s.PaletteIndex) : ToQColor(s.Color);
    QLineSeries* series = AddChartLineSeries(chart, color, Q(s.Title), s.InLegend, s.PenWidth);
    for (const TPlotPoint& p : s.Points)
      series->append(p.X, p.Y);
    series->setVisible(s.Visible);
    // A hidden series leaves a legend marker behind unless it is taken out, too.
    if (!s.Visible || !s.InLegend)
      for (QLegendMarker* marker : chart.legend()->markers(series))
        marker->setVisible(false);
  }
  chart.legend()->setVisible(FDrawing.LegendVisible);
  // The axes are titled and scaled after the loop, when the chart holds the new points and no
  // longer the old ones.
  ChartAxis(chart, Qt::AlignBottom).setTitleText(Q(FDrawing.BottomTitle));
  ChartAxis(chart, Qt::AlignLeft).setTitleText(Q(FDrawing.LeftTitle));
  ScaleChartXAxis(chart, true);
  ScaleChartYAxisToData(chart, true);
  RefitChartAxes(chart);
  // The operating point is read in the user's temperature unit, like a point under the mouse.
  // After a change of unit the envelope has to be drawn again, or a stored 41 meant as °F would be
  // taken for 41 °C.
  ShowPointValues(FDrawing.OperatingPoint.X, FDrawing.OperatingPoint.Y);
}

void TFrameDrawEnvelope::AddReportItems(TBaseReportBandList& BandList, const std::string& Caption) {
  auto band = std::make_unique<TChartBand>();
  band->Header = Caption;
  band->TakeChart(*FChartView);
  BandList.push_back(std::move(band));
}

void TFrameDrawEnvelope::ShowPointValues(double X, double Y) {
  // Before the page has chosen a product the chart has nothing to tell.
  if (FCCSelection == nullptr || FCCSelection->Selected() == nullptr)
    return;
  // Both temperatures pass through the same handler, so the first SI value must be read before the
  // second is set. With °C in force, 5 becomes 278.15 K and 40 becomes 313.15 K.
  TNumericValueHandler& t = GetStandardConverters().T();
  t.SetValue(X);
  const double teK = t.ValueInSI();
  t.SetValue(Y);
  const double yK = t.ValueInSI();
  TEnvelopeReadout readout;
  // If the point cannot be evaluated, the figures shown before stay.
  if (EnvelopePointValues(*FCCSelection, teK, yK, readout))
    ShowReadout(readout);
}

void TFrameDrawEnvelope::ShowReadout(const TEnvelopeReadout& Readout) {
  const TStandardConverters& c = GetStandardConverters();
  // The third text is the sum of evaporating temperature and total superheat, added in SI: 278.15
  // K and 10 K give 288.15 K, or 15 °C. The superheat itself goes through DT() because a
  // difference has no zero offset: 10 K is 18 °F of difference. COP is shown without a unit, as
  // its caption already carries it.
  const std::string texts[] = {c.T().DisplaySIValueAndUnit(Readout.Te),
                               c.T().DisplaySIValueAndUnit(Readout.Y),
                               c.T().DisplaySIValueAndUnit(Readout.Te + Readout.DTshTot),
                               c.DT().DisplaySIValueAndUnit(Readout.DTshTot),
                               c.Qe().DisplaySIValueAndUnit(Readout.Qe),
                               c.Qc().DisplaySIValueAndUnit(Readout.Qc),
                               c.W().DisplaySIValueAndUnit(Readout.W),
                               c.COP().DisplaySIValue(Readout.COP),
                               c.I().DisplaySIValueAndUnit(Readout.I)};
  FRed = Readout.Red;
  // Starts from the frame's own palette each time, so the red of an earlier point does not linger.
  // Red colours all the values and the status, but not the captions.
  QPalette palette = this->palette();
  if (FRed)
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
  for (std::size_t i = 0; i < FValues.size(); ++i) {
    FValues[i]->setText(QStringLiteral("= ") + Q(texts[i]));
    FValues[i]->setPalette(palette);
  }
  FLblStatus->setText(Q(Readout.Status));
  FLblStatus->setPalette(palette);
}

// The texts come back as displayed, with the leading "= "; before the first readout they are
// empty.
std::vector<QString> TFrameDrawEnvelope::ValueTexts() const {
  std::vector<QString> texts;
  for (const QLabel* label : FValues)
    texts.push_back(label->text());
  return texts;
}

void TFrameDrawEnvelope::ChartMouseEnter() { FChartView->SetCursorActive(true); }

void TFrameDrawEnvelope::ChartMouseLeave() {
  // Puts the figures of the operating point back in place of those last seen under the mouse.
  ShowPointValues(FDrawing.OperatingPoint.X, FDrawing.OperatingPoint.Y);
  FChartView->SetCursorActive(false);
}

} // namespace fp
