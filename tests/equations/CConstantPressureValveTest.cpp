#include "equations/CConstantPressureValve.h"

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

// A constant-pressure valve with the state of a line; liquid of constant density between its
// orifices, which does not flash.
class TPressureValveProbe : public test::TWithLineState<TConstantPressureValve> {
public:
  void SetMaxFlow(double Value) { Fm_dot_max = Value; }

protected:
  double OrificeDensity(double /*P*/) override { return FRho[InletSide]; }
};

// Kv_100 2 and Kv_min 0.3, without ports; 1100 kg/m3 from 10 to 2 bar.
void SetUpConstantPressureValve(TPressureValveProbe& Valve) {
  Valve.SetKv_100(2.0);
  Valve.SetKv_min(0.3);
  Valve.SetNetExpansionFactorType(TNetExpansionFactorType::nftNone);
  Valve.SetForceEpsilon1Phase(true);
  Valve.SetFlow(FF::ffIncompressible);
  Valve.SetState(1100.0, 10.0, 2.0);
  Valve.SetQe_wanted(10000.0);
}

TEST(ConstantPressureValve, NewValve) {
  const TConstantPressureValve valve;
  EXPECT_EQ(valve.ClassName(), "TConstantPressureValve");
  EXPECT_TRUE(valve.CanBeExpansionValve());
  EXPECT_TRUE(valve.IsExpansionDevice());
  EXPECT_EQ(valve.PressureControl(), TConstantPressureControl::cpcInlet);
}

TEST(ConstantPressureValve, KvAtAnOpeningIsTheKvOfThatShareOfTheLargestFlow) {
  const double full = KvLaw(2.0, 1.0, 1100.0, 8.0);
  struct Case {
    double OD, Kv;
    const char* Why;
  } cases[] = {
      {1.0, 2.0, "fully open"}, {1.3, 2.0, "beyond full"}, {0.0, 0.0, "shut"}, {0.4, 0.8, "40 % of the flow"}};
  for (const auto& c : cases) {
    TPressureValveProbe valve;
    SetUpConstantPressureValve(valve);
    valve.SetMaxFlow(full);
    valve.Setm_dot(123.0);
    EXPECT_NEAR(valve.CalcKvValue(c.OD), c.Kv, 1e-6) << c.Why;
    EXPECT_NEAR(valve.KvCalculated(), c.Kv, 1e-6) << c.Why;
    EXPECT_EQ(valve.m_dot(), 123.0) << c.Why << ": the flow stays";
  }
  struct Limit {
    double Kv, Limited;
    const char* Why;
  } limits[] = {{2.01, 2.0, "at most Kv_100"}, {0.1, 0.3, "at least Kv_min"}, {1.0, 1.0, "between"}};
  for (const auto& c : limits) {
    TPressureValveProbe valve;
    SetUpConstantPressureValve(valve);
    valve.SetMaxFlow(KvLaw(c.Kv, 1.0, 1100.0, 8.0));
    valve.CalcKvValue(0.999999);
    valve.LimitKvValue();
    EXPECT_NEAR(valve.KvCalculated(), c.Limited, 1e-5) << c.Why;
  }
}

TEST(ConstantPressureValve, OpeningInProportionToTheFlow) {
  const double full = 31.6 * 2.0 * std::sqrt(1100.0 * 8.0);
  const double atKvMin = 31.6 * 0.3 * std::sqrt(1100.0 * 8.0);
  struct Case {
    double m;
    double OD;
    std::vector<int> Warnings;
    const char* Why;
  } cases[] = {
      {0.5 * full, 0.5, {}, "half the largest flow"},
      {1.2 * full, 1.0, {TExpansionValve::WarnCapacityTooSmall}, "overloaded"},
      {0.1 * full, 0.1, {TConstantPressureValve::WarnLoadBelowMinimumKv}, "less than passes at Kv_min"},
  };
  for (const auto& c : cases) {
    TPressureValveProbe valve;
    SetUpConstantPressureValve(valve);
    valve.Setm_dot(c.m);
    std::feclearexcept(FE_ALL_EXCEPT);
    valve.CalcCap(false);
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
    EXPECT_TRUE(valve.ErrValue().Empty()) << c.Why;
    // The fallback solution of the orifices (no outlet orifice) to 1e-6.
    EXPECT_NEAR(valve.m_dot_max(), full, 1e-6 * full) << c.Why;
    EXPECT_NEAR(valve.m_dot_min(), atKvMin, 1e-6 * atKvMin) << c.Why << ": the regulating orifice follows Kv_min";
    EXPECT_NEAR(valve.OpeningDegree(), c.OD, 1e-6 * c.OD) << c.Why;
    EXPECT_NEAR(valve.MaxCapacity(), 10000.0 * full / c.m, 1e-6 * valve.MaxCapacity()) << c.Why;
    EXPECT_NEAR(valve.MinCapacity(), valve.MaxCapacity() * 0.15, 1e-6 * valve.MaxCapacity()) << c.Why;
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Why;
  }
  TPressureValveProbe valve;
  SetUpConstantPressureValve(valve);
  valve.Setm_dot(0.1 * full);
  valve.CalcCap(false);
  EXPECT_NEAR(valve.WarnValue().GetDataVal(0), 10.0, 1e-4) << "the load, %";
  EXPECT_NEAR(valve.WarnValue().GetDataComp(0), 15.0, 1e-4) << "the load at Kv_min, %";
}

