#include "UTransport.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "frostprops.h"

namespace frostprops {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBoltzmann = 1.380649e-23;   // J/K
constexpr double kAvogadro = 6.02214076e23;   // 1/mol


// The Newton step (in ln T and ln rho) after which a conformal state counts as found, and the
// step expected next below which it counts as found where the steps shrink quadratically.
constexpr double kConformalStep = 1e-10;
constexpr double kConformalRest = 1e-14;
// Node spacing of the tabulated conformal states: temperature (K) and ln rho.
constexpr double kTableTStep = 10.0;
constexpr double kTableLnRhoStep = 0.17;
// The largest difference of the shape factors over one cell of the table that gives a start.
constexpr double kCellSpread = 0.01;
// The room, in ln T, around the reference temperatures of the conformal states that the reference
// fluid's temperature factors are expanded over.
constexpr double kReferenceTauMargin = 0.1;
// The series of the isotherm's slope at the reference temperature of the critical enhancement:
// degree, accuracy of the last coefficients, narrowest piece as a fraction of the range.
constexpr int kRefSlopeDegree = 16;
constexpr double kRefSlopeTolerance = 1e-13;
constexpr double kRefSlopeMinWidth = 1e-4;

// Molar heat capacities from the reduced Helmholtz energy.
double IsochoricHeatCapacity(const TAlpha& a, double R) { return -R * (a.TT0 + a.TT); }

double IsobaricHeatCapacity(const TAlpha& a, double R) {
  const double num = 1.0 + a.D - a.DT;
  return IsochoricHeatCapacity(a, R) + R * num * num / (1.0 + 2.0 * a.D + a.DD);
}

double Square(double x) { return x * x; }

// x^t. The correlations' exponents are mostly whole numbers or quarters: those by products (of
// the fourth root), the rest by pow; the results differ from pow's by rounding only.
double Power(double x, double t) {
  const double q = 4.0 * t;
  if (!(q == std::floor(q) && std::abs(q) <= 32.0 && x > 0.0))
    return std::pow(x, t);
  int n = static_cast<int>(std::abs(q));
  double base = x;
  if (n % 4 != 0)
    base = std::sqrt(std::sqrt(x));
  else
    n /= 4;
  double r = 1.0;
  for (; n > 0; n >>= 1, base *= base)
    if (n & 1)
      r *= base;
  return t < 0.0 ? 1.0 / r : r;
}

// Sum a_i x^t_i.
double PowerSeries(const std::vector<double>& a, const std::vector<double>& t, double x) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i)
    sum += a[i] * (t[i] == 0.0 ? 1.0 : Power(x, t[i]));
  return sum;
}

// Polynomial c0 + c1 x + c2 x^2 + ...
double Polynomial(const std::vector<double>& c, double x) {
  double sum = 0.0;
  for (std::size_t i = c.size(); i-- > 0;)
    sum = sum * x + c[i];
  return sum;
}

// Reduced collision integral Omega(2,2)* of the Lennard-Jones 12-6 potential, the empirical
// representation of Neufeld, Janzen and Aziz (J. Chem. Phys. 57 (1972) 1100).
double NeufeldOmega22(double Ts) {
  return 1.16145 * std::pow(Ts, -0.14874) + 0.52487 * std::exp(-0.77320 * Ts) + 2.16178 * std::exp(-2.43787 * Ts) -
         6.435e-4 * std::pow(Ts, 0.14874) * std::sin(18.0323 * std::pow(Ts, -0.76830) - 7.27371);
}

// Chapman-Enskog viscosity of a dilute Lennard-Jones gas: (5/16) sqrt(m k T / pi) / (sigma^2 Omega).
double KineticTheoryViscosity(double molarMass, double sigma, double epsilonOverK, double T) {
  return 5.0 / 16.0 * std::sqrt(molarMass / kAvogadro * kBoltzmann * T / kPi) /
         (sigma * sigma * NeufeldOmega22(T / epsilonOverK));
}

double DiluteViscosity(const TDiluteViscosity& d, double T) {
  switch (d.Form) {
  case TDiluteViscosity::TForm::CollisionIntegral: {
    // M in g/mol and sigma in nm, as the coefficient C of these correlations expects.
    const double lnTs = std::log(T / d.EpsilonOverK);
    const double s = std::exp(PowerSeries(d.A, d.T, lnTs));
    return d.C * std::sqrt(1000.0 * d.MolarMass * T) / (Square(d.Sigma * 1e9) * s);
  }
  case TDiluteViscosity::TForm::KineticTheory:
    return KineticTheoryViscosity(d.MolarMass, d.Sigma, d.EpsilonOverK, T);
  case TDiluteViscosity::TForm::PowersOfT:
    return d.Factor * PowerSeries(d.A, d.T, T / d.TReducing);
  case TDiluteViscosity::TForm::LaeseckeMuzny: {
    const std::vector<double>& a = d.A;
    const double t3 = std::cbrt(T);
    const double den = a[0] + a[1] * std::pow(T, 1.0 / 6.0) + a[2] * std::exp(a[3] * t3) +
                       (a[4] + a[5] * t3) / std::exp(t3) + a[6] * std::sqrt(T);
    return d.Factor * std::sqrt(T) / den;
  }
  case TDiluteViscosity::TForm::None:
    break;
  }
  return NAN;
}

// Second viscosity virial coefficient (m3/mol) of Rainwater and Friend.
double InitialDensityCoefficient(const TInitialDensity& i, double T) {
  const double bStar = PowerSeries(i.B, i.T, T / i.EpsilonOverK);
  return bStar * kAvogadro * i.Sigma * i.Sigma * i.Sigma;
}

