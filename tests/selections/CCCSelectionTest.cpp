/*
 * Checks how products are rated, sorted, recommended and trimmed as candidates, and how a
 * selection combines such a list with a filter, operating conditions and storage. Products are
 * made from constant polynomials and rate at the capacity and power written in the test, so
 * expected orders can be worked out by hand. A ranking needs the candidates added and the wanted
 * capacity set first, because the recommendation depends on the distance to that capacity. The
 * selection tests use the conditions the selection itself holds, not the fixture's. The last tests
 * load the sample database and compare the candidates with the filter that chose them.
 */
#include "selections/CCCSelection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCompressorEnvelope.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CompressorTestSupport.h"
#include "model/CDataStorage.h"
#include "model/COperatingConditions.h"
#include "properties/UExceptions.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/CCCFilter.h"
#include "selections/FakeSelectionContext.h"

namespace fp {
namespace {

using test::C0;

// Conditions of a compressor selection on the constant sets' rating point.
void RatingConditions(TOperatingConditions& C) {
  // The wanted capacity is left out on purpose of this helper's scope: a test that ranks sets it
  // afterwards.
  C.SetRefrigerant("R404A");
  C.CompOpCond().FixedRGT = false;
  C.EvapOpCond().SetTe(C0 - 10.0);
  C.EvapOpCond().DT_sh_evap = 10.0;
  // Superheat is 10 K in the evaporator plus 0 K in the suction line, which matches the 10 K the
  // constant sets are rated at. Another total would shift the results away from the figures in the
  // tests.
  C.EvapOpCond().DT_sh_suc = 0.0;
  // R404A changes temperature slightly while it condenses, so the reference has to be fixed: the
  // 40 degC below is the dew temperature.
  C.CondOpCond().SetTcReference(TTcReference::tcrDew);
  C.CondOpCond().SetTc(C0 + 40.0);
  C.CondOpCond().DT_sc_cond = 0.0;
  C.CondOpCond().DT_sc_liq = 0.0;
  C.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
}

// Products of constant polynomial sets (rated at 10 K superheat, no subcooling) on conditions of
// exactly that superheat and subcooling: each rates at its own figures.
class CCCandidatesTest : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone. Without this check the
    // code below would go on to use a Service that may not exist.
    if (HasFatalFailure())
      return;
    OpCond = std::make_unique<TOperatingConditions>(*Service);
    RatingConditions(*OpCond);
    // The ambient is 8 K below the condensing temperature of 40 degC, so heat can flow from the
    // refrigerant to the air.
    OpCond->CondOpCond().Tamb = C0 + 32.0;
  }
  void TearDown() override {
    // The conditions were built on the fixture's Service, so they are released before the base
    // class takes its part down.
    OpCond.reset();
    test::TWithPropertyLibrary::TearDown();
  }

  // Steps of (Q, W) in W; several steps make a variable-speed product.
  std::unique_ptr<TCompressorModel> Compressor(const std::string& ID, std::vector<std::pair<double, double>> Steps) {
    auto p = std::make_unique<TCompressorModel>();
    Fill(*p, ID, Steps);
    return p;
  }
  std::unique_ptr<TCondensingUnitModel> Unit(const std::string& ID, double Q, double W, const TPowerCode* Code) {
    auto p = std::make_unique<TCondensingUnitModel>();
    Fill(*p, ID, {{Q, W}});
    p->UAValue = 1000.0;
    // The unit gets a plain pointer and the caller keeps ownership, so a power code must outlive
    // the unit that refers to it. Tests therefore declare their codes as locals ahead of the
    // units. Null is accepted here and used where phases play no part.
    p->PowerCode = const_cast<TPowerCode*>(Code);
    return p;
  }
  void Fill(TCCComponent& P, const std::string& ID, const std::vector<std::pair<double, double>>& Steps) {
    P.SetProductID(ID);
    P.Refrigerant = "R404A";
    // The number of steps alone decides the control type: one pair gives a fixed-speed product,
    // two or more a variable-speed one.
    P.CapacityControl = Steps.size() > 1 ? TCapacityControl::ccVariableSpeed : TCapacityControl::ccFixedSpeed;
    auto compressor = std::make_unique<TCompressor>();
    // Steps are spaced by 1500: three pairs get speeds 1500, 3000 and 4500, and the last argument
    // of ConstantSet becomes 25, 50 and 75. Pairs should be listed from the slowest step up.
    double speed = 1500.0;
    for (const auto& [q, w] : Steps) {
      compressor->GetCapacitySteps(TCapacityStepKind::cskMain).Add(Db.Step(test::ConstantSet(q, w, speed, speed / 60.0)));
      speed += 1500.0;
    }
    P.AddCompressor(std::move(compressor));
  }
  // An asterisk marks a child entry, a speed step listed below its product. One variable-speed
  // product with three steps thus gives "Speed", "Speed*", "Speed*", "Speed*", which lets a test
  // check order and grouping in one comparison.
  std::vector<std::string> IDs(const TCCCandidates& C) const {
    std::vector<std::string> ids;
    for (int i = 0; i < C.Count(); ++i)
      ids.push_back(C.Items(i).ProductID() + (C.Items(i).ChildComp ? "*" : ""));
    return ids;
  }

