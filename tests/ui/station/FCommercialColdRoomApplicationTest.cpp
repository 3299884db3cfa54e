// The cold-room page on Qt's offscreen platform over the sample room: the summary with the unit
// block and the two borrowed line grids, a room without a unit, the marks after a line page
// changed the conditions, the unit page left and shown again, what covers the summary, the
// manual view that gives every block back, the edit button, the report and bill of materials, and
// the code numbers chosen in the summary coming back with the reopened room.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

#include "compressors/CCCComponent.h"
#include "compressors/CCapacityStep.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CPowerCode.h"
#include "model/CDataStorage.h"
#include "selections/CCCSelection.h"
#include "selections/CRoomControllerSelection.h"
#include "ui/compressor/FCCSelectionGrid.h"
#include "ui/compressor/FNewCCComponent.h"
#include "ui/compressor/FSelectedCCComponentDetails.h"
#include "ui/compressor/UCCSelectionGrid.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CItemsPageControl.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/DMCodeNumberData.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/line/FACCodeNumbers.h"
#include "ui/line/FNewLine.h"
#include "ui/line/UCodeNumberTabs.h"
#include "ui/line/UCodeNumbers.h"
#include "ui/line/ULineGrid.h"
#include "ui/station/ColdRoomTestSupport.h"
#include "ui/station/FColdRoomDetails.h"
#include "ui/station/FCommercialColdRoomApplication.h"
#include "ui/station/FNewRoomController.h"
#include "ui/station/URoomController.h"

namespace fp::test {
namespace {

// Builds the cold-room page over a prepared room, drives it as a user or the main window would,
// and compares widgets, room, report bands and bill with what the case should give. The fixture
// holds one page at a time. Build makes it, fills it from the room and then empties Heard, so a
// test sees just the notifications its own actions cause. The page works on the room it was given,
// so that room must outlive it. Reopening is played through by saving the room to a storage,
// loading another room from it and calling Build again.
class ColdRoomPage : public TWithSampleColdRoom {
protected:
  // The page was made with the base fixture's Units and the address of its Columns, so it has to
  // go before the base takes its own parts down.
  void TearDown() override {
    Page.reset();
    TWithSampleColdRoom::TearDown();
  }

  // A second call constructs the new page before the assignment destroys the old one, so the old
  // page's room must still exist then. References taken from the earlier page dangle afterwards.
  TFrameCommercialColdRoom& Build(TCommercialColdRoom& Room) {
    Page = std::make_unique<TFrameCommercialColdRoom>(nullptr, Units, nullptr, &Columns);
    Page->resize(1500, 900);
    // Bound before the contents are built, so notifications raised while building land in Heard as
    // well; they are dropped again below.
    Page->OnConditionChanged = [this](TSelectionFrame* Sender, TFrostplannerSelection*) { Heard.push_back(Sender); };
    Page->show();
    BuildColdRoomPageContents(*Page, Room, [this] { ++Steps; });
    // Runs the posted layout and other deferred events, so that tests can read sizes at once. It
    // comes before the clear so that a notification raised by those events is dropped too.
    QApplication::processEvents();
    Heard.clear();
    return *Page;
  }
  // Reads the captions from the tab control itself, in tab order, which works in the summary view
  // too, where the control is hidden.
  std::vector<std::string> TabCaptions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < Page->PCSubSystem->count(); ++i)
      captions.push_back(Page->PCSubSystem->tabText(i).toStdString());
    return captions;
  }
  // Picks out the sub-page headings by band type, so a band of another type that carries a Header
  // is left out; Reports looks at those as well. NewPage, if given, gets one flag per heading at
  // the same index. The flags are appended, so the caller passes an empty vector.
  static std::vector<std::string> Headers(const TBaseReportBandList& Bands, std::vector<bool>* NewPage = nullptr) {
    std::vector<std::string> headers;
    for (const auto& band : Bands)
      if (dynamic_cast<THeaderBand*>(band.get()) != nullptr) {
        headers.push_back(band->Header);
        if (NewPage != nullptr)
          NewPage->push_back(band->NewPage);
      }
    return headers;
  }

  // Whether a band of the report is headed Header.
  static bool Reports(const TBaseReportBandList& Bands, const std::string& Header) {
    // The whole heading must match: "Cold Room Controller" does not find a band headed "Cold Room
    // Controller Vantor 101".
    return std::any_of(Bands.begin(), Bands.end(), [&Header](const auto& Band) { return Band->Header == Header; });
  }
  // Whether a line of the bill of materials begins with Description.
  static bool Bills(const TBomList& Bom, const std::string& Description) {
    // rfind with position 0 tries the start of the text alone, which makes it a prefix test: "Cold
    // room controller:" matches "Cold room controller: Vantor 101", but not a line that has these
    // words further on.
    for (int i = 0; i < Bom.Count(); ++i)
      if (Bom.Items(i).Description.rfind(Description, 0) == 0)
        return true;
    return false;
  }

