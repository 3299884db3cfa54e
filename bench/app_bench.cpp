// Speed of what the user of the program waits for, on the program's own objects and the data of
// the build's program folder (property library, fluid files, sample databases) and its sample
// project, with Qt's offscreen platform standing in for the screen:
// - the start, from the beginning (registries, session with the databases, language, session
//   file, data modules, main window, dialogs) to the main window shown and its first showing's
//   work done, without a project and with the sample project on the command line;
// - the opening of projects of 10, 50 and 100 selections of mixed kinds (the sample project's lines
//   with products, a single component, compressors, a condensing unit and a cold room, and an
//   evaporator valve station), from the file to the window showing the project;
// - a switch of the unit set in each direction (and through "Custom...", another set chosen in
//   its dialog) and of the preference set with such a project open and every tab shown; the report preview of such a project (with the peak memory), its
//   report written as PDF and as each export, the project saved and closed (these two also with
//   300 selections);
// - the making of the pages of projects of 1, 10 and 50 cold rooms.
// The figures carry the time per selection ("per_selection"), so that growth shows, and the
// window's benchmarks the longest time the UI thread went without running its events
// ("freeze_s"). The repetitions come from the command line. A benchmark whose data is missing
// fails with the name of what is missing; it never measures something else.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FreezeMeter.h"
#include "app/CFrostplannerPresenter.h"
#include "app/CFrostplannerProgram.h"
#include "app/DUnits.h"
#include "app/MFrostplanner.h"
#include "app/UProcessMemory.h"
#include "app/USessionDialogs.h"
#include "common/MixedProject.h"
#include "model/UUserInteraction.h"
#include "properties/UEnumNames.h"
#include "properties/CAserepEquations.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CFrostplannerSelection.h"
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CSelectionFrame.h"
#include "ui/foundation/FReport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A folder of the runs, gone afterwards.
class TTempFolder {
public:
  TTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "fp-bench-XXXXXX").string();
    FPath = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
  }
  ~TTempFolder() {
    std::error_code ec;
    if (!FPath.empty())
      fs::remove_all(FPath, ec);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  fs::path operator/(const std::string& Name) const { return FPath / Name; }
  const fs::path& Path() const { return FPath; }

private:
  fs::path FPath;
};

// Whatever the program would show is taken as read; nothing waits for an answer. The last error
// told is kept, so that a run can fail with it.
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

const fs::path& ProgramFolder() {
  static const fs::path folder(FP_BENCH_PROGRAM_DIR);
  return folder;
}

const fs::path& SampleProject() {
  static const fs::path project = ProgramFolder().parent_path() / "samples" / "SampleColdStore.fqprj";
  return project;
}

// The name of the first file the runs need that the build has not written; empty when all are
// there.
std::string MissingData() {
  const fs::path& program = ProgramFolder();
  for (const fs::path& needed :
       {program / "PerformanceDB.db3", program / "CCPerformanceDB.db3", program / "PictureDB.db3",
        program / fp::AserepLibraryFileName, program / "AserepFluids" / "R404A.ref", SampleProject()})
    if (!fs::exists(needed))
      return needed.string();
  return {};
}

bool DataPresent(benchmark::State& state) {
  const std::string missing = MissingData();
  if (missing.empty())
    return true;
  state.SkipWithError(("the build has not written " + missing).c_str());
  return false;
}

// The program as a user starts it, with a settings folder of its own that an earlier start has
// written.
class TRunningProgram {
public:
  explicit TRunningProgram(std::vector<std::string> Arguments = {}) : FArguments(std::move(Arguments)) {
    FFolders.Home = FUser.Path().string();
    FFolders.ConfigHome = (FUser / "config").string();
    FFolders.DataHome = (FUser / "data").string();
    FFolders.DocumentsDir = (FUser / "documents").string();
    FFolders.ProgramDir = ProgramFolder().string();
    // The first start writes the settings the measured starts read.
    auto first = std::make_unique<fp::TFrostplannerProgram>(*qApp, Options({}));
    FStartedOnce = first->Start();
  }
  bool StartedOnce() const { return FStartedOnce; }
  fp::TProgramOptions Options(std::vector<std::string> Arguments) {
    fp::TProgramOptions options;
    options.SessionDialogs = &FDialogs;
    options.Arguments = std::move(Arguments);
    options.Folders = FFolders;
    options.UserInteraction = &FSilent;
    return options;
  }
  // A start as the user's; nullptr when the program did not start.
  std::unique_ptr<fp::TFrostplannerProgram> Start() {
    auto program = std::make_unique<fp::TFrostplannerProgram>(*qApp, Options(FArguments));
    if (!program->Start())
      return nullptr;
    QApplication::processEvents();
    return program;
  }
  const fs::path& UserFolder() const { return FUser.Path(); }
  TSilentUser& User() { return FSilent; }

private:
  TTempFolder FUser;
  fp::TFolderEnvironment FFolders;
  TSilentUser FSilent;
  fp::TUnattendedSessionDialogs FDialogs;
  std::vector<std::string> FArguments;
  bool FStartedOnce = false;
};

void StartToWindow(benchmark::State& state, bool WithProject) {
  if (!DataPresent(state))
    return;
  TRunningProgram user(WithProject ? std::vector<std::string>{SampleProject().string()} : std::vector<std::string>{});
  if (!user.StartedOnce()) {
    state.SkipWithError("the program does not start");
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<fp::TFrostplannerProgram> program = user.Start();
    if (program == nullptr) {
      state.SkipWithError("the program does not start");
      return;
    }
    benchmark::DoNotOptimize(program->MainWindow()->SelectionTabCount());
    state.PauseTiming();
    program.reset();
    state.ResumeTiming();
  }
}

// A start again inside a process that started the program before: the libraries are loaded,
// the databases and fluid files read once and the caches of the first start warm. A start as the
// user meets it, in a fresh process, is start_bench's.
void BM_WarmRestartToWindow(benchmark::State& state) { StartToWindow(state, false); }
void BM_WarmRestartToWindowWithSampleProject(benchmark::State& state) { StartToWindow(state, true); }

BENCHMARK(BM_WarmRestartToWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WarmRestartToWindowWithSampleProject)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->ReportAggregatesOnly(true);

// The CPU time of the process (every thread), in seconds.
double ProcessCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// ---- projects of many selections ----

// A project of Count mixed selections, written once per run into Folder.
fs::path MixedProject(const fs::path& Folder, int Count) {
  const fs::path file = Folder / ("Mixed" + std::to_string(Count) + ".fqprj");
  if (!fs::exists(file) && !fp::test::WriteMixedProject(SampleProject(), file, Count))
    return {};
  return file;
}

fs::path KindProject(const fs::path& Folder, fp::TSelectionKind Kind, int Count);

