/*
 * Checks how a direct-operated control valve turns its opening degree into a Kv and spindle turns,
 * and how it finds the opening that passes a wanted flow. The tests climb from bare Kv arithmetic
 * through pressure ratings at a set opening to the search between fixed pressures, and end with a
 * valve in an R134a liquid line. One set-up function gives them a linear curve, so that expected
 * values can be worked out by hand. A probe subclass counts orifice set-ups to show when limit
 * flows are computed again.
 */
#include "equations/CDirectOperatedControlValve.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <vector>

#include "LiquidLineTestSupport.h"
#include "ValveTestSupport.h"
#include "model/CDataStorage.h"
#include "model/UModelSettings.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

using FF = TFluidFlow;
using LT = TLineType;
using test::Codes;
using test::KvLaw;

// A direct-operated valve with the state of a line, counting its orifice set-ups.
class TDirectProbe : public test::TWithLineState<TDirectOperatedControlValve> {
public:
  // Grows with each virtual call and is not reset by the class, so tests compare two readings.
  int OrificeSetUps = 0;
  void CalcOrificeKv() override {
    ++OrificeSetUps;
    TDirectOperatedControlValve::CalcOrificeKv();
  }
  // The largest flow at opening OD, rated afresh.
  double FlowAt(double OD) {
    // The opening stays changed after the call: a test that needs the opening found by the valve
    // must read it before calling this.
    FOpeningDegree = OD;
    // The qualified call bypasses the counting override, so it adds nothing to OrificeSetUps.
    TDirectOperatedControlValve::CalcOrificeKv();
    return MaxMassFlow();
  }
};

// Kv_100 4 with a linear curve that reaches 0.9 at full lift, 1 to 11 spindle turns, stable from
// 10 % lift.
template <class TValve>
void SetUpDirectOperatedValve(TValve& Valve) {
  Valve.SetKv_100(4.0);
  // Below full lift Kv = 4 * 0.9 * OD, for example 1.8 at OD 0.5. The curve ends at 0.9 and not at
  // 1, so a Kv taken from the curve at full lift (3.6) can be told from Kv_100 (4).
  Valve.SetOpeningCurve({0.0, 0.9, 0.0, 0.0, 0.0, 0.0});
  Valve.SetInitialSpindleTurns(1.0);
  // Turns follow a straight line, 1 + 10 * OD, so half opening gives 6.
  Valve.SetMaxSpindleTurns(11.0);
  Valve.SetH_min(0.1);
}

TEST(DirectOperatedControlValve, NewValve) {
  const TDirectOperatedControlValve valve;
  EXPECT_EQ(valve.ClassName(), "TDirectOperatedControlValve");
  EXPECT_EQ(valve.DefaultOpening(), 0.8);
  EXPECT_EQ(valve.MaxSpindleTurns(), 0.0);
  EXPECT_EQ(valve.InitialSpindleTurns(), 0.0);
  EXPECT_TRUE(valve.IsExpansionDevice());
}

TEST(DirectOperatedControlValve, KvAndSpindleAtAnOpening) {
  struct Case {
    double OD;
    double Kv, Turns;
    bool BelowMinimum;
    const char* Why;
  } cases[] = {
      {1.0, 4.0, 11.0, false, "fully open: Kv_100 whatever the curve says at 1"},
      {0.0, 0.0, 1.0, false, "shut: no Kv, the initial turns"},
      {0.5, 1.8, 6.0, false, "half open along the curve"},
      {0.1, 0.36, 2.0, false, "exactly the minimum lift"},
      {0.05, 0.18, 1.5, true, "below the minimum lift"},
  };
  for (const auto& c : cases) {
    TDirectOperatedControlValve valve;
    SetUpDirectOperatedValve(valve);
    // CalcKvValue returns the Kv and also stores it, together with the spindle turns and the
    // warning that the next checks read.
    EXPECT_NEAR(valve.CalcKvValue(c.OD), c.Kv, 1e-12) << c.Why;
    EXPECT_NEAR(valve.KvCalculated(), c.Kv, 1e-12) << c.Why;
    EXPECT_NEAR(valve.SpindleTurns(), c.Turns, 1e-12) << c.Why;
    EXPECT_EQ(Codes(valve.WarnValue()),
              c.BelowMinimum ? std::vector<int>{TDirectOperatedControlValve::WarnOpeningBelowMinimum}
                             : std::vector<int>{})
        << c.Why;
  }
  TDirectOperatedControlValve valve;
  SetUpDirectOperatedValve(valve);
  valve.CalcKvValue(0.05);
  // Opening and limit are both reported in percent: 0.05 becomes 5 and H_min 0.1 becomes 10.
  EXPECT_NEAR(valve.WarnValue().GetDataVal(0), 5.0, 1e-12) << "in %";
  EXPECT_NEAR(valve.WarnValue().GetDataComp(0), 10.0, 1e-12);
}

