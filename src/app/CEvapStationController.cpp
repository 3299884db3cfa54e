// The main window's industrial evaporator valve stations: a new one from the New tab through its
// wizard, the wizard again when the application page asks for it, and the building of the page
// with its line pages and chart under the window's progress bar.

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "app/CEvapStationController.h"
#include "app/DEvaporatorValveStation.h"
#include "app/CFrostplannerPresenter.h"
#include "app/CNewSelectionPresenter.h"
#include "app/UEvaporatorValveStationWizard.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CIndustrialValveStation.h"
#include "selections/UCommonFunctions.h"
#include "selections/USelectionContext.h"
#include "session/CPreferences.h"
#include "ui/station/FIndustrialValveApplication.h"
#include "units/CUnitController.h"

namespace fp {

namespace {

std::vector<TEvapRefrigerant> SessionRefrigerants() {
  std::vector<TEvapRefrigerant> all;
  if (HasSelectionContext()) {
    const TVarnoltRefrigerantList& list = SelectionContext().MasterRefrigerantList();
    for (int i = 0; i < list.Count(); ++i)
      if (list.Items(i).Allowed())
        all.push_back({list.Items(i).RNumber(), list.Items(i).TotalName()});
  }
  const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo("QVZ", 500);
  return QVZRefrigerants(all, usage);
}

// The wizard's conditions line with the station's conditions, in the defrost system of its
// plant.
void PrepareWizardLine(TACSelectionLine& Line, const TIndustrialValveStation& Station) {
  Line.AssignOpCond(TLineType::ltHGDefrostLine, Station.OperatingConditions());
  Line.OperatingConditions().SystemType =
      Station.SystemType == TSystemType::stPump ? TSystemType::stPumpDefrost : TSystemType::stGravityDefrost;
  Line.UpdateSystemOpCond();
}

} // namespace

bool TEvapStationController::RunEvaporatorValveStationWizard(TACSelectionLine& Line, TIndustrialValveStation& Station,
                                                     int Step, const std::function<void()>& LetGo) {
  if (FHost.Units == nullptr || FHost.Session == nullptr)
    return false;
  const TPreferences& prefs = FHost.Session->CurrentPreferences();
  TEvaporatorValveStationDlg wizard(FHost.DialogParent, *FHost.Units, SessionRefrigerants(),
                                    EvapConnectionChoices(prefs.FSteelDINButtWeld, prefs.FStainlessDINButtWeld,
                                                          prefs.FSteelANSIButtWeld, prefs.FSteelANSISocketWeld,
                                                          [](int Code) { return ComponentFunctionToString(Code); }));
  wizard.SetValues(Line, Station, Step);
  const int result = FHost.RunModal ? FHost.RunModal(wizard) : wizard.exec();
  if (result != QDialog::Accepted)
    return false;
  // Whatever shows the station lets go of its lines before they are replaced: any paint from
  // here on (a progress bar, a message box) must find nothing of them.
  if (LetGo)
    LetGo();
  // The station's lines are built anew from the wizard's values.
  Station.SubSystem().Clear();
  wizard.GetValues(Station);
  if (FHost.BeginBusy)
    FHost.BeginBusy();
  Station.UpdateLines();
  if (FHost.EndBusy)
    FHost.EndBusy();
  return true;
}

void TEvapStationController::NewEvaporatorValveStation() {
  if (FHost.NewSelection == nullptr)
    return;
  std::unique_ptr<TACSelectionLine> line = FHost.NewSelection->CreateDetachedLineSelection(TSelectionKind::skIndEvapValveStation);
  line->OperatingConditions().SystemType = TSystemType::stPumpDefrost;
  line->Line().SetLineType(TLineType::ltHGDefrostLine);
  line->SingleComponentSelection = false;
  const std::string caption = fp::tr("Evaporator valve station");
  line->SetSelectionName(caption + " " + std::to_string(FHost.Presenter->EvapValveStationCount() + 1));
  FHost.NewSelection->AdjustHotGasDefrostConditions(*line);

  auto station = std::make_unique<TIndustrialValveStation>(TSelectionKind::skIndEvapValveStation);
  station->SystemType = TSystemType::stPump;
  station->SetRefrigerant(line->OperatingConditions().Refrigerant());
  if (!RunEvaporatorValveStationWizard(*line, *station, -1, {}))
    return;  // the station and the line go; the counter stays
  station->SetSelectionName(caption + " " + std::to_string(FHost.Presenter->NextEvapValveStationNumber()));
  TIndustrialValveStation& added = *station;
  FHost.Presenter->Project().AddSelection(std::move(station));
  FHost.AddPage(added);
}

void TEvapStationController::RerunEvaporatorValveStationWizard(TSelectionFrame* Page, int Step) {
  auto* page = dynamic_cast<TFrameIndustrialValveApplication*>(Page);
  if (page == nullptr || page->Station() == nullptr)
    return;
  TIndustrialValveStation& station = *page->Station();
  TACSelectionLine line(TSelectionKind::skIndEvapValveStation);
  line.SingleComponentSelection = false;
  PrepareWizardLine(line, station);
  if (!RunEvaporatorValveStationWizard(line, station, Step, [page] { page->ReleaseStation(); }))
    return;
  BuildEvaporatorValveStationPage(*page, station);
  if (FHost.ConditionsChanged)
    FHost.ConditionsChanged();
}

bool TEvapStationController::BuildPage(TSelectionFrame& Frame, TFrostplannerSelection& Selection) {
  auto* page = dynamic_cast<TFrameIndustrialValveApplication*>(&Frame);
  auto* station = dynamic_cast<TIndustrialValveStation*>(&Selection);
  if (page == nullptr || station == nullptr)
    return false;
  // An evaporator valve station is built with its line pages and chart; it asks for its wizard
  // again here.
  page->OnRunWizard = [this, page](QObject*, int Step) { RerunEvaporatorValveStationWizard(page, Step); };
  // The line pages and chart made when first needed write into the station what a station made
  // at once writes while its tab is first shown: a change of the project only where that differs
  // from what its file holds.
  page->MakingPages = [this](const std::function<void()>& Make) {
    if (FHost.Presenter != nullptr)
      FHost.Presenter->MakeScreenOf(Make);
    else
      Make();
  };
  BuildEvaporatorValveStationPage(*page, *station);
  return true;
}

void TEvapStationController::BuildEvaporatorValveStationPage(TFrameIndustrialValveApplication& Page,
                                                     TIndustrialValveStation& Station) {
  FHost.Presenter->SetModified(true);
  FHost.RunWithProgress(fp::tr("Creating application"), Station.SubSystem().Count(),
                  [&](const std::function<void()>& Step) {
                    BuildIndustrialValveApplication(Page, Station, fp::tr("Defrost pressure graph"), Step,
                                                    FHost.RunEvents);
                  });
}

} // namespace fp
