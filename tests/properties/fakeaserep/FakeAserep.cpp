// A stand-in for the refrigerant property library, built only for the tests of the property
// adapter and the wrappers. It exports the same C entry points, but its properties are simple
// invented formulas of a few constants that it reads from the fluid file "<name>.ref" in the
// fluid folder (one "Key value" per line): Tc, Pc, vc, M (kg/mol), Ttriple (lowest temperature of
// the saturation line), Tfreeze (what the freezing-point call reports; Ttriple when not given),
// Glide (K between dew and bubble temperature of a pressure) and A (slope of ln p over 1/T).
// "FailTriple 1" makes the freezing-point call fail and "FailSaturation 1" every
// saturation-pressure call. Every call is counted, so that a test can tell whether a selection
// reached the library at all. Like a careless library, it opens "<folder>/<name>.ref" as the name
// says, so names that lead out of the folder reach other files.
//
// With FAKE_ILK_WITHOUT_TVPS defined the entry point ILK_Tvps is missing, as in an incomplete or
// outdated library.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {

constexpr double Missing = -1e301;
constexpr double GasConstant = 8.314462618; // J/(mol K)
constexpr double LiquidCp = 1300.0;         // J/(kg K)

struct TFluid {
  double Tc = 0.0;
  double Pc = 0.0;
  double vc = 0.0;
  double M = 0.0;
  double Ttriple = 0.0;
  double Tfreeze = -1.0;
  double Glide = 0.0;
  double A = 7.0;
  bool FailTriple = false;
  bool FailSaturation = false;

  double R() const { return GasConstant / M; }
  // Heat capacities of the vapour rise a little with pressure.
  double Cp(double p) const { return R() * (4.5 + 0.5 * p / Pc); }
  double Cv(double p) const { return Cp(p) - R(); }
  bool Saturated(double T) const { return T >= Ttriple && T <= Tc; }
  double Psat(double T) const { return Pc * std::exp(A * (1.0 - Tc / T)); }
  double Tsat(double p) const { return Tc / (1.0 - std::log(p / Pc) / A); }
  // Dew temperature of p, or the critical temperature above the critical pressure.
  double TDewOrCritical(double p) const { return p >= Pc ? Tc : Tsat(p); }
  double Latent(double T) const { return 10.0 * R() * Tc * std::pow(std::fmax(0.0, 1.0 - T / Tc), 0.38); }
  double LiquidV(double T) const { return vc * (0.35 + 0.3 * T / Tc); }
  double LiquidH(double T) const { return 200000.0 + LiquidCp * (T - 273.15); }
  double LiquidS(double T) const { return 1000.0 + LiquidCp * std::log(T / 273.15); }
  double DewH(double T) const { return LiquidH(T) + Latent(T); }
  double DewS(double T) const { return LiquidS(T) + Latent(T) / T; }
  double VapourH(double T, double p) const {
    const double td = TDewOrCritical(p);
    return DewH(td) + Cp(p) * (T - td);
  }
  double VapourS(double T, double p) const {
    const double td = TDewOrCritical(p);
    return DewS(td) + Cp(p) * std::log(T / td);
  }
};

std::string GFolder;
std::map<std::string, std::optional<TFluid>> GFluids; // by upper-case name; empty when unreadable
int GCalls = 0;

std::string Upper(std::string S) {
  for (char& c : S)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return S;
}

// The fluid file of a name: "<folder>/<name>.ref" as given, else the file whose name matches
// without regard to case.
std::filesystem::path FluidFile(const std::string& Name) {
  std::error_code ec;
  const std::filesystem::path direct = std::filesystem::path(GFolder) / (Name + ".ref");
  if (std::filesystem::is_regular_file(direct, ec))
    return direct;
  for (std::filesystem::directory_iterator it(GFolder, ec), end; !ec && it != end; it.increment(ec))
    if (Upper(it->path().filename().string()) == Upper(Name) + ".REF")
      return it->path();
  return {};
}

