#include "model/CRefrigerationSystem.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "CycleTestSupport.h"
#include "PropertyLibraryFixture.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {
namespace {

using LT = TLineType;
using ST = TSystemType;


// Relative closeness for results that take another path through the same arithmetic.
void ExpectClose(double Actual, double Expected, double Relative, const char* What) {
  EXPECT_NEAR(Actual, Expected, Relative * std::fabs(Expected)) << What;
}

class RefrigerationSystem : public test::TWithPropertyLibrary {
protected:
  // A system of the given type and refrigerant: evaporating at TeC, condensing at TcC (dew),
  // 8 K superheat in the evaporator and 3 K in the suction line, 2 K subcooling in the condenser
  // and 1 K in the liquid line, 10 kW at the evaporator.
  std::unique_ptr<TRefrigerationSystem> NewSystem(const char* Refrigerant, ST SystemType, double TeC, double TcC) {
    auto system = std::make_unique<TRefrigerationSystem>(*Service);
    TOperatingConditions& c = system->OperatingConditions();
    c.SystemType = SystemType;
    c.SetRefrigerant(Refrigerant);
    c.EvapOpCond().SetTe(ZeroCelsius + TeC);
    c.EvapOpCond().DT_sh_evap = 8.0;
    c.EvapOpCond().DT_sh_suc = 3.0;
    c.CondOpCond().SetTcReference(TTcReference::tcrDew);
    c.CondOpCond().SetTc(ZeroCelsius + TcC);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.CondOpCond().DT_sc_liq = 1.0;
    c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    c.OneStage().Capacity = 10000.0;
    return system;
  }

  // The isentropic discharge enthalpy of point 2 at the condensing pressure, computed here.
  static double IsentropicDischargeEnthalpy(TRefrigerationSystem& System) {
    TRefrigWrapper& R = System.OperatingConditions().Refrig();
    double Ts = 0.0, Vs = 0.0;
    R.TVSP(System.S(2), System.P(3), Ts, Vs);
    return R.HTP(Ts, System.P(3));
  }
};

// ---- compression ----

TEST_F(RefrigerationSystem, IsentropicEfficiencyAndHeatLoss) {
  struct TRefrigerantCase {
    const char* Refrigerant;
    double TeC, TcC;
  };
  struct TEtaCase {
    double etaIs;
    double Used;
    const char* Why;
  };
  const TEtaCase etaCases[] = {
      {-1.0, 0.7, "lines pass -1: the preference value"},
      {0.0, 0.7, "no efficiency: the preference value"},
      {0.01, 0.7, "0.01 still counts as none"},
      {0.5, 0.5, "the compressor's own efficiency"},
      {0.85, 0.85, "the compressor's own efficiency"},
  };
  for (const TRefrigerantCase& r : {TRefrigerantCase{"R134a", -10.0, 40.0}, TRefrigerantCase{"R744", -35.0, 0.0}}) {
    auto system = NewSystem(r.Refrigerant, ST::stDry, r.TeC, r.TcC);
    for (const TEtaCase& k : etaCases) {
      SCOPED_TRACE(std::string(r.Refrigerant) + ": " + k.Why);
      ASSERT_TRUE(system->CycleCalculation(LT::ltSuctionLine, nullptr, k.etaIs));
      const double H2 = system->H(2);
      const double Hs = IsentropicDischargeEnthalpy(*system);
      // 3 % of the compression work leaves the compressor as heat.
      ExpectClose(system->H(3), H2 + (Hs - H2) / k.Used * 0.97, 1e-12, "H[3]");
      EXPECT_GT(system->T(3), ZeroCelsius + r.TcC + 5.0);
      EXPECT_LT(system->T(3), 413.15);
      EXPECT_EQ(system->OperatingConditions().OneStage().Tdisc, system->T(3));
      EXPECT_EQ(system->X(3), 1.0);
      ExpectClose(system->OperatingConditions().Refrig().HTP(system->T(3), system->P(3)), system->H(3), 1e-5, "T[3]");
    }
  }
  // The preference values steer it.
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0);
  TScopedSetting eta(ModelSettings().DefaultEtaIs, 0.6);
  TScopedSetting heat(ModelSettings().DefaultfQ_AC, 0.1);
  system->CycleCalculation(LT::ltSuctionLine, nullptr, -1.0);
  const double Hs = IsentropicDischargeEnthalpy(*system);
  ExpectClose(system->H(3), system->H(2) + (Hs - system->H(2)) / 0.6 * 0.9, 1e-12, "H[3] with 0.6 and 10 %");
}

