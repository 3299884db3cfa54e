#include "CBlendTransport.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "frostprops.h"

namespace frostprops {

namespace {


// A density (mol/m3) at which every model gives its dilute-gas value.
constexpr double kDilute = 1e-6;

// The predictive form of Huber, Laesecke and Perkins (2003): the generic Eucken factor, and the
// generic constants of the simplified Olchowy-Sengers critical enhancement (R_D, nu, gamma, xi_0 in
// m, Gamma, and the cut-off wave number q_D in 1/m) at the reference temperature 1.5 T_c.
constexpr double kEucken = 1.32e-3;
constexpr double kR0 = 1.03, kNu = 0.63, kGamma = 1.239, kXi0 = 1.94e-10, kAmplitude = 0.0496, kQD = 2.0e9;
constexpr double kTRefFactor = 1.5;

// The densities over which the conformal states are tabulated, relative to the critical density.
constexpr double kTableRhoLow = 1e-3, kTableRhoHigh = 3.5;

} // namespace

TBlendTransport::TBlendTransport(const TFluidData& blend, const TMixtureModel& model, const TFluidData& oneFluid,
                                 double tc, double pc, double rhoc, double tLow, double tHigh)
    : FTc(tc) {
  const TFluidData* ref = blend.TransportReference.get();
  if (ref == nullptr || !ref->Transport || ref->Transport->Viscosity.Kind != TViscosityModel::TKind::Terms ||
      ref->Transport->Conductivity.Kind != TConductivityModel::TKind::Terms)
    throw std::runtime_error(blend.Name + ": the transport reference fluid has no viscosity and conductivity "
                                          "models of its own");
  for (std::size_t k = 0; k < blend.Components.size(); ++k) {
    const TFluidData& c = blend.Components[k];
    if (!c.Transport)
      throw std::runtime_error(blend.Name + ": component " + c.Name + " has no transport models");
    FComponents.emplace_back(c);
    FX.push_back(model.Z()[k]);
    FMolarMass.push_back(c.MolarMass);
    FComponentTc.push_back(c.TCritical);
  }

  auto reference = std::make_shared<TReferenceFluid>();
  reference->Name = ref->Name;
  reference->Eos = *ref;
  reference->TCritical = ref->TCritical;
  reference->RhoCritical = ref->RhoCritical;
  reference->Viscosity = ref->Transport->Viscosity;
  reference->Conductivity = ref->Transport->Conductivity;

  // The blend as one fluid. Its own dilute-gas viscosity by kinetic theory with the Lennard-Jones
  // parameters of Chung et al. (1988) from the critical point only enters the critical enhancement;
  // the dilute gas of the blend comes from its components.
  TDiluteViscosity dilute;
  dilute.Form = TDiluteViscosity::TForm::KineticTheory;
  dilute.MolarMass = oneFluid.MolarMass;
  dilute.Sigma = 0.809e-10 * std::cbrt(1e6 / rhoc);
  dilute.EpsilonOverK = tc / 1.2593;
  const TPowerSum unity{1.0, {1.0}, {0.0}};
  auto data = std::make_shared<TTransportData>();
  TViscosityModel& v = data->Viscosity;
  v.Kind = TViscosityModel::TKind::Ecs;
  v.Dilute = dilute;
  v.Psi = unity;
  v.Reference = reference;
  TConductivityModel& c = data->Conductivity;
  c.Kind = TConductivityModel::TKind::Ecs;
  c.DiluteViscosity = dilute;
  c.FInt = {1.0, {kEucken}, {0.0}};
  c.Psi = unity;
  c.Reference = reference;
  c.Critical.Form = TCriticalConductivity::TForm::OlchowySengers;
  c.Critical.R0 = kR0;
  c.Critical.Nu = kNu;
  c.Critical.Gamma = kGamma;
  c.Critical.Amplitude = kAmplitude;
  c.Critical.Xi0 = kXi0;
  c.Critical.QD = kQD;
  c.Critical.TRef = kTRefFactor * tc;
  c.Critical.TCritical = tc;
  c.Critical.PCritical = pc;
  c.Critical.RhoCritical = rhoc;
  TFluidData one = oneFluid;
  one.TCritical = tc;
  one.RhoCritical = rhoc;
  one.Transport = data;
  FOneFluid = TTransport(one);
  // The blend's states lie between the dilute gas and the liquid at its lowest temperature, which
  // no blend packs beyond kTableRhoHigh times its critical density.
  FOneFluid.TabulateConformal(tLow, tHigh, kTableRhoLow * rhoc, kTableRhoHigh * rhoc);

  // The excess in series (a component's dilute-gas correlation may end above the blend's lowest
  // temperature; below it the direct evaluation gives its error).
  auto excess = [this](double T, std::vector<double>& out) {
    return DirectExcess(T, out[0], &out[1]) == ILK_OK;
  };
  double low = tHigh;
  FExcess = FitTemperatureSeries(excess, 2, tLow, tHigh, low);
  if (!FExcess.empty()) {
    FSeriesLow = low;
    FSeriesHigh = tHigh;
  }
}

int TBlendTransport::DirectExcess(double T, double& eta, double* lambda) const {
  double eta0 = 0.0, lambda0 = 0.0, one = 0.0;
  int rc = Dilute(T, eta0, lambda != nullptr ? &lambda0 : nullptr);
  if (rc == ILK_OK)
    rc = FOneFluid.Viscosity(T, kDilute, one);
  eta = eta0 - one;
  if (rc == ILK_OK && lambda != nullptr) {
    rc = FOneFluid.Conductivity(T, kDilute, one);
    *lambda = lambda0 - one;
  }
  return rc;
}

int TBlendTransport::DiluteExcess(double T, double& eta, double* lambda) const {
  if (!(T >= FSeriesLow && T <= FSeriesHigh))
    return DirectExcess(T, eta, lambda);
  eta = FExcess[0].Value(T);
  if (lambda != nullptr)
    *lambda = FExcess[1].Value(T);
  return ILK_OK;
}

int TBlendTransport::Dilute(double T, double& eta0, double* lambda0) const {
  const std::size_t n = FComponents.size();
  double eta[kMaxComponents], lambda[kMaxComponents];
  for (std::size_t k = 0; k < n; ++k) {
    int rc = FComponents[k].Viscosity(T, kDilute, eta[k]);
    if (rc == ILK_OK && lambda0 != nullptr)
      rc = FComponents[k].Conductivity(T, kDilute, lambda[k]);
    if (rc != ILK_OK)
      return rc;
  }
  // Wilke's interaction factors phi_ij, which the Wassiljewa equation takes over for the
  // conductivity (Mason and Saxena).
  eta0 = 0.0;
  if (lambda0 != nullptr)
    *lambda0 = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    double sum = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
      const double a = 1.0 + std::sqrt(eta[i] / eta[j]) * std::pow(FMolarMass[j] / FMolarMass[i], 0.25);
      sum += FX[j] * a * a / std::sqrt(8.0 * (1.0 + FMolarMass[i] / FMolarMass[j]));
    }
    eta0 += FX[i] * eta[i] / sum;
    if (lambda0 != nullptr)
      *lambda0 += FX[i] * lambda[i] / sum;
  }
  return std::isfinite(eta0) && eta0 > 0.0 ? ILK_OK : ILK_ERR_RANGE;
}

