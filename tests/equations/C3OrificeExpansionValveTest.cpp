/*
 * Checks two expansion valve classes that model the flow path as three orifices in series: an
 * inlet port, a regulating orifice and an outlet port. A probe subclass opens their protected
 * steps, so the epsilon factor, the orifice coefficients and the largest mass flow can be tested
 * with invented states and densities. The coefficients have to be calculated before the flow,
 * because the flow calculation reads them. The later tests run complete ratings in an R134a liquid
 * line and compare them with bisection, with a second valve given the same state, or with a closed
 * formula. Pressures are in bar on the valve and in Pa on the refrigerant, hence the factors of
 * 1e5.
 */
#include "equations/C3OrificeExpansionValve.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "LiquidLineTestSupport.h"
#include "ValveTestSupport.h"
#include "model/CDataStorage.h"
#include "model/UModelSettings.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

using LT = TLineType;
using test::Codes;

// An orifice valve with the state a line would have given it; its densities between the orifices
// may follow a law of the pressure instead of the refrigerant.
template <class TValve>
class TOrificeProbe : public test::TWithLineState<TValve> {
public:
  // Density in kg/m3 at a pressure in bar. While it is empty the probe asks the valve's own
  // implementation, so the same probe serves both the invented states and the real line.
  std::function<double(double P)> Density;

  // Sets just the three temperatures (K) that the epsilon cases vary. The other state values stay
  // as they were, so a test that needs pressures or densities has to set them separately.
  void SetTemperatures(double T1, double TBub1, double TBub2) {
    this->FT[InletSide] = T1;
    this->FTBub[InletSide] = TBub1;
    this->FTBub[OutletSide] = TBub2;
  }
  void SetInletEnthalpy(double H1) { this->FH[InletSide] = H1; }
  double Epsilon() const { return this->EpsilonFactor(); }
  // Repeats the two inner steps of a rating without the rest of CalcCap. CalcOrificeKv has to run
  // first because it fills KvExp, from which MaxMassFlow works; clearing the warnings keeps those
  // of an earlier call from being counted again.
  double MaxFlow() {
    this->ClearWarnings();
    this->CalcOrificeKv();
    return this->MaxMassFlow();
  }

protected:
  double OrificeDensity(double P) override { return Density ? Density(P) : TValve::OrificeDensity(P); }
};

using TProbe = TOrificeProbe<T3OrificeExpansionValve>;
using TFloatProbe = TOrificeProbe<TFloatExpansionValve>;

// The orifice coefficient of an area (mm2) and discharge coefficient, and of a Kv (m3/h).
double K(double Cd, double A) { return 1.61 * Cd * A; }
// The factor is the rounded square root of 1000: a Kv is the flow in m3/h of water at 1000 kg/m3
// under 1 bar, so m = Kv sqrt(1000 rho DP) in kg/h. A Kv of 0.2 gives K = 6.32, the figure used in
// the hand calculations further down.
double KOfKv(double Kv) { return 31.6 * Kv; }

TEST(OrificeExpansionValve, NewValves) {
  const T3OrificeExpansionValve valve;
  EXPECT_EQ(valve.ClassName(), "T3OrificeExpansionValve");
  EXPECT_TRUE(valve.IsExpansionDevice());
  EXPECT_TRUE(valve.IgnoreInletKv());
  EXPECT_TRUE(valve.EpsilonModel());
  EXPECT_FALSE(valve.ForceEpsilon1Phase());
  EXPECT_EQ(valve.Refrig(), nullptr);
  const TFloatExpansionValve floatValve;
  EXPECT_EQ(floatValve.ClassName(), "TFloatExpansionValve");
  // The bleed has an area from the start but a Kv of zero, and a zero Kv means that no bleed
  // limits the flow.
  EXPECT_EQ(floatValve.A_bleed(), 13.0);
  EXPECT_EQ(floatValve.Kv_bleed(), 0.0);
}

