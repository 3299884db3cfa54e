// Transport properties of the blends of the multi-fluid model (corresponding states of the blend
// as one fluid, dilute gas and surface tension from the components): held against the published
// correlations of the four blends that have their own (R404A, R407C, R410A, R507A), computed for
// the mixture model of the same blends, and free of NaN over the program's working grid.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FluidTestSupport.h"

namespace fp::test {
namespace {

// The transport properties the program asks for at one saturation temperature: saturated liquid and
// vapour, and a vapour 40 K superheated at half the dew pressure.
struct TTransport {
  double MuL, KL, MuV, KV, Sigma, MuGas, KGas;
};

TTransport TransportAt(const char* n, double t) {
  const double pd = Sat(ILK_p_D, n, t);
  return {Sat(ILK_Visc_L, n, t),           Sat(ILK_lambda_L, n, t),
          TP(ILK_Visc_V, n, t, pd),        TP(ILK_lambda_V, n, t, pd),
          Sat(ILK_sigma_L, n, t),          TP(ILK_Visc_V, n, t + 40.0, 0.5 * pd),
          TP(ILK_lambda_V, n, t + 40.0, 0.5 * pd)};
}

// The estimate against the blends' own correlations, -40 ... +50 C. The bounds are what the
// method reaches: the liquid viscosity of the R32-rich blends is its weakest point (R32 is far from
// the reference fluid R134a in its liquid viscosity).
TEST(BlendTransport, AgreesWithThePublishedCorrelationsOfTheFourBlendsThatHaveThem) {
  TFluidFolderScope programFolder;
  TempDir dir;
  WriteMixtureModelFolder(dir);
  struct TCase {
    const char* Name;
    double MuL, Other; // largest relative deviation of the liquid viscosity, of the rest
  } cases[] = {{"R404A", 0.06, 0.12}, {"R407C", 0.15, 0.12}, {"R410A", 0.30, 0.15}, {"R507A", 0.06, 0.12}};
  for (const TCase& c : cases) {
    std::vector<TTransport> own, estimate;
    for (double t = 233.15; t <= 323.15 + 1e-9; t += 10.0)
      own.push_back(TransportAt(c.Name, t));
    {
      TFluidFolderScope folder(dir.Path());
      for (double t = 233.15; t <= 323.15 + 1e-9; t += 10.0)
        estimate.push_back(TransportAt(c.Name, t));
    }
    for (std::size_t i = 0; i < own.size(); ++i) {
      const TTransport& a = own[i];
      const TTransport& b = estimate[i];
      const std::string where = std::string(c.Name) + " at " + std::to_string(233.15 + 10.0 * i) + " K";
      EXPECT_NEAR(b.MuL / a.MuL, 1.0, c.MuL) << where << ": liquid viscosity";
      EXPECT_NEAR(b.KL / a.KL, 1.0, c.Other) << where << ": liquid conductivity";
      EXPECT_NEAR(b.MuV / a.MuV, 1.0, c.Other) << where << ": vapour viscosity";
      EXPECT_NEAR(b.KV / a.KV, 1.0, c.Other) << where << ": vapour conductivity";
      EXPECT_NEAR(b.Sigma / a.Sigma, 1.0, c.Other) << where << ": surface tension";
      EXPECT_NEAR(b.MuGas / a.MuGas, 1.0, c.Other) << where << ": gas viscosity";
      EXPECT_NEAR(b.KGas / a.KGas, 1.0, c.Other) << where << ": gas conductivity";
    }
  }
}

// Over -60 ... +150 C and 0.5 bar to one and a half times the critical pressure every transport
// answer of a blend is a positive number or an error with the missing-value marker.
TEST(BlendTransport, EveryStateOfTheWorkingGridGivesANumberOrAnError) {
  TFluidFolderScope folder;
  for (const char* n : {"R448A", "R455A", "R723", "R513A"}) {
    double pc = 0.0;
    ASSERT_EQ(ILK_pc(n, &pc), 0);
    for (double t = 213.15; t <= 423.15; t += 15.0) {
      for (double p = 5e4; p <= 1.5 * pc; p *= 1.6) {
        for (auto f : {ILK_Visc_V, ILK_lambda_V}) {
          double r = 0.0;
          const int16_t e = f(n, t, p, &r);
          EXPECT_TRUE(NumberOrError(e, r) && (e != 0 || r > 0.0)) << n << " " << t << " " << p;
        }
      }
      for (auto f : {ILK_Visc_L, ILK_lambda_L, ILK_sigma_L}) {
        double r = 0.0;
        const int16_t e = f(n, t, &r);
        EXPECT_TRUE(NumberOrError(e, r) && (e != 0 || r >= 0.0)) << n << " " << t;
      }
    }
  }
}

// Along isotherms through the compressed liquid and the vapour, viscosity and conductivity of a
// blend change smoothly: the conformal state of the reference fluid stays on one branch wherever
// its search starts (a state of another branch changes them by tens of per cent at once).
TEST(BlendTransport, PropertiesChangeSmoothlyAlongIsotherms) {
  TFluidFolderScope folder;
  for (const char* n : {"R448A", "R450A", "R422A", "R503"}) {
    double tc = 0.0;
    ASSERT_EQ(ILK_tc(n, &tc), 0);
    for (double r = 0.6; r <= 0.901; r += 0.06) {
      const double t = r * tc;
      const double vl = Sat(ILK_V_L, n, t), vv = TP(ILK_V_V, n, t, Sat(ILK_p_D, n, t));
      ASSERT_GT(vv, vl) << n << " " << t;
      for (int branch = 0; branch < 2; ++branch) {
        double previous[2] = {0.0, 0.0};
        for (int k = 0; k <= 24; ++k) {
          // Liquid compressed in steps of 0.15 % of its volume; vapour expanded by 5 % a step.
          const double v = branch == 0 ? vl * (1.0 - 0.0015 * k) : vv * std::pow(1.05, k);
          const double now[2] = {TP(ILK_Visc_V_v, n, t, v), TP(ILK_lambda_V_v, n, t, v)};
          for (int q = 0; q < 2; ++q) {
            ASSERT_GT(now[q], 0.0) << n << " " << t << " K, v " << v;
            if (k > 0) {
              EXPECT_NEAR(now[q] / previous[q], 1.0, 0.05)
                  << n << " " << t << " K, v " << v << (q == 0 ? ": viscosity" : ": conductivity");
            }
            previous[q] = now[q];
          }
        }
      }
    }
  }
}

// The saturated liquid's viscosity and conductivity, which a blend keeps in series over temperature,
// are those of the state at its volume, up to the critical point.
TEST(BlendTransport, SaturatedLiquidIsTheStateAtItsVolume) {
  TFluidFolderScope folder;
  for (const char* n : {"R448A", "R449A", "R513A", "R502"}) {
    double tc = 0.0;
    ASSERT_EQ(ILK_tc(n, &tc), 0);
    for (int i = 0; i <= 100; ++i) {
      const double t = tc * (0.55 + 0.44 * i / 100.0);
      const double v = Sat(ILK_V_L, n, t);
      EXPECT_NEAR(Sat(ILK_Visc_L, n, t) / TP(ILK_Visc_V_v, n, t, v), 1.0, 1e-8) << n << " " << t << " K: viscosity";
      EXPECT_NEAR(Sat(ILK_lambda_L, n, t) / TP(ILK_lambda_V_v, n, t, v), 1.0, 1e-8)
          << n << " " << t << " K: conductivity";
    }
  }
}

} // namespace
} // namespace fp::test
