#include "properties/CAserepEquations.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "properties/CRefrigR744.h"
#include "properties/UBoundLibrary.h"
#include "properties/UFileUtilities.h"
#include "properties/UFloatGuard.h"
#include "properties/UFluidPreparation.h"
#include "properties/UText.h"

namespace fp {

namespace {

constexpr std::array<const char*, IlkEntryCount> IlkEntryNames{
    "ILK_Set_Fluids", "ILK_Revision",  "ILK_Molmas",      "ILK_tfreez",   "ILK_tc",     "ILK_pc",         "ILK_vc",
    "ILK_p_B",        "ILK_p_D",       "ILK_t_B",         "ILK_t_D",      "ILK_V_L",    "ILK_V_V",        "ILK_h_L",
    "ILK_s_L",        "ILK_h_V",       "ILK_s_V",         "ILK_cv",       "ILK_cp",     "ILK_Kappa",      "ILK_VS",
    "ILK_F_Entha",    "ILK_F_Entro",   "ILK_Visc_V",      "ILK_Visc_L",   "ILK_h_V_v",  "ILK_s_V_v",      "ILK_cv_v",
    "ILK_cp_v",       "ILK_Kappa_v",   "ILK_Get_Mixture", "ILK_Mixture",  "ILK_p_V_v",  "ILK_T_V_v",      "ILK_cp_L",
    "ILK_lambda_L",   "ILK_lambda_V",  "ILK_sigma_L",     "ILK_Visc_V_v", "ILK_VS_V_v", "ILK_lambda_V_v", "ILK_Tvph",
    "ILK_Tvps",       "ILK_RefVersion"};

// The signatures of the entry points the adapter calls.
using TSetFluidsFn = std::int16_t (*)(const char* Folder);
using TConstantFn = std::int16_t (*)(const char* Name, double* Out);
using TOfOneFn = std::int16_t (*)(const char* Name, double X, double* Out);
using TOfTwoFn = std::int16_t (*)(const char* Name, double X, double Y, double* Out);

// The library's texts (the fluid folder, a name) travel in buffers of 256 bytes with the
// terminating zero.
constexpr std::size_t MaxLibraryText = 255;

// The CO2 model answers RefrigUndefined (-1.1e38) where an iteration failed; no property of a
// real state comes anywhere near it.
constexpr double ModelFailureBelow = -1e37;

bool ModelFailed(double Value) { return !std::isfinite(Value) || Value <= ModelFailureBelow; }

// Upper end of the range: the CO2 model reaches far into the supercritical region; the library
// is trusted up to 500 degC and five times the critical pressure.
constexpr double CO2TMax = 1100.0;
constexpr double CO2PMax = 8e8;
constexpr double LibraryTMax = 773.15;
constexpr double LibraryPMaxFactor = 5.0;

// How far above the library's dew point a vapour property of CO2 is asked at the least.
constexpr double VapourSideMargin = 0.001;

// The lowest temperature with a saturation pressure is searched in steps of 0.1 K from the triple
// point, but never past the critical point, and never more than 2000 K upwards.
constexpr double RangeSearchStep = 0.1;
constexpr int RangeSearchMaxSteps = 20000;

struct TTriplePoint {
  const char* Name;
  double T;
};

// Triple points (K) of refrigerants for which the library may report none; looked up by the
// library's spelling of the name.
constexpr TTriplePoint TriplePoints[] = {
    {"R11", 162.68},   {"R113", 236.93},     {"R114", 180.63},   {"R1150", 103.986},   {"R12", 116.099},
    {"R123", 166.0},   {"R1233zdE", 195.15}, {"R1234yf", 220.0}, {"R1234zeE", 168.62}, {"R1234ze", 168.62},
    {"R125", 172.52},  {"R1270", 87.953},    {"R13", 92.0},      {"R134a", 169.85},    {"R13b1", 105.37},
    {"R14", 89.54},    {"R152a", 154.56},    {"R22", 115.73},    {"R227", 146.35},     {"R23", 118.02},
    {"R290", 85.525},  {"R404A", 172.52},    {"R407A", 136.34},  {"R407B", 136.34},    {"R407C", 136.34},
    {"R407F", 200.0},  {"R410A", 136.34},    {"R417A", 172.52},  {"R422A", 172.52},    {"R422D", 172.52},
    {"R427A", 136.34}, {"R448A", 203.15},    {"R449A", 203.15},  {"R449B", 203.15},    {"R450A", 203.15},
    {"R452A", 203.15}, {"R452B", 203.15},    {"R452C", 203.15},  {"R457A", 203.15},    {"R502", 115.73},
    {"R503", 118.02},  {"R507", 172.52},     {"R507A", 172.52},  {"R513A", 203.15},    {"R600", 134.895},
    {"R600a", 113.73}, {"R717", 195.495},    {"R718", 273.16},   {"R723", 183.15},     {"R744", 216.592},
    {"RE170", 131.65},
};

double TableTriplePoint(const std::string& Name, double Default) {
  for (const auto& entry : TriplePoints)
    if (SameText(Name, entry.Name))
      return entry.T;
  return Default;
}

// A name the library can be asked about: it becomes the name of a file in the fluid folder.
bool UsableLibraryName(const std::string& Name) { return Name.size() <= MaxLibraryText && IsSafeFileName(Name); }

} // namespace

const char* IlkEntryName(TIlkEntry Entry) { return IlkEntryNames[static_cast<std::size_t>(Entry)]; }

TAserepEquations::TAserepEquations() : FR744(std::make_unique<TRefrigR744>()) { LoadEquations(); }

TAserepEquations::~TAserepEquations() { FPreparation.reset(); }

void TAserepEquations::UnloadLibrary() {
  FPreparation.reset();
  ForgetLastAnswers();
  FLibrary.reset();
  FLoaded = false;
}

bool TAserepEquations::LoadEquations() {
  UnloadLibrary();
  FFluidPath.clear();
  // Whatever was selected belongs to the library that is gone; the next selection runs in full.
  FRNumber.clear();
  FInvalidRNum = true;
  FCO2 = false;

  const std::string folder = IncludeTrailingPathDelimiter(GetProgramFolder());
  FDllFileName = folder + AserepLibraryFileName;
  const std::string fluidPath = folder + AserepFluidFolderName;
  if (fluidPath.size() > MaxLibraryText)
    return false;

  // An incomplete library is not used at all.
  auto library = TBoundLibrary::Bind(FDllFileName, IlkEntryNames);
  if (!library)
    return false;
  FLibrary = std::move(library);
  FFluidPath = fluidPath;
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TSetFluidsFn>(TIlkEntry::Set_Fluids)(FFluidPath.c_str());
  }
  FLoaded = true;
  return true;
}

