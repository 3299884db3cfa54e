// The test program of the screen foundations: one application object for every widget test, on
// Qt's offscreen platform (CTest sets it; a run by hand falls back to it too), with the program's
// fonts.

#include <QApplication>

#include <gtest/gtest.h>

#include "ui/foundation/UProgramFonts.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  fp::ApplyProgramFonts(application);
  return RUN_ALL_TESTS();
}
