#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/stringoptions.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "properties/UShownLanguage.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CLanguageCountry.h"

namespace fp {
namespace {

TEST(LanguageCountryList, LocaleFieldsComeFromIcu) {
  const TLanguageCountryList list({"de_DE", "de-AT", "fr_FR.UTF-8"});
  ASSERT_EQ(list.Count(), 3);
  const TLanguageCountry& austria = list.Items(1);
  EXPECT_EQ(austria.LangLocaleName, "de-AT");
  EXPECT_EQ(austria.LangLocaleID, 0x0C07);
  EXPECT_EQ(austria.LangID, "$00000C07");
  EXPECT_EQ(austria.LangEXT, "DEU");
  EXPECT_EQ(austria.LanguageISO639Abbreviated, "de");
  EXPECT_EQ(austria.LanguageISO639English, "German");
  EXPECT_EQ(austria.LanguageNativeName, "Deutsch");
  EXPECT_EQ(austria.CountryISO639Abbreviated, "AT");
  EXPECT_EQ(austria.DisplayCountry(), "Austria");
  EXPECT_EQ(austria.CountryNativeName, "Österreich");
  EXPECT_EQ(austria.InfoStr(';'),
            "German (Austria);$00000C07;de-AT;3079;DEU;de;German;German (Austria);Deutsch;AT;Austria;Austria;Österreich");
  EXPECT_EQ(list.IndexOfLangLocaleName("FR-fr"), 2);
  EXPECT_EQ(list.IndexOfLangLocaleID(0x0407), 0);
  EXPECT_EQ(list.IndexOfCountryNativeName("österreich"), -1);  // case folding covers A-Z only
  EXPECT_EQ(list.IndexOfLanguageNativeName("deutsch"), 0);
  EXPECT_EQ(list.IndexOfLangLocaleName("it-IT"), -1);
}

TEST(LanguageCountryList, NoKnownLocaleGivesTheUnitedKingdom) {
  const TLanguageCountryList list(std::vector<std::string>{});
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0).LangLocaleName, "en-GB");
  EXPECT_EQ(list.Items(0).LangLocaleID, 2057);
  EXPECT_EQ(list.Items(0).DisplayCountry(), "United Kingdom");
  EXPECT_THROW(list.Items(1), std::exception);
}

TEST(LanguageCountryList, SystemListHoldsTheCommonLocales) {
  const TLanguageCountryList list;
  for (const char* tag : {"de-DE", "de-AT", "fr-FR", "en-US", "ja-JP"})
    EXPECT_GE(list.IndexOfLangLocaleName(tag), 0) << tag;
}

TEST(LanguageCountryList, CountriesAreListedOnceInListOrder) {
  const TLanguageCountryList list({"de_AT", "de", "de_DE", "en_AT", "fr_FR"});
  std::vector<std::string> names;
  std::vector<const TLanguageCountry*> entries;
  list.AddCountriesToList(names, entries);
  EXPECT_EQ(names, (std::vector<std::string>{"Austria", "Germany", "France"}));
  ASSERT_EQ(entries.size(), 3U);
  EXPECT_EQ(entries[0]->LangLocaleName, "de-AT");
}

// The saved country is found at start without naming every locale: for each country of the whole
// list (and in other case), the same first locale as the whole list gives; nothing for a name or
// an ID no locale has.
TEST(LanguageCountryList, TheFirstLocaleOfACountryIsTheWholeListsFirst) {
  const TLanguageCountryList list;
  std::vector<std::string> names;
  std::vector<const TLanguageCountry*> entries;
  list.AddCountriesToList(names, entries);
  ASSERT_GT(names.size(), 100U);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string found = FirstLocaleOfCountry(i % 2 == 0 ? names[i] : UpperCase(names[i]));
    ASSERT_FALSE(found.empty()) << names[i];
    EXPECT_EQ(TLanguageCountryList({found}).Items(0).InfoStr(';'), entries[i]->InfoStr(';')) << names[i];
  }
  for (int id : {0x0407, 0x0C07, 0x0409, 0x0411}) {
    const std::string found = FirstLocaleWithID(id);
    ASSERT_FALSE(found.empty()) << id;
    EXPECT_EQ(TLanguageCountryList({found}).Items(0).InfoStr(';'), list.Items(list.IndexOfLangLocaleID(id)).InfoStr(';'));
  }
  EXPECT_EQ(FirstLocaleOfCountry("Atlantis"), "");
  EXPECT_EQ(FirstLocaleOfCountry(""), "");
  EXPECT_EQ(FirstLocaleWithID(0), "");
}

// A region that ICU names inside a sentence ("world") stands alone in the list: it starts with a
// capital, and the rest of the name keeps its case.
TEST(LanguageCountryList, RegionNamesStartWithACapital) {
  const TLanguageCountryList list({"en_001", "es_419", "en_GB"});
  std::vector<std::string> names;
  std::vector<const TLanguageCountry*> entries;
  list.AddCountriesToList(names, entries);
  EXPECT_EQ(names, (std::vector<std::string>{"World", "Latin America", "United Kingdom"}));
}

