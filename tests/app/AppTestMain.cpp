// The test program of the application shell: one application object for the dialog tests on
// Qt's offscreen platform (CTest sets it; a run by hand falls back to it too), with the program's
// fonts and the preference pages, both through the routines the program's start-up calls; at
// the end the process-wide pictures and property service go.

#include <QApplication>

#include <gtest/gtest.h>

#include "app/UPreferencePages.h"
#include "properties/CRefrigWrapper.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UProgramFonts.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  fp::ApplyProgramFonts(application);
  fp::RegisterPreferencePages();
  const int result = RUN_ALL_TESTS();
  fp::SetImagesDataModule(nullptr);
  fp::FreeRefrigWrapperList();
  return result;
}
