/*
 * Builds a page with two drawings, a set of mass flows and a table of state points for one
 * refrigeration system, and turns the same content into report bands. The constructor makes the
 * widgets and hides them. AddSystem then picks the drawings by system type and refills flows and
 * table, and AddReportItems reads captions, values and units back from those widgets, so a report
 * follows the last system shown. The drawings come from SVG resources through one cache for the
 * whole process, which the screen labels and the printed images share.
 */
#include "ui/foundation/FSystemLogPh.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <utility>

#include "model/CRefrigerationSystem.h"
#include "properties/UTranslate.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/UCellTableModel.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UPictureList.h"

namespace fp {

namespace {

// Used for the grid's rows and again for the table's minimum height, so the two stay in step.
constexpr int StatePointRowHeight = 22;
constexpr int LogColumnMargin = 4;

// The unit controller the screens' numbers follow: the standard converters' (the main one).
TUnitController* ProgramUnitController() {
  // The standard converters win when both exist. With neither, the result is null, and
  // NewMassFlowPanel hands that on to its labels.
  if (StandardConvertersExist())
    return GetStandardConverters().mDot().UnitController();
  if (MainDataModuleExists())
    return &MainDataModule().MainUnitController();
  return nullptr;
}

// A drawing once drawn: the picture, and the pixmap the screens show made from it on first use.
struct TDrawnDiagram {
  QImage Picture;
  QPixmap Shown;
};

// Every line of a system type shows and prints the same two drawings: each is drawn once (a few
// system types, two sharpnesses, the languages used) and the pages share it. The drawing with its
// labels in the language of the moment is the key.
using TDrawnDiagrams = std::map<std::pair<QByteArray, qreal>, TDrawnDiagram>;

// Built on the first call and then kept. Nothing here removes an entry, and a std::map never moves
// its elements, so a pointer to a drawing stays valid while others are added.
TDrawnDiagrams& DrawnDiagrams() {
  static TDrawnDiagrams drawn;
  return drawn;
}

// The translated SVG text itself is part of the key, so a change of language leads to a new
// drawing instead of one with the old labels. Only the start of Name picks the folder: "PIOne"
// gives ":/pictures/pi/PIOne.svg" and "LogPHTrans" gives ":/pictures/logph/LogPHTrans.svg".
std::pair<QByteArray, qreal> DrawingKey(const std::string& Name, qreal DevicePixelRatio) {
  // The P&I schemes lie in "pi", the log p-h diagrams in "logph" of the program's drawings.
  const QString folder = Name.rfind("PI", 0) == 0 ? QStringLiteral("pi") : QStringLiteral("logph");
  return {TranslatedSvg(QStringLiteral(":/pictures/%1/%2.svg").arg(folder, QString::fromStdString(Name))),
          DevicePixelRatio};
}

// Finds the drawing or renders and stores it. The pointer leads into the cache, so
// SystemDiagramPixmap can add its pixmap to the entry. A picture that fails to render is not
// stored: the caller gets null, and the next call tries again.
TDrawnDiagram* DrawnSystemDiagram(const std::string& Name, qreal DevicePixelRatio) {
  TDrawnDiagrams& drawn = DrawnDiagrams();
  auto key = DrawingKey(Name, DevicePixelRatio);
  if (const auto found = drawn.find(key); found != drawn.end())
    return &found->second;
  // A reference into key, so the rendering has to be done before key is moved into the map below.
  const QByteArray& svg = key.first;
  QImage picture = RenderSvg(svg, DevicePixelRatio);
  if (picture.isNull())
    return nullptr;
  // The search above found no such key, so emplace inserts and first points to the new entry.
  return &drawn.emplace(std::move(key), TDrawnDiagram{std::move(picture), QPixmap()}).first->second;
}

} // namespace

bool SystemDiagramDrawn(const std::string& Name, qreal DevicePixelRatio) {
  // Needs the translated SVG to form the key, but neither renders nor adds anything.
  return DrawnDiagrams().count(DrawingKey(Name, DevicePixelRatio)) > 0;
}

QImage SystemDiagramPicture(const std::string& Name, qreal DevicePixelRatio) {
  // QImage shares its pixels between copies, so handing out the cached picture by value is cheap.
  const TDrawnDiagram* drawing = DrawnSystemDiagram(Name, DevicePixelRatio);
  return drawing != nullptr ? drawing->Picture : QImage();
}

QPixmap SystemDiagramPixmap(const std::string& Name, qreal DevicePixelRatio) {
  TDrawnDiagram* drawing = DrawnSystemDiagram(Name, DevicePixelRatio);
  if (drawing == nullptr)
    return {};
  // A pixmap made from the shared picture is a copy of its pixels (about half a megabyte for
  // the two drawings of a screen): made once, every screen's label shows the same one.
  if (drawing->Shown.isNull())
    drawing->Shown = QPixmap::fromImage(drawing->Picture);
  return drawing->Shown;
}

// The fixed ratio is part of the cache key: a screen at ratio 1.5 and a report leave two entries
// for the same name, and later reports in the same language find theirs ready.
QImage PrintedSystemDiagram(const std::string& Name) { return SystemDiagramPicture(Name, 3.0); }

std::unique_ptr<TAdvSGBand> SystemDiagramsBand(const QImage& PI, const QImage& LogPH) {
  auto pictures = std::make_unique<TAdvSGBand>();
  pictures->Header = fp::tr("System diagrams");
  pictures->AddBitmap(PI);
  pictures->AddBitmap(LogPH);
  return pictures;
}

TFrameSystemLogPh::TFrameSystemLogPh(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  FSBLeft = NewSystemPictureBox(this, FPictureCanvas, FLabelPI, FLabelLogPH);
  layout->addWidget(FSBLeft);

  // Made before the mass flow panels, because NewMassFlowPanel takes it as their parent.
  FPanelTable = new QWidget(this);
  auto* table = new QVBoxLayout(FPanelTable);
  table->setContentsMargins(4, 4, 4, 4);
  // The rows of both panels end up in the one list FMassFlows, four from here and three from the
  // next. Each kind occurs once, so Widgets can find a row by its kind alone, whichever panel
  // holds it.
  FPanelMassFlowsTC = NewMassFlowPanel({{TMassFlowRow::mfEvaporatorLT, "Mass flow, evaporator LT:"},
                                     {TMassFlowRow::mfEvaporatorMT, "Mass flow, evaporator MT:"},
                                     {TMassFlowRow::mfGasBypass, "Mass flow, gas bypass:"},
                                     {TMassFlowRow::mfCompressorMT, "Mass flow, MT compressor:"}});
  FPanelMassFlows = NewMassFlowPanel({{TMassFlowRow::mfEvaporator, "Mass flow in evaporator:"},
                                   {TMassFlowRow::mfCompressor, "Mass flow in compressor:"},
                                   {TMassFlowRow::mfHotGas, "Hot gas mass flow:"}});
  table->addWidget(FPanelMassFlowsTC);
  table->addWidget(FPanelMassFlows);
  FSGStatePoints = new QTableView(FPanelTable);
  FSGStatePoints->setObjectName(QStringLiteral("SGStatePoints"));
  SetUpResultGrid(*FSGStatePoints, StatePointRowHeight);
  // Room for the heading and eight state points: a page of the details below a line gave the
  // table the height of three to five rows, read through a slit.
  constexpr int ShownStatePoints = 8;
  // Nine rows of 22 make 198, plus the frame at top and bottom and the height of a horizontal
  // scroll bar, so that the bar does not take the last row's place.
  FSGStatePoints->setMinimumHeight((ShownStatePoints + 1) * StatePointRowHeight + 2 * FSGStatePoints->frameWidth() +
                                   FSGStatePoints->horizontalScrollBar()->sizeHint().height());
  FModel = new TCellTableModel(this);
  // The model is given the address of a member, so FStatePoints has to be refilled in place, as
  // FillStatePoints does.
  FModel->SetTable(&FStatePoints);
  FSGStatePoints->setModel(FModel);
  table->addWidget(FSGStatePoints, 1);
  layout->addWidget(FPanelTable, 1);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(FSGStatePoints);

  // Until the first system the frame shows nothing.
  FPanelTable->hide();
  FSBLeft->hide();
}

// Defined here because the header only declares TAdvSGExportToExcelMenu, and the unique_ptr needs
// the full type to delete it. The members go before the QWidget base deletes its children, so the
// export menu is destroyed while the table still exists.
TFrameSystemLogPh::~TFrameSystemLogPh() = default;

// Lays out one row per entry: caption, value and the value's own label in columns 0 to 2. The
// controller is looked up once per panel, so its rows share the same one.
QWidget* TFrameSystemLogPh::NewMassFlowPanel(const std::vector<std::pair<TMassFlowRow, const char*>>& Rows) {
  auto* panel = new QWidget(FPanelTable);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  TUnitController* units = ProgramUnitController();
  int row = 0;
  for (const auto& [kind, caption] : Rows) {
    TMassFlowWidgets widgets{kind};
    // Translated while the row is built. AddReportItems later prints this same text.
    widgets.Caption = new QLabel(QString::fromStdString(fp::tr(caption)), panel);
    widgets.Value = new TLabeledNumericalLabel(panel);
    TNumericValueHandler& handler = widgets.Value->NumericValueHandler();
    handler.SetNumericType(TNumericType::ntFixed);
    handler.SetDecimals(3);
    handler.SetDigits(12);
    handler.SetSignificantDigits(4);
    widgets.Value->SetUnitController(units);
    widgets.Value->SetUnitFamily(TUnitConvFamilyType::ufMassFlow);
    widgets.Value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(widgets.Caption, row, 0);
    grid->addWidget(widgets.Value, row, 1);
    grid->addWidget(widgets.Value->EditLabel(), row, 2);
    ++row;
    // Only pointers are copied into the list; the caption and value widgets belong to the panel
    // through their Qt parent.
    FMassFlows.push_back(widgets);
  }
  // The empty column 3 takes the spare width and keeps the other three together at the left.
  grid->setColumnStretch(3, 1);
  return panel;
}

// The result points into FMassFlows, which grows only while the constructor runs, so it stays
// valid afterwards. A kind without a row gives null.
TFrameSystemLogPh::TMassFlowWidgets* TFrameSystemLogPh::Widgets(TMassFlowRow Row) {
  for (TMassFlowWidgets& widgets : FMassFlows)
    if (widgets.Row == Row)
      return &widgets;
  return nullptr;
}

const TFrameSystemLogPh::TMassFlowWidgets* TFrameSystemLogPh::Widgets(TMassFlowRow Row) const {
  // The search changes nothing, so the cast only lets both versions share one loop.
  return const_cast<TFrameSystemLogPh*>(this)->Widgets(Row);
}

TLabeledNumericalLabel* TFrameSystemLogPh::MassFlowLabel(TMassFlowRow Row) const {
  const TMassFlowWidgets* widgets = Widgets(Row);
  return widgets != nullptr ? widgets->Value : nullptr;
}

// Answers from the stored flag and not from the widget's visibility, which would be false whenever
// the page itself is hidden.
bool TFrameSystemLogPh::MassFlowRowShown(TMassFlowRow Row) const {
  const TMassFlowWidgets* widgets = Widgets(Row);
  return widgets != nullptr && widgets->Shown;
}

void TFrameSystemLogPh::AddSystem(const TRefrigerationSystem* ASystem, bool ShowTDisc) {
  FShowTDisc = ShowTDisc;
  // Only the visibility changes here. Picture names, flows and state points of the previous system
  // stay, and the report functions go on using them.
  if (ASystem == nullptr) {
    FPanelTable->hide();
    FSBLeft->hide();
    return;
  }
  FPanelTable->show();
  FSBLeft->show();
  ShowSystemPictures(*ASystem);
  FillStatePoints(*ASystem);
}

void TFrameSystemLogPh::ShowSystemPictures(const TRefrigerationSystem& System) {
  // Kept in the frame because ImagePI and ImageLogPH look up the printed versions by these names
  // later.
  FPictureNames = SystemPictureNames(System.OperatingConditions().SystemType);
  ShowSystemDiagramPictures(FPictureNames, *FSBLeft, *FPictureCanvas, *FLabelPI, *FLabelLogPH);
}

QImage TFrameSystemLogPh::ImagePI() const {
  // The name is empty until the first system, and then no drawing is looked up at all.
  return FPictureNames.PI.empty() ? QImage() : PrintedSystemDiagram(FPictureNames.PI);
}

QImage TFrameSystemLogPh::ImageLogPH() const {
  return FPictureNames.LogPH.empty() ? QImage() : PrintedSystemDiagram(FPictureNames.LogPH);
}

// Sets the three pointers for the caller, while the widgets belong to the returned box. The scroll
// area does not resize its canvas by itself, so the canvas has the size ShowSystemDiagramPictures
// gives it.
QScrollArea* NewSystemPictureBox(QWidget* Parent, QWidget*& Canvas, QLabel*& LabelPI, QLabel*& LabelLogPH) {
  auto* box = new QScrollArea(Parent);
  box->setFrameShape(QFrame::NoFrame);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setBackgroundRole(QPalette::Base);
  // Made without a parent: setWidget below makes it a child of the scroll area, which then owns it
  // and the labels on it.
  Canvas = new QWidget();
  Canvas->setBackgroundRole(QPalette::Base);
  Canvas->setAutoFillBackground(true);
  LabelPI = new QLabel(Canvas);
  LabelLogPH = new QLabel(Canvas);
  box->setWidget(Canvas);
  return box;
}

void ShowSystemDiagramPictures(const TSystemPictureNames& Names, QScrollArea& Box, QWidget& Canvas, QLabel& LabelPI,
                               QLabel& LabelLogPH) {
  const qreal ratio = Box.devicePixelRatioF();
  const QPixmap shownPI = SystemDiagramPixmap(Names.PI, ratio);
  const QPixmap shownLogPH = SystemDiagramPixmap(Names.LogPH, ratio);
  LabelPI.setPixmap(shownPI);
  LabelLogPH.setPixmap(shownLogPH);
  // The layout works in device-independent units: a pixmap 600 pixels wide at ratio 2 counts as
  // 300.
  const QSize pi = shownPI.deviceIndependentSize().toSize();
  const QSize logPH = shownLogPH.deviceIndependentSize().toSize();
  const int scrollBar = Box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Box);
  const TSystemPicturesLayout placed = LayOutSystemPictures(pi.width(), pi.height(), logPH.width(), scrollBar);
  LabelPI.setGeometry(placed.PILeft, placed.PITop, pi.width(), pi.height());
  LabelLogPH.setGeometry(placed.LogPHLeft, placed.LogPHTop, logPH.width(), logPH.height());
  // Leaves room beside the canvas for the vertical scroll bar and 2 units more, as the horizontal
  // bar is switched off. With a box of 320 and a bar of 17 the canvas is 301 wide. Its height ends
  // 10 units below the log p-h picture.
  Canvas.resize(placed.BoxWidth - scrollBar - 2, placed.LogPHTop + logPH.height() + 10);
  Box.setFixedWidth(placed.BoxWidth);
  LabelPI.show();
  LabelLogPH.show();
}

