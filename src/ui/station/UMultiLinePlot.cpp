/*
 * Calculates the pressures of several lines over a shared range of mass flows and turns them into
 * chart curves, constant lines and axis ranges. RateMultiLineCurves does the costly part in SI
 * units while a TLineCapacityGuard keeps the lines' capacity settings, and ScaleMultiLinePlot
 * converts the result, so a change of units needs the second step alone. SolveFullCapacityPressure
 * steps in where a regulating device would exceed its capacity. SplitBands works on finished
 * curves and cuts the area between two of them where they cross.
 */
#include "ui/station/UMultiLinePlot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "equations/CExpansionValve.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UNumericSolvers.h"
#include "selections/CACSelectionLine.h"
#include "ui/foundation/UChartAxisScale.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// Hot gas may run from the supply down to a near vacuum; the drain regulator may hold at most
// this much above the evaporator.
constexpr double LowestSupplyBar = 0.00001;
constexpr double DrainSpanBar = 10.0;
constexpr double SolveStartOffsetBar = 0.5;

bool IsHotGasDefrostLine(TLineType Type) {
  // A range test on the declaration order of TLineType; moving or inserting types changes what
  // counts as a defrost line.
  return Type >= TLineType::ltCommonHGDefrostIntInLine && Type <= TLineType::ltHGDefIntDrainOutLine;
}

void DefaultRecalculate(TACSelectionLine& Line, bool RePopulate) { Line.ReCalculate(RePopulate); }

double Identity(double V) { return V; }

// The pressure (bar) at which the line's regulating device passes exactly its capacity: the
// reduced hot-gas supply for an outlet curve, the defrost pressure for an inlet curve. False when
// the solver does not converge.
bool SolveFullCapacityPressure(TACSelectionLine& Line, bool Outlet, double& PressureBar,
                               const std::function<void(TACSelectionLine&, bool)>& Recalculate) {
  TDefrostOpCond& defrost = Line.OperatingConditions().DefrostOpCond();
  const double pIn = Line.Line().P_in();
  const double pOut = Line.Line().P_out();
  // An outlet pressure of 6 bar is searched from 0.00001 to 6 bar, starting at 5.5; an inlet
  // pressure of 6 bar is searched from 6 to 16 bar, starting at 6.5.
  double x = Outlet ? pOut - SolveStartOffsetBar : pIn + SolveStartOffsetBar;
  const double lo = Outlet ? LowestSupplyBar : pIn;
  const double hi = Outlet ? pOut : pIn + DrainSpanBar;
  // The residual is the unused capacity in percent: a device at 120 % gives -20, one at 80 % gives
  // 20, and the root is full capacity. A line without a device counts as 100 %, which ends the
  // search.
  auto residual = [&](double TrialBar) {
    // Each trial puts the condition back before it returns, so the solved pressure reaches the
    // caller through PressureBar and not through the line's operating conditions.
    const double previous = Outlet ? defrost.PReducedHotgasSupply() : defrost.PDefrost();
    auto set = [&](double Pa) {
      if (Outlet)
        defrost.SetPReducedHotgasSupply(Pa);
      else
        defrost.SetPDefrost(Pa);
      Line.UpdateSystemOpCond();
    };
    set(TrialBar * PaPerBar);
    // The caller has just rebuilt the calculation line with a full recalculation, so the trials do
    // without rebuilding it.
    Recalculate(Line, false);
    TExpansionValve* device = Line.ExpansionValve();
    const double pct = device != nullptr ? device->CapacityPct() : 100.0;
    set(previous);
    return 100.0 - pct;
  };
  if (!NewtonRaphson(x, 50, true, 0.001, residual, lo, hi))
    return false;
  PressureBar = x;
  return true;
}

TAxisScale RoundScale(double Min, double Max) {
  // An empty or reversed range is given one unit of length: 0 to 0 becomes 0 to 1.
  if (Max <= Min)
    Max = Min + 1.0;
  return ComputeNiceAxisScale(Min, Max, false);
}

} // namespace

