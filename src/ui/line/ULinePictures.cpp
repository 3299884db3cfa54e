#include "ui/line/ULinePictures.h"

#include <QPainter>
#include <QSvgRenderer>

#include <array>

// The resource lives in this static library: its registration has to be asked for by name.
static void InitLinePictures() { Q_INIT_RESOURCE(LinePictures); }

namespace fp {

namespace {

QPixmap Drawing(const QString& Name, int Width, int Height) {
  static const bool initialised = (InitLinePictures(), true);
  (void)initialised;
  QSvgRenderer renderer(QStringLiteral(":/line/pictures/%1.svg").arg(Name));
  if (!renderer.isValid())
    return {};
  QPixmap picture(Width, Height);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  return picture;
}

} // namespace

QPixmap FamilyListIcon(int Index) {
  static const std::array<QString, 5> names{QStringLiteral("family_pipe"), QStringLiteral("family_bend90"),
                                            QStringLiteral("family_bend45"), QStringLiteral("family_reducer"),
                                            QStringLiteral("family_expander")};
  if (Index < 0 || Index >= static_cast<int>(names.size()))
    return {};
  return Drawing(names[static_cast<std::size_t>(Index)], 16, 16);
}

QPixmap GridIcon(int) { return {}; }

QImage FamilyPicture(int) { return {}; }

QImage ProductPicture(TACComponentFunction, TCommercialIndustrial, const std::string&) { return {}; }

QImage StationDiagram(const std::string&) { return {}; }

} // namespace fp
