#pragma once
// Shared test helpers: where the built program folder and the reference data lie, and scratch
// folders that vanish with the test.

#include <filesystem>
#include <string>

namespace fp::test {

// The program folder of this build (executable, property library, fluid files, databases).
std::filesystem::path ProgramFolder();

// The folder of published reference data next to the checkout, or an empty path when it is
// absent; the environment variable FP_SHARED_DIR overrides the configured place.
std::filesystem::path SharedDataFolder();

// The root of the source tree (for committed data files that tests read).
std::filesystem::path SourceFolder();

// A fresh, empty folder under the system's temporary folder, removed with everything in it when
// the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::filesystem::path operator/(const std::string& name) const { return FPath / name; }

private:
  std::filesystem::path FPath;
};

// Writes bytes to a file, replacing it.
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);
// Reads a whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

} // namespace fp::test
