/*
 * Runs the page of one industrial valve station: an overview with the configuration picture,
 * read-only conditions and a row of component buttons per line, and behind it a tab per line plus
 * a last one for the defrost chart. BuildIndustrialValveApplication releases the old content,
 * initialises the page and adds the tabs, which in overview mode hold just their selections until
 * MakeWaitingPages fills them. A condition changed on a line page goes into the station's
 * conditions and marks other pages, which recalculate when shown or reported. The details are
 * rebuilt from the lines whenever the report items, the units or the overview's size change.
 */
#include "ui/station/FIndustrialValveApplication.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

#include "equations/CQVZValve.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "model/CWarnList.h"
#include "model/UModelSettings.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "selections/CIndustrialValveStation.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "ui/foundation/CDataModuleSubSystem.h"
#include "ui/foundation/CItemsPageControl.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/ULongWork.h"
#include "ui/line/DLineDetailsGrid.h"
#include "ui/line/FNewLine.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/line/ULinePictures.h"
#include "ui/line/ULineReport.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/station/DConfirmEditSelections.h"
#include "ui/station/DLineItemResults.h"
#include "ui/station/ULineItemResults.h"
#include "ui/station/FMultiLine.h"
#include "units/CUnitController.h"
#include "properties/UPhysicalUnits.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UScreenFit.h"

