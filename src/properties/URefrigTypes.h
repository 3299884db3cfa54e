#pragma once
// Small types of the refrigerant property layer that stored files name.

#include <array>
#include <string_view>

#include "properties/UEnumNames.h"

namespace fp {

// Which property library answers refrigerant queries.
enum class TRefrigerantEquationSet { resASEREP, resREFPROP };

template <>
struct TEnumInfo<TRefrigerantEquationSet> {
  static constexpr std::array<std::string_view, 2> Names{"resASEREP", "resREFPROP"};
};

} // namespace fp
