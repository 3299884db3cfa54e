// When the program asks "Save changes to ...?": only when the project holds something that is
// not in its file. An untouched new project, a project just saved and only looked at since and a
// project with a valve station looked at in other units close without the question; a change after
// the save brings it back.

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <string>
#include <utility>
#include <vector>

#include "common/MixedProject.h"
#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

class SaveQuestionJourney : public TJourney {
protected:
  // File > Exit ends the program at once: neither the save question nor any other message.
  void ExitEndsTheProgramWithoutAQuestion() {
    const std::size_t seen = Dialogs.Seen().size();
    ChooseMenu(Window(), {"File", "Exit"});
    Settle();
    EXPECT_FALSE(Window().isVisible()) << "the window stays open after File > Exit";
    EXPECT_EQ(Dialogs.Seen().size(), seen) << Dialogs.Seen().back();
    EndProgram();
  }
  // Other preferences and the first ones again leave the made tabs out of view to recalculate
  // once shown; the project is then saved as Name among the documents. Whether the file is there.
  bool OtherPreferencesAndBackThenSaveAs(const std::string& Name) {
    ChooseMenu(Window(), {"Options", "Preferences", "Industrial applications"});
    ChooseMenu(Window(), {"Options", "Preferences", "All applications"});
    const std::filesystem::path file = Machine.Documents() / Name;
    Dialogs.Expect("the save dialog", TypeFileName(file));
    ChooseMenu(Window(), {"File", "Save Project As..."});
    return std::filesystem::exists(file);
  }
};

TEST_F(SaveQuestionJourney, AnUntouchedNewProjectClosesWithoutTheQuestion) {
  Start();
  const std::size_t welcome = Dialogs.Seen().size();
  ChooseMenu(Window(), {"File", "New Project"});
  Quit();
  EXPECT_EQ(Dialogs.Seen().size(), welcome) << Dialogs.Seen().back();
}

TEST_F(SaveQuestionJourney, TheSampleProjectLookedThroughClosesWithoutTheQuestion) {
  Start({SampleProject().string()});
  const std::size_t welcome = Dialogs.Seen().size();
  QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  const QStringList captions = TabCaptions(tabs);
  ASSERT_GE(captions.size(), 3) << captions.join(" | ").toStdString();
  for (const QString& caption : captions)
    if (caption != captions.back())
      ChooseTab(tabs, caption);
  Quit();
  EXPECT_EQ(Dialogs.Seen().size(), welcome) << Dialogs.Seen().back();
}

// Other units change what the screens show, never what the project holds: the valve station's
// defrost chart, which rates its lines when drawn, shows the new units from its curves as rated.
TEST_F(SaveQuestionJourney, AProjectWithAValveStationLookedAtInOtherUnitsClosesWithoutTheQuestion) {
  const std::filesystem::path project = Machine.Documents() / "Station.fqprj";
  std::filesystem::create_directories(project.parent_path());
  // The sample project's selections and a valve station, written by the program's own project
  // class, which its session serves.
  Start();
  ASSERT_TRUE(fp::test::WriteMixedProject(SampleProject(), project, 7));
  Quit();

  Start({project.string()});
  const std::size_t welcome = Dialogs.Seen().size();
  QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  const QStringList captions = TabCaptions(tabs);
  ASSERT_TRUE(captions.contains(QStringLiteral("Evaporator valve station 1"))) << captions.join(" | ").toStdString();
  ChooseTab(tabs, QStringLiteral("Evaporator valve station 1"));
  for (const char* units : {"American", "SI", "International"}) {
    ChooseMenu(Window(), {"Options", "Units", units});
    Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBReport")));
    Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBSelections")));
  }
  // Out of view at the switch, the station shows the new units when the report needs it.
  ChooseTab(tabs, captions.front());
  ChooseMenu(Window(), {"Options", "Units", "American"});
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBReport")));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBSelections")));
  ChooseTab(tabs, QStringLiteral("Evaporator valve station 1"));
  Quit();
  EXPECT_EQ(Dialogs.Seen().size(), welcome) << Dialogs.Seen().back();
}