bool TAserepEquations::SetFluidPath(const std::string& APath) {
  if (!FLibrary)
    return false;
  // A folder the library cannot take is refused, and the library keeps the one it has.
  if (APath.size() > MaxLibraryText)
    return true;
  FFluidPath = APath;
  ForgetLastAnswers();
  TFloatFlagsScope scope;
  return FLibrary->Entry<TSetFluidsFn>(TIlkEntry::Set_Fluids)(FFluidPath.c_str()) != 0;
}

void TAserepEquations::SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                                  const TOnRefrigerantChanged& OnAfterChange) {
  // Every query of a wrapper selects its refrigerant first: an unchanged name must cost nothing
  // (the same spelling is the common case and the quickest to tell).
  if (Value == FRNumber || SameText(Value, FRNumber))
    return;
  if (OnBeforeChange)
    OnBeforeChange(this, FRNumber);
  FRNumber = Value;
  FErr = false;
  FCO2 = SameText(FRNumber, "R744");
  FRNum = RefrigNameToFileName(FRNumber);
  ForgetLastAnswers();
  SetFluidPath(FFluidPath);
  ReadRefrigerantData();
  // Failures while the range was read belong to the selection, not to the caller's next query.
  FErr = false;
  if (OnAfterChange)
    OnAfterChange(this, FRNumber);
}

