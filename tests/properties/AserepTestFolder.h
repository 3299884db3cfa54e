#pragma once
// A scratch program folder for the tests of the property adapter and the wrappers: a copy of a
// stand-in property library (complete, lacking one entry point, a file that is no library, or
// none) and a fluid folder
// with the fluid files a test writes. The program folder points there while the object lives.
//
// The stand-in reads a few invented constants per fluid from its fluid file; its entry points can
// be called directly, so that a test compares what the adapter answers with what the library
// answers for the same question.

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/TestSupport.h"

namespace fp::test {

enum class TFakeLibrary { None, Complete, Incomplete, Damaged };

// Fluid files of the stand-in (constants loosely like the real refrigerants).
extern const char* const FakeR134a;
extern const char* const FakeR404A; // with a glide of 0.7 K
extern const char* const FakeR1234zeE;

class TAserepTestFolder {
public:
  explicit TAserepTestFolder(TFakeLibrary Library);
  ~TAserepTestFolder();
  TAserepTestFolder(const TAserepTestFolder&) = delete;
  TAserepTestFolder& operator=(const TAserepTestFolder&) = delete;

  // Writes AserepFluids/<FileName>.
  void AddFluid(const std::string& FileName, const std::string& Contents) const;
  // The three fluids above as R134a.ref, R404A.ref and R1234zeE.ref.
  void AddStandardFluids() const;

  const std::filesystem::path& Path() const { return FDir.Path(); }
  std::filesystem::path LibraryFile() const;
  std::filesystem::path FluidFolder() const;

  // What the loaded stand-in has seen: entry-point calls so far, and the folder it was last
  // given. -1 and "" while no adapter has it loaded.
  int LibraryCalls() const;
  std::string LibraryFluidFolder() const;

  // One entry point of the loaded stand-in, called directly with a name.
  double Call(const char* Entry, const std::string& Name) const;
  double Call(const char* Entry, const std::string& Name, double X) const;
  double Call(const char* Entry, const std::string& Name, double X, double Y) const;

private:
  // The entry point of the stand-in as loaded by the adapter (nullptr when it is not loaded).
  void* Symbol(const char* Entry) const;

  TempDir FDir;
};

} // namespace fp::test