  test::TTestDatabase Db;
  std::unique_ptr<TOperatingConditions> OpCond;
  // Context comes before Scope because Scope is constructed from it. Members are destroyed in
  // reverse order, so the scope ends while the context still exists.
  test::TFakeSelectionContext Context;
  TScopedSelectionContext Scope{Context};
};

TEST_F(CCCandidatesTest, FortyCandidatesTrimToTwentyOneAroundTheRecommendation) {
  TCCCandidates c(false);
  // The compressor is a temporary that is gone after this statement, so the list cannot rely on
  // the object passed in.
  for (int k = 1; k <= 40; ++k)
    c.AddCandidate(*Compressor("C" + std::to_string(k), {{1000.0 * k, 400.0 * k}}));
  OpCond->OneStage().Capacity = 20000.0;
  // Integer division makes 21 / 2 equal to 10, the number of entries to keep on either side. C20
  // has index 19 in the full list, so indices 9 to 29 remain: C10 to C30, with the recommendation
  // now at index 10.
  c.RankCandidates(*OpCond, true, 21 / 2, true);
  ASSERT_EQ(c.Count(), 21);
  EXPECT_EQ(c.RecommendedIdx(), 10);
  ASSERT_NE(c.Recommended(), nullptr);
  EXPECT_EQ(c.Recommended()->ProductID(), "C20");
  EXPECT_EQ(c.Items(0).ProductID(), "C10");
  EXPECT_EQ(c.Items(20).ProductID(), "C30");

  // Near the end of the list fewer remain on that side.
  TCCCandidates edge(false);
  for (int k = 1; k <= 40; ++k)
    edge.AddCandidate(*Compressor("C" + std::to_string(k), {{1000.0 * k, 400.0 * k}}));
  // C39 is recommended. Ten entries remain below it but just C40 above, so the list has 10 + 1 + 1
  // = 12 entries; the missing ones are not made up on the other side.
  OpCond->OneStage().Capacity = 39000.0;
  edge.RankCandidates(*OpCond, true, 10, true);
  EXPECT_EQ(edge.Count(), 12);
  EXPECT_EQ(edge.RecommendedIdx(), 10);
}

TEST_F(CCCandidatesTest, EqualDistancesRecommendTheLaterEntry) {
  TCCCandidates c(false);
  c.AddCandidate(*Compressor("Small", {{1000.0, 500.0}}));
  c.AddCandidate(*Compressor("Large", {{3000.0, 1500.0}}));
  // Both products are 1000 W away from 2000 W. The list is sorted by rising capacity, so the later
  // entry is the larger one.
  OpCond->OneStage().Capacity = 2000.0;
  c.RankCandidates(*OpCond, false, 10, true);
  ASSERT_NE(c.Recommended(), nullptr);
  EXPECT_EQ(c.Recommended()->ProductID(), "Large");
}

TEST_F(CCCandidatesTest, ErrorsAndWarningsDecideWhoStays) {
  // Te -10 degC: inside the outer rectangle from -12 degC but outside the inner one from -5 degC
  // gives a warning; outside the outer one from -5 degC an error.
  auto outside = [&](const std::string& ID, bool Error) {
    TCompressorEnvelope& e = Db.AddEnvelope();
    e.MinMaxLimit.TeMin = -5.0;
    // MinMaxLimit is the inner rectangle and LowHighLimit the outer one, which the names do not
    // tell. With Error both start at -5 degC, so -10 degC lies outside the two of them.
    e.LowHighLimit.TeMin = Error ? -5.0 : -12.0;
    auto p = std::make_unique<TCompressorModel>();
    p->SetProductID(ID);
    p->Refrigerant = "R404A";
    auto compressor = std::make_unique<TCompressor>();
    compressor->GetCapacitySteps(TCapacityStepKind::cskMain)
        .Add(Db.Step(test::ConstantSet(2000.0, 1000.0), TCapacityStepKind::cskMain, &e));
    p->AddCompressor(std::move(compressor));
    return p;
  };
  // Both products are built once and added to a new list in each case, so the cases differ in the
  // two flags alone.
  const auto warned = outside("Warned", false);
  const auto failed = outside("Failed", true);
  OpCond->OneStage().Capacity = 2000.0;
  struct TCase {
    bool IncludeWarnings;        // a family or a specific model
    bool PreferenceWithWarnings; // the preference set keeps candidates with warnings
    std::vector<std::string> Expected;
  };
  // With neither flag a warning is enough to drop a product. The preference brings back the one
  // with a warning but not the one with an error. FIncludeWarnings keeps both, even with the
  // preference off, so it covers errors as well.
  for (const TCase& c : {TCase{false, false, {"Plain"}}, TCase{false, true, {"Plain", "Warned"}},
                         TCase{true, false, {"Failed", "Plain", "Warned"}}}) {
    Context.WithWarnings = c.PreferenceWithWarnings;
    TCCCandidates cands(false);
    cands.FIncludeWarnings = c.IncludeWarnings;
    cands.AddCandidate(*warned);
    // The three products have the same 2000 W, so capacity cannot order them. The expected lists
    // still have a fixed order, which is the reverse of the order of adding.
    cands.AddCandidate(*Compressor("Plain", {{2000.0, 1000.0}}));
    cands.AddCandidate(*failed);
    cands.RankCandidates(*OpCond, false, 10, true);
    EXPECT_EQ(IDs(cands), c.Expected) << c.IncludeWarnings << c.PreferenceWithWarnings;
  }
}

