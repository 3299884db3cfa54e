// The splash as the start shows it: on the screen and drawn before the start goes on, both where
// a shown window is exposed at the next turn of the event loop (Qt's offscreen platform, the run
// of every test) and where the window system exposes it some time later (X with its window
// manager: the run of SplashDrawnUnderXvfb). Drawn before its exposure, a splash reached the
// screen empty and stood so until the main window replaced it.

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <chrono>

#include <gtest/gtest.h>

#include "app/DSplashScreen.h"

namespace fp {
namespace {

class TPaintCount final : public QObject {
public:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint)
      ++Paints;
    return false;
  }
  int Paints = 0;
};

// The wait has no limit here: whether the splash waits for its exposure is the question, not
// whether a busy machine's window manager maps it within the program's second (the manager's
// delay and that limit are two clocks, and a machine that holds the manager up decided between
// them).
TEST(SplashScreen, IsExposedAndDrawnBeforeTheStartGoesOn) {
  TSplashScreenDlg splash("2.0.0");
  TPaintCount count;
  splash.installEventFilter(&count);
  const std::string platform = QGuiApplication::platformName().toStdString();
  EXPECT_TRUE(splash.ShowPainted(std::chrono::milliseconds::max())) << "on " << platform;
  ASSERT_NE(splash.windowHandle(), nullptr);
  EXPECT_TRUE(splash.windowHandle()->isExposed()) << "on " << platform;
  EXPECT_GE(count.Paints, 1) << "on " << platform;
}

} // namespace
} // namespace fp
