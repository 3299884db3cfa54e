#include "equations/CTXV.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LiquidLineTestSupport.h"
#include "ValveTestSupport.h"
#include "model/CDataStorage.h"
#include "model/UModelSettings.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

using LT = TLineType;
using test::Codes;

// A TXV whose standard conditions can be read, with the line state settable.
class TTXVProbe : public test::TWithLineState<TTXV> {
public:
  double dP_std_cust() const { return FdP_std_cust; }
  double Fac_subcooling() const { return FFac_subcooling; }
  double Fac_pressuredrop() const { return FFac_pressuredrop; }
};

// Coefficients with every term present, so that a form that reads a coefficient it should not
// shows.
constexpr TTXVCoeffArray AllTerms{5.0, 0.01, 0.02, 0.03, 0.001, 0.002, 0.0003, 0.0001, 0.00002, 0.00001, 0.5};

TEST(TXV, NewValveAndCopies) {
  TTXV valve;
  EXPECT_EQ(valve.ClassName(), "TTXV");
  EXPECT_TRUE(valve.IsExpansionDevice());
  EXPECT_EQ(valve.NominalSubCooling(), 4.0);
  EXPECT_EQ(valve.OpeningSuperheat(), 6.0);
  EXPECT_EQ(valve.EqnType(), 0);

  valve.SetProductID("TX 2-1.5");
  valve.SetKv_100(0.3);
  valve.SetMinCapacityPct(10.0);
  valve.SetSubTypeID("TX2");
  valve.SetOrificeSize("1.5");
  valve.SetRange("N");
  valve.SetOrificeType("exchangeable");
  valve.SetBalancedPort("yes");
  valve.SetBiflowOption("no");
  valve.SetStdRefrigerant("R404A");
  valve.SetCoeff(AllTerms);
  valve.SetEqnType(2);
  valve.SetNominalSubCooling(1.0);
  valve.SetOpeningSuperheat(4.0);

  const auto checkCopy = [](const TTXV& copy, const char* How) {
    EXPECT_EQ(copy.ProductID(), "TX 2-1.5") << How;
    EXPECT_EQ(copy.Kv_100(), 0.3) << How;
    EXPECT_EQ(copy.MinCapacityPct(), 10.0) << How;
    EXPECT_EQ(copy.SubTypeID(), "TX2") << How;
    EXPECT_EQ(copy.OrificeSize(), "1.5") << How;
    EXPECT_EQ(copy.Range(), "N") << How;
    EXPECT_EQ(copy.OrificeType(), "exchangeable") << How;
    EXPECT_EQ(copy.BalancedPort(), "yes") << How;
    EXPECT_EQ(copy.BiflowOption(), "no") << How;
    EXPECT_EQ(copy.StdRefrigerant(), "R404A") << How;
    EXPECT_EQ(copy.Coeff(), AllTerms) << How;
    EXPECT_EQ(copy.EqnType(), 2) << How;
    EXPECT_EQ(copy.NominalSubCooling(), 1.0) << How;
    EXPECT_EQ(copy.OpeningSuperheat(), 4.0) << How;
  };
  const auto copy = valve.CreateCopy();
  ASSERT_NE(dynamic_cast<const TTXV*>(copy.get()), nullptr);
  checkCopy(dynamic_cast<const TTXV&>(*copy), "copied");

  TDataStorage storage(false, "x");
  valve.SaveToStorage(storage, "S", "T_");
  EXPECT_EQ(storage.ReadInteger("S", "T_EqnType", 0), 2);
  TTXV loaded;
  loaded.LoadFromStorage(storage, "S", "T_");
  checkCopy(loaded, "stored and loaded");

  // A file of an older build without these keys.
  loaded.LoadFromStorage(storage, "Missing", "");
  EXPECT_EQ(loaded.StdRefrigerant(), "");
  EXPECT_EQ(loaded.Coeff(), TTXVCoeffArray{});
  EXPECT_EQ(loaded.EqnType(), 0);
  EXPECT_EQ(loaded.NominalSubCooling(), 0.0);
  EXPECT_EQ(loaded.OpeningSuperheat(), 0.0);
}

