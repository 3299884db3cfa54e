/*
 * Opens real modal message boxes through TAppUserInteraction and answers them from a zero-delay
 * timer queued before each call. The asking call blocks in the box's own event loop; there the
 * timer fires, finds the box as the active modal widget and clicks its first button, which lets
 * the call return. The window handed to SetStepAside is looked at during and after that wait.
 */
#include "app/UAppUserInteraction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace fp {
namespace {

// A window kept over every other, as the start's splash picture is: while a message of the start
// waits for an answer it is out of the way, and it comes back after the answer. Each way of
// asking is tried.
TEST(AppUserInteraction, AWindowOverAllStepsAsideWhileAMessageWaits) {
  struct TCase {
    const char* What;
    std::function<void(TAppUserInteraction&)> Ask;
  };
  const TCase cases[] = {
      {"a note", [](TAppUserInteraction& U) { U.Notify(TMessageKind::mkError, "Units", "The unit sets are damaged"); }},
      {"a question", [](TAppUserInteraction& U) { U.Ask(TMessageKind::mkConfirmation, "Open", "Open anyway?", false); }},
      {"a choice", [](TAppUserInteraction& U) { U.Choose(TMessageKind::mkWarning, "Open", "How?", {"A", "B"}, 0); }},
  };
  for (const TCase& c : cases) {
    QWidget splash(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    splash.show();
    TAppUserInteraction messages;
    messages.SetStepAside(&splash);
    std::optional<bool> shownWhileWaiting;
    // Has to be queued before c.Ask, which returns only once the box is answered. A failing
    // ASSERT_NE leaves just this lambda, so shownWhileWaiting stays empty and the check after the
    // call can tell "never looked" from "looked and hidden".
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr) << c.What;
      // Read before the click, since the answer brings the window back.
      shownWhileWaiting = splash.isVisible();
      box->buttons().constFirst()->click();
    });
    c.Ask(messages);
    ASSERT_TRUE(shownWhileWaiting.has_value()) << c.What << ": no message came";
    EXPECT_FALSE(*shownWhileWaiting) << c.What << " waits under the window";
    EXPECT_TRUE(splash.isVisible()) << c.What << ": the window does not come back";
  }
}

TEST(AppUserInteraction, AHiddenOrGoneWindowStaysAsItIs) {
  auto splash = std::make_unique<QWidget>();
  TAppUserInteraction messages;
  messages.SetStepAside(splash.get());
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->buttons().constFirst()->click();
  });
  messages.Notify(TMessageKind::mkInformation, "", "Hidden");
  EXPECT_FALSE(splash->isVisible()) << "a window never shown is not shown by a message";

  // The window is destroyed while messages still has it set as the one to step aside. Getting back
  // from the next Notify is the whole check.
  splash.reset();
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->buttons().constFirst()->click();
  });
  messages.Notify(TMessageKind::mkInformation, "", "Gone");
}

} // namespace
} // namespace fp
