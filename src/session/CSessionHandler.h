#pragma once
// The session: everything that outlives a project. It starts the program's product databases,
// keeps the user's settings (country, language, unit set, view options, credentials, the latest
// operating conditions, favourite valve stations) in the session and favourites files of the
// settings folder, and knows the local database versions. There is one per process, made by
// Session::create at start-up and ended by Session::destroy, which saves the settings.

#include <array>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "equations/CQVZFavorite.h"
#include "model/COperatingConditions.h"
#include "model/UCommonTypes.h"
#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "session/CDatabaseVersionList.h"
#include "session/CProductVersionHandler.h"
#include "session/USessionPlugIns.h"

namespace fp {

class TColumnHandlerList;
class TDataStorage;

// Whether the settings folder could be written at start; false means limited mode for the whole
// run (nothing of the session, unit sets or favourites is read or written).
bool SettingsFolderWritable();

// Everything the start-up hands the session.
struct TSessionStartOptions {
  // The command-line arguments after the program name; only the first is read for switches.
  std::vector<std::string> Arguments;
  // The program version and folders; nullptr: the process-wide handler.
  TProductVersionHandler* VersionHandler = nullptr;
  TSessionDatabaseHooks Databases;
  ISessionDialogs* Dialogs = nullptr;
  ISessionLanguages* Languages = nullptr;
  ISessionPreferences* Preferences = nullptr;
  // Further sections of the session file (result columns ...), read and written in this order.
  std::vector<ISessionFileSection*> Sections;
  // How long "/wait" waits for the previous instance to release the settings.
  std::chrono::milliseconds WaitTimeout{10000};
  // Passes the time between two tries of that lock; empty: the thread sleeps. Tests hand in
  // their own, so that the wait is counted instead of slept through.
  std::function<void(std::chrono::milliseconds)> Pause;
};

// How start-up ended: Started, or the exit code the program ends with (0 after "/uninstall").
struct TSessionStartResult {
  bool Started = false;
  int ExitCode = 0;
};

inline constexpr int SessionExitFailure = 1;

class TSessionHandler {
public:
  // The start-up ended the program on purpose (a message was shown where one was due).
  class EEndProgram : public EFrostplannerError {
  public:
    EEndProgram(const std::string& Reason, int Code) : EFrostplannerError(Reason), ExitCode(Code) {}
    int ExitCode;
  };

  // Creation: command-line switches, settings folder, databases. Raises EEndProgram where the
  // program has to end.
  explicit TSessionHandler(TSessionStartOptions Options);
  // Saves the session unless a save already ran (or settings were deleted); releases the
  // settings lock.
  ~TSessionHandler();
  TSessionHandler(const TSessionHandler&) = delete;
  TSessionHandler& operator=(const TSessionHandler&) = delete;

  // Locale, translation, the session file, the first-time or news dialog. Raises EEndProgram
  // when the user declines to reset a damaged session file.
  void InitApplication();

  // When the settings folder is writable: writes both files and records the pending database
  // downloads in the program ini. May be called again later in the run.
  void SaveSessionFile();
  // Writes the session and favourites files; raises EFileWriteError (the old files stay).
  void WriteSessionFile();
  void LoadSessionFile();
  // Deletes the session, unit-set, favourites and program ini files, each only if it exists.
  void DeleteSettingFiles();
  // Shows the news dialog over the news database.
  void ShowNewsSplash(bool AllNews);

  int GetOpCondOverviewColOrder(int Index) const;
  void SetOpCondOverviewColOrder(int Index, int Value);

  // ---- files and folders ----
  const std::string& SessionFile() const { return FSessionFile; }
  const std::string& QVZFavoritesFile() const { return FQVZFavoritesFile; }
  const std::string& ReopenFile() const { return FReopenFile; }
  const std::string& CurrentFileDir() const { return FCurrentFileDir; }
  // Stores the folder of AFileName, without a trailing "/".
  void SetCurrentFileDir(const std::string& AFileName);
  bool DoSaveSettings() const { return FDoSaveSettings; }
  void SetDoSaveSettings(bool Value) { FDoSaveSettings = Value; }

  // ---- databases ----
  const std::string& ACPerformanceDBFile() const { return FACPerformanceDBFile; }
  const std::string& CCPerformanceDBFile() const { return FCCPerformanceDBFile; }
  const std::string& ELDataDBFile() const { return FELDataDBFile; }
  // "yyyy/mm/dd" of the files' modification times (empty when unknown).
  std::string ACPerformanceDBFileDateTimeStr() const;
  std::string CCPerformanceDBFileDateTimeStr() const;
  std::string ELDataDBFileDateTimeStr() const;
  TDatabaseVersionList& DatabaseVersions() { return *FDatabaseVersions; }
  std::string DBVersionStr() const { return FDatabaseVersions->VersionStr(); }

