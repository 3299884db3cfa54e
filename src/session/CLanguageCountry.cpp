/*
 * Answers locale questions from ICU data: which languages and countries there are, how they are
 * named in English, in their own language and in the language shown, and which listed locale suits
 * a user's. TLanguageCountryList builds a full record per locale and searches those records, while
 * free functions such as FirstLocaleOfCountry walk ICU's name list directly and stop at the first
 * hit, which spares building the records. Locale names from outside are first reduced to ICU's
 * form by IcuName. English country names serve as keys: ShownCountryName and SortedByShownNames
 * start from them and translate for display.
 */
#include "session/CLanguageCountry.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <utility>

#include "compressors/CCountryAndRegion.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "properties/UShownLanguage.h"
#include "properties/UTranslate.h"

namespace fp {

namespace {

std::string Utf8(const icu::UnicodeString& S) {
  std::string result;
  S.toUTF8String(result);
  return result;
}

// "de_AT.UTF-8@euro" and "de-AT" both become the ICU name "de_AT".
std::string IcuName(std::string_view LocaleName) {
  // Without a "." or "@" the whole name is kept. Letter case is left alone, which matters where
  // UserLocaleInList compares names exactly. Script parts stay: "zh-Hans-CN" becomes "zh_Hans_CN".
  std::string name(LocaleName.substr(0, LocaleName.find_first_of(".@")));
  for (char& c : name)
    if (c == '-')
      c = '_';
  return name;
}

// A name that stands alone in a list starts with a capital: ICU names some regions in lower case
// ("world" for 001), as they read inside a sentence.
// ICU builds a sentence break iterator for every name it titlecases, most of a name's cost; a name
// of ASCII alone that starts with a capital and holds nothing that ends a sentence (". ! ?", a line
// break) is one sentence already titled, and stays as it is.
bool TitledSentence(const icu::UnicodeString& Name) {
  if (Name.isEmpty() || Name.charAt(0) < u'A' || Name.charAt(0) > u'Z')
    return false;
  for (int32_t i = 1; i < Name.length(); ++i) {
    const char16_t c = Name.charAt(i);
    if (c >= 0x80 || c == u'.' || c == u'!' || c == u'?' || c == u'\r' || c == u'\n')
      return false;
  }
  return true;
}

icu::UnicodeString ListName(icu::UnicodeString Name, const icu::Locale& Language) {
  if (TitledSentence(Name))
    return Name;
  // With no iterator given, ICU makes its own. U_TITLECASE_NO_LOWERCASE keeps capitals further on
  // as they are: "world" becomes "World", but an abbreviation inside a name is not lowered.
  return Name.toTitle(nullptr, Language, U_TITLECASE_SENTENCES | U_TITLECASE_NO_LOWERCASE);
}

// The names of the locales the whole list holds, in its order: ICU's, without those of no
// language. Read by name: ICU's list of locale objects builds all of them, a cost the start
// need not pay to find one country.
template <typename TVisit> void ForEachListedLocale(TVisit Visit) {
  for (int32_t i = 0, count = uloc_countAvailable(); i < count; ++i) {
    const char* name = uloc_getAvailable(i);
    char language[ULOC_LANG_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    // The conditions run from left to right, so the visitor sees only names that have a language.
    // It ends the walk by answering true; one that needs the whole list answers false.
    if (name != nullptr && uloc_getLanguage(name, language, ULOC_LANG_CAPACITY, &status) > 0 && U_SUCCESS(status) &&
        Visit(name))
      return;
  }
}

} // namespace

// The regions set by UpdateRegion are not among the fields. An empty field after the first text
// still gets its separator, so a locale without a country ends in four bare separators.
std::string TLanguageCountry::InfoStr(char ListSeparator) const {
  const std::array<std::string, 13> fields{LangName,
                                           LangID,
                                           LangLocaleName,
                                           std::to_string(LangLocaleID),
                                           LangEXT,
                                           LanguageISO639Abbreviated,
                                           LanguageISO639English,
                                           LanguageFullyLocalized,
                                           LanguageNativeName,
                                           CountryISO639Abbreviated,
                                           CountryISO639English,
                                           CountryFullyLocalized,
                                           CountryNativeName};
  std::string result;
  for (const std::string& field : fields) {
    if (!result.empty())
      result += ListSeparator;
    result += field;
  }
  return result;
}

// The numbers are positions in the lists of Regions, so they fit that object only and have to be
// updated again when another is used. An empty region name is not searched and gives -1.
void TLanguageCountry::UpdateRegion(const TDBCountryAndRegionList& Regions) {
  RegionAC = Regions.RegionAC(CountryISO639Abbreviated);
  RegionCC = Regions.RegionCC(CountryISO639Abbreviated);
  RegionNumAC = RegionAC.empty() ? -1 : Regions.ACRegions().IndexOf(RegionAC);
  RegionNumCC = RegionCC.empty() ? -1 : Regions.CCRegions().IndexOf(RegionCC);
}

TLanguageCountryList::TLanguageCountryList() {
  ForEachListedLocale([this](const char* Name) {
    AddLocale(Name);
    return false;
  });
  if (FItems.empty())
    AddFallback();
}

// Keeps the given order and any duplicates. Names in which ICU finds no language are dropped in
// silence; if that leaves nothing, the fallback keeps index 0 valid, as in the other constructor.
TLanguageCountryList::TLanguageCountryList(const std::vector<std::string>& LocaleNames) {
  for (const std::string& name : LocaleNames)
    AddLocale(IcuName(name));
  if (FItems.empty())
    AddFallback();
}

void TLanguageCountryList::AddLocale(const std::string& Name) {
  const icu::Locale locale(Name.c_str());
  if (locale.isBogus() || *locale.getLanguage() == '\0')
    return;  // ForEachListedLocale leaves out the same
  const icu::Locale& english = icu::Locale::getEnglish();
  // One buffer serves all the names below: each ICU call overwrites it and returns a reference to
  // it, and the text is copied out before the next call.
  icu::UnicodeString text;
  auto item = std::make_unique<TLanguageCountry>();
  item->LangName = Utf8(locale.getDisplayName(english, text));
  // ICU answers 0 where it knows no such ID. Several records can share that 0, which is why
  // IndexOfLangLocaleID refuses to look for it.
  item->LangLocaleID = static_cast<int>(uloc_getLCID(locale.getName()));
  char id[16];
  // Eight hexadecimal digits after the dollar sign: 2057 gives "$00000809", nine characters and
  // the ending zero, which fit into id.
  std::snprintf(id, sizeof id, "$%08X", static_cast<unsigned>(item->LangLocaleID));
  item->LangID = id;
  UErrorCode status = U_ZERO_ERROR;
  // The tag has hyphens, "de-AT" for "de_AT". IndexOfUserLocale searches this field, so
  // LanguageTagOf must build its tags, and their replacement on failure, in the same way.
  item->LangLocaleName = locale.toLanguageTag<std::string>(status);
  if (U_FAILURE(status))
    item->LangLocaleName = ReplaceAll(Name, "_", "-");
  item->LangEXT = UpperCase(locale.getISO3Language());
  item->LanguageISO639Abbreviated = locale.getLanguage();
  item->LanguageISO639English = Utf8(locale.getDisplayLanguage(english, text));
  // The program's own texts are English until a catalogue translates them, so the "localized"
  // names are the English ones too.
  item->LanguageFullyLocalized = item->LangName;
  // Asked in the locale's own language. Language names do not pass through ListName, so French
  // stays "français" with a small letter.
  item->LanguageNativeName = Utf8(locale.getDisplayLanguage(locale, text));
  item->CountryISO639Abbreviated = locale.getCountry();
  // A bare language such as "de" has no country; its country names stay empty, and
  // AddCountriesToList passes it over.
  if (!item->CountryISO639Abbreviated.empty()) {
    item->CountryISO639English = Utf8(ListName(locale.getDisplayCountry(english, text), english));
    item->CountryFullyLocalized = item->CountryISO639English;
    item->CountryNativeName = Utf8(ListName(locale.getDisplayCountry(locale, text), locale));
  }
  FItems.push_back(std::move(item));
}

// LangID and LangLocaleID must hold the same number, 0x809 being 2057, as they do in AddLocale. No
// ICU call is made, so the record can be built even when ICU lists no locales.
void TLanguageCountryList::AddFallback() {
  auto item = std::make_unique<TLanguageCountry>();
  item->LangName = "English (United Kingdom)";
  item->LangID = "$00000809";
  item->LangLocaleName = "en-GB";
  item->LangLocaleID = 2057;
  item->LangEXT = "ENG";
  item->LanguageISO639Abbreviated = "en";
  item->LanguageISO639English = "English";
  item->LanguageFullyLocalized = "English (United Kingdom)";
  item->LanguageNativeName = "English";
  item->CountryISO639Abbreviated = "GB";
  item->CountryISO639English = "United Kingdom";
  item->CountryFullyLocalized = "United Kingdom";
  item->CountryNativeName = "United Kingdom";
  FItems.push_back(std::move(item));
}

TLanguageCountry& TLanguageCountryList::Items(int Index) {
  if (Index < 0 || Index >= Count())
    throw EListError("Locale index " + std::to_string(Index) + " out of range");
  return *FItems[static_cast<std::size_t>(Index)];
}

const TLanguageCountry& TLanguageCountryList::Items(int Index) const {
  return const_cast<TLanguageCountryList*>(this)->Items(Index);
}

// Field picks the member to compare, so the public text look-ups differ only in the pointer they
// pass. The first match in list order wins: for a country code shared by several locales, as "CH"
// is by "de_CH" and "fr_CH", that is the one added first. The answer is -1 when nothing matches.
int TLanguageCountryList::IndexOf(std::string TLanguageCountry::*Field, std::string_view S) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (SameText((*FItems[i]).*Field, S))
      return static_cast<int>(i);
  return -1;
}

int TLanguageCountryList::IndexOfLangName(std::string_view S) const { return IndexOf(&TLanguageCountry::LangName, S); }
int TLanguageCountryList::IndexOfLangID(std::string_view S) const { return IndexOf(&TLanguageCountry::LangID, S); }
int TLanguageCountryList::IndexOfLangLocaleName(std::string_view S) const {
  return IndexOf(&TLanguageCountry::LangLocaleName, S);
}
int TLanguageCountryList::IndexOfLangEXT(std::string_view S) const { return IndexOf(&TLanguageCountry::LangEXT, S); }
int TLanguageCountryList::IndexOfCountryFullyLocalized(std::string_view S) const {
  return IndexOf(&TLanguageCountry::CountryFullyLocalized, S);
}
int TLanguageCountryList::IndexOfCountryISO639Abbreviated(std::string_view S) const {
  return IndexOf(&TLanguageCountry::CountryISO639Abbreviated, S);
}
int TLanguageCountryList::IndexOfCountryISO639English(std::string_view S) const {
  return IndexOf(&TLanguageCountry::CountryISO639English, S);
}
int TLanguageCountryList::IndexOfCountryNativeName(std::string_view S) const {
  return IndexOf(&TLanguageCountry::CountryNativeName, S);
}
int TLanguageCountryList::IndexOfLanguageFullyLocalized(std::string_view S) const {
  return IndexOf(&TLanguageCountry::LanguageFullyLocalized, S);
}
int TLanguageCountryList::IndexOfLanguageISO639Abbreviated(std::string_view S) const {
  return IndexOf(&TLanguageCountry::LanguageISO639Abbreviated, S);
}
int TLanguageCountryList::IndexOfLanguageISO639English(std::string_view S) const {
  return IndexOf(&TLanguageCountry::LanguageISO639English, S);
}
int TLanguageCountryList::IndexOfLanguageNativeName(std::string_view S) const {
  return IndexOf(&TLanguageCountry::LanguageNativeName, S);
}

int TLanguageCountryList::IndexOfLangLocaleID(int ID) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->LangLocaleID == ID && ID != 0)
      return static_cast<int>(i);
  return -1;
}

