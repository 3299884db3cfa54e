#pragma once
// Expansion valves rated as three orifices in series (an inlet orifice, the regulating orifice and
// an outlet orifice) through which the liquid expands at constant enthalpy. The valve's capacity
// is the largest mass flow the orifices pass between its inlet and outlet pressures. An epsilon
// model derives the regulating orifice from the valve's Kv at its opening degree and narrows it
// for flashing liquid. The float valve adds a fixed pre-pressure drop and a vapour bleed that
// limits the flow when its inlet carries flash gas. Solenoid, control, direct-operated,
// electronic, known-DP and constant-pressure valves and the valve station's modules use this
// model.
//
// Units: pressures in bar, mass flow in kg/h, density in kg/m3, orifice areas in mm2,
// temperatures in K. An orifice coefficient K = 1.61 Cd A passes m = K sqrt(rho DP); a valve Kv
// in m3/h corresponds to K = 31.6 Kv.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "equations/CExpansionValve.h"

namespace fp {

class TRefrigWrapper;

// One value for each orifice: inlet, regulating, outlet.
using TValveArray = std::array<double, 3>;

class T3OrificeExpansionValve : public TExpansionValve {
public:
  // Error: the fallback solution of the largest mass flow did not converge (its result is used).
  static constexpr int ErrMaxFlowNotFound = 5;
  // Warning: the valve's Kv is more than its inlet and outlet orifices pass in series, so the
  // regulating orifice is capped (value the Kv those orifices pass, limit the valve's Kv, m3/h).
  static constexpr int WarnKvAboveOrificeLimit = 40;
  // Cd x area (mm2) to K, and Kv (m3/h) to K.
  static constexpr double OrificeFactor = 1.61;
  static constexpr double KvFactor = 31.6;

  T3OrificeExpansionValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The expansion-valve keys, then Key + "AExp", "CdExp" (three doubles each, 0 when absent)
  // and "EpsilonModel" (the current value when absent). K0..K2 are recomputed, not stored.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The expansion-valve part and, from another orifice valve, the areas, discharge coefficients
  // and the epsilon switch.
  void Assign(const TFrostplannerComponent& AComponent) override;
  // Against another orifice valve by Kv_100 (small first while SortSmallToLarge is set), or by
  // the regulating orifices 1.61 Cd1 A1 where either Kv_100 is zero; then in the basic-valve order.
  int Compare(const TFrostplannerComponent& Right) const override;
  std::string ClassName() const override;
  // The line-component set-up; the densities between the orifices come from the operating
  // conditions' property wrapper.
  void CalculationStart(TRefrigerationSystem& RefSystem, TLineType ALineType) override;

  // ---- the orifice model's own virtual operations ----
  // K0, K1, K2 from the areas; with the epsilon model K1 follows the valve's Kv at its opening.
  virtual void CalcOrificeKv();
  // Adjusts KvCalculated after CalcKvValue; nothing here.
  virtual void LimitKvValue();
  // The valve's Kv at opening degree OD, also KvCalculated; Kv_100 whatever OD is here.
  virtual double CalcKvValue(double OD);

  // Rates the valve from the given state (inlet density, pressure, temperature, enthalpy and
  // bubble temperature; outlet pressure and bubble temperature) with the densities of Refrig,
  // which must outlive the valve's calculations: CalcCap without capacity as mass flow, then the
  // outlet density at the inlet enthalpy.
  void CalculateCapacity(TRefrigWrapper& Refrig, double m_dot, double Rho_1, double P_1, double T_1, double H_1,
                         double TBub_1, double P_2, double TBub_2);

  // (m / K)^2 / rho in bar, 0 for an orifice whose K is zero (no orifice); K sqrt(rho dp) in kg/h.
  static double OrificeDP(double m, double K, double Rho);
  static double OrificeMassFlow(double dp, double K, double Rho);

