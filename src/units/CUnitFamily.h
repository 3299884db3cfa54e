#pragma once
// The user's display units: one family per kind of quantity the program shows (43 in all), each
// with the units the user may choose, the chosen one and its digits. The model passes every
// value in the family's first unit (SI); a family converts it to the chosen unit and writes it
// with the chosen significant digits, and tells its listeners when the choice changes.

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "properties/UEnumNames.h"
#include "properties/UText.h"
#include "units/UConvUtils.h"
#include "units/UMethodEvent.h"

namespace fp {

// The kinds of quantity; the ordinal is the index that unit-set files store.
enum class TUnitConvFamilyType {
  ufNumber,
  ufTemperature,
  ufTemperatureDifference,
  ufPressure,
  ufPressureDifference,
  ufTempDropPerLength,
  ufCoolingCapacity,
  ufHeatingCapacity,
  ufHeatFlowRate,
  ufMassFlow,
  ufVolumeFlow,
  ufPower,
  ufDiameter,
  ufLength,
  ufRoughness,
  ufVelocity,
  ufDensity,
  ufSpecificVolume,
  ufSpecificEntropy,
  ufSpecificEnthalpy,
  ufSpecificHeatCapacity,
  ufVolume,
  ufArea,
  ufRotationalSpeed,
  ufMass,
  ufHeatEnergy,
  ufElectricEnergy,
  ufCapacityFlow,
  ufThermalConductivity,
  ufDynamicViscosity,
  ufKinematicViscosity,
  ufHeatTransferCoefficient,
  ufUAValue,
  ufFlowCoefficient,
  ufCOP,
  ufEtaIs,
  ufEtaVol,
  ufEtaT,
  ufCurrent,
  ufMoistureCapacity,
  ufAcidCapacity,
  ufMinorPower,
  ufMassFlux
};

template <>
struct TEnumInfo<TUnitConvFamilyType> {
  static constexpr std::array<std::string_view, 43> Names{
      "ufNumber",
      "ufTemperature",
      "ufTemperatureDifference",
      "ufPressure",
      "ufPressureDifference",
      "ufTempDropPerLength",
      "ufCoolingCapacity",
      "ufHeatingCapacity",
      "ufHeatFlowRate",
      "ufMassFlow",
      "ufVolumeFlow",
      "ufPower",
      "ufDiameter",
      "ufLength",
      "ufRoughness",
      "ufVelocity",
      "ufDensity",
      "ufSpecificVolume",
      "ufSpecificEntropy",
      "ufSpecificEnthalpy",
      "ufSpecificHeatCapacity",
      "ufVolume",
      "ufArea",
      "ufRotationalSpeed",
      "ufMass",
      "ufHeatEnergy",
      "ufElectricEnergy",
      "ufCapacityFlow",
      "ufThermalConductivity",
      "ufDynamicViscosity",
      "ufKinematicViscosity",
      "ufHeatTransferCoefficient",
      "ufUAValue",
      "ufFlowCoefficient",
      "ufCOP",
      "ufEtaIs",
      "ufEtaVol",
      "ufEtaT",
      "ufCurrent",
      "ufMoistureCapacity",
      "ufAcidCapacity",
      "ufMinorPower",
      "ufMassFlux",
  };
};

// The conversion type of the entry of a dimensionless family, which is never converted.
inline constexpr TConvType CNoUnitConvType = 65535;

class TUnitConvFamily;

// How a pressure is measured: absolute, against the atmosphere (gauge) or as a difference.
// Engineers write psi as psia and psig, and mark a gauge pressure in any other unit with "(g)":
// bar(g), kPa(g); an absolute pressure in bar stays "bar", and a difference keeps the plain
// symbol.
enum class TPressureReference { prAbsolute, prGauge, prDifference };
// Symbol (a pressure unit's registry symbol) as it is written for a pressure of Reference.
std::string PressureUnitSymbol(const std::string& Symbol, TPressureReference Reference);

// Told, with the family as sender, when a family's selected unit or its digits change.
using TIndexChangedEvent = TMethodEvent<TUnitConvFamily&>;

// One selectable unit of one family, with the digits it is shown with.
class TUnitConv {
public:
  // SigDig 0 or less shows only MaxDec decimals; a negative MaxDec sets no limit of its own.
  TUnitConv(TConvType AConvType, int SigDig, int MaxDec, bool HasNoUnit);

