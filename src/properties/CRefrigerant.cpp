/*
 * Turns the few functions a concrete fluid supplies into a full set of refrigerant properties.
 * TDewP inverts the saturation curve and VTP inverts the equation of state for volume; enthalpy,
 * entropy and heat capacities are then read at the temperature and volume found. Saturated liquid
 * is reached from the vapour side, by subtracting the latent heat from RT. States given by other
 * pairs go through the Newton solvers or Bisect, which share the limit FMaxIter. The derived class
 * must have filled in the critical constants, the temperature limits and the molar mass before
 * these calculations run.
 */
#include "properties/CRefrigerant.h"

#include <cmath>

#include "properties/UFloatGuard.h"

namespace fp {

namespace {

// Zero gives 0, and so does a NaN, because both comparisons are then false.
double Sign(double X) {
  if (X > 0.0)
    return 1.0;
  if (X < 0.0)
    return -1.0;
  return 0.0;
}

// An answer of an inner iteration that did not converge. Whatever is computed from it is not a
// property either: a failed saturation temperature fed into the equation of state gives a
// plausible-looking number, so it must not be used.
bool Failed(double X) { return X <= RefrigUndefined; }

// Temperature step (K) of the saturated liquid's heat capacity.
constexpr double CpStep = 0.05;

// X*Dew + (1 - X)*Bub of two saturation values.
double MeanOverQuality(double X, double Dew, double Bub) {
  // Only the failure value is caught here; a NaN compares false in Failed and passes on through
  // the sum. With X = 0.25, Dew = 400 and Bub = 200 the result is 250.
  if (Failed(Dew) || Failed(Bub))
    return RefrigUndefined;
  return X * Dew + (1.0 - X) * Bub;
}

} // namespace

// A pure fluid is entirely its first component; the other eleven fractions stay at the 0 of the
// member initializer.
TRefrigerant::TRefrigerant() { FConcentrations[0] = 1.0; }

TRefrigerant::~TRefrigerant() = default;

std::string TRefrigerant::GetFullName() const { return FRNumber + ", " + FFormula + ", " + FChemicalName; }

void TRefrigerant::SetHRef(double Value) { FHRef = Value; }
void TRefrigerant::SetSRef(double Value) { FSRef = Value; }
void TRefrigerant::SetTRef(double Value) { FTRef = Value; }
double TRefrigerant::GetHRef() const { return FHRef; }
double TRefrigerant::GetSRef() const { return FSRef; }
double TRefrigerant::GetTRef() const { return FTRef; }
void TRefrigerant::SetH0(double Value) { FH0 = Value; }
void TRefrigerant::SetS0(double Value) { FS0 = Value; }
double TRefrigerant::GetH0() const { return FH0; }
double TRefrigerant::GetS0() const { return FS0; }

void TRefrigerant::SetHSReferenceInfo(const THSReferenceInfo& Value) {
  FHSReferenceInfo = Value;
  // HTV and STV already contain H0 and S0, so a leftover offset would be counted into the new one.
  // With H0 = 50 still set, 200000 - HBubT would come out 50 too low.
  SetH0(0.0);
  SetS0(0.0);
  {
    // The offsets are computed with both at 0. An arithmetic fault ends the calculation and keeps
    // the offsets computed so far.
    TFloatGuard guard;
    // Returns false on a fault, so the if around the enthalpy offset also skips the entropy
    // offset. If only the entropy faults, H0 keeps its new value and S0 stays 0.
    auto assign = [&](double Offset, void (TRefrigerant::*Setter)(double)) {
      if (guard.Faulted({Offset}))
        return false;
      (this->*Setter)(Offset);
      return true;
    };
    switch (Value.HSReference) {
    case THSReference::hsDefault:
    case THSReference::hsNBP:
      break;
    case THSReference::hsASHRAE:
      // Saturated liquid at 233.15 K (-40 degC) gets enthalpy and entropy 0. A fluid whose
      // critical temperature is not above that has no such liquid, and its offsets stay 0.
      if (FTCK > 233.15 && assign(-HBubT(233.15, NoGuess), &TRefrigerant::SetH0))
        assign(-SBubT(233.15, NoGuess), &TRefrigerant::SetS0);
      break;
    case THSReference::hsIIR:
      // Saturated liquid at 273.15 K (0 degC) gets 200 kJ/kg and 1 kJ/(kg K).
      if (assign(200000.0 - HBubT(273.15, NoGuess), &TRefrigerant::SetH0))
        assign(1000.0 - SBubT(273.15, NoGuess), &TRefrigerant::SetS0);
      break;
    case THSReference::hsSatLiq:
      // After this HBubT(Value.T) answers Value.H: the offset shifts the vapour enthalpy, while
      // the latent heat subtracted from it does not depend on the offset.
      if (FTCK > Value.T && assign(Value.H - HBubT(Value.T, NoGuess), &TRefrigerant::SetH0))
        assign(Value.S - SBubT(Value.T, NoGuess), &TRefrigerant::SetS0);
      break;
    case THSReference::hsTP:
      if (assign(Value.H - HTP(Value.T, Value.P, GasBranch, NoGuess), &TRefrigerant::SetH0))
        assign(Value.S - STP(Value.T, Value.P, GasBranch, NoGuess), &TRefrigerant::SetS0);
      break;
    }
  }
  // An offset computed from a failed iteration is no offset.
  if (std::fabs(GetH0()) > 1e20)
    SetH0(0.0);
  // A failed SBubT turns 1000 - SBubT into about 1.1e38, far above this limit. Enthalpy and
  // entropy are tested separately, so one can be dropped while the other stays.
  if (std::fabs(GetS0()) > 1e20)
    SetS0(0.0);
}

TConcentrationVector TRefrigerant::ConcentrationsWeight() const { return FConcentrations; }

double TRefrigerant::RT(double T) const {
  const double vDew = VDewT(T, NoGuess);
  if (Failed(vDew))
    return RefrigUndefined;
  // Clausius-Clapeyron: latent heat is T times the slope of the saturation curve times the volume
  // gained on evaporation. At 300 K, with 20000 Pa/K and 0.03 m3/kg, that is 180000 J/kg.
  return T * DPDewDT(T) * (vDew - VBubT(T));
}

double TRefrigerant::TDewP(double P, double TGuess) const {
  // The start lies well below the critical temperature, on the part of the curve where PDewT has a
  // usable slope.
  double T = TGuess > 0.0 ? TGuess : 0.7 * FTCK;
  double f = PDewT(T) - P;
  for (int i = 0; i <= FMaxIter; ++i) {
    // The slope looks back where a step forward would pass the critical temperature: the curve
    // ends there, and a difference across its end is far too flat. Just below the critical
    // pressure the iteration would then overshoot past the end, creep back and overshoot again.
    const double h = T + 0.05 > FTCK ? -0.05 : 0.05;
    const double d = (PDewT(T + h) - P - f) / h;
    double step;
    if (d != 0.0) {
      // The undamped step is kept for the convergence test, so that damping cannot make a distant
      // iterate look converged.
      step = std::fabs(f / d);
      // The first five passes take a fifth of the Newton step: for f / d = 10 K, T moves by 2 K.
      // This limits overshoot from a poor start.
      T -= (i < 5 ? 0.2 : 1.0) * f / d;
    } else {
      // Above the critical temperature the curve is flat: creep back below it.
      T += 0.02;
      // Being larger than the 0.01 K limit below, this value keeps a pass that only crept from
      // being accepted.
      step = 0.02;
      if (T > FTCK)
        T = FTCK - 0.01;
    }
    // Evaluated after the move, f serves both the test below and the next pass, where it is the
    // base point of the slope.
    f = PDewT(T) - P;
    if (step < 0.01 && std::fabs(f / P) < 0.001)
      return T;
  }
  return RefrigUndefined;
}

// Calling through the member pointer still dispatches virtually, so a fluid that overrides VTP,
// HTP or STP gets its own version here.
double TRefrigerant::DewPointProperty(
    double P, double TGuess, double VGuess,
    double (TRefrigerant::*Property)(double, double, std::uint8_t, double) const) const {
  const double T = TDewP(P, TGuess);
  if (Failed(T))
    return RefrigUndefined;
  return (this->*Property)(T, P, GasBranch, VGuess);
}

// On the saturation curve T fixes P, so the state comes down to a VTP call. The gas branch makes
// it start from the vapour side.
double TRefrigerant::VDewT(double T, double VGuess) const { return VTP(T, PDewT(T), GasBranch, VGuess); }

double TRefrigerant::VDewP(double P, double TGuess, double VGuess) const {
  return DewPointProperty(P, TGuess, VGuess, &TRefrigerant::VTP);
}

double TRefrigerant::HDewT(double T, double VGuess) const { return HTP(T, PDewT(T), GasBranch, VGuess); }

double TRefrigerant::HDewP(double P, double TGuess, double VGuess) const {
  return DewPointProperty(P, TGuess, VGuess, &TRefrigerant::HTP);
}

double TRefrigerant::SDewT(double T, double VGuess) const { return STP(T, PDewT(T), GasBranch, VGuess); }

double TRefrigerant::SDewP(double P, double TGuess, double VGuess) const {
  return DewPointProperty(P, TGuess, VGuess, &TRefrigerant::STP);
}

double TRefrigerant::TDewV(double V, double TGuess) const {
  double lo = FTMIN;
  double hi = FTCK;
  for (int halvings = 0; halvings <= FMaxIter; ++halvings) {
    const double m = (lo + hi) / 2.0;
    // At the temperature sought, vapour of volume V has exactly the saturation pressure, so e
    // passes through zero there. The search accepts a mismatch below 0.1 Pa.
    const double e = PDewT(m) - PTV(m, V, GasBranch);
    if (std::fabs(e) < 0.1)
      return m;
    // Opposite signs at lo and m mean that the root lies between them, so the upper end moves
    // down. Comparing signs makes the search independent of whether e rises or falls.
    if (e * (PDewT(lo) - PTV(lo, V, GasBranch)) <= 0.0)
      hi = m;
    else
      lo = m;
  }
  return RefrigUndefined;
}

// CpGasTP takes its second point at a higher temperature and the same pressure, which leads away
// from the dew line into superheated vapour.
double TRefrigerant::CpDewT(double T) const { return CpGasTP(T, PDewT(T), NoGuess); }

double TRefrigerant::MuDewT(double T) const { return MuGasTP(T, PDewT(T)); }

double TRefrigerant::CondDewT(double T) const { return CondGasTP(T, PDewT(T)); }

// Newton iteration along the dew line on the entropy of the saturated vapour. The output arguments
// double as the running iterate, so they change even when the search fails.
void TRefrigerant::TPVDewS(double S, double& T, double& P, double& V, double TGuess) const {
  T = TGuess > 0.0 ? TGuess : 0.8 * FTCK;
  int i = 0;
  double step;
  double s;
  // Bounded by MaxIter in every case: a pass beyond it could no longer give a valid answer.
  do {
    P = PDewT(T);
    V = VDewT(T, NoGuess);
    s = SDewT(T, NoGuess);
    const double slope = (SDewT(T + 0.1, NoGuess) - s) / 0.1;
    step = (S - s) / slope;
    // P, V and s belong to the temperature before this move. On success T is therefore one last
    // step, at most 0.05 K, ahead of the P and V returned with it.
    T += step * (i < 5 ? 0.2 : 1.0);
    ++i;
  } while (i < FMaxIter && (std::fabs(step) > 0.05 || std::fabs(S - s) > 1.0));
  // Reaching the limit counts as failure, even if the last pass met both tolerances.
  if (i >= FMaxIter)
    T = P = V = RefrigUndefined;
}

// Solves two equations for T and V at once. There is no branch argument: which root is found
// depends on the start values, so callers choose TStart and VStart for the phase they want.
void TRefrigerant::SolveTV(TPairKind Kind, double Target1, double Target2, double TStart, double VStart, double Tv,
                           double& T, double& V) const {
  double t = TStart;
  double v = VStart;
  for (int i = 0; i <= FMaxIter; ++i) {
    // r1 and r2 are the residuals of the two targets. a and b are the derivatives of the first
    // with respect to T and V, e and g those of the second.
    double r1, r2, a, b, e, g;
    switch (Kind) {
    case TPairKind::SP:
      r1 = STV(t, v, GasBranch) - Target1;
      r2 = PTV(t, v, GasBranch) - Target2;
      a = DSDT(t, v);
      b = DSDV(t, v);
      e = DPDT(t, v);
      g = DPDV(t, v);
      break;
    case TPairKind::HP:
      r1 = HTV(t, v, GasBranch) - Target1;
      r2 = PTV(t, v, GasBranch) - Target2;
      a = DHDT(t, v);
      b = DHDV(t, v);
      e = DPDT(t, v);
      g = DPDV(t, v);
      break;
    // Sharing this branch with default means the residuals and derivatives are assigned on each
    // path through the switch.
    case TPairKind::HS:
    default:
      r1 = HTV(t, v, GasBranch) - Target1;
      r2 = STV(t, v, GasBranch) - Target2;
      a = DHDT(t, v);
      b = DHDV(t, v);
      e = DSDT(t, v);
      g = DSDV(t, v);
      break;
    }
    // Cramer's rule for the 2 by 2 system. With a = 2, b = 1, e = 1, g = 1, r1 = 3 and r2 = 2, det
    // is 1 and both t and v change by -1, which cancels both linearised residuals.
    const double det = a * g - b * e;
    // Only the entropy-pressure pair is damped, during its first five passes; the other pairs take
    // full steps from the start.
    const double c = Kind == TPairKind::SP && i < 5 ? 0.2 : 1.0;
    const double tn = t - c * (g * r1 - b * r2) / det;
    const double vn = v - c * (a * r2 - e * r1) / det;
    // A small step alone is not proof of a solution, so the residuals are checked as well. They
    // were taken at t and v, while the values returned are the refined tn and vn.
    if (std::fabs(tn - t) < 0.01 && std::fabs(vn - v) < Tv) {
      bool residualsSmall = false;
      switch (Kind) {
      // Entropy must match within 1 J/(kg K), enthalpy within 100 J/kg and pressure within a
      // ten-thousandth of its target. Pressure is relative because it spans a wide range.
      case TPairKind::SP:
        residualsSmall = std::fabs(r2) / Target2 < 1e-4 && std::fabs(r1) < 1.0;
        break;
      case TPairKind::HP:
        residualsSmall = std::fabs(r1) < 100.0 && std::fabs(r2) / Target2 < 1e-4;
        break;
      case TPairKind::HS:
        residualsSmall = std::fabs(r1) < 100.0 && std::fabs(r2) < 1.0;
        break;
      }
      if (residualsSmall) {
        T = tn;
        V = vn;
        return;
      }
    }
    t = tn;
    v = vn;
    // Undamped steps can leave the fluid's range. Such an iterate restarts at the middle
    // temperature or at half the critical volume, since a negative volume has no meaning in the
    // equation of state.
    if (Kind != TPairKind::SP) {
      if (t < FTMIN || t > FTMax)
        t = (FTMIN + FTMax) / 2.0;
      if (v < 0.0)
        v = 0.5 * FVCK;
    }
  }
  T = V = RefrigUndefined;
}

void TRefrigerant::SolveTVOnIsobar(TPairKind Kind, double Target, double P, double& T, double& V,
                                   std::uint8_t xLiqGas, double TGuess, double VGuess) const {
  const double R = GasConstant();
  const double tStart = TGuess > 0.0 ? TGuess : FTCK;
  double vStart = VGuess;
  // Below the critical pressure a liquid request starts at the saturated liquid volume; otherwise
  // the ideal-gas volume is used. This choice is what steers SolveTV to the liquid or the gas
  // root.
  if (vStart <= 0.0)
    vStart = P < FPCK && xLiqGas == LiquidBranch ? VBubP(P, NoGuess) : R * tStart / P;
  // The volume tolerance is a ten-thousandth of the ideal-gas volume at the critical temperature.
  // With R = 100, FTCK = 350 and P = 1e6 that volume is 0.035, so the tolerance is 3.5e-6 m3/kg.
  SolveTV(Kind, Target, P, tStart, vStart, 1e-4 * R * FTCK / P, T, V);
}

void TRefrigerant::TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                        double VGuess) const {
  SolveTVOnIsobar(TPairKind::SP, S, P, T, V, xLiqGas, TGuess, VGuess);
}

