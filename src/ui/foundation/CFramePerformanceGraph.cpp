#include "ui/foundation/CFramePerformanceGraph.h"

#include <QApplication>
#include <QChart>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QPainter>
#include <QScatterSeries>
#include <QTextDocument>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "model/COperatingConditions.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "session/CPerformanceDataCreator.h"
#include "ui/foundation/CExportChartDlg.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/UChartAxisScale.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


QColor ColorOf(const TPlotColor& Color) { return QColor(Color.R, Color.G, Color.B); }

// The numbers of the axes in the program's number format (decimal comma or point, thousands
// grouped).
QLocale ChartLocale() {
  return ProgramFormatSettings().DecimalSeparator == ',' ? QLocale(QLocale::German, QLocale::Germany)
                                                         : QLocale(QLocale::English, QLocale::UnitedStates);
}

constexpr QColor GridColor(169, 169, 169);
constexpr QColor CursorColor(176, 0, 0);
constexpr QColor BandYellow(255, 255, 193);
constexpr QColor BandRed(255, 128, 128);
constexpr QColor BandDPMax(192, 80, 77);

using B = TPlotBandKind;

} // namespace

// ---- chart helpers ----

void InitChartStyle(QChart& Chart) {
  Chart.setTitle(QString());
  Chart.setMargins(QMargins(1, 2, 1, 2));
  Chart.setBackgroundRoundness(0);
  Chart.setBackgroundBrush(Qt::white);
  Chart.setBackgroundPen(Qt::NoPen);
  Chart.setDropShadowEnabled(false);
  Chart.setPlotAreaBackgroundVisible(false);
  Chart.setAnimationOptions(QChart::NoAnimation);
  LocalizeChartNumbers(Chart);
  KeepAxesReadable(Chart);
}

void LocalizeChartNumbers(QChart& Chart) {
  // The chart formats its labels through a locale; the one with the session's decimal separator.
  QLocale locale = ProgramFormatSettings().DecimalSeparator == ',' ? QLocale(QLocale::German, QLocale::Germany)
                                                                     : QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  Chart.setLocale(locale);
  Chart.setLocalizeNumbers(true);
}

QValueAxis& ChartAxis(QChart& Chart, Qt::Alignment Side) {
  for (QAbstractAxis* axis : Chart.axes())
    if (axis->alignment() == Side)
      if (auto* value = qobject_cast<QValueAxis*>(axis))
        return *value;
  auto* axis = new QValueAxis();
  axis->setGridLineColor(GridColor);
  axis->setMinorTickCount(0);
  Chart.addAxis(axis, Side);
  return *axis;
}

namespace {

void AttachToMainAxes(QChart& Chart, QAbstractSeries& Series) {
  Chart.addSeries(&Series);
  Series.attachAxis(&ChartAxis(Chart, Qt::AlignBottom));
  Series.attachAxis(&ChartAxis(Chart, Qt::AlignLeft));
}

void ShowInLegend(QChart& Chart, QAbstractSeries& Series, bool InLegend) {
  for (QLegendMarker* marker : Chart.legend()->markers(&Series))
    marker->setVisible(InLegend);
}

// The X (or Y) range of the series attached to Axis; nothing when they hold no point.
std::optional<std::pair<double, double>> DataRange(const QChart& Chart, const QAbstractAxis& Axis, bool X) {
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  for (QAbstractSeries* series : Chart.series()) {
    auto* xy = qobject_cast<QXYSeries*>(series);
    if (xy == nullptr || !xy->isVisible() || !xy->attachedAxes().contains(const_cast<QAbstractAxis*>(&Axis)))
      continue;
    for (const QPointF& p : xy->points()) {
      low = std::min(low, X ? p.x() : p.y());
      high = std::max(high, X ? p.x() : p.y());
    }
  }
  if (low > high)
    return std::nullopt;
  return std::make_pair(low, high);
}

} // namespace

QLineSeries* AddChartLineSeries(QChart& Chart, const QColor& Color, const QString& Title, bool InLegend,
                                int PenWidth) {
  auto* series = new QLineSeries();
  series->setName(Title);
  QPen pen(Color);
  pen.setWidth(PenWidth);
  series->setPen(pen);
  AttachToMainAxes(Chart, *series);
  ShowInLegend(Chart, *series, InLegend);
  return series;
}

void AddChartLegendTitle(QChart& Chart, const QStringList& Lines) {
  // A legend entry holds one line: each line of the title is an entry of its own.
  for (const QString& line : Lines) {
    QLineSeries* title = AddChartLineSeries(Chart, Qt::transparent, line, true, 1);
    for (QLegendMarker* marker : Chart.legend()->markers(title)) {
      QFont font = marker->font();
      font.setBold(true);
      marker->setFont(font);
      // The symbol of a line series drawn as its (transparent) line: none.
      marker->setShape(QLegend::MarkerShapeFromSeries);
    }
  }
}

QScatterSeries* AddChartPointSeries(QChart& Chart, const QColor& Color, int Size, const QString& Label,
                                    bool MarksVisible, bool InLegend, const QString& Title,
                                    const QColor& PointerPenColor, double X, double Y) {
  auto* series = new QScatterSeries();
  series->setName(Title);
  series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  // The size counts from the centre outwards, as the program's charts have always drawn it.
  series->setMarkerSize(2.0 * Size);
  series->setBrush(Color);
  QPen pen(PointerPenColor);
  pen.setWidth(2);
  series->setPen(pen);
  series->append(X, Y);
  series->setPointLabelsVisible(MarksVisible);
  if (MarksVisible)
    series->setPointLabelsFormat(Label);
  AttachToMainAxes(Chart, *series);
  ShowInLegend(Chart, *series, InLegend);
  return series;
}

