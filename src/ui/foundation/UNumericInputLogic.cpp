#include "ui/foundation/UNumericInputLogic.h"

#include <utility>

#include "model/UUserInteraction.h"
#include "ui/foundation/UViewUtilities.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"

namespace fp {

namespace {

bool IsFloatType(TDataType Type) {
  return Type == TDataType::dtDouble || Type == TDataType::dtReal || Type == TDataType::dtSingle;
}

constexpr char32_t Backspace = 8;

} // namespace

std::optional<char32_t> FilterNumericKey(char32_t Key, TDataType DataType, const TFormatSettings& Format) {
  const char32_t separator = static_cast<unsigned char>(Format.DecimalSeparator);
  const char32_t group = static_cast<unsigned char>(Format.ThousandSeparator);
  // The key that separates thousands where the user lives keeps that meaning: "1,500" typed in
  // English is fifteen hundred, not 1.5. The other of the two marks stands for the decimal one.
  if ((Key == U'.' || Key == U',') && Key != group)
    Key = separator;
  const bool accepted = Key == Backspace || Key == U'+' || Key == U'-' || (Key >= U'0' && Key <= U'9') ||
                        Key == U'E' || Key == U'e' || Key == separator || (Key == group && group != separator);
  if (!accepted)
    return std::nullopt;
  if ((Key == separator || Key == U'E' || Key == U'e') && !IsFloatType(DataType))
    return std::nullopt;
  return Key;
}

void TNumericInputLogic::Enter(const std::string& ShownText) {
  FHandler.StoreValue();
  FEnteredValueInSI = FHandler.ValueInSI();
  FEnteredStoredValue = FHandler.StoredValue();
  FEnteredText = ShownText;
  FEntered = true;
}

double TNumericInputLogic::GetValue(const std::string& Text) {
  double value = FHandler.Value();
  const std::optional<double> typed = Text.empty() ? std::optional<double>(FHandler.DefaultValueInSI())
                                                    : TryStrToTypedFloat(Text, ProgramFormatSettings());
  if (typed && *typed != value) {
    FHandler.RawSetValue(*typed);
    value = *typed;
  }
  return value;
}

bool TNumericInputLogic::Valid(double AValue, bool& Handled) {
  Handled = false;
  bool result = FHandler.Valid(AValue);
  if (result && FOnValidate) {
    FOnValidate(AValue, result);
    Handled = true;
  }
  return result;
}

void TNumericInputLogic::NotifyNumberRequired() {
  UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                           FHandler.RangeText() + "\n" +
                               TrFormat("A number is required here; the field keeps %s", {FHandler.Text()}));
}

std::string NotANumberMessage(const std::string& Text, const std::string& Range) {
  return TrFormat("%s is not a valid numeric input", {Text}) + "\n" + Range;
}

TNumericExit TNumericInputLogic::Exit(const std::string& Text) {
  const bool entered = std::exchange(FEntered, false);
  if (entered && Text == FEnteredText)
    return {};
  if (Text.empty() && FValueRequired) {
    const double kept = entered ? FEnteredValueInSI : FHandler.ValueInSI();
    FHandler.SetValueInSI(kept);
    NotifyNumberRequired();
    return {};
  }
  if (Text.empty()) {
    const double empty = FHandler.DefaultValueInSI();
    const bool emptyAllowed = FHandler.Validate() == TValidate::vaNone ||
                              (FHandler.MinInSI() <= empty && empty <= FHandler.MaxInSI());
    if (emptyAllowed) {
      FHandler.SetValue(empty);
    } else {
      // An empty value outside the limits would be "corrected" to a number just inside the data
      // type's range: the value the field had on entering stays instead.
      const double kept = entered ? FEnteredValueInSI : FHandler.ValueInSI();
      if (kept != empty)
        FHandler.SetValueInSI(kept);
      // The field did not take the emptying: the user hears which value it keeps.
      NotifyNumberRequired();
    }
    return {};
  }
  // A refused text left a second time unmended: the user has heard why once and went on to do
  // something else. The field shows the value it kept instead of saying the same again.
  if (const std::string refused = std::exchange(FRefusedText, std::string()); !refused.empty() && Text == refused) {
    FHandler.RestoreStoredValue(entered ? FEnteredStoredValue : FHandler.StoredValue());
    return {};
  }
  const TFormatSettings& format = ProgramFormatSettings();
  const std::optional<double> typed = TryStrToTypedFloat(Text, format);
  if (!typed) {
    // Which field refused the text and what it takes: a number too large for any field
    // (1.5e400) reads as no number too, and the user sees what to type instead.
    std::string message = NotANumberMessage(Text, FHandler.RangeText());
    // A thousands separator out of place was perhaps meant as the decimal one: say which is which.
    if (format.ThousandSeparator != format.DecimalSeparator && Text.find(format.ThousandSeparator) != std::string::npos)
      message += "\n" + TrFormat("Here \"%s\" separates thousands; decimals follow \"%s\".",
                                 {std::string(1, format.ThousandSeparator), std::string(1, format.DecimalSeparator)});
    // The value in force is the one shown again, as after a number outside the range: a refused
    // text left standing would read as the value the field has.
    FHandler.RestoreStoredValue(entered ? FEnteredStoredValue : FHandler.StoredValue());
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), message);
    FRefusedText = Text;
    return {.Refocus = true};
  }
  // A number outside the field's range (the empty-field marker among them) never becomes its
  // value: the engineer hears the field's range, and the field keeps what it held.
  if (FHandler.OutsideRange(*typed)) {
    const std::string unit = FHandler.UnitStr();
    const std::string shown = Trim(Text) + (unit == "-" ? std::string() : " " + unit);
    FHandler.RestoreStoredValue(entered ? FEnteredStoredValue : FHandler.StoredValue());
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             FHandler.RangeText() + "\n" +
                                 TrFormat("%s lies outside this range; the field keeps its value.", {shown}));
    FRefusedText = Text;
    return {.Refocus = true};
  }
  const double value = GetValue(Text);
  if (value == FHandler.DefaultValueInSI())
    return {.FireExit = true, .ClearText = true};
  bool handled = false;
  if (Valid(value, handled)) {
    FHandler.SetValue(value);
    if (FHandler.ValueChanged())
      return {.FireExit = true};
    // A number the program counts as the one the field held (1e-30 against 0) is not told to the
    // screen, so the field keeps the value the calculation has: otherwise the next reading of
    // the fields puts a value into the project that nobody entered there.
    if (entered)
      FHandler.RestoreStoredValue(FEnteredStoredValue);
    return {};
  }
  if (handled)
    return {};
  if (FHandler.Validate() == TValidate::vaMessage)
    return {.Refocus = true};
  return {.FireExit = true};
}

} // namespace fp
