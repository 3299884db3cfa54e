#include "model/VoidCorrelations.h"

#include <algorithm>
#include <cmath>

#include "model/Correlations.h"
#include "model/UModelSettings.h"

namespace fp {

namespace {

constexpr double g = GravityAcceleration;

// (1 - x)/x, the liquid-to-vapour mass ratio.
double QualityRatio(double x) { return (1.0 - x) / x; }

// Slip form alpha = 1 / (1 + S X R) with X = (1-x)/x and R = rhoG/rhoL.
double VoidFractionFromSlip(double S, double x, double rhoL, double rhoG) {
  return 1.0 / (1.0 + S * QualityRatio(x) * (rhoG / rhoL));
}

// The rising velocity of a Taylor bubble in a tube, 0.35 sqrt(g D) (m/s).
double SlugRiseVelocity(double D) { return 0.35 * std::sqrt(g * D); }

// The distribution parameter of Dix; the same for Woldesemayat.
double DixC0(double jG, double jL, double rhoL, double rhoG) {
  return 1.0 + std::pow(jL / jG, std::pow(rhoG / rhoL, 0.1));
}

} // namespace

double VoidFractionDriftFlux(double x, double rhoG, double rhoL, double G, double C0, double Ugu) {
  return (x / rhoG) / (C0 * (x / rhoG + (1.0 - x) / rhoL) + Ugu / G);
}

double BubbleRiseGroup(double sigma, double rhoL, double rhoG) {
  return std::pow(g * sigma * (rhoL - rhoG) / (rhoL * rhoL), 0.25);
}

double VoidFractionHomogeneous(double x, double rhoL, double rhoG) {
  return VoidFractionFromSlip(1.0, x, rhoL, rhoG);
}

double VoidFractionZivi(double x, double rhoL, double rhoG) {
  return 1.0 / (1.0 + QualityRatio(x) * std::pow(rhoG / rhoL, 2.0 / 3.0));
}

double VoidFractionZivi2(double x, double rhoL, double rhoG) {
  const double X = QualityRatio(x);
  const double R = rhoG / rhoL;
  const double A = 1.0 + 0.4 * X;
  const double B = 1.0 + 0.4 * X * R;
  return 1.0 / (B + 0.6 * X * std::pow(R, 2.0 / 3.0) * std::cbrt(B / A));
}

double VoidFractionSmith(double x, double rhoL, double rhoG) {
  return 1.0 / (1.0 + 0.79 * std::pow(QualityRatio(x), 0.78) * std::pow(rhoG / rhoL, 0.58));
}

double VoidFractionChisholm(double x, double rhoL, double rhoG) {
  return VoidFractionFromSlip(std::sqrt(1.0 - x * (1.0 - rhoL / rhoG)), x, rhoL, rhoG);
}

double VoidFractionRouhaniI(double G, double x, double rhoL, double rhoG, double sigma) {
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, 1.0 + 0.2 * (1.0 - x), 1.18 * BubbleRiseGroup(sigma, rhoL, rhoG));
}

double VoidFractionRouhaniII(double D, double G, double x, double rhoL, double rhoG, double sigma) {
  const double C0 = 1.0 + 0.2 * (1.0 - x) * std::pow(g * D * rhoL * rhoL / (G * G), 0.25);
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, C0, 1.18 * BubbleRiseGroup(sigma, rhoL, rhoG));
}

double VoidFractionRouhaniAxelsson(double G, double x, double rhoL, double rhoG, double sigma) {
  const double C0 = G > 200.0 ? 1.1 : 1.54;
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, C0, 1.18 * BubbleRiseGroup(sigma, rhoL, rhoG));
}

double VoidFractionSteiner(double G, double x, double rhoL, double rhoG, double sigma) {
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, 1.0 + 0.12 * (1.0 - x),
                               1.18 * (1.0 - x) * BubbleRiseGroup(sigma, rhoL, rhoG));
}

double VoidFractionWallisBubble(double G, double x, double rhoL, double rhoG, double sigma) {
  const TModelSettings& settings = ModelSettings();
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, settings.WallisC0,
                               settings.WallisDriftFactor * BubbleRiseGroup(sigma, rhoL, rhoG));
}

