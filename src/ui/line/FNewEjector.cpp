/*
 * Runs the selection page for transcritical ejectors: conditions and product families, a grid of
 * candidates, two envelope charts and a table of state points. TFrameNewEjector builds the widgets
 * and hands a changed condition or family to the TEjectorScreen it owns; the screen searches, and
 * ShowChosen carries its label, envelope and state points back into the widgets. InitFrame has to
 * give the screen a selection first, as OpCondChanged, RefreshSelection and RefreshUnits do
 * nothing without one. FFrameInit is set during that run, so that refilling the family list does
 * not recalculate or report a change. The report methods read the same widgets and screen, so a
 * report follows what the page shows.
 */
#include "ui/line/FNewEjector.h"

#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

#include "equations/CEjector.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"
#include "session/CStandardConverters.h"
#include "session/UGridCellTable.h"
#include "ui/foundation/CCollapsibleArea.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/FSystemLogPh.h"
#include "ui/foundation/UChartAxisScale.h"
#include "ui/foundation/UChartView.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/line/FOperatingConditionsTC.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/FSelectionGrid.h"
#include "ui/line/UHolderResultGrid.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/line/UComponentPageLayout.h"
#include "ui/line/USVFrameParts.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UScreenFit.h"

namespace fp {

namespace {

constexpr int EjectorLeftColumnWidth = 300;
// The hexadecimal notes beside these colours hold the same values in blue, green, red order: 0x1F,
// 0x49, 0x7D reads $7D491F.
const QColor MotiveColor(0x1F, 0x49, 0x7D);     // $7D491F
const QColor LiftColor(0x00, 0x00, 0xFF);       // $FF0000
const QColor SuctionColor(0x7C, 0xCA, 0x62);    // $62CA7C


// The chart takes ownership of the series, so the returned pointer is good only until Clear
// removes it. The series has no axes yet; Axes attaches them once everything is plotted.
QLineSeries* Line(QChart& Chart, const std::vector<TEjectorChartPoint>& Points, const QColor& Color, int Width) {
  auto* series = new QLineSeries();
  for (const TEjectorChartPoint& point : Points)
    series->append(point.X, point.Y);
  series->setPen(QPen(Color, Width));
  Chart.addSeries(series);
  return series;
}

// A single marked value is a scatter series of one point, so that Axes counts it in the ranges
// like the points of a line. Size is the marker's size in pixels.
QScatterSeries* Point(QChart& Chart, const TEjectorChartPoint& At, const QColor& Color, double Size,
                      const QString& Name = {}) {
  auto* series = new QScatterSeries();
  series->append(At.X, At.Y);
  series->setColor(Color);
  series->setBorderColor(Qt::white);
  series->setMarkerSize(Size);
  series->setName(Name);
  Chart.addSeries(series);
  return series;
}

// An axis title with its unit. The long quantity names of the left axes break before their
// bracket, so that they fit beside a plot of a few hundred pixels.
QString AxisTitle(const std::string& Quantity, const std::string& Unit, bool Break = false) {
  QString title = Q(Quantity);
  // The blank before the bracket is where the title breaks: left() stops before it and mid(bracket
  // + 1) starts at the bracket. "Ejector suction superheat (= MT total superheat)" with the unit K
  // becomes "Ejector suction superheat" over "(= MT total superheat) [K]".
  const qsizetype bracket = title.indexOf(QStringLiteral(" ("));
  // A translation without a bracket gives -1 here and falls through to the title on one line.
  if (Break && bracket > 0)
    return QStringLiteral("<div align=\"center\">") + title.left(bracket) + QStringLiteral("<br>") +
           title.mid(bracket + 1) + Q(" [" + Unit + "]") + QStringLiteral("</div>");
  return title + Q(" [" + Unit + "]");
}

} // namespace

// The marks of the suction chart: "Min" and "Max" over their points on arrows with solid heads,
// "Receiver pressure" over its point (under it where it would cover another mark), placed anew
// whenever the plot moves.
class TSuctionMarks : public QGraphicsItem {
public:
  static constexpr double Arrow = 15.0;

  // The marks are a child item of the chart but keep references to the chart and to one series, so
  // they must be deleted before that series is. DrawEnvelope keeps this order.
  TSuctionMarks(QChart& Chart, QAbstractSeries& Series, const TEjectorEnvelopeData& Data, const QColor& Color)
      : QGraphicsItem(&Chart), FChart(Chart), FSeries(Series), FMin(Data.LiftMin), FMax(Data.LiftMax),
        FReceiver(Data.Receiver), FColor(Color) {
    FFont.setPointSizeF(8.0);
    setZValue(20.0);
    // A QGraphicsItem is no QObject, so Qt does not drop this connection when the marks die. The
    // handle is kept for the destructor; without it, a resize after the marks are deleted would
    // call into freed memory. The places are worked out in paint, so asking for a repaint is
    // enough here.
    FPlotMoved = QObject::connect(&Chart, &QChart::plotAreaChanged, &Chart, [this] { prepareGeometryChange(); });
  }
  ~TSuctionMarks() override { QObject::disconnect(FPlotMoved); }
  TSuctionMarks(const TSuctionMarks&) = delete;
  TSuctionMarks& operator=(const TSuctionMarks&) = delete;

