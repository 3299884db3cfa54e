#pragma once
// "User, Language and Country" from the options menu: the default author of reports, the
// language (used from the next start), the country and whether all products show regardless of
// it, and the user name and password that unlock non-standard products. The rules live in
// TLanguageAndCountryPresenter; this widget lays them out.

#include <QDialog>

#include <functional>
#include <string>

#include "app/CLanguageAndCountryPresenter.h"
#include "app/FNewVersionNotification.h"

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

// What the options menu's "User, Language and Country..." needs of the session, the project and
// the program.
struct TLanguageCommandHooks {
  // The session's settings, read for the dialog and written after OK.
  std::function<TLanguageAndCountrySettings()> Read;
  std::function<void(const TLanguageAndCountrySettings&)> Write;
  // The open project's author.
  std::function<std::string()> ProjectAuthor;
  std::function<void(const std::string&)> SetProjectAuthor;
  // The restart a new language needs.
  TInstallSteps Restart;
};

// The command: the dialog, modally. After OK the settings are written; a project whose author is
// the previous default name (in any case) takes the new one; a changed language asks to restart,
// and Yes restarts the program with "/wait" once the project may close. Cancel changes nothing.
// Answers whether OK was pressed.
bool RunLanguageAndCountryCommand(const TLanguageCommandHooks& Hooks, QWidget* Parent = nullptr);

} // namespace fp

