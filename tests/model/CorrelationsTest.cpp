#include "model/Correlations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/UModelSettings.h"
#include "model/VoidCorrelations.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

class Correlations : public ::testing::Test {
protected:
  void SetUp() override { ResetModelSettings(); }
  void TearDown() override { ResetModelSettings(); }
};

// The implicit Colebrook equation 1/sqrt(f) = -2 log10(rr/3.7 + 2.51/(Re sqrt(f))), solved by
// fixed-point iteration to the last bit.
double ColebrookImplicit(double rr, double Re) {
  double invRoot = 1.0 / std::sqrt(0.02);
  for (int i = 0; i < 200; ++i)
    invRoot = -2.0 * std::log10(rr / 3.7 + 2.51 / Re * invRoot);
  return 1.0 / (invRoot * invRoot);
}

// Friction factor at a Reynolds number, with a 50 mm pipe of water-like fluid whose velocity
// gives that number.
double FrictionAt(double Re, double rr = 1e-4) {
  const double D = 0.05, rho = 1000.0, mu = 1e-3;
  double reOut = 0.0;
  const double f = DarcyFrictionFactor(reOut, D, rr * D, Re * mu / (rho * D), rho, mu);
  EXPECT_NEAR(reOut, Re, 1e-9 * Re) << "the Reynolds number is handed back";
  return f;
}

TEST_F(Correlations, ReynoldsNumbers) {
  EXPECT_DOUBLE_EQ(ReynoldsNumber(0.05, 2.0, 1000.0, 1e-3), 100000.0);
  EXPECT_DOUBLE_EQ(ReynoldsNumberFromMassFlux(1e-3, 2000.0, 0.05), 100000.0);
}

TEST_F(Correlations, ColebrookExplicitMatchesTheImplicitEquation) {
  EXPECT_NEAR(ColebrookExplicit(1e-4, 1e5), 0.0185139, 5e-8);
  struct Case {
    double rr, Re, relTol;
  } cases[] = {
      {0.0, 3000.0, 2e-12},  {1e-4, 3000.0, 2e-12}, {0.0, 1e4, 1e-12},  {1e-6, 1e5, 1e-12},
      {1e-4, 1e5, 1e-12},    {1e-3, 1e6, 1e-12},    {1e-2, 1e7, 1e-12}, {0.05, 1e8, 1e-12},
      {1e-5, 1e8, 1e-12},
  };
  for (const auto& c : cases) {
    const double implicit = ColebrookImplicit(c.rr, c.Re);
    EXPECT_NEAR(ColebrookExplicit(c.rr, c.Re), implicit, c.relTol * implicit) << "rr " << c.rr << " Re " << c.Re;
  }
}

