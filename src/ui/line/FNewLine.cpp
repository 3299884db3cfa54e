#include "ui/line/FNewLine.h"

#include <QBuffer>
#include <QEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "equations/CQVZValve.h"
#include "model/CConnector.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"
#include "session/CResultColumns.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/FCompPerformance.h"
#include "ui/foundation/FReport.h"
#include "ui/foundation/FSystemLogPh.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/DLineDetailsGrid.h"
#include "ui/line/FACCodeNumbers.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/line/FOperatingConditionsTC.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/FQVZResultsGrid.h"
#include "ui/line/FSelectionCriteria.h"
#include "ui/line/ULinePictures.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


constexpr int LineLeftColumnWidth = 411;
constexpr int ProductIconSize = 48;
constexpr int HeaderRowHeight = 21;
constexpr int ProductsHeight = 335;

TUnitController& LineUnitsOr(TUnitController* Units) {
  if (Units != nullptr)
    return *Units;
  return MainDataModule().MainUnitController();
}

// The hint of the system label: the system's diagram with the line highlighted, above the system
// and line in words.
QString SystemLabelHint(TSystemType System, TLineType Line) {
  const QString text = Q(SystemTypeToString(System) + " - " + LineTypeToString(Line)).toHtmlEscaped();
  QString picture;
  if (ImagesDataModuleExists()) {
    const QImage& diagram = ImagesDataModule().SystemPicture(System, SystemLabelPicture(Line));
    QByteArray png;
    QBuffer buffer(&png);
    if (!diagram.isNull() && buffer.open(QIODevice::WriteOnly) && diagram.save(&buffer, "PNG"))
      picture = QStringLiteral("<img src=\"data:image/png;base64,%1\"><br>").arg(QString::fromLatin1(png.toBase64()));
  }
  return QStringLiteral("<p style=\"white-space:pre\">%1%2</p>").arg(picture, text);
}

} // namespace

// ---- the screen ----

TFrameNewLine::TFrameNewLine(QWidget* Parent, TUnitController* Units, const TVarnoltRefrigerantList* Refrigerants,
                             TColumnHandlerList* Columns)
    : TSelectionFrame(Parent), FColumns(Columns != nullptr ? *Columns : LineScreenServices().Columns()),
      FRefrigerants(Refrigerants), FGrid(FColumns), FPresenter(FGrid, FColumns, *this) {
  BuildControls(Units);
  WireEvents();
  FSelectionCriteria->SetOnlySize();
  FOpCond = FOpCondSub;
  FGrid.Fill(nullptr, false);
  LineModel->Refresh();
  RightModel->Refresh();
  ShowDetailsPanel(false);
  PCAdditional->setCurrentIndex(0);
  PCPerformanceDetails->setCurrentIndex(0);
  FCreatePLPlots = true;
}

TFrameNewLine::~TFrameNewLine() {
  SetDeleting(true);
  // The component pages it put on the inner page control go while that control still stands.
  delete FCompPerformance;
  if (FSelectionLine != nullptr)
    FSelectionLine->OnSelectionNameChanged = nullptr;
}

