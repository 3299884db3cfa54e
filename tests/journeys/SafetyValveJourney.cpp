// A safety relief valve for a vessel with external relief, as an engineer sizes it: the safety
// valve set the screen proposes (two safety valves on a changeover valve, as its picture shows),
// and the bill of materials of it.

#include <QComboBox>
#include <QTabWidget>
#include <QTableView>

#include "journeys/JourneySupport.h"
#include "ui/foundation/FReport.h"

namespace fp::journey {
namespace {

using SafetyValveJourney = TJourney;

TEST_F(SafetyValveJourney, TheBillListsBothSafetyValvesAndTheChangeoverValveOfTheSet) {
  Start();
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
  Click(ButtonCaptioned(Window(), QStringLiteral("Safety relief valves")));
  // A valve for a vessel, relieved to ambient (the screen's first choice).
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnVessel")));
  // The set as the screen names it: "<safety valve> + <changeover valve>".
  const QString set = Named<QComboBox>(Window(), QStringLiteral("CBSafetyValves")).currentText();
  const QStringList valves = set.split(QStringLiteral(" + "));
  ASSERT_EQ(valves.size(), 2) << set.toStdString();

  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBBOM")));
  const QStringList bill = RowTexts(*Window().Report().SGReport());
  const auto row = [&bill](const QString& Product) {
    QStringList found;
    for (const QString& line : bill)
      if (line.contains(Product))
        found << line;
    return found;
  };
  EXPECT_EQ(row(valves[0]), QStringList{QStringLiteral("2 | %1. Release from vessel").arg(valves[0])})
      << bill.join("\n").toStdString();
  EXPECT_EQ(row(valves[1]), QStringList{QStringLiteral("1 | %1. Release from vessel").arg(valves[1])})
      << bill.join("\n").toStdString();

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