void SetPerSelection(benchmark::State& state, int Count) {
  // Seconds per selection: the run's time divided by the selections it handled.
  state.counters["per_selection"] =
      benchmark::Counter(Count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The program started without a project and a project of Count mixed selections written for
// it. Valid() is false (and the state has failed with the reason) when either is missing.
class TProjectRun {
public:
  // Count is the number of selections, or with WholeRounds the number of whole rounds of the mix;
  // OfKind: Count selections of the kind the state's first argument names.
  enum TCounted { Selections, WholeRounds, OfKind };
  TProjectRun(benchmark::State& state, int Count, TCounted Counted = Selections) : FCount(Count) {
    if (!DataPresent(state))
      return;
    FProgram = FUser.StartedOnce() ? FUser.Start() : nullptr;
    if (FProgram == nullptr) {
      state.SkipWithError("the program does not start");
      return;
    }
    if (Counted == WholeRounds)
      FCount = Count * fp::test::MixedProjectKinds(SampleProject());
    const auto kind = static_cast<fp::TSelectionKind>(Counted == OfKind ? state.range(0) : 0);
    FFile = Counted == OfKind ? KindProject(FUser.UserFolder(), kind, FCount) : MixedProject(FUser.UserFolder(), FCount);
    if (FFile.empty()) {
      state.SkipWithError(("the sample project " + SampleProject().string() + " holds no " +
                           (Counted == OfKind ? fp::EnumName(kind) : std::string("selection")))
                              .c_str());
      FProgram.reset();
    }
  }
  bool Valid() const { return FProgram != nullptr; }
  fp::TFFrostplanner& Window() const { return *FProgram->MainWindow(); }
  // Opens the project as the Open command does once the user chose the file, and lets the
  // window show it.
  bool Open(benchmark::State& state) {
    Window().Presenter().OpenProject(FFile.string());
    QApplication::processEvents();
    if (Window().SelectionTabCount() != FCount) {
      state.SkipWithError(("the project " + FFile.string() + " opened with " +
                           std::to_string(Window().SelectionTabCount()) + " tabs")
                              .c_str());
      return false;
    }
    return true;
  }
  void Close() {
    Window().Presenter().ClearProject();
    QApplication::processEvents();
  }
  // Opens the project as the recent list does: the window then saves to its file.
  bool Reopen(benchmark::State& state) {
    if (Window().Presenter().ReopenProject(FFile.string()) != fp::TReopenOutcome::roOpened) {
      state.SkipWithError(("the project " + FFile.string() + " did not open: " + FUser.User().LastError).c_str());
      return false;
    }
    QApplication::processEvents();
    return true;
  }
  // Every tab shown once, as a user looking through the project does.
  void ShowEveryTab() {
    for (int i = 0; i < Window().SelectionTabCount(); ++i)
      Window().FrameOfTab(i);
    QApplication::processEvents();
  }
  // Opens the project, shows every tab first when EveryTab (as a user who looked through the
  // project has them), and shows its report, whose exports then write File without asking;
  // nullptr (the state failed) when the report has no page.
  fp::TFrameReport* OpenReport(benchmark::State& state, const fs::path& File, bool EveryTab) {
    if (!Open(state))
      return nullptr;
    if (EveryTab)
      ShowEveryTab();
    Window().ShowReport();
    QApplication::processEvents();
    fp::TFrameReport& report = Window().Report();
    if (report.Prepared().Pages.empty()) {
      state.SkipWithError("the report has no page");
      return nullptr;
    }
    FExportFile = File;
    report.GetSaveFileName = [this](const QString&, const QString&, const QString&) {
      return QString::fromStdString(FExportFile.string());
    };
    report.OpenAfterExport = false;
    return &report;
  }
  // The report shown, whose exports now write File without asking.
  fp::TFrameReport* ExportTo(const fs::path& File) {
    FExportFile = File;
    return &Window().Report();
  }
  const fs::path& File() const { return FFile; }
  int Count() const { return FCount; }
  // The error the program told the user last; empty when none.
  std::string TakeError() { return std::exchange(FUser.User().LastError, std::string()); }

private:
  int FCount;
  TRunningProgram FUser;
  std::unique_ptr<fp::TFrostplannerProgram> FProgram;
  fs::path FFile;
  fs::path FExportFile;
};

// Each run opens its project anew; the repetitions come from the command line
// (--benchmark_repetitions=5 gives the median of five).
void ProjectRuns(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(1)->ReportAggregatesOnly(true);
}

// The projects of 10, 50 and 100 selections, straight after the opening (tabsShown 0) and with
// every tab shown before (1), as a user who looked through the project has them.
void ProjectAndTabsRuns(benchmark::internal::Benchmark* b) {
  b->ArgNames({"selections", "tabsShown"})->ArgsProduct({{10, 50, 100}, {0, 1}})->Apply(ProjectRuns);
}

// The memory of the process while a piece of work runs: the resident memory when it starts and
// the high-water mark from then on (the kernel's mark is reset at the start), in megabytes.
class TMemoryMark {
public:
  void Start() {
    FPeakBeforePartMb = 0.0;
    FStartMb = ResetPeak();
    FPartStartMb = FStartMb;
  }
  double PeakMb() const { return std::max(FPeakBeforePartMb, StatusMegabytes("VmHWM:")); }
  // A part of the work begins, whose own growth PartGrowthMb() then tells: the peak so far is kept
  // for PeakMb().
  void StartPart() {
    FPeakBeforePartMb = PeakMb();
    FPartStartMb = ResetPeak();
  }
  // The high-water mark since the part began over the resident memory when it began.
  double PartGrowthMb() const { return StatusMegabytes("VmHWM:") - FPartStartMb; }
  // Adds the peak ("peak_mb") and its growth over the start ("growth_mb") of the work measured
  // last to the counters.
  void Report(benchmark::State& State) const {
    State.counters["peak_mb"] = PeakMb();
    State.counters["growth_mb"] = PeakMb() - FStartMb;
  }

private:
  // Resets the kernel's high-water mark; the resident memory now.
  static double ResetPeak() {
    if (std::ofstream reset("/proc/self/clear_refs"); reset)
      reset << "5";
    return StatusMegabytes("VmRSS:");
  }
  static double StatusMegabytes(const std::string& Field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind(Field, 0) == 0)
        return std::stod(line.substr(Field.size())) / 1024.0;
    return 0.0;
  }
  double FStartMb = 0.0;
  double FPartStartMb = 0.0;
  double FPeakBeforePartMb = 0.0;
};

// The selections the report includes.
int IncludedSelections(const fp::TFrameReport& Report) {
  return static_cast<int>(Report.ItemTree().Roots().size() - Report.ItemTree().LeftOut().size());
}

void BM_OpenProject(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TProjectRun run(state, count);
  if (!run.Valid())
    return;
  fp::bench::TFreezeMeter freeze;
  for (auto _ : state) {
    freeze.Start();
    if (!run.Open(state))
      return;
    freeze.Stop();
    state.PauseTiming();
    run.Close();
    state.ResumeTiming();
  }
  freeze.Report(state);
  SetPerSelection(state, count);
}
BENCHMARK(BM_OpenProject)->ArgName("selections")->Arg(10)->Arg(50)->Arg(100)->Arg(300)->Apply(ProjectRuns);

// A switch from the set From to the set To, each chosen by Choose, with the project open and
// every tab shown once.
template <class TChoose>
void Switch(benchmark::State& state, TChoose&& Choose, int From, int To) {
  const int count = static_cast<int>(state.range(0));
  TProjectRun run(state, count);
  if (!run.Valid() || !run.Open(state))
    return;
  fp::TFFrostplanner& window = run.Window();
  // As a user meets it: every screen built before, not only the first tab's.
  run.ShowEveryTab();
  fp::bench::TFreezeMeter freeze;
  for (auto _ : state) {
    state.PauseTiming();
    Choose(window, From);
    QApplication::processEvents();
    state.ResumeTiming();
    freeze.Start();
    Choose(window, To);
    QApplication::processEvents();
    freeze.Stop();
  }
  freeze.Report(state);
  SetPerSelection(state, count);
}

// A switch by a submenu's item.
void Switch(benchmark::State& state, void (fp::TFFrostplanner::*Choose)(int), int From, int To) {
  Switch(state, [Choose](fp::TFFrostplanner& Window, int Set) { (Window.*Choose)(Set); }, From, To);
}

// The unit sets as the program lists them: 0 SI, 1 International, 2 American.
void BM_UnitSetSwitch(benchmark::State& state) {
  Switch(state, &fp::TFFrostplanner::UnitsMenuChosen, static_cast<int>(state.range(1)),
         static_cast<int>(state.range(2)));
}
BENCHMARK(BM_UnitSetSwitch)
    ->ArgNames({"selections", "from", "to"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int count : {10, 50, 100})
        for (int from = 0; from < 3; ++from)
          for (int to = 0; to < 3; ++to)
            if (from != to)
              b->Args({count, from, to});
    })
    ->Apply(ProjectRuns);

