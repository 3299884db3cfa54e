#pragma once
// The locales the system knows (from ICU): for each its language and country names in English,
// in the user's language and natively, its codes, and the sales regions of its country. The
// language choice and the country choice of the session both start from this list.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "properties/CStringList.h"

namespace fp {

class TDBCountryAndRegionList;

// One locale of the system.
class TLanguageCountry {
public:
  std::string LangName;        // display name, "German (Austria)"
  std::string LangID;          // LCID as "$00000C07"
  std::string LangLocaleName;  // "de-AT"
  int LangLocaleID = 0;        // LCID, 0 when the locale has none
  std::string LangEXT;         // three-letter language code, upper case
  std::string LanguageISO639Abbreviated;
  std::string LanguageISO639English;
  std::string LanguageFullyLocalized;
  std::string LanguageNativeName;
  std::string CountryISO639Abbreviated;  // two-letter ISO 3166 code
  std::string CountryISO639English;
  std::string CountryFullyLocalized;
  std::string CountryNativeName;
  std::string RegionAC;
  std::string RegionCC;
  int RegionNumAC = -1;
  int RegionNumCC = -1;

  const std::string& DisplayCountry() const { return CountryISO639English; }
  // The twelve text fields, with the locale ID as the fourth, joined by the list separator.
  std::string InfoStr(char ListSeparator) const;
  // The regions of this locale's country in the country-and-region table.
  void UpdateRegion(const TDBCountryAndRegionList& Regions);
};

class TLanguageCountryList {
public:
  // Every locale ICU offers, in ICU's order; the United Kingdom entry when it offers none.
  TLanguageCountryList();
  // The locales of these ICU names ("de_AT"), in that order (tests, and a system that offers a
  // chosen set); the United Kingdom entry when none is known.
  explicit TLanguageCountryList(const std::vector<std::string>& LocaleNames);

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside the list.
  TLanguageCountry& Items(int Index);
  const TLanguageCountry& Items(int Index) const;

  // The first entry whose field equals the text without regard to case; -1 when none.
  int IndexOfLangName(std::string_view S) const;
  int IndexOfLangID(std::string_view S) const;
  int IndexOfLangLocaleName(std::string_view S) const;
  int IndexOfLangEXT(std::string_view S) const;
  int IndexOfCountryFullyLocalized(std::string_view S) const;
  int IndexOfCountryISO639Abbreviated(std::string_view S) const;
  int IndexOfCountryISO639English(std::string_view S) const;
  int IndexOfCountryNativeName(std::string_view S) const;
  int IndexOfLanguageFullyLocalized(std::string_view S) const;
  int IndexOfLanguageISO639Abbreviated(std::string_view S) const;
  int IndexOfLanguageISO639English(std::string_view S) const;
  int IndexOfLanguageNativeName(std::string_view S) const;
  int IndexOfDisplayCountry(std::string_view S) const { return IndexOfCountryISO639English(S); }
  int IndexOfLangLocaleID(int ID) const;
  // The entry of the user's own locale, found as UserLocaleInList finds it; -1 when none.
  int IndexOfUserLocale(std::string_view UserLocale) const;

  // One item per country (its English name), in list order; the item's entry is the first
  // locale of that country. Locales without a country are left out.
  void AddCountriesToList(std::vector<std::string>& Names, std::vector<const TLanguageCountry*>& Entries) const;

private:
  void AddLocale(const std::string& IcuName);
  void AddFallback();
  int IndexOf(std::string TLanguageCountry::*Field, std::string_view S) const;

  std::vector<std::unique_ptr<TLanguageCountry>> FItems;
};

// An English country name (as the country list and the system data keep it) as the reader of the
// shown language reads it: the program's catalogue's word where it has one, else the system's
// name of that country in the shown language, so that a list never mixes two languages.
std::string ShownCountryName(const std::string& EnglishName);

// English country names (as the system data keeps them) in the order a reader of the shown
// language expects: by their shown names (ShownCountryName) under that language's collation, so that
// "Åland Islands" stands among the A's and "Österreich" among the O's in German.
std::vector<std::string> SortedByShownNames(const std::vector<std::string>& EnglishNames);

// The ICU name ("de_DE") of the locale that stands first in the list of every locale with this
// English country name (without regard to case), or with this LCID (0 finds none); empty when
// none has. Each names only the countries it passes, once per country code: a fraction of what
// the whole list's names cost.
std::string FirstLocaleOfCountry(std::string_view EnglishName);
std::string FirstLocaleWithID(int ID);
// The locale that stands for the user's own locale ("en_US.UTF-8"): that locale itself when the
// list holds it, else the first of its country, else the first of its LCID. Many locales share an
// LCID with a bigger neighbour (en_AS, American Samoa, with en_US), so the LCID decides last.
std::string UserLocaleInList(std::string_view UserLocale);

// The LCID of an ICU or POSIX locale name ("de_AT", "de-AT", "de_AT.UTF-8"); 0 when unknown.
int LocaleIDOf(std::string_view LocaleName);

// The two-letter code of an English language name ("German" -> "de"); the regional names
// "Austrian German" and the like give a locale code ("de_AT"). Exact, with case; empty when
// unknown.
std::string LanguageNameToISO639Code(std::string_view EnglishName);
// How many names the table above knows (each with its code).
int LanguageNameCount();

} // namespace fp
