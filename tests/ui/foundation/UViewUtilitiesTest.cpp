#include "ui/foundation/UViewUtilities.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "UiTestSupport.h"

namespace fp {
namespace {

TEST(ViewUtilities, InchSizesShowWholeInchesAndAQuarterFraction) {
  struct TCase {
    double Size;
    const char* Expected;
    const char* Why;
  };
  const TCase cases[] = {
      {0.05, "0", "less than an eighth: nothing left"},
      {0.5, " 1/2", "no whole inch: the fraction with its blank"},
      {1.9, "2", "from seven eighths on the next whole inch"},
      {2.3, "2 1/4", "whole and quarter"},
      {2.7, "2 3/4", "three quarters"},
      {-1.5, "0", "a negative size shows nothing"},
      {1.125, "1 1/4", "an eighth exactly already counts as a quarter"},
      {1.12, "1", "just below an eighth"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FormatInchFraction(c.Size), c.Expected) << c.Size << ": " << c.Why;
}

TEST(ViewUtilities, RemoveTrailingColonTakesOnlyOne) {
  EXPECT_EQ(RemoveTrailingColon("Pressure:"), "Pressure");
  EXPECT_EQ(RemoveTrailingColon("Ratio::"), "Ratio:");
  EXPECT_EQ(RemoveTrailingColon("Plain"), "Plain");
  EXPECT_EQ(RemoveTrailingColon(""), "");
}

TEST(ViewUtilities, AlignListPutsSeparatorsAndDecimalPointsInOneColumn) {
  std::vector<std::string> lines{"T = 12.5", "Pressure = 1234.25", "heading", "Qe = 3"};
  AlignListAtSeparator(lines, "=", '.', true, '.');
  EXPECT_EQ(lines, (std::vector<std::string>{"T .......=   12.5", "Pressure = 1234.25", "heading", "Qe ......=    3"}));

  std::vector<std::string> plain{"a = 1,5", "bbb = 22,75"};
  AlignListAtSeparator(plain, "=", ' ', true, ',');
  EXPECT_EQ(plain, (std::vector<std::string>{"a   =  1,5", "bbb = 22,75"})) << "the user's decimal comma";

  // Units and captions with letters outside ASCII take one column per character in the
  // monospaced block, not one per byte.
  std::vector<std::string> units{"Temperature [°C] = -10.0", "Pressure [bar] = 2.5", "Volume flow [m³/h] = 12.75"};
  AlignListAtSeparator(units, "=", '.', true, '.');
  EXPECT_EQ(units, (std::vector<std::string>{"Temperature [°C] ..= -10.0", "Pressure [bar] ....=   2.5",
                                             "Volume flow [m³/h] =  12.75"}));
  // Words and the dash of a missing value are no numbers: they neither move nor push the numbers.
  std::vector<std::string> words{"Choked = True", "Opening degree [%] = 100.00", "Offset = 5.2", "Kv = -"};
  AlignListAtSeparator(words, "=", '.', true, '.');
  EXPECT_EQ(words, (std::vector<std::string>{"Choked ............= True", "Opening degree [%] = 100.00",
                                             "Offset ............=   5.2", "Kv ................= -"}));
}

TEST(ViewUtilities, SaturationHintListsTheTemperaturesOfAMixture) {
  const TSaturationHintValues values{"60", "-100", "-9.5", "2.1 bar", "-12", "-7"};
  EXPECT_EQ(SaturationHintText(true, true, values),
            "T_dew  = -7\r\nT_mean = -9.5\r\nT_bub  = -12\r\nP(a)   = 2.1 bar\r\nMin    = -100\r\nMax    = 60");
  EXPECT_EQ(SaturationHintText(false, true, values).substr(0, 25), "T_dew    = -7\r\nT_middle =")
      << "condensing: the middle temperature";
  EXPECT_EQ(SaturationHintText(true, false, values), "T    = -7\r\nP(a) = 2.1 bar\r\nMin  = -100\r\nMax  = 60");
}

TEST(ViewUtilities, StandardMessagesGoToTheUser) {
  test::TScriptedUser user;
  ShowRefrigerantError("Fluid file missing", "R1234ze(E)");
  ShowRefrigerantError("", "R22");
  ShowSettingsNotStoredWarning();
  ASSERT_EQ(user->Messages.size(), 3U);
  EXPECT_EQ(user->Messages[0].Text,
            "Error selecting R1234ze(E) as refrigerant.\nError message from refrigerant library:\nFluid file missing");
  EXPECT_EQ(user->Messages[1].Text, "Error selecting R22 as refrigerant.");
  EXPECT_EQ(user->Messages[2].Kind, TMessageKind::mkWarning);
}

TEST(ViewUtilities, ComboHelpers) {
  QComboBox box;
  EXPECT_EQ(ComboSelectedText(box), "") << "nothing selected";
  box.addItems({"R134a", "R744"});
  box.setCurrentIndex(1);
  EXPECT_EQ(ComboSelectedText(box), "R744");

  box.resize(1000, 24);
  SetComboDropDownWidth(box);
  EXPECT_LT(box.view()->minimumWidth(), 1000) << "the list of a box wider than every item asks for no more";
  box.addItem(QString(60, QLatin1Char('W')));
  const int widest = box.fontMetrics().horizontalAdvance(box.itemText(2));
  // Set while the box still has the width of its earlier items; its layout narrows it after.
  SetComboDropDownWidth(box);
  box.resize(40, 24);
  EXPECT_GE(box.view()->minimumWidth(), widest) << "the list keeps room for its widest item";
  box.resize(40, 24);
  SetComboDropDownWidth(box);
  EXPECT_GE(box.view()->minimumWidth(), widest) << "the list widens to its widest item";
}

// A box's field shows each item that may stand in it whole; an item after those (one that opens
// a dialog) is read only in the list and does not widen the box.
TEST(ViewUtilities, ABoxIsAsWideAsTheItemsItsFieldShows) {
  QComboBox box;
  box.addItems({"Dew point temperature:", "Pressure (a):", "Dew point from mean temperature..."});
  box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  for (const auto& [count, longest] : {std::pair{2, 0}, std::pair{-1, 2}}) {
    KeepItemsReadable(box, count);
    box.resize(box.minimumWidth(), 24);
    QStyleOptionComboBox option;
    option.initFrom(&box);
    const int field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box).width();
    const int needed = box.fontMetrics().horizontalAdvance(box.itemText(longest));
    EXPECT_GE(field, needed + 2) << "the field shows " << box.itemText(longest).toStdString() << " whole";
  }
  KeepItemsReadable(box, 2);
  EXPECT_LT(box.minimumWidth(), box.fontMetrics().horizontalAdvance(box.itemText(2)))
      << "the item that opens a dialog does not widen the box";
}

// A table as high as the helper says shows its first rows whole, whatever height its headings and
// rows have; with no more rows than that it does not scroll.
TEST(ViewUtilities, ATableAsHighAsItsRowsNeedShowsThemWhole) {
  struct TCase {
    const char* Why;
    int HeadingsAboveHint;  // the headings' least height over their hint; -1: headings hidden
    int TallRowHeight;      // the second row's height (a row with a picture); 0: as the others
    int Rows;               // the rows asked for
  };
  const TCase cases[] = {
      {"headings at their hint", 0, 0, 8},
      {"headings held taller than their hint", 6, 0, 8},
      {"headings held taller, one row with a picture", 6, 66, 8},
      {"no headings", -1, 0, 8},
      {"fewer rows asked for than the table has", 6, 66, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    QStandardItemModel model(3, 2);
    for (int row = 0; row < model.rowCount(); ++row)
      for (int column = 0; column < model.columnCount(); ++column)
        model.setItem(row, column, new QStandardItem(QStringLiteral("QVZ %1-%2").arg(row).arg(column)));
    QTableView table;
    table.setModel(&model);
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (c.HeadingsAboveHint < 0)
      table.horizontalHeader()->hide();
    else
      table.horizontalHeader()->setMinimumHeight(table.horizontalHeader()->sizeHint().height() + c.HeadingsAboveHint);
    if (c.TallRowHeight > 0)
      table.setRowHeight(1, c.TallRowHeight);
    table.resize(300, TableHeightForRows(table, c.Rows));
    table.show();
    QApplication::processEvents();
    const int shown = std::min(c.Rows, model.rowCount());
    for (int row = 0; row < shown; ++row)
      EXPECT_LE(table.rowViewportPosition(row) + table.rowHeight(row), table.viewport()->height()) << "row " << row;
    if (shown == model.rowCount()) {
      EXPECT_EQ(table.verticalScrollBar()->maximum(), table.verticalScrollBar()->minimum()) << "every row shows";
    }
  }
}

} // namespace
} // namespace fp