// Options > Units > Custom...: the set To chosen in the dialog's list and OK clicked at once (the
// dialog's own making and closing counted), as a user switching through the dialog meets it.
void ChooseInCustomDialog(fp::TFFrostplanner& Window, int To) {
  QTimer::singleShot(0, &Window, [To] {
    if (auto* dialog = qobject_cast<fp::TUnitsDlg*>(QApplication::activeModalWidget())) {
      dialog->LBUnitSets->setCurrentRow(To);
      dialog->OKBtn->click();
    }
  });
  Window.MenuUnits->actions().back()->trigger();
}

// From International to American units, the American set chosen in the dialog.
void BM_CustomUnitSetSwitch(benchmark::State& state) {
  Switch(
      state,
      [&state](fp::TFFrostplanner& Window, int Set) {
        if (Set == 2)
          ChooseInCustomDialog(Window, Set);
        else
          Window.UnitsMenuChosen(Set);
        if (!Window.MenuUnits->actions().at(Set)->isChecked())
          state.SkipWithError("the unit set chosen is not the current one");
      },
      1, 2);
}
BENCHMARK(BM_CustomUnitSetSwitch)->ArgName("selections")->Arg(10)->Arg(50)->Arg(100)->Apply(ProjectRuns);

// From the pre-defined set "All applications" to "Commercial applications".
void BM_PreferenceSetSwitch(benchmark::State& state) {
  Switch(state, &fp::TFFrostplanner::PreferencesMenuChosen, 0, 1);
}
BENCHMARK(BM_PreferenceSetSwitch)->ArgName("selections")->Arg(10)->Arg(50)->Arg(100)->Apply(ProjectRuns);

