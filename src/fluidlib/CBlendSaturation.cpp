#include "CBlendSaturation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace frostprops {

namespace {


// The expansions stop this far below the critical temperature: closer to it the saturated liquid
// and vapour of a blend approach one another, and a result there would hardly tell them apart.
constexpr double kCriticalMargin = 0.1;
// Degree of every Chebyshev piece, and the accuracy a piece must reach (its last coefficients
// against the size of the function).
constexpr int kDegree = 20;
constexpr double kTailTolerance = 1e-12;
constexpr double kMinPieceWidth = 1e-4;

constexpr int kPrimaryFunctions = 4; // ln p, density, h, s

// Steps along the envelope: at most this far in ln K, ln T and ln p together, and in ln T alone;
// where the two phases' densities differ by less than a factor exp(kNearCritical), steps of
// kRatioStep in the ln of their ratio.
constexpr double kMaxArc = 0.3;
constexpr double kMaxLnT = 0.05;
constexpr double kNearCritical = 0.5;
constexpr double kRatioStep = 0.01;

} // namespace

TBlendSaturation::TBlendSaturation(const TMixtureModel& model, const std::string& name)
    : FName(name), FN(model.Size()), FR(model.GasConstant()), FTLow(model.TLowest()) {
  TMixtureEquilibrium eq(model);
  Trace(eq);
  Fit(eq, TBlendSide::Bubble);
  Fit(eq, TBlendSide::Dew);
}

