/*
 * Runs one program session from start to end: it finds the settings files and databases, loads the
 * user's state, offers it to the rest of the program and writes it back. Session::create builds
 * the handler, whose constructor locks the settings folder, probes it and loads the databases,
 * then installs it and calls InitApplication, which reads the session file or falls back on a
 * limited mode. A start that cannot go on throws EEndProgram, which create turns into an exit
 * code. The destructor saves unless saving was switched off. The writable flag and the installed
 * handler are process-wide.
 */
#include "session/CSessionHandler.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "model/CDataStorage.h"
#include "model/UUserInteraction.h"
#include "properties/UAsideFolder.h"
#include "properties/UAtomicFile.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CResultColumns.h"
#include "session/CUnitConvSet.h"
#include "session/USettingsFile.h"

namespace fp {

namespace fs = std::filesystem;

namespace {

// False until TestSettingsFolder has run. InitApplication then chooses between the normal and the
// limited start by it, and SaveSessionFile does nothing while it is false.
bool GSettingsFolderWritable = false;

// These names are keys in the stored session file, shared by LoadSessionFile and WriteSessionFile.
// Renaming one makes the values users have already stored under it unreadable, so that they fall
// back on their defaults.
constexpr std::string_view SessionSection = "Session";
constexpr std::string_view LatestSection = "Latest";
constexpr std::string_view PreferencesChangedSection = "PreferencesChanged";
constexpr std::string_view WindowPlacementSection = "WindowPlacement";
// The session file holds the user's password: only its owner may read it.
constexpr unsigned SessionFileMode = 0600;

// "%s" replaced by Value, every time.
std::string FormatAll(std::string Text, const std::string& Value) {
  // Texts joined from several sentences can hold more than one "%s": the message of LoadDatabases
  // for an unreadable database has two, and both become the product name.
  return ReplaceAll(Text, "%s", Value);
}

// The overload with an error code does not throw: a missing file, a folder and a path that cannot
// be examined all answer false, so callers treat them alike as "not there".
bool FileExists(const std::string& FileName) {
  std::error_code ec;
  return fs::is_regular_file(FileName, ec);
}

// Answers 0 when the time cannot be read; FormatDate turns that 0 into an empty text instead of a
// date in 1970. The file clock has its own epoch, hence the conversion to the system clock before
// to_time_t.
std::time_t FileTime(const std::string& FileName) {
  std::error_code ec;
  const auto time = fs::last_write_time(FileName, ec);
  if (ec)
    return 0;
  return std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(time)));
}

// Gives the local calendar date, for example "2024/03/07". That is 10 characters and the closing
// zero, which fit into the 16 of the buffer.
std::string FormatDate(std::time_t Time) {
  if (Time == 0)
    return {};
  std::tm parts{};
  localtime_r(&Time, &parts);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y/%m/%d", &parts);
  return buffer;
}

// "/home/u/Projects/a.txt" gives "/home/u/Projects"; a bare file name without a folder gives an
// empty text. The loop strips trailing slashes but stops at one character, so that the root "/"
// stays what it is.
std::string ExtractFileDir(const std::string& FileName) {
  std::string folder = fs::path(FileName).parent_path().string();
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  return folder;
}

} // namespace

bool SettingsFolderWritable() {
  return GSettingsFolderWritable;
}

// ---------------------------------------------------------------------------------------------
// Creation

TSessionHandler::TSessionHandler(TSessionStartOptions Options) : FOptions(std::move(Options)) {
  // Has to be set first: the names of the settings files, the folders and the product name used
  // below all come from it.
  FVersion = FOptions.VersionHandler != nullptr ? FOptions.VersionHandler : &ProductVersionHandler();
  FColumnHandlerList = std::make_unique<TColumnHandlerList>();
  const std::vector<std::string>& args = FOptions.Arguments;
  const std::string firstArgument = args.empty() ? std::string() : args.front();

  FSessionFile = FVersion->SettingsFileName(".session");
  FQVZFavoritesFile = FVersion->SettingsFileName(QVZFavoritesFileExtension);
  // Comes before anything is read or deleted, so that with "/wait" the previous instance has
  // finished its last save when this one looks at the files.
  WaitForPreviousInstance(SameText(firstArgument, "/wait"));

  // Handled ahead of the folder test and the databases, so an uninstall also works where a
  // database is missing. EndProgram throws whether or not the user agreed to the deletion, hence
  // nothing below runs in this mode.
  if (SameText(firstArgument, "/uninstall")) {
    if (FileExists(FSessionFile) &&
        UserInteraction().Ask(TMessageKind::mkInformation, FVersion->ProductName(),
                              tr("Also uninstall all settings and preferences?"), false)) {
      FDoSaveSettings = false;
      DeleteSettingFiles();
    }
    EndProgram("uninstall", 0);
  }

  TestSettingsFolder();
  FDoSaveSettings = true;
  FDatabaseVersions = std::make_unique<TDatabaseVersionList>(FVersion->PFDir(), FVersion->ProductDataDir(),
                                                             FVersion->IniFileName(), FOptions.Databases.Passwords);
  // A damaged ini is told by InitApplication, once the language of the texts is chosen.
  if (const TStringList& reports = FDatabaseVersions->UpdateReports(); reports.Count() > 0)
    UserInteraction().Notify(TMessageKind::mkWarning, tr("Database update"), reports.Text());
  LoadDatabases();

  // A starting value: LoadSessionFile replaces it when the session file names a folder. A failure
  // to create the folder lands in ec and does not stop the start.
  FCurrentFileDir = FVersion->ProductDocDir() + tr("Projects");
  std::error_code ec;
  fs::create_directories(FCurrentFileDir, ec);
  FReopenFile = FVersion->IniFileName();
  if (FOptions.Languages != nullptr)
    FOptions.Languages->FindLanguages(FVTLanguages, FVTLangLocales, FSuggestedLanguage);
  FAutomaticUpdates = true;
  const std::string ejectorFolder = FVersion->PFDir() + "EjectorData";
  if (fs::is_directory(ejectorFolder, ec) && FOptions.Databases.PrepareEjectorData)
    FOptions.Databases.PrepareEjectorData(ejectorFolder);
}

