#include "app/UProcessMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace fp {

namespace {

constexpr std::uintptr_t HugePageBytes = 2UL << 20;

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

} // namespace fp
