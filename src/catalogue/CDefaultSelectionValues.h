#pragma once
// The default selection values: for every group of line types and group of component functions,
// the criterion a new component selection ranks its candidates by (size, velocity, pressure
// drop, capacity, saturation-temperature drop) and its target velocity and saturation drop. The
// catalogue keeps the EU and the US set; each preference set keeps and stores a copy of its own.

#include <array>
#include <string_view>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"

namespace fp {

class TDataStorage;

// Counted from 1.
inline constexpr int NumLineTypeGroups = 19;
inline constexpr int NumFunctionGroups = 30;

struct TDefaultSelectionSet {
  TSelectionCriteria SelectionCriteria = TSelectionCriteria::scDefault;
  double Velocity = 0.0;  // m/s
  double DTSat = 0.0;     // K, drop of the saturation temperature
};

// The group of a line type (1..19) and its representative, the first line type of the group.
int LineTypeGroup(TLineType LineType);
TLineType LineTypeGroupRepresentative(int Group);
// The group of a component function code (1..30); a code no group lists falls into group 1.
int FunctionGroup(int Code);
// The built-in velocity (m/s) and saturation drop (K, -1 where the line has no saturation) of a
// line type, used wherever a cell holds none.
double BuiltInDefaultVelocity(TLineType LineType);
double BuiltInDefaultDTSat(TLineType LineType);

class TDefaultSelectionValues {
public:
  // Every cell zero.
  TDefaultSelectionValues() = default;
  virtual ~TDefaultSelectionValues() = default;

  // Every cell, group by group, under "Items_<line-type group>_<function group>_" followed by
  // "SelCrit" (by name, under the key with "_str"), "Velocity" and "DTSat".
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;
  // The same keys. An absent criterion keeps the cell's; an absent velocity or saturation drop
  // gives the built-in value of the group's representative line type.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);

  // The cell of the groups of a line type and a function code.
  TDefaultSelectionSet DefaultSelectionSet(TLineType LineType, int Code) const;
  void SetDefaultSelectionSet(TLineType LineType, int Code, const TDefaultSelectionSet& Value);
  TSelectionCriteria DefaultSelectionCriteria(TLineType LineType, int Code) const;
  void SetDefaultSelectionCriteria(TLineType LineType, int Code, TSelectionCriteria Value);
  // The cell's value, or the built-in one of LineType itself when the cell holds 0 or less.
  double DefaultVelocity(TLineType LineType, int Code) const;
  void SetDefaultVelocity(TLineType LineType, int Code, double Value);
  double DefaultDTSat(TLineType LineType, int Code) const;
  void SetDefaultDTSat(TLineType LineType, int Code, double Value);

  void Assign(const TDefaultSelectionValues& ASelVals) { FDefaultSelectionArray = ASelVals.FDefaultSelectionArray; }
  // True when every cell that carries a user's choice is the same: the transcritical and
  // hot-gas-bypass groups, and functions no user sets (expansion devices, valve stations,
  // distributors, safety valves...), are not compared; a negative velocity or saturation drop
  // stands for the built-in one.
  bool IsEqual(const TDefaultSelectionValues& ASelVals) const;

private:
  TDefaultSelectionSet& Cell(TLineType LineType, int Code);
  const TDefaultSelectionSet& Cell(TLineType LineType, int Code) const;

  std::array<std::array<TDefaultSelectionSet, NumFunctionGroups>, NumLineTypeGroups> FDefaultSelectionArray{};
};

} // namespace fp
