#include "equations/CInternalHX.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <string>

#include "model/CRefrigerationSystem.h"
#include "model/CycleTestSupport.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UKvLaw.h"
#include "model/UModelSettings.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"
#include "properties/UMath.h"

namespace fp {
namespace {



TEST(InternalHX, CounterFlowEffectiveness) {
  const double e05 = std::exp(-0.5);
  struct Case {
    double NTU, R, Expected;
    const char* Why;
  } cases[] = {
      {1.0, 0.5, (1.0 - e05) / (1.0 - 0.5 * e05), "NTU 1, R 0.5: about 0.5647"},
      {0.0, 0.5, 0.0, "no surface, no heat"},
      {0.0, 1.0, 0.0, "no surface at equal rates"},
      {2.0, 0.0, 1.0 - std::exp(-2.0), "R 0: the other stream does not change temperature"},
      {3.0, 1.0, 0.75, "equal rates: the counter-flow limit NTU / (1 + NTU)"},
      {3.0, 1.0 - 1e-12, 0.75, "just below equal rates: continuous with the limit"},
      {3.0, 1.0 + 1e-12, 0.75, "just above equal rates: continuous with the limit"},
      {1.0, 2.0, (1.0 - std::exp(1.0)) / (1.0 - 2.0 * std::exp(1.0)), "the gas carries the larger rate"},
      {1e4, 2.0, 0.5, "a very large exchanger with R 2 tends to 1 / R instead of overflowing"},
      {1e4, 0.5, 1.0, "a very large exchanger with R 0.5 tends to 1"},
  };
  for (const auto& c : cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_NEAR(CounterFlowEffectiveness(c.NTU, c.R), c.Expected, 1e-12) << c.Why;
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
  }
  EXPECT_NEAR(CounterFlowEffectiveness(1.0, 0.5), 0.5647, 5e-5);
}

TEST(InternalHX, PlainKvLawOfThePassages) {
  // 0.1 kg/s through Kv 2 at 10 kg/m3: (360 / 63.2)^2 / 10.
  EXPECT_NEAR(KvPressureDrop(0.1 * 3600.0, 2.0, 10.0), 3.2447, 5e-4);
  EXPECT_DOUBLE_EQ(KvPressureDrop(0.1 * 3600.0, 2.0, 10.0), std::pow(360.0 / 63.2, 2) / 10.0);
}

// The exchanger rated on a real R134a dry-expansion cycle.
class InternalHXOnCycle : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    System = std::make_unique<TRefrigerationSystem>(*Service);
    TOperatingConditions& c = System->OperatingConditions();
    c.SystemType = TSystemType::stDry;
    c.SetRefrigerant("R134a");
    c.EvapOpCond().SetTe(ZeroCelsius - 10.0);
    c.EvapOpCond().DT_sh_evap = 6.0;
    c.EvapOpCond().DT_sh_suc = 2.0;
    c.CondOpCond().SetTcReference(TTcReference::tcrDew);
    c.CondOpCond().SetTc(ZeroCelsius + 40.0);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.CondOpCond().DT_sc_liq = 1.0;
    Calculate(0.1);
  }
  void TearDown() override {
    System.reset();
    TWithPropertyLibrary::TearDown();
  }

  // The cycle with the compressor carrying MassFlow kg/s.
  void Calculate(double MassFlow) {
    TOneStageCapacity& capacity = System->OperatingConditions().OneStage();
    capacity.CapacityGivenAs = TCapacityInputType::citMdotLine;
    capacity.Capacity = MassFlow;
    ASSERT_TRUE(System->CycleCalculation(TLineType::ltDischargeLine, nullptr, -1.0));
    ASSERT_NEAR(System->m_comp(), MassFlow, 1e-12 * MassFlow);
  }

  static std::unique_ptr<TInternalHX> Exchanger(double UA, double KvGas, double KvLiq) {
    auto ihx = std::make_unique<TInternalHX>();
    ihx->SetUA_value(UA);
    ihx->SetKv_100_gas(KvGas);
    ihx->SetKv_100_liq(KvLiq);
    return ihx;
  }

  // The Kv at which the passage drops exactly DropBar at the current flow and the density of
  // cycle point Point.
  double KvForDrop(int Point, double DropBar) const {
    return System->m_comp() * 3600.0 / (31.6 * std::sqrt(System->D(Point) * DropBar));
  }

  std::unique_ptr<TRefrigerationSystem> System;
};

