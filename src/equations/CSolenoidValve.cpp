#include "equations/CSolenoidValve.h"

namespace fp {

TSolenoidValve::TSolenoidValve() { FCanBeExpansionValve = false; }

std::unique_ptr<TFrostplannerComponent> TSolenoidValve::Create() const { return std::make_unique<TSolenoidValve>(); }

std::string TSolenoidValve::ClassName() const { return "TSolenoidValve"; }

} // namespace fp
