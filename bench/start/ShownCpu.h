#pragma once
// The end point of a start as the start benchmark measures it, the same for the program and for
// the bare window it is compared with: every window shown has been exposed by the window system
// and drawn once (its first painting done), then the CPU time the process has spent so far (every
// thread, user and system) is written to standard output as "shown_cpu_s=<seconds>".
// Under Qt's offscreen platform a shown window is exposed at the next turn of the event loop. On
// an X display the server (and its window manager) expose it a little later: one turn of the
// loop right after show() would end the measure before the window is drawn, where the program's
// window costs more to draw than the bare one. So the loop turns, waiting without using the
// processor, until every shown window is exposed; an exposed window has been drawn in the turn
// that exposed it.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#include <sys/resource.h>

namespace fp::bench {

// Whether every visible top-level window of the application is exposed.
inline bool ShownWindowsExposed() {
  bool any = false;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible())
      continue;
    any = true;
    const QWindow* window = widget->windowHandle();
    if (window == nullptr || !window->isExposed())
      return false;
  }
  return any;
}

// False when no window was exposed within the wait (nothing is written then).
inline bool ReportShownCpu(int WaitMs = 10000) {
  QElapsedTimer waited;
  waited.start();
  QApplication::processEvents();
  // The wait sleeps until the next event: the timer wakes it to look at the clock.
  QTimer wake;
  wake.start(20);
  while (!ShownWindowsExposed()) {
    if (waited.elapsed() > WaitMs) {
      std::fprintf(stderr, "no shown window was exposed within %d ms\n", WaitMs);
      return false;
    }
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  wake.stop();
  // What the exposure posted (a later update of the same painting) is done too.
  QApplication::processEvents();
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const double seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("shown_cpu_s=%.6f\n", seconds);
  std::fflush(stdout);
  return true;
}

} // namespace fp::bench
