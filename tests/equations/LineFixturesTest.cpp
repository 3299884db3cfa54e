// Three lines end to end on the real property library: the cycle, the march of real pipes,
// fittings, filters and valves with the split at the TXV, and the storage of a project, which
// must give back a line that recalculates to the very same numbers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "LineFixtures.h"
#include "model/LineTestSupport.h"
#include "model/UKvLaw.h"
#include "properties/CRefrigWrapper.h"

namespace fp {
namespace {

using LT = TLineType;

class LineFixtures : public test::TWithPropertyLibrary {};

struct TFixtureCase {
  const char* Name;
  test::TLineFixture (*Make)(TRefrigWrapperList&);
  // What an engineer checks of the calculated line.
  std::function<void(test::TLineFixture&)> Check;
};

const TFixtureCase FixtureCases[] = {
    {"R134a liquid line with solenoid valve, filter drier, sight glass and TXV", &test::R134aLiquidLine,
     [](test::TLineFixture& f) {
       TLine& line = *f.Line;
       const auto& txv = dynamic_cast<const TTXV&>(line.Items(line.Count() - 1));
       // The TXV expands to the evaporating pressure and is loaded as its capacity says.
       EXPECT_EQ(line.P_out(), f.System->OperatingConditions().EvapOpCond().Pe() / 1e5);
       EXPECT_GT(txv.CapacityPct(), 50.0);
       EXPECT_LT(txv.CapacityPct(), 100.0);
       EXPECT_NEAR(txv.CapacityPct() / 100.0 * txv.MaxCapacity(), f.System->Qe(), 1e-6 * f.System->Qe());
       // The liquid reaches it subcooled, with the saturation drop the parts before it make.
       EXPECT_LT(txv.T(InletSide), txv.TBub(InletSide));
       EXPECT_EQ(line.DTsat_ExpValveIn(), line.Items(0).TBub(InletSide) - txv.TBub(InletSide));
       EXPECT_GT(line.DTsat_ExpValveIn(), 0.5);
       // The sight glass is a liquid Kv: m = 31.6 Kv sqrt(rho DP) (to the valve's solver tolerance).
       const TLineComponent& sightGlass = line.Items(3);
       const double byHand = KvPressureDrop(f.System->MdotLine() * 3600.0, 4.0, sightGlass.Rho(InletSide));
       EXPECT_NEAR(sightGlass.PressureDrop(), byHand, 1e-8 * byHand);
     }},
    {"R717 pump-circulated suction line", &test::R717PumpedSuctionLine,
     [](test::TLineFixture& f) {
       TLine& line = *f.Line;
       // A DN 100 suction line of 150 kW at -30 degC loses a fraction of a kelvin.
       EXPECT_GT(line.DTsat_line(), 0.05);
       EXPECT_LT(line.DTsat_line(), 0.5);
       EXPECT_EQ(line.DTsat_line(), line.Items(0).TDew(InletSide) - line.Items(line.Count() - 1).TDew(OutletSide));
       EXPECT_TRUE(line.WarnValue().Empty());
     }},
    {"R404A hot-gas line", &test::R404AHotGasLine,
     [](test::TLineFixture& f) {
       TLine& line = *f.Line;
       // The spring of the check valve holds it partly open at this flow.
       const auto& checkValve = dynamic_cast<const TCheckValve&>(line.Items(2));
       EXPECT_GT(checkValve.PressureDrop(), checkValve.DP_0());
       EXPECT_LT(checkValve.PressureDrop(), checkValve.DP_100());
       EXPECT_LT(line.DP_line(), line.MaxPressureDrop());
       EXPECT_TRUE(line.WarnValue().Empty());
     }},
};

TEST_F(LineFixtures, EachLineSavesReopensAndRecalculatesToIdenticalResults) {
  for (const TFixtureCase& k : FixtureCases) {
    SCOPED_TRACE(k.Name);
    test::TLineFixture saved = k.Make(*Service);
    saved.Line->DoCalculate();
    ASSERT_TRUE(saved.Line->ErrValue().Empty());
    ASSERT_EQ(saved.Line->CompErrCnt(), 0);
    k.Check(saved);

    test::TLineFixture loaded{std::make_unique<TRefrigerationSystem>(*Service), std::make_unique<TLine>()};
    test::SaveAndReopen(*saved.System, *saved.Line, *loaded.System, *loaded.Line);
    loaded.Line->DoCalculate();
    test::ExpectSameResults(*saved.Line, *loaded.Line);

    // Recalculating the same line again changes nothing either.
    saved.Line->DoCalculate();
    test::ExpectSameResults(*saved.Line, *loaded.Line);
  }
}

// A TXV in the middle of a liquid line: the two-phase part behind it is marched backward from the
// evaporator inlet, its valve solving for the inlet pressure with the line's density function.
TEST_F(LineFixtures, TheTwoPhasePartBehindATXVIsMarchedBackFromTheEvaporator) {
  test::TLineFixture f = test::LineOn(test::R134aColdRoom(*Service), LT::ltLiquidLine);
  TLine& line = *f.Line;
  line.Add(test::Pipe(10.0, 8.0, 0.0015));
  line.Add(test::CatalogueTXV(12.0));
  line.Add(test::Pipe(14.0, 3.0, 0.0015));
  auto stopValve = std::make_unique<TStopValve>();
  stopValve->SetKv_100(2.5);
  stopValve->SetD_valve(14.0);
  TStopValve& valve = *stopValve;
  line.Add(std::move(stopValve));
  line.DoCalculate();
  ASSERT_EQ(line.CompErrCnt(), 0);
  EXPECT_TRUE(line.WarnValue().Empty());

  // From the evaporator inlet back to the TXV outlet, every drop positive and the line continuous.
  EXPECT_EQ(line.P_out(), f.System->OperatingConditions().EvapOpCond().Pe() / 1e5);
  for (int i = 0; i + 1 < line.Count(); ++i)
    EXPECT_EQ(line.Items(i).P(OutletSide), line.Items(i + 1).P(InletSide)) << i;
  for (int i = 0; i < line.Count(); ++i)
    EXPECT_GT(line.Items(i).PressureDrop(), 0.0) << i;
  // The flash gas flows through at the enthalpy of the TXV's inlet.
  EXPECT_GT(valve.X(InletSide), 0.2);
  EXPECT_NEAR(line.H2(), line.Items(0).H(OutletSide), 1e-9 * line.H2());
  // The valve's drop is its two-phase law at the inlet pressure it found, with the density the
  // line gives there.
  ASSERT_TRUE(valve.OnGetDensity());
  const double p1 = valve.P(InletSide);
  EXPECT_EQ(valve.OnGetDensity()(valve, p1), f.System->OperatingConditions().Refrig().RhoPH(p1 * 1e5, line.H2()));
}

} // namespace
} // namespace fp
