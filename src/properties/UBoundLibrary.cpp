#include "properties/UBoundLibrary.h"

#include <dlfcn.h>

#include "properties/UFloatGuard.h"

namespace fp {

std::unique_ptr<TBoundLibrary> TBoundLibrary::Bind(const std::string& FileName, std::span<const char* const> Names) {
  std::unique_ptr<TBoundLibrary> library(new TBoundLibrary);
  {
    // Loading runs the library's initialisers; their arithmetic is not the caller's.
    TFloatFlagsScope scope;
    library->FHandle = ::dlopen(FileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (library->FHandle == nullptr)
    return nullptr;
  library->FEntries.reserve(Names.size());
  for (const char* name : Names) {
    void* entry = ::dlsym(library->FHandle, name);
    if (entry == nullptr)
      return nullptr; // an incomplete or outdated library: released with the object
    library->FEntries.push_back(entry);
  }
  return library;
}

TBoundLibrary::~TBoundLibrary() {
  if (FHandle != nullptr)
    ::dlclose(FHandle);
}

} // namespace fp
