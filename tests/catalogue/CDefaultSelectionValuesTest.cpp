/*
 * Checks the table of default velocities, saturation drops and selection criteria, whose cells are
 * addressed by a line-type group and a function group. A line type and a function code are first
 * mapped to their groups, and the cell found there answers with its own value or, when it is
 * empty, with a built-in one. Several tests therefore write through one code and read through
 * another of the same group. The later tests cover which differences count in a comparison and how
 * cells are saved, loaded and filled when keys are absent.
 */
#include "catalogue/CDefaultSelectionValues.h"

#include <gtest/gtest.h>

#include "model/CDataStorage.h"

namespace fp {
namespace {

using LT = TLineType;
using SC = TSelectionCriteria;

TEST(DefaultSelectionValues, GroupsOfLineTypesAndFunctionCodes) {
  struct TCase {
    LT LineType;
    int Code;
    int LineGroup;
    int FuncGroup;
    const char* Why;
  };
  // The function group is not simply the code divided by 100: 402 gives 4 and 1202 gives 12, but
  // 1603 gives 30 and 2298 gives 17. The rows reach from group 1 up to line group 19 and function
  // group 30.
  const TCase cases[] = {
      {LT::ltNone, 100, 1, 1, "no line type counts as a discharge line"},
      {LT::ltHGDefIntDrainInLine, 103, 1, 1, "the hot-gas drain inlet joins the discharge group"},
      {LT::ltIntSinglePhaseLiquidLine, 1202, 2, 12, "a liquid line's single-phase part, a filter drier"},
      {LT::ltIntTwoPhaseLine, 402, 18, 4, "the two-phase part after an expansion valve has its own group"},
      {LT::ltTCGascoolerOutLine, 2298, 8, 17, "an expander joins the steel fittings"},
      {LT::ltTCIntEvapTotalLine, 4100, 14, 9, "the constant-drop element shares the distributor's group"},
      {LT::ltSuctionLine, 4300, 3, 1, "an ejector code no group lists falls into group 1"},
      {LT::ltHGDefIntDrainOutLine, 1603, 19, 30, "the last groups"},
  };
  for (const TCase& c : cases) {
    // Adds the row's reason to the failure message, which would otherwise not tell which row
    // failed.
    SCOPED_TRACE(c.Why);
    EXPECT_EQ(LineTypeGroup(c.LineType), c.LineGroup);
    EXPECT_EQ(FunctionGroup(c.Code), c.FuncGroup);
  }
  // The way back from a group to one line type is not a plain inverse: ltTCGascoolerOutLine is in
  // group 8 too, yet another member represents it.
  EXPECT_EQ(LineTypeGroupRepresentative(8), LT::ltTCReceiverInLine);
}

TEST(DefaultSelectionValues, EmptyCellsAnswerTheBuiltInValueOfTheLineTypeAsked) {
  const TDefaultSelectionValues values;
  EXPECT_EQ(values.DefaultVelocity(LT::ltIntSinglePhaseLiquidLine, 1202), 1.0);
  EXPECT_EQ(values.DefaultVelocity(LT::ltDischargeLine, 100), 15.0);
  // ltNone and ltDischargeLine both map to group 1, so with code 100 they share one empty cell.
  // The answers still differ, 12 and 15, because the built-in value follows the line type asked
  // for and not the group.
  EXPECT_EQ(values.DefaultVelocity(LT::ltNone, 100), 12.0) << "not the 15 m/s of the group's discharge line";
  for (int code : {100, 402, 2203, 5000})
    EXPECT_EQ(values.DefaultDTSat(LT::ltTCGascoolerOutLine, code), -1.0) << "no saturation above the critical point";
  EXPECT_EQ(values.DefaultSelectionCriteria(LT::ltSuctionLine, 300), SC::scDefault);
}

TEST(DefaultSelectionValues, WritingOneFieldLeavesTheOthersOfTheCell) {
  TDefaultSelectionValues values;
  // The set lists criterion, velocity and DT sat in that order. Both later velocity writes must
  // leave the other two fields as they are here.
  values.SetDefaultSelectionSet(LT::ltSuctionLine, 900, {SC::scVelocity, 8.0, 0.5});
  values.SetDefaultVelocity(LT::ltSuctionLine, 4100, 9.0);
  EXPECT_EQ(values.DefaultSelectionCriteria(LT::ltSuctionLine, 4100), SC::scVelocity)
      << "4100 and 900 name the same cell";
  EXPECT_EQ(values.DefaultVelocity(LT::ltSuctionLine, 900), 9.0);
  EXPECT_EQ(values.DefaultDTSat(LT::ltSuctionLine, 900), 0.5);
  // A velocity of -1 empties the field again, so the next read gives the built-in 12 m/s of a
  // suction line instead of -1.
  values.SetDefaultVelocity(LT::ltSuctionLine, 900, -1.0);
  EXPECT_EQ(values.DefaultVelocity(LT::ltSuctionLine, 900), 12.0);
}

TEST(DefaultSelectionValues, IsEqualComparesOnlyTheCellsAUserChooses) {
  TDefaultSelectionValues base;
  base.SetDefaultSelectionSet(LT::ltSuctionLine, 100, {SC::scVelocity, -1.0, 0.0});
  base.SetDefaultSelectionSet(LT::ltLiquidLine, 1200, {SC::scSatTempDrop, 0.0, 0.05});

  struct TCase {
    LT LineType;
    int Code;
    TDefaultSelectionSet Set;
    bool Equal;
    const char* Why;
  };
  // Each row overwrites one cell of a copy of base. A difference counts only if the cell is one a
  // user can choose and the field belongs to the cell's criterion.
  const TCase cases[] = {
      {LT::ltTCSuctionLineMT, 100, {SC::scSize, 3.0, 0.0}, true, "transcritical groups carry no choice"},
      {LT::ltHotgasBypassLine, 100, {SC::scSize, 3.0, 0.0}, true, "neither does the hot-gas bypass"},
      {LT::ltLiquidLine, 402, {SC::scCapacity, 0.0, 0.0}, true, "nor the expansion-valve row"},
      {LT::ltDischargeLine, 1100, {SC::scSize, 0.0, 0.0}, true, "no sight glass in a discharge line"},
      {LT::ltLiquidLine, 1100, {SC::scSize, 0.0, 0.0}, false, "a sight glass in a liquid line is chosen"},
      {LT::ltSuctionLine, 100, {SC::scVelocity, 12.0, 0.0}, true, "-1 stands for the built-in 12 m/s"},
      {LT::ltSuctionLine, 100, {SC::scVelocity, 10.0, 0.0}, false, "another velocity"},
      {LT::ltSuctionLine, 100, {SC::scVelocity, -1.0, 0.7}, true, "DT sat is not compared under velocity"},
      {LT::ltLiquidLine, 1200, {SC::scSatTempDrop, 3.0, 0.05}, true, "velocity is not compared under DT sat"},
      {LT::ltLiquidLine, 1200, {SC::scSatTempDrop, 0.0, 0.1}, false, "another saturation drop"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TDefaultSelectionValues other;
    // Starts every row from a new copy, so that the change of one row cannot leak into the next.
    other.Assign(base);
    other.SetDefaultSelectionSet(c.LineType, c.Code, c.Set);
    EXPECT_EQ(base.IsEqual(other), c.Equal);
    // Asked from both sides, because a -1 must be resolved to its built-in value whether it stands
    // in the left or the right table.
    EXPECT_EQ(other.IsEqual(base), c.Equal);
  }
}

TEST(DefaultSelectionValues, StorageRoundTripAndDefaultsOfAbsentKeys) {
  TDefaultSelectionValues written;
  written.SetDefaultSelectionSet(LT::ltSuctionLine, 5000, {SC::scPressureDrop, 7.5, 0.3});
  TDataStorage storage(false, "");
  written.SaveToStorage(storage, "Prefs");
  // The key holds the group numbers: 3 for the suction line and 25 for code 5000. The fallback
  // passed to each read differs from the expected value, so a missing key fails the check.
  EXPECT_EQ(storage.ReadString("Prefs", "Items_3_25_SelCrit_str", ""), "scPressureDrop");
  EXPECT_EQ(storage.ReadDouble("Prefs", "Items_3_25_Velocity", 0.0), 7.5);

  TDefaultSelectionValues read;
  read.LoadFromStorage(storage, "Prefs");
  EXPECT_TRUE(read.IsEqual(written));
  // IsEqual passes over some cells and fields, as the test above shows, so the loaded values are
  // also read one by one.
  EXPECT_EQ(read.DefaultSelectionCriteria(LT::ltSuctionLine, 5000), SC::scPressureDrop);
  EXPECT_EQ(read.DefaultDTSat(LT::ltSuctionLine, 5000), 0.3);

  TDataStorage empty(false, "");
  TDefaultSelectionValues fromNothing;
  // Set before loading from an empty storage, to show that an absent criterion leaves the present
  // one alone, while absent velocities and DT sats take built-in values.
  fromNothing.SetDefaultSelectionCriteria(LT::ltLiquidLine, 100, SC::scSize);
  fromNothing.LoadFromStorage(empty, "Prefs");
  EXPECT_EQ(fromNothing.DefaultSelectionCriteria(LT::ltLiquidLine, 100), SC::scSize) << "absent: kept";
  EXPECT_EQ(fromNothing.DefaultSelectionSet(LT::ltTCReceiverInLine, 100).Velocity, 12.0);
  EXPECT_EQ(fromNothing.DefaultSelectionSet(LT::ltTCReceiverInLine, 100).DTSat, -1.0)
      << "absent: the built-in value of the group's first line type";
  EXPECT_EQ(fromNothing.DefaultSelectionSet(LT::ltTCIntHPValveOutLine, 100).Velocity, 12.0)
      << "a cell is the group's, not its member's";

  TDataStorage olderFile(false, "");
  // This key lacks the _str ending and is the only one written, so the criterion can come from
  // nowhere but the number. Groups 2 and 1 are those of a liquid line with code 100.
  olderFile.WriteInteger("Prefs", "Items_2_1_SelCrit", 4);
  TDefaultSelectionValues older;
  older.LoadFromStorage(olderFile, "Prefs");
  EXPECT_EQ(older.DefaultSelectionCriteria(LT::ltLiquidLine, 100), SC::scCapacity)
      << "older files store the criterion's ordinal";
}

} // namespace
} // namespace fp