TEST_F(InternalHXOnCycle, HeatFlowFollowsTheEffectiveness) {
  TRefrigWrapper& refrig = System->OperatingConditions().Refrig();
  const double cp_g = refrig.CpGasTP(System->T(2), System->P(2));
  const double cp_l = refrig.CpLiqT(System->T(6));
  ASSERT_GT(cp_g, 500.0);
  ASSERT_GT(cp_l, cp_g) << "liquid R134a stores more heat per kelvin than its vapour";
  const double C_g = 0.1 * cp_g;
  const double R = cp_g / cp_l;
  const double span = System->T(6) - System->T(2);
  // Liquid at 40 - 3 degC against suction gas at -10 + 8 degC.
  ASSERT_NEAR(span, 39.0, 1e-6);

  struct Case {
    double NTU;
    const char* Why;
  } cases[] = {{0.0, "UA 0: no heat flow"}, {0.5, "a small exchanger"}, {1.0, "NTU 1"}, {4.0, "a large one"}};
  for (const auto& c : cases) {
    auto ihx = Exchanger(c.NTU * C_g, 10.0, 10.0);
    ihx->CalculateIHX(*System);
    const double eps = CounterFlowEffectiveness(c.NTU, R);
    EXPECT_NEAR(ihx->eps(), eps, 1e-12) << c.Why;
    EXPECT_NEAR(ihx->DT_gas(), eps * span, 1e-9) << c.Why;
    EXPECT_NEAR(ihx->DT_liq(), ihx->DT_gas() * R, 1e-9) << c.Why;
    EXPECT_NEAR(ihx->Q_ihx(), C_g * ihx->DT_gas(), 1e-6) << c.Why;
    // What the gas takes up the liquid gives off.
    EXPECT_NEAR(ihx->Q_ihx(), 0.1 * cp_l * ihx->DT_liq(), 1e-6) << c.Why;
    EXPECT_TRUE(ihx->ErrValue().Empty()) << c.Why;
    EXPECT_TRUE(ihx->WarnValue().Empty()) << c.Why;
  }
}

TEST_F(InternalHXOnCycle, PressureDropsAndTheirLimits) {
  const double allowedGas = System->P(1) / 1e5;
  const double allowedLiq = (System->P(5) - System->P(1)) / 1e5;
  struct Case {
    double DropGas, DropLiq;  // bar, through the Kv chosen for them
    int Warnings;
    bool GasFirst;
    const char* Why;
  } cases[] = {
      {0.05, 0.2, 0, false, "ordinary passages"},
      {allowedGas + 1e-5 - 1e-9, 0.2, 0, false, "gas drop within 1e-5 bar of the evaporating pressure"},
      {allowedGas + 1e-5 + 1e-9, 0.2, 1, true, "gas drop beyond the margin"},
      {0.05, allowedLiq + 1e-5 + 1e-9, 1, false, "liquid drop beyond the pressure difference"},
      {allowedGas * 2.0, allowedLiq * 2.0, 2, true, "both passages too tight: gas first"},
  };
  for (const auto& c : cases) {
    auto ihx = Exchanger(100.0, KvForDrop(2, c.DropGas), KvForDrop(6, c.DropLiq));
    ihx->CalculateIHX(*System);
    EXPECT_NEAR(ihx->DP_gas(), c.DropGas, 1e-12 * c.DropGas) << c.Why;
    EXPECT_NEAR(ihx->DP_liq(), c.DropLiq, 1e-12 * c.DropLiq) << c.Why;
    EXPECT_NEAR(ihx->DP_gas(), KvPressureDrop(360.0, ihx->Kv_100_gas(), 1.0 / System->V(2)), 1e-12) << c.Why;
    ASSERT_EQ(ihx->WarnValue().Count(), c.Warnings) << c.Why;
    EXPECT_TRUE(ihx->ErrValue().Empty()) << c.Why;
    for (int i = 0; i < c.Warnings; ++i) {
      const bool gas = c.GasFirst && i == 0;
      EXPECT_EQ(ihx->WarnValue().GetCode(i), TInternalHX::WarnPressureDropTooLarge) << c.Why;
      EXPECT_DOUBLE_EQ(ihx->WarnValue().GetDataVal(i), (gas ? ihx->DP_gas() : ihx->DP_liq()) * 1e5) << c.Why;
      EXPECT_DOUBLE_EQ(ihx->WarnValue().GetDataComp(i), gas ? System->P(1) : System->P(5) - System->P(1)) << c.Why;
    }
  }
}

TEST_F(InternalHXOnCycle, WarningsAreAppendedToWhatTheListHolds) {
  auto ihx = Exchanger(100.0, 0.01, 0.01);
  ihx->AddWarning(7, 1.0, 2.0);
  ihx->CalculateIHX(*System);
  ihx->CalculateIHX(*System);
  ASSERT_EQ(ihx->WarnValue().Count(), 5) << "the selection's own warning and two per calculation";
  EXPECT_EQ(ihx->WarnValue().GetCode(0), 7);
  EXPECT_EQ(ihx->WarnValue().GetCode(4), TInternalHX::WarnPressureDropTooLarge);
}

