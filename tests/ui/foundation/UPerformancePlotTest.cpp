/*
 * Builds small pressure drop curves by hand, has DrawPerformanceCurves turn them into a plot and
 * compares series, markers, bands and axes with numbers that can be worked out on paper. A test
 * alters the fixture's data and input, adds curves, sets the operating point and then draws.
 * ShowCursorValues takes the same data and input with the finished plot and gives values and a
 * status at a cursor position. The curve added last counts as the actual opening, so the order of
 * the AddCurve calls matters. Tests outside the fixture check titles, point snapping and label
 * layout without a plot.
 */
#include "ui/foundation/UPerformancePlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/UModelSettings.h"
#include "session/CPerformanceDataCreator.h"

namespace fp {
namespace {

using K = TCapacityInputType;
using B = TPlotBandKind;

// Curves of five points at 1 .. 5 kW (2 .. 10 kW heating, 0.01 .. 0.05 kg/s), made in the test.
class PerformancePlot : public ::testing::Test {
protected:
  PerformancePlot() : FPoints(ModelSettings().MaxNumCurvePts, 5), Data(std::make_unique<TPerformanceCurveData>()) {
    // The five capacities keep fixed ratios to Qe, so any interpolated point can be checked in all
    // of them: at 3.5 kW Qc is 7, mDot 0.035, QeLT 1.75 and QeAC 0.35.
    TPerformanceCurveXData& x = Data->XData();
    for (int k = 0; k < 5; ++k) {
      x.QeCurve[k] = k + 1.0;
      x.QcCurve[k] = 2.0 * (k + 1.0);
      x.mDotCurve[k] = 0.01 * (k + 1.0);
      x.QeLTCurve[k] = 0.5 * (k + 1.0);
      x.QeACCurve[k] = 0.1 * (k + 1.0);
    }
    // With citQe the X values of the plot are the Qe values, which is why the tests give X in kW
    // of cooling.
    Input.CapacityKind = K::citQe;
    // Far above the drops most tests use, so the available drop marks nothing until a test lowers
    // it.
    Input.DPAvail = 100.0;
    Input.YAxisTitle = "Pressure drop [bar]";
    Input.XAxisTitle = "Cooling capacity [kW]";
  }

  // A curve with the drops Y at opening OD, every point drawn, no choke and no crossing.
  TPerformanceCurveYData& AddCurve(double OD, std::vector<double> Y, double Turns = -1.0) {
    // The last curve pushed becomes the actual one: its series is found through ActualSeries, and
    // the operating point and the readout belong to it. Curves for other openings must therefore
    // be added first.
    Data->YData().push_back(std::make_unique<TPerformanceCurveYData>(5));
    TPerformanceCurveYData& curve = *Data->YData().back();
    // The copy does not grow DPCurve, so Y must not have more values than the five points the
    // curve is made for. Fewer are allowed; MaxIdx then tells where the curve ends.
    std::copy(Y.begin(), Y.end(), curve.DPCurve.begin());
    // An index, not a count: three drops give 2, and a single drop gives 0, a curve with no line
    // to draw.
    curve.MaxIdx = static_cast<int>(Y.size()) - 1;
    curve.ODValue = OD;
    curve.TurnValue = Turns;
    // Taken over at the time of the call. A test with its own available drop sets Input.DPAvail
    // before adding the curve, or sets DPMax on the curve afterwards.
    curve.DPMax = Input.DPAvail;
    // A value of -1 stands for "no such point", so no unstable, partly open or choked region comes
    // from these three until a test fills them in.
    for (TCapacityValues* values : {&curve.MaxUnstable, &curve.MaxPartlyOpen, &curve.XChoked})
      *values = {{-1.0, -1.0, -1.0}};
    // The reference stays valid when further curves are added, because YData holds pointers and
    // its growth moves only those. Clearing YData ends it.
    return curve;
  }
  // Keeps the ratios of the X data for Qc and mDot, so the point lies on the same scale whichever
  // of the three is read. Y is given separately and need not lie on the curve.
  void OperatingPoint(double Qe, double Y) {
    Input.OperatingPoint.Qe = Qe;
    Input.OperatingPoint.Qc = 2.0 * Qe;
    Input.OperatingPoint.mDot = 0.01 * Qe;
    Input.OperatingPoint.Y = Y;
  }
  // The pointers lead into Plot.Series, so the plot must outlive the result and its series must
  // not be changed meanwhile. The order is that of the series in the plot.
  static std::vector<const TPlotSeries*> OfKind(const TPerformancePlot& Plot, TPlotSeriesKind Kind) {
    std::vector<const TPlotSeries*> found;
    for (const TPlotSeries& series : Plot.Series)
      if (series.Kind == Kind)
        found.push_back(&series);
    return found;
  }
  // Compares colour and position together, since markers of several meanings may share a plot.
  // Only the first point of a marker is read, and 1e-9 absorbs the rounding of interpolated
  // positions.
  static bool HasMarker(const TPerformancePlot& Plot, TPlotColor Color, double X, double Y) {
    for (const TPlotSeries* marker : OfKind(Plot, TPlotSeriesKind::pskMarker))
      if (marker->Color == Color && std::abs(marker->Points[0].X - X) < 1e-9 && std::abs(marker->Points[0].Y - Y) < 1e-9)
        return true;
    return false;
  }

