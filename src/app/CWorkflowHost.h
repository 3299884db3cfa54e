#pragma once
// What the main window gives the workflows of the New tab's applications (the cold room, the
// evaporator valve station): the project, the new selections, the wizards' settings, and the
// window's tabs and progress bar. A workflow knows the window only through this; tests give
// their own.

#include <functional>
#include <string>

class QDialog;
class QWidget;

namespace fp {

class INewSelectionSession;
class TFrostplannerPresenter;
class TFrostplannerSelection;
class TNewSelectionPresenter;
class TUnitController;

struct TWorkflowHost {
  // The project and its numbering; required.
  TFrostplannerPresenter* Presenter = nullptr;
  // New selections and what they read of the session; nullptr: the workflow does nothing.
  TNewSelectionPresenter* NewSelection = nullptr;
  INewSelectionSession* Session = nullptr;
  // The units the wizards show; nullptr: the workflow does nothing.
  TUnitController* Units = nullptr;
  // The wizards' parent window.
  QWidget* DialogParent = nullptr;
  // Shows a wizard and answers its result; empty: exec().
  std::function<int(QDialog& Dialog)> RunModal;
  // A selection new in the project gets its tab, made active, and the tabs show.
  std::function<void(TFrostplannerSelection& Selection)> AddPage;
  // What a page shows changed its conditions (its wizard ran again): the overview follows.
  std::function<void()> ConditionsChanged;
  // The window's progress bar counts already (a project opening, the report's screens).
  std::function<bool()> ProgressShown;
  // Runs the window's events (repaints, timers; the user's input waits) between two parts of one
  // screen, so that a screen that takes long to make does not freeze the window; empty: none.
  std::function<void()> RunEvents;
  // Runs Work under the window's progress bar with Caption over Maximum steps (Work calls Step
  // after each).
  std::function<void(const std::string& Caption, int Maximum,
                     const std::function<void(const std::function<void()>& Step)>& Work)>
      RunWithProgress;
  // The busy cursor while the station's lines are made.
  std::function<void()> BeginBusy;
  std::function<void()> EndBusy;
};

} // namespace fp
