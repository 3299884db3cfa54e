#pragma once
// A registry as at program start, for tests that count identifiers from 1.

#include <gtest/gtest.h>

#include "units/UConvUtils.h"
#include "units/UStdConvs.h"

namespace fp::test {

inline void StartWithEmptyRegistry() {
  UnregisterStandardUnits();
  ResetConvRegistry();
}

// Each test starts and leaves with an empty registry.
class EmptyRegistryTest : public ::testing::Test {
protected:
  void SetUp() override { StartWithEmptyRegistry(); }
  void TearDown() override { StartWithEmptyRegistry(); }
};

} // namespace fp::test
