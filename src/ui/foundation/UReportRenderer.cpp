#include "ui/foundation/UReportRenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <string>

#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "ui/foundation/ULongWork.h"

namespace fp {

namespace {

constexpr double UnitsPerInch = 96.0;

// The font of Font at PointSize, unhinted so that its widths scale with the resolution.
QFont ToQFont(const TReportFont& Font, double PointSize) {
  QFont font(QString::fromStdString(Font.Name));
  font.setStyleHint(QFont::SansSerif);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPointSizeF(PointSize);
  font.setBold(Font.Bold);
  font.setItalic(Font.Italic);
  return font;
}

// A device of one report unit per dot, for measuring.
const QImage& MeasuringDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    const int dotsPerMetre = static_cast<int>(UnitsPerInch / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
  }();
  return device;
}

int Alignment(THAlign HAlign, TVAlign VAlign) {
  int flags = 0;
  switch (HAlign) {
  case THAlign::haLeft:
    flags |= Qt::AlignLeft;
    break;
  case THAlign::haCenter:
    flags |= Qt::AlignHCenter;
    break;
  case THAlign::haRight:
    flags |= Qt::AlignRight;
    break;
  }
  switch (VAlign) {
  case TVAlign::vaTop:
    flags |= Qt::AlignTop;
    break;
  case TVAlign::vaCenter:
    flags |= Qt::AlignVCenter;
    break;
  case TVAlign::vaBottom:
    flags |= Qt::AlignBottom;
    break;
  }
  return flags;
}

QRectF RectOf(const TReportObject& Object) { return {Object.Left, Object.Top, Object.Width, Object.Height}; }

void DrawFrame(QPainter& Painter, const QRectF& Rect, const std::optional<QColor>& Frame) {
  if (!Frame)
    return;
  Painter.setPen(QPen(*Frame, 1.0));
  Painter.setBrush(Qt::NoBrush);
  Painter.drawRect(Rect);
}

void DrawMemo(QPainter& Painter, const TReportMemo& Memo, double DotsPerInch) {
  const QRectF rect = RectOf(Memo);
  if (Memo.Fill)
    Painter.fillRect(rect, *Memo.Fill);
  if (!Memo.Text.empty()) {
    Painter.save();
    Painter.setClipRect(rect, Qt::IntersectClip);
    // The painter is scaled to report units; the point size makes up for the device's resolution.
    Painter.setFont(ToQFont(Memo.Font, Memo.Font.Size * UnitsPerInch / DotsPerInch));
    Painter.setPen(Memo.Color);
    const int flags = Alignment(Memo.HAlign, Memo.VAlign) | (Memo.WordWrap ? Qt::TextWordWrap : 0);
    Painter.drawText(rect.adjusted(MemoGapX, MemoGapY, -MemoGapX, -MemoGapY), flags, QString::fromStdString(Memo.Text));
    Painter.restore();
  }
  DrawFrame(Painter, rect, Memo.Frame);
}

void DrawShape(QPainter& Painter, const TReportShape& Shape) {
  const QRectF rect = RectOf(Shape);
  if (Shape.Fill)
    Painter.fillRect(rect, *Shape.Fill);
  DrawFrame(Painter, rect, Shape.Frame);
}

void DrawPicture(QPainter& Painter, const TReportPicture& Picture) {
  if (!Picture.Image.isNull())
    Painter.drawImage(RectOf(Picture), Picture.Image);
}

} // namespace

double TQtTextMeasurer::TextWidth(const TReportFont& Font, std::string_view Text) {
  const QFontMetricsF metrics(ToQFont(Font, Font.Size), &MeasuringDevice());
  return metrics.horizontalAdvance(QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
}

double TQtTextMeasurer::TextHeight(const TReportFont& Font, std::string_view Text) {
  const QFontMetricsF metrics(ToQFont(Font, Font.Size), &MeasuringDevice());
  return metrics.height();
}

void PaintReportPage(QPainter& Painter, const TPreparedPage& Page, double DotsPerInch) {
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setRenderHint(QPainter::TextAntialiasing);
  Painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double scale = DotsPerInch / UnitsPerInch;
  Painter.scale(scale, scale);
  for (const auto& object : Page.Objects) {
    if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()))
      DrawMemo(Painter, *memo, DotsPerInch);
    else if (const auto* shape = dynamic_cast<const TReportShape*>(object.get()))
      DrawShape(Painter, *shape);
    else if (const auto* picture = dynamic_cast<const TReportPicture*>(object.get()))
      DrawPicture(Painter, *picture);
  }
  Painter.restore();
}

