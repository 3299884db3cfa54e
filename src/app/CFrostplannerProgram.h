#pragma once
// The program's start and end. Start: the process-wide registries, the session (command-line
// switches, settings folder, databases, language, session file), the selection context, the
// splash picture, the visual style, the program's title, the data modules, the main window and
// the dialogs made with it, in this order. End: the update check is stopped and waited for, the
// program's own style comes back where the user switched away from it, and everything goes in
// the reverse order of its making, the session last but the catalogues (it writes the settings
// files). The running program, its start-up benchmark and its tests all start through here.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/CProductVersionHandler.h"

class QApplication;

namespace fp {

class ISessionDialogs;
class INewSelectionSession;
class IUserInteraction;
class TAppUserInteraction;
class TChangeStyleDlg;
class TDebugOptionsDlg;
class TFFrostplanner;
class TProgramPreferences;
class TQtStyleManager;
class TScreenFitGuard;
class TQtTranslation;
class TSessionLanguages;
class TSessionPreferences;
class TSessionSelectionContext;
class TShellSession;
class TSplashScreenDlg;
class TToolTipHidePause;
class THiddenWidgetsSkipModalNotice;

// Where the program ini names the address of the maker's online catalogue, for example
// "[OnlineCatalogue]" with "Address=http://catalogue.example". Without it the look-up is off.
inline constexpr const char* OnlineCatalogueSection = "OnlineCatalogue";
inline constexpr const char* OnlineCatalogueKey = "Address";

struct TProgramOptions {
  // The command line after the program's name.
  std::vector<std::string> Arguments;
  // The user's and the program's folders; none: those of the process (XDG variables, the
  // folder of the executable).
  std::optional<TFolderEnvironment> Folders;
  bool ShowSplash = true;
  // Installed as the user-interaction service for the whole run; none: the program's message
  // boxes over the main window.
  IUserInteraction* UserInteraction = nullptr;
  // The welcome of the first start and the news of a new build; none: the shell's dialogs, shown
  // modally during the start. A run without anybody at the screen gives TUnattendedSessionDialogs.
  ISessionDialogs* SessionDialogs = nullptr;
  // How long "/wait" waits for the previous instance to let go of the settings.
  std::chrono::milliseconds WaitTimeout{10000};
  // Starts a new instance of the program with Arguments (the restart after a new language, a
  // downloaded database or the diagnostics' reset); false when it cannot. None: the program's
  // own executable as a process of its own. It runs once this program has ended.
  std::function<bool(const std::vector<std::string>& Arguments)> StartInstance;
  // The base address of the update server; none: the one the build names (UpdateAddress()).
  std::optional<std::string> UpdateAddress;
  // Once the first selection screen is made, the property library sets up every refrigerant the
  // program offers on a thread of its own (TAserepEquations::PrepareFluidsAside), so that the
  // first change of a selection to another refrigerant does not wait for it. Not before: the
  // window's start shows no refrigerant, and the set-up (some 0.1 s of CPU, most of it the two
  // blends of the mixture model) would double what a start costs beside the window. The
  // program's own start asks for it; measurements and tools that count the process's CPU leave
  // it out.
  bool PrepareFluidsAside = false;
};

class TFrostplannerProgram {
public:
  // Application must live longer than the program.
  TFrostplannerProgram(QApplication& Application, TProgramOptions Options);
  // Shutdown, when Start made anything and Shutdown has not run.
  ~TFrostplannerProgram();
  TFrostplannerProgram(const TFrostplannerProgram&) = delete;
  TFrostplannerProgram& operator=(const TFrostplannerProgram&) = delete;

  // Runs the start to the shown main window. False when the session ended the start (a missing
  // line-component database, a damaged settings file the user would not reset, "/uninstall");
  // ExitCode then says how the program ends, and nothing is left running.
  bool Start();
  // Only the first part of the start: the registries, the session and the selection context,
  // without any window (programs that write projects); Shutdown ends it.
  bool StartSession();
  int ExitCode() const { return FExitCode; }
  // The end after the message loop (see above); nothing when the start did not get that far.
  // A restart asked for during the run starts the new instance last, once every settings file
  // is written and the settings are let go.
  void Shutdown();
  // A new instance with Arguments is to start once this program has ended (the restart of a new
  // language, a downloaded database, the diagnostics' reset); false when no instance can be
  // started. The caller ends the program.
  bool RestartAfterEnd(std::vector<std::string> Arguments);
  bool RestartPending() const { return FRestartArguments.has_value(); }

