#include "properties/CRefrigerant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "properties/CRefrigR744.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

// The iterations of the real-fluid base, run on carbon dioxide.

struct TState {
  const char* Region;
  double T;
  double P;
  std::uint8_t Branch;
};

constexpr TState States[] = {
    {"superheated vapour", 300.0, 1e6, GasBranch},
    {"vapour 7 K above saturation", 260.0, 2e6, GasBranch},
    {"supercritical gas", 350.0, 9e6, GasBranch},
    {"dense supercritical gas", 320.0, 1.2e7, GasBranch},
    {"hot gas", 400.0, 5e6, GasBranch},
    {"gas near the critical point", 310.0, 7.5e6, GasBranch},
    {"subcooled liquid", 250.0, 5e6, LiquidBranch},
    {"subcooled liquid near the critical point", 280.0, 6e6, LiquidBranch},
    {"compressed liquid", 290.0, 1e7, LiquidBranch},
    {"cold liquid", 230.0, 3e6, LiquidBranch},
};

TEST(RealFluidModel, SingleStateInversionsReturnTheState) {
  TRefrigR744 r744;
  for (const auto& s : States) {
    SCOPED_TRACE(s.Region);
    const double V = r744.VTP(s.T, s.P, s.Branch, NoGuess);
    ASSERT_NEAR(r744.PTV(s.T, V, s.Branch) / s.P, 1.0, 1e-4) << "the volume lies on the isotherm";
    const double H = r744.HTV(s.T, V, s.Branch);
    const double S = r744.STV(s.T, V, s.Branch);
    EXPECT_EQ(r744.HTP(s.T, s.P, s.Branch, NoGuess), H);
    EXPECT_EQ(r744.STP(s.T, s.P, s.Branch, NoGuess), S);

    double T = 0.0;
    double Vx = 0.0;
    r744.TVHP(H, s.P, T, Vx, s.Branch, NoGuess, NoGuess);
    EXPECT_NEAR(T, s.T, 0.01) << "TVHP";
    EXPECT_NEAR(Vx / V, 1.0, 2e-4) << "TVHP";
    r744.TVSP(S, s.P, T, Vx, s.Branch, NoGuess, NoGuess);
    EXPECT_NEAR(T, s.T, 0.01) << "TVSP";
    EXPECT_NEAR(Vx / V, 1.0, 2e-4) << "TVSP";
    r744.TVHS(H, S, T, Vx, s.Branch, NoGuess, NoGuess);
    EXPECT_NEAR(T, s.T, 0.01) << "TVHS";
    EXPECT_NEAR(Vx / V, 1.0, 2e-4) << "TVHS";
    EXPECT_NEAR(r744.TVP(V, s.P, s.Branch, NoGuess), s.T, 0.05) << "TVP";
    EXPECT_NEAR(r744.TSV(S, V, s.Branch, NoGuess), s.T, 0.01) << "TSV";
    EXPECT_NEAR(r744.THV(H, V, s.Branch, NoGuess), s.T, 0.01) << "THV";
    EXPECT_NEAR(r744.VTS(s.T, S, s.Branch, NoGuess) / V, 1.0, 1e-5) << "VTS";
    if (s.Branch == LiquidBranch) {
      T = s.T;
      r744.TVLiqSP(S, s.P, T, Vx, NoGuess, NoGuess);
      EXPECT_NEAR(T, s.T, 0.01) << "TVLiqSP";
      EXPECT_NEAR(Vx / V, 1.0, 2e-4) << "TVLiqSP";
    }
  }
}

TEST(RealFluidModel, PressureOfAnEnthalpyOnASupercriticalIsotherm) {
  // The pressure step of this iteration is 0.1 Pa, so it resolves only states whose enthalpy
  // changes markedly with pressure, as in the gas cooler.
  TRefrigR744 r744;
  for (const auto& s : {TState{"gas cooler inlet", 350.0, 9e6, GasBranch}, TState{"gas cooler", 320.0, 1.2e7, GasBranch}}) {
    const double H = r744.HTP(s.T, s.P, GasBranch, NoGuess);
    EXPECT_NEAR(r744.PHT(H, s.T, GasBranch, NoGuess) / s.P, 1.0, 1e-5) << s.Region;
  }
}

