#pragma once
// A pressure regulator of the NQ series: an inlet-pressure, outlet-pressure or differential-
// pressure regulating valve. It opens in proportion to its offset, the deviation of the controlled
// pressure from the setpoint, and is fully open at OffsetMax; its Kv at that opening follows the
// opening curve. Every rating the basic valve makes with Kv_100 it makes with that Kv instead.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "equations/CBasicValve.h"

namespace fp {

class TNQValve : public TBasicValve {
public:
  // Warning: the offset at the opening (OffsetMax x curve value) is below OffsetMin, the
  // smallest of stable regulation (value the offset, limit OffsetMin).
  static constexpr int WarnOffsetBelowMinimum = 5;

  TNQValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The basic-valve keys, then Key + "DefaultOffset", "MinSetpoint", "MaxSetpoint",
  // "OffsetMin", "OffsetMax" (0 when absent) and "PressureControl" (by name, cpcInlet).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The basic-valve part and, from another regulator, its offsets, setpoints and control kind.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // The line's march at the Kv of the opening.
  void CalcPout() override;
  void CalcPin() override;

  // The basic valve's ratings with the Kv of the opening instead of Kv_100 (the partly-open
  // computation is off). CalcMdot is the basic valve's: it rates with Kv_100.
  using TBasicValve::DP;
  using TBasicValve::MassFlow;
  using TBasicValve::Pin;
  using TBasicValve::Pout;
  double MassFlow(TFluidFlow AFluidFlow, double Rho, double P_1, double P_2) override;
  double Pout(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1) override;
  double Pin(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_2) override;
  double DP(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1) override;

  // The Kv at opening degree OD (taken within 0..1): Kv_100 times the opening curve, within
  // 0..Kv_100; warning 5 when the offset there is below OffsetMin. Also KvCalculated.
  virtual double KvAtOpening(double OD);

  // Offset proposed for a new selection (0.6 for a new valve); the selections' business.
  double DefaultOffset() const { return FDefaultOffset; }
  void SetDefaultOffset(double Value) { FDefaultOffset = Value; }
  double MaxSetpoint() const { return FMaxSetpoint; }
  void SetMaxSetpoint(double Value) { FMaxSetpoint = Value; }
  double MinSetpoint() const { return FMinSetpoint; }
  void SetMinSetpoint(double Value) { FMinSetpoint = Value; }
  TConstantPressureControl PressureControl() const { return FPressureControl; }
  void SetPressureControl(TConstantPressureControl Value) { FPressureControl = Value; }
  // The offset at which the valve is fully open, and the smallest of stable regulation.
  double OffsetMax() const { return FOffsetMax; }
  void SetOffsetMax(double Value) { FOffsetMax = Value; }
  double OffsetMin() const { return FOffsetMin; }
  void SetOffsetMin(double Value) { FOffsetMin = Value; }
  // OffsetMax x OpeningDegree. Writing sets the opening degree to Offset / OffsetMax, at most 1;
  // a valve without OffsetMax is open for any positive offset and shut otherwise.
  double Offset() const { return FOffsetMax * FOpeningDegree; }
  void SetOffset(double Value);

private:
  // Warning 5 for the offset at the curve value Ratio.
  void CheckOffset(double Ratio);
  // Rating (a basic-valve rating with an explicit Kv) at the Kv of the current opening. The
  // rating begins with a reset, which takes the warning of the opening with it: it is given
  // again afterwards.
  template <class TRating>
  double AtOpening(TRating Rating) {
    const double result = Rating(KvAtOpening(FOpeningDegree));
    CheckOffset(OpeningCurveValue(std::clamp(FOpeningDegree, 0.0, 1.0)));
    return result;
  }

  double FDefaultOffset = 0.6;
  double FMaxSetpoint = 0.0;
  double FMinSetpoint = 0.0;
  TConstantPressureControl FPressureControl = TConstantPressureControl::cpcInlet;
  double FOffsetMax = 0.0;
  double FOffsetMin = 0.0;
};

} // namespace fp
