// The saturation curves of the blends of the multi-fluid model: every blend the program lists is
// offered, its bubble and dew curves run from its lowest temperature up into the critical region
// with numbers or errors (never a NaN, never one phase reported as both), the glide has the size
// engineers know, the expansions reproduce the equation of state and, where the shared reference
// data hold a blend, an independent implementation of the same model to rounding.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "FluidTestSupport.h"

namespace fp::test {
namespace {

// The zeotropic and azeotropic blends of the program's list that come from the mixture model.
const char* const kBlends[] = {"R407A", "R407B", "R407F", "R417A", "R422A", "R422D", "R427A", "R448A",
                               "R449A", "R449B", "R450A", "R452A", "R452B", "R452C", "R454B", "R454C",
                               "R455A", "R457A", "R502",  "R503",  "R507",  "R513A", "R723"};

class BlendSaturationTest : public testing::Test {
protected:
  TFluidFolderScope FFolder;
};

// Every blend answers with a critical point above its lowest temperature, and up its saturation
// curve into the critical region every answer is a number or an error with the missing-value
// marker: the bubble pressure lies above the dew pressure, the saturation temperatures give back
// the pressures, a saturated liquid and vapour both answered are clearly two phases, and the curves
// end within half a kelvin of the critical point.
TEST_F(BlendSaturationTest, EveryBlendAnswersUpToTheCriticalRegion) {
  for (const char* n : kBlends) {
    double tc = 0.0, pc = 0.0, tmin = 0.0, m = 0.0, vc = 0.0;
    ASSERT_EQ(ILK_tc(n, &tc) | ILK_pc(n, &pc) | ILK_tfreez(n, &tmin) | ILK_Molmas(n, &m) | ILK_vc(n, &vc), 0) << n;
    EXPECT_GT(tc, 280.0) << n;
    EXPECT_LT(tmin, 200.0) << n;
    EXPECT_GT(pc, 3e6) << n;
    EXPECT_GT(m, 0.02) << n;
    EXPECT_GT(vc, 1e-3) << n;
    double lastBoth = 0.0;
    for (double t = tmin; t < tc + 0.3; t += t < tc - 3.0 ? 2.0 : 0.01) {
      double pb = 0.0, pd = 0.0, vl = 0.0, vv = 0.0, r = 0.0;
      const int16_t eb = ILK_p_B(n, t, &pb), ed = ILK_p_D(n, t, &pd), el = ILK_V_L(n, t, &vl);
      EXPECT_TRUE(NumberOrError(eb, pb) && NumberOrError(ed, pd) && NumberOrError(el, vl)) << n << " at " << t;
      for (auto f : {ILK_h_L, ILK_s_L, ILK_cp_L}) {
        int16_t e = f(n, t, &r);
        EXPECT_TRUE(NumberOrError(e, r)) << n << " at " << t;
      }
      if (ed != 0)
        continue;
      const int16_t ev = ILK_V_V(n, t, pd, &vv);
      EXPECT_TRUE(NumberOrError(ev, vv)) << n << " at " << t;
      if (ev == 0 && el == 0 && eb == 0) {
        EXPECT_GT(vv, vl * 1.001) << n << " at " << t << ": liquid and vapour alike";
        EXPECT_GE(pb, pd) << n << " at " << t;
        EXPECT_NEAR(Sat(ILK_t_B, n, pb), t, 1e-9) << n;
        EXPECT_NEAR(Sat(ILK_t_D, n, pd), t, 1e-9) << n;
        lastBoth = t;
      }
    }
    EXPECT_GT(lastBoth, tc - 0.5) << n;
  }
}

// The glide at 1 MPa: several kelvin for R448A (bubble point below dew point), next to none for
// the azeotropic R513A.
TEST_F(BlendSaturationTest, TheGlideOfR448AAndR513AAtOneMegapascal) {
  struct TCase {
    const char* Name;
    double Min, Max; // K
  } cases[] = {{"R448A", 4.0, 7.0}, {"R513A", 0.0, 0.01}, {"R455A", 10.0, 14.0}};
  for (const TCase& c : cases) {
    const double glide = Sat(ILK_t_D, c.Name, 1e6) - Sat(ILK_t_B, c.Name, 1e6);
    EXPECT_GE(glide, c.Min) << c.Name;
    EXPECT_LE(glide, c.Max) << c.Name;
  }
}

// The expansions give the equation of state's own saturated states: at the saturated liquid's
// density of the expansions the equation has their enthalpy, entropy and bubble pressure, at the
// saturated vapour's density their dew pressure.
TEST_F(BlendSaturationTest, TheExpansionsReproduceTheEquationOfState) {
  for (const char* n : {"R448A", "R455A", "R513A", "R723"}) {
    double tc = 0.0, tmin = 0.0;
    ASSERT_EQ(ILK_tc(n, &tc) | ILK_tfreez(n, &tmin), 0);
    for (double t = tmin + 1.0; t < tc - 1.0; t += (tc - tmin) / 17.0) {
      const double pb = Sat(ILK_p_B, n, t), pd = Sat(ILK_p_D, n, t);
      const double vl = Sat(ILK_V_L, n, t), vv = TP(ILK_V_V, n, t, pd);
      const double hl = Sat(ILK_h_L, n, t), sl = Sat(ILK_s_L, n, t);
      // (T, p) exactly on the bubble line is the saturated liquid, worked out by the equation.
      EXPECT_NEAR(TP(ILK_h_V, n, t, pb), hl, 1e-9 * std::abs(hl)) << n << " at " << t;
      EXPECT_NEAR(TP(ILK_s_V, n, t, pb), sl, 1e-9 * std::abs(sl)) << n << " at " << t;
      EXPECT_NEAR(TP(ILK_p_V_v, n, t, vv) / pd, 1.0, 1e-10) << n << " at " << t;
      // A liquid's pressure answers a change of density a thousandfold.
      EXPECT_NEAR(TP(ILK_p_V_v, n, t, vl) / pb, 1.0, 1e-7) << n << " at " << t;
    }
  }
}

// The reference tables hold blends computed by an independent implementation of the same model
// (their header names its critical point): the saturation curves and the critical point agree
// with it to rounding.
TEST_F(BlendSaturationTest, SaturationAgreesWithAnIndependentImplementationOfTheModel) {
  for (const char* n : {"R448A", "R513A"}) {
    const auto table = FluidReferenceTable(n);
    // The header: "... | T_crit 355.9 K | p_crit 4605180.9 Pa ..."
    std::ifstream in(table);
    ASSERT_TRUE(in) << table << " cannot be read";
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("# molar mass", 0) != 0)
        continue;
      double tc = 0.0, pc = 0.0;
      ASSERT_EQ(ILK_tc(n, &tc) | ILK_pc(n, &pc), 0);
      EXPECT_NEAR(tc, std::stod(line.substr(line.find("T_crit ") + 7)), 1e-3) << n;
      EXPECT_NEAR(pc / std::stod(line.substr(line.find("p_crit ") + 7)), 1.0, 1e-5) << n;
    }
    int rows = 0;
    for (const TRow& row : ReadTable(table)) {
      if (row.Kind != "sat" || !std::isfinite(row["p_dew_Pa"]))
        continue;
      ++rows;
      const double t = row["T_K"];
      const double pd = Sat(ILK_p_D, n, t);
      EXPECT_NEAR(Sat(ILK_p_B, n, t) / row["p_bubble_Pa"], 1.0, 1e-9) << n << " at " << t;
      EXPECT_NEAR(pd / row["p_dew_Pa"], 1.0, 1e-9) << n << " at " << t;
      EXPECT_NEAR(1.0 / Sat(ILK_V_L, n, t) / row["rho_liq"], 1.0, 1e-9) << n << " at " << t;
      EXPECT_NEAR(1.0 / TP(ILK_V_V, n, t, pd) / row["rho_vap"], 1.0, 1e-9) << n << " at " << t;
    }
    EXPECT_GT(rows, 20) << n;
  }
}

} // namespace
} // namespace fp::test