double HigherOrderViscosity(const THigherOrderViscosity& h, double T, double rho, double molarMass, double R) {
  switch (h.Form) {
  case THigherOrderViscosity::TForm::None:
    return 0.0;
  case THigherOrderViscosity::TForm::BatschinskiHildebrand: {
    const double tau = h.TReducing / T;
    const double delta = rho / h.RhoReducing;
    double sum = 0.0;
    for (std::size_t i = 0; i < h.A.size(); ++i) {
      double term = h.A[i] * Power(delta, h.D1[i]) * Power(tau, h.T1[i]);
      if (h.Gamma[i] != 0.0)
        term *= std::exp(h.Gamma[i] * Power(delta, h.L[i]));
      sum += term;
    }
    double f = 0.0;
    for (std::size_t i = 0; i < h.F.size(); ++i)
      f += h.F[i] * Power(delta, h.D2[i]) * Power(tau, h.T2[i]);
    if (f != 0.0) {
      // Free-volume term; it diverges at the close-packed density delta0, beyond which the
      // correlation describes no fluid.
      const double delta0 = PowerSeries(h.G, h.H, tau) / PowerSeries(h.P, h.Q, tau);
      if (!(delta < delta0))
        return NAN;
      sum += f * (1.0 / (delta0 - delta) - 1.0 / delta0);
    }
    return sum;
  }
  case THigherOrderViscosity::TForm::LaeseckeMuzny: {
    const double tr = T / h.TTriple;
    const double rr = rho * molarMass / h.RhoMassTripleLiquid;
    const double etaTL = std::pow(h.RhoMassTripleLiquid, 2.0 / 3.0) * std::sqrt(R * h.TTriple) /
                         (std::pow(molarMass, 1.0 / 6.0) * std::cbrt(kAvogadro));
    return etaTL * (h.C1 * tr * rr * rr * rr + (rr * rr + std::pow(rr, h.Exponent)) / (tr - h.C2));
  }
  case THigherOrderViscosity::TForm::Rational: {
    const double tau = h.TReducing / T;
    const double delta = rho / h.RhoReducing;
    auto sum = [&](const std::vector<double>& a, const std::vector<double>& d, const std::vector<double>& t) {
      double s = 0.0;
      for (std::size_t i = 0; i < a.size(); ++i)
        s += a[i] * Power(delta, d[i]) * Power(tau, t[i]);
      return s;
    };
    // A denominator that reaches zero lies far beyond any fluid density of the correlation.
    const double den = 1.0 + sum(h.F, h.D2, h.T2);
    if (!(den > 0.0))
      return NAN;
    return h.Factor * sum(h.A, h.D1, h.T1) / den;
  }
  }
  return NAN;
}

// Dilute gas, initial density and higher-order terms.
double TermsViscosity(const TViscosityModel& m, double T, double rho, double molarMass, double R) {
  const double eta0 = DiluteViscosity(m.Dilute, T);
  double eta = eta0 + HigherOrderViscosity(m.Higher, T, rho, molarMass, R);
  if (m.Initial.Present)
    eta += eta0 * InitialDensityCoefficient(m.Initial, T) * rho;
  return eta;
}

// The same less the dilute gas.
double ResidualTermsViscosity(const TViscosityModel& m, double T, double rho, double molarMass, double R) {
  double eta = HigherOrderViscosity(m.Higher, T, rho, molarMass, R);
  if (m.Initial.Present)
    eta += DiluteViscosity(m.Dilute, T) * InitialDensityCoefficient(m.Initial, T) * rho;
  return eta;
}

// cv0R: the isochoric heat capacity of the ideal gas over R at T.
double DiluteConductivity(const TDiluteConductivity& d, double T, double cv0R) {
  switch (d.Form) {
  case TDiluteConductivity::TForm::RatioOfPolynomials: {
    const double tr = T / d.TReducing;
    return PowerSeries(d.A, d.N, tr) / PowerSeries(d.B, d.M, tr);
  }
  case TDiluteConductivity::TForm::InversePolynomial: {
    const double tr = T / d.TReducing;
    return d.Factor * std::sqrt(tr) / Polynomial(d.A, 1.0 / tr);
  }
  case TDiluteConductivity::TForm::Eucken: {
    const double fint = PowerSeries(d.FInt.A, d.FInt.T, T / d.FInt.Reducing);
    return d.Factor * DiluteViscosity(d.Viscosity, T) * (3.75 - fint * (1.5 - cv0R));
  }
  case TDiluteConductivity::TForm::None:
    break;
  }
  return NAN;
}

double ResidualConductivity(const TResidualConductivity& r, double T, double rho, double molarMass) {
  const double tau = r.TReducing / T;
  double sum = 0.0;
  switch (r.Form) {
  case TResidualConductivity::TForm::Polynomial: {
    const double delta = rho * molarMass / r.RhoReducing;
    for (std::size_t i = 0; i < r.B.size(); ++i)
      sum += r.B[i] * Power(tau, r.T[i]) * Power(delta, r.D[i]);
    return sum;
  }
  case TResidualConductivity::TForm::PolynomialExponential: {
    const double delta = rho / r.RhoReducing;
    for (std::size_t i = 0; i < r.B.size(); ++i) {
      double term = r.B[i] * Power(tau, r.T[i]) * Power(delta, r.D[i]);
      if (r.Gamma[i] != 0.0)
        term *= std::exp(-r.Gamma[i] * Power(delta, r.L[i]));
      sum += term;
    }
    return sum;
  }
  case TResidualConductivity::TForm::None:
    break;
  }
  return 0.0;
}

