/*
 * Checks the ejector model from its file up to the refrigeration cycle. A binary file holds a
 * radial basis function model that turns five scaled inputs into outputs, of which the first nine
 * add up to the motive flow and those from the tenth on to the suction flow. Small models with
 * results that can be worked out by hand come first, then the shipped modules, the envelope and a
 * block of six positions. The block loads one model per distinct module, weights it by its count,
 * adds the flows and reports warnings or an error. Finally such a block is passed to a cycle
 * calculation.
 */
#include "equations/CEjector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EjectorModelFile.h"
#include "common/TestSupport.h"
#include "model/CycleTestSupport.h"
#include "model/PropertyLibraryFixture.h"
#include "model/CDataStorage.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UMath.h"
#include "properties/UText.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/UFileUtilities.h"

namespace fp {
namespace {

using test::TModelFile;

// The centre the one-centre models sit at: 90 bar, 300 kJ/kg motive, 28 bar, 445 kJ/kg suction,
// 35 bar outlet.
const std::vector<double> AtCentre{90.0, 300.0, 28.0, 445.0, 35.0};

// Varies the motive pressure alone and keeps the other four inputs at the centre, so that in an
// unscaled one-centre model the distance is |PMotiveBar - 90|. CalcMassFlows takes Pa and J/kg,
// hence the factors against the bar and kJ/kg of AtCentre.
double MotiveFlow(const TEjectorBinModel& Model, double PMotiveBar) {
  double motive = 0.0, suction = 0.0;
  Model.CalcMassFlows(motive, suction, PMotiveBar * 1e5, 300e3, 28e5, 445e3, 35e5);
  return motive;
}

class EjectorModel : public ::testing::Test {
protected:
  // Goes through a real file in the test's temporary folder, so that writing and parsing are both
  // exercised. A second call with the same name replaces the file, which is why tests with several
  // models pass names of their own.
  std::unique_ptr<TEjectorBinModel> Load(const TModelFile& File, const std::string& Name = "model.bin") {
    File.Write(Dir / Name);
    auto model = std::make_unique<TEjectorBinModel>();
    model->LoamParameters((Dir / Name).string());
    // The count multiplies both flows; 1 makes them those of a single module.
    model->SetCount(1);
    return model;
  }

