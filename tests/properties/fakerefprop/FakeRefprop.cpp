// A stand-in for the REFPROP library, built only for the tests of the REFPROP calculator and the
// wrappers. It exports every entry point the calculator binds, with the library's calling
// convention (every argument by address, 32-bit integers, text lengths appended as size_t), and
// answers in the library's molar units (K, kPa, mol/L, J/mol, J/(mol K), uPa s) with simple
// invented physics of a few constants read from the fluid or mixture file it is set up with
// (one "Key value..." per line):
//   M (g/mol), Tc, Pc (kPa), Dc (mol/L), Ttrip, Tmin, Tmax, Pmax (kPa), Dmax (mol/L): the
//   constants and limits; A: slope of ln p over 1/T; Glide: K between the dew and bubble
//   temperature of a pressure; Cp: molar heat capacity of the vapour;
//   SatFailBelow: no saturation state below this temperature; SetupError <code> <text>: the
//   set-up fails with that code; X and Mi (mixtures): mole fractions and molar masses of the
//   components.
// Only the entry points the calculator calls do anything; the others exist so that the library is
// complete. Every call is counted per entry point, and the last set-up is recorded, so that a
// test can tell whether (and how) a query reached the library. FakeRefprop_Eval answers the
// same quantities directly, for comparing the calculator's SI answers with the library's molar
// ones.
//
// With FAKE_REFPROP_WITHOUT_DIELEC the entry point DIELECdll is missing, as in an outdated library.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#define FAKE_API extern "C" __attribute__((visibility("default")))

using RInt = std::int32_t;
using RLen = std::size_t;

namespace {

constexpr int MaxComponents = 20;
constexpr double R = 8.314462618; // J/(mol K), and kPa L/(mol K)
constexpr double Attraction = 500.0; // J L/mol^2, lowers the enthalpy of dense states
constexpr double EntropyDensity = 2.0;
constexpr double H0 = 20000.0;
constexpr double S0 = 100.0;
constexpr double SinglePhaseVapour = 998.0;
constexpr double SinglePhaseLiquid = -998.0;

using TComposition = std::array<double, MaxComponents>;

struct TFluid {
  double Tc = 0.0, Pc = 0.0, Dc = 0.0, Ttrip = 0.0, Tmin = -1.0, Tmax = 500.0, Pmax = 50000.0, Dmax = 30.0;
  double A = 7.0, Glide = 0.0, Cp = 90.0, SatFailBelow = 0.0;
  int SetupError = 0;
  std::string SetupErrorText;
  int Components = 1;
  TComposition X{};
  std::vector<double> Mi;

