/*
 * Turns the calculated curves of a selection line into a chart made of plain data (series, axes,
 * coloured bands) and gives the readout at a cursor position. CollectPlotInput gathers the line's
 * own values in the user's display units and CurveDataInDisplayUnits makes a copy of the curves in
 * the same units; DrawPerformanceCurves compares the two directly, so both must have been
 * converted with the same settings. It lays out the curves, markers and axes first, then the
 * bands, which depend on the final axes. ShowCursorValues and ReadoutStatuses read those bands
 * from the finished plot. The conversions go through the program's standard converters, which are
 * objects with a state of their own.
 */
#include "ui/foundation/UPerformancePlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "equations/CBasicValve.h"
#include "equations/CExpansionValve.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CPerformanceDataCreator.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/UChartAxisScale.h"
#include "ui/foundation/UViewUtilities.h"
#include "units/CUnitFamily.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


using B = TPlotBandKind;

// The conversion works through the handler's own state: the SI value is stored in it and read back
// in the display unit. The handler therefore holds this value afterwards.
double Display(TNumericValueHandler& Converter, double ValueInSI) {
  Converter.SetValueInSI(ValueInSI);
  return Converter.Value();
}

// The converter for the capacity on the X axis. The return after the switch serves the mass flow
// and also gives a result for a value outside the enumeration.
TNumericValueHandler& XConverter(TCapacityInputType Kind) {
  TStandardConverters& c = GetStandardConverters();
  switch (Kind) {
  case TCapacityInputType::citQe: return c.Qe();
  case TCapacityInputType::citQc: return c.Qc();
  case TCapacityInputType::citMdotLine: break;
  }
  return c.mDot();
}

// Must choose by the same rule as XConverter, or the operating point would be placed by one
// quantity on an axis that shows another.
double OperatingX(const TPlotInput& Input) {
  switch (Input.CapacityKind) {
  case TCapacityInputType::citQe: return Input.OperatingPoint.Qe;
  case TCapacityInputType::citQc: return Input.OperatingPoint.Qc;
  case TCapacityInputType::citMdotLine: break;
  }
  return Input.OperatingPoint.mDot;
}

// A marker is a series of a single point. It therefore takes part in DataRange like a curve, and
// the axes are stretched to hold it.
TPlotSeries Marker(TPlotColor Color, int Size, double X, double Y) {
  TPlotSeries marker;
  marker.Kind = TPlotSeriesKind::pskMarker;
  marker.Color = Color;
  marker.MarkerSize = Size;
  marker.Points.push_back({X, Y});
  return marker;
}

TPlotAxis AxisFrom(const TAxisScale& Scale, const std::string& Title) {
  return {Scale.Min, Scale.Max, Scale.Increment, Scale.Decimals, Title};
}

// The range of the visible points of every series.
struct TDataRange {
  // The limits start reversed, so the first point sets both ends. Without a point MinX stays above
  // MaxX, which is what Empty tests.
  double MinX = std::numeric_limits<double>::max();
  double MaxX = std::numeric_limits<double>::lowest();
  double MinY = std::numeric_limits<double>::max();
  double MaxY = std::numeric_limits<double>::lowest();
  bool Empty() const { return MinX > MaxX; }
};

TDataRange DataRange(const std::vector<TPlotSeries>& Series) {
  TDataRange range;
  for (const TPlotSeries& series : Series) {
    if (!series.Visible)
      continue;
    for (const TPlotPoint& p : series.Points) {
      range.MinX = std::min(range.MinX, p.X);
      range.MaxX = std::max(range.MaxX, p.X);
      range.MinY = std::min(range.MinY, p.Y);
      range.MaxY = std::max(range.MaxY, p.Y);
    }
  }
  return range;
}

// The axes around the data and the operating point: Y from 0 (or below, when the data go below)
// to the data's or the operating point's top, with room; X on round values from 0.
void ScaleAxes(TPerformancePlot& Plot, double OperatingY) {
  const TDataRange range = DataRange(Plot.Series);
  if (range.Empty())
    return;
  // The foot is 0 or the lowest data and the top the larger of data and operating point: data from
  // 0.2 to 0.8 with an operating point at 1.0 ask for a scale from 0 to 1.0. AxisFrom makes a
  // whole new axis, so the title has to be handed on.
  Plot.Left = AxisFrom(ComputeNiceAxisScale(std::min(0.0, range.MinY), std::max(range.MaxY, OperatingY), true),
                       Plot.Left.Title);
  // Room below 0 only for data below 0.
  if (range.MinY >= 0.0)
    Plot.Left.Min = 0.0;
  Plot.Bottom = AxisFrom(ComputeNiceAxisScale(range.MinX, range.MaxX, false), Plot.Bottom.Title);
  Plot.Bottom.Min = 0.0;
}

