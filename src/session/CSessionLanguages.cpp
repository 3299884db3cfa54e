#include "session/CSessionLanguages.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uloc.h>

#include <boost/locale/generator.hpp>
#include <boost/locale/localization_backend.hpp>
#include <boost/locale/message.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>

#include "properties/UText.h"
#include "properties/UShownLanguage.h"
#include "properties/UTranslate.h"

namespace fp {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* Name) {
  const char* value = std::getenv(Name);
  return value != nullptr ? value : "";
}

// "de_AT.UTF-8@euro" -> "de-AT"; "C" and "POSIX" give nothing.
std::string LanguageTag(std::string_view PosixName) {
  std::string name(Trim(PosixName.substr(0, PosixName.find_first_of(".@"))));
  if (name == "C" || name == "POSIX")
    return {};
  return ReplaceAll(name, "_", "-");
}

// Each entry trimmed and cut at its first "-"; empty entries dropped.
std::vector<std::string> StripLocaleRegions(const std::vector<std::string>& Tags) {
  std::vector<std::string> result;
  for (const std::string& tag : Tags) {
    std::string t = Trim(tag);
    t = t.substr(0, t.find('-'));
    if (!t.empty())
      result.push_back(t);
  }
  return result;
}

// The month and day names as the program writes them before any translation.
const std::array<std::string, 12> EnglishLongMonthNames{
    trNoop("January"), trNoop("February"), trNoop("March"),     trNoop("April"),   trNoop("May"),      trNoop("June"),
    trNoop("July"),    trNoop("August"),   trNoop("September"), trNoop("October"), trNoop("November"), trNoop("December")};
const std::array<std::string, 12> EnglishShortMonthNames{trNoop("Jan"), trNoop("Feb"), trNoop("Mar"), trNoop("Apr"),
                                                         trNoop("May"), trNoop("Jun"), trNoop("Jul"), trNoop("Aug"),
                                                         trNoop("Sep"), trNoop("Oct"), trNoop("Nov"), trNoop("Dec")};
const std::array<std::string, 7> EnglishLongDayNames{trNoop("Sunday"),   trNoop("Monday"), trNoop("Tuesday"),
                                                     trNoop("Wednesday"), trNoop("Thursday"), trNoop("Friday"),
                                                     trNoop("Saturday")};
const std::array<std::string, 7> EnglishShortDayNames{trNoop("Sun"), trNoop("Mon"), trNoop("Tue"), trNoop("Wed"),
                                                      trNoop("Thu"), trNoop("Fri"), trNoop("Sat")};

} // namespace