// The estimated discharge state of every refrigerant the compressor screens offer, and ammonia, at
// a freezer and a cooler point: the compression turns (1 - fQ) of the work into gas enthalpy,
// h3 - h2 = (h3s - h2) (1 - fQ) / etaIs, and with fQ below the losses (1 - etaIs) the entropy
// rises. Ammonia's -30/+35 degC point lies below the 140 degC discharge limit only with the
// limit off: with it on, the limit stands for the cooling of a real compressor (its heads or its
// oil take the heat), and the capped state is no adiabatic one.
TEST_F(RefrigerationSystem, TheEstimatedDischargeIsACompressionOfTheSuctionGas) {
  struct TCase {
    const char* Refrigerant;
    double TeC, TcC;
  } cases[] = {{"R404A", -35.0, 40.0}, {"R404A", -10.0, 45.0}, {"R134a", -10.0, 45.0}, {"R134a", 5.0, 55.0},
               {"R407C", 5.0, 50.0},   {"R410A", 5.0, 50.0},   {"R290", -10.0, 45.0},  {"R448A", -35.0, 40.0},
               {"R449A", -10.0, 45.0}, {"R744", -35.0, -5.0},  {"R717", -10.0, 35.0},  {"R717", -30.0, 35.0}};
  for (const TCase& k : cases) {
    SCOPED_TRACE(std::string(k.Refrigerant) + " " + std::to_string(k.TeC) + "/" + std::to_string(k.TcC));
    auto system = NewSystem(k.Refrigerant, ST::stDry, k.TeC, k.TcC);
    system->SetLimitTDisc(false);
    ASSERT_TRUE(system->CycleCalculation(LT::ltDischargeLine, nullptr, -1.0));
    const double Hs = IsentropicDischargeEnthalpy(*system);
    const double eta = ModelSettings().DefaultEtaIs, fQ = ModelSettings().DefaultfQ_AC;
    ASSERT_LT(fQ, 1.0 - eta) << "the heat that leaves is less than the losses";
    ExpectClose(system->H(3) - system->H(2), (Hs - system->H(2)) * (1.0 - fQ) / eta, 1e-9, "h3 - h2");
    EXPECT_GT(system->S(3), system->S(2)) << "entropy rises in the compression";
    EXPECT_GT(system->T(3), system->T(2));
  }
}

TEST_F(RefrigerationSystem, DischargeTemperatureLimits) {
  // R717 at -10/40 degC: find the efficiency that gives a discharge temperature of 420 K.
  auto system = NewSystem("R717", ST::stDry, -10.0, 40.0);
  TOperatingConditions& c = system->OperatingConditions();
  system->SetLimitTDisc(false);
  auto dischargeAt = [&](double eta) {
    system->CycleCalculation(LT::ltDischargeLine, nullptr, eta);
    return system->T(3);
  };
  double lo = 0.3, hi = 1.0;
  ASSERT_GT(dischargeAt(lo), 420.0);
  ASSERT_LT(dischargeAt(hi), 420.0);
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2.0;
    (dischargeAt(mid) > 420.0 ? lo : hi) = mid;
  }
  const double eta = (lo + hi) / 2.0;
  EXPECT_NEAR(dischargeAt(eta), 420.0, 1e-6);
  EXPECT_NEAR(c.OneStage().Tdisc, 420.0, 1e-6);

  TRefrigWrapper& R = c.Refrig();
  const double Pc = c.CondOpCond().Pc();
  struct TCase {
    bool Limit;
    double MaxTDisc;
    double Expected;
  };
  for (const TCase& k : {TCase{true, 413.15, 413.15}, TCase{true, 400.0, 400.0}, TCase{false, 413.15, 420.0}}) {
    SCOPED_TRACE(k.Expected);
    TScopedSetting limit(ModelSettings().MaxTDisc, k.MaxTDisc);
    system->SetLimitTDisc(k.Limit);
    system->CycleCalculation(LT::ltDischargeLine, nullptr, eta);
    EXPECT_NEAR(system->T(3), k.Expected, 1e-6);
    EXPECT_NEAR(c.OneStage().Tdisc, k.Expected, 1e-6);
    if (k.Limit) {
      EXPECT_EQ(system->H(3), R.HTP(k.Expected, Pc));
      EXPECT_EQ(system->V(3), R.VTP(k.Expected, Pc, 1));
      EXPECT_EQ(system->S(3), R.STV(k.Expected, system->V(3)));
    }
  }

  // A compression that would leave the gas colder than 5 K above Tc is raised to that.
  system->SetLimitTDisc(true);
  system->CycleCalculation(LT::ltDischargeLine, nullptr, 1000.0);
  EXPECT_EQ(system->T(3), ZeroCelsius + 45.0);
  EXPECT_EQ(c.OneStage().Tdisc, ZeroCelsius + 45.0);
  EXPECT_EQ(system->H(3), R.HTP(ZeroCelsius + 45.0, Pc));

  // A discharge temperature given as input is used and kept.
  c.OneStage().UseTdisc = true;
  c.OneStage().Tdisc = 380.0;
  system->CycleCalculation(LT::ltDischargeLine, nullptr, -1.0);
  EXPECT_EQ(system->T(3), 380.0);
  EXPECT_EQ(c.OneStage().Tdisc, 380.0);
  EXPECT_EQ(system->H(3), R.HTP(380.0, Pc));
}