namespace fp {

namespace {


// The component pictures of the details area, and the width their texts wrap to.
constexpr int ImageSize = 48;
// 53 px, the picture and 5 px more. BuildDetails also uses it as the least column width, so a
// button fits its column even when the texts are narrower.
constexpr int ButtonSize = ImageSize + 5;
// 78 px, the width at which BuildDetails measures the descriptions; the widest measured text then
// sets one common column width for the four lines.
constexpr int TextWrapWidth = ImageSize + 30;
// Components with this function value open the details-grid dialog in ShowDefaultPopup; the others
// get the small result pop-up.
constexpr int StationFunction = 500;
const QColor CustomNameColor(84, 141, 212);
const QColor WarningRed(255, 0, 0);
const QColor NoteBackground(251, 213, 181);

// Warnings and errors count alike here: either one turns the button, its text and the caption of
// the line red.
bool HasWarnings(const TACComponent& Component) {
  return !Component.WarnValue().Empty() || !Component.ErrValue().Empty();
}

} // namespace

// ---- the picture box ----

void TApplicationImageBox::SetPicture(const QImage& Picture) {
  FPicture = Picture;
  // An invalid size matches no real box, so the next Scaled call reduces the new picture. Without
  // this a box of unchanged size would go on painting the old one.
  FScaledFor = QSize();
  update();
}

// Works lazily at paint time and keeps two results: FScaled for this box at its present size, and
// one static reduction shared by the boxes. Being const, it may be called from painting; the
// members it fills are caches.
const QImage& TApplicationImageBox::Scaled() const {
  if (FScaledFor == size())
    return FScaled;
  FScaledFor = size();
  if (FPicture.isNull()) {
    FScaled = QImage();
    return FScaled;
  }
  const double scale = PictureScale(width(), height(), FPicture.width(), FPicture.height());
  // A picture that fits is used as it is and not enlarged, so a large box shows white beside it.
  if (scale >= 1.0) {
    FScaled = FPicture;
    return FScaled;
  }
  // Neither side may fall to zero, which would give an empty image. A picture of 600 x 3 at a
  // scale of 0.25 gives 150 x 0.75, cut to 150 x 0 and raised to 150 x 1.
  const QSize reduced(std::max(1, static_cast<int>(FPicture.width() * scale)),
                      std::max(1, static_cast<int>(FPicture.height() * scale)));
  // The last reduction made is kept for the next box that shows the same picture at that size.
  static qint64 lastPicture = 0;
  static QSize lastSize;
  static QImage lastScaled;
  // The cache key identifies the image data and stays the same for copies that share it, so two
  // boxes given the same picture find one reduction. There is a single entry: a different picture
  // or size replaces it.
  if (lastScaled.isNull() || lastPicture != FPicture.cacheKey() || lastSize != reduced) {
    // Smooth resampling keeps the thin pipe lines of the reduced picture readable.
    lastScaled = FPicture.scaled(reduced, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    lastPicture = FPicture.cacheKey();
    lastSize = reduced;
  }
  FScaled = lastScaled;
  return FScaled;
}

void TApplicationImageBox::paintEvent(QPaintEvent*) {
  // The white ground is needed because the reduced picture keeps its proportions and rarely covers
  // the whole box; with no picture at all the box is just white.
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (const QImage& scaled = Scaled(); !scaled.isNull())
    painter.drawImage(QPoint(0, 0), scaled);
}

// ---- the page ----

TFrameIndustrialValveApplication::TFrameIndustrialValveApplication(QWidget* Parent, TUnitController& Units,
                                                                   const TVarnoltRefrigerantList* Refrigerants,
                                                                   TColumnHandlerList* Columns)
    : TSelectionFrame(Parent), FUnits(Units), FRefrigerants(Refrigerants), FColumns(Columns) {
  // A line of the page's own, not one of the station's. InitFrame loads it with the station's
  // conditions and the read-only conditions frame displays it.
  FSelectionLine = std::make_unique<TACSelectionLine>(TSelectionKind::skIndEvapValveStation);
  BuildControls();
  // Both dialogs sit behind replaceable callbacks. The answer must be in the terms EditSelections
  // tests: 0 for the wizard, 1 for manual editing, anything else leaves the station as it is.
  RunConfirmEdit = [this] {
    TConfirmEditSelectionsDlg dialog(this);
    return ConfirmEditChoice(dialog.exec());
  };
  RunComponentPopup = [this](TMyBitBtn& Button, QPoint At) { ShowDefaultPopup(Button, At); };
}

TFrameIndustrialValveApplication::~TFrameIndustrialValveApplication() {
  // Set before the tabs go, because removing tabs can change the current one and so call
  // SubPageChanged, which stops when the page is being deleted.
  SetDeleting(true);
  // The line pages and the conditions frame point into the selections: they go first.
  delete PCSubSystem;
  PCSubSystem = nullptr;
  // Deleted here and not left to the QWidget destructor: that one removes the children only after
  // the members are gone, and FSelectionLine, which this frame was given, is a member.
  FOpCondSub->removeEventFilter(this);
  delete FOpCondSub;
  FOpCondSub = nullptr;
}

// PanelMain and PCSubSystem share one layout, and one of them is meant to be in view at a time.
// The controls are made once here; the station's content comes later through InitFrame and the
// page-adding methods.
void TFrameIndustrialValveApplication::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PanelMain = new QWidget(this);
  PanelMain->setObjectName(QStringLiteral("PanelMain"));
  layout->addWidget(PanelMain);
  PCSubSystem = new TItemsPageControl(this);
  PCSubSystem->setObjectName(QStringLiteral("PCSubSystem"));
  PCSubSystem->SetFirstAndLastPageReserved(false);
  // The pages stand in the station's line order and belong to it: none is moved or closed here.
  PCSubSystem->SetMoveTabs(false);
  PCSubSystem->setTabsClosable(false);
  // The defrost chart's page needs the width of the chart, not that of the widest line page
  // behind it.
  SizeByCurrentPage(*PCSubSystem);
  // This hidden state is the mode itself: ManualMode reads it, so hiding or showing the tabs for
  // another purpose would also change the report, the bill and the details.
  PCSubSystem->hide();
  layout->addWidget(PCSubSystem);
  // The signal also comes when the first tab is added and when tabs are removed, not just on a
  // click, hence the tests at the head of SubPageChanged.
  connect(PCSubSystem, &QTabWidget::currentChanged, this, [this](int) { SubPageChanged(); });

  auto* mainLayout = new QVBoxLayout(PanelMain);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  SplitterMain = new QSplitter(Qt::Vertical, PanelMain);
  mainLayout->addWidget(SplitterMain);

  SplitterTop = new QSplitter(Qt::Horizontal, SplitterMain);
  PanelImage = new QWidget(SplitterTop);
  auto* imageLayout = new QVBoxLayout(PanelImage);
  imageLayout->setContentsMargins(8, 6, 8, 6);
  LblValveConfiguration = new QLabel(Q(fp::tr("Valve configuration")), PanelImage);
  QFont heading = LblValveConfiguration->font();
  heading.setBold(true);
  heading.setPointSizeF(heading.pointSizeF() * 1.15);
  LblValveConfiguration->setFont(heading);
  imageLayout->addWidget(LblValveConfiguration);
  PBApplicationImage = new TApplicationImageBox(PanelImage);
  PBApplicationImage->setObjectName(QStringLiteral("PBApplicationImage"));
  PBApplicationImage->setMinimumSize(120, 120);
  imageLayout->addWidget(PBApplicationImage, 1);
  const char* pictureNames[IndEvapLineCount] = {"Liquid feed line", "Wet return line", "Hot gas defrost line",
                                                "Defrost drain line"};
  for (int i = 0; i < IndEvapLineCount; ++i) {
    // These labels hold the text and font of the line names but are hidden; ComposePicture
    // measures them and paints the names into the picture itself.
    PictureNameLabels[i] = new QLabel(Q(fp::tr(pictureNames[i])), PanelImage);
    QFont font = PictureNameLabels[i]->font();
    font.setPixelSize(13);
    font.setBold(true);
    PictureNameLabels[i]->setFont(font);
    PictureNameLabels[i]->hide();
  }

  PanelOpCondClient = new QWidget(SplitterTop);
  auto* opLayout = new QVBoxLayout(PanelOpCondClient);
  opLayout->setContentsMargins(8, 6, 8, 6);
  auto* opHead = new QHBoxLayout();
  LblOpCond = new QLabel(Q(fp::tr("Operating conditions (read only)")), PanelOpCondClient);
  LblOpCond->setFont(heading);
  BtnOpCond = new QPushButton(Q(fp::tr("Edit...")), PanelOpCondClient);
  BtnOpCond->setObjectName(QStringLiteral("BtnOpCond"));
  opHead->addWidget(LblOpCond);
  opHead->addSpacing(15);
  opHead->addWidget(BtnOpCond);
  opHead->addStretch(1);
  opLayout->addLayout(opHead);
  LblRefrigerant = new QLabel(PanelOpCondClient);
  opLayout->addWidget(LblRefrigerant);
  SBOpCond = new QScrollArea(PanelOpCondClient);
  SBOpCond->setFrameShape(QFrame::NoFrame);
  // The conditions frame keeps its own size instead of being stretched to the view. InitFrame
  // fixes that size to what the layout asks for, and the area scrolls when there is less room.
  SBOpCond->setWidgetResizable(false);
  FOpCondSub = new TFrameOperatingConditions(nullptr, &FUnits);
  SBOpCond->setWidget(FOpCondSub);
  // Lets eventFilter follow later size changes of the frame, such as a wider unit text, and widen
  // the area around it.
  FOpCondSub->installEventFilter(this);
  opLayout->addWidget(SBOpCond, 1);
  SplitterTop->setStretchFactor(0, 3);
  SplitterTop->setStretchFactor(1, 2);

  auto* details = new QWidget(SplitterMain);
  auto* detailsLayout = new QVBoxLayout(details);
  detailsLayout->setContentsMargins(0, 0, 0, 0);
  detailsLayout->setSpacing(0);
  auto* bar = new QWidget(details);
  bar->setObjectName(QStringLiteral("Panel1"));
  bar->setAutoFillBackground(true);
  QPalette barPalette = bar->palette();
  barPalette.setColor(QPalette::Window, barPalette.color(QPalette::Button));
  bar->setPalette(barPalette);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(8, 4, 8, 4);
  LblConfigDetails = new QLabel(Q(fp::tr("Configuration details")), bar);
  LblConfigDetails->setFont(heading);
  BtnDetails = new QPushButton(Q(fp::tr("Edit selections...")), bar);
  BtnDetails->setObjectName(QStringLiteral("BtnDetails"));
  BtnDetails->setMinimumWidth(BtnDetails->fontMetrics().horizontalAdvance(BtnDetails->text()) + 20);
  barLayout->addWidget(LblConfigDetails);
  barLayout->addSpacing(15);
  barLayout->addWidget(BtnDetails);
  barLayout->addStretch(1);
  detailsLayout->addWidget(bar);
  SBDetails = new QScrollArea(details);
  SBDetails->setFrameShape(QFrame::NoFrame);
  SBDetails->setObjectName(QStringLiteral("SBDetails"));
  // A row of buttons per line, as long as the line has components.
  SBDetails->setProperty(LayoutCheckMayScrollSideways, true);
  DetailsCanvas = new QWidget();
  DetailsCanvas->setObjectName(QStringLiteral("DetailsCanvas"));
  SBDetails->setWidget(DetailsCanvas);
  detailsLayout->addWidget(SBDetails, 1);
  const char* captions[IndEvapLineCount] = {trNoop("Liquid feed line configuration:"), trNoop("Wet return line configuration:"),
                                            trNoop("Hot gas defrost line configuration:"),
                                            trNoop("Defrost drain line configuration:")};
  for (int i = 0; i < IndEvapLineCount; ++i) {
    FLineLabels[i] = new QLabel(Q(fp::tr(captions[i])), DetailsCanvas);
    QFont font = FLineLabels[i]->font();
    font.setBold(true);
    FLineLabels[i]->setFont(font);
    // The caption without its colon is kept as the stem for BuildDetails: "Liquid feed line
    // configuration:" becomes "Liquid feed line configuration", to which ". Total pressure drop =
    // ..." is added at each rebuild. A translation without a colon is taken whole.
    std::string base = FLineLabels[i]->text().toStdString();
    if (!base.empty() && base.back() == ':')
      base.pop_back();
    FBaseCaption[i] = base;
  }
  SplitterMain->setStretchFactor(0, 3);
  SplitterMain->setStretchFactor(1, 2);

  connect(BtnDetails, &QPushButton::clicked, this, [this] { EditSelections(); });
  connect(BtnOpCond, &QPushButton::clicked, this, [this] {
    // Opens the wizard at step 3, whereas EditSelections passes -1. The condition change is
    // announced afterwards in either case, whether or not the user altered something.
    if (OnRunWizard)
      OnRunWizard(BtnOpCond, 3);
    if (OnConditionChanged)
      OnConditionChanged(this, Selection());
  });
}

std::string TFrameIndustrialValveApplication::GetReportCaption() const {
  return FSelectionApp != nullptr ? FSelectionApp->SelectionName() : std::string();
}

// Connects the page with a station and fills the conditions and the picture; it makes no
// sub-pages. FSelectionLine is calculated before its results are displayed, and the picture is
// composed before UpdateApplicationInfo takes its size.
void TFrameIndustrialValveApplication::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  // A selection of another type leaves a null pointer and ends the set-up here. Methods that need
  // the station test for this and do nothing.
  FSelectionApp = dynamic_cast<TIndustrialValveStation*>(ASelection);
  if (FSelectionApp == nullptr)
    return;
  // A pump system gives the pump defrost type; every other system type is treated as gravity
  // defrost.
  const TSystemType defrost =
      FSelectionApp->SystemType == TSystemType::stPump ? TSystemType::stPumpDefrost : TSystemType::stGravityDefrost;
  FSelectionLine->AssignOpCond(TLineType::ltHGDefrostDrainLine, FSelectionApp->OperatingConditions());
  // Set after the station's conditions were assigned, so that the assignment cannot replace it,
  // and before UpdateSystemOpCond and the calculation, which are to work with the defrost type.
  FSelectionLine->OperatingConditions().SystemType = defrost;
  FSelectionLine->UpdateSystemOpCond();
  FOpCondSub->SetSelectionLine(FSelectionLine.get());
  FOpCondSub->SetOperatingConditions();
  FOpCondSub->SetEvaporatorValveStationApp(FSelectionApp->DDApplType == TDDApplType::ddatQVZ);
  FOpCondSub->UpdateSelectedLine(defrost);
  FSelectionLine->SystemCalculate();
  FOpCondSub->UpdateCalculationResults();
  // Makes the frame read only. The way to change the conditions from the overview is the Edit
  // button, which calls the wizard.
  FOpCondSub->setEnabled(false);
  FOpCondSub->GBOpCond()->setTitle(QString());
  FOpCondSub->BtnDefrostHelp()->hide();
  FOpCondSub->ConfigureVertical();
  // The conditions take the size their groups ask for, also when a caption, a value or a unit
  // shown after this widens a group; the box beside the picture follows them.
  FOpCondSub->layout()->setSizeConstraint(QLayout::SetFixedSize);
  FOpCondSub->adjustSize();

