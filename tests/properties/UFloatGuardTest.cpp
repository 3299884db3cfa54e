#include "properties/UFloatGuard.h"

#include <gtest/gtest.h>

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
