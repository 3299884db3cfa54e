/*
 * Runs the updates dialog: a check for a new version in the background, a sign-up by mail and
 * links for doing it by hand. BtnCheckClick starts a worker thread and a timer; the timer moves
 * the status text while the worker runs, and the worker's result comes back to the dialog's own
 * thread as a queued call of FinishCheck. FPresenter holds the state of the check, and ShowState
 * copies it into the status label and the buttons, so each change of that state has to be followed
 * by a refresh. RunUpdatesCommand shows the dialog and acts on its state after OK.
 */
#include "app/DAutomaticUpdates.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "app/UDialogParts.h"
#include "app/UProgramInfo.h"
#include "app/UQtMainThreadPoster.h"
#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UMAPIUtils.h"
#include "ui/foundation/URLLabel.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

TAutomaticUpdatesDlg::TAutomaticUpdatesDlg(TAutomaticUpdatesContext Context, QWidget* Parent)
    : QDialog(Parent), FContext(std::move(Context)) {
  setObjectName(QStringLiteral("AutomaticUpdatesDlg"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  // The dialog keeps to the size its layout asks for. It therefore shrinks when a group is hidden
  // and grows when the status text needs more lines, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Answers the widget with its own type, so that making, naming and storing it fit in one
  // expression.
  const auto named = [](auto* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
  };

  GBAutomatic = named(new QGroupBox(this), "GBAutomatic");
  auto* automatic = new QVBoxLayout(GBAutomatic);
  CBAutomatic = named(new QCheckBox(GBAutomatic), "CBAutomatic");
  CBAutomatic->setChecked(FContext.AutomaticUpdates);
  auto* checkRow = new QHBoxLayout();
  BtnCheck = named(new QPushButton(GBAutomatic), "BtnCheck");
  BtnCheck->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  LblStatus = named(new QLabel(GBAutomatic), "LblStatus");
  // A failure says why on a second line.
  LblStatus->setWordWrap(true);
  checkRow->addWidget(BtnCheck);
  checkRow->addWidget(LblStatus, 1);
  automatic->addWidget(CBAutomatic);
  automatic->addLayout(checkRow);
  layout->addWidget(GBAutomatic);
  // Without a possible check the group goes and the rest moves up.
  GBAutomatic->setVisible(CheckOffered());

  GBEmail = named(new QGroupBox(this), "GBEmail");
  auto* email = new QVBoxLayout(GBEmail);
  email->setSpacing(2);
  // The reference writes each new label into the member array. With a plain copy the array would
  // stay null and retranslate would write through null pointers.
  for (QLabel*& line : LblEmailText) {
    line = new QLabel(GBEmail);
    email->addWidget(line);
  }
  LblUnsubscribe = named(new TvrxEMailLabel(GBEmail), "LblUnsubscribe");
  LblUnsubscribe->setText(QText(UpdateMailbox()));
  LblUnsubscribe->Email = QText(UpdateMailbox());
  LblUnsubscribe->Subject = QStringLiteral("Unsubscribe");
  email->addWidget(LblUnsubscribe);
  email->addSpacing(8);
  auto* fields = new QGridLayout();
  LblFirstName = named(new QLabel(GBEmail), "LblFirstName");
  EditFirstName = named(new QLineEdit(GBEmail), "EditFirstName");
  LblLastName = named(new QLabel(GBEmail), "LblLastName");
  EditLastName = named(new QLineEdit(GBEmail), "EditLastName");
  LblEmail = named(new QLabel(GBEmail), "LblEmail");
  EditEmail = named(new QLineEdit(GBEmail), "EditEmail");
  int row = 0;
  for (auto [label, edit] : {std::pair{LblFirstName, EditFirstName}, std::pair{LblLastName, EditLastName},
                             std::pair{LblEmail, EditEmail}}) {
    label->setBuddy(edit);
    fields->addWidget(label, row, 0);
    fields->addWidget(edit, row, 1);
    ++row;
  }
  BtnSignUp = named(new QPushButton(GBEmail), "BtnSignUp");
  // After three fields row is 3, so row - 1 is 2: the button stands in the third column beside the
  // email field, the last one.
  fields->addWidget(BtnSignUp, row - 1, 2);
  fields->setColumnStretch(1, 1);
  email->addLayout(fields);
  email->addSpacing(8);
  for (QLabel*& line : LblSignUpNotes) {
    line = new QLabel(GBEmail);
    email->addWidget(line);
  }
  LblNewsletter = named(new TURLLabel(GBEmail), "LblNewsletter");
  LblNewsletter->setText(QText(NewsletterURL()));
  email->addWidget(LblNewsletter);
  layout->addWidget(GBEmail);

  GBManual = named(new QGroupBox(this), "GBManual");
  auto* manual = new QVBoxLayout(GBManual);
  LblManual = named(new QLabel(GBManual), "LblManual");
  LblWebSite = named(new TURLLabel(GBManual), "LblWebSite");
  LblWebSite->setText(QText(WebSiteURL()));
  manual->addWidget(LblManual);
  manual->addWidget(LblWebSite);
  layout->addWidget(GBManual);

  LblVersion = named(new QLabel(this), "LblVersion");
  layout->addWidget(LblVersion);
  // OK at the right edge of the groups, Cancel 10 px left of it.
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  buttons->addStretch(1);
  BtnCancel = named(new QPushButton(this), "BtnCancel");
  BtnCancel->hide();
  BtnOK = named(new QPushButton(this), "BtnOK");
  BtnOK->setDefault(true);
  buttons->addWidget(BtnCancel);
  buttons->addWidget(BtnOK);
  layout->addLayout(buttons);

  // The timer is only set up here; BtnCheckClick starts it and FinishCheck stops it. At 100 ms the
  // status moves on about ten times a second.
  TimerCheck = new QTimer(this);
  TimerCheck->setObjectName(QStringLiteral("TimerCheck"));
  TimerCheck->setInterval(100);
  connect(TimerCheck, &QTimer::timeout, this, &TAutomaticUpdatesDlg::TimerCheckTimer);
  connect(BtnCheck, &QPushButton::clicked, this, &TAutomaticUpdatesDlg::BtnCheckClick);
  connect(BtnSignUp, &QPushButton::clicked, this, &TAutomaticUpdatesDlg::BtnSignUpClick);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Has to exist before a check starts, because BtnCheckClick hands *FPoster to the checker. It is
  // declared before FChecker and is thus destroyed after it.
  FPoster = std::make_unique<TQtMainThreadPoster>(*this);
  // Comes last because it writes into the widgets made above, and its call of ShowState gives the
  // buttons their first captions and states.
  retranslate();
}

// The order matters: the running check is told to stop first, as EndWorker would otherwise wait
// until it ended by itself. The thread has to be joined here, since destroying a joinable
// std::thread ends the program. A result still queued for this dialog is dropped by Qt when the
// dialog goes.
TAutomaticUpdatesDlg::~TAutomaticUpdatesDlg() {
  if (FChecker)
    FChecker->TerminateTask();
  EndWorker();
}

void TAutomaticUpdatesDlg::retranslate() {
  setWindowTitle(QTr("Updates"));
  LblVersion->setText(
      QText(TrFormat("The installed version is: %s | Database %s", {FContext.DisplayVersion, FContext.DBVersion})));
  GBAutomatic->setTitle(QTr("Automatic Updates"));
  CBAutomatic->setText(QTr("Automatically check for new versions of Frostplanner2"));
  BtnCheck->setText(QTr("Check for new version..."));
  GBEmail->setTitle(QTr("Email Updates"));
  // trNoop marks the texts for translation and leaves them as they are; QTr looks them up on each
  // call, so a change of language takes effect here. The array's length has to match LblEmailText
  // and the loop's bound.
  const char* emailText[] = {
      trNoop("If you for any reason cannot receive automatic updates (Network/firewall issues, etc.),"),
      trNoop("then please enter your name and email address below, and we will notify you"),
      trNoop("when a new version of Frostplanner2 is available."),
      trNoop("You can unsubscribe to this service at any time by sending an email with subject field 'unsubscribe' to:")};
  for (int i = 0; i < 4; ++i)
    LblEmailText[i]->setText(QTr(emailText[i]));
  LblFirstName->setText(QTr("First name:"));
  EditFirstName->setPlaceholderText(QTr("First name"));
  LblLastName->setText(QTr("Last name:"));
  EditLastName->setPlaceholderText(QTr("Last name"));
  LblEmail->setText(QTr("Email:"));
  EditEmail->setPlaceholderText(QTr("Email"));
  BtnSignUp->setText(QTr("Sign Up*"));
  const char* notes[] = {trNoop("* Clicking <Sign Up> will start your default email program"),
                         trNoop("We will only send you notifications of Frostplanner2 updates. "),
                         trNoop("If you wish to subscribe to our Varnolt Newsletters visit us at:")};
  for (int i = 0; i < 3; ++i)
    LblSignUpNotes[i]->setText(QTr(notes[i]));
  GBManual->setTitle(QTr("Manual Updates"));
  LblManual->setText(QTr("You can also check for new versions manually by visiting the Frostplanner2 website:"));
  BtnCancel->setText(QTr("Cancel"));
  // The status and the caption of OK come from the presenter, so they are refreshed separately
  // from the fixed texts.
  ShowState();
}

void TAutomaticUpdatesDlg::ShowState() {
  // Before a check there may be no status yet; the word "Status" then fills the label.
  LblStatus->setText(FPresenter.Status().empty() ? QTr("Status") : QText(FPresenter.Status()));
  BtnOK->setText(QText(FPresenter.OKCaption()));
  BtnCancel->setVisible(FPresenter.CancelVisible());
  BtnOK->setEnabled(FPresenter.ButtonsEnabled());
  BtnCancel->setEnabled(FPresenter.ButtonsEnabled());
}

bool TAutomaticUpdatesDlg::AutomaticChecked() const { return CBAutomatic->isChecked(); }

void TAutomaticUpdatesDlg::BtnCheckClick() {
  // BeginCheck stands last so that the presenter does not enter a check that cannot run. When it
  // answers false, nothing here has changed.
  if (!CheckOffered() || FContext.DatabaseVersions == nullptr || !FPresenter.BeginCheck())
    return;
  ShowState();
  TimerCheck->start();
  // The checker gets its addresses and build before the thread starts, so the worker sees them
  // without a lock.
  FChecker = std::make_unique<TVersionHandler>(*FContext.DatabaseVersions, *FPoster, FContext.TempFolder);
  FChecker->SetVersionFileURL(VersionFileURL(FContext.UpdateAddress));
  FChecker->SetURLPath(UpdateFolderURL(FContext.UpdateAddress));
  FChecker->SetBuildVersion(FContext.BuildVersion);
  // The check runs on a worker; the dialog keeps animating and hears of the end through its
  // event loop.
  FWorker = std::thread([this, checker = FChecker.get()] {
    const TUpdateCheckResult result = RunUpdateCheck(*checker);
    QMetaObject::invokeMethod(this, [this, result] { FinishCheck(result); }, Qt::QueuedConnection);
  });
}

// May be called again at no cost: after a join the thread is no longer joinable, and resetting an
// empty pointer does nothing. FinishCheck and later the destructor both rely on this.
void TAutomaticUpdatesDlg::EndWorker() {
  if (FWorker.joinable())
    FWorker.join();
  FChecker.reset();
}

void TAutomaticUpdatesDlg::FinishCheck(const TUpdateCheckResult& Result) {
  // The worker has already queued its result, so this join waits only for the thread to return.
  EndWorker();
  // Stopped before the result is shown; a later tick would write over the final status.
  TimerCheck->stop();
  FPresenter.FinishCheck(Result);
  ShowState();
  // Follows ShowState because a disabled button does not take the focus.
  BtnOK->setFocus();
  emit checkFinished();
}

void TAutomaticUpdatesDlg::TimerCheckTimer() {
  FPresenter.Tick();
  LblStatus->setText(QText(FPresenter.Status()));
}

// The entries are checked before any mail is made. The first failure is reported, its field gets
// the focus and the sign-up ends there. The mail body pairs each label's text with its entry, so
// its captions are in the dialog's active language.
void TAutomaticUpdatesDlg::BtnSignUpClick() {
  const std::string first = EditFirstName->text().toStdString();
  const std::string last = EditLastName->text().toStdString();
  const std::string email = EditEmail->text().toStdString();
  if (const std::optional<TSignUpFailure> failure = CheckSignUp(first, last, email)) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), failure->Message);
    QLineEdit* field = failure->Field == TSignUpField::sfFirstName  ? EditFirstName
                       : failure->Field == TSignUpField::sfLastName ? EditLastName
                                                                    : EditEmail;
    field->setFocus();
    return;
  }
  TSignUpEntries entries{LblFirstName->text().toStdString(), first, LblLastName->text().toStdString(), last,
                         LblEmail->text().toStdString(), email};
  TStringList body = SignUpMailBody(entries);
  TStringList to;
  to.Add(UpdateMailbox());
  if (!SendMailMapi(SignUpSubject, nullptr, nullptr, nullptr, &to, body))
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             SignUpMailFailureText(UpdateMailbox()));
}

// The dialog is read after it has closed but before it is destroyed. The setting is passed on
// first, ahead of the install route. An update that is ready takes precedence over the background
// check, which starts only on a change from off to on: with wasOn false and isOn true it starts,
// with both true it does not. Empty SetAutomaticUpdates and StartBackgroundCheck hooks are
// skipped.
void RunUpdatesCommand(const TAutomaticUpdatesContext& Context, const TUpdatesCommandHooks& Hooks, QWidget* Parent) {
  TAutomaticUpdatesDlg dialog(Context, Parent);
  if (RunModal(dialog) != QDialog::Accepted)
    return;
  const bool wasOn = Context.AutomaticUpdates;
  const bool isOn = dialog.AutomaticChecked();
  if (Hooks.SetAutomaticUpdates)
    Hooks.SetAutomaticUpdates(isOn);
  if (dialog.NewVersionReady())
    RestartOrRunInstaller(dialog.JustDBUpdate(), Hooks.Install);
  else if (isOn && !wasOn && dialog.CheckOffered() && Hooks.StartBackgroundCheck)
    Hooks.StartBackgroundCheck();
}

} // namespace fp

