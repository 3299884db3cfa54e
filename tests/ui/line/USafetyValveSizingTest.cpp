/*
 * Checks the reckoning behind the sizing of a safety valve, mostly through free functions fed with
 * plain figures. For a common outlet the outlet bores become one equivalent diameter, that picks a
 * standard pipe, and the pipe gives a pressure drop or an error text. Further tests hold the back
 * pressure and the inlet temperature to their limits and settle which valve is preselected. The
 * result rows then join such outlet errors with the valve's own errors and warnings, and a table
 * model shows them. Units need care: the pipe menu and the drop formula take bores in millimetres,
 * while the bores chosen from the menu come back in metres.
 */
#include "ui/line/USafetyValveSizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <QBrush>

#include "equations/CSafetyValve.h"
#include "ui/line/FSVReliefSource.h"
#include "selections/CACSelectionSafetyValve.h"
#include "LineUiTestSupport.h"

namespace fp {
namespace {

// Copper-tube bores of a pipe-size menu, largest first as the menu lists them.
const std::vector<TSVPipeSize> Pipes = {
    {"54 mm", 54.0, 50.8}, {"42 mm", 42.0, 39.0}, {"35 mm", 35.0, 32.6}, {"28 mm", 28.0, 25.6}};

// Equal area means adding the squares of the bores: 25 and 32 mm give the square root of 625 +
// 1024, about 40.6 mm. The 39.0 mm bore is too narrow for that, so 50.8 mm is taken.
TEST(SVCommonOutletBore, TheSummedOutletAreasNeedTheNextWiderStandardPipe) {
  const std::vector<double> outlets = {0.025, 0.032};
  const double dEq = SVEquivalentDiameter(outlets);
  EXPECT_NEAR(dEq * 1000.0, 40.6, 0.05) << "sqrt(25^2 + 32^2)";
  const auto bore = SVStandardDiameterFor(Pipes, dEq);
  ASSERT_TRUE(bore.has_value());
  EXPECT_DOUBLE_EQ(*bore, 0.0508) << "39.0 mm would throttle the two outlets; the next wider bore is taken";
  EXPECT_GE(*bore, dEq);

  struct TCase {
    // In millimetres, as the menu has it; the loop divides by 1000 because the function takes and
    // returns metres.
    double RequiredMM;
    std::optional<double> Expected;
    const char* Why;
  };
  const TCase cases[] = {
      {39.0, 0.039, "a bore exactly equal is wide enough"},
      {39.0000005, 0.039, "rounding below a micrometre is no reason for the next pipe"},
      {10.0, 0.0256, "the smallest pipe for a small outlet"},
      {50.9, std::nullopt, "wider than every standard pipe: none, never a narrower one"},
  };
  // An empty optional equals only another empty one, so the case without a pipe also fails if some
  // fallback bore is returned.
  for (const TCase& c : cases)
    EXPECT_EQ(SVStandardDiameterFor(Pipes, c.RequiredMM / 1000.0), c.Expected) << c.Why;
  EXPECT_EQ(SVStandardDiameterFor({}, 0.01), std::nullopt) << "a catalogue without pipes";
  EXPECT_DOUBLE_EQ(SVEquivalentDiameter({}), 0.0);
}

TEST(SVCommonOutletBore, TheMenuMarksTheNearestPipeAndTheBendListTheNearestKind) {
  // Nearest may also mean narrower: 33.0 mm is 0.4 mm from the 32.6 mm bore, so entry 2 is marked.
  // This only marks a menu entry, whereas SVStandardDiameterFor never goes below the bore asked
  // for.
  EXPECT_EQ(SVNearestPipeSize(Pipes, 0.0330), 2);
  EXPECT_EQ(SVNearestPipeSize(Pipes, 1.0), 0);
  // An empty list has no entry to mark, which is told by -1 and not by 0, a valid index.
  EXPECT_EQ(SVNearestPipeSize({}, 0.03), -1);
  const std::vector<double> bends = {0.25, 0.5, 0.75, 0.5};
  EXPECT_EQ(SVNearestCoefficient(bends, 0.6), 1) << "the first of equally near kinds";
  // 0.625 lies 0.125 from both 0.5 and 0.75. These figures are exact in binary, so this is a true
  // tie and not one decided by rounding.
  EXPECT_EQ(SVNearestCoefficient(bends, 0.625), 1) << "a tie keeps the first";
  EXPECT_EQ(SVNearestCoefficient(bends, 0.7), 2);
  EXPECT_EQ(SVNearestCoefficient({}, 0.7), -1);
}

// The expected drop is worked out here on its own: 40 mm give an area of about 1256.6 mm2 and a
// flux of about 2.76, and the drop comes to about 0.4055 bar.
TEST(SVCommonOutletDrop, FollowsTheCompressibleFlowFormulaAndRefusesALineWithoutBore) {
  const TSVOutletFlow flow{1000.0, 0.05, 20.0};
  const double zeta = 2.0;
  const double d = 40.0;
  const double area = std::acos(-1.0) / 4.0 * d * d;
  const double flux = 3.469 * 1000.0 / area;
  // Written out for a last argument of 1.0, the value passed in the calls below.
  const double expected = std::sqrt(0.064 * zeta * flux * flux * 20.0 * 0.05 + 1.0) - 1.0;
  const auto drop = SVCommonOutletDrop(zeta, d, flow, 1.0);
  ASSERT_TRUE(drop.has_value());
  EXPECT_NEAR(*drop, expected, 1e-12);
  EXPECT_GT(*drop, 0.0);
  // Twice the bore is four times the area, so the squared flux falls to a sixteenth and the drop
  // to about 0.03 bar.
  EXPECT_LT(*SVCommonOutletDrop(zeta, 2.0 * d, flow, 1.0), *drop) << "a wider line drops less";
  EXPECT_EQ(SVCommonOutletDrop(zeta, 0.0, flow, 1.0), std::nullopt) << "no bore is no answer, not a zero drop";
  // NaN fails every ordered comparison, so a check for "zero or less" alone would let it through
  // into the formula.
  EXPECT_EQ(SVCommonOutletDrop(zeta, std::nan(""), flow, 1.0), std::nullopt);
}

TEST(SVCommonOutlet, AutoBoreIsTheNextWiderPipeAndOutletsWiderThanEveryPipeAreAnError) {
  const TSVOutletFlow flow{2000.0, 0.03, 20.0};
  TInletOutletLossDefinition line;
  line.PipeLength = 5.0;
  // Narrower than the 40.6 mm the outlets need, so that the automatic bore and the engineer's own
  // give clearly different drops.
  line.PipeDiameter = 0.02;
  line.NumBends = 2;
  line.BendLossCoeff = 0.25;
  line.NumCustom = 0;

  const std::vector<double> outlets = {0.025, 0.032};
  const TSVCommonOutletResult fits = SVCommonOutlet(line, true, outlets, Pipes, flow, 1.0);
  EXPECT_DOUBLE_EQ(fits.DiameterM, 0.0508);
  EXPECT_TRUE(fits.Errors.empty());
  EXPECT_GT(fits.DropBar, 0.0);

  const TSVCommonOutletResult manual = SVCommonOutlet(line, false, outlets, Pipes, flow, 1.0);
  EXPECT_DOUBLE_EQ(manual.DiameterM, 0.02) << "without auto the engineer's bore stands";
  EXPECT_GT(manual.DropBar, fits.DropBar);

  // Two bores of 50 mm need about 70.7 mm, more than the widest pipe's 50.8 mm.
  const std::vector<double> wide = {0.05, 0.05};
  const TSVCommonOutletResult tooWide = SVCommonOutlet(line, true, wide, Pipes, flow, 1.0);
  ASSERT_EQ(tooWide.Errors.size(), 1u) << "never a silent zero bore reported as fine";
  EXPECT_NE(tooWide.Errors[0].find("70.7 mm"), std::string::npos) << tooWide.Errors[0];
  // The drop is still worked out at the needed diameter, so the page has a figure to show beside
  // the error.
  EXPECT_NEAR(tooWide.DiameterM, std::sqrt(0.005), 1e-12) << "reckoned at the bore the outlets need";
  EXPECT_GT(tooWide.DropBar, 0.0);

  TInletOutletLossDefinition bendsOnly = line;
  bendsOnly.PipeLength = 0.0;
  const TSVCommonOutletResult bends = SVCommonOutlet(bendsOnly, true, outlets, Pipes, flow, 1.0);
  EXPECT_TRUE(bends.Errors.empty());
  EXPECT_GT(bends.DropBar, 0.0) << "bends without a pipe still lose pressure, at the line's bore";

  // With neither length, bends nor custom elements there is nothing to lose pressure in, even
  // though a bore is still asked for automatically.
  TInletOutletLossDefinition empty = bendsOnly;
  empty.NumBends = 0;
  const TSVCommonOutletResult none = SVCommonOutlet(empty, true, outlets, Pipes, flow, 1.0);
  EXPECT_TRUE(none.Errors.empty());
  EXPECT_DOUBLE_EQ(none.DropBar, 0.0) << "no pipe, bends or custom elements: no drop";
}

// The set point is a gauge pressure and the back pressure an absolute one, so 1.01325 bar is added
// before they are compared. Up to 1 Pa above the limit passes and is left as it is; anything
// higher is cut back to the limit itself.
TEST(SVBackPressure, IsClampedToTheAbsoluteSetPoint) {
  struct TCase {
    double PBackBar;
    double SetGaugeBar;
    bool Valid;
    double ResultBar;
    const char* Why;
  };
  const TCase cases[] = {
      {20.0, 18.0, false, 19.01325, "a gauge set point of 18 bar is 19.01325 bar absolute"},
      {18.5, 18.0, true, 18.5, "above the gauge figure but below the absolute set point"},
      {19.01325 + 0.9e-5, 18.0, true, 19.01325 + 0.9e-5, "within 1 Pa"},
      {19.01325 + 2e-5, 18.0, false, 19.01325, "2 Pa above"},
  };
  for (const TCase& c : cases) {
    // Not const, because the check writes the clamped pressure back into it; the second
    // expectation reads that result.
    double pBack = c.PBackBar * SVPascalPerBar;
    EXPECT_EQ(SVValidBackPressure(pBack, c.SetGaugeBar * SVPascalPerBar), c.Valid) << c.Why;
    // The tolerance of 1e-9 bar is 0.0001 Pa, fine enough to tell the untouched 0.9 Pa excess from
    // a clamped value.
    EXPECT_NEAR(pBack / SVPascalPerBar, c.ResultBar, 1e-9) << c.Why;
  }
}

// An own value needs both the tick and a distance from the old limit. 320 over 290 is kept, but
// 290.05 over 290 counts as following and moves to 300. Whatever is kept is then raised to the new
// limit if it lies below.
TEST(SVInletTemperature, FollowsTheLimitUnlessTheEngineerSetHisOwn) {
  struct TCase {
    TSVInletTemperature Current;
    bool Compressor;
    bool Own;
    TSVInletTemperature Expected;
    const char* Why;
  };
  const double tMin = 300.0;
  const double tDisc = 350.0;
  const TCase cases[] = {
      {{290.0, 290.0}, false, false, {300.0, 300.0}, "follows the new limit"},
      {{290.0, 290.0}, true, false, {350.0, 300.0}, "a compressor's default is its discharge temperature"},
      {{320.0, 290.0}, false, true, {320.0, 300.0}, "the engineer's own value survives"},
      {{295.0, 290.0}, false, true, {300.0, 300.0}, "unless it falls below the new limit"},
      {{290.05, 290.0}, false, true, {300.0, 300.0}, "a value at the old limit is no own value"},
      {{320.0, 290.0}, false, false, {300.0, 300.0}, "unchecked, the value always follows"},
  };
  for (const TCase& c : cases) {
    const TSVInletTemperature result = SVUpdateInletTemperature(c.Current, tMin, tDisc, c.Compressor, c.Own);
    EXPECT_DOUBLE_EQ(result.ValueK, c.Expected.ValueK) << c.Why;
    EXPECT_DOUBLE_EQ(result.LowerLimitK, c.Expected.LowerLimitK) << c.Why;
  }
  // NaN stands for a limit that could not be calculated.
  const TSVInletTemperature kept = SVUpdateInletTemperature({290.0, 280.0}, std::nan(""), tDisc, false, false);
  EXPECT_DOUBLE_EQ(kept.ValueK, 290.0) << "a relief state the properties cannot give changes nothing";
}

// A valve opened again keeps the inlet temperature it was saved with; one 0.1 K or more away from
// the temperature its case follows is the engineer's own, and its box shows ticked.
TEST(SVInletTemperature, AStoredOneIsShownAsItStandsAndTellsWhetherItIsTheEngineersOwn) {
  struct TCase {
    double StoredK;
    bool Compressor;
    TSVInletTemperature Expected;
    bool Own;
    const char* Why;
  };
  const double tMin = 300.0;
  const double tDisc = 350.0;
  const TCase cases[] = {
      {300.0, false, {300.0, 300.0}, false, "the lowest inlet temperature the case follows"},
      {300.00000001, false, {300.00000001, 300.0}, false, "a hair above it stays, as saved"},
      {1000.0, false, {1000.0, 300.0}, true, "the engineer's own, as saved"},
      {350.0, true, {350.0, 300.0}, false, "a compressor follows its discharge temperature"},
      {300.0, true, {300.0, 300.0}, true, "so the lowest is a compressor's own"},
      {290.0, false, {300.0, 300.0}, true, "below the limit: raised to it"},
  };
  for (const TCase& c : cases) {
    // The 250.0 is the limit held so far. It comes back only when no new one can be given, as the
    // NaN case below shows.
    const TSVStoredInletTemperature result = SVStoredInletTemperature(c.StoredK, 250.0, tMin, tDisc, c.Compressor);
    EXPECT_EQ(result.Temperature.ValueK, c.Expected.ValueK) << c.Why;
    EXPECT_EQ(result.Temperature.LowerLimitK, c.Expected.LowerLimitK) << c.Why;
    // Ownership is judged on the stored figure before it is raised: 290 is 10 K off the 300 it
    // would follow and stays the engineer's own, although it is then shown as 300.
    EXPECT_EQ(result.Own, c.Own) << c.Why;
  }
  const TSVStoredInletTemperature unknown = SVStoredInletTemperature(290.0, 250.0, std::nan(""), tDisc, false);
  EXPECT_EQ(unknown.Temperature.ValueK, 290.0) << "a relief state the properties cannot give changes nothing";
  EXPECT_EQ(unknown.Temperature.LowerLimitK, 250.0);
}

// The figure beside each name must not be negative for the valve to suffice. The smallest such
// figure wins, here 12.0 at index 2 before the equal one at index 3, and an undefined one is
// passed over.
TEST(SVChooseValve, StoredThenDefaultThenSmallestSufficientThenFirst) {
  const std::vector<TSVCandidate> candidates = {
      {"SV 10", -5.0}, {"SV 15", 40.0}, {"SV 20", 12.0}, {"SV 25", 12.0}, {"SV 32", UndefinedValue}};
  EXPECT_EQ(SVChooseValve(candidates, "sv 25", "SV 15"), 3) << "the stored choice, without regard to case";
  EXPECT_EQ(SVChooseValve(candidates, "SV 99", "SV 15"), 1) << "a stored choice no longer offered";
  EXPECT_EQ(SVChooseValve(candidates, "", "SV 99"), 2) << "the smallest sufficient, the first of equal ones";
  // The list is cut to its first entry, whose -5.0 does not suffice.
  EXPECT_EQ(SVChooseValve({candidates.data(), 1}, "", ""), 0) << "none sufficient: the first";
  EXPECT_EQ(SVChooseValve({}, "SV 10", ""), -1);
}

class SVResultRows : public test::TWithLineColumns {};

TEST_F(SVResultRows, ListErrorsFirstThenWarningsEachInItsOwnRowAndMarkTheValueColumnRed) {
  TSafetyValve valve;
  valve.AddError(70, UndefinedValue, UndefinedValue);
  valve.AddWarning(60, UndefinedValue, UndefinedValue);
  const std::vector<std::string> outletErrors = {"The common outlet is too narrow"};
  const TSVResults results = SVResults(valve, true, outletErrors);
  // Six rows of figures, two errors and one warning make nine.
  ASSERT_EQ(results.Rows.size(), 9u);
  EXPECT_EQ(results.Rows[5].Caption, "Total outlet pressure loss:");
  EXPECT_EQ(results.Rows[6].Caption, "Errors:");
  EXPECT_EQ(results.Rows[6].Value, "The common outlet is too narrow");
  EXPECT_TRUE(results.Rows[6].Error);
  // Only the first row of a group carries the caption; the outlet's error took it, so the valve's
  // own error stands without one.
  EXPECT_EQ(results.Rows[7].Caption, "");
  EXPECT_EQ(results.Rows[7].Value, "Selected valve is too small");
  EXPECT_EQ(results.Rows[8].Caption, "Warnings:");
  EXPECT_EQ(results.Rows[8].Value, "Connection sizes does not match");
  EXPECT_TRUE(results.Rows[8].Warning);
  EXPECT_TRUE(results.CalculateErr);
  EXPECT_TRUE(results.Red);

  TSVResultsModel grid;
  grid.SetResults(results);
  ASSERT_EQ(grid.rowCount(), 9);
  EXPECT_EQ(grid.data(grid.index(7, 1)).toString().toStdString(), "Selected valve is too small");
  EXPECT_EQ(grid.data(grid.index(8, 1)).toString().toStdString(), "Connection sizes does not match");
  // Row 0 is an ordinary figure and turns red as well, since the colour belongs to the whole value
  // column.
  for (const int row : {0, 7, 8})
    EXPECT_EQ(grid.data(grid.index(row, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red)) << row;

  TSafetyValve warned;
  warned.AddWarning(60, UndefinedValue, UndefinedValue);
  const TSVResults onlyWarning = SVResults(warned, false, {});
  ASSERT_EQ(onlyWarning.Rows.size(), 7u);
  EXPECT_EQ(onlyWarning.Rows[5].Caption, "Outlet pressure loss:");
  EXPECT_EQ(onlyWarning.Rows[6].Caption, "Warnings:");
  EXPECT_FALSE(onlyWarning.CalculateErr) << "a warning alone is no failed calculation";
  EXPECT_TRUE(onlyWarning.Red);

  const TSVResults fine = SVResults(TSafetyValve(), false, {});
  // Without errors and warnings a single "OK" row takes the place of the lists.
  ASSERT_EQ(fine.Rows.size(), 7u);
  EXPECT_EQ(fine.Rows[6].Caption, "Result:");
  EXPECT_EQ(fine.Rows[6].Value, "OK");
  EXPECT_FALSE(fine.Red);
}

TEST(SafetyValveSizing, TheSuctionRatingTemperatureReadsInTheUsersUnit) {
  const struct {
    double Rating;
    const char* Unit;
    const char* Caption;
  } cases[] = {
      {10.0, "\u00B0C", "Suction volume flow at +10 \u00B0C, saturated:"},
      {50.0, "\u00B0F", "Suction volume flow at +50 \u00B0F, saturated:"},
      {283.15, "K", "Suction volume flow at 283 K, saturated:"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SuctionVolumeFlowCaption(c.Rating, c.Unit), c.Caption) << c.Unit;
}

} // namespace
} // namespace fp
