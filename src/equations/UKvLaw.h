#pragma once
// The flow-coefficient law every valve and passage of a refrigerant or water circuit is rated
// with: a Kv of 1 m3/h passes 1 m3/h of water at 1 bar. In mass flow,
// m_dot [kg/h] = sqrt(1000) * Kv [m3/h] * sqrt(rho [kg/m3] * DP [bar]), with sqrt(1000) quoted
// as 31.6 as the catalogues do.

namespace fp {

inline constexpr double KvMassFlowFactor = 31.6;

// Pressure drop (bar) of MassFlowKgH through Kv at density Rho, without expansion factor or
// choking. Kv or Rho of zero divide by zero: callers test the result at their catch point.
inline double KvPressureDrop(double MassFlowKgH, double Kv, double Rho) {
  const double flowPerKv = MassFlowKgH / (KvMassFlowFactor * Kv);
  return flowPerKv * flowPerKv / Rho;
}

} // namespace fp
