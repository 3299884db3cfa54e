#include "properties/UNumericSolvers.h"

#include <cmath>

namespace fp {

namespace {

// Relaxed Newton steps with a forward-difference slope and no bounds. X holds the last iterate
// whatever the outcome.
bool FallbackIteration(double& X, int MaxIter, double Tol, TRootFunction F) {
  const double h = 0.1 * Tol;
  bool success = false;
  int k = 1;
  do {
    const double xk = X;
    const double fk = F(xk);
    const double slope = (F(xk + h) - fk) / h;
    if (std::fabs(fk) < Tol)
      success = true;
    // A flat difference slope gives no step direction; stop instead of dividing by zero.
    if (slope == 0.0 || !std::isfinite(slope))
      return success;
    const double relax = k <= 2 ? 0.4 : 0.5;
    X = xk - relax * fk / slope;
    ++k;
  } while (!success && k <= MaxIter);
  return success;
}

struct TBracket {
  double XMin;
  double XMax;
  bool LowKnown;
  bool HighKnown;

  bool Bracketed() const { return LowKnown && HighKnown; }

  void Update(double x, double f, double direction) {
    if (f * direction > 0.0) {
      if (x < XMax) {
        XMax = x;
        HighKnown = true;
      }
    } else if (x > XMin) {
      XMin = x;
      LowKnown = true;
    }
  }
};

} // namespace

bool NewtonRaphson(double& X, int MaxIter, bool AllowFallback, double Tol, TRootFunction F, double XMin,
                   double XMax) {
  TBracket bracket{XMin, XMax, XMin != NoLowerBound, XMax != NoUpperBound};
  const double x0 = X;
  const double f0 = F(x0);

  // Probe outward until F changes; a function flat over all probes has no secant to follow.
  double x1 = x0;
  double f1 = f0;
  double dx = 0.0;
  double df = 0.0;
  bool moved = false;
  for (int j = 1; j <= 11; ++j) {
    x1 = x0 * (1.0 + 0.01 * j) + 0.001 * j * j;
    f1 = F(x1);
    dx = x1 - x0;
    df = f1 - f0;
    if (std::fabs(df) > 1e-20 * std::fabs(dx)) {
      moved = true;
      break;
    }
  }
  if (!moved) {
    X = x0;
    return FallbackIteration(X, MaxIter, Tol, F);
  }

  const double direction = dx * df > 0.0 ? 1.0 : -1.0;
  bracket.Update(x1, f1, direction);

  for (int i = 1;; ++i) {
    const double ratio = std::fabs(df) > 1e-20 * std::fabs(dx) ? dx / df : direction;
    double x2 = x1 - f1 * ratio;
    if (bracket.Bracketed() && (x2 < bracket.XMin || x2 > bracket.XMax))
      x2 = (bracket.XMin + bracket.XMax) / 2.0;
    double f2 = F(x2);
    if (std::fabs(f2) > std::fabs(f1)) {
      x2 = x1 + 0.2 * (x2 - x1);
      f2 = F(x2);
    }
    if (std::fabs(f2) < Tol) {
      X = x2;
      return true;
    }
    if (i > MaxIter)
      break;
    bracket.Update(x2, f2, direction);
    dx = x2 - x1;
    df = f2 - f1;
    x1 = x2;
    f1 = f2;
  }

  X = x0;
  if (bracket.Bracketed() || !AllowFallback)
    return false;
  return FallbackIteration(X, MaxIter, Tol, F);
}

bool NewtonRaphson2D(std::array<double, 2>& X, int MaxIter, double Tol, TRootFunction2D F) {
  std::array<double, 2> R{};
  F(X, R);
  int steps = 0;
  for (;;) {
    double J[2][2];
    for (int j = 0; j < 2; ++j) {
      double h = 1e-4 * std::fabs(X[j]);
      if (h == 0.0)
        h = 1e-4;
      const double saved = X[j];
      X[j] = saved + h;
      std::array<double, 2> Rh{};
      F(X, Rh);
      X[j] = saved;
      J[0][j] = (Rh[0] - R[0]) / h;
      J[1][j] = (Rh[1] - R[1]) / h;
    }
    const double det = J[0][0] * J[1][1] - J[1][0] * J[0][1];
    std::array<double, 2> step{1e-4, 1e-4};
    if (std::fabs(det) > 1e-12) {
      step[0] = (R[1] * J[0][1] - R[0] * J[1][1]) / det;
      step[1] = (R[0] * J[1][0] - R[1] * J[0][0]) / det;
    }
    X[0] += 0.1 * step[0];
    X[1] += 0.1 * step[1];
    F(X, R);
    ++steps;
    if (R[0] * R[0] + R[1] * R[1] < Tol || steps > MaxIter)
      break;
  }
  return steps <= MaxIter;
}

} // namespace fp
