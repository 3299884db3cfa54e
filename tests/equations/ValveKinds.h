#pragma once
// A plausible catalogue product of every kind of line valve, as the tests rate them in lines.

#include <functional>
#include <memory>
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

namespace fp::test {

// A catalogue product of each kind; Scale multiplies its flow coefficients (1 for a 10 kW liquid
// line, more for a suction line).
struct TKind {
  const char* ClassName;
  bool ExpansionDevice;
  bool RatesWithoutError;  // a sensible product of the kind rates as expansion device without error
  bool SuctionLineValve;   // and as a valve of a suction line (a float valve's pre-pressure drop is none)
  std::function<std::unique_ptr<TBasicValve>(double Scale)> Make;
};

inline void Orifices(T3OrificeExpansionValve& Valve, double Scale) {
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

inline std::vector<TKind> Kinds() {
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

} // namespace fp::test