  test::TempDir Dir;
};

TEST_F(EjectorModel, TheFileIsReadBlockByBlockAndStoredTransposed) {
  TModelFile f;
  // The four sizes 10, 3, 6 and 2 all differ, so that exchanged dimensions show up in the row and
  // column checks.
  f.N = 10;
  f.M = 3;
  f.P = 6;
  f.K = 2;
  f.Kind = 1;
  // Blocks count up from a hundred of their own, so a value tells its block and its place: 305 is
  // element 5, counted from 0, of B. A block read from a wrong offset would give a number of
  // another hundred.
  auto fill = [](std::size_t n, double start) {
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i)
      v[i] = start + static_cast<double>(i);
    return v;
  };
  f.PhiK = fill(2 * 10, 100.0);
  f.Centres = fill(3 * 6, 200.0);
  f.B = fill(3 * 2, 300.0);
  f.UMin = fill(10, 400.0);
  f.UMax = fill(10, 500.0);
  f.UnMin = fill(6, 600.0);
  f.UnMax = fill(6, 700.0);
  f.Smp = 0.25;
  f.UMean = fill(10, 800.0);
  f.UnMean = fill(6, 900.0);
  auto model = Load(f);
  ASSERT_TRUE(model->Loaded());
  EXPECT_EQ(model->im_N(), 10);
  EXPECT_EQ(model->im_M(), 3);
  EXPECT_EQ(model->im_P(), 6);
  EXPECT_EQ(model->im_K(), 2);
  EXPECT_EQ(model->im_RBF(), 1);
  EXPECT_EQ(model->re_SMP(), 0.25);
  // PHI_K is stored as K rows of N: (n, k) of the model is element k * N + n of the file.
  ASSERT_EQ(model->re_PHI_K()->RowCount(), 10);
  ASSERT_EQ(model->re_PHI_K()->ColCount(), 2);
  // Matrix indices start at 1, so (4, 2) is the fourth value in the second row of ten: 100 + 10 +
  // 3 = 113.
  EXPECT_EQ(model->re_PHI_K()->GetValue(4, 2), 100.0 + 1 * 10 + 3);
  // The centres are columns of UN: centre 3, input 5.
  ASSERT_EQ(model->re_UN()->RowCount(), 6);
  ASSERT_EQ(model->re_UN()->ColCount(), 3);
  // Two centres of six inputs come before centre 3, and input 5 is four further on: 200 + 12 + 4 =
  // 216.
  EXPECT_EQ(model->re_UN()->GetValue(5, 3), 200.0 + 2 * 6 + 4);
  ASSERT_EQ(model->re_B()->RowCount(), 2);
  // B is transposed as well: the file holds three rows of two, and (2, 3) is the second value of
  // the third row, 300 + 4 + 1 = 305.
  EXPECT_EQ(model->re_B()->GetValue(2, 3), 300.0 + 2 * 2 + 1);
  EXPECT_EQ(model->re_U_MIN()->GetElement(10), 409.0);
  EXPECT_EQ(model->re_U_MAX()->GetElement(1), 500.0);
  EXPECT_EQ(model->re_UN_MIN()->GetElement(6), 605.0);
  EXPECT_EQ(model->re_UN_MAX()->GetElement(2), 701.0);
  EXPECT_EQ(model->re_U_MEAN()->GetElement(3), 802.0);
  EXPECT_EQ(model->re_UN_MEAN()->GetElement(6), 905.0);
}

TEST_F(EjectorModel, KernelKinds) {
  // One centre; the motive pressure 3 bar away from it (r = 3), shape parameter 2.
  struct TCase {
    int Kind;
    double AtCentre, AtThreeBar;
    const char* Why;
  } cases[] = {
      {1, 1.0 / 2.0, 1.0 / std::sqrt(9.0 + 4.0), "inverse multiquadric 1/sqrt(r^2 + S^2)"},
      {2, 0.0, 9.0 * std::log(3.0), "thin plate r^2 ln r, 0 at r = 0"},
      {3, 0.0, 1.5 * 1.5 * std::log(1.5), "scaled thin plate (r/S)^2 ln(r/S), 0 at r = 0"},
      {4, 1.0, std::exp(-9.0 / 4.0), "Gaussian exp(-r^2/S^2): 1 at the centre"},
      {0, 0.0, 0.0, "an unknown kind gives 0"},
      {7, 0.0, 0.0, "an unknown kind gives 0"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    // The one-centre model hands the bare kernel value on as both flows, so the table can be
    // compared directly. With S = 2 and r = 3 the Gaussian gives exp(-2.25), about 0.105, and the
    // scaled thin plate 2.25 * ln 1.5, about 0.912.
    auto model = Load(TModelFile::OneCentre(k.Kind, AtCentre));
    double motive = 0.0, suction = 0.0;
    model->CalcMassFlows(motive, suction, 90e5, 300e3, 28e5, 445e3, 35e5);
    // At r = 0 the plain formula of kinds 2 and 3 would be 0 * ln 0, which is NaN in floating
    // point. The expected 0 requires this point to be treated apart.
    EXPECT_NEAR(motive, k.AtCentre, 1e-15);
    EXPECT_NEAR(suction, k.AtCentre, 1e-15);
    EXPECT_NEAR(MotiveFlow(*model, 93.0), k.AtThreeBar, 1e-14);
  }
}

TEST_F(EjectorModel, ScalingAndTheSplitIntoMotiveAndSuctionFlow) {
  // Motive pressure scaled with mean 80, min -20, max 40: 90 bar is 0.5 of the range, where the
  // centre sits. Twelve outputs: 1 to 9 motive, 10 to 12 suction.
  TModelFile f = TModelFile::OneCentre(4, {0.5, 300.0, 28.0, 445.0, 35.0});
  f.N = 12;
  f.PhiK.assign(12, 1.0);
  f.UMin = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  f.UMax.assign(12, 0.0);
  // Counted from 1, output n has the minimum n and the range 10 * n, hence the maximum 11 * n. As
  // the ranges differ, an output added to the wrong flow changes both sums.
  for (int n = 0; n < 12; ++n)
    f.UMax[n] = f.UMin[n] + 10.0 * (n + 1);
  f.UMean.assign(12, 100.0);
  f.UnMean[0] = 80.0;
  f.UnMin[0] = -20.0;
  f.UnMax[0] = 40.0;
  auto model = Load(f);
  model->SetCount(3);
  double motive = 0.0, suction = 0.0;
  model->CalcMassFlows(motive, suction, 90e5, 300e3, 28e5, 445e3, 35e5);
  // At the centre every scaled output is 1: y_n = (U_MAX - U_MIN) + U_MIN + U_MEAN.
  double expectedMotive = 0.0, expectedSuction = 0.0;
  // The nine motive outputs give 11 * 45 + 900 = 1395 and the three suction outputs 11 * 33 + 300
  // = 663; with a count of 3 the flows are 4185 and 1989.
  for (int n = 0; n < 12; ++n)
    (n < 9 ? expectedMotive : expectedSuction) += f.UMax[n] + f.UMean[n];
  EXPECT_NEAR(motive, 3.0 * expectedMotive, 1e-12);
  EXPECT_NEAR(suction, 3.0 * expectedSuction, 1e-12);

  // A model with nine outputs or fewer has no suction flow.
  TModelFile nine = TModelFile::OneCentre(4, AtCentre);
  nine.N = 9;
  nine.PhiK.assign(9, 1.0);
  nine.UMin.assign(9, 0.0);
  nine.UMax.assign(9, 1.0);
  nine.UMean.assign(9, 0.0);
  auto nineModel = Load(nine, "nine.bin");
  // Both variables still hold the flows of the first model, so the 0 expected below also shows
  // that the suction flow is written and not just left alone.
  nineModel->CalcMassFlows(motive, suction, 90e5, 300e3, 28e5, 445e3, 35e5);
  EXPECT_EQ(motive, 9.0);
  EXPECT_EQ(suction, 0.0);

  // An unknown kernel leaves every output at U_MIN + U_MEAN.
  f.Kind = 9;
  auto unknown = Load(f, "unknown.bin");
  unknown->CalcMassFlows(motive, suction, 90e5, 300e3, 28e5, 445e3, 35e5);
  // Load sets the count to 1, so this is the plain sum of 333 without the factor 3 used above.
  EXPECT_EQ(suction, 10.0 + 11.0 + 12.0 + 3.0 * 100.0);
}

TEST_F(EjectorModel, AFileThatIsNoModelIsRejected) {
  const TModelFile good = TModelFile::OneCentre(4, AtCentre);
  struct TCase {
    const char* Why;
    std::string Bytes;
  };
  // Applies a change to a fresh copy of the good model, so the rows cannot influence each other.
  auto with = [&](auto change) {
    TModelFile f = good;
    change(f);
    return f.Bytes();
  };
  // Eight bytes cut off are one double. With 2,000,000,000 centres of five inputs the product is
  // 10^10, so a length computed in 32 bits would wrap round. An input with equal limits would
  // divide by zero when it is scaled.
  const TCase cases[] = {
      {"one byte more than its sizes ask for", good.Bytes() + "x"},
      {"one value less", good.Bytes().substr(0, good.Bytes().size() - 8)},
      {"empty", ""},
      {"shorter than its sizes", good.Bytes().substr(0, 12)},
      {"no outputs", with([](TModelFile& f) { f.N = 0; })},
      {"four inputs", with([](TModelFile& f) {
         // The blocks that depend on the number of inputs shrink with it. The file length
         // therefore still fits the sizes, and the refusal has to come from the number itself.
         f.P = 4;
         f.Centres.resize(4);
         f.UnMin.resize(4);
         f.UnMax.resize(4);
         f.UnMean.resize(4);
       })},
      {"no inner dimension", with([](TModelFile& f) { f.K = 0; })},
      {"negative number of centres", with([](TModelFile& f) { f.M = -1; })},
      {"sizes whose product overflows 32 bits", with([](TModelFile& f) { f.M = 2000000000; })},
      {"a value that is no number", with([](TModelFile& f) { f.B[0] = std::numeric_limits<double>::quiet_NaN(); })},
      {"an infinite scale", with([](TModelFile& f) { f.UMax[3] = std::numeric_limits<double>::infinity(); })},
      {"an input without range", with([](TModelFile& f) { f.UnMax[2] = f.UnMin[2]; })},
      {"a Gaussian with shape parameter 0", with([](TModelFile& f) { f.Smp = 0.0; })},
      {"an inverse multiquadric with shape parameter 0", with([](TModelFile& f) {
         f.Smp = 0.0;
         f.Kind = 1;
       })},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    test::WriteFileBytes(Dir / "bad.bin", k.Bytes);
    // A fresh model stays empty; a loaded one keeps its model.
    TEjectorBinModel fresh;
    EXPECT_THROW(fresh.LoamParameters((Dir / "bad.bin").string()), EEjectorModel);
    EXPECT_FALSE(fresh.Loaded());
    EXPECT_EQ(fresh.im_N(), 0);
    auto loaded = Load(good);
    EXPECT_THROW(loaded->LoamParameters((Dir / "bad.bin").string()), EEjectorModel);
    EXPECT_EQ(loaded->im_N(), 10);
    // A Gaussian at its centre gives exp(0) = 1. After the failed load the old model must still
    // calculate, not merely report its old size.
    EXPECT_EQ(MotiveFlow(*loaded, 90.0), 1.0);
  }
  // The message names the file.
  test::WriteFileBytes(Dir / "bad.bin", good.Bytes() + "x");
  // EXPECT_THROW gives no access to the message, hence the explicit try block; FAIL ends the test
  // if nothing is thrown.
  try {
    TEjectorBinModel model;
    model.LoamParameters((Dir / "bad.bin").string());
    FAIL() << "no exception";
  } catch (const EEjectorModel& e) {
    EXPECT_NE(std::string(e.what()).find("bad.bin"), std::string::npos) << e.what();
  }
  // The kernels without a division by S take S = 0.
  TModelFile thinPlate = good;
  // Kind 2 is r^2 ln r and contains no S, so the 0 that kinds 1 and 4 refuse above is valid for
  // it.
  thinPlate.Smp = 0.0;
  thinPlate.Kind = 2;
  EXPECT_TRUE(Load(thinPlate)->Loaded());
}

TEST_F(EjectorModel, AMissingFileLeavesAnEmptyModel) {
  TEjectorBinModel model;
  // An absent file does not throw here, unlike a damaged one. The error comes later, when flows
  // are asked of the empty model, so a caller that wants to know earlier has to look at Loaded().
  model.LoamParameters((Dir / "absent.bin").string());
  EXPECT_FALSE(model.Loaded());
  EXPECT_EQ(model.im_M(), 0);
  double motive = 0.0, suction = 0.0;
  EXPECT_THROW(model.CalcMassFlows(motive, suction, 90e5, 300e3, 28e5, 445e3, 35e5), EEjectorModel);
  // A folder of that name is no model file, and neither is a device or a FIFO: each is named for
  // what it is.
  std::filesystem::create_directory(Dir / "folder.bin");
  const std::pair<std::string, std::string> refused[] = {{(Dir / "folder.bin").string(), "a folder"},
                                                         {"/dev/null", "pipe, socket or device"}};
  for (const auto& [file, why] : refused) {
    try {
      model.LoamParameters(file);
      // ADD_FAILURE records the failure and lets the loop go on to the next entry, where FAIL
      // would return from the test.
      ADD_FAILURE() << file << " read as a model";
    } catch (const EEjectorModel& e) {
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
  }
}

TEST_F(EjectorModel, AssignCopiesDeeply) {
  auto source = Load(TModelFile::OneCentre(4, AtCentre));
  source->SetCount(2);
  TEjectorBinModel copy;
  copy.Assign(*source);
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.im_N(), 10);
  EXPECT_EQ(copy.im_RBF(), 4);
  EXPECT_EQ(copy.re_SMP(), 2.0);
  EXPECT_NE(copy.re_B().get(), source->re_B().get());
  // The copy still has B = 1 and gives 1 * 2 = 2 with its count of 2, while the source now gives 5
  // * 2 = 10. A shared matrix would make both 10.
  source->re_B()->SetValue(1, 1, 5.0);
  EXPECT_EQ(MotiveFlow(copy, 90.0), 2.0) << "the copy keeps its own matrices";
  EXPECT_EQ(MotiveFlow(*source, 90.0), 10.0);

  TEjectorBinModel empty;
  empty.SetCount(4);
  // Assigning an empty model clears what the copy held, yet the count is still taken over.
  copy.Assign(empty);
  EXPECT_FALSE(copy.Loaded());
  EXPECT_EQ(copy.im_N(), 0);
  EXPECT_EQ(copy.Count(), 4);

  TEjectorBinModelList list;
  // The list takes over ownership, so source is null from here on and must not be used again.
  list.Add(std::move(source));
  list.Add(std::make_unique<TEjectorBinModel>());
  TEjectorBinModelList other;
  // One entry is present beforehand; the count of 2 after Assign shows that the content is
  // replaced and not appended to.
  other.Add(std::make_unique<TEjectorBinModel>());
  other.Assign(list);
  ASSERT_EQ(other.Count(), 2);
  EXPECT_TRUE(other[0].Loaded());
  EXPECT_FALSE(other[1].Loaded());
  EXPECT_NE(&other[0], &list[0]);
  // List positions start at 0, so 2 is one past the end.
  EXPECT_THROW(other[2], EListError);
}

TEST(EjectorModelFileName, ModuleNamesStayInTheDataFolder) {
  ResetModelSettings();
  TScopedSetting folder(ModelSettings().EjectorDataFolder, std::string("/opt/fp/EjectorData"));
  EXPECT_EQ(EjectorModelFileName("HP2"), "/opt/fp/EjectorData/HP2.bin");
  ModelSettings().EjectorDataFolder = "/opt/fp/EjectorData/";
  EXPECT_EQ(EjectorModelFileName("a..b"), "/opt/fp/EjectorData/a..b.bin") << "two dots inside a name stay inside";
  // A name that is empty, consists of dots alone or contains a separator of either kind throws
  // instead of giving a path, as it could name no file or lead out of the folder.
  for (const char* unsafe : {"", ".", "..", "../HP2", "sub/HP2", "/etc/passwd", "..\\HP2"})
    EXPECT_THROW(EjectorModelFileName(unsafe), EEjectorModel) << unsafe;
  ModelSettings().EjectorDataFolder = "";
  EXPECT_THROW(EjectorModelFileName("HP2"), EEjectorModel) << "no folder: the file would be looked for anywhere";

  // Letter case: the exact name first, else the one file that differs only in case.
  test::TempDir dir;
  ModelSettings().EjectorDataFolder = dir.Path().string();
  test::WriteFileBytes(dir / "HP2.bin", "");
  // Two names that differ only in case have to exist side by side, so the test needs a
  // case-sensitive file system. HP2.bin comes before hp2.BIN because capitals sort first in byte
  // order.
  test::WriteFileBytes(dir / "hp2.BIN", "");
  test::WriteFileBytes(dir / "Hp3.bin", "");
  EXPECT_EQ(EjectorModelFileName("HP2"), (dir / "HP2.bin").string());
  EXPECT_EQ(EjectorModelFileName("hp2"), (dir / "HP2.bin").string()) << "of two such files the first by name";
  EXPECT_EQ(EjectorModelFileName("HP3"), (dir / "Hp3.bin").string());
  EXPECT_EQ(EjectorModelFileName("HP4"), (dir / "HP4.bin").string()) << "none: the name as given";
}

// ---- the model files the program ships ----

class ShippedEjectorModels : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be asked for here before Service is used.
    if (HasFatalFailure())
      return;
    CO2 = Service->CreateRefrigerantWrapper();
    CO2->SetRNumber("R744");
  }
  void TearDown() override {
    // The wrapper is released before the base class tears down, because it was created by the base
    // class's Service.
    CO2.Reset();
    test::TWithPropertyLibrary::TearDown();
  }

