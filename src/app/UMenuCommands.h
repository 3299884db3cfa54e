#pragma once
// The menu commands of the main window that decide something without a window: the web pages
// of the About menu (their addresses are settings of the build; an empty address leaves its
// item disabled) and the change of user and language with the restart a new language needs.

#include <functional>
#include <string>
#include <vector>

namespace fp {

struct TWebAddresses {
  // The video guide, the promotion in English and the search of promotions in other languages,
  // on the first and on the second video site.
  std::string VideoGuide, VideoPromo, VideoPromoOther;
  std::string VideoGuide2, VideoPromo2, VideoPromoOther2;
  std::string Survey;
};

// The addresses this build was configured with.
TWebAddresses BuildWebAddresses();

// The argument that makes a new instance wait until this one has released the settings.
inline constexpr const char* WaitArgument = "/wait";

struct TLanguageChangeHooks {
  // The user, language and country dialog; after OK it has written its values into the
  // session. False: Cancel.
  std::function<bool()> ShowDialog;
  std::function<std::string()> SelectedLanguage;
  std::function<std::string()> DefaultUserName;
  // The open project's author, and the report screen that shows it.
  std::function<std::string()> ProjectAuthor;
  std::function<void(const std::string&)> SetProjectAuthor;
  // The new-selection buttons take the new language's captions.
  std::function<void()> LayoutLineButtons;
  std::function<void()> SaveSessionFile;
  // The save prompt of the open project: false for Cancel.
  std::function<bool()> CanClose;
  // Starts the program's own executable with Arguments; false when it could not be started.
  std::function<bool(const std::vector<std::string>& Arguments)> StartProgram;
  // Ends this instance the normal way.
  std::function<void()> Terminate;
};

enum class TLanguageChangeOutcome {
  lcCancelled,         // the dialog was cancelled: nothing changed
  lcApplied,           // the values were taken; no restart (none needed or No)
  lcRestartCancelled,  // Yes to the restart, Cancel at the save prompt: the program runs on
  lcRestartFailed,     // the program could not be started again: it runs on, the user is told
  lcRestarted,         // a new instance was started and this one ends
};

// The command: the dialog; after OK a changed language asks "Changing the language requires
// restart. Restart now?", the buttons take the new captions and a project written by the
// previous default user (in any letter case; two empty names count as equal) takes the new
// name. On Yes the session is written first (so the new language is kept whatever follows), then
// the save prompt; Cancel there keeps the program running with the project as it was.
TLanguageChangeOutcome ChangeUserAndLanguage(const TLanguageChangeHooks& Hooks);

struct TMenuCommandServices {
  TWebAddresses Web = BuildWebAddresses();
  // Hands an address to the desktop's handler; nullptr: the desktop services.
  std::function<bool(const std::string& Url)> OpenUrl;
  TLanguageChangeHooks Language;
  // The diagnostics dialog, where the program has one.
  std::function<void()> ShowDebugOptions;
  // The version texts of the screen dump's header.
  std::function<std::string()> DisplayVersion;
  std::function<std::string()> DatabaseVersion;
};

} // namespace fp