// Appends to both vectors in step, so Names[i] belongs to Entries[i] if they came in equally long.
// A country with several locales is taken once, with its first one, judged by the English name and
// not by the text shown. The pointers belong to this list and must not outlive it.
void TLanguageCountryList::AddCountriesToList(std::vector<std::string>& Names,
                                              std::vector<const TLanguageCountry*>& Entries) const {
  TStringList added;
  for (const auto& item : FItems) {
    if (item->CountryISO639English.empty() || added.Contains(item->CountryISO639English))
      continue;
    added.Add(item->CountryISO639English);
    Names.push_back(item->DisplayCountry());
    Entries.push_back(item.get());
  }
}

std::string ShownCountryName(const std::string& EnglishName) {
  // The program's own translation comes first. A result equal to the input counts as not
  // translated, and only then is ICU asked: with German shown and no translation of its own,
  // "Germany" is found as region "DE" and comes out as "Deutschland".
  std::string translated = tr(EnglishName);
  if (translated != EnglishName)
    return translated;
  const std::string code = IcuName(TranslationLanguage());
  // rfind from position 0 tests the prefix, so "en" and "en_GB" both keep the English name.
  if (code.empty() || code.rfind("en", 0) == 0)
    return EnglishName;
  // The ISO regions by their English list names, read once.
  static const std::map<std::string, std::string, std::less<>> regions = [] {
    std::map<std::string, std::string, std::less<>> byName;
    const icu::Locale& english = icu::Locale::getEnglish();
    // ICU's array ends with a null pointer. ListName makes the keys equal to the
    // CountryISO639English that AddLocale stores, and emplace keeps the first code should two
    // regions share a name.
    for (const char* const* country = uloc_getISOCountries(); *country != nullptr; ++country) {
      const icu::Locale locale("", *country);
      icu::UnicodeString text;
      byName.emplace(Utf8(ListName(locale.getDisplayCountry(english, text), english)), *country);
    }
    return byName;
  }();
  const auto found = regions.find(EnglishName);
  if (found == regions.end())
    return EnglishName;
  const icu::Locale shown(code.c_str());
  icu::UnicodeString text;
  const std::string name = Utf8(ListName(icu::Locale("", found->second.c_str()).getDisplayCountry(shown, text), shown));
  return name.empty() ? EnglishName : name;
}