TLanguageEnvironment TLanguageEnvironment::FromProcess() {
  return {Env("LANGUAGE"), Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG")};
}

std::string TLanguageEnvironment::UserLocale() const {
  for (const std::string* value : {&LcAll, &Lang})
    if (!LanguageTag(*value).empty())
      return *value;
  return {};
}

std::vector<std::string> TLanguageEnvironment::PreferredUILanguages() const {
  std::vector<std::string> result;
  std::string_view rest = Language;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    if (std::string tag = LanguageTag(rest.substr(0, colon)); !tag.empty())
      result.push_back(tag);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  for (const std::string* value : {&LcAll, &LcMessages, &Lang})
    if (std::string tag = LanguageTag(*value); !tag.empty()) {
      result.push_back(tag);
      break;
    }
  return result;
}

bool IsSafeLocaleCode(const std::string& Name) {
  if (Name.empty() || Name.front() == '.' || Name.find("..") != std::string::npos)
    return false;
  return std::none_of(Name.begin(), Name.end(), [](char C) {
    return C == '/' || C == '\\' || static_cast<unsigned char>(C) <= ' ';
  });
}

void ActivateMessageCatalogue(const std::string& LocaleFolder, const std::string& Code) {
  // The code becomes part of a file path inside the catalogue reader.
  if (!IsSafeLocaleCode(Code)) {
    SetTranslateHook({});
    SetTranslationLanguage({});
    return;
  }
  SetTranslationLanguage(Code);
  // The ICU backend reads the catalogues whether or not the system has the locale installed.
  boost::locale::localization_backend_manager backends = boost::locale::localization_backend_manager::global();
  backends.select("icu");
  boost::locale::generator generator(backends);
  generator.categories(boost::locale::message_facet);
  generator.add_messages_path(LocaleFolder);
  generator.add_messages_domain(MessageDomain);
  const std::locale locale = generator(Code + ".UTF-8");
  SetTranslateHook([locale](std::string_view Text) {
    // A text with a context comes as context, "\x04" and text, the way message catalogues key it.
    if (const std::size_t context = Text.find('\x04'); context != std::string_view::npos) {
      const std::string scope(Text.substr(0, context)), text(Text.substr(context + 1));
      return boost::locale::translate(scope, text).str(locale);
    }
    const std::string text(Text);
    return boost::locale::translate(text).str(locale);
  });
}

TSessionLanguages::TSessionLanguages(std::string ProgramFolder, std::function<TStringList()> CatalogueLanguages,
                                     TLanguageEnvironment Environment, const TDBCountryAndRegionList& Regions,
                                     std::unique_ptr<TLanguageCountryList> Countries)
    : FLocaleFolder((fs::path(std::move(ProgramFolder)) / "locale").string()),
      FCatalogueLanguages(std::move(CatalogueLanguages)),
      FEnvironment(std::move(Environment)),
      FRegions(Regions),
      FCountries(std::move(Countries)),
      FLongMonthNames(EnglishLongMonthNames),
      FShortMonthNames(EnglishShortMonthNames),
      FLongDayNames(EnglishLongDayNames),
      FShortDayNames(EnglishShortDayNames) {}

TLanguageCountryList& TSessionLanguages::Countries() {
  if (!FCountries)
    FCountries = std::make_unique<TLanguageCountryList>();
  return *FCountries;
}

void TSessionLanguages::SetupLocaleAndTranslation() {
  // Numbers shown to the user follow the user's locale; the list separator must differ from
  // the decimal separator.
  const std::string user = FEnvironment.UserLocale();
  TFormatSettings& format = ProgramFormatSettings();
  format = TFormatSettings::Invariant();
  if (!user.empty()) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(ReplaceAll(LanguageTag(user), "-", "_").c_str()), status);
    std::string decimal, thousand;
    symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(decimal);
    symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol).toUTF8String(thousand);
    if (U_SUCCESS(status) && decimal.size() == 1) {
      format.DecimalSeparator = decimal[0];
      // A grouping separator that is no single byte (a no-break space) becomes a plain blank; the
      // mark itself is kept for reading numbers that carry it.
      format.ThousandSeparator = thousand.size() == 1 ? thousand[0] : ' ';
      if (thousand.size() > 1)
        format.ThousandMark =
            static_cast<char32_t>(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol).char32At(0));
      format.ListSeparator = format.DecimalSeparator == ',' ? ';' : ',';
    }
  }
  SetTranslateHook({});
}

void TSessionLanguages::FindExistingTranslations() {
  FExistingTranslations.Clear();
  std::error_code ec;
  for (fs::directory_iterator it(FLocaleFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory(ec) && IsSafeLocaleCode(name))
      FExistingTranslations.Add(name);
  }
  FExistingTranslations.Add("en");
}

bool TSessionLanguages::TranslationExists(const std::string& Code) const {
  if (FExistingTranslations.Contains(Code))
    return true;
  const std::size_t underscore = Code.find('_');
  return underscore != std::string::npos && FExistingTranslations.Contains(Code.substr(0, underscore));
}

void TSessionLanguages::FindLanguages(TStringList& Languages, TStringList& Locales, std::string& Suggested) {
  const std::vector<std::string> preferred = FEnvironment.PreferredUILanguages();
  const int uiLanguage = preferred.empty() ? 0 : LocaleIDOf(preferred.front());
  Suggested.clear();
  FindExistingTranslations();
  const TStringList catalogue = FCatalogueLanguages ? FCatalogueLanguages() : TStringList();
  // Only the catalogue's languages that the system knows are described: the list of every locale
  // with its names in English and in its own language cost the start a tenth of its time; it is
  // made when the countries are first shown. The system's locales are read by their names alone:
  // ICU's list of locale objects builds every one of them, most of the cost of this look-up.
  // A few catalogue languages against some eight hundred locales: compared in place, without a
  // copy of every locale name.
  const int32_t count = uloc_countAvailable();
  std::vector<std::string_view> known;
  known.reserve(static_cast<std::size_t>(std::max<int32_t>(count, 0)));
  for (int32_t i = 0; i < count; ++i)
    known.emplace_back(uloc_getAvailable(i));
  std::vector<std::string> knownTags;
  for (const std::string& tag : catalogue)
    if (std::find(known.begin(), known.end(), ReplaceAll(tag, "-", "_")) != known.end())
      knownTags.push_back(tag);
  const TLanguageCountryList countries(knownTags);
  std::vector<std::string> offeredTags;
  for (const std::string& tag : catalogue) {
    const int index = countries.IndexOfLangLocaleName(tag);
    if (index < 0)
      continue;
    const std::string code = ReplaceAll(tag, "-", "_");
    if (!TranslationExists(code))
      continue;
    const TLanguageCountry& entry = countries.Items(index);
    std::string display = entry.LanguageNativeName;
    if (!entry.CountryNativeName.empty())
      display += " (" + entry.CountryNativeName + ")";
    Languages.Add(display);
    Locales.Add(code);
    offeredTags.push_back(tag);
    if (Suggested.empty() && uiLanguage != 0 && entry.LangLocaleID == uiLanguage)
      Suggested = code;
  }
  if (Suggested.empty()) {
    const std::vector<std::string> wanted = StripLocaleRegions(preferred);
    const std::vector<std::string> offered = StripLocaleRegions(offeredTags);
    for (const std::string& language : wanted) {
      const auto found = std::find_if(offered.begin(), offered.end(),
                                      [&](const std::string& O) { return SameText(O, language); });
      if (found != offered.end()) {
        Suggested = Locales[static_cast<int>(found - offered.begin())];
        break;
      }
    }
  }
  if (Suggested.empty())
    Suggested = "en_US";
  FLangLocales = Locales;
}

