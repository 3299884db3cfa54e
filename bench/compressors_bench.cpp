// Speed of rating compressor candidates: a selection evaluates the polynomial sets of every
// candidate at the user's operating point, and each set needs its rating cycle (the cycle its
// polynomials were measured on: the user's pressures with the set's rating superheat and
// subcooling, with an isentropic flash to the condensing pressure).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCapacityPolynomials.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "properties/UPhysicalUnits.h"

namespace {


bool PropertyLibraryPresent() {
  static const bool present = [] {
    fp::SetProgramFolder(FP_BENCH_PROGRAM_DIR);
    return std::filesystem::exists(std::filesystem::path(FP_BENCH_PROGRAM_DIR) / fp::AserepLibraryFileName) &&
           fp::GetRefrigWrapperList().AserepEquations().Loaded();
  }();
  return present;
}

// 24 candidates as a product range carries them: a third rated at 10 K superheat without
// subcooling, a third at 20 degC suction gas, a third at 10 K superheat and 5 K subcooling.
std::vector<std::unique_ptr<fp::TCapacityPolynomials>> Candidates() {
  std::vector<std::unique_ptr<fp::TCapacityPolynomials>> sets;
  for (int i = 0; i < 24; ++i) {
    auto set = std::make_unique<fp::TCapacityPolynomials>();
    const double scale = 0.5 + 0.1 * i;
    set->Polynomials.Q = {18500.0 * scale, 640.0 * scale, -175.0 * scale, 7.5 * scale, -3.2 * scale, 0.9 * scale};
    set->Polynomials.W = {1800.0 * scale, -25.0 * scale, 55.0 * scale, -0.2 * scale, 0.9 * scale, 0.35 * scale};
    set->Polynomials.T_disc = {45.0, -0.8, 1.1, 0.0, 0.01, 0.002};
    set->DTshSpecified = i % 3 != 1;
    set->DTsh = 10.0;
    set->TSucC = 20.0;
    set->DTsc = i % 3 == 2 ? 5.0 : 0.0;
    sets.push_back(std::move(set));
  }
  return sets;
}

// One selection refresh: the user moves to the next operating point of a grid of 5 evaporating
// (-35..+5 degC) x 3 condensing (30..50 degC) temperatures, the cycle is calculated and all 24
// candidates are evaluated. Argument 1 keeps the rating cycles the candidates share, argument 0
// computes one for every evaluation (as before the cycle kept them). The grid holds more rating
// states than the cycle keeps, so no earlier refresh serves a later one.
void BM_RateCandidates(benchmark::State& state, const char* Refrigerant) {
  if (!PropertyLibraryPresent()) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  fp::TCompressorCycle cycle;
  cycle.SetRatingCacheEnabled(state.range(0) != 0);
  fp::TOperatingConditions& oc = cycle.OperatingConditions();
  oc.SetRefrigerant(Refrigerant);
  oc.EvapOpCond().DT_sh_evap = 6.0;
  oc.EvapOpCond().DT_sh_suc = 4.0;
  oc.CondOpCond().DT_sc_cond = 2.0;
  auto sets = Candidates();
  int point = 0;
  double Q, W, I, Tint, m, Td;
  for (auto _ : state) {
    oc.EvapOpCond().SetTe(fp::ZeroCelsius - 35.0 + 10.0 * (point % 5));
    oc.CondOpCond().SetTc(fp::ZeroCelsius + 30.0 + 10.0 * ((point / 5) % 3));
    ++point;
    benchmark::DoNotOptimize(cycle.CycleCalculation());
    for (auto& set : sets)
      benchmark::DoNotOptimize(set->EvaulatePoly(cycle, Q, W, I, Tint, m, Td));
  }
  state.counters["rating_cycles_per_refresh"] =
      static_cast<double>(cycle.RatingCycleCalculations()) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_RateCandidates, R404A, "R404A")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RateCandidates, R448A, "R448A")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The start-up load of the sample compressor database: every table read, every product given its
// pack, the per-supply lists filled.
void BM_LoadSampleCompressorDatabase(benchmark::State& state) {
  const std::string file = (std::filesystem::path(FP_BENCH_PROGRAM_DIR) / "CCPerformanceDB.db3").string();
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("the build has not written CCPerformanceDB.db3");
    return;
  }
  for (auto _ : state) {
    fp::TCCPerformanceDB db;
    db.LoadCCPerformanceDB(file);
    benchmark::DoNotOptimize(db.AllCompressors().Count());
  }
}
BENCHMARK(BM_LoadSampleCompressorDatabase)->Unit(benchmark::kMillisecond);

} // namespace
