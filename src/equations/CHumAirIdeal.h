#pragma once
// Psychrometrics of humid air for the infiltration load of cold rooms: dry air and water vapour as
// an ideal mixture at one fixed total pressure, with conversions between temperature, humidity
// ratio, relative humidity and enthalpy, the saturation line, the dew point and the densities.
// Air holding more water than saturation carries the rest as fog, liquid above 0 degC and ice
// below.
//
// Units: T in K, humidity ratio W in kg water per kg dry air, relative humidity RH as a fraction
// (1 = saturated), enthalpy I in J per kg dry air (0 for dry air at 0 degC), pressures in Pa,
// densities in kg/m3.
//
// Where no state exists the result is UndefinedValue: dry air (W = 0) has no dew point, and no
// humidity ratio belongs to a vapour pressure at or above the total pressure (water boils at this
// pressure near 100 degC). Other arguments outside the physical range are not checked; an
// arithmetic fault then raises the floating-point flags for the caller's guard.

namespace fp {

// The total pressure of every humid-air state, Pa.
inline constexpr double HumAirTotalPressure = 101350.0;

class THumAirIdeal {
public:
  // Partial pressure of the water vapour.
  double PgW(double W) const;
  // Saturation pressure of water over the whole range (one equation for water and ice). Where
  // the equation fails (at or just below 37.58 K) the saturation pressure at 0 degC, 610.878 Pa.
  double PgSatT(double T) const;
  // Density of the dry-air part.
  double RhoDryTW(double T, double W) const;
  // Density of the humid air.
  double RhoWetTW(double T, double W) const;
  // Specific heat of humid air per kg dry air, J/(kg K).
  double CpWetW(double W) const;
  // Humidity ratio of saturated air.
  double WSatT(double T) const;
  // Humidity ratio of saturated air of enthalpy I, by a fit along the saturation line.
  double WSatI(double I) const;
  // Enthalpy of saturated air of humidity ratio W, at its own saturation temperature.
  double ISatW(double W) const;
  // Temperature at which air of humidity ratio W is saturated.
  double TSatW(double W) const;
  // Dew point of air of humidity ratio W (the same temperature as TSatW).
  double TdewW(double W) const;
  // Humidity ratio of air whose dew point is TDew.
  double WTDew(double TDew) const;
  // Relative humidity.
  double RHTW(double T, double W) const;
  // Temperature at which air of humidity ratio W has relative humidity RH.
  double TRHW(double RH, double W) const;
  // Humidity ratio from temperature and relative humidity.
  double WTRH(double T, double RH) const;
  // Enthalpy, with fog above saturation.
  double ITW(double T, double W) const;
  double ITRH(double T, double RH) const;
  // Temperature from enthalpy and humidity ratio; in the fog region by Newton's method.
  double TIW(double I, double W) const;
  // Humidity ratio from temperature and enthalpy. Below 0 degC the enthalpy falls again as ice
  // fog forms, so an enthalpy below saturation is read as unsaturated air and one above it
  // belongs to no state.
  double WTI(double T, double I) const;
  double RHTI(double T, double I) const;
  // Humidity ratio w and enthalpy I from temperature and relative humidity.
  void IWTRH(double T, double RH, double& I, double& w) const;
  // Humidity ratio w of saturated air at T and the enthalpy I of saturated air of that humidity
  // ratio at its own saturation temperature.
  void IWsatT(double T, double& I, double& w) const;
  // Enthalpy of condensed water (ice below 0 degC) per kg, J/kg.
  double hWater(double T) const;

private:
  // Solves ITW(T, W) = I for T from 293.15 K with the given slope dI/dT.
  template <class Slope>
  double TIWNewton(double I, double W, Slope dIdT) const;
  // Slope dI/dT of air in the liquid-fog region (independent of W) and in the ice-fog region.
  double dIdTWater(double T) const;
  double dIdTIce(double T, double W) const;
};

} // namespace fp
