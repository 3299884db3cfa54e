#include "equations/CEjector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/UFileUtilities.h"

namespace fp {
namespace {

// A model as the file stores it: sizes, then the blocks row after row.
struct TModelFile {
  std::int32_t N = 10, M = 1, P = 5, K = 1, Kind = 4;
  std::vector<double> PhiK;     // K rows of N
  std::vector<double> Centres;  // M rows of P (scaled inputs)
  std::vector<double> B;        // M rows of K
  std::vector<double> UMin, UMax, UnMin, UnMax;
  double Smp = 2.0;
  std::vector<double> UMean, UnMean;

  // Outputs 1 and 10 are the kernel value of the only centre, every other output 0; the inputs
  // are not scaled (bar and kJ/kg as they are), the outputs not either.
  static TModelFile OneCentre(int Kind, const std::vector<double>& Centre) {
    TModelFile f;
    f.Kind = Kind;
    f.PhiK.assign(10, 0.0);
    f.PhiK[0] = 1.0;
    f.PhiK[9] = 1.0;
    f.Centres = Centre;
    f.B = {1.0};
    f.UMin.assign(10, 0.0);
    f.UMax.assign(10, 1.0);
    f.UMean.assign(10, 0.0);
    f.UnMin.assign(5, 0.0);
    f.UnMax.assign(5, 1.0);
    f.UnMean.assign(5, 0.0);
    return f;
  }

  std::string Bytes() const {
    std::string out;
    auto put = [&](const void* data, std::size_t size) {
      // The tests run on little-endian machines only; the file is little-endian.
      out.append(static_cast<const char*>(data), size);
    };
    for (std::int32_t v : {N, M, P, K, Kind})
      put(&v, sizeof v);
    for (const std::vector<double>* block : {&PhiK, &Centres, &B, &UMin, &UMax, &UnMin, &UnMax})
      put(block->data(), block->size() * sizeof(double));
    put(&Smp, sizeof Smp);
    for (const std::vector<double>* block : {&UMean, &UnMean})
      put(block->data(), block->size() * sizeof(double));
    return out;
  }

  void Write(const std::filesystem::path& Path) const { test::WriteFileBytes(Path, Bytes()); }
};

// The centre the one-centre models sit at: 90 bar, 300 kJ/kg motive, 28 bar, 445 kJ/kg suction,
// 35 bar outlet.
const std::vector<double> AtCentre{90.0, 300.0, 28.0, 445.0, 35.0};

double MotiveFlow(const TEjectorBinModel& Model, double PMotiveBar) {
  double motive = 0.0, suction = 0.0;
  Model.CalcMassFlows(motive, suction, PMotiveBar * 1e5, 300e3, 28e5, 445e3, 35e5);
  return motive;
}

class EjectorModel : public ::testing::Test {
protected:
  std::unique_ptr<TEjectorBinModel> Load(const TModelFile& File, const std::string& Name = "model.bin") {
    File.Write(Dir / Name);
    auto model = std::make_unique<TEjectorBinModel>();
    model->LoamParameters((Dir / Name).string());
    model->SetCount(1);
    return model;
  }