TEST(DirectOperatedControlValve, LimitsOfKvAndSpindle) {
  struct Case {
    TOpeningCurve Curve;
    double OD, Kv, Turns;
    const char* Why;
  } cases[] = {
      {{0.0, 1.5}, 0.9, 4.0, 10.0, "a curve above 1 keeps Kv_100"},
      {{-0.2, 0.1}, 0.5, 0.0, 6.0, "a curve below 0 gives no Kv"},
      {{0.0, 1.0}, -0.01, 0.0, 1.0, "a trial below shut keeps the initial turns"},
  };
  for (const auto& c : cases) {
    TDirectOperatedControlValve valve;
    SetUpDirectOperatedValve(valve);
    valve.SetOpeningCurve(c.Curve);
    // Without limits the three cases would give 4 * 1.35 = 5.4, 4 * -0.15 = -0.6 and 4 * -0.01 =
    // -0.04; after both calls the Kv lies between 0 and Kv_100.
    valve.CalcKvValue(c.OD);
    valve.LimitKvValue();
    EXPECT_NEAR(valve.KvCalculated(), c.Kv, 1e-12) << c.Why;
    // At OD -0.01 the straight line would give 0.9 turns, but the result is held at 1.0. The other
    // two cases follow the line even though their Kv is limited.
    EXPECT_NEAR(valve.SpindleTurns(), c.Turns, 1e-12) << c.Why;
  }
}

TEST(DirectOperatedControlValve, MinimumKvIsThatOfTheMinimumLift) {
  TDirectOperatedControlValve valve;
  SetUpDirectOperatedValve(valve);
  // Rating at half opening first gives GetKv_min a state to disturb: it needs the Kv at H_min, 4 *
  // 0.9 * 0.1 = 0.36, and has to put Kv and turns back.
  valve.CalcKvValue(0.5);
  EXPECT_NEAR(valve.GetKv_min(), 0.36, 1e-12);
  EXPECT_NEAR(valve.KvCalculated(), 1.8, 1e-12) << "restored";
  EXPECT_NEAR(valve.SpindleTurns(), 6.0, 1e-12) << "restored";
  EXPECT_TRUE(valve.WarnValue().Empty());
}

