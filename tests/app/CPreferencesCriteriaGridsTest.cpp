/*
 * Loads a table of default selection values into the grids, reads and types cells as text, and
 * saves the grids into another table to compare. Text is in the chosen display units while the
 * tables hold SI values, so a load and a save cross the unit conversion in opposite directions.
 * The grids hold a pointer to the unit controller, which is why the tests build the units first.
 * The last test puts the grids into Qt table views and measures the headings there.
 */
#include "app/CPreferencesCriteriaGrids.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include "session/CUnitConvSet.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

using G = TSelectionCriteriaGrids;

// Rows of the subcritical grids. Row 0 holds the line names and column 0 the component names, so
// cells with values start at 1/1.
constexpr int SubExpansion = 5, SubFilterDrier = 8, SubSightGlass = 10, SubSteelPipes = 11, SubSteelFittings = 12,
              SubCopperPipes = 13;
// Columns of the subcritical grids, one for each line.
constexpr int SubDischarge = 1, SubLiquid = 2, SubSuction = 4, SubWetReturn = 6;
// Rows of the transcritical grids. The two systems number their rows differently, so these don't
// fit the subcritical grids: row 8 happens to be the filter drier in both, but row 1 is not the
// same component.
constexpr int TcValves = 1, TcSolenoid = 3, TcFilterDrier = 8;
constexpr int TcDischarge = 1, TcGasCooler = 2, TcLiquidMT = 5, TcSuctionMT = 6;

// Units of the given built-in set (0 SI, 1 International, 2 American).
struct TUnits {
  // Controller is declared below the constructor but is built before its body runs, so the unit
  // families exist when the set is created from them and applied to them.
  explicit TUnits(int Kind) { CreateStandardUnitSet(Controller.UnitFamilies(), Kind)->ApplyToFamiles(Controller.UnitFamilies()); }
  TUnitController Controller;
};

// A table whose every cell asks for a velocity of 12 m/s and a drop of 0.5 K (0.02 K/m in pipes);
// connectors and stainless pipes and fittings as the pipes and fittings they follow.
TDefaultSelectionValues Table() {
  TDefaultSelectionValues table;
  // Both systems write into one table. Where they share a line type and a function code, the
  // second pass writes the same values again, because a cell depends on the function alone.
  for (G::TSystemKind system : {G::skSubcritical, G::skTranscritical})
    for (int row = 1; row < G::RowCount(system); ++row)
      for (int col = 1; col < G::ColumnCount(system); ++col) {
        const int function = G::RowFunction(system, row);
        // Pipes take their drop per metre of length, other components as a whole, hence 0.02
        // against 0.5.
        const bool pipe = function == 2100 || function == 3100;
        // The members are the criterion, the velocity in m/s and the temperature drop DTSat in K
        // or K/m.
        const TDefaultSelectionSet cell{TSelectionCriteria::scVelocity, 12.0, pipe ? 0.02 : 0.5};
        // A pipe or fitting row stands for several function codes. Giving the followers the same
        // values means they agree with their row from the start, so a later difference comes from
        // what a test typed or set.
        for (int code : function == 2100   ? std::vector<int>{2100, 2000, 2500, 2600}
                        : function == 2200 ? std::vector<int>{2200, 2700}
                        : function == 3100 ? std::vector<int>{3100, 3000}
                                           : std::vector<int>{function})
          table.SetDefaultSelectionSet(G::ColumnLineType(system, col), code, cell);
      }
  return table;
}

