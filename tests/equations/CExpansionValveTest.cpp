#include "equations/CExpansionValve.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <memory>
#include <vector>

#include "ValveTestSupport.h"
#include "model/CDataStorage.h"
#include "model/CRefrigerationSystem.h"
#include "model/PropertyLibraryFixture.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

using LT = TLineType;
using test::Codes;

// An expansion valve whose load is set by hand, to check it.
class TLoadedValve : public test::TWithLineState<TExpansionValve> {
public:
  void CheckLoad(double CapacityPct) {
    ClearWarnings();
    FCapacityPct = CapacityPct;
    CheckCapacity();
  }
  // The load from flows, as the orifice-model kinds give it.
  bool LoadFromFlows(double m_dot, double m_dot_max, double m_dot_min, bool CapAsMassFlow) {
    ClearWarnings();
    Fm_dot = m_dot;
    Fm_dot_max = m_dot_max;
    Fm_dot_min = m_dot_min;
    const bool passes = CapacitiesFromFlows(CapAsMassFlow);
    CheckCapacity();
    return passes;
  }
};

TEST(ExpansionValve, NewValveIsAnExpansionDevice) {
  TExpansionValve valve;
  EXPECT_EQ(valve.ClassName(), "TExpansionValve");
  EXPECT_TRUE(valve.CanBeExpansionValve());
  EXPECT_TRUE(valve.IsExpansionDevice());
  EXPECT_FALSE(valve.VelocityLimitApplies()) << "an expansion device makes flash gas by design";
  EXPECT_EQ(valve.MinCapacityPct(), 0.0);
  valve.SetCanBeExpansionValve(false);
  EXPECT_FALSE(valve.IsExpansionDevice());
  EXPECT_TRUE(valve.VelocityLimitApplies()) << "as a plain line valve it is held to the velocity limit";
}

TEST(ExpansionValve, CapacityCheck) {
  struct Case {
    double CapacityPct, MinCapacityPct;
    std::vector<int> Warnings;
    const char* Why;
  } cases[] = {
      {120.0, 10.0, {TExpansionValve::WarnCapacityTooSmall}, "overloaded"},
      {100.0, 10.0, {}, "exactly fully loaded"},
      {50.0, 10.0, {}, "within the range"},
      {10.0, 10.0, {}, "exactly the smallest load"},
      {5.0, 10.0, {TExpansionValve::WarnLoadBelowMinimum}, "below the smallest load"},
      {5.0, 0.0, {}, "no smallest load given"},
  };
  for (const auto& c : cases) {
    TLoadedValve valve;
    valve.SetMinCapacityPct(c.MinCapacityPct);
    valve.CheckLoad(c.CapacityPct);
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Why;
    EXPECT_TRUE(valve.ErrValue().Empty()) << c.Why;
  }
  TLoadedValve valve;
  valve.SetMinCapacityPct(25.0);
  valve.CheckLoad(5.0);
  ASSERT_EQ(valve.WarnValue().Count(), 1);
  EXPECT_EQ(valve.WarnValue().GetDataVal(0), 5.0);
  EXPECT_EQ(valve.WarnValue().GetDataComp(0), 25.0);
}

TEST(ExpansionValve, LoadAndCapacitiesFromFlows) {
  struct Case {
    double m_dot, m_dot_max, m_dot_min;
    bool CapAsMassFlow;
    double CapacityPct, MaxCapacity, MinCapacity;
    std::vector<int> Warnings;
    const char* Why;
  } cases[] = {
      // Qe_wanted 10 kW.
      {200.0, 400.0, 40.0, false, 50.0, 20000.0, 2000.0, {}, "the capacity a kilogram carries, scaled to the largest flow"},
      {200.0, 400.0, 40.0, true, 50.0, 400.0, 40.0, {}, "capacity as mass flow"},
      {500.0, 400.0, 40.0, false, 125.0, 8000.0, 800.0, {TExpansionValve::WarnCapacityTooSmall}, "overloaded"},
      {200.0, 0.0, 0.0, false, 0.0, 0.0, 0.0, {TExpansionValve::WarnCapacityTooSmall},
       "a valve that passes nothing is too small, not under-loaded"},
      {0.0, 0.0, 0.0, false, 0.0, 0.0, 0.0, {TExpansionValve::WarnLoadBelowMinimum}, "nothing wanted: no load"},
  };
  for (const auto& c : cases) {
    TLoadedValve valve;
    valve.SetQe_wanted(10000.0);
    valve.SetMinCapacityPct(5.0);
    const bool passes = valve.LoadFromFlows(c.m_dot, c.m_dot_max, c.m_dot_min, c.CapAsMassFlow);
    EXPECT_EQ(passes, c.m_dot_max > 0.0) << c.Why;
    EXPECT_NEAR(valve.CapacityPct(), c.CapacityPct, 1e-12) << c.Why;
    EXPECT_NEAR(valve.MaxCapacity(), c.MaxCapacity, 1e-9) << c.Why;
    EXPECT_NEAR(valve.MinCapacity(), c.MinCapacity, 1e-9) << c.Why;
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Why;
    EXPECT_TRUE(valve.ErrValue().Empty()) << c.Why;
  }
  // A valve that passes something while nothing is wanted: the capacity per flow is unknown.
  TLoadedValve valve;
  valve.SetQe_wanted(0.0);
  valve.LoadFromFlows(0.0, 400.0, 40.0, false);
  EXPECT_FALSE(IsDefined(valve.MaxCapacity()));
  EXPECT_FALSE(IsDefined(valve.MinCapacity()));
  EXPECT_EQ(Codes(valve.ErrValue()), std::vector<int>{ErrorCalculatingComponent});
}

