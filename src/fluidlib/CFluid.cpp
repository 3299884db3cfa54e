#include "CFluid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "CBlendSaturation.h"
#include "CBlendTransport.h"
#include "CBlendTwoPhase.h"
#include "CMixtureModel.h"
#include "frostprops.h"

namespace frostprops {

namespace {

constexpr int kInverseNodes = 256;


} // namespace

TFluid::TFluid(const TFluidData& data)
    : FName(data.Name), FSource(data.EquationSource), FPseudoPure(data.PseudoPure), FMolarMass(data.MolarMass),
      FR(data.GasConstant), FTr(data.TReducing), FRhor(data.RhoReducing), FModel(data), FHasSa(data.HasSuperancillary),
      FPSat(data.PSat), FPBubble(data.PBubble), FPDew(data.PDew), FRhoL(data.RhoL), FRhoV(data.RhoV),
      FTransport(data) {
  if (data.Mixture) {
    SetUpMixture(data);
    return;
  }
  if (FHasSa) {
    FSaP = TChebyshevCurve(data.SaP);
    FSaRhoL = TChebyshevCurve(data.SaRhoL);
    FSaRhoV = TChebyshevCurve(data.SaRhoV);
    FTc = data.SaTCritical;
    FRhoc = data.SaRhoCritical;
    FTMin = std::max({data.TTriple, FSaP.XMin(), FSaRhoL.XMin(), FSaRhoV.XMin()});
    FTc = std::min({FTc, FSaP.XMax(), FSaRhoL.XMax(), FSaRhoV.XMax()});
    TTauState ts;
    FModel.PrepareTau(FTr / FTc, ts);
    TAlpha a;
    Alpha(ts, FRhoc / FRhor, a);
    FPc = PressureOf(FTc, FRhoc / FRhor, a);
  } else if (FPseudoPure) {
    FTc = FPBubble.Tr;
    FPc = FPBubble.Reducing;
    FRhoc = data.RhoCritical;
    FTMin = std::max({data.TTriple, FPBubble.TMin, FPDew.TMin});
  } else {
    FTc = data.TCritical;
    FPc = data.PCritical;
    FRhoc = data.RhoCritical;
    FTMin = std::max(data.TTriple, FPSat.TMin);
  }
  FTMax = std::max(data.TMaxEquation, kProgramTMax);
  FPMax = std::max(data.PMaxEquation, kProgramPMaxPerPc * FPc);
  if (!(FTc > FTMin) || !(FPc > 0.0) || !std::isfinite(FPc))
    throw std::runtime_error(FName + ": the critical point does not lie above the triple point");
  FTSatTop = FTc;

  BuildInverseTable(TSide::Bubble);
  if (FPseudoPure)
    BuildInverseTable(TSide::Dew);
  FDeltaMax = 1e9; // no limit yet while the starting values are computed
  if (FPseudoPure)
    BuildBlendTable();

  // The densest liquid the density search accepts: well beyond the saturated liquid at the
  // triple point, which no compressed liquid of the equation's range exceeds by this much.
  double deltaL = 0.0;
  if (FPseudoPure) {
    if (SatDeltaBlend(FTMin, TSide::Bubble, deltaL) != ILK_OK)
      throw std::runtime_error(FName + ": no saturated liquid at the lowest temperature");
  } else {
    double deltaV = 0.0;
    if (SatDeltasPure(FTMin, deltaL, deltaV, nullptr) != ILK_OK)
      throw std::runtime_error(FName + ": no saturated liquid at the lowest temperature");
  }
  FDeltaMax = 1.5 * deltaL;

  // Reference state: h = 200 kJ/kg, s = 1 kJ/(kg K) for the saturated liquid at 0 C, or h = 0 and
  // s = 0 for the saturated liquid at the normal boiling point.
  double Tref = kIirT;
  if (!data.ReferenceIIR && TBubble(kNbpP, Tref) != ILK_OK)
    throw std::runtime_error(FName + ": the normal boiling point cannot be computed");
  TState liquid;
  int rc = ILK_OK;
  if (Tref >= FTMin) {
    rc = SatLiquid(Tref, liquid);
  } else {
    // Below the triple point (water): the phase equilibrium of the equation, a few mK beyond.
    double dL = 0.0, dV = 0.0, p = 0.0;
    rc = PhaseEquilibrium(Tref, dL, dV, p, nullptr);
    TTauState ts;
    FModel.PrepareTau(FTr / Tref, ts);
    if (rc == ILK_OK)
      rc = Properties(ts, Tref, dL, liquid);
  }
  if (rc != ILK_OK)
    throw std::runtime_error(FName + ": the reference state cannot be computed");
  FDh = (data.ReferenceIIR ? kIirH : 0.0) - liquid.H;
  FDs = (data.ReferenceIIR ? kIirS : 0.0) - liquid.S;
}

// --- properties at a temperature and density ---------------------------------------------------

double TFluid::PressureOf(double T, double delta, const TAlpha& a) const {
  return delta * FRhor * FR * T * (1.0 + a.D);
}

double TFluid::DpDdelta(double T, const TAlpha& a) const {
  return FRhor * FR * T * (1.0 + 2.0 * a.D + a.DD);
}

int TFluid::Properties(const TTauState& ts, double T, double delta, TState& st) const {
  TAlpha a;
  Alpha(ts, delta, a);
  const double rs = FR / FMolarMass;
  const double num = 1.0 + a.D - a.DT;
  const double den = 1.0 + 2.0 * a.D + a.DD;
  const double tt = a.TT0 + a.TT;
  st.T = T;
  st.P = PressureOf(T, delta, a);
  st.Rho = delta * FRhor * FMolarMass;
  st.H = rs * T * (1.0 + a.T0 + a.T + a.D) + FDh;
  st.S = rs * (a.T0 + a.T - a.A0 - a.Ar) + FDs;
  st.Cv = -rs * tt;
  st.Cp = st.Cv + rs * num * num / den;
  double w2 = rs * T * (den - num * num / tt);
  st.W = w2 > 0.0 ? std::sqrt(w2) : -1.0;
  st.TwoPhase = false;
  st.Quality = -1.0;
  st.Alpha = a;
  st.AlphaT = st.T;
  st.AlphaRho = st.Rho;
  // A state of the equation that is mechanically or thermally unstable is no state of the fluid.
  if (!(den > 0.0) || !(st.Cv > 0.0) || !(w2 > 0.0) || !(st.P > 0.0))
    return ILK_ERR_NO_CONVERGENCE;
  if (!std::isfinite(st.P) || !std::isfinite(st.H) || !std::isfinite(st.S) || !std::isfinite(st.Cp) || !std::isfinite(st.W))
    return ILK_ERR_NO_CONVERGENCE;
  return ILK_OK;
}

// --- density from temperature and pressure -----------------------------------------------------

// Newton steps safeguarded by a bracket. On the vapour branch a density counts as beyond the root
// when its pressure is too high or the isotherm no longer rises (past the vapour spinodal); on the
// liquid branch as short of the root when its pressure is too low or the isotherm does not rise.
int TFluid::SolveDelta(const TTauState& ts, double T, double p, TBranch branch, double lo, double hi,
                       bool hiChecked, double guess, double& delta) const {
  const bool open = !(hi > 0.0);
  auto beyondRoot = [&](double f, double slope) {
    switch (branch) {
    case TBranch::Vapour: return f > 0.0 || slope <= 0.0;
    case TBranch::Liquid: return f > 0.0 && slope > 0.0;
    case TBranch::Single: return f > 0.0;
    }
    return false;
  };
  TAlpha a;
  if (!open && !hiChecked) {
    // Make sure the upper end lies beyond the root; widen it where it does not.
    for (int k = 0;; ++k) {
      AlphaPressure(ts, hi, a);
      double f = PressureOf(T, hi, a) - p;
      if (beyondRoot(f, DpDdelta(T, a)))
        break;
      lo = hi;
      hi *= 1.25;
      if (k > 40 || hi > FDeltaMax)
        return ILK_ERR_RANGE;
    }
  }
  double d = guess;
  if (!(d > lo) || (!open && !(d < hi)))
    d = open ? (lo > 0.0 ? lo * 1.001 : guess) : 0.5 * (lo + hi);
  if (!(d > 0.0))
    return ILK_ERR_ARGUMENT;
  for (int iter = 0; iter < 200; ++iter) {
    AlphaPressure(ts, d, a);
    double f = PressureOf(T, d, a) - p;
    double slope = DpDdelta(T, a);
    bool beyond = beyondRoot(f, slope);
    if (beyond)
      hi = d;
    else
      lo = d;
    double next;
    if (slope > 0.0 && std::isfinite(f)) {
      next = d - f / slope;
      // Quadratic convergence: after a step of relative size s the next iterate is off by about
      // s^2, so that one below 1e-8 leaves the root exact to rounding.
      if (std::abs(next - d) <= 1e-8 * d && slope > 0.0) {
        delta = next;
        return ILK_OK;
      }
    } else {
      next = -1.0;
    }
    const bool haveHi = hi > 0.0;
    if (!haveHi && next > 2.0 * d)
      next = 2.0 * d; // no upper end yet: widen step by step
    if (!(next > lo) || (haveHi && !(next < hi)))
      next = haveHi ? 0.5 * (lo + hi) : d * 1.5;
    if (haveHi && (hi - lo) <= 1e-15 * hi) {
      // The bracket closed without Newton settling: a root only when the pressure matches.
      delta = 0.5 * (lo + hi);
      AlphaPressure(ts, delta, a);
      if (std::abs(PressureOf(T, delta, a) - p) <= 1e-9 * p && DpDdelta(T, a) > 0.0)
        return ILK_OK;
      return ILK_ERR_NO_CONVERGENCE;
    }
    if (next > FDeltaMax) {
      if (d >= FDeltaMax)
        return ILK_ERR_RANGE;
      next = FDeltaMax;
    }
    d = next;
  }
  return ILK_ERR_NO_CONVERGENCE;
}

int TFluid::DeltaTP(const TTauState& ts, double T, double p, bool liquidOnLine, double guess, double& delta) const {
  if (FMixture)
    return MixDeltaTP(ts, T, p, liquidOnLine, guess, delta);
  const double ideal = p / (FRhor * FR * T);
  const double deltaC = FRhoc / FRhor;
  const bool haveGuess = guess > 0.0 && std::isfinite(guess);
  if (T >= FTc)
    return SolveDelta(ts, T, p, TBranch::Single, 0.0, -1.0, true, haveGuess ? guess : ideal, delta);
  if (!FPseudoPure) {
    double dL = 0.0, dV = 0.0, ps = 0.0;
    int rc = SatDeltasPure(T, dL, dV, &ps);
    if (rc != ILK_OK)
      return rc;
    if (std::abs(p - ps) <= kOnLine * ps) {
      delta = liquidOnLine ? dL : dV;
      return ILK_OK;
    }
    if (p < ps) {
      // Compressibility interpolated between the ideal gas and the saturated vapour.
      double zSat = ps / (dV * FRhor * FR * T);
      double z = 1.0 + (zSat - 1.0) * p / ps;
      return SolveDelta(ts, T, p, TBranch::Vapour, 0.0, dV, true, haveGuess ? guess : ideal / z, delta);
    }
    return SolveDelta(ts, T, p, TBranch::Liquid, dL, -1.0, true, haveGuess ? guess : dL * (1.0 + 1e-9), delta);
  }
  double pd = 0.0, pb = 0.0;
  int rc = SatPressure(T, TSide::Dew, pd, nullptr);
  if (rc == ILK_OK)
    rc = SatPressure(T, TSide::Bubble, pb, nullptr);
  if (rc != ILK_OK)
    return rc;
  const bool onBubble = p >= pb * (1.0 - kOnLine);
  // Without saturation densities of the equation itself the ancillary densities frame the search:
  // the vapour root lies well short of half again the saturated-vapour density (the vapour
  // spinodal lies further out), and Newton's method started from the ideal gas on the concave
  // vapour isotherm, or from above the root on the convex liquid isotherm, never crosses to the
  // other branch.
  if (p <= pd * (1.0 + kOnLine) && !(liquidOnLine && onBubble)) {
    double dV = 0.0;
    if (BlendDeltaGuess(T, TSide::Dew, dV)) {
      if (!haveGuess) {
        double zSat = pd / (dV * FRhor * FR * T);
        guess = ideal / (1.0 + (zSat - 1.0) * p / pd);
      }
    } else {
      dV = AncillaryValue(FRhoV, T, nullptr) / FRhor;
      if (!haveGuess)
        guess = ideal;
    }
    double hi = std::min(deltaC, 1.5 * dV);
    return SolveDelta(ts, T, p, TBranch::Vapour, 0.0, hi, true, std::min(guess, 0.9 * hi), delta);
  }
  if (onBubble) {
    double dL = 0.0;
    if (!haveGuess)
      guess = BlendDeltaGuess(T, TSide::Bubble, dL) ? dL : 1.05 * AncillaryValue(FRhoL, T, nullptr) / FRhor;
    return SolveDelta(ts, T, p, TBranch::Liquid, deltaC, -1.0, true, std::max(guess, deltaC * 1.001), delta);
  }
  return ILK_ERR_TWO_PHASE;
}

int TFluid::StateTP(double T, double p, TState& state) const { return StateTPHint(T, p, false, state); }

int TFluid::StateTPHint(double T, double p, bool liquidOnLine, TState& state, double guess) const {
  if (!(T >= FTMin * (1.0 - 1e-12)) || !(T <= FTMax) || !(p > 0.0) || !(p <= FPMax))
    return ILK_ERR_RANGE;
  // The temperature part of the last state of this thread: a line asks states at one temperature
  // and several pressures. Nothing below prepares another state of this thread.
  thread_local struct {
    const TFluid* Fluid = nullptr;
    double T = 0.0;
    TTauState Ts;
  } last;
  if (last.Fluid != this || last.T != T) {
    last.Fluid = nullptr;
    FModel.PrepareTau(FTr / T, last.Ts);
    last.Fluid = this;
    last.T = T;
  }
  const TTauState& ts = last.Ts;
  double delta = 0.0;
  int rc = DeltaTP(ts, T, p, liquidOnLine, guess, delta);
  if (rc != ILK_OK)
    return rc;
  return Properties(ts, T, delta, state);
}

// --- saturation ----------------------------------------------------------------------------------

double TFluid::AncillaryValue(const TAncillaryData& a, double T, double* slope) const {
  const double theta = std::max(1.0 - T / a.Tr, 0.0);
  // The slope uses a theta kept off zero, where exponents below one make it infinite.
  const double thetaSlope = std::max(theta, 1e-12);
  double sum = 0.0, dsum = 0.0; // dsum = d sum/d theta
  if (theta > 0.0) {
    const double lnTheta = std::log(theta);
    for (std::size_t i = 0; i < a.N.size(); ++i) {
      double v = a.N[i] * std::exp(a.T[i] * lnTheta);
      sum += v;
      dsum += a.T[i] * v;
    }
    dsum /= thetaSlope;
  } else if (slope != nullptr) {
    for (std::size_t i = 0; i < a.N.size(); ++i)
      dsum += a.T[i] * a.N[i] * std::pow(thetaSlope, a.T[i] - 1.0);
  }
  const double dThetaDT = -1.0 / a.Tr;
  if (!a.ExpForm) {
    if (slope)
      *slope = a.Reducing * dsum * dThetaDT;
    return a.Reducing * (1.0 + sum);
  }
  double f = a.TauFactor ? a.Tr / T : 1.0;
  double y = a.Reducing * std::exp(f * sum);
  if (slope) {
    double df = a.TauFactor ? -a.Tr / (T * T) : 0.0;
    *slope = y * (f * dsum * dThetaDT + sum * df);
  }
  return y;
}

int TFluid::SatPressure(double T, TSide side, double& p, double* dpdT) const {
  if (!(T >= FTMin * (1.0 - 1e-12)) || !(T <= FTSatTop))
    return ILK_ERR_RANGE;
  if (FMixture) {
    if (!FBlendSat->Pressure(T, side == TSide::Bubble ? TBlendSide::Bubble : TBlendSide::Dew, p, dpdT))
      return ILK_ERR_RANGE;
  } else if (FHasSa) {
    double slope = 0.0;
    p = FSaP.ValueAndSlope(std::clamp(T, FSaP.XMin(), FSaP.XMax()), slope);
    if (dpdT)
      *dpdT = slope;
  } else if (FPseudoPure) {
    p = AncillaryValue(side == TSide::Bubble ? FPBubble : FPDew, T, dpdT);
  } else {
    if (T >= FTc) {
      p = FPc;
      if (dpdT) {
        double slope = 0.0;
        AncillaryValue(FPSat, T * (1.0 - 1e-9), &slope);
        *dpdT = slope;
      }
      return ILK_OK;
    }
    double dL = 0.0, dV = 0.0;
    int rc = PhaseEquilibrium(T, dL, dV, p, dpdT);
    if (rc != ILK_OK)
      return rc;
  }
  return std::isfinite(p) && p > 0.0 ? ILK_OK : ILK_ERR_NO_CONVERGENCE;
}

int TFluid::SatDeltasPure(double T, double& deltaL, double& deltaV, double* p) const {
  if (!(T >= FTMin * (1.0 - 1e-12)) || !(T <= FTc))
    return ILK_ERR_RANGE;
  if (FHasSa) {
    double x = std::clamp(T, FSaP.XMin(), FSaP.XMax());
    deltaL = FSaRhoL.Value(x) / FRhor;
    deltaV = FSaRhoV.Value(x) / FRhor;
    if (p)
      *p = FSaP.Value(x);
    return deltaL > 0.0 && deltaV > 0.0 ? ILK_OK : ILK_ERR_NO_CONVERGENCE;
  }
  double ps = 0.0;
  int rc = PhaseEquilibrium(T, deltaL, deltaV, ps, nullptr);
  if (p)
    *p = ps;
  return rc;
}

// Equal pressure and equal Gibbs energy of liquid and vapour at T, by Newton's method in the two
// densities, started from the ancillary equations.
int TFluid::PhaseEquilibrium(double T, double& deltaL, double& deltaV, double& p, double* dpdT) const {
  if (!(T < FTc))
    return ILK_ERR_RANGE;
  const double Ta = std::clamp(T, FRhoL.TMin, FRhoL.TMax * (1.0 - 1e-9));
  double dL, dV;
  if (FHasSa) {
    double x = std::clamp(T, FSaP.XMin(), FSaP.XMax());
    dL = FSaRhoL.Value(x) / FRhor;
    dV = FSaRhoV.Value(x) / FRhor;
  } else {
    dL = AncillaryValue(FRhoL, Ta, nullptr) / FRhor;
    dV = AncillaryValue(FRhoV, std::clamp(T, FRhoV.TMin, FRhoV.TMax * (1.0 - 1e-9)), nullptr) / FRhor;
  }
  TTauState ts;
  FModel.PrepareTau(FTr / T, ts);
  TAlpha aL, aV;
  for (int iter = 0; iter < 100; ++iter) {
    Alpha(ts, dL, aL);
    Alpha(ts, dV, aV);
    double pL = dL * (1.0 + aL.D), pV = dV * (1.0 + aV.D);
    double jL = 1.0 + 2.0 * aL.D + aL.DD, jV = 1.0 + 2.0 * aV.D + aV.DD;
    double f1 = pL - pV;
    double f2 = std::log(dL / dV) + aL.Ar - aV.Ar + aL.D - aV.D;
    if (!std::isfinite(f1) || !std::isfinite(f2))
      return ILK_ERR_NO_CONVERGENCE;
    // [jL, -jV; jL/dL, -jV/dV] (xL, xV) = -(f1, f2)
    double a11 = jL, a12 = -jV, a21 = jL / dL, a22 = -jV / dV;
    double det = a11 * a22 - a12 * a21;
    if (!(std::abs(det) > 0.0) || !std::isfinite(det))
      return ILK_ERR_NO_CONVERGENCE;
    double xL = (-f1 * a22 + a12 * f2) / det;
    double xV = (-a11 * f2 + a21 * f1) / det;
    double step = 1.0;
    while (step > 1e-4 && !(dL + step * xL > dV + step * xV && dV + step * xV > 0.0))
      step *= 0.5;
    dL += step * xL;
    dV += step * xV;
    if (std::abs(xL) <= 1e-13 * dL && std::abs(xV) <= 1e-13 * dV) {
      Alpha(ts, dL, aL);
      Alpha(ts, dV, aV);
      if (std::abs(dL - dV) <= 1e-6 * dL)
        return ILK_ERR_NO_CONVERGENCE; // the trivial solution: both roots the same
      deltaL = dL;
      deltaV = dV;
      p = PressureOf(T, dV, aV);
      if (dpdT) {
        // Clausius-Clapeyron from the entropy and volume of vaporisation.
        double ds = FR * ((aV.T - aL.T) - std::log(dV / dL) - (aV.Ar - aL.Ar));
        double dv = 1.0 / (dV * FRhor) - 1.0 / (dL * FRhor);
        *dpdT = ds / dv;
      }
      return ILK_OK;
    }
  }
  return ILK_ERR_NO_CONVERGENCE;
}

void TFluid::BuildInverseTable(TSide side) {
  TInverseTable& table = FInverse[side == TSide::Bubble ? 0 : 1];
  const double a = 1.0 / FTMin, b = 1.0 / FTSatTop;
  for (int i = 0; i <= kInverseNodes; ++i) {
    double T = i == kInverseNodes ? FTSatTop : 1.0 / (a + (b - a) * i / kInverseNodes);
    if (i == 0)
      T = FTMin;
    double p = 0.0, slope = 0.0;
    if (SatPressure(T, side, p, &slope) != ILK_OK || !(slope > 0.0))
      continue;
    double lnp = std::log(p);
    if (!table.LnP.empty() && !(lnp > table.LnP.back()))
      continue;
    table.LnP.push_back(lnp);
    table.T.push_back(T);
    table.Slope.push_back(p / slope);
  }
  if (table.LnP.size() < 8)
    throw std::runtime_error(FName + ": the saturation curve cannot be computed");
}

int TFluid::SatTemperature(double p, TSide side, double& T) const {
  const TInverseTable& table = FInverse[side == TSide::Dew && (FPseudoPure || FMixture) ? 1 : 0];
  if (!(p > 0.0))
    return ILK_ERR_RANGE;
  const double lnp = std::log(p);
  if (lnp < table.LnP.front() - 1e-12 || lnp > table.LnP.back() + 1e-12)
    return ILK_ERR_RANGE;
  // Cubic Hermite interpolation in ln p, then Newton's method on the saturation pressure.
  auto it = std::upper_bound(table.LnP.begin(), table.LnP.end(), lnp);
  std::size_t i = std::min<std::size_t>(std::max<std::ptrdiff_t>(it - table.LnP.begin(), 1), table.LnP.size() - 1) - 1;
  double h = table.LnP[i + 1] - table.LnP[i];
  double u = (lnp - table.LnP[i]) / h;
  double u2 = u * u, u3 = u2 * u;
  T = (2 * u3 - 3 * u2 + 1) * table.T[i] + (u3 - 2 * u2 + u) * h * table.Slope[i] + (-2 * u3 + 3 * u2) * table.T[i + 1] +
      (u3 - u2) * h * table.Slope[i + 1];
  T = std::clamp(T, FTMin, FTSatTop);
  for (int iter = 0; iter < 20; ++iter) {
    double ps = 0.0, slope = 0.0;
    int rc = SatPressure(T, side, ps, &slope);
    if (rc != ILK_OK)
      return rc;
    if (!(slope > 0.0))
      return ILK_ERR_NO_CONVERGENCE;
    double step = (ps - p) / slope;
    double next = std::clamp(T - step, FTMin, FTSatTop);
    if (std::abs(next - T) <= 1e-13 * T) {
      T = next;
      return ILK_OK;
    }
    T = next;
  }
  return ILK_ERR_NO_CONVERGENCE;
}

int TFluid::SatDeltaBlend(double T, TSide side, double& delta) const {
  double p = 0.0;
  int rc = SatPressure(T, side, p, nullptr);
  if (rc != ILK_OK)
    return rc;
  TTauState ts;
  FModel.PrepareTau(FTr / T, ts);
  return DeltaTP(ts, T, p, side == TSide::Bubble, 0.0, delta);
}

bool TFluid::BlendDeltaGuess(double T, TSide side, double& delta) const {
  const std::vector<double>& d = FBlend.Delta[side == TSide::Bubble ? 0 : 1];
  const int n = static_cast<int>(d.size());
  if (n < 4)
    return false;
  double x = (T - FBlend.T0) / FBlend.Step;
  int i = static_cast<int>(std::floor(x));
  if (i < 1 || i + 2 >= n)
    return false;
  const double u = x - i;
  const double p0 = d[i - 1], p1 = d[i], p2 = d[i + 1], p3 = d[i + 2];
  if (!(p0 > 0.0 && p1 > 0.0 && p2 > 0.0 && p3 > 0.0))
    return false;
  // Catmull-Rom spline through the four nearest nodes.
  delta = p1 + 0.5 * u * (p2 - p0 + u * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + u * (3.0 * (p1 - p2) + p3 - p0)));
  return delta > 0.0;
}

