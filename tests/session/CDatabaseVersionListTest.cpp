/*
 * Runs the list of the program's databases against real files and a real ini file. Constructing a
 * list plays a program start: it installs or refuses the downloads recorded in the ini, then opens
 * the files and reads their versions. RecordDownloads plays the other end of a run and writes the
 * pending files into the ini, where the next list finds them. Files and ini entries must therefore
 * be in place before a list is made, and a second list stands for the next start.
 */
#include "session/CDatabaseVersionList.h"

#include <functional>

#include <gtest/gtest.h>

#include "SessionTestSupport.h"
#include "session/CIniFile.h"

namespace fp {
namespace {

using test::MakeDatabase;
using test::TUserFolders;
using test::WriteFileBytes;
namespace fs = std::filesystem;

class TDatabaseVersionListTest : public testing::Test {
protected:
  std::string Ini() const { return (user.Config / "Frostplanner2.ini").string(); }
  // Each call is a new start that reads the folders and the ini afresh. Without passwords given,
  // the databases are expected to open without a key.
  std::unique_ptr<TDatabaseVersionList> MakeList(const TDatabasePasswords& Passwords = {}) {
    return std::make_unique<TDatabaseVersionList>(user.Program.string(), user.Data.string(), Ini(), Passwords);
  }
  // Leaves the ini as an earlier run with a pending download would. UpdateFile has to come before
  // MakeList, because the list reads the ini from disk.
  void RecordDownload(const std::string& ID, const fs::path& File) {
    TIniFile ini(Ini());
    ini.WriteString(TDatabaseVersionList::UpdatesSection, ID, File.string());
    ini.UpdateFile();
  }

