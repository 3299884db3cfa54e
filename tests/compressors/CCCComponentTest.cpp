/*
 * Checks how a compressor product matches a wanted capacity, calculates, stores and copies
 * results, and derives its supply and speed. Products are built in memory from constant sets, so
 * the tests expect a step to deliver exactly its given capacity. A test shapes the product, calls
 * MatchCapacity or CalculateCapacity, and then reads ActiveResult and CapResult, which those calls
 * leave behind on the product.
 */
#include "compressors/CCCComponent.h"

#include <gtest/gtest.h>

#include "compressors/CompressorTestSupport.h"

namespace fp::test {
namespace {

// A variable-speed product (VSD) with main steps of the given capacities at 30, 45 ... Hz
// (1800, 2700 ... rpm), and an optional economizer step.
std::unique_ptr<TCCComponent> VariableSpeedProduct(TTestDatabase& Db, std::initializer_list<double> Capacities,
                                                   bool WithEconomizer = false) {
  auto product = std::make_unique<TCCComponent>();
  product->SetProductID("VS 100");
  product->Refrigerant = "R404A";
  product->CapacityControl = TCapacityControl::ccVariableSpeed;
  auto c = std::make_unique<TCompressor>();
  c->CapacityControl = TCapacityControl::ccVariableSpeed;
  c->PowerSupply = TPowerSupply::psVSD;
  double frequency = 15.0;
  for (double q : Capacities) {
    frequency += 15.0;
    c->GetCapacitySteps(TCapacityStepKind::cskMain).Add(Db.Step(ConstantSet(q, q / 3.0, frequency * 60.0, frequency)));
  }
  if (WithEconomizer) {
    // The 12000 is above every main capacity used in these tests, so a result over 10000 can only
    // come from the economizer step.
    auto set = ConstantSet(12000.0, 4000.0, 0.0, 0.0);
    set->Polynomials.T_int[0] = 10.0;
    c->GetCapacitySteps(TCapacityStepKind::cskEconomizer).Add(Db.Step(std::move(set), TCapacityStepKind::cskEconomizer));
    product->Economizer = true;
  }
  product->AddCompressor(std::move(c));
  return product;
}

class CCComponentTest : public TWithRatingCycle {};

TEST_F(CCComponentTest, MatchCapacityOnThreeSpeedSteps) {
  auto product = VariableSpeedProduct(Db, {4000.0, 6000.0, 9000.0});
  struct TCase {
    double Wanted;
    TCapacityControlResult Result;
    int Low, High;
    // Fraction of the way from the low to the high step; -1 marks a case without interpolation,
    // whose factor is not checked.
    double Factor;
    const char* Why;
  };
  // The factor is (wanted - low) / (high - low): for 7000 that is (7000 - 6000) / (9000 - 6000) =
  // 1/3. Outside the range both indices name the same end step, 0 below and 2 above.
  for (const TCase& c : {TCase{7000.0, TCapacityControlResult::ccrMatch, 1, 2, 1.0 / 3.0, "between 6 and 9 kW"},
                         TCase{5000.0, TCapacityControlResult::ccrMatch, 0, 1, 0.5, "between 4 and 6 kW"},
                         TCase{3000.0, TCapacityControlResult::ccrOnOff, 0, 0, -1.0, "below the smallest step"},
                         TCase{10000.0, TCapacityControlResult::ccrMax, 2, 2, -1.0, "above the largest step"}}) {
    // No step has index -9, so an index that MatchCapacity left alone would show up.
    int low = -9, high = -9;
    double pct = -1.0;
    const TCapacityControlResult result = product->MatchCapacity(c.Wanted, *Cycle, low, high, pct, false, false, false);
    EXPECT_EQ(result, c.Result) << c.Why;
    EXPECT_EQ(low, c.Low) << c.Why;
    EXPECT_EQ(high, c.High) << c.Why;
    if (c.Factor >= 0.0) {
      EXPECT_NEAR(product->InterpolationFac, c.Factor, 1e-9) << c.Why;
      EXPECT_EQ(product->ActiveResult, ActiveResultInterpolated);
      EXPECT_NEAR(product->CapResult()->Qe, c.Wanted, 1e-6) << c.Why;
      EXPECT_NEAR(pct, product->CapacityPct(), 1e-12);
    }
  }
  // 7 kW: a third of the way from 45 to 60 Hz, of 60 Hz at the largest step.
  int low, high;
  double pct;
  product->MatchCapacity(7000.0, *Cycle, low, high, pct, false, false, false);
  EXPECT_NEAR(pct, 100.0 * 50.0 / 60.0, 1e-9);
}

TEST_F(CCComponentTest, FixedSpeedMatchIsOnOffOrMax) {
  auto product = VariableSpeedProduct(Db, {6000.0});
  product->CapacityControl = TCapacityControl::ccFixedSpeed;
  int low = -9, high = -9;
  double pct = 0.0;
  // Less than the only step's 6000 means switching on and off at 100 %; a demand of exactly 6000
  // already counts as the maximum, as the second call shows.
  EXPECT_EQ(product->MatchCapacity(5000.0, *Cycle, low, high, pct, false, false, false), TCapacityControlResult::ccrOnOff);
  EXPECT_EQ(pct, 100.0);
  EXPECT_EQ(low, -9) << "indices stay";
  EXPECT_EQ(product->MatchCapacity(6000.0, *Cycle, low, high, pct, false, false, false), TCapacityControlResult::ccrMax);
}

TEST_F(CCComponentTest, DCProductsScaleByTheirSpeed) {
  // Steps of a DC product carry speeds but no supply frequencies.
  auto product = VariableSpeedProduct(Db, {4000.0, 8000.0});
  product->CapacityControl = TCapacityControl::ccSelectableSpeed;
  TCapacityStepList& steps = *product->MainCoeffLimitsList();
  // The helper gave the steps supply frequencies, so they are cleared here. UpdateCapacitySteps
  // has to follow, to bring the list in line with the changed steps and the DC supply.
  steps[0].CoeffLimit().Coeff->Frequency = 0.0;
  steps[1].CoeffLimit().Coeff->Frequency = 0.0;
  steps.UpdateCapacitySteps(TPowerSupply::psDC, 0, 0, 0, 0, false);
  EXPECT_EQ(product->PowerSupply(), TPowerSupply::psDC);
  int low, high;
  double pct;
  EXPECT_EQ(product->MatchCapacity(6000.0, *Cycle, low, high, pct, false, false, false), TCapacityControlResult::ccrMatch);
  // 6000 is halfway between 4000 and 8000, so the speed is 1800 + 450 = 2250 rpm, which is 83.3 %
  // of 2700.
  EXPECT_NEAR(pct, 100.0 * (1800.0 + 900.0 * 0.5) / 2700.0, 1e-9) << "by speed";
  EXPECT_EQ(product->ProductIDRefrigerant(), "VS 100, R404A, 1800");
  EXPECT_EQ(product->UniqueSelectionID(), "VS 100,,R404A,0,,1800");
}

TEST_F(CCComponentTest, EconomizerOutsideItsEnvelopeShowsNoEarlierFigures) {
  auto product = VariableSpeedProduct(Db, {4000.0, 6000.0}, true);
  EXPECT_TRUE(product->ActiveEconomizer());
  // Starts as true so that the false below proves the call wrote it.
  bool numError = true;
  EXPECT_TRUE(product->CalculateCapacity(*Cycle, 0, false, true, false, numError));
  EXPECT_FALSE(numError);
  EXPECT_EQ(product->ActiveResult, ActiveResultEconomizer) << "an active economizer whatever the index";
  EXPECT_GT(product->CapResult()->Qe, 10000.0);
  EXPECT_EQ(product->CurrentCoeffLimit, product->EconomizerCoeffLimit());

  // The base product has no envelope check of its own: every checked point fails.
  EXPECT_FALSE(product->CalculateCapacity(*Cycle, 0, true, true, false, numError));
  // The first call left more than 10000 here, so zero shows that a failed calculation clears the
  // economizer result instead of keeping the old one.
  EXPECT_EQ(product->EconomizerResult()->Qe, 0.0);
  EXPECT_TRUE(product->CalculateCapacity(*Cycle, 0, true, true, true, numError)) << "errors ignored";
  EXPECT_GT(product->EconomizerResult()->Qe, 10000.0);

  // With the economizer ignored the index counts again: 1 picks the 6000 step, and a failing check
  // clears that result as well.
  product->IgnoreEconomizer = true;
  EXPECT_TRUE(product->CalculateCapacity(*Cycle, 1, false, true, false, numError));
  EXPECT_EQ(product->ActiveResult, 1);
  EXPECT_NEAR(product->CapResult()->Qe, 6000.0, 1e-6);
  EXPECT_FALSE(product->CalculateCapacity(*Cycle, 1, true, true, false, numError));
  EXPECT_EQ(product->CapResult()->Qe, 0.0) << "initialised";
}

TEST_F(CCComponentTest, StoreAndRestoreTheShownResult) {
  auto product = VariableSpeedProduct(Db, {4000.0, 6000.0});
  bool numError;
  product->CalculateCapacity(*Cycle, 1, false, false, false, numError);
  product->AddWarning(5, 1.0, 2.0);
  product->StoreCurrentResult();
  EXPECT_TRUE(product->WarnValue().Empty());
  // Overwrites the 6000 with zero, so that the figure seen after the restore can only come from
  // the store.
  product->CalculateCapacity(*Cycle, 1, true, false, false, numError);  // fails, initialises
  EXPECT_EQ(product->CapResult()->Qe, 0.0);
  product->RestoreCurrentResult();
  EXPECT_NEAR(product->CapResult()->Qe, 6000.0, 1e-6);
  EXPECT_TRUE(product->WarnValue().HasWarning(5));
}

TEST_F(CCComponentTest, CopiesAreIndependentProductsOfTheirClass) {
  auto product = VariableSpeedProduct(Db, {4000.0, 6000.0});
  product->Model_Number = "M-1";
  product->CodeNumbers().Add("100-2000");
  product->Countries().Add("DE");
  product->NeedPassword = true;
  product->UserNameAndPassword().Add(std::make_unique<TUserNameAndPassword>("Anna", "Secret"));
  product->IgnoreEconomizer = true;
  bool numError;
  product->CalculateCapacity(*Cycle, 1, false, false, false, numError);
  std::unique_ptr<TCCComponent> copy = product->CreateCCCopy();
  EXPECT_EQ(copy->ClassName(), "TCCComponent");
  EXPECT_EQ(copy->Model_Number, "M-1");
  EXPECT_EQ(copy->CodeNumbers()[0], "100-2000");
  EXPECT_EQ(copy->Countries()[0], "DE");
  EXPECT_FALSE(copy->IgnoreEconomizer) << "ignore flags are not copied";
  EXPECT_EQ(copy->ActiveResult, 1);
  EXPECT_NEAR(copy->CapResult()->Qe, 6000.0, 1e-6);
  EXPECT_TRUE(copy->ValidUserNameAndPassword("ANNA", "secret"));
  EXPECT_FALSE(copy->ValidUserNameAndPassword("Anna", ""));
  // Moves the copy to its 4000 step; if the two products shared a result object, the original
  // would change too.
  copy->CalculateCapacity(*Cycle, 0, false, false, false, numError);
  EXPECT_NEAR(product->CapResult()->Qe, 6000.0, 1e-6) << "the original keeps its result";

  // Taking over another product's pack drops the pair of the replaced one.
  EXPECT_NE(product->CurrentCoeffLimit, nullptr);
  // CurrentCoeffLimit refers to a step of the product's own pack, which Assign replaces, so it has
  // to become null rather than point at the old step.
  product->Assign(*copy);
  EXPECT_EQ(product->CurrentCoeffLimit, nullptr);
}

TEST(CCComponentSupplyTest, SpeedsAndSuppliesFromTheProductData) {
  TTestDatabase db;
  auto product = VariableSpeedProduct(db, {4000.0});
  product->CapacityControl = TCapacityControl::ccFixedSpeed;
  // With the step's own speed at zero, Speed has to fall back on the supply: 2900 at 50 Hz, 3500
  // at 60 Hz, and 0 in the other two cases.
  product->MainCoeffLimitsList()->MaxCap().Coeff->Speed = 0.0;
  struct TCase {
    int Frequency, DLLP;
    TPowerSupply Supply;
    double Speed;
    const char* IdEnd;
  };
  for (const TCase& c : {TCase{50, 13, TPowerSupply::ps50Hz, 2900.0, ",50"}, TCase{60, 13, TPowerSupply::ps60Hz, 3500.0, ",60"},
                         TCase{55, 13, TPowerSupply::psUndefined, 0.0, ",0"}, TCase{50, 1920, TPowerSupply::psDC, 0.0, ",0"}}) {
    // Back to undefined, so that PowerSupply works it out again from Frequency and DLLP and the
    // case before cannot decide this one. Code 1920 gives DC even though the frequency says 50.
    product->SetPowerSupply(TPowerSupply::psUndefined);
    product->Frequency = c.Frequency;
    product->DLLP = c.DLLP;
    EXPECT_EQ(product->PowerSupply(), c.Supply) << c.Frequency << " Hz, code " << c.DLLP;
    EXPECT_EQ(product->Speed(0), c.Speed);
    EXPECT_TRUE(product->UniqueSelectionID().ends_with(c.IdEnd)) << product->UniqueSelectionID();
  }
  EXPECT_FALSE(product->HasVarSelSpeed());
  EXPECT_FALSE(product->Manifold());
  product->SetProductFamily("rjx");
  EXPECT_TRUE(product->GetHeatingPoly());
}

} // namespace
} // namespace fp::test
