// The test program of the valve-station screens: one application object for every widget test
// on Qt's offscreen platform (CTest sets it; a run by hand falls back to it too), with the
// program's fonts, and the classes that catalogue products and line selections are created from.

#include <QApplication>

#include <gtest/gtest.h>

#include "equations/CSVLossElement.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "properties/CRefrigWrapper.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerSelection.h"
#include "ui/foundation/UProgramFonts.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  fp::ApplyProgramFonts(application);
  fp::RegisterSVLossElementClasses();
  fp::RegisterModelLineComponentClasses();
  fp::RegisterEquationLineComponentClasses();
  fp::RegisterLineSelectionClasses();
  const int result = RUN_ALL_TESTS();
  fp::UnregisterSelectionClasses();
  fp::UnregisterLineComponentClasses();
  fp::UnregisterSVLossElementClasses();
  fp::FreeRefrigWrapperList();
  return result;
}
