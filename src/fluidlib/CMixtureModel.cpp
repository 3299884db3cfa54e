/*
 * Models a blend as sums of Helmholtz-energy terms. The constructor splits each component into an
 * ideal part, kept with the component, and a residual part, gathered with the departure functions
 * of the pairs in one equation of several parts. An evaluation first fixes temperature and
 * composition in the caller's TMixtureWork, then sums the parts at the reduced density; further
 * densities at the same temperature and composition reuse that work, which is what keeps the
 * density iteration cheap. FixedComposition takes another path: it folds the blend's own mole
 * fractions into the coefficients and returns a single equation.
 */
#include "CMixtureModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "UChebyshev.h"

namespace frostprops {

namespace {


// The molar gas constant (CODATA 2018). The components' equations were fitted with values that
// differ from it and from each other by up to 6e-6; a mixture takes the one constant for all its
// phases.
constexpr double kGasConstant = 8.314462618;

// How far the series of the ideal-gas parts reach beyond the blend's range of temperatures (a
// factor on either side).
constexpr double kSeriesMargin = 0.8;

// The reducing constants stay in the copy, because the ideal part is evaluated at the component's
// own reduced state and not at the mixture's.
TFluidData IdealPartOf(const TFluidData& data) {
  TFluidData out = data;
  out.ExponentialTerms.clear();
  out.BellTerms.clear();
  out.NonAnalyticTerms.clear();
  return out;
}

// Clears the terms that IdealPartOf keeps, so that no term is counted in both parts of a
// component.
TFluidData ResidualPartOf(const TFluidData& data) {
  TFluidData out = data;
  out.A1 = out.A2 = out.LogTau = 0.0;
  out.PowN.clear();
  out.PowT.clear();
  out.PeN.clear();
  out.PeC.clear();
  out.PeD.clear();
  out.PeTheta.clear();
  return out;
}

// Lowest temperature of a pure fluid's equation: its triple point or the start of its saturation
// expansions, whichever is higher.
double LowestTemperature(const TFluidData& data) {
  if (data.HasSuperancillary && !data.SaP.empty())
    return std::max(data.TTriple, data.SaP.front().TMin);
  return std::max(data.TTriple, data.PSat.TMin);
}

// Acentric factor from the saturation pressure at 0.7 Tc; a typical value where the fluid file
// has no saturation expansion to give it (it only serves a starting estimate).
double AcentricFactor(const TFluidData& data) {
  if (!data.HasSuperancillary)
    return 0.25;
  TChebyshevCurve p(data.SaP);
  // The curve need not reach down to 0.7 Tc, so the temperature is held within its ends.
  double T = std::clamp(0.7 * data.TCritical, p.XMin(), p.XMax());
  double ps = p.Value(T);
  // A ratio ps/pc of 0.1 gives 0 and a ratio of 0.05 gives about 0.30. The logarithm needs a
  // positive pressure.
  return ps > 0.0 ? -std::log10(ps / data.PCritical) - 1.0 : 0.25;
}

// g(a, b) = a b (a + b) / (beta2 a + b), the composition dependence of one pair in the reducing
// functions, with its derivatives by a and b.
void PairFunction(double a, double b, double beta2, double& g, double& ga, double& gb) {
  const double den = beta2 * a + b;
  // With both fractions zero the quotient would be 0/0. The function is of second degree in (a,
  // b), so it and its slopes go to zero there. Written as a negation, the test also catches NaN.
  if (!(den > 0.0)) {
    g = ga = gb = 0.0;
    return;
  }
  const double s = a + b;
  g = a * b * s / den;
  // Product and quotient rule, the last term coming from the denominator. For a = b = 0.5 and
  // beta2 = 1, g is 0.25 and ga is 0.5 + 0.25 - 0.25 = 0.5.
  ga = b * s / den + a * b / den - a * b * s * beta2 / (den * den);
  gb = a * s / den + a * b / den - a * b * s / (den * den);
}

} // namespace

TMixtureModel::TMixtureModel(const TFluidData& blend) : FN(static_cast<int>(blend.Components.size())), FR(kGasConstant) {
  // Must come before the loops, which index FZ up to FN and read one mass fraction per component.
  if (FN < 2 || FN > kMaxComponents || blend.MassFractions.size() != blend.Components.size())
    throw std::runtime_error(blend.Name + ": a blend needs 2 to 8 components with their fractions");
  double moles = 0.0;
  std::vector<TFluidData> parts;
  for (int k = 0; k < FN; ++k) {
    const TFluidData& c = blend.Components[k];
    FComponents.push_back(
        {THelmholtz(IdealPartOf(c)), c.TReducing, c.RhoReducing, c.MolarMass, c.TCritical, c.PCritical, AcentricFactor(c)});
    // Component k has to become part k, with the departure functions following from part FN on;
    // ResidualSums finds them by that order.
    parts.push_back(ResidualPartOf(c));
    // Mass fraction over molar mass gives moles per kilogram, divided by their sum further down.
    // Equal masses at 0.05 and 0.1 kg/mol give 10 and 5, hence mole fractions 2/3 and 1/3.
    FZ[k] = blend.MassFractions[k] / c.MolarMass;
    moles += FZ[k];
  }
  FTMax = 1e300;
  FPMax = 1e300;
  for (int k = 0; k < FN; ++k) {
    const TFluidData& c = blend.Components[k];
    FZ[k] /= moles;
    FMolarMass += FZ[k] * c.MolarMass;
    FTLowest += FZ[k] * LowestTemperature(c);
    // The component with the narrowest range limits the whole blend.
    FTMax = std::min(FTMax, c.TMaxEquation);
    FPMax = std::min(FPMax, c.PMaxEquation);
  }
  for (const TBinaryPair& pd : blend.Pairs) {
    if (pd.I < 0 || pd.I >= pd.J || pd.J >= FN)
      throw std::runtime_error(blend.Name + ": a pair names unknown components");
    const TComponent& a = FComponents[pd.I];
    const TComponent& b = FComponents[pd.J];
    TPair pair;
    pair.I = pd.I;
    pair.J = pd.J;
    pair.BetaT2 = pd.BetaT * pd.BetaT;
    pair.BetaV2 = pd.BetaV * pd.BetaV;
    pair.CT = 2.0 * pd.BetaT * pd.GammaT * std::sqrt(a.Tc * b.Tc);
    // The cube of the summed cube roots over 8 returns v itself when both volumes are v. With beta
    // = gamma = 1 and x = 0.5 each, the reducing volume is then 0.25 v + 0.25 v + 2 v * 0.25 = v.
    const double cube = std::cbrt(1.0 / a.Rhoc) + std::cbrt(1.0 / b.Rhoc);
    pair.CV = 2.0 * pd.BetaV * pd.GammaV * cube * cube * cube / 8.0;
    pair.F = pd.F;
    // A pair without a departure function keeps the index -1 and is skipped in ResidualSums; it
    // still acts through the reducing functions.
    if (pd.F != 0.0 && !pd.Departure.empty()) {
      TFluidData dep;
      dep.ExponentialTerms = pd.Departure;
      parts.push_back(dep);
      pair.Departure = FDepartures++;
    }
    FPairs.push_back(pair);
  }
  // The pointers are taken only after the last push_back, since a growing vector moves its
  // elements.
  std::vector<const TFluidData*> partList;
  for (const TFluidData& part : parts)
    partList.push_back(&part);
  FResidual = THelmholtz(partList);
  // The phase-equilibrium solvers evaluate the enthalpy and entropy of thousands of phases, each
  // at a new temperature: the ideal-gas parts of the components come from series over the
  // temperatures they meet (below the lowest temperature of the blend down to a margin, up to the
  // highest of its equations).
  const double tLow = kSeriesMargin * FTLowest, tHigh = std::max(FTMax, FTLowest) / kSeriesMargin;
  // Tau is inverse to temperature, so the highest temperature gives the lower end. A range of 200
  // to 400 K is widened to 160 to 500 K.
  for (TComponent& c : FComponents)
    c.Ideal.TabulateTau(c.Tc / tHigh, c.Tc / tLow);
  FComponentData = blend.Components;
  FPairData = blend.Pairs;
}

double TMixtureModel::MolarMassOf(const TComposition& x) const {
  double m = 0.0;
  for (int k = 0; k < FN; ++k)
    m += x[k] * FComponents[k].MolarMass;
  return m;
}

void TMixtureModel::ReducingWithSlopes(const TComposition& x, double& Tr, double& vr, TComposition* dTr,
                                       TComposition* dvr) const {
  Tr = 0.0;
  vr = 0.0;
  for (int k = 0; k < FN; ++k) {
    const TComponent& c = FComponents[k];
    Tr += x[k] * x[k] * c.Tc;
    vr += x[k] * x[k] / c.Rhoc;
    // The two slope arrays must be given together or both be null: this branch writes dvr as well.
    if (dTr) {
      (*dTr)[k] = 2.0 * x[k] * c.Tc;
      (*dvr)[k] = 2.0 * x[k] / c.Rhoc;
    }
  }
  for (const TPair& p : FPairs) {
    double g, ga, gb;
    PairFunction(x[p.I], x[p.J], p.BetaT2, g, ga, gb);
    Tr += p.CT * g;
    if (dTr) {
      (*dTr)[p.I] += p.CT * ga;
      (*dTr)[p.J] += p.CT * gb;
    }
    PairFunction(x[p.I], x[p.J], p.BetaV2, g, ga, gb);
    vr += p.CV * g;
    if (dvr) {
      (*dvr)[p.I] += p.CV * ga;
      (*dvr)[p.J] += p.CV * gb;
    }
  }
}

void TMixtureModel::Reducing(const TComposition& x, double& Tr, double& rhor) const {
  double vr = 0.0;
  ReducingWithSlopes(x, Tr, vr, nullptr, nullptr);
  // The mixing rule is quadratic in the reducing volume, so the density is found by inverting it
  // at the end.
  rhor = 1.0 / vr;
}

void TMixtureModel::PrepareComposition(double T, const TComposition& x, TMixtureWork& w) const {
  // The comparison is exact, and only the first FN fractions count. The work does not record which
  // model filled it, so one work object belongs with one model.
  if (w.T == T && std::equal(x.begin(), x.begin() + FN, w.X.begin()))
    return;
  w.T = T;
  w.X = x;
  ReducingWithSlopes(x, w.Tr, w.Vr, &w.DTr, &w.DVr);
  FResidual.PrepareTau(w.Tr / T, w.Tau);
}

void TMixtureModel::ResidualSums(const TMixtureWork& w, double delta, const TComposition& x, TResidualSums& r,
                                 TComposition* ax) const {
  r = TResidualSums{};
  // Room for each component and one departure function per distinct pair: 8 + 28 = 36 for eight
  // components.
  TPartSums parts[kMaxComponents + kMaxComponents * (kMaxComponents - 1) / 2];
  FResidual.EvaluateParts(w.Tau, delta, parts);
  for (int k = 0; k < FN; ++k) {
    const TPartSums& a = parts[k];
    r.Ar += x[k] * a.Ar;
    r.D += x[k] * a.D;
    r.T += x[k] * a.T;
    r.DD += x[k] * a.DD;
    if (ax)
      (*ax)[k] = a.Ar;
  }
  for (const TPair& pair : FPairs) {
    if (pair.Departure < 0)
      continue;
    const TPartSums& a = parts[FN + pair.Departure];
    // The weight is a product of two fractions, so its slope by one of them is F times the other;
    // that is what ax collects below.
    const double f = pair.F * x[pair.I] * x[pair.J];
    r.Ar += f * a.Ar;
    r.D += f * a.D;
    r.T += f * a.T;
    r.DD += f * a.DD;
    if (ax) {
      (*ax)[pair.I] += pair.F * x[pair.J] * a.Ar;
      (*ax)[pair.J] += pair.F * x[pair.I] * a.Ar;
    }
  }
}

bool TMixtureModel::Pressure(double T, double rho, const TComposition& x, TMixtureWork& w, double& p,
                             double& dpdrho) const {
  PrepareComposition(T, x, w);
  TResidualSums r;
  ResidualSums(w, rho * w.Vr, x, r, nullptr);
  p = rho * FR * T * (1.0 + r.D);
  // D itself varies with density: delta dD/d delta = D + DD. Differentiating rho (1 + D) therefore
  // gives 1 + 2 D + DD.
  dpdrho = FR * T * (1.0 + 2.0 * r.D + r.DD);
  return std::isfinite(p) && std::isfinite(dpdrho);
}

bool TMixtureModel::Evaluate(double T, double rho, const TComposition& x, bool caloric, TMixtureWork& w,
                             TPhasePoint& out) const {
  if (!(rho > 0.0) || !(T > 0.0))
    return false;
  PrepareComposition(T, x, w);
  TResidualSums r;
  TComposition ax{};
  ResidualSums(w, rho * w.Vr, x, r, &ax);
  const double ar = r.Ar, ad = r.D, at = r.T, add = r.DD;
  // Mole-weighted means of the slopes. Adding one mole of k also dilutes the other components, so
  // each slope by a mole fraction enters the chemical potential less its mean.
  double sx = 0.0, sT = 0.0, sV = 0.0;
  for (int k = 0; k < FN; ++k) {
    sx += x[k] * ax[k];
    sT += x[k] * w.DTr[k];
    sV += x[k] * w.DVr[k];
  }
  for (int k = 0; k < FN; ++k) {
    // The logarithm below needs a positive fraction, so a phase in which a component is absent is
    // refused.
    if (!(x[k] > 0.0))
      return false;
    // n d(n alphar)/d n_k at constant T, V and the other amounts.
    const double mu = ar + ad * (1.0 + (w.DVr[k] - sV) / w.Vr) + at * (w.DTr[k] - sT) / w.Tr + ax[k] - sx;
    out.LnF[k] = std::log(x[k] * rho) + mu;
  }
  out.P = rho * FR * T * (1.0 + ad);
  out.DpDrho = FR * T * (1.0 + 2.0 * ad + add);
  if (caloric) {
    double a0 = 0.0, t0 = 0.0;
    TTauState s;
    for (int k = 0; k < FN; ++k) {
      const TComponent& c = FComponents[k];
      // The ideal part is taken at the component's own Tc / T; its density term and the mixing
      // term ln x are added here.
      c.Ideal.PrepareTau(c.Tc / T, s);
      a0 += x[k] * (s.A0 + std::log(rho / c.Rhoc) + std::log(x[k]));
      t0 += x[k] * s.T0;
    }
    out.H = FR * T * (1.0 + t0 + at + ad);
    out.S = FR * (t0 + at - a0 - ar);
  }
  bool ok = std::isfinite(out.P) && std::isfinite(out.DpDrho) && std::isfinite(out.H) && std::isfinite(out.S);
  for (int k = 0; k < FN && ok; ++k)
    ok = std::isfinite(out.LnF[k]);
  return ok;
}

bool TMixtureModel::Density(double T, double p, const TComposition& x, bool liquid, double guess, TMixtureWork& w,
                            double& rho) const {
  PrepareComposition(T, x, w);
  double d = guess;
  // Without a usable guess the liquid starts at 3.5 times the reducing density and the vapour at
  // the ideal-gas density.
  if (!(d > 0.0) || !std::isfinite(d))
    d = liquid ? 3.5 / w.Vr : p / (FR * T);
  double lo = 0.0, hi = -1.0; // hi < 0: no upper end yet
  for (int iter = 0; iter < 200; ++iter) {
    double pr = 0.0, slope = 0.0;
    if (!Pressure(T, d, x, w, pr, slope))
      return false;
    const double f = pr - p;
    // Where pressure falls with density, the point lies between the branches. The liquid root is
    // then at a higher density, so the point becomes the lower end; the vapour root is at a lower
    // one, so it becomes the upper end.
    const bool beyond = liquid ? (f > 0.0 && slope > 0.0) : (f > 0.0 || slope <= 0.0);
    if (beyond)
      hi = d;
    else
      lo = d;
    double next = -1.0;
    if (slope > 0.0) {
      next = d - f / slope;
      if (std::abs(next - d) <= 1e-13 * d) {
        rho = next;
        return next > 0.0;
      }
    }
    const bool haveHi = hi > 0.0;
    // A Newton step that is missing (still -1) or leaves the bracket is replaced by bisection, or
    // by growth of 20 or 50 percent while there is no upper end.
    if (!(next > lo) || (haveHi && !(next < hi)))
      next = haveHi ? 0.5 * (lo + hi) : d * (liquid ? 1.2 : 1.5);
    // The bracket can also close on a turning point of the isotherm that never reaches p, so the
    // pressure has to match before the density is accepted.
    if (haveHi && hi - lo <= 1e-15 * hi) {
      rho = 0.5 * (lo + hi);
      return std::abs(f) <= 1e-9 * p && slope > 0.0;
    }
    d = next;
  }
  return false;
}

double TMixtureModel::WilsonK(int k, double T, double p) const {
  const TComponent& c = FComponents[k];
  // At the component's critical temperature the exponent is zero and K is simply PCrit / p.
  return c.PCrit / p * std::exp(5.373 * (1.0 + c.Omega) * (1.0 - c.TCrit / T));
}

TFluidData TMixtureModel::FixedComposition() const {
  TFluidData out;
  out.MolarMass = FMolarMass;
  out.GasConstant = FR;
  Reducing(FZ, out.TReducing, out.RhoReducing);
  out.TCritical = out.TReducing;
  out.RhoCritical = out.RhoReducing;
  out.TTriple = FTLowest;
  out.TMaxEquation = FTMax;
  out.PMaxEquation = FPMax;
  for (int k = 0; k < FN; ++k) {
    const TFluidData& c = FComponentData[k];
    const double x = FZ[k];
    // The component's reduced temperature and density are fixed multiples of the mixture's.
    const double r = c.TReducing / out.TReducing;
    // With tau_k = r tau, ln tau_k splits into ln tau + ln r. The constant share goes into A1, a
    // power tau^t puts r^t into its coefficient, and A2 and theta take the factor r. For t = -1
    // and r = 0.5 the coefficient doubles.
    const double lnr = std::log(r);
    out.A1 += x * (c.A1 + std::log(out.RhoReducing / c.RhoReducing) + c.LogTau * lnr + std::log(x));
    out.A2 += x * c.A2 * r;
    out.LogTau += x * c.LogTau;
    for (std::size_t i = 0; i < c.PowN.size(); ++i) {
      out.PowN.push_back(x * c.PowN[i] * std::exp(c.PowT[i] * lnr));
      out.PowT.push_back(c.PowT[i]);
    }
    for (std::size_t i = 0; i < c.PeN.size(); ++i) {
      out.PeN.push_back(x * c.PeN[i]);
      out.PeC.push_back(c.PeC[i]);
      out.PeD.push_back(c.PeD[i]);
      out.PeTheta.push_back(c.PeTheta[i] * r);
    }
    // Residual terms are already functions of the mixture's reduced state, so only their
    // coefficients are weighted.
    for (TExponentialTerm t : c.ExponentialTerms) {
      t.N *= x;
      out.ExponentialTerms.push_back(t);
    }
    for (TBellTerm t : c.BellTerms) {
      t.N *= x;
      out.BellTerms.push_back(t);
    }
    for (TNonAnalyticTerm t : c.NonAnalyticTerms) {
      t.N *= x;
      out.NonAnalyticTerms.push_back(t);
    }
  }
  for (const TBinaryPair& p : FPairData) {
    if (p.F == 0.0)
      continue;
    for (TExponentialTerm t : p.Departure) {
      t.N *= p.F * FZ[p.I] * FZ[p.J];
      out.ExponentialTerms.push_back(t);
    }
  }
  // Terms of the same exponents (components fitted in the same form) become one.
  std::vector<TExponentialTerm> merged;
  // Exponents are compared exactly, after the weighting: coefficients 0.3 and 0.2 of equal terms
  // become 0.5.
  for (const TExponentialTerm& t : out.ExponentialTerms) {
    auto same = std::find_if(merged.begin(), merged.end(), [&](const TExponentialTerm& m) {
      return m.D == t.D && m.T == t.T && m.G == t.G && m.L == t.L && m.M == t.M;
    });
    if (same != merged.end())
      same->N += t.N;
    else
      merged.push_back(t);
  }
  out.ExponentialTerms = std::move(merged);
  return out;
}

} // namespace frostprops