  // Motive and suction flow (kg/h) of one module at motive PmBar/TmC, suction PsBar with DTsh
  // superheat, outlet PoBar.
  std::pair<double, double> Flows(const TEjectorBinModel& Model, double PmBar, double TmC, double PsBar, double DTsh,
                                  double PoBar) {
    const double Tm = TmC + 273.15;
    // Above the critical pressure the dense fluid below the critical temperature has only the
    // liquid root.
    const double hm = CO2->HTV(Tm, CO2->VTP(Tm, PmBar * 1e5, Tm < CO2->TCK() ? 0 : 1));
    // The suction temperature is the dew temperature at the suction pressure plus the superheat;
    // DTsh is a difference and gets no 273.15.
    const double hs = CO2->HTP(CO2->TDewP(PsBar * 1e5) + DTsh, PsBar * 1e5);
    double motive = 0.0, suction = 0.0;
    Model.CalcMassFlows(motive, suction, PmBar * 1e5, hm, PsBar * 1e5, hs, PoBar * 1e5);
    return {motive, suction};
  }

  TRefrigWrapperHandle CO2;
};

TEST_F(ShippedEjectorModels, FollowTheirPhysicalModel) {
  // The physical model's motive flow and entrainment ratio at 90 bar/35 degC motive gas, 28 bar
  // suction with 5 K superheat and 35 bar outlet (from the generator's report).
  struct TCase {
    const char* Module;
    double Motive, Ratio;
  } cases[] = {{"HP1", 131.8, 0.372}, {"HP2", 258.3, 0.401}, {"HP3", 527.0, 0.429}, {"HP4", 1033.0, 0.444}};
  // Starts at 0 so that the first module passes the comparison with the one before.
  double smaller = 0.0;
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Module);
    TEjectorBinModel model;
    model.LoamParameters((test::ProgramFolder() / "EjectorData" / (std::string(k.Module) + ".bin")).string());
    // A missing file leaves the model empty without an exception, so this must be settled before
    // flows are calculated.
    ASSERT_TRUE(model.Loaded()) << "the build copies the model files into the program folder";
    EXPECT_EQ(model.im_N(), 10);
    EXPECT_EQ(model.im_P(), 5);
    EXPECT_EQ(model.im_RBF(), 4);
    model.SetCount(1);
    const auto [motive, suction] = Flows(model, 90.0, 35.0, 28.0, 5.0, 35.0);
    // The flow may be off by 3 % of its value, the ratio by 0.03 in absolute terms: for HP1 that
    // is 0.342 to 0.402.
    EXPECT_NEAR(motive, k.Motive, 0.03 * k.Motive);
    EXPECT_NEAR(suction / motive, k.Ratio, 0.03);
    // The factor stays below 2 to leave room for the model's error: the reference flows themselves
    // give 258.3 / 131.8 = 1.96 from HP1 to HP2.
    EXPECT_GT(motive, 1.8 * smaller) << "each module's throat has twice the area of the one before";
    smaller = motive;

    // A higher motive pressure drives more gas through the nozzle; a larger lift lets the
    // ejector entrain less.
    EXPECT_GT(Flows(model, 100.0, 35.0, 28.0, 5.0, 35.0).first, motive);
    // Starts far above the ratios in the table, so the first outlet pressure passes. The lifts are
    // 4, 7 and 10 bar, and each has to entrain less than the one before.
    double lastRatio = 10.0;
    for (double outletBar : {32.0, 35.0, 38.0}) {
      const auto [m, s] = Flows(model, 90.0, 35.0, 28.0, 5.0, outletBar);
      EXPECT_LT(s / m, lastRatio) << "outlet " << outletBar << " bar";
      EXPECT_GT(s / m, 0.1);
      lastRatio = s / m;
    }
  }
}

