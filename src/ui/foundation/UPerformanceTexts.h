#pragma once
// What the performance details of a calculated line show, worked out without widgets: for each
// component a table of its inlet and outlet states and a text block with its errors, warnings,
// limits, valve data, sizes and connection variants; for the whole selection a text block about
// the refrigeration system and one about the line. Text blocks are lines of caption, unit in
// brackets, " = " and value, aligned so that every "=" and every decimal separator stands in one
// column of the monospaced font.

#include <optional>
#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "ui/foundation/UResultTable.h"

namespace fp {

class TLine;
class TLineComponent;
class TRefrigerationSystem;
class TStandardConverters;
class TWarnList;

// The high-pressure side of a transcritical system (discharge line to the high-pressure valve's
// outlet): no saturation states there, the fluid is above its critical pressure.
bool IsHighPressureSide(TSystemType SystemType, TLineType LineType);

// The inlet/outlet table of a component: "Value", "Unit", "Inlet", "Outlet", "Difference" (outlet
// less inlet) over pressure, temperature, bubble and dew temperature, density, enthalpy, quality
// and velocity; on the high-pressure side without the bubble, dew and quality rows. One head row,
// two head columns.
TResultTable ComponentInOutTable(const TLine& ALine, TLineComponent& AComp, TStandardConverters& Converters);

// The component's text block: errors, warnings, "Additional:" with the limits and state of a
// valve or filter drier, the capacity of an expansion valve where the line feeds it, length and
// angle of a pipe and the sizes of every component, aligned at "="; then "Connections:" with
// one line per connection variant, the word "Inlet" in one column.
std::vector<std::string> ComponentTextLines(const TLine& ALine, TLineComponent& AComp, TStandardConverters& Converters);

// "Errors:" (or "Warnings:") and one line per record, "  " + code + ": " + its text; nothing for
// an empty list.
std::vector<std::string> ErrorLines(const TWarnList& Errors);
std::vector<std::string> WarningLines(const TWarnList& Warnings);

// The line block after the line's warnings: pressure and saturation-temperature drops against
// what the cycle makes available, the line's mass flow and, for a valve station, its total flow
// coefficient (StationKv in SI; none for other selections). Aligned at "=".
std::vector<std::string> LineSummaryLines(const TLine& ALine, const TRefrigerationSystem& System,
                                          std::optional<double> StationKv, TStandardConverters& Converters);

// The system block after the line's errors: capacities, evaporation, discharge, condensation or
// gas cooler and receiver, and the flooded-system figures the line type needs. Aligned at "=".
std::vector<std::string> SystemSummaryLines(TLineType LineType, TRefrigerationSystem& System,
                                            TStandardConverters& Converters);

} // namespace fp
