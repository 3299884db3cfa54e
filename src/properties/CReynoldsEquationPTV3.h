#pragma once
// A pressure-explicit equation of state in temperature and density with an exponential term,
// with its saturation-pressure curve, saturated-liquid density and ideal-gas heat capacity, all
// driven by coefficient arrays that a concrete fluid fills. Every other property comes from the
// real-fluid base.

#include <array>
#include <cstdint>

#include "properties/CRefrigerant.h"

namespace fp {

class TReynoldsEquationPTV3 : public TRefrigerant {
public:
  TReynoldsEquationPTV3();

  double PDewT(double T) const override;
  double DPDewDT(double T) const override;
  double PTV(double T, double V, std::uint8_t xLiqGas) const override;
  double HTV(double T, double V, std::uint8_t xLiqGas) const override;
  double STV(double T, double V, std::uint8_t xLiqGas) const override;
  double VBubT(double T) const override;

  // Ideal-gas integrals from TRef to T: Kind 1 the integral of cv0 dT, Kind 2 that of cv0/T dT.
  virtual double IdealGasIntegral(int Kind, double T) const;

protected:
  // A1 ... A19 of the equation of state (A[0] is A1).
  std::array<double, 19> A{};
  // Gamma of the exponential term.
  double Gamma = 0.0;
  // Specific gas constant in J/(kg K).
  double RGas = 0.0;
  // F1 ... F8 of the saturation-pressure equation.
  std::array<double, 8> FS{};
  // Reference temperature of the saturation-pressure equation.
  double Tp = 0.0;
  // D1 ... D6 of the saturated-liquid density.
  std::array<double, 6> DL{};
  // G1 ... G8 of the ideal-gas heat capacity.
  std::array<double, 8> G{};

private:
  // Below this fraction of the critical temperature the saturation equations apply; above it they
  // answer the critical values.
  static constexpr double CriticalRatio = 0.999999;
};

} // namespace fp