  double M(const double* x) const {
    double m = 0.0;
    for (int i = 0; i < Components; ++i)
      m += x[i] * Mi[static_cast<std::size_t>(i)];
    return m;
  }
  double LowestSaturation() const { return std::max(Ttrip, SatFailBelow); }
  // Dew pressure of T, bubble pressure of T (glide: the bubble temperature is the lower one).
  double PDew(double T) const { return Pc * std::exp(A * (1.0 - Tc / T)); }
  double PBub(double T) const { return PDew(T + Glide); }
  double TDew(double p) const { return Tc / (1.0 - std::log(p / Pc) / A); }
  double Dliq(double T) const { return Dc * (2.8 - 1.8 * T / Tc); }
  // Properties of one phase at temperature and molar density.
  double P(double T, double D) const { return R * T * D; }
  double H(double T, double D) const { return Cp * (T - 273.15) - Attraction * D + H0; }
  double S(double T, double D) const { return Cp * std::log(T / 273.15) - R * std::log(D) - EntropyDensity * D + S0; }
  double E(double T, double D) const { return H(T, D) - R * T; }
  double Cv(double T, double D) const { return Cp - R + 0.5 * D; }
  double Cpd(double T, double D) const { return Cp + 2.0 * D; }
  double W(double T, double D, const double* x) const { return std::sqrt(Cpd(T, D) / Cv(T, D) * R * T / (M(x) / 1000.0)); }
  // The vapour of a two-phase mixture is richer in its first components.
  TComposition Vapour(const TComposition& z) const {
    TComposition y{};
    double sum = 0.0;
    for (int i = 0; i < Components; ++i) {
      y[static_cast<std::size_t>(i)] = z[static_cast<std::size_t>(i)] * std::max(0.2, 1.6 - 0.3 * i);
      sum += y[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < Components; ++i)
      y[static_cast<std::size_t>(i)] /= sum;
    return y;
  }
};

struct TState {
  double T = 0.0, P = 0.0, D = 0.0, Dl = 0.0, Dv = 0.0, Q = 0.0, E = 0.0, H = 0.0, S = 0.0, Cv = 0.0, Cp = 0.0,
         W = 0.0;
  TComposition X{}, Y{};
  int Error = 0;
};

std::optional<TFluid> GFluid;
std::map<std::string, int> GCalls;
int GTotalCalls = 0;
std::string GLastSetupFile, GLastReference, GLastCoefFile;

void Count(const char* Entry) {
  ++GCalls[Entry];
  ++GTotalCalls;
}

std::string FortranText(const char* Text, RLen Length) {
  std::string s(Text, ::strnlen(Text, Length));
  while (!s.empty() && s.back() == ' ')
    s.pop_back();
  return s;
}

void WriteError(char* Herr, RLen Length, const std::string& Text) {
  std::memset(Herr, ' ', Length);
  std::memcpy(Herr, Text.data(), std::min(Text.size(), static_cast<std::size_t>(Length)));
}

std::optional<TFluid> ReadFluid(const std::string& File, bool Mixture) {
  std::ifstream in(File);
  if (!in)
    return std::nullopt;
  TFluid f;
  double m = 0.0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "SetupError") {
      words >> f.SetupError;
      std::getline(words, f.SetupErrorText);
      continue;
    }
    std::vector<double> values;
    for (double v; words >> v;)
      values.push_back(v);
    if (values.empty())
      continue;
    const double v = values[0];
    if (key == "M") m = v;
    else if (key == "Tc") f.Tc = v;
    else if (key == "Pc") f.Pc = v;
    else if (key == "Dc") f.Dc = v;
    else if (key == "Ttrip") f.Ttrip = v;
    else if (key == "Tmin") f.Tmin = v;
    else if (key == "Tmax") f.Tmax = v;
    else if (key == "Pmax") f.Pmax = v;
    else if (key == "Dmax") f.Dmax = v;
    else if (key == "A") f.A = v;
    else if (key == "Glide") f.Glide = v;
    else if (key == "Cp") f.Cp = v;
    else if (key == "SatFailBelow") f.SatFailBelow = v;
    else if (key == "X") {
      f.Components = static_cast<int>(std::min<std::size_t>(values.size(), MaxComponents));
      for (int i = 0; i < f.Components; ++i)
        f.X[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
    } else if (key == "Mi")
      f.Mi = values;
  }
  if (!Mixture) {
    f.Components = 1;
    f.X = {};
    f.X[0] = 1.0;
    f.Mi = {m};
  }
  if (f.Tmin < 0.0)
    f.Tmin = f.Ttrip;
  if (f.Tc <= 0.0 || f.Pc <= 0.0 || f.Dc <= 0.0 || static_cast<int>(f.Mi.size()) < f.Components)
    return std::nullopt;
  return f;
}

// The composition handed in must be the one set up: a calculator that passes another fails.
bool RightComposition(const double* x) {
  if (!GFluid)
    return false;
  for (int i = 0; i < MaxComponents; ++i)
    if (std::fabs(x[i] - GFluid->X[static_cast<std::size_t>(i)]) > 1e-12)
      return false;
  return true;
}

// A single phase of density D, or two phases of molar vapour fraction Q.
TState Phase(const TFluid& f, double T, double P, double D, double Q, const TComposition& z) {
  TState s;
  s.T = T;
  s.P = P;
  s.D = D;
  s.Q = Q;
  s.X = z;
  s.Y = z;
  s.Dl = D;
  s.Dv = D;
  s.E = f.E(T, D);
  s.H = f.H(T, D);
  s.S = f.S(T, D);
  s.Cv = f.Cv(T, D);
  s.Cp = f.Cpd(T, D);
  s.W = f.W(T, D, z.data());
  return s;
}

TState TwoPhase(const TFluid& f, double P, double Qmol, const TComposition& z) {
  const double Tdew = f.TDew(P);
  const double T = Tdew - f.Glide + Qmol * f.Glide;
  const double Dl = f.Dliq(T), Dv = P / (R * T);
  TState s;
  s.T = T;
  s.P = P;
  s.Q = Qmol;
  s.Dl = Dl;
  s.Dv = Dv;
  s.D = 1.0 / (Qmol / Dv + (1.0 - Qmol) / Dl);
  auto mix = [&](double Liquid, double Vapour) { return Qmol * Vapour + (1.0 - Qmol) * Liquid; };
  s.E = mix(f.E(T, Dl), f.E(T, Dv));
  s.H = mix(f.H(T, Dl), f.H(T, Dv));
  s.S = mix(f.S(T, Dl), f.S(T, Dv));
  s.Cv = mix(f.Cv(T, Dl), f.Cv(T, Dv));
  s.Cp = mix(f.Cpd(T, Dl), f.Cpd(T, Dv));
  s.W = f.W(T, s.D, z.data());
  s.X = z;
  s.Y = f.Vapour(z);
  return s;
}

TState FlashTP(const TFluid& f, double T, double P) {
  if (!(T > 0.0 && P > 0.0))
    return TState{.Error = 1};
  const bool saturable = T >= f.Ttrip && T + f.Glide <= f.Tc;
  if (!saturable && T > f.Tc)
    return Phase(f, T, P, P / (R * T), SinglePhaseVapour, f.X);
  const double pd = f.PDew(T), pb = f.PBub(T);
  if (P <= pd)
    return Phase(f, T, P, P / (R * T), SinglePhaseVapour, f.X);
  if (P >= pb)
    return Phase(f, T, P, f.Dliq(T), SinglePhaseLiquid, f.X);
  TState s = TwoPhase(f, P, (pb - P) / (pb - pd), f.X);
  s.T = T;
  return s;
}

TState FlashPD(const TFluid& f, double P, double D) {
  if (!(P > 0.0 && D > 0.0))
    return TState{.Error = 1};
  return Phase(f, P / (R * D), P, D, SinglePhaseVapour, f.X);
}

// The single-phase temperature where Property(T) reaches Target, by bisection on [Lo, Hi]
// (Property rising with T).
template <class F>
double Solve(F&& Property, double Target, double Lo, double Hi) {
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (Lo + Hi);
    (Property(mid) < Target ? Lo : Hi) = mid;
  }
  return 0.5 * (Lo + Hi);
}

