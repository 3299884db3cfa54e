/*
 * Lets the engineer choose one component for a line: the part frames supply system, line,
 * refrigerant, conditions, family and criteria, and the page has the plant calculated, the
 * candidates searched and the chosen one shown with its curve, details and code numbers. Signals
 * of the parts come in at the handlers here, which run the same path: read the conditions,
 * calculate, search, then label and graph. FScreen does the search and calls back into the page
 * through the functions set in BuildControls. The parts work on one FSelectionLine, set by
 * InitFrame; until then the handlers return at once. While InitFrame fills the parts, FFrameInit
 * holds back the recalculations their signals would start.
 */
#include "ui/line/FNewComponent.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "catalogue/CPerformanceDB.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACProductSelector.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/FCompPerformance.h"
#include "ui/foundation/FReport.h"
#include "ui/foundation/FSystemLogPh.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/FACCodeNumbers.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/line/FOperatingConditionsTC.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/FSelectionCriteria.h"
#include "ui/line/FSelectionGrid.h"
#include "ui/line/FSystemLineRefrigerant.h"
#include "ui/line/UComponentPageLayout.h"
#include "ui/line/UHolderResultGrid.h"
#include "ui/line/ULineReport.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UScreenFit.h"

namespace fp {

namespace {

constexpr int LeftColumnWidth = 300;
// The selection panel's height when the details are shown beside it.
constexpr int SelectionPanelHeight = 213;


// The part frames take a reference, while the page may be made without a unit controller; null
// then stands for the main data module's own. BuildControls passes its Units through here for each
// part that needs one.
TUnitController& UnitsOr(TUnitController* Units) {
  if (Units != nullptr)
    return *Units;
  return MainDataModule().MainUnitController();
}

// Checked means folded: both toggled handlers in WireEvents read it that way, and
// ChooseOpCondFrame asks the button for the state. The button is made without a parent and gets
// one when its header layout is added to the panel's layout.
QToolButton* CollapseButton(Qt::ArrowType Arrow) {
  auto* button = new QToolButton();
  button->setArrowType(Arrow);
  button->setAutoRaise(true);
  button->setCheckable(true);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return button;
}

} // namespace

// BuildControls must come first, since WireEvents connects the widgets it makes. Units may be
// null. The page has no line to work on until InitFrame hands it a selection.
TFrameNewComponent::TFrameNewComponent(QWidget* Parent, TUnitController* Units, TColumnHandlerList* Columns)
    : TSelectionFrame(Parent), FUnits(Units) {
  BuildControls(Units, Columns);
  WireEvents();
}

TFrameNewComponent::~TFrameNewComponent() {
  // Set before anything is destroyed: widgets going down can still emit signals, a tab control its
  // currentChanged for example, and the handlers return when Deleting() is true instead of
  // reaching for parts already gone.
  SetDeleting(true);
  // The component pages it put on the inner page control go while that control still stands.
  delete FCompPerformance;
}

// Builds the left column (system, line, refrigerant, families) and beside it the conditions panel
// above the selection panel. Both panels start hidden: the first appears with a chosen line, the
// second with a search that has something to show. FScreen is made last because it takes the grid
// of FSelectionGrid.
void TFrameNewComponent::BuildControls(TUnitController* Units, TColumnHandlerList* Columns) {
  const TComponentPageLayout page = LayOutComponentPage(*this, LeftColumnWidth);
  // The parts are made inside the widgets that hold them: a part moved in after it is made would
  // have every one of its widgets restyled again under the program's style sheet.
  FSystemLineRefrig = new TFrameSystemLineRefrigerant();
  page.Left->addWidget(FSystemLineRefrig);
  FProductFamilies = new TFrameProductFamilies(page.ColumnClient);
  page.Left->addWidget(FProductFamilies, 1);
  // The larger parts are each a part of their own for a window that answers while the screen is
  // made among others.
  BetweenScreenParts();

  auto* client = new QVBoxLayout();
  client->setContentsMargins(2, 2, 2, 2);
  PanelOpCondParent = new QWidget(this);
  auto* opCond = new QVBoxLayout(PanelOpCondParent);
  opCond->setContentsMargins(0, 0, 0, 0);
  opCond->setSpacing(2);
  MinMaxPanelOpCond = CollapseButton(Qt::UpArrow);
  auto* opCondHeader = new QHBoxLayout();
  opCondHeader->addStretch(1);
  opCondHeader->addWidget(MinMaxPanelOpCond);
  opCond->addLayout(opCondHeader);
  // Both kinds of conditions frame exist for the page's whole life and share one place in the
  // layout. ChooseOpCondFrame shows the one that fits the system and points FOpCond at it; until
  // that has run, FOpCond must not be used.
  FOpCondSub = new TFrameOperatingConditions(PanelOpCondParent, &UnitsOr(Units));
  FOpCondTrans = new TFrameOperatingConditionsTC(PanelOpCondParent, &UnitsOr(Units));
  FOpCondTrans->hide();
  opCond->addWidget(FOpCondSub);
  opCond->addWidget(FOpCondTrans);
  FSelectionCriteria = new TFrameSelectionCriteria(PanelOpCondParent, &UnitsOr(Units));
  opCond->addWidget(FSelectionCriteria);
  BetweenScreenParts();
  PanelOpCondParent->hide();
  client->addWidget(PanelOpCondParent);

  PanelSelectionParent = new QWidget(this);
  auto* selection = new QVBoxLayout(PanelSelectionParent);
  selection->setContentsMargins(0, 0, 0, 0);
  LblSysLineComp = new QLabel();
  selection->addWidget(LblSysLineComp);
  auto* verdict = new QHBoxLayout();
  LblSelection = new QLabel(Q(fp::tr("Selection:")));
  LblCodeNumber = new QLabel(Q(fp::tr("Code number:")));
  QFont bold = LblSelection->font();
  bold.setBold(true);
  LblSelection->setFont(bold);
  LblCodeNumber->setFont(bold);
  LblSelection->setWordWrap(true);
  verdict->addWidget(LblSelection, 1);
  verdict->addSpacing(25);
  verdict->addWidget(LblCodeNumber);
  selection->addLayout(verdict);
  SplitterSelectionDetail = new QSplitter(Qt::Vertical, PanelSelectionParent);
  // The engineer can drag the border between grid and details, but cannot drag either of them
  // away; the details are folded by their button instead.
  SplitterSelectionDetail->setChildrenCollapsible(false);
  FSelectionGrid = new TFrameSelectionGrid(SplitterSelectionDetail, Columns);
  SplitterSelectionDetail->addWidget(FSelectionGrid);
  BetweenScreenParts();

  PanelDetailsParent = new QWidget(SplitterSelectionDetail);
  auto* details = new QVBoxLayout(PanelDetailsParent);
  details->setContentsMargins(0, 0, 0, 0);
  MinMaxPanelDetails = CollapseButton(Qt::DownArrow);
  auto* detailsHeader = new QHBoxLayout();
  detailsHeader->addStretch(1);
  detailsHeader->addWidget(MinMaxPanelDetails);
  details->addLayout(detailsHeader);
  PCAdditional = new QTabWidget(PanelDetailsParent);
  TSPerformanceCurve = new QWidget();
  PCAdditional->addTab(TSPerformanceCurve, Q(fp::tr("Performance curve")));
  auto* curve = new QVBoxLayout(TSPerformanceCurve);
  FPerformanceGraph = new TFramePerformanceGraph(UnitsOr(Units), TSPerformanceCurve);
  PanelValveIsTooLarge =
      new QLabel(Q(fp::tr("Capacity too low or too high to display performance graph")), TSPerformanceCurve);
  QFont large(QStringLiteral("Arial"));
  large.setPixelSize(13);
  large.setBold(true);
  PanelValveIsTooLarge->setFont(large);
  PanelValveIsTooLarge->setAlignment(Qt::AlignCenter);
  // The note and the graph share this tab. UpdatePerformanceGraph and RefreshUnits show one and
  // hide the other, so a change to either place must keep the pair opposite.
  PanelValveIsTooLarge->hide();
  curve->addWidget(FPerformanceGraph);
  curve->addWidget(PanelValveIsTooLarge);
  BetweenScreenParts();
  TSPerformanceDetails = new QWidget();
  PCAdditional->addTab(TSPerformanceDetails, Q(fp::tr("Performance details")));
  auto* performance = new QVBoxLayout(TSPerformanceDetails);
  PCPerformanceDetails = new QTabWidget(TSPerformanceDetails);
  PCPerformanceDetails->setTabPosition(QTabWidget::West);
  FSystemPerformance = new TFrameSystemLogPh();
  FCompPerformance = new TFrameCompPerformance();
  PCPerformanceDetails->addTab(FSystemPerformance, Q(fp::tr("System diagram")));
  PCPerformanceDetails->addTab(FCompPerformance, Q(fp::tr("System details")));
  performance->addWidget(PCPerformanceDetails);
  BetweenScreenParts();
  TSCodeNumber = new QWidget();
  PCAdditional->addTab(TSCodeNumber, Q(fp::tr("Code number selection")));
  auto* codes = new QVBoxLayout(TSCodeNumber);
  FACCodeNumbers = new TFrameACCodeNumbers(TSCodeNumber);
  codes->addWidget(FACCodeNumbers);
  // Whether this tab is shown is also the page's record of whether code numbers apply:
  // CodeNumberTabVisible reads it back from the tab control. The label beside the verdict has to
  // be switched along with it.
  SetTabShown(*PCAdditional, PCAdditional->indexOf(TSCodeNumber), FACCodeNumbers->HasData());
  LblCodeNumber->setVisible(CodeNumberTabVisible());
  details->addWidget(PCAdditional, 1);
  SplitterSelectionDetail->addWidget(PanelDetailsParent);
  SplitterSelectionDetail->setStretchFactor(1, 1);
  selection->addWidget(SplitterSelectionDetail, 1);
  PanelSelectionParent->hide();
  client->addWidget(PanelSelectionParent, 1);
  // With factor 0 this space gives way to the selection panel (factor 1) while that is shown. When
  // the panel is hidden, the space can take the free height below the conditions.
  client->addStretch(0);
  page.Page->addLayout(client, 1);

  // The callbacks capture the page, not values: FExpansion and the criteria's offset are read at
  // the moment FScreen fills the grid. A line opened later by InitFrame is therefore followed
  // without setting the callbacks again.
  FScreen = std::make_unique<TComponentScreen>(FSelectionGrid->Grid());
  FScreen->UpdateSystem = [this] { UpdateSystem(); };
  FScreen->CompleteSelectionInfo = [this](TACLineComponentSelectionInfo& Info, TACComponentSelectionType Type,
                                          TACComponentFunction Function) {
    FSelectionCriteria->GetSelectionInfo(Info, Type, Function);
  };
  FScreen->FillGrid = [this](bool AChangeSelected) {
    FSelectionGrid->AddAllComponentsToGrid(0, AChangeSelected, FExpansion, FSelectionCriteria->HasOffset());
  };
  FScreen->ChooseRow = [this](int Row) { FSelectionGrid->ChangeSelection(Row); };
  FScreen->AppendRow = [this](TACComponent& Candidate, int CompIdx) {
    FSelectionGrid->AddComponentToGrid(Candidate, 0, CompIdx, false, FExpansion, FSelectionCriteria->HasOffset());
  };
}

// Both conditions frames are connected, not just the one in use, so ChooseOpCondFrame can switch
// between them without touching the connections.
void TFrameNewComponent::WireEvents() {
  for (TFrameOperatingConditionsBase* frame : {static_cast<TFrameOperatingConditionsBase*>(FOpCondSub),
                                               static_cast<TFrameOperatingConditionsBase*>(FOpCondTrans)})
    connect(frame, &TFrameOperatingConditionsBase::opCondChanged, this, &TFrameNewComponent::OpCondChanged);
  connect(FSelectionCriteria, &TFrameSelectionCriteria::criteriaChanged, this, [this] {
    if (Deleting())
      return;
    // Kept before the recalculation, because OpCondChanged looks at KeptCriteria: on a page
    // without a product and without a kept criterion it sets the size from the calculation, which
    // would overwrite what the engineer has just entered.
    KeepCriteria();
    OpCondChanged();
  });
  connect(FSelectionGrid, &TFrameSelectionGrid::selectionChanged, this, &TFrameNewComponent::SelectionChanged);
  connect(FSystemLineRefrig, &TFrameSystemLineRefrigerant::newLineSelected, this, &TFrameNewComponent::LineSelected);
  connect(FSystemLineRefrig, &TFrameSystemLineRefrigerant::systemChanged, this, &TFrameNewComponent::SystemChanged);
  connect(FProductFamilies, &TFrameProductFamilies::familyChange, this, &TFrameNewComponent::FamilyChanged);
  connect(FACCodeNumbers, &TFrameACCodeNumbers::codeNumberChanged, this, [this] {
    if (!Deleting())
      ShowSelectedCodeNumber();
  });
  connect(PCAdditional, &QTabWidget::currentChanged, this, [this] {
    if (Deleting() || PCAdditional->currentWidget() != TSCodeNumber)
      return;
    // Opening the code number tab counts as choosing a code number, so the label is brought up to
    // date at once. Switching to one of the other tabs changes nothing here.
    FACCodeNumbers->SetHasSelectedCodeNumber(true);
    ShowSelectedCodeNumber();
  });
  connect(MinMaxPanelOpCond, &QToolButton::toggled, this, [this](bool Collapsed) {
    // FOpCond is looked up when the button is pressed, so the frame of the current system is
    // folded. The other frame stays hidden. While folded, the button carries the panel's title, as
    // nothing else of the conditions is left to see.
    FOpCond->setVisible(!Collapsed);
    FSelectionCriteria->setVisible(!Collapsed);
    MinMaxPanelOpCond->setArrowType(Collapsed ? Qt::DownArrow : Qt::UpArrow);
    MinMaxPanelOpCond->setText(Collapsed ? Q("  " + fp::tr("Operating conditions")) : QString());
  });
  connect(MinMaxPanelDetails, &QToolButton::toggled, this, [this](bool Collapsed) { SetDetailsExpanded(!Collapsed); });
}

// ---- conditions ----

void TFrameNewComponent::ChooseOpCondFrame() {
  // The line's system type decides: transcritical systems have a conditions frame of their own,
  // other types share the second one. The rest of the class goes through FOpCond, so this must run
  // before conditions are read or written for a new selection or system.
  const bool trans = FSelectionLine->OperatingConditions().SystemType == TSystemType::stTranscritical;
  FOpCond = trans ? static_cast<TFrameOperatingConditionsBase*>(FOpCondTrans)
                  : static_cast<TFrameOperatingConditionsBase*>(FOpCondSub);
  (trans ? static_cast<QWidget*>(FOpCondSub) : static_cast<QWidget*>(FOpCondTrans))->hide();
  // A folded conditions panel stays folded when the system changes; the new frame appears when the
  // button is pressed again.
  FOpCond->setVisible(!MinMaxPanelOpCond->isChecked());
  FSystemLineRefrig->SetOpCond(FOpCond);
}

// Carries what the page shows into the line's conditions; SetOperatingConditions goes the opposite
// way. The conditions frame is read for the system type that the system frame shows, not for one
// it knows itself.
void TFrameNewComponent::ReadOperatingConditions() {
  FSystemLineRefrig->GetOperatingConditions();
  FOpCond->GetOperatingConditions(FSystemLineRefrig->SystemType());
}

// Shared by both directions, UpdateSystem after reading the page and SetOperatingConditions after
// filling it. Either way the results beside the conditions and the system diagram end up showing
// the plant just calculated.
void TFrameNewComponent::CalculateSystem() {
  FSelectionCriteria->SetMaxDP(FOpCond->MaxDP());
  FSelectionLine->SystemCalculate();
  FOpCond->UpdateCalculationResults();
  FSystemPerformance->AddSystem(&FSelectionLine->RefrigerationSystem(), true);
}

// FScreen calls this too, through its callback. The order matters: the calculation needs the
// conditions read from the page, and the proposed size needs the calculation.
void TFrameNewComponent::UpdateSystem() {
  if (FSelectionLine == nullptr)
    return;
  ReadOperatingConditions();
  CalculateSystem();
  FSelectionCriteria->UpdateSizeFromCalculation(false);
}

// The function of the family selected in the list, or 0 when none is selected. Callers hand the 0
// on as it is, for instance to the criteria, so it has to keep meaning "no family".
TACComponentFunction TFrameNewComponent::CurrentFunction() const {
  const TFamilyListItem* family = FProductFamilies->SelectedFamily();
  return family != nullptr ? family->FComponentFunc : 0;
}

// Fills the page from the line, then calculates. When InitFrame calls it, the family of a stored
// product has not been chosen yet, so the default criteria set here may be those for function 0;
// InitFrame sets them again with the stored function.
void TFrameNewComponent::SetOperatingConditions() {
  FSystemLineRefrig->SetOperatingConditions();
  FOpCond->SetOperatingConditions();
  FSelectionCriteria->SetDefaultSelectionCriteria(CurrentFunction());
  CalculateSystem();
}

void TFrameNewComponent::OpCondChanged() {
  if (Deleting() || FSelectionLine == nullptr)
    return;
  // Cleared before the search, because the search may choose a row and the grid's signal then
  // draws the graph through SelectionChanged. If the flag is set afterwards, the second drawing
  // further down is saved.
  FPerformanceGraphUpdated = false;
  UpdateSystem();
  // A size no one chose follows the conditions, under the size criterion too: a page without a
  // product and without a criterion the engineer set shows the size the calculation proposes, as
  // the project reopened shows it. Left at the size of the conditions before, the next preference
  // set (even chosen and chosen back) proposed the size anew and moved the line to it.
  if (FSelectionLine->Count() == 0 && !FSelectionLine->KeptCriteria)
    FSelectionCriteria->UpdateSizeFromCalculation(true);
  SelectComponents(false);
  UpdateSelectionLabel();
  if (!FPerformanceGraphUpdated)
    UpdatePerformanceGraph();
  DoConditionChanged();
}

// ---- the search ----

bool TFrameNewComponent::SelectComponents(bool AChangeSelected) {
  // A blank family gives nothing to search: the page is left as it is and the caller gets false.
  // Otherwise the panel is hidden first and comes back through ShowSelection when the search finds
  // something, so a search without a result does not leave the previous one in view.
  if (Trim(FProductFamilies->CurrentFamily()).empty())
    return false;
  PanelSelectionParent->hide();
  // Done once, so later searches keep the border where the engineer dragged it. The grid gets room
  // for six rows: with rows of 24, a header of 26 and a handle of 5 that is 144 + 26 + 5 + 10 =
  // 185 pixels. The details get the splitter's height, at least 400; QSplitter scales the pair to
  // the height it really has.
  if (FFirstTimeSelection) {
    FFirstTimeSelection = false;
    const int rows = 6 * FSelectionGrid->SGSelections()->verticalHeader()->defaultSectionSize();
    SplitterSelectionDetail->setSizes({rows + FSelectionGrid->SGSelections()->horizontalHeader()->height() +
                                           SplitterSelectionDetail->handleWidth() + 10,
                                       std::max(SplitterSelectionDetail->height(), 400)});
  }
  // A family can be current by name without an entry selected in the list. The search then runs
  // with function 0 and ruMaybe as its refrigerant usage.
  const TFamilyListItem* family = FProductFamilies->SelectedFamily();
  FScreen->SetFamily(FProductFamilies->CurrentFamily(), FProductFamilies->CurrentFamilyDisplay(), CurrentFunction(),
                     family != nullptr ? family->FRefUsage : TRefrigerantUsage::ruMaybe);
  const bool found = FScreen->SelectComponents(AChangeSelected);
  if (found) {
    // Set before anything draws the graph from this result: UpdatePerformanceGraph takes this
    // label's text as the last line of the graph's title.
    LblSysLineComp->setText(Q(FScreen->SysLineCompText()));
    ShowSelection();
    // The cast gives null both when nothing is chosen and when the chosen product is not a line
    // component; the criteria then keep their default values.
    if (auto* chosen = dynamic_cast<TLineComponent*>(FScreen->Chosen()))
      FSelectionCriteria->UpdateDefaultSelectionValues(chosen);
  }
  return found;
}

void TFrameNewComponent::ShowSelection() {
  PanelSelectionParent->setVisible(FScreen->SelectionVisible());
  UpdateDetailTabs();
}

void TFrameNewComponent::SelectionChanged() {
  if (Deleting())
    return;
  // The label comes before the graph, because UpdatePerformanceGraph may add a note to the verdict
  // that UpdateSelectionLabel has just put together. In the opposite order the note would not
  // survive.
  UpdateSelectionLabel();
  UpdatePerformanceGraph();
}

void TFrameNewComponent::UpdateSelectionLabel() {
  // With nothing chosen, the text, colour and component pages stay as they were; hiding the panel
  // is left to the callers.
  if (FScreen->Chosen() == nullptr)
    return;
  FCompPerformance->AddPerformance(PCPerformanceDetails, *FSelectionLine);
  FScreen->UpdateSelectionLabel();
  LblSelection->setText(Q(FScreen->SelectionLabel()));
  // The normal colour comes from the page's palette, not from the label's own, which may still
  // hold the red of the product before. Without that, a label once red would stay red.
  QPalette palette = LblSelection->palette();
  palette.setColor(QPalette::WindowText,
                   FScreen->SelectionLabelRed() ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
  LblSelection->setPalette(palette);
  ShowSelectedCodeNumber();
}

void TFrameNewComponent::UpdatePerformanceGraph() {
  // Ahead of the checks below, so the code numbers follow the chosen product even when no graph is
  // drawn, as with folded details or with performance details switched off in the preferences.
  UpdateCodeNumbers();
  const TPreferences* preferences = LineScreenServices().CurrentPreferences();
  // isVisibleTo asks whether the panel would show if the page did, so a page standing behind
  // another still gets its graph. When one of these checks fails, FPerformanceGraphUpdated keeps
  // its value and the graph is left as it was.
  if (!FCreatePLPlots || !PanelSelectionParent->isVisibleTo(this) || preferences == nullptr ||
      !preferences->FShowPerformanceDetails || FScreen->Chosen() == nullptr)
    return;
  std::vector<std::string> title = FScreen->SelectionTexts();
  title.push_back(LblSysLineComp->text().toStdString());
  // False means this candidate has no curve to show. The note then takes the graph's place, and
  // the verdict is written again because AddGraphNote has changed its text.
  if (FPerformanceGraph->UpdatePerformance(*FSelectionLine, title)) {
    FPerformanceGraphUpdated = true;
    PanelValveIsTooLarge->hide();
    FPerformanceGraph->show();
  } else {
    FScreen->AddGraphNote();
    LblSelection->setText(Q(FScreen->SelectionLabel()));
    FPerformanceGraph->hide();
    PanelValveIsTooLarge->show();
  }
}

// ---- code numbers ----

bool TFrameNewComponent::CodeNumberTabVisible() const {
  // Tells whether the tab is offered, not whether it is the one in front; for that the callers
  // compare currentWidget.
  return PCAdditional->isTabVisible(PCAdditional->indexOf(TSCodeNumber));
}

void TFrameNewComponent::UpdateCodeNumberTab() {
  // The tab needs three things: a usage entry for the family, code numbers in that entry, and data
  // in the code number frame. A family without an entry hides it. FamilyChanged and InitFrame run
  // this before the search, as the steps after a search ask whether the tab is shown.
  const TComponentUsage* usage = GetPerformanceDB().ComponentUsage().Find(FProductFamilies->CurrentFamily());
  const bool visible = usage != nullptr && usage->HasCodeNumber() && FACCodeNumbers->HasData();
  SetTabShown(*PCAdditional, PCAdditional->indexOf(TSCodeNumber), visible);
  LblCodeNumber->setVisible(visible);
}

void TFrameNewComponent::UpdateCodeNumbers() {
  if (!CodeNumberTabVisible())
    return;
  TACComponent* chosen = FScreen->Chosen();
  FACCodeNumbers->AddProduct(chosen, FSelectionLine->OperatingConditions().Refrigerant());
  const TStringList& missing = FACCodeNumbers->CodeNumErr();
  if (chosen != nullptr && missing.Count() > 0) {
    // The text names the product, so it also serves as the key for what was reported. Just the
    // last text is kept: product A, then B, then A again, each with missing numbers, gives three
    // messages, while A recalculated three times in a row gives one.
    std::string text =
        TrFormat("The following code numbers for selection %s could not be found in the database:", {chosen->ProductID()}) +
        "\n";
    for (int i = 0; i < missing.Count(); ++i)
      text += missing[i] + "\n";
    // Told once: the same missing numbers are not reported again at every recalculation.
    if (text != FReportedMissingCodes)
      UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), text);
    FReportedMissingCodes = text;
  }
  // With the tab already in front no currentChanged will come for the new product, so its code
  // number is marked as selected here.
  if (PCAdditional->currentWidget() == TSCodeNumber)
    FACCodeNumbers->SetHasSelectedCodeNumber(true);
  ShowSelectedCodeNumber();
}

