/*
 * Turns the rated polynomials of each compressor speed into performance at the user's conditions
 * and combines such results for packs. A step evaluates its polynomial set on a calculated
 * TCompressorCycle, then corrects the figures from the rating cycle to the actual one, either
 * directly or by solving for an economizer's injection flow. The step list ranks its steps by
 * speed and fills in missing speeds and frequencies, so UpdateCapacitySteps has to run before
 * anything that takes the last step as the largest. Results are summed with AddResult and become
 * usable means only after CalcMean.
 */
#include "compressors/CCapacityStep.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "compressors/CCapacityPolynomials.h"
#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// Economizer liquid outlet above the intermediate bubble temperature, and injected vapour above
// the intermediate dew temperature, K.
constexpr double EconomizerApproach = 5.0;
// The intermediate pressure never falls below this multiple of the evaporating pressure.
constexpr double IntermediatePressureFactor = 1.45;

// A / B, 0 where B is zero.
double DivOrZero(double A, double B) { return IsZero(B) ? 0.0 : A / B; }

// Besides NaN and infinity this refuses values marked as undefined, which property calls such as
// SatLiquidEnthalpy return outside their range.
bool AllFinite(std::initializer_list<double> Values) {
  for (double v : Values)
    if (!std::isfinite(v) || !IsDefined(v))
      return false;
  return true;
}

// Orders the steps by the speed of their polynomial sets, ties by frequency.
class TCapacityComparer {
public:
  // A step without a polynomial set counts as speed 0 and frequency 0, so it sorts to the front.
  // Two sets that both lack a speed are still ordered by their frequency, 50 Hz before 60 Hz.
  bool operator()(const std::unique_ptr<TCapacityStep>& A, const std::unique_ptr<TCapacityStep>& B) const {
    const double sa = SpeedOf(*A), sb = SpeedOf(*B);
    if (sa != sb)
      return sa < sb;
    return FrequencyOf(*A) < FrequencyOf(*B);
  }

private:
  static double SpeedOf(const TCapacityStep& S) { return S.CoeffLimit().Coeff ? S.CoeffLimit().Coeff->Speed : 0.0; }
  static double FrequencyOf(const TCapacityStep& S) {
    return S.CoeffLimit().Coeff ? S.CoeffLimit().Coeff->Frequency : 0.0;
  }
};

} // namespace

// Fallback speed in rpm for a set that states none, a little below the 3000 and 3600 rpm
// synchronous speed of a two-pole motor. Other supplies give 0, so their steps stay without a
// speed.
double NominalSpeed(TPowerSupply PowerSupply) {
  switch (PowerSupply) {
  case TPowerSupply::ps50Hz:
    return 2900.0;
  case TPowerSupply::ps60Hz:
    return 3500.0;
  default:
    return 0.0;
  }
}

// ---- results ----

void TCapacityStepResult::Init() {
  // Speed, frequency and the discharge-temperature flag describe the step rather than one
  // calculation, so they survive the reset.
  const double speed = Speed, frequency = Frequency;
  const bool useTDisc = UseTDisc;
  *this = TCapacityStepResult();
  Speed = speed;
  Frequency = frequency;
  UseTDisc = useTDisc;
}

// The target keeps its own Qe_star, Qc_star and H2_is; everything else is overwritten. Code that
// needs these three as well must use plain assignment, as the result list does.
void TCapacityStepResult::Assign(const TCapacityStepResult& Source) {
  const double qeStar = Qe_star, qcStar = Qc_star, h2is = H2_is;
  *this = Source;
  Qe_star = qeStar;
  Qc_star = qcStar;
  H2_is = h2is;
}

// The copy goes through Assign, so its Qe_star, Qc_star and H2_is stay at their initial values.
std::unique_ptr<TCapacityStepResult> TCapacityStepResult::CreateCopy() const {
  auto copy = std::make_unique<TCapacityStepResult>();
  copy->Assign(*this);
  return copy;
}