// Both relations are m = K sqrt(rho DP), solved for the flow or for the drop. With K = 5 and 1100
// kg/m3, 4 bar pass about 332 kg/h; 200 kg/h need (200 / 5)^2 / 1100 = 1.45 bar. A zero K has to
// return a zero drop, since the division would otherwise fail and an absent port could not be left
// out of a series.
TEST(OrificeExpansionValve, OrificeRelations) {
  EXPECT_NEAR(T3OrificeExpansionValve::OrificeMassFlow(4.0, 5.0, 1100.0), 5.0 * std::sqrt(4400.0), 1e-12);
  EXPECT_NEAR(T3OrificeExpansionValve::OrificeDP(200.0, 5.0, 1100.0), 1600.0 / 1100.0, 1e-12);
  EXPECT_EQ(T3OrificeExpansionValve::OrificeDP(200.0, 0.0, 1100.0), 0.0) << "an orifice whose K is zero is none";
}

// The expected factor is 0.72 + 0.28 s^15, where s is the inlet subcooling over the fall of the
// bubble temperature, held between 0 and 1. At half the fall, 0.5^15 is only 3e-5, so the factor
// leaves 0.72 noticeably only when the subcooling comes close to the whole fall. The rows with no
// fall cover the case where s would be a division by zero.
TEST(OrificeExpansionValve, FlashingNarrowsTheRegulatingOrifice) {
  // Bubble temperature 313.15 K at the inlet and 263.15 K at the outlet: a fall of 50 K.
  struct Case {
    double T1, TBub1, TBub2;
    bool Force;
    double Epsilon;
    const char* Why;
  } cases[] = {
      {313.15, 313.15, 263.15, false, 0.72, "saturated liquid at the inlet"},
      {263.15, 313.15, 263.15, false, 1.0, "subcooled by the whole fall"},
      {250.0, 313.15, 263.15, false, 1.0, "subcooled by more than the fall"},
      {288.15, 313.15, 263.15, false, 0.72 + 0.28 * std::pow(0.5, 15.0), "subcooled by half the fall"},
      {315.0, 313.15, 263.15, false, 0.72, "flash gas at the inlet"},
      {313.15, 313.15, 263.15, true, 1.0, "taken as liquid that does not flash"},
      {310.15, 313.15, 313.15, false, 1.0, "no fall of the bubble temperature: nothing can flash"},
      {315.0, 313.15, 313.15, false, 0.72, "no fall, but flashing at the inlet already"},
  };
  for (const auto& c : cases) {
    TProbe valve;
    valve.SetTemperatures(c.T1, c.TBub1, c.TBub2);
    valve.SetForceEpsilon1Phase(c.Force);
    valve.SetKv_100(0.2);
    EXPECT_NEAR(valve.Epsilon(), c.Epsilon, 1e-15) << c.Why;
    // The returned flow is of no interest here; the call is made because it recalculates KvExp
    // with the factor just checked.
    valve.MaxFlow();
    EXPECT_NEAR(valve.KvExp()[1], c.Epsilon * KOfKv(0.2), 1e-12) << c.Why << ": K1 = eps x 31.6 Kv without ports";
  }
}

