// What an interrupted save leaves and who removes it: the temporary files of saves whose writer
// ended go with the next save to the folder (or the start-up's sweep); a save still running, the
// user's own files and names that only look alike stay.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "common/TestSupport.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

std::set<std::string> FolderNames(const fs::path& Folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(Folder))
    names.insert(entry.path().filename().string());
  return names;
}

void MakeOld(const fs::path& File, std::chrono::hours Age) {
  fs::last_write_time(File, fs::file_time_type::clock::now() - Age);
}

// An open, locked temporary file: a save that is still writing.
class TLiveWriter {
public:
  explicit TLiveWriter(const fs::path& File) : FFd(::open(File.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    EXPECT_GE(FFd, 0);
    EXPECT_EQ(::flock(FFd, LOCK_EX | LOCK_NB), 0);
  }
  ~TLiveWriter() { ::close(FFd); }
  TLiveWriter(const TLiveWriter&) = delete;
  TLiveWriter& operator=(const TLiveWriter&) = delete;

private:
  int FFd;
};

TEST(AtomicFile, TheNamesOfSaveTemporaryFiles) {
  struct TCase {
    const char* Name;
    bool IsTemporary;
    const char* Why;
  };
  const TCase cases[] = {
      {".Plant.fqprj.fpsave-a1B2c3", true, "this build's form"},
      {".Frostplanner2.session.fpsave-000000", true, "a settings file's"},
      {".Plant.fqprj.a1B2c3", true, "an older build's, of a project"},
      {".Frostplanner2.INI.Zz9Zz9", true, "an older build's, extension in capitals"},
      {"Plant.fqprj", false, "the user's file"},
      {"Plant.fqprj.fpsave-a1B2c3", false, "no leading point"},
      {".Plant.fqprj.fpsave-a1B2c", false, "five characters"},
      {".Plant.fqprj.fpsave-a1B2c3d", false, "seven characters"},
      {".Plant.fqprj.fpsave-a1B.c3", false, "a point among the six"},
      {"..fpsave-a1B2c3", false, "no name before the marker"},
      {".notes.txt.a1B2c3", false, "an older build's form, but of a file this program never saved"},
      {".Plant.fqprj.swp", false, "an editor's"},
      {".bashrc", false, "a dot file"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(IsSaveTemporaryName(c.Name), c.IsTemporary) << c.Name << ": " << c.Why;
}

TEST(AtomicFile, OnlyTemporaryFilesWhoseWriterEndedAreRemoved) {
  test::TempDir dir;
  const std::set<std::string> kept{"Plant.fqprj",
                                   ".Plant.fqprj.fpsave-live01",
                                   ".Plant.fqprj.Fresh1",
                                   ".notes.txt.Old001",
                                   ".Plant.fqprj.swp",
                                   "Plant.fqprj.fpsave-nodot1",
                                   ".Folder.fqprj.fpsave-folder",
                                   ".Link.fqprj.fpsave-link01"};
  for (const char* name : {"Plant.fqprj", ".Plant.fqprj.fpsave-dead01", ".Plant.fqprj.fpsave-live01",
                           ".Plant.fqprj.Fresh1", ".Plant.fqprj.Old001", ".notes.txt.Old001", ".Plant.fqprj.swp",
                           "Plant.fqprj.fpsave-nodot1"})
    test::WriteFileBytes(dir / name, "content");
  fs::create_directory(dir / ".Folder.fqprj.fpsave-folder");
  fs::create_symlink(dir / "Plant.fqprj", dir / ".Link.fqprj.fpsave-link01");
  MakeOld(dir / ".Plant.fqprj.Old001", std::chrono::hours(2));
  MakeOld(dir / ".notes.txt.Old001", std::chrono::hours(2));
  const TLiveWriter live(dir / ".Plant.fqprj.fpsave-live01");

  EXPECT_EQ(RemoveInterruptedSaves(dir.Path().string()), 2) << "the ended save's file and the old build's old one";
  EXPECT_EQ(FolderNames(dir.Path()), kept);
  EXPECT_EQ(test::ReadFileBytes(dir / "Plant.fqprj"), "content") << "the file a link points to is untouched";
  EXPECT_EQ(RemoveInterruptedSaves((dir / "missing").string()), 0);
}

TEST(AtomicFile, TheNextSaveToTheFolderRemovesTheDebrisOfEndedSaves) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "Plant.fqprj", "old");
  test::WriteFileBytes(dir / ".Plant.fqprj.fpsave-dead01", "half of a save");
  test::WriteFileBytes(dir / ".Other.fqprj.fpsave-dead02", "half of another");
  WriteFileAtomically((dir / "Other.fqprj").string(), "new");
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"Other.fqprj", "Plant.fqprj"}));
  EXPECT_EQ(test::ReadFileBytes(dir / "Plant.fqprj"), "old");
  EXPECT_EQ(test::ReadFileBytes(dir / "Other.fqprj"), "new");
}

