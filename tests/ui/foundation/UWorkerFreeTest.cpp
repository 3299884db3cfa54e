#include "ui/foundation/UWorkerFree.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fp {
namespace {

// What the worker did, in the order it did it: "free N" when value N was freed, "freed N" when
// its call after the free came; and the threads it did it on.
struct TFreeLog {
  std::mutex Lock;
  std::vector<std::string> Done;
  std::vector<std::thread::id> Threads;
  void Note(const std::string& What) {
    const std::lock_guard lock(Lock);
    Done.push_back(What);
    Threads.push_back(std::this_thread::get_id());
  }
};

// A value that notes its free (a moved-from one notes nothing).
class TNotedValue {
public:
  TNotedValue(TFreeLog& Log, int Number) : FLog(&Log), FNumber(Number) {}
  TNotedValue(TNotedValue&& Other) noexcept : FLog(std::exchange(Other.FLog, nullptr)), FNumber(Other.FNumber) {}
  TNotedValue& operator=(TNotedValue&&) = delete;
  ~TNotedValue() {
    if (FLog != nullptr)
      FLog->Note("free " + std::to_string(FNumber));
  }

private:
  TFreeLog* FLog;
  int FNumber;
};

TEST(WorkerFree, FreesWhatItIsHandedInTheOrderHandedOnItsOwnThread) {
  TFreeLog log;
  TWorkerFree free;
  for (int i = 1; i <= 3; ++i)
    free.Hand(TNotedValue(log, i), [&log, i] { log.Note("freed " + std::to_string(i)); });
  free.Wait();
  EXPECT_EQ(log.Done, (std::vector<std::string>{"free 1", "freed 1", "free 2", "freed 2", "free 3", "freed 3"}));
  for (const std::thread::id thread : log.Threads)
    EXPECT_NE(thread, std::this_thread::get_id()) << "freed on the caller's thread";
}

// The program ending in the middle of a free: its end frees everything it was handed first, once
// each, so that nothing is lost and the process still ends.
TEST(WorkerFree, ItsEndFreesEverythingHandedBefore) {
  TFreeLog log;
  {
    TWorkerFree free;
    for (int i = 1; i <= 4; ++i)
      free.Hand(TNotedValue(log, i));
  }
  EXPECT_EQ(log.Done, (std::vector<std::string>{"free 1", "free 2", "free 3", "free 4"}));
}

} // namespace
} // namespace fp
