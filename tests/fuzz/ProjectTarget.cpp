// A project file as users bring them (from older builds, edited by hand, damaged on disk), opened
// as the program opens it: it is refused whole with a reason and leaves the project cleared, or
// it loads into selections that recalculate to numbers and recorded errors and save into a file
// the next opening takes back unchanged.

#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "common/TestSupport.h"
#include "equations/CSVLossElement.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "selections/CFrostplannerProject.h"
#include "selections/ProjectTestSupport.h"

namespace fp::fuzz {

namespace {

test::TProjectOpeningWorld& World() {
  static test::TProjectOpeningWorld world;
  return world;
}

std::string SavedProject(const std::string& Name, TFrostplannerProject& Project) {
  const std::string file = ScratchFolder() + "/" + Name;
  Project.SaveToFile(file, {});
  return test::ReadFileBytes(file);
}

} // namespace

std::string PrepareProject() { return World().Why; }

void RunProject(std::string_view Input) {
  const std::string file = ScratchFolder() + "/input.fqprj";
  test::WriteFileBytes(file, std::string(Input));
  test::ExpectProjectRefusedOrSound(file, ScratchFolder(), World().CCDB);
}

std::vector<TSeed> ProjectSeeds() {
  const test::TSampleWorld world{World().Context.SelectionValues, World().CCDB};
  std::vector<TSeed> seeds;
  TFrostplannerProject every;
  test::EveryKindProject(every, world);
  seeds.push_back({"EveryKindOfSelection", SavedProject("seed.fqprj", every)});
  TFrostplannerProject lines;
  lines.AddSelection(test::LiquidLineSelection(world));
  lines.AddSelection(test::ValveStationLineSelection(world));
  seeds.push_back({"LiquidLineAndStation", SavedProject("seed.fqprj", lines)});
  return seeds;
}

} // namespace fp::fuzz