// The ammonia enhancement of Tufeu et al.: the mode-coupling result along the critical isochore,
// with their background viscosity and slope of the critical isochore, damped away from the
// critical temperature and spread over density by a Lorentzian around 0.96 rho_c, which on the
// vapour side below 0.6 rho_c falls off with the square of the density.
double TufeuEnhancement(const TCriticalConductivity& c, double T, double rhoMass) {
  const double t = std::max(std::abs(T - c.TCritical) / c.TCritical, 1e-6);
  const double rhoc = c.RhoCritical;
  const double etaB = (2.60 + 1.6 * t) * 1e-5;
  const double dpdT = (2.18 - 0.12 / std::exp(17.8 * t)) * 1e5;
  const double xT = 0.61 * rhoc + 16.5 * std::log(t);
  const double aChi = c.AXi / 0.7;
  const double xi = c.Xi0 * std::pow(t, -c.Nu) * (1.0 + c.AXi * std::pow(t, c.Delta));
  const double chi = c.Amplitude * std::pow(t, -c.Gamma) * (1.0 + aChi * std::pow(t, c.Delta));
  const double onIsochore =
      c.Lambda * kBoltzmann * T * T / (6.0 * kPi * etaB * xi) * dpdT * dpdT * chi * std::exp(-36.0 * t * t);
  auto spread = [&](double r) { return xT * xT / (xT * xT + Square(r - 0.96 * rhoc)); };
  if (rhoMass < 0.6 * rhoc)
    return onIsochore * spread(0.6 * rhoc) * Square(rhoMass / (0.6 * rhoc));
  return onIsochore * spread(rhoMass);
}

// The generalized gas-liquid model at molar density rho, with the dilute-gas value gas.
double GasLiquidProperty(const TGasLiquid& g, double gas, double T, double rho) {
  const double rhoL = g.RhoLiquid;
  // The liquid term diverges at rho_L, the close-packed limit of the model.
  if (!(rho < rhoL))
    return NAN;
  const double liquid = g.Coefficient * rhoL * rhoL / (rhoL - rho) * std::sqrt(T) *
                        std::exp(rho / (rhoL - rho) * g.ActivationEnergy / (g.GasConstant * T));
  // peak / (cosh x cosh y), written so that it falls to zero far from the critical point instead
  // of overflowing.
  const double x = std::abs(rho - g.RhoCritical) / g.RhoWidth, y = std::abs(T - g.TCritical) / g.TWidth;
  const double peak = 4.0 * g.Peak * std::exp(-x - y) / ((1.0 + std::exp(-2.0 * x)) * (1.0 + std::exp(-2.0 * y)));
  return std::pow((rhoL - rho) / rhoL, g.Exponent) * gas + std::pow(rho / rhoL, g.Exponent) * liquid + peak;
}

// sqrt(Tr) / sum c0_i Tr^-i and exp(rho_r sum c_ij (1/Tr - 1)^i (rho_r - 1)^j) of the IAPWS forms.
double IapwsDilute(const TIapwsData& d, double T) {
  return std::sqrt(T / d.TReducing) / Polynomial(d.C0, d.TReducing / T);
}

double IapwsResidualFactor(const TIapwsData& d, double T, double rhoMass) {
  const double rr = rhoMass / d.RhoMassReducing;
  const double x = d.TReducing / T - 1.0, y = rr - 1.0;
  double sum = 0.0, xi = 1.0;
  for (const std::vector<double>& row : d.C) {
    sum += xi * Polynomial(row, y);
    xi *= x;
  }
  return std::exp(rr * sum);
}

} // namespace

TTransport::TTransport(const TFluidData& data) : FData(data.Transport), FEos(data) {
  if (!FData)
    return;
  auto reference = [](const std::shared_ptr<const TReferenceFluid>& ref) {
    TReference r;
    r.Data = ref;
    if (ref)
      r.Eos = TEquation(ref->Eos);
    return r;
  };
  FViscosityReference = reference(FData->Viscosity.Reference);
  FConductivityReference = reference(FData->Conductivity.Reference);
  FSharedReference = FData->Viscosity.Kind == TViscosityModel::TKind::Ecs &&
                     FData->Conductivity.Kind == TConductivityModel::TKind::Ecs && FViscosityReference.Data &&
                     FViscosityReference.Data == FConductivityReference.Data;
  FSharedDilute = FSharedReference && FData->Viscosity.Dilute == FData->Conductivity.DiluteViscosity;
  const TCriticalConductivity& crit = FData->Conductivity.Critical;
  if (crit.Form == TCriticalConductivity::TForm::OlchowySengers)
    FEos.Model.PrepareTau(FEos.TReducing / crit.TRef, FTauRef);
  else if (FData->Viscosity.Kind == TViscosityModel::TKind::Iapws)
    FEos.Model.PrepareTau(FEos.TReducing / (FData->Viscosity.Iapws.TRefFactor * FData->Viscosity.Iapws.TReducing),
                          FTauRef);
  FCritical = {data.TCritical, data.RhoCritical};
}

int TTransport::Viscosity(double T, double rho, double& eta, const TAlpha* alpha) const {
  if (!FData)
    return ILK_ERR_NOT_AVAILABLE;
  if (!(T > 0.0) || !(rho > 0.0) || !std::isfinite(T) || !std::isfinite(rho))
    return ILK_ERR_RANGE;
  return ViscosityOf(T, rho, alpha, eta);
}

