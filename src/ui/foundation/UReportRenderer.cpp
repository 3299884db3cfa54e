#include "ui/foundation/UReportRenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QPdfWriter>
#include <QPrinter>
#include <QRadialGradient>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UWorkerFree.h"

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
  if (const QImage image = Picture.Picture(); !image.isNull())
    Painter.drawImage(RectOf(Picture), image);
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

// The PDF writer does not look at what its writes answer, and a file whose write failed midway
// (a full disk) was committed all the same, cut short: this file remembers the first write that
// failed, writes nothing after it, and refuses to be committed.
class TCheckedSaveFile final : public QSaveFile {
public:
  using QSaveFile::QSaveFile;
  // Commits the file; false, with the file left as it was, when a write failed.
  bool CommitWhole() {
    if (FFailure.isEmpty() && commit())
      return true;
    if (FFailure.isEmpty())
      FFailure = errorString();
    cancelWriting();
    return false;
  }
  // Why the file was not written: the first failure the system gave.
  QString Failure() const { return FFailure.isEmpty() ? errorString() : FFailure; }

protected:
  qint64 writeData(const char* Data, qint64 Length) override {
    if (!FFailure.isEmpty())
      return -1;
    const qint64 written = QSaveFile::writeData(Data, Length);
    if (written != Length)
      FFailure = error() != NoError ? errorString() : QString::fromLocal8Bit(std::strerror(errno));
    return written;
  }

private:
  QString FFailure;
};

} // namespace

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

std::string PdfNotWritten(const QString& FileName, const QString& Why) {
  std::string text = TrFormat("Cannot write the PDF file \"%s\"", {FileName.toStdString()});
  if (!Why.isEmpty())
    text += ": " + Why.toStdString();
  return text;
}

bool ExportReportToPdf(const TPreparedReport& Report, const QString& FileName, QString* Why) {
  // Written aside and moved over the old file only when complete.
  TCheckedSaveFile file(FileName);
  bool written = file.open(QIODevice::WriteOnly);
  if (written) {
    {
      QPdfWriter writer(&file);
      writer.setCreator(QStringLiteral("Frostplanner"));
      writer.setResolution(600);
      PaintReport(Report, writer);
    }
    written = file.CommitWhole();
  }
  if (!written && Why != nullptr)
    *Why = file.Failure();
  return written;
}

void WriteReportPdf(QWidget* Parent, const TPreparedReport& Report, const QString& FileName) {
  TCheckedSaveFile file(FileName);
  // Why, as the system said it (a full disk, a folder without the right to write).
  const auto fail = [&FileName](const QString& Why) { throw EFileWriteError(PdfNotWritten(FileName, Why)); };
  if (!file.open(QIODevice::WriteOnly))
    fail(file.errorString());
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
          committed = file.CommitWhole();
      });
  // "Cancel" pressed after the last page leaves the report written whole.
  if (committed)
    return;
  // Taken before the writing is cancelled, which says only that.
  const QString why = file.Failure();
  file.cancelWriting();
  if (!written)
    throw EWorkCancelled();
  fail(why);
}

void PrintReport(const TPreparedReport& Report, QPrinter& Printer) {
  Printer.setFullPage(true);
  PaintReport(Report, Printer);
}

namespace {

// The grey between and around the pages, pixels.
constexpr int PageGap = 10;
// The pages kept drawn: those a view shows at once, and one more above and below.
constexpr std::size_t PagesKeptDrawn = 6;

// The shadow a sheet of Paper casts on the ground to its right and below it, Width wide: black at
// the sheet's edge fading into the ground, round at the corner.
void PaintPageShadow(QPainter& Painter, const QRectF& Paper, qreal Width) {
  if (Width <= 0.0)
    return;
  const QColor edge(0, 0, 0, 255);
  const QColor faded(0, 0, 0, 0);
  const QRectF right(Paper.topRight() + QPointF(0.0, Width), Paper.bottomRight() + QPointF(Width, 0.0));
  QLinearGradient rightFade(right.topLeft(), right.topRight());
  rightFade.setColorAt(0.0, edge);
  rightFade.setColorAt(1.0, faded);
  Painter.fillRect(right, QBrush(rightFade));
  const QRectF below(Paper.bottomLeft() + QPointF(Width, 0.0), Paper.bottomRight() + QPointF(0.0, Width));
  QLinearGradient belowFade(below.topLeft(), below.bottomLeft());
  belowFade.setColorAt(0.0, edge);
  belowFade.setColorAt(1.0, faded);
  Painter.fillRect(below, QBrush(belowFade));
  const QRectF corner(Paper.bottomRight(), Paper.bottomRight() + QPointF(Width, Width));
  QRadialGradient cornerFade(corner.topLeft(), Width, corner.topLeft());
  cornerFade.setColorAt(0.0, edge);
  cornerFade.setColorAt(1.0, faded);
  Painter.fillRect(corner, QBrush(cornerFade));
}

} // namespace

