// Who holds a project for editing: one lock at a time, the holder named to the next, a lock file
// of a program that ended taken over, and nothing held where no lock file can be made.

#include "properties/UEditLock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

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
