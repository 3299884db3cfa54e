/*
 * Asks for a folder in a modal dialog and hands it back through the public field Directory, which
 * is both the start folder and the result. The caller sets the fields first and then calls
 * Execute.
 */
#include "ui/foundation/FolderDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace fp {

TFolderDialog::TFolderDialog(QWidget* Owner) : QObject(Owner), Directory(QDir::currentPath()), FOwner(Owner) {}

QString TFolderDialog::StartFolder() const {
  return QFileInfo(Directory).isDir() && !Directory.isEmpty() ? Directory : QDir::currentPath();
}

bool TFolderDialog::Execute() {
  // Title stands in for a missing Caption, and it also labels the dialog's folder field below.
  QFileDialog dialog(FOwner, Caption.isEmpty() ? Title : Caption, StartFolder());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (!Title.isEmpty())
    dialog.setLabelText(QFileDialog::LookIn, Title);
  // Without an owner there is no window to measure from, and the two positions that depend on one
  // leave the placing to Qt.
  const QWidget* window = FOwner != nullptr ? FOwner->window() : nullptr;
  switch (DialogPosition) {
  case TDialogPosition::fdpDefault:
    if (window != nullptr)
      dialog.move(window->geometry().topLeft() + QPoint(20, 20));
    break;
  case TDialogPosition::fdpScreenCenter:
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    break;
  case TDialogPosition::fdpXY:
    // Negative coordinates are raised to zero: (-50, 30) becomes (0, 30).
    dialog.move(std::max(DialogX, 0), std::max(DialogY, 0));
    break;
  case TDialogPosition::fdpParentFormCenter:
    if (window != nullptr)
      dialog.move(window->geometry().center() - dialog.rect().center());
    break;
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  Directory = dialog.selectedFiles().constFirst();
  return true;
}

} // namespace fp