namespace {

// The grid step an axis was given on round values, kept so that a chart grown again after being
// squeezed gets its finer grid back.
constexpr const char* RoundIntervalProperty = "fpRoundInterval";
constexpr const char* FullTitleProperty = "fpFullTitle";
constexpr const char* ShownTitleProperty = "fpShownTitle";
constexpr const char* TitlePointSizeProperty = "fpTitlePointSize";
// The smallest size a title is made to fit its axis in.
constexpr qreal SmallestTitlePointSize = 6.0;

// The parts a word longer than its axis may break into: after a hyphen of its own ("Heißgas-"
// "Abtauleitung") and at the joints of a compound where a linking "s" follows a suffix
// ("Verflüssigungs" "temperatur"). Nowhere else: a word broken between any two letters
// ("Verflüssi-" "gungste-" "mperatur") cannot be read.
QStringList CompoundParts(const QString& Word) {
  static const QRegularExpression Joint(
      QStringLiteral("(?<=[^-]-)(?=\\p{L})|(?<=ungs|heits|keits|ions|täts|lings|schafts)(?=\\p{Ll}{4})"),
      QRegularExpression::UseUnicodePropertiesOption);
  QStringList parts;
  qsizetype from = 0;
  for (QRegularExpressionMatchIterator it = Joint.globalMatch(Word); it.hasNext();) {
    const qsizetype at = it.next().capturedStart();
    if (at > from) {
      parts << Word.mid(from, at - from);
      from = at;
    }
  }
  parts << Word.mid(from);
  return parts;
}

// The lines of a title on an axis of Length pixels in the font of Metrics.
QStringList TitleLines(const QString& Title, const QFontMetricsF& Metrics, double Length) {
  if (Metrics.horizontalAdvance(Title) <= Length)
    return {Title};
  // A line that ends inside a compound shows the break with a hyphen.
  const auto shown = [](const QString& Line, bool Broken) {
    return Broken && !Line.endsWith(QLatin1Char('-')) ? Line + QLatin1Char('-') : Line;
  };
  QStringList lines;
  // The chart gives a vertical title room for about two lines beside the axis: after a compound
  // broke, its unit goes onto the compound's last line where it fits.
  bool compoundBroke = false;
  for (const QString& word : Title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const bool unit = word.startsWith(QLatin1Char('['));
    if (!lines.isEmpty() && (!unit || compoundBroke) &&
        Metrics.horizontalAdvance(lines.back() + QLatin1Char(' ') + word) <= Length) {
      lines.back() += QLatin1Char(' ') + word;
      continue;
    }
    // The parts of a compound share a line where they fit together.
    QString line;
    compoundBroke = false;
    for (const QString& part : CompoundParts(word)) {
      if (!line.isEmpty() && Metrics.horizontalAdvance(shown(line + part, true)) > Length) {
        lines << shown(line, true);
        line.clear();
        compoundBroke = true;
      }
      line += part;
    }
    lines << line;
  }
  return lines;
}

// The room the chart leaves on each side of an axis label within the label's share of the axis.
constexpr double ChartLabelPadding = 4.0;

// The box the chart measures a label of its axes in: the text laid out with half a pixel of
// margin around it.
QSizeF ChartLabelBox(const QFont& Font, const QString& Text) {
  QTextDocument document;
  document.setDocumentMargin(0.5);
  document.setDefaultFont(Font);
  document.setHtml(Text);
  return document.size();
}

// The next coarser step of the 1-2-5 series: 1 -> 2 -> 5 -> 10.
double CoarserStep(double Step) {
  const double power = std::pow(10.0, std::floor(std::log10(Step) + 1e-9));
  const double digit = Step / power;
  if (digit < 1.5)
    return 2.0 * power;
  if (digit < 3.5)
    return 5.0 * power;
  return 10.0 * power;
}

} // namespace

double ReadableTickInterval(double RoundInterval, double Min, double Max, double Length, TAxisLabelsNeed Labels) {
  const double span = Max - Min;
  if (!(RoundInterval > 0.0) || !(span > 0.0) || !std::isfinite(span) || !(Length > 0.0) || !(Labels.Extent > 0.0))
    return RoundInterval;
  // A label wants its own extent and a little air on each side before the next one. The chart
  // itself gives each label an equal share of the axis, the labels' count rather than the steps
  // between them, less its padding on both sides, and cuts every label whose box is larger than
  // that share to "...": at 202 px, twelve labels a step of 18 px apart left 8.8 px for labels of
  // 16.
  const auto fits = [&](double Step) {
    const double ticks = std::floor(Max / Step + 1e-9) - std::ceil(Min / Step - 1e-9) + 1.0;
    return Length * Step / span >= 1.3 * Labels.Extent &&
           Length / std::max(ticks, 1.0) - 2.0 * ChartLabelPadding >= Labels.Box;
  };
  double step = RoundInterval;
  while (!fits(step) && step < span)
    step = CoarserStep(step);
  return step;
}

TAxisTitleFit FitAxisTitle(const QString& Title, const QFont& Font, double Length) {
  // The largest size whose lines all fit, in two lines where a size allows it: the chart gives a
  // vertical title room for about two lines and cuts a third to "...".
  constexpr int RoomyLines = 2;
  std::optional<TAxisTitleFit> fitting;
  QFont font = Font;
  for (qreal size = Font.pointSizeF(); size >= SmallestTitlePointSize; size -= 0.5) {
    font.setPointSizeF(size);
    const QFontMetricsF metrics(font);
    const QStringList lines = TitleLines(Title, metrics, Length);
    if (!std::all_of(lines.begin(), lines.end(),
                     [&](const QString& Line) { return metrics.horizontalAdvance(Line) <= Length; }))
      continue;
    if (lines.size() <= RoomyLines)
      return {lines, size};
    if (!fitting)
      fitting = TAxisTitleFit{lines, size};
  }
  if (fitting)
    return *fitting;
  font.setPointSizeF(std::min(Font.pointSizeF(), SmallestTitlePointSize));
  return {TitleLines(Title, QFontMetricsF(font), Length), font.pointSizeF()};
}