// The Report view chosen: the default report (the selections a project marks for it, at most 10,
// whatever the project's size) laid out and its first page in the preview. Straight after
// the opening (tabsShown 0) the report makes and calculates the screens of the tabs not shown
// yet; with every tab shown before (1) it only lays out.
void BM_DefaultReportPreview(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TProjectRun run(state, count);
  if (!run.Valid() || !run.Open(state))
    return;
  fp::TFFrostplanner& window = run.Window();
  if (state.range(1) != 0)
    run.ShowEveryTab();
  // The first page: the first time the preview draws a report (the whole one, or the first pages
  // shown while the waiting screens are made).
  fp::TFrameReport& report = window.Report();
  std::chrono::steady_clock::time_point asked;
  std::vector<double> firstPage;
  bool drawn = false;
  QObject::connect(report.Preview(), &fp::TReportPreview::reportShown, &report, [&] {
    if (!drawn && !report.Prepared().Pages.empty()) {
      drawn = true;
      firstPage.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    }
  });
  fp::bench::TFreezeMeter freeze;
  TMemoryMark memory;
  memory.Start();
  for (auto _ : state) {
    drawn = false;
    asked = std::chrono::steady_clock::now();
    freeze.Start();
    window.ShowReport();
    QApplication::processEvents();
    freeze.Stop();
    state.PauseTiming();
    if (report.Prepared().Pages.empty()) {
      state.SkipWithError("the report has no page");
      return;
    }
    window.ShowSelections();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (!firstPage.empty())
    state.counters["first_page_s"] = std::accumulate(firstPage.begin(), firstPage.end(), 0.0) / firstPage.size();
  freeze.Report(state);
  memory.Report(state);
  // The time is the report's, not divided by the project's selections.
  state.counters["included"] = IncludedSelections(report);
}
BENCHMARK(BM_DefaultReportPreview)->Apply(ProjectAndTabsRuns);

// The default report of the shown preview written as PDF, as the report's "PDF" button does once the
// user named the file (a file of the run's own folder, removed between the runs); straight after
// the opening (tabsShown 0) or with every tab shown before (1).
void BM_DefaultReportPdf(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TProjectRun run(state, count);
  const fs::path pdf = run.File().parent_path() / "Report.pdf";
  fp::TFrameReport* shown = run.Valid() ? run.OpenReport(state, pdf, state.range(1) != 0) : nullptr;
  if (shown == nullptr)
    return;
  fp::TFrameReport& report = *shown;
  std::uintmax_t size = 0;
  fp::bench::TFreezeMeter freeze;
  for (auto _ : state) {
    freeze.Start();
    const bool written = report.ExportPdf();
    freeze.Stop();
    if (!written) {
      state.SkipWithError(("the PDF " + pdf.string() + " was not written: " + run.TakeError()).c_str());
      return;
    }
    state.PauseTiming();
    std::error_code ec;
    size = fs::file_size(pdf, ec);
    fs::remove(pdf, ec);
    state.ResumeTiming();
  }
  if (size == 0) {
    state.SkipWithError(("the PDF " + pdf.string() + " is empty").c_str());
    return;
  }
  state.counters["pages"] = static_cast<double>(report.Prepared().Pages.size());
  freeze.Report(state);
  // The time is the report's, not divided by the project's selections.
  state.counters["included"] = IncludedSelections(report);
}
BENCHMARK(BM_DefaultReportPdf)->Apply(ProjectAndTabsRuns);

// Each export of the report's menu of the shown default report, as the menu's entry does once the user
// named the file: the spreadsheet workbook (format 0), the OpenDocument text (1) and the three
// LibreOffice makes, the OpenDocument spreadsheet (2), the Word document (3) and the presentation
// (4). The longest freeze is what the user meets while the file is written. Straight after the
// opening (tabsShown 0) or with every tab shown before (1).
void BM_DefaultReportExport(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto format = static_cast<fp::TFrameReport::TExportFilter>(state.range(1));
  static const char* const suffixes[] = {"xlsx", "odt", "ods", "docx", "pptx"};
  TProjectRun run(state, count);
  const fs::path file = run.File().parent_path() / (std::string("Report.") + suffixes[state.range(1)]);
  fp::TFrameReport* shown = run.Valid() ? run.OpenReport(state, file, state.range(2) != 0) : nullptr;
  if (shown == nullptr)
    return;
  fp::TFrameReport& report = *shown;
  if (format >= fp::TFrameReport::efOpenDocumentSpreadsheet && !report.OfficeConverter().Available()) {
    state.SkipWithError("LibreOffice is not installed");
    return;
  }
  fp::bench::TFreezeMeter freeze;
  for (auto _ : state) {
    freeze.Start();
    const bool written = report.ExportReport(format);
    freeze.Stop();
    if (!written || !fs::exists(file)) {
      state.SkipWithError(("the file " + file.string() + " was not written: " + run.TakeError()).c_str());
      return;
    }
    state.PauseTiming();
    std::error_code ec;
    fs::remove(file, ec);
    state.ResumeTiming();
  }
  state.counters["pages"] = static_cast<double>(report.Prepared().Pages.size());
  freeze.Report(state);
  // The time is the report's, not divided by the project's selections.
  state.counters["included"] = IncludedSelections(report);
}
BENCHMARK(BM_DefaultReportExport)
    ->ArgNames({"selections", "format", "tabsShown"})
    ->ArgsProduct({{10, 50, 100}, {0, 1, 2, 3, 4}, {0, 1}})
    ->Apply(ProjectRuns);

// File > Save over the project's file, straight after the opening (tabsShown 0: the screens of
// the tabs not shown are not made) or with every tab shown before (1).
void BM_SaveProject(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TProjectRun run(state, count);
  if (!run.Valid() || !run.Reopen(state))
    return;
  if (state.range(1) != 0)
    run.ShowEveryTab();
  fp::TFrostplannerPresenter& presenter = run.Window().Presenter();
  fp::bench::TFreezeMeter freeze;
  for (auto _ : state) {
    freeze.Start();
    presenter.FileSave();
    freeze.Stop();
    const std::string error = run.TakeError();
    if (!error.empty()) {
      state.SkipWithError(("the project " + run.File().string() + " was not saved: " + error).c_str());
      return;
    }
  }
  fp::TFrostplannerProject saved;
  saved.LoadFromFile(run.File().string());
  if (saved.SelectionCount() != count) {
    state.SkipWithError(("the saved project " + run.File().string() + " holds " +
                         std::to_string(saved.SelectionCount()) + " selections")
                            .c_str());
    return;
  }
  freeze.Report(state);
  SetPerSelection(state, count);
}
// The largest projects users keep, 300 selections, with every tab shown: the save a selection at a
// time between the window's events, the file written on a worker.
BENCHMARK(BM_SaveProject)->Apply(ProjectAndTabsRuns)->Args({300, 0})->Args({300, 1});

// The project of run closed by File > New (it is unchanged, so nothing is asked): every tab and
// its screen freed. Straight after the opening or with every tab shown before (EveryTab).
void MeasureClose(benchmark::State& state, TProjectRun& run, bool EveryTab) {
  if (!run.Valid())
    return;
  fp::TFFrostplanner& window = run.Window();
  fp::bench::TFreezeMeter freeze;
  for (auto _ : state) {
    state.PauseTiming();
    if (!run.Reopen(state))
      return;
    if (EveryTab)
      run.ShowEveryTab();
    state.ResumeTiming();
    freeze.Start();
    window.Presenter().FileNew();
    QApplication::processEvents();
    freeze.Stop();
    state.PauseTiming();
    if (window.SelectionTabCount() != 0) {
      state.SkipWithError(("the project " + run.File().string() + " left " +
                           std::to_string(window.SelectionTabCount()) + " tabs")
                              .c_str());
      return;
    }
    state.ResumeTiming();
  }
  freeze.Report(state);
  SetPerSelection(state, run.Count());
}

// Straight after the opening (tabsShown 0) or with every tab shown before (1).
void BM_CloseProject(benchmark::State& state) {
  TProjectRun run(state, static_cast<int>(state.range(0)));
  MeasureClose(state, run, state.range(1) != 0);
}
BENCHMARK(BM_CloseProject)->Apply(ProjectAndTabsRuns)->Args({300, 0})->Args({300, 1});

// Projects of whole rounds of the mix (every kind equally often), with every tab shown: 10 and
// 100 selections hold the kinds in other shares, so only whole rounds tell whether the time per
// selection grows with the count itself.
void BM_CloseProjectOfWholeRounds(benchmark::State& state) {
  TProjectRun run(state, static_cast<int>(state.range(0)), TProjectRun::WholeRounds);
  MeasureClose(state, run, true);
  state.counters["selections"] = run.Count();
}
BENCHMARK(BM_CloseProjectOfWholeRounds)->ArgName("rounds")->Arg(1)->Arg(2)->Arg(10)->Arg(14)->Apply(ProjectRuns);

// ---- the full report ----

// The full report made last, shown, for its exports.
std::unique_ptr<TProjectRun> GFullReport;

// The full report as the user makes it: the default report shown (File > Report), then "Select
// All" in its list (the screens of the selections left out are made) and "Update" with its
// question answered. False (the state failed) when the report does not include every selection.
// With Memory, started before, the report's own growth once the screens stand is its part; with
// UpdateFreeze, the longest freeze of "Update" alone.
bool MakeFullReport(benchmark::State& state, TProjectRun& run, TMemoryMark* Memory = nullptr,
                    fp::bench::TFreezeMeter* UpdateFreeze = nullptr) {
  fp::TFrameReport& report = run.Window().Report();
  report.SelectAll();
  QApplication::processEvents();
  if (Memory != nullptr)
    Memory->StartPart();
  if (UpdateFreeze != nullptr)
    UpdateFreeze->Start();
  report.UpdateReport(true);
  QApplication::processEvents();
  if (UpdateFreeze != nullptr)
    UpdateFreeze->Stop();
  if (IncludedSelections(report) != run.Count() || report.Prepared().Pages.empty()) {
    state.SkipWithError(("the full report includes " + std::to_string(IncludedSelections(report)) + " of " +
                         std::to_string(run.Count()) + " selections")
                            .c_str());
    return false;
  }
  return true;
}

// The full report of the project of 100 or 300 mixed selections, every selection included, from
// "Select All" to the report shown: time, longest freeze and the memory it took (the peak while it
// was made, its growth over the default report shown before, and "report_growth_mb" the growth of
// "Update" alone, over what "Select All" left; "report_freeze_s" the longest freeze of "Update"
// alone), with the CPU of the process per selection ("cpu_per_selection_s", every thread: the load
// of a shared machine counts little), so that growth beyond the selections' count shows. Each run
// opens the project anew.
void BM_FullReport(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double cpu = 0.0;
  fp::bench::TFreezeMeter freeze;
  fp::bench::TFreezeMeter updateFreeze;
  TMemoryMark memory;
  double pages = 0.0;
  // The run before is closed untimed.
  std::unique_ptr<TProjectRun> run = std::move(GFullReport);
  for (auto _ : state) {
    state.PauseTiming();
    run.reset();
    run = std::make_unique<TProjectRun>(state, count);
    if (!run->Valid() || !run->OpenReport(state, run->File().parent_path() / "Report.pdf", false))
      return;
    memory.Start();
    const double cpuBefore = ProcessCpuSeconds();
    state.ResumeTiming();
    freeze.Start();
    const bool made = MakeFullReport(state, *run, &memory, &updateFreeze);
    freeze.Stop();
    cpu = ProcessCpuSeconds() - cpuBefore;
    if (!made)
      return;
    state.PauseTiming();
    pages = static_cast<double>(run->Window().Report().Prepared().Pages.size());
    memory.Report(state);
    state.counters["report_growth_mb"] = memory.PartGrowthMb();
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
  state.counters["cpu_per_selection_s"] = cpu / count;
  freeze.Report(state);
  state.counters["report_freeze_s"] = updateFreeze.LongestSeconds();
  // Its exports are measured next.
  GFullReport = std::move(run);
}

// The full report of 100 or 300 written as PDF (format -1) and as each export of the report's menu
// (formats as BM_DefaultReportExport's; of 300 the PDF and the workbook), as the user does once it
// is shown: time, longest freeze, the CPU of the process per selection, the peak memory while the
// file is written and its growth over the report shown. The report is the one BM_FullReport made
// last of that project, or one made untimed when that did not run.
void BM_FullReportExport(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto format = static_cast<int>(state.range(1));
  static const char* const suffixes[] = {"pdf", "xlsx", "odt", "ods", "docx", "pptx"};
  if (GFullReport != nullptr && GFullReport->Count() != count)
    GFullReport.reset();
  if (GFullReport == nullptr) {
    GFullReport = std::make_unique<TProjectRun>(state, count);
    const fs::path pdf = GFullReport->File().parent_path() / "Report.pdf";
    if (!GFullReport->Valid() || !GFullReport->OpenReport(state, pdf, false) || !MakeFullReport(state, *GFullReport)) {
      GFullReport.reset();
      return;
    }
  }
  TProjectRun& run = *GFullReport;
  const fs::path file = run.File().parent_path() / (std::string("Report.") + suffixes[format + 1]);
  fp::TFrameReport* shown = run.ExportTo(file);
  if (format >= fp::TFrameReport::efOpenDocumentSpreadsheet && !shown->OfficeConverter().Available()) {
    state.SkipWithError("LibreOffice is not installed");
    return;
  }
  fp::bench::TFreezeMeter freeze;
  TMemoryMark memory;
  double cpu = 0.0;
  for (auto _ : state) {
    memory.Start();
    const double cpuBefore = ProcessCpuSeconds();
    freeze.Start();
    const bool written = format < 0 ? shown->ExportPdf()
                                    : shown->ExportReport(static_cast<fp::TFrameReport::TExportFilter>(format));
    freeze.Stop();
    cpu = ProcessCpuSeconds() - cpuBefore;
    state.PauseTiming();
    memory.Report(state);
    if (!written || !fs::exists(file)) {
      state.SkipWithError(("the file " + file.string() + " was not written: " + run.TakeError()).c_str());
      return;
    }
    std::error_code ec;
    fs::remove(file, ec);
    state.ResumeTiming();
  }
  state.counters["pages"] = static_cast<double>(shown->Prepared().Pages.size());
  state.counters["cpu_per_selection_s"] = cpu / count;
  freeze.Report(state);
}
// Each project's report is made and then written, the project of 100 before the one of 300: a
// writing finds the report of its project made last.
BENCHMARK(BM_FullReport)->ArgName("selections")->Arg(100)->Apply(ProjectRuns);
BENCHMARK(BM_FullReportExport)->ArgNames({"selections", "format"})->ArgsProduct({{100}, {-1, 0, 1, 2, 3, 4}})->Apply(ProjectRuns);
BENCHMARK(BM_FullReport)->ArgName("selections")->Arg(300)->Apply(ProjectRuns);
BENCHMARK(BM_FullReportExport)->ArgNames({"selections", "format"})->ArgsProduct({{300}, {-1, 0}})->Apply(ProjectRuns);

// ---- cold rooms ----

// The program of user started; nullptr (the state failed with the reason) when its data is
// missing or it does not start.
std::unique_ptr<fp::TFrostplannerProgram> StartedProgram(benchmark::State& state, TRunningProgram& user) {
  if (!DataPresent(state))
    return nullptr;
  std::unique_ptr<fp::TFrostplannerProgram> program = user.StartedOnce() ? user.Start() : nullptr;
  if (program == nullptr)
    state.SkipWithError("the program does not start");
  return program;
}

// Whether the window shows Count tabs after File was opened; otherwise the state fails saying so.
bool ShowsTabs(benchmark::State& state, const fp::TFFrostplanner& window, const fs::path& File, int Count) {
  if (window.SelectionTabCount() == Count)
    return true;
  state.SkipWithError(
      ("the project " + File.string() + " opened with " + std::to_string(window.SelectionTabCount()) + " tabs").c_str());
  return false;
}

// A project of Count copies of the sample project's selections of one kind (in turn, when it holds
// several), each under a numbered name, written once per run into Folder; empty when the sample
// project holds none of that kind.
fs::path KindProject(const fs::path& Folder, fp::TSelectionKind Kind, int Count) {
  const fs::path file = Folder / (fp::EnumName(Kind) + std::to_string(Count) + ".fqprj");
  if (fs::exists(file))
    return file;
  fp::TFrostplannerProject sample;
  sample.LoadFromFile(SampleProject().string());
  std::vector<const fp::TFrostplannerSelection*> ofKind;
  for (int i = 0; i < sample.SelectionCount(); ++i)
    if (sample.GetSelection(i).SelectionKind() == Kind)
      ofKind.push_back(&sample.GetSelection(i));
  // The sample project holds no valve station: the one the mixed projects hold stands in.
  const std::unique_ptr<fp::TIndustrialValveStation> station =
      Kind == fp::TSelectionKind::skIndEvapValveStation ? fp::test::MixedProjectValveStation() : nullptr;
  if (station != nullptr)
    ofKind.push_back(station.get());
  if (ofKind.empty())
    return {};
  fp::TFrostplannerProject project;
  for (int i = 0; i < Count; ++i) {
    const fp::TFrostplannerSelection& original = *ofKind[i % ofKind.size()];
    std::unique_ptr<fp::TFrostplannerSelection> copy = original.CreateCopy();
    copy->SetSelectionName(original.SelectionName() + " " + std::to_string(i + 1));
    project.AddSelection(std::move(copy));
  }
  project.SaveToFile(file.string(), {});
  return file;
}

// A project of Count cold rooms opened and the page of every room made, as the report makes
// them straight after the opening: each room's page with its unit, controller, two line and
// details pages. The time per room stays the same however many rooms the project holds.
void BM_ColdRoomPages(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TRunningProgram user;
  std::unique_ptr<fp::TFrostplannerProgram> program = StartedProgram(state, user);
  if (program == nullptr)
    return;
  const fs::path file = KindProject(user.UserFolder(), fp::TSelectionKind::skColdRoom, count);
  if (file.empty()) {
    state.SkipWithError(("the sample project " + SampleProject().string() + " holds no cold room").c_str());
    return;
  }
  fp::TFFrostplanner& window = *program->MainWindow();
  for (auto _ : state) {
    window.Presenter().OpenProject(file.string());
    QApplication::processEvents();
    if (!ShowsTabs(state, window, file, count))
      return;
    for (int i = 0; i < count; ++i)
      benchmark::DoNotOptimize(window.FrameOfTab(i));
    QApplication::processEvents();
    state.PauseTiming();
    window.Presenter().ClearProject();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  SetPerSelection(state, count);
}
BENCHMARK(BM_ColdRoomPages)->ArgName("rooms")->Arg(1)->Arg(10)->Arg(50)->Apply(ProjectRuns);

// ---- memory given back and memory of a made screen ----
//
// Each row states memory as growth over the state before it, measured in this process: run a row
// alone (--benchmark_filter) for figures unmixed with what other rows left.

// The resident memory of the process, in megabytes.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the allocator has handed out and not got back, in megabytes: the memory the program's
// objects hold, whatever the allocator keeps of freed memory.
double HeapInUseMegabytes() {
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The program's projects a close is measured after: the mixed projects of 100 and 300 selections
// with every tab shown, their report shown and written as PDF and as a workbook, and a project of
// 50 cold rooms with every room made and the report of every room built (every item included) and
// written as PDF.
enum TClosedProject { cpMixed100, cpColdRooms50, cpMixed300 };

int ClosedProjectSelections(TClosedProject Kind) { return Kind == cpMixed300 ? 300 : Kind == cpMixed100 ? 100 : 50; }

// The project file of Kind in Folder, written there when missing; empty when the sample project
// holds nothing to copy.
fs::path ClosedProjectFile(const fs::path& Folder, TClosedProject Kind) {
  const int count = ClosedProjectSelections(Kind);
  return Kind == cpColdRooms50 ? KindProject(Folder, fp::TSelectionKind::skColdRoom, count) : MixedProject(Folder, count);
}

// The window's events run until what its last close freed is back with the system, which it gives
// back a step at a time between them.
void GiveBackFreedMemoryOf(const fp::TFFrostplanner& Window) {
  while (Window.GivingBackFreedMemory())
    QApplication::processEvents();
}

// The window's events run for a moment, as a user's program stands between two commands: what the
// start or the close left to do beside the window (a worker's preparation) is done.
void StandIdle() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < until) {
    QApplication::processEvents();
    ::usleep(10000);
  }
}

// What one process of the memory runs measured: its resident memory and the allocator's memory in
// use at the end, and for a close the resident memory with the project worked through, the time
// from the close until its memory was back and the longest freeze in between.
struct TMemoryFigures {
  double ResidentMb = 0.0;
  double HeapMb = 0.0;
  double WorkedMb = 0.0;
  double ClosedSeconds = 0.0;
  double FreezeSeconds = 0.0;
  double FreezeCpuSeconds = 0.0;
};

// A run of the memory measured in a process of its own: this program started again with
// MemoryChildOption (the project, -1 for none, and the way freed memory goes back) and the settings
// folder, in which the program was started once and the project written.
constexpr std::string_view MemoryChildOption = "--fp-memory-child=";
constexpr std::string_view MemoryFolderOption = "--fp-memory-folder=";
constexpr std::string_view MemoryLine = "fp-memory ";
constexpr std::string_view MemoryErrorLine = "fp-memory-error ";

// The program started in Folder as a user starts it; nullptr with the reason in Error.
std::unique_ptr<fp::TFrostplannerProgram> StartIn(const fs::path& Folder, TSilentUser& User,
                                                  fp::TUnattendedSessionDialogs& Dialogs, std::string& Error) {
  fp::TProgramOptions options;
  options.SessionDialogs = &Dialogs;
  options.UserInteraction = &User;
  fp::TFolderEnvironment folders;
  folders.Home = Folder.string();
  folders.ConfigHome = (Folder / "config").string();
  folders.DataHome = (Folder / "data").string();
  folders.DocumentsDir = (Folder / "documents").string();
  folders.ProgramDir = ProgramFolder().string();
  options.Folders = folders;
  auto program = std::make_unique<fp::TFrostplannerProgram>(*qApp, options);
  if (!program->Start()) {
    Error = "the program does not start";
    return nullptr;
  }
  QApplication::processEvents();
  return program;
}

// The run in the process started for it: the program freshly started (Project -1), or started,
// the project of Project opened, worked through as a user does and closed by File > New.
bool RunMemoryChild(int Project, int Giving, const fs::path& Folder, TMemoryFigures& Figures, std::string& Error) {
  TSilentUser user;
  fp::TUnattendedSessionDialogs dialogs;
  std::unique_ptr<fp::TFrostplannerProgram> program = StartIn(Folder, user, dialogs, Error);
  if (program == nullptr)
    return false;
  fp::TFFrostplanner& window = *program->MainWindow();
  window.FreedMemoryWay = static_cast<fp::TFFrostplanner::TFreedMemoryWay>(Giving);
  if (Project >= 0) {
    const auto kind = static_cast<TClosedProject>(Project);
    const int count = ClosedProjectSelections(kind);
    const fs::path file = ClosedProjectFile(Folder, kind);
    // Opened as the recent list opens it: the window then knows the project as its file holds it
    // and closes it without asking.
    if (file.empty() || window.Presenter().ReopenProject(file.string()) != fp::TReopenOutcome::roOpened) {
      Error = "the project " + file.string() + " did not open: " + user.LastError;
      return false;
    }
    QApplication::processEvents();
    if (window.SelectionTabCount() != count) {
      Error = "the project " + file.string() + " opened with " + std::to_string(window.SelectionTabCount()) + " tabs";
      return false;
    }
    for (int i = 0; i < count; ++i)
      benchmark::DoNotOptimize(window.FrameOfTab(i));
    window.ShowReport();
    QApplication::processEvents();
    fp::TFrameReport& report = window.Report();
    fs::path written = Folder / "Report.pdf";
    report.GetSaveFileName = [&written](const QString&, const QString&, const QString&) {
      return QString::fromStdString(written.string());
    };
    report.OpenAfterExport = false;
    if (kind == cpColdRooms50) {
      report.SelectAll();
      report.UpdateReport(true);
    }
    if (report.Prepared().Pages.empty()) {
      Error = "the report has no page";
      return false;
    }
    if (!report.ExportPdf()) {
      Error = "the PDF " + written.string() + " was not written: " + user.LastError;
      return false;
    }
    if (kind != cpColdRooms50) {
      written = Folder / "Report.xlsx";
      if (!report.ExportReport(fp::TFrameReport::efWorkbook)) {
        Error = "the workbook " + written.string() + " was not written: " + user.LastError;
        return false;
      }
    }
    Figures.WorkedMb = ResidentMegabytes();
    fp::bench::TFreezeMeter freeze;
    freeze.Start();
    const auto closing = std::chrono::steady_clock::now();
    window.Presenter().FileNew();
    QApplication::processEvents();
    GiveBackFreedMemoryOf(window);
    Figures.ClosedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count();
    freeze.Stop();
    Figures.FreezeSeconds = freeze.LongestSeconds();
    Figures.FreezeCpuSeconds = freeze.LongestCpuSeconds();
    if (window.SelectionTabCount() != 0) {
      Error = "the project " + file.string() + " left " + std::to_string(window.SelectionTabCount()) + " tabs";
      return false;
    }
  }
  StandIdle();
  GiveBackFreedMemoryOf(window);
  Figures.ResidentMb = ResidentMegabytes();
  Figures.HeapMb = HeapInUseMegabytes();
  return true;
}

// Runs RunMemoryChild in a process of its own; false with the reason in Error when it failed.
bool MemoryInOwnProcess(int Project, int Giving, const fs::path& Folder, TMemoryFigures& Figures, std::string& Error) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const std::string command = "'" + self.string() + "' " + std::string(MemoryChildOption) + std::to_string(Project) +
                              "," + std::to_string(Giving) + " '" + std::string(MemoryFolderOption) +
                              Folder.string() + "' 2>&1";
  FILE* child = ::popen(command.c_str(), "r");
  if (child == nullptr) {
    Error = "the measuring process did not start";
    return false;
  }
  std::string output;
  char buffer[4096];
  for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, child)) > 0;)
    output.append(buffer, read);
  const int status = ::pclose(child);
  const std::size_t line = output.rfind(MemoryLine);
  if (status != 0 || line == std::string::npos ||
      std::sscanf(output.c_str() + line + MemoryLine.size(), "%lf %lf %lf %lf %lf %lf", &Figures.ResidentMb,
                  &Figures.HeapMb, &Figures.WorkedMb, &Figures.ClosedSeconds, &Figures.FreezeSeconds,
                  &Figures.FreezeCpuSeconds) != 6) {
    const std::size_t error = output.rfind(MemoryErrorLine);
    Error = error != std::string::npos ? output.substr(error + MemoryErrorLine.size())
                                       : "the measuring process ended without its figures: " + output;
    return false;
  }
  return true;
}

