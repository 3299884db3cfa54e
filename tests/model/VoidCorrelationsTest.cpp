#include "model/VoidCorrelations.h"

#include <gtest/gtest.h>

#include <array>

#include "model/UModelSettings.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

struct TState {
  double D, G, x, rhoL, rhoG, muL, sigma, Psat, Pcrit, C;
  const char* name;
};

double Alpha(int model, const TState& s) {
  return VoidFractionByModel(model, s.D, s.G, s.x, s.rhoL, s.rhoG, s.muL, s.sigma, s.Psat, s.Pcrit, s.C);
}

// R134a at 0 degC in a 40 mm riser at 150 kg/(m2 s), x 0.3.
constexpr TState R134a{0.04, 150.0, 0.3, 1295.0, 14.43, 2.67e-4, 0.0116, 292800.0, 4059300.0, 0.8, "R134a 0 degC"};
// CO2 at 20 degC (reduced pressure 0.78) in an 80 mm riser at 400 kg/(m2 s), x 0.6: the wide-pipe
// branch of Zuber's bubble model, Rouhani-Axelsson above 200 kg/(m2 s), and Premoli's negative
// radicand.
constexpr TState CO2{0.08, 400.0, 0.6, 773.0, 194.0, 7.0e-5, 0.0012, 5730000.0, 7377300.0, 0.8, "CO2 20 degC"};

class VoidCorrelations : public ::testing::Test {
protected:
  void SetUp() override { ResetModelSettings(); }
  void TearDown() override { ResetModelSettings(); }
};

TEST_F(VoidCorrelations, NamesOfTheDiagnosticsList) {
  EXPECT_EQ(VoidFractionModelNames.size(), 25u);
  EXPECT_EQ(VoidFractionModelNames[0], "Homogeneous");
  EXPECT_EQ(VoidFractionModelNames[DefaultVoidFractionModel], "Kowalczewski");
  EXPECT_EQ(VoidFractionModelNames[24], "Osmachkin");
}

// Expected values from an independent evaluation of the published formulas, index by index.
TEST_F(VoidCorrelations, EveryModelAtTwoReferenceStates) {
  struct Case {
    const TState& state;
    std::array<double, VoidFractionModelCount> alpha;
  } cases[] = {
      {R134a,
       {0.9746588693957114, 0.8957316687916821, 0.9375072011125825, 0.8987183853258451, 0.8797783595914611,
        0.829068571989741, 0.7160391733149315, 0.6185925996052287, 0.8789223060090775, 0.9316461806832571,
        0.8312319399222112, 0.784403758800736, 0.7685732091340081, 0.9742877945299536, 0.7984796946613647,
        0.8122157244964262, 0.8272457107791783, 0.7683412522702475, 0.7688040089689003, 0.7691636264397751,
        0.8422535830187035, 0.8679169899412577, 0.840593591234554, 0.8958462421956654, 0.877497760593465}},
      {CO2,
       {0.856667898042113, 0.7903570623693377, 0.821539034377912, 0.794748431134686, 0.7815523759712923,
        0.7598027052541291, 0.7435311194837472, 0.7465598099723655, 0.8028790794589266, 0.8069801060978881,
        0.7218645360358528, 1.2816890032916255, 0.6181653370651639, 0.8566440464645803, 0.6155935091915954,
        0.7138899150350942, 0.6511396697683717, 0.6055434836386455, 0.6295216673526698, 0.6193517381474691,
        0.742396095438691, 0.7785967146924969, 0.7958593857047112, 0.856667898042113, 0.7997093746845341}},
  };
  for (const auto& c : cases)
    for (int i = 0; i < VoidFractionModelCount; ++i)
      EXPECT_NEAR(Alpha(i, c.state), c.alpha[i], 1e-12) << c.state.name << ", " << VoidFractionModelNames[i];
}

