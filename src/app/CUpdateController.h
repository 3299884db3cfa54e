#pragma once
// The main window's program information, its background update check and the notice an update
// raises, with the About menu's "Updates..." and "About Frostplanner2..." commands.

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "app/CUpdateStatusPresenter.h"
#include "session/CVersionHandler.h"

namespace fp {

class IMainThreadPoster;
class TFFrostplanner;
class TFormNewVersionNotification;

class TUpdateController {
public:
  // Puts the program information at the foot of the window's recent projects and readies the
  // check (it starts at the window's first showing).
  explicit TUpdateController(TFFrostplanner& Window);
  ~TUpdateController();
  TUpdateController(const TUpdateController&) = delete;
  TUpdateController& operator=(const TUpdateController&) = delete;

  // Ends a running update check and waits for it (the first step of shutting down).
  void EndUpdateCheck();
  TVersionHandler* VersionHandler() const { return FVersionHandler.get(); }
  // What the window says about updates, and its notice once an outcome raised it.
  TUpdateStatusPresenter& UpdateStatus() const { return *FUpdateStatus; }
  TFormNewVersionNotification* UpdateNotification() const;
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

  TFFrostplanner& FWindow;
  std::unique_ptr<IMainThreadPoster> FPoster;
  std::unique_ptr<TVersionHandler> FVersionHandler;
  std::unique_ptr<TUpdateStatusPresenter> FUpdateStatus;
  QPointer<TFormNewVersionNotification> FNotification;
};

} // namespace fp