TEST(RealFluidModel, SaturationInversionsReturnTheTemperature) {
  TRefrigR744 r744;
  for (double T = 217.0; T < 304.0; T += 7.0)
    EXPECT_NEAR(r744.TDewP(r744.PDewT(T), NoGuess), T, 1e-4) << "TDewP at " << T;
  for (double T = 220.0; T < 304.0; T += 10.0) {
    EXPECT_NEAR(r744.TBubV(r744.VBubT(T), NoGuess), T, 0.005) << "TBubV at " << T;
    EXPECT_NEAR(r744.TBubH(r744.HBubT(T, NoGuess), NoGuess), T, 0.02) << "TBubH at " << T;
    EXPECT_NEAR(r744.TBubS(r744.SBubT(T, NoGuess), NoGuess), T, 0.02) << "TBubS at " << T;
    double t = 0.0;
    double p = 0.0;
    double v = 0.0;
    r744.TPVDewS(r744.SDewT(T, NoGuess), t, p, v, NoGuess);
    EXPECT_NEAR(t, T, 1e-3) << "TPVDewS at " << T;
    EXPECT_NEAR(p / r744.PDewT(T), 1.0, 1e-3) << "TPVDewS at " << T;
    EXPECT_NEAR(v / r744.VDewT(T, NoGuess), 1.0, 2e-3) << "TPVDewS at " << T;
  }
  for (double T = 240.0; T <= 290.0; T += 10.0)
    EXPECT_NEAR(r744.TDewV(r744.VDewT(T, NoGuess), NoGuess), T, 1e-3) << "TDewV at " << T;
}

TEST(RealFluidModel, TwoPhaseStatesAgreeWithTheMixingRules) {
  TRefrigR744 r744;
  const double P = 3e6;
  const double X = 0.3;
  double T = 0.0;
  double x = 0.0;
  r744.TXPH(P, r744.HPX(P, X, NoGuess), T, x, NoGuess);
  EXPECT_NEAR(T, r744.TDewP(P, NoGuess), 1e-9);
  EXPECT_NEAR(x, X, 2e-3) << "TXPH";
  r744.TXPS(P, r744.SPX(P, X, NoGuess), T, x, NoGuess);
  EXPECT_NEAR(x, X, 2e-3) << "TXPS";
  double p = 0.0;
  const double tSat = 265.0;
  r744.PXTH(tSat, r744.HPX(r744.PDewT(tSat), X, NoGuess), p, x);
  EXPECT_EQ(p, r744.PDewT(tSat));
  EXPECT_NEAR(x, X, 2e-3) << "PXTH";
  const double vDew = r744.VDewP(P, NoGuess, NoGuess);
  const double vBub = r744.VBubP(P, NoGuess);
  EXPECT_NEAR(r744.VPX(P, X, NoGuess), X * vDew + (1.0 - X) * vBub, 1e-12);
  EXPECT_EQ(r744.XTP(tSat, P), RefrigUndefined) << "a pure fluid's quality cannot follow from T and P";
}

TEST(RealFluidModel, CaloricPropertiesOfAnAlmostIdealGas) {
  // At 1 bar and 300 K carbon dioxide is nearly ideal: cp - cv is a little above R, the isentropic
  // exponent is close to cp/cv, and sound travels at about 270 m/s.
  TRefrigR744 r744;
  const double T = 300.0;
  const double P = 1e5;
  const double V = r744.VTP(T, P, GasBranch, NoGuess);
  const double cp = r744.CpGasTP(T, P, NoGuess);
  const double cv = r744.CvGasTV(T, V);
  EXPECT_NEAR(cp, 853.0, 10.0);
  EXPECT_GT(cp - cv, 8314.3 / 44.01);
  EXPECT_LT(cp - cv, 8314.3 / 44.01 + 6.0);
  EXPECT_NEAR(r744.IsentExpTV(T, V), cp / cv, 0.01);
  EXPECT_NEAR(r744.SoundVelocityTVP(T, V, P), 269.0, 2.0);
  EXPECT_NEAR(r744.CpDewT(260.0), r744.CpGasTP(260.0, r744.PDewT(260.0), NoGuess), 1e-9);
  // The saturated liquid's isobaric cp: 2.25 kJ/(kg K) at 260 K by the reference equation of
  // Span and Wagner; the slope of h' along the saturation curve would give 2.20.
  EXPECT_NEAR(r744.CpBubT(260.0, NoGuess) / 2254.0, 1.0, 0.02);
}

TEST(RealFluidModel, DenseSupercriticalGasStartsAtHalfTheCriticalVolume) {
  // Above 1.05 times the critical pressure and below 1.1 times the critical temperature the gas
  // branch ignores a start value and begins near the critical density.
  TRefrigR744 r744;
  const double P = 8e6;
  const double V = r744.VTP(300.0, P, GasBranch, NoGuess);
  EXPECT_LT(V, r744.VCK()) << "liquid-like density";
  EXPECT_NEAR(r744.PTV(300.0, V, GasBranch) / P, 1.0, 1e-4);
  EXPECT_EQ(r744.VTP(300.0, P, GasBranch, 1.0), V);
}

