#include "equations/CStopValve.h"

namespace fp {

TStopValve::TStopValve() = default;

std::unique_ptr<TFrostplannerComponent> TStopValve::Create() const { return std::make_unique<TStopValve>(); }

std::string TStopValve::ClassName() const { return "TStopValve"; }

} // namespace fp
