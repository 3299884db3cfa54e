// The test program of the compressor screens: one application object for every widget test, on
// Qt's offscreen platform (CTest sets it; a run by hand falls back to it too), with the program's
// fonts and the compressor selection class registered as the start-up registers it.

#include <QApplication>

#include <gtest/gtest.h>

#include "selections/CCCSelection.h"
#include "selections/CFrostplannerSelection.h"
#include "ui/foundation/UProgramFonts.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  fp::ApplyProgramFonts(application);
  fp::RegisterCCSelectionClass();
  const int result = RUN_ALL_TESTS();
  fp::UnregisterSelectionClasses();
  return result;
}