  std::unique_ptr<TFrameCommercialColdRoom> Page;
  // The senders in the order they were heard. The pointers are not owned and are compared by
  // identity, which is enough to tell which page spoke and how often.
  std::vector<TSelectionFrame*> Heard;
  // Build does not set this back, so a count read after a second Build in one test would hold
  // both.
  int Steps = 0;
};

TEST_F(ColdRoomPage, TheSummaryShowsTheUnitAndBorrowsBothLineGrids) {
  TCommercialColdRoom& room = RoomWithUnit();
  TFrameCommercialColdRoom& page = Build(room);
  EXPECT_EQ(Steps, 5);
  EXPECT_FALSE(page.ManualMode());
  EXPECT_FALSE(page.PanelBack->isHidden());
  EXPECT_TRUE(page.PCSubSystem->isHidden());
  EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Condensing unit", "Cold room controller", "Liquid line",
                                                     "Suction line", "Cold room details"}));

  // The selection hands out the general component type, while Range is read from the condensing
  // unit type. The cast gives null for a missing unit or another kind, and the ASSERT stops the
  // test before it is dereferenced.
  const auto* unit = dynamic_cast<const TCondensingUnitModel*>(room.CCSelection().Selected());
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(page.LblRange->text().toStdString(), unit->Range);
  EXPECT_EQ(page.LblModel->text().toStdString(), unit->ProductID());
  EXPECT_EQ(page.UnitBadge(), ubOtherRange);
  EXPECT_TRUE(page.BtnCU->isEnabled());
  EXPECT_FALSE(page.SGCUDetails->isHidden());
  const std::vector<TSummaryRow> rows = page.UnitRows();
  // Stops the test on a short list, because rows.end() - 2 and rows[1] below must lie inside the
  // vector.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(std::vector<TSummaryRow>(rows.end() - 2, rows.end()), CondensingUnitAccessoryRows(true))
      << "the bare unit has neither filter drier nor sight glass";
  EXPECT_NE(rows[1].Value, "") << "the unit's values from the cold-room columns";

  // Both line pages must pass the same checks. Each lends the summary its real grid panel, not a
  // copy, so the panel's ancestor is the proof, and moving columns, deleting columns and showing
  // the ends are switched off while it is lent.
  for (auto [line, panel, caption] : {std::tuple{page.LiquidLinePage(), page.PanelLiquidLine, "Liquid line"},
                                      std::tuple{page.SuctionLinePage(), page.PanelSuctionLine, "Suction line"}}) {
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(panel->isAncestorOf(line->PanelSelParent)) << caption;
    EXPECT_FALSE(line->MoveColumns());
    EXPECT_FALSE(line->DeleteColumns());
    EXPECT_FALSE(line->ShowEnds());
    EXPECT_EQ(line->LineModel->data(line->LineModel->index(0, 0), Qt::DisplayRole).toString().toStdString(), caption);
  }
  EXPECT_EQ(page.PanelCUTop->height(), page.PanelControllerTop->height());

  // The bare unit's small three-phase compressor takes the three-phase controller.
  ASSERT_TRUE(room.ControllerSelection().ValidSelection);
  EXPECT_EQ(room.ControllerSelection().ControllerVersion, TRoomControllerVersion::cvLowHPLowA);
  EXPECT_FALSE(page.PanelController->isHidden());
  EXPECT_EQ(page.ControllerBadge(), cbThreePhase);
  EXPECT_EQ(page.LblCtrlModel->text().toStdString(), "Vantor 103");
  EXPECT_TRUE(page.PanelController->isAncestorOf(page.RoomControllerPage()->SGController()));
  EXPECT_TRUE(page.PanelRoomClient->isAncestorOf(page.RoomDetailsPage()->PanelEvaporatorCond()));
}

