#include "app/UProcessMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace fp {

namespace {

constexpr std::uintptr_t HugePageBytes = 2UL << 20;

// The largest block a step takes: well below the mapping threshold set below, so that it comes
// from the heap and not from a mapping of its own.
constexpr std::size_t LargestBlockBytes = 8UL << 20;

// The pages wholly inside [At, At + Bytes) leave memory; read again they are zeros.
void DropPages(void* At, std::size_t Bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto from = (reinterpret_cast<std::uintptr_t>(At) + page - 1) & ~(page - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(At) + Bytes) & ~(page - 1);
  if (to > from)
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

} // namespace

void PrepareProgramProcess() {
  // Blocks of up to 32 MiB (the window's backing store, pictures, report pages) come from the
  // heap instead of mappings of their own: every fresh mapping is paid again page by page in
  // faults, and each is unmapped when freed. The heap grows 4 MiB at a time and returns memory
  // only when 64 MiB lie free at its top: the start allocates and frees in waves, and memory
  // trimmed away would be faulted in again moments later.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TOP_PAD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // The heap's next stretch is made now and handed to the kernel as huge-page memory: the start
  // fills it at one fault per 2 MiB instead of one per 4 KiB page, which takes about half of the
  // start's page faults away. Only the 2 MiB pieces actually touched take memory. Where the kernel
  // has no huge pages the advice is ignored and the heap works as before.
  auto* const before = static_cast<char*>(::sbrk(0));
  void* volatile stretch = std::malloc(StartHeapReserveBytes);
  std::free(stretch);
  const auto from = (reinterpret_cast<std::uintptr_t>(before) + HugePageBytes - 1) & ~(HugePageBytes - 1);
  const auto to = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  if (to > from)
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void GiveBackFreedMemory() { ::malloc_trim(0); }

TFreedMemoryReturn::TFreedMemoryReturn(std::size_t StepBytes)
    : FStepBytes(StepBytes), FBlockBytes(LargestBlockBytes) {}

TFreedMemoryReturn::~TFreedMemoryReturn() { ReleaseHeld(); }

bool TFreedMemoryReturn::GiveBackStep() {
  std::size_t taken = 0;
  while (!Done() && taken < FStepBytes) {
    // A block the allocator could only give by growing the heap means no free stretch of this
    // size is left: the heap's end moves only then (the top's free memory, taken before that,
    // is given back like any other stretch). A block beyond the heap's end is a mapping of its
    // own, which holds no freed memory either.
    auto* const end = static_cast<char*>(::sbrk(0));
    auto* const block = static_cast<char*>(std::malloc(FBlockBytes));
    if (block == nullptr || ::sbrk(0) != end || block + FBlockBytes > end) {
      std::free(block);
      FBlockBytes /= 4;
      continue;
    }
    FHeld.push_back(block);
    DropPages(block, FBlockBytes);
    taken += FBlockBytes;
  }
  if (!Done())
    return true;
  ReleaseHeld();
  return false;
}

void TFreedMemoryReturn::ReleaseHeld() {
  for (void* block : FHeld)
    std::free(block);
  FHeld.clear();
  FHeld.shrink_to_fit();
}

} // namespace fp
