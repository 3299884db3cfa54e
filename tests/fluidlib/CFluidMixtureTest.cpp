// The states of blends of the multi-fluid model through the entry points: inside the glide the
// flashes from (p, h), (p, s), (T, v) and (p, v) give liquid and vapour of different compositions
// at one temperature between bubble and dew point; outside it every inversion gives back its
// state; and near the critical point an answer is a number or an error, never a two-phase state
// passed off as one phase.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FluidTestSupport.h"

namespace fp::test {
namespace {

class MixtureStateTest : public testing::Test {
protected:
  TFluidFolderScope FFolder;
};

// Across the glide the temperature of the (p, h) and (p, s) flashes rises from the bubble to the
// dew temperature, and joins the single-phase states on either side without a step.
TEST_F(MixtureStateTest, InsideTheGlideTheTemperatureRisesFromBubbleToDewPoint) {
  struct TCase {
    const char* Name;
    double P;
  } cases[] = {{"R448A", 1e6}, {"R448A", 2e5}, {"R455A", 1e6}, {"R452A", 3e6}, {"R449A", 5e5}};
  for (const TCase& c : cases) {
    const double tb = Sat(ILK_t_B, c.Name, c.P), td = Sat(ILK_t_D, c.Name, c.P);
    const double hl = Sat(ILK_h_L, c.Name, tb), hv = TP(ILK_h_V, c.Name, td, c.P);
    const double sl = Sat(ILK_s_L, c.Name, tb), sv = TP(ILK_s_V, c.Name, td, c.P);
    double lastH = tb, lastS = tb;
    for (int i = 1; i < 20; ++i) {
      const double x = i / 20.0;
      const double th = TP(ILK_F_Entha, c.Name, c.P, hl + x * (hv - hl));
      const double ts = TP(ILK_F_Entro, c.Name, c.P, sl + x * (sv - sl));
      EXPECT_GT(th, lastH) << c.Name << " " << c.P << " x=" << x;
      EXPECT_GT(ts, lastS) << c.Name << " " << c.P << " x=" << x;
      EXPECT_LT(th, td) << c.Name;
      EXPECT_LT(ts, td) << c.Name;
      lastH = th;
      lastS = ts;
    }
    for (double dh : {-1e-3, 1e-3}) {
      EXPECT_NEAR(TP(ILK_F_Entha, c.Name, c.P, hl + dh), tb, 1e-5) << c.Name << " at the bubble point";
      EXPECT_NEAR(TP(ILK_F_Entha, c.Name, c.P, hv + dh), td, 1e-5) << c.Name << " at the dew point";
    }
  }
}

// One two-phase state inside the glide, reached from (p, h), gives itself back from (p, s),
// (T, v) and (p, v); its volume lies between the saturated liquid's and vapour's.
TEST_F(MixtureStateTest, AStateInsideTheGlideIsTheSameFromEveryPairOfProperties) {
  for (const char* n : {"R448A", "R454C", "R407F"}) {
    const double p = 8e5;
    const double tb = Sat(ILK_t_B, n, p), td = Sat(ILK_t_D, n, p);
    const double hl = Sat(ILK_h_L, n, tb), hv = TP(ILK_h_V, n, td, p);
    const double h = hl + 0.35 * (hv - hl);
    double t = 0.0, v = 0.0;
    ASSERT_EQ(ILK_Tvph(n, p, h, &t, &v), 0) << n;
    EXPECT_GT(v, Sat(ILK_V_L, n, tb)) << n;
    EXPECT_LT(v, TP(ILK_V_V, n, td, p)) << n;
    const double s = TP(ILK_s_V_v, n, t, v);
    EXPECT_NEAR(TP(ILK_p_V_v, n, t, v) / p, 1.0, 1e-9) << n;
    EXPECT_NEAR(TP(ILK_h_V_v, n, t, v), h, 1e-5) << n;
    EXPECT_NEAR(TP(ILK_T_V_v, n, p, v), t, 1e-8) << n;
    double t2 = 0.0, v2 = 0.0;
    ASSERT_EQ(ILK_Tvps(n, p, s, &t2, &v2), 0) << n;
    EXPECT_NEAR(t2, t, 1e-8) << n;
    EXPECT_NEAR(v2 / v, 1.0, 1e-9) << n;
    // A single phase is asked for where there is none.
    double r = 0.0;
    EXPECT_EQ(ILK_V_V(n, t, p, &r), ILK_ERR_TWO_PHASE) << n;
    EXPECT_EQ(r, kMissing);
    for (auto f : {ILK_cp_v, ILK_cv_v, ILK_VS_V_v, ILK_Kappa_v}) {
      EXPECT_EQ(f(n, t, v, &r), ILK_ERR_TWO_PHASE) << n;
      EXPECT_EQ(r, kMissing);
    }
  }
}

// Outside the glide every inversion gives back the state it came from.
TEST_F(MixtureStateTest, InversionsFromPressureRecoverSinglePhaseStates) {
  struct TCase {
    const char* Name;
    double T, P;
    const char* Region;
  } cases[] = {
      {"R448A", 250.0, 2e6, "subcooled liquid"},         {"R448A", 330.0, 3e5, "superheated vapour"},
      {"R448A", 420.0, 8e6, "supercritical"},            {"R448A", 350.0, 6e6, "compressed liquid above pc"},
      {"R448A", 160.0, 200.0, "vapour at the lowest pressures"},
      {"R448A", 357.0, 4.7e6, "just above the critical point"},
      {"R513A", 300.0, 2e6, "subcooled liquid"},         {"R513A", 380.0, 3.8e6, "supercritical near pc"},
      {"R455A", 280.0, 4e5, "superheated vapour"},       {"R455A", 240.0, 4e6, "cold compressed liquid"},
      {"R723", 320.0, 1e5, "superheated vapour"},        {"R503", 200.0, 5e6, "subcooled liquid"},
  };
  for (const TCase& c : cases) {
    const double h = TP(ILK_h_V, c.Name, c.T, c.P), s = TP(ILK_s_V, c.Name, c.T, c.P);
    const double v = TP(ILK_V_V, c.Name, c.T, c.P);
    EXPECT_NEAR(TP(ILK_F_Entha, c.Name, c.P, h), c.T, 1e-7) << c.Name << " " << c.Region;
    EXPECT_NEAR(TP(ILK_F_Entro, c.Name, c.P, s), c.T, 1e-7) << c.Name << " " << c.Region;
    EXPECT_NEAR(TP(ILK_T_V_v, c.Name, c.P, v), c.T, 1e-7) << c.Name << " " << c.Region;
    EXPECT_NEAR(TP(ILK_p_V_v, c.Name, c.T, v) / c.P, 1.0, 1e-9) << c.Name << " " << c.Region;
    EXPECT_NEAR(TP(ILK_cp_v, c.Name, c.T, v) / TP(ILK_cp, c.Name, c.T, c.P), 1.0, 1e-9) << c.Name;
  }
}

// Around the critical point every answer is a number or an error with the missing-value marker.
TEST_F(MixtureStateTest, NearTheCriticalPointEveryAnswerIsANumberOrAnError) {
  for (const char* n : {"R448A", "R513A", "R455A"}) {
    double tc = 0.0, pc = 0.0;
    ASSERT_EQ(ILK_tc(n, &tc) | ILK_pc(n, &pc), 0);
    for (double ft = 0.997; ft <= 1.003; ft += 0.0005) {
      for (double fp = 0.98; fp <= 1.02; fp += 0.004) {
        for (auto f : {ILK_V_V, ILK_h_V, ILK_cp, ILK_VS}) {
          double r = 0.0;
          const int16_t e = f(n, ft * tc, fp * pc, &r);
          EXPECT_TRUE(NumberOrError(e, r)) << n << " " << ft << " " << fp;
        }
      }
    }
    for (double fp = 0.98; fp <= 1.02; fp += 0.005) {
      for (double h = 330000.0; h <= 420000.0; h += 5000.0) {
        double r = 0.0;
        const int16_t e = ILK_F_Entha(n, fp * pc, h, &r);
        EXPECT_TRUE(NumberOrError(e, r)) << n << " " << fp << " " << h;
      }
    }
  }
}

// Just below the critical pressure of R448A the isobar crosses a narrow two-phase region a few
// hundredths of a kelvin wide: a state inside it is refused as two-phase, and an enthalpy between
// the single-phase states on either side gives an error, not a temperature of one phase.
TEST_F(MixtureStateTest, InsideTheEnvelopeNearTheCriticalPointThereIsNoSinglePhase) {
  const char* n = "R448A";
  double tc = 0.0, pc = 0.0;
  ASSERT_EQ(ILK_tc(n, &tc) | ILK_pc(n, &pc), 0);
  const double p = 0.999 * pc;
  double below = 0.0, above = 0.0, inside = 0.0;
  for (double t = tc - 0.5; t < tc + 0.5; t += 0.001) {
    double v = 0.0;
    const int16_t e = ILK_V_V(n, t, p, &v);
    if (e == ILK_ERR_TWO_PHASE && inside == 0.0)
      inside = t;
    else if (e == 0 && inside == 0.0)
      below = t;
    else if (e == 0 && above == 0.0)
      above = t;
  }
  ASSERT_GT(inside, 0.0) << "no two-phase state on the isobar";
  ASSERT_GT(above, inside);
  const double hBelow = TP(ILK_h_V, n, below, p), hAbove = TP(ILK_h_V, n, above, p);
  double t = 0.0;
  const int16_t e = ILK_F_Entha(n, p, 0.5 * (hBelow + hAbove), &t);
  EXPECT_NE(e, 0);
  EXPECT_EQ(t, kMissing);
  EXPECT_NEAR(TP(ILK_F_Entha, n, p, hBelow), below, 1e-6);
  EXPECT_NEAR(TP(ILK_F_Entha, n, p, hAbove), above, 1e-6);
}

// Above the end of the dew curve a liquid a few microkelvin short of the bubble point is still
// found from its enthalpy and entropy (the flash keeps a margin off the envelope; the states in
// that margin once came back as no convergence).
TEST_F(MixtureStateTest, ALiquidJustShortOfTheBubblePointNearTheCriticalPointIsFound) {
  const char* n = "R448A";
  double pc = 0.0;
  ASSERT_EQ(ILK_pc(n, &pc), 0);
  const double p = 0.999 * pc;
  const double tb = Sat(ILK_t_B, n, p);
  for (double dt : {1e-6, 1e-5}) {
    const double t = tb - dt;
    EXPECT_NEAR(TP(ILK_F_Entha, n, p, TP(ILK_h_V, n, t, p)), t, 1e-6) << dt << " K short";
    EXPECT_NEAR(TP(ILK_F_Entro, n, p, TP(ILK_s_V, n, t, p)), t, 1e-6) << dt << " K short";
  }
}

} // namespace
} // namespace fp::test