// alpha: the fluid's equation at (T, rho) when the caller has it already.
int TTransport::ViscosityOf(double T, double rho, const TAlpha* alpha, double& eta, const TConformal* conformal,
                            const double* dilute) const {
  const TViscosityModel& m = FData->Viscosity;
  TAlpha a;
  auto equation = [&]() -> const TAlpha& {
    if (alpha)
      return *alpha;
    FEos.At(T, rho, a);
    return a;
  };
  int rc = ILK_OK;
  switch (m.Kind) {
  case TViscosityModel::TKind::Terms:
    eta = TermsViscosity(m, T, rho, FEos.MolarMass, FEos.R);
    break;
  case TViscosityModel::TKind::Ecs:
    rc = EcsViscosity(T, rho, equation(), conformal, dilute, eta);
    break;
  case TViscosityModel::TKind::EntropyScaling: {
    // Residual-entropy scaling (Bell and Laesecke 2016): the viscosity over its dilute-gas value is
    // that of the scaling fluid at the same reduced residual entropy density x, stretched by C.
    const TAlpha& e = equation();
    const double x = rho * FEos.R * (e.T - e.Ar) / m.RhoSrCritical;
    const double w = 1.0 / (1.0 + std::exp(-100.0 * (x - m.XCrossover)));
    const double reduced = std::exp(w * Polynomial(m.CLiquid, x) + (1.0 - w) * Polynomial(m.CVapour, x));
    eta = DiluteViscosity(m.Dilute, T) * (1.0 + m.C * (reduced - 1.0));
    break;
  }
  case TViscosityModel::TKind::Iapws: {
    const double xi = IapwsCorrelationLength(m.Iapws, T, rho, equation());
    eta = m.Iapws.Factor * IapwsDilute(m.Iapws, T) * IapwsResidualFactor(m.Iapws, T, rho * FEos.MolarMass) *
          IapwsViscosityEnhancement(m.Iapws, xi);
    break;
  }
  case TViscosityModel::TKind::GasLiquid:
    eta = GasLiquidProperty(m.GasLiquid, DiluteViscosity(m.Dilute, T), T, rho);
    break;
  case TViscosityModel::TKind::None:
    return ILK_ERR_NOT_AVAILABLE;
  }
  if (rc != ILK_OK)
    return rc;
  return std::isfinite(eta) && eta > 0.0 ? ILK_OK : ILK_ERR_RANGE;
}

// Solves for the state (T0, rho0) of the reference fluid with the same residual Helmholtz energy
// and compressibility factor. Newton's method in ln T0 and ln rho0; the second condition is written
// as the difference (alpha_r - (Z - 1)), which stays independent of the first as the density goes
// to zero (there both tend to the second virial term).
//
// In a vapour below the critical temperature the two conditions approach those on the second and
// third virial coefficients, and the reference fluid may have no state on its vapour branch that
// meets both: there is no conformal state. The residual part of the transport properties is then
// a small part of the whole; the reference temperature follows from the ratio of the critical
// temperatures (simple corresponding states) and the density from the compressibility factor.
int TTransport::Conformal(const TReference& ref, double T, double rho, const TAlpha& a, TConformal& st) const {
  // The last solve of this thread: the program asks viscosity and conductivity of one state one
  // after the other.
  thread_local struct {
    const TReference* Ref = nullptr;
    double T = 0.0, Rho = 0.0, Ar = 0.0, D = 0.0;
    int Rc = ILK_OK;
    TConformal State;
  } last;
  if (last.Ref == &ref && last.T == T && last.Rho == rho && last.Ar == a.Ar && last.D == a.D) {
    st = last.State;
    return last.Rc;
  }
  const int rc = SolveConformal(ref, T, rho, a, st);
  last = {&ref, T, rho, a.Ar, a.D, rc, st};
  return rc;
}

// Newton's method from (lnT, lnRho) on alpha_r = alpha_r of the fluid (g + z1) and Z - 1 = z1;
// true with the conformal state in (lnT, lnRho) when it converges.
bool TTransport::ConformalNewton(const TReference& ref, double z1, double g, double& lnT, double& lnRho) {
  double previous = 0.0; // the last full step, or 0
  for (int iter = 0; iter < 60; ++iter) {
    TAlpha b;
    ref.Eos.ResidualAt(std::exp(lnT), std::exp(lnRho), b);
    const double f1 = b.D - z1;
    const double f2 = (b.Ar - b.D) - g;
    const double j11 = -b.DT, j12 = b.D + b.DD;
    const double j21 = b.DT - b.T, j22 = -b.DD;
    const double det = j11 * j22 - j12 * j21;
    double dT = (-f1 * j22 + f2 * j12) / det;
    double dRho = (-f2 * j11 + f1 * j21) / det;
    if (!std::isfinite(dT) || !std::isfinite(dRho))
      break;
    const double scale = std::min({1.0, 0.25 / std::abs(dT), 0.5 / std::abs(dRho)});
    lnT += scale * dT;
    lnRho += scale * dRho;
    const double step = std::max(std::abs(dT), std::abs(dRho));
    // Where Newton's steps shrink quadratically (step ~ K previous^2), the one after this would be
    // step^3 / previous^2: below kConformalRest the iterate is exact to rounding, and another
    // evaluation would only confirm it. Near the dilute limit the steps shrink slower, and only a
    // step below kConformalStep ends the search.
    if (scale == 1.0 &&
        (step < kConformalStep || (step < previous && step * step * step < kConformalRest * previous * previous))) {
      return true;
    }
    previous = scale == 1.0 ? step : 0.0;
  }
  return false;
}

