#pragma once
// The welcome at the first start, worked out without widgets: the user's first country, language,
// unit set and application group. A change of language switches the program's translation at
// once and the dialog shows itself again in the new language, keeping the unit set and the
// application group. The session proposes the unit set from the country before it shows it.

#include <functional>
#include <string>
#include <vector>

#include "properties/CStringList.h"

namespace fp {

// What the session offers and preselects.
struct TFirstTimeItems {
  std::string ProductVersion;
  std::string DatabaseVersion;
  // English country names (repeats allowed; the dialog shows each once, sorted).
  std::vector<std::string> Countries;
  // Language display names and, in the same order, their locale codes.
  TStringList Languages;
  TStringList Locales;
  std::string SelCountry;
  int IdxLanguage = 0;
  int IdxUnits = 0;
  int IdxComponent = 0;
};

class TFirstTimeSelectionPresenter {
public:
  // Switches the program's translation to a locale code.
  using TSwitchLanguage = std::function<void(const std::string& Locale)>;

  // Year: the year the legal notice's range ends with.
  TFirstTimeSelectionPresenter(TSwitchLanguage SwitchLanguage, int Year);

  // Takes the offered items and preselections and switches to the preselected language.
  void FillSelectableItems(const TFirstTimeItems& Items);

  void SelectLanguage(int Index);
  void SelectCountry(int Index);
  void SelectUnits(int Index);
  void SelectComponents(int Index);

  // ---- what the dialog shows, in the active language ----
  const std::vector<std::string>& Countries() const { return FCountries; }
  const TStringList& Languages() const { return FItems.Languages; }
  std::vector<std::string> UnitItems() const;
  std::vector<std::string> ComponentItems() const;
  int CountryIndex() const { return FCountry; }
  int LanguageIndex() const { return FLanguage; }
  int UnitIndex() const { return FUnits; }
  int ComponentIndex() const { return FComponents; }
  // "Version <version>  |  " and "Database <version>".
  std::string ProductVersionText() const;
  std::string DBVersionText() const;
  std::string CopyrightText() const;

  // ---- the choices ----
  int SelectedLanguage() const { return FLanguage; }
  // Empty when no country is selected.
  std::string SelectedCountry() const;
  int UnitSet() const { return FUnits; }
  // 0 when none is selected.
  int DefaultComponents() const { return FComponents < 0 ? 0 : FComponents; }

  // After a language switch: the dialog retranslates and refills its lists.
  std::function<void()> OnRetranslate;

private:
  TSwitchLanguage FSwitchLanguage;
  int FYear;
  TFirstTimeItems FItems;
  std::vector<std::string> FCountries;
  int FCountry = -1;
  int FLanguage = -1;
  int FUnits = 0;
  int FComponents = 0;
};

} // namespace fp
