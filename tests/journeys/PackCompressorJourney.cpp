// A medium-temperature R448A pack as an engineer sizes its compressor: -10 degC evaporating,
// 40 degC condensing, 40 kW, R448A alone; the compressor the screen recommends must carry the
// duty without a second machine and without one far too large.

#include <QColor>
#include <QLineEdit>
#include <QTabWidget>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using PackCompressorJourney = TJourney;

QAbstractItemView& PackCandidates(QWidget& Screen) {
  for (QAbstractItemView* view : Screen.findChildren<QAbstractItemView*>())
    if (view->isVisible() && ColumnStartingWith(*view, QStringLiteral("Cooling [kW]")) >= 0)
      return *view;
  throw EJourney("the compressor screen shows no candidates");
}

TEST_F(PackCompressorJourney, R448AAtMinus10And40For40kWIsRecommendedOneCompressorOfTheDuty) {
  Start();
  auto& products = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
  ChooseTab(products, QStringLiteral("COMPRESSORS AND CONDENSING UNITS"));
  Click(ButtonCaptioned(*products.currentWidget(), QStringLiteral("Compressors")));
  QWidget& screen = *Named<QTabWidget>(Window(), QStringLiteral("PCSelections")).currentWidget();
  QWidget& refrigerants = GroupTitled(screen, QStringLiteral("Refrigerant:"));
  ASSERT_TRUE(TickItems(refrigerants).contains(QStringLiteral("R448A")));
  // The refrigerant first: with every refrigerant ticked the conditions are held below R744's
  // critical point.
  Tick(refrigerants, {{QStringLiteral("All"), false}, {QStringLiteral("R448A"), true}});

  Type(FieldBeside(GroupTitled(screen, QStringLiteral("Evaporation:")), QStringLiteral("Dew point temperature:")),
       QStringLiteral("-10"));
  Type(FieldBeside(GroupTitled(screen, QStringLiteral("Condensation:")), QStringLiteral("Bubble point temperature:")),
       QStringLiteral("40"));
  Type(FieldBeside(screen, QStringLiteral("Cooling capacity:")), QStringLiteral("40"));

  QAbstractItemView& candidates = PackCandidates(screen);
  const int cooling = ColumnStartingWith(candidates, QStringLiteral("Cooling [kW]"));
  const int refrigerant = ColumnStartingWith(candidates, QStringLiteral("Refrigerant"));
  const int rows = candidates.model()->rowCount();
  ASSERT_GE(rows, 1) << "R448A compressors for -10/40 degC";
  int recommended = -1;
  for (int row = 0; row < rows; ++row) {
    EXPECT_EQ(CellText(candidates, row, refrigerant), QStringLiteral("R448A"));
    // The screen marks the recommended candidate green.
    if (candidates.model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>() == QColor(0x7C, 0xCA, 0x62)) {
      EXPECT_EQ(recommended, -1) << "one compressor is recommended";
      recommended = row;
    }
  }
  ASSERT_GE(recommended, 0) << "a compressor is recommended:\n" << RowTexts(candidates).join('\n').toStdString();

  // The capacity as the grid shows it, at the conditions typed: 0.9 times the duty leaves a
  // pack that the plant's design margin (the load is worked out with a tenth to spare) still
  // carries; above 1.3 times a single machine would cycle at part load most of the year.
  bool number = false;
  const double kW = CellText(candidates, recommended, cooling).toDouble(&number);
  ASSERT_TRUE(number) << CellText(candidates, recommended, cooling).toStdString();
  EXPECT_GE(kW, 0.9 * 40.0) << RowTexts(candidates).join('\n').toStdString();
  EXPECT_LE(kW, 1.3 * 40.0) << RowTexts(candidates).join('\n').toStdString();
  RecordProperty("recommended", RowTexts(candidates).at(recommended).toStdString());

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
