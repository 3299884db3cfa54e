#include "properties/UText.h"
#include "properties/UValueInMessage.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <limits>

#include "properties/UExceptions.h"

namespace fp {

// The folding every comparison and hash here does byte by byte. It has internal linkage so that
// the compiler folds it into their loops: the exported UpCaseChar may be interposed in position
// independent code and stays a call, which the catalogues' many column look-ups paid for every byte.
static char FoldUp(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }

char UpCaseChar(char C) { return FoldUp(C); }

static char LowCaseChar(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

std::string UpperCase(std::string_view S) {
  std::string result(S);
  for (char& c : result)
    c = FoldUp(c);
  return result;
}

std::string LowerCase(std::string_view S) {
  std::string result(S);
  for (char& c : result)
    c = LowCaseChar(c);
  return result;
}

bool SameText(std::string_view A, std::string_view B) {
  if (A.size() != B.size())
    return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (FoldUp(A[i]) != FoldUp(B[i]))
      return false;
  return true;
}

int CompareText(std::string_view A, std::string_view B) {
  const std::size_t n = A.size() < B.size() ? A.size() : B.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto a = static_cast<unsigned char>(FoldUp(A[i]));
    const auto b = static_cast<unsigned char>(FoldUp(B[i]));
    if (a != b)
      return a < b ? -1 : 1;
  }
  if (A.size() == B.size())
    return 0;
  return A.size() < B.size() ? -1 : 1;
}

bool StartsText(std::string_view Prefix, std::string_view S) {
  return S.size() >= Prefix.size() && SameText(S.substr(0, Prefix.size()), Prefix);
}

bool EndsText(std::string_view Suffix, std::string_view S) {
  return S.size() >= Suffix.size() && SameText(S.substr(S.size() - Suffix.size()), Suffix);
}

std::size_t TCaseInsensitiveHash::operator()(std::string_view S) const noexcept {
  // FNV-1a over the folded bytes.
  std::size_t hash = 14695981039346656037ull;
  for (char c : S) {
    hash ^= static_cast<unsigned char>(FoldUp(c));
    hash *= 1099511628211ull;
  }
  return hash;
}

static bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

std::string Trim(std::string_view S) { return TrimLeft(TrimRight(S)); }

std::string TrimLeft(std::string_view S) {
  std::size_t i = 0;
  while (i < S.size() && IsBlank(S[i]))
    ++i;
  return std::string(S.substr(i));
}

std::string TrimRight(std::string_view S) {
  std::size_t n = S.size();
  while (n > 0 && IsBlank(S[n - 1]))
    --n;
  return std::string(S.substr(0, n));
}

std::string ReplaceAll(std::string_view S, std::string_view From, std::string_view To) {
  if (From.empty())
    return std::string(S);
  std::string result;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t hit = S.find(From, pos);
    if (hit == std::string_view::npos)
      break;
    result.append(S.substr(pos, hit - pos));
    result.append(To);
    pos = hit + From.size();
  }
  result.append(S.substr(pos));
  return result;
}

const TFormatSettings& TFormatSettings::Invariant() {
  static const TFormatSettings invariant{};
  return invariant;
}

TFormatSettings& ProgramFormatSettings() {
  static TFormatSettings settings{};
  return settings;
}

namespace {

void AppendUtf8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

std::string Utf8(char32_t Code) {
  std::string text;
  AppendUtf8(text, Code);
  return text;
}

constexpr char32_t NoBreakSpace = 0x00A0;
constexpr char32_t NarrowNoBreakSpace = 0x202F;

} // namespace

std::string ThousandMarkText(const TFormatSettings& Format) {
  return Format.ThousandMark != 0 ? Utf8(Format.ThousandMark) : std::string(1, Format.ThousandSeparator);
}

static std::string ApplyDecimalSeparator(std::string Text, const TFormatSettings& Format) {
  if (Format.DecimalSeparator != '.')
    for (char& c : Text)
      if (c == '.')
        c = Format.DecimalSeparator;
  return Text;
}

std::string FloatToStrFixed(double Value, int Decimals, const TFormatSettings& Format) {
  if (Decimals < 0)
    Decimals = 0;
  if (Decimals > 18)
    Decimals = 18;
  // to_chars never looks at the process locale, unlike printf.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed, Decimals);
  std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
  // "-0.0" reads as a negative zero to nobody.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
    text.erase(0, 1);
  return ApplyDecimalSeparator(text, Format);
}