void TFrameNewLine::BuildControls(TUnitController* Units) {
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  // Each part is made inside the part that holds it: a part moved in after it is made would
  // have every one of its widgets restyled again under the program's style sheet.
  SplitterLeft = new QSplitter(Qt::Horizontal, this);
  SplitterLeft->setObjectName("SplitterLeft");
  root->addWidget(SplitterLeft);

  // The left column: system, line and refrigerant; product types; families.
  PanelLeftParent = new QWidget(SplitterLeft);
  auto* leftParent = new QVBoxLayout(PanelLeftParent);
  leftParent->setContentsMargins(2, 2, 2, 2);
  PanelSLRTop = new QWidget(PanelLeftParent);
  auto* top = new QGridLayout(PanelSLRTop);
  top->setContentsMargins(4, 2, 4, 2);
  LblSys = new QLabel();
  QFont sysFont = LblSys->font();
  sysFont.setBold(true);
  sysFont.setPixelSize(16);
  LblSys->setFont(sysFont);
  BtnCollapseLeft = new QToolButton();
  BtnCollapseLeft->setArrowType(Qt::LeftArrow);
  BtnCollapseLeft->setAutoRaise(true);
  BtnCollapseLeft->setCheckable(true);
  BtnCollapseLeft->setToolTip(Q(fp::tr("Hide the product types and families")));
  LblRefrigerant = new QLabel(Q(fp::tr("Refrigerant:")));
  CBRefrigerant = new QComboBox();
  CBRefrigerant->setObjectName("CBRefrigerant");
  CBRefrigerant->setMinimumWidth(140);
  top->addWidget(LblSys, 0, 0, 1, 2);
  top->addWidget(BtnCollapseLeft, 0, 2);
  top->addWidget(LblRefrigerant, 1, 0);
  // The box takes the column's whole width: sized to its first entry it cut a longer refrigerant
  // chosen later ("R744 (Carbon dioxide)" of a transcritical line).
  top->addWidget(CBRefrigerant, 1, 1, 1, 2);
  top->setColumnStretch(1, 1);
  leftParent->addWidget(PanelSLRTop);

  PanelLeftClient = new QWidget(PanelLeftParent);
  auto* leftClient = new QVBoxLayout(PanelLeftClient);
  leftClient->setContentsMargins(0, 0, 0, 0);
  SplitterHorz = new QSplitter(Qt::Vertical, PanelLeftClient);
  PanelProducts = new QWidget(SplitterHorz);
  auto* products = new QVBoxLayout(PanelProducts);
  products->setContentsMargins(0, 0, 0, 0);
  auto* productsHeader = new QLabel(Q(fp::tr("Products")));
  QFont bold = productsHeader->font();
  bold.setBold(true);
  productsHeader->setFont(bold);
  products->addWidget(productsHeader);
  LVProducts = new QListWidget(PanelProducts);
  LVProducts->setObjectName("LVProducts");
  LVProducts->setViewMode(QListView::IconMode);
  LVProducts->setIconSize(QSize(ProductIconSize, ProductIconSize));
  LVProducts->setMovement(QListView::Static);
  LVProducts->setResizeMode(QListView::Adjust);
  LVProducts->setWordWrap(true);
  LVProducts->setFrameShape(QFrame::NoFrame);
  LVProducts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LVProducts->viewport()->installEventFilter(this);
  products->addWidget(LVProducts);
  SplitterHorz->addWidget(PanelProducts);
  FProductFamilies = new TFrameProductFamilies(SplitterHorz);
  SplitterHorz->addWidget(FProductFamilies);
  SplitterHorz->setSizes({ProductsHeight, 400});
  // The product types keep their height when the column grows or shrinks (the details below the
  // line appearing after the first drop): the families take the change.
  SplitterHorz->setStretchFactor(0, 0);
  SplitterHorz->setStretchFactor(1, 1);
  leftClient->addWidget(SplitterHorz);
  leftParent->addWidget(PanelLeftClient, 1);
  SplitterLeft->addWidget(PanelLeftParent);

  // The main part: conditions and connection; the line grids; the details.
  PanelMain = new QWidget(SplitterLeft);
  auto* main = new QVBoxLayout(PanelMain);
  main->setContentsMargins(2, 2, 2, 2);
  PanelOpCondParent = new QWidget(PanelMain);
  auto* opCond = new QVBoxLayout(PanelOpCondParent);
  opCond->setContentsMargins(0, 0, 0, 0);
  opCond->setSpacing(2);
  MinMaxPanelOpCond = new QToolButton();
  MinMaxPanelOpCond->setArrowType(Qt::UpArrow);
  MinMaxPanelOpCond->setAutoRaise(true);
  MinMaxPanelOpCond->setCheckable(true);
  MinMaxPanelOpCond->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  PanelOpCondClient = new QWidget(PanelOpCondParent);
  auto* opCondClient = new QVBoxLayout(PanelOpCondClient);
  opCondClient->setContentsMargins(0, 0, 0, 0);
  FOpCondSub = new TFrameOperatingConditions(PanelOpCondClient, Units);
  FOpCondTrans = new TFrameOperatingConditionsTC(PanelOpCondClient, Units);
  FOpCondTrans->hide();
  opCondClient->addWidget(FOpCondSub);
  opCondClient->addWidget(FOpCondTrans);
  PanelSelectionCriteria = new QWidget(PanelOpCondParent);
  auto* criteria = new QVBoxLayout(PanelSelectionCriteria);
  criteria->setContentsMargins(0, 0, 0, 0);
  FSelectionCriteria = new TFrameSelectionCriteria(PanelSelectionCriteria, Units);
  criteria->addWidget(FSelectionCriteria);
  auto* opCondHeader = new QHBoxLayout();
  opCondHeader->addStretch(1);
  opCondHeader->addWidget(MinMaxPanelOpCond);
  opCond->addLayout(opCondHeader);
  opCond->addWidget(PanelOpCondClient);
  opCond->addWidget(PanelSelectionCriteria);
  main->addWidget(PanelOpCondParent);

  SplitterSelectionDetail = new QSplitter(Qt::Vertical, PanelMain);
  SplitterSelectionDetail->setChildrenCollapsible(false);
  PanelSelParent = new QWidget(SplitterSelectionDetail);
  auto* sel = new QHBoxLayout(PanelSelParent);
  sel->setContentsMargins(0, 0, 0, 0);
  sel->setSpacing(0);
  SGLine = new TLineGridView(*this, false, PanelSelParent);
  SGLine->setObjectName("SGLine");
  PanelLineRight = new QWidget(PanelSelParent);
  auto* right = new QHBoxLayout(PanelLineRight);
  right->setContentsMargins(0, 0, 0, 0);
  SGRight = new TLineGridView(*this, true, PanelLineRight);
  SGRight->setObjectName("SGRight");
  right->addWidget(SGRight);
  right->addStretch(1);
  sel->addWidget(SGLine, 1);
  sel->addWidget(PanelLineRight);
  LineModel = new TLineGridModel(FGrid, false, this);
  RightModel = new TLineGridModel(FGrid, true, this);
  SGLine->setModel(LineModel);
  SGRight->setModel(RightModel);
  SGLine->setItemDelegate(new TLineCellDelegate(*this, SGLine));
  SGLine->FreezeFirstColumn();
  SGRight->setItemDelegate(new TLineCellDelegate(*this, SGRight));
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(SGLine);
  SplitterSelectionDetail->addWidget(PanelSelParent);

  PanelDetailsParent = new QWidget(SplitterSelectionDetail);
  auto* details = new QVBoxLayout(PanelDetailsParent);
  details->setContentsMargins(0, 0, 0, 0);
  MinMaxPanelDetails = new QToolButton();
  MinMaxPanelDetails->setArrowType(Qt::DownArrow);
  MinMaxPanelDetails->setAutoRaise(true);
  MinMaxPanelDetails->setCheckable(true);
  MinMaxPanelDetails->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto* detailsHeader = new QHBoxLayout();
  detailsHeader->addStretch(1);
  detailsHeader->addWidget(MinMaxPanelDetails);
  details->addLayout(detailsHeader);
  PCAdditional = new QTabWidget(PanelDetailsParent);
  PCAdditional->setObjectName("PCAdditional");
  TSPerformanceCurve = new QWidget();
  PCAdditional->addTab(TSPerformanceCurve, Q(fp::tr("Performance curve")));
  auto* curve = new QVBoxLayout(TSPerformanceCurve);
  FPerformanceGraph = new TFramePerformanceGraph(LineUnitsOr(Units), TSPerformanceCurve);
  PanelValveIsTooLarge = new QLabel(TSPerformanceCurve);
  QFont large = PanelValveIsTooLarge->font();
  large.setBold(true);
  large.setPixelSize(13);
  PanelValveIsTooLarge->setFont(large);
  PanelValveIsTooLarge->setAlignment(Qt::AlignCenter);
  PanelValveIsTooLarge->hide();
  curve->addWidget(FPerformanceGraph);
  curve->addWidget(PanelValveIsTooLarge);
  TSPerformanceDetails = new QWidget();
  PCAdditional->addTab(TSPerformanceDetails, Q(fp::tr("Performance details")));
  auto* perf = new QVBoxLayout(TSPerformanceDetails);
  perf->setContentsMargins(0, 0, 0, 0);
  PCPerformanceDetails = new QTabWidget(TSPerformanceDetails);
  PCPerformanceDetails->setObjectName("PCPerformanceDetails");
  PCPerformanceDetails->setTabPosition(QTabWidget::West);
  TSSysLogPH = new QWidget();
  PCPerformanceDetails->addTab(TSSysLogPH, Q(fp::tr("System diagram")));
  auto* logPh = new QVBoxLayout(TSSysLogPH);
  logPh->setContentsMargins(0, 0, 0, 0);
  FSystemPerformance = new TFrameSystemLogPh(TSSysLogPH);
  logPh->addWidget(FSystemPerformance);
  TSComponentPerformance = new QWidget();
  PCPerformanceDetails->addTab(TSComponentPerformance, Q(fp::tr("System details")));
  auto* compPerformance = new QVBoxLayout(TSComponentPerformance);
  compPerformance->setContentsMargins(0, 0, 0, 0);
  FCompPerformance = new TFrameCompPerformance(TSComponentPerformance);
  compPerformance->addWidget(FCompPerformance);
  perf->addWidget(PCPerformanceDetails);
  TSCodeNumber = new QWidget();
  PCAdditional->addTab(TSCodeNumber, Q(fp::tr("Code number selection")));
  auto* codes = new QVBoxLayout(TSCodeNumber);
  codes->setContentsMargins(0, 0, 0, 0);
  PCCodeNumbers = new TCodeNumberTabs(TSCodeNumber);
  codes->addWidget(PCCodeNumbers);
  details->addWidget(PCAdditional, 1);
  // The tall code-number tables on their page do not hold the curve's page open.
  SizeByCurrentPage(*PCAdditional);
  // The curve keeps the room it is read in (its chart's least height); a window too low for the
  // grid and the curve scrolls the page.
  SplitterSelectionDetail->addWidget(PanelDetailsParent);
  SplitterSelectionDetail->setStretchFactor(0, 0);
  SplitterSelectionDetail->setStretchFactor(1, 1);
  main->addWidget(SplitterSelectionDetail, 1);
  SplitterLeft->addWidget(PanelMain);
  SplitterLeft->setStretchFactor(0, 0);
  SplitterLeft->setStretchFactor(1, 1);
  SplitterLeft->setSizes({LineLeftColumnWidth, 1000});
}

