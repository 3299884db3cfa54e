// Speed of the numeric solvers on a property-like inversion.
#include <benchmark/benchmark.h>

#include <cmath>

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

} // namespace