void TSessionHandler::TellDamagedIni() {
  if (const std::optional<TSetAsideFile>& ini = FDatabaseVersions->DamagedIni())
    UserInteraction().Notify(TMessageKind::mkWarning, tr("Settings"),
                             tr("The program's ini file (recent projects, pending database updates) is damaged and "
                                "was set aside; the list of recent projects starts empty:") +
                                 "\n" + ini->Where + "\n" + ini->WhyNow());
}

// Does not return. Thrown from the constructor, the exception leaves no finished object, so the
// destructor and its save do not run; thrown later, from InitApplication, the cleared flag is what
// keeps the destructor from saving.
void TSessionHandler::EndProgram(const std::string& Reason, int Code) {
  FDoSaveSettings = false;
  throw EEndProgram(Reason, Code);
}

// A restarted program is handed "/wait" so that it starts only after the old instance has saved
// its settings and let go of them. The session holds a lock on a file in the settings folder for
// its whole life; "/wait" waits, at most WaitTimeout, until it can take that lock.
void TSessionHandler::WaitForPreviousInstance(bool Wait) {
  const std::string lockFile = FVersion->SettingsFileName(".lock");
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0)
    return;
  // Handing the descriptor to FLock at once makes it the owner on each way out. The lock belongs
  // to the open file, so closing the descriptor gives it up, and O_CLOEXEC keeps it from passing
  // to a program started from here.
  FLock.Reset(fd);
  constexpr std::chrono::milliseconds step{20};
  std::chrono::milliseconds waited{0};
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Without "/wait" the first refusal ends the attempt. The time is counted in steps of 20 ms,
    // not read from a clock: with a WaitTimeout of 50 ms the count goes 0, 20, 40, 60, so the
    // fourth refusal gives up after three pauses. An error other than "held by another" ends the
    // wait at once.
    if (!Wait || errno != EWOULDBLOCK || waited >= FOptions.WaitTimeout) {
      // Another instance runs on (or the lock cannot be had): start without the lock.
      FLock.Reset(-1);
      return;
    }
    if (FOptions.Pause)
      FOptions.Pause(step);
    else
      std::this_thread::sleep_for(step);
    waited += step;
  }
}

// Decides the mode of the whole run. An unwritable folder is told to the user but does not end the
// program; InitApplication later takes its limited branch.
void TSessionHandler::TestSettingsFolder() {
  const std::string folder = ExtractFileDir(FSessionFile);
  GSettingsFolderWritable = IsFolderWritable(folder);
  if (GSettingsFolderWritable)
    return;
  // Shown before any language is active: the text stays English.
  const std::string text = "Frostplanner encountered an error writing settings to the folder:\r\n\r\n" + folder +
                           "\r\n"
                           "\r\n"
                           "Frostplanner2 will start in limited mode where you cannot:\r\n"
                           "    - Save changes to preferences (you can still change preferences)\r\n"
                           "    - Save changes to units system (you can still change units)\r\n"
                           "    - Save favorite QVZs\r\n"
                           "    - Change language\r\n"
                           "    - Change country\r\n"
                           "\r\n"
                           "You can still save and load projects.";
  UserInteraction().Notify(TMessageKind::mkWarning, "Error saving settings", text);
}

