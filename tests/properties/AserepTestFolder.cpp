#include "AserepTestFolder.h"

#include <stdexcept>

#include "LoadedLibrary.h"
#include "properties/CAserepEquations.h"
#include "properties/UFileUtilities.h"

namespace fp::test {

const char* const FakeR134a = "Tc 374.21\nPc 4059280\nvc 0.0019535\nM 0.10203\nTtriple 169.85\nA 7.3\n";
const char* const FakeR404A = "Tc 345.27\nPc 3734800\nvc 0.0020450\nM 0.09760\nTtriple 172.52\nA 7.0\nGlide 0.7\n";
const char* const FakeR1234zeE = "Tc 382.51\nPc 3634900\nvc 0.0020400\nM 0.11404\nTtriple 168.62\nA 7.2\n";

TAserepTestFolder::TAserepTestFolder(TFakeLibrary Library) {
  std::filesystem::create_directory(FluidFolder());
  if (Library == TFakeLibrary::Damaged) {
    WriteFileBytes(LibraryFile(), "not a shared object");
  } else if (Library != TFakeLibrary::None) {
    const std::filesystem::path source = std::filesystem::path(FP_FAKE_ASEREP_DIR) /
                                         (Library == TFakeLibrary::Complete ? "complete" : "incomplete") /
                                         AserepLibraryFileName;
    std::filesystem::copy_file(source, LibraryFile());
  }
  SetProgramFolder(Path().string());
}

TAserepTestFolder::~TAserepTestFolder() { SetProgramFolder(""); }

void TAserepTestFolder::AddFluid(const std::string& FileName, const std::string& Contents) const {
  WriteFileBytes(FluidFolder() / FileName, Contents);
}

void TAserepTestFolder::AddStandardFluids() const {
  AddFluid("R134a.ref", FakeR134a);
  AddFluid("R404A.ref", FakeR404A);
  AddFluid("R1234zeE.ref", FakeR1234zeE);
}

std::filesystem::path TAserepTestFolder::LibraryFile() const { return Path() / AserepLibraryFileName; }

std::filesystem::path TAserepTestFolder::FluidFolder() const { return Path() / AserepFluidFolderName; }

void* TAserepTestFolder::Symbol(const char* Entry) const { return LoadedSymbol(LibraryFile(), Entry); }

int TAserepTestFolder::LibraryCalls() const {
  auto count = reinterpret_cast<int (*)()>(Symbol("FakeIlk_CallCount"));
  return count != nullptr ? count() : -1;
}

std::string TAserepTestFolder::LibraryFluidFolder() const {
  auto folder = reinterpret_cast<const char* (*)()>(Symbol("FakeIlk_FluidFolder"));
  return folder != nullptr ? folder() : "";
}

namespace {

[[noreturn]] void NotLoaded(const char* Entry) {
  throw std::logic_error(std::string("the stand-in library is not loaded, cannot call ") + Entry);
}

} // namespace

double TAserepTestFolder::Call(const char* Entry, const std::string& Name) const {
  auto fn = reinterpret_cast<std::int16_t (*)(const char*, double*)>(Symbol(Entry));
  if (fn == nullptr)
    NotLoaded(Entry);
  double out = 0.0;
  return fn(Name.c_str(), &out) == 0 ? out : -1e301;
}

double TAserepTestFolder::Call(const char* Entry, const std::string& Name, double X) const {
  auto fn = reinterpret_cast<std::int16_t (*)(const char*, double, double*)>(Symbol(Entry));
  if (fn == nullptr)
    NotLoaded(Entry);
  double out = 0.0;
  return fn(Name.c_str(), X, &out) == 0 ? out : -1e301;
}

double TAserepTestFolder::Call(const char* Entry, const std::string& Name, double X, double Y) const {
  auto fn = reinterpret_cast<std::int16_t (*)(const char*, double, double, double*)>(Symbol(Entry));
  if (fn == nullptr)
    NotLoaded(Entry);
  double out = 0.0;
  return fn(Name.c_str(), X, Y, &out) == 0 ? out : -1e301;
}

} // namespace fp::test