// A walk over a grid of gas and supercritical states, isobar by isobar with rising temperature.
struct TGasGrid {
  const char* Region;
  double TFrom, TTo, TStep;
  double PFrom, PTo, PStep;
};

TEST(RealFluidModel, GasBranchFindsTheOneStateEverywhereAboveTheCriticalPressure) {
  // Above the critical pressure there is one state at every temperature, also below the critical
  // temperature, where the isotherm of the equation still has its loop. Near the critical point
  // and along a transcritical gas cooler the volume iteration must find it at every grid point:
  // a finite volume and enthalpy, the volume rising with temperature along each isobar and falling
  // with pressure along each isotherm, the enthalpy rising with temperature. Below the critical
  // pressure the walk takes only vapour states.
  TRefrigR744 r744;
  const double PCK = r744.PCK();
  const TGasGrid grids[] = {
      {"dense gas just above the critical pressure, below the critical temperature", 290.0, 304.2, 0.05,
       PCK + 500.0, 7.8e6, 2e3},
      {"around the critical point", 300.0, 312.0, 0.04, 7.2e6, 8.0e6, 5e3},
      {"whole supercritical region of a transcritical plant", 220.0, 450.0, 0.5, PCK + 500.0, 2e7, 1e5},
  };
  for (const auto& grid : grids) {
    SCOPED_TRACE(grid.Region);
    std::vector<double> volumesBelow;
    for (double P = grid.PFrom; P <= grid.PTo; P += grid.PStep) {
      std::vector<double> volumes;
      double vBefore = 0.0;
      double hBefore = -1e300;
      for (double T = grid.TFrom; T <= grid.TTo + 1e-9; T += grid.TStep) {
        const bool gas = P > PCK || T >= r744.TCK() || P <= r744.PDewT(T);
        if (!gas) {
          volumes.push_back(0.0);
          continue;
        }
        const double V = r744.VTP(T, P, GasBranch, NoGuess);
        const double H = r744.HTP(T, P, GasBranch, NoGuess);
        ASSERT_TRUE(std::isfinite(V) && V > 0.0) << "no volume at " << T << " K, " << P << " Pa";
        ASSERT_TRUE(std::isfinite(H) && H > RefrigUndefined) << "no enthalpy at " << T << " K, " << P << " Pa";
        ASSERT_GT(V, vBefore) << "the volume falls with temperature at " << T << " K, " << P << " Pa";
        ASSERT_GT(H, hBefore) << "the enthalpy falls with temperature at " << T << " K, " << P << " Pa";
        const std::size_t i = volumes.size();
        if (i < volumesBelow.size() && volumesBelow[i] > 0.0) {
          ASSERT_LT(V, volumesBelow[i]) << "the volume rises with pressure at " << T << " K, " << P << " Pa";
        }
        volumes.push_back(V);
        vBefore = V;
        hBefore = H;
      }
      volumesBelow = volumes;
    }
  }
}

TEST(RealFluidModel, SaturationTemperatureUpToTheCriticalPressure) {
  // Within a few kelvin of the critical point the slope of the saturation curve is taken across
  // its end; the temperature must still be found at every pressure up to the critical one, on a
  // curve that rises with the pressure.
  TRefrigR744 r744;
  double TBefore = 0.0;
  for (double P = 7.2e6; P <= r744.PCK(); P += 200.0) {
    const double T = r744.TDewP(P, NoGuess);
    ASSERT_NE(T, RefrigUndefined) << P;
    ASSERT_LE(T, r744.TCK() + 0.01) << P;
    ASSERT_NEAR(r744.PDewT(T) / P, 1.0, 1e-3) << P;
    ASSERT_GT(T, TBefore - 0.01) << "the saturation temperature falls at " << P;
    TBefore = T;
  }
  EXPECT_NEAR(r744.TDewP(r744.PCK(), NoGuess), r744.TCK(), 0.01);
}

// Carbon dioxide without liquid states above the critical temperature.
class TR744WithoutSupercriticalLiquid : public TRefrigR744 {
public:
  TR744WithoutSupercriticalLiquid() { FSupportLiq = false; }
};