// ---- the capacity guard ----

struct TLineCapacityGuard::TSaved {
  // The line is not owned and must outlive the guard, whose destructor writes to it.
  TACSelectionLine* Line;
  TCapacityInputType Type;
  double Capacity;
};

// An empty Recalculate is replaced here, so the destructor can call FRecalculate without testing
// it.
TLineCapacityGuard::TLineCapacityGuard(const std::vector<TACSelectionLine*>& Lines,
                                       std::function<void(TACSelectionLine& Line, bool RePopulate)> Recalculate)
    : FRecalculate(Recalculate ? std::move(Recalculate) : DefaultRecalculate) {
  for (TACSelectionLine* line : Lines)
    FSaved.push_back({line, line->OperatingConditions().OneStage().CapacityGivenAs,
                      line->OperatingConditions().OneStage().Capacity});
}

TLineCapacityGuard::~TLineCapacityGuard() {
  for (const TSaved& saved : FSaved) {
    saved.Line->OperatingConditions().OneStage().CapacityGivenAs = saved.Type;
    saved.Line->OperatingConditions().OneStage().Capacity = saved.Capacity;
    saved.Line->UpdateSystemOpCond();
    // An exception must not leave a destructor; catching it per line also lets the remaining lines
    // be restored.
    try {
      FRecalculate(*saved.Line, true);
    } catch (...) {
      // The settings are back; a line that cannot be recalculated with them shows as failed
      // rather than with the chart's last point.
      saved.Line->CalcErrors = true;
    }
  }
}

// ---- the bands ----

TBandAreas SplitBands(const std::vector<TPlotXY>& First, const std::vector<TPlotXY>& Second) {
  TBandAreas areas;
  const std::size_t n = std::min(First.size(), Second.size());
  std::vector<TPlotXY> upper, lower;
  // Keeps the last sign that was not 0, so points where the curves touch stay in the running
  // stretch, and equal points at the start join the first stretch that gets a sign.
  int side = 0;  // 1 above, -1 below
  auto close = [&] {
    // A single point has no area and is dropped.
    if (upper.size() >= 2)
      (side > 0 ? areas.Above : areas.Below).push_back({upper, lower});
    upper.clear();
    lower.clear();
  };
  for (std::size_t i = 0; i < n; ++i) {
    const double d = First[i].Y - Second[i].Y;
    const int s = d > 0 ? 1 : d < 0 ? -1 : 0;
    if (i > 0 && s != 0 && side != 0 && s != side) {
      // The curves cross between two points: both areas meet at the crossing.
      const double d0 = First[i - 1].Y - Second[i - 1].Y;
      // Interpolates to the point of zero difference: d0 = 2 and d = -6 give t = 0.25, a quarter
      // of the way along. If the curves already met at the previous point, d0 is 0 and the
      // crossing is that point. The divisor cannot be 0, since d is not 0 and d0 does not have its
      // sign.
      const double t = d0 / (d0 - d);
      const double x = First[i - 1].X + t * (First[i].X - First[i - 1].X);
      const double y = First[i - 1].Y + t * (First[i].Y - First[i - 1].Y);
      upper.push_back({x, y});
      lower.push_back({x, y});
      // side still holds the old sign here, which puts the finished stretch in the right list; it
      // changes further down.
      close();
      upper.push_back({x, y});
      lower.push_back({x, y});
    }
    if (s != 0)
      side = s;
    upper.push_back(First[i]);
    lower.push_back(Second[i]);
  }
  // Curves that are equal at each common point leave side at 0 and give no band.
  if (side != 0)
    close();
  return areas;
}

// ---- the curves ----

