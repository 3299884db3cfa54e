/*
 * Starts a program session for tests on the databases of the program folder, with the user's
 * folders in a scratch directory. The constructor checks that the needed files exist, fills the
 * folder environment, places the altered database copies and only then starts the program, so that
 * the copies are there when the session starts. A failure before that leaves the object without a
 * program; the destructor allows for this, Preferences() does not and needs a program.
 */
#include "SampleDataProgram.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>

#include "app/CFrostplannerProgram.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "compressors/CCCPerformanceDB.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/CAserepEquations.h"
#include "properties/UFileUtilities.h"
#include "session/CSessionHandler.h"

namespace fp::test {

namespace fs = std::filesystem;

std::string DatabasePassword(const std::string& File) {
  if (File == "PerformanceDB.db3")
    return GetACDatabasePassword();
  if (File == "CCPerformanceDB.db3")
    return GetCCDatabasePassword();
  return {};
}

namespace {

// The user's data folder of the program (where downloaded databases are kept).
fs::path UserDataFolder(const fs::path& DataHome) { return DataHome / "Varnolt" / "Frostplanner2"; }

// Alters a copy only, so the file in the program folder stays as built. An ASSERT leaves just this
// function; the caller has to test for the fatal failure itself.
void BreakCopy(const TDatabaseBreak& Break, const fs::path& Folder) {
  const fs::path original = ProgramFolder() / Break.File;
  ASSERT_TRUE(fs::exists(original)) << "the build writes " << original;
  fs::create_directories(Folder);
  const fs::path copy = Folder / Break.File;
  fs::copy_file(original, copy, fs::copy_options::overwrite_existing);
  TSQLiteConnectionHandler database(copy.string(), false, DatabasePassword(Break.File));
  ASSERT_TRUE(database.Initialized()) << copy;
  for (const std::string& statement : Break.Statements) {
    database.SetSQLText(statement);
    database.ExecSQL();
  }
}

} // namespace

TSampleProgram::TSampleProgram(const std::vector<TDatabaseBreak>& Breaks) {
  for (const char* needed : {"PerformanceDB.db3", "CCPerformanceDB.db3", AserepLibraryFileName})
    if (!fs::exists(ProgramFolder() / needed)) {
      ADD_FAILURE() << "the build writes " << (ProgramFolder() / needed);
      return;
    }
  // The property library and its fluids are found in the program folder.
  SetProgramFolder(IncludeTrailingPathDelimiter(ProgramFolder().string()));
  TFolderEnvironment folders;
  folders.Home = FRoot.Path().string();
  folders.ConfigHome = (FRoot / "config").string();
  folders.DataHome = (FRoot / "data").string();
  folders.DocumentsDir = (FRoot / "documents").string();
  folders.ProgramDir = GetProgramFolder();
  for (const TDatabaseBreak& brk : Breaks) {
    BreakCopy(brk, UserDataFolder(folders.DataHome));
    // Stops before FProgram is made, so Started() stays false.
    if (::testing::Test::HasFatalFailure())
      return;
  }
  TProgramOptions options;
  options.Folders = folders;
  options.ShowSplash = false;
  options.UserInteraction = &FUser;
  options.SessionDialogs = &FDialogs;
  FProgram = std::make_unique<TFrostplannerProgram>(*qApp, std::move(options));
  FStarted = FProgram->StartSession();
  EXPECT_TRUE(FStarted) << "the program's start ended";
  // Confirms that the session took the altered copies; otherwise a test would pass or fail on the
  // program's own data.
  for (const TDatabaseBreak& brk : Breaks)
    EXPECT_EQ(fs::path(DatabaseFile(brk.File)).parent_path(), UserDataFolder(folders.DataHome))
        << "the session reads the broken copy of " << brk.File;
}

TSampleProgram::~TSampleProgram() {
  if (FProgram)
    FProgram->Shutdown();
}

TSessionPreferences& TSampleProgram::Preferences() const { return FProgram->Preferences(); }

std::string TSampleProgram::DatabaseFile(const std::string& File) const {
  TDatabaseVersionList& versions = Session::get().DatabaseVersions();
  // The list is matched by the name of the program's own file, while the file in use is returned.
  // A database without an entry falls back to the program folder.
  for (int i = 0; i < versions.Count(); ++i)
    if (fs::path(versions.Items(i).ProgramFileName).filename() == File)
      return versions.Items(i).FileName;
  return (ProgramFolder() / File).string();
}

} // namespace fp::test