TEST(DirectOperatedControlValve, RatingsAtTheKvOfTheOpening) {
  const double rho = 1100.0, P1 = 10.0;
  struct Case {
    double OD;
    const char* Why;
  } cases[] = {{0.6, "partly open"}, {1.0, "fully open"}};
  for (const auto& c : cases) {
    TDirectOperatedControlValve valve;
    SetUpDirectOperatedValve(valve);
    valve.SetNetExpansionFactorType(TNetExpansionFactorType::nftNone);
    valve.SetOpeningDegree(c.OD);
    // Mirrors the special case at full opening, where Kv_100 applies directly; OD 0.6 gives 4 *
    // 0.9 * 0.6 = 2.16.
    const double Kv = c.OD == 1.0 ? 4.0 : 4.0 * 0.9 * c.OD;
    const double m = KvLaw(Kv, 1.0, rho, 0.5);
    EXPECT_NEAR(valve.MassFlow(FF::ffIncompressible, rho, P1, P1 - 0.5), m, 1e-9) << c.Why;
    EXPECT_EQ(valve.OpeningDegree(), c.OD) << c.Why << ": the opening is the valve's input";
    // Pout, Pin and DP invert the flow rated above, so each has to come back to the 0.5 bar it was
    // made from.
    EXPECT_NEAR(valve.Pout(FF::ffIncompressible, m, rho, P1), P1 - 0.5, 1e-6) << c.Why;
    EXPECT_NEAR(valve.Pin(FF::ffIncompressible, m, rho, P1 - 0.5), P1, 1e-6) << c.Why;
    EXPECT_NEAR(valve.DP(FF::ffIncompressible, m, rho, P1), 0.5, 1e-6) << c.Why;
    EXPECT_NEAR(valve.KvCalculated(), Kv, 1e-12) << c.Why;
  }
  // Below the minimum lift the Kv is under Kv_min (error 10), and the opening's warning stays.
  TDirectOperatedControlValve valve;
  SetUpDirectOperatedValve(valve);
  valve.SetOpeningDegree(0.05);
  // Kv 0.18 is under the minimum of 0.36, so no pressure drop is taken off and the inlet pressure
  // comes back as it is.
  EXPECT_EQ(valve.Pout(FF::ffIncompressible, 100.0, rho, P1), P1);
  EXPECT_EQ(Codes(valve.ErrValue()), std::vector<int>{TBasicValve::ErrKvBelowMinimum});
  EXPECT_EQ(Codes(valve.WarnValue()), std::vector<int>{TDirectOperatedControlValve::WarnOpeningBelowMinimum});
}

TEST(DirectOperatedControlValve, TheLinesMarchAtTheOpening) {
  test::TWithLineState<TDirectOperatedControlValve> valve;
  SetUpDirectOperatedValve(valve);
  valve.SetNetExpansionFactorType(TNetExpansionFactorType::nftNone);
  valve.SetOpeningDegree(0.5);
  valve.SetFlow(FF::ffIncompressible);
  const double m = KvLaw(1.8, 1.0, 1100.0, 0.4);
  valve.Setm_dot(m);
  // The outlet starts at 0 bar, so the 9.6 bar checked below can only come from CalcPout.
  valve.SetState(1100.0, 10.0, 0.0);
  valve.CalcPout();
  EXPECT_NEAR(valve.P(OutletSide), 9.6, 1e-6);
  // CalcPin works back from the outlet, so that side is given its density first.
  valve.SetRho(OutletSide, 1100.0);
  valve.CalcPin();
  EXPECT_NEAR(valve.P(InletSide), 10.0, 1e-6);
  EXPECT_TRUE(valve.ErrValue().Empty());
}

