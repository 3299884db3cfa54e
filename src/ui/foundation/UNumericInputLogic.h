#pragma once
// What a numeric field does with the engineer's keystrokes and with the text when the engineer
// leaves it, apart from any widget: which characters may be typed, when a typed number becomes
// the value, when it is refused as outside the field's range, when the screen is told (exit) and
// what the user is shown. The widgets of the numeric inputs only forward to it.

#include <functional>
#include <optional>
#include <string>

#include "properties/UText.h"
#include "units/CNumericValueHandler.h"

namespace fp {

// The character a typed key puts into a numeric field, or none when the key is refused: the
// format's thousands separator stays what it is ("," in English, "." in German), the other of
// "." and "," becomes the decimal separator; digits, "+", "-" and Backspace pass; the decimal
// separator, "E" and "e" only for the floating-point data types; everything else (letters,
// control characters, anything beyond code 255) is refused. The position is not checked: "1-2e"
// can be typed and is refused on exit.
std::optional<char32_t> FilterNumericKey(char32_t Key, TDataType DataType, const TFormatSettings& Format);

// The screen's own check of a value inside the limits: it may set Result false.
using TValidateEvent = std::function<void(double Value, bool& Result)>;

// What leaving a field led to.
// "<Text> is not a valid numeric input" and on the next line the range of the field that refused
// it (RangeText, RangeSentence): what every field and grid cell says of a text that is no number.
std::string NotANumberMessage(const std::string& Text, const std::string& Range);

struct TNumericExit {
  // The screen is told that the value changed (OnExit).
  bool FireExit = false;
  // The focus goes back into the field with the whole text selected.
  bool Refocus = false;
  // The typed number is the empty value: the field shows empty (with its hint).
  bool ClearText = false;
};

class TNumericInputLogic {
public:
  // The handler belongs to the field and must outlive the logic.
  explicit TNumericInputLogic(TNumericValueHandler& Handler) : FHandler(Handler) {}

  // The field takes the focus showing ShownText (the full text): the value is remembered.
  void Enter(const std::string& ShownText);
  // The field is left with Text in it. Empty text takes the empty value when that lies inside
  // the limits, and otherwise restores the value the field had on entering (no number one step
  // inside the data type's range) with a message naming the field and its range, as a field
  // whose value is required does; thousands separators between groups of three digits are read
  // as the user's locale reads them (TryStrToTypedFloat); text that is no number (or one no
  // double holds, 1.5e400) is refused with a message that names the field and its range, and
  // the focus goes back; a number outside the limits (and the empty-field marker, whatever the
  // limits) is refused with a message that names the field and its range, the field shows the
  // value it had on entering and the focus goes back; the screen's OnValidate sees only numbers
  // inside the limits. A refused text left once more untouched (no TextEdited since) is not
  // refused again: the field silently shows the value it kept. The exit fires only when the
  // value changed since entering. Leaving the text as it was shown keeps the value unrounded and
  // fires nothing.
  TNumericExit Exit(const std::string& Text);
  // The value the text stands for when the field is left: the typed number is stored in the
  // handler without checks (so that a screen check reading the field sees it); text that is no
  // number gives the stored value.
  double GetValue(const std::string& Text);
  // The check run on leaving: the limits (handler), then the screen's OnValidate. Handled comes
  // back true when OnValidate decided.
  bool Valid(double AValue, bool& Handled);

  const TValidateEvent& OnValidate() const { return FOnValidate; }
  void SetOnValidate(TValidateEvent Value) { FOnValidate = std::move(Value); }
  bool Entered() const { return FEntered; }
  // The user changed the text: a text refused before is judged afresh when left.
  void TextEdited() { FRefusedText.clear(); }
  // A field that must always hold a number (a pipe diameter): emptying it keeps the value it
  // had on entering and tells the user so, instead of silently standing for no value.
  bool ValueRequired() const { return FValueRequired; }
  void SetValueRequired(bool Value) { FValueRequired = Value; }

private:
  // The field kept its value instead of an empty text: the field, its range and the value kept.
  void NotifyNumberRequired();

  TNumericValueHandler& FHandler;
  TValidateEvent FOnValidate;
  // The value in SI and the text shown when the field took the focus.
  double FEnteredValueInSI = 0.0;
  // The same as the handler keeps it, to put back a refused number exactly.
  double FEnteredStoredValue = 0.0;
  std::string FEnteredText;
  bool FEntered = false;
  bool FValueRequired = false;
  // The text last refused with a message (no number, or outside the range), until the next exit.
  std::string FRefusedText;
};

} // namespace fp