// W_additional, in W, enlarges only the denominator: Qe 10000 with W_comp 2500 gives a COP of 4,
// and 500 W extra lowers it to 3.33. Without compressor power the heating figure becomes 1, not 0.
void TCapacityStepResult::UpdateCOP(double W_additional) {
  if (IsZero(W_comp)) {
    COP = 0.0;
    COPH = 1.0;
  } else {
    COP = Qe / (W_comp + W_additional);
    COPH = Qc / (W_comp + W_additional);
  }
}

// Capacities, power, current and flows are plain sums, while states are summed multiplied by mass
// flow. Until CalcMean divides them, the state fields hold weighted sums and not temperatures or
// pressures: 0.1 kg/s at 350 K plus 0.3 kg/s at 370 K gives 146, and 146 / 0.4 = 365 K. The
// receiver must start from Init.
void TCapacityStepResult::AddResult(const TCapacityStepResult& A, bool UpdateSpeed) {
  Qe += A.Qe;
  Qe_star += A.Qe_star;
  W_comp += A.W_comp;
  I_comp += A.I_comp;
  m_comp += A.m_comp;
  Qc += A.Qc;
  Qc_star += A.Qc_star;
  EconomizerLoad += A.EconomizerLoad;
  InjectionMassFlow += A.InjectionMassFlow;
  const double m = A.m_comp;
  T_disc += A.T_disc * m;
  EtaIs += A.EtaIs * m;
  T_liq += A.T_liq * m;
  H2_is += A.H2_is * m;
  Te += A.Te * m;
  Pe += A.Pe * m;
  Pc += A.Pc * m;
  Tc += A.Tc * m;
  TSuc += A.TSuc * m;
  fQ += A.fQ * m;
  Tamb += A.Tamb * m;
  // Intermediate states are weighted by injection flow, so a step without injection does not
  // dilute the economizer figures of the others.
  const double mi = A.InjectionMassFlow;
  TIntermediate += A.TIntermediate * mi;
  PIntermediate += A.PIntermediate * mi;
  TEcoLiquid += A.TEcoLiquid * mi;
  TEcoCompIn += A.TEcoCompIn * mi;
  // Not a mean: the flag of the result added last wins.
  UseTDisc = A.UseTDisc;
  if (UpdateSpeed) {
    Speed = A.Speed;
    Frequency = A.Frequency;
  }
}

// Closes a series of AddResult calls and may run only once per series, as a second run would
// divide the means and apply the correction factors again.
void TCapacityStepResult::CalcMean(double W_additional, const TPolyCorrectionFactors& Factors) {
  // A pack whose compressors all failed has no flow to weight with: its means stay 0.
  if (!IsZero(m_comp)) {
    for (double* x : {&T_disc, &EtaIs, &T_liq, &H2_is, &Te, &Pe, &Pc, &Tc, &TSuc, &fQ, &Tamb})
      *x /= m_comp;
  }
  if (!IsZero(InjectionMassFlow)) {
    for (double* x : {&TIntermediate, &PIntermediate, &TEcoLiquid, &TEcoCompIn})
      *x /= InjectionMassFlow;
  }
  W_comp *= Factors.P_corr;
  I_comp *= Factors.A_corr;
  TIntermediate *= Factors.I_corr;
  // The factor acts on the absolute temperature: 1.01 at 350 K raises it by 3.5 K.
  T_disc *= Factors.T_corr;
  Qe *= Factors.Q_corr;
  // The summed Qc is replaced by a balance of the corrected figures, so this must follow the
  // scaling of Qe and W_comp. With Qe 10000, W_comp 3000 and fQ 0.1, Qc becomes 12700.
  Qc = Qe + W_comp * (1.0 - fQ);
  UpdateCOP(W_additional);
}

// Converts rpm to rad/s: 2900 rpm gives about 303.7.
double TCapacityStepResult::SpeedSI() const { return Speed / 60.0 * 2.0 * std::numbers::pi; }

