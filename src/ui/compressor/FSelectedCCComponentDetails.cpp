/*
 * Shows the details of a selection's chosen product on tabs, and feeds the same child frames into
 * the report and the bill of materials. InitFrame binds the selection and has to come first;
 * UpdatePerformance then marks the performance, envelope and details tabs as pending and computes
 * the one in view. The others wait until a tab change or a report method passes them to UpdateTab,
 * which works off the pending flag. The regulatory tabs are made on demand and filled at once, and
 * their visibility in the tab bar doubles as the record of whether they apply to the product.
 */
#include "ui/compressor/FSelectedCCComponentDetails.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "compressors/CCCComponent.h"
#include "compressors/CCompressorModel.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "ui/compressor/FCCAWEF.h"
#include "ui/compressor/FCCCodeNumber.h"
#include "ui/compressor/FCCEcodesign.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCountryAndRegion.h"
#include "ui/compressor/FCCDebugging.h"
#include "ui/compressor/FCCPerformance.h"
#include "ui/compressor/FDrawEnvelope.h"
#include "ui/compressor/FSystemEcoLogPh.h"
#include "ui/compressor/UCCDetails.h"
#include "ui/compressor/UCCSelectionPage.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/FSystemLogPh.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UScreenFit.h"

namespace fp {

namespace {


// A tab page holding one child frame across its whole area.
QWidget* NewTab(QTabWidget& Tabs, const std::string& Caption) {
  auto* tab = new QWidget(&Tabs);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  Tabs.addTab(tab, Q(Caption));
  return tab;
}

} // namespace

// The engineer's tick survives a rebuild of the list because it is looked up by caption in the old
// one. AIncluded therefore counts only for a caption the old list lacks, and an item whose caption
// changed starts again from that default. OldList must still hold the former items, so it cannot
// be the list being refilled after a clear.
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
  FTSCodeNumber = NewTab(*FPCAdditional, fp::tr("Information"));
  // Both cycle tables live in the same tab and take turns: ShowDetailsCycle hides one whenever it
  // shows the other, and the report asks which one is hidden.
  FSystemPerformance = new TFrameSystemLogPh(FTSPerformanceDetails);
  FTSPerformanceDetails->layout()->addWidget(FSystemPerformance);
  // The economizer cycle takes the standard table's place while the product's economizer runs.
  FSystemEcoPerformance = new TFrameSystemEcoLogPh(FTSPerformanceDetails);
  FTSPerformanceDetails->layout()->addWidget(FSystemEcoPerformance);
  FSystemEcoPerformance->hide();
  // Each tab's page is a part of its own for a window that answers while the screen is made.
  BetweenScreenParts();
  FCCPerformance = new TFrameCCPerformance(Units, FTSPerformance);
  FTSPerformance->layout()->addWidget(FCCPerformance);
  FDrawEnvelope = new TFrameDrawEnvelope(FTSEnvelope);
  FTSEnvelope->layout()->addWidget(FDrawEnvelope);
  BetweenScreenParts();
  FCCCodeNumber = new TFrameCCCodeNumber(FTSCodeNumber);
  FTSCodeNumber->layout()->addWidget(FCCCodeNumber);
  BetweenScreenParts();
  // Only a developer build has the Debugging tab.
  FTSDebugging = AddDebuggingTab(*FPCAdditional, GetCCPerformanceDB(), CountryAndRegionList());
  FPCAdditional->setCurrentIndex(0);
  SetProgramLook(*FPCAdditional, false);
  // The Information tab's code numbers and spare parts need more height than a chart: the page
  // grows for them only while that tab is shown.
  SizeByCurrentPage(*FPCAdditional);
  // Connected last, because adding the first tab already changes the current index and
  // PCAdditionalChange uses FCCCodeNumber, which does not exist until late in this constructor.
  connect(FPCAdditional, &QTabWidget::currentChanged, this, &TFrameSelectedCCComponentDetails::PCAdditionalChange);
}

TFrameSelectedCCComponentDetails::~TFrameSelectedCCComponentDetails() = default;

