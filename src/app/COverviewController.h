#pragma once
// The Tools menu's two overviews: the operating-conditions overview, a window beside the main
// window that follows the selection the user looks at and opens where the user left it, and the
// products-and-refrigerants overview of the current preference set.

#include <QPointer>

#include <functional>
#include <string>

#include "app/DOpCondInfo.h"

class QDialog;
class QWidget;

namespace fp {

class IShellSession;
class TFrostplannerSelection;
class TSelectionFrame;
class TSessionPreferences;
class TUnitController;
class TUnitConvSetList;

// The name under which the session keeps where the user left the operating-conditions overview.
inline const std::string OpCondOverviewPlacementName = "OpCondOverview";

// What the main window gives its overviews. Tests give their own.
struct TOverviewHost {
  // The overviews' parent. Required.
  QWidget* Window = nullptr;
  // Keeps where the user left the overview. Required.
  IShellSession* Session = nullptr;
  // The units of the overview's figures; either nullptr: no operating-conditions overview.
  TUnitController* Units = nullptr;
  TUnitConvSetList* UnitSets = nullptr;
  TOverviewColumnStore Columns;
  // The current preference set's products; nullptr: the whole catalogue.
  TSessionPreferences* Preferences = nullptr;
  // Shows a modal dialog and answers its result; empty: exec().
  std::function<int(QDialog& Dialog)> RunModal;
  // The selection of the active tab, nullptr on "New".
  std::function<TFrostplannerSelection*()> ActiveSelection;
  // The screen of the active tab (made now if it waited), nullptr on "New".
  std::function<TSelectionFrame*()> ActiveFrame;
};

class TOverviewController {
public:
  explicit TOverviewController(TOverviewHost Host);

  // Shows or hides the operating-conditions overview; shown, it lists the active tab's selection.
  void ToggleOpCondOverview();
  // The overview follows the active tab (an evaporator valve station: the sub-page in view).
  void UpdateOpCondOverview();
  TOpCondInfoDlg* OpCondDialog() const { return FOpCondDlg; }
  // The session keeps where the overview stands while it is shown (the window's end).
  void KeepOpCondPlacement();
  // The products-and-refrigerants overview of the current preference set, modal.
  void ShowProductRefrigOverview();

private:
  TOverviewHost FHost;
  QPointer<TOpCondInfoDlg> FOpCondDlg;
};

} // namespace fp
