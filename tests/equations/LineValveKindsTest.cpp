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

#include "equations/C3OrificeExpansionValve.h"
#include "equations/CCheckValve.h"
#include "equations/CConstantPressureValve.h"
#include "equations/CControlValve.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CExpansionValve.h"
#include "equations/CKnownDPControlValve.h"
#include "equations/CSolenoidValve.h"
#include "equations/CStopValve.h"
#include "equations/CTXV.h"
#include "equations/CWKBControlValve.h"
#include "model/LineTestSupport.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

using LT = TLineType;

// A catalogue product of each kind; Scale multiplies its flow coefficients (1 for a 10 kW liquid
// line, more for a suction line).
struct TKind {
  const char* ClassName;
  bool ExpansionDevice;
  bool RatesWithoutError;  // a sensible product of the kind rates as expansion device without error
  bool SuctionLineValve;   // and as a valve of a suction line (a float valve's pre-pressure drop is none)
  std::function<std::unique_ptr<TBasicValve>(double Scale)> Make;
};

void Orifices(T3OrificeExpansionValve& Valve, double Scale) {
  Valve.SetAExp({20.0 * Scale, 0.0, 20.0 * Scale});
  Valve.SetCdExp({0.8, 0.0, 0.8});
}

// A known-DP valve of Kv 0.4 x Scale, linear, stable from 0.2 bar of offset, open at 0.8 bar.
template <class TValve>
std::unique_ptr<TBasicValve> KnownDPValve(double Scale) {
  auto valve = std::make_unique<TValve>();
  valve->SetKv_100(0.4 * Scale);
  valve->SetOpeningCurve({0.0, 1.0});
  valve->SetDP_min(0.2);
  valve->SetDP_100(0.8);
  valve->SetOffsetMin(0.2);
  valve->SetOffsetMax(0.8);
  valve->SetOpeningDegree(0.7);
  return valve;
}

std::vector<TKind> Kinds() {
  return {
      {"TStopValve", false, true, true,
       [](double Scale) {
         auto valve = std::make_unique<TStopValve>();
         valve->SetKv_100(2.0 * Scale);
         return valve;
       }},
      {"TCheckValve", false, true, true,
       [](double Scale) {
         auto valve = std::make_unique<TCheckValve>();
         valve->SetKv_100(1.5 * Scale);
         valve->SetKv_min(0.3 * Scale);
         valve->SetDP_0(0.05);
         valve->SetDP_min(0.1);
         valve->SetDP_100(0.2);
         valve->SetOpeningCurve({0.0, 1.0});
         return valve;
       }},
      {"TSolenoidValve", false, true, true,
       [](double Scale) {
         auto valve = std::make_unique<TSolenoidValve>();
         valve->SetKv_100(1.0 * Scale);
         valve->SetDP_0(0.05);
         valve->SetDP_100(0.2);
         valve->SetOpeningCurve({0.0, 1.0});
         Orifices(*valve, 3.0 * Scale);
         return valve;
       }},
      {"TExpansionValve", true, false, true,
       [](double Scale) {
         auto valve = std::make_unique<TExpansionValve>();
         valve->SetKv_100(0.2 * Scale);
         return valve;
       }},
      {"TTXV", true, true, true,
       [](double Scale) {
         auto valve = std::make_unique<TTXV>();
         valve->SetKv_100(0.25 * Scale);
         valve->SetStdRefrigerant("R134a");
         valve->SetEqnType(1);
         valve->SetCoeff({4.0, 3.5, 0.05});
         valve->SetMinCapacityPct(10.0);
         return valve;
       }},
      {"T3OrificeExpansionValve", true, true, true,
       [](double Scale) {
         auto valve = std::make_unique<T3OrificeExpansionValve>();
         valve->SetKv_100(0.2 * Scale);
         Orifices(*valve, Scale);
         return valve;
       }},
      {"TFloatExpansionValve", true, true, false,
       [](double Scale) {
         auto valve = std::make_unique<TFloatExpansionValve>();
         valve->SetKv_100(0.25 * Scale);
         valve->SetDP_0(0.3);
         valve->SetKv_bleed(0.02 * Scale);
         return valve;
       }},
      {"TControlValve", true, true, true,
       [](double Scale) {
         auto valve = std::make_unique<TControlValve>();
         valve->SetKv_100(0.3 * Scale);
         Orifices(*valve, Scale);
         return valve;
       }},
      {"TDirectOperatedControlValve", true, true, true,
       [](double Scale) {
         auto valve = std::make_unique<TDirectOperatedControlValve>();
         valve->SetKv_100(0.5 * Scale);
         valve->SetOpeningCurve({0.0, 0.2, 0.8});
         valve->SetH_min(0.1);
         valve->SetInitialSpindleTurns(0.5);
         valve->SetMaxSpindleTurns(8.0);
         valve->SetOpeningDegree(0.7);
         return valve;
       }},
      {"TWKBControlValve", true, true, true,
       [](double Scale) {
         auto valve = std::make_unique<TWKBControlValve>();
         valve->SetKv_100(0.4 * Scale);
         valve->SetEqnType(TWKBControlValve::FractionPolynomial);
         valve->SetWKBOpeningCurve({0.0, 0.3, 0.7});
         valve->SetH_min(0.1);
         valve->SetOpeningDegree(0.7);
         return valve;
       }},
      {"TKnownDPControlValve", true, true, true, KnownDPValve<TKnownDPControlValve>},
      {"THotGasBypassValve", true, true, true, KnownDPValve<THotGasBypassValve>},
      {"TConstantPressureValve", true, true, true,
       [](double Scale) {
         auto valve = std::make_unique<TConstantPressureValve>();
         valve->SetKv_100(0.3 * Scale);
         valve->SetKv_min(0.03 * Scale);
         Orifices(*valve, Scale);
         return valve;
       }},
  };
}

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
