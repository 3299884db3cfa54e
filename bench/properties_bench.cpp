// Speed of the numeric solvers, of the built-in carbon dioxide model, and of the property service:
// what a wrapper adds to a query, and what two wrappers with different refrigerants cost when
// they take turns on the shared calculator.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include <filesystem>
#include <string>

#include "properties/CAserepEquations.h"
#include "properties/CRefrigR744.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "properties/UNumericSolvers.h"

namespace {

// Inverts a smooth, monotonic saturation-like curve, as the property layer inverts enthalpy.
void BM_NewtonRaphsonInversion(benchmark::State& state) {
  double target = 1.0e5;
  for (auto _ : state) {
    target = target > 5.0e6 ? 1.0e5 : target * 1.07;
    auto residual = [&](double T) { return target - 1e5 * std::exp(12.0 - 3300.0 / T); };
    double T = 260.0;
    benchmark::DoNotOptimize(fp::NewtonRaphson(T, 100, true, 1e-5, residual, 150.0, 400.0));
    benchmark::DoNotOptimize(T);
  }
}
BENCHMARK(BM_NewtonRaphsonInversion);

// States of a CO2 plant: evaporators from -45 to +10 degC, suction and discharge gas, gas cooler.
struct TCO2State {
  double T;
  double P;
  double V;
  double H;
};

const fp::TRefrigR744& CO2() {
  static const fp::TRefrigR744 model;
  return model;
}

// Superheated vapour 5 ... 60 K above saturation at 1 ... 4 MPa.
const std::vector<TCO2State>& SuperheatedStates() {
  static const std::vector<TCO2State> states = [] {
    std::vector<TCO2State> result;
    for (double P = 1e6; P <= 4e6; P += 0.5e6) {
      const double tSat = CO2().TDewP(P, fp::NoGuess);
      for (double superheat = 5.0; superheat <= 60.0; superheat += 11.0) {
        const double T = tSat + superheat;
        const double V = CO2().VTP(T, P, fp::GasBranch, fp::NoGuess);
        result.push_back({T, P, V, CO2().HTV(T, V, fp::GasBranch)});
      }
    }
    return result;
  }();
  return states;
}

// Gas cooler and compressor discharge: 8 ... 12 MPa, 310 ... 400 K.
const std::vector<TCO2State>& SupercriticalStates() {
  static const std::vector<TCO2State> states = [] {
    std::vector<TCO2State> result;
    for (double P = 8e6; P <= 12e6; P += 1e6)
      for (double T = 310.0; T <= 400.0; T += 15.0) {
        const double V = CO2().VTP(T, P, fp::GasBranch, fp::NoGuess);
        result.push_back({T, P, V, CO2().HTV(T, V, fp::GasBranch)});
      }
    return result;
  }();
  return states;
}

template <class F>
void RunOverStates(benchmark::State& state, const std::vector<TCO2State>& states, F&& Call) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Call(states[i]));
    i = i + 1 == states.size() ? 0 : i + 1;
  }
}

void BM_CO2_PTV(benchmark::State& state) {
  RunOverStates(state, SuperheatedStates(), [](const TCO2State& s) { return CO2().PTV(s.T, s.V, fp::GasBranch); });
}
BENCHMARK(BM_CO2_PTV);

void BM_CO2_HTV(benchmark::State& state) {
  RunOverStates(state, SuperheatedStates(), [](const TCO2State& s) { return CO2().HTV(s.T, s.V, fp::GasBranch); });
}
BENCHMARK(BM_CO2_HTV);

void BM_CO2_TDewP(benchmark::State& state) {
  std::vector<TCO2State> pressures;
  for (double P = 0.6e6; P <= 7e6; P += 0.4e6)
    pressures.push_back({0.0, P, 0.0, 0.0});
  RunOverStates(state, pressures, [](const TCO2State& s) { return CO2().TDewP(s.P, fp::NoGuess); });
}
BENCHMARK(BM_CO2_TDewP);

// Temperature and volume of the state's enthalpy and pressure.
double StateOfEnthalpy(const TCO2State& s) {
  double T = 0.0;
  double V = 0.0;
  CO2().TVHP(s.H, s.P, T, V, fp::GasBranch, fp::NoGuess, fp::NoGuess);
  return T + V;
}

void BM_CO2_TVHP_Superheated(benchmark::State& state) { RunOverStates(state, SuperheatedStates(), StateOfEnthalpy); }
BENCHMARK(BM_CO2_TVHP_Superheated);

void BM_CO2_TVHP_Supercritical(benchmark::State& state) {
  RunOverStates(state, SupercriticalStates(), StateOfEnthalpy);
}
BENCHMARK(BM_CO2_TVHP_Supercritical);

// ---- the property service ----

// A service over the program folder of this build; R744 is served with or without the library.
fp::TRefrigWrapperList& Service() {
  static fp::TRefrigWrapperList& service = [] {
    fp::SetProgramFolder(FP_BENCH_PROGRAM_DIR);
    return std::ref(fp::GetRefrigWrapperList());
  }();
  return service;
}

bool LibraryPresent() {
  return std::filesystem::exists(std::filesystem::path(FP_BENCH_PROGRAM_DIR) / fp::AserepLibraryFileName) &&
         Service().AserepEquations().Loaded();
}