// The memory a close leaves as the user meets it: the program started, the project of the first
// argument opened, worked through (every tab shown, the report shown and written) and closed by
// File > New, against the program freshly started - each in a process of its own, so that neither
// carries what the other or an earlier row left. kept_mb is the resident memory the close leaves
// over the fresh start, heap_kept_mb the allocator's memory in use over it; worked_mb the resident
// memory with the project worked through; closed_s the time from the close until its freed memory
// is back with the system, the window answering throughout, and freeze_s its longest freeze.
void BM_MemoryAfterClose(benchmark::State& state) {
  const auto kind = static_cast<TClosedProject>(state.range(0));
  const int giving = static_cast<int>(state.range(1));
  // The settings of a first start and the project file, written by a program started here and
  // ended before the measured processes start; both read them.
  TRunningProgram user;
  {
    const std::unique_ptr<fp::TFrostplannerProgram> program = StartedProgram(state, user);
    if (program == nullptr)
      return;
    if (ClosedProjectFile(user.UserFolder(), kind).empty()) {
      state.SkipWithError(("the sample project " + SampleProject().string() + " holds no selection to copy").c_str());
      return;
    }
  }
  TMemoryFigures fresh;
  TMemoryFigures closed;
  for (auto _ : state) {
    std::string error;
    if (!MemoryInOwnProcess(-1, giving, user.UserFolder(), fresh, error) ||
        !MemoryInOwnProcess(kind, giving, user.UserFolder(), closed, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["fresh_mb"] = fresh.ResidentMb;
  state.counters["worked_mb"] = closed.WorkedMb;
  state.counters["closed_mb"] = closed.ResidentMb;
  state.counters["kept_mb"] = closed.ResidentMb - fresh.ResidentMb;
  state.counters["heap_kept_mb"] = closed.HeapMb - fresh.HeapMb;
  state.counters["closed_s"] = closed.ClosedSeconds;
  state.counters["freeze_s"] = closed.FreezeSeconds;
  state.counters["freeze_cpu_s"] = closed.FreezeCpuSeconds;
}
// giving: 0 the program's return in steps, 1 one trim of the whole heap at the close (its freeze
// and what it keeps compared), 2 nothing given back.
BENCHMARK(BM_MemoryAfterClose)
    ->ArgNames({"project", "giving"})
    ->Args({cpMixed100, 0})
    ->Args({cpMixed100, 1})
    ->Args({cpMixed100, 2})
    ->Args({cpMixed300, 0})
    ->Args({cpColdRooms50, 0})
    ->Apply(ProjectRuns);

// A run for each kind of screen: a line, a compressor, a condensing unit, a cold room and an
// evaporator valve station.
void KindRuns(benchmark::internal::Benchmark* b) {
  b->ArgName("kind");
  for (const fp::TSelectionKind kind :
       {fp::TSelectionKind::skLineCalculation, fp::TSelectionKind::skCompressor, fp::TSelectionKind::skCondensingUnit,
        fp::TSelectionKind::skColdRoom, fp::TSelectionKind::skIndEvapValveStation})
    b->Arg(static_cast<int>(kind));
  b->Apply(ProjectRuns);
}

// The memory a made screen holds: a project of ten selections of one kind (the sample project's
// lines, compressors, condensing units or cold rooms, or the mixed projects' evaporator valve
// station) opened, and the nine tabs out of view shown in turn (their screens made, calculated,
// laid out and painted), as a user looking through the project has them. The growth of the heap in use and
// of the resident memory, per screen, and the row's own peak: the high-water mark of the resident
// memory while the screens were made, over the resident memory before (peak_growth_mb, of all nine);
// the time is that of making them.
void BM_MemoryPerScreen(benchmark::State& state) {
  constexpr int Count = 10;
  TProjectRun run(state, Count, TProjectRun::OfKind);
  if (!run.Valid())
    return;
  fp::TFFrostplanner& window = run.Window();
  std::vector<double> heap;
  std::vector<double> resident;
  double peakGrowth = 0.0;
  TMemoryMark mark;
  for (auto _ : state) {
    if (!run.Open(state))
      return;
    // The opening made the screen in view (and read what a first screen of the kind reads once);
    // the others are measured. What the close of the run before freed goes back first: the blocks
    // its return holds while it runs would count as the heap in use.
    GiveBackFreedMemoryOf(window);
    ::malloc_trim(0);
    const double heapBefore = HeapInUseMegabytes();
    const double residentBefore = ResidentMegabytes();
    mark.Start();
    // Each tab shown in turn, as the user looks through them: laid out and painted.
    for (int i = 0; i < Count; ++i) {
      window.PCSelections->setCurrentIndex(i);
      QApplication::processEvents();
    }
    window.PCSelections->setCurrentIndex(0);
    QApplication::processEvents();
    peakGrowth = std::max(peakGrowth, mark.PeakMb() - residentBefore);
    heap.push_back((HeapInUseMegabytes() - heapBefore) / (Count - 1));
    resident.push_back((ResidentMegabytes() - residentBefore) / (Count - 1));
    state.PauseTiming();
    window.Presenter().ClearProject();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["heap_mb_per_screen"] = std::accumulate(heap.begin(), heap.end(), 0.0) / heap.size();
  state.counters["rss_mb_per_screen"] = std::accumulate(resident.begin(), resident.end(), 0.0) / resident.size();
  state.counters["peak_growth_mb"] = peakGrowth;
  SetPerSelection(state, Count - 1);
}
BENCHMARK(BM_MemoryPerScreen)->Apply(KindRuns);

// A project of ten selections of one kind opened, and the nine tabs out of view shown each for the
// first time, as a user clicks them: its screen made, calculated, laid out and painted while the
// window waits. The time is the CPU of the process per showing (every thread, so that the load of
// a shared machine counts little); freeze_s is the longest time the window did not run its events
// in any one showing. The opening read what a kind's first screen reads once (pictures,
// catalogue data), so these are the showings after the first of the kind: the first one the user
// meets is BM_FirstShowingOfTab's.
void BM_LaterShowingOfTab(benchmark::State& state) {
  constexpr int Count = 10;
  TProjectRun run(state, Count, TProjectRun::OfKind);
  if (!run.Valid())
    return;
  fp::TFFrostplanner& window = run.Window();
  fp::bench::TFreezeMeter freeze;
  for (auto _ : state) {
    if (!run.Open(state))
      return;
    double cpu = 0.0;
    for (int i = 0; i < Count; ++i) {
      if (i == window.PCSelections->currentIndex())
        continue;
      const double before = ProcessCpuSeconds();
      freeze.Start();
      window.PCSelections->setCurrentIndex(i);
      QApplication::processEvents();
      freeze.Stop();
      cpu += ProcessCpuSeconds() - before;
    }
    state.SetIterationTime(cpu / (Count - 1));
    state.PauseTiming();
    window.Presenter().ClearProject();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  freeze.Report(state);
}
BENCHMARK(BM_LaterShowingOfTab)->Apply(KindRuns)->UseManualTime();

// ---- the first showing of a kind ----

// The argument that makes this program the child of BM_FirstShowingOfTab: it shows the first tab
// of a kind in a process of its own, writes what that cost and ends.
constexpr std::string_view FirstShowingArgument = "--fp-first-showing=";

// In a fresh process: the program started, the project of a round of the mix opened (each kind
// once; a round and a line for the valve station, the round's last, whose screen the opening
// shows otherwise) and the first tab of Kind shown, as the user's first click on it after the
// opening: nothing of the kind's screens was made or read before. Writes "cpu_s=... thread_cpu_s=...
// freeze_s=..." (the CPU of the process and of the window's thread, and the longest freeze of the
// showing) and answers 0, or writes why it could not and answers 1.
int ShowFirstTabOfKind(fp::TSelectionKind Kind) {
  const auto fail = [](const std::string& Why) {
    std::printf("why=%s\n", Why.c_str());
    return 1;
  };
  if (const std::string missing = MissingData(); !missing.empty())
    return fail("the build has not written " + missing);
  TRunningProgram user;
  std::unique_ptr<fp::TFrostplannerProgram> program = user.StartedOnce() ? user.Start() : nullptr;
  if (program == nullptr)
    return fail("the program does not start");
  const int round = fp::test::MixedProjectKinds(SampleProject());
  const fs::path file =
      MixedProject(user.UserFolder(), Kind == fp::TSelectionKind::skIndEvapValveStation ? round + 1 : round);
  if (file.empty())
    return fail("no mixed project");
  fp::TFFrostplanner& window = *program->MainWindow();
  window.Presenter().OpenProject(file.string());
  QApplication::processEvents();
  int tab = -1;
  for (int i = 0; i < window.SelectionTabCount() && tab < 0; ++i)
    if (const fp::selectionframe::TFrameSheet* sheet = window.PCSelections->Sheet(i);
        sheet != nullptr && sheet->Selection != nullptr && sheet->Selection->SelectionKind() == Kind)
      tab = i;
  if (tab < 0 || tab == window.PCSelections->currentIndex())
    return fail("the mixed project has no tab of the kind out of view");
  fp::bench::TFreezeMeter freeze;
  timespec threadBefore{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &threadBefore);
  const double before = ProcessCpuSeconds();
  freeze.Start();
  window.PCSelections->setCurrentIndex(tab);
  // The showing's own posted work (layouts, the first paint) runs before it counts as done.
  QApplication::processEvents();
  QApplication::processEvents();
  freeze.Stop();
  const double cpu = ProcessCpuSeconds() - before;
  timespec threadAfter{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &threadAfter);
  const double threadCpu = static_cast<double>(threadAfter.tv_sec - threadBefore.tv_sec) +
                           static_cast<double>(threadAfter.tv_nsec - threadBefore.tv_nsec) / 1e9;
  std::printf("cpu_s=%.6f thread_cpu_s=%.6f freeze_s=%.6f\n", cpu, threadCpu, freeze.LongestSeconds());
  return 0;
}

// What a child run wrote, and whether it ran to its end.
struct TChildOutput {
  std::string Text;
  bool Ended = false;
};

// Runs this program again with Argument, its output read back.
TChildOutput RunThisProgram(const std::string& Argument) {
  TChildOutput output;
  int pipe[2];
  if (::pipe(pipe) != 0)
    return output;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<char*> arguments{const_cast<char*>(self.c_str()), const_cast<char*>(Argument.c_str()), nullptr};
  pid_t child = 0;
  const bool spawned = ::posix_spawn(&child, self.c_str(), &actions, nullptr, arguments.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  char block[4096];
  for (ssize_t got = 0; spawned && (got = ::read(pipe[0], block, sizeof block)) > 0;)
    output.Text.append(block, static_cast<std::size_t>(got));
  ::close(pipe[0]);
  int status = 0;
  output.Ended = spawned && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return output;
}

// The number Output gives after Name ("name=number"); 0 when it gives none.
double ReportedNumber(const std::string& Output, const std::string& Name) {
  const std::size_t at = Output.find(Name + "=");
  return at == std::string::npos ? 0.0 : std::strtod(Output.c_str() + at + Name.size() + 1, nullptr);
}

// The first showing of a kind's tab at the user's first click on one after the opening of a
// project, each in a fresh process (ShowFirstTabOfKind): its screen made (with what the first
// screen of a kind reads once: pictures, catalogue data), calculated, laid out and painted. The
// time is the CPU of the child's process for the showing (every thread; the load of a shared
// machine counts little); thread_cpu_s the window's thread alone, and freeze_s the longest time
// the window did not run its events, of all runs.
void BM_FirstShowingOfTab(benchmark::State& state) {
  const std::string argument = std::string(FirstShowingArgument) + std::to_string(state.range(0));
  double longestFreeze = 0.0;
  double threadCpu = 0.0;
  for (auto _ : state) {
    const TChildOutput child = RunThisProgram(argument);
    if (!child.Ended) {
      const std::size_t why = child.Text.find("why=");
      state.SkipWithError(("the first showing was not measured: " +
                           (why == std::string::npos ? std::string("the child ended early") : child.Text.substr(why + 4)))
                              .c_str());
      return;
    }
    state.SetIterationTime(ReportedNumber(child.Text, "cpu_s"));
    threadCpu = std::max(threadCpu, ReportedNumber(child.Text, "thread_cpu_s"));
    longestFreeze = std::max(longestFreeze, ReportedNumber(child.Text, "freeze_s"));
  }
  state.counters["thread_cpu_s"] = threadCpu;
  state.counters["freeze_s"] = longestFreeze;
}

// Every kind of the mix: a line, a single component, a compressor, a condensing unit, a cold room
// and an evaporator valve station.
void MixKindRuns(benchmark::internal::Benchmark* b) {
  b->ArgName("kind");
  for (const fp::TSelectionKind kind :
       {fp::TSelectionKind::skLineCalculation, fp::TSelectionKind::skSingleComponent, fp::TSelectionKind::skCompressor,
        fp::TSelectionKind::skCondensingUnit, fp::TSelectionKind::skColdRoom, fp::TSelectionKind::skIndEvapValveStation})
    b->Arg(static_cast<int>(kind));
  b->Apply(ProjectRuns);
}
BENCHMARK(BM_FirstShowingOfTab)->Apply(MixKindRuns)->UseManualTime();

} // namespace

// The application object lives through every run and goes before the program's own process-wide
// objects do (a static one would outlive them and crash the end of the process).
int main(int argc, char** argv) {
  // The allocator as the program sets it up: memory and reactions are measured as users meet them.
  fp::PrepareProgramProcess();
  // FP_BENCH_THREAD_HEAPS=1 gives every thread a heap of its own again, as the C library's allocator
  // does by default (eight per core), so that a run shows what the program's one heap costs the
  // work of its threads (the exports, the pages of a PDF). Only before the first thread is made
  // does the allocator take it.
  if (const char* heaps = std::getenv("FP_BENCH_THREAD_HEAPS"); heaps != nullptr && std::string(heaps) == "1" &&
                                                                fp::AllocatorTakesSettings())
    mallopt(M_ARENA_MAX, 8 * static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // A process of BM_MemoryAfterClose: one run measured, its figures on the output.
  if (argc == 3 && std::string_view(argv[1]).starts_with(MemoryChildOption) &&
      std::string_view(argv[2]).starts_with(MemoryFolderOption)) {
    int project = 0;
    int giving = 0;
    TMemoryFigures figures;
    std::string error = "the options are not understood: " + std::string(argv[1]);
    if (std::sscanf(argv[1] + MemoryChildOption.size(), "%d,%d", &project, &giving) == 2 &&
        RunMemoryChild(project, giving, fs::path(argv[2] + MemoryFolderOption.size()), figures, error)) {
      std::printf("%s%f %f %f %f %f %f\n", std::string(MemoryLine).c_str(), figures.ResidentMb, figures.HeapMb,
                  figures.WorkedMb, figures.ClosedSeconds, figures.FreezeSeconds, figures.FreezeCpuSeconds);
      return 0;
    }
    std::printf("%s%s\n", std::string(MemoryErrorLine).c_str(), error.c_str());
    return 1;
  }
  // The child of a first showing measures it and ends.
  if (argc == 2 && std::string_view(argv[1]).substr(0, FirstShowingArgument.size()) == FirstShowingArgument)
    return ShowFirstTabOfKind(
        static_cast<fp::TSelectionKind>(std::atoi(argv[1] + FirstShowingArgument.size())));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  GFullReport.reset();
  benchmark::Shutdown();
  return 0;
}