std::string FloatToStrNumber(double Value, int Decimals, const TFormatSettings& Format) {
  std::string fixed = FloatToStrFixed(Value, Decimals, TFormatSettings::Invariant());
  if (!std::isfinite(Value))
    return fixed;
  std::string sign;
  if (!fixed.empty() && fixed[0] == '-') {
    sign = "-";
    fixed.erase(0, 1);
  }
  const std::size_t point = fixed.find('.');
  std::string whole = fixed.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : fixed.substr(point + 1);
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0 && Format.ThousandSeparator != '\0')
      grouped += Format.ThousandSeparator;
    grouped += whole[i];
  }
  std::string result = sign + grouped;
  if (!fraction.empty())
    result += Format.DecimalSeparator + fraction;
  return result;
}

std::string FloatToStr(double Value, const TFormatSettings& Format) {
  if (std::isnan(Value))
    return "NAN";
  if (std::isinf(Value))
    return Value > 0 ? "INF" : "-INF";
  if (Value == 0.0)
    return "0";
  char buffer[64];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::scientific, 14);
  // buffer: [-]d.dddddddddddddde[+-]xx
  const std::string text(buffer, printed.ptr);
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string mantissa = text.substr(0, e);
  const bool negative = mantissa[0] == '-';
  if (negative)
    mantissa.erase(0, 1);
  std::string digits = mantissa.substr(0, 1) + mantissa.substr(2);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  std::string result;
  if (exponent >= 15 || exponent <= -5) {
    result = digits.substr(0, 1);
    if (digits.size() > 1)
      result += Format.DecimalSeparator + digits.substr(1);
    result += "E" + std::to_string(exponent);
  } else if (exponent < 0) {
    result = std::string("0") + Format.DecimalSeparator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto wholeDigits = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= wholeDigits) {
      result = digits + std::string(wholeDigits - digits.size(), '0');
    } else {
      result = digits.substr(0, wholeDigits) + Format.DecimalSeparator + digits.substr(wholeDigits);
    }
  }
  return negative ? "-" + result : result;
}

std::string FloatToStrRoundTrip(double Value, const TFormatSettings& Format) {
  if (!std::isfinite(Value))
    return FloatToStr(Value, Format);
  // Without a format and a precision to_chars writes the shortest text that reads back to the
  // same number, in fixed or in E-notation, whichever is shorter.
  char buffer[64];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, Value);
  std::string text(buffer, printed.ptr);
  // The exponent's E in capitals, as FloatToStr and spreadsheet programs write it.
  std::replace(text.begin(), text.end(), 'e', 'E');
  return ApplyDecimalSeparator(text, Format);
}

