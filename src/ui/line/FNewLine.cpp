/*
 * Puts together the page on which a line is built from components: the left column of choices, the
 * conditions and criteria, the line's two grids, and the details tabs below them. Signals from
 * these parts are handed to the presenter, which runs the calculation and calls back into this
 * class to read the conditions, show the results and refill the grids. Both grids draw on one
 * shared line grid, so a change of it has to reach both models. The constructor leaves an empty
 * page; InitFrame then binds a line, and several callbacks rely on one being bound. The curve and
 * the component pages are marked outdated and filled when they come into view or a report asks for
 * them.
 */
#include "ui/line/FNewLine.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "equations/CQVZValve.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "session/CResultColumns.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/FCompPerformance.h"
#include "ui/foundation/FReport.h"
#include "ui/foundation/FSystemLogPh.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/ULongWork.h"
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

// In pixels. SizeGrids gives the header row this height whatever its contents need, which leaves
// room for the hit area of MouseOverDeleteImage, reaching 19 pixels up from the cell's lower edge.
constexpr int HeaderRowHeight = 21;

// The performance graph takes a reference and so needs a controller in every case. With a null
// argument the main data module has to stand already, as its controller is used instead.
TUnitController& LineUnitsOr(TUnitController* Units) {
  if (Units != nullptr)
    return *Units;
  return MainDataModule().MainUnitController();
}

} // namespace

// ---- the screen ----

TFrameNewLine::TFrameNewLine(QWidget* Parent, TUnitController* Units, const TVarnoltRefrigerantList* Refrigerants,
                             TColumnHandlerList* Columns)
    : TSelectionFrame(Parent), FColumns(Columns != nullptr ? *Columns : LineScreenServices().Columns()),
      FRefrigerants(Refrigerants), FGrid(FColumns), FPresenter(FGrid, FColumns, *this) {
  BuildControls(Units);
  // Connected once all these controls stand, so that what they signal while being made reaches no
  // handler. The transcritical conditions do not exist yet and are connected by
  // MakeTransConditions.
  WireEvents();
  FSelectionCriteria->SetOnlySize();
  // FOpCond points to whichever conditions frame is in use. It is set before a line is bound so
  // that calls through it have a target; InitFrame switches it by the line's system type.
  FOpCond = FOpCondSub;
  FGrid.Fill(nullptr, false);
  LineModel->Refresh();
  RightModel->Refresh();
  ShowDetailsPanel(false);
  PCAdditional->setCurrentIndex(0);
  PCPerformanceDetails->setCurrentIndex(0);
  // Matches the details as they are made, unfolded. SetDetailsExpanded tells the presenter of
  // later changes.
  FPresenter.SetCurveShown(true);
}

