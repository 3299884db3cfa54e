// The libFuzzer program of one target (FP_FUZZ_TARGET names it): every input goes through the
// target's entry point; a broken rule that the entry point reports through GoogleTest's
// assertions is printed and ends the run as a crash, so that libFuzzer keeps the input. With
// FP_FUZZ_CPU_TIME set, each input's processor time is printed ("CPU time: <ms> ms"): unlike
// the wall time libFuzzer reports, it hardly depends on what else the machine is doing.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "FuzzTargets.h"

namespace {

const fp::fuzz::TFuzzTarget& Target() {
  static const fp::fuzz::TFuzzTarget& target = fp::fuzz::FuzzTargetNamed(FP_FUZZ_TARGET);
  return target;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const std::string why = Target().Prepare();
  if (!why.empty()) {
    std::fprintf(stderr, "The fuzzing target %s cannot run: %s\n", Target().Name, why.c_str());
    std::exit(2);
  }
  return 0;
}

namespace {

double ProcessCPUMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool reportCPUTime = std::getenv("FP_FUZZ_CPU_TIME") != nullptr;
  testing::TestPartResultArray results;
  const double start = reportCPUTime ? ProcessCPUMilliseconds() : 0.0;
  {
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    Target().Run(std::string_view(reinterpret_cast<const char*>(Data), Size));
  }
  if (reportCPUTime)
    std::fprintf(stderr, "CPU time: %.0f ms\n", ProcessCPUMilliseconds() - start);
  bool failed = false;
  for (int i = 0; i < results.size(); ++i) {
    const testing::TestPartResult& result = results.GetTestPartResult(i);
    if (!result.failed())
      continue;
    failed = true;
    std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                 result.message());
  }
  if (failed) {
    std::fprintf(stderr, "The fuzzing target %s found an input that breaks its rules.\n", Target().Name);
    std::abort();
  }
  return 0;
}
