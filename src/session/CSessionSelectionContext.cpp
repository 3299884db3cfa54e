/*
 * Answers the selections' questions from the current preference set and the session identity. Both
 * are looked up anew at each call, so a switch of set, login or country shows in the next answer,
 * and each preference getter has a fallback while no set is current. The access checks gather
 * login, country and status facts into one structure and pass it to the product access rules,
 * which take the decision.
 */
#include "session/CSessionSelectionContext.h"

#include "catalogue/CPerformanceDB.h"
#include "session/CFamilyList.h"
#include "session/CProductAccess.h"

namespace fp {

namespace {
constexpr int FactoryNumModelsToShow = 11;
}

TSessionSelectionContext::TSessionSelectionContext(const TSessionPreferences& Preferences,
                                                   const ISessionIdentity& Identity)
    : FPreferences(Preferences), FIdentity(Identity) {
  // Filled once here because the filter getters return references and need an object that outlives
  // the call.
  FDefaultCompressorFilter.SetDefaultValues();
  FDefaultCondensingUnitFilter.SetDefaultValues();
}

// The reference leads into the current set or the catalogue, so callers should read it at once and
// not hold it across a change of the sets.
const TDefaultSelectionValues& TSessionSelectionContext::DefaultSelectionValues() const {
  if (const TPreferences* current = FPreferences.CurrentPreferences())
    return current->FDefaultSelectionValues;
  // The environment must hold a catalogue by the time this is reached.
  return FPreferences.Environment().Catalogue->DefaultSelectionValuesEU();
}

bool TSessionSelectionContext::AutoExternalReducerExpander() const {
  const TPreferences* current = FPreferences.CurrentPreferences();
  // A missing set counts as on here, whereas ShowAll and IncludeCCWithWarnings take it as off.
  return current == nullptr || current->FAutoExternalReducerExpander;
}

bool TSessionSelectionContext::AutoInternalReducerExpander() const {
  const TPreferences* current = FPreferences.CurrentPreferences();
  return current == nullptr || current->FAutoInternalReducerExpander;
}

int TSessionSelectionContext::NumModelsToShow() const {
  const TPreferences* current = FPreferences.CurrentPreferences();
  return current != nullptr ? current->FNumModelsToShow : FactoryNumModelsToShow;
}

bool TSessionSelectionContext::ShowAll() const {
  const TPreferences* current = FPreferences.CurrentPreferences();
  return current != nullptr && current->FShowAll;
}

bool TSessionSelectionContext::IncludeCCWithWarnings() const {
  const TPreferences* current = FPreferences.CurrentPreferences();
  return current != nullptr && current->FIncludeCCWithWarnings;
}

const TCCCompressorFilter& TSessionSelectionContext::CompressorFilter() const {
  const TPreferences* current = FPreferences.CurrentPreferences();
  return current != nullptr ? current->FCompressorFilter : FDefaultCompressorFilter;
}

const TCCCondensingUnitFilter& TSessionSelectionContext::CondensingUnitFilter() const {
  const TPreferences* current = FPreferences.CurrentPreferences();
  return current != nullptr ? current->FCondensingUnitFilter : FDefaultCondensingUnitFilter;
}

// The statuses and strings are locals that live until Rule returns. Rule must not keep the facts,
// as Statuses points into this call's stack.
bool TSessionSelectionContext::WithAccessFacts(const std::function<bool(const TAccessFacts&)>& Rule) const {
  const TPreferences* current = FPreferences.CurrentPreferences();
  const TStatusInclusion statuses = current != nullptr ? current->StatusInclusion() : TStatusInclusion{};
  const std::string user = FIdentity.UserName();
  const std::string password = FIdentity.Password();
  const std::string country = FIdentity.CountryCode();
  TAccessFacts facts;
  // A null pointer, not an empty inclusion, stands for having no current set.
  facts.Statuses = current != nullptr ? &statuses : nullptr;
  facts.UserName = user;
  facts.Password = password;
  facts.CountryGlobal = FIdentity.CountryGlobal();
  facts.RegionNumAC = FIdentity.RegionNumAC();
  facts.CountryCode = country;
  return Rule(facts);
}

bool TSessionSelectionContext::ValidInfoCode(const TInfoCode& ACode) const {
  return WithAccessFacts([&](const TAccessFacts& Facts) { return fp::ValidInfoCode(Facts, ACode); });
}

bool TSessionSelectionContext::ValidFamilyItem(const TFamilyListItem& Item) const {
  return WithAccessFacts([&](const TAccessFacts& Facts) { return Item.ValidFamilyItem(Facts); });
}

bool TSessionSelectionContext::ValidProductPassword(const std::string& UserName, const std::string& Password) const {
  const std::string user = FIdentity.UserName();
  const std::string password = FIdentity.Password();
  // Only the login is filled in; statuses, region and country keep their defaults, so this check
  // does not depend on the preference set or the selected country.
  TAccessFacts facts;
  facts.UserName = user;
  facts.Password = password;
  return fp::ValidProductPassword(facts, UserName, Password);
}

// Returns the list as the refrigerant handler holds it; asking for it does not trigger a rebuild.
const TVarnoltRefrigerantList& TSessionSelectionContext::MasterRefrigerantList() const {
  return FPreferences.RefrigHandler().MasterRefrigerants();
}

} // namespace fp
