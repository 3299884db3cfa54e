// Speed of the program's start: from the beginning of the start (registries, session with the
// line-component, compressor and system-data databases, language, session file, selection
// context, style, data modules with the picture database, main window, code-number modules and
// dialogs) to the main window shown and its first showing's work done, on the sample databases
// of the program folder and the settings of an earlier start. Qt's offscreen platform stands in
// for the screen. The end of each run (the settings written, everything freed) is not counted.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CFrostplannerProgram.h"
#include "app/MFrostplanner.h"
#include "app/USessionDialogs.h"
#include "model/UUserInteraction.h"
#include "properties/CAserepEquations.h"

namespace {

namespace fs = std::filesystem;

// The user's folders of the runs, gone afterwards.
class TUserFolder {
public:
  TUserFolder() {
    std::string pattern = (fs::temp_directory_path() / "fp-bench-XXXXXX").string();
    FPath = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
  }
  ~TUserFolder() {
    std::error_code ec;
    if (!FPath.empty())
      fs::remove_all(FPath, ec);
  }
  TUserFolder(const TUserFolder&) = delete;
  TUserFolder& operator=(const TUserFolder&) = delete;
  fs::path operator/(const char* Name) const { return FPath / Name; }
  const fs::path& Path() const { return FPath; }

private:
  fs::path FPath;
};

QApplication& Application() {
  static int argc = 1;
  static char name[] = "app_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *application;
}

// Whatever the start would show is taken as read; nothing waits for an answer.
class TSilentUser final : public fp::IUserInteraction {
public:
  void Notify(fp::TMessageKind, const std::string&, const std::string&) override {}
  bool Ask(fp::TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override { return SafeAnswer; }
  int Choose(fp::TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&,
             int SafeChoice) override {
    return SafeChoice;
  }
};

void StartToWindow(benchmark::State& state, bool WithProject) {
  const fs::path program(FP_BENCH_PROGRAM_DIR);
  const fs::path project = program.parent_path() / "samples" / "SampleColdStore.fqprj";
  for (const fs::path& needed : {program / "PerformanceDB.db3", program / fp::AserepLibraryFileName, project})
    if (!fs::exists(needed)) {
      state.SkipWithError(("the build has not written " + needed.string()).c_str());
      return;
    }
  QApplication& application = Application();
  TUserFolder user;
  fp::TFolderEnvironment folders;
  folders.Home = user.Path().string();
  folders.ConfigHome = (user / "config").string();
  folders.DataHome = (user / "data").string();
  folders.DocumentsDir = (user / "documents").string();
  folders.ProgramDir = program.string();
  TSilentUser silent;
  fp::TUnattendedSessionDialogs dialogs;
  const auto options = [&] {
    fp::TProgramOptions options;
    options.SessionDialogs = &dialogs;
    if (WithProject)
      options.Arguments = {project.string()};
    options.Folders = folders;
    options.UserInteraction = &silent;
    return options;
  };
  {
    // The first start writes the settings the measured starts read.
    fp::TFrostplannerProgram first(application, options());
    if (!first.Start()) {
      state.SkipWithError("the program does not start");
      return;
    }
  }
  for (auto _ : state) {
    auto program = std::make_unique<fp::TFrostplannerProgram>(application, options());
    if (!program->Start()) {
      state.SkipWithError("the program does not start");
      return;
    }
    QApplication::processEvents();
    benchmark::DoNotOptimize(program->MainWindow()->SelectionTabCount());
    state.PauseTiming();
    program.reset();
    state.ResumeTiming();
  }
}

void BM_StartToWindow(benchmark::State& state) { StartToWindow(state, false); }
void BM_StartToWindowWithSampleProject(benchmark::State& state) { StartToWindow(state, true); }

BENCHMARK(BM_StartToWindow)->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartToWindowWithSampleProject)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