void TFluid::BuildBlendTable() {
  constexpr int kNodes = 400;
  TBlendTable table;
  table.T0 = FTMin;
  table.Step = (FTc - FTMin) / kNodes;
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < kNodes; ++i) {
      double delta = 0.0;
      double T = table.T0 + i * table.Step;
      if (SatDeltaBlend(T, side == 0 ? TSide::Bubble : TSide::Dew, delta) != ILK_OK)
        delta = -1.0; // no starting value there; the search then starts from the ancillary
      table.Delta[side].push_back(delta);
    }
  }
  FBlend = std::move(table);
}

int TFluid::PBubble(double T, double& p) const { return SatPressure(T, TSide::Bubble, p, nullptr); }

int TFluid::PDew(double T, double& p) const { return SatPressure(T, TSide::Dew, p, nullptr); }

int TFluid::TBubble(double p, double& T) const { return SatTemperature(p, TSide::Bubble, T); }

int TFluid::TDew(double p, double& T) const { return SatTemperature(p, TSide::Dew, T); }

int TFluid::SatState(double T, TSide side, TState& state, bool heatCapacities) const {
  if (FMixture)
    return MixSatState(T, side, state, heatCapacities);
  if (!(T >= FTMin * (1.0 - 1e-12)) || !(T <= FTc))
    return ILK_ERR_RANGE;
  TTauState ts;
  FModel.PrepareTau(FTr / T, ts);
  double dL = 0.0, dV = 0.0;
  int rc = ILK_OK;
  if (FPseudoPure)
    rc = SatDeltaBlend(T, side, side == TSide::Bubble ? dL : dV);
  else
    rc = SatDeltasPure(T, dL, dV, nullptr);
  if (rc != ILK_OK)
    return rc;
  return Properties(ts, T, side == TSide::Bubble ? dL : dV, state);
}

