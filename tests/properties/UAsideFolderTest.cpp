#include "properties/UAsideFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "common/TestSupport.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// The system's temporary folder is Folder while it lives.
class TSystemTemporaryFolder {
public:
  explicit TSystemTemporaryFolder(const fs::path& Folder) {
    if (const char* old = ::getenv("TMPDIR"))
      FOld = old;
    ::setenv("TMPDIR", Folder.c_str(), 1);
  }
  ~TSystemTemporaryFolder() {
    if (FOld)
      ::setenv("TMPDIR", FOld->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  TSystemTemporaryFolder(const TSystemTemporaryFolder&) = delete;
  TSystemTemporaryFolder& operator=(const TSystemTemporaryFolder&) = delete;

private:
  std::optional<std::string> FOld;
};

// Each writer gets a folder of its own in the system's temporary folder, and what it put there
// (files and folders in folders, as LibreOffice's settings) goes with the folder, whether it is
// removed early or when the writer is done.
TEST(AsideFolder, IsAFolderOfItsOwnRemovedWithItsContent) {
  test::TempDir system;
  const TSystemTemporaryFolder temporary(system.Path());
  for (const bool early : {false, true}) {
    SCOPED_TRACE(early ? "removed early" : "removed when done");
    fs::path made;
    {
      TAsideFolder aside;
      const TAsideFolder other;
      ASSERT_TRUE(aside.Valid()) << aside.Why();
      ASSERT_TRUE(other.Valid()) << other.Why();
      made = aside.Path();
      EXPECT_EQ(made.parent_path(), system.Path());
      EXPECT_NE(aside.Path(), other.Path());
      EXPECT_TRUE(fs::is_directory(made));
      EXPECT_EQ(fs::path(aside.FilePath("Report.pdf")), made / "Report.pdf");
      test::WriteFileBytes(aside.FilePath("Report.pdf"), "%PDF");
      fs::create_directories(made / "profile" / "user");
      test::WriteFileBytes(made / "profile" / "user" / "registrymodifications.xcu", "<items/>");
      if (early) {
        aside.Remove();
        EXPECT_FALSE(fs::exists(made));
        EXPECT_FALSE(aside.Valid());
      }
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::is_empty(system.Path())) << "nothing of either folder stays";
  }
}

// A system temporary folder that is no folder: no folder made, and the system's answer.
TEST(AsideFolder, SaysWhyItCouldNotBeMade) {
  test::TempDir system;
  const fs::path file = system.Path() / "a file";
  test::WriteFileBytes(file, "not a folder");
  const TSystemTemporaryFolder temporary(file);
  const TAsideFolder aside;
  EXPECT_FALSE(aside.Valid());
  EXPECT_FALSE(aside.Why().empty());
  EXPECT_TRUE(aside.Path().empty());
}

std::set<std::string> EntryNames(const fs::path& Folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(Folder))
    names.insert(entry.path().filename().string());
  return names;
}

// A writer killed: a child makes the folder and ends without a word. With StartsAProgram, it was
// killed while a program it started works in the folder (LibreOffice converting): the child
// becomes that program, as a process killed leaves its children running.
struct TKilledWriter {
  pid_t Pid = -1;
  std::string Folder;
  explicit TKilledWriter(bool StartsAProgram) {
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    Pid = ::fork();
    if (Pid == 0) {
      ::close(pipe[0]);
      auto* aside = new TAsideFolder;  // never freed: the writer ends without a word
      const std::string path = aside->Path() + "\n";
      if (::write(pipe[1], path.data(), path.size()) < 0 || !StartsAProgram)
        ::_exit(0);
      ::execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
      ::_exit(1);
    }
    ::close(pipe[1]);
    char c = 0;
    while (::read(pipe[0], &c, 1) == 1 && c != '\n')
      Folder += c;
    ::close(pipe[0]);
    if (!StartsAProgram)
      End();
  }
  void End() {
    if (Pid > 0) {
      ::kill(Pid, SIGKILL);
      ::waitpid(Pid, nullptr, 0);
    }
    Pid = -1;
  }
  ~TKilledWriter() { End(); }
};

// A writer killed leaves its folder; the next start removes the folders no living process of the
// program uses (nor any other entry), as it removes a save's leftovers.
TEST(AsideFolder, TheFoldersOfKilledWritersAreRemovedAndThoseInUseKept) {
  test::TempDir system;
  const TSystemTemporaryFolder temporary(system.Path());
  const TKilledWriter killed(false);
  TKilledWriter worker(true);
  ASSERT_TRUE(fs::is_directory(killed.Folder)) << "its folder stays, and nobody holds its lock";
  ASSERT_TRUE(fs::is_directory(worker.Folder));
  const TAsideFolder live;
  ASSERT_TRUE(live.Valid()) << live.Why();
  // An older build's folders hold no lock: one changed two hours ago is debris, a fresh one may be
  // in use.
  fs::create_directory(system / "frostplanner-Old001");
  test::WriteFileBytes(system / "frostplanner-Old001" / "Report.odt", "pages");
  fs::last_write_time(system / "frostplanner-Old001", fs::file_time_type::clock::now() - std::chrono::hours(2));
  fs::create_directory(system / "frostplanner-New001");
  // Names that only look alike, and a file of the form.
  for (const char* name : {"frostplanner-library-Abc123", "frostplanner-Ab12", "other-Abc123"})
    fs::create_directory(system / name);
  test::WriteFileBytes(system / "frostplanner-File01", "not a folder");
  const std::set<std::string> before = EntryNames(system.Path());
  ASSERT_EQ(before.size(), 9u);

  EXPECT_EQ(RemoveAbandonedAsideFolders(), 2) << "the killed writer's and the older build's old one";
  std::set<std::string> kept = before;
  kept.erase("frostplanner-Old001");
  kept.erase(fs::path(killed.Folder).filename().string());
  EXPECT_EQ(EntryNames(system.Path()), kept);
  EXPECT_TRUE(fs::exists(worker.Folder)) << "the program it started still works there";
  EXPECT_TRUE(fs::exists(live.Path()));

  worker.End();
  EXPECT_EQ(RemoveAbandonedAsideFolders(), 1) << "the program it started has ended";
  EXPECT_FALSE(fs::exists(worker.Folder));
  EXPECT_TRUE(fs::exists(live.Path()));
}

} // namespace
} // namespace fp
