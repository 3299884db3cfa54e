#pragma once
// The longest time the UI thread went without running its events while a benchmark's work ran:
// what the user meets as a frozen window. A timer asks to run every 5 ms; the longest gap between
// its turns (from the start to the first, from the last to the end included) is the freeze.
// Work that never returns to the event loop freezes for the whole of its time.

#include <benchmark/benchmark.h>

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace fp::bench {

class TFreezeMeter {
public:
  TFreezeMeter() {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] { Tick(); });
  }
  void Start() {
    FLast = std::chrono::steady_clock::now();
    FTimer.start();
  }
  void Stop() {
    Tick();
    FTimer.stop();
  }
  // The longest freeze of every run measured so far, in seconds.
  double LongestSeconds() const { return FLongest; }
  // Adds it to the benchmark's counters as "freeze_s".
  void Report(benchmark::State& State) const { State.counters["freeze_s"] = FLongest; }

private:
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    FLongest = std::max(FLongest, std::chrono::duration<double>(now - FLast).count());
    FLast = now;
  }
  QTimer FTimer;
  std::chrono::steady_clock::time_point FLast;
  double FLongest = 0.0;
};

} // namespace fp::bench