  // Must stay the first member: members are initialised in the order of declaration, so the
  // setting of five points is made before the curve data is constructed, and it is released after
  // the data is gone.
  TScopedSetting<int> FPoints;
  std::unique_ptr<TPerformanceCurveData> Data;
  TPlotInput Input;
};

TEST(PerformanceCurveTitle, OpeningInPercentAndTheTurnsOfAHandSetValve) {
  // Turns are rounded to quarters and the fraction is reduced: 1.4 turns are 5.6 quarters, rounded
  // to 6, which reads 1 1/2. Whole turns show no fraction, and zero or negative turns leave the
  // brackets out.
  const struct {
    double OD, Turns;
    const char* Title;
  } cases[] = {
      {0.5, -1.0, "50%"},                // no spindle
      {0.5, 0.0, "50%"},                 // turns of 0 are none
      {0.3, 2.75, "30% (2 3/4 turns)"},  // quarter turns
      {1.0, 8.0, "100% (8 turns)"},
      {0.35, 1.4, "35% (1 1/2 turns)"},  // to the nearest quarter turn
  };
  for (const auto& k : cases)
    EXPECT_EQ(CurveTitle(k.OD, k.Turns), k.Title);
}

TEST_F(PerformancePlot, OneCurveInBlackWithoutLegendAndTheOperatingPointOnIt) {
  AddCurve(0.8, {0.5, 1.2, 2.2, 3.6, 5.3});
  // Exactly the fourth point of the curve. It is inserted all the same, so the five points become
  // six and two neighbours share X = 4.
  OperatingPoint(4.0, 3.6);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);

  EXPECT_FALSE(plot.LegendVisible) << "one curve needs no legend";
  ASSERT_EQ(plot.ActualSeries, 0);
  const TPlotSeries& curve = plot.Series[0];
  EXPECT_TRUE(plot.Shown);
  EXPECT_EQ(curve.Color, (TPlotColor{0, 0, 0}));
  EXPECT_EQ(curve.PenWidth, 2);
  EXPECT_EQ(curve.Title, "80%");
  ASSERT_EQ(curve.Points.size(), 6u) << "the operating point joins the curve, in order of X";
  EXPECT_EQ(curve.Points[3].X, 4.0);
  EXPECT_EQ(curve.Points[4].X, 4.0);
  EXPECT_EQ(curve.Points[4].Y, 3.6);
  EXPECT_TRUE(HasMarker(plot, OperatingPointColor, 4.0, 3.6));
  // 0.5 .. 5.3 bar: 0 .. 5.5 in steps of 0.5; 1 .. 5 kW from 0.
  EXPECT_EQ(plot.Left.Min, 0.0);
  // The largest drop of 5.3 bar is rounded up to the next step of 0.5, giving 5.5.
  EXPECT_EQ(plot.Left.Max, 5.5);
  EXPECT_EQ(plot.Left.Increment, 0.5);
  EXPECT_EQ(plot.Bottom.Min, 0.0);
  EXPECT_EQ(plot.Bottom.Max, 5.5);
  // No choke, no limit in reach and no valve with regions of its own: not one band may be active,
  // which also leaves the status text empty after its heading.
  for (const TPlotBand& band : plot.Bands)
    EXPECT_FALSE(band.Active);
  EXPECT_EQ(plot.Default.Status, "Status: ") << "no region marked: nothing to say";
  EXPECT_EQ(plot.Default.Values.Qe, 4.0);
  EXPECT_EQ(plot.Default.Values.Y, 3.6);
}

TEST_F(PerformancePlot, TheCapacityAxisRunsFromZeroOnRoundValues) {
  // Data from 0 to 7.3: the round scale -1 .. 8 in steps of 1 with one decimal; the graph starts
  // the capacity axis at 0.
  TPerformanceCurveXData& x = Data->XData();
  for (int k = 0; k < 5; ++k)
    x.QeCurve[k] = 7.3 * k / 4.0;
  AddCurve(1.0, {0.0, 0.1, 0.2, 0.3, 0.4});
  // Lies between the second and third capacity, 1.825 and 3.65 kW, and so does not widen the range
  // that the axis is made for.
  OperatingPoint(3.0, 0.15);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);
  EXPECT_EQ(plot.Bottom.Min, 0.0);
  EXPECT_EQ(plot.Bottom.Max, 8.0);
  EXPECT_EQ(plot.Bottom.Increment, 1.0);
  EXPECT_EQ(plot.Bottom.Decimals, 1);
}