  TUserFolders user;
};

// The text joins the versions in a fixed order, here PerformanceDB, CCPerformanceDB,
// FQ2SystemData, PictureDB and ACDataDB. A missing file is left out without a gap, so a number's
// position does not tell which database it belongs to.
TEST_F(TDatabaseVersionListTest, VersionTextCountsTheShownDatabasesThatExist) {
  MakeDatabase(user.Program / "PerformanceDB.db3", 12);
  MakeDatabase(user.Program / "CCPerformanceDB.db3", 7);
  MakeDatabase(user.Program / "CCDataDB.db3", 4);  // not counted
  MakeDatabase(user.Program / "FQ2SystemData.db3", 3);
  MakeDatabase(user.Program / "PictureDB.db3", 5);
  MakeDatabase(user.Program / "ACDataDB.db3", 9);
  MakeDatabase(user.Program / "NewsDB.db3", 8);  // not counted
  auto list = MakeList();
  EXPECT_EQ(list->VersionStr(), "12.7.3.5.9") << "no electronic-controls file";
  // -1 stands for a file that is missing or cannot be opened. The list still keeps an entry for
  // it, which is why the count is 8 although seven files exist.
  EXPECT_EQ(list->Find("ELData")->Version, -1);
  EXPECT_EQ(list->Count(), 8);
}

// The welcome, the main window, the about box, the report and the bill of materials all ask for
// the text at their own time: a program folder changed while the program runs must not make them
// name different databases.
TEST_F(TDatabaseVersionListTest, VersionTextStaysAsReadWhileTheProgramFolderChanges) {
  struct TChange {
    const char* What;
    std::function<void(const TUserFolders&)> Apply;
  };
  const TChange changes[] = {
      {"a counted file removed", [](const TUserFolders& u) { fs::remove(u.Program / "PictureDB.db3"); }},
      {"a counted file of another version",
       [](const TUserFolders& u) {
         fs::remove(u.Program / "FQ2SystemData.db3");
         MakeDatabase(u.Program / "FQ2SystemData.db3", 30);
       }},
      {"the missing file arriving", [](const TUserFolders& u) { MakeDatabase(u.Program / "ELDataDB.db3", 2); }},
  };
  for (const TChange& change : changes) {
    // Each change starts from folders of its own, so no case builds on the files another one
    // removed or replaced.
    const TUserFolders folders;
    MakeDatabase(folders.Program / "PerformanceDB.db3", 12);
    MakeDatabase(folders.Program / "CCPerformanceDB.db3", 7);
    MakeDatabase(folders.Program / "FQ2SystemData.db3", 3);
    MakeDatabase(folders.Program / "PictureDB.db3", 5);
    MakeDatabase(folders.Program / "ACDataDB.db3", 9);
    const TDatabaseVersionList list(folders.Program.string(), folders.Data.string(),
                                    (folders.Config / "Frostplanner2.ini").string(), {});
    const std::string atStart = list.VersionStr();
    change.Apply(folders);
    EXPECT_EQ(list.VersionStr(), atStart) << change.What;
    EXPECT_EQ(atStart, "12.7.3.5.9") << change.What;
  }
}

TEST_F(TDatabaseVersionListTest, ServerVersionLines) {
  MakeDatabase(user.Program / "PerformanceDB.db3", 12);
  auto list = MakeList();
  struct TLine {
    const char* Text;
    const char* ID;
    int Expected;
    const char* Why;
  };
  const TLine lines[] = {
      {"  acperformance =  14 ", "ACPerformance", 14, "blanks and letter case"},
      {"Pictures=abc", "Pictures", -1, "no number: ignored"},
      {"Unknown=3", "News", -1, "no such database"},
      {"News 5", "News", -1, "no ="},
      {"CCData=2", "CCData", 2, "plain line"},
  };
  // The lines go into one list one after another, and a server version of -1 means that none was
  // accepted. The versions set here, 14 and 2, still hold for the checks after the loop.
  for (const auto& line : lines) {
    list->SetServerVersion(line.Text);
    EXPECT_EQ(list->Find(line.ID)->ServerVersion, line.Expected) << line.Why;
  }
  EXPECT_TRUE(list->DBUpdateAvailable()) << "line components 12 < 14";
  // With 12 on both sides the line components are up to date. CCData still has server version 2
  // against a missing file, so the false result shows that it is left out of the comparison.
  list->Find("ACPerformance")->ServerVersion = 12;
  EXPECT_FALSE(list->DBUpdateAvailable()) << "code numbers (CCData) never count";
  list->SetServerVersion("News=50");
  EXPECT_FALSE(list->DBUpdateAvailable()) << "news never count";
  // Zero is enough: the missing file has version -1, and -1 < 0.
  list->SetServerVersion("ELData=0");
  EXPECT_TRUE(list->DBUpdateAvailable()) << "a missing file is older than any server version";
  // 23 is the length of the first line including its ending, which is "\n\r" in this order. Both
  // figures are 12, because the server version was set to the local one above.
  EXPECT_EQ(list->DBUpdateStatus().substr(0, 23), "ACPerformance. 12. 12\n\r");
}

TEST_F(TDatabaseVersionListTest, RecordingDownloadsWritesEveryKeyAndCanBeRepeated) {
  auto list = MakeList();
  list->RecordDownloads();
  {
    const TIniFile ini(Ini());
    TStringList keys;
    // A key is written for each of the eight databases even when nothing is pending. The default
    // "x" in the reads below tells a missing key from an empty value.
    ini.ReadSection(TDatabaseVersionList::UpdatesSection, keys);
    ASSERT_EQ(keys.Count(), 8);
    for (int i = 0; i < keys.Count(); ++i)
      EXPECT_EQ(ini.ReadString(TDatabaseVersionList::UpdatesSection, keys[i], "x"), "") << keys[i];
  }
  const std::string pending = (user.Data / "PictureDB.db3.download").string();
  // This file is never created. Recording does not check for it and writes the path as given,
  // twice with the same result; the next start is the one to notice.
  list->Find("Pictures")->UpdateFile = pending;
  list->RecordDownloads();
  list->RecordDownloads();
  EXPECT_EQ(TIniFile(Ini()).ReadString(TDatabaseVersionList::UpdatesSection, "Pictures", ""), pending);
  EXPECT_EQ(list->VersionStr(), "") << "the list stays usable";
  // The next start finds the download gone, says so and erases the section.
  list.reset();
  auto next = MakeList();
  EXPECT_EQ(next->UpdateReports().Count(), 1);
  EXPECT_FALSE(TIniFile(Ini()).SectionExists(TDatabaseVersionList::UpdatesSection));
}

// The eight empty values are no downloads, so the start reports nothing and keeps the section. The
// byte comparison would also catch a rewrite that merely changed the layout.
TEST_F(TDatabaseVersionListTest, AStartAfterARunWithoutDownloadsLeavesTheIniAsItWas) {
  MakeList()->RecordDownloads();
  const std::string recorded = test::ReadFileBytes(Ini());
  auto next = MakeList();
  EXPECT_EQ(next->UpdateReports().Count(), 0);
  EXPECT_EQ(test::ReadFileBytes(Ini()), recorded) << "nothing to install, nothing written";
}

TEST_F(TDatabaseVersionListTest, AnUnreadableIniIsSetAsideAtStartAndNamedAsDamaged) {
  WriteFileBytes(Ini(), "[DataBaseUpdates]\nno equals sign\n");
  auto list = MakeList();
  EXPECT_EQ(list->UpdateReports().Count(), 0) << "no download was refused: the ini was";
  // An assertion, because the lines below dereference the optional.
  ASSERT_TRUE(list->DamagedIni().has_value());
  EXPECT_EQ(list->DamagedIni()->Where, Ini() + ".damaged");
  EXPECT_NE(list->DamagedIni()->Why.find(Ini()), std::string::npos) << list->DamagedIni()->Why;
  EXPECT_EQ(test::ReadFileBytes(Ini() + ".damaged"), "[DataBaseUpdates]\nno equals sign\n");
  EXPECT_FALSE(fs::exists(Ini()));
  list->RecordDownloads();
  EXPECT_TRUE(TIniFile(Ini()).ValueExists(TDatabaseVersionList::UpdatesSection, "News")) << "a new one begins";
}

TEST_F(TDatabaseVersionListTest, AnIniDamagedWhileTheProgramRunsIsSetAsideWhenDownloadsAreRecorded) {
  auto list = MakeList();
  EXPECT_FALSE(list->DamagedIni().has_value());
  // The ini breaks after the list has read its folders, so RecordDownloads is the first to meet
  // it. It must move the broken file aside and still write its keys in the same call, or the
  // downloads of this run would be lost.
  WriteFileBytes(Ini(), "[DataBaseUpdates]\nno equals sign\n");
  list->RecordDownloads();
  EXPECT_EQ(test::ReadFileBytes(Ini() + ".damaged"), "[DataBaseUpdates]\nno equals sign\n");
  EXPECT_TRUE(TIniFile(Ini()).ValueExists(TDatabaseVersionList::UpdatesSection, "News"));
}

TEST_F(TDatabaseVersionListTest, ASoundNewerDownloadIsInstalledIntoTheDataFolder) {
  const TDatabasePasswords passwords{"ac-key", "cc-key"};
  MakeDatabase(user.Program / "PerformanceDB.db3", 12, passwords.ACPerformance);
  const fs::path download = user.Data / "PerformanceDB.db3.download";
  // Installing takes a file that opens with the database's password and is newer than the present
  // one: 14 against 12. It ends up in the data folder without the ".download" ending, and the list
  // then reads it in place of the program's copy.
  MakeDatabase(download, 14, passwords.ACPerformance);
  RecordDownload("ACPerformance", download);

  auto list = MakeList(passwords);
  EXPECT_EQ(list->UpdateReports().Count(), 0) << list->UpdateReports().Text();
  const fs::path installed = user.Data / "PerformanceDB.db3";
  EXPECT_EQ(list->DatabaseFileName("ACPerformance"), installed.string());
  EXPECT_EQ(list->Find("ACPerformance")->Version, 14);
  EXPECT_FALSE(fs::exists(download));
  EXPECT_EQ(ReadDatabaseVersion((user.Program / "PerformanceDB.db3").string(), passwords.ACPerformance), 12)
      << "the program's own copy is kept";
  EXPECT_FALSE(TIniFile(Ini()).SectionExists(TDatabaseVersionList::UpdatesSection));
}

TEST_F(TDatabaseVersionListTest, TheFileOpenedForItsVersionIsHandedToItsLoaderOnce) {
  const TDatabasePasswords passwords{"ac-key", "cc-key"};
  MakeDatabase(user.Program / "PerformanceDB.db3", 12, passwords.ACPerformance);
  // This file exists but has another key. It is treated like a missing one: version -1 and no
  // connection to hand over.
  MakeDatabase(user.Program / "CCPerformanceDB.db3", 7, "another key");
  MakeDatabase(user.Program / "FQ2SystemData.db3", 3);
  MakeDatabase(user.Data / "FQ2SystemData.db3", 4);

  auto list = MakeList(passwords);
  // Ownership moves to the caller, so a second request for the same database gets a null pointer.
  // The ID is matched without regard to letter case.
  std::unique_ptr<TSQLiteConnectionHandler> catalogue = list->TakeConnection("acperformance");
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->DatabaseFileName(), (user.Program / "PerformanceDB.db3").string());
  EXPECT_EQ(catalogue->DatabaseVersion(), 12) << "open, with its key";
  EXPECT_EQ(list->TakeConnection("ACPerformance"), nullptr) << "handed over once";
  EXPECT_EQ(list->TakeConnection("CCPerformance"), nullptr) << "a file that does not open with its password";
  EXPECT_EQ(list->Find("CCPerformance")->Version, -1);
  EXPECT_EQ(list->TakeConnection("News"), nullptr) << "no file";
  EXPECT_EQ(list->TakeConnection("Nonsense"), nullptr);