void FitAxesToPlotArea(QChart& Chart) {
  const QRectF Area = Chart.plotArea();
  if (Area.isEmpty())
    return;
  for (QAbstractAxis* abstract : Chart.axes()) {
    auto* axis = qobject_cast<QValueAxis*>(abstract);
    if (axis == nullptr || !axis->isVisible())
      continue;
    const bool vertical = axis->orientation() == Qt::Vertical;
    const double length = vertical ? Area.height() : Area.width();
    // Qt leaves out every label that would overlap its neighbour, so a squeezed axis skipped
    // numbers at random (0.040 went missing between 0.030 and 0.050); a coarser grid keeps
    // every number that is drawn.
    const QVariant round = axis->property(RoundIntervalProperty);
    if (round.isValid() && axis->tickType() == QValueAxis::TicksDynamic) {
      const QFontMetricsF metrics(axis->labelsFont());
      const auto shown = [&axis](double Value) {
        return axis->labelFormat().isEmpty() ? QString::number(Value)
                                             : QString::asprintf(axis->labelFormat().toLatin1().constData(), Value);
      };
      const double largest = std::max(std::abs(axis->min()), std::abs(axis->max()));
      const QString widest = shown(largest);
      TAxisLabelsNeed need;
      need.Extent = vertical ? metrics.height() : metrics.horizontalAdvance(widest + QStringLiteral("-"));
      const QSizeF lowest = ChartLabelBox(axis->labelsFont(), shown(axis->min()));
      const QSizeF highest = ChartLabelBox(axis->labelsFont(), shown(axis->max()));
      need.Box = vertical ? std::max(lowest.height(), highest.height()) : std::max(lowest.width(), highest.width());
      const double step = ReadableTickInterval(round.toDouble(), axis->min(), axis->max(), length, need);
      if (std::abs(step - axis->tickInterval()) > 1e-12 * std::max(1.0, std::abs(step)))
        SetAxisInterval(*axis, step);
    }
    // A title longer than its axis was cut to "Pressure diffe..."; it breaks into lines instead.
    if (!vertical)
      continue;
    // A title other than the one last shown here was set by the chart's owner: that one counts.
    QString full = axis->property(FullTitleProperty).toString();
    if (axis->titleText() != axis->property(ShownTitleProperty).toString()) {
      full = axis->titleText();
      axis->setProperty(FullTitleProperty, full);
      axis->setProperty(ShownTitleProperty, full);
    }
    if (full.isEmpty() || full.contains(QLatin1Char('<')))
      continue;
    // The title's own size, before a fit made it smaller.
    if (!axis->property(TitlePointSizeProperty).isValid())
      axis->setProperty(TitlePointSizeProperty, axis->titleFont().pointSizeF());
    QFont font = axis->titleFont();
    font.setPointSizeF(axis->property(TitlePointSizeProperty).toDouble());
    const TAxisTitleFit fit = FitAxisTitle(full, font, length);
    QString wanted = full;
    if (fit.Lines.size() > 1) {
      QStringList lines = fit.Lines;
      for (QString& line : lines)
        line = line.toHtmlEscaped();
      wanted = QStringLiteral("<div align=\"center\">") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</div>");
    }
    if (axis->titleFont().pointSizeF() != fit.PointSize) {
      font.setPointSizeF(fit.PointSize);
      axis->setTitleFont(font);
    }
    if (axis->titleText() != wanted) {
      axis->setProperty(ShownTitleProperty, wanted);
      axis->setTitleText(wanted);
    }
  }
}

void RefitChartAxes(QChart& Chart) {
  Chart.setProperty("fpFitRounds", 0);
  FitAxesToPlotArea(Chart);
}

void KeepAxesReadable(QChart& Chart) {
  if (Chart.property("fpKeepsAxesReadable").toBool())
    return;
  Chart.setProperty("fpKeepsAxesReadable", true);
  // A fit changes labels and titles, which moves the plot area and asks for another fit. For one
  // size of the chart a few rounds settle it; where two layouts would each ask for the other (a
  // coarser step narrows the labels, the wider plot then takes the finer step again) the rounds
  // stop, instead of the window relaying the chart at full speed for ever.
  QObject::connect(&Chart, &QChart::plotAreaChanged, &Chart, [&Chart] {
    constexpr int MostRoundsPerLayout = 4;
    // What a fit does not change: the chart's size and its axes' ranges. A change of either is a
    // new layout, which gets its rounds again.
    QString layout = QStringLiteral("%1x%2").arg(Chart.size().width()).arg(Chart.size().height());
    for (QAbstractAxis* abstract : Chart.axes())
      if (auto* axis = qobject_cast<QValueAxis*>(abstract))
        layout += QStringLiteral(";%1:%2").arg(axis->min()).arg(axis->max());
    int rounds = Chart.property("fpFitRounds").toInt();
    if (Chart.property("fpFitLayout").toString() != layout) {
      Chart.setProperty("fpFitLayout", layout);
      rounds = 0;
    }
    if (rounds >= MostRoundsPerLayout)
      return;
    Chart.setProperty("fpFitRounds", rounds + 1);
    FitAxesToPlotArea(Chart);
  });
}

namespace {

// The step of at most MaxAxisTicks steps over Span: Interval, or wider.
double BoundedInterval(double Interval, double Span) {
  const double narrowest = Span / MaxAxisTicks;
  return std::isfinite(Interval) && Interval >= narrowest ? Interval : narrowest;
}

} // namespace

bool SetAxisRangeAndInterval(QValueAxis& Axis, double Min, double Max, double Interval) {
  if (!std::isfinite(Min) || !std::isfinite(Max) || !(Max > Min) || !std::isfinite(Max - Min))
    return false;
  const double interval = BoundedInterval(Interval, Max - Min);
  if (Axis.tickType() != QValueAxis::TicksDynamic) {
    // The fixed ticks (a count) hold until the step and the range are both in place.
    Axis.setTickInterval(interval);
    Axis.setRange(Min, Max);
    Axis.setTickAnchor(0.0);
    Axis.setTickType(QValueAxis::TicksDynamic);
    return true;
  }
  // A wider step first shortens the old range's grid; a narrower one waits for the new range,
  // which the old, wider step then covers with fewer ticks than the new one will.
  if (interval >= Axis.tickInterval()) {
    Axis.setTickInterval(interval);
    Axis.setRange(Min, Max);
  } else {
    Axis.setRange(Min, Max);
    Axis.setTickInterval(interval);
  }
  Axis.setTickAnchor(0.0);
  return true;
}

void SetAxisInterval(QValueAxis& Axis, double Interval) {
  const double span = Axis.max() - Axis.min();
  if (!std::isfinite(span) || !(span > 0.0))
    return;
  Axis.setTickInterval(BoundedInterval(Interval, span));
}

void ApplyAxisScale(QValueAxis& Axis, const TAxisScale& Scale, bool ValueFormat) {
  // The labels go with the range: a refused one keeps the format of the range the axis keeps.
  if (!SetAxisRangeAndInterval(Axis, Scale.Min, Scale.Max, Scale.Increment))
    return;
  Axis.setProperty(RoundIntervalProperty, Axis.tickInterval());
  if (ValueFormat)
    Axis.setLabelFormat(QStringLiteral("%.") + QString::number(std::max(Scale.Decimals, 0)) + QStringLiteral("f"));
}

