// Who holds a project for editing: one lock at a time, the holder named to the next, a lock file
// of a program that ended taken over, and nothing held where no lock file can be made.

#include "properties/UEditLock.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "common/TestSupport.h"
#include "properties/UAtomicFile.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

TEST(EditLock, OneHolderAtATimeAndTheNextHearsWho) {
  test::TempDir dir;
  const std::string project = (dir / "Plant.fqprj").string();
  TEditLock first;
  ASSERT_EQ(first.Take(project), TEditLock::TResult::lrTaken);
  EXPECT_EQ(first.FileName(), project);
  EXPECT_EQ(EditLockFileName(project), (dir / ".Plant.fqprj.fp-lock").string());

  TEditLock second;
  TEditLockHolder holder;
  EXPECT_EQ(second.Take(project, &holder), TEditLock::TResult::lrHeld);
  EXPECT_EQ(holder.ProcessID, ::getpid());
  EXPECT_FALSE(holder.Host.empty());
  EXPECT_TRUE(second.FileName().empty());

  // A moved lock still holds; the one moved from holds nothing.
  TEditLock moved(std::move(first));
  EXPECT_TRUE(first.FileName().empty());
  EXPECT_EQ(second.Take(project), TEditLock::TResult::lrHeld);
  moved.Release();
  EXPECT_FALSE(fs::exists(EditLockFileName(project))) << "letting go removes the lock file";
  EXPECT_EQ(second.Take(project), TEditLock::TResult::lrTaken);
}

// Holding beside others: the lock holds until the last holder lets go, whatever the order, and
// only the last removes the lock file.
TEST(EditLock, HoldersBesideOthersHoldUntilTheLastLetsGo) {
  test::TempDir dir;
  const std::string project = (dir / "Plant.fqprj").string();
  TEditLock first;
  ASSERT_EQ(first.Take(project), TEditLock::TResult::lrTaken);
  TEditLock second;
  EXPECT_EQ(second.Join(project), TEditLock::TResult::lrHeld);
  EXPECT_EQ(second.FileName(), project);
  first.Release();
  EXPECT_TRUE(fs::exists(EditLockFileName(project)));
  TEditLockHolder holder;
  EXPECT_EQ(TEditLock().Take(project, &holder), TEditLock::TResult::lrHeld);
  EXPECT_EQ(holder.ProcessID, ::getpid());
  second.Release();
  EXPECT_FALSE(fs::exists(EditLockFileName(project)));
  // Nobody else: joining takes it.
  EXPECT_EQ(second.Join(project), TEditLock::TResult::lrTaken);
  EXPECT_EQ(first.Take(project), TEditLock::TResult::lrHeld);
}

TEST(EditLock, ALockFileNobodyHoldsIsTakenOver) {
  test::TempDir dir;
  const std::string project = (dir / "Plant.fqprj").string();
  test::WriteFileBytes(EditLockFileName(project), "4000000\nold-host\nsomeone\n");
  TEditLock lock;
  EXPECT_EQ(lock.Take(project), TEditLock::TResult::lrTaken);
  TEditLockHolder holder;
  EXPECT_EQ(TEditLock().Take(project, &holder), TEditLock::TResult::lrHeld);
  EXPECT_EQ(holder.ProcessID, ::getpid()) << "the lock file names its new holder";
}

TEST(EditLock, WhereNoLockFileCanBeMadeNothingIsHeld) {
  test::TempDir dir;
  TEditLock lock;
  EXPECT_EQ(lock.Take((dir / "missing" / "Plant.fqprj").string()), TEditLock::TResult::lrUnavailable);
  EXPECT_TRUE(lock.FileName().empty());
}

// An earlier build's window holds the project (flock, alone). A window of this build is told, and
// one that opens it anyway holds it beside: the next window is told too, not left unsure.
TEST(EditLock, BesideAnEarlierBuildTheNextWindowIsToldToo) {
  test::TempDir dir;
  const std::string project = (dir / "Plant.fqprj").string();
  const int earlier = ::open(EditLockFileName(project).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(earlier, 0);
  ASSERT_EQ(::flock(earlier, LOCK_EX | LOCK_NB), 0);
  const std::string told = "4000001\nolder-host\nsomeone\n";
  ASSERT_EQ(::pwrite(earlier, told.data(), told.size(), 0), static_cast<ssize_t>(told.size()));

  TEditLockHolder holder;
  EXPECT_EQ(TEditLock().Take(project, &holder), TEditLock::TResult::lrHeld);
  EXPECT_EQ(holder.ProcessID, 4000001);
  EXPECT_EQ(holder.Host, "older-host");
  TEditLock anyway;
  EXPECT_EQ(anyway.Join(project), TEditLock::TResult::lrHeld);
  EXPECT_EQ(anyway.FileName(), project);
  TEditLock next;
  EXPECT_EQ(next.Take(project), TEditLock::TResult::lrHeld) << next.Reason();
  EXPECT_TRUE(next.FileName().empty());

  ::close(earlier);
  EXPECT_EQ(next.Take(project), TEditLock::TResult::lrHeld) << "the window that opened it anyway has it";
  anyway.Release();
  EXPECT_FALSE(fs::exists(EditLockFileName(project)));
  EXPECT_FALSE(fs::exists(EditLockWindowsFileName(project)));
  EXPECT_EQ(next.Take(project), TEditLock::TResult::lrTaken);
}

// The locks of each file as the system lists them: the kind (FLOCK, OFDLCK, POSIX) by inode.
std::multiset<std::string> LockKindsOf(const std::string& File) {
  struct stat info {};
  std::multiset<std::string> kinds;
  if (::stat(File.c_str(), &info) != 0)
    return kinds;
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, device;
    fields >> number >> kind;
    if (kind == "->")
      fields >> kind;  // a waiter
    fields >> mode >> access >> pid >> device;
    const std::size_t colon = device.rfind(':');
    if (colon != std::string::npos && device.substr(colon + 1) == std::to_string(info.st_ino))
      kinds.insert(kind);
  }
  return kinds;
}

