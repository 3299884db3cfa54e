/*
 * Checks the Ecodesign sheet, its column widths, the AWEF text and the two presenters that show
 * them. The sheet tests build a synthetic record with Data and Record, pass it to EcodesignSheet
 * and find rows by caption through RowOf, so they need converters but no compressor database.
 * Cells are addressed column first, then row. The presenter tests at the end rate units from the
 * sample compressors instead, and compare the presenter's state with its return value or with a
 * separate calculation. The EcodesignSheet fixture creates the shared converters before each of
 * its tests and resets them afterwards.
 */
#include "ui/compressor/UCCEcodesign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CCondUnitAWEF.h"
#include "session/CStandardConverters.h"

namespace fp::test {
namespace {

using enum TReferenceCondition_EcoDesign;

// An application's record with SEPR, consumption and a capacity, power and COP per point.
TEcoDesignResult Record(TApplication_EcoDesign App, double SEPR, double SumPowerWh) {
  // Each point gets figures of its own, so a test can tell from a capacity which point and load a
  // row was filled from. Point A has 5000 at full load and 2500 at part load; B follows with 4500
  // and 2250, as q drops by 500 per point. Power is chosen to agree with the COP: 5000 / 2 = 2500
  // and 2500 / 2.5 = 1000.
  TEcoDesignResult r;
  r.OpTemp = App;
  r.Included = true;
  r.SEPR = SEPR;
  r.SumPower = SumPowerWh;
  double q = 5000.0;
  for (TDeclaredCapacity& d : r.DecCap) {
    d.Qe_Full = q, d.W_Full = q / 2.0, d.COP_Full = 2.0;
    d.Qe_PL = q / 2.0, d.W_PL = q / 5.0, d.COP_PL = 2.5;
    q -= 500.0;
  }
  return r;
}

// Both records are always filled, and only Included follows the arguments. A sheet that ignored
// the flag would therefore show plausible figures of the excluded application, which the column
// tests would notice. The SEPR and consumption differ between Low and Med so that swapped columns
// show up too.
TEcodesignSheetData Data(bool Low, bool Med, TEcoDesignCompliance Compliance = TEcoDesignCompliance::edc2016) {
  TEcodesignSheetData data;
  data.ProductID = "QX-40";
  data.Refrigerant = "R404A";
  data.Compliance = Compliance;
  data.Low = Record(TApplication_EcoDesign::edaLow, 1.72, 2345678.0);
  data.Low.Included = Low;
  data.Med = Record(TApplication_EcoDesign::edaMed, 2.61, 1234567.0);
  data.Med.Included = Med;
  return data;
}

// The row whose first cell is Caption; -1 when none.
int RowOf(const TResultTable& T, const std::string& Caption) {
  // Captions such as "Cooling capacity" can occur once per point; the search runs from the top, so
  // the first occurrence wins. Callers that need a particular point count rows from a unique
  // caption instead.
  for (int r = 0; r < T.Cells.RowCount(); ++r)
    if (T.Cells.Text(0, r) == Caption)
      return r;
  return -1;
}

class EcodesignSheet : public ::testing::Test {
protected:
  // The converters are reached through a global accessor and are set up from Units. TearDown runs
  // before the fixture's members are destroyed, so the converters are reset while Units still
  // exists.
  void SetUp() override { CreateStandardConverters(Units); }
  void TearDown() override { ResetStandardConverters(); }
  TStandardConverters& Converters() { return GetStandardConverters(); }

