/*
 * Runs queued callbacks one at a time on a single thread: HandFree appends under FLock, Run takes
 * the front entry and calls it with the lock released, and FChanged wakes both Run and those in
 * Wait.
 */
#include "ui/foundation/UWorkerFree.h"

namespace fp {

TWorkerFree::TWorkerFree() : FThread([this] { Run(); }) {}

TWorkerFree::~TWorkerFree() {
  {
    const std::lock_guard lock(FLock);
    FStop = true;
  }
  FChanged.notify_all();
  FThread.join();
}

void TWorkerFree::HandFree(std::function<void()> Free, std::function<void()> Freed) {
  {
    const std::lock_guard lock(FLock);
    FWaiting.push_back({std::move(Free), std::move(Freed)});
  }
  FChanged.notify_all();
}

void TWorkerFree::Wait() {
  std::unique_lock lock(FLock);
  FChanged.wait(lock, [this] { return FWaiting.empty() && !FBusy; });
}

void TWorkerFree::Run() {
  std::unique_lock lock(FLock);
  for (;;) {
    FChanged.wait(lock, [this] { return FStop || !FWaiting.empty(); });
    // Asked to end, it still frees what it holds: the values are its own.
    if (FWaiting.empty())
      return;
    TFree next = std::move(FWaiting.front());
    FWaiting.pop_front();
    // Covers the entry already off the queue; without it Wait would return while the last free
    // still runs.
    FBusy = true;
    lock.unlock();
    next.Free();
    // Destroys what the callable holds on this thread, outside the lock and before Freed is told.
    next.Free = nullptr;
    if (next.Freed)
      next.Freed();
    next.Freed = nullptr;
    lock.lock();
    FBusy = false;
    FChanged.notify_all();
  }
}

TWorkerFree& ProgramWorkerFree() {
  static TWorkerFree free;
  return free;
}

} // namespace fp
