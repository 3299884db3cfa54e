#include "equations/CWaterValve.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <memory>

#include "model/UModelSettings.h"
#include "properties/UFloatGuard.h"
#include "properties/UMath.h"

namespace fp {
namespace {


std::unique_ptr<TWaterValve> WaterValveOf(double Kv_100, double OpeningDegree) {
  auto valve = std::make_unique<TWaterValve>();
  valve->SetKv_100(Kv_100);
  valve->SetOpeningDegree(OpeningDegree);
  return valve;
}

TEST(WaterValve, NewValveIsRatedAtEightyFivePercent) {
  const TWaterValve valve;
  EXPECT_EQ(valve.OpeningDegree(), 0.85);
  EXPECT_EQ(valve.MinOperatingTemp(), -273.15);
  EXPECT_EQ(valve.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(valve.Kv_100(), 0.0);
  EXPECT_EQ(valve.ClassName(), "TWaterValve");
}

TEST(WaterValve, CalculatesFlowAndPressureDrop) {
  struct Case {
    double Capacity, T_in, T_out, Rho, Cp, Kv, Opening;
    double m_dot, V_dot, DP;  // kg/h, m3/h, bar
    const char* Why;
  } cases[] = {
      // 10 / (4.186 * 5) * 3600 = 1720.019 kg/h; (1720.019 / (0.85 * 4 * 31.6))^2 / 1000 = 0.25629 bar.
      {10.0, 30.0, 35.0, 1000.0, 4.186, 4.0, 0.85, 1720.0191, 1.7200191, 0.2562917, "condenser water 30 to 35 degC"},
      {10.0, 35.0, 30.0, 1000.0, 4.186, 4.0, 0.85, 1720.0191, 1.7200191, 0.2562917,
       "cooled water: the same flow for the same difference"},
      // Twice the opening passes the flow at a quarter of the drop; half the density doubles
      // the volume flow and the drop.
      {10.0, 30.0, 35.0, 1000.0, 4.186, 4.0, 1.7, 1720.0191, 1.7200191, 0.2562917 / 4.0, "drop falls with the square"},
      {10.0, 30.0, 35.0, 500.0, 4.186, 4.0, 0.85, 1720.0191, 3.4400382, 0.2562917 * 2.0, "drop inverse to density"},
      {10.0, 30.0, 30.0, 1000.0, 4.186, 4.0, 0.85, 0.0, 0.0, 0.0, "no temperature difference, no flow"},
      {10.0, 30.0, 30.0 + 1e-13, 1000.0, 4.186, 4.0, 0.85, 0.0, 0.0, 0.0, "a difference within 1e-12 K counts as none"},
  };
  for (const auto& c : cases) {
    auto valve = WaterValveOf(c.Kv, c.Opening);
    valve->Calculate(c.Capacity, c.T_in, c.T_out, c.Rho, c.Cp);
    EXPECT_NEAR(valve->m_dot(), c.m_dot, 1e-4) << c.Why;
    EXPECT_NEAR(valve->V_dot(), c.V_dot, 1e-6) << c.Why;
    EXPECT_NEAR(valve->DP(), c.DP, 1e-6) << c.Why;
    EXPECT_DOUBLE_EQ(valve->T()[0], c.T_in + 273.15) << c.Why;
    EXPECT_DOUBLE_EQ(valve->T()[1], c.T_out + 273.15) << c.Why;
    EXPECT_TRUE(valve->ErrValue().Empty()) << c.Why;
    EXPECT_TRUE(valve->WarnValue().Empty()) << c.Why;
  }
}

TEST(WaterValve, InputsItCannotWorkWithGiveAnErrorNotAFault) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double Rho, Cp, Kv, Opening, Capacity, T_out;
    bool FlowKnown;  // the flow is still reported; only the drop is missing
    const char* Why;
  } cases[] = {
      {1000.0, 4.186, 0.0, 0.85, 10.0, 35.0, true, "valve without Kv"},
      {1000.0, 4.186, 4.0, 0.0, 10.0, 35.0, true, "closed valve"},
      {1000.0, 4.186, 0.0, 0.85, 10.0, 30.0, false, "no Kv and no flow (0 / 0)"},
      {1000.0, 4.186, 1e-300, 0.85, 10.0, 35.0, true, "a drop that overflows"},
      {0.0, 4.186, 4.0, 0.85, 10.0, 35.0, false, "no density"},
      {-1000.0, 4.186, 4.0, 0.85, 10.0, 35.0, false, "negative density"},
      {1000.0, 0.0, 4.0, 0.85, 10.0, 35.0, false, "no specific heat"},
      {1000.0, -4.186, 4.0, 0.85, 10.0, 35.0, false, "negative specific heat"},
      {1000.0, 4.186, 4.0, 0.85, inf, 35.0, false, "infinite load"},
  };
  for (const auto& c : cases) {
    auto valve = WaterValveOf(c.Kv, c.Opening);
    std::feclearexcept(FE_ALL_EXCEPT);
    valve->Calculate(c.Capacity, 30.0, c.T_out, c.Rho, c.Cp);
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why << ": the valve handled its own fault";
    EXPECT_EQ(valve->DP(), 0.0) << c.Why;
    ASSERT_EQ(valve->ErrValue().Count(), 1) << c.Why;
    EXPECT_EQ(valve->ErrValue().GetCode(0), ErrorCalculatingComponent) << c.Why;
    EXPECT_FALSE(IsDefined(valve->ErrValue().GetDataVal(0))) << c.Why;
    if (c.FlowKnown) {
      EXPECT_NEAR(valve->m_dot(), 1720.0191, 1e-4) << c.Why;
    } else {
      EXPECT_EQ(valve->m_dot(), 0.0) << c.Why;
      EXPECT_EQ(valve->V_dot(), 0.0) << c.Why;
    }
    EXPECT_EQ(valve->T()[1], c.T_out + 273.15) << c.Why << ": temperatures are kept";
  }
}

TEST(WaterValve, EachCalculationStartsWithEmptyLists) {
  auto valve = WaterValveOf(0.0, 0.85);
  valve->Calculate(10.0, 30.0, 35.0, 1000.0, 4.186);
  valve->Calculate(10.0, 30.0, 35.0, 1000.0, 4.186);
  EXPECT_EQ(valve->ErrValue().Count(), 1) << "errors of an earlier calculation do not pile up";
  valve->SetKv_100(4.0);
  valve->Calculate(10.0, 30.0, 35.0, 1000.0, 4.186);
  EXPECT_TRUE(valve->ErrValue().Empty());
  EXPECT_GT(valve->DP(), 0.0);
}

TEST(WaterValve, StorageRoundTripAndDefaults) {
  auto valve = WaterValveOf(6.3, 0.7);
  valve->SetProductID("WV 20");
  valve->SetFunctionCode("6001");
  valve->SetMaxOperatingTemp(110.0);
  valve->SetMinOperatingTemp(-10.0);

  TDataStorage storage(false, "x");
  valve->SaveToStorage(storage, "S", "WV_");
  EXPECT_EQ(storage.ReadString("S", "WV_ProductID", ""), "WV 20") << "the component keys come first";
  EXPECT_EQ(storage.ReadDouble("S", "WV_Kv_100", 0.0), 6.3);
  EXPECT_EQ(storage.ReadDouble("S", "WV_OpeningDegree", 0.0), 0.7);

  TWaterValve loaded;
  loaded.LoadFromStorage(storage, "S", "WV_");
  EXPECT_EQ(loaded.ProductID(), "WV 20");
  EXPECT_EQ(loaded.FunctionCode(), "6001");
  EXPECT_EQ(loaded.Kv_100(), 6.3);
  EXPECT_EQ(loaded.OpeningDegree(), 0.7);
  EXPECT_EQ(loaded.MaxOperatingTemp(), 110.0);
  EXPECT_EQ(loaded.MinOperatingTemp(), -10.0);

  // A file of an older build without these keys.
  auto old = WaterValveOf(9.0, 0.3);
  old->SetMaxOperatingTemp(50.0);
  old->LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(old->Kv_100(), 0.0);
  EXPECT_EQ(old->MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(old->MinOperatingTemp(), -273.15);
  EXPECT_EQ(old->OpeningDegree(), 0.85) << "a missing opening degree means the rated opening, not a closed valve";
  old->SetKv_100(4.0);
  old->Calculate(10.0, 30.0, 35.0, 1000.0, 4.186);
  EXPECT_NEAR(old->DP(), 0.2562917, 1e-6);
}

TEST(WaterValve, CopiesCarryInputsNotResults) {
  auto valve = WaterValveOf(4.0, 0.9);
  valve->SetProductID("WV 15");
  valve->SetMaxOperatingTemp(90.0);
  valve->SetMinOperatingTemp(2.0);
  valve->Calculate(10.0, 30.0, 35.0, 1000.0, 4.186);
  valve->AddWarning(7, 1.0, 2.0);

  const auto copy = valve->CreateCopy();
  const auto* copied = dynamic_cast<const TWaterValve*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ProductID(), "WV 15");
  EXPECT_EQ(copied->Kv_100(), 4.0);
  EXPECT_EQ(copied->OpeningDegree(), 0.9);
  EXPECT_EQ(copied->MaxOperatingTemp(), 90.0);
  EXPECT_EQ(copied->MinOperatingTemp(), 2.0);
  EXPECT_EQ(copied->WarnValue().Count(), 1) << "the component part is copied";
  EXPECT_EQ(copied->m_dot(), 0.0);
  EXPECT_EQ(copied->V_dot(), 0.0);
  EXPECT_EQ(copied->DP(), 0.0);
  EXPECT_EQ(copied->T()[0], 0.0);

  auto target = WaterValveOf(1.0, 0.5);
  TACComponent other;
  other.SetProductID("Plain");
  target->Assign(other);
  EXPECT_EQ(target->ProductID(), "Plain");
  EXPECT_EQ(target->Kv_100(), 1.0) << "another kind of product leaves the valve's own data";
}

TEST(WaterValve, CandidatesSortByKvThenId) {
  ResetModelSettings();
  struct Case {
    const char* LeftId;
    double LeftKv;
    const char* RightId;
    double RightKv;
    int SmallFirst;
    int LargeFirst;
    const char* Why;
  } cases[] = {
      {"B", 2.5, "A", 4.0, -1, 1, "by Kv first"},
      {"A", 4.0, "b", 4.0, -1, -1, "equal Kv by product identifier, whatever the flag"},
      {"a", 4.0, "A", 4.0 * (1.0 + 1e-14), 0, 0, "Kv equal within 1e-12, identifiers without regard to case"},
  };
  for (const auto& c : cases) {
    auto left = WaterValveOf(c.LeftKv, 0.85);
    left->SetProductID(c.LeftId);
    auto right = WaterValveOf(c.RightKv, 0.85);
    right->SetProductID(c.RightId);
    EXPECT_EQ(Sign(left->Compare(*right)), c.SmallFirst) << c.Why;
    EXPECT_EQ(Sign(right->Compare(*left)), -c.SmallFirst) << c.Why;
    TScopedSetting descending(ModelSettings().SortSmallToLarge, false);
    EXPECT_EQ(Sign(left->Compare(*right)), c.LargeFirst) << c.Why << " (large first)";
  }
  auto small = WaterValveOf(1.0, 0.85);
  small->SetProductID("B");
  TACComponent other;
  other.SetProductID("A");
  EXPECT_EQ(Sign(small->Compare(other)), 1) << "against another product by identifier";
}

} // namespace
} // namespace fp