// The saturated vapour (dew side) or liquid (bubble side) at pressure p.
int TFluid::SatStateAtP(double p, TSide side, TState& state) const {
  // The last saturated states of this thread: the flashes of a line ask both sides at one pressure
  // one after the other, and for several enthalpies.
  struct TLast {
    const TFluid* Fluid = nullptr;
    double P = 0.0;
    int Rc = ILK_OK;
    TState State;
  };
  thread_local TLast last[2];
  TLast& l = last[side == TSide::Bubble ? 0 : 1];
  if (l.Fluid == this && l.P == p) {
    state = l.State;
    return l.Rc;
  }
  const int rc = SolveSatStateAtP(p, side, state);
  l = {this, p, rc, state};
  return rc;
}

int TFluid::SolveSatStateAtP(double p, TSide side, TState& state) const {
  double T = 0.0;
  int rc = SatTemperature(p, FPseudoPure || FMixture ? side : TSide::Dew, T);
  if (rc != ILK_OK)
    return rc;
  return StateTPHint(T, p, side == TSide::Bubble, state);
}

int TFluid::SatLiquid(double T, TState& state, bool heatCapacities) const {
  return SatState(T, TSide::Bubble, state, heatCapacities);
}

int TFluid::SatVapour(double T, TState& state, bool heatCapacities) const {
  return SatState(T, TSide::Dew, state, heatCapacities);
}