int TBlendSaturation::Follow(const TMixtureEquilibrium& eq, TTwoPhase s, TSpec b, double stopLnT,
                             std::vector<TTracePoint>& out) {
  const int n = FN;
  const int iT = eq.IndexLnT(), iP = eq.IndexLnP();
  const int m = eq.Unknowns();
  const TSpec a{TSpecKind::Beta, 0.0};
  int crossing = -1; // index of the first point past the critical point
  double step = kMaxArc;
  for (int iter = 0;; ++iter) {
    if (iter > 4000)
      throw std::runtime_error(FName + ": the phase envelope does not close");
    TUnknowns du{};
    TJacobian jac;
    if (!eq.Sensitivity(s, a, b, du, jac))
      throw std::runtime_error(FName + ": the phase envelope cannot be followed");
    double norm = du[iT] * du[iT] + du[iP] * du[iP];
    for (int k = 0; k < n; ++k)
      norm += du[k] * du[k];
    norm = std::sqrt(norm);
    TUnknowns t{};
    for (int i = 0; i < m; ++i)
      t[i] = du[i] / norm;
    const double ratio = s.LnRhoL - s.LnRhoV; // the blend's phase against the other: > 0 on the bubble side
    // Keep going the same way along the envelope: first towards higher temperature, near the
    // critical point towards the dew side, elsewhere the way from the previous point.
    double dot = 0.0;
    if (iter == 0) {
      dot = t[iT];
    } else if (std::abs(ratio) < kNearCritical) {
      dot = t[n + 2] - t[n + 1];
    } else {
      const TTwoPhase& prev = out.back().State;
      dot = (s.LnT - prev.LnT) * t[iT] + (s.LnP - prev.LnP) * t[iP];
      for (int k = 0; k < n; ++k)
        dot += (s.LnK[k] - prev.LnK[k]) * t[k];
    }
    if (dot < 0.0)
      for (int i = 0; i < m; ++i)
        t[i] = -t[i];
    const double tRatio = t[n + 1] - t[n + 2];
    out.push_back({s, t});
    if (crossing >= 0 && s.LnT <= stopLnT)
      break;

    bool stepped = false;
    TTwoPhase next;
    TSpec nb;
    int crossTries = 0;
    for (int tries = 0; tries < 24 && !stepped; ++tries) {
      double st = 0.0;
      const bool nearCritical = std::abs(ratio) < kNearCritical && std::abs(tRatio) > 1e-12;
      if (nearCritical) {
        // Near the critical point the density ratio leads, in even steps; over the critical point
        // itself it jumps to as far beyond as it was before (further when that fails), never
        // landing on it.
        const double delta = kRatioStep * step / kMaxArc;
        double target = ratio - delta;
        if (ratio > 0.0 && target < 0.5 * delta)
          target = -std::max(ratio, 0.5 * kRatioStep) * (1.0 + 0.5 * crossTries++);
        st = (target - ratio) / tRatio;
        nb = {TSpecKind::DensityRatio, target};
      } else {
        st = std::min({step, kMaxArc, kMaxLnT / std::max(std::abs(t[iT]), 1e-12)});
      }
      TUnknowns u{};
      TMixtureEquilibrium::ToVector(s, n, u);
      for (int i = 0; i < m; ++i)
        u[i] += st * t[i];
      if (nb.Kind != TSpecKind::DensityRatio) {
        // The unknown that changes most along the envelope is held.
        int j = iT;
        for (int k = 0; k < n; ++k)
          if (std::abs(t[k]) > std::abs(t[j]))
            j = k;
        if (std::abs(t[iP]) > std::abs(t[j]))
          j = iP;
        if (j < n)
          nb = {TSpecKind::LnK, u[j], j};
        else
          nb = {j == iT ? TSpecKind::LnT : TSpecKind::LnP, u[j]};
      }
      next = s;
      TMixtureEquilibrium::FromVector(u, n, next);
      ++FSolves;
      TJacobian start = jac;
      stepped = eq.Solve(next, a, nb, false, &start);
      // A point far from the prediction has left the envelope for another solution.
      if (stepped) {
        TUnknowns v{};
        TMixtureEquilibrium::ToVector(next, n, v);
        double off = 0.0;
        for (int i = 0; i < m; ++i)
          if (i != n)
            off = std::max(off, std::abs(v[i] - u[i]));
        // (Held at a density ratio, the solve cannot reach the trivial solution.)
        stepped = off <= 0.3 * std::abs(st) + (nearCritical ? 0.05 : 1e-3);
      }
      if (!stepped) {
        step *= 0.5;
        nb = TSpec{};
      }
    }
    if (!stepped)
      throw std::runtime_error(FName + ": the phase envelope cannot be followed");
    if (crossing < 0 && ratio > 0.0 && next.LnRhoL - next.LnRhoV < 0.0)
      crossing = static_cast<int>(out.size());
    s = next;
    b = nb;
    step = std::min(step * 1.5, kMaxArc);
  }
  return crossing;
}

void TBlendSaturation::CriticalPoint(const std::vector<TTracePoint>& points, int crossing) {
  // Where the ratio of the two phases' densities passes one: the polynomial through two points on
  // either side.
  const int first = std::max(0, crossing - 2);
  const int last = std::min(static_cast<int>(points.size()) - 1, crossing + 1);
  auto ratio = [&](int i) { return points[i].State.LnRhoL - points[i].State.LnRhoV; };
  auto at = [&](auto value) {
    double sum = 0.0;
    for (int i = first; i <= last; ++i) {
      double w = 1.0;
      for (int j = first; j <= last; ++j)
        if (j != i)
          w *= (0.0 - ratio(j)) / (ratio(i) - ratio(j));
      sum += w * value(points[i].State);
    }
    return sum;
  };
  FTc = std::exp(at([](const TTwoPhase& s) { return s.LnT; }));
  FPc = std::exp(at([](const TTwoPhase& s) { return s.LnP; }));
  FRhoc = std::exp(at([](const TTwoPhase& s) { return 0.5 * (s.LnRhoL + s.LnRhoV); }));
  if (!std::isfinite(FTc) || !std::isfinite(FPc) || !std::isfinite(FRhoc))
    throw std::runtime_error(FName + ": the critical point cannot be located");
}

