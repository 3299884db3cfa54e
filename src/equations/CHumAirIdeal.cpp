#include "equations/CHumAirIdeal.h"

#include <cmath>

#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

constexpr double P = HumAirTotalPressure;
constexpr double MolarMassRatio = 0.62198;  // water to dry air
constexpr double RDryAir = 287.1;           // J/(kg K)
constexpr double RVapour = 461.5;           // J/(kg K)
constexpr double CpDryAir = 1006.0;         // J/(kg K)
constexpr double CpVapour = 1860.0;         // J/(kg K)
constexpr double HeatOfEvaporation = 2500000.0;  // J/kg at 0 degC
constexpr double CpIce = 2100.0;            // J/(kg K)
constexpr double HeatOfFusion = 333400.0;   // J/kg
// Enthalpy of the liquid part of a fog per kg of condensed water, J/kg. A constant, so that ITW,
// WTI and the slope of the Newton solution stay consistent.
constexpr double FogWaterEnthalpy = 4200.0;

// Saturation pressure of water, ln p = A - B/(T - C).
constexpr double SatA = 23.5771;
constexpr double SatB = 4042.9;     // K
constexpr double SatC = 37.58;      // K
constexpr double SatCA_B = 4928.927418;  // C A + B, K
// A - B/(273.15 - C): ln of the saturation pressure at 0 degC.
constexpr double LnPgSatAtZeroCelsius = 6.4148976822176;

// The saturation pressure equation without the guard of PgSatT.
double SaturationPressure(double T) { return std::exp(SatA - SatB / (T - SatC)); }

// Humidity ratio of air whose vapour pressure is pv; none at or above the total pressure.
double HumidityRatio(double pv) {
  if (pv >= P)
    return UndefinedValue;
  return MolarMassRatio * pv / (P - pv);
}

// ln pv of a vapour pressure that the saturation equation reaches, or nothing: the equation
// gives only pressures between 0 and exp(A).
bool SaturationLog(double pv, double& L) {
  if (!(pv > 0.0))
    return false;
  L = std::log(pv);
  return L < SatA;
}

// Slope of the saturation humidity ratio, dWs/dT, with Pg the saturation pressure at T.
double SaturationHumidityRatioSlope(double T, double Pg) {
  const double dT = T - SatC;
  const double dP = P - Pg;
  return MolarMassRatio * SatB * Pg * P / (dT * dT * dP * dP);
}

} // namespace

double THumAirIdeal::PgW(double W) const { return W * P / (W + MolarMassRatio); }

double THumAirIdeal::PgSatT(double T) const {
  TFloatGuard guard;
  const double Pg = SaturationPressure(T);
  if (guard.Faulted({Pg}))
    return std::exp(LnPgSatAtZeroCelsius);
  return Pg;
}

double THumAirIdeal::RhoDryTW(double T, double W) const { return (P - PgW(W)) / (RDryAir * T); }

double THumAirIdeal::RhoWetTW(double T, double W) const {
  return (1.0 + W) / (W + MolarMassRatio) * P / (RVapour * T);
}

double THumAirIdeal::CpWetW(double W) const { return CpDryAir + CpVapour * W; }

double THumAirIdeal::WSatT(double T) const { return HumidityRatio(PgSatT(T)); }

double THumAirIdeal::WSatI(double I) const {
  constexpr double c0 = 0.002405253944527655, c1 = 1.284901669205785e-7, c2 = 2.00840630465091e-12,
                   c3 = -1.078444326520863e-17, c4 = 3.114836926567182e-23, c5 = -3.622002641986831e-29;
  return ((((c5 * I + c4) * I + c3) * I + c2) * I + c1) * I + c0;
}

double THumAirIdeal::ISatW(double W) const {
  const double TSat = TSatW(W);
  if (!IsDefined(TSat))
    return UndefinedValue;
  return (CpDryAir + CpVapour * W) * (TSat - ZeroCelsius) + HeatOfEvaporation * W;
}

double THumAirIdeal::TSatW(double W) const {
  double L = 0.0;
  if (!SaturationLog(PgW(W), L))
    return UndefinedValue;
  return (SatCA_B - SatC * L) / (SatA - L);
}

double THumAirIdeal::TdewW(double W) const {
  double L = 0.0;
  if (!SaturationLog(PgW(W), L))
    return UndefinedValue;
  return SatC + SatB / (SatA - L);
}

double THumAirIdeal::WTDew(double TDew) const { return HumidityRatio(SaturationPressure(TDew)); }

double THumAirIdeal::RHTW(double T, double W) const { return W * P / (PgSatT(T) * (W + MolarMassRatio)); }

double THumAirIdeal::TRHW(double RH, double W) const {
  if (!(RH > 0.0))
    return UndefinedValue;
  double L = 0.0;
  if (!SaturationLog(W * P / ((W + MolarMassRatio) * RH), L))
    return UndefinedValue;
  return SatC + SatB / (SatA - L);
}

