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

// Sub-systems tell the user what they could not place; here nobody reads it.
class TQuietUser final : public IUserInteraction {
public:
  void Notify(TMessageKind, const std::string&, const std::string&) override {}
  bool Ask(TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override { return SafeAnswer; }
  int Choose(TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&, int SafeChoice) override {
    return SafeChoice;
  }
};

// What every opening shares for the life of the process, as the program's start-up makes it: the
// product and selection classes, the sample catalogues and a session's context.
struct TProjectWorld {
  TProjectWorld() {
    ResetModelSettings();
    RegisterSVLossElementClasses();
    RegisterModelLineComponentClasses();
    RegisterEquationLineComponentClasses();
    RegisterProjectSelectionClasses();
    Why = test::LoadSampleCatalogues(CCDB);
    if (Why.empty())
      Context.SelectionValues = GetPerformanceDB().DefaultSelectionValuesEU();
    Context.Build = "2.0.0.500";
  }

  std::string Why;
  TCCPerformanceDB CCDB;
  test::TFakeSelectionContext Context;
  TScopedSelectionContext Installed{Context};
  TQuietUser User;
  TScopedUserInteraction Interaction{User};
};

TProjectWorld& World() {
  static TProjectWorld world;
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