bool TAserepEquations::RawCall(TIlkEntry Entry, double& Out) {
  Out = UndefinedValue;
  TFloatFlagsScope scope;
  const bool failed = FLibrary->Entry<TConstantFn>(Entry)(FRNum.c_str(), &Out) != 0;
  if (failed || !std::isfinite(Out))
    Out = UndefinedValue;
  return !failed && IsDefined(Out);
}

void TAserepEquations::ReadRefrigerantData() {
  bool valid = false;
  if (FCO2) {
    FPCK = FR744->PCK();
    FTCK = FR744->TCK();
    FVCK = FR744->VCK();
    // Kept in kg/mol like the library's molar mass, so that MolarMass answers kg/kmol for both.
    FMolarMass = FR744->RMOL() / 1000.0;
    valid = true;
  } else if (FLibrary && UsableLibraryName(FRNum)) {
    valid = RawCall(TIlkEntry::pc, FPCK);
  }
  FInvalidRNum = !valid;
  if (!valid) {
    MarkInvalid();
    return;
  }
  if (!FCO2) {
    RawCall(TIlkEntry::tc, FTCK);
    RawCall(TIlkEntry::vc, FVCK);
    RawCall(TIlkEntry::Molmas, FMolarMass);
  }
  FDCK = IsDefined(FVCK) && FVCK > 0.0 ? 1.0 / FVCK : UndefinedValue;

  double triple = UndefinedValue;
  if (FCO2)
    triple = FR744->TMIN();
  else
    RawCall(TIlkEntry::tfreez, triple);
  if (triple < 0.0)
    triple = TableTriplePoint(FRNum, triple);
  FTriplePoint = triple;
  FindLowestSaturation(triple);
  FVMin = VBubT(FTMin);

  FTMax = FCO2 ? CO2TMax : LibraryTMax;
  FPMax = FCO2 ? CO2PMax : (IsDefined(FPCK) ? LibraryPMaxFactor * FPCK : UndefinedValue);
  FVMax = VTP(FTMax, FPMin, GasBranch);
}

void TAserepEquations::FindLowestSaturation(double TTriple) {
  FTMin = TTriple;
  FPMin = PDewT(FTMin);
  for (int step = 1; FPMin < 0.0 && step <= RangeSearchMaxSteps && IsDefined(TTriple); ++step) {
    const double T = TTriple + step * RangeSearchStep;
    if (IsDefined(FTCK) && T > FTCK)
      break;
    FTMin = T;
    FPMin = PDewT(FTMin);
  }
  if (FPMin < 0.0) {
    // No saturation pressure anywhere below the critical point: the range is unknown.
    FTMin = TTriple;
    FPMin = UndefinedValue;
  }
}

void TAserepEquations::MarkInvalid() {
  // Nothing of another refrigerant may pass for this one's data.
  FPCK = FTCK = FDCK = FVCK = FMolarMass = UndefinedValue;
  FPMin = FPMax = FTMin = FTMax = FVMin = FVMax = FTriplePoint = UndefinedValue;
}

double TAserepEquations::Checked(double Value) const {
  if (FErr || FInvalidRNum || !std::isfinite(Value) || !IsDefined(Value))
    return UndefinedValue;
  return Value;
}

namespace {

// Inputs match by their bits: the library may tell 0 from -0.
bool SameInput(double A, double B) { return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B); }

} // namespace

void TAserepEquations::ForgetLastAnswers() { FLastAnswers.fill(TLastAnswer()); }

double TAserepEquations::CallLibrary(TIlkEntry Entry, double X) {
  return RememberedCall(Entry, X, 0.0, [&](double* Out) {
    return FLibrary->Entry<TOfOneFn>(Entry)(FRNum.c_str(), X, Out) != 0;
  });
}