// ---- state points ----

TEST_F(RefrigerationSystem, StatePointsOfADryExpansionSystem) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0);
  ASSERT_TRUE(system->CycleCalculation(LT::ltSuctionLine, nullptr, -1.0));
  TOperatingConditions& c = system->OperatingConditions();
  TRefrigWrapper& R = c.Refrig();
  const double Te = ZeroCelsius - 10.0;
  const double Pe = R.PDewT(Te);
  const double Pc = R.PDewT(ZeroCelsius + 40.0);
  const double TcBub = R.TBubP(Pc);

  EXPECT_EQ(system->P(1), Pe);
  EXPECT_EQ(system->H(1), R.HDewT(Te));
  EXPECT_EQ(system->T(2), Te + 11.0);  // total superheat
  EXPECT_EQ(system->T(16), Te + 8.0);  // useful superheat
  EXPECT_EQ(system->T(4), ZeroCelsius + 40.0);
  EXPECT_EQ(system->T(5), TcBub);
  EXPECT_EQ(system->T(6), TcBub - 3.0);  // total subcooling
  EXPECT_EQ(system->P(6), Pc);
  EXPECT_EQ(system->T(17), TcBub - 2.0);  // useful subcooling
  EXPECT_EQ(system->T(9), R.TBubP(Pe));
  // The evaporator inlet: the liquid throttled at constant enthalpy into the two-phase region.
  EXPECT_EQ(system->H(7), system->H(6));
  EXPECT_EQ(system->P(7), Pe);
  EXPECT_NEAR(system->X(7), (system->H(7) - system->H(9)) / (system->H(1) - system->H(9)), 1e-15);
  EXPECT_GT(system->X(7), 0.2);
  EXPECT_LT(system->X(7), 0.4);
  // The liquid line may lose the pressure difference to the saturation of its liquid.
  EXPECT_EQ(system->MinTLiq(), system->T(6));
  EXPECT_EQ(system->MaxDPLiquid(), Pc - R.PBubT(system->T(6)));
  EXPECT_GT(system->MaxDPLiquid(), 0.0);
  // Dry expansion: no lift, the evaporator ends in point 1.
  EXPECT_EQ(system->X(12), 1.0);
  for (auto [copy, of] : {std::pair{8, 12}, std::pair{12, 1}, std::pair{13, 11}, std::pair{14, 1}, std::pair{15, 14},
                          std::pair{18, 2}, std::pair{19, 7}, std::pair{29, 9}})
    test::ExpectSamePoint(*system, copy, of);
  for (int i = 20; i <= 28; ++i)
    test::ExpectSamePoint(*system, i, 1);
  for (int i = 1; i <= CyclePointCount; ++i)
    EXPECT_EQ(system->D(i), 1.0 / system->V(i)) << i;
  EXPECT_EQ(system->Tmean_c(), (system->T(4) + system->T(5)) / 2.0);
  EXPECT_EQ(system->TDew_e(), system->T(1));
}

TEST_F(RefrigerationSystem, EqualTotalAndUsefulValuesCopyTheirPoints) {
  auto system = NewSystem("R744", ST::stDry, -30.0, 10.0);
  TOperatingConditions& c = system->OperatingConditions();
  c.CondOpCond().DT_sc_liq = 0.0;
  c.EvapOpCond().DT_sh_suc = 0.0;
  system->CycleCalculation(LT::ltLiquidLine, nullptr, -1.0);
  test::ExpectSamePoint(*system, 17, 6);
  test::ExpectSamePoint(*system, 16, 2);
  // With no subcooling at all the liquid leaves saturated but for the model's 0.01 K.
  c.CondOpCond().DT_sc_cond = 0.0;
  system->CycleCalculation(LT::ltLiquidLine, nullptr, -1.0);
  test::ExpectSamePoint(*system, 17, 6);
  EXPECT_NEAR(system->T(6), system->T(5) - 0.01, 1e-9);
}

