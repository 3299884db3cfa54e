/*
 * Keeps the default selection criterion, velocity and DTSat in a table with one cell for each pair
 * of line group and function group. A line type and a function code are first reduced to their
 * groups, which count from 1, and Cell turns those into array indexes. The getters for velocity
 * and DTSat replace a stored number that is not positive by the line type's built-in one.
 * Comparing and loading walk the groups instead, and so take built-in numbers from each group's
 * representative.
 */
#include "catalogue/CDefaultSelectionValues.h"

#include <string>

#include "model/CDataStorage.h"
#include "properties/UEnumNames.h"
#include "properties/UMath.h"

namespace fp {

namespace {

using enum TLineType;

// Taken from the enum, so that the assertion below stops the build when a line type is added
// without a row.
constexpr std::size_t NumLineTypes = EnumCount<TLineType>();

struct TLineTypeDefaults {
  // Counts from 1. Line types with the same number share their cells: ltIntSinglePhaseLiquidLine
  // and ltLiquidLine are both in group 2.
  int Group;
  double Velocity;  // m/s
  // Negative in the rows of groups 7 and 8, which have no usable built-in value;
  // BuiltInDefaultDTSat hands the -1 out unchanged.
  double DTSat;     // K
};

// One row per line type, in the order of TLineType.
constexpr std::array<TLineTypeDefaults, 39> LineTypeDefaults{{
    {1, 12, 0.02},   // ltNone
    {1, 15, 0.02},   // ltDischargeLine
    {2, 1, 0.02},    // ltIntSinglePhaseLiquidLine
    {2, 1, 0.02},    // ltLiquidLine
    {18, 1, 0.02},   // ltIntTwoPhaseLine
    {4, 1, 0.02},    // ltLiquidFeedLine
    {5, 12, 0.02},   // ltWetReturnLine
    {3, 12, 0.02},   // ltSuctionLine
    {6, 12, 0.02},   // ltIntHotgasBypassInLine
    {6, 12, 0.02},   // ltHotgasBypassLine
    {6, 12, 0.02},   // ltIntHotgasBypassOutLine
    {7, 15, -1},     // ltTCDischargeLine
    {8, 12, -1},     // ltTCGascoolerOutLine
    {8, 12, -1},     // ltTCIntHPValveInLine
    {8, 12, -1},     // ltTCReceiverInLine
    {8, 1, -1},      // ltTCIntHPValveOutLine
    {9, 12, 0.02},   // ltTCIntBPValveInLine
    {9, 12, 0.02},   // ltTCBypassLine
    {9, 12, 0.02},   // ltTCIntBPValveOutLine
    {10, 1, 0.02},   // ltTCCommonLiquidLine
    {11, 1, 0.02},   // ltTCLiquidLineMT
    {11, 1, 0.02},   // ltTCIntTwoPhaseLineMT
    {12, 12, 0.02},  // ltTCSuctionLineMT
    {12, 12, 0.02},  // ltTCSuctionIHXInLine
    {13, 1, 0.02},   // ltTCIntLiquidIHXInLineLT
    {13, 1, 0.02},   // ltTCIntLiquidIHXOutLineLT
    {13, 1, 0.02},   // ltTCLiquidLineLT
    {13, 1, 0.02},   // ltTCIntTwoPhaseLineLT
    {14, 12, 0.02},  // ltTCEvaporatorOutLineLT
    {14, 12, 0.02},  // ltTCSuctionLineLT
    {14, 15, 0.02},  // ltTCDischargeLineLT
    {14, 15, 0.02},  // ltTCIntEvapTotalLine
    {1, 15, 0.02},   // ltCommonHGDefrostIntInLine
    {15, 15, 0.02},  // ltCommonHGDefrostLine
    {1, 15, 0.02},   // ltCommonHGDefrostIntOutLine
    {16, 15, 0.02},  // ltHGDefrostLine
    {1, 12, 0.02},   // ltHGDefIntDrainInLine
    {17, 12, 0.02},  // ltHGDefrostDrainLine
    {19, 12, 0.02},  // ltHGDefIntDrainOutLine
}};
// Compares the number of rows only. Two rows in the wrong order still compile and give both line
// types each other's defaults.
static_assert(LineTypeDefaults.size() == NumLineTypes);

// The first line type of each group: the one the database columns and stored defaults name.
constexpr std::array<TLineType, NumLineTypeGroups> GroupRepresentatives{
    ltDischargeLine,    ltLiquidLine,          ltSuctionLine,       ltLiquidFeedLine,     ltWetReturnLine,
    ltHotgasBypassLine, ltTCDischargeLine,     ltTCReceiverInLine,  ltTCBypassLine,       ltTCCommonLiquidLine,
    ltTCLiquidLineMT,   ltTCSuctionLineMT,     ltTCLiquidLineLT,    ltTCSuctionLineLT,    ltCommonHGDefrostLine,
    ltHGDefrostLine,    ltHGDefrostDrainLine,  ltIntTwoPhaseLine,   ltHGDefIntDrainOutLine};

// Both ends belong to the range, so a single code has First equal to Last.
struct TCodeRange {
  int First;
  int Last;
  int Group;
};

// Function groups as ranges of codes; a code in none of them is in group 1.
constexpr std::array<TCodeRange, 34> FunctionGroupRanges{{
    {100, 103, 1},   {200, 201, 2},   {300, 304, 3},   {400, 405, 4},   {500, 506, 5},   {600, 602, 6},
    {700, 700, 7},   {800, 800, 8},   {900, 900, 9},   {4100, 4100, 9}, {1000, 1000, 10}, {1100, 1100, 11},
    {1200, 1203, 12}, {1300, 1300, 13}, {1400, 1400, 14}, {2000, 2003, 15}, {2100, 2102, 16}, {2200, 2204, 17},
    {2298, 2299, 17}, {2500, 2503, 18}, {2600, 2602, 19}, {2700, 2704, 20}, {2748, 2749, 20}, {3000, 3002, 21},
    {3100, 3102, 22}, {3200, 3204, 23}, {3248, 3249, 23}, {4000, 4000, 24}, {5000, 5002, 25}, {5100, 5105, 26},
    {5200, 5200, 27}, {6000, 6003, 28}, {1500, 1502, 29}, {1600, 1603, 30},
}};

const TLineTypeDefaults& DefaultsOf(TLineType LineType) {
  const int ordinal = static_cast<int>(LineType);
  // The sign is tested before the cast, since a negative ordinal would turn into a huge index. Any
  // value outside the enum gets the ltNone row: group 1, 12 m/s, 0.02 K.
  return LineTypeDefaults[ordinal >= 0 && static_cast<std::size_t>(ordinal) < NumLineTypes ? static_cast<std::size_t>(ordinal) : 0];
}

// Cells a user never chooses: the hot-gas-bypass and transcritical lines, and the functions
// whose selection never asks for a criterion.
bool CellCarriesUserChoice(int LineGroup, int FuncGroup) {
  // Tested first, so no function group can bring a cell of these lines back into the comparison.
  if (LineGroup >= 6 && LineGroup <= 14)
    return false;
  switch (FuncGroup) {
    case 4: case 5: case 6: case 7: case 8: case 9: case 24: case 25: case 26: case 27: case 28: case 30:
      return false;
    case 11: case 13:  // sight glass, burn-out filter
      return LineGroup != 1 && LineGroup != 4 && LineGroup != 5;
    case 12:  // filter drier
      // Unlike groups 11 and 13 above, this one keeps its choice on line group 4.
      return LineGroup != 1 && LineGroup != 5;
    default:
      return true;
  }
}

// Saving and loading both build their keys here, so a change of the format leaves stored defaults
// unread. Groups enter counting from 1: line group 2, function group 12 and "Velocity" give
// "Items_2_12_Velocity".
std::string CellKey(int LineGroup, int FuncGroup, const char* Item) {
  return "Items_" + std::to_string(LineGroup) + "_" + std::to_string(FuncGroup) + "_" + Item;
}

} // namespace

int LineTypeGroup(TLineType LineType) { return DefaultsOf(LineType).Group; }

TLineType LineTypeGroupRepresentative(int Group) {
  // A group outside the table is answered like group 1, which keeps the index below within bounds.
  if (Group < 1 || Group > NumLineTypeGroups)
    return ltDischargeLine;
  return GroupRepresentatives[static_cast<std::size_t>(Group - 1)];
}

int FunctionGroup(int Code) {
  // The ranges do not overlap, so their order has no effect. Code 2202 lies in 2200 to 2204 and
  // gives 17; code 2250 lies in no range and gives 1.
  for (const TCodeRange& range : FunctionGroupRanges)
    if (Code >= range.First && Code <= range.Last)
      return range.Group;
  return 1;
}

double BuiltInDefaultVelocity(TLineType LineType) { return DefaultsOf(LineType).Velocity; }
double BuiltInDefaultDTSat(TLineType LineType) { return DefaultsOf(LineType).DTSat; }

TDefaultSelectionSet& TDefaultSelectionValues::Cell(TLineType LineType, int Code) {
  // Both group functions answer at least 1, so subtracting 1 cannot go below the first element.
  // The reference is to a shared cell: codes 100 and 103 reach the same one, and so does an
  // unknown code such as 999, which counts as group 1.
  return FDefaultSelectionArray[static_cast<std::size_t>(LineTypeGroup(LineType) - 1)]
                               [static_cast<std::size_t>(FunctionGroup(Code) - 1)];
}

const TDefaultSelectionSet& TDefaultSelectionValues::Cell(TLineType LineType, int Code) const {
  return FDefaultSelectionArray[static_cast<std::size_t>(LineTypeGroup(LineType) - 1)]
                               [static_cast<std::size_t>(FunctionGroup(Code) - 1)];
}

// Returns a copy of the cell as stored; a number that is not positive is not replaced here, as
// DefaultVelocity and DefaultDTSat would do.
TDefaultSelectionSet TDefaultSelectionValues::DefaultSelectionSet(TLineType LineType, int Code) const {
  return Cell(LineType, Code);
}

// Writes the shared cell, so the new values hold for every line type and code of the two groups,
// not only for the pair given.
void TDefaultSelectionValues::SetDefaultSelectionSet(TLineType LineType, int Code, const TDefaultSelectionSet& Value) {
  Cell(LineType, Code) = Value;
}

TSelectionCriteria TDefaultSelectionValues::DefaultSelectionCriteria(TLineType LineType, int Code) const {
  return Cell(LineType, Code).SelectionCriteria;
}

void TDefaultSelectionValues::SetDefaultSelectionCriteria(TLineType LineType, int Code, TSelectionCriteria Value) {
  Cell(LineType, Code).SelectionCriteria = Value;
}

double TDefaultSelectionValues::DefaultVelocity(TLineType LineType, int Code) const {
  const double value = Cell(LineType, Code).Velocity;
  // The fallback belongs to the line type, not to its group. With -1 stored, ltTCReceiverInLine
  // gets 12 m/s and ltTCIntHPValveOutLine gets 1 m/s, although both read the same cell of group 8.
  return value > 0.0 ? value : BuiltInDefaultVelocity(LineType);
}

// Storing zero or a negative number makes DefaultVelocity answer the built-in value again.
void TDefaultSelectionValues::SetDefaultVelocity(TLineType LineType, int Code, double Value) {
  Cell(LineType, Code).Velocity = Value;
}

double TDefaultSelectionValues::DefaultDTSat(TLineType LineType, int Code) const {
  const double value = Cell(LineType, Code).DTSat;
  // For line types of groups 7 and 8 the built-in value is itself -1, so callers can receive a
  // negative number when nothing positive is stored.
  return value > 0.0 ? value : BuiltInDefaultDTSat(LineType);
}

void TDefaultSelectionValues::SetDefaultDTSat(TLineType LineType, int Code, double Value) {
  Cell(LineType, Code).DTSat = Value;
}

// Two sets are equal when the cells a user can choose have the same criterion and, where that
// criterion uses a number, the same number. Differences elsewhere, such as in a velocity while
// another criterion is set, do not count.
bool TDefaultSelectionValues::IsEqual(const TDefaultSelectionValues& ASelVals) const {
  for (int lineGroup = 1; lineGroup <= NumLineTypeGroups; ++lineGroup) {
    const TLineType representative = LineTypeGroupRepresentative(lineGroup);
    for (int funcGroup = 1; funcGroup <= NumFunctionGroups; ++funcGroup) {
      if (!CellCarriesUserChoice(lineGroup, funcGroup))
        continue;
      const auto l = static_cast<std::size_t>(lineGroup - 1);
      const auto f = static_cast<std::size_t>(funcGroup - 1);
      const TDefaultSelectionSet& mine = FDefaultSelectionArray[l][f];
      const TDefaultSelectionSet& theirs = ASelVals.FDefaultSelectionArray[l][f];
      if (mine.SelectionCriteria != theirs.SelectionCriteria)
        return false;
      // A negative number stands for the built-in one, so both sides are resolved before they are
      // compared. In line group 1 a stored -1 equals a stored 15, the velocity of ltDischargeLine.
      const auto orBuiltIn = [](double Value, double BuiltIn) { return Value < 0.0 ? BuiltIn : Value; };
      if (mine.SelectionCriteria == TSelectionCriteria::scVelocity) {
        const double builtIn = BuiltInDefaultVelocity(representative);
        if (!SameValue(orBuiltIn(mine.Velocity, builtIn), orBuiltIn(theirs.Velocity, builtIn)))
          return false;
      } else if (mine.SelectionCriteria == TSelectionCriteria::scSatTempDrop) {
        const double builtIn = BuiltInDefaultDTSat(representative);
        if (!SameValue(orBuiltIn(mine.DTSat, builtIn), orBuiltIn(theirs.DTSat, builtIn)))
          return false;
      }
    }
  }
  return true;
}

// Writes every cell, also those the comparison skips, and writes the numbers unresolved. A
// negative number therefore keeps its meaning after loading instead of being frozen at today's
// built-in value.
void TDefaultSelectionValues::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  for (int lineGroup = 1; lineGroup <= NumLineTypeGroups; ++lineGroup)
    for (int funcGroup = 1; funcGroup <= NumFunctionGroups; ++funcGroup) {
      const TDefaultSelectionSet& cell =
          FDefaultSelectionArray[static_cast<std::size_t>(lineGroup - 1)][static_cast<std::size_t>(funcGroup - 1)];
      SaveSelectionCriteria(cell.SelectionCriteria, AStorage, Section, CellKey(lineGroup, funcGroup, "SelCrit"));
      AStorage.WriteDouble(Section, CellKey(lineGroup, funcGroup, "Velocity"), cell.Velocity);
      AStorage.WriteDouble(Section, CellKey(lineGroup, funcGroup, "DTSat"), cell.DTSat);
    }
}

