#pragma once
// The generated compressor catalogues of the benchmarks that rate compressors (see
// tests/compressors/GeneratedCompressorCatalogue.h): a run whose data is missing fails naming it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "compressors/CCCPerformanceDB.h"
#include "compressors/GeneratedCompressorCatalogue.h"
#include "properties/CAserepEquations.h"
#include "properties/UFileUtilities.h"

namespace fp::bench {

using test::TGeneratedCompressorCatalogue;

// The generated catalogue of Count compressors from the sample compressor database of the
// program folder Folder, made once per run of the benchmark program.
inline TGeneratedCompressorCatalogue& GeneratedCompressors(const std::filesystem::path& Folder, int Count) {
  static std::map<int, std::unique_ptr<TGeneratedCompressorCatalogue>> catalogues;
  std::unique_ptr<TGeneratedCompressorCatalogue>& catalogue = catalogues[Count];
  if (catalogue == nullptr)
    catalogue = std::make_unique<TGeneratedCompressorCatalogue>(Folder / "CCPerformanceDB.db3", Count);
  return *catalogue;
}

// The program folder of the build with its property library and sample compressor database;
// false, the run failed naming the missing file, when either is not there.
inline bool CompressorDataPresent(benchmark::State& state) {
  SetProgramFolder(FP_BENCH_PROGRAM_DIR);
  const std::filesystem::path folder(FP_BENCH_PROGRAM_DIR);
  for (const std::filesystem::path& needed : {folder / AserepLibraryFileName, folder / "CCPerformanceDB.db3"})
    if (!std::filesystem::exists(needed)) {
      state.SkipWithError(("the build has not written " + needed.string()).c_str());
      return false;
    }
  return true;
}

// The generated catalogue of as many compressors as the run's first argument says; nullptr, the
// run failed with the reason, when it cannot be made.
inline TCCPerformanceDB* GeneratedCompressorsOfRun(benchmark::State& state) {
  if (!CompressorDataPresent(state))
    return nullptr;
  TGeneratedCompressorCatalogue& catalogue =
      GeneratedCompressors(FP_BENCH_PROGRAM_DIR, static_cast<int>(state.range(0)));
  if (!catalogue.Why().empty()) {
    state.SkipWithError(catalogue.Why().c_str());
    return nullptr;
  }
  return &catalogue.DB();
}

// DB with the sample compressor database loaded; false, the run failed naming it, when it is
// missing or holds no condensing unit.
inline bool LoadSampleCondensingUnits(benchmark::State& state, TCCPerformanceDB& DB) {
  if (!CompressorDataPresent(state))
    return false;
  const std::filesystem::path file = std::filesystem::path(FP_BENCH_PROGRAM_DIR) / "CCPerformanceDB.db3";
  DB.LoadCCPerformanceDB(file.string());
  if (DB.AllCondunits().Count() > 0)
    return true;
  state.SkipWithError(("the sample database " + file.string() + " holds no condensing unit").c_str());
  return false;
}

} // namespace fp::bench
