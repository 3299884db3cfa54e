#include "app/DPreferences.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/CSetListPanel.h"
#include "app/UDialogParts.h"
#include "app/UPreferencesFields.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/UQtText.h"

namespace fp {


TPreferencesDlg::TPreferencesDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("PreferencesDlg"));
  setWindowTitle(Q(fp::tr("Preferences")));
  auto* main = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout();
  main->addLayout(columns, 1);

  PCMain = new QTabWidget(this);
  PCMain->setObjectName(QStringLiteral("PCMain"));
  // Every page's caption stays in sight.
  PCMain->setUsesScrollButtons(false);
  columns->addWidget(PCMain, 1);

  GBPreferences = new TSetListPanel({Q(fp::tr("Available preferences:")), Q(fp::tr("Name preferences:")),
                                     Q(fp::tr("Add preferences")), Q(fp::tr("Rename preferences...")),
                                     Q(fp::tr("Delete preferences...")), QStringLiteral("Preferences"),
                                     QStringLiteral("LBPreferences")},
                                    this);
  GBPreferences->setObjectName(QStringLiteral("GBPreferences"));
  EditPreferencesName = GBPreferences->EditName;
  BtnAddPreferences = GBPreferences->BtnAdd;
  LBPreferences = GBPreferences->List;
  BtnRenamePreferences = GBPreferences->BtnRename;
  BtnDeletePreferences = GBPreferences->BtnDelete;
  columns->addWidget(GBPreferences);

  OKBtn = AddOKButtonRow(*main, *this);
  // Enter in a field of a page closes nothing.
  OKBtn->setDefault(false);

  connect(OKBtn, &QPushButton::clicked, this, &TPreferencesDlg::OKBtnClick);
}

TPreferencesDlg::~TPreferencesDlg() {
  // The pages' widgets go before the pages they show.
  if (FPresenter)
    for (int i = 0; i < FPresenter->PageCount(); ++i)
      FPresenter->Page(i).OnChanged = nullptr;
  delete PCMain;
  PCMain = nullptr;
  GBPreferences->SetPresenter(nullptr);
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
  GBPreferences->SetPresenter(FPresenter.get());
  FPresenter->OnCheckFailed = [this](int Page, const TPreferencesCheckFailure& Failure) { ShowFailure(Page, Failure); };
  for (int i = 0; i < FPresenter->PageCount(); ++i) {
    TPreferencesPage& page = FPresenter->Page(i);
    // A page taller than a laptop's screen leaves room there: it scrolls below the tabs.
    auto* box = new TScrollBox();
    box->setWidget(page.CreateView(PCMain));
    PCMain->addTab(box, Q(page.Caption()));
  }
  PCMain->setCurrentIndex(0);
  // Enter in a field of a page or in the name field starts no command of its own.
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setAutoDefault(false);
  FPresenter->InitPreferences();
}

QWidget* TPreferencesDlg::PageView(int Page) const {
  const auto* box = qobject_cast<const TScrollBox*>(PCMain->widget(Page));
  return box != nullptr ? box->widget() : nullptr;
}

void TPreferencesDlg::Refresh() {
  if (!FPresenter)
    return;
  setWindowTitle(Q(FPresenter->Caption()));
  GBPreferences->Refresh();
}

void TPreferencesDlg::ShowFailure(int Page, const TPreferencesCheckFailure& Failure) {
  PCMain->setCurrentIndex(Page);
  QWidget* view = PageView(Page);
  QWidget* control = view != nullptr ? view->findChild<QWidget*>(Q(Failure.FocusControl)) : nullptr;
  if (control == nullptr)
    return;
  // Every page control between the page and the control shows the sub-page that holds it.
  ShowNestedPage(*view, Failure.FocusControl.c_str());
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