std::optional<double> TryStrToFloat(std::string_view Text, const TFormatSettings& Format) {
  const std::string trimmed = Trim(Text);
  if (trimmed.empty())
    return std::nullopt;
  std::string plain;
  plain.reserve(trimmed.size());
  std::size_t i = 0;
  if (trimmed[i] == '+' || trimmed[i] == '-') {
    if (trimmed[i] == '-')
      plain += '-';
    ++i;
  }
  bool digits = false;
  while (i < trimmed.size() && trimmed[i] >= '0' && trimmed[i] <= '9') {
    plain += trimmed[i++];
    digits = true;
  }
  if (i < trimmed.size() && trimmed[i] == Format.DecimalSeparator) {
    plain += '.';
    ++i;
    while (i < trimmed.size() && trimmed[i] >= '0' && trimmed[i] <= '9') {
      plain += trimmed[i++];
      digits = true;
    }
  }
  if (!digits)
    return std::nullopt;
  if (i < trimmed.size() && (trimmed[i] == 'e' || trimmed[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-'))
      plain += trimmed[i++];
    bool exponentDigits = false;
    while (i < trimmed.size() && trimmed[i] >= '0' && trimmed[i] <= '9') {
      plain += trimmed[i++];
      exponentDigits = true;
    }
    if (!exponentDigits)
      return std::nullopt;
  }
  if (i != trimmed.size())
    return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

namespace {

// A number too close to 0 for a double (1e-400, -1e-400) reads as 0: that is the value nearest
// to it, and it lies in every range that holds the number typed. A number too large stays none.
std::optional<double> ReadTypedNumber(std::string_view Text, const TFormatSettings& Format) {
  if (const std::optional<double> value = TryStrToFloat(Text, Format))
    return value;
  const std::size_t e = Text.find_first_of("eE");
  if (e == std::string_view::npos)
    return std::nullopt;
  const std::string_view head = Text.substr(0, e);
  const std::string tail = TrimRight(Text.substr(e + 1));
  // Well formed as the reading takes it ("<number>e-<digits>"), and refused only for its size:
  // with a negative exponent that is a size too small, never too large.
  const bool negativeExponent = tail.size() > 1 && tail[0] == '-' &&
                                std::all_of(tail.begin() + 1, tail.end(), [](char c) { return c >= '0' && c <= '9'; });
  const bool headEndsInNumber = !head.empty() && head.back() != ' ' && head.back() != '\t';
  if (negativeExponent && headEndsInNumber && TryStrToFloat(head, Format))
    return 0.0;
  return std::nullopt;
}

} // namespace

std::optional<double> TryStrToTypedFloat(std::string_view Text, const TFormatSettings& Format) {
  if (Format.ThousandMark != 0) {
    // The locale's own mark reads as the one-byte separator that stands for it; where that mark is
    // a no-break space, so does the other one (French texts carry either).
    std::string plain = ReplaceAll(Text, Utf8(Format.ThousandMark), std::string(1, Format.ThousandSeparator));
    if (Format.ThousandMark == NoBreakSpace || Format.ThousandMark == NarrowNoBreakSpace)
      for (const char32_t space : {NoBreakSpace, NarrowNoBreakSpace})
        plain = ReplaceAll(plain, Utf8(space), std::string(1, Format.ThousandSeparator));
    TFormatSettings oneByte = Format;
    oneByte.ThousandMark = 0;
    return TryStrToTypedFloat(plain, oneByte);
  }
  const char group = Format.ThousandSeparator;
  if (group == Format.DecimalSeparator || Text.find(group) == std::string_view::npos)
    return ReadTypedNumber(Text, Format);
  const std::string trimmed = Trim(Text);
  if (trimmed.empty())
    return std::nullopt;
  std::size_t i = trimmed[0] == '+' || trimmed[0] == '-' ? 1 : 0;
  std::string plain = trimmed.substr(0, i);
  // The whole part: a first group of one to three digits, then groups of exactly three.
  int digits = 0;
  bool grouped = false;
  for (; i < trimmed.size(); ++i) {
    const char c = trimmed[i];
    if (c >= '0' && c <= '9') {
      ++digits;
      plain += c;
    } else if (c == group) {
      if (digits == 0 || digits > 3 || (grouped && digits != 3))
        return std::nullopt;
      grouped = true;
      digits = 0;
    } else {
      break;
    }
  }
  if (grouped && digits != 3)
    return std::nullopt;
  const std::string_view rest = std::string_view(trimmed).substr(i);
  if (rest.find(group) != std::string_view::npos)
    return std::nullopt;
  plain += rest;
  return ReadTypedNumber(plain, Format);
}

double StrToFloatDef(std::string_view Text, double Default, const TFormatSettings& Format) {
  return TryStrToFloat(Text, Format).value_or(Default);
}

double StrToFloat(std::string_view Text, const TFormatSettings& Format) {
  if (auto value = TryStrToFloat(Text, Format))
    return *value;
  throw EConvertError("'" + std::string(Text) + "' is not a valid floating point value");
}

std::optional<std::int64_t> TryStrToInt64(std::string_view Text) {
  const std::string trimmed = Trim(Text);
  if (trimmed.empty())
    return std::nullopt;
  const char* first = trimmed.data();
  const char* last = trimmed.data() + trimmed.size();
  if (*first == '+')
    ++first;
  if (first == last || *first == '+')
    return std::nullopt;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last)
    return std::nullopt;
  return value;
}

std::optional<int> TryStrToInt(std::string_view Text) {
  const auto value = TryStrToInt64(Text);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*value);
}

int StrToIntDef(std::string_view Text, int Default) { return TryStrToInt(Text).value_or(Default); }

int StrToInt(std::string_view Text) {
  if (auto value = TryStrToInt(Text))
    return *value;
  throw EConvertError("'" + ShortenedToLine(Text) + "' is not a valid integer value");
}

std::vector<std::string> SplitDelimited(std::string_view Text, char Delimiter, bool Strict, char Quote) {
  std::vector<std::string> items;
  std::size_t p = 0;
  const std::size_t n = Text.size();
  auto skipBlanks = [&] {
    if (!Strict)
      while (p < n && Text[p] != '\0' && IsBlank(Text[p]))
        ++p;
  };
  skipBlanks();
  while (p < n) {
    std::string item;
    if (Text[p] == Quote) {
      ++p;
      while (p < n) {
        if (Text[p] == Quote) {
          if (p + 1 < n && Text[p + 1] == Quote) {
            item += Quote;
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += Text[p++];
      }
    } else {
      const std::size_t start = p;
      while (p < n && Text[p] != Delimiter && (Strict || !IsBlank(Text[p])))
        ++p;
      item.assign(Text.substr(start, p - start));
    }
    items.push_back(std::move(item));
    skipBlanks();
    if (p < n && Text[p] == Delimiter) {
      if (p + 1 == n)
        items.emplace_back();
      ++p;
      skipBlanks();
    }
  }
  return items;
}

std::string JoinDelimited(const std::vector<std::string>& Items, char Delimiter, bool Strict, char Quote) {
  if (Items.size() == 1 && Items[0].empty())
    return std::string(2, Quote);
  std::string result;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    const std::string& item = Items[i];
    bool needsQuotes = false;
    for (char c : item)
      if (c == Delimiter || c == Quote || (!Strict && IsBlank(c))) {
        needsQuotes = true;
        break;
      }
    if (i > 0)
      result += Delimiter;
    if (needsQuotes) {
      result += Quote;
      for (char c : item) {
        result += c;
        if (c == Quote)
          result += Quote;
      }
      result += Quote;
    } else {
      result += item;
    }
  }
  return result;
}

std::vector<std::string> SplitCommaText(std::string_view Text) { return SplitDelimited(Text, ',', false); }

std::string JoinCommaText(const std::vector<std::string>& Items) { return JoinDelimited(Items, ',', false); }

std::string ShortenedToLine(std::string_view Text, std::size_t MaxChars) {
  std::string line;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(Text[i]);
    const bool starts = (byte & 0xC0) != 0x80;
    if (starts && chars++ == MaxChars)
      return line + "...";
    line += byte < 0x20 || byte == 0x7F ? ' ' : Text[i];
  }
  return line;
}

std::vector<std::string> SplitLines(std::string_view Text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '\r' || Text[i] == '\n') {
      lines.emplace_back(Text.substr(start, i - start));
      if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
        ++i;
      start = i + 1;
    }
  }
  if (start < Text.size())
    lines.emplace_back(Text.substr(start));
  return lines;
}

} // namespace fp

