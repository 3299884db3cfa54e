#include "session/CIniFile.h"

#include <gtest/gtest.h>

#include "SessionTestSupport.h"
#include "properties/UAtomicFile.h"

namespace fp {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

TEST(TIniFileTest, ReadsWhatAnEditorWrites) {
  TempDir dir;
  const std::string file = (dir / "Frostplanner2.ini").string();
  WriteFileBytes(file,
                 "\xEF\xBB\xBF; recent projects\r\n"
                 "[ReopenProject]\r\n"
                 "  File0 = /home/eng/Projekte/Kühlhaus 3.fpp  \r\n"
                 "Count=2\r\n"
                 "\r\n"
                 "[DataBaseUpdates]\r\n"
                 "ACPerformance=/data/PerformanceDB.db3.download\r\n"
                 "News=\r\n");
  const TIniFile ini(file);
  EXPECT_EQ(ini.ReadString("reopenproject", "FILE0", ""), "/home/eng/Projekte/Kühlhaus 3.fpp");
  EXPECT_EQ(ini.ReadInteger("ReopenProject", "Count", 0), 2);
  EXPECT_EQ(ini.ReadInteger("ReopenProject", "File0", -1), -1) << "no number: the default";
  EXPECT_TRUE(ini.ValueExists("DataBaseUpdates", "news"));
  EXPECT_EQ(ini.ReadString("DataBaseUpdates", "News", "x"), "");
  EXPECT_EQ(ini.ReadString("Missing", "Key", "default"), "default");
  TStringList keys;
  ini.ReadSection("DataBaseUpdates", keys);
  ASSERT_EQ(keys.Count(), 2);
  EXPECT_EQ(keys[0], "ACPerformance");
  EXPECT_EQ(keys[1], "News");
}

TEST(TIniFileTest, WritesAndReadsBack) {
  TempDir dir;
  const std::string file = (dir / "settings.ini").string();
  {
    TIniFile ini(file);
    ini.WriteString("Paths", "PerformanceDB.db3", "/a/b.c");
    ini.WriteInteger("Paths", "Count", 3);
    ini.WriteBool("Flags", "On", true);
    ini.WriteString("paths", "COUNT", "4");  // the same key of the same section
    ini.UpdateFile();
  }
  TIniFile back(file);
  EXPECT_EQ(back.ReadString("Paths", "performancedb.db3", ""), "/a/b.c") << "a dotted key is one key";
  EXPECT_EQ(back.ReadInteger("Paths", "Count", 0), 4);
  EXPECT_TRUE(back.ReadBool("Flags", "On", false));
  back.DeleteKey("Paths", "Count");
  back.EraseSection("Flags");
  EXPECT_FALSE(back.ValueExists("Paths", "Count"));
  EXPECT_FALSE(back.SectionExists("Flags"));
}

TEST(TIniFileTest, RefusesWhatWouldBreakTheFile) {
  TempDir dir;
  TIniFile ini((dir / "a.ini").string());
  EXPECT_THROW(ini.WriteString("S", "K", "two\nlines"), EIniFileError);
  EXPECT_THROW(ini.WriteString("S", "K=1", "v"), EIniFileError);
  EXPECT_THROW(ini.WriteString("", "K", "v"), EIniFileError);
  EXPECT_THROW(ini.WriteString("S", "[T]", "v"), EIniFileError);
  EXPECT_THROW(ini.WriteString("S", "; note", "v"), EIniFileError);
  EXPECT_FALSE(ini.SectionExists("S"));
}

TEST(TIniFileTest, ADamagedFileRaisesNamingTheFileAndLine) {
  TempDir dir;
  const std::string file = (dir / "broken.ini").string();
  const char* damaged[] = {"[A]\nno equals sign here\n", "[A\nb=1\n", "[A]\nb=1\nB=2\n"};
  for (const char* text : damaged) {
    WriteFileBytes(file, text);
    try {
      TIniFile ini(file);
      ADD_FAILURE() << "read: " << text;
    } catch (const EIniFileError& e) {
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos);
      EXPECT_NE(std::string(e.what()).find("line"), std::string::npos);
    }
  }
}

// A device (or a FIFO) under the ini's name is refused for what it is, never read as an empty ini.
TEST(TIniFileTest, ADeviceIsNoIniFile) {
  try {
    TIniFile ini("/dev/null");
    ADD_FAILURE() << "read as an ini";
  } catch (const EIniFileError& e) {
    EXPECT_NE(std::string(e.what()).find("/dev/null"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
  }
}

TEST(TIniFileTest, ASaveThatFailsBeforeTheRenameKeepsTheOldFile) {
  TempDir dir;
  const std::string file = (dir / "a.ini").string();
  WriteFileBytes(file, "[A]\nb=old\n");
  TIniFile ini(file);
  ini.WriteString("A", "b", "new");
  SetRenameHookForTests([](const std::string&, const std::string&) { return false; });
  EXPECT_THROW(ini.UpdateFile(), EFileWriteError);
  SetRenameHookForTests({});
  EXPECT_EQ(TIniFile(file).ReadString("A", "b", ""), "old");
  EXPECT_EQ(ReadFileBytes(file), "[A]\nb=old\n");
}

} // namespace
} // namespace fp