void TFrameNewComponent::ShowSelectedCodeNumber() {
  if (!CodeNumberTabVisible())
    return;
  LblCodeNumber->setText(Q(FACCodeNumbers->SelectedCodeNumber()));
}

// ---- families ----

void TFrameNewComponent::SetupCriteriaForFamily() {
  FSelectionCriteria->SetupSelectionCriteria(FProductFamilies->CurrentFamily(), CurrentFunction());
}

void TFrameNewComponent::KeepCriteria() {
  // Stores the criteria on the line for selections of a single component; other selections are
  // left alone. OpCondChanged, UpdateFamilyList and InitFrame read them back on a page without a
  // product, to tell a criterion the engineer set from one the program proposed.
  if (FSelectionLine == nullptr || !FSelectionLine->SingleComponentSelection)
    return;
  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  fp::GetSelectionInfo(FSelectionCriteria->Inputs(), info, FScreen->SelectionType(), CurrentFunction());
  FSelectionLine->KeptCriteria = info;
}

// Fills the family list anew and chooses the family shown before, if it is still offered. True
// means a family is chosen afterwards, and the callers search again or drop the product by it.
// With the conditions panel hidden, nothing is done and the result is false. KeepHeldFamily keeps
// the family of a held product even when the list no longer has it.
bool TFrameNewComponent::UpdateFamilyList(bool KeepHeldFamily) {
  if (!PanelOpCondParent->isVisibleTo(this) || FSelectionLine == nullptr)
    return false;
  // Copied before the list is filled, since filling it also empties what these calls return. The
  // function is kept as well, because SelectFamily below needs it beside the name.
  const std::string remembered = FProductFamilies->CurrentFamilyDisplay();
  const std::string rememberedFamily = FProductFamilies->CurrentFamily();
  const TACComponentFunction rememberedFunction = CurrentFunction();
  FProductFamilies->FillFamilyList(TComponentScreen::FamilyListType(FScreen->SelectionType()), !FFrameInit);
  bool offered = false;
  QListWidget& list = *FProductFamilies->LBProductFamilies;
  // Entries are compared by display name, the text the engineer sees; the family name is then
  // taken from the entry found. Without a remembered name the loop does not run, and no family
  // counts as offered.
  for (int row = 0; row < list.count() && !remembered.empty(); ++row) {
    const auto* item =
        static_cast<const TFamilyListItem*>(list.item(row)->data(TFrameProductFamilies::FamilyItemRole).value<void*>());
    if (item != nullptr && item->DisplayName() == remembered) {
      FProductFamilies->SetCurrentFamily(item->FamilyName());
      FProductFamilies->SetCurrentFamilyDisplay(item->DisplayName());
      // Chosen as a click chooses it: the picture and description above the list, emptied with
      // the list, show the family again.
      FProductFamilies->SelectFamily(rememberedFunction);
      offered = true;
      break;
    }
  }
  // The product the selection holds stays with its family under a set that does not offer it, as
  // the project opened under that set shows it: choosing a preference set drops no product.
  if (!offered && KeepHeldFamily && !rememberedFamily.empty() && FSelectionLine->Count() > 0 &&
      FSelectionLine->Selected(0) != nullptr) {
    FProductFamilies->SetCurrentFamily(rememberedFamily);
    FProductFamilies->SetCurrentFamilyDisplay(remembered);
    FProductFamilies->SelectFamily(rememberedFunction);
    offered = true;
  }
  // A page without a product and without a criterion the engineer set shows the connection the
  // set in force proposes, as the project reopened under that set shows it (nothing of it is
  // saved): the one shown before came from the set in force when the page was built, or from a
  // product the line no longer holds.
  if (FSelectionLine->Count() == 0 && !FSelectionLine->KeptCriteria)
    FSelectionCriteria->ForgetShownConnection();
  // The criteria follow the family that is now chosen. Without one, name and display name are
  // emptied together and the criteria get function 0, so that a following SelectComponents stops
  // at its blank family.
  if (offered) {
    FSelectionCriteria->UpdateSelectedLine(CurrentFunction());
  } else {
    FProductFamilies->SetCurrentFamily("");
    FProductFamilies->SetCurrentFamilyDisplay("");
    FSelectionCriteria->UpdateSelectedLine(0);
  }
  // Another line or preference set proposes its own criterion; a page without a product keeps
  // the one the engineer set.
  if (FSelectionLine->Count() == 0 && FSelectionLine->KeptCriteria)
    FSelectionCriteria->SetSelectionInfo(*FSelectionLine->KeptCriteria, FScreen->SelectionType(), CurrentFunction());
  // A product held through another preference set keeps the criterion it was chosen by, as the
  // project reopened under that set shows it: the set's own criterion would choose again by
  // another rule, and the first set chosen back could not tell the engineer's criterion from its
  // own.
  else if (KeepHeldFamily && offered && FSelectionLine->Count() > 0 && FSelectionLine->Selected(0) != nullptr)
    FSelectionCriteria->SetSelectionInfo(FSelectionLine->Items(0).SelectionInfo(), FScreen->SelectionType(),
                                         CurrentFunction());
  // Held back while InitFrame runs: the plant has been calculated there already by
  // SetOperatingConditions, and the stored product is still to be put back.
  if (!FFrameInit) {
    UpdateSystem();
    DoConditionChanged();
  }
  return offered;
}