TFrameNewLine::~TFrameNewLine() {
  // Comes first: OpCondChanged and CriteriaChanged test this flag, so a signal sent while the
  // controls are torn down starts no calculation.
  SetDeleting(true);
  // The component pages it put on the inner page control go while that control still stands.
  delete FCompPerformance;
  // The callback set in InitFrame captures this page. Without clearing it, a line that outlives
  // the page would call into a destroyed object at its next renaming. The line itself must still
  // exist at this point.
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
  FLeftColumn = new TFrameLineLeftColumn(SplitterLeft, FPresenter, FRefrigerants);
  // The left column makes and holds these controls. The pointers here are shortcuts for the page's
  // own methods, such as ClearFamilies and resizeEvent, and are not to be deleted through the
  // page.
  LblSys = FLeftColumn->LblSys;
  CBRefrigerant = FLeftColumn->CBRefrigerant;
  LVProducts = FLeftColumn->LVProducts;
  FProductFamilies = FLeftColumn->FProductFamilies;
  // The larger parts are each a part of their own for a window that answers while the screen is
  // made among others.
  BetweenScreenParts();
  SplitterLeft->addWidget(FLeftColumn);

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
  opCondClient->addWidget(FOpCondSub);
  // The transcritical conditions are made for the first transcritical line the screen shows.
  FUnits = Units;
  BetweenScreenParts();
  PanelSelectionCriteria = new QWidget(PanelOpCondParent);
  auto* criteria = new QVBoxLayout(PanelSelectionCriteria);
  criteria->setContentsMargins(0, 0, 0, 0);
  FSelectionCriteria = new TFrameSelectionCriteria(PanelSelectionCriteria, Units);
  criteria->addWidget(FSelectionCriteria);
  BetweenScreenParts();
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
  // Both models read the same FGrid: false gives the caption and component columns, true the
  // totals on the right. After FGrid changes, both need a Refresh or the two grids show different
  // states of the line.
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
  // Shares the curve's page with the graph. ShowCurveOrNote keeps one of the two visible and hides
  // the other.
  PanelValveIsTooLarge = new QLabel(TSPerformanceCurve);
  QFont large = PanelValveIsTooLarge->font();
  large.setBold(true);
  large.setPixelSize(13);
  PanelValveIsTooLarge->setFont(large);
  PanelValveIsTooLarge->setAlignment(Qt::AlignCenter);
  PanelValveIsTooLarge->hide();
  curve->addWidget(FPerformanceGraph);
  curve->addWidget(PanelValveIsTooLarge);
  // A curve that changed while its page was hidden is drawn when the page gets its Show event,
  // which eventFilter catches. Without the filter, opening the tab would show the old curve.
  TSPerformanceCurve->installEventFilter(this);
  BetweenScreenParts();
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
  BetweenScreenParts();
  TSComponentPerformance = new QWidget();
  PCPerformanceDetails->addTab(TSComponentPerformance, Q(fp::tr("System details")));
  auto* compPerformance = new QVBoxLayout(TSComponentPerformance);
  compPerformance->setContentsMargins(0, 0, 0, 0);
  FCompPerformance = new TFrameCompPerformance(TSComponentPerformance);
  compPerformance->addWidget(FCompPerformance);
  BetweenScreenParts();
  perf->addWidget(PCPerformanceDetails);
  TSCodeNumber = new QWidget();
  PCAdditional->addTab(TSCodeNumber, Q(fp::tr("Code number selection")));
  auto* codes = new QVBoxLayout(TSCodeNumber);
  codes->setContentsMargins(0, 0, 0, 0);
  PCCodeNumbers = new TCodeNumberTabs(TSCodeNumber);
  codes->addWidget(PCCodeNumbers);
  // The code-number page in view only because the preference set hides the tab the engineer had
  // open is no page the engineer went to: looking at its sheets chooses nothing (a click on a code
  // number does). Lent to a cold room's summary, the sheets are shown on request and do choose.
  PCCodeNumbers->LookingChooses = [this] {
    return FTabHiddenInView == nullptr || PCCodeNumbers->parentWidget() != TSCodeNumber;
  };
  details->addWidget(PCAdditional, 1);
  // The tall code-number tables on their page do not hold the curve's page open.
  SizeByCurrentPage(*PCAdditional);
  // The curve keeps the room it is read in (its chart's least height); a window too low for the
  // grid and the curve scrolls the page.
  SplitterSelectionDetail->addWidget(PanelDetailsParent);
  // Index 0 is the panel of the line grids, whose height SizeGrids fixes, and index 1 the details,
  // which therefore take the height left over.
  SplitterSelectionDetail->setStretchFactor(0, 0);
  SplitterSelectionDetail->setStretchFactor(1, 1);
  main->addWidget(SplitterSelectionDetail, 1);
  SplitterLeft->addWidget(PanelMain);
  SplitterLeft->setStretchFactor(0, 0);
  SplitterLeft->setStretchFactor(1, 1);
  // The splitter treats the sizes as shares of the room it has, so 1000 is no fixed width for the
  // main part; the stretch factors then give later growth to that part.
  SplitterLeft->setSizes({TFrameLineLeftColumn::ColumnWidth, 1000});
}

void TFrameNewLine::MakeTransConditions() {
  // Made once and kept: a second frame would also bring a second connection, and one change of the
  // conditions would then be calculated twice.
  if (FOpCondTrans != nullptr)
    return;
  FOpCondTrans = new TFrameOperatingConditionsTC(PanelOpCondClient, FUnits);
  // Stays hidden until InitFrame decides which of the two conditions frames is shown, as both
  // share one layout.
  FOpCondTrans->hide();
  PanelOpCondClient->layout()->addWidget(FOpCondTrans);
  connect(FOpCondTrans, &TFrameOperatingConditionsBase::opCondChanged, this, &TFrameNewLine::OpCondChanged);
}

void TFrameNewLine::WireEvents() {
  connect(FOpCondSub, &TFrameOperatingConditionsBase::opCondChanged, this, &TFrameNewLine::OpCondChanged);
  connect(FSelectionCriteria, &TFrameSelectionCriteria::criteriaChanged, this, &TFrameNewLine::CriteriaChanged);
  connect(FLeftColumn, &TFrameLineLeftColumn::familyChange, this, &TFrameNewLine::LineFamilyChanged);
  // A double click names no grid column, so -1 is passed and the presenter's DropPosition decides
  // where the component goes.
  connect(FLeftColumn, &TFrameLineLeftColumn::familyDoubleClicked, this, [this] { InsertSelectedFamily(-1); });
  connect(FLeftColumn, &TFrameLineLeftColumn::refrigerantChosen, this, [this] {
    if (FSelectionLine == nullptr)
      return;
    // The refrigerant is changed first, so that the product types are refilled after the presenter
    // has dealt with the line.
    RefrigerantChanged();
    FLeftColumn->FillProductTypes();
  });
  connect(PCAdditional, &QTabWidget::currentChanged, this, [this] {
    // FillComponentPages returns at once when the pages are up to date, so going back and forth
    // between the tabs costs nothing.
    if (PCAdditional->currentWidget() == TSPerformanceDetails)
      FillComponentPages();
    if (PCAdditional->currentWidget() == TSCodeNumber && PCCodeNumbers->count() > 0) {
      // With sheets but no current one the first is taken, because MarkCurrentChosen works on the
      // current sheet.
      if (PCCodeNumbers->currentIndex() < 0)
        PCCodeNumbers->setCurrentIndex(0);
      PCCodeNumbers->MarkCurrentChosen();
    }
  });
  connect(SplitterLeft, &QSplitter::splitterMoved, this, [this] {
    ArrangeLineGrids();
    FLeftColumn->ArrangeProductIcons();
  });
  connect(FLeftColumn, &TFrameLineLeftColumn::collapsed, this, [this](bool Collapsed) {
    // Folded, the column keeps just the width of its own button and a margin, so that it can be
    // opened again: a button 20 pixels wide leaves 28.
    const int folded = FLeftColumn->BtnCollapseLeft->sizeHint().width() + 8;
    SplitterLeft->setSizes({Collapsed ? folded : TFrameLineLeftColumn::ColumnWidth, width()});
    ArrangeLineGrids();
  });
  connect(MinMaxPanelOpCond, &QToolButton::toggled, this, [this](bool Collapsed) {
    // The conditions and the criteria fold together. The button stands in a row outside both
    // panels and so stays within reach to unfold them.
    PanelOpCondClient->setVisible(!Collapsed);
    PanelSelectionCriteria->setVisible(!Collapsed);
    MinMaxPanelOpCond->setArrowType(Collapsed ? Qt::DownArrow : Qt::UpArrow);
    MinMaxPanelOpCond->setText(Collapsed ? Q("  " + fp::tr("Operating conditions")) : QString());
  });
  // The button is checked when folded, hence the negation.
  connect(MinMaxPanelDetails, &QToolButton::toggled, this, [this](bool Collapsed) { SetDetailsExpanded(!Collapsed); });
}

