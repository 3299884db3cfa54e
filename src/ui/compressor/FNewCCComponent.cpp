#include "ui/compressor/FNewCCComponent.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "compressors/CCCComponent.h"
#include "model/CRefrigerationSystem.h"
#include "model/UUserInteraction.h"
#include "properties/CStringList.h"
#include "properties/UFlagScope.h"
#include "properties/UTranslate.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "ui/compressor/FCCOperatingConditions.h"
#include "ui/compressor/FCCSelectionGrid.h"
#include "ui/compressor/FCompressorFilter.h"
#include "ui/compressor/FCondensingUnitFilter.h"
#include "ui/compressor/FSelectedCCComponentDetails.h"
#include "ui/compressor/UCCScreenServices.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

// Enough height for a chart with its axis numbers; with the conditions and six candidates above
// it, the page still fits a laptop's window of 800 lines.
constexpr int LeastDetailsHeight = 260;

} // namespace


TFrameNewCCComponent::TFrameNewCCComponent(TUnitController* Units, QWidget* Parent)
    : TSelectionFrame(Parent), FUnits(Units), FRefrigerationSystem(std::make_unique<TRefrigerationSystem>()) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // The filter column; its own header strip collapses it.
  FPanelLeftParent = new QWidget(this);
  FPanelLeftParent->setFixedWidth(300);
  auto* leftLayout = new QVBoxLayout(FPanelLeftParent);
  leftLayout->setContentsMargins(0, 0, 2, 0);
  // The filters are taller than a laptop's window: they scroll in their column instead of making
  // the whole page scroll.
  FPanelLeftScroll = new TScrollBox(FPanelLeftParent);
  FPanelLeftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FPanelLeftClient = new QWidget();
  auto* leftClientLayout = new QVBoxLayout(FPanelLeftClient);
  leftClientLayout->setContentsMargins(0, 0, 0, 0);
  FPanelLeftScroll->setWidget(FPanelLeftClient);
  leftLayout->addWidget(FPanelLeftScroll);
  layout->addWidget(FPanelLeftParent);
  auto* bevelLeft = new QFrame(this);
  bevelLeft->setFrameShape(QFrame::VLine);
  bevelLeft->setFrameShadow(QFrame::Sunken);
  layout->addWidget(bevelLeft);

  auto* panelMain = new QWidget(this);
  auto* mainLayout = new QVBoxLayout(panelMain);
  mainLayout->setContentsMargins(4, 0, 4, 4);
  layout->addWidget(panelMain, 1);

  // The conditions on top, collapsible upwards by the arrow at their right edge.
  FPanelOpCondParent = new QWidget(panelMain);
  auto* opCondParentLayout = new QVBoxLayout(FPanelOpCondParent);
  opCondParentLayout->setContentsMargins(0, 0, 0, 0);
  FLblOpCondCollapsed = new QLabel(FPanelOpCondParent);
  FLblOpCondCollapsed->hide();
  opCondParentLayout->addWidget(FLblOpCondCollapsed);
  FPanelOpCondClient = new QWidget(FPanelOpCondParent);
  auto* opCondLayout = new QHBoxLayout(FPanelOpCondClient);
  opCondLayout->setContentsMargins(0, 0, 0, 0);
  FOpCond = new TFrameCCOperatingConditions(Units, FPanelOpCondClient);
  opCondLayout->addWidget(FOpCond, 1);
  FMinMaxPanelOpCond = new TMinMaxPanel(FPanelOpCondClient);
  FMinMaxPanelOpCond->SetMinMaxKind(TMinMaxKind::mmkUp);
  FMinMaxPanelOpCond->setFixedWidth(TMinMaxArrow::ImageSize + 2 * FMinMaxPanelOpCond->ImageMargin());
  FMinMaxPanelOpCond->SetPanelToHide(FPanelOpCondClient);
  FMinMaxPanelOpCond->SetPanelWhenHidden(FPanelOpCondParent);
  opCondLayout->addWidget(FMinMaxPanelOpCond);
  opCondParentLayout->addWidget(FPanelOpCondClient);
  mainLayout->addWidget(FPanelOpCondParent);
  connect(FMinMaxPanelOpCond, &TMinMaxPanel::minimized, this, [this] {
    FLblOpCondCollapsed->setText(QStringLiteral("  ") + Q(fp::tr("Operating conditions")));
    FLblOpCondCollapsed->show();
  });
  connect(FMinMaxPanelOpCond, &TMinMaxPanel::maximized, this, [this] {
    FLblOpCondCollapsed->clear();
    FLblOpCondCollapsed->hide();
  });

  // The candidates with their label, shown only while a search found some; the details below
  // them behind a splitter.
  FPanelSelectionParent = new QWidget(panelMain);
  FPanelSelectionParent->hide();
  auto* selectionParentLayout = new QVBoxLayout(FPanelSelectionParent);
  selectionParentLayout->setContentsMargins(0, 0, 0, 0);
  FSplitterSelectionDetail = new QSplitter(Qt::Vertical, FPanelSelectionParent);
  FSplitterSelectionDetail->setHandleWidth(5);
  FSplitterSelectionDetail->setChildrenCollapsible(false);
  selectionParentLayout->addWidget(FSplitterSelectionDetail);
  FPanelSelection = new QWidget(FSplitterSelectionDetail);
  auto* selectionLayout = new QVBoxLayout(FPanelSelection);
  selectionLayout->setContentsMargins(0, 0, 0, 5);
  selectionLayout->setSpacing(2);
  auto* header = new QWidget(FPanelSelection);
  header->setMinimumHeight(26);
  auto* headerLayout = new QVBoxLayout(header);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  headerLayout->setSpacing(2);
  auto* bevelTop = new QFrame(header);
  bevelTop->setFrameShape(QFrame::HLine);
  bevelTop->setFrameShadow(QFrame::Sunken);
  headerLayout->addWidget(bevelTop);
  FLblSelection = new QLabel(Q(fp::tr("Selection:")), header);
  QFont bold = FLblSelection->font();
  bold.setBold(true);
  FLblSelection->setFont(bold);
  FLblSelection->setWordWrap(true);
  headerLayout->addWidget(FLblSelection);
  selectionLayout->addWidget(header);
  FSelectionGrid = new TFrameCCSelectionGrid(CCScreenServices().Columns(),
                                             [] { return CCScreenServices().MatchLimits(); }, FPanelSelection);
  selectionLayout->addWidget(FSelectionGrid, 1);
  FSplitterSelectionDetail->addWidget(FPanelSelection);
  BetweenScreenParts();
  // The detail pages of the chosen model live here; the page hides the panel while it has no
  // page to show.
  FPanelDetailsParent = new QWidget(FSplitterSelectionDetail);
  auto* detailsLayout = new QVBoxLayout(FPanelDetailsParent);
  detailsLayout->setContentsMargins(0, 0, 0, 0);
  FSelectedDetails = new TFrameSelectedCCComponentDetails(Units, FPanelDetailsParent);
  detailsLayout->addWidget(FSelectedDetails);
  FSplitterSelectionDetail->addWidget(FPanelDetailsParent);
  FSplitterSelectionDetail->setStretchFactor(0, 0);
  FSplitterSelectionDetail->setStretchFactor(1, 1);
  FPanelDetailsParent->setMinimumHeight(LeastDetailsHeight);
  FPanelDetailsParent->hide();
  // A detail tab that needs more height than the one before (the Information tab's code numbers
  // and spare parts) gets it from the candidates above: the splitter keeps the sizes it has
  // until told.
  FPanelDetailsParent->installEventFilter(this);
  mainLayout->addWidget(FPanelSelectionParent, 1);
  FLblNoCandidates = new QLabel(panelMain);
  FLblNoCandidates->setObjectName(QStringLiteral("LblNoCandidates"));
  FLblNoCandidates->setWordWrap(true);
  FLblNoCandidates->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette noCandidates = FLblNoCandidates->palette();
  noCandidates.setColor(QPalette::WindowText, Qt::red);
  FLblNoCandidates->setPalette(noCandidates);
  FLblNoCandidates->hide();
  mainLayout->addWidget(FLblNoCandidates);
  mainLayout->addStretch(0);

  connect(FOpCond, &TFrameCCOperatingConditions::opCondChanged, this, &TFrameNewCCComponent::OpCondChanged);
  connect(FOpCond, &TFrameCCOperatingConditions::capacityChanged, this, &TFrameNewCCComponent::OpCondChanged);
  connect(FSelectionGrid, &TFrameCCSelectionGrid::selectionChanged, this, &TFrameNewCCComponent::GridSelectionChanged);
}

