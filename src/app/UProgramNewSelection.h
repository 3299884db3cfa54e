#pragma once
// What the running program gives the main window for new selections, its menus and the
// overview: the process-wide session, the preference sets, the catalogues and the units.

#include <memory>
#include <string>
#include <vector>

namespace fp {

class INewSelectionSession;
class ISessionLanguages;
class TSessionPreferences;
struct TFrostplannerServices;

// The session's side of new selections over the process-wide session (which must outlive it).
std::unique_ptr<INewSelectionSession> CreateProgramNewSelectionSession(TSessionPreferences& Preferences);

// Fills the window's services of the new-selection page, the menus and the overview; Languages
// offers the countries of the user, language and country dialog.
void FillProgramMenuServices(TFrostplannerServices& Services, TSessionPreferences& Preferences,
                             INewSelectionSession& NewSelectionSession, ISessionLanguages& Languages);

// Starts the program's own executable anew with Arguments (a restart); false when it could not
// be started.
bool StartProgramInstance(const std::vector<std::string>& Arguments);

} // namespace fp