double VoidFractionZuberElevatedPressure(double G, double x, double rhoL, double rhoG, double sigma) {
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, 1.13, 1.41 * BubbleRiseGroup(sigma, rhoL, rhoG));
}

double VoidFractionZuberBubble(double D, double G, double x, double rhoL, double rhoG, double sigma, double Psat,
                               double Pcrit) {
  const double pr = Psat / Pcrit;
  double C0;
  if (pr < 0.5)
    C0 = 1.2;
  else if (D <= 0.05)
    C0 = 1.2 - 0.4 * (pr - 0.5);
  else
    C0 = 1.0 - 0.5 * pr;
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, C0, 1.41 * BubbleRiseGroup(sigma, rhoL, rhoG));
}

double VoidFractionZuberSlug(double D, double G, double x, double rhoL, double rhoG) {
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, 1.2, 0.35 * std::sqrt(g * (rhoL - rhoG) * D / rhoL));
}

double VoidFractionIshii(double D, double G, double x, double rhoL, double rhoG, double muL) {
  const double Ugu = 23.0 * muL * (G / rhoL) / (rhoG * D) * (rhoL - rhoG) / rhoL;
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, 1.0, Ugu);
}

double VoidFractionThosiba(double G, double x, double rhoL, double rhoG) {
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, 1.08, 0.45);
}

double VoidFractionHughmark(double G, double x, double rhoL, double rhoG) {
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, 1.2, 0.0);
}

double VoidFractionFilimonov(double D, double G, double x, double rhoL, double rhoG, double Psat) {
  const double pMPa = Psat / 1e6;
  const double scale = std::pow(D / 0.063, 0.25);
  const double Ugu = pMPa < 12.7 ? scale * (0.65 - 0.0385 * pMPa) : scale * (0.33 - 0.00133 * pMPa);
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, 1.0, Ugu);
}

double VoidFractionNicklin(double D, double G, double x, double rhoL, double rhoG) {
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, ModelSettings().NicklinC0, SlugRiseVelocity(D));
}

double VoidFractionBonnecaze(double D, double G, double x, double rhoL, double rhoG) {
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, ModelSettings().NicklinC0,
                               SlugRiseVelocity(D) * (1.0 - rhoG / rhoL));
}

double VoidFractionKokal(double D, double G, double x, double rhoL, double rhoG) {
  return VoidFractionDriftFlux(x, rhoG, rhoL, G, ModelSettings().NicklinC0,
                               0.345 * std::sqrt(g * D * (rhoL - rhoG) / rhoL));
}

double VoidFractionDix(double G, double x, double rhoL, double rhoG, double sigma) {
  const double jG = x * G / rhoG;
  const double jL = (1.0 - x) * G / rhoL;
  const double Ugu = 2.9 * BubbleRiseGroup(sigma, rhoL, rhoG);
  return jG / (Ugu + DixC0(jG, jL, rhoL, rhoG) * jG);
}

double VoidFractionWoldesemayat(double D, double G, double x, double rhoL, double rhoG, double sigma,
                                double Psat) {
  const double jG = x * G / rhoG;
  const double jL = (1.0 - x) * G / rhoL;
  // Vertical pipe: the inclination term (1.22 + 1.22 sin 90deg) is 2.44, raised to the ratio of
  // atmospheric to system pressure.
  const double Ugu = 2.9 * BubbleRiseGroup(sigma, rhoL, rhoG) * std::pow(D, 0.25) * std::pow(2.44, 101350.0 / Psat);
  return jG / (Ugu + DixC0(jG, jL, rhoL, rhoG) * jG);
}

double VoidFractionKowalczewski(double D, double G, double x, double rhoL, double rhoG, double Psat, double Pcrit,
                                double C) {
  const TModelSettings& settings = ModelSettings();
  const double alphaH = VoidFractionHomogeneous(x, rhoL, rhoG);
  const double Fr = G * G * settings.KowalczewskiFroudeFactor / (g * D * rhoL * rhoL);
  const double pr = Psat / Pcrit;
  return alphaH * (1.0 - C * std::sqrt(1.0 - alphaH) * (1.0 - pr) / std::pow(Fr, settings.KowalczewskiExponent));
}