TEST_F(InternalHXOnCycle, CasesItCannotRateGiveAnErrorNotAFault) {
  struct Case {
    double MassFlow, KvGas, KvLiq;
    bool HeatKnown, GasKnown, LiqKnown;
    const char* Why;
  } cases[] = {
      {0.1, 0.0, 4.0, true, false, true, "gas passage without Kv"},
      {0.1, 4.0, 0.0, true, true, false, "liquid passage without Kv"},
      {0.1, -4.0, 4.0, true, false, true, "negative Kv"},
      {0.0, 4.0, 4.0, false, true, true, "no flow: no heat-capacity rate to divide by"},
      {0.0, 0.0, 0.0, false, false, false, "no flow and no Kv"},
  };
  for (const auto& c : cases) {
    Calculate(c.MassFlow);
    auto ihx = Exchanger(50.0, c.KvGas, c.KvLiq);
    std::feclearexcept(FE_ALL_EXCEPT);
    ihx->CalculateIHX(*System);
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why << ": the exchanger handled its own fault";
    ASSERT_EQ(ihx->ErrValue().Count(), 1) << c.Why;
    EXPECT_EQ(ihx->ErrValue().GetCode(0), ErrorCalculatingComponent) << c.Why;
    EXPECT_EQ(IsDefined(ihx->eps()), c.HeatKnown) << c.Why;
    EXPECT_EQ(IsDefined(ihx->DT_gas()), c.HeatKnown) << c.Why;
    EXPECT_EQ(IsDefined(ihx->DT_liq()), c.HeatKnown) << c.Why;
    EXPECT_EQ(IsDefined(ihx->Q_ihx()), c.HeatKnown) << c.Why;
    EXPECT_EQ(IsDefined(ihx->DP_gas()), c.GasKnown) << c.Why;
    EXPECT_EQ(IsDefined(ihx->DP_liq()), c.LiqKnown) << c.Why;
    if (c.MassFlow == 0.0 && c.GasKnown) {
      EXPECT_EQ(ihx->DP_gas(), 0.0) << c.Why << ": no flow, no drop";
    }
    EXPECT_TRUE(ihx->WarnValue().Empty()) << c.Why;
  }
}

class InternalHXOnTranscriticalCycle : public test::TWithPropertyLibrary {};

TEST_F(InternalHXOnTranscriticalCycle, GasCoolerOutletAgainstSuctionGas) {
  // The selection rates a CO2 exchanger on the cycle of the transcritical discharge line: the
  // gas-cooler outlet (point 6, supercritical at 35 degC) against the MT suction gas (point 2).
  auto system = test::NewTranscriticalSystem(*Service, TTCSystemVariant::svBooster, -2.0);
  ASSERT_TRUE(system->CycleCalculation(TLineType::ltTCDischargeLine, nullptr, -1.0));
  TRefrigWrapper& refrig = system->OperatingConditions().Refrig();
  const double m = system->m_comp();
  const double cp_g = refrig.CpGasTP(system->T(2), system->P(2));
  ASSERT_GT(system->P(6), refrig.PCK()) << "a supercritical gas-cooler outlet";
  // The high-side stream's cp belongs to its state, not to the saturation curve at its
  // temperature, which lies 15 % lower here.
  const double cp_l = refrig.CpGasTP(system->T(6), system->P(6));
  EXPECT_GT(cp_l, 1.1 * refrig.CpLiqT(system->T(6)));
  ASSERT_GT(m, 0.0);

  TInternalHX ihx;
  ihx.SetUA_value(2.0 * m * cp_g);
  ihx.SetKv_100_gas(10.0);
  ihx.SetKv_100_liq(4.0);
  ihx.CalculateIHX(*system);
  EXPECT_TRUE(ihx.ErrValue().Empty());
  EXPECT_NEAR(ihx.eps(), CounterFlowEffectiveness(2.0, cp_g / cp_l), 1e-12);
  EXPECT_GT(ihx.eps(), 0.0);
  EXPECT_LT(ihx.eps(), 1.0);
  EXPECT_NEAR(ihx.DT_gas(), ihx.eps() * (system->T(6) - system->T(2)), 1e-9);
  EXPECT_NEAR(ihx.Q_ihx(), m * cp_l * ihx.DT_liq(), 1e-6 * ihx.Q_ihx());
  EXPECT_NEAR(ihx.DP_liq(), KvPressureDrop(m * 3600.0, 4.0, system->D(6)), 1e-12);
  EXPECT_TRUE(ihx.WarnValue().Empty()) << "wide passages";
}