double TAserepEquations::CallLibrary(TIlkEntry Entry, double X, double Y) {
  return RememberedCall(Entry, X, Y, [&](double* Out) {
    return FLibrary->Entry<TOfTwoFn>(Entry)(FRNum.c_str(), X, Y, Out) != 0;
  });
}

template <class F>
double TAserepEquations::RememberedCall(TIlkEntry Entry, double X, double Y, F&& Call) {
  if (FInvalidRNum || !FLibrary)
    return UndefinedValue;
  if (!IsDefined(X) || !IsDefined(Y)) {
    FErr = true;
    return UndefinedValue;
  }
  TLastAnswer& last = FLastAnswers[static_cast<std::size_t>(Entry)];
  if (!last.Known || !SameInput(last.X, X) || !SameInput(last.Y, Y)) {
    double out = UndefinedValue;
    bool err = false;
    {
      TFloatFlagsScope scope;
      err = Call(&out);
    }
    last = {true, X, Y, out, err};
  }
  FErr = last.Err;
  return Checked(last.Out);
}

template <class F>
double TAserepEquations::AskCO2(std::initializer_list<double> Inputs, F&& Work) {
  if (FInvalidRNum)
    return UndefinedValue;
  for (double input : Inputs) {
    if (!IsDefined(input)) {
      FErr = true;
      return UndefinedValue;
    }
  }
  // The model lets arithmetic faults through as NaN or infinity with the flags raised; this is
  // where they are caught, so that none reaches the caller.
  TFloatGuard guard;
  const double value = Work(static_cast<const TRefrigR744&>(*FR744));
  FErr = guard.Faulted({value}) || ModelFailed(value);
  return FErr ? UndefinedValue : value;
}

// ---- limits ----

double TAserepEquations::PCK() { return FPCK; }
double TAserepEquations::TCK() { return FTCK; }
double TAserepEquations::VCK() { return FVCK; }
double TAserepEquations::DCK() { return FDCK; }
double TAserepEquations::TriplePoint() { return FTriplePoint; }
double TAserepEquations::PMin() { return FPMin; }
double TAserepEquations::PMax() { return FPMax; }
double TAserepEquations::TMin() { return FTMin; }
double TAserepEquations::TMax() { return FTMax; }
double TAserepEquations::VMin() { return FVMin; }
double TAserepEquations::VMax() { return FVMax; }

double TAserepEquations::MolarMass() {
  if (FInvalidRNum || !IsDefined(FMolarMass))
    return UndefinedValue;
  return FMolarMass * 1000.0;
}

// ---- saturated vapour ----

double TAserepEquations::TDewP(double P) {
  if (FCO2)
    return AskCO2({P}, [&](const TRefrigR744& m) { return m.TDewP(P, NoGuess); });
  return CallLibrary(TIlkEntry::t_D, P);
}

double TAserepEquations::PDewT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.PDewT(T); });
  return CallLibrary(TIlkEntry::p_D, T);
}

double TAserepEquations::VDewT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.VDewT(T, NoGuess); });
  const double P = PDewT(T);
  return CallLibrary(TIlkEntry::V_V, T, P);
}

double TAserepEquations::VDewP(double P) {
  if (FCO2)
    return AskCO2({P}, [&](const TRefrigR744& m) { return m.VDewP(P, NoGuess, NoGuess); });
  const double T = TDewP(P);
  return CallLibrary(TIlkEntry::V_V, T, P);
}

double TAserepEquations::HDewT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.HDewT(T, NoGuess); });
  const double P = PDewT(T);
  return CallLibrary(TIlkEntry::h_V, T, P);
}

double TAserepEquations::HDewP(double P) {
  if (FCO2)
    return AskCO2({P}, [&](const TRefrigR744& m) { return m.HDewP(P, NoGuess, NoGuess); });
  const double T = TDewP(P);
  return CallLibrary(TIlkEntry::h_V, T, P);
}