// The counts include the column of component names: 11 columns are 10 lines, and 9 columns are 8
// lines.
TEST(CriteriaGrids, RowsColumnsAndTheCellsThatTakeNoCriterion) {
  TUnits units(1);
  G grids(&units.Controller);
  grids.LoadPreferences(Table());
  EXPECT_EQ(G::ColumnCount(G::skSubcritical), 11);
  EXPECT_EQ(G::ColumnCount(G::skTranscritical), 9);
  EXPECT_EQ(grids.Text(G::skSubcritical, G::gkCriteria, 0, 0), "Component");
  EXPECT_EQ(grids.Text(G::skSubcritical, G::gkCriteria, 0, 3), "Liquid line after expansion valve");
  EXPECT_EQ(grids.Text(G::skSubcritical, G::gkCriteria, SubSteelFittings, 0), "Steel fittings");
  EXPECT_EQ(grids.Text(G::skTranscritical, G::gkCriteria, 0, TcGasCooler), "Gas cooler line");
  EXPECT_EQ(grids.Text(G::skTranscritical, G::gkCriteria, TcValves, 0), "Transcritical valves");

  struct TCase {
    G::TSystemKind System;
    G::TGridKind Grid;
    int Row, Col;
    const char* Text;
    bool Editable;
  };
  // A cell can be closed in two ways: "-" where the component takes no criterion on that line, and
  // "Load" where the criterion is fixed. Open cells show velocities with two decimals and drops
  // with three, as in "12.00" and "0.500".
  const TCase cases[] = {
      {G::skSubcritical, G::gkCriteria, 1, SubLiquid, "Velocity", true},
      {G::skSubcritical, G::gkCriteria, SubExpansion, SubLiquid, "-", false},
      {G::skSubcritical, G::gkCriteria, SubFilterDrier, SubDischarge, "-", false},
      {G::skSubcritical, G::gkVelocity, SubFilterDrier, SubWetReturn, "-", false},
      {G::skSubcritical, G::gkVelocity, SubFilterDrier, SubLiquid, "12.00", true},
      {G::skSubcritical, G::gkDrop, SubSightGlass, SubWetReturn, "-", false},
      {G::skTranscritical, G::gkCriteria, TcValves, TcLiquidMT, "Load", false},
      {G::skTranscritical, G::gkCriteria, TcValves, TcSuctionMT, "-", false},
      {G::skTranscritical, G::gkCriteria, TcFilterDrier, TcDischarge, "-", false},
      {G::skTranscritical, G::gkVelocity, TcSolenoid, TcDischarge, "12.00", true},
      {G::skTranscritical, G::gkDrop, TcSolenoid, TcGasCooler, "-", false},
      {G::skTranscritical, G::gkDrop, TcSolenoid, TcSuctionMT, "0.500", true},
  };
  // The checks don't stop the loop, so one wrong cell doesn't hide the others.
  for (const TCase& c : cases) {
    EXPECT_EQ(grids.Text(c.System, c.Grid, c.Row, c.Col), c.Text) << c.Row << "/" << c.Col;
    EXPECT_EQ(grids.Editable(c.System, c.Grid, c.Row, c.Col), c.Editable) << c.Row << "/" << c.Col;
  }
  // The gas cooler line lacks the saturation temperature drop, since gas above its critical point
  // has no saturation temperature. The subcritical suction line offers all four criteria.
  EXPECT_EQ(grids.CriterionChoices(G::skTranscritical, TcGasCooler),
            (std::vector<std::string>{"Pressure drop", "Velocity", "Size"}));
  EXPECT_EQ(grids.CriterionChoices(G::skSubcritical, SubSuction).size(), 4u);
  EXPECT_EQ(grids.VelocityHeader(), "All velocities in [m/s]");
  // "Size" is a valid criterion elsewhere. It is the closed cell that refuses it, and SetText
  // reports that with false.
  EXPECT_FALSE(grids.SetText(G::skSubcritical, G::gkCriteria, SubExpansion, SubLiquid, "Size"));
}

TEST(CriteriaGrids, AmericanUnitsShowAndStoreTheSameDrop) {
  TUnits units(2);
  G grids(&units.Controller);
  TDefaultSelectionValues table = Table();
  // Row 2 of the liquid line shows function code 100, so this is the cell that is read and typed
  // below.
  table.SetDefaultSelectionSet(TLineType::ltLiquidLine, 100, {TSelectionCriteria::scSatTempDrop, 1.0, 1.0});
  grids.LoadPreferences(table);
  // 1 K shows as 1.8 (degF, with the three decimals of the drop unit) and, left alone, is stored
  // as 1 K again.
  EXPECT_EQ(grids.Text(G::skSubcritical, G::gkDrop, 2, SubLiquid), "1.800");
  TDefaultSelectionValues stored;
  grids.SavePreferences(stored);
  // An untouched cell must give back the loaded number itself, not one read from its rounded text,
  // hence the strict comparison.
  EXPECT_DOUBLE_EQ(stored.DefaultSelectionSet(TLineType::ltLiquidLine, 100).DTSat, 1.0);

  // Typed in again it is converted back.
  EXPECT_TRUE(grids.SetText(G::skSubcritical, G::gkDrop, 2, SubLiquid, "1.8"));
  grids.SavePreferences(stored);
  // Typed text does go through the conversion, 1.8 / 1.8 = 1 K, so a rounding error is allowed. It
  // is a temperature difference, so no offset of 32 comes in.
  EXPECT_NEAR(stored.DefaultSelectionSet(TLineType::ltLiquidLine, 100).DTSat, 1.0, 1e-12);
  EXPECT_TRUE(grids.SetText(G::skSubcritical, G::gkVelocity, 2, SubLiquid, "10"));
  grids.SavePreferences(stored);
  // 10 ft/s times 0.3048 m/ft gives 3.048 m/s.
  EXPECT_NEAR(stored.DefaultSelectionSet(TLineType::ltLiquidLine, 100).Velocity, 3.048, 1e-9) << "10 ft/s";
  // The header names two units because pipes take a drop per length. The expected text takes the
  // unit names from the controller, so it follows the chosen set.
  EXPECT_EQ(grids.DropHeader(),
            "Temperature drop for pipes in [" + units.Controller.TempDropPerLengthUnit().UnitString() +
                "]. Temperature drop for other components in [" +
                units.Controller.TemperatureDifferenceUnit().UnitString() + "].");
}