// Resistances 1/K^2 add up in series, so the regulating orifice is what remains of the valve's
// 1/K^2 after the ports are taken off. With K = 6.32 for the valve and 25.76 for each port, one
// port leaves 6.52 and two leave 6.74. At Kv 1.0 the valve's K of 31.6 exceeds the 18.2 of the two
// ports in series, the remainder turns negative and no root exists, which is why the cap is
// needed.
TEST(OrificeExpansionValve, RegulatingOrificeFromTheValveKv) {
  const double a = KOfKv(0.2);
  const double port = K(0.8, 20.0);
  struct Case {
    double Kv;
    TValveArray A, Cd;
    bool Epsilon;
    double K1;
    bool Capped;
    const char* Why;
  } cases[] = {
      {0.2, {0, 0, 0}, {0, 0, 0}, true, a, false, "no ports: the valve's own K"},
      {0.2, {20, 0, 0}, {0.8, 0, 0}, true, 1.0 / std::sqrt(1 / (a * a) - 1 / (port * port)), false, "inlet port out"},
      {0.2, {20, 0, 20}, {0.8, 0, 0.8}, true, 1.0 / std::sqrt(1 / (a * a) - 2 / (port * port)), false,
       "both ports out in series"},
      {0.0, {20, 0, 20}, {0.8, 0, 0.8}, true, 0.0, false, "no Kv: closed"},
      {1.0, {20, 0, 20}, {0.8, 0, 0.8}, true, 10.0 * port / std::sqrt(2.0), true,
       "the ports pass less than the valve: capped at ten times their series K"},
      {0.2, {20, 3, 20}, {0.8, 0.7, 0.8}, false, K(0.7, 3.0), false, "without the epsilon model: from area and Cd"},
  };
  for (const auto& c : cases) {
    TProbe valve;
    // Holds epsilon at 1, so that K1 shows the series calculation alone and not a value reduced to
    // 0.72 of it.
    valve.SetForceEpsilon1Phase(true);
    valve.SetKv_100(c.Kv);
    valve.SetAExp(c.A);
    valve.SetCdExp(c.Cd);
    valve.SetEpsilonModel(c.Epsilon);
    valve.MaxFlow();
    // The ports take their K from area and Cd in both models; the epsilon switch changes just the
    // source of the regulating orifice.
    EXPECT_NEAR(valve.KvExp()[0], K(c.Cd[0], c.A[0]), 1e-12) << c.Why;
    EXPECT_NEAR(valve.KvExp()[1], c.K1, 1e-9) << c.Why;
    EXPECT_NEAR(valve.KvExp()[2], K(c.Cd[2], c.A[2]), 1e-12) << c.Why;
    EXPECT_EQ(valve.WarnValue().HasWarning(T3OrificeExpansionValve::WarnKvAboveOrificeLimit), c.Capped) << c.Why;
  }
  // The warning compares the Kv the ports pass with the valve's.
  TProbe valve;
  // The two ports in series pass 18.2 / 31.6 = 0.576 m3/h, less than the 1.0 claimed for the
  // valve. The warning carries the first figure as its value and the second as its comparison.
  valve.SetKv_100(1.0);
  valve.SetAExp({20, 0, 20});
  valve.SetCdExp({0.8, 0, 0.8});
  valve.MaxFlow();
  ASSERT_EQ(valve.WarnValue().Count(), 1);
  EXPECT_NEAR(valve.WarnValue().GetDataVal(0), port / std::sqrt(2.0) / 31.6, 1e-12);
  EXPECT_EQ(valve.WarnValue().GetDataComp(0), 1.0);
}

TEST(OrificeExpansionValve, LargestFlowThroughOrificesInSeries) {
  // Liquid of constant density 1100 kg/m3 from 10 to 2 bar: m = sqrt(rho DP) / sqrt(sum 1/K^2).
  const double root = std::sqrt(1100.0 * 8.0);
  // Hand solution for constant density. For K of 5 and 20 the sum is 0.0425, which gives 93.8 /
  // 0.206 = 455 kg/h; an inlet orifice of 30 lowers this to 449 kg/h. Absent orifices must be left
  // out of the list, as a zero would divide by zero.
  auto series = [root](std::initializer_list<double> Ks) {
    double sum = 0.0;
    for (double k : Ks)
      sum += 1.0 / (k * k);
    return root / std::sqrt(sum);
  };
  // A zero K means different things by position: a port with zero K is absent and costs no
  // pressure, while a regulating orifice with zero K is closed and stops the flow.
  struct Case {
    TValveArray K;
    bool IgnoreInlet;
    double m;
    double Tolerance;
    bool Fallback;
    const char* Why;
  } cases[] = {
      {{0, 5, 20}, true, series({5, 20}), 1e-3, false, "regulating and outlet orifice: the fixed point"},
      {{30, 5, 20}, true, series({5, 20}), 1e-3, false, "the inlet orifice ignored"},
      {{0, 5, 0}, true, 5.0 * root, 1e-6, true,
       "no outlet orifice: the fixed point never settles (its mean would be half) and the fallback gives the flow"},
      {{30, 5, 20}, false, series({30, 5, 20}), 1e-3, false, "three orifices: the fixed point"},
      {{0, 5, 20}, false, series({5, 20}), 1e-4, true, "three orifices without an inlet orifice: the fallback"},
      {{30, 0, 20}, true, 0.0, 0.0, false, "the regulating orifice closed"},
      {{30, 0, 20}, false, 0.0, 0.0, false, "the regulating orifice closed, three orifices"},
  };
  for (const auto& c : cases) {
    TProbe valve;
    valve.SetEpsilonModel(false);
    valve.SetCdExp({1, 1, 1});
    // With the epsilon model off and Cd = 1 the coefficient is 1.61 A, so dividing by 1.61 gives
    // each orifice exactly the K of the table.
    valve.SetAExp({c.K[0] / 1.61, c.K[1] / 1.61, c.K[2] / 1.61});
    valve.SetIgnoreInletKv(c.IgnoreInlet);
    valve.SetState(1100.0, 10.0, 2.0);
    valve.Density = [](double) { return 1100.0; };
    const double m = valve.MaxFlow();
    // The relative tolerance vanishes for the closed valves, whose expected flow is 0; the small
    // absolute part keeps the comparison meaningful there.
    EXPECT_NEAR(m, c.m, c.Tolerance * c.m + 1e-12) << c.Why;
    // An iteration count of 20 is the mark that the fixed point did not settle and the fallback
    // supplied the flow. Checking it makes sure that each row takes the path it was written for,
    // not merely that the flow is right.
    EXPECT_EQ(valve.NumIter() == 20, c.Fallback) << c.Why << " (" << valve.NumIter() << " iterations)";
  }
}