int TTransport::SolveConformal(const TReference& ref, double T, double rho, const TAlpha& a, TConformal& st) const {
  const double tc0 = ref.Data->TCritical, rhoc0 = ref.Data->RhoCritical;
  const double lnT0 = std::log(T * tc0 / FCritical.T);
  const double lnRho0 = std::log(rho * rhoc0 / FCritical.Rho);
  const double z1 = a.D;
  const double g = a.Ar - a.D;
  // In the dilute limit the residual terms vanish and the starting guess is as good as any.
  if (std::abs(z1) < 1e-10) {
    st = {std::exp(lnT0), std::exp(lnRho0)};
    return ILK_OK;
  }
  // From the tabulated shape factors where the table has them around (T, rho), else from the
  // simple corresponding states.
  double lnT = lnT0, lnRho = lnRho0;
  const bool tabulated = ref.Table && ref.Table->Start(T, rho, lnT, lnRho);
  const double startT = lnT, startRho = lnRho;
  // From the table's start the state must lie within the cell's spread of it: another branch of
  // the reference fluid is not the state the search from the corresponding states finds.
  if (ConformalNewton(ref, z1, g, lnT, lnRho) &&
      (!tabulated || (std::abs(lnT - startT) <= kCellSpread && std::abs(lnRho - startRho) <= kCellSpread))) {
    st = {std::exp(lnT), std::exp(lnRho)};
    return ILK_OK;
  }
  if (tabulated) {
    // The table's start did not lead to a state; the search goes as it would without the table.
    lnT = lnT0;
    lnRho = lnRho0;
    if (ConformalNewton(ref, z1, g, lnT, lnRho)) {
      st = {std::exp(lnT), std::exp(lnRho)};
      return ILK_OK;
    }
  }
  // No conformal state: only a vapour takes the approximate one.
  if (!(rho < FCritical.Rho))
    return ILK_ERR_NO_CONVERGENCE;
  lnRho = lnRho0;
  const double t0 = std::exp(lnT0);
  for (int iter = 0; iter < 60; ++iter) {
    TAlpha b;
    ref.Eos.ResidualAt(t0, std::exp(lnRho), b);
    const double slope = b.D + b.DD;
    double step = -(b.D - z1) / slope;
    if (!std::isfinite(step) || !(1.0 + 2.0 * b.D + b.DD > 0.0))
      return ILK_ERR_NO_CONVERGENCE;
    step = std::clamp(step, -0.5, 0.5);
    lnRho += step;
    if (std::abs(step) < 1e-11) {
      st = {t0, std::exp(lnRho)};
      return ILK_OK;
    }
  }
  return ILK_ERR_NO_CONVERGENCE;
}

bool TConformalTable::Start(double T, double rho, double& lnT, double& lnRho) const {
  const double x = (T - TLow) / TStep, y = (std::log(rho) - LnRhoLow) / LnRhoStep;
  if (!(x >= 0.0 && x <= NT - 1) || !(y >= 0.0 && y <= NRho - 1))
    return false;
  const int i = std::min(static_cast<int>(x), NT - 2), j = std::min(static_cast<int>(y), NRho - 2);
  const double u = x - i, v = y - j;
  // The corners must agree: a cell across which the search from the simple corresponding states
  // ends on different branches of the reference fluid gives no start (NaN corners fail here too).
  const std::size_t k = static_cast<std::size_t>(i) * NRho + j;
  const std::size_t corners[4] = {k, k + 1, k + NRho, k + NRho + 1};
  auto spread = [&](const std::vector<double>& f) {
    double lo = f[k], hi = f[k];
    for (std::size_t c : corners) {
      lo = std::min(lo, f[c]);
      hi = std::max(hi, f[c]);
    }
    return hi - lo;
  };
  if (!(spread(LnTheta) <= kCellSpread) || !(spread(LnPhi) <= kCellSpread))
    return false;
  auto at = [&](const std::vector<double>& f) {
    return (1.0 - u) * ((1.0 - v) * f[k] + v * f[k + 1]) + u * ((1.0 - v) * f[k + NRho] + v * f[k + NRho + 1]);
  };
  const double theta = at(LnTheta), phi = at(LnPhi);
  lnT += theta;
  lnRho += phi;
  return true;
}

void TTransport::TabulateConformal(double tLow, double tHigh, double rhoLow, double rhoHigh) {
  if (!FData || !(tHigh > tLow) || !(rhoHigh > rhoLow) || !(rhoLow > 0.0))
    return;
  if (FData->Viscosity.Kind == TViscosityModel::TKind::Ecs)
    FViscosityReference.Table = Tabulate(FViscosityReference, tLow, tHigh, rhoLow, rhoHigh);
  // The critical enhancement holds the fluid's isotherm against the one at its reference
  // temperature, a function of density alone.
  if (FData->Conductivity.Critical.Form == TCriticalConductivity::TForm::OlchowySengers) {
    auto slope = [this](double delta, std::vector<double>& out) {
      TAlpha a;
      FEos.Model.EvaluatePressure(FTauRef, delta, a);
      out[0] = 1.0 + 2.0 * a.D + a.DD;
      return std::isfinite(out[0]);
    };
    const double high = rhoHigh / FEos.RhoReducing;
    FRefSlope = FitChebyshevCurves(slope, 1, 0.0, high, kRefSlopeDegree, kRefSlopeTolerance, kRefSlopeMinWidth * high);
    FRefSlopeHigh = FRefSlope.empty() ? -1.0 : high;
  }
  if (FData->Viscosity.Kind == TViscosityModel::TKind::Ecs)
    TabulateReferenceTau(FViscosityReference, tLow, tHigh);
  if (FSharedReference) {
    FConductivityReference.Table = FViscosityReference.Table;
    FConductivityReference.Eos = FViscosityReference.Eos;
  } else if (FData->Conductivity.Kind == TConductivityModel::TKind::Ecs) {
    FConductivityReference.Table = Tabulate(FConductivityReference, tLow, tHigh, rhoLow, rhoHigh);
    TabulateReferenceTau(FConductivityReference, tLow, tHigh);
  }
}