// The x at Y on the segment from P1 to P2; the x of P2 where the segment is flat (the readout
// would otherwise show -1).
double XAtY(double Y, const TChartPoint& P1, const TChartPoint& P2) {
  if (P1.Y == P2.Y)
    return P2.X;
  TChartPoint point;
  return InterpolateXAtY(Y, P1, P2, point);
}

} // namespace

// Inserts the point so that Points stays ordered by X, which needs Points to be in that order
// already. A point with an X that is already there goes after it: adding 2 to 1, 2, 3 gives 1, 2,
// 2, 3 with the new one third. This lets the drawing add special points late and still get one
// line from left to right.
void TPlotSeries::AddXY(double X, double Y) {
  const auto at = std::upper_bound(Points.begin(), Points.end(), X,
                                   [](double Value, const TPlotPoint& Point) { return Value < Point.X; });
  Points.insert(at, {X, Y});
}

// ---- the line ----

TPerformanceLineState PerformanceLineState(const TACSelectionLine& Line) {
  if (Line.Count() == 0 || Line.Selected(0) == nullptr)
    return TPerformanceLineState::plsNoComponent;
  TNumericValueHandler& dp = GetStandardConverters().DP();
  // DP_line is multiplied by PaPerBar because Display expects an SI value.
  const double shown = Display(dp, Line.Line().DP_line() * PaPerBar);
  TFloatFormat format = TFloatFormat::ffGeneral;
  if (dp.NumericType() == TNumericType::ntFixed)
    format = TFloatFormat::ffFixed;
  else if (dp.NumericType() == TNumericType::ntExponent)
    format = TFloatFormat::ffExponent;
  const TFormatSettings& settings = ProgramFormatSettings();
  // The drop is written with one digit more than the converter shows and then read back, so the
  // test follows what the user could see and not the raw number: a drop that comes out as "0.000"
  // counts as none. Writing and reading must use the same settings, since text that cannot be read
  // also gives 0.0.
  const std::string text =
      FormatSignificant(dp.SignificantDigits() + 1, dp.Decimals() + 1, dp.Digits() + 1, format, shown, settings);
  const double readBack = StrToFloatDef(text, 0.0, settings);
  return readBack == 0.0 ? TPerformanceLineState::plsNoPressureDrop : TPerformanceLineState::plsDrawable;
}

// For the defrost and transcritical systems listed here the X axis is the mass flow, whatever the
// user entered; the other systems follow the way the capacity of the one stage is given.
TCapacityInputType CapacityInputKind(const TACSelectionLine& Line) {
  const TOperatingConditions& c = Line.OperatingConditions();
  switch (c.SystemType) {
  case TSystemType::stPumpDefrost:
  case TSystemType::stGravityDefrost:
  case TSystemType::stTranscritical: return TCapacityInputType::citMdotLine;
  default: return c.OneStage().CapacityGivenAs;
  }
}

// ODValue is a fraction, so 0.5 gives "50%". The turns are added in brackets only when TurnValue
// is above 0.
std::string CurveTitle(double ODValue, double TurnValue) {
  const std::string opening = FloatToStrFixed(ODValue * 100.0, 0, ProgramFormatSettings());
  if (TurnValue <= 0.0)
    return opening + "%";
  return opening + "% (" + TrFormat("%s turns", {Trim(FormatInchFraction(TurnValue))}) + ")";
}