TEST_F(Correlations, DarcyFrictionFactorRegimes) {
  const double colebrook3000 = ColebrookExplicit(1e-4, 3000.0);
  struct Case {
    double Re, expected;
    const char* why;
  } cases[] = {
      {500.0, 64.0 / 500.0, "laminar"},
      {1999.0, 64.0 / 1999.0, "just below the laminar limit"},
      {2000.0, 64.0 / 2000.0, "at the laminar limit the blend weighs the laminar value fully"},
      {3000.0, colebrook3000, "at the turbulent limit the blend weighs Colebrook fully"},
      {2500.0, 0.5 * (64.0 / 2500.0 + ColebrookExplicit(1e-4, 2500.0)), "mid-band: equal weights"},
      {1e5, ColebrookExplicit(1e-4, 1e5), "turbulent"},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(FrictionAt(c.Re), c.expected, 1e-12 * c.expected) << c.why;
}

TEST_F(Correlations, DarcyFrictionFactorHasNoStepAtTheLimits) {
  for (double limit : {2000.0, 3000.0}) {
    const double below = FrictionAt(limit * (1 - 1e-9));
    const double above = FrictionAt(limit * (1 + 1e-9));
    EXPECT_NEAR(below, above, 1e-8 * below) << "at Re " << limit;
  }
  // Inside the band the factor lies between the laminar and the turbulent value.
  for (double Re = 2050.0; Re < 3000.0; Re += 50.0) {
    const double laminar = 64.0 / Re, turbulent = ColebrookExplicit(1e-4, Re);
    const double f = FrictionAt(Re);
    EXPECT_GE(f, std::fmin(laminar, turbulent)) << "Re " << Re;
    EXPECT_LE(f, std::fmax(laminar, turbulent)) << "Re " << Re;
  }
}

TEST_F(Correlations, DarcyFrictionFactorFollowsThePreferenceLimits) {
  TScopedSetting laminar(ModelSettings().ReLaminarLimit, 2300.0);
  TScopedSetting turbulent(ModelSettings().ReTurbulentLimit, 4000.0);
  EXPECT_DOUBLE_EQ(FrictionAt(2200.0), 64.0 / 2200.0);
  EXPECT_DOUBLE_EQ(FrictionAt(4100.0), ColebrookExplicit(1e-4, 4100.0));
}

TEST_F(Correlations, EqualReynoldsLimitsGiveLaminarAtTheLimitInsteadOfNaN) {
  TScopedSetting laminar(ModelSettings().ReLaminarLimit, 2500.0);
  TScopedSetting turbulent(ModelSettings().ReTurbulentLimit, 2500.0);
  TFloatGuard guard;
  const double f = FrictionAt(2500.0);
  EXPECT_FALSE(guard.Faulted({f}));
  EXPECT_DOUBLE_EQ(f, 64.0 / 2500.0);
  EXPECT_DOUBLE_EQ(FrictionAt(2501.0), ColebrookExplicit(1e-4, 2501.0));
}

TEST_F(Correlations, ZeroVelocityRaisesAnArithmeticFault) {
  TFloatGuard guard;
  double Re = -1.0;
  volatile double velocity = 0.0;
  const double f = DarcyFrictionFactor(Re, 0.05, 1e-5, velocity, 1000.0, 1e-3);
  EXPECT_EQ(Re, 0.0);
  EXPECT_TRUE(guard.Faulted({f}));
}

// An R134a-like state at 0 degC in a 40 mm pipe (both phases turbulent at G = 150, the liquid
// laminar at G = 5). Expected values from an independent evaluation of the Friedel correlation.
TEST_F(Correlations, FriedelPressureGradient) {
  const double D = 0.04, rough = 1.5e-6, rhoL = 1295.0, rhoG = 14.43, muL = 2.67e-4, muG = 1.07e-5, sigma = 0.0116;
  struct Case {
    double h, G, x, expected;
    const char* why;
  } cases[] = {
      {0.0, 150.0, 0.3, 160.97931863481753, "horizontal"},
      {-2.0, 150.0, 0.3, 160.97931863481753, "rising: the upward constants"},
      {0.01, 150.0, 0.3, 160.97931863481753, "h = 0.01 m still counts as upward"},
      {0.0101, 150.0, 0.3, 164.31974863415437, "just above 0.01 m: the downward constants"},
      {0.0, 5.0, 0.3, 0.9368271744016563, "laminar liquid-only flow"},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(FriedelPressureGradient(D, c.h, rough, c.G, c.x, rhoL, rhoG, muL, muG, sigma), c.expected,
                1e-10 * c.expected)
        << c.why;

  // At the ends of the quality range the gradient is that of the liquid or the vapour alone.
  double Re = 0.0;
  const double G = 150.0;
  const double liquidOnly = DarcyFrictionFactor(Re, D, rough, G / rhoL, rhoL, muL) * G * G / (2 * D * rhoL);
  const double vapourOnly = DarcyFrictionFactor(Re, D, rough, G / rhoG, rhoG, muG) * G * G / (2 * D * rhoG);
  EXPECT_NEAR(FriedelPressureGradient(D, 0.0, rough, G, 0.0, rhoL, rhoG, muL, muG, sigma), liquidOnly,
              1e-12 * liquidOnly);
  EXPECT_NEAR(FriedelPressureGradient(D, 0.0, rough, G, 1.0, rhoL, rhoG, muL, muG, sigma), vapourOnly,
              1e-12 * vapourOnly);
}

class StaticHead : public Correlations {
protected:
  // R134a-like state at 0 degC, 40 mm pipe.
  static constexpr double D = 0.04, G = 150.0, x = 0.3, rhoL = 1295.0, rhoG = 14.43, muL = 2.67e-4, muG = 1.07e-5,
                          sigma = 0.0116, Psat = 292800.0, Pcrit = 4059300.0, C = 0.8;

  double Head(double h, double quality = x, double massFlux = G) const {
    return StaticHeadPressureDifference(D, h, massFlux, quality, rhoL, rhoG, muL, muG, sigma, Psat, Pcrit, C);
  }
  static double Density(double alpha) { return alpha * rhoG + (1 - alpha) * rhoL; }
};

TEST_F(StaticHead, RisingPipeUsesTheTunedModelAndRecordsItsState) {
  const double kowalczewski = VoidFractionKowalczewski(D, G, x, rhoL, rhoG, Psat, Pcrit, C);
  struct Case {
    int model;
    double alpha;
    const char* why;
  } cases[] = {
      {-1, kowalczewski, "never set: Kowalczewski"},
      {22, kowalczewski, "Kowalczewski chosen"},
      {25, kowalczewski, "beyond the list: Kowalczewski"},
      {1000, kowalczewski, "far beyond the list: Kowalczewski"},
      {1, VoidFractionZivi(x, rhoL, rhoG), "Zivi chosen"},
      {0, VoidFractionHomogeneous(x, rhoL, rhoG), "homogeneous chosen"},
  };
  for (const auto& c : cases) {
    TScopedSetting model(ModelSettings().VoidFractionModel, c.model);
    const double h = -3.0;
    EXPECT_NEAR(Head(h), 9.81 * Density(c.alpha) * h, 1e-9) << c.why;
    EXPECT_DOUBLE_EQ(ModelSettings().LastVoidFraction, c.alpha) << c.why;
    EXPECT_DOUBLE_EQ(ModelSettings().LastTwoPhaseDensity, Density(c.alpha)) << c.why;
  }
}

TEST_F(StaticHead, LevelAndFallingPipesAreHomogeneousWhateverTheTuning) {
  TScopedSetting model(ModelSettings().VoidFractionModel, 3);
  const double alphaH = VoidFractionHomogeneous(x, rhoL, rhoG);
  EXPECT_NEAR(Head(2.0), 9.81 * Density(alphaH) * 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(ModelSettings().LastVoidFraction, alphaH);
  EXPECT_EQ(Head(0.0), 0.0);
}

TEST_F(StaticHead, VoidFractionOutsideZeroToOneIsLimitedToAPhysicalColumn) {
  // Kowalczewski at a creeping mass flux and low quality predicts a negative void fraction, which
  // would make the column heavier than liquid.
  const double creeping = 0.001, lowQuality = 0.02;
  ASSERT_LT(VoidFractionKowalczewski(D, creeping, lowQuality, rhoL, rhoG, Psat, Pcrit, C), 0.0);
  EXPECT_NEAR(Head(-1.0, lowQuality, creeping), -9.81 * rhoL, 1e-9);
  EXPECT_EQ(ModelSettings().LastVoidFraction, 0.0);

  // Zuber's bubble model near the critical point in a wide pipe exceeds 1 (CO2 at 20 degC).
  TScopedSetting model(ModelSettings().VoidFractionModel, 11);
  const double rhoLCO2 = 773.0, rhoGCO2 = 194.0;
  ASSERT_GT(VoidFractionZuberBubble(0.08, 400.0, 0.6, rhoLCO2, rhoGCO2, 0.0012, 5.73e6, 7.3773e6), 1.0);
  const double head = StaticHeadPressureDifference(0.08, -1.0, 400.0, 0.6, rhoLCO2, rhoGCO2, 7e-5, 1.5e-5, 0.0012,
                                                   5.73e6, 7.3773e6, C);
  EXPECT_NEAR(head, -9.81 * rhoGCO2, 1e-9);
  EXPECT_EQ(ModelSettings().LastVoidFraction, 1.0);
}

TEST_F(StaticHead, AllLiquidInARisingPipeRaisesAnArithmeticFault) {
  TFloatGuard guard;
  volatile double quality = 0.0;
  const double head = Head(-1.0, quality);
  EXPECT_TRUE(guard.Faulted({head}));
}

TEST_F(Correlations, BendAngleCoefficient) {
  struct Case {
    bool is90;
    double RD, expected;
    const char* why;
  } cases[] = {
      {true, 1.0, 0.2383, "90 deg, ln RD = 0"},
      {true, 1.5, 0.18906335294973847, "90 deg, tight bend"},
      {true, 2.0, 0.16424183680476134, "90 deg, from RD 2 the wide-bend fit"},
      {true, 5.0, 0.18488025913938655, "90 deg, wide bend"},
      {false, 0.4, 0.3, "45 deg, below RD 0.5 constant"},
      {false, 0.5, 0.2700000000361097, "45 deg, RD 0.5 starts the first fit"},
      {false, 0.9, 0.11000000021059131, "45 deg, RD 0.9 still the first fit"},
      {false, 0.95, 0.101571471059375, "45 deg, second fit"},
      {false, 10.0, 0.13708926, "45 deg, RD 10 still the second fit"},
      {false, 10.5, 0.14, "45 deg, above RD 10 constant"},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(BendAngleCoefficient(c.is90, c.RD), c.expected, 1e-13) << c.why;
}

TEST_F(Correlations, BendReynoldsFactorInterpolatesAndStaysWithinItsRange) {
  // d, e and c at ln Re: the factor at RD 1, 1.5 and 2 is d, d e and d c, limited to 1..2.6.
  struct Case {
    double Re, d, e, c;
  } cases[] = {
      {1e3, 3.6953479146599646, 0.9596131496803424, 0.952366637851097},
      {1e4, 2.2026344254345407, 1.0238765652713746, 1.0300270011347856},
      {1e5, 1.2039062058197434, 1.1466967547499214, 1.2029277756642767},
      {1e6, 0.6991632558155736, 1.3186807965175569, 1.5127281185376074},
  };
  auto limited = [](double v) { return std::fmin(std::fmax(v, 1.0), 2.6); };
  for (const auto& c : cases) {
    EXPECT_NEAR(BendReynoldsFactor(c.Re, 1.0), limited(c.d), 1e-12) << "RD 1, Re " << c.Re;
    EXPECT_NEAR(BendReynoldsFactor(c.Re, 1.5), limited(c.d * c.e), 1e-12) << "RD 1.5, Re " << c.Re;
    EXPECT_NEAR(BendReynoldsFactor(c.Re, 2.0), limited(c.d * c.c), 1e-12) << "RD 2, Re " << c.Re;
  }
  for (double Re = 100.0; Re <= 1e8; Re *= 3.0)
    for (double RD = 0.5; RD <= 20.0; RD += 0.5) {
      const double factor = BendReynoldsFactor(Re, RD);
      EXPECT_GE(factor, 1.0) << "Re " << Re << " RD " << RD;
      EXPECT_LE(factor, 2.6) << "Re " << Re << " RD " << RD;
    }
}

TEST_F(Correlations, BendFrictionTerm) {
  struct Case {
    double Re, expected;
  } cases[] = {{1e4, 0.06361933517432627}, {1e5, 0.010343862053643571}, {1e6, 0.004159177233959199}};
  for (const auto& c : cases)
    EXPECT_NEAR(BendFrictionTerm(c.Re), c.expected, 1e-15) << "Re " << c.Re;
}

TEST_F(Correlations, OptimumGasCoolerPressure) {
  // The arguments of the transcritical operating conditions.
  auto p = [](double T) { return OptimumGasCoolerPressure(T, 24.0, 1.0, 29.0, 2.6, 0.0); };
  auto fit = [](double t) { return (0.00787310225 * t + 0.95394372) * t + 35.2757338; };
  struct Case {
    double T, expected, tol;
    const char* why;
  } cases[] = {
      {10.0, fit(11.0), 1e-12, "fit at T + offset"},
      {24.0, 64.045, 5e-4, "the fit up to and including 24 degC"},
      {24.001, 63.707, 5e-4, "the straight line starts 0.34 bar lower just above 24 degC"},
      {26.5, 0.5 * (fit(24.0) + 1.0 + 73.77), 1e-12, "half-way along the line"},
      {29.0, 73.77, 1e-12, "the critical pressure at 29 degC"},
      {30.0, 76.37, 1e-12, "2.6 bar/K above"},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(p(c.T), c.expected, c.tol) << c.why;
  EXPECT_NEAR(p(24.0) - p(24.0 + 1e-9), 0.34, 0.005) << "the step at 24 degC";
  EXPECT_NEAR(OptimumGasCoolerPressure(31.0, 24.0, 1.0, 29.0, 2.6, 0.5), 73.77 + 5.2 - 2.0, 1e-12)
      << "curvature bends the curve down";
}

} // namespace
} // namespace fp
