#include "equations/CFilterDrier.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "LineFixtures.h"
#include "ValveTestSupport.h"
#include "equations/CFixedDPComponent.h"
#include "model/CDataStorage.h"
#include "model/LineTestSupport.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"

namespace fp {
namespace {

using TTestDrier = test::TWithLineState<TFilterDrier>;
using test::Codes;

// The drop as the catalogue states it: X = 8 k1 m / (pi D), c = X + k2 mu, b = k2 mu,
// DP = (c^2 - b^2) / (8 k1 rho D^2) in Pa; m in kg/s, D in m.
double CatalogueDrop(double k1, double k2, double mKgH, double Rho, double mu, double D) {
  const double m = mKgH / 3600.0;
  const double X = 8.0 * k1 * m / (std::numbers::pi * D);
  const double c = X + k2 * mu;
  const double b = k2 * mu;
  return (c * c - b * b) / (8.0 * k1 * Rho * D * D) / 1e5;
}

std::unique_ptr<TTestDrier> Drier(double k1, double k2, double BoreMm) {
  auto drier = std::make_unique<TTestDrier>();
  drier->Setk1(k1);
  drier->Setk2(k2);
  drier->SetID_1(BoreMm);
  return drier;
}

TEST(FilterDrier, NewDrier) {
  const TFilterDrier drier;
  EXPECT_EQ(drier.ClassName(), "TFilterDrier");
  EXPECT_EQ(drier.DryingFactor(), 1.0);
  EXPECT_EQ(drier.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(drier.MinOperatingTemp(), -273.15);
  EXPECT_EQ(drier.MaxWorkingPressureGauge(), 1000.0);
}

TEST(FilterDrier, PressureDrop) {
  const double mu = 2e-4;
  struct Case {
    double k1, k2, m, Rho, D;
    double Expected;  // bar
    const char* Why;
  } cases[] = {
      {12.0, 4000.0, 300.0, 1200.0, 16.0, CatalogueDrop(12.0, 4000.0, 300.0, 1200.0, mu, 0.016), "liquid line"},
      {12.0, 0.0, 300.0, 1200.0, 16.0, CatalogueDrop(12.0, 0.0, 300.0, 1200.0, mu, 0.016), "inertial only"},
      {12.0, 4000.0, 60.0, 1200.0, 16.0, CatalogueDrop(12.0, 4000.0, 60.0, 1200.0, mu, 0.016), "a small flow"},
      // k2 mu v / (2 D) with v = m / (rho pi D^2 / 4).
      {0.0, 4000.0, 300.0, 1200.0, 16.0,
       4000.0 * mu * (300.0 / 3600.0 / (1200.0 * std::numbers::pi / 4.0 * 0.016 * 0.016)) / 0.032 / 1e5,
       "viscous only: no division by k1"},
      {12.0, 4000.0, 0.0, 1200.0, 16.0, 0.0, "no flow, no drop"},
      {12.0, 4000.0, 0.0, 0.0, 0.0, 0.0, "no flow needs neither bore nor density"},
      {12.0, 4000.0, -1.0, 1200.0, 16.0, 0.0, "a small reverse flow: never below 0"},
  };
  for (const auto& c : cases) {
    auto drier = Drier(c.k1, c.k2, c.D);
    std::feclearexcept(FE_ALL_EXCEPT);
    const double drop = drier->DP(c.m, c.Rho, mu);
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
    EXPECT_NEAR(drop, c.Expected, 1e-12 + 1e-9 * c.Expected) << c.Why;
    const double kv = c.Expected > 0.0 ? c.m / (31.6 * std::sqrt(c.Rho * c.Expected)) : 0.0;
    EXPECT_NEAR(drier->KvCalculated(), kv, 1e-9 * kv) << c.Why;
    EXPECT_TRUE(drier->ErrValue().Empty()) << c.Why;
  }
}

TEST(FilterDrier, DropsItCannotRateGiveAnErrorNotAFault) {
  struct Case {
    double D, Rho;
    const char* Why;
  } cases[] = {{0.0, 1200.0, "no bore"}, {16.0, 0.0, "no density"}, {16.0, -5.0, "negative density"}};
  for (const auto& c : cases) {
    auto drier = Drier(12.0, 4000.0, c.D);
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_FALSE(IsDefined(drier->DP(300.0, c.Rho, 2e-4))) << c.Why;
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
    EXPECT_EQ(Codes(drier->ErrValue()), std::vector<int>{ErrorCalculatingComponent}) << c.Why;
    EXPECT_FALSE(IsDefined(drier->KvCalculated())) << c.Why;
  }
}

TEST(FilterDrier, InALineMarch) {
  const double mu = 2e-4;
  const double drop = CatalogueDrop(12.0, 4000.0, 300.0, 1200.0, mu, 0.016);
  auto drier = Drier(12.0, 4000.0, 16.0);
  drier->SetViscosity(mu);
  drier->Setm_dot(300.0);
  drier->SetState(1200.0, 10.0, 0.0);
  drier->CalcPout();
  EXPECT_NEAR(drier->P(OutletSide), 10.0 - drop, 1e-12);
  drier->SetRho(OutletSide, 1200.0);
  drier->SetState(0.0, 0.0, 9.0);
  drier->CalcPin();
  EXPECT_NEAR(drier->P(InletSide), 9.0 + drop, 1e-12);
  EXPECT_TRUE(drier->ErrValue().Empty());

  // More drop than inlet pressure: clipped to 1e-5 bar with error 30.
  drier->SetState(1200.0, drop / 2.0, 0.0);
  drier->CalcPout();
  EXPECT_EQ(drier->P(OutletSide), 1e-5);
  EXPECT_EQ(Codes(drier->ErrValue()), std::vector<int>{ErrorPressureDropTooLarge});

  // A drier without bore gives no outlet pressure and the error that stops the line.
  auto noBore = Drier(12.0, 4000.0, 0.0);
  noBore->Setm_dot(300.0);
  noBore->SetState(1200.0, 10.0, 9.9);
  noBore->CalcPout();
  EXPECT_FALSE(IsDefined(noBore->P(OutletSide)));
  EXPECT_EQ(Codes(noBore->ErrValue()), std::vector<int>{ErrorCalculatingComponent});
}

TEST(FilterDrier, DryingCapacities) {
  TVarnoltRefrigerant r("R134a");
  r.Setk1_drying(5.0);
  r.Setk2_drying(1.2);
  r.SetMaxPPMWater1(1100.0);
  r.SetMaxPPMWater2(600.0);
  r.SetInitialPPMARI(1050.0);
  r.SetFinalPPMARI(60.0);
  r.SetAdsorbedPPMARI(990.0);
  ASSERT_TRUE(r.HasWaterSolubiltyData());

  TFilterDrier drier;
  drier.SetCoreWeight(250.0);
  drier.SetDryingFactor(0.8);
  drier.UpdateDryingCapacity1(r);
  drier.UpdateDryingCapacity2(r);
  // (ln(60 / 1100 * 100) * 1.2 + 5) * 0.8 * 250 / 100, and per 990 ppm removed, x 1000.
  const double water1 = (std::log(60.0 / 1100.0 * 100.0) * 1.2 + 5.0) * 0.8 * 250.0 / 100.0;
  const double water2 = (std::log(60.0 / 600.0 * 100.0) * 1.2 + 5.0) * 0.8 * 250.0 / 100.0;
  EXPECT_NEAR(drier.WaterCap1(), water1, 1e-12);
  EXPECT_NEAR(drier.WaterCap2(), water2, 1e-12);
  EXPECT_NEAR(drier.RefrigCap1(), water1 / 990.0 * 1000.0, 1e-12);
  EXPECT_NEAR(drier.RefrigCap2(), water2 / 990.0 * 1000.0, 1e-12);
  EXPECT_GT(drier.WaterCap2(), drier.WaterCap1()) << "less soluble water is held more easily";

  // Already as dry as the rating's end point: no refrigerant quantity, no division by zero.
  r.SetInitialPPMARI(60.0);
  std::feclearexcept(FE_ALL_EXCEPT);
  drier.UpdateDryingCapacity1(r);
  EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
  EXPECT_NEAR(drier.WaterCap1(), water1, 1e-12);
  EXPECT_FALSE(IsDefined(drier.RefrigCap1()));

  // Without solubility data both values of the point are 0.
  r.SetMaxPPMWater2(0.0);
  drier.UpdateDryingCapacity2(r);
  EXPECT_EQ(drier.WaterCap2(), 0.0);
  EXPECT_EQ(drier.RefrigCap2(), 0.0);
}

TEST(FilterDrier, StorageAndCopies) {
  auto drier = Drier(12.0, 4000.0, 16.0);
  drier->SetProductID("FD 163");
  drier->SetDryingFactor(0.9);
  drier->SetMaxWorkingPressureGauge(46.0);
  drier->SetMaxOperatingTemp(70.0);
  drier->SetMinOperatingTemp(-40.0);
  drier->SetDPDefault(0.07);
  drier->SetCoreWeight(300.0);
  drier->SetAcidCapacity(12.0);

  TDataStorage storage(false, "x");
  drier->SaveToStorage(storage, "S", "D_");
  EXPECT_EQ(storage.ReadDouble("S", "D_MaxOperatingGaugePres", 0.0), 46.0);
  TFilterDrier loaded;
  loaded.LoadFromStorage(storage, "S", "D_");
  EXPECT_EQ(loaded.ProductID(), "FD 163");
  EXPECT_EQ(loaded.ID_1(), 16.0);
  EXPECT_EQ(loaded.k1(), 12.0);
  EXPECT_EQ(loaded.k2(), 4000.0);
  EXPECT_EQ(loaded.DryingFactor(), 0.9);
  EXPECT_EQ(loaded.MaxWorkingPressureGauge(), 46.0);
  EXPECT_EQ(loaded.MaxOperatingTemp(), 70.0);
  EXPECT_EQ(loaded.MinOperatingTemp(), -40.0);
  EXPECT_EQ(loaded.DPDefault(), 0.07);
  EXPECT_EQ(loaded.CoreWeight(), 300.0);
  EXPECT_EQ(loaded.AcidCapacity(), 12.0);

  // Absent limits take their defaults; the other values stay.
  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.MaxWorkingPressureGauge(), 1000.0);
  EXPECT_EQ(loaded.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(loaded.MinOperatingTemp(), -273.15);
  EXPECT_EQ(loaded.DPDefault(), 0.0);
  EXPECT_EQ(loaded.k1(), 12.0);
  EXPECT_EQ(loaded.DryingFactor(), 0.9);
  EXPECT_EQ(loaded.CoreWeight(), 300.0);

  TFilterDrier source;
  source.Assign(*drier);
  source.DP(300.0, 1200.0, 2e-4);
  const auto copy = source.CreateCopy();
  const auto* copied = dynamic_cast<const TFilterDrier*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->k1(), 12.0);
  EXPECT_EQ(copied->ID_1(), 16.0);
  EXPECT_EQ(copied->AcidCapacity(), 12.0);
  EXPECT_GT(source.KvCalculated(), 0.0);
  EXPECT_EQ(copied->KvCalculated(), source.KvCalculated()) << "the Kv of the last drop is copied too";
  EXPECT_EQ(copied->WaterCap1(), 0.0);
}

// A drier behind a constant-drop element that makes the liquid flash gets a two-phase inlet. Its
// viscous term takes the viscosity of that flow, not what the drier's last rating left behind:
// rated with liquid at its inlet before (a point of its performance curve, a change of preferences
// and back), the same line gave another drop than a drier fresh from the catalogue.
class FilterDrierInALine : public test::TWithPropertyLibrary {
protected:
  struct TRated {
    double InletQuality;
    double Drop;  // bar
    double DropWithoutViscosity;
  };
  // The cold room's liquid line: the element, then the drier; calculated once per drop given.
  TRated RateAfter(const std::vector<double>& ElementDropsBar) {
    test::TLineFixture f = test::LineOn(test::R134aColdRoom(*Service), TLineType::ltLiquidLine);
    auto element = std::make_unique<TFixedDPComponent>();
    TFixedDPComponent& cdp = *element;
    f.Line->Add(std::move(element));
    f.Line->Add(test::LiquidLineDrier());
    for (double drop : ElementDropsBar) {
      cdp.SetPressureDrop(drop);
      f.Line->DoCalculate();
    }
    auto& drier = dynamic_cast<TFilterDrier&>(f.Line->Items(1));
    const double drop = drier.PressureDrop();
    const double inertial = drier.DP(drier.m_dot(), drier.Rho(InletSide), 0.0);
    return {drier.X(InletSide), drop, inertial};
  }
};

TEST_F(FilterDrierInALine, AFlashingInletIsRatedWithTheViscosityOfItsFlowWhateverItRatedBefore) {
  const TRated fresh = RateAfter({2.0});
  ASSERT_GT(fresh.InletQuality, 0.0) << "2 bar behind 3 K of subcooling: the liquid flashes";
  ASSERT_LT(fresh.InletQuality, 0.2);
  EXPECT_GT(fresh.Drop, fresh.DropWithoutViscosity * (1.0 + 1e-6)) << "the viscous term counts";
  const struct {
    std::vector<double> Drops;
    const char* Why;
  } cases[] = {
      {{0.1, 2.0}, "rated with liquid at its inlet first"},
      {{2.0, 0.1, 2.0}, "flashing, liquid, flashing again"},
      {{0.5, 2.0}, "a smaller first drop"},
  };
  for (const auto& c : cases) {
    const TRated rated = RateAfter(c.Drops);
    EXPECT_EQ(rated.InletQuality, fresh.InletQuality) << c.Why;
    EXPECT_EQ(rated.Drop, fresh.Drop) << c.Why;
  }
}

} // namespace
} // namespace fp