TEST_F(RefrigerationSystem, AFailedLiquidTemperatureLeavesTheWholePressureToTheLiquidLine) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0);
  TOperatingConditions& c = system->OperatingConditions();
  // Above the critical pressure there is no bubble temperature.
  c.CondOpCond().SetPc(1.5 * c.Refrig().PCK());
  system->CycleCalculation(LT::ltLiquidLine, nullptr, -1.0);
  EXPECT_LE(system->MinTLiq(), 0.0);
  EXPECT_EQ(system->MaxDPLiquid(), system->P(6));
}

// ---- flooded evaporators ----

TEST_F(RefrigerationSystem, PumpCirculation) {
  auto system = NewSystem("R717", ST::stPump, -30.0, 35.0);
  TOperatingConditions& c = system->OperatingConditions();
  c.FloodedOpCond().CirculationRate = 4.0;
  c.FloodedOpCond().DP_pump = 150000.0;
  TRefrigWrapper& R = c.Refrig();
  system->CycleCalculation(LT::ltLiquidFeedLine, nullptr, -1.0);
  EXPECT_EQ(system->X(12), 0.25);
  EXPECT_EQ(system->H(12), 0.25 * system->H(1) + 0.75 * system->H(9));
  EXPECT_EQ(system->P(11), system->P(9) + 150000.0);
  EXPECT_EQ(system->T(13), R.TBubP(system->P(11)));
  EXPECT_EQ(system->T(14), R.TDewP(system->P(11)));
  test::ExpectSamePoint(*system, 16, 1);
  EXPECT_EQ(system->H(8), system->H(12));
  // The separator's liquid leaves at evaporating pressure, before the pump.
  EXPECT_EQ(system->P(10), system->P(9));
  EXPECT_EQ(system->P(8), system->P(10));
  // The liquid feed carries the evaporator's flow; the compressor takes the vapour it makes.
  ExpectClose(system->m_evap(), 10000.0 / (system->H(12) - system->H(9)), 1e-12, "m_evap");
  EXPECT_EQ(system->MdotLine(), system->m_evap());
  ExpectClose(system->m_comp(), system->m_evap() * 0.25 / (1.0 - system->X(7)), 1e-12, "m_comp");
  EXPECT_EQ(system->VdotLine(), system->V(11) * system->MdotLine());
}

TEST_F(RefrigerationSystem, GravityCirculationLiftsByTheLiquidColumn) {
  auto system = NewSystem("R717", ST::stGravityDefrost, -30.0, 35.0);
  TOperatingConditions& c = system->OperatingConditions();
  c.FloodedOpCond().CirculationRate = 3.0;
  c.FloodedOpCond().DP_height = 2.5;
  system->CycleCalculation(LT::ltWetReturnLine, nullptr, -1.0);
  EXPECT_EQ(system->P(11), system->P(9) + 2.5 * 9.81 / system->V(9));
  EXPECT_NEAR(system->X(12), 1.0 / 3.0, 1e-15);
  EXPECT_EQ(system->VdotLine(), system->V(12) * system->MdotLine());
  // A circulation rate below 1 means no flooded evaporator: it ends in point 1.
  c.FloodedOpCond().CirculationRate = 0.5;
  system->CycleCalculation(LT::ltWetReturnLine, nullptr, -1.0);
  EXPECT_EQ(system->X(12), 1.0);
}

// Whatever line is calculated, the plant is the same: the evaporator capacity, the compressor
// flow and the condenser capacity agree between the evaporator circuit and the other lines.
TEST_F(RefrigerationSystem, EveryLineOfAFloodedSystemSeesTheSamePlant) {
  for (TCapacityInputType given : {TCapacityInputType::citQe, TCapacityInputType::citQc}) {
    auto system = NewSystem("R717", ST::stPump, -30.0, 35.0);
    TOperatingConditions& c = system->OperatingConditions();
    c.FloodedOpCond().CirculationRate = 4.0;
    c.OneStage().CapacityGivenAs = given;
    system->CycleCalculation(LT::ltSuctionLine, nullptr, -1.0);
    const double Qe = system->Qe(), Qc = system->Qc(), mComp = system->m_comp(), mEvap = system->m_evap();
    EXPECT_EQ(given == TCapacityInputType::citQe ? Qe : Qc, 10000.0);
    for (LT line : {LT::ltLiquidFeedLine, LT::ltWetReturnLine, LT::ltLiquidLine, LT::ltDischargeLine}) {
      SCOPED_TRACE(std::string(EnumName(given)) + " " + std::string(EnumName(line)));
      system->CycleCalculation(line, nullptr, -1.0);
      ExpectClose(system->Qe(), Qe, 1e-12, "Qe");
      ExpectClose(system->Qc(), Qc, 1e-12, "Qc");
      ExpectClose(system->m_comp(), mComp, 1e-12, "m_comp");
      ExpectClose(system->m_evap(), mEvap, 1e-12, "m_evap");
      ExpectClose(system->DH_evap(), system->H(12) - system->H(9), 1e-15, "DH_evap");
    }
  }
}

