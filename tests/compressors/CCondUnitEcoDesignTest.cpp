/*
 * Rates condensing units for ecodesign, for medium (MT) and low (LT) temperature use. The first
 * tests take the building blocks alone: compliance limits, the GWP table, part-load COP and the
 * bin list. The others run whole units: full load at the reference points, part load at the
 * demand, then the sum over the bins that gives the SEPR and the compliance. An application that
 * the unit is not made for, or that its envelope excludes, is left out of the overall result.
 */
#include "compressors/CCondUnitEcoDesign.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "compressors/CCompressorEnvelope.h"
#include "compressors/CCompressorModel.h"
#include "common/TestSupport.h"
#include "compressors/CompressorTestSupport.h"
#include "model/UModelSettings.h"

namespace fp::test {
namespace {

using enum TReferenceCondition_EcoDesign;
using enum TEcoDesignCompliance;
using enum TApplication_EcoDesign;

TEST(EcoDesignTest, ComplianceByClassMeasureAndRefrigerant) {
  struct TCase {
    TApplication_EcoDesign App;
    double QeA;  // W, full load at A
    double COPA;
    double SEPR;
    const char* Refrigerant;
    TEcoDesignCompliance Expected;
    const char* Why;
  };
  // Small units are judged by COP and larger ones by SEPR, so the measure that should not count is
  // often set to an extreme such as 9.0 or 0.1. The 2.40 rows work because it lies between the
  // lowered limit, 0.9 x 2.55 = 2.295, and the full 2.55.
  const TCase cases[] = {
      {edaMed, 3000.0, 1.45, 9.0, "R404A", edc2016, "small MT unit measured by its COP at A"},
      {edaMed, 3000.0, 1.65, 0.1, "R404A", edc2018, "the SEPR does not count for a small unit"},
      {edaMed, 3000.0, 1.35, 9.0, "R404A", edcNone, "below the 2016 COP"},
      {edaMed, 30000.0, 9.0, 0.9 * 2.65, "R290", edc2018, "R290 below GWP 150: 2018 limit 0.9 x 2.65"},
      {edaMed, 30000.0, 9.0, 0.9 * 2.65 - 0.001, "R290", edc2016, "just below the lowered 2018 limit"},
      {edaMed, 30000.0, 9.0, 0.9 * 2.65, "R404A", edc2016, "R404A keeps the full 2018 limit"},
      {edaMed, 50001.0, 9.0, 9.0, "R404A", edcNone, "above the largest class"},
      {edaLow, 400.0, 0.80, 0.0, "r449a", edc2018, "a class bound is included, the name's case ignored"},
      {edaLow, 5000.0, 9.0, 1.55, "R452A", edc2016, "LT up to 8 kW measured by SEPR"},
      {edaMed, 8000.0, 9.0, 2.40, "R455A", edc2018, "R455A (GWP 148) below 150: 2018 limit 0.9 x 2.55"},
      {edaMed, 8000.0, 9.0, 2.40, "R744", edc2018, "R744 (GWP 1)"},
      {edaLow, 5000.0, 9.0, 1.45, "R1270", edc2018, "R1270 (GWP 2): LT 2018 limit 0.9 x 1.60"},
      {edaMed, 8000.0, 9.0, 2.40, "R454B", edc2016, "R454B (GWP 466) keeps the full 2018 limit"},
      {edaMed, 8000.0, 9.0, 2.40, "R1243zf", edc2016, "an unknown GWP earns no lower limit"},
  };
  for (const TCase& c : cases) {
    const std::optional<double> gwp = TCondUnitEcoDesign::RefrigerantGWP(c.Refrigerant);
    EXPECT_EQ(TCondUnitEcoDesign::ComplianceOf(c.App, c.QeA, c.COPA, c.SEPR, gwp), c.Expected) << c.Why;
  }
  std::string text;
  // The second argument receives the table's display name, or the name as given when the
  // refrigerant is not in the table.
  EXPECT_EQ(TCondUnitEcoDesign::RefrigerantGWP("r290", &text), 3.3);
  EXPECT_EQ(text, "R290 (Propane)");
  EXPECT_EQ(TCondUnitEcoDesign::RefrigerantGWP("R452A"), 2141.0);
  EXPECT_EQ(TCondUnitEcoDesign::RefrigerantGWP("R1243zf", &text), std::nullopt) << "a GWP the program does not know";
  EXPECT_EQ(text, "R1243zf");
}

// A blend's GWP is the mass-weighted sum of its components' values; the table's blends agree
// with the components the table holds, R452A as the rating's own table rounds it (2141 for
// 2140.45).
TEST(EcoDesignTest, BlendsWeighTheirComponents) {
  struct TBlend {
    const char* Name;
    std::vector<std::pair<const char*, double>> Parts;  // component, mass per cent
    // Half a unit is what rounding to a whole number can cost. R452A is 0.55 away from its sum and
    // needs the 0.6.
    double Tolerance = 0.5;
  };
  const TBlend blends[] = {
      {"R404A", {{"R125", 44}, {"R143a", 52}, {"R134a", 4}}},
      {"R407C", {{"R32", 23}, {"R125", 25}, {"R134a", 52}}},
      {"R410A", {{"R32", 50}, {"R125", 50}}},
      {"R448A", {{"R32", 26}, {"R125", 26}, {"R1234yf", 20}, {"R134a", 21}, {"R1234ze(E)", 7}}},
      {"R449A", {{"R32", 24.3}, {"R125", 24.7}, {"R1234yf", 25.3}, {"R134a", 25.7}}},
      {"R452A", {{"R32", 11}, {"R125", 59}, {"R1234yf", 30}}, 0.6},
      {"R454C", {{"R32", 21.5}, {"R1234yf", 78.5}}},
      {"R455A", {{"R744", 3}, {"R32", 21.5}, {"R1234yf", 75.5}}},
      {"R507A", {{"R125", 50}, {"R143a", 50}}},
      {"R513A", {{"R1234yf", 56}, {"R134a", 44}}},
      {"R502", {{"R22", 48.8}, {"R115", 51.2}}},
  };
  for (const TBlend& blend : blends) {
    double weighted = 0.0;
    // A component without a GWP counts as -1e9, which ruins the sum. A gap in the table thus fails
    // the comparison instead of passing as zero.
    for (const auto& [component, percent] : blend.Parts)
      weighted += TCondUnitEcoDesign::RefrigerantGWP(component).value_or(-1e9) * percent / 100.0;
    EXPECT_NEAR(TCondUnitEcoDesign::RefrigerantGWP(blend.Name).value_or(-1.0), weighted, blend.Tolerance) << blend.Name;
  }
}

TEST(EcoDesignTest, EveryRefrigerantOfThePropertyLibraryHasItsGWPOrIsKnownToLackOne) {
  // The fluids whose GWP neither the regulation nor the IPCC report it follows gives.
  const std::set<std::string> without = {"R1123", "R1132a", "R1243zf", "R13I1", "R718"};
  const std::filesystem::path fluids = SourceFolder() / "data" / "AserepFluids";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fluids)) {
    if (entry.path().extension() != ".ref")
      continue;
    ++files;
    const std::string name = entry.path().stem().string();
    // The check works both ways: a fluid without a value has to be listed above, and a listed
    // fluid must not have one. A new fluid file fails here until one of the two is updated.
    EXPECT_EQ(TCondUnitEcoDesign::RefrigerantGWP(name).has_value(), without.count(name) == 0) << name;
  }
  // An empty folder would let the loop pass without checking anything.
  EXPECT_GT(files, 0) << "the fluid files of " << fluids;
}