namespace fp {

namespace {

// Windows-1252 code points of the bytes 0x80..0x9F; the five unassigned bytes map to the C1
// control characters of the same value, as Windows does.
constexpr char32_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 character at Text[i]; false for a malformed sequence.
bool NextUtf8(std::string_view Text, std::size_t& i, char32_t& C) {
  const auto lead = static_cast<unsigned char>(Text[i]);
  int extra = 0;
  if (lead < 0x80) {
    C = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    C = lead & 0x1F;
    extra = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    C = lead & 0x0F;
    extra = 2;
  } else if ((lead & 0xF8) == 0xF0) {
    C = lead & 0x07;
    extra = 3;
  } else {
    return false;
  }
  if (i + static_cast<std::size_t>(extra) >= Text.size())
    return false;
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(Text[i + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80)
      return false;
    C = (C << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return true;
}

} // namespace

std::string AnsiToUtf8(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (char c : Text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      out += c;
    else if (byte < 0xA0)
      AppendUtf8(out, Cp1252High[byte - 0x80]);
    else
      AppendUtf8(out, byte);
  }
  return out;
}

bool TryUtf8ToAnsi(std::string_view Text, std::string& Ansi) {
  Ansi.clear();
  std::size_t i = 0;
  while (i < Text.size()) {
    char32_t c = 0;
    if (!NextUtf8(Text, i, c))
      return false;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      Ansi += static_cast<char>(c);
      continue;
    }
    bool found = false;
    for (int k = 0; k < 32; ++k)
      if (Cp1252High[k] == c) {
        Ansi += static_cast<char>(0x80 + k);
        found = true;
        break;
      }
    if (!found)
      return false;
  }
  return true;
}

std::string Utf16ToUtf8(std::string_view Bytes, bool BigEndian) {
  std::string out;
  auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(Bytes[i]);
    const auto b = static_cast<unsigned char>(Bytes[i + 1]);
    return BigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
  };
  for (std::size_t i = 0; i + 1 < Bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < Bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, c);
  }
  return out;
}

} // namespace fp
