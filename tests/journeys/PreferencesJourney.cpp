// The preferences as a user reaches them: Options > Preferences > Edit preferences... shows every
// page of the dialog.

#include <QTabWidget>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using PreferencesJourney = TJourney;

TEST_F(PreferencesJourney, TheDialogShowsItsFivePages) {
  Start();
  QStringList pages;
  Dialogs.Expect("the preferences", [&pages](QWidget& Dialog) {
    pages = TabCaptions(Named<QTabWidget>(Dialog, QStringLiteral("PCMain")));
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  });
  ChooseMenu(Window(), {"Options", "Preferences", "Edit preferences..."});
  EXPECT_EQ(pages.size(), 5) << pages.join(QStringLiteral(" | ")).toStdString();
  Quit();
}

} // namespace
} // namespace fp::journey
