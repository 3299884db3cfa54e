// Speed of the performance curves of a line: the regulated liquid line of a 100 kW ammonia pump
// plant (steel pipe, servo-operated solenoid valve, hand regulating valve of the sample catalogue
// at 35 %) recalculated at 50 flows for its own opening and for each opening from 10 % to 100 %,
// as the graph tab does after every change of the line. The plant's load moves over 80, 100 and
// 120 kW from one run to the next, so that no remembered state flatters the figure. The counter
// "recalculations" is the number of line calculations one run makes (at most 11 x 50 + 1: the
// sweeps of the smaller openings end where they meet the curve at the valve's own opening).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "selections/CACSelectionLine.h"
#include "session/CPerformanceDataCreator.h"
#include "session/CStandardConverters.h"
#include "gallery/UPerformanceGraphGallery.h"
#include "units/CUnitController.h"

namespace {

// Line calculations of one run: a full sweep makes N, one that ends early one more than it stores;
// the line is calculated once more at its own load at the end.
int Recalculations(const fp::TPerformanceCurveData& Data) {
  int count = 1;
  for (const auto& curve : Data.YData())
    count += curve->MaxIdx == Data.NumPoints() - 1 ? Data.NumPoints() : curve->MaxIdx + 2;
  return count;
}

void BM_CurvesOfARegulatedLiquidLine(benchmark::State& state) {
  const std::filesystem::path folder(FP_BENCH_PROGRAM_DIR);
  if (!std::filesystem::exists(folder / fp::AserepLibraryFileName) || !std::filesystem::exists(folder / "PerformanceDB.db3")) {
    state.SkipWithError("no property library or sample catalogue in the program folder");
    return;
  }
  fp::SetProgramFolder(folder.string());
  fp::ResetModelSettings();
  fp::RegisterModelLineComponentClasses();
  fp::RegisterEquationLineComponentClasses();
  fp::ResetPerformanceDB();
  fp::TPerformanceDBSQLiteLoader().LoadPerformanceDB((folder / "PerformanceDB.db3").string());
  fp::TUnitController units;
  fp::CreateStandardConverters(units);
  std::unique_ptr<fp::TACSelectionLine> line = fp::SampleRegulatedLiquidLine(0.35, 100000.0);
  if (!line->HasDirectOperatedCtrlValve() || fp::ModelSettings().MaxNumCurvePts != 50) {
    state.SkipWithError("the line has no hand regulating valve or the point count is not 50");
    return;
  }
  const double loads[] = {80000.0, 100000.0, 120000.0};
  int run = 0;
  double recalculations = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    line->OperatingConditions().OneStage().Capacity = loads[run++ % 3];
    line->ReCalculate(true);
    fp::TPerformanceCurveData data;
    state.ResumeTiming();
    fp::TPerformanceDataCreator().CreateData(*line, data);
    recalculations += Recalculations(data);
    benchmark::DoNotOptimize(data.YData().size());
  }
  state.counters["recalculations"] = recalculations / std::max(run, 1);
  line.reset();
  fp::ResetStandardConverters();
  fp::ResetPerformanceDB();
  fp::FreeRefrigWrapperList();
}
BENCHMARK(BM_CurvesOfARegulatedLiquidLine)->Unit(benchmark::kMillisecond);

} // namespace