  ComposePicture();
  LblRefrigerant->setText(Q(fp::tr("Refrigerant:") + " " + FSelectionLine->OperatingConditions().Refrigerant()));
  // From here on the event filter and resizeEvent may act; before this the picture and the
  // conditions they rely on are not there.
  FIsDrawn = true;
  PBApplicationImage->SetPicture(FSrcBmp);
}

// Joins the configuration picture and the four line names into FSrcBmp, names to the right of the
// picture. FApplicationImage keeps the picture without names, which the report uses. Without an
// installed data module the picture is null and the names stand alone.
void TFrameIndustrialValveApplication::ComposePicture() {
  const TIndustrialValveStation& s = *FSelectionApp;
  const THGApplType hotGas = PictureHotGasApplType(s.HGApplType, s.Refrigerant());
  FApplicationImage = DataModuleSubSystemInstalled()
                          ? DataModuleSubSystem().IndEvapApplicationChoiceImage(
                                s.EvapApplType, s.LFApplType, s.WRApplType, hotGas, s.DDApplType, s.TypeCodeLiquidFeed,
                                s.TypeCodeWetReturn, s.TypeCodeHotGas, s.TypeCodeDrain)
                          : QImage();
  FMaxLblWidth = 0;
  for (QLabel* label : PictureNameLabels)
    FMaxLblWidth = std::max(FMaxLblWidth, label->fontMetrics().horizontalAdvance(label->text()));
  // The picture with the line names is the same for every station of one configuration: the
  // last one made is given again (and with it the box's reduction of it), not painted anew.
  QStringList key{QString::number(FApplicationImage.cacheKey())};
  for (const QLabel* label : PictureNameLabels)
    key << label->text() << label->font().key();
  static QStringList lastKey;
  static QImage lastPicture;
  // The key holds the picture's identity and each label's text and font, so another language or
  // font makes a new picture. On a match the shared image keeps its cache key, which is what lets
  // TApplicationImageBox::Scaled find its reduction again.
  if (key == lastKey) {
    FSrcBmp = lastPicture;
    return;
  }
  // The names' column is as wide as the longest name, plus a gap of 10 px: a picture 400 px wide
  // with a longest name of 120 px gives 530. The lower limit of 1 keeps the image valid when there
  // is no picture.
  const int width = std::max(1, FApplicationImage.width()) + FMaxLblWidth + 10;
  const int height = std::max(1, FApplicationImage.height());
  FSrcBmp = QImage(width, height, QImage::Format_ARGB32);
  FSrcBmp.fill(Qt::white);
  QPainter painter(&FSrcBmp);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (!FApplicationImage.isNull())
    painter.drawImage(QPoint(0, 0), FApplicationImage);
  for (int i = 0; i < IndEvapLineCount; ++i) {
    QLabel* label = PictureNameLabels[i];
    painter.setFont(label->font());
    painter.setPen(Qt::black);
    const QFontMetrics metrics(label->font());
    // The table gives the middle of each row, so half the text height is taken off: row 100 with a
    // 16 px font starts at 92.
    const int y = IndEvapPictureRows[i] - metrics.height() / 2;
    painter.drawText(QRect(FApplicationImage.width() + 10, y, FMaxLblWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label->text());
  }
  // The painter has to let go of the image before it is kept; an image copied while still painted
  // on would not share its data, and with it its cache key.
  painter.end();
  lastKey = key;
  lastPicture = FSrcBmp;
}

// Removes the tabs from the last to the first, so the remaining indexes stay valid. Each frame is
// told that it is going before its tab is removed, and the page is deleted separately because
// removeTab only takes it out of the widget.
void TFrameIndustrialValveApplication::ResetFrame() {
  for (int i = PCSubSystem->count() - 1; i >= 0; --i) {
    QWidget* page = PCSubSystem->widget(i);
    if (auto* frame = qobject_cast<TSelectionFrame*>(PageFrame(i)))
      frame->SetDeleting(true);
    PCSubSystem->removeTab(i);
    delete page;
  }
  // BuiltChartPage takes the last tab for the chart while this is set, so it must be cleared
  // before line tabs are added again.
  FMultiLineCreated = false;
  FWaitingLines.fill(nullptr);
  FWaitingChart.reset();
  FFirstButton = nullptr;
  ClearDetails();
}

// Drops what points to the station's lines: the sub-pages, the waiting entries and the Line
// pointers in the component buttons. The overview is hidden first so that none of it is painted
// meanwhile. FSelectionApp keeps its value until the next InitFrame.
void TFrameIndustrialValveApplication::ReleaseStation() {
  PanelMain->hide();
  ResetFrame();
}

// Deletes the buttons and texts that BuildDetails makes per component. The four line captions
// stay, since they are made once and reused. FFirstButton is cleared first, or SetBtnFocus could
// reach a deleted button.
void TFrameIndustrialValveApplication::ClearDetails() {
  FFirstButton = nullptr;
  for (TMyBitBtn* button : DetailsCanvas->findChildren<TMyBitBtn*>())
    delete button;
  for (TMyLabel* label : DetailsCanvas->findChildren<TMyLabel*>())
    delete label;
}

TFrameNewLine* TFrameIndustrialValveApplication::CreateNewLineSelectionFrame(TFrostplannerSelection* ASelection,
                                                                            bool ApplySelections,
                                                                            const std::function<void()>& Between) {
  TFrameSheet* sheet = PCSubSystem->AddPage(Q(ASelection->SelectionName()));
  return FillLineSheet(*sheet, ASelection, ApplySelections, Between);
}

// Fills an existing tab, so that a page made at once and a waiting page made later take the same
// path.
TFrameNewLine* TFrameIndustrialValveApplication::FillLineSheet(TFrameSheet& Sheet, TFrostplannerSelection* ASelection,
                                                               bool ApplySelections,
                                                               const std::function<void()>& Between) {
  auto* frame = new TFrameNewLine(nullptr, &FUnits, FRefrigerants, FColumns);
  Sheet.SetClientFrame(frame);
  if (Between)
    Between();
  frame->SetPartOfApplication();
  frame->InitFrame(ASelection, ApplySelections);
  // Attached after InitFrame, so changes the new page announces while it is being initialised do
  // not reach the station as if the user had made them. SyncOpCond runs with the handler in place.
  frame->OnConditionChanged = [this](TSelectionFrame* Sender, TFrostplannerSelection* Selection) {
    LineConditionChanged(Sender, Selection);
  };
  frame->SyncOpCond();
  return frame;
}

TMultiLineFrame* TFrameIndustrialValveApplication::CreateNewMultiLineFrame(const std::string& Title) {
  TFrameSheet* sheet = PCSubSystem->AddPage(Q(Title));
  return FillChartSheet(*sheet, Title);
}

// The chart page gets no selection from the station; its own one carries the title. It must stand
// on the last tab, because the rest of the code finds the chart by that position.
TMultiLineFrame* TFrameIndustrialValveApplication::FillChartSheet(TFrameSheet& Sheet, const std::string& Title) {
  auto* frame = new TMultiLineFrame(nullptr, FUnits);
  Sheet.SetClientFrame(frame);
  frame->InitFrame(nullptr, false);
  frame->OwnSelection()->SetSelectionName(Title);
  FMultiLineCreated = true;
  // A new chart is drawn afresh.
  FChartDrawnFrom.clear();
  return frame;
}

// Null for an index out of range and also for a waiting tab, whose sheet has no client frame yet.
// Callers therefore test the result even for a tab that exists.
TSelectionFrame* TFrameIndustrialValveApplication::PageFrame(int Index) const {
  TFrameSheet* sheet = Index >= 0 && Index < PCSubSystem->count() ? PCSubSystem->Sheet(Index) : nullptr;
  return sheet != nullptr ? qobject_cast<TSelectionFrame*>(sheet->ClientFrame()) : nullptr;
}

TFrameNewLine* TFrameIndustrialValveApplication::BuiltLinePage(int Index) const {
  return Index < IndEvapLineCount ? qobject_cast<TFrameNewLine*>(PageFrame(Index)) : nullptr;
}

TMultiLineFrame* TFrameIndustrialValveApplication::BuiltChartPage() const {
  return FMultiLineCreated ? qobject_cast<TMultiLineFrame*>(PageFrame(PCSubSystem->count() - 1)) : nullptr;
}

// LinePage and ChartPage first make what waits, which can calculate lines and take time. Code that
// only wants to look at pages already there uses the Built variants, which answer null instead.
TFrameNewLine* TFrameIndustrialValveApplication::LinePage(int Index) {
  MakeWaitingPages();
  return BuiltLinePage(Index);
}

TMultiLineFrame* TFrameIndustrialValveApplication::ChartPage() {
  MakeWaitingPages();
  return BuiltChartPage();
}

// A waiting line answers with its stored selection, so the report items can be listed without
// making a page. A waiting chart has none and gives null.
TFrostplannerSelection* TFrameIndustrialValveApplication::PageSelection(int Index) const {
  if (Index >= 0 && Index < IndEvapLineCount && FWaitingLines[Index] != nullptr)
    return FWaitingLines[Index];
  TSelectionFrame* frame = PageFrame(Index);
  return frame != nullptr ? frame->Selection() : nullptr;
}

// Gives BuildDetails its lines in both states, waiting or made. Index must not be negative: it
// goes straight into FWaitingLines, and only the upper end is tested.
TACSelectionLine* TFrameIndustrialValveApplication::PageLine(int Index) const {
  if (Index >= IndEvapLineCount)
    return nullptr;
  if (FWaitingLines[Index] != nullptr)
    return dynamic_cast<TACSelectionLine*>(FWaitingLines[Index]);
  TFrameNewLine* page = BuiltLinePage(Index);
  return page != nullptr ? page->SelectionLine() : nullptr;
}

// The count before the tab is added is the new tab's index, which makes tab number and line number
// the same. The selection is only pointed to, so the station must outlive the wait.
void TFrameIndustrialValveApplication::AddWaitingLinePage(TFrostplannerSelection* ASelection) {
  const int index = PCSubSystem->count();
  PCSubSystem->AddPage(Q(ASelection->SelectionName()));
  if (index >= IndEvapLineCount) {
    // A station holds four lines; a page past them is made at once, as before.
    FillLineSheet(*PCSubSystem->Sheet(index), ASelection, true, {});
    return;
  }
  FWaitingLines[index] = ASelection;
  // The report items a line page lists for its line from its first showing on.
  const TPreferences* preferences = LineScreenServices().CurrentPreferences();
  // Needed now because UpdateReportItems reads the items of each line's selection while the page
  // that would otherwise list them does not exist yet.
  SetLineReportItems(*ASelection, preferences != nullptr && preferences->FShowPerformanceDetails);
}

// Call it after the line tabs: MakeWaitingPages fills the last tab with the chart.
void TFrameIndustrialValveApplication::AddWaitingChartPage(const std::string& Title) {
  PCSubSystem->AddPage(Q(Title));
  FWaitingChart = Title;
}

bool TFrameIndustrialValveApplication::PagesWait() const {
  return FWaitingChart.has_value() ||
         std::any_of(FWaitingLines.begin(), FWaitingLines.end(), [](const auto* Line) { return Line != nullptr; });
}

// Makes the waiting pages together, lines first and then the chart, which is drawn from two of
// them. Does nothing when none waits, so callers may call it freely. Each entry is taken out
// before its page is made: if the events run by Between lead back here, that page is not made
// twice.
void TFrameIndustrialValveApplication::MakeWaitingPages(const std::function<void()>& Between) {
  if (!PagesWait() || Deleting())
    return;
  // Made among others (the report's screens), the window answers between the larger parts.
  const std::function<void()> between = Between ? Between : [] { BetweenScreenParts(); };
  const auto make = [this, &between] {
    // The user's ticks of the station's report items outlive the list made anew.
    const TKeptReportTicks ticks(FSelectionApp);
    for (int i = 0; i < IndEvapLineCount; ++i)
      if (TFrostplannerSelection* line = std::exchange(FWaitingLines[i], nullptr))
        FillLineSheet(*PCSubSystem->Sheet(i), line, true, between);
    // The title is likewise taken out first; its absence is what PagesWait reads as the chart
    // being made or not planned.
    if (FWaitingChart) {
      const std::string title = *std::exchange(FWaitingChart, std::nullopt);
      FillChartSheet(*PCSubSystem->Sheet(PCSubSystem->count() - 1), title);
      between();
      // Drawing rates the hot-gas and drain lines (see RefreshChart): drawn with the pages, as
      // with a station made at once, never by a later showing of the chart or the report.
      RefreshChart(false);
      between();
    }
    // The page items can differ once the pages stand, so the list is built anew, which also
    // redraws the overview's details.
    UpdateReportItems();
  };
  // A set MakingPages is handed the work as a function and has to run it; otherwise no page is
  // made.
  if (MakingPages)
    MakingPages(make);
  else
    make();
}

// Tests the explicit hidden flag and not visibility: when the whole page is out of view, isVisible
// would be false in manual mode too.
bool TFrameIndustrialValveApplication::ManualMode() const { return !PCSubSystem->isHidden(); }

// Divides the room between the picture and the details and between the picture and the conditions.
// It depends on FSrcBmp and the size of FOpCondSub, so InitFrame comes first.
void TFrameIndustrialValveApplication::UpdateApplicationInfo() {
  const int headingHeight = LblValveConfiguration->sizeHint().height();
  const int wanted = headingHeight + FSrcBmp.height() + 10;
  // The picture is drawn reduced to its box, so the top never takes more than 55 % of the
  // overview: the line details below stay in sight on a small screen.
  const int top = std::max(120, std::min({PanelMain->height() - 100, wanted, PanelMain->height() * 55 / 100}));
  // With a panel 600 high, a heading of 20 and a picture of 500, the limits are 500, 530 and 330,
  // so the top gets 330 and the details 270. In a very low panel the minimums of 120 and 100
  // apply, and the splitter shares out what there is.
  SplitterMain->setSizes({top, std::max(100, PanelMain->height() - top)});
  PanelImage->setMinimumWidth(0);
  const int imageWidth = FSrcBmp.width() + 20;
  SBOpCond->setMinimumWidth(FOpCondSub->width() + 25);
  SplitterTop->setSizes({imageWidth, FOpCondSub->width() + 25});
}

// Only watches: the event is passed on, so the conditions frame still handles its own resizing.
bool TFrameIndustrialValveApplication::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FOpCondSub && Event->type() == QEvent::Resize && FIsDrawn)
    SBOpCond->setMinimumWidth(FOpCondSub->width() + 25);
  return TSelectionFrame::eventFilter(Watched, Event);
}