  // The labels can stand anywhere about the plot, so the whole chart is claimed instead of a box
  // that would have to follow them.
  QRectF boundingRect() const override { return FChart.rect(); }

  // Works from the current plot area and font at every call and stores nothing, so the result
  // holds only until the plot moves again. All places are in the chart's pixels.
  TSuctionMarkPlaces Places() const {
    const QFontMetricsF metrics(FFont);
    const auto size = [&metrics](const QString& Text) {
      const QRectF box = metrics.boundingRect(Text);
      // A label gets 4 pixels of air in its width, and the font's full height rather than that of
      // its own letters, so the labels are equally high whatever their text.
      return TEjectorChartPoint{box.width() + 4.0, metrics.height()};
    };
    // The receiver's label stands as far from its point as an "M" is high, and 5 pixels more.
    return PlaceSuctionMarks(At(FMin), At(FMax), At(FReceiver), size(MinText()), size(MaxText()),
                             size(ReceiverText()), Arrow, metrics.height() + 5.0);
  }

  void paint(QPainter* Painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    const TSuctionMarkPlaces places = Places();
    Painter->setRenderHint(QPainter::Antialiasing);
    Painter->setFont(FFont);
    Painter->setPen(FColor);
    const auto label = [Painter](const TMarkBox& Box, const QString& Text) {
      Painter->drawText(QRectF(Box.Left, Box.Top, Box.Width, Box.Height), Qt::AlignCenter, Text);
    };
    const auto arrow = [this, Painter](const TMarkBox& Box, const TEjectorChartPoint& Value) {
      const QPointF point = FChart.mapToPosition(QPointF(Value.X, Value.Y), &FSeries);
      // Pixels count downwards, so the tip stops 3 above the value: for a point at y = 200 the tip
      // is at 197 and the base of the head at 189. The tail starts at the middle of the label's
      // lower edge.
      const QPointF tip(point.x(), point.y() - 3.0);
      const QPointF tail(Box.Left + Box.Width / 2.0, Box.Top + Box.Height);
      Painter->setPen(QPen(FColor, 1.0));
      Painter->drawLine(tail, tip);
      // The solid head, 8 pixels long, on the point.
      Painter->setBrush(FColor);
      Painter->drawPolygon(QPolygonF({tip, QPointF(tip.x() - 4.0, tip.y() - 8.0), QPointF(tip.x() + 4.0, tip.y() - 8.0)}));
      Painter->setBrush(Qt::NoBrush);
    };
    // The arrows come before the labels, so the text is drawn over them. The receiver has a label
    // but no arrow.
    arrow(places.Min, FMin);
    arrow(places.Max, FMax);
    label(places.Min, MinText());
    label(places.Max, MaxText());
    label(places.Receiver, ReceiverText());
  }

private:
  static QString MinText() { return Q(fp::tr("Min")); }
  static QString MaxText() { return Q(fp::tr("Max")); }
  static QString ReceiverText() { return Q(fp::tr("Receiver pressure")); }
  // Turns a value in the axes' units into a pixel position in the chart. The mapping goes through
  // the lift series, so it follows the axes attached to that series.
  TEjectorChartPoint At(const TEjectorChartPoint& Value) const {
    const QPointF point = FChart.mapToPosition(QPointF(Value.X, Value.Y), &FSeries);
    return {point.x(), point.y()};
  }

