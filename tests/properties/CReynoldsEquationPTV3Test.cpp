#include "properties/CReynoldsEquationPTV3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "properties/CRefrigR744.h"

namespace fp {
namespace {

// Simpson's rule, fine enough for smooth integrands over a few hundred kelvin.
template <class F>
double Integrate(F f, double a, double b) {
  const int n = 2000;
  const double h = (b - a) / n;
  double sum = f(a) + f(b);
  for (int i = 1; i < n; ++i)
    sum += f(a + i * h) * (i % 2 == 1 ? 4.0 : 2.0);
  return sum * h / 3.0;
}

// Central differences of a function of one variable.
template <class F>
double Slope(F f, double x, double h) {
  return (f(x + h) - f(x - h)) / (2.0 * h);
}

// The equation of state with carbon dioxide's coefficients but the polynomial heat capacity of the
// general form, every coefficient of it in use.
class TPolynomialHeatCapacityFluid : public TRefrigR744 {
public:
  TPolynomialHeatCapacityFluid() { G = {500.0, 1.2, -2e-3, 3e-6, -1e-9, 2e-13, -1e-16, 3e-20}; }
  double IdealGasIntegral(int Kind, double T) const override {
    return TReynoldsEquationPTV3::IdealGasIntegral(Kind, T);
  }
  double Cv0(double T) const {
    double result = 0.0;
    for (int i = 7; i >= 0; --i)
      result = result * T + G[i];
    return result;
  }
};

TEST(ReynoldsEquation, IdealGasIntegralsOfThePolynomialForm) {
  TPolynomialHeatCapacityFluid fluid;
  const double tRef = fluid.GetTRef();
  for (double T : {220.0, 300.0, 450.0}) {
    EXPECT_NEAR(fluid.IdealGasIntegral(1, T), Integrate([&](double t) { return fluid.Cv0(t); }, tRef, T), 1e-6) << T;
    EXPECT_NEAR(fluid.IdealGasIntegral(2, T), Integrate([&](double t) { return fluid.Cv0(t) / t; }, tRef, T), 1e-8)
        << T;
  }
}

TEST(ReynoldsEquation, IdealGasIntegralsOfCarbonDioxide) {
  // cv0 = G1/T + G2 + G3 T + G4 T^2 + G5 T^3 + G6 T^4.
  TRefrigR744 r744;
  auto cv0 = [](double T) {
    return 8726.361 / T + 184.004 + T * (1.914025 + T * (-0.001667825 + T * (7.30595e-07 + T * -1.25529e-10)));
  };
  const double tRef = r744.GetTRef();
  for (double T : {220.0, 300.0, 450.0}) {
    EXPECT_NEAR(r744.IdealGasIntegral(1, T), Integrate(cv0, tRef, T), 1e-6) << T;
    EXPECT_NEAR(r744.IdealGasIntegral(2, T), Integrate([&](double t) { return cv0(t) / t; }, tRef, T), 1e-8) << T;
  }
}

TEST(ReynoldsEquation, EnthalpyAndEntropyAgreeWithThePressureEquation) {
  // Two identities that hold for any consistent equation of state: (ds/dv)_T = (dP/dT)_v, and
  // with u = h - Pv, (du/dv)_T = T (dP/dT)_v - P. A wrong term in the enthalpy or entropy shows.
  TRefrigR744 r744;
  struct Case {
    const char* Region;
    double T;
    double V;
  } cases[] = {
      {"low-pressure vapour", 300.0, 0.05},
      {"vapour", 260.0, 0.02},
      {"near-critical density", 310.0, 0.0022},
      {"supercritical gas", 350.0, 0.005},
      {"liquid", 250.0, 0.00095},
      {"dense liquid", 225.0, 0.00085},
  };
  for (const auto& c : cases) {
    const double hT = 1e-3 * c.T;
    const double hV = 1e-4 * c.V;
    const double dPdT = Slope([&](double t) { return r744.PTV(t, c.V, GasBranch); }, c.T, hT);
    const double dSdV = Slope([&](double v) { return r744.STV(c.T, v, GasBranch); }, c.V, hV);
    auto u = [&](double v) { return r744.HTV(c.T, v, GasBranch) - v * r744.PTV(c.T, v, GasBranch); };
    const double dUdV = Slope(u, c.V, hV);
    const double P = r744.PTV(c.T, c.V, GasBranch);
    EXPECT_NEAR(dSdV / dPdT, 1.0, 1e-6) << c.Region;
    EXPECT_NEAR(dUdV, c.T * dPdT - P, 1e-6 * std::fabs(c.T * dPdT)) << c.Region;
  }
}

TEST(ReynoldsEquation, IdealGasLimit) {
  // At a very low density the pressure is that of the ideal gas, and cv is that of the ideal-gas
  // integral.
  TRefrigR744 r744;
  const double T = 320.0;
  const double V = 1e4;
  const double R = 8314.3 / 44.01;
  EXPECT_NEAR(r744.PTV(T, V, GasBranch) * V / (R * T), 1.0, 1e-6);
  const double cv = Slope([&](double t) { return r744.HTV(t, V, GasBranch) - V * r744.PTV(t, V, GasBranch); }, T, 0.01);
  EXPECT_NEAR(cv, Slope([&](double t) { return r744.IdealGasIntegral(1, t); }, T, 0.01), 1e-3);
}

TEST(ReynoldsEquation, SaturationSlopeIsTheDerivativeOfTheSaturationPressure) {
  TRefrigR744 r744;
  for (double T : {220.0, 250.0, 280.0, 300.0, 304.0})
    EXPECT_NEAR(r744.DPDewDT(T) / Slope([&](double t) { return r744.PDewT(t); }, T, 1e-3), 1.0, 1e-6) << T;
}

TEST(ReynoldsEquation, SaturatedLiquidDensityApproachesTheCriticalDensity) {
  TRefrigR744 r744;
  EXPECT_NEAR(1.0 / r744.VBubT(0.9999 * r744.TCK()), 464.0, 40.0);
  EXPECT_DOUBLE_EQ(r744.VBubT(r744.TCK()), 1.0 / 464.00009);
  EXPECT_GT(1.0 / r744.VBubT(220.0), 1.0 / r744.VBubT(260.0)) << "the liquid expands on warming";
}

} // namespace
} // namespace fp
