#pragma once
// The internal heat exchanger between the suction gas and the liquid of a plant. It is rated on
// the state points of the plant's cycle: from its UA value the effectiveness of a counter-flow
// exchanger, the warming of the suction gas, the cooling of the liquid and the heat flow; from the
// Kv values of its two passages their pressure drops, with a warning where a drop eats more than
// the cycle has to give. It sits in no line: its selection calculates the cycle and calls
// CalculateIHX on each catalogue candidate.
//
// Units: temperatures K, cycle pressures Pa, pressure drops bar, mass flow kg/s, UA_value W/K,
// Q_ihx W, Kv values m3/h.

#include <memory>
#include <string>
#include <string_view>

#include "model/CFrostplannerComponent.h"

namespace fp {

class TRefrigerationSystem;

class TInternalHX : public TACComponent {
public:
  // Warning of either passage: its pressure drop exceeds what the cycle allows (value the drop,
  // limit the allowed drop, both Pa).
  static constexpr int WarnPressureDropTooLarge = 53;

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The TACComponent keys, then doubles Key + "NS_mm_1", "NS_inch_1", "ID_1", "NS_mm_2",
  // "NS_inch_2", "ID_2", "Kv_100_gas", "Kv_100_liq", "UA_value". Results are not saved.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // The same keys; every absent key gives 0.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The TACComponent part and, from another heat exchanger, UA_value, both Kv values and the six
  // connection values. Results are not copied.
  void Assign(const TFrostplannerComponent& AComponent) override;
  // Against another heat exchanger by UA_value (small first while SortSmallToLarge is set); on
  // equal UA, or against another kind of product, by product identifier.
  int Compare(const TFrostplannerComponent& Right) const override;
  std::string ClassName() const override;

  // Rates the exchanger on the cycle RefSystem calculated last: the gas enters at point 2, the
  // liquid at point 6, both carry the compressor flow m_comp. The gas stream's heat-capacity rate
  // sets the number of transfer units. The drops follow the plain Kv law
  // m_dot [kg/h] = 31.6 * Kv * sqrt(rho * DP [bar]) on both sides; the gas side may lose at most
  // the evaporating pressure P[1], the liquid side at most P[5] - P[1]. Warnings are appended
  // (both sides may warn), the lists are not cleared first.
  // A case the equations cannot rate (no flow, a passage without Kv, a property the library
  // cannot give) leaves the results it concerns undefined (-1e301) and records
  // ErrorCalculatingComponent once; nothing raises.
  void CalculateIHX(const TRefrigerationSystem& RefSystem);

  // Catalogue values.
  double UA_value() const { return FUA_value; }  // W/K
  void SetUA_value(double Value) { FUA_value = Value; }
  double NS_mm_2() const { return FNS_mm_2; }
  void SetNS_mm_2(double Value) { FNS_mm_2 = Value; }
  double NS_inch_2() const { return FNS_inch_2; }
  void SetNS_inch_2(double Value) { FNS_inch_2 = Value; }
  double NS_mm_1() const { return FNS_mm_1; }
  void SetNS_mm_1(double Value) { FNS_mm_1 = Value; }
  double NS_inch_1() const { return FNS_inch_1; }
  void SetNS_inch_1(double Value) { FNS_inch_1 = Value; }
  double ID_1() const { return FID_1; }
  void SetID_1(double Value) { FID_1 = Value; }
  double ID_2() const { return FID_2; }
  void SetID_2(double Value) { FID_2 = Value; }
  double Kv_100_liq() const { return FKv_100_liq; }  // m3/h
  void SetKv_100_liq(double Value) { FKv_100_liq = Value; }
  double Kv_100_gas() const { return FKv_100_gas; }  // m3/h
  void SetKv_100_gas(double Value) { FKv_100_gas = Value; }

  // Results of the last CalculateIHX.
  double DT_gas() const { return FDT_gas; }  // K, warming of the suction gas
  double DT_liq() const { return FDT_liq; }  // K, cooling of the liquid
  double eps() const { return Feps; }        // effectiveness
  double Q_ihx() const { return FQ_ihx; }    // W, from the liquid to the gas
  double DP_gas() const { return FDP_gas; }  // bar
  double DP_liq() const { return FDP_liq; }  // bar

private:
  double FUA_value = 0.0;
  double FDT_gas = 0.0;
  double FDT_liq = 0.0;
  double FNS_mm_2 = 0.0;
  double FNS_inch_2 = 0.0;
  double FNS_mm_1 = 0.0;
  double FNS_inch_1 = 0.0;
  double FID_1 = 0.0;
  double FID_2 = 0.0;
  double Feps = 0.0;
  double FQ_ihx = 0.0;
  double FKv_100_liq = 0.0;
  double FKv_100_gas = 0.0;
  double FDP_gas = 0.0;
  double FDP_liq = 0.0;
};

// Effectiveness of a counter-flow heat exchanger for NTU and the ratio R of the heat-capacity
// rates (the stream NTU refers to over the other): (1 - E) / (1 - R E) with E = exp(-NTU (1 - R)),
// and its limit NTU / (1 + NTU) at R = 1.
double CounterFlowEffectiveness(double NTU, double R);

} // namespace fp