// Every step of a conformal-state search evaluates the reference fluid's equation at a new
// temperature: its temperature factors in series, as a blend's own are, over the temperatures the
// table's shape factors lead to from tLow..tHigh (and the simple corresponding states), with room
// around them. Outside them the factors are still worked out term by term.
void TTransport::TabulateReferenceTau(TReference& ref, double tLow, double tHigh) const {
  double low = 0.0, high = 0.0; // of ln(T0 / T0s)
  if (ref.Table)
    for (double theta : ref.Table->LnTheta)
      if (std::isfinite(theta)) {
        low = std::min(low, theta);
        high = std::max(high, theta);
      }
  const double scale = ref.Data->TCritical / FCritical.T;
  const double t0Low = tLow * scale * std::exp(low - kReferenceTauMargin);
  const double t0High = tHigh * scale * std::exp(high + kReferenceTauMargin);
  ref.Eos.Model.TabulateTau(ref.Eos.TReducing / t0High, ref.Eos.TReducing / t0Low);
}

// Each node from the simple corresponding states, as a search without the table starts.
std::shared_ptr<const TConformalTable> TTransport::Tabulate(const TReference& ref, double tLow, double tHigh,
                                                            double rhoLow, double rhoHigh) const {
  auto table = std::make_shared<TConformalTable>();
  TConformalTable& t = *table;
  t.NT = std::max(2, static_cast<int>(std::ceil((tHigh - tLow) / kTableTStep)) + 1);
  t.NRho = std::max(2, static_cast<int>(std::ceil(std::log(rhoHigh / rhoLow) / kTableLnRhoStep)) + 1);
  t.TLow = tLow;
  t.TStep = (tHigh - tLow) / (t.NT - 1);
  t.LnRhoLow = std::log(rhoLow);
  t.LnRhoStep = std::log(rhoHigh / rhoLow) / (t.NRho - 1);
  t.LnTheta.assign(static_cast<std::size_t>(t.NT) * t.NRho, NAN);
  t.LnPhi = t.LnTheta;
  const double tc0 = ref.Data->TCritical, rhoc0 = ref.Data->RhoCritical;
  for (int i = 0; i < t.NT; ++i) {
    const double T = t.TLow + i * t.TStep;
    TTauState ts;
    FEos.Model.PrepareTau(FEos.TReducing / T, ts);
    for (int j = 0; j < t.NRho; ++j) {
      const double rho = std::exp(t.LnRhoLow + j * t.LnRhoStep);
      TAlpha a;
      FEos.Model.Evaluate(ts, rho / FEos.RhoReducing, a);
      const double lnT0 = std::log(T * tc0 / FCritical.T), lnRho0 = std::log(rho * rhoc0 / FCritical.Rho);
      double lnT = lnT0, lnRho = lnRho0;
      const std::size_t k = static_cast<std::size_t>(i) * t.NRho + j;
      if (std::abs(a.D) < 1e-10 || ConformalNewton(ref, a.D, a.Ar - a.D, lnT, lnRho)) {
        t.LnTheta[k] = lnT - lnT0;
        t.LnPhi[k] = lnRho - lnRho0;
      }
    }
  }
  return table;
}

int TTransport::EcsViscosity(double T, double rho, const TAlpha& a, const TConformal* conformal,
                             const double* dilute, double& eta) const {
  const TViscosityModel& m = FData->Viscosity;
  const TReferenceFluid& ref = *FViscosityReference.Data;
  TConformal c;
  if (conformal != nullptr) {
    c = *conformal;
  } else {
    const int rc = Conformal(FViscosityReference, T, rho, a, c);
    if (rc != ILK_OK)
      return rc;
  }
  const double f = T / c.T0, h = c.Rho0 / rho;
  const double psi = PowerSeries(m.Psi.A, m.Psi.T, rho / m.Psi.Reducing);
  const double rho0 = c.Rho0 * psi;
  const double residual = ResidualTermsViscosity(ref.Viscosity, c.T0, rho0, ref.Eos.MolarMass, ref.Eos.GasConstant);
  const double factor = std::sqrt(f * FEos.MolarMass / ref.Eos.MolarMass) * std::pow(h, -2.0 / 3.0);
  eta = (dilute != nullptr ? *dilute : DiluteViscosity(m.Dilute, T)) + factor * residual;
  return ILK_OK;
}

