/*
 * Follows a line selection from placement to storage: a catalogue product becomes a position in
 * the line, fittings are put in front of it where sizes differ, the line is calculated, and the
 * result is re-rated, copied, saved and read back. The tests place tubes and valves through the
 * fixture's helpers and compare the list of positions with the line calculated from them. The
 * performance database is shared by the whole process and reset around each test, so the catalogue
 * has to be filled before products are placed. The valve-station tests install a further catalogue
 * on top of the same fixture.
 */
#include "selections/CACSelectionLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "catalogue/CACProductList.h"
#include "catalogue/CPerformanceDB.h"
#include "equations/CQVZFavorite.h"
#include "equations/CQVZValve.h"
#include "equations/CSolenoidValve.h"
#include "equations/StationTestCatalogue.h"
#include "model/CConnector.h"
#include "model/CDataStorage.h"
#include "model/CFitting.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UModelSettings.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UExceptions.h"
#include "selections/CACSelectionSafetyValve.h"
#include "selections/CCCSelection.h"
#include "selections/CELSelection.h"
#include "selections/FakeSelectionContext.h"
#include "properties/UPhysicalUnits.h"

namespace fp {
namespace {


// An element whose march fails with a floating-point fault, as a damaged product would.
class TFaultyElement : public TLineComponent {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override { return std::make_unique<TFaultyElement>(); }
  // Both directions of the march throw, so the fault occurs whether the line works out the outlet
  // from the inlet or the other way round.
  void CalcPout() override { throw EMathError("division by zero in the test element"); }
  void CalcPin() override { throw EMathError("division by zero in the test element"); }
};

// The liquid line of a 10 kW R134a cold room (-10 degC evaporating, 40 degC condensing) as a line
// selection, on a small catalogue built in the test: copper tubes and solenoid valves in copper
// solder ends (connection code 3001) of 22 and 16 mm and a reducer between those sizes.
class LineSelection : public test::TWithPropertyLibrary {
protected:
  // The order counts: once the base has succeeded, wrappers and products left by other tests are
  // dropped, and the fake selection context goes in last. The early return is needed because a
  // fatal assertion in the base ends only the base's function.
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    FreeRefrigWrapperList();
    ResetPerformanceDB();
    Context.emplace(Fake);
  }
  // The reverse of SetUp: the context goes first and the property library last, after the
  // refrigerant wrappers are freed.
  void TearDown() override {
    Context.reset();
    ResetPerformanceDB();
    FreeRefrigWrapperList();
    test::TWithPropertyLibrary::TearDown();
  }

  // Takes the product over and moves it into the database, so type-specific data has to be set
  // before this call. Requests find products by family and function code; the connection code
  // gives the sizes by which neighbouring positions are matched.
  static void Catalogue(std::unique_ptr<TACComponent> Product, std::string_view Family, std::string_view ID,
                        std::string_view Functions, std::string_view Connections) {
    Product->SetProductFamily(Family);
    Product->SetProductID(ID);
    Product->SetFunctionCode(Functions);
    Product->SetConnectionCode(Connections);
    GetPerformanceDB().AddComponent(std::move(Product));
  }
  // The bore is in mm, and so is the roughness of 0.0015. That roughness does not survive
  // placement: a tube placed in a line takes the default of the settings in use, as the roughness
  // test shows.
  static void AddTube(std::string_view ID, int NS, double BoreMm) {
    auto pipe = std::make_unique<TPipe>();
    pipe->SetID(BoreMm);
    pipe->SetNS_mm_1(NS);
    pipe->SetRoughness(0.0015);
    Catalogue(std::move(pipe), "Copper tubes", ID, "3100", "(3001::" + std::to_string(NS) + ")");
  }
  static void AddSolenoid(std::string_view ID, int NS, double Kv) {
    auto valve = std::make_unique<TSolenoidValve>();
    valve->SetKv_100(Kv);
    valve->SetD_valve(NS);
    valve->SetNS_mm_1(NS);
    Catalogue(std::move(valve), "Solenoid valves", ID, "0100", "(3001::" + std::to_string(NS) + ")");
  }
  // The ends are written in flow order, so AddReducer(22, 16) gives "(3001::22;3001::16)". The
  // bores are 2 mm below the nominal sizes, here 20 and 14 mm, which equals the bores of the tubes
  // of those sizes and leaves no step at the joint.
  static void AddReducer(int NSIn, int NSOut) {
    auto reducer = std::make_unique<TReducer>();
    reducer->SetNS_mm_1(NSIn);
    reducer->SetNS_mm_2(NSOut);
    reducer->SetID_1(NSIn - 2.0);
    reducer->SetID_2(NSOut - 2.0);
    const std::string in = std::to_string(NSIn);
    const std::string out = std::to_string(NSOut);
    Catalogue(std::move(reducer), "Copper reducers", "Cu red " + in + " x " + out, "3203",
              "(3001::" + in + ";3001::" + out + ")");
  }

  // The 22 mm tube, a 16 mm valve and the reducer between them.
  static void TubeValveAndReducer() {
    AddTube("Cu 22", 22, 20.0);
    AddSolenoid("SV 16", 16, 3.0);
    AddReducer(22, 16);
  }

  // Fills the caller's object and returns it, so it can be used inside the call that hands it to a
  // line. Temperatures are absolute: -10 degC becomes 263.15 K and 40 degC 313.15 K.
  static TOperatingConditions& ColdRoom(TOperatingConditions& c) {
    c.SystemType = TSystemType::stDry;
    c.SetRefrigerant("R134a");
    c.EvapOpCond().SetTe(ZeroCelsius - 10.0);
    c.EvapOpCond().DT_sh_evap = 8.0;
    c.EvapOpCond().DT_sh_suc = 3.0;
    c.CondOpCond().SetTcReference(TTcReference::tcrDew);
    c.CondOpCond().SetTc(ZeroCelsius + 40.0);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.CondOpCond().DT_sc_liq = 1.0;
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    c.OneStage().Capacity = 10000.0;
    return c;
  }
  static std::unique_ptr<TACSelectionLine> LiquidLine() {
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
    TOperatingConditions conditions;
    line->AssignOpCond(TLineType::ltLiquidLine, ColdRoom(conditions));
    return line;
  }

  static TACLineComponentSelectionInfo Request(const std::string& Family, TACComponentFunction Code,
                                               double Data1 = 0.0) {
    TACLineComponentSelectionInfo info;
    InitLineComponentSelectionInfo(info);
    info.ProductFamily = Family;
    info.ComponentFunction = Code;
    info.AdditionalData1 = Data1;
    return info;
  }
  static TComponentConnection Copper(int NS) { return TComponentConnection("(3001::" + std::to_string(NS) + ")"); }