TFrameNewCCComponent::~TFrameNewCCComponent() { SetDeleting(true); }

bool TFrameNewCCComponent::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FPanelDetailsParent && Event->type() == QEvent::LayoutRequest) {
    const int needed = FPanelDetailsParent->minimumSizeHint().height();
    // The splitter and the page go by the panel's own least height, not its layout's.
    FPanelDetailsParent->setMinimumHeight(std::max(LeastDetailsHeight, needed));
    QList<int> sizes = FSplitterSelectionDetail->sizes();
    if (needed > FPanelDetailsParent->height() && sizes.size() == 2) {
      // Taken from the candidates as far as their six rows allow; the rest grows the page.
      const int least = std::max(FPanelSelection->minimumHeight(), FPanelSelection->minimumSizeHint().height());
      const int total = sizes[0] + sizes[1];
      sizes[1] = needed;
      sizes[0] = std::max(least, total - needed);
      FSplitterSelectionDetail->setSizes(sizes);
    }
  }
  return TSelectionFrame::eventFilter(Watched, Event);
}

bool TFrameNewCCComponent::FilterMode(TCCSelectionMode Mode) const { return FFilter->CCSelectionMode() == Mode; }

void TFrameNewCCComponent::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  auto* selection = dynamic_cast<TCCSelection*>(ASelection);
  if (selection == nullptr)
    return;
  FPresenter = std::make_unique<TCCSelectionPagePresenter>(selection->SelectionKind());
  FSelectedDetails->InitFrame(selection);
  delete FFilter;
  if (selection->SelectionKind() == TSelectionKind::skCompressor)
    FFilter = new TFrameCompressorFilter(FPanelLeftClient);
  else
    FFilter = new TFrameCondensingUnitFilter(FPanelLeftClient);
  FPanelLeftClient->layout()->addWidget(FFilter);
  connect(FFilter, &TFrameCCSelectionFilter::filterChanged, this, &TFrameNewCCComponent::FilterChanged);
  if (TMinMaxPanel* panel = FFilter->MinMaxPanel()) {
    panel->SetPanelToHide(FPanelLeftScroll);
    panel->SetPanelWhenHidden(FPanelLeftParent);
  }

  FFrameInit = true;
  FCCSelection = selection;
  FOpCond->SetSelection(selection);
  FOpCond->SetOperatingConditions();
  FSelectionGrid->SetSelection(selection);
  const std::string savedID = selection->SelectedComponentID();
  FFilter->SetFilter(selection->CCFilter());
  {
    const TFlagScope guard(FInternalCall);
    SelectByFilter(true);
  }
  TCCFilter& filter = selection->CCFilter();
  switch (FFilter->CCSelectionMode()) {
  case TCCSelectionMode::csmFamily:
    if (FFilter->SetComponentFamily(filter.FTypeName) != TFilterSelectionResult::fsrNone) {
      SelectByFamily();
    } else {
      FFilter->SetCCSelectionMode(TCCSelectionMode::csmFilter);
      filter.FSelectionMode = TCCSelectionMode::csmFilter;
    }
    break;
  case TCCSelectionMode::csmSpecific:
  case TCCSelectionMode::csmSpecificCode:
    // A product chosen by its code number comes back by that code number: the model tree may
    // not offer it (a discontinued unit), and the entry is what the user chose.
    if (FFilter->CCSelectionMode() == TCCSelectionMode::csmSpecificCode &&
        FFilter->Presenter().SetSpecificCode(filter.FTypeName, filter.FModelName, filter.FCodeNumber) ==
            TFilterSelectionResult::fsrModel) {
      SelectBySpecific(TCCSelectionMode::csmSpecificCode);
      break;
    }
    switch (FFilter->SetSpecificComponent(filter.FTypeName, filter.FModelName)) {
    case TFilterSelectionResult::fsrNone:
      FFilter->SetCCSelectionMode(TCCSelectionMode::csmFilter);
      filter.FSelectionMode = TCCSelectionMode::csmFilter;
      break;
    case TFilterSelectionResult::fsrFamily:
      FFilter->SetCCSelectionMode(TCCSelectionMode::csmFamily);
      filter.FSelectionMode = TCCSelectionMode::csmFamily;
      SelectByFamily();
      break;
    case TFilterSelectionResult::fsrModel:
      SelectBySpecific(TCCSelectionMode::csmSpecific);
      break;
    }
    break;
  case TCCSelectionMode::csmFilter:
    break;
  }
  if (ApplySelections && !savedID.empty()) {
    selection->SetSelectedComponent(savedID);
    FSelectionGrid->FindSelectedRow();
    UpdateSelectionLabel();
  }
  FFrameInit = false;
  // The report pages follow the regulatory tabs of the model shown.
  if (std::exchange(FDetailsPending, false))
    UpdateDetails();
  RefreshReportPages();
  FOpCond->UpdateCBWidths();
  FFilter->InitFocus();
}