// A value of -1 in the table means "not set" and shows as "-". Zero is a real entry and must not
// be mistaken for it.
TEST(CriteriaGrids, EntriesThatAreNoNumberAreNotSet) {
  TUnits units(1);
  G grids(&units.Controller);
  grids.LoadPreferences(Table());
  struct TCase {
    const char* Typed;
    double Stored;
    const char* Shown;
  };
  // The cases type into the same cell one after the other, so the closing "8" also shows that a
  // cell can be set again after it was emptied.
  for (const TCase& c : {TCase{"0", 0.0, "0.00"}, TCase{"-", -1.0, "-"}, TCase{"fast", -1.0, "-"}, TCase{"8", 8.0, "8.00"}}) {
    // SetText accepts "fast" too: the cell is open, and the text is turned into "not set" instead
    // of being refused.
    ASSERT_TRUE(grids.SetText(G::skSubcritical, G::gkVelocity, 1, SubSuction, c.Typed));
    TDefaultSelectionValues stored;
    grids.SavePreferences(stored);
    EXPECT_DOUBLE_EQ(stored.DefaultSelectionSet(TLineType::ltSuctionLine, 300).Velocity, c.Stored) << c.Typed;
    EXPECT_EQ(grids.Text(G::skSubcritical, G::gkVelocity, 1, SubSuction), c.Shown);
  }
}

