#pragma once
// The ways the program leaves itself: a web page opened in the user's browser (the download page
// of a new version) and the program started again (for a database update, after a change of
// language). Both go through one replaceable launcher, so that tests record them and never open a
// page or start a program. Nothing downloaded is ever started.

#include <QString>
#include <QStringList>

#include <functional>

namespace fp {

struct TDesktopLauncher {
  // Opens a web address with the desktop's browser; true when one took it.
  std::function<bool(const QString& Url)> OpenUrl;
  // Starts Program with Arguments, detached; true when it started.
  std::function<bool(const QString& Program, const QStringList& Arguments)> StartDetached;

  // QDesktopServices::openUrl and QProcess::startDetached.
  static TDesktopLauncher System();
};

// The installed launcher (the system's until one is installed).
const TDesktopLauncher& DesktopLauncher();
// Installs Launcher (an empty member keeps the system's) and returns the one it replaces.
TDesktopLauncher SetDesktopLauncher(TDesktopLauncher Launcher);

class TScopedDesktopLauncher {
public:
  explicit TScopedDesktopLauncher(TDesktopLauncher Launcher) : FPrevious(SetDesktopLauncher(std::move(Launcher))) {}
  ~TScopedDesktopLauncher() { SetDesktopLauncher(std::move(FPrevious)); }
  TScopedDesktopLauncher(const TScopedDesktopLauncher&) = delete;
  TScopedDesktopLauncher& operator=(const TScopedDesktopLauncher&) = delete;

private:
  TDesktopLauncher FPrevious;
};

} // namespace fp