// Returns the English names, ordered by how their translations sort: in German "Austria" follows
// "Germany", because "Österreich" sorts under O, after "Deutschland". Comparing bytes would put
// the Ö behind Z.
std::vector<std::string> SortedByShownNames(const std::vector<std::string>& EnglishNames) {
  const std::string code = IcuName(TranslationLanguage());
  const icu::Locale language(code.empty() ? "en" : code.c_str());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(language, status));
  if (U_FAILURE(status) || collator == nullptr)
    throw EFrostplannerError("No collation for the language \"" + code + "\": " + u_errorName(status));
  struct TEntry {
    std::string English;
    icu::UnicodeString Shown;
  };
  std::vector<TEntry> entries;
  entries.reserve(EnglishNames.size());
  for (const std::string& name : EnglishNames)
    entries.push_back({name, icu::UnicodeString::fromUTF8(ShownCountryName(name))});
  // Names that collate as equal keep their incoming order. The error code is fresh for each
  // comparison because ICU functions do nothing when handed one that already failed.
  std::stable_sort(entries.begin(), entries.end(), [&collator](const TEntry& A, const TEntry& B) {
    UErrorCode compared = U_ZERO_ERROR;
    return collator->compare(A.Shown, B.Shown, compared) == UCOL_LESS;
  });
  std::vector<std::string> sorted;
  sorted.reserve(entries.size());
  for (TEntry& entry : entries)
    sorted.push_back(std::move(entry.English));
  return sorted;
}

