/*
 * Checks how the program looks for a newer version of itself or of its database, from the age of
 * the installed files up to the finished check. The fixture serves a folder through a loopback
 * HTTP server, and its tests put a version file or a database there or leave it out. They mostly
 * run the same check twice: in the background, where a handler posts its results to the main
 * thread and so to a status presenter, and from the dialog's own button. Both ways share one
 * database version list and one download folder. The remaining tests drive presenters, dialogs and
 * sign-up functions without any server.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/CAutomaticUpdatesPresenter.h"
#include "app/CUpdateStatusPresenter.h"
#include "app/DAutomaticUpdates.h"
#include "app/UDesktopLauncher.h"
#include "app/UDialogParts.h"
#include "app/UProgramInfo.h"
#include "app/UQtMainThreadPoster.h"
#include "common/LoopbackHttpServer.h"
#include "common/TestSupport.h"
#include "model/CSQLiteConnectionHandler.h"
#include "session/CDatabaseVersionList.h"
#include "session/CVersionHandler.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// MakeDatabase creates each database with this key and the fixture hands the same key to the
// version list, so the two have to stay equal.
constexpr const char* Password = "update-test-key";

// Makes a small database stamped with Version. The parent folder is created first because the
// fixture's program folder comes into being only through this call. Both statements are queued and
// then run by the single ExecSQL, before the version is set.
void MakeDatabase(const fs::path& File, int Version) {
  fs::create_directories(File.parent_path());
  TSQLiteConnectionHandler db(File.string(), true, Password);
  db.AddSQL("CREATE TABLE Products (ProductID TEXT, Capacity REAL);");
  db.AddSQL("INSERT INTO Products VALUES ('Valve 10', 12.5);");
  db.ExecSQL();
  db.SetDatabaseVersion(Version);
}

// Reads the whole file in binary mode, so that two files compare byte for byte. A file that cannot
// be opened gives an empty string and no error.
std::string Bytes(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Sets a file's modification time to Days whole days and Hours hours before Now.
void Age(const fs::path& File, TUpdateClock::time_point Now, int Days, int Hours = 1) {
  // The extra hour keeps a file off the exact day boundary: 183 days become 183 days and 1 hour,
  // 182 become 182 days and 1 hour.
  const auto then = Now - std::chrono::days(Days) - std::chrono::hours(Hours);
  // File times use the file clock, so the system time has to be converted before it is set.
  fs::last_write_time(File, std::chrono::file_clock::from_sys(then));
}

TEST(UpdateStatus, TheNewestOfProgramAndDatabasesDecidesWhetherTheInstallationIsOld) {
  test::TempDir dir;
  const fs::path program = dir / "Frostplanner2";
  const fs::path database = dir / "PerformanceDB.db3";
  test::WriteFileBytes(program, "program");
  test::WriteFileBytes(database, "database");
  const TUpdateClock::time_point now = TUpdateClock::now();
  struct TCase {
    int ProgramDays, DatabaseDays;
    bool Stale;
  };
  // The limit lies between the two ages tried: 183 days and 1 hour is old, 182 days and 1 hour is
  // not. The mixed cases show that the newest file counts: 400 and 182 days is not old because of
  // the database, 183 and 500 days is old because even the program has passed the limit.
  for (const TCase& c : {TCase{183, 183, true}, TCase{182, 182, false}, TCase{400, 182, false},
                         TCase{183, 500, true}, TCase{0, 900, false}}) {
    Age(program, now, c.ProgramDays);
    Age(database, now, c.DatabaseDays);
    // The empty third path has no readable date and must not change the answer. The clock is
    // passed in, so the ages are measured from the same moment that Age used.
    TUpdateStatusPresenter status([&] { return std::vector<std::string>{program.string(), database.string(), ""}; },
                                  [&] { return now; });
    EXPECT_EQ(status.ShowOldVersionPanelIfStale(), c.Stale) << c.ProgramDays << "/" << c.DatabaseDays;
    EXPECT_EQ(status.OldVersionPanelVisible(), c.Stale) << c.ProgramDays << "/" << c.DatabaseDays;
  }
  // Files whose date cannot be read are skipped; with none readable nothing is old.
  Age(program, now, 200);
  // The missing file drops out and the program, 200 days old, decides alone. On the next line no
  // date is left at all, which counts as not old.
  EXPECT_TRUE(FilesAreStale(NewestFileTime({program.string(), (dir / "missing").string()}), now));
  EXPECT_FALSE(FilesAreStale(NewestFileTime({(dir / "missing").string()}), now));
}

TEST(UpdateStatus, TheFirstShowingStartsTheCheckOnlyWhenItMayRun) {
  test::TempDir dir;
  const fs::path program = dir / "Frostplanner2";
  test::WriteFileBytes(program, "program");
  const TUpdateClock::time_point now = TUpdateClock::now();
  // At 300 days the program is old in every case below, so a hidden panel comes from the facts and
  // not from a recent file.
  Age(program, now, 300);
  struct TCase {
    TUpdateStartFacts Facts;
    bool Starts;
    bool Panel;
  };
  // The facts stand in the order marker file, update address, automatic updates. In the first case
  // the panel stays hidden although the program is old, since a check is about to run.
  const std::vector<TCase> cases{
      {{false, true, true}, true, false},
      // Automatic updates off: no check, but old files show the way to the web site.
      {{false, true, false}, false, true},
      // The marker file, or no update address in this build: nothing at all.
      {{true, true, true}, false, false},
      {{true, true, false}, false, false},
      {{false, false, false}, false, false},
  };
  for (const TCase& c : cases) {
    // Each case gets a presenter of its own, so a panel shown in one case cannot leak into the
    // next.
    TUpdateStatusPresenter status([&] { return std::vector<std::string>{program.string()}; }, [&] { return now; });
    EXPECT_EQ(status.Start(c.Facts), c.Starts);
    EXPECT_EQ(status.OldVersionPanelVisible(), c.Panel);
    // Start itself writes no text, even where it allows the check; the text comes with
    // CheckStarted.
    EXPECT_EQ(status.StatusText(), "");
  }
}

TEST(UpdateStatus, AFailedCheckSaysSoAndShowsTheWayToTheWebSite) {
  test::TempDir dir;
  const fs::path program = dir / "Frostplanner2";
  test::WriteFileBytes(program, "program");
  const TUpdateClock::time_point now = TUpdateClock::now();
  // The program file was written a moment ago, so the first failure below meets a recent
  // installation and the panel appears for the failure alone.
  TUpdateStatusPresenter status([&] { return std::vector<std::string>{program.string()}; }, [&] { return now; });
  int changes = 0;
  status.OnChanged = [&] { ++changes; };
  ASSERT_TRUE(status.Start({false, true, true}));
  status.CheckStarted();
  EXPECT_EQ(status.StatusText(), "Checking for new version...");
  status.ShowVersionCheckFailed();
  EXPECT_EQ(status.StatusText(), "Version check failed.");
  EXPECT_TRUE(status.OldVersionPanelVisible());
  // The same failure with a file past the limit: the text about the old version now takes the
  // place of the failure text.
  Age(program, now, 183);
  status.ShowVersionCheckFailed();
  EXPECT_EQ(status.StatusText(), "You are running an old version of Frostplanner2.");
  EXPECT_TRUE(status.OldVersionPanelVisible());
  // Start, CheckStarted and the two failures are four calls. Only a lower bound is asked, so a
  // call may report more than one change.
  EXPECT_GE(changes, 4);
}

// A program of build 2.1.3.281 whose ACPerformance database is version 12, the update server's
// folder, and a main window's status bound to a background check.
class UpdateCheckFixture : public testing::Test {
protected:
  // Puts the installed database of version 12 and the folders in place before the version list is
  // built over them. The served folder starts empty, so a test has to add whatever the server
  // should offer.
  UpdateCheckFixture() {
    MakeDatabase(program / "PerformanceDB.db3", 12);
    fs::create_directories(served);
    fs::create_directories(temp);
    fs::create_directories(data);
    versions = std::make_unique<TDatabaseVersionList>(program.string(), data.string(),
                                                      (root / "Frostplanner2.ini").string(),
                                                      TDatabasePasswords{Password, ""});
  }

  // Starts the server at the first call and keeps it, so later calls give the same address. Tests
  // rely on this when they build an expected message from it and then run the checks.
  std::string BaseAddress() {
    if (!server)
      server = std::make_unique<test::THttpServer>(test::TServeFolder{site.Path()});
    return server->URL("");
  }

  // Replaces the served version file. A test that never calls this leaves the server without one.
  void ServeVersionFile(const std::string& Text) { test::WriteFileBytes(served / "Frostplanner2.version", Text); }

  // The main window's background check to its end; answers the status it left.
  std::string RunBackgroundCheck() {
    // The locals end in reverse order: the handler goes first, while the status, the poster and
    // the window object it works with still exist.
    QObject window;
    TQtMainThreadPoster poster(window);
    // The only file watched is the freshly made database, so a failed check reads "Version check
    // failed." and not the text about an old version.
    TUpdateStatusPresenter status([this] { return std::vector<std::string>{(program / "PerformanceDB.db3").string()}; });
    TVersionHandler handler(*versions, poster, temp.string());
    handler.SetBuildVersion("2.1.3.281");
    handler.SetStartDelay(10ms);
    handler.SetVersionFileURL(VersionFileURL(BaseAddress()));
    handler.SetURLPath(UpdateFolderURL(BaseAddress()));
    // The status is bound before the check starts, so that no result of the handler can come too
    // early to be seen.
    BindUpdateStatus(handler, status);
    EXPECT_TRUE(status.Start({false, true, true}));
    StartBackgroundCheck(handler, status);
    // The wait runs the event loop, which the results posted to the main thread need in order to
    // arrive. It ends at the first text other than the checking one, or fails after 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status.StatusText() != "Checking for new version..."; }, 20000));
    // The status ends with this method, so its notice is kept in the fixture for the test to look
    // at.
    notice = status.Notice();
    return status.StatusText();
  }

  // The "Updates" dialog's check to its end.
  std::unique_ptr<TAutomaticUpdatesDlg> RunDialogCheck() {
    // The context names the same version list and download folder as the background check, so a
    // test that runs both sees the second one start from what the first one left there.
    TAutomaticUpdatesContext context;
    context.DatabaseVersions = versions.get();
    context.BuildVersion = "2.1.3.281";
    context.DisplayVersion = "2.1.3";
    context.DBVersion = "12";
    context.UpdateAddress = BaseAddress();
    context.TempFolder = temp.string();
    auto dialog = std::make_unique<TAutomaticUpdatesDlg>(context);
    // The spy has to exist before the click, or a signal sent early would be missed.
    QSignalSpy finished(dialog.get(), &TAutomaticUpdatesDlg::checkFinished);
    dialog->BtnCheck->click();
    // Right after the click the check must still be working with OK locked; it ends only while the
    // wait below runs the event loop.
    EXPECT_TRUE(dialog->Presenter().Working());
    EXPECT_FALSE(dialog->BtnOK->isEnabled());
    EXPECT_TRUE(finished.wait(20000));
    return dialog;
  }

  // The order of these members matters. The program, data and temp paths are built from root and
  // served is built from site, so each folder comes before its paths. At the end the version list
  // and the server go before the folders they use.
  test::TempDir root;
  fs::path program = root / "program";
  fs::path data = root / "data";
  fs::path temp = root / "tmp";
  test::TempDir site;
  fs::path served = site / "Frostplanner2";
  std::unique_ptr<test::THttpServer> server;
  std::unique_ptr<TDatabaseVersionList> versions;
  TUpdateNotice notice = TUpdateNotice::unNone;
};

TEST_F(UpdateCheckFixture, ANewerProgramIsReadyToInstallFromItsDownloadPage) {
  ServeVersionFile("2.1.4.300\n");
  EXPECT_EQ(RunBackgroundCheck(), "New version ready to install");
  EXPECT_EQ(notice, TUpdateNotice::unProgram);
  // Nothing was downloaded: the notice's Install opens the download page.
  EXPECT_TRUE(fs::is_empty(temp));
  auto dialog = RunDialogCheck();
  EXPECT_EQ(dialog->LblStatus->text(), QStringLiteral("New version ready to install"));
  EXPECT_EQ(dialog->BtnOK->text(), QStringLiteral("Install"));
  EXPECT_TRUE(dialog->BtnOK->isEnabled());
  EXPECT_FALSE(dialog->BtnCancel->isHidden());
  // This tells the two kinds of install apart: a new program is installed from its page, while a
  // database alone needs a restart.
  EXPECT_FALSE(dialog->JustDBUpdate());
}

TEST_F(UpdateCheckFixture, TheUpdatesCommandInstallsANewProgramByItsDownloadPage) {
  ServeVersionFile("2.1.4.300\n");
  std::vector<std::string> opened;
  // Opening a page is recorded and reported as done. Starting a program fails the test at once,
  // because a new program is only a page to open.
  TScopedDesktopLauncher launcher({[&](const QString& Url) {
                                     opened.push_back(Url.toStdString());
                                     return true;
                                   },
                                   [](const QString&, const QStringList&) {
                                     ADD_FAILURE() << "nothing may be started";
                                     return false;
                                   }});
  // Takes the place of the modal loop: it gets the dialog the command would show, plays the user's
  // clicks and returns the result the command goes on with. The dialog's check must have finished
  // before OK is pressed, as the button is locked until then.
  TScopedModalRunner runner([](QDialog& Dialog) {
    auto& updates = dynamic_cast<TAutomaticUpdatesDlg&>(Dialog);
    QSignalSpy finished(&updates, &TAutomaticUpdatesDlg::checkFinished);
    updates.BtnCheck->click();
    EXPECT_TRUE(finished.wait(20000));
    updates.BtnOK->click();
    return updates.result();
  });
  TAutomaticUpdatesContext context;
  context.DatabaseVersions = versions.get();
  context.BuildVersion = "2.1.3.281";
  context.UpdateAddress = BaseAddress();
  context.TempFolder = temp.string();
  int checks = 0;
  RunUpdatesCommand(context, {[](bool) {}, [&] { ++checks; }, {}});
  EXPECT_EQ(opened, std::vector<std::string>{DownloadPageURL()});
  // The user did not switch automatic updates on in the dialog, so the command has no reason to
  // start a background check.
  EXPECT_EQ(checks, 0);
}

// A failure says what failed and, on a line of its own, why.
TEST_F(UpdateCheckFixture, AMissingVersionFileIsAFailedCheckThatSaysWhy) {
  // No version file was served, hence the 404. Asking for the address here already starts the
  // server that both checks then use.
  const std::string why = "The server answered " + VersionFileURL(BaseAddress()) + " with HTTP status 404.";
  EXPECT_EQ(RunBackgroundCheck(), "Version check failed.\n" + why);
  auto dialog = RunDialogCheck();
  EXPECT_EQ(dialog->LblStatus->text().toStdString(), "An error occurred - please check your network connection\n" + why);
  EXPECT_EQ(dialog->BtnOK->text(), QStringLiteral("OK"));
  // A failed check offers nothing to install, so there is nothing to cancel and one button is
  // enough.
  EXPECT_TRUE(dialog->BtnCancel->isHidden());
}

TEST_F(UpdateCheckFixture, AGarbageOrEmptyVersionFileIsAFailedCheckNeverTheLatestVersion) {
  struct TCase {
    std::string File;
    std::string Why;
  };
  // The web page's line is quoted without its line break; the empty file has no first line to
  // quote and gets a reason of its own.
  for (const TCase& c : {TCase{"<html><body>Maintenance</body></html>\n", "its first line is \"<html><body>Maintenance</body></html>\""},
                         TCase{"", "it is empty"}}) {
    SCOPED_TRACE(c.Why);
    ServeVersionFile(c.File);
    const std::string why =
        "The version file " + VersionFileURL(BaseAddress()) + " names no program version: " + c.Why + ".";
    EXPECT_EQ(RunBackgroundCheck(), "Version check failed.\n" + why);
    auto dialog = RunDialogCheck();
    EXPECT_EQ(dialog->LblStatus->text().toStdString(), "An error occurred - please check your network connection\n" + why);
  }
}

TEST_F(UpdateCheckFixture, ATruncatedDatabaseIsRefusedAndTheInstalledOneStays) {
  // The program line equals the installed build, so only the database is newer: 14 against the
  // installed 12.
  ServeVersionFile("2.1.3.281\nACPerformance=14\n");
  MakeDatabase(served / "PerformanceDB.db3", 14);
  const std::string whole = Bytes(served / "PerformanceDB.db3");
  // The server delivers this half file as a complete answer, so the transfer succeeds and only a
  // look into the downloaded database can refuse it.
  test::WriteFileBytes(served / "PerformanceDB.db3", whole.substr(0, whole.size() / 2));
  const std::string installed = Bytes(program / "PerformanceDB.db3");
  const std::string why = "The download of ACPerformance is not database version 14.";
  EXPECT_EQ(RunBackgroundCheck(), "The new database could not be downloaded.\n" + why);
  EXPECT_EQ(notice, TUpdateNotice::unNone);
  auto dialog = RunDialogCheck();
  EXPECT_EQ(dialog->LblStatus->text().toStdString(), "The new database could not be downloaded.\n" + why);
  EXPECT_FALSE(dialog->NewVersionReady());
  EXPECT_EQ(Bytes(program / "PerformanceDB.db3"), installed);
  // No update file may stay noted in the list, or a refused download would still count as ready to
  // install.
  EXPECT_EQ(versions->Find("ACPerformance")->UpdateFile, "");
}

TEST_F(UpdateCheckFixture, ACheckWithoutItsDownloadFolderFailsAtOnce) {
  QObject window;
  TQtMainThreadPoster poster(window);
  // With no files to date nothing counts as old, so the failure text is not replaced by the one
  // about an old version.
  TUpdateStatusPresenter status([] { return std::vector<std::string>(); });
  TVersionHandler handler(*versions, poster, (root / "no such folder").string());
  handler.SetVersionFileURL("http://127.0.0.1:9/Frostplanner2/Frostplanner2.version");
  // No event loop runs between this call and the expectations, and the handler is not bound to the
  // status. The failure therefore has to be reported within the call itself, before any request is
  // made.
  StartBackgroundCheck(handler, status);
  EXPECT_EQ(status.StatusText(), "Version check failed.\nThere is no temporary folder for the downloads.");
  EXPECT_FALSE(handler.TaskRunning());
}

TEST_F(UpdateCheckFixture, ASoundNewerDatabaseIsReadyToInstallByARestart) {
  ServeVersionFile("2.1.3.281\nACPerformance=14\n");
  // The counterpart of the truncated database: the same version file, but the served database is
  // whole and really has version 14.
  MakeDatabase(served / "PerformanceDB.db3", 14);
  EXPECT_EQ(RunBackgroundCheck(), "New database ready to install");
  EXPECT_EQ(notice, TUpdateNotice::unDatabase);
  auto dialog = RunDialogCheck();
  EXPECT_EQ(dialog->LblStatus->text(), QStringLiteral("New Database is downloaded and ready to install"));
  EXPECT_TRUE(dialog->JustDBUpdate());
  EXPECT_EQ(dialog->BtnOK->text(), QStringLiteral("Install"));
}

TEST(AutomaticUpdatesDlg, WithoutAPossibleCheckTheAutomaticGroupGoesAndTheButtonDoesNothing) {
  struct TCase {
    bool NoAutoUpdate;
    std::string Address;
    bool Offered;
  };
  for (const TCase& c : {TCase{false, "https://updates.example", true}, TCase{true, "https://updates.example", false},
                         TCase{false, "", false}}) {
    TAutomaticUpdatesContext context;
    context.NoAutoUpdate = c.NoAutoUpdate;
    context.UpdateAddress = c.Address;
    context.AutomaticUpdates = false;
    TAutomaticUpdatesDlg dialog(context);
    EXPECT_EQ(dialog.CheckOffered(), c.Offered);
    EXPECT_EQ(dialog.GBAutomatic->isHidden(), !c.Offered);
    EXPECT_FALSE(dialog.AutomaticChecked());
    if (!c.Offered) {
      // Calls the click's method directly, so that the refusal has to come from the method and not
      // from a hidden button.
      dialog.BtnCheckClick();
      EXPECT_FALSE(dialog.Presenter().Working());
    }
  }
}

TEST(AutomaticUpdatesDlg, SignUpNamesTheFirstMissingFieldAndFocusesIt) {
  test::TScriptedUser user;
  TAutomaticUpdatesDlg dialog(TAutomaticUpdatesContext{});
  dialog.show();
  dialog.EditFirstName->setText(QStringLiteral("Ann"));
  dialog.EditLastName->setText(QStringLiteral("Berg"));
  // Three blanks count as an empty field. Both names are filled, which makes the email the first
  // one missing.
  dialog.EditEmail->setText(QStringLiteral("   "));
  dialog.BtnSignUp->click();
  ASSERT_EQ(user.Messages.size(), 1U);
  EXPECT_EQ(user.Messages[0].Text, "Please enter your email address");
  EXPECT_EQ(dialog.focusWidget(), dialog.EditEmail);
}

TEST(AutomaticUpdatesDlg, SwitchingAutomaticUpdatesOnStartsTheBackgroundCheckOnceAfterOK) {
  struct TCase {
    bool WasOn, Checked, OK;
    std::vector<std::string> Expected;
  };
  // The order of the steps counts: the setting is handed over before the check starts. A check
  // starts only on the change from off to on; confirming a setting that was already on hands it
  // over again without a check, and Cancel does neither.
  const std::vector<TCase> cases{
      {false, true, true, {"automatic 1", "check"}},
      {true, true, true, {"automatic 1"}},
      // Switching off stops nothing already running.
      {true, false, true, {"automatic 0"}},
      {false, true, false, {}},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> steps;
    TScopedModalRunner runner([&](QDialog& Dialog) {
      auto& updates = dynamic_cast<TAutomaticUpdatesDlg&>(Dialog);
      // The dialog must open with the setting from the context, or the change made next would not
      // be the one the case describes.
      EXPECT_EQ(updates.CBAutomatic->isChecked(), c.WasOn);
      updates.CBAutomatic->setChecked(c.Checked);
      (c.OK ? updates.BtnOK : updates.BtnCancel)->click();
      return c.OK ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    TAutomaticUpdatesContext context;
    context.AutomaticUpdates = c.WasOn;
    context.UpdateAddress = "https://updates.example";
    RunUpdatesCommand(context, {[&](bool On) { steps.push_back("automatic " + std::to_string(On)); },
                                [&] { steps.push_back("check"); }, {}});
    EXPECT_EQ(steps, c.Expected);
  }
}

TEST(AutomaticUpdatesPresenter, TheWorkingDotsGrowToTenAndStartAgain) {
  TAutomaticUpdatesPresenter presenter;
  // A tick without a running check must leave the status empty.
  presenter.Tick();
  EXPECT_EQ(presenter.Status(), "");
  ASSERT_TRUE(presenter.BeginCheck());
  // A second check is refused while the first one is running.
  EXPECT_FALSE(presenter.BeginCheck());
  // The first entry is taken before any tick, so entry i follows i ticks: entry 0 has one dot,
  // entry 9 has ten, and the tenth tick starts again with one.
  std::vector<std::string> seen{presenter.Status()};
  for (int i = 0; i < 10; ++i) {
    presenter.Tick();
    seen.push_back(presenter.Status());
  }
  EXPECT_EQ(seen.front(), "Working.");
  EXPECT_EQ(seen[9], "Working..........");
  EXPECT_EQ(seen[10], "Working.");
  EXPECT_FALSE(presenter.ButtonsEnabled());
  presenter.FinishCheck({TNewVersionResult::nvrFalse, false, false, {}});
  EXPECT_EQ(presenter.Status(), "You are running the latest version of Frostplanner2");
  EXPECT_TRUE(presenter.ButtonsEnabled());
  EXPECT_FALSE(presenter.TimerRunning());
  EXPECT_FALSE(presenter.CancelVisible());
}

TEST(AutomaticUpdatesPresenter, SignUpNeedsEachFieldInOrderAndMailsTheEntries) {
  struct TCase {
    std::string First, Last, Email;
    std::string Message;
  };
  // Blanks and a tab count as missing. When several fields are missing the first in the order
  // first name, last name, email is named, as the case with three empty fields shows.
  const std::vector<TCase> cases{
      {" ", "Berg", "a@b.example", "Please enter your first name"},
      {"", "", "", "Please enter your first name"},
      {"Ann", "\t", "", "Please enter your last name"},
      {"Ann", "Berg", "   ", "Please enter your email address"},
  };
  for (const TCase& c : cases) {
    const auto failure = CheckSignUp(c.First, c.Last, c.Email);
    ASSERT_TRUE(failure.has_value()) << c.Message;
    EXPECT_EQ(failure->Message, c.Message);
  }
  EXPECT_FALSE(CheckSignUp("Ann", "Berg", "a@b.example").has_value());
  // The list alternates label and entry, and each pair becomes one line joined by a blank: six
  // strings give three lines, between an empty line before and one after.
  const TStringList body =
      SignUpMailBody({"First name:", "Ann", "Last name:", "Berg", "Email:", "a@b.example"});
  EXPECT_EQ(std::vector<std::string>(body.begin(), body.end()),
            (std::vector<std::string>{"Please send me an email when a new version of Frostplanner2 is available.", "",
                                      "First name: Ann", "Last name: Berg", "Email: a@b.example", ""}));
  EXPECT_EQ(SignUpMailFailureText("updates@x.example"),
            "Your default email program could not be started.\n\rPlease try to manually send a message to "
            "updates@x.example\n\rwith your name and email address.");
}

} // namespace
} // namespace fp
