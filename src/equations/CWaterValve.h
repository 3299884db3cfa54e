#pragma once
// A water-regulating valve on the water side of a condenser or an evaporator. It sits in no
// refrigerant line: the water-valve selection hands it the heat load and the water's
// temperatures, density and specific heat, and reads back the water flow and the valve's
// pressure drop at its rated opening.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "model/CFrostplannerComponent.h"

namespace fp {

class TWaterValve : public TACComponent {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The TACComponent keys, then doubles Key + "MaxOperatingTemp", "MinOperatingTemp", "Kv_100",
  // "OpeningDegree".
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // The same keys; absent ones give 1000, -273.15, 0 and the rated opening 0.85.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The TACComponent part and, from another water valve, the limits, Kv_100 and the opening
  // degree. Results are not copied.
  void Assign(const TFrostplannerComponent& AComponent) override;
  // Against another water valve by Kv_100 (small first while SortSmallToLarge is set); on equal
  // Kv, or against another kind of product, by product identifier.
  int Compare(const TFrostplannerComponent& Right) const override;
  std::string ClassName() const override;

  // The water side at the heat load Capacity. Capacity / (Cp * K) must come out in kg/s (the
  // selection passes kW and kJ/(kg K)); T_in and T_out in degC, Rho in kg/m3. The flow follows
  // from the temperature difference whichever way it runs; the pressure drop is the Kv law at
  // the rated opening, m_dot [kg/h] = 31.6 * OpeningDegree * Kv_100 * sqrt(Rho * DP [bar]).
  // Equal temperatures give no flow and no drop. A non-positive Rho or Cp leaves flow and drop at
  // 0 with ErrorCalculatingComponent; a valve whose Kv_100 or opening is 0 has no drop to
  // report: DP 0 and the same error, so that a selection never takes it for a valve without
  // pressure drop. The operating-temperature limits are not tested here.
  void Calculate(double Capacity, double T_in, double T_out, double Rho, double Cp);

  double MaxOperatingTemp() const { return FMaxOperatingTemp; }  // degC, catalogue value
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }  // degC, catalogue value
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double Kv_100() const { return FKv_100; }  // m3/h, fully open
  void SetKv_100(double Value) { FKv_100 = Value; }
  double DP() const { return FDP; }        // bar
  double V_dot() const { return FV_dot; }  // m3/h
  double m_dot() const { return Fm_dot; }  // kg/h
  // Fraction of full opening at which the valve is rated.
  double OpeningDegree() const { return FOpeningDegree; }
  void SetOpeningDegree(double Value) { FOpeningDegree = Value; }
  // Water temperatures of the last calculation, K: [0] inlet, [1] outlet.
  const std::array<double, 2>& T() const { return FT; }

private:
  double FMaxOperatingTemp = 1000.0;
  double FMinOperatingTemp = -273.15;
  double FKv_100 = 0.0;
  double FDP = 0.0;
  double FV_dot = 0.0;
  double Fm_dot = 0.0;
  double FOpeningDegree = 0.85;
  std::array<double, 2> FT{0.0, 0.0};
};

} // namespace fp
