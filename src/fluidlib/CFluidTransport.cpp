// Transport properties and surface tension of a fluid: the state comes from the equation of state,
// the property from the fluid's transport models.

#include "CFluid.h"

#include <algorithm>
#include <cmath>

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

namespace {

// Towards the critical point the liquid's conductivity rises steeply to its critical enhancement,
// which no series of this degree follows: the series end at this fraction of the critical
// temperature, and checks between their nodes must agree with the direct evaluation.
constexpr double kSeriesTopFraction = 0.95;
constexpr int kSeriesChecks = 128;
constexpr double kSeriesCheckTolerance = 1e-8;

enum { kViscosity, kConductivity };

} // namespace

// The liquid from the saturation expansions, as the direct evaluation takes it.
int TFluid::LiquidTransport(double T, int which, double& value) const {
  if (T >= FLiquidLow && T <= FLiquidHigh) {
    value = FLiquidTransport[which].Value(T);
    return ILK_OK;
  }
  TState s;
  const int rc = SatLiquid(T, s, false);
  if (rc != ILK_OK)
    return rc;
  return which == kViscosity ? Viscosity(s, value) : Conductivity(s, value);
}

int TFluid::LiquidViscosity(double T, double& eta) const { return LiquidTransport(T, kViscosity, eta); }

int TFluid::LiquidConductivity(double T, double& lambda) const { return LiquidTransport(T, kConductivity, lambda); }

void TFluid::BuildLiquidTransport() {
  if (!FBlendTransport)
    return;
  auto values = [this](double T, std::vector<double>& out) {
    return LiquidTransport(T, kViscosity, out[0]) == ILK_OK && LiquidTransport(T, kConductivity, out[1]) == ILK_OK;
  };
  std::vector<double> v(2);
  const double hi = std::min(FTSatTop, kSeriesTopFraction * FTc);
  double low = hi;
  std::vector<TChebyshevCurve> curves = FitTemperatureSeries(values, 2, FTMin, hi, low);
  if (curves.empty())
    return;
  // A piece the fit could not bring within its tolerance ends the series below it.
  double high = hi;
  for (int k = 0; k < kSeriesChecks; ++k) {
    const double T = low + (hi - low) * (k + 0.5) / kSeriesChecks;
    bool good = values(T, v);
    for (int f = 0; f < 2 && good; ++f)
      good = std::abs(curves[f].Value(T) - v[f]) <= kSeriesCheckTolerance * std::abs(v[f]);
    if (!good) {
      high = curves[0].PieceLow(T);
      break;
    }
  }
  if (!(high > low))
    return;
  FLiquidTransport = std::move(curves);
  FLiquidLow = low;
  FLiquidHigh = high;
}

int TFluid::SurfaceTension(double T, double& sigma) const {
  if (!(T >= FTMin * (1.0 - 1e-12)) || !(T <= FTc))
    return ILK_ERR_RANGE;
  if (FMixture)
    return FBlendTransport ? FBlendTransport->SurfaceTension(T, sigma) : ILK_ERR_NOT_AVAILABLE;
  return FTransport.SurfaceTension(T, sigma);
}

} // namespace frostprops