// The flash of pressure and a caloric property (enthalpy or entropy).
template <class F>
TState FlashPCaloric(const TFluid& f, double P, double Value, F&& Of) {
  if (!(P > 0.0))
    return TState{.Error = 1};
  auto vapour = [&](double T) { return Of(T, P / (R * T)); };
  auto liquid = [&](double T) { return Of(T, f.Dliq(T)); };
  if (P >= f.Pc) {
    const double T = Solve(vapour, Value, 1.0, 5000.0);
    return Phase(f, T, P, P / (R * T), SinglePhaseVapour, f.X);
  }
  const double Tdew = f.TDew(P), Tbub = Tdew - f.Glide;
  const double dew = vapour(Tdew), bubble = liquid(Tbub);
  if (Value >= dew) {
    const double T = Solve(vapour, Value, Tdew, 5000.0);
    return Phase(f, T, P, P / (R * T), SinglePhaseVapour, f.X);
  }
  if (Value <= bubble) {
    const double T = Solve(liquid, Value, 1.0, Tbub);
    return Phase(f, T, P, f.Dliq(T), SinglePhaseLiquid, f.X);
  }
  return TwoPhase(f, P, (Value - bubble) / (dew - bubble), f.X);
}

TState FlashPH(const TFluid& f, double P, double H) {
  return FlashPCaloric(f, P, H, [&](double T, double D) { return f.H(T, D); });
}

TState FlashPS(const TFluid& f, double P, double S) {
  return FlashPCaloric(f, P, S, [&](double T, double D) { return f.S(T, D); });
}

// Mass fraction of vapour of a molar one, with the phase compositions.
double MassQuality(const TFluid& f, double Qmol, const double* X, const double* Y) {
  const double wl = f.M(X), wv = f.M(Y);
  return Qmol * wv / (Qmol * wv + (1.0 - Qmol) * wl);
}

TState FlashPQ(const TFluid& f, double P, double Q, int Kq) {
  if (!(P > 0.0 && P < f.Pc && Q >= 0.0 && Q <= 1.0) || (Kq != 1 && Kq != 2))
    return TState{.Error = 1};
  double qmol = Q;
  if (Kq == 2) {
    // Invert the mass quality of the two-phase compositions.
    const TComposition y = f.Vapour(f.X);
    const double wl = f.M(f.X.data()), wv = f.M(y.data());
    qmol = Q / wv / (Q / wv + (1.0 - Q) / wl);
  }
  return TwoPhase(f, P, qmol, f.X);
}

struct TSaturation {
  double P = 0.0, T = 0.0, Dl = 0.0, Dv = 0.0;
  int Error = 0;
};

TSaturation SaturationOfT(const TFluid& f, double T, int Kph) {
  const double limit = Kph == 1 ? f.Tc - f.Glide : f.Tc;
  if (!(T >= f.LowestSaturation() && T <= limit) || (Kph != 1 && Kph != 2))
    return {.Error = 1};
  TSaturation s;
  s.T = T;
  s.P = Kph == 1 ? f.PBub(T) : f.PDew(T);
  s.Dl = f.Dliq(T);
  s.Dv = s.P / (R * T);
  return s;
}