TEST_F(CCCandidatesTest, HeatingCapacityRanksByHeat) {
  TCCCandidates c(false);
  c.AddCandidate(*Compressor("A", {{4000.0, 500.0}}));   // 4.5 kW of heat
  c.AddCandidate(*Compressor("B", {{3000.0, 2500.0}}));  // 5.5 kW of heat
  OpCond->OneStage().CapacityGivenAs = TCapacityInputType::citQc;
  // Heat is cooling capacity plus power, so B is 100 W away from the target and A 900 W. Judged by
  // cooling capacity, A would be the closer one and B would come first in the list, so both checks
  // below would fail.
  OpCond->OneStage().Capacity = 5400.0;
  c.RankCandidates(*OpCond, false, 10, true);
  ASSERT_NE(c.Recommended(), nullptr);
  EXPECT_EQ(c.Recommended()->ProductID(), "B");
  EXPECT_EQ(IDs(c), (std::vector<std::string>{"A", "B"})) << "sorted by heating capacity";
}

TEST_F(CCCandidatesTest, FailedCalculationLeavesTheList) {
  TCCCandidates c(false);
  auto broken = Compressor("Broken", {{1000.0, 500.0}});
  // Capacity beyond every number: the calculation cannot give a finite result.
  broken->GetMainCoeffLimits(0)->Coeff->Polynomials.Q[2] = 1e308;
  broken->GetMainCoeffLimits(0)->Coeff->Polynomials.Q[5] = 1e308;
  c.AddCandidate(*broken);
  OpCond->OneStage().Capacity = 1000.0;
  // Trimming is requested although the failed calculation leaves nothing to trim, so the ranking
  // itself has to cope with an empty list.
  c.RankCandidates(*OpCond, true, 10, true);
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.RecommendedIdx(), -1);
  EXPECT_EQ(c.Recommended(), nullptr) << "an empty list recommends nothing";
  // Called directly, with a recommended index of -1: there is no centre for the window and the
  // call must leave the list empty.
  c.TrimCandidates(10);
  EXPECT_EQ(c.Count(), 0);

  // A failing product must not take its neighbours with it. Once it has been removed, the index
  // has to fit the shortened list, where the remaining product is at 0.
  TCCCandidates mixed(false);
  mixed.AddCandidate(*Compressor("Good", {{1000.0, 500.0}}));
  mixed.AddCandidate(*broken);
  mixed.RankCandidates(*OpCond, true, 10, true);
  EXPECT_EQ(IDs(mixed), std::vector<std::string>{"Good"});
  EXPECT_EQ(mixed.RecommendedIdx(), 0);
}

TEST_F(CCCandidatesTest, NoRecommendationMeansNoTrimming) {
  TCCCandidates c(false);
  // Products without capacity steps stay unrated, so nothing is recommended.
  for (int k = 0; k < 5; ++k) {
    // Having no steps is different from failing: these products stay in the list, whereas one
    // whose calculation breaks is removed.
    auto p = std::make_unique<TCompressorModel>();
    p->SetProductID("Empty" + std::to_string(k));
    c.AddCandidate(*p);
  }
  OpCond->OneStage().Capacity = 1000.0;
  // One entry on either side would leave at most three of the five. Without a recommendation there
  // is no place to centre that window, so the full list stays.
  c.RankCandidates(*OpCond, true, 1, true);
  EXPECT_EQ(c.Count(), 5);
  EXPECT_EQ(c.Recommended(), nullptr);
}

TEST_F(CCCandidatesTest, VariableSpeedCandidateIsMatchedAndKeepsItsStepsAtTheEdge) {
  TCCCandidates c(false);
  c.AddCandidate(*Compressor("Fixed", {{2000.0, 1000.0}}));
  // The extra argument is set for the variable-speed product, whose three steps then follow it as
  // child entries. The fixed-speed products are added without it.
  c.AddCandidate(*Compressor("Speed", {{3000.0, 1200.0}, {6000.0, 2600.0}, {9000.0, 4200.0}}), true);
  c.AddCandidate(*Compressor("Big", {{12000.0, 5000.0}}));
  // 7000 W lies between the steps of 6000 W and 9000 W, so the product is rated between them and
  // its main entry shows an interpolated result instead of a step.
  OpCond->OneStage().Capacity = 7000.0;
  c.RankCandidates(*OpCond, true, 1, true);
  ASSERT_NE(c.Recommended(), nullptr);
  EXPECT_EQ(c.Recommended()->ProductID(), "Speed");
  EXPECT_EQ(c.Recommended()->ActiveResult, ActiveResultInterpolated);
  EXPECT_NEAR(ShownCapacity(*c.Recommended(), true), 7000.0, 1e-6) << "runs at the wanted capacity";
  // The limit of one on either side counts products, not entries. Fixed and Big are the
  // neighbours, and the three steps come on top, which gives six entries.
  EXPECT_EQ(IDs(c), (std::vector<std::string>{"Fixed", "Speed", "Speed*", "Speed*", "Speed*", "Big"}));
  EXPECT_TRUE(c.HasExpandable());

  // With the speed product one entry below the recommendation, its steps stay with it.
  TCCCandidates edge(false);
  edge.AddCandidate(*Compressor("Speed", {{3000.0, 1200.0}, {6000.0, 2600.0}}), true);
  edge.AddCandidate(*Compressor("Big", {{12000.0, 5000.0}}));
  edge.AddCandidate(*Compressor("Bigger", {{14000.0, 6000.0}}));
  // Big is 500 W away and Bigger 1500 W, while the speed product reaches no more than 6000 W.
  // Speed is therefore the one product kept below the recommendation, although two child entries
  // stand between them.
  OpCond->OneStage().Capacity = 12500.0;
  edge.RankCandidates(*OpCond, true, 1, true);
  EXPECT_EQ(IDs(edge), (std::vector<std::string>{"Speed", "Speed*", "Speed*", "Big", "Bigger"}));
  // The index counts child entries too: Speed is 0, its steps are 1 and 2, and Big is 3. Code that
  // uses it as a product number would point at the wrong entry.
  EXPECT_EQ(edge.RecommendedIdx(), 3);
}

