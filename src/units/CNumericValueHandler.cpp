#include "units/CNumericValueHandler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "properties/CRefrigWrapper.h"
#include "properties/UMath.h"
#include "properties/UMessageFormat.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

struct TRange {
  double Min;
  double Max;
};

TRange DataTypeRange(TDataType Type) {
  switch (Type) {
  case TDataType::dtByte:
    return {0.0, 255.0};
  case TDataType::dtInteger:
    return {-32768.0, 32767.0};
  case TDataType::dtLongint:
    return {-2147483647.0, 2147483647.0};
  case TDataType::dtReal:
    return {-1.7E38, 1.7E38};
  case TDataType::dtShortint:
    return {-128.0, 127.0};
  case TDataType::dtSingle:
    // The single-precision constant, as the value of a single-precision field can reach.
    return {-static_cast<double>(3.4E38F), static_cast<double>(3.4E38F)};
  case TDataType::dtWord:
    return {0.0, 65535.0};
  case TDataType::dtDouble:
    break;
  }
  return {-1E200, 1E200};
}

// A saturation maximum without a temperature is lowered by 5 % at a time, this many times at
// most (to 0.6 % of where it started).
constexpr int MaxReductions = 100;
constexpr double ReductionFactor = 0.95;

// Kelvin of degrees Celsius.

} // namespace

// ---- the value handler ----

TNumericValueHandler::TNumericValueHandler(TTextChangeEvent OnTextChange,
                                           TUnitController::TFreeNotifyEvent OwnerFreeNotify)
    : FOnTextChange(std::move(OnTextChange)), FOwnerFreeNotify(OwnerFreeNotify), FDefaultTextHint(tr("Default")) {
  UpdateText();
}

TNumericValueHandler::~TNumericValueHandler() { Unbind(); }

std::unique_ptr<TNumericValueHandler> CreateNumericValueHandler(TUnitController* AController,
                                                                TUnitConvFamilyType AFamily) {
  auto handler = std::make_unique<TNumericValueHandler>();
  handler->SetUnitController(AController);
  handler->SetUnitFamily(AFamily);
  return handler;
}

bool TNumericValueHandler::IsFloatType() const {
  return FDataType == TDataType::dtDouble || FDataType == TDataType::dtReal || FDataType == TDataType::dtSingle;
}

bool TNumericValueHandler::HasUnits() const {
  return FUnitController != nullptr && FUnitConvFamily != TUnitConvFamilyType::ufNumber;
}

TUnitConvFamily& TNumericValueHandler::Family() const {
  return FUnitController->UnitFamilies().GetUnitConvFamily(FUnitConvFamily);
}

double TNumericValueHandler::SIToDisplayUnit(double AValue) const {
  return HasUnits() ? Family().SIToUnit(AValue) : AValue;
}

double TNumericValueHandler::DisplayUnitToSI(double AValue) const {
  return HasUnits() ? Family().UnitToSI(AValue) : AValue;
}

double TNumericValueHandler::ToStoredValue(double AValue) { return AValue; }
double TNumericValueHandler::FromStoredValue(double AValue) { return AValue; }

std::string TNumericValueHandler::FormatDisplayValue(double AValue) const {
  const TFormatSettings& format = ProgramFormatSettings();
  if (IsFloatType()) {
    const int extra = FAddOneToPrecision ? 1 : 0;
    // No significant digits means decimals only; one more of them is still none.
    const int significant = FSignificantDigits > 0 ? FSignificantDigits + extra : FSignificantDigits;
    const TFloatFormat style = FNumericType == TNumericType::ntFixed      ? TFloatFormat::ffFixed
                               : FNumericType == TNumericType::ntExponent ? TFloatFormat::ffExponent
                                                                          : TFloatFormat::ffGeneral;
    return FormatSignificant(significant, FDecimals + extra, FDigits + extra, style, AValue, format);
  }
  // Whole numbers; a value beyond the 64-bit integers (only a value the data type's limits have
  // not reached yet) is written without rounding it into one.
  if (!std::isfinite(AValue) || std::fabs(AValue) >= 9.2e18)
    return FloatToStrFixed(AValue, 0, format);
  return std::to_string(Round(AValue));
}

