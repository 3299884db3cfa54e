// A suction pipe far too small for its load: its calculation fails, and the screen says so as an
// error instead of showing zeros for what could not be calculated.


#include "journeys/JourneySupport.h"
#include "journeys/LineScreen.h"
#include "ui/line/FNewLine.h"

namespace fp::journey {
namespace {

using FailedPipeJourney = TJourney;

TEST_F(FailedPipeJourney, APipeWhoseCalculationFailsShowsAnErrorAndNoZeros) {
  Start();
  NewLineFromDiagram(Window(), QStringLiteral("BitmapDry"), QStringLiteral("Suction line"));
  QWidget& screen = LineScreen(Window());
  Choose(Named<QComboBox>(screen, QStringLiteral("CBRefrigerant")), QStringLiteral("R404A"));
  Type(FieldBeside(screen, QStringLiteral("Cooling capacity:")), QStringLiteral("20"));
  AppendFamily(screen, QStringLiteral("Piping"), QStringLiteral("Copper pipe DIN-EN"));
  QAbstractItemView& grid = LineGrid(screen);
  ExpectPipeSize(Dialogs, QStringLiteral("22x1.0"));
  ClickCell(grid, 1, 1);
  // 60 m of it would drop the suction gas below anything the pipe can carry.
  EditCell(grid, LineGridRow(grid, QStringLiteral("Length")), 1, QStringLiteral("60"));

  const QModelIndex result = grid.model()->index(LineGridRow(grid, QStringLiteral("Result")), 1);
  EXPECT_EQ(result.data(TLineGridModel::IconRole).toInt(), 2) << "the error sign";
  EXPECT_TRUE(result.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Error\n")))
      << result.data(Qt::ToolTipRole).toString().toStdString();

  // The totals have nothing to add up: they show no figure rather than 0.000 bar and 0.0 K.
  QAbstractItemView& totals = Named<QAbstractItemView>(screen, QStringLiteral("SGRight"));
  for (const QString& caption : {QStringLiteral("DP ["), QStringLiteral("DT_sat [")}) {
    const QString shown = CellText(totals, LineGridRow(grid, caption), 0);
    EXPECT_TRUE(shown.isEmpty() || shown == QStringLiteral("-")) << caption.toStdString() << " total reads " << shown.toStdString();
  }

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