int TTransport::Conductivity(double T, double rho, double& lambda, const TAlpha* alpha) const {
  if (!FData)
    return ILK_ERR_NOT_AVAILABLE;
  if (!(T > 0.0) || !(rho > 0.0) || !std::isfinite(T) || !std::isfinite(rho))
    return ILK_ERR_RANGE;
  const TConductivityModel& m = FData->Conductivity;
  TAlpha own;
  if (alpha == nullptr)
    FEos.At(T, rho, own);
  const TAlpha& a = alpha != nullptr ? *alpha : own;
  int rc = ILK_OK;
  switch (m.Kind) {
  case TConductivityModel::TKind::Terms: {
    lambda = DiluteConductivity(m.Dilute, T, -a.TT0) + ResidualConductivity(m.Residual, T, rho, FEos.MolarMass);
    if (m.Critical.Form == TCriticalConductivity::TForm::OlchowySengers) {
      double eta = 0.0;
      if ((rc = ViscosityOf(T, rho, &a, eta)) != ILK_OK)
        return rc;
      lambda += CriticalEnhancement(m.Critical, FTauRef, T, rho, a, eta);
    } else if (m.Critical.Form == TCriticalConductivity::TForm::Tufeu) {
      lambda += TufeuEnhancement(m.Critical, T, rho * FEos.MolarMass);
    }
    break;
  }
  case TConductivityModel::TKind::Ecs:
    rc = EcsConductivity(T, rho, a, lambda);
    break;
  case TConductivityModel::TKind::Iapws: {
    const TIapwsData& d = m.Iapws;
    const double rhoMass = rho * FEos.MolarMass;
    double eta = 0.0;
    if ((rc = ViscosityOf(T, rho, &a, eta)) != ILK_OK)
      return rc;
    lambda = d.Factor * IapwsDilute(d, T) * IapwsResidualFactor(d, T, rhoMass) +
             IapwsCriticalEnhancement(T, rho, a, eta);
    break;
  }
  case TConductivityModel::TKind::GasLiquid:
    lambda = GasLiquidProperty(m.GasLiquid, DiluteConductivity(m.Dilute, T, -a.TT0), T, rho);
    break;
  case TConductivityModel::TKind::None:
    return ILK_ERR_NOT_AVAILABLE;
  }
  if (rc != ILK_OK)
    return rc;
  return std::isfinite(lambda) && lambda > 0.0 ? ILK_OK : ILK_ERR_RANGE;
}

int TTransport::EcsConductivity(double T, double rho, const TAlpha& a, double& lambda) const {
  const TConductivityModel& m = FData->Conductivity;
  const TReferenceFluid& ref = *FConductivityReference.Data;
  const double R = FEos.R;
  // Dilute gas: kinetic theory for the translational part, the Eucken factor f_int for the
  // internal degrees of freedom.
  const double etaStar = DiluteViscosity(m.DiluteViscosity, T);
  const double cp0 = R * (1.0 - a.TT0);
  const double fint = 1000.0 * PowerSeries(m.FInt.A, m.FInt.T, T / m.FInt.Reducing);
  const double dilute = etaStar / FEos.MolarMass * (fint * (cp0 - 2.5 * R) + 3.75 * R);
  TConformal c;
  int rc = Conformal(FConductivityReference, T, rho, a, c);
  if (rc != ILK_OK)
    return rc;
  const double f = T / c.T0, h = c.Rho0 / rho;
  const double chi = PowerSeries(m.Psi.A, m.Psi.T, rho / m.Psi.Reducing);
  const double residual = ResidualConductivity(ref.Conductivity.Residual, c.T0, c.Rho0 * chi, ref.Eos.MolarMass);
  const double factor = std::sqrt(f * ref.Eos.MolarMass / FEos.MolarMass) * std::pow(h, -2.0 / 3.0);
  double eta = 0.0;
  if ((rc = ViscosityOf(T, rho, &a, eta, FSharedReference ? &c : nullptr, FSharedDilute ? &etaStar : nullptr)) !=
      ILK_OK)
    return rc;
  lambda = dilute + factor * residual + CriticalEnhancement(m.Critical, FTauRef, T, rho, a, eta);
  return ILK_OK;
}

// The simplified crossover model of Olchowy and Sengers: lambda_c = rho cp R0 k T / (6 pi eta xi)
// (Omega - Omega0), the correlation length xi from the excess of the symmetrised compressibility
// over its value at the reference temperature.
double TTransport::CriticalEnhancement(const TCriticalConductivity& c, const TTauState& tsRef, double T, double rho,
                                       const TAlpha& a, double eta) const {
  const double R = FEos.R;
  const double delta = rho / FEos.RhoReducing;
  const double dpdrho = R * T * (1.0 + 2.0 * a.D + a.DD);
  double slopeRef = 0.0;
  if (delta <= FRefSlopeHigh && &tsRef == &FTauRef) {
    slopeRef = FRefSlope[0].Value(delta);
  } else {
    TAlpha ar;
    FEos.Model.EvaluatePressure(tsRef, delta, ar);
    slopeRef = 1.0 + 2.0 * ar.D + ar.DD;
  }
  const double dpdrhoRef = R * c.TRef * slopeRef;
  if (!(dpdrho > 0.0) || !(dpdrhoRef > 0.0))
    return 0.0;
  const double dchi = c.PCritical * rho / (c.RhoCritical * c.RhoCritical) * (1.0 / dpdrho - c.TRef / T / dpdrhoRef);
  if (!(dchi > 0.0))
    return 0.0;
  const double xi = c.Xi0 * std::pow(dchi / c.Amplitude, c.Nu / c.Gamma);
  const double y = c.QD * xi;
  if (!(y > 1e-12))
    return 0.0;
  const double cp = IsobaricHeatCapacity(a, R);
  const double kInv = IsochoricHeatCapacity(a, R) / cp;
  const double omega = 2.0 / kPi * ((1.0 - kInv) * std::atan(y) + kInv * y);
  const double omega0 =
      2.0 / kPi * (1.0 - std::exp(-1.0 / (1.0 / y + y * y / 3.0 * Square(c.RhoCritical / rho))));
  return rho * cp * c.R0 * kBoltzmann * T / (6.0 * kPi * eta * xi) * (omega - omega0);
}

