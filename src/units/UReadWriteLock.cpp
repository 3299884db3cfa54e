#include "units/UReadWriteLock.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace fp {

namespace {

// Which locks the running thread reads, so that a nested read neither waits behind a waiting
// writer (it would wait for itself) nor counts as an upgrade. Entries go when their count
// reaches zero; a thread rarely holds more than two or three locks at once.
struct TThreadRead {
  const TReadWriteLock* Lock;
  int Count;
};
thread_local std::vector<TThreadRead> GThreadReads;

} // namespace

int TReadWriteLock::ThreadReads() const {
  for (const TThreadRead& read : GThreadReads)
    if (read.Lock == this)
      return read.Count;
  return 0;
}

void TReadWriteLock::AddThreadReads(int Delta) const {
  auto hit = std::find_if(GThreadReads.begin(), GThreadReads.end(),
                          [this](const TThreadRead& read) { return read.Lock == this; });
  if (hit == GThreadReads.end()) {
    GThreadReads.push_back({this, Delta});
    return;
  }
  hit->Count += Delta;
  if (hit->Count == 0)
    GThreadReads.erase(hit);
}

void TReadWriteLock::BeginRead() {
  std::unique_lock<std::mutex> guard(FMutex);
  if (FWriter == std::this_thread::get_id()) {
    ++FWriterReads;
    return;
  }
  // A nested read must not wait for a writer that in turn waits for this thread's first read.
  if (ThreadReads() == 0)
    FChanged.wait(guard, [this] { return FWriter == std::thread::id() && FWaitingWriters == 0; });
  ++FReaders;
  AddThreadReads(1);
}

void TReadWriteLock::EndRead() {
  std::lock_guard<std::mutex> guard(FMutex);
  if (FWriter == std::this_thread::get_id() && FWriterReads > 0) {
    --FWriterReads;
    return;
  }
  if (ThreadReads() == 0)
    throw std::logic_error("Read lock released by a thread that does not hold it");
  AddThreadReads(-1);
  if (--FReaders == 0)
    FChanged.notify_all();
}

void TReadWriteLock::BeginWrite() {
  std::unique_lock<std::mutex> guard(FMutex);
  const std::thread::id self = std::this_thread::get_id();
  if (FWriter == self) {
    ++FWriteDepth;
    return;
  }
  if (ThreadReads() > 0)
    throw std::logic_error("Write lock requested by a thread that holds a read lock");
  ++FWaitingWriters;
  FChanged.wait(guard, [this] { return FWriter == std::thread::id() && FReaders == 0; });
  --FWaitingWriters;
  FWriter = self;
  FWriteDepth = 1;
}

void TReadWriteLock::EndWrite() {
  std::lock_guard<std::mutex> guard(FMutex);
  if (FWriter != std::this_thread::get_id())
    throw std::logic_error("Write lock released by a thread that does not hold it");
  if (--FWriteDepth > 0)
    return;
  FWriter = std::thread::id();
  if (FWriterReads > 0) {
    FReaders += FWriterReads;
    AddThreadReads(FWriterReads);
    FWriterReads = 0;
  }
  FChanged.notify_all();
}

} // namespace fp
