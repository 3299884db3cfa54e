#pragma once
// Picks a folder (where exports or quick-selection files go) with the system's folder dialog.

#include <QObject>
#include <QString>

class QWidget;

namespace fp {

enum class TDialogPosition { fdpDefault, fdpScreenCenter, fdpXY, fdpParentFormCenter };

class TFolderDialog : public QObject {
  Q_OBJECT
public:
  explicit TFolderDialog(QWidget* Owner = nullptr);

  QString Caption;
  QString Title;
  // The start folder and, after Execute, the chosen one.
  QString Directory;
  TDialogPosition DialogPosition = TDialogPosition::fdpDefault;
  int DialogX = 0;
  int DialogY = 0;

  // Shows the dialog; true when a folder was chosen (then in Directory). A Directory that is no
  // existing folder starts the dialog in the current folder; cancelling leaves Directory as it was.
  bool Execute();
  // The folder the dialog starts in.
  QString StartFolder() const;

private:
  QWidget* FOwner;
};

} // namespace fp
