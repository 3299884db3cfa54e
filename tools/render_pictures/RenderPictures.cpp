// Renders the program's artwork at build time, the way the picture database and the screens
// take it: every SVG source of the picture list (data/pictures/pictures.csv: output file, SVG
// source, width, height) to a PNG (transparent background) or a JPEG (white background, for the
// pictures the database keeps as JPEG), and the help documents from their Markdown text to PDF.
// Runs without a display (QT_QPA_PLATFORM=offscreen).
//
//   fp_render_pictures <pictures folder> <output folder>
//   fp_render_pictures --pdf <document.md> <pictures output folder> <file.pdf>
//   fp_render_pictures --contact-sheet <pictures folder> <output folder> <sheet.png>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TPictureEntry {
  QString Output;
  QString Source;
  int Width = 0;
  int Height = 0;
};

[[noreturn]] void Fail(const QString& What) { throw std::runtime_error(What.toStdString()); }

// The picture list: a header line, then one picture per line. Names hold no commas.
std::vector<TPictureEntry> ReadPictureList(const QDir& Folder) {
  QFile file(Folder.filePath(QStringLiteral("pictures.csv")));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    Fail(QStringLiteral("Cannot read \"%1\"").arg(file.fileName()));
  std::vector<TPictureEntry> entries;
  int lineNumber = 0;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (++lineNumber == 1 || line.isEmpty())
      continue;
    const QStringList cells = line.split(QLatin1Char(','));
    bool widthOk = false, heightOk = false;
    TPictureEntry entry;
    if (cells.size() == 4) {
      entry = {cells[0].trimmed(), cells[1].trimmed(), cells[2].toInt(&widthOk), cells[3].toInt(&heightOk)};
    }
    if (!widthOk || !heightOk || entry.Width <= 0 || entry.Height <= 0 || entry.Output.contains(QStringLiteral("..")) ||
        entry.Source.contains(QStringLiteral("..")))
      Fail(QStringLiteral("\"%1\", line %2: expected output, source, width, height").arg(file.fileName()).arg(lineNumber));
    entries.push_back(entry);
  }
  return entries;
}

