#pragma once
// A registry as at program start, for tests that count identifiers from 1.

#include "units/UConvUtils.h"
#include "units/UStdConvs.h"

namespace fp::test {

inline void StartWithEmptyRegistry() {
  UnregisterStandardUnits();
  ResetConvRegistry();
}

} // namespace fp::test
