#pragma once
// Puts the prepared report on paper: one painter routine draws its pages on every paged device
// (the PDF writer, a printer, the print preview), and the text measurer gives the layout the
// widths of the fonts as they print.

#include <QPrintPreviewWidget>
#include <QString>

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
// Writes the report as a PDF file; false when the file cannot be written.
bool ExportReportToPdf(const TPreparedReport& Report, const QString& FileName);
// Writes the report as a PDF file a page at a time, drawn on a worker while the window answers,
// under a progress dialog over Parent whose "Cancel" stops the writing; the old file is replaced only
// when the new one is complete. Raises EFileWriteError when the file cannot be written,
// EWorkCancelled when the user cancelled.
void WriteReportPdf(QWidget* Parent, const TPreparedReport& Report, const QString& FileName);
// Prints the report on Printer, which prints on the whole paper.
void PrintReport(const TPreparedReport& Report, QPrinter& Printer);

// The print preview of a prepared report.
class TReportPreview : public QPrintPreviewWidget {
  Q_OBJECT
public:
  explicit TReportPreview(QWidget* Parent = nullptr);
  ~TReportPreview() override;

  // Shows Report, which the preview keeps.
  void SetReport(TPreparedReport Report);
  const TPreparedReport& Report() const { return FReport; }

private:
  TPreparedReport FReport;
};

} // namespace fp
