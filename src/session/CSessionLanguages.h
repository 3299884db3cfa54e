#pragma once
// The session's languages and countries: the translations installed in the program folder's
// "locale" folder that the catalogue lists and the system knows, the user's interface language
// from the environment, the country list and the selected country with its sales regions, and
// the message catalogue (Boost.Locale over "locale/<code>/LC_MESSAGES/Frostplanner2.mo") that
// the translation hook reads once a language is active.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "properties/CStringList.h"
#include "session/CLanguageCountry.h"
#include "session/USessionPlugIns.h"

namespace fp {

// The locale variables of the environment, as gettext reads them.
struct TLanguageEnvironment {
  std::string Language;    // $LANGUAGE: preferred interface languages, ":"-separated
  std::string LcAll;       // $LC_ALL
  std::string LcMessages;  // $LC_MESSAGES
  std::string Lang;        // $LANG

  static TLanguageEnvironment FromProcess();
  // The user's locale for formats and country: LC_ALL, else LANG ("C" and "POSIX" count as none).
  std::string UserLocale() const;
  // The interface languages in order of preference, each as "de-DE": those of LANGUAGE, then
  // that of LC_ALL, LC_MESSAGES or LANG.
  std::vector<std::string> PreferredUILanguages() const;
};

// The message catalogue's domain: the .mo files are named after the program.
inline constexpr const char* MessageDomain = "Frostplanner2";

// Installs the translation of that locale code ("de_DE", "de") from LocaleFolder into the
// translation hook; an empty code restores the untranslated texts. A code without catalogue
// translates nothing.
void ActivateMessageCatalogue(const std::string& LocaleFolder, const std::string& Code);

// Whether a locale folder name may be used as a locale code: no path separators, no "..", no
// leading ".", no blanks or control characters.
bool IsSafeLocaleCode(const std::string& Name);

class TSessionLanguages final : public ISessionLanguages {
public:
  // ProgramFolder holds "locale"; CatalogueLanguages answers the catalogue's language codes
  // ("de-DE") once it is loaded; Regions is the country-and-region table of the system data.
  TSessionLanguages(std::string ProgramFolder, std::function<TStringList()> CatalogueLanguages,
                    TLanguageEnvironment Environment, const TDBCountryAndRegionList& Regions,
                    std::unique_ptr<TLanguageCountryList> Countries = nullptr);

  void SetupLocaleAndTranslation() override;
  void FindLanguages(TStringList& Languages, TStringList& Locales, std::string& Suggested) override;
  std::vector<std::string> CountryNames() override;
  std::string SelectCountry(const std::string& Name) override;
  void SelectLanguage(const std::string& LocaleCode, std::string& SelectedLanguageStr) override;
  std::string ApplyLanguageFromCommandLine(std::string& SelectedLanguageStr,
                                           const std::vector<std::string>& Arguments) override;
  void TranslateDateNames() override;

  // The installed translations: the safe sub-folder names of "locale", then "en".
  const TStringList& ExistingTranslations() const { return FExistingTranslations; }
  TLanguageCountryList& Countries();
  const TLanguageCountry* SelectedCountry() const { return FSelectedCountry; }
  // The code the translation service was last switched to.
  const std::string& TranslationCode() const { return FTranslationCode; }

  // Month and day names (January..December, Sunday..Saturday), English until translated.
  const std::array<std::string, 12>& LongMonthNames() const { return FLongMonthNames; }
  const std::array<std::string, 12>& ShortMonthNames() const { return FShortMonthNames; }
  const std::array<std::string, 7>& LongDayNames() const { return FLongDayNames; }
  const std::array<std::string, 7>& ShortDayNames() const { return FShortDayNames; }

private:
  void FindExistingTranslations();
  bool TranslationExists(const std::string& Code) const;
  void SwitchTranslation(const std::string& Code);

  std::string FLocaleFolder;
  std::function<TStringList()> FCatalogueLanguages;
  TLanguageEnvironment FEnvironment;
  const TDBCountryAndRegionList& FRegions;
  std::unique_ptr<TLanguageCountryList> FCountries;
  // The selected country's locale when it was chosen before the whole list was made.
  std::unique_ptr<TLanguageCountryList> FSelectedCountryOnly;
  const TLanguageCountry* FSelectedCountry = nullptr;
  TStringList FExistingTranslations;
  TStringList FLangLocales;
  std::string FTranslationCode;
  std::array<std::string, 12> FLongMonthNames;
  std::array<std::string, 12> FShortMonthNames;
  std::array<std::string, 7> FLongDayNames;
  std::array<std::string, 7> FShortDayNames;
};

} // namespace fp