void TCapacityStepResultList::Assign(const TCapacityStepResultList& Source) {
  // Must come before the clear, or assigning a list to itself would empty it.
  if (&Source == this)
    return;
  FItems.clear();
  for (const auto& item : Source.FItems) {
    auto copy = std::make_unique<TCapacityStepResult>();
    *copy = *item;
    FItems.push_back(std::move(copy));
  }
}

void TCapacityStepResultList::AddResultAll(const TCapacityStepResult& A, bool UpdateSpeed) {
  for (auto& item : FItems)
    item->AddResult(A, UpdateSpeed);
}

void TCapacityStepResultList::CalcMeanAll(double W_additional, const TPolyCorrectionFactors& Factors) {
  for (auto& item : FItems)
    item->CalcMean(W_additional, Factors);
}

void TCapacityStepResultList::InitAll() {
  for (auto& item : FItems)
    item->Init();
}

// ---- one step ----

TCapacityStep::TCapacityStep()
    : FCapResult(std::make_unique<TCapacityStepResult>()), FEcoResults(std::make_unique<TEconomizerResults>()) {}

TCapacityStep::~TCapacityStep() = default;

// Copies settings and results into the objects this step already owns. The working values of the
// economizer solution are left out because CalculateEconomizerStep sets them anew before use.
void TCapacityStep::Assign(const TCapacityStep& Source) {
  if (&Source == this)
    return;
  FCapResult->Assign(*Source.FCapResult);
  FCoeffLimit.Assign(Source.FCoeffLimit);
  StepKind = Source.StepKind;
  Speed = Source.Speed;
  Frequency = Source.Frequency;
  HeatingPoly = Source.HeatingPoly;
  FEcoResults->Assign(Source.FEcoResults.get());
}

std::unique_ptr<TCapacityStep> TCapacityStep::CreateCopy() const {
  auto copy = std::make_unique<TCapacityStep>();
  copy->Assign(*this);
  return copy;
}

// Only an economizer step can report an error here. A main step whose set is missing or cannot be
// evaluated leaves NumError false and shows itself by a cleared result.
void TCapacityStep::CalculateStep(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  NumError = false;
  if (StepKind == TCapacityStepKind::cskEconomizer)
    NumError = CalculateEconomizerStep(ACycle, CalcTDisc);
  else
    CalculateMainStep(ACycle, CalcTDisc);
}

// The share of compressor power that stays in the refrigerant. No limit, or an HR of 0, counts as
// 1, meaning no heat loss; the callers store the rest as fQ, so HR 0.93 gives 0.07.
double TCapacityStep::HeatRejection() const {
  const double hr = FCoeffLimit.Limit != nullptr ? FCoeffLimit.Limit->HR : 0.0;
  return IsZero(hr) ? 1.0 : hr;
}

// Init wipes these fields, so this has to run after it.
void TCapacityStep::SetConditions(const TCompressorCycle& ACycle) {
  const TOperatingConditions& oc = ACycle.OperatingConditions();
  TCapacityStepResult& r = *FCapResult;
  r.Te = oc.EvapOpCond().Te();
  r.Pe = oc.EvapOpCond().Pe();
  r.Tc = oc.CondOpCond().Tc();
  r.Pc = oc.CondOpCond().Pc();
  r.Tamb = oc.CondOpCond().Tamb;
  r.TSuc = oc.CompOpCond().RGT;
}