void TRefrigerant::TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                        double VGuess) const {
  SolveTVOnIsobar(TPairKind::HP, H, P, T, V, xLiqGas, TGuess, VGuess);
}

void TRefrigerant::TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess,
                        double VGuess) const {
  const double R = GasConstant();
  // No pressure is given for this pair, so the midpoint between the lowest saturation pressure and
  // the critical one sets the scale of the start volume and of the tolerance. It does not
  // constrain the answer.
  const double pMean = (FPCK + PMin()) / 2.0;
  const double tStart = TGuess > 0.0 ? TGuess : FTCK;
  double vStart = VGuess;
  if (vStart <= 0.0)
    vStart = xLiqGas != LiquidBranch ? R * tStart / pMean : VBubP(pMean, NoGuess);
  SolveTV(TPairKind::HS, H, S, tStart, vStart, 1e-4 * R * FTCK / pMean, T, V);
}

double TRefrigerant::TVP(double V, double P, std::uint8_t xLiqGas, double TGuess) const {
  double T = TGuess;
  if (T <= 0.0) {
    if (xLiqGas == LiquidBranch) {
      T = TBubV(V, NoGuess);
    } else {
      // The ideal-gas law gives the start. Below one and a half critical volumes the gas is too
      // dense for it, and the critical temperature is used instead.
      T = P * V / GasConstant();
      if (V < 1.5 * FVCK)
        T = FTCK;
    }
  }
  for (int i = 0; i <= FMaxIter; ++i) {
    const double f = PTV(T, V, xLiqGas);
    const double d = (PTV(T + 0.1, V, xLiqGas) - f) / 0.1;
    // Dividing by a nearly zero slope would throw T far away, so a flat spot is left by a move of
    // 0.1 K in the direction of the slope's sign.
    const double tn = std::fabs(d) < 1e-6 ? T + 0.1 * Sign(d) : T - (f - P) / d;
    if (std::fabs((f - P) / P) < 1e-4 && std::fabs(tn - T) < 0.1)
      return tn;
    T = tn;
  }
  return RefrigUndefined;
}