void TNumericValueHandler::UpdateText() {
  if (FValueInSI != FDefaultValueInSI)
    FText = FormatDisplayValue(SIToDisplayUnit(FromStoredValue(FValueInSI)));
  else
    FText.clear();
  if (FOnTextChange)
    FOnTextChange(*this);
}

// ---- limits ----

double TNumericValueHandler::GetMax() { return SIToDisplayUnit(FromStoredValue(FMaxInSI)); }
double TNumericValueHandler::GetMin() { return SIToDisplayUnit(FromStoredValue(FMinInSI)); }
double TNumericValueHandler::MinInSI() { return FromStoredValue(FMinInSI); }
double TNumericValueHandler::MaxInSI() { return FromStoredValue(FMaxInSI); }

void TNumericValueHandler::ApplyDataTypeLimits() {
  const TRange range = DataTypeRange(FDataType);
  if (FMinInSI < range.Min || FMinInSI > range.Max)
    FMinInSI = range.Min;
  if (FMaxInSI < range.Min || FMaxInSI > range.Max)
    FMaxInSI = range.Max;
  if (!(FValueInSI >= range.Min && FValueInSI <= range.Max))
    FValueInSI = 0.0;
  KeepLimitsInSpan();
}

TSpan TNumericValueHandler::StoredSpan() const { return QuantitySpan(FUnitConvFamily); }

void TNumericValueHandler::KeepLimitsInSpan() {
  if (!FQuantityLimits)
    return;
  const TSpan span = StoredSpan();
  FMinInSI = std::clamp(FMinInSI, span.Min, span.Max);
  FMaxInSI = std::clamp(FMaxInSI, span.Min, span.Max);
}

void TNumericValueHandler::SetQuantityLimits(bool Value) {
  if (Value == FQuantityLimits)
    return;
  FQuantityLimits = Value;
  KeepLimitsInSpan();
  UpdateText();
}

void TNumericValueHandler::SetMinInSI(double Value) {
  const double stored = ToStoredValue(Value);
  if (SameValue(stored, FMinInSI))
    return;
  FMinInSI = stored;
  ApplyDataTypeLimits();
  if (FMinInSI > FMaxInSI)
    FMinInSI = FMaxInSI;
  if (!(FValueInSI >= FMinInSI))
    FValueInSI = FMinInSI;
  UpdateText();
}

void TNumericValueHandler::SetMaxInSI(double Value) {
  const double stored = ToStoredValue(Value);
  if (SameValue(stored, FMaxInSI))
    return;
  FMaxInSI = stored;
  ApplyDataTypeLimits();
  if (FMaxInSI < FMinInSI)
    FMaxInSI = FMinInSI;
  if (!(FValueInSI <= FMaxInSI))
    FValueInSI = FMaxInSI;
  UpdateText();
}

void TNumericValueHandler::SetMin(double Value) { SetMinInSI(DisplayUnitToSI(Value)); }
void TNumericValueHandler::SetMax(double Value) { SetMaxInSI(DisplayUnitToSI(Value)); }

void TNumericValueHandler::SetMinMax(double AMin, double AMax) {
  SetMinMaxInSI(DisplayUnitToSI(AMin), DisplayUnitToSI(AMax));
}

void TNumericValueHandler::SetMinMaxInSI(double AMinInSI, double AMaxInSI) {
  double lo = ToStoredValue(AMinInSI);
  double hi = ToStoredValue(AMaxInSI);
  if (hi < lo)
    std::swap(lo, hi);
  FMinInSI = lo;
  FMaxInSI = hi;
  ApplyDataTypeLimits();
  if (!(FValueInSI <= FMaxInSI))
    FValueInSI = FMaxInSI;
  if (!(FValueInSI >= FMinInSI))
    FValueInSI = FMinInSI;
  UpdateText();
}

// ---- the value ----

