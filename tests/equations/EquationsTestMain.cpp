// The test program of the component equations: registers the classes that loaded lists are
// recreated from, as the program's start-up does, then runs the tests.

#include <gtest/gtest.h>

#include "equations/CSVLossElement.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  fp::RegisterSVLossElementClasses();
  const int result = RUN_ALL_TESTS();
  fp::UnregisterSVLossElementClasses();
  return result;
}