TReportPreview::TReportPreview(QWidget* Parent) : QAbstractScrollArea(Parent) {
  // A scroll area's view fills its ground with its palette's base colour (white): the sheets lie on
  // grey instead.
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Window);
  QPalette grey = viewport()->palette();
  grey.setColor(QPalette::Window, QColor(0xA0, 0xA0, 0xA0));
  viewport()->setPalette(grey);
  setFocusPolicy(Qt::StrongFocus);
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::SetReport(TPreparedReport Report) {
  // A report of a thousand pages takes longer to free than the window may stand still.
  ProgramWorkerFree().Hand(std::exchange(FReport, std::move(Report)));
  FKept.clear();
  UpdateScrollBars();
  viewport()->update();
  emit reportShown();
  emit previewChanged();
}

TPreparedReport TReportPreview::TakeReport() {
  TPreparedReport taken = std::exchange(FReport, TPreparedReport());
  FKept.clear();
  UpdateScrollBars();
  viewport()->update();
  return taken;
}

QSizeF TReportPreview::PaperPixels() const {
  const QSizeF portrait(std::min(FReport.PaperWidth, FReport.PaperHeight), std::max(FReport.PaperWidth, FReport.PaperHeight));
  const QSizeF paper = FReport.Orientation == TPageOrientation::poLandscape ? portrait.transposed() : portrait;
  return {paper.width() / 25.4 * logicalDpiX(), paper.height() / 25.4 * logicalDpiY()};
}

qreal TReportPreview::zoomFactor() const {
  const QSizeF paper = PaperPixels();
  const QSize view = viewport()->size();
  const qreal toWidth = std::max(view.width() - 2 * PageGap, 1) / paper.width();
  switch (FZoomMode) {
  case QPrintPreviewWidget::FitToWidth:
    return toWidth;
  case QPrintPreviewWidget::FitInView:
    return std::min(toWidth, std::max(view.height() - 2 * PageGap, 1) / paper.height());
  case QPrintPreviewWidget::CustomZoom:
    break;
  }
  return FZoomFactor;
}

void TReportPreview::setZoomMode(ZoomMode Mode) {
  if (Mode == FZoomMode)
    return;
  const int page = currentPage();
  FZoomMode = Mode;
  UpdateScrollBars();
  setCurrentPage(page);
}

void TReportPreview::setZoomFactor(qreal Factor) {
  const int page = currentPage();
  FZoomMode = QPrintPreviewWidget::CustomZoom;
  FZoomFactor = std::clamp(Factor, 0.05, 20.0);
  UpdateScrollBars();
  setCurrentPage(page);
}

QSize TReportPreview::PageSize() const {
  const QSizeF paper = PaperPixels() * zoomFactor();
  return {std::max(static_cast<int>(std::lround(paper.width())), 1), std::max(static_cast<int>(std::lround(paper.height())), 1)};
}

QPoint TReportPreview::PageOrigin(int Index) const {
  const QSize page = PageSize();
  const int whole = page.width() + 2 * PageGap;
  const int left = std::max((viewport()->width() - whole) / 2, 0) + PageGap;
  return {left, PageGap + Index * (page.height() + PageGap)};
}