// In the overview this is the station itself; in manual mode it is the selection of the current
// tab, once the chart page stands as the last of the pages.
TFrostplannerSelection* TFrameIndustrialValveApplication::CurrentSelection() const {
  if (ManualMode() && FMultiLineCreated && PCSubSystem->count() > 0 && PCSubSystem->currentIndex() >= 0)
    if (TSelectionFrame* frame = PageFrame(PCSubSystem->currentIndex()))
      return frame->Selection();
  return Selection();
}

void TFrameIndustrialValveApplication::SetBtnFocus() {
  if (FFirstButton != nullptr)
    FFirstButton->setFocus();
}

std::vector<TMyBitBtn*> TFrameIndustrialValveApplication::ComponentButtons() const {
  std::vector<TMyBitBtn*> buttons;
  for (TMyBitBtn* b : DetailsCanvas->findChildren<TMyBitBtn*>())
    buttons.push_back(b);
  // Reading order, top to bottom and then left to right: a button at y 30, x 200 comes before one
  // at y 90, x 10.
  std::sort(buttons.begin(), buttons.end(), [](TMyBitBtn* A, TMyBitBtn* B) {
    return std::make_pair(A->y(), A->x()) < std::make_pair(B->y(), B->x());
  });
  return buttons;
}

// ---- the common conditions ----

