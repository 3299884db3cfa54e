/*
 * Stands in for the selection context by answering each query straight from a public member, so a
 * test steers the selection code by assigning fields rather than by opening a session. Values are
 * read at the moment of the call, so a change made between two calls shows in the second. The
 * catalogue values, both filters and the refrigerant list go out as references to the members, so
 * the object must outlive whoever holds them.
 */
#pragma once
// A selection context with plain fields that a test sets as it needs: the session's preferences,
// user, country and build without a session.

#include <string>

#include "catalogue/CDefaultSelectionValues.h"
#include "model/CInfoCode.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UText.h"
#include "selections/CCCFilter.h"
#include "selections/USelectionContext.h"

namespace fp::test {

class TFakeSelectionContext : public ISelectionContext {
public:
  TFakeSelectionContext() {
    // Both filters get their defaults here, so a test only changes the criteria it is about.
    CompFilter.SetDefaultValues();
    CondFilter.SetDefaultValues();
  }

  const TDefaultSelectionValues& DefaultSelectionValues() const override { return SelectionValues; }
  bool AutoExternalReducerExpander() const override { return AutoExternal; }
  bool AutoInternalReducerExpander() const override { return AutoInternal; }
  int NumModelsToShow() const override { return ModelsToShow; }
  bool ShowAll() const override { return All; }
  bool IncludeCCWithWarnings() const override { return WithWarnings; }
  const TCCCompressorFilter& CompressorFilter() const override { return CompFilter; }
  const TCCCondensingUnitFilter& CondensingUnitFilter() const override { return CondFilter; }
  // Every info code is valid unless the test names one that is not.
  bool ValidInfoCode(const TInfoCode& ACode) const override { return !SameText(ACode.InfoCodeStr(), HiddenInfoCode); }
  // Both parts must match: with the initial fields, "engineer" with "secret" passes, while a right
  // name with another password fails.
  bool ValidProductPassword(const std::string& AUserName, const std::string& APassword) const override {
    return SameText(AUserName, User) && SameText(APassword, Pass);
  }
  std::string UserName() const override { return User; }
  std::string Password() const override { return Pass; }
  bool CountryGlobal() const override { return Global; }
  std::string CountryCode() const override { return Country; }
  std::string BuildVersionStr() const override { return Build; }
  // Comes from its own field, so changing User leaves this name as it was.
  std::string DefaultUserName() const override { return Author; }
  const TVarnoltRefrigerantList& MasterRefrigerantList() const override { return Refrigerants; }

  TDefaultSelectionValues SelectionValues;
  bool AutoExternal = false;
  bool AutoInternal = false;
  int ModelsToShow = 10;
  bool All = false;
  bool WithWarnings = false;
  // The preference set's filters, with their default values.
  TCCCompressorFilter CompFilter;
  TCCCondensingUnitFilter CondFilter;
  // Takes effect even when untouched: a code whose text is "hidden" is refused from the start.
  std::string HiddenInfoCode = "hidden";
  std::string User = "engineer";
  std::string Pass = "secret";
  bool Global = false;
  std::string Country = "DE";
  std::string Build = "2.0.0.1";
  std::string Author = "Test author";
  TVarnoltRefrigerantList Refrigerants;
};

} // namespace fp::test
