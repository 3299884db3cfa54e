#include "properties/CRefrigerantEquations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"

namespace fp {
namespace {

// A refrigerant of closed forms, so that every derived value can be computed by hand: the
// saturation curve ln P = A - B/T, saturated-liquid enthalpy, entropy and volume linear in T, a
// latent heat that falls with T, and an ideal-gas vapour. With Glide > 0 it behaves like a
// zeotropic blend: the bubble temperature of a pressure lies Glide below its dew temperature.
// It accepts the name "FK1" only. Queries outside the saturation range fail like a library call:
// the marker, with the error flag set.
class TFakeCalculator : public TRefrigerantEquations {
public:
  static constexpr double A = 22.0;
  static constexpr double B = 2500.0;
  static constexpr double Tc = 370.0;
  static constexpr double Cp = 900.0;
  static constexpr double R = 100.0;

  double Glide = 0.0;
  double LowestT = 180.0;
  bool FailVolume = false; // the volume operations answer the marker
  bool LeakFlags = false;  // the saturation enthalpies leave a division-by-zero flag behind
  int HBubTCalls = 0;

  static double Psat(double T) { return std::exp(A - B / T); }
  static double Tsat(double P) { return B / (A - std::log(P)); }
  static double LiquidH(double T) { return 200000.0 + 1400.0 * (T - 273.15); }
  static double Latent(double T) { return 230000.0 - 500.0 * (T - 273.15); }
  static double LiquidS(double T) { return 1000.0 + 5.0 * (T - 273.15); }
  static double LiquidV(double T) { return 0.0008 + 2e-6 * (T - 273.15); }

  void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                  const TOnRefrigerantChanged& OnAfterChange) override {
    TRefrigerantEquations::SetRNumber(Value, OnBeforeChange, OnAfterChange);
    FInvalidRNum = Value != "FK1";
  }

  double PCK() override { return FInvalidRNum ? Fail() : Psat(Tc); }
  double TCK() override { return FInvalidRNum ? Fail() : Tc; }
  double VCK() override { return Fail(); }
  double DCK() override { return Fail(); }
  double TriplePoint() override { return Fail(); }
  double PMin() override { return Fail(); }
  double PMax() override { return Fail(); }
  double TMin() override { return FInvalidRNum ? Fail() : LowestT; }
  double TMax() override { return Fail(); }
  double VMin() override { return Fail(); }
  double VMax() override { return Fail(); }
  double MolarMass() override { return Fail(); }

  double TDewP(double P) override { return Subcritical(P) ? Tsat(P) : Fail(); }
  double PDewT(double T) override { return Saturated(T) ? Psat(T) : Fail(); }
  double VDewT(double T) override { return Saturated(T) ? R * T / Psat(T) : Fail(); }
  double VDewP(double P) override { return Subcritical(P) && !FailVolume ? R * Tsat(P) / P : Fail(); }
  double HDewT(double T) override { return Saturated(T) ? LiquidH(T) + Latent(T) : Fail(); }
  double HDewP(double P) override {
    Leak();
    return Subcritical(P) ? LiquidH(Tsat(P)) + Latent(Tsat(P)) : Fail();
  }
  double SDewT(double T) override { return Saturated(T) ? LiquidS(T) + Latent(T) / T : Fail(); }
  double SDewP(double P) override { return Subcritical(P) ? SDewT(Tsat(P)) : Fail(); }

  double TBubP(double P) override { return Subcritical(P) ? Tsat(P) - Glide : Fail(); }
  double PBubT(double T) override { return Saturated(T) ? Psat(T + Glide) : Fail(); }
  double VBubT(double T) override { return Saturated(T) ? LiquidV(T) : Fail(); }
  double VBubP(double P) override { return Subcritical(P) && !FailVolume ? LiquidV(Tsat(P) - Glide) : Fail(); }
  double HBubT(double T) override {
    ++HBubTCalls;
    return Saturated(T) ? LiquidH(T) : Fail();
  }
  double HBubP(double P) override {
    Leak();
    return Subcritical(P) ? LiquidH(Tsat(P) - Glide) : Fail();
  }
  double SBubT(double T) override { return Saturated(T) ? LiquidS(T) : Fail(); }
  double SBubP(double P) override { return Subcritical(P) ? LiquidS(Tsat(P) - Glide) : Fail(); }