void TFrameIndustrialValveApplication::LineConditionChanged(TSelectionFrame* Sender, TFrostplannerSelection* Selection) {
  // OnConditionChanged below may lead back here; without the flag the change would be passed round
  // again. SubPageChanged also makes no waiting pages while it is set.
  if (FInternalCall || FSelectionApp == nullptr || Selection == nullptr)
    return;
  FInternalCall = true;
  // The changed line's conditions become the station's, and from there ApplyCommonConditions hands
  // them to the other lines.
  FSelectionApp->OperatingConditions().Assign(Selection->OperatingConditions());
  int changed = -1;
  for (int i = 0; i < IndEvapLineCount; ++i)
    if (TFrameNewLine* page = BuiltLinePage(i); page != nullptr && page->Selection() == Selection)
      changed = i;
  // The pages are only marked here. The recalculation follows when a page is shown, the chart is
  // refreshed or the report is made, so several changes in a row cost one calculation per page. If
  // no line page holds the selection, changed stays -1.
  for (int i : LinePagesToMark(changed))
    if (TFrameNewLine* page = BuiltLinePage(i))
      page->SetUpdateOpCond(TOpCondUpdateState::usRecalc);
  if (OnConditionChanged)
    OnConditionChanged(Sender, Selection);
  FInternalCall = false;
}

// Brings the station's conditions into one line and its page but calculates nothing; the caller
// does that next. It leaves the recalculation mark alone as well.
void TFrameIndustrialValveApplication::ApplyCommonConditions(int PageIndex) {
  TFrameNewLine* page = BuiltLinePage(PageIndex);
  if (page == nullptr || page->SelectionLine() == nullptr)
    return;
  TACSelectionLine& line = *page->SelectionLine();
  line.AssignOpCond(FSelectionApp->OperatingConditions());
  // A drain line with a float drain needs a zero ValveDimX. The common conditions may bring
  // another value with them, so this is set again after each assignment, and the system conditions
  // are then updated from it.
  if (PageIndex == ielDrain && line.HasFloatDrain()) {
    line.OperatingConditions().DefrostOpCond().ValveDimX = 0.0;
    line.OperatingConditions().DefrostOpCond().ValveDimXZero = true;
    line.UpdateSystemOpCond();
  }
  page->SetOperatingConditions();
}

void TFrameIndustrialValveApplication::SubPageChanged() {
  // A sub-page coming into view is made, with the others (a station's line pages rate its chart).
  if (!Deleting() && !FInternalCall && PCSubSystem->isVisible() && PCSubSystem->currentIndex() >= 0)
    MakeWaitingPages();
  // While tabs are still being added the chart page is missing, and the last tab would be mistaken
  // for it.
  if (!FMultiLineCreated || PCSubSystem->count() == 0 || PCSubSystem->currentIndex() < 0 || Deleting())
    return;
  const int index = PCSubSystem->currentIndex();
  TSelectionFrame* frame = PageFrame(index);
  if (frame == nullptr)
    return;
  // Conditions first, then the calculation that uses them, then the mark is cleared, so the page
  // is not calculated again at its next showing.
  if (auto* page = qobject_cast<TFrameNewLine*>(frame); page != nullptr &&
                                                       page->UpdateOpCond() == TOpCondUpdateState::usRecalc) {
    ApplyCommonConditions(index);
    page->ReCalculateSelected();
    page->SetUpdateOpCond(TOpCondUpdateState::usNone);
  }
  // The chart is refreshed from its lines; a line page instead announces its selection as the one
  // whose conditions are now in view.
  if (index == PCSubSystem->count() - 1)
    RefreshChart(true);
  else if (OnConditionChanged)
    OnConditionChanged(frame, frame->Selection());
}

namespace {

// What the defrost chart is rated from: its two lines as the project file holds them
// (conditions, products, results) and the number of points. The units are not part of it: the
// chart shows a change of units from its rated curves (TMultiLineFrame::RefreshUnits).
std::string IndustrialChartSource(const TACSelectionLine& HotGas, const TACSelectionLine& Drain) {
  // The lines are compared by their stored form, so a change in whatever SaveToStorage writes
  // counts, not just in selected fields. The number of points is added because it alters the
  // curves without altering a line.
  TDataStorage storage(false, std::string());
  HotGas.SaveToStorage(storage, "HotGas");
  Drain.SaveToStorage(storage, "Drain");
  return storage.SaveToBytes() + '\n' + std::to_string(ModelSettings().MaxNumCurvePts);
}

} // namespace