  TFFrostplanner* MainWindow() const { return FMainWindow.get(); }
  TChangeStyleDlg* StyleDialog() const { return FStyleDialog.get(); }
  // Shows the diagnostics window, making it on the first call; it is kept until the end.
  void ShowDebugOptions();
  TDebugOptionsDlg* DebugOptions() const { return FDebugOptions.get(); }
  TQtStyleManager& Styles() const { return *FStyles; }
  // The hints' pause of the running program; none before the forms are made.
  TToolTipHidePause* HintPause() const { return FHintPause.get(); }
  // The session's preference sets (once the session started).
  TSessionPreferences& Preferences() const;
  // The style active once the start chose it; the end compares with it.
  const std::string& StartStyleName() const { return FStartStyleName; }

private:
  class TIdentity;

  void CreateFormsAndModules();
  void FreeFormsAndModules();
  // Sets the preparation of the offered refrigerants going, the first time it is called.
  void PrepareFluidsOnce();
  // The style manager, made on first use.
  TQtStyleManager& ProgramStyles();
  void EndSession();
  // Starts the instance a restart asked for, if any.
  void StartPendingInstance();
  // Ends the program from a command that asked the save question itself.
  void EndWithoutAskingAgain();

  QApplication& FApplication;
  TProgramOptions FOptions;
  int FExitCode = 0;
  // The command line of the instance to start at the end.
  std::optional<std::vector<std::string>> FRestartArguments;
  bool FSessionStarted = false;
  bool FFormsCreated = false;
  bool FFluidsPrepared = false;
  // The program-folder override the options' folders replaced; it comes back at the end.
  std::string FPreviousProgramFolder;
  std::unique_ptr<TAppUserInteraction> FMessages;
  IUserInteraction* FPreviousMessages = nullptr;
  std::unique_ptr<TSessionLanguages> FLanguages;
  // Qt's own texts (standard buttons, file dialogs) in the language of the program's texts.
  std::unique_ptr<TQtTranslation> FQtTranslation;
  // The shell's start-up dialogs when the options give none; the session keeps them for its
  // whole life (its news command shows them again).
  std::unique_ptr<ISessionDialogs> FSessionDialogs;
  std::unique_ptr<TProgramPreferences> FPreferences;
  std::unique_ptr<TIdentity> FIdentity;
  std::unique_ptr<TSessionSelectionContext> FSelectionContext;
  std::unique_ptr<TShellSession> FShellSession;
  // Keeps the program's windows on the screen while they exist.
  std::unique_ptr<TScreenFitGuard> FScreenGuard;
  std::unique_ptr<TQtStyleManager> FStyles;
  std::string FStartStyleName;
  std::unique_ptr<TSplashScreenDlg> FSplash;
  std::unique_ptr<TToolTipHidePause> FHintPause;
  // A modal dialog costs what the window shows, not every screen made behind it.
  std::unique_ptr<THiddenWidgetsSkipModalNotice> FModalNotice;
  // What new selections read of the session; it outlives the window that uses it.
  std::unique_ptr<INewSelectionSession> FNewSelectionSession;
  std::unique_ptr<TFFrostplanner> FMainWindow;
  std::unique_ptr<TChangeStyleDlg> FStyleDialog;
  // The diagnostics window, made on its first use and kept for the run.
  std::unique_ptr<TDebugOptionsDlg> FDebugOptions;
};

// Enters the screens of the selection kinds this program has into the kind table of the main
// window (explicit calls, made once at start).
void RegisterSelectionScreens();
// The first step of every start: the process-wide registries of stored classes, selection
// screens and preference pages, and the catalogue's providers. Calling it again changes nothing.
void RegisterProgramClasses();
// What the application object gets before the program starts: the C library's numbers in the C
// form again (the object set them from the environment), the program's fonts, and the end of the
// program with its main window.
void PrepareProgramApplication(QApplication& Application);

} // namespace fp