// Gives the name in ICU's form, such as "de_AT", or an empty string when no listed country has
// this English name.
std::string FirstLocaleOfCountry(std::string_view EnglishName) {
  const icu::Locale& english = icu::Locale::getEnglish();
  // The English name of a locale's country depends on the country code alone.
  std::map<std::string, bool, std::less<>> matches;
  std::string found;
  ForEachListedLocale([&](const char* Name) {
    char country[ULOC_COUNTRY_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    if (uloc_getCountry(Name, country, ULOC_COUNTRY_CAPACITY, &status) <= 0 || U_FAILURE(status))
      return false;
    const std::string code = country;
    auto known = matches.find(code);
    // The locale object and the English name are built once per country code: after "af_ZA" has
    // settled "ZA", "en_ZA" and "zu_ZA" reuse the answer.
    if (known == matches.end()) {
      const icu::Locale locale(Name);
      icu::UnicodeString text;
      known = matches.emplace(code, SameText(Utf8(ListName(locale.getDisplayCountry(english, text), english)), EnglishName))
                  .first;
    }
    if (known->second)
      found = Name;
    return known->second;
  });
  return found;
}

std::string FirstLocaleWithID(int ID) {
  std::string found;
  if (ID != 0)
    ForEachListedLocale([&](const char* Name) {
      if (static_cast<int>(uloc_getLCID(Name)) == ID)
        found = Name;
      return !found.empty();
    });
  return found;
}

namespace {

// Empty for a name without a country, such as "de", and for one ICU cannot parse. Callers test for
// that before they compare, since two empty codes would be equal.
std::string CountryOf(const std::string& IcuLocaleName) {
  char country[ULOC_COUNTRY_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  if (uloc_getCountry(IcuLocaleName.c_str(), country, ULOC_COUNTRY_CAPACITY, &status) <= 0 || U_FAILURE(status))
    return {};
  return country;
}

std::string LanguageTagOf(const std::string& IcuLocaleName) {
  UErrorCode status = U_ZERO_ERROR;
  std::string tag = icu::Locale(IcuLocaleName.c_str()).toLanguageTag<std::string>(status);
  return U_SUCCESS(status) ? tag : ReplaceAll(IcuLocaleName, "_", "-");
}

} // namespace

// Tries the exact name, then the country, then the locale ID. If "fr_AT" is not listed, the first
// listed locale of AT is taken, so the country counts for more than the language. The result is
// empty when nothing fits.
std::string UserLocaleInList(std::string_view UserLocale) {
  const std::string name = IcuName(UserLocale);
  if (name.empty())
    return {};
  const std::string country = CountryOf(name);
  std::string same, sameCountry;
  ForEachListedLocale([&](const char* Listed) {
    if (name == Listed) {
      same = Listed;
      return true;
    }
    // Only remembered, not returned: an exact match may still come later in the list.
    if (sameCountry.empty() && !country.empty() && CountryOf(Listed) == country)
      sameCountry = Listed;
    return false;
  });
  if (!same.empty())
    return same;
  if (!sameCountry.empty())
    return sameCountry;
  return FirstLocaleWithID(LocaleIDOf(name));
}

// Follows the same order of choice as UserLocaleInList, but over this list's records, which may be
// fewer than ICU's. The tag comparison ignores case, unlike the exact one there.
int TLanguageCountryList::IndexOfUserLocale(std::string_view UserLocale) const {
  const std::string name = IcuName(UserLocale);
  if (name.empty())
    return -1;
  if (const int index = IndexOfLangLocaleName(LanguageTagOf(name)); index >= 0)
    return index;
  // An empty country must be kept from the search, where it could meet the record of a bare
  // language.
  if (const std::string country = CountryOf(name); !country.empty())
    if (const int index = IndexOfCountryISO639Abbreviated(country); index >= 0)
      return index;
  return IndexOfLangLocaleID(LocaleIDOf(name));
}

// Gives 0 for an empty name or one without an ID, which both ID searches treat as not found.
// "en-GB" and "en_GB" both give 2057.
int LocaleIDOf(std::string_view LocaleName) {
  const std::string name = IcuName(LocaleName);
  return name.empty() ? 0 : static_cast<int>(uloc_getLCID(name.c_str()));
}

namespace {

// The English names of the ISO 639-1 languages, after the regional names the program offers;
// the first match wins, so "Walloon" names Belgian French.
constexpr std::array<std::pair<std::string_view, std::string_view>, 193> LanguageNames{{
    {"Austrian German", "de_AT"}, {"Swiss German", "de_CH"}, {"Australian English", "en_AU"},
    {"Canadian English", "en_CA"}, {"British English", "en_GB"}, {"American English", "en_US"},
    {"Flemish", "nl_BE"}, {"Brazilian Portuguese", "pt_BR"}, {"Walloon", "fr_BE"},
    {"Afar", "aa"}, {"Abkhazian", "ab"}, {"Avestan", "ae"}, {"Afrikaans", "af"}, {"Akan", "ak"},
    {"Amharic", "am"}, {"Aragonese", "an"}, {"Arabic", "ar"}, {"Assamese", "as"}, {"Avaric", "av"},
    {"Aymara", "ay"}, {"Azerbaijani", "az"}, {"Bashkir", "ba"}, {"Belarusian", "be"}, {"Bulgarian", "bg"},
    {"Bihari", "bh"}, {"Bislama", "bi"}, {"Bambara", "bm"}, {"Bengali", "bn"}, {"Tibetan", "bo"},
    {"Breton", "br"}, {"Bosnian", "bs"}, {"Catalan", "ca"}, {"Chechen", "ce"}, {"Chamorro", "ch"},
    {"Corsican", "co"}, {"Cree", "cr"}, {"Czech", "cs"}, {"Church Slavic", "cu"}, {"Chuvash", "cv"},
    {"Welsh", "cy"}, {"Danish", "da"}, {"German", "de"}, {"Divehi", "dv"}, {"Dzongkha", "dz"},
    {"Ewe", "ee"}, {"Greek", "el"}, {"English", "en"}, {"Esperanto", "eo"}, {"Spanish", "es"},
    {"Estonian", "et"}, {"Basque", "eu"}, {"Persian", "fa"}, {"Fulah", "ff"}, {"Finnish", "fi"},
    {"Fijian", "fj"}, {"Faroese", "fo"}, {"French", "fr"}, {"Western Frisian", "fy"}, {"Irish", "ga"},
    {"Gaelic", "gd"}, {"Galician", "gl"}, {"Guarani", "gn"}, {"Gujarati", "gu"}, {"Manx", "gv"},
    {"Hausa", "ha"}, {"Hebrew", "he"}, {"Hindi", "hi"}, {"Hiri Motu", "ho"}, {"Croatian", "hr"},
    {"Haitian", "ht"}, {"Hungarian", "hu"}, {"Armenian", "hy"}, {"Herero", "hz"}, {"Interlingua", "ia"},
    {"Indonesian", "id"}, {"Interlingue", "ie"}, {"Igbo", "ig"}, {"Sichuan Yi", "ii"}, {"Inupiaq", "ik"},
    {"Ido", "io"}, {"Icelandic", "is"}, {"Italian", "it"}, {"Inuktitut", "iu"}, {"Japanese", "ja"},
    {"Javanese", "jv"}, {"Georgian", "ka"}, {"Kongo", "kg"}, {"Kikuyu", "ki"}, {"Kuanyama", "kj"},
    {"Kazakh", "kk"}, {"Kalaallisut", "kl"}, {"Central Khmer", "km"}, {"Kannada", "kn"}, {"Korean", "ko"},
    {"Kanuri", "kr"}, {"Kashmiri", "ks"}, {"Kurdish", "ku"}, {"Komi", "kv"}, {"Cornish", "kw"},
    {"Kirghiz", "ky"}, {"Latin", "la"}, {"Luxembourgish", "lb"}, {"Ganda", "lg"}, {"Limburgan", "li"},
    {"Lingala", "ln"}, {"Lao", "lo"}, {"Lithuanian", "lt"}, {"Luba-Katanga", "lu"}, {"Latvian", "lv"},
    {"Malagasy", "mg"}, {"Marshallese", "mh"}, {"Maori", "mi"}, {"Macedonian", "mk"}, {"Malayalam", "ml"},
    {"Mongolian", "mn"}, {"Marathi", "mr"}, {"Malay", "ms"}, {"Maltese", "mt"}, {"Burmese", "my"},
    {"Nauru", "na"}, {"Norwegian Bokmal", "nb"}, {"North Ndebele", "nd"}, {"Nepali", "ne"}, {"Ndonga", "ng"},
    {"Dutch", "nl"}, {"Norwegian Nynorsk", "nn"}, {"Norwegian", "no"}, {"South Ndebele", "nr"},
    {"Navajo", "nv"}, {"Chichewa", "ny"}, {"Occitan", "oc"}, {"Ojibwa", "oj"}, {"Oromo", "om"},
    {"Oriya", "or"}, {"Ossetian", "os"}, {"Panjabi", "pa"}, {"Pali", "pi"}, {"Polish", "pl"},
    {"Pushto", "ps"}, {"Portuguese", "pt"}, {"Quechua", "qu"}, {"Romansh", "rm"}, {"Rundi", "rn"},
    {"Romanian", "ro"}, {"Russian", "ru"}, {"Kinyarwanda", "rw"}, {"Sanskrit", "sa"}, {"Sardinian", "sc"},
    {"Sindhi", "sd"}, {"Northern Sami", "se"}, {"Sango", "sg"}, {"Sinhala", "si"}, {"Slovak", "sk"},
    {"Slovenian", "sl"}, {"Samoan", "sm"}, {"Shona", "sn"}, {"Somali", "so"}, {"Albanian", "sq"},
    {"Serbian", "sr"}, {"Swati", "ss"}, {"Southern Sotho", "st"}, {"Sundanese", "su"}, {"Swedish", "sv"},
    {"Swahili", "sw"}, {"Tamil", "ta"}, {"Telugu", "te"}, {"Tajik", "tg"}, {"Thai", "th"},
    {"Tigrinya", "ti"}, {"Turkmen", "tk"}, {"Tagalog", "tl"}, {"Tswana", "tn"}, {"Tonga", "to"},
    {"Turkish", "tr"}, {"Tsonga", "ts"}, {"Tatar", "tt"}, {"Twi", "tw"}, {"Tahitian", "ty"},
    {"Uighur", "ug"}, {"Ukrainian", "uk"}, {"Urdu", "ur"}, {"Uzbek", "uz"}, {"Venda", "ve"},
    {"Vietnamese", "vi"}, {"Volapuk", "vo"}, {"Walloon", "wa"}, {"Wolof", "wo"}, {"Xhosa", "xh"},
    {"Yiddish", "yi"}, {"Yoruba", "yo"}, {"Zhuang", "za"}, {"Chinese", "zh"}, {"Zulu", "zu"},
}};

} // namespace

// The match is exact, capitals included. The answer can carry a country: "Swiss German" gives
// "de_CH", while "German" gives "de". A name not in the table gives an empty string.
std::string LanguageNameToISO639Code(std::string_view EnglishName) {
  for (const auto& [name, code] : LanguageNames)
    if (name == EnglishName)
      return std::string(code);
  return {};
}

// Slots of the fixed-size array that its initialiser leaves out would hold two empty views. They
// are not counted, so the result can be held against the size given. A name standing twice, such
// as "Walloon", counts twice.
int LanguageNameCount() {
  return static_cast<int>(std::count_if(LanguageNames.begin(), LanguageNames.end(),
                                        [](const auto& Entry) { return !Entry.first.empty() && !Entry.second.empty(); }));
}

} // namespace fp
