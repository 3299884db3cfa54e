#pragma once
// "User, Language and Country" from the options menu: the default author of reports, the
// language (used from the next start), the country and whether all products show regardless of
// it, and the user name and password that unlock non-standard products. The rules live in
// TLanguageAndCountryPresenter; this widget lays them out.

#include <QDialog>

#include "app/CLanguageAndCountryPresenter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fp {

class TLanguageAndCountryDlg : public QDialog {
  Q_OBJECT
public:
  explicit TLanguageAndCountryDlg(QWidget* Parent = nullptr);

  // Fills the dialog from the session's settings.
  void SetLanguageAndCountry(const TLanguageAndCountrySettings& Settings);
  // Writes the dialog into Settings; the caller stores them after OK only.
  void GetLanguageAndCountry(TLanguageAndCountrySettings& Settings) const;
  // Every text of the dialog in the active language.
  void retranslate();

  const TLanguageAndCountryPresenter& Presenter() const { return FPresenter; }

  QGroupBox* GBDefaultUserName = nullptr;
  QLabel* LblDefaultUserName = nullptr;
  QLineEdit* EditDefaultUserName = nullptr;
  QGroupBox* GBLanguageAndCountry = nullptr;
  QLabel* LblChangeLang = nullptr;
  QLabel* LblLanguage = nullptr;
  QComboBox* CBLanguage = nullptr;
  QLabel* LblCountry = nullptr;
  QComboBox* CBCountry = nullptr;
  QCheckBox* CBGlobal = nullptr;
  QGroupBox* GBUserAndPassword = nullptr;
  QLabel* LblUserName = nullptr;
  QLineEdit* EditUserName = nullptr;
  QLabel* LblPassword = nullptr;
  QLineEdit* EditPassword = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

private:
  TLanguageAndCountryPresenter FPresenter;
};

} // namespace fp