  QChart& FChart;
  QAbstractSeries& FSeries;
  TEjectorChartPoint FMin;
  TEjectorChartPoint FMax;
  TEjectorChartPoint FReceiver;
  QColor FColor;
  QFont FFont;
  QMetaObject::Connection FPlotMoved;
};

namespace {

// An axis on round numbers of the unit shown about Min .. Max, labelled with the scale's decimals.
void RoundAxis(QValueAxis& Axis, double Min, double Max) {
  // A range without width, such as a single point at 5, is opened to 5 .. 6, so the scale has
  // something to divide.
  const TAxisScale scale = ComputeNiceAxisScale(Min, Max > Min ? Max : Min + 1.0, false);
  Axis.setRange(scale.Min, scale.Max);
  // The ticks include both ends, so 4 increments need 5 ticks. The count is kept between 2, the
  // two ends alone, and 12.
  Axis.setTickCount(std::clamp(scale.Increments + 1, 2, 12));
  // With one decimal the format becomes "%.1f".
  Axis.setLabelFormat(QStringLiteral("%.") + QString::number(scale.Decimals) + QStringLiteral("f"));
}

// Both axes round about every plotted point, titled with the quantity and its unit. The
// vertical axis took the points' own lowest and highest value in five steps, so that its grid
// lay on numbers of no unit (10, 18, 26 degC; 50.0, 64.4, 78.8 degF).
void Axes(QChart& Chart, const QString& XTitle, const QString& YTitle) {
  // The limits start the wrong way round, so the first point replaces all four of them.
  double xMin = 1e300, xMax = -1e300, yMin = 1e300, yMax = -1e300;
  // The cast to QXYSeries holds because Line and Point add nothing but line and scatter series. A
  // series of another kind in these charts would need a check here.
  for (QAbstractSeries* series : Chart.series())
    for (const QPointF& point : static_cast<QXYSeries*>(series)->points()) {
      xMin = std::min(xMin, point.x());
      xMax = std::max(xMax, point.x());
      yMin = std::min(yMin, point.y());
      yMax = std::max(yMax, point.y());
    }
  // The limits are still crossed when no series has a point; the chart then stays without axes.
  if (xMin > xMax)
    return;
  auto* x = new QValueAxis();
  auto* y = new QValueAxis();
  RoundAxis(*x, xMin, xMax);
  RoundAxis(*y, yMin, yMax);
  x->setTitleText(XTitle);
  y->setTitleText(YTitle);
  // The long titles of the quantities must fit beside and under the plot.
  for (QValueAxis* axis : {x, y}) {
    QFont font = axis->titleFont();
    font.setPointSizeF(7.5);
    font.setBold(false);
    axis->setTitleFont(font);
  }
  // An axis has to belong to the chart before a series can be attached to it. The chart owns both
  // axes from here on, until Clear takes them back.
  Chart.addAxis(x, Qt::AlignBottom);
  Chart.addAxis(y, Qt::AlignLeft);
  // Each series is attached to the same pair of axes; one left out would be drawn to a scale of
  // its own and no longer match the others.
  for (QAbstractSeries* series : Chart.series()) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
}

// Removing the series deletes them, but removeAxis hands the axis back to the caller, hence the
// delete. The loop runs over a list returned by value, so taking axes out of the chart does not
// disturb it.
void Clear(QChart& Chart) {
  Chart.removeAllSeries();
  for (QAbstractAxis* axis : Chart.axes()) {
    Chart.removeAxis(axis);
    delete axis;
  }
  Chart.setTitle({});
}

QChartView* ChartView() {
  // The chart is made without a parent and passes into the ownership of the view, which in turn
  // gets its parent when it is put into the splitter.
  auto* chart = new QChart();
  chart->legend()->hide();
  LocalizeChartNumbers(*chart);
  auto* view = new TChartView(chart);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumHeight(300);
  return view;
}

// The ejector plant: gas cooler, ejector and receiver with the MT evaporator on the suction.
QPixmap EjectorSystemSketch() {
  // A stand-alone drawing for the time before InitFrame, which replaces it by one of the same 246
  // x 161 pixels when the picture module exists. The equal size keeps the column's layout
  // unchanged.
  QPixmap picture(246, 161);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
  painter.drawRect(QRectF(20, 20, 80, 24));    // gas cooler
  painter.drawRoundedRect(QRectF(160, 70, 50, 70), 8, 8);  // receiver
  painter.drawRect(QRectF(20, 125, 80, 24));   // MT evaporator
  painter.setBrush(Qt::white);
  painter.drawPolygon(QPolygonF({QPointF(110, 80), QPointF(150, 90), QPointF(110, 100)}));  // ejector
  painter.setPen(QPen(MotiveColor, 2));
  // The lines start at the middle of a box's right edge: the gas cooler spans x 20 to 100 and y 20
  // to 44, which gives (100, 32). Moving a box means moving its line too.
  painter.drawPolyline(QPolygonF({QPointF(100, 32), QPointF(125, 32), QPointF(125, 60), QPointF(110, 85)}));
  painter.setPen(QPen(SuctionColor, 2));
  painter.drawPolyline(QPolygonF({QPointF(100, 137), QPointF(115, 137), QPointF(115, 96)}));
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(150, 90, 160, 95);
  QFont font = painter.font();
  font.setPointSize(7);
  painter.setFont(font);
  painter.drawText(QRectF(20, 4, 120, 14), Qt::AlignLeft, Q(fp::tr("Gas cooler")));
  painter.drawText(QRectF(150, 142, 90, 14), Qt::AlignCenter, Q(fp::tr("Receiver")));
  painter.drawText(QRectF(20, 108, 120, 14), Qt::AlignLeft, Q(fp::tr("MT evaporator")));
  return picture;
}

} // namespace

// ---- the envelopes ----

TFrameEjectorEnvelope::TFrameEjectorEnvelope(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Horizontal);
  ChartMotiveEnvelope = ChartView();
  ChartSuctionEnvelope = ChartView();
  splitter->addWidget(ChartMotiveEnvelope);
  splitter->addWidget(ChartSuctionEnvelope);
  layout->addWidget(splitter);
}

