#pragma once
// The question an application screen asks before its selections are edited: run the wizard
// again, or edit the selections by hand from now on (the overview does not come back), or
// nothing. Both application screens ask it.

#include <QDialog>

class QLabel;
class QPushButton;

namespace fp {

// The dialog's result for Manual (Wizard is Accepted, Cancel Rejected).
inline constexpr int ConfirmEditManualResult = 2;

// 0 wizard, 1 manual, 2 cancel for a result of the dialog.
int ConfirmEditChoice(int DialogResult);

class TConfirmEditSelectionsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TConfirmEditSelectionsDlg(QWidget* Parent = nullptr);

  // Sizes the dialog to its texts and centres the three equally wide buttons (also on showing).
  void ArrangeButtons();

  QLabel* ImageQuestion = nullptr;
  QLabel* LblHeader = nullptr;
  QLabel* LblWizard = nullptr;
  QLabel* LblManual = nullptr;
  QLabel* LblNote = nullptr;
  QWidget* PanelBottom = nullptr;
  QPushButton* BtnWizard = nullptr;
  QPushButton* BtnManual = nullptr;
  QPushButton* BtnCancel = nullptr;

protected:
  void showEvent(QShowEvent* Event) override;
};

} // namespace fp
