#pragma once
// The fluids the library knows: the folder of fluid files and every fluid read from it, each file
// read once on first use (set up outside the lock, so any number of threads may ask at once). Setting the same folder again costs nothing; a new folder starts afresh
// (fluids already handed out stay valid until the library is unloaded).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CFluid.h"

namespace frostprops {

class TFluidRegistry {
public:
  static TFluidRegistry& Instance();

  // Returns 0, or an error code when the folder name is unusable or no folder.
  int SetFolder(const char* folder);
  // The fluid of that name, or nullptr with the error code in rc.
  const TFluid* Find(const char* name, int& rc);

private:
  // Notes the fluid found as this thread's last one and sets rc.
  const TFluid* Remembered(const char* name, std::uint64_t generation, const TFluid* fluid, int& rc);
  // Reads and sets up the fluid of that name from the folder; nullptr when there is none or its
  // file is damaged.
  static std::unique_ptr<TFluid> ReadFluid(const std::string& folder, const std::string& name, const std::string& key);

  std::mutex FLock;
  std::string FFolder;
  bool FFolderExists = false;
  std::atomic<std::uint64_t> FGeneration{1};
  std::map<std::string, const TFluid*> FByName; // lower-case name -> fluid, nullptr when unknown
  std::vector<std::unique_ptr<TFluid>> FAll;
};

} // namespace frostprops