// Rebuilds both charts from nothing at each call, so no series, axis or title of an earlier block
// is left over.
void TFrameEjectorEnvelope::DrawEnvelope(const TEjectorEnvelopeData& Data) {
  QChart& motive = *ChartMotiveEnvelope->chart();
  QChart& suction = *ChartSuctionEnvelope->chart();
  // The marks refer to the lift series, which Clear is about to delete, so they have to go first.
  // The pointer is reset because the return below may leave it without a successor.
  delete FMarks;
  FMarks = nullptr;
  Clear(motive);
  Clear(suction);
  // Without a valid envelope both charts stay empty, without titles or axes, and SuctionMarkPlaces
  // returns nothing.
  if (!Data.Valid)
    return;
  Line(motive, Data.Motive, MotiveColor, 3);
  Point(motive, Data.MotiveOperating, MotiveColor, 10);
  QLineSeries* lift = Line(suction, {Data.LiftMin, Data.LiftMax}, LiftColor, 2);
  lift->setPointsVisible(true);
  Point(suction, Data.Receiver, LiftColor, 8, Q(fp::tr("Receiver pressure")));
  Line(suction, Data.Suction, SuctionColor, 3);
  Point(suction, Data.SuctionOperating, SuctionColor, 10);
  motive.setTitle(Q(fp::tr("Motive envelope")));
  // Axes measures and attaches the series present at the time of the call, so it has to follow the
  // last Line and Point of its chart. Only the vertical titles are allowed to break.
  Axes(motive, AxisTitle(fp::tr("Ejector motive (= gas cooler) pressure"), Data.PressureUnit),
       AxisTitle(fp::tr("Ejector motive (= gas cooler, out) temperature"), Data.TemperatureUnit, true));
  suction.setTitle(Q(fp::tr("Suction/Receiver envelope")));
  Axes(suction, AxisTitle(fp::tr("Pressure (suction = MT evaporation)"), Data.PressureUnit),
       AxisTitle(fp::tr("Ejector suction superheat (= MT total superheat)"), Data.SuperheatUnit, true));
  // The marks stand on the lift line, whose axes now exist.
  FMarks = new TSuctionMarks(suction, *lift, Data, LiftColor);
}

// Gives the places for the plot as it stands now, in the chart's pixels, or nothing when the last
// envelope was not valid.
std::optional<TSuctionMarkPlaces> TFrameEjectorEnvelope::SuctionMarkPlaces() const {
  if (FMarks == nullptr)
    return std::nullopt;
  return FMarks->Places();
}

void TFrameEjectorEnvelope::AddReportItems(TBaseReportBandList& BandList) {
  for (QChartView* view : {ChartMotiveEnvelope, ChartSuctionEnvelope}) {
    auto band = std::make_unique<TChartBand>();
    // The header is the title DrawEnvelope set last, so the text in the report and on the screen
    // cannot differ.
    band->Header = view->chart()->title().toStdString();
    band->TakeChart(*view);
    BandList.push_back(std::move(band));
  }
}

// ---- the state points ----

TFrameEjectorDetails::TFrameEjectorDetails(QWidget* Parent) : QWidget(Parent) {
  SBLeft = new QScrollArea();
  SBLeft->setFrameShape(QFrame::NoFrame);
  SBLeft->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SBLeft->setBackgroundRole(QPalette::Base);
  // The canvas has no layout: AddSystem places both pictures by hand and sets the canvas size
  // itself. The scroll area stays hidden until there are pictures to show.
  auto* canvas = new QWidget();
  canvas->setBackgroundRole(QPalette::Base);
  canvas->setAutoFillBackground(true);
  ImagePI = new QLabel(canvas);
  ImageLogPH = new QLabel(canvas);
  SBLeft->setWidget(canvas);
  SBLeft->hide();
  FModel = new QStandardItemModel(this);
  SGStatePoints = new QTableView();
  SGStatePoints->setModel(FModel);
  SGStatePoints->verticalHeader()->hide();
  SGStatePoints->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGStatePoints->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SBLeft);
  layout->addWidget(SGStatePoints, 1);
}

void TFrameEjectorDetails::AddSystem(const std::vector<TEjectorStatePoint>& Points, const TSystemPictureNames& Names) {
  ImagePI->hide();
  ImageLogPH->hide();
  // Without a picture name the stored images are emptied as well as hidden, because AddReportItems
  // decides by FImagePI whether the report gets a band of diagrams.
  if (Names.PI.empty()) {
    FImagePI = QImage();
    FImageLogPH = QImage();
    SBLeft->hide();
  } else {
    // The pictures are made for the screen's pixel ratio but laid out in logical pixels: at a
    // ratio of 2, an image 800 pixels wide takes 400 in the layout.
    const qreal ratio = devicePixelRatioF();
    FImagePI = SystemDiagramPicture(Names.PI, ratio);
    FImageLogPH = SystemDiagramPicture(Names.LogPH, ratio);
    const QSize pi = FImagePI.deviceIndependentSize().toSize();
    const QSize logPh = FImageLogPH.deviceIndependentSize().toSize();
    // The width of a scroll bar goes into the layout because the box may need a vertical one
    // beside the pictures.
    const TSystemPicturesLayout place =
        LayOutSystemPictures(pi.width(), pi.height(), logPh.width(), style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    ImagePI->setPixmap(SystemDiagramPixmap(Names.PI, ratio));
    ImageLogPH->setPixmap(SystemDiagramPixmap(Names.LogPH, ratio));
    ImagePI->setGeometry(place.PILeft, place.PITop, pi.width(), pi.height());
    ImageLogPH->setGeometry(place.LogPHLeft, place.LogPHTop, logPh.width(), logPh.height());
    // The canvas ends 10 pixels below the second picture: with its top at 300 and a height of 200
    // it is 510 high.
    SBLeft->widget()->resize(place.BoxWidth, place.LogPHTop + logPh.height() + 10);
    // The horizontal scroll bar is switched off, so the box gets its full width here and the
    // splitting of space with the table cannot cut the pictures.
    SBLeft->setFixedWidth(place.BoxWidth);
    ImagePI->show();
    ImageLogPH->show();
    SBLeft->show();
  }
  // Clearing the model drops the headers too. They are built again each time, which is also how a
  // change of units reaches them.
  FModel->clear();
  const std::vector<std::string> columns = TEjectorScreen::StatePointColumns();
  QStringList headers;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // The value columns carry their unit in the header's second line.
    QString header = Q(columns[c]);
    // The first two columns are the point and its description and have no unit. Column 2 takes the
    // first handler, T(), and column 6 the last, S(), so the order of StatePointColumns must match
    // this array and there may be no more than seven columns.
    if (c >= 2) {
      TStandardConverters& converters = GetStandardConverters();
      TNumericValueHandler* handlers[] = {&converters.T(), &converters.P(), &converters.Rho(), &converters.H(),
                                          &converters.S()};
      header += QStringLiteral("\n[") + Q(handlers[c - 2]->UnitStr()) + QStringLiteral("]");
    }
    headers << header;
  }
  FModel->setHorizontalHeaderLabels(headers);
  for (const TEjectorStatePoint& point : Points) {
    QList<QStandardItem*> row{new QStandardItem(Q(point.Point)), new QStandardItem(Q(point.Description))};
    // The values arrive as finished text in the order of the columns after the second; nothing is
    // converted here.
    for (const std::string& value : point.Values) {
      auto* item = new QStandardItem(Q(value));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      row << item;
    }
    FModel->appendRow(row);
  }
  SGStatePoints->resizeColumnsToContents();
}