TEST(DirectOperatedControlValve, OpeningForAFlowBetweenFixedPressures) {
  // Liquid of 1100 kg/m3 over 1 bar; the Kv law without choking.
  const double rho = 1100.0;
  const double full = KvLaw(4.0, 1.0, rho, 1.0);
  const double atMinimumLift = KvLaw(0.36, 1.0, rho, 1.0);
  struct Case {
    double mWanted;
    double OD;
    std::vector<int> Warnings;
    const char* Why;
  } cases[] = {
      {KvLaw(1.8, 1.0, rho, 1.0), 0.5, {}, "half open"},
      {1.2 * full, 1.0, {TExpansionValve::WarnCapacityTooSmall}, "more than fully open passes"},
      {0.5 * atMinimumLift, 0.05, {TDirectOperatedControlValve::WarnOpeningBelowMinimum},
       "below the minimum lift, in proportion"},
  };
  for (const auto& c : cases) {
    test::TWithLineState<TDirectOperatedControlValve> valve;
    SetUpDirectOperatedValve(valve);
    valve.SetNetExpansionFactorType(TNetExpansionFactorType::nftNone);
    valve.SetFlow(FF::ffIncompressible);
    // Both pressures are fixed, 10 and 9 bar, which leaves the opening as the unknown for
    // CalcMdot.
    valve.SetState(rho, 10.0, 9.0);
    // Floating-point exception flags are sticky. Clearing them here makes sure that a flag found
    // afterwards was raised by CalcMdot.
    std::feclearexcept(FE_ALL_EXCEPT);
    valve.CalcMdot(c.mWanted);
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
    EXPECT_TRUE(valve.ErrValue().Empty()) << c.Why;
    // Half the flow of the minimum lift gives 0.1 * 0.5 = 0.05. The tolerance is relative because
    // a searched opening is only approximate.
    EXPECT_NEAR(valve.OpeningDegree(), c.OD, 1e-3 * c.OD) << c.Why;
    // An overloaded valve keeps the wanted flow as m_dot instead of cutting it to the full flow,
    // so its capacity reads 120 %.
    EXPECT_EQ(valve.m_dot(), c.mWanted) << c.Why;
    EXPECT_NEAR(valve.m_dot_max(), full, 1e-9) << c.Why;
    EXPECT_NEAR(valve.m_dot_min(), atMinimumLift, 1e-9) << c.Why;
    EXPECT_NEAR(valve.CapacityPct(), 100.0 * c.mWanted / full, 1e-9) << c.Why;
    EXPECT_NEAR(valve.MaxCapacity(), full, 1e-9) << c.Why;
    EXPECT_NEAR(valve.MinCapacity(), atMinimumLift, 1e-9) << c.Why;
    EXPECT_NEAR(valve.SpindleTurns(), 1.0 + 10.0 * valve.OpeningDegree(), 1e-9) << c.Why;
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Why;
  }
}

TEST(DirectOperatedControlValve, StorageCopiesAndOrder) {
  TDirectOperatedControlValve valve;
  valve.SetProductID("REG 15");
  SetUpDirectOperatedValve(valve);
  valve.SetDefaultOpening(0.6);
  valve.SetAExp({0.0, 3.0, 10.0});
  TDataStorage storage(false, "x");
  valve.SaveToStorage(storage, "S", "D_");
  TDirectOperatedControlValve loaded;
  loaded.LoadFromStorage(storage, "S", "D_");
  const auto check = [](const TDirectOperatedControlValve& Copy, const char* How) {
    EXPECT_EQ(Copy.ProductID(), "REG 15") << How;
    EXPECT_EQ(Copy.H_min(), 0.1) << How;
    EXPECT_EQ(Copy.MaxSpindleTurns(), 11.0) << How;
    EXPECT_EQ(Copy.InitialSpindleTurns(), 1.0) << How;
    EXPECT_EQ(Copy.DefaultOpening(), 0.6) << How;
    EXPECT_EQ(Copy.AExp()[2], 10.0) << How;
  };
  check(loaded, "stored and loaded");
  const auto copy = valve.CreateCopy();
  ASSERT_NE(dynamic_cast<const TDirectOperatedControlValve*>(copy.get()), nullptr);
  check(dynamic_cast<const TDirectOperatedControlValve&>(*copy), "copied");
  // Loading from a missing section overwrites the 0.6 and 0.1 loaded before with 0; it neither
  // keeps them nor returns to the 0.8 of a new valve.
  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.DefaultOpening(), 0.0);
  EXPECT_EQ(loaded.H_min(), 0.0);

  // The sort direction is a global setting and is put back below. The checks in between are
  // EXPECT, which do not leave the function early.
  const bool saved = ModelSettings().SortSmallToLarge;
  TDirectOperatedControlValve larger;
  larger.SetKv_100(6.0);
  for (const bool smallToLarge : {true, false}) {
    ModelSettings().SortSmallToLarge = smallToLarge;
    // Kv_100 4 is compared with 6: the result is negative when sorting upwards and not negative
    // when sorting downwards.
    EXPECT_EQ(valve.Compare(larger) < 0, smallToLarge) << "by Kv_100";
  }
  ModelSettings().SortSmallToLarge = saved;
}

