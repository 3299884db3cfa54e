#pragma once
// What the compressor page reads of the running session: the result-column catalogue behind its
// candidate grid and the preference sets whose current one holds the user's match window.
// Start-up installs them once from the session; test programs install their own.

#include "ui/compressor/UCCSelectionGrid.h"

namespace fp {

class TColumnHandlerList;
class TPreferencesList;

struct TCCScreenServices {
  // The session's result-column catalogue. Not owned.
  TColumnHandlerList* ResultColumns = nullptr;
  // The preference sets; the grid reads the current one's match window at every fill. Not owned.
  const TPreferencesList* PreferenceSets = nullptr;

  // The catalogue; raises EFrostplannerError when none is installed.
  TColumnHandlerList& Columns() const;
  // The current set's match window; without a current set no candidate is judged by its match.
  TCCMatchLimits MatchLimits() const;
};

// The installed services; empty until start-up installs them.
const TCCScreenServices& CCScreenServices();
// Installs Services and answers the ones they replace.
TCCScreenServices SetCCScreenServices(TCCScreenServices Services);

} // namespace fp
