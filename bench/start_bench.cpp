// The start to the window as a user meets it. BM_StartToWindowFreshProcess: the program's entry
// steps (start/program_start.cpp, the program's own start in a process of its own) beside a
// bare Qt window with a menu bar and a tab widget started the same way, both under Qt's offscreen
// platform (x:0) or both on the X display of DISPLAY (x:1, where the program's X side costs more
// than the bare window's), and measured in the same run. Each child writes the CPU time it spent (all
// its threads, user and system) once its window is shown, exposed by the window system and drawn once
// (start/ShownCpu.h: under X that is some turns of the event loop after the show); that CPU time is
// the measure ("Time" is the program's), so the load of a shared machine counts little. The program
// starts with the settings an earlier start wrote in a user folder of the run's own, with the
// databases of the build's program folder. What the window does not show waits past that end: the
// products of the compressor database (its rating conditions are read at the start) and of the
// line-component database (its families and the reference tables the preference sets copy are
// read at the start) are read when a page, list or project first asks for them, which
// process_cpu_s of these starts never does.
// Counters: program_cpu_s and bare_cpu_s (per start), ratio (the program's CPU over the bare
// window's), process_cpu_s (the program's whole process to its end, settings written),
// program_wall_s and bare_wall_s (the clock from the start of each process to its end), peak_mb
// (the program's own peak of resident memory). With firstStart 1 every start is a first start, in a
// settings folder of its own that nothing wrote before (the welcome takes its proposals).
// BM_FirstOpenFreshProcess opens the project of 10, 50 or 100 mixed selections (the file the real
// program is measured on, written by the build's mixed-project) as the first open of a fresh
// process, offscreen, after the window was shown: open_cpu_s (the process's CPU from the Open to the
// tabs shown), freeze_s (the open's longest freeze) and peak_mb (the peak while it ran).
// BM_ProgramSecondStartUnderX starts the real program, the build's executable unchanged, on the
// X display of DISPLAY, beside the bare window started the same way, each on a copy of the
// settings a first start wrote, so that every start is a second start; both are watched from
// outside (start/XStartWatch.h): the measure is each process's CPU time (every thread) once its
// main window is drawn and the process has gone quiet, so what the program runs beside its
// window counts until it has ended. Counters: program_cpu_s, bare_cpu_s and ratio as above,
// drawn_cpu_s (the program's CPU when its window was drawn), program_wall_s and bare_wall_s (the
// clock to the window drawn), peak_mb.
// The repetitions come from the command line (--benchmark_repetitions=5 for medians of five).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "start/XStartWatch.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TChildRun {
  double ShownCpu = 0.0;
  double ProcessCpu = 0.0;
  double Wall = 0.0;
  double PeakMb = 0.0;
  std::string Output;
  std::string Why;
};

// The number Output gives after Name ("name=number"); 0 when it gives none.
double Reported(const std::string& Output, const std::string& Name) {
  const std::size_t at = Output.find(Name + "=");
  return at == std::string::npos ? 0.0 : std::strtod(Output.c_str() + at + Name.size() + 1, nullptr);
}

// A folder of its own for the user's settings; empty when none could be made.
fs::path NewHome() {
  std::string pattern = (fs::temp_directory_path() / "fp-start-XXXXXX").string();
  return ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
}

double Seconds(const timeval& Time) {
  return static_cast<double>(Time.tv_sec) + static_cast<double>(Time.tv_usec) / 1e6;
}

// The environment of the children: this one's, with the offscreen platform (or X's when UnderX)
// and the user's folders in Home.
std::vector<std::string> ChildEnvironment(const fs::path& Home, bool UnderX) {
  const std::vector<std::pair<std::string, std::string>> set{
      {"QT_QPA_PLATFORM", UnderX ? "xcb" : "offscreen"},
      {"HOME", Home.string()},
      {"XDG_CONFIG_HOME", (Home / "config").string()},
      {"XDG_DATA_HOME", (Home / "data").string()},
      {"XDG_DOCUMENTS_DIR", (Home / "documents").string()},
      {"XDG_CACHE_HOME", (Home / "cache").string()}};
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    bool replaced = false;
    for (const auto& [name, value] : set)
      replaced = replaced || text.rfind(name + "=", 0) == 0;
    if (!replaced)
      environment.push_back(text);
  }
  for (const auto& [name, value] : set)
    environment.push_back(name + "=" + value);
  return environment;
}

