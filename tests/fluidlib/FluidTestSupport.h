#pragma once
// Helpers of the property-library tests: the fluid folder of the built program and a guard that
// points the library at it (or at a test folder) for the duration of a test.

#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "fluidlib/frostprops.h"

namespace fp::test {

constexpr double kMissing = -1e301;

inline std::filesystem::path FluidFolder() { return ProgramFolder() / "AserepFluids"; }

// Points the library at a folder and back at the program's fluid folder afterwards.
class TFluidFolderScope {
public:
  explicit TFluidFolderScope(const std::filesystem::path& folder = FluidFolder()) { ILK_Set_Fluids(folder.c_str()); }
  ~TFluidFolderScope() { ILK_Set_Fluids(FluidFolder().c_str()); }
  TFluidFolderScope(const TFluidFolderScope&) = delete;
  TFluidFolderScope& operator=(const TFluidFolderScope&) = delete;
};

} // namespace fp::test
