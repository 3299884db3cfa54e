// The program's reactions as a user meets them on a catalogue of a maker's size: the program
// started through its own start-up on a program folder whose line-component catalogue holds
// 1,000 products and whose compressor catalogue 3,000 (both generated at the run from the build's
// samples, GeneratedLineCatalogue.h and tests/compressors/GeneratedCompressorCatalogue.h), the
// sample project opened, its screens built, and then the user's gestures through the journeys'
// own hands (typed text, clicks on cells and tabs), each measured to the point where the window
// has handled everything it caused:
// - a cooling capacity typed with Enter on the liquid line's screen and on the compressor's;
// - another refrigerant chosen for the liquid line;
// - another compressor chosen among the candidates (a click on its row);
// - a switch to a tab whose screen is built already.
// The measure ("Time") is the CPU time of the process (every thread) per gesture, so that the
// load of a shared machine counts little; freeze_s is the longest time the window did not run
// its events. The repetitions come from the command line (--benchmark_repetitions=5).

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FreezeMeter.h"
#include "GeneratedLineCatalogue.h"
#include "app/CFrostplannerPresenter.h"
#include "app/CFrostplannerProgram.h"
#include "app/MFrostplanner.h"
#include "app/UProcessMemory.h"
#include "app/USessionDialogs.h"
#include "catalogue/CPerformanceDB.h"
#include "common/TestSupport.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/GeneratedCompressorCatalogue.h"
#include "journeys/JourneySupport.h"
#include "model/UUserInteraction.h"

