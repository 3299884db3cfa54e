#include "ui/compressor/FSelectedCCComponentDetails.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

#include "compressors/CCCComponent.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "ui/compressor/FCCPerformance.h"
#include "ui/compressor/FDrawEnvelope.h"
#include "ui/compressor/UCCDetails.h"
#include "ui/compressor/UCCSelectionPage.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/FSystemLogPh.h"
#include "ui/foundation/UGraphicLook.h"

namespace fp {

namespace {

QString Q(const std::string& Text) { return QString::fromStdString(Text); }

// A tab page holding one child frame across its whole area.
QWidget* NewTab(QTabWidget& Tabs, const std::string& Caption) {
  auto* tab = new QWidget(&Tabs);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  Tabs.addTab(tab, Q(Caption));
  return tab;
}

} // namespace

void AddCCReportItem(TFrostplannerSelection& ASelection, const TReportItemList& OldList, const std::string& Caption,
                     bool AVisible, bool AIncluded) {
  auto item = std::make_unique<TReportItem>(Caption, AIncluded);
  if (const int previous = OldList.IndexOfCaption(Caption); previous >= 0)
    item->ReportItemIncluded = OldList.Items(previous).ReportItemIncluded;
  item->ReportItemVisible = AVisible;
  ASelection.ReportItems().Add(std::move(item));
}

TFrameSelectedCCComponentDetails::TFrameSelectedCCComponentDetails(TUnitController* Units, QWidget* Parent)
    : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FPCAdditional = new QTabWidget(this);
  layout->addWidget(FPCAdditional);
  FTSPerformance = NewTab(*FPCAdditional, fp::tr("Performance"));
  FTSEnvelope = NewTab(*FPCAdditional, fp::tr("Envelope"));
  FTSPerformanceDetails = NewTab(*FPCAdditional, fp::tr("Performance details"));
  FSystemPerformance = new TFrameSystemLogPh(FTSPerformanceDetails);
  FTSPerformanceDetails->layout()->addWidget(FSystemPerformance);
  FCCPerformance = new TFrameCCPerformance(Units, FTSPerformance);
  FTSPerformance->layout()->addWidget(FCCPerformance);
  FDrawEnvelope = new TFrameDrawEnvelope(FTSEnvelope);
  FTSEnvelope->layout()->addWidget(FDrawEnvelope);
  FPCAdditional->setCurrentIndex(0);
  SetProgramLook(*FPCAdditional, false);
  connect(FPCAdditional, &QTabWidget::currentChanged, this, &TFrameSelectedCCComponentDetails::PCAdditionalChange);
}

TFrameSelectedCCComponentDetails::~TFrameSelectedCCComponentDetails() = default;

void TFrameSelectedCCComponentDetails::InitFrame(TFrostplannerSelection* ASelection) {
  FCCSelection = dynamic_cast<TCCSelection*>(ASelection);
}

void TFrameSelectedCCComponentDetails::UpdatePerformance(TRefrigerationSystem& ARefSystem, bool IncDiscontinued) {
  FRefSystem = &ARefSystem;
  FIncDiscontinued = IncDiscontinued;
  if (FCCSelection == nullptr || FCCSelection->Selected() == nullptr)
    return;
  for (bool& pending : FPending)
    pending = true;
  // Only the tab in view is computed now.
  PCAdditionalChange();
}

bool TFrameSelectedCCComponentDetails::TabPending(const QWidget* Tab) const {
  if (Tab == FTSPerformance)
    return FPending[tPerformance];
  if (Tab == FTSEnvelope)
    return FPending[tEnvelope];
  if (Tab == FTSPerformanceDetails)
    return FPending[tPerformanceDetails];
  return false;
}

void TFrameSelectedCCComponentDetails::UpdateTab(TTab Tab) {
  if (!FPending[Tab] || FCCSelection == nullptr || FCCSelection->Selected() == nullptr)
    return;
  FPending[Tab] = false;
  TCCComponent& C = *FCCSelection->Selected();
  switch (Tab) {
  case tPerformanceDetails:
    // The state points of the standard cycle; a product with an active economizer shows its
    // economizer cycle instead once that table is on the tab.
    if (FRefSystem != nullptr) {
      // A cycle that fails on the way leaves its lost points undefined; the table shows them
      // as missing rather than the page failing.
      try {
        CalculateDetailsCycle(*FCCSelection, C, *FRefSystem);
      } catch (const std::exception&) {
      }
      FSystemPerformance->AddSystem(FRefSystem, C.ErrValue().Empty());
    }
    break;
  case tPerformance:
    FCCPerformance->UpdatePerformance(FCCSelection, GetCCSelectionText(C));
    break;
  case tEnvelope:
    FDrawEnvelope->UpdateEnvelope(FCCSelection, GetCCSelectionText(C));
    break;
  case TabCount:
    break;
  }
}

