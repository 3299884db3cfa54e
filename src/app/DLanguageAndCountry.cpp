/*
 * Builds the settings dialog, moves the settings in and out of it and runs the menu command around
 * it. RunLanguageAndCountryCommand reads the settings through its hooks, SetLanguageAndCountry
 * passes them through the presenter into the widgets, and after OK GetLanguageAndCountry collects
 * the widgets' state into the settings again. While the dialog is open the edits live in the
 * widgets alone, since no signal carries them to the presenter.
 */
#include "app/DLanguageAndCountry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/UDialogParts.h"
#include "model/UUserInteraction.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CLanguageCountry.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

TLanguageAndCountryDlg::TLanguageAndCountryDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("LanguageAndCountryDlg"));
  // The flags are given in full and replace the default set, so the title bar gets a close button
  // but none to minimize or maximize.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  // The layout holds the dialog at its size hint, so it grows or shrinks by itself when translated
  // texts change length.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Returns the pointer with its own type, so a widget can be created, named and assigned to its
  // member in one expression.
  const auto named = [this](auto* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
  };

  GBDefaultUserName = named(new QGroupBox(this), "GBDefaultUserName");
  auto* user = new QGridLayout(GBDefaultUserName);
  LblDefaultUserName = named(new QLabel(GBDefaultUserName), "LblDefaultUserName");
  EditDefaultUserName = named(new QLineEdit(GBDefaultUserName), "EditDefaultUserName");
  // The width follows the font: with an x 7 px wide the field is at least 280 px.
  EditDefaultUserName->setMinimumWidth(EditDefaultUserName->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
  LblDefaultUserName->setBuddy(EditDefaultUserName);
  user->addWidget(LblDefaultUserName, 0, 0);
  user->addWidget(EditDefaultUserName, 0, 1);
  user->setColumnStretch(1, 1);
  layout->addWidget(GBDefaultUserName);

  GBLanguageAndCountry = named(new QGroupBox(this), "GBLanguageAndCountry");
  auto* language = new QGridLayout(GBLanguageAndCountry);
  LblChangeLang = named(new QLabel(GBLanguageAndCountry), "LblChangeLang");
  // Wrapping keeps a long note from widening the whole dialog, whose size follows its contents.
  LblChangeLang->setWordWrap(true);
  LblLanguage = named(new QLabel(GBLanguageAndCountry), "LblLanguage");
  CBLanguage = named(new QComboBox(GBLanguageAndCountry), "CBLanguage");
  CBLanguage->setMaxVisibleItems(20);
  LblLanguage->setBuddy(CBLanguage);
  LblCountry = named(new QLabel(GBLanguageAndCountry), "LblCountry");
  CBCountry = named(new QComboBox(GBLanguageAndCountry), "CBCountry");
  CBCountry->setMaxVisibleItems(20);
  LblCountry->setBuddy(CBCountry);
  CBGlobal = named(new QCheckBox(GBLanguageAndCountry), "CBGlobal");
  language->addWidget(LblChangeLang, 0, 0, 1, 2);
  language->addWidget(LblLanguage, 1, 0);
  language->addWidget(CBLanguage, 1, 1);
  language->addWidget(LblCountry, 2, 0);
  language->addWidget(CBCountry, 2, 1);
  language->addWidget(CBGlobal, 3, 0, 1, 2);
  language->setColumnStretch(1, 1);
  layout->addWidget(GBLanguageAndCountry);

  GBUserAndPassword = named(new QGroupBox(this), "GBUserAndPassword");
  auto* access = new QGridLayout(GBUserAndPassword);
  LblUserName = named(new QLabel(GBUserAndPassword), "LblUserName");
  EditUserName = named(new QLineEdit(GBUserAndPassword), "EditUserName");
  LblUserName->setBuddy(EditUserName);
  LblPassword = named(new QLabel(GBUserAndPassword), "LblPassword");
  EditPassword = named(new QLineEdit(GBUserAndPassword), "EditPassword");
  // The password is not shown to whoever looks over the user's shoulder.
  EditPassword->setEchoMode(QLineEdit::Password);
  LblPassword->setBuddy(EditPassword);
  Label4 = named(new QLabel(GBUserAndPassword), "Label4");
  access->addWidget(LblUserName, 0, 0);
  access->addWidget(EditUserName, 0, 1);
  access->addWidget(LblPassword, 1, 0);
  access->addWidget(EditPassword, 1, 1);
  access->addWidget(Label4, 2, 0, 1, 2);
  access->setColumnStretch(1, 1);
  layout->addWidget(GBUserAndPassword);

  // Cancel at the right edge of the groups, OK 10 px left of it.
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  buttons->addStretch(1);
  OKBtn = named(new QPushButton(this), "OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = named(new QPushButton(this), "CancelBtn");
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Needs every widget above to exist. The note about the language still comes from a presenter
  // without settings here, so SetLanguageAndCountry sets it again.
  retranslate();
}

// Touches the fixed texts and the note but not the items of the two lists; country names change
// language when SetLanguageAndCountry fills them again.
void TLanguageAndCountryDlg::retranslate() {
  setWindowTitle(QTr("User, Language and Country"));
  GBDefaultUserName->setTitle(QTr("Default name used in reports:"));
  LblDefaultUserName->setText(QTr("Name:"));
  GBLanguageAndCountry->setTitle(QTr("Language and Country:"));
  LblChangeLang->setText(QText(FPresenter.ChangeLanguageNote()));
  LblLanguage->setText(QTr("Language:"));
  LblCountry->setText(QTr("Country:"));
  CBGlobal->setText(QTr("Show all products regardless of selected country"));
  GBUserAndPassword->setTitle(QTr("Enable selection of non-standard products:"));
  LblUserName->setText(QTr("User name:"));
  LblPassword->setText(QTr("Password:"));
  Label4->setText(QTr("Non-standard products will be shown in brackets"));
  OKBtn->setText(QTr("OK"));
  CancelBtn->setText(QTr("Cancel"));
}

void TLanguageAndCountryDlg::SetLanguageAndCountry(const TLanguageAndCountrySettings& Settings) {
  // The presenter comes first because the lists, indexes and enabled state below are read from it.
  // Both boxes are cleared before filling, so a second call does not double their entries.
  FPresenter.SetLanguageAndCountry(Settings);
  CBLanguage->clear();
  for (const std::string& language : FPresenter.Languages())
    CBLanguage->addItem(QText(language));
  // The index counts in the presenter's list, so the items must be added in that order, without
  // sorting or gaps.
  CBLanguage->setCurrentIndex(FPresenter.LanguageIndex());
  CBCountry->clear();
  // The system data names the countries in English; the list names them in the user's language.
  for (const std::string& country : FPresenter.Countries())
    CBCountry->addItem(QText(fp::ShownCountryName(country)));
  CBCountry->setCurrentIndex(FPresenter.CountryIndex());
  CBGlobal->setChecked(FPresenter.CountryGlobal);
  EditDefaultUserName->setText(QText(FPresenter.DefaultUserName));
  EditUserName->setText(QText(FPresenter.UserName));
  EditPassword->setText(QText(FPresenter.Password));
  // A disabled box keeps its current index, so GetLanguageAndCountry still hands on the language
  // that was loaded.
  CBLanguage->setEnabled(FPresenter.LanguageEnabled());
  LblLanguage->setEnabled(FPresenter.LanguageEnabled());
  LblChangeLang->setText(QText(FPresenter.ChangeLanguageNote()));
}

// Works on a copy, so the dialog's own presenter keeps the loaded values and the method can be
// called repeatedly. A box without a selection passes -1 to the presenter.
void TLanguageAndCountryDlg::GetLanguageAndCountry(TLanguageAndCountrySettings& Settings) const {
  // The presenter is const here: a copy takes the widgets' state.
  TLanguageAndCountryPresenter state = FPresenter;
  state.SelectLanguage(CBLanguage->currentIndex());
  state.SelectCountry(CBCountry->currentIndex());
  state.CountryGlobal = CBGlobal->isChecked();
  state.DefaultUserName = EditDefaultUserName->text().toStdString();
  state.UserName = EditUserName->text().toStdString();
  state.Password = EditPassword->text().toStdString();
  state.GetLanguageAndCountry(Settings);
}

bool RunLanguageAndCountryCommand(const TLanguageCommandHooks& Hooks, QWidget* Parent) {
  // Without a Read hook the dialog starts from default settings.
  TLanguageAndCountrySettings settings = Hooks.Read ? Hooks.Read() : TLanguageAndCountrySettings();
  TLanguageAndCountryDlg dialog(Parent);
  dialog.SetLanguageAndCountry(settings);
  // Any result other than Accepted leaves before the hooks that write, so Cancel, Escape and the
  // close button change nothing.
  if (RunModal(dialog) != QDialog::Accepted)
    return false;
  // GetLanguageAndCountry overwrites settings, and both comparisons below need the old values, so
  // the copy has to be taken first.
  const TLanguageAndCountrySettings before = settings;
  dialog.GetLanguageAndCountry(settings);
  // The settings are handed over before the restart question, so they are kept when the user
  // answers No and are already passed on when the program restarts.
  if (Hooks.Write)
    Hooks.Write(settings);
  // The author follows the default name only while it still matches the old one. With the old
  // default "Sales" and the new one "Office", a project by "SALES" becomes "Office", while one by
  // "Workshop" stays as it is. An empty author matches an empty old default and takes the new name
  // as well.
  if (Hooks.ProjectAuthor && Hooks.SetProjectAuthor && SameText(Hooks.ProjectAuthor(), before.DefaultUserName))
    Hooks.SetProjectAuthor(settings.DefaultUserName);
  // The comparison stands first, so the question appears only when the language differs from the
  // one read at the start; a change of country alone does not ask.
  if (settings.SelectedLanguage != before.SelectedLanguage &&
      UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                            tr("Changing the language requires restart. Restart now?"), false))
    RestartProgram(Hooks.Restart, tr("Frostplanner2 could not be started again. Please start it yourself to use the "
                                     "new language."));
  // Reports that OK was pressed, whatever was changed and whatever the answer to the restart
  // question.
  return true;
}

} // namespace fp

