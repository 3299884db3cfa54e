#pragma once
// The program holds pressures in Pa and temperatures in K throughout; catalogues, fits, stored
// files and screens give them in bar and degC.

namespace fp {

inline constexpr double PaPerBar = 1e5;
inline constexpr double ZeroCelsius = 273.15; // K

} // namespace fp