TEST_F(SaveQuestionJourney, ASavedProjectIsAskedForOnlyOnceItChanged) {
  Start();
  const std::size_t welcome = Dialogs.Seen().size();
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnSolenoidValve")));
  const std::filesystem::path file = Machine.Documents() / "Solenoid.fqprj";
  Dialogs.Expect("the save dialog", TypeFileName(file));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  ASSERT_TRUE(std::filesystem::exists(file));

  // Looking around changes nothing: the tabs, the report and back.
  QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  const QStringList captions = TabCaptions(tabs);
  ASSERT_GE(captions.size(), 2) << captions.join(" | ").toStdString();
  ChooseTab(tabs, captions.back());
  ChooseTab(tabs, captions.front());
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBReport")));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBSelections")));
  ChooseMenu(Window(), {"File", "Exit"});
  Settle();
  EXPECT_FALSE(Window().isVisible()) << "the window stays open after File > Exit";
  EXPECT_EQ(Dialogs.Seen().size(), welcome + 1) << Dialogs.Seen().back();
  EndProgram();

  // The project opened again and its name typed in the report: now there is something to save.
  Start({file.string()});
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBReport")));
  Type(Named<QLineEdit>(Window(), QStringLiteral("EditProjectName")), QStringLiteral("Cold store 2"));
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("Cancel"), QStringLiteral("Save changes to")));
  ChooseMenu(Window(), {"File", "Exit"});
  Settle();
  EXPECT_TRUE(Window().isVisible()) << "Cancel keeps the window";
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No"), QStringLiteral("Save changes to")));
  Quit();
}

// Other preferences recalculate a made tab out of view only once it is shown. Saved before that,
// the file must hold what the tab then shows: showing it after the save changes nothing, and
// File > Exit ends the program without the question. The sizing rule chosen on another tab
// reaches no line the recalculation rates: each keeps the criteria its positions were placed with.
TEST_F(SaveQuestionJourney, TabsRecalculatedForOtherPreferencesAfterTheSaveAreNotAskedFor) {
  Start({SampleProject().string()});
  QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  const QStringList captions = TabCaptions(tabs);
  ASSERT_TRUE(captions.contains(QStringLiteral("Chill room solenoid valve"))) << captions.join(" | ").toStdString();
  for (const QString& caption : captions)
    if (caption != captions.back())
      ChooseTab(tabs, caption);
  ChooseTab(tabs, QStringLiteral("Chill room solenoid valve"));
  Click(ButtonCaptioned(*tabs.currentWidget(), QStringLiteral("All by size")));
  ASSERT_TRUE(OtherPreferencesAndBackThenSaveAs("Recalculated.fqprj"));

  for (const QString& caption : captions)
    if (caption != captions.back())
      ChooseTab(tabs, caption);
  EXPECT_FALSE(Window().Presenter().ProjectChanged()) << "showing the tabs changed the project saved just now";
  ExitEndsTheProgramWithoutAQuestion();
}

// Saved while the report is in view, the tabs recalculated for other preferences make their report
// items anew: the report's list follows them, so what "Deselect All" leaves ticked is what the
// selections hold, as the report shown again from the tabs (by way of the bill of materials) lists.
TEST_F(SaveQuestionJourney, TheReportInViewFollowsTheTabsASaveRecalculated) {
  Start({SampleProject().string()});
  // The tab in view keeps its items ticked each time the report is shown.
  const QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  const QString inView = tabs.tabText(tabs.currentIndex());
  ChooseMenu(Window(), {"File", "Report"});
  ASSERT_TRUE(OtherPreferencesAndBackThenSaveAs("Reported.fqprj"));

  QWidget& report = Named<QWidget>(Window(), QStringLiteral("PanelReport"));
  const QList<QTreeWidget*> trees = report.findChildren<QTreeWidget*>();
  ASSERT_EQ(trees.size(), 1);
  const QTreeWidget& tree = *trees.front();
  const auto ticks = [&tree, &inView] {
    std::vector<std::pair<std::string, int>> shown;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
      if (tree.topLevelItem(i)->text(0) != inView)
        shown.emplace_back(tree.topLevelItem(i)->text(0).toStdString(), tree.topLevelItem(i)->checkState(0));
    return shown;
  };
  Click(ButtonCaptioned(report, QStringLiteral("Deselect All")));
  const std::vector<std::pair<std::string, int>> deselected = ticks();
  ASSERT_GT(deselected.size(), 1u);
  ChooseMenu(Window(), {"File", "Bill of Materials"});
  ChooseMenu(Window(), {"File", "Report"});
  EXPECT_EQ(ticks(), deselected) << "the list ticked what the selections no longer hold";
  Quit();
}