// On a network file system flock is made of record locks: a window holding both kinds on one file
// stands in its own way (every open would look held, and the lock file would stay). No file
// carries both kinds, whoever holds it.
TEST(EditLock, NoFileCarriesBothKindsOfLock) {
  test::TempDir dir;
  const std::string project = (dir / "Plant.fqprj").string();
  TEditLock first;
  ASSERT_EQ(first.Take(project), TEditLock::TResult::lrTaken);
  TEditLock second;
  ASSERT_EQ(second.Join(project), TEditLock::TResult::lrHeld);
  for (const std::string& file : {EditLockFileName(project), EditLockWindowsFileName(project)}) {
    SCOPED_TRACE(file);
    const std::multiset<std::string> kinds = LockKindsOf(file);
    EXPECT_EQ(kinds.size(), 2u) << "each window holds each file";
    EXPECT_EQ(std::set<std::string>(kinds.begin(), kinds.end()).size(), 1u);
  }
}

TEST(EditLock, AHolderKnowsWhetherOthersHoldIt) {
  test::TempDir dir;
  const std::string project = (dir / "Plant.fqprj").string();
  TEditLock first;
  EXPECT_FALSE(first.OthersHold()) << "holds nothing";
  ASSERT_EQ(first.Take(project), TEditLock::TResult::lrTaken);
  EXPECT_FALSE(first.OthersHold());
  {
    TEditLock second;
    ASSERT_EQ(second.Join(project), TEditLock::TResult::lrHeld);
    EXPECT_TRUE(first.OthersHold());
    EXPECT_TRUE(second.OthersHold());
  }
  EXPECT_FALSE(first.OthersHold());
}

TEST(EditLock, WhyNoLockCouldBeHadIsKept) {
  test::TempDir dir;
  const std::string project = (dir / "Plant.fqprj").string();
  fs::create_symlink(dir / "elsewhere", EditLockWindowsFileName(project));
  TEditLock lock;
  EXPECT_EQ(lock.Take(project), TEditLock::TResult::lrUnavailable);
  EXPECT_NE(lock.Reason().find(EditLockWindowsFileName(project)), std::string::npos) << lock.Reason();
  EXPECT_TRUE(lock.FileName().empty());
}

// A project of the longest name the file system takes is held as any other: its lock files' names
// are cut to fit, and two long names alike up to the cut are held apart.
TEST(EditLock, ProjectsOfTheLongestNamesAreHeldEachOnItsOwn) {
  test::TempDir dir;
  const std::string stem(240, 'p');
  const std::string first = (dir / (stem + "-first.fqprj")).string();
  const std::string second = (dir / (stem + "-other.fqprj")).string();
  ASSERT_EQ(fs::path(first).filename().string().size(), 252u);
  TEditLock a;
  TEditLock b;
  EXPECT_EQ(a.Take(first), TEditLock::TResult::lrTaken) << a.Reason();
  EXPECT_EQ(b.Take(second), TEditLock::TResult::lrTaken) << b.Reason();
  TEditLock again;
  EXPECT_EQ(again.Take(first), TEditLock::TResult::lrHeld) << "the first is held by a";
  for (const std::string& lockFile : {EditLockFileName(first), EditLockWindowsFileName(first)})
    EXPECT_LE(fs::path(lockFile).filename().string().size(), 255u) << lockFile;
  EXPECT_NE(EditLockFileName(first), EditLockFileName(second));
}

TEST(EditLock, TheLockFileIsNoSaveDebris) {
  test::TempDir dir;
  const std::string project = (dir / "Plant.fqprj").string();
  const std::string name = fs::path(EditLockFileName(project)).filename().string();
  EXPECT_FALSE(IsSaveTemporaryName(name));
  // Left by a program that ended, and old: still no save's, and the next holder takes it.
  test::WriteFileBytes(EditLockFileName(project), "1\n");
  fs::last_write_time(EditLockFileName(project), fs::file_time_type::clock::now() - std::chrono::hours(3));
  EXPECT_EQ(RemoveInterruptedSaves(dir.Path().string()), 0);
  EXPECT_TRUE(fs::exists(EditLockFileName(project)));
}

} // namespace
} // namespace fp
