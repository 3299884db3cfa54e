// The code-number databases: which compressor database a language reads, the published attribute
// groups, and a missing or damaged file.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "properties/UExceptions.h"

#include "ui/foundation/DMCodeNumberData.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// A compressor code-number database with the given attribute groups (channel "NULL" for none).
void WriteCCData(const fs::path& File, const std::vector<std::string>& Rows) {
  // Each row goes into the SQL text as it stands, so it must be a complete list of four values in
  // column order, with the name already in quotes, as in 'General data', 1, 10, 2.
  TSQLiteConnectionHandler db(File.string(), true, "");
  db.AddSQL("CREATE TABLE AttributeGroups (Name TEXT, ID INTEGER, Sort_order INTEGER, Publication_channels INTEGER);");
  for (const std::string& row : Rows)
    db.AddSQL("INSERT INTO AttributeGroups VALUES (" + row + ");");
  db.ExecSQL();
}

TEST(CompressorCodeNumbers, TheLanguageChoosesItsEditionOnlyWhenThereIsOneUnderAPlainName) {
  test::TempDir folder;
  const std::string english = (folder / "CCDataDB.db3").string();
  // Empty files are enough: the function under test chooses a path and the test does not open it.
  test::WriteFileBytes(folder / "CCDataDB_de.db3", "");
  // This file makes the "..de" case meaningful. Were it absent, the English file would come back
  // simply because no edition exists; with it, the code itself has to be refused.
  test::WriteFileBytes(folder / "CCDataDB_..de.db3", "");
  struct TCase {
    const char* Code;
    std::string Expected;
    const char* Why;
  } cases[] = {
      {"EN", english, "English in any case"},
      {"en", english, "English"},
      {"de", (folder / "CCDataDB_de.db3").string(), "the German edition"},
      {"fr", english, "no French edition"},
      {"..de", english, "\"..\" never enters a file name"},
      {"/../", english, "nor a separator"},
      {"de\\x", english, "nor a backslash"},
      {"", english, "no language"},
  };
  // The English path is returned as given, although no file of that name is created in this
  // folder.
  for (const TCase& c : cases)
    EXPECT_EQ(CCDataDatabaseFile(folder.Path().string(), english, c.Code), c.Expected) << c.Why;
  // The same code "de" that found its edition above now meets a folder without one. The default
  // path still points into the first folder and comes back unchanged.
  test::TempDir withoutEdition;
  EXPECT_EQ(CCDataDatabaseFile(withoutEdition.Path().string(), english, "de"), english) << "German without its edition";
}

TEST(CompressorCodeNumbers, OnlyPublishedAttributeGroupsAreLoadedInTheirOrder) {
  test::TempDir folder;
  // Stored out of order on purpose. By sort order the published groups run 10, 20, 20, 30, and the
  // two that share 20 stay as inserted, Capacity data before Connections. The two unpublished
  // groups have the lowest orders, 5 and 1, so they would head the list if they slipped through.
  WriteCCData(folder / "CCDataDB.db3", {"'Electrical data', 3, 30, 0", "'General data', 1, 10, 2",
                                        "'Sound data', 6, 5, NULL", "'Internal test data', 9, 1, -1",
                                        "'Capacity data', 2, 20, 0", "'Connections', 4, 20, 1"});
  TCCDataOptions options;
  options.HasCompressorData = true;
  options.ProgramFolder = folder.Path().string();
  options.DefaultFile = (folder / "CCDataDB.db3").string();
  options.LangCode = "en";
  TDataModuleCCData module(options);
  ASSERT_TRUE(module.HasData());
  std::vector<std::string> names;
  for (int i = 0; i < module.GroupList().Count(); ++i)
    names.push_back(module.GroupList()[i].Name);
  EXPECT_EQ(names, (std::vector<std::string>{"General data", "Capacity data", "Connections", "Electrical data"}))
      << "channel 0 and above kept, NULL and -1 left out, equal orders as stored";
  EXPECT_EQ(module.GroupList()[0].ID, 1);
  EXPECT_EQ(module.GroupList()[0].SortOrder, 10);
  // Four groups are loaded, so index 4 is the first one past the end; it throws and does not give
  // an empty group.
  EXPECT_THROW(module.GroupList()[4], EListError);
}