// Other preferences while the report is in view: the report says that it shows the selections as
// they were, and no longer once the first ones are back; other ones again, a save, "Select All"
// and "Update" leave an up-to-date report and a project that closes without the question.
TEST_F(SaveQuestionJourney, TheReportSaysItIsOutdatedUnderOtherPreferencesUntilUpdated) {
  Start({SampleProject().string()});
  ChooseMenu(Window(), {"File", "Report"});
  // Hidden while the report is up to date.
  const QLabel* note = Window().findChild<QLabel*>(QStringLiteral("LblReportOutdated"));
  ASSERT_NE(note, nullptr);
  const QLabel& outdated = *note;
  EXPECT_FALSE(outdated.isVisible());
  ChooseMenu(Window(), {"Options", "Preferences", "Industrial applications"});
  EXPECT_TRUE(outdated.isVisible()) << "the report shown still holds the figures of before";
  ChooseMenu(Window(), {"Options", "Preferences", "All applications"});
  EXPECT_FALSE(outdated.isVisible()) << "the preferences it was made with are back";

  ChooseMenu(Window(), {"Options", "Preferences", "Industrial applications"});
  const std::filesystem::path file = Machine.Documents() / "Outdated.fqprj";
  Dialogs.Expect("the save dialog", TypeFileName(file));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(outdated.isVisible());
  QWidget& report = Named<QWidget>(Window(), QStringLiteral("PanelReport"));
  Click(ButtonCaptioned(report, QStringLiteral("Select All")));
  Click(ButtonCaptioned(report, QStringLiteral("Update")));
  Settle();
  EXPECT_FALSE(outdated.isVisible());
  ExitEndsTheProgramWithoutAQuestion();
}

// A tab out of view that other preferences leave without products says so when it is shown, not
// while a save brings it up to date: the save shows only its own dialog, the tab its message once
// it comes into view, and the project saved with the tab as it is shown closes without the question.
TEST_F(SaveQuestionJourney, ATabRecalculatedForTheSaveTellsItsMessageOnlyWhenShown) {
  Start();
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
  Click(ButtonCaptioned(Window(), QStringLiteral("Multi Ejectors")));
  QTabWidget& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  const QStringList captions = TabCaptions(tabs);
  ASSERT_EQ(captions.size(), 2) << captions.join(" | ").toStdString();
  ChooseTab(tabs, captions.back());
  const std::size_t before = Dialogs.Seen().size();
  ChooseMenu(Window(), {"Options", "Preferences", "Industrial applications"});
  EXPECT_EQ(Dialogs.Seen().size(), before) << "the tab out of view spoke before it was shown: " << Dialogs.Seen().back();

  const std::filesystem::path file = Machine.Documents() / "Ejectors.fqprj";
  Dialogs.Expect("the save dialog", TypeFileName(file));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_EQ(Dialogs.Seen().size(), before + 1) << "more than the save dialog during the save: " << Dialogs.Seen().back();

  Dialogs.Expect("the ejector tab's message", Press(QStringLiteral("OK"), QStringLiteral("No products")));
  ChooseTab(tabs, captions.front());
  EXPECT_EQ(Dialogs.Seen().size(), before + 2) << "the tab shown did not say it has no products, once";
  EXPECT_FALSE(Window().Presenter().ProjectChanged()) << "showing the tab changed the project saved just now";
  ExitEndsTheProgramWithoutAQuestion();
}

// File > Open Project... on a changed project: "Yes" saves it, then the user thinks better of
// opening another and cancels the file dialog. The project is saved; nothing asks again.
TEST_F(SaveQuestionJourney, AProjectSavedOnTheWayToOpeningAnotherIsNotAskedForAgain) {
  const std::filesystem::path file = Machine.Documents() / "Solenoid.fqprj";
  Start();
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnSolenoidValve")));
  Dialogs.Expect("the save dialog", TypeFileName(file));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBReport")));
  Type(Named<QLineEdit>(Window(), QStringLiteral("EditProjectName")), QStringLiteral("Cold store 2"));

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("Yes"), QStringLiteral("Save changes to")));
  Dialogs.Expect("the open dialog, cancelled", [](QWidget& Dialog) { qobject_cast<QDialog*>(&Dialog)->reject(); });
  ChooseMenu(Window(), {"File", "Open Project..."});
  EXPECT_FALSE(Window().Presenter().ProjectChanged()) << "the project was saved as it is";
  ExitEndsTheProgramWithoutAQuestion();
}

} // namespace
} // namespace fp::journey
