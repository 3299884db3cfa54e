#pragma once
// The picture shown while the program starts: the logo, the program's name and its version. It
// stands centred on the screen, without a frame and over other windows, from the beginning of
// the main routine until the main window is made.

#include <QSplashScreen>

#include <string>

namespace fp {

class TSplashScreenDlg : public QSplashScreen {
  Q_OBJECT
public:
  // DisplayVersion: the first three parts of the build version ("2.0.0").
  explicit TSplashScreenDlg(const std::string& DisplayVersion);

  const QString& Welcome() const { return FWelcome; }
  const QString& VersionText() const { return FVersion; }

private:
  QString FWelcome;
  QString FVersion;
};

// The splash picture: the program's logo over its name and "Version " + DisplayVersion.
QPixmap SplashPicture(const QString& Welcome, const QString& VersionText);

} // namespace fp