void TFrameNewCCComponent::RememberSelectedModel() {
  if (const TCCComponent* selected = FCCSelection->Selected())
    FCCSelection->SetSelectedComponentID(selected->UniqueSelectionID());
}

void TFrameNewCCComponent::SelectByFilter(bool ChangeSelected) {
  RememberSelectedModel();
  TStringList selectedRefrigerants;
  bool oldMulti = false, newMulti = false;
  std::string oldRNum, newRNum;
  FFilter->GetFilter(FCCSelection->CCFilter(), selectedRefrigerants, oldMulti, newMulti, oldRNum, newRNum);
  FOpCond->UpdateRefrigerant(oldMulti, newMulti, oldRNum, newRNum, selectedRefrigerants, FFrameInit);
  FCCSelection->UpdateValidModels();
  FFilter->FillCCCodenumbers(FCCSelection->CCFilter(), FCCSelection->Candidates().CodeNumbers());
  FFilter->FillCCProductsInTree(FCCSelection->CCFilter(), FCCSelection->Candidates().ValidModelsTree());
  SelectModels(ChangeSelected);
  UpdateDetails();
  UpdateSelectionLabel();
}

void TFrameNewCCComponent::SelectModels(bool ChangeSelected) {
  FCCSelection->CCFilter().FSelectionMode = TCCSelectionMode::csmFilter;
  ShowSelection(false);
  FCCSelection->SelectModel();
  if (FFirstTimeSelection) {
    // Six rows of candidates under the label at first; the user's splitter position after.
    // The grid's header and scroll bar counted: without them the panel held five rows once a
    // taller detail tab took the splitter's room down to the panel's least height.
    const QMargins margins = FPanelSelection->layout()->contentsMargins();
    FPanelSelection->setMinimumHeight(FSelectionGrid->HeightForRows(6) + 26 + FPanelSelection->layout()->spacing() +
                                      margins.top() + margins.bottom());
    FFirstTimeSelection = false;
  }
  CheckCandidates();
  FSelectionGrid->AddAllComponentsToGrid(ChangeSelected);
}

