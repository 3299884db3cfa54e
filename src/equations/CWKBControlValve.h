#pragma once
// The electric expansion and control valve of the WKB family. Its Kv over the opening degree
// follows a fitted curve of up to 21 coefficients, and it is rated with the plain liquid Kv law
// (no choking, no expansion factor); its capacity calculation finds the opening degree whose Kv
// passes the wanted flow.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "equations/CDirectOperatedControlValve.h"

namespace fp {

// Coefficients A0..A20 of the opening curve.
using TWKBOpeningCurve = std::array<double, 21>;

class TWKBControlValve : public TDirectOperatedControlValve {
public:
  // EqnType of a curve in the opening degree as a fraction.
  static constexpr int FractionPolynomial = 4;
  // EqnType of the rational curve in the opening degree in percent.
  static constexpr int PercentRational = 3;

  TWKBControlValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The direct-operated keys, then Key + "FWKBOpeningCurve" (21 doubles, 0 when absent) and
  // "EqnType" (0).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  // m = 31.6 Kv(OpeningDegree) sqrt((P_1 - P_2) Rho) between the two pressures, also stored as
  // the valve's state (kg/h).
  using TDirectOperatedControlValve::MassFlow;
  double MassFlow(TFluidFlow AFluidFlow, double Rho, double P_1, double P_2) override;
  // Kv_100 at OD 1; otherwise Kv_100 times the curve: with EqnType 4 the polynomial
  // A0 + A1 OD + ... + A20 OD^20 in the fraction OD, with EqnType 3 the rational form
  // (A0 + A2 b + A4 b^2 + A6 b^3) / (1 + A1 b + A3 b^2 + A5 b^3 + A7 b^4) with b the square of
  // the opening in percent, with any other EqnType the polynomial in percent. Also KvCalculated;
  // no limits, no spindle turns, no warning.
  double CalcKvValue(double OD) override;

  const TWKBOpeningCurve& WKBOpeningCurve() const { return FWKBOpeningCurve; }
  void SetWKBOpeningCurve(const TWKBOpeningCurve& Value) { FWKBOpeningCurve = Value; }
  int EqnType() const { return FEqnType; }
  void SetEqnType(int Value) { FEqnType = Value; }

protected:
  // The flows fully open and at the minimum lift by the liquid law, the load, and the opening
  // degree whose Kv passes the wanted flow.
  void RateCapacity(bool CapAsMassFlow) override;

  TWKBOpeningCurve FWKBOpeningCurve{};
  int FEqnType = 0;
  double FKvWanted = 0.0;
};

} // namespace fp
