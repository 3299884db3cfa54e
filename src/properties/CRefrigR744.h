#pragma once
// Carbon dioxide (R744), the refrigerant the program computes itself: every transcritical system,
// ejector and CO2 line asks this model. The equation of state with the carbon dioxide
// coefficients, plus viscosity, thermal conductivity and surface tension.

#include "properties/CReynoldsEquationPTV3.h"

namespace fp {

class TRefrigR744 : public TReynoldsEquationPTV3 {
public:
  TRefrigR744();

  // Viscosity in Pa s and thermal conductivity in W/(m K) of vapour and supercritical gas, from
  // -49.36 to 87.69 degC and 7 to 70 bar; outside that range the value at its boundary.
  double MuGasTP(double T, double P) const override;
  double CondGasTP(double T, double P) const override;
  // Viscosity in Pa s and thermal conductivity in W/(m K) of the saturated liquid.
  double MuBubT(double T) const override;
  double CondBubT(double T) const override;

  double IdealGasIntegral(int Kind, double T) const override;

  // Surface tension of the saturated liquid in N/m.
  double SigmaBubT(double T) const;
};

} // namespace fp