// An outlet at or above the inlet pressure is an ordinary operating state: the flow is 0, without
// the root of a negative number and without an entry in the error list.
TEST(OrificeExpansionValve, NoFlowWithoutAPressureDifference) {
  for (const double P2 : {10.0, 12.0}) {
    TProbe valve;
    valve.SetKv_100(0.2);
    valve.SetState(1100.0, 10.0, P2);
    valve.Density = [](double) { return 1100.0; };
    EXPECT_EQ(valve.MaxFlow(), 0.0) << "outlet at " << P2 << " bar";
    EXPECT_TRUE(valve.ErrValue().Empty());
  }
}

TEST(OrificeExpansionValve, FlashingBetweenTheOrificesLowersTheFlow) {
  // The density falls as the liquid flashes below the first orifice.
  const auto density = [](double P) { return 1100.0 - 90.0 * (10.0 - P); };
  for (const bool ignoreInlet : {true, false}) {
    TProbe valve;
    valve.SetEpsilonModel(false);
    valve.SetCdExp({1, 1, 1});
    valve.SetAExp({30 / 1.61, 5 / 1.61, 20 / 1.61});
    valve.SetIgnoreInletKv(ignoreInlet);
    valve.SetState(1100.0, 10.0, 2.0);
    valve.Density = density;
    const double m = valve.MaxFlow();
    // The flow makes the drops over the orifices add up to the pressure difference.
    double dp = 0.0;
    double P = 10.0;
    // Walks downstream and takes off each drop before the next orifice is evaluated, so each
    // density belongs to the pressure in front of its orifice. When the inlet orifice is ignored
    // the walk starts at the regulating orifice, still at 10 bar and therefore at 1100 kg/m3.
    for (std::size_t i = ignoreInlet ? 1 : 0; i < 3; ++i) {
      const double d = T3OrificeExpansionValve::OrificeDP(m, valve.KvExp()[i], i == 0 ? 1100.0 : density(P));
      dp += d;
      P -= d;
    }
    EXPECT_NEAR(dp, 8.0, 8.0 * 3e-3) << (ignoreInlet ? "two orifices" : "three orifices");
    // The bound is the constant-density flow of the same orifices. Lower density behind the first
    // drop makes the later drops larger, so the flow has to stay strictly below it.
    EXPECT_LT(m, std::sqrt(1100.0 * 8.0) / std::sqrt(1.0 / 25.0 + 1.0 / 400.0 + (ignoreInlet ? 0.0 : 1.0 / 900.0)));
  }
}

TEST(OrificeExpansionValve, WithoutPropertiesTheCalculationRecordsAnError) {
  // The plain line-state wrapper is used instead of the probe, because no density law may stand in
  // for the missing refrigerant. CalcCap has to turn the failure into an error entry and leave no
  // floating-point flag raised.
  test::TWithLineState<T3OrificeExpansionValve> valve;
  valve.SetKv_100(0.2);
  valve.SetState(1100.0, 10.0, 2.0);
  valve.Setm_dot(100.0);
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_NO_THROW(valve.CalcCap(false));
  EXPECT_EQ(Codes(valve.ErrValue()), std::vector<int>{ErrorCalculatingComponent});
  EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
}