void TFrameNewLine::resizeEvent(QResizeEvent* Event) {
  TSelectionFrame::resizeEvent(Event);
  ArrangeLineGrids();
  // A resize may arrive before the controls exist. This test and the ones in ArrangeLineGrids let
  // such an event pass.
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
  // A selection of another kind gives null. The presenter is told so as well, and the steps below,
  // which all need a line, are left out.
  FSelectionLine = dynamic_cast<TACSelectionLine*>(ASelection);
  FPresenter.SetSelectionLine(FSelectionLine);
  if (FSelectionLine == nullptr)
    return;
  const TSystemType system = FSelectionLine->OperatingConditions().SystemType;
  if (IsTrans()) {
    // The transcritical frame must exist before FOpCond is pointed at it. The frame not in use is
    // hidden rather than deleted, so the page can be bound later to a line of the other kind.
    MakeTransConditions();
    FOpCond = FOpCondTrans;
    FOpCondSub->hide();
    FOpCondTrans->show();
  } else {
    FOpCond = FOpCondSub;
    if (FOpCondTrans != nullptr)
      FOpCondTrans->hide();
    FOpCondSub->show();
  }
  FLeftColumn->ShowLine(IsTrans());
  FSelectionLine->OnSelectionNameChanged = [this](TFrostplannerSelection&) { FPresenter.UpdatePerformanceGraph(); };
  // Both frames get the line whenever they exist, not just the one in view: SyncOpCond and
  // SetFloatSelection address the subcritical frame directly, whatever FOpCond points to.
  FOpCondSub->SetSelectionLine(FSelectionLine);
  if (FOpCondTrans != nullptr)
    FOpCondTrans->SetSelectionLine(FSelectionLine);
  FSelectionCriteria->SetSelectionLine(FSelectionLine);
  UpdateLineEnds();
  // The size a reopened empty line holds, before the criteria fill the connection boxes anew.
  const double heldSize = FSelectionCriteria->SelectedConnectorID();

  FLeftColumn->FillProductTypes();
  FOpCond->UpdateSelectedLine(system);
  FSelectionCriteria->UpdateSelectedLine(0);
  FLeftColumn->UpdateSystemLabel();
  // The box has to be filled before SetOperatingConditions, which reads the refrigerant shown in
  // it as the old one and the line's as the new one.
  FLeftColumn->FillRefrigerants();
  SetOperatingConditions();

  // The line's first calculation and its curve are parts of their own.
  BetweenScreenParts();
  FPresenter.BetweenParts = [] { BetweenScreenParts(); };
  // The column counts as opening just while LineOpened runs. A return put between the two
  // SetOpening calls would leave it in that state.
  FLeftColumn->SetOpening(true);
  if (FPresenter.LineOpened(heldSize)) {
    ShowDetailsPanel(true);
    // The line opens at its start. Scrolling to the first component instead scrolled a grid not
    // yet laid out (a station's line page behind its tab) by the caption column's width.
    SGLine->horizontalScrollBar()->setValue(SGLine->horizontalScrollBar()->minimum());
  }
  FLeftColumn->SetOpening(false);
  UpdateVisibleTabs();
  ArrangeLineGrids();
  FOpCond->UpdateCBWidths();
}

bool TFrameNewLine::GetHasSelection() const { return FSelectionLine != nullptr && FSelectionLine->Count() > 0; }

void TFrameNewLine::SetPartOfApplication() { FPresenter.SetPartOfApplication(true); }

void TFrameNewLine::SyncOpCond() { FOpCondSub->SyncOpCond(); }

