/*
 * Checks how the limits and steps of a chart axis are computed. Two helpers come first, one
 * splitting a value into a rounded-up leading digit and a power of ten, the other turning such a
 * pair into a step and a number of decimals. The full scale is then tested on data ranges,
 * including reversed, single-valued and nearly zero ones.
 */
#include "ui/foundation/UChartAxisScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fp {
namespace {

// D is the whole part of the mantissa plus one, and the sign is ignored: 47 is 4.7e1 and gives 5
// and 1. An exact digit moves up too, so 0.02 gives 3. 999 gives 10 with exponent 2, not 1 with 3.
TEST(ChartAxisScale, LeadingDigitAndExponent) {
  struct TCase {
    double V;
    int D, E;
  } cases[] = {{7.3, 8, 0}, {47, 5, 1}, {-47, 5, 1}, {0.02, 3, -2}, {0, 1, 0}, {999, 10, 2},
               // The double nearest 1e-7 lies just below it: 9.99999999999999955e-8 in eighteen digits.
               {1e-7, 10, -8}};
  for (const TCase& c : cases) {
    const TLeadingDigit d = LeadingDigitAndExponent(c.V);
    EXPECT_EQ(d.D, c.D) << c.V;
    EXPECT_EQ(d.E, c.E) << c.V;
  }
}

// In these cases digit 1 gives 0.1, 2 gives 0.2, 3 and 6 give 0.5, and 7 and 10 give 1, each times
// ten to the power E. Decimals follow the exponent, not the step: E = 0 gives one decimal even for
// a step of 1.
TEST(ChartAxisScale, NiceIncrementIsOneTwoOrFiveTimesAPowerOfTen) {
  struct TCase {
    int D, E;
    double Increment;
    int Decimals;
  } cases[] = {{1, 3, 100, 0}, {2, 0, 0.2, 1}, {3, 1, 5, 0}, {6, -1, 0.05, 2}, {7, 0, 1, 1}, {10, 1, 10, 0}};
  for (const TCase& c : cases) {
    const TNiceIncrement n = NiceIncrement(c.D, c.E);
    EXPECT_DOUBLE_EQ(n.Increment, c.Increment) << c.D << " " << c.E;
    EXPECT_EQ(n.Decimals, c.Decimals) << c.D << " " << c.E;
  }
}

TEST(ChartAxisScale, DataRangesGetRoundLimitsWithRoomAtBothEnds) {
  // Increments is the number of steps between the new limits: -5 to 50 in steps of 5 makes 11.
  struct TCase {
    double Min, Max;
    bool Extend;
    double NewMin, NewMax, Increment;
    int Decimals, Increments;
    const char* Why;
  } cases[] = {
      {0, 7.3, false, -1, 8, 1, 1, 9, "maximum rounded up at its leading digit, one step below zero"},
      {2, 47, false, -5, 50, 5, 0, 11, "the other end goes one step beyond its data onto the grid"},
      {-47, -2, false, -50, 5, 5, 0, 11, "negative data mirror the positive case"},
      {0, 8, false, -1, 9, 1, 1, 10, "a maximum on the grid moves one step out"},
      {0, 8, true, -1, 9, 1, 1, 10, "ends already a step away from the data do not move again"},
      {5, 5, false, 4.99, 5.10, 0.01, 3, 11, "a single value gets a small span of its own"},
      {47, 2, false, -5, 50, 5, 0, 11, "limits given the wrong way round"},
      {-0.7, 9.3, false, -4, 10, 2, 0, 7, "a span just over ten takes steps of two"},
      {0.1, 0.3, false, 0.08, 0.32, 0.02, 2, 12, "a maximum that rounds onto itself moves one step out"},
      // A capacity typed as 1e-30 once gave a range of 0 .. 0 and labels of 31 decimals.
      {1e-30, 2e-30, false, -0.01, 0.1, 0.01, 3, 11, "values within 1e-10 of zero are a single value of 0"},
      {0, 3e-30, true, -0.01, 0.1, 0.01, 3, 11, "a maximum within 1e-10 of zero is zero"},
      {-1e-30, 1e-30, false, -0.01, 0.1, 0.01, 3, 11, "either side of zero within 1e-10 is zero"},
      {-3e-30, 7.3, false, -1, 8, 1, 1, 9, "a minimum within 1e-10 of zero is zero"},
      {-1e-5, 1e7, false, -1e6, 1.1e7, 1e6, 0, 12, "a speck below zero beside ten million is zero"},
  };
  for (const TCase& c : cases) {
    const TAxisScale s = ComputeNiceAxisScale(c.Min, c.Max, c.Extend);
    EXPECT_NEAR(s.Min, c.NewMin, 1e-9) << c.Why;
    EXPECT_NEAR(s.Max, c.NewMax, 1e-9) << c.Why;
    // The step is held to a tighter tolerance than the limits.
    EXPECT_NEAR(s.Increment, c.Increment, 1e-12) << c.Why;
    EXPECT_EQ(s.Decimals, c.Decimals) << c.Why;
    EXPECT_EQ(s.Increments, c.Increments) << c.Why;
  }
}

// A limit that lands on zero is exactly zero, so that the axis labels it "0" and not "-0.00".
TEST(ChartAxisScale, ALimitOnZeroIsExactlyZero) {
  // The minimum lies one step of 0.1 below the data, 0.1 - 0.1, where a rounding residue could
  // remain.
  const TAxisScale s = ComputeNiceAxisScale(0.1, 0.95, false);
  EXPECT_EQ(s.Min, 0.0);
  // Negative zero compares equal to 0.0, so only the sign bit tells it apart.
  EXPECT_FALSE(std::signbit(s.Min));
  EXPECT_NEAR(s.Max, 1.0, 1e-12);
  EXPECT_NEAR(s.Increment, 0.1, 1e-12);
  EXPECT_EQ(s.Increments, 10);
}

} // namespace
} // namespace fp
