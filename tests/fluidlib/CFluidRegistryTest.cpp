// Which fluids the library offers: names from the fluid folder (without regard to case), unknown
// or unusable names and damaged fluid files (of pure fluids and blends) refused, and the fluid
// folder changed or set again.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "FluidTestSupport.h"

namespace fp::test {
namespace {

class FluidRegistryTest : public testing::Test {
protected:
  TFluidFolderScope FFolder;
};

struct TFileCase {
  const char* Name;
  std::string Text;
};

// The text of a fluid file with one change made to its contents.
template <class F>
std::string Edited(const std::string& text, F&& change) {
  auto doc = nlohmann::json::parse(text);
  change(doc);
  return doc.dump();
}

// Writes every case as a fluid file of its name into the folder, beside an intact copy: each case
// offers no fluid, the intact one does.
void ExpectRefusedBesideIntact(const TempDir& dir, const std::vector<TFileCase>& cases, const std::string& intact) {
  for (const TFileCase& c : cases)
    WriteFileBytes(dir / (std::string(c.Name) + ".ref"), c.Text);
  WriteFileBytes(dir / "Intact.ref", intact);
  TFluidFolderScope folder(dir.Path());
  for (const TFileCase& c : cases) {
    double pc = 0.0;
    EXPECT_EQ(ILK_pc(c.Name, &pc), ILK_ERR_UNKNOWN_FLUID) << c.Name;
    EXPECT_EQ(pc, kMissing) << c.Name;
  }
  double pc = 0.0;
  EXPECT_EQ(ILK_pc("Intact", &pc), 0);
  EXPECT_GT(pc, 1e6);
}

TEST_F(FluidRegistryTest, UnknownAndUnusableNamesFailTheCriticalPressure) {
  std::string longName(300, 'R');
  const char* names[] = {"R999",  "",        "R134a.ref", "../AserepFluids/R134a", "AserepFluids/R134a",
                         ".",     "R134a\n", longName.c_str()};
  for (const char* n : names) {
    double pc = 0.0;
    EXPECT_EQ(ILK_pc(n, &pc), ILK_ERR_UNKNOWN_FLUID) << "[" << n << "]";
    EXPECT_EQ(pc, kMissing);
  }
  double pc = 0.0;
  EXPECT_EQ(ILK_pc(nullptr, &pc), ILK_ERR_UNKNOWN_FLUID);
  EXPECT_EQ(ILK_pc("R134a", nullptr), ILK_ERR_ARGUMENT);
}

TEST_F(FluidRegistryTest, NamesAreComparedWithoutRegardToCase) {
  double a = 0.0, b = 0.0, c = 0.0;
  ASSERT_EQ(ILK_p_D("R134a", 280.0, &a), 0);
  ASSERT_EQ(ILK_p_D("r134A", 280.0, &b), 0);
  ASSERT_EQ(ILK_p_D("R1234ZEE", 280.0, &c), 0);
  EXPECT_EQ(a, b);
  EXPECT_GT(c, 0.0);
}

TEST_F(FluidRegistryTest, DamagedFluidFilesOfferNoFluid) {
  TempDir dir;
  const std::string good = ReadFileBytes(FluidFolder() / "R134a.ref");
  const std::string ecs = ReadFileBytes(FluidFolder() / "R32.ref"); // a corresponding-states model
  const std::string rational = ReadFileBytes(FluidFolder() / "R170.ref"); // rational higher order, Eucken gas
  const std::string gasLiquid = ReadFileBytes(FluidFolder() / "R23.ref");
  auto edit = [&](auto change) { return Edited(good, change); };
  ExpectRefusedBesideIntact(
      dir,
      {
          {"Empty", ""},
          {"Cut", good.substr(0, good.size() / 2)},
          {"NotAFluidFile", R"({"name": "R134a"})"},
          {"NewerFormat", edit([](auto& d) { d["format_version"] = 2; })},
          {"UnknownTerm", edit([](auto& d) { d["alphar"][0]["type"] = "spline"; })},
          {"ShortList", edit([](auto& d) { d["alphar"][0]["t"].erase(0); })},
          {"TextForNumber", edit([](auto& d) { d["molar_mass"] = "heavy"; })},
          {"NegativeMolarMass", edit([](auto& d) { d["molar_mass"] = -0.1; })},
          {"NoResidualPart", edit([](auto& d) { d.erase("alphar"); })},
          {"GapInExpansion", edit([](auto& d) { d["superancillary"]["p"][1]["T_min"] = 190.0; })},
          {"MixtureModel", edit([](auto& d) { d["model"] = "mixture"; })},
          {"UnknownViscosityModel", edit([](auto& d) { d["transport"]["viscosity"]["model"] = "guess"; })},
          {"ShortViscosityTerms", edit([](auto& d) { d["transport"]["viscosity"]["higher_order"]["t1"].erase(0); })},
          {"TextForConductivity", edit([](auto& d) { d["transport"]["conductivity"]["residual"]["B"][0] = "high"; })},
          {"NoSurfaceTension", edit([](auto& d) { d.erase("surface_tension"); })},
          {"ReferenceWithoutResidual",
           Edited(ecs, [](auto& d) { d["transport"]["conductivity"]["reference"].erase("alphar"); })},
          {"ShortRationalTerms",
           Edited(rational, [](auto& d) { d["transport"]["viscosity"]["higher_order"]["numerator"]["t"].erase(0); })},
          {"EuckenWithoutViscosity",
           Edited(rational, [](auto& d) { d["transport"]["conductivity"]["dilute"].erase("dilute_viscosity"); })},
          {"GasLiquidWithoutLiquid", Edited(gasLiquid, [](auto& d) { d["transport"]["viscosity"].erase("liquid"); })},
          {"GasLiquidGasOfHeatCapacity", Edited(gasLiquid, [&](auto& d) {
             d["transport"]["conductivity"]["gas"] =
                 nlohmann::json::parse(rational)["transport"]["conductivity"]["dilute"];
           })},
      },
      good);
}

// A blend's file names its components, whose files lie beside it; a blend whose components or
// pairs do not add up is refused whole, while the intact blend beside it is offered.
TEST_F(FluidRegistryTest, DamagedBlendFilesOfferNoFluid) {
  TempDir dir;
  for (const char* component : {"R32", "R1234yf", "R410A", "R134a"})
    std::filesystem::copy_file(FluidFolder() / (std::string(component) + ".ref"), dir / (std::string(component) + ".ref"));
  const std::string good = ReadFileBytes(FluidFolder() / "R454B.ref");
  auto edit = [&](auto change) { return Edited(good, change); };
  ExpectRefusedBesideIntact(
      dir,
      {
          {"MissingComponent", edit([](auto& d) { d["components"][1]["name"] = "R1234zz"; })},
          {"ComponentInAnotherFolder", edit([](auto& d) { d["components"][1]["name"] = "../R1234yf"; })},
          {"PseudoPureComponent", edit([](auto& d) { d["components"][1]["name"] = "R410A"; })},
          {"BlendAsComponent", edit([](auto& d) { d["components"][1]["name"] = "Intact"; })},
          {"ItselfAsComponent", edit([](auto& d) { d["components"][1]["name"] = "ItselfAsComponent"; })},
          {"ComponentTwice", edit([](auto& d) { d["components"][1]["name"] = "R32"; })},
          {"FractionsOverOne", edit([](auto& d) { d["components"][1]["mass_fraction"] = 0.5; })},
          {"OneComponent", edit([](auto& d) { d["components"].erase(1); })},
          {"PairMissing", edit([](auto& d) { d["pairs"].clear(); })},
          {"PairOutOfOrder", edit([](auto& d) { d["pairs"][0]["components"] = {1, 0}; })},
          {"NegativeBeta", edit([](auto& d) { d["pairs"][0]["beta_T"] = -1.0; })},
          {"ShortDeparture", edit([](auto& d) { d["pairs"][0]["departure"]["t"].erase(0); })},
          {"FactorWithoutDeparture", edit([](auto& d) { d["pairs"][0].erase("departure"); })},
          {"MissingTransportReference", edit([](auto& d) { d["transport"]["reference"] = "R999"; })},
          {"BlendAsTransportReference", edit([](auto& d) { d["transport"]["reference"] = "Intact"; })},
          {"UnknownTransportModel", edit([](auto& d) { d["transport"]["model"] = "guess"; })},
      },
      good);
}

TEST_F(FluidRegistryTest, ChangingTheFolderChangesTheFluidsOnOffer) {
  TempDir dir;
  double pc = 0.0;
  ASSERT_EQ(ILK_pc("R134a", &pc), 0);
  // Setting the same folder again keeps the fluids read.
  EXPECT_EQ(ILK_Set_Fluids(FluidFolder().c_str()), 0);
  EXPECT_EQ(ILK_pc("R134a", &pc), 0);
  // A folder without the fluid: it is no longer offered, though it was read before.
  EXPECT_EQ(ILK_Set_Fluids(dir.Path().c_str()), 0);
  EXPECT_EQ(ILK_pc("R134a", &pc), ILK_ERR_UNKNOWN_FLUID);
  // A file that appears under another name in a new folder.
  std::filesystem::copy_file(FluidFolder() / "R290.ref", dir / "Propane.ref");
  TempDir other;
  std::filesystem::copy_file(FluidFolder() / "R290.ref", other / "Propane.ref");
  EXPECT_EQ(ILK_Set_Fluids(other.Path().c_str()), 0);
  EXPECT_EQ(ILK_pc("propane", &pc), 0);
  // A folder that does not exist, and folder texts the library cannot take.
  EXPECT_EQ(ILK_Set_Fluids((dir.Path() / "missing").c_str()), ILK_ERR_ARGUMENT);
  EXPECT_EQ(ILK_pc("propane", &pc), ILK_ERR_UNKNOWN_FLUID);
  EXPECT_EQ(ILK_Set_Fluids(nullptr), ILK_ERR_ARGUMENT);
  EXPECT_EQ(ILK_Set_Fluids(std::string(300, 'x').c_str()), ILK_ERR_ARGUMENT);
}

// The program sets fluids up on a thread of its own while the window asks about them: threads that
// ask about the same fluids at once, each set up only then, get the answers of one thread asking
// alone.
TEST_F(FluidRegistryTest, ThreadsAskingAtOnceGetTheAnswersOfOneThreadAlone) {
  const std::vector<std::string> names = {"R452A", "R134a", "R404A", "R32", "R448A", "R1234yf"};
  struct TAnswers {
    std::vector<double> Pressure, Liquid;
    std::vector<int> Rc;
  };
  const auto ask = [&](TAnswers& a) {
    for (const std::string& name : names) {
      double p = 0.0, h = 0.0;
      a.Rc.push_back(ILK_p_D(name.c_str(), 250.0, &p) * 10 + ILK_h_L(name.c_str(), 260.0, &h));
      a.Pressure.push_back(p);
      a.Liquid.push_back(h);
    }
  };
  // Each folder offers the same files, and is new to the library: every fluid is set up anew.
  const auto freshFolder = [&](const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(FluidFolder()))
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
  };
  TempDir alone;
  freshFolder(alone);
  TAnswers expected;
  {
    TFluidFolderScope folder(alone.Path());
    ask(expected);
  }
  ASSERT_EQ(expected.Rc, std::vector<int>(names.size(), 0));

  TempDir together;
  freshFolder(together);
  TFluidFolderScope folder(together.Path());
  std::array<TAnswers, 6> answers;
  {
    std::vector<std::jthread> threads;
    for (TAnswers& a : answers)
      threads.emplace_back([&ask, &a] { ask(a); });
  }
  for (const TAnswers& a : answers) {
    EXPECT_EQ(a.Rc, expected.Rc);
    EXPECT_EQ(a.Pressure, expected.Pressure);
    EXPECT_EQ(a.Liquid, expected.Liquid);
  }
}

} // namespace
} // namespace fp::test
