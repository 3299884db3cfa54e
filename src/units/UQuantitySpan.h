#pragma once
// What a value of each quantity can be in the plants the program sizes, in the family's SI unit:
// the range a numeric field takes where its screen sets none of its own (and the bounds no
// screen's limits go beyond), and what a project file may hold. Fields and the loader take it
// from here, so that every value a field takes is one the project reads back.

#include "units/CUnitFamily.h"

namespace fp {

struct TSpan {
  double Min;
  double Max;
};

// Wide enough for every plant and for what an older build may have written, narrow enough to
// tell a value that cannot be right (a temperature below absolute zero or of 1e30 K, a pressure
// beyond any vessel) from one that can. A dimensionless number has no span of its own: it keeps
// the limits of its data type.
constexpr TSpan QuantitySpan(TUnitConvFamilyType Family) {
  using F = TUnitConvFamilyType;
  switch (Family) {
  case F::ufTemperature:
    return {0.0, 2000.0};  // K
  case F::ufTemperatureDifference:
    return {-1000.0, 1000.0};  // K
  case F::ufPressure:
    return {0.0, 1.0e9};  // Pa
  case F::ufPressureDifference:
    return {-1.0e9, 1.0e9};  // Pa
  case F::ufTempDropPerLength:
    return {-1000.0, 1000.0};  // K/m
  case F::ufCoolingCapacity:
  case F::ufHeatingCapacity:
  case F::ufHeatFlowRate:
  case F::ufPower:
  case F::ufMinorPower:
    return {-1.0e12, 1.0e12};  // W
  case F::ufMassFlow:
    return {-1.0e6, 1.0e6};  // kg/s
  case F::ufVolumeFlow:
    return {-1.0e6, 1.0e6};  // m³/s
  case F::ufDiameter:
    return {0.0, 10.0};  // m
  case F::ufLength:
    return {-1.0e4, 1.0e4};  // m: heights below a plant as well as lengths
  case F::ufRoughness:
    return {0.0, 1.0};  // m
  case F::ufVelocity:
    return {-1.0e4, 1.0e4};  // m/s
  case F::ufDensity:
    return {0.0, 1.0e5};  // kg/m³
  case F::ufSpecificVolume:
    return {0.0, 1.0e6};  // m³/kg
  case F::ufSpecificEntropy:
    return {-1.0e6, 1.0e6};  // J/(kg K)
  case F::ufSpecificEnthalpy:
    return {-1.0e8, 1.0e8};  // J/kg
  case F::ufSpecificHeatCapacity:
    return {0.0, 1.0e6};  // J/(kg K)
  case F::ufVolume:
    return {0.0, 1.0e9};  // m³
  case F::ufArea:
    return {0.0, 1.0e8};  // m²
  case F::ufRotationalSpeed:
    return {0.0, 1.0e6};  // rad/s
  case F::ufMass:
  case F::ufMoistureCapacity:
  case F::ufAcidCapacity:
    return {0.0, 1.0e12};  // kg
  case F::ufHeatEnergy:
  case F::ufElectricEnergy:
    return {-1.0e18, 1.0e18};  // J
  case F::ufCapacityFlow:
  case F::ufUAValue:
    return {0.0, 1.0e12};  // W/K
  case F::ufThermalConductivity:
    return {0.0, 1.0e4};  // W/(m K)
  case F::ufDynamicViscosity:
    return {0.0, 1.0e3};  // Pa s
  case F::ufKinematicViscosity:
    return {0.0, 1.0e3};  // m²/s
  case F::ufHeatTransferCoefficient:
    return {0.0, 1.0e8};  // W/(m² K)
  case F::ufFlowCoefficient:
    return {0.0, 1.0e6};  // m³/h
  case F::ufCOP:
    return {0.0, 1.0e3};
  case F::ufEtaIs:
  case F::ufEtaVol:
  case F::ufEtaT:
    return {0.0, 1.0};
  case F::ufCurrent:
    return {0.0, 1.0e6};  // A
  case F::ufMassFlux:
    return {0.0, 1.0e9};  // g/(m² s)
  case F::ufNumber:
    break;
  }
  return {-1.0e200, 1.0e200};
}

} // namespace fp
