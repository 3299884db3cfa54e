#include "properties/UMath.h"

#include <gtest/gtest.h>

namespace fp {
namespace {

TEST(SameValue, TolerancesOfTheModel) {
  struct Case {
    double A, B;
    bool Same;
    const char* Why;
  } cases[] = {
      {5.0, 5.0 + 1e-13, true, "relative difference below 1e-12"},
      {5.0, 5.0 + 1e-10, false, "relative difference above 1e-12"},
      {0.0, 5e-13, true, "absolute floor 1e-12 near zero"},
      {0.0, 2e-12, false, "above the absolute floor"},
      {1e6, 1e6 * (1 + 5e-13), true, "scales with the smaller magnitude"},
      {-3.0, 3.0, false, "opposite signs"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameValue(c.A, c.B), c.Same) << c.Why;
    EXPECT_EQ(SameValue(c.B, c.A), c.Same) << c.Why << " (swapped)";
  }
  EXPECT_TRUE(IsZero(1e-12));
  EXPECT_FALSE(IsZero(1.1e-12));
  EXPECT_TRUE(IsZero(-1e-13));
}

TEST(Round, HalfToEvenAndTruncation) {
  struct Case {
    double X;
    long long Rounded, Truncated;
  } cases[] = {
      {2.5, 2, 2}, {3.5, 4, 3}, {-2.5, -2, -2}, {-3.5, -4, -3}, {0.49999, 0, 0}, {1.6, 2, 1}, {-1.6, -2, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.X), c.Rounded) << c.X;
    EXPECT_EQ(Trunc(c.X), c.Truncated) << c.X;
  }
  EXPECT_DOUBLE_EQ(Frac(1.125), 0.125);
  EXPECT_DOUBLE_EQ(Frac(-1.25), -0.25);
}

} // namespace
} // namespace fp
