// The suction line of a plant whose liquid line is already sized: the second line takes the
// plant's conditions as they are, and a pipe far too small for it says so.

#include <QLineEdit>
#include <QTabWidget>

#include <vector>

#include "journeys/JourneySupport.h"
#include "journeys/LineScreen.h"
#include "ui/line/FNewLine.h"

namespace fp::journey {
namespace {

using SuctionLineJourney = TJourney;

// What the conditions of a line show of its results.
struct TShownResults {
  QString MassFlow;
  QString DischargeTemperature;
  QString Velocity;
};

TShownResults ShownResults(QWidget& Screen) {
  return {TextBeside(GroupTitled(Screen, QStringLiteral("Capacity:")), QStringLiteral("Mass flow in line:")),
          qobject_cast<QLineEdit*>(&FieldBeside(Screen, QStringLiteral("Discharge temperature:")))->text(),
          TextBeside(Screen, QStringLiteral("Velocity:"))};
}

// The velocity limit of the preferences lowered to Limit m/s, saved as a new preference set.
void LowerTheVelocityLimit(TDialogHand& Dialogs, const QString& Limit) {
  Dialogs.Expect("the preferences", [Limit](QWidget& Dialog) {
    ChooseTab(Named<QTabWidget>(Dialog, QStringLiteral("PCMain")), QStringLiteral("Valves and Line Components"));
    for (const QString& page : {QStringLiteral("Advanced"), QStringLiteral("Calculation limits")})
      for (QTabWidget* tabs : Dialog.findChildren<QTabWidget*>())
        if (tabs->isVisible() && TabCaptions(*tabs).contains(page))
          ChooseTab(*tabs, page);
    Type(FieldBeside(Dialog, QStringLiteral("Warning if velocity is larger than:")), Limit);
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  });
  Dialogs.Expect("the question whether to save the changed preferences", Press(QStringLiteral("Yes")));
  Dialogs.Expect("the name of the new preference set", Press(QStringLiteral("OK")));
}

TEST_F(SuctionLineJourney, TheSecondLineKeepsThePlantsCondensingPressureAndASmallPipeWarns) {
  Start();
  // The liquid line of an R448A plant condensing at 40 degC bubble point (18.8 bar).
  NewLineFromDiagram(Window(), QStringLiteral("BitmapDry"), QStringLiteral("Liquid line"));
  QWidget& liquid = LineScreen(Window());
  Choose(Named<QComboBox>(liquid, QStringLiteral("CBRefrigerant")), QStringLiteral("R448A"));
  Type(FieldBeside(GroupTitled(liquid, QStringLiteral("Evaporation:")), QStringLiteral("Dew point temperature:")),
       QStringLiteral("-10"));
  Type(FieldBeside(GroupTitled(liquid, QStringLiteral("Condensation:")), QStringLiteral("Bubble point temperature:")),
       QStringLiteral("40"));
  Type(FieldBeside(liquid, QStringLiteral("Cooling capacity:")), QStringLiteral("10"));
  AppendFamily(liquid, QStringLiteral("Piping"), QStringLiteral("Copper pipe DIN-EN"));
  const TShownResults liquidShown = ShownResults(liquid);
  ASSERT_TRUE(HasNear(StatePointPressures(liquid), 18.83, 0.05)) << "R448A at 40 degC bubble point";

  // The suction line of the same plant: the same condensing pressure, so the same mass flow.
  NewLineFromDiagram(Window(), QStringLiteral("BitmapDry"), QStringLiteral("Suction line"));
  QWidget& suction = LineScreen(Window());
  ASSERT_NE(&suction, &liquid);
  const TShownResults created = ShownResults(suction);
  EXPECT_EQ(created.MassFlow, liquidShown.MassFlow);
  EXPECT_EQ(created.DischargeTemperature, liquidShown.DischargeTemperature);

  // A pipe on it, the first change to the new line, changes nothing of what the conditions show:
  // what the line showed on creation was its own result, not the liquid line's; and its state
  // points hold the plant's condensing pressure, not 40 degC taken as the dew point (16.6 bar).
  AppendFamily(suction, QStringLiteral("Piping"), QStringLiteral("Copper pipe DIN-EN"));
  const TShownResults piped = ShownResults(suction);
  EXPECT_EQ(piped.MassFlow, created.MassFlow);
  EXPECT_EQ(piped.DischargeTemperature, created.DischargeTemperature);
  EXPECT_EQ(piped.Velocity, created.Velocity);
  EXPECT_NE(piped.Velocity, liquidShown.Velocity) << "vapour flows faster than liquid";
  const std::vector<double> pressures = StatePointPressures(suction);
  EXPECT_TRUE(HasNear(pressures, 18.83, 0.05)) << "the plant's condensing pressure";
  EXPECT_FALSE(HasNear(pressures, 16.60, 0.05)) << "40 degC taken as the dew point";

  // A 22x1.0 copper pipe of 25 m carrying 20 kW: 27 m/s at its inlet and more at its outlet.
  Type(FieldBeside(suction, QStringLiteral("Cooling capacity:")), QStringLiteral("20"), Qt::Key_Tab);
  QAbstractItemView& grid = LineGrid(suction);
  ExpectPipeSize(Dialogs, QStringLiteral("22x1.0"));
  ClickCell(grid, 1, 1);
  ASSERT_TRUE(CellText(grid, 1, 1).endsWith(QStringLiteral("22x1.0")));
  EditCell(grid, LineGridRow(grid, QStringLiteral("Length")), 1, QStringLiteral("25"));
  const int result = LineGridRow(grid, QStringLiteral("Result"));
  ASSERT_GE(result, 0);
  EXPECT_GT(CellText(grid, LineGridRow(grid, QStringLiteral("Velocity")), 1).toDouble(), 20.0);

  // With the velocity limit at 20 m/s the pipe warns: its result cell shows the warning sign
  // and, under the mouse, the velocity against the limit.
  LowerTheVelocityLimit(Dialogs, QStringLiteral("20"));
  ChooseMenu(Window(), {QStringLiteral("Options"), QStringLiteral("Preferences"), QStringLiteral("Edit preferences...")});
  EXPECT_TRUE(Dialogs.Pending().empty());
  QAbstractItemView& warned = LineGrid(LineScreen(Window()));
  const QModelIndex cell = warned.model()->index(LineGridRow(warned, QStringLiteral("Result")), 1);
  EXPECT_EQ(cell.data(TLineGridModel::IconRole).toInt(), 1) << "the warning sign the cell paints";
  EXPECT_TRUE(cell.data(Qt::ToolTipRole).toString().contains(
      QStringLiteral("is larger than the maximum velocity (20.00 m/s) specified in preferences")))
      << cell.data(Qt::ToolTipRole).toString().toStdString();

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