// Draws the hot gas and drain lines, with Recalculate after bringing marked ones up to date. Does
// nothing without a chart page or with fewer than four lines in the station.
void TFrameIndustrialValveApplication::RefreshChart(bool Recalculate) {
  TMultiLineFrame* chart = BuiltChartPage();
  if (chart == nullptr || FSelectionApp == nullptr || FSelectionApp->SubSystem().Count() < IndEvapLineCount)
    return;
  auto* hotGas = dynamic_cast<TACSelectionLine*>(&FSelectionApp->SubSystem().Items(ielHotGas));
  auto* drain = dynamic_cast<TACSelectionLine*>(&FSelectionApp->SubSystem().Items(ielDrain));
  if (hotGas == nullptr || drain == nullptr)
    return;
  if (Recalculate)
    for (int i : {ielHotGas, ielDrain})
      if (TFrameNewLine* page = BuiltLinePage(i); page != nullptr && page->UpdateOpCond() == TOpCondUpdateState::usRecalc) {
        // Only the line is calculated here, not its page, and the mark stays set. The page
        // therefore still refreshes itself when the user opens its tab.
        ApplyCommonConditions(i);
        page->SelectionLine()->ReCalculate(true);
      }
  // Drawing rates both lines over the whole range and then at their own load again, which leaves
  // their results a few units in the last digit apart from before: a chart drawn from the lines
  // as they are is kept, so that showing it or the report does not change the project.
  const std::string source = IndustrialChartSource(*hotGas, *drain);
  if (source == FChartDrawnFrom)
    return;
  TMultiLinePlotInput input;
  // The lists run in parallel: entry 0 belongs to the hot gas line and entry 1 to the drain line.
  // The line pressures are in bar and are handed over in pascal, so 8 bar becomes 800000.
  input.Lines = {hotGas, drain};
  input.InOutP = {1, 0};
  input.YConst = {hotGas->Line().P_in() * PaPerBar, drain->Line().P_out() * PaPerBar};
  input.YConstTitle = {fp::tr("Reduced hot gas pressure"), fp::tr("Relieving pressure")};
  input.XConst = {hotGas->RefrigerationSystem().MdotLine()};
  input.XConstTitle = {fp::tr("Hot gas mass flow")};
  input.BandBetween = {hotGas, drain};
  chart->UpdatePlot(std::move(input));
  // Taken again after drawing, because the drawing itself shifts the results slightly. Keeping the
  // earlier text would make the next comparison fail and draw an unchanged chart anew.
  FChartDrawnFrom = IndustrialChartSource(*hotGas, *drain);
}

// ---- refreshing, manual mode, edit buttons ----

void TFrameIndustrialValveApplication::RefreshSelection() {
  // The overview shows the lines as their pages rate them under the preferences now in use.
  MakeWaitingPages();
  // Leaves out the last tab, the chart, since its lines must be refreshed before it. The chart
  // follows below if it is in view; otherwise SubPageChanged refreshes it when it is opened.
  for (int i = 0; i < PCSubSystem->count() - 1; ++i)
    if (TSelectionFrame* frame = PageFrame(i))
      frame->RefreshSelection();
  ClearDetails();
  UpdateReportItems();
  if (ManualMode() && PCSubSystem->currentIndex() == PCSubSystem->count() - 1)
    RefreshChart(true);
}

void TFrameIndustrialValveApplication::RefreshUnits() {
  // The lines, their results and the chart's curves stay as rated; their pages, the chart, the
  // station's conditions and the details' pressure and temperature drops show them anew.
  for (int i = 0; i < PCSubSystem->count(); ++i)
    if (TSelectionFrame* frame = PageFrame(i))
      frame->RefreshUnits();
  // Waiting pages are not made for this. The conditions frame and the details are rewritten here
  // because they belong to the overview and not to a tab.
  FOpCondSub->UpdateCalculationResults();
  if (FSelectionApp != nullptr)
    BuildDetails();
}

void TFrameIndustrialValveApplication::RefreshRefrigerants() {
  MakeWaitingPages();
  for (int i = 0; i < PCSubSystem->count(); ++i)
    if (TSelectionFrame* frame = PageFrame(i))
      frame->RefreshRefrigerants();
}

// Switches from the overview to the tabs and records it in the station, which
// BuildIndustrialValveApplication reads to open the page in the same mode later.
void TFrameIndustrialValveApplication::SetManualSelection() {
  if (FSelectionApp == nullptr)
    return;
  // The sub-pages come into view: made first, from the lines as the overview showed them.
  MakeWaitingPages();
  // Clears the custom names of the selected components in the station's lines, the names the
  // overview writes above the buttons. Positions without a component are skipped.
  for (int l = 0; l < FSelectionApp->SubSystem().Count(); ++l)
    if (auto* line = dynamic_cast<TACSelectionLine*>(&FSelectionApp->SubSystem().Items(l)))
      for (int i = 0; i < line->Count(); ++i)
        if (TACComponent* c = line->Selected(i))
          c->SetCustomName("");
  PanelMain->hide();
  PCSubSystem->show();
  FSelectionApp->ManualSelection = true;
  // Must follow showing the tabs: UpdateReportItems asks ManualMode whether the chart belongs in
  // the list.
  UpdateReportItems();
  // Showing the tabs does not change the current index, so SubPageChanged is not called; the page
  // now in view is announced here instead.
  if (OnConditionChanged && FMultiLineCreated && PCSubSystem->currentIndex() >= 0)
    if (TSelectionFrame* frame = PageFrame(PCSubSystem->currentIndex()))
      OnConditionChanged(frame, frame->Selection());
}

void TFrameIndustrialValveApplication::EditSelections() {
  // With no callback set the answer counts as cancel.
  const int choice = RunConfirmEdit ? RunConfirmEdit() : 2;
  if (choice == 0) {
    if (OnRunWizard)
      OnRunWizard(BtnDetails, -1);
    if (OnConditionChanged)
      OnConditionChanged(this, Selection());
  } else if (choice == 1) {
    SetManualSelection();
  }
}

// ---- the report ----

void TFrameIndustrialValveApplication::UpdateReportItems() {
  if (FSelectionApp == nullptr)
    return;
  TReportItemList& items = FSelectionApp->ReportItems();
  items.Clear();
  // The overview's report covers the line pages only; the chart is added in manual mode.
  const int pages = ManualMode() ? PCSubSystem->count() : std::min(PCSubSystem->count(), IndEvapLineCount);
  for (int p = 0; p < pages; ++p) {
    TFrostplannerSelection* shown = PageSelection(p);
    if (shown == nullptr)
      continue;
    TFrostplannerSelection& selection = *shown;
    // Each page gives one category entry followed by its own items, so a selection with 3 items
    // takes 4 entries. AddReportItems reads its flags in exactly this order, and the two must be
    // changed together.
    items.Add(std::make_unique<TReportItem>(selection.SelectionName(), true));
    for (int i = 0; i < selection.ReportItems().Count(); ++i)
      items.Add(std::make_unique<TReportItem>(
          selection.SelectionName() + " - " + selection.ReportItems().Items(i).ReportItemCaption,
          selection.ReportItems().Items(i).ReportItemIncluded));
  }
  BuildDetails();
}

void TFrameIndustrialValveApplication::AddReportItems(TBaseReportBandList& BandList,
                                                      const std::vector<bool>& ItemsToAdd) {
  MakeWaitingPages();
  // Pages still marked after a condition change are calculated now, before the chart and the
  // bands, or the report would mix old and new conditions.
  for (int i = 0; i < std::min(PCSubSystem->count(), IndEvapLineCount); ++i)
    if (TFrameNewLine* page = BuiltLinePage(i); page != nullptr && page->UpdateOpCond() == TOpCondUpdateState::usRecalc) {
      ApplyCommonConditions(i);
      page->ReCalculateSelected();
      page->SetUpdateOpCond(TOpCondUpdateState::usNone);
    }
  RefreshChart(false);
  const bool manual = ManualMode();
  // The picture of the configuration opens the overview's report only; in manual mode the report
  // starts with the first page.
  if (!manual) {
    auto band = std::make_unique<TColumnBand>();
    std::string heading = LblValveConfiguration->text().toStdString();
    if (!heading.empty() && heading.back() == ':')
      heading.pop_back();
    band->Header = heading;
    band->Bitmap = FApplicationImage;
    band->BitmapPos = TBitmapPos::bpBottom;
    BandList.push_back(std::move(band));
  }
  const int pages = manual ? PCSubSystem->count() : std::min(PCSubSystem->count(), IndEvapLineCount);
  // Walks through the flags in step with the list of UpdateReportItems. If the first page has 2
  // items, it uses flags 0 to 2 and the second page's category is flag 3.
  std::size_t flag = 0;
  bool first = true;
  for (int p = 0; p < pages; ++p) {
    TSelectionFrame* frame = PageFrame(p);
    if (frame == nullptr || frame->Selection() == nullptr)
      continue;
    const int own = frame->Selection()->ReportItems().Count();
    // A flag list that is too short counts as not ticked from its end on.
    const bool category = flag < ItemsToAdd.size() && ItemsToAdd[flag];
    std::vector<bool> pageFlags;
    for (int i = 0; i < own; ++i)
      pageFlags.push_back(flag + 1 + i < ItemsToAdd.size() && ItemsToAdd[flag + 1 + i]);
    // Moved on before the category is tested, so that a page left out still uses up its flags and
    // the next page reads its own.
    flag += 1 + own;
    if (!category)
      continue;
    // The last argument is false just for the first page written in manual mode, where no picture
    // band stands before it.
    AddReportHeaderBand(BandList, GetReportCaption() + " - " + frame->ReportCaption(), !manual || !first);
    first = false;
    frame->AddReportItems(BandList, pageFlags);
  }
}

