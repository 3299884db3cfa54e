#include "equations/CFilterDrier.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/UKvLaw.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UFloatGuard.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {


std::unique_ptr<TFrostplannerComponent> TFilterDrier::Create() const { return std::make_unique<TFilterDrier>(); }

void TFilterDrier::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TLineComponent::SaveToStorage(AStorage, Section, Key);
  const std::string key(Key);
  AStorage.WriteDouble(Section, key + "k1", Fk1);
  AStorage.WriteDouble(Section, key + "k2", Fk2);
  AStorage.WriteDouble(Section, key + "DryingFactor", FDryingFactor);
  AStorage.WriteDouble(Section, key + "MaxOperatingGaugePres", FMaxWorkingPressureGauge);
  AStorage.WriteDouble(Section, key + "MaxOperatingTemp", FMaxOperatingTemp);
  AStorage.WriteDouble(Section, key + "MinOperatingTemp", FMinOperatingTemp);
  AStorage.WriteDouble(Section, key + "DPDefault", FDPDefault);
  AStorage.WriteDouble(Section, key + "CoreWeight", FCoreWeight);
  AStorage.WriteDouble(Section, key + "AcidCapacity", FAcidCapacity);
}

void TFilterDrier::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TLineComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string key(Key);
  Fk1 = AStorage.ReadNumber(Section, key + "k1", Fk1);
  Fk2 = AStorage.ReadNumber(Section, key + "k2", Fk2);
  FDryingFactor = AStorage.ReadNumber(Section, key + "DryingFactor", FDryingFactor);
  FMaxWorkingPressureGauge = AStorage.ReadNumber(Section, key + "MaxOperatingGaugePres", 1000.0);
  FMaxOperatingTemp = AStorage.ReadNumber(Section, key + "MaxOperatingTemp", 1000.0);
  FMinOperatingTemp = AStorage.ReadNumber(Section, key + "MinOperatingTemp", -273.15);
  FDPDefault = AStorage.ReadNumber(Section, key + "DPDefault", 0.0);
  FCoreWeight = AStorage.ReadNumber(Section, key + "CoreWeight", FCoreWeight);
  FAcidCapacity = AStorage.ReadNumber(Section, key + "AcidCapacity", FAcidCapacity);
}

void TFilterDrier::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TLineComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TFilterDrier*>(&AComponent);
  if (source == nullptr)
    return;
  Fk1 = source->Fk1;
  Fk2 = source->Fk2;
  FDryingFactor = source->FDryingFactor;
  FMaxOperatingTemp = source->FMaxOperatingTemp;
  FMinOperatingTemp = source->FMinOperatingTemp;
  FMaxWorkingPressureGauge = source->FMaxWorkingPressureGauge;
  FDPDefault = source->FDPDefault;
  FKvCalculated = source->FKvCalculated;
  FCoreWeight = source->FCoreWeight;
  FAcidCapacity = source->FAcidCapacity;
}

std::string TFilterDrier::ClassName() const { return "TFilterDrier"; }

double TFilterDrier::FlowViscosity(int Side) const {
  if (FFluidFlow != TFluidFlow::ffTwoPhaseHomogeneous && FFluidFlow != TFluidFlow::ffTwoPhaseWet)
    return Fmu;
  // The drop of a drier behind flashing liquid must not depend on what it was rated with before.
  const double x = std::clamp(FX[Side], 0.0, 1.0);
  if (!(Fmu_L > 0.0) || !(Fmu_G > 0.0))
    return Fmu_L > 0.0 ? Fmu_L : 0.0;
  return 1.0 / (x / Fmu_G + (1.0 - x) / Fmu_L);
}

void TFilterDrier::CalcPout() {
  ClearWarnings();
  const double drop = DP(Fm_dot, FRho[InletSide], FlowViscosity(InletSide));
  if (IsDefined(drop))
    SetPoutFromDP(drop * PaPerBar);
  else
    FP[OutletSide] = UndefinedValue;
}

void TFilterDrier::CalcPin() {
  ClearWarnings();
  const double drop = DP(Fm_dot, FRho[OutletSide], FlowViscosity(OutletSide));
  if (IsDefined(drop))
    SetPinFromDP(drop * PaPerBar);
  else
    FP[InletSide] = UndefinedValue;
}

double TFilterDrier::DP(double m_dot, double Rho, double mu) {
  ClearWarnings();
  if (IsZero(m_dot)) {
    FKvCalculated = 0.0;
    return 0.0;
  }
  const double D = ID_1() / 1000.0;
  if (D > 0.0 && Rho > 0.0) {
    TFloatGuard guard;
    // The velocity form of (c^2 - b^2) / (8 k1 rho D^2) with c = 8 k1 m / (pi D) + k2 mu and
    // b = k2 mu: the same drop, without the difference of two squares (and without dividing by
    // k1 for a purely viscous drier).
    const double v = m_dot / 3600.0 / (Rho * std::numbers::pi / 4.0 * D * D);
    const double drop = std::max(0.0, (Fk1 * Rho * v * v / 2.0 + Fk2 * mu * v / (2.0 * D)) / PaPerBar);
    const double kv = IsZero(drop) ? 0.0 : KvFromPressureDrop(m_dot, Rho, drop);
    if (!guard.Faulted({drop, kv})) {
      FKvCalculated = kv;
      return drop;
    }
  }
  AddError(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
  FKvCalculated = UndefinedValue;
  return UndefinedValue;
}

void TFilterDrier::UpdateDryingCapacity1(const TVarnoltRefrigerant& DFRefrigerant) {
  DryingCapacity(DFRefrigerant, DFRefrigerant.MaxPPMWater1(), FWaterCap1, FRefrigCap1);
}

void TFilterDrier::UpdateDryingCapacity2(const TVarnoltRefrigerant& DFRefrigerant) {
  DryingCapacity(DFRefrigerant, DFRefrigerant.MaxPPMWater2(), FWaterCap2, FRefrigCap2);
}

void TFilterDrier::DryingCapacity(const TVarnoltRefrigerant& DFRefrigerant, double MaxPPMWater, double& WaterCap,
                                  double& RefrigCap) const {
  WaterCap = 0.0;
  RefrigCap = 0.0;
  if (!DFRefrigerant.HasWaterSolubiltyData())
    return;
  const double x = std::log(DFRefrigerant.FinalPPMARI() / MaxPPMWater * 100.0);
  WaterCap = (x * DFRefrigerant.k2_drying() + DFRefrigerant.k1_drying()) * FDryingFactor * FCoreWeight / 100.0;
  // Refrigerant that is already as dry as the rating's end point needs no drying: no quantity.
  const double moistureRemoved = DFRefrigerant.InitialPPMARI() - DFRefrigerant.FinalPPMARI();
  RefrigCap = moistureRemoved > 0.0 ? WaterCap / moistureRemoved * 1000.0 : UndefinedValue;
}

} // namespace fp
