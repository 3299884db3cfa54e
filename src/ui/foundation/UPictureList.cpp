#include "ui/foundation/UPictureList.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <utility>

// The drawings are resources of this library; a static library registers them explicitly.
static void RegisterProgramDrawingResources() { Q_INIT_RESOURCE(fp_ui_pictures); }

namespace fp {

namespace {

void RegisterProgramDrawings() {
  static const bool registered = (RegisterProgramDrawingResources(), true);
  (void)registered;
}

} // namespace

QImage RenderSvgPicture(const QString& Source) { return RenderSvgPicture(Source, 1.0); }

QImage RenderSvgPicture(const QString& Source, qreal DevicePixelRatio) {
  RegisterProgramDrawings();
  QSvgRenderer renderer(Source);
  if (!renderer.isValid() || renderer.defaultSize().isEmpty() || !(DevicePixelRatio > 0.0))
    return {};
  const QSize size = renderer.defaultSize();
  QImage image(static_cast<int>(std::ceil(size.width() * DevicePixelRatio)),
               static_cast<int>(std::ceil(size.height() * DevicePixelRatio)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(0, 0, image.width(), image.height()));
  painter.end();
  image.setDevicePixelRatio(DevicePixelRatio);
  return image;
}

const QImage& TPictureList::Picture(int Index) const {
  static const QImage none;
  if (Index < 0 || Index >= Count())
    return none;
  const TEntry& entry = FEntries[static_cast<std::size_t>(Index)];
  if (!entry.Drawn) {
    entry.Image = RenderSvgPicture(entry.Source);
    entry.Drawn = true;
  }
  return entry.Image;
}

int TPictureList::AddSvg(const QString& Source) {
  RegisterProgramDrawings();
  FEntries.push_back({Source, QImage(), false});
  return Count() - 1;
}

int TPictureList::Add(QImage Picture) {
  FEntries.push_back({QString(), std::move(Picture), true});
  return Count() - 1;
}

} // namespace fp