  // 10 m of the tube of that size at the end of the line, the line's connection that size.
  int PlaceTube(TACSelectionLine& Line, int NS, bool AutoFittings) {
    // The value returned is the index of the placed product itself, counted after fittings have
    // gone in front of it. The 10.0 in the request is the tube length in metres.
    return Line.SelectComponentIntoLine(Request("Copper tubes", 3100, 10.0), TACComponentSelectionType::stPiping,
                                        Defaults, -1, Copper(NS), AutoFittings, false, 0.0,
                                        TLineSelectionCriteria::lscAllDefault);
  }
  // A solenoid valve at CompPos of a line whose connection is LineNS.
  int PlaceValve(TACSelectionLine& Line, int LineNS, bool AutoFittings, int CompPos = -1, bool BuildIn = false,
                 double ConnectorMm = 0.0) {
    return Line.SelectComponentIntoLine(Request("Solenoid valves", 100), TACComponentSelectionType::stSolenoidValve,
                                        Defaults, CompPos, Copper(LineNS), AutoFittings, BuildIn, ConnectorMm,
                                        TLineSelectionCriteria::lscAllDefault);
  }
  // 10 m of the 22 mm tube first, then the solenoid valve at the end.
  int PlaceTubeAndValve(TACSelectionLine& Line, bool AutoFittings) {
    EXPECT_EQ(PlaceTube(Line, 22, AutoFittings), 0);
    return PlaceValve(Line, 22, AutoFittings);
  }

  // Declared ahead of Context, which is built on it: members are destroyed in reverse order, so
  // the fake outlives the scope that refers to it.
  test::TFakeSelectionContext Fake;
  std::optional<TScopedSelectionContext> Context;
  TDefaultSelectionValues Defaults;
};

// The tube is 22 mm and the valve 16 mm, so the placement puts the 22 x 16 reducer at index 1 and
// the valve behind it at 2. Both count as added by this call. AutoCreatedLeft marks the fitting
// and not the valve it was made for.
TEST_F(LineSelection, AValveOneSizeSmallerGetsAnAutomaticReducerInFrontOfIt) {
  TubeValveAndReducer();
  auto line = LiquidLine();
  const int index = PlaceTubeAndValve(*line, true);
  ASSERT_EQ(index, 2) << "the index of the valve, behind its reducer";
  EXPECT_EQ(line->SelectionsAdded, 2);
  ASSERT_EQ(line->Count(), 3);
  const TACComponentSelection& reducer = line->Items(1);
  EXPECT_TRUE(reducer.AutoCreatedLeft);
  ASSERT_NE(reducer.Selected(), nullptr);
  EXPECT_EQ(reducer.Selected()->ProductID(), "Cu red 22 x 16");
  EXPECT_EQ(reducer.Selected()->ComponentFunction(), 3203);
  EXPECT_EQ(reducer.ComponentSelectionType, TACComponentSelectionType::stPiping);
  EXPECT_FALSE(line->Items(2).AutoCreatedLeft);
  EXPECT_EQ(line->Items(2).Selected()->ProductID(), "SV 16");
  EXPECT_EQ(line->Items(2).ConnectionWarning, 0) << "the reducer's outlet meets the valve";
  EXPECT_EQ(line->Line().Count(), 3) << "tube, reducer and valve are calculated";
}

// The same products with automatic fittings off: the mismatch does not stop the placement. The
// valve goes directly behind the tube, and warning 60 records that 22 mm meets 16 mm.
TEST_F(LineSelection, WithoutAutomaticFittingsTheSmallerValveCarriesWarning60) {
  TubeValveAndReducer();
  auto line = LiquidLine();
  ASSERT_EQ(PlaceTubeAndValve(*line, false), 1);
  EXPECT_EQ(line->SelectionsAdded, 1);
  ASSERT_EQ(line->Count(), 2);
  EXPECT_EQ(line->Items(1).ConnectionWarning, 60);
  EXPECT_EQ(line->Items(0).ConnectionWarning, 0) << "the first place never carries a connection warning";
}

TEST_F(LineSelection, WithoutAReducerOfThoseSizesThePlacementStillSucceedsWithWarning60) {
  AddTube("Cu 22", 22, 20.0);
  AddSolenoid("SV 16", 16, 3.0);
  // The only reducer starts at 28 mm, so no chain can begin at the tube's 22 mm. The placement
  // then ends as if fittings were off, with index 1, no extra position and the warning, rather
  // than with a failure or a half-built chain.
  AddReducer(28, 22);  // no step from 22 down to 16 exists
  auto line = LiquidLine();
  ASSERT_EQ(PlaceTubeAndValve(*line, true), 1);
  ASSERT_EQ(line->Count(), 2) << "no fitting was invented";
  EXPECT_EQ(line->Items(1).ConnectionWarning, 60) << "re-checked after the recalculation";
}

// No single product leads from 28 to 16 mm, so two are chained, 28 to 22 and 22 to 16. They take
// indices 1 and 2, the valve lands on 3, and SelectionsAdded counts the three positions of this
// one call.
TEST_F(LineSelection, TheReducerChainStepsDownThroughIntermediateSizes) {
  AddTube("Cu 28", 28, 26.0);
  AddSolenoid("SV 16", 16, 3.0);
  AddReducer(28, 22);
  AddReducer(22, 16);
  auto line = LiquidLine();
  ASSERT_EQ(PlaceTube(*line, 28, true), 0);
  ASSERT_EQ(PlaceValve(*line, 28, true), 3);
  EXPECT_EQ(line->SelectionsAdded, 3);
  EXPECT_EQ(line->Items(1).Selected()->ProductID(), "Cu red 28 x 22");
  EXPECT_EQ(line->Items(2).Selected()->ProductID(), "Cu red 22 x 16");
  EXPECT_EQ(line->Items(3).ConnectionWarning, 0);
}

// The fittings a placement adds take the criterion of the line they are placed in, as every
// later rating gives them: placed without it, a station's lines held other criteria after a
// preference set switched and back than the wizard left in the project.
TEST_F(LineSelection, AutomaticFittingsHoldTheCriterionEveryRatingGivesThem) {
  const struct {
    const char* Criterion;
    TLineSelectionCriteria Value;
    TSelectionCriteria Fittings;
  } cases[] = {{"fittings by size", TLineSelectionCriteria::lscFittingsSize, TSelectionCriteria::scSize},
               {"everything by default", TLineSelectionCriteria::lscAllDefault, TSelectionCriteria::scDefault}};
  AddTube("Cu 28", 28, 26.0);
  AddSolenoid("SV 16", 16, 3.0);
  AddReducer(28, 22);
  AddReducer(22, 16);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Criterion);
    auto line = LiquidLine();
    ASSERT_EQ(line->SelectComponentIntoLine(Request("Copper tubes", 3100, 10.0), TACComponentSelectionType::stPiping,
                                            Defaults, -1, Copper(28), true, false, 0.0, c.Value),
              0);
    ASSERT_EQ(line->SelectComponentIntoLine(Request("Solenoid valves", 100), TACComponentSelectionType::stSolenoidValve,
                                            Defaults, -1, Copper(28), true, false, 0.0, c.Value),
              3);
    ASSERT_TRUE(line->Items(1).AutoCreatedLeft);
    const auto criteria = [&line](int I) {
      const TACLineComponentSelectionInfo& info = line->Items(I).SelectionInfo();
      return std::make_pair(info.SelectionCriteria, info.SelectionTarget);
    };
    const auto placed = std::make_pair(criteria(1), criteria(2));
    // Rating with the criterion already used for the placement has to change nothing, neither the
    // criterion nor the target, which is why the two are compared as pairs. The check after it
    // pins the value itself: scSize when fittings go by size, scDefault in the default case.
    line->UpdateSizeSelectionCriterias(Copper(28), c.Value);
    EXPECT_EQ(std::make_pair(criteria(1), criteria(2)), placed) << "a rating changed what the placement left";
    for (const int i : {1, 2})
      EXPECT_EQ(criteria(i).first, c.Fittings) << "fitting " << i;
  }
}

