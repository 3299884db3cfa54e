// The cold room of the sample project as an engineer checks it: its report and the wizard opened
// over it again give the one load the room's unit was selected for, with the air its regular
// door openings let in.

#include <QTabWidget>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using ColdRoomLoadJourney = TJourney;

// The text after Caption in Texts, searched from the first Heading on (a report's band, a grid's
// rows read cell after cell).
QString ValueAfter(const QStringList& Texts, const QString& Heading, const QString& Caption) {
  const qsizetype from = Texts.indexOf(Heading);
  if (from < 0)
    return QStringLiteral("<no %1>").arg(Heading);
  const qsizetype at = Texts.indexOf(Caption, from);
  return at >= 0 && at + 1 < Texts.size() ? Texts[at + 1] : QStringLiteral("<no %1>").arg(Caption);
}

TEST_F(ColdRoomLoadJourney, TheReportAndTheWizardGiveTheLoadTheRoomWasSelectedFor) {
  Start({SampleProject().string()});
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCSelections")), QStringLiteral("Cold room 1"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBReport")));
  const QStringList report = ReportTexts(Window());
  const QString load = QStringLiteral("Calculated cold room load:");
  EXPECT_EQ(ValueAfter(report, QStringLiteral("Cold room details:"), QStringLiteral("Door openings:")),
            QStringLiteral("Regular"));
  EXPECT_NE(ValueAfter(report, QStringLiteral("Cold room details:"), QStringLiteral("Air exchange rate:")),
            QStringLiteral("0.0"));
  const QString infiltration = ValueAfter(report, load, QStringLiteral("Infiltration:"));
  EXPECT_GT(infiltration.section(' ', 0, 0).toDouble(), 0.0) << infiltration.toStdString();
  const QString reported = ValueAfter(report, load, QStringLiteral("Total:"));

  // The wizard over the same room, its load taken as it stands: the same total; Cancel then
  // leaves the room as it was.
  QString wizard;
  Dialogs.Expect("the question how to edit", Press(QStringLiteral("Wizard")));
  Dialogs.Expect("the cold-room wizard", [&wizard](QWidget& Dialog) {
    Click(ButtonCaptioned(Dialog, QStringLiteral("Manually Define Cold Room Load...")));
    Click(ButtonCaptioned(Dialog, QStringLiteral("Next >")));
    Click(ButtonCaptioned(Dialog, QStringLiteral("Next >")));
    const auto& grid = Named<QAbstractItemView>(Dialog, QStringLiteral("SGLoadDetails"));
    const QStringList rows = RowTexts(grid);
    for (const QString& row : rows)
      if (row.startsWith(QStringLiteral("Total:")))
        wizard = row.section(QStringLiteral(" | "), 1);
    PressKey(Qt::Key_Escape)(Dialog);
  });
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBSelections")));
  Click(ButtonCaptioned(Window(), QStringLiteral("Edit selections...")));
  EXPECT_EQ(wizard, reported) << "the wizard's load against the report's";
  Quit();
}

} // namespace
} // namespace fp::journey
