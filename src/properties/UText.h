#pragma once
// Text helpers every layer shares: case-insensitive names (refrigerants, keys, sections are
// compared without regard to case), trimming, and numbers written and read with an explicit
// format instead of the process locale, so that a file written on one machine reads on another.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

// ---- case-insensitive comparison (letters A-Z/a-z; other bytes compare as they are) ----
char UpCaseChar(char C);
std::string UpperCase(std::string_view S);
std::string LowerCase(std::string_view S);
bool SameText(std::string_view A, std::string_view B);
// <0, 0, >0 like strcmp, after folding A-Z to upper case.
int CompareText(std::string_view A, std::string_view B);
bool StartsText(std::string_view Prefix, std::string_view S);
bool EndsText(std::string_view Suffix, std::string_view S);

struct TCaseInsensitiveHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view S) const noexcept;
};
struct TCaseInsensitiveEqual {
  using is_transparent = void;
  bool operator()(std::string_view A, std::string_view B) const noexcept { return SameText(A, B); }
};
struct TCaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view A, std::string_view B) const noexcept { return CompareText(A, B) < 0; }
};

// ---- trimming: removes blanks and control characters (bytes up to the space) ----
std::string Trim(std::string_view S);
std::string TrimLeft(std::string_view S);
std::string TrimRight(std::string_view S);

// Replaces every occurrence of From by To.
std::string ReplaceAll(std::string_view S, std::string_view From, std::string_view To);

// ---- number formats ----
// Separators used when numbers are written for or read from the user. Files that the program
// writes with a point always use Invariant().
struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char ListSeparator = ',';
  // The user's thousands mark where it is more than one byte (the apostrophe U+2019 of Swiss
  // German, the no-break space U+00A0 of Canadian French); ThousandSeparator then holds the blank
  // that stands for it in what the program writes. 0 where ThousandSeparator is the mark itself.
  char32_t ThousandMark = 0;

  static const TFormatSettings& Invariant();
};

// The thousands mark of Format as the user's locale writes it ("’" in Swiss German, "," in
// English).
std::string ThousandMarkText(const TFormatSettings& Format);

// The program's own number and list format: the session sets it from the user's settings at
// start-up; until then it equals Invariant(). Lists of names that one part of the program joins
// and another splits (the refrigerants a property library offers) use its list separator.
TFormatSettings& ProgramFormatSettings();

// Fixed-point text with the given number of decimals ("1.013", "20.0").
std::string FloatToStrFixed(double Value, int Decimals, const TFormatSettings& Format = TFormatSettings::Invariant());
// Fixed-point text with thousands separators ("123,500.0").
std::string FloatToStrNumber(double Value, int Decimals, const TFormatSettings& Format = TFormatSettings::Invariant());
// The shortest general text with up to 15 significant digits ("0.1", "1E-5", "123456").
std::string FloatToStr(double Value, const TFormatSettings& Format = TFormatSettings::Invariant());
// The shortest text that reads back to exactly Value ("64.9", "0.084", "1E-300"): what a file
// another program reads holds of a figure, never the binary noise of a fixed count of digits
// ("64.90000000000001"). A figure read from a text of up to 15 significant digits comes back as
// that text's digits. "NAN", "INF" and "-INF" for what is no number.
std::string FloatToStrRoundTrip(double Value, const TFormatSettings& Format = TFormatSettings::Invariant());

// Reads a decimal number: optional blanks around, optional sign, digits with the format's
// decimal separator, optional exponent. No thousands separators, no "inf" or "nan".
std::optional<double> TryStrToFloat(std::string_view Text, const TFormatSettings& Format = TFormatSettings::Invariant());
double StrToFloatDef(std::string_view Text, double Default, const TFormatSettings& Format = TFormatSettings::Invariant());
// A number as a person types it: TryStrToFloat's reading, where the format's thousands separator
// may also stand between the groups of three digits of the whole part ("1,500" and "12,345.5" in
// English, "1.500" in German), and so may the locale's own mark where the separator is the blank
// standing for it ("1’000" in Swiss German; either no-break space, or a blank, in French). A
// thousands separator anywhere else ("1,5" in English) makes the text no number: it is never read
// as a decimal separator. A number too close to 0 for a double ("1e-400") reads as 0.
std::optional<double> TryStrToTypedFloat(std::string_view Text, const TFormatSettings& Format);
// As TryStrToFloat, but raises EConvertError naming the text when it is not a number.
double StrToFloat(std::string_view Text, const TFormatSettings& Format = TFormatSettings::Invariant());

// Reads a decimal integer with optional blanks around and an optional sign.
std::optional<std::int64_t> TryStrToInt64(std::string_view Text);
std::optional<int> TryStrToInt(std::string_view Text);
int StrToIntDef(std::string_view Text, int Default);
// Raises EConvertError naming the text when it is not an integer of 32 bits.
int StrToInt(std::string_view Text);

// ---- delimited lists ----
// Splits a delimited text the way stored lists have always been written. With Strict only the
// delimiter separates items; otherwise blanks and control characters separate items too and
// surround them. An item that starts with the quote character runs to the closing quote, may
// contain the delimiter, and a doubled quote inside stands for one. An empty text gives no item;
// a delimiter at the end gives a final empty item.
std::vector<std::string> SplitDelimited(std::string_view Text, char Delimiter, bool Strict, char Quote = '"');
// The reverse: items that hold the delimiter or the quote (or, when not Strict, a blank or a
// control character) are quoted with inner quotes doubled; a single empty item gives two quotes.
std::string JoinDelimited(const std::vector<std::string>& Items, char Delimiter, bool Strict, char Quote = '"');
// The comma form: delimiter "," and blanks separating, as in older files.
std::vector<std::string> SplitCommaText(std::string_view Text);
std::string JoinCommaText(const std::vector<std::string>& Items);

// Splits text into lines at CR LF, LF or CR; a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view Text);

} // namespace fp

namespace fp {

// ---- 8-bit text of older files ----
// Windows-1252 bytes to UTF-8.
std::string AnsiToUtf8(std::string_view Text);
// UTF-8 to Windows-1252; false when a character has no place in that code page.
bool TryUtf8ToAnsi(std::string_view Text, std::string& Ansi);
// UTF-16 (little- or big-endian, without the byte-order mark) to UTF-8.
std::string Utf16ToUtf8(std::string_view Bytes, bool BigEndian);

} // namespace fp