TPlotInput CollectPlotInput(const TACSelectionLine& Line, const TPerformanceCurveData& Data,
                            const std::vector<std::string>& ChartTitle) {
  // Data supplies only flags and the diaphragm valve here, not curve values. The numbers come from
  // the line and its components and are converted on the spot.
  TStandardConverters& c = GetStandardConverters();
  const TRefrigerationSystem& system = Line.RefrigerationSystem();
  TPlotInput input;
  input.CapacityKind = CapacityInputKind(Line);
  input.ChartTitle = ChartTitle;
  input.XAxisTitle = XConverter(input.CapacityKind).FamilyAndUnit();

  TACComponent* device = nullptr;
  int index = -1;
  input.Expansion = Line.FindExpansionDevice(device, index);
  input.ExpansionWithOD = Data.ExpValveWithOD;
  // A dynamic_cast of a null pointer gives null, so the later tests of valve cover both a missing
  // device and a device of another class.
  const auto* valve = dynamic_cast<const TBasicValve*>(device);
  if (input.Expansion) {
    input.ThermostaticValve = device != nullptr && device->ComponentFunction() == 402;
    if (const auto* expansion = dynamic_cast<const TExpansionValve*>(device))
      input.ExpMinCapacityPct = expansion->MinCapacityPct();
    if (valve != nullptr) {
      input.ExpCapacityPct = valve->CapacityPct();
      input.ExpMDotMin = valve->m_dot_min();
      input.ExpMDotMax = valve->m_dot_max();
    }
    if (input.ExpansionWithOD)
      input.YAxisTitle = tr("Opening degree") + " [%]";
    else if (input.ThermostaticValve)
      input.YAxisTitle = tr("Nominal capacity") + " [%]";
    else
      input.YAxisTitle = tr("Capacity") + " [%]";
  } else {
    input.YAxisTitle = c.DP().FamilyAndUnit();
  }
  if (Data.HasDiaphragmValve && Data.DiaphragmValve != nullptr) {
    input.HasDiaphragmValve = true;
    // The drops for the diaphragm valve, the available drop and the operating point go through the
    // same converter as the curves' drops, because the drawing compares them with each other.
    input.DiaphragmDP0 = Display(c.DP(), Data.DiaphragmValve->DP_0() * PaPerBar);
  }
  input.DPAvail = Display(c.DP(), Line.Line().MaxPressureDrop() * PaPerBar);

  TReadoutValues& op = input.OperatingPoint;
  op.Qe = Display(c.Qe(), system.Qe());
  op.Qc = Display(c.Qc(), system.Qc());
  op.QeLT = Display(c.Qe(), system.Qe_LT());
  op.QeAC = Display(c.Qe(), system.Qe_AC());
  op.mDot = Display(c.mDot(), system.MdotLine());
  // Y has the meaning of the Y axis: a pressure drop without an expansion device, otherwise a
  // percentage. The opening degree is a fraction and is scaled, 0.65 to 65, while CapacityPct is
  // taken as it is. An expansion device that is not a TBasicValve leaves Y at its initial value.
  if (!input.Expansion)
    op.Y = Display(c.DP(), Line.Line().DP_line() * PaPerBar);
  else if (valve != nullptr)
    op.Y = input.ExpansionWithOD ? valve->GetOpeningDegree() * 100.0 : valve->CapacityPct();
  return input;
}

// ---- the units ----

std::unique_ptr<TPerformanceCurveData> CurveDataInDisplayUnits(const TPerformanceCurveData& Data) {
  // Builds a second object and leaves Data in SI units. The flags and valves are copied one by
  // one, so a new member that the drawing needs must be added to this list too.
  TStandardConverters& c = GetStandardConverters();
  auto shown = std::make_unique<TPerformanceCurveData>(Data.NumPoints());
  shown->HasExpValve = Data.HasExpValve;
  shown->HasCtrlValve = Data.HasCtrlValve;
  shown->WarnPartlyOpenCheckValve = Data.WarnPartlyOpenCheckValve;
  shown->ExpValveWithOD = Data.ExpValveWithOD;
  shown->HasDiaphragmValve = Data.HasDiaphragmValve;
  shown->ExpValve = Data.ExpValve;
  shown->NormalCtrlValve = Data.NormalCtrlValve;
  shown->DirectCtrlValve = Data.DirectCtrlValve;
  shown->DiaphragmValve = Data.DiaphragmValve;

  const auto curve = [](TNumericValueHandler& Converter, const TCurve& Values) {
    TCurve result(Values.size());
    for (std::size_t i = 0; i < Values.size(); ++i)
      result[i] = Display(Converter, Values[i]);
    return result;
  };
  const TPerformanceCurveXData& x = Data.XData();
  TPerformanceCurveXData& xShown = shown->XData();
  xShown.QeCurve = curve(c.Qe(), x.QeCurve);
  xShown.QeLTCurve = curve(c.Qe(), x.QeLTCurve);
  xShown.QeACCurve = curve(c.Qe(), x.QeACCurve);
  xShown.QcCurve = curve(c.Qc(), x.QcCurve);
  xShown.mDotCurve = curve(c.mDot(), x.mDotCurve);

  // Each capacity limit is held once for each X quantity, and each entry needs the converter of
  // its own quantity.
  const auto capacities = [](const TCapacityValues& Values) {
    TCapacityValues result;
    for (const TCapacityInputType kind :
         {TCapacityInputType::citQe, TCapacityInputType::citQc, TCapacityInputType::citMdotLine})
      result[kind] = Display(XConverter(kind), Values[kind]);
    return result;
  };
  // The curves' y is a pressure drop, except for an expansion valve's load or opening (in %).
  const auto y = [&c, &Data](double Value) { return Data.HasExpValve ? Value : Display(c.DP(), Value); };
  // The Y entries must exist before the loop, which writes into them.
  shown->DimensionYData(static_cast<int>(Data.YData().size()));
  for (std::size_t i = 0; i < Data.YData().size(); ++i) {
    const TPerformanceCurveYData& from = *Data.YData()[i];
    TPerformanceCurveYData& to = *shown->YData()[i];
    // The whole entry is copied first, which brings the opening, the indices and the flags; then
    // the values with a unit are replaced by converted ones. A new field with a unit needs its own
    // line below, or it would reach the chart in SI units.
    to = from;
    if (!Data.HasExpValve)
      to.DPCurve = curve(c.DP(), from.DPCurve);
    to.MaxUnstable = capacities(from.MaxUnstable);
    to.MaxPartlyOpen = capacities(from.MaxPartlyOpen);
    to.XChoked = capacities(from.XChoked);
    to.XDPMax = capacities(from.XDPMax);
    to.InterpolXMax = capacities(from.InterpolXMax);
    to.DPChoked = Display(c.DP(), from.DPChoked);
    to.DPMax = Display(c.DP(), from.DPMax);
    to.InterpolYMax = y(from.InterpolYMax);
  }
  return shown;
}

