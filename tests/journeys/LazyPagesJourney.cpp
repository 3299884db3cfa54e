// The pages of an opened project are made and calculated when the user first shows them, or when
// the report or the bill of materials needs them. What the report and the bill of materials hold
// is the same whether the user looked through every tab before or asked for the report at once,
// after a look at the first tab: over the sample project and a project of fifty mixed
// selections (among them evaporator valve stations). Asked for at once, the report shows its first
// pages from the screens already made while it makes the others, and they are the whole report's.

#include <QDate>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <filesystem>

#include "common/MixedProject.h"
#include "journeys/JourneySupport.h"
#include "ui/foundation/FReport.h"
#include "ui/foundation/UReportLayoutCheck.h"

namespace fp::journey {
namespace {

struct TReported {
  QStringList Report;
  QStringList Bill;
  // The texts of the first page and the number of pages each time the preview drew a report.
  std::vector<std::pair<QStringList, std::size_t>> Drawn;
};

// The texts of a page of the report, without its page number ("Page 1/16"): the page count grows
// once the whole report is made.
QStringList FirstPageTexts(const TPreparedReport& Report) {
  QStringList texts;
  if (Report.Pages.empty())
    return texts;
  static const QRegularExpression pageNumber(QStringLiteral("^Page \\d+/\\d+$"));
  for (const auto& object : Report.Pages.front().Objects)
    if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()); memo != nullptr && !memo->Text.empty())
      if (const QString text = QString::fromStdString(memo->Text); !pageNumber.match(text).hasMatch())
        texts << text;
  return texts;
}

class LazyPages : public TJourney {
protected:
  QTabWidget& Tabs() { return Named<QTabWidget>(Window(), QStringLiteral("PCSelections")); }
  QStringList SelectionTabs() {
    QStringList captions = TabCaptions(Tabs());
    captions.removeAll(TProjectPageControl::NewPageCaption());
    return captions;
  }
  // The report's texts and the bill's rows of Project as the user sees them, the program ended
  // afterwards. LookThroughFirst: every tab is shown first, in order, as the program used to make
  // them at the opening.
  TReported Reported(const std::filesystem::path& Project, bool LookThroughFirst) {
    Start({Project.string()});
    const QStringList selections = SelectionTabs();
    EXPECT_GE(selections.size(), 6);
    if (LookThroughFirst) {
      for (const QString& caption : selections)
        ChooseTab(Tabs(), caption);
    } else {
      ChooseTab(Tabs(), selections.front());
    }
    TReported reported;
    TFrameReport& report = Window().Report();
    // Both reports print the same day, though midnight may fall between them.
    report.Today = [] { return QDate(2026, 12, 16); };
    const QMetaObject::Connection drawing =
        QObject::connect(report.Preview(), &fp::TReportPreview::reportShown, &report, [&reported, &report] {
          // (The preview also draws when it comes into view, before any report is made.)
          if (!report.Prepared().Pages.empty())
            reported.Drawn.emplace_back(FirstPageTexts(report.Prepared()), report.Prepared().Pages.size());
        });
    ChooseMenu(Window(), {"File", "Report"});
    QObject::disconnect(drawing);
    reported.Report = ReportTexts(Window());
    // Every text of the report stands whole on its paper.
    TQtTextMeasurer measurer;
    const std::vector<TReportLayoutOffence> offences = CheckReportLayout(report.Prepared(), measurer);
    EXPECT_TRUE(offences.empty()) << ReportLayoutOffenceText(offences);
    ChooseMenu(Window(), {"File", "Bill of Materials"});
    reported.Bill = RowTexts(*Window().Report().SGReport());
    Quit();
    return reported;
  }
  // Neither way changes the project: it closes without the save question. The report as it was
  // after every tab had been shown.
  TReported ExpectTheSameAsLookedThrough(const std::filesystem::path& Project) {
    const TReported lookedThrough = Reported(Project, true);
    const TReported atOnce = Reported(Project, false);
    EXPECT_GT(lookedThrough.Report.size(), 20);
    EXPECT_GT(lookedThrough.Bill.size(), 5);
    EXPECT_EQ(atOnce.Report, lookedThrough.Report);
    EXPECT_EQ(atOnce.Bill, lookedThrough.Bill);
    // At once, the preview first draws a report of fewer pages: the first tab's, whose screen was
    // made; its first page is the whole report's.
    EXPECT_GE(atOnce.Drawn.size(), 2u);
    if (!atOnce.Drawn.empty()) {
      EXPECT_LT(atOnce.Drawn.front().second, atOnce.Drawn.back().second);
      EXPECT_EQ(atOnce.Drawn.front().first, atOnce.Drawn.back().first);
      EXPECT_GT(atOnce.Drawn.front().first.size(), 5);
    }
    return lookedThrough;
  }
};

TEST_F(LazyPages, TheSampleProjectReportsTheSameWhetherItsTabsWereShownOrNot) {
  ExpectTheSameAsLookedThrough(SampleProject());
}

TEST_F(LazyPages, FiftySelectionsReportTheSameWhetherTheirTabsWereShownOrNot) {
  const std::filesystem::path project = Machine.Documents() / "Fifty.fqprj";
  std::filesystem::create_directories(project.parent_path());
  // The project is written by the program's own project class, which its session serves.
  Start();
  ASSERT_TRUE(fp::test::WriteMixedProject(SampleProject(), project, 50));
  Quit();
  const QStringList report = ExpectTheSameAsLookedThrough(project).Report;
  EXPECT_TRUE(std::any_of(report.begin(), report.end(), [](const QString& Text) {
    return Text == QStringLiteral("Evaporator valve station 1 - Defrost drain line");
  })) << "the valve station's lines are not in the report: "
       << report.filter(QStringLiteral("station")).join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace fp::journey
