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
  // -49.36 to 87.69 degC and 7 to 70 bar; outside that range the value at its boundary. The fit
  // holds only where GasTransportFitValid says so.
  double MuGasTP(double T, double P) const override;
  double CondGasTP(double T, double P) const override;
  // Viscosity in Pa s and thermal conductivity in W/(m K) of the saturated liquid: fits from
  // -50 degC up; below, where the fits run away (the conductivity's by a factor of 19 at the
  // triple point), the wide-range correlations at the saturated-liquid volume.
  double MuBubT(double T) const override;
  double CondBubT(double T) const override;

  double IdealGasIntegral(int Kind, double T) const override;

  // Surface tension of the saturated liquid in N/m.
  double SigmaBubT(double T) const;

  // Whether the vapour viscosity and conductivity fit can be used at T and P: from the saturated
  // vapour up to 55 K of superheat, between -49.36 degC and 70 bar. There it stays within 2.6 %
  // (viscosity) and 8 % (conductivity) of the reference correlations. Beyond that band it runs
  // away even inside its nominal range (1640 instead of 17 uPa s at 60 degC and 7 bar, a negative
  // conductivity at 90 degC and 49 bar), and above 70 bar it answers the value of another state:
  // hot-gas and discharge lines and the whole supercritical region lie outside.
  bool GasTransportFitValid(double T, double P) const;

  // Viscosity in Pa s and thermal conductivity in W/(m K) of the fluid at T and V over the whole
  // range of the equation of state (gas, supercritical fluid, liquid), from the published
  // reference correlations of carbon dioxide: A. Laesecke, C. D. Muzny, J. Phys. Chem. Ref. Data
  // 46, 013107 (2017), and M. L. Huber et al., J. Phys. Chem. Ref. Data 45, 013102 (2016), with its
  // critical enhancement. They take their density, heat capacities and compressibility from this
  // equation, so near the critical point they share its deviations.
  double MuWideRangeTV(double T, double V) const;
  double CondWideRangeTV(double T, double V) const;

private:
  double CondCriticalEnhancement(double T, double V) const;
  // The wide-range correlation at the saturated-liquid volume of T; RefrigUndefined without one.
  double LiquidBelowFits(double T, double (TRefrigR744::*WideRange)(double, double) const) const;
};

} // namespace fp
