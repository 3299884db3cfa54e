// Speed of the valve-station quick list's refresh: 30 quick-select stations (the sample
// catalogue's DIN-EN butt-weld stations, repeated) rated on a private copy of an ammonia liquid
// line, ordered and coloured, as the page does when its operating conditions change while the
// list is shown. The cooling capacity changes from run to run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CSVLossElement.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/FakeSelectionContext.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/line/UQVZResultsGrid.h"
#include "ui/station/QVZStationListsSupport.h"
#include "ui/station/UNewQVZPresenter.h"
#include "ui/station/UQVZQuickSelection.h"
#include "units/CUnitController.h"

namespace {

// Nothing waits for an answer.
class TSilentUser final : public fp::IUserInteraction {
public:
  void Notify(fp::TMessageKind, const std::string&, const std::string&) override {}
  // Questions are answered with the caller's own safe answer, so the refresh never stops for
  // input.
  bool Ask(fp::TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override { return SafeAnswer; }
  int Choose(fp::TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&,
             int SafeChoice) override {
    return SafeChoice;
  }
};

// The length the quick list is filled up to, however few fitting stations the sample holds.
constexpr int Stations = 30;

// Sets up the catalogue and a calculated liquid line once per call, then times only the refresh of
// the quick list, each time with another capacity.
void BM_QuickSelectionRefreshThirtyStations(benchmark::State& state) {
  const std::filesystem::path folder(FP_BENCH_PROGRAM_DIR);
  // Checked before any process-wide state changes, so leaving here needs no reset.
  if (!std::filesystem::exists(folder / fp::AserepLibraryFileName) ||
      !std::filesystem::exists(folder / "PerformanceDB.db3")) {
    state.SkipWithError("no property library or sample catalogue in the program folder");
    return;
  }
  fp::SetProgramFolder(folder.string());
  fp::RegisterSVLossElementClasses();
  fp::RegisterModelLineComponentClasses();
  fp::RegisterEquationLineComponentClasses();
  fp::RegisterLineSelectionClasses();
  // The library may call this function more than once in a process, so wrappers and catalogue from
  // an earlier call are cleared first.
  fp::FreeRefrigWrapperList();
  fp::ResetPerformanceDB();
  if (!fp::TPerformanceDBSQLiteLoader().LoadPerformanceDB((folder / "PerformanceDB.db3").string())) {
    state.SkipWithError("the sample catalogue does not load");
    return;
  }
  fp::GetPerformanceDB().SortOutConnections();
  fp::GetPerformanceDB().ConnectQVZ();
  fp::InstallPerformanceDBProviders();
  TSilentUser user;
  fp::TScopedUserInteraction messages(user);
  fp::test::TFakeSelectionContext fake;
  fake.SelectionValues = fp::GetPerformanceDB().DefaultSelectionValuesEU();
  fp::TScopedSelectionContext context(fake);
  fp::TUnitController units;
  fp::CreateStandardUnitSet(units.UnitFamilies(), 1)->ApplyToFamiles(units.UnitFamilies());
  fp::CreateStandardConverters(units);
  {
    // The sample's DIN-EN butt-weld stations, repeated up to 30, all offered for the liquid line.
    fp::test::TOwnQVZCatalogue own(fp::GetPerformanceDB());
    const fp::TQVZDBPredefinedList& sample = fp::GetPerformanceDB().QVZPredefined();
    // The index wraps round the sample while only accepted stations are counted: with 8 stations,
    // index 7 is followed by 0. The count test keeps an empty sample out of the loop, and so out
    // of the modulo.
    for (int i = 0, added = 0; added < Stations && sample.Count() > 0; i = (i + 1) % sample.Count()) {
      const fp::TQVZDBPredefined& station = *sample.Items(i);
      if (station.TypeCode().ConnectionType() != fp::TQVZConnectionType::ctD)
        continue;
      // The running number keeps repeated stations apart. One added first and again as the ninth
      // gets code numbers ending in -0 and -8.
      own.AddStation(station.TypeCode(), station.TypeString(), station.CodeNumber() + "-" + std::to_string(added),
                     {fp::TLineType::ltLiquidLine});
      ++added;
    }
    // Put in place once the list is full, and declared after the catalogue it refers to, so it
    // ends first.
    fp::test::TScopedQVZCatalogue scoped(own);

    fp::TACSelectionLine line(fp::TSelectionKind::skQVZ);
    fp::TOperatingConditions c;
    c.SystemType = fp::TSystemType::stPump;
    c.SetRefrigerant("R717");
    c.EvapOpCond().SetTe(273.15 - 10.0);
    c.CondOpCond().SetTcReference(fp::TTcReference::tcrDew);
    c.CondOpCond().SetTc(273.15 + 35.0);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.CondOpCond().DT_sc_liq = 1.0;
    c.OneStage().CapacityGivenAs = fp::TCapacityInputType::citQe;
    c.OneStage().Capacity = 100000.0;
    line.AssignOpCond(fp::TLineType::ltLiquidLine, c);
    // The line is calculated once with its starting load of 100 kW. The timed loop changes only
    // the capacity and leaves the rest to the refresh.
    line.SystemCalculate();

    fp::TColumnHandlerList columns;
    // The objects form a chain: the quick list rates through the page, and the page works on this
    // grid and the line. Each is declared after what it points to, so none outlives its target.
    fp::TQVZResultsGrid grid(columns);
    fp::TNewQVZPresenter page(grid);
    page.SetSelectionLine(&line);
    fp::TQVZQuickSelectionPresenter quick;
    quick.SetRating(&page);
    int run = 0;
    for (auto _ : state) {
      // The load climbs from 50 kW in steps of 10 kW to 140 kW at the tenth run, then starts again
      // at 50 kW, so neighbouring runs always differ.
      line.OperatingConditions().OneStage().Capacity = 50000.0 + 10000.0 * (run++ % 10);
      quick.UpdateSelection(&line);
      benchmark::DoNotOptimize(quick.Rows().data());
    }
    // Read after the loop, so it tells how many rows the last refresh listed, to be compared with
    // the 30 stations offered.
    state.counters["listed"] = static_cast<double>(quick.Rows().size());
  }
  // The block above has closed, so the line, grid and presenters are destroyed before the
  // converters and catalogue are reset.
  fp::ResetStandardConverters();
  fp::ResetPerformanceDB();
  fp::FreeRefrigWrapperList();
}
// When repetitions are asked for, only their mean, median and spread are printed, not each
// repetition.
BENCHMARK(BM_QuickSelectionRefreshThirtyStations)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);

} // namespace
