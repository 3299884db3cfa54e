#pragma once
// A compressor is rated step by step: one capacity step is one operating mode with its own
// polynomial set and envelope (one speed or supply frequency of a variable-speed compressor, the
// single step of a fixed-speed one, the economizer mode or the liquid-injection mode). A step
// turns the raw polynomial values into the capacity, power, mass flow and discharge temperature
// at the user's cycle, correcting from the rating cycle (density and enthalpy differences); the
// economizer step also finds the intermediate pressure its injection settles at.

#include <array>
#include <memory>
#include <vector>

#include "compressors/CCompressorEnvelope.h"
#include "model/UOwningList.h"
#include "model/UCommonTypes.h"

namespace fp {

class TCompressorCycle;

// Factors a product's data applies to the figures of its pack.
struct TPolyCorrectionFactors {
  double A_corr = 1.0;  // current
  double I_corr = 1.0;  // intermediate temperature
  double M_corr = 1.0;  // mass flow (carried, not applied)
  double P_corr = 1.0;  // power
  double Q_corr = 1.0;  // capacity
  double T_corr = 1.0;  // discharge temperature
};

// The figures of one step at one operating point (W, kg/s, K, Pa, J/kg).
class TCapacityStepResult {
public:
  // Every number 0 except Speed and Frequency; UseTDisc stays.
  void Init();
  // Every field except Qe_star, Qc_star and H2_is.
  void Assign(const TCapacityStepResult& Source);
  std::unique_ptr<TCapacityStepResult> CreateCopy() const;
  // COP and COPH with W_additional added to the power; 0 and 1 without power.
  void UpdateCOP(double W_additional);
  // Adds one compressor's result into a pack result: sums, and sums weighted by its mass flow
  // (and, for the economizer figures, by its injection flow) that CalcMean turns into means.
  void AddResult(const TCapacityStepResult& A, bool UpdateSpeed);
  // Turns the sums of AddResult into the pack result and applies the correction factors.
  void CalcMean(double W_additional, const TPolyCorrectionFactors& Factors);
  double SpeedSI() const;

  double Qe = 0.0;
  double Qe_star = 0.0;   // on the suction-enthalpy basis
  double W_comp = 0.0;
  double I_comp = 0.0;    // A
  double m_comp = 0.0;
  double T_disc = 0.0;    // 0 when not calculated
  double COP = 0.0;
  double Qc = 0.0;
  double Qc_star = 0.0;   // on the discharge basis: HR W_comp + Qe_star
  double COPH = 0.0;
  double Speed = 0.0;     // rpm
  double Frequency = 0.0; // Hz
  double EtaIs = 0.0;
  double T_liq = 0.0;
  double H2_is = 0.0;
  double TIntermediate = 0.0;
  double PIntermediate = 0.0;
  double EconomizerLoad = 0.0;
  double TEcoLiquid = 0.0;
  double InjectionMassFlow = 0.0;
  double TEcoCompIn = 0.0;
  double Te = 0.0;
  double Pe = 0.0;
  double Pc = 0.0;
  double Tc = 0.0;
  double TSuc = 0.0;
  bool UseTDisc = false;  // T_disc comes from a discharge-temperature polynomial
  double fQ = 0.0;        // share of the power not rejected into the refrigerant
  double Tamb = 0.0;
};

class TCapacityStepResultList : public TOwningList<TCapacityStepResult> {
public:
  // Deep copy.
  void Assign(const TCapacityStepResultList& Source);
  // The last and the first result; raise EListError on an empty list.
  TCapacityStepResult& MaxCapacity() const { return (*this)[Count() - 1]; }
  TCapacityStepResult& MinCapacity() const { return (*this)[0]; }

  void AddResult(int Index, const TCapacityStepResult& A, bool UpdateSpeed) { (*this)[Index].AddResult(A, UpdateSpeed); }
  void AddResultMax(const TCapacityStepResult& A, bool UpdateSpeed) { AddResult(Count() - 1, A, UpdateSpeed); }
  void AddResultAll(const TCapacityStepResult& A, bool UpdateSpeed);
  void CalcMean(int Index, double W_additional, const TPolyCorrectionFactors& Factors) {
    (*this)[Index].CalcMean(W_additional, Factors);
  }
  void CalcMeanMax(double W_additional, const TPolyCorrectionFactors& Factors) {
    CalcMean(Count() - 1, W_additional, Factors);
  }
  void CalcMeanAll(double W_additional, const TPolyCorrectionFactors& Factors);
  void Init(int Index) { (*this)[Index].Init(); }
  void InitMax() { Init(Count() - 1); }
  void InitAll();
};

// The state points of an economizer cycle.
enum class TEconomizerStatePoints { pt1, pt2, pt2s, pt3s, pt3a, pt3, pt3e, pt4, pt4s, pt1s, pt1a, pt5, pt5s, pt6, pt6s, Pt7, Pt8 };
inline constexpr int EconomizerStatePointCount = 17;
using TEconomizerStatePointArray = std::array<double, EconomizerStatePointCount>;

class TEconomizerResults {
public:
  void Assign(const TEconomizerResults* Source) {
    if (Source != nullptr)
      *this = *Source;
  }
  double& At(TEconomizerStatePointArray& A, TEconomizerStatePoints P) { return A[static_cast<int>(P)]; }