// ---- envelope ----

class EjectorEnvelope : public test::TWithPropertyLibrary {
protected:
  // Liquid and supercritical motive states between 45 and 120 bar and 5 to 45 degC, closed by
  // the saturation line from 45 to 72 bar.
  static TMultiEjectorEnvelope Envelope() {
    // The corners are entered in order around the polygon and end at 45 bar and 5 degC.
    // PreparePtInEnvelope then appends the saturation points at 45 and 72 bar, which lead back to
    // the first corner, so for this shape it must run after the last corner is added.
    TMultiEjectorEnvelope e;
    e.Psat_motive_min = 45e5;
    e.Psat_motive_max = 72e5;
    e.AddPtToMotiveEnvelope(75e5, C(45.0));
    e.AddPtToMotiveEnvelope(120e5, C(45.0));
    e.AddPtToMotiveEnvelope(120e5, C(5.0));
    e.AddPtToMotiveEnvelope(45e5, C(5.0));
    return e;
  }
  static double C(double Celsius) { return Celsius + 273.15; }
};

TEST_F(EjectorEnvelope, TheMotiveEnvelopeIsClosedByTheSaturationLine) {
  TMultiEjectorEnvelope e = Envelope();
  e.PreparePtInEnvelope(*Service);
  ASSERT_EQ(e.MaxMotivePoints(), 6);
  TRefrigWrapperHandle co2 = Service->CreateRefrigerantWrapper();
  co2->SetRNumber("R744");
  double P = 0.0, T = 0.0;
  // The four corners take the indices 0 to 3, so the saturation points follow as 4 and 5, the
  // lower pressure first.
  e.GetMotivePt(4, P, T);
  EXPECT_EQ(P, 45e5);
  EXPECT_EQ(T, co2->TBubP(45e5));
  EXPECT_NEAR(T, C(10.0), 0.2) << "CO2 boils at about 10 degC at 45 bar";
  e.GetMotivePt(5, P, T);
  EXPECT_EQ(P, 72e5);
  EXPECT_EQ(T, co2->TBubP(72e5));
  EXPECT_THROW(e.GetMotivePt(6, P, T), EListError);
  // 120 bar plus 1e7 Pa gives 2.2e7 Pa, beyond every corner and so outside the polygon; the other
  // coordinate is the highest corner temperature.
  EXPECT_EQ(e.FarRight_x(), 120e5 + 1e7);
  EXPECT_EQ(e.FarRight_y(), C(45.0));

  struct TCase {
    double PBar, TC;
    bool Inside;
    const char* Why;
  } cases[] = {
      {100.0, 30.0, true, "supercritical"},
      {50.0, 8.0, true, "subcooled liquid below the saturation line"},
      {50.0, 20.0, false, "vapour above the saturation line"},
      {130.0, 30.0, false, "above the largest pressure"},
      {100.0, 50.0, false, "too hot"},
      {100.0, 0.0, false, "too cold"},
      {40.0, 8.0, false, "below the smallest pressure"},
  };
  for (const TCase& k : cases)
    EXPECT_EQ(e.PtInMotiveEnvelope(k.PBar * 1e5, C(k.TC)), k.Inside) << k.Why;
}