TEST(ConstantPressureValve, FlowBetweenFixedPressures) {
  const double rho = 1100.0;
  const double full = KvLaw(2.0, 1.0, rho, 8.0);
  const double atKvMin = KvLaw(0.3, 1.0, rho, 8.0);
  struct Case {
    double m, OD, Kv;
    std::vector<int> Warnings;
    const char* Why;
  } cases[] = {
      {0.5 * full, 0.5, 1.0, {}, "half the largest flow at half the Kv"},
      {1.2 * full, 1.0, 2.0, {TExpansionValve::WarnCapacityTooSmall}, "overloaded: Kv_100"},
  };
  for (const auto& c : cases) {
    TPressureValveProbe valve;
    SetUpConstantPressureValve(valve);
    valve.CalcMdot(c.m);
    EXPECT_TRUE(valve.ErrValue().Empty()) << c.Why;
    EXPECT_NEAR(valve.m_dot_max(), full, 1e-9) << c.Why;
    EXPECT_NEAR(valve.m_dot_min(), atKvMin, 1e-9) << c.Why;
    EXPECT_EQ(valve.m_dot(), c.m) << c.Why;
    EXPECT_NEAR(valve.KvCalculated(), c.Kv, 1e-6) << c.Why;
    EXPECT_NEAR(valve.OpeningDegree(), c.OD, 1e-12) << c.Why;
    EXPECT_NEAR(valve.MaxCapacity(), full, 1e-9) << c.Why;
    EXPECT_NEAR(valve.MinCapacity(), atKvMin, 1e-9) << c.Why;
    EXPECT_NEAR(valve.PossiblePL(), 100.0 * atKvMin / c.m, 1e-9) << c.Why;
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Why;
  }
  // Choked vapour: the largest flow is the choked flow fully open.
  TPressureValveProbe valve;
  SetUpConstantPressureValve(valve);
  valve.SetNetExpansionFactorType(TNetExpansionFactorType::nftEN60534);
  valve.SetSpecHeatRatio(1.3);
  valve.SetFlow(FF::ffCompressible);
  valve.SetState(30.0, 10.0, 2.0);
  const double chokedRatio = 1.3 / 1.4 * 0.65;
  const double choked = 31.6 * 2.0 * (2.0 / 3.0) * std::sqrt(chokedRatio * 10.0 * 30.0);
  valve.CalcMdot(0.5 * choked);
  EXPECT_NEAR(valve.m_dot_max(), choked, 1e-9);
  EXPECT_NEAR(valve.mDot_choked(), choked, 1e-9);
  EXPECT_NEAR(valve.OpeningDegree(), 0.5, 1e-12);
}

TEST(ConstantPressureValve, StorageAndCopies) {
  TConstantPressureValve valve;
  valve.SetPressureControl(TConstantPressureControl::cpcDifference);
  valve.SetKv_min(0.3);
  TDataStorage storage(false, "x");
  valve.SaveToStorage(storage, "S", "P_");
  TConstantPressureValve loaded;
  loaded.LoadFromStorage(storage, "S", "P_");
  EXPECT_EQ(loaded.PressureControl(), TConstantPressureControl::cpcDifference);
  EXPECT_EQ(loaded.Kv_min(), 0.3);
  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.PressureControl(), TConstantPressureControl::cpcInlet);
  const auto copy = valve.CreateCopy();
  const auto* pressureValve = dynamic_cast<const TConstantPressureValve*>(copy.get());
  ASSERT_NE(pressureValve, nullptr);
  EXPECT_EQ(pressureValve->PressureControl(), TConstantPressureControl::cpcDifference);
}

} // namespace
} // namespace fp
