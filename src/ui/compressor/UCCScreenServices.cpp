/*
 * Keeps one program-wide set of pointers, held in a function-local static so it exists at first
 * use, and answers queries from whatever was installed last.
 */
#include "ui/compressor/UCCScreenServices.h"

#include <limits>
#include <utility>

#include "properties/UExceptions.h"
#include "session/CPreferences.h"

namespace fp {

namespace {

TCCScreenServices& Installed() {
  static TCCScreenServices services;
  return services;
}

} // namespace

TColumnHandlerList& TCCScreenServices::Columns() const {
  if (ResultColumns == nullptr)
    throw EFrostplannerError("The compressor screens have no result-column catalogue (SetCCScreenServices)");
  return *ResultColumns;
}

TCCMatchLimits TCCScreenServices::MatchLimits() const {
  const TPreferences* current = PreferenceSets != nullptr ? PreferenceSets->CurrentPreferences() : nullptr;
  if (current == nullptr)
    return {0.0, std::numeric_limits<double>::infinity()};
  return {current->FMinMatchPct, current->FMaxMatchPct};
}

const TCCScreenServices& CCScreenServices() { return Installed(); }

// The replaced set comes back by value, so a caller can install its own for a while and then
// restore the old one with a second call.
TCCScreenServices SetCCScreenServices(TCCScreenServices Services) { return std::exchange(Installed(), Services); }

} // namespace fp
