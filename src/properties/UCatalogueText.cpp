#include "properties/UCatalogueText.h"

#include <algorithm>

#include "properties/UTranslateContext.h"

namespace fp {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// The placeholder numbers of a pattern in order ("%2 x %1" gives 2, 1); "%" not followed by a
// digit is a plain character ("80 %").
std::vector<int> Placeholders(std::string_view Pattern) {
  std::vector<int> result;
  for (std::size_t i = 0; i + 1 < Pattern.size(); ++i) {
    if (Pattern[i] != '%' || !IsDigit(Pattern[i + 1]))
      continue;
    int number = 0;
    std::size_t end = i + 1;
    for (; end < Pattern.size() && IsDigit(Pattern[end]); ++end)
      number = number * 10 + (Pattern[end] - '0');
    result.push_back(number);
    i = end - 1;
  }
  return result;
}

// The translation of a catalogue text (or pattern) in the catalogue context, or nothing when
// the active language has none.
bool Lookup(std::string_view Text, std::string& Translated) {
  std::string result = trContext(CatalogueTextContext, Text);
  if (result == Text)
    return false;
  Translated = std::move(result);
  return true;
}

std::string Fill(std::string_view Pattern, const std::vector<std::string>& Numbers) {
  std::string result;
  for (std::size_t i = 0; i < Pattern.size(); ++i) {
    if (Pattern[i] == '%' && i + 1 < Pattern.size() && IsDigit(Pattern[i + 1])) {
      std::size_t end = i + 1;
      std::size_t number = 0;
      for (; end < Pattern.size() && IsDigit(Pattern[end]); ++end)
        number = number * 10 + static_cast<std::size_t>(Pattern[end] - '0');
      if (number >= 1 && number <= Numbers.size()) {
        result += Numbers[number - 1];
        i = end - 1;
        continue;
      }
    }
    result += Pattern[i];
  }
  return result;
}

} // namespace

std::string CatalogueTextPattern(std::string_view Text, std::vector<std::string>* Numbers) {
  std::string pattern;
  int count = 0;
  for (std::size_t i = 0; i < Text.size();) {
    if (!IsDigit(Text[i])) {
      pattern += Text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < Text.size() &&
           (IsDigit(Text[end]) ||
            ((Text[end] == '.' || Text[end] == ',') && end + 1 < Text.size() && IsDigit(Text[end + 1]))))
      ++end;
    if (Numbers != nullptr)
      Numbers->emplace_back(Text.substr(i, end - i));
    pattern += '%' + std::to_string(++count);
    i = end;
  }
  return pattern;
}

std::string CatalogueText(std::string_view Text) {
  std::string translated;
  if (Text.empty())
    return {};
  if (Lookup(Text, translated))
    return translated;
  std::vector<std::string> numbers;
  const std::string pattern = CatalogueTextPattern(Text, &numbers);
  if (numbers.empty() || !Lookup(pattern, translated))
    return std::string(Text);
  // Every number exactly once, in any order: a translation that drops or repeats one would show
  // a different product.
  std::vector<int> used = Placeholders(translated);
  std::sort(used.begin(), used.end());
  std::vector<int> wanted(numbers.size());
  for (std::size_t i = 0; i < wanted.size(); ++i)
    wanted[i] = static_cast<int>(i) + 1;
  if (used != wanted)
    return std::string(Text);
  return Fill(translated, numbers);
}

bool IsWordedProductName(std::string_view Name) {
  int run = 0;
  for (const char c : Name) {
    run = (c >= 'a' && c <= 'z') ? run + 1 : 0;
    if (run >= 3)
      return true;
  }
  return false;
}

} // namespace fp