// A value typed into a line of the summary rates the line again, and the line grid takes its size
// anew; the summary's panel around it must follow, or it cuts the grid's last rows.
TEST_F(ColdRoomPage, ALengthTypedIntoALineOfTheSummaryLeavesThatLineWholeInItsPanel) {
  TFrameCommercialColdRoom& page = Build(RoomWithUnit());
  // Much larger than the page's 1500 by 900, so the screen given to CheckLayout leaves the page
  // ample room.
  const QRect screen(0, 0, 4000, 4000);
  // Checks the layout of the whole page, then keeps the offences whose place mentions the panel's
  // object name, so trouble elsewhere does not fail this test. The result is text, so a failed
  // comparison prints the offences; an empty text means there are none.
  const auto panelOffences = [&](const QWidget& Panel) {
    std::vector<TLayoutOffence> found;
    for (const TLayoutOffence& offence : CheckLayout(page, screen))
      if (offence.Where.contains(Panel.objectName()))
        found.push_back(offence);
    return LayoutOffenceText(found).toStdString();
  };
  for (auto [line, panel] : {std::pair{page.LiquidLinePage(), page.PanelLiquidLine},
                             std::pair{page.SuctionLinePage(), page.PanelSuctionLine}}) {
    SCOPED_TRACE(panel->objectName().toStdString());
    ASSERT_NE(line, nullptr);
    // Sets the baseline: without it, an offence present from the start would be blamed on the
    // typed length.
    ASSERT_EQ(panelOffences(*panel), "") << "the summary as built";
    const TLineGrid& grid = line->Grid();
    // Finds the first editable length cell; col stays -1 while none is found and ends both loops
    // once set. Column 0 and the fixed rows are skipped. ItemsInGrid leaves out the fixed rows, so
    // grid row FixedRows belongs to item 0, hence the subtraction.
    int col = -1, row = -1;
    for (int c = 1; c < grid.ColumnCount() && col < 0; ++c)
      for (int r = TLineGrid::FixedRows; r < grid.RowCount() && col < 0; ++r)
        if (grid.CellIsEditable(c, r) &&
            grid.ItemsInGrid()[r - TLineGrid::FixedRows].InputType() == TPossibleInput::piLength)
          col = c, row = r;
    ASSERT_GE(col, 0) << "the line holds a pipe whose length can be typed";

    // Calls the handler for a finished cell edit directly, with the text as typed, so no editor
    // has to be opened.
    line->SGLineEditCellDone(col, row, "12");
    // The new size reaches the surrounding panel through posted layout events; measured before
    // they run, the panel would still have its old height.
    QApplication::processEvents();
    EXPECT_EQ(panelOffences(*panel), "");
    // Equal heights rule out both a cut grid and a gap left under it.
    EXPECT_EQ(panel->height(), line->PanelSelParent->height());
  }
}

TEST_F(ColdRoomPage, ARoomWithoutAUnitSaysSoAndStillChangesTabsAndReports) {
  TCommercialColdRoom& room = RoomWithoutUnit();
  TFrameCommercialColdRoom& page = Build(room);
  EXPECT_EQ(page.LblRange->text().toStdString(), NoCondensingUnitText);
  EXPECT_TRUE(page.LblRange->wordWrap());
  EXPECT_TRUE(page.SGCUDetails->isHidden());
  EXPECT_TRUE(page.LblModel->isHidden());
  EXPECT_FALSE(page.BtnCU->isEnabled());
  EXPECT_EQ(page.UnitBadge(), ubNoUnit);
  EXPECT_TRUE(page.PanelController->isHidden()) << "no controller block beside a missing unit";
  // Qt ignores click() on a disabled button, so no details may cover the summary.
  page.BtnCU->click();
  EXPECT_EQ(page.OverlayControl(), nullptr);

  page.SetManualSelection();
  // The unit page's own search, wider than the room's, may offer units; here nothing is selected.
  room.CCSelection().SetSelectedIdx(-1);
  // Taken before the unit tab is left. With a unit selected, leaving that tab writes the unit's
  // own capacity and Tc into the room; with none there is nothing to write, and both must stay as
  // they are here.
  const double required = room.OperatingConditions().OneStage().Capacity;
  const double tc = room.OperatingConditions().CondOpCond().Tc();
  page.ShowSubPage(crpLiquidLine);
  EXPECT_DOUBLE_EQ(room.OperatingConditions().OneStage().Capacity, required) << "the room keeps its required capacity";
  EXPECT_DOUBLE_EQ(room.OperatingConditions().CondOpCond().Tc(), tc);
  // The liquid line, tab 2, is in view at this point, so each step (2 to 0, 0 to 2, 2 to 0, 0 to
  // 1) is a real change of tab. Setting the tab already shown would not count as one.
  for (int tab : {0, 2, 0, 1}) {
    Heard.clear();
    page.PCSubSystem->setCurrentIndex(tab);
    // Guards Heard.back(), which is undefined on an empty vector.
    ASSERT_FALSE(Heard.empty());
    EXPECT_EQ(Heard.back(), page.PCSubSystem->Sheet(tab)->ClientFrame()) << "the main window hears of the shown page";
  }

  TBaseReportBandList bands;
  page.AddReportItems(bands, std::vector<bool>(room.ReportItems().Count(), true));
  // Without a unit there is no controller to print: its heading would stand alone on its page.
  EXPECT_EQ(Headers(bands),
            (std::vector<std::string>{"Cold room 1 - Condensing unit", "Cold room 1 - Liquid line",
                                      "Cold room 1 - Suction line", "Cold room 1 - Cold room details"}));
  TBomList bom;
  page.GetBOM(bom);
  ASSERT_GT(bom.Count(), 0);
  EXPECT_TRUE(bom.Items(0).Header);
  EXPECT_EQ(bom.Items(0).Description, "Cold room 1");
}

