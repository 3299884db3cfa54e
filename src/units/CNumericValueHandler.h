#pragma once
// The model behind every numeric field the engineer types into or reads: one value kept in SI
// units with its limits, data type, number format and unit family. It shows the value in the
// user's selected unit with that unit's digits, corrects input outside the limits (telling the
// user through a callback where the field asks for it) and tells its owner whenever the text
// changes. The saturation variant keeps a pressure but shows it as the refrigerant's dew, mean
// or bubble temperature, so that the engineer can think in evaporating temperatures.
//
// Everything runs on the main thread; listeners and callbacks run inside the changing call.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "units/CUnitController.h"
#include "units/CUnitFamily.h"
#include "units/UQuantitySpan.h"

namespace fp {

class TRefrigWrapper;

// What happens to input outside the limits: corrected with a message, corrected silently, or
// taken as it is.
enum class TValidate { vaMessage, vaSilent, vaNone };
// The text format of floating-point values.
enum class TNumericType { ntGeneral, ntExponent, ntFixed };
// The type of the value; it sets hard limits, and the integer types show whole numbers.
enum class TDataType { dtByte, dtDouble, dtInteger, dtLongint, dtReal, dtShortint, dtSingle, dtWord };
// What a saturation field shows of its pressure.
enum class TSaturationInputType { siTDew, siTMid, siTBub, siPressure };
// What happened to a component another one refers to.
enum class TOperation { opInsert, opRemove };

// The value that marks a field without a value (and the initial default value).
inline constexpr double NoValueMarker = -1E308;

class TNumericValueHandler;

// "<Field> must lie between <Min> and <Max>." as every field tells its range: the limits with four
// significant digits, each followed by Unit unless it is empty or "-".
std::string RangeSentence(const std::string& Field, double Min, double Max, const std::string& Unit);

// Told after every update of the text, with the handler as sender.
using TTextChangeEvent = std::function<void(TNumericValueHandler& Sender)>;
// Shows the user why an input was corrected (an error message with an OK button).
using TValidationMessageEvent = std::function<void(TNumericValueHandler& Sender, const std::string& Message)>;

class TNumericValueHandler {
public:
  // OwnerFreeNotify is the owning control's listener for the end of a unit controller: the
  // handler registers it with every controller it is bound to (and takes it back when it leaves
  // one), so that the control hears of the end and can pass it on to Notification. Both may be
  // empty.
  explicit TNumericValueHandler(TTextChangeEvent OnTextChange = {},
                                TUnitController::TFreeNotifyEvent OwnerFreeNotify = {});
  virtual ~TNumericValueHandler();
  TNumericValueHandler(const TNumericValueHandler&) = delete;
  TNumericValueHandler& operator=(const TNumericValueHandler&) = delete;

  // Both limits in the shown unit, or in shown SI units; swapped when the maximum is the smaller.
  void SetMinMax(double AMin, double AMax);
  void SetMinMaxInSI(double AMinInSI, double AMaxInSI);
  // Stores a value given in the shown unit without checks, text update or notification.
  void RawSetValue(double AValue);
  // The value as the handler keeps it (a pressure for a saturation field), and putting back one
  // it kept before, without checks, and showing it.
  double StoredValue() const { return FValueInSI; }
  void RestoreStoredValue(double AStoredValue);
  // Remembers the value, so that ValueChanged can tell whether the user changed it since.
  void StoreValue();
  bool ValueChanged() const;
  // The value (or AValue, in the shown unit) as text; the no-value marker shows as empty text.
  std::string DisplayValue();
  std::string DisplayValue(double AValue);
  // The same followed by " " and the unit symbol (none for "-").
  std::string DisplayValueAndUnit();
  std::string DisplayValueAndUnit(double AValue);
  // Take AValueInSI as the value (validated, with the text notification), then show it.
  std::string DisplaySIValue(double AValueInSI);
  std::string DisplaySIValueAndUnit(double AValueInSI);
  std::string SIValueToText(double AValueInSI);
  // " [<unit>] = <text>".
  std::string SIValueToUnitText(double AValueInSI);
  // The owning control passes on that a component goes: when it is the unit controller, the
  // handler forgets it and shows the value without units.
  void Notification(const TUnitController& AComponent, TOperation Operation);
  // True when AValue (in the shown unit) lies within the limits; otherwise the value is
  // corrected to just inside the limit it passed (with a message for vaMessage) and the answer
  // is false. vaNone takes everything.
  virtual bool Valid(double AValue);

