/*
 * Holds the one process-wide set of converters behind a pointer that the create, get, exist and
 * reset functions share. Start-up has to create the set before the first get. A later create or a
 * reset destroys the handlers, so references taken earlier must not be used after it.
 */
#include "session/CStandardConverters.h"

#include "properties/UExceptions.h"
#include "units/CUnitController.h"

namespace fp {

namespace {

// Made on the first call and, unless reset earlier, destroyed only at program exit, which is why
// the end of the run resets it while the controller still lives.
std::unique_ptr<TStandardConverters>& Instance() {
  static std::unique_ptr<TStandardConverters> instance;
  return instance;
}

} // namespace

TStandardConverters::TStandardConverters(TUnitController& AController) {
  using F = TUnitConvFamilyType;
  auto make = [&AController](F Family) { return CreateNumericValueHandler(&AController, Family); };
  FP = make(F::ufPressure);
  FPGauge = make(F::ufPressure);
  // Same unit family as FP; the gauge flag alone sets the two apart.
  FPGauge->SetGauge(true);
  FT = make(F::ufTemperature);
  FRho = make(F::ufDensity);
  FH = make(F::ufSpecificEnthalpy);
  FS = make(F::ufSpecificEntropy);
  FDP = make(F::ufPressureDifference);
  FDT = make(F::ufTemperatureDifference);
  FDTm = make(F::ufTempDropPerLength);
  FKv = make(F::ufFlowCoefficient);
  FVelocity = make(F::ufVelocity);
  FQe = make(F::ufCoolingCapacity);
  FQc = make(F::ufHeatingCapacity);
  FW = make(F::ufPower);
  FI = make(F::ufCurrent);
  FmDot = make(F::ufMassFlow);
  FVDot = make(F::ufVolumeFlow);
  FL = make(F::ufLength);
  FD = make(F::ufDiameter);
  FA = make(F::ufArea);
  FRpm = make(F::ufRotationalSpeed);
  FCOP = make(F::ufCOP);
  FEtaIs = make(F::ufEtaIs);
  FAcidCapacity = make(F::ufAcidCapacity);
  FMoistureCapacity = make(F::ufMoistureCapacity);
  FMass = make(F::ufMass);
  FCond = make(F::ufThermalConductivity);
  FW_minor = make(F::ufMinorPower);
  FVisc = make(F::ufDynamicViscosity);
}

TStandardConverters::~TStandardConverters() = default;

TStandardConverters& CreateStandardConverters(TUnitController& AController) {
  // The old converters leave their controller before the new ones bind to it.
  Instance().reset();
  // Should the constructor throw, the pointer stays empty and StandardConvertersExist answers
  // false.
  Instance() = std::make_unique<TStandardConverters>(AController);
  return *Instance();
}

TStandardConverters& GetStandardConverters() {
  if (!Instance())
    throw EFrostplannerError("The standard converters are used before start-up made them over the main unit "
                             "controller (CreateStandardConverters)");
  return *Instance();
}

bool StandardConvertersExist() { return Instance() != nullptr; }

void ResetStandardConverters() { Instance().reset(); }

} // namespace fp
