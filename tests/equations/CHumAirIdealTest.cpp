#include "equations/CHumAirIdeal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"

namespace fp {
namespace {

const THumAirIdeal Air;

TEST(HumAirIdeal, ReferenceValues) {
  struct Case {
    double value, expected, tol;
    const char* what;
  } cases[] = {
      {Air.PgSatT(273.15), 610.878, 5e-4, "saturation pressure at 0 degC"},
      {Air.PgSatT(293.15), 2340.10, 5e-3, "saturation pressure at 20 degC"},
      {Air.WSatT(293.15), 0.0147005, 5e-8, "saturated humidity ratio at 20 degC"},
      {Air.ITW(293.15, 0.01), 45492.0, 1e-6, "enthalpy 20 degC, 10 g/kg"},
      {Air.TdewW(0.01), 287.187, 5e-4, "dew point of 10 g/kg"},
      {Air.TSatW(0.01), 287.187, 5e-4, "saturation temperature of 10 g/kg"},
      {Air.WSatI(57418.183), 0.014679, 5e-7, "fit along the saturation line at 20 degC"},
      {Air.RhoDryTW(293.15, 0.01), 1.1851511641651973, 1e-12, "dry-air density"},
      {Air.RhoWetTW(293.15, 0.01), 1.1972371608139991, 1e-12, "humid-air density"},
      {Air.CpWetW(0.01), 1024.6, 1e-12, "specific heat per kg dry air"},
      {Air.PgW(0.01), 0.01 * 101350.0 / 0.63198, 1e-9, "vapour pressure of 10 g/kg"},
      {Air.ISatW(Air.WSatT(293.15)), 57418.183, 5e-3, "saturated enthalpy at 20 degC"},
      {Air.RHTW(293.15, 0.01), 0.01 * 101350.0 / 0.63198 / 2340.1039900862156, 1e-12, "relative humidity"},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.value, c.expected, c.tol) << c.what;
  EXPECT_NEAR(Air.TdewW(0.01), Air.TSatW(0.01), 1e-9);
}

TEST(HumAirIdeal, SaturationPressureFallsBackWhereTheEquationFails) {
  const double atZero = Air.PgSatT(273.15);
  TFloatGuard guard;
  EXPECT_DOUBLE_EQ(Air.PgSatT(37.58), atZero) << "division by zero";
  EXPECT_DOUBLE_EQ(Air.PgSatT(37.57), atZero) << "overflow just below";
  EXPECT_EQ(Air.PgSatT(37.59), 0.0) << "just above: no vapour, no fault";
  EXPECT_FALSE(guard.Faulted()) << "the failure stays inside";
}

TEST(HumAirIdeal, EnthalpyBelowAndAboveSaturation) {
  struct Case {
    double T, extraWater, extraEnthalpy;
    const char* why;
  } cases[] = {
      {283.15, 0.001, 4.2, "liquid fog adds 4200 J/kg per kg water"},
      {273.15, 0.001, 4.2, "0 degC counts as liquid fog"},
      {263.15, 0.001, 0.001 * (2100.0 * -10.0 - 333400.0), "ice fog"},
  };
  for (const auto& c : cases) {
    const double Ws = Air.WSatT(c.T);
    EXPECT_NEAR(Air.ITW(c.T, Ws + c.extraWater) - Air.ITW(c.T, Ws), c.extraEnthalpy, 1e-6) << c.why;
  }
  // Saturated air itself takes the formula of unsaturated air.
  const double T = 293.15, Ws = Air.WSatT(T);
  EXPECT_DOUBLE_EQ(Air.ITW(T, Ws), 20.0 * (1006.0 + 1860.0 * Ws) + 2500000.0 * Ws);
}

TEST(HumAirIdeal, TemperatureFromEnthalpy) {
  EXPECT_DOUBLE_EQ(Air.TIW(45492.0, 0.01), 293.15) << "unsaturated: closed form";
  struct Case {
    double T, W;
    const char* why;
  } cases[] = {
      {293.15, 0.01, "unsaturated"},
      {253.15, 0.0002, "unsaturated below 0 degC"},
      {283.15, 0.012, "liquid fog"},
      {273.5, 0.006, "liquid fog just above 0 degC"},
      {263.15, 0.005, "ice fog"},
      {243.15, 0.002, "ice fog, deep freeze"},
  };
  for (const auto& c : cases) {
    const double I = Air.ITW(c.T, c.W);
    const double T = Air.TIW(I, c.W);
    EXPECT_NEAR(Air.ITW(T, c.W), I, 1e-3) << c.why << ": converged";
    EXPECT_NEAR(T, c.T, 1e-5) << c.why;
  }
}

TEST(HumAirIdeal, ConversionsRoundTrip) {
  struct Case {
    double T, RH;
  } cases[] = {{303.15, 0.6}, {293.15, 1.0}, {275.15, 0.85}, {255.15, 0.9}, {238.15, 0.5}};
  for (const auto& c : cases) {
    const double W = Air.WTRH(c.T, c.RH);
    EXPECT_NEAR(Air.RHTW(c.T, W), c.RH, 1e-12) << c.T;
    EXPECT_NEAR(Air.TRHW(c.RH, W), c.T, 1e-9) << c.T;
    EXPECT_NEAR(Air.WTDew(Air.TdewW(W)), W, 1e-12) << c.T;
    const double I = Air.ITW(c.T, W);
    EXPECT_DOUBLE_EQ(Air.ITRH(c.T, c.RH), I) << c.T;
    EXPECT_NEAR(Air.WTI(c.T, I), W, 1e-12) << c.T;
    EXPECT_NEAR(Air.RHTI(c.T, I), c.RH, 1e-9) << c.T;
    double I2 = 0.0, w2 = 0.0;
    Air.IWTRH(c.T, c.RH, I2, w2);
    EXPECT_EQ(w2, W);
    EXPECT_EQ(I2, I);
  }
  // A relative humidity is a fraction: 1 is saturation.
  EXPECT_DOUBLE_EQ(Air.WTRH(288.15, 1.0), Air.WSatT(288.15));
}

TEST(HumAirIdeal, HumidityRatioFromTheEnthalpyOfFog) {
  const double warm = 283.15, Wfog = Air.WSatT(warm) + 0.002;
  EXPECT_NEAR(Air.WTI(warm, Air.ITW(warm, Wfog)), Wfog, 1e-12) << "liquid fog";
  EXPECT_GT(Air.RHTI(warm, Air.ITW(warm, Wfog)), 1.0);

  // Below 0 degC ice fog has less enthalpy than saturated air, as has drier air: the enthalpy is
  // read as that of the unsaturated air.
  const double cold = 263.15, Ws = Air.WSatT(cold);
  const double iceFog = Air.ITW(cold, Ws + 0.0005);
  ASSERT_LT(iceFog, Air.ITW(cold, Ws));
  const double W = Air.WTI(cold, iceFog);
  EXPECT_LT(W, Ws);
  EXPECT_NEAR(Air.ITW(cold, W), iceFog, 1e-9);
  // And no air of -10 degC holds more enthalpy than saturated air.
  EXPECT_EQ(Air.WTI(cold, Air.ITW(cold, Ws) + 100.0), UndefinedValue);
  EXPECT_EQ(Air.RHTI(cold, Air.ITW(cold, Ws) + 100.0), UndefinedValue);
}

TEST(HumAirIdeal, SaturatedAirAtItsOwnSaturationTemperature) {
  double I = 0.0, w = 0.0;
  Air.IWsatT(278.15, I, w);
  EXPECT_DOUBLE_EQ(w, Air.WSatT(278.15));
  EXPECT_DOUBLE_EQ(I, Air.ISatW(w));
  EXPECT_NEAR(Air.TSatW(w), 278.15, 1e-9);
  EXPECT_NEAR(I, Air.ITW(278.15, w), 1e-6);
}

TEST(HumAirIdeal, StatesThatDoNotExistAreUndefined) {
  TFloatGuard guard;
  struct Case {
    double value;
    const char* why;
  } cases[] = {
      {Air.TdewW(0.0), "dry air has no dew point"},
      {Air.TSatW(0.0), "dry air never saturates"},
      {Air.ISatW(0.0), "dry air never saturates"},
      {Air.TRHW(0.0, 0.01), "no temperature gives 0 % relative humidity to humid air"},
      {Air.TRHW(0.5, 0.0), "dry air has 0 % at any temperature"},
      {Air.TRHW(1e-9, 0.01), "needs a saturation pressure above what the equation reaches"},
      {Air.WSatT(380.0), "above the boiling point air takes any amount of water"},
      {Air.WTRH(375.0, 1.0), "above the boiling point"},
      {Air.WTDew(380.0), "dew point above the boiling point"},
      {Air.ITRH(380.0, 1.0), "above the boiling point"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.value, UndefinedValue) << c.why;
  double I = 0.0, w = 0.0;
  Air.IWsatT(380.0, I, w);
  EXPECT_EQ(w, UndefinedValue);
  EXPECT_EQ(I, UndefinedValue);
  Air.IWTRH(380.0, 1.0, I, w);
  EXPECT_EQ(w, UndefinedValue);
  EXPECT_EQ(I, UndefinedValue);
  EXPECT_FALSE(guard.Faulted()) << "no arithmetic fault on the way";

  // Where saturation does not exist the water stays vapour.
  EXPECT_DOUBLE_EQ(Air.ITW(380.0, 0.5), (380.0 - 273.15) * (1006.0 + 1860.0 * 0.5) + 2500000.0 * 0.5);
  EXPECT_DOUBLE_EQ(Air.TIW(20120.0, 0.0), 293.15) << "dry air";
  EXPECT_DOUBLE_EQ(Air.WTI(380.0, Air.ITW(380.0, 0.5)), 0.5);
}

TEST(HumAirIdeal, EnthalpyOfCondensedWater) {
  const double ice = Air.hWater(273.15 - 1e-9);
  const double liquid = Air.hWater(273.15);
  EXPECT_NEAR(ice, -332959.0, 1.0);
  EXPECT_NEAR(liquid, 182.0, 1.0);
  EXPECT_NEAR(liquid - ice, 333141.0, 2.0) << "the heat of fusion";
  EXPECT_NEAR(Air.hWater(293.15) - liquid, 20.0 * 4187.0, 20.0) << "liquid water warms by about 4.19 kJ/(kg K)";
}

} // namespace
} // namespace fp
