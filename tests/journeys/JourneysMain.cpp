// The journeys' program: the application object made as the program's own main routine makes
// it, on Qt's offscreen platform (CTest sets it; a run by hand falls back to it too). Each
// journey starts and ends the program itself through the program's start-up.

#include <QApplication>

#include <gtest/gtest.h>

#include "app/CFrostplannerProgram.h"
#include "journeys/UserSimulator.h"

int main(int argc, char** argv) {
  // The simulator's seed decides which of its tests GoogleTest registers.
  fp::journey::TakeSimulatorArguments(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (fp::journey::SimulatorWalksAlone() && qgetenv("QT_QPA_PLATFORM") == "offscreen")
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" FP_SIMULATOR_SCREEN);
  QApplication application(argc, argv);
  fp::PrepareProgramApplication(application);
  return RUN_ALL_TESTS();
}