double TRefrigerant::TemperatureOnIsochore(double Target, double TGuess,
                                           TFunctionRef<double(double)> Property) const {
  double T = TGuess > 0.0 ? TGuess : 0.95 * FTCK;
  // This value only lets the loop start; the first pass replaces it.
  double dT = 0.1;
  int i = 0;
  while (std::fabs(dT) > 0.01 && i <= FMaxIter) {
    const double e = Target - Property(T);
    // This is the slope of the error, opposite in sign to that of Property. If Property rises by 2
    // per kelvin and e = 10, slope is -2 and dT = 5 K.
    const double slope = ((Target - Property(T + 0.001)) - e) / 0.001;
    // On a flat stretch the substitute step of 0.02 K is above the 0.01 K limit, so the loop does
    // not mistake it for convergence.
    dT = std::fabs(slope) <= 1e-8 ? 0.02 : -e / slope;
    // The first five passes move by a tenth of dT, but the loop condition tests the full dT.
    T += dT * (i < 5 ? 0.1 : 1.0);
    ++i;
  }
  return i <= FMaxIter ? T : RefrigUndefined;
}

double TRefrigerant::TSV(double S, double V, std::uint8_t xLiqGas, double TGuess) const {
  return TemperatureOnIsochore(S, TGuess, [&](double T) { return STV(T, V, xLiqGas); });
}

