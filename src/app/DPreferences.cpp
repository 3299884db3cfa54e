#include "app/DPreferences.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "properties/UTranslate.h"

namespace fp {

namespace {

QString Q(const std::string& Text) { return QString::fromStdString(Text); }

} // namespace

TPreferencesDlg::TPreferencesDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("PreferencesDlg"));
  setWindowTitle(Q(fp::tr("Preferences")));
  auto* main = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout();
  main->addLayout(columns, 1);

  PCMain = new QTabWidget(this);
  PCMain->setObjectName(QStringLiteral("PCMain"));
  columns->addWidget(PCMain, 1);

  GBPreferences = new QGroupBox(Q(fp::tr("Available preferences:")), this);
  GBPreferences->setObjectName(QStringLiteral("GBPreferences"));
  auto* sets = new QVBoxLayout(GBPreferences);
  auto* nameLabel = new QLabel(Q(fp::tr("Name preferences:")), GBPreferences);
  nameLabel->setObjectName(QStringLiteral("LblNamePreferences"));
  sets->addWidget(nameLabel);
  EditPreferencesName = new QLineEdit(GBPreferences);
  EditPreferencesName->setObjectName(QStringLiteral("EditPreferencesName"));
  nameLabel->setBuddy(EditPreferencesName);
  sets->addWidget(EditPreferencesName);
  BtnAddPreferences = new QPushButton(Q(fp::tr("Add preferences")), GBPreferences);
  BtnAddPreferences->setObjectName(QStringLiteral("BtnAddPreferences"));
  sets->addWidget(BtnAddPreferences);
  LBPreferences = new QListWidget(GBPreferences);
  LBPreferences->setObjectName(QStringLiteral("LBPreferences"));
  sets->addWidget(LBPreferences, 1);
  BtnRenamePreferences = new QPushButton(Q(fp::tr("Rename preferences...")), GBPreferences);
  BtnRenamePreferences->setObjectName(QStringLiteral("BtnRenamePreferences"));
  sets->addWidget(BtnRenamePreferences);
  BtnDeletePreferences = new QPushButton(Q(fp::tr("Delete preferences...")), GBPreferences);
  BtnDeletePreferences->setObjectName(QStringLiteral("BtnDeletePreferences"));
  sets->addWidget(BtnDeletePreferences);
  columns->addWidget(GBPreferences);

  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  OKBtn = new QPushButton(Q(fp::tr("OK")), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  bottom->addWidget(OKBtn);
  main->addLayout(bottom);

  connect(EditPreferencesName, &QLineEdit::textEdited, this, [this](const QString& Text) {
    if (!FInternalCall && FPresenter)
      FPresenter->SetNameText(Text.toStdString());
  });
  connect(BtnAddPreferences, &QPushButton::clicked, this, [this] { FPresenter->AddClicked(); });
  connect(BtnRenamePreferences, &QPushButton::clicked, this, [this] { FPresenter->RenameClicked(); });
  connect(BtnDeletePreferences, &QPushButton::clicked, this, [this] { FPresenter->DeleteClicked(); });
  connect(LBPreferences, &QListWidget::currentRowChanged, this, [this](int Row) {
    if (!FInternalCall && FPresenter)
      FPresenter->SetClicked(Row);
  });
  connect(OKBtn, &QPushButton::clicked, this, &TPreferencesDlg::OKBtnClick);
}

TPreferencesDlg::~TPreferencesDlg() {
  // The pages' widgets go before the pages they show.
  if (FPresenter)
    for (int i = 0; i < FPresenter->PageCount(); ++i)
      FPresenter->Page(i).OnChanged = nullptr;
  delete PCMain;
  PCMain = nullptr;
}

void TPreferencesDlg::InitPreferences(const TPreferencesPageContext& Context,
                                      const std::vector<TPreferencesPageFactory>& Factories) {
  // Pages bound before go with their widgets.
  if (FPresenter)
    for (int i = 0; i < FPresenter->PageCount(); ++i)
      FPresenter->Page(i).OnChanged = nullptr;
  while (PCMain->count() > 0)
    delete PCMain->widget(0);
  FPresenter = std::make_unique<TPreferencesPresenter>(Context, Factories);
  FPresenter->OnChanged = [this] { Refresh(); };
  FPresenter->OnCheckFailed = [this](int Page, const TPreferencesCheckFailure& Failure) { ShowFailure(Page, Failure); };
  FInternalCall = true;
  for (int i = 0; i < FPresenter->PageCount(); ++i) {
    TPreferencesPage& page = FPresenter->Page(i);
    PCMain->addTab(page.CreateView(PCMain), Q(page.Caption()));
  }
  PCMain->setCurrentIndex(0);
  // Enter in a field of a page or in the name field starts no command of its own.
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setAutoDefault(false);
  FInternalCall = false;
  FPresenter->InitPreferences();
}

void TPreferencesDlg::Refresh() {
  if (!FPresenter)
    return;
  FInternalCall = true;
  setWindowTitle(Q(FPresenter->Caption()));
  const std::vector<std::string> names = FPresenter->SetNames();
  if (LBPreferences->count() != static_cast<int>(names.size()))
    LBPreferences->clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (static_cast<int>(i) < LBPreferences->count())
      LBPreferences->item(static_cast<int>(i))->setText(Q(names[i]));
    else
      LBPreferences->addItem(Q(names[i]));
  }
  LBPreferences->setCurrentRow(FPresenter->SelectedSet());
  if (EditPreferencesName->text().toStdString() != FPresenter->NameText())
    EditPreferencesName->setText(Q(FPresenter->NameText()));
  BtnAddPreferences->setEnabled(FPresenter->AddEnabled());
  BtnRenamePreferences->setEnabled(FPresenter->RenameEnabled());
  BtnDeletePreferences->setEnabled(FPresenter->DeleteEnabled());
  FInternalCall = false;
}

void TPreferencesDlg::ShowFailure(int Page, const TPreferencesCheckFailure& Failure) {
  PCMain->setCurrentIndex(Page);
  QWidget* view = PCMain->widget(Page);
  QWidget* control = view != nullptr ? view->findChild<QWidget*>(Q(Failure.FocusControl)) : nullptr;
  if (control == nullptr)
    return;
  // Every page control between the page and the control shows the sub-page that holds it.
  for (QWidget* w = control; w != nullptr && w != view; w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (stack == nullptr)
      continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
      tabs->setCurrentWidget(w);
    else
      stack->setCurrentWidget(w);
  }
  control->setFocus(Qt::OtherFocusReason);
  if (Failure.SelectText)
    if (auto* edit = qobject_cast<QLineEdit*>(control))
      edit->selectAll();
}

void TPreferencesDlg::OKBtnClick() {
  // A field still being typed in takes its value first.
  if (QWidget* focused = focusWidget())
    focused->clearFocus();
  if (FPresenter && !FPresenter->ApplyOnClose())
    return;
  accept();
}

void TPreferencesDlg::reject() { OKBtnClick(); }

} // namespace fp