// Loads the databases by their weight for the program: the line-component database is required and
// its absence or failure ends the start, while the compressor and the country data cost only their
// own functions. What is done with the contents lies in the hooks of FOptions.Databases, and a
// hook that is not set is passed over, except the one for the required database.
void TSessionHandler::LoadDatabases() {
  const TSessionDatabaseHooks& hooks = FOptions.Databases;
  const std::string product = "Frostplanner2";

  FCCPerformanceDBFile = FDatabaseVersions->DatabaseFileName("CCPerformance");
  FHasCompressors = FileExists(FCCPerformanceDBFile);
  if (FHasCompressors)
    FCCPerformanceDBFileDateTime = FileTime(FCCPerformanceDBFile);
  // Marker files: their presence in the program folder is the setting, and their content is not
  // read.
  FNoAutoUpdate = FileExists(FVersion->PFDir() + "NoAutomaticUpdates.txt");
  FSilentUpdate = FileExists(FVersion->PFDir() + "SilentAutomaticUpdates.txt");

  FACPerformanceDBFile = FDatabaseVersions->DatabaseFileName("ACPerformance");
  if (!FileExists(FACPerformanceDBFile)) {
    UserInteraction().Notify(TMessageKind::mkError, product,
                             FormatAll(tr("%s database not found. Program will now terminate."), product));
    EndProgram("line-component database missing", SessionExitFailure);
  }
  // A missing loader is thrown as an error too, so that it ends in the same message as a damaged
  // database. The technical cause goes to the log stream, the user sees the advice to reinstall.
  // EndProgram throws out of the handler and so is not caught here again.
  try {
    if (!hooks.LoadPerformanceDB)
      throw EFrostplannerError("no loader for the line-component database");
    hooks.LoadPerformanceDB(FACPerformanceDBFile, FDatabaseVersions->TakeConnection("ACPerformance").get());
  } catch (const std::exception& e) {
    std::clog << "Loading " << FACPerformanceDBFile << " failed: " << e.what() << '\n';
    const std::string text = tr("Unable to load %s database.") + "\n" + tr("Please try to uninstall and reinstall %s.") +
                             "\n" + tr("%s will now terminate.");
    UserInteraction().Notify(TMessageKind::mkError, product, FormatAll(text, product));
    EndProgram("line-component database unreadable", SessionExitFailure);
  }

  FDefrostHelpFile = FVersion->PFDir() + "Dimensioning mass flow in hot gas defrost lines.pdf";
  FColdRoomHelpFile = FVersion->PFDir() + "Cold Room Calculation and Component Selection.pdf";
  FHasElectronicControls = false;
  FHasHeatExchangers = false;
  FHasCommercialApplications = true;
  FHasIndustrialApplications = true;
  if (hooks.LinkCatalogue)
    hooks.LinkCatalogue();

  // A damaged compressor database costs the compressor pages, not the program.
  if (FHasCompressors && hooks.LoadCCPerformanceDB) {
    // TakeConnection fetches the connection inside the try block, so a failure to get it is
    // handled like a failure to load.
    try {
      hooks.LoadCCPerformanceDB(FCCPerformanceDBFile, FDatabaseVersions->TakeConnection("CCPerformance").get());
    } catch (const std::exception& e) {
      // Also clears FHasCompressors, which until now said no more than that the file exists.
      CompressorDatabaseUnreadable(FCCPerformanceDBFile + ": " + e.what());
    }
  }
  const std::string systemData = FDatabaseVersions->DatabaseFileName("SystemData");
  if (FileExists(systemData) && hooks.LoadSystemData) {
    try {
      hooks.LoadSystemData(systemData, FDatabaseVersions->TakeConnection("SystemData").get());
    } catch (const std::exception& e) {
      // Without countries and regions the region filter admits only products for every region.
      UserInteraction().Notify(TMessageKind::mkWarning, product,
                               tr("The country and region data cannot be read.") + "\n" + systemData + ": " + e.what());
    }
  }
  FACPerformanceDBFileDateTime = FileTime(FACPerformanceDBFile);
  FELDataDBFile = FDatabaseVersions->DatabaseFileName("ELData");
  // The databases read later (pictures, code numbers, news) open when they are needed.
  FDatabaseVersions->CloseConnections();
}

// Takes back the offer of compressors and tells the user why; the session goes on. Why is shown as
// it is, below the translated sentence.
void TSessionHandler::CompressorDatabaseUnreadable(const std::string& Why) {
  FHasCompressors = false;
  UserInteraction().Notify(TMessageKind::mkWarning, "Frostplanner2",
                           tr("The compressor database cannot be read; compressors are not offered.") + "\n" + Why);
}

void TSessionHandler::LineComponentDatabaseUnreadable(const std::string& Why) {
  UserInteraction().Notify(TMessageKind::mkError, "Frostplanner2",
                           tr("The line-component database cannot be read; no products are offered.") + "\n" + Why);
}

void TSessionHandler::LineComponentFamiliesDisagree(const std::string& Why) {
  UserInteraction().Notify(TMessageKind::mkWarning, "Frostplanner2",
                           tr("The product families the line-component database lists are not those of its "
                              "products. The products' own families are shown from now on; check the families "
                              "chosen since the start.") +
                               "\n" + Why);
}

// Exceptions of the save are caught and shown, because one that leaves a destructor ends the
// process. FLock is a member and outlives this body, so a lock that was taken is still held during
// the save.
TSessionHandler::~TSessionHandler() {
  if (FDoSaveSettings) {
    try {
      SaveSessionFile();
    } catch (const std::exception& e) {
      UserInteraction().Notify(TMessageKind::mkError, tr("Error saving settings"), e.what());
    }
  }
  FLatestOpCond.reset();
}

// Closes the descriptor held so far and takes over Fd; -1 stands for none. Passing the descriptor
// already held would close it and then keep its dead number.
void TSessionHandler::TLockFile::Reset(int Fd) {
  if (FFd >= 0)
    ::close(FFd);
  FFd = Fd;
}

