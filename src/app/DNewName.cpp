/*
 * Offers two ways to a name: a Qt dialog that shows a label, an edit and OK or Cancel, and
 * AskNewName, which works on plain strings through the UserInteraction service. The dialog hands
 * back the text as typed; trimming and the fallback to a default belong to AskNewName.
 */
#include "app/DNewName.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/UUserInteraction.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"

namespace fp {

TNewNameDlg::TNewNameDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("NewNameDlg"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  LblName = new QLabel(QString::fromStdString(fp::tr("Name:")), this);
  LblName->setObjectName(QStringLiteral("LblName"));
  EditName = new QLineEdit(this);
  EditName->setObjectName(QStringLiteral("EditName"));
  // The edit stands behind the label and takes the rest of the row.
  EditName->setMinimumWidth(EditName->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 32);
  // With a buddy set, an ampersand in the label text marks a shortcut key that moves to the edit
  // and is not shown as a character. This holds for the Label given to SetPrompt too.
  LblName->setBuddy(EditName);
  row->addWidget(LblName);
  row->addWidget(EditName, 1);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(this);
  OKBtn = buttons->addButton(QString::fromStdString(fp::tr("OK")), QDialogButtonBox::AcceptRole);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = buttons->addButton(QString::fromStdString(fp::tr("Cancel")), QDialogButtonBox::RejectRole);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  EditName->setFocus();
}

void TNewNameDlg::SetPrompt(const QString& Caption, const QString& Label, const QString& Default) {
  setWindowTitle(Caption);
  LblName->setText(Label);
  EditName->setText(Default);
  // With the default selected, the first key typed replaces it.
  EditName->selectAll();
}

QString TNewNameDlg::Name() const { return EditName->text(); }

std::optional<std::string> AskNewName(const std::string& Caption, const std::string& Label, const std::string& Default) {
  std::optional<std::string> entry = UserInteraction().InputText(Caption, Label, Default);
  if (!entry)
    return std::nullopt;
  // An entry of "  Set 1 " gives "Set 1", and one of blanks gives Default, which is passed on
  // untrimmed. An empty Default can thus come back as an empty string, so callers must tell a
  // cancel by the missing optional.
  std::string name = Trim(*entry);
  return name.empty() ? Default : name;
}

} // namespace fp
