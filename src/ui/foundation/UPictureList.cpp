/*
 * Turns SVG drawings, encoded picture bytes and composed pictures into QImages. A drawing takes
 * one of two ways: ProgramPicture first looks for a PNG rendered ahead, and failing that the SVG
 * text has its labels translated and is painted by RenderSvg. Failure is passed on as a null
 * picture or empty bytes, which the next step accepts, so callers test the result. TPictureList
 * puts this work off until an index is asked for and then keeps the image.
 */
#include "ui/foundation/UPictureList.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <utility>

#include "properties/UTranslate.h"

// The drawings are resources of this library; a static library registers them explicitly.
static void RegisterProgramDrawingResources() {
  // Q_INIT_RESOURCE must be expanded outside any namespace, which is why this function stands at
  // global scope.
  Q_INIT_RESOURCE(fp_ui_pictures);
  Q_INIT_RESOURCE(fp_pictures_ahead);
}

namespace fp {

namespace {

void RegisterProgramDrawings() {
  // The static's initialiser runs once, however many functions here call this before they open a
  // resource.
  static const bool registered = (RegisterProgramDrawingResources(), true);
  (void)registered;
}

// The format a picture's first bytes name, as Qt's readers are called: "png", "jpeg"; none for
// another.
const char* SignedFormat(QByteArrayView Data) {
  static constexpr char png[] = "\x89PNG\r\n\x1a\n";
  static constexpr char jpeg[] = "\xff\xd8\xff";
  // sizeof counts the literal's closing zero byte, which is no part of the signature, hence the -
  // 1.
  if (Data.startsWith(QByteArrayView(png, sizeof png - 1)))
    return "png";
  if (Data.startsWith(QByteArrayView(jpeg, sizeof jpeg - 1)))
    return "jpeg";
  return nullptr;
}

QString XmlText(const QString& Escaped) {
  QString text = Escaped;
  // "&amp;" is replaced last: the text "&amp;lt;" must become "&lt;", whereas replacing it first
  // would turn it into "<".
  text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
      .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return text;
}

// The font a drawing's labels start from: unhinted whatever the application's font prefers, as
// the build renders the pictures it draws ahead; the drawing names family, size and weight.
QFont DrawingLabelFont(QFont Font) {
  Font.setHintingPreference(QFont::PreferNoHinting);
  return Font;
}

} // namespace

QImage CaptionedPicture(QImage Picture, int DesignWidth, const QRect& Box, const QString& Caption, int PixelSize) {
  if (Picture.isNull() || Caption.isEmpty() || DesignWidth <= 0)
    return Picture;
  const double scale = static_cast<double>(Picture.width()) / DesignWidth;
  const auto scaled = [scale](int Value) { return static_cast<int>(Value * scale); };
  // Both edges are scaled and the size is their difference, so boxes that touch still touch after
  // truncation. At scale 1.5, left 5 and width 5 give edges 7 and 15, hence width 8; scaling the
  // width alone would give 7.
  const QRect box(scaled(Box.left()), scaled(Box.top()), scaled(Box.right() + 1) - scaled(Box.left()),
                  scaled(Box.bottom() + 1) - scaled(Box.top()));
  // QPainter cannot paint on indexed formats, so the conversion comes before the painter is
  // opened.
  Picture.convertTo(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&Picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, static_cast<int>(PixelSize * scale + 0.5)));
  painter.setFont(font);
  painter.setPen(QColor(0x3a, 0x3f, 0x44));
  const QString text = QFontMetrics(font).elidedText(Caption, Qt::ElideRight, box.width() - 4);
  painter.drawText(box, Qt::AlignCenter, text);
  return Picture;
}

QByteArray TranslatedSvg(const QString& Source) {
  RegisterProgramDrawings();
  QFile file(Source);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QString svg = QString::fromUtf8(file.readAll());
  // A label is the plain text of a text element; the drawings hold no nested spans.
  static const QRegularExpression label(QStringLiteral("(<text\\b[^>]*>)([^<]*)(</text>)"));
  QString translated;
  qsizetype done = 0;
  for (auto it = label.globalMatch(svg); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const std::string english = XmlText(match.captured(2)).toStdString();
    // Copies what lies between the previous label and this one, tags included. In "<text>A</text>"
    // the label spans 6 to 7: "<text>" is copied, the translation of "A" follows, and the rest is
    // taken from 7.
    translated += svg.mid(done, match.capturedStart(2) - done);
    // Escaped again, since XmlText had resolved the entities and a bare "&" or "<" would break the
    // SVG.
    translated += QString::fromStdString(tr(english)).toHtmlEscaped();
    done = match.capturedEnd(2);
  }
  translated += svg.mid(done);
  return translated.toUtf8();
}