TEST_F(PerformancePlot, OpeningsInPaletteColoursUnderALegendAndTheActualOpeningOnlyOnce) {
  // Openings of 10 % to 100 %, the smaller ones with the larger drops. The fifth, i = 4, has an
  // opening of exactly 0.5 and meets the curve added after the loop.
  for (int i = 0; i < 10; ++i)
    AddCurve((i + 1) / 10.0, {0.1 * (10 - i), 0.2 * (10 - i)});
  // Same opening and drops as the fifth curve, but with turns of the spindle. Being the last it is
  // the actual one, and the equal curve before it is dropped, so eleven curves give ten series.
  AddCurve(0.5, {0.6, 1.2}, 4.25);
  OperatingPoint(1.5, 0.9);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);

  EXPECT_TRUE(plot.LegendVisible);
  EXPECT_EQ(plot.LegendTitle, "Opening degree");
  const auto curves = OfKind(plot, TPlotSeriesKind::pskCurve);
  ASSERT_EQ(curves.size(), 10u) << "the 50 % curve is the actual opening's";
  std::vector<std::string> titles;
  for (const TPlotSeries* curve : curves)
    titles.push_back(curve->Title);
  EXPECT_EQ(titles, (std::vector<std::string>{"10%", "20%", "30%", "40%", "60%", "70%", "80%", "90%", "100%",
                                              "50% (4 1/4 turns)"}));
  // The palette is counted over the curves that are drawn, without a gap for the dropped one: 60 %
  // takes index 4, which 50 % would have had.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(curves[i]->PaletteIndex, i);
    EXPECT_EQ(curves[i]->PenWidth, 1);
    EXPECT_TRUE(curves[i]->InLegend);
  }
  EXPECT_EQ(plot.Series[plot.ActualSeries].Title, "50% (4 1/4 turns)");
  // An index of -1 means that the curve takes no colour from the palette, so the actual opening
  // stands out from the others.
  EXPECT_EQ(plot.Series[plot.ActualSeries].PaletteIndex, -1);
}

TEST_F(PerformancePlot, ACurveOfOnePointIsHiddenAndLeftOutOfTheLegend) {
  AddCurve(0.1, {4.0});
  AddCurve(0.5, {0.6, 1.2, 1.9});
  OperatingPoint(2.0, 1.2);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);
  // The series is kept and merely hidden, so indices into Series still follow the curves. One
  // curve that cannot be drawn does not hide the plot either.
  const TPlotSeries& lone = plot.Series[0];
  EXPECT_EQ(lone.Title, "10%");
  EXPECT_FALSE(lone.Visible);
  EXPECT_FALSE(lone.InLegend);
  EXPECT_TRUE(plot.Shown);
}