TEST_F(LineSelection, TheFirstPlaceGetsNeitherFittingsNorAWarning) {
  TubeValveAndReducer();
  auto line = LiquidLine();
  ASSERT_EQ(PlaceTube(*line, 22, true), 0);
  // Placing at 0 pushes the tube to index 1. Fittings go in front of the placed product, and here
  // nothing precedes it, so none is added although 16 mm now meets 22 mm; the tube behind carries
  // the warning instead.
  ASSERT_EQ(PlaceValve(*line, 22, true, 0), 0) << "in front of the tube";
  ASSERT_EQ(line->Count(), 2) << "no reducer in front of the line's first product";
  EXPECT_EQ(line->SelectionsAdded, 1);
  EXPECT_EQ(line->Items(0).ConnectionWarning, 0);
  EXPECT_EQ(line->Items(1).ConnectionWarning, 60) << "the tube behind the smaller valve does not meet it";
}

// The pipes of a line follow the default roughness of the preference set in use, as a tube placed
// under that set gets it, so that going back to a set gives its pressure drops back.
TEST_F(LineSelection, ThePipesTakeTheRoughnessOfTheSetInUseAndGetItBack) {
  AddTube("Cu 22", 22, 20.0);
  auto line = LiquidLine();
  // The setting is in metres and the pipe's roughness in mm: 5e-5 m reads back as 0.05 mm, in
  // place of the catalogue's 0.0015 mm.
  const TScopedSetting oldCopper(ModelSettings().DefaultCopperRoughness, 5e-5);
  ASSERT_EQ(PlaceTube(*line, 22, false), 0);
  const auto& tube = dynamic_cast<const TPipe&>(*line->Items(0).Selected());
  EXPECT_DOUBLE_EQ(tube.Roughness(), 0.05) << "mm, placed under the rough set";
  const double roughDrop = line->Line().Items(0).PressureDrop();
  {
    // The smoother value holds only inside this block. When it ends, the rough one is back in the
    // settings, and the two calls after the block carry it into the tube and its pressure drop.
    // The tube is watched through one reference, so it has to be updated in place and not
    // exchanged.
    const TScopedSetting drawnCopper(ModelSettings().DefaultCopperRoughness, 1.5e-6);
    line->UpdatePipeRoughness();
    line->ReCalculate(true);
    EXPECT_DOUBLE_EQ(tube.Roughness(), 0.0015);
    EXPECT_LT(line->Line().Items(0).PressureDrop(), roughDrop);
  }
  line->UpdatePipeRoughness();
  line->ReCalculate(true);
  EXPECT_DOUBLE_EQ(tube.Roughness(), 0.05);
  EXPECT_DOUBLE_EQ(line->Line().Items(0).PressureDrop(), roughDrop) << "the rough set's drop, back";
}

TEST_F(LineSelection, ABiggerValveGetsAnAutomaticExpander) {
  AddTube("Cu 16", 16, 14.0);
  AddSolenoid("SV 22", 22, 6.0);
  AddReducer(22, 16);
  auto line = LiquidLine();
  ASSERT_EQ(PlaceTube(*line, 16, true), 0);
  ASSERT_EQ(PlaceValve(*line, 16, true), 2);
  // The catalogue holds only the reducer 22 x 16, and the expander is that product turned round:
  // the function code becomes 3248, and the second nominal size, now the outlet, is the valve's 22
  // mm.
  const auto* expander = dynamic_cast<const TReducer*>(line->Items(1).Selected());
  ASSERT_NE(expander, nullptr);
  EXPECT_TRUE(expander->IsExpander());
  EXPECT_EQ(expander->ComponentFunction(), 3248);
  EXPECT_DOUBLE_EQ(expander->NS_mm_2(), 22.0);
  EXPECT_EQ(line->Items(2).ConnectionWarning, 0);
}

// The limit is strict: for the 16 mm valve a connector of 19 mm turns on the built-in reducer and
// expander, one of 18 mm does not, and neither does one of 12 mm. When they are on, both take the
// connector's 19 mm.
TEST_F(LineSelection, TheBuiltInReducerExpanderNeedsMoreThanTwoMillimetres) {
  AddSolenoid("SV 16", 16, 3.0);
  struct TCase {
    double ExcessMm;
    bool Expected;
    const char* Reason;
  };
  const TCase cases[] = {{3.0, true, "3 mm bigger connector"}, {2.0, false, "2 mm is within the valve's own ends"},
                         {-4.0, false, "a smaller connector changes nothing"}};
  for (const auto& c : cases) {
    auto line = LiquidLine();
    ASSERT_EQ(PlaceValve(*line, 16, false, 0, true, 16.0 + c.ExcessMm), 0) << c.Reason;
    const auto& valve = dynamic_cast<const TBasicValve&>(*line->Selected(0));
    EXPECT_EQ(valve.ReducerExpander(), c.Expected) << c.Reason;
    EXPECT_EQ(line->InternalReducerExpanderAdded, c.Expected) << c.Reason;
    if (c.Expected) {
      EXPECT_DOUBLE_EQ(valve.D_reducer(), 19.0);
      EXPECT_DOUBLE_EQ(valve.D_expander(), 19.0);
    }
  }
}