  TEconomizerStatePointArray T{};
  TEconomizerStatePointArray P{};
  TEconomizerStatePointArray D{};
  TEconomizerStatePointArray H{};
  TEconomizerStatePointArray S{};
};

enum class TCapacityStepKind { cskMain, cskEconomizer, cskLiquidInjection };
inline constexpr int CapacityStepKindCount = 3;

class TCapacityStep {
public:
  TCapacityStep();
  virtual ~TCapacityStep();
  TCapacityStep(const TCapacityStep&) = delete;
  TCapacityStep& operator=(const TCapacityStep&) = delete;

  // Result, pair references, kind, speed, frequency, heating flag and economizer points; not the
  // state of the economizer iteration.
  void Assign(const TCapacityStep& Source);
  std::unique_ptr<TCapacityStep> CreateCopy() const;
  // The step at the calculated cycle: economizer steps find their intermediate pressure, main and
  // liquid-injection steps correct their polynomials to the cycle. NumError is set when the
  // economizer cannot be solved (no convergence, no injection factor or efficiency, or an
  // arithmetic fault); the result then holds the last iterate.
  void CalculateStep(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);

  TCapacityStepResult& CapResult() const { return *FCapResult; }
  TCoeffLimit& CoeffLimit() { return FCoeffLimit; }
  const TCoeffLimit& CoeffLimit() const { return FCoeffLimit; }
  TEconomizerResults& EcoResults() const { return *FEcoResults; }

  TCapacityStepKind StepKind = TCapacityStepKind::cskMain;
  double Speed = 0.0;      // rpm, set by the list's UpdateCapacitySteps
  double Frequency = 0.0;  // Hz
  bool HeatingPoly = false;

  // The economizer iteration at its last evaluation.
  double P_int_new = 0.0;
  double T_int_dew_new = 0.0;
  double T_int_bub_new = 0.0;
  double T_eco_liq_new = 0.0;
  double H_eco_liq_new = 0.0;
  double Q_eco_new = 0.0;
  double T_eco_comp_in_new = 0.0;
  double H_eco_comp_in_new = 0.0;
  double InjecFac_DP = 0.0;    // injection flow per pressure difference, from the rating point
  double mDot_evap_usr = 0.0;  // evaporator flow at the actual conditions
  double T_liq_usr = 0.0;
  double H_liq_usr = 0.0;
  TCompressorCycle* CompCycle = nullptr;  // the cycle of the current economizer calculation

private:
  // The envelope's heat-rejection factor, 1 where it gives none.
  double HeatRejection() const;
  // Te, Pe, Tc, Pc, Tamb and TSuc of the cycle's conditions.
  void SetConditions(const TCompressorCycle& ACycle);
  void CalculateMainStep(TCompressorCycle& ACycle, bool CalcTDisc);
  // True when the iteration failed.
  bool CalculateEconomizerStep(TCompressorCycle& ACycle, bool CalcTDisc);
  // Injection flow the economizer passes at trial flow X, minus X.
  double EconomizerResidual(double X);
  void EconomizerDischarge(const TCompressorCycle& ACycle, double X);
  void FillEconomizerPoints(const TCompressorCycle& ACycle);

  std::unique_ptr<TCapacityStepResult> FCapResult;
  TCoeffLimit FCoeffLimit;
  std::unique_ptr<TEconomizerResults> FEcoResults;
};

class TCapacityStepList : public TOwningList<TCapacityStep> {
public:
  // The four limits and deep copies of the steps.
  void Assign(const TCapacityStepList& Source);

  // Orders the steps by speed (ties by frequency), gives each set its relative capacity, takes
  // the speed and frequency range from the sets (the arguments where a set has none) and fills
  // every step's speed and frequency, interpolating missing frequencies over the speed.
  void UpdateCapacitySteps(TPowerSupply PowerSupply, double MinSpeedMain, double MaxSpeedMain, double MinFreqMain,
                           double MaxFreqMain, bool HeatingPoly);
  // From the first step to the last, stopping after a numerical error; returns the last step.
  TCapacityStep* CalculateAllSteps(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);
  TCapacityStep* CalculateStep(int Index, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);
  // Only the last (largest) step.
  TCapacityStep* MaxCapacity(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);

  TCapacityStep& MaxStep() const { return (*this)[Count() - 1]; }
  TCapacityStep& MinStep() const { return (*this)[0]; }
  TCoeffLimit& MaxCap() const { return MaxStep().CoeffLimit(); }
  TCoeffLimit& MinCap() const { return MinStep().CoeffLimit(); }
  // Every step's data is certified; true for an empty list.
  bool ASERCOMCertified() const;

  double MinSpeed = 0.0;
  double MaxSpeed = 0.0;
  double MinFreq = 0.0;
  double MaxFreq = 0.0;
};

// Nominal speed of an induction motor on the supply, rpm; 0 where there is none.
double NominalSpeed(TPowerSupply PowerSupply);

} // namespace fp
