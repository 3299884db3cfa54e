#include "model/CPipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/Correlations.h"
#include "model/UModelSettings.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// Below this a height difference counts as level, and a length rest as no segment, m.
constexpr double LevelTolerance = 1e-12;
constexpr double LengthTolerance = 1e-5;
// The march never cuts a pipe into more segments than this: a segment-length setting of zero or
// next to it would otherwise never end, and a pipe kilometres long (a length mistyped, or read
// from a damaged project) would cost every candidate of a line thousands of steps, enough to hold
// the program for seconds. Pipes up to a kilometre keep the set segment length.
constexpr double MaxPipeSegments = 1000.0;

bool IsTwoPhaseFlow(TFluidFlow Flow) {
  return Flow == TFluidFlow::ffTwoPhaseHomogeneous || Flow == TFluidFlow::ffTwoPhaseWet;
}

} // namespace

TPipe::TPipe() = default;

std::unique_ptr<TFrostplannerComponent> TPipe::Create() const { return std::make_unique<TPipe>(); }

void TPipe::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TLineComponent::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "Roughness", FRoughness);
  AStorage.WriteDouble(Section, key + "Length", FLength);
  AStorage.WriteDouble(Section, key + "Angle", FAngle);
  AStorage.WriteDouble(Section, key + "OD", FOD);
  AStorage.WriteDouble(Section, key + "MaxOperatingTemp", FMaxOperatingTemp);
  AStorage.WriteDouble(Section, key + "MinOperatingTemp", FMinOperatingTemp);
  AStorage.WriteDouble(Section, key + "MaxOperatingGaugePres", FMaxWorkingPressureGauge);
}

void TPipe::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TLineComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  FRoughness = AStorage.ReadNumber(Section, key + "Roughness", 0.0);
  FLength = AStorage.ReadNumber(Section, key + "Length", 0.0);
  FAngle = AStorage.ReadNumber(Section, key + "Angle", 0.0);
  FOD = AStorage.ReadNumber(Section, key + "OD", 0.0);
  FMaxOperatingTemp = AStorage.ReadNumber(Section, key + "MaxOperatingTemp", 1000.0);
  FMinOperatingTemp = AStorage.ReadNumber(Section, key + "MinOperatingTemp", -273.15);
  FMaxWorkingPressureGauge = AStorage.ReadNumber(Section, key + "MaxOperatingGaugePres", 1000.0);
}

void TPipe::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TLineComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TPipe*>(&AComponent);
  if (source == nullptr)
    return;
  FRoughness = source->FRoughness;
  FLength = source->FLength;
  FAngle = source->FAngle;
  FOD = source->FOD;
  FMaxOperatingTemp = source->FMaxOperatingTemp;
  FMinOperatingTemp = source->FMinOperatingTemp;
  FMaxWorkingPressureGauge = source->FMaxWorkingPressureGauge;
}

int TPipe::Compare(const TFrostplannerComponent& Right) const { return CompareByLargerBore<TPipe>(Right); }

std::string TPipe::ClassName() const { return "TPipe"; }

void TPipe::CalcPout() { March(InletSide); }

void TPipe::CalcPin() { March(OutletSide); }

double TPipe::DP_OnePhase(double m_dot, double Rho, double mu, double c) {
  ClearWarnings();
  RequireFlowInputs(FID[InletSide], {Rho, mu});
  Fm_dot = m_dot;
  FRho[InletSide] = Rho;
  const double v = Velocity_1();
  if (IsDefined(c) && v > c)
    AddWarning(WarningChokedFlow, v, c);
  const double D = FID[InletSide];
  const double f = DarcyFrictionFactor(FRe, D, FRoughness, v, Rho, mu);
  const double h = HeightDifference();
  const double statical = std::fabs(h) <= LevelTolerance ? 0.0 : GravityAcceleration * Rho * h;
  return f * Rho * FLength / D * v * v / 2.0 - statical;
}