QImage RenderSvgPicture(const QString& Source) { return RenderSvgPicture(Source, 1.0); }

QImage RenderSvgPicture(const QString& Source, qreal DevicePixelRatio) {
  return RenderSvg(TranslatedSvg(Source), DevicePixelRatio);
}

QImage RenderedAheadPicture(const QString& Source, qreal DevicePixelRatio) {
  static const QString drawings = QStringLiteral(":/pictures/");
  static const QString svg = QStringLiteral(".svg");
  if (!Source.startsWith(drawings) || !Source.endsWith(svg) || (DevicePixelRatio != 1.0 && DevicePixelRatio != 2.0))
    return {};
  RegisterProgramDrawings();
  // Named as the build's picture list names them: "logo/logo.png", "logo/logo@2x.png".
  const QString name = QStringLiteral(":/rendered/") +
                       Source.mid(drawings.size(), Source.size() - drawings.size() - svg.size()) +
                       (DevicePixelRatio == 2.0 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QImage image = DecodedPicture(file.readAll());
  // Drawn as RenderSvg draws: premultiplied, the designed size in device-independent pixels.
  image.convertTo(QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(DevicePixelRatio);
  return image;
}

QImage ProgramPicture(const QString& Source, qreal DevicePixelRatio) {
  QImage image = RenderedAheadPicture(Source, DevicePixelRatio);
  return image.isNull() ? RenderSvgPicture(Source, DevicePixelRatio) : image;
}

QImage DecodedPicture(QByteArrayView Data) {
  const char* format = SignedFormat(Data);
  if (format == nullptr)
    return QImage::fromData(Data);
  // fromRawData does not copy: Data must stay alive until the reader is done, which it is on
  // return.
  QByteArray bytes = QByteArray::fromRawData(Data.data(), Data.size());
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // The format is known: no plugin is asked whether it reads these bytes.
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

QImage RenderSvg(const QByteArray& Svg, qreal DevicePixelRatio) {
  QSvgRenderer renderer(Svg);
  // Written as a negated comparison so that a NaN ratio is refused too.
  if (!renderer.isValid() || renderer.defaultSize().isEmpty() || !(DevicePixelRatio > 0.0))
    return {};
  const QSize size = renderer.defaultSize();
  QImage image(static_cast<int>(std::ceil(size.width() * DevicePixelRatio)),
               static_cast<int>(std::ceil(size.height() * DevicePixelRatio)), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, which would show wherever the drawing paints nothing.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(DrawingLabelFont(painter.font()));
  renderer.render(&painter, QRectF(0, 0, image.width(), image.height()));
  painter.end();
  // Set only after painting: a painter opened on an image with ratio 2 would double the pixel
  // coordinates used above, and three quarters of the drawing would fall outside.
  image.setDevicePixelRatio(DevicePixelRatio);
  return image;
}

QSize SvgPictureSize(const QString& Source) {
  RegisterProgramDrawings();
  // The labels' translation changes no size: the file is read as it is.
  const QSvgRenderer renderer(Source);
  return renderer.isValid() ? renderer.defaultSize() : QSize();
}

const QImage& TPictureList::Picture(int Index) const {
  static const QImage none;
  if (Index < 0 || Index >= Count())
    return none;
  const TEntry& entry = FEntries[static_cast<std::size_t>(Index)];
  if (!entry.Drawn) {
    // Make must not append to this list, as a reallocation would leave entry dangling.
    entry.Image = entry.Make ? entry.Make() : RenderSvgPicture(entry.Source);
    entry.Make = nullptr;
    // Set even when the result is null, so a picture that failed is not tried again.
    entry.Drawn = true;
  }
  // The reference points into FEntries and holds only until the list grows or is cleared.
  return entry.Image;
}

int TPictureList::AddSvg(const QString& Source) {
  RegisterProgramDrawings();
  // Without a Make, Picture draws from Source.
  FEntries.push_back({Source, QImage(), false, nullptr});
  return Count() - 1;
}

int TPictureList::Add(QImage Picture) {
  // Marked as drawn, so Picture returns it as it is, null or not.
  FEntries.push_back({QString(), std::move(Picture), true, nullptr});
  return Count() - 1;
}

int TPictureList::AddDeferred(std::function<QImage()> Make) {
  FEntries.push_back({QString(), QImage(), false, std::move(Make)});
  return Count() - 1;
}

} // namespace fp