void TFrameNewLine::WireEvents() {
  connect(FOpCondSub, &TFrameOperatingConditionsBase::opCondChanged, this, &TFrameNewLine::OpCondChanged);
  connect(FOpCondTrans, &TFrameOperatingConditionsBase::opCondChanged, this, &TFrameNewLine::OpCondChanged);
  connect(FSelectionCriteria, &TFrameSelectionCriteria::criteriaChanged, this, &TFrameNewLine::CriteriaChanged);
  connect(FProductFamilies, &TFrameProductFamilies::familyChange, this, &TFrameNewLine::LineFamilyChanged);
  connect(FProductFamilies, &TFrameProductFamilies::lbDblClick, this, &TFrameNewLine::AppendSelectedFamily);
  connect(CBRefrigerant, &QComboBox::currentIndexChanged, this, [this] { CBRefrigerantChange(); });
  connect(LVProducts, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* Item) {
    if (Item != nullptr)
      LVProductsSelectItem(Item);
  });
  connect(PCAdditional, &QTabWidget::currentChanged, this, [this] {
    if (PCAdditional->currentWidget() == TSCodeNumber && PCCodeNumbers->count() > 0) {
      if (PCCodeNumbers->currentIndex() < 0)
        PCCodeNumbers->setCurrentIndex(0);
      PCCodeNumbers->MarkCurrentChosen();
    }
  });
  connect(SplitterLeft, &QSplitter::splitterMoved, this, [this] {
    ArrangeLineGrids();
    ArrangeProductIcons();
  });
  connect(SplitterHorz, &QSplitter::splitterMoved, this, [this] { FProductFamilies->ResizeFrame(); });
  connect(BtnCollapseLeft, &QToolButton::toggled, this, [this](bool Collapsed) {
    PanelLeftClient->setVisible(!Collapsed);
    LblRefrigerant->setVisible(!Collapsed);
    CBRefrigerant->setVisible(!Collapsed);
    LblSys->setVisible(!Collapsed);
    BtnCollapseLeft->setArrowType(Collapsed ? Qt::RightArrow : Qt::LeftArrow);
    SplitterLeft->setSizes({Collapsed ? BtnCollapseLeft->sizeHint().width() + 8 : LineLeftColumnWidth, width()});
    ArrangeLineGrids();
  });
  connect(MinMaxPanelOpCond, &QToolButton::toggled, this, [this](bool Collapsed) {
    PanelOpCondClient->setVisible(!Collapsed);
    PanelSelectionCriteria->setVisible(!Collapsed);
    MinMaxPanelOpCond->setArrowType(Collapsed ? Qt::DownArrow : Qt::UpArrow);
    MinMaxPanelOpCond->setText(Collapsed ? Q("  " + fp::tr("Operating conditions")) : QString());
  });
  connect(MinMaxPanelDetails, &QToolButton::toggled, this, [this](bool Collapsed) { SetDetailsExpanded(!Collapsed); });
}

bool TFrameNewLine::eventFilter(QObject* Watched, QEvent* Event) {
  if (LVProducts != nullptr && Watched == LVProducts->viewport() && Event->type() == QEvent::Resize)
    ArrangeProductIcons();
  return TSelectionFrame::eventFilter(Watched, Event);
}

void TFrameNewLine::resizeEvent(QResizeEvent* Event) {
  TSelectionFrame::resizeEvent(Event);
  ArrangeLineGrids();
  if (FProductFamilies != nullptr)
    FProductFamilies->ResizeFrame();
}

// ---- binding ----

bool TFrameNewLine::IsTrans() const {
  return FSelectionLine != nullptr && FSelectionLine->OperatingConditions().SystemType == TSystemType::stTranscritical;
}

const TPreferences* TFrameNewLine::Preferences() const { return LineScreenServices().CurrentPreferences(); }