// --- (p, h) and (p, s) ------------------------------------------------------------------------------

int TFluid::TwoPhaseState(double T, double p, const TState& liq, const TState& vap, double x, TState& st) const {
  st = TState{};
  st.T = T;
  st.P = p;
  st.H = x * vap.H + (1.0 - x) * liq.H;
  st.S = x * vap.S + (1.0 - x) * liq.S;
  st.Rho = 1.0 / (x / vap.Rho + (1.0 - x) / liq.Rho);
  st.TwoPhase = true;
  st.Quality = x;
  return ILK_OK;
}

// Temperature at pressure p whose enthalpy (or entropy) is the target, between Tlo and Thi where the
// property rises with temperature: Newton's method with cp as slope, kept inside the bracket.
int TFluid::SolveT(double p, double target, bool entropy, double Tlo, double Thi, double guess, bool liquidOnLine,
                   double startDelta, TState& st) const {
  if (SolveTDirect(p, target, entropy, Tlo, Thi, guess, liquidOnLine, startDelta, st))
    return ILK_OK;
  double lo = Tlo, hi = Thi;
  double T = std::clamp(guess, lo, hi);
  if (!std::isfinite(T))
    T = 0.5 * (lo + hi);
  double lastT = 0.0, lastDelta = 0.0;
  for (int iter = 0; iter < 200; ++iter) {
    // The density of the previous temperature starts the density search: along the isobar a
    // vapour's density goes nearly as 1/T, a liquid's hardly changes.
    double guess = 0.0;
    if (lastDelta > 0.0 && std::abs(T - lastT) < 0.05 * T)
      guess = liquidOnLine ? lastDelta : lastDelta * lastT / T;
    int rc = StateTPHint(T, p, liquidOnLine, st, guess);
    if (rc != ILK_OK)
      return rc;
    lastT = T;
    lastDelta = st.Rho / (FMolarMass * FRhor);
    double g = (entropy ? st.S : st.H) - target;
    double slope = entropy ? st.Cp / T : st.Cp;
    if (g < 0.0)
      lo = T;
    else
      hi = T;
    double next = T - g / slope;
    // Quadratic convergence: after a step this small the temperature is exact to rounding.
    if (std::abs(next - T) <= 1e-9 * T && next >= Tlo && next <= Thi) {
      st.T = next;
      return ILK_OK;
    }
    if (!(next > lo && next < hi))
      next = 0.5 * (lo + hi);
    if (hi - lo <= 1e-12 * hi) {
      // Closed on an end of the range: the target lies outside what the range reaches.
      return std::abs(g) <= slope * 1e-6 ? ILK_OK : ILK_ERR_RANGE;
    }
    T = next;
  }
  return ILK_ERR_NO_CONVERGENCE;
}