int TBlendTransport::Viscosity(double T, double rho, double& eta, const TAlpha* alpha) const {
  double excess = 0.0, one = 0.0;
  int rc = DiluteExcess(T, excess, nullptr);
  if (rc == ILK_OK)
    rc = FOneFluid.Viscosity(T, rho, one, alpha);
  if (rc != ILK_OK)
    return rc;
  eta = one + excess;
  return std::isfinite(eta) && eta > 0.0 ? ILK_OK : ILK_ERR_RANGE;
}

int TBlendTransport::Conductivity(double T, double rho, double& lambda, const TAlpha* alpha) const {
  double eta = 0.0, excess = 0.0, one = 0.0;
  int rc = DiluteExcess(T, eta, &excess);
  if (rc == ILK_OK)
    rc = FOneFluid.Conductivity(T, rho, one, alpha);
  if (rc != ILK_OK)
    return rc;
  lambda = one + excess;
  return std::isfinite(lambda) && lambda > 0.0 ? ILK_OK : ILK_ERR_RANGE;
}

int TBlendTransport::SurfaceTension(double T, double& sigma) const {
  sigma = 0.0;
  for (std::size_t k = 0; k < FComponents.size(); ++k) {
    double s = 0.0;
    const int rc = FComponents[k].SurfaceTension(T * FComponentTc[k] / FTc, s);
    if (rc != ILK_OK)
      return rc;
    sigma += FX[k] * s;
  }
  return std::isfinite(sigma) && sigma >= 0.0 ? ILK_OK : ILK_ERR_RANGE;
}

} // namespace frostprops