// An evaporator inlet that is all vapour (a pressure within 10 kPa of the critical point) makes
// the conversion from evaporator to compressor flow divide by zero: the compressor flow then
// takes the evaporator's.
TEST_F(RefrigerationSystem, AFailedFlowConversionTakesTheOtherFlow) {
  auto system = NewSystem("R134a", ST::stPump, -10.0, 40.0);
  TOperatingConditions& c = system->OperatingConditions();
  c.EvapOpCond().SetPe(c.Refrig().PCK() - 5000.0);
  ASSERT_TRUE(system->CycleCalculation(LT::ltLiquidFeedLine, nullptr, -1.0));
  EXPECT_EQ(system->X(7), 1.0);
  EXPECT_EQ(system->m_comp(), system->m_evap());
  EXPECT_TRUE(std::isfinite(system->m_comp()));
}

// ---- flows and capacities ----

TEST_F(RefrigerationSystem, CapacityGivenThreeWays) {
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0);
  TOperatingConditions& c = system->OperatingConditions();
  system->CycleCalculation(LT::ltSuctionLine, nullptr, -1.0);
  const double mComp = system->m_comp();
  ExpectClose(mComp, 10000.0 / (system->H(16) - system->H(7)), 1e-12, "m_comp of Qe");
  const double Qc = system->Qc();
  struct TCase {
    TCapacityInputType Given;
    double Capacity;
  };
  for (const TCase& k : {TCase{TCapacityInputType::citQe, 10000.0}, TCase{TCapacityInputType::citQc, Qc},
                         TCase{TCapacityInputType::citMdotLine, mComp}}) {
    SCOPED_TRACE(EnumName(k.Given));
    c.OneStage().CapacityGivenAs = k.Given;
    c.OneStage().Capacity = k.Capacity;
    system->CycleCalculation(LT::ltSuctionLine, nullptr, -1.0);
    ExpectClose(system->m_comp(), mComp, 1e-12, "m_comp");
    EXPECT_EQ(system->m_evap(), system->m_comp());
    EXPECT_EQ(system->m_cond(), system->m_comp());
    ExpectClose(system->Qe(), 10000.0, 1e-12, "Qe");
    ExpectClose(system->Qc(), system->m_comp() * (system->H(3) - system->H(17)), 1e-12, "Qc");
    ExpectClose(system->Qe_star(), system->m_comp() * (system->H(2) - system->H(7)), 1e-12, "Qe*");
    ExpectClose(system->Qc_star(), system->m_comp() * (system->H(3) - system->H(6)), 1e-12, "Qc*");
    EXPECT_EQ(system->MdotLine(), system->m_comp());
    EXPECT_EQ(system->VdotLine(), system->V(2) * system->MdotLine());
    EXPECT_EQ(system->m_bp(), 0.0);
    EXPECT_EQ(system->m_hotgas(), 0.0);
  }
}

