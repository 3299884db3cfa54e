#include "RefpropTestFolder.h"

#include <stdexcept>

#include "LoadedLibrary.h"
#include "properties/CRefpropEquations.h"

namespace fp::test {

// M in g/mol, pressures in kPa, densities in mol/L.
const char* const FakeRefpropR134a = "M 102.03\nTc 374.21\nPc 4059.28\nDc 5.0308\nTtrip 169.85\nTmin 160\nTmax 455\n"
                                     "Pmax 70000\nDmax 15.6\nA 7.3\nCp 95\n";
const char* const FakeRefpropPropane = "M 44.096\nTc 369.89\nPc 4251.2\nDc 5.0\nTtrip 85.525\nTmax 650\nPmax 1000000\n"
                                       "Dmax 20.6\nA 6.6\nCp 80\n";
const char* const FakeRefpropR407C = "X 0.381 0.179 0.44\nMi 52.024 120.02 102.03\nTc 359.35\nPc 4631.7\nDc 5.26\n"
                                     "Ttrip 200\nTmax 500\nPmax 50000\nDmax 17.0\nA 7.1\nGlide 6.5\nCp 85\n";

namespace {

void WriteLibrary(TFakeRefprop Library, const std::filesystem::path& File) {
  if (Library == TFakeRefprop::Damaged) {
    WriteFileBytes(File, "not a shared object");
  } else if (Library != TFakeRefprop::None) {
    const char* variant = Library == TFakeRefprop::Complete     ? "complete"
                          : Library == TFakeRefprop::Incomplete ? "incomplete"
                                                                : "kept";
    std::filesystem::copy_file(std::filesystem::path(FP_FAKE_REFPROP_DIR) / variant / RefpropLibraryFileName, File);
  }
}

} // namespace

TRefpropTestFolder::TRefpropTestFolder(TFakeRefprop Library) {
  std::filesystem::create_directory(FluidFolder());
  std::filesystem::create_directory(MixtureFolder());
  WriteLibrary(Library, LibraryFile());
  WriteFileBytes(FluidFolder() / RefpropMixtureCoefFileName, "binary interaction parameters\n");
  RefpropPath() = Path().string();
}

TRefpropTestFolder::~TRefpropTestFolder() { RefpropPath().clear(); }

void TRefpropTestFolder::ReplaceLibrary(TFakeRefprop Library) const {
  if (Library == TFakeRefprop::None) {
    std::filesystem::remove(LibraryFile());
    return;
  }
  const std::filesystem::path fresh = Path() / "new-library";
  WriteLibrary(Library, fresh);
  std::filesystem::rename(fresh, LibraryFile());
}

void TRefpropTestFolder::AddFluid(const std::string& FileName, const std::string& Contents) const {
  WriteFileBytes(FluidFolder() / FileName, Contents);
}

void TRefpropTestFolder::AddMixture(const std::string& FileName, const std::string& Contents) const {
  WriteFileBytes(MixtureFolder() / FileName, Contents);
}

void TRefpropTestFolder::AddStandardFluids() const {
  AddFluid("R134a.fld", FakeRefpropR134a);
  AddFluid("Propane.fld", FakeRefpropPropane);
  AddMixture("R407C.mix", FakeRefpropR407C);
}

std::filesystem::path TRefpropTestFolder::LibraryFile() const { return Path() / RefpropLibraryFileName; }
std::filesystem::path TRefpropTestFolder::FluidFolder() const { return Path() / RefpropFluidFolderName; }
std::filesystem::path TRefpropTestFolder::MixtureFolder() const { return Path() / RefpropMixtureFolderName; }

void* TRefpropTestFolder::Symbol(const char* Name) const { return LoadedSymbol(LibraryFile(), Name); }

bool TRefpropTestFolder::LibraryLoaded() const { return LibraryIsLoaded(LibraryFile()); }

int TRefpropTestFolder::Calls(const char* Entry) const {
  auto calls = reinterpret_cast<int (*)(const char*)>(Symbol("FakeRefprop_Calls"));
  return calls != nullptr ? calls(Entry) : -1;
}

std::string TRefpropTestFolder::Text(const char* Hook) const {
  auto text = reinterpret_cast<const char* (*)()>(Symbol(Hook));
  return text != nullptr ? text() : "";
}

std::string TRefpropTestFolder::LastSetupFile() const { return Text("FakeRefprop_LastSetupFile"); }
std::string TRefpropTestFolder::LastReference() const { return Text("FakeRefprop_LastReference"); }
std::string TRefpropTestFolder::LastCoefFile() const { return Text("FakeRefprop_LastCoefFile"); }

double TRefpropTestFolder::Eval(const char* What, double A, double B, int Kph) const {
  auto eval = reinterpret_cast<double (*)(const char*, double, double, int)>(Symbol("FakeRefprop_Eval"));
  if (eval == nullptr)
    throw std::logic_error(std::string("the stand-in library is not loaded, cannot evaluate ") + What);
  return eval(What, A, B, Kph);
}

} // namespace fp::test