void TCapacityStep::CalculateMainStep(TCompressorCycle& ACycle, bool CalcTDisc) {
  TCapacityStepResult& r = *FCapResult;
  r.Init();
  const double HR = HeatRejection();
  r.fQ = 1.0 - HR;
  TCapacityPolynomials* set = FCoeffLimit.Coeff;
  if (set == nullptr)
    return;
  double Q, W, Current, T_int, m_dot, T_disc;
  // The evaluation also refreshes the set's rating cycle, which is read below. On failure the
  // result stays as Init left it, apart from fQ.
  if (!set->EvaulatePoly(ACycle, Q, W, Current, T_int, m_dot, T_disc))
    return;
  // A heating set states condenser heat, so the power that reached the refrigerant is taken off: Q
  // 12000, W 3000 and HR 0.9 leave 9300 W of cooling.
  const double capacity = HeatingPoly ? Q - HR * W : Q;
  const TCompressorCyclePoints& rating = set->CyclePoints();
  const TCompressorCyclePoints& actual = ACycle.CyclePoints();
  // The swept volume is taken as unchanged between the cycles, so mass flow follows suction
  // density and capacity also follows the enthalpy gain in the evaporator. A capacity of 10000 W
  // at a density ratio of 0.95 and enthalpy differences of 160 actual to 150 rated becomes about
  // 10133 W.
  const double rho = actual.D_suc / rating.D_suc;
  r.Qe = capacity * rho * (actual.H_evap_out - actual.H_liq) / (rating.H_evap_out - rating.H_liq);
  r.W_comp = W;
  r.I_comp = Current;
  r.H2_is = rating.H_disc_is;
  SetConditions(ACycle);
  r.m_comp = r.Qe / (actual.H_evap_out - actual.H_liq);
  // The starred capacity counts up to the compressor suction, so it includes heat picked up after
  // the evaporator outlet.
  r.Qe_star = (actual.H_suc - actual.H_liq) * r.m_comp;
  r.EtaIs = r.m_comp * (actual.H_disc_is - actual.H_suc) / r.W_comp;
  r.T_liq = actual.T_liq;
  r.UseTDisc = PolynomialPresent(set->Polynomials.T_disc);
  if (r.UseTDisc) {
    r.T_disc = T_disc + ZeroCelsius;
  } else {
    r.T_disc = 0.0;
    if (CalcTDisc && !IsZero(r.EtaIs)) {
      // Without a polynomial the discharge state follows from the efficiency, less the lost heat.
      // From 400 to an isentropic 440 kJ/kg at an efficiency of 0.8, h is 450, and fQ 0.1 lowers
      // it to 445. An unusable temperature leaves T_disc at 0.
      const double h = actual.H_suc + (actual.H_disc_is - actual.H_suc) / r.EtaIs;
      const double hq = h - (h - actual.H_suc) * r.fQ;
      const double T = ACycle.OperatingConditions().Refrig().TPH(actual.Pc, hq);
      if (AllFinite({T}))
        r.T_disc = T;
    }
  }
  r.Qc_star = HR * r.W_comp + r.Qe_star;
  // Cooling of the liquid after the condenser outlet is not condenser duty and is taken off.
  r.Qc = r.Qc_star - (actual.H_cond_out - actual.H_liq) * r.m_comp;
  r.UpdateCOP(0.0);
  r.Speed = Speed;
  r.Frequency = Frequency;
}

// Difference between the injection flow the economizer's heat balance demands and the assumed flow
// X; zero at the operating point. It writes the intermediate state into members that
// CalculateEconomizerStep, EconomizerDischarge and FillEconomizerPoints read afterwards, so they
// reflect its latest call.
double TCapacityStep::EconomizerResidual(double X) {
  TRefrigWrapper& R = CompCycle->OperatingConditions().Refrig();
  // Pressure rises linearly with injection flow above its floor. With a factor of 6.25e-8, X 0.01
  // and Pe 400000 Pa this gives 160000 + 580000 = 740000 Pa.
  P_int_new = X / InjecFac_DP + IntermediatePressureFactor * CompCycle->CyclePoints().Pe;
  T_int_dew_new = R.TDewP(P_int_new);
  T_int_bub_new = R.TBubP(P_int_new);
  T_eco_liq_new = T_int_bub_new + EconomizerApproach;
  H_eco_liq_new = SatLiquidEnthalpy(R, T_eco_liq_new);
  Q_eco_new = (H_liq_usr - H_eco_liq_new) * mDot_evap_usr;
  T_eco_comp_in_new = T_int_dew_new + EconomizerApproach;
  H_eco_comp_in_new = R.HTP(T_eco_comp_in_new, P_int_new);
  return Q_eco_new / (H_eco_comp_in_new - H_liq_usr) - X;
}