double TNumericValueHandler::Value() {
  if (FValueInSI == FDefaultValueInSI)
    return FDefaultValueInSI;
  return SIToDisplayUnit(FromStoredValue(FValueInSI));
}

void TNumericValueHandler::SetValue(double Value) {
  AssignValue(Value, Value == FDefaultValueInSI ? FDefaultValueInSI : ToStoredValue(DisplayUnitToSI(Value)));
}

void TNumericValueHandler::AssignValue(double Shown, double Stored) {
  if (!Valid(Shown))
    return;
  FValueInSI = Stored;
  UpdateText();
}

// The value in SI units is the one kept, not its way through the shown unit and back: that way
// moved it by a rounding error, and a screen that puts its conditions into its fields and reads
// them back at a recalculation then held other conditions in American units than in SI ones.
double TNumericValueHandler::ValueInSI() {
  return FValueInSI == FDefaultValueInSI ? FDefaultValueInSI : FromStoredValue(FValueInSI);
}

void TNumericValueHandler::SetValueInSI(double Value) {
  // The default is kept as the SI value it is, not converted, but it is checked against the
  // limits in the shown unit like any value: checked as if it were shown, a default of 10000 Pa
  // was 10000 bar in a field shown in bar and was corrected to the field's maximum.
  if (Value == FDefaultValueInSI)
    AssignValue(SIToDisplayUnit(Value), Value);
  else
    AssignValue(SIToDisplayUnit(Value), ToStoredValue(Value));
}

void TNumericValueHandler::RawSetValue(double AValue) {
  FValueInSI = AValue == FDefaultValueInSI ? AValue : ToStoredValue(DisplayUnitToSI(AValue));
}

void TNumericValueHandler::RestoreStoredValue(double AStoredValue) {
  FValueInSI = AStoredValue;
  UpdateText();
}

void TNumericValueHandler::StoreValue() { FOldValue = FValueInSI; }

namespace {

bool LimitsSomething(double Limit) { return IsDefined(Limit) && std::isfinite(Limit); }

std::string LimitText(double Value, const std::string& Unit) {
  const std::string text = FormatSignificant(4, 6, 12, TFloatFormat::ffGeneral, Value, ProgramFormatSettings());
  return Unit.empty() || Unit == "-" ? text : text + " " + Unit;
}

} // namespace

std::string RangeSentence(const std::string& Field, double Min, double Max, const std::string& Unit) {
  return TrFormat("%s must lie between %s and %s.", {Field, LimitText(Min, Unit), LimitText(Max, Unit)});
}

bool TNumericValueHandler::IsNoNumber(double AValue) const {
  return AValue == NoValueMarker || !std::isfinite(AValue) || DisplayUnitToSI(AValue) == NoValueMarker;
}

bool TNumericValueHandler::OutsideRange(double AValue) {
  if (IsNoNumber(AValue))
    return true;
  if (FValidate == TValidate::vaNone)
    return false;
  const double lo = GetMin();
  const double hi = GetMax();
  return (LimitsSomething(lo) && AValue < lo) || (LimitsSomething(hi) && AValue > hi);
}

std::string TNumericValueHandler::RangeText() {
  const std::string unit = UnitStr();
  const auto limit = [&unit](double Value) { return LimitText(Value, unit); };
  const std::string field = FFieldName.empty() ? tr("The value") : FFieldName;
  const double lo = GetMin();
  const double hi = GetMax();
  // A bound stored at 1e200 or beyond is the handler's way of having none, its own default range:
  // it is not told, as "-1E195 bar" would be. The stored bound decides, not its shown value: a
  // saturation field's highest pressure may have no temperature of its own (the shown maximum
  // is searched below it), and its upper limit is told all the same.
  const bool saysLo = LimitsSomething(lo) && std::abs(FMinInSI) < 1e200;
  const bool saysHi = LimitsSomething(hi) && std::abs(FMaxInSI) < 1e200;
  if (FValidate == TValidate::vaNone || (!saysLo && !saysHi))
    return TrFormat("%s must be a number.", {field});
  if (!saysHi)
    return TrFormat("%s must be at least %s.", {field, limit(lo)});
  if (!saysLo)
    return TrFormat("%s must be at most %s.", {field, limit(hi)});
  return RangeSentence(field, lo, hi, unit);
}

