#include "equations/CSightGlass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace fp {
namespace {

TEST(SightGlass, IsAKvValveOfItsOwnClass) {
  TSightGlass glass;
  glass.SetKv_100(12.0);
  const auto copy = glass.CreateCopy();
  const auto* copied = dynamic_cast<const TSightGlass*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ClassName(), "TSightGlass");
  EXPECT_EQ(copied->Kv_100(), 12.0);
  // Liquid through Kv 12 at 0.05 bar: 31.6 * 12 * sqrt(1200 * 0.05) kg/h.
  glass.SetP_sat(4.0);
  glass.SetP_crit(40.0);
  EXPECT_NEAR(glass.MassFlow(TFluidFlow::ffIncompressible, 1200.0, 10.0, 9.95), 31.6 * 12.0 * std::sqrt(60.0), 1e-9);
}

} // namespace
} // namespace fp
