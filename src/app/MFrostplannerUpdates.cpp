// The main window's program information, its background update check and the notice an update
// raises.

#include <QCoreApplication>
#include <QLayout>

#include "app/DAboutFrostplanner.h"
#include "app/DAutomaticUpdates.h"
#include "app/FNewVersionNotification.h"
#include "app/FProgramInfoPanel.h"
#include "app/MFrostplanner.h"
#include "app/UProgramInfo.h"
#include "model/UUserInteraction.h"
#include "session/CDatabaseVersionList.h"
#include "session/CSessionHandler.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

void TFFrostplanner::CreateUpdateCheck() {
  const TUpdateServices& update = FServices.Update;
  FUpdateStatus = std::make_unique<TUpdateStatusPresenter>([this] { return UpdateCheckedFiles(); });
  PanelInfo =
      new TProgramInfoPanel(*FUpdateStatus, update.Check.DisplayVersion, update.Check.DBVersion, PanelAdd->PanelRecent);
  // The column has its margins already: the information lines up with its heading.
  PanelInfo->layout()->setContentsMargins(0, 8, 0, 0);
  PanelAdd->PanelRecent->layout()->addWidget(PanelInfo);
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

TFormNewVersionNotification* TFFrostplanner::UpdateNotification() const { return FNotification.data(); }

std::vector<std::string> TFFrostplanner::UpdateCheckedFiles() const {
  const std::string& program = FServices.Update.ProgramFile;
  std::vector<std::string> files{program.empty() ? QCoreApplication::applicationFilePath().toStdString() : program};
  if (const TDatabaseVersionList* databases = FServices.DatabaseVersions)
    for (int i = 0; i < databases->Count(); ++i)
      files.push_back(databases->Items(i).FileName);
  return files;
}

void TFFrostplanner::StartUpdatesAtShow() {
  const TAutomaticUpdatesContext& check = FServices.Update.Check;
  if (FUpdateStatus->Start({check.NoAutoUpdate, !check.UpdateAddress.empty(), check.AutomaticUpdates}))
    StartUpdateCheck();
}

void TFFrostplanner::StartUpdateCheck() {
  // A build without an update address never reaches the network, whoever asks.
  if (FVersionHandler && !FServices.Update.Check.UpdateAddress.empty())
    StartBackgroundCheck(*FVersionHandler, *FUpdateStatus);
}

void TFFrostplanner::ShowUpdateNotice(TUpdateNotice Notice) {
  if (Notice == TUpdateNotice::unNone)
    return;
  // One notice for the whole run: a later outcome shows it again with its own texts.
  if (!FNotification) {
    FNotification = new TFormNewVersionNotification(this);
    FNotification->OnInstall = [this](TFormNewVersionNotification& Sender, bool& AllowClose) {
      const TUpdateServices& update = FServices.Update;
      TInstallSteps steps;
      steps.CanClose = [this] { return FPresenter->CanClose(); };
      steps.SaveSession = update.SaveSession;
      steps.Terminate = update.Quit ? update.Quit : [this] { CloseAnswered(); };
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
  FNotification->PlaceAt(*this);
}

void TFFrostplanner::RunUpdates() {
  const TUpdateServices& update = FServices.Update;
  TUpdatesCommandHooks hooks;
  hooks.SetAutomaticUpdates = [this](bool On) {
    FServices.Update.Check.AutomaticUpdates = On;
    if (Session::exists())
      Session::get().SetAutomaticUpdates(On);
  };
  hooks.StartBackgroundCheck = [this] { StartUpdateCheck(); };
  hooks.Install.CanClose = [this] { return FPresenter->CanClose(); };
  hooks.Install.SaveSession = update.SaveSession;
  hooks.Install.Terminate = update.Quit ? update.Quit : [this] { CloseAnswered(); };
  hooks.Install.ProgramFile = QString::fromStdString(update.ProgramFile);
  hooks.Install.RestartAfterEnd = update.RestartAfterEnd;
  // The dialog shows the user's setting as it is now, not as it was at start.
  TAutomaticUpdatesContext context = update.Check;
  if (Session::exists())
    context.AutomaticUpdates = Session::get().AutomaticUpdates();
  RunUpdatesCommand(context, hooks, this);
}

void TFFrostplanner::ShowAbout() {
  const TAutomaticUpdatesContext& check = FServices.Update.Check;
  TAboutFrostplannerDlg dialog({check.DisplayVersion, check.BuildVersion, check.DBVersion, ProgramFileYear()}, this);
  if (FServices.RunModal)
    FServices.RunModal(dialog);
  else
    dialog.exec();
}

} // namespace fp
