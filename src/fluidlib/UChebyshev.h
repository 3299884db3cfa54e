#pragma once
// A curve over temperature made of Chebyshev expansions on adjoining intervals, as the saturation
// pressure and densities of a pure fluid are stored: cheap to evaluate, exact to the equation of
// state within rounding.

#include <functional>
#include <vector>

#include "UFluidFile.h"

namespace frostprops {

class TChebyshevCurve {
public:
  TChebyshevCurve() = default;
  explicit TChebyshevCurve(const std::vector<TChebyshevPiece>& pieces);

  bool Empty() const { return FBounds.empty(); }
  double XMin() const { return FBounds.front(); }
  double XMax() const { return FBounds.back(); }

  // Value at x inside [XMin, XMax] (a point a little outside uses the end piece).
  double Value(double x) const;
  // Value and first derivative at x.
  double ValueAndSlope(double x, double& slope) const;
  // The lower end of the piece that holds x.
  double PieceLow(double x) const { return FBounds[PieceOf(x)]; }

private:
  int PieceOf(double x) const;

  std::vector<double> FBounds;  // piece i spans FBounds[i]..FBounds[i + 1]
  std::vector<int> FStart;      // first coefficient of piece i in FCoef; FStart[n] = size
  std::vector<double> FCoef;
};

// The node x_j = cos(pi j / n) of [-1, 1], j = 0..n (x_0 = 1 is the upper end of a piece).
double ChebyshevNode(int j, int n);

// Coefficients of the expansion of degree n that passes through values[j] at ChebyshevNode(j, n).
std::vector<double> ChebyshevFromNodes(const std::vector<double>& values);

// The same for many functions of one degree: all coefficients, or the one of degree k.
class TChebyshevTransform {
public:
  explicit TChebyshevTransform(int degree);
  double Coefficient(const std::vector<double>& values, int k) const;
  std::vector<double> Coefficients(const std::vector<double>& values) const;

private:
  int FDegree;
  std::vector<double> FCosines; // cos(pi m / degree), m = 0 .. 2 degree - 1
};

// Expansions of degree `degree` of `count` smooth functions of x on common pieces over [lo, hi]:
// values(x, out) fills out[0..count-1] and is false where the functions give no value. A piece is
// halved until the last two coefficients of every function fall below tolerance times the
// largest value of that function on the piece, down to pieces of minWidth, or until halving no
// longer shrinks them (values that carry rounding noise). Empty when values fails at a node.
std::vector<TChebyshevCurve> FitChebyshevCurves(const std::function<bool(double, std::vector<double>&)>& values,
                                                int count, double lo, double hi, int degree, double tolerance,
                                                double minWidth);
// The same fit as its pieces, function by function (all functions on the same pieces, by rising x).
// After maxEvaluations a piece whose tail no longer shrinks on halving counts as noise-limited
// whatever its tail. floors (when given, one per function): the tail of a function is held against
// the larger of its largest value on the piece and its floor, so that where a function is
// negligible against its size elsewhere it need not be followed to its own last digits.
std::vector<std::vector<TChebyshevPiece>> FitChebyshevPieces(
    const std::function<bool(double, std::vector<double>&)>& values, int count, double lo, double hi, int degree,
    double tolerance, double minWidth, int maxEvaluations = 600, const std::vector<double>* floors = nullptr);

// Series of `count` properties over temperature as the property models are kept in them: degree
// 12, relative tolerance 1e-10, pieces down to 0.05 K, over [low, hi] where low is the lowest of 65
// evenly spaced temperatures of [lo, hi] from which values exist at every one above (a model may
// end above lo; below low the caller evaluates directly and meets its error). Empty, with low = hi,
// when there is no such part.
std::vector<TChebyshevCurve> FitTemperatureSeries(const std::function<bool(double, std::vector<double>&)>& values,
                                                  int count, double lo, double hi, double& low);

} // namespace frostprops