// True when delta at T lies on the branch of the stable phase at pressure p: beyond the saturated
// liquid for a liquid, short of the saturated vapour for a vapour, anywhere above the critical
// temperature.
bool TFluid::OnStableBranch(double T, double p, double delta, bool liquidOnLine) const {
  if (FMixture)
    return MixOnStableBranch(T, p, delta, liquidOnLine);
  if (T >= FTc)
    return true;
  const bool liquid = liquidOnLine || p >= FPc;
  if (FPseudoPure) {
    double guess = 0.0;
    if (liquid)
      return delta > FRhoc / FRhor && BlendDeltaGuess(T, TSide::Bubble, guess) && delta > 0.9 * guess;
    return BlendDeltaGuess(T, TSide::Dew, guess) && delta < 1.5 * guess;
  }
  double dL = 0.0, dV = 0.0;
  if (SatDeltasPure(T, dL, dV, nullptr) != ILK_OK)
    return false;
  return liquid ? delta > dL : delta < dV;
}

// Newton's method in temperature and density together on p(T, rho) = p and h (or s)(T, rho) =
// target: one evaluation of the equation per step instead of a density search per temperature.
// Gives up (and leaves the work to the bracketed search) when a step leaves the bracket or the
// root found is not on the branch of the stable phase.
bool TFluid::SolveTDirect(double p, double target, bool entropy, double Tlo, double Thi, double guess,
                          bool liquidOnLine, double startDelta, TState& st) const {
  double T = std::clamp(guess, Tlo, Thi);
  double d = startDelta;
  if (!std::isfinite(T))
    return false;
  if (!(d > 0.0) || !std::isfinite(d)) {
    if (StateTPHint(T, p, liquidOnLine, st) != ILK_OK)
      return false;
    d = st.Rho / (FMolarMass * FRhor);
  }
  const double rs = FR / FMolarMass;
  for (int iter = 0; iter < 30; ++iter) {
    TTauState ts;
    FModel.PrepareTau(FTr / T, ts);
    TAlpha a;
    Alpha(ts, d, a);
    const double rt = FRhor * FR * T;
    const double f1 = d * rt * (1.0 + a.D) - p;
    const double pD = rt * (1.0 + 2.0 * a.D + a.DD);
    const double pT = d * FRhor * FR * (1.0 + a.D - a.DT);
    if (!(pD > 0.0))
      return false;
    double f2, gD, gT;
    if (entropy) {
      f2 = rs * (a.T0 + a.T - a.A0 - a.Ar) + FDs - target;
      gT = -rs * (a.TT0 + a.TT) / T;
      gD = rs * (a.DT - 1.0 - a.D) / d;
    } else {
      f2 = rs * T * (1.0 + a.T0 + a.T + a.D) + FDh - target;
      gT = rs * (1.0 + a.D - a.TT0 - a.TT - a.DT);
      gD = rs * T * (a.DT + a.D + a.DD) / d;
    }
    const double det = pD * gT - pT * gD;
    double stepD = (-f1 * gT + pT * f2) / det;
    double stepT = (-pD * f2 + gD * f1) / det;
    if (!std::isfinite(stepD) || !std::isfinite(stepT))
      return false;
    if (std::abs(stepT) <= 1e-9 * T && std::abs(stepD) <= 1e-9 * d) {
      // Only a root on the branch of the stable phase counts.
      if (!OnStableBranch(T, p, d, liquidOnLine) || Properties(ts, T, d, st) != ILK_OK)
        return false;
      st.T = T + stepT;
      return st.T >= Tlo && st.T <= Thi;
    }
    // Long steps are shortened; the bracketed search takes over if the iteration wanders.
    const double scale = std::min({1.0, 0.2 * T / std::abs(stepT), 0.5 * d / std::abs(stepD)});
    T += scale * stepT;
    d += scale * stepD;
    if (!(T >= Tlo && T <= Thi) || !(d > 0.0) || d > FDeltaMax)
      return false;
  }
  return false;
}