void TFrameNewLine::UpdateLineEnds() {
  // Cleared first, so that with the ends switched off, without a line or without the images module
  // the models receive empty texts and null pictures instead of those of an earlier line.
  FLeftHeader.clear();
  FRightHeader.clear();
  FStartImage = QImage();
  FEndImage = QImage();
  if (FShowEnds && FSelectionLine != nullptr && ImagesDataModuleExists())
    ImagesDataModule().GetLineStartEndBitmap(FSelectionLine->OperatingConditions().SystemType,
                                             FSelectionLine->Line().LineType(), FStartImage, FEndImage, FLeftHeader,
                                             FRightHeader);
  // The models are handed the values but not refreshed here. The caller has to see to that, as
  // SetShowEnds does right after this call.
  LineModel->ShowEnds = FShowEnds;
  RightModel->ShowEnds = FShowEnds;
  LineModel->EndText = FLeftHeader;
  RightModel->EndText = FRightHeader;
  LineModel->EndPicture = FStartImage;
  RightModel->EndPicture = FEndImage;
}

// ---- refrigerant ----

void TFrameNewLine::SetOperatingConditions() {
  if (FSelectionLine == nullptr)
    return;
  // The old refrigerant is the one the page shows, the new one the line's own, since here the page
  // follows the line. A change made by the user goes the other way, through RefrigerantChanged.
  const std::string oldR = FLeftColumn->RefrigerantOfCB();
  const std::string newR = FSelectionLine->OperatingConditions().Refrigerant();
  std::string error;
  if (!FOpCond->UpdateRefrigerant(IsTrans(), oldR, newR, error))
    ShowRefrigerantError(error, oldR);
  // Read from the line again, so that the box agrees with what the line holds after the update,
  // whether that succeeded or not.
  FLeftColumn->SelectRefrigerant(FSelectionLine->OperatingConditions().Refrigerant());
  FOpCond->SetOperatingConditions();
  FSelectionCriteria->SetDefaultSelectionCriteria(FLeftColumn->ChosenFunction());
  // Comes last, once the refrigerant, the conditions and the default criteria are set, because the
  // calculation works on them.
  FPresenter.CalculateSystem();
}

void TFrameNewLine::RefrigerantChanged() { FPresenter.ChangeRefrigerant(FLeftColumn->RefrigerantOfCB()); }

void TFrameNewLine::RefreshRefrigerants() {
  if (FLeftColumn->RefreshRefrigerants())
    RefrigerantChanged();
}

// ---- the recalculation chain: the presenter runs it ----

void TFrameNewLine::UpdateSystem() { FPresenter.UpdateSystem(); }

void TFrameNewLine::ReCalculateSelected() { FPresenter.ReCalculateSelected(); }

void TFrameNewLine::FillLineGrid(bool ReCalc) { FPresenter.FillLineGrid(ReCalc); }

void TFrameNewLine::OpCondChanged() {
  if (!Deleting())
    FPresenter.ConditionsChanged();
}

void TFrameNewLine::CriteriaChanged() {
  if (!Deleting())
    FPresenter.CriteriaChanged();
}

void TFrameNewLine::RefreshSelection() {
  if (FSelectionLine == nullptr)
    return;
  // Other preferences rate the line anew, in the same units: a cell the engineer opened stays
  // open with what was typed into it, as the engineer has still to enter it.
  SGLine->RefillKeepingEdit(
      [this] {
        // The visible tabs and the report items follow the new preferences before the line is
        // rated again, so that the results are shown in the tabs that will remain.
        UpdateVisibleTabs();
        FPresenter.PreferencesChanged();
        FLeftColumn->FillProductTypes();
      },
      TLineGridView::TTypedText::ttKept);
}

// Text typed into an open cell is dropped here, unlike in RefreshSelection: a number meant in the
// former units would be taken for one in the new units, such as 5 bar for 5 psi.
void TFrameNewLine::RefreshUnits() {
  if (FSelectionLine == nullptr)
    return;
  // The line, its cycle and the graph's curves stay as calculated; only what shows them changes.
  // A cell the engineer opened stays open: the units are no end of the edit.
  SGLine->RefillKeepingEdit(
      [this] {
        ShowCalculatedSystem();
        FillLineGrid(false);
        UpdateCodeNumberSelection();
      },
      TLineGridView::TTypedText::ttDropped);
  // Whether the drop reads as something depends on the units: the curves or the note, as the
  // line drawn afresh in these units shows.
  if (!FCurveOutdated && FPerformanceGraph->Data() != nullptr)
    ShowCurveOrNote(FPerformanceGraph->RedrawPerformance());
}

// ---- what the frames do for the presenter ----

void TFrameNewLine::ReadConditions() {
  // On a transcritical line the refrigerant is not taken from the box, so the line keeps the one
  // it has. This method and ShowCalculatedSystem use the line without a test, so a line has to be
  // bound when the presenter calls them.
  if (!IsTrans())
    FSelectionLine->OperatingConditions().SetRefrigerant(FLeftColumn->RefrigerantOfCB());
  FOpCond->GetOperatingConditions(FSelectionLine->OperatingConditions().SystemType);
}

// The pressure drop limit is entered with the conditions but used by the criteria. The page
// carries it over, as it holds both frames.
void TFrameNewLine::PassMaxPressureDrop() { FSelectionCriteria->SetMaxDP(FOpCond->MaxDP()); }

