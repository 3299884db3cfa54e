#pragma once
// What both operating-conditions frames put into texts: the saturation hint of a temperature
// input (the state the last calculation found there and the input's limits), report rows of
// values in the user's units, and the refrigeration system the hints and outputs read.

#include <string>

#include "ui/foundation/CReportBands.h"

namespace fp {

class TACSelectionLine;
class TNumericValueHandler;
class TRefrigerationSystem;

// The state of a saturation input as its hint shows it: temperatures (K) and pressure (Pa) of the
// calculation; a quantity the calculation gave none for shows as "-".
struct TSaturationHintState {
  double TDew = 0.0;
  double TBub = 0.0;
  double TMean = 0.0;
  double P = 0.0;
};
// The hint text of Input: the state through the standard converters, then the input's limits.
std::string SaturationInputHint(TNumericValueHandler& Input, bool Evaporating, bool Mixture,
                                const TSaturationHintState& State);

// A row of a value through a standard converter, "-" for a missing one.
void AddConvertedRow(TReportColumnValueList& Column, const std::string& Caption, TNumericValueHandler& Converter,
                     double ValueInSI);
// A row of the value as the input shows it, with the input's unit or Unit when one is given.
void AddShownRow(TReportColumnValueList& Column, const std::string& Caption, TNumericValueHandler& Input,
                 const std::string& Unit = std::string());

// The refrigeration system of the selection's calculation line (the selection's own while the
// line has none); nullptr without a selection.
TRefrigerationSystem* CalculationSystem(TACSelectionLine* Selection);

} // namespace fp