double TRefrigerant::THV(double H, double V, std::uint8_t xLiqGas, double TGuess) const {
  return TemperatureOnIsochore(H, TGuess, [&](double T) { return HTV(T, V, xLiqGas); });
}

double TRefrigerant::PHT(double H, double T, std::uint8_t xLiqGas, double PGuess) const {
  double P = PGuess > 0.0 ? PGuess : 0.9 * FPCK;
  // Evaluated before the loop, so a start pressure that already meets H within 0.1 J/kg is
  // returned unchanged.
  double f = HTP(T, P, xLiqGas, NoGuess) - H;
  int i = 0;
  while (std::fabs(f) > 0.1 && i < FMaxIter) {
    f = HTP(T, P, xLiqGas, NoGuess) - H;
    const double slope = (HTP(T, P + 0.1, xLiqGas, NoGuess) - H - f) / 0.1;
    // f belongs to the pressure before this step, so the result is one Newton step beyond the
    // pressure that met the tolerance.
    P -= f / slope;
    ++i;
  }
  return i < FMaxIter ? P : RefrigUndefined;
}

double TRefrigerant::SolveIsotherm(double T, double P, double V, double V0, double Scale, double FlatScale,
                                   double Damping, int SwitchPass, double ClampBelow, double ClampTo) const {
  for (int i = 0; i <= FMaxIter; ++i) {
    // The comparison includes SwitchPass itself: a value of 10 damps the eleven passes 0 to 10.
    const double c = i <= SwitchPass ? Damping : 1.0;
    const double f = PTV(T, V, GasBranch) - P;
    const double d = (PTV(T, V * (1.0 + Scale), GasBranch) - P - f) / (Scale * V);
    // Where the isotherm is flat a Newton step would be huge. The volume is accepted if its
    // pressure already fits; otherwise it moves by the small fraction FlatScale.
    if (std::fabs(d) < 1e-6) {
      if (std::fabs(f / P) < 1e-4)
        return V;
      V *= 1.0 + FlatScale * Sign(d);
    } else {
      const double vn = V - c * f / d;
      // The step is measured against V0, not the current volume: with V0 = 0.02 it must stay below
      // 2e-6. The V returned is the one whose pressure was checked, not the next iterate.
      if (std::fabs(vn - V) / V0 < 1e-4 && std::fabs(f / P) < 1e-4)
        return V;
      V = vn;
    }
    // An overshoot can reach tiny or negative volumes, where the equation of state is unusable, so
    // the iteration resumes from a small positive one.
    if (V < ClampBelow)
      V = ClampTo;
  }
  return RefrigUndefined;
}