void TBlendSaturation::Trace(const TMixtureEquilibrium& eq) {
  // The bubble point at the lowest temperature; a little higher where the components' equations
  // give none there.
  TTwoPhase s;
  bool found = false;
  for (int i = 0; i <= 40 && !found; ++i) {
    ++FSolves;
    found = eq.BubblePoint(FTLow + i, s);
    if (found)
      FTLow += i;
  }
  if (!found)
    throw std::runtime_error(FName + ": no bubble point at the lowest temperatures");
  const double lnTLow = std::log(FTLow);

  // Round the whole envelope, in long steps away from the critical point and in short ones near
  // it.
  std::vector<TTracePoint> all;
  const int crossing = Follow(eq, s, {TSpecKind::LnT, s.LnT}, lnTLow, all);
  if (crossing < 1)
    throw std::runtime_error(FName + ": the phase envelope has no critical point");
  CriticalPoint(all, crossing);

  // The two sides by rising temperature, each as far as temperature and pressure keep rising
  // (near the critical point the bubble pressure of some blends passes a maximum first).
  auto rising = [](const std::vector<TTracePoint>& side, const TTracePoint& next) {
    return side.empty() || (next.State.LnT > side.back().State.LnT && next.State.LnP > side.back().State.LnP);
  };
  FBubbleTrace.clear();
  for (int i = 0; i < crossing && rising(FBubbleTrace, all[i]); ++i)
    FBubbleTrace.push_back(all[i]);
  FDewTrace.clear();
  for (int i = static_cast<int>(all.size()) - 1; i >= crossing && rising(FDewTrace, all[i]); --i)
    FDewTrace.push_back(all[i]);
  FTCricondentherm = FTc;
  for (const TTracePoint& pt : all)
    FTCricondentherm = std::max(FTCricondentherm, std::exp(pt.State.LnT));
  const double bubbleEnd = std::exp(FBubbleTrace.back().State.LnT);
  const double dewEnd = std::exp(FDewTrace.back().State.LnT);
  FTTop = std::min({FTc, bubbleEnd, dewEnd}) - kCriticalMargin;
  if (!(FTTop > FTLow + 1.0) || FBubbleTrace.size() < 2 || FDewTrace.size() < 2)
    throw std::runtime_error(FName + ": the saturation curves are too short");

  // The envelope near the top and above it, for deciding the phase of states there.
  const double bandStart = std::log(FTTop - 1.0);
  for (const TTracePoint& pt : all) {
    if (pt.State.LnT < bandStart)
      continue;
    FBandT.push_back(std::exp(pt.State.LnT));
    FBandLnP.push_back(pt.State.LnP);
  }
}

bool TBlendSaturation::StartAt(TBlendSide side, double T, TTwoPhase& state) const {
  const std::vector<TTracePoint>& trace = side == TBlendSide::Bubble ? FBubbleTrace : FDewTrace;
  const double lnT = std::log(T);
  auto it = std::upper_bound(trace.begin(), trace.end(), lnT,
                             [](double v, const TTracePoint& pt) { return v < pt.State.LnT; });
  std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(it - trace.begin()), 1, trace.size() - 1);
  const TTwoPhase& a = trace[i - 1].State;
  const TTwoPhase& b = trace[i].State;
  const double w = std::clamp((lnT - a.LnT) / (b.LnT - a.LnT), 0.0, 1.0);
  TUnknowns ua{}, ub{};
  TMixtureEquilibrium::ToVector(a, FN, ua);
  TMixtureEquilibrium::ToVector(b, FN, ub);
  for (int k = 0; k < FN + 5; ++k)
    ua[k] += w * (ub[k] - ua[k]);
  TMixtureEquilibrium::FromVector(ua, FN, state);
  state.LnT = lnT;
  return true;
}