  test::TempDir Dir;
};

TEST_F(EjectorModel, TheFileIsReadBlockByBlockAndStoredTransposed) {
  TModelFile f;
  f.N = 10;
  f.M = 3;
  f.P = 6;
  f.K = 2;
  f.Kind = 1;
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
  EXPECT_EQ(model->re_PHI_K()->GetValue(4, 2), 100.0 + 1 * 10 + 3);
  // The centres are columns of UN: centre 3, input 5.
  ASSERT_EQ(model->re_UN()->RowCount(), 6);
  ASSERT_EQ(model->re_UN()->ColCount(), 3);
  EXPECT_EQ(model->re_UN()->GetValue(5, 3), 200.0 + 2 * 6 + 4);
  ASSERT_EQ(model->re_B()->RowCount(), 2);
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
    auto model = Load(TModelFile::OneCentre(k.Kind, AtCentre));
    double motive = 0.0, suction = 0.0;
    model->CalcMassFlows(motive, suction, 90e5, 300e3, 28e5, 445e3, 35e5);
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
  nineModel->CalcMassFlows(motive, suction, 90e5, 300e3, 28e5, 445e3, 35e5);
  EXPECT_EQ(motive, 9.0);
  EXPECT_EQ(suction, 0.0);

  // An unknown kernel leaves every output at U_MIN + U_MEAN.
  f.Kind = 9;
  auto unknown = Load(f, "unknown.bin");
  unknown->CalcMassFlows(motive, suction, 90e5, 300e3, 28e5, 445e3, 35e5);
  EXPECT_EQ(suction, 10.0 + 11.0 + 12.0 + 3.0 * 100.0);
}

TEST_F(EjectorModel, AFileThatIsNoModelIsRejected) {
  const TModelFile good = TModelFile::OneCentre(4, AtCentre);
  struct TCase {
    const char* Why;
    std::string Bytes;
  };
  auto with = [&](auto change) {
    TModelFile f = good;
    change(f);
    return f.Bytes();
  };
  const TCase cases[] = {
      {"one byte more than its sizes ask for", good.Bytes() + "x"},
      {"one value less", good.Bytes().substr(0, good.Bytes().size() - 8)},
      {"empty", ""},
      {"shorter than its sizes", good.Bytes().substr(0, 12)},
      {"no outputs", with([](TModelFile& f) { f.N = 0; })},
      {"four inputs", with([](TModelFile& f) {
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
    EXPECT_EQ(MotiveFlow(*loaded, 90.0), 1.0);
  }
  // The message names the file.
  test::WriteFileBytes(Dir / "bad.bin", good.Bytes() + "x");
  try {
    TEjectorBinModel model;
    model.LoamParameters((Dir / "bad.bin").string());
    FAIL() << "no exception";
  } catch (const EEjectorModel& e) {
    EXPECT_NE(std::string(e.what()).find("bad.bin"), std::string::npos) << e.what();
  }
  // The kernels without a division by S take S = 0.
  TModelFile thinPlate = good;
  thinPlate.Smp = 0.0;
  thinPlate.Kind = 2;
  EXPECT_TRUE(Load(thinPlate)->Loaded());
}

TEST_F(EjectorModel, AMissingFileLeavesAnEmptyModel) {
  TEjectorBinModel model;
  model.LoamParameters((Dir / "absent.bin").string());
  EXPECT_FALSE(model.Loaded());
  EXPECT_EQ(model.im_M(), 0);
  double motive = 0.0, suction = 0.0;
  EXPECT_THROW(model.CalcMassFlows(motive, suction, 90e5, 300e3, 28e5, 445e3, 35e5), EEjectorModel);
  // A folder of that name is no model file.
  std::filesystem::create_directory(Dir / "folder.bin");
  EXPECT_THROW(model.LoamParameters((Dir / "folder.bin").string()), EEjectorModel);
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
  source->re_B()->SetValue(1, 1, 5.0);
  EXPECT_EQ(MotiveFlow(copy, 90.0), 2.0) << "the copy keeps its own matrices";
  EXPECT_EQ(MotiveFlow(*source, 90.0), 10.0);

  TEjectorBinModel empty;
  empty.SetCount(4);
  copy.Assign(empty);
  EXPECT_FALSE(copy.Loaded());
  EXPECT_EQ(copy.im_N(), 0);
  EXPECT_EQ(copy.Count(), 4);

  TEjectorBinModelList list;
  list.Add(std::move(source));
  list.Add(std::make_unique<TEjectorBinModel>());
  TEjectorBinModelList other;
  other.Add(std::make_unique<TEjectorBinModel>());
  other.Assign(list);
  ASSERT_EQ(other.Count(), 2);
  EXPECT_TRUE(other[0].Loaded());
  EXPECT_FALSE(other[1].Loaded());
  EXPECT_NE(&other[0], &list[0]);
  EXPECT_THROW(other[2], EListError);
}

TEST(EjectorModelFileName, ModuleNamesStayInTheDataFolder) {
  ResetModelSettings();
  TScopedSetting folder(ModelSettings().EjectorDataFolder, std::string("/opt/fp/EjectorData"));
  EXPECT_EQ(EjectorModelFileName("HP2"), "/opt/fp/EjectorData/HP2.bin");
  ModelSettings().EjectorDataFolder = "/opt/fp/EjectorData/";
  EXPECT_EQ(EjectorModelFileName("a..b"), "/opt/fp/EjectorData/a..b.bin") << "two dots inside a name stay inside";
  for (const char* unsafe : {"", ".", "..", "../HP2", "sub/HP2", "/etc/passwd", "..\\HP2"})
    EXPECT_THROW(EjectorModelFileName(unsafe), EEjectorModel) << unsafe;
  ModelSettings().EjectorDataFolder = "";
  EXPECT_THROW(EjectorModelFileName("HP2"), EEjectorModel) << "no folder: the file would be looked for anywhere";
}

// ---- the model files the program ships ----

class ShippedEjectorModels : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(test::ProgramFolder() / AserepLibraryFileName))
      GTEST_SKIP() << "no property library in the program folder " << test::ProgramFolder();
    SetProgramFolder(test::ProgramFolder().string());
    Service = std::make_unique<TRefrigWrapperList>();
    CO2 = Service->CreateRefrigerantWrapper();
    CO2->SetRNumber("R744");
  }
  void TearDown() override {
    CO2.Reset();
    Service.reset();
    SetProgramFolder("");
  }

  // Motive and suction flow (kg/h) of one module at motive PmBar/TmC, suction PsBar with DTsh
  // superheat, outlet PoBar.
  std::pair<double, double> Flows(const TEjectorBinModel& Model, double PmBar, double TmC, double PsBar, double DTsh,
                                  double PoBar) {
    const double Tm = TmC + 273.15;
    // Above the critical pressure the dense fluid below the critical temperature has only the
    // liquid root.
    const double hm = CO2->HTV(Tm, CO2->VTP(Tm, PmBar * 1e5, Tm < CO2->TCK() ? 0 : 1));
    const double hs = CO2->HTP(CO2->TDewP(PsBar * 1e5) + DTsh, PsBar * 1e5);
    double motive = 0.0, suction = 0.0;
    Model.CalcMassFlows(motive, suction, PmBar * 1e5, hm, PsBar * 1e5, hs, PoBar * 1e5);
    return {motive, suction};
  }

  std::unique_ptr<TRefrigWrapperList> Service;
  TRefrigWrapperHandle CO2;
};

TEST_F(ShippedEjectorModels, FollowTheirPhysicalModel) {
  // The physical model's motive flow and entrainment ratio at 90 bar/35 degC motive gas, 28 bar
  // suction with 5 K superheat and 35 bar outlet (from the generator's report).
  struct TCase {
    const char* Module;
    double Motive, Ratio;
  } cases[] = {{"HP1", 131.8, 0.372}, {"HP2", 258.3, 0.401}, {"HP3", 527.0, 0.429}, {"HP4", 1033.0, 0.444}};
  double smaller = 0.0;
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Module);
    TEjectorBinModel model;
    model.LoamParameters((test::ProgramFolder() / "EjectorData" / (std::string(k.Module) + ".bin")).string());
    ASSERT_TRUE(model.Loaded()) << "the build copies the model files into the program folder";
    EXPECT_EQ(model.im_N(), 10);
    EXPECT_EQ(model.im_P(), 5);
    EXPECT_EQ(model.im_RBF(), 4);
    model.SetCount(1);
    const auto [motive, suction] = Flows(model, 90.0, 35.0, 28.0, 5.0, 35.0);
    EXPECT_NEAR(motive, k.Motive, 0.03 * k.Motive);
    EXPECT_NEAR(suction / motive, k.Ratio, 0.03);
    EXPECT_GT(motive, 1.8 * smaller) << "each module's throat has twice the area of the one before";
    smaller = motive;

