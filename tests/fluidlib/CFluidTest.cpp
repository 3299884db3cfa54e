// The thermodynamics of the property library through its entry points: reference state, glide of
// the blends, the working range of the common refrigerants, the choice of phase, the inversions
// from (p, h), (p, s) and (p, v) in every region, the (T, v) functions, the saturation curve
// without Chebyshev expansions, and the refusal of states the equations cannot answer.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FluidTestSupport.h"

namespace fp::test {
namespace {

class FluidTest : public testing::Test {
protected:
  TFluidFolderScope FFolder;
};

TEST_F(FluidTest, R134aSaturatedLiquidAtZeroCelsiusIsTheIirReference) {
  EXPECT_NEAR(Sat(ILK_h_L, "R134a", 273.15), 200000.0, 1e-6);
  EXPECT_NEAR(Sat(ILK_s_L, "R134a", 273.15), 1000.0, 1e-9);
}

// Every fluid file of the program folder loads and carries its reference state: the IIR state, or
// the normal boiling point where the fluid has no liquid at 0 C.
TEST_F(FluidTest, EveryFluidFileLoadsWithItsReferenceState) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FluidFolder())) {
    if (entry.path().extension() != ".ref")
      continue;
    ++count;
    const std::string name = entry.path().stem().string();
    const char* n = name.c_str();
    double tc = 0.0;
    ASSERT_EQ(ILK_tc(n, &tc), 0) << name;
    double tf = 0.0;
    ASSERT_EQ(ILK_tfreez(n, &tf), 0) << name;
    if (tc > 274.15 && tf <= 273.15) {
      EXPECT_NEAR(Sat(ILK_h_L, n, 273.15), 200000.0, 1e-5) << name;
      EXPECT_NEAR(Sat(ILK_s_L, n, 273.15), 1000.0, 1e-8) << name;
    } else if (tc > 274.15) {
      // Water freezes above 0 C: its reference liquid lies 0.01 K below the equation's range.
      double cp = Sat(ILK_cp_L, n, tf);
      EXPECT_NEAR(Sat(ILK_h_L, n, tf), 200000.0 + cp * (tf - 273.15), 0.01) << name;
      EXPECT_NEAR(Sat(ILK_s_L, n, tf), 1000.0 + cp * std::log(tf / 273.15), 1e-4) << name;
    } else {
      double tb = Sat(ILK_t_B, n, 101325.0);
      EXPECT_NEAR(Sat(ILK_h_L, n, tb), 0.0, 1e-5) << name;
      EXPECT_NEAR(Sat(ILK_s_L, n, tb), 0.0, 1e-8) << name;
    }
  }
  EXPECT_GE(count, 50);
}

// The refrigerants of the program's triple-point list that have a pure-fluid or pseudo-pure
// equation, by the names the program passes.
TEST_F(FluidTest, RefrigerantsOfTheProgramAnswer) {
  const char* names[] = {"R11",   "R113",  "R114",  "R1150", "R12",   "R123",  "R1233zdE", "R1234yf",
                         "R1234zeE", "R125", "R1270", "R13",   "R134a", "R14",   "R152a",    "R22",
                         "R227ea", "R23",  "R290",  "R404A", "R407C", "R410A", "R507A",    "R600",
                         "R600a", "R717",  "R718",  "R744",  "RE170", "R32",   "R170",     "R1336mzzZ"};
  for (const char* n : names) {
    double pc = 0.0, tc = 0.0, tf = 0.0, m = 0.0, vc = 0.0;
    EXPECT_EQ(ILK_pc(n, &pc), 0) << n;
    EXPECT_EQ(ILK_tc(n, &tc), 0) << n;
    EXPECT_EQ(ILK_tfreez(n, &tf), 0) << n;
    EXPECT_EQ(ILK_Molmas(n, &m), 0) << n;
    EXPECT_EQ(ILK_vc(n, &vc), 0) << n;
    EXPECT_GT(pc, 1e6) << n;
    EXPECT_GT(tc, tf) << n;
    EXPECT_GT(m, 0.01) << n; // kg/mol
    EXPECT_LT(m, 0.3) << n;
    EXPECT_GT(vc, 1e-4) << n;
    // The saturation pressure closes at the critical point.
    EXPECT_NEAR(Sat(ILK_p_D, n, tc) / pc, 1.0, 1e-6) << n;
  }
}