void TFrameNewLine::ShowCalculatedSystem() {
  FOpCond->UpdateCalculationResults();
  // The calculated system's pictures, mass flows and state points on "System diagram".
  FSystemPerformance->AddSystem(&FSelectionLine->RefrigerationSystem(), true);
}

bool TFrameNewLine::UpdateRefrigerant(const std::string& OldR, const std::string& NewR, std::string& Error) {
  return FOpCond->UpdateRefrigerant(false, OldR, NewR, Error);
}

void TFrameNewLine::ShowRefrigerant(const std::string& RNum) { FLeftColumn->SelectRefrigerant(RNum); }

void TFrameNewLine::ClearFamilies() { FProductFamilies->Clear(); }

void TFrameNewLine::SetFloatSelection(bool HasFloat) { FOpCondSub->SetFloatSelection(HasFloat); }

void TFrameNewLine::GetSelectionInfo(TACLineComponentSelectionInfo& Info, TACComponentSelectionType Type,
                                     TACComponentFunction Function) {
  FSelectionCriteria->GetSelectionInfo(Info, Type, Function);
}

void TFrameNewLine::UpdateSelectedConnectorSize() { FSelectionCriteria->UpdateSelectedConnectorSize(); }

void TFrameNewLine::UpdateConnections() { FSelectionCriteria->UpdateConnections(); }

void TFrameNewLine::SizeFromCalculation() { FSelectionCriteria->UpdateSizeFromCalculation(true); }

void TFrameNewLine::UpdateVelocity() { FSelectionCriteria->UpdateVelocity(); }

double TFrameNewLine::ChosenConnectionSize() const { return FSelectionCriteria->SelectedConnectorID(); }

void TFrameNewLine::KeepConnectionSize(double Size) { FSelectionCriteria->KeepConnectionSize(Size); }

// Drawing is put off while the curve's page is hidden. Three changes made behind another tab just
// set the flag three times, and the curve is drawn once, with the last title, when the tab is
// opened.
void TFrameNewLine::ShowPerformanceCurve(const std::vector<std::string>& Title) {
  FCurveTitle = Title;
  FCurveOutdated = true;
  if (TSPerformanceCurve->isVisible())
    DrawOutdatedCurve();
}

void TFrameNewLine::DrawOutdatedCurve() {
  // The flag is taken and cleared in one step before drawing, so a Show event or a report that
  // follows finds nothing left to do. Without a line it is cleared too; the next
  // ShowPerformanceCurve sets it again.
  if (!std::exchange(FCurveOutdated, false) || FSelectionLine == nullptr)
    return;
  ShowCurveOrNote(FPerformanceGraph->UpdatePerformance(*FSelectionLine, FCurveTitle));
}

bool TFrameNewLine::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == TSPerformanceCurve && Event->type() == QEvent::Show)
    DrawOutdatedCurve();
  // The event is passed on in every case; the filter uses it as a signal to draw and does not
  // consume it.
  return TSelectionFrame::eventFilter(Watched, Event);
}

void TFrameNewLine::ShowCurveOrNote(bool Drawn) {
  if (Drawn) {
    PanelValveIsTooLarge->hide();
    FPerformanceGraph->show();
  } else {
    PanelValveIsTooLarge->setText(Q(fp::tr("Capacity too low or too high to display performance graph")));
    FPerformanceGraph->hide();
    PanelValveIsTooLarge->show();
  }
}

// ---- the grid ----

void TFrameNewLine::ShowGrid() {
  LineModel->DeleteColumns = FDeleteColumns;
  // The models are refreshed before SizeGrids, which measures the columns and rows they report. In
  // the other order the sizes would fit the former contents.
  LineModel->Refresh();
  RightModel->Refresh();
  SizeGrids();
  // Set on every refill, as the pages show the line's components. They are filled now if they are
  // in view, and otherwise when their tab is opened or a report needs them.
  FComponentPagesOutdated = true;
  if (PCAdditional->currentWidget() == TSPerformanceDetails)
    FillComponentPages();
  SetDetailsTabVisible(TSCodeNumber, Q(fp::tr("Code number selection")), FGrid.HasCodeNumbers());
  ArrangeLineGrids();
  // Called last, when the columns, rows and panels have their sizes, so that the receiver can ask
  // for GetGridthWidths and GridHeight and get the values of now.
  if (OnGridSized)
    OnGridSized();
}

void TFrameNewLine::FillComponentPages() {
  if (!FComponentPagesOutdated || FSelectionLine == nullptr)
    return;
  // Reached with a line bound only: without one the flag stays set, and the first call after
  // binding fills the pages.
  FComponentPagesOutdated = false;
  FCompPerformance->AddPerformance(PCPerformanceDetails, *FSelectionLine);
}