double TRefrigerant::VTP(double T, double P, std::uint8_t xLiqGas, double VGuess) const {
  if (xLiqGas == LiquidBranch)
    return VLiqTP(T, P, VGuess);
  double V = VGuess > 0.0 ? VGuess : GasConstant() * T / P;
  double damping = 0.2;
  int switchPass = 10;
  // Dense supercritical gas: the ideal-gas volume is far off, start near the critical density.
  // Above the critical pressure and below the critical temperature this is the only side to
  // start from: the equation's isotherm still has its loop there, every pressure of which lies
  // below the critical one, so the one root is the dense one. From the ideal-gas volume the
  // iteration would have to cross the loop, where the slope changes sign twice, and it can end
  // up swinging from one side of it to the other without converging.
  if ((P > 1.05 * FPCK && T < 1.1 * FTCK) || (P > FPCK && T < FTCK)) {
    // Half the critical volume is twice the critical density. For example, 1.2 times the critical
    // pressure at 1.05 times the critical temperature starts here, while 1.03 times the critical
    // pressure at that temperature keeps the ideal-gas start.
    V = 0.5 * FVCK;
    damping = 0.1;
    switchPass = 20;
  }
  return SolveIsotherm(T, P, V, V, 0.001 * FVCK, 0.0005 * FVCK, damping, switchPass, 0.1 * FVCK, 0.2 * FVCK);
}