TEST(RealFluidModel, LiquidAboveTheCriticalTemperatureOnlyWhereTheFluidSupportsIt) {
  TR744WithoutSupercriticalLiquid plain;
  EXPECT_EQ(plain.VLiqTP(310.0, 8e6, NoGuess), RefrigUndefined);
  EXPECT_TRUE(std::isfinite(plain.VLiqTP(300.0, 8e6, NoGuess)));
  TRefrigR744 r744;
  const double V = r744.VLiqTP(310.0, 8e6, NoGuess);
  EXPECT_NEAR(r744.PTV(310.0, V, LiquidBranch) / 8e6, 1.0, 1e-4);
}

TEST(RealFluidModel, FailedSaturationIsNotTurnedIntoANumber) {
  // Above the critical pressure there is no saturation temperature. Everything that needs one
  // fails with it, instead of computing a state from the failure value.
  TRefrigR744 r744;
  const double P = 1.01 * r744.PCK();
  ASSERT_EQ(r744.TDewP(1.002 * r744.PCK(), NoGuess), RefrigUndefined);
  double T = 0.0;
  double X = 0.0;
  r744.TXPH(P, 300000.0, T, X, NoGuess);
  struct Case {
    const char* Name;
    double Actual;
  } cases[] = {
      {"TDewP", r744.TDewP(P, NoGuess)},          {"TBubP", r744.TBubP(P, NoGuess)},
      {"VDewP", r744.VDewP(P, NoGuess, NoGuess)}, {"HDewP", r744.HDewP(P, NoGuess, NoGuess)},
      {"SDewP", r744.SDewP(P, NoGuess, NoGuess)}, {"VBubP", r744.VBubP(P, NoGuess)},
      {"HBubP", r744.HBubP(P, NoGuess, NoGuess)}, {"SBubP", r744.SBubP(P, NoGuess, NoGuess)},
      {"HPX", r744.HPX(P, 0.5, NoGuess)},         {"SPX", r744.SPX(P, 0.5, NoGuess)},
      {"VPX", r744.VPX(P, 0.5, NoGuess)},         {"TXPH quality", X},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.Actual, RefrigUndefined) << c.Name;
}

TEST(RealFluidModel, IterationLimitAppliesToEveryIteration) {
  TRefrigR744 r744;
  r744.SetMaxIter(1);
  double T = 0.0;
  double V = 0.0;
  r744.TVHP(450000.0, 3e6, T, V, GasBranch, NoGuess, NoGuess);
  struct Case {
    const char* Name;
    double Actual;
  } cases[] = {
      {"TDewP", r744.TDewP(3e6, NoGuess)},
      {"VTP", r744.VTP(300.0, 1e6, GasBranch, NoGuess)},
      {"VLiqTP", r744.VLiqTP(250.0, 5e6, NoGuess)},
      {"HDewT", r744.HDewT(260.0, NoGuess)},
      {"RT", r744.RT(260.0)},
      {"HBubT", r744.HBubT(260.0, NoGuess)},
      {"TBubH", r744.TBubH(150000.0, NoGuess)},
      {"TDewV", r744.TDewV(0.02, NoGuess)},
      {"TVHP temperature", T},
      {"TVHP volume", V},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.Actual, RefrigUndefined) << c.Name;
  r744.SetMaxIter(100);
  EXPECT_NE(r744.TDewP(3e6, NoGuess), RefrigUndefined);
}

// A fluid whose saturated-vapour entropy has a minimum of 1000 J/(kg K) at 250 K: below it there is
// no saturated vapour, and the search for one wanders for ever.
class TFluidWithoutVapourOfLowEntropy : public TRefrigR744 {
public:
  double SDewT(double T, double VGuess) const override { return 1000.0 + (T - 250.0) * (T - 250.0); }
};

TEST(RealFluidModel, SaturatedVapourSearchEndsWhenItCannotConverge) {
  TFluidWithoutVapourOfLowEntropy fluid;
  double T = 0.0;
  double P = 0.0;
  double V = 0.0;
  fluid.TPVDewS(900.0, T, P, V, 240.0);
  EXPECT_EQ(T, RefrigUndefined);
  EXPECT_EQ(P, RefrigUndefined);
  EXPECT_EQ(V, RefrigUndefined);
  fluid.TPVDewS(1100.0, T, P, V, 240.0);
  EXPECT_NEAR(T, 240.0, 0.01) << "a reachable entropy is still found";
}

