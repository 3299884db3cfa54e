#include "equations/CKnownDPControlValve.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <vector>

#include "ValveTestSupport.h"
#include "model/CDataStorage.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

using FF = TFluidFlow;
using test::Codes;
using test::KvLaw;

// A hot-gas bypass valve of Kv_100 3 whose Kv grows linearly with the opening, stable from an
// offset of 0.2 bar and fully open at 0.8 bar: minimum relative opening 0.25.
template <class TValve>
void SetUpKnownDPValve(TValve& Valve) {
  Valve.SetKv_100(3.0);
  Valve.SetOpeningCurve({0.0, 1.0, 0.0, 0.0, 0.0, 0.0});
  Valve.SetDP_min(0.2);
  Valve.SetDP_100(0.8);
  Valve.SetOffsetMin(0.2);
  Valve.SetOffsetMax(0.8);
  Valve.SetNetExpansionFactorType(TNetExpansionFactorType::nftNone);
}

TEST(KnownDPControlValve, NewValves) {
  const TKnownDPControlValve valve;
  EXPECT_EQ(valve.ClassName(), "TKnownDPControlValve");
  EXPECT_EQ(valve.DefaultOffset(), 0.6);
  EXPECT_EQ(valve.MinSetpoint(), 0.0);
  EXPECT_EQ(valve.MaxSetpoint(), 6.0);
  EXPECT_EQ(valve.PressureControl(), TConstantPressureControl::cpcInlet);
  EXPECT_EQ(valve.DefaultOpening(), 0.8);
  THotGasBypassValve bypass;
  EXPECT_EQ(bypass.ClassName(), "THotGasBypassValve");
  SetUpKnownDPValve(bypass);
  const auto copy = bypass.CreateCopy();
  const auto* bypassCopy = dynamic_cast<const THotGasBypassValve*>(copy.get());
  ASSERT_NE(bypassCopy, nullptr);
  EXPECT_EQ(bypassCopy->ClassName(), "THotGasBypassValve");
  EXPECT_EQ(bypassCopy->RelOffset_min(), 0.25);
}

TEST(KnownDPControlValve, OffsetsGiveTheMinimumRelativeOpening) {
  struct Case {
    double DP_min, DP_100, Rel;
    const char* Why;
  } cases[] = {
      {0.2, 0.8, 0.25, "stable from a quarter of the full offset"},
      {0.2, 0.0, 0.0, "without a full-opening offset"},
  };
  for (const auto& c : cases) {
    TKnownDPControlValve valve;
    valve.SetDP_min(c.DP_min);
    valve.SetDP_100(c.DP_100);
    EXPECT_EQ(valve.RelOffset_min(), 0.0) << c.Why << ": until an offset is written";
    valve.SetOffsetMin(0.3);
    EXPECT_EQ(valve.OffsetMin(), 0.3) << c.Why;
    EXPECT_EQ(valve.RelOffset_min(), c.Rel) << c.Why;
    EXPECT_EQ(valve.H_min(), c.Rel) << c.Why << ": the minimum lift follows";
    valve.SetH_min(0.5);
    valve.SetOffsetMax(0.9);
    EXPECT_EQ(valve.OffsetMax(), 0.9) << c.Why;
    EXPECT_EQ(valve.H_min(), c.Rel) << c.Why;
  }
}

TEST(KnownDPControlValve, KvAtAnOpening) {
  struct Case {
    TOpeningCurve Curve;
    double OD, Kv;
    bool BelowMinimum;
    const char* Why;
  } cases[] = {
      {{0.0, 1.0}, 1.0, 3.0, false, "fully open"},
      {{0.0, 1.0}, 1.4, 3.0, false, "beyond full opening counts as full"},
      {{0.0, 0.8}, 1.0, 3.0, false, "fully open: Kv_100 whatever the curve"},
      {{0.0, 1.0}, 0.0, 0.0, false, "shut"},
      {{0.0, 1.0}, -0.3, 0.0, false, "below shut counts as shut"},
      {{0.0, 1.0}, 0.5, 1.5, false, "half open"},
      {{0.0, 2.0}, 0.6, 3.0, false, "a curve above 1 keeps Kv_100"},
      {{-0.5, 1.0}, 0.3, 0.0, false, "a curve below 0 gives no Kv"},
      {{0.0, 1.0}, 0.1, 0.3, true, "below the minimum relative opening"},
  };
  for (const auto& c : cases) {
    TKnownDPControlValve valve;
    SetUpKnownDPValve(valve);
    valve.SetOpeningCurve(c.Curve);
    EXPECT_NEAR(valve.CalcKvValue(c.OD), c.Kv, 1e-12) << c.Why;
    EXPECT_NEAR(valve.KvCalculated(), c.Kv, 1e-12) << c.Why;
    EXPECT_EQ(valve.WarnValue().HasWarning(TDirectOperatedControlValve::WarnOpeningBelowMinimum), c.BelowMinimum)
        << c.Why;
  }
  TKnownDPControlValve valve;
  SetUpKnownDPValve(valve);
  valve.CalcKvValue(0.1);
  EXPECT_NEAR(valve.WarnValue().GetDataVal(0), 10.0, 1e-12);
  EXPECT_NEAR(valve.WarnValue().GetDataComp(0), 25.0, 1e-12);
}

