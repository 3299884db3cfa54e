// The exponentials an equation of state takes side by side: within an ulp or two of std::exp over
// every argument whose result is a normal number, the same bits at either register width (the
// figures of a blend must not depend on the processor), and the arguments at and beyond the ends
// as std::exp gives them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fluidlib/UVectorExp.h"

namespace fp::test {
namespace {

std::int64_t UlpApart(double a, double b) {
  std::int64_t x = 0, y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x > y ? x - y : y - x;
}

struct TRange {
  const char* Name;
  double Low, High;
  const char* Why;
};

class VectorExp : public testing::TestWithParam<TRange> {};

TEST_P(VectorExp, AgreesWithTheLibraryWithinTwoUlp) {
  const TRange& r = GetParam();
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> pick(r.Low, r.High);
  std::int64_t worst = 0;
  double worstAt = 0.0;
  // Batches of every length from below the vector path up to more than four registers of four.
  for (int round = 0; round < 4000; ++round) {
    const int n = 1 + round % 23;
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i)
      x[i] = y[i] = pick(random);
    frostprops::ExpAll(y.data(), n);
    for (int i = 0; i < n; ++i)
      if (const std::int64_t d = UlpApart(y[i], std::exp(x[i])); d > worst) {
        worst = d;
        worstAt = x[i];
      }
  }
  EXPECT_LE(worst, 2) << r.Why << ": " << worst << " ulp apart at x = " << worstAt;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, VectorExp,
    testing::Values(TRange{"Gas", -1.0, 1.0, "the density factors of a gas"},
                    TRange{"Liquid", -60.0, 0.0, "the density factors of a dense liquid"},
                    TRange{"NearZero", -1e-6, 1e-6, "near zero, where e^x - 1 is all of the series"},
                    TRange{"Whole", -700.0, 700.0, "the whole range of normal results"},
                    TRange{"Reduced", -0.35, 0.35, "the reduced range of the series itself"}),
    [](const testing::TestParamInfo<TRange>& info) { return std::string(info.param.Name); });

TEST(VectorExpWidths, TwoAndFourLanesGiveTheSameBits) {
  if (!__builtin_cpu_supports("avx2"))
    GTEST_SKIP() << "this processor has no four-lane registers to compare with";
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> pick(-50.0, 50.0);
  for (int n = 1; n <= 40; ++n) {
    std::vector<double> x(n), two(n), four(n);
    for (double& v : x)
      v = pick(random);
    frostprops::vector_exp::RunTwo(x.data(), two.data(), n);
    frostprops::vector_exp::RunFour(x.data(), four.data(), n);
    for (int i = 0; i < n; ++i)
      ASSERT_EQ(UlpApart(two[i], four[i]), 0) << "x = " << x[i] << " in a batch of " << n;
  }
}

TEST(VectorExpEnds, ArgumentsBeyondTheSeriesAreThoseOfTheLibrary) {
  const double inf = std::numeric_limits<double>::infinity();
  // Twelve arguments, so that the batch takes the vector path with the odd ones among the others.
  std::vector<double> x = {0.0, -0.0, 700.0, -700.0, 700.5, -745.5, 800.0, -800.0, inf, -inf, 1e-300, -2.5};
  std::vector<double> y = x;
  frostprops::ExpAll(y.data(), static_cast<int>(y.size()));
  for (std::size_t i = 0; i < x.size(); ++i)
    EXPECT_LE(UlpApart(y[i], std::exp(x[i])), 1) << "x = " << x[i];
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(y[1], 1.0);
  EXPECT_EQ(y[7], 0.0);
  EXPECT_EQ(y[8], inf);

  std::vector<double> nan = {1.0, 2.0, std::numeric_limits<double>::quiet_NaN(), 3.0, 4.0, 5.0, 6.0, 7.0, 8.0};
  frostprops::ExpAll(nan.data(), static_cast<int>(nan.size()));
  EXPECT_TRUE(std::isnan(nan[2])) << "a missing argument gives no number, not a figure";
  EXPECT_LE(UlpApart(nan[8], std::exp(8.0)), 2);
}

TEST(VectorExpEnds, SmallBatchesAreTheLibrarysOwnFigures) {
  // Equations with few exponentials keep the figures they always had.
  std::vector<double> x = {-0.3, -1.7, -4.2, 0.8, -12.0, 2.2, -0.01};
  for (int n = 1; n < frostprops::vector_exp::kMinCount && n <= static_cast<int>(x.size()); ++n) {
    std::vector<double> y(x.begin(), x.begin() + n);
    frostprops::ExpAll(y.data(), n);
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(y[i], std::exp(x[i])) << "x = " << x[i] << " in a batch of " << n;
  }
}

} // namespace
} // namespace fp::test