class DirectOperatedValveInALiquidLine : public test::TInR134aLiquidLine {
protected:
  // A valve of Kv_100 Kv in the expansion position of the 10 kW liquid line (about 244 kg/h).
  std::unique_ptr<TDirectProbe> Valve(double Kv, double H_min) {
    auto valve = std::make_unique<TDirectProbe>();
    // The common set-up has to come first, because the next two lines replace its Kv_100 and
    // H_min.
    SetUpDirectOperatedValve(*valve);
    valve->SetKv_100(Kv);
    valve->SetH_min(H_min);
    valve->CalculationStart(*System, LT::ltLiquidLine);
    valve->SetQe_wanted(System->Qe());
    return valve;
  }
};

TEST_F(DirectOperatedValveInALiquidLine, OpeningThatPassesTheWantedFlow) {
  auto valve = Valve(0.4, 0.1);
  std::feclearexcept(FE_ALL_EXCEPT);
  valve->CalcCap(false);
  EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
  ASSERT_TRUE(valve->ErrValue().Empty());
  EXPECT_TRUE(valve->WarnValue().Empty());
  const double OD = valve->OpeningDegree();
  EXPECT_GT(OD, 0.1);
  EXPECT_LT(OD, 1.0);
  EXPECT_NEAR(valve->SpindleTurns(), 1.0 + 10.0 * OD, 1e-9);
  EXPECT_NEAR(valve->KvCalculated(), 0.4 * 0.9 * OD, 1e-9) << "the Kv of the opening found";
  EXPECT_NEAR(valve->CapacityPct(), 100.0 * valve->m_dot() / valve->m_dot_max(), 1e-9);
  // Capacity scales with flow, so the wanted Qe times m_dot_max / m_dot is the largest one; the
  // ratio of the limit flows then leads to the smallest.
  EXPECT_NEAR(valve->MaxCapacity(), valve->Qe_wanted() * valve->m_dot_max() / valve->m_dot(), 1e-6);
  EXPECT_NEAR(valve->MinCapacity(), valve->MaxCapacity() * valve->m_dot_min() / valve->m_dot_max(), 1e-6);
  // Rated afresh at that opening, the valve passes the wanted flow (tolerance of the solution).
  EXPECT_NEAR(valve->FlowAt(OD), valve->m_dot(), 2e-3 * valve->m_dot());
  EXPECT_NEAR(valve->FlowAt(1.0), valve->m_dot_max(), 1e-9 * valve->m_dot_max());
  EXPECT_NEAR(valve->FlowAt(0.1), valve->m_dot_min(), 1e-9 * valve->m_dot_min());
}

TEST_F(DirectOperatedValveInALiquidLine, OutsideTheOpeningRange) {
  struct Case {
    double Kv, H_min;
    std::vector<int> Warnings;
    const char* Why;
  } cases[] = {
      {0.1, 0.1, {TExpansionValve::WarnCapacityTooSmall}, "too small: fully open and overloaded"},
      {4.0, 0.3, {TDirectOperatedControlValve::WarnOpeningBelowMinimum}, "too large: below the minimum lift"},
  };
  for (const auto& c : cases) {
    auto valve = Valve(c.Kv, c.H_min);
    valve->CalcCap(false);
    EXPECT_TRUE(valve->ErrValue().Empty()) << c.Why;
    EXPECT_EQ(Codes(valve->WarnValue()), c.Warnings) << c.Why;
    // Each case lists exactly one warning, so element 0 exists and can select the branch.
    if (c.Warnings[0] == TExpansionValve::WarnCapacityTooSmall) {
      EXPECT_EQ(valve->OpeningDegree(), 1.0) << c.Why;
      EXPECT_EQ(valve->SpindleTurns(), 11.0) << c.Why;
      EXPECT_GT(valve->CapacityPct(), 100.0) << c.Why;
    } else {
      // Below the minimum lift the opening is in proportion to the flow: at half of m_dot_min,
      // H_min 0.3 would give 0.15.
      const double OD = c.H_min * valve->m_dot() / valve->m_dot_min();
      EXPECT_NEAR(valve->OpeningDegree(), OD, 1e-12) << c.Why;
      EXPECT_LT(OD, c.H_min) << c.Why;
      EXPECT_NEAR(valve->WarnValue().GetDataVal(0), OD * 100.0, 1e-9) << c.Why;
      EXPECT_NEAR(valve->WarnValue().GetDataComp(0), c.H_min * 100.0, 1e-9) << c.Why;
    }
  }
}

