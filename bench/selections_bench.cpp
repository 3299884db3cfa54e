// Speed of a product selection: a family of 30 solenoid valves dropped onto a position of the
// liquid line of an R134a cold room (pipe, drier, sight glass, solenoid valve, TXV). Each
// candidate costs one cycle and one full line calculation, then the candidates are sorted,
// checked against their limits and one is recommended. The plant's load changes from one run to
// the next (5 to 15 kW) so that no remembered state flatters the figure.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/CACProductList.h"
#include "catalogue/CDefaultSelectionValues.h"
#include "catalogue/CPerformanceDB.h"
#include "equations/CSVLossElement.h"
#include "equations/CSolenoidValve.h"
#include "equations/LineFixtures.h"
#include "model/COperatingConditions.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "selections/CACProductSelector.h"

namespace {

void BM_DropSolenoidFamilyOnLiquidLine(benchmark::State& state) {
  fp::SetProgramFolder(FP_BENCH_PROGRAM_DIR);
  if (!std::filesystem::exists(std::filesystem::path(FP_BENCH_PROGRAM_DIR) / fp::AserepLibraryFileName)) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  fp::TRefrigWrapperList& service = fp::GetRefrigWrapperList();
  fp::ResetPerformanceDB();
  // Kv 0.3 to 30 m3/h in equal steps of ratio: sizes 6 to 42 mm.
  for (int i = 0; i < 30; ++i) {
    auto valve = std::make_unique<fp::TSolenoidValve>();
    const double kv = 0.3 * std::pow(100.0, i / 29.0);
    valve->SetProductFamily("Solenoid valves");
    valve->SetProductID("SV " + std::to_string(i));
    valve->SetFunctionCode("0100");
    valve->SetKv_100(kv);
    valve->SetNS_mm_1(6.0 + 36.0 * i / 29.0);
    fp::GetPerformanceDB().AddComponent(std::move(valve));
  }
  fp::test::TLineFixture fixture = fp::test::R134aCandidateLine(service);
  fixture.Line->Add(fp::test::CatalogueTXV(12.0));
  fp::TDefaultSelectionValues defaults;
  fp::TACLineComponentSelectionInfo info;
  fp::InitLineComponentSelectionInfo(info);
  info.ProductFamily = "Solenoid valves";
  info.ComponentFunction = 100;
  const double loads[] = {5000.0, 10000.0, 15000.0};
  int run = 0;
  int recommended = 0;
  for (auto _ : state) {
    fixture.System->OperatingConditions().OneStage().Capacity = loads[run++ % 3];
    fp::TACProductList candidates;
    fp::TACProductSelector selector(candidates, nullptr, false);
    selector.SelectLineComponent(*fixture.Line, 3, info, defaults, false);
    recommended += selector.SelectedIndex() >= 0 ? 1 : 0;
    benchmark::DoNotOptimize(candidates.Count());
  }
  if (recommended != run)
    state.SkipWithError("a run recommended nothing");
  fixture = {};
  fp::ResetPerformanceDB();
}
BENCHMARK(BM_DropSolenoidFamilyOnLiquidLine)->Unit(benchmark::kMillisecond);

} // namespace
