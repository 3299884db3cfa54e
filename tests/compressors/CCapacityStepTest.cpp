/*
 * Checks how a compressor step turns polynomial figures into capacity, power and temperatures at
 * the plant's conditions, and how steps are ordered, filled in and averaged for a pack. Results
 * and step lists are tested with plain numbers first. The CapacityStepTest cases then compute a
 * cycle on real refrigerant data and pass it to CalculateStep, which fills the step's CapResult()
 * and reports failure through an error flag. Economizer steps also solve for an intermediate
 * pressure, and a failed step ends the run over its list.
 */
#include "compressors/CCapacityStep.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "compressors/CompressorTestSupport.h"
#include "properties/UFloatGuard.h"

namespace fp::test {
namespace {

// ---- results and their averaging ----

TEST(CapacityStepResultTest, InitAssignAndCOP) {
  TCapacityStepResult r;
  r.Qe = 5.0;
  r.Qe_star = 6.0;
  r.H2_is = 7.0;
  r.Speed = 2900.0;
  r.Frequency = 50.0;
  r.UseTDisc = true;
  // Init clears the calculated figures but keeps the speed, the frequency and UseTDisc, so these
  // need not be set again before a new calculation.
  r.Init();
  EXPECT_EQ(r.Qe, 0.0);
  EXPECT_EQ(r.Qe_star, 0.0);
  EXPECT_EQ(r.Speed, 2900.0);
  EXPECT_EQ(r.Frequency, 50.0);
  EXPECT_TRUE(r.UseTDisc);

  TCapacityStepResult source;
  source.Qe = 1000.0;
  source.Qc = 1300.0;
  source.Qe_star = 1100.0;
  source.Qc_star = 1400.0;
  source.H2_is = 4e5;
  source.W_comp = 300.0;
  TCapacityStepResult copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Qe, 1000.0);
  EXPECT_EQ(copy.Qe_star, 0.0) << "not copied";
  EXPECT_EQ(copy.Qc_star, 0.0);
  EXPECT_EQ(copy.H2_is, 0.0);
  // The 100 W is added to the compressor power: 1000 / (300 + 100) = 2.5 and 1300 / 400 = 3.25.
  copy.UpdateCOP(100.0);
  EXPECT_DOUBLE_EQ(copy.COP, 2.5);
  EXPECT_DOUBLE_EQ(copy.COPH, 3.25);
  // With no compressor power the ratios get fixed values, 0 for cooling and 1 for heating, even
  // though the 100 W is still passed in.
  copy.W_comp = 0.0;
  copy.UpdateCOP(100.0);
  EXPECT_EQ(copy.COP, 0.0);
  EXPECT_EQ(copy.COPH, 1.0);
}

TEST(CapacityStepResultTest, PackMeansAreMassWeightedAndCorrected) {
  TCapacityStepResult a, b;
  a.Qe = 4000.0;
  a.W_comp = 1000.0;
  a.m_comp = 0.01;
  a.T_disc = 340.0;
  a.Te = 263.15;
  a.fQ = 0.1;
  a.Speed = 3000.0;
  b.Qe = 12000.0;
  b.W_comp = 3000.0;
  b.m_comp = 0.03;
  b.T_disc = 360.0;
  b.Te = 263.15;
  b.fQ = 0.1;
  b.Speed = 6000.0;
  TCapacityStepResult pack;
  pack.AddResult(a, true);
  pack.AddResult(b, false);
  TPolyCorrectionFactors f;
  f.T_corr = 1.01;
  f.Q_corr = 0.95;
  f.P_corr = 1.05;
  pack.CalcMean(0.0, f);
  // The flows 0.01 and 0.03 weight the temperatures to 355 K, and T_corr makes that 358.55 K. A
  // plain mean would start from 350 K. Te gets no such correction.
  EXPECT_NEAR(pack.T_disc, (340.0 * 0.01 + 360.0 * 0.03) / 0.04 * 1.01, 1e-9);
  EXPECT_NEAR(pack.Te, 263.15, 1e-9);
  EXPECT_NEAR(pack.Qe, 16000.0 * 0.95, 1e-9);
  EXPECT_NEAR(pack.W_comp, 4000.0 * 1.05, 1e-9);
  // The share fQ of the power does not reach Qc, so 0.9 of it counts: 15200 + 4200 * 0.9 = 18980
  // W.
  EXPECT_NEAR(pack.Qc, pack.Qe + pack.W_comp * 0.9, 1e-9);
  EXPECT_EQ(pack.Speed, 3000.0) << "the lead compressor's speed";

  // Compressors that all failed have no flow to weight with: the means stay numbers.
  TCapacityStepResult failed;
  // A default result has no mass flow, so without a guard the weighted mean would be 0 / 0, which
  // is NaN.
  failed.AddResult(TCapacityStepResult(), true);
  failed.CalcMean(0.0, TPolyCorrectionFactors());
  EXPECT_EQ(failed.T_disc, 0.0);
  EXPECT_EQ(failed.Te, 0.0);
  EXPECT_FALSE(std::isnan(failed.fQ));
}

// ---- the step list's ordering and speeds ----

std::unique_ptr<TCapacityStep> StepAt(TTestDatabase& Db, double Speed, double Frequency) {
  return Db.Step(ConstantSet(1000.0, 300.0, Speed, Frequency));
}

TEST(CapacityStepListTest, OrdersBySpeedAndFillsMissingFrequencies) {
  TTestDatabase db;
  TCapacityStepList list;
  list.Add(StepAt(db, 5400.0, 90.0));
  list.Add(StepAt(db, 1800.0, 30.0));
  list.Add(StepAt(db, 3600.0, 0.0));
  // A frequency of 0 counts as missing. The steps come out as 1800, 3600, 5400, and the middle one
  // gets 30 + (3600 - 1800) / (5400 - 1800) * 60 = 60 Hz. Capacity becomes the speed over the
  // largest speed, here 1800 / 5400 for the first step.
  list.UpdateCapacitySteps(TPowerSupply::psVSD, 0, 0, 0, 0, true);
  EXPECT_EQ(list[0].Speed, 1800.0);
  EXPECT_EQ(list[2].Speed, 5400.0);
  EXPECT_EQ(list.MinSpeed, 1800.0);
  EXPECT_EQ(list.MaxFreq, 90.0);
  EXPECT_NEAR(list[1].Frequency, 60.0, 1e-12) << "interpolated over the speed";
  EXPECT_NEAR(list[0].CoeffLimit().Coeff->Capacity, 1.0 / 3.0, 1e-12);
  EXPECT_EQ(list[2].CoeffLimit().Coeff->Capacity, 1.0);
  EXPECT_TRUE(list[1].HeatingPoly);
}

TEST(CapacityStepListTest, SpeedsMissingAtSixtyHertzAreNominal) {
  TTestDatabase db;
  TCapacityStepList list;
  list.Add(StepAt(db, 0.0, 0.0));
  list.Add(StepAt(db, 0.0, 0.0));
  // Both steps end up at 3500, so interpolating over the speed would divide by zero; the larger of
  // 55 and 60 Hz is taken instead.
  list.UpdateCapacitySteps(TPowerSupply::ps60Hz, 0, 0, 55.0, 60.0, false);
  EXPECT_EQ(list[0].Speed, 3500.0);
  EXPECT_EQ(list[1].Speed, 3500.0);
  EXPECT_EQ(list[1].Frequency, 60.0) << "equal speeds: the largest frequency";
  EXPECT_EQ(list[0].CoeffLimit().Coeff->Capacity, 1.0) << "no speeds to rank by";

  TCapacityStepList single;
  single.Add(StepAt(db, 2900.0, 0.0));
  single.UpdateCapacitySteps(TPowerSupply::ps50Hz, 0, 0, 0, 50.0, false);
  EXPECT_EQ(single[0].CoeffLimit().Coeff->Capacity, 1.0);
  EXPECT_EQ(single.MinSpeed, single.MaxSpeed);
  EXPECT_EQ(single[0].Frequency, 50.0);
  EXPECT_FALSE(single.ASERCOMCertified()) << "uncertified data";
  // An empty list has no uncertified step, so it counts as certified.
  EXPECT_TRUE(TCapacityStepList().ASERCOMCertified());
}

// ---- calculations on real refrigerant properties ----

class CapacityStepTest : public TWithPropertyLibrary {
protected:
  // R404A at -10/40 degC with the 10 K superheat and no subcooling the constant sets are rated at.
  std::unique_ptr<TCompressorCycle> RatingCycle(double TeC = -10.0, double TcC = 40.0) {
    TCycleInput in;
    in.TeC = TeC;
    in.TcC = TcC;
    return CalculatedCycle(*Service, in);
  }
  // GoogleTest builds a new fixture for each test, so envelopes and sets added here are not shared
  // between tests.
  TTestDatabase Db;
};

TEST_F(CapacityStepTest, AtTheRatingConditionsTheStepGivesThePolynomialFigures) {
  auto cycle = RatingCycle();
  auto step = Db.Step(ConstantSet(8000.0, 2500.0));
  bool numError = true;
  step->CalculateStep(*cycle, true, numError);
  EXPECT_FALSE(numError);
  const TCapacityStepResult& r = step->CapResult();
  // A constant set gives its figure at any temperature, so a deviation here would come from the
  // correction for superheat and subcooling, which must vanish at the rating.
  EXPECT_NEAR(r.Qe, 8000.0, 1e-6);
  EXPECT_EQ(r.W_comp, 2500.0);
  EXPECT_EQ(r.fQ, 0.0) << "HR 0 counts as 1";
  EXPECT_NEAR(r.Qc_star, r.W_comp + r.Qe_star, 1e-9);
  EXPECT_GT(r.EtaIs, 0.3);
  EXPECT_LT(r.EtaIs, 1.0);
  EXPECT_FALSE(r.UseTDisc);
  EXPECT_GT(r.T_disc, C0 + 40.0) << "from the isentropic efficiency";
  EXPECT_LT(r.T_disc, C0 + 140.0);
  EXPECT_NEAR(r.Te, C0 - 10.0, 1e-9);
  EXPECT_NEAR(r.COP, r.Qe / 2500.0, 1e-12);

  // The plant's own subcooling adds capacity (the liquid enters the evaporator colder); superheat
  // picked up in the suction line takes some (lighter suction gas, no useful heat).
  TCycleInput subcooled;
  subcooled.DT_sc_cond = 5.0;
  auto other = CalculatedCycle(*Service, subcooled);
  step->CalculateStep(*other, false, numError);
  // Bounds are checked instead of a figure, since the exact gain depends on the property data: 5 K
  // of subcooling has to add 4 to 10 percent to 8000 W.
  EXPECT_GT(step->CapResult().Qe, 8000.0 * 1.04);
  EXPECT_LT(step->CapResult().Qe, 8000.0 * 1.10);
  TCycleInput suctionLine;
  suctionLine.DT_sh_suc = 10.0;
  auto warm = CalculatedCycle(*Service, suctionLine);
  step->CalculateStep(*warm, false, numError);
  EXPECT_LT(step->CapResult().Qe, 8000.0 * 0.98);
  EXPECT_GT(step->CapResult().Qe, 8000.0 * 0.90);
  EXPECT_EQ(step->CapResult().T_disc, 0.0) << "not asked for";
}

TEST_F(CapacityStepTest, HeatingSetsAndDischargeGroup) {
  auto cycle = RatingCycle();
  TCompressorEnvelope& hr1 = Db.AddEnvelope(1.0);
  auto set = ConstantSet(11000.0, 3000.0);
  set->Polynomials.T_disc[0] = 85.0;
  auto step = Db.Step(std::move(set), TCapacityStepKind::cskMain, &hr1);
  step->HeatingPoly = true;
  bool numError;
  step->CalculateStep(*cycle, true, numError);
  EXPECT_NEAR(step->CapResult().Qe, 8000.0, 1e-6) << "heating capacity less the power";
  EXPECT_TRUE(step->CapResult().UseTDisc);
  // The group gives 85 degC directly; the actual superheat equals the rated 10 K, so nothing is
  // shifted.
  EXPECT_NEAR(step->CapResult().T_disc, C0 + 85.0, 1e-9);

  // A zero capacity leaves the result initialised with only fQ set.
  TCompressorEnvelope& hr09 = Db.AddEnvelope(0.9);
  auto empty = Db.Step(ConstantSet(0.0, 3000.0), TCapacityStepKind::cskMain, &hr09);
  empty->CalculateStep(*cycle, true, numError);
  EXPECT_EQ(empty->CapResult().Qe, 0.0);
  EXPECT_EQ(empty->CapResult().W_comp, 0.0);
  EXPECT_NEAR(empty->CapResult().fQ, 0.1, 1e-12);
}

// An economizer scroll on R404A: 6 kW and 3 kW power at -35/40 degC with an intermediate
// saturation of -2 degC.
std::unique_ptr<TCapacityPolynomials> EconomizerSet(double Q = 6000.0, double W = 3000.0) {
  auto set = ConstantSet(Q, W);
  set->Polynomials.T_int[0] = -2.0;
  return set;
}

TEST_F(CapacityStepTest, EconomizerAtItsRatingReproducesItsPolynomial) {
  auto cycle = RatingCycle(-35.0, 40.0);
  auto step = Db.Step(EconomizerSet(), TCapacityStepKind::cskEconomizer);
  bool numError = true;
  step->CalculateStep(*cycle, true, numError);
  ASSERT_FALSE(numError);
  EXPECT_NEAR(step->CapResult().Qe, 6000.0, 0.5);
  EXPECT_NEAR(step->CapResult().TIntermediate, C0 - 2.0, 0.01);
}

TEST_F(CapacityStepTest, EconomizerSettlesItsIntermediatePressure) {
  TCycleInput in;
  in.TeC = -35.0;
  in.TcC = 40.0;
  in.DT_sh_evap = 5.0;
  in.DT_sh_suc = 15.0;
  in.DT_sc_cond = 4.0;
  auto cycle = CalculatedCycle(*Service, in);
  auto step = Db.Step(EconomizerSet(), TCapacityStepKind::cskEconomizer);
  bool numError = true;
  step->CalculateStep(*cycle, true, numError);
  ASSERT_FALSE(numError);
  const TCapacityStepResult& r = step->CapResult();
  // This is the heat balance of the economizer: Q_eco_new divided by the enthalpy rise of the
  // injected refrigerant must equal the injection flow in the result. A residual near zero shows
  // that the solution has settled.
  const double residual = step->Q_eco_new / (step->H_eco_comp_in_new - step->H_liq_usr) - r.InjectionMassFlow;
  EXPECT_LT(std::fabs(residual), 1e-6);
  EXPECT_GT(r.InjectionMassFlow, 0.0);
  EXPECT_GT(r.PIntermediate, cycle->CyclePoints().Pe * 1.45);
  EXPECT_LT(r.PIntermediate, cycle->CyclePoints().Pc);
  // The liquid leaves the economizer 5 K above the bubble temperature of the intermediate state.
  EXPECT_NEAR(r.TEcoLiquid, step->T_int_bub_new + 5.0, 1e-9);
  // The compressor carries the evaporator flow plus the injected flow, so m_comp is larger than
  // the flow that does the cooling.
  EXPECT_NEAR(r.m_comp, step->mDot_evap_usr + r.InjectionMassFlow, 1e-12);
  EXPECT_LT(r.Qe, 6000.0) << "warmer suction gas: less flow";
  EXPECT_GT(r.Qe, 4000.0);
  EXPECT_GT(r.T_disc, C0 + 40.0);
  EXPECT_LT(r.T_disc, C0 + 150.0);
  EXPECT_NEAR(step->EcoResults().P[static_cast<int>(TEconomizerStatePoints::pt6)], r.PIntermediate, 1e-9);
  EXPECT_NEAR(step->EcoResults().H[static_cast<int>(TEconomizerStatePoints::pt3e)], step->H_eco_liq_new, 1e-9);
}

TEST_F(CapacityStepTest, EconomizerWithoutInjectionFactorOrEfficiencyFails) {
  auto cycle = RatingCycle(-35.0, 40.0);
  // The floating-point flags stay set until cleared, so faults from building the cycle would
  // otherwise be blamed on the steps. Zero capacity or power has to be caught before a division
  // that would raise one.
  std::feclearexcept(FE_ALL_EXCEPT);
  struct TCase {
    double Q, W;
    const char* Why;
  };
  for (const TCase& c : {TCase{0.0, 3000.0, "no capacity: no injection flow, factor 0"},
                         TCase{6000.0, 0.0, "no power: efficiency 0"}}) {
    auto step = Db.Step(EconomizerSet(c.Q, c.W), TCapacityStepKind::cskEconomizer);
    bool numError = false;
    step->CalculateStep(*cycle, true, numError);
    EXPECT_TRUE(numError) << c.Why;
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
    EXPECT_EQ(step->CapResult().Qe, 0.0) << c.Why;
    EXPECT_FALSE(std::isnan(step->CapResult().W_comp)) << c.Why;
  }
}

TEST_F(CapacityStepTest, ListsStopAtTheFirstNumericalError) {
  auto cycle = RatingCycle(-35.0, 40.0);
  TCapacityStepList list;
  list.Add(Db.Step(EconomizerSet(0.0, 3000.0), TCapacityStepKind::cskEconomizer));
  list.Add(Db.Step(EconomizerSet(), TCapacityStepKind::cskEconomizer));
  bool numError = false;
  // The first step has no capacity and fails, so the second is not calculated although its figures
  // are usable. The returned pointer says nothing about success; numError does.
  TCapacityStep* last = list.CalculateAllSteps(*cycle, false, numError);
  EXPECT_TRUE(numError);
  EXPECT_EQ(last, &list[1]) << "the last step is returned, reached or not";
  EXPECT_EQ(list[1].CapResult().Qe, 0.0) << "not reached";

  TCapacityStepList copy;
  // Copied steps are new objects, but each still points to the coefficient set of its source, so a
  // change to that set shows in both lists.
  copy.Assign(list);
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_NE(&copy[0], &list[0]);
  EXPECT_EQ(copy[0].CoeffLimit().Coeff, list[0].CoeffLimit().Coeff) << "the pair refers to the same data";
}

} // namespace
} // namespace fp::test