void TFrameIndustrialValveApplication::GetBOM(TBomList& AList) {
  MakeWaitingPages();
  AList.AddHeader(GetReportCaption());
  // The chart tab brings no components, so the count stops at the four lines. Each page fills a
  // list of its own, which then goes under the station's header.
  for (int i = 0; i < std::min(PCSubSystem->count(), IndEvapLineCount); ++i)
    if (TSelectionFrame* frame = PageFrame(i)) {
      TBomList lines;
      frame->GetBOM(lines);
      AList.AddList(lines);
    }
}

// ---- the details area ----

std::string TFrameIndustrialValveApplication::PressureDropText(double Pa) const {
  // Expects pascal and kelvin, as the conversion starts from SI units; BuildDetails therefore
  // multiplies the line's drop in bar by PaPerBar first.
  const TUnitConvFamily& f = FUnits.PressureDifferenceUnit();
  return f.SIToString(Pa, ProgramFormatSettings()) + " " + f.UnitString();
}

std::string TFrameIndustrialValveApplication::TemperatureDropText(double K) const {
  const TUnitConvFamily& f = FUnits.TemperatureDifferenceUnit();
  return f.SIToString(K, ProgramFormatSettings()) + " " + f.UnitString();
}

// Works in two passes. The first measures the descriptions and captions of the four lines, because
// column width and text height are common to them; LayoutDetailsBlocks then places the blocks, and
// the second pass creates the labels and buttons there. The lines come from PageLine, so no
// sub-page has to exist.
void TFrameIndustrialValveApplication::BuildDetails() {
  ClearDetails();
  if (FSelectionApp == nullptr)
    return;
  std::array<TACSelectionLine*, IndEvapLineCount> lines{};
  for (int i = 0; i < IndEvapLineCount; ++i)
    lines[i] = PageLine(i);
  const QFont textFont = font();
  QFont nameFont = textFont;
  nameFont.setItalic(true);
  const QFontMetrics textMetrics(textFont);
  auto describe = [](TACComponent& Component) {
    if (const auto* station = dynamic_cast<const TQVZValve*>(&Component))
      return GetQVZValveDisplayName(*station);
    if (const auto* line = dynamic_cast<const TLineComponent*>(&Component))
      return GetComponentDescription(*line, true);
    return GetComponentDescription(Component);
  };

  TDetailsLayoutInput input;
  int columnWidth = 0, textHeight = 0;
  for (int i = 0; i < IndEvapLineCount; ++i) {
    TACSelectionLine* line = lines[i];
    if (line == nullptr)
      continue;
    for (int j = 0; j < line->Count(); ++j)
      if (TACComponent* c = line->Selected(j)) {
        // The height of 10000 is only a limit that wrapped text does not reach; the rectangle
        // returned has the size really needed.
        const QRect r = textMetrics.boundingRect(QRect(0, 0, TextWrapWidth, 10000),
                                                 Qt::TextWordWrap | Qt::AlignHCenter, Q(describe(*c)));
        columnWidth = std::max(columnWidth, r.width());
        textHeight = std::max(textHeight, r.height());
      }
    std::string caption = FBaseCaption[i] + ". " + fp::tr("Total pressure drop = ") +
                          PressureDropText(line->Line().DP_line() * PaPerBar) + " = " +
                          TemperatureDropText(line->Line().DTsat_line());
    FCaptions[i] = {};
    FCaptions[i].Text = caption;
    // Only the wet return line can get the application note, and only when its temperature drop
    // calls for it.
    FCaptions[i].Note = i == ielWetReturn && WetReturnNeedsNote(line->Line().DTsat_line());
    FLineLabels[i]->setText(Q(caption));
    FLineLabels[i]->adjustSize();
    // Count() includes positions without a component, whereas the second pass moves on only for
    // filled ones, so a row can end before the width counted here. A missing line keeps an empty
    // block.
    input.Blocks[i] = {line->Count(), FLineLabels[i]->width()};
  }
  columnWidth = std::max(columnWidth, ButtonSize);
  input.ColumnWidth = columnWidth;
  input.TextHeight = textHeight;
  input.CaptionHeight = FLineLabels[0]->sizeHint().height();
  input.ImageHeight = ButtonSize;
  input.PanelWidth = std::max(PanelMain->width(), SBDetails->viewport()->width());
  FLayout = LayoutDetailsBlocks(input);

  int right = 0, bottom = 0;
  for (int i = 0; i < IndEvapLineCount; ++i) {
    TACSelectionLine* line = lines[i];
    QLabel* caption = FLineLabels[i];
    const TDetailsPlace corner = FLayout.Corner[i];
    caption->move(corner.X, corner.Y);
    if (line == nullptr)
      continue;
    bool warned = false;
    int x = corner.X;
    // Caption, name, button and description stand below each other. With the corner at 10 and a
    // caption height of 16, the name starts at 31, the button at 51 and the description at 51 + 53
    // + 5 = 109.
    const int nameTop = corner.Y + input.CaptionHeight + 5;
    const int buttonTop = nameTop + input.CaptionHeight + 4;
    const int textTop = buttonTop + ButtonSize + 5;
    for (int j = 0; j < line->Count(); ++j) {
      TACComponent* c = line->Selected(j);
      if (c == nullptr)
        continue;
      const bool warning = HasWarnings(*c);
      warned = warned || warning;
      auto* name = new TMyLabel(Q(c->CustomName()), DetailsCanvas);
      name->setFont(nameFont);
      QPalette namePalette = name->palette();
      namePalette.setColor(QPalette::WindowText, CustomNameColor);
      name->setPalette(namePalette);
      name->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
      name->setGeometry(x, nameTop, columnWidth, input.CaptionHeight + 4);
      name->show();

      auto* button = new TMyBitBtn(DetailsCanvas);
      // The button remembers its line and position, not the component, and ShowDefaultPopup looks
      // the component up on the click. The pointer is not owned, so buttons must go before the
      // lines do.
      button->Line = line;
      button->Index = j;
      button->setObjectName(QStringLiteral("BtnComponent_%1_%2").arg(i).arg(j));
      const QImage picture = ProductPicture(c->ComponentFunction(), TCommercialIndustrial::ciIndustrial,
                                            c->ProductFamily());
      // Without a product picture the button shows the custom name, which can be empty; the tip
      // and the text below still describe the component.
      if (!picture.isNull()) {
        button->setIcon(QIcon(QPixmap::fromImage(picture)));
        button->setIconSize(QSize(ImageSize, ImageSize));
      } else {
        button->setText(Q(c->CustomName()));
      }
      if (warning)
        // Only the button is red: its balloon keeps the balloon colours.
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(255, 0, 0); }"));
      // A red button says why where it is marked.
      std::string tip = describe(*c);
      if (const auto* element = dynamic_cast<const TLineComponent*>(c))
        if (const std::string problems = ComponentProblemsText(*element); !problems.empty())
          tip += "\n" + problems;
      button->setToolTip(Q(tip));
      // Centred in the column: with a width of 90 the button starts (90 - 53) / 2 = 18 px in.
      button->setGeometry(x + (columnWidth - ButtonSize) / 2, buttonTop, ButtonSize, ButtonSize);
      connect(button, &QPushButton::clicked, this, [this, button] { ShowComponentResults(*button); });
      button->show();
      if (FFirstButton == nullptr)
        FFirstButton = button;

      auto* text = new TMyLabel(Q(describe(*c)), DetailsCanvas);
      text->setWordWrap(true);
      text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      if (warning) {
        QPalette p = text->palette();
        p.setColor(QPalette::WindowText, WarningRed);
        text->setPalette(p);
      }
      text->setGeometry(x, textTop, columnWidth, textHeight);
      text->show();
      x += FLayout.ColumnStep;
      right = std::max(right, x);
      bottom = std::max(bottom, textTop + textHeight);
    }
    FCaptions[i].Red = warned;
    QPalette p = caption->palette();
    // The captions are reused at every rebuild, so the ground and tip of an earlier note are
    // removed before the present state is set.
    caption->setAutoFillBackground(false);
    caption->setToolTip(QString());
    // A warning goes before the application note: the caption is then red and shows neither the
    // note's ground nor its hint, even if Note is set.
    if (warned) {
      p.setColor(QPalette::WindowText, WarningRed);
    } else {
      p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
      if (FCaptions[i].Note) {
        const TUnitConvFamily& f = FUnits.TemperatureDifferenceUnit();
        std::string hint = fp::tr("Application note: Pressure drop in wet return line is larger than %s %s.");
        const std::string value = f.SIToString(WetReturnNoteLimitK, ProgramFormatSettings());
        // Each round replaces the first placeholder still left, so the value must come before the
        // unit: a value of 0.5 and a unit K would give "larger than 0.5 K". A translation with
        // fewer placeholders simply takes fewer parts.
        for (const std::string& part : {value, f.UnitString()})
          if (const auto at = hint.find("%s"); at != std::string::npos)
            hint.replace(at, 2, part);
        FCaptions[i].Hint = hint;
        p.setColor(QPalette::Window, NoteBackground);
        caption->setAutoFillBackground(true);
        caption->setToolTip(Q(hint));
      }
    }
    caption->setPalette(p);
    // A caption can be longer than its row of buttons, so the block's width counts towards the
    // canvas too.
    right = std::max(right, corner.X + FLayout.BlockWidth[i]);
  }
  // The scroll area does not resize its content, so without this the canvas would not follow the
  // blocks and the scroll range would be wrong.
  DetailsCanvas->resize(right + 10, bottom + 10);
}

