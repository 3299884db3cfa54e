/*
 * Checks how a version text becomes numbers, where the program's folders and settings files lie,
 * and how files are tested for writability, attributes and use by others. The folder and file
 * tests work on real files below a temporary user root, and the folder environment is passed in as
 * a value. The in-use test takes real locks, in this process and in a forked child. Each lock has
 * to be gone before the next step, because the file is expected to be free in between.
 */
#include "session/CProductVersionHandler.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "SessionTestSupport.h"

namespace fp {
namespace {

using test::TUserFolders;
using test::WriteFileBytes;
namespace fs = std::filesystem;

struct TVersionCase {
  const char* FileVersion;
  int Major, Minor, Release, Build;
  // Major plus the first two digits of the minor number as hundredths: 2.1 gives 2 + 10/100 =
  // 2.10, and 2.123 gives 2 + 12/100 = 2.12.
  double Version;
  const char* Why;
};

TEST(TProductVersionInfoTest, VersionNumbersFromTheFileVersion) {
  const TVersionCase cases[] = {
      {"2.1.3.281", 2, 1, 3, 281, 2.10, "four numbers; minor 1 reads as 10 hundredths"},
      {"2.5.0.9", 2, 5, 0, 9, 2.50, "minor 5 padded on the right"},
      {"2.123.1.1", 2, 123, 1, 1, 2.12, "minor cut to two digits"},
      {".7", 0, 7, 0, 0, 0.70, "empty major counts as 0"},
      {"", 0, 0, 0, 0, 0.0, "no version at all"},
  };
  for (const auto& c : cases) {
    const TProductVersionInfo info({c.FileVersion, "Varnolt", "Frostplanner2", "", ""});
    EXPECT_EQ(info.VerMajor(), c.Major) << c.Why;
    EXPECT_EQ(info.VerMinor(), c.Minor) << c.Why;
    EXPECT_EQ(info.VerRelease(), c.Release) << c.Why;
    EXPECT_EQ(info.VerBuild(), c.Build) << c.Why;
    // Values such as 2.12 have no exact binary form, hence the tolerance.
    EXPECT_NEAR(info.Version(), c.Version, 1e-12) << c.Why;
  }
  const TProductVersionInfo german({"2.1.3.281", "Varnolt", "Frost planner", "", ""}, ',');
  EXPECT_EQ(german.DisplayVersion(), "2,1,3");
  EXPECT_EQ(german.ProductFileName(), "Frostplanner");
}

TEST(TProductVersionInfoTest, ThisBuildIsNewerThanTheOldFileRule) {
  const TProductVersionHandler handler;
  EXPECT_EQ(handler.ProductName(), "Frostplanner2");
  EXPECT_EQ(handler.CompanyName(), "Varnolt");
  EXPECT_EQ(handler.PackageStr(), "Common");
  // Stored files of builds up to 172 load as old files: this build must be later.
  EXPECT_GT(handler.VerBuild(), 172);
}

TEST(TProductVersionHandlerTest, FoldersFollowTheXdgRules) {
  TUserFolders user;
  TProductVersionHandler handler(TVersionResource::Built(), user.Environment());
  const std::string config = user.Config.string();
  EXPECT_EQ(handler.ProductAppDataDir(), config + "/Varnolt/Frostplanner2/");
  EXPECT_EQ(handler.IniFileName(), config + "/Varnolt/Frostplanner2/Frostplanner2.ini");
  EXPECT_EQ(handler.SettingsFileName(".session"), config + "/Varnolt/Frostplanner2/Frostplanner2.session");
  EXPECT_EQ(handler.ProductDocDir(), user.Documents.string() + "/Varnolt/Frostplanner2/");
  EXPECT_EQ(handler.ProductDataDir(), user.Data.string() + "/Varnolt/Frostplanner2/");
  EXPECT_EQ(handler.PFDir(), user.Program.string() + "/");
  // The folder exists because ProductAppDataDir was asked for above; the ini file does not until
  // the test writes it.
  EXPECT_TRUE(fs::is_directory(handler.ProductAppDataDir())) << "created when first asked for";
  EXPECT_FALSE(handler.IniFileExits());
  WriteFileBytes(handler.IniFileName(), "[A]\nb=1\n");
  EXPECT_TRUE(handler.IniFileExits());
}

TEST(TProductVersionHandlerTest, DocumentsFolderFromUserDirsAndRelativeValuesIgnored) {
  TUserFolders user;
  WriteFileBytes(user.Config / "user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  TFolderEnvironment env;
  env.Home = user.Root.Path().string();
  env.ConfigHome = user.Config.string();
  env.DataHome = "relative/data";  // not absolute: the rules ignore it
  // Resolve fills what is missing. DocumentsDir was left empty and comes from user-dirs.dirs in
  // ConfigHome, with $HOME replaced by the Home given here.
  env.Resolve();
  EXPECT_EQ(env.DocumentsDir, user.Root.Path().string() + "/Dokumente");
  EXPECT_EQ(env.DataHome, user.Root.Path().string() + "/.local/share");

  TFolderEnvironment bare;
  // The slash at the end must not be doubled in the folders derived from Home.
  bare.Home = user.Root.Path().string() + "/";
  bare.Resolve();
  EXPECT_EQ(bare.ConfigHome, user.Root.Path().string() + "/.config");
  EXPECT_EQ(bare.DocumentsDir, user.Root.Path().string() + "/Documents");
}

TEST(FileUtilitiesTest, FolderWritability) {
  TUserFolders user;
  EXPECT_TRUE(IsFolderWritable(user.Config.string()));
  EXPECT_TRUE(fs::is_empty(user.Config)) << "the test file is removed again";
  // A folder that lies under a regular file can never be made, whoever runs the test.
  WriteFileBytes(user.Root / "blocker", "x");
  EXPECT_FALSE(IsFolderWritable((user.Root / "blocker" / "settings").string()));
  EXPECT_FALSE(IsFolderWritable((user.Root / "missing").string()));
}

TEST(FileUtilitiesTest, AttributeLetters) {
  TUserFolders user;
  const fs::path plain = user.Root / "plain.fpp";
  const fs::path hidden = user.Root / ".hidden.fpp";
  WriteFileBytes(plain, "x");
  WriteFileBytes(hidden, "x");
  // The preset shows that the letters are overwritten even when the answer is false.
  std::string letters = "?";
  EXPECT_FALSE(FileAttributesContain(plain.string(), "R", &letters));
  EXPECT_EQ(letters, "");
  // The leading dot makes the file hidden. The letter may be asked for in lower case but is
  // reported in upper case.
  EXPECT_TRUE(FileAttributesContain(hidden.string(), "h", &letters));
  EXPECT_EQ(letters, "H");
  EXPECT_TRUE(FileAttributesContain(user.Root.Path().string(), "D"));
  fs::permissions(plain, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(FileAttributesContain(plain.string(), "R", &letters));
  EXPECT_EQ(letters, "R");
  // The R left by the call before must be cleared for a missing file, or the caller would read
  // stale attributes.
  EXPECT_FALSE(FileAttributesContain((user.Root / "none").string(), "R", &letters));
  EXPECT_EQ(letters, "");
}

TEST(FileUtilitiesTest, FileInUse) {
  TUserFolders user;
  const fs::path file = user.Root / "project.fpp";
  EXPECT_FALSE(FileIsInUse(file.string())) << "a missing file is not in use";
  WriteFileBytes(file, "x");
  EXPECT_FALSE(FileIsInUse(file.string()));

  // Read-only: in use, and left read-only.
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_TRUE(FileIsInUse(file.string()));
  // The check must not change permissions in order to get its answer.
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read);
  // Write permission comes back first, otherwise the lock checks below would report the file as in
  // use for the wrong reason.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

  // Another open file holds a lock.
  const int fd = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // An flock lock belongs to the open file description, so a second open of the file conflicts
  // with it even within one process. Closing the only descriptor releases it.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_TRUE(FileIsInUse(file.string()));
  ::close(fd);
  EXPECT_FALSE(FileIsInUse(file.string()));

  // Another process holds a record lock (as office programs and databases take them).
  int ready[2], done[2];
  // The ready pipe tells the parent that the lock is tried; the done pipe keeps the child alive,
  // and its lock held, until the parent has checked.
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  // Record locks belong to a process and never conflict with its own requests, so the holder must
  // be another process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int cfd = ::open(file.c_str(), O_RDWR);
    // Zeroed start and length, counted from the beginning of the file, cover the whole file
    // whatever its size.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // The child reports its result as a letter, since a failed expectation in the child would not
    // reach the parent's test result.
    const char ok = (cfd >= 0 && ::fcntl(cfd, F_SETLK, &lock) == 0) ? 'y' : 'n';
    [[maybe_unused]] const auto w = ::write(ready[1], &ok, 1);
    char c;
    // Blocks until the parent writes. Leaving by _exit then skips the exit handlers and stream
    // buffers copied from the parent.
    [[maybe_unused]] const auto r = ::read(done[0], &c, 1);
    ::_exit(0);
  }
  char ok = 'n';
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  EXPECT_TRUE(FileIsInUse(file.string()));
  // Lets the child end. It must be waited for before the last check, as its lock may be held until
  // then.
  ASSERT_EQ(::write(done[1], "x", 1), 1);
  ::waitpid(child, nullptr, 0);
  for (const int p : {ready[0], ready[1], done[0], done[1]})
    ::close(p);
  EXPECT_FALSE(FileIsInUse(file.string())) << "the lock ended with its process";

  // An office program has it open: its lock file lies beside.
  for (const std::string lock : {".~lock.project.fpp#", "~$project.fpp"}) {
    WriteFileBytes(user.Root / lock, "someone");
    EXPECT_TRUE(FileIsInUse(file.string())) << lock;
    // Each lock file is removed so that the next round sees only its own.
    fs::remove(user.Root / lock);
  }

  // A hidden file held open stays hidden and is in use.
  const fs::path hidden = user.Root / ".held.fpp";
  WriteFileBytes(hidden, "x");
  const int hfd = ::open(hidden.c_str(), O_RDONLY);
  // A shared lock is enough for the file to count as in use.
  ASSERT_EQ(::flock(hfd, LOCK_SH), 0);
  EXPECT_TRUE(FileIsInUse(hidden.string()));
  EXPECT_TRUE(FileAttributesContain(hidden.string(), "H"));
  ::close(hfd);
}

} // namespace
} // namespace fp
