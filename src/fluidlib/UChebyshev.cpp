#include "UChebyshev.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frostprops {

TChebyshevCurve::TChebyshevCurve(const std::vector<TChebyshevPiece>& pieces) {
  for (const TChebyshevPiece& piece : pieces) {
    if (FBounds.empty())
      FBounds.push_back(piece.TMin);
    FBounds.push_back(piece.TMax);
    FStart.push_back(static_cast<int>(FCoef.size()));
    FCoef.insert(FCoef.end(), piece.C.begin(), piece.C.end());
  }
  FStart.push_back(static_cast<int>(FCoef.size()));
}

int TChebyshevCurve::PieceOf(double x) const {
  // The first piece whose upper bound is not below x.
  auto it = std::lower_bound(FBounds.begin() + 1, FBounds.end() - 1, x);
  return static_cast<int>(it - (FBounds.begin() + 1));
}

double TChebyshevCurve::Value(double x) const {
  int i = PieceOf(x);
  double lo = FBounds[i], hi = FBounds[i + 1];
  double y = (2.0 * x - (hi + lo)) / (hi - lo);
  const double* c = FCoef.data() + FStart[i];
  int n = FStart[i + 1] - FStart[i];
  // Clenshaw recurrence.
  double b1 = 0.0, b2 = 0.0;
  for (int k = n - 1; k >= 1; --k) {
    double b0 = 2.0 * y * b1 - b2 + c[k];
    b2 = b1;
    b1 = b0;
  }
  return y * b1 - b2 + c[0];
}

double TChebyshevCurve::ValueAndSlope(double x, double& slope) const {
  int i = PieceOf(x);
  double lo = FBounds[i], hi = FBounds[i + 1];
  double y = (2.0 * x - (hi + lo)) / (hi - lo);
  const double* c = FCoef.data() + FStart[i];
  int n = FStart[i + 1] - FStart[i];
  // T_k by their recurrence, dT_k/dy = k U_{k-1} with the U recurrence alongside.
  double value = c[0], dvalue = 0.0;
  double tPrev = 1.0, t = y;   // T_0, T_1
  double uPrev = 0.0, u = 1.0; // U_{-1}, U_0
  for (int k = 1; k < n; ++k) {
    value += c[k] * t;
    dvalue += c[k] * k * u;
    double tNext = 2.0 * y * t - tPrev;
    double uNext = 2.0 * y * u - uPrev;
    tPrev = t;
    t = tNext;
    uPrev = u;
    u = uNext;
  }
  slope = dvalue * 2.0 / (hi - lo);
  return value;
}

double ChebyshevNode(int j, int n) { return std::cos(std::numbers::pi * j / n); }

TChebyshevTransform::TChebyshevTransform(int degree) : FDegree(degree) {
  const int n = degree;
  FCosines.resize(2 * std::max(n, 1));
  for (int m = 0; m < 2 * n; ++m)
    FCosines[m] = std::cos(std::numbers::pi * m / n);
}

double TChebyshevTransform::Coefficient(const std::vector<double>& values, int k) const {
  const int n = FDegree;
  if (n < 1)
    return k == 0 ? values[0] : 0.0;
  // Discrete cosine transform on the extreme points, the end values weighted by one half.
  double sum = 0.0;
  int m = 0; // j k modulo 2 n
  for (int j = 0; j <= n; ++j) {
    double w = (j == 0 || j == n) ? 0.5 : 1.0;
    sum += w * values[j] * FCosines[m];
    m += k;
    if (m >= 2 * n)
      m -= 2 * n;
  }
  const double c = 2.0 * sum / n;
  return k == 0 || k == n ? 0.5 * c : c;
}

std::vector<double> TChebyshevTransform::Coefficients(const std::vector<double>& values) const {
  std::vector<double> c(values.size());
  for (std::size_t k = 0; k < values.size(); ++k)
    c[k] = Coefficient(values, static_cast<int>(k));
  return c;
}

std::vector<double> ChebyshevFromNodes(const std::vector<double>& values) {
  return TChebyshevTransform(static_cast<int>(values.size()) - 1).Coefficients(values);
}

