/*
 * Turns SI values and input settings into display texts for hints and report rows, with "-"
 * standing in for an undefined value. State values go through the shared standard converters,
 * while an input's limits and shown value come from its own handler.
 */
#include "ui/line/UOperatingConditionsTexts.h"

#include "model/CLine.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UNumericSolvers.h"
#include "selections/CACSelectionLine.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/UViewUtilities.h"
#include "units/CNumericValueHandler.h"

namespace fp {

namespace {

std::string ValueText(TNumericValueHandler& Converter, double ValueInSI) {
  return IsDefined(ValueInSI) ? Converter.DisplaySIValueAndUnit(ValueInSI) : std::string("-");
}

} // namespace

std::string SaturationInputHint(TNumericValueHandler& Input, bool Evaporating, bool Mixture,
                                const TSaturationHintState& State) {
  TStandardConverters& conv = GetStandardConverters();
  TSaturationHintValues values;
  values.DewText = ValueText(conv.T(), State.TDew);
  values.BubText = ValueText(conv.T(), State.TBub);
  values.MeanText = ValueText(conv.T(), State.TMean);
  values.PressureText = ValueText(conv.P(), State.P);
  // The limits use the handler's plain display call, not the SI one used for the state values
  // above, so Min and Max are taken as already in the input's unit.
  values.MinText = Input.DisplayValueAndUnit(Input.Min());
  values.MaxText = Input.DisplayValueAndUnit(Input.Max());
  return SaturationHintText(Evaporating, Mixture, values);
}

void AddConvertedRow(TReportColumnValueList& Column, const std::string& Caption, TNumericValueHandler& Converter,
                     double ValueInSI) {
  // Only the value falls back to "-"; the unit is added either way.
  AddColumnValue(Column, Caption, IsDefined(ValueInSI) ? Converter.SIValueToText(ValueInSI) : std::string("-"),
                 Converter.UnitStr());
}

void AddShownRow(TReportColumnValueList& Column, const std::string& Caption, TNumericValueHandler& Input,
                 const std::string& Unit) {
  AddColumnValue(Column, Caption, Input.DisplayValue(), Unit.empty() ? Input.UnitStr() : Unit);
}

TRefrigerationSystem* CalculationSystem(TACSelectionLine* Selection) {
  if (Selection == nullptr)
    return nullptr;
  // The line's system takes precedence; both results are borrowed pointers that the caller must
  // not delete.
  if (TRefrigerationSystem* system = Selection->Line().RefSystem())
    return system;
  return &Selection->RefrigerationSystem();
}

} // namespace fp