std::vector<std::string> TSessionLanguages::CountryNames() {
  std::vector<std::string> names;
  std::vector<const TLanguageCountry*> entries;
  Countries().AddCountriesToList(names, entries);
  return names;
}

std::string TSessionLanguages::SelectCountry(const std::string& Name) {
  if (!FCountries) {
    // The start wants the saved country alone: its locale is found without naming every locale
    // of the system (a tenth of the start); the whole list waits until the countries are shown.
    std::string locale = Name.empty() ? std::string() : FirstLocaleOfCountry(Name);
    if (locale.empty())
      locale = UserLocaleInList(FEnvironment.UserLocale());
    if (locale.empty())
      locale = FirstLocaleOfCountry("United Kingdom");
    if (!locale.empty()) {
      FSelectedCountryOnly = std::make_unique<TLanguageCountryList>(std::vector<std::string>{locale});
      TLanguageCountry& entry = FSelectedCountryOnly->Items(0);
      entry.UpdateRegion(FRegions);
      FSelectedCountry = &entry;
      return entry.DisplayCountry();
    }
  }
  TLanguageCountryList& countries = Countries();
  int index = Name.empty() ? -1 : countries.IndexOfDisplayCountry(Name);
  if (index < 0)
    index = countries.IndexOfUserLocale(FEnvironment.UserLocale());
  if (index < 0)
    index = countries.IndexOfCountryISO639English("United Kingdom");
  if (index < 0)
    index = 0;
  TLanguageCountry& entry = countries.Items(index);
  entry.UpdateRegion(FRegions);
  FSelectedCountry = &entry;
  return entry.DisplayCountry();
}

void TSessionLanguages::SwitchTranslation(const std::string& Code) {
  FTranslationCode = Code;
  ActivateMessageCatalogue(FLocaleFolder, Code);
}

void TSessionLanguages::SelectLanguage(const std::string& LocaleCode, std::string& SelectedLanguageStr) {
  const std::string wanted = LowerCase(LocaleCode);
  // An empty code (an unknown "/lang" name) would begin every entry: it selects none.
  for (const std::string& locale : wanted.empty() ? TStringList() : FLangLocales) {
    const std::string candidate = LowerCase(locale);
    if (candidate == wanted || candidate.starts_with(wanted)) {
      SelectedLanguageStr = locale;
      break;
    }
  }
  SwitchTranslation(LocaleCode);
}

std::string TSessionLanguages::ApplyLanguageFromCommandLine(std::string& SelectedLanguageStr,
                                                            const std::vector<std::string>& Arguments) {
  if (Arguments.size() >= 2 && SameText(Arguments[0], "/lang")) {
    const std::string code = LanguageNameToISO639Code(Arguments[1]);
    SelectLanguage(code, SelectedLanguageStr);
    return code;
  }
  const int index = FLangLocales.IndexOf(SelectedLanguageStr);
  SwitchTranslation(index >= 0 ? FLangLocales[index] : std::string());
  return FTranslationCode;
}

void TSessionLanguages::TranslateDateNames() {
  // From the English names each time, so that a later change of language is followed.
  const auto translate = [](const auto& English, auto& Names) {
    for (std::size_t i = 0; i < English.size(); ++i)
      Names[i] = tr(English[i]);
  };
  translate(EnglishLongMonthNames, FLongMonthNames);
  translate(EnglishShortMonthNames, FShortMonthNames);
  translate(EnglishLongDayNames, FLongDayNames);
  translate(EnglishShortDayNames, FShortDayNames);
}

} // namespace fp
