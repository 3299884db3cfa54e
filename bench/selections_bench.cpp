// Speed of a product selection: a family of 30 solenoid valves dropped onto a position of the
// liquid line of an R134a cold room (pipe, drier, sight glass, solenoid valve, TXV). Each
// candidate costs one cycle and one full line calculation, then the candidates are sorted,
// checked against their limits and one is recommended. The plant's load changes from one run to
// the next (5 to 15 kW) so that no remembered state flatters the figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/CACProductList.h"
#include "compressors/CCCPerformanceDB.h"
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
#include "selections/CCCSelection.h"
#include "selections/FakeSelectionContext.h"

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

// A compressor or condensing-unit selection: Count candidates, copies of the sample database's
// products taken in turn (several refrigerants, fixed and variable speed), are copied into the
// selection, rated at the user's conditions, ranked, expanded and trimmed to 21 models. The
// conditions move over a grid of evaporating and condensing (ambient) temperatures and wanted
// capacities from one run to the next.
void RankSampleProducts(benchmark::State& state, bool CondensingUnits) {
  fp::SetProgramFolder(FP_BENCH_PROGRAM_DIR);
  const std::filesystem::path folder(FP_BENCH_PROGRAM_DIR);
  if (!std::filesystem::exists(folder / fp::AserepLibraryFileName) ||
      !std::filesystem::exists(folder / "CCPerformanceDB.db3")) {
    state.SkipWithError("no property library or compressor database in the program folder");
    return;
  }
  fp::TCCPerformanceDB db;
  db.LoadCCPerformanceDB((folder / "CCPerformanceDB.db3").string());
  const fp::TCCProductList& products = CondensingUnits ? db.AllCondunits() : db.AllCompressors();
  if (products.Count() == 0) {
    state.SkipWithError("the sample database holds no such products");
    return;
  }
  fp::test::TFakeSelectionContext context;
  fp::TScopedSelectionContext scope(context);
  fp::TOperatingConditions conditions(fp::GetRefrigWrapperList());
  conditions.SetRefrigerant("R404A");
  conditions.EvapOpCond().DT_sh_evap = 10.0;
  conditions.OneStage().CapacityGivenAs = fp::TCapacityInputType::citQe;
  const int count = static_cast<int>(state.range(0));
  const double te[] = {-10.0, -5.0, 0.0};
  const double tc[] = {35.0, 40.0, 45.0};
  const double wanted[] = {3000.0, 6000.0, 9000.0, 15000.0};
  int run = 0;
  int recommended = 0;
  double kept = 0.0;
  for (auto _ : state) {
    conditions.EvapOpCond().SetTe(273.15 + te[run % 3]);
    conditions.CondOpCond().SetTc(273.15 + tc[(run / 3) % 3]);
    conditions.CondOpCond().Tamb = 273.15 + tc[(run / 3) % 3] - 10.0;
    conditions.OneStage().Capacity = wanted[run % 4];
    ++run;
    fp::TCCCandidates candidates(CondensingUnits);
    for (int i = 0; i < count; ++i) {
      const fp::TCCComponent& product = products[i % products.Count()];
      candidates.AddCandidate(product, product.CapacityControl == fp::TCapacityControl::ccVariableSpeed);
    }
    candidates.RankCandidates(conditions, true, 10, !CondensingUnits);
    recommended += candidates.Recommended() != nullptr ? 1 : 0;
    kept += candidates.Count();
    benchmark::DoNotOptimize(candidates.Count());
  }
  // Entries left after trimming, per run.
  state.counters["kept"] = kept / std::max(run, 1);
  if (recommended != run)
    state.SkipWithError("a run recommended nothing");
}

void BM_CompressorSelection(benchmark::State& state) { RankSampleProducts(state, false); }
BENCHMARK(BM_CompressorSelection)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_CondensingUnitSelection(benchmark::State& state) { RankSampleProducts(state, true); }
BENCHMARK(BM_CondensingUnitSelection)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
