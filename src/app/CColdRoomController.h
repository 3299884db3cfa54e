#pragma once
// The cold-room workflow of the main window: a new commercial cold room from the New tab through
// the cold-room wizard, the wizard again when the room's page asks for it, and the building of
// the room's page with its five sub-pages.

#include <functional>

namespace fp {

class TCCSelection;
class TCommercialColdRoom;
class TFFrostplanner;
class TFrameCommercialColdRoom;
class TSelectionFrame;

class TColdRoomController {
public:
  explicit TColdRoomController(TFFrostplanner& Window) : FWindow(Window) {}

  // The New tab's cold room: a condensing-unit selection of its own for the wizard, then the
  // room, its number and its page.
  void NewColdRoom();
  // Runs the cold-room wizard over Room from Step with the unit selection Units (its conditions);
  // true after OK, when the room holds the wizard's values. LetGo runs after OK, before the
  // room's lines and unit are replaced: the page that shows them empties itself there.
  bool RunColdRoomWizard(TCCSelection& Units, TCommercialColdRoom& Room, int Step, const std::function<void()>& LetGo);
  // The cold-room page asks for its wizard again.
  void RerunColdRoomWizard(TSelectionFrame* Page, int Step);
  // Fills the cold-room page on a tab with its room (the room's lines built anew, the five
  // sub-pages, the summary or the manual view), showing the progress.
  void BuildColdRoomPage(TFrameCommercialColdRoom& Page, TCommercialColdRoom& Room);

private:
  TFFrostplanner& FWindow;
};

} // namespace fp