int TFluid::Flash(double p, double target, bool entropy, TState& st) const {
  if (!(p > 0.0) || !(p <= FPMax) || !std::isfinite(target))
    return ILK_ERR_RANGE;
  auto value = [&](const TState& s) { return entropy ? s.S : s.H; };
  auto slopeOf = [&](const TState& s) { return entropy ? s.Cp / s.T : s.Cp; };
  // Blends of the mixture model: above the end of their dew curve, near the critical point.
  if (FMixture && p > FMixTopDew)
    return MixFlashNearCritical(p, target, entropy, st);
  if (p >= FPc)
    return SolveT(p, target, entropy, FTMin, FTMax, FTc, false, 0.0, st);

  // Below the critical pressure: locate the target against the saturated states at p.
  double pMinDew = 0.0, pMinBubble = 0.0;
  int rc = SatPressure(FTMin, TSide::Dew, pMinDew, nullptr);
  if (rc == ILK_OK)
    rc = SatPressure(FTMin, TSide::Bubble, pMinBubble, nullptr);
  if (rc != ILK_OK)
    return rc;
  if (p < pMinDew) {
    TState first;
    rc = StateTPHint(FTMin, p, false, first);
    if (rc != ILK_OK)
      return rc;
    return SolveT(p, target, entropy, FTMin, FTMax, FTMin + (target - value(first)) / slopeOf(first), false,
                  first.Rho / (FMolarMass * FRhor), st);
  }
  // A blend of the mixture model well inside its glide: from the saturation expansions and the
  // series of its two-phase region, without states of its equation.
  if (FMixture && MixFlashInGlide(p, target, entropy, st, rc))
    return rc;
  TState vap, liq;
  if ((rc = SatStateAtP(p, TSide::Dew, vap)) != ILK_OK)
    return rc;
  const double Td = vap.T;
  if (value(vap) <= target) {
    const double T0 = Td + (target - value(vap)) / slopeOf(vap);
    return SolveT(p, target, entropy, Td, FTMax, T0, false, vap.Rho / (FMolarMass * FRhor) * Td / T0, st);
  }
  if (p < pMinBubble)
    return ILK_ERR_RANGE; // the bubble point at this pressure lies below the equation's range
  if ((rc = SatStateAtP(p, TSide::Bubble, liq)) != ILK_OK)
    return rc;
  const double Tb = liq.T;
  if (value(liq) <= target) {
    double x = (target - value(liq)) / (value(vap) - value(liq));
    // A blend of the mixture model: liquid and vapour of different compositions at one temperature.
    if (FMixture)
      return MixTwoPhase(entropy ? kFromPS : kFromPH, p, target, x * Td + (1.0 - x) * Tb, st);
    return TwoPhaseState(x * Td + (1.0 - x) * Tb, p, liq, vap, x, st);
  }
  return SolveT(p, target, entropy, FTMin, Tb, Tb - (value(liq) - target) / slopeOf(liq), true,
                liq.Rho / (FMolarMass * FRhor), st);
}