double VoidFractionPremoli(double D, double G, double x, double rhoL, double rhoG, double muL, double sigma) {
  // The correlation was fitted up to qualities of about 0.96; above that it is held there.
  x = std::min(x, 0.96);
  const double Re = G * D / muL;
  const double We = G * G * D / (sigma * rhoL);
  const double densityRatio = rhoL / rhoG;
  const double y = 1.0 / (QualityRatio(x) * (rhoG / rhoL));
  const double E1 = 1.578 * std::pow(Re, -0.19) * std::pow(densityRatio, 0.22);
  const double E2 = 0.0273 * We * std::pow(Re, -0.51) * std::pow(densityRatio, -0.08);
  // At high vapour-to-liquid volume ratios and Weber numbers the radicand turns negative: the
  // vapour then moves with the liquid (slip 1) instead of the root failing.
  const double radicand = std::max(0.0, y / (1.0 + y * E2) - y * E2);
  const double S = 1.0 + E1 * std::sqrt(radicand);
  return VoidFractionFromSlip(S, x, rhoL, rhoG);
}

double VoidFractionOsmachkin(double D, double G, double x, double rhoL, double rhoG, double Psat, double Pcrit) {
  const double alphaH = VoidFractionHomogeneous(x, rhoL, rhoG);
  const double Fr = G * G / (g * D * rhoL * rhoL);
  const double pr = Psat / Pcrit;
  const double S = 1.0 + (1.5 * alphaH * alphaH + 0.6) * (1.0 - pr) / std::pow(Fr, 0.25);
  return VoidFractionFromSlip(S, x, rhoL, rhoG);
}

double VoidFractionByModel(int Index, double D, double G, double x, double rhoL, double rhoG, double muL,
                           double sigma, double Psat, double Pcrit, double C) {
  switch (Index) {
    case 0: return VoidFractionHomogeneous(x, rhoL, rhoG);
    case 1: return VoidFractionZivi(x, rhoL, rhoG);
    case 2: return VoidFractionZivi2(x, rhoL, rhoG);
    case 3: return VoidFractionSmith(x, rhoL, rhoG);
    case 4: return VoidFractionChisholm(x, rhoL, rhoG);
    case 5: return VoidFractionRouhaniI(G, x, rhoL, rhoG, sigma);
    case 6: return VoidFractionRouhaniII(D, G, x, rhoL, rhoG, sigma);
    case 7: return VoidFractionRouhaniAxelsson(G, x, rhoL, rhoG, sigma);
    case 8: return VoidFractionSteiner(G, x, rhoL, rhoG, sigma);
    case 9: return VoidFractionWallisBubble(G, x, rhoL, rhoG, sigma);
    case 10: return VoidFractionZuberElevatedPressure(G, x, rhoL, rhoG, sigma);
    case 11: return VoidFractionZuberBubble(D, G, x, rhoL, rhoG, sigma, Psat, Pcrit);
    case 12: return VoidFractionZuberSlug(D, G, x, rhoL, rhoG);
    case 13: return VoidFractionIshii(D, G, x, rhoL, rhoG, muL);
    case 14: return VoidFractionThosiba(G, x, rhoL, rhoG);
    case 15: return VoidFractionHughmark(G, x, rhoL, rhoG);
    case 16: return VoidFractionFilimonov(D, G, x, rhoL, rhoG, Psat);
    case 17: return VoidFractionNicklin(D, G, x, rhoL, rhoG);
    case 18: return VoidFractionBonnecaze(D, G, x, rhoL, rhoG);
    case 19: return VoidFractionKokal(D, G, x, rhoL, rhoG);
    case 20: return VoidFractionDix(G, x, rhoL, rhoG, sigma);
    case 21: return VoidFractionWoldesemayat(D, G, x, rhoL, rhoG, sigma, Psat);
    case 23: return VoidFractionPremoli(D, G, x, rhoL, rhoG, muL, sigma);
    case 24: return VoidFractionOsmachkin(D, G, x, rhoL, rhoG, Psat, Pcrit);
    default: return VoidFractionKowalczewski(D, G, x, rhoL, rhoG, Psat, Pcrit, C);
  }
}

} // namespace fp