TEST_F(RefrigerationSystem, LineTypeTable) {
  struct TCase {
    LT Line;
    int Inlet, Liquid, Vapour;
  };
  for (const TCase& k : {TCase{LT::ltNone, 3, 5, 4}, TCase{LT::ltLiquidLine, 6, 5, 4}, TCase{LT::ltLiquidFeedLine, 11, 13, 14},
                         TCase{LT::ltIntHotgasBypassOutLine, 18, 9, 1}, TCase{LT::ltTCIntHPValveOutLine, 10, 29, 12},
                         TCase{LT::ltTCSuctionLineLT, 21, 25, 20}, TCase{LT::ltHGDefrostLine, 31, 33, 32},
                         TCase{LT::ltHGDefIntDrainOutLine, 40, 9, 1}}) {
    const TLineTypePoints points = LineTypePoints(k.Line);
    EXPECT_EQ(points.Inlet, k.Inlet) << EnumName(k.Line);
    EXPECT_EQ(points.Liquid, k.Liquid) << EnumName(k.Line);
    EXPECT_EQ(points.Vapour, k.Vapour) << EnumName(k.Line);
  }
  // Every line of a dry system carries the compressor flow, at the volume of its own inlet.
  auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0);
  for (int ordinal = 0; ordinal < static_cast<int>(EnumCount<LT>()); ++ordinal) {
    const LT line = *EnumFromOrdinal<LT>(ordinal);
    if (IsDefrostLineType(line))
      continue;
    SCOPED_TRACE(EnumName(line));
    system->CycleCalculation(line, nullptr, -1.0);
    // The lines of a flooded evaporator's circuit carry the evaporator's flow.
    const bool circuit = line == LT::ltLiquidFeedLine || line == LT::ltWetReturnLine;
    ExpectClose(system->MdotLine(), circuit ? system->m_evap() : system->m_comp(), 1e-12, "MdotLine");
    EXPECT_EQ(system->VdotLine(), system->V(LineTypePoints(line).Inlet) * system->MdotLine());
  }
  EXPECT_THROW(system->T(41), EListError);
  EXPECT_THROW(system->H(-1), EListError);
}

// ---- part load with hot-gas bypass ----

TEST_F(RefrigerationSystem, PartLoadWithHotGasBypass) {
  auto system = NewSystem("R404A", ST::stDry, -10.0, 40.0);
  TOperatingConditions& c = system->OperatingConditions();
  // Without the bypass every part-load value is its full-load value.
  system->CycleCalculation(LT::ltLiquidLine, nullptr, -1.0);
  EXPECT_EQ(system->QePL(), system->Qe());
  EXPECT_EQ(system->QcPL(), system->Qc());
  EXPECT_EQ(system->MdotLinePL(), system->MdotLine());
  EXPECT_EQ(system->VdotLinePL(), system->VdotLine());
  EXPECT_EQ(system->m_evapPL(), system->m_evap());
  EXPECT_EQ(system->m_condPL(), system->m_cond());
  EXPECT_EQ(system->DH_evapPL(), system->DH_evap());
  test::ExpectSamePoint(*system, 18, 2);

  c.OneStage().HotGasByPass = true;
  c.OneStage().CapacityPct = 40.0;
  struct TCase {
    LT Line;
    std::function<double(const TRefrigerationSystem&)> PartLoadFlow;
  };
  const TCase cases[] = {
      {LT::ltDischargeLine, [](const auto& s) { return s.m_condPL(); }},
      {LT::ltLiquidLine, [](const auto& s) { return s.m_condPL(); }},
      {LT::ltSuctionLine, [](const auto& s) { return s.m_compPL(); }},
      {LT::ltHotgasBypassLine, [](const auto& s) { return s.m_bp(); }},
      {LT::ltIntTwoPhaseLine, [](const auto& s) { return s.MdotLine(); }},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(EnumName(k.Line));
    system->CycleCalculation(k.Line, nullptr, -1.0);
    // The discharge gas throttled to the evaporating pressure.
    EXPECT_EQ(system->H(18), system->H(3));
    EXPECT_EQ(system->P(18), system->P(1));
    EXPECT_GT(system->T(18), system->T(1));
    ExpectClose(system->QePL(), 0.4 * system->Qe(), 1e-12, "QePL");
    // The compressor runs on at full flow; the bypass gas and the condensed liquid mix before the
    // evaporator.
    EXPECT_EQ(system->m_compPL(), system->m_comp());
    ExpectClose(system->m_condPL() + system->m_bp(), system->m_comp(), 1e-12, "flows");
    ExpectClose(system->m_comp() * system->H(19), system->m_condPL() * system->H(7) + system->m_bp() * system->H(18), 1e-12,
                "mixing");
    ExpectClose(system->QcPL(), system->m_condPL() * system->DH_cond(), 1e-12, "QcPL");
    ExpectClose(system->m_evapPL(), system->m_evap(), 1e-12, "m_evapPL");
    EXPECT_EQ(system->MdotLinePL(), k.PartLoadFlow(*system));
    EXPECT_EQ(system->VdotLinePL(), system->V(LineTypePoints(k.Line).Inlet) * system->MdotLinePL());
    if (k.Line == LT::ltHotgasBypassLine) {
      EXPECT_EQ(system->MdotLine(), system->m_bp());
    }
  }

  // The bypass line's flow given: at 100 % it is the compressor's; below, the bypass the
  // compressor's flow leaves at that part load.
  c.OneStage().CapacityGivenAs = TCapacityInputType::citMdotLine;
  c.OneStage().Capacity = 0.05;
  c.OneStage().CapacityPct = 100.0;
  system->CycleCalculation(LT::ltHotgasBypassLine, nullptr, -1.0);
  EXPECT_EQ(system->m_comp(), 0.05);
  c.OneStage().CapacityPct = 40.0;
  system->CycleCalculation(LT::ltHotgasBypassLine, nullptr, -1.0);
  ExpectClose(system->m_bp(), 0.05, 1e-12, "m_bp");
  ExpectClose(system->MdotLine(), 0.05, 1e-12, "MdotLine");
}

