#include "properties/UFloatGuard.h"

namespace fp {

TFloatGuard::TFloatGuard() {
  std::fegetexceptflag(&FSaved, FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
}

TFloatGuard::~TFloatGuard() { std::fesetexceptflag(&FSaved, FE_ALL_EXCEPT); }

bool TFloatGuard::Faulted() const { return std::fetestexcept(ArithmeticFaults) != 0; }

bool TFloatGuard::Faulted(std::initializer_list<double> results) const {
  if (Faulted())
    return true;
  for (double value : results)
    if (!std::isfinite(value))
      return true;
  return false;
}

void TFloatGuard::Reset() { std::feclearexcept(FE_ALL_EXCEPT); }

TFloatFlagsScope::TFloatFlagsScope() { std::fegetexceptflag(&FSaved, FE_ALL_EXCEPT); }

TFloatFlagsScope::~TFloatFlagsScope() { std::fesetexceptflag(&FSaved, FE_ALL_EXCEPT); }

} // namespace fp