// ---- the drawing ----

TPerformancePlot DrawPerformanceCurves(const TPerformanceCurveData& Data, const TPlotInput& Input) {
  TPerformancePlot plot;
  plot.Title = Input.ChartTitle;
  plot.Bottom.Title = Input.XAxisTitle;
  plot.Left.Title = Input.YAxisTitle;
  const TCapacityInputType kind = Input.CapacityKind;
  const TCurve& xCurve = Data.XData().Curve(kind);
  const double dpAvail = Input.DPAvail;
  const auto& curves = Data.YData();
  const int count = static_cast<int>(curves.size());
  const int n = Data.NumPoints();
  // Without curves the plot carries only its titles. The return must come before the last curve is
  // taken below.
  if (count == 0)
    return plot;
  // The last curve is the one at the valve's actual opening, the others are for comparison.
  // ShowCursorValues relies on the same order.
  const TPerformanceCurveYData& actual = *curves[count - 1];

  // The markers are drawn over the curves: they are collected first and appended after them.
  std::vector<TPlotSeries> markers;
  // The series of each curve; -1 for a curve not drawn.
  std::vector<int> seriesOfCurve(count, -1);
  bool firstDrawable = false;
  bool diaphragmAdded = false;
  TPlotPoint diaphragmPoint;
  int palette = 0;
  // Both limits start at the lowest number and are raised by each curve, including those skipped
  // below as duplicates, so the bands cover the widest range of all openings.
  double maxUnstable = std::numeric_limits<double>::lowest();
  double maxPartlyOpen = std::numeric_limits<double>::lowest();
  for (int i = 0; i < count; ++i) {
    const TPerformanceCurveYData& y = *curves[i];
    maxUnstable = std::max(maxUnstable, y.MaxUnstable[kind]);
    maxPartlyOpen = std::max(maxPartlyOpen, y.MaxPartlyOpen[kind]);
    // A skipped curve keeps -1 in seriesOfCurve and uses no palette colour: of three comparison
    // curves with the second skipped, the others get 0 and 1.
    const bool last = i == count - 1;
    // An opening equal to the valve's own is that curve already.
    if (!last && y.ODValue == actual.ODValue)
      continue;
    TPlotSeries series;
    series.Title = CurveTitle(y.ODValue, y.TurnValue);
    series.InLegend = true;
    if (last) {
      series.Color = {0, 0, 0};
      series.PenWidth = 2;
    } else {
      series.PaletteIndex = palette++;
    }

    bool reachedMax = false;
    bool haveClosed = false;
    TPlotPoint closed;
    // MaxIdx is the last point this curve has; the arrays may be longer. The point of maximum drop
    // is added when its index comes by, before the tests that can skip the ordinary point.
    for (int j = 0; j < n && j <= y.MaxIdx; ++j) {
      if (j == y.IdxMaxDP) {
        series.AddXY(y.XDPMax[kind], y.DPMax);
        reachedMax = true;
      }
      const TPlotPoint point{xCurve[j], y.DPCurve[j]};
      // Closed points are not drawn, but the last one is kept as the start of the segment on which
      // the diaphragm valve opens.
      if (j <= y.LastClosed) {
        closed = point;
        haveClosed = true;
        continue;
      }
      // Written as a negated comparison so that a value that is not a number is left out as well.
      if (!(point.Y > -dpAvail))
        continue;
      // Where the diaphragm valve starts to open, on the way from the last closed point to the
      // first point of the drawing (once; without a closed point there is no such way).
      if (!firstDrawable) {
        firstDrawable = true;
        if (Input.HasDiaphragmValve && haveClosed) {
          // With the last closed point at (10, 0.1), this point at (20, 0.3) and an opening drop
          // of 0.2, the added point is (15, 0.2).
          diaphragmPoint = {XAtY(Input.DiaphragmDP0, {closed.X, closed.Y}, {point.X, point.Y}), Input.DiaphragmDP0};
          series.AddXY(diaphragmPoint.X, diaphragmPoint.Y);
          diaphragmAdded = true;
        }
      }
      series.AddXY(point.X, point.Y);
    }
    if (y.HasInterpolated)
      series.AddXY(y.InterpolXMax[kind], y.InterpolYMax);

    // One point makes no line. The series is hidden but still stored, so that its index stays
    // valid, and DataRange passes over it.
    if (series.Points.size() < 2) {
      series.Visible = false;
      series.InLegend = false;
    }
    if (series.Visible && y.PlotChoked && !Input.Expansion) {
      // Taken as a copy, because AddXY can move the points in memory. As Points is ordered by X,
      // this is the rightmost point so far.
      const TPlotPoint lastDrawn = series.Points.back();
      const TPlotPoint choked{y.XChoked[kind], y.DPChoked};
      series.AddXY(choked.X, choked.Y);
      markers.push_back(Marker(ChokedMarkerColor, 6, choked.X, choked.Y));
      // The sweep ended before the maximum drop, but choking lies above it, so the marker is put
      // on the segment between them: from (8, 3) to (10, 5) with a maximum of 4 it is at x = 9.
      if (!reachedMax && y.DPChoked > y.DPMax)
        markers.push_back(Marker(DPMaxMarkerColor, 6, XAtY(y.DPMax, {lastDrawn.X, lastDrawn.Y}, {choked.X, choked.Y}),
                                 y.DPMax));
    }
    if (reachedMax)
      markers.push_back(Marker(DPMaxMarkerColor, 6, y.XDPMax[kind], y.DPMax));
    // The index is the place the series is about to take. Later series are only appended, so these
    // indices stay right to the end.
    seriesOfCurve[i] = static_cast<int>(plot.Series.size());
    if (last) {
      plot.ActualSeries = seriesOfCurve[i];
      plot.Shown = series.Visible;
    }
    plot.Series.push_back(std::move(series));
  }
  plot.LegendTitle = tr("Opening degree");
  plot.LegendVisible = count > 1;

  // The operating point joins the actual curve where the curve reaches beyond it.
  const double opX = OperatingX(Input);
  const double opY = Input.OperatingPoint.Y;
  plot.OperatingPoint = {opX, opY};
  if (plot.ActualSeries >= 0) {
    TPlotSeries& curve = plot.Series[plot.ActualSeries];
    double largestX = std::numeric_limits<double>::lowest();
    double largestY = std::numeric_limits<double>::lowest();
    for (const TPlotPoint& p : curve.Points) {
      largestX = std::max(largestX, p.X);
      largestY = std::max(largestY, p.Y);
    }
    // The curve must go beyond the operating point in both directions: one that ends at (10, 5)
    // takes in (6, 2) but not (12, 2) or its own end point. After a diaphragm point the operating
    // point must also lie to the right of it and above it. Otherwise only the marker shows it.
    bool join = !curve.Points.empty() && largestX > opX && largestY > opY;
    if (join && diaphragmAdded)
      join = opX > diaphragmPoint.X && opY > diaphragmPoint.Y;
    if (join)
      curve.AddXY(opX, opY);
  }
  for (TPlotSeries& marker : markers)
    plot.Series.push_back(std::move(marker));
  plot.Series.push_back(Marker(OperatingPointColor, 10, opX, opY));
  // The first scaling has to come here, since the test for the choked segments compares with the
  // ends of both axes.
  ScaleAxes(plot, opY);

  // The vertical line at each choked opening, from its choking point up to its maximum drop.
  if (!Input.Expansion) {
    bool added = false;
    std::vector<TPlotSeries> segments;
    for (int i = 0; i < count; ++i) {
      const TPerformanceCurveYData& y = *curves[i];
      if (seriesOfCurve[i] < 0 || !plot.Series[seriesOfCurve[i]].Visible)
        continue;
      const double x = y.XChoked[kind];
      // Only a choking point inside the axes with a maximum drop above it gets a line. The
      // negation also drops values that are not numbers.
      if (!(x > 0.0 && x < plot.Bottom.Max && y.DPChoked < plot.Left.Max && y.DPChoked < y.DPMax))
        continue;
      TPlotSeries segment;
      segment.Kind = TPlotSeriesKind::pskChokedSegment;
      segment.Title = plot.Series[seriesOfCurve[i]].Title;
      segment.Color = {0, 0, 0};
      segment.Tag = 1;
      segment.Points = {{x, y.DPChoked}, {x, y.DPMax}};
      segments.push_back(std::move(segment));
      segments.push_back(Marker(ChokedMarkerColor, 6, x, y.DPChoked));
      segments.push_back(Marker(DPMaxMarkerColor, 6, x, y.DPMax));
      added = true;
    }
    if (added) {
      plot.Series.insert(plot.Series.end(), std::make_move_iterator(segments.begin()),
                         std::make_move_iterator(segments.end()));
      // A segment can start inside the axes and end above them, so the axes are computed again
      // with the segments included.
      ScaleAxes(plot, opY);
    }
    // The Y axis ends at the pressure drop the line has available (or at the operating point).
    if (plot.Left.Max > dpAvail) {
      // The new scale may choose another foot, so a foot of 0 or more is put back afterwards.
      const double minimum = plot.Left.Min;
      plot.Left = AxisFrom(ComputeNiceAxisScale(minimum, std::max(dpAvail, opY), true), plot.Left.Title);
      if (minimum >= 0.0)
        plot.Left.Min = minimum;
      // The shortened axis can end below the top of a curve, so the series must be cut at the
      // plot's edge.
      plot.ClipSeries = true;
    }
  }

  // Across the capacity axis.
  if (maxUnstable > 0.0) {
    // The partly open band starts where the unstable one ends, and the two are set together.
    plot.Band(B::pbUnstable) = {true, 0.0, maxUnstable};
    plot.Band(B::pbPartlyOpen) = {true, maxUnstable, maxPartlyOpen};
  }
  // Only the actual curve's choking counts here, not that of the comparison curves. The band runs
  // to the end of the axis, so it needs the final X scale.
  const double chokedX = actual.XChoked[kind];
  if (chokedX > 0.0 && chokedX < plot.Bottom.Max)
    plot.Band(B::pbChoked) = {true, chokedX, plot.Bottom.Max};

  if (Input.Expansion) {
    // The load axis reaches at least 120 %. The grid of curves that end far below it would cut
    // that into a crowd of steps, with the decimals of a small range (a valve of no load: steps of
    // 0.01 with three decimals); it keeps its grid while that holds 120 % in at most twice the
    // steps of a 0 .. 120 % axis, and takes that axis's grid otherwise.
    if (plot.Left.Max < 120.0) {
      const TAxisScale full = ComputeNiceAxisScale(std::min(plot.Left.Min, 0.0), 120.0, true);
      // If the full axis has steps of 20, a grid of 10 is kept (12 steps up to 120 instead of 6),
      // and a grid of 5 is replaced by 20.
      if (plot.Left.Increment < full.Increment / 2.0) {
        plot.Left.Increment = full.Increment;
        plot.Left.Decimals = full.Decimals;
      }
      plot.Left.Max = 120.0;
    }
    const double expStart = Input.ThermostaticValve ? 120.0 : 100.0;
    if (Input.ThermostaticValve)
      plot.Band(B::pbTXVValve) = {true, 100.0, 120.0};
    // The maximum is at least 120 by now, so the band starts inside the axis. For a thermostatic
    // valve the part from 100 to 120 has its own band and this one starts above it.
    plot.Band(B::pbExpValve) = {expStart <= plot.Left.Max, expStart, plot.Left.Max};
    // A minimum of 0 means that there is no lower band.
    const double minPct = Input.ExpMinCapacityPct;
    plot.Band(B::pbExpValveMin) = {minPct != 0.0 && minPct >= plot.Left.Min, plot.Left.Min, minPct};
    if (Input.ExpansionWithOD) {
      TPlotBand& unstable = plot.Band(B::pbUnstable);
      if (Input.ExpCapacityPct != 0.0 && Input.ExpMDotMax != 0.0) {
        // The X value at full capacity times the ratio of smallest to largest flow. With flows of
        // 0.2 and 1.0, an operating point at 50 and 40 % capacity, full capacity is at 125 and the
        // unstable range ends at 25. Both divisors were tested for 0 above.
        const double end = Input.ExpMDotMin / Input.ExpMDotMax * (opX / Input.ExpCapacityPct * 100.0);
        unstable = {true, 0.0, unstable.Active ? std::max(unstable.End, end) : end};
      } else {
        unstable.Active = false;
      }
    }
  } else {
    if (plot.Left.Max > dpAvail)
      plot.Band(B::pbDPMax) = {true, dpAvail, plot.Left.Max};
  }
  // The band for an expansion valve's minimum also serves the diaphragm valve. Its end is the drop
  // at which the valve opens, and the readout tells "Open" from "Closed" by it.
  if (Input.HasDiaphragmValve && Input.DiaphragmDP0 > plot.Left.Min)
    plot.Band(B::pbExpValveMin) = {true, plot.Left.Min, Input.DiaphragmDP0};

  // At rest the readout shows the line's own values and the status at the operating point.
  plot.Default = ShowCursorValues(Data, Input, plot, opX, opY);
  // The readout just made used the finished bands for its status; its interpolated values are
  // replaced here by the line's calculated ones.
  plot.Default.Values = Input.OperatingPoint;
  return plot;
}