TEST(KnownDPControlValve, OpeningForTheWantedVapourFlow) {
  // Hot gas of 40 kg/m3 from 15 to 4 bar, rated as vapour whatever the line's flow model.
  const double rho = 40.0, P1 = 15.0, P2 = 4.0;
  const double full = KvLaw(3.0, 1.0, rho, P1 - P2);
  struct Case {
    double Load;
    TOpeningCurve Curve;
    double OD;
    std::vector<int> Warnings, Errors;
    const char* Why;
  } cases[] = {
      {0.6, {0.0, 1.0}, 0.6, {}, {}, "the opening of the Kv the flow needs"},
      {0.1, {0.0, 1.0}, 0.1, {TDirectOperatedControlValve::WarnOpeningBelowMinimum}, {}, "below the minimum opening"},
      {1.3, {0.0, 1.0}, 1.0, {}, {}, "overloaded: fully open, and no capacity warning for a bypass valve"},
      {0.6, {}, 0.37, {}, {}, "no opening curve: the opening stays"},
      {0.6, {0.0, 0.4}, 0.0, {}, {TDirectOperatedControlValve::ErrOpeningNotFound}, "the curve never reaches the Kv"},
  };
  for (const auto& c : cases) {
    test::TWithLineState<THotGasBypassValve> valve;
    SetUpKnownDPValve(valve);
    valve.SetOpeningCurve(c.Curve);
    valve.SetOpeningDegree(0.37);
    valve.SetFlow(FF::ffExpansion);
    valve.SetState(rho, P1, P2);
    valve.Setm_dot(c.Load * full);
    valve.SetQe_wanted(c.Load * full);
    std::feclearexcept(FE_ALL_EXCEPT);
    valve.CalcCap(true);
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
    EXPECT_NEAR(valve.m_dot_max(), full, 1e-9) << c.Why;
    EXPECT_NEAR(valve.m_dot_min(), KvLaw(3.0 * c.Curve[1] * 0.25, 1.0, rho, P1 - P2), 1e-9) << c.Why;
    EXPECT_EQ(valve.m_dot(), c.Load * full) << c.Why;
    EXPECT_NEAR(valve.CapacityPct(), 100.0 * c.Load, 1e-9) << c.Why;
    EXPECT_NEAR(valve.MaxCapacity(), full, 1e-9) << c.Why << ": capacity as mass flow";
    EXPECT_NEAR(valve.OpeningDegree(), c.OD, 1e-5) << c.Why;
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Why;
    EXPECT_EQ(Codes(valve.ErrValue()), c.Errors) << c.Why;
    EXPECT_EQ(valve.FluidFlow(), FF::ffExpansion) << c.Why << ": the line's flow model stays";
  }
}

TEST(KnownDPControlValve, StoredOffsetsAreTheDifferentialPressures) {
  THotGasBypassValve valve;
  SetUpKnownDPValve(valve);
  valve.SetDefaultOffset(0.5);
  valve.SetMinSetpoint(-0.5);
  valve.SetMaxSetpoint(5.0);
  valve.SetPressureControl(TConstantPressureControl::cpcOutlet);
  TDataStorage storage(false, "x");
  valve.SaveToStorage(storage, "S", "H_");
  EXPECT_EQ(storage.ReadDouble("S", "H_OffsetMin", 0.0), 0.2);
  EXPECT_EQ(storage.ReadDouble("S", "H_OffsetMax", 0.0), 0.8);
  EXPECT_EQ(storage.ReadString("S", "H_PressureControl_str", ""), "cpcOutlet");

  THotGasBypassValve loaded;
  loaded.LoadFromStorage(storage, "S", "H_");
  EXPECT_EQ(loaded.DefaultOffset(), 0.5);
  EXPECT_EQ(loaded.MinSetpoint(), -0.5);
  EXPECT_EQ(loaded.MaxSetpoint(), 5.0);
  EXPECT_EQ(loaded.PressureControl(), TConstantPressureControl::cpcOutlet);
  EXPECT_EQ(loaded.DP_min(), 0.2);
  EXPECT_EQ(loaded.DP_100(), 0.8);
  EXPECT_EQ(loaded.OffsetMin(), 0.2) << "the offsets come back with the differential pressures";
  EXPECT_EQ(loaded.OffsetMax(), 0.8);
  EXPECT_EQ(loaded.RelOffset_min(), 0.25) << "a reopened valve rates as the saved one";
  EXPECT_EQ(loaded.H_min(), 0.25);

  // Reopened, the valve rates exactly as before saving.
  test::TWithLineState<THotGasBypassValve> before;
  test::TWithLineState<THotGasBypassValve> after;
  before.Assign(valve);
  after.LoadFromStorage(storage, "S", "H_");
  for (auto* v : {&before, &after}) {
    v->SetState(40.0, 15.0, 4.0);
    v->Setm_dot(0.15 * KvLaw(3.0, 1.0, 40.0, 11.0));
    v->CalcCap(true);
  }
  EXPECT_EQ(after.m_dot_min(), before.m_dot_min());
  EXPECT_EQ(after.OpeningDegree(), before.OpeningDegree());
  EXPECT_EQ(Codes(after.WarnValue()), Codes(before.WarnValue()));
  EXPECT_FALSE(before.WarnValue().Empty()) << "below the minimum opening before and after";

  // A file of an older build without the offsets keeps the basic-valve differential pressures.
  storage.WriteDouble("Old", "DP_min", 0.1);
  storage.WriteDouble("Old", "DP_100", 0.4);
  loaded.LoadFromStorage(storage, "Old", "");
  EXPECT_EQ(loaded.DP_min(), 0.1);
  EXPECT_EQ(loaded.DP_100(), 0.4);
  EXPECT_EQ(loaded.RelOffset_min(), 0.25);
  EXPECT_EQ(loaded.PressureControl(), TConstantPressureControl::cpcInlet);
  EXPECT_EQ(loaded.MaxSetpoint(), 0.0);
}

} // namespace
} // namespace fp
