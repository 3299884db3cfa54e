#include "equations/CCheckValve.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ValveTestSupport.h"
#include "model/CDataStorage.h"

namespace fp {
namespace {

using FF = TFluidFlow;
using test::Codes;
using test::KvLaw;

TEST(CheckValve, NewValve) {
  const TCheckValve valve;
  EXPECT_EQ(valve.ClassName(), "TCheckValve");
  EXPECT_FALSE(valve.AllowPODisc());
  EXPECT_EQ(valve.FluidFlow(), FF::ffCompressible) << "rated for vapour unless the line says otherwise";
  EXPECT_FALSE(valve.IsExpansionDevice());
}

TEST(CheckValve, LiquidHoldsItOpenWithLess) {
  struct Case {
    FF Flow;
    double DP_min, Kv_min;
    const char* Why;
  } cases[] = {
      {FF::ffIncompressible, 0.05, 0.0005, "liquid: DP_0 and a thousandth of Kv_min"},
      {FF::ffCompressible, 0.3, 0.5, "vapour: the catalogue values"},
      {FF::ffTwoPhaseHomogeneous, 0.3, 0.5, "two-phase flow counts as vapour here"},
  };
  for (const auto& c : cases) {
    test::TWithLineState<TCheckValve> valve;
    valve.SetDP_0(0.05);
    valve.SetDP_min(0.3);
    valve.SetKv_min(0.5);
    valve.SetFlow(c.Flow);
    EXPECT_EQ(valve.GetDP_min(), c.DP_min) << c.Why;
    EXPECT_EQ(valve.GetKv_min(), c.Kv_min) << c.Why;
    EXPECT_EQ(valve.DP_min(), 0.3) << c.Why << ": the catalogue value stays";
  }
}

TEST(CheckValve, NoUnstableWarningInLiquidAboveTheOpeningDifferentialPressure) {
  // 0.1 bar over a Kv 0.2 valve: above DP_0 (0.05 bar), below the catalogue DP_min (0.3 bar), and
  // a Kv below the catalogue Kv_min (0.5).
  const double rho = 1100.0, P1 = 10.0, DP = 0.1;
  struct Case {
    FF Flow;
    double Rho;
    std::vector<int> Warnings;
    const char* Why;
  } cases[] = {
      {FF::ffIncompressible, rho, {}, "liquid keeps it stably open"},
      {FF::ffCompressible, 40.0, {TBasicValve::WarnUnstable}, "vapour does not"},
  };
  for (const auto& c : cases) {
    TCheckValve valve;
    valve.SetKv_100(4.0);
    valve.SetDP_0(0.05);
    valve.SetDP_min(0.3);
    valve.SetKv_min(0.5);
    valve.SetNetExpansionFactorType(TNetExpansionFactorType::nftNone);
    EXPECT_NEAR(valve.Kv(c.Flow, KvLaw(0.2, 1.0, c.Rho, DP), c.Rho, P1, P1 - DP), 0.2, 1e-6) << c.Why;
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Why;
  }
  // Liquid below DP_0: closed.
  TCheckValve valve;
  valve.SetKv_100(4.0);
  valve.SetDP_0(0.05);
  valve.SetNetExpansionFactorType(TNetExpansionFactorType::nftNone);
  valve.Kv(FF::ffIncompressible, KvLaw(0.2, 1.0, rho, 0.02), rho, P1, P1 - 0.02);
  EXPECT_EQ(Codes(valve.WarnValue()), std::vector<int>{TBasicValve::WarnClosed});
}

TEST(CheckValve, StorageAndCopies) {
  TCheckValve valve;
  valve.SetProductID("NRV 22");
  valve.SetAllowPODisc(true);
  valve.SetKv_min(0.5);
  valve.SetDP_0(0.05);
  valve.SetDP_min(0.3);
  TDataStorage storage(false, "x");
  valve.SaveToStorage(storage, "S", "C_");
  TCheckValve loaded;
  loaded.LoadFromStorage(storage, "S", "C_");
  EXPECT_TRUE(loaded.AllowPODisc());
  EXPECT_EQ(loaded.DP_min(), 0.3);
  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_FALSE(loaded.AllowPODisc());

  const auto copy = valve.CreateCopy();
  const auto* checkValve = dynamic_cast<const TCheckValve*>(copy.get());
  ASSERT_NE(checkValve, nullptr);
  EXPECT_EQ(checkValve->ClassName(), "TCheckValve");
  EXPECT_TRUE(checkValve->AllowPODisc());
  EXPECT_EQ(checkValve->Kv_min(), 0.5);
  EXPECT_EQ(checkValve->DP_min(), 0.3);
}

} // namespace
} // namespace fp