TEST_F(EjectorEnvelope, EmptyEnvelopes) {
  TMultiEjectorEnvelope none;
  EXPECT_FALSE(none.PtInMotiveEnvelope(90e5, C(30.0))) << "no polygon holds no point";
  none.Psat_motive_min = 45e5;
  none.Psat_motive_max = 72e5;
  // Preparing without corners is allowed, but two points enclose no area, so the envelope still
  // holds no state.
  none.PreparePtInEnvelope(*Service);
  EXPECT_EQ(none.MaxMotivePoints(), 2) << "only the two saturation points";
  EXPECT_FALSE(none.PtInMotiveEnvelope(60e5, C(20.0)));
}

TEST_F(EjectorEnvelope, SuctionEnvelopeBounds) {
  TMultiEjectorEnvelope e;
  e.P_suction_min = 20e5;
  e.P_suction_max = 40e5;
  e.DTsh_suction_max = 10.0;
  struct TCase {
    double P, DTsh;
    bool Inside;
    const char* Why;
  } cases[] = {
      {30e5, 5.0, true, "inside"},
      {20e5, 5.0, true, "at the lowest pressure"},
      {40e5, 5.0, true, "at the highest pressure"},
      {19.99e5, 5.0, false, "below"},
      {40.01e5, 5.0, false, "above"},
      {30e5, 10.0, false, "the largest superheat is already outside"},
      {30e5, 9.99, true, "just below the largest superheat"},
  };
  for (const TCase& k : cases)
    EXPECT_EQ(e.PtInSuctionEnvelope(k.P, k.DTsh), k.Inside) << k.Why;
}

TEST_F(EjectorEnvelope, AssignCopiesEverything) {
  TMultiEjectorEnvelope source = Envelope();
  source.P_suction_min = 1.0;
  source.P_suction_max = 2.0;
  source.X_suction_min = 0.9;
  source.DTsh_suction_max = 3.0;
  source.DP_lift_min = 4.0;
  source.DP_lift_max = 5.0;
  source.PreparePtInEnvelope(*Service);
  TMultiEjectorEnvelope copy;
  copy.Assign(source);
  EXPECT_EQ(copy.MaxMotivePoints(), 6);
  EXPECT_EQ(copy.FarRight_x(), source.FarRight_x());
  EXPECT_EQ(copy.FarRight_y(), source.FarRight_y());
  // At 50 bar, 8 degC lies inside and the two higher temperatures lie outside, so the comparison
  // covers both answers.
  for (double TC : {8.0, 20.0, 30.0})
    EXPECT_EQ(copy.PtInMotiveEnvelope(50e5, C(TC)), source.PtInMotiveEnvelope(50e5, C(TC)));
  EXPECT_EQ(copy.X_suction_min, 0.9);
  EXPECT_EQ(copy.DP_lift_max, 5.0);
  EXPECT_EQ(copy.Psat_motive_max, 72e5);
  source.AddPtToMotiveEnvelope(1.0, 1.0);
  EXPECT_EQ(copy.MaxMotivePoints(), 6) << "the copy has its own polygon";
}


// ---- the block ----

class MultiEjector : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    // The data folder is a global setting. Pointing it at the test's own folder makes module names
    // resolve to the files written by WriteConstantModule.
    ModelSettings().EjectorDataFolder = Dir.Path().string();
  }

  // A module whose model gives the same flows everywhere (per module, kg/h).
  void WriteConstantModule(const std::string& Name, double Motive, double Suction) {
    TModelFile f = TModelFile::OneCentre(4, AtCentre);
    // Without an output range the kernel's part drops out and each output equals its mean. Index 0
    // is the first motive output and index 9 the tenth, which is the suction flow.
    f.UMax.assign(10, 0.0);
    f.UMean[0] = Motive;
    f.UMean[9] = Suction;
    f.Write(Dir / (Name + ".bin"));
  }

  // Suction 20 to 40 bar below 10 K superheat, lift 3 to 12 bar, motive 60 to 120 bar at 10 to
  // 45 degC (no saturation line: both saturation points lie on the polygon's lower edge).
  void SetEnvelope(TMultiEjector& Ejector) {
    TMultiEjectorEnvelope& e = Ejector.Envelope();
    e.P_suction_min = 20e5;
    e.P_suction_max = 40e5;
    e.DTsh_suction_max = 10.0;
    e.DP_lift_min = 3e5;
    e.DP_lift_max = 12e5;
    e.AddPtToMotiveEnvelope(120e5, 318.15);
    e.AddPtToMotiveEnvelope(120e5, 283.15);
    e.Psat_motive_min = 60e5;
    e.Psat_motive_max = 60e5;
    e.PreparePtInEnvelope(*Service);
    // The last corner follows PreparePtInEnvelope on purpose: the two saturation points, both at
    // 60 bar, belong between the second corner and this one. It exceeds neither the largest
    // pressure nor the highest temperature entered before.
    e.AddPtToMotiveEnvelope(60e5, 318.15);
  }

  std::unique_ptr<TMultiEjector> Block(std::initializer_list<const char*> Modules) {
    auto ejector = std::make_unique<TMultiEjector>();
    // Positions count from 1. The names have to be set before LoadEjectorData, which reads the
    // models for them; positions beyond the list keep their empty name.
    int position = 1;
    for (const char* module : Modules)
      ejector->SetModule(position++, module);
    ejector->LoadEjectorData();
    SetEnvelope(*ejector);
    return ejector;
  }

  // Besides collecting the codes, this checks that each entry leaves value and limit undefined, so
  // every test that calls it also verifies that the block reports bare codes.
  static std::vector<int> Codes(const TWarnList& List) {
    std::vector<int> codes;
    for (const TWarnErrorValue& item : List) {
      codes.push_back(item.Code);
      EXPECT_FALSE(IsDefined(item.Value));
      EXPECT_FALSE(IsDefined(item.Limit));
    }
    return codes;
  }

  test::TempDir Dir;
};