TSaturation SaturationOfP(const TFluid& f, double P, int Kph) {
  if (!(P > 0.0 && P <= f.Pc) || (Kph != 1 && Kph != 2))
    return {.Error = 1};
  TSaturation s;
  s.P = P;
  s.T = f.TDew(P) - (Kph == 1 ? f.Glide : 0.0);
  if (s.T < f.LowestSaturation())
    return {.Error = 1};
  s.Dl = f.Dliq(s.T);
  s.Dv = P / (R * s.T);
  return s;
}

double Eta(double T, double D) { return 10.0 + 0.04 * (T - 273.15) + 3.0 * D; }
double Tcx(double T, double D) { return 0.01 + 8e-5 * (T - 273.15) + 0.004 * D; }
double Csat(const TFluid& f, double T) { return f.Cp + 30.0 + 0.1 * (T - 273.15); }
double Sigma(const TFluid& f, double T) { return 0.06 * std::pow(1.0 - T / f.Tc, 1.26); }
double Xisenk(const TFluid& f, double T, double D) { return f.Cpd(T, D) / f.Cv(T, D) * (1.0 + 0.01 * D); }

void FillFlash(const TState& s, double* D, double* Dl, double* Dv, double* x, double* y, double* q, double* e,
               double* h, double* s_, double* cv, double* cp, double* w, RInt* ierr, char* herr, RLen herrLength) {
  *ierr = s.Error;
  if (s.Error != 0) {
    WriteError(herr, herrLength, "[FLSH error 1] state out of range");
    return;
  }
  if (D != nullptr)
    *D = s.D;
  *Dl = s.Dl;
  *Dv = s.Dv;
  std::copy(s.X.begin(), s.X.end(), x);
  std::copy(s.Y.begin(), s.Y.end(), y);
  if (q != nullptr)
    *q = s.Q;
  *e = s.E;
  if (h != nullptr)
    *h = s.H;
  if (s_ != nullptr)
    *s_ = s.S;
  *cv = s.Cv;
  *cp = s.Cp;
  *w = s.W;
}

// Probes an impossible state, as a real library may when it tests a branch, and leaves the
// invalid-operation flag behind.
void Probe() {
  volatile double negative = -1.0;
  volatile double probe = std::sqrt(negative);
  (void)probe;
}

const TFluid* Ready(const double* x, RInt* ierr, char* herr, RLen herrLength) {
  if (GFluid && RightComposition(x))
    return &*GFluid;
  *ierr = 301;
  WriteError(herr, herrLength, "[fake error 301] no fluid set up with this composition");
  return nullptr;
}

} // namespace

// ---- test hooks ----

// Calls of one entry point so far (all calls for nullptr).
FAKE_API int FakeRefprop_Calls(const char* Entry) {
  if (Entry == nullptr)
    return GTotalCalls;
  const auto it = GCalls.find(Entry);
  return it == GCalls.end() ? 0 : it->second;
}
// The file, reference state and mixture coefficient file of the last set-up.
FAKE_API const char* FakeRefprop_LastSetupFile() { return GLastSetupFile.c_str(); }
FAKE_API const char* FakeRefprop_LastReference() { return GLastReference.c_str(); }
FAKE_API const char* FakeRefprop_LastCoefFile() { return GLastCoefFile.c_str(); }

