// The report of a large project as an engineer meets it: a project of twelve selections opens
// with the first ten in its report; the report screen lists the eleventh with an empty box and
// without its items (its screen is not made for a report that leaves it out), the twelfth, whose
// tab is in view, with an empty box over its ticked items, and says which are left out and how
// to add them; ticking one makes its screen, lists its items, brings it in, and the note follows.

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "common/MixedProject.h"
#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using ReportLimitJourney = TJourney;

TEST_F(ReportLimitJourney, TheSelectionsLeftOutAreListedWithoutTheirItemsAndNamed) {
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
  EXPECT_EQ(tree.topLevelItem(10)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(tree.topLevelItem(10)->childCount(), 0);
  EXPECT_GT(tree.topLevelItem(0)->childCount(), 0) << "an included selection lists its items";
  // The twelfth is the tab in view after the opening: its screen is made and keeps its items
  // ticked, but the selection is left out, so its box is empty.
  EXPECT_GT(tree.topLevelItem(11)->childCount(), 0);
  EXPECT_EQ(tree.topLevelItem(11)->checkState(0), Qt::Unchecked);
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
  EXPECT_GT(tree.topLevelItem(10)->childCount(), 0) << "its screen made, its items are listed";
  EXPECT_EQ(Named<QLabel>(report, QStringLiteral("LblLeftOut")).text(),
            QStringLiteral("%1 is left out of the report. Tick its box in the list to add it.").arg(twelfth));
  Quit();
}

} // namespace
} // namespace fp::journey