bool TBlendSaturation::SolveAt(const TMixtureEquilibrium& eq, TBlendSide side, double T, TTwoPhase& state) {
  const TSpec a{TSpecKind::Beta, 0.0};
  const TSpec b{TSpecKind::LnT, std::log(T)};
  const int s = static_cast<int>(side);
  StartAt(side, T, state);
  ++FSolves;
  bool ok = eq.Solve(state, a, b, true, &FJacobian[s]);
  if (!ok && FHaveLast[s]) {
    // From the last point solved on this side instead (usually a neighbour).
    state = FLastSolved[s];
    state.LnT = std::log(T);
    ++FSolves;
    FJacobian[s].Valid = false;
    ok = eq.Solve(state, a, b, true, &FJacobian[s]);
  }
  if (ok) {
    FLastSolved[s] = state;
    FHaveLast[s] = true;
  }
  return ok;
}

void TBlendSaturation::Fit(const TMixtureEquilibrium& eq, TBlendSide side) {
  const int functions = kPrimaryFunctions + FN + 1;
  std::vector<std::vector<TChebyshevPiece>> pieces(functions);
  std::map<double, std::vector<double>> solved;
  auto valuesAt = [&](double T) -> const std::vector<double>& {
    auto it = solved.find(T);
    if (it != solved.end())
      return it->second;
    TTwoPhase st;
    if (!SolveAt(eq, side, T, st))
      throw std::runtime_error(FName + ": no " + (side == TBlendSide::Bubble ? "bubble" : "dew") +
                               " point at " + std::to_string(T) + " K");
    // The blend's own phase sits in the liquid slot of the system (vapour fraction zero).
    std::vector<double> v{st.LnP, std::exp(st.LnRhoL), st.HL, st.SL};
    for (int k = 0; k < FN; ++k)
      v.push_back(st.LnK[k]);
    v.push_back(st.LnRhoV);
    return solved.emplace(T, std::move(v)).first->second;
  };
  // Piece [lo, hi]: accepted when the last coefficients of the primary functions are negligible
  // against the size of the function, halved otherwise. Close to the critical point the points
  // themselves carry more than rounding (the equilibrium is nearly singular there); where halving
  // no longer shrinks the last coefficients, that level is the accuracy reached.
  const TChebyshevTransform transform(kDegree);
  auto fitPiece = [&](auto&& self, double lo, double hi, double parentTail) -> void {
    std::vector<std::vector<double>> nodes(functions, std::vector<double>(kDegree + 1));
    for (int j = 0; j <= kDegree; ++j) {
      double T = j == 0 ? hi : (j == kDegree ? lo : 0.5 * (lo + hi) + 0.5 * (hi - lo) * ChebyshevNode(j, kDegree));
      const std::vector<double>& v = valuesAt(T);
      for (int f = 0; f < functions; ++f)
        nodes[f][j] = v[f];
    }
    std::vector<std::vector<double>> coef(functions);
    double tail = 0.0; // the largest of the primary functions, against the tolerance
    for (int f = 0; f < functions; ++f) {
      coef[f] = transform.Coefficients(nodes[f]);
      if (f >= kPrimaryFunctions)
        continue;
      double scale = 0.0;
      for (double v : nodes[f])
        scale = std::max(scale, std::abs(v));
      if (f == 0)
        scale = 1.0;
      else if (f == 2)
        scale += FR * FTc;
      else if (f == 3)
        scale += FR;
      const double last = std::max(std::abs(coef[f][kDegree]), std::abs(coef[f][kDegree - 1]));
      tail = std::max(tail, last / (kTailTolerance * scale));
    }
    const bool noiseLimited = parentTail > 0.0 && tail > 0.25 * parentTail;
    if (tail > 1.0 && !noiseLimited && hi - lo > kMinPieceWidth) {
      const double mid = 0.5 * (lo + hi);
      self(self, lo, mid, tail);
      self(self, mid, hi, tail);
      return;
    }
    for (int f = 0; f < functions; ++f)
      pieces[f].push_back({lo, hi, std::move(coef[f])});
  };
  // Pieces that shrink towards the top, where the curve nears the cricondentherm (the closest
  // singularity of both sides): each reaches about half its width short of it.
  std::vector<double> bounds{FTTop};
  const double singular = std::max(FTCricondentherm, FTTop + 0.5 * kCriticalMargin);
  while (bounds.back() > FTLow) {
    const double b = bounds.back();
    const double width = std::min(1.6 * (singular - b), 60.0);
    bounds.push_back(b - width < FTLow + 0.5 * width ? FTLow : b - width);
  }
  for (std::size_t i = bounds.size() - 1; i > 0; --i)
    fitPiece(fitPiece, bounds[i], bounds[i - 1], 0.0);
  TCurves& c = FCurves[static_cast<int>(side)];
  c.F.clear();
  for (int f = 0; f < functions; ++f)
    c.F.emplace_back(pieces[f]);
  c.Pieces = static_cast<int>(pieces[0].size());
}