// One quantity of the fluid set up, in the library's units: "Psat", "Tsat", "Dl", "Dv" of a
// saturation state (A the temperature or pressure, Kph the side); "h", "s", "p", "cv", "cp",
// "w", "xisenk", "eta", "tcx" of temperature A and density B; "csat" and "sigma" of temperature
// A; "<flash>.<field>" with flash TP, PD, PH, PS or PQ (mass quality) and field T, D, q, qkg, h,
// s, e, cv, cp, w. NaN for an unknown name or a failed state.
FAKE_API double FakeRefprop_Eval(const char* What, double A, double B, int Kph) {
  if (!GFluid)
    return NAN;
  const TFluid& f = *GFluid;
  const std::string what = What;
  const double* z = f.X.data();
  if (what == "Psat" || what == "Dl" || what == "Dv") {
    const TSaturation s = SaturationOfT(f, A, Kph);
    return s.Error != 0 ? NAN : what == "Psat" ? s.P : what == "Dl" ? s.Dl : s.Dv;
  }
  if (what == "Tsat") {
    const TSaturation s = SaturationOfP(f, A, Kph);
    return s.Error != 0 ? NAN : s.T;
  }
  if (what == "h") return f.H(A, B);
  if (what == "s") return f.S(A, B);
  if (what == "p") return f.P(A, B);
  if (what == "cv") return f.Cv(A, B);
  if (what == "cp") return f.Cpd(A, B);
  if (what == "w") return f.W(A, B, z);
  if (what == "xisenk") return Xisenk(f, A, B);
  if (what == "eta") return Eta(A, B);
  if (what == "tcx") return Tcx(A, B);
  if (what == "csat") return Csat(f, A);
  if (what == "sigma") return Sigma(f, A);
  const std::size_t dot = what.find('.');
  if (dot == std::string::npos)
    return NAN;
  const std::string flash = what.substr(0, dot), field = what.substr(dot + 1);
  TState s;
  if (flash == "TP") s = FlashTP(f, A, B);
  else if (flash == "PD") s = FlashPD(f, A, B);
  else if (flash == "PH") s = FlashPH(f, A, B);
  else if (flash == "PS") s = FlashPS(f, A, B);
  else if (flash == "PQ") s = FlashPQ(f, A, B, 2);
  else return NAN;
  if (s.Error != 0)
    return NAN;
  if (field == "T") return s.T;
  if (field == "D") return s.D;
  if (field == "q") return s.Q;
  if (field == "qkg") return flash == "PQ" ? B : MassQuality(f, std::clamp(s.Q, 0.0, 1.0), s.X.data(), s.Y.data());
  if (field == "h") return s.H;
  if (field == "s") return s.S;
  if (field == "e") return s.E;
  if (field == "cv") return s.Cv;
  if (field == "cp") return s.Cp;
  if (field == "w") return s.W;
  return NAN;
}

// ---- the entry points the calculator calls ----

FAKE_API void SETUPdll(RInt* nc, char* hfiles, char* hfmix, char* hrf, RInt* ierr, char* herr, RLen lfiles,
                       RLen lfmix, RLen lrf, RLen lerr) {
  Count("SETUPdll");
  Probe();
  *ierr = 0;
  if (lfiles != 10000 || lfmix != 255 || lrf != 3 || lerr != 255 || *nc != 1) {
    *ierr = 999;
    WriteError(herr, lerr, "[fake error 999] wrong argument lengths or component count");
    return;
  }
  GLastSetupFile = FortranText(hfiles, lfiles);
  GLastCoefFile = FortranText(hfmix, lfmix);
  GLastReference = FortranText(hrf, lrf);
  GFluid = ReadFluid(GLastSetupFile, false);
  if (!GFluid) {
    *ierr = 101;
    WriteError(herr, lerr, "[SETUP error 101] error in opening file " + GLastSetupFile);
  } else if (GFluid->SetupError != 0) {
    *ierr = GFluid->SetupError;
    WriteError(herr, lerr, GFluid->SetupErrorText);
    if (*ierr > 0)
      GFluid.reset();
  }
}

FAKE_API void SETMIXdll(char* hmxnme, char* hfmix, char* hrf, RInt* ncc, char* hfiles, double* x, RInt* ierr,
                        char* herr, RLen lmxnme, RLen lfmix, RLen lrf, RLen lfiles, RLen lerr) {
  Count("SETMIXdll");
  *ierr = 0;
  if (lmxnme != 255 || lfmix != 255 || lrf != 3 || lfiles != 10000 || lerr != 255) {
    *ierr = 999;
    WriteError(herr, lerr, "[fake error 999] wrong argument lengths");
    return;
  }
  GLastSetupFile = FortranText(hmxnme, lmxnme);
  GLastCoefFile = FortranText(hfmix, lfmix);
  GLastReference = FortranText(hrf, lrf);
  GFluid = ReadFluid(GLastSetupFile, true);
  if (!GFluid) {
    *ierr = 101;
    WriteError(herr, lerr, "[SETMIX error 101] error in opening file " + GLastSetupFile);
    return;
  }
  *ncc = GFluid->Components;
  std::copy(GFluid->X.begin(), GFluid->X.end(), x);
  std::snprintf(hfiles, lfiles, "%s", "component files");
}

FAKE_API void WMOLdll(double* x, double* wm) {
  Count("WMOLdll");
  *wm = GFluid && RightComposition(x) ? GFluid->M(x) : NAN;
}

FAKE_API void CRITPdll(double* x, double* tc, double* pc, double* Dc, RInt* ierr, char* herr, RLen lerr) {
  Count("CRITPdll");
  *ierr = 0;
  if (const TFluid* f = Ready(x, ierr, herr, lerr)) {
    *tc = f->Tc;
    *pc = f->Pc;
    *Dc = f->Dc;
  }
}

