// The test program of the session: runs the tests, then ends what the session's start-up made
// process-wide (the session itself, the property service its operating conditions use).

#include <gtest/gtest.h>

#include "properties/CRefrigWrapper.h"
#include "session/CSessionHandler.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  fp::Session::destroy();
  fp::ResetProductVersionHandler();
  fp::FreeRefrigWrapperList();
  return result;
}