TEST(EcoDesignTest, PartLoadOfAFixedSpeedUnitCycles) {
  // Demand and capacity at A to D of a fixed-speed MT unit (kW) with its COP at each point.
  struct TCase {
    TReferenceCondition_EcoDesign Point;
    double Demand, Capacity, COP, ExpectedCOP;
  };
  // A unit that cycles loses a quarter of its idle share: COP_PL = COP x (1 - 0.25 x (1 - demand /
  // capacity)). At D the ratio is 4.20 / 9.61 = 0.437, the factor 0.859 and the COP 3.44.
  for (const TCase& c : {TCase{refA, 7.00, 7.00, 2.10, 2.10}, TCase{refB, 6.27, 7.76, 2.57, 2.45},
                         TCase{refC, 5.24, 8.74, 3.27, 2.94}, TCase{refD, 4.20, 9.61, 4.00, 3.44}}) {
    TDeclaredCapacity d;
    d.Qe_PL = c.Demand * 1000.0;
    d.Qe_High = c.Capacity * 1000.0;
    d.COP_High = c.COP;
    // -1 marks a unit without a lower step, so the part load is worked out by cycling.
    d.Qe_Low = -1.0;
    d.CalcPartLoad();
    EXPECT_NEAR(d.COP_PL, c.ExpectedCOP, 0.005) << ReferenceConditionToStr(c.Point);
    EXPECT_EQ(d.ErrCode, 0);
    EXPECT_NEAR(d.W_PL, d.Qe_PL / d.COP_PL, 1e-9);
  }
}

