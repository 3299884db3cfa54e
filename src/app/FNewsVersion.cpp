/*
 * Sets up the whole band in its constructor, with a placeholder text in the one label that the
 * public pointer lets an owner replace.
 */
#include "app/FNewsVersion.h"

#include <QHBoxLayout>
#include <QLabel>

namespace fp {

TFrameNewsVersion::TFrameNewsVersion(QWidget* Parent) : QFrame(Parent) {
  setObjectName(QStringLiteral("FrameNewsVersion"));
  // A child widget does not paint its palette's Window colour by itself; without this the blue
  // below would not show.
  setAutoFillBackground(true);
  QPalette band = palette();
  band.setColor(QPalette::Window, QColor(0xE1, 0xF2, 0xFB));
  band.setColor(QPalette::WindowText, QColor(0x01, 0x57, 0x9B));
  setPalette(band);
  setMinimumWidth(BandWidth);
  setFixedHeight(BandHeight);
  LabelVersion = new QLabel(QStringLiteral("Version"), this);
  LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
  QFont font = LabelVersion->font();
  font.setPointSize(13);
  font.setBold(true);
  LabelVersion->setFont(font);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(5, 0, 5, 0);
  layout->addWidget(LabelVersion, 1, Qt::AlignVCenter);
}

} // namespace fp