// ---------------------------------------------------------------------------------------------
// Application start

void TSessionHandler::InitApplication() {
  // The locale and translation come first, because the steps below build translated texts and may
  // show messages.
  if (FOptions.Languages != nullptr)
    FOptions.Languages->SetupLocaleAndTranslation();
  if (GSettingsFolderWritable) {
    // Has to precede the sweep on the next line: the session file can name another project folder,
    // and the sweep goes through the folder that is current then.
    LoadSessionFile();
    RemoveInterruptedSavesAtStart();
    if (FUKDayNames && FOptions.Languages != nullptr)
      FOptions.Languages->TranslateDateNames();
    if (FOptions.Databases.DescribeQVZ)
      FOptions.Databases.DescribeQVZ();
    // Kept aside because the member is cleared below, while the news check at the end still has to
    // know that this was a first start. A new user gets the welcome and not the news as well.
    const bool firstStart = FFirstTimeDialog;
    if (FFirstTimeDialog) {
      // The order matters: the welcome fills the members, WriteSessionFile puts them on disk, and
      // ReloadPreferences reads that file back, now under the chosen language. The written file
      // holds FirstTimeDialog as false, so the next start skips this block.
      SetFirstTimeDefaults();
      WriteSessionFile();
      ReloadPreferences();
      // The welcome may have chosen another language: the texts made before it are made again.
      if (FUKDayNames && FOptions.Languages != nullptr)
        FOptions.Languages->TranslateDateNames();
      if (FOptions.Databases.DescribeQVZ)
        FOptions.Databases.DescribeQVZ();
      FFirstTimeDialog = false;
    }
    TellDamagedIni();
    // FSaveBuildVersion is the build that last wrote the session file. The news appears when it
    // differs from the running build, thus once after an update, since the next save stores the
    // new build.
    if (!firstStart && !SameText(FSaveBuildVersion, BuildVersionStr()))
      ShowNewsSplash(false);
    return;
  }
  // Limited mode: English, every region, the pre-defined preferences only; no file is touched.
  SelectLanguage("en");
  TellDamagedIni();
  FCountryGlobal = true;
  if (FOptions.Preferences != nullptr) {
    FOptions.Preferences->CreatePredefinedPreferences();
    FOptions.Preferences->SortOutRefrigerants();
  }
  CreateLatestOpCond();
  SelectCountry("");
}

// A save that was cut short (the program killed, the machine off) leaves its temporary file
// beside the file it would have replaced, an export its folder of work: the folders the program
// saves into most, and the system's temporary folder, are swept of them at every start.
void TSessionHandler::RemoveInterruptedSavesAtStart() {
  for (const std::string& folder : {ExtractFileDir(FSessionFile), FVersion->ProductDataDir(), FCurrentFileDir})
    RemoveInterruptedSaves(folder);
  // So does an export that was cut short, in the system's temporary folder.
  RemoveAbandonedAsideFolders();
}

// Records the code as the one in use and leaves FSelectedLanguageStr, the user's stored choice,
// for the language service to deal with.
void TSessionHandler::SelectLanguage(const std::string& LocaleCode) {
  FUsedLangCode = LocaleCode;
  if (FOptions.Languages != nullptr)
    FOptions.Languages->SelectLanguage(LocaleCode, FSelectedLanguageStr);
}

// FSelectedLanguageStr must be set before the call: it is handed over together with the program
// arguments, and the answer becomes the language in use. Without a language service the stored
// choice is used directly.
void TSessionHandler::ApplyLanguageFromCommandLine() {
  if (FOptions.Languages != nullptr)
    FUsedLangCode = FOptions.Languages->ApplyLanguageFromCommandLine(FSelectedLanguageStr, FOptions.Arguments);
  else
    FUsedLangCode = FSelectedLanguageStr;
}

// The language service's answer is stored, not Name itself. That is why callers pass an empty name
// when no country is known yet, and why they still test FSelectedCountry afterwards.
void TSessionHandler::SelectCountry(const std::string& Name) {
  FSelectedCountry = FOptions.Languages != nullptr ? FOptions.Languages->SelectCountry(Name) : Name;
}

// Cuts the region off: "en_US" gives "en". For a code without an underscore find answers npos, and
// substr then returns the whole code.
std::string TSessionHandler::UsedLangCode() const {
  return FUsedLangCode.substr(0, FUsedLangCode.find('_'));
}

// The latest conditions wait for their first use: most starts never ask for them before the
// user's first selection, and computing them would read the refrigerant's data at start.
void TSessionHandler::CreateLatestOpCond() { FLatestOpCond = TOperatingConditions::MadeOnFirstUse(); }

