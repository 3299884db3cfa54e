#include "app/DSplashScreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include "ui/foundation/UPictureList.h"
#include "ui/foundation/UProgramFonts.h"

namespace fp {

QPixmap SplashPicture(const QString& Welcome, const QString& VersionText) {
  constexpr int Width = 460;
  constexpr int Height = 240;
  QPixmap picture(Width, Height);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // A frame line in the blue of the logo.
  painter.setPen(QPen(QColor(0x01, 0x57, 0x9B), 2));
  painter.drawRect(QRectF(1, 1, Width - 2, Height - 2));
  // The splash picture has one pixel to the designed pixel.
  const QImage logo = ProgramPicture(QStringLiteral(":/pictures/logo/logo.svg"), 1.0);
  if (!logo.isNull())
    painter.drawImage(QPoint((Width - logo.width()) / 2, 36), logo);
  QFont font = ProgramFont();
  font.setPointSize(20);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(0x01, 0x57, 0x9B));
  painter.drawText(QRect(0, 130, Width, 40), Qt::AlignCenter, Welcome);
  font.setPointSize(10);
  font.setBold(false);
  painter.setFont(font);
  painter.setPen(QColor(0x40, 0x48, 0x50));
  painter.drawText(QRect(0, 180, Width, 24), Qt::AlignCenter, VersionText);
  return picture;
}

TSplashScreenDlg::TSplashScreenDlg(const std::string& DisplayVersion)
    : QSplashScreen(),
      FWelcome(QStringLiteral("Frostplanner®2")),
      // "Version " stays English in every language, as on the program's other version texts.
      FVersion(QStringLiteral("Version ") + QString::fromStdString(DisplayVersion)) {
  setObjectName(QStringLiteral("SplashScreenDlg"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setPixmap(SplashPicture(FWelcome, FVersion));
}

bool TSplashScreenDlg::ShowPainted(std::chrono::milliseconds Limit) {
  show();
  const auto exposed = [this] { return windowHandle() != nullptr && windowHandle()->isExposed(); };
  QElapsedTimer waited;
  waited.start();
  // The timer wakes the sleeping loop to look at the clock.
  QTimer wake;
  wake.start(10);
  while (!exposed() && waited.elapsed() < Limit.count())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
  wake.stop();
  // The exposure drew the splash. Without one within the limit it is drawn as far as it can be.
  if (exposed())
    return true;
  repaint();
  QCoreApplication::processEvents();
  return exposed();
}

} // namespace fp
