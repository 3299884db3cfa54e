/*
 * Checks what follows once an update is known: the notice beside the window, its install step, the
 * program information panel and the controller that ties them together. A recording launcher takes
 * the place of the desktop, and the save and quit callbacks write into the same list, so one list
 * proves both what happened and in which order. One controller test gets its result from a
 * loopback server; those about a restart call the status presenter directly. The fixture ends the
 * check before the panel and the controller, and the window last.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "app/CUpdateController.h"
#include "app/CUpdateStatusPresenter.h"
#include "app/FNewVersionNotification.h"
#include "app/FProgramInfoPanel.h"
#include "app/MFrostplanner.h"
#include "app/UDesktopLauncher.h"
#include "app/UProgramInfo.h"
#include "common/LoopbackHttpServer.h"
#include "properties/UExceptions.h"
#include "session/CDatabaseVersionList.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp {
namespace {

using namespace std::chrono_literals;

// Records what would leave the program: pages opened and programs started.
struct TRecordingLauncher {
  // Both callbacks hold this object's address, so a launcher has to stay where it was made and
  // must not be copied or moved.
  TRecordingLauncher()
      : Scope({[this](const QString& Url) {
                 Steps.push_back("open " + Url.toStdString());
                 return true;
               },
               [this](const QString& Program, const QStringList& Arguments) {
                 // The arguments are joined by blanks, so a restart reads as "start", the
                 // program's path and "/wait" in one string.
                 Steps.push_back("start " + Program.toStdString() + " " + Arguments.join(' ').toStdString());
                 // A test sets Starts to false to play a program that cannot be started.
                 return Starts;
               }}) {}

  // Steps and Starts are declared before Scope, so they exist when the callbacks are installed and
  // are still there when Scope takes them away again.
  std::vector<std::string> Steps;
  bool Starts = true;
  TScopedDesktopLauncher Scope;
};

// Builds install steps that write their names into Log. Log is held by reference and has to
// outlive the steps, while CanClose is copied and is the answer to the save prompt. Tests pass the
// launcher's own list here, which puts prompts, saves and starts into one order.
TInstallSteps Steps(std::vector<std::string>& Log, bool CanClose) {
  return {[&Log, CanClose] {
            Log.push_back("save prompt");
            return CanClose;
          },
          [&Log] { Log.push_back("save session"); }, [&Log] { Log.push_back("terminate"); },
          QStringLiteral("/opt/frostplanner2/Frostplanner2"), {}};
}

TEST(RestartOrRunInstaller, ANewProgramOpensItsDownloadPageAndNothingIsStarted) {
  TRecordingLauncher launcher;
  EXPECT_TRUE(RestartOrRunInstaller(false, Steps(launcher.Steps, true)));
  // The page is the only step: no save prompt and no terminate, since the program keeps running.
  EXPECT_EQ(launcher.Steps, std::vector<std::string>{"open " + DownloadPageURL()});
}

TEST(RestartOrRunInstaller, ANewDatabaseRestartsTheProgramWithWaitAfterTheSavePrompt) {
  struct TCase {
    bool CanClose;
    bool Starts;
    bool Closes;
    std::vector<std::string> Expected;
    std::size_t Messages;
  };
  const std::string start = "start /opt/frostplanner2/Frostplanner2 /wait";
  // The order is the point: ask, save the session, start the new program, and end this one only
  // when that start succeeded. A "no" at the prompt stops the row after its first step, a failed
  // start after its third, and only the failed start shows a message.
  const std::vector<TCase> cases{
      {true, true, true, {"save prompt", "save session", start, "terminate"}, 0},
      // Cancel at the save prompt: nothing happens and the notice stays.
      {false, true, false, {"save prompt"}, 0},
      // The program cannot start again: it keeps running and says so.
      {true, false, false, {"save prompt", "save session", start}, 1},
  };
  for (const TCase& c : cases) {
    test::TScriptedUser user;
    TRecordingLauncher launcher;
    launcher.Starts = c.Starts;
    // The answer tells the caller whether the notice may close.
    EXPECT_EQ(RestartOrRunInstaller(true, Steps(launcher.Steps, c.CanClose)), c.Closes);
    EXPECT_EQ(launcher.Steps, c.Expected);
    EXPECT_EQ(user.Messages.size(), c.Messages);
  }
}

TEST(FormNewVersionNotification, TellsWhatIsReadyAndClosesOnlyWhenTheInstallAllowsIt) {
  TFormNewVersionNotification notice;
  EXPECT_EQ(notice.BtnInstall->text(), QStringLiteral("Install"));
  // A notice begins as one for a new program; SetDatabaseInstall changes its texts and its button.
  EXPECT_FALSE(notice.DatabaseInstall());
  notice.SetDatabaseInstall();
  EXPECT_EQ(notice.LblVersion1->text(), QStringLiteral("A new database has been downloaded and is ready to install."));
  EXPECT_EQ(notice.LblVersion2->text(), QStringLiteral("Press <Update> to update the database and restart Frostplanner2."));
  EXPECT_EQ(notice.BtnInstall->text(), QStringLiteral("Update"));

  bool allow = false;
  int installs = 0;
  // AllowClose arrives as true, so a handler that leaves it alone lets the notice close. This one
  // sets it from allow, which the test switches between the two clicks.
  notice.OnInstall = [&](TFormNewVersionNotification&, bool& AllowClose) {
    ++installs;
    EXPECT_TRUE(AllowClose);
    AllowClose = allow;
  };
  notice.show();
  notice.BtnInstall->click();
  // The handler said no, so the notice stays open and its button can be pressed again.
  EXPECT_TRUE(notice.isVisible());
  allow = true;
  notice.BtnInstall->click();
  EXPECT_FALSE(notice.isVisible());
  EXPECT_EQ(notice.result(), QDialog::Accepted);
  EXPECT_EQ(installs, 2);

  notice.show();
  notice.BtnLater->click();
  EXPECT_FALSE(notice.isVisible());
  // Later closes the notice without asking the install handler, so the count stays at 2.
  EXPECT_EQ(installs, 2);
}

TEST(FormNewVersionNotification, StandsFortyPixelsInsideTheWindowsBottomRight) {
  QWidget window;
  window.setGeometry(100, 80, 900, 700);
  TFormNewVersionNotification notice;
  // The window is never shown and so has no frame yet: it ends at 100 + 900 = 1000 and 80 + 700 =
  // 780, which puts the notice's edges at 960 and 740.
  notice.PlaceAt(window);
  const QRect frame = window.frameGeometry();
  // A QRect's right() is left + width - 1, so 1 is added to get the edge itself; bottom() in the
  // next line works the same way.
  EXPECT_EQ(notice.frameGeometry().right() + 1, frame.left() + frame.width() - 40);
  EXPECT_EQ(notice.frameGeometry().bottom() + 1, frame.top() + frame.height() - 40);
}

TEST(ProgramInfoPanel, FollowsTheUpdateStatus) {
  TUpdateStatusPresenter status([] { return std::vector<std::string>(); });
  {
    // The panel lives in this inner block so that it is gone when the status changes once more
    // below. A callback left behind in the status would then reach a deleted panel.
    TProgramInfoPanel panel(status, "2.1.3", "12", nullptr);
    EXPECT_EQ(panel.LblInfo2->text(), QStringLiteral("Version 2.1.3 | Database 12"));
    status.Start({false, true, true});
    status.CheckStarted();
    EXPECT_EQ(panel.LblUpdateStatus->text(), QStringLiteral("Checking for new version..."));
    EXPECT_TRUE(panel.PanelOldVersion->isHidden());
    status.ShowVersionCheckFailed();
    EXPECT_EQ(panel.LblUpdateStatus->text(), QStringLiteral("Version check failed."));
    // The status has no files to judge by, so the panel shows because of the failed check and not
    // because of old files.
    EXPECT_FALSE(panel.PanelOldVersion->isHidden());
  }
  // A status that outlives its panel reports to nobody.
  status.NoUpdates();
  EXPECT_EQ(status.StatusText(), "You are running the latest version");
}

TEST(UpdateStatus, OnlyANewProgramOrANewDatabaseAsksForTheNotice) {
  TUpdateStatusPresenter status([] { return std::vector<std::string>(); });
  std::vector<TUpdateNotice> notices;
  status.OnNotice = [&](TUpdateNotice Notice) { notices.push_back(Notice); };
  status.Start({false, true, true});
  // The first four calls change the text only and must leave the list empty; the two after them
  // each add one notice, in the order of the calls.
  status.CheckStarted();
  status.NoUpdates();
  status.ShowVersionCheckFailed();
  status.DatabaseDownloadFailed();
  EXPECT_TRUE(notices.empty());
  status.NewVersion();
  status.NewDatabase();
  EXPECT_EQ(notices, (std::vector<TUpdateNotice>{TUpdateNotice::unProgram, TUpdateNotice::unDatabase}));
}

// The update controller of build 2.1.3.281 without the window, bound to an update server of this
// machine (or to none): a plain widget stands for the window and its recent-projects column, the
// save question is answered from a list, and a launcher records what would leave the program.
class UpdateController : public testing::Test {
protected:
  UpdateController() {
    // The program file is written only now, so no test here meets an old installation.
    test::WriteFileBytes(Root / "Frostplanner2", "program");
    Versions = std::make_unique<TDatabaseVersionList>((Root / "program").string(), (Root / "data").string(),
                                                      (Root / "Frostplanner2.ini").string(), TDatabasePasswords{});
  }
  // Ends the controller in the same order as a running window does, also when a test stops early
  // at a failed ASSERT.
  ~UpdateController() override { End(); }

  // Builds the services for one controller; an empty Address stands for a build without an update
  // server. Saving and quitting write into the launcher's list, next to the starts they have to
  // come before or after. A test may still replace a callback before it passes the result to
  // Started.
  TUpdateServices Update(const std::string& Address, bool AutomaticUpdates = true, bool NoAutoUpdate = false) {
    TUpdateServices update;
    update.Check.DatabaseVersions = Versions.get();
    update.Check.UpdateAddress = Address;
    update.Check.BuildVersion = "2.1.3.281";
    update.Check.DisplayVersion = "2.1.3";
    update.Check.DBVersion = "12";
    update.Check.AutomaticUpdates = AutomaticUpdates;
    update.Check.NoAutoUpdate = NoAutoUpdate;
    update.ProgramFile = (Root / "Frostplanner2").string();
    update.SaveSession = [this] { Launcher.Steps.push_back("save session"); };
    update.Quit = [this] { Launcher.Steps.push_back("quit"); };
    return update;
  }

  // The controller over a shown stand-in window, its first showing's start done; the background
  // check waits StartDelay first.
  TUpdateController& Started(TUpdateServices Update, std::chrono::milliseconds StartDelay = 10ms) {
    // Ends whatever an earlier call left, so one test can start several controllers in turn.
    // References from the earlier call are invalid after this.
    End();
    Window = std::make_unique<QWidget>();
    Window->setGeometry(100, 80, 900, 700);
    Column = new QWidget(Window.get());
    new QVBoxLayout(Column);
    TUpdateHost host;
    host.Window = Window.get();
    host.InfoColumn = Column;
    host.DatabaseVersions = Versions.get();
    // Each question counts one save prompt and takes the next answer from the front of the list;
    // an empty list means yes. With {false, true} the first question is refused and the second one
    // allowed.
    host.CanClose = [this] {
      ++SavePrompts;
      const bool answer = CloseAnswers.empty() || CloseAnswers.front();
      if (!CloseAnswers.empty())
        CloseAnswers.pop_front();
      return answer;
    };
    // Writes "close" where the Quit service writes "quit", so the list tells which of the two ways
    // ended the program.
    host.CloseAnswered = [this] { Launcher.Steps.push_back("close"); };
    Updates = std::make_unique<TUpdateController>(std::move(Update), std::move(host));
    // The delay has to be set before StartUpdatesAtShow, which is the call that may start the
    // check.
    Updates->VersionHandler()->SetStartDelay(StartDelay);
    Window->show();
    QCoreApplication::processEvents();
    Updates->StartUpdatesAtShow();
    return *Updates;
  }
  // As the window ends: the check first, then the information panel, then the controller.
  void End() {
    // There may be no controller yet, as when Started calls this for the first time, or none any
    // more.
    if (Updates) {
      // The check ends first, so that no late result can reach a panel that is already deleted.
      Updates->EndUpdateCheck();
      // The panel follows the status held by the controller, so it has to go while the controller
      // still exists.
      delete Updates->InfoPanel();
    }
    // The controller was given pointers to the window and its column, so it ends before them.
    Updates.reset();
    Window.reset();
  }

  test::TempDir Root;
  TRecordingLauncher Launcher;
  std::unique_ptr<TDatabaseVersionList> Versions;
  std::unique_ptr<QWidget> Window;
  // Belongs to Window and is deleted with it, so it must not be used between End and the next
  // Started.
  QWidget* Column = nullptr;
  std::unique_ptr<TUpdateController> Updates;
  std::deque<bool> CloseAnswers;
  int SavePrompts = 0;
};

TEST_F(UpdateController, TheFirstShowingStartsTheCheckOnlyWithAnAddressAndAutomaticUpdates) {
  // A closed port of this machine: whatever started would fail here, never elsewhere.
  test::TLoopbackSocket closed(false);
  // The port number is read while the socket is still open; closing it afterwards leaves a port
  // where nothing listens.
  const std::string address = "http://127.0.0.1:" + std::to_string(closed.Port());
  closed.Close();
  struct TCase {
    std::string Address;
    bool AutomaticUpdates, NoAutoUpdate;
    bool Checks;
  };
  // Only the last case has all it needs: an address, automatic updates on and no marker against
  // updates. Each of the others lacks exactly one of these.
  for (const TCase& c : {TCase{"", true, false, false}, TCase{address, true, true, false},
                         TCase{address, false, false, false}, TCase{address, true, false, true}}) {
    // The check waits long enough to be seen running; the end cancels it.
    TUpdateController& updates = Started(Update(c.Address, c.AutomaticUpdates, c.NoAutoUpdate), 60s);
    EXPECT_EQ(updates.VersionHandler()->TaskRunning(), c.Checks) << c.Address << " " << c.AutomaticUpdates;
    EXPECT_EQ(updates.InfoPanel()->LblUpdateStatus->text().toStdString(),
              c.Checks ? "Checking for new version..." : "");
    if (c.Address.empty()) {
      // Nor does the Updates command start one in a build without an address.
      updates.StartUpdateCheck();
      EXPECT_FALSE(updates.VersionHandler()->TaskRunning());
      // Without an address there is not even a version file to ask for, so the empty string is
      // expected and no address with an empty server part.
      EXPECT_EQ(updates.VersionHandler()->VersionFileURL(), "");
    }
    End();
  }
  EXPECT_TRUE(Launcher.Steps.empty());
}

TEST_F(UpdateController, ANewerProgramOnTheServerRaisesTheNoticeWhoseInstallOpensTheDownloadPage) {
  test::TempDir site;
  std::filesystem::create_directories(site / "Frostplanner2");
  test::WriteFileBytes(site / "Frostplanner2" / "Frostplanner2.version", "2.1.4.300\n");
  test::THttpServer server(test::TServeFolder{site.Path()});
  TUpdateController& updates = Started(Update(server.URL("")));
  // The notice is created only when a result asks for one, so until then the pointer is null. The
  // wait runs the event loop that delivers the result.
  ASSERT_TRUE(QTest::qWaitFor([&] { return updates.UpdateNotification() != nullptr; }, 20000));
  TFormNewVersionNotification& notice = *updates.UpdateNotification();
  EXPECT_TRUE(notice.isVisible());
  EXPECT_FALSE(notice.DatabaseInstall());
  EXPECT_EQ(updates.InfoPanel()->LblUpdateStatus->text(), QStringLiteral("New version ready to install"));
  const QRect frame = Window->frameGeometry();
  EXPECT_EQ(notice.frameGeometry().right() + 1, frame.left() + frame.width() - 40);
  notice.BtnInstall->click();
  EXPECT_FALSE(notice.isVisible());
  // Nothing downloaded is started and the program keeps running.
  EXPECT_EQ(Launcher.Steps, std::vector<std::string>{"open " + DownloadPageURL()});
  EXPECT_EQ(SavePrompts, 0) << "a new program is only a page to open";
}

TEST_F(UpdateController, ADatabaseNoticeReusesTheNoticeAndRestartsOnlyPastTheSavePrompt) {
  // With no address no check runs, so the two results below are reported by hand and nothing else
  // can change the status.
  TUpdateController& updates = Started(Update(""));
  updates.UpdateStatus().NewVersion();
  TFormNewVersionNotification* notice = updates.UpdateNotification();
  ASSERT_NE(notice, nullptr);
  notice->BtnLater->click();
  updates.UpdateStatus().NewDatabase();
  // The notice made for the program is used again for the database, so its texts have to change
  // along with it.
  ASSERT_EQ(updates.UpdateNotification(), notice) << "one notice for the run";
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->BtnInstall->text(), QStringLiteral("Update"));
  // Cancel at the save prompt: nothing happens and the notice stays.
  CloseAnswers = {false, true};
  notice->BtnInstall->click();
  EXPECT_TRUE(notice->isVisible());
  EXPECT_TRUE(Launcher.Steps.empty());
  // Past the prompt: the session is saved and the program starts again, waiting for this one.
  notice->BtnInstall->click();
  EXPECT_FALSE(notice->isVisible());
  EXPECT_EQ(Launcher.Steps, (std::vector<std::string>{"save session",
                                                      "start " + (Root / "Frostplanner2").string() + " /wait",
                                                      "quit"}));
  // Each click asks once, also the one that was refused.
  EXPECT_EQ(SavePrompts, 2);
}

TEST_F(UpdateController, WithoutAQuitOfItsOwnTheRestartClosesTheWindowWithoutAskingAgain) {
  TUpdateServices update = Update("");
  // Without a Quit service the controller has to end the program through the host's CloseAnswered.
  update.Quit = nullptr;
  TUpdateController& updates = Started(std::move(update));
  updates.UpdateStatus().NewDatabase();
  updates.UpdateNotification()->BtnInstall->click();
  EXPECT_EQ(Launcher.Steps, (std::vector<std::string>{"save session",
                                                      "start " + (Root / "Frostplanner2").string() + " /wait",
                                                      "close"}));
  // Closing the window would normally ask about saving. The question was already answered before
  // the restart, so the count must stay at 1.
  EXPECT_EQ(SavePrompts, 1);
}

TEST_F(UpdateController, SettingsThatCannotBeWrittenStopTheRestartWithAMessage) {
  test::TScriptedUser user;
  TUpdateServices update = Update("");
  // Saving comes after the prompt and before the start, so an exception here must stop the row
  // before anything is started.
  update.SaveSession = [] { throw EFileWriteError("The settings file cannot be written"); };
  TUpdateController& updates = Started(std::move(update));
  updates.UpdateStatus().NewDatabase();
  updates.UpdateNotification()->BtnInstall->click();
  // The notice stays open, so the user can try again once the settings can be written.
  EXPECT_TRUE(updates.UpdateNotification()->isVisible());
  EXPECT_TRUE(Launcher.Steps.empty()) << "nothing started, the program runs on";
  ASSERT_EQ(user.Messages.size(), 1U);
  EXPECT_EQ(user.Messages[0].Kind, TMessageKind::mkError);
}

// The window's part: the program information at the foot of the recent projects.
TEST(MainWindowUpdates, TheProgramInformationStandsAtTheFootOfTheRecentProjects) {
  // The folder owns the session and the dialogs that the services only point to, so it is declared
  // before the window and outlives it.
  test::TProjectFolder folder;
  TFrostplannerServices services;
  services.Session = &folder.Session;
  services.FileDialogs = &folder.Dialogs;
  services.Update.Check.DisplayVersion = "2.1.3";
  services.Update.Check.DBVersion = "12";
  TFFrostplanner window(std::move(services));
  window.show();
  QCoreApplication::processEvents();
  ASSERT_NE(window.PanelInfo, nullptr);
  EXPECT_EQ(window.PanelInfo, window.Updates().InfoPanel());
  QLayout& column = *window.PanelAdd->PanelRecent->layout();
  // Being last in the layout is what keeps the panel at the foot, below whatever else the column
  // holds.
  EXPECT_EQ(column.itemAt(column.count() - 1)->widget(), window.PanelInfo);
  EXPECT_EQ(window.PanelInfo->LblInfo2->text(), QStringLiteral("Version 2.1.3 | Database 12"));
  // The layout order alone does not prove the place on the screen, so the positions are compared
  // too: the panel may not begin above the lower edge of the scrolling list.
  EXPECT_GE(window.PanelInfo->geometry().top(), window.PanelAdd->SBRecent->geometry().bottom());
  EXPECT_TRUE(window.PanelInfo->isVisible());
}

} // namespace
} // namespace fp
