#include "equations/CWKBControlValve.h"

#include <algorithm>
#include <cmath>

#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"

namespace fp {

namespace {

constexpr int OpeningIterations = 150;
constexpr double OpeningSearchMargin = 0.01;
constexpr double OpeningKvTolerance = 0.0001;

// The square root with the sign of its argument: a reverse pressure difference gives a reverse
// flow instead of no number.
double SignedSqrt(double X) { return X < 0.0 ? -std::sqrt(-X) : std::sqrt(X); }

} // namespace

TWKBControlValve::TWKBControlValve() = default;

std::unique_ptr<TFrostplannerComponent> TWKBControlValve::Create() const { return std::make_unique<TWKBControlValve>(); }

void TWKBControlValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TDirectOperatedControlValve::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteArray(Section, key + "FWKBOpeningCurve", FWKBOpeningCurve);
  AStorage.WriteInteger(Section, key + "EqnType", FEqnType);
}

void TWKBControlValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TDirectOperatedControlValve::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.ReadArray(Section, key + "FWKBOpeningCurve", FWKBOpeningCurve, 0.0);
  FEqnType = AStorage.ReadInteger(Section, key + "EqnType", 0);
}

void TWKBControlValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TDirectOperatedControlValve::Assign(AComponent);
  const auto* source = dynamic_cast<const TWKBControlValve*>(&AComponent);
  if (source == nullptr)
    return;
  FWKBOpeningCurve = source->FWKBOpeningCurve;
  FEqnType = source->FEqnType;
}

std::string TWKBControlValve::ClassName() const { return "TWKBControlValve"; }

double TWKBControlValve::MassFlow(TFluidFlow /*AFluidFlow*/, double Rho, double P_1, double P_2) {
  FP[InletSide] = P_1;
  FP[OutletSide] = P_2;
  FRho[InletSide] = Rho;
  return KvFactor * CalcKvValue(GetOpeningDegree()) * SignedSqrt((P_1 - P_2) * Rho);
}

double TWKBControlValve::CalcKvValue(double OD) {
  if (SameValue(OD, 1.0)) {
    FKvCalculated = FKv_100;
    return FKv_100;
  }
  const auto& A = FWKBOpeningCurve;
  const double x = FEqnType == FractionPolynomial ? OD : OD * 100.0;
  double ratio = 0.0;
  if (FEqnType == PercentRational) {
    const double b = x * x;
    ratio = (A[0] + b * (A[2] + b * (A[4] + b * A[6]))) / (1.0 + b * (A[1] + b * (A[3] + b * (A[5] + b * A[7]))));
  } else {
    for (auto coefficient = A.rbegin(); coefficient != A.rend(); ++coefficient)
      ratio = ratio * x + *coefficient;
  }
  FKvCalculated = FKv_100 * ratio;
  return FKvCalculated;
}

void TWKBControlValve::RateCapacity(bool CapAsMassFlow) {
  ClearWarnings();
  const double dP = FP[InletSide] - FP[OutletSide];
  const double S = dP > 0.0 ? std::sqrt(dP * FRho[InletSide]) : 0.0;
  Fm_dot_max = S * KvFactor * FKv_100;
  const double k = FKv_100 != 0.0 ? std::clamp(CalcKvValue(FH_min) / FKv_100, 0.0, 1.0) : 0.0;
  Fm_dot_min = S * KvFactor * k * FKv_100;
  if (!CapacitiesFromFlows(CapAsMassFlow) || FCapacityPct >= 100.0) {
    FOpeningDegree = 1.0;
  } else {
    FKvWanted = Fm_dot / (KvFactor * S);
    double OD = 0.5;
    auto residual = [this](double x) {
      ClearWarnings();
      return FKvWanted - CalcKvValue(x);
    };
    if (NewtonRaphson(OD, OpeningIterations, true, OpeningKvTolerance, residual, -OpeningSearchMargin,
                      1.0 + OpeningSearchMargin)) {
      if (OD < -OpeningSearchMargin || OD > 1.0 + OpeningSearchMargin) {
        AddError(ErrOpeningNotFound, UndefinedValue, UndefinedValue);
        OD = 0.0;
      }
      OD = std::clamp(OD, 0.0, 1.0);
      if (OD < FH_min)
        AddWarning(WarnOpeningBelowMinimum, OD * 100.0, FH_min * 100.0);
    } else {
      OD = 0.0;
      AddError(ErrOpeningNotFound, UndefinedValue, UndefinedValue);
    }
    FOpeningDegree = OD;
  }
  // The Kv of the opening found (the last trial may have been another).
  CalcKvValue(FOpeningDegree);
  CheckCapacity();
}

} // namespace fp