std::optional<TFluid> ReadFluid(const std::string& Name) {
  const std::filesystem::path file = FluidFile(Name);
  if (file.empty())
    return std::nullopt;
  std::ifstream in(file);
  TFluid fluid;
  std::string key;
  double value = 0.0;
  while (in >> key >> value) {
    if (key == "Tc")
      fluid.Tc = value;
    else if (key == "Pc")
      fluid.Pc = value;
    else if (key == "vc")
      fluid.vc = value;
    else if (key == "M")
      fluid.M = value;
    else if (key == "Ttriple")
      fluid.Ttriple = value;
    else if (key == "Tfreeze")
      fluid.Tfreeze = value;
    else if (key == "Glide")
      fluid.Glide = value;
    else if (key == "A")
      fluid.A = value;
    else if (key == "FailTriple")
      fluid.FailTriple = value != 0.0;
    else if (key == "FailSaturation")
      fluid.FailSaturation = value != 0.0;
  }
  if (fluid.Tc <= 0.0 || fluid.Pc <= 0.0 || fluid.vc <= 0.0 || fluid.M <= 0.0)
    return std::nullopt;
  return fluid;
}

const TFluid* Find(const char* Name) {
  ++GCalls;
  if (Name == nullptr || GFolder.empty())
    return nullptr;
  const std::string key = Upper(Name);
  auto it = GFluids.find(key);
  if (it == GFluids.end())
    it = GFluids.emplace(key, ReadFluid(Name)).first;
  return it->second ? &*it->second : nullptr;
}

int16_t Answer(double* Out, double Value) {
  if (!std::isfinite(Value)) {
    *Out = Missing;
    return 1;
  }
  *Out = Value;
  return 0;
}

int16_t Fail(double* Out) {
  *Out = Missing;
  return 1;
}

void WriteText(char* Text, const char* Value) {
  if (Text != nullptr)
    std::snprintf(Text, 256, "%s", Value);
}

} // namespace

// Test hooks: the number of entry-point calls so far and the folder last given to ILK_Set_Fluids.
FAKE_API int FakeIlk_CallCount() { return GCalls; }
FAKE_API const char* FakeIlk_FluidFolder() { return GFolder.c_str(); }

FAKE_API int16_t ILK_Set_Fluids(const char* Folder) {
  ++GCalls;
  const std::string folder = Folder != nullptr ? Folder : "";
  if (folder != GFolder)
    GFluids.clear();
  GFolder = folder;
  std::error_code ec;
  return std::filesystem::is_directory(GFolder, ec) ? 0 : 1;
}

FAKE_API int16_t ILK_Revision(const char* Name, char* Text) {
  ++GCalls;
  WriteText(Text, "fake 1.0");
  return 0;
}

FAKE_API int16_t ILK_RefVersion(char* Text) {
  ++GCalls;
  WriteText(Text, "fake 1.0");
  return 0;
}

#define FAKE_CONSTANT(NAME, EXPRESSION)                                                                                \
  FAKE_API int16_t NAME(const char* Name, double* Out) {                                                               \
    const TFluid* f = Find(Name);                                                                                      \
    if (f == nullptr)                                                                                                  \
      return Fail(Out);                                                                                                \
    return Answer(Out, EXPRESSION);                                                                                    \
  }

FAKE_CONSTANT(ILK_Molmas, f->M)
FAKE_CONSTANT(ILK_tc, f->Tc)
FAKE_CONSTANT(ILK_pc, f->Pc)
FAKE_CONSTANT(ILK_vc, f->vc)

FAKE_API int16_t ILK_tfreez(const char* Name, double* Out) {
  const TFluid* f = Find(Name);
  if (f == nullptr || f->FailTriple)
    return Fail(Out);
  return Answer(Out, f->Tfreeze >= 0.0 ? f->Tfreeze : f->Ttriple);
}

// Properties of one temperature along a saturation line.
#define FAKE_OF_T(NAME, VALID, EXPRESSION)                                                                             \
  FAKE_API int16_t NAME(const char* Name, double T, double* Out) {                                                     \
    const TFluid* f = Find(Name);                                                                                      \
    if (f == nullptr || !(VALID))                                                                                      \
      return Fail(Out);                                                                                                \
    return Answer(Out, EXPRESSION);                                                                                    \
  }