namespace {

void SetPaper(const TPreparedReport& Report, QPagedPaintDevice& Device) {
  const QSizeF portrait(std::min(Report.PaperWidth, Report.PaperHeight), std::max(Report.PaperWidth, Report.PaperHeight));
  QPageLayout layout(QPageSize(portrait, QPageSize::Millimeter),
                     Report.Orientation == TPageOrientation::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  layout.setMode(QPageLayout::FullPageMode);
  Device.setPageLayout(layout);
}

} // namespace

void PaintReport(const TPreparedReport& Report, QPagedPaintDevice& Device) {
  SetPaper(Report, Device);
  QPainter painter;
  if (!painter.begin(&Device))
    return;
  const double dotsPerInch = Device.logicalDpiY();
  for (std::size_t i = 0; i < Report.Pages.size(); ++i) {
    if (i > 0)
      Device.newPage();
    PaintReportPage(painter, Report.Pages[i], dotsPerInch);
  }
  painter.end();
}

bool ExportReportToPdf(const TPreparedReport& Report, const QString& FileName) {
  // Written aside and moved over the old file only when complete.
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  {
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Frostplanner"));
    writer.setResolution(600);
    PaintReport(Report, writer);
  }
  return file.commit();
}

void WriteReportPdf(QWidget* Parent, const TPreparedReport& Report, const QString& FileName) {
  const auto fail = [&FileName] {
    throw EFileWriteError(TrFormat("Cannot write the PDF file \"%s\"", {FileName.toStdString()}));
  };
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly))
    fail();
  const int pages = static_cast<int>(Report.Pages.size());
  const auto pageText = [pages](int Page) {
    return QString::fromStdString(TrFormat("Writing page %s of %s...", {std::to_string(Page), std::to_string(pages)}));
  };
  TWorkProgress progress(Parent, pageText(1), true);
  progress.SetRange(pages);
  QPdfWriter writer(&file);
  writer.setCreator(QStringLiteral("Frostplanner"));
  writer.setResolution(600);
  SetPaper(Report, writer);
  const double dotsPerInch = writer.logicalDpiY();
  // The pages are drawn on a worker, a page at a time: a page with large pictures takes the
  // PDF writer longer than the window may stand still. The painter is begun, used and ended on
  // that one thread.
  QPainter painter;
  bool begun = true;
  const auto begin = [&] {
    if (begun && !painter.isActive())
      begun = painter.begin(&writer);
    return begun;
  };
  int drawn = 0;
  bool committed = false;
  const bool written = RunStepsOnWorker(
      progress, pages, [&](int Page) { return pageText(Page + 1); },
      [&](int Page) {
        if (!begin())
          return;
        if (Page > 0)
          writer.newPage();
        PaintReportPage(painter, Report.Pages[static_cast<std::size_t>(Page)], dotsPerInch);
        ++drawn;
      },
      [&] {
        if (begin())
          painter.end();
        // Only a whole report takes the file's name. The file is synced to the disk first: on a
        // busy disk that waits a quarter of a second or more, here while the window answers.
        if (begun && drawn == pages)
          committed = file.commit();
      });
  // "Cancel" pressed after the last page leaves the report written whole.
  if (committed)
    return;
  file.cancelWriting();
  if (!written)
    throw EWorkCancelled();
  fail();
}

void PrintReport(const TPreparedReport& Report, QPrinter& Printer) {
  Printer.setFullPage(true);
  PaintReport(Report, Printer);
}

TReportPreview::TReportPreview(QWidget* Parent) : QPrintPreviewWidget(Parent) {
  connect(this, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* Printer) { PrintReport(FReport, *Printer); });
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::SetReport(TPreparedReport Report) {
  FReport = std::move(Report);
  updatePreview();
}

} // namespace fp