// No controller is approved in the United States and Canada: the room keeps its unit, the
// controller block stays hidden.
TEST_F(ColdRoomPage, InTheUSTheControllerBlockIsHidden) {
  TCommercialColdRoom& room = Room(8000.0, {"Compact"}, "USA & Canada");
  TFrameCommercialColdRoom& page = Build(room);
  // Shows that a unit was found, so the hidden controller block below cannot come from a missing
  // unit.
  ASSERT_TRUE(room.ValidSelection);
  EXPECT_FALSE(page.SGCUDetails->isHidden());
  EXPECT_TRUE(page.PanelController->isHidden());
  EXPECT_EQ(page.ControllerBadge(), cbNoController);
  EXPECT_EQ(page.LblCtrlModel->text().toStdString(), "No controller could be found");

  // Neither reported nor billed, and no heading of its own left standing alone.
  TBaseReportBandList bands;
  page.AddReportItems(bands, std::vector<bool>(room.ReportItems().Count(), true));
  const std::vector<std::string> headers = Headers(bands);
  EXPECT_EQ(std::count(headers.begin(), headers.end(), "Cold room 1 - Cold room controller"), 0);
  EXPECT_FALSE(Reports(bands, "Cold Room Controller"));
  EXPECT_EQ(headers.front(), "Cold room 1 - Condensing unit");
  TBomList bom;
  page.GetBOM(bom);
  EXPECT_FALSE(Bills(bom, "Cold room controller:"));
}

// A housed unit beyond every variant of the bare range (the compact unit at 35 degC ambient draws
// more than 5500 W) gets the single-phase controller by its defrost heater: shown, reported
// under its heading and billed.
TEST_F(ColdRoomPage, ALargeHousedUnitsRoomShowsReportsAndBillsItsController) {
  TCommercialColdRoom& room = Room(8000.0, {"Compact"});
  // Changes the conditions of a room that is already worked out. UpdateLines has to follow, and
  // both come before Build, so that the unit's result and the controller belong to this ambient
  // temperature.
  room.OperatingConditions().CondOpCond().Tamb = CelsiusZero + 35.0;
  room.UpdateLines(GetCCPerformanceDB());
  const TCCComponent* unit = room.CCSelection().Selected();
  ASSERT_NE(unit, nullptr);
  // Holds the premise of the case: if the sample data gave a unit that draws less, the test would
  // fail here instead of passing on an ordinary unit.
  ASSERT_GT(unit->CapResult()->W_comp, 5500.0);
  ASSERT_TRUE(room.ControllerSelection().ValidSelection);
  TFrameCommercialColdRoom& page = Build(room);
  EXPECT_FALSE(page.PanelController->isHidden());
  EXPECT_EQ(page.LblCtrlModel->text().toStdString(), "Vantor 101");

  TBaseReportBandList bands;
  page.AddReportItems(bands, std::vector<bool>(room.ReportItems().Count(), true));
  const std::vector<std::string> headers = Headers(bands);
  // Counts instead of searching, so a heading printed twice fails as well.
  EXPECT_EQ(std::count(headers.begin(), headers.end(), "Cold room 1 - Cold room controller"), 1);
  EXPECT_TRUE(Reports(bands, "Cold Room Controller Vantor 101"));
  TBomList bom;
  page.GetBOM(bom);
  EXPECT_TRUE(Bills(bom, "Cold room controller: Vantor 101"));
}

