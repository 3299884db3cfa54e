// The update check against a server on this machine that answers with a version file that is
// none (a maintenance page, an empty file): About > Updates... says the check failed, never that
// this is the latest version.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <string>

#include "app/DAutomaticUpdates.h"
#include "common/LoopbackHttpServer.h"
#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

namespace fs = std::filesystem;

using UpdateCheckJourney = TJourney;

TEST_F(UpdateCheckJourney, AVersionFileThatIsNoneEndsInAFailedCheck) {
  test::TempDir site;
  fs::create_directories(site / "Frostplanner2");
  const test::THttpServer server(test::TServeFolder{site.Path()});
  UpdateAddress = server.URL("");
  Start();
  for (const std::string& versionFile : {std::string("<html><body>Down for maintenance</body></html>\n"),
                                         std::string()}) {
    SCOPED_TRACE(versionFile.empty() ? "an empty version file" : versionFile);
    test::WriteFileBytes(site / "Frostplanner2" / "Frostplanner2.version", versionFile);
    QString status;
    Dialogs.Expect("the updates dialog", [&status](QWidget& Dialog) {
      auto& updates = dynamic_cast<TAutomaticUpdatesDlg&>(Dialog);
      QSignalSpy finished(&updates, &TAutomaticUpdatesDlg::checkFinished);
      Click(ButtonCaptioned(Dialog, QStringLiteral("Check for new version...")));
      // A quick answer may end the check while the click is still being handled.
      EXPECT_TRUE(!finished.isEmpty() || finished.wait(30000)) << "the check ends";
      status = Named<QLabel>(Dialog, QStringLiteral("LblStatus")).text();
      PressKey(Qt::Key_Escape)(Dialog);
    });
    ChooseMenu(Window(), {QStringLiteral("About"), QStringLiteral("Updates...")});
    // The failure, and on a line of its own why.
    const QStringList lines = status.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << status.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("An error occurred - please check your network connection"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("names no program version"))) << status.toStdString();
  }
  Quit();
}

} // namespace
} // namespace fp::journey