TEST_F(PerformancePlot, AChokedLineEndsAtItsChokingPointWithTheChokedRegionBeyond) {
  // Choked between 4 and 5 kW at 3.9 bar; 3 bar available.
  Input.DPAvail = 3.0;
  TPerformanceCurveYData& curve = AddCurve(0.4, {0.4, 1.0, 1.9, 2.8});
  curve.DPMax = 3.0;
  curve.PlotChoked = true;
  // The choke lies 0.5 kW and 1.1 bar beyond the last point at 4 kW and 2.8 bar. The available 3
  // bar is 0.2 bar above that point, so it is passed after 0.2 / 1.1 of the way, at about 4.09 kW.
  curve.XChoked = {{4.5, 9.0, 0.045}};
  curve.DPChoked = 3.9;
  OperatingPoint(2.0, 1.0);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);

  const TPlotSeries& actual = plot.Series[plot.ActualSeries];
  EXPECT_EQ(actual.Points.back().X, 4.5) << "the curve ends at the choking point";
  EXPECT_EQ(actual.Points.back().Y, 3.9);
  EXPECT_TRUE(HasMarker(plot, ChokedMarkerColor, 4.5, 3.9));
  // Where the last segment (4 kW, 2.8 bar) to the choke passes the 3 bar available.
  EXPECT_TRUE(HasMarker(plot, DPMaxMarkerColor, 4.0 + 0.5 * 0.2 / 1.1, 3.0));
  // A vertical segment joins the choking point to the available drop above it. Here the choke at
  // 3.9 bar is already higher than 3 bar, so there is nothing to join.
  EXPECT_TRUE(OfKind(plot, TPlotSeriesKind::pskChokedSegment).empty()) << "it chokes above its available drop";
  const TPlotBand& choked = plot.Band(B::pbChoked);
  EXPECT_TRUE(choked.Active);
  EXPECT_EQ(choked.Start, 4.5);
  EXPECT_EQ(choked.End, plot.Bottom.Max);
  // The Y axis ends a step above the 3 bar available, the region beyond marked.
  EXPECT_TRUE(plot.ClipSeries);
  EXPECT_EQ(plot.Left.Max, 3.5);
  const TPlotBand& dpMax = plot.Band(B::pbDPMax);
  EXPECT_TRUE(dpMax.Active);
  EXPECT_EQ(dpMax.Start, 3.0);
  EXPECT_EQ(dpMax.End, 3.5);

  // The default readout belongs to the operating point at 2 kW, well before the choke, and is what
  // shows without a cursor.
  EXPECT_EQ(plot.Default.Status, "Status: Open");
  EXPECT_FALSE(plot.Default.Red);
  // The cursor stands exactly on the start of the band, so the border itself already counts as
  // choked. The next readout has the same X but 3.1 bar, where both conditions hold and the drop
  // decides the text.
  const TCursorReadout beyond = ShowCursorValues(*Data, Input, plot, 4.5, 2.95);
  EXPECT_EQ(beyond.Status, "Status: Choked");
  EXPECT_TRUE(beyond.Red);
  const TCursorReadout above = ShowCursorValues(*Data, Input, plot, 4.5, 3.1);
  EXPECT_EQ(above.Status, "Status: DP > Max available DP") << "more than is available outweighs the rest";
  EXPECT_TRUE(above.Red);
}

TEST_F(PerformancePlot, AnOpeningChokedBelowItsAvailableDropGetsItsVerticalSegment) {
  Input.DPAvail = 6.0;
  // Added first, so this is not the actual opening. Its choke at 3.8 bar lies below the 6 bar
  // available, the opposite of the case before.
  TPerformanceCurveYData& lower = AddCurve(0.2, {1.0, 2.5, 3.6});
  lower.DPMax = 6.0;
  lower.PlotChoked = true;
  lower.XChoked = {{3.5, 7.0, 0.035}};
  lower.DPChoked = 3.8;
  AddCurve(0.6, {0.5, 1.0, 1.7, 2.5, 3.6});
  OperatingPoint(3.0, 1.7);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);

  const auto segments = OfKind(plot, TPlotSeriesKind::pskChokedSegment);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->Tag, 1) << "the export leaves it out";
  EXPECT_FALSE(segments[0]->InLegend);
  ASSERT_EQ(segments[0]->Points.size(), 2u);
  // Flow no longer rises with the drop once the valve chokes, so both ends have X = 3.5 and only Y
  // climbs, from the choking drop of 3.8 to the available 6 bar.
  EXPECT_EQ(segments[0]->Points[0].X, 3.5);
  EXPECT_EQ(segments[0]->Points[0].Y, 3.8);
  EXPECT_EQ(segments[0]->Points[1].X, 3.5);
  EXPECT_EQ(segments[0]->Points[1].Y, 6.0);
  EXPECT_TRUE(HasMarker(plot, DPMaxMarkerColor, 3.5, 6.0));
  EXPECT_GE(plot.Left.Max, 6.0) << "the axes take the segment in";
}

TEST_F(PerformancePlot, ACurveBeyondTheAvailableDropCarriesTheCrossingPoint) {
  Input.DPAvail = 3.0;
  TPerformanceCurveYData& curve = AddCurve(1.0, {0.5, 1.5, 2.5, 3.5, 4.5});
  // Index 3 is the first point above the 3 bar available. The drop climbs from 2.5 to 3.5 bar
  // between 3 and 4 kW, so 3 bar is reached halfway, at 3.5 kW.
  curve.IdxMaxDP = 3;
  curve.XDPMax = {{3.5, 7.0, 0.035}};
  OperatingPoint(2.0, 1.5);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);
  const TPlotSeries& actual = plot.Series[plot.ActualSeries];
  // The curve's own points lie on whole kilowatts and the operating point at 2, so a point at 3.5
  // can only be the inserted crossing. The exact comparison works because 3.5 has no rounding
  // error in binary.
  const auto crossing = std::find_if(actual.Points.begin(), actual.Points.end(),
                                     [](const TPlotPoint& p) { return p.X == 3.5; });
  ASSERT_NE(crossing, actual.Points.end());
  EXPECT_EQ(crossing->Y, 3.0);
  EXPECT_TRUE(HasMarker(plot, DPMaxMarkerColor, 3.5, 3.0));
  EXPECT_EQ(ShowCursorValues(*Data, Input, plot, 5.0, 4.5).Status, "Status: DP > Max available DP");
}

