// Transport properties and surface tension of a fluid: the state comes from the equation of state,
// the property from the fluid's transport models.

#include "CFluid.h"

#include "CBlendTransport.h"
#include "frostprops.h"

namespace frostprops {

int TFluid::Viscosity(const TState& state, double& eta) const {
  if (state.TwoPhase)
    return ILK_ERR_TWO_PHASE;
  if (FMixture)
    return FBlendTransport ? FBlendTransport->Viscosity(state.T, state.Rho / FMolarMass, eta, state.EquationAt()) : ILK_ERR_NOT_AVAILABLE;
  return FTransport.Viscosity(state.T, state.Rho / FMolarMass, eta, state.EquationAt());
}

int TFluid::Conductivity(const TState& state, double& lambda) const {
  if (state.TwoPhase)
    return ILK_ERR_TWO_PHASE;
  if (FMixture)
    return FBlendTransport ? FBlendTransport->Conductivity(state.T, state.Rho / FMolarMass, lambda, state.EquationAt())
                           : ILK_ERR_NOT_AVAILABLE;
  return FTransport.Conductivity(state.T, state.Rho / FMolarMass, lambda, state.EquationAt());
}

int TFluid::SurfaceTension(double T, double& sigma) const {
  if (!(T >= FTMin * (1.0 - 1e-12)) || !(T <= FTc))
    return ILK_ERR_RANGE;
  if (FMixture)
    return FBlendTransport ? FBlendTransport->SurfaceTension(T, sigma) : ILK_ERR_NOT_AVAILABLE;
  return FTransport.SurfaceTension(T, sigma);
}

} // namespace frostprops
