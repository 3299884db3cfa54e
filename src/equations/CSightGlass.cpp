#include "equations/CSightGlass.h"

namespace fp {

std::unique_ptr<TFrostplannerComponent> TSightGlass::Create() const { return std::make_unique<TSightGlass>(); }

std::string TSightGlass::ClassName() const { return "TSightGlass"; }

} // namespace fp
