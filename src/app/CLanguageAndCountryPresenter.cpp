/*
 * Carries the language, country and user settings between the session and a dialog's state.
 * ReadLanguageAndCountry takes a snapshot of the session, SetLanguageAndCountry turns it into list
 * indices and plain fields, the Select methods move the indices, and GetLanguageAndCountry puts
 * the result back into a settings record. Nothing reaches the session until
 * WriteLanguageAndCountry is called with that record.
 */
#include "app/CLanguageAndCountryPresenter.h"

#include <algorithm>

#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CLanguageCountry.h"
#include "session/CSessionHandler.h"

namespace fp {

TLanguageAndCountrySettings ReadLanguageAndCountry(const TSessionHandler& Session,
                                                   const std::vector<std::string>& Countries) {
  TLanguageAndCountrySettings settings;
  settings.Languages = Session.VTLanguages();
  settings.Locales = Session.VTLangLocales();
  settings.SelectedLanguage = Session.SelectedLanguageStr();
  settings.Countries = Countries;
  settings.SelectedCountry = Session.SelectedCountry();
  settings.CountryGlobal = Session.CountryGlobal();
  settings.DefaultUserName = Session.DefaultUserName();
  settings.UserName = Session.UserName();
  settings.Password = Session.Password();
  settings.SettingsWritable = SettingsFolderWritable();
  return settings;
}

void WriteLanguageAndCountry(const TLanguageAndCountrySettings& Settings, TSessionHandler& Session) {
  Session.SetSelectedLanguageStr(Settings.SelectedLanguage);
  // SelectCountry runs only for a country that differs by SameText, so saving an unchanged one
  // does not select it again.
  if (!SameText(Settings.SelectedCountry, Session.SelectedCountry()))
    Session.SelectCountry(Settings.SelectedCountry);
  Session.SetCountryGlobal(Settings.CountryGlobal);
  Session.SetDefaultUserName(Settings.DefaultUserName);
  Session.SetUserName(Settings.UserName);
  Session.SetPassword(Settings.Password);
}

void TLanguageAndCountryPresenter::SetLanguageAndCountry(const TLanguageAndCountrySettings& Settings) {
  FSettings = Settings;
  FLanguage = -1;
  // The shorter list ends the search: with three locales and two languages only 0 and 1 are tried.
  for (int i = 0; i < Settings.Locales.Count() && i < Settings.Languages.Count(); ++i)
    if (Settings.Locales[i] == Settings.SelectedLanguage) {
      FLanguage = i;
      break;
    }
  // A locale not found falls back to the first language; -1 remains only when there are no
  // languages.
  if (FLanguage < 0 && Settings.Languages.Count() > 0)
    FLanguage = 0;
  FCountries.clear();
  for (const std::string& name : Settings.Countries)
    if (!name.empty() && std::none_of(FCountries.begin(), FCountries.end(),
                                      [&](const std::string& Known) { return SameText(Known, name); }))
      FCountries.push_back(name);
  // Sorting must come before the search below, because FCountry is an index into the sorted list.
  FCountries = SortedByShownNames(FCountries);
  FCountry = -1;
  for (std::size_t i = 0; i < FCountries.size(); ++i)
    if (SameText(FCountries[i], Settings.SelectedCountry))
      FCountry = static_cast<int>(i);
  CountryGlobal = Settings.CountryGlobal;
  DefaultUserName = Settings.DefaultUserName;
  UserName = Settings.UserName;
  Password = Settings.Password;
}

// Fields without a valid choice keep what the caller passed in, so Settings should already hold
// the current values.
void TLanguageAndCountryPresenter::GetLanguageAndCountry(TLanguageAndCountrySettings& Settings) const {
  if (FLanguage >= 0 && FLanguage < FSettings.Locales.Count() && LanguageEnabled())
    Settings.SelectedLanguage = FSettings.Locales[FLanguage];
  if (FCountry >= 0)
    Settings.SelectedCountry = FCountries[static_cast<std::size_t>(FCountry)];
  Settings.CountryGlobal = CountryGlobal;
  Settings.DefaultUserName = DefaultUserName;
  Settings.UserName = UserName;
  Settings.Password = Password;
}

void TLanguageAndCountryPresenter::SelectLanguage(int Index) {
  // An index outside the list, such as -1 for no selection, leaves the earlier choice standing.
  if (Index >= 0 && Index < FSettings.Languages.Count() && LanguageEnabled())
    FLanguage = Index;
}

void TLanguageAndCountryPresenter::SelectCountry(int Index) {
  if (Index >= 0 && Index < static_cast<int>(FCountries.size()))
    FCountry = Index;
}

std::string TLanguageAndCountryPresenter::ChangeLanguageNote() const {
  // The limited-mode note stays English, as the settings warning of the start does.
  if (!LanguageEnabled())
    return "Changing language is not possible when settings cannot be saved";
  return tr("Changing language will require a restart of Frostplanner2...");
}

} // namespace fp