FAKE_OF_T(ILK_p_D, !f->FailSaturation && f->Saturated(T), f->Psat(T))
FAKE_OF_T(ILK_p_B, !f->FailSaturation && f->Saturated(T + f->Glide), f->Psat(T + f->Glide))
FAKE_OF_T(ILK_V_L, f->Saturated(T), f->LiquidV(T))
FAKE_OF_T(ILK_h_L, f->Saturated(T), f->LiquidH(T))
FAKE_OF_T(ILK_s_L, f->Saturated(T), f->LiquidS(T))
FAKE_OF_T(ILK_cp_L, f->Saturated(T), LiquidCp + 2.0 * (T - 273.15))
FAKE_OF_T(ILK_Visc_L, f->Saturated(T), 2.5e-4 * std::exp(1000.0 * (1.0 / T - 1.0 / 273.15)))
FAKE_OF_T(ILK_lambda_L, f->Saturated(T), 0.1 - 2e-4 * (T - 273.15))
FAKE_OF_T(ILK_sigma_L, f->Saturated(T), 0.06 * std::pow(1.0 - T / f->Tc, 1.26))

FAKE_API int16_t ILK_t_D(const char* Name, double p, double* Out) {
  const TFluid* f = Find(Name);
  if (f == nullptr || !(p > 0.0 && p <= f->Pc))
    return Fail(Out);
  const double T = f->Tsat(p);
  return T >= f->Ttriple ? Answer(Out, T) : Fail(Out);
}

FAKE_API int16_t ILK_t_B(const char* Name, double p, double* Out) {
  const TFluid* f = Find(Name);
  if (f == nullptr || !(p > 0.0 && p <= f->Pc))
    return Fail(Out);
  const double T = f->Tsat(p) - f->Glide;
  return T >= f->Ttriple ? Answer(Out, T) : Fail(Out);
}

// Vapour properties of temperature and pressure (or volume, through the ideal-gas law).
#define FAKE_OF_TP(NAME, EXPRESSION)                                                                                   \
  FAKE_API int16_t NAME(const char* Name, double T, double p, double* Out) {                                           \
    const TFluid* f = Find(Name);                                                                                      \
    if (f == nullptr || !(T > 0.0 && p > 0.0))                                                                         \
      return Fail(Out);                                                                                                \
    return Answer(Out, EXPRESSION);                                                                                    \
  }
#define FAKE_OF_TV(NAME, EXPRESSION)                                                                                   \
  FAKE_API int16_t NAME(const char* Name, double T, double v, double* Out) {                                           \
    const TFluid* f = Find(Name);                                                                                      \
    if (f == nullptr || !(T > 0.0 && v > 0.0))                                                                         \
      return Fail(Out);                                                                                                \
    [[maybe_unused]] const double p = f->R() * T / v;                                                                  \
    return Answer(Out, EXPRESSION);                                                                                    \
  }

FAKE_OF_TP(ILK_V_V, f->R() * T / p)
FAKE_OF_TP(ILK_h_V, f->VapourH(T, p))
FAKE_OF_TP(ILK_s_V, f->VapourS(T, p))
FAKE_OF_TP(ILK_cv, f->Cv(p))
FAKE_OF_TP(ILK_Kappa, f->Cp(p) / f->Cv(p))
FAKE_OF_TP(ILK_VS, std::sqrt(f->Cp(p) / f->Cv(p) * f->R() * T))
FAKE_OF_TP(ILK_Visc_V, 1.0e-5 + 4e-8 * (T - 273.15) + 1e-12 * p)
FAKE_OF_TP(ILK_lambda_V, 0.01 + 8e-5 * (T - 273.15) + 1e-9 * p)
FAKE_OF_TV(ILK_h_V_v, f->VapourH(T, p))
FAKE_OF_TV(ILK_s_V_v, f->VapourS(T, p))
FAKE_OF_TV(ILK_cv_v, f->Cv(p))
FAKE_OF_TV(ILK_cp_v, f->Cp(p))
FAKE_OF_TV(ILK_Kappa_v, f->Cp(p) / f->Cv(p))
FAKE_OF_TV(ILK_p_V_v, p)
FAKE_OF_TV(ILK_Visc_V_v, 1.0e-5 + 4e-8 * (T - 273.15) + 1e-12 * p)
FAKE_OF_TV(ILK_VS_V_v, std::sqrt(f->Cp(p) / f->Cv(p) * f->R() * T))
FAKE_OF_TV(ILK_lambda_V_v, 0.01 + 8e-5 * (T - 273.15) + 1e-9 * p)

