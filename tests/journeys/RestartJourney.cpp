// The restart of a new language as the user meets it: a selection made, American units chosen
// in Options > Units, German chosen in Options > User, Language and Country..., Yes to the
// restart and No to saving the selection, asked once; the old program ends as its main routine
// ends it, the new one starts (in the same process, on the same user folder) with the command
// line the restart gives it, and has both. The menu titles are checked against the German
// catalogue as it stands: on the build of this journey only the unit sets' names are German
// ("Amerikanisch"); the titles follow the catalogue's words for "File", "Options", "Tools" and
// "About" once it has them.

#include <QComboBox>
#include <QTabWidget>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using RestartJourney = TJourney;

TEST_F(RestartJourney, TheNewStartHasTheUnitsAndTheLanguageChosenBefore) {
  Start();
  // A selection made, so that the restart asks whether to save it: once.
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnSolenoidValve")));
  ChooseMenu(Window(), {"Options", "Units", "American"});
  ASSERT_TRUE(MenuItemChecked(Window(), {"Options", "Units", "American"}));

  Dialogs.Expect("the user, language and country", [](QWidget& Dialog) {
    Choose(Named<QComboBox>(Dialog, QStringLiteral("CBLanguage")), QStringLiteral("Deutsch"));
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  });
  Dialogs.Expect("the question whether to restart",
                 Press(QStringLiteral("Yes"), QStringLiteral("Changing the language requires restart. Restart now?")));
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No"), QStringLiteral("Save changes to")));
  ChooseMenu(Window(), {"Options", "User, Language and Country..."});

  // The old program ends before anything new starts; its main routine writes everything.
  EXPECT_FALSE(Window().isVisible()) << "the restart leaves the old window open";
  EXPECT_TRUE(StartedInstances.empty()) << "a new instance was started while the old one still runs";
  EndProgram();
  ASSERT_EQ(StartedInstances, std::vector<std::vector<std::string>>{{"/wait"}});

  Start(StartedInstances.front());
  // The units chosen before, named in German: "American" is "Amerikanisch" in the catalogue.
  EXPECT_TRUE(MenuItemChecked(Window(), {Tr("Options"), Tr("Units"), QStringLiteral("Amerikanisch")}))
      << MenuItems(Window(), {Tr("Options"), Tr("Units")}).join(" | ").toStdString();
  // Every menu title is the German catalogue's.
  EXPECT_EQ(MenuTitles(Window()).mid(0, 4), QStringList({Tr("File"), Tr("Options"), Tr("Tools"), Tr("About")}));
  Quit();
}

} // namespace
} // namespace fp::journey