// Derives efficiency and injection behaviour from the rating point, then solves the actual point
// with both held constant. Returns true on failure, the opposite sense of EvaulatePoly.
bool TCapacityStep::CalculateEconomizerStep(TCompressorCycle& ACycle, bool CalcTDisc) {
  TCapacityStepResult& r = *FCapResult;
  r.Init();
  const double HR = HeatRejection();
  r.fQ = 1.0 - HR;
  // Set before the first exit, so even a failed step shows the conditions it was asked for.
  SetConditions(ACycle);
  TCapacityPolynomials* set = FCoeffLimit.Coeff;
  if (set == nullptr)
    return true;
  TFloatGuard guard;
  TRefrigWrapper& R = ACycle.OperatingConditions().Refrig();
  const TCompressorCyclePoints& actual = ACycle.CyclePoints();

  // The rating point: the economizer as the polynomials were measured.
  double Q, W, Current, T_int, m_dot, T_disc;
  // The return value is not used: a power of zero makes eta 0 through DivOrZero, and the test
  // below then ends the step.
  set->EvaulatePoly(ACycle, Q, W, Current, T_int, m_dot, T_disc);
  const TCompressorCyclePoints& rating = set->CyclePoints();
  const double T_int_r = T_int + ZeroCelsius;
  const double P_int_r = R.PDewT(T_int_r);
  const double T_eco_liq_r = R.TBubP(P_int_r) + EconomizerApproach;
  const double H_eco_liq_r = SatLiquidEnthalpy(R, T_eco_liq_r);
  const double m_evap_r = DivOrZero(Q, rating.H_evap_out - H_eco_liq_r);
  const double Q_eco_r = (rating.H_liq - H_eco_liq_r) * m_evap_r;
  const double T_inj_r = T_int_r + EconomizerApproach;
  const double H_inj_r = R.HTP(T_inj_r, P_int_r);
  const double S_inj_r = R.STP(T_inj_r, P_int_r);
  // The injected stream is branched off the liquid and evaporates by cooling the main stream, so
  // its flow is the economizer load over its own enthalpy rise.
  const double m_inj_r = DivOrZero(Q_eco_r, H_inj_r - rating.H_liq);
  const double T_inj_is_r = R.TPS(actual.Pc, S_inj_r);
  const double H_inj_is_r = R.HTP(T_inj_is_r, actual.Pc);
  // Isentropic work of both streams, each from its own inlet state to the actual condensing
  // pressure, over the polynomial power.
  const double eta =
      DivOrZero((rating.H_disc_is - rating.H_suc) * m_evap_r + (H_inj_is_r - H_inj_r) * m_inj_r, W);
  // Injection flow per Pa above the pressure floor: 0.02 kg/s at 900000 Pa with Pe 400000 Pa gives
  // 0.02 / 320000 = 6.25e-8.
  InjecFac_DP = DivOrZero(m_inj_r, P_int_r - IntermediatePressureFactor * actual.Pe);
  // Equal suction volume flow at both points, so the mass flow scales with the inverse ratio of
  // specific volumes.
  mDot_evap_usr = IsZero(actual.V_suc) ? m_evap_r : rating.V_suc / actual.V_suc * m_evap_r;
  T_liq_usr = actual.T_liq;
  H_liq_usr = actual.H_liq;
  // EconomizerResidual reads the cycle through this pointer and the values just above, so all of
  // them must be set before the solver starts.
  CompCycle = &ACycle;
  // Without an injection factor or an efficiency the economizer has no operating point (the
  // residual and the power would divide by zero); a negative injection flow has none either.
  if (guard.Faulted({eta, InjecFac_DP, mDot_evap_usr, m_inj_r, H_liq_usr}) || IsZero(InjecFac_DP) || IsZero(eta) ||
      InjecFac_DP < 0.0 || m_inj_r <= 0.0)
    return true;

  // The actual point: the injection flow at which the economizer's pressure settles.
  double x = m_inj_r;
  // The search starts from the rated flow. A search that fails still has its figures filled in
  // below, and only the return value tells.
  bool failed = !NewtonRaphson(
      x, 50, true, 1e-6, [this](double X) { return EconomizerResidual(X); }, 0.0, 10.0 * m_inj_r);

  const double S_inj = R.STP(T_eco_comp_in_new, P_int_new);
  const double T_inj_is = R.TPS(actual.Pc, S_inj);
  const double H_inj_is = R.HTP(T_inj_is, actual.Pc);
  r.W_comp = ((actual.H_disc_is - actual.H_suc) * mDot_evap_usr + (H_inj_is - H_eco_comp_in_new) * x) / eta;
  r.Qe = (actual.H_evap_out - H_eco_liq_new) * mDot_evap_usr;
  r.Qe_star = (actual.H_suc - H_eco_liq_new) * mDot_evap_usr;
  r.I_comp = Current;
  r.m_comp = mDot_evap_usr + x;
  r.H2_is = actual.H_disc_is;
  r.Qc_star = HR * r.W_comp + r.Qe_star;
  r.Qc = r.Qc_star - (actual.H_cond_out - actual.H_liq) * r.m_comp;
  r.UpdateCOP(0.0);
  r.TIntermediate = T_int_dew_new;
  // Relates the total flow to the suction stream's enthalpy rise, so it differs from eta;
  // EconomizerDischarge works with this value.
  r.EtaIs = DivOrZero((actual.H_disc_is - actual.H_suc) * r.m_comp, r.W_comp);
  r.T_liq = actual.T_liq;
  r.PIntermediate = P_int_new;
  r.EconomizerLoad = Q_eco_new;
  r.TEcoLiquid = T_eco_liq_new;
  r.InjectionMassFlow = x;
  r.TEcoCompIn = T_eco_comp_in_new;
  r.Speed = Speed;
  r.Frequency = Frequency;
  r.UseTDisc = PolynomialPresent(set->Polynomials.T_disc);
  if (r.UseTDisc) {
    r.T_disc = T_disc + ZeroCelsius;
  } else {
    r.T_disc = 0.0;
    if (CalcTDisc && !IsZero(r.EtaIs))
      EconomizerDischarge(ACycle, x);
  }
  FillEconomizerPoints(ACycle);

  if (guard.Faulted({r.Qe, r.Qe_star, r.W_comp, r.Qc, r.Qc_star, r.COP, r.COPH, r.EtaIs, r.m_comp, r.T_disc,
                     r.TIntermediate, r.PIntermediate, r.EconomizerLoad, r.TEcoLiquid, r.TEcoCompIn})) {
    // No figure of a faulted calculation may reach the screens.
    r.Init();
    // Init has just cleared the conditions and fQ, so they are put back.
    SetConditions(ACycle);
    r.fQ = 1.0 - HR;
    failed = true;
  }
  return failed;
}

