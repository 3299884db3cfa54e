#pragma once
// What the performance graph of a line shows, worked out without widgets: one curve per valve
// opening with its markers for choking and for the line's available pressure drop, the operating
// point, the coloured regions where the line runs unstable, partly open, choked or beyond its
// available pressure drop, the axes, and what the readout under the chart says at any point of the
// curve at the valve's own opening. The frame of the performance graph draws this on a chart.
//
// Every number is in the user's display units, as the curve data holds them.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/UCommonTypes.h"

namespace fp {

class TACSelectionLine;
class TPerformanceCurveData;

struct TPlotColor {
  int R = 0;
  int G = 0;
  int B = 0;
  bool operator==(const TPlotColor&) const = default;
};

struct TPlotPoint {
  double X = 0.0;
  double Y = 0.0;
};

enum class TPlotSeriesKind {
  pskCurve,         // a curve of one opening (a line)
  pskMarker,        // one point drawn as a circle
  pskChokedSegment  // the vertical line at a choked opening (tag 1)
};

// The colours the graph uses for its markers.
inline constexpr TPlotColor ChokedMarkerColor{192, 80, 77};
inline constexpr TPlotColor DPMaxMarkerColor{149, 55, 52};
inline constexpr TPlotColor OperatingPointColor{124, 202, 98};

struct TPlotSeries {
  TPlotSeriesKind Kind = TPlotSeriesKind::pskCurve;
  std::string Title;
  // 0 and up: the chart palette's colour of that index (the curves of the other openings, in
  // order); -1: Color.
  int PaletteIndex = -1;
  TPlotColor Color;
  int PenWidth = 1;
  int MarkerSize = 0;
  bool InLegend = false;
  bool Visible = true;
  // 1 marks the vertical segments at a choked opening, which the chart export leaves out.
  int Tag = 0;
  // In ascending X; a point of equal X goes after those already there.
  std::vector<TPlotPoint> Points;
  void AddXY(double X, double Y);
};

enum class TPlotBandKind { pbUnstable, pbPartlyOpen, pbChoked, pbExpValve, pbExpValveMin, pbTXVValve, pbDPMax };
inline constexpr int PlotBandCount = 7;

// A coloured region of the chart: across the capacity axis (unstable, partly open, choked) or
// across the Y axis (the others), from Start to End.
struct TPlotBand {
  bool Active = false;
  double Start = 0.0;
  double End = 0.0;
};

struct TPlotAxis {
  double Min = 0.0;
  double Max = 1.0;
  double Increment = 1.0;
  int Decimals = 0;
  std::string Title;
};

// The numbers of the readout: the capacities, the mass flow and the Y value.
struct TReadoutValues {
  double Qe = 0.0;
  double QeLT = 0.0;
  double QeAC = 0.0;
  double Qc = 0.0;
  double mDot = 0.0;
  double Y = 0.0;
};

struct TCursorReadout {
  TReadoutValues Values;
  std::string Status; // "Status: " and the state of the line there
  bool Red = false;   // a warning
};

// What the drawing needs of the line besides its curves, in display units.
struct TPlotInput {
  TCapacityInputType CapacityKind = TCapacityInputType::citQe;
  bool Expansion = false;          // the line has an expansion device
  bool ExpansionWithOD = false;    // ... that works by opening degree
  bool ThermostaticValve = false;  // ... that is a thermostatic expansion valve
  double ExpMinCapacityPct = 0.0;
  double ExpCapacityPct = 0.0;
  double ExpMDotMin = 0.0;
  double ExpMDotMax = 0.0;
  bool HasDiaphragmValve = false;
  double DiaphragmDP0 = 0.0;       // where the diaphragm valve starts to open
  double DPAvail = 0.0;            // the pressure drop available to the line
  TReadoutValues OperatingPoint;   // the line at its own conditions
  std::vector<std::string> ChartTitle;
  std::string XAxisTitle;
  std::string YAxisTitle;
};

struct TPerformancePlot {
  std::vector<std::string> Title;
  TPlotAxis Bottom;
  TPlotAxis Left;
  std::vector<TPlotSeries> Series;
  // The curve at the valve's own opening, which the cursor follows; -1 when none.
  int ActualSeries = -1;
  bool LegendVisible = false;
  std::string LegendTitle;
  std::array<TPlotBand, PlotBandCount> Bands{};
  // The series are cut at the axes (the Y axis ends at the available pressure drop).
  bool ClipSeries = false;
  TPlotPoint OperatingPoint;
  // The readout at rest: the line's own values, the status the cursor gives at the operating point.
  TCursorReadout Default;
  // The actual-opening curve is drawn.
  bool Shown = false;

