/*
 * Runs the product selector on a small catalogue that each test fills itself, and checks which
 * products become candidates, which one is recommended and what state the trial line is left in.
 * In the fixture tests, products go into the process-wide performance database, a request names a
 * family and a function code, the selector fills the shared candidate list, and the test reads
 * that list together with the selected index. The database is emptied before and after each of
 * these tests because it outlives the fixture. One table test, on the number of ejector blocks,
 * needs neither line nor catalogue.
 */
#include "selections/CACProductSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/CACProductList.h"
#include "catalogue/CDefaultSelectionValues.h"
#include "catalogue/CPerformanceDB.h"
#include "equations/CEjector.h"
#include "equations/CSolenoidValve.h"
#include "equations/CTXV.h"
#include "equations/CWaterValve.h"
#include "equations/LineFixtures.h"
#include "model/CFitting.h"
#include "model/CLine.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

// Labels a product and hands it back with its own type, so the call can be nested straight into
// AddComponent. Function codes are text here while requests carry numbers: a valve stored under
// "0402" is found by a request for 402.
template <class T>
std::unique_ptr<T> Product(std::unique_ptr<T> AProduct, std::string_view Family, std::string_view ID,
                           std::string_view Functions, std::string_view Connections = "") {
  AProduct->SetProductFamily(Family);
  AProduct->SetProductID(ID);
  AProduct->SetFunctionCode(Functions);
  AProduct->SetConnectionCode(Connections);
  return AProduct;
}

std::vector<std::string> IDs(const TACProductList& List) {
  std::vector<std::string> ids;
  for (const auto& product : List)
    ids.push_back(product->ProductID());
  return ids;
}

// A catalogue built in the test on the real property library, and the five-component R134a liquid
// line (10 kW cold room, -10 degC evaporating) whose end receives the candidates.
class ProductSelector : public test::TWithPropertyLibrary {
protected:
  // A fatal assertion inside the base SetUp ends only that function, so the failure is asked for
  // here before the property service is used. Emptying the catalogue first keeps products of an
  // earlier test out of the candidates.
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    ResetPerformanceDB();
    Fixture = test::R134aCandidateLine(*Service);
  }
  // The line and its system go first, while the property library they calculate with is still set
  // up; the base takes that down last.
  void TearDown() override {
    Fixture = {};
    ResetPerformanceDB();
    test::TWithPropertyLibrary::TearDown();
  }

  TPerformanceDB& DB() { return GetPerformanceDB(); }
  TLine& Line() { return *Fixture.Line; }

  // Evaporating dew temperature of the plant, K.
  double Te() {
    EXPECT_TRUE(Line().CalcCycle(true));
    return Fixture.System->TDew_e();
  }

  void AddTXV(const std::string& ID, double NominalKW, const std::string& Range, double MaxTempC) {
    auto valve = test::CatalogueTXV(NominalKW);
    valve->SetRange(Range);
    valve->SetMinOperatingTemp(-60.0);
    valve->SetMaxOperatingTemp(MaxTempC);
    DB().AddComponent(Product(std::move(valve), "TXV test", ID, "0402"));
  }

  // Load (%) of a TXV of that nominal capacity at the end of the line.
  double LoadOf(double NominalKW) {
    // The probe stays owned by this function. The line works on it between Add and Delete, and the
    // load is read from the same object afterwards, when the line is back to its own elements.
    auto probe = test::CatalogueTXV(NominalKW);
    probe->SetCanBeExpansionValve(true);
    const int id = Line().Add(*probe);
    EXPECT_TRUE(Line().CalcCycle(true));
    Line().CalcLine(-1);
    Line().Delete(id);
    return probe->CapacityPct();
  }

  TACLineComponentSelectionInfo Request(const std::string& Family, TACComponentFunction Code) {
    TACLineComponentSelectionInfo info;
    InitLineComponentSelectionInfo(info);
    info.ProductFamily = Family;
    info.ComponentFunction = Code;
    return info;
  }

  test::TLineFixture Fixture;
  TDefaultSelectionValues Defaults;
  // Filled by whichever selector was constructed on it. A selection that finds its family replaces
  // the earlier content, which lets a loop reuse the list without clearing it.
  TACProductList Candidates;
};

