#pragma once
// Numbers read from a storage file for the model to calculate with.

#include <string_view>

#include "model/CDataStorage.h"

namespace fp {

// TDataStorage::ReadNumber for a quantity with a span no plant leaves (a temperature of
// 1e300 K): a value outside [Min, Max] gives Default and a line in the storage's LoadErrors, as
// one that is no number does; an absent key (a file of an earlier build) gives Default alone.
double ReadNumberIn(TDataStorage& AStorage, std::string_view Section, std::string_view Ident, double Default,
                    double Min, double Max);

} // namespace fp
