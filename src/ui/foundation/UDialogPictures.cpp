/*
 * Renders an SVG from the compiled-in resources onto a white pixmap at device resolution, and
 * wraps that pixmap in a label.
 */
#include "ui/foundation/UDialogPictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

#include "ui/foundation/UPictureList.h"

// The resource lives in this static library: its registration has to be asked for by name.
static void InitDialogPictures() { Q_INIT_RESOURCE(DialogPictures); }

namespace fp {

QPixmap DialogPicture(const QString& Name, qreal DevicePixelRatio) {
  // A static is initialised once, so the first call registers the resources before any path into
  // them is looked up.
  static const bool initialised = (InitDialogPictures(), true);
  (void)initialised;
  QSvgRenderer renderer(TranslatedSvg(QStringLiteral(":/pictures/%1.svg").arg(Name)));
  if (!renderer.isValid())
    return {};
  const QSize size = renderer.defaultSize();
  // Rounded up so that no part of a pixel is cut off: a drawing 101 wide at ratio 1.5 takes 152
  // pixels.
  QPixmap picture(static_cast<int>(std::ceil(size.width() * DevicePixelRatio)),
                  static_cast<int>(std::ceil(size.height() * DevicePixelRatio)));
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  // Set only after painting, so that the painter works in plain device pixels.
  picture.setDevicePixelRatio(DevicePixelRatio);
  return picture;
}

QLabel* DialogPictureLabel(const QString& Name, QWidget* Parent) {
  auto* label = new QLabel(Parent);
  const qreal ratio = Parent != nullptr ? Parent->devicePixelRatioF() : qGuiApp->devicePixelRatio();
  label->setPixmap(DialogPicture(Name, ratio));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

} // namespace fp
