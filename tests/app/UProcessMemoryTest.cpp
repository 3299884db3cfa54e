// The allocator's settings of the program's process: large blocks from the heap, freed memory
// kept for the next allocation until it is given back, and the heap's first stretch advised as
// huge-page memory. The
// settings hold for the whole process, so each case runs in a fresh process of its own.

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/UProcessMemory.h"

namespace fp {
namespace {

// Larger than any block the test program frees before the case, so that glibc's own sliding
// mapping threshold has not reached it.
constexpr std::size_t BlockBytes = 16UL << 20;

std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); }

[[noreturn]] void ExitWith(bool Held, const std::string& Otherwise) {
  if (!Held)
    std::cerr << Otherwise << '\n';
  std::exit(Held ? 0 : 1);
}

void BlockFromTheHeap() {
  PrepareProgramProcess();
  const std::size_t mappedBefore = mallinfo2().hblks;
  void* volatile block = std::malloc(BlockBytes);
  const std::size_t mappedAfter = mallinfo2().hblks;
  std::free(block);
  ExitWith(mappedAfter == mappedBefore, "a block of 16 MiB got a mapping of its own");
}

void FreedBlockStays() {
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
                             TMemoryCase{"FreedMemoryGivenBack", FreedMemoryGivenBack}),
                         [](const ::testing::TestParamInfo<TMemoryCase>& Info) {
                           return std::string(Info.param.Name);
                         });

} // namespace
} // namespace fp
