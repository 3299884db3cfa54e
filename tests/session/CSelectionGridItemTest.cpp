/*
 * Checks how numbers become cell text and how one grid item ties a caption, a cell value and an
 * edit together. The format tests work on program-wide settings, so they load the invariant ones
 * first and put them back after trying a comma. The item tests build items by hand or through
 * AddColumnDefinition and then ask them for captions, values and setters against a pipe or a
 * valve. The last test covers index, null and count handling of the list.
 */
#include "session/CSelectionGridItem.h"

#include <gtest/gtest.h>

#include <string>

#include "ResultColumnsTestSupport.h"
#include "equations/CBasicValve.h"
#include "model/CPipe.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "session/CResultColumns.h"
#include "session/UResultColumnDefinitions.h"

namespace fp {
namespace {

TEST(GridCellFormats, FixedTextRoundsHalvesAwayFromZeroAtTenDigits) {
  ProgramFormatSettings() = TFormatSettings::Invariant();
  struct TCase {
    double X;
    int Decimals;
    const char* Expected;
    const char* Why;
  };
  // Two steps explain the rows: the number is first taken to ten digits, then rounded with halves
  // going away from zero. 2.675 is held in binary as 2.674999..., becomes 2.675000000 and gives
  // 2.68; rounding the held value directly would give 2.67.
  const TCase cases[] = {
      {12.5, 0, "13", "an exact half goes up"},
      {-12.5, 0, "-13", "and away from zero below it"},
      {2.675, 2, "2.68", "the ten-digit text of 2.674999... is 2.675000000"},
      {0.4, 0, "0", "below a half"},
      {-0.4, 0, "0", "no minus before a zero"},
      {0.05, 1, "0.1", "a half in the first decimal"},
      {99.96, 1, "100.0", "the carry reaches a new digit"},
      {1234.5678, 2, "1234.57", "two decimals"},
      {3.0000000000000004, 1, "3.0", "the limit of error 71 times 100"},
      {0.0, 2, "0.00", "zero with its decimals"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FormatFixed(c.X, c.Decimals), c.Expected) << c.Why;
  EXPECT_EQ(FormatFixed0(85.0), "85");
  EXPECT_EQ(FormatFixed2(0.456), "0.46");
  EXPECT_EQ(FormatGeneral(0.1), "0.1");
  EXPECT_EQ(FormatGeneral(25.0), "25");

  ProgramFormatSettings().DecimalSeparator = ',';
  EXPECT_EQ(FormatFixed2(1.5), "1,50") << "the user's decimal separator";
  EXPECT_EQ(FormatGeneral(22.5), "22,5");
  // The settings are shared by the whole process, so a comma left behind would reach later tests.
  // A failed EXPECT does not return, so this line still runs after one.
  ProgramFormatSettings() = TFormatSettings::Invariant();
}

TEST(GridCellFormats, SpindleTurnsInQuarterTurns) {
  ProgramFormatSettings() = TFormatSettings::Invariant();
  struct TCase {
    double Turns;
    const char* Expected;
  };
  // The texts follow from turns times four, rounded to whole quarters: 12.6 gives 50.4, so 50
  // quarters or 12 1/2, and 1.9 gives 7.6, so 8 quarters or 2. Half a quarter goes up: 0.125 gives
  // 0.5 and shows 1/4, with a blank where the whole turns would stand.
  const TCase cases[] = {
      {1.8, "1 3/4"}, {1.9, "2"},     {0.3, " 1/4"},  {0.0, "0"},     {2.5, "2 1/2"}, {3.1, "3"},
      {0.9, "1"},     {0.1, "0"},     {4.12, "4"},    {4.2, "4 1/4"}, {12.6, "12 1/2"}, {0.125, " 1/4"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(QuarterTurnsToStr(c.Turns), c.Expected) << c.Turns << " turns";
}

class GridItemTest : public test::TWithStandardConverters {};

TEST_F(GridItemTest, CaptionsCarryTheUnitInBrackets) {
  const TSelectionGridItem load("Load", "", "", "%", {}, {}, nullptr, nullptr);
  EXPECT_EQ(load.Name(), "Load [%]");
  EXPECT_EQ(load.LongName(), "Load [%]") << "without long name: the name";
  EXPECT_EQ(load.Hint(), "Load [%]") << "without hint: the long name";
  EXPECT_EQ(load.OnlyLongName(), "Load");

  const TSelectionGridItem eta("Eta_is", "", "", "x", {}, {}, &GetStandardConverters().EtaIs(), nullptr);
  EXPECT_EQ(eta.Name(), "Eta_is [-]") << "a converter without units gives its dash in place of the literal";

  const TSelectionGridItem dp("DP", "Pressure drop", "", "", {}, {}, &GetStandardConverters().DP(), nullptr);
  EXPECT_EQ(dp.Name(), "DP [bar]");
  EXPECT_EQ(dp.LongName(), "Pressure drop [bar]");
  EXPECT_EQ(dp.Hint(), "Pressure drop [bar]");
  EXPECT_EQ(dp.OnlyLongName(), "Pressure drop");

  const TSelectionGridItem result("Result", "Long", "Why", "", {}, {}, nullptr, nullptr);
  EXPECT_EQ(result.Name(), "Result") << "no unit, no brackets";
  EXPECT_EQ(result.Hint(), "Why");
}

TEST_F(GridItemTest, ItemNamesItsColumnAndWithoutGetterLeavesTheCell) {
  TResultColumn column;
  const TSelectionGridItem item("Connection", "", "", "", {}, {}, nullptr, &column);
  EXPECT_EQ(column.ColumnName(), "Connection");
  EXPECT_EQ(item.ResultColumn(), &column);

  TPipe pipe;
  // Preset so that a call which cleared or overwrote the argument would show up below.
  std::string text = "screen's own";
  EXPECT_FALSE(item.HasGetter());
  EXPECT_FALSE(item.GetValue(pipe, TLineType::ltLiquidLine, text));
  EXPECT_EQ(text, "screen's own");
}

TEST_F(GridItemTest, GetterSeesTheLineTypeOfEachCall) {
  // Starts at a type neither call passes. The lambda holds it by reference, so it has to outlive
  // item.
  TLineType seen = TLineType::ltNone;
  const TSelectionGridItem item(
      "X", "", "", "", [&seen](TFrostplannerComponent&, const TGetterContext& Context) {
        seen = Context.LineType;
        return std::string("x");
      },
      {}, nullptr, nullptr);
  TPipe pipe;
  EXPECT_EQ(item.GetValue(pipe, TLineType::ltSuctionLine), "x");
  EXPECT_EQ(seen, TLineType::ltSuctionLine);
  item.GetValue(pipe, TLineType::ltLiquidLine);
  EXPECT_EQ(seen, TLineType::ltLiquidLine);
}

TEST_F(GridItemTest, PipeLengthIsEditableOnPipesOnly) {
  TSelectionGridItemList list;
  AddColumnDefinition(TResultColumnKind::rcPipeLength, list, nullptr);
  const TSelectionGridItem& length = list[0];
  TPipe pipe;
  pipe.SetLength(10.0);
  TBasicValve valve;
  EXPECT_TRUE(length.HasSetter(pipe));
  EXPECT_FALSE(length.HasSetter(valve));
  EXPECT_EQ(length.InputType(), TPossibleInput::piLength);
  EXPECT_DOUBLE_EQ(pipe.Length(), 10.0) << "asking changes nothing";

  length.SetValue(pipe, 25.0);
  EXPECT_DOUBLE_EQ(pipe.Length(), 25.0) << "metres in, metres stored";
  length.SetValue(valve, 3.0);  // of another class: nothing
  EXPECT_EQ(length.GetValue(pipe, TLineType::ltLiquidLine), "25.00");
}

TEST_F(GridItemTest, ListIsRangeChecked) {
  TSelectionGridItemList list;
  EXPECT_THROW(list[0], EListError);
  EXPECT_THROW(list.Add(nullptr), EListError);
  // Add returns the index of the new item; 0 also shows that the refused null took no place.
  EXPECT_EQ(list.Add(std::make_unique<TSelectionGridItem>("A", "", "", "", TGetPropertyValueFunc{},
                                                          TSetPropertyValueProc{}, nullptr, nullptr)),
            0);
  EXPECT_EQ(list.Count(), 1);
  list.Clear();
  EXPECT_TRUE(list.Empty());
}

} // namespace
} // namespace fp
