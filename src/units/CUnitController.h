#pragma once
// The program's one source of display units: it registers the standard units for its lifetime,
// owns the 43 unit families and tells the numeric fields bound to it when it goes, so that none
// of them uses a family after it is freed.

#include <memory>

#include "units/CUnitFamily.h"
#include "units/UMethodEvent.h"

namespace fp {

class TUnitController {
public:
  // Told, with the controller as sender, when the controller is being destroyed.
  using TFreeNotifyEvent = TMethodEvent<TUnitController&>;

  // Registers the standard units (once per process) and builds the families.
  TUnitController();
  // Tells the free listeners in the order added, frees the families and removes the standard
  // units.
  ~TUnitController();
  TUnitController(const TUnitController&) = delete;
  TUnitController& operator=(const TUnitController&) = delete;

  void AddUnitHandlerFreeNotification(TFreeNotifyEvent OnNotify);
  // Removes the latest listener equal to OnNotify, if any.
  void DeleteUnitHandlerFreeNotification(TFreeNotifyEvent OnNotify);

  TUnitFamilies& UnitFamilies() const { return *FUnitFamilies; }

  // One family per kind of quantity (all but ufNumber).
  TUnitConvFamily& TemperatureUnit() const { return Family(TUnitConvFamilyType::ufTemperature); }
  TUnitConvFamily& TemperatureDifferenceUnit() const { return Family(TUnitConvFamilyType::ufTemperatureDifference); }
  TUnitConvFamily& PressureUnit() const { return Family(TUnitConvFamilyType::ufPressure); }
  TUnitConvFamily& PressureDifferenceUnit() const { return Family(TUnitConvFamilyType::ufPressureDifference); }
  TUnitConvFamily& TempDropPerLengthUnit() const { return Family(TUnitConvFamilyType::ufTempDropPerLength); }
  TUnitConvFamily& CoolingCapacityUnit() const { return Family(TUnitConvFamilyType::ufCoolingCapacity); }
  TUnitConvFamily& HeatingCapacityUnit() const { return Family(TUnitConvFamilyType::ufHeatingCapacity); }
  TUnitConvFamily& HeatFlowRateUnit() const { return Family(TUnitConvFamilyType::ufHeatFlowRate); }
  TUnitConvFamily& MassFlowUnit() const { return Family(TUnitConvFamilyType::ufMassFlow); }
  TUnitConvFamily& VolumeFlowUnit() const { return Family(TUnitConvFamilyType::ufVolumeFlow); }
  TUnitConvFamily& PowerUnit() const { return Family(TUnitConvFamilyType::ufPower); }
  TUnitConvFamily& DiameterUnit() const { return Family(TUnitConvFamilyType::ufDiameter); }
  TUnitConvFamily& LengthUnit() const { return Family(TUnitConvFamilyType::ufLength); }
  TUnitConvFamily& RoughnessUnit() const { return Family(TUnitConvFamilyType::ufRoughness); }
  TUnitConvFamily& VelocityUnit() const { return Family(TUnitConvFamilyType::ufVelocity); }
  TUnitConvFamily& DensityUnit() const { return Family(TUnitConvFamilyType::ufDensity); }
  TUnitConvFamily& SpecificVolumeUnit() const { return Family(TUnitConvFamilyType::ufSpecificVolume); }
  TUnitConvFamily& SpecificEntropyUnit() const { return Family(TUnitConvFamilyType::ufSpecificEntropy); }
  TUnitConvFamily& SpecificEnthalpyUnit() const { return Family(TUnitConvFamilyType::ufSpecificEnthalpy); }
  TUnitConvFamily& SpecificHeatCapacityUnit() const { return Family(TUnitConvFamilyType::ufSpecificHeatCapacity); }
  TUnitConvFamily& VolumeUnit() const { return Family(TUnitConvFamilyType::ufVolume); }
  TUnitConvFamily& AreaUnit() const { return Family(TUnitConvFamilyType::ufArea); }
  TUnitConvFamily& RotationalSpeedUnit() const { return Family(TUnitConvFamilyType::ufRotationalSpeed); }
  TUnitConvFamily& MassUnit() const { return Family(TUnitConvFamilyType::ufMass); }
  TUnitConvFamily& HeatEnergyUnit() const { return Family(TUnitConvFamilyType::ufHeatEnergy); }
  TUnitConvFamily& ElectricEnergyUnit() const { return Family(TUnitConvFamilyType::ufElectricEnergy); }
  TUnitConvFamily& CapacityFlowUnit() const { return Family(TUnitConvFamilyType::ufCapacityFlow); }
  TUnitConvFamily& ThermalConductivityUnit() const { return Family(TUnitConvFamilyType::ufThermalConductivity); }
  TUnitConvFamily& DynamicViscosityUnit() const { return Family(TUnitConvFamilyType::ufDynamicViscosity); }
  TUnitConvFamily& KinematicViscosityUnit() const { return Family(TUnitConvFamilyType::ufKinematicViscosity); }
  TUnitConvFamily& HeatTransferCoefficientUnit() const { return Family(TUnitConvFamilyType::ufHeatTransferCoefficient); }
  TUnitConvFamily& UAValueUnit() const { return Family(TUnitConvFamilyType::ufUAValue); }
  TUnitConvFamily& FlowCoefficientUnit() const { return Family(TUnitConvFamilyType::ufFlowCoefficient); }
  TUnitConvFamily& COPUnit() const { return Family(TUnitConvFamilyType::ufCOP); }
  TUnitConvFamily& EtaIsUnit() const { return Family(TUnitConvFamilyType::ufEtaIs); }
  TUnitConvFamily& EtaVolUnit() const { return Family(TUnitConvFamilyType::ufEtaVol); }
  TUnitConvFamily& EtaTUnit() const { return Family(TUnitConvFamilyType::ufEtaT); }
  TUnitConvFamily& MoistureCapacityUnit() const { return Family(TUnitConvFamilyType::ufMoistureCapacity); }
  TUnitConvFamily& AcidCapacityUnit() const { return Family(TUnitConvFamilyType::ufAcidCapacity); }
  TUnitConvFamily& MinorPowerUnit() const { return Family(TUnitConvFamilyType::ufMinorPower); }
  TUnitConvFamily& MassFluxUnit() const { return Family(TUnitConvFamilyType::ufMassFlux); }
  TUnitConvFamily& CurrentUnit() const { return Family(TUnitConvFamilyType::ufCurrent); }

private:
  TUnitConvFamily& Family(TUnitConvFamilyType FamilyType) const { return FUnitFamilies->GetUnitConvFamily(FamilyType); }

  std::unique_ptr<TUnitFamilies> FUnitFamilies;
  TMethodEventList<TUnitController&> FUnitHandlerFreeEventList;
};

} // namespace fp