FAKE_API void LIMITXdll(char* htyp, double* t, double* D, double* p, double* x, double* tmin, double* tmax,
                        double* Dmax, double* pmax, RInt* ierr, char* herr, RLen ltyp, RLen lerr) {
  Count("LIMITXdll");
  *ierr = 0;
  if (FortranText(htyp, ltyp) != "EOS") {
    *ierr = 1;
    WriteError(herr, lerr, "[LIMITX error 1] unknown model");
    return;
  }
  if (const TFluid* f = Ready(x, ierr, herr, lerr)) {
    *tmin = f->Tmin;
    *tmax = f->Tmax;
    *Dmax = f->Dmax;
    *pmax = f->Pmax;
  }
}

FAKE_API void INFOdll(RInt* icomp, double* wmm, double* ttrp, double* tnbpt, double* tc, double* pc, double* Dc,
                      double* Zc, double* acf, double* dip, double* Rgas) {
  Count("INFOdll");
  if (!GFluid || *icomp < 1 || *icomp > GFluid->Components) {
    *wmm = *ttrp = NAN;
    return;
  }
  *wmm = GFluid->Mi[static_cast<std::size_t>(*icomp - 1)];
  *ttrp = GFluid->Ttrip;
  *tnbpt = GFluid->TDew(101.325);
  *tc = GFluid->Tc;
  *pc = GFluid->Pc;
  *Dc = GFluid->Dc;
  *Zc = GFluid->Pc / (R * GFluid->Tc * GFluid->Dc);
  *acf = 0.3;
  *dip = 0.0;
  *Rgas = R;
}

FAKE_API void SATTdll(double* t, double* x, RInt* kph, double* p, double* Dl, double* Dv, double* xliq, double* xvap,
                      RInt* ierr, char* herr, RLen lerr) {
  Count("SATTdll");
  *ierr = 0;
  if (const TFluid* f = Ready(x, ierr, herr, lerr)) {
    const TSaturation s = SaturationOfT(*f, *t, *kph);
    *ierr = s.Error;
    if (s.Error != 0) {
      WriteError(herr, lerr, "[SATT error 1] temperature out of range");
      return;
    }
    *p = s.P;
    *Dl = s.Dl;
    *Dv = s.Dv;
    std::copy(f->X.begin(), f->X.end(), xliq);
    std::copy(f->X.begin(), f->X.end(), xvap);
  }
}

FAKE_API void SATPdll(double* p, double* x, RInt* kph, double* t, double* Dl, double* Dv, double* xliq, double* xvap,
                      RInt* ierr, char* herr, RLen lerr) {
  Count("SATPdll");
  *ierr = 0;
  if (const TFluid* f = Ready(x, ierr, herr, lerr)) {
    const TSaturation s = SaturationOfP(*f, *p, *kph);
    *ierr = s.Error;
    if (s.Error != 0) {
      WriteError(herr, lerr, "[SATP error 1] pressure out of range");
      return;
    }
    *t = s.T;
    *Dl = s.Dl;
    *Dv = s.Dv;
    std::copy(f->X.begin(), f->X.end(), xliq);
    std::copy(f->X.begin(), f->X.end(), xvap);
  }
}

