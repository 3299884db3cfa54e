// The detail tabs' calculations without widgets: the grid of the performance tables, the tables
// leaving the chosen product's shown result as it was (also when a point throws), the product's
// own cycle, the envelope outline with its curves and legend, and the readout under the chart.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCompressorEnvelope.h"
#include "compressors/CCapacityPolynomials.h"
#include "compressors/CCompressorModel.h"
#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "properties/UText.h"
#include "selections/CCCSelection.h"
#include "ui/compressor/UCCDetails.h"

namespace fp {
namespace {

using test::K0;

// ---- grid of the tables ----

struct TAxisCase {
  // The range and step that go in, in the same unit; the rest is what must come out. Count
  // includes both end points.
  double Min, Max, Step;
  double First, Last;
  int Count;
  const char* Why;
};

class PerformanceGrid : public ::testing::TestWithParam<TAxisCase> {};

// Each end goes to the next multiple of the step strictly beyond it. For -10 to 10 by 5 this gives
// -15 and 15, and 30 / 5 + 1 = 7 points. For -7 to 3 by 2.5 it gives -7.5 and 5, and 12.5 / 2.5 +
// 1 = 6 points.
TEST_P(PerformanceGrid, ReachesOneStepBeyondTheRectangle) {
  const TAxisCase& c = GetParam();
  const TGridAxis axis = PerformanceGridAxis(c.Min, c.Max, c.Step);
  EXPECT_DOUBLE_EQ(axis.First, c.First) << c.Why;
  EXPECT_DOUBLE_EQ(axis.Last, c.Last) << c.Why;
  EXPECT_EQ(axis.Count, c.Count) << c.Why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PerformanceGrid,
    ::testing::Values(TAxisCase{-10.0, 10.0, 5.0, -15.0, 15.0, 7, "both ends on a multiple move one step out"},
                      TAxisCase{10.0, 50.0, 5.0, 5.0, 55.0, 11, "a positive minimum on a multiple starts lower"},
                      TAxisCase{0.0, 40.0, 5.0, -5.0, 45.0, 11, "a minimum of 0 starts at -step"},
                      TAxisCase{-40.0, -10.0, 5.0, -45.0, -5.0, 9, "a negative maximum on a multiple"},
                      TAxisCase{-12.0, 7.5, 2.0, -14.0, 8.0, 12, "ends between multiples"},
                      TAxisCase{-7.0, 3.0, 2.5, -7.5, 5.0, 6, "steps that are not whole numbers"}),
    [](const ::testing::TestParamInfo<TAxisCase>& Info) { return "Case" + std::to_string(Info.index); });

// The heads name each point as it lies, with the decimals the whole axis needs; the points come
// by repeated addition, so a little off their round values.
// The program's step moves to the round number of the unit shown nearest to it: one, two or five
// times a power of ten.
TEST(RoundPerformanceStep, TakesTheNearestOneTwoOrFiveOfItsDecade) {
  struct TCase {
    double Step;
    double Round;
  };
  // Nearest is meant by plain difference: 3.6 is 1.4 from 5 and 1.6 from 2, so it becomes 5, while
  // 7.4 is 2.4 from 5 and 2.6 from 10 and also becomes 5. The candidates include the start of the
  // next decade, so 9 goes to 10 and 16 to 20.
  for (const TCase& c : {TCase{5.0, 5.0}, TCase{9.0, 10.0}, TCase{2.7777777777777777, 2.0}, TCase{3.6, 5.0},
                         TCase{7.4, 5.0}, TCase{0.9, 1.0}, TCase{14.0, 10.0}, TCase{16.0, 20.0}, TCase{1.0, 1.0}})
    EXPECT_DOUBLE_EQ(RoundPerformanceStep(c.Step), c.Round) << c.Step;
}

TEST(PerformanceAxisTexts, NameEachPointWithTheDecimalsTheAxisNeeds) {
  // Adds the step again and again instead of multiplying, so the values carry the same small
  // rounding errors as real grid points.
  const auto added = [](double First, double Step, int Count) {
    std::vector<double> values;
    for (double v = First; Count-- > 0; v += Step)
      values.push_back(v);
    return values;
  };
  struct TCase {
    std::vector<double> Values;
    std::vector<std::string> Texts;
    const char* Why;
  };
  // One point that needs a decimal gives it to the whole axis: 238.5 turns 234 into "234.0". In
  // the third case -16.2 + 8.1 + 8.1 may end a hair below zero and must not read "-0.0". A third
  // would never come out even, so two decimals are the limit.
  const TCase cases[] = {
      {added(-15.0, 5.0, 5), {"-15", "-10", "-5", "0", "5"}, "whole steps read whole"},
      {added(234.0, 4.5, 4), {"234.0", "238.5", "243.0", "247.5"}, "half kelvins, all with one decimal"},
      {added(-16.2, 8.1, 4), {"-16.2", "-8.1", "0.0", "8.1"}, "a point summed to just below zero reads 0"},
      {added(97.2, 8.1, 2), {"97.2", "105.3"}, "beyond the three significant digits of a temperature"},
      {added(0.0, 1.0 / 3.0, 2), {"0.00", "0.33"}, "at most two decimals"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(PerformanceAxisTexts(c.Values), c.Texts) << c.Why;
}

// ---- the envelope outline ----

class EnvelopeOutline : public test::TWithSampleCompressors {
protected:
  // Draws the envelope as the product's own speed, not as one of the other speeds. The conversion
  // function returns its argument, so the points can be compared with the very numbers put into
  // the rectangle and the curves.
  static TEnvelopeDrawing Draw(const TCompressorEnvelope& E, bool IsCompressor = true) {
    TEnvelopeDrawing d;
    DrawOneEnvelope(d, E, IsCompressor, true, "F", "", false, [](double X) { return X; });
    return d;
  }
  // Gives the first series of that role, or null. The pointer leads into the drawing's own list,
  // so it holds only while that drawing lives and gets no further series.
  static const TEnvelopeSeries* Find(const TEnvelopeDrawing& D, TEnvelopeSeriesRole Role) {
    for (const TEnvelopeSeries& s : D.Series)
      if (s.Role == Role)
        return &s;
    return nullptr;
  }
  static std::vector<std::pair<double, double>> Pairs(const TEnvelopeSeries& S) {
    std::vector<std::pair<double, double>> out;
    for (const TPlotPoint& p : S.Points)
      out.emplace_back(p.X, p.Y);
    return out;
  }
  // The order is TeMin, TcMin, TeMax, TcMax: evaporating from -30 to 10 and condensing from 20 to
  // 60.
  static void SetRect(TCompressorEnvelope& E) { E.MinMaxLimit = TLimitRect{-30.0, 20.0, 10.0, 60.0}; }
};

TEST_F(EnvelopeOutline, WithoutCurvesItIsThePlainRectangle) {
  TCompressorEnvelope e;
  SetRect(e);
  for (bool isComp : {true, false}) {
    const TEnvelopeDrawing d = Draw(e, isComp);
    const TEnvelopeSeries* outline = Find(d, TEnvelopeSeriesRole::esrOutline);
    ASSERT_NE(outline, nullptr);
    // Starts at the lower left corner, goes up the left side and round, and ends by repeating the
    // first corner to close the line.
    const std::vector<std::pair<double, double>> rect = {
        {-30.0, 20.0}, {-30.0, 60.0}, {10.0, 60.0}, {10.0, 20.0}, {-30.0, 20.0}};
    // std::unique drops only neighbours that are equal, so the doubled corner goes while the
    // closing point, equal to the first but far from it, stays.
    std::vector<std::pair<double, double>> got = Pairs(*outline);
    // The condensing unit's corner is given twice (the top right, then down the right side).
    got.erase(std::unique(got.begin(), got.end()), got.end());
    EXPECT_EQ(got, rect) << (isComp ? "compressor" : "condensing unit");
    EXPECT_FALSE(d.LegendVisible);
    EXPECT_EQ(outline->PenWidth, 3);
    EXPECT_FALSE(outline->InLegend);
  }
}

TEST_F(EnvelopeOutline, AnHCurveAloneShapesTheTopAndCarriesTheLegend) {
  TCompressorEnvelope e;
  SetRect(e);
  // Rising from beyond the left side, leaving through the top.
  e.Hcurve.Add(-40.0, 40.0);
  // The first segment rises 1 K for 3 K of Te, so at -30 it stands at 40 + 10 / 3 = 43.33. The
  // second rises 1 K for 1 K and reaches 60 at Te 0, before its end at 20.
  e.Hcurve.Add(-10.0, 50.0);
  e.Hcurve.Add(20.0, 80.0);
  const TEnvelopeDrawing d = Draw(e);
  const TEnvelopeSeries* outline = Find(d, TEnvelopeSeriesRole::esrOutline);
  const TEnvelopeSeries* h = Find(d, TEnvelopeSeriesRole::esrHCurve);
  const TEnvelopeSeries* f = Find(d, TEnvelopeSeriesRole::esrFCurve);
  ASSERT_TRUE(outline && h && f);
  // Entry at TeMin on the first segment (Tc 43.33), the inner point, exit where Tc reaches TcMax.
  const std::vector<std::pair<double, double>> curve = {{-30.0, 40.0 + 10.0 / 3.0}, {-10.0, 50.0}, {0.0, 60.0}};
  ASSERT_EQ(h->Points.size(), curve.size());
  for (std::size_t i = 0; i < curve.size(); ++i) {
    EXPECT_NEAR(h->Points[i].X, curve[i].first, 1e-9);
    EXPECT_NEAR(h->Points[i].Y, curve[i].second, 1e-9);
  }
  EXPECT_TRUE(h->InLegend);
  EXPECT_TRUE(h->Visible);
  // The F series is there even without points; it only has to stay out of the legend.
  EXPECT_TRUE(f->Points.empty());
  EXPECT_FALSE(f->InLegend);
  EXPECT_TRUE(d.LegendVisible);
  // The outline: corner, the H curve, then down the right side at TcMax and the corner again.
  ASSERT_GE(outline->Points.size(), 6u);
  // Point 0 is the lower left corner and points 1 to 3 are the H curve, so the right side starts
  // at index 4 with (10, 60).
  EXPECT_NEAR(outline->Points[1].Y, curve[0].second, 1e-9);
  EXPECT_NEAR(outline->Points[3].X, 0.0, 1e-9);
  EXPECT_NEAR(outline->Points[4].X, 10.0, 1e-9);
  EXPECT_NEAR(outline->Points[4].Y, 60.0, 1e-9);
}

TEST_F(EnvelopeOutline, EqualFAndHCurvesShowOnlyOneInTheLegend) {
  TCompressorEnvelope e;
  SetRect(e);
  // Both curves get the same two points, which end exactly on the left and right sides, so no
  // crossing has to be computed.
  for (TEnvelopeCurve* c : {&e.Fcurve, &e.Hcurve}) {
    c->Add(-30.0, 45.0);
    c->Add(10.0, 55.0);
  }
  const TEnvelopeDrawing d = Draw(e);
  const TEnvelopeSeries* h = Find(d, TEnvelopeSeriesRole::esrHCurve);
  const TEnvelopeSeries* f = Find(d, TEnvelopeSeriesRole::esrFCurve);
  ASSERT_TRUE(h && f);
  EXPECT_TRUE(f->InLegend);
  // The H series stays in the drawing but hidden, so its line is not drawn a second time over the
  // F curve.
  EXPECT_FALSE(h->InLegend);
  EXPECT_FALSE(h->Visible);
  EXPECT_TRUE(d.LegendVisible);
  // The right side starts at the curves' Tc at TeMax.
  const TEnvelopeSeries* outline = Find(d, TEnvelopeSeriesRole::esrOutline);
  EXPECT_NEAR(outline->Points[3].X, 10.0, 1e-9);
  EXPECT_NEAR(outline->Points[3].Y, 55.0, 1e-9);
}

TEST_F(EnvelopeOutline, TheKCurveCutsTheLowerRightCornerAtTeMax) {
  TCompressorEnvelope e;
  SetRect(e);
  // The curve rises 1 K for 1 K from (-10, 20), so at TeMax 10 it stands at 40. That replaces the
  // far point (20, 50), and the bottom line then runs from -10 back to -30.
  e.Kcurve.Add(-10.0, 20.0);
  e.Kcurve.Add(20.0, 50.0);
  const TEnvelopeDrawing d = Draw(e);
  const TEnvelopeSeries* outline = Find(d, TEnvelopeSeriesRole::esrOutline);
  ASSERT_NE(outline, nullptr);
  // ... (TeMax, TcMax), the K curve backwards with its far point moved onto TeMax, the corner.
  const std::vector<std::pair<double, double>> want = {
      {-30.0, 20.0}, {-30.0, 60.0}, {10.0, 60.0}, {10.0, 40.0}, {-10.0, 20.0}, {-30.0, 20.0}};
  // Compared exactly and as a whole list, which these round numbers allow; the order of the points
  // is checked with it.
  EXPECT_EQ(Pairs(*outline), want);
}

TEST_F(EnvelopeOutline, OtherSpeedsAreThinSilverAndOnlyTheFirstIsInTheLegend) {
  TCompressorEnvelope e;
  SetRect(e);
  e.Fcurve.Add(-30.0, 45.0);
  e.Fcurve.Add(10.0, 55.0);
  TEnvelopeDrawing d;
  const auto same = [](double X) { return X; };
  // Both calls add to the same drawing, as for two other speeds. They differ only in the flag
  // before the conversion function, which lets the first call's curves into the legend and keeps
  // the second's out.
  DrawOneEnvelope(d, e, true, false, {}, {}, true, same);
  DrawOneEnvelope(d, e, true, false, {}, {}, false, same);
  std::vector<const TEnvelopeSeries*> others;
  for (const TEnvelopeSeries& s : d.Series) {
    // Holds for each series, the outlines included, not just for the curves.
    EXPECT_TRUE(s.OtherSpeed);
    EXPECT_EQ(s.PenWidth, 1);
    EXPECT_EQ(s.Color, OtherSpeedColor);
    if (s.Role == TEnvelopeSeriesRole::esrFCurve)
      others.push_back(&s);
  }
  ASSERT_EQ(others.size(), 2u);
  EXPECT_TRUE(others[0]->InLegend);
  EXPECT_FALSE(others[1]->InLegend);
  EXPECT_TRUE(d.LegendVisible);
}

TEST_F(EnvelopeOutline, ACurveWhoseFirstInsidePointLiesBeyondTheTopLeavesOnItsEntryLine) {
  TCompressorEnvelope e;
  SetRect(e);
  e.Hcurve.Add(-40.0, 40.0);
  // One straight line rising 2 K for 3 K: 40 + 6.67 = 46.67 at Te -30, and 60 at Te -10. Both
  // given points lie outside the rectangle, so both drawn points are computed.
  e.Hcurve.Add(20.0, 80.0);
  const TEnvelopeDrawing d = Draw(e);
  const TEnvelopeSeries* h = Find(d, TEnvelopeSeriesRole::esrHCurve);
  ASSERT_NE(h, nullptr);
  // Entry at TeMin on the line, exit where the same line reaches TcMax; nothing beyond.
  ASSERT_EQ(h->Points.size(), 2u);
  EXPECT_NEAR(h->Points[0].X, -30.0, 1e-9);
  EXPECT_NEAR(h->Points[0].Y, 40.0 + 40.0 / 6.0, 1e-9);
  EXPECT_NEAR(h->Points[1].X, -10.0, 1e-9);
  EXPECT_NEAR(h->Points[1].Y, 60.0, 1e-9);
}

TEST_F(EnvelopeOutline, TableBalloonsExplainTheHeaderCellsOnly) {
  struct TCase {
    int Col, Row;
    std::string Text;
    bool IsComp;
    std::string Title, Balloon;
  };
  // Row 0 holds the evaporating temperatures and column 0 the condensing or, for a unit, the
  // ambient ones. The corner cell explains both. A cell inside the table, such as column 2 and row
  // 3, gets no balloon.
  const TCase cases[] = {
      {0, 0, "Tc\\Te", true, "Tc\\Te",
       "Condensing temperature, Tc [\u00B0C]. Evaporating temperature, Te [\u00B0C]"},
      {0, 0, "Tamb\\Te", false, "Tamb\\Te",
       "Ambient temperature, Tamb [\u00B0C]. Evaporating temperature, Te [\u00B0C]"},
      {0, 3, "40.0", true, "Condensing temperature", "Tc = 40.0 \u00B0C"},
      {0, 3, "32.0", false, "Ambient temperature", "Tamb = 32.0 \u00B0C"},
      {2, 0, "-10.0", true, "Evaporating temperature", "Te = -10.0 \u00B0C"},
      {2, 3, "4.21", true, "", ""},
  };
  for (const TCase& c : cases) {
    const TTableBalloon b = PerformanceTableBalloon(c.Col, c.Row, c.Text, c.IsComp);
    EXPECT_EQ(b.Text, c.Balloon) << c.Col << "," << c.Row;
    // Without a balloon text nothing is shown, so the title is left open in that case.
    if (!c.Balloon.empty()) {
      EXPECT_EQ(b.Title, c.Title);
    }
  }
}

// ---- calculations on the sample products ----

class CCDetails : public test::TWithSampleCompressors {
protected:
  // Members are destroyed only after TearDown has run. The selection is dropped by hand first, so
  // it is gone before the base class takes down the sample data it was made from.
  void TearDown() override {
    Selection.reset();
    test::TWithSampleCompressors::TearDown();
  }
  // The returned product belongs to Selection. Another call replaces the selection, so references
  // from an earlier call must not be used after it.
  TCCComponent& Choose(TSelectionKind Kind, const std::string& Refrigerant) {
    Selection = RankedSelection(Kind, Refrigerant, 3000.0);
    Selection->SetSelected(Selection->Recommended());
    return *Selection->Selected();
  }

  // Holds copies, not pointers, so later calculations on the product cannot change what was noted.
  // Of warnings and errors only the codes are kept.
  struct TShown {
    int ActiveResult;
    TCapacityStepResult Result;
    std::vector<int> Warnings;
    std::vector<int> Errors;
    // With a condensing unit's fans.
    double TotalPower;
    double TotalCurrent;
  };
  static TShown Shown(const TCCComponent& P) {
    // Dereferences the shown result, so the product must have one; the totals come from the
    // product's own methods.
    TShown s{P.ActiveResult, *P.CapResult(), {}, {}, P.W_tot(), P.I_tot()};
    for (const TWarnErrorValue& w : P.WarnValue())
      s.Warnings.push_back(w.Code);
    for (const TWarnErrorValue& e : P.ErrValue())
      s.Errors.push_back(e.Code);
    return s;
  }
  // Compares for exact equality on purpose: the old result has to be put back, not calculated
  // again to nearly the same figures.
  static void ExpectSame(const TShown& A, const TShown& B) {
    EXPECT_EQ(A.ActiveResult, B.ActiveResult);
    EXPECT_EQ(A.Result.Qe, B.Result.Qe);
    EXPECT_EQ(A.Result.Qc, B.Result.Qc);
    EXPECT_EQ(A.Result.W_comp, B.Result.W_comp);
    EXPECT_EQ(A.Result.T_disc, B.Result.T_disc);
    EXPECT_EQ(A.Result.Te, B.Result.Te);
    EXPECT_EQ(A.Warnings, B.Warnings);
    EXPECT_EQ(A.Errors, B.Errors);
    EXPECT_EQ(A.TotalPower, B.TotalPower);
    EXPECT_EQ(A.TotalCurrent, B.TotalCurrent);
  }

  std::unique_ptr<TCCSelection> Selection;
};

TEST_F(CCDetails, TablesCoverTheEnvelopeAndLeaveTheShownResultAsItWas) {
  TCCComponent& P = Choose(TSelectionKind::skCompressor, "R134a");
  ASSERT_NE(P.ActiveEnvelope(), nullptr);
  // A warning and an error of the shown result, as the grid and the label show them.
  P.WarnValue().Add(5, 1.0, 2.0);
  P.ErrValue().Add(-4, 1.0, 2.0);
  // The program's heat share gets a recognizable value, so the last check can tell whether the
  // tables put it back.
  ModelSettings().DefaultfQ_AC = 0.05;
  const TShown before = Shown(P);

  const TCCPerformanceTables tables = CalculatePerformanceTables(*Selection, 5.0, 5.0);
  ASSERT_TRUE(tables.Calculated);
  const TLimitRect& r = P.ActiveEnvelope()->MinMaxLimit;
  // The expected axes come from the same function the grid tests cover, so only the use of the
  // active envelope's rectangle is checked here.
  const TGridAxis te = PerformanceGridAxis(r.TeMin, r.TeMax, 5.0);
  const TGridAxis tc = PerformanceGridAxis(r.TcMin, r.TcMax, 5.0);
  ASSERT_EQ(static_cast<int>(tables.Te.size()), te.Count);
  ASSERT_EQ(static_cast<int>(tables.Tc.size()), tc.Count);
  EXPECT_DOUBLE_EQ(tables.Te.front(), te.First);
  int inside = 0;
  for (std::size_t iTc = 0; iTc < tables.Tc.size(); ++iTc) {
    // The outer columns lie outside the rectangle.
    EXPECT_FALSE(tables.Point(0, static_cast<int>(iTc)).HasResult);
    // The first and last columns lie one step beyond the rectangle, so no row may have a result
    // there.
    EXPECT_FALSE(tables.Point(static_cast<int>(tables.Te.size()) - 1, static_cast<int>(iTc)).HasResult);
    for (std::size_t iTe = 0; iTe < tables.Te.size(); ++iTe)
      if (const TCCPerformancePoint& p = tables.Point(static_cast<int>(iTe), static_cast<int>(iTc)); p.HasResult) {
        ++inside;
        EXPECT_GT(p.ValueInSI[static_cast<int>(TCCQuantity::ccqCoolingCapacity)], 0.0);
        EXPECT_GT(p.ValueInSI[static_cast<int>(TCCQuantity::ccqCOP)], 0.0);
      }
  }
  // Keeps the loop from passing on a table with hardly a calculated point in it.
  EXPECT_GT(inside, 4);
  ExpectSame(Shown(P), before);
  EXPECT_EQ(ModelSettings().DefaultfQ_AC, 0.05);
}

// A product whose calculation throws at its third point.
class TThrowingCompressor : public TCompressorModel {
public:
  // Static, because the selection calculates with its own instance and not with the one the test
  // made. Being shared, it has to be set before each use.
  static inline int Calls = 0;
  // Creates the derived type; a plain compressor made here would lose the override below. The test
  // checks this with a dynamic_cast.
  std::unique_ptr<TFrostplannerComponent> Create() const override { return std::make_unique<TThrowingCompressor>(); }
  bool CalculateAtCurrentCapacity(TCompressorCycle& ACycle, bool& NumericalError) override {
    // Spoils the capacity and adds a warning before it throws, so whoever catches this has
    // something to put back. The calls before and after the third calculate normally.
    if (++Calls == 3) {
      CapResult()->Qe = -1.0;
      WarnValue().Add(99, 0.0, 0.0);
      throw std::runtime_error("point failed");
    }
    return TCompressorModel::CalculateAtCurrentCapacity(ACycle, NumericalError);
  }
};

TEST_F(CCDetails, APointThatThrowsLeavesAnEmptyCellAndTheShownResult) {
  const TCCComponent& real = Choose(TSelectionKind::skCompressor, "R134a");
  TThrowingCompressor throwing;
  throwing.Assign(real);
  Selection->Candidates().AddCandidate(throwing);
  // The added candidate is expected at the end of the list, and it is the selection's copy that
  // has to be chosen, not the local object.
  TCCComponent& P = Selection->GetItems(Selection->Count() - 1);
  ASSERT_NE(dynamic_cast<TThrowingCompressor*>(&P), nullptr);
  Selection->SetSelected(&P);
  ASSERT_NE(P.CapResult(), nullptr);
  const double heatShare = ModelSettings().DefaultfQ_AC;
  const TShown before = Shown(P);
  TThrowingCompressor::Calls = 0;
  const TCCPerformanceTables tables = CalculatePerformanceTables(*Selection, 5.0, 5.0);
  // At least four calls mean that the loop went on after the third one failed.
  ASSERT_GE(TThrowingCompressor::Calls, 4) << "the points after the failed one are calculated";
  int results = 0;
  for (const TCCPerformancePoint& p : tables.Points)
    results += p.HasResult ? 1 : 0;
  // Each call but the failed one has to leave a result: with 20 calls, 19 cells are filled.
  EXPECT_EQ(results, TThrowingCompressor::Calls - 1);
  ExpectSame(Shown(P), before);
  EXPECT_EQ(ModelSettings().DefaultfQ_AC, heatShare);
}

// A unit that could not be balanced at the selection's conditions has no fan figures of its own;
// the table's points it balances elsewhere must not lend it theirs: the grid would show the fans'
// power and current as the unit's totals.
TEST_F(CCDetails, TablesLeaveAUnitWithoutABalancedPointWithoutFanFigures) {
  TCCComponent& P = Choose(TSelectionKind::skCondensingUnit, "R404A");
  auto* unit = dynamic_cast<TCondensingUnitModel*>(&P);
  ASSERT_NE(unit, nullptr);
  ASSERT_GT(unit->NumFans * unit->FanPower, 0.0) << "a unit with fans";
  // Puts the unit into the state of one that found no balance: no fan power, no fan current and an
  // empty result.
  unit->W_fan = 0.0;
  unit->I_fan = 0.0;
  P.CapResult()->Init();
  const TShown before = Shown(P);

  const TCCPerformanceTables tables = CalculatePerformanceTables(*Selection, 5.0, 5.0);
  ASSERT_TRUE(tables.Calculated);
  // If no point balanced, nothing could pass fan figures on to the unit and the comparison at the
  // end would prove nothing.
  bool anyPoint = false;
  for (const TCCPerformancePoint& point : tables.Points)
    anyPoint = anyPoint || point.HasResult;
  ASSERT_TRUE(anyPoint) << "the unit balances somewhere in its envelope";
  ExpectSame(Shown(P), before);
}

TEST_F(CCDetails, APointThatCannotBeCalculatedShowsAGenericErrorInRed) {
  const TCCComponent& real = Choose(TSelectionKind::skCompressor, "R134a");
  TThrowingCompressor throwing;
  throwing.Assign(real);
  Selection->Candidates().AddCandidate(throwing);
  TCCComponent& P = Selection->GetItems(Selection->Count() - 1);
  Selection->SetSelected(&P);
  const TShown before = Shown(P);
  // The next calculation is the one that fails.
  TThrowingCompressor::Calls = 2;
  TEnvelopeReadout readout;
  // The temperatures go in as kelvin, hence K0. The call returns true even though the calculation
  // throws: the failure is told in the readout, not by the return value.
  ASSERT_TRUE(EnvelopePointValues(*Selection, K0 - 10.0, K0 + 40.0, readout));
  EXPECT_TRUE(readout.Red);
  EXPECT_EQ(readout.Status, "Error: the cycle cannot be calculated at this point");
  ExpectSame(Shown(P), before);
}

TEST_F(CCDetails, TheGuardPutsTheShownResultBackWhenAnExceptionPasses) {
  TCCComponent& P = Choose(TSelectionKind::skCompressor, "R134a");
  P.WarnValue().Add(3, 1.0, 2.0);
  const TShown before = Shown(P);
  try {
    // The guard notes the shown result when it is made and puts it back when it is destroyed. It
    // is local to the try block, so that happens while the exception passes, before the handler is
    // entered.
    const TCCResultGuard guard(P);
    EXPECT_TRUE(P.WarnValue().Empty()) << "the lists are cleared for the work under the guard";
    // The capacity, the error list and the active result are all changed, so a guard that forgot
    // one of them would be noticed.
    P.CapResult()->Qe *= 2.0;
    P.ErrValue().Add(-2, 0.0, 0.0);
    P.ActiveResult = ActiveResultEconomizer;
    throw std::runtime_error("interrupted");
  } catch (const std::runtime_error&) {
  }
  ExpectSame(Shown(P), before);
}

TEST_F(CCDetails, TheDetailsCycleRunsWithTheProductsOwnHeatShare) {
  for (TSelectionKind kind : {TSelectionKind::skCompressor, TSelectionKind::skCondensingUnit}) {
    TCCComponent& P = Choose(kind, kind == TSelectionKind::skCompressor ? "R134a" : "R404A");
    TCapacityStepResult& r = *P.CapResult();
    // The program's share is set apart from the product's own; the cycle must run with the latter
    // and leave this value in place.
    ModelSettings().DefaultfQ_AC = 0.2;
    TRefrigerationSystem system;
    CalculateDetailsCycle(*Selection, P, system);
    EXPECT_EQ(ModelSettings().DefaultfQ_AC, 0.2);
    const TOperatingConditions& c = system.OperatingConditions();
    EXPECT_EQ(c.Refrigerant(), P.Refrigerant);
    EXPECT_FALSE(system.LimitTDisc());
    if (kind == TSelectionKind::skCondensingUnit) {
      EXPECT_NEAR(c.CondOpCond().Tc(), r.Tc, 1e-9) << "the unit's condensing temperature is a result";
    }
    // With UseTDisc set the discharge temperature is not compared with the cycle's, so these
    // checks are skipped.
    if (!r.UseTDisc) {
      EXPECT_NEAR(r.T_disc, c.OneStage().Tdisc, 1e-9);
      EXPECT_GT(r.T_disc, c.CondOpCond().Tc());
    }
    // A larger heat share takes more heat out of the gas: a cooler discharge, whatever the
    // program's own share says.
    if (!r.UseTDisc && kind == TSelectionKind::skCompressor) {
      // Copied first: r refers to the live result, and the second calculation writes its new
      // discharge temperature into the same place.
      const double own = r.T_disc;
      r.fQ += 0.2;
      CalculateDetailsCycle(*Selection, P, system);
      EXPECT_LT(r.T_disc, own - 1.0);
      EXPECT_EQ(ModelSettings().DefaultfQ_AC, 0.2);
    }
  }
}

TEST_F(CCDetails, TheReadoutNamesTheStateOfThePoint) {
  TCCComponent& P = Choose(TSelectionKind::skCompressor, "R134a");
  const TShown before = Shown(P);
  const TLimitRect& r = P.ActiveEnvelope()->LowHighLimit;
  TEnvelopeReadout readout;
  // The selection's own point.
  ASSERT_TRUE(EnvelopePointValues(*Selection, K0 - 10.0, K0 + 40.0, readout));
  // The status text is checked only if the recommended product has no warning or error of its own;
  // the capacity and the superheat hold either way.
  if (P.WarnValue().Empty() && P.ErrValue().Empty()) {
    EXPECT_EQ(readout.Status, "Status: OK");
    EXPECT_FALSE(readout.Red);
  }
  EXPECT_NEAR(readout.DTshTot, 8.0, 1e-6);
  EXPECT_GT(readout.Qe, 0.0);
  // Far below the outer rectangle: an error in red.
  ASSERT_TRUE(EnvelopePointValues(*Selection, K0 + r.TeMin - 15.0, K0 + 40.0, readout));
  EXPECT_TRUE(readout.Red);
  EXPECT_EQ(readout.Status.rfind("Error: ", 0), 0u) << readout.Status;
  // Longer than the prefix alone, so a reason has to follow "Error: ".
  EXPECT_GT(readout.Status.size(), std::string("Error: ").size());
  ExpectSame(Shown(P), before);

  // Nothing chosen: nothing to tell, nothing calculated.
  Selection->SetSelected(nullptr);
  // With nothing selected the functions answer with false, an uncalculated table and an empty
  // drawing instead of failing.
  EXPECT_FALSE(EnvelopePointValues(*Selection, K0 - 10.0, K0 + 40.0, readout));
  EXPECT_FALSE(CalculatePerformanceTables(*Selection, 5.0, 5.0).Calculated);
  EXPECT_TRUE(DrawEnvelope(*Selection, "x").Series.empty());
}

TEST_F(CCDetails, PolynomialPagesListEveryMainStepWithItsCoefficients) {
  const TCCComponent& P = Choose(TSelectionKind::skCompressor, "R134a");
  const std::vector<TPolynomialPage> pages = PolynomialReportPages(P);
  ASSERT_EQ(static_cast<int>(pages.size()), P.NumCapacitySteps());
  ASSERT_FALSE(pages.empty());
  EXPECT_FALSE(pages[0].Info.empty()) << "the general information comes with the first step";
  for (std::size_t i = 1; i < pages.size(); ++i)
    EXPECT_TRUE(pages[i].Info.empty());
  // Looks up the first step's coefficients directly, to compare them with the first page.
  const TCapacityPolynomials& set = *(*P.MainCoeffLimitsList())[0].CoeffLimit().Coeff;
  const TGridCellTable& grid = pages[0].Grid;
  // One heading row and ten coefficients, C0 to C9, so C9 stands in row 10.
  ASSERT_EQ(grid.RowCount(), 11);
  EXPECT_EQ(grid.Text(0, 1), "C0");
  EXPECT_EQ(grid.Text(0, 10), "C9");
  EXPECT_EQ(grid.Text(1, 0), "Q [W]");
  // The cell is read back as a number and has to match the stored coefficient to within rounding,
  // so the grid must print it with enough digits.
  EXPECT_DOUBLE_EQ(StrToFloat(grid.Text(1, 1)), set.Polynomials.Q[0]);
  EXPECT_DOUBLE_EQ(StrToFloat(grid.Text(1, 10)), set.Polynomials.Q[9]);
  // Only products for which this holds need the speed in the page's caption.
  if (P.HasVarSelSpeed()) {
    EXPECT_NE(pages[0].Caption.find("rpm"), std::string::npos) << pages[0].Caption;
  }
}

} // namespace
} // namespace fp