// ---- arithmetic faults ----

TEST_F(RefrigerationSystem, AnArithmeticFaultRaisesAndLeavesNoNaN) {
  struct TCase {
    const char* Why;
    std::function<void(TOperatingConditions&)> Spoil;
    std::function<bool(const TRefrigerationSystem&)> Lost;
  };
  const TCase cases[] = {
      {"no load at all with hot-gas bypass: the part-load evaporator flow is 0 / 0",
       [](TOperatingConditions& c) {
         c.OneStage().HotGasByPass = true;
         c.OneStage().CapacityPct = 0.0;
       },
       [](const TRefrigerationSystem& s) { return s.m_evapPL() == UndefinedValue; }},
      {"a refrigerant no library knows: every property is missing and the capacity divides by 0",
       [](TOperatingConditions& c) { c.SetRefrigerant("R9999x"); },
       [](const TRefrigerationSystem& s) { return s.m_comp() == UndefinedValue && s.H(3) == UndefinedValue; }},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    auto system = NewSystem("R134a", ST::stDry, -10.0, 40.0);
    TOperatingConditions& c = system->OperatingConditions();
    k.Spoil(c);
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_THROW(system->CycleCalculation(LT::ltSuctionLine, nullptr, -1.0), EMathError);
    EXPECT_TRUE(k.Lost(*system));
    for (int i = 1; i <= CyclePointCount; ++i)
      for (double value : {system->T(i), system->P(i), system->H(i), system->S(i), system->X(i), system->V(i), system->D(i)})
        EXPECT_TRUE(std::isfinite(value)) << i;
    for (double value : {system->Qe(), system->Qc(), system->MdotLine(), system->VdotLine(), system->m_evap(),
                         system->m_comp(), system->QePL(), system->MdotLinePL(), system->VdotLinePL(), system->m_hotgas()})
      EXPECT_TRUE(std::isfinite(value));
    // The conditions keep a discharge temperature that is a number.
    EXPECT_TRUE(std::isfinite(c.OneStage().Tdisc));
    // The calculation's faults stay its own.
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
  }
}

// ---- defrost points and hot-gas flow ----

TEST_F(RefrigerationSystem, WithoutDefrostLinesTheDefrostPointsCopyTheCycle) {
  auto system = NewSystem("R717", ST::stPumpDefrost, -30.0, 35.0);
  system->CycleCalculation(LT::ltSuctionLine, nullptr, -1.0);
  const int sources[] = {3, 3, 4, 5, 3, 4, 1, 5, 9, 1, 1};
  for (int i = 0; i < 11; ++i)
    test::ExpectSamePoint(*system, 30 + i, sources[i]);
  EXPECT_EQ(system->m_hotgas(), 0.0);
}

