#include "LoadedLibrary.h"

#include <dlfcn.h>

namespace fp::test {

bool LibraryIsLoaded(const std::filesystem::path& File) {
  void* handle = ::dlopen(File.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr)
    return false;
  ::dlclose(handle);
  return true;
}

void* LoadedSymbol(const std::filesystem::path& File, const char* Name) {
  // RTLD_NOLOAD finds the copy the adapter loaded without loading it.
  void* handle = ::dlopen(File.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr)
    return nullptr;
  void* symbol = ::dlsym(handle, Name);
  ::dlclose(handle);
  return symbol;
}

} // namespace fp::test
