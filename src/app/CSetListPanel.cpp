/*
 * Builds the controls of the panel and carries data both ways between them and the presenter. The
 * connections made in the constructor pass user actions on as they happen, while the presenter's
 * state comes back only when Refresh is called. FInternalCall is shared by both directions:
 * Refresh raises it so that the signals its own changes cause are not taken for user input.
 */
#include "app/CSetListPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CNamedSetsPresenter.h"

namespace fp {

TSetListPanel::TSetListPanel(const TSetListPanelTexts& Texts, QWidget* Parent) : QGroupBox(Texts.Caption, Parent) {
  setObjectName(QStringLiteral("GBAvailable") + Texts.ObjectSuffix);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(Texts.NameLabel, this);
  layout->addWidget(label);
  EditName = new QLineEdit(this);
  EditName->setObjectName(QStringLiteral("Edit%1Name").arg(Texts.ObjectSuffix));
  label->setBuddy(EditName);
  layout->addWidget(EditName);
  BtnAdd = new QPushButton(Texts.Add, this);
  BtnAdd->setObjectName(QStringLiteral("BtnAdd") + Texts.ObjectSuffix);
  layout->addWidget(BtnAdd);
  List = new QListWidget(this);
  List->setObjectName(Texts.ListName);
  layout->addWidget(List, 1);
  BtnRename = new QPushButton(Texts.Rename, this);
  BtnRename->setObjectName(QStringLiteral("BtnRename") + Texts.ObjectSuffix);
  layout->addWidget(BtnRename);
  BtnDelete = new QPushButton(Texts.Delete, this);
  BtnDelete->setObjectName(QStringLiteral("BtnDelete") + Texts.ObjectSuffix);
  layout->addWidget(BtnDelete);

  connect(EditName, &QLineEdit::textEdited, this, [this](const QString& Text) {
    if (!FInternalCall && FPresenter != nullptr)
      FPresenter->SetNameText(Text.toStdString());
  });
  connect(BtnAdd, &QPushButton::clicked, this, [this] {
    if (FPresenter != nullptr)
      FPresenter->AddClicked();
  });
  connect(BtnRename, &QPushButton::clicked, this, [this] {
    if (FPresenter != nullptr)
      FPresenter->RenameClicked();
  });
  connect(BtnDelete, &QPushButton::clicked, this, [this] {
    if (FPresenter != nullptr)
      FPresenter->DeleteClicked();
  });
  // Unlike clicked, this signal also fires when code changes the row, and clearing the list
  // reports row -1. Without the FInternalCall test, Refresh would select sets in the presenter
  // merely by showing them.
  connect(List, &QListWidget::currentRowChanged, this, [this](int Row) {
    if (!FInternalCall && FPresenter != nullptr)
      FPresenter->SetClicked(Row);
  });
}

void TSetListPanel::Refresh() {
  if (FPresenter == nullptr)
    return;
  FInternalCall = true;
  const std::vector<std::string> names = FPresenter->SetNames();
  // With an equal count the items are kept and only their texts rewritten. Otherwise the list is
  // emptied and every name appended: going from 4 rows to 5 names, count() is 0 at i = 0 and 1 at
  // i = 1, so the loop always takes the addItem branch.
  if (List->count() != static_cast<int>(names.size()))
    List->clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const QString name = QString::fromStdString(names[i]);
    if (static_cast<int>(i) < List->count())
      List->item(static_cast<int>(i))->setText(name);
    else
      List->addItem(name);
  }
  // Must follow the loop, since the row has to exist before it can become current.
  List->setCurrentRow(FPresenter->SelectedSet());
  // The field is rewritten only when it says something else, so that typing keeps its cursor.
  if (EditName->text().toStdString() != FPresenter->NameText())
    EditName->setText(QString::fromStdString(FPresenter->NameText()));
  BtnAdd->setEnabled(FPresenter->AddEnabled());
  BtnRename->setEnabled(FPresenter->RenameEnabled());
  BtnDelete->setEnabled(FPresenter->DeleteEnabled());
  FInternalCall = false;
}

} // namespace fp