TEST(TXV, OrificeSizesOrderTheCandidates) {
  struct Case {
    const char *Own, *Other;
    int Result;
    const char* Why;
  } cases[] = {
      {"1.5", "1.5", 0, "equal sizes"},
      {"2", "1.5", 1, "larger"},
      {"1.5", "2", -1, "smaller"},
      {"1,5", "1.5", -1, "a comma is no decimal separator here: the text counts as -1"},
      {"1.5", "1,5", 1, "the other text counts as -1"},
      {"", "x", 0, "neither is a number"},
      {"0.5", "", 1, "against no size"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TTXV::CompareOrificeSize(c.Own, c.Other), c.Result) << c.Why;

  TTXV small;
  small.SetOrificeSize("1,5");
  small.SetKv_100(9.0);
  TTXV large;
  large.SetOrificeSize("1.5");
  large.SetKv_100(1.0);
  EXPECT_LT(small.Compare(large), 0) << "by orifice size before Kv";
  TTXV sameSize;
  sameSize.SetOrificeSize("1.50");
  sameSize.SetKv_100(2.0);
  EXPECT_LT(large.Compare(sameSize), 0) << "equal sizes fall to the basic-valve order (Kv_100)";
  EXPECT_GT(sameSize.Compare(large), 0);
}

class TXVInALiquidLine : public test::TInR134aLiquidLine {
protected:
  // The rating refrigerant's own properties, for the hand calculations.
  void SetUp() override {
    test::TInR134aLiquidLine::SetUp();
    if (HasFatalFailure())
      return;
    Standard = Service->CreateRefrigerantWrapper();
    Standard->SetRNumber("R134a");
  }
  void TearDown() override {
    Standard.Reset();
    test::TInR134aLiquidLine::TearDown();
  }
  std::unique_ptr<TTXVProbe> Valve(int EqnType, const TTXVCoeffArray& Coeff, const char* StdRefrigerant = "R134a") {
    auto valve = std::make_unique<TTXVProbe>();
    valve->SetStdRefrigerant(StdRefrigerant);
    valve->SetEqnType(EqnType);
    valve->SetCoeff(Coeff);
    valve->CalculationStart(*System, LT::ltLiquidLine);
    return valve;
  }
  static void Rate(TTXV& Valve) {
    Valve.CalculationInit();
    Valve.CalcCap(false);
  }

  TRefrigWrapperHandle Standard;
};

TEST_F(TXVInALiquidLine, TakesThePlantFromTheCycle) {
  auto valve = Valve(1, {10.0});
  EXPECT_EQ(valve->Qe_wanted(), System->Qe());
  EXPECT_NEAR(valve->Qe_wanted(), 10000.0, 1e-6);
  EXPECT_NEAR(valve->P(InletSide), System->OperatingConditions().CondOpCond().Pc() / 1e5, 1e-9);
  EXPECT_NEAR(valve->P(OutletSide), System->OperatingConditions().EvapOpCond().Pe() / 1e5, 1e-9);
}

TEST_F(TXVInALiquidLine, CapacityEquationForms) {
  const double dP = (Standard->PDewT(313.15) - Standard->PDewT(263.15)) / 1e5;
  const double x = std::log(dP);
  const double t = -10.0;
  const auto& a = AllTerms;
  const double polynomial = a[0] + a[1] * x + a[2] * t + a[3] * x * x + a[4] * t * t + a[5] * x * t +
                            a[6] * x * x * x + a[7] * t * t * t + a[8] * x * t * t + a[9] * x * x * t;
  const double rational = (a[0] + a[2] * x + a[4] * t + a[6] * x * x + a[8] * t * t + a[10] * x * t) /
                          (1.0 + a[1] * x + a[3] * t + a[5] * x * x + a[7] * t * t + a[9] * x * t);
  const double third = (a[0] + a[1] * x + a[2] * x * x + a[3] * x * x * x + a[4] * t + a[5] * t * t) /
                       (1.0 + a[6] * x + a[7] * t + a[8] * t * t + a[9] * t * t * t);
  struct Case {
    int EqnType;
    double kW;
    const char* Why;
  } cases[] = {
      {1, polynomial, "the cubic polynomial in ln(DP) and Te"},
      {2, rational, "the rational form, the only one with a10"},
      {0, third, "0 is the third form"},
      {3, third, "3 is the third form"},
      {7, third, "any other value is the third form"},
  };
  for (const auto& c : cases) {
    auto valve = Valve(c.EqnType, AllTerms);
    Rate(*valve);
    EXPECT_NEAR(valve->dP_std_cust(), dP, 1e-9) << c.Why;
    EXPECT_NEAR(valve->Qe_txv_std_nom(), 1000.0 * c.kW, 1e-9) << c.Why;
  }
  // The third form ignores a10.
  TTXVCoeffArray withoutA10 = AllTerms;
  withoutA10[10] = 0.0;
  auto valve = Valve(0, withoutA10);
  Rate(*valve);
  EXPECT_NEAR(valve->Qe_txv_std_nom(), 1000.0 * third, 1e-9);
}

TEST_F(TXVInALiquidLine, RatedInItsOwnRefrigerantAtItsNominalSubcoolingItGivesItsCatalogueCapacity) {
  auto valve = Valve(1, {12.0});
  valve->SetNominalSubCooling(3.0);  // the plant's 2 + 1 K
  std::feclearexcept(FE_ALL_EXCEPT);
  Rate(*valve);
  EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0);
  EXPECT_TRUE(valve->ErrValue().Empty());
  EXPECT_NEAR(valve->Qe_txv_std_nom(), 12000.0, 1e-9);
  EXPECT_NEAR(valve->Fac_subcooling(), 1.0, 1e-12);
  EXPECT_NEAR(valve->Fac_pressuredrop(), 1.0, 1e-12) << "no line losses";
  EXPECT_NEAR(valve->Qe_txv_std_cust(), 12000.0, 1e-9);
  // The plant's liquid is compressed a little above saturation: within 0.2 %.
  EXPECT_NEAR(valve->Qe_txv_cust_cust() / 12000.0, 1.0, 2e-3);
  EXPECT_EQ(valve->MaxCapacity(), valve->Qe_txv_cust_cust());
  EXPECT_NEAR(valve->CapacityPct(), 100.0 * valve->Qe_wanted() / valve->MaxCapacity(), 1e-9)
      << "the load is the same in either refrigerant";
  EXPECT_TRUE(valve->WarnValue().Empty()) << "10 kW on a 12 kW valve";
}

