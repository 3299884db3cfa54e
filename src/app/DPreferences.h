#pragma once
// The preferences dialog: the pages of the current preference set and, on the right, the list of
// sets with the commands to add, rename and delete them. The rules live in TPreferencesPresenter
// and in the pages; this widget lays them out, shows the page of a failed check and stays open
// until the user's entries are applied.

#include <QDialog>

#include <memory>
#include <vector>

#include "app/CPreferencesPresenter.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace fp {

class TSetListPanel;

class TPreferencesDlg : public QDialog {
  Q_OBJECT
public:
  explicit TPreferencesDlg(QWidget* Parent = nullptr);
  ~TPreferencesDlg() override;

  // Binds the session's preference sets (Context.Session, required) and builds the pages: the
  // dialog's own and those of Factories.
  void InitPreferences(const TPreferencesPageContext& Context,
                       const std::vector<TPreferencesPageFactory>& Factories = RegisteredPreferencesPages());
  TPreferencesPresenter& Presenter() const { return *FPresenter; }

  // The close box and Escape apply like OK (the dialog has no Cancel).
  void reject() override;

  // The view of page Page (the tabs hold each in a scroll box); nullptr outside the pages.
  QWidget* PageView(int Page) const;

  QTabWidget* PCMain = nullptr;
  TSetListPanel* GBPreferences = nullptr;
  QLineEdit* EditPreferencesName = nullptr;
  QPushButton* BtnAddPreferences = nullptr;
  QListWidget* LBPreferences = nullptr;
  QPushButton* BtnRenamePreferences = nullptr;
  QPushButton* BtnDeletePreferences = nullptr;
  QPushButton* OKBtn = nullptr;

private:
  void Refresh();
  void OKBtnClick();
  // Shows the page of a failed check and its control with the focus.
  void ShowFailure(int Page, const TPreferencesCheckFailure& Failure);

  std::unique_ptr<TPreferencesPresenter> FPresenter;
};

} // namespace fp