void TFrameNewLine::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  FSelectionLine = dynamic_cast<TACSelectionLine*>(ASelection);
  FPresenter.SetSelectionLine(FSelectionLine);
  if (FSelectionLine == nullptr)
    return;
  const TSystemType system = FSelectionLine->OperatingConditions().SystemType;
  if (IsTrans()) {
    FOpCond = FOpCondTrans;
    FOpCondSub->hide();
    FOpCondTrans->show();
    CBRefrigerant->setEnabled(false);
  } else {
    FOpCond = FOpCondSub;
    FOpCondTrans->hide();
    FOpCondSub->show();
    CBRefrigerant->setEnabled(true);
  }
  FSelectionLine->OnSelectionNameChanged = [this](TFrostplannerSelection&) { UpdatePerformanceGraph(); };
  FOpCondSub->SetSelectionLine(FSelectionLine);
  FOpCondTrans->SetSelectionLine(FSelectionLine);
  FSelectionCriteria->SetSelectionLine(FSelectionLine);
  FProductFamilies->SetSelectionLine(FSelectionLine);
  FProductFamilies->SetEnableDragging(true);
  UpdateLineEnds();
  // The size a reopened empty line holds, before the criteria fill the connection boxes anew.
  const double heldSize = FSelectionCriteria->SelectedConnectorID();

  FillProductTypes();
  FOpCond->UpdateSelectedLine(system);
  FSelectionCriteria->UpdateSelectedLine(0);
  UpdateSystemLabel();
  FillRefrigerants();
  SetOperatingConditions();

  FFrameInit = true;
  if (FSelectionLine->Count() > 0) {
    // The pipes take the roughness of the preference set in use, as they do when the user
    // chooses another set: opening a line gives what switching to that set gives.
    FSelectionLine->UpdatePipeRoughness();
    FillLineGrid(true);
    // Inputs typed into the line (lengths, angles, openings) hold for every candidate of their
    // position, which the reopened line rated anew.
    FGrid.ApplyShownValues();
    UpdatePerformanceGraph();
    ShowDetailsPanel(true);
    // The line opens at its start. Scrolling to the first component instead scrolled a grid not
    // yet laid out (a station's line page behind its tab) by the caption column's width.
    SGLine->horizontalScrollBar()->setValue(SGLine->horizontalScrollBar()->minimum());
  } else {
    if (heldSize > 0.0)
      FSelectionCriteria->KeepConnectionSize(heldSize);
    else
      FSelectionCriteria->UpdateSizeFromCalculation(true);
    FillLineGrid(false);
  }
  FFrameInit = false;
  UpdateVisibleTabs();
  ArrangeLineGrids();
  FOpCond->UpdateCBWidths();
}

bool TFrameNewLine::GetHasSelection() const { return FSelectionLine != nullptr && FSelectionLine->Count() > 0; }

void TFrameNewLine::SyncOpCond() {
  FPresenter.SetPartOfApplication(true);
  FOpCondSub->SyncOpCond();
}

void TFrameNewLine::UpdateSystemLabel() {
  if (FSelectionLine == nullptr)
    return;
  const TSystemType system = FSelectionLine->OperatingConditions().SystemType;
  const TLineType line = FSelectionLine->Line().LineType();
  LblSys->setText(Q(FPresenter.SystemLineText()));
  LblSys->setToolTip(SystemLabelHint(system, line));
  // A long text shrinks, but never below 8 points.
  QFont font = LblSys->font();
  int pixels = font.pixelSize() > 0 ? font.pixelSize() : 16;
  const int room = std::max(PanelSLRTop->width(), LineLeftColumnWidth) - 25 - BtnCollapseLeft->sizeHint().width();
  while (pixels > 10 && QFontMetrics(font).horizontalAdvance(LblSys->text()) > room) {
    --pixels;
    font.setPixelSize(pixels);
  }
  LblSys->setFont(font);
}

void TFrameNewLine::UpdateLineEnds() {
  FLeftHeader.clear();
  FRightHeader.clear();
  FStartImage = QImage();
  FEndImage = QImage();
  if (FShowEnds && FSelectionLine != nullptr && ImagesDataModuleExists())
    ImagesDataModule().GetLineStartEndBitmap(FSelectionLine->OperatingConditions().SystemType,
                                             FSelectionLine->Line().LineType(), FStartImage, FEndImage, FLeftHeader,
                                             FRightHeader);
  LineModel->ShowEnds = FShowEnds;
  RightModel->ShowEnds = FShowEnds;
  LineModel->EndText = FLeftHeader;
  RightModel->EndText = FRightHeader;
  LineModel->EndPicture = FStartImage;
  RightModel->EndPicture = FEndImage;
}

// ---- refrigerant ----

void TFrameNewLine::FillRefrigerants() {
  FInternalCall = true;
  CBRefrigerant->clear();
  if (FRefrigerants != nullptr)
    for (int i = 0; i < FRefrigerants->Count(); ++i) {
      const TVarnoltRefrigerant& r = FRefrigerants->Items(i);
      if (r.Allowed())
        CBRefrigerant->addItem(Q(r.TotalName()), Q(r.RNumber()));
    }
  CBRefrigerant->setMaxVisibleItems(std::min(std::max(CBRefrigerant->count(), 1), 20));
  FInternalCall = false;
}

void TFrameNewLine::SelectRefrigerant(const std::string& RNum) {
  const bool was = FInternalCall;
  FInternalCall = true;
  int index = -1;
  for (int i = 0; i < CBRefrigerant->count(); ++i)
    if (SameText(CBRefrigerant->itemData(i).toString().toStdString(), RNum))
      index = i;
  if (index < 0 && !RNum.empty()) {
    CBRefrigerant->addItem(Q(RNum), Q(RNum));
    index = CBRefrigerant->count() - 1;
  }
  CBRefrigerant->setCurrentIndex(index);
  FInternalCall = was;
}

std::string TFrameNewLine::RefrigerantOfCB() const {
  return CBRefrigerant->currentIndex() < 0 ? std::string() : CBRefrigerant->currentData().toString().toStdString();
}

void TFrameNewLine::SetOperatingConditions() {
  if (FSelectionLine == nullptr)
    return;
  const std::string oldR = RefrigerantOfCB();
  const std::string newR = FSelectionLine->OperatingConditions().Refrigerant();
  std::string error;
  if (!FOpCond->UpdateRefrigerant(IsTrans(), oldR, newR, error))
    ShowRefrigerantError(error, oldR);
  SelectRefrigerant(FSelectionLine->OperatingConditions().Refrigerant());
  FOpCond->SetOperatingConditions();
  TACComponentFunction cf = 0;
  if (FProductFamilies->QVZSelection())
    cf = TQVZValve::StationFunction;
  else if (const TFamilyListItem* family = FProductFamilies->SelectedFamily())
    cf = family->FComponentFunc;
  FSelectionCriteria->SetDefaultSelectionCriteria(cf);
  CalculateSystem();
}

void TFrameNewLine::CBRefrigerantChange() {
  if (FInternalCall || FSelectionLine == nullptr)
    return;
  RefrigerantChanged();
  FillProductTypes();
}

void TFrameNewLine::RefrigerantChanged() {
  if (FSelectionLine == nullptr)
    return;
  const std::string oldR = FSelectionLine->OperatingConditions().Refrigerant();
  const std::string newR = RefrigerantOfCB();
  if (const std::optional<std::string> refusal = RefrigerantRefusal(*FSelectionLine, newR)) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), *refusal);
    SelectRefrigerant(oldR);
    return;
  }
  if (SameText(oldR, newR))
    return;
  std::string error;
  if (!FOpCond->UpdateRefrigerant(false, oldR, newR, error)) {
    ShowRefrigerantError(error, newR);
    SelectRefrigerant(oldR);
  }
  FProductFamilies->Clear();
  UpdateSystem();
  FSelectionCriteria->UpdateConnections();
  FSelectionCriteria->UpdateSizeFromCalculation(true);
  ReCalculateSelected();
  DoConditionChanged();
}