  // ---- properties ----
  // Areas A0, A1, A2 (mm2) and discharge coefficients Cd0, Cd1, Cd2.
  const TValveArray& AExp() const { return FAExp; }
  void SetAExp(const TValveArray& Value) { FAExp = Value; }
  const TValveArray& CdExp() const { return FCdExp; }
  void SetCdExp(const TValveArray& Value) { FCdExp = Value; }
  // Rate with the regulating and the outlet orifice only (true for a new valve).
  bool IgnoreInletKv() const { return FIgnoreInletKv; }
  void SetIgnoreInletKv(bool Value) { FIgnoreInletKv = Value; }
  // Derive K1 from the valve's Kv (true for a new valve).
  bool EpsilonModel() const { return FEpsilonModel; }
  void SetEpsilonModel(bool Value) { FEpsilonModel = Value; }
  // Narrow the regulating orifice as for liquid that does not flash (false for a new valve).
  bool ForceEpsilon1Phase() const { return FForceEpsilon1Phase; }
  void SetForceEpsilon1Phase(bool Value) { FForceEpsilon1Phase = Value; }
  // The orifice coefficients of the last rating (kg/h per sqrt(kg/m3 bar)).
  const TValveArray& KvExp() const { return FKvExp; }
  // Iterations of the last fixed-point solution; 20 means the fallback solver ran.
  int NumIter() const { return FNumIter; }
  // The property wrapper of the densities; not owned, nullptr before a set-up.
  TRefrigWrapper* Refrig() const { return FRefrig; }
  void SetRefrig(TRefrigWrapper* Value) { FRefrig = Value; }

protected:
  // The orifice rating followed by the capacity check.
  void RateCapacity(bool CapAsMassFlow) override;
  // The orifice rating: K0..K2, m_dot_max := the largest flow, m_dot_min := MinCapacityPct of
  // it, the load and the capacities.
  void RateOrifices(bool CapAsMassFlow);
  // The largest mass flow the orifices pass from P[1] to P[2] (kg/h); 0 without a pressure
  // difference or with a closed regulating orifice.
  double MaxMassFlow();
  // The density at pressure P (bar) and the inlet enthalpy: the fluid between the orifices.
  virtual double OrificeDensity(double P);
  // The property wrapper; raises EFrostplannerError before a set-up.
  TRefrigWrapper& RequireRefrig() const;
  // The flashing reduction of the regulating orifice: 0.72 for saturated liquid at the inlet,
  // 1 for liquid subcooled by at least the fall of the bubble temperature across the valve.
  double EpsilonFactor() const;

  int FNumIter = 0;
  TValveArray FKvExp{};
  TValveArray FAExp{};
  TValveArray FCdExp{};
  TRefrigWrapper* FRefrig = nullptr;
  bool FIgnoreInletKv = true;
  bool FEpsilonModel = true;
  bool FForceEpsilon1Phase = false;

private:
  // The regulating orifice's K from the valve's K (31.6 Kv) with the inlet and outlet orifices
  // taken out in series; capped with warning 40 where they alone pass less than the valve.
  double RegulatingOrificeK(double ValveK);
  double TwoOrificeFlow();
  double TwoOrificeNewton();
  double ThreeOrificeFlow();
  double ThreeOrificeNewton();
};

// A float expansion valve (high- or low-pressure float): an orifice valve behind a fixed
// pre-pressure drop DP_0, whose vapour bleed limits the flow when its inlet carries flash gas.
class TFloatExpansionValve : public T3OrificeExpansionValve {
public:
  static constexpr double DefaultBleedArea = 13.0;  // mm2

  TFloatExpansionValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The orifice-valve keys, then Key + "A_bleed" (13 when absent) and "Kv_bleed" (0).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  // Kv of the vapour bleed (m3/h); 0: no bleed.
  double Kv_bleed() const { return FKv_bleed; }
  void SetKv_bleed(double Value) { FKv_bleed = Value; }
  // Area of the bleed's inlet and outlet openings (mm2).
  double A_bleed() const { return FA_bleed; }
  void SetA_bleed(double Value) { FA_bleed = Value; }

protected:
  // The orifice rating behind the pre-pressure drop (with saturated liquid at a flashing inlet
  // while the process-wide switch is on), the bleed's limit, then the capacity check. The inlet
  // state is the same afterwards.
  void RateCapacity(bool CapAsMassFlow) override;
  // The flow the bleed allows: the vapour it passes over the inlet quality; twice m_dot_max
  // (no limit) without a bleed or without flash gas.
  double BleedLimitMassFlow();

  double FKv_bleed = 0.0;
  double FA_bleed = DefaultBleedArea;
};

} // namespace fp
