/*
 * Runs packs of one or two compressors through their capacity steps and compares the pack's
 * results with those of the compressors. The first compressor added leads: the pack's steps follow
 * its steps, and the partner joins with its largest one. Capacities add up, the discharge
 * temperature is weighted by mass flow, and the correction factors act on the pack's results.
 * Copies hold compressors of their own.
 */
#include "compressors/CCompressor.h"

#include <gtest/gtest.h>

#include "compressors/CompressorTestSupport.h"

namespace fp::test {
namespace {

class CompressorPackTest : public TWithRatingCycle {
protected:
  // A 50 Hz compressor with main steps of the given capacities (power a third of each), a
  // discharge temperature of TDiscC and optional economizer steps.
  std::unique_ptr<TCompressor> Compressor(std::initializer_list<double> Capacities, double TDiscC,
                                          std::initializer_list<double> EconomizerCapacities = {}) {
    auto c = std::make_unique<TCompressor>();
    c->PowerSupply = TPowerSupply::ps50Hz;
    double speed = 1000.0;
    for (double q : Capacities) {
      // The speed is raised before it is passed on, so the steps run at 2000, 3000 and so on,
      // which lets a test recognise a step by its speed.
      auto set = ConstantSet(q, q / 3.0, speed += 1000.0, 0.0);
      // Index 0 is the constant term, so the value holds at whatever point the cycle has.
      set->Polynomials.T_disc[0] = TDiscC;
      c->GetCapacitySteps(TCapacityStepKind::cskMain).Add(Db.Step(std::move(set)));
    }
    for (double q : EconomizerCapacities) {
      auto set = ConstantSet(q, q / 3.0);
      set->Polynomials.T_int[0] = 10.0;
      c->GetCapacitySteps(TCapacityStepKind::cskEconomizer).Add(
          Db.Step(std::move(set), TCapacityStepKind::cskEconomizer));
    }
    return c;
  }
};

TEST_F(CompressorPackTest, SingleCompressorPackIsItsCompressorTimesTheFactors) {
  TCompressorPack pack;
  pack.AddCompressor(Compressor({4000.0, 6000.0}, 70.0));
  pack.CorrectionFactors.Q_corr = 0.97;
  pack.CorrectionFactors.P_corr = 1.04;
  pack.CorrectionFactors.T_corr = 1.01;
  // The result lists are sized when a compressor is added, before anything has been calculated.
  ASSERT_EQ(pack.GetPackResults(TCapacityStepKind::cskMain).Count(), 2);
  EXPECT_EQ(pack.GetPackResults(TCapacityStepKind::cskEconomizer).Count(), 0);
  // Starting from true shows that the call itself resets the flag.
  bool numError = true;
  pack.CalculateAllCapacitySteps(TCapacityStepKind::cskMain, *Cycle, true, numError);
  EXPECT_FALSE(numError);
  const TCapacityStepResult& step1 = pack.GetCompressor(0).GetCapacitySteps(TCapacityStepKind::cskMain)[1].CapResult();
  const TCapacityStepResult& r = pack.GetPackResults(TCapacityStepKind::cskMain)[1];
  EXPECT_NEAR(r.Qe, step1.Qe * 0.97, 1e-6);
  EXPECT_NEAR(r.W_comp, step1.W_comp * 1.04, 1e-9);
  // The factor applies to the absolute temperature: 343.15 K x 1.01 is 346.58 K, about 73.4 degC
  // and not 70.7.
  EXPECT_NEAR(r.T_disc, (C0 + 70.0) * 1.01, 1e-9);
  // Qc is formed from the corrected capacity and power, less the share fQ of the power; scaling
  // the compressor's own Qc would break the balance.
  EXPECT_NEAR(r.Qc, r.Qe + r.W_comp * (1.0 - r.fQ), 1e-9);
  EXPECT_EQ(r.Speed, 3000.0);
  EXPECT_NEAR(pack.GetPackResults(TCapacityStepKind::cskMain)[0].Qe, 4000.0 * 0.97, 1e-6);
}

TEST_F(CompressorPackTest, TandemAddsThePartnersLargestStep) {
  TCompressorPack pack;
  pack.AddCompressor(Compressor({4000.0, 6000.0}, 70.0));
  pack.AddCompressor(Compressor({5000.0, 9000.0}, 90.0));
  bool numError = true;
  pack.CalculateCapacityStep(TCapacityStepKind::cskMain, 0, *Cycle, false, numError);
  EXPECT_FALSE(numError);
  const TCapacityStepResult& r = pack.GetPackResults(TCapacityStepKind::cskMain)[0];
  EXPECT_NEAR(r.Qe, 4000.0 + 9000.0, 1e-6);
  const TCapacityStepResult& lead = pack.GetCompressor(0).GetCapacitySteps(TCapacityStepKind::cskMain)[0].CapResult();
  const TCapacityStepResult& partner = pack.GetCompressor(1).GetCapacitySteps(TCapacityStepKind::cskMain)[1].CapResult();
  // The mix is weighted by mass flow. A plain mean of 70 and 90 degC would be 80, and the
  // partner's larger flow has to pull the result above that.
  const double weighted = (lead.T_disc * lead.m_comp + partner.T_disc * partner.m_comp) / (lead.m_comp + partner.m_comp);
  EXPECT_NEAR(r.T_disc, weighted, 1e-9);
  EXPECT_GT(r.T_disc, C0 + 80.0) << "the larger flow weighs more";
  EXPECT_EQ(r.Speed, 2000.0) << "the lead's speed";

  // MaxCapacity fills the lead's largest step, index 1: 6000 + 9000 W.
  pack.MaxCapacity(TCapacityStepKind::cskMain, *Cycle, false, numError);
  EXPECT_NEAR(pack.GetPackResults(TCapacityStepKind::cskMain)[1].Qe, 15000.0, 1e-6);
}

TEST_F(CompressorPackTest, HybridPartnerWithoutEconomizerRunsItsMainSteps) {
  TCompressorPack pack;
  pack.AddCompressor(Compressor({4000.0}, 70.0, {5000.0}));
  pack.AddCompressor(Compressor({3000.0, 7000.0}, 80.0));
  EXPECT_TRUE(pack.GetHasStepKind(TCapacityStepKind::cskEconomizer));
  EXPECT_FALSE(pack.GetHasStepKind(TCapacityStepKind::cskLiquidInjection));
  bool numError = true;
  pack.MaxCapacity(TCapacityStepKind::cskEconomizer, *Cycle, false, numError);
  EXPECT_FALSE(numError);
  const TCapacityStepResult& eco = pack.GetCompressor(0).GetCapacitySteps(TCapacityStepKind::cskEconomizer)[0].CapResult();
  EXPECT_GT(eco.InjectionMassFlow, 0.0);
  // The partner has no economizer steps, so its largest main step, 7000 W, is added to the lead's
  // economizer capacity.
  EXPECT_NEAR(pack.GetPackResults(TCapacityStepKind::cskEconomizer)[0].Qe, eco.Qe + 7000.0, 1e-6);

  // A kind no compressor has leaves nothing to calculate.
  pack.CalculateAllCapacitySteps(TCapacityStepKind::cskLiquidInjection, *Cycle, false, numError);
  // A kind without steps is not a numerical error, so the flag stays false.
  EXPECT_FALSE(numError);
}

TEST_F(CompressorPackTest, AssignCopiesCompressorsAndResults) {
  TCompressorPack pack;
  pack.AddCompressor(Compressor({4000.0, 6000.0}, 70.0));
  pack.CorrectionFactors.Q_corr = 0.9;
  bool numError;
  pack.CalculateAllCapacitySteps(*Cycle, false, numError);
  TCompressorPack copy;
  copy.Assign(pack);
  EXPECT_EQ(copy.NumCompressors(), 1);
  EXPECT_EQ(copy.CorrectionFactors.Q_corr, 0.9);
  EXPECT_EQ(copy.GetPackResults(TCapacityStepKind::cskMain)[1].Qe, pack.GetPackResults(TCapacityStepKind::cskMain)[1].Qe);
  // The compressors are copied and not shared, so changing the copy's leaves the source's alone.
  EXPECT_NE(&copy.GetCompressor(0), &pack.GetCompressor(0));
  // A current step points into the compressor's own lists; the copy starts without one and so
  // cannot point into the source.
  EXPECT_EQ(copy.GetCompressor(0).CurrentStep(), nullptr);

  TWarnList w, e;
  EXPECT_TRUE(copy.PointInCompressorEnvelope(TCapacityStepKind::cskMain, 1, *Cycle, w, e));
  EXPECT_FALSE(copy.PointInCompressorEnvelope(TCapacityStepKind::cskEconomizer, 0, *Cycle, w, e)) << "no such step";
}

} // namespace
} // namespace fp::test