  double TPV(double, double) override { return Fail(); }
  double TPH(double, double) override { return Fail(); }
  double TPS(double, double) override { return Fail(); }
  double PTV(double, double) override { return Fail(); }
  double VTP(double, double, std::uint8_t) override { return Fail(); }
  double HTV(double, double) override { return Fail(); }
  double HTP(double, double) override { return Fail(); }
  double STV(double, double) override { return Fail(); }
  double STP(double, double) override { return Fail(); }

  void TVSP(double, double, double& T, double& V) override { T = V = Fail(); }
  // Vapour (or supercritical gas above the critical pressure) heated at constant cp from the
  // saturated vapour, or from the critical temperature.
  void TVHP(double H, double P, double& T, double& V) override {
    if (FInvalidRNum || FailVolume || P <= 0.0) {
      T = V = Fail();
      return;
    }
    const double tStart = Subcritical(P) ? Tsat(P) : Tc;
    T = tStart + (H - LiquidH(tStart) - Latent(tStart)) / Cp;
    V = R * T / P;
  }

  double CpGasTV(double, double) override { return Fail(); }
  double CpGasTP(double, double) override { return Fail(); }
  double CvGasTV(double, double) override { return Fail(); }
  double CvGasTP(double, double) override { return Fail(); }
  double CpLiqT(double) override { return Fail(); }
  double SpeedOfSoundTP(double, double) override { return Fail(); }
  double SpeedOfSoundTV(double, double) override { return Fail(); }
  double IsentExpTV(double, double) override { return Fail(); }
  double IsentExpTP(double, double) override { return Fail(); }
  double SpecHeatRatioTV(double, double) override { return Fail(); }
  double SpecHeatRatioTP(double, double) override { return Fail(); }
  double MuGasTV(double, double) override { return Fail(); }
  double MuGasTP(double, double) override { return Fail(); }
  double MuLiqT(double) override { return Fail(); }
  double CondGasTV(double, double) override { return Fail(); }
  double CondGasTP(double, double) override { return Fail(); }
  double CondLiqT(double) override { return Fail(); }
  double SigmaLiqT(double) override { return Fail(); }
  void GetRefrigerantList(std::string& AStr) override { AStr = "FK1"; }

private:
  bool Saturated(double T) const { return !FInvalidRNum && T > 0.0 && T <= Tc; }
  bool Subcritical(double P) const { return !FInvalidRNum && P > 0.0 && P < Psat(Tc); }
  double Fail() {
    FErr = true;
    return UndefinedValue;
  }
  void Leak() const {
    if (!LeakFlags)
      return;
    volatile double zero = 0.0;
    volatile double quotient = 1.0 / zero;
    (void)quotient;
  }
};

class RefrigerantEquations : public ::testing::Test {
protected:
  void SetUp() override { Fake.SetRNumber("FK1", nullptr, nullptr); }
  TFakeCalculator Fake;
};

TEST(RefrigerantEquationsState, StartsUnselectedAndEmpty) {
  TFakeCalculator fake;
  EXPECT_FALSE(fake.ValidRNumber());
  EXPECT_FALSE(fake.Loaded());
  EXPECT_EQ(fake.GetRNumber(), "");
  EXPECT_EQ(fake.DllFileName(), "");
  EXPECT_EQ(fake.LastErrStr(), "");
  EXPECT_FALSE(fake.Err());
}

TEST(RefrigerantEquationsState, SelectionTellsListenersOldThenNewNameAndClearsError) {
  TFakeCalculator fake;
  fake.SetRNumber("FK1", nullptr, nullptr);
  fake.SetErr(true);
  std::vector<std::pair<TRefrigerantEquations*, std::string>> told;
  auto listener = [&](TRefrigerantEquations* Sender, const std::string& Name) {
    told.emplace_back(Sender, Name);
    if (told.size() == 2) {
      EXPECT_FALSE(Sender->Err()) << "the flag is cleared before the listener after the change runs";
    }
  };
  fake.SetRNumber("R404A", listener, listener);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].first, &fake);
  EXPECT_EQ(told[0].second, "FK1");
  EXPECT_EQ(told[1].second, "R404A");
  EXPECT_EQ(fake.GetRNumber(), "R404A");
}