double TAserepEquations::SDewT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.SDewT(T, NoGuess); });
  const double P = PDewT(T);
  return CallLibrary(TIlkEntry::s_V, T, P);
}

double TAserepEquations::SDewP(double P) {
  if (FCO2)
    return AskCO2({P}, [&](const TRefrigR744& m) { return m.SDewP(P, NoGuess, NoGuess); });
  const double T = TDewP(P);
  return CallLibrary(TIlkEntry::s_V, T, P);
}

// ---- saturated liquid ----

double TAserepEquations::TBubP(double P) {
  if (FCO2)
    return AskCO2({P}, [&](const TRefrigR744& m) { return m.TBubP(P, NoGuess); });
  return CallLibrary(TIlkEntry::t_B, P);
}

double TAserepEquations::PBubT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.PBubT(T); });
  return CallLibrary(TIlkEntry::p_B, T);
}

double TAserepEquations::VBubT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.VBubT(T); });
  return CallLibrary(TIlkEntry::V_L, T);
}

double TAserepEquations::VBubP(double P) { return VBubT(TBubP(P)); }

double TAserepEquations::HBubT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.HBubT(T, NoGuess); });
  return CallLibrary(TIlkEntry::h_L, T);
}

double TAserepEquations::HBubP(double P) { return HBubT(TBubP(P)); }

double TAserepEquations::SBubT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.SBubT(T, NoGuess); });
  return CallLibrary(TIlkEntry::s_L, T);
}

double TAserepEquations::SBubP(double P) { return SBubT(TBubP(P)); }

// ---- single-phase states ----

double TAserepEquations::TPV(double P, double V) {
  if (FCO2)
    return AskCO2({P, V}, [&](const TRefrigR744& m) { return m.TVP(V, P, GasBranch, NoGuess); });
  return CallLibrary(TIlkEntry::T_V_v, P, V);
}

double TAserepEquations::TPH(double P, double H) {
  if (FCO2)
    return AskCO2({P, H}, [&](const TRefrigR744& m) {
      double T = UndefinedValue;
      double V = UndefinedValue;
      m.TVHP(H, P, T, V, GasBranch, NoGuess, NoGuess);
      return T;
    });
  return CallLibrary(TIlkEntry::F_Entha, P, H);
}

double TAserepEquations::TPS(double P, double S) {
  if (FCO2)
    return AskCO2({P, S}, [&](const TRefrigR744& m) {
      double T = UndefinedValue;
      double V = UndefinedValue;
      m.TVSP(S, P, T, V, GasBranch, NoGuess, NoGuess);
      return T;
    });
  return CallLibrary(TIlkEntry::F_Entro, P, S);
}

double TAserepEquations::PTV(double T, double V) {
  if (FCO2)
    return AskCO2({T, V}, [&](const TRefrigR744& m) { return m.PTV(T, V, GasBranch); });
  return CallLibrary(TIlkEntry::p_V_v, T, V);
}

double TAserepEquations::VTP(double T, double P, std::uint8_t xLiqGas) {
  if (FCO2)
    return AskCO2({T, P}, [&](const TRefrigR744& m) {
      const double V = m.VTP(T, P, xLiqGas, NoGuess);
      // Where the liquid branch has no root the saturated liquid stands in.
      if (V < 0.0 && xLiqGas == LiquidBranch)
        return m.VBubT(T);
      return V;
    });
  return CallLibrary(TIlkEntry::V_V, T, P);
}

double TAserepEquations::HTV(double T, double V) {
  if (FCO2)
    return AskCO2({T, V}, [&](const TRefrigR744& m) { return m.HTV(T, V, GasBranch); });
  return CallLibrary(TIlkEntry::h_V_v, T, V);
}

double TAserepEquations::HTP(double T, double P) {
  if (FCO2)
    return AskCO2({T, P}, [&](const TRefrigR744& m) { return m.HTP(T, P, GasBranch, NoGuess); });
  return CallLibrary(TIlkEntry::h_V, T, P);
}