QImage RenderSvg(const QString& Source, int Width, int Height, bool Opaque) {
  QSvgRenderer renderer(Source);
  if (!renderer.isValid())
    Fail(QStringLiteral("\"%1\" is no SVG picture").arg(Source));
  QImage image(Width, Height, Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  image.fill(Opaque ? Qt::white : Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Labels unhinted, as the program draws its drawings: the hinting the build machine's
  // fontconfig prefers would make these pixels differ from the ones drawn in the program.
  QFont labels = painter.font();
  labels.setHintingPreference(QFont::PreferNoHinting);
  painter.setFont(labels);
  renderer.render(&painter, QRectF(0, 0, Width, Height));
  return image;
}

bool IsJpeg(const QString& Name) {
  return Name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
         Name.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

void AppendBigEndian(QByteArray& Out, quint32 Value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    Out.append(static_cast<char>((Value >> shift) & 0xFFu));
}

void AppendChunk(QByteArray& Out, const char* Type, const QByteArray& Data) {
  AppendBigEndian(Out, static_cast<quint32>(Data.size()));
  const QByteArray typeAndData = QByteArray(Type) + Data;
  Out.append(typeAndData);
  // A chunk's CRC is zlib's CRC-32 over its type and data.
  AppendBigEndian(Out, static_cast<quint32>(crc32(0L, reinterpret_cast<const Bytef*>(typeAndData.constData()),
                                                  static_cast<uInt>(typeAndData.size()))));
}

// A PNG (8-bit RGBA) whose rows carry no filter, compressed at zlib's best level. The program
// decodes the button pictures of the "New" tab at every start: unfiltered rows spare the decoder
// undoing a filter on every byte, and these flat drawings compress as small without one.
QByteArray UnfilteredPng(const QImage& Image) {
  const QImage rgba = Image.convertToFormat(QImage::Format_RGBA8888);
  const qsizetype rowBytes = static_cast<qsizetype>(rgba.width()) * 4;
  QByteArray rows;
  rows.reserve(rgba.height() * (rowBytes + 1));
  for (int y = 0; y < rgba.height(); ++y) {
    rows.append('\0');  // filter type "None"
    rows.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rowBytes);
  }
  QByteArray header;
  AppendBigEndian(header, static_cast<quint32>(rgba.width()));
  AppendBigEndian(header, static_cast<quint32>(rgba.height()));
  header.append("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter method, no interlace
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  // qCompress puts the length in front of a zlib stream; the chunk takes the stream.
  AppendChunk(png, "IDAT", qCompress(rows, 9).mid(4));
  AppendChunk(png, "IEND", QByteArray());
  // What the program reads must be the picture drawn, pixel for pixel.
  const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
  if (decoded != Image.convertToFormat(QImage::Format_ARGB32))
    Fail(QStringLiteral("The PNG written does not decode to the picture drawn"));
  return png;
}

// Written aside and renamed when complete, so that a broken run leaves no half picture behind.
void SaveImage(const QImage& Image, const QString& File) {
  QDir().mkpath(QFileInfo(File).absolutePath());
  QSaveFile out(File);
  if (!out.open(QIODevice::WriteOnly))
    Fail(QStringLiteral("Cannot write \"%1\"").arg(File));
  const bool written = IsJpeg(File) ? Image.save(&out, "JPG", 90) : out.write(UnfilteredPng(Image)) >= 0;
  if (!written || !out.commit())
    Fail(QStringLiteral("Cannot write \"%1\"").arg(File));
}

int RenderAll(const QDir& Sources, const QDir& Output) {
  const std::vector<TPictureEntry> entries = ReadPictureList(Sources);
  for (const TPictureEntry& entry : entries)
    SaveImage(RenderSvg(Sources.filePath(entry.Source), entry.Width, entry.Height, IsJpeg(entry.Output)),
              Output.filePath(entry.Output));
  std::printf("%zu pictures rendered into %s\n", entries.size(), qPrintable(Output.path()));
  return 0;
}

// Every rendered picture on one sheet, in list order, each with its name under it, laid out in
// rows like text: the review copy of the artwork.
int ContactSheet(const QDir& Sources, const QDir& Output, const QString& Sheet) {
  const std::vector<TPictureEntry> entries = ReadPictureList(Sources);
  const int sheetWidth = 1600, gap = 8, labelHeight = 14;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(10);
  const QFontMetrics metrics(font);

  struct TPlaced {
    QImage Picture;
    QString Name;
    QPoint At;
  };
  std::vector<TPlaced> placed;
  int x = gap, y = gap, rowHeight = 0;
  for (const TPictureEntry& entry : entries) {
    TPlaced item{QImage(Output.filePath(entry.Output)), QFileInfo(entry.Output).completeBaseName(), {}};
    if (item.Picture.isNull())
      Fail(QStringLiteral("\"%1\" has not been rendered").arg(Output.filePath(entry.Output)));
    const int width = std::max(item.Picture.width(), metrics.horizontalAdvance(item.Name));
    if (x + width > sheetWidth - gap && x > gap) {
      x = gap;
      y += rowHeight + labelHeight + gap;
      rowHeight = 0;
    }
    item.At = QPoint(x, y);
    x += width + gap;
    rowHeight = std::max(rowHeight, item.Picture.height());
    placed.push_back(std::move(item));
  }
  QImage sheet(sheetWidth, y + rowHeight + labelHeight + gap, QImage::Format_RGB32);
  sheet.fill(QColor(0xe6, 0xe9, 0xec));
  QPainter painter(&sheet);
  painter.setFont(font);
  for (const TPlaced& item : placed) {
    // A checked ground shows which parts of a picture are transparent.
    for (int cy = 0; cy < item.Picture.height(); cy += 8)
      for (int cx = 0; cx < item.Picture.width(); cx += 8)
        painter.fillRect(item.At.x() + cx, item.At.y() + cy, std::min(8, item.Picture.width() - cx),
                         std::min(8, item.Picture.height() - cy),
                         ((cx + cy) / 8) % 2 ? QColor(0xcc, 0xcc, 0xcc) : QColor(0xf4, 0xf4, 0xf4));
    painter.drawImage(item.At, item.Picture);
    painter.drawText(QRect(item.At.x(), item.At.y() + item.Picture.height(), sheetWidth, labelHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, item.Name);
  }
  painter.end();
  SaveImage(sheet, Sheet);
  return 0;
}

// The pictures a help document names, loaded from the rendered pictures: the text document finds
// no picture file by itself while it prints. Each is scaled down to the width of the text on an A4
// page; a picture that is missing stops the build rather than leaving an empty place.
void AddPictures(QTextDocument& Text, const QDir& Pictures) {
  constexpr double TextWidth = 440.0;  // document units of an A4 page with 20 mm margins
  std::vector<std::pair<int, int>> places;
  for (QTextBlock block = Text.begin(); block.isValid(); block = block.next())
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        places.emplace_back(it.fragment().position(), it.fragment().length());
  for (const auto& [position, length] : places) {
    QTextCursor cursor(&Text);
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    QTextImageFormat format = cursor.charFormat().toImageFormat();
    const QImage picture(Pictures.filePath(format.name()));
    if (picture.isNull())
      Fail(QStringLiteral("Cannot read the picture \"%1\"").arg(format.name()));
    Text.addResource(QTextDocument::ImageResource, QUrl(format.name()), picture);
    const double scale = std::min(1.0, TextWidth / picture.width());
    format.setWidth(picture.width() * scale);
    format.setHeight(picture.height() * scale);
    cursor.setCharFormat(format);
  }
}

// A help document: Markdown text whose pictures name rendered pictures ("![caption](systems/
// dry_0.png)"), laid out on A4 pages.
int RenderPdf(const QString& Document, const QDir& Pictures, const QString& Pdf) {
  QFile source(Document);
  if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
    Fail(QStringLiteral("Cannot read \"%1\"").arg(Document));
  QTextDocument text;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  text.setDefaultFont(font);
  text.setBaseUrl(QUrl::fromLocalFile(Pictures.absolutePath() + QLatin1Char('/')));
  text.setMarkdown(QString::fromUtf8(source.readAll()));
  AddPictures(text, Pictures);

  const QString aside = Pdf + QStringLiteral(".building");
  {
    QPdfWriter writer(aside);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QFileInfo(Pdf).completeBaseName());
    writer.setCreator(QStringLiteral("Frostplanner"));
    text.print(&writer);
  }
  QFile::remove(Pdf);
  if (!QFile::rename(aside, Pdf))
    Fail(QStringLiteral("Cannot write \"%1\"").arg(Pdf));
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  try {
    if (args.size() == 3)
      return RenderAll(QDir(args[1]), QDir(args[2]));
    if (args.size() == 5 && args[1] == QStringLiteral("--pdf"))
      return RenderPdf(args[2], QDir(args[3]), args[4]);
    if (args.size() == 5 && args[1] == QStringLiteral("--contact-sheet"))
      return ContactSheet(QDir(args[2]), QDir(args[3]), args[4]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fp_render_pictures: %s\n", error.what());
    return 1;
  }
  std::fprintf(stderr, "usage: fp_render_pictures <pictures folder> <output folder>\n"
                       "       fp_render_pictures --pdf <document.md> <pictures output folder> <file.pdf>\n"
                       "       fp_render_pictures --contact-sheet <pictures folder> <output folder> <sheet.png>\n");
  return 2;
}
