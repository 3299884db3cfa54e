#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "properties/UCatalogueText.h"
#include "properties/UTranslate.h"

namespace fp {
namespace {

// A catalogue keyed as message catalogues key a text with a context; it answers a text it does
// not hold with the text, as the real one does.
class CatalogueTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    FPrevious = SetTranslateHook([this](std::string_view Text) {
      const auto hit = FCatalogue.find(Text);
      if (hit != FCatalogue.end())
        return hit->second;
      const std::size_t context = Text.find('\x04');
      return std::string(context == std::string_view::npos ? Text : Text.substr(context + 1));
    });
  }
  void TearDown() override { SetTranslateHook(std::move(FPrevious)); }

  static std::string Key(const std::string& Text) { return std::string(CatalogueTextContext) + '\x04' + Text; }

  std::map<std::string, std::string, std::less<>> FCatalogue{
      {Key("Single"), "Einzeln"},
      {"Single", "Einzelverdichter"},
      {Key("Box of %1"), "Karton mit %1 Stück"},
      {Key("solder %1 mm"), "Lötanschluss %1 mm"},
      {Key("solder %1 x %2 mm"), "Lötanschluss %1 x %2 mm"},
      {Key("Reducer DN%1 x DN%2"), "Reduzierung DN%1 x DN%2"},
      {Key("Bend %1° r=%2d"), "Bogen %1° r=%2d"},
      {Key("%1 m with M%2 plug"), "%1 m mit Stecker M%2"},
      {Key("molecular sieve %1 %, alumina %2 %"), "Molekularsieb %1 %, Aluminiumoxid %2 %"},
      {Key("Sight glasses brass"), "Schaugläser Messing"},
      {Key("turned around %1 x %2"), "umgekehrt %2 x %1"},
      {Key("dropped %1 and %2"), "nur %1"},
      {Key("doubled %1"), "%1 und %1"},
  };
  TTranslateHook FPrevious;
};

TEST_F(CatalogueTextTest, TextsAreShownByTheirOwnEntryOrTheirNumberPattern) {
  struct TCase {
    const char* Text;
    const char* Shown;
    const char* Why;
  };
  const TCase cases[] = {
      {"Single", "Einzeln", "the catalogue's word, not the program's word of the same spelling"},
      {"Box of 10", "Karton mit 10 Stück", "number through the pattern"},
      {"Box of 250", "Karton mit 250 Stück", "one pattern for every count"},
      {"solder 12 mm", "Lötanschluss 12 mm", "size through the pattern"},
      {"solder 10 x 12 mm", "Lötanschluss 10 x 12 mm", "two sizes, in order"},
      {"Reducer DN20 x DN15", "Reduzierung DN20 x DN15", "numbers glued to letters"},
      {"Bend 90° r=1.5d", "Bogen 90° r=1.5d", "a decimal number stays one number, as written"},
      {"2 m with M12 plug", "2 m mit Stecker M12", "placeholders in another order of words"},
      {"molecular sieve 80 %, alumina 20 %", "Molekularsieb 80 %, Aluminiumoxid 20 %", "a percent sign is no placeholder"},
      {"Sight glasses brass", "Schaugläser Messing", "family name without numbers"},
      {"turned around 3 x 4", "umgekehrt 4 x 3", "a translation may reorder the numbers"},
      {"dropped 1 and 2", "dropped 1 and 2", "a translation that loses a number is not used"},
      {"doubled 7", "doubled 7", "a translation that repeats a number is not used"},
      {"FD-10001", "FD-10001", "a code number has no entry and stays"},
      {"Stop valves steel", "Stop valves steel", "no entry: the catalogue's text"},
      {"", "", "empty stays empty"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CatalogueText(c.Text), c.Shown) << c.Text << ": " << c.Why;
}

TEST_F(CatalogueTextTest, WithoutACatalogueTheTextPassesUnchanged) {
  SetTranslateHook({});
  for (const char* text : {"Single", "Box of 10", "Weld end DN15"})
    EXPECT_EQ(CatalogueText(text), text);
}

TEST(CatalogueTextPattern, NumbersBecomePlaceholdersInOrder) {
  struct TCase {
    const char* Text;
    const char* Pattern;
    std::vector<std::string> Numbers;
  };
  const TCase cases[] = {
      {"Weld end DN15", "Weld end DN%1", {"15"}},
      {"ANSI weld end 1.25 in", "ANSI weld end %1 in", {"1.25"}},
      {"N: -40/+10 degC", "N: -%1/+%2 degC", {"40", "10"}},
      {"HX 16x10", "HX %1x%2", {"16", "10"}},
      {"PED Art. 4.3", "PED Art. %1", {"4.3"}},
      {"Art. 4.", "Art. %1.", {"4"}},
      {"Stop valves steel", "Stop valves steel", {}},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> numbers;
    EXPECT_EQ(CatalogueTextPattern(c.Text, &numbers), c.Pattern) << c.Text;
    EXPECT_EQ(numbers, c.Numbers) << c.Text;
  }
}

TEST(CatalogueTextPattern, WordedProductNamesAreTheOnesToTranslate) {
  for (const char* worded : {"Weld end DN15", "Bend 90° r=1.5d", "ANSI solder end 0.5 in", "Inlet sharp"})
    EXPECT_TRUE(IsWordedProductName(worded)) << worded;
  for (const char* designation : {"FD 10", "TB-02-R134a-N", "HX 16x10", "EEV 10", "ICM 20-A"})
    EXPECT_FALSE(IsWordedProductName(designation)) << designation;
}

} // namespace
} // namespace fp
