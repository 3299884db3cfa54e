// The multi-fluid mixture model against the pseudo-pure equations of the four blends that have
// one (R404A, R407C, R410A, R507A): both describe the same blend from different data, and agree
// on bubble and dew pressures and saturated densities within half a per cent from -40 C to 10 K
// below the critical point. With FP_BLEND_DEVIATION_TABLE naming a file, the test writes the
// deviation table there (docs/blend-deviations.md is made that way).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FluidTestSupport.h"

namespace fp::test {
namespace {

struct TSaturation {
  double T, PBubble, PDew, RhoLiquid, RhoVapour;
};

// Bubble and dew pressure, saturated-liquid and saturated-vapour density every 5 K from -40 C to
// 10 K below the given critical temperature.
std::vector<TSaturation> SaturationTable(const char* name, double tc) {
  std::vector<TSaturation> rows;
  for (double T = 233.15; T <= tc - 10.0 + 1e-9; T += 5.0) {
    TSaturation s{T, 0.0, 0.0, 0.0, 0.0};
    double vl = 0.0, vv = 0.0;
    EXPECT_EQ(ILK_p_B(name, T, &s.PBubble), 0) << name << " " << T;
    EXPECT_EQ(ILK_p_D(name, T, &s.PDew), 0) << name << " " << T;
    EXPECT_EQ(ILK_V_L(name, T, &vl), 0) << name << " " << T;
    EXPECT_EQ(ILK_V_V(name, T, s.PDew, &vv), 0) << name << " " << T;
    s.RhoLiquid = 1.0 / vl;
    s.RhoVapour = 1.0 / vv;
    rows.push_back(s);
  }
  return rows;
}

std::string Percent(double a, double b) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(3);
  out << 100.0 * (a / b - 1.0);
  return out.str();
}

TEST(MixtureModel, AgreesWithThePseudoPureEquationsOfTheFourBlends) {
  TFluidFolderScope programFolder;
  // The mixture-model files of these blends, beside the files of their components.
  TempDir dir;
  WriteMixtureModelFolder(dir);
  const char* blends[] = {"R404A", "R407C", "R410A", "R507A"};

  std::ostringstream md;
  md << "# Blends: pseudo-pure equation against the multi-fluid mixture model\n\n"
        "Bubble and dew pressure, saturated-liquid density (bubble point) and saturated-vapour density\n"
        "(dew point) of the four blends that have a pseudo-pure equation, from that equation and from\n"
        "the multi-fluid mixture model of their components, every 5 K from -40 C to 10 K below the\n"
        "critical temperature of the pseudo-pure equation. Deviations in per cent, mixture model\n"
        "against pseudo-pure equation. Written by `tests/fluidlib/CMixtureModelTest.cpp` (with\n"
        "`FP_BLEND_DEVIATION_TABLE` naming the file); the test holds every deviation within 0.5 %.\n";
  for (const char* blend : blends) {
    double tc = 0.0;
    ASSERT_EQ(ILK_tc(blend, &tc), 0);
    const std::vector<TSaturation> pseudo = SaturationTable(blend, tc);
    std::vector<TSaturation> mixture;
    {
      TFluidFolderScope folder(dir.Path());
      mixture = SaturationTable(blend, tc);
    }
    ASSERT_EQ(pseudo.size(), mixture.size());
    ASSERT_GE(pseudo.size(), 10u) << blend;
    md << "\n## " << blend << "\n\n| T (C) | p bubble (kPa) | dev. | p dew (kPa) | dev. | liquid density (kg/m3) | dev. | vapour density (kg/m3) | dev. |\n"
       << "|---|---|---|---|---|---|---|---|---|\n";
    double worst[4] = {0.0, 0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < pseudo.size(); ++i) {
      const TSaturation& a = pseudo[i];
      const TSaturation& b = mixture[i];
      const double dev[4] = {b.PBubble / a.PBubble - 1.0, b.PDew / a.PDew - 1.0, b.RhoLiquid / a.RhoLiquid - 1.0,
                             b.RhoVapour / a.RhoVapour - 1.0};
      for (int k = 0; k < 4; ++k) {
        EXPECT_LE(std::abs(dev[k]), 0.005) << blend << " quantity " << k << " at " << a.T << " K";
        worst[k] = std::max(worst[k], std::abs(dev[k]));
      }
      md << "| " << std::lround(a.T - 273.15) << " | " << std::lround(a.PBubble / 1000.0) << " | "
         << Percent(b.PBubble, a.PBubble) << " | " << std::lround(a.PDew / 1000.0) << " | " << Percent(b.PDew, a.PDew)
         << " | " << std::lround(a.RhoLiquid) << " | " << Percent(b.RhoLiquid, a.RhoLiquid) << " | "
         << std::lround(a.RhoVapour * 10.0) / 10.0 << " | " << Percent(b.RhoVapour, a.RhoVapour) << " |\n";
    }
    md << "\nLargest deviations: bubble pressure " << Percent(1.0 + worst[0], 1.0) << " %, dew pressure "
       << Percent(1.0 + worst[1], 1.0) << " %, liquid density " << Percent(1.0 + worst[2], 1.0)
       << " %, vapour density " << Percent(1.0 + worst[3], 1.0) << " %.\n";
  }
  if (const char* out = std::getenv("FP_BLEND_DEVIATION_TABLE"); out != nullptr && *out != '\0')
    WriteFileBytes(out, md.str());
}

} // namespace
} // namespace fp::test
