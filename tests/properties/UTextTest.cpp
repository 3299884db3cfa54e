#include "properties/UText.h"
#include "properties/UValueInMessage.h"

#include <gtest/gtest.h>

#include <limits>

#include <clocale>

#include "properties/UExceptions.h"

namespace fp {
namespace {

TEST(CaseInsensitive, ComparesLettersOnly) {
  EXPECT_TRUE(SameText("R134a", "r134A"));
  EXPECT_FALSE(SameText("R134a", "R134"));
  EXPECT_EQ(CompareText("abc", "ABD"), -1);
  EXPECT_EQ(CompareText("Pascal", "pascal"), 0);
  EXPECT_EQ(CompareText("ab", "a"), 1);
  EXPECT_TRUE(StartsText("int", "InternalFileVersion"));
  EXPECT_TRUE(EndsText(".REF", "R134a.ref"));
  EXPECT_EQ(TCaseInsensitiveHash()("Section"), TCaseInsensitiveHash()("SECTION"));
}

// The bytes next to the letter ranges ('@' '[' '`' '{') and bytes above 127 stay as they are: only
// A-Z and a-z fold, the same way in every comparison, the hash and the upper-casing.
TEST(CaseInsensitive, FoldsOnlyTheLettersAtTheRangeEdges) {
  const struct Case {
    std::string A;
    std::string B;
    bool Same;
  } cases[] = {
      {"a", "A", true},          {"z", "Z", true},         {"@", "`", false},       {"[", "{", false},
      {"Kv_100", "KV_100", true}, {"Kv@", "Kv`", false},   {"\xE4", "\xC4", false}, {"M1Fixed", "m1fIXED", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.A + " / " + c.B);
    EXPECT_EQ(SameText(c.A, c.B), c.Same);
    EXPECT_EQ(CompareText(c.A, c.B) == 0, c.Same);
    EXPECT_EQ(UpperCase(c.A) == UpperCase(c.B), c.Same);
    EXPECT_EQ(TCaseInsensitiveEqual()(c.A, c.B), c.Same);
    if (c.Same) {
      EXPECT_EQ(TCaseInsensitiveHash()(c.A), TCaseInsensitiveHash()(c.B));
    }
  }
  // Each byte folds on its own, as UpCaseChar says for it.
  for (int byte = 1; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const char up = UpCaseChar(c);
    EXPECT_EQ(up, (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 32) : c) << byte;
    EXPECT_EQ(UpperCase(std::string(1, c)), std::string(1, up)) << byte;
    EXPECT_TRUE(SameText(std::string(1, c), std::string(1, up))) << byte;
  }
}

TEST(Trim, RemovesBlanksAndControlCharacters) {
  EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
}

TEST(FormatSettings, FormatsWithExplicitSeparators) {
  const TFormatSettings comma{',', '.', ';'};
  struct Case {
    double Value;
    int Decimals;
    const char* Point;
    const char* Comma;
  } cases[] = {
      {1.01325, 3, "1.013", "1,013"},
      {20.0, 1, "20.0", "20,0"},
      {-0.0001, 2, "0.00", "0,00"}, // no negative zero
      {123456.0, 0, "123456", "123456"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStrFixed(c.Value, c.Decimals), c.Point);
    EXPECT_EQ(FloatToStrFixed(c.Value, c.Decimals, comma), c.Comma);
  }
  EXPECT_EQ(FloatToStrNumber(1234567.891, 2), "1,234,567.89");
  EXPECT_EQ(FloatToStrNumber(-1234.5, 1, comma), "-1.234,5");
}

TEST(FormatSettings, GeneralFormatLikeTheOriginalProgram) {
  struct Case {
    double Value;
    const char* Text;
  } cases[] = {
      {0.1, "0.1"}, {0.0001, "0.0001"}, {0.00001, "1E-5"}, {123456.0, "123456"}, {1.5e20, "1.5E20"},
      {-2.25, "-2.25"}, {0.0, "0"}, {100.0, "100"}, {1.0 / 3.0, "0.333333333333333"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStr(c.Value), c.Text) << c.Value;
  EXPECT_EQ(FloatToStr(2.5, TFormatSettings{',', '.', ';'}), "2,5");
}

// Figures another program reads: the shortest text that reads back to the same number, never
// the noise of seventeen digits, and every digit a computed figure needs to read back exactly.
TEST(FormatSettings, RoundTripTextIsTheShortestThatReadsBack) {
  struct Case {
    double Value;
    const char* Text;
    const char* Why;
  } cases[] = {
      {64.9, "64.9", "a temperature shown with one decimal"},
      {89.6, "89.6", "its double lies just below 89.6"},
      {0.084, "0.084", "a small figure"},
      {0.1 + 0.2, "0.30000000000000004", "a computed figure keeps the digits it needs"},
      {-32.2, "-32.2", "a negative figure"},
      {1e-300, "1E-300", "E-notation where it is shorter"},
      {123456.0, "123456", "a whole number"},
      {0.0, "0", "zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    const std::string text = FloatToStrRoundTrip(c.Value);
    EXPECT_EQ(text, c.Text);
    EXPECT_EQ(StrToFloat(text), c.Value) << "reads back to the same number";
  }
  EXPECT_EQ(FloatToStrRoundTrip(2.5, TFormatSettings{',', '.', ';'}), "2,5");
  EXPECT_EQ(FloatToStrRoundTrip(std::numeric_limits<double>::infinity()), "INF");
}

TEST(FormatSettings, ParsingAcceptsOnlyTheFormatsSeparator) {
  const TFormatSettings comma{',', '.', ';'};
  struct Case {
    const char* Text;
    bool Comma;
    bool Ok;
    double Value;
  } cases[] = {
      {"1.5", false, true, 1.5},     {" -2.5e3 ", false, true, -2500.0}, {"+4", false, true, 4.0},
      {"1,5", true, true, 1.5},      {"1.5", true, false, 0.0},          {"1,5", false, false, 0.0},
      {"", false, false, 0.0},       {"abc", false, false, 0.0},         {"1e", false, false, 0.0},
      {"inf", false, false, 0.0},    {"nan", false, false, 0.0},         {"1.000,5", true, false, 0.0},
      {".5", false, true, 0.5},      {"5.", false, true, 5.0},           {"1e999", false, false, 0.0},
  };
  for (const auto& c : cases) {
    const auto value = TryStrToFloat(c.Text, c.Comma ? comma : TFormatSettings::Invariant());
    EXPECT_EQ(value.has_value(), c.Ok) << c.Text;
    if (value && c.Ok) {
      EXPECT_DOUBLE_EQ(*value, c.Value) << c.Text;
    }
  }
  EXPECT_EQ(StrToFloatDef("x", 7.0), 7.0);
  EXPECT_THROW(StrToFloat("x"), EConvertError);
}

TEST(FormatSettings, IndependentOfProcessLocale) {
  // A process locale with a decimal comma must not change what the core writes or reads.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(FloatToStrFixed(1.5, 1), "1.5");
  EXPECT_EQ(FloatToStr(0.25), "0.25");
  EXPECT_EQ(TryStrToFloat("2.75").value_or(0.0), 2.75);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_TRUE(switched) << "no German locale de_DE.UTF-8 (tools/test makes it); checked under the C locale only";
}

TEST(Integers, StrictDecimalIntegers) {
  EXPECT_EQ(TryStrToInt(" 42 ").value_or(-1), 42);
  EXPECT_EQ(TryStrToInt("-7").value_or(0), -7);
  EXPECT_FALSE(TryStrToInt("4x").has_value());
  EXPECT_FALSE(TryStrToInt("").has_value());
  EXPECT_FALSE(TryStrToInt("3000000000").has_value());
  EXPECT_FALSE(TryStrToInt("++1").has_value());
  EXPECT_EQ(StrToIntDef("bad", 9), 9);
  EXPECT_THROW(StrToInt("1.5"), EConvertError);
}

TEST(DelimitedText, SplitsLikeTheOriginalStringLists) {
  using V = std::vector<std::string>;
  struct Case {
    const char* Text;
    char Delimiter;
    bool Strict;
    V Items;
  } cases[] = {
      {"a;b;c", ';', true, {"a", "b", "c"}},
      {"", ';', true, {}},
      {"a;", ';', true, {"a", ""}},
      {";", ';', true, {"", ""}},
      {" a ; b ", ';', true, {" a ", " b "}},
      {"\"x;y\";z", ';', true, {"x;y", "z"}},
      {"\"say \"\"hi\"\"\";z", ';', true, {"say \"hi\"", "z"}},
      {"\"open;end", ';', true, {"open;end"}},
      {"a b,c", ',', false, {"a", "b", "c"}},
      {"  a , b ", ',', false, {"a", "b"}},
      {"\"a b\",c", ',', false, {"a b", "c"}},
      {"a,,b", ',', false, {"a", "", "b"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SplitDelimited(c.Text, c.Delimiter, c.Strict), c.Items) << c.Text;
}

TEST(DelimitedText, JoinRoundTrips) {
  using V = std::vector<std::string>;
  const V lists[] = {{"a", "b"}, {"x;y", "z"}, {"quote\"d", ""}, {""}, {"with blank", "b"}};
  for (const auto& items : lists) {
    EXPECT_EQ(SplitDelimited(JoinDelimited(items, ';', true), ';', true), items);
    EXPECT_EQ(SplitCommaText(JoinCommaText(items)), items);
  }
  EXPECT_EQ(JoinDelimited({"a", "b c"}, ';', true), "a;b c");
  EXPECT_EQ(JoinCommaText({"a", "b c"}), "a,\"b c\"");
  EXPECT_EQ(JoinDelimited({""}, ';', true), "\"\"");
}

TEST(Lines, SplitsEveryLineBreakKind) {
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(SplitLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(Lines, AValueShortenedToALineKeepsWholeCharactersAndSaysItWasCut) {
  const std::pair<std::string, std::string> cases[] = {
      {"R134a", "R134a"},
      {"abcde", "abcde"},                                   // exactly as long as allowed
      {"abcdef", "abcde..."},
      {"a\nb\tc", "a b c"},                                 // one line
      {"a\r\nbcd", "a  bc..."},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC\xC3\xA4", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC..."},  // never inside a character
      {std::string(1000000, '7'), "77777..."},
  };
  for (const auto& [text, shown] : cases)
    EXPECT_EQ(ShortenedToLine(text, 5), shown) << text.substr(0, 20);
  EXPECT_EQ(ShortenedToLine(std::string(100, 'x')).size(), 63u) << "sixty characters by default";
}

TEST(CodePage, WindowsAnsiAndUtf16) {
  EXPECT_EQ(AnsiToUtf8("\x80 \xB0" "C"), "\xE2\x82\xAC \xC2\xB0" "C"); // euro sign, degree sign
  std::string ansi;
  ASSERT_TRUE(TryUtf8ToAnsi("\xC2\xB0" "C \xE2\x82\xAC", ansi));
  EXPECT_EQ(ansi, "\xB0" "C \x80");
  EXPECT_FALSE(TryUtf8ToAnsi("\xE2\x84\x83", ansi)); // a character outside the code page
  EXPECT_FALSE(TryUtf8ToAnsi("\xC2", ansi));         // cut in the middle of a character
  EXPECT_EQ(Utf16ToUtf8(std::string("A\0\xB0\0", 4), false), "A\xC2\xB0");
  EXPECT_EQ(Utf16ToUtf8(std::string("\0A", 2), true), "A");
}

} // namespace
} // namespace fp