// Makes both regulatory tabs together, once; later calls return at the first check. Callers may
// therefore call it freely, and a non-null FTSEcoDesign means that FTSAWEF and both frames exist
// too.
void TFrameSelectedCCComponentDetails::MakeRegulatoryTabs() {
  if (FTSEcoDesign != nullptr)
    return;
  BetweenScreenParts();
  // After the Information tab, hidden until a unit with Ecodesign or AWEF figures is shown.
  int at = FPCAdditional->indexOf(FTSCodeNumber) + 1;
  for (auto [tab, caption] : {std::pair{&FTSEcoDesign, fp::tr("Ecodesign")},
                              std::pair{&FTSAWEF, fp::tr("Annual Walk-in Energy Factor (AWEF)")}}) {
    *tab = new QWidget(FPCAdditional);
    auto* layout = new QVBoxLayout(*tab);
    layout->setContentsMargins(0, 0, 0, 0);
    FPCAdditional->insertTab(at, *tab, Q(caption));
    FPCAdditional->setTabVisible(at++, false);
  }
  FEcoDesign = new TFrameCCEcodesign(FTSEcoDesign);
  FTSEcoDesign->layout()->addWidget(FEcoDesign);
  FAWEF = new TFrameCCAWEF(FTSAWEF);
  FTSAWEF->layout()->addWidget(FAWEF);
  // The new pages give up their room while another page is in view.
  FollowCurrentPage(*FPCAdditional);
}

void TFrameSelectedCCComponentDetails::InitFrame(TFrostplannerSelection* ASelection) {
  // A selection of another type becomes null here, and the methods below treat that as having
  // nothing to show.
  FCCSelection = dynamic_cast<TCCSelection*>(ASelection);
  if (FCCSelection != nullptr && FCCSelection->SelectionKind() != TSelectionKind::skCompressor)
    MakeRegulatoryTabs();
  FCCCodeNumber->SetKeptChoice(FCCSelection != nullptr ? &FCCSelection->FPartsChoice : nullptr);
  if (FTSDebugging != nullptr)
    FTSDebugging->SetSelection(nullptr, FCCSelection != nullptr ? &FCCSelection->OperatingConditions() : nullptr);
}

// Keeps the address of ARefSystem, not a copy: the details cycle may be calculated much later,
// when its tab is opened, so the system must live until then. Without a chosen product it returns
// before touching the pending flags or the tabs.
void TFrameSelectedCCComponentDetails::UpdatePerformance(TRefrigerationSystem& ARefSystem, bool IncDiscontinued) {
  FRefSystem = &ARefSystem;
  FIncDiscontinued = IncDiscontinued;
  // Comes before the return below so that the debugging tab also learns when no product is chosen.
  if (FTSDebugging != nullptr && FCCSelection != nullptr)
    FTSDebugging->SetSelection(FCCSelection->Selected(), &FCCSelection->OperatingConditions());
  if (FCCSelection == nullptr || FCCSelection->Selected() == nullptr)
    return;
  // Raised before the tabs are shown or hidden: if that moves the current tab, the change handler
  // must already find the new product's pages pending.
  for (bool& pending : FPending)
    pending = true;
  TCCComponent& C = *FCCSelection->Selected();
  const bool unit = FCCSelection->SelectionKind() != TSelectionKind::skCompressor;
  // The regulatory tabs say whether they apply; a compressor never has them.
  auto* model = unit ? dynamic_cast<TCondensingUnitModel*>(&C) : nullptr;
  if (model != nullptr)
    MakeRegulatoryTabs();
  if (FTSEcoDesign != nullptr) {
    const bool ecodesign = model != nullptr && FEcoDesign->UpdateEcodesign(model);
    SetTabShown(*FPCAdditional, FPCAdditional->indexOf(FTSEcoDesign), ecodesign);
    const bool awef = model != nullptr && FAWEF->UpdateAWEF(model);
    SetTabShown(*FPCAdditional, FPCAdditional->indexOf(FTSAWEF), awef);
  }
  FCCCodeNumber->SetIsInFocus(FPCAdditional->currentWidget() == FTSCodeNumber);
  FCCCodeNumber->SetSelectedModel(&C, IncDiscontinued, !unit);
  // Only the tab in view is computed now.
  PCAdditionalChange();
}