TEST(ExpansionValve, WithoutACapacityLawTheCalculationRecordsAnError) {
  TExpansionValve valve;
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_NO_THROW(valve.CalcCap(false));
  EXPECT_EQ(Codes(valve.ErrValue()), std::vector<int>{ErrorCalculatingComponent});
  EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
}

TEST(ExpansionValve, StorageAndCopies) {
  TExpansionValve valve;
  valve.SetProductID("EX 1");
  valve.SetKv_100(0.35);
  valve.SetMinCapacityPct(12.5);
  valve.SetQe_wanted(8000.0);
  TDataStorage storage(false, "x");
  valve.SaveToStorage(storage, "S", "E_");
  EXPECT_EQ(storage.ReadDouble("S", "E_Kv_100", 0.0), 0.35) << "the basic-valve keys come first";

  TExpansionValve loaded;
  loaded.LoadFromStorage(storage, "S", "E_");
  EXPECT_EQ(loaded.ProductID(), "EX 1");
  EXPECT_EQ(loaded.MinCapacityPct(), 12.5);
  EXPECT_EQ(loaded.Qe_wanted(), 0.0) << "the wanted capacity is the line's, not stored";
  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.MinCapacityPct(), 0.0);

  const auto copy = valve.CreateCopy();
  const auto* expansion = dynamic_cast<const TExpansionValve*>(copy.get());
  ASSERT_NE(expansion, nullptr);
  EXPECT_EQ(expansion->ClassName(), "TExpansionValve");
  EXPECT_EQ(expansion->MinCapacityPct(), 12.5);
  EXPECT_EQ(expansion->Qe_wanted(), 8000.0);
  EXPECT_EQ(expansion->Kv_100(), 0.35);
}

class ExpansionValveInlet : public test::TWithPropertyLibrary {};

TEST_F(ExpansionValveInlet, FlashGasWarning) {
  TRefrigerationSystem dry(*Service);
  dry.OperatingConditions().SetRefrigerant("R134a");
  TRefrigerationSystem transcritical(*Service);
  transcritical.OperatingConditions().SystemType = TSystemType::stTranscritical;
  transcritical.OperatingConditions().SetRefrigerant("R744");
  const double pcrit = transcritical.OperatingConditions().Refrig().PCK() / 1e5;
  ASSERT_NEAR(pcrit, 73.8, 0.1) << "the critical pressure of CO2";

  struct Case {
    TRefrigerationSystem* System;
    LT LineType;
    double X, P1;
    bool Warns;
    const char* Why;
  } cases[] = {
      {&dry, LT::ltLiquidLine, 0.0, 10.0, false, "saturated liquid at the inlet"},
      {&dry, LT::ltLiquidLine, 1.0, 10.0, false, "saturated vapour at the inlet"},
      {&dry, LT::ltLiquidLine, 0.05, 10.0, true, "flash gas in the liquid line"},
      {&dry, LT::ltHotgasBypassLine, 0.5, 10.0, true, "any line type but the drain line"},
      {&dry, LT::ltHGDefrostDrainLine, 0.05, 10.0, false, "the defrost drain line expects flash gas"},
      {&transcritical, LT::ltTCReceiverInLine, 0.2, 40.0, true, "receiver inlet below the critical pressure"},
      {&transcritical, LT::ltTCReceiverInLine, 0.2, pcrit, false, "exactly at the critical pressure"},
      {&transcritical, LT::ltTCReceiverInLine, 0.2, 90.0, false, "above the critical pressure"},
      {&transcritical, LT::ltTCLiquidLineMT, 0.2, 40.0, false, "in a transcritical system only the receiver inlet"},
  };
  for (const auto& c : cases) {
    test::TWithLineState<TExpansionValve> valve;
    valve.SetInletQuality(c.X);
    valve.SetState(500.0, c.P1, 3.0);
    valve.CheckInlet(*c.System, c.LineType);
    EXPECT_EQ(valve.WarnValue().HasWarning(TExpansionValve::WarnFlashGasAtInlet), c.Warns) << c.Why;
    EXPECT_TRUE(valve.ErrValue().Empty()) << c.Why;
  }

  // Every check of a flashing inlet is recorded, also while warnings are ignored.
  test::TWithLineState<TExpansionValve> valve;
  valve.SetInletQuality(0.1);
  valve.SetState(500.0, 10.0, 3.0);
  valve.SetWarnIgnore(true);
  valve.CheckInlet(dry, LT::ltLiquidLine);
  valve.CheckInlet(dry, LT::ltLiquidLine);
  EXPECT_EQ(Codes(valve.WarnValue()),
            (std::vector<int>{TExpansionValve::WarnFlashGasAtInlet, TExpansionValve::WarnFlashGasAtInlet}));
  EXPECT_EQ(valve.WarnValue().GetDataVal(0), 0.0);
  EXPECT_EQ(valve.WarnValue().GetDataComp(0), 0.0);
}

} // namespace
} // namespace fp
