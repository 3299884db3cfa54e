#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "app/CUpdateStatusPresenter.h"
#include "app/FNewVersionNotification.h"
#include "app/FProgramInfoPanel.h"
#include "app/UDesktopLauncher.h"
#include "app/UProgramInfo.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp {
namespace {

// Records what would leave the program: pages opened and programs started.
struct TRecordingLauncher {
  TRecordingLauncher()
      : Scope({[this](const QString& Url) {
                 Steps.push_back("open " + Url.toStdString());
                 return true;
               },
               [this](const QString& Program, const QStringList& Arguments) {
                 Steps.push_back("start " + Program.toStdString() + " " + Arguments.join(' ').toStdString());
                 return Starts;
               }}) {}

  std::vector<std::string> Steps;
  bool Starts = true;
  TScopedDesktopLauncher Scope;
};

TInstallSteps Steps(std::vector<std::string>& Log, bool CanClose) {
  return {[&Log, CanClose] {
            Log.push_back("save prompt");
            return CanClose;
          },
          [&Log] { Log.push_back("save session"); }, [&Log] { Log.push_back("terminate"); },
          QStringLiteral("/opt/frostplanner2/Frostplanner2")};
}

TEST(RestartOrRunInstaller, ANewProgramOpensItsDownloadPageAndNothingIsStarted) {
  TRecordingLauncher launcher;
  EXPECT_TRUE(RestartOrRunInstaller(false, Steps(launcher.Steps, true)));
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
    EXPECT_EQ(RestartOrRunInstaller(true, Steps(launcher.Steps, c.CanClose)), c.Closes);
    EXPECT_EQ(launcher.Steps, c.Expected);
    EXPECT_EQ(user.Messages.size(), c.Messages);
  }
}

TEST(FormNewVersionNotification, TellsWhatIsReadyAndClosesOnlyWhenTheInstallAllowsIt) {
  TFormNewVersionNotification notice;
  EXPECT_EQ(notice.BtnInstall->text(), QStringLiteral("Install"));
  EXPECT_FALSE(notice.DatabaseInstall());
  notice.SetDatabaseInstall();
  EXPECT_EQ(notice.LblVersion1->text(), QStringLiteral("A new database has been downloaded and is ready to install."));
  EXPECT_EQ(notice.LblVersion2->text(), QStringLiteral("Press <Update> to update the database and restart Frostplanner2."));
  EXPECT_EQ(notice.BtnInstall->text(), QStringLiteral("Update"));

  bool allow = false;
  int installs = 0;
  notice.OnInstall = [&](TFormNewVersionNotification&, bool& AllowClose) {
    ++installs;
    EXPECT_TRUE(AllowClose);
    AllowClose = allow;
  };
  notice.show();
  notice.BtnInstall->click();
  EXPECT_TRUE(notice.isVisible());
  allow = true;
  notice.BtnInstall->click();
  EXPECT_FALSE(notice.isVisible());
  EXPECT_EQ(notice.result(), QDialog::Accepted);
  EXPECT_EQ(installs, 2);

  notice.show();
  notice.BtnLater->click();
  EXPECT_FALSE(notice.isVisible());
  EXPECT_EQ(installs, 2);
}

TEST(FormNewVersionNotification, StandsFortyPixelsInsideTheWindowsBottomRight) {
  QWidget window;
  window.setGeometry(100, 80, 900, 700);
  TFormNewVersionNotification notice;
  notice.PlaceAt(window);
  const QRect frame = window.frameGeometry();
  EXPECT_EQ(notice.frameGeometry().right() + 1, frame.left() + frame.width() - 40);
  EXPECT_EQ(notice.frameGeometry().bottom() + 1, frame.top() + frame.height() - 40);
}

TEST(ProgramInfoPanel, FollowsTheUpdateStatus) {
  TUpdateStatusPresenter status([] { return std::vector<std::string>(); });
  {
    TProgramInfoPanel panel(status, "2.1.3", "12", nullptr);
    EXPECT_EQ(panel.LblInfo2->text(), QStringLiteral("Version 2.1.3 | Database 12"));
    status.Start({false, true, true});
    status.CheckStarted();
    EXPECT_EQ(panel.LblUpdateStatus->text(), QStringLiteral("Checking for new version..."));
    EXPECT_TRUE(panel.PanelOldVersion->isHidden());
    status.ShowVersionCheckFailed();
    EXPECT_EQ(panel.LblUpdateStatus->text(), QStringLiteral("Version check failed."));
    EXPECT_FALSE(panel.PanelOldVersion->isHidden());
  }
  // A status that outlives its panel reports to nobody.
  status.NoUpdates();
  EXPECT_EQ(status.StatusText(), "You are running the latest version");
}

} // namespace
} // namespace fp