// Evaporating temperatures from -40 to +10 degC.
const std::vector<double>& EvaporatingTemperatures() {
  static const std::vector<double> temperatures = [] {
    std::vector<double> result;
    for (double T = 233.15; T <= 283.15; T += 2.5)
      result.push_back(T);
    return result;
  }();
  return temperatures;
}

template <class F>
void RunOverTemperatures(benchmark::State& state, F&& Call) {
  const auto& temperatures = EvaporatingTemperatures();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Call(temperatures[i]));
    i = i + 1 == temperatures.size() ? 0 : i + 1;
  }
}

// The calculator asked directly, for comparison with the forwarded queries below.
void BM_Calculator_R744_PDewT(benchmark::State& state) {
  auto& calculator = Service().AserepEquations();
  calculator.SetRNumber("R744", nullptr, nullptr);
  RunOverTemperatures(state, [&](double T) { return calculator.PDewT(T); });
}
BENCHMARK(BM_Calculator_R744_PDewT);

// A wrapper whose refrigerant is selected already: the selection is a name comparison.
void BM_Wrapper_Unchanged_R744_PDewT(benchmark::State& state) {
  auto wrapper = Service().CreateRefrigerantWrapper();
  wrapper->SetRNumber("R744");
  RunOverTemperatures(state, [&](double T) { return wrapper->PDewT(T); });
}
BENCHMARK(BM_Wrapper_Unchanged_R744_PDewT);

// The forwarding alone: a stored limit behind the selection.
void BM_Wrapper_Unchanged_TCK(benchmark::State& state) {
  auto wrapper = Service().CreateRefrigerantWrapper();
  wrapper->SetRNumber("R744");
  for (auto _ : state)
    benchmark::DoNotOptimize(wrapper->TCK());
}
BENCHMARK(BM_Wrapper_Unchanged_TCK);

// With the property library: one refrigerant of the library, selected already.
void BM_Wrapper_Unchanged_R134a_PDewT(benchmark::State& state) {
  if (!LibraryPresent()) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  auto wrapper = Service().CreateRefrigerantWrapper();
  wrapper->SetRNumber("R134a");
  RunOverTemperatures(state, [&](double T) { return wrapper->PDewT(T); });
}
BENCHMARK(BM_Wrapper_Unchanged_R134a_PDewT);

// Two wrappers taking turns: every query selects the other refrigerant again (critical data,
// range, fluid folder; for R744 the CO2 model's). One iteration is one query of each.
void BM_Wrappers_Alternating_PDewT(benchmark::State& state, const char* First, const char* Second) {
  if (!LibraryPresent()) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  auto first = Service().CreateRefrigerantWrapper();
  auto second = Service().CreateRefrigerantWrapper();
  first->SetRNumber(First);
  second->SetRNumber(Second);
  RunOverTemperatures(state, [&](double T) { return first->PDewT(T) + second->PDewT(T); });
}
BENCHMARK_CAPTURE(BM_Wrappers_Alternating_PDewT, R404A_R134a, "R404A", "R134a");
BENCHMARK_CAPTURE(BM_Wrappers_Alternating_PDewT, R744_R134a, "R744", "R134a");

// ---- R744 vapour viscosity and conductivity, as a line's pressure drop asks for them ----

// Suction vapour 5 ... 45 K above saturation at 1 ... 4 MPa: inside the band of the model's fit.
const std::vector<TCO2State>& SuctionStates() {
  static const std::vector<TCO2State> states = [] {
    std::vector<TCO2State> result;
    for (double P = 1e6; P <= 4e6; P += 0.5e6) {
      const double tSat = CO2().TDewP(P, fp::NoGuess);
      for (double superheat = 5.0; superheat <= 45.0; superheat += 10.0) {
        const double T = tSat + superheat;
        result.push_back({T, P, CO2().VTP(T, P, fp::GasBranch, fp::NoGuess), 0.0});
      }
    }
    return result;
  }();
  return states;
}

// One viscosity and one conductivity per iteration through the calculator.
void RunCalculatorTransport(benchmark::State& state, const std::vector<TCO2State>& states) {
  auto& calculator = Service().AserepEquations();
  calculator.SetRNumber("R744", nullptr, nullptr);
  RunOverStates(state, states,
                [&](const TCO2State& s) { return calculator.MuGasTP(s.T, s.P) + calculator.CondGasTP(s.T, s.P); });
}

void BM_Calculator_R744_GasTransport_Suction(benchmark::State& state) {
  RunCalculatorTransport(state, SuctionStates());
}
BENCHMARK(BM_Calculator_R744_GasTransport_Suction);

// Outside the fit's band: the library's correlations (the model's own without the library).
void BM_Calculator_R744_GasTransport_Supercritical(benchmark::State& state) {
  RunCalculatorTransport(state, SupercriticalStates());
}
BENCHMARK(BM_Calculator_R744_GasTransport_Supercritical);

// The model's own wide-range correlations at a known volume, as without the library.
void BM_CO2_WideRangeTransport_Supercritical(benchmark::State& state) {
  RunOverStates(state, SupercriticalStates(), [](const TCO2State& s) {
    return CO2().MuWideRangeTV(s.T, s.V) + CO2().CondWideRangeTV(s.T, s.V);
  });
}
BENCHMARK(BM_CO2_WideRangeTransport_Supercritical);

} // namespace
