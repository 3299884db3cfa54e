/*
 * Builds a small notice with two wordings, one for a new program version and one for a downloaded
 * database, and carries out the steps behind its install button. The dialog does no installing
 * itself: a press goes to the OnInstall callback, which also decides whether the notice may close.
 * The free functions then either open the download page or save the session, start the program
 * again and end the running one. Callbacks in TInstallSteps that are not set are skipped.
 */
#include "app/FNewVersionNotification.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/UDesktopLauncher.h"
#include "app/UDialogParts.h"
#include "app/UProgramInfo.h"
#include "model/UUserInteraction.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

TFormNewVersionNotification::TFormNewVersionNotification(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("FormNewVersionNotification"));
  setWindowTitle(QTr("New Frostplanner®2 Version"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The notice appears without taking the focus from the main window.
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  // The dialog keeps to the size its layout asks for, so it follows the texts when the wording
  // changes and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  LblVersion1 = new QLabel(this);
  LblVersion1->setObjectName(QStringLiteral("LblVersion1"));
  QFont bold = LblVersion1->font();
  bold.setBold(true);
  LblVersion1->setFont(bold);
  LblVersion2 = new QLabel(this);
  LblVersion2->setObjectName(QStringLiteral("LblVersion2"));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(LblVersion1);
  layout->addWidget(LblVersion2);
  layout->addWidget(Label1);
  layout->addSpacing(6);
  // Install at the right, 10 px inside the edge; Later 10 px left of it.
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  buttons->addStretch(1);
  BtnLater = new QPushButton(QTr("Later"), this);
  BtnLater->setObjectName(QStringLiteral("BtnLater"));
  BtnInstall = new QPushButton(this);
  BtnInstall->setObjectName(QStringLiteral("BtnInstall"));
  BtnInstall->setDefault(true);
  buttons->addWidget(BtnLater);
  buttons->addWidget(BtnInstall);
  layout->addLayout(buttons);
  connect(BtnInstall, &QPushButton::clicked, this, &TFormNewVersionNotification::BtnInstallClick);
  connect(BtnLater, &QPushButton::clicked, this, &QDialog::reject);
  // The program wording is the starting state; SetDatabaseInstall replaces the same four texts and
  // the flag.
  SetProgramInstall();
}

void TFormNewVersionNotification::SetProgramInstall() {
  FDatabaseInstall = false;
  LblVersion1->setText(QTr("A new version of Frostplanner2 is ready to install."));
  LblVersion2->setText(QTr("Press <Install> to open the download page of the new version."));
  Label1->setText(QTr("Frostplanner2 keeps running while you download and install it."));
  BtnInstall->setText(QTr("Install"));
}

void TFormNewVersionNotification::SetDatabaseInstall() {
  FDatabaseInstall = true;
  LblVersion1->setText(QTr("A new database has been downloaded and is ready to install."));
  LblVersion2->setText(QTr("Press <Update> to update the database and restart Frostplanner2."));
  Label1->setText(QTr("You will be prompted to save your work."));
  BtnInstall->setText(QTr("Update"));
}

void TFormNewVersionNotification::PlaceAt(const QWidget& Window) {
  // The size must be settled first, since the position is counted back from the notice's own width
  // and height. With a window at left 100 and 1000 wide, a notice 300 wide goes to 100 + 1000 -
  // 300 - 40 = 760.
  adjustSize();
  const QRect frame = Window.frameGeometry();
  move(frame.left() + frame.width() - frameGeometry().width() - 40,
       frame.top() + frame.height() - frameGeometry().height() - 40);
}

void TFormNewVersionNotification::BtnInstallClick() {
  // The handler may set this to false to keep the notice open; without a handler the press simply
  // accepts the dialog.
  bool allowClose = true;
  if (OnInstall)
    OnInstall(*this, allowClose);
  if (allowClose)
    accept();
}

bool RestartProgram(const TInstallSteps& Steps, const std::string& Failure) {
  // A refusal here ends the restart before anything is saved or started.
  if (Steps.CanClose && !Steps.CanClose())
    return false;
  if (Steps.SaveSession)
    Steps.SaveSession();
  const QString program = Steps.ProgramFile.isEmpty() ? QCoreApplication::applicationFilePath() : Steps.ProgramFile;
  const bool started = Steps.RestartAfterEnd ? Steps.RestartAfterEnd({"/wait"})
                                             : DesktopLauncher().StartDetached(program, {QStringLiteral("/wait")});
  // The running program is not terminated when the start fails, so the user keeps it and sees the
  // Failure text; the session has already been saved by then.
  if (!started) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Failure);
    return false;
  }
  if (Steps.Terminate)
    Steps.Terminate();
  return true;
}

bool RestartOrRunInstaller(bool JustDBUpdate, const TInstallSteps& Steps) {
  // A program update only opens the page: Steps is not used, nothing is saved or closed, and the
  // result tells whether the page could be opened.
  if (!JustDBUpdate)
    return DesktopLauncher().OpenUrl(QText(DownloadPageURL()));
  return RestartProgram(Steps, tr("Frostplanner2 could not be started again. Please start it yourself to install the "
                                  "new database."));
}

} // namespace fp

