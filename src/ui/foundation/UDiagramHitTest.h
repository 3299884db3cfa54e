#pragma once
// Which refrigerant line of a system diagram lies under the mouse. The picker of the main window
// shows one diagram per system type (246 x 161 pixels) and starts a line selection for the line
// the user clicks; the diagrams are drawn so that every line lies in the area these rules give it.
// Plain functions, no widgets: the picker and the artwork checks call the same rules.

#include "model/UCommonTypes.h"

namespace fp {

// Size of the system diagrams the rules are written for, in pixels.
inline constexpr int SystemDiagramWidth = 246;
inline constexpr int SystemDiagramHeight = 161;

// The hit tests of the four diagram layouts: compute the line under (X, Y) in diagram pixels;
// when it differs from LIdx, store it in LIdx and answer true, else answer false.
// Dry expansion: 1 discharge, 2 liquid, 3 suction line.
bool PositionDry(int X, int Y, int& LIdx);
// Pump and gravity circulation: 1 discharge, 2 liquid, 3 suction, 4 liquid feed, 5 wet return.
bool PositionPump(int X, int Y, int& LIdx);
// Hot-gas defrost (pump or gravity): 1 common hot-gas line, 2 hot-gas line, 3 defrost drain line.
bool PositionPumpDefrost(int X, int Y, int& LIdx);
// Transcritical booster: 1 discharge, 2 gas cooler to receiver, 3 gas bypass, 4 common liquid,
// 5 MT liquid, 6 MT suction, 7 LT liquid, 8 LT suction line.
bool PositionTrans(int X, int Y, int& LIdx);

// The line (1-based, as the highlighted pictures are numbered) under (X, Y) on the diagram of
// SystemType: gravity systems share the pump layout, the gravity hot-gas defrost the pump's, and
// every other type (stNone included) the dry-expansion one.
int SystemDiagramLineAt(TSystemType SystemType, int X, int Y);
// How many lines the diagram of SystemType offers (3, 5 or 8).
int SystemDiagramLineCount(TSystemType SystemType);

} // namespace fp