TEST_F(PerformancePlot, UnstableAndPartlyOpenRegionsAtTheLowEndAndTheirStatus) {
  const struct {
    bool CheckValveInDischarge;
    double X;
    const char* Status;
    bool Red;
  } cases[] = {
      {false, 0.8, "Status: Unstable", true},
      {false, 2.0, "Status: Partly open", false},
      {true, 2.0, "Status: Partly open operation not allowed in discharge line", true},
      {false, 3.5, "Status: Open", false},
  };
  TPerformanceCurveYData& curve = AddCurve(1.0, {0.02, 0.05, 0.1, 0.2, 0.3});
  // The two limits divide the axis at 1.2 and 2.6 kW. The cases probe 0.8, 2.0 and 3.5 kW, one
  // within each region and one beyond both.
  curve.MaxUnstable = {{1.2, 2.4, 0.012}};
  curve.MaxPartlyOpen = {{2.6, 5.2, 0.026}};
  OperatingPoint(3.0, 0.1);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.X);
    // Changes the wording and colour of the partly open status but not the bands, whose limits are
    // expected to be the same in each pass. It is set before drawing because the plot has a
    // readout of its own.
    Data->WarnPartlyOpenCheckValve = k.CheckValveInDischarge;
    const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);
    EXPECT_TRUE(plot.Band(B::pbUnstable).Active);
    EXPECT_EQ(plot.Band(B::pbUnstable).End, 1.2);
    // Partly open begins where unstable ends, so the two bands neither overlap nor leave a gap.
    EXPECT_EQ(plot.Band(B::pbPartlyOpen).Start, 1.2);
    EXPECT_EQ(plot.Band(B::pbPartlyOpen).End, 2.6);
    const TCursorReadout readout = ShowCursorValues(*Data, Input, plot, k.X, 0.1);
    EXPECT_EQ(readout.Status, k.Status);
    EXPECT_EQ(readout.Red, k.Red);
  }
}

TEST_F(PerformancePlot, AThermostaticValveReachesAtLeast120PercentWithItsRegions) {
  Input.Expansion = true;
  Input.ThermostaticValve = true;
  // Loads below this percentage are unstable; it becomes the upper end of the lowest band and
  // decides the first status case.
  Input.ExpMinCapacityPct = 10.0;
  Input.YAxisTitle = "Nominal capacity [%]";
  TPerformanceCurveYData& curve = AddCurve(0.0, {10.0, 30.0, 50.0, 70.0, 90.0});
  curve.XChoked = {{-1.0, -1.0, -1.0}};
  OperatingPoint(4.0, 70.0);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);

  // The curve ends at 90 %, so the 120 comes from the valve type and not from the data.
  EXPECT_EQ(plot.Left.Max, 120.0);
  EXPECT_TRUE(plot.Band(B::pbTXVValve).Active);
  EXPECT_EQ(plot.Band(B::pbTXVValve).Start, 100.0);
  EXPECT_EQ(plot.Band(B::pbTXVValve).End, 120.0);
  // Starts at the top of the axis, so it has nothing to mark within it; the thermostatic band from
  // 100 to 120 % takes that place.
  EXPECT_EQ(plot.Band(B::pbExpValve).Start, 120.0);
  EXPECT_TRUE(plot.Band(B::pbExpValveMin).Active);
  EXPECT_EQ(plot.Band(B::pbExpValveMin).End, 10.0);
  // Y is a load in percent here, so an available pressure drop has no place on this axis.
  EXPECT_FALSE(plot.Band(B::pbDPMax).Active);
  // One load below the minimum of 10 %, one between the limits and one exactly at 100 %, where the
  // upper band begins and its border already counts as maximum capacity.
  const struct {
    double Y;
    const char* Status;
    bool Red;
  } cases[] = {{5.0, "Status: Unstable", true}, {60.0, "Status: Partly open", false},
               {100.0, "Status: Max capacity", true}};
  for (const auto& k : cases) {
    const TCursorReadout readout = ShowCursorValues(*Data, Input, plot, 3.0, k.Y);
    EXPECT_EQ(readout.Status, k.Status) << k.Y;
    EXPECT_EQ(readout.Red, k.Red) << k.Y;
  }
}

