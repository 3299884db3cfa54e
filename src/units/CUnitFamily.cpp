/*
 * Converts, formats and names measured values in the unit selected for their kind of quantity, and
 * holds the table of those units. A family owns its units: the first one added is the base in
 * which SI values are given, the selected one is what values are shown in. A new selection is
 * stored beside the previous one and then announced, so that listeners can convert what they
 * display from old to new. Conversions go through the unit registry, so the standard units must be
 * registered before TUnitFamilies is built. The functions at the end turn a value into text under
 * two limits, significant digits and decimals.
 */
#include "units/CUnitFamily.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UTranslate.h"
#include "units/UStdConvs.h"

namespace fp {

namespace {

// Shared by the unit index and the family index checks. As it never returns, the callers can go
// straight on to use the index after their test.
[[noreturn]] void RaiseListIndexError(int Index) {
  throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// The registry's conversion between two units of a family, or -1E301 when it refuses.
double ConvertOrUndefined(double AValue, const TUnitConv* From, const TUnitConv* To) {
  // A family with nothing selected passes null here, which makes its values undefined instead of
  // failing.
  if (From == nullptr || To == nullptr)
    return UndefinedValue;
  // A unitless quantity has no scale, so the number passes through as it is and the registry is
  // not asked.
  if (From->NoUnit() || To->NoUnit())
    return AValue;
  // The registry refuses a conversion by throwing. Callers get the undefined marker instead, so a
  // display refresh is not broken off by one bad value.
  try {
    return ConvertByType(AValue, From->ConvType(), To->ConvType());
  } catch (const std::exception&) {
    return UndefinedValue;
  }
}

} // namespace

// ---- TUnitConv ----

TUnitConv::TUnitConv(TConvType AConvType, int SigDig, int MaxDec, bool HasNoUnit)
    : FConvType(AConvType), FNoUnit(HasNoUnit), FMaxDecimals(MaxDec), FSignificantDigits(SigDig) {}

// Passes on whatever the registry throws; the UnitString methods of the family catch it and show
// "-".
std::string TUnitConv::UnitString(bool AddBrackets) const { return ConvTypeUnitStr(FConvType, AddBrackets); }

// Gives "-" both for a unitless entry and for a type the registry cannot describe, so callers need
// no error handling of their own.
std::string TUnitConv::Description() const {
  if (FNoUnit)
    return "-";
  try {
    return ConvTypeDescription(FConvType);
  } catch (const std::exception&) {
    return "-";
  }
}

// ---- TUnitConvFamily ----

TUnitConvFamily::TUnitConvFamily(std::string AFamilyName, bool IsVisible)
    : FFamilyName(std::move(AFamilyName)), FVisible(IsVisible) {}

TUnitConvFamily::~TUnitConvFamily() = default;

// Takes ownership and returns the position of the new unit, which is the index that selections and
// unit-set files use. Listeners are not told, even if the unit becomes the selected one.
int TUnitConvFamily::Add(std::unique_ptr<TUnitConv> Value, bool Default) {
  if (!Value)
    throw EListError("A unit family cannot hold an empty unit");
  FUnits.push_back(std::move(Value));
  const int index = static_cast<int>(FUnits.size()) - 1;
  // The raw pointers kept below stay valid while the vector grows, because growth moves the owning
  // pointers and not the units themselves.
  TUnitConv* unit = FUnits.back().get();
  // Whatever is added first becomes the base of SIToUnit and UnitToSI. Putting another unit at the
  // head of a list therefore changes the meaning of every SI value converted by that family.
  if (index == 0)
    FSIUnit = unit;
  // Old and new selection start out equal, so ConvertToNewUnit maps a unit to itself until the
  // first real change. If several units are added as default, the last one stays selected.
  if (Default) {
    FSelectedUnit = unit;
    FOldSelectedUnit = unit;
    FSelectedUnitIdx = index;
    FOldIdx = index;
  }
  return index;
}

int TUnitConvFamily::NumUnits() const { return static_cast<int>(FUnits.size()); }

// Throws EListError for an index outside 0 to NumUnits() - 1, while Convert and the index setters
// test the range themselves and do not throw.
TUnitConv& TUnitConvFamily::Items(int Index) const {
  if (Index < 0 || Index >= NumUnits())
    RaiseListIndexError(Index);
  return *FUnits[static_cast<std::size_t>(Index)];
}

void TUnitConvFamily::AddUnitConvChangeNotification(TIndexChangedEvent OnNotify) { FNotifications.Add(OnNotify); }

void TUnitConvFamily::DeleteUnitConvChangeNotification(TIndexChangedEvent OnNotify) {
  FNotifications.Delete(OnNotify);
}

// Reads the current selection at each call, so the same SI value gives another number after a
// change of unit: 100000 Pa is 1 with bar selected and 100 with kilopascal.
double TUnitConvFamily::SIToUnit(double ASIValue) const { return ConvertOrUndefined(ASIValue, FSIUnit, FSelectedUnit); }

double TUnitConvFamily::UnitToSI(double AValue) const { return ConvertOrUndefined(AValue, FSelectedUnit, FSIUnit); }

// Converts from the previously selected unit to the present one, for listeners that hold a
// displayed number and not its SI value. It reflects only the latest change: after bar to
// kilopascal 1.5 becomes 150, but once the unit is selected again the old and new units are equal
// and 1.5 stays 1.5.
double TUnitConvFamily::ConvertToNewUnit(double ValueInOldUnit) const {
  return ConvertOrUndefined(ValueInOldUnit, FOldSelectedUnit, FSelectedUnit);
}

// Works between any two units of the family without regard to the selection. A bad index gives the
// undefined value, not an exception.
double TUnitConvFamily::Convert(int FromUnitIdx, int ToUnitIdx, double FromValue) const {
  if (FromUnitIdx < 0 || FromUnitIdx >= NumUnits() || ToUnitIdx < 0 || ToUnitIdx >= NumUnits())
    return UndefinedValue;
  return ConvertOrUndefined(FromValue, &Items(FromUnitIdx), &Items(ToUnitIdx));
}

// AValue must already be in the selected unit. The 12 is the count of digits a number may have
// before its point; a longer one is written with an exponent.
std::string TUnitConvFamily::UnitToString(double AValue, const TFormatSettings& Format) const {
  if (FSelectedUnit == nullptr)
    throw EListError("The unit family " + FFamilyName + " has no unit selected");
  return FormatSignificantFixed(FSelectedUnit->SignificantDigits(), FSelectedUnit->MaxDecimals(), 12, AValue, Format);
}

std::string TUnitConvFamily::SIToString(double ASIValue, const TFormatSettings& Format) const {
  return UnitToString(SIToUnit(ASIValue), Format);
}

// Formats in the unit at UnitIdx, with that unit's own digits and decimals, and leaves the
// selection alone. Unlike SIToUnit it calls the registry directly, so a refused conversion reaches
// the caller as an exception, as does a bad index.
std::string TUnitConvFamily::SIToString(int UnitIdx, double ASIValue, const TFormatSettings& Format) const {
  const TUnitConv& unit = Items(UnitIdx);
  const double value = ConvertByType(ASIValue, Items(0).ConvType(), unit.ConvType());
  return FormatSignificantFixed(unit.SignificantDigits(), unit.MaxDecimals(), 12, value, Format);
}

// The pound unit carries its reference in the symbol, so it becomes "psia" or "psig". Other units
// are marked only when gauge, "bar" giving "bar(g)", and stay plain when absolute. The "-" of a
// missing unit is left alone.
std::string PressureUnitSymbol(const std::string& Symbol, TPressureReference Reference) {
  if (Symbol == "psi")
    return Reference == TPressureReference::prAbsolute ? "psia"
           : Reference == TPressureReference::prGauge  ? "psig"
                                                       : Symbol;
  return Reference == TPressureReference::prGauge && Symbol != "-" ? Symbol + "(g)" : Symbol;
}

// Only a family with a pressure reference has its symbol altered. Pressure and pressure difference
// share their units, yet the first shows "psia" and the second "psi".
std::string TUnitConvFamily::UnitString() const {
  if (FSelectedUnit == nullptr || FSelectedUnit->NoUnit())
    return "-";
  try {
    const std::string symbol = FSelectedUnit->UnitString(false);
    return FPressureReference ? PressureUnitSymbol(symbol, *FPressureReference) : symbol;
  } catch (const std::exception&) {
    return "-";
  }
}

std::string TUnitConvFamily::UnitString(int UnitIdx) const {
  const TUnitConv& unit = Items(UnitIdx);
  if (unit.NoUnit())
    return "-";
  try {
    const std::string symbol = unit.UnitString(false);
    return FPressureReference ? PressureUnitSymbol(symbol, *FPressureReference) : symbol;
  } catch (const std::exception&) {
    return "-";
  }
}

// A type that is not in the family gives 0, the same answer as for the first unit, so the result
// can be used as an index in a non-empty family but does not prove that the unit was found.
int TUnitConvFamily::IndexOfUnit(TConvType AUnitConv) const {
  for (std::size_t i = 0; i < FUnits.size(); ++i)
    if (FUnits[i]->ConvType() == AUnitConv)
      return static_cast<int>(i);
  return 0;
}

// Works on any unit of the family, but listeners are told only when it is the selected one, since
// the others are not on display.
void TUnitConvFamily::SetDigitsAndDecimals(int Idx, int Digits, int Decimals) {
  if (Idx < 0 || Idx >= NumUnits())
    return;
  TUnitConv& unit = Items(Idx);
  unit.SetSignificantDigits(Digits);
  unit.SetMaxDecimals(Decimals);
  if (Idx == FSelectedUnitIdx)
    NotifyChange();
}

// An index out of range is ignored and the old selection stays, with no notification. Selecting
// the present unit again does notify, and makes the old unit equal to the new one.
void TUnitConvFamily::SetSelectedUnitIdx(int Value) {
  if (Value < 0 || Value >= NumUnits())
    return;
  // The previous selection must be saved before it is overwritten, and the notification must come
  // last: listeners call back into the family, and ConvertToNewUnit needs both pointers in place
  // by then.
  FOldIdx = FSelectedUnitIdx;
  FSelectedUnitIdx = Value;
  FOldSelectedUnit = FSelectedUnit;
  FSelectedUnit = &Items(Value);
  NotifyChange();
}

std::string TUnitConvFamily::UnitDescription() const {
  if (FSelectedUnit == nullptr)
    return "-";
  return FSelectedUnit->Description();
}

int TUnitConvFamily::SignificantDigits() const {
  return FSelectedUnit != nullptr ? FSelectedUnit->SignificantDigits() : 0;
}

// Zero is accepted and turns significant-digit rounding off, leaving only the limit on decimals.
// The setting belongs to the selected unit, so another unit keeps its own.
void TUnitConvFamily::SetSignificantDigits(int Value) {
  if (Value < 0 || FSelectedUnit == nullptr)
    return;
  FSelectedUnit->SetSignificantDigits(Value);
  NotifyChange();
}

// The -1 for an empty selection is the same value that a unit uses for no limit on decimals.
int TUnitConvFamily::MaxDecimals() const { return FSelectedUnit != nullptr ? FSelectedUnit->MaxDecimals() : -1; }

// Negative values are let through on purpose of the format: FormatSignificantFixed reads them as
// no limit, so the significant digits alone set the decimals.
void TUnitConvFamily::SetMaxDecimals(int Value) {
  if (FSelectedUnit == nullptr)
    return;
  FSelectedUnit->SetMaxDecimals(Value);
  NotifyChange();
}

void TUnitConvFamily::NotifyChange() { FNotifications.Notify(*this); }

// ---- TUnitFamilies ----

struct TUnitFamilies::TUnitDef {
  TStdUnit Unit;
  int SignificantDigits;
  // Negative means no limit; zero means whole numbers.
  int MaxDecimals;
  bool Selected = false; // selected when the family is created
};

// Builds the family in the order of Units and puts it in the slot of its enum value, so the order
// of the calls in the constructor does not matter but the order inside each list does. The name is
// translated once, here.
void TUnitFamilies::AddFamily(TUnitConvFamilyType FamilyType, std::string_view FamilyName, bool Visible,
                              std::initializer_list<TUnitDef> Units) {
  auto family = std::make_unique<TUnitConvFamily>(tr(FamilyName), Visible);
  for (const TUnitDef& unit : Units)
    family->Add(std::make_unique<TUnitConv>(StdConvType(unit.Unit), unit.SignificantDigits, unit.MaxDecimals, false),
                unit.Selected);
  FUnitFamilies[static_cast<std::size_t>(FamilyType)] = std::move(family);
}

void TUnitFamilies::AddNoUnitFamily(TUnitConvFamilyType FamilyType, std::string_view FamilyName, bool Visible) {
  // "Number" names no quantity and stays untranslated.
  auto family = std::make_unique<TUnitConvFamily>(
      FamilyType == TUnitConvFamilyType::ufNumber ? std::string(FamilyName) : tr(FamilyName), Visible);
  // A single selected entry lets a quantity without a unit go through the same calls as the
  // others: it shows "-", and a value such as 0.7 is written with two decimals.
  family->Add(std::make_unique<TUnitConv>(CNoUnitConvType, 4, 2, true), true);
  FUnitFamilies[static_cast<std::size_t>(FamilyType)] = std::move(family);
}

TUnitFamilies::TUnitFamilies() {
  // Unit-set files store the index of the selected unit in these lists: their order is part of
  // the file format. Families of one quantity share their list of units.
  const std::initializer_list<TUnitDef> pressureUnits = {
      {TStdUnit::PressurePascal, 4, -1},
      {TStdUnit::PressureKilopascal, 4, 1},
      {TStdUnit::PressureBar, 4, 3, true},
      {TStdUnit::PressureMillibar, 4, -1},
      {TStdUnit::PressureAtmosphereStandard, 4, 3},
      {TStdUnit::PressureMillimeterOfMercury, 4, -1},
      {TStdUnit::PressureInchOfMercury, 4, 2},
      {TStdUnit::PressurePoundForcePerSquareInch, 4, 2}};
  // Each entry is the unit, its significant digits, its limit on decimals and whether it starts
  // out selected. Families that share a list still get units of their own, so choosing BTU/h for
  // cooling does not touch heating.
  const std::initializer_list<TUnitDef> heatFlowUnits = {
      {TStdUnit::HeatFlowRateWatt, 4, -1},
      {TStdUnit::HeatFlowRateKilowatt, 4, 3, true},
      {TStdUnit::HeatFlowRateBritishThermalUnitPerHour, 4, -1},
      {TStdUnit::HeatFlowRateKiloBritishThermalUnitPerHour, 4, 3},
      {TStdUnit::HeatFlowRateBritishThermalUnitPerSecond, 4, 3},
      {TStdUnit::HeatFlowRateTonOfRefrigeration, 4, 3},
      {TStdUnit::HeatFlowRateKilocaloriePerHour, 4, 3}};
  const std::initializer_list<TUnitDef> energyUnits = {
      {TStdUnit::EnergyJoule, 4, -1},
      {TStdUnit::EnergyKilojoule, 4, -1},
      {TStdUnit::EnergyKilowattHour, 4, -1, true},
      {TStdUnit::EnergyBritishThermalUnit, 4, -1},
      {TStdUnit::EnergyKiloBritishThermalUnit, 4, -1}};
  AddNoUnitFamily(TUnitConvFamilyType::ufNumber, "Number", false);
  AddFamily(TUnitConvFamilyType::ufTemperature, trNoop("Temperature"), true,
            {{TStdUnit::TemperatureKelvin, 4, 0},
             {TStdUnit::TemperatureDegreeCelsius, 4, 1, true},
             {TStdUnit::TemperatureDegreeFahrenheit, 4, 1}});
  // Kept apart from temperature because a difference has no zero offset: a difference of 10 K is
  // 10 °C, while a temperature of 10 K is -263.15 °C.
  AddFamily(TUnitConvFamilyType::ufTemperatureDifference, trNoop("Temperature difference"), true,
            {{TStdUnit::TemperatureDifferenceKelvin, 4, 1, true},
             {TStdUnit::TemperatureDifferenceDegreeCelsius, 4, 1},
             {TStdUnit::TemperatureDifferenceDegreeFahrenheit, 4, 1}});
  // Must come before the next call, which looks up the family that is put in place here.
  AddFamily(TUnitConvFamilyType::ufPressure, trNoop("Pressure"), true, pressureUnits);
  // The program's pressures are absolute unless a field says gauge: psi reads psia here.
  GetUnitConvFamily(TUnitConvFamilyType::ufPressure).SetPressureReference(TPressureReference::prAbsolute);
  AddFamily(TUnitConvFamilyType::ufPressureDifference, trNoop("Pressure difference"), true, pressureUnits);
  AddFamily(TUnitConvFamilyType::ufTempDropPerLength, trNoop("Saturation temperature drop"), true,
            {{TStdUnit::SaturationTemperatureDropKelvinPerMeter, 5, 3, true},
             {TStdUnit::SaturationTemperatureDropCelsiusPerMeter, 5, 3},
             {TStdUnit::SaturationTemperatureDropFahrenheitPerFoot, 5, 3}});
  AddFamily(TUnitConvFamilyType::ufCoolingCapacity, trNoop("Cooling capacity"), true, heatFlowUnits);
  AddFamily(TUnitConvFamilyType::ufHeatingCapacity, trNoop("Heating capacity"), true, heatFlowUnits);
  AddFamily(TUnitConvFamilyType::ufHeatFlowRate, trNoop("Heat flow rate"), false, heatFlowUnits);
  AddFamily(TUnitConvFamilyType::ufMassFlow, trNoop("Mass flow"), true,
            {{TStdUnit::MassFlowKilogramPerSecond, 4, -1},
             {TStdUnit::MassFlowKilogramPerHour, 4, 3, true},
             {TStdUnit::MassFlowPoundPerHour, 4, 3},
             {TStdUnit::MassFlowPoundPerMinute, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufVolumeFlow, trNoop("Volume flow"), true,
            {{TStdUnit::VolumeFlowCubicMeterPerSecond, 4, -1},
             {TStdUnit::VolumeFlowCubicMeterPerHour, 4, -1, true},
             {TStdUnit::VolumeFlowCubicInchPerMinute, 4, -1},
             {TStdUnit::VolumeFlowGallonUSPerMinute, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufPower, trNoop("Power"), true,
            {{TStdUnit::PowerWatt, 4, -1},
             {TStdUnit::PowerKilowatt, 4, 3, true},
             {TStdUnit::PowerHorsepowerUS, 4, 3}});
  // Diameter, length and roughness are all distances, but they are families of their own so that
  // each can have its usual unit: millimetres, metres and microns to begin with.
  AddFamily(TUnitConvFamilyType::ufDiameter, trNoop("Diameter"), true,
            {{TStdUnit::DistanceMeters, 4, 4},
             {TStdUnit::DistanceMillimeters, 4, 2, true},
             {TStdUnit::DistanceCentimeters, 4, 3},
             {TStdUnit::DistanceInches, 4, 4}});
  AddFamily(TUnitConvFamilyType::ufLength, trNoop("Length"), true,
            {{TStdUnit::DistanceMeters, 4, 2, true},
             {TStdUnit::DistanceInches, 4, 1},
             {TStdUnit::DistanceFeet, 4, 2}});
  AddFamily(TUnitConvFamilyType::ufRoughness, trNoop("Roughness"), true,
            {{TStdUnit::DistanceMeters, 4, -1},
             {TStdUnit::DistanceMicrons, 4, -1, true},
             {TStdUnit::DistanceMillimeters, 4, -1},
             {TStdUnit::DistanceInches, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufVelocity, trNoop("Velocity"), true,
            {{TStdUnit::VelocityMeterPerSecond, 4, 2, true},
             {TStdUnit::VelocityFootPerSecond, 4, 2}});
  AddFamily(TUnitConvFamilyType::ufDensity, trNoop("Density"), true,
            {{TStdUnit::DensityKilogramPerCubicMeter, 4, -1, true},
             {TStdUnit::DensityPoundPerCubicInch, 4, -1},
             {TStdUnit::DensityPoundPerCubicFoot, 4, -1},
             {TStdUnit::DensityPoundPerGallonUS, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufSpecificVolume, trNoop("Specific volume"), true,
            {{TStdUnit::SpecificVolumeCubicMeterPerKilogram, 4, -1, true},
             {TStdUnit::SpecificVolumeCubicInchPerPound, 4, -1},
             {TStdUnit::SpecificVolumeCubicFootPerPound, 4, -1},
             {TStdUnit::SpecificVolumeGallonUSPerPound, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufSpecificEntropy, trNoop("Specific entropy"), true,
            {{TStdUnit::SpecificEntropyJoulePerKilogramKelvin, 4, -1},
             {TStdUnit::SpecificEntropyKilojoulePerKilogramKelvin, 4, -1, true},
             {TStdUnit::SpecificEntropyBritishThermalUnitPerPoundDegreeFahrenheit, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufSpecificEnthalpy, trNoop("Specific enthalpy"), true,
            {{TStdUnit::SpecificEnthalpyJoulePerKilogram, 4, -1},
             {TStdUnit::SpecificEnthalpyKilojoulePerKilogram, 4, -1, true},
             {TStdUnit::SpecificEnthalpyBritishThermalUnitPerPound, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufSpecificHeatCapacity, trNoop("Specific heat capacity"), true,
            {{TStdUnit::SpecificHeatCapacityJoulePerKilogramKelvin, 4, -1},
             {TStdUnit::SpecificHeatCapacityKilojoulePerKilogramKelvin, 4, -1, true},
             {TStdUnit::SpecificHeatCapacityBritishThermalUnitPerPoundDegreeFahrenheit, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufVolume, trNoop("Volume"), true,
            {{TStdUnit::VolumeCubicMeters, 4, -1, true},
             {TStdUnit::VolumeCubicMillimeters, 4, -1},
             {TStdUnit::VolumeCubicCentimeters, 4, -1},
             {TStdUnit::VolumeCubicInches, 4, -1},
             {TStdUnit::VolumeCubicFeet, 4, -1},
             {TStdUnit::VolumeMilliliters, 4, -1},
             {TStdUnit::VolumeLiters, 4, -1},
             {TStdUnit::VolumeFluidGallons, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufArea, trNoop("Area"), true,
            {{TStdUnit::AreaSquareMeters, 4, -1, true},
             {TStdUnit::AreaSquareMillimeters, 4, -1},
             {TStdUnit::AreaSquareCentimeters, 4, -1},
             {TStdUnit::AreaSquareInches, 4, -1},
             {TStdUnit::AreaSquareFeet, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufRotationalSpeed, trNoop("Rotational speed"), true,
            {{TStdUnit::RotationalSpeedRadianPerSecond, 4, -1},
             {TStdUnit::RotationalSpeedRevolutionPerSecond, 4, -1},
             {TStdUnit::RotationalSpeedRevolutionPerMinute, 4, -1, true}});
  AddFamily(TUnitConvFamilyType::ufMass, trNoop("Mass"), true,
            {{TStdUnit::MassKilograms, 4, -1, true},
             {TStdUnit::MassMilligrams, 4, -1},
             {TStdUnit::MassGrams, 4, -1},
             {TStdUnit::MassPounds, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufHeatEnergy, trNoop("Heat energy"), false, energyUnits);
  AddFamily(TUnitConvFamilyType::ufElectricEnergy, trNoop("Electric energy"), false, energyUnits);
  AddFamily(TUnitConvFamilyType::ufCapacityFlow, trNoop("Capacity flow"), false,
            {{TStdUnit::CapacityFlowWattPerKelvin, 4, -1},
             {TStdUnit::CapacityFlowKilowattPerKelvin, 4, -1, true},
             {TStdUnit::CapacityFlowBritishThermalUnitPerHourDegreeFahrenheit, 4, -1},
             {TStdUnit::CapacityFlowKiloBritishThermalUnitPerHourDegreeFahrenheit, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufThermalConductivity, trNoop("Thermal conductivity"), false,
            {{TStdUnit::ThermalConductivityWattPerMeterKelvin, 4, -1, true},
             {TStdUnit::ThermalConductivityBritishThermalUnitPerHourFootDegreeFahrenheit, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufDynamicViscosity, trNoop("Dynamic viscosity"), false,
            {{TStdUnit::DynamicViscosityPascalSecond, 4, -1, true},
             {TStdUnit::DynamicViscosityCentipoise, 4, -1},
             {TStdUnit::DynamicViscosityPoundPerFootSecond, 4, -1},
             {TStdUnit::DynamicViscosityPoundPerFootHour, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufKinematicViscosity, trNoop("Kinematic viscosity"), false,
            {{TStdUnit::KinematicViscosityMeterSquaredPerSecond, 4, -1, true},
             {TStdUnit::KinematicViscosityCentistokes, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufHeatTransferCoefficient, trNoop("Heat transfer coefficient"), false,
            {{TStdUnit::HeatTransferCoefficientWattPerSquareMeterKelvin, 4, -1, true},
             {TStdUnit::HeatTransferCoefficientBritishThermalUnitPerHourSquareFootDegreeFahrenheit, 4, -1}});
  // Shorter than the list for capacity flow, which also has BTU/h per °F. Index 2 therefore means
  // a different unit in the two families, and an index cannot be carried from one to the other.
  AddFamily(TUnitConvFamilyType::ufUAValue, trNoop("UA value"), false,
            {{TStdUnit::CapacityFlowWattPerKelvin, 4, -1},
             {TStdUnit::CapacityFlowKilowattPerKelvin, 4, -1, true},
             {TStdUnit::CapacityFlowKiloBritishThermalUnitPerHourDegreeFahrenheit, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufFlowCoefficient, trNoop("Flow coefficient"), true,
            {{TStdUnit::FlowCoefficientAv, 4, -1},
             {TStdUnit::FlowCoefficientKv, 4, -1, true},
             {TStdUnit::FlowCoefficientCv, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufCOP, trNoop("Coefficient of Performance"), true,
            {{TStdUnit::CoefficientOfPerformanceCOP, 4, 2, true},
             {TStdUnit::CoefficientOfPerformanceEER, 4, 2}});
  AddNoUnitFamily(TUnitConvFamilyType::ufEtaIs, trNoop("Isentropic efficiency"), false);
  AddNoUnitFamily(TUnitConvFamilyType::ufEtaVol, trNoop("Volumetric efficiency"), false);
  AddNoUnitFamily(TUnitConvFamilyType::ufEtaT, trNoop("Temperature efficiency"), false);
  AddFamily(TUnitConvFamilyType::ufCurrent, trNoop("Electric current"), true,
            {{TStdUnit::ElectricCurrentAmpere, 4, 3, true}});
  AddFamily(TUnitConvFamilyType::ufMoistureCapacity, trNoop("Moisture capacity"), true,
            {{TStdUnit::MassKilograms, 4, -1},
             {TStdUnit::MassMilligrams, 4, -1},
             {TStdUnit::MassGrams, 4, -1, true},
             {TStdUnit::MassPounds, 4, -1},
             {TStdUnit::MassOunces, 4, -1},
             {TStdUnit::MassDrops, 4, -1}});
  // The same order as moisture capacity but without drops, so the first five indices mean the same
  // unit in both.
  AddFamily(TUnitConvFamilyType::ufAcidCapacity, trNoop("Acid capacity"), true,
            {{TStdUnit::MassKilograms, 4, -1},
             {TStdUnit::MassMilligrams, 4, -1},
             {TStdUnit::MassGrams, 4, -1, true},
             {TStdUnit::MassPounds, 4, -1},
             {TStdUnit::MassOunces, 4, -1}});
  AddFamily(TUnitConvFamilyType::ufMinorPower, trNoop("Minor Power"), true,
            {{TStdUnit::PowerWatt, 4, -1, true},
             {TStdUnit::PowerKilowatt, 4, 3},
             {TStdUnit::PowerHorsepowerUS, 4, 3}});
  // The first entry is the base here too, so UnitToSI gives grams per square metre and second: 1
  // in the unit selected at the start becomes 1000.
  AddFamily(TUnitConvFamilyType::ufMassFlux, trNoop("Mass flux"), false,
            {{TStdUnit::MassFluxGramPerSquareMeterSecond, 4, -1},
             {TStdUnit::MassFluxKilogramPerSquareMeterSecond, 4, -1, true},
             {TStdUnit::MassFluxKilogramPerSquareMeterHour, 4, -1},
             {TStdUnit::MassFluxPoundPerSquareFootSecond, 4, -1},
             {TStdUnit::MassFluxPoundPerSquareFootHour, 4, -1}});
}

TUnitFamilies::~TUnitFamilies() = default;

namespace {

// An enum variable can hold a number that has no enumerator, for instance after a cast from an
// integer, so the value is checked before it is used as an array index.
std::size_t FamilyIndex(TUnitConvFamilyType FamilyType) {
  const auto index = static_cast<std::size_t>(FamilyType);
  if (static_cast<int>(FamilyType) < 0 || index >= EnumCount<TUnitConvFamilyType>())
    RaiseListIndexError(static_cast<int>(FamilyType));
  return index;
}

} // namespace

// The slot has to be filled: a new enumerator needs its own call in the constructor, or there is
// no family to refer to.
TUnitConvFamily& TUnitFamilies::GetUnitConvFamily(TUnitConvFamilyType FamilyType) const {
  return *FUnitFamilies[FamilyIndex(FamilyType)];
}

// Hands the replaced family to the caller, who then owns it. Change listeners are kept in the
// family itself, so those bound to the old one do not move to the new one, and references taken
// earlier still mean the old one. Null is refused so that no slot becomes empty.
std::unique_ptr<TUnitConvFamily> TUnitFamilies::SetUnitConvFamily(TUnitConvFamilyType FamilyType,
                                                                  std::unique_ptr<TUnitConvFamily> Value) {
  if (!Value)
    throw EListError("A unit family cannot be replaced by nothing");
  return std::exchange(FUnitFamilies[FamilyIndex(FamilyType)], std::move(Value));
}

int TUnitFamilies::GetUnitIndex(TUnitConvFamilyType FamilyType) const {
  return GetUnitConvFamily(FamilyType).SelectedUnitIdx();
}

// Follows the rules of SetSelectedUnitIdx: a bad index is ignored, a good one notifies the
// family's listeners.
void TUnitFamilies::SetUnitIndex(TUnitConvFamilyType FamilyType, int UnitIdx) {
  GetUnitConvFamily(FamilyType).SetSelectedUnitIdx(UnitIdx);
}

int TUnitFamilies::GetNumUnitsInFamily(TUnitConvFamilyType FamilyType) const {
  return GetUnitConvFamily(FamilyType).NumUnits();
}

std::string TUnitFamilies::GetFamilyName(TUnitConvFamilyType FamilyType) const {
  return GetUnitConvFamily(FamilyType).FamilyName();
}

std::string TUnitFamilies::GetUnitString(TUnitConvFamilyType FamilyType) const {
  return GetUnitConvFamily(FamilyType).UnitString();
}

std::string TUnitFamilies::GetUnitDescription(TUnitConvFamilyType FamilyType) const {
  return GetUnitConvFamily(FamilyType).UnitDescription();
}

double TUnitFamilies::UnitToSI(TUnitConvFamilyType FamilyType, double AValue) const {
  return GetUnitConvFamily(FamilyType).UnitToSI(AValue);
}

double TUnitFamilies::SIToUnit(TUnitConvFamilyType FamilyType, double ASIValue) const {
  return GetUnitConvFamily(FamilyType).SIToUnit(ASIValue);
}

double TUnitFamilies::ConvertToNewUnit(TUnitConvFamilyType FamilyType, double ValueInOldUnit) const {
  return GetUnitConvFamily(FamilyType).ConvertToNewUnit(ValueInOldUnit);
}

double TUnitFamilies::Convert(TUnitConvFamilyType FamilyType, int FromUnitIdx, int ToUnitIdx, double FromValue) const {
  return GetUnitConvFamily(FamilyType).Convert(FromUnitIdx, ToUnitIdx, FromValue);
}

// ---- significant-digit rounding and formatting ----

namespace {

// 10^N by repeated multiplication, 1 / 10^-N for negative N: exact as far as a double can be.
double IntPower10(int N) {
  // At the cap the product is infinite, so a large positive N gives infinity and a large negative
  // one gives 0.
  const int count = std::min(std::abs(N), 400); // beyond 10^308 the product is infinite anyway
  double power = 1.0;
  for (int i = 0; i < count; ++i)
    power *= 10.0;
  return N < 0 ? 1.0 / power : power;
}

// The decimal digits of X rounded to Precision significant digits, and the exponent of the
// first digit: 1234.5 with 3 digits gives "123" and 3. X must be finite and not zero.
struct TDecimalDigits {
  std::string Digits;
  int Exponent;
};

// The exponent is that of the rounded number, which matters when rounding carries over: 999.6 with
// 3 digits gives "100" and 3, not 2. The sign is dropped, so callers write it themselves.
// Precision must be at least 1.
TDecimalDigits DecimalDigits(double X, int Precision) {
  char buffer[64];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, std::abs(X), std::chars_format::scientific,
                                     Precision - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(printed.ptr - buffer));
  const std::size_t e = text.find('e');
  TDecimalDigits result;
  result.Digits = std::string(text.substr(0, 1));
  // With one digit the text has no point, as in "1e+03", and there is nothing more to copy. In
  // "1.23e+03" the e is at 4, so the two characters from position 2 are added.
  if (e > 2)
    result.Digits += text.substr(2, e - 2);
  int exponent = 0;
  const char* first = text.data() + e + 1;
  // std::from_chars accepts a minus sign but not a plus sign, so the plus has to be skipped.
  if (*first == '+')
    ++first;
  std::from_chars(first, text.data() + text.size(), exponent);
  result.Exponent = exponent;
  return result;
}

std::string NonFiniteText(double X) {
  if (std::isnan(X))
    return "NAN";
  return X > 0 ? "INF" : "-INF";
}

// Exponent form: d.ddd (Precision digits), "E", the exponent's sign and at least ExponentDigits
// digits ("1.235E+03").
std::string ExponentText(double X, int Precision, int ExponentDigits, const TFormatSettings& Format) {
  if (!std::isfinite(X))
    return NonFiniteText(X);
  // Zero has no first significant digit, so it gets Precision zeros and the exponent 0 directly:
  // "0.000E+0" for 4 digits and no minimum exponent width.
  const TDecimalDigits digits =
      X == 0.0 ? TDecimalDigits{std::string(static_cast<std::size_t>(Precision), '0'), 0} : DecimalDigits(X, Precision);
  std::string text = X < 0.0 ? "-" : "";
  text += digits.Digits[0];
  if (digits.Digits.size() > 1)
    text += Format.DecimalSeparator + digits.Digits.substr(1);
  std::string exponent = std::to_string(std::abs(digits.Exponent));
  if (static_cast<int>(exponent.size()) < ExponentDigits)
    exponent.insert(0, static_cast<std::size_t>(ExponentDigits) - exponent.size(), '0');
  text += digits.Exponent < 0 ? "E-" : "E+";
  return text + exponent;
}

// Fixed form with exactly Decimals decimals, rounded once: to Precision significant digits where
// that is the coarser step, else to Decimals decimals.
std::string FixedText(double X, int Decimals, int Precision, const TFormatSettings& Format) {
  if (!std::isfinite(X))
    return NonFiniteText(X);
  if (X == 0.0)
    return FloatToStrFixed(0.0, Decimals, Format);
  const TDecimalDigits digits = DecimalDigits(X, Precision);
  // Too many whole digits for Precision. FormatSignificant handles this case itself when a digit
  // count is set, so it arises here only without one; Decimals then serves as the least width of
  // the exponent.
  if (digits.Exponent >= Precision)
    return ExponentText(X, Precision, Decimals, Format);
  // The left side is how many significant digits are needed to reach the last decimal. For 317.454
  // with no decimals it is 3, fewer than 12, so the decimals are the coarser step and X itself is
  // rounded to them.
  if (digits.Exponent + 1 + Decimals < Precision)
    return FloatToStrFixed(X, Decimals, Format);
  std::string whole, fraction;
  if (digits.Exponent >= 0) {
    const auto wholeDigits = static_cast<std::size_t>(digits.Exponent) + 1;
    whole = digits.Digits.substr(0, wholeDigits);
    fraction = digits.Digits.substr(wholeDigits);
  } else {
    // Below one the zeros after the point come from the exponent: 0.00123 has the exponent -3, so
    // two zeros go before its digits.
    whole = "0";
    fraction = std::string(static_cast<std::size_t>(-digits.Exponent - 1), '0') + digits.Digits;
  }
  // Only ever pads: the test above has made sure that the digits held do not reach beyond the last
  // decimal, so nothing is cut off unrounded.
  fraction.resize(static_cast<std::size_t>(Decimals), '0');
  std::string text = X < 0.0 ? "-" + whole : whole;
  if (Decimals > 0)
    text += Format.DecimalSeparator + fraction;
  return text;
}

// The shortest text with at most Precision significant digits; plain from 0.00001 up to
// Precision digits before the point, else the exponent form with at least ExponentDigits digits.
std::string GeneralText(double X, int Precision, int ExponentDigits, const TFormatSettings& Format) {
  if (!std::isfinite(X))
    return NonFiniteText(X);
  if (X == 0.0)
    return "0";
  TDecimalDigits digits = DecimalDigits(X, Precision);
  // At least one digit is kept, since the code below reads the first one.
  while (digits.Digits.size() > 1 && digits.Digits.back() == '0')
    digits.Digits.pop_back();
  const int exponent = digits.Exponent;
  std::string text = X < 0.0 ? "-" : "";
  if (exponent >= Precision || exponent < -5) {
    text += digits.Digits[0];
    if (digits.Digits.size() > 1)
      text += Format.DecimalSeparator + digits.Digits.substr(1);
    std::string power = std::to_string(std::abs(exponent));
    if (static_cast<int>(power.size()) < ExponentDigits)
      power.insert(0, static_cast<std::size_t>(ExponentDigits) - power.size(), '0');
    // A positive exponent has no plus sign here, unlike in ExponentText.
    return text + (exponent < 0 ? "E-" : "E") + power;
  }
  if (exponent < 0)
    return text + "0" + Format.DecimalSeparator + std::string(static_cast<std::size_t>(-exponent - 1), '0') +
           digits.Digits;
  const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
  // The stripped zeros are put back where they hold a whole place: 1200 was cut to "12" with the
  // exponent 3, so four places are needed and two zeros return.
  if (digits.Digits.size() <= wholeDigits)
    return text + digits.Digits + std::string(wholeDigits - digits.Digits.size(), '0');
  return text + digits.Digits.substr(0, wholeDigits) + Format.DecimalSeparator + digits.Digits.substr(wholeDigits);
}

} // namespace

// Digits receives the number of places before the point, taken before rounding: 3 for 317.454, 0
// for 0.7 and -1 for 0.05. For a value within FuzzTolerance of zero, or one that is not finite, X
// comes back unchanged and Digits keeps what the caller put in.
double RoundToSignificantDigits(int N, int& Digits, double X) {
  const double magnitude = std::abs(X);
  if (magnitude <= FuzzTolerance || !std::isfinite(X))
    return X;
  Digits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  // Moves the point so that N digits stand before it, rounds to a whole number and moves it back.
  // With N = 4, 317.454 becomes 3174.54, then 3175, then 317.5; 1234567 becomes 1234.567, then
  // 1235, then 1235000.
  const double scaled = magnitude * IntPower10(N - Digits);
  // Beyond a 64-bit integer X already has more digits than a double keeps.
  if (!(scaled < 9.0e18))
    return X;
  const double rounded = static_cast<double>(Round(scaled)) * IntPower10(Digits - N);
  return X < 0.0 ? -rounded : rounded;
}

std::string FormatSignificant(int N, int MaxDecimals, int Precision, TFloatFormat FloatFormat, double X,
                              const TFormatSettings& Format) {
  double value = X;
  int decimals = MaxDecimals;
  if (N > 0) {
    // A value at zero has no digit count of its own; it is shown like a one-digit number.
    int digits = 1;
    value = RoundToSignificantDigits(N, digits, X);
    // The digits not used before the point are left for decimals: 4 - 3 = 1 for 317.454. A number
    // with more whole digits than N gets none, and zero with N = 4 gets three, or fewer if
    // MaxDecimals is lower.
    decimals = std::min(std::max(N - digits, 0), MaxDecimals);
    // Where the decimal limit is the coarser step the fixed text rounds to it, and it must round
    // the value itself: rounded to the significant digits first, 317.454 K became 317.5 and then
    // "318", half a kelvin from what the same value shows in any other unit.
    if (FloatFormat == TFloatFormat::ffFixed && N - digits > MaxDecimals)
      value = X;
  }
  // At least 1 because DecimalDigits needs a first digit; 17 digits are enough to identify any
  // double.
  Precision = std::clamp(Precision, 1, 17);
  // A value written with an exponent shows the significant digits it was rounded to, not zeros
  // that claim digits it does not have: 1.4504E+31 rounded to three digits is "1.45E+31", not
  // "1.45000000000E+31", which reads as another value than the same figure in any other unit.
  const int exponentPrecision = N > 0 ? std::min(Precision, N) : Precision;
  switch (FloatFormat) {
  case TFloatFormat::ffFixed:
    // Tested here and not left to FixedText, which would write all Precision digits. With N = 4
    // and Precision 12, 123456789012345 has the exponent 14 and becomes "1.235E+14".
    if (N > 0 && value != 0.0 && std::isfinite(value) && DecimalDigits(value, Precision).Exponent >= Precision)
      return ExponentText(value, exponentPrecision, std::clamp(decimals, 0, 18), Format);
    return FixedText(value, std::clamp(decimals, 0, 18), Precision, Format);
  case TFloatFormat::ffExponent:
    // In the exponent and general forms the decimals are not places after the point but the least
    // number of exponent digits, so they are held to 0 to 4.
    return ExponentText(value, exponentPrecision, std::clamp(decimals, 0, 4), Format);
  case TFloatFormat::ffGeneral:
    break;
  }
  return GeneralText(value, Precision, std::clamp(decimals, 0, 4), Format);
}

std::string FormatSignificantFixed(int N, int MaxDecimals, int Precision, double X, const TFormatSettings& Format) {
  // The 50 is beyond any count of decimals the fixed form writes, so a negative limit leaves the
  // choice to N: with 4 digits, 101325 becomes "101300" and 0.05 becomes "0.05000".
  return FormatSignificant(N, MaxDecimals < 0 ? 50 : MaxDecimals, Precision, TFloatFormat::ffFixed, X, Format);
}

} // namespace fp