void TFrameNewCCComponent::SelectByFamily() {
  RememberSelectedModel();
  TCCFilter& filter = FCCSelection->CCFilter();
  filter.FSelectionMode = TCCSelectionMode::csmFamily;
  TCCProductList family(false);
  filter.FTypeName = FFilter->GetComponentFamily(family);
  FCCSelection->SelectModelFamily(family);
  CheckCandidates();
  FSelectionGrid->AddAllComponentsToGrid(true);
  UpdateDetails();
  UpdateSelectionLabel();
}

void TFrameNewCCComponent::SelectBySpecific(TCCSelectionMode Mode) {
  std::string typeName, modelName;
  TCCComponent* product = FFilter->GetSpecificComponent(typeName, modelName, Mode);
  TCCFilter& filter = FCCSelection->CCFilter();
  if (product == nullptr) {
    filter.FSelectionMode = TCCSelectionMode::csmFilter;
    // Inside a running search this does nothing: the grid keeps what it showed.
    FilterChanged();
    return;
  }
  RememberSelectedModel();
  filter.FSelectionMode = Mode;
  filter.FTypeName = typeName;
  filter.FModelName = modelName;
  filter.FCodeNumber = Mode == TCCSelectionMode::csmSpecificCode ? FFilter->Presenter().ChosenCodeNumber() : std::string();
  FCCSelection->SelectSpecificModel(*product);
  CheckCandidates();
  FSelectionGrid->AddAllComponentsToGrid(true);
  UpdateDetails();
  UpdateSelectionLabel();
}

void TFrameNewCCComponent::CheckCandidates() {
  // Every search that ends without candidates says so in a message, with the reason after it;
  // the reason also stays where the candidates stood for as long as the search finds nothing.
  if (FCCSelection->Count() > 0) {
    FLblNoCandidates->hide();
    FLblNoCandidates->clear();
    ShowSelection(true);
    FSelectionGrid->SetInvalidSelection(false);
    return;
  }
  FSelectionGrid->SetInvalidSelection(true);
  TellNoCandidates();
  UserInteraction().Notify(TMessageKind::mkError, "", FPresenter->NoCandidatesNotice(*FCCSelection));
  ShowSelection(false);
  FLblNoCandidates->show();
}

