// Speed of the component equations: one safety-valve sizing run, as a selection makes it for
// every candidate valve of the catalogue.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "equations/CSVLossElement.h"
#include "equations/CSafetyValve.h"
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

} // namespace
