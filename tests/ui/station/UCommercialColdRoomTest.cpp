// What the cold-room page decides without widgets: the marks after a sub-page changed the common
// conditions and the re-entry guard, the hand-over of the unit's capacity and condensing
// temperature when the unit page is left (and its absence without a unit), the recalculations on
// arrival and before a report, the unit and controller block texts and badges, and the report
// items and flags per sub-page.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "compressors/CCapacityStep.h"
#include "selections/CCCSelection.h"
#include "selections/CRoomControllerSelection.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/station/ColdRoomTestSupport.h"
#include "ui/station/UCommercialColdRoom.h"

namespace fp::test {
namespace {

// ---- blocks, layout and report flags ----

TEST(ColdRoomUnitBlock, TheBadgeFollowsTheRangeWhateverItsLetterCase) {
  // Validity comes first: the last case has a Slim Pack range but no valid unit, and gives
  // ubNoUnit. Slim Pack contains Slim, so the longer name has to win over the shorter one, in any
  // letter case; a range with none of the known words, such as Outdoor, gives ubOtherRange.
  const struct {
    bool Valid;
    const char* Range;
    TUnitBadge Badge;
  } cases[] = {
      {true, "Quellix Plus new generation", ubPlusNewGeneration},
      {true, "Quellix Slim Pack", ubSlimPack},
      {true, "QUELLIX SLIM PACK", ubSlimPack},
      {true, "quellix slim", ubSlim},
      {true, "Quellix", ubOtherRange},
      {true, "Outdoor", ubOtherRange},
      {false, "Quellix Slim Pack", ubNoUnit},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CondensingUnitBadge(c.Valid, c.Range), c.Badge) << c.Range << " valid " << c.Valid;
}

TEST(ColdRoomUnitBlock, ABareUnitComesWithoutFilterDrierAndSightGlass) {
  EXPECT_EQ(CondensingUnitAccessoryRows(true),
            (std::vector<TSummaryRow>{{"Filter drier", "Not included"}, {"Sight glass", "Not included"}}));
  EXPECT_EQ(CondensingUnitAccessoryRows(false),
            (std::vector<TSummaryRow>{{"Filter drier", "Included"}, {"Sight glass", "Included"}}));
}

TEST(ColdRoomControllerBlock, TextsAndBadgesByVersionValidityAndRegion) {
  using V = TRoomControllerVersion;
  // With a valid controller, text and badge follow the version: cvOnePhase gives 101, and both
  // three-phase versions tried here give 103. Without one the badge is cbNoController whatever the
  // version, and the US case goes without the hint about too high a power.
  const struct {
    bool Valid;
    V Version;
    bool US;
    TControllerBadge Badge;
    const char* Text;
    bool Grid;
  } cases[] = {
      {true, V::cvOnePhase, false, cbSinglePhase, "Vantor 101", true},
      {true, V::cvLowHPLowA, false, cbThreePhase, "Vantor 103", true},
      {true, V::cvHighHPHighA, false, cbThreePhase, "Vantor 103", true},
      {false, V::cvOnePhase, false, cbNoController, "No controller could be found. Compressor or defrost power is too high",
       false},
      {false, V::cvHighHPLowA, true, cbNoController, "No controller could be found", false},
  };
  for (const auto& c : cases) {
    const TControllerBlock block = ControllerBlock(c.Valid, c.Version, c.US);
    EXPECT_EQ(block.Badge, c.Badge) << c.Text;
    EXPECT_EQ(block.ModelText, c.Text);
    EXPECT_EQ(block.GridVisible, c.Grid) << c.Text;
    EXPECT_EQ(block.WordWrap, !c.Valid) << c.Text;
  }
  EXPECT_TRUE(ControllerBlockVisible(true, false));
  EXPECT_FALSE(ControllerBlockVisible(true, true)) << "the US warning hides the block";
  EXPECT_FALSE(ControllerBlockVisible(false, false));
}

TEST(ColdRoomSummaryLayout, HeaderHeightFollowsTheLineGrid) {
  EXPECT_EQ(SummaryHeaderHeight(true, 90, 60, 300), 90) << "the two first line rows";
  // The two line rows need just 40, so the label's 60 plus a gap of 3 decides: 63. In the case
  // above, 90 is already beyond that bound and is used as it is.
  EXPECT_EQ(SummaryHeaderHeight(true, 40, 60, 300), 63) << "at least below the model label";
  EXPECT_EQ(SummaryHeaderHeight(false, 90, 60, 300), 300) << "no unit grid: the whole line grid";
}

TEST(ColdRoomReport, FlagsAreCutPerSubPageAndMissingOnesAreOff) {
  // The flags hold one for each page itself, followed by one per item. Page 0 with 2 items takes
  // true, then false and true; page 1 with none takes the single false; page 2 takes the last true
  // for itself, and its one item finds no flag left and is off. The counts leave out the page's
  // own flag, so three pages with 3 items need 6 flags, and 5 are given.
  const std::vector<TReportSlice> slices = SliceReportFlags({2, 0, 1}, {true, false, true, false, true});
  ASSERT_EQ(slices.size(), 3u);
  EXPECT_EQ(slices[0], (TReportSlice{true, {false, true}}));
  EXPECT_EQ(slices[1], (TReportSlice{false, {}}));
  EXPECT_EQ(slices[2], (TReportSlice{true, {false}})) << "the list ended before the last flag";
}

// ---- the sub-pages over a sample room ----

// The sub-pages as the presenter sees them, recording what it asks of them.
class TFakePages : public IColdRoomSubPages {
public:
  // The order has to match the crp page numbers, because these are used as indices into the list.
  // The pointers refer to parts of the room, which must outlive this object.
  explicit TFakePages(TCommercialColdRoom& Room) {
    Selections = {&Room.CCSelection(), &Room.ControllerSelection(), &Room.SubSystem().Items(0),
                  &Room.SubSystem().Items(1), &Room.RoomDetails()};
  }
  TFrostplannerSelection* PageSelection(int Page) const override { return Selections[Page]; }
  bool Marked(int Page) const override { return Marks[Page]; }
  void SetMarked(int Page, bool Recalc) override { Marks[Page] = Recalc; }
  void ReSelectUnit() override {
    Calls.push_back("reselect unit");
    // Taken at the moment of the call, so a test can tell whether the page had the room's
    // conditions before the search started. No search is made here.
    UnitTe = Selections[crpUnit]->OperatingConditions().EvapOpCond().Te();
  }
  void RecalculateLine(int Page) override {
    // A page other than the liquid line is written down as suction, so this is meant to be called
    // for the two line pages.
    Calls.push_back(Page == crpLiquidLine ? "recalculate liquid" : "recalculate suction");
    // Also taken during the call; read afterwards, it would not show whether the hand-over came
    // before or after the recalculation.
    LineCapacity[Page] = Selections[Page]->OperatingConditions().OneStage().Capacity;
  }
  void UpdateRoomDetails() override { Calls.push_back("details"); }

