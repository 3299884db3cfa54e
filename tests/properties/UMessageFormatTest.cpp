#include "properties/UMessageFormat.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "properties/UTranslate.h"

namespace fp {
namespace {

TEST(MessageFormat, FillsOnlyPercentSInOrder) {
  struct TCase {
    const char* Pattern;
    std::initializer_list<std::string_view> Values;
    const char* Expected;
    const char* Why;
  };
  const TCase cases[] = {
      {"%s is not a valid numeric input", {"12a"}, "12a is not a valid numeric input", "one value"},
      {"Value must be between %s and %s", {"1 bar", "2 bar"}, "Value must be between 1 bar and 2 bar", "in order"},
      {"Error selecting %S as refrigerant.", {"R22"}, "Error selecting R22 as refrigerant.", "upper-case S too"},
      {"Between %s and %s", {"1"}, "Between 1 and ", "a missing value leaves no raw placeholder"},
      {"%s", {"a", "b"}, "a", "surplus values are dropped"},
      {"%s", {"50%s %d"}, "50%s %d", "values are inserted as they are, never read as a format"},
      {"%s%% of %d", {"12.3"}, "12.3% of %d", "%% is one percent sign; other directives stay"},
      {"ends in %", {}, "ends in %", "a lone percent sign at the end stays"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FillPlaceholders(c.Pattern, c.Values), c.Expected) << c.Why;
}

class MessageFormatTranslated : public ::testing::Test {
protected:
  void SetUp() override {
    FPrevious = SetTranslateHook([this](std::string_view Text) {
      const auto hit = FCatalogue.find(Text);
      return hit != FCatalogue.end() ? hit->second : std::string(Text);
    });
  }
  void TearDown() override { SetTranslateHook(std::move(FPrevious)); }

  std::map<std::string, std::string, std::less<>> FCatalogue{
      {"%s is not a valid numeric input", "%s ist keine gültige Zahl"},
      {"Value = %s", "Wert = %d"},
      {"Between %s and %s", "Zwischen %s und %s und %s"},
      {"Take %s", "Nimm %S"},
  };
  TTranslateHook FPrevious;
};

TEST_F(MessageFormatTranslated, UsesATranslationOnlyWithTheSamePlaceholders) {
  EXPECT_EQ(TrFormat("%s is not a valid numeric input", {"12a"}), "12a ist keine gültige Zahl");
  EXPECT_EQ(TrFormat("Value = %s", {"3"}), "Value = 3") << "a %d in the translation falls back to English";
  EXPECT_EQ(TrFormat("Between %s and %s", {"1", "2"}), "Between 1 and 2") << "a third %s falls back to English";
  EXPECT_EQ(TrFormat("Take %s", {"x"}), "Nimm x") << "%S and %s are the same placeholder";
  EXPECT_EQ(TrFormat("Not in the catalogue %s", {"y"}), "Not in the catalogue y");
}

TEST_F(MessageFormatTranslated, PatternIsTheTranslationOnlyWithTheSamePlaceholders) {
  EXPECT_EQ(TrPattern("%s is not a valid numeric input"), "%s ist keine gültige Zahl");
  EXPECT_EQ(TrPattern("Value = %s"), "Value = %s") << "a %d in the translation falls back to English";
  EXPECT_EQ(TrPattern("Between %s and %s"), "Between %s and %s") << "a third %s falls back to English";
  EXPECT_EQ(TrPattern("Take %s"), "Nimm %S");
}

} // namespace
} // namespace fp
