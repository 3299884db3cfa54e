#include "CFluidRegistry.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "frostprops.h"

namespace frostprops {

namespace {

std::string Lower(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A name that can only mean a file directly in the fluid folder.
bool UsableName(const char* name) {
  if (name == nullptr || *name == '\0')
    return false;
  std::size_t n = std::strlen(name);
  if (n >= ILK_TEXT_SIZE || name[0] == '.')
    return false;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 32 || c == '/' || c == '\\' || c == ':')
      return false;
  }
  return true;
}

// The last fluid found on this thread, so that the usual run of calls for one refrigerant does
// not take the lock.
struct TLastFound {
  std::uint64_t Generation = 0;
  char Name[ILK_TEXT_SIZE] = {};
  const TFluid* Fluid = nullptr;
};
thread_local TLastFound tLast;

} // namespace

TFluidRegistry& TFluidRegistry::Instance() {
  static TFluidRegistry registry;
  return registry;
}

int TFluidRegistry::SetFolder(const char* folder) {
  if (folder == nullptr || std::strlen(folder) >= ILK_TEXT_SIZE)
    return ILK_ERR_ARGUMENT;
  std::lock_guard<std::mutex> lock(FLock);
  if (FFolder != folder) {
    FFolder = folder;
    FByName.clear();
    FGeneration.fetch_add(1, std::memory_order_acq_rel);
    std::error_code ec;
    FFolderExists = std::filesystem::is_directory(FFolder, ec);
  }
  return FFolderExists ? ILK_OK : ILK_ERR_ARGUMENT;
}

const TFluid* TFluidRegistry::Find(const char* name, int& rc) {
  if (!UsableName(name)) {
    rc = ILK_ERR_UNKNOWN_FLUID;
    return nullptr;
  }
  std::uint64_t generation = FGeneration.load(std::memory_order_acquire);
  if (tLast.Fluid != nullptr && tLast.Generation == generation && std::strcmp(tLast.Name, name) == 0) {
    rc = ILK_OK;
    return tLast.Fluid;
  }
  const std::string key = Lower(name);
  std::string folder;
  {
    std::lock_guard<std::mutex> lock(FLock);
    generation = FGeneration.load(std::memory_order_acquire);
    if (auto it = FByName.find(key); it != FByName.end())
      return Remembered(name, generation, it->second, rc);
    folder = FFolder;
  }
  // A fluid's set-up (a blend's saturation curves above all) takes tens of milliseconds: it runs
  // outside the lock, so that a thread preparing one fluid never holds up another asking for a
  // fluid already read. Two threads setting up the same fluid at once keep the first one made.
  std::unique_ptr<TFluid> made = ReadFluid(folder, name, key);
  std::lock_guard<std::mutex> lock(FLock);
  // Every fluid made is kept until the library is unloaded, also one that lost the race or whose
  // folder changed meanwhile: the threads' last states are known by the fluid's address, which a
  // fluid made later at the same address would otherwise inherit.
  const TFluid* fluid = made.get();
  if (made)
    FAll.push_back(std::move(made));
  if (FGeneration.load(std::memory_order_acquire) != generation) {
    // The caller asked of the old folder and gets its fluid; the new folder's list does not
    // learn of it.
    rc = fluid ? ILK_OK : ILK_ERR_UNKNOWN_FLUID;
    return fluid;
  }
  auto it = FByName.try_emplace(key, fluid).first;
  return Remembered(name, generation, it->second, rc);
}

const TFluid* TFluidRegistry::Remembered(const char* name, std::uint64_t generation, const TFluid* fluid, int& rc) {
  rc = fluid ? ILK_OK : ILK_ERR_UNKNOWN_FLUID;
  if (fluid != nullptr) {
    tLast.Generation = generation;
    std::strcpy(tLast.Name, name);
    tLast.Fluid = fluid;
  }
  return fluid;
}

std::unique_ptr<TFluid> TFluidRegistry::ReadFluid(const std::string& folder, const std::string& name,
                                                  const std::string& key) {
  if (folder.empty())
    return nullptr;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path file = fs::path(folder) / (name + ".ref");
  if (!fs::is_regular_file(file, ec)) {
    // The names of refrigerants are compared without regard to case.
    file.clear();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& candidate = it->path();
      if (Lower(candidate.extension().string()) == ".ref" && Lower(candidate.stem().string()) == key &&
          it->is_regular_file(ec)) {
        file = candidate;
        break;
      }
    }
  }
  if (file.empty())
    return nullptr;
  try {
    return std::make_unique<TFluid>(ReadFluidFile(file.string()));
  } catch (const std::exception&) {
    return nullptr; // a damaged file offers no fluid
  }
}

} // namespace frostprops
