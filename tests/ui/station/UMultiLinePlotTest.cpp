// The hot-gas defrost chart's curves over the sample station's hot-gas and drain lines: the
// number and range of the points, the constant lines, the bands, and the lines' own capacity
// settings put back afterwards, also when a point fails.

#include <gtest/gtest.h>

#include <stdexcept>

#include "equations/CExpansionValve.h"
#include "model/CLine.h"
#include "model/CRefrigerationSystem.h"
#include "ui/station/EvapStationTestSupport.h"
#include "ui/station/UMultiLinePlot.h"

namespace fp::test {
namespace {

class TMultiLinePlotTest : public TWithEvaporatorStation {
protected:
  TMultiLinePlotInput Input(TIndustrialValveStation& S) {
    TACSelectionLine& hotGas = LineOf(S, 2);
    TACSelectionLine& drain = LineOf(S, 3);
    TMultiLinePlotInput in;
    in.Lines = {&hotGas, &drain};
    in.InOutP = {1, 0};
    in.YConst = {hotGas.Line().P_in() * 1e5, drain.Line().P_out() * 1e5};
    in.YConstTitle = {"Reduced hot gas pressure", "Relieving pressure"};
    in.XConst = {hotGas.RefrigerationSystem().MdotLine()};
    in.XConstTitle = {"Hot gas mass flow"};
    in.BandBetween = {&hotGas, &drain};
    in.MaxNumCurvePts = 50;
    return in;
  }
  struct TSettings {
    TCapacityInputType Type;
    double Capacity;
    double DP;
  };
  static TSettings SettingsOf(const TACSelectionLine& Line) {
    return {Line.OperatingConditions().OneStage().CapacityGivenAs, Line.OperatingConditions().OneStage().Capacity,
            Line.Line().DP_line()};
  }
  static void ExpectSame(const TSettings& Before, const TACSelectionLine& Line, const char* Why) {
    const TSettings after = SettingsOf(Line);
    EXPECT_EQ(after.Type, Before.Type) << Why;
    EXPECT_DOUBLE_EQ(after.Capacity, Before.Capacity) << Why;
    EXPECT_NEAR(after.DP, Before.DP, 1e-9) << Why << ": recalculated with its own settings";
  }
};

TEST_F(TMultiLinePlotTest, FiftyCurvePointsGiveAHundredUpToAQuarterAboveTheLargestDesignFlow) {
  TIndustrialValveStation& s = Station();
  TMultiLinePlotInput in = Input(s);
  ASSERT_FALSE(LineOf(s, 2).CalcErrors);
  ASSERT_FALSE(LineOf(s, 3).CalcErrors);
  // Both are hot-gas defrost lines: their design flow is the evaporator's.
  const double reference =
      std::max(LineOf(s, 2).RefrigerationSystem().m_evap(), LineOf(s, 3).RefrigerationSystem().m_evap());
  ASSERT_GT(reference, 0.0);
  const TMultiLinePlot plot = BuildMultiLinePlot(in);
  ASSERT_FALSE(plot.Empty);
  EXPECT_NEAR(plot.MDotMax, 1.25 * reference, 1e-12);
  EXPECT_EQ(plot.PointsPerCurve, 100);
  ASSERT_EQ(plot.Curves.size(), 2u);
  EXPECT_NEAR(plot.DMDot * plot.PointsPerCurve, plot.MDotMax, 1e-12) << "the last point at the range's end";
  // The evaporator flow runs from one step above zero to 1.25 times the design; the chart's x is
  // the hot gas each line carries for it, so the curves end a quarter beyond the design hot gas.
  const double designHotGas = LineOf(s, 2).RefrigerationSystem().MdotLine();
  for (const TMultiLineSeries& curve : plot.Curves) {
    ASSERT_EQ(curve.Points.size(), 100u) << curve.Title;
    EXPECT_NEAR(curve.Points.back().X, 1.25 * designHotGas, 1e-6 * designHotGas) << curve.Title;
    EXPECT_NEAR(curve.Points.front().X, curve.Points.back().X / 100.0, 1e-6 * designHotGas) << "one step above zero";
    EXPECT_EQ(curve.PenWidth, 4);
  }
  EXPECT_EQ(plot.Names, LineOf(s, 2).SelectionName() + " + " + LineOf(s, 3).SelectionName());
  EXPECT_EQ(plot.BandFirst, 0);
  EXPECT_EQ(plot.BandSecond, 1);

  // The hot gas arrives with less pressure the more flows; the drain's regulator stays within
  // its capacity over the range, so its curve is the plain inlet pressure, the defrost pressure.
  const auto& hotGas = plot.Curves[0].Points;
  const auto& drain = plot.Curves[1].Points;
  EXPECT_GT(hotGas.front().Y, hotGas.back().Y);
  for (const TPlotXY& p : drain)
    EXPECT_NEAR(p.Y, LineOf(s, 3).Line().P_in() * 1e5, 1.0);

  ASSERT_EQ(plot.YLines.size(), 2u);
  for (const TMultiLineSeries& line : plot.YLines) {
    EXPECT_DOUBLE_EQ(line.Points.front().X, 0.0) << line.Title;
    EXPECT_DOUBLE_EQ(line.Points.back().X, plot.LargestX) << line.Title;
    EXPECT_EQ(line.PenWidth, 2);
  }
  ASSERT_EQ(plot.XLines.size(), 1u);
  EXPECT_TRUE(plot.XLines[0].Dashed);
  EXPECT_DOUBLE_EQ(plot.XLines[0].Points.front().Y, plot.YMin);
  EXPECT_DOUBLE_EQ(plot.XLines[0].Points.back().Y, plot.YMax);
  EXPECT_GE(plot.YMin, 0.0) << "no negative pressure: the axis starts at 0 at the lowest";
  EXPECT_EQ(plot.XLines[0].PaletteIndex, 4) << "two curves, two pressures, then the flow";
}

// At 210 kW the drain station's float (QVZ 20) runs at about 85 % of its capacity at the design
// flow: beyond it the drain curve holds the regulator at 100 % by a higher defrost pressure.
TEST_F(TMultiLinePlotTest, ARegulatorBeyondItsCapacityIsHeldAtFullCapacityByTheSolvedPressure) {
  TIndustrialValveStation& s = Station(false, 210000.0);
  TACSelectionLine& drain = LineOf(s, 3);
  ASSERT_NE(drain.ExpansionValve(), nullptr);
  const double designPct = drain.ExpansionValve()->CapacityPct();
  ASSERT_GT(designPct, 80.0);
  ASSERT_LT(designPct, 100.0);
  const double plain = drain.Line().P_in() * 1e5;
  const TMultiLinePlot plot = BuildMultiLinePlot(Input(s));
  ASSERT_FALSE(plot.Empty);
  const auto& points = plot.Curves[1].Points;
  EXPECT_NEAR(points.front().Y, plain, 1.0) << "a small flow: the plain inlet pressure";
  EXPECT_GT(points.back().Y, plain + 1000.0) << "1.25 times the design flow needs more than the defrost pressure";

  // The last point's pressure makes the regulator pass exactly its capacity.
  drain.OperatingConditions().OneStage().CapacityGivenAs = TCapacityInputType::citMdotLine;
  drain.OperatingConditions().OneStage().Capacity = plot.MDotMax;
  drain.OperatingConditions().DefrostOpCond().SetPDefrost(points.back().Y);
  drain.UpdateSystemOpCond();
  drain.ReCalculate(true);
  ASSERT_NE(drain.ExpansionValve(), nullptr);
  EXPECT_NEAR(drain.ExpansionValve()->CapacityPct(), 100.0, 0.01);
}

TEST_F(TMultiLinePlotTest, CapacitySettingsComeBackAlsoAfterAFailingPoint) {
  TIndustrialValveStation& s = Station();
  const TSettings hotGas = SettingsOf(LineOf(s, 2));
  const TSettings drain = SettingsOf(LineOf(s, 3));

  BuildMultiLinePlot(Input(s));
  ExpectSame(hotGas, LineOf(s, 2), "after a full chart");
  ExpectSame(drain, LineOf(s, 3), "after a full chart");

  TMultiLinePlotInput failing = Input(s);
  int calls = 0;
  failing.Recalculate = [&calls](TACSelectionLine& Line, bool RePopulate) {
    // The seventh point fails; the restoring recalculations at the end pass.
    if (++calls == 7)
      throw std::runtime_error("a point that cannot be calculated");
    Line.ReCalculate(RePopulate);
  };
  EXPECT_THROW(BuildMultiLinePlot(failing), std::runtime_error);
  ExpectSame(hotGas, LineOf(s, 2), "after the failing point");
  ExpectSame(drain, LineOf(s, 3), "after the failing point");
}

TEST_F(TMultiLinePlotTest, ALineWithErrorsLeavesTheChartEmpty) {
  TIndustrialValveStation& s = Station();
  LineOf(s, 3).CalcErrors = true;
  const TMultiLinePlot plot = BuildMultiLinePlot(Input(s));
  EXPECT_TRUE(plot.Empty);
  EXPECT_TRUE(plot.Curves.empty());
}

TEST(MultiLineBands, GreenWhereTheFirstCurveIsHigherRedWhereLower) {
  struct Case {
    std::vector<double> First, Second;
    std::size_t Above, Below;
    const char* Why;
  } cases[] = {{{5, 4, 3}, {1, 2, 2.5}, 1, 0, "above all the way"},
               {{1, 1, 1}, {2, 3, 4}, 0, 1, "below all the way"},
               {{4, 3, 1, 0}, {1, 2, 3, 4}, 1, 1, "crossing once"},
               {{1, 1}, {1, 1}, 0, 0, "equal curves: no area"}};
  for (const Case& c : cases) {
    std::vector<TPlotXY> first, second;
    for (std::size_t i = 0; i < c.First.size(); ++i) {
      first.push_back({static_cast<double>(i), c.First[i]});
      second.push_back({static_cast<double>(i), c.Second[i]});
    }
    const TBandAreas areas = SplitBands(first, second);
    EXPECT_EQ(areas.Above.size(), c.Above) << c.Why;
    EXPECT_EQ(areas.Below.size(), c.Below) << c.Why;
  }
  // The crossing of (4, 3, 1, 0) over (1, 2, 3, 4) lies between x = 1 and 2, at 1 + 1/3.
  const TBandAreas crossing =
      SplitBands({{0, 4}, {1, 3}, {2, 1}, {3, 0}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
  ASSERT_EQ(crossing.Above.size(), 1u);
  EXPECT_NEAR(crossing.Above[0].First.back().X, 1.0 + 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(crossing.Below[0].First.front().X, 1.0 + 1.0 / 3.0, 1e-12) << "the red area starts at the crossing";
}

} // namespace
} // namespace fp::test
