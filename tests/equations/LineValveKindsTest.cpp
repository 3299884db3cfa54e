// Every kind of line valve rated on a liquid line and on a suction line, the way a line drives it:
// whatever the kind, the rating ends with numbers or with a recorded error, never with an
// exception, a NaN or an arithmetic fault left for the caller.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ValveKinds.h"
#include "equations/CExpansionValve.h"
#include "model/LineTestSupport.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

using LT = TLineType;

using test::Kinds;
using test::TKind;

class LineValveKinds : public test::TWithRefrigerationSystem {
protected:
  // Numbers, or the marker where an error says why; no exception, no fault flag, no NaN.
  static void ExpectRated(TBasicValve& Valve, const std::string& Step, const std::function<void()>& Rating) {
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_NO_THROW(Rating()) << Step;
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << Step;
    std::vector<double> results{Valve.P(InletSide), Valve.P(OutletSide), Valve.m_dot(),       Valve.m_dot_max(),
                                Valve.m_dot_min(),  Valve.KvCalculated(), Valve.OpeningDegree(), Valve.CapacityPct(),
                                Valve.PossiblePL(), Valve.H(OutletSide),  Valve.T(OutletSide)};
    if (const auto* expansion = dynamic_cast<const TExpansionValve*>(&Valve)) {
      results.push_back(expansion->MaxCapacity());
      results.push_back(expansion->MinCapacity());
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
      EXPECT_TRUE(std::isfinite(results[i])) << Step << ", result " << i;
      if (!IsDefined(results[i])) {
        EXPECT_FALSE(Valve.ErrValue().Empty()) << Step << ", result " << i << " is missing without an error";
      }
    }
  }

  // The line's own sequence for a valve in a line without a split, then the flow between the
  // pressures it found.
  void RateAsLineValve(TBasicValve& Valve, TRefrigerationSystem& System, LT LineType, const std::string& Step,
                       bool Sensible) {
    ASSERT_TRUE(System.CycleCalculation(LineType, nullptr, -1.0));
    Valve.CalculationStart(System, LineType);
    ExpectRated(Valve, Step + ", outlet pressure", [&] {
      Valve.CalcPout();
      Valve.UpdateInOutProperties(&System);
    });
    if (Sensible) {
      EXPECT_TRUE(Valve.ErrValue().Empty()) << Step;
      EXPECT_LT(Valve.P(OutletSide), Valve.P(InletSide)) << Step;
    }
    ExpectRated(Valve, Step + ", inlet pressure", [&] {
      Valve.SetRho(OutletSide, Valve.Rho(InletSide));
      Valve.CalcPin();
    });
    ExpectRated(Valve, Step + ", flow between the pressures", [&] { Valve.CalcMdot(Valve.m_dot()); });
  }
};

TEST_F(LineValveKinds, EveryKindOnAnR134aLiquidLineAndAnR717SuctionLine) {
  auto liquid = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, LT::ltLiquidLine);
  auto suction = NewSystem("R717", TSystemType::stDry, -10.0, 40.0, LT::ltSuctionLine);
  for (const TKind& kind : Kinds()) {
    const std::string name = kind.ClassName;
    auto valve = kind.Make(1.0);
    EXPECT_EQ(valve->ClassName(), name);
    EXPECT_EQ(valve->IsExpansionDevice(), kind.ExpansionDevice) << name;
    EXPECT_EQ(valve->VelocityLimitApplies(), !kind.ExpansionDevice) << name;
    EXPECT_EQ(valve->CreateCopy()->ClassName(), name) << "a copy keeps the class";

    // The expansion device of the liquid line, in the line's order.
    if (auto* expansion = dynamic_cast<TExpansionValve*>(valve.get()); expansion != nullptr) {
      ASSERT_TRUE(liquid->CycleCalculation(LT::ltLiquidLine, nullptr, -1.0));
      expansion->SetQe_wanted(liquid->Qe());
      expansion->CalculationStart(*liquid, LT::ltLiquidLine);
      ExpectRated(*expansion, name + " as expansion device", [&] {
        expansion->CalculationInit();
        expansion->CalcCap(false);
        expansion->CheckInlet(*liquid, LT::ltLiquidLine);
        expansion->UpdateInOutProperties(liquid.get());
      });
      if (kind.RatesWithoutError) {
        EXPECT_TRUE(expansion->ErrValue().Empty()) << name << " as expansion device";
        EXPECT_GT(expansion->MaxCapacity(), 0.0) << name;
      }
      EXPECT_LT(expansion->P(OutletSide), expansion->P(InletSide)) << name;
    }

    // A valve in the liquid line before the expansion device, and in the suction line.
    auto inLiquidLine = kind.Make(1.0);
    RateAsLineValve(*inLiquidLine, *liquid, LT::ltIntSinglePhaseLiquidLine, name + " in the R134a liquid line", true);
    auto inSuctionLine = kind.Make(10.0);
    RateAsLineValve(*inSuctionLine, *suction, LT::ltSuctionLine, name + " in the R717 suction line",
                    kind.SuctionLineValve);
  }
}

} // namespace
} // namespace fp
