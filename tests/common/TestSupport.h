#pragma once
// Shared test helpers: where the built program folder and the reference data lie, and scratch
// folders that vanish with the test.

#include <filesystem>
#include <string>

namespace fp::test {

// The program folder of this build (executable, property library, fluid files, databases).
std::filesystem::path ProgramFolder();

// The reference property table of a refrigerant (tests/reference/fluids/<Fluid>.csv); throws,
// naming the file, when it is missing.
std::filesystem::path FluidReferenceTable(const std::string& Fluid);

// A file the build writes into the program folder (a database, the property library); throws,
// naming it, when the build has not written it.
std::filesystem::path BuiltFile(const std::string& Name);

// Makes the process-wide property service the one start-up makes: over the property library of
// the build's program folder (which becomes the program folder), on its default equation set,
// with no wrapper left over. A service already in that state is kept, since each new one loads
// the library and its fluid files again; any other is ended and made anew. Fixtures that need
// real properties from the process-wide service call it first.
void UseProgramFolderPropertyService();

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