double TAserepEquations::STV(double T, double V) {
  if (FCO2)
    return AskCO2({T, V}, [&](const TRefrigR744& m) { return m.STV(T, V, GasBranch); });
  return CallLibrary(TIlkEntry::s_V_v, T, V);
}

double TAserepEquations::STP(double T, double P) {
  if (FCO2)
    return AskCO2({T, P}, [&](const TRefrigR744& m) { return m.STP(T, P, GasBranch, NoGuess); });
  return CallLibrary(TIlkEntry::s_V, T, P);
}

void TAserepEquations::TVSP(double S, double P, double& T, double& V) {
  if (FCO2) {
    V = UndefinedValue;
    T = AskCO2({S, P}, [&](const TRefrigR744& m) {
      double t = UndefinedValue;
      m.TVSP(S, P, t, V, GasBranch, NoGuess, NoGuess);
      // One answer for both: a failed volume fails the temperature too.
      return ModelFailed(V) ? RefrigUndefined : t;
    });
    if (!IsDefined(T))
      V = UndefinedValue;
    return;
  }
  T = TPS(P, S);
  V = VTP(T, P, GasBranch);
  T = Checked(T);
  V = Checked(V);
}

void TAserepEquations::TVHP(double H, double P, double& T, double& V) {
  if (FCO2) {
    V = UndefinedValue;
    T = AskCO2({H, P}, [&](const TRefrigR744& m) {
      double t = UndefinedValue;
      m.TVHP(H, P, t, V, GasBranch, NoGuess, NoGuess);
      return ModelFailed(V) ? RefrigUndefined : t;
    });
    if (!IsDefined(T))
      V = UndefinedValue;
    return;
  }
  T = TPH(P, H);
  V = VTP(T, P, GasBranch);
  T = Checked(T);
  V = Checked(V);
}

// ---- heat capacities, speed of sound, transport ----

namespace {

// The model's vapour volume at T and P, or its failure value.
double ModelGasVolume(const TRefrigR744& m, double T, double P) { return m.VTP(T, P, GasBranch, NoGuess); }

} // namespace

double TAserepEquations::CpGasTV(double T, double V) {
  if (FCO2)
    return AskCO2({T, V}, [&](const TRefrigR744& m) {
      const double P = m.PTV(T, V, GasBranch);
      return ModelFailed(P) ? RefrigUndefined : m.CpGasTP(T, P, NoGuess);
    });
  return CallLibrary(TIlkEntry::cp_v, T, V);
}

double TAserepEquations::CpGasTP(double T, double P) {
  if (FCO2)
    return AskCO2({T, P}, [&](const TRefrigR744& m) { return m.CpGasTP(T, P, NoGuess); });
  return CallLibrary(TIlkEntry::cp, T, P);
}

double TAserepEquations::CvGasTV(double T, double V) {
  if (FCO2)
    return AskCO2({T, V}, [&](const TRefrigR744& m) { return m.CvGasTV(T, V); });
  return CallLibrary(TIlkEntry::cv_v, T, V);
}

double TAserepEquations::CvGasTP(double T, double P) {
  if (FCO2)
    return AskCO2({T, P}, [&](const TRefrigR744& m) {
      const double V = ModelGasVolume(m, T, P);
      return ModelFailed(V) ? RefrigUndefined : m.CvGasTV(T, V);
    });
  return CallLibrary(TIlkEntry::cv, T, P);
}

double TAserepEquations::CpLiqT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.CpBubT(T, NoGuess); });
  return CallLibrary(TIlkEntry::cp_L, T);
}

double TAserepEquations::SpeedOfSoundTP(double T, double P) {
  if (FCO2)
    return AskCO2({T, P}, [&](const TRefrigR744& m) {
      const double V = ModelGasVolume(m, T, P);
      return ModelFailed(V) ? RefrigUndefined : m.SoundVelocityTVP(T, V, P);
    });
  return CallLibrary(TIlkEntry::VS, T, P);
}

