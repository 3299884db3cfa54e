#include "properties/UFloatGuard.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace fp {
namespace {

// Values the compiler cannot fold, so the faults happen at run time.
volatile double Zero = 0.0;
volatile double One = 1.0;
volatile double Huge = 1e300;

TEST(FloatGuard, DetectsEachArithmeticFault) {
  struct Case {
    const char* Fault;
    double (*Work)();
  } cases[] = {
      {"division by zero", [] { return One / Zero; }},
      {"invalid operation", [] { return Zero / Zero; }},
      {"overflow", [] { return Huge * Huge; }},
  };
  for (const auto& c : cases) {
    TFloatGuard guard;
    volatile double result = c.Work();
    (void)result;
    EXPECT_TRUE(guard.Faulted()) << c.Fault;
  }
}

TEST(FloatGuard, CleanWorkAndUnderflowDoNotCount) {
  TFloatGuard guard;
  volatile double tiny = 1e-300;
  volatile double result = tiny * tiny; // underflow is not a fault of the model
  EXPECT_FALSE(guard.Faulted({result, 1.0}));
  EXPECT_TRUE(guard.Faulted({std::numeric_limits<double>::quiet_NaN()}));
}

TEST(FloatGuard, InnerCatchPointHandlesItsFaultAndKeepsOuterState) {
  TFloatGuard outer;
  {
    TFloatGuard inner;
    volatile double r = One / Zero;
    (void)r;
    EXPECT_TRUE(inner.Faulted());
  }
  EXPECT_FALSE(outer.Faulted()) << "a handled fault must not reach the outer catch point";

  volatile double r = One / Zero;
  (void)r;
  {
    TFloatGuard inner;
    EXPECT_FALSE(inner.Faulted()) << "a new catch point starts clean";
  }
  EXPECT_TRUE(outer.Faulted()) << "the outer fault is still there after the inner catch point";
}

// Long double arithmetic runs on the x87 unit, whose flags are kept apart from those of double
// arithmetic on x86-64.
volatile long double LongZero = 0.0L;
volatile long double LongOne = 1.0L;

TEST(FloatGuard, SeesAndHidesFaultsOfLongDoubleArithmetic) {
  TFloatGuard outer;
  {
    TFloatGuard inner;
    volatile long double r = LongOne / LongZero;
    (void)r;
    EXPECT_TRUE(inner.Faulted());
    inner.Reset();
    EXPECT_FALSE(inner.Faulted());
    volatile long double q = LongZero / LongZero;
    (void)q;
    EXPECT_TRUE(inner.Faulted());
  }
  EXPECT_FALSE(outer.Faulted());
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID), 0);
}

TEST(FloatGuard, KeepsTheCallersFlagsExactlyAsTheyWere) {
  struct Case {
    const char* Before;
    int Flags;
  } cases[] = {{"none", 0}, {"inexact", FE_INEXACT}, {"division by zero and overflow", FE_DIVBYZERO | FE_OVERFLOW}};
  for (const auto& c : cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    if (c.Flags != 0)
      std::feraiseexcept(c.Flags);
    {
      TFloatFlagsScope scope;
      volatile double r = Zero / Zero;
      volatile long double q = LongOne / LongZero;
      (void)r;
      (void)q;
    }
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), c.Flags) << c.Before;
    {
      TFloatGuard guard;
      EXPECT_FALSE(guard.Faulted()) << c.Before;
      volatile double r = Huge * Huge;
      (void)r;
    }
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), c.Flags) << c.Before;
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FloatGuard, FlagsScopeHidesCalleeFaults) {
  TFloatGuard guard;
  {
    TFloatFlagsScope scope;
    volatile double r = Zero / Zero;
    (void)r;
  }
  EXPECT_FALSE(guard.Faulted());
  EXPECT_TRUE(RunGuarded([] { volatile double r = One + One; (void)r; }));
  EXPECT_FALSE(RunGuarded([] { volatile double r = One / Zero; (void)r; }));
}

} // namespace
} // namespace fp