TEST_F(LineSelection, ReSelectingRebuildsTheAutomaticFittingsForTheNewConditions) {
  TubeValveAndReducer();
  auto line = LiquidLine();
  ASSERT_EQ(PlaceTubeAndValve(*line, true), 2);
  // The new capacity only changes the conditions; ReSelectAndCreate then selects again from the
  // catalogue and rebuilds the fittings. Adding a reducer without removing the old one would give
  // 4 positions instead of 3.
  line->OperatingConditions().OneStage().Capacity = 12000.0;
  line->ReSelectAndCreate(Defaults);
  ASSERT_EQ(line->Count(), 3) << "the old reducer went, one new one came";
  EXPECT_TRUE(line->Items(1).AutoCreatedLeft);
  EXPECT_EQ(line->Items(2).Selected()->ProductID(), "SV 16");
  EXPECT_FALSE(line->CalcErrors);
}

TEST_F(LineSelection, FaultsOfTheCycleOrOfAnElementAreRecordedNeverThrown) {
  AddTube("Cu 22", 22, 20.0);
  {
    SCOPED_TRACE("no load at all with hot-gas bypass: the cycle divides 0 by 0");
    auto line = LiquidLine();
    ASSERT_EQ(line->SelectComponentIntoLine(Request("Copper tubes", 3100, 10.0), Defaults, -1), 0);
    EXPECT_FALSE(line->CalcErrors);
    line->OperatingConditions().OneStage().HotGasByPass = true;
    line->OperatingConditions().OneStage().CapacityPct = 0.0;
    ASSERT_NO_THROW(line->ReCalculate(true));
    EXPECT_TRUE(line->CalcErrors);
    EXPECT_TRUE(line->Line().ErrValue().HasWarning(ErrorCycleCalculation));
    // Another entry point is tried while the fault persists: re-rating has to keep the cycle error
    // recorded as well, and SystemCalculate answers false instead of throwing.
    ASSERT_NO_THROW(line->UpdateRecommended(Defaults));
    EXPECT_TRUE(line->Line().ErrValue().HasWarning(ErrorCycleCalculation));
    EXPECT_FALSE(line->SystemCalculate());
  }
  {
    SCOPED_TRACE("an element whose march divides by zero");
    auto line = LiquidLine();
    ASSERT_EQ(line->SelectComponentIntoLine(Request("Copper tubes", 3100, 10.0), Defaults, -1), 0);
    // The position is built by hand since the faulty element is in no catalogue. The element is
    // added before index 0 is selected, as that index needs an entry to refer to. Ownership then
    // passes to the line, so the position is read through the line afterwards; the local pointer
    // is empty by then.
    auto faulty = std::make_unique<TACComponentSelection>(nullptr, TACComponentSelectionType::stConstantDP);
    faulty->SelectionList().Add(std::make_unique<TFaultyElement>());
    faulty->SetSelectedIdx(0);
    line->Add(std::move(faulty));
    ASSERT_NO_THROW(line->ReCalculate(true));
    EXPECT_TRUE(line->CalcErrors);
    EXPECT_FALSE(line->Selected(1)->ErrValue().Empty());
  }
}

TEST_F(LineSelection, SelectingWithoutRecalculationLeavesTheResultsUntilTheNextCalculation) {
  AddTube("Cu 22", 22, 20.0);
  AddTube("Cu 16", 16, 14.0);
  auto line = LiquidLine();
  ASSERT_EQ(line->SelectComponentIntoLine(Request("Copper tubes", 3100, 10.0), Defaults, -1), 0);
  TACComponentSelection& tubes = line->Items(0);
  ASSERT_EQ(tubes.Count(), 2);
  const double before = line->Line().DP_line();
  const int other = tubes.SelectedIdx() == 0 ? 1 : 0;
  // With the flag set, SetSelected changes the position but leaves the earlier results, so DP_line
  // does not belong to the selected tube until ReCalculate is called. The test does not clear the
  // flag, and an explicit ReCalculate(true) still has to calculate.
  line->DontRecalculate = true;
  line->SetSelected(0, &tubes.Items(other));
  EXPECT_DOUBLE_EQ(line->Line().DP_line(), before);
  line->ReCalculate(true);
  EXPECT_NE(line->Line().DP_line(), before);
}

TEST_F(LineSelection, ReRatingMovesOnlyTheRecommendation) {
  AddTube("Cu 22", 22, 20.0);
  AddTube("Cu 16", 16, 14.0);
  auto line = LiquidLine();
  // Liquid at about 0.5 m/s: the 14 mm bore at 10 kW (0.4 m/s), the 20 mm bore at 60 kW (1.2 m/s
  // against 2.4 m/s).
  TACLineComponentSelectionInfo request = Request("Copper tubes", 3100, 10.0);
  // The tube whose velocity is closest to 0.5 m/s is recommended. At 10 kW the 14 and 20 mm bores
  // give about 0.4 and 0.2 m/s, so 14 mm wins; at 60 kW they give about 2.4 and 1.2 m/s, and 20 mm
  // is closer.
  request.SelectionCriteria = TSelectionCriteria::scVelocity;
  request.SelectionTarget = 0.5;
  ASSERT_EQ(line->SelectComponentIntoLine(request, Defaults, -1), 0);
  ASSERT_TRUE(line->SelectedIsRecommended(0));
  const TACComponent* small = line->Selected(0);
  ASSERT_EQ(small->ProductID(), "Cu 16");
  line->OperatingConditions().OneStage().Capacity = 60000.0;
  // Selected and recommended part here: the recommendation moves to the 22 mm tube while the
  // chosen 16 mm tube stays the same object, in the position and in the calculated line alike.
  line->UpdateRecommended(Defaults);
  EXPECT_EQ(line->Selected(0), small) << "the selection stays";
  ASSERT_NE(line->Items(0).Recommended(), nullptr);
  EXPECT_EQ(line->Items(0).Recommended()->ProductID(), "Cu 22");
  EXPECT_FALSE(line->SelectedIsRecommended(0));
  EXPECT_FALSE(line->SelectedIsRecommended(5)) << "outside the positions";
  ASSERT_EQ(line->Line().Count(), 1);
  EXPECT_EQ(&line->Line().Items(0), small) << "the line is calculated with the selected tube";
}