TEST(EcoDesignTest, PartLoadEdges) {
  TDeclaredCapacity above;  // demand 5 % above the capacity
  above.Qe_PL = 10500.0;
  above.Qe_High = 10000.0;
  above.COP_High = 2.0;
  above.Qe_Low = -1.0;
  above.CalcPartLoad();
  // 5 % over the capacity is reported, yet the formula still runs: a ratio of 1.05 gives a factor
  // of 1.0125 and a COP of 2.025.
  EXPECT_EQ(above.ErrCode, PartLoadErrorAboveCapacity);
  EXPECT_NEAR(above.COP_PL, 2.0 * (1.0 - 0.25 * (1.0 - 1.05)), 1e-12) << "still a part-load COP";

  // The copy carries over the error code and COP of the last calculation, so the call also has to
  // reset them.
  TDeclaredCapacity band = above;  // 2 % above: counts as full load
  band.Qe_PL = 10200.0;
  band.CalcPartLoad();
  EXPECT_EQ(band.ErrCode, 0);
  EXPECT_EQ(band.COP_PL, 2.0);

  TDeclaredCapacity between;  // inside the Low..High range: on the straight line
  between.Qe_Low = 4000.0;
  between.COP_Low = 3.0;
  between.Qe_High = 8000.0;
  between.COP_High = 2.0;
  between.Qe_PL = 5000.0;
  between.CalcPartLoad();
  // 5000 W is a quarter of the way from 4000 to 8000 W, so the COP is a quarter of the way from
  // 3.0 to 2.0.
  EXPECT_NEAR(between.COP_PL, 2.75, 1e-12);

  TDeclaredCapacity tooSmall = between;  // the lower capacity is below a tenth of the demand
  // A tenth of the 5000 W demand is 500 W, and 400 W falls below it.
  tooSmall.Qe_Low = 400.0;
  tooSmall.CalcPartLoad();
  EXPECT_EQ(tooSmall.ErrCode, PartLoadErrorLowCapacityTooSmall);
}

TEST(EcoDesignTest, BinListFollowsTheDemandLine) {
  // The bin lists are ready after construction, before a unit has been rated.
  const TCondUnitEcoDesign eco;
  const auto& hours = TCondUnitEcoDesign::BinHours();
  EXPECT_NEAR(std::accumulate(hours.begin(), hours.end(), 0.0), 8760.0, 1e-9);
  const TEcoDesignResult& mt = eco.EcoResult(edaMed);
  const TEcoDesignResult& lt = eco.EcoResult(edaLow);
  EXPECT_EQ(mt.OpTemp, edaMed);
  EXPECT_EQ(lt.OpTemp, edaLow);
  // The bins are 1 K apart, so the index is the temperature plus 19: 5 degC is index 24 and 32
  // degC is index 51.
  EXPECT_EQ(mt.BinList[0].Bin.T, -19.0);
  EXPECT_EQ(mt.BinList[57].Bin.T, 38.0);
  EXPECT_EQ(mt.BinList[24].PLPct, 0.6) << "bin 25 (5 degC) is point D";
  EXPECT_EQ(lt.BinList[0].PLPct, 0.8);
  EXPECT_EQ(mt.BinList[51].PLPct, 1.0) << "bin 52 (32 degC) is point A";
  EXPECT_NEAR(mt.BinList[34].PLPct, 0.6 + 0.4 * 10.0 / 27.0, 1e-12) << "15 degC on the D-A line";
  EXPECT_EQ(EcoDesignApplicationToStr(edaLow), "LT");
  EXPECT_EQ(ReferenceConditionToStr(ref3), "3");
}