void ScaleChartXAxis(QChart& Chart, bool Bottom) {
  QValueAxis& axis = ChartAxis(Chart, Bottom ? Qt::AlignBottom : Qt::AlignTop);
  if (const auto range = DataRange(Chart, axis, true))
    ApplyAxisScale(axis, ComputeNiceAxisScale(range->first, range->second, false), true);
}

void SetChartYAxisRange(QChart& Chart, bool Left, double Max, double Min) {
  ApplyAxisScale(ChartAxis(Chart, Left ? Qt::AlignLeft : Qt::AlignRight), ComputeNiceAxisScale(Min, Max, true), true);
}

void ScaleChartYAxisToData(QChart& Chart, bool Left) {
  QValueAxis& axis = ChartAxis(Chart, Left ? Qt::AlignLeft : Qt::AlignRight);
  if (const auto range = DataRange(Chart, axis, false))
    ApplyAxisScale(axis, ComputeNiceAxisScale(range->first, range->second, true), false);
}

// ---- the chart view ----

TPerformanceChartView::TPerformanceChartView(QWidget* Parent) : TChartView(Parent) {
  setRenderHint(QPainter::Antialiasing);
  setRubberBand(QChartView::NoRubberBand);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  // The chart draws no background of its own: the view paints white and the regions behind it.
  setBackgroundBrush(Qt::white);
  chart()->setBackgroundVisible(false);
}

void TPerformanceChartView::SetPlot(const TPerformancePlot* Plot, QXYSeries* CursorSeries) {
  FPlot = Plot;
  FCursorSeries = CursorSeries;
  FCursorPoint.reset();
  resetCachedContent();
  viewport()->update();
}

QPointF TPerformanceChartView::ToScene(QPointF Value) const {
  return chart()->mapToScene(chart()->mapToPosition(Value, FCursorSeries));
}

std::optional<QPointF> TPerformanceChartView::SnapCursor(const QPoint& Position) {
  if (FCursorSeries == nullptr)
    return std::nullopt;
  const QList<QPointF> values = FCursorSeries->points();
  std::vector<TPlotPoint> pixels;
  pixels.reserve(values.size());
  for (const QPointF& value : values) {
    const QPointF pixel = mapFromScene(ToScene(value));
    pixels.push_back({pixel.x(), pixel.y()});
  }
  const int nearest = NearestPointIndex(pixels, {double(Position.x()), double(Position.y())});
  if (nearest < 0)
    return std::nullopt;
  PlaceCursor(values[nearest]);
  return FCursorPoint;
}

void TPerformanceChartView::PlaceCursor(QPointF Value) {
  FCursorPoint = Value;
  viewport()->update();
}

void TPerformanceChartView::SetCursorActive(bool Value) {
  FCursorActive = Value;
  viewport()->update();
}

void TPerformanceChartView::drawBackground(QPainter* Painter, const QRectF& Rect) {
  Painter->fillRect(Rect, Qt::white);
  if (FPlot == nullptr || FCursorSeries == nullptr)
    return;
  const QRectF area = chart()->mapRectToScene(chart()->plotArea());
  Painter->save();
  Painter->setClipRect(area);
  Painter->setPen(Qt::NoPen);
  // Across the capacity axis: from Start to End over the full height.
  const auto across = [&](const TPlotBand& Band) {
    const double left = ToScene({Band.Start, 0.0}).x();
    const double right = ToScene({Band.End, 0.0}).x();
    return QRectF(QPointF(std::min(left, right), area.top()), QPointF(std::max(left, right), area.bottom()));
  };
  // Across the Y axis: from Start to End over the full width.
  const auto along = [&](const TPlotBand& Band) {
    const double low = ToScene({0.0, Band.Start}).y();
    const double high = ToScene({0.0, Band.End}).y();
    return QRectF(QPointF(area.left(), std::min(low, high)), QPointF(area.right(), std::max(low, high)));
  };
  const auto band = [&](B Kind) -> const TPlotBand* {
    const TPlotBand& b = FPlot->Band(Kind);
    return b.Active ? &b : nullptr;
  };
  if (const TPlotBand* unstable = band(B::pbUnstable)) {
    const QRectF r = across(*unstable);
    QLinearGradient gradient(r.topLeft(), r.topRight());
    gradient.setColorAt(0.0, BandYellow);
    gradient.setColorAt(1.0, BandRed);
    Painter->fillRect(r, gradient);
  }
  if (const TPlotBand* partlyOpen = band(B::pbPartlyOpen))
    Painter->fillRect(across(*partlyOpen), BandYellow);
  if (const TPlotBand* choked = band(B::pbChoked))
    Painter->fillRect(across(*choked), BandRed);
  if (const TPlotBand* expValve = band(B::pbExpValve))
    Painter->fillRect(along(*expValve), BandRed);
  // The regions below the smallest load (red at the bottom) and between 100 and 120 % of a
  // thermostatic valve (red at the top) fade to yellow towards the good side, edged.
  const auto faded = [&](const TPlotBand& Band, bool RedAtBottom) {
    const QRectF r = along(Band);
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0.0, RedAtBottom ? BandYellow : BandRed);
    gradient.setColorAt(1.0, RedAtBottom ? BandRed : BandYellow);
    Painter->fillRect(r, gradient);
    Painter->setPen(QPen(BandRed.darker(130), 2));
    Painter->setBrush(Qt::NoBrush);
    Painter->drawRect(r);
    Painter->setPen(Qt::NoPen);
  };
  if (const TPlotBand* minimum = band(B::pbExpValveMin))
    faded(*minimum, true);
  if (const TPlotBand* txv = band(B::pbTXVValve))
    faded(*txv, false);
  if (const TPlotBand* dpMax = band(B::pbDPMax))
    Painter->fillRect(along(*dpMax), BandDPMax);
  Painter->restore();
}