// A started child: its process and the end of the pipe its standard output goes to.
struct TSpawned {
  pid_t Pid = 0;
  int Output = -1;
  std::chrono::steady_clock::time_point Started;
  std::string Why;
};

// Starts Program with Arguments in Environment; its standard output goes to a pipe, or nowhere
// when Quiet.
TSpawned Spawn(const std::string& Program, const std::vector<std::string>& Environment,
               const std::vector<std::string>& Arguments, bool Quiet = false) {
  TSpawned spawned;
  int out[2];
  if (::pipe(out) != 0) {
    spawned.Why = "no pipe";
    return spawned;
  }
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (Quiet)
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  else
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_addclose(&actions, out[0]);
  ::posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> argv{const_cast<char*>(Program.c_str())};
  for (const std::string& argument : Arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : Environment)
    envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  spawned.Started = std::chrono::steady_clock::now();
  const int failed = ::posix_spawn(&spawned.Pid, Program.c_str(), &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (failed != 0 || Quiet)
    ::close(out[0]);
  else
    spawned.Output = out[0];
  if (failed != 0)
    spawned.Why = "cannot start " + Program + ": " + std::strerror(failed);
  return spawned;
}

// Runs Program to its end; its shown CPU time from its output (a program that shows no window,
// ShowsWindow false, says none), its whole CPU time from the kernel's account of the child.
TChildRun RunChild(const std::string& Program, const std::vector<std::string>& Environment,
                   const std::vector<std::string>& Arguments = {}, bool ShowsWindow = true) {
  TChildRun run;
  const TSpawned child = Spawn(Program, Environment, Arguments);
  if (!child.Why.empty()) {
    run.Why = child.Why;
    return run;
  }
  std::string output;
  char buffer[512];
  for (ssize_t n; (n = ::read(child.Output, buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(n));
  ::close(child.Output);
  int status = 0;
  rusage usage{};
  if (::wait4(child.Pid, &status, 0, &usage) != child.Pid) {
    run.Why = "lost the child " + Program;
    return run;
  }
  run.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - child.Started).count();
  run.ProcessCpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  run.PeakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.Output = output;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    run.Why = Program + " ended with status " + std::to_string(status) + " (see its messages above)";
    return run;
  }
  if (!ShowsWindow)
    return run;
  const std::size_t at = output.find("shown_cpu_s=");
  if (at == std::string::npos) {
    run.Why = Program + " did not say when its window was shown";
    return run;
  }
  run.ShownCpu = std::strtod(output.c_str() + at + std::strlen("shown_cpu_s="), nullptr);
  return run;
}

// Starts Program on the X display and watches its start from outside (XStartWatch.h), then ends
// it; ShownCpu is the CPU time at the quiet end, ProcessCpu the time at the window drawn, Wall the
// clock to the window drawn, PeakMb the peak to the end.
TChildRun WatchChild(fp::bench::TXStartWatch& Watch, const std::string& Program,
                     const std::vector<std::string>& Environment, const std::vector<std::string>& Arguments = {}) {
  TChildRun run;
  const TSpawned child = Spawn(Program, Environment, Arguments, true);
  if (!child.Why.empty()) {
    run.Why = child.Why;
    return run;
  }
  const fp::bench::TWatchedStart watched = Watch.Watch(child.Pid, child.Started);
  ::kill(child.Pid, SIGKILL);
  int status = 0;
  rusage usage{};
  ::wait4(child.Pid, &status, 0, &usage);
  if (!watched.Why.empty()) {
    run.Why = Program + ": " + watched.Why;
    return run;
  }
  run.ShownCpu = watched.QuietCpu;
  run.ProcessCpu = watched.DrawnCpu;
  run.Wall = watched.DrawnWall;
  run.PeakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return run;
}

// The sums over a benchmark's starts of the program, each beside a start of the bare window, and
// the counters they give; SecondCpuName names the counter of the program's ProcessCpu.
struct TStartTotals {
  void Add(const TChildRun& Start, const TChildRun& Window) {
    Program += Start.ShownCpu;
    Bare += Window.ShownCpu;
    Second += Start.ProcessCpu;
    ProgramWall += Start.Wall;
    BareWall += Window.Wall;
    Peak = std::max(Peak, Start.PeakMb);
    ++Runs;
  }
  void Report(benchmark::State& state, const char* SecondCpuName) const {
    state.counters["program_cpu_s"] = Program / Runs;
    state.counters["bare_cpu_s"] = Bare / Runs;
    state.counters["ratio"] = Bare > 0.0 ? Program / Bare : 0.0;
    state.counters[SecondCpuName] = Second / Runs;
    state.counters["program_wall_s"] = ProgramWall / Runs;
    state.counters["bare_wall_s"] = BareWall / Runs;
    state.counters["peak_mb"] = Peak;
  }
  double Program = 0.0, Bare = 0.0, Second = 0.0, ProgramWall = 0.0, BareWall = 0.0, Peak = 0.0;
  int Runs = 0;
};

void BM_StartToWindowFreshProcess(benchmark::State& state) {
  for (const char* needed : {FP_BENCH_PROGRAM_START, FP_BENCH_BARE_WINDOW})
    if (!fs::exists(needed)) {
      state.SkipWithError((std::string("the build has not written ") + needed).c_str());
      return;
    }
  const bool underX = state.range(0) == 1;
  const bool firstStart = state.range(1) == 1;
  if (underX && std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no X display to start on: DISPLAY is not set");
    return;
  }
  const fs::path home = NewHome();
  if (home.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::vector<std::string> environment = ChildEnvironment(home, underX);
  // The first start writes the settings (the welcome's choices) the measured starts read.
  if (TChildRun first = RunChild(FP_BENCH_PROGRAM_START, environment); !first.Why.empty()) {
    state.SkipWithError(first.Why.c_str());
    fs::remove_all(home);
    return;
  }
  TStartTotals totals;
  for (auto _ : state) {
    // A first start finds a settings folder nothing wrote before.
    const fs::path fresh = firstStart ? home / ("first" + std::to_string(totals.Runs)) : fs::path();
    if (firstStart) {
      fs::create_directories(fresh);
      environment = ChildEnvironment(fresh, underX);
    }
    const TChildRun window = RunChild(FP_BENCH_BARE_WINDOW, environment);
    const TChildRun start = RunChild(FP_BENCH_PROGRAM_START, environment);
    for (const TChildRun* run : {&window, &start})
      if (!run->Why.empty()) {
        state.SkipWithError(run->Why.c_str());
        fs::remove_all(home);
        return;
      }
    state.SetIterationTime(start.ShownCpu);
    totals.Add(start, window);
  }
  fs::remove_all(home);
  totals.Report(state, "process_cpu_s");
}
BENCHMARK(BM_StartToWindowFreshProcess)
    ->ArgNames({"x", "firstStart"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->ReportAggregatesOnly(true);

void BM_ProgramSecondStartUnderX(benchmark::State& state) {
  for (const char* needed : {FP_BENCH_PROGRAM, FP_BENCH_PROGRAM_START, FP_BENCH_BARE_WINDOW})
    if (!fs::exists(needed)) {
      state.SkipWithError((std::string("the build has not written ") + needed).c_str());
      return;
    }
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no X display to start on: DISPLAY is not set");
    return;
  }
  fp::bench::TXStartWatch watch;
  if (!watch.Usable()) {
    state.SkipWithError("the X display of DISPLAY cannot be opened");
    return;
  }
  const fs::path home = NewHome();
  if (home.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  // The first start writes the settings of the welcome's proposals; every measured start begins
  // on a copy of them, so that each is a second start (the program is ended, not closed).
  const fs::path prepared = home / "prepared";
  fs::create_directories(prepared);
  if (TChildRun first = RunChild(FP_BENCH_PROGRAM_START, ChildEnvironment(prepared, true)); !first.Why.empty()) {
    state.SkipWithError(first.Why.c_str());
    fs::remove_all(home);
    return;
  }
  TStartTotals totals;
  for (auto _ : state) {
    const fs::path copy = home / ("start" + std::to_string(totals.Runs));
    std::error_code failed;
    fs::copy(prepared, copy, fs::copy_options::recursive, failed);
    const std::vector<std::string> environment = ChildEnvironment(copy, true);
    const TChildRun window = failed ? TChildRun{} : WatchChild(watch, FP_BENCH_BARE_WINDOW, environment, {"--stay"});
    const TChildRun start = failed ? TChildRun{} : WatchChild(watch, FP_BENCH_PROGRAM, environment);
    fs::remove_all(copy);
    for (const std::string& why : {failed ? "cannot copy the settings: " + failed.message() : std::string(), window.Why, start.Why})
      if (!why.empty()) {
        state.SkipWithError(why.c_str());
        fs::remove_all(home);
        return;
      }
    state.SetIterationTime(start.ShownCpu);
    totals.Add(start, window);
  }
  fs::remove_all(home);
  totals.Report(state, "drawn_cpu_s");
}
BENCHMARK(BM_ProgramSecondStartUnderX)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->ReportAggregatesOnly(true);

void BM_FirstOpenFreshProcess(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const fs::path sample = fs::path(FP_BENCH_SAMPLES_DIR) / "SampleColdStore.fqprj";
  for (const fs::path& needed : {fs::path(FP_BENCH_PROGRAM_START), fs::path(FP_BENCH_MIXED_PROJECT), sample})
    if (!fs::exists(needed)) {
      state.SkipWithError(("the build has not written " + needed.string()).c_str());
      return;
    }
  const fs::path home = NewHome();
  if (home.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::vector<std::string> environment = ChildEnvironment(home, false);
  const fs::path project = home / ("Mixed" + std::to_string(count) + ".fqprj");
  // The project is written under a session of its own; the first start then writes the settings
  // the measured starts read.
  TChildRun written = RunChild(FP_BENCH_MIXED_PROJECT, environment,
                               {sample.string(), std::to_string(count), project.string(), (home / "writer").string()}, false);
  if (written.Why.empty() && !fs::exists(project))
    written.Why = "mixed-project wrote no " + project.string();
  if (written.Why.empty())
    written = RunChild(FP_BENCH_PROGRAM_START, environment);
  if (!written.Why.empty()) {
    state.SkipWithError(written.Why.c_str());
    fs::remove_all(home);
    return;
  }
  std::vector<std::string> opening = environment;
  opening.push_back("FP_BENCH_OPEN=" + project.string());
  double cpu = 0.0, freeze = 0.0, peak = 0.0;
  int runs = 0;
  for (auto _ : state) {
    const TChildRun run = RunChild(FP_BENCH_PROGRAM_START, opening);
    if (!run.Why.empty() || static_cast<int>(Reported(run.Output, "tabs")) != count) {
      state.SkipWithError((run.Why.empty() ? "the project opened with other tabs: " + run.Output : run.Why).c_str());
      fs::remove_all(home);
      return;
    }
    const double openCpu = Reported(run.Output, "open_cpu_s");
    state.SetIterationTime(openCpu);
    cpu += openCpu;
    freeze = std::max(freeze, Reported(run.Output, "open_freeze_s"));
    peak = std::max(peak, Reported(run.Output, "open_peak_mb"));
    ++runs;
  }
  fs::remove_all(home);
  state.counters["open_cpu_s"] = cpu / runs;
  state.counters["freeze_s"] = freeze;
  state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_FirstOpenFreshProcess)
    ->ArgName("selections")
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
