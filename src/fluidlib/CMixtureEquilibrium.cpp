#include "CMixtureEquilibrium.h"

#include <algorithm>
#include <cmath>

namespace frostprops {

namespace {


// Step of the forward differences of the Jacobian (the unknowns are logarithms and a fraction).
constexpr double kDiffStep = 1e-7;
// A Newton step this small leaves the solution exact to rounding.
constexpr double kStepTolerance = 1e-11;
// Phases whose densities differ by less than this (in ln) are one phase: the trivial solution,
// or a state too close to the critical point to tell the phases apart.
constexpr double kSamePhase = 1e-4;

} // namespace

bool SolveLinear(double* a, double* b, int n) {
  for (int c = 0; c < n; ++c) {
    int piv = c;
    for (int r = c + 1; r < n; ++r)
      if (std::abs(a[r * n + c]) > std::abs(a[piv * n + c]))
        piv = r;
    if (!(std::abs(a[piv * n + c]) > 0.0) || !std::isfinite(a[piv * n + c]))
      return false;
    if (piv != c) {
      for (int k = 0; k < n; ++k)
        std::swap(a[c * n + k], a[piv * n + k]);
      std::swap(b[c], b[piv]);
    }
    for (int r = c + 1; r < n; ++r) {
      double f = a[r * n + c] / a[c * n + c];
      if (f == 0.0)
        continue;
      for (int k = c; k < n; ++k)
        a[r * n + k] -= f * a[c * n + k];
      b[r] -= f * b[c];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    double s = b[r];
    for (int k = r + 1; k < n; ++k)
      s -= a[r * n + k] * b[k];
    b[r] = s / a[r * n + r];
    if (!std::isfinite(b[r]))
      return false;
  }
  return true;
}

void TMixtureEquilibrium::ToVector(const TTwoPhase& s, int n, TUnknowns& u) {
  for (int k = 0; k < n; ++k)
    u[k] = s.LnK[k];
  u[n] = s.Beta;
  u[n + 1] = s.LnRhoL;
  u[n + 2] = s.LnRhoV;
  u[n + 3] = s.LnT;
  u[n + 4] = s.LnP;
}

void TMixtureEquilibrium::FromVector(const TUnknowns& u, int n, TTwoPhase& s) {
  for (int k = 0; k < n; ++k)
    s.LnK[k] = u[k];
  s.Beta = u[n];
  s.LnRhoL = u[n + 1];
  s.LnRhoV = u[n + 2];
  s.LnT = u[n + 3];
  s.LnP = u[n + 4];
}

namespace {

bool NeedsCaloric(const TSpec& s) { return s.Kind == TSpecKind::H || s.Kind == TSpecKind::S; }

} // namespace

bool TMixtureEquilibrium::Residuals(const TUnknowns& u, const TSpec& a, const TSpec& b, bool caloric,
                                    TPhases& ph, TUnknowns& e) const {
  const int n = FModel.Size();
  const TComposition& z = FModel.Z();
  const double beta = u[n];
  const double rhoL = std::exp(u[n + 1]);
  const double rhoV = std::exp(u[n + 2]);
  const double T = std::exp(u[n + 3]);
  const double p = std::exp(u[n + 4]);
  TComposition x{}, y{};
  double sx = 0.0, sy = 0.0;
  for (int k = 0; k < n; ++k) {
    const double K = std::exp(u[k]);
    const double den = 1.0 + beta * (K - 1.0);
    if (!(den > 0.0) || !std::isfinite(K))
      return false;
    x[k] = z[k] / den;
    y[k] = K * x[k];
    sx += x[k];
    sy += y[k];
  }
  for (int k = 0; k < n; ++k) {
    ph.X[k] = x[k] / sx;
    ph.Y[k] = y[k] / sy;
  }
  ph.SX = sx;
  ph.SY = sy;
  if (!FModel.Evaluate(T, rhoL, ph.X, caloric, ph.WorkL, ph.L) || !FModel.Evaluate(T, rhoV, ph.Y, caloric, ph.WorkV, ph.V))
    return false;
  for (int k = 0; k < n; ++k)
    e[k] = ph.V.LnF[k] - ph.L.LnF[k];
  e[n] = sy - sx;
  const double R = FModel.GasConstant();
  double Tr = 0.0, rhor = 0.0;
  FModel.Reducing(z, Tr, rhor);
  e[n + 1] = (ph.L.P - p) / (R * T * rhor);
  e[n + 2] = (ph.V.P - p) / (R * T * rhor);
  auto held = [&](const TSpec& s) {
    const double liquid = (1.0 - beta) * sx, vapour = beta * sy;
    switch (s.Kind) {
    case TSpecKind::Beta: return beta - s.Value;
    case TSpecKind::LnT: return u[n + 3] - s.Value;
    case TSpecKind::LnP: return u[n + 4] - s.Value;
    case TSpecKind::LnK: return u[s.Index] - s.Value;
    case TSpecKind::DensityRatio: return u[n + 1] - u[n + 2] - s.Value;
    case TSpecKind::H: return (liquid * ph.L.H + vapour * ph.V.H - s.Value) / (R * Tr);
    case TSpecKind::S: return (liquid * ph.L.S + vapour * ph.V.S - s.Value) / R;
    case TSpecKind::V: return (liquid / rhoL + vapour / rhoV - s.Value) * rhor;
    }
    return 0.0;
  };
  e[n + 3] = held(a);
  e[n + 4] = held(b);
  for (int k = 0; k < n + 5; ++k)
    if (!std::isfinite(e[k]))
      return false;
  return true;
}

// The unknown a condition holds, or -1 when it holds a property of the blend.
int PinnedUnknown(const TSpec& s, int n) {
  switch (s.Kind) {
  case TSpecKind::Beta: return n;
  case TSpecKind::LnT: return n + 3;
  case TSpecKind::LnP: return n + 4;
  case TSpecKind::LnK: return s.Index;
  default: return -1;
  }
}

bool TMixtureEquilibrium::Jacobian(const TUnknowns& u, const TSpec& a, const TSpec& b, const TPhases& base,
                                   const TUnknowns& e0, double* jac, bool pinned) const {
  const int n = FModel.Size();
  const int m = Unknowns();
  const bool caloric = NeedsCaloric(a) || NeedsCaloric(b);
  TPhases& trial = FTrial;
  // An unknown held at its value by a condition does not move: its column only needs the
  // condition's own row.
  const int pinA = pinned ? PinnedUnknown(a, n) : -1, pinB = pinned ? PinnedUnknown(b, n) : -1;
  for (int j = 0; j < m; ++j) {
    if ((j == pinA && u[j] == a.Value) || (j == pinB && u[j] == b.Value)) {
      for (int i = 0; i < m; ++i)
        jac[i * m + j] = 0.0;
      jac[(j == pinA ? n + 3 : n + 4) * m + j] = 1.0;
      continue;
    }
    TUnknowns up = u;
    up[j] += kDiffStep;
    TUnknowns e{};
    if (!Residuals(up, a, b, caloric, trial, e)) {
      // One-sided the other way where the step leaves the model's domain.
      up[j] = u[j] - kDiffStep;
      if (!Residuals(up, a, b, caloric, trial, e))
        return false;
      for (int i = 0; i < m; ++i)
        jac[i * m + j] = (e0[i] - e[i]) / kDiffStep;
      continue;
    }
    for (int i = 0; i < m; ++i)
      jac[i * m + j] = (e[i] - e0[i]) / kDiffStep;
  }
  return true;
}

bool TMixtureEquilibrium::Solve(TTwoPhase& state, const TSpec& a, const TSpec& b, bool caloric,
                                TJacobian* reuse) const {
  const int n = FModel.Size();
  const int m = Unknowns();
  const bool needCaloric = caloric || NeedsCaloric(a) || NeedsCaloric(b);
  TUnknowns u{}, e{};
  ToVector(state, n, u);
  TPhases& ph = FPhases;
  if (!Residuals(u, a, b, needCaloric, ph, e))
    return false;
  auto norm = [m](const TUnknowns& v) {
    double w = 0.0;
    for (int i = 0; i < m; ++i)
      w = std::max(w, std::abs(v[i]));
    return w;
  };
  std::array<double, kMaxUnknowns * kMaxUnknowns> jac{};
  bool fresh = false;
  // A Jacobian handed over from a neighbouring solve serves where the rows of both
  // conditions are known exactly (they may belong to other conditions there).
  auto specRow = [&](const TSpec& cond, int row) {
    double* r = jac.data() + row * m;
    const int pin = PinnedUnknown(cond, n);
    if (pin < 0 && cond.Kind != TSpecKind::DensityRatio)
      return false;
    for (int j = 0; j < m; ++j)
      r[j] = j == pin ? 1.0 : 0.0;
    if (cond.Kind == TSpecKind::DensityRatio) {
      r[n + 1] = 1.0;
      r[n + 2] = -1.0;
    }
    return true;
  };
  bool reused = false;
  if (reuse != nullptr && reuse->Valid && reuse->Size == m) {
    jac = reuse->A;
    reused = specRow(a, n + 3) && specRow(b, n + 4);
    if (!reused && reuse->HasRows && reuse->RowsA == a.Kind && reuse->RowsB == b.Kind) {
      jac = reuse->A;
      reused = true;
    }
  }
  if (!reused) {
    if (!Jacobian(u, a, b, ph, e, jac.data(), true))
      return false;
    fresh = true;
  }
  bool converged = false;
  for (int iter = 0; iter < 60 && !converged; ++iter) {
    std::array<double, kMaxUnknowns * kMaxUnknowns> lu = jac;
    TUnknowns d{};
    for (int i = 0; i < m; ++i)
      d[i] = -e[i];
    bool solved = SolveLinear(lu.data(), d.data(), m);
    if (!solved) {
      if (fresh || !Jacobian(u, a, b, ph, e, jac.data(), true))
        return false;
      fresh = true;
      continue;
    }
    // Long steps are shortened: the logarithms of K, the densities, T and p.
    double scale = 1.0;
    for (int k = 0; k < n; ++k)
      scale = std::min(scale, 1.0 / std::max(std::abs(d[k]), 1e-300));
    scale = std::min({scale, 0.5 / std::max(std::abs(d[n + 1]), 1e-300), 0.5 / std::max(std::abs(d[n + 2]), 1e-300),
                      0.05 / std::max(std::abs(d[n + 3]), 1e-300), 0.5 / std::max(std::abs(d[n + 4]), 1e-300)});
    bool stepped = false;
    TUnknowns ut{}, et{};
    for (int tries = 0; tries < 12 && !stepped; ++tries) {
      ut = u;
      for (int i = 0; i < m; ++i)
        ut[i] += scale * d[i];
      stepped = Residuals(ut, a, b, needCaloric, ph, et);
      if (!stepped)
        scale *= 0.5;
    }
    if (!stepped)
      return false;
    const double stepSize = norm(d) * scale;
    // Done when the step is negligible, or when the residuals reach rounding: near the critical
    // point the system is nearly singular and its steps stay above rounding, while the residuals
    // stop falling at their noise level.
    if ((stepSize <= kStepTolerance && norm(et) <= 1e-9) || norm(et) <= 1e-14 ||
        (norm(et) <= 1e-11 && norm(et) >= 0.5 * norm(e))) {
      u = ut;
      e = et;
      converged = true;
      break;
    }
    if (!fresh && norm(et) > 0.5 * norm(e)) {
      // An old Jacobian that no longer leads: work it out afresh where we stand.
      if (!Residuals(u, a, b, needCaloric, ph, e) || !Jacobian(u, a, b, ph, e, jac.data(), true))
        return false;
      fresh = true;
      continue;
    }
    // Broyden's update of the Jacobian by the step just taken.
    double dd = 0.0;
    TUnknowns du{};
    for (int i = 0; i < m; ++i) {
      du[i] = ut[i] - u[i];
      dd += du[i] * du[i];
    }
    if (dd > 0.0) {
      for (int i = 0; i < m; ++i) {
        double r = et[i] - e[i];
        for (int j = 0; j < m; ++j)
          r -= jac[i * m + j] * du[j];
        r /= dd;
        for (int j = 0; j < m; ++j)
          jac[i * m + j] += r * du[j];
      }
    }
    fresh = false;
    u = ut;
    e = et;
  }
  if (!converged)
    return false;
  if (reuse != nullptr) {
    reuse->Valid = true;
    reuse->Size = m;
    reuse->A = jac;
    reuse->HasRows = true;
    reuse->RowsA = a.Kind;
    reuse->RowsB = b.Kind;
  }
  // Both phases mechanically stable, and not one phase twice.
  if (!(ph.L.DpDrho > 0.0) || !(ph.V.DpDrho > 0.0))
    return false;
  if (std::abs(u[n + 1] - u[n + 2]) < kSamePhase)
    return false;
  FromVector(u, n, state);
  state.X = ph.X;
  state.Y = ph.Y;
  state.HL = ph.L.H;
  state.HV = ph.V.H;
  state.SL = ph.L.S;
  state.SV = ph.V.S;
  return true;
}

bool TMixtureEquilibrium::Sensitivity(const TTwoPhase& state, const TSpec& a, const TSpec& b, TUnknowns& du,
                                      TJacobian& jacobian) const {
  const int n = FModel.Size();
  const int m = Unknowns();
  TUnknowns u{}, e{};
  ToVector(state, n, u);
  TPhases& ph = FPhases;
  const bool caloric = NeedsCaloric(a) || NeedsCaloric(b);
  if (!Residuals(u, a, b, caloric, ph, e))
    return false;
  jacobian.Valid = false;
  if (!Jacobian(u, a, b, ph, e, jacobian.A.data(), false))
    return false;
  jacobian.Valid = true;
  jacobian.Size = m;
  jacobian.HasRows = true;
  jacobian.RowsA = a.Kind;
  jacobian.RowsB = b.Kind;
  std::array<double, kMaxUnknowns * kMaxUnknowns> lu = jacobian.A;
  du.fill(0.0);
  du[m - 1] = 1.0; // d(residual of b)/d(its value) = -1
  return SolveLinear(lu.data(), du.data(), m);
}

bool TMixtureEquilibrium::BubblePoint(double T, TTwoPhase& state) const {
  const int n = FModel.Size();
  const TComposition& z = FModel.Z();
  // Wilson's estimate of the bubble pressure: sum z_k K_k = 1.
  double p = 0.0;
  for (int k = 0; k < n; ++k)
    p += z[k] * FModel.WilsonK(k, T, 1.0);
  if (!(p > 0.0) || !std::isfinite(p))
    return false;
  TComposition K{};
  for (int k = 0; k < n; ++k)
    K[k] = FModel.WilsonK(k, T, p);
  TMixtureWork wl, wv;
  double rhoL = 0.0, rhoV = 0.0;
  // Successive substitution of the equilibrium ratios, the pressure following sum z_k K_k.
  bool settled = false;
  for (int iter = 0; iter < 200 && !settled; ++iter) {
    TComposition y{};
    double sy = 0.0;
    for (int k = 0; k < n; ++k)
      sy += K[k] * z[k];
    for (int k = 0; k < n; ++k)
      y[k] = K[k] * z[k] / sy;
    if (!FModel.Density(T, p, z, true, rhoL, wl, rhoL) || !FModel.Density(T, p, y, false, rhoV, wv, rhoV))
      return false;
    TPhasePoint L, V;
    if (!FModel.Evaluate(T, rhoL, z, false, wl, L) || !FModel.Evaluate(T, rhoV, y, false, wv, V))
      return false;
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
      K[k] = std::exp(L.LnF[k] - std::log(z[k]) - V.LnF[k] + std::log(y[k]));
      sum += K[k] * z[k];
    }
    if (!std::isfinite(sum) || !(sum > 0.0))
      return false;
    p *= sum;
    settled = std::abs(sum - 1.0) < 1e-9;
  }
  if (!settled)
    return false;
  for (int k = 0; k < n; ++k)
    state.LnK[k] = std::log(K[k]);
  state.Beta = 0.0;
  state.LnRhoL = std::log(rhoL);
  state.LnRhoV = std::log(rhoV);
  state.LnT = std::log(T);
  state.LnP = std::log(p);
  return Solve(state, {TSpecKind::Beta, 0.0}, {TSpecKind::LnT, std::log(T)}, false);
}

const TJacobian* TFlashStarts::Nearest(double T, double beta) const {
  if (Temperatures <= 0)
    return nullptr;
  const int i = std::clamp(static_cast<int>(std::lround((T - TLow) / Step)), 0, Temperatures - 1);
  const TJacobian& j = Jacobians[2 * i + (beta < 0.5 ? 0 : 1)];
  return j.Valid ? &j : nullptr;
}

} // namespace frostprops