namespace {

// A tail this many times the tolerance is no longer taken for rounding noise, unless the fit has
// evaluated the functions as often as the caller allows.
constexpr double kNoiseLevel = 1e3;

} // namespace

std::vector<std::vector<TChebyshevPiece>> FitChebyshevPieces(
    const std::function<bool(double, std::vector<double>&)>& values, int count, double lo, double hi, int degree,
    double tolerance, double minWidth, int maxEvaluations, const std::vector<double>* floors) {
  std::vector<std::vector<TChebyshevPiece>> pieces(count);
  std::vector<double> v(count);
  const TChebyshevTransform transform(degree);
  bool ok = true;
  int evaluations = 0;
  auto fitPiece = [&](auto&& self, double a, double b, double parentTail) -> void {
    std::vector<std::vector<double>> nodes(count, std::vector<double>(degree + 1));
    for (int j = 0; j <= degree && ok; ++j) {
      const double x = j == 0 ? b : (j == degree ? a : 0.5 * (a + b) + 0.5 * (b - a) * ChebyshevNode(j, degree));
      ok = values(x, v);
      ++evaluations;
      for (int f = 0; f < count && ok; ++f)
        nodes[f][j] = v[f];
    }
    if (!ok)
      return;
    double tail = 0.0;
    for (int f = 0; f < count; ++f) {
      double scale = floors != nullptr ? (*floors)[f] : 0.0;
      for (double y : nodes[f])
        scale = std::max(scale, std::abs(y));
      const double last =
          std::max(std::abs(transform.Coefficient(nodes[f], degree)), std::abs(transform.Coefficient(nodes[f], degree - 1)));
      tail = std::max(tail, scale > 0.0 ? last / (tolerance * scale) : 0.0);
    }
    // Rounding noise in the values keeps the tail near the tolerance however short the piece; a
    // tail far above it comes from a kink or a step of the function (a correlation that switches
    // its form), which halving isolates, as long as the work stays within bounds.
    const bool noiseLimited = (tail < kNoiseLevel || evaluations > maxEvaluations) && parentTail > 0.0 &&
                              tail > 0.25 * parentTail;
    if (tail > 1.0 && !noiseLimited && b - a > minWidth) {
      self(self, a, 0.5 * (a + b), tail);
      self(self, 0.5 * (a + b), b, tail);
      return;
    }
    for (int f = 0; f < count; ++f)
      pieces[f].push_back({a, b, transform.Coefficients(nodes[f])});
  };
  fitPiece(fitPiece, lo, hi, 0.0);
  if (!ok)
    pieces.clear();
  return pieces;
}

std::vector<TChebyshevCurve> FitChebyshevCurves(const std::function<bool(double, std::vector<double>&)>& values,
                                                int count, double lo, double hi, int degree, double tolerance,
                                                double minWidth) {
  std::vector<TChebyshevCurve> curves;
  for (const std::vector<TChebyshevPiece>& p : FitChebyshevPieces(values, count, lo, hi, degree, tolerance, minWidth))
    curves.emplace_back(p);
  return curves;
}

namespace {

constexpr int kScanPoints = 64;
constexpr int kSeriesDegree = 12;
constexpr double kSeriesTolerance = 1e-10;
constexpr double kSeriesMinWidth = 0.05;

} // namespace

std::vector<TChebyshevCurve> FitTemperatureSeries(const std::function<bool(double, std::vector<double>&)>& values,
                                                  int count, double lo, double hi, double& low) {
  std::vector<double> v(count);
  low = hi;
  for (int i = kScanPoints; i >= 0 && values(lo + (hi - lo) * i / kScanPoints, v); --i)
    low = lo + (hi - lo) * i / kScanPoints;
  std::vector<TChebyshevCurve> curves;
  if (low < hi)
    curves = FitChebyshevCurves(values, count, low, hi, kSeriesDegree, kSeriesTolerance, kSeriesMinWidth);
  if (curves.empty())
    low = hi;
  return curves;
}

} // namespace frostprops