// Re-rating one position (as the line page does before it opens the position's candidates)
// calculated the line only up to that position: the elements behind it kept the states of the
// calculation before, and the line's drop from inlet to outlet, which the performance chart draws
// as its operating point, mixed two calculations.
TEST_F(LineSelection, ReRatingOnePositionLeavesTheWholeLineOfOneCalculation) {
  TubeValveAndReducer();
  // A line marched from its inlet, element by element (a liquid line is marched whole).
  auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
  TOperatingConditions conditions;
  line->AssignOpCond(TLineType::ltDischargeLine, ColdRoom(conditions));
  PlaceTubeAndValve(*line, true);
  ASSERT_GE(line->Line().Count(), 2);
  line->OperatingConditions().OneStage().Capacity *= 1.5;
  // The capacity changed after the placement, so the elements still hold results for 10 kW.
  // Re-rating position 0 has to carry the new 15 kW flow through to the last element, not only as
  // far as the rated one.
  line->UpdateRecommendedIdx(0, Defaults);
  const TLine& calculated = line->Line();
  // Within one calculation the elements share one mass flow, and each begins at the pressure where
  // the one before it ends. The single drops then add up to the drop of the line. An element left
  // over from an earlier calculation would break this chain.
  const double flow = calculated.Items(0).m_dot();
  double drops = 0.0;
  for (int i = 0; i < calculated.Count(); ++i) {
    const TLineComponent& element = calculated.Items(i);
    EXPECT_NEAR(element.m_dot(), flow, 1e-12 * flow) << element.ProductID();
    if (i > 0) {
      EXPECT_NEAR(element.P(InletSide), calculated.Items(i - 1).P(OutletSide), 1e-12)
          << element.ProductID() << " begins where the element before it ends";
    }
    drops += element.PressureDrop();
  }
  EXPECT_NEAR(calculated.DP_line(), drops, 1e-12);
}

// ---- storage ----

TEST_F(LineSelection, AReopenedLineSelectsTheSameProductsWithTheirSettings) {
  TubeValveAndReducer();
  auto line = LiquidLine();
  line->SetSelectionName("Liquid line 1");
  PlaceTubeAndValve(*line, true);
  ASSERT_EQ(line->Count(), 3);
  line->Selected(2)->SetCustomName("MV 3");
  // Saved while the catalogue held one solenoid valve. The reading rebuilds the candidates after a
  // second one has been added, so the stored valve has to be picked out of a longer list than the
  // one it was saved from.
  TDataStorage storage(false, "test");
  line->SaveToStorage(storage, "Sel");
  // The catalogue has grown since: the stored valve must still be the one selected.
  AddSolenoid("SV 22", 22, 6.0);

  TACSelectionLine read(TSelectionKind::skLineCalculation);
  read.LoadFromStorage(storage, "Sel");
  EXPECT_EQ(storage.LoadErrors().Count(), 0);
  EXPECT_EQ(read.SelectionName(), "Liquid line 1");
  EXPECT_EQ(read.Line().LineType(), TLineType::ltLiquidLine);
  ASSERT_EQ(read.Count(), 3) << "the automatic reducer is read as a position of its own, none is added";
  EXPECT_TRUE(read.Items(1).AutoCreatedLeft);
  EXPECT_EQ(read.Selected(2)->ProductID(), line->Selected(2)->ProductID());
  EXPECT_EQ(read.Selected(2)->CustomName(), "MV 3");
  EXPECT_FALSE(read.Items(2).NotInDB());
  EXPECT_GT(read.Items(2).Count(), 1) << "the candidates were rebuilt from the catalogue";
  EXPECT_FALSE(read.CalcErrors);
  EXPECT_DOUBLE_EQ(read.OperatingConditions().OneStage().Capacity, 10000.0);
}

// Solder ends of two connection types: DIN-EN (code 3001) of 16, 22 and 28 mm and ANSI (3002) of
// 5/8, 7/8 and 1 1/8 in; Without leaves one product or a whole family out.
static void ConnectorCatalogue(std::string_view Without = "") {
  struct TEnd {
    const char* ID;
    const char* Family;
    int Code, NS;
    double Bore;
  };
  // The nominal sizes 16, 22 and 28 occur in both types, so a size alone does not identify an end;
  // the family and the code 3001 or 3002 separate them. Without is compared with IDs and families
  // alike: an ID leaves out one end, a family name its three.
  const TEnd ends[] = {{"Solder end 16", "DIN-EN Soldering", 3001, 16, 14.0},
                       {"Solder end 22", "DIN-EN Soldering", 3001, 22, 20.0},
                       {"Solder end 28", "DIN-EN Soldering", 3001, 28, 26.0},
                       {"ANSI solder end 0.625 in", "ANSI Soldering", 3002, 16, 14.5},
                       {"ANSI solder end 0.875 in", "ANSI Soldering", 3002, 22, 20.6},
                       {"ANSI solder end 1.125 in", "ANSI Soldering", 3002, 28, 26.8}};
  for (const TEnd& e : ends) {
    if (Without == e.ID || Without == e.Family)
      continue;
    auto connector = std::make_unique<TConnector>();
    connector->NS_mm = e.NS;
    connector->ID = e.Bore;
    connector->SetProductFamily(e.Family);
    connector->SetProductID(e.ID);
    connector->SetFunctionCode(std::to_string(e.Code));
    connector->SetConnectionCode("(" + std::to_string(e.Code) + "::" + std::to_string(e.NS) + ")");
    GetPerformanceDB().AddComponent(std::move(connector));
  }
}

