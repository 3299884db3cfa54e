// The Tools menu's overviews of the main window.

#include "app/COverviewController.h"

#include <optional>

#include "app/DProductRefrig.h"
#include "app/UShellSession.h"
#include "catalogue/CPerformanceDB.h"
#include "compressors/CCCPerformanceDB.h"
#include "selections/USelectionContext.h"
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/station/FIndustrialValveApplication.h"

namespace fp {

TOverviewController::TOverviewController(TOverviewHost Host) : FHost(std::move(Host)) {}

// The dialog is made at the first call and then only hidden and shown again, so later calls reuse
// it. Without units or unit sets nothing is made, and the other methods then find no dialog.
void TOverviewController::ToggleOpCondOverview() {
  if (FHost.Units == nullptr || FHost.UnitSets == nullptr)
    return;
  if (!FOpCondDlg)
    FOpCondDlg = new TOpCondInfoDlg(*FHost.Units, *FHost.UnitSets, FHost.Columns, FHost.Window);
  if (FOpCondDlg->isVisible()) {
    // The placement is taken before hide(), while the window still stands where the user put it.
    FHost.Session->SetWindowPlacement(OpCondOverviewPlacementName, WindowPlacementText(CurrentPlacement(*FOpCondDlg)));
    FOpCondDlg->hide();
    return;
  }
  // The overview opens where the user left it (in this run or the last), else beside its rows.
  const std::optional<TWindowPlacement> placement =
      ParseWindowPlacement(FHost.Session->WindowPlacement(OpCondOverviewPlacementName));
  FOpCondDlg->show();
  FOpCondDlg->UpdateOpCond(FHost.ActiveSelection());
  // The size is set after the rows are filled in, because AutoSizeWindow has to measure them. A
  // stored placement wins over it and is then fitted to the screen.
  if (placement) {
    FOpCondDlg->setGeometry(placement->Normal);
    FitWindowToScreen(*FOpCondDlg);
  } else {
    FOpCondDlg->AutoSizeWindow();
  }
}

void TOverviewController::ShowProductRefrigOverview() {
  TProductRefrigDlg dialog(FHost.Window);
  TProductRefrigSources sources;
  sources.Catalogue = &GetPerformanceDB();
  const TPreferences* current = FHost.Preferences != nullptr ? FHost.Preferences->CurrentPreferences() : nullptr;
  // Without a current preference set these sources keep their defaults.
  if (current != nullptr) {
    sources.Families = current->FACSelectedFamiliesList.get();
    sources.IncQVZ = current->FIncludeQVZ;
    sources.IncludeDiscontinued = current->FIncludeDiscontinued;
  }
  std::string user, password;
  if (HasSelectionContext()) {
    // Asks for the context at each call instead of holding a reference to it.
    sources.ValidInfoCode = [](const TInfoCode& Code) { return SelectionContext().ValidInfoCode(Code); };
    user = SelectionContext().UserName();
    password = SelectionContext().Password();
  }
  sources.Compressors = VisibleCCModels(GetCCPerformanceDB().AllCompressors(), user, password);
  sources.CondensingUnits = VisibleCCModels(GetCCPerformanceDB().AllCondunits(), user, password);
  dialog.FillGrid(sources);
  if (FHost.RunModal)
    FHost.RunModal(dialog);
  else
    dialog.exec();
}

void TOverviewController::UpdateOpCondOverview() {
  // FOpCondDlg is a QPointer and turns null if the dialog is destroyed, for example together with
  // its parent window. A hidden overview is not updated; ToggleOpCondOverview fills it when it is
  // shown.
  if (!FOpCondDlg || !FOpCondDlg->isVisible())
    return;
  // An evaporator valve station shows the conditions of the sub-page the user looks at.
  if (auto* application = dynamic_cast<TFrameIndustrialValveApplication*>(FHost.ActiveFrame()))
    FOpCondDlg->UpdateOpCond(application->CurrentSelection());
  else
    FOpCondDlg->UpdateOpCond(FHost.ActiveSelection());
}

void TOverviewController::KeepOpCondPlacement() {
  // A hidden overview needs no saving here, as ToggleOpCondOverview stored its placement when
  // hiding it.
  if (FOpCondDlg && FOpCondDlg->isVisible())
    FHost.Session->SetWindowPlacement(OpCondOverviewPlacementName, WindowPlacementText(CurrentPlacement(*FOpCondDlg)));
}

} // namespace fp
