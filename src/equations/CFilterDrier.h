#pragma once
// A filter drier in a refrigerant line. Its pressure drop has a quadratic (inertial) and a linear
// (viscous) term in the velocity in its inlet bore; from the refrigerant's water-solubility data it
// gives the water its core can hold and the quantity of refrigerant it can dry.
//
// Units: pressures in bar, mass flow in kg/h, density in kg/m3, viscosity in Pa s; the pressure-
// drop law takes the inlet bore in m.

#include <memory>
#include <string>
#include <string_view>

#include "model/CLineComponent.h"

namespace fp {

class TVarnoltRefrigerant;

class TFilterDrier : public TLineComponent {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The line-component keys, then Key + "k1", "k2", "DryingFactor", "MaxOperatingGaugePres",
  // "MaxOperatingTemp", "MinOperatingTemp", "DPDefault", "CoreWeight", "AcidCapacity". Absent
  // limits load 1000, 1000, -273.15 and DPDefault 0; the other absent values stay.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The line-component part and, from another drier, its coefficients, limits, core and the Kv
  // of its last drop; not the drying capacities.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;
  // The outlet (inlet) pressure from the drop at the inlet (outlet) density; out-of-range
  // pressures are clipped with error 30.
  void CalcPout() override;
  void CalcPin() override;

  // The drop (bar) of m_dot kg/h at density Rho and viscosity mu:
  // k1 rho v^2 / 2 + k2 mu v / (2 D) with v the velocity in the inlet bore D; never below 0. No
  // flow, no drop. Also sets KvCalculated. A drier without bore, or a fluid without density,
  // gives -1e301 and ErrorCalculatingComponent. Starts with empty lists.
  double DP(double m_dot, double Rho, double mu);

  // The water the core holds and the refrigerant it dries at the refrigerant's first (second)
  // water-solubility point; 0 when the refrigerant record has no solubility data.
  void UpdateDryingCapacity1(const TVarnoltRefrigerant& DFRefrigerant);
  void UpdateDryingCapacity2(const TVarnoltRefrigerant& DFRefrigerant);

  double k1() const { return Fk1; }
  void Setk1(double Value) { Fk1 = Value; }
  double k2() const { return Fk2; }
  void Setk2(double Value) { Fk2 = Value; }
  double MaxOperatingTemp() const { return FMaxOperatingTemp; }
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  double DPDefault() const { return FDPDefault; }
  void SetDPDefault(double Value) { FDPDefault = Value; }
  // The Kv (m3/h) of a valve with the last drop at that flow; 0 without a drop.
  double KvCalculated() const { return FKvCalculated; }
  double CoreWeight() const { return FCoreWeight; }
  void SetCoreWeight(double Value) { FCoreWeight = Value; }
  double DryingFactor() const { return FDryingFactor; }
  void SetDryingFactor(double Value) { FDryingFactor = Value; }
  double AcidCapacity() const { return FAcidCapacity; }
  void SetAcidCapacity(double Value) { FAcidCapacity = Value; }
  double WaterCap1() const { return FWaterCap1; }
  double WaterCap2() const { return FWaterCap2; }
  double RefrigCap1() const { return FRefrigCap1; }
  double RefrigCap2() const { return FRefrigCap2; }

private:
  // The viscosity (Pa s) of the flow at a side: the component's own for a single-phase flow; for a
  // two-phase flow, which leaves that field as an earlier rating set it, the homogeneous mixture of
  // the saturated liquid's and vapour's at the side's quality (1/mu = x/mu_G + (1 - x)/mu_L).
  double FlowViscosity(int Side) const;
  // Water and refrigerant capacity at a solubility point with MaxPPMWater.
  void DryingCapacity(const TVarnoltRefrigerant& DFRefrigerant, double MaxPPMWater, double& WaterCap,
                      double& RefrigCap) const;

  double Fk1 = 0.0;
  double Fk2 = 0.0;
  double FMaxOperatingTemp = 1000.0;
  double FMinOperatingTemp = -273.15;
  double FMaxWorkingPressureGauge = 1000.0;
  double FDPDefault = 0.0;
  double FKvCalculated = 0.0;
  double FCoreWeight = 0.0;
  double FDryingFactor = 1.0;
  double FAcidCapacity = 0.0;
  double FWaterCap1 = 0.0;
  double FWaterCap2 = 0.0;
  double FRefrigCap1 = 0.0;
  double FRefrigCap2 = 0.0;
};

} // namespace fp
