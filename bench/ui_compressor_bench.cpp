// The compressor page's search as the user waits for it after each change of filter or
// conditions: the candidates rebuilt from the compressor database, rated, ranked and trimmed
// (SelectModel), and the candidate grid filled with its result columns, match values and match
// warnings. Compressors are searched in generated catalogues of 300 and 3,000 distinct products,
// condensing units in the sample database. The conditions move over a grid of evaporating and
// condensing (ambient) temperatures and required capacities from one run to the next. Goal:
// 200 ms per search.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "GeneratedCompressorCatalogue.h"
#include "compressors/CCCPerformanceDB.h"
#include "model/COperatingConditions.h"
#include "properties/CAserepEquations.h"
#include "properties/UFileUtilities.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/FakeSelectionContext.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCompressorEnvelope.h"
#include "ui/compressor/UCCDetails.h"
#include "ui/compressor/UCCSelectionGrid.h"
#include "units/CUnitController.h"
#include "properties/UPhysicalUnits.h"

namespace {

// FilterAll: every refrigerant the database offers passes the filter, each rated on its own
// cycle. The counters tell the products the filter let through ("offered") and the rows the grid
// was filled with, per search and at the fewest. FullSide: the catalogue is large enough that
// every search fills at least one side of the page (the recommended candidate with half the
// models to show beside it); a search that does not fails the run.
void SearchAndFill(benchmark::State& state, const fp::TCCPerformanceDB& db, fp::TSelectionKind Kind,
                   const std::string& Refrigerant, bool FilterAll, const std::array<double, 4>& Wanted,
                   bool FullSide) {
  fp::test::TFakeSelectionContext context;
  context.Global = true;
  fp::TScopedSelectionContext scope(context);
  fp::TUnitController units;
  fp::CreateStandardConverters(units);
  fp::TColumnHandlerList columns;

  fp::TCCSelection selection(Kind);
  fp::TOperatingConditions& c = selection.OperatingConditions();
  c.SetRefrigerant(Refrigerant);
  c.EvapOpCond().DT_sh_evap = 8.0;
  c.CondOpCond().DT_sc_cond = 2.0;
  c.OneStage().CapacityGivenAs = fp::TCapacityInputType::citQe;
  selection.CCFilter().FRefrigerants.Clear();
  if (!FilterAll)
    selection.CCFilter().FRefrigerants.Add(Refrigerant);
  fp::TCCSelectionGridPresenter grid(columns);
  grid.SetSelection(&selection);
  grid.MatchLimits = [] { return fp::TCCMatchLimits{90.0, 110.0}; };

  const double te[] = {-15.0, -10.0, -5.0};
  const double tc[] = {35.0, 40.0, 45.0};
  int run = 0;
  int filled = 0;
  double offered = 0.0;
  double rows = 0.0;
  int fewestRows = std::numeric_limits<int>::max();
  for (auto _ : state) {
    c.EvapOpCond().SetTe(fp::ZeroCelsius + te[run % 3]);
    c.CondOpCond().SetTc(fp::ZeroCelsius + tc[(run / 3) % 3]);
    c.CondOpCond().Tamb = fp::ZeroCelsius + tc[(run / 3) % 3] - 10.0;
    c.OneStage().Capacity = Wanted[static_cast<std::size_t>(run % 4)];
    ++run;
    selection.UpdateValidModels(db);
    offered += selection.Count();
    selection.SelectModel();
    grid.AddAllComponentsToGrid(true);
    filled += grid.RowCount() > 0 && grid.SelectedRow() > 0 ? 1 : 0;
    rows += grid.RowCount();
    fewestRows = std::min(fewestRows, grid.RowCount());
    benchmark::DoNotOptimize(grid.RowCount());
  }
  state.counters["offered"] = offered / std::max(run, 1);
  state.counters["rows"] = rows / std::max(run, 1);
  state.counters["fewest_rows"] = run > 0 ? fewestRows : 0;
  grid.SetSelection(nullptr);
  fp::ResetStandardConverters();
  const int side = context.NumModelsToShow() / 2;
  if (filled != run)
    state.SkipWithError("a search left the grid without a chosen candidate");
  else if (FullSide && fewestRows < side + 1)
    state.SkipWithError(("a search filled " + std::to_string(fewestRows) + " rows: fewer than the recommended one with the " +
                         std::to_string(side) + " the page shows on either side of it")
                            .c_str());
}

// The compressor search over a catalogue of as many distinct compressors as the argument says,
// generated from the sample's.
void SearchGeneratedCompressors(benchmark::State& state, const std::string& Refrigerant, bool FilterAll) {
  // Capacities (W) within the range of the catalogue's R404A compressors.
  if (fp::TCCPerformanceDB* db = fp::bench::GeneratedCompressorsOfRun(state))
    SearchAndFill(state, *db, fp::TSelectionKind::skCompressor, Refrigerant, FilterAll,
                  {5000.0, 8000.0, 12000.0, 16000.0}, true);
}

// Catalogues of 300 and 3,000 products, medians of nine.
void GeneratedCatalogueRuns(benchmark::internal::Benchmark* b) {
  b->ArgName("products")->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
}

void BM_CompressorPageSearch(benchmark::State& state) { SearchGeneratedCompressors(state, "R404A", false); }
BENCHMARK(BM_CompressorPageSearch)->Apply(GeneratedCatalogueRuns);

void BM_CompressorPageSearchEveryRefrigerant(benchmark::State& state) {
  SearchGeneratedCompressors(state, "R404A", true);
}
BENCHMARK(BM_CompressorPageSearchEveryRefrigerant)->Apply(GeneratedCatalogueRuns);

// The condensing-unit search over the sample database's units.
void BM_CondensingUnitPageSearch(benchmark::State& state) {
  fp::TCCPerformanceDB db;
  if (fp::bench::LoadSampleCondensingUnits(state, db))
    SearchAndFill(state, db, fp::TSelectionKind::skCondensingUnit, "R404A", false, {2000.0, 3000.0, 4000.0, 6000.0},
                  false);
}
BENCHMARK(BM_CondensingUnitPageSearch)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);

