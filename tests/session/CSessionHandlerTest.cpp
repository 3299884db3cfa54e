/*
 * Runs whole program starts and ends against temporary folders, with fakes for the dialogs, the
 * languages and the user's answers. A typical test calls FirstStart to get settings files, changes
 * or damages something on disk, creates the session again and checks the start result, the
 * messages recorded and the files left. Session::destroy is the moment the settings are saved, so
 * files are prepared after it and read back by the next create. The fixture owns what the start
 * options point to and destroys the session in TearDown before those members go.
 */
#include "session/CSessionHandler.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "SessionTestSupport.h"
#include "model/CDataStorage.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/UAtomicFile.h"
#include "properties/UTranslate.h"
#include "session/CIniFile.h"
#include "session/CResultColumns.h"
#include "session/CUnitConvSet.h"

namespace fp {
namespace {

using test::MakeDatabase;
using test::ReadFileBytes;
using test::TScriptedUser;
using test::TUserFolders;
using test::WriteFileBytes;
namespace fs = std::filesystem;

// Opens the catalogue file the way a loader does and reads from it; raises when it cannot.
void ReadCatalogue(const std::string& FileName, TSQLiteConnectionHandler* Opened) {
  // Keeps a connection opened here alive until the function returns. A connection handed in stays
  // with the caller, and own remains empty.
  std::unique_ptr<TSQLiteConnectionHandler> own;
  if (Opened == nullptr) {
    own = std::make_unique<TSQLiteConnectionHandler>(FileName, false, "");
    Opened = own.get();
  }
  TSQLiteConnectionHandler& db = *Opened;
  // A connection that failed to open does not raise by itself here, so it is checked and turned
  // into an exception. The start relies on an exception from a loader to notice an unusable
  // database.
  if (!db.Initialized())
    throw ESQLiteError("Cannot open the catalogue " + FileName);
  db.AddSQL("SELECT ProductID FROM Products;");
  db.OpenQuery();
}

// Stands in for the screens of the start: it records what it was shown and answers at once with
// Choices, so no test waits for input. A test sets Choices before the start and reads the counters
// afterwards.
class TFakeDialogs final : public ISessionDialogs {
public:
  TFirstTimeChoices ShowFirstTimeDialog(const std::string& ProductVersion, const std::string& DatabaseVersion,
                                        const std::vector<std::string>&, const TStringList&, const TStringList& AUnits,
                                        const TStringList& AComponents, const std::string&, int IdxLanguage, int IdxUnits,
                                        int, const TStringList&) override {
    ++FirstTimeShown;
    PreselectedLanguage = IdxLanguage;
    ShownProductVersion = ProductVersion;
    ShownDatabaseVersion = DatabaseVersion;
    PreselectedUnits = IdxUnits;
    UnitNames = AUnits.Count();
    ScopeNames = AComponents.Count();
    return Choices;
  }
  void ShowNewsSplash(const std::string& FileName, bool AllNews) override {
    ++NewsShown;
    NewsFile = FileName;
    NewsAll = AllNews;
  }

  // Language index 0, Canada and unit set 2 are answered unless a test says otherwise. Tests that
  // expect set 2 after FirstStart depend on this default.
  TFirstTimeChoices Choices{0, "Canada", 2, 1};
  int FirstTimeShown = 0;
  std::string ShownProductVersion, ShownDatabaseVersion;
  // The preselections start at -1, which is no valid index, so a dialog that was never shown
  // cannot pass for one that preselected entry 0.
  int PreselectedLanguage = -1, PreselectedUnits = -1, UnitNames = 0, ScopeNames = 0;
  int NewsShown = 0;
  std::string NewsFile;
  // Starts as true so that a check for false proves that a start really passed false.
  bool NewsAll = true;
};

// Languages as the language list would offer them; the country list knows a few countries.
class TFakeLanguages final : public ISessionLanguages {
public:
  void SetupLocaleAndTranslation() override {}
  void FindLanguages(TStringList& Languages, TStringList& Locales, std::string& Suggested) override {
    for (const auto& [name, code] : Offered) {
      Languages.Add(name);
      Locales.Add(code);
    }
    Suggested = SuggestedLocale;
  }
  std::vector<std::string> CountryNames() override { return {"Austria", "Canada", "United States"}; }
  // An empty name asks for the user's own country; a given name comes back unchanged, without a
  // look at CountryNames.
  std::string SelectCountry(const std::string& Name) override { return Name.empty() ? UserCountry : Name; }
  void SelectLanguage(const std::string& LocaleCode, std::string&) override { Active = LocaleCode; }
  // Leaves the stored language as it is and installs the catalogue as translation hook, if the
  // test set one. Texts made before this call therefore stay unmarked, which is what the test of
  // the ini notice uses.
  std::string ApplyLanguageFromCommandLine(std::string& Stored, const std::vector<std::string>&) override {
    Active = Stored;
    if (Catalogue)
      Previous = SetTranslateHook(Catalogue);
    return Stored;
  }
  void TranslateDateNames() override {}
  // The hook is global and would outlive this object, so the one found at installation is put
  // back. Without a catalogue nothing was installed and nothing is touched.
  ~TFakeLanguages() override {
    if (Catalogue)
      SetTranslateHook(Previous);
  }