// Units of constant polynomial sets rated at 10 K superheat and no subcooling: with the
// suction-gas switch off the rules rate them at exactly those figures, at every ambient.
class EcoDesignCalculationTest : public TWithPropertyLibrary {
protected:
  // Steps of (Q, W) in W on one compressor; an MT unit of one 120 W fan on a 400 W/K condenser.
  std::unique_ptr<TCondensingUnitModel> Unit(std::initializer_list<std::pair<double, double>> Steps,
                                             TCondApplicationSet Applications = {TCondApplication::caCondUnitMT}) {
    auto unit = std::make_unique<TCondensingUnitModel>();
    unit->Refrigerant = "R404A";
    unit->UAValue = 400.0;
    unit->NumFans = 1;
    unit->FanPower = 120.0;
    unit->Applications = Applications;
    // A unit with several steps is declared variable speed, which decides whether it runs at the
    // demand or cycles.
    unit->CapacityControl = Steps.size() > 1 ? TCapacityControl::ccVariableSpeed : TCapacityControl::ccFixedSpeed;
    auto compressor = std::make_unique<TCompressor>();
    double speed = 1500.0;
    for (const auto& [q, w] : Steps) {
      // The last argument is the frequency that belongs to the speed: 1500 rpm gives 25 Hz and the
      // next step, at 3000 rpm, 50 Hz.
      compressor->GetCapacitySteps(TCapacityStepKind::cskMain).Add(Db.Step(ConstantSet(q, w, speed, speed / 60.0)));
      speed += 1500.0;
    }
    unit->AddCompressor(std::move(compressor));
    return unit;
  }
  TTestDatabase Db;
};

TEST_F(EcoDesignCalculationTest, FixedSpeedMediumTemperatureUnit) {
  TScopedSetting rgt(ModelSettings().EcodesignFixedRGT, false);
  auto unit = Unit({{3000.0, 1500.0}});
  TCondUnitEcoDesign eco;
  eco.CalculateSEPR(*unit, *Service);
  const TEcoDesignResult& mt = eco.EcoResult(edaMed);
  ASSERT_TRUE(mt.Included);
  EXPECT_FALSE(eco.EcoResult(edaLow).Included) << "an MT-only unit";
  // An application that is not rated keeps zeros in its points.
  EXPECT_EQ(eco.EcoResult(edaLow).At(refA).Qe_Full, 0.0);
  const TDeclaredCapacity& a = mt.At(refA);
  EXPECT_NEAR(a.Qe_Full, 3000.0, 1e-6);
  EXPECT_NEAR(a.W_Full, 1620.0, 1e-6) << "compressor and fan";
  EXPECT_NEAR(a.COP_Full, 3000.0 / 1620.0, 1e-6);
  EXPECT_EQ(a.Qe_Low, -1.0);
  EXPECT_EQ(mt.RatedCapType, TRatedCapacityType_EcoDesign::rctLow);
  const TDeclaredCapacity& d = mt.At(refD);
  EXPECT_NEAR(d.Qe_PL, 0.6 * 3000.0, 1e-6);
  EXPECT_NEAR(d.CapacityRatio, 0.6, 1e-9);
  // The ratio of 0.6 leaves 0.4 idle, so the factor is 0.9 and the COP falls from 1.852 to 1.667.
  EXPECT_NEAR(d.COP_PL, d.COP_High * (1.0 - 0.25 * 0.4), 1e-9);
  // The COP is not extrapolated outside D to A. Index 10 is -9 degC, far below D at 5, and index
  // 55 is 36 degC, above A at 32.
  EXPECT_NEAR(mt.BinList[10].COP_PL, d.COP_PL, 1e-12) << "bins below D take D's COP";
  EXPECT_NEAR(mt.BinList[55].COP_PL, a.COP_PL, 1e-12) << "bins above A take A's COP";
  // The season worked out by hand: 3000 W and a COP of 3000/1620 at every ambient; the demand
  // of each of the 58 bins is its hours x its part-load ratio (0.6 up to 5 degC, 1 from 32 degC,
  // straight in between) x 3000 W, 18 442 480.9 Wh in the year; the cycling COP at D, C, B and A
  // (ratios 0.6, 0.748, 0.896, 1) is interpolated in temperature between them for each bin.
  EXPECT_NEAR(mt.SumDemand, 18442480.888889, 1e-3);
  EXPECT_NEAR(mt.SEPR, 1.7188623366, 1e-9);
  EXPECT_EQ(mt.EcoDesignCompliance, edc2018) << "COP 1.85 at A, class up to 5 kW";
  EXPECT_EQ(eco.Compliance(), edc2018) << "only MT is rated";
  EXPECT_EQ(eco.Refrigerant(), "R404A");
}

