#include "app/UProcessMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace fp {

namespace {

constexpr std::uintptr_t HugePageBytes = 2UL << 20;

// The settings of a prepared process (see PrepareProgramProcess).
constexpr int MmapThresholdBytes = 32 << 20;
constexpr int TopPadBytes = 4 << 20;
constexpr int TrimThresholdBytes = 64 << 20;

// The largest block a step takes: well below the mapping threshold set below, so that it comes
// from the heap and not from a mapping of its own.
constexpr std::size_t LargestBlockBytes = 8UL << 20;

// The most blocks a return holds (room for their list is reserved, and takes memory only as it
// is filled): 8 GiB at least.
constexpr std::size_t MostBlocks = 1UL << 20;

// The allocator trims the top of its heap only when a freed block of at least this size reaches it.
constexpr std::size_t TrimmingFreeBytes = 64UL << 10;

std::atomic<bool> gPrepared{false};

// The pages wholly inside [At, At + Bytes) leave memory; read again they are zeros.
void DropPages(void* At, std::size_t Bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto from = (reinterpret_cast<std::uintptr_t>(At) + page - 1) & ~(page - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(At) + Bytes) & ~(page - 1);
  if (to > from)
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

// Block was the heap's newest stretch, for which it grew: freed with the heap's top trimmed to
// nothing, so that the heap ends no higher than before. A freed block too small to make the
// allocator trim is followed by one that is not (it comes from the top: no free stretch of the
// smaller size was left either).
void FreeGrowth(void* Block, std::size_t Bytes) {
  const bool prepared = gPrepared.load();
  if (prepared) {
    mallopt(M_TOP_PAD, 0);
    mallopt(M_TRIM_THRESHOLD, 0);
  }
  std::free(Block);
  if (Bytes < TrimmingFreeBytes) {
    void* volatile trimming = std::malloc(TrimmingFreeBytes);
    std::free(trimming);
  }
  if (prepared) {
    mallopt(M_TOP_PAD, TopPadBytes);
    mallopt(M_TRIM_THRESHOLD, TrimThresholdBytes);
  }
}

} // namespace

bool AllocatorTakesSettings() {
  // The C library's allocator answers 1 for a setting it takes; the sanitizers' allocator takes
  // none and answers 0 or -1. The setting asked is the C library's default.
  static const bool takes = mallopt(M_ARENA_TEST, sizeof(void*) == 4 ? 2 : 8) == 1;
  return takes;
}

void PrepareProgramProcess() {
  if (!AllocatorTakesSettings())
    return;
  // Blocks of up to 32 MiB (the window's backing store, pictures, report pages) come from the
  // heap instead of mappings of their own: every fresh mapping is paid again page by page in
  // faults, and each is unmapped when freed. The heap grows 4 MiB at a time and returns memory
  // only when 64 MiB lie free at its top: the start allocates and frees in waves, and memory
  // trimmed away would be faulted in again moments later.
  mallopt(M_MMAP_THRESHOLD, MmapThresholdBytes);
  mallopt(M_TOP_PAD, TopPadBytes);
  mallopt(M_TRIM_THRESHOLD, TrimThresholdBytes);
  // One heap for every thread: the allocator would otherwise give each worker (an export, the
  // pages of a PDF) a heap of its own, which it never trims and a return does not reach. The
  // workers allocate little next to the window's thread, and mostly from their own caches.
  mallopt(M_ARENA_MAX, 1);
  gPrepared = true;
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

void GiveBackFreedMemory() {
  if (AllocatorTakesSettings())
    ::malloc_trim(0);
}

// A look into the allocator: a block of this size is not among those a window frees, so that no
// freed block fits it exactly and stops the look early (the allocator hands an exact fit at once).
// It lies in the range the allocator sorts its list for, well below the mapping threshold.
constexpr std::size_t SortingLookBytes = (67UL << 10) + 40;

TFreedBlocksSorting::TFreedBlocksSorting(TClock Clock) : FClock(std::move(Clock)) {}

bool TFreedBlocksSorting::SortStep() {
  if (FDone)
    return false;
  if (!AllocatorTakesSettings()) {
    FDone = true;
    return false;
  }
  const auto start = FClock();
  for (;;) {
    const auto lookStart = FClock();
    auto* const end = static_cast<char*>(::sbrk(0));
    void* const look = std::malloc(SortingLookBytes);
    // The look grew the heap only when no free stretch could hold it: that growth goes back.
    if (look != nullptr && ::sbrk(0) != end)
      FreeGrowth(look, SortingLookBytes);
    else
      std::free(look);
    const auto now = FClock();
    if (now - lookStart < QuickLook) {
      FDone = true;
      return false;
    }
    if (now - start >= StepTime)
      return true;
  }
}

TFreedMemoryReturn::TFreedMemoryReturn(std::function<void()> Dropped, std::size_t StepBytes, TClock Clock)
    : FDropped(std::move(Dropped)), FStepBytes(StepBytes), FClock(std::move(Clock)), FBlockBytes(LargestBlockBytes) {}

TFreedMemoryReturn::~TFreedMemoryReturn() {
  if (FDropper.joinable()) {
    {
      const std::lock_guard<std::mutex> lock(FLock);
      FStop = true;
    }
    FHandedOver.notify_one();
    FDropper.join();
  }
  for (std::size_t i = FReleased; i < FCount; ++i)
    std::free(FHeld[i].At);
  if (FHeld != nullptr)
    ::munmap(FHeld, FCapacity * sizeof(TBlock));
}

bool TFreedMemoryReturn::Dropping() const {
  const std::lock_guard<std::mutex> lock(FLock);
  return FDroppedUpTo < FHanded;
}

bool TFreedMemoryReturn::GiveBackStep() {
  if (!AllocatorTakesSettings())
    return false;
  if (Dropping())
    return true;
  // The thread is started before the first block is taken: the little it allocates (and keeps
  // while its stack is cached) then lies at the edge of a free stretch, not between two blocks.
  if (!FDropper.joinable())
    FDropper = std::thread([this] { DropHandedBlocks(); });
  const auto start = FClock();
  if (!FTaken) {
    FTaken = !TakeBlocks(start);
    // More to take, or the last blocks' pages still being dropped: their turn comes next.
    if (!FTaken || Dropping())
      return true;
  }
  return ReleaseHeld(start);
}

bool TFreedMemoryReturn::TakeBlocks(std::chrono::steady_clock::time_point Start) {
  if (FHeld == nullptr) {
    void* const list = ::mmap(nullptr, MostBlocks * sizeof(TBlock), PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (list == MAP_FAILED)
      return false;
    FHeld = static_cast<TBlock*>(list);
    FCapacity = MostBlocks;
  }
  const std::size_t first = FCount;
  std::size_t bytes = 0;
  while (FBlockBytes >= SmallestBlockBytes && bytes < FStepBytes && FCount < FCapacity) {
    if (FCount > first && FClock() - Start >= StepTime)
      break;
    // A block the allocator could only give by growing the heap means no free stretch of this
    // size is left: the heap's end moves only then (the top's free memory, taken before that,
    // is given back like any other stretch). A block beyond the heap's end is a mapping of its
    // own, which holds no freed memory either.
    auto* const end = static_cast<char*>(::sbrk(0));
    auto* const block = static_cast<char*>(std::malloc(FBlockBytes));
    if (block != nullptr && ::sbrk(0) != end) {
      FreeGrowth(block, FBlockBytes);
      FBlockBytes /= 4;
      continue;
    }
    if (block == nullptr || block + FBlockBytes > end) {
      std::free(block);
      FBlockBytes /= 4;
      continue;
    }
    FHeld[FCount++] = {block, FBlockBytes};
    bytes += FBlockBytes;
  }
  if (FCount > first) {
    {
      const std::lock_guard<std::mutex> lock(FLock);
      FHanded = FCount;
    }
    FHandedOver.notify_one();
  }
  return FBlockBytes >= SmallestBlockBytes && FCount < FCapacity;
}

bool TFreedMemoryReturn::ReleaseHeld(std::chrono::steady_clock::time_point Start) {
  // Freeing is quick next to dropping pages, but a large return holds tens of thousands of blocks.
  for (std::size_t done = 0; FReleased < FCount; ++done) {
    if (done > 0 && done % 256 == 0 && FClock() - Start >= StepTime)
      return true;
    std::free(FHeld[FReleased++].At);
  }
  return false;
}

void TFreedMemoryReturn::DropHandedBlocks() {
  std::unique_lock<std::mutex> lock(FLock);
  while (true) {
    FHandedOver.wait(lock, [this] { return FStop || FDroppedUpTo < FHanded; });
    if (FStop)
      return;
    // The blocks before FHanded are the owner's no more until they are dropped.
    const std::size_t from = FDroppedUpTo;
    const std::size_t to = FHanded;
    lock.unlock();
    for (std::size_t i = from; i < to; ++i)
      DropPages(FHeld[i].At, FHeld[i].Bytes);
    lock.lock();
    FDroppedUpTo = to;
    if (FStop)
      return;
    lock.unlock();
    if (FDropped)
      FDropped();
    lock.lock();
  }
}

} // namespace fp