// The detail tabs of the chosen compressor: the performance tables over -40 .. 15 degC
// evaporating and 20 .. 65 degC condensing temperature at 2 K steps (goal 300 ms), and the
// readout of one mouse position over the envelope chart (goal 5 ms), the positions moving over
// the envelope from one run to the next.
struct TDetailsBench {
  fp::TCCPerformanceDB DB;
  fp::test::TFakeSelectionContext Context;
  std::unique_ptr<fp::TScopedSelectionContext> Scope;
  fp::TUnitController Units;
  std::unique_ptr<fp::TCCSelection> Selection;

  bool Prepare(benchmark::State& state) {
    fp::SetProgramFolder(FP_BENCH_PROGRAM_DIR);
    const std::filesystem::path folder(FP_BENCH_PROGRAM_DIR);
    if (!std::filesystem::exists(folder / fp::AserepLibraryFileName) ||
        !std::filesystem::exists(folder / "CCPerformanceDB.db3")) {
      state.SkipWithError("no property library or compressor database in the program folder");
      return false;
    }
    DB.LoadCCPerformanceDB((folder / "CCPerformanceDB.db3").string());
    Context.Global = true;
    Scope = std::make_unique<fp::TScopedSelectionContext>(Context);
    fp::CreateStandardConverters(Units);
    Selection = std::make_unique<fp::TCCSelection>(fp::TSelectionKind::skCompressor);
    fp::TOperatingConditions& c = Selection->OperatingConditions();
    c.SetRefrigerant("R134a");
    c.EvapOpCond().SetTe(fp::ZeroCelsius - 10.0);
    c.EvapOpCond().DT_sh_evap = 8.0;
    c.CondOpCond().SetTc(fp::ZeroCelsius + 40.0);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.OneStage().CapacityGivenAs = fp::TCapacityInputType::citQe;
    c.OneStage().Capacity = 3000.0;
    Selection->CCFilter().FRefrigerants.Clear();
    Selection->CCFilter().FRefrigerants.Add("R134a");
    Selection->UpdateValidModels(DB);
    Selection->SelectModel();
    Selection->SetSelected(Selection->Recommended());
    fp::TCCComponent* chosen = Selection->Selected();
    if (chosen == nullptr || chosen->ActiveEnvelope() == nullptr) {
      state.SkipWithError("no R134a compressor with an envelope in the sample database");
      return false;
    }
    // The benchmark's own copy of the database: its envelope widened to the measured range.
    fp::TCompressorEnvelope& e = *chosen->ActiveEnvelope();
    e.MinMaxLimit = fp::TLimitRect{-40.0, 20.0, 15.0, 65.0};
    e.LowHighLimit = e.MinMaxLimit;
    return true;
  }
  ~TDetailsBench() {
    Selection.reset();
    fp::ResetStandardConverters();
  }
};

void BM_CompressorPerformanceTables(benchmark::State& state) {
  TDetailsBench bench;
  if (!bench.Prepare(state))
    return;
  double points = 0.0;
  int runs = 0;
  for (auto _ : state) {
    const fp::TCCPerformanceTables tables = fp::CalculatePerformanceTables(*bench.Selection, 2.0, 2.0);
    for (const fp::TCCPerformancePoint& p : tables.Points)
      points += p.HasResult ? 1.0 : 0.0;
    ++runs;
    benchmark::DoNotOptimize(tables.Points.data());
  }
  state.counters["points"] = points / std::max(runs, 1);
}
BENCHMARK(BM_CompressorPerformanceTables)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);

void BM_CompressorEnvelopeHover(benchmark::State& state) {
  TDetailsBench bench;
  if (!bench.Prepare(state))
    return;
  int run = 0;
  fp::TEnvelopeReadout readout;
  for (auto _ : state) {
    const double te = -42.0 + (run * 7) % 60;
    const double tc = 18.0 + (run * 11) % 50;
    ++run;
    fp::EnvelopePointValues(*bench.Selection, fp::ZeroCelsius + te, fp::ZeroCelsius + tc, readout);
    benchmark::DoNotOptimize(readout.Qe);
  }
}
BENCHMARK(BM_CompressorEnvelopeHover)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);

} // namespace