int TFluid::FlashPH(double p, double h, TState& state) const { return Flash(p, h, false, state); }

int TFluid::FlashPS(double p, double s, TState& state) const { return Flash(p, s, true, state); }

// --- (T, v) and (p, v) -------------------------------------------------------------------------------

int TFluid::StateTV(double T, double v, TState& st) const {
  if (!(T >= FTMin * (1.0 - 1e-12)) || !(T <= FTMax) || !(v > 0.0) || !std::isfinite(v))
    return ILK_ERR_RANGE;
  const double delta = 1.0 / (v * FMolarMass * FRhor);
  if (!(delta <= FDeltaMax))
    return ILK_ERR_RANGE;
  TTauState ts;
  FModel.PrepareTau(FTr / T, ts);
  if (FMixture)
    return MixStateTV(ts, T, v, delta, st);
  if (T < FTc) {
    double dL = 0.0, dV = 0.0, ps = 0.0;
    int rc = FPseudoPure ? SatDeltaBlend(T, TSide::Bubble, dL) : SatDeltasPure(T, dL, dV, &ps);
    if (rc == ILK_OK && FPseudoPure)
      rc = SatDeltaBlend(T, TSide::Dew, dV);
    if (rc != ILK_OK)
      return rc;
    if (delta > dV * (1.0 + 1e-12) && delta < dL * (1.0 - 1e-12)) {
      // Inside the two-phase region. A blend has no single pressure there: its liquid boils at
      // the bubble and its vapour condenses at the dew pressure.
      if (FPseudoPure)
        return ILK_ERR_TWO_PHASE;
      TState liq, vap;
      rc = Properties(ts, T, dL, liq);
      if (rc == ILK_OK)
        rc = Properties(ts, T, dV, vap);
      if (rc != ILK_OK)
        return rc;
      double x = (v - 1.0 / liq.Rho) / (1.0 / vap.Rho - 1.0 / liq.Rho);
      return TwoPhaseState(T, ps, liq, vap, x, st);
    }
  }
  return Properties(ts, T, delta, st);
}