double THumAirIdeal::WTRH(double T, double RH) const { return HumidityRatio(RH * PgSatT(T)); }

double THumAirIdeal::ITW(double T, double W) const {
  const double Ws = WSatT(T);
  const double t = T - ZeroCelsius;
  // Without a saturation humidity ratio (above the boiling point) all water is vapour.
  if (!IsDefined(Ws) || W <= Ws)
    return t * (CpDryAir + CpVapour * W) + HeatOfEvaporation * W;
  const double saturated = Ws * (CpVapour * t + HeatOfEvaporation) + CpDryAir * t;
  if (t < 0.0)
    return saturated + (W - Ws) * (CpIce * t - HeatOfFusion);
  return saturated + (W - Ws) * FogWaterEnthalpy;
}

double THumAirIdeal::ITRH(double T, double RH) const {
  const double W = WTRH(T, RH);
  return IsDefined(W) ? ITW(T, W) : UndefinedValue;
}

double THumAirIdeal::TIW(double I, double W) const {
  const double unsaturated = (I - HeatOfEvaporation * W) / (CpDryAir + CpVapour * W) + ZeroCelsius;
  // Dry air never saturates.
  const double TSat = TSatW(W);
  if (!IsDefined(TSat))
    return unsaturated;
  const double ISat = ITW(TSat, W);
  if (I >= ISat)
    return unsaturated;
  // Fog: below the enthalpy of liquid fog at 0 degC the fog is ice.
  if (I >= ITW(ZeroCelsius + 0.00001, W))
    return TIWNewton(I, W, [this](double T, double) { return dIdTWater(T); });
  return TIWNewton(I, W, [this](double T, double W_) { return dIdTIce(T, W_); });
}

template <class Slope>
double THumAirIdeal::TIWNewton(double I, double W, Slope dIdT) const {
  constexpr double Tolerance = 0.001;  // J/kg
  constexpr int MaxSteps = 50;
  constexpr int DampedSteps = 5;
  double T = 293.15;
  for (int step = 0; step < MaxSteps; ++step) {
    const double residual = I - ITW(T, W);
    if (std::fabs(residual) <= Tolerance)
      break;
    // The first steps are damped: the enthalpy bends sharply at the saturation line.
    const double f = step < DampedSteps ? 0.2 : 1.0;
    T += f * residual / dIdT(T, W);
  }
  return T;
}

double THumAirIdeal::dIdTWater(double T) const {
  const double Pg = SaturationPressure(T);
  const double Ws = MolarMassRatio * Pg / (P - Pg);
  const double dWs = SaturationHumidityRatioSlope(T, Pg);
  const double t = T - ZeroCelsius;
  return CpDryAir + dWs * (CpVapour * t + HeatOfEvaporation) + CpVapour * Ws - FogWaterEnthalpy * dWs;
}

double THumAirIdeal::dIdTIce(double T, double W) const {
  const double Pg = SaturationPressure(T);
  const double Ws = MolarMassRatio * Pg / (P - Pg);
  const double dWs = SaturationHumidityRatioSlope(T, Pg);
  const double t = T - ZeroCelsius;
  return CpDryAir + dWs * (CpVapour * t + HeatOfEvaporation) + CpVapour * Ws - dWs * (CpIce * t - HeatOfFusion) +
         CpIce * (W - Ws);
}

double THumAirIdeal::WTI(double T, double I) const {
  const double t = T - ZeroCelsius;
  const double unsaturated = (I - CpDryAir * t) / (HeatOfEvaporation + CpVapour * t);
  const double Ws = WSatT(T);
  if (!IsDefined(Ws) || I <= ITW(T, Ws))
    return unsaturated;
  // Below 0 degC fog is ice, whose enthalpy is negative: saturated air holds the most enthalpy
  // that air of that temperature can have, and no state lies above it.
  if (t < 0.0)
    return UndefinedValue;
  const double rest = I - CpDryAir * t - (CpVapour * t + HeatOfEvaporation) * Ws;
  return Ws + rest / FogWaterEnthalpy;
}

double THumAirIdeal::RHTI(double T, double I) const {
  const double W = WTI(T, I);
  return IsDefined(W) ? RHTW(T, W) : UndefinedValue;
}

void THumAirIdeal::IWTRH(double T, double RH, double& I, double& w) const {
  w = WTRH(T, RH);
  I = IsDefined(w) ? ITW(T, w) : UndefinedValue;
}

void THumAirIdeal::IWsatT(double T, double& I, double& w) const {
  w = WSatT(T);
  I = IsDefined(w) ? ISatW(w) : UndefinedValue;
}

double THumAirIdeal::hWater(double T) const {
  if (T < ZeroCelsius)
    return T * (3.8936886 * T - 4.52650525) - 622233.897;
  return T * (4221.47026 - 0.0616181594 * T) - 1148315.24;
}

} // namespace fp