double TAserepEquations::SpeedOfSoundTV(double T, double V) {
  if (FCO2)
    return AskCO2({T, V}, [&](const TRefrigR744& m) {
      const double P = m.PTV(T, V, GasBranch);
      return ModelFailed(P) ? RefrigUndefined : m.SoundVelocityTVP(T, V, P);
    });
  return CallLibrary(TIlkEntry::VS_V_v, T, V);
}

double TAserepEquations::IsentExpTV(double T, double V) {
  if (FCO2)
    return AskCO2({T, V}, [&](const TRefrigR744& m) { return m.IsentExpTV(T, V); });
  return CallLibrary(TIlkEntry::Kappa_v, T, V);
}

double TAserepEquations::IsentExpTP(double T, double P) {
  if (FCO2)
    return AskCO2({T, P}, [&](const TRefrigR744& m) {
      const double V = ModelGasVolume(m, T, P);
      return ModelFailed(V) ? RefrigUndefined : m.IsentExpTV(T, V);
    });
  return CallLibrary(TIlkEntry::Kappa, T, P);
}

double TAserepEquations::SpecHeatRatioTV(double T, double V) {
  TFloatFlagsScope scope;
  const double v = VTP(SpecHeatRatioT, SpecHeatRatioP, GasBranch);
  const double cp = CpGasTV(SpecHeatRatioT, v);
  const double cv = CvGasTV(SpecHeatRatioT, v);
  if (FErr || FInvalidRNum || !IsDefined(cp) || !IsDefined(cv) || cv <= 0.0)
    return UndefinedValue;
  return Checked(cp / cv);
}

double TAserepEquations::SpecHeatRatioTP(double T, double P) {
  TFloatFlagsScope scope;
  const double cp = CpGasTP(SpecHeatRatioT, SpecHeatRatioP);
  const double cv = CvGasTP(SpecHeatRatioT, SpecHeatRatioP);
  if (FErr || FInvalidRNum || !IsDefined(cp) || !IsDefined(cv) || cv <= 0.0)
    return UndefinedValue;
  return Checked(cp / cv);
}

double TAserepEquations::CO2GasTransport(double T, double P, TIlkEntry Entry,
                                         double (TRefrigR744::*Fit)(double, double) const,
                                         double (TRefrigR744::*WideRange)(double, double) const) {
  bool fitValid = false;
  const double fit = AskCO2({T, P}, [&](const TRefrigR744& m) {
    fitValid = m.GasTransportFitValid(T, P);
    return fitValid ? (m.*Fit)(T, P) : 0.0;
  });
  if (FErr || fitValid)
    return fit;
  // A vapour property: below the saturation temperature it is the saturated vapour's. The
  // library decides the phase by its own saturation line, which lies a few hundredths of a
  // kelvin from the model's, so a vapour just above the model's dew point would otherwise get the
  // liquid's value.
  if (FLibrary) {
    double TVapour = T;
    const double TDew = P < FPCK ? CallLibrary(TIlkEntry::t_D, P) : UndefinedValue;
    if (IsDefined(TDew))
      TVapour = std::max(T, TDew + VapourSideMargin);
    const double value = CallLibrary(Entry, TVapour, P);
    if (IsDefined(value))
      return value;
  }
  // Without the library, or where it has no answer: the same correlations on the model's own
  // equation of state.
  return AskCO2({T, P}, [&](const TRefrigR744& m) {
    double TVapour = T;
    if (P < m.PCK()) {
      const double TDew = m.TDewP(P, NoGuess);
      if (!ModelFailed(TDew))
        TVapour = std::max(T, TDew);
    }
    const double V = ModelGasVolume(m, TVapour, P);
    return ModelFailed(V) ? RefrigUndefined : (m.*WideRange)(TVapour, V);
  });
}

double TAserepEquations::MuGasTV(double T, double V) {
  if (FCO2) {
    const double P = PTV(T, V);
    return FErr ? UndefinedValue : MuGasTP(T, P);
  }
  return CallLibrary(TIlkEntry::Visc_V_v, T, V);
}