TEST_F(RefrigerationSystem, DefrostPoints) {
  auto system = NewSystem("R717", ST::stPumpDefrost, -30.0, 35.0);
  TOperatingConditions& c = system->OperatingConditions();
  TDefrostOpCond& d = c.DefrostOpCond();
  TRefrigWrapper& R = c.Refrig();
  d.TMainHotgasSupply = ZeroCelsius + 70.0;
  d.SetTReducedHotgasSupply(ZeroCelsius + 20.0);
  d.SetTDefrost(ZeroCelsius + 10.0);
  d.ValveDimX = 0.1;
  system->CycleCalculation(LT::ltHGDefrostLine, nullptr, -1.0);
  const double Pe = c.EvapOpCond().Pe();
  // The main supply's gas at condensing pressure, throttled to the reduced and defrost pressures.
  EXPECT_EQ(system->T(30), ZeroCelsius + 70.0);
  EXPECT_EQ(system->P(30), c.CondOpCond().Pc());
  EXPECT_EQ(system->H(31), system->H(30));
  EXPECT_EQ(system->P(31), d.PReducedHotgasSupply());
  EXPECT_EQ(system->X(31), 1.0);
  EXPECT_EQ(system->H(34), system->H(31));
  EXPECT_EQ(system->P(34), d.PDefrost());
  EXPECT_LT(system->T(34), system->T(30));
  EXPECT_EQ(system->T(32), R.TDewP(d.PReducedHotgasSupply()));
  EXPECT_EQ(system->T(33), R.TBubP(d.PReducedHotgasSupply()));
  EXPECT_EQ(system->T(35), R.TDewP(d.PDefrost()));
  EXPECT_EQ(system->T(37), R.TBubP(d.PDefrost()));
  // Saturated vapour and liquid of the defrost pressure, throttled to evaporating pressure.
  EXPECT_EQ(system->H(36), system->H(35));
  EXPECT_EQ(system->H(38), system->H(37));
  EXPECT_EQ(system->P(36), Pe);
  EXPECT_EQ(system->P(38), Pe);
  EXPECT_GT(system->X(38), 0.0);
  EXPECT_LT(system->X(38), 1.0);
  // The drain at the valve's dimensioning quality, and throttled.
  EXPECT_EQ(system->X(39), 0.1);
  ExpectClose(system->H(39), 0.1 * system->H(35) + 0.9 * system->H(37), 1e-15, "H[39]");
  EXPECT_EQ(system->P(40), Pe);
  EXPECT_EQ(system->H(40), system->H(39));

  d.ValveDimXZero = true;
  system->CycleCalculation(LT::ltHGDefrostLine, nullptr, -1.0);
  test::ExpectSamePoint(*system, 39, 37);
}

TEST_F(RefrigerationSystem, HotGasMassFlowOfEveryDefrostLine) {
  auto system = NewSystem("R717", ST::stPumpDefrost, -30.0, 35.0);
  TDefrostOpCond& d = system->OperatingConditions().DefrostOpCond();
  struct TCase {
    LT Line;
    int Inlet;
  };
  for (const TCase& k : {TCase{LT::ltCommonHGDefrostIntInLine, 30}, TCase{LT::ltCommonHGDefrostLine, 30},
                         TCase{LT::ltCommonHGDefrostIntOutLine, 31}, TCase{LT::ltHGDefrostLine, 31},
                         TCase{LT::ltHGDefIntDrainInLine, 39}, TCase{LT::ltHGDefrostDrainLine, 39},
                         TCase{LT::ltHGDefIntDrainOutLine, 40}}) {
    SCOPED_TRACE(EnumName(k.Line));
    d.mHotGasFac = 1.0;
    system->CycleCalculation(k.Line, nullptr, -1.0);
    const double single = system->MdotLine();
    ExpectClose(single, system->Qe() / (system->H(30) - system->H(37)), 1e-12, "condensing the capacity");
    d.mHotGasFac = 2.0;
    system->CycleCalculation(k.Line, nullptr, -1.0);
    EXPECT_EQ(system->m_hotgas(), 2.0 * single);
    EXPECT_EQ(system->MdotLine(), system->m_hotgas());
    EXPECT_EQ(system->VdotLine(), system->m_hotgas() * system->V(k.Inlet));
  }
}

// ---- storage and assignment ----

TEST_F(RefrigerationSystem, StoresItsOperatingConditionsOnly) {
  auto system = NewSystem("R717", ST::stPump, -30.0, 35.0);
  system->CycleCalculation(LT::ltSuctionLine, nullptr, -1.0);
  TDataStorage storage(false, "test");
  system->SaveToStorage(storage, "Line", "L1_");
  EXPECT_TRUE(storage.ValueExists("Line", "L1_OpCond_Te"));
  EXPECT_EQ(storage.ReadString("Line", "L1_OpCond_Refrigerant", ""), "R717");
  TStringList keys;
  storage.ReadSection("Line", keys);
  for (const std::string& key : keys)
    EXPECT_EQ(key.rfind("L1_OpCond_", 0), 0u) << key;

  TRefrigerationSystem loaded(*Service);
  loaded.LoadFromStorage(storage, "Line", "L1_");
  EXPECT_EQ(loaded.OperatingConditions().Refrigerant(), "R717");
  EXPECT_EQ(loaded.OperatingConditions().EvapOpCond().Pe(), system->OperatingConditions().EvapOpCond().Pe());

  TRefrigerationSystem assigned(*Service);
  assigned.Assign(*system);
  EXPECT_EQ(assigned.OperatingConditions().SystemType, ST::stPump);
  EXPECT_EQ(assigned.H(3), 0.0);
  EXPECT_TRUE(assigned.LimitTDisc());
}

} // namespace
} // namespace fp
