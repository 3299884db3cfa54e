// The allocator's settings of the program's process: large blocks from the heap, freed memory
// kept for the next allocation until it is given back, and the heap's first stretch advised as
// huge-page memory; and the return of freed memory. The settings hold for the whole process, so
// each case runs in a fresh process of its own. The sanitized builds allocate through the
// sanitizer's allocator: there the settings leave the process as it is, and the freed memory
// stays in the sanitizer's quarantine, where a use after the free is reported.

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/UProcessMemory.h"

extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace fp {
namespace {

// Larger than any block the test program frees before the case, so that glibc's own sliding
// mapping threshold has not reached it.
constexpr std::size_t BlockBytes = 16UL << 20;

std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// What the allocator in use has handed out and not got back.
std::size_t HeapInUseBytes() {
  if (__sanitizer_get_current_allocated_bytes != nullptr)
    return __sanitizer_get_current_allocated_bytes();
  return mallinfo2().uordblks;
}

[[noreturn]] void ExitWith(bool Held, const std::string& Otherwise) {
  if (!Held)
    std::cerr << Otherwise << '\n';
  std::exit(Held ? 0 : 1);
}

// The bytes of heap mappings that /proc/self/smaps marks as advised for huge pages ("hg").
std::size_t HugePageAdvisedHeapBytes();

// The sanitizer's allocator takes none of the C library's settings: the preparation leaves the
// process's heap as it was, neither grown nor advised.
void LeftAsItIs() {
  const std::uintptr_t end = HeapEnd();
  PrepareProgramProcess();
  ExitWith(HeapEnd() == end && HugePageAdvisedHeapBytes() == 0,
           "the preparation changed the heap of an allocator that takes no settings");
}

// The sanitizer's allocator holds what was freed in its quarantine, so that a pointer left into
// freed memory reads poisoned memory, reported, and not another object's: a return leaves the
// quarantine as it is. A small block freed before the return (on a worker, where OnAWorker) is
// not handed out again by any of many allocations of its size after it.
void KeptInQuarantine(bool OnAWorker, const std::function<void()>& GiveBack) {
  constexpr std::size_t Bytes = 64;
  void* freed = nullptr;
  const auto allocateAndFree = [&freed] {
    freed = std::malloc(Bytes);
    std::free(freed);
  };
  if (OnAWorker)
    std::thread(allocateAndFree).join();
  else
    allocateAndFree();
  GiveBack();
  // On the stack: the allocations of a list would come between.
  std::array<void*, 4096> again{};
  for (void*& block : again)
    block = std::malloc(Bytes);
  const bool reused = std::find(again.begin(), again.end(), freed) != again.end();
  for (void* block : again)
    std::free(block);
  ExitWith(!reused, "a block freed before the return was handed out again after it");
}

void GiveBackInSteps() {
  TFreedMemoryReturn giving;
  while (giving.GiveBackStep())
    while (giving.Dropping())
      std::this_thread::yield();
}

void BlockFromTheHeap() {
  if (!AllocatorTakesSettings())
    LeftAsItIs();
  PrepareProgramProcess();
  const std::size_t mappedBefore = mallinfo2().hblks;
  void* volatile block = std::malloc(BlockBytes);
  const std::size_t mappedAfter = mallinfo2().hblks;
  std::free(block);
  ExitWith(mappedAfter == mappedBefore, "a block of 16 MiB got a mapping of its own");
}

void FreedBlockStays() {
  if (!AllocatorTakesSettings())
    LeftAsItIs();
  PrepareProgramProcess();
  void* volatile block = std::malloc(BlockBytes);
  const std::uintptr_t grown = HeapEnd();
  const auto at = reinterpret_cast<std::uintptr_t>(static_cast<void*>(block));
  std::free(block);
  const std::uintptr_t afterFree = HeapEnd();
  if (at + BlockBytes > grown)
    ExitWith(false, "a block of 16 MiB got a mapping of its own");
  ExitWith(afterFree == grown,
           "the heap ended " + std::to_string(grown - afterFree) + " bytes lower after the block was freed");
}

// The bytes of [At, At + Bytes) that are in memory, by whole pages.
std::size_t ResidentBytes(std::uintptr_t At, std::size_t Bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = (At + page - 1) & ~(page - 1);
  const std::uintptr_t to = (At + Bytes) & ~(page - 1);
  std::vector<unsigned char> pages((to - from) / page);
  if (::mincore(reinterpret_cast<void*>(from), to - from, pages.data()) != 0)
    return 0;
  return static_cast<std::size_t>(std::count_if(pages.begin(), pages.end(), [](unsigned char p) { return (p & 1) != 0; })) *
         page;
}

// A block freed under a block still in use lies in the middle of the heap, which the settings
// keep in memory; given back, its pages leave memory while the heap stays as it is.
void FreedMemoryGivenBack() {
  if (!AllocatorTakesSettings())
    KeptInQuarantine(false, GiveBackFreedMemory);
  PrepareProgramProcess();
  auto* block = static_cast<char*>(std::malloc(BlockBytes));
  // Every page written (through volatile: a store into memory freed next is otherwise dropped).
  volatile char* const bytes = block;
  for (std::size_t i = 0; i < BlockBytes; i += 1024)
    bytes[i] = 1;
  void* volatile above = std::malloc(64);
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  std::free(block);
  const std::size_t kept = ResidentBytes(at, BlockBytes);
  if (kept < BlockBytes / 2)
    ExitWith(false, "only " + std::to_string(kept) + " of the freed block's bytes stayed in memory before it was given back");
  GiveBackFreedMemory();
  const std::size_t left = ResidentBytes(at, BlockBytes);
  std::free(above);
  ExitWith(left < BlockBytes / 16, std::to_string(left) + " of the freed block's bytes are still in memory");
}

// Count blocks of BlockBytes with every page written, each under a block still in use, freed:
// stretches in the middle of the heap, as a closed project leaves them. Their addresses. The
// blocks in use are as large as the freed ones, so that no free stretch of the process before
// can serve them: each lies right above its freed block (its pages are never written).
std::vector<std::uintptr_t> FreedStretches(int Count) {
  std::vector<std::uintptr_t> stretches;
  std::vector<char*> blocks;
  // The blocks in use, kept where the leak check of the sanitized builds finds them (it looks
  // after the static objects are destroyed).
  static auto& above = *new std::vector<void*>;
  stretches.reserve(static_cast<std::size_t>(Count));
  blocks.reserve(static_cast<std::size_t>(Count));
  above.reserve(above.size() + static_cast<std::size_t>(Count));
  for (int i = 0; i < Count; ++i) {
    auto* block = static_cast<char*>(std::malloc(BlockBytes));
    volatile char* const bytes = block;
    for (std::size_t at = 0; at < BlockBytes; at += 1024)
      bytes[at] = 1;
    // Held to the end of the case's process.
    above.push_back(std::malloc(BlockBytes));
    blocks.push_back(block);
    stretches.push_back(reinterpret_cast<std::uintptr_t>(block));
  }
  for (char* block : blocks)
    std::free(block);
  return stretches;
}

std::size_t ResidentBytes(const std::vector<std::uintptr_t>& Stretches) {
  std::size_t resident = 0;
  for (const std::uintptr_t at : Stretches)
    resident += ResidentBytes(at, BlockBytes);
  return resident;
}

constexpr int StretchCount = 6;
constexpr std::size_t StepBytes = 16UL << 20;

// Steps of Giving until it is done, each step's pages dropped before the next; after each, Look
// is told the step's number. False when the return was not done after many more steps than
// its stretches need.
bool StepThrough(TFreedMemoryReturn& Giving, const std::function<void(int)>& Look) {
  for (int step = 1;; ++step) {
    if (step > StretchCount * 64)
      return false;
    const bool more = Giving.GiveBackStep();
    // The return's thread drops the pages: waited for here as the window waits for its report.
    while (Giving.Dropping())
      std::this_thread::yield();
    Look(step);
    if (!more)
      return true;
  }
}

// Given back in steps, no step drops more than its share of pages, and the steps together drop
// them all: the window's thread waits for one step at most.
void FreedMemoryGivenBackInSteps() {
  if (!AllocatorTakesSettings())
    KeptInQuarantine(false, GiveBackInSteps);
  PrepareProgramProcess();
  const std::vector<std::uintptr_t> stretches = FreedStretches(StretchCount);
  std::size_t resident = ResidentBytes(stretches);
  if (resident < StretchCount * BlockBytes / 2)
    ExitWith(false, "only " + std::to_string(resident) +
                        " of the freed bytes stayed in memory before they were given back");
  TFreedMemoryReturn giving({}, StepBytes);
  std::size_t largestStep = 0;
  int steps = 0;
  const bool done = StepThrough(giving, [&](int Step) {
    const std::size_t left = ResidentBytes(stretches);
    largestStep = std::max(largestStep, resident - std::min(resident, left));
    resident = left;
    steps = Step;
  });
  if (!done)
    ExitWith(false, "the return was not done after " + std::to_string(steps) + " steps");
  if (giving.GiveBackStep())
    ExitWith(false, "a step gave memory back after the return was done");
  if (AllocatorTakesSettings() && largestStep > StepBytes)
    ExitWith(false, "one step gave back " + std::to_string(largestStep) + " bytes at once");
  ExitWith(resident < StretchCount * BlockBytes / 16,
           std::to_string(resident) + " of the freed bytes are still in memory after " + std::to_string(steps) +
               " steps");
}

// A step takes blocks only while its time lasts: on a clock that moves a millisecond each time it
// is read, a step of two milliseconds reads it after its first block and after its second, and
// stops there, however many bytes it may take. The blocks a step holds count as in use.
void StepEndsWhenItsTimeIsUp() {
  PrepareProgramProcess();
  const std::vector<std::uintptr_t> stretches = FreedStretches(StretchCount);
  static_assert(TFreedMemoryReturn::StepTime == std::chrono::milliseconds(2));
  auto now = std::chrono::steady_clock::time_point();
  TFreedMemoryReturn giving({}, StretchCount * BlockBytes, [&now] { return now += std::chrono::milliseconds(1); });
  std::size_t inUse = HeapInUseBytes();
  std::size_t largestStep = 0;
  const bool done = StepThrough(giving, [&](int) {
    const std::size_t after = HeapInUseBytes();
    largestStep = std::max(largestStep, after - std::min(after, inUse));
    inUse = after;
  });
  if (!done)
    ExitWith(false, "the return was not done");
  // Blocks of at most 8 MiB (and the few bytes of the return's thread).
  ExitWith(largestStep < 2 * (8UL << 20) + TFreedMemoryReturn::SmallestBlockBytes,
           "one step took " + std::to_string(largestStep) + " bytes");
}

// What workers allocated and freed goes back with the rest: the program's threads share one heap.
void WorkersFreedMemoryGivenBack() {
  if (!AllocatorTakesSettings())
    KeptInQuarantine(true, GiveBackInSteps);
  PrepareProgramProcess();
  std::vector<std::uintptr_t> stretches;
  std::thread worker([&stretches] { stretches = FreedStretches(StretchCount); });
  worker.join();
  const std::size_t before = ResidentBytes(stretches);
  if (before < StretchCount * BlockBytes / 2)
    ExitWith(false, "only " + std::to_string(before) + " of the worker's freed bytes stayed in memory");
  TFreedMemoryReturn giving;
  if (!StepThrough(giving, [](int) {}))
    ExitWith(false, "the return was not done");
  const std::size_t left = ResidentBytes(stretches);
  ExitWith(left < StretchCount * BlockBytes / 16,
           std::to_string(left) + " of the worker's freed bytes are still in memory");
}

// A heap with nothing free in its middle gives nothing back, and does not grow for the return:
// the block that would have grown it is given back with its growth.
void NoGrowthWithNothingFree() {
  PrepareProgramProcess();
  const std::uintptr_t end = HeapEnd();
  TFreedMemoryReturn giving;
  if (!StepThrough(giving, [](int) {}))
    ExitWith(false, "the return was not done");
  const std::uintptr_t after = HeapEnd();
  ExitWith(after <= end, "the heap grew by " + std::to_string(after - end) + " bytes");
}

// The blocks a return holds go back to the allocator when it is done, and when it is given up
// half-way (a project closed again meanwhile): the stretches serve allocations again without
// the heap growing, and nothing stays in use.
void StretchesReusedAfter(int Steps) {
  PrepareProgramProcess();
  const std::vector<std::uintptr_t> stretches = FreedStretches(StretchCount);
  const std::size_t inUse = HeapInUseBytes();
  {
    TFreedMemoryReturn giving({}, StepBytes);
    for (int i = 0; i < Steps && giving.GiveBackStep(); ++i) {
      while (giving.Dropping())
        std::this_thread::yield();
    }
  }
  // Small freed blocks the allocator caches per thread count as in use: a held block still in use
  // would be no smaller than the smallest the return takes.
  const std::size_t inUseAfter = HeapInUseBytes();
  if (inUseAfter >= inUse + TFreedMemoryReturn::SmallestBlockBytes)
    ExitWith(false, std::to_string(inUseAfter - inUse) + " bytes stayed in use after the return");
  // A little short of the stretches: a few small blocks allocated meanwhile (those of the
  // return's thread among them) may lie in one of them.
  std::array<void*, StretchCount> again{};
  const std::uintptr_t end = HeapEnd();
  for (void*& block : again)
    block = std::malloc(BlockBytes - (64UL << 10));
  const std::uintptr_t endAgain = HeapEnd();
  for (void* block : again)
    std::free(block);
  ExitWith(endAgain == end, "the heap grew by " + std::to_string(endAgain - end) +
                                " bytes for blocks nearly the size of the freed ones");
}

void StretchesReusedAfterTheReturn() { StretchesReusedAfter(StretchCount * 64); }
void StretchesReusedAfterAReturnGivenUp() { StretchesReusedAfter(1); }

// The blocks freed that the main heap has not yet sorted into its bins, as the allocator reports
// them. Written through buffers of the test's own and read back from a file in memory: an
// allocation on the way that the allocator's caches cannot serve would sort them itself.
std::size_t UnsortedBlocks() {
  static char buffer[1 << 13];
  static char text[1 << 16];
  const int file = ::memfd_create("malloc-info", 0);
  FILE* const report = ::fdopen(file, "w+");
  std::setvbuf(report, buffer, _IOFBF, sizeof buffer);
  ::malloc_info(0, report);
  std::fflush(report);
  const ssize_t length = ::pread(file, text, sizeof text, 0);
  std::fclose(report);
  const std::string_view info(text, static_cast<std::size_t>(std::max<ssize_t>(0, length)));
  // The main heap's section comes first; the allocator leaves the line out when the list is empty.
  const std::size_t heapEnd = info.find("</heap>");
  const std::size_t unsorted = info.find("<unsorted ");
  if (unsorted == std::string_view::npos || unsorted > heapEnd)
    return 0;
  const std::size_t count = info.find("count=\"", unsorted);
  return std::strtoul(text + count + 7, nullptr, 10);
}

// A closed project leaves many blocks of many sizes freed between blocks still in use. Sorted a
// step at a time on a clock that moves 5 ms each time it is read while blocks are left to sort (a
// look at an allocator with nothing left takes no time), a step of 10 ms makes one look: no step
// sorts them all at once, the steps together sort every one, and the heap does not grow for them.
// The sanitizer's allocator keeps no such list.
void FreedBlocksSortedInSteps() {
  TFreedBlocksSorting sorting([] {
    static auto now = std::chrono::steady_clock::time_point();
    return now += UnsortedBlocks() > 0 ? std::chrono::milliseconds(5) : std::chrono::milliseconds(0);
  });
  if (!AllocatorTakesSettings())
    ExitWith(!sorting.SortStep() && !sorting.SortStep(), "the sanitizer's allocator was sorted in steps");
  PrepareProgramProcess();
  static_assert(TFreedBlocksSorting::StepTime == std::chrono::milliseconds(10));
  // The report's own few allocations are the allocator's cached ones from here on.
  UnsortedBlocks();
  // More than two of the allocator's looks sort.
  constexpr int Freed = 25000;
  std::vector<void*> freed(Freed);
  std::vector<void*> kept(Freed);
  for (int i = 0; i < Freed; ++i) {
    freed[i] = std::malloc(1040 + static_cast<std::size_t>(i % 32) * 16);
    kept[i] = std::malloc(32);
  }
  for (void* block : freed)
    std::free(block);
  const std::size_t before = UnsortedBlocks();
  if (before < Freed * 9 / 10)
    ExitWith(false, "only " + std::to_string(before) + " of the freed blocks wait to be sorted");
  const std::uintptr_t end = HeapEnd();
  int steps = 1;
  const bool more = sorting.SortStep();
  const std::size_t afterFirst = UnsortedBlocks();
  while (steps < 100 && sorting.SortStep())
    ++steps;
  const std::size_t after = UnsortedBlocks();
  const std::uintptr_t endAfter = HeapEnd();
  for (void* block : kept)
    std::free(block);
  if (!more || afterFirst == 0)
    ExitWith(false, "the first step sorted all but " + std::to_string(afterFirst) + " of " + std::to_string(before) + " blocks");
  if (sorting.SortStep())
    ExitWith(false, "a step sorted more after the sorting was done");
  if (endAfter > end)
    ExitWith(false, "the heap grew by " + std::to_string(endAfter - end) + " bytes");
  ExitWith(after == 0, std::to_string(after) + " blocks were left unsorted after " + std::to_string(steps) + " steps");
}

// The allocator in use is told apart: the sanitized builds' is not the C library's.
void AllocatorTold() {
  ExitWith(AllocatorTakesSettings() != Sanitized,
           std::string("the allocator was taken for ") + (AllocatorTakesSettings() ? "the C library's" : "another"));
}

// The bytes of heap mappings that /proc/self/smaps marks as advised for huge pages ("hg").
std::size_t HugePageAdvisedHeapBytes() {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool heap = false;
  std::size_t size = 0;
  std::size_t advised = 0;
  while (std::getline(smaps, line)) {
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    if (first.find('-') != std::string::npos && first.back() != ':') {
      heap = line.find("[heap]") != std::string::npos;
      const std::size_t dash = first.find('-');
      size = std::stoul(first.substr(dash + 1), nullptr, 16) - std::stoul(first.substr(0, dash), nullptr, 16);
    } else if (heap && first == "VmFlags:") {
      for (std::string flag; fields >> flag;)
        if (flag == "hg")
          advised += size;
    }
  }
  return advised;
}

void HeapStretchAdvised() {
  if (!AllocatorTakesSettings())
    LeftAsItIs();
  PrepareProgramProcess();
  const std::size_t advised = HugePageAdvisedHeapBytes();
  // The stretch starts at the next 2 MiB boundary of the heap: at most one huge page is lost.
  ExitWith(advised >= StartHeapReserveBytes - (2UL << 20),
           "only " + std::to_string(advised) + " bytes of the heap are advised for huge pages");
}

struct TMemoryCase {
  const char* Name;
  void (*Check)();
};

void PrintTo(const TMemoryCase& Case, std::ostream* Out) { *Out << Case.Name; }

class ProgramProcessMemory : public ::testing::TestWithParam<TMemoryCase> {};

TEST_P(ProgramProcessMemory, Holds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(GetParam().Check(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Settings, ProgramProcessMemory,
                         ::testing::Values(
                             // A picture-sized block is no fresh mapping, faulted in page by page.
                             TMemoryCase{"BlockFromTheHeap", BlockFromTheHeap},
                             // Freed memory is kept for the start's next wave of allocations.
                             TMemoryCase{"FreedBlockStays", FreedBlockStays},
                             // The start fills its heap at one fault per huge page.
                             TMemoryCase{"HeapStretchAdvised", HeapStretchAdvised},
                             // What a closed project freed goes back to the system.
                             TMemoryCase{"FreedMemoryGivenBack", FreedMemoryGivenBack},
                             // A closed project's freed memory goes back while the window answers.
                             TMemoryCase{"FreedMemoryGivenBackInSteps", FreedMemoryGivenBackInSteps},
                             // What a return holds meanwhile is the allocator's again afterwards.
                             TMemoryCase{"StretchesReusedAfterTheReturn", StretchesReusedAfterTheReturn},
                             TMemoryCase{"StretchesReusedAfterAReturnGivenUp", StretchesReusedAfterAReturnGivenUp},
                             // No step of the return holds the window's thread long.
                             TMemoryCase{"StepEndsWhenItsTimeIsUp", StepEndsWhenItsTimeIsUp},
                             // What workers freed goes back too.
                             TMemoryCase{"WorkersFreedMemoryGivenBack", WorkersFreedMemoryGivenBack},
                             // A return never makes the heap larger.
                             TMemoryCase{"NoGrowthWithNothingFree", NoGrowthWithNothingFree},
                             // What a close freed is sorted for the allocator's next use while the window answers.
                             TMemoryCase{"FreedBlocksSortedInSteps", FreedBlocksSortedInSteps},
                             // The settings go only to the allocator that takes them.
                             TMemoryCase{"AllocatorTold", AllocatorTold}),
                         [](const ::testing::TestParamInfo<TMemoryCase>& Info) {
                           return std::string(Info.param.Name);
                         });

} // namespace
} // namespace fp
