#include "app/UWelcomeLook.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>
#include <numbers>

namespace fp {

namespace {

const QColor DeepBlue(0x0A, 0x2F, 0x4F);
const QColor LogoBlue(0x01, 0x57, 0x9B);
const QColor IceBlue(0x4F, 0xC3, 0xF7);

// A six-armed frost crystal around Centre; Branches (0..6) of the arms carry their side twigs.
void DrawCrystal(QPainter& Painter, QPointF Centre, double Radius, int Branches, const QColor& Colour, double Width) {
  Painter.save();
  Painter.setPen(QPen(Colour, Width, Qt::SolidLine, Qt::RoundCap));
  for (int arm = 0; arm < 6; ++arm) {
    const double angle = arm * std::numbers::pi / 3.0 - std::numbers::pi / 2.0;
    const QPointF tip = Centre + QPointF(std::cos(angle), std::sin(angle)) * Radius;
    Painter.drawLine(Centre, tip);
    if (arm >= Branches)
      continue;
    for (const double at : {0.45, 0.7}) {
      const QPointF base = Centre + (tip - Centre) * at;
      for (const double side : {-1.0, 1.0}) {
        const double twig = angle + side * std::numbers::pi / 4.0;
        Painter.drawLine(base, base + QPointF(std::cos(twig), std::sin(twig)) * Radius * 0.25);
      }
    }
  }
  Painter.restore();
}

} // namespace

QPixmap WelcomeBackground(int Width, int Height) {
  QPixmap picture(Width, Height);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, Width * 0.4, Height);
  sky.setColorAt(0.0, LogoBlue);
  sky.setColorAt(1.0, DeepBlue);
  painter.fillRect(picture.rect(), sky);
  // A large, faint crystal at the right edge and a smaller one below it.
  QColor frost = IceBlue;
  frost.setAlpha(60);
  DrawCrystal(painter, QPointF(Width - 90.0, 110.0), 120.0, 6, frost, 6.0);
  frost.setAlpha(40);
  DrawCrystal(painter, QPointF(Width - 200.0, Height - 70.0), 55.0, 6, frost, 3.0);
  return picture;
}

QPixmap CreditsFramePicture(int Frame) {
  constexpr int Width = 150;
  constexpr int Height = 200;
  QPixmap picture(Width, Height);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(2, 2, Width - 4, Height - 4), 12, 12);
  QLinearGradient glow(0, 0, 0, Height);
  glow.setColorAt(0.0, QColor(255, 255, 255, 40));
  glow.setColorAt(1.0, QColor(255, 255, 255, 10));
  painter.fillPath(tile, glow);
  painter.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
  painter.drawPath(tile);
  // The crystal grows with the pictures: arms first, then their twigs.
  const int step = Frame % 12;
  const double radius = 30.0 + 3.5 * step;
  DrawCrystal(painter, QPointF(Width / 2.0, Height / 2.0), radius, step / 2 + 1, Qt::white, 2.5);
  return picture;
}

TPictureDialog::TPictureDialog(int Width, int Height, QWidget* Parent) : QDialog(Parent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(Width, Height);
}

void TPictureDialog::MakeBright(QLabel& Label, int PointSize, bool Bold) {
  QPalette colours = Label.palette();
  colours.setColor(QPalette::WindowText, Qt::white);
  Label.setPalette(colours);
  if (PointSize > 0 || Bold) {
    QFont font = Label.font();
    if (PointSize > 0)
      font.setPointSize(PointSize);
    font.setBold(Bold);
    Label.setFont(font);
  }
}

void TPictureDialog::paintEvent(QPaintEvent*) {
  if (FBackground.size() != size())
    FBackground = WelcomeBackground(width(), height());
  QPainter painter(this);
  painter.drawPixmap(0, 0, FBackground);
}

void TPictureDialog::setVisible(bool Visible) {
  // Centred before it shows, not once shown: a window manager frames the window where it is
  // mapped, and a borderless window moved while being mapped (openbox) kept the corner of the
  // screen as its place in Qt's eyes, so that its drop-down lists opened that far from their boxes.
  if (Visible && !isVisible() && parentWidget() == nullptr)
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  QDialog::setVisible(Visible);
}

} // namespace fp
