// Speed of the line screen's main road: an accepted change of the operating conditions on a
// five-position R134a liquid line (pipe, filter drier, sight glass, solenoid valve, expansion
// valve, each the first family the sample catalogue offers), which reads the conditions,
// calculates the system, re-rates and re-recommends every position's candidates, refills the grid
// and the code-number tabs and draws the performance curve anew. The cooling capacity changes
// from run to run. Qt's offscreen platform stands in for the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include <algorithm>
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
#include "session/CPreferences.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/line/FNewLine.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/ULineScreenServices.h"
#include "units/CUnitController.h"

namespace {

// Qt keeps a reference to argc and uses argv for as long as the application lives, so all three
// are static and not locals. The first call builds the application and every later call returns
// the same one.
QApplication& Application() {
  static int argc = 1;
  static char name[] = "ui_line_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> application = [] {
    // Qt reads this variable while the application is constructed, so it has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *application;
}

// Nothing waits for an answer.
class TSilentUser final : public fp::IUserInteraction {
public:
  void Notify(fp::TMessageKind, const std::string&, const std::string&) override {}
  // The caller passes in the answer it holds safe, and that one goes straight back, so a question
  // raised during a timed run costs no waiting.
  bool Ask(fp::TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override { return SafeAnswer; }
  int Choose(fp::TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&,
             int SafeChoice) override {
    return SafeChoice;
  }
};

// The benchmark library may call this function several times to settle the iteration count. Each
// call therefore builds the catalogue, converters, line and screen anew and resets the
// process-wide ones at the end.
void BM_OpCondChangedFivePositionLiquidLine(benchmark::State& state) {
  Application();
  const std::filesystem::path folder(FP_BENCH_PROGRAM_DIR);
  // Both files are looked for before any process-wide state is touched, so this exit has nothing
  // to undo.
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
  // An earlier call in the same process may have left wrappers or a catalogue behind, so both are
  // cleared before loading.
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
  // Locals are destroyed in reverse order, so this scope ends before the user object it was given.
  fp::TScopedUserInteraction messages(user);
  fp::test::TFakeSelectionContext fake;
  fake.SelectionValues = fp::GetPerformanceDB().DefaultSelectionValuesEU();
  fp::TScopedSelectionContext context(fake);
  fp::TUnitController units;
  fp::CreateStandardUnitSet(units.UnitFamilies(), 1)->ApplyToFamiles(units.UnitFamilies());
  fp::CreateStandardConverters(units);
  fp::TPreferencesEnvironment environment;
  environment.Catalogue = &fp::GetPerformanceDB();
  {
    // The block closes before the resets at the end of the function, so the frame, line and
    // preferences are gone by the time the converters and catalogue are reset.
    fp::TPreferencesList preferences;
    fp::CreatePredefinedPreferences(preferences, environment, false);
    preferences.SetCurrentPreferencesIdx(0);
    fp::TColumnHandlerList columns;
    fp::TLineScreenServices services;
    // The services hold plain pointers, so the preferences and columns are declared ahead of the
    // scope that installs them and outlive it.
    services.PreferenceSets = &preferences;
    services.ResultColumns = &columns;
    fp::TScopedLineScreenServices installed(std::move(services));

    fp::TACSelectionLine line(fp::TSelectionKind::skLineCalculation);
    line.SetSelectionName("Cold room liquid line");
    fp::TOperatingConditions c;
    c.SystemType = fp::TSystemType::stDry;
    c.SetRefrigerant("R134a");
    c.EvapOpCond().SetTe(273.15 - 10.0);
    c.EvapOpCond().DT_sh_evap = 8.0;
    c.EvapOpCond().DT_sh_suc = 3.0;
    c.CondOpCond().SetTcReference(fp::TTcReference::tcrDew);
    c.CondOpCond().SetTc(273.15 + 40.0);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.CondOpCond().DT_sc_liq = 1.0;
    c.OneStage().CapacityGivenAs = fp::TCapacityInputType::citQe;
    c.OneStage().Capacity = 10000.0;
    line.AssignOpCond(fp::TLineType::ltLiquidLine, c);
    {
      fp::TFrameNewLine frame(nullptr, &units, nullptr, &columns);
      frame.resize(1400, 900);
      frame.InitFrame(&line, false);
      using T = fp::TACComponentSelectionType;
      // The positions are inserted in this order, which puts the expansion valve last, at index 4.
      for (T type : {T::stPiping, T::stFilterDrier, T::stSightGlass, T::stSolenoidValve, T::stExpansionThermostatic}) {
        // The offer is asked for again before each insertion, and the row to select is the type's
        // place in that list: a type found third gives row 2.
        const std::vector<T> offered = frame.OfferedProductTypes();
        const auto found = std::find(offered.begin(), offered.end(), type);
        if (found == offered.end())
          continue;
        frame.LVProducts->setCurrentRow(static_cast<int>(found - offered.begin()));
        QListWidget& families = *frame.FProductFamilies->LBProductFamilies;
        if (families.count() == 0)
          continue;
        families.setCurrentRow(0);
        // Setting the current row does not emit itemClicked, which Qt sends for mouse clicks, so
        // the click is signalled by hand.
        emit families.itemClicked(families.item(0));
        frame.InsertSelectedFamily(-1);
      }
      // The loop above passes over a type that is not offered or has no family. This count catches
      // that, so a shorter line is reported as an error and not timed.
      if (line.Count() != 5) {
        state.SkipWithError(("the line holds " + std::to_string(line.Count()) + " positions, not 5").c_str());
      } else {
        // Candidates are summed once over the five positions, before timing, to show how much each
        // change has to rate.
        int candidates = 0;
        for (int i = 0; i < line.Count(); ++i)
          candidates += line.Items(i).Count();
        state.counters["candidates"] = candidates;
        const double loads[] = {6000.0, 10000.0, 14000.0};
        int run = 0;
        for (auto _ : state) {
          state.PauseTiming();
          // The load goes 6000, 10000, 14000 W and back to 6000, so two runs in a row never share
          // a capacity.
          line.OperatingConditions().OneStage().Capacity = loads[run++ % 3];
          // The new capacity is put into the conditions form while the clock is stopped; only the
          // screen's reaction to the accepted change is timed.
          frame.FOpCondSub->SetOperatingConditions();
          state.ResumeTiming();
          frame.OpCondChanged();
          // Index 4 exists because the count of five was checked above.
          benchmark::DoNotOptimize(line.Items(4).RecommendedIdx());
        }
      }
    }
  }
  // SkipWithError does not leave the function, so a line with the wrong count reaches these resets
  // as well.
  fp::ResetStandardConverters();
  fp::ResetPerformanceDB();
  fp::FreeRefrigWrapperList();
}
// Runs continue until about three seconds are measured, so that the average covers all three
// loads.
BENCHMARK(BM_OpCondChangedFivePositionLiquidLine)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
