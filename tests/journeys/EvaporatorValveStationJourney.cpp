// An industrial evaporator valve station as an engineer defines it: New > Industrial
// Applications > the evaporator valve station, the wizard's steps to "Select", then the
// station's overview of its four lines; then "Edit selections..." > "Wizard" over the same
// station, whose lines are made anew while the page shows the old ones.

#include <QTabWidget>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

class EvaporatorValveStationJourney : public TJourney {
protected:
  // The wizard from its first step to "Select", with what it proposes.
  static void WalkTheWizard(QWidget& Wizard) {
    for (int step = 0; step < 5 && ShowsText(Wizard, QStringLiteral("Next >")); ++step)
      Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Select")));
  }

  // The sample catalogue has no valve station for two of the lines at the wizard's capacity; the
  // program says so for each and takes single valves.
  void ExpectTheWizardAndItsNotes(const std::string& What) {
    Dialogs.Expect(What, WalkTheWizard);
    for (const char* line : {"Liquid feed line", "Wet return line"})
      Dialogs.Expect(std::string("no valve station for the ") + line,
                     Press(QStringLiteral("OK"), QStringLiteral("No suitable QVZ could be found for ") + line));
  }

  void ExpectOverviewOfFourLines() {
    for (const char* line : {"Liquid feed line", "Wet return line", "Hot gas defrost line", "Defrost drain line"})
      EXPECT_TRUE(ShowsText(Window(), QString::fromLatin1(line) + " configuration. Total pressure drop = "))
          << line << " is not in the overview:\n"
          << VisibleTexts(Window()).join(" | ").toStdString();
    // The hot gas line takes a valve station of the catalogue.
    EXPECT_TRUE(ShowsText(Window(), QStringLiteral("QVZ-"))) << VisibleTexts(Window()).join(" | ").toStdString();
  }
};

TEST_F(EvaporatorValveStationJourney, TheWizardThenTheOverviewThenTheWizardAgain) {
  Start();
  ExpectTheWizardAndItsNotes("the valve-station wizard");
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Industrial Applications"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnEvaporatorValveStation")));
  QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  ASSERT_EQ(TabCaptions(tabs), QStringList({"Evaporator valve station 1", "New"}));
  ExpectOverviewOfFourLines();

  // The station keeps the single valves the program took: the wizard says nothing more.
  Dialogs.Expect("the question how to edit", Press(QStringLiteral("Wizard")));
  Dialogs.Expect("the valve-station wizard again", WalkTheWizard);
  Click(ButtonCaptioned(Window(), QStringLiteral("Edit selections...")));
  EXPECT_EQ(TabCaptions(tabs), QStringList({"Evaporator valve station 1", "New"}));
  ExpectOverviewOfFourLines();

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
