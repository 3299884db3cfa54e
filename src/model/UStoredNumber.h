#pragma once
// Numbers read from a storage file for the model to calculate with.

#include <string_view>

#include "model/CDataStorage.h"
#include "units/UQuantitySpan.h"

namespace fp {

// The spans of the quantities read from a file, as the fields that take them have them: a value a
// field took is read back; one beyond (a temperature of 1e300 K) cannot be right.
inline constexpr TSpan TemperatureSpan = QuantitySpan(TUnitConvFamilyType::ufTemperature);                // K
inline constexpr TSpan PressureSpan = QuantitySpan(TUnitConvFamilyType::ufPressure);                      // Pa
inline constexpr TSpan DifferenceSpan = QuantitySpan(TUnitConvFamilyType::ufTemperatureDifference);       // K
inline constexpr TSpan PressureDifferenceSpan = QuantitySpan(TUnitConvFamilyType::ufPressureDifference);  // Pa
inline constexpr TSpan CapacitySpan = QuantitySpan(TUnitConvFamilyType::ufCoolingCapacity);               // W
inline constexpr TSpan DensitySpan = QuantitySpan(TUnitConvFamilyType::ufDensity);                        // kg/m³
inline constexpr TSpan SpecificHeatSpan = QuantitySpan(TUnitConvFamilyType::ufSpecificHeatCapacity);      // J/(kg K)
inline constexpr TSpan HeightSpan = QuantitySpan(TUnitConvFamilyType::ufLength);                          // m
// A bore as the connectors keep it, in millimetres.
inline constexpr TSpan BoreSpan{QuantitySpan(TUnitConvFamilyType::ufDiameter).Min * 1000.0,
                                QuantitySpan(TUnitConvFamilyType::ufDiameter).Max * 1000.0};  // mm
inline constexpr TSpan ShareSpan{0.0, 1.0};  // an opening degree

// TDataStorage::ReadNumber for a quantity with a span no plant leaves (a temperature of
// 1e300 K): a value outside [Min, Max] gives Default and a line in the storage's LoadErrors, as
// one that is no number does; an absent key (a file of an earlier build) gives Default alone. A
// value within a rounding error (a millionth of a millionth of the span) of a bound is inside:
// it is read as it stands.
double ReadNumberIn(TDataStorage& AStorage, std::string_view Section, std::string_view Ident, double Default,
                    double Min, double Max);
inline double ReadNumberIn(TDataStorage& AStorage, std::string_view Section, std::string_view Ident, double Default,
                           TSpan Span) {
  return ReadNumberIn(AStorage, Section, Ident, Default, Span.Min, Span.Max);
}

} // namespace fp