TEST(OrificeExpansionValve, StorageAndCopies) {
  TFloatExpansionValve valve;
  valve.SetProductID("FL 1");
  valve.SetAExp({20.0, 3.0, 25.0});
  valve.SetCdExp({0.8, 0.7, 0.75});
  valve.SetEpsilonModel(false);
  // Both working switches are set to the opposite of a new valve's values. Only then do the checks
  // after loading and copying show that they were left out, rather than that they happened to
  // agree.
  valve.SetIgnoreInletKv(false);
  valve.SetForceEpsilon1Phase(true);
  valve.SetA_bleed(9.0);
  valve.SetKv_bleed(0.04);
  TDataStorage storage(false, "x");
  valve.SaveToStorage(storage, "S", "F_");

  TFloatExpansionValve loaded;
  loaded.LoadFromStorage(storage, "S", "F_");
  EXPECT_EQ(loaded.ProductID(), "FL 1");
  EXPECT_EQ(loaded.AExp(), (TValveArray{20.0, 3.0, 25.0}));
  EXPECT_EQ(loaded.CdExp(), (TValveArray{0.8, 0.7, 0.75}));
  EXPECT_FALSE(loaded.EpsilonModel());
  EXPECT_TRUE(loaded.IgnoreInletKv()) << "a working switch, not stored";
  EXPECT_FALSE(loaded.ForceEpsilon1Phase()) << "a working switch, not stored";
  EXPECT_EQ(loaded.A_bleed(), 9.0);
  EXPECT_EQ(loaded.Kv_bleed(), 0.04);

  // Reading a section that does not exist resets the areas to zero and the bleed to its defaults,
  // but leaves the epsilon switch as the previous load set it. Loading into a used valve is
  // therefore not the same as loading into a new one.
  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.AExp(), TValveArray{});
  EXPECT_FALSE(loaded.EpsilonModel()) << "a missing switch keeps its value";
  EXPECT_EQ(loaded.A_bleed(), 13.0);
  EXPECT_EQ(loaded.Kv_bleed(), 0.0);

  const auto copy = valve.CreateCopy();
  const auto* floatCopy = dynamic_cast<const TFloatExpansionValve*>(copy.get());
  ASSERT_NE(floatCopy, nullptr);
  EXPECT_EQ(floatCopy->AExp(), valve.AExp());
  EXPECT_EQ(floatCopy->CdExp(), valve.CdExp());
  EXPECT_FALSE(floatCopy->EpsilonModel());
  EXPECT_TRUE(floatCopy->IgnoreInletKv()) << "not copied";
  EXPECT_FALSE(floatCopy->ForceEpsilon1Phase()) << "not copied";
  EXPECT_EQ(floatCopy->A_bleed(), 9.0);
  EXPECT_EQ(floatCopy->Kv_bleed(), 0.04);
}

TEST(OrificeExpansionValve, CandidatesSortByKvOrByTheRegulatingOrifice) {
  // The sort direction is a global setting that other tests read too, so it is kept here and put
  // back after the loop.
  const bool saved = ModelSettings().SortSmallToLarge;
  struct Case {
    double KvA, A1A, KvB, A1B;
    bool SmallToLarge;
    int Sign;
    const char* Why;
  } cases[] = {
      {0.2, 5.0, 0.3, 1.0, true, -1, "both with Kv: the smaller Kv first"},
      {0.2, 5.0, 0.3, 1.0, false, 1, "both with Kv, large first"},
      {0.0, 1.0, 0.3, 5.0, true, -1, "one without Kv: by the regulating orifices"},
      {0.9, 2.0, 0.0, 1.0, true, 1, "by the regulating orifices, not by Kv"},
  };
  // Kv decides only if both valves have one. In the last row 0.9 meets a valve without Kv, so the
  // regulating orifices of 2 and 1 mm2 at equal Cd decide instead.
  for (const auto& c : cases) {
    ModelSettings().SortSmallToLarge = c.SmallToLarge;
    T3OrificeExpansionValve a;
    a.SetKv_100(c.KvA);
    a.SetAExp({0, c.A1A, 0});
    a.SetCdExp({0, 0.7, 0});
    T3OrificeExpansionValve b;
    b.SetKv_100(c.KvB);
    b.SetAExp({0, c.A1B, 0});
    b.SetCdExp({0, 0.7, 0});
    const int result = a.Compare(b);
    EXPECT_EQ((result > 0) - (result < 0), c.Sign) << c.Why;
  }
  ModelSettings().SortSmallToLarge = saved;
}