TEST_F(CCCandidatesTest, ColdRoomDropsHeavySinglePhaseUnitsNextToAThreePhaseOne) {
  TPowerCode threePhase, singlePhase;
  threePhase.Phases = 3;
  singlePhase.Phases = 1;
  OpCond->OneStage().Capacity = 5000.0;
  // Currents of the constant sets are W / 400: 9 A and 12 A.
  auto run = [&](bool WithThreePhase) {
    // The lists of condensing units in these tests are constructed with true, the lists of
    // compressors with false.
    TCCCandidates c(true);
    if (WithThreePhase)
      c.AddCandidate(*Unit("Three", 5600.0, 2000.0, &threePhase));
    c.AddCandidate(*Unit("Nine", 5200.0, 3600.0, &singlePhase));
    c.AddCandidate(*Unit("Twelve", 5400.0, 4800.0, &singlePhase));
    c.AddCandidate(*Unit("Small", 3000.0, 1000.0, &singlePhase));  // below 0.98 x wanted
    // The lower limit is 0.98 x 5000 = 4900 W. The units of 5200, 5400 and 5600 W pass it and the
    // one of 3000 W does not, whatever its phases are.
    c.SelectColdRoomCU(*OpCond, 0.98, 1.3);
    return c.Count() == 0 ? std::vector<std::string>{} : IDs(c);
  };
  // The 12 A unit goes and the 9 A unit stays, so the current decides and not the single phase as
  // such. The result is in order of capacity, 5200 W before 5600 W.
  EXPECT_EQ(run(true), (std::vector<std::string>{"Nine", "Three"}));
  EXPECT_EQ(run(false), (std::vector<std::string>{"Nine", "Twelve"})) << "single-phase units only lose none";

  TCCCandidates best(true);
  best.AddCandidate(*Unit("Three", 5600.0, 2000.0, &threePhase));
  best.AddCandidate(*Unit("Nine", 5200.0, 3600.0, &singlePhase));
  best.SelectColdRoomCU(*OpCond, 0.98, 1.3);
  ASSERT_NE(best.Recommended(), nullptr);
  // COP is 5600 / 2000 = 2.8 against 5200 / 3600 = 1.44. Nine is closer to the wanted 5000 W, so
  // the cold room's choice follows another rule than RankCandidates, which goes by distance.
  EXPECT_EQ(best.Recommended()->ProductID(), "Three") << "the best COP";

  // When no unit reaches the lower limit, the list ends up empty and the index is -1, the same as
  // after a ranking that leaves nothing.
  TCCCandidates none(true);
  none.AddCandidate(*Unit("Small", 3000.0, 1000.0, &singlePhase));
  none.SelectColdRoomCU(*OpCond, 0.98, 1.3);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(none.RecommendedIdx(), -1);
}

TEST_F(CCCandidatesTest, ColdRoomRecommendsNoSpeedStepBelowTheWantedCapacity) {
  TPowerCode threePhase;
  threePhase.Phases = 3;
  OpCond->OneStage().Capacity = 8000.0;
  // The variable-speed unit's lowest step has the best COP (4) at half the wanted capacity.
  auto variable = std::make_unique<TCondensingUnitModel>();
  // Unit takes a single pair, so a unit with several steps is filled directly and given the same
  // extra fields by hand. The COPs of the steps are 4, 3 and 2.29.
  Fill(*variable, "Variable", {{4000.0, 1000.0}, {6000.0, 2000.0}, {8000.0, 3500.0}});
  variable->UAValue = 1000.0;
  variable->PowerCode = &threePhase;
  TCCCandidates c(true);
  c.AddCandidate(*variable);
  c.AddCandidate(*Unit("Fixed", 8500.0, 3400.0, &threePhase));
  // The lower limit is 0.98 x 8000 = 7840 W. A search for the best COP over the steps would pick
  // the one of 4000 W, which cannot carry the load.
  c.SelectColdRoomCU(*OpCond, 0.98, 1.3);
  // Steps below the limit are still listed under their product; they are just not recommended. The
  // step entries appear here although AddCandidate was called without the extra argument.
  EXPECT_EQ(IDs(c), (std::vector<std::string>{"Variable", "Variable*", "Variable*", "Variable*", "Fixed"}));
  ASSERT_NE(c.Recommended(), nullptr);
  EXPECT_EQ(c.Recommended()->ProductID(), "Fixed") << "COP 2.5 beats the variable unit's 2.29 at 8 kW";
  EXPECT_NEAR(ShownCapacity(*c.Recommended(), true), 8500.0, 1e-6);
}

