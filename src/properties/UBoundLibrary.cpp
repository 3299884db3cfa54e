#include "properties/UBoundLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "properties/UFloatGuard.h"

namespace fp {

namespace {

// The file a path names: device and inode.
struct TFileId {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const TFileId&) const = default;
};

bool FileIdOf(const std::string& FileName, TFileId& Id) {
  struct stat st {};
  if (::stat(FileName.c_str(), &st) != 0)
    return false;
  Id = {st.st_dev, st.st_ino};
  return true;
}

// The file each library was loaded from under its own name. A library the system cannot unload
// (a C++ library with unique symbols, one linked "nodelete") stays in the process after it is
// released, and loading the same name again returns it, not the file that now lies there.
std::mutex GLoadedLock;
std::map<std::string, TFileId> GLoadedFrom;

// Loads FileName through a symbolic link of a name of its own in a private temporary folder, so
// that the system opens the file now at FileName instead of the image it holds under that name.
void* OpenUnderOwnName(const std::string& FileName, int Flags) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec)
    return nullptr;
  std::string pattern = (base / "frostplanner-library-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    return nullptr;
  const std::filesystem::path folder(pattern);
  const std::filesystem::path alias = folder / std::filesystem::path(FileName).filename();
  void* handle = nullptr;
  std::filesystem::create_symlink(std::filesystem::absolute(FileName, ec), alias, ec);
  if (!ec)
    handle = ::dlopen(alias.c_str(), Flags);
  std::filesystem::remove_all(folder, ec);
  return handle;
}

// Opens FileName; a library left in the process from an earlier file of that name is passed by.
void* Open(const std::string& FileName, int Flags) {
  if (FileName.find('/') == std::string::npos)
    return ::dlopen(FileName.c_str(), Flags); // a library of the system's search path
  TFileId current;
  if (!FileIdOf(FileName, current))
    return nullptr; // no file, whatever the process may still hold under that name
  std::lock_guard<std::mutex> lock(GLoadedLock);
  bool stale = false;
  if (void* held = ::dlopen(FileName.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    auto it = GLoadedFrom.find(FileName);
    stale = it != GLoadedFrom.end() && !(it->second == current);
    ::dlclose(held);
  }
  if (stale)
    return OpenUnderOwnName(FileName, Flags);
  void* handle = ::dlopen(FileName.c_str(), Flags);
  if (handle != nullptr)
    GLoadedFrom[FileName] = current;
  return handle;
}

} // namespace

std::unique_ptr<TBoundLibrary> TBoundLibrary::Bind(const std::string& FileName, std::span<const char* const> Names) {
  std::unique_ptr<TBoundLibrary> library(new TBoundLibrary);
  {
    // Loading runs the library's initialisers; their arithmetic is not the caller's.
    TFloatFlagsScope scope;
    library->FHandle = Open(FileName, RTLD_NOW | RTLD_LOCAL);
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