  TUnitController Units;
};

TEST_F(EcodesignSheet, AnnualConsumptionInKilowattHoursWithTheLocalesSeparator) {
  struct TCase {
    char Thousands;
    char Decimal;
    std::string Expected;
  };
  // 1234567 Wh is 1234.567 kWh, which rounds to 1235 and leaves the thousands separator as the
  // only locale-dependent character. The decimal separator differs from it in each case, so using
  // the wrong one would change the text.
  for (const TCase& c : {TCase{',', '.', "1,235"}, TCase{'.', ',', "1.235"}, TCase{' ', ',', "1 235"}}) {
    TFormatSettings format;
    format.ThousandSeparator = c.Thousands;
    format.DecimalSeparator = c.Decimal;
    const TResultTable sheet = fp::EcodesignSheet(Data(false, true), false, Converters(), format);
    const int row = RowOf(sheet, "Annual electricity consumption");
    ASSERT_GE(row, 0);
    EXPECT_EQ(sheet.Cells.Text(1, row), c.Expected) << "1234567 Wh";
    EXPECT_EQ(sheet.Cells.Text(2, row), "kWh");
  }
}

// With one application the value column is headed "Value"; with two, each column carries its
// application's name and the medium one comes first. The unit stays in the last column, so its
// index moves from 2 to 3.
TEST_F(EcodesignSheet, ValueColumnsFollowTheApplications) {
  struct TCase {
    bool Low, Med;
    std::vector<std::string> Heads;
    std::vector<double> TeC;
    const char* Why;
  };
  for (const TCase& c : {TCase{true, false, {"Item", "Value", "Unit"}, {-35.0}, "low temperature only"},
                         TCase{false, true, {"Item", "Value", "Unit"}, {-10.0}, "medium temperature only"},
                         TCase{true, true, {"Item", "Medium", "Low", "Unit"}, {-10.0, -35.0}, "both, medium first"}}) {
    const TResultTable sheet = fp::EcodesignSheet(Data(c.Low, c.Med), false, Converters(), TFormatSettings());
    ASSERT_EQ(sheet.Cells.ColCount(), static_cast<int>(c.Heads.size())) << c.Why;
    for (int col = 0; col < sheet.Cells.ColCount(); ++col)
      EXPECT_EQ(sheet.Cells.Text(col, 2), c.Heads[static_cast<std::size_t>(col)]) << c.Why;
    // Row 0 holds the model, row 1 the refrigerant and row 2 the column heads, so the first data
    // row is 3.
    const int row = RowOf(sheet, "Evaporating temperature");
    ASSERT_EQ(row, 3) << c.Why;
    // TeC lists degrees Celsius in the order of the value columns. K0 turns them into the SI value
    // that SIValueToText expects, and value i belongs in column i + 1 because column 0 holds the
    // captions.
    for (std::size_t i = 0; i < c.TeC.size(); ++i)
      EXPECT_EQ(sheet.Cells.Text(1 + static_cast<int>(i), row), Converters().T().SIValueToText(c.TeC[i] + K0))
          << c.Why;
    EXPECT_EQ(sheet.Cells.Text(sheet.Cells.ColCount() - 1, row), Converters().T().UnitStr()) << c.Why;
  }
}

// A positive SEPR selects the seasonal sheet, and 0.0 the shorter one with rating points. Variable
// speed moves point B to part load only on the seasonal sheet. The other items add four rows there
// (26 to 30) but three to the rating sheet (16 to 19), where the degradation coefficient is
// absent.
TEST_F(EcodesignSheet, SheetKindAndRows) {
  struct TCase {
    double SEPR;
    bool VariableSpeed;
    bool AddOther;
    int Rows;
    std::string CaptionAtB;
    const char* Why;
  };
  for (const TCase& c : {TCase{2.61, true, false, 26, "Declared cooling capacity", "variable speed: B at part load"},
                         TCase{2.61, false, false, 26, "Cooling capacity", "fixed speed: B at full load"},
                         TCase{2.61, false, true, 30, "Cooling capacity", "with the other items"},
                         TCase{0.0, true, false, 16, "Cooling capacity", "no SEPR: the rating points at full load"},
                         TCase{0.0, false, true, 19, "Cooling capacity", "rating points with the other items"}}) {
    TEcodesignSheetData data = Data(false, true);
    data.Med.SEPR = c.SEPR;
    data.VariableSpeed = c.VariableSpeed;
    const TResultTable sheet = fp::EcodesignSheet(data, c.AddOther, Converters(), TFormatSettings());
    EXPECT_EQ(sheet.Cells.RowCount(), c.Rows) << c.Why;
    EXPECT_EQ(RowOf(sheet, "Seasonal Energy Performance Ratio") >= 0, c.SEPR > 0.0) << c.Why;
    // "Rated cooling capacity" is the first row below point A's title, which makes it a fixed
    // anchor for finding B whatever rows stand above.
    const int rated = RowOf(sheet, "Rated cooling capacity");
    ASSERT_GE(rated, 0) << c.Why;
    // Point A's block is title and three rows; B's title follows it.
    const int b = rated + 3;
    EXPECT_NE(sheet.Cells.Text(0, b).find(c.VariableSpeed && c.SEPR > 0.0 ? "part load" : "full load"),
              std::string::npos)
        << c.Why << ": " << sheet.Cells.Text(0, b);
    EXPECT_EQ(sheet.Cells.Text(0, b + 1), c.CaptionAtB) << c.Why;
    // Point B is the second record entry: 5000 - 500 = 4500 at full load, and half of that, 2250,
    // at part load.
    const double qeB = c.VariableSpeed && c.SEPR > 0.0 ? 2250.0 : 4500.0;
    EXPECT_EQ(sheet.Cells.Text(1, b + 1), Converters().Qe().SIValueToText(qeB)) << c.Why;
    EXPECT_EQ(RowOf(sheet, "Degradation coefficient") >= 0, c.AddOther && c.SEPR > 0.0) << c.Why;
  }
}

TEST_F(EcodesignSheet, HeadRowsAreMergedAndBold) {
  for (TEcoDesignCompliance tier : {TEcoDesignCompliance::edc2016, TEcoDesignCompliance::edc2018}) {
    const TResultTable sheet = fp::EcodesignSheet(Data(true, true, tier), false, Converters(), TFormatSettings());
    EXPECT_EQ(sheet.Cells.Text(0, 0), "Model: QX-40. Compliant with Ecodesign 2016") << "both tiers read the same";
    EXPECT_TRUE(sheet.Cells.Cell(0, 0).Bold);
    // The span is columns first, then rows: the title covers Item, Medium, Low and Unit in a
    // single row.
    EXPECT_EQ(sheet.Cells.CellSpan(0, 0), (std::pair<int, int>{4, 1}));
    EXPECT_EQ(sheet.Cells.Text(0, 1), "Refrigerant: R404A");
    EXPECT_FALSE(sheet.Cells.Cell(0, 1).Bold);
    const int sepr = RowOf(sheet, "Seasonal Energy Performance Ratio");
    EXPECT_EQ(sheet.Cells.Text(1, sepr), "2.61");
    EXPECT_EQ(sheet.Cells.Text(2, sepr), "1.72");
    EXPECT_TRUE(sheet.Cells.Cell(1, sepr).Bold);
    // One row stands between the SEPR and point A's title, hence the offset of 2.
    EXPECT_EQ(sheet.Cells.CellSpan(0, sepr + 2), (std::pair<int, int>{4, 1})) << "point A's title";
  }
}

TEST_F(EcodesignSheet, AnUnknownGWPIsSaid) {
  TEcodesignSheetData data = Data(true, true, TEcoDesignCompliance::edc2016);
  data.Refrigerant = "R1243zf";
  data.GWPKnown = false;
  const TResultTable sheet = fp::EcodesignSheet(data, false, Converters(), TFormatSettings());
  EXPECT_EQ(sheet.Cells.Text(0, 1),
            "Refrigerant: R1243zf (GWP unknown: rated against the minimum values of GWP 150 and above)");
}

TEST_F(EcodesignSheet, OnlyACompliantUnitShowsItsSheet) {
  TCCEcodesignPresenter presenter;
  EXPECT_TRUE(presenter.ShowSheet(Data(false, true), Converters(), TFormatSettings()));
  EXPECT_EQ(presenter.Sheet().Cells.RowCount(), 26);
  // A refusal must still update the compliance, otherwise the presenter would go on reporting the
  // tier of the sheet shown before.
  EXPECT_FALSE(presenter.ShowSheet(Data(false, true, TEcoDesignCompliance::edcNone), Converters(), TFormatSettings()));
  EXPECT_EQ(presenter.Compliance(), TEcoDesignCompliance::edcNone);
}

// Each column gets its content width plus 4 pixels. For 100, 40 and 20 that gives 104 + 44 + 24 =
// 172, which just holds a merged text of 172. At 200 the missing 28 go to the first column, 104 +
// 28 = 132. An empty list must stay empty, as there is no first column to widen.
TEST(EcodesignColumns, TheMergedTextsFitAcross) {
  struct TCase {
    std::vector<int> Contents;
    int Merged;
    std::vector<int> Expected;
    const char* Why;
  };
  for (const TCase& c : {TCase{{100, 40, 20}, 172, {104, 44, 24}, "wide enough, to the pixel"},
                         TCase{{100, 40, 20}, 200, {132, 44, 24}, "the first column takes the difference"},
                         TCase{{}, 200, {}, "no columns"}})
    EXPECT_EQ(EcodesignColumnWidths(c.Contents, c.Merged), c.Expected) << c.Why;
}

// The dash appears when the flag is false, and also when the flag is true but the value is a huge
// negative number such as -1e301. The text has two rounded decimals, so 8.126 becomes 8,13 with
// the German separator.
TEST(AWEFLine, Text) {
  TFormatSettings german;
  german.DecimalSeparator = ',';
  EXPECT_EQ(AWEFText(true, 8.123, TFormatSettings()), "AWEF 8.12");
  EXPECT_EQ(AWEFText(true, 8.126, german), "AWEF 8,13");
  EXPECT_EQ(AWEFText(false, 0.0, TFormatSettings()), "AWEF -") << "not computable";
  EXPECT_EQ(AWEFText(true, -1e301, TFormatSettings()), "AWEF -");
}

// The rating of the sample condensing units.
class RatedCondensingUnits : public TWithSampleCompressors {};

// The same unit is rated twice, with only its region changed from "2" to "1", so the differing
// outcome comes from the region alone.
TEST_F(RatedCondensingUnits, EcodesignRegionDecidesAndTheShownResultStays) {
  TCondensingUnitModel& unit = SampleUnit("QX-40");
  unit.Regions().Clear();
  unit.Regions().Add("2");
  unit.ActiveResult = 0;
  TCCEcodesignPresenter presenter;
  const bool complies = presenter.UpdateEcodesign(unit, GetStandardConverters(), TFormatSettings());
  EXPECT_EQ(complies, presenter.Compliance() != TEcoDesignCompliance::edcNone);
  EXPECT_EQ(unit.ActiveResult, 0) << "the shown result is put back";
  // A copy, not a reference: the second update works on the same presenter, and comparing its
  // sheet with itself would prove nothing.
  const TResultTable before = presenter.Sheet();
  ASSERT_TRUE(complies) << "the sample unit meets a tier";
  // Searching backwards from position 0 can only match at the start, so this is a prefix test that
  // leaves the compliance wording open.
  EXPECT_EQ(before.Cells.Text(0, 0).rfind("Model: QX-40", 0), 0u);

  unit.Regions().Clear();
  unit.Regions().Add("1");
  EXPECT_FALSE(presenter.UpdateEcodesign(unit, GetStandardConverters(), TFormatSettings()));
  EXPECT_EQ(presenter.Sheet().Cells.RowCount(), before.Cells.RowCount()) << "outside the region the sheet stays";
  EXPECT_EQ(presenter.Sheet().Cells.Text(0, 0), before.Cells.Text(0, 0));
}

TEST_F(RatedCondensingUnits, AWEFForWalkInUnitsOnly) {
  TCCAWEFPresenter presenter;
  // The label has this text before any rating, and a refused unit must leave it unchanged.
  EXPECT_EQ(presenter.LabelText(), "AWEF = ");
  EXPECT_FALSE(presenter.UpdateAWEF(SampleUnit("QX-40"), TFormatSettings())) << "version A is no walk-in unit";
  EXPECT_EQ(presenter.LabelText(), "AWEF = ");
  TCondensingUnitModel& walkIn = SampleUnit("OD-40");
  walkIn.ActiveResult = 0;
  ASSERT_TRUE(presenter.UpdateAWEF(walkIn, TFormatSettings()));
  EXPECT_EQ(walkIn.ActiveResult, 0);
  // The expected number comes from a separate calculation on the same unit, so the test does not
  // depend on a fixed AWEF for the sample data.
  TCondUnitAWEF reference;
  ASSERT_TRUE(reference.CalculateAWEF(walkIn));
  EXPECT_EQ(presenter.LabelText(), "AWEF " + FloatToStrFixed(reference.FAWEF, 2));
}

} // namespace
} // namespace fp::test
