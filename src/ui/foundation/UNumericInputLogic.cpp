#include "ui/foundation/UNumericInputLogic.h"

#include <algorithm>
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
  if (Key == U'.' || Key == U',')
    Key = separator;
  const bool accepted = Key == Backspace || Key == U'+' || Key == U'-' || (Key >= U'0' && Key <= U'9') ||
                        Key == U'E' || Key == U'e' || Key == separator;
  if (!accepted)
    return std::nullopt;
  if ((Key == separator || Key == U'E' || Key == U'e') && !IsFloatType(DataType))
    return std::nullopt;
  return Key;
}

std::optional<double> ReadEnteredNumber(const std::string& Text) {
  return TryStrToTypedFloat(Text, ProgramFormatSettings());
}

// ---- the text as typed ----

void TTextAsTyped::Reset(std::u16string Shown) {
  FTyped = Shown;
  FShown = std::move(Shown);
  FKey.reset();
}

void TTextAsTyped::Edited(const std::u16string& Shown, std::size_t Cursor) {
  const std::size_t before = FShown.size();
  const std::size_t after = Shown.size();
  // What stayed before and behind the edit.
  std::size_t head = 0;
  while (head < before && head < after && FShown[head] == Shown[head])
    ++head;
  std::size_t tail = 0;
  while (tail < before - head && tail < after - head && FShown[before - 1 - tail] == Shown[after - 1 - tail])
    ++tail;
  // The edit ends at the cursor: beside the same character ("1..2") the comparison alone cannot
  // tell which of two is the one typed or deleted; the cursor can.
  if (Cursor <= after && after - Cursor <= before &&
      Shown.compare(Cursor, std::u16string::npos, FShown, before - (after - Cursor)) == 0) {
    tail = after - Cursor;
    head = std::min({head, Cursor, before - tail});
  }
  std::u16string typed = Shown.substr(head, after - head - tail);
  if (FKey && typed.size() == 1)
    typed = std::u16string(1, *FKey);
  FTyped = FTyped.substr(0, head) + typed + FTyped.substr(before - tail);
  FShown = Shown;
  FKey.reset();
}

std::u16string TTextAsTyped::Typed(const std::u16string& Shown) const { return Shown == FShown ? FTyped : Shown; }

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

std::string NotANumberMessage(const std::string& Typed, const std::string& Shown, const std::string& Range) {
  std::string message = TrFormat("%s is not a valid numeric input", {Typed}) + "\n" + Range;
  const TFormatSettings& format = ProgramFormatSettings();
  const std::string decimal(1, format.DecimalSeparator);
  if (Typed != Shown) {
    // The keys typed a mark that the field shows as the decimal separator: perhaps meant for
    // thousands.
    message += "\n" + TrFormat("Here a typed \".\" or \",\" is the decimal separator \"%s\"; thousands are typed "
                               "without a mark.",
                               {decimal});
  } else if (format.ThousandSeparator != format.DecimalSeparator &&
             (Shown.find(format.ThousandSeparator) != std::string::npos ||
              (format.ThousandMark != 0 && Shown.find(ThousandMarkText(format)) != std::string::npos))) {
    // A thousands mark out of place in pasted text was perhaps meant as the decimal one.
    message += "\n" + TrFormat("Here \"%s\" separates thousands; decimals follow \"%s\".",
                               {ThousandMarkText(format), decimal});
  }
  return message;
}

TNumericExit TNumericInputLogic::Exit(const std::string& Text, const std::string& Typed) {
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
  const std::optional<double> typed = ReadEnteredNumber(Text);
  if (!typed) {
    // Which field refused the text and what it takes: a number too large for any field
    // (1.5e400) reads as no number too, and the user sees what to type instead. The text stays
    // in the field, selected, for the user to mend; the value in force is unchanged.
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             NotANumberMessage(Typed.empty() ? Text : Typed, Text, FHandler.RangeText()));
    FRefusedText = Text;
    return {.Refocus = true};
  }
  // The empty-field marker typed never becomes a field's value. A number outside the limits of a
  // field that does not say its range is refused rather than moved inside them without a word,
  // which would put a number nobody typed into the calculation: the engineer hears the field's
  // range, and the field keeps what it held.
  if (FHandler.OutsideRange(*typed) && (FHandler.IsNoNumber(*typed) || FHandler.Validate() != TValidate::vaMessage)) {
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
  if (FHandler.Validate() == TValidate::vaMessage) {
    // The handler said the range and moved the value one step inside the limit passed; the user
    // sees it selected in the field, and the screen hears of it at once: a field showing a value
    // the calculation does not have would put it into the project at the next reading of the
    // fields, whatever the user did then. The moved value passes the screen's own checks as a
    // typed one does: an evaporating temperature moved up to the condensing one is refused there,
    // and the field gets back what the calculation has.
    if (FOnValidate) {
      bool accepted = true;
      FOnValidate(FHandler.Value(), accepted);
      if (!accepted && entered && FHandler.ValueChanged())
        FHandler.RestoreStoredValue(FEnteredStoredValue);
    }
    return {.FireExit = FHandler.ValueChanged(), .Refocus = true};
  }
  return {.FireExit = true};
}

} // namespace fp