double TPipe::DP_TwoPhase(double m_dot, double X, double Rho_L, double Rho_G, double mu_L, double mu_G, double Sigma,
                          double P_sat, double P_crit, double Void_facC, double /*c*/) {
  ClearWarnings();
  RequireFlowInputs(FID[InletSide], {Rho_L, Rho_G, mu_L, mu_G, Sigma});
  FRe = -1.0;
  Fm_dot = m_dot;
  FRho[InletSide] = 1.0 / (X / Rho_G + (1.0 - X) / Rho_L);
  const double D = FID[InletSide];
  const double G = m_dot / 3600.0 / (std::numbers::pi / 4.0 * D * D);
  const double h = HeightDifference();
  const double friction = FriedelPressureGradient(D, h, FRoughness, G, X, Rho_L, Rho_G, mu_L, mu_G, Sigma) * FLength;
  const double statical = std::fabs(h) <= LevelTolerance
                              ? 0.0
                              : StaticHeadPressureDifference(D, h, G, X, Rho_L, Rho_G, mu_L, mu_G, Sigma, P_sat,
                                                             P_crit, Void_facC);
  return ModelSettings().StaticDPOnly ? -statical : friction - statical;
}

double TPipe::HeightDifference() const { return -FLength * std::sin(FAngle * std::numbers::pi / 180.0); }

double TPipe::DPFromSide(int Side) {
  switch (FFluidFlow) {
  case TFluidFlow::ffIncompressible:
  case TFluidFlow::ffCompressible:
    return DP_OnePhase(Fm_dot, FRho[Side], Fmu, Fc);
  case TFluidFlow::ffExpansion:
  case TFluidFlow::ffTwoPhaseHomogeneous:
  case TFluidFlow::ffTwoPhaseWet:
    break;
  }
  return DP_TwoPhase(Fm_dot, FX[Side], FRho_L, FRho_G, Fmu_L, Fmu_G, FSigma, FP_sat * PaPerBar, FP_crit * PaPerBar,
                     FVoid_facC, Fc);
}

void TPipe::CheckTwoPhaseVelocity() {
  if (!IsTwoPhaseFlow(FFluidFlow))
    return;
  const double limit = ModelSettings().MaxTwoPhaseVelocity;
  const double v1 = Velocity_1();
  if (v1 > limit) {
    AddWarning(WarningTwoPhaseInletVelocity, v1, limit);
    return;
  }
  const double v2 = Velocity_2();
  if (v2 > limit)
    AddWarning(WarningTwoPhaseOutletVelocity, v2, limit);
}

void TPipe::March(int Known) {
  if (ModelSettings().PipeAsOneLength) {
    GuardedCalculation([&](const TFloatGuard&) { SetComputedSideFromDP(Known, DPFromSide(Known)); });
    return;
  }

  const double Ltot = FLength;
  const bool done = GuardedCalculation([&](const TFloatGuard& guard) {
    double z = 0.0;
    FCharge = 0.0;
    const double area = std::pow(ID() / 1000.0, 2) * std::numbers::pi / 4.0;
    SaveOldState(Known);
    double segment = ModelSettings().PipeSegmentLength;
    if (!(segment >= Ltot / MaxPipeSegments))
      segment = Ltot / MaxPipeSegments;
    while (Ltot - LengthTolerance > z) {
      const double z0 = z;
      z = std::min(z + segment, Ltot);
      FLength = z - z0;
      if (z0 > 0.0)
        StartNextStep(Known);
      SetComputedSideFromDP(Known, DPFromSide(Known));
      UpdateInOutProperties(FRefSystem);
      FCharge += area * FLength * (FRho[InletSide] + FRho[OutletSide]) / 2.0;
      ThrowOnArithmeticFault(guard);
    }
    // A pipe too short for a segment (no length typed, or a negative one) loses nothing: its other
    // side is the known state, not whatever an earlier calculation left there.
    const bool marched = z > 0.0;
    const double DPtot = marched ? DropSinceOldState(Known) : 0.0;
    RestoreOldState(Known);
    FLength = Ltot;
    SetComputedSideFromDP(Known, DPtot);
    if (!marched)
      UpdateInOutProperties(FRefSystem);
    CheckTwoPhaseVelocity();
  });
  if (!done)
    FLength = Ltot;
}

} // namespace fp
