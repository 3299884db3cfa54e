// The kinds of selection whose screens the program enters at start-up.

#include <gtest/gtest.h>

#include "app/CFrostplannerProgram.h"
#include "ui/foundation/USelectionFrameRegistry.h"

namespace fp {
namespace {

TEST(SelectionScreens, TheValveStationSelectionIsShownOnItsPage) {
  ClearSelectionFrames();
  ASSERT_FALSE(HasSelectionFrame(TSelectionKind::skQVZ));
  RegisterSelectionScreens();
  EXPECT_TRUE(HasSelectionFrame(TSelectionKind::skQVZ));
  ClearSelectionFrames();
}

} // namespace
} // namespace fp
