#pragma once
// The evaporator-station workflow of the main window: a new industrial evaporator valve station
// from the New tab through its wizard, the wizard again when the application page asks for it,
// and the building of the page with its line pages and chart.

#include <functional>
#include <utility>

#include "app/CWorkflowHost.h"

namespace fp {

class TACSelectionLine;
class TFrostplannerSelection;
class TFrameIndustrialValveApplication;
class TIndustrialValveStation;
class TSelectionFrame;

class TEvapStationController {
public:
  explicit TEvapStationController(TWorkflowHost Host) : FHost(std::move(Host)) {}

  // Makes Frame the page of Selection when they are this workflow's (the page built, its wizard
  // a step away); false, and nothing done, for any other.
  bool BuildPage(TSelectionFrame& Frame, TFrostplannerSelection& Selection);

  // The New tab's evaporator valve station: the wizard, then the station and its page.
  void NewEvaporatorValveStation();
  // Runs the wizard over Station from Step on the line Line (its conditions); true after OK,
  // when the station holds the wizard's values. LetGo runs after OK, before the station's lines
  // are replaced: the page that shows them empties itself there.
  bool RunEvaporatorValveStationWizard(TACSelectionLine& Line, TIndustrialValveStation& Station, int Step,
                                       const std::function<void()>& LetGo);
  // The application page asks for its wizard again.
  void RerunEvaporatorValveStationWizard(TSelectionFrame* Page, int Step);
  // Fills the application page on a tab with its station, showing the progress.
  void BuildEvaporatorValveStationPage(TFrameIndustrialValveApplication& Page, TIndustrialValveStation& Station);

private:
  TWorkflowHost FHost;
};

} // namespace fp