// A unit the engineer picks by hand on the unit page of a room no range served gets its
// controller as a unit the search found would: the controller page ticks it, the report prints
// it and the bill holds it, and the saved and reopened room keeps it. Before, the controller page
// ticked a variant that neither report nor bill held.
TEST_F(ColdRoomPage, AUnitPickedByHandWhereNoneWasFoundGetsItsControllerOnEveryPage) {
  TCommercialColdRoom& room = RoomWithoutUnit();
  TFrameCommercialColdRoom& page = Build(room);
  ASSERT_FALSE(room.ValidSelection);
  TFrameNewRoomController& controllerPage = *page.RoomControllerPage();
  // No button may be ticked yet, so that the one ticked further down is the result of picking the
  // unit.
  for (int i = 0; i < RoomControllerVersionCount; ++i)
    EXPECT_FALSE(controllerPage.RadioButton(i)->isChecked()) << "no controller is shown as chosen";

  page.SetManualSelection();
  page.ShowSubPage(crpUnit);
  auto* unitPage = qobject_cast<TFrameNewCCComponent*>(page.SubPage(crpUnit));
  ASSERT_NE(unitPage, nullptr);
  const TCCSelectionGridPresenter& grid = unitPage->SelectionGrid()->Grid();
  // Rows of this grid count from 1 up to and including RowCount(), which leaves 0 free to mean
  // that none was found.
  int row = 0;
  for (int r = 1; r <= grid.RowCount() && row == 0; ++r) {
    const TCCComponent* candidate = grid.Row(r).Candidate;
    // Takes a candidate other than the selected one, so that the pick is a real change, and one
    // with a result. The null checks stand before the phases are read. Three phases are asked for
    // on purpose: the controller expected below is cvOnePhase all the same, so the unit's phase
    // count is not what decides here.
    if (candidate != nullptr && candidate != room.CCSelection().Selected() && candidate->CapResult() != nullptr &&
        candidate->PowerCode != nullptr && candidate->PowerCode->Phases == 3)
      row = r;
  }
  ASSERT_GT(row, 0) << "the unit page offers a three-phase housed unit";
  unitPage->SelectionGrid()->ChangeSelection(row);
  // Makes sure the pick reached the room before anything that follows from it is checked.
  ASSERT_EQ(room.CCSelection().Selected(), grid.Row(row).Candidate);

  EXPECT_TRUE(room.ValidSelection);
  const TRoomControllerSelection& controller = room.ControllerSelection();
  ASSERT_TRUE(controller.ValidSelection);
  EXPECT_EQ(controller.ControllerVersion, TRoomControllerVersion::cvOnePhase) << "a housed unit without a heater";
  EXPECT_TRUE(controllerPage.RadioButton(0)->isChecked());
  TBaseReportBandList bands;
  page.AddReportItems(bands, std::vector<bool>(room.ReportItems().Count(), true));
  EXPECT_TRUE(Reports(bands, "Cold Room Controller Vantor 101"));
  TBomList bom;
  page.GetBOM(bom);
  EXPECT_TRUE(Bills(bom, "Cold room controller: Vantor 101"));

  TDataStorage saved(false, "test");
  room.SaveToStorage(saved, "Sel");
  // Closes the first page so that what follows comes from the stored room. controllerPage,
  // unitPage and grid refer into that page and must not be used from here on.
  Page.reset();
  auto reopened = std::make_unique<TCommercialColdRoom>();
  reopened->LoadFromStorage(saved, "Sel");
  TFrameCommercialColdRoom& again = Build(*reopened);
  EXPECT_TRUE(reopened->ValidSelection);
  EXPECT_TRUE(reopened->ControllerSelection().ValidSelection) << "worked out again from the kept unit";
  EXPECT_TRUE(again.RoomControllerPage()->RadioButton(0)->isChecked());
  TBomList reopenedBom;
  again.GetBOM(reopenedBom);
  EXPECT_TRUE(Bills(reopenedBom, "Cold room controller: Vantor 101"));
  // The reopened room is a local of this test and is destroyed when the body ends, before TearDown
  // runs. The page refers to it and so has to go first.
  Page.reset();
}

TEST_F(ColdRoomPage, ASuctionLineChangeMarksTheLiquidLineAndUnitPagesAndIsHeardOnce) {
  TFrameCommercialColdRoom& page = Build(RoomWithUnit());
  page.SuctionLinePage()->DoConditionChanged();
  // Comparing the whole list catches a second notification as well as a wrong sender.
  EXPECT_EQ(Heard, std::vector<TSelectionFrame*>{page.SuctionLinePage()});
  EXPECT_EQ(page.LiquidLinePage()->UpdateOpCond(), TOpCondUpdateState::usRecalc);
  EXPECT_EQ(page.UnitPage()->UpdateOpCond(), TOpCondUpdateState::usRecalc);
  // The page that reported the change is not marked; the mark is for pages that still have to
  // recalculate.
  EXPECT_EQ(page.SuctionLinePage()->UpdateOpCond(), TOpCondUpdateState::usNone);
}

TEST_F(ColdRoomPage, LeavingTheUnitTabMarksItAndComingBackSelectsItWithTheRoomsConditions) {
  TCommercialColdRoom& room = RoomWithUnit();
  TFrameCommercialColdRoom& page = Build(room);
  page.SetManualSelection();
  const TCapacityStepResult* result = SelectedUnitResult(room);
  ASSERT_NE(result, nullptr);
  // Both values are copied out, because showing the unit page again searches anew and the result
  // pointer should not be relied on after that.
  const double qe = result->Qe;
  const double tc = result->Tc;
  // An absurd capacity on purpose: finding qe in the room afterwards proves that leaving the tab
  // wrote the unit's result back, not that the old value was left alone.
  room.OperatingConditions().OneStage().Capacity = 1.0;
  page.ShowSubPage(crpLiquidLine);
  EXPECT_EQ(page.UnitPage()->UpdateOpCond(), TOpCondUpdateState::usRecalc);
  EXPECT_DOUBLE_EQ(room.OperatingConditions().OneStage().Capacity, qe);
  EXPECT_DOUBLE_EQ(room.OperatingConditions().CondOpCond().Tc(), tc);

  page.ShowSubPage(crpUnit);
  EXPECT_EQ(page.UnitPage()->UpdateOpCond(), TOpCondUpdateState::usNone);
  const TCCSelection& units = room.CCSelection();
  EXPECT_DOUBLE_EQ(units.OperatingConditions().OneStage().Capacity, qe) << "searched for what the room needs now";
  EXPECT_DOUBLE_EQ(units.OperatingConditions().CondOpCond().Tc(), tc);
  EXPECT_NE(units.Selected(), nullptr) << "a unit is selected again";
}