// Critical points of the equations (their own, where the saturation expansions give it).
TEST_F(FluidTest, CriticalPoints) {
  struct TCase {
    const char* Name;
    double Tc, Pc, MolarMass;
  } cases[] = {{"R134a", 374.2119665849513, 4059276.37379, 0.102032},
               {"R717", 405.559999973, 11363391.1574, 0.01703052},
               {"R410A", 344.494, 4901200.0, 0.0725854}};
  for (const TCase& c : cases) {
    double tc = 0.0, pc = 0.0, m = 0.0;
    ASSERT_EQ(ILK_tc(c.Name, &tc) | ILK_pc(c.Name, &pc) | ILK_Molmas(c.Name, &m), 0);
    EXPECT_NEAR(tc, c.Tc, 1e-6) << c.Name;
    EXPECT_NEAR(pc / c.Pc, 1.0, 1e-7) << c.Name;
    EXPECT_DOUBLE_EQ(m, c.MolarMass) << c.Name;
  }
}

// R407C: bubble and dew temperatures at 1 MPa differ by the glide; the bubble pressure of a
// temperature exceeds its dew pressure.
TEST_F(FluidTest, R407cHasItsGlide) {
  double tb = Sat(ILK_t_B, "R407C", 1e6), td = Sat(ILK_t_D, "R407C", 1e6);
  EXPECT_GT(td - tb, 5.0);
  EXPECT_LT(td - tb, 7.0);
  EXPECT_NEAR(Sat(ILK_p_B, "R407C", tb), 1e6, 1e-6);
  EXPECT_NEAR(Sat(ILK_p_D, "R407C", td), 1e6, 1e-6);
  EXPECT_GT(Sat(ILK_p_B, "R407C", 273.15), Sat(ILK_p_D, "R407C", 273.15));
}

// The working range of the common natural refrigerants: -50 ... +60 C, saturated and 10 K into the
// superheated and subcooled regions.
TEST_F(FluidTest, R717AndR290AnswerFromMinus50To60Celsius) {
  for (const char* n : {"R717", "R290"}) {
    for (double t = 223.15; t <= 333.15 + 1e-9; t += 5.0) {
      double p = Sat(ILK_p_D, n, t);
      double vl = Sat(ILK_V_L, n, t), vv = TP(ILK_V_V, n, t, p);
      EXPECT_GT(vv, 3.0 * vl) << n << " " << t;
      double hl = Sat(ILK_h_L, n, t), hv = TP(ILK_h_V, n, t, p);
      double sl = Sat(ILK_s_L, n, t), sv = TP(ILK_s_V, n, t, p);
      // Clausius-Clapeyron: h_lv = T s_lv for a pure fluid.
      EXPECT_NEAR(hv - hl, t * (sv - sl), 1e-6 * (hv - hl)) << n << " " << t;
      EXPECT_GT(TP(ILK_h_V, n, t + 10.0, p), hv) << n;
      EXPECT_LT(TP(ILK_h_V, n, t - 10.0, p), hl) << n;
      EXPECT_GT(TP(ILK_cp, n, t + 10.0, p), 0.0) << n;
      EXPECT_GT(Sat(ILK_cp_L, n, t), 0.0) << n;
      EXPECT_NEAR(Sat(ILK_t_D, n, p), t, 1e-9) << n;
    }
  }
}

// The phase at (T, p): vapour on and below the dew pressure, liquid on and above the bubble
// pressure, and for a blend nothing in between.
TEST_F(FluidTest, StablePhaseAtTemperatureAndPressure) {
  struct TCase {
    const char* Name;
    double T;
  } cases[] = {{"R134a", 250.0}, {"R134a", 370.0}, {"R717", 300.0}, {"R744", 300.0}, {"R410A", 280.0}, {"R407C", 260.0}};
  for (const TCase& c : cases) {
    const double pd = Sat(ILK_p_D, c.Name, c.T), pb = Sat(ILK_p_B, c.Name, c.T);
    const double vl = Sat(ILK_V_L, c.Name, c.T);
    double vDew = TP(ILK_V_V, c.Name, c.T, pd);
    EXPECT_GT(vDew, 1.2 * vl) << c.Name << ": the dew point gives the vapour";
    EXPECT_NEAR(TP(ILK_V_V, c.Name, c.T, pd * (1 - 1e-7)) / vDew, 1.0, 1e-6) << c.Name;
    EXPECT_NEAR(TP(ILK_V_V, c.Name, c.T, pb * (1 + 1e-7)) / vl, 1.0, 1e-6) << c.Name;
    if (pb > pd * (1 + 1e-6)) {
      EXPECT_NEAR(TP(ILK_V_V, c.Name, c.T, pb) / vl, 1.0, 1e-9) << c.Name << ": the bubble point of a blend is liquid";
      double v = 0.0;
      EXPECT_EQ(ILK_V_V(c.Name, c.T, 0.5 * (pd + pb), &v), ILK_ERR_TWO_PHASE) << c.Name;
      EXPECT_EQ(v, kMissing);
    }
  }
}

