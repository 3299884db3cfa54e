#pragma once
// "Updates": whether the program looks for new versions by itself, a manual check (run on a
// worker thread while the status counts dots), the sign-up for update mails and the way to the
// web site. After OK the caller stores the automatic-updates choice and, when an update is
// ready, installs it. The rules live in TAutomaticUpdatesPresenter.

#include <QDialog>

#include <memory>
#include <string>
#include <thread>

#include "app/CAutomaticUpdatesPresenter.h"
#include "app/FNewVersionNotification.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace fp {

class TDatabaseVersionList;
class TURLLabel;
class TvrxEMailLabel;

// What the dialog shows and checks with.
struct TAutomaticUpdatesContext {
  // The local databases the check compares and records downloads in (not owned).
  TDatabaseVersionList* DatabaseVersions = nullptr;
  std::string BuildVersion;
  std::string DisplayVersion;
  std::string DBVersion;
  // The marker file beside the program turns the automatic check off for good.
  bool NoAutoUpdate = false;
  bool AutomaticUpdates = true;
  // The update server's base address; empty: no check (the group is hidden as with the marker).
  std::string UpdateAddress;
  // Where downloads go; empty: the system's temporary folder.
  std::string TempFolder;
};

class TAutomaticUpdatesDlg : public QDialog {
  Q_OBJECT
public:
  explicit TAutomaticUpdatesDlg(TAutomaticUpdatesContext Context, QWidget* Parent = nullptr);
  // Cancels a running check and waits for its thread.
  ~TAutomaticUpdatesDlg() override;

  // The check button.
  void BtnCheckClick();
  // The sign-up button.
  void BtnSignUpClick();
  // Every text of the dialog in the active language.
  void retranslate();

  const TAutomaticUpdatesPresenter& Presenter() const { return FPresenter; }
  // After OK: what the session's automatic-updates setting becomes.
  bool AutomaticChecked() const;
  bool NewVersionReady() const { return FPresenter.NewVersionReady(); }
  bool JustDBUpdate() const { return FPresenter.JustDBUpdate(); }
  // The automatic-updates group is offered (a check is possible at all).
  bool CheckOffered() const { return !FContext.NoAutoUpdate && !FContext.UpdateAddress.empty(); }

  QLabel* LblVersion = nullptr;
  QGroupBox* GBAutomatic = nullptr;
  QCheckBox* CBAutomatic = nullptr;
  QPushButton* BtnCheck = nullptr;
  QLabel* LblStatus = nullptr;
  QGroupBox* GBEmail = nullptr;
  QLabel* LblEmailText[4] = {};
  TvrxEMailLabel* LblUnsubscribe = nullptr;
  QLabel* LblFirstName = nullptr;
  QLineEdit* EditFirstName = nullptr;
  QLabel* LblLastName = nullptr;
  QLineEdit* EditLastName = nullptr;
  QLabel* LblEmail = nullptr;
  QLineEdit* EditEmail = nullptr;
  QPushButton* BtnSignUp = nullptr;
  QLabel* LblSignUpNotes[3] = {};
  TURLLabel* LblNewsletter = nullptr;
  QGroupBox* GBManual = nullptr;
  QLabel* LblManual = nullptr;
  TURLLabel* LblWebSite = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QTimer* TimerCheck = nullptr;

signals:
  // The manual check has ended and the dialog shows its result.
  void checkFinished();

private:
  void TimerCheckTimer();
  void FinishCheck(const TUpdateCheckResult& Result);
  void ShowState();
  // Waits for the worker and frees the checker.
  void EndWorker();

  TAutomaticUpdatesContext FContext;
  TAutomaticUpdatesPresenter FPresenter;
  std::unique_ptr<IMainThreadPoster> FPoster;
  std::unique_ptr<TVersionHandler> FChecker;
  std::thread FWorker;
};

// What the "Updates..." command needs of the main window and the session.
struct TUpdatesCommandHooks {
  // The session's automatic-updates setting, written after OK.
  std::function<void(bool On)> SetAutomaticUpdates;
  // The main window's background check.
  std::function<void()> StartBackgroundCheck;
  // The install route of an update the dialog got ready.
  TInstallSteps Install;
};

// The "Updates..." command: the dialog, modally. After OK an update it got ready is installed;
// otherwise, when automatic updates were switched on, the background check starts (once).
// Cancel changes nothing.
void RunUpdatesCommand(const TAutomaticUpdatesContext& Context, const TUpdatesCommandHooks& Hooks,
                       QWidget* Parent = nullptr);

} // namespace fp

