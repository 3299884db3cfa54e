// Speed of what every displayed number goes through: an SI value converted to the user's unit
// and written with its significant digits.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "units/CNumericValueHandler.h"
#include "units/CUnitController.h"
#include "units/UConvUtils.h"

namespace {

// Values over several decades, so that neither rounding nor formatting sees one number only.
constexpr std::array<double, 8> CPressures = {1.5, 870.0, 12345.6, 101325.0, 350000.0, 1.2e6, 4.5e6, 1.1e7};

void BM_ConvertPressure(benchmark::State& state) {
  fp::TUnitController controller;
  const fp::TUnitConvFamily& pressure = controller.PressureUnit();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pressure.SIToUnit(CPressures[i++ % CPressures.size()]));
  }
}
BENCHMARK(BM_ConvertPressure);

void BM_ConvertTemperature(benchmark::State& state) {
  fp::TUnitController controller;
  const fp::TUnitConvFamily& temperature = controller.TemperatureUnit();
  double kelvin = 200.0;
  for (auto _ : state) {
    kelvin = kelvin > 400.0 ? 200.0 : kelvin + 1.37;
    benchmark::DoNotOptimize(temperature.SIToUnit(kelvin));
  }
}
BENCHMARK(BM_ConvertTemperature);

void BM_PressureToText(benchmark::State& state) {
  fp::TUnitController controller;
  const fp::TUnitConvFamily& pressure = controller.PressureUnit();
  const fp::TFormatSettings& format = fp::TFormatSettings::Invariant();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pressure.SIToString(CPressures[i++ % CPressures.size()], format));
  }
}
BENCHMARK(BM_PressureToText);

// A numeric field taking a new SI value: validation against its limits, conversion to the user's
// unit and the text, as every refresh of a result field does.
void BM_FieldTakesValue(benchmark::State& state) {
  fp::TUnitController controller;
  auto field = fp::CreateNumericValueHandler(&controller, fp::TUnitConvFamilyType::ufPressure);
  field->SetMinMaxInSI(0.0, 2e7);
  std::size_t i = 0;
  for (auto _ : state) {
    field->SetValueInSI(CPressures[i++ % CPressures.size()]);
    benchmark::DoNotOptimize(field->Text().data());
  }
}
BENCHMARK(BM_FieldTakesValue);

// Registering the 390 units and building the 43 families, as the program does once at start.
void BM_StartUnitController(benchmark::State& state) {
  for (auto _ : state) {
    {
      fp::TUnitController controller;
      benchmark::DoNotOptimize(&controller);
    }
    // Identifiers are never reused; start each round with an empty registry as the program does.
    state.PauseTiming();
    fp::ResetConvRegistry();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUnitController);

} // namespace
