#pragma once
// A scratch REFPROP folder for the tests of the REFPROP calculator and the wrappers: a copy of a
// stand-in library (complete, lacking one entry point - also in a build the system cannot unload -,
// a file that is no library, or none) with
// its "Fluids" and "Mixtures" folders. RefpropPath() points there while the object lives.
//
// The stand-in reads a few invented constants from the fluid and mixture files a test writes
// (see fakerefprop/FakeRefprop.cpp); it counts its calls and answers its own quantities in molar
// units, so that a test compares what the calculator answers in SI with what the library says.

#include <filesystem>
#include <string>

#include "common/TestSupport.h"

namespace fp::test {

enum class TFakeRefprop { None, Complete, Incomplete, IncompleteKept, Damaged };

// Fluid files of the stand-in: a pure refrigerant and a three-component blend with a glide.
extern const char* const FakeRefpropR134a;
extern const char* const FakeRefpropPropane;
extern const char* const FakeRefpropR407C;

class TRefpropTestFolder {
public:
  explicit TRefpropTestFolder(TFakeRefprop Library);
  ~TRefpropTestFolder();
  TRefpropTestFolder(const TRefpropTestFolder&) = delete;
  TRefpropTestFolder& operator=(const TRefpropTestFolder&) = delete;

  // Puts another stand-in in place of the library file as an installer does: a new file renamed
  // over the old one, which a process that has the old one loaded keeps unchanged.
  void ReplaceLibrary(TFakeRefprop Library) const;
  // Writes Fluids/<FileName> or Mixtures/<FileName>.
  void AddFluid(const std::string& FileName, const std::string& Contents) const;
  void AddMixture(const std::string& FileName, const std::string& Contents) const;
  // R134a.fld, Propane.fld and R407C.mix.
  void AddStandardFluids() const;

  const std::filesystem::path& Path() const { return FDir.Path(); }
  std::filesystem::path LibraryFile() const;
  std::filesystem::path FluidFolder() const;
  std::filesystem::path MixtureFolder() const;

  // True while a library loaded from this folder is in the process.
  bool LibraryLoaded() const;
  // Calls of one entry point of the loaded stand-in (all calls for nullptr); -1 when it is not
  // loaded.
  int Calls(const char* Entry = nullptr) const;
  // The file and reference state of the stand-in's last set-up.
  std::string LastSetupFile() const;
  std::string LastReference() const;
  std::string LastCoefFile() const;
  // One quantity of the fluid set up, in the library's units (FakeRefprop_Eval).
  double Eval(const char* What, double A, double B = 0.0, int Kph = 0) const;

private:
  void* Symbol(const char* Name) const;
  std::string Text(const char* Hook) const;

  TempDir FDir;
};

} // namespace fp::test
