// The test program of the selections: registers the classes that catalogue products, loaded lines
// and loaded selections are created from, as the program's start-up does, then runs the tests.

#include <gtest/gtest.h>

#include "equations/CSVLossElement.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCCSelection.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CELSelection.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/CIndustrialValveStation.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  fp::RegisterSVLossElementClasses();
  fp::RegisterModelLineComponentClasses();
  fp::RegisterEquationLineComponentClasses();
  fp::RegisterCCSelectionClass();
  fp::RegisterELSelectionClass();
  fp::RegisterLineSelectionClasses();
  fp::RegisterIndustrialValveStationClass();
  fp::RegisterCommercialColdRoomClass();
  const int result = RUN_ALL_TESTS();
  fp::UnregisterSelectionClasses();
  fp::UnregisterLineComponentClasses();
  fp::UnregisterSVLossElementClasses();
  return result;
}