  // The unit's symbol from the registry ("-" for the no-unit entry), optionally in brackets.
  std::string UnitString(bool AddBrackets) const;

  TConvType ConvType() const { return FConvType; }
  bool NoUnit() const { return FNoUnit; }
  void SetNoUnit(bool Value) { FNoUnit = Value; }
  int SignificantDigits() const { return FSignificantDigits; }
  void SetSignificantDigits(int Value) { FSignificantDigits = Value; }
  int MaxDecimals() const { return FMaxDecimals; }
  void SetMaxDecimals(int Value) { FMaxDecimals = Value; }
  // The registered description; "-" for the no-unit entry or a unit the registry does not know.
  std::string Description() const;

private:
  TConvType FConvType;
  bool FNoUnit;
  int FMaxDecimals;
  int FSignificantDigits;
};

// The units of one kind of quantity. Index 0 is the unit in which the program passes values.
class TUnitConvFamily {
public:
  // An empty family: no SI, selected or previous unit until units are added.
  TUnitConvFamily(std::string AFamilyName, bool IsVisible);
  ~TUnitConvFamily();
  TUnitConvFamily(const TUnitConvFamily&) = delete;
  TUnitConvFamily& operator=(const TUnitConvFamily&) = delete;

  // Appends a unit and returns its index; index 0 becomes the SI unit. With Default the unit
  // becomes the selected and the previous unit.
  int Add(std::unique_ptr<TUnitConv> Value, bool Default);
  int NumUnits() const;
  // The unit at Index; raises EListError outside the list.
  TUnitConv& Items(int Index) const;

  // Listeners are called in the order added; the same listener may be added twice.
  void AddUnitConvChangeNotification(TIndexChangedEvent OnNotify);
  // Removes the first listener equal to OnNotify, if any.
  void DeleteUnitConvChangeNotification(TIndexChangedEvent OnNotify);

  // Conversions never raise: a dimensionless entry passes the value unchanged, and a conversion
  // the registry refuses gives the missing-result marker -1E301.
  double SIToUnit(double ASIValue) const;
  double UnitToSI(double AValue) const;
  // From the previously selected unit to the selected one, for a field whose unit just changed.
  double ConvertToNewUnit(double ValueInOldUnit) const;
  // Between two units of the list; an index outside the list also gives -1E301.
  double Convert(int FromUnitIdx, int ToUnitIdx, double FromValue) const;

  // A value in the selected unit as text with the unit's significant digits and decimals.
  std::string UnitToString(double AValue, const TFormatSettings& Format) const;
  std::string SIToString(double ASIValue, const TFormatSettings& Format) const;
  // An SI value as text in the unit at UnitIdx. Raises EListError for an index outside the list
  // and EConversionError when the registry cannot convert (a dimensionless family).
  std::string SIToString(int UnitIdx, double ASIValue, const TFormatSettings& Format) const;

  // The symbol of the selected unit; "-" for a dimensionless entry or an unknown unit.
  std::string UnitString() const;
  // The symbol of the unit at UnitIdx; raises EListError for an index outside the list.
  std::string UnitString(int UnitIdx) const;
  // The index of the first unit of type AUnitConv; 0, the SI unit, when there is none.
  int IndexOfUnit(TConvType AUnitConv) const;
  // Sets one unit's digits; tells the listeners only when it is the selected unit. An index
  // outside the list is ignored.
  void SetDigitsAndDecimals(int Idx, int Digits, int Decimals);

