#pragma once
// The cold-room workflow of the main window: a new commercial cold room from the New tab through
// the cold-room wizard, the wizard again when the room's page asks for it, and the building of
// the room's page with its five sub-pages.

#include <functional>
#include <utility>

#include "app/CWorkflowHost.h"

namespace fp {

class TCCSelection;
class TCommercialColdRoom;
class TFrostplannerSelection;
class TFrameCommercialColdRoom;
class TSelectionFrame;
class TPreferences;
struct TColdRoomWizardServices;

// What the cold-room wizard opens with in this session: the catalogue, the regions with the
// user's country's region chosen, the connections the preference set shows, the help document.
TColdRoomWizardServices ColdRoomServices(const TPreferences& Preferences);

class TColdRoomController {
public:
  explicit TColdRoomController(TWorkflowHost Host) : FHost(std::move(Host)) {}

  // Makes Frame the page of Selection when they are this workflow's (the page built, its wizard
  // a step away); false, and nothing done, for any other.
  bool BuildPage(TSelectionFrame& Frame, TFrostplannerSelection& Selection);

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
  TWorkflowHost FHost;
};

} // namespace fp