void TFrameEjectorDetails::AddReportItems(TBaseReportBandList& BandList, bool PageShift) {
  // The images are null when AddSystem last got no picture name, and the report then starts with
  // the table.
  if (!FImagePI.isNull()) {
    BandList.push_back(SystemDiagramsBand(FImagePI, FImageLogPH));
  }
  TGridCellTable cells = GridCellTableFromView(*SGStatePoints, false);
  auto band = std::make_unique<TAdvSGBand>();
  band->Header = fp::tr("State points");
  // First and last are both included, so 8 rows give 0 .. 7. The counts have to be read before the
  // table is moved into the band below.
  band->FirstRow = 0;
  band->LastRow = cells.RowCount() - 1;
  band->FirstCol = 0;
  band->LastCol = cells.ColCount() - 1;
  band->SetAdvSG(std::move(cells));
  band->Transpose = false;
  band->SelectedRow = -1;
  band->SuggestedRow = -1;
  band->NewPage = PageShift;
  BandList.push_back(std::move(band));
}

// ---- the page ----

TFrameNewEjector::TFrameNewEjector(QWidget* Parent, TUnitController* Units, TColumnHandlerList* Columns)
    : TSelectionFrame(Parent), FUnits(Units) {
  // A caller that passes no units gets those of the main data module, if there is one; otherwise
  // the pointer stays null. This has to be settled before BuildControls, which hands it to the
  // conditions frame.
  if (FUnits == nullptr && MainDataModuleExists())
    FUnits = &MainDataModule().MainUnitController();
  BuildControls(Columns);
}

// Marks the page as going away, which OpCondChanged tests before it touches the screen, so a late
// signal from a child does no work.
TFrameNewEjector::~TFrameNewEjector() { SetDeleting(true); }