void TFrameNewLine::SizeGrids() {
  SGLine->resizeColumnsToContents();
  SGLine->resizeRowsToContents();
  // Has to follow resizeRowsToContents, which would replace the fixed height.
  SGLine->setRowHeight(TLineGrid::HeaderRow, HeaderRowHeight);
  if (!FStartImage.isNull())
    SGLine->setRowHeight(TLineGrid::PictureRow,
                         std::max(SGLine->rowHeight(TLineGrid::PictureRow), FStartImage.height() + 4));
  // The empty line shows one empty column as wide as the captions.
  if (FGrid.ColumnCount() > 1 && FGrid.ItemOfColumn(1) < 0)
    SGLine->setColumnWidth(1, SGLine->columnWidth(0));
  SGRight->resizeColumnsToContents();
  // At least 80 pixels, and 8 more than the end picture: a picture of 100 gives 108, no picture
  // gives 80, and a column whose text needs more keeps its own width.
  SGRight->setColumnWidth(0, std::max(SGRight->columnWidth(0), std::max(FEndImage.width() + 8, 80)));
  // The two grids stand side by side as one table, so each row on the right takes the height of
  // its row on the left. The left grid's heights must therefore be final here.
  for (int row = 0; row < FGrid.RowCount(); ++row)
    SGRight->setRowHeight(row, SGLine->rowHeight(row));
  // Room for the horizontal scroll bar is included even when it is not shown, so its appearance
  // covers no row. Rows of 200 in all and a bar of 17 give 222.
  const int height = GridHeight() + SGLine->horizontalScrollBar()->sizeHint().height() + 5;
  // Every row of the grid is a result the user reads: a window too low for the grid and the curve
  // scrolls the page rather than the grid inside it.
  PanelSelParent->setMinimumHeight(height);
  // With the least and greatest height equal, dragging the splitter cannot cut off the grid or
  // open a gap under it.
  PanelSelParent->setMaximumHeight(height);
  // The selection panel fits the grid; the details take the rest.
  const int total = SplitterSelectionDetail->height();
  // Before the page is laid out the splitter may be lower than the grid, and the details' share
  // would be zero or negative; the sizes are then left alone. With 600 in all and a grid of 222,
  // the details get 378.
  if (total > height)
    SplitterSelectionDetail->setSizes({height, total - height});
}

// Both widths include 5 pixels to spare, and the right one also room for a vertical scroll bar.
// False, with both widths zero, means that the grids are not made yet.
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
    SetTabShown(*PCAdditional, index, Visible);
}

void TFrameNewLine::SetPerformanceTabsVisible(bool Visible) {
  // Kept for comparison, because the tabs are switched without the currentChanged handler running.
  // When another page has come into view, its work is done below.
  QWidget* const inView = PCAdditional->currentWidget();
  SetTabsShownKeepingTheOneInView(*PCAdditional, {TSPerformanceCurve, TSPerformanceDetails}, Visible,
                                  FTabHiddenInView);
  // The component pages put back in view are filled with the line as it is now.
  if (PCAdditional->currentWidget() != inView && PCAdditional->currentWidget() == TSPerformanceDetails) {
    const QSignalBlocker quiet(PCAdditional);
    FillComponentPages();
  }
  // The details are as high as the page in view, which the quiet change did not tell them.
  if (PCAdditional->currentWidget() != inView)
    FollowCurrentPage(*PCAdditional);
}

// Looks at whether each tab is hidden by itself, not at whether the details panel is on screen, so
// the answer also holds while the panel or the whole page is hidden.
bool TFrameNewLine::HasDetailTabs() const {
  for (int i = 0; i < PCAdditional->count(); ++i)
    if (PCAdditional->isTabVisible(i))
      return true;
  return false;
}

void TFrameNewLine::ShowDetailsPanel(bool Show) {
  // Show is a request: with every tab hidden the panel stays away, as it would be an empty frame.
  PanelDetailsParent->setVisible(Show && HasDetailTabs());
  ArrangeLineGrids();
}

void TFrameNewLine::SetDetailsExpanded(bool Expanded) {
  FDetailsExpanded = Expanded;
  PCAdditional->setVisible(Expanded);
  MinMaxPanelDetails->setArrowType(Expanded ? Qt::DownArrow : Qt::UpArrow);
  MinMaxPanelDetails->setText(Expanded ? QString() : Q(fp::tr("Performance")));
  // The presenter learns that the curve is shown before it is asked to update it. In the other
  // order the update would run while the curve still counted as folded away.
  FPresenter.SetCurveShown(Expanded);
  if (Expanded)
    FPresenter.UpdatePerformanceGraph();
}

void TFrameNewLine::UpdateVisibleTabs() {
  const TPreferences* preferences = Preferences();
  // Missing preferences count as the performance tabs being switched off.
  const bool performance = preferences != nullptr && preferences->FShowPerformanceDetails;
  SetPerformanceTabsVisible(performance);
  if (FSelectionLine != nullptr)
    SetLineReportItems(*FSelectionLine, performance);
  // isVisibleTo tells whether the panel would show if the page did, so a panel open on a page
  // behind another tab counts as open. A closed panel appears once the line has a component and
  // some tab is left.
  if (HasDetailTabs())
    PanelDetailsParent->setVisible(PanelDetailsParent->isVisibleTo(this) ||
                                   (FSelectionLine != nullptr && FSelectionLine->Count() > 0));
  else
    PanelDetailsParent->hide();
}

// ---- product types ----

