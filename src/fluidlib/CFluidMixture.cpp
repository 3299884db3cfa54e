// The parts of TFluid that serve blends of the multi-fluid mixture model: the equation of state at
// the blend's composition does the single-phase states as for every fluid, the saturation curves
// come from the expansions worked out at first use, and two-phase states inside the glide from the
// phase equilibrium, whose liquid and vapour differ in composition.

#include "CFluid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "CBlendSaturation.h"
#include "CBlendTransport.h"
#include "CBlendTwoPhase.h"
#include "CMixtureEquilibrium.h"
#include "CMixtureModel.h"
#include "frostprops.h"

namespace frostprops {


TFluid::~TFluid() = default;

void TFluid::SetUpMixture(const TFluidData& data) {
  FMixture = std::make_unique<TMixtureModel>(data);
  const TFluidData fixed = FMixture->FixedComposition();
  FModel = THelmholtz(fixed);
  FMolarMass = fixed.MolarMass;
  FR = fixed.GasConstant;
  FTr = fixed.TReducing;
  FRhor = fixed.RhoReducing;
  FBlendSat = std::make_unique<TBlendSaturation>(*FMixture, FName);
  FTc = FBlendSat->TCritical();
  FPc = FBlendSat->PCritical();
  FRhoc = FBlendSat->RhoCritical();
  FTMin = FBlendSat->TLow();
  FTSatTop = FBlendSat->TTop();
  FTMax = std::max(fixed.TMaxEquation, kProgramTMax);
  FPMax = std::max(fixed.PMaxEquation, kProgramPMaxPerPc * FPc);
  // Every state of the blend prepares its temperature first: from series over the whole range.
  FModel.TabulateTau(FTr / FTMax * (1.0 - 1e-6), FTr / FTMin * (1.0 + 1e-6));
  BuildInverseTable(TSide::Bubble);
  BuildInverseTable(TSide::Dew);
  double rhoL = 0.0;
  if (!FBlendSat->Density(FTMin, TBlendSide::Bubble, rhoL))
    throw std::runtime_error(FName + ": no saturated liquid at the lowest temperature");
  FDeltaMax = 1.5 * rhoL / FRhor;

  // Above the critical point an isotherm of the blend's composition can still rise, fall and rise
  // again (its own critical point lies a little higher); up to where it rises throughout, a state
  // takes the root of lower Gibbs energy.
  FTLoopMax = FTSatTop;
  for (double T = FTSatTop; T < FTSatTop + 100.0; T += 0.5) {
    TTauState ts;
    FModel.PrepareTau(FTr / T, ts);
    bool loop = false;
    for (int k = 0; k <= 120 && !loop; ++k) {
      TAlpha a;
      Alpha(ts, (0.3 + 2.7 * k / 120.0) * FRhoc / FRhor, a);
      loop = !(DpDdelta(T, a) > 0.0);
    }
    if (!loop)
      break;
    FTLoopMax = T + 0.5;
  }

  // Reference state: as for the pure fluids, of the saturated liquid (the bubble point).
  double Tref = kIirT;
  if (!data.ReferenceIIR && TBubble(kNbpP, Tref) != ILK_OK)
    throw std::runtime_error(FName + ": the normal boiling point cannot be computed");
  double h = 0.0, s = 0.0;
  if (!FBlendSat->Caloric(Tref, TBlendSide::Bubble, h, s))
    throw std::runtime_error(FName + ": the reference state cannot be computed");
  if (SatPressure(FTSatTop, TSide::Dew, FMixTopDew, nullptr) != ILK_OK)
    throw std::runtime_error(FName + ": the dew curve has no end");
  FDh = (data.ReferenceIIR ? kIirH : 0.0) - h / FMolarMass;
  if (data.TransportReference)
    FBlendTransport = std::make_unique<TBlendTransport>(data, *FMixture, fixed, FTc, FPc, FRhoc, FTMin, FTMax);
  FDs = (data.ReferenceIIR ? kIirS : 0.0) - s / FMolarMass;
  BuildFlashStarts();
  BuildTwoPhaseSeries();
  BuildLiquidTransport();
  BuildDensityStarts();
}

// Each temperature's column from the bubble point on, every solve starting where the last ones
// point to, with the Jacobian of the one before.
void TFluid::BuildTwoPhaseSeries() {
  auto column = [this](double T, const std::vector<double>& betas, std::vector<TBlendTwoPhase::TValues>& values) {
    TMixtureEquilibrium eq(*FMixture);
    double pb = 0.0;
    TTwoPhase s;
    if (!FBlendSat->Pressure(T, TBlendSide::Bubble, pb, nullptr) || !MixTwoPhaseStart(T, 1.0, pb, s))
      return false;
    TJacobian jacobian;
    const TJacobian* near = FFlashStarts ? FFlashStarts->Nearest(T, 0.0) : nullptr;
    if (near != nullptr)
      jacobian = *near;
    const int n = FMixture->Size();
    TUnknowns tangent{};
    std::vector<TUnknowns> solved;
    for (std::size_t k = 0; k < betas.size(); ++k) {
      const double beta = betas[k];
      if (k >= 1) {
        // On the parabola through the last three solutions (on the tangent at the first).
        TUnknowns u{};
        const std::size_t m = std::min<std::size_t>(k, 3);
        for (int i = 0; i < n + 5; ++i) {
          double sum = 0.0;
          for (std::size_t a = k - m; a < k; ++a) {
            double w = 1.0;
            for (std::size_t c = k - m; c < k; ++c)
              if (c != a)
                w *= (beta - betas[c]) / (betas[a] - betas[c]);
            sum += w * solved[a][i];
          }
          u[i] = sum + (k == 1 ? tangent[i] * (beta - betas[0]) : 0.0);
        }
        TMixtureEquilibrium::FromVector(u, n, s);
      }
      s.Beta = beta;
      if (!eq.Solve(s, {TSpecKind::Beta, beta}, {TSpecKind::LnT, std::log(T)}, true, &jacobian))
        return false;
      if (k == 0 && !eq.Sensitivity(s, {TSpecKind::LnT, std::log(T)}, {TSpecKind::Beta, beta}, tangent, jacobian))
        return false;
      solved.emplace_back();
      TMixtureEquilibrium::ToVector(s, n, solved.back());
      values[k] = {s.LnP, (1.0 - beta) * s.HL + beta * s.HV, (1.0 - beta) * s.SL + beta * s.SV,
                   std::exp(s.LnP) * ((1.0 - beta) / std::exp(s.LnRhoL) + beta / std::exp(s.LnRhoV)),
                   beta * FMixture->MolarMassOf(s.Y)};
    }
    return true;
  };
  const TBlendTwoPhase::TValues floors{1.0, FR * FTc, FR, FR * FTc, FMolarMass};
  FTwoPhase = std::make_unique<TBlendTwoPhase>(column, FTMin, FTSatTop, floors);
}

namespace {

enum { kVirial, kVapourSlope, kLiquidSlope };

// The density at which the second virial coefficient is read off the equation (reduced).
constexpr double kVirialDelta = 1e-7;
// The furthest beyond the saturated liquid that the tangent of its isotherm is trusted to lead.
constexpr double kLiquidStartReach = 1.1;
// The fraction of the difference between the saturated vapour and liquid within which a flash
// target counts as close to either.
constexpr double kGlideMargin = 1e-6;

} // namespace

void TFluid::BuildDensityStarts() {
  auto values = [this](double T, std::vector<double>& out) {
    double rhoL = 0.0, rhoV = 0.0;
    if (!FBlendSat->Density(T, TBlendSide::Bubble, rhoL) || !FBlendSat->Density(T, TBlendSide::Dew, rhoV))
      return false;
    TTauState ts;
    FModel.PrepareTau(FTr / T, ts);
    TAlpha a;
    AlphaPressure(ts, kVirialDelta, a);
    out[kVirial] = a.D / kVirialDelta;
    AlphaPressure(ts, rhoV / FRhor, a);
    out[kVapourSlope] = 1.0 + 2.0 * a.D + a.DD;
    AlphaPressure(ts, rhoL / FRhor, a);
    out[kLiquidSlope] = 1.0 + 2.0 * a.D + a.DD;
    return std::isfinite(out[kVirial]) && out[kVapourSlope] > 0.0 && out[kLiquidSlope] > 0.0;
  };
  double low = FTSatTop;
  FDensityStarts = FitTemperatureSeries(values, 3, FTMin, FTSatTop * (1.0 - 1e-9), low);
  if (FDensityStarts.empty())
    return;
  FStartsLow = low;
  FStartsHigh = FTSatTop * (1.0 - 1e-9);
}

// The compressibility factor along the isotherm from the ideal gas (p = 0) to the saturated vapour
// (p = pd) as the cubic that meets both ends with their slopes: the second virial coefficient at
// one end, the slope of the isotherm at the other.
bool TFluid::MixVapourStart(double T, double p, double pd, double dV, double& delta) const {
  if (!(T >= FStartsLow && T <= FStartsHigh))
    return false;
  const double rt = FRhor * FR * T;
  const double zSat = pd / (dV * rt);
  const double slope0 = FDensityStarts[kVirial].Value(T) / rt;
  const double slopeSat = (1.0 - zSat / FDensityStarts[kVapourSlope].Value(T)) / (dV * rt);
  const double s = p / pd, s2 = s * s, s3 = s2 * s;
  const double z = (2.0 * s3 - 3.0 * s2 + 1.0) + (s3 - 2.0 * s2 + s) * pd * slope0 + (3.0 * s2 - 2.0 * s3) * zSat +
                   (s3 - s2) * pd * slopeSat;
  delta = p / (rt * z);
  return z > 0.0 && delta > 0.0 && delta < dV;
}

// The tangent of the isotherm at the saturated liquid: on the convex liquid isotherm it leads to a
// little beyond the root, from where Newton's method approaches it from above. Where it leads far
// (near the critical point the isotherm starts out flat) the saturated liquid is the better start.
bool TFluid::MixLiquidStart(double T, double p, double pb, double dL, double& delta) const {
  if (!(T >= FStartsLow && T <= FStartsHigh))
    return false;
  delta = dL + (p - pb) / (FRhor * FR * T * FDensityStarts[kLiquidSlope].Value(T));
  return delta > dL && delta < kLiquidStartReach * dL;
}

int TFluid::MixSatState(double T, TSide side, TState& st, bool heatCapacities) const {
  const TBlendSide bs = side == TSide::Bubble ? TBlendSide::Bubble : TBlendSide::Dew;
  double p = 0.0, rho = 0.0, h = 0.0, s = 0.0;
  if (!FBlendSat->Pressure(T, bs, p, nullptr) || !FBlendSat->Density(T, bs, rho) || !FBlendSat->Caloric(T, bs, h, s))
    return ILK_ERR_RANGE;
  if (heatCapacities) {
    TTauState ts;
    FModel.PrepareTau(FTr / T, ts);
    return Properties(ts, T, rho / FRhor, st);
  }
  st = TState{};
  st.T = T;
  st.P = p;
  st.Rho = rho * FMolarMass;
  st.H = h / FMolarMass + FDh;
  st.S = s / FMolarMass + FDs;
  return ILK_OK;
}

bool TFluid::MixSinglePhaseAllowed(double T, double p) const {
  if (T >= FTSatTop)
    return !FBlendSat->InsideEnvelope(T, p);
  double pb = 0.0, pd = 0.0;
  if (!FBlendSat->Pressure(T, TBlendSide::Bubble, pb, nullptr) || !FBlendSat->Pressure(T, TBlendSide::Dew, pd, nullptr))
    return false;
  return p >= pb * (1.0 - kOnLine) || p <= pd * (1.0 + kOnLine);
}

int TFluid::MixDeltaTP(const TTauState& ts, double T, double p, bool liquidOnLine, double guess, double& delta) const {
  const double ideal = p / (FRhor * FR * T);
  const bool haveGuess = guess > 0.0 && std::isfinite(guess);
  if (T < FTSatTop) {
    // Only the side of the envelope the state lies on is looked up: a vapour below its dew
    // pressure needs nothing of the bubble side.
    double pb = 0.0, pd = 0.0;
    if (!FBlendSat->Pressure(T, TBlendSide::Dew, pd, nullptr))
      return ILK_ERR_RANGE;
    const bool belowDew = p <= pd * (1.0 + kOnLine);
    bool onBubble = false;
    if (!belowDew || liquidOnLine) {
      if (!FBlendSat->Pressure(T, TBlendSide::Bubble, pb, nullptr))
        return ILK_ERR_RANGE;
      onBubble = p >= pb * (1.0 - kOnLine);
    }
    if (belowDew && !(liquidOnLine && onBubble)) {
      double rhoV = 0.0;
      if (!FBlendSat->Density(T, TBlendSide::Dew, rhoV))
        return ILK_ERR_RANGE;
      const double dV = rhoV / FRhor;
      // Vapour up to the dew point, exactly on it the saturated vapour.
      if (p >= pd * (1.0 - kOnLine)) {
        delta = dV;
        return ILK_OK;
      }
      if (!haveGuess && !MixVapourStart(T, p, pd, dV, guess)) {
        const double zSat = pd / (dV * FRhor * FR * T);
        guess = ideal / (1.0 + (zSat - 1.0) * p / pd);
      }
      return SolveDelta(ts, T, p, TBranch::Vapour, 0.0, dV, true, std::min(guess, dV * (1.0 - 1e-9)), delta);
    }
    if (onBubble) {
      double rhoL = 0.0;
      if (!FBlendSat->Density(T, TBlendSide::Bubble, rhoL))
        return ILK_ERR_RANGE;
      const double dL = rhoL / FRhor;
      // Liquid from the bubble point on, denser than the saturated liquid.
      if (p <= pb * (1.0 + kOnLine)) {
        delta = dL;
        return ILK_OK;
      }
      if (!haveGuess && !MixLiquidStart(T, p, pb, dL, guess))
        guess = dL;
      return SolveDelta(ts, T, p, TBranch::Liquid, dL, -1.0, true, std::max(guess, dL * (1.0 + 1e-9)), delta);
    }
    return ILK_ERR_TWO_PHASE;
  }
  if (FBlendSat->InsideEnvelope(T, p))
    return ILK_ERR_TWO_PHASE;
  if (T > FTLoopMax)
    return SolveDelta(ts, T, p, TBranch::Single, 0.0, -1.0, true, haveGuess ? guess : ideal, delta);
  // Both roots where the isotherm may hold two; the one of lower Gibbs energy is the stable state.
  double dV = 0.0, dL = 0.0;
  const int rcV = SolveDelta(ts, T, p, TBranch::Vapour, 0.0, -1.0, true, ideal, dV);
  const int rcL = SolveDelta(ts, T, p, TBranch::Liquid, FRhoc / FRhor, -1.0, true, 3.0 * FRhoc / FRhor, dL);
  if (rcV != ILK_OK && rcL != ILK_OK)
    return rcV;
  if (rcV != ILK_OK || rcL != ILK_OK) {
    delta = rcV == ILK_OK ? dV : dL;
    return ILK_OK;
  }
  auto gibbs = [&](double d) {
    TAlpha a;
    Alpha(ts, d, a);
    return a.A0 + a.Ar + 1.0 + a.D;
  };
  delta = gibbs(dL) < gibbs(dV) ? dL : dV;
  return ILK_OK;
}

bool TFluid::MixOnStableBranch(double T, double p, double delta, bool liquidOnLine) const {
  if (T >= FTSatTop)
    return T > FTLoopMax && !FBlendSat->InsideEnvelope(T, p);
  double pb = 0.0, pd = 0.0, rho = 0.0;
  if (!FBlendSat->Pressure(T, TBlendSide::Dew, pd, nullptr))
    return false;
  const bool belowDew = p <= pd * (1.0 + kOnLine);
  if (!belowDew || liquidOnLine) {
    if (!FBlendSat->Pressure(T, TBlendSide::Bubble, pb, nullptr))
      return false;
    if (p >= pb * (1.0 - kOnLine))
      return FBlendSat->Density(T, TBlendSide::Bubble, rho) && delta >= rho / FRhor * (1.0 - 1e-9);
  }
  return belowDew && FBlendSat->Density(T, TBlendSide::Dew, rho) && delta <= rho / FRhor * (1.0 + 1e-9);
}

bool TFluid::MixTwoPhaseStart(double T, double phi, double p, TTwoPhase& s) const {
  const int n = FMixture->Size();
  double pb = 0.0, pd = 0.0, rhoB = 0.0, rhoD = 0.0, rhoIncB = 0.0, rhoIncD = 0.0;
  TComposition lnKb{}, lnKd{};
  if (!FBlendSat->Pressure(T, TBlendSide::Bubble, pb, nullptr) || !FBlendSat->Pressure(T, TBlendSide::Dew, pd, nullptr) ||
      !FBlendSat->Density(T, TBlendSide::Bubble, rhoB) || !FBlendSat->Density(T, TBlendSide::Dew, rhoD) ||
      !FBlendSat->Incipient(T, TBlendSide::Bubble, lnKb, rhoIncB) ||
      !FBlendSat->Incipient(T, TBlendSide::Dew, lnKd, rhoIncD))
    return false;
  for (int k = 0; k < n; ++k)
    s.LnK[k] = phi * lnKb[k] - (1.0 - phi) * lnKd[k];
  s.Beta = 1.0 - phi;
  s.LnRhoL = phi * std::log(rhoB) + (1.0 - phi) * std::log(rhoIncD);
  s.LnRhoV = phi * std::log(rhoIncB) + (1.0 - phi) * std::log(rhoD);
  s.LnT = std::log(T);
  s.LnP = std::log(p);
  return true;
}

// At evenly spaced temperatures across the glide, a state a quarter and three quarters vaporised,
// with the Jacobian of its (p, h) flash.
void TFluid::BuildFlashStarts() {
  constexpr double kStep = 4.0; // K
  auto starts = std::make_unique<TFlashStarts>();
  starts->TLow = FTMin;
  starts->Temperatures = std::max(2, static_cast<int>(std::ceil((FTSatTop - FTMin) / kStep)) + 1);
  starts->Step = (FTSatTop - FTMin) / (starts->Temperatures - 1);
  starts->Jacobians.resize(2 * starts->Temperatures);
  TMixtureEquilibrium eq(*FMixture);
  for (int i = 0; i < starts->Temperatures; ++i) {
    const double T = std::min(FTMin + i * starts->Step, FTSatTop);
    for (int j = 0; j < 2; ++j) {
      const double beta = TFlashStarts::Fractions[j];
      double pb = 0.0, pd = 0.0;
      TTwoPhase s;
      if (!FBlendSat->Pressure(T, TBlendSide::Bubble, pb, nullptr) ||
          !FBlendSat->Pressure(T, TBlendSide::Dew, pd, nullptr) ||
          !MixTwoPhaseStart(T, 1.0 - beta, std::exp(std::log(pd) + (1.0 - beta) * (std::log(pb) - std::log(pd))), s) ||
          !eq.Solve(s, {TSpecKind::Beta, beta}, {TSpecKind::LnT, std::log(T)}, true))
        continue;
      TUnknowns du{};
      const double h = (1.0 - beta) * s.HL + beta * s.HV;
      eq.Sensitivity(s, {TSpecKind::LnP, s.LnP}, {TSpecKind::H, h}, du, starts->Jacobians[2 * i + j]);
    }
  }
  FFlashStarts = std::move(starts);
}

int TFluid::MixTwoPhase(TTwoPhaseKind kind, double first, double second, double tGuess, TState& st) const {
  const double M = FMolarMass;
  // Start between the bubble and the dew point of the temperature guessed, as near to either as
  // the pressure (or the volume) lies between them.
  const double T = std::clamp(tGuess, FTMin, FTSatTop);
  double pb = 0.0, pd = 0.0, rhoB = 0.0, rhoD = 0.0;
  if (!FBlendSat->Pressure(T, TBlendSide::Bubble, pb, nullptr) || !FBlendSat->Pressure(T, TBlendSide::Dew, pd, nullptr) ||
      !FBlendSat->Density(T, TBlendSide::Bubble, rhoB) || !FBlendSat->Density(T, TBlendSide::Dew, rhoD))
    return ILK_ERR_RANGE;
  double p = first;
  double phi = 0.0; // 1 at the bubble point, 0 at the dew point
  if (kind == kFromTV) {
    const double v = second * M;
    phi = 1.0 - std::clamp((v - 1.0 / rhoB) / (1.0 / rhoD - 1.0 / rhoB), 0.0, 1.0);
    p = std::exp(std::log(pd) + phi * (std::log(pb) - std::log(pd)));
  } else {
    phi = std::clamp((std::log(p) - std::log(pd)) / (std::log(pb) - std::log(pd)), 0.0, 1.0);
  }
  // From the series of the two-phase region where they hold the state.
  if (FTwoPhase) {
    int a = TBlendTwoPhase::kLnP, b = TBlendTwoPhase::kH;
    double aValue = std::log(first), bValue = (second - FDh) * M;
    switch (kind) {
    case kFromPH:
      break;
    case kFromPS:
      b = TBlendTwoPhase::kS;
      bValue = (second - FDs) * M;
      break;
    case kFromTV:
      a = -1;
      aValue = first;
      b = TBlendTwoPhase::kPV;
      bValue = second * M;
      break;
    default:
      b = TBlendTwoPhase::kPV;
      bValue = second * M;
      break;
    }
    TBlendTwoPhase::TPoint point;
    if (FTwoPhase->Find(a, aValue, b, bValue, T, 1.0 - phi, point)) {
      const TBlendTwoPhase::TValues& v = point.Values;
      st = TState{};
      st.T = point.T;
      st.P = std::exp(v[TBlendTwoPhase::kLnP]);
      st.H = v[TBlendTwoPhase::kH] / M + FDh;
      st.S = v[TBlendTwoPhase::kS] / M + FDs;
      st.Rho = M * st.P / v[TBlendTwoPhase::kPV];
      st.Quality = std::clamp(v[TBlendTwoPhase::kVapourMass] / M, 0.0, 1.0);
      st.TwoPhase = true;
      if (std::isfinite(st.T) && std::isfinite(st.P) && std::isfinite(st.H) && std::isfinite(st.S) && st.Rho > 0.0 && std::isfinite(st.Rho))
        return ILK_OK;
    }
  }
  TTwoPhase s;
  if (!MixTwoPhaseStart(T, phi, p, s))
    return ILK_ERR_RANGE;
  TSpec a, b;
  switch (kind) {
  case kFromPH:
    a = {TSpecKind::LnP, std::log(first)};
    b = {TSpecKind::H, (second - FDh) * M};
    break;
  case kFromPS:
    a = {TSpecKind::LnP, std::log(first)};
    b = {TSpecKind::S, (second - FDs) * M};
    break;
  case kFromTV:
    a = {TSpecKind::LnT, std::log(first)};
    b = {TSpecKind::V, second * M};
    s.LnT = std::log(first);
    break;
  default:
    a = {TSpecKind::LnP, std::log(first)};
    b = {TSpecKind::V, second * M};
    break;
  }
  TMixtureEquilibrium eq(*FMixture);
  // A (p, h) flash starts from the Jacobian worked out nearest to it.
  TJacobian start;
  const TJacobian* near = kind == kFromPH && FFlashStarts ? FFlashStarts->Nearest(T, s.Beta) : nullptr;
  if (near != nullptr)
    start = *near;
  // No solution, or one whose vapour fraction says the state is not two-phase after all: near the
  // critical point the two cannot be told apart with confidence.
  if (!eq.Solve(s, a, b, true, near != nullptr ? &start : nullptr) || !(s.Beta >= -1e-9 && s.Beta <= 1.0 + 1e-9))
    return ILK_ERR_NO_CONVERGENCE;
  const double beta = std::clamp(s.Beta, 0.0, 1.0);
  st = TState{};
  st.T = std::exp(s.LnT);
  st.P = std::exp(s.LnP);
  st.H = ((1.0 - beta) * s.HL + beta * s.HV) / M + FDh;
  st.S = ((1.0 - beta) * s.SL + beta * s.SV) / M + FDs;
  st.Rho = M / ((1.0 - beta) / std::exp(s.LnRhoL) + beta / std::exp(s.LnRhoV));
  st.Quality = beta * FMixture->MolarMassOf(s.Y) / M;
  st.TwoPhase = true;
  if (!std::isfinite(st.T) || !std::isfinite(st.P) || !std::isfinite(st.H) || !std::isfinite(st.S) || !std::isfinite(st.Rho))
    return ILK_ERR_NO_CONVERGENCE;
  return ILK_OK;
}

// The pressures at the ends of the saturation curves: of the dew and bubble point at the lowest
// temperature and at the top of the expansions.
int TFluid::MixPressureLimits(double& pMinDew, double& pMinBubble, double& pTopDew, double& pTopBubble) const {
  int rc = SatPressure(FTMin, TSide::Dew, pMinDew, nullptr);
  if (rc == ILK_OK)
    rc = SatPressure(FTMin, TSide::Bubble, pMinBubble, nullptr);
  if (rc == ILK_OK)
    rc = SatPressure(FTSatTop, TSide::Dew, pTopDew, nullptr);
  if (rc == ILK_OK)
    rc = SatPressure(FTSatTop, TSide::Bubble, pTopBubble, nullptr);
  return rc;
}

bool TFluid::MixFlashInGlide(double p, double target, bool entropy, TState& st, int& rc) const {
  double Td = 0.0, Tb = 0.0, h = 0.0, s = 0.0;
  if (SatTemperature(p, TSide::Dew, Td) != ILK_OK || !FBlendSat->Caloric(Td, TBlendSide::Dew, h, s))
    return false;
  const double dew = entropy ? s / FMolarMass + FDs : h / FMolarMass + FDh;
  if (SatTemperature(p, TSide::Bubble, Tb) != ILK_OK || !FBlendSat->Caloric(Tb, TBlendSide::Bubble, h, s))
    return false;
  const double bubble = entropy ? s / FMolarMass + FDs : h / FMolarMass + FDh;
  // Close to the saturated phases the flash decides against their states of the equation, as
  // everywhere else.
  const double margin = kGlideMargin * (dew - bubble);
  if (!(target > bubble + margin && target < dew - margin))
    return false;
  const double x = (target - bubble) / (dew - bubble);
  rc = MixTwoPhase(entropy ? kFromPS : kFromPH, p, target, x * Td + (1.0 - x) * Tb, st);
  return true;
}

// Above the end of the dew curve, near and above the critical pressure: single-phase states on
// either side of the traced envelope.
int TFluid::MixFlashNearCritical(double p, double target, bool entropy, TState& st) const {
  auto value = [&](const TState& s) { return entropy ? s.S : s.H; };
  auto slopeOf = [&](const TState& s) { return entropy ? s.Cp / s.T : s.Cp; };
  auto reduced = [&](const TState& s) { return s.Rho / (FMolarMass * FRhor); };
  double pTopBubble = 0.0;
  int rc = SatPressure(FTSatTop, TSide::Bubble, pTopBubble, nullptr);
  if (rc != ILK_OK)
    return rc;
  double tLow = 0.0, tHigh = 0.0;
  if (!FBlendSat->EnvelopeTemperatures(p, tLow, tHigh))
    return SolveT(p, target, entropy, FTMin, FTMax, FTc, false, 0.0, st);
  if (p <= pTopBubble && TBubble(p, tLow) != ILK_OK)
    return ILK_ERR_RANGE;
  const double below = tLow * (1.0 - 1e-7), above = tHigh * (1.0 + 1e-7);
  TState lo, hi;
  if (StateTPHint(below, p, true, lo) == ILK_OK && target <= value(lo))
    return SolveT(p, target, entropy, FTMin, below, below - (value(lo) - target) / slopeOf(lo), true, reduced(lo), st);
  if (StateTPHint(above, p, false, hi) == ILK_OK && target >= value(hi))
    return SolveT(p, target, entropy, above, FTMax, above + (target - value(hi)) / slopeOf(hi), false, reduced(hi), st);
  // The narrow bands between those states and the envelope itself still hold the liquid and the
  // vapour.
  TState edge;
  if (StateTPHint(tLow, p, true, edge) == ILK_OK && target <= value(edge))
    return SolveT(p, target, entropy, below, tLow, below, true, reduced(edge), st);
  if (StateTPHint(tHigh, p, false, edge) == ILK_OK && target >= value(edge))
    return SolveT(p, target, entropy, tHigh, above, above, false, reduced(edge), st);
  // Two-phase within a few tenths of a kelvin of the critical point: no reliable answer there.
  return ILK_ERR_NO_CONVERGENCE;
}

int TFluid::MixStateTV(const TTauState& ts, double T, double v, double delta, TState& st) const {
  if (T < FTSatTop) {
    double rhoB = 0.0, rhoD = 0.0;
    if (!FBlendSat->Density(T, TBlendSide::Bubble, rhoB) || !FBlendSat->Density(T, TBlendSide::Dew, rhoD))
      return ILK_ERR_RANGE;
    if (delta > rhoD / FRhor * (1.0 + 1e-12) && delta < rhoB / FRhor * (1.0 - 1e-12))
      return MixTwoPhase(kFromTV, T, v, T, st);
    return Properties(ts, T, delta, st);
  }
  const int rc = Properties(ts, T, delta, st);
  if (rc == ILK_OK && FBlendSat->InsideEnvelope(T, st.P))
    return ILK_ERR_TWO_PHASE;
  return rc;
}

// The single-phase state of pressure p and reduced density delta between Tlo and Thi (the pressure
// rises with temperature at fixed density).
int TFluid::MixTemperatureAtDensity(double p, double delta, double Tlo, double Thi, double guess, TState& st) const {
  double lo = Tlo, hi = Thi;
  double T = std::clamp(guess, lo, hi);
  for (int iter = 0; iter < 200; ++iter) {
    TTauState ts;
    FModel.PrepareTau(FTr / T, ts);
    TAlpha a;
    Alpha(ts, delta, a);
    const double g = PressureOf(T, delta, a) - p;
    const double slope = delta * FRhor * FR * (1.0 + a.D - a.DT);
    if (g < 0.0)
      lo = T;
    else
      hi = T;
    double next = slope > 0.0 ? T - g / slope : -1.0;
    const bool settled = slope > 0.0 && std::abs(next - T) <= 1e-11 * T;
    const bool closed = hi - lo <= 1e-12 * hi;
    if (settled || closed) {
      if (closed && !(std::abs(g) <= 1e-7 * p))
        return ILK_ERR_RANGE;
      T = settled ? next : T;
      FModel.PrepareTau(FTr / T, ts);
      return Properties(ts, T, delta, st);
    }
    if (!(next > lo && next < hi))
      next = 0.5 * (lo + hi);
    T = next;
  }
  return ILK_ERR_NO_CONVERGENCE;
}

int TFluid::MixStatePV(double p, double v, double delta, TState& st) const {
  double pMinDew = 0.0, pMinBubble = 0.0, pTopDew = 0.0, pTopBubble = 0.0;
  int rc = MixPressureLimits(pMinDew, pMinBubble, pTopDew, pTopBubble);
  if (rc != ILK_OK)
    return rc;
  if (p >= pMinDew && p <= pTopDew) {
    TState vap, liq;
    if ((rc = SatStateAtP(p, TSide::Dew, vap)) != ILK_OK)
      return rc;
    const double Td = vap.T;
    if (v >= 1.0 / vap.Rho)
      return MixTemperatureAtDensity(p, delta, Td, FTMax, Td * v * vap.Rho, st);
    if (p < pMinBubble)
      return ILK_ERR_RANGE;
    if ((rc = SatStateAtP(p, TSide::Bubble, liq)) != ILK_OK)
      return rc;
    const double Tb = liq.T;
    if (v <= 1.0 / liq.Rho)
      return MixTemperatureAtDensity(p, delta, FTMin, Tb, Tb - 1.0, st);
    const double x = (v - 1.0 / liq.Rho) / (1.0 / vap.Rho - 1.0 / liq.Rho);
    return MixTwoPhase(kFromPV, p, v, Tb + x * (Td - Tb), st);
  }
  rc = MixTemperatureAtDensity(p, delta, FTMin, FTMax, FTc, st);
  if (rc == ILK_OK && !MixSinglePhaseAllowed(st.T, p))
    return ILK_ERR_TWO_PHASE;
  return rc;
}

} // namespace frostprops
