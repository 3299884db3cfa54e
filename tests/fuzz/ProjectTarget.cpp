// A project file as users bring them (from older builds, edited by hand, damaged on disk), holding
// a refrigeration system and a line: it is refused whole with a reason, or it loads into a line
// that recalculates to numbers and recorded errors and saves into a file the next opening takes
// back unchanged.

#include <memory>

#include "FuzzTargets.h"
#include "common/TestSupport.h"
#include "equations/CSVLossElement.h"
#include "equations/ProjectOpening.h"
#include "equations/StationTestCatalogue.h"
#include "equations/ULineComponentClasses.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/UFileUtilities.h"

namespace fp::fuzz {

namespace {

// What every opening shares for the life of the process: the component classes, the property
// service over the program folder's library, and the valve-station catalogue.
struct TProjectWorld {
  TProjectWorld() {
    ResetModelSettings();
    SetProgramFolder(test::ProgramFolder().string());
    ModelSettings().EjectorDataFolder = (test::ProgramFolder() / "EjectorData").string();
    RegisterSVLossElementClasses();
    RegisterModelLineComponentClasses();
    RegisterEquationLineComponentClasses();
    Service = std::make_unique<TRefrigWrapperList>();
  }

  std::unique_ptr<TRefrigWrapperList> Service;
  test::TStationCatalogue Catalogue;
  test::TScopedQVZCatalogue Installed{Catalogue};
};

TProjectWorld& World() {
  static TProjectWorld world;
  return world;
}

} // namespace

std::string PrepareProject() {
  if (!std::filesystem::exists(test::ProgramFolder() / AserepLibraryFileName))
    return "no property library in the program folder " + test::ProgramFolder().string();
  World();
  return {};
}

void RunProject(std::string_view Input) { test::ExpectRefusedOrSound(Input, *World().Service); }

std::vector<TSeed> ProjectSeeds() {
  std::vector<TSeed> seeds;
  for (const test::TStoredLine& stored : test::StoredLines) {
    test::TLineFixture fixture = stored.Make(*World().Service);
    fixture.Line->DoCalculate();
    seeds.push_back({stored.Name, test::SaveProject(*fixture.System, *fixture.Line)});
  }
  return seeds;
}

} // namespace fp::fuzz