  // Closes the connections still held by the list; the one taken above belongs to its caller.
  // GetLocalVersions must run before SystemData can be taken again.
  list->CloseConnections();
  EXPECT_EQ(list->TakeConnection("SystemData"), nullptr) << "closed when nobody took it";
  list->GetLocalVersions();
  const std::unique_ptr<TSQLiteConnectionHandler> system = list->TakeConnection("SystemData");
  ASSERT_NE(system, nullptr) << "a new reading opens the files again";
  EXPECT_EQ(system->DatabaseFileName(), (user.Data / "FQ2SystemData.db3").string()) << "the newer copy the program reads";
}

TEST_F(TDatabaseVersionListTest, DownloadsThatAreNoDatabaseOrOlderAreRefusedAndReported) {
  const TDatabasePasswords passwords{"ac-key", "cc-key"};
  MakeDatabase(user.Program / "PerformanceDB.db3", 12, passwords.ACPerformance);
  MakeDatabase(user.Program / "CCPerformanceDB.db3", 7, passwords.CCPerformance);
  MakeDatabase(user.Program / "PictureDB.db3", 5);
  const fs::path notADatabase = user.Data / "a.download";
  WriteFileBytes(notADatabase, "<html>504 Gateway Timeout</html>");
  const fs::path older = user.Data / "b.download";
  MakeDatabase(older, 6, passwords.CCPerformance);
  const fs::path wrongKey = user.Data / "c.download";
  // Sound in itself, but the pictures are opened without a password, so it is refused as "no
  // database" like the saved error page.
  MakeDatabase(wrongKey, 9, "another key");
  RecordDownload("ACPerformance", notADatabase);
  RecordDownload("CCPerformance", older);
  RecordDownload("Pictures", wrongKey);
  RecordDownload("News", user.Data / "gone.download");

  auto list = MakeList(passwords);
  const TStringList& reports = list->UpdateReports();
  // One report for each refused download, in the order ACPerformance, CCPerformance, Pictures,
  // News. The assertion guards the indexes below.
  ASSERT_EQ(reports.Count(), 4) << reports.Text();
  EXPECT_NE(reports[0].find("no database"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("older"), std::string::npos) << reports[1];
  EXPECT_NE(reports[2].find("no database"), std::string::npos) << reports[2];
  EXPECT_NE(reports[3].find("missing"), std::string::npos) << reports[3];
  EXPECT_EQ(list->Find("ACPerformance")->Version, 12);
  EXPECT_EQ(list->Find("CCPerformance")->Version, 7);
  EXPECT_EQ(list->Find("Pictures")->Version, 5);
  EXPECT_EQ(list->DatabaseFileName("ACPerformance"), (user.Program / "PerformanceDB.db3").string());
  EXPECT_FALSE(fs::exists(user.Data / "PerformanceDB.db3"));
  EXPECT_FALSE(fs::exists(notADatabase)) << "a refused download is removed";
}

// The higher version decides, not the folder: 6 in the program folder beats 5 in the data folder,
// so an old download cannot hide a newer program copy.
TEST_F(TDatabaseVersionListTest, ANewerProgramCopyWinsOverAnOlderInstalledDownload) {
  MakeDatabase(user.Data / "PictureDB.db3", 5);
  MakeDatabase(user.Program / "PictureDB.db3", 6);
  EXPECT_EQ(MakeList()->DatabaseFileName("Pictures"), (user.Program / "PictureDB.db3").string());
  MakeDatabase(user.Data / "NewsDB.db3", 3);
  EXPECT_EQ(MakeList()->DatabaseFileName("News"), (user.Data / "NewsDB.db3").string())
      << "only the data folder has one";
}

} // namespace
} // namespace fp
