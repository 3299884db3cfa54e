#pragma once
// The pages of the preferences dialog beyond its own two: operating conditions, valves and line
// components (with the selection-criteria grids), compressors and condensing units. Start-up,
// the tests and the screen gallery register them with one explicit call.

namespace fp {

// Registers the factories of the three pages at their page orders.
void RegisterPreferencePages();

} // namespace fp
