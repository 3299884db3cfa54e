/*
 * Checks how a session finds the languages it can offer, suggests one of them, switches the
 * translation, and picks country and number formats from a given environment. Each fixture object
 * builds a temporary program folder, hands an environment and a fixed catalogue list to
 * TSessionLanguages, and the tests read the results back through its accessors, tr() or
 * ProgramFormatSettings(). Tests that select a language first let FindLanguages run, because the
 * selection is matched against what that search offered. The translation hook and the format
 * settings are process-wide, so the fixture resets both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "compressors/CCountryAndRegion.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CSessionLanguages.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// A program folder whose "locale" holds the built German catalogue and an empty fr_CA folder,
// and a catalogue that lists de-DE, de-AT and fr-FR.
class SessionLanguagesTest : public testing::Test {
protected:
  // copy_file throws when the source is absent, so these tests need the German catalogue to be
  // built beforehand.
  SessionLanguagesTest() {
    const fs::path built = test::ProgramFolder() / "locale/de/LC_MESSAGES/Frostplanner2.mo";
    fs::create_directories(program / "locale/de/LC_MESSAGES");
    fs::copy_file(built, program / "locale/de/LC_MESSAGES/Frostplanner2.mo");
    // No .mo file goes in here. The folder is still listed as an existing translation, which shows
    // that the listing goes by folder name.
    fs::create_directories(program / "locale/fr_CA");
  }
  // Both settings outlive the test. Without the reset, German texts or a decimal comma would carry
  // over into whichever test runs next in the same process.
  ~SessionLanguagesTest() override {
    SetTranslateHook({});
    ProgramFormatSettings() = TFormatSettings::Invariant();
  }

  // Tests that need region data fill regions before they call this. The language search is not run
  // here, so the country and number tests can do without it.
  std::unique_ptr<TSessionLanguages> Languages(TLanguageEnvironment Environment) {
    return std::make_unique<TSessionLanguages>(
        program.string(), [] { return TStringList({"de-DE", "de-AT", "fr-FR"}); }, std::move(Environment), regions);
  }
  // The languages after the search for the offered ones, which fills names, locales, suggested.
  std::unique_ptr<TSessionLanguages> Found(TLanguageEnvironment Environment) {
    auto languages = Languages(std::move(Environment));
    names.Clear();
    locales.Clear();
    // A leftover value that no case expects: a search that forgot to write the suggestion would be
    // noticed.
    suggested = "stale";
    languages->FindLanguages(names, locales, suggested);
    return languages;
  }

  // Must stay before program, whose initialiser uses it; members are initialised in the order of
  // their declaration.
  test::TempDir root;
  fs::path program = root / "program";
  TDBCountryAndRegionList regions;
  TStringList names, locales;
  std::string suggested;
};

// The catalogue writes de-DE with a hyphen, the offered locales come out as de_DE with an
// underscore. One "de" folder serves both German locales.
TEST_F(SessionLanguagesTest, OffersTheCatalogueLanguagesThatHaveATranslation) {
  auto languages = Found({});
  // fr_FR is not offered: "fr_CA" is neither "fr_FR" nor "fr".
  EXPECT_EQ(locales.Items(), (std::vector<std::string>{"de_DE", "de_AT"}));
  EXPECT_EQ(names.Items(), (std::vector<std::string>{"Deutsch (Deutschland)", "Deutsch (Österreich)"}));
  // "en" has no folder of its own and is added after those that were found.
  EXPECT_EQ(languages->ExistingTranslations().Items(), (std::vector<std::string>{"de", "fr_CA", "en"}));
  EXPECT_EQ(suggested, "en_US");
}

TEST_F(SessionLanguagesTest, SuggestionFollowsTheUserInterfaceLanguages) {
  struct TCase {
    TLanguageEnvironment Environment;
    std::string Suggested;
  };
  // The first string is a list in order of preference: ja_JP is not offered, so the search goes on
  // to de_DE. The second string outranks the fourth, hence de_AT and not a fallback for fr_FR.
  // fr_FR is in the catalogue but has no translation, and C names no language, so both end at
  // en_US.
  const std::vector<TCase> cases{
      {{"", "", "", "de_AT.UTF-8"}, "de_AT"},
      {{"ja_JP:de_DE", "", "", "ja_JP.UTF-8"}, "de_DE"},
      {{"", "", "", "de_CH.UTF-8"}, "de_DE"},  // only the language matches: the first German
      {{"", "de_AT.UTF-8", "", "fr_FR.UTF-8"}, "de_AT"},
      {{"", "", "", "fr_FR.UTF-8"}, "en_US"},
      {{"", "", "", "C"}, "en_US"},
  };
  for (const TCase& c : cases) {
    // The returned object is dropped; the case is judged by the suggestion that the search left in
    // the fixture.
    Found(c.Environment);
    EXPECT_EQ(suggested, c.Suggested) << c.Environment.Language << " / " << c.Environment.Lang;
  }
}

TEST_F(SessionLanguagesTest, MissingLocaleFolderLeavesEnglishOnly) {
  // Must happen before Found, which reads the folder. Even a German user then gets en_US, since
  // nothing German can be offered.
  fs::remove_all(program / "locale");
  auto languages = Found({"", "", "", "de_DE.UTF-8"});
  EXPECT_TRUE(locales.Empty());
  EXPECT_EQ(languages->ExistingTranslations().Items(), std::vector<std::string>{"en"});
  EXPECT_EQ(suggested, "en_US");
}

TEST_F(SessionLanguagesTest, LangSwitchSelectsByEnglishNameWithCase) {
  auto languages = Found({});

  std::string selected = "de_AT";
  // The language code "de" is returned, and the stored de_AT gives way to the first offered German
  // locale, de_DE.
  EXPECT_EQ(languages->ApplyLanguageFromCommandLine(selected, {"/LANG", "German"}), "de");
  EXPECT_EQ(selected, "de_DE");
  EXPECT_EQ(languages->TranslationCode(), "de");
  EXPECT_EQ(tr("January"), "Januar");
  EXPECT_EQ(tr("Unable to load %s database."), "Die Datenbank %s kann nicht geladen werden.");
  EXPECT_EQ(tr("A text no catalogue holds"), "A text no catalogue holds");
  // A .mo file keeps its header as the translation of the empty string, so passing "" on would
  // return that block of metadata.
  EXPECT_EQ(tr(""), "") << "the empty text is no look-up of the catalogue's header";

  // The lower-case switch is recognised, otherwise the stored de_AT would have been used. The
  // language name is compared with case, so "german" matches nothing: the translation goes off and
  // the stored selection stays.
  selected = "de_AT";
  EXPECT_EQ(languages->ApplyLanguageFromCommandLine(selected, {"/lang", "german"}), "");
  EXPECT_EQ(selected, "de_AT");
  EXPECT_EQ(languages->TranslationCode(), "");
  EXPECT_EQ(tr("January"), "January");
}

TEST_F(SessionLanguagesTest, WithoutSwitchTheStoredOfferedLanguageIsUsed) {
  auto languages = Found({});
  // A switch without a value counts as no switch. The stored name is compared without case, and
  // the result has the spelling of the offered locale.
  std::string selected = "DE_at";
  EXPECT_EQ(languages->ApplyLanguageFromCommandLine(selected, {"/lang"}), "de_AT");
  EXPECT_EQ(tr("Saturday"), "Samstag");
  // The German translation of the step above has to be switched off again, not merely left in
  // place.
  selected = "fr_FR";  // not offered
  EXPECT_EQ(languages->ApplyLanguageFromCommandLine(selected, {}), "");
  EXPECT_EQ(tr("Saturday"), "Saturday");
}

TEST_F(SessionLanguagesTest, DateNamesAreTranslated) {
  auto languages = Found({});
  std::string selected;
  // With nothing selected yet, the bare code "de" also fills in the first offered locale.
  languages->SelectLanguage("de", selected);
  EXPECT_EQ(selected, "de_DE");
  // Has to follow SelectLanguage, as the names are made from the current translation. The arrays
  // count from 0: month 2 is March, month 9 October, and the days run from Sunday at 0 to Saturday
  // at 6.
  languages->TranslateDateNames();
  EXPECT_EQ(languages->LongMonthNames()[2], "März");
  EXPECT_EQ(languages->ShortMonthNames()[9], "Okt");
  EXPECT_EQ(languages->LongDayNames()[0], "Sonntag");
  EXPECT_EQ(languages->ShortDayNames()[6], "Sa");

  // The welcome of the first start may switch back: the names follow the language of the moment.
  languages->SelectLanguage("en", selected);
  languages->TranslateDateNames();
  EXPECT_EQ(languages->LongMonthNames()[2], "March");
  EXPECT_EQ(languages->ShortDayNames()[6], "Sat");
}

TEST_F(SessionLanguagesTest, UnsafeLocaleNamesAreNoCodes) {
  // A code becomes a folder name below "locale", so it must not lead elsewhere. Refused are the
  // empty name, a leading point, two points in a row, slashes, backslashes and blanks; "a..b"
  // fails although it holds no separator.
  const std::vector<std::pair<std::string, bool>> cases{
      {"de", true},      {"fr_CA", true},   {"sr@latin", true}, {"", false},      {".", false},
      {"..", false},     {"../de", false},  {"de/..", false},   {"a..b", false},  {".hidden", false},
      {"de\\x", false},  {"de x", false},
  };
  for (const auto& [name, safe] : cases)
    EXPECT_EQ(IsSafeLocaleCode(name), safe) << name;
  // Real folders with refused names, made before the search, show that the folder listing applies
  // the same rule.
  fs::create_directories(program / "locale/a..b");
  fs::create_directories(program / "locale/.git");
  auto languages = Found({});
  EXPECT_FALSE(languages->ExistingTranslations().Contains("a..b"));
  EXPECT_FALSE(languages->ExistingTranslations().Contains(".git"));
  // A code that is no safe name switches the translation off instead of reaching the reader.
  std::string selected;
  languages->SelectLanguage("../de", selected);
  EXPECT_EQ(tr("January"), "January");
}

TEST_F(SessionLanguagesTest, CountryFallsBackToTheUserLocaleThenTheUnitedKingdom) {
  regions.AddCountry("France", "FR", "Europe", "EU");
  regions.SetACRegions({{0, "Europe"}});
  regions.SetCCRegions({{0, "USA"}, {1, "EU"}});
  struct TCase {
    std::string Lang, Name, Selected;
  };
  // A known name wins over the locale and ignores case: "austria" gives Austria for a French user.
  // The unknown Atlantis falls back to the locale's country, and C has none, which leaves the
  // United Kingdom.
  const std::vector<TCase> cases{
      {"fr_FR.UTF-8", "Atlantis", "France"},
      {"C", "Atlantis", "United Kingdom"},
      {"fr_FR.UTF-8", "austria", "Austria"},
      {"de_AT.UTF-8", "", "Austria"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Languages({"", "", "", c.Lang})->SelectCountry(c.Name), c.Selected) << c.Lang << " " << c.Name;
  }
  auto languages = Languages({"", "", "", "fr_FR.UTF-8"});
  languages->SelectCountry("France");
  ASSERT_NE(languages->SelectedCountry(), nullptr);
  // France is entered with "Europe" and "EU". The tables turn these names into numbers: Europe is
  // 0, and EU is 1 because USA holds 0.
  EXPECT_EQ(languages->SelectedCountry()->RegionNumAC, 0);
  EXPECT_EQ(languages->SelectedCountry()->RegionNumCC, 1);
  const std::vector<std::string> countries = languages->CountryNames();
  EXPECT_NE(std::find(countries.begin(), countries.end(), "France"), countries.end());
}

// A first start names no country: the user's locale gives it. Locales sharing an LCID with a
// neighbour that sorts before them (en_US with en_AS, American Samoa) still give their own.
TEST_F(SessionLanguagesTest, TheUsersLocaleGivesItsOwnCountry) {
  struct TCase {
    std::string Lang, Country;
  };
  // The territory decides, not the language: en_CA and fr_CA both give Canada, en_US and es_US
  // both the United States.
  const std::vector<TCase> cases{
      {"en_US.UTF-8", "United States"}, {"en_CA.UTF-8", "Canada"},        {"de_AT.UTF-8", "Austria"},
      {"fr_CA.UTF-8", "Canada"},        {"en_GB.UTF-8", "United Kingdom"}, {"de_DE.UTF-8", "Germany"},
      {"es_MX.UTF-8", "Mexico"},        {"es_US.UTF-8", "United States"}, {"en_AU.UTF-8", "Australia"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Languages({"", "", "", c.Lang})->SelectCountry(""), c.Country) << c.Lang << ", before the list";
    auto whole = Languages({"", "", "", c.Lang});
    // Called only to have the whole list made before the selection, so that both ways to a country
    // are covered.
    whole->Countries();
    EXPECT_EQ(whole->SelectCountry(""), c.Country) << c.Lang << ", from the whole list";
  }
}

// The start selects the saved country before the whole list is made: the same locale, names and
// regions as a selection from the whole list.
TEST_F(SessionLanguagesTest, ACountrySelectedBeforeTheListIsMadeIsTheListsEntry) {
  regions.AddCountry("Austria", "AT", "Europe", "EU");
  regions.AddCountry("United States", "US", "America", "USA");
  regions.SetACRegions({{0, "Europe"}, {1, "America"}});
  regions.SetCCRegions({{0, "USA"}, {1, "EU"}});
  struct TCase {
    std::string Lang, Name;
  };
  // Mixes countries with and without region data, a name in the wrong case, an unknown name, none
  // at all, names of areas larger than a state, and a name starting with a non-ASCII letter.
  const std::vector<TCase> cases{{"C", "Austria"},        {"C", "united states"}, {"fr_FR.UTF-8", "Atlantis"},
                                 {"C", "Atlantis"},       {"de_AT.UTF-8", ""},    {"C", "World"},
                                 {"C", "Latin America"},  {"C", "Åland Islands"}, {"en_US.UTF-8", "Germany"}};
  for (const TCase& c : cases) {
    auto early = Languages({"", "", "", c.Lang});
    const std::string selected = early->SelectCountry(c.Name);
    auto whole = Languages({"", "", "", c.Lang});
    whole->Countries();
    // The expected value is the answer of a second object that made its list first, so the two
    // ways are compared with each other.
    EXPECT_EQ(selected, whole->SelectCountry(c.Name)) << c.Lang << " " << c.Name;
    ASSERT_NE(early->SelectedCountry(), nullptr);
    ASSERT_NE(whole->SelectedCountry(), nullptr);
    EXPECT_EQ(early->SelectedCountry()->InfoStr(';'), whole->SelectedCountry()->InfoStr(';')) << c.Name;
    EXPECT_EQ(early->SelectedCountry()->RegionNumAC, whole->SelectedCountry()->RegionNumAC) << c.Name;
    EXPECT_EQ(early->SelectedCountry()->RegionNumCC, whole->SelectedCountry()->RegionNumCC) << c.Name;
    // The whole list made afterwards leaves the selection as it was.
    const std::vector<std::string> names = early->CountryNames();
    EXPECT_NE(std::find(names.begin(), names.end(), selected), names.end());
    EXPECT_EQ(early->SelectedCountry()->DisplayCountry(), selected);
  }
}

TEST_F(SessionLanguagesTest, NumberFormatsFollowTheUserLocale) {
  // The temporary object is gone after this statement; the settings it wrote are global and stay
  // for the checks.
  Languages({"", "", "", "de_DE.UTF-8"})->SetupLocaleAndTranslation();
  EXPECT_EQ(ProgramFormatSettings().DecimalSeparator, ',');
  EXPECT_EQ(ProgramFormatSettings().ThousandSeparator, '.');
  // The comma is already the German decimal separator, so lists need another character.
  EXPECT_EQ(ProgramFormatSettings().ListSeparator, ';');
  EXPECT_EQ(ProgramFormatSettings().ThousandMark, 0U) << "the point is the mark itself";
  Languages({"", "", "", "en_US.UTF-8"})->SetupLocaleAndTranslation();
  EXPECT_EQ(ProgramFormatSettings().DecimalSeparator, '.');
  EXPECT_EQ(ProgramFormatSettings().ListSeparator, ',');
  // A mark of more than one byte stands as a blank in what the program writes, and is kept for
  // reading numbers that carry it.
  Languages({"", "", "", "de_CH.UTF-8"})->SetupLocaleAndTranslation();
  // The separator is a single char, while U+2019 takes three bytes in UTF-8; hence the blank here
  // and the full code point in ThousandMark.
  EXPECT_EQ(ProgramFormatSettings().DecimalSeparator, '.');
  EXPECT_EQ(ProgramFormatSettings().ThousandSeparator, ' ');
  EXPECT_EQ(ProgramFormatSettings().ThousandMark, U'\u2019');
  Languages({"", "", "", "fr_CA.UTF-8"})->SetupLocaleAndTranslation();
  EXPECT_EQ(ProgramFormatSettings().DecimalSeparator, ',');
  EXPECT_EQ(ProgramFormatSettings().ThousandSeparator, ' ');
  EXPECT_TRUE(ProgramFormatSettings().ThousandMark == U'\u00A0' || ProgramFormatSettings().ThousandMark == U'\u202F')
      << "a no-break space, by the CLDR's version";
}

} // namespace
} // namespace fp
