#pragma once
// The hot-gas defrost chart without widgets: for each line the pressure at the evaporator over
// the line's mass flow (the hot-gas line's outlet, the drain line's inlet pressure), from one
// step above zero up to 1.25 times the largest design mass flow, where a regulating device that
// would have to pass more than its capacity is held at exactly 100 % by solving for the pressure
// it needs. The lines' own capacity settings are replaced while the curves are built and are put
// back afterwards, also when a point fails with an exception.

#include <functional>
#include <string>
#include <vector>

namespace fp {

class TACSelectionLine;

struct TPlotXY {
  double X = 0.0;
  double Y = 0.0;
};

// One curve or constant line of the chart, in display units.
struct TMultiLineSeries {
  std::string Title;
  std::vector<TPlotXY> Points;
  int PenWidth = 4;
  bool Dashed = false;
  int PaletteIndex = 0;  // position in the chart palette, restarted at every build
};

struct TMultiLinePlotInput {
  std::vector<TACSelectionLine*> Lines;
  // Per line: non-zero plots the outlet pressure, zero the inlet pressure.
  std::vector<int> InOutP;
  std::vector<double> YConst;  // Pa, horizontal lines
  std::vector<std::string> YConstTitle;
  std::vector<double> XConst;  // kg/s, vertical lines
  std::vector<std::string> XConstTitle;
  // The two lines between whose curves the bands are drawn (fewer than two: no bands).
  std::vector<TACSelectionLine*> BandBetween;
  // Points per curve is twice this.
  int MaxNumCurvePts = 50;
  // SI to the user's units; none keeps SI.
  std::function<double(double)> MassFlowToDisplay;
  std::function<double(double)> PressureToDisplay;
  // Recalculates a line at one point (RePopulate: rebuild its calculation line); none:
  // TACSelectionLine::ReCalculate. Tests make a point fail through it.
  std::function<void(TACSelectionLine& Line, bool RePopulate)> Recalculate;
};

struct TMultiLinePlot {
  // A line had calculation errors at the start: nothing is drawn.
  bool Empty = true;
  double MDotMax = 0.0;  // kg/s
  double DMDot = 0.0;    // kg/s
  int PointsPerCurve = 0;
  // The lines' names joined by " + ".
  std::string Names;
  std::vector<TMultiLineSeries> Curves;
  // Indexes into Curves of the two band curves; -1 without bands.
  int BandFirst = -1;
  int BandSecond = -1;
  std::vector<TMultiLineSeries> YLines;
  std::vector<TMultiLineSeries> XLines;
  // The axes: x from 0 to its round end; y over the round range of the plotted pressures.
  double XMax = 0.0;
  double LargestX = 0.0;
  double YMin = 0.0;
  double YMax = 0.0;
};

// Where the first band curve lies above the second (green) or below it (red): stretches of the
// two curves over their common points, split where they cross (the crossing point ends one
// stretch and starts the next).
struct TBandStretch {
  std::vector<TPlotXY> First;
  std::vector<TPlotXY> Second;
};
struct TBandAreas {
  std::vector<TBandStretch> Above;
  std::vector<TBandStretch> Below;
};
TBandAreas SplitBands(const std::vector<TPlotXY>& First, const std::vector<TPlotXY>& Second);

// The chart as rated, in SI units (kg/s, Pa): what a change of units draws anew without rating
// the lines again.
struct TMultiLineCurves {
  // A line had calculation errors at the start: nothing is drawn.
  bool Empty = true;
  double MDotMax = 0.0;
  double DMDot = 0.0;
  int PointsPerCurve = 0;
  std::string Names;
  std::vector<TMultiLineSeries> Curves;
  int BandFirst = -1;
  int BandSecond = -1;
  std::vector<double> YConst;
  std::vector<std::string> YConstTitle;
  std::vector<double> XConst;
  std::vector<std::string> XConstTitle;
};

// Rates the lines over the chart's range; see above. The display conversions of Input are not
// used.
TMultiLineCurves RateMultiLineCurves(const TMultiLinePlotInput& Input);
// The rated chart in display units (none: SI) with its straight lines and round axes.
TMultiLinePlot ScaleMultiLinePlot(const TMultiLineCurves& Curves, const std::function<double(double)>& MassFlowToDisplay,
                                  const std::function<double(double)>& PressureToDisplay);
// Both: the chart's curves rated and shown in Input's display units.
TMultiLinePlot BuildMultiLinePlot(const TMultiLinePlotInput& Input);

// Replaces the capacity settings of lines for the life of a scope and restores and
// recalculates each line when it ends, also when an exception passes.
class TLineCapacityGuard {
public:
  explicit TLineCapacityGuard(const std::vector<TACSelectionLine*>& Lines,
                              std::function<void(TACSelectionLine& Line, bool RePopulate)> Recalculate);
  ~TLineCapacityGuard();
  TLineCapacityGuard(const TLineCapacityGuard&) = delete;
  TLineCapacityGuard& operator=(const TLineCapacityGuard&) = delete;

private:
  struct TSaved;
  std::vector<TSaved> FSaved;
  std::function<void(TACSelectionLine& Line, bool RePopulate)> FRecalculate;
};

} // namespace fp