  // The texts of the language applied (none: the texts stay as written).
  TTranslateHook Catalogue;
  TTranslateHook Previous;
  std::vector<std::pair<std::string, std::string>> Offered;
  std::string SuggestedLocale;
  std::string UserCountry;
  std::string Active;
};

// A later part of the settings with a section of its own.
class TFakeSection final : public ISessionFileSection {
public:
  // A missing entry reads as -1, so a section that was never stored can be told from one holding a
  // real width such as 42.
  void LoadFromSessionFile(TDataStorage& Storage) override { Value = Storage.ReadInteger("Columns", "Width", -1); }
  void SaveToSessionFile(TDataStorage& Storage) override { Storage.WriteInteger("Columns", "Width", Value); }
  int Value = -1;
};

// Holds the folders, the scripted user and the fakes for one test. Order matters: scope refers to
// user and is declared after it, so it goes first. The session keeps pointers to handler, dialogs
// and section, and TearDown ends it while these members still exist.
class TSessionTest : public testing::Test {
protected:
  void SetUp() override {
    // The catalogue has version 12, the number later expected as the shown database version. A
    // download must be compared with it too: version 11 counts as older.
    MakeDatabase(folders.Program / "PerformanceDB.db3", 12);
    handler = std::make_unique<TProductVersionHandler>(TVersionResource::Built(), folders.Environment());
  }
  // Runs after a failed ASSERT as well, so a test that stops halfway leaves no session to the next
  // one.
  void TearDown() override { Session::destroy(); }

  // Builds fresh options for one start, since a start may move them away. They hold raw pointers
  // and lambdas into the fixture, and handler is read at the call, so a test that replaces handler
  // has to do so first.
  TSessionStartOptions Options(std::vector<std::string> Arguments = {}) {
    TSessionStartOptions options;
    options.Arguments = std::move(Arguments);
    options.VersionHandler = handler.get();
    // Notes which connection the start handed over, then really reads from the file, so a
    // truncated catalogue is noticed here.
    options.Databases.LoadPerformanceDB = [this](const std::string& FileName, TSQLiteConnectionHandler* Opened) {
      catalogueConnections.push_back(Opened != nullptr ? Opened->DatabaseFileName() : std::string());
      ReadCatalogue(FileName, Opened);
    };
    // Records its arguments without opening the file. A test about damaged compressor data has to
    // put a reading loader in its place.
    options.Databases.LoadCCPerformanceDB = [this](const std::string& FileName, TSQLiteConnectionHandler* Opened) {
      compressorFiles.push_back(FileName);
      compressorConnections.push_back(Opened != nullptr ? Opened->DatabaseFileName() : std::string());
    };
    options.Dialogs = &dialogs;
    options.Sections = {&section};
    // The longest wait for the settings lock. The lock tests replace Pause as well, so these five
    // seconds are counted and not slept.
    options.WaitTimeout = std::chrono::milliseconds(5000);
    return options;
  }
  // A first start that leaves a session file behind.
  void FirstStart() {
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on without
    // the files it expected.
    ASSERT_TRUE(Session::create(Options()).Started);
    Session::destroy();
    // Forgets what the first start showed and asked, so the checks of a test count its own starts
    // alone.
    user.Shown.clear();
    user.Asked.clear();
    dialogs.FirstTimeShown = 0;
  }
  std::string SessionFile() { return handler->SettingsFileName(".session"); }
  std::string FavoritesFile() { return handler->SettingsFileName(".qvzfav"); }

