#pragma once
// The main window's program information, its background update check and the notice an update
// raises, with the About menu's "Updates..." and "About Frostplanner2..." commands.

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CUpdateStatusPresenter.h"
#include "app/DAutomaticUpdates.h"
#include "session/CVersionHandler.h"

class QDialog;
class QWidget;

namespace fp {

class IMainThreadPoster;
class TDatabaseVersionList;
class TFormNewVersionNotification;
class TProgramInfoPanel;

// What the update check and the program information are given by start-up.
struct TUpdateServices {
  // The address (empty: the check never runs, as a build names none), the versions, the marker
  // file beside the program and the user's setting; the Updates command shows the same.
  TAutomaticUpdatesContext Check;
  // The program file whose age counts and which a database update starts again; empty: the
  // running program's.
  std::string ProgramFile;
  // Writes the session file before a restart (it records the downloaded databases).
  std::function<void()> SaveSession;
  // Ends the program the normal way, without asking to save again; empty: the window closes
  // so.
  std::function<void()> Quit;
  // The program is started again with Arguments once this one has ended; empty: the program
  // file is started at once.
  std::function<bool(const std::vector<std::string>& Arguments)> RestartAfterEnd;
};

// What the main window gives its update check. Tests give their own.
struct TUpdateHost {
  // The window: the parent of the notice and the dialogs, where the notice stands, and where
  // the check's outcome is handed to the window's thread. Required.
  QWidget* Window = nullptr;
  // The column the program information stands at the foot of. Required.
  QWidget* InfoColumn = nullptr;
  // The local databases the check compares; nullptr: no update check.
  TDatabaseVersionList* DatabaseVersions = nullptr;
  // The save question before a restart; true: go on.
  std::function<bool()> CanClose;
  // Closes the window without asking to save again (an update's end without Quit).
  std::function<void()> CloseAnswered;
  // Shows a modal dialog and answers its result; empty: exec().
  std::function<int(QDialog& Dialog)> RunModal;
};

class TUpdateController {
public:
  // Puts the program information at the foot of the window's recent projects and readies the
  // check (it starts at the window's first showing).
  TUpdateController(TUpdateServices Services, TUpdateHost Host);
  ~TUpdateController();
  TUpdateController(const TUpdateController&) = delete;
  TUpdateController& operator=(const TUpdateController&) = delete;

  // Ends a running update check and waits for it (the first step of shutting down).
  void EndUpdateCheck();
  TVersionHandler* VersionHandler() const { return FVersionHandler.get(); }
  // What the window says about updates, and its notice once an outcome raised it.
  TUpdateStatusPresenter& UpdateStatus() const { return *FUpdateStatus; }
  TFormNewVersionNotification* UpdateNotification() const;
  // The program information at the foot of the recent projects. It is one of the window's
  // widgets and must go before this controller: it shows the update status.
  TProgramInfoPanel* InfoPanel() const;
  // Starts the background check (the Updates command, once automatic updates were switched on);
  // nothing without an update address.
  void StartUpdateCheck();
  // The first showing: the check starts when it may, else old files show the way to the web site.
  void StartUpdatesAtShow();
  // The About menu's "Updates..." and "About Frostplanner2..." commands.
  void RunUpdates();
  void ShowAbout();

private:
  std::vector<std::string> UpdateCheckedFiles() const;
  void ShowUpdateNotice(TUpdateNotice Notice);

  TUpdateServices FServices;
  TUpdateHost FHost;
  QPointer<TProgramInfoPanel> FInfoPanel;
  std::unique_ptr<IMainThreadPoster> FPoster;
  std::unique_ptr<TVersionHandler> FVersionHandler;
  std::unique_ptr<TUpdateStatusPresenter> FUpdateStatus;
  QPointer<TFormNewVersionNotification> FNotification;
};

} // namespace fp