// The connection type and end chosen for a line come back with it, selected again from the
// catalogue by their names (the holder itself keeps only a place in a list it builds anew); a file
// written before they were kept reads as it did, and what the catalogue no longer has is said.
TEST_F(LineSelection, AReopenedLineSelectsItsConnectionTypeAndEndAgainFromTheCatalogue) {
  // Each case saves with the full connector catalogue and reads with one that may lack a family or
  // an end. Family, End and Note say what the reopened line must show. Where a family is expected
  // but no particular end, some other end of that family must be selected.
  struct TCase {
    const char* Why;
    bool WithProducts;
    std::string_view CatalogueWithout;  // what the next catalogue lacks
    bool OldFile;                       // the file holds only the place in the list
    const char* Family;                 // the type the reopened line holds, "" for none
    const char* End;                    // its selected end, "" for another of its type
    const char* Note;                   // a load note naming this, "" for none
  };
  const TCase cases[] = {
      {"an empty line", false, "", false, "ANSI Soldering", "ANSI solder end 1.125 in", ""},
      {"a line with products", true, "", false, "ANSI Soldering", "ANSI solder end 1.125 in", ""},
      {"a file of before: no type", false, "", true, "", "", ""},
      {"the type gone from the catalogue", false, "ANSI Soldering", false, "", "", "\"ANSI Soldering\""},
      {"the end gone from the catalogue", false, "ANSI solder end 1.125 in", false, "ANSI Soldering", "",
       "\"ANSI solder end 1.125 in\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    ResetPerformanceDB();
    TubeValveAndReducer();
    ConnectorCatalogue();
    auto line = LiquidLine();
    line->SetSelectionName("Liquid line 1");
    if (c.WithProducts) {
      ASSERT_EQ(PlaceTubeAndValve(*line, true), 2);
    }
    TACConnectorSelectionInfo ansi;
    ansi.ConnectorFamily = "ANSI Soldering";
    ansi.ComponentFunction = 3002;
    ansi.SelectionTarget = -1.0;
    ansi.SortSmallToLarge = true;
    ASSERT_TRUE(line->SelectConnector(ansi, Defaults));
    ASSERT_EQ(line->ConnectorSelection().Count(), 3);
    // The chosen end differs from the recommended one, so a reading that merely took the
    // recommendation again would not pass the comparison of product IDs.
    line->ConnectorSelection().SetSelectedIdx(2);  // the biggest, which the flow does not need
    ASSERT_NE(line->ConnectorSelection().RecommendedIdx(), 2);
    TDataStorage storage(false, "test");
    line->SaveToStorage(storage, "Sel");
    // Removing these three keys leaves the place in the list without the names it refers to. The
    // reading then has no type to rebuild the list from, and has to leave it empty without a load
    // note.
    if (c.OldFile)
      for (const char* key :
           {"Connector_SelInfo_ConnectorFamily", "Connector_SelInfo_ComponentFunction", "Connector_Selected_ProductID"})
        storage.DeleteKey("Sel", key);

    // The reading runs against a catalogue built anew, so the products of the first one cannot
    // help; type and end have to be found by name.
    ResetPerformanceDB();
    TubeValveAndReducer();
    ConnectorCatalogue(c.CatalogueWithout);
    TACSelectionLine read(TSelectionKind::skLineCalculation);
    read.LoadFromStorage(storage, "Sel");
    const TACConnectorSelection& connectors = read.ConnectorSelection();
    if (*c.Family == '\0') {
      EXPECT_EQ(connectors.Count(), 0) << "the screen chooses the type, as it did";
    } else {
      EXPECT_EQ(connectors.SelectionInfo().ConnectorFamily, c.Family);
      EXPECT_EQ(connectors.SelectionInfo().ComponentFunction, 3002);
      ASSERT_NE(connectors.Selected(), nullptr);
      if (*c.End != '\0') {
        EXPECT_EQ(connectors.Selected()->ProductID(), c.End);
      } else {
        EXPECT_NE(connectors.Selected()->ProductID(), c.CatalogueWithout) << "another size of the type";
      }
    }
    std::string notes;
    for (int i = 0; i < storage.LoadErrors().Count(); ++i)
      notes += storage.LoadErrors()[i] + "\n";
    if (*c.Note == '\0') {
      EXPECT_EQ(notes, "");
    } else {
      EXPECT_NE(notes.find(c.Note), std::string::npos) << notes;
    }
    if (c.WithProducts) {
      ASSERT_EQ(read.Count(), 3);
      EXPECT_EQ(read.Selected(2)->ProductID(), "SV 16") << "the positions read as before";
    }
    // Saved again unchanged, it writes what it read.
    if (*c.Note == '\0') {
      // The defaults "-" and -9 show an absent key. A file stripped of the product ID reads "-",
      // so the newly written one must read "-" too, which would fail if the reading had made up an
      // end. The index is compared in the same way.
      TDataStorage again(false, "test");
      read.SaveToStorage(again, "Sel");
      EXPECT_EQ(again.ReadString("Sel", "Connector_Selected_ProductID", "-"),
                storage.ReadString("Sel", "Connector_Selected_ProductID", "-"));
      EXPECT_EQ(again.ReadInteger("Sel", "Connector_SelectedIdx", -9), storage.ReadInteger("Sel", "Connector_SelectedIdx", -9));
    }
  }
}

// A product the catalogue lost is kept with its position and joins the run's catalogue, where the
// selections made later in the run find it; a line read again keeps it in the same way and does
// not add it twice.
TEST_F(LineSelection, AProductTheCatalogueLostIsKeptAndAddedToTheCatalogue) {
  AddTube("Cu 22", 22, 20.0);
  AddSolenoid("SV 22", 22, 6.0);
  auto line = LiquidLine();
  ASSERT_EQ(PlaceTubeAndValve(*line, false), 1);
  TDataStorage storage(false, "test");
  line->SaveToStorage(storage, "Sel");

  // The next catalogue has the family, but not that valve any more.
  ResetPerformanceDB();
  AddTube("Cu 22", 22, 20.0);
  AddSolenoid("SV 22 new", 22, 6.5);
  // The first reading finds the valve missing, keeps the stored product and adds it to the
  // catalogue. The second meets it there, yet must still mark it NotInDB and leave the family at
  // two valves, the new one and the lost one. Presence in the catalogue is therefore no proof that
  // a product came from it.
  for (int reading = 1; reading <= 2; ++reading) {
    SCOPED_TRACE("reading " + std::to_string(reading));
    TACSelectionLine read(TSelectionKind::skLineCalculation);
    read.LoadFromStorage(storage, "Sel");
    ASSERT_EQ(read.Count(), 2);
    EXPECT_TRUE(read.Items(1).NotInDB());
    ASSERT_NE(read.Selected(1), nullptr);
    EXPECT_EQ(read.Selected(1)->ProductID(), "SV 22");
    EXPECT_TRUE(read.Selected(1)->NotInDB());
    EXPECT_EQ(read.Items(1).Count(), 1) << "kept alone, as at every reading";
    const TACProductList* valves = GetPerformanceDB().Components(100, "Solenoid valves");
    ASSERT_NE(valves, nullptr);
    EXPECT_GE(valves->IndexOfProductID("SV 22"), 0) << "later selections of the session find it";
    EXPECT_EQ(valves->Count(), 2) << "added once";
  }

  auto later = LiquidLine();
  ASSERT_EQ(PlaceTubeAndValve(*later, false), 1);
  EXPECT_GE(later->Items(1).SelectionList().IndexOfProductID("SV 22"), 0) << "a line placed later offers it";
}

TEST_F(LineSelection, ListKindsReadAsTheirClassesAndKindsWithoutOneAreReported) {
  // A stored kind needs a registered class before an object can be built for it. Three are
  // registered within this scope and the cold room's is not, so its entry must yield a load error
  // while the others are still read.
  TScopedSelectionClasses classes(true);
  RegisterLineSelectionClasses();
  RegisterCCSelectionClass();
  RegisterELSelectionClass();
  TFrostplannerSelectionList list;
  list.Add(LiquidLine());
  list.Add(std::make_unique<TCCSelection>(TSelectionKind::skCompressor));
  list.Add(std::make_unique<TFrostplannerSelection>(TSelectionKind::skColdRoom));
  list.Add(std::make_unique<TELSelection>(TSelectionKind::skElectronicControl));
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "Project");
  storage.WriteInteger("Project", "SelKind_3", 8);  // this entry as an older build stored it
  storage.DeleteKey("Project", "SelKind_3_str");

  TFrostplannerSelectionList read;
  read.LoadFromStorage(storage, "Project");
  // Of four stored entries three come back, and the one behind the gap moves up from index 3 to 2.
  // Its SelectionID is 3 while its index is 2, so the ID must not be taken for the place in the
  // list.
  ASSERT_EQ(read.Count(), 3);
  EXPECT_NE(dynamic_cast<TACSelectionLine*>(&read.Items(0)), nullptr);
  EXPECT_EQ(read.Items(0).SelectionKind(), TSelectionKind::skLineCalculation);
  EXPECT_NE(dynamic_cast<TCCSelection*>(&read.Items(1)), nullptr);
  EXPECT_EQ(read.Items(1).SelectionKind(), TSelectionKind::skCompressor);
  EXPECT_NE(dynamic_cast<TELSelection*>(&read.Items(2)), nullptr) << "kind 8 read from the number alone";
  EXPECT_EQ(read.Items(2).SelectionKind(), TSelectionKind::skElectronicControl);
  EXPECT_EQ(read.Items(2).SelectionID, 3);
  // The cold room's class is not registered here: reported and left out.
  ASSERT_EQ(storage.LoadErrors().Count(), 1);
  EXPECT_NE(storage.LoadErrors()[0].find("\"TCommercialColdRoom\""), std::string::npos) << storage.LoadErrors()[0];
}

