#pragma once
// The flow-coefficient law every valve and passage of a refrigerant or water circuit is rated
// with: a Kv of 1 m3/h passes 1 m3/h of water at 1 bar. In mass flow,
// m_dot [kg/h] = sqrt(1000) * Kv [m3/h] * sqrt(rho [kg/m3] * DP [bar]), with sqrt(1000) quoted
// as 31.6 as the catalogues do.

#include <cmath>

namespace fp {

inline constexpr double KvMassFlowFactor = 31.6;

// Pressure drop (bar) of MassFlowKgH through Kv at density Rho, without expansion factor or
// choking. Kv or Rho of zero divide by zero: callers test the result at their catch point.
inline double KvPressureDrop(double MassFlowKgH, double Kv, double Rho) {
  const double flowPerKv = MassFlowKgH / (KvMassFlowFactor * Kv);
  return flowPerKv * flowPerKv / Rho;
}

// The Kv (m3/h) that passes MassFlowKgH at density Rho with a drop of DP bar: the liquid-flow
// equivalent of an element without a flow coefficient of its own. Rho * DP of zero divides by
// zero; callers test it first.
inline double KvFromPressureDrop(double MassFlowKgH, double Rho, double DP) {
  return MassFlowKgH / (KvMassFlowFactor * std::sqrt(Rho * DP));
}

// A flow coefficient in the SI unit Av (m2) per Kv in m3/h, as the flow-coefficient unit family
// converts it.
inline constexpr double AvPerKv = 2.78e-5;

} // namespace fp