  // ---- feature flags and update settings ----
  bool HasCompressors() const { return FHasCompressors; }
  // The compressor database could not be read (Why names the file and the table): the user is
  // told, and compressors are no longer offered.
  void CompressorDatabaseUnreadable(const std::string& Why);
  // The line-component database's products could not be read when first asked for (Why names
  // the file and the table): the user is told; the product lists stay empty.
  void LineComponentDatabaseUnreadable(const std::string& Why);
  // The line-component database's list of product families was not the products' own, found
  // when the products were first read (Why names the file): the user is told that the families
  // shown until then may have been others; the products' own families hold from now on.
  void LineComponentFamiliesDisagree(const std::string& Why);
  bool HasElectronicControls() const { return FHasElectronicControls; }
  bool HasHeatExchangers() const { return FHasHeatExchangers; }
  bool HasCommercialApplications() const { return FHasCommercialApplications; }
  bool HasIndustrialApplications() const { return FHasIndustrialApplications; }
  bool NoAutoUpdate() const { return FNoAutoUpdate; }
  bool SilentUpdate() const { return FSilentUpdate; }
  bool AutomaticUpdates() const { return FAutomaticUpdates; }
  void SetAutomaticUpdates(bool Value) { FAutomaticUpdates = Value; }

  // ---- language and country ----
  const std::string& ApplTextDomain() const { return FApplTextDomain; }
  bool CountryGlobal() const { return FCountryGlobal; }
  void SetCountryGlobal(bool Value) { FCountryGlobal = Value; }
  const std::string& SelectedCountry() const { return FSelectedCountry; }
  void SelectCountry(const std::string& Name);
  const TStringList& VTLanguages() const { return FVTLanguages; }
  const TStringList& VTLangLocales() const { return FVTLangLocales; }
  const std::string& SelectedLanguageStr() const { return FSelectedLanguageStr; }
  void SetSelectedLanguageStr(const std::string& Value) { FSelectedLanguageStr = Value; }
  const std::string& SuggestedLanguage() const { return FSuggestedLanguage; }
  // The language code in use, without its region ("de" of "de_DE").
  std::string UsedLangCode() const;

  // ---- user and view settings ----
  int SelectedUnitSet() const { return FSelectedUnitSet; }
  void SetSelectedUnitSet(int Value) { FSelectedUnitSet = Value; }
  const std::string& DefaultUserName() const { return FDefaultUserName; }
  void SetDefaultUserName(const std::string& Value) { FDefaultUserName = Value; }
  const std::string& UserName() const { return FUserName; }
  void SetUserName(const std::string& Value) { FUserName = Value; }
  const std::string& Password() const { return FPassword; }
  void SetPassword(const std::string& Value) { FPassword = Value; }
  const std::string& DefaultStyle() const { return FDefaultStyle; }
  void SetDefaultStyle(const std::string& Value) { FDefaultStyle = Value; }
  bool StyleChanged() const { return FStyleChanged; }
  void SetStyleChanged(bool Value) { FStyleChanged = Value; }
  bool QVZSearchShowDiagram() const { return FQVZSearchShowDiagram; }
  void SetQVZSearchShowDiagram(bool Value) { FQVZSearchShowDiagram = Value; }
  bool QVZSearchShowTypecode() const { return FQVZSearchShowTypecode; }
  void SetQVZSearchShowTypecode(bool Value) { FQVZSearchShowTypecode = Value; }
  bool OpenAfterExport() const { return FOpenAfterExport; }
  void SetOpenAfterExport(bool Value) { FOpenAfterExport = Value; }
  // Where the user left a window (by its name, the main window's "MainWindow"), as the window
  // wrote it; empty when it never did. Kept in the session file across runs.
  std::string WindowPlacement(const std::string& Window) const;
  void SetWindowPlacement(const std::string& Window, const std::string& Placement);
  bool PrefSolenoidHotGasWetReturnAsked() const { return FPrefSolenoidHotGasWetReturnAsked; }
  void SetPrefSolenoidHotGasWetReturnAsked(bool Value) { FPrefSolenoidHotGasWetReturnAsked = Value; }
  bool FirstTimeDialog() const { return FFirstTimeDialog; }
  const std::string& SaveBuildVersion() const { return FSaveBuildVersion; }

  // ---- working state ----
  TOperatingConditions* LatestOpCond() const { return FLatestOpCond.get(); }
  TLineType LatestLineType() const { return FLatestLineType; }
  void SetLatestLineType(TLineType Value) { FLatestLineType = Value; }
  TQVZLineFavoriteList& QVZFavorites() { return FQVZFavorites; }
  // The catalogue of result columns; its positions and visibilities live in the session file.
  TColumnHandlerList& ResultColumns() const { return *FColumnHandlerList; }
  const std::string& DefrostHelpFile() const { return FDefrostHelpFile; }
  const std::string& ColdRoomHelpFile() const { return FColdRoomHelpFile; }

