// The main window's commercial cold rooms: a new one from the New tab through the cold-room
// wizard, the wizard again when the cold-room page asks for it, and the building of the room's
// page with its five sub-pages under the window's progress bar, for a new, re-run, loaded or
// copied room.

#include <QApplication>
#include <QUrl>

#include "app/CColdRoomController.h"
#include "app/DCommercialColdRoom.h"
#include "app/CFrostplannerPresenter.h"
#include "app/CNewSelectionPresenter.h"
#include "app/UDesktopLauncher.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCountryAndRegion.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CFrostplannerProject.h"
#include "selections/USelectionContext.h"
#include "session/CPreferences.h"
#include "session/CProductVersionHandler.h"
#include "session/CSessionHandler.h"
#include "ui/station/FCommercialColdRoomApplication.h"

namespace fp {

namespace {

// Unit, controller, liquid line, suction line, room details.
constexpr int ColdRoomBuildSteps = 5;

constexpr const char* ColdRoomHelpFileName = "Cold Room Calculation and Component Selection.pdf";

} // namespace

TColdRoomWizardServices ColdRoomServices(const TPreferences& Preferences) {
  TColdRoomWizardServices services;
  services.Database = &GetCCPerformanceDB();
  services.Refrigerants = CondensingUnitRefrigerants;
  services.Connections = ColdRoomConnectionChoices(Preferences.FCopperDINSoldering, Preferences.FCopperANSISoldering);
  for (const std::string& region : CountryAndRegionList().CCRegions())
    if (!region.empty())
      services.Regions.push_back(region);
  if (HasSelectionContext() && !SelectionContext().CountryGlobal())
    services.CountryRegion = CountryAndRegionList().RegionCC(SelectionContext().CountryCode());
  services.HelpDocument = Session::exists() ? Session::get().ColdRoomHelpFile()
                                            : ProductVersionHandler().PFDir() + ColdRoomHelpFileName;
  services.OpenDocument = [](const std::string& FileName) {
    return DesktopLauncher().OpenUrl(QUrl::fromLocalFile(QString::fromStdString(FileName)).toString());
  };
  return services;
}

namespace {

// The wizard's own condensing-unit selection, made as a new one but kept out of the project.
std::unique_ptr<TCCSelection> WizardUnits(TNewSelectionPresenter& NewSelection) {
  std::unique_ptr<TCCSelection> units;
  NewSelection.CreateCCSelection(TSelectionKind::skCondensingUnit, true, &units);
  if (units != nullptr)
    units->SetSelectionName(fp::tr("Condensing unit"));
  return units;
}

} // namespace

bool TColdRoomController::RunColdRoomWizard(TCCSelection& Units, TCommercialColdRoom& Room, int Step,
                                       const std::function<void()>& LetGo) {
  if (FHost.Units == nullptr || FHost.Session == nullptr)
    return false;
  TCommercialColdRoomDlg wizard(FHost.DialogParent, *FHost.Units,
                                ColdRoomServices(FHost.Session->CurrentPreferences()));
  wizard.SetValues(Units, Room, Step);
  const int result = FHost.RunModal ? FHost.RunModal(wizard) : wizard.exec();
  if (result != QDialog::Accepted)
    return false;
  // Whatever shows the room lets go of its lines and unit candidates before they are replaced:
  // any paint from here on (a progress bar, a message box) must find nothing of them.
  if (LetGo)
    LetGo();
  // The room's lines are built anew from the wizard's values.
  Room.SubSystem().Clear();
  wizard.GetValues(Room);
  return true;
}

void TColdRoomController::NewColdRoom() {
  if (FHost.NewSelection == nullptr)
    return;
  std::unique_ptr<TCCSelection> units = WizardUnits(*FHost.NewSelection);
  if (units == nullptr)
    return;
  auto room = std::make_unique<TCommercialColdRoom>(TSelectionKind::skColdRoom);
  room->SetRefrigerant(units->OperatingConditions().Refrigerant());
  if (!RunColdRoomWizard(*units, *room, -1, {}))
    return;  // the room and the unit selection go; the counter stays
  room->SetSelectionName(fp::tr("Cold room") + " " + std::to_string(FHost.Presenter->NextCommColdRoomNumber()));
  TCommercialColdRoom& added = *room;
  FHost.Presenter->Project().AddSelection(std::move(room));
  FHost.AddPage(added);
}

void TColdRoomController::RerunColdRoomWizard(TSelectionFrame* Page, int Step) {
  auto* page = dynamic_cast<TFrameCommercialColdRoom*>(Page);
  TCommercialColdRoom* room = page != nullptr ? page->Room() : nullptr;
  if (room == nullptr || FHost.NewSelection == nullptr)
    return;
  std::unique_ptr<TCCSelection> units = WizardUnits(*FHost.NewSelection);
  if (units == nullptr)
    return;
  units->AssignOpCond(room->OperatingConditions());
  if (!RunColdRoomWizard(*units, *room, Step, [page] { page->ReleaseRoom(); }))
    return;
  // The page builds the room's lines anew from the wizard's values.
  BuildColdRoomPage(*page, *room);
  if (FHost.ConditionsChanged)
    FHost.ConditionsChanged();
}

bool TColdRoomController::BuildPage(TSelectionFrame& Frame, TFrostplannerSelection& Selection) {
  auto* page = dynamic_cast<TFrameCommercialColdRoom*>(&Frame);
  auto* room = dynamic_cast<TCommercialColdRoom*>(&Selection);
  if (page == nullptr || room == nullptr)
    return false;
  // A cold room is built with its five sub-pages; it asks for its wizard again here.
  page->OnRunWizard = [this, page](QObject*, int Step) { RerunColdRoomWizard(page, Step); };
  BuildColdRoomPage(*page, *room);
  return true;
}

void TColdRoomController::BuildColdRoomPage(TFrameCommercialColdRoom& Page, TCommercialColdRoom& Room) {
  FHost.Presenter->SetModified(true);
  const std::function<void()>& runEvents = FHost.RunEvents;
  if (FHost.ProgressShown && FHost.ProgressShown()) {
    // One screen among others that a progress already counts (the report's, an opening's): its
    // bar stays, but a room takes longer than the window may freeze, so the window runs its
    // events between the room's parts too.
    BuildColdRoomPageContents(Page, Room, runEvents, runEvents);
    return;
  }
  FHost.RunWithProgress(fp::tr("Creating application"), ColdRoomBuildSteps, [&](const std::function<void()>& Step) {
    BuildColdRoomPageContents(
        Page, Room,
        [&Step] {
          Step();
          QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        runEvents);
  });
}

} // namespace fp
