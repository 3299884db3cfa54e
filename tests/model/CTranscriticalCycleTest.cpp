// The transcritical CO2 cycle of TRefrigerationSystem: booster and high-pressure ejector systems
// through the real property library.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <string>

#include "CycleTestSupport.h"
#include "PropertyLibraryFixture.h"
#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "properties/UPhysicalUnits.h"

namespace fp {
namespace {

using LT = TLineType;
using SV = TTCSystemVariant;


class TranscriticalCycle : public test::TWithPropertyLibrary {
protected:
  std::unique_ptr<TRefrigerationSystem> NewSystem(SV Variant) {
    return test::NewTranscriticalSystem(*Service, Variant, 3.0);
  }

  static void ExpectAllPointsFinite(const TRefrigerationSystem& System) {
    for (int i = 1; i <= CyclePointCount; ++i)
      for (double value : {System.T(i), System.P(i), System.H(i), System.S(i), System.X(i), System.V(i), System.D(i)})
        EXPECT_TRUE(std::isfinite(value) && IsDefined(value)) << "point " << i;
  }
};

TEST_F(TranscriticalCycle, BoosterSystemAtTheOptimumGasCoolerPressure) {
  auto system = NewSystem(SV::svBooster);
  TOperatingConditions& c = system->OperatingConditions();
  ASSERT_TRUE(system->CycleCalculation(LT::ltTCSuctionLineMT, nullptr, -1.0));
  ExpectAllPointsFinite(*system);

  // Above 29 degC the optimum rises by 2.6 bar/K from the critical pressure of 73.77 bar.
  const double Pgc = (73.77 + 2.6 * (35.0 - 29.0)) * 1e5;
  for (int i : {3, 4, 5, 6, 15, 17})
    EXPECT_NEAR(system->P(i), Pgc, 1e-6 * Pgc) << "point " << i << " at the gas-cooler pressure";
  EXPECT_EQ(system->T(15), ZeroCelsius + 35.0);
  const double PeMT = c.TCEvapOpCond_MT().Pe();
  const double PeLT = c.TCEvapOpCond_LT().Pe();
  const double PInt = c.TCHPOpCond().PIntermediate();
  for (int i : {1, 2, 7, 8, 9, 13, 14, 16, 22, 28})
    EXPECT_EQ(system->P(i), PeMT) << "point " << i << " at MT pressure";
  for (int i : {20, 21, 24, 25, 26, 27})
    EXPECT_EQ(system->P(i), PeLT) << "point " << i << " at LT pressure";
  for (int i : {10, 11, 12, 29})
    EXPECT_EQ(system->P(i), PInt) << "point " << i << " at receiver pressure";
  // A supercritical high side: the discharge is the gas-cooler inlet, the gas before the valve
  // is the gas-cooler outlet (no heat exchanger).
  test::ExpectSamePoint(*system, 4, 3);
  EXPECT_NEAR(system->H(6), system->H(15), 1e-9 * system->H(15));
  EXPECT_GT(system->X(10), 0.0);
  EXPECT_LT(system->X(10), 1.0);

  // The flows: the receiver's liquid feeds both evaporators, the flash gas goes round the bypass.
  EXPECT_NEAR(system->m_evap(), 20000.0 / (system->H(16) - system->H(7)), 1e-12);
  EXPECT_NEAR(system->m_LT(), 5000.0 / (system->H(26) - system->H(24)), 1e-12);
  EXPECT_NEAR(system->m_comp(), (system->m_evap() + system->m_LT()) / (1.0 - system->X(10)), 1e-12);
  EXPECT_NEAR(system->m_bp(), system->m_comp() - system->m_evap() - system->m_LT(), 1e-15);
  EXPECT_EQ(system->m_cond(), system->m_comp());
  EXPECT_EQ(system->MdotLine(), system->m_evap()) << "an MT suction line";
  EXPECT_NEAR(system->Qc(), system->m_comp() * (system->H(3) - system->H(17)), 1e-9);
  EXPECT_FALSE(system->LiquidTCWarning());
  EXPECT_FALSE(system->EjectorSuctionError());
  // Written back into the conditions.
  EXPECT_EQ(c.TwoStage().Qe_MT, system->Qe());
  EXPECT_EQ(c.TwoStage().Tdisc_LT, system->T(22));
  EXPECT_EQ(c.TwoStage().Tdisc_MT, system->T(3));
  // Plausible for a booster plant: a hot MT discharge and an LT discharge above the MT suction.
  EXPECT_GT(system->T(3), ZeroCelsius + 90.0);
  EXPECT_LT(system->T(3), ZeroCelsius + 140.0);
  EXPECT_GT(system->T(22), system->T(8));
}

TEST_F(TranscriticalCycle, ThePlantsEnergyBalanceCloses) {
  // What the evaporators, the air conditioning and the compressors put into the refrigerant, the
  // gas cooler takes out (no receiver subcooling, no cooling between gas cooler and ejector).
  struct TCase {
    const char* Why;
    SV Variant;
    double Ratio;       // of the ejector
    double EtaHX;       // high-pressure heat exchanger
    double EtaHX_LT;    // LT suction heat exchanger
    double Qe_AC;
  } cases[] = {
      {"booster", SV::svBooster, 0.0, 0.0, 0.3, 0.0},
      {"booster, high-pressure heat exchanger", SV::svBooster, 0.0, 0.4, 0.3, 0.0},
      {"booster, air conditioning", SV::svBooster, 0.0, 0.0, 0.0, 8000.0},
      {"booster, both", SV::svBooster, 0.0, 0.6, 0.5, 8000.0},
      {"ejector", SV::svHPEjector, 0.3, 0.0, 0.3, 0.0},
      {"ejector, air conditioning", SV::svHPEjector, 0.2, 0.0, 0.0, 8000.0},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    auto system = NewSystem(k.Variant);
    TOperatingConditions& c = system->OperatingConditions();
    c.TCHPOpCond().EtaHX = k.EtaHX;
    c.TCEvapOpCond_LT().EtaHX = k.EtaHX_LT;
    c.TwoStage().Qe_AC = k.Qe_AC;
    test::TFixedRatioEjector ejector(k.Ratio);
    system->CycleCalculation(LT::ltTCSuctionLineMT, k.Variant == SV::svHPEjector ? &ejector : nullptr, -1.0);
    const TRefrigerationSystem& s = *system;
    ASSERT_FALSE(s.EjectorSuctionError());
    const double heatIn = s.m_evap() * (s.H(8) - s.H(11)) + s.m_LT() * (s.H(22) - s.H(11)) + k.Qe_AC;
    double heatOut = 0.0;
    if (k.Variant == SV::svBooster) {
      // Gas-cooler heat less the MT compressors' work.
      heatOut = s.m_comp() * (s.H(3) - s.H(15)) - s.m_comp() * (s.H(3) - s.H(2));
      // The high-pressure heat exchanger passes heat from one side to the other.
      EXPECT_NEAR(s.H(15) - s.H(6), s.H(2) - s.H(14), 1e-9 * s.H(6));
      if (k.EtaHX > 0.0) {
        EXPECT_LT(s.T(6), s.T(15));
        EXPECT_GT(s.T(2), s.T(14));
      }
    } else {
      const double compressorWork = s.m_comp() * (s.H(3) - s.H(2)) + s.m_bp() * (s.H(13) - s.H(12));
      heatOut = s.m_cond() * (s.H(4) - s.H(15)) - compressorWork;
    }
    EXPECT_NEAR(heatOut, heatIn, 1e-9 * heatIn);
    // The LT suction heat exchanger too.
    EXPECT_NEAR(s.H(11) - s.H(23), s.H(27) - s.H(26), 1e-9 * s.H(11));
  }
}

TEST_F(TranscriticalCycle, AnEjectorSystemWithoutAnEjectorIsCalculatedAsABooster) {
  auto ejectorSystem = NewSystem(SV::svHPEjector);
  auto booster = NewSystem(SV::svBooster);
  ejectorSystem->CycleCalculation(LT::ltTCReceiverInLine, nullptr, -1.0);
  booster->CycleCalculation(LT::ltTCReceiverInLine, nullptr, -1.0);
  EXPECT_EQ(ejectorSystem->OperatingConditions().TCHPOpCond().SystemVariant, SV::svBooster);
  for (int i = 1; i <= CyclePointCount; ++i) {
    EXPECT_EQ(ejectorSystem->H(i), booster->H(i)) << i;
    EXPECT_EQ(ejectorSystem->T(i), booster->T(i)) << i;
  }
  EXPECT_EQ(ejectorSystem->m_comp(), booster->m_comp());
  EXPECT_EQ(ejectorSystem->MdotLine(), booster->MdotLine());
  EXPECT_EQ(ejectorSystem->m_motive(), 0.0);
}

TEST_F(TranscriticalCycle, TheEjectorLiftsPartOfTheMTSuctionGas) {
  auto system = NewSystem(SV::svHPEjector);
  TOperatingConditions& c = system->OperatingConditions();
  c.TCHPOpCond().DTgco = 2.0;
  const double ER = 0.4;
  test::TFixedRatioEjector ejector(ER);
  ASSERT_TRUE(system->CycleCalculation(LT::ltTCReceiverInLine, &ejector, -1.0));
  const TRefrigerationSystem& s = *system;
  ExpectAllPointsFinite(s);
  EXPECT_EQ(c.TCHPOpCond().SystemVariant, SV::svHPEjector);
  EXPECT_EQ(system->Ejector(), &ejector);

  // The motive gas is the gas-cooler outlet cooled by DTgco; the suction gas the MT evaporator's
  // outlet with the total superheat; the ejector delivers into the receiver.
  ASSERT_EQ(ejector.Calls, 1);
  EXPECT_EQ(s.T(6), ZeroCelsius + 35.0 - 2.0);
  EXPECT_EQ(ejector.Args.P_motive, s.P(6));
  EXPECT_EQ(ejector.Args.T_motive, s.T(6));
  EXPECT_EQ(ejector.Args.H_motive, s.H(6));
  EXPECT_EQ(ejector.Args.P_suction, s.P(8));
  EXPECT_NEAR(ejector.Args.DTsh_suction, 10.0, 1e-12);
  EXPECT_EQ(ejector.Args.H_suction, s.H(8));
  EXPECT_EQ(ejector.Args.P_outlet, c.TCHPOpCond().PIntermediate());
  test::ExpectSamePoint(s, 28, 8);

  // One kilogram of motive gas takes ER kilograms of suction gas into the receiver.
  const double Hmix = (s.H(6) + ER * s.H(8)) / (1.0 + ER);
  EXPECT_NEAR(s.H(10), Hmix, 1e-9 * Hmix);
  const double mTot = (s.m_evap() + s.m_LT()) / (1.0 - s.X(10));
  EXPECT_NEAR(s.m_motive(), mTot / (1.0 + ER), 1e-12);
  EXPECT_NEAR(s.m_suction(), ER * s.m_motive(), 1e-12);
  EXPECT_NEAR(s.m_comp(), s.m_evap() + s.m_LT() - s.m_suction(), 1e-12);
  EXPECT_NEAR(s.m_comp() + s.m_bp(), s.m_motive(), 1e-12) << "the gas cooler takes both compressors' gas";
  EXPECT_EQ(s.m_cond(), s.m_motive());
  EXPECT_NEAR(s.MdotLine(), mTot, 1e-12);
  EXPECT_NEAR(s.VdotLine(), s.V(10) * mTot, 1e-15);
  EXPECT_FALSE(s.EjectorSuctionError());
  // The parallel compressor lifts the flash gas to the gas-cooler pressure.
  EXPECT_EQ(s.P(13), s.P(6));
  EXPECT_GT(s.H(13), s.H(12));
  test::ExpectSamePoint(s, 14, 2);
  test::ExpectSamePoint(s, 18, 2);
  EXPECT_NEAR(s.H(4), (s.m_comp() * s.H(3) + s.m_bp() * s.H(13)) / s.m_motive(), 1e-9 * s.H(4));

  // Every line of an ejector system carries the receiver's flow.
  for (LT lineType : {LT::ltTCSuctionLineMT, LT::ltTCBypassLine, LT::ltTCLiquidLineLT, LT::ltTCDischargeLine}) {
    system->CycleCalculation(lineType, &ejector, -1.0);
    EXPECT_NEAR(system->MdotLine(), mTot, 1e-12) << EnumName(lineType);
  }
}

TEST_F(TranscriticalCycle, AnEjectorLiftingMoreThanTheEvaporatorsDeliverStopsTheMTCompressors) {
  struct TCase {
    double Ratio;
    bool SuctionError;
    bool ReceiverLiquid;  // the ejector's outlet still holds liquid
  } cases[] = {{0.3, false, true}, {3.0, true, true}, {20.0, true, false}};
  for (const TCase& k : cases) {
    SCOPED_TRACE("entrainment ratio " + std::to_string(k.Ratio));
    auto system = NewSystem(SV::svHPEjector);
    test::TFixedRatioEjector ejector(k.Ratio);
    system->CycleCalculation(LT::ltTCReceiverInLine, &ejector, -1.0);
    const TRefrigerationSystem& s = *system;
    ExpectAllPointsFinite(s);
    EXPECT_EQ(s.EjectorSuctionError(), k.SuctionError);
    if (!k.SuctionError) {
      EXPECT_GT(s.m_comp(), 0.0);
      continue;
    }
    EXPECT_EQ(s.m_comp(), 0.0);
    EXPECT_EQ(s.m_suction(), s.m_evap() + s.m_LT());
    EXPECT_EQ(s.m_motive(), s.m_bp());
    test::ExpectSamePoint(s, 2, 22);
    EXPECT_NEAR(s.H(4), s.H(13), 1e-9 * s.H(13));
    if (k.ReceiverLiquid) {
      EXPECT_LT(s.X(10), 1.0);
      EXPECT_GT(s.m_motive(), 0.0);
    } else {
      // No flow through the receiver could feed the evaporators: the flows it sets have no value.
      EXPECT_EQ(s.X(10), 1.0);
      EXPECT_GT(s.T(10), s.T(12)) << "the ejector delivers superheated gas";
      for (double flow : {s.m_motive(), s.m_bp(), s.m_cond(), s.MdotLine(), s.VdotLine(), s.Qc()})
        EXPECT_FALSE(IsDefined(flow));
    }
  }
}

TEST_F(TranscriticalCycle, HeatExchangersAndReceiverSubcooling) {
  struct TCase {
    const char* Why;
    double EtaHX_LT;
    double DTsc;
  } cases[] = {
      {"no LT heat exchanger, saturated receiver liquid", 0.0, 0.0},
      {"an effectiveness below 0.01 counts as none", 0.009, 0.0},
      {"LT heat exchanger, subcooled receiver liquid", 0.5, 2.0},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    auto system = NewSystem(SV::svBooster);
    TOperatingConditions& c = system->OperatingConditions();
    c.TCEvapOpCond_LT().EtaHX = k.EtaHX_LT;
    c.TCHPOpCond().DTscIntermediate = k.DTsc;
    system->CycleCalculation(LT::ltTCLiquidLineLT, nullptr, -1.0);
    const TRefrigerationSystem& s = *system;
    if (k.EtaHX_LT < 0.01) {
      test::ExpectSamePoint(s, 27, 26);
      test::ExpectSamePoint(s, 23, 11);
    } else {
      EXPECT_GT(s.T(27), s.T(26));
      EXPECT_LT(s.T(23), s.T(11));
      // The suction gas reaches EtaHX of the way to the liquid's temperature.
      const double Hmax = c.Refrig().HTP(s.T(11), s.P(26));
      EXPECT_NEAR(s.H(27) - s.H(26), k.EtaHX_LT * (Hmax - s.H(26)), 1e-9 * s.H(26));
    }
    if (k.DTsc == 0.0) {
      test::ExpectSamePoint(s, 11, 29);
    } else {
      EXPECT_NEAR(s.T(11), c.TCHPOpCond().TIntermediate() - k.DTsc, 1e-12);
      EXPECT_EQ(s.X(11), 0.0);
      EXPECT_LT(s.H(11), s.H(29));
    }
    // The LT suction gas picks up its suction-line superheat after the heat exchanger.
    EXPECT_NEAR(s.T(21), s.T(27) + 5.0, 1e-9);
    EXPECT_EQ(s.MdotLine(), s.m_LT());
  }
}

TEST_F(TranscriticalCycle, ASubcriticalHighSideCondenses) {
  // 60 bar is below the critical pressure: the gas cooler condenses at about 22 degC, so an
  // outlet of 30 degC cannot be.
  auto system = NewSystem(SV::svBooster);
  TOperatingConditions& c = system->OperatingConditions();
  TTCHighPressureOpCond& hp = c.TCHPOpCond();
  hp.SetPgc(60e5);
  hp.Tgco = ZeroCelsius + 30.0;
  system->CycleCalculation(LT::ltTCGascoolerOutLine, nullptr, -1.0);
  const TRefrigerationSystem& s = *system;
  const double Tcond = c.Refrig().TDewP(60e5);
  EXPECT_NEAR(hp.Tgco, Tcond - 0.01, 1e-12);
  EXPECT_EQ(s.T(15), hp.Tgco);
  EXPECT_EQ(s.X(15), 0.0);
  // The gas-cooler inlet is the dew point, the gas before the valve saturated liquid.
  EXPECT_EQ(s.P(4), 60e5);
  EXPECT_NEAR(s.T(4), Tcond, 1e-9);
  EXPECT_EQ(s.X(4), 1.0);
  EXPECT_EQ(s.X(6), 0.0);
  EXPECT_EQ(s.MdotLine(), s.m_comp());
  ExpectAllPointsFinite(s);
}

TEST_F(TranscriticalCycle, DischargeTemperatures) {
  struct TCase {
    const char* Why;
    bool UseTdisc;
    double EtaIs;
    bool Limit;
    double ExpectedT22;  // 0: the compression's own result
  } cases[] = {
      {"the LT discharge temperature given", true, 0.7, true, 350.0},
      {"computed", false, 0.7, true, 0.0},
      {"computed above the limit: capped", false, 0.1, true, 413.15},
      {"computed above the limit without LimitTDisc", false, 0.1, false, 0.0},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    auto system = NewSystem(SV::svBooster);
    system->SetLimitTDisc(k.Limit);
    TTwoStageCapacity& twoStage = system->OperatingConditions().TwoStage();
    twoStage.UseTdisc_LT = k.UseTdisc;
    twoStage.Tdisc_LT = 350.0;
    TScopedSetting eta(ModelSettings().DefaultEtaIs, k.EtaIs);
    // etaIs of the caller never reaches the transcritical cycle.
    system->CycleCalculation(LT::ltTCDischargeLineLT, nullptr, 0.95);
    const TRefrigerationSystem& s = *system;
    TRefrigWrapper& R = system->OperatingConditions().Refrig();
    if (k.ExpectedT22 > 0.0) {
      EXPECT_EQ(s.T(22), k.ExpectedT22);
      EXPECT_NEAR(s.H(22), R.HTP(k.ExpectedT22, s.P(22)), 1e-6);
    } else {
      const double Hs = R.HTP(R.TPS(s.P(22), s.S(21)), s.P(22));
      EXPECT_NEAR(s.H(22), s.H(21) + (Hs - s.H(21)) / k.EtaIs * 0.97, 1e-9 * s.H(21));
      if (!k.Limit) {
        EXPECT_GT(s.T(22), 413.15);
      }
    }
    EXPECT_EQ(twoStage.Tdisc_LT, k.UseTdisc ? 350.0 : s.T(22));
    EXPECT_NEAR(s.S(22), R.STV(s.T(22), s.V(22)), 1e-9) << "the entropy of the discharge state";
    EXPECT_EQ(s.X(22), 1.0);
  }
}

TEST_F(TranscriticalCycle, LiquidAtTheMTCompressorSuction) {
  // Almost no superheat and no LT gas: the flash gas brings two-phase gas into the MT suction.
  auto system = NewSystem(SV::svBooster);
  TOperatingConditions& c = system->OperatingConditions();
  c.TCEvapOpCond_MT().DT_sh_evap = 0.0;
  c.TCEvapOpCond_MT().DT_sh_suc = 0.0;
  c.TwoStage().Qe_LT = 0.0;
  system->CycleCalculation(LT::ltTCSuctionLineMT, nullptr, -1.0);
  EXPECT_TRUE(system->LiquidTCWarning());
  EXPECT_LT(system->X(2), 1.0);
  EXPECT_EQ(system->T(2), c.TCEvapOpCond_MT().Te());
  // The next calculation with superheat clears it.
  c.TCEvapOpCond_MT().DT_sh_evap = 6.0;
  system->CycleCalculation(LT::ltTCSuctionLineMT, nullptr, -1.0);
  EXPECT_FALSE(system->LiquidTCWarning());
}

TEST_F(TranscriticalCycle, NoEvaporatorCapacityIsAnArithmeticFault) {
  auto system = NewSystem(SV::svBooster);
  TOperatingConditions& c = system->OperatingConditions();
  c.TwoStage().Qe_MT = 0.0;
  c.TwoStage().Qe_LT = 0.0;
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_THROW(system->CycleCalculation(LT::ltTCSuctionLineMT, nullptr, -1.0), EMathError);
  for (int i = 1; i <= CyclePointCount; ++i)
    EXPECT_TRUE(std::isfinite(system->H(i))) << i;
  EXPECT_TRUE(std::isfinite(system->m_comp()));
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
}

} // namespace
} // namespace fp
