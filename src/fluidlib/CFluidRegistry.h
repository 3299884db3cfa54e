#pragma once
// The fluids the library knows: the folder of fluid files and every fluid read from it, each file
// read once on first use. Setting the same folder again costs nothing; a new folder starts afresh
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
  const TFluid* FindSlow(const std::string& name, int& rc);

  std::mutex FLock;
  std::string FFolder;
  bool FFolderExists = false;
  std::atomic<std::uint64_t> FGeneration{1};
  std::map<std::string, const TFluid*> FByName; // lower-case name -> fluid, nullptr when unknown
  std::vector<std::unique_ptr<TFluid>> FAll;
};

} // namespace frostprops