void TFrameNewCCComponent::TellNoCandidates() {
  // The conditions in the reason are written in the units in force.
  FLblNoCandidates->setText(Q(FPresenter->NoCandidatesNotice(*FCCSelection)));
}

void TFrameNewCCComponent::ShowSelection(bool Value) {
  FSelectionShown = Value;
  FPanelSelectionParent->setVisible(Value);
}

void TFrameNewCCComponent::UpdateDetails() {
  // While the page is made, the searches run before the saved model is chosen again choose
  // others on the way: shown, each would take the code number and spare parts kept with the
  // selection as its own and drop them. The details wait for the model the page ends on.
  if (FFrameInit) {
    FDetailsPending = true;
    return;
  }
  // The detail pages follow the chosen model only while they are open.
  if (!FCreatePLPlots || FCCSelection == nullptr || FCCSelection->Selected() == nullptr)
    return;
  FSelectedDetails->UpdatePerformance(*FRefrigerationSystem, FFilter != nullptr && FFilter->Discontinued());
  DoConditionChanged();
}

void TFrameNewCCComponent::UpdateSelectionLabel() {
  if (FPresenter == nullptr || !FPresenter->UpdateSelectionLabel(*FCCSelection))
    return;
  FLblSelection->setText(Q(FPresenter->LabelCaption()));
  QPalette palette = FLblSelection->palette();
  palette.setColor(QPalette::WindowText, FPresenter->LabelRed() ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
  FLblSelection->setPalette(palette);
}

void TFrameNewCCComponent::RunMode(bool ChangeSelected) {
  switch (FFilter->CCSelectionMode()) {
  case TCCSelectionMode::csmFilter: SelectByFilter(ChangeSelected); break;
  case TCCSelectionMode::csmFamily: SelectByFamily(); break;
  case TCCSelectionMode::csmSpecific: SelectBySpecific(TCCSelectionMode::csmSpecific); break;
  case TCCSelectionMode::csmSpecificCode: SelectBySpecific(TCCSelectionMode::csmSpecificCode); break;
  }
}

void TFrameNewCCComponent::FilterChanged() {
  if (FInternalCall || FFilter == nullptr)
    return;
  {
    const TFlagScope guard(FInternalCall);
    RunMode(true);
  }
  if (OnSelectedChanged)
    OnSelectedChanged();
}

void TFrameNewCCComponent::OpCondChanged() {
  if (FInternalCall || FFilter == nullptr)
    return;
  FInternalCall = true;
  // A page being taken down ignores the changes its controls report; the guard stays set.
  if (Deleting())
    return;
  FFilter->SetIgnoreProductChange(true);
  if (!(FilterMode(TCCSelectionMode::csmFilter) && FFrameInit))
    RunMode(true);
  DoConditionChanged();
  FFilter->SetIgnoreProductChange(false);
  FInternalCall = false;
}

void TFrameNewCCComponent::GridSelectionChanged() {
  if (FInternalCall)
    return;
  UpdateSelectionLabel();
  UpdateDetails();
  if (OnSelectedChanged)
    OnSelectedChanged();
}

void TFrameNewCCComponent::RefreshSelection() {
  if (FInternalCall || FFilter == nullptr)
    return;
  {
    const TFlagScope guard(FInternalCall);
    RunMode(false);
  }
  RefreshReportPages();
}

void TFrameNewCCComponent::RefreshUnits() {
  if (FInternalCall || FFilter == nullptr || FCCSelection == nullptr)
    return;
  {
    const TFlagScope guard(FInternalCall);
    FSelectionGrid->AddAllComponentsToGrid(false);
    UpdateSelectionLabel();
    if (!FLblNoCandidates->isHidden())
      TellNoCandidates();
    if (FCreatePLPlots)
      FSelectedDetails->RefreshUnits();
  }
  RefreshReportPages();
}

void TFrameNewCCComponent::ReSelect() {
  if (FInternalCall || FFilter == nullptr)
    return;
  {
    const TFlagScope guard(FInternalCall);
    RunMode(true);
  }
  RefreshReportPages();
}

void TFrameNewCCComponent::SetOperatingConditions() { FOpCond->SetOperatingConditions(); }

void TFrameNewCCComponent::SyncOpCond() { FOpCond->SyncOpCond(); }

void TFrameNewCCComponent::RefreshStyle() { FSelectionGrid->RefreshStyle(); }

void TFrameNewCCComponent::RefreshReportPages() {
  if (FCCSelection == nullptr || FPresenter == nullptr)
    return;
  TReportItemList old;
  old.Assign(FCCSelection->ReportItems());
  FPresenter->BuildReportItems(*FCCSelection, true, FSelectedDetails->HasEcodesign(), FSelectedDetails->HasAWEF());
  FSelectedDetails->UpdateReportPages(old);
  const bool wasHidden = FPanelDetailsParent->isHidden();
  FPanelDetailsParent->setVisible(FSelectedDetails->HasPagesVisible());
  // Shown again: the candidates keep their first height, the details take the rest.
  if (wasHidden && !FPanelDetailsParent->isHidden())
    FSplitterSelectionDetail->setSizes({std::max(213, FPanelSelection->minimumHeight()), 10000});
}

void TFrameNewCCComponent::UpdateVisibleReportItems() {
  RefreshReportPages();
  FSelectedDetails->UpdateVisibleReportItems(NumReportPages());
}

int TFrameNewCCComponent::NumReportPages() const {
  return FPresenter->NumReportPages(FSelectedDetails->HasEcodesign(), FSelectedDetails->HasAWEF());
}

void TFrameNewCCComponent::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) {
  OnePageReport(BandList);
  if (FCCSelection == nullptr || FPresenter == nullptr)
    return;
  const TReportItemList& items = FCCSelection->ReportItems();
  const auto chosen = [&](int Index) { return TCCSelectionPagePresenter::ItemChosen(items, ItemsToAdd, Index); };
  const auto chosenByCaption = [&](const char* Caption) {
    return chosen(items.IndexOfCaption(fp::tr(Caption)));
  };
  if (chosen(0) && FSelectionShown)
    FSelectedDetails->AddCodeNumReportItems(BandList);
  if (chosen(1) && FSelectionShown)
    FSelectedDetails->AddEnvelopeReportItems(BandList);
  if (chosen(2))
    FSelectedDetails->AddSysPerformanceReportItems(BandList, chosen(0));
  if (chosen(3))
    FSelectedDetails->AddTechDataReportItems(BandList, false);
  if (FPresenter->CondensingUnits()) {
    if (FSelectedDetails->HasEcodesign() && chosenByCaption(TCCSelectionPagePresenter::ItemEcodesign))
      FSelectedDetails->AddECOReportItems(BandList, true);
    if (FSelectedDetails->HasAWEF() && chosenByCaption(TCCSelectionPagePresenter::ItemAWEF))
      FSelectedDetails->AddAWEFReportItems(BandList, false);
  } else if (chosen(4)) {
    FSelectedDetails->AddPolynomalsReportItems(BandList, false);
  }
  FSelectedDetails->AddCCPerformanceReportItems(BandList, ItemsToAdd, NumReportPages());
}

void TFrameNewCCComponent::OnePageReport(TBaseReportBandList& BandList) {
  auto conditions = std::make_unique<TColumnBand>();
  FOpCond->AddOperatingConditionsToReport(*conditions);
  BandList.push_back(std::move(conditions));
  if (!FSelectionShown || FPresenter == nullptr)
    return;
  auto band = std::make_unique<TAdvSGBand>();
  const TCCComponent* selected = FCCSelection->Selected();
  band->Header =
      FPresenter->SelectionBandHeader(selected != nullptr && selected->ProductStatus == TProductStatus::psDiscontinued);
  FSelectionGrid->SetOnlyReportSelected(FOnlyReportSelected);
  FSelectionGrid->AddSelectionToReport(*band, 0);
  const std::vector<std::string>& lines = FPresenter->SelectionTexts();
  for (std::size_t i = 1; i < lines.size(); ++i)
    AddColumnValue(band->InfoLines(), lines[i], "", "", true);
  BandList.push_back(std::move(band));
}

void TFrameNewCCComponent::GetBOM(TBomList& AList) {
  if (!FSelectionShown || FPresenter == nullptr)
    return;
  FSelectedDetails->GetBOM(FPresenter->BOMHeader(), AList);
}

} // namespace fp