// Works out defaults, lets the welcome dialog change them and hands the result to the members, the
// unit-set file and the preferences. It does not write the session file; InitApplication does that
// next.
void TSessionHandler::SetFirstTimeDefaults() {
  FCountryGlobal = false;
  if (FSelectedCountry.empty())
    SelectCountry("");
  FSelectedLanguageStr = FSuggestedLanguage;

  FSelComponents.Clear();
  FSelComponents.Add(tr("All applications"));
  FSelComponents.Add(tr("Commercial applications"));
  FSelComponents.Add(tr("Industrial applications"));
  TStringList units;
  units.Add(tr("SI"));
  units.Add(tr("International"));
  units.Add(tr("American"));
  // Settings reset (the session file damaged or removed) while the unit-set file stayed: the set
  // it makes current is the one that will be in force, and the welcome shows that one.
  const std::string unitSetsFile = FVersion->SettingsFileName(".unitsets");
  // The set stored in the unit-set file wins. Without one, and with nothing chosen yet (0), the
  // country decides: 2, American, for Canada and the United States, otherwise 1, International.
  // The numbers are positions in the units list above.
  if (const std::optional<int> stored = StoredBuiltInUnitSet(unitSetsFile, BuildVersionStr()))
    FSelectedUnitSet = *stored;
  else if (FSelectedUnitSet == 0)
    FSelectedUnitSet = SameText(FSelectedCountry, "Canada") || SameText(FSelectedCountry, "United States") ? 2 : 1;
  // Falls back step by step: with "fi_FI" suggested and not in the list, en_US is tried, then
  // en_GB, and at last the first entry, as max turns the -1 of a failed search into 0.
  int languageIndex = FVTLangLocales.IndexOf(FSelectedLanguageStr);
  if (languageIndex < 0)
    languageIndex = FVTLangLocales.IndexOf("en_US");
  if (languageIndex < 0)
    languageIndex = FVTLangLocales.IndexOf("en_GB");
  languageIndex = std::max(languageIndex, 0);

  // Filled with the defaults beforehand, so that without a dialog service the code below takes
  // them over unchanged.
  TFirstTimeChoices choices{languageIndex, FSelectedCountry, FSelectedUnitSet, FDefaultComponents};
  if (FOptions.Dialogs != nullptr) {
    const std::vector<std::string> countries =
        FOptions.Languages != nullptr ? FOptions.Languages->CountryNames() : std::vector<std::string>();
    choices = FOptions.Dialogs->ShowFirstTimeDialog(DisplayVersionStr(), DBVersionStr(), countries, FVTLanguages,
                                                    units, FSelComponents, FSelectedCountry, languageIndex,
                                                    FSelectedUnitSet, FDefaultComponents, FVTLangLocales);
  }
  // An index outside the list, which includes any index when the list is empty, leaves the
  // suggested language in place.
  if (choices.SelectedLanguage >= 0 && choices.SelectedLanguage < FVTLangLocales.Count())
    FSelectedLanguageStr = FVTLangLocales[choices.SelectedLanguage];
  SelectCountry(choices.SelectedCountry);
  // Both choices are positions in lists of three entries; a value outside is pulled to the nearest
  // end, so -1 becomes 0 and 5 becomes 2.
  FSelectedUnitSet = std::clamp(choices.UnitSet, 0, 2);
  const int scope = std::clamp(choices.DefaultComponents, 0, 2);
  // The unit-set file chooses the set at every start: the welcome's choice goes into it.
  StoreCurrentUnitSet(unitSetsFile, BuildVersionStr(), FSelectedUnitSet);

  std::string refrigerant;
  if (FOptions.Preferences != nullptr) {
    // Applied before the default refrigerant is asked for, so that the answer reflects the chosen
    // unit set and scope. When it is blank, or there are no preferences, the latest conditions
    // start with R134a.
    FOptions.Preferences->ApplyFirstTimeChoices(FSelectedUnitSet, scope);
    refrigerant = Trim(FOptions.Preferences->DefaultRefrigerant());
  }
  if (!FLatestOpCond)
    CreateLatestOpCond();
  FLatestOpCond->SetRefrigerant(refrigerant.empty() ? std::string("R134a") : refrigerant);
}

// Reads the session file again after the welcome has written it. The pre-defined preferences are
// created first, the stored ones loaded onto them and the refrigerants sorted out last, the same
// order as in LoadSessionFile.
void TSessionHandler::ReloadPreferences() {
  std::unique_ptr<TDataStorage> storage = OpenSessionStorage();
  ApplyLanguageFromCommandLine();
  if (FOptions.Preferences != nullptr) {
    FOptions.Preferences->CreatePredefinedPreferences();
    FOptions.Preferences->LoadFromSessionFile(*storage);
    FOptions.Preferences->SortOutRefrigerants();
  }
}

void TSessionHandler::ShowNewsSplash(bool AllNews) {
  if (FOptions.Dialogs != nullptr)
    FOptions.Dialogs->ShowNewsSplash(FDatabaseVersions->DatabaseFileName("News"), AllNews);
}

// ---------------------------------------------------------------------------------------------
// Session file

std::string TSessionHandler::SetAside(const std::string& FileName) {
  // Returns the new name of the file. A failure is an exception, which OpenSessionStorage passes
  // on, so that the start ends, and LoadFavorites catches, so that the start goes on.
  if (std::optional<std::string> aside = SetFileAside(FileName))
    return *aside;
  throw EFileWriteError("Cannot set the damaged file \"" + FileName + "\" aside");
}

