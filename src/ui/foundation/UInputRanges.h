#pragma once
// The ranges of what an engineer types into the operating conditions, from the physics of a
// refrigeration plant: a capacity above zero and below the largest plant, a superheat or a
// subcooling no cycle goes beyond, a temperature within the refrigerant's property equations.
// A number outside is refused where it is typed; nothing of it reaches a calculation.

#include "units/CNumericValueHandler.h"

namespace fp {

class TRefrigWrapper;

// Capacities (W): one watt up to a hundred megawatts, beyond the largest plants.
inline constexpr double MinCapacityW = 1.0;
inline constexpr double MaxCapacityW = 1.0e8;
// Refrigerant mass flows (kg/s) of that span of plants.
inline constexpr double MinMassFlowKgS = 1.0e-5;
inline constexpr double MaxMassFlowKgS = 1.0e3;
// Superheats and subcoolings (K).
inline constexpr double MaxTemperatureDifferenceK = 100.0;
// The air around a condensing unit (K): -50 °C to 60 °C.
inline constexpr double MinAmbientTemperatureK = 223.15;
inline constexpr double MaxAmbientTemperatureK = 333.15;
// The gas-cooler pressure of a transcritical CO2 system (Pa): from the triple point of CO2 up to
// the highest pressure its checks allow.
inline constexpr double CarbonDioxideTriplePointPa = 5.1795e5;
inline constexpr double MaxGasCoolerPressurePa = 2.0e7;
// The pressure drop wanted of a line component (Pa): no component loses more than the highest
// pressure a plant of the program holds.
inline constexpr double MaxPressureDropPa = MaxGasCoolerPressurePa;
// The velocity wanted in a line (m/s): five times the fastest a line is laid out for (hot gas at
// 15 to 25 m/s), and still below the speed of sound in refrigerant vapours (from about 130 m/s),
// at which the flow of a line chokes: no line carries refrigerant faster.
inline constexpr double MaxLineVelocityMS = 100.0;
// The saturation temperature drop wanted of a line (K): a line never loses more than the whole
// lift of a cycle, from its evaporating to its condensing temperature.
inline constexpr double MaxSaturationTemperatureDropK = MaxTemperatureDifferenceK;

// Capacity fields: the range of what the field shows now (a mass flow, or a capacity). A field
// whose capacity may be zero (a stage that has no evaporator) starts at zero.
void SetCapacityRange(TNumericValueHandler& Field, bool ZeroAllowed = false);
// Superheat and subcooling fields: 0 ... MaxTemperatureDifferenceK.
void SetTemperatureDifferenceRange(TNumericValueHandler& Field);
// Temperature fields of the refrigerant (discharge, hot gas, gas-cooler outlet): the range of its
// property equations; nothing when there is no refrigerant or it has no range.
void SetRefrigerantTemperatureRange(TNumericValueHandler& Field, TRefrigWrapper* Refrigerant);

} // namespace fp
