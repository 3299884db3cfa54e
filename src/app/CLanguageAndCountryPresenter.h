#pragma once
// "User, Language and Country" worked out without widgets: the default author of reports, the
// language (taking effect after a restart), the country with the switch that shows every
// product regardless of it, and the user name and password that unlock non-standard products.
// The dialog only reads and writes these settings; the session decides what they mean.

#include <string>
#include <vector>

#include "properties/CStringList.h"

namespace fp {

class TSessionHandler;

// The session's settings the dialog shows and changes.
struct TLanguageAndCountrySettings {
  // Language display names and, in the same order, their locale codes.
  TStringList Languages;
  TStringList Locales;
  // The locale code in use.
  std::string SelectedLanguage;
  // English country names (repeats allowed).
  std::vector<std::string> Countries;
  std::string SelectedCountry;
  bool CountryGlobal = false;
  std::string DefaultUserName;
  std::string UserName;
  std::string Password;
  // False in the limited mode of a settings folder that cannot be written.
  bool SettingsWritable = true;
};

// The session's settings; Countries: the country names the session offers.
TLanguageAndCountrySettings ReadLanguageAndCountry(const TSessionHandler& Session,
                                                   const std::vector<std::string>& Countries);
// Writes the settings into the session; the country goes through the session's own selection,
// which looks up its sales regions.
void WriteLanguageAndCountry(const TLanguageAndCountrySettings& Settings, TSessionHandler& Session);

class TLanguageAndCountryPresenter {
public:
  // Fills the dialog from the settings: the language in use (else the first), the country.
  void SetLanguageAndCountry(const TLanguageAndCountrySettings& Settings);
  // Writes the dialog into Settings: the language and the country only when one is selected.
  void GetLanguageAndCountry(TLanguageAndCountrySettings& Settings) const;

  const TStringList& Languages() const { return FSettings.Languages; }
  const std::vector<std::string>& Countries() const { return FCountries; }
  int LanguageIndex() const { return FLanguage; }
  int CountryIndex() const { return FCountry; }
  void SelectLanguage(int Index);
  void SelectCountry(int Index);
  // The language can be changed only when settings can be saved.
  bool LanguageEnabled() const { return FSettings.SettingsWritable; }
  // The note above the language; says why the language cannot change in limited mode.
  std::string ChangeLanguageNote() const;

  bool CountryGlobal = false;
  std::string DefaultUserName;
  std::string UserName;
  std::string Password;

private:
  TLanguageAndCountrySettings FSettings;
  std::vector<std::string> FCountries;
  int FLanguage = -1;
  int FCountry = -1;
};

} // namespace fp
