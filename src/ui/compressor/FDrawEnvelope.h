#pragma once
// The Envelope tab of the chosen compressor or condensing unit: where it may run in evaporating
// against condensing (or ambient) temperature, with its superheat curves, the envelopes of its
// other speeds and the selection's operating point. Under the chart a line of figures tells what
// the product does at the operating point, or at the point under the mouse with the first
// warning or error there.

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/compressor/UCCDetails.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UChartView.h"

class QLabel;

namespace fp {

class TCCSelection;

// The chart view of the envelope: a crosshair follows the mouse while the cursor is active and
// every move reports the chart values under it.
class TEnvelopeChartView : public TChartView {
public:
  explicit TEnvelopeChartView(QWidget* Parent = nullptr);

  bool CursorActive() const { return FCursorActive; }
  void SetCursorActive(bool Value);
  std::optional<QPointF> CursorPoint() const { return FCursorPoint; }
  // The chart values under a view position.
  QPointF ValueAt(const QPoint& Position) const;

  std::function<void(double X, double Y)> OnCursorMoved;
  std::function<void()> OnMouseEntered;
  std::function<void()> OnMouseLeft;
  std::function<void()> OnDoubleClicked;

protected:
  void drawForeground(QPainter* Painter, const QRectF& Rect) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  bool viewportEvent(QEvent* Event) override;

private:
  bool FCursorActive = false;
  std::optional<QPointF> FCursorPoint;
};

class TFrameDrawEnvelope : public QWidget {
  Q_OBJECT
public:
  explicit TFrameDrawEnvelope(QWidget* Parent = nullptr);
  ~TFrameDrawEnvelope() override;

  // Redraws everything for the selection's chosen product under the title.
  void UpdateEnvelope(TCCSelection* ASelection, const std::string& ACaption);
  // The chart under the caption.
  void AddReportItems(TBaseReportBandList& BandList, const std::string& Caption);
  // The figures at (Te, y) in the user's temperature unit; nothing without a chosen product.
  void ShowPointValues(double X, double Y);
  void ChartMouseEnter();
  void ChartMouseLeave();
  // A double click on the chart opens the chart editor over it, in a developer build only.
  void ChartEnvelopeDblClick();
  bool ChartEditorEnabled() const { return FChartEditorEnabled; }
  // The developer switch as the build sets it; tests of the editor's wiring turn it on.
  void SetChartEditorEnabled(bool Value) { FChartEditorEnabled = Value; }

  TEnvelopeChartView* ChartEnvelope() const { return FChartView; }
  const TEnvelopeDrawing& Drawing() const { return FDrawing; }
  QLabel* LblStatus() const { return FLblStatus; }
  QLabel* LblTcCap() const { return FLblTcCap; }
  // The value texts in the order Te, Tc, RGT, DT_sh_tot, Qe, Qc, P, COP, I.
  std::vector<QString> ValueTexts() const;
  bool StatusRed() const { return FRed; }

private:
  void ShowReadout(const TEnvelopeReadout& Readout);

  TCCSelection* FCCSelection = nullptr;
  bool FChartEditorEnabled;
  TEnvelopeDrawing FDrawing;
  bool FRed = false;
  TEnvelopeChartView* FChartView = nullptr;
  QLabel* FLblTcCap = nullptr;
  QLabel* FLblCOPCap = nullptr;
  std::vector<QLabel*> FValues;
  QLabel* FLblStatus = nullptr;
};

} // namespace fp