void TPerformanceChartView::drawForeground(QPainter* Painter, const QRectF& Rect) {
  QChartView::drawForeground(Painter, Rect);
  if (!FCursorActive || !FCursorPoint || FCursorSeries == nullptr)
    return;
  const QRectF area = chart()->mapRectToScene(chart()->plotArea());
  const QPointF at = ToScene(*FCursorPoint);
  if (!area.adjusted(-1, -1, 1, 1).contains(at))
    return;
  Painter->save();
  Painter->setClipRect(area);
  Painter->setPen(QPen(CursorColor, 2));
  Painter->drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
  Painter->drawLine(QPointF(area.left(), at.y()), QPointF(area.right(), at.y()));
  Painter->setBrush(Qt::NoBrush);
  Painter->drawEllipse(at, 6.0, 6.0);
  Painter->restore();
}

void TPerformanceChartView::mouseMoveEvent(QMouseEvent* Event) {
  QChartView::mouseMoveEvent(Event);
  if (!FCursorActive)
    return;
  if (const auto point = SnapCursor(Event->position().toPoint()); point && OnCursorMoved)
    OnCursorMoved(point->x(), point->y());
}

bool TPerformanceChartView::viewportEvent(QEvent* Event) {
  if (Event->type() == QEvent::Enter) {
    SetCursorActive(true);
  } else if (Event->type() == QEvent::Leave) {
    SetCursorActive(false);
    if (OnMouseLeft)
      OnMouseLeft();
  }
  return TChartView::viewportEvent(Event);
}

// ---- the frame ----

namespace {

TLabeledNumericalLabel* ReadoutNumber(QWidget* Panel, TUnitController& Units, TUnitConvFamilyType Family) {
  auto* label = new TLabeledNumericalLabel(Panel);
  TNumericValueHandler& handler = label->NumericValueHandler();
  handler.SetNumericType(TNumericType::ntFixed);
  handler.SetDecimals(3);
  handler.SetDigits(12);
  handler.SetSignificantDigits(4);
  handler.SetAddOneToPrecision(true);
  // The unit last: its digits (and one more) rule the readout from the start, as they do after
  // every change of units, so that a figure reads the same whatever units were shown before.
  label->SetUnitController(&Units);
  label->SetUnitFamily(Family);
  return label;
}

QLabel* Caption(QWidget* Panel, const char* Text) { return new QLabel(Q(fp::tr(Text)), Panel); }

constexpr int PanelHeight = 33;

// The height a chart view needs for the legend beside its plot to show Entries entries whole
// under the chart's title, by the measures the chart lays them out with: an entry is a line of
// the legend's font with 4 px of text margin and 6 px of spacing; the title is rich text (a
// line's name over its conditions, a component's message broken to the chart's width) with its
// document's margins; then the legend's own margins, the chart's margins and the view's frame.
int ChartHeightForLegendEntries(const QChart& Chart, int Entries) {
  constexpr qreal EntrySpacing = 10.0;
  constexpr qreal TitlePadding = 12.0;
  constexpr qreal LegendMargins = 12.0;
  constexpr int Frame = 4;
  const qreal entries = Entries * (QFontMetricsF(Chart.legend()->font()).height() + EntrySpacing);
  qreal title = 0.0;
  if (!Chart.title().isEmpty()) {
    QTextDocument text;
    text.setDefaultFont(Chart.titleFont());
    text.setHtml(Chart.title());
    title = text.size().height() + TitlePadding;
  }
  const QMargins margins = Chart.margins();
  return static_cast<int>(std::ceil(entries + title + LegendMargins)) + margins.top() + margins.bottom() + Frame;
}


} // namespace

TFramePerformanceGraph::TFramePerformanceGraph(TUnitController& Units, QWidget* Parent)
    : QWidget(Parent), FUnits(Units), FChartView(new TPerformanceChartView(this)), FPanel(new QWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FChartView, 1);
  layout->addWidget(FPanel);
  // Below this the chart keeps its two title lines but elides its axis labels and titles to
  // "...": a page that cannot give it this much scrolls instead.
  FChartView->setMinimumHeight(MinimumChartHeight);

  QChart* chart = FChartView->chart();
  InitChartStyle(*chart);
  chart->setBackgroundVisible(false);
  QFont titleFont(QStringLiteral("Verdana"), 10, QFont::Bold);
  chart->setTitleFont(titleFont);
  chart->setTitleBrush(Qt::black);
  chart->legend()->setVisible(false);
  chart->legend()->setAlignment(Qt::AlignRight);
  ChartAxis(*chart, Qt::AlignBottom);
  ChartAxis(*chart, Qt::AlignLeft);
  // The title's lines follow the chart's width.
  connect(chart, &QGraphicsWidget::geometryChanged, this, [this] { ShowTitle(); });

  FPanel->setFixedHeight(PanelHeight);
  FPanel->setAutoFillBackground(true);
  QPalette panelPalette = FPanel->palette();
  panelPalette.setColor(QPalette::Window, Qt::white);
  FPanel->setPalette(panelPalette);

  FLblCaptionQeDP = Caption(FPanel, trNoop("Cooling capacity:"));
  FLblQeLTCap = Caption(FPanel, trNoop("Cooling capacity, LT:"));
  FLblQeACCap = Caption(FPanel, trNoop("Cooling capacity, AC:"));
  FLblCaptionQcDP = Caption(FPanel, trNoop("Heating capacity:"));
  FLblCaptionMDotDP = Caption(FPanel, trNoop("Mass flow in line:"));
  FLblCaptionDP = Caption(FPanel, trNoop("Pressure drop:"));
  FLblCaptionCapacity = Caption(FPanel, trNoop("Capacity:"));
  FLblStatusDP = Caption(FPanel, trNoop("Status:"));
  FLblQeDP = ReadoutNumber(FPanel, Units, TUnitConvFamilyType::ufCoolingCapacity);
  FLblQeLT = ReadoutNumber(FPanel, Units, TUnitConvFamilyType::ufCoolingCapacity);
  FLblQeAC = ReadoutNumber(FPanel, Units, TUnitConvFamilyType::ufCoolingCapacity);
  FLblQcDP = ReadoutNumber(FPanel, Units, TUnitConvFamilyType::ufHeatingCapacity);
  FLblMDotDP = ReadoutNumber(FPanel, Units, TUnitConvFamilyType::ufMassFlow);
  FLblDP = ReadoutNumber(FPanel, Units, TUnitConvFamilyType::ufPressureDifference);
  FLblCapacity = new QLabel(FPanel);
  for (QWidget* pair : {static_cast<QWidget*>(FLblQeLTCap), static_cast<QWidget*>(FLblQeLT),
                        static_cast<QWidget*>(FLblQeACCap), static_cast<QWidget*>(FLblQeAC),
                        static_cast<QWidget*>(FLblCaptionCapacity), static_cast<QWidget*>(FLblCapacity)})
    pair->hide();

  FBtnExport = new QToolButton(FPanel);
  FBtnExport->setFixedSize(30, 25);
  FBtnExport->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  FBtnExport->setToolTip(Q(fp::tr("Export results")));
  auto* panelLayout = new QHBoxLayout(FPanel);
  panelLayout->setContentsMargins(0, 0, 4, 0);
  panelLayout->addStretch(1);
  panelLayout->addWidget(FBtnExport, 0, Qt::AlignVCenter);
  connect(FBtnExport, &QToolButton::clicked, this, [this] { ExportClicked(); });

  FChartView->OnCursorMoved = [this](double X, double Y) { ShowCursorValues(X, Y); };
  FChartView->OnMouseLeft = [this] { ShowDefaultValues(); };
  LayoutCoordinateLabels(true);
}

