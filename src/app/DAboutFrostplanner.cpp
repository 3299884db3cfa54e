/*
 * Builds the about window on TPictureDialog and opens two further dialogs from it. The constructor
 * fills one column from top to bottom: name, version, legal notice, licence text, contact line and
 * buttons. The version strings kept in FVersions feed both the labels here and the changelog. The
 * window also filters the events of the licence field, so that one key combination pressed there
 * leads to ShowCredits while other keys go on to the field. Both further dialogs run modally, and
 * control comes back here when they close.
 */
#include "app/DAboutFrostplanner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DChangelog.h"
#include "app/DEasterEgg.h"
#include "app/UDialogParts.h"
#include "app/UProgramInfo.h"
#include "ui/foundation/URLLabel.h"

namespace fp {

namespace {

constexpr int FormWidth = 682;
constexpr int FormHeight = 466;

} // namespace

// The adjacent literals join into one constant string that lasts for the whole run, so a caller
// may keep the pointer and must not free it. The constructor decodes it as UTF-8, so any non-ASCII
// character added here has to be stored in that encoding.
const char* EndUserLicenceText() {
  return "END-USER LICENCE AGREEMENT FOR FROSTPLANNER2\n"
         "\n"
         "1. Grant. Varnolt grants you a free, non-exclusive and non-transferable right to install and use "
         "Frostplanner2 for selecting and sizing components of refrigeration and air-conditioning plants.\n"
         "\n"
         "2. Data. The product data, code numbers and prices shipped with the program or downloaded by it are "
         "given for information. They may change without notice; the data sheets of the products hold.\n"
         "\n"
         "3. Results. Frostplanner2 calculates with published refrigerant property equations and with the "
         "manufacturer's own product data. The user remains responsible for checking that a selected component "
         "suits the plant, its operating conditions and the applicable standards and regulations.\n"
         "\n"
         "4. Liability. To the extent permitted by law, Varnolt is not liable for damage that arises from the use "
         "of the program or of its results, unless caused by intent or gross negligence.\n"
         "\n"
         "5. Copies. You may copy the program for your own use and for backups. You may not sell it, rent it out or "
         "pass it on as part of another product.\n"
         "\n"
         "6. Updates. The program may look for new versions of itself and of its databases. A new version of the "
         "program is only ever installed by you, from the download page; new databases are installed when the "
         "program starts again.\n";
}

// Versions is moved into FVersions before the body runs, so the body has to read FVersions; the
// parameter may be empty by then. The widgets become children of the dialog, which deletes them:
// the public pointers own nothing.
TAboutFrostplannerDlg::TAboutFrostplannerDlg(TAboutVersions Versions, QWidget* Parent)
    : TPictureDialog(FormWidth, FormHeight, Parent), FVersions(std::move(Versions)) {
  setObjectName(QStringLiteral("AboutFrostplannerDlg"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(30, 24, 30, 16);
  layout->setSpacing(4);

  LblAbout = new QLabel(QStringLiteral("Frostplanner®2"), this);
  LblAbout->setObjectName(QStringLiteral("LblAbout"));
  MakeBright(*LblAbout, 24, true);
  layout->addWidget(LblAbout);
  LblProductVersion = new QLabel(QText(VersionAndDatabaseText(FVersions.DisplayVersion, FVersions.DBVersion)), this);
  LblProductVersion->setObjectName(QStringLiteral("LblProductVersion"));
  MakeBright(*LblProductVersion);
  layout->addWidget(LblProductVersion);
  LblCopyright = new QLabel(QText(CopyrightText(FVersions.Year)), this);
  LblCopyright->setObjectName(QStringLiteral("LblCopyright"));
  MakeBright(*LblCopyright);
  layout->addWidget(LblCopyright);
  layout->addSpacing(14);

  LblEULA = new QLabel(QTr("End-user license agreement:"), this);
  LblEULA->setObjectName(QStringLiteral("LblEULA"));
  MakeBright(*LblEULA, 0, true);
  layout->addWidget(LblEULA);
  MemoEULA = new QPlainTextEdit(this);
  MemoEULA->setObjectName(QStringLiteral("MemoEULA"));
  MemoEULA->setReadOnly(true);
  MemoEULA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoEULA->setPlainText(QString::fromUtf8(EndUserLicenceText()));
  // Key presses go to the widget that has the focus, so the dialog has to filter the field's
  // events to see them first. Without this line the key combination for the credits would have no
  // effect in the field.
  MemoEULA->installEventFilter(this);
  // Stretch 1 gives the licence text the height that the other rows leave over.
  layout->addWidget(MemoEULA, 1);

  // The address stands 10 px right of its caption.
  auto* contact = new QHBoxLayout();
  contact->setSpacing(10);
  LblContactCaption = new QLabel(QTr("Contact:"), this);
  LblContactCaption->setObjectName(QStringLiteral("LblContactCaption"));
  MakeBright(*LblContactCaption);
  LblContact = new TvrxEMailLabel(this);
  LblContact->setObjectName(QStringLiteral("LblContact"));
  LblContact->setText(QText(ContactMailbox()));
  LblContact->Email = QText(ContactMailbox());
  LblContact->Subject = QStringLiteral("Test");
  LblContact->ColorNormal = Qt::white;
  LblContact->ColorClick = Qt::white;
  LblContact->ColorMoveOver = Qt::black;
  MakeBright(*LblContact);
  contact->addWidget(LblContactCaption);
  contact->addWidget(LblContact);
  contact->addStretch(1);
  layout->addLayout(contact);

  // OK's right edge lines up with the licence text.
  auto* buttons = new QHBoxLayout();
  BtnChangelog = new QPushButton(QTr("Changelog"), this);
  BtnChangelog->setObjectName(QStringLiteral("BtnChangelog"));
  // As wide as its caption needs with the style's margins, in any language.
  BtnChangelog->setFixedWidth(BtnChangelog->sizeHint().width());
  BtnOK = new QPushButton(QTr("OK"), this);
  BtnOK->setObjectName(QStringLiteral("BtnOK"));
  // Enter presses OK unless the Changelog button has the focus, since push buttons in a dialog
  // take Enter while focused.
  BtnOK->setDefault(true);
  buttons->addWidget(BtnChangelog);
  // The stretch takes the spare width between the buttons and so pushes OK to the right margin.
  buttons->addStretch(1);
  buttons->addWidget(BtnOK);
  layout->addLayout(buttons);

  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnChangelog, &QPushButton::clicked, this, &TAboutFrostplannerDlg::BtnChangelogClick);
}

void TAboutFrostplannerDlg::BtnChangelogClick() {
  TChangelogDlg changelog(FVersions.BuildVersion, FVersions.DBVersion, this);
  RunModal(changelog);
}

void TAboutFrostplannerDlg::ShowCredits() {
  TEasterEggDlg credits(this);
  RunModal(credits);
}

bool TAboutFrostplannerDlg::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == MemoEULA && Event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(Event);
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    // The mask ignores other modifiers: Ctrl+Shift+Alt+F1 still matches, while Ctrl+F1 leaves just
    // one of the two bits and does not. A test for nonzero would accept either key alone.
    if (key->key() == Qt::Key_F1 && (key->modifiers() & both) == both) {
      ShowCredits();
      // True ends the event here, so the licence field does not handle the same key press as well.
      return true;
    }
  }
  return TPictureDialog::eventFilter(Watched, Event);
}

} // namespace fp
