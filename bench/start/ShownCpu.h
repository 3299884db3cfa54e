#pragma once
// The end point of a start as the start benchmark measures it, the same for the program and for
// the bare window it is compared with: the window shown and the first turn of the event loop
// after it run (its first painting done), then the CPU time the process has spent so far (every
// thread, user and system) written to standard output as "shown_cpu_s=<seconds>".

#include <QApplication>

#include <cstdio>

#include <sys/resource.h>

namespace fp::bench {

inline void ReportShownCpu() {
  QApplication::processEvents();
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const double seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("shown_cpu_s=%.6f\n", seconds);
  std::fflush(stdout);
}

} // namespace fp::bench