// (p, h) and (p, s) give back the temperature of states in every region.
TEST_F(FluidTest, InversionsFromPressureRecoverTheTemperature) {
  struct TCase {
    const char* Name;
    double T, P;
    const char* Region;
  } cases[] = {
      {"R134a", 260.0, 2e6, "subcooled liquid"},      {"R134a", 330.0, 3e5, "superheated vapour"},
      {"R134a", 420.0, 8e6, "supercritical"},         {"R134a", 350.0, 6e6, "compressed liquid above pc"},
      {"R134a", 200.0, 300.0, "vapour below the triple-point pressure"},
      {"R134a", 374.0, 4.5e6, "near the critical point"},
      {"R717", 240.0, 1e5, "superheated at low pressure"}, {"R744", 310.0, 9e6, "transcritical gas cooler"},
      {"R744", 290.0, 9e6, "dense supercritical"},    {"R410A", 240.0, 3e6, "subcooled blend"},
      {"R410A", 300.0, 5e5, "superheated blend"},     {"R407C", 360.0, 6e6, "supercritical blend"},
      {"R290", 200.0, 1e5, "subcooled at low pressure"},
  };
  for (const TCase& c : cases) {
    double h = TP(ILK_h_V, c.Name, c.T, c.P), s = TP(ILK_s_V, c.Name, c.T, c.P), v = TP(ILK_V_V, c.Name, c.T, c.P);
    EXPECT_NEAR(TP(ILK_F_Entha, c.Name, c.P, h), c.T, 1e-7) << c.Name << " " << c.Region;
    EXPECT_NEAR(TP(ILK_F_Entro, c.Name, c.P, s), c.T, 1e-7) << c.Name << " " << c.Region;
    EXPECT_NEAR(TP(ILK_T_V_v, c.Name, c.P, v), c.T, 1e-7) << c.Name << " " << c.Region;
    double t = 0.0, vv = 0.0;
    ASSERT_EQ(ILK_Tvph(c.Name, c.P, h, &t, &vv), 0) << c.Name;
    EXPECT_NEAR(vv / v, 1.0, 1e-8) << c.Name << " " << c.Region;
  }
}

// In the two-phase region the inversions give the temperature that belongs to the quality: the
// saturation temperature of a pure fluid, between bubble and dew temperature for a blend.
TEST_F(FluidTest, TwoPhaseInversionsGiveTheTemperatureOfTheQuality) {
  struct TCase {
    const char* Name;
    double P, X;
  } cases[] = {{"R134a", 3e5, 0.3}, {"R717", 1.2e6, 0.9}, {"R407C", 1e6, 0.3}, {"R410A", 8e5, 0.6}};
  for (const TCase& c : cases) {
    double tb = Sat(ILK_t_B, c.Name, c.P), td = Sat(ILK_t_D, c.Name, c.P);
    double hl = Sat(ILK_h_L, c.Name, tb), hv = TP(ILK_h_V, c.Name, td, c.P);
    double sl = Sat(ILK_s_L, c.Name, tb), sv = TP(ILK_s_V, c.Name, td, c.P);
    double vl = Sat(ILK_V_L, c.Name, tb), vv = TP(ILK_V_V, c.Name, td, c.P);
    double expected = c.X * td + (1 - c.X) * tb;
    EXPECT_NEAR(TP(ILK_F_Entha, c.Name, c.P, hl + c.X * (hv - hl)), expected, 1e-8) << c.Name;
    EXPECT_NEAR(TP(ILK_F_Entro, c.Name, c.P, sl + c.X * (sv - sl)), expected, 1e-8) << c.Name;
    EXPECT_NEAR(TP(ILK_T_V_v, c.Name, c.P, vl + c.X * (vv - vl)), expected, 1e-8) << c.Name;
    double t = 0.0, v = 0.0;
    ASSERT_EQ(ILK_Tvph(c.Name, c.P, hl + c.X * (hv - hl), &t, &v), 0);
    EXPECT_NEAR(v, vl + c.X * (vv - vl), 1e-9 * vv) << c.Name;
  }
}