TMultiLineCurves RateMultiLineCurves(const TMultiLinePlotInput& Input) {
  TMultiLineCurves rated;
  const auto recalculate = Input.Recalculate ? Input.Recalculate : DefaultRecalculate;
  // Tested before the guard exists, so a chart refused for a failed line leaves the lines without
  // a recalculation.
  for (TACSelectionLine* line : Input.Lines)
    if (line->CalcErrors)
      return rated;
  rated.Empty = false;

  {
    // Must stand before the loop, which overwrites CapacityGivenAs. The end of this block restores
    // and recalculates the lines.
    TLineCapacityGuard guard(Input.Lines, recalculate);
    for (TACSelectionLine* line : Input.Lines) {
      const TRefrigerationSystem& system = line->RefrigerationSystem();
      const double reference = IsHotGasDefrostLine(line->Line().LineType()) ? system.m_evap() : system.MdotLine();
      // The range ends 25 % above the largest reference flow: 0.2 and 0.4 kg/s give 0.5 kg/s.
      rated.MDotMax = std::max(rated.MDotMax, 1.25 * reference);
      if (!rated.Names.empty())
        rated.Names += " + ";
      rated.Names += line->SelectionName();
      line->OperatingConditions().OneStage().CapacityGivenAs = TCapacityInputType::citMdotLine;
    }
    rated.PointsPerCurve = 2 * Input.MaxNumCurvePts;
    // With MaxNumCurvePts at 50 and a range of 0.5 kg/s there are 100 points, 0.005 kg/s apart. No
    // points means a step of 0 instead of a division by 0.
    rated.DMDot = rated.PointsPerCurve > 0 ? rated.MDotMax / rated.PointsPerCurve : 0.0;

    // The last good pressure of each line, in Pa. A failed point repeats it, so the curves keep
    // equal lengths; before the first good point it is 0.
    std::vector<double> lastPressure(Input.Lines.size(), 0.0);
    for (std::size_t i = 0; i < Input.Lines.size(); ++i) {
      TMultiLineSeries series;
      series.Title = Input.Lines[i]->SelectionName();
      series.PaletteIndex = static_cast<int>(i);
      rated.Curves.push_back(std::move(series));
    }
    double m = rated.DMDot;
    for (int pass = 0; pass < rated.PointsPerCurve; ++pass) {
      // The lines take the same step of m before it grows, so equal indexes belong to the same
      // requested flow, which SplitBands needs to pair the points.
      for (std::size_t i = 0; i < Input.Lines.size(); ++i) {
        TACSelectionLine& line = *Input.Lines[i];
        // A line without an entry in InOutP plots its inlet pressure.
        const bool outlet = i < Input.InOutP.size() && Input.InOutP[i] != 0;
        line.OperatingConditions().OneStage().Capacity = m;
        line.UpdateSystemOpCond();
        recalculate(line, true);
        bool valid = !line.CalcErrors;
        double pressureBar = outlet ? line.Line().P_out() : line.Line().P_in();
        TExpansionValve* device = valid ? line.ExpansionValve() : nullptr;
        // Up to 100 % the line's own pressure stands. If the solver fails, valid turns false and
        // the point repeats the pressure before it.
        if (device != nullptr && device->CapacityPct() > 100.0)
          valid = SolveFullCapacityPressure(line, outlet, pressureBar, recalculate);
        if (valid)
          lastPressure[i] = pressureBar * PaPerBar;
        rated.Curves[i].Points.push_back({line.RefrigerationSystem().MdotLine(), lastPressure[i]});
      }
      m += rated.DMDot;
    }
  }

  if (Input.BandBetween.size() >= 2) {
    auto indexOf = [&](const TACSelectionLine* Line) {
      const auto it = std::find(Input.Lines.begin(), Input.Lines.end(), Line);
      return it == Input.Lines.end() ? -1 : static_cast<int>(it - Input.Lines.begin());
    };
    rated.BandFirst = indexOf(Input.BandBetween[0]);
    rated.BandSecond = indexOf(Input.BandBetween[1]);
    // A band needs both curves, so one line missing from Lines clears both indexes.
    if (rated.BandFirst < 0 || rated.BandSecond < 0)
      rated.BandFirst = rated.BandSecond = -1;
  }
  rated.YConst = Input.YConst;
  rated.YConstTitle = Input.YConstTitle;
  rated.XConst = Input.XConst;
  rated.XConstTitle = Input.XConstTitle;
  return rated;
}