void TFrameSystemLogPh::FillStatePoints(const TRefrigerationSystem& System) {
  FMassFlowPanel = fp::MassFlowPanel(System);
  // The two panels get opposite values, so one of them is on and the other off for each system.
  FPanelMassFlowsTC->setVisible(FMassFlowPanel.Transcritical);
  FPanelMassFlows->setVisible(!FMassFlowPanel.Transcritical);
  for (TMassFlowWidgets& widgets : FMassFlows) {
    // Cleared first, so a row that has no line in this system is hidden, even if the previous
    // system showed it.
    widgets.Shown = false;
    for (const TMassFlowLine& line : FMassFlowPanel.Lines)
      if (line.Row == widgets.Row) {
        widgets.Shown = line.Visible;
        if (line.Visible)
          widgets.Value->SetValueInSI(line.ValueSI);
      }
    widgets.Caption->setVisible(widgets.Shown);
    widgets.Value->setVisible(widgets.Shown);
    widgets.Value->EditLabel()->setVisible(widgets.Shown);
  }
  // The compressor's flow is printed for every subcritical system, also where the screen hides
  // it because it equals the evaporator's.
  if (!FMassFlowPanel.Transcritical)
    for (const TMassFlowLine& line : FMassFlowPanel.Lines)
      if (line.Row == TMassFlowRow::mfCompressor)
        Widgets(TMassFlowRow::mfCompressor)->Value->SetValueInSI(line.ValueSI);

  FStatePoints = StatePointTable(System, FShowTDisc, GetStandardConverters());
  // Handed over again once the table has its new content, and before FitResultGrid works on the
  // grid.
  FModel->SetTable(&FStatePoints);
  FitResultGrid(*FSGStatePoints, LogColumnMargin);
}

