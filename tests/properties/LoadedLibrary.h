#pragma once
// What the tests see of a stand-in library an adapter has loaded: whether it is loaded, and its
// entry points (shared with the adapter's copy, so that counters and records are the adapter's).

#include <filesystem>

namespace fp::test {

// True while the process holds the library loaded from File.
bool LibraryIsLoaded(const std::filesystem::path& File);
// The entry point Name of the library loaded from File; nullptr when it is not loaded. Never
// loads the library itself.
void* LoadedSymbol(const std::filesystem::path& File, const char* Name);

} // namespace fp::test