// Opens the session file for reading. If it is damaged the user decides: no ends the program and
// leaves the file untouched, yes moves it aside and goes on with factory settings.
std::unique_ptr<TDataStorage> TSessionHandler::OpenSessionStorage() {
  TSettingsFile read = ReadSettingsFile(FSessionFile, BuildVersionStr());
  std::unique_ptr<TDataStorage> storage = std::move(read.Storage);
  if (read.Damage.empty())
    return storage;
  const std::string text = tr("Your settings file is corrupted") + "\r\n\r\n" +
                           tr("If you continue, all settings will be reset to factory default.") + "\r\n\r\n" +
                           tr("If you do not continue, Frostplanner2 will close and you should try to manually fix "
                              "your settings.") +
                           "\r\n" +
                           tr("For example by making sure synchronization with a company server is completed "
                              "successfully") +
                           "\r\n\r\n" + tr("Continue and reset to factory default?");
  if (!UserInteraction().Ask(TMessageKind::mkError, FVersion->ProductName(), text, false))
    EndProgram("damaged settings kept", SessionExitFailure);
  // The damaged file is kept beside under another name, for whoever wants to mend it.
  storage.reset();
  // Must succeed before the fresh storage is opened under the same name, otherwise the new one
  // would meet the damaged content again.
  SetAside(FSessionFile);
  return std::make_unique<TDataStorage>(FSessionFile, false, BuildVersionStr());
}

void TSessionHandler::LoadSessionFile() {
  std::unique_ptr<TDataStorage> storage = OpenSessionStorage();
  TDataStorage& s = *storage;
  // Taken before anything is changed: this snapshot is the base that WriteSessionFile hands to
  // WriteSettingsMerged together with the new values. FSessionBase then takes the result, ready
  // for the next save in the same run.
  FSessionBase = s.SaveToBytes();
  // The running build is the default, so a file without this entry does not bring up the news.
  FSaveBuildVersion = s.ReadString(SessionSection, "SaveBuildVersion", BuildVersionStr());
  FCurrentFileDir = s.ReadString(SessionSection, "CurrentFileDir", FCurrentFileDir);
  SelectCountry(s.ReadString(SessionSection, "SelectedCountry", ""));
  FCountryGlobal = s.ReadBool(SessionSection, "CountryGlobal", false);
  FSelectedLanguageStr = s.ReadString(SessionSection, "SelectedLanguageStr", "");
  // True by default: an empty or freshly reset session file counts as a first start and leads to
  // the welcome.
  FFirstTimeDialog = s.ReadBool(SessionSection, "FirstTimeDialog", true);
  FDefaultStyle = s.ReadString(SessionSection, "DefaultStyle", "Varnolt");
  FQVZSearchShowDiagram = s.ReadBool(SessionSection, "QVZSearchShowDiagram", true);
  FQVZSearchShowTypecode = s.ReadBool(SessionSection, "QVZSearchShowTypecode", true);
  FSelectedUnitSet = s.ReadInteger(SessionSection, "SelectedUnitSet", 0);
  FAutomaticUpdates = s.ReadBool(SessionSection, "AutomaticUpdates", true);
  FOpenAfterExport = s.ReadBool(SessionSection, "OpenAfterExport", true);
  FDefaultUserName = s.ReadString(SessionSection, "DefaultUserName", "");
  FUserName = s.ReadString(SessionSection, "UserName", "");
  FPassword = s.ReadString(SessionSection, "Password", "");
  // On a first start the language is still open; ReloadPreferences applies it once the welcome has
  // been answered.
  if (!FFirstTimeDialog)
    ApplyLanguageFromCommandLine();
  // The entries default to their own index, which gives the order 1, 2, 3, 4 when nothing is
  // stored.
  for (int i = 1; i <= 4; ++i)
    SetOpCondOverviewColOrder(i, s.ReadInteger(SessionSection, "OpCondOverviewColOrder_" + std::to_string(i), i));
  FWindowPlacements.clear();
  TStringList windows;
  s.ReadSection(WindowPlacementSection, windows);
  for (const std::string& window : windows)
    FWindowPlacements[window] = s.ReadString(WindowPlacementSection, window, "");

  if (FOptions.Preferences != nullptr) {
    FOptions.Preferences->CreatePredefinedPreferences();
    FOptions.Preferences->LoadFromSessionFile(s);
    FOptions.Preferences->SortOutRefrigerants();
  }
  CreateLatestOpCond();
  // The object has just been made by CreateLatestOpCond, because LoadFromStorage needs one to load
  // into.
  FLatestOpCond->LoadFromStorage(s, LatestSection, "OpCond");
  LoadLineType(FLatestLineType, s, LatestSection, "LineType", TLineType::ltNone);
  FColumnHandlerList->LoadFromStorage(s);
  for (ISessionFileSection* section : FOptions.Sections)
    section->LoadFromSessionFile(s);
  FPrefSolenoidHotGasWetReturnAsked = s.ReadBool(PreferencesChangedSection, "PrefSolenoidHotGasWetReturnAsked", false);
  // Ends the use of the session storage; the reference s is dead from here on. The favourites live
  // in a file of their own.
  storage.reset();
  LoadFavorites();
}