  TPlotBand& Band(TPlotBandKind Kind) { return Bands[static_cast<std::size_t>(Kind)]; }
  const TPlotBand& Band(TPlotBandKind Kind) const { return Bands[static_cast<std::size_t>(Kind)]; }
};

// Whether a line can have a graph: it needs a selected component, and a pressure drop that does
// not read as 0 in the pressure-drop converter's display (with one more digit than usual).
enum class TPerformanceLineState { plsNoComponent, plsNoPressureDrop, plsDrawable };
TPerformanceLineState PerformanceLineState(const TACSelectionLine& Line);

// The capacity kind the X axis shows: mass flow for pump and gravity defrost and transcritical
// systems, otherwise the way the capacity is given.
TCapacityInputType CapacityInputKind(const TACSelectionLine& Line);

// The legend text of a curve: "50%", or "50% (3 1/4 turns)" for a hand-set valve.
std::string CurveTitle(double ODValue, double TurnValue);

// The curves of Data (kept in SI) in the units the standard converters show now: what the drawing
// and the readout work on. The load or opening of an expansion valve stays in %.
std::unique_ptr<TPerformanceCurveData> CurveDataInDisplayUnits(const TPerformanceCurveData& Data);

// What the drawing needs of the line (through the standard converters).
TPlotInput CollectPlotInput(const TACSelectionLine& Line, const TPerformanceCurveData& Data,
                            const std::vector<std::string>& ChartTitle);

// The whole drawing of the curves.
TPerformancePlot DrawPerformanceCurves(const TPerformanceCurveData& Data, const TPlotInput& Input);

// The readout at X, Y of the actual-opening curve: the capacities and mass flow at that Y on the
// segment of the curve that holds X, and the status the bands give there.
TCursorReadout ShowCursorValues(const TPerformanceCurveData& Data, const TPlotInput& Input,
                                const TPerformancePlot& Plot, double X, double Y);

// Every status the readout of the plot can show, as ShowCursorValues words it: the readout keeps
// room for the widest of them, so that its width does not follow the pointer.
std::vector<std::string> ReadoutStatuses(const TPerformanceCurveData& Data, const TPlotInput& Input,
                                         const TPerformancePlot& Plot);

// The index of the point nearest to Target (both in pixels); -1 for no points.
int NearestPointIndex(const std::vector<TPlotPoint>& Points, TPlotPoint Target);

// The percentage readout of an expansion device: one decimal and " %".
std::string CapacityReadoutText(double Y);

// The labels of the readout from left to right: a caption, then (unless it has none) its value
// with the unit label beside it. Each value stands 5 pixels after its caption and each caption
// 20 pixels after the previous value's unit; the first caption at 5. Unless Forced a label only
// moves right, so that the readout does not jitter while the mouse moves. Where the labels with
// those gaps would run past Room (the readout's width, 0: no limit) the gaps between the pairs
// shrink, down to 6 pixels, so that the last label stays beside the export button.
struct TReadoutLabelPlace {
  bool Visible = true;
  int CaptionWidth = 0;
  int ValueWidth = 0;  // the value with its unit label (0: the caption stands alone)
  int CaptionLeft = 0;
  int ValueLeft = 0;
};
void LayoutCoordinateLabels(std::vector<TReadoutLabelPlace>& Places, bool Forced, int Room = 0);

} // namespace fp