TEST_F(RefrigerantEquations, ErrorFlagClearsOnRead) {
  EXPECT_TRUE(IsDefined(Fake.PDewT(300.0)));
  EXPECT_FALSE(Fake.Err());
  EXPECT_FALSE(IsDefined(Fake.PDewT(500.0))) << "above the critical temperature";
  EXPECT_TRUE(Fake.Err());
  EXPECT_FALSE(Fake.Err()) << "the first read cleared the flag";
}

TEST_F(RefrigerantEquations, QualityFromPressureAndEnthalpy) {
  const double P = 3e5;
  const double hBub = TFakeCalculator::LiquidH(TFakeCalculator::Tsat(P));
  const double hDew = hBub + TFakeCalculator::Latent(TFakeCalculator::Tsat(P));
  struct Case {
    const char* Reason;
    double P;
    double H;
    double Expected;
  } cases[] = {
      {"saturated liquid", P, hBub, 0.0},
      {"subcooled liquid", P, hBub - 30000.0, 0.0},
      {"a quarter evaporated", P, hBub + 0.25 * (hDew - hBub), 0.25},
      {"saturated vapour", P, hDew, 1.0},
      {"superheated vapour", P, hDew + 30000.0, 1.0},
      {"above the critical pressure both saturation enthalpies are missing", 2e7, hBub, UndefinedValue},
      {"no enthalpy given", P, UndefinedValue, UndefinedValue},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Fake.XPH(c.P, c.H), c.Expected, 1e-12) << c.Reason;
}

TEST_F(RefrigerantEquations, DensityFromPressureAndEnthalpyInEveryRegion) {
  const double P = 3e5;
  const double tSat = TFakeCalculator::Tsat(P);
  const double hBub = TFakeCalculator::LiquidH(tSat);
  const double hDew = hBub + TFakeCalculator::Latent(tSat);
  const double vBub = TFakeCalculator::LiquidV(tSat);
  const double vDew = TFakeCalculator::R * tSat / P;
  const double pSuper = 1.5 * TFakeCalculator::Psat(TFakeCalculator::Tc);
  const double hCrit = TFakeCalculator::LiquidH(TFakeCalculator::Tc) + TFakeCalculator::Latent(TFakeCalculator::Tc);
  struct Case {
    const char* Reason;
    double P;
    double H;
    double Expected;
  } cases[] = {
      {"subcooled liquid takes the saturated-liquid volume", P, hBub - 50000.0, 1.0 / vBub},
      {"saturated liquid", P, hBub, 1.0 / vBub},
      {"two-phase mixes the volumes by quality", P, hBub + 0.4 * (hDew - hBub), 1.0 / (0.4 * vDew + 0.6 * vBub)},
      {"saturated vapour", P, hDew, 1.0 / vDew},
      {"superheated vapour", P, hDew + 9000.0, P / (TFakeCalculator::R * (tSat + 10.0))},
      {"supercritical gas", pSuper, hCrit + 18000.0, pSuper / (TFakeCalculator::R * (TFakeCalculator::Tc + 20.0))},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Fake.RhoPH(c.P, c.H), c.Expected, 1e-9 * c.Expected) << c.Reason;
}

TEST_F(RefrigerantEquations, DensityIsMissingWhenTheVolumeIsMissing) {
  Fake.FailVolume = true;
  const double P = 3e5;
  const double hBub = TFakeCalculator::LiquidH(TFakeCalculator::Tsat(P));
  for (double H : {hBub - 50000.0, hBub + 50000.0, hBub + 500000.0})
    EXPECT_EQ(Fake.RhoPH(P, H), UndefinedValue) << "not the reciprocal of the marker, H = " << H;
}