  TUnitController* UnitController() const { return FUnitController; }
  // Binds the handler to a controller (nullptr: none): the text then follows the selected unit
  // of the family and its digits.
  void SetUnitController(TUnitController* Value);
  TUnitConvFamilyType UnitFamily() const { return FUnitConvFamily; }
  void SetUnitFamily(TUnitConvFamilyType Value);
  // The limits of a field the engineer types into stay inside the span of its quantity
  // (QuantitySpan), which is also what a project file may hold: a limit beyond it, or none (the
  // data type's), becomes the span's bound, so that every value the field takes is read back. A
  // handler that shows values worked out leaves it off: a figure is shown as it came.
  bool QuantityLimits() const { return FQuantityLimits; }
  void SetQuantityLimits(bool Value);
  TDataType DataType() const { return FDataType; }
  void SetDataType(TDataType Value);
  TNumericType NumericType() const { return FNumericType; }
  void SetNumericType(TNumericType Value);
  std::uint16_t Decimals() const { return FDecimals; }
  void SetDecimals(std::uint16_t Value);
  std::uint16_t Digits() const { return FDigits; }
  void SetDigits(std::uint16_t Value);
  std::int32_t SignificantDigits() const { return FSignificantDigits; }
  void SetSignificantDigits(std::int32_t Value);
  bool AddOneToPrecision() const { return FAddOneToPrecision; }
  void SetAddOneToPrecision(bool Value);
  // The value in the selected unit; the no-value marker stays the marker.
  double Value();
  void SetValue(double Value);
  // The shown quantity in SI units.
  double ValueInSI();
  void SetValueInSI(double Value);
  // The limits in the selected unit.
  double Min() { return GetMin(); }
  void SetMin(double Value);
  double Max() { return GetMax(); }
  void SetMax(double Value);
  // The limits of the shown quantity in SI units.
  double MinInSI();
  void SetMinInSI(double Value);
  double MaxInSI();
  void SetMaxInSI(double Value);
  TValidate Validate() const { return FValidate; }
  void SetValidate(TValidate Value);
  double DefaultValueInSI() const { return FDefaultValueInSI; }
  void SetDefaultValueInSI(double Value);
  double DefaultLimit() const { return FDefaultLimit; }
  void SetDefaultLimit(double Value) { FDefaultLimit = Value; }
  const std::string& DefaultTextHint() const { return FDefaultTextHint; }
  void SetDefaultTextHint(const std::string& Value) { FDefaultTextHint = Value; }
  const TValidationMessageEvent& OnValidationMessage() const { return FOnValidationMessage; }
  void SetOnValidationMessage(TValidationMessageEvent Value) { FOnValidationMessage = std::move(Value); }

  const std::string& Text() const { return FText; }
  // The name of the field the engineer reads beside it ("Useful superheat"), for messages.
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Value) { FFieldName = Value; }
  // Whether AValue (in the shown unit) lies outside the limits; limits that are no numbers limit
  // nothing, and vaNone takes every value. The empty-field marker is outside every field's range.
  bool OutsideRange(double AValue);
  // Whether AValue (in the shown unit) is the empty-field marker, or no number at all.
  bool IsNoNumber(double AValue) const;
  // "<Field> must lie between <min> and <max>." with four significant digits and the unit.
  std::string RangeText();
  // "Minimum value = ..." and "Maximum value = ..." on two lines.
  std::string Hint();
  // The default value as text when it is one to show, else DefaultTextHint.
  std::string TextHint();
  // The selected unit's symbol; "-" without a controller or for ufNumber.
  std::string UnitStr() const;
  // A pressure measured against the atmosphere: its symbol is the gauge one (psig, bar(g)). Only
  // the symbol changes; the conversion of a pressure unit is a factor for gauge values too.
  bool Gauge() const { return FGauge; }
  void SetGauge(bool Value) { FGauge = Value; }
  std::string UnitDescription() const;
  std::string UnitFamilyName() const;
  // "<family> [<unit>]".
  std::string FamilyAndUnit() const;

protected:
  virtual double GetMax();
  virtual double GetMin();
  // Clamps the limits to the range of the data type, and with QuantityLimits to the span of the
  // stored quantity; a value outside the data type's range becomes 0.
  virtual void ApplyDataTypeLimits();
  // The span of the quantity the handler stores (that of its family here).
  virtual TSpan StoredSpan() const;
  // With QuantityLimits: the limits moved inside StoredSpan (the value is left as it is).
  void KeepLimitsInSpan();
  // Takes Stored as the value when Shown (the same in the shown unit) passes the limits.
  void AssignValue(double Shown, double Stored);
  // The stored quantity of a shown one and back (both SI); the same quantity here.
  virtual double ToStoredValue(double AValue);
  virtual double FromStoredValue(double AValue);

  double SIToDisplayUnit(double AValue) const;
  double DisplayUnitToSI(double AValue) const;
  std::string FormatDisplayValue(double AValue) const;
  void UpdateText();