// Two compression stages with the overall efficiency: suction gas to the intermediate pressure,
// mixing with the injected vapour, then on to the condensing pressure.
void TCapacityStep::EconomizerDischarge(const TCompressorCycle& ACycle, double X) {
  TRefrigWrapper& R = ACycle.OperatingConditions().Refrig();
  const TCompressorCyclePoints& actual = ACycle.CyclePoints();
  TCapacityStepResult& r = *FCapResult;
  double Ta, Va, Tb, Vb;
  R.TVSP(actual.S_suc, P_int_new, Ta, Va);
  const double h1s = R.HTV(Ta, Va);
  // Of the real enthalpy rise only the part not lost as heat, 1 - fQ, stays in the gas.
  const double h1 = (h1s - actual.H_suc) / r.EtaIs * (1.0 - r.fQ) + actual.H_suc;
  const double h_inj = R.HTP(T_eco_comp_in_new, P_int_new);
  // Flow-weighted mean of both streams: with X 0.02 of 0.12 kg/s, 450 and 414 kJ/kg mix to 444.
  const double h_mix = h1 - (X / r.m_comp) * (h1 - h_inj);
  const double T_mix = R.TPH(P_int_new, h_mix);
  const double S_mix = R.STP(T_mix, P_int_new);
  R.TVSP(S_mix, r.Pc, Tb, Vb);
  const double h2s = R.HTV(Tb, Vb);
  const double h2 = (h2s - h_mix) / r.EtaIs * (1.0 - r.fQ) + h_mix;
  const double T = R.TPH(r.Pc, h2);
  r.T_disc = AllFinite({T}) ? T : 0.0;
}