class OrificeValveInALiquidLine : public test::TInR134aLiquidLine {
protected:
  TRefrigWrapper& Refrig() const { return System->OperatingConditions().Refrig(); }
  // A valve of Kv 0.2 with inlet and outlet ports of 20 mm2 (Cd 0.8), set up for the line.
  template <class TValve>
  void SetUpThreeOrificeValve(TValve& Valve) const {
    // The regulating orifice gets no area of its own; its K follows from the Kv with the ports
    // taken out. CalculationStart then takes the pressures, temperatures and flow from the
    // calculated line, so the tests can read them without calling SetState.
    Valve.SetKv_100(0.2);
    Valve.SetAExp({20.0, 0.0, 20.0});
    Valve.SetCdExp({0.8, 0.0, 0.8});
    Valve.CalculationStart(*System, LT::ltLiquidLine);
  }
};

TEST_F(OrificeValveInALiquidLine, CapacityOfTheOrifices) {
  TProbe valve;
  SetUpThreeOrificeValve(valve);
  valve.SetQe_wanted(System->Qe());
  valve.SetMinCapacityPct(20.0);
  std::feclearexcept(FE_ALL_EXCEPT);
  valve.CalcCap(false);
  EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
  ASSERT_TRUE(valve.ErrValue().Empty());
  EXPECT_TRUE(valve.WarnValue().Empty());

  // The flow by hand: bisection on d1 + d2 = DP with the refrigerant's density after the
  // regulating orifice at the inlet enthalpy.
  const double P1 = valve.P(InletSide);
  const double P2 = valve.P(OutletSide);
  const double H1 = valve.H(InletSide);
  const double K1 = valve.KvExp()[1];
  const double K2 = valve.KvExp()[2];
  // Total drop in bar for a flow in kg/h. The first drop uses the inlet density; the second uses
  // the density at the pressure left behind it, at unchanged enthalpy because throttling does no
  // work. The total rises with the flow, which the bisection relies on.
  auto drops = [&](double m) {
    const double d1 = m * m / (K1 * K1) / valve.Rho(InletSide);
    return d1 + m * m / (K2 * K2) / Refrig().RhoPH((P1 - d1) * 1e5, H1);
  };
  double low = 0.0;
  // The regulating orifice alone under the whole pressure difference passes more than both
  // orifices together, so the answer lies between 0 and this flow.
  double high = K1 * std::sqrt(valve.Rho(InletSide) * (P1 - P2));
  for (int i = 0; i < 100; ++i)
    (drops((low + high) / 2.0) < P1 - P2 ? low : high) = (low + high) / 2.0;
  EXPECT_NEAR(valve.m_dot_max(), low, 2e-3 * low);
  EXPECT_LT(valve.NumIter(), 20);
  EXPECT_NEAR(K1, 0.72 * 1.0 / std::sqrt(1.0 / (6.32 * 6.32) - 2.0 / (25.76 * 25.76)), 1e-3)
      << "3 K of subcooling against a bubble-temperature fall of 50 K: eps 0.72";

  EXPECT_NEAR(valve.m_dot_min(), 0.2 * valve.m_dot_max(), 1e-9);
  EXPECT_NEAR(valve.CapacityPct(), 100.0 * valve.m_dot() / valve.m_dot_max(), 1e-9);
  EXPECT_NEAR(valve.MaxCapacity(), System->Qe() * valve.m_dot_max() / valve.m_dot(), 1e-6);
  EXPECT_NEAR(valve.MinCapacity(), 0.2 * valve.MaxCapacity(), 1e-9);

  valve.CalcCap(true);
  EXPECT_EQ(valve.MaxCapacity(), valve.m_dot_max()) << "capacity as mass flow";
  EXPECT_EQ(valve.MinCapacity(), valve.m_dot_min());
}