bool TNumericValueHandler::ValueChanged() const { return !SameValue(FValueInSI, FOldValue); }

bool TNumericValueHandler::Valid(double AValue) {
  // While an input is corrected, the correction is the value.
  if (FValidate == TValidate::vaNone || FCorrecting)
    return true;
  const double lo = GetMin();
  double hi = GetMax();
  if (lo <= AValue && AValue <= hi)
    return true;
  // Limits that are no numbers (a saturation maximum without a temperature) limit nothing.
  if (!IsDefined(lo) || !IsDefined(hi) || !std::isfinite(lo) || !std::isfinite(hi))
    return true;

  if (FValidate == TValidate::vaMessage && FOnValidationMessage)
    // The field's name, where it has one, says which field the range is of.
    FOnValidationMessage(*this, (FFieldName.empty() ? std::string() : FFieldName + ":\n") +
                                    TrFormat("Value = %s", {DisplayValueAndUnit(AValue)}) + "\n" +
                                    TrFormat("Value must be between %s and %s",
                                             {DisplayValueAndUnit(lo), DisplayValueAndUnit(hi)}));

  double step = 0.0;
  if (FNumericType == TNumericType::ntFixed) {
    step = std::pow(10.0, -static_cast<double>(FDecimals));
  } else if (IsFloatType()) {
    const auto digits = [this](double Y) {
      return std::fabs(Y) <= FuzzTolerance ? std::max(FSignificantDigits, 1)
                                           : static_cast<int>(std::floor(std::log10(std::fabs(Y)))) + 1;
    };
    const double range = hi - lo;
    step = range / std::pow(10.0, std::max(digits(range), digits(hi)));
  }
  if (hi - lo < step) {
    SetMax(lo + 2.0 * step);
    hi = GetMax();
  }
  FCorrecting = true;
  struct TRelease {
    bool& Flag;
    ~TRelease() { Flag = false; }
  } release{FCorrecting};
  SetValue(AValue < lo ? lo + step : hi - step);
  return false;
}

// ---- format settings ----

void TNumericValueHandler::SetValidate(TValidate Value) {
  if (Value == FValidate)
    return;
  FValidate = Value;
  if (Value != TValidate::vaNone && (FValueInSI < FMinInSI || FValueInSI > FMaxInSI)) {
    FValueInSI = FMinInSI;
    UpdateText();
  }
}

void TNumericValueHandler::SetDataType(TDataType Value) {
  FDataType = Value;
  if (!IsFloatType())
    FNumericType = TNumericType::ntGeneral;
  ApplyDataTypeLimits();
  UpdateText();
}

void TNumericValueHandler::SetNumericType(TNumericType Value) {
  if (!IsFloatType()) {
    FNumericType = TNumericType::ntGeneral;
    return;
  }
  if (Value == FNumericType)
    return;
  FNumericType = Value;
  UpdateText();
}

template <class T>
void TNumericValueHandler::ChangeFormat(T& Field, T Value) {
  if (Value == Field)
    return;
  Field = Value;
  UpdateText();
}

void TNumericValueHandler::SetDecimals(std::uint16_t Value) { ChangeFormat(FDecimals, Value); }
void TNumericValueHandler::SetDigits(std::uint16_t Value) { ChangeFormat(FDigits, Value); }
void TNumericValueHandler::SetSignificantDigits(std::int32_t Value) { ChangeFormat(FSignificantDigits, Value); }
void TNumericValueHandler::SetAddOneToPrecision(bool Value) { ChangeFormat(FAddOneToPrecision, Value); }

void TNumericValueHandler::SetDefaultValueInSI(double Value) {
  FDefaultValueInSI = Value;
  UpdateText();
}

// ---- texts ----

std::string TNumericValueHandler::DisplayValue() {
  if (FValueInSI == FDefaultValueInSI)
    return {};
  return FormatDisplayValue(Value());
}

