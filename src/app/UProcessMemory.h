#pragma once
// How the program's process keeps its memory: the allocator's settings for a desktop program that
// builds its whole window at the start and keeps most of what it builds for the session.

namespace fp {

// The size of the heap's first stretch, given to the kernel as huge-page memory.
inline constexpr unsigned long StartHeapReserveBytes = 8UL << 20;

// Sets up the memory allocator. The entry routine calls it first, before anything else of the
// program allocates; the start benchmark's program calls it in the same place.
void PrepareProgramProcess();

// Hands the memory the allocator holds free (in the middle of the heap as at its top, in every
// thread's arena) back to the system: after a large piece of work, such as a closed project, whose
// memory the settings above would otherwise keep at its peak.
void GiveBackFreedMemory();

} // namespace fp