// A damaged favourites file must not keep the program from starting: it is set aside with a
// warning and the favourites start empty.
void TSessionHandler::LoadFavorites() {
  // Both are emptied first, so that no earlier favourites and no earlier merge base survive a
  // failed read.
  FQVZFavorites.Clear();
  FFavoritesBase.clear();
  try {
    const TSettingsFile read = ReadSettingsFile(FQVZFavoritesFile, BuildVersionStr());
    // Reported damage is thrown so that it takes the same way as an error while loading: set
    // aside, warn and go on.
    if (!read.Damage.empty())
      throw EDataStorageError(read.Damage);
    FQVZFavorites.LoadFromStorage(*read.Storage);
    FFavoritesBase = read.Storage->SaveToBytes();
  } catch (const EFrostplannerError& e) {
    // Needed a second time, since loading may have failed halfway with part of the entries already
    // in the list.
    FQVZFavorites.Clear();
    std::string where;
    try {
      where = SetAside(FQVZFavoritesFile);
    } catch (const EFileWriteError&) {
      // It stays where it is; the next save replaces it.
      where = FQVZFavoritesFile;
    }
    UserInteraction().Notify(TMessageKind::mkWarning, tr("Favorite valve stations"),
                             tr("The file of favorite valve stations is damaged and was set aside:") + "\n" + where +
                                 "\n" + e.what());
  }
}

// Collects the state in a storage in memory and then merges it into the session file; the
// favourites follow in the same way into theirs. A value added here needs its counterpart in
// LoadSessionFile, with the same section and key.
void TSessionHandler::WriteSessionFile() {
  TDataStorage s(false, BuildVersionStr());
  if (FSelectedCountry.empty())
    SelectCountry("");
  s.WriteString(SessionSection, "SaveBuildVersion", BuildVersionStr());
  s.WriteString(SessionSection, "CurrentFileDir", FCurrentFileDir);
  // An empty country is left out, so that LoadSessionFile finds none and asks SelectCountry to
  // settle it again.
  if (!FSelectedCountry.empty())
    s.WriteString(SessionSection, "SelectedCountry", FSelectedCountry);
  s.WriteBool(SessionSection, "CountryGlobal", FCountryGlobal);
  s.WriteString(SessionSection, "SelectedLanguageStr", FSelectedLanguageStr);
  // Written as false whatever the member holds, since the file is written after the welcome has
  // been answered; on a first start the member itself is still true here.
  s.WriteBool(SessionSection, "FirstTimeDialog", false);
  s.WriteString(SessionSection, "DefaultStyle", FDefaultStyle);
  s.WriteBool(SessionSection, "QVZSearchShowDiagram", FQVZSearchShowDiagram);
  s.WriteBool(SessionSection, "QVZSearchShowTypecode", FQVZSearchShowTypecode);
  s.WriteInteger(SessionSection, "SelectedUnitSet", FSelectedUnitSet);
  s.WriteBool(SessionSection, "AutomaticUpdates", FAutomaticUpdates);
  s.WriteBool(SessionSection, "OpenAfterExport", FOpenAfterExport);
  s.WriteString(SessionSection, "DefaultUserName", FDefaultUserName);
  s.WriteString(SessionSection, "UserName", FUserName);
  s.WriteString(SessionSection, "Password", FPassword);
  for (int i = 1; i <= 4; ++i)
    s.WriteInteger(SessionSection, "OpCondOverviewColOrder_" + std::to_string(i), GetOpCondOverviewColOrder(i));
  for (const auto& [window, placement] : FWindowPlacements)
    s.WriteString(WindowPlacementSection, window, placement);
  if (FOptions.Preferences != nullptr)
    FOptions.Preferences->SaveToSessionFile(s);
  if (FLatestOpCond)
    FLatestOpCond->SaveToStorage(s, LatestSection, "OpCond");
  SaveLineType(FLatestLineType, s, LatestSection, "LineType");
  FColumnHandlerList->SaveToStorage(s);
  for (ISessionFileSection* section : FOptions.Sections)
    section->SaveToSessionFile(s);
  s.WriteBool(PreferencesChangedSection, "PrefSolenoidHotGasWetReturnAsked", FPrefSolenoidHotGasWetReturnAsked);
  // The base moves on only when the write has succeeded: if it throws, the assignment does not
  // happen and a later save merges from the old base again.
  FSessionBase = WriteSettingsMerged(FSessionFile, BuildVersionStr(), FSessionBase, s, SessionFileMode);

  TDataStorage favorites(false, BuildVersionStr());
  FQVZFavorites.SaveToStorage(favorites);
  FFavoritesBase = WriteSettingsMerged(FQVZFavoritesFile, BuildVersionStr(), FFavoritesBase, favorites);
}

// A window without a stored placement gives an empty text, the same as one stored empty.
std::string TSessionHandler::WindowPlacement(const std::string& Window) const {
  const auto hit = FWindowPlacements.find(Window);
  return hit != FWindowPlacements.end() ? hit->second : std::string();
}