std::string TNumericValueHandler::DisplayValue(double AValue) { return FormatDisplayValue(AValue); }

std::string TNumericValueHandler::DisplayValueAndUnit() {
  const std::string value = DisplayValue();
  if (value.empty())
    return value;
  const std::string unit = UnitStr();
  return unit == "-" ? value : value + " " + unit;
}

std::string TNumericValueHandler::DisplayValueAndUnit(double AValue) {
  const std::string unit = UnitStr();
  const std::string value = FormatDisplayValue(AValue);
  return unit == "-" ? value : value + " " + unit;
}

std::string TNumericValueHandler::DisplaySIValue(double AValueInSI) {
  SetValueInSI(AValueInSI);
  return DisplayValue();
}

std::string TNumericValueHandler::DisplaySIValueAndUnit(double AValueInSI) {
  SetValueInSI(AValueInSI);
  return DisplayValueAndUnit();
}

std::string TNumericValueHandler::SIValueToText(double AValueInSI) {
  SetValueInSI(AValueInSI);
  return FText;
}

std::string TNumericValueHandler::SIValueToUnitText(double AValueInSI) {
  SetValueInSI(AValueInSI);
  return " [" + UnitStr() + "] = " + FText;
}

std::string TNumericValueHandler::Hint() {
  const std::string unit = UnitStr();
  const std::string unitPart = unit == "-" ? std::string() : " " + unit;
  return TrFormat("Minimum value = %s", {FormatDisplayValue(Min()) + unitPart}) + "\n" +
         TrFormat("Maximum value = %s", {FormatDisplayValue(Max()) + unitPart});
}

std::string TNumericValueHandler::TextHint() {
  if (FDefaultValueInSI >= FDefaultLimit)
    return FormatDisplayValue(SIToDisplayUnit(FromStoredValue(FDefaultValueInSI)));
  return FDefaultTextHint;
}

std::string TNumericValueHandler::UnitStr() const {
  if (!HasUnits())
    return "-";
  const TUnitConvFamily& family = Family();
  const TUnitConv* unit = family.SelectedUnit();
  if (FGauge && family.PressureReference() && unit != nullptr && !unit->NoUnit())
    return PressureUnitSymbol(unit->UnitString(false), TPressureReference::prGauge);
  return family.UnitString();
}

std::string TNumericValueHandler::UnitDescription() const {
  return HasUnits() ? Family().UnitDescription() : std::string();
}

std::string TNumericValueHandler::UnitFamilyName() const { return HasUnits() ? Family().FamilyName() : std::string(); }

std::string TNumericValueHandler::FamilyAndUnit() const { return UnitFamilyName() + " [" + UnitStr() + "]"; }

// ---- unit binding ----

void TNumericValueHandler::Unbind() {
  if (FUnitController == nullptr)
    return;
  Family().DeleteUnitConvChangeNotification(TIndexChangedEvent::Of<&TNumericValueHandler::UnitChanged>(this));
  FUnitController->DeleteUnitHandlerFreeNotification(
      TUnitController::TFreeNotifyEvent::Of<&TNumericValueHandler::UnitControllerFreed>(this));
  // The owner's listener must not outlive the owner in a controller the handler has left.
  if (FOwnerFreeNotify)
    FUnitController->DeleteUnitHandlerFreeNotification(FOwnerFreeNotify);
  FUnitController = nullptr;
}

void TNumericValueHandler::SetUnitController(TUnitController* Value) {
  Unbind();
  FUnitController = Value;
  if (Value == nullptr)
    return;
  if (FOwnerFreeNotify)
    Value->AddUnitHandlerFreeNotification(FOwnerFreeNotify);
  Value->AddUnitHandlerFreeNotification(
      TUnitController::TFreeNotifyEvent::Of<&TNumericValueHandler::UnitControllerFreed>(this));
  ApplyUnitFormat();
  Family().AddUnitConvChangeNotification(TIndexChangedEvent::Of<&TNumericValueHandler::UnitChanged>(this));
  UpdateText();
}

