// The report of every selection of a project as an engineer makes it, with memory that follows the
// work: "Select All" and "Update" make the screens of the selections whose tabs were never shown,
// and each of those goes once the report has taken its bands. The report is the same, text for
// text, whether its screens went or stayed, and made again from screens made anew; the project is
// unchanged, and a tab shown afterwards shows its screen, made again.

#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "common/MixedProject.h"
#include "journeys/JourneySupport.h"
#include "journeys/LineScreen.h"
#include "ui/foundation/FReport.h"

namespace fp::journey {
namespace {

using ReportScreensJourney = TJourney;

// Every text the pages of the report shown print, page after page.
std::vector<std::string> PrintedTexts(const TFrameReport& Report) {
  std::vector<std::string> texts;
  for (const TPreparedPage& page : Report.Prepared().Pages)
    for (const auto& object : page.Objects)
      if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()))
        texts.push_back(memo->Text);
  return texts;
}

TEST_F(ReportScreensJourney, ScreensMadeOnlyForTheReportGoOnceItHasTheirBandsAndTheReportStaysTheSame) {
  const std::filesystem::path project = Machine.Documents() / "Twelve.fqprj";
  Start();
  ASSERT_TRUE(fp::test::WriteMixedProject(SampleProject(), project, 12));
  Quit();

  Start({project.string()});
  const std::size_t welcome = Dialogs.Seen().size();
  TFFrostplanner& window = Window();
  const int tabs = window.SelectionTabCount();
  ASSERT_EQ(tabs, 12);
  const auto madeScreens = [&window, tabs] {
    int made = 0;
    for (int tab = 0; tab < tabs; ++tab)
      made += window.BuiltFrameOfTab(tab) != nullptr ? 1 : 0;
    return made;
  };
  ChooseMenu(window, {"File", "Report"});
  TFrameReport& report = window.Report();
  const auto update = [&] {
    // More than ten selections: the program asks first.
    Dialogs.Expect("the question before a report of many selections", Press(QStringLiteral("Yes")));
    Click(ButtonCaptioned(report, QStringLiteral("Update")));
    Settle();
  };
  Click(ButtonCaptioned(report, QStringLiteral("Select All")));
  Settle();
  update();
  const std::vector<std::string> given = PrintedTexts(report);
  ASSERT_FALSE(given.empty());
  EXPECT_EQ(madeScreens(), 1) << "only the tab in view keeps its screen";
  for (int tab = 0; tab + 1 < tabs; ++tab)
    EXPECT_TRUE(window.PCSelections->Sheet(tab)->GivenBack()) << tab;
  for (int root = 0; root < tabs; ++root) {
    SCOPED_TRACE(root);
    EXPECT_EQ(report.VSTPreview()->topLevelItem(root)->checkState(0), Qt::Checked);
    EXPECT_GT(report.VSTPreview()->topLevelItem(root)->childCount(), 0) << "its items stay listed";
  }

  // Made again for their bands, the screens give the same report and go again.
  update();
  EXPECT_EQ(PrintedTexts(report), given);
  EXPECT_EQ(madeScreens(), 1);

  // With every tab shown before, the screens stay: the same report.
  ChooseMenu(window, {"File", "Selections"});
  QTabWidget& pages = Named<QTabWidget>(window, QStringLiteral("PCSelections"));
  const QStringList captions = TabCaptions(pages);
  for (const QString& caption : captions)
    if (caption != captions.back())
      ChooseTab(pages, caption);
  EXPECT_EQ(madeScreens(), tabs);
  ChooseMenu(window, {"File", "Report"});
  update();
  EXPECT_EQ(PrintedTexts(report), given);
  EXPECT_EQ(madeScreens(), tabs);

  // Nothing of the project changed on the way: it closes without the question.
  Quit();
  EXPECT_EQ(Dialogs.Seen().size(), welcome + 3) << Dialogs.Seen().back();
}

// The tabs of the code numbers of the sample's freezer liquid line, one for each component, its
// project tab clicked and its code-number page put in view.
QStringList FreezerLiquidLineCodeNumberTabs(QWidget& Window) {
  ChooseTab(Named<QTabWidget>(Window, QStringLiteral("PCSelections")), QStringLiteral("Freezer liquid line"));
  auto& details = Named<QTabWidget>(LineScreen(Window), QStringLiteral("PCAdditional"));
  ChooseTab(details, QStringLiteral("Code number selection"));
  Settle();
  const auto* tabs = details.currentWidget()->findChild<QTabWidget*>();
  return tabs != nullptr ? TabCaptions(*tabs) : QStringList();
}

std::string LineScreenTexts(QWidget& Window) { return VisibleTexts(LineScreen(Window)).join(" | ").toStdString(); }

// A line screen made for the report and given back, then made again for its tab, shows the
// code numbers of each of its components as the screen shows them when the report never made it.
TEST_F(ReportScreensJourney, ALineMadeAgainAfterTheReportShowsTheCodeNumbersOfItsComponents) {
  Start({SampleProject().string()});
  // The 12 mm pipe (0.66 m/s of liquid), the reducer to the 10 mm ends of the filter drier, sight
  // glass and solenoid valve, and those three.
  const QStringList unreported = FreezerLiquidLineCodeNumberTabs(Window());
  ASSERT_EQ(unreported.size(), 5) << unreported.join(" | ").toStdString();
  const std::string shown = LineScreenTexts(Window());
  Quit();

  Start({SampleProject().string()});
  TFFrostplanner& window = Window();
  const auto line = TabCaptions(Named<QTabWidget>(window, QStringLiteral("PCSelections"))).indexOf("Freezer liquid line");
  ASSERT_GE(line, 0);
  ChooseMenu(window, {"File", "Report"});
  Settle();
  ASSERT_TRUE(window.PCSelections->Sheet(static_cast<int>(line))->GivenBack())
      << "the report made the line's screen and gave it back";
  ChooseMenu(window, {"File", "Selections"});
  EXPECT_EQ(FreezerLiquidLineCodeNumberTabs(window), unreported);
  EXPECT_EQ(LineScreenTexts(window), shown);
  Quit();
}

} // namespace
} // namespace fp::journey