void TFrameNewLine::RefreshRefrigerants() {
  std::string r = RefrigerantOfCB();
  if (r.empty())
    r = "R134a";
  FillRefrigerants();
  bool offered = false;
  for (int i = 0; i < CBRefrigerant->count(); ++i)
    offered = offered || SameText(CBRefrigerant->itemData(i).toString().toStdString(), r);
  if (!offered) {
    SelectRefrigerant("R134a");
    RefrigerantChanged();
  } else {
    SelectRefrigerant(r);
  }
}

// ---- the recalculation chain ----

void TFrameNewLine::ReadOperatingConditions() {
  if (!IsTrans())
    FSelectionLine->OperatingConditions().SetRefrigerant(RefrigerantOfCB());
  FOpCond->GetOperatingConditions(FSelectionLine->OperatingConditions().SystemType);
}

void TFrameNewLine::CalculateSystem() {
  FSelectionCriteria->SetMaxDP(FOpCond->MaxDP());
  FSelectionLine->SystemCalculate();
  FOpCond->UpdateCalculationResults();
  ShowSystemDetails();
}

void TFrameNewLine::ShowSystemDetails() {
  FSystemPerformance->AddSystem(&FSelectionLine->RefrigerationSystem(), true);
}

void TFrameNewLine::UpdateSystem() {
  if (FSelectionLine == nullptr)
    return;
  ReadOperatingConditions();
  CalculateSystem();
}

void TFrameNewLine::SetFloatSelection(bool HasFloat) { FOpCondSub->SetFloatSelection(HasFloat); }

void TFrameNewLine::GetSelectionInfo(TACLineComponentSelectionInfo& Info, TACComponentSelectionType Type,
                                     TACComponentFunction Function) {
  FSelectionCriteria->GetSelectionInfo(Info, Type, Function);
}

void TFrameNewLine::UpdateSelectedConnectorSize() { FSelectionCriteria->UpdateSelectedConnectorSize(); }

bool TFrameNewLine::UpdateSizeCriteria() {
  FSelectionCriteria->UpdateSelectedConnectorSize();
  const auto* connector = dynamic_cast<const TConnector*>(FSelectionLine->ConnectorSelection().Selected());
  if (connector == nullptr)
    return false;
  const TComponentConnection baseSize =
      connector->ComponentConnections().Count() > 0 ? connector->ComponentConnections()[0] : TComponentConnection();
  FSelectionLine->UpdateSizeSelectionCriterias(baseSize, ModelSettings().LineSelectionCriteria);
  return true;
}

void TFrameNewLine::UpdateRecommendedSelection() {
  if (FSelectionLine == nullptr || !UpdateSizeCriteria())
    return;
  if (const TPreferences* preferences = Preferences())
    FSelectionLine->UpdateRecommended(preferences->FDefaultSelectionValues);
  FillLineGrid(false);
  UpdatePerformanceGraph();
}

void TFrameNewLine::UpdateRecommendedItem(int LineIdx, bool Refresh) {
  if (FSelectionLine == nullptr || !UpdateSizeCriteria())
    return;
  if (const TPreferences* preferences = Preferences())
    FSelectionLine->UpdateRecommendedIdx(LineIdx, preferences->FDefaultSelectionValues);
  if (Refresh) {
    FillLineGrid(false);
    UpdatePerformanceGraph();
  }
}

void TFrameNewLine::ReCalculateSelected() {
  if (FSelectionLine == nullptr)
    return;
  FSelectionCriteria->UpdateSelectedConnectorSize();
  if (FSelectionLine->ConnectorSelection().Selected() == nullptr)
    return;
  FSelectionLine->ReCalculate(true);
  FillLineGrid(false);
  UpdatePerformanceGraph();
}

void TFrameNewLine::OpCondChanged() {
  if (Deleting() || FSelectionLine == nullptr)
    return;
  UpdateSystem();
  if (FSelectionLine->Count() > 0)
    FSelectionCriteria->UpdateVelocity();
  else
    FSelectionCriteria->UpdateSizeFromCalculation(true);
  UpdateRecommendedSelection();
  DoConditionChanged();
}

void TFrameNewLine::CriteriaChanged() {
  if (Deleting() || FSelectionLine == nullptr)
    return;
  UpdateSystem();
  UpdateRecommendedSelection();
}

void TFrameNewLine::RefreshSelection() {
  if (FSelectionLine == nullptr)
    return;
  UpdateVisibleTabs();
  // Other preferences or units change what a new choice is made from, not the size the engineer
  // chose for an empty line: switching back could not give it back.
  const double chosenSize = FSelectionLine->Count() == 0 ? FSelectionCriteria->SelectedConnectorID() : 0.0;
  FSelectionLine->UpdatePipeRoughness();
  FSelectionCriteria->UpdateConnections();
  UpdateSystem();
  if (FSelectionLine->Count() > 0)
    FSelectionCriteria->UpdateVelocity();
  else if (chosenSize > 0.0)
    FSelectionCriteria->KeepConnectionSize(chosenSize);
  else
    FSelectionCriteria->UpdateSizeFromCalculation(true);
  ReCalculateSelected();
  UpdateRecommendedSelection();
  FillProductTypes();
}

void TFrameNewLine::RefreshUnits() {
  if (FSelectionLine == nullptr)
    return;
  // The line, its cycle and the graph's curves stay as calculated; only what shows them changes.
  FOpCond->UpdateCalculationResults();
  ShowSystemDetails();
  FillLineGrid(false);
  UpdateCodeNumberSelection();
  FPerformanceGraph->RedrawPerformance();
}

void TFrameNewLine::UpdatePerformanceGraph() {
  UpdateCodeNumberSelection();
  const TPreferences* preferences = Preferences();
  if (!FCreatePLPlots || FSelectionLine == nullptr || preferences == nullptr || !preferences->FShowPerformanceDetails)
    return;
  if (FSelectionLine->Count() == 0)
    return;
  const TOperatingConditions& c = FSelectionLine->OperatingConditions();
  const std::vector<std::string> title{
      FSelectionLine->SelectionName(), LineTypeToString(FSelectionLine->Line().LineType()) + " (" +
                                           SystemTypeToString(c.SystemType) + ". " + c.Refrigerant() + ")"};
  // The graph's frame stays; only its curves are computed anew.
  if (FPerformanceGraph->UpdatePerformance(*FSelectionLine, title)) {
    PanelValveIsTooLarge->hide();
    FPerformanceGraph->show();
  } else {
    PanelValveIsTooLarge->setText(Q(fp::tr("Capacity too low or too high to display performance graph")));
    FPerformanceGraph->hide();
    PanelValveIsTooLarge->show();
  }
}

