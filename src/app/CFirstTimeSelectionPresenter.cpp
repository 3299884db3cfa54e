/*
 * Keeps the choices of the first-start dialog as indexes into its own lists, with -1 for no
 * country or no language. FillSelectableItems comes first, because country and language indexes
 * are checked against the lists it stores. It ends in SelectLanguage, which can switch the
 * translation and re-sort the countries, then calls OnRetranslate. Unit and component texts are
 * translated on each request, so a dialog must fetch them again after a switch.
 */
#include "app/CFirstTimeSelectionPresenter.h"

#include <algorithm>

#include "app/UProgramInfo.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CLanguageCountry.h"

namespace fp {

namespace {

// The unit sets and application groups in the order of their indexes.
constexpr const char* UnitSetNames[] = {trNoop("SI"), trNoop("International"), trNoop("American")};
// The clamps to 0..2 below count on three entries here and in UnitSetNames.
constexpr const char* ComponentNames[] = {trNoop("All applications"), trNoop("Commercial applications"),
                                          trNoop("Industrial applications")};

int IndexOf(const std::vector<std::string>& Items, const std::string& Text) {
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (SameText(Items[i], Text))
      return static_cast<int>(i);
  return -1;
}

} // namespace

TFirstTimeSelectionPresenter::TFirstTimeSelectionPresenter(TSwitchLanguage SwitchLanguage, int Year)
    : FSwitchLanguage(std::move(SwitchLanguage)), FYear(Year) {}

void TFirstTimeSelectionPresenter::FillSelectableItems(const TFirstTimeItems& Items) {
  FItems = Items;
  FCountries.clear();
  // Of names equal under SameText the first spelling stays; empty names are dropped.
  for (const std::string& name : Items.Countries)
    if (!name.empty() && IndexOf(FCountries, name) < 0)
      FCountries.push_back(name);
  FCountries = SortedByShownNames(FCountries);
  // Looked up after the sort, since the index is a position in the sorted list.
  FCountry = IndexOf(FCountries, Items.SelCountry);
  FUnits = std::clamp(Items.IdxUnits, 0, 2);
  FComponents = std::clamp(Items.IdxComponent, 0, 2);
  // Last, because OnRetranslate may read every other choice.
  SelectLanguage(Items.IdxLanguage);
}

void TFirstTimeSelectionPresenter::SelectLanguage(int Index) {
  FLanguage = Index >= 0 && Index < FItems.Languages.Count() ? Index : -1;
  // A language without a locale code stays selected, but the translation is not switched.
  if (FLanguage >= 0 && FLanguage < FItems.Locales.Count() && FSwitchLanguage) {
    FSwitchLanguage(FItems.Locales[FLanguage]);
    // The list shows the countries in the new language, in its alphabetical order.
    const std::string selected = SelectedCountry();
    // The name carries the choice across the sort: a country at 1 may land at 4.
    FCountries = SortedByShownNames(FCountries);
    FCountry = selected.empty() ? -1 : IndexOf(FCountries, selected);
  }
  if (OnRetranslate)
    OnRetranslate();
}

void TFirstTimeSelectionPresenter::SelectCountry(int Index) {
  FCountry = Index >= 0 && Index < static_cast<int>(FCountries.size()) ? Index : -1;
}

void TFirstTimeSelectionPresenter::SelectUnits(int Index) {
  // Out of range still selects something: -1 gives 0, 5 gives 2.
  FUnits = std::clamp(Index, 0, 2);
}

void TFirstTimeSelectionPresenter::SelectComponents(int Index) { FComponents = std::clamp(Index, 0, 2); }

std::vector<std::string> TFirstTimeSelectionPresenter::UnitItems() const {
  std::vector<std::string> items;
  for (const char* name : UnitSetNames)
    items.push_back(tr(name));
  return items;
}

std::vector<std::string> TFirstTimeSelectionPresenter::ComponentItems() const {
  std::vector<std::string> items;
  for (const char* name : ComponentNames)
    items.push_back(tr(name));
  return items;
}

std::string TFirstTimeSelectionPresenter::ProductVersionText() const {
  return tr("Version") + " " + FItems.ProductVersion + "  |  ";
}

std::string TFirstTimeSelectionPresenter::DBVersionText() const {
  return tr("Database") + " " + FItems.DatabaseVersion;
}

// Without fp:: the name would find this method, which hides the free function.
std::string TFirstTimeSelectionPresenter::CopyrightText() const { return fp::CopyrightText(FYear); }

std::string TFirstTimeSelectionPresenter::SelectedCountry() const {
  return FCountry >= 0 ? FCountries[static_cast<std::size_t>(FCountry)] : std::string();
}

} // namespace fp