TEST_F(CCCandidatesTest, USFiltersKeepUnitsThatMeetTheWalkInFactor) {
  // The walk-in rule applies to "WG" units of R404A; the constant sets of the fixture are rated at
  // no subcooling, which the rule's 3 K changes only a little.
  auto unit = [&](const std::string& ID, double Q, double W, const std::string& Version, TCondApplication App) {
    // These filters look at version, application and efficiency, so no power code is needed.
    auto u = Unit(ID, Q, W, nullptr);
    u->Version = Version;
    u->Applications = {App};
    return u;
  };
  using enum TCondApplication;
  // The two "WG" units have COPs of 3000 / 400 = 7.5 and 1000 / 1500 = 0.67. They are so far apart
  // that the small effect of the subcooling cannot change which of them meets the factor.
  const auto efficient = unit("Efficient", 3000.0, 400.0, "WG", caCondUnitMT);
  const auto wasteful = unit("Wasteful", 1000.0, 1500.0, "WG", caCondUnitMT);
  // The plain units are equal but for the application, so a different outcome for them can come
  // from that alone.
  const auto plainMT = unit("PlainMT", 3000.0, 1000.0, "A", caCondUnitMT);
  const auto plainLT = unit("PlainLT", 3000.0, 1000.0, "A", caCondUnitLT);
  auto fill = [&](TCCCandidates& C) {
    for (const auto* u : {efficient.get(), wasteful.get(), plainMT.get(), plainLT.get()})
      C.AddCandidate(*u);
  };
  TCCCandidates only(true);
  fill(only);
  only.OnlyAWEFUnits();
  // PlainMT is dropped here and kept by RemoveInvalidAWEFUnits below, which removes just the unit
  // that misses the factor. No ranking has run, so the entries are in the order of adding.
  EXPECT_EQ(IDs(only), (std::vector<std::string>{"Efficient", "PlainLT"}));
  // The first filter has removed entries from its list, so the second one starts from a new list
  // with the same four units.
  TCCCandidates invalid(true);
  fill(invalid);
  invalid.RemoveInvalidAWEFUnits();
  EXPECT_EQ(IDs(invalid), (std::vector<std::string>{"Efficient", "PlainMT", "PlainLT"}));
}

// ---- the selection ----

TEST_F(CCCandidatesTest, SelectModelWithTheDefaultsShowsTwentyOne) {
  // The context has to be set up before the selection is constructed, because the selection takes
  // its number of models and its filter from it at that point.
  Context.ModelsToShow = 21;
  Context.All = false;
  TCCSelection selection(TSelectionKind::skCompressor);
  EXPECT_EQ(selection.FNumModelsToShow, 21);
  EXPECT_NE(dynamic_cast<TCCCompressorFilter*>(&selection.CCFilter()), nullptr);
  EXPECT_EQ(selection.CCFilter().FPowerSupply, TPowerSupply::ps50Hz) << "the preference set's filter";
  EXPECT_EQ(selection.SelectedIdx(), -1);
  // The selection has its own conditions; those of the fixture have no effect on it.
  RatingConditions(selection.OperatingConditions());
  selection.OperatingConditions().OneStage().Capacity = 20000.0;
  for (int k = 1; k <= 40; ++k)
    selection.Candidates().AddCandidate(*Compressor("C" + std::to_string(k), {{1000.0 * k, 400.0 * k}}));
  selection.SelectModel();
  EXPECT_EQ(selection.Count(), 21);
  EXPECT_EQ(selection.RecommendedIdx(), 10);
  EXPECT_EQ(selection.Recommended()->ProductID(), "C20");
  EXPECT_EQ(selection.Selected(), nullptr) << "ranking leaves the user's choice alone";

  selection.SetSelectedComponent(selection.GetItems(3).UniqueSelectionID());
  EXPECT_EQ(selection.SelectedIdx(), 3);
  // An unknown ID leaves the earlier choice in place instead of clearing it.
  selection.SetSelectedComponent("no such product");
  EXPECT_EQ(selection.SelectedIdx(), 3);
  selection.SetSelected(&selection.GetItems(5));
  EXPECT_EQ(selection.SelectedIdx(), 5);
  // Valid indices run from 0 to 20, so 21 is the first one past the end.
  EXPECT_THROW(selection.GetItems(21), EListError);

  // A copy carries the candidates and remembers the selected one by its ID.
  const auto copy = selection.CreateCopy();
  // CreateCopy returns the base type. A cast to a reference throws if the copy has the wrong
  // class, so that would fail the test at once.
  const auto& cc = dynamic_cast<const TCCSelection&>(*copy);
  EXPECT_EQ(cc.SelectionKind(), TSelectionKind::skCompressor);
  EXPECT_EQ(cc.Count(), 21);
  EXPECT_EQ(cc.SelectedIdx(), 5);
  EXPECT_EQ(cc.RecommendedIdx(), 10);
  EXPECT_EQ(cc.SelectedComponentID(), selection.GetItems(5).UniqueSelectionID());
  EXPECT_NEAR(cc.OperatingConditions().OneStage().Capacity, 20000.0, 1e-9);

  selection.FShowAll = true;
  // The trimming above removed 19 of the 40 products from the list, so they have to be added again
  // before the untrimmed ranking.
  selection.Candidates().ClearCandidates();
  for (int k = 1; k <= 40; ++k)
    selection.Candidates().AddCandidate(*Compressor("C" + std::to_string(k), {{1000.0 * k, 400.0 * k}}));
  selection.SelectModel();
  EXPECT_EQ(selection.Count(), 40) << "show all: no trimming";
}