TEST_F(MultiEjector, OneModelPerDistinctModule) {
  WriteConstantModule("A", 100.0, 30.0);
  WriteConstantModule("B", 200.0, 50.0);
  struct TCase {
    std::array<const char*, 6> Modules;
    std::vector<std::pair<const char*, int>> Models;  // module and positions
    const char* Why;
  } cases[] = {
      {{"A", "a", "Dummy", "B", "A", "dummy"}, {{"A", 3}, {"B", 1}}, "letter case aside, Dummy is no module"},
      {{"B", "", "", "a", "", ""}, {{"B", 1}, {"a", 1}}, "an empty name is an empty position"},
      {{"Dummy", "DUMMY", "dummy", "Dummy", "", ""}, {}, "no module at all"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    TMultiEjector ejector;
    for (int i = 0; i < 6; ++i)
      ejector.SetModule(i + 1, k.Modules[static_cast<std::size_t>(i)]);
    ejector.LoadEjectorData();
    // Models stand in the order in which their modules first appear, so B followed by a gives B
    // first. A repeated name raises the count of the model already there, whatever its letter
    // case, instead of adding another.
    ASSERT_EQ(ejector.BinModels().Count(), static_cast<int>(k.Models.size()));
    for (std::size_t m = 0; m < k.Models.size(); ++m) {
      const TEjectorBinModel& model = ejector.BinModels()[static_cast<int>(m)];
      ASSERT_TRUE(model.Loaded()) << k.Models[m].first;
      EXPECT_EQ(model.Count(), k.Models[m].second) << k.Models[m].first;
      // The first mean is the motive flow written to the file, so it tells which file was read.
      // The name a has to find A.bin, which relies on the search that ignores case.
      EXPECT_EQ(model.re_U_MEAN()->GetElement(1), SameText(k.Models[m].first, "A") ? 100.0 : 200.0);
    }
    EXPECT_EQ(ejector.ModelLoadErrors().Count(), 0);
  }
  TMultiEjector ejector;
  // Valid positions run from 1 to 6; 0 and 7 are the nearest ones outside.
  EXPECT_THROW(ejector.SetModule(0, "A"), EListError);
  EXPECT_THROW(ejector.SetModule(7, "A"), EListError);
  EXPECT_THROW(ejector.GetModule(7), EListError);
  EXPECT_EQ(ejector.GetModule(6), "") << "module names start empty";
}

TEST_F(MultiEjector, FlowsAndEntrainmentRatio) {
  struct TCase {
    double Motive, Suction;
    double Ratio;
    const char* Why;
  } cases[] = {
      {100.0, 30.0, 0.3, "suction per motive flow"},
      {100.0, 150.0, 1.0, "more suction than motive flow: 1"},
      {100.0, -5.0, 0.0, "a negative ratio: 0"},
      {0.0, 10.0, 0.0, "no motive flow: 0"},
      {0.0, 0.0, 0.0, "no flow at all: 0"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    // Both files are rewritten for each case and Block loads them afresh, so no flow of the case
    // before can remain.
    WriteConstantModule("A", k.Motive, k.Suction);
    WriteConstantModule("B", 2.0 * k.Motive, 2.0 * k.Suction);
    auto ejector = Block({"A", "B", "A", "Dummy", "Dummy", "Dummy"});
    ejector->CalcMdot(90e5, 308.15, 300e3, 28e5, 5.0, 445e3, 35e5);
    // In the first case this is 2 * 100 + 200 = 400. B has twice the flow of A, so ignoring the
    // count of A would give 300.
    EXPECT_EQ(ejector->m_motive(), 4.0 * k.Motive) << "two A and one B";
    // The limits of 0 and 1 apply to the ratio alone: a suction flow of -5 for A stays -20 for the
    // block while the ratio becomes 0.
    EXPECT_EQ(ejector->m_suction(), 4.0 * k.Suction);
    EXPECT_EQ(ejector->EntrainmentRatio(), k.Ratio);
    EXPECT_TRUE(ejector->ErrValue().Empty());
    EXPECT_TRUE(ejector->WarnValue().Empty());
  }
  // Nine outputs or fewer: no suction flow.
  TModelFile nine = TModelFile::OneCentre(4, AtCentre);
  nine.N = 9;
  nine.PhiK.assign(9, 1.0);
  nine.UMin.assign(9, 0.0);
  nine.UMax.assign(9, 1.0);
  nine.UMean.assign(9, 0.0);
  nine.Write(Dir / "C.bin");
  auto ejector = Block({"C", "Dummy", "Dummy", "Dummy", "Dummy", "Dummy"});
  ejector->CalcMdot(90e5, 308.15, 300e3, 28e5, 5.0, 445e3, 35e5);
  EXPECT_EQ(ejector->m_motive(), 9.0);
  EXPECT_EQ(ejector->m_suction(), 0.0);
  EXPECT_EQ(ejector->EntrainmentRatio(), 0.0);
}

TEST_F(MultiEjector, ABlockWithoutItsModelDataRatesNothing) {
  WriteConstantModule("A", 100.0, 30.0);
  test::WriteFileBytes(Dir / "Damaged.bin", TModelFile::OneCentre(4, AtCentre).Bytes() + "extra");
  // A model file one folder up that no module name may reach.
  test::WriteFileBytes(Dir.Path().parent_path() / "Outside.bin", TModelFile::OneCentre(4, AtCentre).Bytes());
  // Outside.bin is a complete model, so its refusal has to come from the name and not from the
  // content.
  struct TCase {
    const char* Module;
    const char* Reason;  // in ModelLoadErrors
  } cases[] = {
      {"Missing", "was not found"},
      {"Damaged", "bytes where its sizes ask for"},
      {"../Outside", "cannot name a model file"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Module);
    // Module A is intact in each of these blocks, so the zero flows below show that a single
    // unusable module stops the whole block; the flow of the others is not passed off as the
    // block's.
    auto ejector = Block({"A", k.Module, "Dummy", "Dummy", "Dummy", "Dummy"});
    ASSERT_EQ(ejector->ModelLoadErrors().Count(), 1);
    EXPECT_NE(ejector->ModelLoadErrors()[0].find(k.Reason), std::string::npos) << ejector->ModelLoadErrors()[0];
    // The failed load was recorded in ModelLoadErrors and did not throw; CalcMdot then turns it
    // into an error code.
    ASSERT_NO_THROW(ejector->CalcMdot(90e5, 308.15, 300e3, 28e5, 5.0, 445e3, 35e5));
    EXPECT_EQ(Codes(ejector->ErrValue()), std::vector<int>{EjectorModelDataError});
    EXPECT_EQ(ejector->m_motive(), 0.0);
    EXPECT_EQ(ejector->m_suction(), 0.0);
    EXPECT_EQ(ejector->EntrainmentRatio(), 0.0);
  }
  std::filesystem::remove(Dir.Path().parent_path() / "Outside.bin");
  // Without a data folder no file is looked for anywhere.
  ModelSettings().EjectorDataFolder = "";
  auto ejector = Block({"A", "Dummy", "Dummy", "Dummy", "Dummy", "Dummy"});
  ejector->CalcMdot(90e5, 308.15, 300e3, 28e5, 5.0, 445e3, 35e5);
  EXPECT_EQ(Codes(ejector->ErrValue()), std::vector<int>{EjectorModelDataError});
}

TEST_F(MultiEjector, EnvelopeWarnings) {
  WriteConstantModule("A", 100.0, 30.0);
  auto ejector = Block({"A", "Dummy", "Dummy", "Dummy", "Dummy", "Dummy"});
  // The lift is Po - Ps and both its limits are included: 31 - 28 = 3 and 40 - 28 = 12 bar pass, 2
  // and 13 bar do not. Rows that move the suction pressure choose Po so that the lift stays in
  // range and 91 can stand alone.
  struct TCase {
    double Pm, Tm, Ps, DTsh, Po;
    std::vector<int> Warnings;
    const char* Why;
  } cases[] = {
      {90e5, 308.15, 28e5, 5.0, 35e5, {}, "inside"},
      {90e5, 308.15, 20e5, 5.0, 25e5, {}, "suction at its lowest pressure"},
      {90e5, 308.15, 40e5, 5.0, 45e5, {}, "suction at its highest pressure"},
      {90e5, 308.15, 28e5, 10.0, 35e5, {91}, "the largest superheat is outside"},
      {90e5, 308.15, 19e5, 5.0, 25e5, {91}, "suction pressure too low"},
      {90e5, 308.15, 28e5, 5.0, 31e5, {}, "the smallest lift"},
      {90e5, 308.15, 28e5, 5.0, 40e5, {}, "the largest lift"},
      {90e5, 308.15, 28e5, 5.0, 30e5, {93}, "too small a lift"},
      {90e5, 308.15, 28e5, 5.0, 41e5, {93}, "too large a lift"},
      {130e5, 308.15, 28e5, 5.0, 35e5, {92}, "motive pressure too high"},
      {90e5, 323.15, 28e5, 5.0, 35e5, {92}, "motive gas too hot"},
      {130e5, 308.15, 28e5, 12.0, 50e5, {91, 92, 93}, "all three, in this order"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    // One block serves all rows, so an empty list after a row with warnings also shows that
    // CalcMdot clears the old ones.
    ejector->CalcMdot(k.Pm, k.Tm, 300e3, k.Ps, k.DTsh, 445e3, k.Po);
    EXPECT_EQ(Codes(ejector->WarnValue()), k.Warnings);
    EXPECT_TRUE(ejector->ErrValue().Empty());
    EXPECT_EQ(ejector->m_motive(), 100.0) << "warnings change no flow";
  }
  // No motive envelope at all: every motive state is outside.
  TMultiEjector bare;
  bare.SetModule(1, "A");
  bare.LoadEjectorData();
  bare.CalcMdot(90e5, 308.15, 300e3, 28e5, 5.0, 445e3, 35e5);
  const std::vector<int> codes = Codes(bare.WarnValue());
  // The suction and lift limits are not set either, so further codes may turn up; the test
  // therefore looks for this one instead of comparing the whole list.
  EXPECT_NE(std::find(codes.begin(), codes.end(), EjectorMotiveEnvelopeWarning), codes.end());
}

TEST_F(MultiEjector, StorageAndCopies) {
  WriteConstantModule("A", 100.0, 30.0);
  WriteConstantModule("B", 200.0, 50.0);
  auto ejector = Block({"A", "B", "b", "Dummy", "Dummy", "Dummy"});
  ejector->SetProductID("MEJ 3");
  ejector->SetNS_mm_1(25.0);
  ejector->SetMaxOpeningDP(60.0);
  ejector->SetMaxWorkingPressureGauge(140.0);
  ejector->SetMaxOperatingTemp(120.0);
  ejector->SetMinOperatingTemp(-40.0);
  ejector->SetNumber(2);
  ejector->SetTarget_m_motive(1000.0);
  ejector->Setm_evap_MT(5.0);
  ejector->CalcMdot(90e5, 308.15, 300e3, 28e5, 5.0, 445e3, 35e5);
  // A gives 100 and the two positions of B 2 * 200, which is the flow of one block. The number of
  // blocks enters in the capacity: 1000 / (2 * 500) * 100 = 100 %.
  EXPECT_EQ(ejector->m_motive(), 500.0);
  EXPECT_NEAR(ejector->CapacityPct(), 1000.0 / (2 * 500.0) * 100.0, 1e-12);

  TDataStorage storage(false, "2.0.0.0");
  ejector->SaveToStorage(storage, "Line", "Item_0_");
  EXPECT_EQ(storage.ReadDouble("Line", "Item_0_MaxOperatingGaugePres", 0.0), 140.0);
  // The name is stored as it was typed, although this position shares the model of B.
  EXPECT_EQ(storage.ReadString("Line", "Item_0_Module_3", ""), "b");
  TMultiEjector loaded;
  loaded.LoadFromStorage(storage, "Line", "Item_0_");
  EXPECT_EQ(loaded.ProductID(), "MEJ 3");
  EXPECT_EQ(loaded.NS_mm_1(), 25.0);
  EXPECT_EQ(loaded.MaxOpeningDP(), 60.0);
  EXPECT_EQ(loaded.MaxWorkingPressureGauge(), 140.0);
  EXPECT_EQ(loaded.MaxOperatingTemp(), 120.0);
  EXPECT_EQ(loaded.MinOperatingTemp(), -40.0);
  EXPECT_EQ(loaded.Number(), 2);
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(loaded.GetModule(i), ejector->GetModule(i));
  // The module names are stored and the models read again from the data folder, so the files must
  // still be there when a block is loaded.
  ASSERT_EQ(loaded.BinModels().Count(), 2) << "loading reads the models";
  EXPECT_EQ(loaded.BinModels()[1].Count(), 2);
  EXPECT_EQ(loaded.m_motive(), 0.0) << "flows are not stored";
  // After loading, the envelope has to be set up again before the block's warnings can mean
  // anything.
  EXPECT_EQ(loaded.Envelope().MaxMotivePoints(), 0) << "nor is the envelope";

  // Absent keys.
  TDataStorage empty(false, "2.0.0.0");
  TMultiEjector defaults;
  defaults.LoadFromStorage(empty, "Line", "Item_0_");
  EXPECT_EQ(defaults.MaxOpeningDP(), 0.0);
  EXPECT_EQ(defaults.MaxWorkingPressureGauge(), 1000.0);
  EXPECT_EQ(defaults.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(defaults.MinOperatingTemp(), -273.15);
  EXPECT_EQ(defaults.Number(), 1);
  // An absent key reads as Dummy, whereas a new block has empty names; both leave the position
  // without a model.
  EXPECT_EQ(defaults.GetModule(4), "Dummy");
  EXPECT_EQ(defaults.BinModels().Count(), 0);

  // A copy has its own models and envelope; the target and system flows stay behind.
  std::unique_ptr<TFrostplannerComponent> copy = ejector->CreateCopy();
  auto* block = dynamic_cast<TMultiEjector*>(copy.get());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->ClassName(), "TMultiEjector");
  EXPECT_EQ(block->m_motive(), 500.0);
  EXPECT_EQ(block->EntrainmentRatio(), ejector->EntrainmentRatio());
  EXPECT_EQ(block->Number(), 2);
  EXPECT_EQ(block->MaxWorkingPressureGauge(), 140.0);
  EXPECT_EQ(block->GetModule(3), "b");
  EXPECT_EQ(block->Target_m_motive(), 0.0);
  EXPECT_EQ(block->m_evap_MT(), 0.0);
  ASSERT_EQ(block->BinModels().Count(), 2);
  // Different addresses show that the models were copied and are not shared with the original.
  EXPECT_NE(&block->BinModels()[0], &ejector->BinModels()[0]);
  EXPECT_EQ(block->Envelope().MaxMotivePoints(), ejector->Envelope().MaxMotivePoints());
  EXPECT_EQ(block->CycleEjector(), block);
  // Rating the copy proves that its models and polygon can be used, beyond having the right number
  // of entries.
  block->CalcMdot(90e5, 308.15, 300e3, 28e5, 5.0, 445e3, 35e5);
  EXPECT_EQ(block->m_motive(), 500.0);
  EXPECT_TRUE(block->WarnValue().Empty()) << "the copied envelope holds the state";
}

// ---- the block in the cycle of a high-pressure ejector system ----

class MultiEjectorInTheCycle : public MultiEjector {
protected:
  void SetUp() override {
    MultiEjector::SetUp();
    // Has to follow the inherited SetUp, which points the same setting at the temporary folder.
    ModelSettings().EjectorDataFolder = (test::ProgramFolder() / "EjectorData").string();
  }

  // R744 booster conditions (MT -8 degC, LT -30 degC, gas-cooler outlet 35 degC at the optimum
  // pressure) as a high-pressure ejector system.
  std::unique_ptr<TRefrigerationSystem> EjectorSystem(double TReceiverC) {
    return test::NewTranscriticalSystem(*Service, TTCSystemVariant::svHPEjector, TReceiverC);
  }
};

TEST_F(MultiEjectorInTheCycle, TheShippedModulesLiftSuctionGas) {
  struct TCase {
    double TReceiverC;
    bool SuctionError;
    const char* Why;
  } cases[] = {
      {0.0, false, "a lift of about 7 bar: the ejector takes part of the MT gas"},
      {-5.0, true, "a lift of about 3 bar: it would take more than the evaporators give"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    auto system = EjectorSystem(k.TReceiverC);
    // The block is loaded before it goes to the cycle, which receives it through CycleEjector and
    // has it rated at the cycle's own state.
    auto ejector = Block({"HP2", "HP2", "HP3", "Dummy", "Dummy", "Dummy"});
    ASSERT_EQ(ejector->ModelLoadErrors().Count(), 0);
    ASSERT_TRUE(system->CycleCalculation(TLineType::ltTCReceiverInLine, ejector->CycleEjector(), -1.0));
    EXPECT_EQ(system->OperatingConditions().TCHPOpCond().SystemVariant, TTCSystemVariant::svHPEjector);
    EXPECT_GT(ejector->EntrainmentRatio(), 0.1);
    // Two HP2 and one HP3 give 2 * 258.3 + 527.0 = 1043.6 kg/h at the reference state; 100 kg/h
    // are allowed because the cycle runs at a different one.
    EXPECT_GT(ejector->m_motive(), 2.0 * 258.3 + 527.0 - 100.0) << "the block's own flow, kg/h";
    EXPECT_EQ(system->EjectorSuctionError(), k.SuctionError);
    if (!k.SuctionError) {
      EXPECT_GT(system->m_comp(), 0.0);
      EXPECT_NEAR(system->m_suction(), ejector->EntrainmentRatio() * system->m_motive(), 1e-12);
    } else {
      // When the ejector would take more gas than there is, the suction flow is cut to m_evap +
      // m_LT and nothing is left for m_comp.
      EXPECT_EQ(system->m_comp(), 0.0);
      EXPECT_EQ(system->m_suction(), system->m_evap() + system->m_LT());
    }
    // Checked for both outcomes: the enthalpies of the cycle points have to be finite and defined
    // even when the suction error is set.
    for (int i = 1; i <= CyclePointCount; ++i)
      EXPECT_TRUE(std::isfinite(system->H(i)) && IsDefined(system->H(i))) << i;
  }
}

TEST_F(MultiEjectorInTheCycle, AMissingModelFileIsAnErrorOfTheBlockNotOfTheCycle) {
  auto system = EjectorSystem(0.0);
  auto ejector = Block({"HP2", "HP9", "Dummy", "Dummy", "Dummy", "Dummy"});
  // HP2 loads and HP9 does not, so the block has an error and a ratio of 0. The cycle still has to
  // run through with that ratio.
  ASSERT_NO_THROW(system->CycleCalculation(TLineType::ltTCReceiverInLine, ejector->CycleEjector(), -1.0));
  EXPECT_EQ(Codes(ejector->ErrValue()), std::vector<int>{EjectorModelDataError});
  EXPECT_EQ(ejector->EntrainmentRatio(), 0.0);
  // Without entrainment the motive flow is all the receiver's flow.
  EXPECT_EQ(system->m_suction(), 0.0);
  EXPECT_NEAR(system->m_motive(), system->MdotLine(), 1e-12);
  EXPECT_FALSE(system->EjectorSuctionError());
}

} // namespace
} // namespace fp