namespace {

namespace fs = std::filesystem;
using namespace fp::journey;

constexpr int CompressorProducts = 3000;
constexpr int LineProducts = 1000;

double ProcessCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class TSilentUser final : public fp::IUserInteraction {
public:
  void Notify(fp::TMessageKind Kind, const std::string&, const std::string& Text) override {
    if (Kind == fp::TMessageKind::mkError)
      LastError = Text;
  }
  bool Ask(fp::TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override { return SafeAnswer; }
  int Choose(fp::TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&,
             int SafeChoice) override {
    return SafeChoice;
  }
  std::string LastError;
};

// The build's program folder with the generated catalogues in place of the samples: every other
// file a link to the build's.
class TLargeCatalogueFolder {
public:
  TLargeCatalogueFolder() {
    const fs::path build(FP_BENCH_PROGRAM_DIR);
    for (const fs::directory_entry& entry : fs::directory_iterator(build)) {
      const std::string name = entry.path().filename().string();
      if (name != "PerformanceDB.db3" && name != "CCPerformanceDB.db3")
        fs::create_symlink(entry.path(), FFolder / name);
    }
    FWhy = fp::bench::WriteGeneratedLineCatalogue(build / "PerformanceDB.db3", FFolder / "PerformanceDB.db3", LineProducts);
    if (FWhy.empty())
      FWhy = fp::test::WriteGeneratedCompressorCatalogue(build / "CCPerformanceDB.db3", FFolder / "CCPerformanceDB.db3",
                                                         CompressorProducts);
  }
  const fs::path& Path() const { return FFolder.Path(); }
  const std::string& Why() const { return FWhy; }

private:
  fp::test::TempDir FFolder;
  std::string FWhy;
};

TLargeCatalogueFolder& LargeCatalogue() {
  static TLargeCatalogueFolder folder;
  return folder;
}

// The program on the large catalogues with the sample project open and every screen built, as
// a user has it after looking through the project.
class TReactionRun {
public:
  explicit TReactionRun(benchmark::State& state) {
    if (!LargeCatalogue().Why().empty()) {
      state.SkipWithError(LargeCatalogue().Why().c_str());
      return;
    }
    FFolders.Home = FUser.Path().string();
    FFolders.ConfigHome = (FUser / "config").string();
    FFolders.DataHome = (FUser / "data").string();
    FFolders.DocumentsDir = (FUser / "documents").string();
    FFolders.ProgramDir = LargeCatalogue().Path().string();
    // The first start writes the settings of the measured one.
    if (!std::make_unique<fp::TFrostplannerProgram>(*qApp, Options())->Start()) {
      state.SkipWithError(("the program does not start: " + FSilent.LastError).c_str());
      return;
    }
    auto program = std::make_unique<fp::TFrostplannerProgram>(*qApp, Options());
    if (!program->Start()) {
      state.SkipWithError(("the program does not start: " + FSilent.LastError).c_str());
      return;
    }
    FProgram = std::move(program);
    // The catalogues the program loaded are the generated ones, whole.
    const int compressors = fp::GetCCPerformanceDB().AllCompressors().Count();
    if (compressors != CompressorProducts) {
      state.SkipWithError(("the program loaded " + std::to_string(compressors) + " compressors").c_str());
      FProgram.reset();
      return;
    }
    state.counters["compressors"] = compressors;
    state.counters["line_products"] = fp::GetPerformanceDB().AllComponents().Count();
    Settle();
    // A copy of its own: a program that has the build's sample open holds it.
    const fs::path project = FUser / "SampleColdStore.fqprj";
    fs::copy_file(SampleProject(), project);
    Window().Presenter().OpenProject(project.string());
    Settle();
    // Each tab shown once, as looking through the project does: a page laid out and painted for
    // the first time costs more than one shown again, which the switch between built tabs is.
    for (int i = 0; i < Window().SelectionTabCount(); ++i) {
      Window().FrameOfTab(i);
      Tabs().setCurrentIndex(i);
      Settle();
    }
    Tabs().setCurrentIndex(0);
    Settle();
  }
  ~TReactionRun() {
    if (FProgram != nullptr)
      FProgram->MainWindow()->CloseAnswered();
    FProgram.reset();
  }
  bool Valid() const { return FProgram != nullptr; }
  fp::TFFrostplanner& Window() const { return *FProgram->MainWindow(); }
  QTabWidget& Tabs() const { return Named<QTabWidget>(Window(), QStringLiteral("PCSelections")); }
  // Shows the tab captioned Caption and answers its screen.
  QWidget& Show(const QString& Caption) {
    ChooseTab(Tabs(), Caption);
    return *Tabs().currentWidget();
  }

private:
  fp::TProgramOptions Options() {
    fp::TProgramOptions options;
    options.SessionDialogs = &FDialogs;
    options.Folders = FFolders;
    options.UserInteraction = &FSilent;
    options.ShowSplash = false;
    return options;
  }
  fp::test::TempDir FUser;
  fp::TFolderEnvironment FFolders;
  TSilentUser FSilent;
  fp::TUnattendedSessionDialogs FDialogs;
  std::unique_ptr<fp::TFrostplannerProgram> FProgram;
};

// Runs Gesture once per iteration (its argument counts the iterations), measured in CPU time.
template <class TGesture>
void Measure(benchmark::State& state, TGesture&& Gesture) {
  fp::bench::TFreezeMeter freeze;
  int run = 0;
  try {
    for (auto _ : state) {
      const double before = ProcessCpuSeconds();
      freeze.Start();
      Gesture(run++);
      freeze.Stop();
      state.SetIterationTime(ProcessCpuSeconds() - before);
    }
  } catch (const EJourney& error) {
    state.SkipWithError(error.what());
    return;
  }
  freeze.Report(state);
}

const QString FreezerLiquidLine = QStringLiteral("Freezer liquid line");
const QString FreezerCompressor = QStringLiteral("Freezer compressor");

// The candidates of the compressor screen: the visible view with a "Cooling [kW]" column.
QAbstractItemView& Candidates(QWidget& Screen) {
  for (QAbstractItemView* view : Screen.findChildren<QAbstractItemView*>())
    if (view->isVisible() && ColumnStartingWith(*view, QStringLiteral("Cooling [kW]")) >= 0)
      return *view;
  throw EJourney("the compressor screen shows no candidates");
}

void BM_TypedCapacityOnLine(benchmark::State& state) {
  TReactionRun run(state);
  if (!run.Valid())
    return;
  QWidget& screen = run.Show(FreezerLiquidLine);
  QWidget& capacity = FieldBeside(screen, QStringLiteral("Cooling capacity:"));
  Measure(state, [&](int Run) { Type(capacity, Run % 2 == 0 ? QStringLiteral("9") : QStringLiteral("11")); });
}
BENCHMARK(BM_TypedCapacityOnLine)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_TypedCapacityOnCompressor(benchmark::State& state) {
  TReactionRun run(state);
  if (!run.Valid())
    return;
  QWidget& screen = run.Show(FreezerCompressor);
  QWidget& capacity = FieldBeside(screen, QStringLiteral("Cooling capacity:"));
  Measure(state, [&](int Run) { Type(capacity, Run % 2 == 0 ? QStringLiteral("9") : QStringLiteral("11")); });
}
BENCHMARK(BM_TypedCapacityOnCompressor)->Unit(benchmark::kMillisecond)->UseManualTime();

// The refrigerant of the liquid line chosen in its list, between the line's own and another its
// products take.
void BM_RefrigerantChangedOnLine(benchmark::State& state) {
  TReactionRun run(state);
  if (!run.Valid())
    return;
  QWidget& screen = run.Show(FreezerLiquidLine);
  auto* refrigerants = qobject_cast<QComboBox*>(&FieldBeside(screen, QStringLiteral("Refrigerant:")));
  if (refrigerants == nullptr) {
    state.SkipWithError("the line screen shows no list of refrigerants");
    return;
  }
  const QString own = refrigerants->currentText();
  const QString other = own == QStringLiteral("R507A") ? QStringLiteral("R404A") : QStringLiteral("R507A");
  Measure(state, [&](int Run) { Choose(*refrigerants, Run % 2 == 0 ? other : own); });
  if (refrigerants->currentText() != own && refrigerants->currentText() != other)
    state.SkipWithError(("the line took " + refrigerants->currentText().toStdString()).c_str());
}
BENCHMARK(BM_RefrigerantChangedOnLine)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_OtherCompressorChosen(benchmark::State& state) {
  TReactionRun run(state);
  if (!run.Valid())
    return;
  QWidget& screen = run.Show(FreezerCompressor);
  QAbstractItemView& candidates = Candidates(screen);
  if (candidates.model()->rowCount() < 2) {
    state.SkipWithError("the compressor screen offers fewer than two candidates");
    return;
  }
  Measure(state, [&](int Run) { ClickCell(candidates, Run % 2, 1); });
  state.counters["candidates"] = candidates.model()->rowCount();
}
BENCHMARK(BM_OtherCompressorChosen)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_BuiltTabShown(benchmark::State& state) {
  TReactionRun run(state);
  if (!run.Valid())
    return;
  Measure(state, [&](int Run) { run.Show(Run % 2 == 0 ? FreezerCompressor : FreezerLiquidLine); });
}
BENCHMARK(BM_BuiltTabShown)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

// The application object lives through every run and goes before the program's own process-wide
// objects do.
int main(int argc, char** argv) {
  // The allocator as the program sets it up: memory and reactions are measured as users meet them.
  fp::PrepareProgramProcess();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