// The (T, v) functions repeat the (T, p) state of the same volume.
TEST_F(FluidTest, TemperatureVolumeFunctionsMatchTheTemperaturePressureState) {
  struct TCase {
    const char* Name;
    double T, P;
  } cases[] = {{"R134a", 300.0, 2e5}, {"R134a", 280.0, 2e6}, {"R744", 320.0, 1e7}, {"R410A", 330.0, 1.5e6}};
  for (const TCase& c : cases) {
    double v = TP(ILK_V_V, c.Name, c.T, c.P);
    EXPECT_NEAR(TP(ILK_p_V_v, c.Name, c.T, v) / c.P, 1.0, 1e-10) << c.Name;
    EXPECT_NEAR(TP(ILK_h_V_v, c.Name, c.T, v), TP(ILK_h_V, c.Name, c.T, c.P), 1e-6) << c.Name;
    EXPECT_NEAR(TP(ILK_s_V_v, c.Name, c.T, v), TP(ILK_s_V, c.Name, c.T, c.P), 1e-9) << c.Name;
    EXPECT_NEAR(TP(ILK_cp_v, c.Name, c.T, v) / TP(ILK_cp, c.Name, c.T, c.P), 1.0, 1e-9) << c.Name;
    EXPECT_NEAR(TP(ILK_cv_v, c.Name, c.T, v) / TP(ILK_cv, c.Name, c.T, c.P), 1.0, 1e-9) << c.Name;
    EXPECT_NEAR(TP(ILK_VS_V_v, c.Name, c.T, v) / TP(ILK_VS, c.Name, c.T, c.P), 1.0, 1e-9) << c.Name;
    EXPECT_NEAR(TP(ILK_Kappa_v, c.Name, c.T, v) / TP(ILK_Kappa, c.Name, c.T, c.P), 1.0, 1e-9) << c.Name;
  }
  // The isentropic exponent of a nearly ideal gas approaches cp/cv.
  double k = TP(ILK_Kappa, "R134a", 400.0, 1e3), cp = TP(ILK_cp, "R134a", 400.0, 1e3), cv = TP(ILK_cv, "R134a", 400.0, 1e3);
  EXPECT_NEAR(k, cp / cv, 1e-3);
}

// Inside the two-phase region at (T, v) a pure fluid has its saturation pressure and the mixed
// enthalpy, but no heat capacity or speed of sound; a blend has no single state there.
TEST_F(FluidTest, TemperatureVolumeInsideTheTwoPhaseRegion) {
  const double t = 270.0, x = 0.4;
  double p = Sat(ILK_p_D, "R134a", t);
  double vl = Sat(ILK_V_L, "R134a", t), vv = TP(ILK_V_V, "R134a", t, p);
  double hl = Sat(ILK_h_L, "R134a", t), hv = TP(ILK_h_V, "R134a", t, p);
  double v = vl + x * (vv - vl);
  EXPECT_NEAR(TP(ILK_p_V_v, "R134a", t, v) / p, 1.0, 1e-12);
  EXPECT_NEAR(TP(ILK_h_V_v, "R134a", t, v), hl + x * (hv - hl), 1e-6);
  for (auto f : {ILK_cp_v, ILK_cv_v, ILK_VS_V_v, ILK_Kappa_v}) {
    double r = 0.0;
    EXPECT_EQ(f("R134a", t, v, &r), ILK_ERR_TWO_PHASE);
    EXPECT_EQ(r, kMissing);
  }
  double vlb = Sat(ILK_V_L, "R407C", t), vvb = TP(ILK_V_V, "R407C", t, Sat(ILK_p_D, "R407C", t)), r = 0.0;
  EXPECT_EQ(ILK_p_V_v("R407C", t, 0.5 * (vlb + vvb), &r), ILK_ERR_TWO_PHASE);
}