void TFrameNewComponent::LineSelected() {
  if (Deleting() || FSelectionLine == nullptr)
    return;
  // Must come before UpdateFamilyList, which gives up while this panel is hidden. A SelectedLine
  // of 0 or less means no line is chosen, and the conditions go out of view.
  PanelOpCondParent->setVisible(FSystemLineRefrig->SelectedLine() > 0);
  PanelSelectionParent->hide();
  FOpCond->UpdateSelectedLine(FSystemLineRefrig->SystemType());
  // The family list recalculates the plant only once the conditions show; a refrigerant chosen
  // before the line must still give the plant it holds and saves, or the next recalculation
  // (other preferences, even chosen and chosen back) changes it behind the engineer's back.
  const bool held = FSelectionLine->Count() > 0;
  const bool offered = UpdateFamilyList();
  if (!PanelOpCondParent->isVisibleTo(this) && !FFrameInit)
    UpdateSystem();
  // Another refrigerant leaves the line's product in place (another line clears it first): it is
  // searched again for the new refrigerant, or leaves with a family not made for it. Left as it
  // was, the project held a product the page no longer showed, rated for the old refrigerant,
  // until a recalculation (another preference set, even chosen and chosen back) changed it.
  if (held && !FFrameInit)
    SearchAgainOrDrop(offered);
}

