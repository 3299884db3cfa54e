#include "equations/CControlValve.h"

namespace fp {

TControlValve::TControlValve() = default;

std::unique_ptr<TFrostplannerComponent> TControlValve::Create() const { return std::make_unique<TControlValve>(); }

std::string TControlValve::ClassName() const { return "TControlValve"; }

} // namespace fp