TEST(CompressorCodeNumbers, WithoutCompressorDataOrWithoutAFileThereIsNoData) {
  test::TempDir folder;
  WriteCCData(folder / "CCDataDB.db3", {"'General data', 1, 10, 0"});
  TCCDataOptions options;
  options.ProgramFolder = folder.Path().string();
  options.DefaultFile = (folder / "CCDataDB.db3").string();
  options.LangCode = "de";
  // The file exists and is readable here, so the flag alone makes the difference between this
  // check and the next.
  options.HasCompressorData = false;
  EXPECT_FALSE(TDataModuleCCData(options).HasData()) << "no compressors: no file looked at";
  options.HasCompressorData = true;
  EXPECT_TRUE(TDataModuleCCData(options).HasData()) << "German without its edition reads the English file";
  // Neither a German edition nor the default file exists now. The module is still built and its
  // list is empty, but asking for the connection throws, so callers must check HasData first.
  options.DefaultFile = (folder / "Missing.db3").string();
  const TDataModuleCCData none(options);
  EXPECT_FALSE(none.HasData());
  EXPECT_EQ(none.GroupList().Count(), 0);
  EXPECT_THROW(none.Connection(), ESQLiteError);
}

TEST(LineComponentCodeNumbers, AnExistingFileIsOpenedAndADamagedOneIsAnError) {
  test::TempDir folder;
  // A missing file is a normal state and leaves a module without data.
  EXPECT_FALSE(TDataModuleACData((folder / "ACDataDB.db3").string()).HasData());
  // 4096 bytes of "x" have no SQLite header. SQLite does not read a file's content on opening it,
  // so the constructor must go on to read something for the error to appear here and not at a
  // later query.
  test::WriteFileBytes(folder / "ACDataDB.db3", std::string(4096, 'x'));
  EXPECT_THROW(TDataModuleACData((folder / "ACDataDB.db3").string()), ESQLiteError);
}

TEST(SampleCodeNumberDatabases, TheBuiltDatabasesOpenWithTheirGroups) {
  // This test needs the sample databases to be present in the program folder, unlike the tests
  // above, which write their own files.
  const fs::path program = test::ProgramFolder();
  TDataModuleACData ac((program / "ACDataDB.db3").string());
  ASSERT_TRUE(ac.HasData());
  // Counting the entries of sqlite_master proves that the file can be read without tying the test
  // to a table name.
  ac.Connection().SetSQLText("select count(*) as n from sqlite_master where type = 'table';");
  ac.Connection().OpenQuery();
  EXPECT_GT(ac.Connection().IntField("n", 0), 0);

  TCCDataOptions options;
  options.HasCompressorData = true;
  options.ProgramFolder = program.string();
  options.DefaultFile = (program / "CCDataDB.db3").string();
  // "de" has to find the German edition beside the default file, while "EN" has to stay with the
  // default. The name of the first group tells which of the two was read.
  for (const auto& [code, first] : {std::pair{"de", "Allgemeine Daten"}, std::pair{"EN", "General data"}}) {
    options.LangCode = code;
    TDataModuleCCData cc(options);
    ASSERT_TRUE(cc.HasData()) << code;
    EXPECT_EQ(cc.GroupList().Count(), 6) << code << ": the sample publishes six of its eight groups";
    EXPECT_EQ(cc.GroupList()[0].Name, first) << code;
  }
}

TEST(CodeNumberDataModules, TheProcessWideModulesExistOnceMade) {
  // Expects a process in which no module has been set yet, so a test that sets one has to clear it
  // again.
  EXPECT_FALSE(DataModuleACDataExists());
  EXPECT_THROW(DataModuleACData(), EFrostplannerError);
  EXPECT_THROW(DataModuleCCData(), EFrostplannerError);
  // An empty path and default options give modules that exist but hold no data. The accessors then
  // work, which shows that existing and having data are separate questions.
  SetDataModuleACData(std::make_unique<TDataModuleACData>(std::string()));
  SetDataModuleCCData(std::make_unique<TDataModuleCCData>(TCCDataOptions()));
  EXPECT_FALSE(DataModuleACData().HasData());
  EXPECT_FALSE(DataModuleCCData().HasData());
  // Setting null removes the modules, so later tests in the same process start without them.
  SetDataModuleACData(nullptr);
  SetDataModuleCCData(nullptr);
  EXPECT_FALSE(DataModuleCCDataExists());
}

} // namespace
} // namespace fp