// Brings a held product in line with what has changed around it. If its family is still offered,
// the search runs without asking for a new choice and the verdict and graph follow. If not, the
// grid's choice and the line's product both go, while the conditions stay in view as long as a
// line is chosen.
void TFrameNewComponent::SearchAgainOrDrop(bool Offered) {
  if (Offered) {
    SelectComponents(false);
    UpdateSelectionLabel();
    UpdatePerformanceGraph();
  } else {
    FSelectionGrid->DeSelectAll();
    FSelectionLine->Clear();
    PanelOpCondParent->setVisible(FSystemLineRefrig->SelectedLine() > 0);
    PanelSelectionParent->hide();
  }
}

void TFrameNewComponent::SystemChanged() {
  if (Deleting() || FSelectionLine == nullptr)
    return;
  // First of all, because the steps below go through FOpCond: switched later, they would fill and
  // read the frame of the system before.
  ChooseOpCondFrame();
  FOpCond->SetOperatingConditions();
  // The new system holds at once the conditions its frame shows and every later rating reads (a
  // flooded evaporator has no superheat); kept from the system of before, they changed at the next
  // rating, a preference set switched and back.
  if (!FFrameInit)
    UpdateSystem();
  FProductFamilies->Clear();
}

void TFrameNewComponent::FamilyChanged() {
  if (Deleting() || FSelectionLine == nullptr)
    return;
  // Remembered because the search can put in a product that changes the answer. The criteria frame
  // is given the line again just for that case, after the search.
  const bool expansion = FSelectionLine->HasExpansionValve();
  // The old choice belongs to the family before. Criteria and code number tab are then set up for
  // the new family ahead of the search, which depends on both.
  FSelectionGrid->DeSelectAll();
  SetupCriteriaForFamily();
  UpdateCodeNumberTab();
  FPerformanceGraphUpdated = false;
  SelectComponents(true);
  UpdateSelectionLabel();
  // The grid's choice of the recommended product may have drawn the curve already.
  if (!FPerformanceGraphUpdated)
    UpdatePerformanceGraph();
  if (FSelectionLine->HasExpansionValve() != expansion)
    FSelectionCriteria->SetSelectionLine(FSelectionLine);
  // Last, so that what is kept are the criteria as they stand after the family's setup and the
  // search, not those of the family before.
  KeepCriteria();
}

