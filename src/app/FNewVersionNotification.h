#pragma once
// The small notice at the bottom right of the main window that an update is ready: a new program
// (Install opens its download page; nothing downloaded is ever started) or a new database
// (Update saves the session and starts the program again, which installs it). Later closes the
// notice and leaves everything as it is.

#include <QDialog>
#include <QString>

#include <functional>
#include <string>
#include <vector>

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

// What installing an update needs of the rest of the program.
struct TInstallSteps {
  // The save prompt of the open project; false when the user cancelled it.
  std::function<bool()> CanClose;
  // Writes the session file: it records the downloaded databases, which the next start puts in
  // place.
  std::function<void()> SaveSession;
  // Ends the program the normal way.
  std::function<void()> Terminate;
  // The program started again for a database update; empty: the running program's file.
  QString ProgramFile;
  // The program is started again with Arguments once this one has ended; empty: ProgramFile is
  // started at once.
  std::function<bool(const std::vector<std::string>& Arguments)> RestartAfterEnd;
};

// After the save prompt, saves the session, starts the program again with "/wait" (once this one
// has ended, or at once without RestartAfterEnd: the new instance then waits for this one to
// release its settings) and ends this one. When the program
// cannot be started again it says so with Failure and keeps running. Answers whether it ends.
bool RestartProgram(const TInstallSteps& Steps, const std::string& Failure);

// A new program: opens its download page; nothing downloaded is started and the program keeps
// running. A new database: RestartProgram, whose next start installs it. Answers whether the
// notice may close.
bool RestartOrRunInstaller(bool JustDBUpdate, const TInstallSteps& Steps);

} // namespace fp