void TNumericValueHandler::SetUnitFamily(TUnitConvFamilyType Value) {
  if (Value == FUnitConvFamily)
    return;
  if (FUnitController != nullptr) {
    const auto listener = TIndexChangedEvent::Of<&TNumericValueHandler::UnitChanged>(this);
    Family().DeleteUnitConvChangeNotification(listener);
    FUnitConvFamily = Value;
    Family().AddUnitConvChangeNotification(listener);
    ApplyUnitFormat();
  } else {
    FUnitConvFamily = Value;
  }
  KeepLimitsInSpan();
  UpdateText();
}

void TNumericValueHandler::ApplyUnitFormat() {
  if (!HasUnits())
    return;
  const TUnitConv* unit = Family().SelectedUnit();
  if (unit == nullptr)
    return;
  // The unit's digits rule over whatever the owner set.
  if (unit->MaxDecimals() < 0) {
    FNumericType = TNumericType::ntGeneral;
    FDecimals = 2;
  } else {
    FNumericType = TNumericType::ntFixed;
    FDecimals = static_cast<std::uint16_t>(unit->MaxDecimals());
  }
  FSignificantDigits = unit->SignificantDigits();
}

void TNumericValueHandler::UnitChanged(TUnitConvFamily&) {
  if (FUnitController == nullptr)
    return;
  ApplyUnitFormat();
  UpdateText();
}

// The controller is being destroyed; its families still exist while it tells its listeners.
void TNumericValueHandler::UnitControllerFreed(TUnitController&) { Unbind(); }

void TNumericValueHandler::Notification(const TUnitController& AComponent, TOperation Operation) {
  if (Operation != TOperation::opRemove || &AComponent != FUnitController)
    return;
  Unbind();
  UpdateText();
}

// ---- the saturation handler ----

namespace {

// The pressure itself stands for its dew temperature: a field switched between the two still
// gives back the temperature it was given.
TSaturationInputType TemperatureKind(TSaturationInputType Type) {
  return Type == TSaturationInputType::siPressure ? TSaturationInputType::siTDew : Type;
}

} // namespace

TSaturationPressureHandler::TSaturationPressureHandler(TTextChangeEvent OnTextChange,
                                                       TUnitController::TFreeNotifyEvent OwnerFreeNotify)
    : TNumericValueHandler(std::move(OnTextChange), OwnerFreeNotify) {
  SetUnitFamily(TUnitConvFamilyType::ufTemperature);
}

double TSaturationPressureHandler::SaturationTemperature(double P) {
  switch (FSaturationInputType) {
  case TSaturationInputType::siTMid:
    return FRefrigerant->TMiddleP(P);
  case TSaturationInputType::siTBub:
    return FRefrigerant->TBubP(P);
  case TSaturationInputType::siTDew:
  case TSaturationInputType::siPressure:
    break;
  }
  return FRefrigerant->TDewP(P);
}

double TSaturationPressureHandler::SaturationPressure(double T) {
  switch (FSaturationInputType) {
  case TSaturationInputType::siTMid:
    return FRefrigerant->PTMiddle(T);
  case TSaturationInputType::siTBub:
    return FRefrigerant->PBubT(T);
  case TSaturationInputType::siTDew:
  case TSaturationInputType::siPressure:
    break;
  }
  return FRefrigerant->PDewT(T);
}

double TSaturationPressureHandler::FromStoredValue(double AValue) {
  if (FRefrigerant == nullptr || FSaturationInputType == TSaturationInputType::siPressure)
    return AValue;
  return SaturationTemperature(AValue);
}

double TSaturationPressureHandler::ToStoredValue(double AValue) {
  if (FRefrigerant == nullptr || FSaturationInputType == TSaturationInputType::siPressure)
    return AValue;
  return SaturationPressure(AValue);
}

double TSaturationPressureHandler::GetMax() {
  // Near the critical point the property routines may have no saturation temperature; the
  // highest pressure with one is shown, and the stored maximum stays as it is.
  const double t = HighestSaturation([this](double P) { return FromStoredValue(P); });
  if (!IsDefined(t))
    return UndefinedValue;
  return SIToDisplayUnit(t);
}

