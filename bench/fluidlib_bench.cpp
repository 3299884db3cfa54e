// Speed of the property library through its C entry points, loaded from the program folder as the
// program loads it: saturation, states from (T, p), the (p, h) inversion and the transport
// properties for the refrigerants engineers use most, and the set-up of a blend of the mixture
// model at its first use. Inputs run over a grid of realistic states so that no single state is
// measured over and over.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TSet = int16_t (*)(const char*);
using TOne = int16_t (*)(const char*, double, double*);
using TTwo = int16_t (*)(const char*, double, double, double*);

struct TLibrary {
  TSet SetFluids = nullptr;
  TOne PDew = nullptr, TDew = nullptr, TBubble = nullptr, HLiq = nullptr, VLiq = nullptr, ViscL = nullptr,
       LambdaL = nullptr;
  TTwo VV = nullptr, HV = nullptr, FEntha = nullptr, ViscV = nullptr, LambdaV = nullptr;
  int16_t (*Tc)(const char*, double*) = nullptr;
  std::string Folder;

  TLibrary() {
    const std::string folder = std::string(FP_BENCH_PROGRAM_DIR) + "/";
    void* lib = dlopen((folder + "libfrostprops.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
      std::fprintf(stderr, "cannot load the property library: %s\n", dlerror());
      std::exit(1);
    }
    SetFluids = reinterpret_cast<TSet>(dlsym(lib, "ILK_Set_Fluids"));
    PDew = reinterpret_cast<TOne>(dlsym(lib, "ILK_p_D"));
    TDew = reinterpret_cast<TOne>(dlsym(lib, "ILK_t_D"));
    TBubble = reinterpret_cast<TOne>(dlsym(lib, "ILK_t_B"));
    HLiq = reinterpret_cast<TOne>(dlsym(lib, "ILK_h_L"));
    VLiq = reinterpret_cast<TOne>(dlsym(lib, "ILK_V_L"));
    Tc = reinterpret_cast<int16_t (*)(const char*, double*)>(dlsym(lib, "ILK_tc"));
    VV = reinterpret_cast<TTwo>(dlsym(lib, "ILK_V_V"));
    HV = reinterpret_cast<TTwo>(dlsym(lib, "ILK_h_V"));
    FEntha = reinterpret_cast<TTwo>(dlsym(lib, "ILK_F_Entha"));
    ViscL = reinterpret_cast<TOne>(dlsym(lib, "ILK_Visc_L"));
    LambdaL = reinterpret_cast<TOne>(dlsym(lib, "ILK_lambda_L"));
    ViscV = reinterpret_cast<TTwo>(dlsym(lib, "ILK_Visc_V"));
    LambdaV = reinterpret_cast<TTwo>(dlsym(lib, "ILK_lambda_V"));
    Folder = folder + "AserepFluids";
    SetFluids(Folder.c_str());
  }
};

const TLibrary& Library() {
  static TLibrary library;
  return library;
}

// Input grids of one refrigerant: saturation temperatures -40...+50 C, their dew pressures,
// superheated (5...30 K above the dew point) and subcooled (2...15 K below the bubble point) states
// at those pressures, and (p, h) pairs of superheated and two-phase states.
struct TGrid {
  std::vector<double> T, P;
  std::vector<double> TSuper, TSub;
  std::vector<double> HSuper, HTwoPhase;
};

TGrid MakeGrid(const char* name) {
  const TLibrary& lib = Library();
  TGrid g;
  for (int i = 0; i < 64; ++i) {
    double t = 233.15 + 90.0 * i / 63.0, p = 0.0, h = 0.0, hl = 0.0, hv = 0.0, tb = 0.0;
    if (lib.PDew(name, t, &p) != 0 || lib.TBubble(name, p, &tb) != 0) {
      std::fprintf(stderr, "%s: no dew pressure or bubble point at %g K\n", name, t);
      std::exit(1);
    }
    double tSuper = t + 5.0 + 25.0 * ((i * 7) % 64) / 63.0;
    double tSub = tb - 2.0 - 13.0 * ((i * 11) % 64) / 63.0;
    lib.HV(name, tSuper, p, &h);
    lib.HLiq(name, tb, &hl);
    lib.HV(name, t, p, &hv);
    g.T.push_back(t);
    g.P.push_back(p);
    g.TSuper.push_back(tSuper);
    g.TSub.push_back(tSub);
    g.HSuper.push_back(h);
    g.HTwoPhase.push_back(hl + (0.1 + 0.8 * ((i * 5) % 64) / 63.0) * (hv - hl));
  }
  return g;
}

template <class F>
void Loop(benchmark::State& state, std::size_t n, F&& call) {
  std::size_t i = 0;
  double sink = 0.0;
  for (auto _ : state) {
    double r = 0.0;
    if (call(i, r) != 0)
      state.SkipWithError("the library reported an error");
    sink += r;
    i = (i + 1) % n;
  }
  benchmark::DoNotOptimize(sink);
}

void BM_p_D(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.T.size(), [&](std::size_t i, double& r) { return Library().PDew(name, g.T[i], &r); });
}

