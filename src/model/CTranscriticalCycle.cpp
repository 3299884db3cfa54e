// The transcritical CO2 cycle (booster and high-pressure ejector systems) of TRefrigerationSystem.
// It has its own source because it is a calculation of its own; it shares the point operations,
// the defrost points and the hot-gas flow with the subcritical cycle.
#include "model/CRefrigerationSystem.h"

#include "properties/UExceptions.h"

namespace fp {

void TRefrigerationSystem::TranscriticalCycleCalculation(TLineType /*LineType*/) {
  // Not built yet: refuse rather than hand out state points of the wrong cycle.
  throw EFrostplannerError("The transcritical CO2 cycle is not available in this build (refrigerant " +
                           FOpCond->Refrigerant() + ")");
}

} // namespace fp