TFramePerformanceGraph::~TFramePerformanceGraph() {
  // The view refers to the plot and the series; it goes first.
  FChartView->SetPlot(nullptr, nullptr);
}

QChart* TFramePerformanceGraph::ChartPerformanceDP() const { return FChartView->chart(); }

QString TFramePerformanceGraph::StatusText() const { return FLblStatusDP->text(); }

QString TFramePerformanceGraph::YValueText() const {
  if (FExpansion)
    return FLblCapacity->text();
  return FLblDP->text() + QStringLiteral(" ") + FLblDP->EditLabel()->text();
}

bool TFramePerformanceGraph::UpdatePerformance(TACSelectionLine& SelectionLine,
                                               const std::vector<std::string>& ChartTitle) {
  FLblDP->show();
  FLblDP->EditLabel()->show();
  FLblCaptionDP->show();
  FLblCapacity->hide();
  FLblCaptionCapacity->hide();
  const TPerformanceLineState state = PerformanceLineState(SelectionLine);
  if (state == TPerformanceLineState::plsNoComponent) {
    FChartView->hide();
    FPanel->hide();
    return false;
  }
  FChartView->show();
  FPanel->show();
  FSelectionLine = &SelectionLine;
  FExpansion = SelectionLine.HasExpansionValve();
  FLblCapacity->setVisible(FExpansion);
  FLblCaptionCapacity->setVisible(FExpansion);
  FLblDP->setVisible(!FExpansion);
  // The pressure drop's unit goes and comes with its number: an opening-degree curve reads its
  // opening in that place.
  FLblDP->EditLabel()->setVisible(!FExpansion);
  FLblCaptionDP->setVisible(!FExpansion);
  FTranscritical = SelectionLine.OperatingConditions().SystemType == TSystemType::stTranscritical;

  // The old drawing goes before anything else is decided.
  FChartView->SetPlot(nullptr, nullptr);
  FChartView->chart()->removeAllSeries();
  FPlot = TPerformancePlot();
  FStatuses.clear();
  FLeastWidth = 0;
  FOneRowWidth = 0;
  FData.reset();
  FShownData.reset();
  // The curves are computed also for a drop too small for the units of now: they are drawn
  // whenever a unit set shows it, as a page reopened in that set draws them.
  FData = std::make_unique<TPerformanceCurveData>();
  TPerformanceDataCreator().CreateData(SelectionLine, *FData);
  return DrawCurves(ChartTitle);
}

bool TFramePerformanceGraph::RedrawPerformance() {
  if (FData == nullptr || FSelectionLine == nullptr)
    return false;
  FChartView->SetPlot(nullptr, nullptr);
  FChartView->chart()->removeAllSeries();
  return DrawCurves(FInput.ChartTitle);
}

bool TFramePerformanceGraph::DrawCurves(const std::vector<std::string>& ChartTitle) {
  // A pressure drop that reads as nothing in the units of now draws no curves.
  if (PerformanceLineState(*FSelectionLine) == TPerformanceLineState::plsNoPressureDrop) {
    FInput.ChartTitle = ChartTitle;
    FPlot = TPerformancePlot();
    FShownData.reset();
    FStatuses.clear();
    FLeastWidth = 0;
    return false;
  }
  // Every number of the drawing and the readout in the units of now, whatever they were when
  // the curves were computed.
  FShownData = CurveDataInDisplayUnits(*FData);
  FInput = CollectPlotInput(*FSelectionLine, *FShownData, ChartTitle);
  FPlot = DrawPerformanceCurves(*FShownData, FInput);
  FStatuses.clear();
  FLeastWidth = 0;
  FOneRowWidth = 0;
  for (const std::string& status : ReadoutStatuses(*FShownData, FInput, FPlot))
    FStatuses.push_back(Q(status));
  // The readout reads what the curves show: a line whose expansion device they do not count as
  // one (a pressure regulator outside an expansion line) reads its pressure drop. Read from the
  // line alone, it showed both readouts, the one left unplaced over its neighbours.
  FExpansion = FData->HasExpValve;
  DrawPlot();
  FLblCaptionCapacity->setText(Q(fp::tr(FData->ExpValveWithOD ? trNoop("Opening degree:") : trNoop("Capacity:"))));
  ShowDefaultValues();
  LayoutCoordinateLabels(true);
  return FPlot.Shown;
}

void TFramePerformanceGraph::AddReportItems(TBaseReportBandList& BandList, const std::string& Caption) {
  auto band = std::make_unique<TChartBand>();
  band->Header = Caption;
  band->TakeChart(*FChartView);
  BandList.push_back(std::move(band));
}