// Collects the state points after a solution; a 0 marks a value that is not worked out here.
// Expansion keeps enthalpy, so points behind a valve carry that of the liquid before it.
void TCapacityStep::FillEconomizerPoints(const TCompressorCycle& ACycle) {
  using enum TEconomizerStatePoints;
  const TCompressorCyclePoints& a = ACycle.CyclePoints();
  const TCapacityStepResult& r = *FCapResult;
  TEconomizerResults& e = *FEcoResults;
  e = TEconomizerResults();
  auto set = [&e](TEconomizerStatePoints Pt, double T, double P, double D, double H, double S) {
    e.At(e.T, Pt) = T;
    e.At(e.P, Pt) = P;
    e.At(e.D, Pt) = D;
    e.At(e.H, Pt) = H;
    e.At(e.S, Pt) = S;
  };
  set(pt1, a.T_suc, a.Pe, 1.0 / a.V_suc, a.H_suc, a.S_suc);
  set(pt2, 0.0, a.Pc, 0.0, 0.0, 0.0);
  set(pt2s, a.TcDew, a.Pc, 0.0, 0.0, 0.0);
  set(pt3s, a.TcBub, a.Pc, 0.0, 0.0, 0.0);
  set(pt3a, a.T_cond_out, a.Pc, 0.0, a.H_cond_out, 0.0);
  set(pt3, a.T_liq, a.Pc, 0.0, a.H_liq, 0.0);
  set(pt3e, r.TEcoLiquid, a.Pc, 0.0, H_eco_liq_new, 0.0);
  set(pt4, 0.0, a.Pe, 0.0, H_eco_liq_new, 0.0);
  set(pt4s, 0.0, a.Pe, 0.0, 0.0, 0.0);
  set(pt1s, ACycle.OperatingConditions().EvapOpCond().Te(), a.Pe, 0.0, 0.0, 0.0);
  set(pt1a, a.T_evap_out, a.Pe, 1.0 / a.V_evap_out, a.H_evap_out, a.S_evap_out);
  set(pt5, 0.0, r.PIntermediate, 0.0, a.H_liq, 0.0);
  set(pt5s, 0.0, r.PIntermediate, 0.0, 0.0, 0.0);
  set(pt6, r.TEcoCompIn, r.PIntermediate, 0.0, 0.0, 0.0);
  set(pt6s, r.TIntermediate, r.PIntermediate, 0.0, 0.0, 0.0);
  set(Pt7, 0.0, r.PIntermediate, 0.0, 0.0, 0.0);
  set(Pt8, 0.0, r.PIntermediate, 0.0, 0.0, 0.0);
}

// ---- the step list ----

void TCapacityStepList::Assign(const TCapacityStepList& Source) {
  if (&Source == this)
    return;
  MinSpeed = Source.MinSpeed;
  MaxSpeed = Source.MaxSpeed;
  MinFreq = Source.MinFreq;
  MaxFreq = Source.MaxFreq;
  FItems.clear();
  for (const auto& step : Source.FItems)
    FItems.push_back(step->CreateCopy());
}

