#pragma once
// Viscosity, thermal conductivity and surface tension of a blend of the multi-fluid model, which
// the published transport models of pure fluids do not cover. Extended corresponding states with
// the blend as one fluid (Huber, Laesecke and Perkins, Ind. Eng. Chem. Res. 42 (2003) 3163, in
// their predictive form without fitted shape factors): the state of a reference fluid conformal
// with the blend's state under the blend's own mixture equation of state gives the dense-fluid
// part, scaled by the ratios of temperature, density and molar mass; the generic critical
// enhancement of that work adds to the conductivity. The dilute gas comes from the components' own
// models, mixed by Wilke's rule (viscosity) and the Wassiljewa equation with the coefficients of
// Mason and Saxena (conductivity). The surface tension is the mole-fraction average of the
// components' correlations, each at the blend's reduced temperature. The dilute-gas parts depend on
// temperature alone: they are expanded in Chebyshev series once, when the blend is first used.

#include <vector>

#include "CMixtureModel.h"
#include "UChebyshev.h"
#include "UTransport.h"

namespace frostprops {

class TBlendTransport {
public:
  // blend: the blend's file data with its components and transport reference; oneFluid: the
  // mixture equation at the blend's composition; tc, pc, rhoc: the blend's critical point; tLow to
  // tHigh: the temperatures the blend is used at. Throws std::runtime_error when the reference
  // fluid has no models of its own to lend.
  TBlendTransport(const TFluidData& blend, const TMixtureModel& model, const TFluidData& oneFluid, double tc,
                  double pc, double rhoc, double tLow, double tHigh);

  // At temperature T (K) and molar density rho (mol/m3); alpha: the blend's equation there when the
  // caller has it.
  int Viscosity(double T, double rho, double& eta, const TAlpha* alpha = nullptr) const;
  int Conductivity(double T, double rho, double& lambda, const TAlpha* alpha = nullptr) const;
  // Of the saturated liquid at T.
  int SurfaceTension(double T, double& sigma) const;

private:
  // The dilute-gas viscosity and conductivity of every component and of the blend.
  int Dilute(double T, double& eta0, double* lambda0) const;
  // What the dilute gas of the components adds to the blend as one fluid: their mixed dilute-gas
  // viscosity (conductivity) less that of the one fluid, from the series where they cover T.
  int DiluteExcess(double T, double& eta, double* lambda) const;
  int DirectExcess(double T, double& eta, double* lambda) const;

  std::vector<TTransport> FComponents;
  std::vector<double> FX, FMolarMass, FComponentTc;
  TTransport FOneFluid;
  double FTc = 0.0;
  // The excess viscosity and conductivity over FSeriesLow..FSeriesHigh (none when empty).
  std::vector<TChebyshevCurve> FExcess;
  double FSeriesLow = 0.0, FSeriesHigh = -1.0;
};

} // namespace frostprops
