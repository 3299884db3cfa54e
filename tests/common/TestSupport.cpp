/*
 * Locates files of the build and the source tree, makes scratch folders, and reads and writes
 * whole files as bytes. Both root folders are compiled in as macros. The look-ups of single files
 * check that the file is there and throw with its path, so a test stops at the cause and not at a
 * later empty read.
 */
#include "common/TestSupport.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fp::test {

std::filesystem::path ProgramFolder() { return FP_TEST_PROGRAM_DIR; }

std::filesystem::path BuiltFile(const std::string& Name) {
  const std::filesystem::path file = ProgramFolder() / Name;
  // With an error code, a path that cannot be examined counts as absent and gets the same message.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec))
    throw std::runtime_error("the build has not written " + file.string());
  return file;
}

std::filesystem::path SourceFolder() { return FP_TEST_SOURCE_DIR; }

std::filesystem::path FluidReferenceTable(const std::string& Fluid) {
  const std::filesystem::path file = SourceFolder() / "tests" / "reference" / "fluids" / (Fluid + ".csv");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw std::runtime_error("the reference table " + file.string() + " is missing");
  return file;
}

TempDir::TempDir() {
  std::random_device rd;
  std::mt19937_64 gen(rd());
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("fp-test-" + std::to_string(gen()));
    std::error_code ec;
    // False when the folder already exists, so a name in use leads to another number and is never
    // shared. The bound of 100 ends the loop where nothing can be created.
    if (std::filesystem::create_directory(candidate, ec)) {
      FPath = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder under " + base.string());
}

TempDir::~TempDir() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(FPath, ec);
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + file.string());
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace fp::test