void TSessionHandler::SetWindowPlacement(const std::string& Window, const std::string& Placement) {
  FWindowPlacements[Window] = Placement;
}

// The save for callers outside the start. It does nothing in limited mode, and after the files are
// written it has the database list record its downloads; an exception from the write skips that
// and reaches the caller.
void TSessionHandler::SaveSessionFile() {
  if (!GSettingsFolderWritable)
    return;
  // A save on the way (a language restart the save question cancelled, an update that did not
  // install) leaves the save at the end in place: the program may go on, and so may the user.
  WriteSessionFile();
  FDatabaseVersions->RecordDownloads();
}

// Each removal is tried whatever became of the one before, and errors are dropped: a file that
// does not exist is no reason to stop an uninstall.
void TSessionHandler::DeleteSettingFiles() {
  std::error_code ec;
  for (const std::string& file : {FSessionFile, FVersion->SettingsFileName(".unitsets"), FQVZFavoritesFile,
                                   FVersion->IniFileName()})
    fs::remove(file, ec);
}

// ---------------------------------------------------------------------------------------------
// Small accessors

namespace {

// Entry 1..4 of the column order; other indexes raise EListError.
std::size_t ColumnOrderSlot(int Index) {
  // Checked before the conversion, because an index of 0 would otherwise become a huge unsigned
  // slot. Index 1 maps to slot 0 and index 4 to slot 3.
  if (Index < 1 || Index > 4)
    throw EListError("Column order index " + std::to_string(Index) + " out of range");
  return static_cast<std::size_t>(Index - 1);
}

} // namespace

int TSessionHandler::GetOpCondOverviewColOrder(int Index) const {
  return FOpCondOverviewColOrder[ColumnOrderSlot(Index)];
}

void TSessionHandler::SetOpCondOverviewColOrder(int Index, int Value) {
  FOpCondOverviewColOrder[ColumnOrderSlot(Index)] = Value;
}

// Takes the name of a file, not of a folder, and keeps the folder part. A folder passed without a
// trailing slash would lose its last level.
void TSessionHandler::SetCurrentFileDir(const std::string& AFileName) {
  FCurrentFileDir = ExtractFileDir(AFileName);
}

std::string TSessionHandler::ACPerformanceDBFileDateTimeStr() const {
  return FormatDate(FACPerformanceDBFileDateTime);
}
std::string TSessionHandler::CCPerformanceDBFileDateTimeStr() const {
  return FormatDate(FCCPerformanceDBFileDateTime);
}
std::string TSessionHandler::ELDataDBFileDateTimeStr() const {
  return FormatDate(FELDataDBFileDateTime);
}

// Major, minor and release, for example "3.2.1".
std::string TSessionHandler::DisplayVersionStr() const {
  return std::to_string(FVersion->VerMajor()) + "." + std::to_string(FVersion->VerMinor()) + "." +
         std::to_string(FVersion->VerRelease());
}

// ---------------------------------------------------------------------------------------------
// The process-wide session

namespace {

// The static inside the function is made on first use, so the slot is ready whenever the first
// caller comes. create, destroy, get and exists all reach the session through it.
std::unique_ptr<TSessionHandler>& SessionSlot() {
  static std::unique_ptr<TSessionHandler> Slot;
  return Slot;
}

} // namespace

namespace Session {

// Ends a session that still exists, with its save, before the new one starts. The result carries
// success or the exit code, and exceptions derived from std::exception do not leave this function.
TSessionStartResult create(TSessionStartOptions Options) {
  destroy();
  // Nothing half-started saves over the settings, and none is left installed.
  const auto abandon = [] {
    if (SessionSlot())
      SessionSlot()->SetDoSaveSettings(false);
    SessionSlot().reset();
  };
  try {
    SessionSlot() = std::make_unique<TSessionHandler>(std::move(Options));
    // Installed before the application start, so that the parts it calls (the preference sets,
    // which follow the unit set the session file names) can read the session.
    SessionSlot()->InitApplication();
    return {true, 0};
  } catch (const TSessionHandler::EEndProgram& end) {
    // EEndProgram is passed on as its exit code without a further message; LoadDatabases and
    // OpenSessionStorage have already spoken to the user before they throw it.
    abandon();
    return {false, end.ExitCode};
  } catch (const std::exception& e) {
    // Whatever else stops the start is shown.
    abandon();
    UserInteraction().Notify(TMessageKind::mkError, "Frostplanner2", e.what());
    return {false, SessionExitFailure};
  }
}

// Saves through the destructor. The unique_ptr clears its pointer before it deletes the object, so
// during that save exists answers false and get throws; code called from the save must not ask for
// the session here.
void destroy() {
  SessionSlot().reset();
}

// Throws when there is no session; code that may run before create or after destroy asks exists
// first. The reference is valid until the next create or destroy.
TSessionHandler& get() {
  if (!SessionSlot())
    throw EFrostplannerError("The session has not been created");
  return *SessionSlot();
}

// Already true while InitApplication runs, so it does not mean that the start has finished.
bool exists() {
  return SessionSlot() != nullptr;
}

} // namespace Session

} // namespace fp