// ---- the grid ----

void TFrameNewLine::FillLineGrid(bool ReCalc) {
  FGrid.Fill(FSelectionLine, ReCalc);
  LineModel->DeleteColumns = FDeleteColumns;
  LineModel->Refresh();
  RightModel->Refresh();
  SizeGrids();
  if (FSelectionLine != nullptr)
    FCompPerformance->AddPerformance(PCPerformanceDetails, *FSelectionLine);
  SetDetailsTabVisible(TSCodeNumber, Q(fp::tr("Code number selection")), FGrid.HasCodeNumbers());
  ArrangeLineGrids();
}

void TFrameNewLine::SizeGrids() {
  SGLine->resizeColumnsToContents();
  SGLine->resizeRowsToContents();
  SGLine->setRowHeight(TLineGrid::HeaderRow, HeaderRowHeight);
  if (!FStartImage.isNull())
    SGLine->setRowHeight(TLineGrid::PictureRow,
                         std::max(SGLine->rowHeight(TLineGrid::PictureRow), FStartImage.height() + 4));
  // The empty line shows one empty column as wide as the captions.
  if (FGrid.ColumnCount() > 1 && FGrid.ItemOfColumn(1) < 0)
    SGLine->setColumnWidth(1, SGLine->columnWidth(0));
  SGRight->resizeColumnsToContents();
  SGRight->setColumnWidth(0, std::max(SGRight->columnWidth(0), std::max(FEndImage.width() + 8, 80)));
  for (int row = 0; row < FGrid.RowCount(); ++row)
    SGRight->setRowHeight(row, SGLine->rowHeight(row));
  const int height = GridHeight() + SGLine->horizontalScrollBar()->sizeHint().height() + 5;
  // Every row of the grid is a result the user reads: a window too low for the grid and the curve
  // scrolls the page rather than the grid inside it.
  PanelSelParent->setMinimumHeight(height);
  PanelSelParent->setMaximumHeight(height);
  // The selection panel fits the grid; the details take the rest.
  const int total = SplitterSelectionDetail->height();
  if (total > height)
    SplitterSelectionDetail->setSizes({height, total - height});
}

bool TFrameNewLine::GetGridthWidths(int& LineW, int& RightW) const {
  LineW = 0;
  RightW = 0;
  if (SGLine == nullptr || SGRight == nullptr)
    return false;
  for (int c = 0; c < LineModel->columnCount(); ++c)
    LineW += SGLine->columnWidth(c);
  LineW += 5;
  RightW = SGRight->columnWidth(0) + SGRight->verticalScrollBar()->sizeHint().width() + 5;
  return true;
}

int TFrameNewLine::GridHeight() const {
  int height = 0;
  for (int r = 0; r < LineModel->rowCount(); ++r)
    height += SGLine->rowHeight(r);
  return height;
}

void TFrameNewLine::ArrangeLineGrids() {
  if (PanelSelParent == nullptr || SGLine == nullptr || PanelLineRight == nullptr)
    return;
  int lineW = 0;
  int rightW = 0;
  if (!GetGridthWidths(lineW, rightW))
    return;
  SGRight->setFixedWidth(rightW);
  // The totals stand right of the last column, or at the right edge once the line fills it: the
  // line's grid is never wider than its columns and the panel of the totals takes the rest. The
  // layout does the placing, so that it follows every later width of the panel, also one that
  // comes while the page is hidden.
  SGLine->setMaximumWidth(lineW);
}

void TFrameNewLine::SetDetailsTabVisible(QWidget* Tab, const QString&, bool Visible) {
  const int index = PCAdditional->indexOf(Tab);
  if (index >= 0)
    PCAdditional->setTabVisible(index, Visible);
}

void TFrameNewLine::SetPerformanceTabsVisible(bool Visible) {
  SetDetailsTabVisible(TSPerformanceCurve, {}, Visible);
  SetDetailsTabVisible(TSPerformanceDetails, {}, Visible);
}

bool TFrameNewLine::HasDetailTabs() const {
  for (int i = 0; i < PCAdditional->count(); ++i)
    if (PCAdditional->isTabVisible(i))
      return true;
  return false;
}

void TFrameNewLine::ShowDetailsPanel(bool Show) {
  PanelDetailsParent->setVisible(Show && HasDetailTabs());
  ArrangeLineGrids();
}

void TFrameNewLine::SetDetailsExpanded(bool Expanded) {
  FDetailsExpanded = Expanded;
  PCAdditional->setVisible(Expanded);
  MinMaxPanelDetails->setArrowType(Expanded ? Qt::DownArrow : Qt::UpArrow);
  MinMaxPanelDetails->setText(Expanded ? QString() : Q(fp::tr("Performance")));
  FCreatePLPlots = Expanded;
  if (Expanded)
    UpdatePerformanceGraph();
}

void TFrameNewLine::UpdateVisibleTabs() {
  const TPreferences* preferences = Preferences();
  const bool performance = preferences != nullptr && preferences->FShowPerformanceDetails;
  SetPerformanceTabsVisible(performance);
  if (FSelectionLine != nullptr)
    SetLineReportItems(*FSelectionLine, performance);
  if (HasDetailTabs())
    PanelDetailsParent->setVisible(PanelDetailsParent->isVisibleTo(this) ||
                                   (FSelectionLine != nullptr && FSelectionLine->Count() > 0));
  else
    PanelDetailsParent->hide();
}

// ---- product types ----

std::vector<TACComponentSelectionType> TFrameNewLine::OfferedProductTypes() const {
  std::vector<TACComponentSelectionType> types;
  for (const auto& item : FProductItemList)
    types.push_back(item->CompType);
  return types;
}

