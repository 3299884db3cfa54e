#include "model/Correlations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "model/VoidCorrelations.h"

namespace fp {

namespace {

constexpr double g = GravityAcceleration;

double LaminarFrictionFactor(double Re) { return 64.0 / Re; }

// Exponents and factor of the Friedel two-phase multiplier for one flow direction.
struct TFriedelConstants {
  double a, b, c, d, e, K, m, n;
};
constexpr TFriedelConstants FriedelUpwardAndHorizontal{0.78, 0.224, 0.91, 0.19, 0.7, 3.24, 0.0454, 0.035};
constexpr TFriedelConstants FriedelDownward{0.8, 0.29, 0.9, 0.73, 7.4, 48.6, 0.03, 0.12};
// Drop from inlet to outlet above which a pipe section carries its flow downward (m).
constexpr double FriedelDownwardHeight = 0.01;

// The critical pressure of CO2 (bar), where the optimum high pressure leaves its fit.
constexpr double CO2CriticalPressureBar = 73.77;

double OptimumPressureFit(double t) { return (0.00787310225 * t + 0.95394372) * t + 35.2757338; }

} // namespace

void RequireFlowInputs(double D, std::initializer_list<double> FluidProperties) {
  const auto positive = [](double X) { return X > 0.0 && std::isfinite(X); };
  if (!positive(D))
    throw EMathError("The element has no inner diameter for the flow to pass");
  for (double value : FluidProperties)
    if (!positive(value))
      throw EMathError("The fluid data give no value for a property of the flow");
}

double ReynoldsNumber(double D, double v, double rho, double mu) { return rho * D * v / mu; }

double ReynoldsNumberFromMassFlux(double mu, double G, double D) { return G * D / mu; }

double DarcyFrictionFactor(double& Re, double D, double Roughness, double v, double rho, double mu) {
  Re = ReynoldsNumber(D, v, rho, mu);
  const double relRoughness = Roughness / D;
  const TModelSettings& settings = ModelSettings();
  const double reLaminar = settings.ReLaminarLimit;
  const double reTurbulent = settings.ReTurbulentLimit;
  if (Re < reLaminar)
    return LaminarFrictionFactor(Re);
  if (Re > reTurbulent)
    return ColebrookExplicit(relRoughness, Re);
  // Between the limits (both included). A preference set with equal limits leaves no band to
  // blend over; the laminar value holds up to the limit then.
  const double band = reTurbulent - reLaminar;
  if (band <= 0.0)
    return LaminarFrictionFactor(Re);
  // The weight of the laminar value falls from 1 at the laminar limit to 0 at the turbulent one
  // along a curve with zero slope at both ends, so the friction factor has no step.
  const double mid = reLaminar + band / 2.0;
  const double t = std::numbers::pi * (Re - mid) / band;
  const double sinT = std::sin(t);
  const double cosT = std::cos(t);
  const double S = sinT * cosT * cosT / 3.0 + (2.0 / 3.0) * sinT;
  const double w = 0.5 - 0.75 * S;
  return w * LaminarFrictionFactor(Re) + (1.0 - w) * ColebrookExplicit(relRoughness, Re);
}

double ColebrookExplicit(double RelRoughness, double Re) {
  const double a = 2.0 / std::numbers::ln10;
  const double b = RelRoughness / 3.7;
  const double d = (std::numbers::ln10 / 5.02) * Re;
  const double s = b * d + std::log(d);
  const double q = std::pow(s, s / (s + 1.0));
  const double gg = b * d + std::log(d / q);
  const double z = std::log(q / gg);
  const double deltaLA = z * gg / (gg + 1.0);
  const double deltaCFA = deltaLA * (1.0 + (z / 2.0) / ((gg + 1.0) * (gg + 1.0) + (z / 3.0) * (2.0 * gg - 1.0)));
  const double root = 1.0 / (a * (std::log(d / q) + deltaCFA));
  return root * root;
}

double FriedelPressureGradient(double D, double h, double Roughness, double G, double x, double rhoL, double rhoG,
                               double muL, double muG, double sigma) {
  double reGasOnly = 0.0;
  double reLiquidOnly = 0.0;
  const double fGO = DarcyFrictionFactor(reGasOnly, D, Roughness, G / rhoG, rhoG, muG);
  const double fLO = DarcyFrictionFactor(reLiquidOnly, D, Roughness, G / rhoL, rhoL, muL);

  const double rhoH = 1.0 / (x / rhoG + (1.0 - x) / rhoL);
  const double Fr = G * G / (g * D * rhoH * rhoH);
  const double We = G * G * D / (sigma * rhoH);
  const double E = (1.0 - x) * (1.0 - x) + x * x * (rhoL / rhoG) * (fGO / fLO);

  const TFriedelConstants& k = h <= FriedelDownwardHeight ? FriedelUpwardAndHorizontal : FriedelDownward;
  const double F = std::pow(x, k.a) * std::pow(1.0 - x, k.b);
  const double viscosityRatio = muG / muL;
  const double H = std::pow(rhoL / rhoG, k.c) * std::pow(viscosityRatio, k.d) * std::pow(1.0 - viscosityRatio, k.e);
  const double phi2 = E + k.K * F * H / (std::pow(Fr, k.m) * std::pow(We, k.n));

  return fLO * G * G / (2.0 * D * rhoL) * phi2;
}

double StaticHeadPressureDifference(double D, double h, double G, double x, double rhoL, double rhoG, double muL,
                                    double muG, double sigma, double Psat, double Pcrit, double C) {
  TModelSettings& settings = ModelSettings();
  // Slip between the phases only holds the liquid back in a rising column; a level or falling
  // pipe takes the homogeneous void fraction.
  double alpha = h < 0.0 ? VoidFractionByModel(settings.VoidFractionModel, D, G, x, rhoL, rhoG, muL, sigma, Psat,
                                               Pcrit, C)
                         : VoidFractionHomogeneous(x, rhoL, rhoG);
  // Some models leave 0..1 at the edges of their range (Kowalczewski at very small mass fluxes,
  // drift-flux models with a distribution parameter below 1); the column is then all liquid or
  // all vapour, never denser than the liquid.
  alpha = std::clamp(alpha, 0.0, 1.0);
  const double rhoTP = alpha * rhoG + (1.0 - alpha) * rhoL;
  settings.LastVoidFraction = alpha;
  settings.LastTwoPhaseDensity = rhoTP;
  return g * rhoTP * h;
}

double BendAngleCoefficient(bool Is90Degrees, double RD) {
  if (Is90Degrees) {
    const double L = std::log(RD);
    if (RD < 2.0)
      return ((0.8393 - 0.7259 * L) * L - 0.3424) * L + 0.2383;
    return ((0.2257 - 0.0417 * L) * L - 0.3226) * L + 0.2933;
  }
  if (RD < 0.5)
    return 0.3;
  if (RD <= 0.9)
    return ((2.88877e-10 * RD + 1.0) * RD - 1.8) * RD + 0.92;
  if (RD > 10.0)
    return 0.14;
  return ((0.005371201 - 0.000298155 * RD) * RD - 0.021972976) * RD + 0.11785392;
}

double BendReynoldsFactor(double Re, double RD) {
  const double L = std::log(Re);
  const double d = (0.0465857 * L - 1.39915) * L + 11.1374;
  const double e = ((0.0392471 * L - 1.19321) * L + 9.91575) / d;
  const double c = ((0.0405508 * L - 1.19671) * L + 9.85094) / d;
  // The quadratic in RD through (1, 1), (1.5, e) and (2, c).
  const double A = (2.0 * (2.25 - e) - (4.0 * e - 2.25 * c)) / 0.75;
  const double B = (1.25 * (4.0 - c) - 3.0 * (2.25 - e)) / 0.25;
  const double C = 1.0 - A - B;
  const double q = (C * RD + B) * RD + A;
  return std::clamp(d * q, 1.0, 2.6);
}

double BendFrictionTerm(double Re) {
  const double L = std::log(Re);
  return ((4.95752e-5 * L + 0.00272867) * L - 0.0957176) * L + 0.675003;
}

double OptimumGasCoolerPressure(double T, double TLow, double TOffset, double THigh, double Slope, double Curvature) {
  if (T <= TLow)
    return OptimumPressureFit(T + TOffset);
  if (T < THigh) {
    // The line starts from the fit at TLow raised by the offset (in bar, not in K), 0.34 bar
    // below the value just under TLow with the usual arguments. Selections made with this
    // curve must reopen with the same high pressure, so the step at TLow is kept.
    const double start = OptimumPressureFit(TLow) + TOffset;
    return start + (T - TLow) * (CO2CriticalPressureBar - start) / (THigh - TLow);
  }
  const double dT = T - THigh;
  return CO2CriticalPressureBar + Slope * dT - Curvature * dT * dT;
}

} // namespace fp