void TFrameIndustrialValveApplication::resizeEvent(QResizeEvent* Event) {
  TSelectionFrame::resizeEvent(Event);
  // The placing of the blocks depends on the width, so they are rebuilt with the overview. In
  // manual mode they are out of view.
  if (FIsDrawn && !ManualMode())
    BuildDetails();
}

// ---- the component pop-up ----

void TFrameIndustrialValveApplication::ShowComponentResults(TMyBitBtn& Button) {
  // The lower left corner of the button in screen coordinates, from which the pop-up is placed.
  const QPoint corner = Button.mapToGlobal(QPoint(0, Button.height()));
  if (RunComponentPopup)
    RunComponentPopup(Button, corner);
}

// Opens the window for one component and waits until it is closed. The index is tested again
// because the line may have changed since the button was made; an empty position opens nothing.
void TFrameIndustrialValveApplication::ShowDefaultPopup(TMyBitBtn& Button, QPoint At) {
  if (Button.Line == nullptr || Button.Index < 0 || Button.Index >= Button.Line->Count())
    return;
  const QRect screen = this->screen() != nullptr ? this->screen()->geometry() : QRect(0, 0, 1920, 1080);
  TACComponent* component = Button.Line->Selected(Button.Index);
  if (component == nullptr)
    return;
  if (component->ComponentFunction() == StationFunction) {
    TLineQVZDetailsGridDlg dialog(this, FColumns);
    dialog.SetHideEdit(true);
    dialog.DisplayValve(Button.Line->Items(Button.Index), Button.Line->OperatingConditions().SystemType, Button.Line,
                        true);
    // Placed as the line screens place it: within the work area, its frame 50 px above the
    // bottom, scrolling its grid where the room below the button is short.
    PlaceDetailsDialog(dialog, At, QSize(dialog.GridWidth(), dialog.GridHeight()), dialog.MinimumHeight());
    dialog.exec();
    return;
  }
  TFormLineItemResults popup(this);
  // Without columns from the owner the shared ones of the line screens are used. The two functions
  // give the drops the same units and format as the captions.
  popup.FillResultsInGrid(*Button.Line, Button.Index, FColumns != nullptr ? *FColumns : *LineScreenServices().ResultColumns,
                          [this](double Pa) { return PressureDropText(Pa); },
                          [this](double K) { return TemperatureDropText(K); });
  const TDetailsPlace at = PopupPosition(At.x(), At.y(), popup.width(), popup.height(), screen.width(), screen.height());
  popup.move(at.X, at.Y);
  popup.exec();
}

// ---- building ----

void BuildIndustrialValveApplication(TFrameIndustrialValveApplication& Page, TIndustrialValveStation& Station,
                                     const std::string& ChartTitle, const std::function<void()>& Step,
                                     const std::function<void()>& Between) {
  const auto between = [&Between] {
    if (Between)
      Between();
  };
  // Order matters: the old content goes before the station is set, and the station is set before
  // tabs are added, because the later steps read it.
  Page.ReleaseStation();
  Page.InitFrame(&Station, false);
  Page.UpdateApplicationInfo();
  between();
  if (Station.ManualSelection) {
    // The sub-pages are in view at once.
    for (int i = 0; i < Station.SubSystem().Count(); ++i) {
      Page.CreateNewLineSelectionFrame(&Station.SubSystem().Items(i), true, Between);
      if (Step)
        Step();
    }
    // After the lines, so that the chart gets the last tab.
    Page.CreateNewMultiLineFrame(ChartTitle);
    between();
    // Drawn with the page: drawing rates the lines (see RefreshChart), which the page's first
    // calculation may do, but showing the chart or the report later must not.
    Page.RefreshChart(false);
    between();
  } else {
    // The overview shows the lines as the station holds them; their pages wait until needed.
    for (int i = 0; i < Station.SubSystem().Count(); ++i) {
      // Only the tab and the pointer to the line are made here, so opening the overview calculates
      // no line page.
      Page.AddWaitingLinePage(&Station.SubSystem().Items(i));
      if (Step)
        Step();
    }
    Page.AddWaitingChartPage(ChartTitle);
  }
  Page.PanelMain->show();
  // The overview's height is known once it shows.
  Page.UpdateApplicationInfo();
  Page.UpdateReportItems();
  Page.PCSubSystem->setCurrentIndex(0);
  // Comes last, when the pages stand and the first tab is current: it announces that tab and lists
  // the report items again, now with the chart.
  if (Station.ManualSelection)
    Page.SetManualSelection();
  // Works only after the details were built, which is when FFirstButton is set; a station without
  // components leaves the focus where it is.
  Page.SetBtnFocus();
}

} // namespace fp
