#pragma once
// What the operating-conditions overview lists for a selection, without a window: one row per
// condition or result, each value held in SI with its kind of quantity, and the text of a value
// in each of the four unit systems the overview compares (the user's current units and the
// three built-in sets). Also the order of those four columns as the session keeps it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "units/CUnitFamily.h"

namespace fp {

class TFrostplannerSelection;
class TUnitController;
class TUnitConvSetList;

// The unit system of a value column.
enum TOverviewColKind {
  ockValue = 0,          // the row names
  ockCurrent = 1,        // the user's current units
  ockAmerican = 2,
  ockInternational = 3,
  ockSI = 4,
};

// The built-in unit sets' places in the unit-set list.
inline constexpr int SIUnitSetIndex = 0;
inline constexpr int InternationalUnitSetIndex = 1;
inline constexpr int AmericanUnitSetIndex = 2;

struct TOpCondOverviewRow {
  std::string Name;
  // A quantity in SI: every column shows it in its own unit. None: Text in every column.
  std::optional<TUnitConvFamilyType> Family;
  double ValueSI = 0.0;
  std::string Text;
};

// The rows of Selection in the order the overview shows them.
std::vector<TOpCondOverviewRow> OpCondOverviewRows(const TFrostplannerSelection& Selection);

// The translated header of a column kind.
std::string OverviewColumnHeader(int ColKind);

// The text of Row in a column of ColKind: the value with a blank and the unit.
std::string OverviewCellText(const TOpCondOverviewRow& Row, int ColKind, const TUnitController& Units,
                             const TUnitConvSetList& UnitSets);

// The four column kinds as stored; a stored order that is not the four kinds once each (a
// damaged or hand-edited session file) gives the default order, so no column is lost or doubled.
std::array<int, 4> ValidOverviewColumnOrder(const std::array<int, 4>& Stored);

} // namespace fp
