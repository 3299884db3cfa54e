#pragma once
// How the program's process keeps its memory: the allocator's settings for a desktop program that
// builds its whole window at the start and keeps most of what it builds for the session, and the
// return of what a closed project freed.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

namespace fp {

// The size of the heap's first stretch, given to the kernel as huge-page memory.
inline constexpr unsigned long StartHeapReserveBytes = 8UL << 20;

// Whether the process allocates through the C library's allocator, which takes the settings below
// and whose heap a return steps through. The sanitized builds allocate through the sanitizer's
// allocator instead: it takes no settings, and what is freed waits in its quarantine, where a use
// after the free is reported; nothing is given back from there (see GiveBackFreedMemory).
bool AllocatorTakesSettings();

// Sets up the memory allocator. The entry routine calls it first, before anything else of the
// program allocates; the start benchmark's program calls it in the same place. Every thread
// allocates from the one heap of the main thread, so that what workers freed is given back with it.
void PrepareProgramProcess();

// Hands the memory the allocator holds free (in the middle of the heap as at its top) back to the
// system in one go: after a large piece of work whose memory the settings above would otherwise
// keep at its peak, where nobody waits for it. The sanitizer's allocator keeps its quarantine:
// purged, the memory a closed project freed would be handed out again at once, and a pointer left
// into it would read another object's memory unreported, the very fault the quarantine is there to
// catch (the purge also costs seconds of page drops at every close under the sanitizers).
void GiveBackFreedMemory();

// Has the allocator sort what was freed into its bins, a step at a time. The allocator keeps the
// blocks freed since it last looked on a list of their own and sorts them into its bins by size only
// when a later allocation finds no block of its size at hand, each large one after a walk along the
// sizes already in its bin: after a large project's close that is some hundred thousand blocks,
// sorted by the first allocations of the window's next layout and paint, which held the window for
// a tenth of a second. A step looks into the allocator (one allocation that no freed block fits, at
// most some thousand blocks sorted at each look, the allocator's own bound) until StepTime has passed
// by Clock, and answers false once a look took less than QuickLook: nothing was left to sort. The
// sanitizers' allocator keeps no such list: its step answers false at once.
class TFreedBlocksSorting {
public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;

  explicit TFreedBlocksSorting(TClock Clock = std::chrono::steady_clock::now);
  // Sorts for about StepTime; false once nothing is left to sort, and for every call after that.
  bool SortStep();

  static constexpr std::chrono::microseconds StepTime{10000};
  static constexpr std::chrono::microseconds QuickLook{100};

private:
  TClock FClock;
  bool FDone = false;
};

// Hands the memory freed in the middle of the heap back to the system a step at a time, so that
// the window's thread runs its events between the steps and never waits long for one. The
// allocator's own trim goes over every free stretch of the heap at once, holding the heap's lock
// throughout: after a large project's close that is a freeze of a good part of a second.
//
// A step, on the thread of the return's owner, takes free stretches from the allocator as blocks
// of its own until its share of bytes or of time is taken, and hands them to a thread of the return
// that drops their pages (a page drop costs up to a millisecond on a busy machine); the next step
// waits until they are dropped. The blocks are held until every stretch is done, so that the
// allocator never hands the same stretch out twice, and then freed (their pages stay given back).
// Blocks are taken from the largest size down; a size is done when a block of it would have made
// the heap grow, and that growth goes back at once. The return keeps its list of blocks in memory
// of its own, outside the heap: a list of the heap would lie in the very stretches it takes, and
// stay there afterwards in the allocator's cache of small blocks. With the sanitizer's allocator
// there is nothing to step through (see GiveBackFreedMemory).
class TFreedMemoryReturn {
public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;

  // Dropped is called on the return's thread when the pages of a step are dropped (the owner then
  // takes the next step). Each step takes at most StepBytes, and stops taking once Clock says
  // StepTime has passed.
  explicit TFreedMemoryReturn(std::function<void()> Dropped = {}, std::size_t StepBytes = DefaultStepBytes,
                              TClock Clock = std::chrono::steady_clock::now);
  ~TFreedMemoryReturn();
  TFreedMemoryReturn(const TFreedMemoryReturn&) = delete;
  TFreedMemoryReturn& operator=(const TFreedMemoryReturn&) = delete;

  // Takes the next step; false once every free stretch is given back and the held blocks are
  // freed, and for every call after that. While the last step's pages are being dropped a step
  // does nothing and answers true.
  bool GiveBackStep();
  // The last step's pages are being dropped.
  bool Dropping() const;

  static constexpr std::size_t DefaultStepBytes = 64UL << 20;
  static constexpr std::chrono::microseconds StepTime{2000};
  // Free stretches smaller than this stay in memory (a block of two pages has at most one page of
  // its own to drop; the allocator reuses such stretches first anyway).
  static constexpr std::size_t SmallestBlockBytes = 8UL << 10;

private:
  struct TBlock {
    void* At;
    std::size_t Bytes;
  };
  bool TakeBlocks(std::chrono::steady_clock::time_point Start);
  bool ReleaseHeld(std::chrono::steady_clock::time_point Start);
  void DropHandedBlocks();

  std::function<void()> FDropped;
  std::size_t FStepBytes;
  TClock FClock;
  std::size_t FBlockBytes;
  bool FTaken = false;
  // The blocks held, FCount of room for FCapacity; the first FReleased of them freed again.
  TBlock* FHeld = nullptr;
  std::size_t FCapacity = 0;
  std::size_t FCount = 0;
  std::size_t FReleased = 0;
  // Between the owner's thread and the dropping thread: the blocks up to FHanded are handed
  // over, those up to FDroppedUpTo dropped.
  mutable std::mutex FLock;
  std::condition_variable FHandedOver;
  std::size_t FHanded = 0;
  std::size_t FDroppedUpTo = 0;
  bool FStop = false;
  std::thread FDropper;
};

} // namespace fp