// ---- details ----

void TFrameNewComponent::UpdateDetailTabs() {
  // Without preferences the performance details count as switched off. The two performance tabs
  // and the line's report items follow that switch, while the code number tab follows its own
  // rule; the whole details panel goes when neither has anything to show.
  const TPreferences* preferences = LineScreenServices().CurrentPreferences();
  const bool performance = preferences != nullptr && preferences->FShowPerformanceDetails;
  SetTabsShownKeepingTheOneInView(*PCAdditional, {TSPerformanceCurve, TSPerformanceDetails}, performance,
                                  FTabHiddenInView);
  if (FSelectionLine != nullptr)
    SetLineReportItems(*FSelectionLine, performance);
  const bool details = performance || CodeNumberTabVisible();
  PanelDetailsParent->setVisible(details);
  if (details) {
    // A details panel that was hidden has height 0 in the splitter and is given room here. With a
    // splitter of 700 the grid gets 213 and the details 487; with one of 300 the total is raised
    // to 413, which leaves the details 200. Heights other than 0 are kept as the engineer left
    // them.
    const int total = std::max(SplitterSelectionDetail->height(), SelectionPanelHeight + 200);
    const QList<int> sizes = SplitterSelectionDetail->sizes();
    if (sizes.size() == 2 && sizes[1] == 0)
      SplitterSelectionDetail->setSizes({SelectionPanelHeight, total - SelectionPanelHeight});
  }
}