void TFrameNewEjector::BuildControls(TColumnHandlerList* Columns) {
  const TComponentPageLayout page = LayOutComponentPage(*this, EjectorLeftColumnWidth);
  QHBoxLayout* layout = page.Page;
  QVBoxLayout* leftLayout = page.Left;

  // The system on top of the column, whose arrow folds the whole column away.
  PanelUsageTop = AddColumnTop(page);
  auto* system = new QHBoxLayout(PanelUsageTop);
  // The wide right margin keeps the list clear of the fold arrow in the corner of the panel.
  system->setContentsMargins(0, 2, TMinMaxArrow::ImageSize + 4, 2);
  system->addWidget(new QLabel(SVTr("System:")));
  CBSystem = new QComboBox();
  CBSystem->addItem(SVTr("Transcritical HP ejector"));
  system->addWidget(CBSystem, 1);
  ImageLineSelec = AddColumnPicture(*leftLayout, EjectorSystemSketch());
  auto* refrigerant = new QHBoxLayout();
  refrigerant->addWidget(new QLabel(SVTr("Refrigerant:")));
  CBRefrigerant = new QComboBox();
  CBRefrigerant->addItem(QStringLiteral("R744 (CO2)"));
  refrigerant->addWidget(CBRefrigerant, 1);
  leftLayout->addLayout(refrigerant);
  FProductFamilies = new TFrameProductFamilies();
  leftLayout->addWidget(FProductFamilies, 1);

  auto* client = new QVBoxLayout();
  FOpCond = new TFrameOperatingConditionsTC(nullptr, FUnits);
  const TCollapsibleArea conditions = MakeConditionsArea(FOpCond);
  PanelOpCondParent = conditions.Parent;
  MinMaxPanelOpCond = conditions.MinMax;
  // Shown when the page takes its selection.
  PanelOpCondParent->hide();
  client->addWidget(PanelOpCondParent);
  PanelSelection = new QWidget();
  auto* selection = new QVBoxLayout(PanelSelection);
  selection->setContentsMargins(0, 0, 0, 0);
  LblSelection = new QLabel();
  QFont bold = LblSelection->font();
  bold.setBold(true);
  LblSelection->setFont(bold);
  // The chosen block's warning stands in the caption, in German with its figures in their units
  // longer than the page's fields are wide: the caption wraps rather than widening the page.
  LblSelection->setWordWrap(true);
  selection->addWidget(LblSelection);
  // The candidates over the details (envelopes and state points), which fold down.
  SplitterSelectionDetail = new QSplitter(Qt::Vertical);
  SplitterSelectionDetail->setChildrenCollapsible(false);
  FSelectionGrid = new TFrameSelectionGrid(nullptr, Columns);
  SplitterSelectionDetail->addWidget(FSelectionGrid);
  PCAdditional = new QTabWidget();
  FEjectorEnvelope = new TFrameEjectorEnvelope();
  FEjectorDetails = new TFrameEjectorDetails();
  PCAdditional->addTab(FEjectorEnvelope, SVTr("Envelope"));
  PCAdditional->addTab(FEjectorDetails, SVTr("Performance details"));
  const TCollapsibleArea details = MakeDetailsArea(PCAdditional);
  PanelDetailsParent = details.Parent;
  MinMaxPanelDetails = details.MinMax;
  SplitterSelectionDetail->addWidget(PanelDetailsParent);
  // Extra height goes to the details, the second part of the splitter.
  SplitterSelectionDetail->setStretchFactor(1, 1);
  ConnectDetailsFold(details, *SplitterSelectionDetail, FDetailsFold, [this] { FSelectionGrid->setFocus(); });
  selection->addWidget(SplitterSelectionDetail, 1);
  PanelSelection->hide();
  client->addWidget(PanelSelection, 1);
  // While the selection area is hidden this stretch takes the free height and keeps the conditions
  // at the top. Once the area shows, its own stretch of 1 wins over the 0 here.
  client->addStretch(0);
  layout->addLayout(client, 1);

  // The screen works on the grid of FSelectionGrid, so that frame has to exist first. It reaches
  // the page's widgets through the two functions set below, which must be in place before the
  // first search.
  FScreen = std::make_unique<TEjectorScreen>(FSelectionGrid->Grid());
  FScreen->ReadConditions = [this] { FOpCond->GetOperatingConditions(TSystemType::stTranscritical); };
  FScreen->FillGrid = [this](bool AChangeSelected) {
    FSelectionGrid->AddAllComponentsToGrid(0, AChangeSelected, false, false);
  };
  // The signals are connected last: adding the first entry to CBSystem already changes its index,
  // and the handler needs FScreen.
  connect(FOpCond, &TFrameOperatingConditionsBase::opCondChanged, this, &TFrameNewEjector::OpCondChanged);
  connect(FProductFamilies, &TFrameProductFamilies::familyChange, this, &TFrameNewEjector::FamilyChanged);
  connect(FSelectionGrid, &TFrameSelectionGrid::selectionChanged, this, &TFrameNewEjector::ShowChosen);
  connect(CBSystem, &QComboBox::currentIndexChanged, this, [this] { UpdateFamilyList(); });
}

void TFrameNewEjector::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  // A selection of another kind ends here, after the base class has taken it; the screen and the
  // controls are left as they were.
  auto* line = dynamic_cast<TACSelectionLine*>(ASelection);
  if (line == nullptr)
    return;
  // A stored block is looked for among the new candidates after the search.
  std::unique_ptr<TFrostplannerComponent> stored;
  std::string storedFamily;
  // A copy is taken because the search below fills the candidates anew, and a pointer into the old
  // list might not survive that. The counts are tested first, so an empty line is never asked for
  // its first item.
  if (ApplySelections && line->Count() > 0 && line->Items(0).Count() > 0 && line->Selected(0) != nullptr) {
    stored = line->Selected(0)->CreateCopy();
    storedFamily = line->Items(0).SelectionInfo().ProductFamily;
  }
  // Set after the early return above and cleared near the end, so the flag cannot stay on when the
  // selection is not a line.
  FFrameInit = true;
  // The program's drawing of the ejector plant, where the picture module is there to draw it.
  if (ImagesDataModuleExists()) {
    QPixmap picture(246, 161);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    ImagesDataModule().RedrawEjectorBitmap(static_cast<int>(TTCSystemVariant::svHPEjector), painter);
    // The painter has to finish before the pixmap is handed on, as a pixmap should not be copied
    // while it is being painted.
    painter.end();
    ImageLineSelec->setPixmap(picture);
  }
  FScreen->Init(*line);
  FOpCond->SetSelectionLine(line);
  FProductFamilies->SetSelectionLine(line);
  FOpCond->SetOperatingConditions();
  FScreen->UpdateSystem();
  FOpCond->UpdateCalculationResults();
  // UpdateFamilyList returns at once while this panel is hidden, so it has to be shown before the
  // call.
  PanelOpCondParent->show();
  UpdateFamilyList();
  // The family is set only in the branch that also makes the copy, so stored can be used below
  // without a test of its own. A stored block without a family name is not looked for.
  if (!storedFamily.empty()) {
    FProductFamilies->SetCurrentFamily(storedFamily);
    FProductFamilies->SetCurrentFamilyDisplay(storedFamily);
    FProductFamilies->SelectFamily(TEjectorScreen::EjectorFunction);
    FScreen->SetFamily(storedFamily, FProductFamilies->CurrentFamilyDisplay());
    FScreen->Search(true);
    if (line->Count() > 0) {
      TACComponentSelection& item = line->Items(0);
      // -1 stands for not found. The loop does not stop at a match, so of several candidates with
      // the same product ID the last one is chosen.
      int found = -1;
      for (int i = 0; i < item.Count(); ++i)
        if (item.Items(i).ProductID() == stored->ProductID())
          found = i;
      if (found >= 0) {
        FSelectionGrid->ChangeSelection(found);
      } else if (auto* block = dynamic_cast<TACComponent*>(stored.get())) {
        // The stored block is no longer among the candidates and is added to them, so the user's
        // choice is kept. Ownership moves from the copy to the list; as the cast is tested first,
        // a copy of another type stays with stored and is freed there.
        stored.release();
        item.SelectionList().Add(std::unique_ptr<TACComponent>(block));
        // The block was just appended, so its index is the count less one: after 5 candidates the
        // count is 6 and the index 5.
        FSelectionGrid->AddComponentToGrid(*block, 0, item.Count() - 1, false, false, false);
      }
    }
  }
  FFrameInit = false;
  UpdateDetailTabs();
  ShowChosen();
}

