// A refrigeration contractor in the United States on his first start: American units, the
// compressor of an R448A medium-temperature rack at 60 Hz, then the discharge line of the CO2
// booster he builds beside it, whose gas cooler runs at about 1300 psia.

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "journeys/JourneySupport.h"
#include "journeys/LineScreen.h"
#include "ui/line/FNewLine.h"

namespace fp::journey {
namespace {

using AmericanContractorJourney = TJourney;

// The visible grid of the compressor screen that lists the candidates.
QAbstractItemView& CompressorCandidates(QWidget& Screen) {
  for (QAbstractItemView* view : Screen.findChildren<QAbstractItemView*>())
    if (view->isVisible() && ColumnStartingWith(*view, QStringLiteral("Cooling [")) >= 0)
      return *view;
  throw EJourney("the compressor screen shows no candidates");
}

// The result cell of the line grid's column: its sign (0 none, 1 warning, 2 error) and its text
// under the mouse.
struct TResultShown {
  int Sign = 0;
  QString Tip;
};
TResultShown ResultOf(QAbstractItemView& Grid, int Column) {
  const QModelIndex cell = Grid.model()->index(LineGridRow(Grid, QStringLiteral("Result")), Column);
  return {cell.data(TLineGridModel::IconRole).toInt(), cell.data(Qt::ToolTipRole).toString()};
}

TEST_F(AmericanContractorJourney, R448ACompressorAt60HzAndACO2DischargePipeWithoutAPressureWarning) {
  Welcome = [](QWidget& Dialog) {
    Choose(Named<QComboBox>(Dialog, QStringLiteral("CBCountries")), QStringLiteral("United States"));
    Choose(Named<QComboBox>(Dialog, QStringLiteral("CBUnits")), QStringLiteral("American"));
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  };
  Start();

  // The rack: 14 degF evaporating, 104 degF condensing, 8 TR (28 kW), R448A alone.
  auto& products = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
  ChooseTab(products, QStringLiteral("COMPRESSORS AND CONDENSING UNITS"));
  Click(ButtonCaptioned(*products.currentWidget(), QStringLiteral("Compressors")));
  QWidget& compressors = *Named<QTabWidget>(Window(), QStringLiteral("PCSelections")).currentWidget();
  QWidget& refrigerants = GroupTitled(compressors, QStringLiteral("Refrigerant:"));
  ASSERT_TRUE(TickItems(refrigerants).contains(QStringLiteral("R448A")));
  // The refrigerant first: with every refrigerant ticked the conditions are held below R744's
  // critical point.
  Tick(refrigerants, {{QStringLiteral("All"), false}, {QStringLiteral("R448A"), true}});
  Type(FieldBeside(GroupTitled(compressors, QStringLiteral("Evaporation:")), QStringLiteral("Dew point temperature:")),
       QStringLiteral("14"));
  Type(FieldBeside(GroupTitled(compressors, QStringLiteral("Condensation:")),
                   QStringLiteral("Bubble point temperature:")),
       QStringLiteral("104"));
  Type(FieldBeside(compressors, QStringLiteral("Cooling capacity:")), QStringLiteral("8"));

  // His supply is 60 Hz: every candidate is an R448A machine rated at 60 Hz, and one is
  // recommended (marked green).
  QAbstractItemView& candidates = CompressorCandidates(compressors);
  const int refrigerant = ColumnStartingWith(candidates, QStringLiteral("Refrigerant"));
  const int frequency = ColumnStartingWith(candidates, QStringLiteral("Frequency"));
  ASSERT_GE(frequency, 0) << "the candidates show their frequency";
  ASSERT_GE(candidates.model()->rowCount(), 1) << "R448A compressors at 60 Hz for 14/104 degF";
  int recommended = -1;
  for (int row = 0; row < candidates.model()->rowCount(); ++row) {
    EXPECT_EQ(CellText(candidates, row, refrigerant), QStringLiteral("R448A"));
    EXPECT_EQ(CellText(candidates, row, frequency), QStringLiteral("60")) << RowTexts(candidates).at(row).toStdString();
    if (candidates.model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>() == QColor(0x7C, 0xCA, 0x62))
      recommended = row;
  }
  ASSERT_GE(recommended, 0) << "a compressor is recommended:\n" << RowTexts(candidates).join('\n').toStdString();
  RecordProperty("compressor", RowTexts(candidates).at(recommended).toStdString());

  // The booster's discharge line, its gas cooler at the optimum pressure for 95 degF: about
  // 1300 psia.
  NewLineFromDiagram(Window(), QStringLiteral("BitmapTrans"), QStringLiteral("Discharge line"));
  QWidget& line = LineScreen(Window());
  EXPECT_EQ(StandsFor(*qobject_cast<QLineEdit*>(&FieldBeside(GroupTitled(line, QStringLiteral("Gas cooler:")),
                                                                 QStringLiteral("Pressure:")))),
            QStringLiteral("1296"));
  QAbstractItemView& grid = LineGrid(line);

  // Schedule 40 pipe, rated 754 psig, warns that the line's pressure is above it.
  AppendFamily(line, QStringLiteral("Piping"), QStringLiteral("Steel pipe ANSI"));
  const TResultShown schedule40 = ResultOf(grid, 1);
  EXPECT_EQ(schedule40.Sign, 1) << schedule40.Tip.toStdString();
  EXPECT_TRUE(schedule40.Tip.contains(QStringLiteral("larger than Maximum Working Pressure"))) << schedule40.Tip.toStdString();

  // The high-pressure pipe of his standard: a size is recommended and nothing warns.
  AppendFamily(line, QStringLiteral("Piping"), QStringLiteral("Steel pipe ANSI sch 80"));
  const int column = 2;
  EXPECT_TRUE(CellText(grid, 1, column).startsWith(QStringLiteral("Steel pipe ANSI"))) << CellText(grid, 1, column).toStdString();
  EXPECT_TRUE(CellText(grid, 1, column).endsWith(QStringLiteral("sch 80"))) << CellText(grid, 1, column).toStdString();
  const TResultShown schedule80 = ResultOf(grid, column);
  EXPECT_EQ(schedule80.Sign, 0) << schedule80.Tip.toStdString();
  EXPECT_FALSE(schedule80.Tip.contains(QStringLiteral("Maximum Working Pressure"))) << schedule80.Tip.toStdString();

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