TEST_F(VoidCorrelations, BranchesOutsideTheReferenceStates) {
  TState narrowCO2 = CO2;
  narrowCO2.D = 0.04;
  EXPECT_NEAR(Alpha(11, narrowCO2), 0.7474892289198953, 1e-12) << "Zuber bubble, high pressure, D <= 50 mm";
  TState water = CO2;
  water.D = 0.04;
  water.Psat = 13e6;
  water.Pcrit = 22.064e6;
  EXPECT_NEAR(Alpha(16, water), 0.7179001192928005, 1e-12) << "Filimonov above 12.7 MPa";
}

TEST_F(VoidCorrelations, IndexOutsideTheListIsKowalczewski) {
  const double kowalczewski = Alpha(22, R134a);
  for (int index : {-1, 25, 26, 1 << 20})
    EXPECT_DOUBLE_EQ(Alpha(index, R134a), kowalczewski) << "index " << index;
}

TEST_F(VoidCorrelations, TuningValuesSteerTheirModels) {
  TScopedSetting wallisC0(ModelSettings().WallisC0, 1.13);
  TScopedSetting wallisDrift(ModelSettings().WallisDriftFactor, 1.41);
  TScopedSetting nicklinC0(ModelSettings().NicklinC0, 1.1);
  TScopedSetting exponent(ModelSettings().KowalczewskiExponent, 0.05);
  TScopedSetting froude(ModelSettings().KowalczewskiFroudeFactor, 2.0);
  struct Case {
    int model;
    double alpha;
  } cases[] = {
      {9, 0.8312319399222112},  // with Zuber's constants Wallis is Zuber at elevated pressure
      {17, 0.8340944277952579},
      {18, 0.8346398053201945},
      {19, 0.8350636679091931},
      {22, 0.8429559979020993},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Alpha(c.model, R134a), c.alpha, 1e-12) << VoidFractionModelNames[c.model];
  EXPECT_DOUBLE_EQ(Alpha(9, R134a), Alpha(10, R134a));
}

TEST_F(VoidCorrelations, BuildingBlocks) {
  const TState& s = R134a;
  EXPECT_NEAR(BubbleRiseGroup(s.sigma, s.rhoL, s.rhoG), 0.09654898128609975, 1e-15);
  // Without slip or drift the drift-flux form is the homogeneous model.
  EXPECT_NEAR(VoidFractionDriftFlux(s.x, s.rhoG, s.rhoL, s.G, 1.0, 0.0), VoidFractionHomogeneous(s.x, s.rhoL, s.rhoG),
              1e-15);
}

TEST_F(VoidCorrelations, PremoliHoldsQualitiesAbove96Percent) {
  auto premoli = [](double x) {
    const TState& s = R134a;
    return VoidFractionPremoli(s.D, s.G, x, s.rhoL, s.rhoG, s.muL, s.sigma);
  };
  EXPECT_EQ(premoli(0.99), premoli(0.96));
  EXPECT_EQ(premoli(1.0), premoli(0.96));
  EXPECT_LT(premoli(0.95), premoli(0.96));
}

TEST_F(VoidCorrelations, PremoliWithANegativeRadicandHasNoSlip) {
  TFloatGuard guard;
  const double alpha = Alpha(23, CO2);
  EXPECT_FALSE(guard.Faulted({alpha}));
  EXPECT_DOUBLE_EQ(alpha, Alpha(0, CO2));
}

TEST_F(VoidCorrelations, ZeroQualityRaisesAnArithmeticFaultWhereTheModelDividesByIt) {
  // Models built on (1 - x)/x.
  for (int model : {0, 1, 2, 3, 4, 22, 23, 24}) {
    TFloatGuard guard;
    TState s = R134a;
    volatile double zero = 0.0;
    s.x = zero;
    const double alpha = Alpha(model, s);
    EXPECT_TRUE(guard.Faulted({alpha})) << VoidFractionModelNames[model];
  }
  // The drift-flux models give an all-liquid pipe.
  for (int model : {5, 8, 12, 15, 17}) {
    TState s = R134a;
    s.x = 0.0;
    EXPECT_EQ(Alpha(model, s), 0.0) << VoidFractionModelNames[model];
  }
}

} // namespace
} // namespace fp
