/*
 * Checks a basic valve that relates mass flow, inlet pressure, outlet pressure and Kv through the
 * Kv sizing law with choking, expansion, two-phase and piping factors. The expected figures come
 * from hand formulas kept apart from the valve, and the other three questions are checked by
 * solving back from a calculated mass flow. Servo-operated valves add an opening curve between two
 * differential pressures, and their last call can influence the next one. Further tests cover
 * storage, copying, sorting and the forward and backward march through a line. Pressures are in
 * bar, flows in kg/h; warnings report their pressures in Pa.
 */
#include "equations/CBasicValve.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ValveTestSupport.h"
#include "model/CDataStorage.h"
#include "model/CRefrigerationSystem.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UModelSettings.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"
#include "properties/UMath.h"

namespace fp {
namespace {

using FF = TFluidFlow;
using NFT = TNetExpansionFactorType;

using TTestValve = test::TWithLineState<TBasicValve>;
using test::Codes;
using test::KvLaw;

// A valve with Kv_100 and the fluid of a line: saturation pressure 4 bar, critical pressure
// 40 bar, heat-capacity ratio 1.3.
std::unique_ptr<TTestValve> Valve(double Kv_100, NFT Type = NFT::nftEN60534) {
  // Each call returns a fresh valve, so no result, warning or opening degree of an earlier
  // calculation reaches the next case. The fluid data are needed for choking: the liquid ratio
  // uses both pressures, the vapour ratio the heat-capacity ratio.
  auto valve = std::make_unique<TTestValve>();
  valve->SetKv_100(Kv_100);
  valve->SetNetExpansionFactorType(Type);
  valve->SetP_sat(4.0);
  valve->SetP_crit(40.0);
  valve->SetSpecHeatRatio(1.3);
  return valve;
}


// ---- hand formulas of the sizing law, written out independently of the valve ----

// Liquid choking: x_ch = F_L^2 (1 - F_F Psat / P1) with F_F = 0.96 - 0.28 sqrt(Psat / Pcrit).
double LiquidChokedRatio(double P1, double Psat = 4.0, double Pcrit = 40.0, double FL = 0.9) {
  // The local name hides the flow-type alias FF inside this function. With the defaults F_F is
  // 0.8715, so at 10 bar the ratio is 0.81 x (1 - 0.3486) = 0.528 and the liquid chokes below 4.72
  // bar.
  const double FF = 0.96 - 0.28 * std::sqrt(Psat / Pcrit);
  return FL * FL * (1.0 - FF * Psat / P1);
}

// The mass flux of an ideal gas through a nozzle (Saint-Venant and Wantzel) at pressure ratio r,
// in units of sqrt(P1 rho1).
double NozzleFlux(double Kappa, double r) {
  // Holds from r = 1, where the flux is zero, down to the critical ratio, where it is largest.
  // Below that the formula would fall again although a real nozzle stays at its maximum, so the
  // choked cases pass the critical ratio instead of the real one.
  return std::sqrt(2.0 * Kappa / (Kappa - 1.0) * (std::pow(r, 2.0 / Kappa) - std::pow(r, (Kappa + 1.0) / Kappa)));
}
// For a heat-capacity ratio of 1.3 this is 0.546: such a gas chokes once the outlet falls below
// about 55 % of the inlet pressure.
double CriticalPressureRatio(double Kappa) { return std::pow(2.0 / (Kappa + 1.0), Kappa / (Kappa - 1.0)); }

TEST(BasicValve, NewValve) {
  const TBasicValve valve;
  EXPECT_EQ(valve.ClassName(), "TBasicValve");
  EXPECT_EQ(valve.LiqPresRecoveryFac(), 0.9);
  EXPECT_EQ(valve.DiffPresRatioFac(), 0.65);
  EXPECT_EQ(valve.NetExpansionFactorType(), NFT::nftEN60534);
  EXPECT_EQ(valve.OpeningDegree(), 1.0);
  EXPECT_FALSE(valve.CanBeExpansionValve());
  EXPECT_FALSE(valve.ReducerExpander());
  EXPECT_EQ(valve.MinOperatingTemp(), -273.15);
  EXPECT_EQ(valve.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(valve.MaxWorkingPressureGauge(), 1000.0);
  EXPECT_EQ(valve.Kv_min(), 0.0);
  EXPECT_EQ(valve.DP_0(), 0.0);
  EXPECT_EQ(valve.DP_100(), 0.0);
}

// Zero and negative values give the default instead of being stored, since a zero factor would
// make the valve choke at no flow. There is no upper limit: 1.2 is kept as given.
TEST(BasicValve, FactorSettersKeepAPositiveValueOrTheDefault) {
  TBasicValve valve;
  struct Case {
    double Value, FL, xT;
  } cases[] = {{0.7, 0.7, 0.7}, {0.0, 0.9, 0.65}, {-1.0, 0.9, 0.65}, {1.2, 1.2, 1.2}};
  for (const auto& c : cases) {
    valve.SetLiqPresRecoveryFac(c.Value);
    valve.SetDiffPresRatioFac(c.Value);
    EXPECT_EQ(valve.LiqPresRecoveryFac(), c.FL) << c.Value;
    EXPECT_EQ(valve.DiffPresRatioFac(), c.xT) << c.Value;
  }
}

// ---- the law of one evaluation ----

TEST(BasicValve, LiquidFlowAndItsChokedLimit) {
  struct Case {
    double P1, P2;
    bool Choked;
    const char* Why;
  } cases[] = {
      {10.0, 8.0, false, "2 bar across: the plain Kv law"},
      {10.0, 5.0, false, "just above the choked outlet pressure (4.72 bar)"},
      {10.0, 3.0, true, "below it: the flow no longer grows"},
      {10.0, 0.5, true, "far below it: the same choked flow"},
  };
  const double rho = 1200.0;
  for (const auto& c : cases) {
    auto valve = Valve(2.0);
    const double x = LiquidChokedRatio(c.P1);
    // A choked liquid passes what the drop at the onset would drive. At 10 bar that is 5.28 bar
    // and about 5030 kg/h, whether the outlet is at 3 or at 0.5 bar; unchoked, 2 bar drive about
    // 3096 kg/h.
    const double expected = c.Choked ? KvLaw(2.0, 1.0, rho, x * c.P1) : KvLaw(2.0, 1.0, rho, c.P1 - c.P2);
    EXPECT_NEAR(valve->MassFlow(FF::ffIncompressible, rho, c.P1, c.P2), expected, 1e-9 * expected) << c.Why;
    EXPECT_NEAR(valve->P_2_choked(), c.P1 * (1.0 - x), 1e-12) << c.Why;
    EXPECT_EQ(valve->Choked(), c.Choked) << c.Why;
    EXPECT_EQ(valve->WarnValue().HasWarning(TBasicValve::WarnChoked), c.Choked) << c.Why;
    EXPECT_EQ(valve->NetExpansionFactor(), 1.0) << c.Why;
  }
}

TEST(BasicValve, NegativeLiquidChokedRatioChokesAtFourTenthsOfTheInlet) {
  // At 3 bar the vapour pressure of 4 bar makes x_ch = 0.81 (1 - 0.8715 * 4/3) negative.
  ASSERT_LT(LiquidChokedRatio(3.0), 0.0);
  // Both flow types share the liquid choked ratio and therefore its substitute. A negative ratio
  // would place the onset of choking above the inlet pressure, so 0.6 is used instead: at 3 bar
  // inlet the valve chokes below 1.2 bar.
  for (FF flow : {FF::ffIncompressible, FF::ffTwoPhaseHomogeneous}) {
    auto valve = Valve(2.0);
    const double m = valve->MassFlow(flow, 1200.0, 3.0, 2.0);
    EXPECT_DOUBLE_EQ(valve->P_2_choked(), 0.4 * 3.0);
    EXPECT_DOUBLE_EQ(valve->DPr_choked(), 0.6);
    EXPECT_FALSE(valve->Choked());
    EXPECT_NEAR(m, KvLaw(2.0, 1.0, 1200.0, 1.0), 1e-9);
    valve->MassFlow(flow, 1200.0, 3.0, 1.0);
    EXPECT_TRUE(valve->Choked()) << "below 1.2 bar";
  }
}

TEST(BasicValve, VapourExpansionFactors) {
  const double kappa = 1.3;
  const double rho = 20.0, P1 = 10.0, Kv = 3.0;
  // With x_T = 0.65 and a heat-capacity ratio of 1.3 the EN 60534 vapour chokes at x = 0.604. From
  // 10 bar that is an outlet of 3.96 bar, so the row at 3 bar is choked and the row at 8 bar is
  // not. At 8 bar Y is 1 - 0.2 / 1.811 = 0.890.
  const double xEN = kappa / 1.4 * 0.65;
  const double rCrit = CriticalPressureRatio(kappa);
  // The isothermal flow is largest at this pressure ratio, 0.607. Put into Y = r sqrt(ln(1/r) / (1
  // - r)) it gives 0.6837, the choked factor in the table.
  const double rIso = std::exp(-0.5);
  struct Case {
    NFT Type;
    double P2;
    double Expected;  // kg/h
    bool Choked;
    const char* Why;
  } cases[] = {
      {NFT::nftEN60534, 8.0, KvLaw(Kv, 1.0 - 0.2 / (3.0 * xEN), rho, 2.0), false, "EN 60534: Y = 1 - x / (3 x_ch)"},
      {NFT::nftEN60534, 3.0, KvLaw(Kv, 2.0 / 3.0, rho, xEN * P1), true, "EN 60534 choked: Y = 2/3 at x_ch"},
      // Isentropic: the Kv law with Y is the nozzle flow of an ideal gas.
      {NFT::nftIsentropic, 8.0, 31.6 * Kv * NozzleFlux(kappa, 0.8) / std::sqrt(2.0) * std::sqrt(P1 * rho), false,
       "isentropic nozzle flow"},
      {NFT::nftIsentropic, 9.999999, 31.6 * Kv * NozzleFlux(kappa, 0.9999999) / std::sqrt(2.0) * std::sqrt(P1 * rho),
       false, "isentropic close to no pressure drop"},
      {NFT::nftIsentropic, 2.0, 31.6 * Kv * NozzleFlux(kappa, rCrit) / std::sqrt(2.0) * std::sqrt(P1 * rho), true,
       "isentropic choked: the flow of the critical ratio"},
      {NFT::nftIsothermal, 8.0, KvLaw(Kv, 0.8 * std::sqrt(std::log(1.0 / 0.8) / 0.2), rho, 2.0), false,
       "isothermal: Y = r sqrt(ln(1/r) / (1 - r))"},
      {NFT::nftIsothermal, 2.0, KvLaw(Kv, 0.6837, rho, (1.0 - rIso) * P1), true, "isothermal choked: Y = 0.6837"},
      {NFT::nftVarnolt, 8.0, KvLaw(Kv, 1.0 / (1.0 + 1.23 * 0.04), rho, 2.0), false, "Y = 1 / (1 + 1.23 x^2)"},
      {NFT::nftVarnolt, 2.0, 31.6 * Kv * NozzleFlux(kappa, rCrit) / std::sqrt(2.0) * std::sqrt(P1 * rho), true,
       "choked like the isentropic model"},
      {NFT::nftNone, 2.0, KvLaw(Kv, 1.0, rho, 8.0), false, "no expansion factor, no choking above 0 bar"},
  };
  // The nozzle rows divide by sqrt(2) because the flux of a frictionless nozzle is sqrt(2 rho DP),
  // while the Kv law carries its constant in the 31.6. The row at 9.999999 bar guards the limit of
  // no drop, where Y becomes a quotient of two vanishing numbers.
  for (const auto& c : cases) {
    // Expansion flow has to follow the vapour law in each model, so the whole table is run for
    // both flow types.
    for (FF flow : {FF::ffCompressible, FF::ffExpansion}) {
      auto valve = Valve(Kv, c.Type);
      std::feclearexcept(FE_ALL_EXCEPT);
      const double m = valve->MassFlow(flow, rho, P1, c.P2);
      EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
      EXPECT_NEAR(m, c.Expected, 1e-9 * c.Expected) << c.Why;
      EXPECT_EQ(valve->Choked(), c.Choked) << c.Why;
    }
  }
}

TEST(BasicValve, IsothermalAndIsentropicFlowsJoinTheirChokedFlows) {
  // Just above and below the critical ratio the two formulas give the same flow (the isothermal
  // choked factor is quoted as 0.6837 for 0.683725).
  const double rho = 20.0, P1 = 10.0;
  // The isentropic join is exact, so rounding alone separates the two sides. The isothermal join
  // keeps a step of about 4e-5 from the rounded choked factor and needs the wider tolerance.
  for (auto [type, tolerance] : {std::pair{NFT::nftIsentropic, 1e-9}, std::pair{NFT::nftIsothermal, 5e-5}}) {
    auto valve = Valve(3.0, type);
    // This call serves to obtain the onset of choking, which depends on the inlet state and not on
    // the outlet pressure given. The next two calls then step 1e-9 bar to either side of it.
    valve->MassFlow(FF::ffCompressible, rho, P1, 5.0);
    const double onset = valve->P_2_choked();
    const double above = valve->MassFlow(FF::ffCompressible, rho, P1, onset + 1e-9);
    EXPECT_FALSE(valve->Choked());
    const double below = valve->MassFlow(FF::ffCompressible, rho, P1, onset - 1e-9);
    EXPECT_TRUE(valve->Choked());
    EXPECT_NEAR(above, below, tolerance * below) << EnumName(type);
  }
}

// With this type the choked ratio is 1 for each flow type tried, so choking would begin at 0 bar.
// That holds for liquid too, although the fluid has a saturation pressure from which a ratio could
// be calculated.
TEST(BasicValve, NoExpansionModelMeansNoChokedRatio) {
  for (FF flow : {FF::ffIncompressible, FF::ffCompressible, FF::ffTwoPhaseWet}) {
    auto valve = Valve(3.0, NFT::nftNone);
    valve->MassFlow(flow, 20.0, 10.0, 1.0);
    EXPECT_EQ(valve->DPr_choked(), 1.0) << EnumName(flow);
    EXPECT_EQ(valve->P_2_choked(), 0.0) << EnumName(flow);
    EXPECT_EQ(valve->NetExpansionFactor(), 1.0) << EnumName(flow);
    EXPECT_FALSE(valve->Choked()) << EnumName(flow);
  }
}

TEST(BasicValve, WetReturnCorrection) {
  // C_tp = n / sqrt(b) sqrt(rho_G / rho), b = (2n - 1)^0.631 up to n = 5, else (23n - 34)^0.3155;
  // Y mixes the vapour's EN 60534 factor with 1 by the inlet quality.
  const double rhoG = 8.0, rho = 100.0, P1 = 3.0, P2 = 2.9;
  // Choked ratio of the pure vapour, 0.604. In the last row x is 0.0333, so the vapour's factor is
  // 0.9816 and a quarter of vapour gives Y = 0.75 + 0.25 x 0.9816 = 0.9954.
  const double xg = 1.3 / 1.4 * 0.65;
  struct Case {
    double n, X, Ctp, Y;
    const char* Why;
  } cases[] = {
      {5.0, 0.0, 5.0 / std::sqrt(std::pow(9.0, 0.631)) * std::sqrt(rhoG / rho), 1.0, "n 5: first branch, dry inlet"},
      {6.0, 0.0, 6.0 / std::sqrt(std::pow(104.0, 0.3155)) * std::sqrt(rhoG / rho), 1.0, "n 6: second branch"},
      {4.0, 0.25, 4.0 / std::sqrt(std::pow(7.0, 0.631)) * std::sqrt(rhoG / rho),
       0.75 + 0.25 * (1.0 - (0.1 / 3.0) / (3.0 * xg)), "a quarter vapour"},
  };
  // The two branches meet at n = 5: 23 x 5 - 34 is 81, the square of 2 x 5 - 1 = 9, and the
  // exponent 0.3155 is half of 0.631. Moving the switching point or one exponent alone would put a
  // step into the flow.
  for (const auto& c : cases) {
    auto valve = Valve(5.0);
    valve->Setn_circ(c.n);
    valve->SetRho_G(rhoG);
    valve->SetInletQuality(c.X);
    const double m = valve->MassFlow(FF::ffTwoPhaseWet, rho, P1, P2);
    EXPECT_NEAR(valve->TwoPhaseCorrection(), c.Ctp, 1e-12) << c.Why;
    EXPECT_NEAR(valve->NetExpansionFactor(), c.Y, 1e-12) << c.Why;
    EXPECT_NEAR(m, KvLaw(5.0, c.Y * c.Ctp, rho, P1 - P2), 1e-9 * m) << c.Why;
    // A wet return has no choked limit here, even though its expansion factor is derived from the
    // vapour's choked ratio.
    EXPECT_EQ(valve->DPr_choked(), 1.0) << c.Why;
  }
}

TEST(BasicValve, PipingGeometryOfAReducerAndExpander) {
  // A 25 mm valve between 50 mm pipes: a = b = 0.25, sum zeta = 0.5 (0.75)^2 + (0.75)^2 = 0.84375;
  // F_P = 1 / sqrt(1 + 0.84375 / 0.0016 (Kv / 625)^2).
  const double Kv = 20.0, rho = 1200.0;
  // Kv / d^2 is 20 / 625 = 0.032, its square 0.001024, and the term under the root becomes 1.54.
  // The fittings thus cost about a fifth of the flow.
  const double FP = 1.0 / std::sqrt(1.0 + 0.84375 / 0.0016 * std::pow(Kv / 625.0, 2));
  struct Case {
    double Dreducer, Dexpander, FP;
    const char* Why;
  } cases[] = {
      {50.0, 50.0, FP, "reducer and expander"},
      {0.0, 0.0, 1.0, "no pipe diameters given: the bore does not change"},
      {25.0, 25.0, 1.0, "pipes of the valve's bore"},
  };
  // A pipe diameter of zero counts as not given and must not be read as a pipe of zero bore; the
  // factor then stays at 1, as it does for pipes equal to the valve's bore.
  for (const auto& c : cases) {
    auto valve = Valve(Kv);
    valve->SetD_valve(25.0);
    valve->SetReducerExpander(true);
    valve->SetD_reducer(c.Dreducer);
    valve->SetD_expander(c.Dexpander);
    const double m = valve->MassFlow(FF::ffIncompressible, rho, 10.0, 9.0);
    EXPECT_NEAR(valve->PipingFactor(), c.FP, 1e-12) << c.Why;
    EXPECT_NEAR(m, KvLaw(Kv, c.FP, rho, 1.0), 1e-9 * m) << c.Why;
  }
  EXPECT_NEAR(FP, 0.8058, 1e-4);

  // Without the flag, or without a bore, the fittings do not count.
  auto plain = Valve(Kv);
  plain->SetD_valve(25.0);
  plain->SetD_reducer(50.0);
  plain->SetD_expander(50.0);
  plain->MassFlow(FF::ffIncompressible, rho, 10.0, 9.0);
  EXPECT_EQ(plain->PipingFactor(), 1.0);
  auto noBore = Valve(Kv);
  // The flag is set but the valve has no bore, and the formula divides by its square. The factor
  // has to fall back to 1 before that division, which the cleared floating-point flags prove.
  noBore->SetReducerExpander(true);
  noBore->SetD_reducer(50.0);
  std::feclearexcept(FE_ALL_EXCEPT);
  noBore->MassFlow(FF::ffIncompressible, rho, 10.0, 9.0);
  EXPECT_EQ(noBore->PipingFactor(), 1.0);
  EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
}

TEST(BasicValve, FittingsLowerTheLiquidChokedRatio) {
  // F_LP = F_L / sqrt(1 + F_L^2 / 0.0016 zeta1 (Kv/d^2)^2) with zeta1 = 0.5 (1-a)^2 + (1 - a^2),
  // and x_ch = (F_LP / F_P)^2 (1 - F_F Psat / P1).
  const double Kv = 20.0, r = std::pow(Kv / 625.0, 2);
  // With an area ratio of 0.25 the inlet fitting has zeta1 = 0.281 + 0.9375 = 1.219. The second
  // part is the change in velocity pressure at the inlet alone; it does not appear in the sum for
  // F_P, where it cancels between two equal pipes.
  const double zeta1 = 0.5 * 0.5625 + (1.0 - 0.0625);
  const double FLP = 0.9 / std::sqrt(1.0 + 0.81 / 0.0016 * zeta1 * r);
  const double FP = 1.0 / std::sqrt(1.0 + 0.84375 / 0.0016 * r);
  auto valve = Valve(Kv);
  valve->SetD_valve(25.0);
  valve->SetReducerExpander(true);
  valve->SetD_reducer(50.0);
  valve->SetD_expander(50.0);
  valve->MassFlow(FF::ffIncompressible, 1200.0, 10.0, 9.0);
  // F_L is passed as 1 so that the helper returns just the bracket, 0.651; the fittings' own
  // factor (F_LP / F_P)^2 = 0.764 then replaces F_L^2 = 0.81. The ratio falls from 0.528 to 0.498.
  const double x = LiquidChokedRatio(10.0, 4.0, 40.0, 1.0) * std::pow(FLP / FP, 2);
  EXPECT_NEAR(valve->DPr_choked(), x, 1e-12);

  // EN 60534 vapour: x_TP = (x_T / F_P^2) / (1 + x_T zeta1 / 0.0018 (Kv/d^2)^2).
  valve->MassFlow(FF::ffCompressible, 20.0, 10.0, 9.0);
  // For the vapour the correction works the other way: x_TP is 1.001 / 1.451 = 0.690, so the
  // choked ratio rises from 0.604 to 0.641. The name of the test speaks of the liquid only.
  const double xTP = (0.65 / (FP * FP)) / (1.0 + 0.65 * zeta1 / 0.0018 * r);
  EXPECT_NEAR(valve->DPr_choked(), 1.3 / 1.4 * xTP, 1e-12);
}

// ---- the four questions ----

struct TRatingCase {
  FF Flow;
  NFT Type;
  double Rho, P1, P2;
  const char* Why;
};

// One state for each combination of flow type and expansion model, with drops small enough not to
// choke. Past choking many outlet pressures give the same flow, so an outlet pressure could not be
// found back from it.
const TRatingCase RatingCases[] = {
    {FF::ffIncompressible, NFT::nftEN60534, 1200.0, 12.0, 10.5, "liquid"},
    {FF::ffTwoPhaseHomogeneous, NFT::nftEN60534, 300.0, 12.0, 11.0, "two-phase mixture"},
    {FF::ffCompressible, NFT::nftEN60534, 15.0, 3.0, 2.4, "vapour, EN 60534"},
    {FF::ffCompressible, NFT::nftIsentropic, 15.0, 3.0, 2.7, "vapour, isentropic"},
    {FF::ffCompressible, NFT::nftIsothermal, 15.0, 3.0, 2.9, "vapour, isothermal"},
    {FF::ffCompressible, NFT::nftVarnolt, 15.0, 3.0, 2.7, "vapour, own model"},
    {FF::ffExpansion, NFT::nftNone, 1100.0, 12.0, 8.0, "expansion without expansion factor"},
};

TEST(BasicValve, OutletInletPressureAndKvAnswerTheMassFlow) {
  for (const auto& c : RatingCases) {
    auto valve = Valve(4.0, c.Type);
    const double m = valve->MassFlow(c.Flow, c.Rho, c.P1, c.P2);
    ASSERT_GT(m, 0.0) << c.Why;
    ASSERT_FALSE(valve->Choked()) << c.Why;

    // A second valve answers the reverse questions, so it cannot profit from results the first one
    // holds. Every answer is compared with the state that produced the flow.
    auto rated = Valve(4.0, c.Type);
    EXPECT_NEAR(rated->Pout(c.Flow, m, c.Rho, c.P1), c.P2, 1e-6) << c.Why << ": outlet pressure";
    EXPECT_NEAR(rated->DP(c.Flow, m, c.Rho, c.P1), c.P1 - c.P2, 1e-6) << c.Why << ": pressure drop";
    EXPECT_NEAR(rated->Pin(c.Flow, m, c.Rho, c.P2), c.P1, 1e-6) << c.Why << ": inlet pressure";
    EXPECT_NEAR(rated->Kv(c.Flow, m, c.Rho, c.P1, c.P2), 4.0, 1e-6) << c.Why << ": Kv";
    // The order in which the two arguments are evaluated does not matter: the Kv call before has
    // already left this figure in the valve, and the same question gives the same result again.
    EXPECT_EQ(rated->KvCalculated(), rated->Kv(c.Flow, m, c.Rho, c.P1, c.P2)) << c.Why;
    // A smaller Kv passes the flow with a larger drop; the Kv solution finds it back.
    const double P2smaller = rated->Pout(c.Flow, 3.2, m, c.Rho, c.P1);
    EXPECT_LT(P2smaller, c.P2) << c.Why;
    EXPECT_FALSE(rated->Choked()) << c.Why;
    EXPECT_NEAR(rated->Kv(c.Flow, m, c.Rho, c.P1, P2smaller), 3.2, 1e-6) << c.Why;
    EXPECT_TRUE(rated->ErrValue().Empty()) << c.Why;
  }
}

// Asks for 20 % more than the valve can pass at 3 bar. Whether an answer exists depends on which
// end is fixed: lowering the outlet or opening the valve does not help, raising the inlet does.
TEST(BasicValve, MoreThanTheChokedFlow) {
  auto valve = Valve(4.0);
  const double rho = 15.0, P1 = 3.0;
  valve->MassFlow(FF::ffCompressible, rho, P1, 0.5);
  ASSERT_TRUE(valve->Choked());
  const double choked = valve->MassFlow(FF::ffCompressible, rho, P1, 0.5);
  const double onset = valve->P_2_choked();

  // Downstream: no outlet pressure passes more; the onset of choking is the answer.
  EXPECT_DOUBLE_EQ(valve->Pout(FF::ffCompressible, 1.2 * choked, rho, P1), onset);
  EXPECT_TRUE(valve->Choked());
  EXPECT_EQ(Codes(valve->WarnValue()), std::vector<int>{TBasicValve::WarnChoked});
  EXPECT_NEAR(valve->mDot_choked(), choked, 1e-9 * choked);
  EXPECT_DOUBLE_EQ(valve->DP(FF::ffCompressible, 1.2 * choked, rho, P1), P1 - onset);

  // The Kv for it: even fully open the valve chokes.
  EXPECT_EQ(valve->Kv(FF::ffCompressible, 1.2 * choked, rho, P1, onset), 4.0);
  EXPECT_TRUE(valve->Choked());

  // Upstream: a higher inlet pressure does pass it, choked.
  const double P1needed = valve->Pin(FF::ffCompressible, 1.2 * choked, rho, onset);
  EXPECT_TRUE(valve->Choked());
  EXPECT_TRUE(valve->WarnValue().HasWarning(TBasicValve::WarnChoked));
  auto check = Valve(4.0);
  EXPECT_NEAR(check->MassFlow(FF::ffCompressible, rho, P1needed, onset), 1.2 * choked, 1e-4)
      << "the inlet pressure found passes the flow";
  EXPECT_GT(P1needed, P1);
}

TEST(BasicValve, ExplicitKvBelowTheMinimum) {
  auto valve = Valve(4.0);
  valve->SetKv_min(1.0);
  // A refused Kv gives a neutral result along with the error: Pout returns the inlet pressure, Pin
  // the outlet pressure and MassFlow zero. Callers must look at the error list, as the numbers
  // alone look like a valve without a drop. The limit is 0.99 Kv_min, which leaves room for
  // rounding.
  EXPECT_EQ(valve->Pout(FF::ffIncompressible, 0.98, 2000.0, 1200.0, 12.0), 12.0);
  EXPECT_EQ(Codes(valve->ErrValue()), std::vector<int>{TBasicValve::ErrKvBelowMinimum});
  EXPECT_EQ(valve->Pin(FF::ffIncompressible, 0.98, 2000.0, 1200.0, 10.0), 10.0);
  EXPECT_EQ(valve->MassFlow(FF::ffIncompressible, 0.98, 1200.0, 12.0, 10.0), 0.0);
  EXPECT_EQ(Codes(valve->ErrValue()), std::vector<int>{TBasicValve::ErrKvBelowMinimum});
  EXPECT_GT(valve->MassFlow(FF::ffIncompressible, 0.99, 1200.0, 12.0, 10.0), 0.0) << "0.99 Kv_min is accepted";
  EXPECT_TRUE(valve->ErrValue().Empty()) << "each operation starts with empty lists";
}

TEST(BasicValve, OutletPressureThatCannotBeFound) {
  // Without expansion model nothing chokes; more than the valve passes down to 0 bar has no
  // outlet pressure.
  auto valve = Valve(1.0, NFT::nftNone);
  // The flow with an outlet at 0 bar, about 1413 kg/h, is the most the valve passes from 2 bar.
  // Twice that has no solution, so Pout is undefined, and DP has to hand this on instead of
  // subtracting from it.
  const double most = valve->MassFlow(FF::ffIncompressible, 1000.0, 2.0, 0.0);
  EXPECT_FALSE(IsDefined(valve->Pout(FF::ffIncompressible, 2.0 * most, 1000.0, 2.0)));
  EXPECT_EQ(Codes(valve->ErrValue()), std::vector<int>{TBasicValve::ErrOutletPressureNotFound});
  EXPECT_FALSE(IsDefined(valve->DP(FF::ffIncompressible, 2.0 * most, 1000.0, 2.0)));
}

// ---- servo-operated valves between DP_0 and DP_100 ----

// A valve that starts to open at 0.2 bar and is fully open from 1 bar, its relative
// differential pressure equal to its opening degree (or its square).
std::unique_ptr<TTestValve> ServoValve(double Quadratic = 0.0) {
  auto valve = Valve(4.0);
  valve->SetDP_0(0.2);
  valve->SetDP_100(1.0);
  // The six coefficients belong to rising powers of the opening degree, starting with the
  // constant. The second alone makes the relative differential pressure equal to the opening, the
  // third alone equal to its square. The argument only selects between the two; its size has no
  // effect.
  valve->SetOpeningCurve(Quadratic > 0.0 ? TOpeningCurve{0.0, 0.0, 1.0, 0.0, 0.0, 0.0}
                                         : TOpeningCurve{0.0, 1.0, 0.0, 0.0, 0.0, 0.0});
  return valve;
}

TEST(BasicValve, MassFlowOfAPartlyOpenValve) {
  const double rho = 1200.0, P1 = 10.0;
  // About 4379 kg/h. It is the reference for the whole opening range: in between, the flow is the
  // opening degree times this value, not the Kv law at the actual pressure drop.
  const double mMax = KvLaw(4.0, 1.0, rho, 1.0);  // fully open at DP_100
  struct Case {
    double DP;
    bool Quadratic;
    double OD;
    TValveState State;
    const char* Why;
  } cases[] = {
      {0.6, false, 0.5, TValveState::vsPartlyopen, "half way between DP_0 and DP_100"},
      {0.6, true, std::sqrt(0.5), TValveState::vsPartlyopen, "the curve solved for the opening"},
      {0.2 + 0.8 * 0.9995, false, 1.0, TValveState::vsOpen, "above 0.999 of the range: open without solving"},
      {1.0, false, 1.0, TValveState::vsOpen, "exactly DP_100 counts as fully open"},
      {1.5, false, 1.0, TValveState::vsOpen, "above DP_100"},
  };
  for (const auto& c : cases) {
    auto valve = ServoValve(c.Quadratic ? 1.0 : 0.0);
    // Starts from an opening that no row expects, so a calculation that left the old value in
    // place would be noticed.
    valve->SetOpeningDegree(0.3);
    const double m = valve->MassFlow(FF::ffIncompressible, rho, P1, P1 - c.DP);
    EXPECT_NEAR(valve->OpeningDegree(), c.OD, 1e-5) << c.Why;
    EXPECT_EQ(valve->ValveState(), c.State) << c.Why;
    // The maximum refers to DP_100, so it is the same in each row, even at 1.5 bar where the valve
    // passes more than this.
    EXPECT_NEAR(valve->m_dot_max(), mMax, 1e-9 * mMax) << c.Why;
    const double expected = c.DP >= 1.0 ? KvLaw(4.0, 1.0, rho, c.DP) : c.OD * mMax;
    EXPECT_NEAR(m, expected, 1e-4 * expected) << c.Why;
    if (c.DP < 1.0) {
      // Within the range the Kv is worked back from the flow and the actual drop. Half of 4379
      // kg/h at 0.6 bar gives 2.58, more than half of Kv_100, because the same flow is reached
      // with a smaller drop than DP_100.
      EXPECT_NEAR(valve->KvCalculated(), m / (31.6 * std::sqrt(rho * c.DP)), 1e-5) << c.Why << ": Kv of that flow";
    } else {
      EXPECT_EQ(valve->KvCalculated(), 4.0) << c.Why;
    }
    EXPECT_TRUE(valve->ErrValue().Empty()) << c.Why;
  }
}

TEST(BasicValve, PressuresOfAPartlyOpenValve) {
  const double rho = 1200.0;
  const double mMax = KvLaw(4.0, 1.0, rho, 1.0);
  const double m = 0.25 * mMax;
  auto valve = ServoValve();
  // The opening follows the flow: a quarter of the fully open flow at DP_100 needs a quarter of
  // the range above DP_0.
  EXPECT_NEAR(valve->Pout(FF::ffIncompressible, m, rho, 10.0), 10.0 - 0.4, 1e-9);
  EXPECT_NEAR(valve->OpeningDegree(), 0.25, 1e-9);
  EXPECT_EQ(valve->ValveState(), TValveState::vsPartlyopen);
  EXPECT_NEAR(valve->KvCalculated(), m / (31.6 * std::sqrt(rho * 0.4)), 1e-9);
  EXPECT_NEAR(valve->Pin(FF::ffIncompressible, m, rho, 9.6), 10.0, 1e-9);
  EXPECT_NEAR(valve->OpeningDegree(), 0.25, 1e-9);
  // With an explicit Kv the valve is rated fully open by the plain law.
  EXPECT_NEAR(valve->Pout(FF::ffIncompressible, 4.0, m, rho, 10.0), 10.0 - 0.0625, 1e-6);
  // A quarter of the flow needs a sixteenth of 1 bar. DP passes Kv_100 explicitly and so skips the
  // opening curve: it gives 0.0625 bar where Pout with the curve gives 0.4 bar.
  EXPECT_NEAR(valve->DP(FF::ffIncompressible, m, rho, 10.0), 0.0625, 1e-6) << "DP takes the explicit Kv_100 path";
  // The choice persists: after an explicit Pout, MassFlow inside the opening range computes
  // nothing and hands back the flow it holds; after a Kv_100 Pout it follows the curve again.
  valve->SetOpeningDegree(0.7);
  EXPECT_EQ(valve->MassFlow(FF::ffIncompressible, rho, 10.0, 9.6), m);
  EXPECT_EQ(valve->OpeningDegree(), 0.7);
  // Asking without an explicit Kv switches the valve back to its curve. The order of calls on one
  // valve object therefore matters to the result.
  valve->Pout(FF::ffIncompressible, m, rho, 10.0);
  EXPECT_NEAR(valve->MassFlow(FF::ffIncompressible, rho, 10.0, 9.6), m, 1e-4 * m);
  EXPECT_NEAR(valve->OpeningDegree(), 0.25, 1e-5);
}

TEST(BasicValve, BelowTheOpeningDifferentialPressure) {
  const double rho = 1200.0;
  struct Case {
    const char* Functions;
    int Function;
    double DP_100;
    std::vector<int> Warnings, Errors;
    const char* Why;
  } cases[] = {
      {"0100;0102", 100, 1.0, {TBasicValve::WarnClosed}, {}, "a solenoid valve with servo stays shut"},
      {"0100", 100, 1.0, {}, {TBasicValve::ErrOpeningDegreeNotFound}, "without servo: no opening on the curve"},
      {"0100;0102", 100, 0.2, {TBasicValve::WarnClosed}, {}, "servo valve without opening range"},
      {"1000", 1000, 0.2, {}, {TBasicValve::ErrOpeningDegreeNotFound}, "no opening range: no opening, no fault"},
  };
  // The drop of 0.1 bar lies below DP_0 in each row. With the servo function the valve is simply
  // closed: zero flow and a warning. Without it the curve has no opening for this drop, which is
  // an error and an undefined flow.
  for (const auto& c : cases) {
    auto valve = ServoValve();
    // With DP_100 equal to DP_0 the opening range is zero wide, and the relative differential
    // pressure would be a division by zero; the floating-point flags are checked for that.
    valve->SetDP_100(c.DP_100);
    valve->SetFunctionCode(c.Functions);
    valve->SetComponentFunction(c.Function);
    std::feclearexcept(FE_ALL_EXCEPT);
    const double m = valve->MassFlow(FF::ffIncompressible, rho, 10.0, 9.9);
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
    EXPECT_EQ(valve->ValveState(), TValveState::vsClosed) << c.Why;
    EXPECT_EQ(Codes(valve->WarnValue()), c.Warnings) << c.Why;
    EXPECT_EQ(Codes(valve->ErrValue()), c.Errors) << c.Why;
    if (c.Warnings.empty()) {
      EXPECT_FALSE(IsDefined(m)) << c.Why;
    } else {
      EXPECT_EQ(m, 0.0) << c.Why;
      EXPECT_NEAR(valve->WarnValue().GetDataVal(0), 0.1e5, 1e-6) << c.Why << ": DP in Pa";
      EXPECT_NEAR(valve->WarnValue().GetDataComp(0), 0.2e5, 1e-6) << c.Why << ": DP_0 in Pa";
    }
  }
}

TEST(BasicValve, KvSolutionAndItsWarnings) {
  const double rho = 1200.0, P1 = 10.0;
  struct Case {
    double DP, Kv, Kv_min, DP_0, DP_min;
    double Expected;  // Kv, or -1 for the one of the flow
    std::vector<int> Warnings;
    TValveState State;
    const char* Why;
  } cases[] = {
      {1.0, 2.5, 0.0, 0.0, 0.0, 2.5, {}, TValveState::vsOpen, "plain Kv"},
      {0.1, 2.5, 0.5, 0.2, 0.0, 0.5, {TBasicValve::WarnClosed}, TValveState::vsClosed, "below DP_0: Kv_min"},
      {0.3, 2.5, 0.0, 0.0, 0.5, 2.5, {TBasicValve::WarnUnstable}, TValveState::vsUnstable, "below DP_min"},
      {1.0, 0.2, 0.5, 0.0, 0.3, 0.2, {TBasicValve::WarnUnstable}, TValveState::vsUnstable, "Kv below Kv_min"},
  };
  for (const auto& c : cases) {
    auto valve = Valve(4.0, NFT::nftNone);
    valve->SetKv_min(c.Kv_min);
    valve->SetDP_0(c.DP_0);
    valve->SetDP_min(c.DP_min);
    // Builds the flow from the row's Kv, so the solution should return that Kv unless a rule of
    // the valve replaces it. Only a drop below DP_0 does so, with Kv_min; operation below DP_min
    // or below Kv_min keeps the calculated Kv and is marked unstable.
    const double m = KvLaw(c.Kv, 1.0, rho, c.DP);
    EXPECT_NEAR(valve->Kv(FF::ffIncompressible, m, rho, P1, P1 - c.DP), c.Expected, 1e-6) << c.Why;
    EXPECT_EQ(Codes(valve->WarnValue()), c.Warnings) << c.Why;
    EXPECT_EQ(valve->ValveState(), c.State) << c.Why;
    if (!c.Warnings.empty()) {
      EXPECT_NEAR(valve->WarnValue().GetDataVal(0), c.DP * 1e5, 1e-6) << c.Why;
    }
  }
  auto valve = Valve(4.0, NFT::nftNone);
  // The flow needs a Kv of 5, above the limit of 4.04. This is an error with an undefined result,
  // unlike the choked case, where Kv_100 is returned.
  EXPECT_FALSE(IsDefined(valve->Kv(FF::ffIncompressible, KvLaw(5.0, 1.0, rho, 1.0), rho, P1, P1 - 1.0)))
      << "more than 1.01 Kv_100 passes";
  EXPECT_EQ(Codes(valve->ErrValue()), std::vector<int>{TBasicValve::ErrKvNotFound});
}

// ---- flows between fixed pressures ----

TEST(BasicValve, FlowsBetweenFixedPressures) {
  const double rho = 1200.0, P1 = 10.0, P2 = 9.0;
  struct Case {
    double Kv_min, MinKv;
    const char* Why;
  } cases[] = {
      {1.0, 1.0, "minimum flow at Kv_min"},
      {4.04, 4.0, "a Kv_min above Kv_100 is taken at Kv_100"},
      {-1.0, 0.0, "a negative Kv_min is taken at 0"},
  };
  // The minimum flow is rated with Kv_min held between 0 and Kv_100. In the second row 4.0 still
  // lies above 0.99 x 4.04 = 3.9996, so the lower limit on an explicit Kv does not refuse it.
  for (const auto& c : cases) {
    auto valve = Valve(4.0);
    valve->SetKv_min(c.Kv_min);
    valve->SetState(rho, P1, P2);
    valve->Setm_dot(1.0);
    const double mMax = KvLaw(4.0, 1.0, rho, 1.0);
    // The flow given here replaces the 1.0 kg/h set before: the capacity comes out at 50 %, which
    // it would not with the old flow.
    valve->CalcMdot(0.5 * mMax);
    EXPECT_NEAR(valve->m_dot_max(), mMax, 1e-9 * mMax) << c.Why;
    EXPECT_NEAR(valve->CapacityPct(), 50.0, 1e-9) << c.Why;
    if (c.MinKv <= 0.99 * c.Kv_min) {
      // The Kv_100 of the minimum flow is below 0.99 Kv_min: the valve refuses it.
      EXPECT_EQ(valve->m_dot_min(), 0.0) << c.Why;
      EXPECT_EQ(Codes(valve->ErrValue()), std::vector<int>{TBasicValve::ErrKvBelowMinimum}) << c.Why;
    } else {
      EXPECT_NEAR(valve->m_dot_min(), KvLaw(c.MinKv, 1.0, rho, 1.0), 1e-9 * mMax) << c.Why;
      EXPECT_TRUE(valve->ErrValue().Empty()) << c.Why;
    }
  }

  // No pressure difference: nothing to refer the capacity to, and no division by zero.
  auto valve = Valve(4.0);
  // Equal pressures make the largest flow zero, and the capacity percentage would be a division by
  // it. The valve has to record an error and leave the percentage undefined.
  valve->SetState(rho, P1, P1);
  std::feclearexcept(FE_ALL_EXCEPT);
  valve->CalcMdot(100.0);
  EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
  EXPECT_FALSE(IsDefined(valve->CapacityPct()));
  EXPECT_EQ(Codes(valve->ErrValue()), std::vector<int>{ErrorCalculatingComponent});
}

TEST(BasicValve, PossiblePartLoad) {
  const double rho = 1200.0;
  struct Case {
    double Kv_min, DP_min, P2;
    double PL;  // %, -1 for undefined
    const char* Why;
  } cases[] = {
      {1.0, 0.5, 9.0, 100.0 * KvLaw(1.0, 1.0, rho, 0.5) / KvLaw(4.0, 1.0, rho, 1.0), "flow at Kv_min and DP_min"},
      {0.0, 0.5, 9.0, 0.0, "no Kv_min"},
      {1.0, 0.0, 9.0, 0.0, "no DP_min"},
      {0.0, 0.0, 10.0, 0.0, "no flow and no minimum flow"},
      {1.0, 0.5, 10.0, -1.0, "a minimum flow but no flow"},
  };
  // In the first row the smallest flow is a quarter of the Kv at half the drop: 0.25 x sqrt(0.5) =
  // 17.7 %. Without Kv_min or DP_min the smallest flow is zero and so is the part load, even when
  // there is no flow; only a real minimum flow over zero flow is undefined.
  for (const auto& c : cases) {
    auto valve = Valve(4.0);
    valve->SetKv_min(c.Kv_min);
    valve->SetDP_min(c.DP_min);
    std::feclearexcept(FE_ALL_EXCEPT);
    valve->MassFlow(FF::ffIncompressible, rho, 10.0, c.P2);
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
    if (c.PL < 0.0) {
      EXPECT_FALSE(IsDefined(valve->PossiblePL())) << c.Why;
    } else {
      EXPECT_NEAR(valve->PossiblePL(), c.PL, 1e-9) << c.Why;
    }
  }
  auto valve = Valve(4.0);
  valve->SetKv_min(1.0);
  valve->SetDP_min(1.0);
  // Equal DP_min and DP_100 cancel the pressures, so the smallest share is just Kv_min / Kv_100.
  valve->SetDP_100(1.0);
  valve->MassFlow(FF::ffIncompressible, rho, 10.0, 9.0);
  EXPECT_NEAR(valve->m_dot_min_pct(), 25.0, 1e-9) << "Kv_min at the same DP as Kv_100";
  EXPECT_NEAR(valve->m_dot_max_pct(), 100.0, 1e-9);
  EXPECT_EQ(TBasicValve().m_dot_min_pct(), 0.0);
}

// ---- component operations ----

// Valves whose limits depend on the fluid or the lift answer their getters differently.
class TLiftValve : public TBasicValve {
public:
  // Differs from the stored value by a factor of 1000, so a test can tell whether a copy read the
  // field or called this getter.
  double GetKv_min() override { return FKv_min / 1000.0; }
  double GetOpeningDegree() const override { return 0.3; }
};

TEST(BasicValve, StorageRoundTripAndDefaults) {
  TBasicValve valve;
  valve.SetProductID("SV 25");
  valve.SetNS_mm_1(25.0);
  valve.SetMaxOpeningDP(21.0);
  valve.SetMaxWorkingPressureGauge(28.0);
  valve.SetMaxOperatingTemp(105.0);
  valve.SetMinOperatingTemp(-40.0);
  valve.SetDPDefault(0.15);
  valve.SetKv_min(0.4);
  valve.SetKv_100(6.5);
  valve.SetDP_0(0.05);
  valve.SetDP_min(0.1);
  valve.SetDP_100(0.3);
  valve.SetOpeningCurve({0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
  valve.SetOpeningDegree(0.8);
  valve.SetCanBeExpansionValve(true);
  valve.SetNetExpansionFactorType(NFT::nftIsothermal);
  valve.SetLiqPresRecoveryFac(0.8);
  valve.SetDiffPresRatioFac(0.7);
  valve.SetReducerExpander(true);
  valve.SetD_reducer(40.0);
  valve.SetD_expander(50.0);

  TDataStorage storage(false, "x");
  valve.SaveToStorage(storage, "S", "V_");
  // The expansion type is written as the name of its enumerator. Renaming an enumerator would
  // therefore change what is written to storage, not just the source code.
  EXPECT_EQ(storage.ReadString("S", "V_NetExpansionFactorType_str", ""), "nftIsothermal");
  // The key does not match the name of the property. It has to stay as it is for stored data to
  // remain readable.
  EXPECT_EQ(storage.ReadDouble("S", "V_MaxOperatingGaugePres", 0.0), 28.0);

  TBasicValve loaded;
  loaded.LoadFromStorage(storage, "S", "V_");
  EXPECT_EQ(loaded.ProductID(), "SV 25");
  EXPECT_EQ(loaded.NS_mm_1(), 25.0);
  EXPECT_EQ(loaded.MaxOpeningDP(), 21.0);
  EXPECT_EQ(loaded.MaxWorkingPressureGauge(), 28.0);
  EXPECT_EQ(loaded.MaxOperatingTemp(), 105.0);
  EXPECT_EQ(loaded.MinOperatingTemp(), -40.0);
  EXPECT_EQ(loaded.DPDefault(), 0.15);
  EXPECT_EQ(loaded.Kv_min(), 0.4);
  EXPECT_EQ(loaded.Kv_100(), 6.5);
  EXPECT_EQ(loaded.DP_0(), 0.05);
  EXPECT_EQ(loaded.DP_min(), 0.1);
  EXPECT_EQ(loaded.DP_100(), 0.3);
  EXPECT_EQ(loaded.OpeningCurve(), (TOpeningCurve{0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));
  EXPECT_EQ(loaded.OpeningDegree(), 0.8);
  EXPECT_TRUE(loaded.CanBeExpansionValve());
  EXPECT_EQ(loaded.NetExpansionFactorType(), NFT::nftIsothermal);
  EXPECT_EQ(loaded.LiqPresRecoveryFac(), 0.8);
  EXPECT_EQ(loaded.DiffPresRatioFac(), 0.7);
  EXPECT_TRUE(loaded.ReducerExpander());
  EXPECT_EQ(loaded.D_reducer(), 40.0);
  EXPECT_EQ(loaded.D_expander(), 50.0);

  // A file of an older build without these keys.
  loaded.LoadFromStorage(storage, "Missing", "");
  // The valve still held the values loaded before, so these checks show that missing keys reset to
  // the defaults instead of keeping what was there.
  EXPECT_EQ(loaded.Kv_100(), 0.0);
  EXPECT_EQ(loaded.MaxWorkingPressureGauge(), 1000.0);
  EXPECT_EQ(loaded.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(loaded.MinOperatingTemp(), -273.15);
  EXPECT_EQ(loaded.OpeningDegree(), 1.0);
  EXPECT_EQ(loaded.OpeningCurve(), TOpeningCurve{});
  EXPECT_EQ(loaded.NetExpansionFactorType(), NFT::nftEN60534);
  EXPECT_EQ(loaded.LiqPresRecoveryFac(), 0.9) << "not 0, which would choke every liquid flow at no flow";
  EXPECT_EQ(loaded.DiffPresRatioFac(), 0.65);
  EXPECT_FALSE(loaded.ReducerExpander());

  // The opening degree is stored as the valve holds it.
  TLiftValve lift;
  lift.SetOpeningDegree(0.9);
  lift.SaveToStorage(storage, "L", "");
  // The getter of this class would have answered 0.3. Storage must take the field, whereas Assign
  // goes through the getter, as the copy test below shows.
  EXPECT_EQ(storage.ReadDouble("L", "OpeningDegree", 0.0), 0.9);
}

TEST(BasicValve, CopiesCarryCatalogueDataNotResults) {
  TLiftValve source;
  source.SetProductID("CV 15");
  source.SetKv_min(2.0);
  source.SetKv_100(6.0);
  source.SetDP_100(0.4);
  source.SetOpeningCurve({0.0, 1.0, 0.0, 0.0, 0.0, 0.0});
  source.SetOpeningDegree(0.9);
  source.SetNetExpansionFactorType(NFT::nftVarnolt);
  source.SetReducerExpander(true);
  source.SetD_reducer(20.0);
  source.SetD_expander(22.0);
  source.SetMaxOperatingTemp(90.0);
  // Stands for a result of an earlier rating; it is there only to show that Assign leaves it
  // behind.
  source.SetCapacityPct(55.0);

  TBasicValve copy;
  copy.Assign(source);
  EXPECT_EQ(copy.ProductID(), "CV 15");
  // Through the getter this would have been 0.002.
  EXPECT_EQ(copy.Kv_min(), 2.0) << "the catalogue value, not the getter's";
  EXPECT_EQ(copy.OpeningDegree(), 0.3) << "through the source's GetOpeningDegree";
  EXPECT_EQ(copy.Kv_100(), 6.0);
  EXPECT_EQ(copy.DP_100(), 0.4);
  EXPECT_EQ(copy.OpeningCurve()[1], 1.0);
  EXPECT_EQ(copy.NetExpansionFactorType(), NFT::nftVarnolt);
  EXPECT_TRUE(copy.ReducerExpander());
  EXPECT_EQ(copy.D_reducer(), 20.0);
  EXPECT_EQ(copy.D_expander(), 22.0);
  EXPECT_EQ(copy.MaxOperatingTemp(), 90.0);
  EXPECT_EQ(copy.CapacityPct(), 0.0) << "results are not copied";

  TBasicValve plain;
  plain.SetKv_100(3.0);
  const auto created = plain.CreateCopy();
  const auto* valve = dynamic_cast<const TBasicValve*>(created.get());
  ASSERT_NE(valve, nullptr);
  EXPECT_EQ(valve->ClassName(), "TBasicValve");
  EXPECT_EQ(valve->Kv_100(), 3.0);
}

TEST(BasicValve, ExpansionFunctionsMakeAnExpansionDevice) {
  struct Case {
    const char* Codes;
    bool Expansion;
  } cases[] = {{"0400", true}, {"1500", true}, {"1600", true}, {"0100;0402", true}, {"0100", false}, {"1400", false}};
  for (const auto& c : cases) {
    TBasicValve valve;
    // Presets the opposite of the expected answer, so that SetFunctionCode has to both set and
    // clear the property. In the row with two codes the second alone is enough to make the valve
    // an expansion device.
    valve.SetCanBeExpansionValve(!c.Expansion);
    valve.SetFunctionCode(c.Codes);
    EXPECT_EQ(valve.CanBeExpansionValve(), c.Expansion) << c.Codes;
  }
}

TEST(BasicValve, CandidatesSortByKvThenSizeThenId) {
  // The first comparison in each pass relies on the default sort direction, so settings left over
  // from elsewhere must not reach it.
  ResetModelSettings();
  struct Case {
    double LeftKv, LeftSize;
    const char* LeftId;
    double RightKv, RightSize;
    const char* RightId;
    int SmallFirst, LargeFirst;
    const char* Why;
  } cases[] = {
      {2.5, 25.0, "B", 4.0, 15.0, "A", -1, 1, "by Kv first"},
      {4.0, 15.0, "B", 4.0, 25.0, "A", -1, 1, "equal Kv: by inlet size"},
      {4.0, 25.0, "A", 4.0, 25.0, "b", -1, -1, "then by identifier, whatever the flag"},
  };
  for (const auto& c : cases) {
    TBasicValve left, right;
    left.SetKv_100(c.LeftKv);
    left.SetNS_mm_1(c.LeftSize);
    left.SetProductID(c.LeftId);
    right.SetKv_100(c.RightKv);
    right.SetNS_mm_1(c.RightSize);
    right.SetProductID(c.RightId);
    EXPECT_EQ(Sign(left.Compare(right)), c.SmallFirst) << c.Why;
    // Turns the order round for the second comparison only; the setting falls back at the end of
    // the pass. Kv and size follow the direction, while the identifier, as the last resort, sorts
    // the same way in both.
    TScopedSetting descending(ModelSettings().SortSmallToLarge, false);
    EXPECT_EQ(Sign(left.Compare(right)), c.LargeFirst) << c.Why << " (large first)";
  }
}

TEST(BasicValve, LineFiguresOfTheLastRating) {
  auto valve = Valve(4.0);
  valve->SetKv_min(1.0);
  valve->SetDP_min(0.5);
  valve->SetDP_100(0.3);
  // A drop of 2 bar from 3 bar is beyond the choked ratio of 0.604, so the onset pressure among
  // the figures belongs to a valve that is really choked.
  valve->MassFlow(FF::ffCompressible, 15.0, 3.0, 1.0);
  const auto figures = valve->ValveFigures();
  ASSERT_TRUE(figures.has_value());
  EXPECT_EQ(figures->Kv_100, 4.0);
  EXPECT_EQ(figures->KvCalculated, valve->KvCalculated());
  EXPECT_EQ(figures->DP_100, 0.3);
  EXPECT_EQ(figures->DP_min, 0.5);
  EXPECT_EQ(figures->m_dot_min, valve->m_dot_min());
  EXPECT_EQ(figures->m_dot_max, valve->m_dot_max());
  EXPECT_EQ(figures->P_2_choked, valve->P_2_choked());
  EXPECT_GT(figures->m_dot_max, figures->m_dot_min);
}

// ---- in a line ----

TEST(BasicValve, BackwardTheDensityFollowsTheTrialInletPressure) {
  // A backward march knows the outlet; the line hands the valve the density at the inlet
  // pressure it tries (here that of an ideal gas, 12 kg/m3 at 2 bar).
  auto valve = Valve(2.0);
  valve->SetFlow(FF::ffCompressible);
  // The inlet density and pressure are unknown at the start of a backward calculation and are left
  // at zero; only the outlet is given.
  valve->SetState(0.0, 0.0, 2.0);
  valve->SetRho(OutletSide, 12.0);
  // Vapour density changes with the pressure being searched for. If the valve kept the outlet's 12
  // kg/m3, it would find too high an inlet pressure; asking again at each trial makes density and
  // pressure agree. Here the search ends near 3.81 bar.
  valve->SetOnGetDensity([](TLineComponent&, double P1) { return 12.0 * P1 / 2.0; });
  valve->Setm_dot(300.0);
  valve->CalcPin();
  const double P1 = valve->P(InletSide);
  ASSERT_GT(P1, 2.0);
  EXPECT_TRUE(valve->ErrValue().Empty());
  // Puts the pressure found back into the law with its own density. At x = 0.475 the flow is
  // unchoked, so the plain expansion factor applies.
  const double x = (P1 - 2.0) / P1;
  const double Y = 1.0 - x / (3.0 * 1.3 / 1.4 * 0.65);
  EXPECT_NEAR(KvLaw(2.0, Y, 12.0 * P1 / 2.0, P1 - 2.0), 300.0, 1e-4);

  // Forward from that inlet with its density gives the outlet back.
  auto forward = Valve(2.0);
  forward->SetFlow(FF::ffCompressible);
  forward->SetState(12.0 * P1 / 2.0, P1, 0.0);
  forward->Setm_dot(300.0);
  forward->CalcPout();
  EXPECT_NEAR(forward->P(OutletSide), 2.0, 1e-6);
}

TEST(BasicValve, AnOutletPressureThatCannotBeFoundIsClipped) {
  auto valve = Valve(1.0, NFT::nftNone);
  valve->SetFlow(FF::ffIncompressible);
  valve->SetState(1000.0, 2.0, 0.0);
  // From 2 bar down to 0 this valve passes about 1413 kg/h, so no outlet pressure exists for this
  // flow. The march still needs a positive pressure to go on with and gets 1e-5 bar, with two
  // errors recorded in this order.
  valve->Setm_dot(1e6);
  valve->CalcPout();
  EXPECT_EQ(Codes(valve->ErrValue()),
            (std::vector<int>{TBasicValve::ErrOutletPressureNotFound, ErrorPressureDropTooLarge}));
  EXPECT_EQ(valve->P(OutletSide), 1e-5);
}

TEST(BasicValve, AFaultInTheMarchIsAnErrorOfTheValve) {
  // A valve never set up for a line has no critical pressure: the liquid choked ratio divides by
  // zero. The march records error 51 and hands on no NaN and no fault.
  for (bool forward : {true, false}) {
    TTestValve valve;
    valve.SetKv_100(4.0);
    valve.SetFlow(FF::ffIncompressible);
    // Only the known end of the march gets a pressure: the inlet when going forward, the outlet
    // when going backward. The outlet density set next is what the backward direction starts from.
    valve.SetState(1200.0, forward ? 10.0 : 0.0, forward ? 0.0 : 9.0);
    valve.SetRho(OutletSide, 1200.0);
    valve.Setm_dot(1000.0);
    std::feclearexcept(FE_ALL_EXCEPT);
    forward ? valve.CalcPout() : valve.CalcPin();
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
    EXPECT_TRUE(valve.ErrValue().HasWarning(ErrorCalculatingComponent)) << forward;
    // Later components read these values, so after a fault each must still be a number, and not
    // only the pressure that was being calculated.
    for (double value : {valve.P(InletSide), valve.P(OutletSide), valve.P_2_choked(), valve.mDot_choked(),
                         valve.m_dot_max(), valve.KvCalculated()})
      EXPECT_FALSE(std::isnan(value)) << forward;
  }
}

class BasicValveInALine : public test::TWithPropertyLibrary {};

TEST_F(BasicValveInALine, SuctionLineValve) {
  TRefrigerationSystem system(*Service);
  TOperatingConditions& c = system.OperatingConditions();
  c.SystemType = TSystemType::stDry;
  c.SetRefrigerant("R134a");
  c.EvapOpCond().SetTe(273.15 - 10.0);
  c.EvapOpCond().DT_sh_evap = 8.0;
  c.CondOpCond().SetTc(273.15 + 40.0);
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  c.OneStage().Capacity = 10000.0;
  // The cycle supplies the line's flow and state. It has to succeed before CalculationStart, which
  // takes them over into the valve; otherwise the checks below would be about an empty state.
  ASSERT_TRUE(system.CycleCalculation(TLineType::ltSuctionLine, nullptr, -1.0));

  TBasicValve valve;
  valve.SetKv_100(10.0);
  valve.CalculationStart(system, TLineType::ltSuctionLine);
  ASSERT_EQ(valve.FluidFlow(), FF::ffCompressible);
  const double kappa = valve.SpecHeatRatio();
  ASSERT_GT(kappa, 1.0);
  std::feclearexcept(FE_ALL_EXCEPT);
  valve.CalcPout();
  // CalcPout finds only the outlet pressure. The outlet temperature and enthalpy checked below
  // belong to that pressure and are brought up to date by this call.
  valve.UpdateInOutProperties(&system);
  EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
  EXPECT_TRUE(valve.ErrValue().Empty());
  const double P1 = valve.P(InletSide), P2 = valve.P(OutletSide);
  ASSERT_LT(P2, P1);
  // About 246 kg/h of suction gas at 2 bar through Kv 10: a drop of a few hundredths of a bar.
  EXPECT_GT(P1 - P2, 0.01);
  EXPECT_LT(P1 - P2, 0.2);
  const double x = (P1 - P2) / P1;
  const double Y = 1.0 - x / (3.0 * kappa / 1.4 * 0.65);
  // Puts the calculated drop back into the vapour law with the refrigerant's own heat-capacity
  // ratio and inlet density; it must return the line's flow.
  EXPECT_NEAR(KvLaw(10.0, Y, valve.Rho(InletSide), P1 - P2), valve.m_dot(), 1e-4);
  EXPECT_FALSE(valve.Choked());
  EXPECT_EQ(valve.H(OutletSide), valve.H(InletSide)) << "a valve throttles at constant enthalpy";
  EXPECT_LT(valve.T(OutletSide), valve.T(InletSide));
  EXPECT_EQ(valve.OpeningDegree(), 1.0);
}

// The liquid feed of an ammonia pump plant of 200 kW at -35 degC: the pump lifts the separator's
// liquid by 2 bar, so the liquid reaching a regulating valve is some 25 K subcooled. A drop of a
// bar through the valve leaves it above the separator's pressure: no flashing, no choking.
TEST_F(BasicValveInALine, ALiquidFeedValveAfterThePumpDoesNotChokeAtADropOfABar) {
  TRefrigerationSystem system(*Service);
  TOperatingConditions& c = system.OperatingConditions();
  c.SystemType = TSystemType::stPump;
  c.SetRefrigerant("R717");
  c.EvapOpCond().SetTe(273.15 - 35.0);
  c.CondOpCond().SetTc(273.15 + 35.0);
  c.FloodedOpCond().CirculationRate = 4.0;
  // Given in Pa, so this is the lift of 2 bar that the valve's inlet pressure shows further down.
  c.FloodedOpCond().DP_pump = 2e5;
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  c.OneStage().Capacity = 200000.0;
  ASSERT_TRUE(system.CycleCalculation(TLineType::ltLiquidFeedLine, nullptr, -1.0));
  const double Pe = c.EvapOpCond().Pe() / 1e5;  // 0.930 bar

  TBasicValve valve;
  valve.SetKv_100(2.4);
  valve.CalculationStart(system, TLineType::ltLiquidFeedLine);
  ASSERT_EQ(valve.FluidFlow(), FF::ffIncompressible);
  EXPECT_NEAR(valve.P(InletSide), Pe + 2.0, 1e-9) << "the pump's lift is the inlet's";
  valve.CalcPout();
  valve.UpdateInOutProperties(&system);
  const double P1 = valve.P(InletSide), P2 = valve.P(OutletSide);
  // 200 kW at a quarter of the latent heat (1,375 kJ/kg): 2,095 kg/h of liquid at 683.7 kg/m3,
  // 3.064 m3/h; through Kv 2.4 a drop of (3.064 / 2.4)^2 x 0.6837 = 1.114 bar.
  EXPECT_NEAR(valve.m_dot(), 2095.0, 1.0);
  EXPECT_NEAR(P1 - P2, 1.114, 0.005);
  // Leaves about 1.82 bar behind the valve. The liquid comes from the separator, where it was at
  // saturation, so it stays liquid as long as the pressure is above the separator's.
  EXPECT_GT(P2, Pe);
  EXPECT_FALSE(valve.Choked()) << "P1 " << P1 << " bar, P2 " << P2 << " bar, separator " << Pe << " bar";
  EXPECT_FALSE(valve.WarnValue().HasWarning(TBasicValve::WarnChoked));
}

} // namespace
} // namespace fp