// The conditions go with the list: the newest selection of a reopened project gives a new
// selection its conditions, as it did before the save.
TEST_F(LineSelection, ASafetyValveSelectionStoresItsListAndItsConditions) {
  auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skSafetyValve);
  line->SingleComponentSelection = true;
  line->SingleComponentSelectionType = TACComponentSelectionType::stSafetyValve;
  TOperatingConditions conditions;
  // Assigning the conditions also passes the refrigerant on to the list of safety valves, which
  // stores it under a key of its own. Both keys are checked below, since the conditions could be
  // lost while the list still looks complete.
  line->AssignOpCond(TLineType::ltNone, ColdRoom(conditions));
  EXPECT_EQ(line->SelectionSafetyValves().Refrigerant(), "R134a") << "the list follows the conditions";
  auto valve = std::make_unique<TACSelectionSafetyValve>();
  valve->SelectionName = "Receiver";
  line->SelectionSafetyValves().Add(std::move(valve));
  TDataStorage storage(false, "test");
  line->SaveToStorage(storage, "Sel");
  EXPECT_EQ(storage.ReadString("Sel", "OpCond_Refrigerant", ""), "R134a");
  EXPECT_EQ(storage.ReadString("Sel", "SelectionSafetyValves_Refrigerant", ""), "R134a");

  auto read = std::make_unique<TACSelectionLine>(TSelectionKind::skSafetyValve);
  read->LoadFromStorage(storage, "Sel");
  EXPECT_EQ(read->OperatingConditions().Refrigerant(), "R134a");
  // Compared for exact equality, without a tolerance: the temperatures have to come back as the
  // same floating-point values.
  EXPECT_EQ(read->OperatingConditions().CondOpCond().Tc(), line->OperatingConditions().CondOpCond().Tc());
  EXPECT_EQ(read->OperatingConditions().EvapOpCond().Te(), line->OperatingConditions().EvapOpCond().Te());
  ASSERT_EQ(read->SelectionSafetyValves().Count(), 1);
  EXPECT_EQ(read->SelectionSafetyValves().Items(0).SelectionName, "Receiver");
  EXPECT_EQ(read->SingleComponentSelectionType, TACComponentSelectionType::stSafetyValve);
}

TEST_F(LineSelection, ACopyIsDeepAndKeepsTheLineType) {
  AddTube("Cu 22", 22, 20.0);
  auto line = LiquidLine();
  ASSERT_EQ(line->SelectComponentIntoLine(Request("Copper tubes", 3100, 10.0), Defaults, -1), 0);
  auto copy = line->CreateCopy();
  auto& copied = dynamic_cast<TACSelectionLine&>(*copy);
  EXPECT_EQ(copied.Line().LineType(), TLineType::ltLiquidLine);
  ASSERT_EQ(copied.Count(), 1);
  // A different address with the same product ID means the copy has a product of its own, so a
  // change to one line does not reach the other. The recalculation below shows that the copy can
  // also be calculated by itself.
  EXPECT_NE(copied.Selected(0), line->Selected(0));
  EXPECT_EQ(copied.Selected(0)->ProductID(), "Cu 22");
  copied.ReCalculate(true);
  EXPECT_FALSE(copied.CalcErrors);
}

// ---- valve stations ----

// The suction line of a 150 kW pump-circulated R717 plant with the test valve-station catalogue
// installed: houses QVZ 20 and 25 and one module of each kind.
class StationLine : public LineSelection {
protected:
  // The tests number the six modules from 1 to 6 in the order of this code, so position 4 is OX
  // and position 5 is MA.
  static constexpr const char* Code = "QVZ-20-6-25SSXFEEXOXMASX65XX";  // SX FE EX OX MA SX

  static std::unique_ptr<TACSelectionLine> SuctionLine(TSelectionKind Kind) {
    auto line = std::make_unique<TACSelectionLine>(Kind);
    TOperatingConditions c;
    c.SystemType = TSystemType::stPump;
    c.SetRefrigerant("R717");
    c.EvapOpCond().SetTe(ZeroCelsius - 30.0);
    c.CondOpCond().SetTcReference(TTcReference::tcrDew);
    c.CondOpCond().SetTc(ZeroCelsius + 35.0);
    c.FloodedOpCond().CirculationRate = 4.0;
    c.OneStage().Capacity = 150000.0;
    line->AssignOpCond(TLineType::ltSuctionLine, c);
    return line;
  }
  int PlaceStation(TACSelectionLine& Line, TQVZFavorite* Favorite) {
    TACLineComponentSelectionInfo info;
    InitLineComponentSelectionInfo(info);
    // A station is requested by its type code, which travels in the field that holds a family name
    // for other products. Favorite may be null, and the opening degrees are then the defaults.
    info.ProductFamily = Code;
    info.ComponentFunction = TQVZValve::StationFunction;
    return Line.SelectQVZValveIntoLine(Favorite, false, info, Defaults, -1, TComponentConnection(), false, false, 0.0,
                                       ModelSettings().LineSelectionCriteria);
  }

  // Installed after the base has reset the process-wide catalogue, which uninstalls providers.
  void SetUp() override {
    LineSelection::SetUp();
    if (!HasFatalFailure())
      Installed.emplace(Stations);
  }
  void TearDown() override {
    Installed.reset();
    LineSelection::TearDown();
  }