// Folding hides the tabs and leaves the button, which then carries the title. FCreatePLPlots stops
// the drawing while folded, so it must be set before UpdatePerformanceGraph is called on opening;
// that call catches up with changes made in the meantime.
void TFrameNewComponent::SetDetailsExpanded(bool Expanded) {
  PCAdditional->setVisible(Expanded);
  MinMaxPanelDetails->setArrowType(Expanded ? Qt::DownArrow : Qt::UpArrow);
  MinMaxPanelDetails->setText(Expanded ? QString() : Q(fp::tr("Performance")));
  FCreatePLPlots = Expanded;
  if (Expanded) {
    UpdatePerformanceGraph();
    FSelectionGrid->SGSelections()->setFocus();
  }
}

// ---- the selection frame ----

void TFrameNewComponent::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  // A selection of another kind gives null here, and the page stays idle, as its methods test for
  // that.
  FSelectionLine = dynamic_cast<TACSelectionLine*>(ASelection);
  if (FSelectionLine == nullptr)
    return;
  FScreen->Init(*FSelectionLine);
  // Both conditions frames get the line, so a later change of system merely switches between them.
  // ChooseOpCondFrame comes before the first use of FOpCond in SetOperatingConditions.
  FOpCondSub->SetSelectionLine(FSelectionLine);
  FOpCondTrans->SetSelectionLine(FSelectionLine);
  ChooseOpCondFrame();
  FSelectionCriteria->SetSelectionLine(FSelectionLine);
  FSelectionGrid->SetSelectionLine(FSelectionLine);
  FProductFamilies->SetSelectionLine(FSelectionLine);

  // From here to the end of the restoring, signals from the parts being filled must not
  // recalculate or search: LineSelected, SystemChanged and UpdateFamilyList ask for this flag. A
  // new way out of this method would have to reset it.
  FFrameInit = true;
  FSystemLineRefrig->InitFrame(*FSelectionLine, ApplySelections);
  FExpansion = FSelectionLine->HasExpansionValve();
  std::unique_ptr<TFrostplannerComponent> stored;
  TACLineComponentSelectionInfo storedInfo;
  // There is a product to put back when the line has a type, the caller wants the selections
  // applied and the first item has a selected candidate. Otherwise the page opens without a
  // result, at most with the criteria kept on the line.
  const bool restore = FSelectionLine->Line().LineType() != TLineType::ltNone && ApplySelections &&
                       FSelectionLine->Count() > 0 && FSelectionLine->Items(0).Count() > 0 &&
                       FSelectionLine->Selected(0) != nullptr;
  if (restore) {
    // Copied because the search further down fills the line's candidates anew, and the product as
    // it was saved has to outlast that.
    stored = FSelectionLine->Selected(0)->CreateCopy();
    storedInfo = FSelectionLine->Items(0).SelectionInfo();
  }
  SetOperatingConditions();
  if (FSelectionLine->Line().LineType() != TLineType::ltNone) {
    PanelOpCondParent->show();
    FOpCond->UpdateSelectedLine(FSelectionLine->OperatingConditions().SystemType);
    UpdateFamilyList();
  }
  if (!restore && FSelectionLine->KeptCriteria)
    FSelectionCriteria->SetSelectionInfo(*FSelectionLine->KeptCriteria, FScreen->SelectionType(), CurrentFunction());
  if (restore) {
    auto* copy = dynamic_cast<TACComponent*>(stored.get());
    // A stored function of 0 means none was saved; the product's own function is used instead.
    const TACComponentFunction function = storedInfo.ComponentFunction != 0 ? storedInfo.ComponentFunction
                                                                            : copy->ComponentFunction();
    FProductFamilies->SetCurrentFamily(storedInfo.ProductFamily);
    // A throwaway list entry, made to get the display name in the same form as the list's entries
    // have it. UpdateFamilyList later finds the family again by comparing exactly that text.
    TFamilyListItem display;
    display.FComponentFunc = function;
    display.FFamilyName = copy->ProductFamily();
    FProductFamilies->SetCurrentFamilyDisplay(display.DisplayName());
    FProductFamilies->SelectFamily(function);
    // From the general to the particular: defaults for the function, the setup for the family,
    // then the stored values on top. Put earlier, the stored criterion could be overwritten by the
    // other two.
    FSelectionCriteria->SetDefaultSelectionCriteria(function);
    SetupCriteriaForFamily();
    FSelectionCriteria->SetSelectionInfo(storedInfo, FScreen->SelectionType(), function);
    UpdateCodeNumberTab();
    SelectComponents(true);
    // Read before the product is handed over, as the copy belongs to FScreen afterwards. The
    // release and the new owner follow each other directly because the pointer changes its type
    // from the general component to TACComponent.
    const TStringList savedCodes = copy->SelectedCodeNumbers();
    stored.release();
    FScreen->RestoreStored(std::unique_ptr<TACComponent>(copy));
    // The search may have found nothing and left the panel hidden, yet the restored product can
    // still be shown. Title and panel are therefore set again from what FScreen holds now.
    if (FScreen->SelectionVisible()) {
      LblSysLineComp->setText(Q(FScreen->SysLineCompText()));
      ShowSelection();
    }
    if (auto* chosen = dynamic_cast<TLineComponent*>(FScreen->Chosen()))
      FSelectionCriteria->UpdateDefaultSelectionValues(chosen);
    if (CodeNumberTabVisible() && savedCodes.Count() > 0) {
      // The product goes in first, so that the saved code numbers are applied to its choices and
      // not to those of another candidate.
      FACCodeNumbers->AddProduct(FScreen->Chosen(), FSelectionLine->OperatingConditions().Refrigerant());
      FACCodeNumbers->UpdateCodeNumbers(savedCodes);
    }
    UpdateSelectionLabel();
    UpdatePerformanceGraph();
  }
  FFrameInit = false;
  UpdateDetailTabs();
  FOpCond->UpdateCBWidths();
}