TMultiLinePlot ScaleMultiLinePlot(const TMultiLineCurves& Curves, const std::function<double(double)>& MassFlowToDisplay,
                                  const std::function<double(double)>& PressureToDisplay) {
  TMultiLinePlot plot;
  if (Curves.Empty)
    return plot;
  const auto toMassFlow = MassFlowToDisplay ? MassFlowToDisplay : Identity;
  const auto toPressure = PressureToDisplay ? PressureToDisplay : Identity;
  plot.Empty = false;
  plot.MDotMax = Curves.MDotMax;
  plot.DMDot = Curves.DMDot;
  plot.PointsPerCurve = Curves.PointsPerCurve;
  plot.Names = Curves.Names;
  plot.BandFirst = Curves.BandFirst;
  plot.BandSecond = Curves.BandSecond;
  plot.Curves = Curves.Curves;
  for (TMultiLineSeries& series : plot.Curves)
    for (TPlotXY& point : series.Points) {
      point.X = toMassFlow(point.X);
      point.Y = toPressure(point.Y);
      plot.LargestX = std::max(plot.LargestX, point.X);
    }

  const TAxisScale xScale = RoundScale(0.0, plot.LargestX);
  plot.XMax = xScale.Max;
  // Constant lines continue the numbering of the curves: after two curves the first horizontal
  // line gets 2, and the vertical lines follow the horizontal ones.
  int palette = static_cast<int>(plot.Curves.size());
  for (std::size_t i = 0; i < Curves.YConst.size(); ++i) {
    TMultiLineSeries series;
    series.Title = i < Curves.YConstTitle.size() ? Curves.YConstTitle[i] : std::string();
    series.PenWidth = 2;
    series.PaletteIndex = palette++;
    const double y = toPressure(Curves.YConst[i]);
    series.Points = {{0.0, y}, {plot.LargestX, y}};
    plot.YLines.push_back(std::move(series));
  }
  // Tells the first point from the initial zeros; without it, lowest could not rise above 0.
  bool any = false;
  double lowest = 0.0, highest = 0.0;
  auto take = [&](const std::vector<TMultiLineSeries>& List) {
    for (const TMultiLineSeries& s : List)
      for (const TPlotXY& p : s.Points) {
        lowest = any ? std::min(lowest, p.Y) : p.Y;
        highest = any ? std::max(highest, p.Y) : p.Y;
        any = true;
      }
  };
  take(plot.Curves);
  take(plot.YLines);
  const TAxisScale yScale = RoundScale(std::min(0.0, lowest), highest);
  // Rounding may push the lower end below 0; it is lifted back to 0 unless a plotted value is
  // itself negative.
  plot.YMin = lowest >= 0.0 ? std::max(0.0, yScale.Min) : yScale.Min;
  plot.YMax = yScale.Max;
  for (std::size_t i = 0; i < Curves.XConst.size(); ++i) {
    TMultiLineSeries series;
    series.Title = i < Curves.XConstTitle.size() ? Curves.XConstTitle[i] : std::string();
    series.PenWidth = 4;
    series.Dashed = true;
    series.PaletteIndex = palette++;
    const double x = toMassFlow(Curves.XConst[i]);
    // Vertical lines come last because they span the finished y axis. They do not widen the x
    // axis, which is set by the curves.
    series.Points = {{x, plot.YMin}, {x, plot.YMax}};
    plot.XLines.push_back(std::move(series));
  }
  return plot;
}

TMultiLinePlot BuildMultiLinePlot(const TMultiLinePlotInput& Input) {
  return ScaleMultiLinePlot(RateMultiLineCurves(Input), Input.MassFlowToDisplay, Input.PressureToDisplay);
}

} // namespace fp
