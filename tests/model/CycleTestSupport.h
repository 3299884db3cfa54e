#pragma once
// Checks on the state points of a calculated refrigeration cycle.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/CRefrigerationSystem.h"

namespace fp::test {

// Point A is an exact copy of point B.
inline void ExpectSamePoint(const TRefrigerationSystem& System, int A, int B) {
  SCOPED_TRACE("point " + std::to_string(A) + " as point " + std::to_string(B));
  EXPECT_EQ(System.T(A), System.T(B));
  EXPECT_EQ(System.P(A), System.P(B));
  EXPECT_EQ(System.H(A), System.H(B));
  EXPECT_EQ(System.S(A), System.S(B));
  EXPECT_EQ(System.X(A), System.X(B));
  EXPECT_EQ(System.V(A), System.V(B));
}

// A CO2 system of the given variant with the factory's transcritical conditions, then: MT
// evaporator at -8 degC (6 K useful and 4 K suction-line superheat, 20 kW), LT evaporator at
// -30 degC (8 K + 5 K, 5 kW, suction heat exchanger 0.3), receiver at TReceiverC without
// subcooling, gas-cooler outlet 35 degC at the optimum pressure, no high-pressure heat
// exchanger, no air conditioning.
inline std::unique_ptr<TRefrigerationSystem> NewTranscriticalSystem(TRefrigWrapperList& Service,
                                                                   TTCSystemVariant Variant, double TReceiverC) {
  constexpr double C0 = 273.15;
  auto system = std::make_unique<TRefrigerationSystem>(Service);
  TOperatingConditions& c = system->OperatingConditions();
  c.AssignDefault(FactoryDefaults(), false, false, 1);
  c.SystemType = TSystemType::stTranscritical;
  TEvaporatorOpCond& mt = c.TCEvapOpCond_MT();
  mt.SetTe(C0 - 8.0);
  mt.DT_sh_evap = 6.0;
  mt.DT_sh_suc = 4.0;
  TEvaporatorOpCond& lt = c.TCEvapOpCond_LT();
  lt.SetTe(C0 - 30.0);
  lt.DT_sh_evap = 8.0;
  lt.DT_sh_suc = 5.0;
  lt.EtaHX = 0.3;
  TTCHighPressureOpCond& hp = c.TCHPOpCond();
  hp.SetTIntermediate(C0 + TReceiverC);
  hp.DTscIntermediate = 0.0;
  hp.Tgco = C0 + 35.0;
  hp.PgcOpt = true;
  hp.EtaHX = 0.0;
  hp.DTgco = 0.0;
  hp.SystemVariant = Variant;
  TTwoStageCapacity& twoStage = c.TwoStage();
  twoStage.Qe_MT = 20000.0;
  twoStage.Qe_LT = 5000.0;
  twoStage.Qe_AC = 0.0;
  twoStage.UseTdisc_LT = false;
  twoStage.UseTdisc_MT = false;
  return system;
}

// An ejector with a fixed entrainment ratio that remembers what the cycle asked of it.
class TFixedRatioEjector : public TCycleEjector {
public:
  explicit TFixedRatioEjector(double Ratio) : FRatio(Ratio) {}
  void CalcMdot(double P_motive, double T_motive, double H_motive, double P_suction, double DTsh_suction,
                double H_suction, double P_outlet) override {
    ++Calls;
    Args = {P_motive, T_motive, H_motive, P_suction, DTsh_suction, H_suction, P_outlet};
  }
  double EntrainmentRatio() const override { return FRatio; }

  int Calls = 0;
  struct {
    double P_motive, T_motive, H_motive, P_suction, DTsh_suction, H_suction, P_outlet;
  } Args{};

private:
  double FRatio;
};

} // namespace fp::test
