// The kinds of selection whose screens the program enters at start-up.

#include <gtest/gtest.h>

#include <memory>

#include "app/CFrostplannerProgram.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCommercialColdRoom.h"
#include "session/CResultColumns.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/USelectionFrameRegistry.h"
#include "ui/line/FNewComponent.h"
#include "ui/line/FNewEjector.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/station/FCommercialColdRoomApplication.h"

namespace fp {
namespace {

// The registry of selection frames outlives a single test, so it is emptied first: the check
// before registration would otherwise pass or fail by what ran earlier. Emptying it again at the
// end leaves nothing registered for the next test.
TEST(SelectionScreens, TheValveStationSelectionIsShownOnItsPage) {
  ClearSelectionFrames();
  ASSERT_FALSE(HasSelectionFrame(TSelectionKind::skQVZ));
  RegisterSelectionScreens();
  EXPECT_TRUE(HasSelectionFrame(TSelectionKind::skQVZ));
  ClearSelectionFrames();
}

TEST(SelectionScreens, ASingleComponentIsShownOnTheEjectorPageOrOnTheGeneralComponentPage) {
  // What start-up installs before any screen is made: the unit controller and the columns.
  struct TModule {
    // Installed in a constructor and removed in a destructor, so the module also goes when a
    // failed ASSERT leaves the test early. Declared before the frames, it outlives each of them.
    TModule() { SetMainDataModule(std::make_unique<TMainDataModule>(TMainDataModuleOptions{})); }
    ~TModule() { SetMainDataModule(nullptr); }
  } module;
  // The services hold only a pointer to this list, so it has to be declared before the scope that
  // installs them and is destroyed after it.
  TColumnHandlerList columns;
  TLineScreenServices services;
  services.ResultColumns = &columns;
  const TScopedLineScreenServices scope(std::move(services));
  ClearSelectionFrames();
  RegisterSelectionScreens();
  const struct {
    TACComponentSelectionType Type;
    bool Ejector;
  } cases[] = {{TACComponentSelectionType::stEjector, true},
               {TACComponentSelectionType::stSolenoidValve, false},
               {TACComponentSelectionType::stCstInletPressure, false},
               {TACComponentSelectionType::stPiping, false}};
  for (const auto& c : cases) {
    // The line is declared before its frame, so the frame is destroyed first and never outlives
    // the selection it was created for.
    TACSelectionLine line(TSelectionKind::skSingleComponent);
    line.SingleComponentSelection = true;
    line.SingleComponentSelectionType = c.Type;
    std::unique_ptr<TSelectionFrame> frame(CreateSelectionFrame(line, nullptr));
    ASSERT_NE(frame, nullptr) << static_cast<int>(c.Type);
    // Both casts are checked, so each type must give one page and not the other: stEjector expects
    // true here and false below, stPiping the reverse.
    EXPECT_EQ(dynamic_cast<TFrameNewEjector*>(frame.get()) != nullptr, c.Ejector) << static_cast<int>(c.Type);
    EXPECT_EQ(dynamic_cast<TFrameNewComponent*>(frame.get()) != nullptr, !c.Ejector) << static_cast<int>(c.Type);
  }
  ClearSelectionFrames();
}

TEST(SelectionScreens, AColdRoomIsShownOnItsApplicationPage) {
  struct TModule {
    TModule() { SetMainDataModule(std::make_unique<TMainDataModule>(TMainDataModuleOptions{})); }
    ~TModule() { SetMainDataModule(nullptr); }
  } module;
  ClearSelectionFrames();
  RegisterSelectionScreens();
  // Like the line above, the room must outlive the frame made for it.
  TCommercialColdRoom room;
  std::unique_ptr<TSelectionFrame> frame(CreateSelectionFrame(room, nullptr));
  EXPECT_NE(dynamic_cast<TFrameCommercialColdRoom*>(frame.get()), nullptr);
  ClearSelectionFrames();
}

} // namespace
} // namespace fp
