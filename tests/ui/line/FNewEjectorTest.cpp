// The ejector page on the sample catalogue of the program folder (its ejector blocks and their
// module data): a transcritical R744 booster with 20 kW at -8 degC (MT) and 5 kW at -30 degC
// (LT), receiver at 5 degC, gas-cooler outlet 35 degC at the optimum pressure.

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CEjector.h"
#include "model/CDataStorage.h"
#include "model/CRefrigerationSystem.h"
#include "model/CycleTestSupport.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerSelection.h"
#include "session/CPreferences.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/line/ComponentScreenTestSupport.h"
#include "ui/line/FNewEjector.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/FSelectionGrid.h"

namespace fp::test {
namespace {

// Drives the ejector screen in two ways over one real catalogue: the presenter TEjectorScreen on a
// bare candidate grid, and the whole TFrameNewEjector page. SetUp loads and prepares the catalogue
// and keeps the first ejector family; a test then builds a selection, binds it with Init or
// InitFrame, names a family and searches, in that order. The fixture owns the selection, while
// screens and pages only work on it, so it has to outlive them. The placing of the suction chart's
// labels is also checked by plain arithmetic, without fixture or catalogue.
class EjectorPage : public TWithComponentCatalogue {
protected:
  void SetUp() override {
    TWithComponentCatalogue::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is asked for here;
    // otherwise the loading below would run on a half-built fixture.
    if (HasFatalFailure())
      return;
    const std::filesystem::path file = test::BuiltFile("PerformanceDB.db3");
    // Set ahead of the loading and of PrepareEjectorData, so the folder is in place whichever of
    // those steps reads it.
    ModelSettings().EjectorDataFolder = (ProgramFolder() / "EjectorData").string();
    ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(file.string()));
    GetPerformanceDB().SortOutConnections();
    GetPerformanceDB().PrepareEjectorData(true);
    InstallServices();
    const TDBProductFamilyList* families = GetPerformanceDB().FamiliesInFuncCodeList(4300);
    ASSERT_NE(families, nullptr);
    // The first family of function code 4300 serves as the example family. The list must have an
    // entry, since element 0 is read after a null check alone.
    Family = (*families)[0].FamilyName();
  }
  void TearDown() override {
    // The selection goes first, while what the base class set up still stands; the base TearDown
    // follows.
    Selection.reset();
    TWithComponentCatalogue::TearDown();
  }

  // Replaces the fixture's selection and so destroys the one before it: a reference from an
  // earlier call dangles. Tests that call it repeatedly let the page of the previous round go
  // first. TeMTC is the MT evaporating temperature in degC; -8 gives blocks inside their
  // envelopes, -25 a suction pressure below them.
  TACSelectionLine& MakeSelection(double TeMTC) {
    Selection = std::make_unique<TACSelectionLine>(TSelectionKind::skSingleComponent);
    Selection->SingleComponentSelection = true;
    Selection->SingleComponentSelectionType = TACComponentSelectionType::stEjector;
    EjectorBoosterConditions(Selection->OperatingConditions(), TeMTC);
    return *Selection;
  }
  // A searched page presenter over a grid of its own.
  void Search(TEjectorScreen& Screen, double TeMTC) {
    // Init binds the screen to the selection before a family is set, and the search needs both.
    // The family's name serves as its display name too.
    Screen.Init(MakeSelection(TeMTC));
    Screen.SetFamily(Family, Family);
    Screen.Search(true);
  }

  // The engineer picks a family of the page's list.
  static void ChooseFamily(TFrameNewEjector& Page, const std::string& Name) {
    // Setting the two names alone does not stand for a click in the list; FamilyChanged is called
    // by hand to make the page react. A name the catalogue lacks may be passed as well, to bring
    // about the page without blocks.
    Page.FProductFamilies->SetCurrentFamily(Name);
    Page.FProductFamilies->SetCurrentFamilyDisplay(Name);
    Page.FamilyChanged();
  }