  double FValueInSI = 0.0;
  double FOldValue = 0.0;
  double FMaxInSI = 1E200;
  double FMinInSI = -1E200;

private:
  bool IsFloatType() const;
  bool HasUnits() const;
  TUnitConvFamily& Family() const;
  void ApplyUnitFormat();
  // Stores a changed format setting and shows the value anew.
  template <class T>
  void ChangeFormat(T& Field, T Value);
  // Listeners of the family's unit changes and of the controller's end.
  void UnitChanged(TUnitConvFamily& Sender);
  void UnitControllerFreed(TUnitController& Sender);
  void Unbind();

  std::uint16_t FDecimals = 2;
  std::uint16_t FDigits = 12;
  TNumericType FNumericType = TNumericType::ntGeneral;
  TDataType FDataType = TDataType::dtDouble;
  TValidate FValidate = TValidate::vaSilent;
  bool FGauge = false;
  std::int32_t FSignificantDigits = 0;
  TUnitController* FUnitController = nullptr;
  TUnitConvFamilyType FUnitConvFamily = TUnitConvFamilyType::ufNumber;
  TTextChangeEvent FOnTextChange;
  TUnitController::TFreeNotifyEvent FOwnerFreeNotify;
  std::string FText;
  double FDefaultValueInSI = NoValueMarker;
  double FDefaultLimit = -1.0;
  std::string FDefaultTextHint;
  bool FAddOneToPrecision = false;
  bool FQuantityLimits = false;
  TValidationMessageEvent FOnValidationMessage;
  std::string FFieldName;
  // A correction of an input is running: the corrected value is taken as it is.
  bool FCorrecting = false;
};

// A handler bound to AController and showing AFamily.
std::unique_ptr<TNumericValueHandler> CreateNumericValueHandler(TUnitController* AController,
                                                                TUnitConvFamilyType AFamily);

// Keeps a pressure (Pa) and shows it as the refrigerant's dew, mean or bubble temperature, or as
// the pressure itself. The refrigerant wrapper is not owned and must outlive its use here.
class TSaturationPressureHandler : public TNumericValueHandler {
public:
  explicit TSaturationPressureHandler(TTextChangeEvent OnTextChange = {},
                                      TUnitController::TFreeNotifyEvent OwnerFreeNotify = {});

  TSaturationInputType SaturationInputType() const { return FSaturationInputType; }
  void SetSaturationInputType(TSaturationInputType Value);
  // Kept for the controls; the handler does not use it.
  TSaturationInputType PressureConvType() const { return FPressureConvType; }
  void SetPressureConvType(TSaturationInputType Value) { FPressureConvType = Value; }
  TRefrigWrapper* Refrigerant() const { return FRefrigerant; }
  // Takes the refrigerant's range as the limits; on a change of refrigerant the temperature
  // last set through TemperatureInC is kept and the pressure follows the new refrigerant.
  void SetRefrigerant(TRefrigWrapper* Value);
  double PressureValueInSI() const { return FValueInSI; }
  void SetPressureValueInSI(double Value);
  // The saturation temperature of the pressure in degrees Celsius (the dew temperature when the
  // pressure itself is shown); the temperature set, exactly, while nothing changed the pressure.
  double TemperatureInC();
  void SetTemperatureInC(double Value);
  // The temperature last set, as text.
  std::string DesignText() const;
  // The dew temperatures (K) of the lowest pressure and of the highest one that has a dew
  // temperature (searched as for the shown maximum); false without a refrigerant or when either
  // has none.
  bool DewTemperatureLimits(double& TMin, double& TMax);

protected:
  // The saturation temperature of the highest pressure that has one, as shown: the search lowers
  // the maximum by 5 % at a time, at most 100 times, and gives the no-result marker when it finds
  // none. The stored maximum stays as it is.
  double GetMax() override;
  double GetMin() override;
  // With a refrigerant the handler keeps a pressure, whatever it shows.
  TSpan StoredSpan() const override;
  double ToStoredValue(double AValue) override;
  double FromStoredValue(double AValue) override;

private:
  // The saturation temperature (K) of a pressure by the shown kind; the dew temperature for the
  // pressure itself.
  double SaturationTemperature(double P);
  double SaturationPressure(double T);
  // The temperature (K) Temperature gives for the highest stored pressure that has one: the
  // search lowers the maximum by 5 % at a time, at most 100 times; the no-result marker when none.
  double HighestSaturation(const std::function<double(double)>& Temperature) const;
  // Stores Pressure, the pressure of the temperature last set, noted with what it was worked out by.
  void HoldTemperature(double Pressure);

  TSaturationInputType FSaturationInputType = TSaturationInputType::siTDew;
  TRefrigWrapper* FRefrigerant = nullptr;
  double FTemperatureInC = -10.0;
  double FHeldPressure = std::numeric_limits<double>::quiet_NaN();
  TSaturationInputType FHeldType = TSaturationInputType::siTDew;
  const TRefrigWrapper* FHeldRefrigerant = nullptr;
  TSaturationInputType FPressureConvType = TSaturationInputType::siTDew;
};

} // namespace fp