TEST_F(RefrigerantEquations, TwoPhaseMixingRules) {
  const double P = 3e5;
  const double X = 0.3;
  const double tDew = TFakeCalculator::Tsat(P);
  const double tBub = tDew - 4.0;
  Fake.Glide = 4.0;
  struct Case {
    const char* Name;
    double Actual;
    double Dew;
    double Bub;
  } cases[] = {
      {"HPX", Fake.HPX(P, X), TFakeCalculator::LiquidH(tDew) + TFakeCalculator::Latent(tDew), TFakeCalculator::LiquidH(tBub)},
      {"SPX", Fake.SPX(P, X), TFakeCalculator::LiquidS(tDew) + TFakeCalculator::Latent(tDew) / tDew,
       TFakeCalculator::LiquidS(tBub)},
      {"VPX", Fake.VPX(P, X), TFakeCalculator::R * tDew / P, TFakeCalculator::LiquidV(tBub)},
      {"TPX", Fake.TPX(P, X), tDew, tBub},
      {"HXDB", Fake.HXDB(X, 400000.0, 200000.0), 400000.0, 200000.0},
      {"TXDB", Fake.TXDB(X, 280.0, 270.0), 280.0, 270.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.Actual, X * c.Dew + (1.0 - X) * c.Bub, 1e-9 * std::fabs(c.Dew)) << c.Name;
}

TEST_F(RefrigerantEquations, MixingOverAMissingValueIsMissing) {
  // Arithmetic on the marker would give -1e298 for a quality of 0.001, which counts as a result.
  struct Case {
    const char* Reason;
    double X;
    double Dew;
    double Bub;
  } cases[] = {
      {"missing dew value, small quality", 0.001, UndefinedValue, 200000.0},
      {"missing bubble value", 0.5, 400000.0, UndefinedValue},
      {"missing quality", UndefinedValue, 400000.0, 200000.0},
      {"everything missing (would overflow)", UndefinedValue, UndefinedValue, UndefinedValue},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fake.HXDB(c.X, c.Dew, c.Bub), UndefinedValue) << c.Reason;
    EXPECT_EQ(Fake.SXDB(c.X, c.Dew, c.Bub), UndefinedValue) << c.Reason;
    EXPECT_EQ(Fake.VXDB(c.X, c.Dew, c.Bub), UndefinedValue) << c.Reason;
    EXPECT_EQ(Fake.TXDB(c.X, c.Dew, c.Bub), UndefinedValue) << c.Reason;
  }
  EXPECT_EQ(Fake.HPX(2e7, 0.001), UndefinedValue) << "above the critical pressure";
}

TEST_F(RefrigerantEquations, SaturationTemperaturesOfABlendWithGlide) {
  const double glide = 5.0;
  Fake.Glide = glide;
  const double T = 260.0;
  // From a middle temperature the pressure is the mean of dew and bubble pressure at it; the dew
  // temperature of that pressure is not simply the middle temperature plus half the glide.
  const double pMiddle = (TFakeCalculator::Psat(T) + TFakeCalculator::Psat(T + glide)) / 2.0;
  const double tDewOfMiddle = TFakeCalculator::Tsat(pMiddle);
  ASSERT_GT(std::fabs(tDewOfMiddle - (T + glide / 2.0)), 0.01) << "the case must tell the two apart";
  struct Case {
    const char* Name;
    double Actual;
    double Expected;
  } cases[] = {
      {"TBubTDew", Fake.TBubTDew(T), T - glide},
      {"TMiddleTDew", Fake.TMiddleTDew(T), T - glide / 2.0},
      {"TDewTBub", Fake.TDewTBub(T), T + glide},
      {"TMiddleTBub", Fake.TMiddleTBub(T), T + glide / 2.0},
      {"TDewTMiddle", Fake.TDewTMiddle(T), tDewOfMiddle},
      {"TBubTMiddle", Fake.TBubTMiddle(T), tDewOfMiddle - glide},
      {"TMiddleP", Fake.TMiddleP(3e5), TFakeCalculator::Tsat(3e5) - glide / 2.0},
      {"PTMiddle", Fake.PTMiddle(T), pMiddle},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.Actual, c.Expected, 1e-9 * c.Expected) << c.Name;
}

