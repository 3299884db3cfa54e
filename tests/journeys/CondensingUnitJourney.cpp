// A condensing unit for a medium-temperature R404A room as an engineer looks for one: -10 degC
// dew point with 20 degC return gas at 32 degC ambient, the candidates compared, and the Ecodesign
// data sheet of the unit chosen read beside its line in the grid. Those conditions are rating
// point A of the medium-temperature application, so the sheet's full-load figures at 32 degC are
// the grid's own; the sheet follows the unit chosen, never the conditions typed.

#include <QLineEdit>
#include <QTabWidget>

#include <cmath>
#include <optional>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using CondensingUnitJourney = TJourney;

const QColor RecommendedGreen(0x7C, 0xCA, 0x62);

// The candidates grid of the condensing-unit screen: the visible view with a "Cooling [kW]" column.
QAbstractItemView& UnitCandidates(QWidget& Screen) {
  for (QAbstractItemView* view : Screen.findChildren<QAbstractItemView*>())
    if (view->isVisible() && ColumnStartingWith(*view, QStringLiteral("Cooling [kW]")) >= 0)
      return *view;
  throw EJourney("the condensing-unit screen shows no candidates");
}

// The row whose radio mark is set: the unit the screen shows the details of.
int ChosenRow(const QAbstractItemView& Grid) {
  for (int row = 0; row < Grid.model()->rowCount(); ++row)
    if (Grid.model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
      return row;
  return -1;
}

// The row of the unit Model; -1 when it is no candidate.
int RowOf(const QAbstractItemView& Grid, const QString& Model) {
  for (int row = 0; row < Grid.model()->rowCount(); ++row)
    if (CellText(Grid, row, 1) == Model)
      return row;
  return -1;
}

// The grid's line of a unit as the sheet's full-load figures read it.
struct TFullLoad {
  QString Capacity;
  QString Power;
  QString COP;
};

TFullLoad GridFigures(const QAbstractItemView& Grid, int Row) {
  return {CellText(Grid, Row, ColumnStartingWith(Grid, QStringLiteral("Cooling [kW]"))),
          CellText(Grid, Row, ColumnStartingWith(Grid, QStringLiteral("Total power [kW]"))),
          CellText(Grid, Row, ColumnStartingWith(Grid, QStringLiteral("COP cooling [W/W]")))};
}

// The rows of the data sheet on the "Ecodesign" tab of the unit's details, which it opens; empty
// when the unit has no such tab.
QStringList EcodesignSheet(QWidget& Screen) {
  for (QTabWidget* tabs : Screen.findChildren<QTabWidget*>()) {
    if (!tabs->isVisible() || !TabCaptions(*tabs).contains(QStringLiteral("Ecodesign")))
      continue;
    ChooseTab(*tabs, QStringLiteral("Ecodesign"));
    QAbstractItemView* sheet = nullptr;
    for (QAbstractItemView* view : tabs->currentWidget()->findChildren<QAbstractItemView*>())
      if (view->isVisible()) {
        if (sheet != nullptr)
          throw EJourney("the Ecodesign tab shows two tables");
        sheet = view;
      }
    if (sheet == nullptr)
      throw EJourney("the Ecodesign tab shows no table");
    return RowTexts(*sheet);
  }
  return {};
}

// The three lines under the title of the full-load figures at 32 degC, "caption | value | unit".
TFullLoad SheetFigures(const QStringList& Sheet) {
  const qsizetype title = Sheet.indexOf(QStringLiteral("Parameters at full load and ambient temperature 32.0 °C"));
  if (title < 0 || title + 3 >= Sheet.size())
    throw EJourney("the sheet has no figures at 32 degC: " + Sheet.join(QStringLiteral(" / ")).toStdString());
  const auto value = [&Sheet, title](int Line, const QString& Caption) {
    const QStringList cells = Sheet[title + Line].split(QStringLiteral(" | "));
    if (cells.size() < 2 || cells[0] != Caption)
      throw EJourney("no line \"" + Caption.toStdString() + "\" at 32 degC: " + Sheet[title + Line].toStdString());
    return cells[1];
  };
  return {value(1, QStringLiteral("Rated cooling capacity")), value(2, QStringLiteral("Rated power input")),
          value(3, QStringLiteral("Rated COP"))};
}

// The value of the sheet's line Caption, "caption | value | ...".
std::optional<double> SheetValue(const QStringList& Sheet, const QString& Caption) {
  for (const QString& line : Sheet) {
    const QStringList cells = line.split(QStringLiteral(" | "));
    if (cells.size() >= 2 && cells[0] == Caption)
      return QString(cells[1]).remove(QLatin1Char(',')).toDouble();
  }
  return std::nullopt;
}

// Whether a medium-temperature unit meets the 2016 tier of Regulation (EU) 2015/1095, Annex V
// (Table 3, condensing units, medium temperature): below 1 kW at point A a COP of 1.20, from 1 to
// 5 kW a COP of 1.40, from 5 to 20 kW an SEPR of 2.25, from 20 to 50 kW an SEPR of 2.35; R404A's
// GWP lowers none of them.
bool MeetsTheFirstTier(double CapacityKW, double COP, double SEPR) {
  if (CapacityKW < 1.0)
    return COP >= 1.20;
  if (CapacityKW < 5.0)
    return COP >= 1.40;
  if (CapacityKW < 20.0)
    return SEPR >= 2.25;
  return CapacityKW <= 50.0 && SEPR >= 2.35;
}

void ExpectTheSheetOfTheChosenUnit(QWidget& Screen, const QAbstractItemView& Grid, const QStringList& Sheet) {
  const int chosen = ChosenRow(Grid);
  ASSERT_GE(chosen, 0) << "a unit is chosen";
  const QString model = CellText(Grid, chosen, 1);
  SCOPED_TRACE("the unit " + model.toStdString());
  ASSERT_FALSE(Sheet.isEmpty()) << "the Ecodesign tab of " << model.toStdString();
  EXPECT_TRUE(Sheet.front().startsWith(QStringLiteral("Model: ") + model)) << Sheet.front().toStdString();
  EXPECT_TRUE(ShowsText(Screen, QStringLiteral("Selection: ") + model + QStringLiteral(", R404A")));

  // The grid rates the unit at rating point A itself.
  const TFullLoad grid = GridFigures(Grid, chosen);
  const TFullLoad sheet = SheetFigures(Sheet);
  EXPECT_EQ(sheet.Capacity, grid.Capacity);
  EXPECT_EQ(sheet.Power, grid.Power);
  EXPECT_EQ(sheet.COP, grid.COP);
  // COP is cooling over power, within the rounding of the three figures.
  EXPECT_NEAR(sheet.COP.toDouble(), sheet.Capacity.toDouble() / sheet.Power.toDouble(), 0.006);

  // The seasonal ratio is the year's cooling over the year's electricity: both plausible for a
  // unit of this size, and the statement of compliance follows the regulation's minimum.
  const std::optional<double> sepr = SheetValue(Sheet, QStringLiteral("Seasonal Energy Performance Ratio"));
  const std::optional<double> annual = SheetValue(Sheet, QStringLiteral("Annual electricity consumption"));
  ASSERT_TRUE(sepr && annual) << Sheet.join(QStringLiteral(" / ")).toStdString();
  // A demand that falls with the outdoor temperature runs the unit well below full load for most
  // of the year's 8 760 hours: its cooling over the year lies between 2 000 and 8 760 full-load hours.
  const double yearCoolingKWh = *sepr * *annual;
  EXPECT_GT(yearCoolingKWh, 2000.0 * grid.Capacity.toDouble());
  EXPECT_LT(yearCoolingKWh, 8760.0 * grid.Capacity.toDouble());
  EXPECT_GT(*sepr, grid.COP.toDouble()) << "the year runs mostly below 32 degC, where the unit does better";
  EXPECT_EQ(Sheet.front().contains(QStringLiteral("Compliant with Ecodesign 2016")),
            MeetsTheFirstTier(grid.Capacity.toDouble(), grid.COP.toDouble(), *sepr))
      << Sheet.front().toStdString();
}

TEST_F(CondensingUnitJourney, R404AAtMinus10With20DegCReturnGasAt32DegCAmbientAndItsEcodesignSheet) {
  Start();
  auto& products = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
  ChooseTab(products, QStringLiteral("COMPRESSORS AND CONDENSING UNITS"));
  Click(ButtonCaptioned(*products.currentWidget(), QStringLiteral("Condensing units")));
  QWidget& screen = *Named<QTabWidget>(Window(), QStringLiteral("PCSelections")).currentWidget();

  QWidget& evaporation = GroupTitled(screen, QStringLiteral("Evaporation:"));
  Type(FieldBeside(evaporation, QStringLiteral("Dew point temperature:")), QStringLiteral("-10"));
  Type(FieldBeside(evaporation, QStringLiteral("Useful superheat:")), QStringLiteral("30"));
  QWidget& ambient = FieldBeside(GroupTitled(screen, QStringLiteral("Condensation:")), QStringLiteral("Ambient temperature:"));
  Type(ambient, QStringLiteral("32"));
  Type(FieldBeside(screen, QStringLiteral("Cooling capacity:")), QStringLiteral("5"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(&FieldBeside(evaporation, QStringLiteral("Return gas temperature:")))->text(),
            QStringLiteral("20.0"));

  // The candidates, one of them recommended (green) and chosen: the one nearest 5 kW.
  QAbstractItemView& grid = UnitCandidates(screen);
  const int rows = grid.model()->rowCount();
  ASSERT_GE(rows, 2) << "R404A units for -10 degC at 32 degC ambient";
  const int cooling = ColumnStartingWith(grid, QStringLiteral("Cooling [kW]"));
  int recommended = -1;
  int nearest = -1;
  for (int row = 0; row < rows; ++row) {
    if (grid.model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>() == RecommendedGreen) {
      EXPECT_EQ(recommended, -1) << "one candidate is recommended";
      recommended = row;
    }
    const double kW = CellText(grid, row, cooling).toDouble();
    if (nearest < 0 || std::abs(kW - 5.0) < std::abs(CellText(grid, nearest, cooling).toDouble() - 5.0))
      nearest = row;
  }
  EXPECT_EQ(recommended, nearest) << "the candidate nearest 5 kW is the recommended one";
  EXPECT_EQ(ChosenRow(grid), recommended);
  const QStringList recommendedSheet = EcodesignSheet(screen);
  ExpectTheSheetOfTheChosenUnit(screen, grid, recommendedSheet);

  // The next larger unit: its own figures.
  const int other = recommended + 1 < rows ? recommended + 1 : recommended - 1;
  ClickCell(grid, other, 1);
  ASSERT_EQ(ChosenRow(grid), other);
  const QStringList otherSheet = EcodesignSheet(screen);
  ExpectTheSheetOfTheChosenUnit(screen, grid, otherSheet);
  EXPECT_NE(SheetFigures(otherSheet).Capacity, SheetFigures(recommendedSheet).Capacity);

  // A hotter site changes the unit's line in the grid, not its data sheet: the rating points are
  // the regulation's. (New conditions choose the recommended unit again.)
  const QString otherModel = CellText(grid, other, 1);
  const TFullLoad at32 = GridFigures(grid, other);
  Type(ambient, QStringLiteral("38"));
  const int hotter = RowOf(grid, otherModel);
  ASSERT_GE(hotter, 0) << otherModel.toStdString() << " is still a candidate at 38 degC";
  ClickCell(grid, hotter, 1);
  ASSERT_EQ(ChosenRow(grid), hotter);
  EXPECT_LT(GridFigures(grid, hotter).Capacity.toDouble(), at32.Capacity.toDouble());
  EXPECT_EQ(EcodesignSheet(screen), otherSheet);

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