TEST_F(EcoDesignCalculationTest, SuctionGasSwitchChangesTheRating) {
  auto unit = Unit({{3000.0, 1500.0}});
  TCondUnitEcoDesign withSwitch;
  // This rating has to run before the switch is turned off below, or both objects would be rated
  // under the same rule.
  withSwitch.CalculateSEPR(*unit, *Service);
  TScopedSetting rgt(ModelSettings().EcodesignFixedRGT, false);
  TCondUnitEcoDesign without;
  without.CalculateSEPR(*unit, *Service);
  // The margin of 10 W keeps rounding in the cycle from passing as an effect of the switch.
  EXPECT_GT(withSwitch.EcoResult(edaMed).At(refA).Qe_Full, without.EcoResult(edaMed).At(refA).Qe_Full + 10.0)
      << "20 degC suction gas is 30 K of superheat at -10 degC";
}

TEST_F(EcoDesignCalculationTest, UniversalVariableSpeedUnitRunsAtTheDemand) {
  TScopedSetting rgt(ModelSettings().EcodesignFixedRGT, false);
  auto unit = Unit({{2000.0, 900.0}, {4000.0, 1700.0}}, {TCondApplication::caCondUnitUniversal});
  TCondUnitEcoDesign eco;
  eco.CalculateSEPR(*unit, *Service);
  ASSERT_TRUE(eco.EcoResult(edaLow).Included);
  ASSERT_TRUE(eco.EcoResult(edaMed).Included);
  const TEcoDesignResult& mt = eco.EcoResult(edaMed);
  const TDeclaredCapacity& d = mt.At(refD);
  // The demand at D is 0.6 of the 4000 W top step, which falls between the two steps.
  EXPECT_NEAR(d.Qe_PL, 2400.0, 1e-6);
  EXPECT_NEAR(d.Qe_High, 2400.0, 1e-3) << "between the two steps the unit runs at the demand";
  // Low and High coincide because the unit settles on one speed that meets the demand. Nothing
  // cycles, so the part-load COP is the running COP.
  EXPECT_EQ(d.Qe_Low, d.Qe_High);
  EXPECT_EQ(d.COP_PL, d.COP_High);
  EXPECT_NEAR(mt.At(ref3).Qe_High, mt.At(ref3).Qe_Full, 1e-12) << "point 3 at full load";
  EXPECT_GT(mt.SEPR, 0.0);
  // The weaker application decides. std::min compares enumerators by their values, so the results
  // have to be declared from worst to best.
  EXPECT_EQ(eco.Compliance(), std::min(eco.EcoResult(edaLow).EcoDesignCompliance, mt.EcoDesignCompliance));
}

TEST_F(EcoDesignCalculationTest, EnvelopeExcludesAnApplication) {
  auto unit = Unit({{3000.0, 1500.0}}, {TCondApplication::caCondUnitUniversal});
  // Evaporating temperatures from -30 degC: the LT point (-35 degC) lies outside.
  unit->GetMainCoeffLimits(0)->Limit->MinMaxLimit.TeMin = -30.0;
  TCondUnitEcoDesign eco;
  // The limit is changed before the rating, which checks the envelope for each application. The
  // inner rectangle is the one that was narrowed, and that is enough to exclude a point.
  eco.CalculateSEPR(*unit, *Service);
  EXPECT_FALSE(eco.EcoResult(edaLow).Included);
  EXPECT_TRUE(eco.EcoResult(edaMed).Included);
  EXPECT_EQ(eco.EcoResult(edaLow).SEPR, 0.0);
  // An excluded application must not count in the overall result; if it did, its empty rating
  // could pull the MT result down.
  EXPECT_EQ(eco.Compliance(), eco.EcoResult(edaMed).EcoDesignCompliance);
}

} // namespace
} // namespace fp::test
