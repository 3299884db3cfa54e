// The author of a project as the report names it: a default name given in Options > User,
// Language and Country..., and the next start's project, made by the start itself, is created by
// that name, as a project of File > New Project is.

#include <QLineEdit>
#include <QTabWidget>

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

  // The report, which names the author, opens once the project holds a selection.
  const auto authorInReport = [this] {
    ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
    Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnSolenoidValve")));
    ChooseMenu(Window(), {"File", "Report"});
    return Named<QLineEdit>(Named<QWidget>(Window(), QStringLiteral("PanelReport")), QStringLiteral("EditCreatedBy"))
        .text();
  };
  Start();
  EXPECT_EQ(authorInReport(), QStringLiteral("A. Planner")) << "the project of the start";

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  ChooseMenu(Window(), {"File", "New Project"});
  EXPECT_EQ(authorInReport(), QStringLiteral("A. Planner")) << "the project of File > New Project";
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