// Adds the bands in the order diagrams, flows, state points. The first call may have to render
// both drawings at print resolution.
void TFrameSystemLogPh::AddReportItems(TBaseReportBandList& BandList, bool PageShift) {
  BandList.push_back(SystemDiagramsBand(ImagePI(), ImageLogPH()));

  auto flows = std::make_unique<TColumnBand>();
  flows->Header = fp::tr("Mass flows");
  const TMassFlowColumns columns = MassFlowReportColumns(FMassFlowPanel);
  // Index is a position in FMassFlowPanel.Lines; the line's kind then leads to the widgets. Each
  // line chosen for the report needs a row from the constructor, so a new kind has to be added
  // there too. Text and unit come from the label, which makes the report show the figures in the
  // screen's units.
  const auto add = [&](TReportColumnValueList& List, int Index) {
    const TMassFlowLine& line = FMassFlowPanel.Lines[static_cast<std::size_t>(Index)];
    const TMassFlowWidgets* widgets = Widgets(line.Row);
    AddColumnValue(List, widgets->Caption->text().toStdString(), widgets->Value->NumericValueHandler().Text(),
                   widgets->Value->UnitStr());
  };
  for (const int index : columns.Left)
    add(flows->LeftColumn(), index);
  for (const int index : columns.Right)
    add(flows->RightColumn(), index);
  BandList.push_back(std::move(flows));

  auto table = std::make_unique<TAdvSGBand>();
  table->Header = fp::tr("State points");
  SetResultTableOfBand(*table, FStatePoints);
  table->NewPage = PageShift;
  BandList.push_back(std::move(table));
}

} // namespace fp