double TSaturationPressureHandler::HighestSaturation(const std::function<double(double)>& Temperature) const {
  double pMax = FMaxInSI;
  double t = Temperature(pMax);
  for (int i = 0; t < 0.0 && i < MaxReductions; ++i) {
    pMax *= ReductionFactor;
    t = Temperature(pMax);
  }
  return t < 0.0 ? UndefinedValue : t;
}

bool TSaturationPressureHandler::DewTemperatureLimits(double& TMin, double& TMax) {
  if (FRefrigerant == nullptr)
    return false;
  TMin = FRefrigerant->TDewP(FMinInSI);
  TMax = HighestSaturation([this](double P) { return FRefrigerant->TDewP(P); });
  return TMin > 0.0 && IsDefined(TMax) && TMin <= TMax;
}

double TSaturationPressureHandler::GetMin() { return TNumericValueHandler::GetMin(); }

void TSaturationPressureHandler::SetSaturationInputType(TSaturationInputType Value) {
  if (Value == FSaturationInputType)
    return;
  FSaturationInputType = Value;
  SetUnitFamily(Value == TSaturationInputType::siPressure ? TUnitConvFamilyType::ufPressure
                                                          : TUnitConvFamilyType::ufTemperature);
  UpdateText();
}

void TSaturationPressureHandler::SetRefrigerant(TRefrigWrapper* Value) {
  TRefrigWrapper* previous = FRefrigerant;
  FRefrigerant = Value;
  if (Value == nullptr)
    return;
  // 10 kPa below the critical pressure and the top of the range, 1 Pa above the bottom.
  FMaxInSI = std::min(Value->PMax() - 10000.0, Value->PCK() - 10000.0);
  FMinInSI = Value->PMin() + 1.0;
  KeepLimitsInSpan();
  // The temperature is what a change of refrigerant keeps, also while the field shows a pressure:
  // the new refrigerant's saturation pressure of it, not its figure read as pascals.
  if (previous != nullptr)
    HoldTemperature(SaturationPressure(FTemperatureInC + ZeroCelsius));
  if (!(FValueInSI >= FMinInSI && FValueInSI <= FMaxInSI))
    FValueInSI = (FMinInSI + FMaxInSI) / 2.0;
  UpdateText();
}

TSpan TSaturationPressureHandler::StoredSpan() const {
  return FRefrigerant != nullptr ? QuantitySpan(TUnitConvFamilyType::ufPressure) : TNumericValueHandler::StoredSpan();
}

void TSaturationPressureHandler::SetPressureValueInSI(double Value) {
  if (Value == FValueInSI)
    return;
  FValueInSI = Value;
  UpdateText();
}

double TSaturationPressureHandler::TemperatureInC() {
  if (FRefrigerant == nullptr)
    return FTemperatureInC;
  // The temperature given is given back while the pressure is the one it gave: the way back
  // through the pressure solves for the temperature and lands a few digits beside it, so every
  // reading and writing of the field (each recalculation reads the conditions) would move it.
  if (FValueInSI == FHeldPressure && TemperatureKind(FSaturationInputType) == TemperatureKind(FHeldType) &&
      FRefrigerant == FHeldRefrigerant)
    return FTemperatureInC;
  return SaturationTemperature(FValueInSI) - ZeroCelsius;
}

void TSaturationPressureHandler::SetTemperatureInC(double Value) {
  FTemperatureInC = Value;
  // The saturation pressure whatever the field shows: shown as a pressure, the stored value is
  // still the pressure, not the temperature's figure.
  if (FRefrigerant != nullptr)
    HoldTemperature(SaturationPressure(Value + ZeroCelsius));
  UpdateText();
}

void TSaturationPressureHandler::HoldTemperature(double Pressure) {
  FValueInSI = Pressure;
  FHeldPressure = FValueInSI;
  FHeldType = FSaturationInputType;
  FHeldRefrigerant = FRefrigerant;
}

std::string TSaturationPressureHandler::DesignText() const { return FormatDisplayValue(FTemperatureInC); }

} // namespace fp
