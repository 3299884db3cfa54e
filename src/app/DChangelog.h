#pragma once
// The release history of the program, headed by the running build, with the installed program
// and database versions underneath.

#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace fp {

class TChangelogDlg : public QDialog {
  Q_OBJECT
public:
  // BuildVersion: the whole running build; DBVersion: the local database versions.
  TChangelogDlg(const std::string& BuildVersion, const std::string& DBVersion, QWidget* Parent = nullptr);

  // The history's long lines want a wide window.
  QSize sizeHint() const override { return {930, 530}; }

  QWidget* PanelMain = nullptr;
  QPlainTextEdit* MemoChangelog = nullptr;
  QWidget* PanelBottom = nullptr;
  QLabel* LblVersion = nullptr;
  QPushButton* OKBtn = nullptr;
};

} // namespace fp
