#pragma once
// The picture shown while the program starts: the logo, the program's name and its version. It
// stands centred on the screen, without a frame and over other windows, from the beginning of
// the main routine until the main window is made.

#include <QSplashScreen>

#include <chrono>
#include <string>

namespace fp {

class TSplashScreenDlg : public QSplashScreen {
  Q_OBJECT
public:
  // DisplayVersion: the first three parts of the build version ("2.0.0").
  explicit TSplashScreenDlg(const std::string& DisplayVersion);

  // Shows the splash and draws it at once. A window system that exposes a new window some time
  // after the show (X, where the window manager maps it first) gets the wait: the event loop
  // turns, sleeping until its next event, until the window is exposed, at most Limit. Drawn
  // before that, nothing would reach the screen, and the splash would stand empty until the main
  // window replaces it. False when the window was not exposed within Limit.
  bool ShowPainted(std::chrono::milliseconds Limit = std::chrono::seconds(1));

  const QString& Welcome() const { return FWelcome; }
  const QString& VersionText() const { return FVersion; }

private:
  QString FWelcome;
  QString FVersion;
};

// The splash picture: the program's logo over its name and "Version " + DisplayVersion.
QPixmap SplashPicture(const QString& Welcome, const QString& VersionText);

} // namespace fp
