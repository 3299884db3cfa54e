// The main window's program information, its background update check and the notice an update
// raises.

#include <QCoreApplication>
#include <QLayout>

#include "app/CUpdateController.h"

#include "app/DAboutFrostplanner.h"
#include "app/DAutomaticUpdates.h"
#include "app/FNewVersionNotification.h"
#include "app/FProgramInfoPanel.h"
#include "app/UProgramInfo.h"
#include "app/UQtMainThreadPoster.h"
#include "model/UUserInteraction.h"
#include "session/CDatabaseVersionList.h"
#include "session/CSessionHandler.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

TUpdateController::TUpdateController(TUpdateServices Services, TUpdateHost Host)
    : FServices(std::move(Services)), FHost(std::move(Host)) {
  if (FHost.DatabaseVersions != nullptr) {
    FPoster = std::make_unique<TQtMainThreadPoster>(*FHost.Window);
    FVersionHandler = std::make_unique<TVersionHandler>(*FHost.DatabaseVersions, *FPoster);
  }
  const TUpdateServices& update = FServices;
  FUpdateStatus = std::make_unique<TUpdateStatusPresenter>([this] { return UpdateCheckedFiles(); });
  FInfoPanel =
      new TProgramInfoPanel(*FUpdateStatus, update.Check.DisplayVersion, update.Check.DBVersion, FHost.InfoColumn);
  // The column has its margins already: the information lines up with its heading.
  FInfoPanel->layout()->setContentsMargins(0, 8, 0, 0);
  FHost.InfoColumn->layout()->addWidget(FInfoPanel);
  FUpdateStatus->OnNotice = [this](TUpdateNotice Notice) { ShowUpdateNotice(Notice); };
  if (!FVersionHandler)
    return;
  if (!update.Check.UpdateAddress.empty()) {
    FVersionHandler->SetVersionFileURL(VersionFileURL(update.Check.UpdateAddress));
    FVersionHandler->SetURLPath(UpdateFolderURL(update.Check.UpdateAddress));
  }
  FVersionHandler->SetBuildVersion(update.Check.BuildVersion);
  BindUpdateStatus(*FVersionHandler, *FUpdateStatus);
}

TUpdateController::~TUpdateController() = default;

void TUpdateController::EndUpdateCheck() {
  if (FVersionHandler)
    FVersionHandler->TerminateTask();
}

TProgramInfoPanel* TUpdateController::InfoPanel() const { return FInfoPanel.data(); }

TFormNewVersionNotification* TUpdateController::UpdateNotification() const { return FNotification.data(); }

std::vector<std::string> TUpdateController::UpdateCheckedFiles() const {
  const std::string& program = FServices.ProgramFile;
  std::vector<std::string> files{program.empty() ? QCoreApplication::applicationFilePath().toStdString() : program};
  if (const TDatabaseVersionList* databases = FHost.DatabaseVersions)
    for (int i = 0; i < databases->Count(); ++i)
      files.push_back(databases->Items(i).FileName);
  return files;
}

void TUpdateController::StartUpdatesAtShow() {
  const TAutomaticUpdatesContext& check = FServices.Check;
  if (FUpdateStatus->Start({check.NoAutoUpdate, !check.UpdateAddress.empty(), check.AutomaticUpdates}))
    StartUpdateCheck();
}

void TUpdateController::StartUpdateCheck() {
  // A build without an update address never reaches the network, whoever asks.
  if (FVersionHandler && !FServices.Check.UpdateAddress.empty())
    StartBackgroundCheck(*FVersionHandler, *FUpdateStatus);
}

void TUpdateController::ShowUpdateNotice(TUpdateNotice Notice) {
  if (Notice == TUpdateNotice::unNone)
    return;
  // One notice for the whole run: a later outcome shows it again with its own texts.
  if (!FNotification) {
    FNotification = new TFormNewVersionNotification(FHost.Window);
    FNotification->OnInstall = [this](TFormNewVersionNotification& Sender, bool& AllowClose) {
      const TUpdateServices& update = FServices;
      TInstallSteps steps;
      steps.CanClose = FHost.CanClose;
      steps.SaveSession = update.SaveSession;
      steps.Terminate = update.Quit ? update.Quit : FHost.CloseAnswered;
      steps.ProgramFile = QString::fromStdString(update.ProgramFile);
      steps.RestartAfterEnd = update.RestartAfterEnd;
      // What the notice says is what Install does.
      try {
        AllowClose = RestartOrRunInstaller(Sender.DatabaseInstall(), steps);
      } catch (const std::exception& e) {
        // Settings that cannot be written stop the restart: the next start would lose them.
        UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), e.what());
        AllowClose = false;
      }
    };
  }
  if (Notice == TUpdateNotice::unDatabase)
    FNotification->SetDatabaseInstall();
  else
    FNotification->SetProgramInstall();
  // Placed once shown: the first showing polishes it into its final size.
  FNotification->show();
  FNotification->PlaceAt(*FHost.Window);
}

void TUpdateController::RunUpdates() {
  const TUpdateServices& update = FServices;
  TUpdatesCommandHooks hooks;
  hooks.SetAutomaticUpdates = [this](bool On) {
    FServices.Check.AutomaticUpdates = On;
    if (Session::exists())
      Session::get().SetAutomaticUpdates(On);
  };
  hooks.StartBackgroundCheck = [this] { StartUpdateCheck(); };
  hooks.Install.CanClose = FHost.CanClose;
  hooks.Install.SaveSession = update.SaveSession;
  hooks.Install.Terminate = update.Quit ? update.Quit : FHost.CloseAnswered;
  hooks.Install.ProgramFile = QString::fromStdString(update.ProgramFile);
  hooks.Install.RestartAfterEnd = update.RestartAfterEnd;
  // The dialog shows the user's setting as it is now, not as it was at start.
  TAutomaticUpdatesContext context = update.Check;
  if (Session::exists())
    context.AutomaticUpdates = Session::get().AutomaticUpdates();
  RunUpdatesCommand(context, hooks, FHost.Window);
}

void TUpdateController::ShowAbout() {
  const TAutomaticUpdatesContext& check = FServices.Check;
  TAboutFrostplannerDlg dialog({check.DisplayVersion, check.BuildVersion, check.DBVersion, ProgramFileYear()}, FHost.Window);
  if (FHost.RunModal)
    FHost.RunModal(dialog);
  else
    dialog.exec();
}

} // namespace fp