TEST_F(ColdRoomPage, WhatCoversTheSummaryAndTheManualViewGiveEveryBlockBack) {
  TCommercialColdRoom& room = RoomWithUnit();
  TFrameCommercialColdRoom& page = Build(room);
  TFrameNewCCComponent& unit = *page.UnitPage();
  // Copied while the summary is visible, to be compared with the place of the panel that covers
  // it.
  const QRect summary = page.SplitterCU->geometry();
  page.BtnCU->click();
  EXPECT_EQ(page.OverlayControl(), unit.SelectedDetails());
  EXPECT_TRUE(page.PanelClient->isAncestorOf(unit.SelectedDetails()));
  // The details take the summary's place, and nothing of the summary stays under them to be
  // clicked or reached with the tab key.
  page.PanelClient->layout()->activate();
  EXPECT_TRUE(page.SplitterCU->isHidden());
  // Can be compared without processing events, because activate() above carries out the pending
  // layout at once.
  EXPECT_EQ(page.PanelOverlay->geometry(), summary);
  page.BtnCloseOverlay->click();
  EXPECT_EQ(page.OverlayControl(), nullptr);
  EXPECT_TRUE(page.PanelOverlay->isHidden());
  EXPECT_FALSE(page.SplitterCU->isHidden());
  // The details are lent by the unit page, so closing must hand them back to the very parent they
  // came from, or that page would show a hole in the manual view.
  EXPECT_EQ(unit.SelectedDetails()->parentWidget(), unit.PanelDetailsParent());
  TFrameNewRoomController& controller = *page.RoomControllerPage();
  page.BtnController->click();
  EXPECT_EQ(page.OverlayControl(), controller.PCCharacteristics());
  EXPECT_TRUE(page.SplitterCU->isHidden());
  page.CloseOverlay();
  EXPECT_EQ(controller.PCCharacteristics()->parentWidget(), &controller);
  EXPECT_FALSE(page.SplitterCU->isHidden());

  TFrameNewLine& liquid = *page.LiquidLinePage();
  // Goes in as true, meaning that the line page would open its own dialog, and the handler answers
  // with false when it has dealt with the request. Calling through the line's OnShowDetails also
  // proves that the page has bound itself there.
  bool defaultHandling = true;
  liquid.OnShowDetails(&liquid, 1, defaultHandling);
  EXPECT_FALSE(defaultHandling) << "the line opens no dialog of its own";
  EXPECT_EQ(page.OverlayControl(), liquid.PCCodeNumbers);
  EXPECT_EQ(liquid.PCCodeNumbers->currentIndex(), 1);

  // Stands in for the confirmation dialog: 0 is the wizard, 1 the manual view, 2 cancel. The code
  // number overlay is still open at this click, so the switch also has to close it and return what
  // it borrowed.
  page.RunConfirmEdit = [] { return 1; };
  page.BtnEditSelections->click();
  EXPECT_TRUE(page.ManualMode());
  EXPECT_TRUE(room.ManualSelection);
  EXPECT_TRUE(page.PanelBack->isHidden());
  EXPECT_FALSE(page.PCSubSystem->isHidden());
  EXPECT_EQ(page.OverlayControl(), nullptr);
  EXPECT_EQ(liquid.PCCodeNumbers->parentWidget(), liquid.TSCodeNumber);
  EXPECT_EQ(controller.SGController()->parentWidget(), controller.TSTable());
  EXPECT_EQ(page.RoomDetailsPage()->PanelEvaporatorCond()->parentWidget(), page.RoomDetailsPage()->PanelLeftDetails());
  for (TFrameNewLine* line : {page.LiquidLinePage(), page.SuctionLinePage()}) {
    // Being back in the splitter is not enough: added at the end, the grid would stand on the
    // wrong side of the details, so its index must be 0.
    EXPECT_EQ(line->SplitterSelectionDetail->indexOf(line->PanelSelParent), 0);
    EXPECT_TRUE(line->MoveColumns());
    EXPECT_TRUE(line->ShowEnds());
  }
  // Set again because the call above left it false; the check after the next call would otherwise
  // fail whatever the page did.
  defaultHandling = true;
  page.ShowLineCodeNumbers(&liquid, 0, defaultHandling);
  EXPECT_TRUE(defaultHandling) << "in the manual view the line page behaves as on its own";
}

