#pragma once
// The small prompt for the name of something the user keeps (a unit set, a preference set): a
// label, one line to type and OK or Cancel. Cancel always ends what asked for the name, so a
// name prompt never traps the user.

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fp {

class TNewNameDlg : public QDialog {
  Q_OBJECT
public:
  explicit TNewNameDlg(QWidget* Parent = nullptr);

  // Caption of the window, text of the label and the name the edit starts with (selected).
  void SetPrompt(const QString& Caption, const QString& Label, const QString& Default);
  QString Name() const;

  QLabel* LblName = nullptr;
  QLineEdit* EditName = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

// Asks for a name through the user-interaction service: none when the user cancels; otherwise the
// trimmed entry, or Default when the entry is empty.
std::optional<std::string> AskNewName(const std::string& Caption, const std::string& Label, const std::string& Default);

} // namespace fp
