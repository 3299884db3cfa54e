#include "properties/UMessageFormat.h"

#include <cctype>
#include <vector>

#include "properties/UText.h"
#include "properties/UTranslate.h"

namespace fp {

namespace {

bool IsLetter(char C) { return std::isalpha(static_cast<unsigned char>(C)) != 0; }

// The "%" directives of a pattern in order, each from its "%" to its first letter (or the end),
// "%%" excluded: "%s", "%d", "%.1f", "%0:s".
std::vector<std::string> Directives(std::string_view Pattern) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < Pattern.size(); ++i) {
    if (Pattern[i] != '%')
      continue;
    if (i + 1 < Pattern.size() && Pattern[i + 1] == '%') {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < Pattern.size() && !IsLetter(Pattern[end]))
      ++end;
    result.emplace_back(Pattern.substr(i, end + 1 - i));
    i = end;
  }
  return result;
}

bool SameDirectives(std::string_view A, std::string_view B) {
  const std::vector<std::string> a = Directives(A);
  const std::vector<std::string> b = Directives(B);
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SameText(a[i], b[i]))
      return false;
  return true;
}

} // namespace

std::string FillPlaceholders(std::string_view Pattern, std::initializer_list<std::string_view> Values) {
  std::string result;
  result.reserve(Pattern.size());
  auto value = Values.begin();
  for (std::size_t i = 0; i < Pattern.size(); ++i) {
    const char next = i + 1 < Pattern.size() ? Pattern[i + 1] : '\0';
    if (Pattern[i] == '%' && next == '%') {
      result += '%';
      ++i;
    } else if (Pattern[i] == '%' && (next == 's' || next == 'S')) {
      if (value != Values.end())
        result += *value++;
      ++i;
    } else {
      result += Pattern[i];
    }
  }
  return result;
}

std::string TrPattern(std::string_view English) {
  std::string translated = tr(English);
  if (SameDirectives(translated, English))
    return translated;
  return std::string(English);
}

std::string TrFormat(std::string_view English, std::initializer_list<std::string_view> Values) {
  return FillPlaceholders(TrPattern(English), Values);
}

} // namespace fp