TEST_F(ColdRoomPage, TheEditButtonRunsTheWizardFromTheStartOrNothing) {
  TFrameCommercialColdRoom& page = Build(RoomWithUnit());
  std::vector<int> steps;
  page.OnRunWizard = [&steps](QObject*, int Step) { steps.push_back(Step); };
  page.RunConfirmEdit = [] { return 2; };
  page.BtnEditSelections->click();
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(Heard.empty());
  page.RunConfirmEdit = [] { return 0; };
  page.BtnEditSelections->click();
  // The wizard's answer passes step -1, and the cancelled click before it has left no entry.
  EXPECT_EQ(steps, std::vector<int>{-1});
  EXPECT_EQ(Heard, std::vector<TSelectionFrame*>{&page});
  EXPECT_FALSE(page.ManualMode());
  // RunConfirmEdit still answers 0, so the next click takes the wizard's way with no handler
  // bound: Heard grows from one entry to two.
  page.OnRunWizard = nullptr;
  page.BtnEditSelections->click();
  EXPECT_EQ(Heard.size(), 2u) << "without a wizard bound the click only tells the main window";
}

TEST_F(ColdRoomPage, TheReportPrintsTheChosenSubPagesTheFirstWithoutAPageBreak) {
  TCommercialColdRoom& room = RoomWithUnit();
  TFrameCommercialColdRoom& page = Build(room);
  const TReportItemList& items = room.ReportItems();
  std::vector<bool> flags(items.Count(), false);
  std::vector<int> pageItems;
  // Finds the items by caption, so the test does not depend on their positions in the list. The
  // flags match the list in length and order, and the check for two makes sure that both captions
  // were found.
  for (int i = 0; i < items.Count(); ++i)
    if (items.Items(i).ReportItemCaption == "Liquid line" || items.Items(i).ReportItemCaption == "Suction line") {
      flags[i] = true;
      pageItems.push_back(i);
    }
  ASSERT_EQ(pageItems.size(), 2u);
  // Marks the liquid line and unit pages as due for recalculation, so that usNone after the report
  // shows that the report brought them up to date, the unit page included although none of its
  // items was chosen.
  page.SuctionLinePage()->DoConditionChanged();
  TBaseReportBandList bands;
  std::vector<bool> newPage;
  page.AddReportItems(bands, flags);
  EXPECT_EQ(Headers(bands, &newPage),
            (std::vector<std::string>{"Cold room 1 - Liquid line", "Cold room 1 - Suction line"}));
  EXPECT_EQ(newPage, (std::vector<bool>{false, true}));
  EXPECT_TRUE(page.UnitPage()->OnlyReportSelected());
  EXPECT_EQ(page.LiquidLinePage()->UpdateOpCond(), TOpCondUpdateState::usNone) << "recalculated for the report";
  EXPECT_EQ(page.UnitPage()->UpdateOpCond(), TOpCondUpdateState::usNone);

  TBomList bom;
  page.GetBOM(bom);
  std::vector<std::string> headers;
  for (int i = 0; i < bom.Count(); ++i)
    if (bom.Items(i).Header)
      headers.push_back(bom.Items(i).Description);
  ASSERT_FALSE(headers.empty());
  EXPECT_EQ(headers.front(), "Cold room 1");
}