void TFramePerformanceGraph::DrawPlot() {
  QChart& chart = *FChartView->chart();
  ShowTitle();
  chart.setLocale(ChartLocale());

  // The legend's title stands above its entries as an entry of its own, in bold and without a
  // symbol: a series without points.
  if (FPlot.LegendVisible && !FPlot.LegendTitle.empty())
    AddChartLegendTitle(chart, {Q(FPlot.LegendTitle)});
  QXYSeries* cursorSeries = nullptr;
  for (int i = 0; i < static_cast<int>(FPlot.Series.size()); ++i) {
    const TPlotSeries& s = FPlot.Series[i];
    const QColor color = s.PaletteIndex >= 0 ? ChartColor(s.PaletteIndex) : ColorOf(s.Color);
    QXYSeries* series = nullptr;
    if (s.Kind == TPlotSeriesKind::pskMarker) {
      const TPlotPoint& p = s.Points.front();
      series = AddChartPointSeries(chart, color, s.MarkerSize, QString(), false, false, QString(), color, p.X, p.Y);
    } else {
      series = AddChartLineSeries(chart, color, Q(s.Title), s.InLegend, s.PenWidth);
      // The curve goes in as a whole: a series on the chart lays its line out again for every
      // point appended, and every typed value draws the curves anew.
      QList<QPointF> points;
      points.reserve(static_cast<qsizetype>(s.Points.size()));
      for (const TPlotPoint& p : s.Points)
        points.append(QPointF(p.X, p.Y));
      series->replace(points);
    }
    series->setProperty(ChartSeriesTagProperty, s.Tag);
    series->setVisible(s.Visible);
    ShowInLegend(chart, *series, s.InLegend && s.Visible);
    if (i == FPlot.ActualSeries)
      cursorSeries = series;
  }
  chart.legend()->setVisible(FPlot.LegendVisible);

  const auto scale = [](const TPlotAxis& Axis) {
    TAxisScale result;
    result.Min = Axis.Min;
    result.Max = Axis.Max;
    result.Increment = Axis.Increment;
    result.Decimals = Axis.Decimals;
    result.Increments = Axis.Increment > 0.0 ? static_cast<int>(std::lround((Axis.Max - Axis.Min) / Axis.Increment)) : 0;
    return result;
  };
  QValueAxis& bottom = ChartAxis(chart, Qt::AlignBottom);
  QValueAxis& left = ChartAxis(chart, Qt::AlignLeft);
  ApplyAxisScale(bottom, scale(FPlot.Bottom), true);
  ApplyAxisScale(left, scale(FPlot.Left), true);
  bottom.setTitleText(Q(FPlot.Bottom.Title));
  left.setTitleText(Q(FPlot.Left.Title));
  RefitChartAxes(chart);

  FChartView->SetPlot(&FPlot, cursorSeries);
  FChartView->PlaceCursor({FPlot.OperatingPoint.X, FPlot.OperatingPoint.Y});
  AskRoomForLegend();
}

void TFramePerformanceGraph::AskRoomForLegend() {
  // The legend beside the plot names every opening, one under another under its title: a chart
  // only as high as its axes need left the largest openings below its edge. The page scrolls
  // rather than drop them.
  // Counted from the plot: the chart makes its legend's markers for new series only as it
  // handles its events.
  const QChart& chart = *FChartView->chart();
  int entries = 0;
  if (FPlot.LegendVisible) {
    entries = FPlot.LegendTitle.empty() ? 0 : 1;
    for (const TPlotSeries& series : FPlot.Series)
      entries += series.Kind != TPlotSeriesKind::pskMarker && series.InLegend && series.Visible ? 1 : 0;
  }
  const int least = std::max(MinimumChartHeight, entries > 0 ? ChartHeightForLegendEntries(chart, entries) : 0);
  if (FChartView->minimumHeight() != least)
    FChartView->setMinimumHeight(least);
}

void TFramePerformanceGraph::ShowTitle() {
  QChart& chart = *FChartView->chart();
  // The room of a title line: the chart's width less its margins and the text's own, with a
  // little air. A longer line (a component's message) is cut to "..." by the chart.
  constexpr int TextMargins = 16;
  qreal left = 0.0;
  qreal right = 0.0;
  if (chart.layout() != nullptr)
    chart.layout()->getContentsMargins(&left, nullptr, &right, nullptr);
  const qreal room =
      chart.size().width() - chart.margins().left() - chart.margins().right() - left - right - TextMargins;
  const QFontMetricsF metrics(chart.titleFont());
  QStringList lines;
  for (const std::string& text : FPlot.Title) {
    QString line;
    for (const QString& word : Q(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (!line.isEmpty() && room > 0.0 && metrics.horizontalAdvance(longer) > room) {
        lines << line.toHtmlEscaped();
        line = word;
      } else {
        line = longer;
      }
    }
    lines << line.toHtmlEscaped();
  }
  const QString title = lines.join(QStringLiteral("<br>"));
  if (chart.title() == title)
    return;
  chart.setTitle(title);
  // Another line of the title takes room from the legend under it.
  AskRoomForLegend();
}

void TFramePerformanceGraph::ShowCursorValues(double X, double Y) {
  if (!FShownData)
    return;
  ShowReadout(fp::ShowCursorValues(*FShownData, FInput, FPlot, X, Y));
  LayoutCoordinateLabels(false);
}

void TFramePerformanceGraph::ShowDefaultValues() {
  ShowReadout(FPlot.Default);
  LayoutCoordinateLabels(false);
}

void TFramePerformanceGraph::ShowReadout(const TCursorReadout& Readout) {
  const TReadoutValues& v = Readout.Values;
  FLblQeDP->SetValue(v.Qe);
  FLblQeLT->SetValue(v.QeLT);
  FLblQeAC->SetValue(v.QeAC);
  FLblQcDP->SetValue(v.Qc);
  FLblMDotDP->SetValue(v.mDot);
  if (FExpansion)
    FLblCapacity->setText(Q(CapacityReadoutText(v.Y)));
  else
    FLblDP->SetValue(v.Y);
  FLblStatusDP->setText(Q(Readout.Status));
  // A warning in pure red, whatever the style would make of the panel's text.
  QPalette palette = FPanel->palette();
  palette.setColor(QPalette::WindowText, Readout.Red ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::WindowText));
  FPanel->setPalette(palette);
  FRedShown = Readout.Red;
}

void TFramePerformanceGraph::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  LayoutCoordinateLabels(true);
}

