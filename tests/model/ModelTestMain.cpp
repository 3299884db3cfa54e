// The test program of the system model: registers the line-component classes of the model, as the
// program's start-up does, then runs the tests.

#include <gtest/gtest.h>

#include "model/CLine.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  fp::RegisterModelLineComponentClasses();
  const int result = RUN_ALL_TESTS();
  fp::UnregisterLineComponentClasses();
  return result;
}