// The room's page builds a room anew from its values, a reopened room too: the code numbers chosen
// for the expansion valve in the summary come back on the reopened room's line and its tab shows
// them, and making the page leaves the room as it was saved.
TEST_F(ColdRoomPage, ACodeNumberChosenInTheSummaryShowsAgainOnTheReopenedRoomWhichHoldsWhatWasSaved) {
  // Puts the code number data in place for this test and removes it in the destructor, which also
  // runs when a failed ASSERT returns early.
  struct TSampleCodeNumbers {
    TSampleCodeNumbers() { SetDataModuleACData(std::make_unique<TDataModuleACData>(BuiltFile("ACDataDB.db3").string())); }
    ~TSampleCodeNumbers() { SetDataModuleACData(nullptr); }
  } codeNumbers;
  // Gives the first position whose selected product is of the brass expansion valve family, or -1.
  // Positions without a selection are passed over.
  const auto valveIndex = [](const TACSelectionLine& Line) {
    for (int i = 0; i < Line.Count(); ++i)
      if (Line.Selected(i) != nullptr && Line.Selected(i)->ProductFamily() == TColdRoomFamilies::TXVBrass)
        return i;
    return -1;
  };
  TCommercialColdRoom& room = RoomWithUnit();
  const int valve = valveIndex(LineOf(room, 0));
  ASSERT_GE(valve, 0);
  TDataStorage saved(false, "test");
  // Declared outside the block because the reopened page is checked for the same grid and row.
  int grid = 0;
  int last = 0;
  {
    // The block limits liquid and codes to the first page, which the second Build destroys.
    TFrameNewLine& liquid = *Build(room).LiquidLinePage();
    bool defaultHandling = true;
    liquid.OnShowDetails(&liquid, valve, defaultHandling);
    TCodeNumberSelection& codes = liquid.PCCodeNumbers->SheetAt(valve)->Selection();
    // The valve's body comes in one code number; a part of it in several.
    while (grid < TCodeNumberSelection::GridCount && !(codes.GridEnabled(grid) && codes.Grid(grid).RowCount() >= 2))
      ++grid;
    ASSERT_LT(grid, TCodeNumberSelection::GridCount) << "a choice other than the first";
    // With at least two rows the last one differs from the first: two rows give 1. A default
    // choice of row 0 could therefore not pass for the restored one.
    last = codes.Grid(grid).RowCount() - 1;
    codes.SetCurrentRow(grid, last);
    // The list must reach past grid before it is indexed. The comparison after it shows that the
    // choice arrived in the room's line and not just in the tab.
    ASSERT_GT(LineOf(room, 0).Selected(valve)->SelectedCodeNumbers().Count(), grid);
    ASSERT_EQ(LineOf(room, 0).Selected(valve)->SelectedCodeNumbers()[grid], codes.Grid(grid).Cell(last, 0));
    room.SaveToStorage(saved, "Sel");
  }
  // A copy taken from the first room, to be held against the reopened one.
  const TStringList chosen = LineOf(room, 0).Selected(valve)->SelectedCodeNumbers();

  // Kept in the fixture's list and not in a local, so that the room is still there when TearDown
  // drops the page.
  Rooms.push_back(std::make_unique<TCommercialColdRoom>());
  TCommercialColdRoom& reopened = *Rooms.back();
  reopened.LoadFromStorage(saved, "Sel");
  ASSERT_EQ(saved.LoadErrors().Count(), 0) << saved.LoadErrors().CommaText();
  TFrameNewLine& liquid = *Build(reopened).LiquidLinePage();
  ASSERT_EQ(valveIndex(LineOf(reopened, 0)), valve);
  EXPECT_EQ(LineOf(reopened, 0).Selected(valve)->SelectedCodeNumbers().Items(), chosen.Items());
  TDataStorage again(false, "test");
  reopened.SaveToStorage(again, "Sel");
  // Compared before a code number tab is opened, so a difference can come from making the page
  // alone. A plain comparison inside EXPECT_TRUE also keeps a failure from printing both stores in
  // full.
  EXPECT_TRUE(again.SaveToBytes() == saved.SaveToBytes()) << "making the page changed the room";
  bool defaultHandling = true;
  liquid.OnShowDetails(&liquid, valve, defaultHandling);
  const TCodeNumberSelection& shown = liquid.PCCodeNumbers->SheetAt(valve)->Selection();
  EXPECT_EQ(shown.CurrentRow(grid), last);
  EXPECT_NE(shown.SelectedCodeNumber().find(chosen[grid]), std::string::npos) << shown.SelectedCodeNumber();
  EXPECT_EQ(LineOf(reopened, 0).Selected(valve)->SelectedCodeNumbers().Items(), chosen.Items())
      << "the tab shown keeps the choice";
}

// A room in the manual view keeps the lines the user edited when it is opened again.
TEST_F(ColdRoomPage, ReopeningAManualRoomKeepsItsLinesAndShowsTheManualView) {
  TCommercialColdRoom& room = RoomWithUnit();
  // Set before Build, since the page chooses its view and whether to keep the lines while it is
  // being built.
  room.ManualSelection = true;
  TACSelectionLine& liquid = LineOf(room, 0);
  const int components = liquid.Count();
  // Serves as a marker: a line built anew would not carry this name, which is looked for in the
  // tab caption at the end.
  liquid.SetSelectionName("Liquid line to the far room");
  // As read from a file: whether the controller fits is not stored.
  room.ControllerSelection().ValidSelection = false;
  TFrameCommercialColdRoom& page = Build(room);
  EXPECT_TRUE(room.ControllerSelection().ValidSelection) << "worked out again from the kept unit";
  EXPECT_FALSE(page.PanelController->isHidden());
  EXPECT_TRUE(page.ManualMode());
  EXPECT_TRUE(page.PanelBack->isHidden());
  // Compares addresses, so a new line with equal contents would fail too.
  EXPECT_EQ(&LineOf(room, 0), &liquid) << "the lines are not built anew";
  EXPECT_EQ(LineOf(room, 0).Count(), components);
  EXPECT_EQ(TabCaptions()[2], "Liquid line to the far room");
}

} // namespace
} // namespace fp::test
