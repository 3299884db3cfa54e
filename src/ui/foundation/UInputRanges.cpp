/*
 * Gives numeric fields their limits in SI units, from fixed constants or, for refrigerant
 * temperatures, from the refrigerant itself.
 */
#include "ui/foundation/UInputRanges.h"

#include <cmath>

#include "properties/CRefrigWrapper.h"
#include "properties/UNumericSolvers.h"

namespace fp {

void SetCapacityRange(TNumericValueHandler& Field, bool ZeroAllowed) {
  // The family is read at the call, so a field switched between mass flow and capacity needs its
  // range set again.
  const bool massFlow = Field.UnitFamily() == TUnitConvFamilyType::ufMassFlow;
  const double lowest = massFlow ? MinMassFlowKgS : MinCapacityW;
  Field.SetMinMaxInSI(ZeroAllowed ? 0.0 : lowest, massFlow ? MaxMassFlowKgS : MaxCapacityW);
}

void SetTemperatureDifferenceRange(TNumericValueHandler& Field) {
  Field.SetMinMaxInSI(0.0, MaxTemperatureDifferenceK);
}

void SetRefrigerantTemperatureRange(TNumericValueHandler& Field, TRefrigWrapper* Refrigerant) {
  if (Refrigerant == nullptr)
    return;
  const double lowest = Refrigerant->TMin();
  const double highest = Refrigerant->TMax();
  // NaN or an infinite highest would pass the order test alone; a refused pair, such as 300 and
  // 300, leaves the field's range untouched.
  if (!IsDefined(lowest) || !IsDefined(highest) || !std::isfinite(lowest) || !std::isfinite(highest) ||
      highest <= lowest)
    return;
  Field.SetMinMaxInSI(lowest, highest);
}

} // namespace fp