// ---- the readout ----

TCursorReadout ShowCursorValues(const TPerformanceCurveData& Data, const TPlotInput& Input,
                                const TPerformancePlot& Plot, double X, double Y) {
  TCursorReadout readout;
  readout.Values.Y = Y;
  const auto& curves = Data.YData();
  if (!curves.empty()) {
    const TPerformanceCurveYData& actual = *curves.back();
    const TPerformanceCurveXData& x = Data.XData();
    const TCurve& xCurve = x.Curve(Input.CapacityKind);
    // Only the points the actual curve has: beyond them the arrays hold other curves' sweeps.
    const int last = std::clamp(actual.MaxIdx, 0, Data.NumPoints() - 1);
    // Finds the first point at or beyond X; a cursor to the right of the curve uses its last
    // segment. The clamp above needs at least one point in the data.
    int i = last;
    for (int j = 0; j <= last; ++j)
      if (xCurve[j] >= X) {
        i = j;
        break;
      }
    // X only picks the segment; the position within it comes from Y. Between drops of 1 and 3 a
    // cursor at Y = 2 gives the middle of each capacity, so the values belong to one point of the
    // actual curve. At the first point there is no segment before it, and its own values are
    // returned.
    const auto at = [&](const TCurve& Curve) {
      if (i == 0)
        return Curve[0];
      return XAtY(Y, {Curve[i - 1], actual.DPCurve[i - 1]}, {Curve[i], actual.DPCurve[i]});
    };
    readout.Values.Qe = at(x.QeCurve);
    readout.Values.Qc = at(x.QcCurve);
    readout.Values.QeLT = at(x.QeLTCurve);
    readout.Values.QeAC = at(x.QeACCurve);
    readout.Values.mDot = at(x.mDotCurve);
  }

  const TPlotBand& unstable = Plot.Band(B::pbUnstable);
  const TPlotBand& partlyOpen = Plot.Band(B::pbPartlyOpen);
  const TPlotBand& choked = Plot.Band(B::pbChoked);
  const TPlotBand& expMin = Plot.Band(B::pbExpValveMin);
  const TPlotBand& dpMax = Plot.Band(B::pbDPMax);
  std::string text;
  bool red = false;
  // Later calls replace earlier ones, so the order of the tests below is the order of precedence,
  // with the strongest warning last.
  const auto set = [&](const char* Text, bool Red) {
    text = tr(Text);
    red = Red;
  };
  if (Input.Expansion) {
    if (expMin.Active && Y < expMin.End)
      set(trNoop("Unstable"), true);
    else if (Y >= 100.0)
      set(trNoop("Max capacity"), true);
    else
      set(trNoop("Partly open"), false);
    // Overrules the status found from Y, because the capacity can be too small for stable
    // operation at a high percentage as well.
    if (unstable.Active && X < unstable.End)
      set(trNoop("Unstable"), true);
  } else {
    const bool aboveAvailable = dpMax.Active && Y > dpMax.Start;
    if (unstable.Active || partlyOpen.Active || choked.Active) {
      // The bands are tested from low to high capacity, so comparing with the end of each one is
      // enough.
      if (unstable.Active && X < unstable.End)
        set(trNoop("Unstable"), true);
      else if (partlyOpen.Active && X < partlyOpen.End)
        set(Data.WarnPartlyOpenCheckValve ? trNoop("Partly open operation not allowed in discharge line") : trNoop("Partly open"),
            Data.WarnPartlyOpenCheckValve);
      else if (choked.Active && X >= choked.Start)
        set(trNoop("Choked"), true);
      else
        set(trNoop("Open"), false);
    } else if (expMin.Active) {
      if (Y >= expMin.End)
        set(trNoop("Open"), false);
      else
        set(trNoop("Closed"), true);
    }
    // More drop than the line has available is a warning whatever else holds.
    if (aboveAvailable)
      set(trNoop("DP > Max available DP"), true);
  }
  readout.Status = tr("Status") + ": " + text;
  readout.Red = red;
  return readout;
}