// Rates the page anew under changed preferences. Tabs and plant come first; then the family list
// decides whether the product is searched again or dropped, with true so that a held product keeps
// a family the new set does not offer.
void TFrameNewComponent::RefreshSelection() {
  if (FSelectionLine == nullptr)
    return;
  UpdateDetailTabs();
  UpdateSystem();
  SearchAgainOrDrop(UpdateFamilyList(true));
}

void TFrameNewComponent::RefreshUnits() {
  if (FSelectionLine == nullptr)
    return;
  // The plant, the candidates and the curve stay as rated; only what shows them changes.
  FOpCond->UpdateCalculationResults();
  FSystemPerformance->AddSystem(&FSelectionLine->RefrigerationSystem(), true);
  // Without a visible selection, the plant's figures and diagram above are the only things to show
  // in the new units.
  if (!FScreen->SelectionVisible())
    return;
  FSelectionGrid->RefreshUnits();
  UpdateSelectionLabel();
  // Whether the drop reads as something depends on the units: the curves or the note, as the
  // candidate drawn afresh in these units shows.
  const bool drawn = FPerformanceGraph->Data() != nullptr && FPerformanceGraph->RedrawPerformance();
  // Three outcomes: the curve could be redrawn and replaces the note; it could not, and the note
  // replaces it; or neither curve data nor note was there, as with details that were never drawn,
  // and the tab is left alone. The note has to be added again because UpdateSelectionLabel has
  // just made the verdict anew.
  if (drawn) {
    PanelValveIsTooLarge->hide();
    FPerformanceGraph->show();
  } else if (PanelValveIsTooLarge->isVisibleTo(this) || FPerformanceGraph->Data() != nullptr) {
    FScreen->AddGraphNote();
    LblSelection->setText(Q(FScreen->SelectionLabel()));
    FPerformanceGraph->hide();
    PanelValveIsTooLarge->show();
  }
}