// States the equations cannot answer give an error code and the missing-value marker, never a NaN.
TEST_F(FluidTest, StatesOutsideTheRangeAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct TCase {
    const char* What;
    int16_t (*F)(const char*, double, double, double*);
    double A, B;
  } twoArg[] = {
      {"below the triple point", ILK_h_V, 150.0, 1e5},
      {"above the highest temperature", ILK_h_V, 900.0, 1e5},
      {"zero pressure", ILK_V_V, 300.0, 0.0},
      {"negative pressure", ILK_V_V, 300.0, -1e5},
      {"above the highest pressure", ILK_V_V, 300.0, 1e9},
      {"temperature not a number", ILK_cp, nan, 1e5},
      {"pressure infinite", ILK_cp, 300.0, inf},
      {"enthalpy far above the range", ILK_F_Entha, 1e5, 1e8},
      {"enthalpy far below the range", ILK_F_Entha, 1e5, -1e8},
      {"entropy not a number", ILK_F_Entro, 1e5, nan},
      {"negative volume", ILK_h_V_v, 300.0, -1.0},
      {"volume denser than any liquid", ILK_p_V_v, 300.0, 1e-5},
      {"pressure of (p, v) not a number", ILK_T_V_v, nan, 0.1},
  };
  for (const TCase& c : twoArg) {
    double r = 0.0;
    EXPECT_NE(c.F("R134a", c.A, c.B, &r), 0) << c.What;
    EXPECT_EQ(r, kMissing) << c.What;
  }
  struct TSatCase {
    const char* What;
    int16_t (*F)(const char*, double, double*);
    double X;
  } oneArg[] = {
      {"saturation above the critical temperature", ILK_p_D, 380.0},
      {"saturation below the triple point", ILK_p_B, 160.0},
      {"saturated liquid above the critical temperature", ILK_V_L, 375.0},
      {"saturation temperature above the critical pressure", ILK_t_D, 5e6},
      {"saturation temperature below the triple-point pressure", ILK_t_B, 100.0},
      {"saturation temperature of zero pressure", ILK_t_D, 0.0},
      {"saturation of a temperature that is not a number", ILK_h_L, nan},
  };
  for (const TSatCase& c : oneArg) {
    double r = 0.0;
    EXPECT_NE(c.F("R134a", c.X, &r), 0) << c.What;
    EXPECT_EQ(r, kMissing) << c.What;
  }
}

// Sweeps across the critical region never give a NaN: either a finite number or an error.
TEST_F(FluidTest, NearTheCriticalPointEveryAnswerIsANumberOrAnError) {
  for (const char* n : {"R134a", "R744", "R410A"}) {
    double tc = 0.0, pc = 0.0;
    ASSERT_EQ(ILK_tc(n, &tc) | ILK_pc(n, &pc), 0);
    for (double ft = 0.995; ft <= 1.005; ft += 0.0005) {
      for (double fp = 0.99; fp <= 1.01; fp += 0.001) {
        for (auto f : {ILK_V_V, ILK_h_V, ILK_cp, ILK_VS, ILK_Kappa, ILK_Visc_V, ILK_lambda_V}) {
          double r = 0.0;
          int16_t e = f(n, ft * tc, fp * pc, &r);
          EXPECT_TRUE(e != 0 ? r == kMissing : std::isfinite(r) && r > -1e10) << n << " " << ft << " " << fp;
        }
      }
    }
  }
}

// A fluid file without the Chebyshev expansions of its saturation curve: saturation from the
// ancillary equations closed by the phase-equilibrium conditions gives the same numbers.
TEST(FluidWithoutExpansions, SaturationFromThePhaseEquilibrium) {
  TempDir dir;
  auto doc = nlohmann::json::parse(ReadFileBytes(FluidFolder() / "R134a.ref"));
  doc.erase("superancillary");
  WriteFileBytes(dir / "R134aPlain.ref", doc.dump());
  std::filesystem::copy_file(FluidFolder() / "R134a.ref", dir / "R134a.ref");
  TFluidFolderScope folder(dir.Path());
  for (double t = 180.0; t < 374.0; t += 12.0) {
    EXPECT_NEAR(Sat(ILK_p_D, "R134aPlain", t) / Sat(ILK_p_D, "R134a", t), 1.0, 1e-9) << t;
    EXPECT_NEAR(Sat(ILK_V_L, "R134aPlain", t) / Sat(ILK_V_L, "R134a", t), 1.0, 1e-9) << t;
    EXPECT_NEAR(Sat(ILK_h_L, "R134aPlain", t), Sat(ILK_h_L, "R134a", t), 1e-3) << t;
    double p = Sat(ILK_p_D, "R134a", t);
    EXPECT_NEAR(TP(ILK_V_V, "R134aPlain", t, p) / TP(ILK_V_V, "R134a", t, p), 1.0, 1e-8) << t;
  }
  EXPECT_NEAR(Sat(ILK_t_D, "R134aPlain", 1e6), Sat(ILK_t_D, "R134a", 1e6), 1e-7);
  EXPECT_NEAR(TP(ILK_F_Entha, "R134aPlain", 1e6, 450000.0), TP(ILK_F_Entha, "R134a", 1e6, 450000.0), 1e-7);
}

} // namespace
} // namespace fp::test
