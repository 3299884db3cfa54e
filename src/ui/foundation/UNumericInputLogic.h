#pragma once
// What a numeric field does with the engineer's keystrokes and with the text when the engineer
// leaves it, apart from any widget: which characters may be typed, when a typed number becomes
// the value, when it is refused as outside the field's range, when the screen is told (exit) and
// what the user is shown. The widgets of the numeric inputs only forward to it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "properties/UText.h"
#include "units/CNumericValueHandler.h"

namespace fp {

// The character a typed key puts into a numeric field, or none when the key is refused: "." and
// "," become the decimal separator; digits, "+", "-" and Backspace pass; the decimal separator,
// "E" and "e" only for the floating-point data types; everything else (letters, blanks, the
// thousands marks of any locale, control characters, anything beyond code 255) is refused. The
// position is not checked: "1-2e" can be typed and is refused on exit.
std::optional<char32_t> FilterNumericKey(char32_t Key, TDataType DataType, const TFormatSettings& Format);

// The number in a text the user left in a numeric field or a grid cell, as every one of them
// reads it: the locale's decimal separator and, in pasted text, its thousands mark between groups
// of three digits (TryStrToTypedFloat); none for text that is no number or too large for a double.
std::optional<double> ReadEnteredNumber(const std::string& Text);

// The text of a field as the user's keys typed it, kept beside the text the field shows: the key
// filter shows a typed "." or "," as the decimal separator, and a refusal quotes what the user
// typed ("1.000,5"), not what the filter made of it ("1.000.5"). Pasted text counts as typed as it
// stands. Texts are UTF-16, as the widgets hold them.
class TTextAsTyped {
public:
  // The program wrote Shown into the field: none of it was typed.
  void Reset(std::u16string Shown);
  // The key Typed is about to put its filtered character into the field (none: no key pending).
  void SetKey(std::optional<char16_t> Typed) { FKey = Typed; }
  // The user changed the text to Shown (a key, a paste, a deletion); Cursor stands behind the edit.
  void Edited(const std::u16string& Shown, std::size_t Cursor);
  // The text as typed of the field showing Shown; Shown itself where the field shows a text the
  // record did not see come.
  std::u16string Typed(const std::u16string& Shown) const;

private:
  std::u16string FShown;
  std::u16string FTyped;
  std::optional<char16_t> FKey;
};

// The screen's own check of a value inside the limits: it may set Result false.
using TValidateEvent = std::function<void(double Value, bool& Result)>;

// Why a text the user left in a field or a grid cell is no number: "<Typed> is not a valid numeric
// input", on the next line the range of the field or the row (RangeText, RangeSentence), and,
// where the user's marks were the cause, what each mark does here: a typed "." or "," that the
// key filter made the decimal separator, or a thousands mark out of place in pasted text. Typed
// is the text as the user typed it (TTextAsTyped), Shown the text the field shows.
std::string NotANumberMessage(const std::string& Typed, const std::string& Shown, const std::string& Range);

// What leaving a field led to.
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
  // The field is left with Text in it (Typed: the same as the user's keys typed it, for the
  // message; empty: Text itself). Empty text takes the empty value when that lies inside the
  // limits, and otherwise restores the value the field had on entering (no number one step
  // inside the data type's range) with a message naming the field and its range, as a field
  // whose value is required does. The text is read by ReadEnteredNumber. Text that is no number
  // (or one no double holds, 1.5e400) is refused with a message that quotes it as typed and names
  // the field and its range; the text stays, and the focus goes back to it. A number outside the
  // limits: a field with vaMessage shows the handler's range message, takes the value one step
  // inside the limit it passed, tells the screen of the change and the focus comes back with
  // that value. Other fields refuse the number with a message that
  // names the field and its range and show the value they had on entering, and the focus goes
  // back; so does every field for the empty-field marker. The screen's OnValidate sees only
  // numbers inside the limits. A refused text left once more untouched (no TextEdited since) is
  // not refused again: the field silently shows the value it kept. The exit fires only when the
  // value changed since entering. Leaving the text as it was shown keeps the value unrounded and
  // fires nothing.
  TNumericExit Exit(const std::string& Text, const std::string& Typed = {});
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