TEST_F(TXVInALiquidLine, SubcoolingAndLineLosses) {
  // Nominal 4 K against the plant's 3 K; then 0.5 bar lost before and 0.3 bar after the valve.
  const double Tbub = 313.15;
  const double h1 = Standard->HDewT(263.15);
  const double factorSubcooling = std::sqrt(Standard->VBubT(Tbub - 4.0) / Standard->VBubT(Tbub - 3.0)) *
                                  (h1 - Standard->HBubT(Tbub - 3.0)) / (h1 - Standard->HBubT(Tbub - 4.0));
  const double dP = (Standard->PDewT(Tbub) - Standard->PDewT(263.15)) / 1e5;
  struct Case {
    double LostBefore, LostAfter;
    const char* Why;
  } cases[] = {{0.0, 0.0, "no line losses"}, {0.5, 0.3, "pressure lost in the liquid line and in the distributor"}};
  for (const auto& c : cases) {
    auto valve = Valve(1, {12.0});
    const double P1 = valve->P(InletSide) - c.LostBefore;
    const double P2 = valve->P(OutletSide) + c.LostAfter;
    valve->SetState(valve->Rho(InletSide), P1, P2);
    Rate(*valve);
    ASSERT_TRUE(valve->ErrValue().Empty()) << c.Why;
    const double factorLosses = std::sqrt((dP - c.LostBefore - c.LostAfter) / dP);
    EXPECT_NEAR(valve->Fac_subcooling(), factorSubcooling, 1e-12) << c.Why;
    EXPECT_NEAR(valve->Fac_pressuredrop(), factorLosses, 1e-12) << c.Why;
    EXPECT_NEAR(valve->Qe_txv_std_cust(), 12000.0 * factorSubcooling * factorLosses, 1e-9) << c.Why;
    // Back to the plant by capacity ~ sqrt(rho DP) Dh, with the valve's own pressure drop.
    const double plant = std::sqrt(valve->Rho(InletSide) * (P1 - P2)) * (System->H(1) - valve->H(InletSide));
    const double standard = std::sqrt(1.0 / Standard->VBubT(Tbub - 3.0) * (dP - c.LostBefore - c.LostAfter)) *
                            (h1 - Standard->HBubT(Tbub - 3.0));
    EXPECT_NEAR(valve->Qe_txv_cust_cust(), valve->Qe_txv_std_cust() * plant / standard, 1e-9) << c.Why;
  }
  EXPECT_LT(factorSubcooling, 1.0) << "less subcooling than in the rating: less capacity";
}