void TFrameNewLine::FillProductTypes() {
  // The kind of component and the family the engineer looks at stay shown when the list is made
  // again (preferences applied, another refrigerant) and still offers them.
  const bool productShown = FCurrentProduct != nullptr;
  const TACComponentSelectionType shownType =
      productShown ? FCurrentProduct->CompType : TACComponentSelectionType::stMultifunction;
  const TFamilyListItem* shownFamily = FProductFamilies->SelectedFamily();
  const std::string family = shownFamily != nullptr ? shownFamily->FFamilyName : std::string();
  const std::string familyDisplay = shownFamily != nullptr ? shownFamily->DisplayName() : std::string();
  const TACComponentFunction familyFunction = shownFamily != nullptr ? shownFamily->FComponentFunc : 0;
  FProductFamilies->Clear();
  FCurrentProduct = nullptr;
  const QSignalBlocker blocker(LVProducts);
  LVProducts->clear();
  FProductItemList.clear();
  if (FSelectionLine == nullptr)
    return;
  const auto hasProducts = [this](TACComponentSelectionType Type) { return FProductFamilies->FamilyHasProducts(Type, false); };
  for (const TLineProductOffer& offer : FPresenter.OfferedProductTypes(hasProducts)) {
    auto* entry = new QListWidgetItem(Q(offer.Caption), LVProducts);
    const QImage picture = ProductPicture(offer.PictureCode, TCommercialIndustrial::ciCommercial, {});
    if (!picture.isNull())
      entry->setIcon(QIcon(QPixmap::fromImage(picture)));
    entry->setData(Qt::UserRole, static_cast<int>(FProductItemList.size()));
    entry->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FProductItemList.push_back(std::make_unique<TProductItem>(TProductItem{offer.CompType}));
  }
  ArrangeProductIcons();
  for (int row = 0; productShown && row < LVProducts->count(); ++row)
    if (FProductItemList[static_cast<std::size_t>(row)]->CompType == shownType) {
      LVProducts->setCurrentRow(row);
      FCurrentProduct = FProductItemList[static_cast<std::size_t>(row)].get();
      FProductFamilies->FillFamilyList(shownType, false);
      if (!familyDisplay.empty() &&
          !FProductFamilies->LBProductFamilies->findItems(Q(familyDisplay), Qt::MatchExactly).isEmpty()) {
        FProductFamilies->SetCurrentFamily(family);
        FProductFamilies->SetCurrentFamilyDisplay(familyDisplay);
        FProductFamilies->SelectFamily(familyFunction);
      }
      break;
    }
}