bool TBlendSaturation::Pressure(double T, TBlendSide side, double& p, double* dpdT) const {
  if (!InRange(T))
    return false;
  const TChebyshevCurve& lnP = FCurves[static_cast<int>(side)].F[0];
  double slope = 0.0;
  p = std::exp(dpdT != nullptr ? lnP.ValueAndSlope(T, slope) : lnP.Value(T));
  if (dpdT)
    *dpdT = p * slope;
  return std::isfinite(p) && p > 0.0;
}

bool TBlendSaturation::Density(double T, TBlendSide side, double& rho) const {
  if (!InRange(T))
    return false;
  rho = FCurves[static_cast<int>(side)].F[1].Value(T);
  return std::isfinite(rho) && rho > 0.0;
}

bool TBlendSaturation::Caloric(double T, TBlendSide side, double& h, double& s) const {
  if (!InRange(T))
    return false;
  const TCurves& c = FCurves[static_cast<int>(side)];
  h = c.F[2].Value(T);
  s = c.F[3].Value(T);
  return std::isfinite(h) && std::isfinite(s);
}

bool TBlendSaturation::Incipient(double T, TBlendSide side, TComposition& lnK, double& rho) const {
  if (!InRange(T))
    return false;
  const TCurves& c = FCurves[static_cast<int>(side)];
  for (int k = 0; k < FN; ++k)
    lnK[k] = c.F[kPrimaryFunctions + k].Value(T);
  rho = std::exp(c.F[kPrimaryFunctions + FN].Value(T));
  return std::isfinite(rho);
}

bool TBlendSaturation::InsideEnvelope(double T, double p) const {
  if (T > FTCricondentherm || !(p > 0.0))
    return false;
  const double lnp = std::log(p);
  // Crossings of the isotherm with the envelope above p: an odd number means inside.
  int above = 0;
  for (std::size_t i = 1; i < FBandT.size(); ++i) {
    const double t0 = FBandT[i - 1], t1 = FBandT[i];
    if ((t0 <= T) == (t1 <= T))
      continue;
    const double w = (T - t0) / (t1 - t0);
    if (FBandLnP[i - 1] + w * (FBandLnP[i] - FBandLnP[i - 1]) > lnp)
      ++above;
  }
  return above % 2 == 1;
}

bool TBlendSaturation::EnvelopeTemperatures(double p, double& tLow, double& tHigh) const {
  if (!(p > 0.0))
    return false;
  const double lnp = std::log(p);
  bool any = false;
  for (std::size_t i = 1; i < FBandT.size(); ++i) {
    const double l0 = FBandLnP[i - 1], l1 = FBandLnP[i];
    if ((l0 <= lnp) == (l1 <= lnp))
      continue;
    const double w = (lnp - l0) / (l1 - l0);
    const double T = FBandT[i - 1] + w * (FBandT[i] - FBandT[i - 1]);
    tLow = any ? std::min(tLow, T) : T;
    tHigh = any ? std::max(tHigh, T) : T;
    any = true;
  }
  return any;
}

} // namespace frostprops
