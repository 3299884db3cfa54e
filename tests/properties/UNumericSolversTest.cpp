#include "properties/UNumericSolvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "properties/UFloatGuard.h"

namespace fp {
namespace {

TEST(IsDefined, MarkerAndNeighbours) {
  struct Case {
    double Value;
    bool Expected;
  } cases[] = {
      {UndefinedValue, false}, // the marker itself
      {-1e299, true},          // a large negative number is a result
      {-1.1e38, true},         // the CO2 model's own failure value counts as a number here
      {0.0, true},
      {EmptyInputValue, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsDefined(c.Value), c.Expected) << c.Value;
}

TEST(NewtonRaphson, SolvesSmoothInversion) {
  // Temperature from a saturation-pressure-like curve, as the property layer inverts.
  const double target = 3.0e5;
  auto residual = [&](double T) { return target - 1e5 * std::exp(12.0 - 3300.0 / T); };
  double T = 250.0;
  ASSERT_TRUE(NewtonRaphson(T, 100, true, 1e-5, residual, 150.0, 400.0));
  EXPECT_NEAR(T, 3300.0 / (12.0 - std::log(3.0)), 1e-6);
}

TEST(NewtonRaphson, FlatProbesGoStraightToFallback) {
  // F is flat at every probe distance but has a slope right next to the start value: only the
  // fallback (forward difference with a tiny step) can find the root at 1.001. It runs although
  // both bounds are given and the fallback is not allowed.
  auto tooth = [](double x) {
    if (x >= 1.0 && x <= 1.005)
      return 1e-3 - (x - 1.0);
    return 1e-3;
  };
  double x = 1.0;
  EXPECT_TRUE(NewtonRaphson(x, 50, false, 1e-6, tooth, 0.0, 2.0));
  EXPECT_NEAR(x, 1.001, 2e-6);
}

TEST(NewtonRaphson, StepOutsideBracketIsReplacedByMidpoint) {
  // From 0.1 the first probe is at 0.102; the secant through the two points leads to 1.3, outside
  // the given bounds 0..1. The bracket is then [0.102, 1] and the step goes to its midpoint.
  std::vector<double> evaluated;
  auto f = [&](double x) {
    evaluated.push_back(x);
    if (x <= 0.102)
      return 0.6 - 0.5 * (x - 0.1);
    return 0.599 - 2.0 * (x - 0.102);
  };
  double x = 0.1;
  ASSERT_TRUE(NewtonRaphson(x, 50, false, 1e-9, f, 0.0, 1.0));
  EXPECT_NEAR(x, 0.4015, 1e-9);
  ASSERT_GE(evaluated.size(), 3u);
  EXPECT_NEAR(evaluated[1], 0.102, 1e-15);
  EXPECT_NEAR(evaluated[2], (0.102 + 1.0) / 2.0, 1e-12);
  for (double point : evaluated)
    EXPECT_LE(point, 1.0);
}

TEST(NewtonRaphson, GrowingResidualShortensStepOnce) {
  // A secant step that makes |F| larger is cut to a fifth of its length, without a second check.
  std::vector<double> evaluated;
  auto f = [&](double x) {
    evaluated.push_back(x);
    return std::atan(x - 3.0);
  };
  double x = 0.0;
  NewtonRaphson(x, 50, false, 1e-10, f);
  // Start 0 and probe 0.001; the secant overshoots far past 3 where |atan| is larger.
  ASSERT_GE(evaluated.size(), 4u);
  const double x1 = evaluated[1];
  const double full = evaluated[2];
  EXPECT_GT(std::fabs(f(full)), std::fabs(f(x1)));
  EXPECT_NEAR(evaluated[3], x1 + 0.2 * (full - x1), 1e-12);
}

TEST(NewtonRaphson, FailureInsideFoundBracketKeepsStartValue) {
  // A jump from -1 to +1 at x = 1 brackets no root; the iteration fails inside the bracket it
  // found. No fallback runs (it would move X far away), X keeps its start value.
  auto jump = [](double x) { return (x < 1.0 ? -1.0 : 1.0) + 0.01 * x; };
  double x = 0.5;
  EXPECT_FALSE(NewtonRaphson(x, 50, true, 1e-8, jump));
  EXPECT_EQ(x, 0.5);
}

TEST(NewtonRaphson, FallbackOnFlatSlopeFailsWithoutDividingByZero) {
  // A constant function: flat probes, then a fallback whose difference slope is exactly zero.
  // The fallback stops there instead of dividing by zero.
  auto constant = [](double) { return 2.0; };
  double x = 5.0;
  TFloatGuard guard;
  EXPECT_FALSE(NewtonRaphson(x, 20, true, 1e-6, constant));
  EXPECT_FALSE(guard.Faulted());
  EXPECT_EQ(x, 5.0);
}

TEST(NewtonRaphson, WithoutFallbackAndBracketReportsFailure) {
  // No root at all (always positive), no bounds: the secant wanders off and fails.
  auto positive = [](double x) { return 1.0 + x * x; };
  double x = 0.3;
  EXPECT_FALSE(NewtonRaphson(x, 30, false, 1e-8, positive));
  EXPECT_EQ(x, 0.3);
}

TEST(NewtonRaphson2D, SolvesCoupledSystem) {
  auto f = [](const std::array<double, 2>& X, std::array<double, 2>& R) {
    R[0] = X[0] * X[0] + X[1] * X[1] - 4.0;
    R[1] = X[0] - X[1];
  };
  std::array<double, 2> X{1.0, 0.5};
  ASSERT_TRUE(NewtonRaphson2D(X, 400, 1e-12, f));
  EXPECT_NEAR(X[0], std::sqrt(2.0), 1e-5);
  EXPECT_NEAR(X[1], std::sqrt(2.0), 1e-5);
}

TEST(NewtonRaphson2D, ConvergingOnStepAfterLimitReportsFailure) {
  // Linear residuals: every damped step removes a tenth of the error, so the squared residual
  // sum after n steps is 2 * 0.9^(2n). With Tol 0.22 it falls below on step 11 exactly.
  auto f = [](const std::array<double, 2>& X, std::array<double, 2>& R) {
    R[0] = X[0] - 1.0;
    R[1] = X[1] - 1.0;
  };
  std::array<double, 2> X{0.0, 0.0};
  EXPECT_FALSE(NewtonRaphson2D(X, 10, 0.22, f));
  EXPECT_NEAR(X[0], 1.0 - std::pow(0.9, 11), 1e-9); // the last iterate is kept
  X = {0.0, 0.0};
  EXPECT_TRUE(NewtonRaphson2D(X, 11, 0.22, f));
}

} // namespace
} // namespace fp