TEST_F(OrificeValveInALiquidLine, RatingFromAGivenState) {
  // The line's state handed over explicitly gives the same rating.
  TProbe inLine;
  SetUpThreeOrificeValve(inLine);
  inLine.CalcCap(false);
  T3OrificeExpansionValve given;
  given.SetKv_100(0.2);
  given.SetAExp({20.0, 0.0, 20.0});
  given.SetCdExp({0.8, 0.0, 0.8});
  given.CalculateCapacity(Refrig(), inLine.m_dot(), inLine.Rho(InletSide), inLine.P(InletSide), inLine.T(InletSide),
                          inLine.H(InletSide), inLine.TBub(InletSide), inLine.P(OutletSide), inLine.TBub(OutletSide));
  // Exact equality is intended: the same state must go through the same arithmetic, whichever way
  // it was handed over.
  EXPECT_EQ(given.m_dot_max(), inLine.m_dot_max());
  EXPECT_EQ(given.CapacityPct(), inLine.CapacityPct());
  EXPECT_NEAR(given.Rho(OutletSide), Refrig().RhoPH(inLine.P(OutletSide) * 1e5, inLine.H(InletSide)), 1e-9);
}

// The float valve loses DP_0 ahead of its orifices. The expected flow comes from an orifice valve
// that starts 0.5 bar lower at the same enthalpy, with density and bubble temperature taken at
// that lower pressure. The valve changes its inlet state for this only while it calculates, so the
// values saved beforehand must reappear afterwards.
TEST_F(OrificeValveInALiquidLine, FloatValveBehindItsPrePressureDrop) {
  TFloatProbe valve;
  SetUpThreeOrificeValve(valve);
  valve.SetDP_0(0.5);
  const double P1 = valve.P(InletSide);
  const double H1 = valve.H(InletSide);
  const std::vector<double> inlet{P1, valve.Rho(InletSide), valve.TBub(InletSide), valve.TDew(InletSide),
                                  valve.T(InletSide)};
  valve.CalcCap(false);
  ASSERT_TRUE(valve.ErrValue().Empty());
  EXPECT_EQ((std::vector<double>{valve.P(InletSide), valve.Rho(InletSide), valve.TBub(InletSide),
                                 valve.TDew(InletSide), valve.T(InletSide)}),
            inlet)
      << "the inlet state is the same afterwards";

  // The orifice valve at the pressure behind the drop.
  const double p = (P1 - 0.5) * 1e5;
  T3OrificeExpansionValve behind;
  behind.SetKv_100(0.2);
  behind.SetAExp({20.0, 0.0, 20.0});
  behind.SetCdExp({0.8, 0.0, 0.8});
  behind.CalculateCapacity(Refrig(), valve.m_dot(), Refrig().RhoPH(p, H1), P1 - 0.5, Refrig().TBubH(H1), H1,
                           Refrig().TBubP(p), valve.P(OutletSide), valve.TBub(OutletSide));
  EXPECT_NEAR(valve.m_dot_max(), behind.m_dot_max(), 1e-9 * behind.m_dot_max());

  TProbe orifice;
  SetUpThreeOrificeValve(orifice);
  orifice.CalcCap(false);
  EXPECT_LT(valve.m_dot_max(), orifice.m_dot_max()) << "less pressure difference, less flow";
}

