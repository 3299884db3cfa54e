#pragma once
// The reader/writer lock that guards the unit conversion tables: many threads may read at once,
// one thread writes alone. The writing thread may also read (removing a family looks its units
// up while it holds the table), and a thread may nest its own locks of the same kind, so that
// routines which lock can call one another.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace fp {

class TReadWriteLock {
public:
  TReadWriteLock() = default;
  TReadWriteLock(const TReadWriteLock&) = delete;
  TReadWriteLock& operator=(const TReadWriteLock&) = delete;
  ~TReadWriteLock() = default;

  // Waits while another thread writes or waits to write. Inside the calling thread's own write
  // lock, or nested in its own read lock, it never waits.
  void BeginRead();
  void EndRead();

  // Waits until no other thread reads or writes. Nested in the calling thread's own write lock it
  // never waits. Raises std::logic_error when the calling thread holds only a read lock: two
  // readers upgrading at once would wait for each other forever.
  void BeginWrite();
  // Read locks taken inside the write lock stay held as ordinary read locks once the last write
  // lock ends.
  void EndWrite();

private:
  // Read locks the calling thread holds on this lock outside a write lock.
  int ThreadReads() const;
  void AddThreadReads(int Delta) const;

  std::mutex FMutex;
  std::condition_variable FChanged;
  int FReaders = 0;           // read locks held by threads outside a write lock, nesting counted
  int FWaitingWriters = 0;    // threads waiting in BeginWrite; new readers let them go first
  std::thread::id FWriter;    // the thread holding the write lock, or none
  int FWriteDepth = 0;        // nesting of the writer's write locks
  int FWriterReads = 0;       // read locks the writer took inside its write lock
};

// Holds a read lock for the life of the guard.
class TReadLockGuard {
public:
  explicit TReadLockGuard(TReadWriteLock& Lock) : FLock(Lock) { FLock.BeginRead(); }
  ~TReadLockGuard() { FLock.EndRead(); }
  TReadLockGuard(const TReadLockGuard&) = delete;
  TReadLockGuard& operator=(const TReadLockGuard&) = delete;

private:
  TReadWriteLock& FLock;
};

// Holds the write lock for the life of the guard.
class TWriteLockGuard {
public:
  explicit TWriteLockGuard(TReadWriteLock& Lock) : FLock(Lock) { FLock.BeginWrite(); }
  ~TWriteLockGuard() { FLock.EndWrite(); }
  TWriteLockGuard(const TWriteLockGuard&) = delete;
  TWriteLockGuard& operator=(const TWriteLockGuard&) = delete;

private:
  TReadWriteLock& FLock;
};

} // namespace fp