TEST_F(CCCandidatesTest, FamilyChoiceKeepsCandidatesWithErrors) {
  TCompressorEnvelope& e = Db.AddEnvelope();
  // Moving the outer limit is enough to turn the rating at -10 degC into an error, which is what
  // an ordinary ranking drops.
  e.LowHighLimit.TeMin = -5.0;  // Te -10 degC is outside
  auto failed = std::make_unique<TCompressorModel>();
  failed->SetProductID("Outside");
  failed->Refrigerant = "R404A";
  auto compressor = std::make_unique<TCompressor>();
  compressor->GetCapacitySteps(TCapacityStepKind::cskMain)
      .Add(Db.Step(test::ConstantSet(2000.0, 1000.0), TCapacityStepKind::cskMain, &e));
  failed->AddCompressor(std::move(compressor));
  TCCProductList family(false);
  family.Add(*failed);
  TCCSelection selection(TSelectionKind::skCompressor);
  RatingConditions(selection.OperatingConditions());
  selection.OperatingConditions().OneStage().Capacity = 2000.0;
  selection.SelectModelFamily(family);
  ASSERT_EQ(selection.Count(), 1);
  EXPECT_GT(selection.GetItems(0).ErrValue().Count(), 0);
  // The argument is an entry of the selection's own candidate list, so it has to remain usable
  // while the call sets up that list for the specific model.
  selection.SelectSpecificModel(selection.GetItems(0));
  EXPECT_EQ(selection.Count(), 1) << "a candidate itself may be the specific model";

  // The same product is now ranked through SelectModel. It must go, which shows that the tolerance
  // for errors does not carry over from the two calls before.
  selection.Candidates().ClearCandidates();
  selection.Candidates().AddCandidate(*failed);
  selection.SelectModel();
  EXPECT_EQ(selection.Count(), 0) << "a ranking by filter drops it";
  EXPECT_EQ(selection.Recommended(), nullptr);
}

TEST_F(CCCandidatesTest, StorageKeepsTheChoicesNotTheCandidates) {
  TCCSelection saved(TSelectionKind::skCondensingUnit);
  RatingConditions(saved.OperatingConditions());
  saved.OperatingConditions().OneStage().Capacity = 4321.0;
  saved.SetSelectionName("Unit 1");
  saved.FNumModelsToShow = 11;
  saved.FShowAll = true;
  saved.CCFilter().FPowerSupply = TPowerSupply::ps60Hz;
  saved.Candidates().AddCandidate(*Compressor("CU", {{3000.0, 1000.0}}));
  saved.SetSelectedIdx(0);
  TDataStorage storage(false, "test");
  saved.SaveToStorage(storage, "Sel");
  // The filter's key prefix is the same for a condensing unit selection as the one used for
  // compressors by name.
  EXPECT_EQ(storage.ReadString("Sel", "CompressorFilter_PowerSupply_str", ""), "ps60Hz");

  TCCSelection read(TSelectionKind::skCondensingUnit);
  // A candidate is present before loading, so the count of zero below shows that loading clears
  // the list.
  read.Candidates().AddCandidate(*Compressor("Stale", {{3000.0, 1000.0}}));
  read.LoadFromStorage(storage, "Sel");
  EXPECT_EQ(read.Count(), 0) << "candidates are rebuilt from the database";
  EXPECT_EQ(read.SelectionName(), "Unit 1");
  EXPECT_EQ(read.SelectedComponentID(), saved.GetItems(0).UniqueSelectionID());
  // The index and the ID are both restored while the list is empty. The index is therefore not
  // checked against the count, and code that reads it before the candidates return must not assume
  // a product is there.
  EXPECT_EQ(read.SelectedIdx(), 0);
  EXPECT_EQ(read.FNumModelsToShow, 11);
  EXPECT_TRUE(read.FShowAll);
  EXPECT_EQ(read.CCFilter().FPowerSupply, TPowerSupply::ps60Hz);
  EXPECT_NEAR(read.OperatingConditions().OneStage().Capacity, 4321.0, 1e-9);

  // Saved or copied again before the candidates are rebuilt, the choice stays.
  TDataStorage again(false, "again");
  // Without candidates the ID cannot be taken from a selected product, so the remembered one has
  // to be written.
  read.SaveToStorage(again, "Sel");
  EXPECT_EQ(again.ReadString("Sel", "SelectedCompressorID", ""), saved.GetItems(0).UniqueSelectionID());
  EXPECT_EQ(read.CreateCopy()->SelectionKind(), TSelectionKind::skCondensingUnit);
  EXPECT_EQ(dynamic_cast<const TCCSelection&>(*read.CreateCopy()).SelectedComponentID(), read.SelectedComponentID());
  // With candidates and none of them selected there is no choice to keep.
  read.Candidates().AddCandidate(*Compressor("Other", {{3000.0, 1000.0}}));
  read.SetSelectedIdx(-1);
  read.SaveToStorage(again, "Sel");
  // The default "x" tells an ID stored as empty from a key that was not written.
  EXPECT_EQ(again.ReadString("Sel", "SelectedCompressorID", "x"), "");

  TDataStorage bare(false, "test");
  // The section exists but has just a name, so the other values have to come from their defaults.
  // The index 7, the count 11 and the show-all flag held so far must give way.
  bare.WriteString("Sel", "SelectionName", "old");
  read.SetSelectedIdx(7);
  read.LoadFromStorage(bare, "Sel");
  EXPECT_EQ(read.SelectedIdx(), 0) << "no \"SelectedIdx\": 0";
  EXPECT_EQ(read.FNumModelsToShow, 21);
  EXPECT_FALSE(read.FShowAll);
}

