// The committed corpus of every fuzzing target (inputs that once broke a rule, and hand-made
// inputs at the edges of each loader) and the seeds made from the test fixtures, replayed through
// the same entry points the fuzzers drive: every finding stays guarded by every test build.

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "common/TestSupport.h"

namespace fp::fuzz {

// A target shows as its name in the test results.
void PrintTo(const TFuzzTarget& Target, std::ostream* Out) { *Out << Target.Name; }

namespace {

void Replay(const TFuzzTarget& Target, const std::string& Input) {
  try {
    Target.Run(Input);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "an exception escaped: " << error.what();
  }
}

class CorpusReplay : public ::testing::TestWithParam<TFuzzTarget> {
protected:
  void SetUp() override {
    const std::string why = GetParam().Prepare();
    ASSERT_TRUE(why.empty()) << why;
  }
};

TEST_P(CorpusReplay, CommittedInputsKeepTheRules) {
  const std::filesystem::path folder = test::SourceFolder() / "tests" / "fuzz" / "corpus" / GetParam().Name;
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << "every target keeps a corpus: " << folder;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() != "README.md")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    Replay(GetParam(), test::ReadFileBytes(file));
  }
}

TEST_P(CorpusReplay, SeedsKeepTheRules) {
  const std::vector<TSeed> seeds = GetParam().Seeds();
  EXPECT_FALSE(seeds.empty());
  for (const TSeed& seed : seeds) {
    SCOPED_TRACE(seed.Name);
    Replay(GetParam(), seed.Bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(FuzzTargets()),
                         [](const ::testing::TestParamInfo<TFuzzTarget>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace fp::fuzz
