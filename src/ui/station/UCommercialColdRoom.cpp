/*
 * Keeps the pages of a cold room on common operating conditions and prepares what its summary and
 * report show. The room holds the shared conditions: ConditionChanged copies a page's conditions
 * into it and marks the other unit and line pages, and ArrivedAtPage or BeforeReport later copies
 * them back into a marked page, recalculates it and clears the mark. BuildColdRoomReportItems and
 * SliceReportFlags rely on the same flat order, a page entry followed by its item entries.
 */
#include "ui/station/UCommercialColdRoom.h"

#include <algorithm>
#include <memory>

#include "compressors/CCCComponent.h"
#include "compressors/CCapacityStep.h"
#include "model/COperatingConditions.h"
#include "properties/UFlagScope.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/CRoomControllerSelection.h"
#include "session/CSelectionGridItem.h"

namespace fp {

// ---- the condensing-unit block ----

TUnitBadge CondensingUnitBadge(bool ValidSelection, std::string_view Range) {
  if (!ValidSelection)
    return ubNoUnit;
  if (SameText(Range, "Quellix Plus new generation"))
    return ubPlusNewGeneration;
  if (SameText(Range, "Quellix Slim Pack"))
    return ubSlimPack;
  if (SameText(Range, "Quellix Slim"))
    return ubSlim;
  return ubOtherRange;
}

std::vector<TSummaryRow> CondensingUnitAccessoryRows(bool BareUnit) {
  const std::string value = tr(BareUnit ? trNoop("Not included") : trNoop("Included"));
  return {{tr("Filter drier"), value}, {tr("Sight glass"), value}};
}

std::vector<TSummaryRow> CondensingUnitRows(const TSelectionGridItemList& Items, TFrostplannerComponent& Unit,
                                            bool BareUnit) {
  std::vector<TSummaryRow> rows;
  for (const auto& item : Items)
    rows.push_back({item->Name(), item->GetValue(Unit, TLineType::ltNone)});
  // The temporary list lives until the loop ends, so its rows can be moved out instead of copied.
  for (TSummaryRow& row : CondensingUnitAccessoryRows(BareUnit))
    rows.push_back(std::move(row));
  return rows;
}

// ---- the controller block ----

TControllerBlock ControllerBlock(bool ValidController, TRoomControllerVersion Version, bool USorCanada) {
  TControllerBlock block;
  if (!ValidController) {
    block.Badge = cbNoController;
    block.WordWrap = true;
    block.ModelText = USorCanada ? tr("No controller could be found")
                                 : tr("No controller could be found. Compressor or defrost power is too high");
    return block;
  }
  block.GridVisible = true;
  // Any version other than cvOnePhase counts as three phase. Without a valid controller the
  // version is not read.
  const bool singlePhase = Version == TRoomControllerVersion::cvOnePhase;
  block.Badge = singlePhase ? cbSinglePhase : cbThreePhase;
  block.ModelText = singlePhase ? "Vantor 101" : "Vantor 103";
  return block;
}

bool ControllerBlockVisible(bool ValidUnit, bool ControllerHasWarnings) { return ValidUnit && !ControllerHasWarnings; }

// ---- the summary's layout ----

int SummaryHeaderHeight(bool UnitGridVisible, int FirstTwoLineRows, int ModelLabelBottom, int WholeLineGrid) {
  if (!UnitGridVisible)
    return WholeLineGrid;
  // With rows 48 high and the label ending at 52 the header becomes 55; with the label ending at
  // 40 it stays 48.
  return std::max(FirstTwoLineRows, ModelLabelBottom + 3);
}

// ---- the sub-pages ----

const TCapacityStepResult* SelectedUnitResult(const TCommercialColdRoom& Room) {
  const TCCComponent* unit = Room.CCSelection().Selected();
  const TCapacityStepResult* result = unit != nullptr ? unit->CapResult() : nullptr;
  // A unit whose heat balance failed leaves a zero condensing temperature: no result to hand on.
  if (result == nullptr || result->Qe <= 0.0 || result->Tc <= 0.0)
    return nullptr;
  return result;
}

namespace {

// The controller and details pages are left out, so a change of conditions neither marks them nor
// looks at their marks.
constexpr int SharedConditionPages[] = {crpLiquidLine, crpUnit, crpSuctionLine};

bool IsLinePage(int Page) { return Page == crpLiquidLine || Page == crpSuctionLine; }

} // namespace

void TColdRoomSubPagePresenter::ConditionChanged(const TFrostplannerSelection& Selection,
                                                 const std::function<void()>& Forward) {
  if (FInternalCall)
    return;
  // Stays set until return on both paths below, so a call that comes back in through Forward ends
  // at the test above.
  TFlagScope scope(FInternalCall);
  // A page still waiting for the room's conditions would hand back what another page replaced
  // since: a changed evaporating temperature, or a discharge temperature worked out for it.
  for (int page : SharedConditionPages)
    if (FPages.PageSelection(page) == &Selection && FPages.Marked(page)) {
      // The room and the marks stay untouched, so the pending recalculation still starts from the
      // room's newer conditions.
      if (Forward)
        Forward();
      return;
    }
  // Must come before the hand-over below, which replaces the capacity and condensing temperature
  // just copied.
  FRoom.OperatingConditions().Assign(Selection.OperatingConditions());
  // The unit's page holds the capacity searched for; the room runs at what its unit gives there,
  // as leaving the page hands it over. A recalculation of the page (a change of preferences or
  // units) left the searched capacity in the room's evaporator conditions otherwise.
  if (&Selection == FPages.PageSelection(crpUnit))
    HandUnitResultToRoom();
  for (int page : SharedConditionPages) {
    // A page that does not exist is skipped, and the reporting page is not marked because the
    // conditions are its own.
    const TFrostplannerSelection* selection = FPages.PageSelection(page);
    if (selection != nullptr && selection != &Selection)
      FPages.SetMarked(page, true);
  }
  if (Forward)
    Forward();
}

bool TColdRoomSubPagePresenter::HandUnitResultToRoom() {
  const TCapacityStepResult* result = SelectedUnitResult(FRoom);
  // Tested before either value is written, so the room never receives just one of the two.
  if (result == nullptr)
    return false;
  FRoom.OperatingConditions().OneStage().Capacity = result->Qe;
  FRoom.OperatingConditions().CondOpCond().SetTc(result->Tc);
  return true;
}

void TColdRoomSubPagePresenter::LeavingPage(int Page) {
  if (Page != crpUnit || FPages.PageSelection(crpUnit) == nullptr)
    return;
  HandUnitResultToRoom();
  // Marked even when no result was handed over, so the next visit searches again with the
  // conditions the room holds then.
  FPages.SetMarked(crpUnit, true);
}

void TColdRoomSubPagePresenter::ReSelectUnitWithRoomConditions() {
  TFrostplannerSelection* unit = FPages.PageSelection(crpUnit);
  if (unit == nullptr || !FPages.Marked(crpUnit))
    return;
  unit->AssignOpCond(FRoom.OperatingConditions());
  FPages.ReSelectUnit();
  // Cleared last: a change reported during the search still finds the page marked, and
  // ConditionChanged then leaves the room alone.
  FPages.SetMarked(crpUnit, false);
}

void TColdRoomSubPagePresenter::RecalculateLineWithRoomConditions(int Page, bool AtUnitResult) {
  TFrostplannerSelection* line = FPages.PageSelection(Page);
  if (line == nullptr || !FPages.Marked(Page))
    return;
  line->AssignOpCond(FRoom.OperatingConditions());
  // The unit's values go into the line's own conditions, not the room's. Without a usable result
  // the line keeps the room's capacity and condensing temperature.
  if (AtUnitResult)
    if (const TCapacityStepResult* result = SelectedUnitResult(FRoom)) {
      line->OperatingConditions().OneStage().Capacity = result->Qe;
      line->OperatingConditions().CondOpCond().SetTc(result->Tc);
    }
  FPages.RecalculateLine(Page);
  FPages.SetMarked(Page, false);
}

void TColdRoomSubPagePresenter::ArrivedAtPage(int Page) {
  if (Page == crpUnit) {
    ReSelectUnitWithRoomConditions();
  } else if (IsLinePage(Page)) {
    RecalculateLineWithRoomConditions(Page, false);
  } else if (Page == crpDetails) {
    if (TFrostplannerSelection* details = FPages.PageSelection(crpDetails)) {
      details->AssignOpCond(FRoom.OperatingConditions());
      FPages.UpdateRoomDetails();
    }
  }
}

void TColdRoomSubPagePresenter::BeforeReport() {
  // The unit comes first because both lines then read the result of its new search.
  ReSelectUnitWithRoomConditions();
  RecalculateLineWithRoomConditions(crpLiquidLine, true);
  RecalculateLineWithRoomConditions(crpSuctionLine, true);
  ArrivedAtPage(crpDetails);
}

// ---- the report ----

void BuildColdRoomReportItems(TReportItemList& RoomItems, const std::vector<const TFrostplannerSelection*>& Pages) {
  RoomItems.Clear();
  for (const TFrostplannerSelection* page : Pages) {
    // A missing page adds no entry, so the counts given to SliceReportFlags must leave it out too:
    // a count of 0 still uses up one flag.
    if (page == nullptr)
      continue;
    RoomItems.Add(std::make_unique<TReportItem>(ShownRoomPageName(page->SelectionName()), true));
    const TReportItemList& own = page->ReportItems();
    for (int i = 0; i < own.Count(); ++i) {
      auto item = std::make_unique<TReportItem>(ShownRoomPageName(page->SelectionName()) + " - " + own.Items(i).ReportItemCaption, false);
      item->ReportItemVisible = own.Items(i).ReportItemVisible;
      RoomItems.Add(std::move(item));
    }
  }
}

std::vector<TReportSlice> SliceReportFlags(const std::vector<int>& ItemCounts, const std::vector<bool>& Flags) {
  const auto flag = [&Flags](std::size_t Index) { return Index < Flags.size() && Flags[Index]; };
  std::vector<TReportSlice> slices;
  std::size_t next = 0;
  // Counts {2, 1} with flags {1, 0, 1, 1} give a first page included with items {0, 1}, and a
  // second page included whose item is false because the flags have run out.
  for (int count : ItemCounts) {
    TReportSlice slice;
    slice.Included = flag(next++);
    for (int i = 0; i < count; ++i)
      slice.Items.push_back(flag(next++));
    slices.push_back(std::move(slice));
  }
  return slices;
}

} // namespace fp
