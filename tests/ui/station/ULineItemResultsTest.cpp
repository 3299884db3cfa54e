// The component pop-up's content: the pressure-drop share, the connection fit texts, and the rows
// of a component of the sample station's liquid feed line with the line's totals.

#include <gtest/gtest.h>

#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "ui/station/EvapStationTestSupport.h"
#include "ui/station/ULineItemResults.h"

namespace fp::test {
namespace {

// A drop is divided by the sum of the drops on its own side of zero, so falls and rises never
// offset each other. Here 0.2 is measured against 0.2 + 0.6 = 0.8 and gives 25 %, while -0.1 is
// measured against -0.1 - 0.3 = -0.4 and gives 25 % too. Zero counts with the rises, where it adds
// nothing.
TEST(LineItemResults, ShareAmongTheDropsOfItsSign) {
  const std::vector<double> drops{0.2, 0.6, -0.1, -0.3, 0.0};
  struct Case {
    double Drop;
    double Pct;
    const char* Why;
  } cases[] = {{0.2, 25.0, "a drop among the drops"},
               {0.6, 75.0, "the largest drop"},
               {-0.1, 25.0, "a rise among the rises and zeros"},
               {0.0, 0.0, "no drop"}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(PressureDropShare(c.Drop, drops), c.Pct) << c.Why;
  EXPECT_DOUBLE_EQ(PressureDropShare(0.3, {0.0, -0.2}), 0.0) << "no positive drops to share: 0, no division";
}

// Code 65 lies just past the last code with a text and pins the fallback: an empty string.
TEST(LineItemResults, ConnectionFitTexts) {
  const std::pair<int, const char*> cases[] = {{0, "OK"},
                                               {60, "No"},
                                               {61, "Maybe"},
                                               {62, "Larger than pipe"},
                                               {63, "No reducer found"},
                                               {64, "No expander found"},
                                               {65, ""}};
  for (const auto& [code, text] : cases)
    EXPECT_EQ(ConnectionFitText(code), text) << code;
}

class TLineItemResultsOnStation : public TWithEvaporatorStation {};

TEST_F(TLineItemResultsOnStation, AComponentBesideItsLineTotals) {
  TIndustrialValveStation& s = Station();
  TACSelectionLine& hotGas = LineOf(s, 2);
  ASSERT_GE(hotGas.Count(), 2) << "the freezer's hot-gas line: its station and the check valve behind it";
  // The formatters mark their output with P or K, so a row filled through the wrong one shows up.
  // The cast cuts off decimals, which does no harm because expected and shown values pass through
  // the same lambda.
  const auto pressure = [](double Pa) { return "P" + std::to_string(static_cast<int>(Pa)); };
  const auto temperature = [](double K) { return "K" + std::to_string(K); };
  const TLineItemResults r = BuildLineItemResults(hotGas, 0, Columns, pressure, temperature);
  ASSERT_GE(r.Rows.size(), 6u);
  EXPECT_EQ(r.HeaderName, "DP distribution:");
  EXPECT_EQ(r.HeaderTotal, "Line total");
  EXPECT_FALSE(r.Caption.empty());
  const std::size_t n = r.Rows.size();
  // Rows are counted from the end because the number of rows before the line totals is only known
  // to be large enough for this block of six. The line's drop is held in bar, and the factor 1e5
  // turns it into the Pa the formatter takes.
  EXPECT_EQ(r.Rows[n - 6].Total, pressure(hotGas.Line().DP_line() * 1e5)) << "the line's drop, sixth row from the end";
  EXPECT_EQ(r.Rows[n - 5].Total, temperature(hotGas.Line().DTsat_line())) << "its saturation drop below";
  for (const TLineItemResultRow& row : r.Rows) {
    EXPECT_EQ(row.Name.back(), ':') << row.Name;
  }
  EXPECT_GE(r.SharePct, 0.0);
  EXPECT_LE(r.SharePct, 100.0);
}

TEST_F(TLineItemResultsOnStation, AComponentWithErrorsShowsDashesAndTheErrorSymbol) {
  TIndustrialValveStation& s = Station();
  TACSelectionLine& feed = LineOf(s, 0);
  ASSERT_GE(feed.Count(), 1);
  // The error is put straight on the calculated component and the line is not recalculated before
  // the rows are built, so the mark is still there when they are read.
  feed.Selected(0)->ErrValue().Add(51, 0.0, 0.0);
  const TLineItemResults r =
      BuildLineItemResults(feed, 0, Columns, [](double) { return "p"; }, [](double) { return "k"; });
  ASSERT_GE(r.Rows.size(), 2u);
  // The last row is left out because it carries the error symbol. Writing i + 1 < size also avoids
  // subtracting from an unsigned size.
  for (std::size_t i = 0; i + 1 < r.Rows.size(); ++i)
    EXPECT_EQ(r.Rows[i].Value, "-") << r.Rows[i].Name;
  EXPECT_EQ(r.Rows.back().Icon, 2);
  EXPECT_TRUE(r.ValuesRed);
  EXPECT_EQ(r.WarningsText, "Error: Error calculating component") << "the red mark is told in words";
}

// Every mark a component carries is read in words where it is marked: errors first, then
// warnings, each on its own line, numbers in the unit set's format.
TEST(LineItemResults, AComponentsProblemsInWords) {
  TLineComponent component;
  EXPECT_EQ(ComponentProblemsText(component), "") << "nothing wrong, nothing said";
  // The problems are added as warning, error, warning, so the expected text proves that errors are
  // sorted to the front while the warnings keep their order of adding. Code 9999 has no text of
  // its own and shows the fallback, without numbers in brackets.
  component.WarnValue().Add(40, 1.30123456789012, 1.05);
  component.ErrValue().Add(51, 0.0, 0.0);
  component.WarnValue().Add(9999, 0.0, 0.0);
  EXPECT_EQ(ComponentProblemsText(component),
            "Error: Error calculating component\n"
            "Warning: Reasonable accuracy of equations in EN60534 cannot be guarantied. (1.30123456789012 < 1.05)\n"
            "Warning: Unknown warning");
}

} // namespace
} // namespace fp::test