void TFrameNewLine::LineFamilyChanged() {
  FSelectionCriteria->SetupSelectionCriteria(FProductFamilies->CurrentFamily(), FLeftColumn->ChosenFunction());
}

// ---- adding, deleting, editing ----

void TFrameNewLine::InsertSelectedFamily(int ACol) {
  if (FSelectionLine == nullptr)
    return;
  // A grid column is turned into a position in the line. The two differ, since column 0 holds the
  // captions, so compPos must not be used as a column below.
  const int compPos = FPresenter.DropPosition(ACol);
  TLineFamilyChoice choice;
  // ChosenFamily fills the choice that AddFamily then takes, so their order matters. When either
  // refuses, the grid is left as it is.
  if (!FLeftColumn->ChosenFamily(choice) || !FPresenter.AddFamily(choice, compPos))
    return;
  FPresenter.FillLineGrid(false);
  FPresenter.UpdatePerformanceGraph();
  ShowDetailsPanel(true);
  const int shown = FPresenter.ColumnOfAddedPosition(compPos);
  // The position may have no column of its own to show; anything outside 1 to the last column is
  // not scrolled to. The grid was refilled above, so the new column already exists.
  if (shown >= 1 && shown < LineModel->columnCount())
    SGLine->scrollTo(LineModel->index(TLineGrid::PictureRow, shown), QAbstractItemView::PositionAtCenter);
}

void TFrameNewLine::DeleteLineComponent(int ACol) {
  // While this is set, SGLineColumnMoved ignores column moves, so a move signalled during the
  // removal does not reorder the line. It must be reset on every way out of the method.
  FInternalCall = true;
  if (FPresenter.DeletePosition(ACol)) {
    // Removing the last component clears the choice in the left column before PositionDeleted
    // runs; the details panel is hidden after it.
    if (FSelectionLine->Count() == 0)
      FLeftColumn->ClearChoice();
    ArrangeLineGrids();
    FPresenter.PositionDeleted();
    if (FSelectionLine->Count() == 0)
      ShowDetailsPanel(false);
  }
  FInternalCall = false;
}

void TFrameNewLine::SGLineColumnMoved(int FromIndex, int ToIndex) {
  // The line is calculated again only when the presenter accepted the move, as a refused one
  // changes nothing.
  if (!FInternalCall && FPresenter.MovePosition(FromIndex, ToIndex))
    ReCalculateSelected();
}

void TFrameNewLine::SGLineEditCellDone(int ACol, int ARow, const std::string& Text, const std::string& Typed) {
  if (FPresenter.CellTyped(ACol, ARow, Text, Typed))
    ArrangeLineGrids();
}

bool TFrameNewLine::MouseOverDeleteImage(int ACol, const QPoint& ViewportPos) const {
  // The caption column and the empty column of a line without components have no position to
  // delete, and so no image to hit.
  if (ACol < 1 || FGrid.ItemOfColumn(ACol) < 0)
    return false;
  const QRect cell = SGLine->visualRect(LineModel->index(TLineGrid::HeaderRow, ACol));
  // QRect::right() and bottom() name the last pixel inside, so 1 is added to get the edge. A
  // header cell at 0,0 that is 80 wide and 21 high gives 80 and 21: the hit area is then x from 60
  // to 77 and y from 3 to 18.
  const int r = cell.right() + 1;
  const int b = cell.bottom() + 1;
  return r - 21 < ViewportPos.x() && ViewportPos.x() < r - 2 && b - 19 < ViewportPos.y() && ViewportPos.y() < b - 2;
}

