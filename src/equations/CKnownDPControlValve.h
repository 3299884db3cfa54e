#pragma once
// A pressure-controlled valve rated for vapour at the pressure drop known across it, and the
// hot-gas bypass valve (component function 600) that the catalogue builds as one. Its minimum
// opening follows from the offsets: the smallest offset over the offset of full opening.

#include <memory>
#include <string>
#include <string_view>

#include "equations/CDirectOperatedControlValve.h"

namespace fp {

class TKnownDPControlValve : public TDirectOperatedControlValve {
public:
  TKnownDPControlValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The direct-operated keys, then Key + "DefaultOffset", "MinSetpoint", "MaxSetpoint" (0 when
  // absent), "OffsetMin" and "OffsetMax" (the valve's GetDP_min and DP_100; read back into
  // DP_min, DP_100 and the offsets, 0 when absent) and "PressureControl" (by name, cpcInlet).
  // The minimum relative opening follows from what was read.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The direct-operated part and, from another known-DP valve, the default offset, the offsets
  // (through their setters), the setpoints and the control kind.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  // OD taken within 0..1: Kv_100 at 1, 0 at 0, otherwise Kv_100 times the opening curve within
  // 0..Kv_100, with warning 4 below the minimum relative opening. Also KvCalculated.
  double CalcKvValue(double OD) override;

  // ---- catalogue data, carried for the selections (the equations use DP_min and DP_100) ----
  double DefaultOffset() const { return FDefaultOffset; }
  void SetDefaultOffset(double Value) { FDefaultOffset = Value; }
  double MaxSetpoint() const { return FMaxSetpoint; }
  void SetMaxSetpoint(double Value) { FMaxSetpoint = Value; }
  double MinSetpoint() const { return FMinSetpoint; }
  void SetMinSetpoint(double Value) { FMinSetpoint = Value; }
  TConstantPressureControl PressureControl() const { return FPressureControl; }
  void SetPressureControl(TConstantPressureControl Value) { FPressureControl = Value; }
  // Writing either offset recomputes the minimum relative opening GetDP_min / DP_100 (0 without
  // DP_100) and takes it as the minimum lift H_min.
  double OffsetMax() const { return FOffsetMax; }
  void SetOffsetMax(double Value);
  double OffsetMin() const { return FOffsetMin; }
  void SetOffsetMin(double Value);
  // The minimum relative opening.
  double RelOffset_min() const { return FRelOffset_min; }

protected:
  // Rated as vapour whatever the flow model: the flows fully open and at the minimum relative
  // opening, the load, and the opening whose Kv passes the wanted flow. No capacity check: a
  // hot-gas bypass valve gets no warning 23 or 24.
  void RateCapacity(bool CapAsMassFlow) override;
  void UpdateRelOffset_min();

  double FKvWanted = 0.0;
  double FDefaultOffset = 0.6;
  double FRelOffset_min = 0.0;
  double FMaxSetpoint = 6.0;
  double FMinSetpoint = 0.0;
  TConstantPressureControl FPressureControl = TConstantPressureControl::cpcInlet;
  double FOffsetMax = 0.0;
  double FOffsetMin = 0.0;
};

// A hot-gas bypass valve.
class THotGasBypassValve : public TKnownDPControlValve {
public:
  THotGasBypassValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  std::string ClassName() const override;
};

} // namespace fp