  std::string Family;
  std::unique_ptr<TACSelectionLine> Selection;
};

TEST_F(EjectorPage, ASearchChoosesTheRecommendedBlockAndListsTheTwentyFourStatePoints) {
  TCandidateGrid grid(Columns);
  TEjectorScreen screen(grid);
  Search(screen, -8.0);
  ASSERT_TRUE(screen.SelectionVisible());
  // With a single row, the selected and the recommended row would agree trivially.
  ASSERT_GT(grid.RowCount(), 1);
  EXPECT_EQ(grid.SelectedRow(), grid.RecommendedRow());
  ASSERT_NE(screen.ChosenBlock(), nullptr);
  EXPECT_EQ(Selection->OperatingConditions().TCHPOpCond().SystemVariant, TTCSystemVariant::svHPEjector);
  EXPECT_NE(screen.SelectionLabel().find("Selection: "), std::string::npos);

  const std::vector<TEjectorStatePoint> points = screen.StatePoints();
  // Fatal, because front() and back() below need a list that is not empty.
  ASSERT_EQ(points.size(), 24u);
  EXPECT_EQ(points.front().Point, "1");
  EXPECT_EQ(points.back().Description, "LT compressor discharge (estimated)");
  // Points are looked up by their printed label, which is not the index of the system's state:
  // label 13 takes its temperature from system.T(23).
  const auto lt = std::find_if(points.begin(), points.end(), [](const auto& P) { return P.Point == "13"; });
  ASSERT_NE(lt, points.end());
  EXPECT_EQ(lt->Description, "LT liquid line");
  const TRefrigerationSystem& system = Selection->RefrigerationSystem();
  // Both sides are texts from the same temperature converter, so the comparison holds in whatever
  // unit is set.
  EXPECT_EQ(lt->Values[0], GetStandardConverters().T().SIValueToText(system.T(23)))
      << "the system's LT liquid-line state, not the IT compressor discharge";
  // Guards the check above: if states 13 and 23 had the same text, a wrong index would pass
  // unnoticed.
  EXPECT_NE(lt->Values[0], GetStandardConverters().T().SIValueToText(system.T(13)));
}

TEST_F(EjectorPage, TheEnvelopesAreThoseOfTheBlockChosenNowAndNoneWithoutABlock) {
  TCandidateGrid grid(Columns);
  TEjectorScreen screen(grid);
  Search(screen, -8.0);
  ASSERT_GT(grid.RowCount(), 1);
  TEjectorEnvelopeData data = screen.Envelope();
  ASSERT_TRUE(data.Valid);
  // Four points are the least a closed polygon can have: three corners and the first one repeated.
  ASSERT_GE(data.Motive.size(), 4u);
  EXPECT_DOUBLE_EQ(data.Motive.front().X, data.Motive.back().X) << "the polygon is closed";
  // Four corners of a rectangle and the first again. Corner 0 lies at the least suction pressure
  // and corner 2, diagonally opposite, at the greatest, which is why these two bound the operating
  // point below.
  ASSERT_EQ(data.Suction.size(), 5u);
  EXPECT_TRUE(data.SuctionInside);
  EXPECT_GT(data.SuctionOperating.X, data.Suction[0].X);
  EXPECT_LT(data.SuctionOperating.X, data.Suction[2].X);

  // The first block carries code numbers; another one without any, with an envelope of its own,
  // is chosen after it: its own envelope is shown, not the one drawn last.
  const int first = grid.SelectedRow();
  // Any row but the selected one: row 1 if row 0 is selected, else row 0. The row count asserted
  // above makes sure it exists.
  const int other = first == 0 ? 1 : 0;
  grid.Row(first).Candidate->SelectedCodeNumbers().Add("084H5001");
  auto& otherBlock = dynamic_cast<TMultiEjector&>(*grid.Row(other).Candidate);
  // In Pa, so 25 to 30 bar: limits set by the test, by which the other block's rectangle can be
  // told from the first one's.
  otherBlock.Envelope().P_suction_min = 25e5;
  otherBlock.Envelope().P_suction_max = 30e5;
  grid.UserChoseRow(other);
  data = screen.Envelope();
  // The shared pressure converter turns Pa into the unit shown. It holds one value at a time, so
  // each limit is set and read before the next; data is a copy taken earlier and is not touched by
  // this.
  GetStandardConverters().P().SetValueInSI(25e5);
  EXPECT_DOUBLE_EQ(data.Suction[0].X, GetStandardConverters().P().Value());
  GetStandardConverters().P().SetValueInSI(30e5);
  EXPECT_DOUBLE_EQ(data.Suction[2].X, GetStandardConverters().P().Value());

  // Emptying the selection takes the chosen block away, and the screen must then report no
  // envelope instead of the last one.
  Selection->Clear();
  EXPECT_FALSE(screen.Envelope().Valid);
}

TEST_F(EjectorPage, ABlockOutsideTheSuctionEnvelopeHasARedVerdictAndItsPointOutsideTheRectangle) {
  TCandidateGrid grid(Columns);
  TEjectorScreen screen(grid);
  Search(screen, -25.0);  // about 16.8 bar, below every block's suction range
  ASSERT_TRUE(screen.SelectionVisible()) << "envelope violations are warnings, not failures";
  ASSERT_NE(screen.ChosenBlock(), nullptr);
  // The block is still chosen, but carries a warning; the red caption and the point outside the
  // rectangle must tell the same story.
  EXPECT_FALSE(screen.ChosenBlock()->WarnValue().Empty());
  EXPECT_TRUE(screen.SelectionLabelRed());
  const TEjectorEnvelopeData data = screen.Envelope();
  EXPECT_FALSE(data.SuctionInside);
  EXPECT_LT(data.SuctionOperating.X, data.Suction[0].X);
}

// The selection's caption carries the chosen block's warning (its suction pressure outside the
// block's envelope): it wraps rather than widening the page, in German as in English, beyond the
// least width the page has with a block inside its envelopes.
TEST_F(EjectorPage, AWarningInTheSelectionsCaptionDoesNotWidenThePage) {
  for (const TLanguageAndUnits& c : LanguagesAndUnitSets) {
    SCOPED_TRACE(Describe(c));
    const TShownLanguage shown(c.Language);
    // Units are applied before the page is built, so that its texts are laid out in the units of
    // the case.
    CreateStandardUnitSet(Units.UnitFamilies(), c.UnitSet)->ApplyToFamiles(Units.UnitFamilies());
    const auto leastWidth = [&](double TeMTC, bool Red) {
      TScrollBox sheet;
      // Created with new and never deleted here: the sheet it is handed to on the next line takes
      // it over, and both are gone when the lambda returns, before the next MakeSelection.
      auto* page = new TFrameNewEjector(nullptr, &Units, &Columns);
      sheet.setWidget(page);
      page->InitFrame(&MakeSelection(TeMTC), true);
      sheet.show();
      ChooseFamily(*page, Family);
      QApplication::processEvents();
      // Laying out a wrapped label can change its height and ask for another layout further up.
      // Several rounds let the sizes settle before the least width is read.
      for (int round = 0; round < 10; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      // Confirms that the measured page really is the case meant, with or without a warning;
      // otherwise the two widths would prove nothing.
      EXPECT_EQ(page->Screen().SelectionLabelRed(), Red) << page->LblSelection->text().toStdString();
      EXPECT_TRUE(page->LblSelection->isVisible());
      return page->minimumSizeHint().width();
    };
    // The page without a warning sets the yardstick, measured anew for each language and unit set
    // because both change the widths of the texts.
    const int leastWithAFit = leastWidth(-8.0, false);
    // About 16.8 bar, below every block's suction range.
    EXPECT_LE(leastWidth(-25.0, true), leastWithAFit);
  }
}

TEST_F(EjectorPage, ThreeBlocksWithCodeNumbersAreOneBillOfMaterialsLineOfThree) {
  TCandidateGrid grid(Columns);
  TEjectorScreen screen(grid);
  Search(screen, -8.0);
  TMultiEjector* block = screen.ChosenBlock();
  ASSERT_NE(block, nullptr);
  // The number of blocks becomes the quantity of the line. Two code numbers must neither add a
  // second line nor change the quantity: the first one stands for the block.
  block->SetNumber(3);
  block->SelectedCodeNumbers().Clear();
  block->SelectedCodeNumbers().Add("084H5001");
  block->SelectedCodeNumbers().Add("084H5002");
  TBomList bom;
  screen.GetBOM(bom, "Ejectors");
  ASSERT_EQ(bom.Count(), 1);
  EXPECT_EQ(bom.Items(0).Quantity, 3);
  EXPECT_EQ(bom.Items(0).CodeNumber, "084H5001");

  // The block still has its number of 3, yet a line without a code number counts 1.
  block->SelectedCodeNumbers().Clear();
  TBomList withoutCodes;
  screen.GetBOM(withoutCodes, "Ejectors");
  ASSERT_EQ(withoutCodes.Count(), 1);
  EXPECT_EQ(withoutCodes.Items(0).Quantity, 1);
  EXPECT_EQ(withoutCodes.Items(0).CodeNumber, "");
}

TEST_F(EjectorPage, ThePageDrawsBothEnvelopesAndClearsThemWhenNoFamilyHasABlock) {
  TFrameNewEjector page(nullptr, &Units, &Columns);
  page.InitFrame(&MakeSelection(-8.0), true);
  ChooseFamily(page, Family);
  // The page is never shown here, so isVisible() would be false throughout; isVisibleTo(&page)
  // asks whether the panel would appear if the page were.
  ASSERT_TRUE(page.PanelSelection->isVisibleTo(&page));
  EXPECT_GE(page.FEjectorEnvelope->ChartMotiveEnvelope->chart()->series().size(), 2);
  // The lift line (its ends marked "Min" and "Max"), the receiver point, the suction rectangle and
  // the operating point.
  EXPECT_GE(page.FEjectorEnvelope->ChartSuctionEnvelope->chart()->series().size(), 4);
  EXPECT_TRUE(page.FEjectorEnvelope->SuctionMarkPlaces().has_value());
  EXPECT_EQ(page.FEjectorEnvelope->ChartMotiveEnvelope->chart()->title(), "Motive envelope");
  EXPECT_EQ(page.FEjectorDetails->SGStatePoints->model()->rowCount(), 24);

  // Comes after a successful search on purpose: the charts are filled by now, so empty ones prove
  // that they were cleared.
  ChooseFamily(page, "No such ejectors");
  EXPECT_FALSE(page.PanelSelection->isVisibleTo(&page));
  EXPECT_TRUE(page.FEjectorEnvelope->ChartMotiveEnvelope->chart()->series().isEmpty());
  EXPECT_TRUE(page.FEjectorEnvelope->ChartSuctionEnvelope->chart()->series().isEmpty());
  EXPECT_EQ(Shown().size(), 1u) << "the error box of a family without blocks";
}

// Both axes of both envelopes lie on round numbers of the unit shown: the vertical axis ran from
// the lowest to the highest point in five steps (50.0, 64.4, 78.8 degF in American units).
TEST_F(EjectorPage, TheEnvelopesAxesLieOnRoundNumbersOfTheUnitShown) {
  for (const int unitSet : {1, 2}) {
    SCOPED_TRACE("unit set " + std::to_string(unitSet));
    CreateStandardUnitSet(Units.UnitFamilies(), unitSet)->ApplyToFamiles(Units.UnitFamilies());
    TFrameNewEjector page(nullptr, &Units, &Columns);
    page.InitFrame(&MakeSelection(-8.0), true);
    ChooseFamily(page, Family);
    for (QChartView* view : {page.FEjectorEnvelope->ChartMotiveEnvelope, page.FEjectorEnvelope->ChartSuctionEnvelope})
      for (QAbstractAxis* abstract : view->chart()->axes()) {
        // The cast yields null for another kind of axis, and only a value axis has the tick count
        // and the limits in numbers read below.
        const auto* axis = qobject_cast<QValueAxis*>(abstract);
        ASSERT_NE(axis, nullptr);
        // Two ticks at least, or the division by tickCount() - 1 would be by zero.
        ASSERT_GE(axis->tickCount(), 2);
        const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        // Splits the step into a leading digit and a power of ten: 0.2 gives the power 0.1 and the
        // digit 2, which passes; 14.4 gives 10 and 1.44, which fails. The 1e-9 keeps a step of
        // exactly 10 from falling to the power below when its logarithm comes out a hair under 1.
        const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        const double digit = step / power;
        EXPECT_TRUE(std::abs(digit - 1.0) < 1e-6 || std::abs(digit - 2.0) < 1e-6 || std::abs(digit - 5.0) < 1e-6)
            << axis->titleText().toStdString() << ": a step of " << step;
        // The lower end counted in steps must be a whole number: 40 with a step of 20 is 2 and
        // passes, 50 would be 2.5 and fail.
        const double first = axis->min() / step;
        EXPECT_NEAR(first, std::round(first), 1e-6)
            << axis->titleText().toStdString() << ": starts at " << axis->min() << " with a step of " << step;
      }
  }
}

TEST_F(EjectorPage, AReopenedSelectionSearchesItsFamilyAgainAndChoosesItsStoredBlock) {
  std::string stored;
  {
    TFrameNewEjector page(nullptr, &Units, &Columns);
    page.InitFrame(&MakeSelection(-8.0), true);
    ChooseFamily(page, Family);
    TCandidateGrid& grid = page.FSelectionGrid->Grid();
    ASSERT_GT(grid.RowCount(), 1);
    // A block other than the one the search chose, since choosing the recommended one again would
    // look just like restoring the stored one.
    const int other = grid.SelectedRow() == 0 ? 1 : 0;
    grid.UserChoseRow(other);
    stored = page.Screen().ChosenBlock()->ProductID();
  }
  // The first page has gone out of scope, so only what the selection itself holds can reach the
  // storage and the reopened copy.
  TDataStorage storage(false, "test");
  Selection->SaveToStorage(storage, "Sel");
  auto reopened = std::make_unique<TACSelectionLine>(TSelectionKind::skSingleComponent);
  reopened->LoadFromStorage(storage, "Sel");

  TFrameNewEjector page(nullptr, &Units, &Columns);
  // No family is chosen by hand this time: InitFrame alone has to find the stored family, search
  // it and pick the stored block.
  page.InitFrame(reopened.get(), true);
  ASSERT_NE(page.Screen().ChosenBlock(), nullptr);
  EXPECT_EQ(page.Screen().ChosenBlock()->ProductID(), stored);
  EXPECT_TRUE(page.PanelSelection->isVisibleTo(&page));
  EXPECT_NE(page.LblSelection->text().toStdString().find(stored), std::string::npos);
}

TEST_F(EjectorPage, TheReportOffersEnvelopeAndDetailsOnlyWithPerformanceDetailsAndKeepsTheChoice) {
  TReportItemList items;
  TEjectorScreen::UpdateReportItems(items, true);
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.Items(0).ReportItemCaption, "Envelope");
  EXPECT_EQ(items.Items(1).ReportItemCaption, "System performance details");
  EXPECT_FALSE(items.Items(0).ReportItemIncluded) << "both left out at first";
  EXPECT_FALSE(items.Items(1).ReportItemIncluded);

  // One field is changed that the update must keep and one that it must overwrite, so the next
  // call shows both sides of the rule.
  items.Items(1).ReportItemIncluded = true;
  items.Items(0).ReportItemCaption = "stored caption";
  TEjectorScreen::UpdateReportItems(items, true);
  EXPECT_EQ(items.Items(0).ReportItemCaption, "Envelope") << "the caption is written again";
  EXPECT_TRUE(items.Items(1).ReportItemIncluded) << "the engineer's choice stays";

  // Without performance details both items are removed, not merely left out of the report.
  TEjectorScreen::UpdateReportItems(items, false);
  EXPECT_EQ(items.Count(), 0);
}

TEST_F(EjectorPage, WithoutPerformanceDetailsTheDetailsAreaGoesAlthoughTheEnvelopeTabExists) {
  TFrameNewEjector page(nullptr, &Units, &Columns);
  TACSelectionLine& selection = MakeSelection(-8.0);
  page.InitFrame(&selection, true);
  ChooseFamily(page, Family);
  ASSERT_TRUE(Preferences.CurrentPreferences()->FShowPerformanceDetails);
  EXPECT_TRUE(page.PanelDetailsParent->isVisibleTo(&page));
  EXPECT_EQ(selection.ReportItems().Count(), 2);

  // The preference is read again on RefreshSelection, so the change takes effect on a page already
  // open and searched.
  Preferences.CurrentPreferences()->FShowPerformanceDetails = false;
  page.RefreshSelection();
  EXPECT_FALSE(page.PanelDetailsParent->isVisibleTo(&page));
  // isTabVisible tells of the tab itself, whatever becomes of the area around it. The envelope's
  // tab thus stays on while the parent panel is hidden, so the panel's visibility can't be derived
  // from whether a tab is left.
  EXPECT_TRUE(page.PCAdditional->isTabVisible(page.PCAdditional->indexOf(page.FEjectorEnvelope)));
  EXPECT_FALSE(page.PCAdditional->isTabVisible(page.PCAdditional->indexOf(page.FEjectorDetails)));
  EXPECT_EQ(selection.ReportItems().Count(), 0);
  EXPECT_TRUE(page.PanelSelection->isVisibleTo(&page)) << "the family is still offered: the blocks stay";
}

TEST_F(EjectorPage, AFamilyNoLongerOfferedEmptiesThePageOnRefresh) {
  TFrameNewEjector page(nullptr, &Units, &Columns);
  page.InitFrame(&MakeSelection(-8.0), true);
  ChooseFamily(page, Family);
  ASSERT_TRUE(page.UpdateFamilyList()) << "the searched family is offered";
  ASSERT_NE(page.Screen().ChosenBlock(), nullptr);

  // Only the display name is changed, to one the list does not offer, and FamilyChanged is not
  // called: RefreshSelection has to notice by itself that the family is gone.
  page.FProductFamilies->SetCurrentFamilyDisplay("A family the preferences took away");
  page.RefreshSelection();
  EXPECT_FALSE(page.PanelSelection->isVisibleTo(&page));
  EXPECT_EQ(page.Screen().ChosenBlock(), nullptr);
  EXPECT_TRUE(page.FEjectorEnvelope->ChartSuctionEnvelope->chart()->series().isEmpty());
}

TEST_F(EjectorPage, FoldingTheDetailsLeavesTheEnvelopesOfTheChosenBlock) {
  TFrameNewEjector page(nullptr, &Units, &Columns);
  page.InitFrame(&MakeSelection(-8.0), true);
  ChooseFamily(page, Family);
  // Folding hides the tabs but not the panel that holds the bar. The second Toggle must bring back
  // charts that are still drawn, without a new search.
  page.MinMaxPanelDetails->Toggle();
  EXPECT_TRUE(page.MinMaxPanelDetails->Collapsed());
  EXPECT_FALSE(page.PCAdditional->isVisibleTo(&page));
  EXPECT_TRUE(page.PanelDetailsParent->isVisibleTo(&page)) << "the bar stays to open them again";
  page.MinMaxPanelDetails->Toggle();
  EXPECT_TRUE(page.PCAdditional->isVisibleTo(&page));
  EXPECT_FALSE(page.FEjectorEnvelope->ChartSuctionEnvelope->chart()->series().isEmpty());
}

TEST(SuctionMarks, TheReceiverLabelGoesUnderItsPointOnlyWhereItWouldCoverAnotherMark) {
  struct Case {
    double ReceiverX;
    bool Below;
    const char* Why;
  };
  // Min at x 100, Max at x 300, all on the line y 200; labels 30 (Min, Max) and 110 pixels wide,
  // 14 high; arrows of 15, the receiver's gap 19.
  const Case cases[] = {
      {200.0, false, "half-way: room above"},
      {290.0, true, "beside the largest lift: it would cover Max"},
      {110.0, true, "beside the smallest lift: it would cover Min"},
      {500.0, false, "far beyond: room above"},
  };
  for (const Case& c : cases) {
    // For the receiver at x 290, a label above its point would span y 167 to 181, and Max, ending
    // on its arrow at 185, spans 171 to 185. The heights overlap, so beside Max the receiver's
    // label has to go below, starting at 219.
    const TSuctionMarkPlaces places =
        PlaceSuctionMarks({100.0, 200.0}, {300.0, 200.0}, {c.ReceiverX, 200.0}, {30.0, 14.0}, {30.0, 14.0},
                          {110.0, 14.0}, 15.0, 19.0);
    EXPECT_EQ(places.ReceiverBelow, c.Below) << c.Why;
    EXPECT_FALSE(places.Receiver.Intersects(places.Min)) << c.Why;
    EXPECT_FALSE(places.Receiver.Intersects(places.Max)) << c.Why;
    EXPECT_DOUBLE_EQ(places.Max.Top + places.Max.Height, 200.0 - 15.0) << "Max hangs on its arrow";
    EXPECT_DOUBLE_EQ(places.Receiver.Top, c.Below ? 219.0 : 200.0 - 19.0 - 14.0) << c.Why;
  }
}

TEST_F(EjectorPage, TheSuctionChartsMarksStandApartOverTheirPoints) {
  TFrameNewEjector page(nullptr, &Units, &Columns);
  // The page gets a size, is shown and has its events processed before the places are read, so
  // that the marks are checked on a chart laid out as on the screen.
  page.resize(1400, 900);
  page.InitFrame(&MakeSelection(-8.0), true);
  ChooseFamily(page, Family);
  page.show();
  QApplication::processEvents();
  const std::optional<TSuctionMarkPlaces> places = page.FEjectorEnvelope->SuctionMarkPlaces();
  ASSERT_TRUE(places.has_value());
  EXPECT_FALSE(places->Receiver.Intersects(places->Max));
  EXPECT_FALSE(places->Receiver.Intersects(places->Min));
  // The right edge of Min lies before the left edge of Max, which is stricter than the two not
  // overlapping.
  EXPECT_LT(places->Min.Left + places->Min.Width, places->Max.Left) << "Min stands left of Max";

  ChooseFamily(page, "No such ejectors");
  EXPECT_FALSE(page.FEjectorEnvelope->SuctionMarkPlaces().has_value()) << "no block, no marks";
}

TEST_F(EjectorPage, TheDetailsShowTheEjectorCyclesPicturesAndTheReportPrintsThemBeforeTheStatePoints) {
  TFrameNewEjector page(nullptr, &Units, &Columns);
  TACSelectionLine& selection = MakeSelection(-8.0);
  page.InitFrame(&selection, true);
  ChooseFamily(page, Family);
  const TFrameEjectorDetails& details = *page.FEjectorDetails;
  ASSERT_FALSE(details.PictureOfPI().isNull()) << "the P&I picture of the ejector cycle";
  ASSERT_FALSE(details.PictureOfLogPH().isNull());
  EXPECT_TRUE(details.SBLeft->isVisibleTo(page.FEjectorDetails));
  EXPECT_EQ(page.Screen().PictureNames().PI, "PIEjector");

  TBaseReportBandList bands;
  ASSERT_EQ(selection.ReportItems().Count(), 2);
  // With only the second flag set, the bands must still hold the diagrams as well as the state
  // points.
  page.AddReportItems(bands, {false, true});
  std::vector<std::string> headers;
  for (const auto& band : bands)
    headers.push_back(band->Header);
  const auto diagrams = std::find(headers.begin(), headers.end(), "System diagrams");
  ASSERT_NE(diagrams, headers.end());
  // The band after the diagrams must exist before it is read on the next line.
  ASSERT_NE(diagrams + 1, headers.end());
  EXPECT_EQ(*(diagrams + 1), "State points");
  // One header was collected per band in the same order, so the position found among the headers
  // is also the band's index.
  const auto* pictures = dynamic_cast<const TAdvSGBand*>(bands[static_cast<std::size_t>(diagrams - headers.begin())].get());
  ASSERT_NE(pictures, nullptr);
  EXPECT_EQ(pictures->Bitmaps().size(), 2u);
}

} // namespace
} // namespace fp::test
