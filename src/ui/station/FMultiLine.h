#pragma once
// The hot-gas defrost pressure chart, the last page of an industrial evaporator valve station:
// the pressure the hot-gas line delivers at the evaporator and the pressure the drain line needs
// there, each over the line's mass flow, green between them where the hot gas is higher and red
// where it is lower, with the reduced hot-gas and relieving pressures and the design hot-gas flow
// as straight lines. A cursor reads mass flow and pressure under the mouse; a line drawn with the
// left button measures the differences between its ends.


#include <functional>
#include <memory>
#include <optional>

#include "ui/foundation/CSelectionFrame.h"
#include "ui/foundation/UChartView.h"
#include "ui/station/UMultiLinePlot.h"

class QLabel;
class QPushButton;

namespace fp {

class TFrostplannerSelection;
class TUnitController;

// The chart view with the mouse cursor and the measuring line.
class TMultiLineChartView : public TChartView {
  Q_OBJECT
public:
  explicit TMultiLineChartView(QChart* Chart, QWidget* Parent = nullptr);
  // The chart value under a view position.
  QPointF ValueAt(const QPoint& Position) const;
  std::optional<QPointF> Cursor() const { return FCursor; }

  std::function<void(double X, double Y)> OnCursorMoved;
  // A measuring line was drawn from Start to End (chart values).
  std::function<void(QPointF Start, QPointF End)> OnLineDrawn;

protected:
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void drawForeground(QPainter* Painter, const QRectF& Rect) override;

private:
  QPointF ToScene(QPointF Value) const;
  std::optional<QPointF> FCursor;
  std::optional<QPointF> FLineStart;
  std::optional<QPointF> FLineEnd;
};

class TMultiLineFrame : public TSelectionFrame {
  Q_OBJECT
public:
  TMultiLineFrame(QWidget* Parent, TUnitController& Units);
  ~TMultiLineFrame() override;

  // Makes the frame's own selection ("Pressure graph"); the arguments are not used.
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;
  // Nothing to rate again, but the chart is drawn anew: the page is refreshed only this way when
  // the units changed too while it was out of view.
  void RefreshSelection() override { RefreshUnits(); }
  // Draws the chart as rated last in the units of now; the lines are not rated again.
  void RefreshUnits() override;
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  // One chart band headed with the frame's caption.
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList&) override {}
  void GetBOM(TBomList&) override {}

  // Rebuilds the chart; Input in SI units, the frame adds the display units and the number of
  // curve points of the current preferences.
  void UpdatePlot(TMultiLinePlotInput Input);
  const TMultiLinePlot& Plot() const { return FPlot; }
  // The frame's own selection (the application page renames it).
  TFrostplannerSelection* OwnSelection() const { return FOwnSelection.get(); }
  // The readout of the cursor at a chart value.
  void ShowCoordinates(double X, double Y);
  // The message of a measuring line between two chart values.
  void ShowMeasurement(QPointF Start, QPointF End);

  // The help and export dialogs (tests replace them).
  std::function<void()> RunHelp;
  std::function<void()> RunExport;

  QChart* ChartDP = nullptr;
  TMultiLineChartView* ChartView = nullptr;
  QLabel* LblLegendNote = nullptr;
  QLabel* LblCaptionMDot = nullptr;
  QLabel* LblMDot = nullptr;
  QLabel* LblCaptionP = nullptr;
  QLabel* LblP = nullptr;
  QPushButton* BtnDefrostHelp = nullptr;
  QPushButton* BtnExportDP = nullptr;

private:
  void BuildControls();
  // The rated chart in the units of now.
  void DrawPlot();
  std::string MassFlowText(double DisplayValue) const;
  std::string PressureText(double DisplayValue) const;

  TUnitController& FUnits;
  std::unique_ptr<TFrostplannerSelection> FOwnSelection;
  TMultiLineCurves FCurves;
  TMultiLinePlot FPlot;
};

} // namespace fp