TEST(RealFluidModel, ReferenceStates) {
  TRefrigR744 r744;
  struct Case {
    const char* Reason;
    THSReferenceInfo Info;
    double T;
    double H;
    double S;
  } cases[] = {
      {"IIR", {THSReference::hsIIR, 0, 0, 0, 0}, 273.15, 200000.0, 1000.0},
      {"ASHRAE", {THSReference::hsASHRAE, 0, 0, 0, 0}, 233.15, 0.0, 0.0},
      {"saturated liquid of the user's choice", {THSReference::hsSatLiq, 100000.0, 500.0, 253.15, 0}, 253.15,
       100000.0, 500.0},
  };
  for (const auto& c : cases) {
    r744.SetHSReferenceInfo(c.Info);
    EXPECT_NEAR(r744.HBubT(c.T, NoGuess), c.H, 1e-6) << c.Reason;
    EXPECT_NEAR(r744.SBubT(c.T, NoGuess), c.S, 1e-8) << c.Reason;
    EXPECT_EQ(r744.HSReferenceInfo().HSReference, c.Info.HSReference);
  }
  r744.SetHSReferenceInfo({THSReference::hsTP, 500000.0, 2000.0, 300.0, 1e6});
  EXPECT_NEAR(r744.HTP(300.0, 1e6, GasBranch, NoGuess), 500000.0, 1e-6);
  EXPECT_NEAR(r744.STP(300.0, 1e6, GasBranch, NoGuess), 2000.0, 1e-8);
  for (THSReference plain : {THSReference::hsDefault, THSReference::hsNBP}) {
    r744.SetHSReferenceInfo({plain, 0, 0, 0, 0});
    EXPECT_EQ(r744.GetH0(), 0.0);
    EXPECT_EQ(r744.GetS0(), 0.0);
  }
  r744.SetHSReferenceInfo({THSReference::hsSatLiq, 100000.0, 500.0, 310.0, 0});
  EXPECT_EQ(r744.GetH0(), 0.0) << "no saturated liquid above the critical temperature";
}

TEST(RealFluidModel, SelectingTheSameReferenceTwiceGivesTheSameOffsets) {
  TRefrigR744 r744;
  r744.SetHSReferenceInfo({THSReference::hsSatLiq, 100000.0, 500.0, 253.15, 0});
  r744.SetHSReferenceInfo({THSReference::hsIIR, 0, 0, 0, 0});
  const double h0 = r744.GetH0();
  const double s0 = r744.GetS0();
  r744.SetHSReferenceInfo({THSReference::hsIIR, 0, 0, 0, 0});
  EXPECT_EQ(r744.GetH0(), h0);
  EXPECT_EQ(r744.GetS0(), s0);
}

TEST(RealFluidModel, ReferenceStateThatCannotBeComputedLeavesNoOffset) {
  TRefrigR744 r744;
  TFloatGuard guard;
  r744.SetHSReferenceInfo({THSReference::hsSatLiq, 100000.0, 500.0, 253.15, 0});
  ASSERT_NE(r744.GetH0(), 0.0);
  // At 0 K the saturation equation divides by zero.
  r744.SetHSReferenceInfo({THSReference::hsSatLiq, 100000.0, 500.0, 0.0, 0});
  EXPECT_EQ(r744.GetH0(), 0.0);
  EXPECT_EQ(r744.GetS0(), 0.0);
  // An iteration that fails gives an offset of about 1e38, which is dropped.
  r744.SetMaxIter(0);
  r744.SetHSReferenceInfo({THSReference::hsIIR, 0, 0, 0, 0});
  EXPECT_EQ(r744.GetH0(), 0.0);
  EXPECT_EQ(r744.GetS0(), 0.0);
  EXPECT_FALSE(guard.Faulted()) << "the reference state handles its own faults";
}

TEST(RealFluidModel, IterationsThatCatchTheirFaultsAnswerTheFailureValue) {
  TRefrigR744 r744;
  TFloatGuard guard;
  // At the critical temperature the latent heat is 0: the quality divides by zero.
  double P = 0.0;
  double X = 0.0;
  r744.PXTH(r744.TCK(), 300000.0, P, X);
  EXPECT_EQ(P, r744.PCK());
  EXPECT_EQ(X, RefrigUndefined);
  // A start volume of 1e-60 m3/kg overflows the equation of state.
  double T = 250.0;
  double V = 0.0;
  r744.TVLiqSP(1000.0, 5e6, T, V, NoGuess, 1e-60);
  EXPECT_EQ(T, RefrigUndefined);
  EXPECT_EQ(V, RefrigUndefined);
  EXPECT_FALSE(guard.Faulted()) << "the faults were handled inside";
}

TEST(RealFluidModel, OtherArithmeticFaultsReachTheCaller) {
  // The model leaves the logarithm of a negative volume to the property calculator that serves
  // it, which is the catch point.
  TRefrigR744 r744;
  TFloatGuard guard;
  const double s = r744.STV(300.0, -0.01, GasBranch);
  EXPECT_TRUE(guard.Faulted({s}));
}

} // namespace
} // namespace fp