  const std::string& FamilyName() const { return FFamilyName; }
  int SelectedUnitIdx() const { return FSelectedUnitIdx; }
  // Selects the unit at Value and tells the listeners, also when it is selected already. An
  // index outside the list changes nothing and tells nobody.
  void SetSelectedUnitIdx(int Value);
  std::string UnitDescription() const;
  // The selected unit's digits; writing tells the listeners. A negative significant-digit count
  // is ignored.
  int SignificantDigits() const;
  void SetSignificantDigits(int Value);
  int MaxDecimals() const;
  void SetMaxDecimals(int Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  const TUnitConv* SelectedUnit() const { return FSelectedUnit; }
  // A family of pressures writes its symbols for this reference (psia for an absolute pressure);
  // none: the registry's symbols as they are.
  void SetPressureReference(std::optional<TPressureReference> Value) { FPressureReference = Value; }
  std::optional<TPressureReference> PressureReference() const { return FPressureReference; }

private:
  void NotifyChange();

  std::vector<std::unique_ptr<TUnitConv>> FUnits;
  TUnitConv* FOldSelectedUnit = nullptr;
  TUnitConv* FSelectedUnit = nullptr;
  TUnitConv* FSIUnit = nullptr;
  int FSelectedUnitIdx = -1;
  int FOldIdx = -1;
  std::string FFamilyName;
  bool FVisible;
  std::optional<TPressureReference> FPressureReference;
  TMethodEventList<TUnitConvFamily&> FNotifications;
};

// The 43 families, one per TUnitConvFamilyType, built as the program starts them. The standard
// units must be registered first.
class TUnitFamilies {
public:
  TUnitFamilies();
  ~TUnitFamilies();
  TUnitFamilies(const TUnitFamilies&) = delete;
  TUnitFamilies& operator=(const TUnitFamilies&) = delete;

  TUnitConvFamily& GetUnitConvFamily(TUnitConvFamilyType FamilyType) const;
  // Puts Value in the place of the family and hands the replaced family back to the caller.
  std::unique_ptr<TUnitConvFamily> SetUnitConvFamily(TUnitConvFamilyType FamilyType,
                                                     std::unique_ptr<TUnitConvFamily> Value);
  int GetUnitIndex(TUnitConvFamilyType FamilyType) const;
  void SetUnitIndex(TUnitConvFamilyType FamilyType, int UnitIdx);
  int GetNumUnitsInFamily(TUnitConvFamilyType FamilyType) const;
  std::string GetFamilyName(TUnitConvFamilyType FamilyType) const;
  std::string GetUnitString(TUnitConvFamilyType FamilyType) const;
  std::string GetUnitDescription(TUnitConvFamilyType FamilyType) const;
  double UnitToSI(TUnitConvFamilyType FamilyType, double AValue) const;
  double SIToUnit(TUnitConvFamilyType FamilyType, double ASIValue) const;
  double ConvertToNewUnit(TUnitConvFamilyType FamilyType, double ValueInOldUnit) const;
  double Convert(TUnitConvFamilyType FamilyType, int FromUnitIdx, int ToUnitIdx, double FromValue) const;

private:
  struct TUnitDef;
  void AddFamily(TUnitConvFamilyType FamilyType, std::string_view FamilyName, bool Visible,
                 std::initializer_list<TUnitDef> Units);
  void AddNoUnitFamily(TUnitConvFamilyType FamilyType, std::string_view FamilyName, bool Visible);

  std::array<std::unique_ptr<TUnitConvFamily>, 43> FUnitFamilies;
};

// ---- significant-digit rounding and formatting ----

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed };

// X rounded to N significant digits, halves to even; Digits receives the number of digits
// before the decimal point (0 or less below 1). A value within 1E-12 of zero, or one that is not
// finite, comes back unchanged and Digits is left as it was.
double RoundToSignificantDigits(int N, int& Digits, double X);

// X with N significant digits but at most MaxDecimals decimals (N of 0 or less: MaxDecimals
// decimals), written with Format's decimal separator and no thousands separator. Precision is
// the most significant digits the text may hold at all; ffFixed falls back to the exponent form
// for values with more digits before the point.
std::string FormatSignificant(int N, int MaxDecimals, int Precision, TFloatFormat FloatFormat, double X,
                              const TFormatSettings& Format);

// FormatSignificant in fixed notation; a negative MaxDecimals sets no limit.
std::string FormatSignificantFixed(int N, int MaxDecimals, int Precision, double X, const TFormatSettings& Format);

} // namespace fp