// The load axis of a thermostatic valve reaches 120 % whatever its curves reach. Curves that end
// far below it give it the grid of a 0 .. 120 % axis in whole percent, not their own: a valve of
// a capacity typed as 1e-30 once labelled its load with 31 decimals, which no label had room for.
TEST_F(PerformancePlot, AThermostaticValveOfNoLoadReadsItsLoadInWholePercent) {
  // Over 120 %, a step of 0.5 would make 240 divisions and one of 5 would make 24, both replaced
  // by a step of 20 with six. A step of 10 gives twelve and is kept.
  const struct {
    double Top;  // the largest load of the curve, % (the operating point at its middle)
    double Increment;
    const char* Why;
  } cases[] = {
      {3e-30, 20.0, "no load at all"},
      {5.3, 20.0, "a grid of 0.5 % would crowd the axis"},
      {50.0, 20.0, "a grid of 5 % would crowd the axis"},
      {90.0, 10.0, "a grid of 10 % holds 120 % in twelve steps and stays"},
  };
  for (const auto& c : cases) {
    // The fixture lives for the whole loop, so the curve of the previous case must go or it would
    // take part in the scale of the next.
    Data->YData().clear();
    Input.Expansion = true;
    Input.ThermostaticValve = true;
    Input.YAxisTitle = "Nominal capacity [%]";
    AddCurve(0.0, {0.2 * c.Top, 0.4 * c.Top, 0.6 * c.Top, 0.8 * c.Top, c.Top});
    OperatingPoint(3.0, 0.6 * c.Top);
    const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);
    EXPECT_EQ(plot.Left.Min, 0.0) << c.Why;
    EXPECT_EQ(plot.Left.Max, 120.0) << c.Why;
    EXPECT_DOUBLE_EQ(plot.Left.Increment, c.Increment) << c.Why;
    EXPECT_EQ(plot.Left.Decimals, 0) << c.Why;
  }
}

TEST_F(PerformancePlot, AValveByOpeningDegreeIsUnstableBelowItsSmallestStableFlow) {
  // At 4 kW the valve runs at 50 % of its largest flow; its smallest stable flow is 10 % of that:
  // stable from 0.1 / 1 x (4 / 50 x 100) = 0.8 kW.
  Input.Expansion = true;
  Input.ExpansionWithOD = true;
  Input.ExpCapacityPct = 50.0;
  Input.ExpMDotMin = 10.0;
  Input.ExpMDotMax = 100.0;
  AddCurve(0.0, {10.0, 20.0, 30.0, 40.0, 50.0});
  // The limit depends on this point as well as on the percentages: at 2 kW with the same 50 % the
  // formula above would give 0.4 kW instead of 0.8.
  OperatingPoint(4.0, 40.0);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);
  EXPECT_TRUE(plot.Band(B::pbUnstable).Active);
  EXPECT_DOUBLE_EQ(plot.Band(B::pbUnstable).End, 0.8);
  EXPECT_FALSE(plot.Band(B::pbTXVValve).Active);
  // Without the thermostatic band the region above the valve's capacity begins at 100 % and not at
  // 120.
  EXPECT_EQ(plot.Band(B::pbExpValve).Start, 100.0);
  EXPECT_EQ(ShowCursorValues(*Data, Input, plot, 0.5, 10.0).Status, "Status: Unstable");
}

