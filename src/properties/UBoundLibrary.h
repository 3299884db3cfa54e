#pragma once
// A property library bound at run time: the shared object loaded from a file, with the addresses
// of the entry points the adapter calls, found by name. A library that lacks one of them is not
// used at all, so that no call can ever reach a missing entry point.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fp {

class TBoundLibrary {
public:
  // Loads FileName and looks up every name of Names. Nothing (and the library released again)
  // when the file is missing, cannot be loaded or lacks one of the names. A file that replaced one
  // loaded before is loaded itself, even where the system kept the old library in the process.
  static std::unique_ptr<TBoundLibrary> Bind(const std::string& FileName, std::span<const char* const> Names);
  ~TBoundLibrary();
  TBoundLibrary(const TBoundLibrary&) = delete;
  TBoundLibrary& operator=(const TBoundLibrary&) = delete;

  // The entry point at the position of Which in the names given to Bind, as a function of type Fn.
  template <class Fn, class E>
  Fn Entry(E Which) const {
    return reinterpret_cast<Fn>(FEntries[static_cast<std::size_t>(Which)]);
  }

private:
  TBoundLibrary() = default;

  void* FHandle = nullptr;
  std::vector<void*> FEntries;
};

} // namespace fp
