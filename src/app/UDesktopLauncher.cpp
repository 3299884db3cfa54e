/*
 * Keeps one launcher in a static object; installing another swaps the contents and hands back the
 * former ones.
 */
#include "app/UDesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include <utility>

namespace fp {

namespace {

// Built on the first call, so static initialisers elsewhere can use it too.
TDesktopLauncher& Installed() {
  static TDesktopLauncher launcher = TDesktopLauncher::System();
  return launcher;
}

} // namespace

TDesktopLauncher TDesktopLauncher::System() {
  TDesktopLauncher launcher;
  launcher.OpenUrl = [](const QString& Url) { return QDesktopServices::openUrl(QUrl(Url)); };
  launcher.StartDetached = [](const QString& Program, const QStringList& Arguments) {
    return QProcess::startDetached(Program, Arguments);
  };
  return launcher;
}

const TDesktopLauncher& DesktopLauncher() { return Installed(); }

TDesktopLauncher SetDesktopLauncher(TDesktopLauncher Launcher) {
  TDesktopLauncher system = TDesktopLauncher::System();
  // Calling an empty std::function throws, so gaps are filled before the swap.
  if (!Launcher.OpenUrl)
    Launcher.OpenUrl = system.OpenUrl;
  if (!Launcher.StartDetached)
    Launcher.StartDetached = system.StartDetached;
  // References from DesktopLauncher() stay valid and see the new members.
  return std::exchange(Installed(), std::move(Launcher));
}

} // namespace fp
