#pragma once
// Flow correlations behind the pressure drops of pipes and fittings and the optimum high pressure
// of transcritical CO2 plants: Reynolds numbers, the Darcy friction factor with its laminar-to-
// turbulent blend, the Friedel two-phase gradient, the static head of a two-phase column and the
// loss terms of bends.
//
// Units: Pa, kg/m3, Pa s, N/m, m, kg/(m2 s), m/s; g = 9.81 m/s2. Only OptimumGasCoolerPressure
// works in degC and bar.
//
// Arithmetic faults (a zero velocity, a quality of exactly 0 or 1 where a formula divides by it,
// a logarithm of a non-positive number) are not checked here: they raise the floating-point fault
// flags, which the calculating component tests with TFloatGuard and turns into its calculation
// error.

#include <initializer_list>

namespace fp {

// Raises EMathError unless the bore D (m) and every fluid property are positive numbers. A pipe
// or fitting of no bore, or a negative one typed by mistake, would give an infinite velocity or a
// drop of the wrong sign; a density, viscosity or surface tension the fluid data could not give
// (the undefined value -1e301, 0, NaN) a finite but meaningless drop rather than a fault.
void RequireFlowInputs(double D, std::initializer_list<double> FluidProperties);

// Gravitational acceleration of every correlation, m/s2.
inline constexpr double GravityAcceleration = 9.81;

// rho D v / mu.
double ReynoldsNumber(double D, double v, double rho, double mu);

// G D / mu.
double ReynoldsNumberFromMassFlux(double mu, double G, double D);

// Darcy friction factor of a pipe of inner diameter D and absolute roughness Roughness (m).
// Laminar 64/Re below ReLaminarLimit, Colebrook above ReTurbulentLimit, and a smooth blend of
// both between the limits (limits included). Re receives the Reynolds number.
double DarcyFrictionFactor(double& Re, double D, double Roughness, double v, double rho, double mu);

// Turbulent Darcy friction factor: the explicit solution of the Colebrook equation by Goudar and
// Sonnad, which agrees with the implicit equation to about 1e-12.
double ColebrookExplicit(double RelRoughness, double Re);

// Friedel two-phase frictional pressure gradient in Pa/m. h is the height of the inlet above the
// outlet (m): more than 0.01 m selects the constants for downward flow.
double FriedelPressureGradient(double D, double h, double Roughness, double G, double x, double rhoL, double rhoG,
                               double muL, double muG, double sigma);

// Gravitational pressure difference 9.81 rho_tp h in Pa of a two-phase column, h the height of
// the inlet above the outlet (m). A rising pipe (h < 0) takes the void fraction of the tuning's
// VoidFractionModel, a level or falling pipe the homogeneous one. C is the component's void
// factor. Records the void fraction and the two-phase density in the model settings.
double StaticHeadPressureDifference(double D, double h, double G, double x, double rhoL, double rhoG, double muL,
                                    double muG, double sigma, double Psat, double Pcrit, double C);

// The three terms of a bend's loss coefficient zeta = angle coefficient * Reynolds factor +
// friction term; RD is the bend radius over the inner diameter.
double BendAngleCoefficient(bool Is90Degrees, double RD);
// Limited to the range 1 to 2.6.
double BendReynoldsFactor(double Re, double RD);
double BendFrictionTerm(double Re);

// Optimum gas-cooler pressure in bar from the gas-cooler outlet temperature T in degC: a
// quadratic fit up to TLow (taken at T + TOffset), a straight line to the critical pressure of
// CO2 (73.77 bar) at THigh, and above THigh 73.77 + Slope (T - THigh) - Curvature (T - THigh)^2.
double OptimumGasCoolerPressure(double T, double TLow, double TOffset, double THigh, double Slope, double Curvature);

} // namespace fp