#define FAKE_OF_TD(NAME, EXPRESSION)                                                                                  \
  FAKE_API void NAME(double* t, double* D, double* x, double* out) {                                                  \
    Count(#NAME);                                                                                                      \
    *out = GFluid && RightComposition(x) ? GFluid->EXPRESSION : NAN;                                                   \
  }

FAKE_OF_TD(ENTHALdll, H(*t, *D))
FAKE_OF_TD(ENTROdll, S(*t, *D))
FAKE_OF_TD(PRESSdll, P(*t, *D))

FAKE_API void CVCPdll(double* t, double* D, double* x, double* cv, double* cp) {
  Count("CVCPdll");
  const bool ok = GFluid && RightComposition(x);
  *cv = ok ? GFluid->Cv(*t, *D) : NAN;
  *cp = ok ? GFluid->Cpd(*t, *D) : NAN;
}

FAKE_API void THERMdll(double* t, double* D, double* x, double* p, double* e, double* h, double* s, double* cv,
                       double* cp, double* w, double* hjt) {
  Count("THERMdll");
  if (!(GFluid && RightComposition(x))) {
    *w = NAN;
    return;
  }
  const TFluid& f = *GFluid;
  *p = f.P(*t, *D);
  *e = f.E(*t, *D);
  *h = f.H(*t, *D);
  *s = f.S(*t, *D);
  *cv = f.Cv(*t, *D);
  *cp = f.Cpd(*t, *D);
  *w = f.W(*t, *D, x);
  *hjt = 0.0;
}

FAKE_API void THERM3dll(double* t, double* D, double* x, double* xkappa, double* beta, double* xisenk, double* xkt,
                        double* betas, double* bs, double* xkkt, double* thrott, double* pint, double* spht) {
  Count("THERM3dll");
  const bool ok = GFluid && RightComposition(x);
  // Every other output is a number of its own, so that a calculator reading the wrong one fails.
  *xkappa = 11.0;
  *beta = 12.0;
  *xkt = 13.0;
  *betas = 14.0;
  *bs = 15.0;
  *xkkt = 16.0;
  *thrott = 17.0;
  *pint = 18.0;
  *spht = 19.0;
  *xisenk = ok ? Xisenk(*GFluid, *t, *D) : NAN;
}

FAKE_API void CSATKdll(RInt* icomp, double* t, RInt* kph, double* p, double* D, double* csat, RInt* ierr, char* herr,
                       RLen lerr) {
  Count("CSATKdll");
  *ierr = 0;
  if (!GFluid || *icomp != 1 || *kph != 1) {
    *ierr = 1;
    WriteError(herr, lerr, "[CSATK error 1] component or phase out of range");
    return;
  }
  const TSaturation s = SaturationOfT(*GFluid, *t, 1);
  if (s.Error != 0) {
    *ierr = 1;
    WriteError(herr, lerr, "[CSATK error 1] temperature out of range");
    return;
  }
  *p = s.P;
  *D = s.Dl;
  *csat = Csat(*GFluid, *t);
}

FAKE_API void TRNPRPdll(double* t, double* D, double* x, double* eta, double* tcx, RInt* ierr, char* herr, RLen lerr) {
  Count("TRNPRPdll");
  *ierr = 0;
  if (Ready(x, ierr, herr, lerr) == nullptr)
    return;
  if (!(*t > 0.0 && *D > 0.0)) {
    *ierr = 1;
    WriteError(herr, lerr, "[TRNPRP error 1] state out of range");
    return;
  }
  *eta = Eta(*t, *D);
  *tcx = Tcx(*t, *D);
}

FAKE_API void SURFTdll(double* t, double* rhol, double* xl, double* sigma, RInt* ierr, char* herr, RLen lerr) {
  Count("SURFTdll");
  *ierr = 0;
  if (const TFluid* f = Ready(xl, ierr, herr, lerr)) {
    // Only a density below zero asks the library to find the saturated liquid itself.
    if (!(*t < f->Tc) || *rhol >= 0.0) {
      *ierr = 1;
      WriteError(herr, lerr, "[SURFT error 1] temperature or density out of range");
      return;
    }
    *sigma = Sigma(*f, *t);
  }
}

FAKE_API void TPFLSHdll(double* t, double* p, double* z, double* D, double* Dl, double* Dv, double* x, double* y,
                        double* q, double* e, double* h, double* s, double* cv, double* cp, double* w, RInt* ierr,
                        char* herr, RLen lerr) {
  Count("TPFLSHdll");
  Probe();
  *ierr = 0;
  if (const TFluid* f = Ready(z, ierr, herr, lerr))
    FillFlash(FlashTP(*f, *t, *p), D, Dl, Dv, x, y, q, e, h, s, cv, cp, w, ierr, herr, lerr);
}

FAKE_API void PDFLSHdll(double* p, double* D, double* z, double* t, double* Dl, double* Dv, double* x, double* y,
                        double* q, double* e, double* h, double* s, double* cv, double* cp, double* w, RInt* ierr,
                        char* herr, RLen lerr) {
  Count("PDFLSHdll");
  *ierr = 0;
  if (const TFluid* f = Ready(z, ierr, herr, lerr)) {
    const TState st = FlashPD(*f, *p, *D);
    FillFlash(st, nullptr, Dl, Dv, x, y, q, e, h, s, cv, cp, w, ierr, herr, lerr);
    if (st.Error == 0)
      *t = st.T;
  }
}

FAKE_API void PHFLSHdll(double* p, double* h, double* z, double* t, double* D, double* Dl, double* Dv, double* x,
                        double* y, double* q, double* e, double* s, double* cv, double* cp, double* w, RInt* ierr,
                        char* herr, RLen lerr) {
  Count("PHFLSHdll");
  *ierr = 0;
  if (const TFluid* f = Ready(z, ierr, herr, lerr)) {
    const TState st = FlashPH(*f, *p, *h);
    FillFlash(st, D, Dl, Dv, x, y, q, e, nullptr, s, cv, cp, w, ierr, herr, lerr);
    if (st.Error == 0)
      *t = st.T;
  }
}

FAKE_API void PSFLSHdll(double* p, double* s, double* z, double* t, double* D, double* Dl, double* Dv, double* x,
                        double* y, double* q, double* e, double* h, double* cv, double* cp, double* w, RInt* ierr,
                        char* herr, RLen lerr) {
  Count("PSFLSHdll");
  *ierr = 0;
  if (const TFluid* f = Ready(z, ierr, herr, lerr)) {
    const TState st = FlashPS(*f, *p, *s);
    FillFlash(st, D, Dl, Dv, x, y, q, e, h, nullptr, cv, cp, w, ierr, herr, lerr);
    if (st.Error == 0)
      *t = st.T;
  }
}

FAKE_API void PQFLSHdll(double* p, double* q, double* z, RInt* kq, double* t, double* D, double* Dl, double* Dv,
                        double* x, double* y, double* e, double* h, double* s, double* cv, double* cp, double* w,
                        RInt* ierr, char* herr, RLen lerr) {
  Count("PQFLSHdll");
  *ierr = 0;
  if (const TFluid* f = Ready(z, ierr, herr, lerr)) {
    const TState st = FlashPQ(*f, *p, *q, *kq);
    FillFlash(st, D, Dl, Dv, x, y, nullptr, e, h, s, cv, cp, w, ierr, herr, lerr);
    if (st.Error == 0)
      *t = st.T;
  }
}

FAKE_API void QMASSdll(double* qmol, double* xl, double* xv, double* qkg, double* xlkg, double* xvkg, double* wliq,
                       double* wvap, RInt* ierr, char* herr, RLen lerr) {
  Count("QMASSdll");
  *ierr = 0;
  if (!GFluid || *qmol < 0.0 || *qmol > 1.0) {
    *ierr = 1;
    WriteError(herr, lerr, "[QMASS error 1] quality out of range");
    return;
  }
  *wliq = GFluid->M(xl);
  *wvap = GFluid->M(xv);
  *qkg = MassQuality(*GFluid, *qmol, xl, xv);
  std::copy(xl, xl + MaxComponents, xlkg);
  std::copy(xv, xv + MaxComponents, xvkg);
}

// ---- entry points the calculator binds but never calls ----

#define FAKE_UNUSED(NAME)                                                                                             \
  FAKE_API void NAME() { Count(#NAME); }

FAKE_UNUSED(SETREFdll)
FAKE_UNUSED(SETMODdll)
FAKE_UNUSED(GERG04dll)
FAKE_UNUSED(TPRHOdll)
FAKE_UNUSED(THERM2dll)
FAKE_UNUSED(THERM0dll)
FAKE_UNUSED(AGdll)
FAKE_UNUSED(DPDDdll)
FAKE_UNUSED(DPDD2dll)
FAKE_UNUSED(DPDTdll)
FAKE_UNUSED(DDDPdll)
FAKE_UNUSED(DDDTdll)
FAKE_UNUSED(DHD1dll)
FAKE_UNUSED(SATDdll)
FAKE_UNUSED(SATHdll)
FAKE_UNUSED(SATEdll)
FAKE_UNUSED(SATSdll)
FAKE_UNUSED(CV2PKdll)
FAKE_UNUSED(DPTSATKdll)
FAKE_UNUSED(TDFLSHdll)
FAKE_UNUSED(THFLSHdll)
FAKE_UNUSED(TSFLSHdll)
FAKE_UNUSED(TEFLSHdll)
FAKE_UNUSED(PEFLSHdll)
FAKE_UNUSED(HSFLSHdll)
FAKE_UNUSED(ESFLSHdll)
FAKE_UNUSED(DHFLSHdll)
FAKE_UNUSED(DSFLSHdll)
FAKE_UNUSED(DEFLSHdll)
FAKE_UNUSED(TQFLSHdll)
FAKE_UNUSED(VIRBdll)
FAKE_UNUSED(DBDTdll)
FAKE_UNUSED(VIRCdll)
FAKE_UNUSED(FGCTYdll)
FAKE_UNUSED(SURTENdll)
#ifndef FAKE_REFPROP_WITHOUT_DIELEC
FAKE_UNUSED(DIELECdll)
#endif
FAKE_UNUSED(MELTTdll)
FAKE_UNUSED(MELTPdll)
FAKE_UNUSED(SUBLTdll)
FAKE_UNUSED(SUBLPdll)
FAKE_UNUSED(XMASSdll)
FAKE_UNUSED(XMOLEdll)
FAKE_UNUSED(LIMITKdll)
FAKE_UNUSED(QMOLEdll)
FAKE_UNUSED(CCRITdll)
FAKE_UNUSED(FPVdll)
