#include "equations/CNQValve.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ValveTestSupport.h"
#include "model/CDataStorage.h"
#include "properties/UNumericSolvers.h"

namespace fp {
namespace {

using FF = TFluidFlow;
using TTestRegulator = test::TWithLineState<TNQValve>;
using test::Codes;
using test::KvLaw;

// A regulator of Kv_100 8 whose Kv grows linearly with its opening, fully open at an offset of
// 1.5 bar and stable from 0.3 bar.
std::unique_ptr<TTestRegulator> Regulator(double OD) {
  auto valve = std::make_unique<TTestRegulator>();
  valve->SetKv_100(8.0);
  valve->SetOpeningCurve({0.0, 1.0, 0.0, 0.0, 0.0, 0.0});
  valve->SetOffsetMax(1.5);
  valve->SetOffsetMin(0.3);
  valve->SetOpeningDegree(OD);
  valve->SetP_sat(4.0);
  valve->SetP_crit(40.0);
  valve->SetSpecHeatRatio(1.3);
  return valve;
}

TEST(NQValve, NewRegulator) {
  const TNQValve valve;
  EXPECT_EQ(valve.ClassName(), "TNQValve");
  EXPECT_EQ(valve.DefaultOffset(), 0.6);
  EXPECT_EQ(valve.PressureControl(), TConstantPressureControl::cpcInlet);
  EXPECT_EQ(valve.MinSetpoint(), 0.0);
  EXPECT_EQ(valve.MaxSetpoint(), 0.0);
}

TEST(NQValve, KvAtTheOpening) {
  struct Case {
    double OD;
    TOpeningCurve Curve;
    double Kv;
    bool LowOffset;
    const char* Why;
  } cases[] = {
      {0.5, {0.0, 1.0}, 4.0, false, "half open, linear curve"},
      {1.5, {0.0, 1.0}, 8.0, false, "an opening above 1 counts as 1"},
      {-0.2, {0.0, 1.0}, 0.0, true, "a negative opening counts as 0"},
      {0.5, {1.2}, 8.0, false, "a curve above 1 keeps Kv_100"},
      {0.5, {-0.1}, 0.0, true, "a curve below 0 gives no Kv"},
      {0.1, {0.0, 1.0}, 0.8, true, "offset 0.15 bar below the 0.3 bar of stable regulation"},
      {0.2, {0.0, 1.0}, 1.6, false, "offset exactly 0.3 bar"},
  };
  for (const auto& c : cases) {
    auto valve = Regulator(c.OD);
    valve->SetOpeningCurve(c.Curve);
    EXPECT_NEAR(valve->KvAtOpening(c.OD), c.Kv, 1e-12) << c.Why;
    EXPECT_NEAR(valve->KvCalculated(), c.Kv, 1e-12) << c.Why;
    EXPECT_EQ(valve->WarnValue().HasWarning(TNQValve::WarnOffsetBelowMinimum), c.LowOffset) << c.Why;
  }
  auto valve = Regulator(0.1);
  valve->KvAtOpening(0.1);
  ASSERT_EQ(valve->WarnValue().Count(), 1);
  EXPECT_NEAR(valve->WarnValue().GetDataVal(0), 0.15, 1e-12);
  EXPECT_EQ(valve->WarnValue().GetDataComp(0), 0.3);
}

TEST(NQValve, OffsetAndOpeningDegree) {
  struct Case {
    double OffsetMax, Offset, OD;
    const char* Why;
  } cases[] = {
      {1.5, 0.75, 0.5, "half the full offset"},
      {1.5, 3.0, 1.0, "beyond the full offset: fully open"},
      {1.5, -0.3, -0.2, "a negative offset gives a negative opening"},
      {0.0, 0.5, 1.0, "no full offset: open for any positive offset"},
      {0.0, 0.0, 0.0, "no full offset and no offset: shut"},
  };
  for (const auto& c : cases) {
    auto valve = Regulator(0.7);
    valve->SetOffsetMax(c.OffsetMax);
    valve->SetOffset(c.Offset);
    EXPECT_DOUBLE_EQ(valve->OpeningDegree(), c.OD) << c.Why;
    EXPECT_DOUBLE_EQ(valve->Offset(), c.OffsetMax * c.OD) << c.Why;
  }
}

TEST(NQValve, RatingsUseTheKvOfTheOpening) {
  const double rho = 1200.0, P1 = 10.0, P2 = 9.5;
  auto valve = Regulator(0.5);
  const double m = valve->MassFlow(FF::ffIncompressible, rho, P1, P2);
  EXPECT_NEAR(m, KvLaw(4.0, 1.0, rho, 0.5), 1e-9);
  EXPECT_EQ(valve->KvCalculated(), 4.0);
  EXPECT_NEAR(valve->Pout(FF::ffIncompressible, m, rho, P1), P2, 1e-6);
  EXPECT_NEAR(valve->Pin(FF::ffIncompressible, m, rho, P2), P1, 1e-6);
  EXPECT_NEAR(valve->DP(FF::ffIncompressible, m, rho, P1), P1 - P2, 1e-6);
  EXPECT_TRUE(valve->WarnValue().Empty());
  EXPECT_EQ(valve->OpeningDegree(), 0.5) << "the opening is an input of the regulator";

  // The explicit-Kv forms stay the basic valve's.
  EXPECT_NEAR(valve->MassFlow(FF::ffIncompressible, 8.0, rho, P1, P2), KvLaw(8.0, 1.0, rho, 0.5), 1e-9);
}

TEST(NQValve, LowOffsetWarningOutlivesTheRating) {
  const double rho = 1200.0;
  auto valve = Regulator(0.1);
  const double m = valve->MassFlow(FF::ffIncompressible, rho, 10.0, 9.5);
  EXPECT_NEAR(m, KvLaw(0.8, 1.0, rho, 0.5), 1e-9);
  EXPECT_EQ(Codes(valve->WarnValue()), std::vector<int>{TNQValve::WarnOffsetBelowMinimum});
  valve->Pout(FF::ffIncompressible, m, rho, 10.0);
  EXPECT_EQ(Codes(valve->WarnValue()), std::vector<int>{TNQValve::WarnOffsetBelowMinimum});
  valve->SetOpeningDegree(0.5);
  valve->Pout(FF::ffIncompressible, m, rho, 10.0);
  EXPECT_TRUE(valve->WarnValue().Empty()) << "the next rating starts afresh";
}

TEST(NQValve, InALineMarch) {
  const double rho = 1200.0;
  auto valve = Regulator(0.25);
  valve->SetFlow(FF::ffIncompressible);
  valve->SetState(rho, 10.0, 0.0);
  valve->Setm_dot(KvLaw(2.0, 1.0, rho, 0.3));
  valve->CalcPout();
  EXPECT_NEAR(valve->P(OutletSide), 9.7, 1e-6);
  valve->SetRho(OutletSide, rho);
  valve->CalcPin();
  EXPECT_NEAR(valve->P(InletSide), 10.0, 1e-6);
  EXPECT_TRUE(valve->ErrValue().Empty());

  // Closed: the Kv of the opening is below the minimum Kv, the outlet keeps the inlet pressure.
  auto closed = Regulator(0.0);
  closed->SetKv_min(0.5);
  closed->SetFlow(FF::ffIncompressible);
  closed->SetState(rho, 10.0, 0.0);
  closed->Setm_dot(100.0);
  closed->CalcPout();
  EXPECT_EQ(closed->P(OutletSide), 10.0);
  EXPECT_EQ(Codes(closed->ErrValue()), std::vector<int>{TBasicValve::ErrKvBelowMinimum});

  // Between fixed pressures the regulator is rated fully open.
  auto fixed = Regulator(0.25);
  fixed->SetState(rho, 10.0, 9.0);
  fixed->SetFlow(FF::ffIncompressible);
  fixed->CalcMdot(100.0);
  EXPECT_NEAR(fixed->m_dot_max(), KvLaw(8.0, 1.0, rho, 1.0), 1e-9);
}

TEST(NQValve, StorageAndCopies) {
  TNQValve valve;
  valve.SetProductID("NQ 20");
  valve.SetKv_100(5.0);
  valve.SetDefaultOffset(0.4);
  valve.SetMinSetpoint(1.0);
  valve.SetMaxSetpoint(7.0);
  valve.SetOffsetMin(0.2);
  valve.SetOffsetMax(1.2);
  valve.SetPressureControl(TConstantPressureControl::cpcDifference);

  TDataStorage storage(false, "x");
  valve.SaveToStorage(storage, "S", "R_");
  EXPECT_EQ(storage.ReadString("S", "R_PressureControl_str", ""), "cpcDifference");
  EXPECT_EQ(storage.ReadDouble("S", "R_Kv_100", 0.0), 5.0) << "the basic-valve keys come first";

  TNQValve loaded;
  loaded.LoadFromStorage(storage, "S", "R_");
  EXPECT_EQ(loaded.Kv_100(), 5.0);
  EXPECT_EQ(loaded.DefaultOffset(), 0.4);
  EXPECT_EQ(loaded.MinSetpoint(), 1.0);
  EXPECT_EQ(loaded.MaxSetpoint(), 7.0);
  EXPECT_EQ(loaded.OffsetMin(), 0.2);
  EXPECT_EQ(loaded.OffsetMax(), 1.2);
  EXPECT_EQ(loaded.PressureControl(), TConstantPressureControl::cpcDifference);

  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.DefaultOffset(), 0.0);
  EXPECT_EQ(loaded.OffsetMax(), 0.0);
  EXPECT_EQ(loaded.PressureControl(), TConstantPressureControl::cpcInlet);

  const auto copy = valve.CreateCopy();
  const auto* copied = dynamic_cast<const TNQValve*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ProductID(), "NQ 20");
  EXPECT_EQ(copied->Kv_100(), 5.0);
  EXPECT_EQ(copied->DefaultOffset(), 0.4);
  EXPECT_EQ(copied->MinSetpoint(), 1.0);
  EXPECT_EQ(copied->MaxSetpoint(), 7.0);
  EXPECT_EQ(copied->OffsetMin(), 0.2);
  EXPECT_EQ(copied->OffsetMax(), 1.2);
  EXPECT_EQ(copied->PressureControl(), TConstantPressureControl::cpcDifference);

  TNQValve fromPlain;
  fromPlain.SetOffsetMax(2.0);
  TBasicValve plain;
  plain.SetKv_100(3.0);
  fromPlain.Assign(plain);
  EXPECT_EQ(fromPlain.Kv_100(), 3.0);
  EXPECT_EQ(fromPlain.OffsetMax(), 2.0) << "a plain valve has no offsets to give";
}

} // namespace
} // namespace fp
