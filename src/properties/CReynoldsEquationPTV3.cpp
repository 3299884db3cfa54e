#include "properties/CReynoldsEquationPTV3.h"

#include <cmath>

namespace fp {

TReynoldsEquationPTV3::TReynoldsEquationPTV3() { FSupportLiq = true; }

double TReynoldsEquationPTV3::PDewT(double T) const {
  if (T / FTCK > CriticalRatio)
    return FPCK;
  const double x = T / Tp - 1.0;
  double sum = 0.0;
  for (int i = 7; i >= 0; --i)
    sum = sum * x + FS[i];
  return FPCK * std::exp((FTCK / T - 1.0) * sum);
}

double TReynoldsEquationPTV3::DPDewDT(double T) const {
  if (T / FTCK > CriticalRatio)
    return 0.0;
  const double x = T / Tp - 1.0;
  double sum = 0.0;
  for (int i = 7; i >= 0; --i)
    sum = sum * x + FS[i];
  // Derivative of the sum by x: the terms (i - 1) * Fi * x^(i - 2) for i = 2 ... 8.
  double slope = 0.0;
  for (int i = 7; i >= 1; --i)
    slope = slope * x + i * FS[i];
  const double P = FPCK * std::exp((FTCK / T - 1.0) * sum);
  return P * (-(FTCK / (T * T)) * sum + (FTCK / T - 1.0) / Tp * slope);
}

double TReynoldsEquationPTV3::PTV(double T, double V, std::uint8_t xLiqGas) const {
  const double rho = 1.0 / V;
  const double rho2 = rho * rho;
  const double rho3 = rho2 * rho;
  const double rho5 = rho3 * rho2;
  const double T2 = T * T;
  const double T3 = T2 * T;
  const double T4 = T3 * T;
  const double E = std::exp(-Gamma * rho2);
  return rho * RGas * T + rho2 * (A[0] * T + A[1] + A[2] / T + A[3] / T2 + A[4] / T3) +
         rho3 * (A[5] * T + A[6] + A[7] / T) + rho2 * rho2 * (A[8] * T + A[9]) + rho5 * (A[10] * T + A[11]) +
         rho3 * rho3 * A[12] +
         E * (rho3 * (A[13] / T2 + A[14] / T3 + A[15] / T4) + rho5 * (A[16] / T2 + A[17] / T3 + A[18] / T4));
}

double TReynoldsEquationPTV3::HTV(double T, double V, std::uint8_t xLiqGas) const {
  const double rho = 1.0 / V;
  const double rho2 = rho * rho;
  const double T2 = T * T;
  const double T3 = T2 * T;
  const double T4 = T3 * T;
  const double E = std::exp(-Gamma * rho2);
  const double J = 3.0 * A[13] / T2 + 4.0 * A[14] / T3 + 5.0 * A[15] / T4;
  const double K = 3.0 * A[16] / T2 + 4.0 * A[17] / T3 + 5.0 * A[18] / T4;
  const double u = IdealGasIntegral(1, T) + rho * (A[1] + 2.0 * A[2] / T + 3.0 * A[3] / T2 + 4.0 * A[4] / T3) +
                   rho2 / 2.0 * (A[6] + 2.0 * A[7] / T) + rho2 * rho / 3.0 * A[9] + rho2 * rho2 / 4.0 * A[11] +
                   rho2 * rho2 * rho / 5.0 * A[12] + (J / (2.0 * Gamma) + K / (2.0 * Gamma * Gamma)) * (1.0 - E) -
                   K * rho2 * E / (2.0 * Gamma);
  return V * PTV(T, V, xLiqGas) + u + FHRef + FH0;
}

double TReynoldsEquationPTV3::STV(double T, double V, std::uint8_t xLiqGas) const {
  const double rho = 1.0 / V;
  const double rho2 = rho * rho;
  const double T2 = T * T;
  const double T3 = T2 * T;
  const double T4 = T3 * T;
  const double T5 = T4 * T;
  const double E = std::exp(-Gamma * rho2);
  const double J = -2.0 * A[13] / T3 - 3.0 * A[14] / T4 - 4.0 * A[15] / T5;
  const double K = -2.0 * A[16] / T3 - 3.0 * A[17] / T4 - 4.0 * A[18] / T5;
  return IdealGasIntegral(2, T) - RGas * std::log(rho) - rho * (A[0] - A[2] / T2 - 2.0 * A[3] / T3 - 3.0 * A[4] / T4) -
         rho2 / 2.0 * (A[5] - A[7] / T2) - rho2 * rho / 3.0 * A[8] - rho2 * rho2 / 4.0 * A[10] -
         (J / (2.0 * Gamma) + K / (2.0 * Gamma * Gamma)) * (1.0 - E) + K * rho2 * E / (2.0 * Gamma) + FSRef + FS0;
}

double TReynoldsEquationPTV3::VBubT(double T) const {
  if (T / FTCK > CriticalRatio)
    return 1.0 / DL[0];
  const double y = Power(1.0 - T / FTCK, 1.0 / 3.0);
  double rho = 0.0;
  for (int i = 5; i >= 0; --i)
    rho = rho * y + DL[i];
  return 1.0 / rho;
}

double TReynoldsEquationPTV3::IdealGasIntegral(int Kind, double T) const {
  // cv0 = G1 + G2 T + ... + G8 T^7. Kind 1: G_i/i (T^i - TRef^i) for i = 1 ... 8; kind 2:
  // G1 ln(T/TRef) plus G_i/(i-1) (T^(i-1) - TRef^(i-1)) for i = 2 ... 8.
  double result = Kind == 1 ? 0.0 : G[0] * std::log(T / FTRef);
  const int first = Kind == 1 ? 1 : 2;
  double tPower = T;
  double refPower = FTRef;
  for (int i = first; i <= 8; ++i) {
    result += G[i - 1] / (i - first + 1) * (tPower - refPower);
    tPower *= T;
    refPower *= FTRef;
  }
  return result;
}

} // namespace fp