// Returns whether the family chosen so far is still offered. RefreshSelection uses the answer to
// decide between a new search and an empty selection; this method itself does not search.
bool TFrameNewEjector::UpdateFamilyList() {
  // The hidden conditions panel serves as the sign that no selection has been taken yet. isHidden
  // asks for the panel's own state, so it works even when the page is not on the screen.
  if (PanelOpCondParent->isHidden() || FScreen->Selection() == nullptr)
    return false;
  // Read before the list is filled again, because refilling may change what counts as current.
  const std::string display = FProductFamilies->CurrentFamilyDisplay();
  FProductFamilies->FillFamilyList(TACComponentSelectionType::stEjector, !FFrameInit);
  const bool listed =
      !display.empty() &&
      !FProductFamilies->LBProductFamilies->findItems(Q(display), Qt::MatchExactly).isEmpty();
  if (listed) {
    FProductFamilies->SelectFamily(TEjectorScreen::EjectorFunction);
    if (const TFamilyListItem* item = FProductFamilies->SelectedFamily()) {
      FProductFamilies->SetCurrentFamily(item->FFamilyName);
      FScreen->SetFamily(item->FFamilyName, display);
    }
  }
  // During InitFrame these steps are left out: the caller has already worked out the plant, and
  // loading a selection is not a change by the user.
  if (!FFrameInit) {
    FScreen->UpdateSystem();
    FOpCond->UpdateCalculationResults();
    DoConditionChanged();
  }
  return listed;
}

void TFrameNewEjector::UpdateDetailTabs() {
  const TPreferences* preferences = LineScreenServices().CurrentPreferences();
  // Without any preferences the details are shown.
  const bool details = preferences == nullptr || preferences->FShowPerformanceDetails;
  SetTabShown(*PCAdditional, PCAdditional->indexOf(FEjectorDetails), details);
  // The same flag goes to the report items, so the report offers the details just when the page
  // does.
  if (FScreen->Selection() != nullptr)
    TEjectorScreen::UpdateReportItems(FScreen->Selection()->ReportItems(), details);
  // Without the performance details the details area goes, envelope and all, and the candidates
  // fill the selection area.
  PanelDetailsParent->setVisible(details);
}

// The old choice is dropped before the family changes, so no row of the previous family stays
// selected through the search. The conditions are the same as before, so the plant is not worked
// out again.
void TFrameNewEjector::FamilyChanged() {
  FSelectionGrid->DeSelectAll();
  FScreen->SetFamily(FProductFamilies->CurrentFamily(), FProductFamilies->CurrentFamilyDisplay());
  FScreen->Search(true);
  ShowChosen();
}

void TFrameNewEjector::OpCondChanged() {
  // The signal may arrive before InitFrame or while the page is being destroyed; there is nothing
  // to calculate in either case.
  if (Deleting() || FScreen->Selection() == nullptr)
    return;
  // The plant is brought up to the new conditions before the search that depends on it, and
  // listeners are told last, when the page already shows the new result.
  FScreen->UpdateSystem();
  FOpCond->UpdateCalculationResults();
  FScreen->Search(false);
  ShowChosen();
  DoConditionChanged();
}

