#pragma once
// The small notice at the bottom right of the main window that an update is ready: a new program
// (Install opens its download page; nothing downloaded is ever started) or a new database
// (Update saves the session and starts the program again, which installs it). Later closes the
// notice and leaves everything as it is.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace fp {

class TFormNewVersionNotification : public QDialog {
  Q_OBJECT
public:
  // AllowClose comes in true; the notice stays open when the handler clears it.
  using TInstallEvent = std::function<void(TFormNewVersionNotification& Sender, bool& AllowClose)>;

  explicit TFormNewVersionNotification(QWidget* Parent = nullptr);

  // The texts of a new program (the first use) or of a new database.
  void SetProgramInstall();
  void SetDatabaseInstall();
  bool DatabaseInstall() const { return FDatabaseInstall; }
  // Moves the notice to the bottom right of Window, 40 px inside its edges, without resizing it.
  void PlaceAt(const QWidget& Window);

  void BtnInstallClick();

  TInstallEvent OnInstall;

  QLabel* LblVersion1 = nullptr;
  QLabel* LblVersion2 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* BtnInstall = nullptr;
  QPushButton* BtnLater = nullptr;

private:
  bool FDatabaseInstall = false;
};

} // namespace fp