TEST(InternalHX, StorageRoundTripAndDefaults) {
  TInternalHX ihx;
  ihx.SetProductID("IHX 22");
  ihx.SetFunctionCode("4000");
  ihx.SetUA_value(35.0);
  ihx.SetKv_100_gas(6.0);
  ihx.SetKv_100_liq(1.5);
  ihx.SetNS_mm_1(22.0);
  ihx.SetNS_inch_1(0.875);
  ihx.SetID_1(19.9);
  ihx.SetNS_mm_2(28.0);
  ihx.SetNS_inch_2(1.125);
  ihx.SetID_2(25.8);

  TDataStorage storage(false, "x");
  ihx.SaveToStorage(storage, "S", "H_");
  EXPECT_EQ(storage.ReadString("S", "H_ProductID", ""), "IHX 22");
  EXPECT_EQ(storage.ReadDouble("S", "H_UA_value", 0.0), 35.0);

  TInternalHX loaded;
  loaded.LoadFromStorage(storage, "S", "H_");
  EXPECT_EQ(loaded.FunctionCode(), "4000");
  EXPECT_EQ(loaded.UA_value(), 35.0);
  EXPECT_EQ(loaded.Kv_100_gas(), 6.0);
  EXPECT_EQ(loaded.Kv_100_liq(), 1.5);
  EXPECT_EQ(loaded.NS_mm_1(), 22.0);
  EXPECT_EQ(loaded.NS_inch_1(), 0.875);
  EXPECT_EQ(loaded.ID_1(), 19.9);
  EXPECT_EQ(loaded.NS_mm_2(), 28.0);
  EXPECT_EQ(loaded.NS_inch_2(), 1.125);
  EXPECT_EQ(loaded.ID_2(), 25.8);

  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.UA_value(), 0.0);
  EXPECT_EQ(loaded.Kv_100_gas(), 0.0);
  EXPECT_EQ(loaded.ID_2(), 0.0);
}

TEST(InternalHX, CopiesCarryCatalogueValuesNotResults) {
  TInternalHX ihx;
  ihx.SetProductID("IHX 10");
  ihx.SetUA_value(20.0);
  ihx.SetKv_100_gas(3.0);
  ihx.SetKv_100_liq(0.8);
  ihx.SetNS_mm_1(10.0);
  ihx.SetID_2(8.0);
  const auto copy = ihx.CreateCopy();
  const auto* copied = dynamic_cast<const TInternalHX*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ClassName(), "TInternalHX");
  EXPECT_EQ(copied->ProductID(), "IHX 10");
  EXPECT_EQ(copied->UA_value(), 20.0);
  EXPECT_EQ(copied->Kv_100_gas(), 3.0);
  EXPECT_EQ(copied->Kv_100_liq(), 0.8);
  EXPECT_EQ(copied->NS_mm_1(), 10.0);
  EXPECT_EQ(copied->ID_2(), 8.0);
  EXPECT_EQ(copied->eps(), 0.0);
  EXPECT_EQ(copied->DP_gas(), 0.0);

  TACComponent other;
  other.SetProductID("Plain");
  ihx.Assign(other);
  EXPECT_EQ(ihx.ProductID(), "Plain");
  EXPECT_EQ(ihx.UA_value(), 20.0) << "another kind of product leaves the exchanger's own data";
}

TEST(InternalHX, CandidatesSortByUAThenId) {
  ResetModelSettings();
  struct Case {
    const char* LeftId;
    double LeftUA;
    const char* RightId;
    double RightUA;
    int SmallFirst, LargeFirst;
    const char* Why;
  } cases[] = {
      {"B", 20.0, "A", 35.0, -1, 1, "by UA first"},
      {"A", 35.0, "b", 35.0, -1, -1, "equal UA by identifier, whatever the flag"},
      {"a", 35.0, "A", 35.0 * (1.0 + 1e-14), 0, 0, "UA equal within 1e-12, identifiers without regard to case"},
  };
  for (const auto& c : cases) {
    TInternalHX left, right;
    left.SetProductID(c.LeftId);
    left.SetUA_value(c.LeftUA);
    right.SetProductID(c.RightId);
    right.SetUA_value(c.RightUA);
    EXPECT_EQ(Sign(left.Compare(right)), c.SmallFirst) << c.Why;
    TScopedSetting descending(ModelSettings().SortSmallToLarge, false);
    EXPECT_EQ(Sign(left.Compare(right)), c.LargeFirst) << c.Why << " (large first)";
  }
}

} // namespace
} // namespace fp