double TRefrigerant::VTS(double T, double S, std::uint8_t xLiqGas, double VGuess) const {
  double V = VGuess;
  if (V <= 0.0) {
    // Without a guess the gas side starts on the dew line. From 0.95 of the critical temperature
    // upwards the critical volume is used, which also covers temperatures that have no dew point.
    if (xLiqGas != LiquidBranch)
      V = T < 0.95 * FTCK ? VDewT(T, NoGuess) : FVCK;
    else
      V = VBubT(T);
  }
  // One thousandth of the critical volume is both the difference step for the slope and the
  // convergence limit on dV.
  const double b = 0.001 * FVCK;
  double dV = 10.0 * b;
  double e = S - STV(T, V, xLiqGas);
  int i = 0;
  // Either criterion ends the search: a step no larger than b, or an entropy error of at most 0.1
  // J/(kg K).
  while (std::fabs(dV) > b && std::fabs(e) > 0.1 && i <= FMaxIter) {
    e = S - STV(T, V, xLiqGas);
    const double slope = ((S - STV(T, V + b, xLiqGas)) - e) / b;
    dV = std::fabs(slope) <= 1e-8 ? 5.0 * b : -e / slope;
    V += dV * (i < 5 ? 0.1 : 1.0);
    ++i;
  }
  return i <= FMaxIter ? V : RefrigUndefined;
}

double TRefrigerant::HTP(double T, double P, std::uint8_t xLiqGas, double VGuess) const {
  const double V = VTP(T, P, xLiqGas, VGuess);
  if (Failed(V))
    return RefrigUndefined;
  return HTV(T, V, xLiqGas);
}

double TRefrigerant::STP(double T, double P, std::uint8_t xLiqGas, double VGuess) const {
  const double V = VTP(T, P, xLiqGas, VGuess);
  if (Failed(V))
    return RefrigUndefined;
  return STV(T, V, xLiqGas);
}

double TRefrigerant::CpGasTP(double T, double P, double VGuess) const {
  const double va = VTP(T, P, GasBranch, VGuess);
  // The warmer point needs its own volume at the same P; reusing va would give the change along an
  // isochore instead. An enthalpy rise of 50 J/kg over 0.05 K gives 1000 J/(kg K).
  const double vb = VTP(T + 0.05, P, GasBranch, VGuess);
  if (Failed(va) || Failed(vb))
    return RefrigUndefined;
  return (HTV(T + 0.05, vb, GasBranch) - HTV(T, va, GasBranch)) / 0.05;
}

// Internal energy is h - P*v, so at constant volume its temperature derivative is that of h minus
// v times that of P.
double TRefrigerant::CvGasTV(double T, double V) const { return DHDT(T, V) - V * DPDT(T, V); }

double TRefrigerant::SoundVelocityTVP(double T, double V, double P) const {
  const double cp = CpGasTP(T, P, NoGuess);
  if (Failed(cp))
    return RefrigUndefined;
  const double cv = CvGasTV(T, V);
  // P must be the pressure belonging to T and V, since cp comes from T and P but cv from T and V.
  // DPDV is negative in a stable phase, which makes the root real.
  return std::sqrt(-V * V * (cp / cv) * DPDV(T, V));
}

double TRefrigerant::IsentExpTV(double T, double V) const {
  const double P = PTV(T, V, GasBranch);
  const double cp = CpGasTP(T, P, NoGuess);
  if (Failed(cp))
    return RefrigUndefined;
  const double cv = CvGasTV(T, V);
  // For an ideal gas DPDV is -P/V, and the expression reduces to cp/cv.
  return -(V / P) * (cp / cv) * DPDV(T, V);
}

double TRefrigerant::HBubT(double T, double VGuess) const {
  // VGuess is handed to the vapour calculation, so it must be a vapour volume although the result
  // is a liquid enthalpy.
  const double hDew = HDewT(T, VGuess);
  const double latent = RT(T);
  if (Failed(hDew) || Failed(latent))
    return RefrigUndefined;
  return hDew - latent;
}

double TRefrigerant::BubblePointProperty(double P, double TGuess, double VGuess,
                                         double (TRefrigerant::*Property)(double, double) const) const {
  const double T = TBubP(P, TGuess);
  if (Failed(T))
    return RefrigUndefined;
  return (this->*Property)(T, VGuess);
}