// Every country name of every locale the system lists, in English and in the country's own
// language, is the name ICU's sentence titlecasing gives: a name that starts in lower case, holds
// letters beyond ASCII or more than one sentence is titled, and any other keeps its case.
TEST(LanguageCountryList, CountryNamesAreIcusTitledNames) {
  const icu::Locale& english = icu::Locale::getEnglish();
  const auto titled = [](icu::UnicodeString Name, const icu::Locale& Language) {
    std::string text;
    Name.toTitle(nullptr, Language, U_TITLECASE_SENTENCES | U_TITLECASE_NO_LOWERCASE).toUTF8String(text);
    return text;
  };
  int countries = 0;
  for (int32_t i = 0, count = uloc_countAvailable(); i < count; ++i) {
    const icu::Locale locale(uloc_getAvailable(i));
    if (*locale.getLanguage() == '\0' || *locale.getCountry() == '\0')
      continue;
    const TLanguageCountryList list({locale.getName()});
    ASSERT_EQ(list.Count(), 1) << locale.getName();
    icu::UnicodeString name;
    EXPECT_EQ(list.Items(0).CountryISO639English, titled(locale.getDisplayCountry(english, name), english))
        << locale.getName();
    EXPECT_EQ(list.Items(0).CountryNativeName, titled(locale.getDisplayCountry(locale, name), locale))
        << locale.getName();
    ++countries;
  }
  EXPECT_GT(countries, 100);
}

// The order a reader of the shown language expects, by the names shown: the shown language's
// collation, not the bytes of the English names.
TEST(SortedByShownNames, FollowTheShownLanguagesCollation) {
  const std::vector<std::string> english{"Zimbabwe", "Åland Islands", "Austria", "Germany", "Oman", "Denmark"};
  struct TCase {
    const char* Language;
    std::vector<std::string> Expected;
    const char* Reason;
  };
  const std::vector<TCase> cases{
      {"", {"Åland Islands", "Austria", "Denmark", "Germany", "Oman", "Zimbabwe"}, "Å is an A in English"},
      {"de_DE", {"Åland Islands", "Dänemark", "Deutschland", "Oman", "Österreich", "Simbabwe"},
       "German names; Ä after A-less D, Ö with the O's"},
      {"sv_SE", {"Danmark", "Oman", "Tyskland", "Zimbabwe", "Åland", "Österrike"}, "Swedish: Å and Ö after Z"},
  };
  const std::map<std::string, std::map<std::string, std::string>> names{
      {"de_DE",
       {{"Zimbabwe", "Simbabwe"}, {"Åland Islands", "Åland Islands"}, {"Austria", "Österreich"},
        {"Germany", "Deutschland"}, {"Oman", "Oman"}, {"Denmark", "Dänemark"}}},
      {"sv_SE",
       {{"Zimbabwe", "Zimbabwe"}, {"Åland Islands", "Åland"}, {"Austria", "Österrike"}, {"Germany", "Tyskland"},
        {"Oman", "Oman"}, {"Denmark", "Danmark"}}},
  };
  for (const TCase& c : cases) {
    const std::string previousLanguage = SetTranslationLanguage(c.Language);
    const auto shown = names.find(c.Language);
    const TTranslateHook previousHook = SetTranslateHook(
        shown == names.end() ? TTranslateHook{} : TTranslateHook([&shown](std::string_view Text) {
          const auto found = shown->second.find(std::string(Text));
          return found == shown->second.end() ? std::string(Text) : found->second;
        }));
    std::vector<std::string> sorted = SortedByShownNames(english);
    for (std::string& name : sorted)
      name = tr(name);
    SetTranslateHook(previousHook);
    SetTranslationLanguage(previousLanguage);
    EXPECT_EQ(sorted, c.Expected) << c.Reason;
  }
}

// A country list speaks one language: the catalogue's word where it has one, else the system's
// name in the shown language; English leaves the names as they are.
TEST(ShownCountryName, EveryCountryInTheShownLanguage) {
  struct TCase {
    const char* Language;
    const char* English;
    const char* Shown;
  };
  const TCase cases[] = {
      {"de", "Canada", "Kanada (catalogue)"},       {"de", "Austria", "Österreich"},
      {"de", "American Samoa", "Amerikanisch-Samoa"}, {"de_DE", "United States", "Vereinigte Staaten"},
      {"de", "Atlantis", "Atlantis"},                 {"", "Austria", "Austria"},
      {"en_US", "Austria", "Austria"},
  };
  for (const TCase& c : cases) {
    const std::string previousLanguage = SetTranslationLanguage(c.Language);
    const TTranslateHook previousHook = SetTranslateHook([](std::string_view Text) {
      return Text == "Canada" ? std::string("Kanada (catalogue)") : std::string(Text);
    });
    const std::string shown = ShownCountryName(c.English);
    SetTranslateHook(previousHook);
    SetTranslationLanguage(previousLanguage);
    EXPECT_EQ(shown, c.Shown) << c.Language << " " << c.English;
  }
}

TEST(LanguageNameToISO639Code, NamesCompareExactlyAndTheFirstMatchWins) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"German", "de"},      {"Austrian German", "de_AT"}, {"Walloon", "fr_BE"}, {"Flemish", "nl_BE"},
      {"Zulu", "zu"},        {"Afar", "aa"},                {"german", ""},       {"Klingon", ""},
      {"", ""},              {"German ", ""}};
  for (const auto& [name, code] : cases)
    EXPECT_EQ(LanguageNameToISO639Code(name), code) << name;
  EXPECT_EQ(LanguageNameCount(), 193);
}

TEST(LocaleIDOf, PosixAndTagNamesGiveTheSameId) {
  EXPECT_EQ(LocaleIDOf("de_AT.UTF-8"), 0x0C07);
  EXPECT_EQ(LocaleIDOf("de-AT"), 0x0C07);
  EXPECT_EQ(LocaleIDOf("ja_JP@x"), 0x0411);
  EXPECT_EQ(LocaleIDOf(""), 0);
}

} // namespace
} // namespace fp