void TFramePerformanceGraph::LayoutCoordinateLabels(bool Forced) {
  struct TPair {
    QLabel* Caption;
    QLabel* Value;
    QLabel* Unit;
  };
  std::vector<TPair> pairs;
  // The LT and AC capacities belong to transcritical lines only.
  for (QWidget* label : {static_cast<QWidget*>(FLblQeLTCap), static_cast<QWidget*>(FLblQeLT),
                         static_cast<QWidget*>(FLblQeLT->EditLabel()), static_cast<QWidget*>(FLblQeACCap),
                         static_cast<QWidget*>(FLblQeAC), static_cast<QWidget*>(FLblQeAC->EditLabel())})
    label->setVisible(FTranscritical);
  if (FTranscritical) {
    FLblCaptionQeDP->setText(Q(fp::tr("Cooling capacity, MT:")));
    pairs.push_back({FLblQeLTCap, FLblQeLT, FLblQeLT->EditLabel()});
    pairs.push_back({FLblCaptionQeDP, FLblQeDP, FLblQeDP->EditLabel()});
    pairs.push_back({FLblQeACCap, FLblQeAC, FLblQeAC->EditLabel()});
  } else {
    FLblCaptionQeDP->setText(Q(fp::tr("Cooling capacity:")));
    pairs.push_back({FLblCaptionQeDP, FLblQeDP, FLblQeDP->EditLabel()});
  }
  pairs.push_back({FLblCaptionQcDP, FLblQcDP, FLblQcDP->EditLabel()});
  pairs.push_back({FLblCaptionMDotDP, FLblMDotDP, FLblMDotDP->EditLabel()});
  // The capacity or the pressure drop: the one placed is the one shown.
  const bool capacity = FExpansion;
  for (QWidget* label : {static_cast<QWidget*>(FLblCaptionCapacity), static_cast<QWidget*>(FLblCapacity)})
    label->setVisible(capacity);
  for (QWidget* label : {static_cast<QWidget*>(FLblCaptionDP), static_cast<QWidget*>(FLblDP),
                         static_cast<QWidget*>(FLblDP->EditLabel())})
    label->setVisible(!capacity);
  if (capacity)
    pairs.push_back({FLblCaptionCapacity, FLblCapacity, nullptr});
  else
    pairs.push_back({FLblCaptionDP, FLblDP, FLblDP->EditLabel()});
  pairs.push_back({FLblStatusDP, nullptr, nullptr});

  std::vector<TReadoutLabelPlace> places;
  for (const TPair& pair : pairs) {
    pair.Caption->adjustSize();
    TReadoutLabelPlace place;
    place.Visible = !pair.Caption->isHidden();
    place.CaptionWidth = pair.Caption->width();
    place.CaptionLeft = pair.Caption->x();
    if (pair.Value != nullptr) {
      pair.Value->adjustSize();
      place.ValueWidth = pair.Value->width();
      if (pair.Unit != nullptr) {
        pair.Unit->adjustSize();
        place.ValueWidth += 3 + pair.Unit->width();
      }
      place.ValueLeft = pair.Value->x();
    }
    places.push_back(place);
  }
  // The labels keep clear of the export button at the readout's right end; the readout is at
  // least as wide as its labels at their closest (6 px apart) and the button, so long captions
  // widen it instead of running under the button. A transcritical line's seven readouts go in
  // two rows (the capacities, then the rest): in one row they made the line screen wider than a
  // laptop's screen. Another line's five stand in one row where the readout is wide enough for
  // them and in two (the capacities, then the rest) where it is not: in one row, German captions
  // and long units asked more width than the line screen has beside its family column.
  const std::size_t capacitiesEnd = FTranscritical ? 3 : 2;
  // The status changes as the pointer moves over the curve: the least width counts the widest
  // status the plot can show, or the page around the readout would move with the pointer.
  std::vector<TReadoutLabelPlace> least = places;
  const QFontMetrics status(FLblStatusDP->font());
  const int statusExtra = FLblStatusDP->width() - status.horizontalAdvance(FLblStatusDP->text());
  for (const QString& text : FStatuses)
    least.back().CaptionWidth = std::max(least.back().CaptionWidth, status.horizontalAdvance(text) + statusExtra);
  const auto closestOf = [&least](std::size_t First, std::size_t End) {
    int closest = 5;
    int shownPairs = 0;
    for (std::size_t i = First; i < End; ++i)
      if (least[i].Visible) {
        closest += least[i].CaptionWidth + (least[i].ValueWidth > 0 ? 5 + least[i].ValueWidth : 0);
        ++shownPairs;
      }
    return closest + std::max(shownPairs - 1, 0) * 6;
  };
  const int button = FBtnExport->width() + 8;
  const int twoRows = std::max(closestOf(0, capacitiesEnd), closestOf(capacitiesEnd, places.size()));
  FLeastWidth = std::max(FLeastWidth, twoRows + button);
  if (!FTranscritical)
    FOneRowWidth = std::max(FOneRowWidth, closestOf(0, places.size()) + button);
  FPanel->setMinimumWidth(FLeastWidth);
  const std::size_t firstRowEnd = FTranscritical || width() < FOneRowWidth ? capacitiesEnd : pairs.size();
  const int rows = firstRowEnd < pairs.size() ? 2 : 1;
  FPanel->setFixedHeight(rows * PanelHeight);
  const int room = FPanel->width() - FBtnExport->width() - 8;
  std::vector<TReadoutLabelPlace> firstRow(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(firstRowEnd));
  std::vector<TReadoutLabelPlace> secondRow(places.begin() + static_cast<std::ptrdiff_t>(firstRowEnd), places.end());
  fp::LayoutCoordinateLabels(firstRow, Forced, room);
  fp::LayoutCoordinateLabels(secondRow, Forced, room);
  std::copy(firstRow.begin(), firstRow.end(), places.begin());
  std::copy(secondRow.begin(), secondRow.end(), places.begin() + static_cast<std::ptrdiff_t>(firstRowEnd));
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const int rowTop = i < firstRowEnd ? 0 : PanelHeight;
    const auto top = [rowTop](const QLabel* Label) { return rowTop + (PanelHeight - Label->height()) / 2; };
    pairs[i].Caption->move(places[i].CaptionLeft, top(pairs[i].Caption));
    if (pairs[i].Value != nullptr)
      pairs[i].Value->move(places[i].ValueLeft, top(pairs[i].Value));
  }
}

void TFramePerformanceGraph::ExportClicked() {
  // The program's one export dialog, on this chart, modal over the whole program; it closes
  // itself when the user exports or cancels.
  TExportChartDlg& dialog = ExportChartDlg();
  dialog.SetChart(FChartView->chart());
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

} // namespace fp