// Tabs outside these three have no pending flag, so they report false.
bool TFrameSelectedCCComponentDetails::TabPending(const QWidget* Tab) const {
  if (Tab == FTSPerformance)
    return FPending[tPerformance];
  if (Tab == FTSEnvelope)
    return FPending[tEnvelope];
  if (Tab == FTSPerformanceDetails)
    return FPending[tPerformanceDetails];
  return false;
}

// Computes a page at most once per raised flag, whether a tab change or a report asks first. While
// no product is chosen the flag stays up, so the work is postponed rather than lost.
void TFrameSelectedCCComponentDetails::UpdateTab(TTab Tab) {
  if (!FPending[Tab] || FCCSelection == nullptr || FCCSelection->Selected() == nullptr)
    return;
  FPending[Tab] = false;
  TCCComponent& C = *FCCSelection->Selected();
  switch (Tab) {
  case tPerformanceDetails: ShowDetailsCycle(C, true); break;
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

// Calculate is false when only the units changed: the standard table is then filled again from the
// state points already in FRefSystem. The economizer branch does not look at it. With neither an
// economizer nor a system, both tables stay as they are.
void TFrameSelectedCCComponentDetails::ShowDetailsCycle(TCCComponent& C, bool Calculate) {
  // The state points of the standard cycle; a product with an active economizer shows its
  // economizer cycle instead once that table is on the tab.
  if (C.ActiveEconomizer()) {
    FSystemPerformance->hide();
    FSystemEcoPerformance->show();
    FSystemEcoPerformance->AddSystem(FCCSelection, &C);
  } else if (FRefSystem != nullptr) {
    FSystemEcoPerformance->hide();
    FSystemPerformance->show();
    // A cycle that fails on the way leaves its lost points undefined; the table shows them
    // as missing rather than the page failing.
    if (Calculate) {
      try {
        CalculateDetailsCycle(*FCCSelection, C, *FRefSystem);
      } catch (const std::exception&) {
      }
    }
    FSystemPerformance->AddSystem(FRefSystem, C.ErrValue().Empty());
  }
}

void TFrameSelectedCCComponentDetails::RefreshUnits() {
  if (FCCSelection == nullptr || FCCSelection->Selected() == nullptr)
    return;
  // A details page already computed is redrawn now, even out of view, without calculating again.
  // One still pending is left alone, since its first computation will come after the change of
  // units.
  if (!FPending[tPerformanceDetails])
    ShowDetailsCycle(*FCCSelection->Selected(), false);
  if (HasEcodesign())
    FEcoDesign->RefreshUnits();
  // These two are simply marked for a fresh update. With Envelope in view, for example, the call
  // below redoes Envelope at once and Performance waits until it is opened or reported.
  FPending[tPerformance] = true;
  FPending[tEnvelope] = true;
  PCAdditionalChange();
}

// Serves both the tab signal and direct calls, so it must be harmless to repeat. The regulatory
// tabs need nothing here, as UpdatePerformance has already filled them.
void TFrameSelectedCCComponentDetails::PCAdditionalChange() {
  const QWidget* current = FPCAdditional->currentWidget();
  FCCCodeNumber->SetIsInFocus(current == FTSCodeNumber);
  if (current == FTSCodeNumber) {
    FCCCodeNumber->MakeWidgets();
    FCCCodeNumber->FrameResize();
  }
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
  // Appended in quantity order, one item each even when not visible, because
  // UpdateVisibleReportItems and the report find a quantity by its position after the fixed pages.
  for (int i = 0; i < CCQuantityCount; ++i)
    AddCCReportItem(*FCCSelection, OldList, FCCPerformance->QuantityName(i), FCCPerformance->QuantityVisible(i), false);
}

void TFrameSelectedCCComponentDetails::UpdateVisibleReportItems(int NReportPages) {
  if (FCCSelection == nullptr)
    return;
  TReportItemList& items = FCCSelection->ReportItems();
  // Quantity i sits at NReportPages + i: with 5 fixed pages, quantity 2 is item 7. The bound
  // covers a list that does not hold the quantities yet. Only visibility changes, so the
  // engineer's ticks stay.
  for (int i = 0; i < CCQuantityCount; ++i)
    if (NReportPages + i < items.Count())
      items.Items(NReportPages + i).ReportItemVisible = FCCPerformance->QuantityVisible(i);
}

void TFrameSelectedCCComponentDetails::AddSysPerformanceReportItems(TBaseReportBandList& BandList, bool PageShift) {
  // The tab may never have been opened, so its cycle is brought up to date first; this also
  // settles which of the two tables is the right one.
  UpdateTab(tPerformanceDetails);
  // isHidden tells only whether the table itself was hidden. isVisible would also be false
  // whenever another tab is in front, and would pick the wrong table.
  if (!FSystemEcoPerformance->isHidden())
    FSystemEcoPerformance->AddReportItems(BandList, PageShift);
  else
    FSystemPerformance->AddReportItems(BandList, PageShift);
}

void TFrameSelectedCCComponentDetails::AddCodeNumReportItems(TBaseReportBandList& BandList) {
  FCCCodeNumber->AddReportItems(BandList);
}

void TFrameSelectedCCComponentDetails::AddTechDataReportItems(TBaseReportBandList& BandList, bool PageShift) {
  FCCCodeNumber->AddTechnicalData(BandList, PageShift);
}

void TFrameSelectedCCComponentDetails::AddECOReportItems(TBaseReportBandList& BandList, bool PageShift) {
  if (HasEcodesign())
    FEcoDesign->AddEcodesignData(BandList, PageShift);
}

void TFrameSelectedCCComponentDetails::AddAWEFReportItems(TBaseReportBandList& BandList, bool PageShift) {
  if (HasAWEF())
    FAWEF->AddAWEFData(BandList, PageShift);
}

// True while the tab is in the tab bar, not only while it is in front. The null check covers the
// time before MakeRegulatoryTabs has run.
bool TFrameSelectedCCComponentDetails::HasEcodesign() const {
  return FTSEcoDesign != nullptr && FPCAdditional->isTabVisible(FPCAdditional->indexOf(FTSEcoDesign));
}

bool TFrameSelectedCCComponentDetails::HasAWEF() const {
  return FTSAWEF != nullptr && FPCAdditional->isTabVisible(FPCAdditional->indexOf(FTSAWEF));
}

void TFrameSelectedCCComponentDetails::ResizeFrames() { FCCCodeNumber->FrameResize(); }

void TFrameSelectedCCComponentDetails::AddEnvelopeReportItems(TBaseReportBandList& BandList) {
  // Draws the envelope for the current product if its tab has not been opened since the last
  // change.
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
  // The pages are kept in a member so that the grids handed to the table bands outlive this call.
  // They last until the next call, which clears them even when no product is chosen.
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

// Lists the product first and its spare parts after it, their names indented by four spaces. The
// model's own code replaces the frame's only when there is no code-number data and a product is
// chosen.
void TFrameSelectedCCComponentDetails::GetBOM(const std::string& SelHeader, TBomList& AList) {
  const TCCComponent* C = FCCSelection != nullptr ? FCCSelection->Selected() : nullptr;
  // Without a code-number database the model's own first code number is the best there is.
  std::string code = FCCCodeNumber->SelectedCodeNumber();
  if (!FCCCodeNumber->Presenter().HasData() && C != nullptr)
    code = SelectedProductCodeNumber(*C);
  AList.AddBOMItem(SelHeader, code, "", -1.0);
  if (FCCCodeNumber->SparePartCount() > 0) {
    TBomList parts;
    for (int i = 0; i < FCCCodeNumber->SparePartCount(); ++i)
      parts.AddBOMItem("    " + FCCCodeNumber->GetSparePartName(i), FCCCodeNumber->GetSparePartCode(i), "", -1.0);
    AList.AddList(parts);
  }
}

// Counts just the four fixed tabs; a visible regulatory or debugging tab alone does not make this
// true.
bool TFrameSelectedCCComponentDetails::HasPagesVisible() const {
  for (const QWidget* tab : {FTSPerformance, FTSEnvelope, FTSPerformanceDetails, FTSCodeNumber})
    if (FPCAdditional->isTabVisible(FPCAdditional->indexOf(tab)))
      return true;
  return false;
}

} // namespace fp