void TFrameNewLine::ShowComponentDetails(int ACol, int ARow) {
  const int lineIdx = FGrid.ItemOfColumn(ACol);
  if (lineIdx < 0)
    return;
  // The handler of OnShowDetails may set this to false after showing details of its own; no dialog
  // is then opened here and the line is not touched.
  bool defaultHandling = true;
  if (OnShowDetails)
    OnShowDetails(this, lineIdx, defaultHandling);
  if (!defaultHandling)
    return;
  // Set while a dialog is open. It is cleared before ReCalculateSelected, so that the calculation
  // runs outside this mode, and once more at the end for a dialog closed without a change.
  FInDetailsMode = true;
  const QRect cell = SGLine->visualRect(LineModel->index(ARow, ACol));
  const QPoint at = SGLine->viewport()->mapToGlobal(cell.bottomLeft());
  FPresenter.UpdateRecommendedItem(lineIdx, false);
  TACComponentSelection& position = FSelectionLine->Items(lineIdx);
  // Read after UpdateRecommendedItem, so that the dialog is picked by the component selected at
  // that point. Null is possible and leads to the general dialog with an empty name.
  const TACComponent* selected = position.Selected();
  if (selected != nullptr && selected->ComponentFunction() == TQVZValve::StationFunction) {
    TLineQVZDetailsGridDlg dialog(this, &FColumns);
    dialog.DisplayValve(position, FSelectionLine->OperatingConditions().SystemType, nullptr, false);
    PlaceDetailsDialog(dialog, at, QSize(std::max(dialog.GridWidth(), 300), dialog.GridHeight()), dialog.MinimumHeight());
    dialog.exec();
    // This dialog reports changes by HasChanged however it is closed, whereas the general one
    // below counts only when accepted.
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
  // Also done after a cancelled dialog, because the recommended item was updated before it opened.
  // False shows the line without calculating it again.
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
  // ShowGrid hands the same value to the model at each refill; it is set here too, so that the
  // change shows at once.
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

void TFrameNewLine::RemoveCodeNumberPage(int PageID) { PCCodeNumbers->RemoveSheet(PageID); }

void TFrameNewLine::UpdateCodeNumberSelection() {
  // Sheets of removed positions go first. The loop below relies on tab i belonging to position i,
  // which a leftover sheet would shift.
  FPresenter.RemovePagesOfPositionsGone();
  if (FSelectionLine == nullptr)
    return;
  for (int i = 0; i < FSelectionLine->Count(); ++i) {
    TACComponentSelection& item = FSelectionLine->Items(i);
    // A page number stays with its position while the tab moves, so it must not be used as a tab
    // index. A negative one means that the position has no sheet yet.
    int page = FPresenter.CodeNumberPage(item);
    if (page < 0) {
      page = PCCodeNumbers->AddSheet(i);
      FPresenter.SetCodeNumberPage(item, page);
    }
    // The tabs stand in the order of their positions, also after a position moved.
    PCCodeNumbers->MoveSheet(page, i);
    TFrameACCodeNumbers* codes = PCCodeNumbers->SheetAt(i);
    // A position without a line component keeps its sheet unfilled. Leaving the sheet out would
    // break the match of tabs and positions for those after it.
    auto* component = dynamic_cast<TLineComponent*>(item.Selected());
    if (codes == nullptr || component == nullptr)
      continue;
    PCCodeNumbers->setTabText(i, Q(GetComponentDescription(*component, false)));
    // Has to be asked before AddProduct, which makes this component the sheet's current product,
    // so that the comparison would then find no difference.
    const bool newToTab = !SameText(codes->Selection().CurrentProductID(), component->ProductID());
    codes->AddProduct(component, FSelectionLine->OperatingConditions().Refrigerant());
    // A product that comes with code numbers chosen before (a reopened project) shows that choice.
    if (newToTab && !component->SelectedCodeNumbers().Empty())
      codes->UpdateCodeNumbers(component->SelectedCodeNumbers());
    // In view only while the preference set hides the tab the engineer had open, it shows no choice.
    if (PCAdditional->currentWidget() == TSCodeNumber && FTabHiddenInView == nullptr && PCCodeNumbers->currentIndex() == i &&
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

const TCodeNumberSelection* TFrameNewLine::CodeNumbers(const TACComponentSelection& Position) {
  // Sheet looks up by page number, unlike SheetAt, which takes the tab's place. Null is returned
  // for a position without a sheet.
  TFrameACCodeNumbers* codes = PCCodeNumbers->Sheet(FPresenter.CodeNumberPage(Position));
  return codes != nullptr ? &codes->Selection() : nullptr;
}

void TFrameNewLine::AddConditionsToReport(TSystemType System, TColumnBand& Band) {
  FOpCond->AddOperatingConditionsToReport(System, Band);
}

void TFrameNewLine::AddCriteriaToReport(TColumnBand& Band) { FSelectionCriteria->AddSelectionCriteriaToReport(Band); }

void TFrameNewLine::AddPerformanceCurveToReport(TBaseReportBandList& BandList) {
  // A curve put off while its tab was hidden is drawn now. Otherwise the report would carry the
  // curve of an earlier state of the line.
  DrawOutdatedCurve();
  FPerformanceGraph->AddReportItems(BandList, PCAdditional->tabText(PCAdditional->indexOf(TSPerformanceCurve)).toStdString());
}

void TFrameNewLine::AddSystemPerformanceToReport(TBaseReportBandList& BandList, bool WithCurve) {
  FSystemPerformance->AddReportItems(BandList, WithCurve);
}

void TFrameNewLine::AddComponentPerformanceToReport(TBaseReportBandList& BandList) {
  // Same reason as for the curve: the pages may never have been opened since the line last
  // changed.
  FillComponentPages();
  FCompPerformance->AddReportItems(BandList);
}

void TFrameNewLine::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) {
  FPresenter.AddReportItems(BandList, ItemsToAdd, ReportSettings());
}

// Uses the same settings as the report, so that both treat piping, code numbers and the splitting
// of valve stations alike.
void TFrameNewLine::GetBOM(TBomList& AList) { FPresenter.AddBOM(AList, ReportSettings()); }

// ---- the line as a picture ----

void TFrameNewLine::CalculateMaxTextWidthHeight(int BtnW, int& MaxW, int& MaxH) const {
  const QSize largest = LargestLineCaption(LineCaptions(FGrid, PositionCount()), BtnW, SGLine->font());
  MaxW = largest.width();
  MaxH = largest.height();
}

QImage TFrameNewLine::GetLineBitmap() const { return LineBitmap(FGrid, PositionCount(), SGLine->font()); }

// Zero without a line, so the picture and caption functions above can be called on an unbound
// page.
int TFrameNewLine::PositionCount() const { return FSelectionLine != nullptr ? FSelectionLine->Count() : 0; }

} // namespace fp