std::vector<std::string> ReadoutStatuses(const TPerformanceCurveData& Data, const TPlotInput& Input,
                                         const TPerformancePlot& Plot) {
  // Lists the statuses ShowCursorValues can give for this plot, from the same bands and in the
  // same branches. A status added or changed there must be changed here too.
  const auto active = [&Plot](B Kind) { return Plot.Band(Kind).Active; };
  std::vector<const char*> texts;
  if (Input.Expansion) {
    texts = {trNoop("Max capacity"), trNoop("Partly open")};
    if (active(B::pbExpValveMin) || active(B::pbUnstable))
      texts.push_back(trNoop("Unstable"));
  } else {
    if (active(B::pbUnstable) || active(B::pbPartlyOpen) || active(B::pbChoked)) {
      texts.push_back(trNoop("Open"));
      if (active(B::pbUnstable))
        texts.push_back(trNoop("Unstable"));
      if (active(B::pbPartlyOpen))
        texts.push_back(Data.WarnPartlyOpenCheckValve ? trNoop("Partly open operation not allowed in discharge line")
                                                      : trNoop("Partly open"));
      if (active(B::pbChoked))
        texts.push_back(trNoop("Choked"));
    } else if (active(B::pbExpValveMin)) {
      texts = {trNoop("Open"), trNoop("Closed")};
    } else {
      // With none of these bands active the readout has no status text, so the bare "Status: " is
      // one of the possible results.
      texts.push_back("");
    }
    if (active(B::pbDPMax))
      texts.push_back(trNoop("DP > Max available DP"));
  }
  std::vector<std::string> statuses;
  for (const char* text : texts)
    statuses.push_back(tr("Status") + ": " + (*text != '\0' ? tr(text) : std::string()));
  return statuses;
}