double TRefrigerant::HBubP(double P, double TGuess, double VGuess) const {
  return BubblePointProperty(P, TGuess, VGuess, &TRefrigerant::HBubT);
}

double TRefrigerant::SBubT(double T, double VGuess) const {
  const double sDew = SDewT(T, VGuess);
  const double latent = RT(T);
  if (Failed(sDew) || Failed(latent))
    return RefrigUndefined;
  // Evaporation takes place at constant temperature, so its entropy is the latent heat over T:
  // 180000 J/kg at 300 K gives 600 J/(kg K).
  return sDew - latent / T;
}

double TRefrigerant::SBubP(double P, double TGuess, double VGuess) const {
  return BubblePointProperty(P, TGuess, VGuess, &TRefrigerant::SBubT);
}

// A pure fluid: bubble and dew point coincide.
double TRefrigerant::TBubP(double P, double TGuess) const { return TDewP(P, TGuess); }

double TRefrigerant::VBubP(double P, double TGuess) const {
  const double T = TBubP(P, TGuess);
  if (Failed(T))
    return RefrigUndefined;
  return VBubT(T);
}

double TRefrigerant::PBubT(double T) const { return PDewT(T); }

// Needs a Property that rises with temperature. A target outside its values between FTMIN and FTCK
// closes in on one end until the passes run out, and the search fails.
double TRefrigerant::Bisect(double Target, double Tolerance, TFunctionRef<double(double)> Property) const {
  double lo = FTMIN;
  double hi = FTCK;
  for (int halvings = 0; halvings <= FMaxIter; ++halvings) {
    const double m = (lo + hi) / 2.0;
    const double value = Property(m);
    if (std::fabs(value - Target) < Tolerance)
      return m;
    // A value that is too high puts the answer in the colder half. Between 200 and 400 K with the
    // answer at 320 K, the midpoints are 300, 350 and then 325.
    if (Target < value)
      hi = m;
    else
      lo = m;
  }
  return RefrigUndefined;
}

double TRefrigerant::TBubV(double V, double TGuess) const {
  return Bisect(V, std::fabs(V) / 100000.0, [&](double T) { return VBubT(T); });
}

double TRefrigerant::TBubH(double H, double TGuess) const {
  // A relative tolerance would shrink to nothing around zero enthalpy, so a fixed one takes over
  // there. At 200000 J/kg the relative tolerance is 20 J/kg.
  const double tolerance = H < 0.1 ? 1e-5 : std::fabs(H) / 10000.0;
  return Bisect(H, tolerance, [&](double T) { return HBubT(T, NoGuess); });
}

double TRefrigerant::TBubS(double S, double TGuess) const {
  const double tolerance = S < 0.01 ? 1e-6 : std::fabs(S) / 10000.0;
  return Bisect(S, tolerance, [&](double T) { return SBubT(T, NoGuess); });
}

double TRefrigerant::VLiqTP(double T, double P, double VGuess) const {
  if (!FSupportLiq && T > FTCK)
    return RefrigUndefined;
  // Above the critical temperature there is no saturated liquid to start from, so the critical
  // volume takes its place. Only fluids with FSupportLiq set get that far.
  const double vs = T <= FTCK ? VBubT(T) : FVCK;
  const double v0 = VGuess > 0.0 ? VGuess : vs;
  return SolveIsotherm(T, P, vs, v0, 0.001 * vs, 0.0001 * vs, 0.2, 10, 0.1 * v0, 0.2 * v0);
}

void TRefrigerant::TVLiqSP(double S, double P, double& T, double& V, double TGuess, double VGuess) const {
  TFloatGuard guard;
  const double tStart = TGuess > 0.0 ? TGuess : FTCK - 2.0;
  // The start volume is the saturated liquid at the temperature the caller passes in T.
  const double vStart = VGuess > 0.0 ? VGuess : VBubT(T);
  // The tolerance is taken from the liquid start volume, because the ideal-gas scale that TVSP
  // uses would be far too coarse for a liquid.
  SolveTV(TPairKind::SP, S, P, tStart, vStart, 1e-4 * vStart, T, V);
  if (guard.Faulted({T, V}))
    T = V = RefrigUndefined;
}

double TRefrigerant::CpBubT(double T, double VGuess) const {
  const double P = PBubT(T);
  if (Failed(P))
    return RefrigUndefined;
  // A hair above the bubble pressure keeps the volume iteration on the liquid side.
  const double PLiquid = P * (1.0 + 1e-7);
  const double v = VTP(T, PLiquid, LiquidBranch, VGuess);
  // The colder point has a lower bubble pressure and so is still liquid at PLiquid, while a warmer
  // one would boil. The volume just found is a close guess for it.
  const double vBelow = VTP(T - CpStep, PLiquid, LiquidBranch, Failed(v) ? VGuess : v);
  if (Failed(v) || Failed(vBelow))
    return RefrigUndefined;
  return (HTV(T, v, LiquidBranch) - HTV(T - CpStep, vBelow, LiquidBranch)) / CpStep;
}

