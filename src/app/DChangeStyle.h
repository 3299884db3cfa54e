#pragma once
// The style dialog: the user switches the program between its own look "Varnolt" and the
// desktop's look. The choice takes effect at once, is kept in the session and is applied again
// at the next start. The dialog is made once at start-up and lives for the whole run.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "app/UStyleChoice.h"

class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace fp {

// What the dialog does, without the dialog.
class TChangeStylePresenter {
public:
  TChangeStylePresenter(IStyleManager& Styles, IStyleSettings& Settings) : FStyles(Styles), FSettings(Settings) {}

  // The program's style is the active one (its radio button is checked; any other active style
  // checks the desktop's).
  bool ProgramStyleActive() const;
  // The caption of the desktop's radio button: the desktop's style name.
  std::string SystemStyleCaption() const { return FStyles.SystemStyleName(); }
  // Every style that can be set, and the position of the active one in that list (-1 when it is
  // not among them).
  std::vector<std::string> AvailableStyles() const { return FStyles.StyleNames(); }
  int ActiveStyleIndex() const;

  // A radio button was checked: the program's style or the desktop's.
  void ChooseProgramStyle(bool Program);
  // Switches to Name without a message; the stored choice becomes the style active afterwards
  // (the old one when the switch failed), the session notes the change, OnStyleChanged fires.
  void ApplyStyle(const std::string& Name);

  std::function<void()> OnStyleChanged;

private:
  IStyleManager& FStyles;
  IStyleSettings& FSettings;
};

class TChangeStyleDlg : public QDialog {
  Q_OBJECT
public:
  TChangeStyleDlg(IStyleManager& Styles, IStyleSettings& Settings, QWidget* Parent = nullptr);

  TChangeStylePresenter& Presenter() { return FPresenter; }

  QRadioButton* RBVarnolt = nullptr;
  QRadioButton* RBWindows = nullptr;
  // The list of every style; never shown (only the two radio buttons are offered).
  QListWidget* LBStyles = nullptr;
  QPushButton* CancelBtn = nullptr;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  // Checks the radio button of the active style without applying anything.
  void ShowActiveStyle();
  void RadioClicked();

  TChangeStylePresenter FPresenter;
  bool FInternalCall = false;
};

} // namespace fp