TEST(CriteriaGrids, PipeRowsStandForConnectorsAndStainlessSteelAndLoadRowsAreAlwaysLoad) {
  TUnits units(1);
  G grids(&units.Controller);
  TDefaultSelectionValues table = Table();
  // The expansion valves had another criterion stored.
  table.SetDefaultSelectionSet(TLineType::ltLiquidLine, 400, {TSelectionCriteria::scSize, 3.0, 0.3});
  grids.LoadPreferences(table);
  // Three rows of the liquid line get three different criteria, so a follower that took its value
  // from the wrong row would show.
  ASSERT_TRUE(grids.SetText(G::skSubcritical, G::gkCriteria, SubSteelPipes, SubLiquid, "Size"));
  ASSERT_TRUE(grids.SetText(G::skSubcritical, G::gkCriteria, SubSteelFittings, SubLiquid, "Pressure drop"));
  ASSERT_TRUE(grids.SetText(G::skSubcritical, G::gkCriteria, SubCopperPipes, SubLiquid, "Saturation temperature drop"));
  TDefaultSelectionValues stored;
  // Saving starts from a copy of the loaded table, so cells the user didn't touch can be compared
  // with what they held before.
  stored.Assign(table);
  grids.SavePreferences(stored);
  struct TCase {
    int Function;
    TSelectionCriteria Criterion;
  };
  // The first four codes follow the steel pipe row, the next two the steel fittings and the next
  // two the copper pipes. Code 400 was loaded with scSize and must come back as scCapacity, the
  // criterion behind "Load".
  const TCase cases[] = {
      {2100, TSelectionCriteria::scSize},        {2000, TSelectionCriteria::scSize},
      {2500, TSelectionCriteria::scSize},        {2600, TSelectionCriteria::scSize},
      {2200, TSelectionCriteria::scPressureDrop}, {2700, TSelectionCriteria::scPressureDrop},
      {3100, TSelectionCriteria::scSatTempDrop}, {3000, TSelectionCriteria::scSatTempDrop},
      {400, TSelectionCriteria::scCapacity},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(stored.DefaultSelectionCriteria(TLineType::ltLiquidLine, c.Function), c.Criterion) << c.Function;
  // A load row has no velocity, so the 3.0 set above is replaced by -1.
  EXPECT_EQ(stored.DefaultSelectionSet(TLineType::ltLiquidLine, 400).Velocity, -1.0);
  EXPECT_EQ(stored.DefaultSelectionCriteria(TLineType::ltSuctionLine, 2500), TSelectionCriteria::scVelocity)
      << "other lines keep theirs";

  // Connectors whose pipe cell the user left alone keep their own values.
  TDefaultSelectionValues own = Table();
  // The connector 2000 now differs from its pipe 2100, which still has the velocity criterion from
  // Table().
  own.SetDefaultSelectionSet(TLineType::ltSuctionLine, 2000, {TSelectionCriteria::scSize, -1.0, -1.0});
  // Loading again must also drop the edits made above, or the grids would treat those cells as
  // changed.
  grids.LoadPreferences(own);
  // The grids save into the very table they were loaded from, so anything written over the
  // connector would be seen here.
  grids.SavePreferences(own);
  EXPECT_EQ(own.DefaultSelectionCriteria(TLineType::ltSuctionLine, 2000), TSelectionCriteria::scSize);
  EXPECT_EQ(own.DefaultSelectionCriteria(TLineType::ltSuctionLine, 2100), TSelectionCriteria::scVelocity);
}

TEST(CriteriaGrids, AnUnchangedTableIsStoredEqual) {
  // Set 0 shows the stored SI units, while set 2 needs a conversion both ways.
  for (int kind : {0, 2}) {
    TUnits units(kind);
    G grids(&units.Controller);
    const TDefaultSelectionValues table = Table();
    grids.LoadPreferences(table);
    TDefaultSelectionValues stored;
    // IsEqual compares whole tables, so entries that the grids don't show must be there as well.
    stored.Assign(table);
    grids.SavePreferences(stored);
    EXPECT_TRUE(stored.IsEqual(table)) << kind;
    EXPECT_DOUBLE_EQ(stored.DefaultSelectionSet(TLineType::ltSuctionLine, 2100).DTSat, 0.02);
  }
}

// A line name is read whole: in German the columns were cut to "Flüssigke..." (liquid line and
// liquid feed line) with no way to read the rest. A name may wrap between its words, but no word
// is wider than its column, and the name's cell tells it in full as its tooltip.
TEST(CriteriaGrids, EveryWordOfALineNameFitsItsColumnAndTheNameIsItsTooltip) {
  for (const char* language : {"", "de"}) {
    SCOPED_TRACE(std::string("language \"") + language + "\"");
    // The language has to be in place before the views are created, since the names and column
    // widths are read from them. It is set anew for each pass of the loop.
    test::TShownLanguage shown(language);
    TUnits units(1);
    G grids(&units.Controller);
    // Declared after the grids, so the page and the views it owns are destroyed before the grids
    // they show.
    QWidget page;
    grids.CreateView(&page);
    const QList<QTableView*> views = page.findChildren<QTableView*>();
    ASSERT_EQ(views.size(), 6) << "three grids of two systems";
    for (const QTableView* view : views) {
      // The words are measured in the font of the view itself, since a width in another font would
      // say nothing about this column.
      const QFontMetrics metrics = view->fontMetrics();
      const QAbstractItemModel& model = *view->model();
      for (int c = 1; c < model.columnCount(); ++c) {
        const QString name = model.index(0, c).data().toString();
        // A heading wraps at spaces only, so its widest word decides: a word 60 pixels wide in a
        // column of 50 fails, however short the other words are.
        for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
          EXPECT_LE(metrics.horizontalAdvance(word), view->columnWidth(c))
              << view->objectName().toStdString() << ": \"" << word.toStdString() << "\" of column " << c;
        EXPECT_EQ(model.index(0, c).data(Qt::ToolTipRole).toString(), name) << view->objectName().toStdString();
      }
      const QString component = model.index(1, 0).data().toString();
      EXPECT_EQ(model.index(1, 0).data(Qt::ToolTipRole).toString(), component) << "a product group's name";
      // An invalid QVariant is how a Qt model says that there is no tooltip.
      EXPECT_FALSE(model.index(1, 1).data(Qt::ToolTipRole).isValid()) << "a value cell tells no name";
    }
  }
}

} // namespace
} // namespace fp