int TFluid::StatePV(double p, double v, TState& st) const {
  if (!(p > 0.0) || !(p <= FPMax) || !(v > 0.0) || !std::isfinite(v))
    return ILK_ERR_RANGE;
  const double delta = 1.0 / (v * FMolarMass * FRhor);
  if (!(delta <= FDeltaMax))
    return ILK_ERR_RANGE;
  if (FMixture)
    return MixStatePV(p, v, delta, st);
  double Tlo = FTMin, Thi = FTMax, guess = FTc;
  if (p < FPc) {
    double pMinDew = 0.0;
    int rc = SatPressure(FTMin, TSide::Dew, pMinDew, nullptr);
    if (rc != ILK_OK)
      return rc;
    if (p >= pMinDew) {
      TState vap, liq;
      if ((rc = SatStateAtP(p, TSide::Dew, vap)) != ILK_OK)
        return rc;
      const double Td = vap.T;
      if (v >= 1.0 / vap.Rho) {
        Tlo = Td;
        guess = Td * v * vap.Rho;
      } else {
        if ((rc = SatStateAtP(p, TSide::Bubble, liq)) != ILK_OK)
          return rc;
        const double Tb = liq.T;
        if (v > 1.0 / liq.Rho) {
          double x = (v - 1.0 / liq.Rho) / (1.0 / vap.Rho - 1.0 / liq.Rho);
          return TwoPhaseState(x * Td + (1.0 - x) * Tb, p, liq, vap, x, st);
        }
        Thi = Tb;
        guess = Tb - 1.0;
      }
    }
  }
  // Pressure of the fluid at (T, v): inside the two-phase region of a temperature the pressure of
  // its liquid at saturation, which keeps the function rising with temperature.
  auto pressure = [&](double T, double& pr, double& slope) -> int {
    TTauState ts;
    FModel.PrepareTau(FTr / T, ts);
    if (T < FTc) {
      double dL = 0.0, dV = 0.0;
      bool inside = false;
      int rc = ILK_OK;
      if (FPseudoPure) {
        rc = SatDeltaBlend(T, TSide::Bubble, dL);
        if (rc == ILK_OK && delta < dL) {
          rc = SatDeltaBlend(T, TSide::Dew, dV);
          inside = delta > dV;
        }
      } else {
        rc = SatDeltasPure(T, dL, dV, nullptr);
        inside = delta > dV && delta < dL;
      }
      if (rc != ILK_OK)
        return rc;
      if (inside)
        return SatPressure(T, TSide::Bubble, pr, &slope);
    }
    TAlpha a;
    Alpha(ts, delta, a);
    pr = PressureOf(T, delta, a);
    slope = delta * FRhor * FR * (1.0 + a.D - a.DT);
    return ILK_OK;
  };
  double lo = Tlo, hi = Thi;
  double T = std::clamp(guess, lo, hi);
  for (int iter = 0; iter < 200; ++iter) {
    double pr = 0.0, slope = 0.0;
    int rc = pressure(T, pr, slope);
    if (rc != ILK_OK)
      return rc;
    double g = pr - p;
    if (g < 0.0)
      lo = T;
    else
      hi = T;
    double next = slope > 0.0 ? T - g / slope : -1.0;
    if (slope > 0.0 && std::abs(next - T) <= 1e-11 * T)
      return StateTV(T, v, st);
    if (!(next > lo && next < hi))
      next = 0.5 * (lo + hi);
    if (hi - lo <= 1e-12 * hi)
      return std::abs(g) <= 1e-7 * p ? StateTV(T, v, st) : ILK_ERR_RANGE;
    T = next;
  }
  return ILK_ERR_NO_CONVERGENCE;
}

} // namespace frostprops
