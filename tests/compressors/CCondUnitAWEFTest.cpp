/*
 * Rates condensing units by AWEF, the seasonal load divided by the seasonal energy. The first test
 * covers which units qualify and the minimum for each class. The others rate a complete unit: its
 * condenser balance is solved at the rating points, the results are turned into steady-state
 * values, spread over temperature bins by straight lines and summed. A unit whose balance has no
 * solution must end up without a rating.
 */
#include "compressors/CCondUnitAWEF.h"

#include <gtest/gtest.h>

#include <numeric>

#include "compressors/CCompressorEnvelope.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CompressorTestSupport.h"
#include "model/UModelSettings.h"

namespace fp::test {
namespace {

TEST(AWEFTest, ApplicableUnitsAndMinimums) {
  struct TCase {
    const char* Version;
    const char* Refrigerant;
    bool Applicable;
  };
  // Version and refrigerant both have to match, and letter case does not matter for either.
  for (const TCase& c : {TCase{"wg", "r404a", true}, TCase{"WG", "R134A", true}, TCase{"WG", "R449A", false},
                         TCase{"WH", "R404A", false}}) {
    TCondensingUnitModel unit;
    unit.Version = c.Version;
    unit.Refrigerant = c.Refrigerant;
    EXPECT_EQ(IsAWEFApplicable(unit), c.Applicable) << c.Version << " " << c.Refrigerant;
  }
  EXPECT_EQ(TCondUnitAWEF::MinimumAWEF(TRatedCapacityType_AWEF::rctaLow, TAWEFClassType::ctDCMO), 7.60);
  EXPECT_EQ(TCondUnitAWEF::MinimumAWEF(TRatedCapacityType_AWEF::rctaHigh, TAWEFClassType::ctDCMO), 7.60);
  EXPECT_EQ(TCondUnitAWEF::MinimumAWEF(TRatedCapacityType_AWEF::rctaLow, TAWEFClassType::ctDCLI), -1.0);
  EXPECT_EQ(TCondUnitAWEF::MinimumAWEF(TRatedCapacityType_AWEF::rctaHigh, TAWEFClassType::ctDCLO), 4.79);
  // The bins have to cover a full year: 365 x 24 = 8760 hours.
  EXPECT_EQ(std::accumulate(TCondUnitAWEF::BinHours.begin(), TCondUnitAWEF::BinHours.end(), 0.0), 8760.0);
}

class AWEFCalculationTest : public TWithPropertyLibrary {
protected:
  // A "WG" R404A unit whose set gives Q and W unchanged at the rating cycle (10 K superheat, 3 K
  // subcooling), with a 100 W/K condenser and one 120 W fan.
  std::unique_ptr<TCondensingUnitModel> Unit(double Q, double W, double UA = 100.0) {
    auto unit = std::make_unique<TCondensingUnitModel>();
    unit->Refrigerant = "R404A";
    unit->Version = "WG";
    unit->UAValue = UA;
    unit->NumFans = 1;
    unit->FanPower = 120.0;
    auto set = ConstantSet(Q, W);
    set->DTsc = 3.0;
    auto compressor = std::make_unique<TCompressor>();
    compressor->GetCapacitySteps(TCapacityStepKind::cskMain).Add(Db.Step(std::move(set)));
    unit->AddCompressor(std::move(compressor));
    return unit;
  }
  TTestDatabase Db;
};

TEST_F(AWEFCalculationTest, NineThousandBtuPerHourIsTheHighClass) {
  // 4096 Btu/h of capacity in W, scaled by the diagnostics factor to exactly 9000 Btu/h.
  auto unit = Unit(0.2930711 * 4096.0, 700.0);
  // 4096 is a power of two, so scaling by it and dividing 9000 by it are exact in floating point.
  // The capacity lands on 9000 without rounding, which the exact comparison and the class boundary
  // need.
  TScopedSetting factor(ModelSettings().AWEFQeFactor, 9000.0 / 4096.0);
  TCondUnitAWEF awef;
  ASSERT_TRUE(awef.CalculateAWEF(*unit, *Service));
  EXPECT_TRUE(awef.FComputable);
  EXPECT_EQ(awef.FQeMix[0], 9000.0);
  EXPECT_EQ(awef.FRatedCapType, TRatedCapacityType_AWEF::rctaHigh);
  EXPECT_EQ(awef.FAWEFClassType, TAWEFClassType::ctDCMO);
  EXPECT_EQ(awef.FMinAWEF, 7.60);
}

TEST_F(AWEFCalculationTest, BinsFollowTheRatingPoints) {
  auto unit = Unit(2500.0, 800.0);
  TCondUnitAWEF awef;
  ASSERT_TRUE(awef.CalculateAWEF(*unit, *Service));
  // 2500 W is about 8530 Btu/h, under the 9000 Btu/h at which the high class begins.
  EXPECT_NEAR(awef.FQeMix[0], 2500.0 / 0.2930711, 1e-6);
  EXPECT_EQ(awef.FRatedCapType, TRatedCapacityType_AWEF::rctaLow);
  EXPECT_NEAR(awef.FWtotMix[1], 800.0 + 120.0, 1e-9) << "compressor and condenser fan";
  // The condenser balance: 3300 W over 100 W/K above each ambient temperature.
  EXPECT_NEAR(awef.FTcMix[2], (35.0 - 32.0) / 1.8 + C0 + 33.0, 1e-4);
  EXPECT_NEAR(awef.FEF_comp_on, 0.013 * awef.FQeMix[0], 1e-9);
  // 3.412 converts W to Btu/h: about 110.9 W takes some 378 Btu/h off the capacity.
  EXPECT_NEAR(awef.FQe_ss[1], awef.FQeMix[1] - 3.412 * awef.FEF_comp_on, 1e-9);
  // Bin 1 (100.4 degF) lies beyond A on the A-B line, bin 9 (57.2 degF) on the B-C line.
  const auto& t = TCondUnitAWEF::RatingPointsF;
  // Arrays count from 0, so bin 1 is index 0 and bin 9 is index 8. Bin 1 is warmer than A, so its
  // value is extrapolated.
  EXPECT_NEAR(awef.FQss[0], InterpolateLine(t[0], awef.FQe_ss[0], t[1], awef.FQe_ss[1], 100.4), 1e-9);
  EXPECT_NEAR(awef.FEss[8], InterpolateLine(t[1], awef.FWtot_ss[1], t[2], awef.FWtot_ss[2], 57.2), 1e-9);
  double load = 0.0, energy = 0.0;
  for (std::size_t j = 0; j < 20; ++j) {
    load += awef.FBL[j];
    energy += awef.FE[j];
  }
  // The totals are divided, not the ratios of the bins averaged, so bins with more hours weigh
  // more.
  EXPECT_NEAR(awef.FAWEF, load / energy, 1e-12);
  // The wide bounds catch a mix-up of units, since W and Btu/h differ by a factor of 3.4.
  EXPECT_GT(awef.FAWEF, 1.0);
  EXPECT_LT(awef.FAWEF, 10.0);
  EXPECT_EQ(awef.FMeetsRequirements, awef.FAWEF >= 7.60);
}

TEST_F(AWEFCalculationTest, AUnitThatCannotBeRatedHasNoAWEF) {
  // A UA of 0 leaves the condenser balance without a solution at the rating points.
  auto unit = Unit(2500.0, 800.0, 0.0);
  TCondUnitAWEF awef;
  EXPECT_FALSE(awef.CalculateAWEF(*unit, *Service));
  EXPECT_FALSE(awef.FComputable);
  // The value is left undefined, since a 0 could be taken for a very poor rating.
  EXPECT_FALSE(IsDefined(awef.FAWEF));
  EXPECT_FALSE(awef.FMeetsRequirements);
}

} // namespace
} // namespace fp::test
