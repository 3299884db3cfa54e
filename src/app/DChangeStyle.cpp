/*
 * Lets the user switch between the program's style and the desktop's. A click on a radio button
 * goes through RadioClicked to the presenter, which applies the style, stores the outcome and
 * tells its listener. In the other direction ShowActiveStyle sets the buttons from the active
 * style, with FInternalCall keeping that from counting as a choice.
 */
#include "app/DChangeStyle.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "properties/UTranslate.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/UQtText.h"

namespace fp {


bool TChangeStylePresenter::ProgramStyleActive() const {
  return SameStyleName(FStyles.ActiveStyleName(), std::string(ProgramStyleName));
}

int TChangeStylePresenter::ActiveStyleIndex() const {
  const std::vector<std::string> names = FStyles.StyleNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameStyleName(names[i], FStyles.ActiveStyleName()))
      return static_cast<int>(i);
  return -1;
}

void TChangeStylePresenter::ChooseProgramStyle(bool Program) {
  ApplyStyle(Program ? std::string(ProgramStyleName) : FStyles.SystemStyleName());
}

void TChangeStylePresenter::ApplyStyle(const std::string& Name) {
  FStyles.TrySetStyle(Name, false);
  // Read back after the switch, so that a style that could not be set is not stored.
  FSettings.SetDefaultStyle(FStyles.ActiveStyleName());
  FSettings.SetStyleChanged(true);
  if (OnStyleChanged)
    OnStyleChanged();
}

TChangeStyleDlg::TChangeStyleDlg(IStyleManager& Styles, IStyleSettings& Settings, QWidget* Parent)
    : QDialog(Parent), FPresenter(Styles, Settings) {
  setObjectName(QStringLiteral("ChangeStyleDlg"));
  setWindowTitle(Q(fp::tr("Change Style")));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  RBVarnolt = new QRadioButton(QString::fromLatin1(ProgramStyleName.data(), int(ProgramStyleName.size())), this);
  RBVarnolt->setObjectName(QStringLiteral("RBVarnolt"));
  RBWindows = new QRadioButton(Q(FPresenter.SystemStyleCaption()), this);
  RBWindows->setObjectName(QStringLiteral("RBWindows"));
  layout->addWidget(RBVarnolt);
  layout->addWidget(RBWindows);

  LBStyles = new QListWidget(this);
  LBStyles->setObjectName(QStringLiteral("LBStyles"));
  LBStyles->setSortingEnabled(true);
  LBStyles->hide();
  connect(LBStyles, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* Item) { FPresenter.ApplyStyle(Item->text().toStdString()); });

  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  CancelBtn = new QPushButton(Q(fp::tr("Close")), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::close);
  bottom->addWidget(CancelBtn);
  layout->addSpacing(10);
  layout->addLayout(bottom);

  // Done before the toggled signals are connected, so building the dialog applies no style.
  ShowActiveStyle();
  // One click toggles both buttons, one off and one on. Acting on the checked one alone applies
  // the style once.
  connect(RBVarnolt, &QRadioButton::toggled, this, [this](bool Checked) {
    if (Checked)
      RadioClicked();
  });
  connect(RBWindows, &QRadioButton::toggled, this, [this](bool Checked) {
    if (Checked)
      RadioClicked();
  });
}

void TChangeStyleDlg::ShowActiveStyle() {
  // setChecked emits toggled at once, inside the call. Without the flag, showing the dialog could
  // apply a style and mark it as changed.
  FInternalCall = true;
  if (FPresenter.ProgramStyleActive())
    RBVarnolt->setChecked(true);
  else
    RBWindows->setChecked(true);
  FInternalCall = false;
}

void TChangeStyleDlg::RadioClicked() {
  if (FInternalCall)
    return;
  // The other button is already unchecked when toggled reports the new one, so RBVarnolt alone
  // tells the choice.
  FPresenter.ChooseProgramStyle(RBVarnolt->isChecked());
}

void TChangeStyleDlg::showEvent(QShowEvent* Event) {
  // The same dialog can be shown again, so the old entries go first; otherwise they would pile up.
  LBStyles->clear();
  for (const std::string& name : FPresenter.AvailableStyles())
    LBStyles->addItem(Q(name));
  const int index = FPresenter.ActiveStyleIndex();
  if (index >= 0)
    LBStyles->setCurrentRow(index);
  ShowActiveStyle();
  QDialog::showEvent(Event);
}

} // namespace fp
