// Speed of the storage file and the database wrapper on project- and catalogue-sized data, of the
// matrix work of the ejector model, of one full refrigeration-cycle calculation, and of one pipe
// segment and one bend in a line.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "model/CDataStorage.h"
#include "model/CFitting.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/KqFloatMatrix.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"

namespace {

// A project of 40 selections with 250 values each, as components store them.
void FillProject(fp::TDataStorage& Storage) {
  for (int s = 0; s < 40; ++s)
    for (int k = 0; k < 250; ++k)
      Storage.WriteDouble("Selection_" + std::to_string(s), "Item_" + std::to_string(k % 25) + "_Value_" + std::to_string(k),
                          s * 1000.0 + k);
}

// Looking a key up in a section other than the last one read (no cache hit), then testing and
// reading the same key (the common "exists, then read" pattern that the cache serves).
void BM_DataStorageLookup(benchmark::State& state) {
  fp::TDataStorage storage(false, "bench");
  FillProject(storage);
  std::vector<std::pair<std::string, std::string>> keys;
  for (int i = 0; i < 997; ++i) {
    const int s = (i * 7) % 40;
    const int k = (i * 13) % 250;
    keys.emplace_back("Selection_" + std::to_string(s), "Item_" + std::to_string(k % 25) + "_Value_" + std::to_string(k));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [section, key] = keys[i++ % keys.size()];
    if (storage.ValueExists(section, key))
      benchmark::DoNotOptimize(storage.ReadDouble(section, key, 0.0));
  }
}
BENCHMARK(BM_DataStorageLookup);

// Serialising a 10 000-value project and reading it back.
void BM_DataStorageSaveAndLoad(benchmark::State& state) {
  fp::TDataStorage storage(false, "bench");
  FillProject(storage);
  for (auto _ : state) {
    const std::string bytes = storage.SaveToBytes();
    fp::TDataStorage back(false, "bench");
    benchmark::DoNotOptimize(back.LoadFromBytes(bytes));
  }
}
BENCHMARK(BM_DataStorageSaveAndLoad)->Unit(benchmark::kMillisecond);

// A catalogue table of 5000 rows read with "select *" and fields by name, as loaders read it;
// argument 1 with an encrypted file (the key is derived once per opening).
void BM_SQLiteLoadTable(benchmark::State& state) {
  const bool encrypted = state.range(0) != 0;
  const auto folder = std::filesystem::temp_directory_path() / ("fp_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "catalogue.db3").string();
  const std::string password = encrypted ? "bench password" : "";
  {
    fp::TSQLiteConnectionHandler db(file, true, password);
    db.AddSQL("CREATE TABLE Valves (ProductID TEXT, Kv REAL, Size INTEGER, Ex TEXT);");
    db.ExecSQL();
    db.StartTransaction(5000, "INSERT INTO Valves VALUES (:Id, :Kv, :Size, :Ex);");
    for (int row = 0; row < 5000; ++row) {
      db.InitParamCnt();
      db.AddTextValue("Valve " + std::to_string(row), row);
      db.AddFloatValue(0.1 * row, row);
      db.AddIntValue(row % 200, row);
      db.AddTextValue(row % 3 == 0 ? "x" : "", row);
    }
    db.CommitTransaction();
  }
  for (auto _ : state) {
    fp::TSQLiteConnectionHandler db(file, false, password);
    db.AddSQL("SELECT * FROM Valves;");
    db.OpenQuery();
    double sum = 0.0;
    for (; db.HasData(); db.NextData())
      sum += db.FloatField("Kv", 0.0) + db.IntField("Size", 0) + (db.xField("Ex") ? 1 : 0) + db.TextField("ProductID").size();
    benchmark::DoNotOptimize(sum);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SQLiteLoadTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One evaluation of a radial-basis-function ejector model of the size the model files hold
// (18 outputs, 200 centres, 5 inputs, inner dimension 20): the kernel row of an operating point,
// then y = PHI_K (B phi) as two matrix products. The operating points walk a grid of scaled
// inputs so that no two calls see the same kernel values.
void BM_RbfModelProducts(benchmark::State& state) {
  constexpr int outputs = 18, centres = 200, inputs = 5, inner = 20;
  const fp::IKqFloatMatrix phiK = fp::CreateKqFloatMatrix(outputs, inner);
  const fp::IKqFloatMatrix centresT = fp::CreateKqFloatMatrix(inputs, centres);
  const fp::IKqFloatMatrix b = fp::CreateKqFloatMatrix(inner, centres);
  phiK->SetElements([](int r, int c) { return 0.01 * r - 0.02 * c; });
  centresT->SetElements([](int r, int c) { return ((r * 37 + c * 11) % 101) / 100.0; });
  b->SetElements([](int r, int c) { return ((r * 13 + c * 7) % 17) / 17.0 - 0.5; });
  const fp::IKqFloatMatrix phi = fp::CreateKqFloatMatrix(centres, 1);
  int step = 0;
  for (auto _ : state) {
    const double z[inputs] = {(step % 7) / 7.0, (step % 11) / 11.0, (step % 13) / 13.0, 0.5, (step % 5) / 5.0};
    ++step;
    for (int i = 1; i <= centres; ++i) {
      double r2 = 0.0;
      for (int j = 1; j <= inputs; ++j) {
        const double d = z[j - 1] - centresT->GetValue(j, i);
        r2 += d * d;
      }
      phi->SetValue(i, 1, std::exp(-r2 / 0.25));
    }
    const fp::IKqFloatMatrix y = fp::MultiplyKqFloatMatrices(*phiK, *fp::MultiplyKqFloatMatrices(*b, *phi));
    benchmark::DoNotOptimize(y->Data());
  }
}
BENCHMARK(BM_RbfModelProducts);

// Inverting a small dense system matrix, as a fit of model coefficients does.
void BM_MatrixInvert(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const fp::IKqFloatMatrix m = fp::CreateKqFloatMatrix(n, n);
  m->SetElements([n](int r, int c) { return r == c ? n + 1.0 : 1.0 / (r + c); });
  for (auto _ : state)
    benchmark::DoNotOptimize(m->Inverted()->Data());
}
BENCHMARK(BM_MatrixInvert)->Arg(5)->Arg(20);

// ---- the refrigeration cycle ----

// The process-wide property service over the property library of this build's program folder.
bool PropertyLibraryPresent() {
  static const bool present = [] {
    fp::SetProgramFolder(FP_BENCH_PROGRAM_DIR);
    return std::filesystem::exists(std::filesystem::path(FP_BENCH_PROGRAM_DIR) / fp::AserepLibraryFileName) &&
           fp::GetRefrigWrapperList().AserepEquations().Loaded();
  }();
  return present;
}

// Systems over a grid of 5 evaporating x 4 condensing temperatures, so that each call meets
// another state, as a user changing conditions does. Pump false: dry-expansion R134a systems
// (-30..+10 / 30..45 degC); true: pump-circulated R717 systems (-40..0 / 25..40 degC, circulation
// rate 4).
std::vector<std::unique_ptr<fp::TRefrigerationSystem>> GridOfSystems(bool pump) {
  std::vector<std::unique_ptr<fp::TRefrigerationSystem>> systems;
  for (int e = 0; e < 5; ++e)
    for (int c = 0; c < 4; ++c) {
      auto system = std::make_unique<fp::TRefrigerationSystem>();
      fp::TOperatingConditions& oc = system->OperatingConditions();
      oc.SystemType = pump ? fp::TSystemType::stPump : fp::TSystemType::stDry;
      oc.SetRefrigerant(pump ? "R717" : "R134a");
      oc.EvapOpCond().SetTe(273.15 + (pump ? -40.0 : -30.0) + 10.0 * e);
      oc.EvapOpCond().DT_sh_evap = pump ? 0.0 : 6.0;
      oc.EvapOpCond().DT_sh_suc = 3.0;
      oc.CondOpCond().SetTc(273.15 + (pump ? 25.0 : 30.0) + 5.0 * c);
      oc.CondOpCond().DT_sc_liq = 1.0;
      oc.FloodedOpCond().CirculationRate = 4.0;
      systems.push_back(std::move(system));
    }
  return systems;
}

// One full cycle calculation (all 40 points, flows, part load, defrost points) of the line type,
// over the grid of systems. Argument 0: the R134a systems calculated for their suction line;
// argument 1: the R717 systems calculated for their liquid-feed line.
void BM_CycleCalculation(benchmark::State& state) {
  if (!PropertyLibraryPresent()) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  const bool pump = state.range(0) != 0;
  auto systems = GridOfSystems(pump);
  const fp::TLineType line = pump ? fp::TLineType::ltLiquidFeedLine : fp::TLineType::ltSuctionLine;
  std::size_t i = 0;
  for (auto _ : state) {
    fp::TRefrigerationSystem& system = *systems[i++ % systems.size()];
    benchmark::DoNotOptimize(system.CycleCalculation(line, nullptr, -1.0));
    benchmark::DoNotOptimize(system.MdotLine());
  }
  systems.clear();
}
BENCHMARK(BM_CycleCalculation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- line elements ----

// One line element of each system of the grid, set up for its line: argument 0 the suction line
// of the R134a systems (vapour, bore 42 mm), argument 1 the wet return line of the R717 systems
// (two-phase, quality 0.25, bore 54 mm). Each call computes the outlet of the next element: its
// pressure drop and the completed outlet state, as one step of a line's march does.
template <class TElement>
void RunLineElement(benchmark::State& state, void (*Shape)(TElement&)) {
  if (!PropertyLibraryPresent()) {
    state.SkipWithError("no property library in the program folder");
    return;
  }
  const bool twoPhase = state.range(0) != 0;
  const fp::TLineType line = twoPhase ? fp::TLineType::ltWetReturnLine : fp::TLineType::ltSuctionLine;
  auto systems = GridOfSystems(twoPhase);
  std::vector<std::unique_ptr<TElement>> elements;
  for (auto& system : systems) {
    system->CycleCalculation(line, nullptr, -1.0);
    auto element = std::make_unique<TElement>();
    element->SetID(twoPhase ? 54.0 : 42.0);
    Shape(*element);
    element->CalculationStart(*system, line);
    elements.push_back(std::move(element));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    TElement& element = *elements[i++ % elements.size()];
    element.CalcPout();
    element.UpdateInOutProperties(element.RefSystem());
    benchmark::DoNotOptimize(element.P(fp::OutletSide));
    if (!element.ErrValue().Empty()) {
      state.SkipWithError("the element reported a calculation error");
      break;
    }
  }
  elements.clear();
  systems.clear();
}

// A level copper pipe of one segment (1 m).
void BM_PipeSegment(benchmark::State& state) {
  RunLineElement<fp::TPipe>(state, [](fp::TPipe& pipe) {
    pipe.SetRoughness(0.0015);
    pipe.SetLength(1.0);
  });
}
BENCHMARK(BM_PipeSegment)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 90 degree bend of radius 1.5 D.
void BM_Bend(benchmark::State& state) {
  RunLineElement<fp::TBend>(state, [](fp::TBend& bend) {
    bend.SetAngle(fp::TBendAngle::ba90deg);
    bend.SetRadius(1.5 * bend.ID());
  });
}
BENCHMARK(BM_Bend)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