TEST_F(TXVInALiquidLine, CondensingTemperatureReference) {
  // The third form with a1 only: the capacity gives ln(DP) back.
  auto dPOf = [](const TTXV& Valve) { return std::exp((Valve.Qe_txv_std_nom() / 1000.0 - 10.0) / 2.0); };
  auto rating = Service->CreateRefrigerantWrapper();
  rating->SetRNumber("R407C");
  const double Pe = rating->PDewT(263.15);
  struct Case {
    TTcReference Reference;
    double Pc;
    const char* Why;
  } cases[] = {
      {TTcReference::tcrDew, rating->PDewT(313.15), "dew point at Tc"},
      {TTcReference::tcrMid, (rating->PDewT(313.15) + rating->PBubT(313.15)) / 2.0, "mean of dew and bubble pressure"},
      {TTcReference::tcrBub, rating->PBubT(313.15), "bubble point at Tc"},
  };
  for (const auto& c : cases) {
    System->OperatingConditions().CondOpCond().SetTcReference(c.Reference);
    System->OperatingConditions().CondOpCond().SetTc(313.15);
    ASSERT_TRUE(System->CycleCalculation(LT::ltLiquidLine, nullptr, -1.0));
    auto valve = Valve(0, {10.0, 2.0}, "R407C");
    Rate(*valve);
    ASSERT_TRUE(valve->ErrValue().Empty()) << c.Why;
    EXPECT_NEAR(dPOf(*valve), (c.Pc - Pe) / 1e5, 1e-9) << c.Why;
  }
  EXPECT_GT(rating->PBubT(313.15) - rating->PDewT(313.15), 1e5) << "a blend with glide tells the three apart";
}

TEST_F(TXVInALiquidLine, OverloadAndSmallestLoad) {
  struct Case {
    double kW, MinCapacityPct;
    std::vector<int> Warnings;
    const char* Why;
  } cases[] = {
      {8.0, 0.0, {TExpansionValve::WarnCapacityTooSmall}, "10 kW on an 8 kW valve"},
      {40.0, 30.0, {TExpansionValve::WarnLoadBelowMinimum}, "10 kW on a 40 kW valve that needs 30 %"},
      {12.0, 30.0, {}, "within the range"},
  };
  for (const auto& c : cases) {
    auto valve = Valve(1, {c.kW});
    valve->SetMinCapacityPct(c.MinCapacityPct);
    Rate(*valve);
    EXPECT_EQ(Codes(valve->WarnValue()), c.Warnings) << c.Why;
    EXPECT_NEAR(valve->MinCapacity(), valve->MaxCapacity() * c.MinCapacityPct / 100.0, 1e-9) << c.Why;
  }
}

TEST_F(TXVInALiquidLine, WhatCannotBeRatedIsAnErrorOfTheValve) {
  struct Case {
    const char* StdRefrigerant;
    double LostBefore;
    const char* Why;
  } cases[] = {
      {"", 0.0, "no rating refrigerant"},
      {"R999", 0.0, "a rating refrigerant the library does not offer"},
      {"R134a", 9.0, "line losses larger than the pressure difference"},
  };
  for (const auto& c : cases) {
    auto valve = Valve(1, {12.0}, c.StdRefrigerant);
    valve->SetState(valve->Rho(InletSide), valve->P(InletSide) - c.LostBefore, valve->P(OutletSide));
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_NO_THROW(Rate(*valve)) << c.Why;
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
    EXPECT_TRUE(valve->ErrValue().HasWarning(ErrorCalculatingComponent)) << c.Why;
    for (double value : {valve->CapacityPct(), valve->MaxCapacity(), valve->MinCapacity(), valve->Qe_txv_std_nom(),
                         valve->Qe_txv_std_cust(), valve->Qe_txv_cust_cust()})
      EXPECT_TRUE(std::isfinite(value)) << c.Why;
  }
}

} // namespace
} // namespace fp