TEST(RefrigerantEquationsInvalid, DerivedOperationsAnswerTheMarker) {
  TFakeCalculator fake;
  fake.SetRNumber("R999", nullptr, nullptr);
  ASSERT_FALSE(fake.ValidRNumber());
  struct Case {
    const char* Name;
    double Actual;
  } cases[] = {
      {"HPX", fake.HPX(3e5, 0.5)},           {"SPX", fake.SPX(3e5, 0.5)},
      {"VPX", fake.VPX(3e5, 0.5)},           {"TPX", fake.TPX(3e5, 0.5)},
      {"XPH", fake.XPH(3e5, 300000.0)},      {"RhoPH", fake.RhoPH(3e5, 300000.0)},
      {"TBubTDew", fake.TBubTDew(260.0)},    {"TDewTMiddle", fake.TDewTMiddle(260.0)},
      {"TMiddleTBub", fake.TMiddleTBub(260.0)}, {"TBubH", fake.TBubH(200000.0)},
      {"TBubV", fake.TBubV(0.0008)},         {"TMiddleP", fake.TMiddleP(3e5)},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(IsDefined(c.Actual)) << c.Name;
}

TEST_F(RefrigerantEquations, SaturatedLiquidInversionFindsTheTemperature) {
  for (double T : {210.0, 250.0, 300.0, 365.0}) {
    EXPECT_NEAR(Fake.TBubH(TFakeCalculator::LiquidH(T)), T, 1e-6) << T;
    EXPECT_NEAR(Fake.TBubV(TFakeCalculator::LiquidV(T)), T, 1e-3) << T;
  }
}

TEST_F(RefrigerantEquations, SaturatedLiquidInversionOutsideItsRangeDoesNotSearch) {
  // The search runs between max(TMin, 203.15 K) and TCK - 1 K; at or beyond the enthalpies of
  // those ends the answer is the marker after just the two end evaluations.
  struct Case {
    const char* Reason;
    double LowestT;
    double T;
    bool Found;
  } cases[] = {
      {"inside", 180.0, 250.0, true},
      {"at the lower end", 180.0, 203.15, false},
      {"below -70 degC although the fluid goes lower", 180.0, 200.0, false},
      {"below a triple point above -70 degC", 220.0, 210.0, false},
      {"at the upper end", 180.0, TFakeCalculator::Tc - 1.0, false},
      {"above the upper end", 180.0, TFakeCalculator::Tc - 0.5, false},
  };
  for (const auto& c : cases) {
    Fake.LowestT = c.LowestT;
    Fake.HBubTCalls = 0;
    const double result = Fake.TBubH(TFakeCalculator::LiquidH(c.T));
    EXPECT_EQ(IsDefined(result), c.Found) << c.Reason;
    if (!c.Found) {
      EXPECT_EQ(result, UndefinedValue) << c.Reason;
      EXPECT_EQ(Fake.HBubTCalls, 2) << c.Reason;
    }
  }
}

TEST_F(RefrigerantEquations, DerivedOperationsLeaveTheCallersFlagsAlone) {
  // The calculator's own faults, and overflow on markers, must not reach the fault guard of the
  // calculation that asks.
  Fake.LeakFlags = true;
  TFloatGuard guard;
  const double results[] = {
      Fake.XPH(3e5, 300000.0),  Fake.RhoPH(3e5, 300000.0), Fake.HPX(3e5, 0.5),
      Fake.HPX(2e7, UndefinedValue), Fake.TXDB(UndefinedValue, UndefinedValue, UndefinedValue),
      Fake.TMiddleP(UndefinedValue), Fake.PTMiddle(UndefinedValue), Fake.TDewTMiddle(1e-300),
  };
  EXPECT_FALSE(guard.Faulted());
  for (double result : results)
    EXPECT_TRUE(std::isfinite(result));
}

} // namespace
} // namespace fp
