// The test program of the sample-data check: one application object on Qt's offscreen platform
// (CTest sets it; a run by hand falls back to it too), which the program's start needs although
// no window opens; at the end the process-wide property service goes.

#include <QApplication>

#include <gtest/gtest.h>

#include "properties/CRefrigWrapper.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int result = RUN_ALL_TESTS();
  fp::FreeRefrigWrapperList();
  return result;
}
