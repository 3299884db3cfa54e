// The comparison of one screen read in two unit sets, on reads made by hand: a grid laid on each
// unit's own round numbers is not compared cell by cell, and a grid whose figures are wrong still
// is; a field holding the user's own typing is no figure of the program, one the program wrote is.

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journeys/ShownFigures.h"
#include "units/CUnitController.h"
#include "units/CUnitFamily.h"

namespace fp::journey {
namespace {

class ShownFiguresCompared : public ::testing::Test {
protected:
  // Degrees Celsius and kelvin differences in the reference set, degrees Fahrenheit in the other.
  void SetUp() override {
    for (const auto family : {TUnitConvFamilyType::ufTemperature, TUnitConvFamilyType::ufTemperatureDifference}) {
      const TUnitConvFamily& units = Units.UnitFamilies().GetUnitConvFamily(family);
      const auto index = [&](const std::string& Symbol) {
        for (int i = 0; i < units.NumUnits(); ++i)
          if (units.UnitString(i) == Symbol)
            return i;
        return -1;
      };
      const int reference = index(family == TUnitConvFamilyType::ufTemperature ? "\u00B0C" : "K");
      const int other = index("\u00B0F");
      ASSERT_GE(reference, 0);
      ASSERT_GE(other, 0);
      Choices[static_cast<int>(family)] = {reference, other};
    }
  }

  // A table with its head row of temperatures, its head column of ambient temperatures and one
  // row of values, under the unit named in its column captions.
  static TShownFigures Table(const std::vector<std::string>& HeadRow, const std::vector<std::string>& HeadColumn,
                             const std::vector<std::string>& Values, const std::string& Unit) {
    TShownFigures read;
    const auto put = [&](int Row, int Column, const std::string& Text) {
      const QString text = QString::fromStdString(Text);
      read.Texts["QTableView:#0[" + std::to_string(Row) + "," + std::to_string(Column) + "]"] = {
          text, text + QStringLiteral(" | Te [") + QString::fromStdString(Unit) + QStringLiteral("]")};
    };
    put(0, 0, "Tamb\\Te");
    for (std::size_t i = 0; i < HeadRow.size(); ++i)
      put(0, static_cast<int>(i) + 1, HeadRow[i]);
    for (std::size_t i = 0; i < HeadColumn.size(); ++i)
      put(static_cast<int>(i) + 1, 0, HeadColumn[i]);
    for (std::size_t i = 0; i < Values.size(); ++i)
      put(1, static_cast<int>(i) + 1, Values[i]);
    return read;
  }

  std::vector<std::string> Differ(const TShownFigures& Reference, const TShownFigures& Other) {
    return FiguresThatDiffer(Reference, Other, Units.UnitFamilies(), Choices);
  }

  TUnitController Units;
  std::map<int, TUnitChoice> Choices;
};

TEST_F(ShownFiguresCompared, AGridOnEachUnitsOwnRoundNumbersIsNotComparedCellByCell) {
  // The performance table's grid: multiples of 5 K from 0 degC, multiples of 9 degF from 0 degF.
  const TShownFigures reference =
      Table({"-20.0", "-15.0", "-10.0", "-5.0"}, {"9.0", "13.5", "18.0"}, {"2.83", "3.18", "3.50", "3.90"}, "\u00B0C");
  const TShownFigures other =
      Table({"-9.0", "0.0", "9.0", "18.0"}, {"48.6", "56.7", "64.8"}, {"8.96", "10.10", "11.20", "12.40"}, "\u00B0F");
  EXPECT_TRUE(Differ(reference, other).empty());
}

TEST_F(ShownFiguresCompared, AGridAtTheSamePointsWithAWrongFigureIsStillCaught) {
  struct TCase {
    std::vector<std::string> OtherHeadRow;
    std::vector<std::string> OtherValues;
    const char* Why;
  } cases[] = {
      // The same points, converted, and one value that is no conversion (-5.0 degC is 23.0 degF).
      {{"-4.0", "5.0", "14.0", "23.0"}, {"-4.0", "5.0", "14.0", "60.0"}, "a value at the same points"},
      // A head stepping by 5 degF where the other steps by 5 K: round numbers, steps no conversion.
      {{"-5.0", "0.0", "5.0", "10.0"}, {"-5.0", "0.0", "5.0", "10.0"}, "a step that is no conversion"},
      // A head stepping by 9 degF, but off the multiples of 9: the same grid, shifted.
      {{"-4.5", "4.5", "13.5", "22.5"}, {"-4.5", "4.5", "13.5", "22.5"}, "points off the unit's round numbers"},
  };
  for (const TCase& c : cases) {
    const TShownFigures reference =
        Table({"-20.0", "-15.0", "-10.0", "-5.0"}, {"9.0", "13.5", "18.0"}, {"-20.0", "-15.0", "-10.0", "-5.0"}, "\u00B0C");
    const TShownFigures other = Table(c.OtherHeadRow, {"48.2", "56.3", "64.4"}, c.OtherValues, "\u00B0F");
    EXPECT_FALSE(Differ(reference, other).empty()) << c.Why;
  }
}

// A screen of one field, read with what the program wrote into it or with what the user typed.
TShownFigures FieldRead(const QString& Written, const QString& Typed = {}) {
  QWidget screen;
  auto* layout = new QVBoxLayout(&screen);
  auto* field = new QLineEdit(&screen);
  layout->addWidget(field);
  field->setText(Written);
  screen.show();
  if (!Typed.isEmpty()) {
    field->clear();
    QTest::keyClicks(field, Typed);
  }
  return ReadShownFigures(screen);
}

TEST_F(ShownFiguresCompared, AFieldTheProgramWroteIsComparedAndOneHoldingTheUsersTypingIsNot) {
  // -10 degC is 14 degF.
  EXPECT_TRUE(Differ(FieldRead("-10.0"), FieldRead("14.0")).empty());
  EXPECT_FALSE(Differ(FieldRead("-10.0"), FieldRead("15.0")).empty()) << "a written figure that is no conversion";
  // A refused text the program leaves for the user to mend, against the kept value converted.
  EXPECT_TRUE(Differ(FieldRead("-10.0", "--5"), FieldRead("14.0")).empty());
  EXPECT_TRUE(Differ(FieldRead("-10.0"), FieldRead("14.0", "1..2")).empty());
}

} // namespace
} // namespace fp::journey