  // Stands before Installed, which refers to it, and so is destroyed after it.
  test::TStationCatalogue Stations;
  std::optional<test::TScopedQVZCatalogue> Installed;
};

TEST_F(StationLine, AStationTakesTheFavouritesOpeningDegreesAndDefaultsWhereTheyAreZero) {
  auto line = SuctionLine(TSelectionKind::skLineCalculation);
  TQVZFavorite favorite(TLineType::ltSuctionLine);
  // Zero, a value that is no number and a negative value each lead to the module's default, while
  // 0.4 is a usable degree and stays. Positions count from 1, hence the index i - 1. The result is
  // held twice, by the position and by the station, and the two must agree.
  const double stored[] = {0.0, std::numeric_limits<double>::quiet_NaN(), 0.0, 0.4, 0.0, -1.0};
  for (int i = 1; i <= 6; ++i)
    favorite.SetOpeningDegree(i, stored[i - 1]);
  ASSERT_EQ(PlaceStation(*line, &favorite), 0);
  EXPECT_EQ(line->QVZFavorite(), nullptr) << "the favourite is the line's only while it places";
  EXPECT_DOUBLE_EQ(favorite.GetOpeningDegree(2), 0.0) << "a degree that is no number becomes 0 in the favourite";

  const TACComponentSelection& position = line->Items(0);
  EXPECT_TRUE(position.QVZValve);
  EXPECT_EQ(position.ComponentSelectionType, TACComponentSelectionType::stMultifunction);
  const auto* station = dynamic_cast<const TQVZValve*>(position.Selected());
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->TypeCodeStr(), Code);
  EXPECT_EQ(station->LineType(), TLineType::ltSuctionLine);
  // Stop, filter, solenoid and manual opening open fully; the motor valve, a control valve here,
  // opens 0.7; the stored 0.4 stays.
  const double expected[] = {1.0, 1.0, 1.0, 0.4, 0.7, 1.0};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_DOUBLE_EQ(position.GetQVZOpeningDegree(i), expected[i - 1]) << "position " << i;
    EXPECT_DOUBLE_EQ(station->GetQVZOpeningDegree(i), expected[i - 1]) << "position " << i;
  }
  EXPECT_EQ(line->Line().Count(), 1) << "the station is calculated in the line";
}

TEST_F(StationLine, AStationSavesTheOpeningsItWasGivenHoweverOftenItsLineIsCalculated) {
  auto line = SuctionLine(TSelectionKind::skLineCalculation);
  TQVZFavorite favorite(TLineType::ltSuctionLine);
  favorite.SetOpeningDegree(4, 0.4);
  favorite.SetOpeningDegree(5, 0.5);
  ASSERT_EQ(PlaceStation(*line, &favorite), 0);
  // Placed, the line was calculated once.
  TDataStorage placed(false, "test");
  line->SaveToStorage(placed, "Sel");

  // Calculated for a smaller plant and back, as a chart's sweep or another preference set does.
  const auto* station = dynamic_cast<const TQVZValve*>(line->Selected(0));
  ASSERT_NE(station, nullptr);
  // The capacity is put back before the second save because it is stored with the conditions;
  // otherwise the bytes would differ for that reason alone.
  line->OperatingConditions().OneStage().Capacity = 60000.0;
  line->ReCalculate(true);
  line->OperatingConditions().OneStage().Capacity = 150000.0;
  line->ReCalculate(true);
  ASSERT_FALSE(line->CalcErrors);
  // The calculation opens the module inside the station's own line to 1.0, while the given 0.4 is
  // kept apart from it. Saving has to write the given degree; were the calculated one written,
  // reopening the line would lose the 0.4.
  EXPECT_EQ(dynamic_cast<const TBasicValve&>(station->Line()[4]).OpeningDegree(), 1.0)
      << "the plain module at position 4 is calculated fully open";
  EXPECT_DOUBLE_EQ(station->GetQVZOpeningDegree(4), 0.4);
  EXPECT_DOUBLE_EQ(station->GetQVZOpeningDegree(5), 0.5);
  TDataStorage recalculated(false, "test");
  line->SaveToStorage(recalculated, "Sel");
  EXPECT_TRUE(placed.SaveToBytes() == recalculated.SaveToBytes()) << "what is saved depends on what was calculated";
}

TEST_F(StationLine, AStationReadBackTakesTheLinesTypeInEveryKindOfLine) {
  // Without a favourite the degrees are the defaults, so position 5 must read 0.7 after the round
  // trip. Both kinds are run because the line type has to reach the station whichever kind of
  // selection it is read into.
  for (TSelectionKind kind : {TSelectionKind::skQVZ, TSelectionKind::skLineCalculation}) {
    SCOPED_TRACE(EnumName(kind));
    auto line = SuctionLine(kind);
    ASSERT_EQ(PlaceStation(*line, nullptr), 0);
    TDataStorage storage(false, "test");
    line->SaveToStorage(storage, "Sel");

    TACSelectionLine read(kind);
    read.LoadFromStorage(storage, "Sel");
    ASSERT_EQ(read.Count(), 1);
    const auto* station = dynamic_cast<const TQVZValve*>(read.Selected(0));
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->TypeCodeStr(), Code);
    EXPECT_EQ(station->LineType(), TLineType::ltSuctionLine);
    EXPECT_DOUBLE_EQ(read.Items(0).GetQVZOpeningDegree(5), 0.7);
  }
}

TEST_F(StationLine, AModuleIsTheOnlyCandidateOfItsPosition) {
  auto line = SuctionLine(TSelectionKind::skQVZ);
  const TACComponent* solenoid = Stations.Modules[Stations.Modules.IndexOfModule("Module EX")]->ModuleComponent();
  ASSERT_NE(solenoid, nullptr);
  line->SelectQVZModule(*solenoid, TACComponentSelectionType::stSolenoidValve);
  ASSERT_EQ(line->Count(), 1);
  const TACComponentSelection& position = line->Items(0);
  // The caller has already chosen the module, so there is nothing to rate: it is at once the
  // single candidate, the selected and the recommended one. The calculated line stays empty, since
  // this call adds a position without recalculating.
  ASSERT_EQ(position.Count(), 1);
  EXPECT_EQ(position.SelectedIdx(), 0);
  EXPECT_EQ(position.RecommendedIdx(), 0);
  EXPECT_EQ(position.SelectionInfo().ComponentFunction, 100);
  EXPECT_EQ(position.ComponentSelectionType, TACComponentSelectionType::stSolenoidValve);
  EXPECT_NE(position.Selected(), solenoid) << "a copy, never the catalogue's product";
  EXPECT_EQ(line->Line().Count(), 0) << "no recalculation";
}

} // namespace
} // namespace fp