TEST_F(PerformancePlot, ADiaphragmValveOpensFromItsOpeningDropOnTheWayFromTheLastClosedPoint) {
  Input.HasDiaphragmValve = true;
  Input.DiaphragmDP0 = 0.05;
  TPerformanceCurveYData& curve = AddCurve(1.0, {0.01, 0.03, 0.09, 0.2, 0.35});
  // Index of the last point below the opening drop: 0.03 bar is under 0.05, and 0.09 at index 2 is
  // over it. The drawn curve starts between these two.
  curve.LastClosed = 1;
  OperatingPoint(4.0, 0.2);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);

  const TPlotSeries& actual = plot.Series[plot.ActualSeries];
  // The closed points are not drawn; the valve opens at 0.05 bar between 2 kW (0.03 bar) and
  // 3 kW (0.09 bar).
  ASSERT_GE(actual.Points.size(), 2u);
  // The opening drop lies 0.02 of 0.06 bar along the segment, a third of the way, which gives
  // about 2.333 kW. A tolerance is needed because a third is not exact in binary.
  EXPECT_NEAR(actual.Points[0].X, 2.0 + 0.02 / 0.06, 1e-12);
  EXPECT_EQ(actual.Points[0].Y, 0.05);
  EXPECT_EQ(actual.Points[1].X, 3.0);
  // The band that marks the minimum load of an expansion valve is used here up to the opening
  // drop, and a cursor within it reads Closed instead of Unstable.
  EXPECT_TRUE(plot.Band(B::pbExpValveMin).Active);
  EXPECT_EQ(plot.Band(B::pbExpValveMin).End, 0.05);
  EXPECT_EQ(ShowCursorValues(*Data, Input, plot, 2.0, 0.03).Status, "Status: Closed");
  EXPECT_EQ(ShowCursorValues(*Data, Input, plot, 4.0, 0.2).Status, "Status: Open");
}

TEST_F(PerformancePlot, TheReadoutReadsEveryCapacityOffTheSegmentAtTheCursor) {
  AddCurve(1.0, {1.0, 2.0, 4.0, 6.0, 8.0});
  OperatingPoint(4.0, 6.0);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);
  // 5 bar lies halfway between 3 kW (4 bar) and 4 kW (6 bar).
  const TCursorReadout readout = ShowCursorValues(*Data, Input, plot, 3.5, 5.0);
  // Each capacity is interpolated with the same fraction, here one half: mDot between 0.03 and
  // 0.04, QeLT between 1.5 and 2, QeAC between 0.3 and 0.4.
  EXPECT_DOUBLE_EQ(readout.Values.Qe, 3.5);
  EXPECT_DOUBLE_EQ(readout.Values.Qc, 7.0);
  EXPECT_DOUBLE_EQ(readout.Values.mDot, 0.035);
  EXPECT_DOUBLE_EQ(readout.Values.QeLT, 1.75);
  EXPECT_DOUBLE_EQ(readout.Values.QeAC, 0.35);
  EXPECT_EQ(readout.Values.Y, 5.0);
  // Before the first point the first point's values.
  EXPECT_EQ(ShowCursorValues(*Data, Input, plot, 0.5, 1.0).Values.Qe, 1.0);
}

TEST_F(PerformancePlot, OnAFlatSegmentTheReadoutTakesThePointNotAnImpossibleCapacity) {
  // 2 and 3 kW at the same drop: no x belongs to that drop alone; the point's own is shown.
  AddCurve(1.0, {1.0, 2.0, 2.0, 4.0, 6.0});
  // The readout finds its fraction from the drop, and on a segment from 2 bar to 2 bar that would
  // divide by zero. The upper point of the segment, 3 kW, is taken instead.
  OperatingPoint(4.0, 4.0);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);
  EXPECT_EQ(ShowCursorValues(*Data, Input, plot, 2.5, 2.0).Values.Qe, 3.0);
}

TEST_F(PerformancePlot, TheReadoutStaysOnThePointsOfTheActualCurve) {
  // The curve at the valve's own opening stops after 3 kW; the arrays hold the wider openings'
  // points beyond. At 5 kW the readout goes on along the curve's last segment.
  AddCurve(1.0, {0.5, 1.0, 1.5, 2.0, 2.5});
  // The last segment rises by 1 bar per kW, so 4 bar continues to 4 kW. The cursor's X of 5 only
  // selects the segment; the value follows from the drop.
  TPerformanceCurveYData& actual = AddCurve(0.5, {1.0, 2.0, 3.0});
  actual.DPCurve[3] = 99.0; // stale, never read
  OperatingPoint(2.0, 2.0);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);
  EXPECT_DOUBLE_EQ(ShowCursorValues(*Data, Input, plot, 5.0, 4.0).Values.Qe, 4.0);
}

TEST_F(PerformancePlot, ASmallerOpeningEndsOnTheLargestDropOfTheValvesOwnOpening) {
  TPerformanceCurveYData& smaller = AddCurve(0.2, {1.0, 2.5});
  // The curve's own points stop at 2 kW and 2.5 bar. The interpolated end at 2.6 kW brings it to 3
  // bar, the largest drop of the actual curve, and is the third point drawn.
  smaller.HasInterpolated = true;
  smaller.InterpolXMax = {{2.6, 5.2, 0.026}};
  smaller.InterpolYMax = 3.0;
  AddCurve(0.5, {0.5, 1.0, 1.6, 2.3, 3.0});
  OperatingPoint(3.0, 1.6);
  const TPerformancePlot plot = DrawPerformanceCurves(*Data, Input);
  const TPlotSeries& curve = plot.Series[0];
  ASSERT_EQ(curve.Points.size(), 3u);
  EXPECT_EQ(curve.Points.back().X, 2.6);
  EXPECT_EQ(curve.Points.back().Y, 3.0);
}

