#pragma once
// The longest time the UI thread went without running its events while a benchmark's work ran:
// what the user meets as a frozen window. A timer asks to run every 5 ms; the longest gap between
// its turns (from the start to the first, from the last to the end included) is the freeze.
// Work that never returns to the event loop freezes for the whole of its time. Beside it, the CPU
// the UI thread spent in its longest stretch without events ("freeze_cpu_s"): what waiting for a
// processor on a busy machine does not inflate.

#include <benchmark/benchmark.h>

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace fp::bench {

class TFreezeMeter {
public:
  TFreezeMeter() {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] { Tick(); });
  }
  void Start() {
    FLast = std::chrono::steady_clock::now();
    FLastCpu = ThreadCpuSeconds();
    FTimer.start();
  }
  void Stop() {
    Tick();
    FTimer.stop();
  }
  // The longest freeze of every run measured so far, in seconds.
  double LongestSeconds() const { return FLongest; }
  // The most CPU the UI thread spent between two turns of its events, in seconds.
  double LongestCpuSeconds() const { return FLongestCpu; }
  // Adds both to the benchmark's counters as "freeze_s" and "freeze_cpu_s".
  void Report(benchmark::State& State) const {
    State.counters["freeze_s"] = FLongest;
    State.counters["freeze_cpu_s"] = FLongestCpu;
  }

private:
  // The meter's turns run on the UI thread: its CPU clock is the UI thread's.
  static double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuSeconds();
    FLongest = std::max(FLongest, std::chrono::duration<double>(now - FLast).count());
    FLongestCpu = std::max(FLongestCpu, cpu - FLastCpu);
    FLast = now;
    FLastCpu = cpu;
  }
  QTimer FTimer;
  std::chrono::steady_clock::time_point FLast;
  double FLongest = 0.0;
  double FLastCpu = 0.0;
  double FLongestCpu = 0.0;
};

} // namespace fp::bench
