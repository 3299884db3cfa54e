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
#include <vector>

#include "catalogue/CACProductList.h"
#include "GeneratedCompressorCatalogue.h"
#include "compressors/CCCPerformanceDB.h"
#include "catalogue/CDefaultSelectionValues.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/CSVLossElement.h"
#include "equations/CFilterDrier.h"
#include "equations/CSightGlass.h"
#include "equations/CSolenoidValve.h"
#include "equations/CTXV.h"
#include "equations/LineFixtures.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "selections/CACProductSelector.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCCSelection.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CIndustrialValveStation.h"
#include "selections/FakeSelectionContext.h"
#include "selections/CFrostplannerProject.h"
#include "selections/ProjectTestSupport.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "model/UModelSettings.h"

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

// A compressor or condensing-unit selection: the candidates are copied into the selection, rated
// at the user's conditions, ranked, expanded and trimmed to 21 models. The conditions move over a
// grid of evaporating and condensing (ambient) temperatures and wanted capacities from one run to
// the next. Count candidates are taken from Products in turn.
void RankProducts(benchmark::State& state, const fp::TCCProductList& Products, int Count, bool CondensingUnits) {
  fp::test::TFakeSelectionContext context;
  fp::TScopedSelectionContext scope(context);
  fp::TOperatingConditions conditions(fp::GetRefrigWrapperList());
  conditions.SetRefrigerant("R404A");
  conditions.EvapOpCond().DT_sh_evap = 10.0;
  conditions.OneStage().CapacityGivenAs = fp::TCapacityInputType::citQe;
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
    for (int i = 0; i < Count; ++i) {
      const fp::TCCComponent& product = Products[i % Products.Count()];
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

// A catalogue of as many distinct compressors as the argument says, generated from the sample's.
void BM_CompressorSelection(benchmark::State& state) {
  if (fp::TCCPerformanceDB* db = fp::bench::GeneratedCompressorsOfRun(state))
    RankProducts(state, db->AllCompressors(), static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_CompressorSelection)->ArgName("products")->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// 100 candidates, copies of the sample database's condensing units taken in turn.
void BM_CondensingUnitSelection(benchmark::State& state) {
  fp::TCCPerformanceDB db;
  if (fp::bench::LoadSampleCondensingUnits(state, db))
    RankProducts(state, db.AllCondunits(), static_cast<int>(state.range(0)), true);
}
BENCHMARK(BM_CondensingUnitSelection)->Arg(100)->Unit(benchmark::kMillisecond);

// A product of one of the families the line benchmark adds to the catalogue.
template <class T>
void AddBenchProduct(std::unique_ptr<T> Product, const std::string& Family, const std::string& ID, const char* Code) {
  Product->SetProductFamily(Family);
  Product->SetProductID(ID);
  Product->SetFunctionCode(Code);
  fp::GetPerformanceDB().AddComponent(std::move(Product));
}

// Five families of 30 for a 2 to 40 kW liquid line: tubes of 4 to 54 mm bore, driers, sight
// glasses and solenoid valves of growing size and TXVs of 2 to 40 kW nominal capacity.
void AddBenchFamilies() {
  for (int i = 0; i < 30; ++i) {
    const double step = i / 29.0;  // 0 .. 1 over the family
    const std::string n = std::to_string(i);
    auto tube = std::make_unique<fp::TPipe>();
    tube->SetID(4.0 + 50.0 * step);
    tube->SetNS_mm_1(6.0 + 50.0 * step);
    tube->SetRoughness(0.0015);
    AddBenchProduct(std::move(tube), "Bench copper tubes", "Cu " + n, "3100");
    auto drier = std::make_unique<fp::TFilterDrier>();
    drier->Setk1(40.0 * std::pow(0.01, step));
    drier->Setk2(12000.0 * std::pow(0.01, step));
    drier->SetID_1(6.0 + 30.0 * step);
    drier->SetCoreWeight(0.05 + 0.5 * step);
    AddBenchProduct(std::move(drier), "Bench filter driers", "FD " + n, "1200");
    auto sightGlass = std::make_unique<fp::TSightGlass>();
    sightGlass->SetKv_100(1.0 * std::pow(50.0, step));
    sightGlass->SetD_valve(6.0 + 36.0 * step);
    AddBenchProduct(std::move(sightGlass), "Bench sight glasses", "SG " + n, "1100");
    auto solenoid = std::make_unique<fp::TSolenoidValve>();
    solenoid->SetKv_100(0.3 * std::pow(100.0, step));
    solenoid->SetNS_mm_1(6.0 + 36.0 * step);
    solenoid->SetD_valve(6.0 + 36.0 * step);
    AddBenchProduct(std::move(solenoid), "Bench solenoid valves", "SV " + n, "0100");
    auto txv = fp::test::CatalogueTXV(2.0 * std::pow(20.0, step));
    txv->SetRange("N");
    txv->SetMinOperatingTemp(-60.0);
    txv->SetMaxOperatingTemp(10.0);
    AddBenchProduct(std::move(txv), "Bench TXVs", "TX " + n, "0402");
  }
}

// The sample catalogue of the program folder, freshly loaded; false (and the benchmark skipped)
// when the property library or the catalogue is missing.
bool LoadSampleCatalogue(benchmark::State& state) {
  fp::SetProgramFolder(FP_BENCH_PROGRAM_DIR);
  const std::filesystem::path folder(FP_BENCH_PROGRAM_DIR);
  if (!std::filesystem::exists(folder / fp::AserepLibraryFileName) ||
      !std::filesystem::exists(folder / "PerformanceDB.db3")) {
    state.SkipWithError("no property library or sample catalogue in the program folder");
    return false;
  }
  fp::ResetPerformanceDB();
  if (!fp::TPerformanceDBSQLiteLoader().LoadPerformanceDB((folder / "PerformanceDB.db3").string())) {
    state.SkipWithError("the sample catalogue does not load");
    return false;
  }
  return true;
}

// Speed of re-rating a whole line: the liquid line of an R134a cold room as a line selection
// with five positions - copper tube, filter drier, sight glass, solenoid valve and TXV - each
// with 30 candidates, on the sample catalogue to which the five families of 30 are added.
// UpdateRecommended rates every candidate of every position in its place (150 line
// calculations) and moves the recommendations. The load changes from run to run.
void BM_UpdateRecommendedFivePositionLiquidLine(benchmark::State& state) {
  if (!LoadSampleCatalogue(state))
    return;
  AddBenchFamilies();
  fp::test::TFakeSelectionContext context;
  fp::TScopedSelectionContext installed(context);
  // The sample's default selection values, as the current preferences hold them.
  const fp::TDefaultSelectionValues& defaults = fp::GetPerformanceDB().DefaultSelectionValuesEU();
  {
    fp::TACSelectionLine line(fp::TSelectionKind::skLineCalculation);
    fp::TOperatingConditions c;
    c.SetRefrigerant("R134a");
    c.EvapOpCond().SetTe(273.15 - 10.0);
    c.EvapOpCond().DT_sh_evap = 8.0;
    c.EvapOpCond().DT_sh_suc = 3.0;
    c.CondOpCond().SetTcReference(fp::TTcReference::tcrDew);
    c.CondOpCond().SetTc(273.15 + 40.0);
    c.CondOpCond().DT_sc_cond = 2.0;
    c.CondOpCond().DT_sc_liq = 1.0;
    c.OneStage().Capacity = 10000.0;
    line.AssignOpCond(fp::TLineType::ltLiquidLine, c);
    using T = fp::TACComponentSelectionType;
    const struct {
      const char* Family;
      fp::TACComponentFunction Code;
      T Type;
    } positions[] = {{"Bench copper tubes", 3100, T::stPiping},
                     {"Bench filter driers", 1200, T::stFilterDrier},
                     {"Bench sight glasses", 1100, T::stSightGlass},
                     {"Bench solenoid valves", 100, T::stSolenoidValve},
                     {"Bench TXVs", 402, T::stExpansionThermostatic}};
    for (const auto& position : positions) {
      fp::TACLineComponentSelectionInfo info;
      fp::InitLineComponentSelectionInfo(info);
      info.ProductFamily = position.Family;
      info.ComponentFunction = position.Code;
      info.AdditionalData1 = 10.0;  // m of tube
      if (line.SelectComponentIntoLine(info, position.Type, defaults, -1, fp::TComponentConnection(), false, false,
                                       0.0, fp::TLineSelectionCriteria::lscAllDefault) < 0) {
        state.SkipWithError((std::string("nothing of ") + position.Family + " fits the line").c_str());
        return;
      }
    }
    int candidates = 0;
    for (int i = 0; i < line.Count(); ++i)
      candidates += line.Items(i).Count();
    // The selector leaves out a product the plant cannot use at all (a TXV far outside its
    // window), so a family may bring one or two fewer.
    if (candidates < 140) {
      state.SkipWithError(("the line holds only " + std::to_string(candidates) + " candidates").c_str());
      return;
    }
    state.counters["candidates"] = candidates;
    const double loads[] = {5000.0, 10000.0, 15000.0};
    int run = 0;
    for (auto _ : state) {
      line.OperatingConditions().OneStage().Capacity = loads[run++ % 3];
      line.UpdateRecommended(defaults);
      benchmark::DoNotOptimize(line.Items(4).RecommendedIdx());
    }
    for (int i = 0; i < line.Count(); ++i)
      if (line.Items(i).Recommended() == nullptr)
        state.SkipWithError(("nothing was recommended for position " + std::to_string(i)).c_str());
  }
  fp::ResetPerformanceDB();
}
BENCHMARK(BM_UpdateRecommendedFivePositionLiquidLine)->Unit(benchmark::kMillisecond);

// Choosing the stations of an industrial evaporator valve station on the sample catalogue: the
// four lines of a pump-circulated ammonia freezer evaporator (-30 degC, circulation rate 4) with
// pipes, each a station chosen by trying every predefined station of its application and
// connection in the line (wet return, hot-gas defrost and drain) or, as the user chose for the
// liquid feed, individual valves beside the drain station; then the vertical pipes and the
// equalised shared pipe. The load changes from run to run (75, 85 and 95 kW, for which the sample
// catalogue has all three stations) so that each run rates the stations anew. A run whose
// stations are not all found fails: it would time the fallback to individual valves instead.
void BM_ChooseIndustrialValveStations(benchmark::State& state) {
  if (!LoadSampleCatalogue(state))
    return;
  fp::GetPerformanceDB().SortOutConnections();
  fp::GetPerformanceDB().ConnectQVZ();
  fp::InstallPerformanceDBProviders();
  fp::test::TFakeSelectionContext context;
  context.SelectionValues = fp::GetPerformanceDB().DefaultSelectionValuesEU();
  fp::TScopedSelectionContext installed(context);
  // A station replaced by valves is told to the user; here it is counted.
  struct TCountingUser final : fp::IUserInteraction {
    void Notify(fp::TMessageKind, const std::string&, const std::string&) override { ++Messages; }
    bool Ask(fp::TMessageKind, const std::string&, const std::string&, bool Safe) override { return Safe; }
    int Choose(fp::TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&,
               int Safe) override {
      return Safe;
    }
    int Messages = 0;
  } user;
  fp::TScopedUserInteraction quiet(user);
  const double loads[] = {75000.0, 85000.0, 95000.0};
  int run = 0;
  std::string missing;
  for (auto _ : state) {
    const double load = loads[run++ % 3];
    fp::TIndustrialValveStation station;
    fp::TOperatingConditions c;
    c.SystemType = fp::TSystemType::stPump;
    c.SetRefrigerant("R717");
    c.EvapOpCond().SetTe(273.15 - 30.0);
    c.CondOpCond().SetTcReference(fp::TTcReference::tcrDew);
    c.CondOpCond().SetTc(273.15 + 35.0);
    c.FloodedOpCond().CirculationRate = 4.0;
    c.OneStage().CapacityGivenAs = fp::TCapacityInputType::citQe;
    c.OneStage().Capacity = load;
    station.AssignOpCond(c);
    station.SetRefrigerant("R717");
    station.SystemType = fp::TSystemType::stPump;
    station.LFApplType = fp::TLFApplType::lfatIndDDQVZ;
    station.SubSysConnectionCode().Assign(fp::TConnectionCodeHolder(2001, "DIN-EN Butt weld"));
    station.UpdateLines();
    for (const auto& [line, code] : {std::pair{"wet return", &station.TypeCodeWetReturn},
                                     std::pair{"hot-gas defrost", &station.TypeCodeHotGas},
                                     std::pair{"drain", &station.TypeCodeDrain}})
      if (code->empty() && missing.empty())
        missing = std::string("no ") + line + " station at " + std::to_string(static_cast<int>(load / 1000.0)) + " kW";
    benchmark::DoNotOptimize(station.TypeCodeDrain.data());
  }
  state.counters["messages"] = benchmark::Counter(user.Messages, benchmark::Counter::kAvgIterations);
  fp::ResetPerformanceDB();
  if (!missing.empty())
    state.SkipWithError(("the sample catalogue gave " + missing).c_str());
}
BENCHMARK(BM_ChooseIndustrialValveStations)->Unit(benchmark::kMillisecond);

} // namespace

// Opening a project as the program does: the file read (as far as it can be, for a damaged one)
// and every selection calculated for its page. Each committed project of the fuzzing corpus is
// one case: among them the files whose stored counts once drove a calculation for seconds (a
// bend count of two billion). The goal is 0.5 s per selection at most; the figure is the time
// per selection.
namespace {

void BM_OpenProject(benchmark::State& state, const std::filesystem::path& File) {
  static fp::test::TProjectOpeningWorld world;
  if (!world.Why.empty()) {
    state.SkipWithError(world.Why.c_str());
    return;
  }
  int selections = 0;
  for (auto _ : state) {
    fp::TFrostplannerProject project;
    try {
      project.LoadFromFile(File.string(), true);
    } catch (const std::exception&) {
      // Refused whole: nothing to calculate.
    }
    for (int i = 0; i < project.SelectionCount(); ++i)
      fp::test::RecalculateSelection(project.GetSelection(i), world.CCDB);
    selections += project.SelectionCount();
  }
  state.counters["selections"] = static_cast<double>(selections) / static_cast<double>(state.iterations());
  // A file refused whole has no selections to share the time among.
  if (selections > 0)
    state.counters["s per selection"] = benchmark::Counter(static_cast<double>(selections),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const bool ProjectOpeningRegistered = [] {
  const std::filesystem::path corpus = fp::test::SourceFolder() / "tests" / "fuzz" / "corpus" / "project";
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(corpus, ec))
    if (entry.is_regular_file() && entry.path().filename() != "README.md")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files)
    benchmark::RegisterBenchmark(("BM_OpenProject/" + file.filename().string()).c_str(),
                                 [file](benchmark::State& state) { BM_OpenProject(state, file); })
        ->Unit(benchmark::kMillisecond);
  return true;
}();

} // namespace