// Searched over several refrigerants (the filter "All"), the conditions still held the refrigerant
// they were made with (R134a, a new selection's) while the screen and the report showed the R404A
// unit chosen: the chosen product's refrigerant is what a save writes.
TEST_F(CCCandidatesTest, TheChosenProductsRefrigerantIsTheOneSaved) {
  TCCSelection selection(TSelectionKind::skCondensingUnit);
  RatingConditions(selection.OperatingConditions());
  // This replaces the R404A that RatingConditions has set, so the conditions start with a
  // refrigerant that neither product uses.
  selection.OperatingConditions().SetRefrigerant("R134a");
  const std::pair<const char*, const char*> products[] = {{"CU-404", "R404A"}, {"CU-449", "R449A"}};
  for (const auto& [id, refrigerant] : products) {
    auto unit = Compressor(id, {{3000.0, 1000.0}});
    unit->Refrigerant = refrigerant;
    selection.Candidates().AddCandidate(*unit);
  }
  // A new storage is made on each call, so a value left by an earlier save cannot satisfy a later
  // check.
  const auto saved = [&selection] {
    TDataStorage storage(false, "test");
    selection.SaveToStorage(storage, "Sel");
    return storage.ReadString("Sel", "OpCond_Refrigerant", "");
  };
  ASSERT_EQ(saved(), "R134a") << "nothing chosen yet";

  struct TChoice {
    const char* How;
    std::function<void()> Choose;
    const char* Expected;
  } choices[] = {
      {"the grid's row", [&] { selection.SetSelected(&selection.GetItems(0)); }, "R404A"},
      {"the room's recommendation", [&] { selection.SetSelectedIdx(1); }, "R449A"},
      {"the choice read back",
       [&] { selection.SetSelectedComponent(selection.GetItems(0).UniqueSelectionID()); }, "R404A"},
      {"no product", [&] { selection.SetSelectedIdx(-1); }, "R404A"},
      {"no candidate by that ID", [&] { selection.SetSelectedComponent("no such unit"); }, "R404A"},
  };
  // The choices run in order on the same selection and build on each other. The second switches to
  // R449A so that the third has something to change back, and the last two show that choosing
  // nothing keeps the R404A of the third.
  for (const TChoice& choice : choices) {
    choice.Choose();
    // Checked ahead of the save, so the refrigerant is seen to change with the choice itself and
    // not while writing.
    EXPECT_EQ(selection.OperatingConditions().Refrigerant(), choice.Expected) << choice.How;
    EXPECT_EQ(saved(), choice.Expected) << choice.How;
  }
}

TEST_F(CCCandidatesTest, ProjectListCreatesCompressorSelectionsByKind) {
  TScopedSelectionClasses classes(true);
  // The class has to be registered before the list is loaded, since the list must create objects
  // of it from what was stored.
  RegisterCCSelectionClass();
  TFrostplannerSelectionList list;
  list.Add(std::make_unique<TCCSelection>(TSelectionKind::skCompressor));
  list.Add(std::make_unique<TCCSelection>(TSelectionKind::skCondensingUnit));
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "Project");
  TFrostplannerSelectionList read;
  read.LoadFromStorage(storage, "Project");
  ASSERT_EQ(read.Count(), 2);
  const auto* compressor = dynamic_cast<const TCCSelection*>(&read.Items(0));
  const auto* unit = dynamic_cast<const TCCSelection*>(&read.Items(1));
  ASSERT_NE(compressor, nullptr);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->SelectionKind(), TSelectionKind::skCondensingUnit);
  // The filter's type follows from the kind, so this shows that the kind was known when the object
  // was created and not filled in later.
  EXPECT_NE(dynamic_cast<const TCCCondensingUnitFilter*>(&unit->CCFilter()), nullptr);
  EXPECT_NE(dynamic_cast<const TCCCompressorFilter*>(&compressor->CCFilter()), nullptr);
}

