// The author of a project as the report names it: a default name given in Options > User,
// Language and Country..., and the next start's project, made by the start itself, is created by
// that name, as a project of File > New Project is.

#include <QLineEdit>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using ProjectAuthorJourney = TJourney;

TEST_F(ProjectAuthorJourney, TheProjectOfTheStartIsCreatedByTheDefaultName) {
  Start();
  Dialogs.Expect("the user, language and country", [](QWidget& Dialog) {
    Type(Named<QLineEdit>(Dialog, QStringLiteral("EditDefaultUserName")), QStringLiteral("A. Planner"), Qt::Key_Tab);
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  });
  ChooseMenu(Window(), {"Options", "User, Language and Country..."});
  // Back in the main window; the project now names its author, which is a change.
  Window().activateWindow();
  Settle();
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();

  Start();
  ChooseMenu(Window(), {"File", "Report"});
  QWidget& report = Named<QWidget>(Window(), QStringLiteral("PanelReport"));
  EXPECT_EQ(Named<QLineEdit>(report, QStringLiteral("EditCreatedBy")).text(), QStringLiteral("A. Planner"))
      << "the project of the start";

  ChooseMenu(Window(), {"File", "New Project"});
  ChooseMenu(Window(), {"File", "Report"});
  EXPECT_EQ(Named<QLineEdit>(report, QStringLiteral("EditCreatedBy")).text(), QStringLiteral("A. Planner"))
      << "the project of File > New Project";
  Quit();
}

} // namespace
} // namespace fp::journey