void TCapacityStepList::UpdateCapacitySteps(TPowerSupply PowerSupply, double MinSpeedMain, double MaxSpeedMain,
                                            double MinFreqMain, double MaxFreqMain, bool HeatingPoly) {
  if (FItems.empty())
    return;
  // Everything below takes the front step as the slowest and the back step as the fastest.
  std::stable_sort(FItems.begin(), FItems.end(), TCapacityComparer());
  auto setOf = [](const TCapacityStep& S) { return S.CoeffLimit().Coeff; };
  const TCapacityPolynomials* first = setOf(*FItems.front());
  const TCapacityPolynomials* last = setOf(*FItems.back());
  const double lastSpeed = last ? last->Speed : 0.0;
  // The ratio is written into the polynomial set itself: sets at 1450 and 2900 rpm get 0.5 and 1.
  for (auto& step : FItems)
    if (TCapacityPolynomials* set = setOf(*step))
      // Without a largest speed the steps cannot be ranked: each counts as the full compressor.
      set->Capacity = IsZero(lastSpeed) ? 1.0 : set->Speed / lastSpeed;
  MaxSpeed = last ? last->Speed : 0.0;
  MinSpeed = first ? first->Speed : 0.0;
  MaxFreq = last ? last->Frequency : 0.0;
  MinFreq = first ? first->Frequency : 0.0;
  // The compressor's own limits fill in only where the sets state none.
  if (IsZero(MaxSpeed))
    MaxSpeed = MaxSpeedMain;
  if (IsZero(MinSpeed))
    MinSpeed = MinSpeedMain;
  if (IsZero(MaxFreq))
    MaxFreq = MaxFreqMain;
  if (IsZero(MinFreq))
    MinFreq = MinFreqMain;
  for (auto& step : FItems) {
    const TCapacityPolynomials* set = setOf(*step);
    step->HeatingPoly = HeatingPoly;
    step->Speed = set ? set->Speed : 0.0;
    if (IsZero(step->Speed))
      step->Speed = NominalSpeed(PowerSupply);
    step->Frequency = set ? set->Frequency : 0.0;
    if (IsZero(step->Frequency) && PowerSupply != TPowerSupply::psDC) {
      // A missing frequency is interpolated over speed: with 1500 to 3000 rpm and 25 to 50 Hz, a
      // step at 2400 rpm gets 40 Hz. Equal speed limits would divide by zero, so they take the
      // largest frequency.
      step->Frequency = SameValue(MaxSpeed, MinSpeed)
                            ? MaxFreq
                            : MinFreq + (MaxFreq - MinFreq) * (step->Speed - MinSpeed) / (MaxSpeed - MinSpeed);
    }
  }
}

TCapacityStep* TCapacityStepList::CalculateAllSteps(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  NumError = false;
  for (auto& step : FItems) {
    step->CalculateStep(ACycle, CalcTDisc, NumError);
    // Each step resets NumError, so going on would let a later success hide this failure. The last
    // step is returned even then, possibly not recalculated, so check NumError first.
    if (NumError)
      break;
  }
  return FItems.empty() ? nullptr : FItems.back().get();
}

TCapacityStep* TCapacityStepList::CalculateStep(int Index, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  TCapacityStep& step = (*this)[Index];
  step.CalculateStep(ACycle, CalcTDisc, NumError);
  return &step;
}

// The last step is the largest only once UpdateCapacitySteps has sorted the list. An empty list
// gives a null pointer without an error.
TCapacityStep* TCapacityStepList::MaxCapacity(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  NumError = false;
  if (FItems.empty())
    return nullptr;
  return CalculateStep(Count() - 1, ACycle, CalcTDisc, NumError);
}

// One uncertified step makes the whole list uncertified; an empty list answers true.
bool TCapacityStepList::ASERCOMCertified() const {
  return std::all_of(FItems.begin(), FItems.end(), [](const auto& S) { return S->CoeffLimit().ASERCOMCertified(); });
}

} // namespace fp
