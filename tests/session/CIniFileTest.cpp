/*
 * Tests TIniFile against real files in a temporary directory. The constructor parses the whole
 * file, reads and writes then work on the object, and UpdateFile puts the result on disk, so the
 * round-trip and failed-save tests open a second TIniFile to see what was really stored. Bad input
 * surfaces as EIniFileError, from the constructor for a damaged file and from WriteString for text
 * the format can't hold, while a failed save raises EFileWriteError. Words and DoubledPhrase serve
 * the damaged-file test, which also checks the wording of the message.
 */
#include "session/CIniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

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
  // Covers a UTF-8 byte order mark, CRLF ends, a comment before the first section, an indented
  // key, blanks around a value and an empty value. The semicolon is no hex digit, so it ends the
  // \xBF escape.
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
  // The default "x" tells a key with an empty value, which gives "", from a missing key, which
  // would give "x".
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
    // The inner scope destroys the writer before the file is opened again, so the checks below
    // rely on the disk and not on this object's memory.
    TIniFile ini(file);
    ini.WriteString("Paths", "PerformanceDB.db3", "/a/b.c");
    ini.WriteInteger("Paths", "Count", 3);
    ini.WriteBool("Flags", "On", true);
    ini.WriteString("paths", "COUNT", "4");  // the same key of the same section
    ini.UpdateFile();
  }
  TIniFile back(file);
  EXPECT_EQ(back.ReadString("Paths", "performancedb.db3", ""), "/a/b.c") << "a dotted key is one key";
  // The later "4" must replace the 3. Saved as a second entry, COUNT would make the file
  // unreadable, because the parser rejects a key that stands twice in its section.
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
  // Written out, this key would start its line like a section header, and the next one like a
  // comment.
  EXPECT_THROW(ini.WriteString("S", "[T]", "v"), EIniFileError);
  EXPECT_THROW(ini.WriteString("S", "; note", "v"), EIniFileError);
  // A refused write leaves nothing behind, not even an empty section.
  EXPECT_FALSE(ini.SectionExists("S"));
}

// The words of a text, split at blanks and punctuation.
std::vector<std::string> Words(const std::string& Text) {
  std::vector<std::string> words;
  std::string word;
  // The added blank ends the last word; without it, a text ending in a letter would lose that
  // word.
  for (const char c : Text + " ") {
    // Bytes from 0x80 up count as letters, which keeps UTF-8 names whole. The cast is needed
    // because isalnum is undefined for negative char values.
    if (std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80) != 0) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// The first phrase of one to three words that stands twice in a row ("in line in line").
std::string DoubledPhrase(const std::string& Text) {
  const std::vector<std::string> words = Words(Text);
  // Shorter phrases are tried first. "in line in line" has no equal neighbours at length 1, but at
  // length 2 words 0-1 equal words 2-3, giving "in ...".
  for (std::size_t length = 1; length <= 3; ++length)
    for (std::size_t at = 0; at + 2 * length <= words.size(); ++at)
      if (std::equal(words.begin() + static_cast<std::ptrdiff_t>(at),
                     words.begin() + static_cast<std::ptrdiff_t>(at + length),
                     words.begin() + static_cast<std::ptrdiff_t>(at + length)))
        return words[at] + (length > 1 ? " ..." : "");
  return {};
}

// The message names the file, the line and what is wrong with it, each once.
TEST(TIniFileTest, ADamagedFileRaisesNamingTheFileAndLine) {
  TempDir dir;
  const std::string file = (dir / "broken.ini").string();
  struct TCase {
    const char* Text;
    const char* Line;
    const char* Fault;
  } cases[] = {
      {"[A]\nno equals sign here\n", "line 2:", "no section, key or comment"},
      {"[A\nb=1\n", "line 1:", "no closing"},
      {"[A]\nb=1\nB=2\n", "line 3:", "twice in its section"},
      {"[A]\nb=1\n[a]\nc=2\n", "line 3:", "section stands twice"},
      {"[A]\n=1\n", "line 2:", "without a key"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    WriteFileBytes(file, c.Text);
    try {
      TIniFile ini(file);
      // Reached only if the constructor accepts the damaged text; the failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "read";
    } catch (const EIniFileError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(file), std::string::npos) << message;
      EXPECT_NE(message.find(c.Line), std::string::npos) << message;
      EXPECT_NE(message.find(c.Fault), std::string::npos) << message;
      EXPECT_EQ(DoubledPhrase(message), "") << message;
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
  // Returning false makes the save fail at the step that would replace the old file.
  SetRenameHookForTests([](const std::string&, const std::string&) { return false; });
  EXPECT_THROW(ini.UpdateFile(), EFileWriteError);
  // The hook outlives this object, so it is cleared here; EXPECT_THROW lets the test get this far
  // even when it fails.
  SetRenameHookForTests({});
  // A fresh object is needed, since ini was already changed to "new".
  EXPECT_EQ(TIniFile(file).ReadString("A", "b", ""), "old");
  EXPECT_EQ(ReadFileBytes(file), "[A]\nb=old\n");
}

} // namespace
} // namespace fp