// The two limits lie on either side of a tolerance of 0.001 K: a valve whose maximum is 0.0005 K
// below Te is taken, one 0.002 K below is left out. The accepted valve still carries the range
// warning, because Te does lie above its maximum.
TEST_F(ProductSelector, ATXVEntersOnlyWhenTeLiesInItsWindowToOneMillikelvin) {
  const double teC = Te() - 273.15;
  AddTXV("inside", 12.0, "N", teC - 0.0005);
  AddTXV("outside", 12.0, "N", teC - 0.002);
  TACProductSelector selector(Candidates, nullptr, false);
  const int count = Line().Count();
  selector.SelectLineComponent(Line(), -1, Request(" TXV test ", 402), Defaults, false);
  EXPECT_EQ(IDs(Candidates), std::vector<std::string>{"inside"}) << "0.0005 K below Te enters, 0.002 K does not";
  EXPECT_EQ(Line().Count(), count) << "the line is left as it was found";
  EXPECT_TRUE(Candidates.Items(0)->WarnValue().HasWarning(WarningTeAboveTXVRange));
}

// The choice arrives as a floating-point number and is rounded to a range number, a half going to
// the even neighbour: 2.5 gives 2 (B) and 3.5 gives 4 (P). Rounding halves up would turn 2.5 into
// 3 and offer another range. Zero, or a number without a range, leaves the four valves in.
TEST_F(ProductSelector, TheRangeChoiceOfATXVRoundsHalfToEven) {
  for (const char* range : {"N", "B", "D", "P"})
    AddTXV(std::string("TX ") + range, 12.0, range, 10.0);
  struct TCase {
    double Choice;
    std::vector<std::string> Expected;
    const char* Why;
  } cases[] = {
      {2.5, {"TX B"}, "2.5 rounds to 2: range B"},
      {3.5, {"TX P"}, "3.5 rounds to 4: range P"},
      {0.0, {"TX N", "TX B", "TX D", "TX P"}, "no restriction"},
      {5.0, {"TX N", "TX B", "TX D", "TX P"}, "no range 5: no restriction"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    TACLineComponentSelectionInfo info = Request("TXV test", 402);
    info.AdditionalData1 = k.Choice;
    info.SortBy = TSortBy::sbInletSize;
    TACProductSelector selector(Candidates, nullptr, false);
    selector.SelectLineComponent(Line(), -1, info, Defaults, false);
    std::vector<std::string> ids = IDs(Candidates);
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> expected = k.Expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
  }
}

TEST_F(ProductSelector, ByCapacityAValveLoadedAboveTheTargetIsNoRecommendation) {
  // The load of a 12 kW valve is measured first and the two capacities are derived from it, load
  // being inversely proportional to nominal capacity. Were the 12 kW valve at 50 %, "at 85" would
  // get 12 * 50 / 85 = 7.06 kW and "at 60" 10 kW.
  const double load12 = LoadOf(12.0);
  ASSERT_GT(load12, 1.0);
  // The load falls as the nominal capacity grows.
  AddTXV("at 85", 12.0 * load12 / 85.0, "N", 10.0);
  AddTXV("at 60", 12.0 * load12 / 60.0, "N", 10.0);
  // The overloaded valve comes first in one direction and last in the other, and neither order may
  // let it win. It is 5 points from the target against 20 for the other valve, so closeness alone
  // would choose it.
  for (bool smallToLarge : {true, false}) {
    SCOPED_TRACE(smallToLarge ? "small to large" : "large to small");
    TACLineComponentSelectionInfo info = Request("TXV test", 402);
    info.SelectionCriteria = TSelectionCriteria::scCapacity;
    info.SelectionTarget = 80.0;
    info.SortSmallToLarge = smallToLarge;
    TACProductSelector selector(Candidates, nullptr, false);
    selector.SelectLineComponent(Line(), -1, info, Defaults, false);
    ASSERT_EQ(Candidates.Count(), 2);
    for (const auto& candidate : Candidates) {
      const double pct = dynamic_cast<const TTXV&>(*candidate).CapacityPct();
      EXPECT_NEAR(pct, candidate->ProductID() == "at 85" ? 85.0 : 60.0, 0.5) << "the fixture's loads";
    }
    ASSERT_GE(selector.SelectedIndex(), 0);
    EXPECT_EQ(Candidates.Items(selector.SelectedIndex())->ProductID(), "at 60")
        << "85 % is closer to 80 % but would carry more than the target share";
    EXPECT_TRUE(ModelSettings().SortSmallToLarge) << "the sort direction is set back";
  }
}

TEST_F(ProductSelector, AMinimumValveSizeKeepsSmallerValvesFromTheRecommendation) {
  struct TSize {
    const char* ID;
    double NS;
    double Kv;
  } sizes[] = {{"SV 15", 15.0, 0.9}, {"SV 20", 20.0, 2.5}, {"SV 25", 25.0, 6.0}};
  for (const TSize& s : sizes) {
    auto valve = std::make_unique<TSolenoidValve>();
    valve->SetKv_100(s.Kv);
    valve->SetNS_mm_1(s.NS);
    valve->SetD_valve(s.NS);
    DB().AddComponent(Product(std::move(valve), "Solenoid test", s.ID, "0100"));
  }
  struct TCase {
    double MinValveNS;
    bool SmallToLarge;
    const char* Expected;
    const char* Why;
  } cases[] = {
      {-1.0, true, "SV 15", "no minimum: the largest drop is closest to 0.3 bar"},
      {20.0, true, "SV 20", "15 mm seen first but too small"},
      {20.0, false, "SV 20", "15 mm seen after an acceptable larger valve"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    TScopedSetting minimum(ModelSettings().MinValveNominalSize, k.MinValveNS);
    TACLineComponentSelectionInfo info = Request("Solenoid test", 100);
    info.SelectionCriteria = TSelectionCriteria::scPressureDrop;
    info.SelectionTarget = 0.3;
    info.SortBy = TSortBy::sbInletSize;
    info.SortSmallToLarge = k.SmallToLarge;
    TACProductSelector selector(Candidates, nullptr, false);
    selector.SelectLineComponent(Line(), 2, info, Defaults, false);
    // The minimum size acts on the recommendation only: the 15 mm valve stays in the list, hence
    // three candidates in each case.
    ASSERT_EQ(Candidates.Count(), 3);
    ASSERT_GE(selector.SelectedIndex(), 0);
    EXPECT_EQ(Candidates.Items(selector.SelectedIndex())->ProductID(), k.Expected);
  }
}

TEST_F(ProductSelector, TheCheckerAndAnUnknownFamilyDecideWhatEnters) {
  AddTXV("kept", 12.0, "N", 10.0);
  AddTXV("refused", 12.0, "N", 10.0);
  TACProductSelector selector(Candidates, [](TACProductSelector&, TACComponent& Component, bool& IsValid) {
    IsValid = Component.ProductID() != "refused";
  }, false);
  selector.SelectLineComponent(Line(), -1, Request("TXV test", 402), Defaults, false);
  EXPECT_EQ(IDs(Candidates), std::vector<std::string>{"kept"});
  // A second selector on the same list shows that an unknown family does not empty it, while the
  // new selector's index stays at -1. A caller has to look at the index, not at the list, to learn
  // that nothing was chosen.
  TACProductSelector unknown(Candidates, nullptr, false);
  unknown.SelectLineComponent(Line(), -1, Request("No such family", 402), Defaults, false);
  EXPECT_EQ(IDs(Candidates), std::vector<std::string>{"kept"}) << "an unknown family leaves the list";
  EXPECT_EQ(unknown.SelectedIndex(), -1);
}

TEST_F(ProductSelector, ReSelectingRatesTheCandidatesAgainAndRestoresTheLine) {
  AddTXV("TX 8", 8.0, "N", 10.0);
  AddTXV("TX 14", 14.0, "N", 10.0);
  TACProductSelector selector(Candidates, nullptr, false);
  selector.SelectLineComponent(Line(), -1, Request("TXV test", 402), Defaults, false);
  ASSERT_EQ(Candidates.Count(), 2);
  const double before = dynamic_cast<const TTXV&>(*Candidates.Items(0)).CapacityPct();
  Fixture.System->OperatingConditions().OneStage().Capacity = 5000.0;
  const int count = Line().Count();
  const TLineComponent* last = &Line().Items(count - 1);
  selector.ReSelectLineComponent(Line(), -1, Request("TXV test", 402), Defaults, false);
  EXPECT_EQ(Line().Count(), count);
  EXPECT_EQ(&Line().Items(count - 1), last);
  EXPECT_NEAR(dynamic_cast<const TTXV&>(*Candidates.Items(0)).CapacityPct(), before / 2.0, before * 0.05)
      << "half the load";
  EXPECT_GE(selector.SelectedIndex(), 0);
}

// ---- water valves, expanders, ejectors ----

TEST_F(ProductSelector, TheWaterValveClosestBelowTheAllowedDropIsRecommended) {
  // 100 kW into water warmed 10 K: 8600 kg/h.
  const double q = 100000.0, cp = 4186.0, rho = 1000.0;
  // Each Kv is worked backwards from the wanted drop: 100000 / (4186 * 10) * 3600 is about 8600
  // kg/h, and at 0.45 bar 31.6 * sqrt(1000 * 0.45) is about 670, which gives a Kv near 12.8. The
  // valve calculation then has to return 0.45 bar.
  const double flowKgH = q / (cp * 10.0) * 3600.0;
  for (double dp : {0.3, 0.45, 0.6}) {
    auto valve = std::make_unique<TWaterValve>();
    valve->SetOpeningDegree(1.0);
    valve->SetKv_100(flowKgH / (31.6 * std::sqrt(rho * dp)));
    DB().AddComponent(Product(std::move(valve), "Water test", "WV " + std::to_string(dp), "6000"));
  }
  TWaterValveSelectionInfo info{"Water test", 6000, q, rho, cp, 303.15, 313.15, 0.5e5};
  TACProductSelector selector(Candidates, nullptr, false);
  selector.SelectWaterValve(info);
  ASSERT_EQ(Candidates.Count(), 3);
  ASSERT_GE(selector.SelectedIndex(), 0);
  EXPECT_NEAR(dynamic_cast<const TWaterValve&>(*Candidates.Items(selector.SelectedIndex())).DP(), 0.45, 1e-6);
  for (const auto& candidate : Candidates) {
    const double dp = dynamic_cast<const TWaterValve&>(*candidate).DP();
    EXPECT_EQ(candidate->WarnValue().HasWarning(WarningWaterValveAboveMaxDP), dp > 0.5) << dp << " bar";
  }
}

TEST_F(ProductSelector, AnExpanderIsTheReducerTurnedAround) {
  DB().AddComponent(Product(std::make_unique<TReducer>(), "Solder reducers", "SR 80-65", "2203", "(3001::80;3001::65)"));
  DB().AddComponent(Product(std::make_unique<TReducer>(), "Weld reducers", "WR 65-50", "2203", "(2001::65;2001::50)"));
  DB().AddComponent(Product(std::make_unique<TReducer>(), "Weld reducers", "WR 80-65", "2203", "(2001::80;2001::65)"));
  DB().AddComponent(Product(std::make_unique<TReducer>(), "Weld reducers", "WR 100-80", "2203", "(2001::100;2001::80)"));
  TACProductSelector selector(Candidates, nullptr, false);
  // Widening from 65 to 80 matches a reducer 80-65 seen from its other end. With no family named,
  // the solder family added first is passed over although it has those sizes, because its ends
  // have connection type 3001 and not 2001.
  selector.SelectExpander(TACReducerSelectionInfo{"", 2203, 2001, 65, 80});
  ASSERT_GE(selector.SelectedIndex(), 0) << "the family is the first offering weld ends";
  const TComponentConnection& connection = Candidates.Items(selector.SelectedIndex())->ComponentConnections()[0];
  EXPECT_EQ(connection.Inlet().NS, 80);
  EXPECT_EQ(connection.Outlet().NS, 65);
  EXPECT_EQ(Candidates.Items(selector.SelectedIndex())->ProductFamily(), "Weld reducers");
  selector.SelectReducer(TACReducerSelectionInfo{"Weld reducers", 2203, 2001, 65, 80});
  EXPECT_EQ(selector.SelectedIndex(), -1) << "no reducer widens";
}

// The count is the target divided by the flow per block, rounded up with a small tolerance. 3600 *
// (1 + 1e-13) / 1800 is a hair above 2, and a bare round-up would ask for 3 blocks, while 3601 /
// 1800 = 2.0006 does need the third. A zero target, or a flow of zero or less, gives 0.
TEST(EjectorBlocks, TheNumberCoversTheTarget) {
  struct TCase {
    double Target;
    double PerBlock;
    int Expected;
    const char* Why;
  } cases[] = {
      {3600.0, 1800.0, 2, "1 kg/s condenser flow, 1800 kg/h per block: exactly two blocks"},
      {3600.0 * (1.0 + 1e-13), 1800.0, 2, "a rounding above a whole number adds no block"},
      {3601.0, 1800.0, 3, "a kilogram more needs a third block"},
      {900.0, 1800.0, 1, "less than one block"},
      {3600.0, 0.0, 0, "no motive flow: no count, no division by zero"},
      {3600.0, -10.0, 0, "a negative flow is no flow"},
      {0.0, 1800.0, 0, "no target"},
  };
  for (const TCase& k : cases)
    EXPECT_EQ(EjectorBlocksNeeded(k.Target, k.PerBlock), k.Expected) << k.Why;
}

TEST_F(ProductSelector, APlantWhoseCycleRaisesDropsEveryCandidateAndNothingEscapes) {
  for (const char* id : {"EJ 1", "EJ 2"})
    DB().AddComponent(Product(std::make_unique<TMultiEjector>(), "Ejector test", id, "4300"));
  DB().AddComponent(Product(test::CatalogueTXV(12.0), "TXV test", "TX 12", "0402"));
  // A refrigerant no library knows: the cycle divides by zero and raises.
  Fixture.System->OperatingConditions().SetRefrigerant("R9999x");
  // Proves the premise: the cycle really throws for this plant, so the calls below pass only if
  // the selector catches the error itself. The unchanged element count then shows that a candidate
  // on trial is taken out again when the calculation fails.
  ASSERT_THROW(Line().CalcCycle(true), EMathError);
  TACProductSelector selector(Candidates, nullptr, false);
  const int count = Line().Count();
  ASSERT_NO_THROW(selector.SelectEjector(Line(), Request("Ejector test", 4300)));
  EXPECT_EQ(Candidates.Count(), 0);
  EXPECT_EQ(selector.SelectedIndex(), -1);
  EXPECT_EQ(Line().Count(), count);
  ASSERT_NO_THROW(selector.SelectLineComponent(Line(), -1, Request("TXV test", 402), Defaults, false));
  EXPECT_EQ(Candidates.Count(), 0) << "a line component is dropped alike";
  EXPECT_EQ(Line().Count(), count);
}

} // namespace
} // namespace fp
