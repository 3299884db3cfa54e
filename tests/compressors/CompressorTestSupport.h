#pragma once
// Compressor cycles for the tests: the user's conditions of one rating, set up on a property
// service of the test's own, and polynomial sets with the coefficients a test needs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compressors/CCapacityPolynomials.h"
#include "compressors/CCapacityStep.h"
#include "compressors/CCompressorEnvelope.h"
#include "model/PropertyLibraryFixture.h"

namespace fp::test {

inline constexpr double C0 = 273.15;

// The conditions of one compressor rating, in degC and K.
struct TCycleInput {
  std::string Refrigerant = "R404A";
  double TeC = -10.0;
  double TcC = 40.0;  // dew temperature
  double DT_sh_evap = 10.0;
  double DT_sh_suc = 0.0;
  double DT_sc_cond = 0.0;
  double DT_sc_liq = 0.0;
};

// A cycle with those conditions, not yet calculated.
inline std::unique_ptr<TCompressorCycle> NewCycle(TRefrigWrapperList& Service, const TCycleInput& In) {
  auto cycle = std::make_unique<TCompressorCycle>(Service);
  TOperatingConditions& c = cycle->OperatingConditions();
  c.SetRefrigerant(In.Refrigerant);
  c.CompOpCond().FixedRGT = false;
  c.CompOpCond().AllUsefulSH = false;
  c.EvapOpCond().SetTe(C0 + In.TeC);
  c.EvapOpCond().DT_sh_evap = In.DT_sh_evap;
  c.EvapOpCond().DT_sh_suc = In.DT_sh_suc;
  c.CondOpCond().SetTcReference(TTcReference::tcrDew);
  c.CondOpCond().SetTc(C0 + In.TcC);
  c.CondOpCond().DT_sc_cond = In.DT_sc_cond;
  c.CondOpCond().DT_sc_liq = In.DT_sc_liq;
  return cycle;
}

// The same, calculated; the test fails when the cycle cannot be computed.
inline std::unique_ptr<TCompressorCycle> CalculatedCycle(TRefrigWrapperList& Service, const TCycleInput& In) {
  auto cycle = NewCycle(Service, In);
  EXPECT_TRUE(cycle->CycleCalculation()) << In.Refrigerant << " at Te " << In.TeC << ", Tc " << In.TcC;
  return cycle;
}

// Coefficients of a plausible 8 kW (at -10/40 degC) R404A scroll: capacity and power in W,
// current in A, mass flow in kg/s, discharge temperature in degC.
inline TPolynomials PlausiblePolynomials(double Scale = 1.0) {
  TPolynomials p;
  p.Q = {18500.0 * Scale, 640.0 * Scale, -175.0 * Scale, 7.5 * Scale, -3.2 * Scale, 0.9 * Scale, 0.05 * Scale,
         -0.02 * Scale, 0.01 * Scale, -0.004 * Scale};
  p.W = {1800.0 * Scale, -25.0 * Scale, 55.0 * Scale, -0.2 * Scale, 0.9 * Scale, 0.35 * Scale, 0.0, 0.0, 0.0, 0.0};
  p.Current = {4.5 * Scale, -0.05 * Scale, 0.1 * Scale, 0, 0, 0.001 * Scale, 0, 0, 0, 0};
  p.m_dot = {0.11 * Scale, 0.0045 * Scale, -0.0006 * Scale, 0, 0, 0, 0, 0, 0, 0};
  p.T_disc = {45.0, -0.8, 1.1, 0.0, 0.01, 0.002, 0, 0, 0, 0};
  return p;
}

// A set rated at 10 K superheat and no subcooling.
inline std::unique_ptr<TCapacityPolynomials> PlausibleSet(double Scale = 1.0, double Speed = 2900.0) {
  auto set = std::make_unique<TCapacityPolynomials>();
  set->Coefficient = "Q" + std::to_string(static_cast<int>(Speed));
  set->Refrigerant = "R404A";
  set->Speed = Speed;
  set->Frequency = 50.0;
  set->DTshSpecified = true;
  set->DTsh = 10.0;
  set->DTsc = 0.0;
  set->Polynomials = PlausiblePolynomials(Scale);
  return set;
}

// A set of constant capacity and power (W), rated at 10 K superheat and no subcooling: rated at
// a cycle with exactly that superheat and subcooling in evaporator and condenser, its steps give
// these figures unchanged.
inline std::unique_ptr<TCapacityPolynomials> ConstantSet(double Q, double W, double Speed = 0.0,
                                                         double Frequency = 0.0) {
  auto set = std::make_unique<TCapacityPolynomials>();
  set->DTshSpecified = true;
  set->DTsh = 10.0;
  set->DTsc = 0.0;
  set->Speed = Speed;
  set->Frequency = Frequency;
  set->Polynomials.Q[0] = Q;
  set->Polynomials.W[0] = W;
  set->Polynomials.Current[0] = W / 400.0;
  return set;
}

// What the compressor database owns: the polynomial sets and envelopes the steps refer to.
struct TTestDatabase {
  TCapacityPolynomialsList Sets;
  TCompressorEnvelopeList Envelopes;

  TCapacityPolynomials& AddSet(std::unique_ptr<TCapacityPolynomials> Set) { return Sets[Sets.Add(std::move(Set))]; }
  // An envelope no test point leaves: -60..30 / -20..90 degC, superheat up to 60 K.
  TCompressorEnvelope& AddEnvelope(double HR = 0.0) {
    auto e = std::make_unique<TCompressorEnvelope>();
    e->LowHighLimit = {-60.0, -20.0, 30.0, 90.0};
    e->MinMaxLimit = e->LowHighLimit;
    e->DTshMax = 60.0;
    e->TsucValid = false;
    e->DTscMax = 30.0;
    e->HR = HR;
    return Envelopes[Envelopes.Add(std::move(e))];
  }
  // A step on a new set and the given envelope (a new open one when none).
  std::unique_ptr<TCapacityStep> Step(std::unique_ptr<TCapacityPolynomials> Set,
                                      TCapacityStepKind Kind = TCapacityStepKind::cskMain,
                                      TCompressorEnvelope* Envelope = nullptr) {
    auto step = std::make_unique<TCapacityStep>();
    step->StepKind = Kind;
    step->CoeffLimit().Coeff = &AddSet(std::move(Set));
    step->CoeffLimit().Limit = Envelope != nullptr ? Envelope : &AddEnvelope();
    return step;
  }
};

// Products rated on R404A at -10/40 degC with the superheat and subcooling the constant sets are
// rated at, on steps whose sets and envelopes Db owns.
class TWithRatingCycle : public TWithPropertyLibrary {
protected:
  void SetUp() override {
    TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    Cycle = CalculatedCycle(*Service, TCycleInput{});
  }
  void TearDown() override {
    Cycle.reset();
    TWithPropertyLibrary::TearDown();
  }

  TTestDatabase Db;
  std::unique_ptr<TCompressorCycle> Cycle;
};

} // namespace fp::test
