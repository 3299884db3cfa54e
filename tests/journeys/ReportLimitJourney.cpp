// The report of a large project as an engineer meets it: a project of twelve selections opens
// with the first ten in its report; the report screen shows the two others' boxes partly ticked
// (their items are still ticked) and says which are left out and how to add them; ticking one
// brings it in and the note follows.

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "common/MixedProject.h"
#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using ReportLimitJourney = TJourney;

TEST_F(ReportLimitJourney, TheSelectionsLeftOutAreShownPartlyTickedAndNamed) {
  const std::filesystem::path project = Machine.Documents() / "Twelve.fqprj";
  Start();
  ASSERT_TRUE(fp::test::WriteMixedProject(SampleProject(), project, 12));
  Quit();

  Start({project.string()});
  ChooseMenu(Window(), {"File", "Report"});
  QWidget& report = Named<QWidget>(Window(), QStringLiteral("PanelReport"));
  const QList<QTreeWidget*> trees = report.findChildren<QTreeWidget*>();
  ASSERT_EQ(trees.size(), 1);
  QTreeWidget& tree = *trees.front();
  ASSERT_EQ(tree.topLevelItemCount(), 12);
  // The two left out keep their items ticked: neither empty nor full.
  for (int i = 10; i < 12; ++i)
    EXPECT_EQ(tree.topLevelItem(i)->checkState(0), Qt::PartiallyChecked) << tree.topLevelItem(i)->text(0).toStdString();
  const QString eleventh = tree.topLevelItem(10)->text(0);
  const QString twelfth = tree.topLevelItem(11)->text(0);
  EXPECT_EQ(Named<QLabel>(report, QStringLiteral("LblLeftOut")).text(),
            QStringLiteral("2 selections are left out of the report (%1, %2). Tick their boxes in the list to add them.")
                .arg(eleventh, twelfth));

  // The eleventh ticked with the keyboard on its line: it is in, the note names the twelfth.
  ClickCell(tree, 10, 0);
  QTest::keyClick(&tree, Qt::Key_Space);
  Settle();
  EXPECT_NE(tree.topLevelItem(10)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(Named<QLabel>(report, QStringLiteral("LblLeftOut")).text(),
            QStringLiteral("%1 is left out of the report. Tick its box in the list to add it.").arg(twelfth));
  Quit();
}

} // namespace
} // namespace fp::journey