    // A higher motive pressure drives more gas through the nozzle; a larger lift lets the
    // ejector entrain less.
    EXPECT_GT(Flows(model, 100.0, 35.0, 28.0, 5.0, 35.0).first, motive);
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

class EjectorEnvelope : public ::testing::Test {
protected:
  void SetUp() override {
    SetProgramFolder(test::ProgramFolder().string());
    Service = std::make_unique<TRefrigWrapperList>();
  }
  void TearDown() override {
    Service.reset();
    SetProgramFolder("");
  }

  // Liquid and supercritical motive states between 45 and 120 bar and 5 to 45 degC, closed by
  // the saturation line from 45 to 72 bar.
  static TMultiEjectorEnvelope Envelope() {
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

  std::unique_ptr<TRefrigWrapperList> Service;
};

TEST_F(EjectorEnvelope, TheMotiveEnvelopeIsClosedByTheSaturationLine) {
  TMultiEjectorEnvelope e = Envelope();
  e.PreparePtInEnvelope(*Service);
  ASSERT_EQ(e.MaxMotivePoints(), 6);
  TRefrigWrapperHandle co2 = Service->CreateRefrigerantWrapper();
  co2->SetRNumber("R744");
  double P = 0.0, T = 0.0;
  e.GetMotivePt(4, P, T);
  EXPECT_EQ(P, 45e5);
  EXPECT_EQ(T, co2->TBubP(45e5));
  EXPECT_NEAR(T, C(10.0), 0.2) << "CO2 boils at about 10 degC at 45 bar";
  e.GetMotivePt(5, P, T);
  EXPECT_EQ(P, 72e5);
  EXPECT_EQ(T, co2->TBubP(72e5));
  EXPECT_THROW(e.GetMotivePt(6, P, T), EListError);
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
  for (double TC : {8.0, 20.0, 30.0})
    EXPECT_EQ(copy.PtInMotiveEnvelope(50e5, C(TC)), source.PtInMotiveEnvelope(50e5, C(TC)));
  EXPECT_EQ(copy.X_suction_min, 0.9);
  EXPECT_EQ(copy.DP_lift_max, 5.0);
  EXPECT_EQ(copy.Psat_motive_max, 72e5);
  source.AddPtToMotiveEnvelope(1.0, 1.0);
  EXPECT_EQ(copy.MaxMotivePoints(), 6) << "the copy has its own polygon";
}

} // namespace
} // namespace fp
