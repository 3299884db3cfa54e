#include "properties/CRefrigerantEquations.h"

#include <cmath>
#include <initializer_list>

#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"

namespace fp {

namespace {

// Runs a derived operation so that its own arithmetic leaves no floating-point flag with the
// caller, and turns a result that is not a finite number into the marker: a mean over two markers
// overflows, and an infinity would otherwise pass for a result.
template <class F>
double Calculate(F&& Work) {
  TFloatFlagsScope scope;
  const double result = Work();
  return std::isfinite(result) ? result : UndefinedValue;
}

bool AllDefined(std::initializer_list<double> Values) {
  for (double value : Values)
    if (!IsDefined(value))
      return false;
  return true;
}

// X*Dew + (1 - X)*Bub. A mean over a missing value is missing: arithmetic on the marker would give
// a number that passes for a result once X is small (0.001 * -1e301 is -1e298).
double QualityMean(double X, double Dew, double Bub) {
  if (!AllDefined({X, Dew, Bub}))
    return UndefinedValue;
  return X * Dew + (1.0 - X) * Bub;
}

} // namespace

TRefrigerantEquations::TRefrigerantEquations() = default;

TRefrigerantEquations::~TRefrigerantEquations() = default;

bool TRefrigerantEquations::GetErr() {
  const bool result = FErr;
  FErr = false;
  return result;
}

void TRefrigerantEquations::SetErr(bool Value) { FErr = Value; }

std::string TRefrigerantEquations::GetLastErrStr() { return {}; }

std::string TRefrigerantEquations::GetRNumber() { return FRNumber; }

void TRefrigerantEquations::SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                                       const TOnRefrigerantChanged& OnAfterChange) {
  if (OnBeforeChange)
    OnBeforeChange(this, FRNumber);
  FErr = false;
  FRNumber = Value;
  if (OnAfterChange)
    OnAfterChange(this, FRNumber);
}

double TRefrigerantEquations::TBubV(double V) {
  return InvertSaturatedLiquid(V, FVLiq, 1e-10, &TRefrigerantEquations::VBubT);
}

double TRefrigerantEquations::TBubH(double H) {
  return InvertSaturatedLiquid(H, FHLiq, 1e-5, &TRefrigerantEquations::HBubT);
}

double TRefrigerantEquations::InvertSaturatedLiquid(double Target, double& Store, double Tol,
                                                    double (TRefrigerantEquations::*Property)(double)) {
  return Calculate([&] {
    // The search stays between -70 degC (or the triple point above it) and 1 K below the critical
    // point, where the saturated-liquid curve is smooth and rises with temperature.
    const double THi = TCK() - 1.0;
    double TLo = TMin();
    if (TLo < 203.15)
      TLo = 203.15;
    const double valueHi = (this->*Property)(THi);
    const double valueLo = (this->*Property)(TLo);
    if (Target <= valueLo || Target >= valueHi)
      return UndefinedValue;
    Store = Target;
    double T = (THi + TLo) / 2.0;
    auto residual = [&](double t) { return Store - (this->*Property)(t); };
    if (!NewtonRaphson(T, 100, true, Tol, residual, TLo, THi))
      return UndefinedValue;
    return T;
  });
}

TRefrigerantEquations::TSaturationTemperatures TRefrigerantEquations::SaturationTemperatures(TSaturationKind Kind,
                                                                                             double T) {
  if (FInvalidRNum)
    return {UndefinedValue, UndefinedValue, UndefinedValue};
  switch (Kind) {
  case TSaturationKind::Dew: {
    const double P = PDewT(T);
    const double TBub = TBubP(P);
    return {T, TBub, (T + TBub) / 2.0};
  }
  case TSaturationKind::Middle: {
    const double P = (PDewT(T) + PBubT(T)) / 2.0;
    const double TBub = TBubP(P);
    return {TDewP(P), TBub, T};
  }
  case TSaturationKind::Bubble:
  default: {
    const double P = PBubT(T);
    const double TDew = TDewP(P);
    return {TDew, T, (TDew + T) / 2.0};
  }
  }
}

double TRefrigerantEquations::TBubTDew(double TDew) {
  return Calculate([&] { return SaturationTemperatures(TSaturationKind::Dew, TDew).TBub; });
}

double TRefrigerantEquations::TBubTMiddle(double TMiddle) {
  return Calculate([&] { return SaturationTemperatures(TSaturationKind::Middle, TMiddle).TBub; });
}