// The correlation length (m) of the IAPWS formulations for water, from the excess of the reduced
// symmetrised compressibility over its value at the reference temperature.
double TTransport::IapwsCorrelationLength(const TIapwsData& d, double T, double rho, const TAlpha& a) const {
  const double R = FEos.R;
  const double rr = rho * FEos.MolarMass / d.RhoMassReducing;
  const double tRef = d.TRefFactor * d.TReducing;
  const double dpdrho = R * T * (1.0 + 2.0 * a.D + a.DD) / FEos.MolarMass; // Pa per kg/m3
  TAlpha ar;
  FEos.Model.EvaluatePressure(FTauRef, rho / FEos.RhoReducing, ar);
  const double dpdrhoRef = R * tRef * (1.0 + 2.0 * ar.D + ar.DD) / FEos.MolarMass;
  const double scale = d.PReducing / d.RhoMassReducing;
  const double dchi = rr * (scale / dpdrho - scale / dpdrhoRef * tRef / T);
  if (!(dchi > 0.0) || !(dpdrho > 0.0))
    return 0.0;
  return d.Xi0 * std::pow(dchi / d.Amplitude, d.Nu / d.Gamma);
}

// The critical factor exp(x_mu Y) of the IAPWS viscosity of water.
double TTransport::IapwsViscosityEnhancement(const TIapwsData& d, double xi) {
  if (!(xi > 0.0))
    return 1.0;
  const double qc = d.QC * xi, qd = d.QD * xi;
  double y;
  if (xi <= 0.3817016416e-9) {
    y = 0.2 * qc * std::pow(qd, 5.0) * (1.0 - qc + qc * qc - 765.0 / 504.0 * qd * qd);
  } else {
    const double psi = std::acos(1.0 / std::sqrt(1.0 + qd * qd));
    const double w = std::sqrt(std::abs((qc - 1.0) / (qc + 1.0))) * std::tan(0.5 * psi);
    const double l = qc > 1.0 ? std::log((1.0 + w) / (1.0 - w)) : 2.0 * std::atan(std::abs(w));
    y = std::sin(3.0 * psi) / 12.0 - std::sin(2.0 * psi) / (4.0 * qc) +
        (1.0 - 1.25 * qc * qc) / (qc * qc) * std::sin(psi) -
        ((1.0 - 1.5 * qc * qc) * psi - std::pow(std::abs(qc * qc - 1.0), 1.5) * l) / (qc * qc * qc);
  }
  return std::exp(d.XMu * y);
}

// The critical enhancement of the IAPWS conductivity of water, in its reduced variables.
double TTransport::IapwsCriticalEnhancement(double T, double rho, const TAlpha& a, double eta) const {
  const TIapwsData& d = FData->Conductivity.Iapws;
  const double R = FEos.R;
  const double xi = IapwsCorrelationLength(d, T, rho, a);
  const double y = d.QD * xi;
  if (y < 1.2e-7)
    return 0.0;
  const double rr = rho * FEos.MolarMass / d.RhoMassReducing;
  const double tr = T / d.TReducing;
  const double cp = IsobaricHeatCapacity(a, R);
  const double kInv = IsochoricHeatCapacity(a, R) / cp;
  const double omega = (1.0 - kInv) * std::atan(y) + kInv * y;
  const double omega0 = 1.0 - std::exp(-1.0 / (1.0 / y + y * y / (3.0 * rr * rr)));
  const double z = 2.0 / (kPi * y) * (omega - omega0);
  const double cpBar = cp / FEos.MolarMass / d.GasConstantMass;
  return d.Factor * d.Lambda * rr * cpBar * tr / (eta * 1e6) * z;
}

int TTransport::SurfaceTension(double T, double& sigma) const {
  if (!FData)
    return ILK_ERR_NOT_AVAILABLE;
  const TSurfaceTensionData& s = FData->SurfaceTension;
  if (!(T > 0.0) || !std::isfinite(T))
    return ILK_ERR_RANGE;
  // The correlation's critical temperature may lie a little below the equation of state's; the
  // surface tension has vanished there.
  const double theta = std::max(1.0 - T / s.TCritical, 0.0);
  switch (s.Form) {
  case TSurfaceTensionData::TForm::PowerSum:
    sigma = PowerSeries(s.A, s.N, theta);
    break;
  case TSurfaceTensionData::TForm::CurlPitzer: {
    // Curl and Pitzer's corresponding-states relation (pc in bar, sigma in mN/m).
    const double w = s.Acentric;
    const double q = (1.86 + 1.18 * w) / 19.05 * std::pow((3.75 + 0.91 * w) / (0.291 - 0.08 * w), 2.0 / 3.0);
    sigma = 1e-3 * std::pow(s.PCritical / 1e5, 2.0 / 3.0) * std::cbrt(s.TCritical) * q * std::pow(theta, 11.0 / 9.0);
    break;
  }
  case TSurfaceTensionData::TForm::None:
    return ILK_ERR_NOT_AVAILABLE;
  }
  return std::isfinite(sigma) && sigma >= 0.0 ? ILK_OK : ILK_ERR_RANGE;
}

} // namespace frostprops
