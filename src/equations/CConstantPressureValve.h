#pragma once
// A constant inlet-, outlet- or differential-pressure valve (function 1600), rated with the orifice
// model so that it can also be the expansion device of a line. It opens in proportion to the flow
// it has to pass, between the flow at its minimum Kv and the flow fully open.

#include <memory>
#include <string>
#include <string_view>

#include "equations/CControlValve.h"

namespace fp {

class TConstantPressureValve : public TControlValve {
public:
  // Warning: the load is below the share of the flow at the minimum Kv (value CapacityPct,
  // limit that share, %).
  static constexpr int WarnLoadBelowMinimumKv = 4;

  TConstantPressureValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The orifice-valve keys, then Key + "PressureControl" (by name, cpcInlet when absent).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // The basic valve's flows between the two pressures (the choked flow as the largest when
  // choked), the Kv of the wanted flow, the capacities and the opening as the share of the
  // largest flow. At the element's catch point.
  void CalcMdot(double mWanted) override;

  // OD taken within 0..1: Kv_100 at 1, 0 at 0, otherwise the Kv that passes OD x m_dot_max
  // between P[1] and P[2]. Also KvCalculated.
  double CalcKvValue(double OD) override;
  // KvCalculated at most Kv_100 and at least Kv_min.
  void LimitKvValue() override;

  TConstantPressureControl PressureControl() const { return FPressureControl; }
  void SetPressureControl(TConstantPressureControl Value) { FPressureControl = Value; }

protected:
  // With the epsilon model: the largest flows at opening 1 and at the minimum Kv, the load, and
  // the opening as the share of the largest flow; without it the orifice rating.
  void RateCapacity(bool CapAsMassFlow) override;

  TConstantPressureControl FPressureControl = TConstantPressureControl::cpcInlet;

private:
  void RateBetweenPressuresAtMinimumKv(double mWanted);
};

} // namespace fp
