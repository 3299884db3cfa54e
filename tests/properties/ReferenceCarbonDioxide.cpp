#include "ReferenceCarbonDioxide.h"

#include <array>
#include <cstdint>

#include "common/TestSupport.h"
#include "properties/CAserepEquations.h"
#include "properties/UBoundLibrary.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"

namespace fp::test {

namespace {

constexpr std::array<const char*, 9> EntryNames{"ILK_Set_Fluids", "ILK_V_V",      "ILK_p_V_v",  "ILK_t_D",
                                                "ILK_Visc_V",     "ILK_lambda_V", "ILK_Visc_L", "ILK_lambda_L", "ILK_cp_L"};

using TSetFluidsFn = std::int16_t (*)(const char*);
using TOfOneFn = std::int16_t (*)(const char*, double, double*);
using TOfTwoFn = std::int16_t (*)(const char*, double, double, double*);

// The library's fluid file of carbon dioxide.
constexpr const char* FluidName = "R744";

} // namespace

// In the order of EntryNames.
enum class TReferenceCarbonDioxide::TEntry : int { SetFluids, V_V, p_V_v, t_D, Visc_V, lambda_V, Visc_L, lambda_L, cp_L };

TReferenceCarbonDioxide::TReferenceCarbonDioxide() {
  FLibrary = TBoundLibrary::Bind((ProgramFolder() / AserepLibraryFileName).string(), EntryNames);
  if (!FLibrary)
    return;
  TFloatFlagsScope scope;
  const std::string fluids = (ProgramFolder() / AserepFluidFolderName).string();
  if (FLibrary->Entry<TSetFluidsFn>(TEntry::SetFluids)(fluids.c_str()) != 0)
    FLibrary.reset();
}

TReferenceCarbonDioxide::~TReferenceCarbonDioxide() = default;

double TReferenceCarbonDioxide::Ask(TEntry Entry, double X) const {
  TFloatFlagsScope scope;
  double out = 0.0;
  const bool failed = FLibrary->Entry<TOfOneFn>(Entry)(FluidName, X, &out) != 0;
  return failed ? UndefinedValue : out;
}

double TReferenceCarbonDioxide::Ask(TEntry Entry, double X, double Y) const {
  TFloatFlagsScope scope;
  double out = 0.0;
  const bool failed = FLibrary->Entry<TOfTwoFn>(Entry)(FluidName, X, Y, &out) != 0;
  return failed ? UndefinedValue : out;
}

double TReferenceCarbonDioxide::Volume(double T, double P) const { return Ask(TEntry::V_V, T, P); }
double TReferenceCarbonDioxide::Pressure(double T, double V) const { return Ask(TEntry::p_V_v, T, V); }
double TReferenceCarbonDioxide::DewTemperature(double P) const { return Ask(TEntry::t_D, P); }
double TReferenceCarbonDioxide::Viscosity(double T, double P) const { return Ask(TEntry::Visc_V, T, P); }
double TReferenceCarbonDioxide::Conductivity(double T, double P) const { return Ask(TEntry::lambda_V, T, P); }
double TReferenceCarbonDioxide::LiquidViscosity(double T) const { return Ask(TEntry::Visc_L, T); }
double TReferenceCarbonDioxide::LiquidConductivity(double T) const { return Ask(TEntry::lambda_L, T); }
double TReferenceCarbonDioxide::LiquidCp(double T) const { return Ask(TEntry::cp_L, T); }

} // namespace fp::test