TEST_F(DirectOperatedValveInALiquidLine, AnOpeningThatCannotBeFound) {
  // A curve without Kv below full opening: no opening passes the wanted flow. The openings tried
  // lie below the minimum lift; their warnings do not stay.
  auto valve = Valve(0.4, 0.9);
  // Full opening still has Kv_100 0.4 and would pass the flow, so the valve does not count as
  // overloaded and the search is really tried.
  valve->SetOpeningCurve({});
  std::feclearexcept(FE_ALL_EXCEPT);
  valve->CalcCap(false);
  EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
  // A failed search leaves the valve shut, at opening 0 and its initial turns.
  EXPECT_EQ(valve->OpeningDegree(), 0.0);
  EXPECT_EQ(valve->SpindleTurns(), 1.0);
  EXPECT_EQ(Codes(valve->ErrValue()), std::vector<int>{TDirectOperatedControlValve::ErrOpeningNotFound});
  EXPECT_TRUE(valve->WarnValue().Empty());
}

TEST_F(DirectOperatedValveInALiquidLine, LimitFlowsAreComputedOncePerState) {
  // Overloaded, so that no opening is searched: every orifice set-up is a limit flow's or the
  // final opening's.
  auto valve = Valve(0.1, 0.1);
  valve->CalcCap(false);
  const int first = valve->OrificeSetUps;
  const double maxFlow = valve->m_dot_max();
  const double minFlow = valve->m_dot_min();
  valve->CalcCap(false);
  // If the first run took 3 set-ups, the second may take 1.
  EXPECT_EQ(valve->OrificeSetUps - first, first - 2) << "the same state: the two limit flows are kept";
  EXPECT_EQ(valve->m_dot_max(), maxFlow);
  EXPECT_EQ(valve->m_dot_min(), minFlow);

  struct Case {
    void (*Change)(TDirectProbe&);
    const char* Why;
  } cases[] = {
      {[](TDirectProbe& v) { v.SetState(v.Rho(InletSide), v.P(InletSide) - 0.5, v.P(OutletSide)); }, "inlet pressure"},
      {[](TDirectProbe& v) { v.SetTBub(OutletSide, v.TBub(OutletSide) - 1.0); }, "outlet bubble temperature"},
      {[](TDirectProbe& v) { v.SetKv_100(0.09); }, "another Kv_100"},
      {[](TDirectProbe& v) { v.SetH_min(0.2); }, "another minimum lift"},
  };
  for (const auto& c : cases) {
    auto changed = Valve(0.1, 0.1);
    changed->CalcCap(false);
    c.Change(*changed);
    // Read after the change, so that a set-up made by the setter itself would not count towards
    // the run.
    const int before = changed->OrificeSetUps;
    changed->CalcCap(false);
    EXPECT_EQ(changed->OrificeSetUps - before, first) << c.Why << ": both limit flows again";
  }
}

TEST_F(DirectOperatedValveInALiquidLine, WithoutTheEpsilonModelTheOrificeRating) {
  auto valve = Valve(0.4, 0.1);
  valve->SetEpsilonModel(false);
  valve->SetAExp({0.0, 3.0, 0.0});
  valve->SetCdExp({0.0, 0.7, 0.0});
  valve->SetOpeningDegree(0.7);
  valve->CalcCap(false);
  // Here the opening is an input that CalcCap leaves alone, while in the tests above it is a
  // result.
  EXPECT_EQ(valve->OpeningDegree(), 0.7) << "no opening is searched";
  // The middle element is 1.61 * 0.7 * 3.0 = 3.381, where 3.0 is the middle value given to
  // SetAExp.
  EXPECT_NEAR(valve->KvExp()[1], 1.61 * 0.7 * 3.0, 1e-12);
  EXPECT_NEAR(valve->CapacityPct(), 100.0 * valve->m_dot() / valve->m_dot_max(), 1e-9);
}

} // namespace
} // namespace fp