// Compares squared distances, which gives the same order without a root. X and Y count alike, so
// both must be in comparable units, such as pixels. On a tie the earlier point wins, and an empty
// list gives -1.
int NearestPointIndex(const std::vector<TPlotPoint>& Points, TPlotPoint Target) {
  int best = -1;
  double bestDistance = std::numeric_limits<double>::max();
  for (int i = 0; i < static_cast<int>(Points.size()); ++i) {
    const double dx = Points[i].X - Target.X;
    const double dy = Points[i].Y - Target.Y;
    const double distance = dx * dx + dy * dy;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

std::string CapacityReadoutText(double Y) { return FloatToStrFixed(Y, 1, ProgramFormatSettings()) + " %"; }

void LayoutCoordinateLabels(std::vector<TReadoutLabelPlace>& Places, bool Forced, int Room) {
  int gap = 20;
  // The labels need a margin of 5, then each caption, 5 and its value. Three pairs of 40 and 50
  // need 290, or 330 with two gaps of 20. A room of 320 shrinks the gaps to 15; a room of 295
  // stops at the smallest gap of 6 and the row runs over. A Room of 0 leaves the gaps alone.
  if (Room > 0) {
    int labels = 5;
    int pairs = 0;
    for (const TReadoutLabelPlace& label : Places)
      if (label.Visible) {
        labels += label.CaptionWidth + (label.ValueWidth > 0 ? 5 + label.ValueWidth : 0);
        ++pairs;
      }
    // Testing for more than one pair also keeps the division below from dividing by 0.
    if (pairs > 1 && labels + (pairs - 1) * gap > Room)
      gap = std::max(6, (Room - labels) / (pairs - 1));
  }
  // Shrunk gaps pack the labels anew: a label left where wider gaps put it would run out.
  const bool forced = Forced || gap < 20;
  // Unless forced, a label only moves to the right, so the row does not jump back and forth while
  // the values change width under a moving cursor.
  const auto place = [forced](int& Left, int Wanted) { Left = forced ? Wanted : std::max(Left, Wanted); };
  int x = 5;
  for (TReadoutLabelPlace& label : Places) {
    if (!label.Visible)
      continue;
    place(label.CaptionLeft, x);
    if (label.ValueWidth <= 0) {
      x = label.CaptionLeft + label.CaptionWidth + gap;
      continue;
    }
    place(label.ValueLeft, label.CaptionLeft + label.CaptionWidth + 5);
    // Counted from where the label really stands and not from where it was wanted, so a label held
    // further right pushes the next ones along and they do not overlap.
    x = label.ValueLeft + label.ValueWidth + gap;
  }
}

} // namespace fp