  TUserFolders folders;
  // The person at the screen.
  TScriptedUser user;
  TScopedUserInteraction scope{user};
  std::unique_ptr<TProductVersionHandler> handler;
  TFakeDialogs dialogs;
  TFakeSection section;
  std::vector<std::string> compressorFiles;
  // The file of the connection each loader was handed (empty: none).
  std::vector<std::string> compressorConnections;
  std::vector<std::string> catalogueConnections;
};

TEST_F(TSessionTest, FirstStartAsksOnceAndKeepsThePasswordFromOtherUsers) {
  TSessionStartResult start = Session::create(Options());
  ASSERT_TRUE(start.Started);
  TSessionHandler& session = Session::get();
  EXPECT_EQ(dialogs.FirstTimeShown, 1);
  EXPECT_EQ(dialogs.ShownProductVersion, "2.0.0");
  EXPECT_EQ(dialogs.ShownDatabaseVersion, "12");
  EXPECT_EQ(dialogs.UnitNames, 3);
  EXPECT_EQ(dialogs.ScopeNames, 3);
  EXPECT_EQ(session.SelectedUnitSet(), 2);
  EXPECT_EQ(session.SelectedCountry(), "Canada");
  EXPECT_FALSE(session.FirstTimeDialog());
  EXPECT_TRUE(SettingsFolderWritable());

  // Written at once, readable by its owner only.
  struct stat info {};
  // st_mode carries the file type beside the permissions; the mask 0777 keeps the nine permission
  // bits. 0600 is read and write for the owner and nothing for group or others.
  ASSERT_EQ(::stat(SessionFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Read while the session is still running, so the value comes from the save during the start and
  // not from the one at the end. The default is true, so a missing key fails the check too.
  TDataStorage written(SessionFile(), false, "");
  EXPECT_FALSE(written.ReadBool("Session", "FirstTimeDialog", true));

  // Set after the start had saved, so the value found after the restart was written by destroy.
  session.SetPassword("s3cret");
  Session::destroy();
  // No download: the program ini records eight empty keys.
  const TIniFile ini(handler->IniFileName());
  TStringList keys;
  ini.ReadSection("DataBaseUpdates", keys);
  EXPECT_EQ(keys.Count(), 8);

  ASSERT_TRUE(Session::create(Options()).Started);
  EXPECT_EQ(dialogs.FirstTimeShown, 1) << "not again";
  EXPECT_EQ(dialogs.NewsShown, 0) << "same build";
  EXPECT_EQ(Session::get().Password(), "s3cret");
  EXPECT_TRUE(user.Shown.empty());
}

// Preference sets that follow the unit set the session holds when they are built.
class TUnitSetFollowingPreferences final : public ISessionPreferences {
public:
  void CreatePredefinedPreferences() override {
    // Notes for each call whether the session can already be reached. The guard below keeps
    // Session::get from being called too early, so a wrong order shows up as false in the list and
    // not as a crash.
    SessionReadable.push_back(Session::exists());
    if (Session::exists())
      UnitSets.push_back(Session::get().SelectedUnitSet());
  }
  void ApplyFirstTimeChoices(int, int) override {}
  std::string DefaultRefrigerant() override { return {}; }
  void SortOutRefrigerants() override {}
  void LoadFromSessionFile(TDataStorage&) override {}
  void SaveToSessionFile(TDataStorage&) override {}

  // One entry is added per call, so comparing the whole list checks the number of calls together
  // with the values.
  std::vector<bool> SessionReadable;
  std::vector<int> UnitSets;
};

TEST_F(TSessionTest, ThePartsTheStartCallsReadTheSessionAndAFailedStartLeavesNone) {
  FirstStart();
  TUnitSetFollowingPreferences preferences;
  TSessionStartOptions options = Options();
  options.Preferences = &preferences;
  ASSERT_TRUE(Session::create(std::move(options)).Started);
  EXPECT_EQ(preferences.SessionReadable, std::vector<bool>{true}) << "the session file's sets are built once";
  EXPECT_EQ(preferences.UnitSets, std::vector<int>{2}) << "the unit set of the session file, read before the sets";
  // Ending the session writes its file, so this has to come before the damaged bytes are put
  // there; the other way round they would be overwritten.
  Session::destroy();

  // A damaged session file the user will not reset ends the start: no session stays behind.
  WriteFileBytes(SessionFile(), "not a settings file");
  user.Answers = {false};
  const TSessionStartResult refused = Session::create(Options());
  EXPECT_FALSE(refused.Started);
  EXPECT_FALSE(Session::exists());
}

TEST_F(TSessionTest, FirstStartWithoutACountryPreselectsInternationalUnits) {
  // The unit set chosen here equals the expected preselection, 1, so both the dialog's proposal
  // and the set taken over are checked with one number.
  dialogs.Choices = {0, "", 1, 0};
  ASSERT_TRUE(Session::create(Options()).Started);
  EXPECT_EQ(dialogs.PreselectedUnits, 1) << "no country: International";
  EXPECT_EQ(Session::get().SelectedUnitSet(), 1);
}

TEST_F(TSessionTest, FirstStartPreselectsLanguageAndUnitsFromTheUsersPlace) {
  struct TCase {
    const char* Suggested;
    std::vector<std::pair<std::string, std::string>> Offered;
    const char* Country;
    int Language;
    int Units;
    const char* Why;
  };
  const std::pair<std::string, std::string> german{"Deutsch", "de_DE"}, british{"English (UK)", "en_GB"},
      american{"English (US)", "en_US"};
  // Language is a position in Offered, not in a fixed list. With fr_FR suggested and German,
  // British and American offered, French is missing and en_US is taken, index 2; without en_US the
  // search goes on to en_GB, and without that to index 0. Units follow the country: 2 for the
  // United States and Canada, 1 for Austria and for no country.
  const TCase cases[] = {
      {"de_DE", {british, german}, "Austria", 1, 1, "the suggested language is offered"},
      {"fr_FR", {german, british, american}, "United States", 2, 2, "no French: en_US; US: American units"},
      {"fr_FR", {german, british}, "Canada", 1, 2, "no en_US: en_GB"},
      {"fr_FR", {german}, "", 0, 1, "neither: the first language"},
  };
  for (const auto& c : cases) {
    TFakeLanguages languages;
    languages.Offered = c.Offered;
    languages.SuggestedLocale = c.Suggested;
    languages.UserCountry = c.Country;
    // The scripted user accepts what should be preselected, so the session's language and the
    // dialog's proposal can be compared with the same expected index.
    dialogs.Choices = {c.Language, c.Country, c.Units, 0};
    TSessionStartOptions options = Options();
    options.Languages = &languages;
    ASSERT_TRUE(Session::create(std::move(options)).Started) << c.Why;
    EXPECT_EQ(dialogs.PreselectedLanguage, c.Language) << c.Why;
    EXPECT_EQ(dialogs.PreselectedUnits, c.Units) << c.Why;
    EXPECT_EQ(Session::get().SelectedLanguageStr(), c.Offered[static_cast<std::size_t>(c.Language)].second) << c.Why;
    EXPECT_EQ(languages.Active, Session::get().SelectedLanguageStr()) << "the chosen language is applied";
    Session::destroy();
    // Removing the file makes the next round a first start again. It has to follow destroy, which
    // would write the file anew.
    fs::remove(SessionFile());
  }
}

TEST_F(TSessionTest, SettingsSurviveARestart) {
  FirstStart();
  ASSERT_TRUE(Session::create(Options()).Started);
  TSessionHandler& session = Session::get();
  session.SetUserName("engineer");
  session.SetCountryGlobal(true);
  session.SetSelectedUnitSet(1);
  session.SetOpCondOverviewColOrder(3, 1);
  session.SetLatestLineType(TLineType::ltSuctionLine);
  session.SetCurrentFileDir("/srv/projects/cold store/plant.fpp");
  session.QVZFavorites().AddFavorite(TLineType::ltLiquidLine, std::make_unique<TQVZFavorite>(TLineType::ltLiquidLine));
  section.Value = 42;
  // The column is reached through the running session, so this reference must not be used after
  // destroy. The check further down looks the column up again in the new session.
  TResultColumn& drying = session.ResultColumns().FindHandler("FilterDrier")->ResultColumns()[5];
  drying.SetVisible(false);
  drying.SetSortOrder(2);
  session.SetWindowPlacement("MainWindow", "12,34,1500,900,1");
  session.SetWindowPlacement("OpCondOverview", "700,80,520,610,0");
  Session::destroy();

  // The fake section outlives the restart and would still hold 42. Overwriting it makes sure that
  // the value checked below was read from the file.
  section.Value = -1;
  ASSERT_TRUE(Session::create(Options()).Started);
  TSessionHandler& back = Session::get();
  EXPECT_EQ(back.UserName(), "engineer");
  EXPECT_TRUE(back.CountryGlobal());
  EXPECT_EQ(back.SelectedUnitSet(), 1);
  EXPECT_EQ(back.GetOpCondOverviewColOrder(3), 1);
  // Position 4 was never set and reads as its own index, so storing a changed position 3 must
  // leave its neighbours at their defaults.
  EXPECT_EQ(back.GetOpCondOverviewColOrder(4), 4);
  EXPECT_EQ(back.LatestLineType(), TLineType::ltSuctionLine);
  // A full file path went in, plant.fpp included; what comes back is the folder alone.
  EXPECT_EQ(back.CurrentFileDir(), "/srv/projects/cold store");
  EXPECT_EQ(back.QVZFavorites().GetCount(TLineType::ltLiquidLine), 1);
  EXPECT_EQ(section.Value, 42) << "a later section is read back";
  const TResultColumn& dryingBack = back.ResultColumns().FindHandler("FilterDrier")->ResultColumns()[5];
  EXPECT_FALSE(dryingBack.Visible()) << "the result columns are kept in the session file";
  EXPECT_EQ(dryingBack.SortOrder(), 2);
  EXPECT_EQ(back.WindowPlacement("MainWindow"), "12,34,1500,900,1") << "the windows open where the user left them";
  EXPECT_EQ(back.WindowPlacement("OpCondOverview"), "700,80,520,610,0");
  EXPECT_EQ(back.WindowPlacement("Preferences"), "") << "never stored";
}

TEST_F(TSessionTest, NoCompressorDatabaseMeansNoCompressors) {
  ASSERT_TRUE(Session::create(Options()).Started);
  EXPECT_FALSE(Session::get().HasCompressors());
  // The loader is not even called when the file is absent, and HasCompressors alone tells the rest
  // of the program.
  EXPECT_TRUE(compressorFiles.empty());
  Session::destroy();

  MakeDatabase(folders.Program / "CCPerformanceDB.db3", 7);
  ASSERT_TRUE(Session::create(Options()).Started);
  EXPECT_TRUE(Session::get().HasCompressors());
  // An ASSERT, because the next line takes element 0, which would be undefined on an empty vector.
  ASSERT_EQ(compressorFiles.size(), 1u);
  EXPECT_EQ(compressorFiles[0], (folders.Program / "CCPerformanceDB.db3").string());
  // Each database is opened once at start: its loader reads through the connection its version
  // was read through.
  EXPECT_EQ(compressorConnections, std::vector<std::string>{compressorFiles[0]});
  // The list has entries from both starts of this test; the last one belongs to the start with the
  // compressor database.
  EXPECT_EQ(catalogueConnections.back(), (folders.Program / "PerformanceDB.db3").string());
  EXPECT_FALSE(Session::get().CCPerformanceDBFileDateTimeStr().empty());
}

TEST_F(TSessionTest, ADamagedCompressorDatabaseCostsOnlyTheCompressors) {
  MakeDatabase(folders.Program / "CCPerformanceDB.db3", 7);
  TSessionStartOptions options = Options();
  // The loader from Options never touches the file, so it would not notice the cut. ReadCatalogue
  // does read and raises, and the start has to turn that into a warning and go on without
  // compressors.
  options.Databases.LoadCCPerformanceDB = ReadCatalogue;
  fs::resize_file(folders.Program / "CCPerformanceDB.db3", 1000);
  ASSERT_TRUE(Session::create(std::move(options)).Started);
  EXPECT_FALSE(Session::get().HasCompressors());
  ASSERT_EQ(user.Shown.size(), 1u);
  EXPECT_EQ(user.Shown[0].Kind, TMessageKind::mkWarning);
}

TEST_F(TSessionTest, ATruncatedCatalogueEndsTheStartWithOneMessage) {
  fs::resize_file(folders.Program / "PerformanceDB.db3", 1000);
  const TSessionStartResult start = Session::create(Options());
  EXPECT_FALSE(start.Started);
  // A start that ended on an error reports a nonzero code, in contrast to an uninstall, which also
  // does not start but returns 0.
  EXPECT_NE(start.ExitCode, 0);
  EXPECT_FALSE(Session::exists());
  ASSERT_EQ(user.Shown.size(), 1u);
  const std::string& text = user.Shown[0].Text;
  EXPECT_EQ(user.Shown[0].Kind, TMessageKind::mkError);
  int named = 0;
  // Counts how often the name occurs. The search resumes one character after the last hit, since
  // starting at the hit itself would find it again for ever.
  for (std::size_t at = text.find("Frostplanner2"); at != std::string::npos; at = text.find("Frostplanner2", at + 1))
    ++named;
  EXPECT_EQ(named, 3) << text;
  EXPECT_NE(text.find("Unable to load Frostplanner2 database."), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(SessionFile())) << "nothing saved by a start that ended";
}

TEST_F(TSessionTest, AMissingCatalogueEndsTheStart) {
  fs::remove(folders.Program / "PerformanceDB.db3");
  const TSessionStartResult start = Session::create(Options());
  EXPECT_FALSE(start.Started);
  EXPECT_NE(start.ExitCode, 0);
  ASSERT_EQ(user.Shown.size(), 1u);
  EXPECT_EQ(user.Shown[0].Text, "Frostplanner2 database not found. Program will now terminate.");
}

TEST_F(TSessionTest, ASettingsFolderThatCannotBeMadeMeansLimitedMode) {
  // A regular file stands where a folder would be needed, so nothing can be created below it.
  // Unlike missing write permission, this also holds when the tests run as root.
  WriteFileBytes(folders.Root / "blocker", "a regular file");
  TFolderEnvironment env = folders.Environment();
  env.ConfigHome = (folders.Root / "blocker" / "config").string();
  // Has to come before the call of Options, which takes its pointer from handler.
  handler = std::make_unique<TProductVersionHandler>(TVersionResource::Built(), env);
  ASSERT_TRUE(Session::create(Options()).Started);
  TSessionHandler& session = Session::get();
  EXPECT_FALSE(SettingsFolderWritable());
  ASSERT_EQ(user.Shown.size(), 1u);
  EXPECT_EQ(user.Shown[0].Title, "Error saving settings");
  EXPECT_NE(user.Shown[0].Text.find(env.ConfigHome + "/Varnolt/Frostplanner2"), std::string::npos);
  EXPECT_EQ(session.UsedLangCode(), "en");
  EXPECT_TRUE(session.CountryGlobal());
  EXPECT_EQ(dialogs.FirstTimeShown, 0);
  ASSERT_NE(session.LatestOpCond(), nullptr);
  // Gives the session something changed to save, so that the check for untouched files also covers
  // the save at the end.
  session.SetUserName("someone");
  Session::destroy();
  EXPECT_EQ(ReadFileBytes(folders.Root / "blocker"), "a regular file");
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folders.Root.Path()))
    if (entry.is_regular_file())
      files.push_back(fs::relative(entry.path(), folders.Root.Path()).string());
  // Directory iteration has no promised order, so the names are sorted before they are compared
  // with a fixed list.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"blocker", "program/PerformanceDB.db3"})) << "nothing written";
}

TEST_F(TSessionTest, WaitFirstArgumentStartsOnceTheOldInstanceLetGo) {
  FirstStart();
  // Opened without O_CREAT, so the lock file has to be there already from FirstStart. A flock lock
  // belongs to the open file description, so this second opening within one process competes with
  // the session just as another process would.
  int old = ::open(handler->SettingsFileName(".lock").c_str(), O_RDWR);
  ASSERT_GE(old, 0);
  ASSERT_EQ(::flock(old, LOCK_EX), 0);
  // The old instance lets go during the third pause of the new one.
  std::vector<std::chrono::milliseconds> pauses;
  // Upper case here and lower case in the next test: the switch is recognised either way.
  TSessionStartOptions options = Options({"/WAIT"});
  // Runs in place of real sleeping. Closing the descriptor in the third call frees the lock, so
  // the attempt after it succeeds and exactly three pauses are recorded.
  options.Pause = [&](std::chrono::milliseconds Pause) {
    pauses.push_back(Pause);
    if (pauses.size() == 3) {
      ::close(old);
      // Marks the descriptor as closed, so that the line after the start closes it only if the
      // third pause was never reached. Closing twice could hit an unrelated file that has since
      // got the same number.
      old = -1;
    }
  };
  const TSessionStartResult start = Session::create(std::move(options));
  if (old >= 0)
    ::close(old);
  ASSERT_TRUE(start.Started);
  EXPECT_EQ(pauses.size(), 3u) << "the new instance tries again after each pause until the lock is free";
  EXPECT_TRUE(Session::get().HoldsSettingsLock());
}

TEST_F(TSessionTest, WaitGivesUpAfterItsTimeAndStartsWithoutTheLock) {
  FirstStart();
  const int old = ::open(handler->SettingsFileName(".lock").c_str(), O_RDWR);
  ASSERT_EQ(::flock(old, LOCK_EX), 0);
  std::chrono::milliseconds waited{0};
  TSessionStartOptions options = Options({"/wait"});
  // Adds the pauses up without sleeping. The lock is never released here, so the sum has to arrive
  // at the WaitTimeout of 5000 ms and stop there.
  options.Pause = [&](std::chrono::milliseconds Pause) { waited += Pause; };
  const TSessionStartResult start = Session::create(std::move(options));
  ::close(old);
  ASSERT_TRUE(start.Started);
  EXPECT_EQ(waited, std::chrono::milliseconds(5000)) << "the wait of the options, no more";
  EXPECT_FALSE(Session::get().HoldsSettingsLock());
}

TEST_F(TSessionTest, WaitAsSecondArgumentIsIgnored) {
  FirstStart();
  const int old = ::open(handler->SettingsFileName(".lock").c_str(), O_RDWR);
  ASSERT_EQ(::flock(old, LOCK_EX), 0);
  int pauses = 0;
  TSessionStartOptions options = Options({"plant.fpp", "/wait"});
  // Counts calls only. The lock is held throughout, so even one attempt to wait would make the
  // counter differ from 0.
  options.Pause = [&](std::chrono::milliseconds) { ++pauses; };
  const TSessionStartResult start = Session::create(std::move(options));
  ::close(old);
  ASSERT_TRUE(start.Started);
  EXPECT_EQ(pauses, 0) << "only the first argument is a switch: no wait";
  EXPECT_FALSE(Session::get().HoldsSettingsLock());
}

TEST_F(TSessionTest, UninstallAnsweredNoDeletesNothing) {
  FirstStart();
  // Kept as bytes, so the comparison after the refused uninstall also notices a file that was
  // rewritten and not just one that was deleted.
  const std::string before = ReadFileBytes(SessionFile());
  user.Answers = {false};
  const TSessionStartResult start = Session::create(Options({"/uninstall"}));
  EXPECT_FALSE(start.Started);
  // Not starting is the intended result of this switch, so the code is 0 whether the user answers
  // no or yes.
  EXPECT_EQ(start.ExitCode, 0);
  ASSERT_EQ(user.Asked.size(), 1u);
  EXPECT_EQ(user.Asked[0].Text, "Also uninstall all settings and preferences?");
  EXPECT_EQ(ReadFileBytes(SessionFile()), before);
  EXPECT_TRUE(fs::exists(FavoritesFile()));
  EXPECT_TRUE(fs::exists(handler->IniFileName()));
}

TEST_F(TSessionTest, UninstallAnsweredYesDeletesTheSettings) {
  FirstStart();
  user.Answers = {true};
  const TSessionStartResult start = Session::create(Options({"/UNINSTALL"}));
  EXPECT_FALSE(start.Started);
  EXPECT_EQ(start.ExitCode, 0);
  EXPECT_FALSE(fs::exists(SessionFile()));
  EXPECT_FALSE(fs::exists(FavoritesFile()));
  EXPECT_FALSE(fs::exists(handler->IniFileName()));
  // Without a session file nobody is asked.
  user.Asked.clear();
  EXPECT_EQ(Session::create(Options({"/uninstall"})).ExitCode, 0);
  EXPECT_TRUE(user.Asked.empty());
}

// A byte changed somewhere in a settings file: a file that still parses and whose content is not
// what was saved.
std::string WithOneByteChanged(std::string Bytes, const std::string& Inside) {
  // Flips the lowest bit of the first byte of Inside and keeps the length. The F of
  // FirstTimeDialog, 0x46, becomes 0x47, a G, so the key is no longer found under its name. If
  // Inside is absent the test fails, but the bytes are returned unchanged without writing out of
  // range.
  const std::size_t at = Bytes.find(Inside);
  EXPECT_NE(at, std::string::npos) << Inside;
  if (at != std::string::npos)
    Bytes[at] = static_cast<char>(Bytes[at] ^ 0x01);
  return Bytes;
}

// Garbage, or one byte changed (a key's name: read as missing, the setting would silently go back
// to its factory value, here the welcome of a first start): the user is asked first either way.
TEST_F(TSessionTest, ADamagedSessionFileIsKeptUnlessTheUserResetsIt) {
  FirstStart();
  const std::string sound = ReadFileBytes(SessionFile());
  for (const std::string& damaged : {std::string("not a storage file"), WithOneByteChanged(sound, "FirstTimeDialog")}) {
    // The changed copy has the length of the sound one and the garbage has not, which is enough to
    // name the round.
    SCOPED_TRACE(damaged.size() == sound.size() ? "one byte changed" : "garbage");
    user.Asked.clear();
    dialogs.FirstTimeShown = 0;
    WriteFileBytes(SessionFile(), damaged);
    user.Answers = {false};
    const TSessionStartResult declined = Session::create(Options());
    EXPECT_FALSE(declined.Started);
    EXPECT_NE(declined.ExitCode, 0);
    // Declining must leave the damaged bytes exactly as they were, so that the user can still try
    // to rescue them.
    EXPECT_EQ(ReadFileBytes(SessionFile()), damaged);
    ASSERT_EQ(user.Asked.size(), 1u);
    // Position 0 means that the text begins with these words; a mere search would also accept them
    // further on.
    EXPECT_EQ(user.Asked[0].Text.find("Your settings file is corrupted"), 0u);

    // The same damaged file is met a second time. It is moved aside under a new name, and the
    // start then behaves as if there had been no settings, which is why the first-time dialog
    // appears.
    user.Answers = {true};
    ASSERT_TRUE(Session::create(Options()).Started);
    EXPECT_EQ(ReadFileBytes(SessionFile() + ".damaged"), damaged) << "set aside, not deleted";
    EXPECT_EQ(dialogs.FirstTimeShown, 1) << "factory settings: a first start";
    Session::destroy();
  }
}

TEST_F(TSessionTest, ADamagedFavoritesFileIsSetAsideWithAWarning) {
  FirstStart();
  const std::string sound = ReadFileBytes(FavoritesFile());
  for (const std::string& damaged : {std::string("garbage"), WithOneByteChanged(sound, "CreateVersion")}) {
    SCOPED_TRACE(damaged.size() == sound.size() ? "one byte changed" : "garbage");
    user.Shown.clear();
    WriteFileBytes(FavoritesFile(), damaged);
    ASSERT_TRUE(Session::create(Options()).Started);
    // Unlike the session file, damaged favourites do not stop the start and raise no question: one
    // warning, an empty list, and the old bytes kept under the new name.
    ASSERT_EQ(user.Shown.size(), 1u);
    EXPECT_EQ(user.Shown[0].Kind, TMessageKind::mkWarning);
    EXPECT_EQ(ReadFileBytes(FavoritesFile() + ".damaged"), damaged);
    EXPECT_EQ(Session::get().QVZFavorites().GetCount(TLineType::ltLiquidLine), 0);
    // Ending the session writes a new favourites file. It is opened below, with loaded telling
    // whether it could be read, to show that the damage does not come back at the next start.
    Session::destroy();
    bool loaded = false;
    TDataStorage rewritten(FavoritesFile(), false, "", loaded);
    EXPECT_TRUE(loaded);
  }
}

TEST_F(TSessionTest, ADamagedProgramIniIsNamedAsSuchAndSetAside) {
  FirstStart();
  // The section bracket is never closed and control characters follow, so the reader cannot take
  // this as an ini file.
  WriteFileBytes(handler->IniFileName(), "[ReopenProject\n\x01\x02 garbage");
  ASSERT_TRUE(Session::create(Options()).Started);
  ASSERT_EQ(user.Shown.size(), 1u);
  EXPECT_EQ(user.Shown[0].Kind, TMessageKind::mkWarning);
  EXPECT_EQ(user.Shown[0].Text.find("The program's ini file"), 0u) << user.Shown[0].Text;
  EXPECT_NE(user.Shown[0].Text.find(handler->IniFileName() + ".damaged"), std::string::npos) << user.Shown[0].Text;
  // The ini also holds the entries for database updates, so this makes sure that the damage is not
  // reported as a failed update.
  EXPECT_EQ(user.Shown[0].Text.find("database updates could not be installed"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(handler->IniFileName() + ".damaged"), "[ReopenProject\n\x01\x02 garbage");
}

// The program's ini is read before the language of the texts is applied: its notice waits for
// the language, the message and the reason alike.
TEST_F(TSessionTest, ADamagedProgramIniIsToldInTheLanguageApplied) {
  FirstStart();
  WriteFileBytes(handler->IniFileName(), "[ReopenProject\n\x01\x02 garbage");
  TFakeLanguages languages;
  // Puts a mark before each text it translates. The message and the reason inside it are
  // translated separately, so both marks have to appear; a text made before the language was
  // applied would lack its mark.
  languages.Catalogue = [](std::string_view Text) { return "<de>" + std::string(Text); };
  TSessionStartOptions options = Options();
  options.Languages = &languages;
  ASSERT_TRUE(Session::create(std::move(options)).Started);
  ASSERT_EQ(user.Shown.size(), 1u);
  EXPECT_EQ(user.Shown[0].Title, "<de>Settings");
  const std::string& text = user.Shown[0].Text;
  EXPECT_EQ(text.find("<de>The program's ini file"), 0u) << text;
  EXPECT_NE(text.find("<de>The ini file " + handler->IniFileName() + " cannot be read in line "), std::string::npos)
      << "the reason in the language too: " << text;
  EXPECT_NE(text.find(handler->IniFileName() + ".damaged"), std::string::npos) << text;
  // The options hold a pointer to languages, a local that goes at the end of this test, while
  // TearDown runs later. The session is therefore ended here.
  Session::destroy();
}

TEST_F(TSessionTest, TheStartRemovesWhatInterruptedSavesLeftInTheSettingsAndProjectFolders) {
  FirstStart();
  const fs::path settings = fs::path(SessionFile()).parent_path();
  ASSERT_TRUE(Session::create(Options()).Started);
  // Asked from a running session, because the test sets no project folder itself and the start
  // supplies one.
  const fs::path projects = Session::get().CurrentFileDir();
  Session::destroy();
  // Both names have a leading dot, the name of the file being saved and an fpsave part. They are
  // placed with no session running, so the next start is what has to remove them, in both folders.
  const std::vector<fs::path> debris{settings / ".Frostplanner2.session.fpsave-dead01",
                                     projects / ".Plant.fqprj.fpsave-dead02"};
  for (const fs::path& file : debris)
    WriteFileBytes(file, "half a save");
  // An ordinary project file beside the debris, sharing its base name, shows that the clean-up
  // goes by the full pattern.
  WriteFileBytes(projects / "Plant.fqprj", "the user's file");
  ASSERT_TRUE(Session::create(Options()).Started);
  for (const fs::path& file : debris)
    EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_EQ(ReadFileBytes(projects / "Plant.fqprj"), "the user's file");
}

// A save while the program goes on (a language restart the save question cancelled, an update
// that did not install) is not its end: what the user changes afterwards is kept at the end too.
TEST_F(TSessionTest, SettingsChangedAfterASaveOnTheWayAreKeptAtTheEnd) {
  FirstStart();
  ASSERT_TRUE(Session::create(Options()).Started);
  Session::get().SetUserName("before");
  Session::get().SetSelectedUnitSet(1);
  // Both values are changed before and again after this save. If the session took this save for
  // its last one, the restart would find the name before and set 1.
  Session::get().SaveSessionFile();
  Session::get().SetUserName("after");
  Session::get().SetSelectedUnitSet(2);
  Session::destroy();
  ASSERT_TRUE(Session::create(Options()).Started);
  EXPECT_EQ(Session::get().UserName(), "after");
  EXPECT_EQ(Session::get().SelectedUnitSet(), 2);
}

// Two windows over one settings folder: each read the session at its start and each writes it at
// its end. What one window changed must survive the other's end, whichever ends last; where
// both changed the same setting, the later end holds.
TEST_F(TSessionTest, TwoWindowsKeepWhatTheOtherChanged) {
  using TChange = std::function<void(TSessionHandler&)>;
  // One scenario: what each window changes, and what a third session must find. Second runs after
  // the first window has already ended, though the second one read its settings before that.
  struct TCase {
    const char* Name;
    TChange First, Second;  // the first window ends first
    std::function<void(TSessionHandler&)> Check;
  };
  const TChange nothing = [](TSessionHandler&) {};
  const std::vector<TCase> cases{
      {"language and units of the first",
       [](TSessionHandler& s) {
         s.SetSelectedLanguageStr("en_US");
         s.SetSelectedUnitSet(2);
       },
       nothing,
       [](TSessionHandler& s) {
         EXPECT_EQ(s.SelectedLanguageStr(), "en_US");
         EXPECT_EQ(s.SelectedUnitSet(), 2);
       }},
      {"a setting of each", [](TSessionHandler& s) { s.SetSelectedUnitSet(2); },
       [](TSessionHandler& s) { s.SetUserName("engineer"); },
       [](TSessionHandler& s) {
         EXPECT_EQ(s.SelectedUnitSet(), 2);
         EXPECT_EQ(s.UserName(), "engineer");
       }},
      {"the same setting in both", [](TSessionHandler& s) { s.SetUserName("first"); },
       [](TSessionHandler& s) { s.SetUserName("second"); },
       [](TSessionHandler& s) { EXPECT_EQ(s.UserName(), "second"); }},
      {"a window's placement of each", [](TSessionHandler& s) { s.SetWindowPlacement("MainWindow", "1,2,800,600,0"); },
       [](TSessionHandler& s) { s.SetWindowPlacement("OpCondOverview", "5,6,500,400,0"); },
       [](TSessionHandler& s) {
         EXPECT_EQ(s.WindowPlacement("MainWindow"), "1,2,800,600,0");
         EXPECT_EQ(s.WindowPlacement("OpCondOverview"), "5,6,500,400,0");
       }},
      {"a favourite of the first",
       [](TSessionHandler& s) {
         s.QVZFavorites().AddFavorite(TLineType::ltLiquidLine,
                                      std::make_unique<TQVZFavorite>(TLineType::ltLiquidLine));
       },
       [](TSessionHandler& s) { s.SetOpenAfterExport(false); },
       [](TSessionHandler& s) {
         EXPECT_EQ(s.QVZFavorites().GetCount(TLineType::ltLiquidLine), 1);
         EXPECT_FALSE(s.OpenAfterExport());
       }},
  };
  dialogs.Choices.UnitSet = 1;  // International at the first start: the cases change it
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::error_code ec;
    // The error code overload keeps a missing file from raising, so each round can begin without
    // settings, whatever the round before left.
    fs::remove(SessionFile(), ec);
    fs::remove(FavoritesFile(), ec);
    FirstStart();
    // Each window needs a section object of its own; sharing the fixture's one would let the
    // windows see each other's value in memory and not through the file.
    TFakeSection secondSection;
    TSessionStartOptions secondOptions = Options();
    secondOptions.Sections = {&secondSection};
    // Built directly and not through Session, which gives access to one instance. Both are
    // initialised before either changes anything, so both begin with the same settings.
    auto first = std::make_unique<TSessionHandler>(Options());
    first->InitApplication();
    auto second = std::make_unique<TSessionHandler>(std::move(secondOptions));
    second->InitApplication();
    c.First(*first);
    // Destroying the handler saves its settings. In the second case the file now holds unit set 2
    // while the other window still remembers 1; when that one ends with just the user name
    // changed, it must not write its old 1 back.
    first.reset();
    c.Second(*second);
    second.reset();

    ASSERT_TRUE(Session::create(Options()).Started);
    c.Check(Session::get());
    Session::destroy();
  }
}

// The settings were reset (the session file removed or set aside) and the unit-set file stayed:
// the welcome shows the set that file makes current, and what the user chooses there is the set
// in force afterwards.
TEST_F(TSessionTest, AfterAResetTheWelcomeShowsTheUnitSetInForce) {
  struct TCase {
    int InFile;
    int Chosen;
  };
  // With 2 in the file and 0 chosen, the welcome has to propose 2, the session then has to use 0,
  // and the file has to hold 0 at the end. The first row changes nothing, the last goes from 0 to
  // 1.
  const TCase cases[] = {{2, 2}, {2, 0}, {0, 1}};
  const std::string unitSets = handler->SettingsFileName(".unitsets");
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.InFile) + " in the file, " + std::to_string(c.Chosen) + " chosen");
    std::error_code ec;
    fs::remove(SessionFile(), ec);
    {
      // Built in memory and written as bytes to the unit-set path, so the file is in place before
      // the session starts and is not itself the work of a session.
      TDataStorage storage(false, "2.5.0.500");
      storage.WriteInteger("UnitSets", "CurrentUnitSet", c.InFile);
      storage.WriteInteger("UnitSets", "NumUnitSets", 0);
      storage.UpdateFile();
      WriteFileBytes(unitSets, storage.SaveToBytes());
    }
    dialogs.FirstTimeShown = 0;
    dialogs.Choices.UnitSet = c.Chosen;
    ASSERT_TRUE(Session::create(Options()).Started);
    EXPECT_EQ(dialogs.FirstTimeShown, 1);
    EXPECT_EQ(dialogs.PreselectedUnits, c.InFile) << "the welcome shows the set in force";
    EXPECT_EQ(Session::get().SelectedUnitSet(), c.Chosen);
    Session::destroy();
    // Read straight from the file after the session has ended, so a choice kept in memory alone
    // would fail here.
    EXPECT_EQ(StoredBuiltInUnitSet(unitSets, "2.5.0.500"), c.Chosen) << "the choice is the set of the next start";
  }
}

