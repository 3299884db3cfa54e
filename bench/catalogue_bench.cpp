// Speed of the start-up's catalogue steps: the sample line-component database read from its
// encrypted file and linked (valve stations, safety valves, connectors), as the session does once
// when the program starts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CSVLossElement.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "properties/UFileUtilities.h"

namespace {

void LoadAndLinkSampleCatalogue(benchmark::State& state) {
  fp::SetProgramFolder(FP_BENCH_PROGRAM_DIR);
  const std::string file = (std::filesystem::path(FP_BENCH_PROGRAM_DIR) / "PerformanceDB.db3").string();
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("the build has not written PerformanceDB.db3");
    return;
  }
  for (auto _ : state) {
    fp::TPerformanceDBSQLiteLoader loader;
    loader.LoadPerformanceDB(file);
    fp::TPerformanceDB& db = fp::GetPerformanceDB();
    db.ConnectQVZ();
    db.ConnectSafety();
    db.SortOutConnections();
    benchmark::DoNotOptimize(db.AllComponents().Count());
  }
  fp::ResetPerformanceDB();
}
BENCHMARK(LoadAndLinkSampleCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