// The one place where the screen's results enter the widgets. Each handler that changes the
// choice, the conditions or the units ends up here, and the grid calls it for a newly selected
// row.
void TFrameNewEjector::ShowChosen() {
  PanelSelection->setVisible(FScreen->SelectionVisible());
  // Has to come first, because the text and the red flag read below are the ones it prepares.
  FScreen->UpdateSelectionLabel();
  LblSelection->setText(Q(FScreen->SelectionLabel()));
  // The normal colour is taken from the page and not from the label, whose own palette may still
  // be red from the last warning.
  QPalette palette = LblSelection->palette();
  palette.setColor(QPalette::WindowText,
                   FScreen->SelectionLabelRed() ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
  LblSelection->setPalette(palette);
  // Always the envelope of the block chosen now, or none: never another block's.
  FEjectorEnvelope->DrawEnvelope(FScreen->Envelope());
  FEjectorDetails->AddSystem(FScreen->StatePoints(), FScreen->PictureNames());
}

void TFrameNewEjector::RefreshSelection() {
  if (FScreen->Selection() == nullptr)
    return;
  // The tabs come first, as the preferences that decide on them may be what has changed.
  UpdateDetailTabs();
  FScreen->UpdateSystem();
  if (UpdateFamilyList()) {
    FScreen->Search(false);
  } else {
    // The family is no longer offered: no block is shown rather than one of a family the
    // preferences have taken away.
    FSelectionGrid->DeSelectAll();
    FScreen->ClearSelection();
  }
  ShowChosen();
}

void TFrameNewEjector::RefreshUnits() {
  if (FScreen->Selection() == nullptr)
    return;
  // The plant and the blocks stay as rated; the grid, the envelope and the state points show them
  // anew.
  FOpCond->UpdateCalculationResults();
  // A hidden grid has no selection to show, so its units are left alone. ShowChosen follows in
  // both cases and builds the charts and the table headers with the new units.
  if (FScreen->SelectionVisible())
    FSelectionGrid->RefreshUnits();
  ShowChosen();
}

void TFrameNewEjector::RefreshStyle() { FSelectionGrid->RefreshStyle(); }

std::string TFrameNewEjector::GetReportCaption() const {
  return FamilyGroupCaption(TACComponentSelectionType::stEjector) + ": " + TSelectionFrame::GetReportCaption();
}

// True as soon as the line has an entry, whether or not a block is chosen in it.
bool TFrameNewEjector::GetHasSelection() const {
  return FScreen->Selection() != nullptr && FScreen->Selection()->Count() > 0;
}

void TFrameNewEjector::AddConditionsBand(TBaseReportBandList& BandList, bool WithPicture) {
  auto band = std::make_unique<TColumnBand>();
  if (WithPicture) {
    // Taken from the label, so the report prints whichever drawing the page has, the sketch or the
    // one from the picture module.
    band->Bitmap = ImageLineSelec->pixmap().toImage();
    band->BitmapPos = TBitmapPos::bpBottom;
  }
  FOpCond->AddOperatingConditionsToReport(TSystemType::stTranscritical, *band);
  AddColumnValue(band->InfoLines(), fp::tr("System:"), CBSystem->currentText().toStdString());
  BandList.push_back(std::move(band));
}

void TFrameNewEjector::AddSelectionBand(TBaseReportBandList& BandList) {
  auto band = std::make_unique<TAdvSGBand>();
  const std::vector<std::string>& texts = FScreen->SelectionTexts();
  // The header keeps the label up to the first ". ", so "Block A. Outside its range" becomes
  // "Block A". A label without that mark is taken whole, since find then returns npos. The further
  // texts follow as lines of their own from index 1.
  band->Header = texts.empty() ? FScreen->SelectionLabel() : FScreen->SelectionLabel().substr(0, FScreen->SelectionLabel().find(". "));
  // There may be no chosen block, and then no status is added to the header.
  if (const TMultiEjector* block = FScreen->ChosenBlock())
    band->Header += GetDiscontinuedText(block->InfoCode().ProductStatus());
  const QImage family = FProductFamilies->ProductFamilyBitmap();
  if (!family.isNull())
    band->AddBitmap(family);
  FSelectionGrid->AddSelectionToReport(*band, 0);
  for (std::size_t i = 1; i < texts.size(); ++i)
    AddColumnValue(band->InfoLines(), texts[i], "", "", true, true);
  BandList.push_back(std::move(band));
}

// The conditions are reported even when nothing is selected. The first flag asks for the envelopes
// and the second for the state points; a list that is too short counts as not asked for.
void TFrameNewEjector::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) {
  AddConditionsBand(BandList, true);
  if (!FScreen->SelectionVisible())
    return;
  AddSelectionBand(BandList);
  if (!ItemsToAdd.empty() && ItemsToAdd[0])
    FEjectorEnvelope->AddReportItems(BandList);
  if (ItemsToAdd.size() > 1 && ItemsToAdd[1])
    FEjectorDetails->AddReportItems(BandList, true);
}

// The short form: the same two bands as the full report, without the plant's picture, the charts
// and the state points.
void TFrameNewEjector::OnePageReport(TBaseReportBandList& BandList) {
  AddConditionsBand(BandList, false);
  if (FScreen->SelectionVisible())
    AddSelectionBand(BandList);
}

void TFrameNewEjector::GetBOM(TBomList& AList) {
  // The screen fills the list; the page adds only the group caption that GetReportCaption uses
  // too, so both carry the same name.
  FScreen->GetBOM(AList, FamilyGroupCaption(TACComponentSelectionType::stEjector));
}

} // namespace fp
