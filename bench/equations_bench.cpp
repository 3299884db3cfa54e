// Speed of the component equations: one safety-valve sizing run, as a selection makes it for
// every candidate valve of the catalogue; the transcritical CO2 cycle of a booster and of a
// high-pressure ejector system, which rates its multi-ejector on every calculation; and the
// outlet pressure of a line valve, as a line's march asks it of every valve for every candidate;
// and the capacity of an expansion device, as a liquid line's split asks it of its expansion
// valve for every candidate; and whole lines: three lines recalculated end to end, a pipe line of
// R404A and of the blends that replace it side by side, and a TXV selection rating 100
// candidates in its liquid line.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "equations/C3OrificeExpansionValve.h"
#include "equations/CBasicValve.h"
#include "equations/LineFixtures.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CTXV.h"
#include "equations/CEjector.h"
#include "equations/CSVLossElement.h"
#include "equations/CSafetyValve.h"
#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"

namespace {

fp::TRefrigWrapperList& Service() {
  static fp::TRefrigWrapperList& service = [] {
    fp::SetProgramFolder(FP_BENCH_PROGRAM_DIR);
    fp::RegisterSVLossElementClasses();
    return std::ref(fp::GetRefrigWrapperList());
  }();
  return service;
}

bool LibraryPresent() {
  return std::filesystem::exists(std::filesystem::path(FP_BENCH_PROGRAM_DIR) / fp::AserepLibraryFileName) &&
         Service().AserepEquations().Loaded();
}

// An ammonia receiver's valve in a fire, with an inlet connection, pipe and bend and an outlet
// pipe, sized at set pressures from 5 to 25 bar g (a new relieving state every run).
void BM_SafetyValve_Sizing_R717(benchmark::State& state) {
  if (!LibraryPresent()) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  fp::TSafetyValve valve(Service());
  valve.SetRefrigerant("R717");
  valve.SetA_valve(200.0);
  valve.SetCd_valve(0.8);
  valve.SetReleaseCalcBase(fp::TReleaseCalcBase::rcbExternalHeatSource);
  valve.PSHEArea(0.6, 3.0);
  valve.AddAngledFlushConnection(90.0);
  valve.AddPipe(fp::TSVInletOutlet::svioInlet, 500.0, 25.0, 0.0);
  valve.AddBend(fp::TSVInletOutlet::svioInlet, 0.3);
  valve.AddPipe(fp::TSVInletOutlet::svioOutlet, 4000.0, 40.0, 0.0);
  std::vector<double> setPressures;
  for (double p = 5.0; p <= 25.0; p += 0.5)
    setPressures.push_back(p);
  std::size_t i = 0;
  for (auto _ : state) {
    valve.SetP_set(setPressures[i]);
    valve.SetT_inlet(valve.T_inlet_min());
    valve.CalculateSafetyValve(0.0);
    benchmark::DoNotOptimize(valve.A_flow());
    i = i + 1 == setPressures.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_SafetyValve_Sizing_R717);


// One transcritical cycle calculation over a grid of 4 gas-cooler outlet temperatures (26 to
// 41 degC, optimum pressure) x 3 MT evaporating temperatures (-12 to -4 degC), LT at -30 degC.
// Argument 0: booster systems; 1: high-pressure ejector systems with a block of two HP2 and one
// HP3 module of the shipped model files, rated in every calculation.
void BM_TranscriticalCycle(benchmark::State& state) {
  if (!LibraryPresent()) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  const bool ejectorSystem = state.range(0) != 0;
  fp::ModelSettings().EjectorDataFolder = std::string(FP_BENCH_PROGRAM_DIR) + "/EjectorData";
  fp::TMultiEjector ejector;
  for (int position = 1; position <= 6; ++position)
    ejector.SetModule(position, position <= 2 ? "HP2" : position == 3 ? "HP3" : "Dummy");
  ejector.LoadEjectorData();
  std::vector<std::unique_ptr<fp::TRefrigerationSystem>> systems;
  for (int g = 0; g < 4; ++g)
    for (int e = 0; e < 3; ++e) {
      auto system = std::make_unique<fp::TRefrigerationSystem>(Service());
      fp::TOperatingConditions& c = system->OperatingConditions();
      c.AssignDefault(fp::FactoryDefaults(), false, false, 1);
      c.SystemType = fp::TSystemType::stTranscritical;
      c.TCEvapOpCond_MT().SetTe(273.15 - 12.0 + 4.0 * e);
      c.TCEvapOpCond_LT().SetTe(273.15 - 30.0);
      c.TCHPOpCond().Tgco = 273.15 + 26.0 + 5.0 * g;
      c.TCHPOpCond().PgcOpt = true;
      c.TwoStage().Qe_MT = 20000.0;
      c.TwoStage().Qe_LT = 5000.0;
      systems.push_back(std::move(system));
    }
  std::size_t i = 0;
  for (auto _ : state) {
    fp::TRefrigerationSystem& system = *systems[i++ % systems.size()];
    system.OperatingConditions().TCHPOpCond().SystemVariant =
        ejectorSystem ? fp::TTCSystemVariant::svHPEjector : fp::TTCSystemVariant::svBooster;
    benchmark::DoNotOptimize(
        system.CycleCalculation(fp::TLineType::ltTCReceiverInLine, ejectorSystem ? &ejector : nullptr, -1.0));
    benchmark::DoNotOptimize(system.MdotLine());
  }
  systems.clear();
}
BENCHMARK(BM_TranscriticalCycle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The outlet pressure of a Kv 6 valve for flows from 20 to 100 % of what it passes at 1 bar:
// vapour by the EN 60534 expansion factor (arg 0) and liquid (arg 1).
void BM_BasicValve_Pout(benchmark::State& state) {
  const bool liquid = state.range(0) == 1;
  const fp::TFluidFlow flow = liquid ? fp::TFluidFlow::ffIncompressible : fp::TFluidFlow::ffCompressible;
  const double rho = liquid ? 1150.0 : 12.0;
  const double P1 = liquid ? 12.0 : 3.0;
  fp::TBasicValve valve;
  valve.SetKv_100(6.0);
  valve.SetP_sat(P1 - 1.0);
  valve.SetP_crit(40.0);
  valve.SetSpecHeatRatio(1.12);
  const double full = valve.MassFlow(flow, rho, P1, P1 - 1.0);
  std::vector<double> flows;
  for (double share = 0.2; share <= 1.0; share += 0.05)
    flows.push_back(share * full);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(valve.Pout(flow, flows[i], rho, P1));
    i = i + 1 == flows.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_BasicValve_Pout)->Arg(0)->Arg(1);

// The capacity of the expansion device of a 10 kW R134a liquid line, round-robin over 5 x 4
// plants (evaporating -30 to +10 degC, condensing 30 to 45 degC), each valve set up for its
// plant's line beforehand. Argument 0: the orifice model (Kv 0.2, ports of 20 mm2); 1: a
// direct-operated valve searching its opening, one valve per plant (its limit flows kept from the
// first call); 2: the same with one valve for every plant (the limit flows recomputed every call);
// 3: a TXV (standard conditions and capacity).
void BM_ExpansionValve_CalcCap(benchmark::State& state) {
  if (!LibraryPresent()) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  const int kind = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<fp::TRefrigerationSystem>> systems;
  for (int e = 0; e < 5; ++e)
    for (int c = 0; c < 4; ++c) {
      auto system = std::make_unique<fp::TRefrigerationSystem>(Service());
      fp::TOperatingConditions& oc = system->OperatingConditions();
      oc.SetRefrigerant("R134a");
      oc.EvapOpCond().SetTe(273.15 - 30.0 + 10.0 * e);
      oc.EvapOpCond().DT_sh_evap = 6.0;
      oc.CondOpCond().SetTc(273.15 + 30.0 + 5.0 * c);
      oc.CondOpCond().DT_sc_liq = 1.0;
      oc.OneStage().CapacityGivenAs = fp::TCapacityInputType::citQe;
      oc.OneStage().Capacity = 10000.0;
      system->CycleCalculation(fp::TLineType::ltLiquidLine, nullptr, -1.0);
      systems.push_back(std::move(system));
    }
  auto makeValve = [kind]() -> std::unique_ptr<fp::TExpansionValve> {
    if (kind == 0) {
      auto valve = std::make_unique<fp::T3OrificeExpansionValve>();
      valve->SetKv_100(0.2);
      valve->SetAExp({20.0, 0.0, 20.0});
      valve->SetCdExp({0.8, 0.0, 0.8});
      return valve;
    }
    if (kind == 3) {
      auto valve = std::make_unique<fp::TTXV>();
      valve->SetStdRefrigerant("R134a");
      valve->SetEqnType(1);
      valve->SetCoeff({4.0, 3.5, 0.05});
      return valve;
    }
    auto valve = std::make_unique<fp::TDirectOperatedControlValve>();
    valve->SetKv_100(0.5);
    valve->SetOpeningCurve({0.0, 0.2, 0.8});
    valve->SetH_min(0.05);
    return valve;
  };
  std::vector<std::unique_ptr<fp::TExpansionValve>> valves;
  for (std::size_t v = 0; v < (kind == 2 ? 1 : systems.size()); ++v)
    valves.push_back(makeValve());
  for (std::size_t v = 0; v < valves.size(); ++v) {
    valves[v]->SetQe_wanted(10000.0);
    valves[v]->CalculationStart(*systems[v], fp::TLineType::ltLiquidLine);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t s = i++ % systems.size();
    fp::TExpansionValve& valve = *valves[kind == 2 ? 0 : s];
    if (kind == 2)
      valve.CalculationStart(*systems[s], fp::TLineType::ltLiquidLine);
    valve.CalculationInit();
    valve.CalcCap(false);
    benchmark::DoNotOptimize(valve.CapacityPct());
  }
  valves.clear();
  systems.clear();
}
BENCHMARK(BM_ExpansionValve_CalcCap)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// ---- lines ----

// Recalculates the line (cycle and march) as a screen does when an input changes, the evaporating
// temperature stepping over 5 values 1 K apart so that every call computes new states.
void RecalculateStepping(benchmark::State& state, fp::test::TLineFixture& fixture) {
  fp::TEvaporatorOpCond& evaporator = fixture.System->OperatingConditions().EvapOpCond();
  const double Te = evaporator.Te();
  int i = 0;
  for (auto _ : state) {
    evaporator.SetTe(Te + (i++ % 5) - 2.0);
    fixture.Line->DoCalculate();
    benchmark::DoNotOptimize(fixture.Line->DP_line());
  }
  if (fixture.Line->CompErrCnt() != 0 || !fixture.Line->ErrValue().Empty())
    state.SkipWithError("the line did not calculate without errors");
}

// One recalculation of a line, cycle and march, as a screen makes it when an input changes; the
// evaporating temperature steps over 5 values 1 K apart so that every call computes new states.
// Argument 0: the R134a liquid line (pipe, bends, drier, sight glass, solenoid valve, pipe, TXV);
// 1: the R717 pump-circulated suction line (pipes, bends, stop valve, strainer); 2: the R404A
// hot-gas line (pipes, bends, check valve).
void BM_Line_Recalculation(benchmark::State& state) {
  if (!LibraryPresent()) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  using TMake = fp::test::TLineFixture (*)(fp::TRefrigWrapperList&);
  const TMake makers[] = {&fp::test::R134aLiquidLine, &fp::test::R717PumpedSuctionLine, &fp::test::R404AHotGasLine};
  fp::test::TLineFixture fixture = makers[state.range(0)](Service());
  RecalculateStepping(state, fixture);
}
BENCHMARK(BM_Line_Recalculation)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The blends that replace R404A against R404A itself: one recalculation (cycle and march) of a
// line holding one copper pipe, for the same 10 kW plant (-10 degC evaporating with 8 + 3 K
// superheat, 30 degC condensing at the dew point, 2 + 1 K subcooling) on each refrigerant, the
// evaporating temperature stepping over 5 values 1 K apart. First argument: R404A, R407C, R448A,
// R449A; second: the suction line (20 m, 26 mm bore), the liquid line (20 m, 10 mm) or the
// discharge line (10 m, 14 mm).
void BM_Line_Blends(benchmark::State& state) {
  if (!LibraryPresent()) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  static const char* const refrigerants[] = {"R404A", "R407C", "R448A", "R449A"};
  struct TPipeLine {
    const char* Name;
    fp::TLineType Type;
    double IdMm, LengthM;
  };
  static const TPipeLine lines[] = {{"suction", fp::TLineType::ltSuctionLine, 26.0, 20.0},
                                    {"liquid", fp::TLineType::ltLiquidLine, 10.0, 20.0},
                                    {"discharge", fp::TLineType::ltDischargeLine, 14.0, 10.0}};
  const char* refrigerant = refrigerants[state.range(0)];
  const TPipeLine& shape = lines[state.range(1)];
  fp::test::TLineFixture fixture = fp::test::LineOn(
      fp::test::Plant(Service(), refrigerant, fp::TSystemType::stDry, -10.0, 30.0, 8.0, 2.0, 10000.0), shape.Type);
  fixture.Line->Add(fp::test::Pipe(shape.IdMm, shape.LengthM, 0.0015));
  state.SetLabel(std::string(refrigerant) + " " + shape.Name);
  RecalculateStepping(state, fixture);
}
BENCHMARK(BM_Line_Blends)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// A TXV selection: 100 catalogue TXVs from 4 to 40 kW, each placed in the five-product liquid
// line of a 10 kW R134a plant (pipe, drier, sight glass, solenoid valve, the candidate), the line
// recalculated and the candidate's load read, as the selection ranks them. The cycle is computed
// once, as the selection does; one iteration is all 100 candidates.
void BM_Line_100Candidates(benchmark::State& state) {
  if (!LibraryPresent()) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  fp::test::TLineFixture fixture = fp::test::R134aCandidateLine(Service());
  fp::TLine& line = *fixture.Line;
  std::vector<std::unique_ptr<fp::TTXV>> candidates;
  for (int c = 0; c < 100; ++c)
    candidates.push_back(fp::test::CatalogueTXV(4.0 + 36.0 * c / 99.0));
  line.CalcCycle(true);
  int errors = 0;
  for (auto _ : state) {
    for (auto& candidate : candidates) {
      const int id = line.Add(*candidate);
      line.CalcLine();
      benchmark::DoNotOptimize(candidate->CapacityPct());
      errors += line.CompErrCnt();
      line.Delete(id);
    }
  }
  if (errors != 0)
    state.SkipWithError("a candidate line did not calculate without errors");
}
BENCHMARK(BM_Line_100Candidates)->Unit(benchmark::kMillisecond);

} // namespace
