// Writes the seeds of every fuzzing target, made from the test fixtures, into <folder>/<target>/:
// the fuzzers start from them. Run by the build of the fuzzers.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "FuzzTargets.h"
#include "common/TestSupport.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  try {
    for (const fp::fuzz::TFuzzTarget& target : fp::fuzz::FuzzTargets()) {
      const std::string why = target.Prepare();
      if (!why.empty()) {
        std::fprintf(stderr, "No seeds for %s: %s\n", target.Name, why.c_str());
        return 1;
      }
      const std::filesystem::path folder = std::filesystem::path(argv[1]) / target.Name;
      std::filesystem::create_directories(folder);
      for (const fp::fuzz::TSeed& seed : target.Seeds())
        fp::test::WriteFileBytes(folder / seed.Name, seed.Bytes);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "The seeds cannot be written: %s\n", error.what());
    return 1;
  }
  return 0;
}