// The derivatives from here on pass GasBranch throughout, which is harmless for liquid states
// because the fluid's functions ignore the branch.
double TRefrigerant::DSDT(double T, double V) const {
  return (STV(T + 0.05, V, GasBranch) - STV(T, V, GasBranch)) / 0.05;
}

double TRefrigerant::DSDV(double T, double V) const {
  // The volume step is 0.1 % of V, so it suits small liquid volumes as well as large gas volumes.
  // V must not be zero.
  return (STV(T, 1.001 * V, GasBranch) - STV(T, V, GasBranch)) / (0.001 * V);
}

double TRefrigerant::DPDT(double T, double V) const {
  return (PTV(T + 0.05, V, GasBranch) - PTV(T, V, GasBranch)) / 0.05;
}

double TRefrigerant::DPDV(double T, double V) const {
  return (PTV(T, 1.001 * V, GasBranch) - PTV(T, V, GasBranch)) / (0.001 * V);
}

// Taken at constant volume, so this is not the isobaric heat capacity; CvGasTV corrects it with
// DPDT.
double TRefrigerant::DHDT(double T, double V) const {
  return (HTV(T + 0.05, V, GasBranch) - HTV(T, V, GasBranch)) / 0.05;
}

double TRefrigerant::DHDV(double T, double V) const {
  return (HTV(T, 1.001 * V, GasBranch) - HTV(T, V, GasBranch)) / (0.001 * V);
}

double TRefrigerant::QualityAt(double T, double Value, bool OfEntropy) const {
  TFloatGuard guard;
  const double saturated = OfEntropy ? SBubT(T, NoGuess) : HBubT(T, NoGuess);
  const double latent = RT(T);
  if (Failed(saturated) || Failed(latent))
    return RefrigUndefined;
  // The entropy of evaporation is latent / T, hence the factor T. With 220000 J/kg saturated and
  // 180000 latent, H = 310000 gives 0.5. The result is not clamped: below 0 means subcooled, above
  // 1 superheated.
  const double X = OfEntropy ? (Value - saturated) * T / latent : (Value - saturated) / latent;
  // At the critical point the latent heat vanishes, and the division can then fault.
  return guard.Faulted({X}) ? RefrigUndefined : X;
}

void TRefrigerant::TXPH(double P, double H, double& T, double& X, double TGuess) const {
  T = TDewP(P, TGuess);
  // T stays valid when only the quality fails, so the two outputs have to be checked separately.
  X = Failed(T) ? RefrigUndefined : QualityAt(T, H, false);
}

void TRefrigerant::TXPS(double P, double S, double& T, double& X, double TGuess) const {
  T = TDewP(P, TGuess);
  X = Failed(T) ? RefrigUndefined : QualityAt(T, S, true);
}

void TRefrigerant::PXTH(double T, double H, double& P, double& X) const {
  P = PDewT(T);
  X = QualityAt(T, H, false);
}

double TRefrigerant::XTP(double T, double P) const { return RefrigUndefined; }

double TRefrigerant::HPX(double P, double X, double HGuess) const {
  // Each of the two calls finds the saturation temperature for itself, so the iteration in TDewP
  // runs twice.
  return MeanOverQuality(X, HDewP(P, NoGuess, NoGuess), HBubP(P, NoGuess, NoGuess));
}

double TRefrigerant::SPX(double P, double X, double SGuess) const {
  return MeanOverQuality(X, SDewP(P, NoGuess, NoGuess), SBubP(P, NoGuess, NoGuess));
}

double TRefrigerant::VPX(double P, double X, double VGuess) const {
  // Specific volume, unlike density, mixes linearly with the mass fraction of vapour.
  return MeanOverQuality(X, VDewP(P, NoGuess, NoGuess), VBubP(P, NoGuess));
}

// X must be positive: a negative base gives NaN even for a whole exponent, where std::pow would
// give a number.
double TRefrigerant::Power(double X, double Y) { return std::exp(Y * std::log(X)); }

// The factor is 1 / ln(10), so 100 gives 4.60517 * 0.434294 = 2.
double TRefrigerant::Log10(double X) { return std::log(X) * 0.434294481903; }

// Includes the current offsets, so the value shifts whenever the reference state is changed.
double TRefrigerant::HCK() const { return HTV(FTCK, FVCK, GasBranch); }

double TRefrigerant::SCK() const { return STV(FTCK, FVCK, GasBranch); }

} // namespace fp