void TDefaultSelectionValues::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  for (int lineGroup = 1; lineGroup <= NumLineTypeGroups; ++lineGroup) {
    const TLineType representative = LineTypeGroupRepresentative(lineGroup);
    for (int funcGroup = 1; funcGroup <= NumFunctionGroups; ++funcGroup) {
      TDefaultSelectionSet& cell =
          FDefaultSelectionArray[static_cast<std::size_t>(lineGroup - 1)][static_cast<std::size_t>(funcGroup - 1)];
      // The criterion the cell holds now is passed along as the fallback, so what was set before
      // loading matters here, while the two numbers below fall back on built-in values.
      LoadSelectionCriteria(cell.SelectionCriteria, AStorage, Section, CellKey(lineGroup, funcGroup, "SelCrit"),
                            cell.SelectionCriteria);
      // One number serves the whole group, so the representative supplies it: group 8 falls back
      // on the 12 m/s of ltTCReceiverInLine. From then on the cell is positive, and
      // DefaultVelocity answers 12 for each line type of that group.
      cell.Velocity = AStorage.ReadNumber(Section, CellKey(lineGroup, funcGroup, "Velocity"),
                                          BuiltInDefaultVelocity(representative));
      // In groups 7 and 8 the fallback is -1, so without a stored number the cell stays negative
      // and DefaultDTSat goes on to the line type's own row.
      cell.DTSat =
          AStorage.ReadNumber(Section, CellKey(lineGroup, funcGroup, "DTSat"), BuiltInDefaultDTSat(representative));
    }
  }
}

} // namespace fp