void TFrameNewLine::ArrangeProductIcons() {
  const TIconSpacing spacing =
      ProductIconSpacing(LVProducts->viewport()->width(), LVProducts->viewport()->height(), ProductIconSize);
  const int width = std::max(spacing.Horizontal, 1);
  const int height = std::max(spacing.Vertical, ProductIconSize + 2 * fontMetrics().height() + 4);
  // A cell is never narrower than an icon with room for a short caption beside it, nor than the
  // longest word of a caption ("Thermostatic"), which a caption cannot wrap.
  int longestWord = 0;
  const QFontMetrics metrics = LVProducts->fontMetrics();
  for (int i = 0; i < LVProducts->count(); ++i)
    for (const QString& word : LVProducts->item(i)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
      longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
  LVProducts->setGridSize(QSize(std::max({width, ProductIconSize + 30, longestWord + 12}), height));
  LVProducts->viewport()->update();
}

void TFrameNewLine::LVProductsSelectItem(QListWidgetItem* Item) {
  const int index = Item->data(Qt::UserRole).toInt();
  if (index < 0 || index >= static_cast<int>(FProductItemList.size()))
    return;
  FCurrentProduct = FProductItemList[static_cast<std::size_t>(index)].get();
  FProductFamilies->FillFamilyList(FCurrentProduct->CompType, !FFrameInit);
}

void TFrameNewLine::LineFamilyChanged() {
  TACComponentFunction cf = 0;
  if (FProductFamilies->QVZSelection())
    cf = TQVZValve::StationFunction;
  else if (const TFamilyListItem* family = FProductFamilies->SelectedFamily())
    cf = family->FComponentFunc;
  FSelectionCriteria->SetupSelectionCriteria(FProductFamilies->CurrentFamily(), cf);
}

// ---- adding, deleting, editing ----

void TFrameNewLine::InsertSelectedFamily(int ACol) {
  if (FSelectionLine == nullptr)
    return;
  const int compPos = FPresenter.DropPosition(ACol);
  if (!AddFamilyToLine(compPos))
    return;
  FillLineGrid(false);
  UpdatePerformanceGraph();
  ShowDetailsPanel(true);
  const int shown = FPresenter.ColumnOfAddedPosition(compPos);
  if (shown >= 1 && shown < LineModel->columnCount())
    SGLine->scrollTo(LineModel->index(TLineGrid::PictureRow, shown), QAbstractItemView::PositionAtCenter);
}

void TFrameNewLine::AppendSelectedFamily() { InsertSelectedFamily(-1); }

bool TFrameNewLine::AddFamilyToLine(int CompPos) {
  if (FSelectionLine == nullptr || FCurrentProduct == nullptr)
    return false;
  TLineFamilyChoice choice;
  choice.CompType = FCurrentProduct->CompType;
  choice.Family = FProductFamilies->CurrentFamily();
  choice.Station = FProductFamilies->QVZSelection();
  if (const TFamilyListItem* family = FProductFamilies->SelectedFamily())
    choice.Function = family->FComponentFunc;
  if (choice.Station) {
    choice.Favorite = FProductFamilies->SelectedFavorite();
    choice.CreatedFromFavorite = FProductFamilies->QVZCreatedFromFavorite();
  }
  return FPresenter.AddFamily(choice, CompPos);
}

void TFrameNewLine::ClearLine() {
  FProductFamilies->Clear();
  FCurrentProduct = nullptr;
  const QSignalBlocker blocker(LVProducts);
  LVProducts->setCurrentRow(-1);
  LVProducts->clearSelection();
}

void TFrameNewLine::DeleteLineComponent(int ACol) {
  FInternalCall = true;
  int codeNumPage = -1;
  if (FPresenter.DeletePosition(ACol, codeNumPage)) {
    PCCodeNumbers->RemoveSheet(codeNumPage);
    if (FSelectionLine->Count() == 0)
      ClearLine();
    ArrangeLineGrids();
    ReCalculateSelected();
    if (FSelectionLine->Count() == 0) {
      FSelectionCriteria->UpdateSizeFromCalculation(true);
      // The line's columns go with it: one empty column again.
      FillLineGrid(false);
      ShowDetailsPanel(false);
    }
  }
  FInternalCall = false;
}

void TFrameNewLine::SGLineColumnMoved(int FromIndex, int ToIndex) {
  if (!FInternalCall && FPresenter.MovePosition(FromIndex, ToIndex))
    ReCalculateSelected();
}

void TFrameNewLine::SGLineEditCellDone(int ACol, int ARow, const std::string& Text) {
  if (!FPresenter.EditCell(ACol, ARow, Text))
    return;
  ReCalculateSelected();
  ArrangeLineGrids();
  DoConditionChanged();
}

bool TFrameNewLine::MouseOverDeleteImage(int ACol, const QPoint& ViewportPos) const {
  if (ACol < 1 || FGrid.ItemOfColumn(ACol) < 0)
    return false;
  const QRect cell = SGLine->visualRect(LineModel->index(TLineGrid::HeaderRow, ACol));
  const int r = cell.right() + 1;
  const int b = cell.bottom() + 1;
  return r - 21 < ViewportPos.x() && ViewportPos.x() < r - 2 && b - 19 < ViewportPos.y() && ViewportPos.y() < b - 2;
}

void TFrameNewLine::ShowComponentDetails(int ACol, int ARow) {
  const int lineIdx = FGrid.ItemOfColumn(ACol);
  if (lineIdx < 0)
    return;
  bool defaultHandling = true;
  if (OnShowDetails)
    OnShowDetails(this, lineIdx, defaultHandling);
  if (!defaultHandling)
    return;
  FInDetailsMode = true;
  const QRect cell = SGLine->visualRect(LineModel->index(ARow, ACol));
  const QPoint at = SGLine->viewport()->mapToGlobal(cell.bottomLeft());
  UpdateRecommendedItem(lineIdx, false);
  TACComponentSelection& position = FSelectionLine->Items(lineIdx);
  const TACComponent* selected = position.Selected();
  if (selected != nullptr && selected->ComponentFunction() == TQVZValve::StationFunction) {
    TLineQVZDetailsGridDlg dialog(this, &FColumns);
    dialog.DisplayValve(position, FSelectionLine->OperatingConditions().SystemType, nullptr, false);
    PlaceDetailsDialog(dialog, at, QSize(std::max(dialog.GridWidth(), 300), dialog.GridHeight()), dialog.MinimumHeight());
    dialog.exec();
    if (dialog.HasChanged()) {
      FInDetailsMode = false;
      ReCalculateSelected();
    }
  } else {
    TLineCompDetailsGridDlg dialog(this, &FColumns);
    dialog.SetupGrid(*FSelectionLine, lineIdx);
    dialog.SetTranslatedName(selected != nullptr ? PipeFittingFunctionToString(selected->ComponentFunction()) : "");
    PlaceDetailsDialog(dialog, at, QSize(std::max(dialog.GridWidth(), 300), dialog.GridHeight()), dialog.MinimumHeight());
    if (dialog.exec() == QDialog::Accepted) {
      FInDetailsMode = false;
      ReCalculateSelected();
    }
  }
  FInDetailsMode = false;
  FillLineGrid(false);
}

// ---- properties ----

void TFrameNewLine::SetCreateButtons(bool Value) {
  FCreateButtons = Value;
  SGLine->viewport()->update();
  ArrangeLineGrids();
}

void TFrameNewLine::SetDeleteColumns(bool Value) {
  FDeleteColumns = Value;
  LineModel->DeleteColumns = Value;
  LineModel->Refresh();
  ArrangeLineGrids();
}

void TFrameNewLine::SetShowEnds(bool Value) {
  FShowEnds = Value;
  UpdateLineEnds();
  LineModel->Refresh();
  RightModel->Refresh();
}

// ---- code numbers ----

void TFrameNewLine::UpdateCodeNumberSelection() {
  if (FSelectionLine == nullptr)
    return;
  for (int i = 0; i < FSelectionLine->Count(); ++i) {
    TACComponentSelection& item = FSelectionLine->Items(i);
    if (item.CodeNumPageID() < 0)
      item.SetCodeNumPageID(PCCodeNumbers->AddSheet(i));
    TFrameACCodeNumbers* codes = PCCodeNumbers->SheetAt(i);
    auto* component = dynamic_cast<TLineComponent*>(item.Selected());
    if (codes == nullptr || component == nullptr)
      continue;
    PCCodeNumbers->setTabText(i, Q(GetComponentDescription(*component, false)));
    codes->AddProduct(component, FSelectionLine->OperatingConditions().Refrigerant());
    if (PCAdditional->currentWidget() == TSCodeNumber && PCCodeNumbers->currentIndex() == i &&
        PanelDetailsParent->isVisibleTo(this))
      codes->SetHasSelectedCodeNumber(true);
  }
}

// ---- report ----

TLineReportSettings TFrameNewLine::ReportSettings() const {
  TLineReportSettings settings;
  settings.ExplodeQVZ = ExplodeQVZ();
  settings.ReportCaption = ReportCaption();
  settings.IncludePiping = IncludePipingInBOM();
  settings.CodeNumbersShown = PCAdditional->isTabVisible(PCAdditional->indexOf(TSCodeNumber));
  return settings;
}

const TCodeNumberSelection* TFrameNewLine::CodeNumbers(int CodeNumPageID) {
  TFrameACCodeNumbers* codes = PCCodeNumbers->Sheet(CodeNumPageID);
  return codes != nullptr ? &codes->Selection() : nullptr;
}

void TFrameNewLine::AddConditionsToReport(TSystemType System, TColumnBand& Band) {
  FOpCond->AddOperatingConditionsToReport(System, Band);
}

void TFrameNewLine::AddCriteriaToReport(TColumnBand& Band) { FSelectionCriteria->AddSelectionCriteriaToReport(Band); }

void TFrameNewLine::AddPerformanceCurveToReport(TBaseReportBandList& BandList) {
  FPerformanceGraph->AddReportItems(BandList, PCAdditional->tabText(PCAdditional->indexOf(TSPerformanceCurve)).toStdString());
}

void TFrameNewLine::AddSystemPerformanceToReport(TBaseReportBandList& BandList, bool WithCurve) {
  FSystemPerformance->AddReportItems(BandList, WithCurve);
}

void TFrameNewLine::AddComponentPerformanceToReport(TBaseReportBandList& BandList) {
  FCompPerformance->AddReportItems(BandList);
}

void TFrameNewLine::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) {
  FPresenter.AddReportItems(BandList, ItemsToAdd, ReportSettings());
}

void TFrameNewLine::GetBOM(TBomList& AList) { FPresenter.AddBOM(AList, ReportSettings()); }

// ---- the line as a picture ----

void TFrameNewLine::CalculateMaxTextWidthHeight(int BtnW, int& MaxW, int& MaxH) const {
  const QSize largest = LargestLineCaption(LineCaptions(FGrid, PositionCount()), BtnW, SGLine->font());
  MaxW = largest.width();
  MaxH = largest.height();
}

QImage TFrameNewLine::GetLineBitmap() const { return LineBitmap(FGrid, PositionCount(), SGLine->font()); }

int TFrameNewLine::PositionCount() const { return FSelectionLine != nullptr ? FSelectionLine->Count() : 0; }

} // namespace fp
