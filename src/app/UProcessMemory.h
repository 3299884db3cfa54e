#pragma once
// How the program's process keeps its memory: the allocator's settings for a desktop program that
// builds its whole window at the start and keeps most of what it builds for the session.

#include <cstddef>
#include <vector>

namespace fp {

// The size of the heap's first stretch, given to the kernel as huge-page memory.
inline constexpr unsigned long StartHeapReserveBytes = 8UL << 20;

// Sets up the memory allocator. The entry routine calls it first, before anything else of the
// program allocates; the start benchmark's program calls it in the same place.
void PrepareProgramProcess();

// Hands the memory the allocator holds free (in the middle of the heap as at its top, in every
// thread's arena) back to the system in one go: after a large piece of work whose memory the
// settings above would otherwise keep at its peak, where nobody waits for it.
void GiveBackFreedMemory();

// Hands the memory freed in the middle of the heap back to the system a bounded step at a time,
// so that the window's thread can run its events between the steps. The allocator's own trim
// goes over every free stretch of the heap at once, holding the heap's lock throughout: after a
// large project's close that is a freeze of a good part of a second, longer the busier the
// machine.
//
// A step takes free stretches from the allocator as blocks of its own and drops their pages;
// the blocks are held until every stretch is done, so that the allocator never hands the same
// stretch out twice, and then freed together (their pages stay given back). The blocks are taken
// from the largest size down; a size is done when a block of it would have made the heap grow.
// Only the heap of the program's main thread is given back: a return runs on that thread.
class TFreedMemoryReturn {
public:
  // Each step takes at most StepBytes of free stretches.
  explicit TFreedMemoryReturn(std::size_t StepBytes = DefaultStepBytes);
  ~TFreedMemoryReturn();
  TFreedMemoryReturn(const TFreedMemoryReturn&) = delete;
  TFreedMemoryReturn& operator=(const TFreedMemoryReturn&) = delete;

  // Gives back the next step's share; false once every free stretch is given back (the held blocks are
  // then freed), and for every call after that.
  bool GiveBackStep();
  bool Done() const { return FBlockBytes < SmallestBlockBytes; }

  // A few milliseconds of page drops, on a busy machine too.
  static constexpr std::size_t DefaultStepBytes = 16UL << 20;
  // Free stretches smaller than this stay in memory (a block of two pages has at most one page of
  // its own to drop; the allocator reuses such stretches first anyway).
  static constexpr std::size_t SmallestBlockBytes = 8UL << 10;

private:
  void ReleaseHeld();

  std::size_t FStepBytes;
  std::size_t FBlockBytes;
  std::vector<void*> FHeld;
};

} // namespace fp