  // Gives the pages in rising page number, so expected lists must be written in that order too, as
  // in {crpUnit, crpLiquidLine}.
  std::vector<int> MarkedPages() const {
    std::vector<int> pages;
    for (int p = 0; p < ColdRoomPageCount; ++p)
      if (Marks[p])
        pages.push_back(p);
    return pages;
  }

  std::array<TFrostplannerSelection*, ColdRoomPageCount> Selections{};
  std::array<bool, ColdRoomPageCount> Marks{};
  std::array<double, ColdRoomPageCount> LineCapacity{};
  double UnitTe = 0.0;
  std::vector<std::string> Calls;
};

class ColdRoomSubPages : public TWithSampleColdRoom {};

TEST_F(ColdRoomSubPages, AChangeMarksTheOtherUnitAndLinePagesAndIsForwardedOnce) {
  // The page that changed is left unmarked, as it already holds the new conditions; the controller
  // and details pages are in no expected list.
  const struct {
    int Sender;
    std::vector<int> Marked;
  } cases[] = {
      {crpSuctionLine, {crpUnit, crpLiquidLine}},
      {crpLiquidLine, {crpUnit, crpSuctionLine}},
      {crpUnit, {crpLiquidLine, crpSuctionLine}},
  };
  TCommercialColdRoom& room = RoomWithUnit();
  for (const auto& c : cases) {
    TFakePages pages(room);
    TColdRoomSubPagePresenter presenter(room, pages);
    TFrostplannerSelection& sender = *pages.Selections[c.Sender];
    // Another temperature for each sender: the room is shared by the cases, and the check on it
    // must not pass on a value left by an earlier one.
    const double te = CelsiusZero - 12.0 - c.Sender;
    sender.OperatingConditions().EvapOpCond().SetTe(te);
    int forwarded = 0;
    // The callback runs while the presenter is still inside its own call. The nested change must
    // do nothing: its callback would raise the count to 2, and with the suction line as sender it
    // could also mark that page.
    presenter.ConditionChanged(sender, [&] {
      ++forwarded;
      // The main window's answer changes conditions again: that does not come back in.
      presenter.ConditionChanged(*pages.Selections[crpLiquidLine], [&] { ++forwarded; });
    });
    EXPECT_EQ(forwarded, 1) << "sender " << c.Sender;
    EXPECT_EQ(pages.MarkedPages(), c.Marked) << "sender " << c.Sender;
    EXPECT_DOUBLE_EQ(room.OperatingConditions().EvapOpCond().Te(), te) << "the room takes the conditions";
    // The guard has to be released again, or the next change from a page would be ignored.
    EXPECT_FALSE(presenter.InternalCall());
  }
}

// A change of preferences recalculates every page where it stands, the marked ones with the
// older conditions they still hold: what they report must not take back the newer conditions the
// room got from the page that changed them.
TEST_F(ColdRoomSubPages, APageStillWaitingForTheRoomsConditionsHandsNothingBack) {
  TCommercialColdRoom& room = RoomWithUnit();
  TFakePages pages(room);
  TColdRoomSubPagePresenter presenter(room, pages);
  TFrostplannerSelection& liquid = *pages.Selections[crpLiquidLine];
  const double olderTe = room.OperatingConditions().EvapOpCond().Te();
  const double newTe = olderTe - 2.0;
  liquid.OperatingConditions().EvapOpCond().SetTe(newTe);
  // 66 °C here and 140 °C on the waiting pages below keep the two sources apart in the room's
  // Tdisc.
  liquid.OperatingConditions().OneStage().Tdisc = CelsiusZero + 66.0;
  presenter.ConditionChanged(liquid, {});
  ASSERT_EQ(pages.MarkedPages(), (std::vector<int>{crpUnit, crpSuctionLine}));

  for (const int waiting : {crpUnit, crpSuctionLine}) {
    TFrostplannerSelection& page = *pages.Selections[waiting];
    // Marking leaves a page's own conditions alone: they stay at the older value until the page
    // takes over the room's.
    ASSERT_DOUBLE_EQ(page.OperatingConditions().EvapOpCond().Te(), olderTe) << "page " << waiting;
    page.OperatingConditions().OneStage().Tdisc = CelsiusZero + 140.0;
    int forwarded = 0;
    presenter.ConditionChanged(page, [&] { ++forwarded; });
    EXPECT_EQ(forwarded, 1) << "the main window still hears of page " << waiting;
    EXPECT_DOUBLE_EQ(room.OperatingConditions().EvapOpCond().Te(), newTe) << "page " << waiting;
    EXPECT_DOUBLE_EQ(room.OperatingConditions().OneStage().Tdisc, CelsiusZero + 66.0) << "page " << waiting;
    // The report of a waiting page marks nothing and clears nothing: the liquid line stays
    // unmarked and both others keep waiting.
    EXPECT_EQ(pages.MarkedPages(), (std::vector<int>{crpUnit, crpSuctionLine})) << "page " << waiting;
  }
  presenter.ArrivedAtPage(crpSuctionLine);
  EXPECT_DOUBLE_EQ(pages.Selections[crpSuctionLine]->OperatingConditions().EvapOpCond().Te(), newTe)
      << "the suction line follows the liquid line's change when shown";
}

TEST_F(ColdRoomSubPages, LeavingTheUnitHandsItsResultToTheRoomAndComingBackSearchesAgain) {
  TCommercialColdRoom& room = RoomWithUnit();
  const TCapacityStepResult* result = SelectedUnitResult(room);
  ASSERT_NE(result, nullptr);
  // Overwrites the capacity in the room, so that the check against result->Qe further down depends
  // on the hand-over.
  room.OperatingConditions().OneStage().Capacity = 4000.0;
  TFakePages pages(room);
  TColdRoomSubPagePresenter presenter(room, pages);

  presenter.LeavingPage(crpLiquidLine);
  EXPECT_TRUE(pages.MarkedPages().empty()) << "only the unit page hands over";
  // Leaving marks the unit page itself: the room now holds the unit's result, and the next visit
  // has to search anew.
  presenter.LeavingPage(crpUnit);
  EXPECT_EQ(pages.MarkedPages(), std::vector<int>{crpUnit});
  EXPECT_DOUBLE_EQ(room.OperatingConditions().OneStage().Capacity, result->Qe);
  EXPECT_DOUBLE_EQ(room.OperatingConditions().CondOpCond().Tc(), result->Tc);

  // Meanwhile the suction line lowered the evaporating temperature.
  TFrostplannerSelection& suction = *pages.Selections[crpSuctionLine];
  suction.OperatingConditions().EvapOpCond().SetTe(CelsiusZero - 14.0);
  presenter.ConditionChanged(suction, {});
  presenter.ArrivedAtPage(crpUnit);
  EXPECT_EQ(pages.Calls, std::vector<std::string>{"reselect unit"});
  // -14 °C was set on the suction line, so it reached the unit page by way of the room, and before
  // the search was called.
  EXPECT_DOUBLE_EQ(pages.UnitTe, CelsiusZero - 14.0) << "the unit searches with the room's conditions";
  EXPECT_FALSE(pages.Marked(crpUnit));
  presenter.ArrivedAtPage(crpUnit);
  EXPECT_EQ(pages.Calls.size(), 1u) << "an unmarked unit page is not searched again";
}

TEST_F(ColdRoomSubPages, TheDetailsRefreshOnEveryVisitAndMarkedLinesOnce) {
  TCommercialColdRoom& room = RoomWithUnit();
  TFakePages pages(room);
  TColdRoomSubPagePresenter presenter(room, pages);
  presenter.ArrivedAtPage(crpDetails);
  presenter.ArrivedAtPage(crpDetails);
  // Not marked yet, so this visit leaves no call; the same visit after the mark is set leaves one.
  presenter.ArrivedAtPage(crpLiquidLine);
  pages.SetMarked(crpLiquidLine, true);
  presenter.ArrivedAtPage(crpLiquidLine);
  presenter.ArrivedAtPage(crpController);
  EXPECT_EQ(pages.Calls, (std::vector<std::string>{"details", "details", "recalculate liquid"}));
  EXPECT_FALSE(pages.Marked(crpLiquidLine));
}

TEST_F(ColdRoomSubPages, BeforeAReportMarkedLinesRecalculateAtTheUnitsCapacity) {
  TCommercialColdRoom& room = RoomWithUnit();
  const TCapacityStepResult* result = SelectedUnitResult(room);
  ASSERT_NE(result, nullptr);
  TFakePages pages(room);
  TColdRoomSubPagePresenter presenter(room, pages);
  // 1234 takes the place of the unit's figure: the line would be recalculated with it if the
  // hand-over came after the recalculation or not at all.
  room.OperatingConditions().OneStage().Capacity = 1234.0;
  pages.SetMarked(crpSuctionLine, true);
  presenter.BeforeReport();
  EXPECT_EQ(pages.Calls, (std::vector<std::string>{"recalculate suction", "details"}));
  EXPECT_DOUBLE_EQ(pages.LineCapacity[crpSuctionLine], result->Qe);
  // The page's own conditions are checked too: handing the result to the room is not enough, the
  // marked page has to receive it before it recalculates.
  EXPECT_DOUBLE_EQ(pages.Selections[crpSuctionLine]->OperatingConditions().CondOpCond().Tc(), result->Tc);
  EXPECT_TRUE(pages.MarkedPages().empty());
}

// Without a unit the room keeps the capacity it needs: nothing is handed over, and the pages
// still recalculate and report with the room's own conditions.
TEST_F(ColdRoomSubPages, WithoutAUnitTheRoomKeepsItsRequiredCapacity) {
  TCommercialColdRoom& room = RoomWithoutUnit();
  ASSERT_FALSE(room.ValidSelection);
  EXPECT_EQ(SelectedUnitResult(room), nullptr);
  const double tc = room.OperatingConditions().CondOpCond().Tc();
  TFakePages pages(room);
  TColdRoomSubPagePresenter presenter(room, pages);
  EXPECT_FALSE(presenter.HandUnitResultToRoom());
  presenter.LeavingPage(crpUnit);
  EXPECT_DOUBLE_EQ(room.OperatingConditions().OneStage().Capacity, 4000.0);
  EXPECT_DOUBLE_EQ(room.OperatingConditions().CondOpCond().Tc(), tc);
  EXPECT_TRUE(pages.Marked(crpUnit)) << "the unit page still searches again when shown";
  pages.SetMarked(crpLiquidLine, true);
  presenter.BeforeReport();
  // The unit comes first because leaving its page marked it, and a search may change the capacity
  // the lines are calculated with; the marked liquid line follows, then the details.
  EXPECT_EQ(pages.Calls, (std::vector<std::string>{"reselect unit", "recalculate liquid", "details"}));
  EXPECT_DOUBLE_EQ(pages.LineCapacity[crpLiquidLine], 4000.0);
}

TEST_F(ColdRoomSubPages, TheReportItemsListEachSubPageThenItsItems) {
  TCommercialColdRoom& room = RoomWithUnit();
  TFrostplannerSelection& liquid = room.SubSystem().Items(0);
  liquid.ReportItems().Clear();
  liquid.ReportItems().Add(std::make_unique<TReportItem>("Line", true));
  auto hidden = std::make_unique<TReportItem>("Code numbers", true);
  hidden->ReportItemVisible = false;
  liquid.ReportItems().Add(std::move(hidden));
  room.ControllerSelection().ReportItems().Clear();
  BuildColdRoomReportItems(room.ReportItems(), {&room.ControllerSelection(), &liquid});
  const TReportItemList& items = room.ReportItems();
  // One entry for the controller, whose items were cleared, and one plus two for the liquid line:
  // 1 + 3 = 4.
  ASSERT_EQ(items.Count(), 4);
  // Page entries start included; their items start off even though they were made with true.
  // Visibility is carried over from the item. An item's caption is the page name, a dash and the
  // item's own caption.
  const struct {
    const char* Caption;
    bool Included;
    bool Visible;
  } expected[] = {{"Cold room controller", true, true},
                  {"Liquid line", true, true},
                  {"Liquid line - Line", false, true},
                  {"Liquid line - Code numbers", false, false}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items.Items(i).ReportItemCaption, expected[i].Caption);
    EXPECT_EQ(items.Items(i).ReportItemIncluded, expected[i].Included) << expected[i].Caption;
    EXPECT_EQ(items.Items(i).ReportItemVisible, expected[i].Visible) << expected[i].Caption;
  }
}

// The room names its pages as it makes them and projects keep those names as written: the sample
// cold store and a project made on an English screen hold "Condensing unit" and "Liquid line",
// which the German report lists in German; a name the user gave a page stays his.
TEST_F(ColdRoomSubPages, TheReportItemsNameTheRoomsOwnPagesInTheUsersLanguage) {
  TCommercialColdRoom& room = RoomWithUnit();
  TFrostplannerSelection& liquid = room.SubSystem().Items(0);
  liquid.SetSelectionName("Liquid line");
  liquid.ReportItems().Clear();
  liquid.ReportItems().Add(std::make_unique<TReportItem>("Line", true));
  TFrostplannerSelection& suction = room.SubSystem().Items(1);
  // Not a name the room gives by itself, so it counts as the user's own and stays as typed in the
  // German list.
  suction.SetSelectionName("Suction line north wall");
  suction.ReportItems().Clear();
  room.CCSelection().SetSelectionName("Condensing unit");
  room.CCSelection().ReportItems().Clear();
  room.ControllerSelection().SetSelectionName("Cold room controller");
  room.ControllerSelection().ReportItems().Clear();
  room.RoomDetails().SetSelectionName("Cold room details");
  room.RoomDetails().ReportItems().Clear();
  {
    // German is wanted for building the list. The captions become plain text there, so reading
    // them after the block still gives German.
    const TShownLanguage german("de");
    BuildColdRoomReportItems(room.ReportItems(), {&room.CCSelection(), &room.ControllerSelection(),
                                                  &room.RoomDetails(), &liquid, &suction});
  }
  std::vector<std::string> captions;
  for (int i = 0; i < room.ReportItems().Count(); ++i)
    captions.push_back(room.ReportItems().Items(i).ReportItemCaption);
  // Translation covers the page's part of a caption; the item's part, Line, is passed on as it is.
  // The entries follow the order of the list handed in, with the details ahead of the lines.
  EXPECT_EQ(captions, (std::vector<std::string>{"Verflüssigungssatz", "Kühlraumregler", "Kühlraumdetails",
                                                "Flüssigkeitsleitung", "Flüssigkeitsleitung - Line",
                                                "Suction line north wall"}));
  EXPECT_EQ(room.CCSelection().SelectionName(), "Condensing unit") << "the project keeps the name as written";
}

} // namespace
} // namespace fp::test