void TFrameNewComponent::RefreshStyle() {
  FSelectionGrid->RefreshStyle();
  FACCodeNumbers->RefreshStyle();
}

void TFrameNewComponent::RefreshRefrigerants() { FSystemLineRefrig->RefreshRefrigerants(); }

std::string TFrameNewComponent::GetReportCaption() const {
  return FamilyGroupCaption(FScreen->SelectionType()) + ": " + TSelectionFrame::GetReportCaption();
}

bool TFrameNewComponent::GetHasSelection() const { return FSelectionLine != nullptr && FSelectionLine->Count() > 0; }

// ---- report ----

void TFrameNewComponent::AddConditionsBand(TBaseReportBandList& BandList, bool WithPicture) {
  // Shared by both reports; the one-page report leaves the picture out to save room. Callers make
  // sure there is a line, since it is read here without a test.
  auto band = std::make_unique<TColumnBand>();
  const TSystemType system = FSelectionLine->OperatingConditions().SystemType;
  const TLineType line = FSelectionLine->Line().LineType();
  if (WithPicture) {
    band->Bitmap = SystemLineReportPicture(system, line);
    band->BitmapPos = TBitmapPos::bpBottom;
  }
  FOpCond->AddOperatingConditionsToReport(system, *band);
  AddColumnValue(band->InfoLines(), fp::tr("System and line:"), SystemTypeToString(system) + ". " + LineTypeToString(line));
  FSelectionCriteria->AddSelectionCriteriaToReport(*band);
  BandList.push_back(std::move(band));
}

void TFrameNewComponent::AddSelectionBand(TBaseReportBandList& BandList) {
  auto band = std::make_unique<TAdvSGBand>();
  band->Header = FScreen->SelectionBandHeader();
  for (const std::string& warning : FScreen->SelectionBandWarnings())
    AddColumnValue(band->InfoLines(), warning, "", "", true, true);
  // A family without a picture gives a null image, and the band then goes without one.
  const QImage family = FProductFamilies->ProductFamilyBitmap();
  if (!family.isNull())
    band->AddBitmap(WithClearStripBelow(family));
  FSelectionGrid->AddSelectionToReport(*band, 0);
  BandList.push_back(std::move(band));
}

// ItemsToAdd is read by position: 0 the curve, 1 the system diagram, 2 the system details. A
// shorter list counts as false for the rest, so {true} adds just the curve, and that needs a
// visible selection too. Conditions, selection and code numbers do not depend on the list.
void TFrameNewComponent::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) {
  if (FSelectionLine == nullptr)
    return;
  AddConditionsBand(BandList, true);
  const bool selection = FScreen->SelectionVisible();
  if (selection)
    AddSelectionBand(BandList);
  if (CodeNumberTabVisible() && FScreen->Chosen() != nullptr)
    FACCodeNumbers->AddReportItems(BandList, GetComponentDescription(*FScreen->Chosen()));
  if (!ItemsToAdd.empty() && ItemsToAdd[0] && selection)
    FPerformanceGraph->AddReportItems(BandList, PCAdditional->tabText(PCAdditional->indexOf(TSPerformanceCurve)).toStdString());
  if (ItemsToAdd.size() > 1 && ItemsToAdd[1])
    FSystemPerformance->AddReportItems(BandList, !ItemsToAdd.empty() && ItemsToAdd[0]);
  if (ItemsToAdd.size() > 2 && ItemsToAdd[2])
    FCompPerformance->AddReportItems(BandList);
}

void TFrameNewComponent::OnePageReport(TBaseReportBandList& BandList) {
  if (FSelectionLine == nullptr)
    return;
  AddConditionsBand(BandList, false);
  if (FScreen->SelectionVisible())
    AddSelectionBand(BandList);
}

// A page without a visible selection adds nothing to the list. The chosen code numbers go along
// while their tab is offered; otherwise null tells FScreen that there are none.
void TFrameNewComponent::GetBOM(TBomList& AList) {
  if (FSelectionLine == nullptr || !FScreen->SelectionVisible())
    return;
  FScreen->GetBOM(AList, CodeNumberTabVisible() ? &FACCodeNumbers->Selection() : nullptr, IncludePipingInBOM());
}

} // namespace fp