TEST_F(CCCandidatesTest, UnitSelectionTakesTheCoolingCapacityOfAHeatingCapacity) {
  TFrostplannerSelection line(TSelectionKind::skLineCalculation);
  RatingConditions(line.OperatingConditions());
  line.OperatingConditions().OneStage().CapacityGivenAs = TCapacityInputType::citQc;
  line.OperatingConditions().OneStage().Capacity = 10000.0;
  TCCSelection unit(TSelectionKind::skCondensingUnit);
  unit.AssignOpcond(line);
  EXPECT_EQ(unit.OperatingConditions().OneStage().CapacityGivenAs, TCapacityInputType::citQe);
  // Heat rejected is cooling capacity plus the compressor's part. From 10 kW of heat the bounds
  // allow that part to be between 0.5 and 4 kW, so copying the 10 kW unchanged would fail.
  EXPECT_GT(unit.OperatingConditions().OneStage().Capacity, 6000.0);
  EXPECT_LT(unit.OperatingConditions().OneStage().Capacity, 9500.0) << "the compressor's heat is not cooling";

  TCCSelection compressor(TSelectionKind::skCompressor);
  compressor.AssignOpcond(line);
  EXPECT_EQ(compressor.OperatingConditions().OneStage().CapacityGivenAs, TCapacityInputType::citQc)
      << "a compressor selection ranks on heating capacity";

  unit.FNumModelsToShow = 5;
  // The source is now a selection of the same class, so its number of models comes along with the
  // conditions. The line calculation above has no such choices to give.
  compressor.AssignOpcond(unit);
  EXPECT_EQ(compressor.FNumModelsToShow, 5) << "from another compressor selection also its choices";
}

// The sample database the build writes: the filter and the session decide the candidates.
class CCCandidatesFromDatabase : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    const std::filesystem::path file = test::BuiltFile("CCPerformanceDB.db3");
    // Loading is asserted here, so a database that cannot be read stops the test before its body
    // runs.
    ASSERT_TRUE(DB.LoadCCPerformanceDB(file.string()));
  }
  TCCPerformanceDB DB;
  test::TFakeSelectionContext Context;
  TScopedSelectionContext Scope{Context};
};

TEST_F(CCCandidatesFromDatabase, FilterNarrowsTheCompressors) {
  TCCCompressorFilter filter;
  filter.SetDefaultValues();
  TCCCandidates c(false);
  c.UpdateValidModels(filter, DB);
  ASSERT_GT(c.Count(), 0);
  for (int i = 0; i < c.Count(); ++i) {
    // The default power supply is 50 Hz and discontinued products are off by default, so both must
    // hold for the products found.
    EXPECT_EQ(c.Items(i).WorkingFrequency, 50);
    EXPECT_NE(c.Items(i).ProductStatus, TProductStatus::psDiscontinued);
  }
  EXPECT_FALSE(c.ValidModelsTree().empty());

  // Written in lower case while the products carry "R404A", so the match must ignore case. The
  // smaller count below shows that the entry really narrows the result.
  filter.FRefrigerants.Add("r404a");
  TCCCandidates r404a(false);
  r404a.UpdateValidModels(filter, DB);
  ASSERT_GT(r404a.Count(), 0);
  EXPECT_LT(r404a.Count(), c.Count());
  for (int i = 0; i < r404a.Count(); ++i)
    EXPECT_EQ(r404a.Items(i).Refrigerant, "R404A");
}

TEST_F(CCCandidatesFromDatabase, VariableSpeedListIsScannedOnce) {
  TCCCompressorFilter filter;
  filter.SetDefaultValues();
  filter.FPowerSupply = TPowerSupply::psVSD;
  TCCCandidates c(false);
  c.UpdateValidModels(filter, DB);
  ASSERT_GT(c.Count(), 0) << "the sample holds variable-speed compressors";
  std::set<std::string> ids;
  // insert reports false in second when the ID is already in the set, which would mean that a
  // product was taken twice.
  for (int i = 0; i < c.Count(); ++i)
    EXPECT_TRUE(ids.insert(c.Items(i).UniqueSelectionID()).second) << c.Items(i).ProductID() << " twice";
  // With this power supply the candidates and the speed products are the same number, so a second
  // pass over the speed products would make the counts or the IDs disagree.
  EXPECT_EQ(c.SpeedComps().size(), static_cast<std::size_t>(c.Count()));

  TCCCondensingUnitFilter units;
  units.SetDefaultValues();
  TCCCandidates cu(true);
  cu.UpdateValidModels(units, DB);
  ASSERT_GT(cu.Count(), 0);
  EXPECT_TRUE(cu.CodeNumbers().contains("qx-18-1, R404A")) << "code number and refrigerant, case ignored";
  // The unit filter keeps its default 50 Hz supply, and its search leaves the list of speed
  // products empty.
  EXPECT_TRUE(cu.SpeedComps().empty());
}

} // namespace
} // namespace fp