  // ---- versions ----
  // The running build, four numbers joined by ".".
  const std::string& BuildVersionStr() const { return FVersion->BuildVersion(); }
  // The first three runs of digits of the build, joined by ".".
  std::string DisplayVersionStr() const;
  TProductVersionHandler& VersionHandler() { return *FVersion; }

  // Whether the session holds the settings lock (another instance that holds it runs on).
  bool HoldsSettingsLock() const { return FLock.Fd() >= 0; }

private:
  // The open lock file, closed (and so released) with the session.
  class TLockFile {
  public:
    TLockFile() = default;
    ~TLockFile() { Reset(-1); }
    TLockFile(const TLockFile&) = delete;
    TLockFile& operator=(const TLockFile&) = delete;
    void Reset(int Fd);
    int Fd() const { return FFd; }

  private:
    int FFd = -1;
  };

  [[noreturn]] void EndProgram(const std::string& Reason, int Code);
  void WaitForPreviousInstance(bool Wait);
  void TestSettingsFolder();
  // The damaged program ini, read before the language was chosen, told in the language chosen.
  void TellDamagedIni();
  void LoadDatabases();
  // Opens the session file for reading; a damaged one is set aside after the user agreed to
  // reset, or ends the program.
  std::unique_ptr<TDataStorage> OpenSessionStorage();
  void LoadFavorites();
  void SetFirstTimeDefaults();
  void ReloadPreferences();
  void ApplyLanguageFromCommandLine();
  void SelectLanguage(const std::string& LocaleCode);
  void RemoveInterruptedSavesAtStart();
  void CreateLatestOpCond();
  // Sets a damaged settings file aside as "<name>.damaged"; answers the new name.
  std::string SetAside(const std::string& FileName);

  TSessionStartOptions FOptions;
  TProductVersionHandler* FVersion = nullptr;
  TLockFile FLock;

  std::string FSessionFile;
  std::string FQVZFavoritesFile;
  // The session and favourites files as this window last read or wrote them: a write changes
  // only what this window changed since, and keeps what another window wrote in between.
  std::string FSessionBase;
  std::string FFavoritesBase;
  std::string FReopenFile;
  std::string FCurrentFileDir;
  bool FDoSaveSettings = false;

  std::string FACPerformanceDBFile;
  std::string FCCPerformanceDBFile;
  std::string FELDataDBFile;
  std::time_t FACPerformanceDBFileDateTime = 0;
  std::time_t FCCPerformanceDBFileDateTime = 0;
  std::time_t FELDataDBFileDateTime = 0;
  std::unique_ptr<TDatabaseVersionList> FDatabaseVersions;

  bool FHasCompressors = false;
  bool FHasElectronicControls = false;
  bool FHasHeatExchangers = false;
  bool FHasCommercialApplications = true;
  bool FHasIndustrialApplications = true;
  bool FNoAutoUpdate = false;
  bool FSilentUpdate = false;
  bool FAutomaticUpdates = true;

  std::string FApplTextDomain = "Frostplanner2";
  bool FUKDayNames = true;
  std::string FSelectedCountry;
  bool FCountryGlobal = false;
  TStringList FVTLanguages;
  TStringList FVTLangLocales;
  std::string FSelectedLanguageStr;
  std::string FSuggestedLanguage;
  std::string FUsedLangCode;

  bool FPrefSolenoidHotGasWetReturnAsked = false;
  TStringList FSelComponents;
  int FDefaultComponents = 0;
  int FSelectedUnitSet = 0;
  std::string FDefaultUserName;
  std::string FUserName;
  std::string FPassword;

  std::unique_ptr<TOperatingConditions> FLatestOpCond;
  TLineType FLatestLineType = TLineType::ltNone;
  std::array<int, 4> FOpCondOverviewColOrder{1, 2, 3, 4};
  TQVZLineFavoriteList FQVZFavorites;
  std::unique_ptr<TColumnHandlerList> FColumnHandlerList;
  std::string FDefaultStyle = "Varnolt";
  std::map<std::string, std::string> FWindowPlacements;
  bool FStyleChanged = false;
  bool FQVZSearchShowDiagram = true;
  bool FQVZSearchShowTypecode = true;
  bool FOpenAfterExport = true;
  std::string FSaveBuildVersion;
  bool FFirstTimeDialog = true;
  std::string FDefrostHelpFile;
  std::string FColdRoomHelpFile;
};

// The process-wide session.
namespace Session {
// Makes the session and runs its application start. On Started the session is in use until
// destroy; otherwise nothing is left behind and the program ends with ExitCode.
TSessionStartResult create(TSessionStartOptions Options);
// Saves (unless already saved) and frees the session; nothing when there is none.
void destroy();
// The session; raises EFrostplannerError when there is none.
TSessionHandler& get();
bool exists();
} // namespace Session

} // namespace fp