TEST(AtomicFile, ASaveHoldsItsTemporaryFileUntilItHasItsName) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "Plant.fqprj", "old");
  int removedWhileWriting = -1;
  std::set<std::string> seen;
  SetSaveStepHookForTests([&](TSaveStep Step, std::size_t) {
    if (Step != TSaveStep::ssFlushed)
      return;
    seen = FolderNames(dir.Path());
    removedWhileWriting = RemoveInterruptedSaves(dir.Path().string());
  });
  WriteFileAtomically((dir / "Plant.fqprj").string(), std::string(3 * SaveBlockSize + 5, 'x'));
  SetSaveStepHookForTests(nullptr);
  EXPECT_EQ(removedWhileWriting, 0) << "a running save is nobody's debris";
  EXPECT_EQ(seen.size(), 2u) << "the file and the save's temporary file";
  EXPECT_EQ(test::ReadFileBytes(dir / "Plant.fqprj").size(), 3 * SaveBlockSize + 5);
  EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"Plant.fqprj"});
}

// Every name the file system takes can be saved: up to 255 bytes, one character short of it in
// a name of two-byte characters too. The temporary file's name, fifteen bytes longer than the
// file's in general, is cut to the folder's longest with a checksum of the whole name, and is
// still known for a save's (the next save sweeps it when its writer was killed).
TEST(AtomicFile, EveryNameTheFileSystemTakesIsSaved) {
  test::TempDir dir;
  const std::string twoByteName = [] {
    std::string name;
    while (name.size() + 2 + 6 <= 255)
      name += "\xC3\xA4";  // "ä"
    return name + ".fqprj";
  }();
  for (const std::string& name : {std::string(234, 'p') + ".fqprj", std::string(235, 'p') + ".fqprj",
                                  std::string(244, 'p') + ".fqprj", std::string(249, 'p') + ".fqprj", twoByteName}) {
    SCOPED_TRACE(std::to_string(name.size()) + " bytes");
    const fs::path file = dir / name;
    std::string temporary;
    SetSaveStepHookForTests([&](TSaveStep Step, std::size_t) {
      if (Step != TSaveStep::ssFlushed)
        return;
      for (const std::string& entry : FolderNames(dir.Path()))
        if (entry != name)
          temporary = entry;
    });
    EXPECT_NO_THROW(WriteFileAtomically(file.string(), "the project"));
    SetSaveStepHookForTests(nullptr);
    EXPECT_EQ(test::ReadFileBytes(file), "the project");
    EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{name});
    EXPECT_LE(temporary.size(), 255u) << temporary;
    EXPECT_TRUE(IsSaveTemporaryName(temporary)) << temporary;
    fs::remove(file);
  }
}

// Content read a block at a time (a document put together aside) replaces the file whole; a
// reading that fails part-way leaves the old file and no temporary file.
TEST(AtomicFile, ContentReadABlockAtATimeReplacesTheFileOrNothing) {
  const struct {
    const char* Case;
    std::size_t Size;
    // The block at which reading fails; -1: none.
    int FailAt;
  } cases[] = {
      {"empty", 0, -1},
      {"less than a block", 100, -1},
      {"several blocks", 3 * SaveBlockSize + 17, -1},
      {"fails in the first block", 3 * SaveBlockSize, 0},
      {"fails after two blocks", 3 * SaveBlockSize, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    test::TempDir dir;
    const fs::path file = dir / "report.odt";
    test::WriteFileBytes(file, "old");
    std::string content;
    for (std::size_t i = 0; i < c.Size; ++i)
      content += static_cast<char>('a' + i % 26);
    std::size_t at = 0;
    int blocks = 0;
    const auto read = [&](char* Block, std::size_t Size) {
      if (blocks++ == c.FailAt)
        throw EFileWriteError("the source broke off");
      const std::size_t size = std::min(Size, content.size() - at);
      content.copy(Block, size, at);
      at += size;
      return size;
    };
    if (c.FailAt >= 0) {
      EXPECT_THROW(WriteFileAtomically(file.string(), read), EFileWriteError);
      EXPECT_EQ(test::ReadFileBytes(file), "old");
    } else {
      WriteFileAtomically(file.string(), read);
      EXPECT_EQ(test::ReadFileBytes(file), content);
    }
    EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"report.odt"}) << "no temporary file stays";
  }
}

} // namespace
} // namespace fp
