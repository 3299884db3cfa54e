// A commercial cold room as an engineer defines it: New > Commercial Applications > Cold Room,
// the load typed in by hand, the wizard's steps to "Select"; then "Edit selections..." >
// "Wizard" over the same room, twice.

#include <QTabWidget>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

class ColdRoomJourney : public TJourney {
protected:
  // The wizard from its first step: the load typed in by hand, then the unit and the conditions
  // as the wizard proposes them.
  static void WalkTheWizard(QWidget& Wizard) {
    Click(ButtonCaptioned(Wizard, QStringLiteral("Manually Define Cold Room Load...")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
    Click(ButtonCaptioned(Wizard, QStringLiteral("Select")));
  }

  void NewColdRoom() {
    Dialogs.Expect("the cold-room wizard", WalkTheWizard);
    ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Commercial Applications"));
    Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnCApplColdRoom")));
  }

  void WizardAgain() {
    Dialogs.Expect("the question how to edit", Press(QStringLiteral("Wizard")));
    Dialogs.Expect("the cold-room wizard again", WalkTheWizard);
    Click(ButtonCaptioned(Window(), QStringLiteral("Edit selections...")));
  }
};

TEST_F(ColdRoomJourney, TheWizardRunsAgainOverTheRoom) {
  Start();
  NewColdRoom();
  QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  ASSERT_TRUE(TabCaptions(tabs).contains(QStringLiteral("Cold room 1"))) << TabCaptions(tabs).join(" | ").toStdString();

  // The room's lines are built anew each time while the page still shows the old ones.
  WizardAgain();
  WizardAgain();
  EXPECT_EQ(TabCaptions(tabs).count(QStringLiteral("Cold room 1")), 1);
  ASSERT_TRUE(ShowsText(Window(), QStringLiteral("Edit selections...")));

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
