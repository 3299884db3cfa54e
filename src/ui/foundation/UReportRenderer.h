#pragma once
// Puts the prepared report on paper: one painter routine draws its pages on every paged device
// (the PDF writer, a printer, the preview), and the text measurer gives the layout the
// widths of the fonts as they print.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QString>

#include <string>
#include <vector>

#include "ui/foundation/UReportPage.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace fp {

// Measures with the fonts the report prints with, at 96 dots per inch (one report unit per dot),
// without hinting, so that widths on screen and on paper agree.
class TQtTextMeasurer final : public ITextMeasurer {
public:
  double TextWidth(const TReportFont& Font, std::string_view Text) override;
  double TextHeight(const TReportFont& Font, std::string_view Text) override;
};

// Draws one page onto a painter whose device has DotsPerInch; the paper's top-left corner is the
// painter's origin.
void PaintReportPage(QPainter& Painter, const TPreparedPage& Page, double DotsPerInch);
// Sets the device's paper to the report's and draws every page, each on a page of its own.
void PaintReport(const TPreparedReport& Report, QPagedPaintDevice& Device);
// Writes the report as a PDF file; false when the file cannot be written, and then Why, when
// given, says why as the system said it.
bool ExportReportToPdf(const TPreparedReport& Report, const QString& FileName, QString* Why = nullptr);
// "Cannot write the PDF file" with the file's name and, when known, why.
std::string PdfNotWritten(const QString& FileName, const QString& Why);
// Writes the report as a PDF file a page at a time, drawn on a worker while the window answers,
// under a progress dialog over Parent whose "Cancel" stops the writing; the old file is replaced only
// when the new one is complete. Raises EFileWriteError when the file cannot be written,
// EWorkCancelled when the user cancelled.
void WriteReportPdf(QWidget* Parent, const TPreparedReport& Report, const QString& FileName);
// Prints the report on Printer, which prints on the whole paper.
void PrintReport(const TPreparedReport& Report, QPrinter& Printer);

// The preview of a prepared report: its pages one under the other on a grey ground, at a zoom of
// the paper's own size on the screen (1 = 100 %), as wide as the view or whole in it. Only the
// pages in view are drawn, when they come into view: a report of a thousand pages and more is
// shown at once and costs the few pages drawn, which are kept for the next repaints.
class TReportPreview : public QAbstractScrollArea {
  Q_OBJECT
public:
  using ZoomMode = QPrintPreviewWidget::ZoomMode;

  explicit TReportPreview(QWidget* Parent = nullptr);
  ~TReportPreview() override;

  // Shows Report, which the preview keeps; the report shown before is freed on the program's
  // worker (ProgramWorkerFree).
  void SetReport(TPreparedReport Report);
  // Gives the report shown away and shows none: the caller frees it where it costs the window
  // nothing.
  TPreparedReport TakeReport();
  const TPreparedReport& Report() const { return FReport; }

  int pageCount() const { return static_cast<int>(FReport.Pages.size()); }
  // The page in the middle of the view (from 1).
  int currentPage() const;
  // Scrolls the top of Page into view.
  void setCurrentPage(int Page);
  ZoomMode zoomMode() const { return FZoomMode; }
  void setZoomMode(ZoomMode Mode);
  // The zoom shown: the chosen factor, or the one the fitting mode gives.
  qreal zoomFactor() const;
  // A factor of its own (the mode becomes CustomZoom).
  void setZoomFactor(qreal Factor);
  // The pages drawn and kept for the next repaints.
  int PagesKept() const { return static_cast<int>(FKept.size()); }

signals:
  // A report was given to show.
  void reportShown();
  // The zoom or the page in view changed.
  void previewChanged();

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;

private:
  // The paper at zoom 1 on this screen, pixels.
  QSizeF PaperPixels() const;
  // A page's size in pixels at the zoom shown.
  QSize PageSize() const;
  // Where the top-left corner of a page (from 0) lies in the scrolled whole.
  QPoint PageOrigin(int Index) const;
  void UpdateScrollBars();
  // The page drawn at the zoom shown, from the pages kept when it is there.
  const QImage& DrawnPage(int Index);

  TPreparedReport FReport;
  ZoomMode FZoomMode = QPrintPreviewWidget::CustomZoom;
  qreal FZoomFactor = 1.0;
  int FLastCurrentPage = 0;
  struct TKeptPage {
    int Index = 0;
    QImage Image;
  };
  // The pages drawn last, the newest at the back.
  std::vector<TKeptPage> FKept;
};

} // namespace fp
