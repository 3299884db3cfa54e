// An ejector model file in the ejector data folder, as an update or a damaged disk left it: it is
// refused with EEjectorModel and the model in use stays as it was, or it is read into a model
// whose sizes are those of the file and which rates a block.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "FuzzTargets.h"
#include "common/TestSupport.h"
#include "equations/CEjector.h"
#include "equations/EjectorModelFile.h"

namespace fp::fuzz {

namespace {

// The motive flow, suction flow pair at the state of a block in a supermarket booster: 90 bar and
// 300 kJ/kg motive, 28 bar and 445 kJ/kg suction, 35 bar outlet.
std::pair<double, double> Flows(const TEjectorBinModel& Model) {
  double motive = 0.0, suction = 0.0;
  Model.CalcMassFlows(motive, suction, 90e5, 300e3, 28e5, 445e3, 35e5);
  return {motive, suction};
}

// Equal, NaN equal to NaN: a copy must rate as the original does, whatever that gives.
bool Same(double A, double B) { return A == B || (std::isnan(A) && std::isnan(B)); }

// The model in use before a file is read: one centre at the state above.
const TEjectorBinModel& ModelInUse() {
  static const std::unique_ptr<TEjectorBinModel> model = [] {
    const std::string file = ScratchFolder() + "/in-use.bin";
    test::WriteFileBytes(file, test::TModelFile::OneCentre(4, {90.0, 300.0, 28.0, 445.0, 35.0}).Bytes());
    auto loaded = std::make_unique<TEjectorBinModel>();
    loaded->LoamParameters(file);
    loaded->SetCount(1);
    return loaded;
  }();
  return *model;
}

} // namespace

std::string PrepareEjectorModel() {
  return ModelInUse().Loaded() ? std::string() : "the model in use cannot be written to the temporary folder";
}

void RunEjectorModel(std::string_view Input) {
  const std::string file = ScratchFolder() + "/input.bin";
  test::WriteFileBytes(file, std::string(Input));
  TEjectorBinModel model;
  model.Assign(ModelInUse());
  model.SetCount(1);
  const auto before = Flows(model);
  try {
    model.LoamParameters(file);
  } catch (const EEjectorModel& refusal) {
    const auto after = Flows(model);
    EXPECT_TRUE(Same(after.first, before.first) && Same(after.second, before.second))
        << "a refused file changed the model in use: " << refusal.what();
    return;
  }
  ASSERT_TRUE(model.Loaded());
  const std::int64_t n = model.im_N(), m = model.im_M(), p = model.im_P(), k = model.im_K();
  EXPECT_EQ(static_cast<std::int64_t>(Input.size()), 20 + 8 * (k * n + m * p + m * k + 3 * n + 3 * p + 1))
      << "the model's sizes are not the file's";
  const auto flows = Flows(model);
  TEjectorBinModel copy;
  copy.Assign(model);
  const auto copied = Flows(copy);
  EXPECT_TRUE(Same(copied.first, flows.first) && Same(copied.second, flows.second)) << "a copy rates otherwise";
}

std::vector<TSeed> EjectorModelSeeds() {
  std::vector<TSeed> seeds;
  const std::vector<double> centre{90.0, 300.0, 28.0, 445.0, 35.0};
  for (int kind = 1; kind <= 4; ++kind)
    seeds.push_back({"one-centre-kernel-" + std::to_string(kind), test::TModelFile::OneCentre(kind, centre).Bytes()});
  // The module files the program ships.
  const std::filesystem::path shipped = test::SourceFolder() / "data" / "EjectorData";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(shipped, error))
    if (entry.path().extension() == ".bin")
      seeds.push_back({entry.path().stem().string(), test::ReadFileBytes(entry.path())});
  return seeds;
}

} // namespace fp::fuzz