double TRefrigerantEquations::TDewTBub(double TBub) {
  return Calculate([&] { return SaturationTemperatures(TSaturationKind::Bubble, TBub).TDew; });
}

double TRefrigerantEquations::TDewTMiddle(double TMiddle) {
  return Calculate([&] { return SaturationTemperatures(TSaturationKind::Middle, TMiddle).TDew; });
}

double TRefrigerantEquations::TMiddleTBub(double TBub) {
  return Calculate([&] { return SaturationTemperatures(TSaturationKind::Bubble, TBub).TMiddle; });
}

double TRefrigerantEquations::TMiddleTDew(double TDew) {
  return Calculate([&] { return SaturationTemperatures(TSaturationKind::Dew, TDew).TMiddle; });
}

double TRefrigerantEquations::TMiddleP(double P) {
  return Calculate([&] {
    const double bub = TBubP(P);
    const double dew = TDewP(P);
    return (dew + bub) / 2.0;
  });
}

double TRefrigerantEquations::PTMiddle(double TMiddle) {
  return Calculate([&] {
    const double dew = PDewT(TMiddle);
    const double bub = PBubT(TMiddle);
    return (dew + bub) / 2.0;
  });
}

double TRefrigerantEquations::HPX(double P, double X) {
  return Calculate([&] {
    if (FInvalidRNum)
      return UndefinedValue;
    const double dew = HDewP(P);
    return HXDB(X, dew, HBubP(P));
  });
}

double TRefrigerantEquations::SPX(double P, double X) {
  return Calculate([&] {
    if (FInvalidRNum)
      return UndefinedValue;
    const double dew = SDewP(P);
    return SXDB(X, dew, SBubP(P));
  });
}

double TRefrigerantEquations::VPX(double P, double X) {
  return Calculate([&] {
    if (FInvalidRNum)
      return UndefinedValue;
    const double dew = VDewP(P);
    return VXDB(X, dew, VBubP(P));
  });
}

double TRefrigerantEquations::TPX(double P, double X) {
  return Calculate([&] {
    if (FInvalidRNum)
      return UndefinedValue;
    const double dew = TDewP(P);
    return TXDB(X, dew, TBubP(P));
  });
}

double TRefrigerantEquations::TXDB(double X, double TDew, double TBub) {
  return Calculate([&] { return QualityMean(X, TDew, TBub); });
}

double TRefrigerantEquations::VXDB(double X, double VDew, double VBub) {
  return Calculate([&] { return QualityMean(X, VDew, VBub); });
}

double TRefrigerantEquations::HXDB(double X, double HDew, double HBub) {
  return Calculate([&] { return QualityMean(X, HDew, HBub); });
}

double TRefrigerantEquations::SXDB(double X, double SDew, double SBub) {
  return Calculate([&] { return QualityMean(X, SDew, SBub); });
}

double TRefrigerantEquations::XPH(double P, double H) {
  return Calculate([&] {
    if (FInvalidRNum)
      return UndefinedValue;
    const double hDew = HDewP(P);
    const double hBub = HBubP(P);
    // Without both saturation enthalpies (or without an enthalpy) the quality is unknown, not 0 or 1.
    if (!AllDefined({H, hDew, hBub}))
      return UndefinedValue;
    if (std::fabs(hDew - hBub) <= 1e-16)
      return UndefinedValue;
    double x = (H - hBub) / (hDew - hBub);
    if (x > 1.0)
      x = 1.0;
    if (x < 0.0)
      x = 0.0;
    return x;
  });
}

double TRefrigerantEquations::RhoPH(double P, double H) {
  return Calculate([&] {
    if (FInvalidRNum || !IsDefined(H))
      return UndefinedValue;
    double V = UndefinedValue;
    double T = UndefinedValue;
    if (PCK() <= P) {
      TVHP(H, P, T, V);
    } else {
      const double hBub = HBubP(P);
      if (!IsDefined(hBub))
        return UndefinedValue;
      if (H <= hBub) {
        // Subcooled liquid is taken at its saturated-liquid volume.
        V = VBubP(P);
      } else {
        const double hDew = HDewP(P);
        if (!IsDefined(hDew))
          return UndefinedValue;
        if (H >= hDew)
          TVHP(H, P, T, V);
        else
          V = VPX(P, (H - hBub) / (hDew - hBub));
      }
    }
    // A missing volume is a missing density, not the reciprocal of the marker.
    if (!IsDefined(V) || V <= 0.0)
      return UndefinedValue;
    return 1.0 / V;
  });
}

void TRefrigerantEquations::InitInput() {}

} // namespace fp