TEST(PerformanceReadout, TheCursorSnapsToTheNearestPoint) {
  // Without points the result is -1, so a caller has to test it before using it as an index.
  const std::vector<TPlotPoint> points{{10, 100}, {50, 80}, {90, 20}};
  EXPECT_EQ(NearestPointIndex(points, {48, 95}), 1);
  EXPECT_EQ(NearestPointIndex(points, {80, 10}), 2);
  EXPECT_EQ(NearestPointIndex(points, {0, 90}), 0);
  EXPECT_EQ(NearestPointIndex({}, {0, 0}), -1);
}

TEST(PerformanceReadout, TheLabelsMoveOnlyRightUnlessTheLayoutIsForced) {
  // Each entry gives visibility, caption width and value width. The first caption starts at 5 and
  // its value 5 after it, at 110; the value ends at 170 and a gap of 20 leads to 190. The same sum
  // gives 275 and 345 for the later ones.
  std::vector<TReadoutLabelPlace> places{{true, 100, 60}, {false, 90, 40}, {true, 80, 50}, {true, 70, 0}};
  LayoutCoordinateLabels(places, true);
  EXPECT_EQ(places[0].CaptionLeft, 5);
  EXPECT_EQ(places[0].ValueLeft, 110);
  EXPECT_EQ(places[2].CaptionLeft, 190) << "the hidden pair takes no room";
  EXPECT_EQ(places[2].ValueLeft, 275);
  EXPECT_EQ(places[3].CaptionLeft, 345) << "the status label has no value";

  // A narrower value does not pull the next labels back...
  places[0].ValueWidth = 30;
  // The places keep their positions between calls, and an unforced layout compares with them.
  // Packed afresh the caption would stand at 160, but it stays at 190 so that labels do not jitter
  // as the numbers change.
  LayoutCoordinateLabels(places, false);
  EXPECT_EQ(places[2].CaptionLeft, 190);
  // ...a wider one pushes them right...
  places[0].ValueWidth = 90;
  LayoutCoordinateLabels(places, false);
  EXPECT_EQ(places[2].CaptionLeft, 220);
  // ...and a forced layout packs them again.
  places[0].ValueWidth = 30;
  LayoutCoordinateLabels(places, true);
  EXPECT_EQ(places[2].CaptionLeft, 160);
}

// Beside a narrow chart the readout's last label would run under the export button.
TEST(PerformanceReadout, InANarrowReadoutTheGapsShrinkSoThatTheLastLabelStaysInside) {
  // With gaps of 20 the last label starts at 345 and ends at 415, so 420 is enough and 405 is 10
  // short. Two gaps share the shortage, 5 each.
  std::vector<TReadoutLabelPlace> places{{true, 100, 60}, {true, 80, 50}, {true, 70, 0}};
  LayoutCoordinateLabels(places, false, 420);
  EXPECT_EQ(places[2].CaptionLeft, 5 + 100 + 5 + 60 + 20 + 80 + 5 + 50 + 20) << "room enough: gaps of 20";
  // The limit of the room goes before the rule that labels move only right: without a forced
  // layout the second caption goes back from 190 to 185.
  LayoutCoordinateLabels(places, false, 405);
  EXPECT_EQ(places[1].CaptionLeft, 5 + 100 + 5 + 60 + 15) << "10 pixels short: gaps of 15";
  EXPECT_EQ(places[2].CaptionLeft + places[2].CaptionWidth, 405) << "the last label ends at the room's edge";
  // Even with the smallest gaps the row needs 387, so it runs past the 100 given; readable gaps
  // matter more than the edge here.
  LayoutCoordinateLabels(places, false, 100);
  EXPECT_EQ(places[1].CaptionLeft, 5 + 100 + 5 + 60 + 6) << "never closer than 6 pixels";
}

TEST(PerformanceReadout, TheLoadOfAnExpansionDeviceWithOneDecimal) {
  // Rounded to one decimal, not cut off, and the decimal is kept for whole numbers so that the
  // text keeps its form while the cursor moves.
  EXPECT_EQ(CapacityReadoutText(73.26), "73.3 %");
  EXPECT_EQ(CapacityReadoutText(100.0), "100.0 %");
}

} // namespace
} // namespace fp
