#include "properties/UMath.h"

#include <algorithm>
#include <cmath>

namespace fp {

bool SameValue(double A, double B) {
  const double tolerance = std::max(std::min(std::fabs(A), std::fabs(B)) * FuzzTolerance, FuzzTolerance);
  if (A > B)
    return (A - B) <= tolerance;
  return (B - A) <= tolerance;
}

bool IsZero(double A) { return std::fabs(A) <= FuzzTolerance; }

int CompareValue(double A, double B) {
  if (SameValue(A, B))
    return 0;
  return A < B ? -1 : 1;
}

std::int64_t Round(double X) { return static_cast<std::int64_t>(std::nearbyint(X)); }

std::int64_t Trunc(double X) { return static_cast<std::int64_t>(std::trunc(X)); }

double Frac(double X) { return X - std::trunc(X); }

} // namespace fp