TEST_F(TSessionTest, ASaveThatFailsBeforeTheRenameLeavesTheOldFileLoadable) {
  FirstStart();
  ASSERT_TRUE(Session::create(Options()).Started);
  Session::get().SetUserName("before");
  Session::get().SaveSessionFile();
  Session::get().SetUserName("after");
  // The hook answers false for the rename, the step that would put the new content in place of the
  // old. The save then raises, and the file must still hold the content of the save before.
  SetRenameHookForTests([](const std::string&, const std::string&) { return false; });
  EXPECT_THROW(Session::get().SaveSessionFile(), EFileWriteError);
  // The hook is global. It has to be removed before destroy, whose own save would fail as well,
  // and before other tests run.
  SetRenameHookForTests({});
  bool loaded = false;
  TDataStorage kept(SessionFile(), false, "", loaded);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(kept.ReadString("Session", "UserName", ""), "before");
  // The save at the end tries again, and this time the file takes it.
  Session::destroy();
  ASSERT_TRUE(Session::create(Options()).Started);
  EXPECT_EQ(Session::get().UserName(), "after");
}

TEST_F(TSessionTest, ANewBuildShowsTheNewsOnce) {
  FirstStart();
  {
    // Rewrites the stored build as an older one, as if another build had saved last. The block
    // ends the storage object before the session opens the same file.
    TDataStorage storage(SessionFile(), false, "");
    storage.WriteString("Session", "SaveBuildVersion", "1.9.0.400");
    WriteFileAtomically(SessionFile(), storage.SaveToBytes());
  }
  ASSERT_TRUE(Session::create(Options()).Started);
  EXPECT_EQ(dialogs.NewsShown, 1);
  EXPECT_FALSE(dialogs.NewsAll);
  EXPECT_EQ(dialogs.NewsFile, (folders.Program / "NewsDB.db3").string());
  Session::destroy();
  ASSERT_TRUE(Session::create(Options()).Started);
  EXPECT_EQ(dialogs.NewsShown, 1) << "the save stored the running build";
}

TEST_F(TSessionTest, RefusedDownloadsAreReportedAtStart) {
  FirstStart();
  const fs::path download = folders.Data / "PerformanceDB.db3.download";
  // Version 11 is lower than the 12 of the installed catalogue, which is the reason for the
  // refusal.
  MakeDatabase(download, 11);
  {
    TIniFile ini(handler->IniFileName());
    // The ini entry names the file waiting to be installed; the start looks there. UpdateFile
    // writes the entry to disk before the session reads the ini.
    ini.WriteString("DataBaseUpdates", "ACPerformance", download.string());
    ini.UpdateFile();
  }
  ASSERT_TRUE(Session::create(Options()).Started);
  ASSERT_EQ(user.Shown.size(), 1u);
  EXPECT_NE(user.Shown[0].Text.find("older"), std::string::npos) << user.Shown[0].Text;
  // The refusal must leave the installed catalogue in use, so the version is still 12 and not 11.
  EXPECT_EQ(Session::get().DBVersionStr(), "12");
}

} // namespace
} // namespace fp