// cp probes an impossible state before it answers, as a real library may when it tests a
// branch, and leaves the invalid-operation flag behind.
FAKE_API int16_t ILK_cp(const char* Name, double T, double p, double* Out) {
  const TFluid* f = Find(Name);
  volatile double negative = -1.0;
  volatile double probe = std::sqrt(negative);
  (void)probe;
  if (f == nullptr || !(T > 0.0 && p > 0.0))
    return Fail(Out);
  return Answer(Out, f->Cp(p));
}

FAKE_API int16_t ILK_T_V_v(const char* Name, double p, double v, double* Out) {
  const TFluid* f = Find(Name);
  if (f == nullptr || !(p > 0.0 && v > 0.0))
    return Fail(Out);
  return Answer(Out, p * v / f->R());
}

namespace {

// Temperature of enthalpy h at p: superheated vapour above the dew enthalpy, the dew temperature
// in the two-phase region, liquid below the saturated-liquid enthalpy.
double TemperatureOfEnthalpy(const TFluid& f, double p, double h) {
  const double td = f.TDewOrCritical(p);
  if (h >= f.DewH(td))
    return td + (h - f.DewH(td)) / f.Cp(p);
  if (h >= f.LiquidH(td))
    return td;
  return 273.15 + (h - 200000.0) / LiquidCp;
}

double TemperatureOfEntropy(const TFluid& f, double p, double s) {
  const double td = f.TDewOrCritical(p);
  if (s >= f.DewS(td))
    return td * std::exp((s - f.DewS(td)) / f.Cp(p));
  if (s >= f.LiquidS(td))
    return td;
  return 273.15 * std::exp((s - 1000.0) / LiquidCp);
}

} // namespace

FAKE_API int16_t ILK_F_Entha(const char* Name, double p, double h, double* Out) {
  const TFluid* f = Find(Name);
  if (f == nullptr || !(p > 0.0))
    return Fail(Out);
  return Answer(Out, TemperatureOfEnthalpy(*f, p, h));
}

FAKE_API int16_t ILK_F_Entro(const char* Name, double p, double s, double* Out) {
  const TFluid* f = Find(Name);
  if (f == nullptr || !(p > 0.0))
    return Fail(Out);
  return Answer(Out, TemperatureOfEntropy(*f, p, s));
}

FAKE_API int16_t ILK_Tvph(const char* Name, double p, double h, double* T, double* v) {
  const TFluid* f = Find(Name);
  if (f == nullptr || !(p > 0.0)) {
    *v = Missing;
    return Fail(T);
  }
  *T = TemperatureOfEnthalpy(*f, p, h);
  return Answer(v, f->R() * *T / p);
}

#ifndef FAKE_ILK_WITHOUT_TVPS
FAKE_API int16_t ILK_Tvps(const char* Name, double p, double s, double* T, double* v) {
  const TFluid* f = Find(Name);
  if (f == nullptr || !(p > 0.0)) {
    *v = Missing;
    return Fail(T);
  }
  *T = TemperatureOfEntropy(*f, p, s);
  return Answer(v, f->R() * *T / p);
}
#endif

// This stand-in knows no mixtures.
FAKE_API int16_t ILK_Get_Mixture(const char* Name, double* Composition) {
  ++GCalls;
  return 1;
}

FAKE_API int16_t ILK_Mixture(const char* Name, char* NewName, double* Composition) {
  ++GCalls;
  return 1;
}
