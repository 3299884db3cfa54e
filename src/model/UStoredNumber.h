#pragma once
// Numbers read from a storage file for the model to calculate with.

#include <string_view>

#include "model/CDataStorage.h"

namespace fp {

// The spans no plant leaves, for values read from a file: far wider than what a field takes (an
// older build may have let more through), narrow enough to tell a value that cannot be right,
// such as a temperature of 1e300 K, from one that is.
struct TSpan {
  double Min;
  double Max;
};
inline constexpr TSpan TemperatureSpan{0.0, 2000.0};           // K
inline constexpr TSpan PressureSpan{0.0, 1.0e9};               // Pa
inline constexpr TSpan DifferenceSpan{-1000.0, 1000.0};        // K
inline constexpr TSpan PressureDifferenceSpan{-1.0e9, 1.0e9};  // Pa
inline constexpr TSpan CapacitySpan{-1.0e12, 1.0e12};          // W
inline constexpr TSpan DensitySpan{0.0, 1.0e5};                // kg/m³
inline constexpr TSpan SpecificHeatSpan{0.0, 1.0e6};           // J/(kg K)
inline constexpr TSpan HeightSpan{-1.0e4, 1.0e4};              // m
inline constexpr TSpan BoreSpan{0.0, 1.0e4};                   // mm
inline constexpr TSpan ShareSpan{0.0, 1.0};                    // an opening degree

// TDataStorage::ReadNumber for a quantity with a span no plant leaves (a temperature of
// 1e300 K): a value outside [Min, Max] gives Default and a line in the storage's LoadErrors, as
// one that is no number does; an absent key (a file of an earlier build) gives Default alone.
double ReadNumberIn(TDataStorage& AStorage, std::string_view Section, std::string_view Ident, double Default,
                    double Min, double Max);
inline double ReadNumberIn(TDataStorage& AStorage, std::string_view Section, std::string_view Ident, double Default,
                           TSpan Span) {
  return ReadNumberIn(AStorage, Section, Ident, Default, Span.Min, Span.Max);
}

} // namespace fp