void BM_t_D(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.P.size(), [&](std::size_t i, double& r) { return Library().TDew(name, g.P[i], &r); });
}

void BM_h_L(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.T.size(), [&](std::size_t i, double& r) { return Library().HLiq(name, g.T[i], &r); });
}

void BM_V_L(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.T.size(), [&](std::size_t i, double& r) { return Library().VLiq(name, g.T[i], &r); });
}

void BM_V_V_superheated(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.P.size(), [&](std::size_t i, double& r) { return Library().VV(name, g.TSuper[i], g.P[i], &r); });
}

void BM_V_V_subcooled(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.P.size(), [&](std::size_t i, double& r) { return Library().VV(name, g.TSub[i], g.P[i], &r); });
}

void BM_h_V_superheated(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.P.size(), [&](std::size_t i, double& r) { return Library().HV(name, g.TSuper[i], g.P[i], &r); });
}

void BM_h_V_subcooled(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.P.size(), [&](std::size_t i, double& r) { return Library().HV(name, g.TSub[i], g.P[i], &r); });
}

void BM_F_Entha_superheated(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.P.size(), [&](std::size_t i, double& r) { return Library().FEntha(name, g.P[i], g.HSuper[i], &r); });
}

void BM_F_Entha_two_phase(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.P.size(),
       [&](std::size_t i, double& r) { return Library().FEntha(name, g.P[i], g.HTwoPhase[i], &r); });
}

// Transport properties of the superheated vapour and of the saturated liquid.
void BM_Visc_V(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.P.size(), [&](std::size_t i, double& r) { return Library().ViscV(name, g.TSuper[i], g.P[i], &r); });
}

void BM_lambda_V(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.P.size(), [&](std::size_t i, double& r) { return Library().LambdaV(name, g.TSuper[i], g.P[i], &r); });
}

void BM_Visc_L(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.T.size(), [&](std::size_t i, double& r) { return Library().ViscL(name, g.T[i], &r); });
}

void BM_lambda_L(benchmark::State& state, const char* name) {
  const TGrid g = MakeGrid(name);
  Loop(state, g.T.size(), [&](std::size_t i, double& r) { return Library().LambdaL(name, g.T[i], &r); });
}

// The first use of a blend of the mixture model: reading its files, tracing its phase envelope and
// expanding its saturation curves. Each round points the library at the fluid folder under another
// spelling, which makes it start afresh.
void BM_first_use(benchmark::State& state, const char* name) {
  const TLibrary& lib = Library();
  int round = 0;
  for (auto _ : state) {
    const std::string folder = lib.Folder + (round++ % 2 == 0 ? "/." : "/./.");
    lib.SetFluids(folder.c_str());
    double tc = 0.0;
    if (lib.Tc(name, &tc) != 0)
      state.SkipWithError("the library reported an error");
    benchmark::DoNotOptimize(tc);
  }
  lib.SetFluids(lib.Folder.c_str());
}

#define FLUID_BENCHMARKS(fn)                                                                                          \
  BENCHMARK_CAPTURE(fn, R134a, "R134a");                                                                              \
  BENCHMARK_CAPTURE(fn, R404A, "R404A");                                                                              \
  BENCHMARK_CAPTURE(fn, R410A, "R410A");                                                                              \
  BENCHMARK_CAPTURE(fn, R717, "R717");                                                                                \
  BENCHMARK_CAPTURE(fn, R290, "R290");                                                                                \
  BENCHMARK_CAPTURE(fn, R448A, "R448A");                                                                              \
  BENCHMARK_CAPTURE(fn, R449A, "R449A")

BENCHMARK_CAPTURE(BM_first_use, R448A, "R448A")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_first_use, R513A, "R513A")->Unit(benchmark::kMillisecond)->Iterations(20);
FLUID_BENCHMARKS(BM_p_D);
FLUID_BENCHMARKS(BM_t_D);
FLUID_BENCHMARKS(BM_h_L);
FLUID_BENCHMARKS(BM_V_L);
FLUID_BENCHMARKS(BM_V_V_superheated);
FLUID_BENCHMARKS(BM_V_V_subcooled);
FLUID_BENCHMARKS(BM_h_V_superheated);
FLUID_BENCHMARKS(BM_h_V_subcooled);
FLUID_BENCHMARKS(BM_F_Entha_superheated);
FLUID_BENCHMARKS(BM_F_Entha_two_phase);
FLUID_BENCHMARKS(BM_Visc_V);
FLUID_BENCHMARKS(BM_lambda_V);
FLUID_BENCHMARKS(BM_Visc_L);
FLUID_BENCHMARKS(BM_lambda_L);
// A conductivity by extended corresponding states, with its conformal-state solve.
BENCHMARK_CAPTURE(BM_lambda_V, R32, "R32");
BENCHMARK_CAPTURE(BM_lambda_L, R32, "R32");

} // namespace