void TFrameSelectedCCComponentDetails::PCAdditionalChange() {
  const QWidget* current = FPCAdditional->currentWidget();
  if (current == FTSPerformance)
    UpdateTab(tPerformance);
  else if (current == FTSEnvelope)
    UpdateTab(tEnvelope);
  else if (current == FTSPerformanceDetails)
    UpdateTab(tPerformanceDetails);
}

void TFrameSelectedCCComponentDetails::UpdateReportPages(const TReportItemList& OldList) {
  if (FCCSelection == nullptr)
    return;
  // The quantities' names and tabs follow the selection even before a product is chosen.
  FCCPerformance->UpdateQuantities(FCCSelection);
  for (int i = 0; i < CCQuantityCount; ++i)
    AddCCReportItem(*FCCSelection, OldList, FCCPerformance->QuantityName(i), FCCPerformance->QuantityVisible(i), false);
}

void TFrameSelectedCCComponentDetails::UpdateVisibleReportItems(int NReportPages) {
  if (FCCSelection == nullptr)
    return;
  TReportItemList& items = FCCSelection->ReportItems();
  for (int i = 0; i < CCQuantityCount; ++i)
    if (NReportPages + i < items.Count())
      items.Items(NReportPages + i).ReportItemVisible = FCCPerformance->QuantityVisible(i);
}

void TFrameSelectedCCComponentDetails::AddSysPerformanceReportItems(TBaseReportBandList& BandList, bool PageShift) {
  UpdateTab(tPerformanceDetails);
  FSystemPerformance->AddReportItems(BandList, PageShift);
}

// The code numbers, technical data and regulatory tables come with their own frames.
void TFrameSelectedCCComponentDetails::AddCodeNumReportItems(TBaseReportBandList&) {}
void TFrameSelectedCCComponentDetails::AddTechDataReportItems(TBaseReportBandList&, bool) {}
void TFrameSelectedCCComponentDetails::AddECOReportItems(TBaseReportBandList&, bool) {}
void TFrameSelectedCCComponentDetails::AddAWEFReportItems(TBaseReportBandList&, bool) {}
bool TFrameSelectedCCComponentDetails::HasEcodesign() const { return false; }
bool TFrameSelectedCCComponentDetails::HasAWEF() const { return false; }
void TFrameSelectedCCComponentDetails::ResizeFrames() {}

void TFrameSelectedCCComponentDetails::AddEnvelopeReportItems(TBaseReportBandList& BandList) {
  UpdateTab(tEnvelope);
  FDrawEnvelope->AddReportItems(BandList, FPCAdditional->tabText(FPCAdditional->indexOf(FTSEnvelope)).toStdString());
}

void TFrameSelectedCCComponentDetails::AddCCPerformanceReportItems(TBaseReportBandList& BandList,
                                                                   const std::vector<bool>& ItemsToAdd,
                                                                   int NReportPages) {
  if (FCCSelection == nullptr)
    return;
  UpdateTab(tPerformance);
  for (int i = 0; i < CCQuantityCount; ++i)
    if (TCCSelectionPagePresenter::ItemChosen(FCCSelection->ReportItems(), ItemsToAdd, NReportPages + i))
      FCCPerformance->AddReportItems(BandList, i);
}

void TFrameSelectedCCComponentDetails::AddPolynomalsReportItems(TBaseReportBandList& BandList, bool PageShift) {
  FPolyPages.clear();
  if (FCCSelection == nullptr || FCCSelection->Selected() == nullptr)
    return;
  FPolyPages = PolynomialReportPages(*FCCSelection->Selected());
  for (const TPolynomialPage& page : FPolyPages) {
    if (!page.Info.empty()) {
      auto info = std::make_unique<TColumnBand>();
      info->Header = fp::tr("Polynomials. General information");
      for (const TPolynomialInfoLine& line : page.Info)
        AddColumnValue(info->LeftColumn(), line.Header, line.Value, line.Unit, line.OneLiner);
      BandList.push_back(std::move(info));
    }
    BandList.push_back(NewTableBand(page.Caption, page.Grid, PageShift));
  }
}

void TFrameSelectedCCComponentDetails::GetBOM(const std::string& SelHeader, TBomList& AList) {
  const TCCComponent* C = FCCSelection != nullptr ? FCCSelection->Selected() : nullptr;
  AList.AddBOMItem(SelHeader, C != nullptr ? SelectedProductCodeNumber(*C) : std::string(), "", -1.0);
}

bool TFrameSelectedCCComponentDetails::HasPagesVisible() const {
  for (const QWidget* tab : {FTSPerformance, FTSEnvelope, FTSPerformanceDetails})
    if (FPCAdditional->isTabVisible(FPCAdditional->indexOf(tab)))
      return true;
  return false;
}

} // namespace fp