int TReportPreview::currentPage() const {
  if (FReport.Pages.empty())
    return 0;
  const int pitch = PageSize().height() + PageGap;
  const int middle = verticalScrollBar()->value() + viewport()->height() / 2;
  return std::clamp(middle / pitch + 1, 1, pageCount());
}

void TReportPreview::setCurrentPage(int Page) {
  if (FReport.Pages.empty())
    return;
  const int index = std::clamp(Page, 1, pageCount()) - 1;
  // A page smaller than the view stands in its middle; a larger one shows its top.
  const int top = PageOrigin(index).y() - PageGap;
  const int spare = viewport()->height() - PageSize().height() - 2 * PageGap;
  verticalScrollBar()->setValue(spare > 0 ? top - spare / 2 : top);
  viewport()->update();
  FLastCurrentPage = currentPage();
  emit previewChanged();
}

void TReportPreview::UpdateScrollBars() {
  const QSize page = PageSize();
  const int pages = pageCount();
  const int height = pages * (page.height() + PageGap) + PageGap;
  const int width = page.width() + 2 * PageGap;
  const QSize view = viewport()->size();
  verticalScrollBar()->setRange(0, std::max(height - view.height(), 0));
  verticalScrollBar()->setPageStep(view.height());
  verticalScrollBar()->setSingleStep(std::max(page.height() / 20, 1));
  horizontalScrollBar()->setRange(0, std::max(width - view.width(), 0));
  horizontalScrollBar()->setPageStep(view.width());
  horizontalScrollBar()->setSingleStep(std::max(page.width() / 20, 1));
  FKept.clear();
  viewport()->update();
}

const QImage& TReportPreview::DrawnPage(int Index) {
  const QSize size = PageSize();
  const auto kept = std::find_if(FKept.begin(), FKept.end(), [&](const TKeptPage& Page) { return Page.Index == Index; });
  if (kept != FKept.end() && kept->Image.size() == size) {
    std::rotate(kept, kept + 1, FKept.end());
    return FKept.back().Image;
  }
  if (kept != FKept.end())
    FKept.erase(kept);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    // The page's units to this page's pixels; the fonts take the screen's resolution.
    const qreal zoom = zoomFactor();
    painter.scale(zoom, zoom);
    PaintReportPage(painter, FReport.Pages[static_cast<std::size_t>(Index)], logicalDpiY());
  }
  if (FKept.size() >= PagesKeptDrawn)
    FKept.erase(FKept.begin());
  FKept.push_back({Index, std::move(image)});
  return FKept.back().Image;
}

void TReportPreview::paintEvent(QPaintEvent* Event) {
  QPainter painter(viewport());
  if (FReport.Pages.empty())
    return;
  const QRect shown = Event->rect();
  const QSize page = PageSize();
  const int pitch = page.height() + PageGap;
  const int dx = -horizontalScrollBar()->value();
  const int dy = -verticalScrollBar()->value();
  const int first = std::max((shown.top() - dy - PageGap) / pitch, 0);
  const int last = std::min((shown.bottom() - dy) / pitch, pageCount() - 1);
  // Each sheet lies on the grey with a drop shadow a hundredth of its width wide (within the grey
  // between the sheets).
  const int shadow = std::min(page.width() / 100, PageGap);
  for (int index = first; index <= last; ++index) {
    const QRect target(PageOrigin(index) + QPoint(dx, dy), page);
    if (!target.adjusted(0, 0, shadow, shadow).intersects(shown))
      continue;
    PaintPageShadow(painter, QRectF(target), shadow);
    painter.drawImage(target.topLeft(), DrawnPage(index));
  }
}

void TReportPreview::resizeEvent(QResizeEvent* Event) {
  const int page = currentPage();
  QAbstractScrollArea::resizeEvent(Event);
  UpdateScrollBars();
  if (FZoomMode != QPrintPreviewWidget::CustomZoom && page > 0)
    setCurrentPage(page);
}

void TReportPreview::scrollContentsBy(int Dx, int Dy) {
  viewport()->scroll(Dx, Dy);
  if (const int page = currentPage(); page != FLastCurrentPage) {
    FLastCurrentPage = page;
    emit previewChanged();
  }
}

} // namespace fp
