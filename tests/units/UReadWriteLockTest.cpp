#include "units/UReadWriteLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <thread>

namespace fp {
namespace {

using namespace std::chrono_literals;

// Long enough for a thread that is not blocked to get through its lock call; a blocked thread
// stays blocked however long we wait, so the checks below cannot fail spuriously.
constexpr auto CSettleTime = 50ms;
// A thread that has not finished by then is dead-locked.
constexpr auto CDeadlockTime = 5s;

// Work on a thread of its own; the test ends the process rather than hang on a dead-lock.
class TOtherThread {
public:
  explicit TOtherThread(std::function<void()> Work)
      : FThread([this, work = std::move(Work)] {
          work();
          FDone = true;
        }) {}
  ~TOtherThread() {
    if (!WaitDone(CDeadlockTime)) {
      ADD_FAILURE() << "the other thread is dead-locked";
      std::abort();
    }
    FThread.join();
  }
  TOtherThread(const TOtherThread&) = delete;
  TOtherThread& operator=(const TOtherThread&) = delete;

  bool Done() const { return FDone; }
  bool WaitDone(std::chrono::milliseconds Limit) const {
    const auto end = std::chrono::steady_clock::now() + Limit;
    while (!FDone && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(1ms);
    return FDone;
  }

private:
  std::atomic<bool> FDone{false};
  std::thread FThread;
};

// Runs Work on another thread and fails the test if it does not finish, so that a dead-lock of
// the calling pattern shows as a failure instead of a hanging test.
void ExpectNoDeadlock(std::function<void()> Work, const char* Why) {
  TOtherThread thread(std::move(Work));
  EXPECT_TRUE(thread.WaitDone(CDeadlockTime)) << Why;
}

TEST(ReadWriteLock, OneThreadNestsItsOwnLocks) {
  TReadWriteLock lock;
  ExpectNoDeadlock([&] {
    lock.BeginWrite();
    lock.BeginRead();
    lock.BeginWrite();
    lock.BeginRead();
    lock.EndRead();
    lock.EndWrite();
    lock.EndRead();
    lock.EndWrite();
  }, "the writer reads and writes again inside its own write lock");
  ExpectNoDeadlock([&] {
    lock.BeginRead();
    lock.BeginRead();
    lock.EndRead();
    lock.EndRead();
  }, "a reader reads again");
  ExpectNoDeadlock([&] {
    TWriteLockGuard write(lock);
    TReadLockGuard read(lock);
  }, "after all of that the lock is free again");
}

TEST(ReadWriteLock, ReadersShareWritersExclude) {
  struct Case {
    bool HolderWrites;
    bool OtherWrites;
    bool OtherWaits;
    const char* Why;
  } cases[] = {
      {false, false, false, "two readers read at once"},
      {false, true, true, "a writer waits for the reader"},
      {true, false, true, "a reader waits for the writer"},
      {true, true, true, "a writer waits for the writer"},
  };
  for (const Case& c : cases) {
    TReadWriteLock lock;
    c.HolderWrites ? lock.BeginWrite() : lock.BeginRead();
    {
      TOtherThread other([&] {
        c.OtherWrites ? lock.BeginWrite() : lock.BeginRead();
        c.OtherWrites ? lock.EndWrite() : lock.EndRead();
      });
      if (c.OtherWaits) {
        std::this_thread::sleep_for(CSettleTime);
        EXPECT_FALSE(other.Done()) << c.Why;
      } else {
        EXPECT_TRUE(other.WaitDone(CDeadlockTime)) << c.Why;
      }
      c.HolderWrites ? lock.EndWrite() : lock.EndRead();
      EXPECT_TRUE(other.WaitDone(CDeadlockTime)) << c.Why << ", and goes on once the lock is released";
    }
  }
}

TEST(ReadWriteLock, ANestedReadPassesAWaitingWriter) {
  // A writer waiting for a thread's first read must not block that thread's second read, or
  // both would wait for each other. The reader runs on its own thread so that a dead-lock fails
  // the test instead of hanging it.
  TReadWriteLock lock;
  std::atomic<bool> firstReadHeld{false}, readAgain{false}, nestedReadDone{false}, release{false};
  auto waitFor = [](const std::atomic<bool>& Flag) {
    while (!Flag)
      std::this_thread::sleep_for(1ms);
  };
  TOtherThread reader([&] {
    lock.BeginRead();
    firstReadHeld = true;
    waitFor(readAgain);
    lock.BeginRead();
    lock.EndRead();
    nestedReadDone = true;
    waitFor(release);
    lock.EndRead();
  });
  waitFor(firstReadHeld);
  TOtherThread writer([&] {
    lock.BeginWrite();
    lock.EndWrite();
  });
  std::this_thread::sleep_for(CSettleTime);
  EXPECT_FALSE(writer.Done()) << "the writer waits for the reader";
  readAgain = true;
  const auto end = std::chrono::steady_clock::now() + CDeadlockTime;
  while (!nestedReadDone && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(nestedReadDone) << "the nested read got past the waiting writer";
  EXPECT_FALSE(writer.Done()) << "the first read is still held";
  release = true;
  EXPECT_TRUE(reader.WaitDone(CDeadlockTime));
  EXPECT_TRUE(writer.WaitDone(CDeadlockTime));
}

TEST(ReadWriteLock, AReadTakenInsideTheWriteLockOutlivesIt) {
  TReadWriteLock lock;
  lock.BeginWrite();
  lock.BeginRead();
  lock.EndWrite();
  TOtherThread writer([&] {
    lock.BeginWrite();
    lock.EndWrite();
  });
  TOtherThread reader([&] {
    lock.BeginRead();
    lock.EndRead();
  });
  std::this_thread::sleep_for(CSettleTime);
  EXPECT_FALSE(writer.Done()) << "the read kept after the write lock ended still excludes writers";
  lock.EndRead();
  EXPECT_TRUE(writer.WaitDone(CDeadlockTime));
  EXPECT_TRUE(reader.WaitDone(CDeadlockTime));
}

TEST(ReadWriteLock, MisuseRaisesInsteadOfDeadlocking) {
  TReadWriteLock lock;
  EXPECT_THROW(lock.EndRead(), std::logic_error) << "read released without being held";
  EXPECT_THROW(lock.EndWrite(), std::logic_error) << "write released without being held";
  lock.BeginRead();
  EXPECT_THROW(lock.BeginWrite(), std::logic_error) << "a reader upgrading could wait for ever";
  lock.EndRead();
  lock.BeginWrite();
  TOtherThread other([&] { EXPECT_THROW(lock.EndWrite(), std::logic_error) << "only the writer ends its write"; });
  EXPECT_TRUE(other.WaitDone(CDeadlockTime));
  lock.EndWrite();
}

} // namespace
} // namespace fp