double TAserepEquations::MuGasTP(double T, double P) {
  if (FCO2)
    return CO2GasTransport(T, P, TIlkEntry::Visc_V, &TRefrigR744::MuGasTP, &TRefrigR744::MuWideRangeTV);
  return CallLibrary(TIlkEntry::Visc_V, T, P);
}

double TAserepEquations::MuLiqT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.MuBubT(T); });
  return CallLibrary(TIlkEntry::Visc_L, T);
}

double TAserepEquations::CondGasTV(double T, double V) {
  if (FCO2) {
    const double P = PTV(T, V);
    return FErr ? UndefinedValue : CondGasTP(T, P);
  }
  return CallLibrary(TIlkEntry::lambda_V_v, T, V);
}

double TAserepEquations::CondGasTP(double T, double P) {
  if (FCO2)
    return CO2GasTransport(T, P, TIlkEntry::lambda_V, &TRefrigR744::CondGasTP, &TRefrigR744::CondWideRangeTV);
  return CallLibrary(TIlkEntry::lambda_V, T, P);
}

double TAserepEquations::CondLiqT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.CondBubT(T); });
  return CallLibrary(TIlkEntry::lambda_L, T);
}

double TAserepEquations::SigmaLiqT(double T) {
  if (FCO2)
    return AskCO2({T}, [&](const TRefrigR744& m) { return m.SigmaBubT(T); });
  return CallLibrary(TIlkEntry::sigma_L, T);
}

// ---- the fluid list ----

void TAserepEquations::PrepareFluidsAside(const std::vector<std::string>& RefrigerantNames) {
  FPreparation.reset();
  if (!FLibrary)
    return;
  std::string list;
  GetRefrigerantList(list);
  std::vector<std::string> names;
  for (const std::string& name : RefrigerantNames) {
    const bool held = std::any_of(FListedNames.begin(), FListedNames.end(),
                                  [&](const std::string& Listed) { return SameText(Listed, name); });
    if (held && !SameText(name, "R744") && UsableLibraryName(RefrigNameToFileName(name)))
      names.push_back(RefrigNameToFileName(name));
  }
  // Any question sets a fluid up; the critical temperature is the cheapest once it is.
  const auto criticalTemperature = FLibrary->Entry<TConstantFn>(TIlkEntry::tc);
  FPreparation = std::make_unique<TFluidPreparation>(std::move(names), [criticalTemperature](const std::string& Name) {
    TFloatFlagsScope scope;
    double tc = 0.0;
    criticalTemperature(Name.c_str(), &tc);
  });
}

void TAserepEquations::GetRefrigerantList(std::string& AStr) {
  FFindStr.clear();
  // Without the library there is no fluid folder, and nothing to list.
  if (!FLibrary || FFluidPath.empty()) {
    FListedFolder.clear();
    AStr = FFindStr;
    return;
  }
  std::error_code ec;
  const auto folderTime = std::filesystem::last_write_time(FFluidPath, ec);
  if (ec || FListedFolder != FFluidPath || folderTime != FListedTime) {
    FListedNames.clear();
    FindFiles(
        FFluidPath, "*.ref", false,
        [&](const std::string&, const TSearchRec& Entry) {
          const std::string name = std::filesystem::path(Entry.Name).stem().string();
          const std::string candidate = FileNameToRefrigName(name);
          if (!SameText(candidate, name))
            FListedNames.push_back(candidate);
          else if (const auto accepted = RefrigNumberSpelling(name))
            FListedNames.push_back(*accepted);
        },
        nullptr);
    FListedFolder = ec ? std::string() : FFluidPath;
    FListedTime = folderTime;
  }
  const char separator = ProgramFormatSettings().ListSeparator;
  for (const auto& name : FListedNames) {
    if (!FFindStr.empty())
      FFindStr += separator;
    FFindStr += name;
  }
  AStr = FFindStr;
}

} // namespace fp
