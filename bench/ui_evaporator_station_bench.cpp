// Speed of the hot-gas defrost chart of an industrial evaporator valve station: the chart page
// rebuilds both curves (100 points each, every point a recalculation of its line, a Newton solve
// where a regulator would pass more than its capacity), the bands and the constant lines. The
// station is a pump-circulated ammonia freezer evaporator of 50 kW built from the sample
// catalogue; the load changes from run to run (30, 50 and 150 kW) so that no state is reused, and
// at 150 kW the drain regulator chosen for 50 kW runs beyond its capacity over the upper part of
// the range, so the pressure solve is measured too. Qt's offscreen platform stands in for the
// screen.
#include <benchmark/benchmark.h>

#include <QApplication>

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
#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "selections/CACSelectionLine.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/CIndustrialValveStation.h"
#include "selections/FakeSelectionContext.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/station/FMultiLine.h"
#include "units/CUnitController.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "ui_evaporator_station_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *application;
}

class TSilentUser final : public fp::IUserInteraction {
public:
  void Notify(fp::TMessageKind, const std::string&, const std::string&) override {}
  bool Ask(fp::TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override { return SafeAnswer; }
  int Choose(fp::TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&,
             int SafeChoice) override {
    return SafeChoice;
  }
};

void BM_DefrostChartBuild(benchmark::State& state) {
  Application();
  const std::filesystem::path folder(FP_BENCH_PROGRAM_DIR);
  if (!std::filesystem::exists(folder / fp::AserepLibraryFileName) ||
      !std::filesystem::exists(folder / "PerformanceDB.db3")) {
    state.SkipWithError("no property library or sample catalogue in the program folder");
    return;
  }
  fp::SetProgramFolder(folder.string());
  fp::ResetModelSettings();
  fp::RegisterSVLossElementClasses();
  fp::RegisterModelLineComponentClasses();
  fp::RegisterEquationLineComponentClasses();
  fp::RegisterLineSelectionClasses();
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
    fp::TIndustrialValveStation station;
    fp::TOperatingConditions c;
    c.SystemType = fp::TSystemType::stPump;
    c.SetRefrigerant("R717");
    c.EvapOpCond().SetTe(273.15 - 30.0);
    c.CondOpCond().SetTcReference(fp::TTcReference::tcrDew);
    c.CondOpCond().SetTc(273.15 + 35.0);
    c.FloodedOpCond().CirculationRate = 4.0;
    c.OneStage().CapacityGivenAs = fp::TCapacityInputType::citQe;
    c.OneStage().Capacity = 50000.0;
    station.AssignOpCond(c);
    station.SetRefrigerant("R717");
    station.SystemType = fp::TSystemType::stPump;
    station.SubSysConnectionCode().Assign(fp::TConnectionCodeHolder(2001, "DIN-EN Butt weld"));
    station.UpdateLines();
    if (station.SubSystem().Count() != 4) {
      state.SkipWithError("the station has not four lines");
    } else {
      auto& hotGas = dynamic_cast<fp::TACSelectionLine&>(station.SubSystem().Items(2));
      auto& drain = dynamic_cast<fp::TACSelectionLine&>(station.SubSystem().Items(3));
      fp::TMultiLineFrame frame(nullptr, units);
      frame.resize(1200, 800);
      frame.InitFrame(nullptr, false);
      const double loads[] = {30000.0, 50000.0, 150000.0};
      int run = 0;
      for (auto _ : state) {
        state.PauseTiming();
        for (fp::TACSelectionLine* line : {&hotGas, &drain}) {
          line->OperatingConditions().OneStage().Capacity = loads[run % 3];
          line->UpdateSystemOpCond();
          line->ReCalculate(true);
        }
        ++run;
        fp::TMultiLinePlotInput input;
        input.Lines = {&hotGas, &drain};
        input.InOutP = {1, 0};
        input.YConst = {hotGas.Line().P_in() * 1e5, drain.Line().P_out() * 1e5};
        input.YConstTitle = {"Reduced hot gas pressure", "Relieving pressure"};
        input.XConst = {hotGas.RefrigerationSystem().MdotLine()};
        input.XConstTitle = {"Hot gas mass flow"};
        input.BandBetween = {&hotGas, &drain};
        state.ResumeTiming();
        frame.UpdatePlot(std::move(input));
        benchmark::DoNotOptimize(frame.Plot().Curves.size());
      }
      state.counters["points"] = static_cast<double>(frame.Plot().PointsPerCurve);
    }
  }
  fp::ResetStandardConverters();
  fp::ResetPerformanceDB();
  fp::FreeRefrigWrapperList();
}
BENCHMARK(BM_DefrostChartBuild)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);

} // namespace