TEST_F(OrificeValveInALiquidLine, FloatValveBleedWithFlashGasAtTheInlet) {
  // The inlet carries 5 % flash gas.
  const auto flashing = [this](TFloatProbe& Valve) {
    const double p1 = Valve.P(InletSide) * 1e5;
    const double H1 = Refrig().HPX(p1, 0.05);
    Valve.SetInletEnthalpy(H1);
    Valve.SetInletQuality(0.05);
    Valve.SetState(Refrig().RhoPH(p1, H1), Valve.P(InletSide), Valve.P(OutletSide));
    Valve.SetTemperatures(Refrig().TBubP(p1), Refrig().TBubP(p1), Valve.TBub(OutletSide));
  };
  const double kvBleed = 0.02;
  // The vapour the bleed passes, rated as its own three orifices, over the inlet quality.
  TFloatProbe reference;
  SetUpThreeOrificeValve(reference);
  flashing(reference);
  const double P1 = reference.P(InletSide);
  const double p1 = P1 * 1e5;
  T3OrificeExpansionValve bleed;
  bleed.SetAExp({13.0, 1.0, 13.0});
  bleed.SetCdExp({1.0, 1.0, 1.0});
  bleed.SetKv_100(kvBleed);
  bleed.SetIgnoreInletKv(false);
  bleed.SetForceEpsilon1Phase(true);
  bleed.CalculateCapacity(Refrig(), reference.m_dot(), 1.0 / Refrig().VDewP(p1), P1, Refrig().TDewP(p1),
                          Refrig().HDewP(p1), Refrig().TBubP(p1), reference.P(OutletSide),
                          Refrig().TBubP(reference.P(OutletSide) * 1e5));
  // All flash gas has to leave through the bleed. At a quality of 0.05 each kg/h of vapour belongs
  // to 20 kg/h of total flow, so the valve's limit is the bleed's vapour flow divided by the
  // quality.
  const double bleedLimit = bleed.m_dot_max() / Refrig().XPH(p1, reference.H(InletSide));

  struct Case {
    double Kv_bleed, Override;
    bool SaturatedInlet;
    bool Limited;
    const char* Why;
  } cases[] = {
      {0.0, 0.0, true, false, "no bleed"},
      {kvBleed, 0.0, true, true, "the bleed limits the flow"},
      {kvBleed, -1.0, true, false, "the diagnostics remove the bleed"},
      {0.0, kvBleed, true, true, "the diagnostics give every valve a bleed"},
      {0.0, 0.0, false, false, "no bleed, the two-phase density at the inlet"},
  };
  // Filled by the rows without a limit and read by the last row, so the two-phase density row has
  // to stay behind them.
  double unlimitedSaturated = 0.0;
  for (const auto& c : cases) {
    // An override of 0 leaves the valve's own bleed, a negative one removes it and a positive one
    // replaces it. Both settings are global and fall back at the end of each pass.
    const TScopedSetting<double> kvOverride(ModelSettings().FloatBleedKvOverride, c.Override);
    const TScopedSetting<bool> saturated(ModelSettings().FloatSaturatedLiquidInlet, c.SaturatedInlet);
    TFloatProbe valve;
    SetUpThreeOrificeValve(valve);
    flashing(valve);
    valve.SetKv_bleed(c.Kv_bleed);
    const double twoPhaseDensity = valve.Rho(InletSide);
    valve.CalcCap(false);
    ASSERT_TRUE(valve.ErrValue().Empty()) << c.Why;
    EXPECT_EQ(valve.Kv_bleed(), c.Kv_bleed) << c.Why << ": the valve's own bleed stays";
    EXPECT_EQ(valve.Rho(InletSide), twoPhaseDensity) << c.Why << ": the inlet state is the same afterwards";
    if (c.Limited) {
      EXPECT_NEAR(valve.m_dot_max(), bleedLimit, 1e-9 * bleedLimit) << c.Why;
      EXPECT_NEAR(valve.CapacityPct(), 100.0 * valve.m_dot() / bleedLimit, 1e-6) << c.Why;
    } else if (c.SaturatedInlet) {
      unlimitedSaturated = valve.m_dot_max();
    } else {
      // Without a bleed and without outlet-side flashing the flow scales with sqrt(rho1).
      EXPECT_LT(valve.m_dot_max(), unlimitedSaturated) << c.Why;
    }
  }
  EXPECT_LT(bleedLimit, unlimitedSaturated) << "the case must show a real limit";
  // Saturated liquid in place of the flashing inlet: eps 0.72 and the bubble density.
  TFloatProbe valve;
  SetUpThreeOrificeValve(valve);
  flashing(valve);
  // Without ports a single orifice with K = 0.72 x 6.32 = 4.55 remains, which has a closed
  // solution. The scoped settings have ended, so the expected bubble density also checks the
  // default choice of inlet density.
  valve.SetAExp({});
  valve.SetCdExp({});
  valve.CalcCap(false);
  const double rhoLiquid = 1.0 / Refrig().VBubP(p1);
  const double expected = 0.72 * 6.32 * std::sqrt(rhoLiquid * (P1 - valve.P(OutletSide)));
  EXPECT_NEAR(valve.m_dot_max(), expected, 1e-5 * expected)
      << "one orifice (no ports): m = eps 31.6 Kv sqrt(rho' DP)";
}

} // namespace
} // namespace fp
