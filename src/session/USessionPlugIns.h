#pragma once
// What the session needs from parts of the program that lie above it or that come later: the
// product databases' loaders, the dialogs of the first start and of news, the languages and
// countries, the preference sets and the further sections of the session file. Each is a small
// interface or hook that start-up fills (and test programs fill with fakes); an empty one is
// skipped where the session can start without it.

#include <functional>
#include <string>
#include <vector>

#include "properties/CStringList.h"
#include "session/CDatabaseVersionList.h"

namespace fp {

class TDataStorage;

// Loading the product databases. Each loader receives the full path of the file to read and the
// connection to it through which the session read its version (nullptr when the file did not
// open): reading through it opens the file, and derives a protected file's key, only once.
using TDatabaseLoader = std::function<void(const std::string& FileName, TSQLiteConnectionHandler* Opened)>;
struct TSessionDatabaseHooks {
  // The line-component catalogue; raises on any failure. Without it the program cannot run.
  TDatabaseLoader LoadPerformanceDB;
  // Links the loaded catalogue (valve stations, safety valves, connections), in that order.
  std::function<void()> LinkCatalogue;
  // The compressor database; called only when its file exists. A failure is reported and the
  // program runs without compressors.
  TDatabaseLoader LoadCCPerformanceDB;
  // Countries and regions; called only when the system-data file exists.
  TDatabaseLoader LoadSystemData;
  // Prepares the ejector products with their model files from the folder "EjectorData".
  std::function<void(const std::string& Folder)> PrepareEjectorData;
  // Gives the catalogue's valve-station modules and application codes their descriptions.
  std::function<void()> DescribeQVZ;
  // The passwords of the protected databases.
  TDatabasePasswords Passwords;
};

// What the first-time dialog answers.
struct TFirstTimeChoices {
  int SelectedLanguage = 0;     // index into the offered languages
  std::string SelectedCountry;  // English country name
  int UnitSet = 0;              // 0 SI, 1 International, 2 American
  int DefaultComponents = 0;    // application scope 0..2
};

// The dialogs the session shows at start; the application shell fills it.
class ISessionDialogs {
public:
  virtual ~ISessionDialogs() = default;
  // Shows the first-time dialog modally with ProductVersion and DatabaseVersion and these items
  // and preselections, and answers the user's choices.
  virtual TFirstTimeChoices ShowFirstTimeDialog(const std::string& ProductVersion, const std::string& DatabaseVersion,
                                                const std::vector<std::string>& ACountries, const TStringList& ALanguages,
                                                const TStringList& AUnits, const TStringList& AComponents,
                                                const std::string& SelCountry, int IdxLanguage, int IdxUnits,
                                                int IdxComponent, const TStringList& DFLangLocales) = 0;
  // Shows the news of the news database FileName: all of them, or those newer than the last seen.
  virtual void ShowNewsSplash(const std::string& FileName, bool AllNews) = 0;
};

// Languages and countries: the installed translations, the thread locale, the country list.
class ISessionLanguages {
public:
  virtual ~ISessionLanguages() = default;
  // Sets the thread locale and number formats and installs the translation service.
  virtual void SetupLocaleAndTranslation() = 0;
  // The offered languages (display names and, in the same order, locale codes) and the locale
  // proposed at the first start.
  virtual void FindLanguages(TStringList& Languages, TStringList& Locales, std::string& Suggested) = 0;
  // The English names of the countries offered.
  virtual std::vector<std::string> CountryNames() = 0;
  // Selects the country of that English name, falling back as the country list does; answers
  // the name of the country now selected.
  virtual std::string SelectCountry(const std::string& Name) = 0;
  // Activates the language of a locale code ("en", "de_DE"); SelectedLanguageStr becomes the
  // first offered locale that equals the code or begins with it, and stays when none does.
  virtual void SelectLanguage(const std::string& LocaleCode, std::string& SelectedLanguageStr) = 0;
  // Activates the language the command line names ("/lang German"), else the stored one;
  // answers the code the translation now uses.
  virtual std::string ApplyLanguageFromCommandLine(std::string& SelectedLanguageStr,
                                                   const std::vector<std::string>& Arguments) = 0;
  // Replaces month and day names by their translations.
  virtual void TranslateDateNames() = 0;
};

// A part of the settings that keeps sections of its own in the session file.
class ISessionFileSection {
public:
  virtual ~ISessionFileSection() = default;
  virtual void LoadFromSessionFile(TDataStorage& Storage) = 0;
  virtual void SaveToSessionFile(TDataStorage& Storage) = 0;
};

// The preference sets ("Preferences" sections of the session file).
class ISessionPreferences : public ISessionFileSection {
public:
  // Builds the three pre-defined sets from the model's current default values.
  virtual void CreatePredefinedPreferences() = 0;
  // The first-time choices: the American unit set gives the pre-defined sets their US values;
  // the scope index becomes the current set.
  virtual void ApplyFirstTimeChoices(int UnitSet, int Scope) = 0;
  // The current set's default refrigerant (may be empty).
  virtual std::string DefaultRefrigerant() = 0;
  // Switches the property service to the current set's equation set and rebuilds the
  // refrigerant list.
  virtual void SortOutRefrigerants() = 0;
};

} // namespace fp
