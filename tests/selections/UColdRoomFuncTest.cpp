#include "selections/UColdRoomFunc.h"

#include <gtest/gtest.h>

#include <string>

#include "properties/UExceptions.h"

namespace fp {
namespace {

// ---- standard panels ----

class StandardPanelsTest : public ::testing::Test {
protected:
  void SetUp() override { Families.FillDefaults(); }
  const TStandardWallPanelFamily& SI() const { return Families.Items(0); }
  const TStandardWallPanelFamily& US() const { return Families.Items(1); }
  TStandardWallPanelFamilyList Families;
};

TEST_F(StandardPanelsTest, TwoPolyurethaneFamiliesInMetresAndInches) {
  ASSERT_EQ(Families.Count(), 2);
  for (const auto* family : {&SI(), &US()}) {
    EXPECT_EQ(family->Name, "Polyurethane");
    EXPECT_DOUBLE_EQ(family->Lambda, 0.023);
    EXPECT_EQ(family->PanelType, 0);
  }
  EXPECT_EQ(SI().FamilyUnit, TFamilyUnit::fuSI);
  EXPECT_EQ(US().FamilyUnit, TFamilyUnit::fuUS);
  ASSERT_EQ(SI().Count(), 12);
  ASSERT_EQ(US().Count(), 10);
  EXPECT_DOUBLE_EQ(SI().Items(0).Thickness, 0.05);
  EXPECT_DOUBLE_EQ(SI().Items(11).Thickness, 0.22);
  EXPECT_NEAR(US().Items(0).Thickness, 0.0508, 1e-12) << "2 in";
  EXPECT_NEAR(US().Items(9).Thickness, 0.2286, 1e-12) << "9 in";
  // Only the five thinnest panels of each family carry their own U-value.
  for (const auto* family : {&SI(), &US()})
    for (int i = 0; i < family->Count(); ++i)
      EXPECT_EQ(family->Items(i).UValueDefined, i < 5) << family->Count() << " panels, index " << i;
  EXPECT_DOUBLE_EQ(US().Items(4).UValue, 0.22);
}

TEST_F(StandardPanelsTest, UValueIsTheDefinedOneOrConductionThroughTheFoam) {
  EXPECT_NEAR(SI().Items(5).CalculateUValue(0.023), 0.023 / 0.12, 1e-12) << "0.12 m panel";
  EXPECT_DOUBLE_EQ(SI().Items(0).CalculateUValue(0.023), 0.42) << "0.05 m panel has its own";
  TStandardWallPanel flat;
  flat.UValue = 1.5;
  EXPECT_DOUBLE_EQ(flat.CalculateUValue(0.023), 1.5) << "no thickness: no division";
}

TEST_F(StandardPanelsTest, RecommendedPanelHas2p4MillimetresPerKelvin) {
  EXPECT_EQ(SI().RecommendedPanel(40.0), 4) << "96 mm needed: the 0.10 m panel";
  EXPECT_EQ(SI().RecommendedPanel(100.0), 11) << "none thick enough: the thickest";
  EXPECT_EQ(SI().RecommendedPanel(0.0), 0);
  EXPECT_EQ(TStandardWallPanelFamily().RecommendedPanel(40.0), -1) << "empty family";
}

TEST_F(StandardPanelsTest, AddPanelWithoutUValueLeavesItUndefined) {
  TStandardWallPanelFamily family;
  EXPECT_EQ(family.AddPanel(0.1, 0.0), 0);
  EXPECT_EQ(family.AddPanel(0.2, 0.12), 1);
  EXPECT_FALSE(family.Items(0).UValueDefined);
  EXPECT_DOUBLE_EQ(family.Items(0).UValue, 0.0);
  EXPECT_TRUE(family.Items(1).UValueDefined);
  EXPECT_THROW(family.Items(2), EListError);
  EXPECT_THROW(Families.Items(-1), EListError);
}

// ---- standard goods ----

struct GoodsCase {
  int Index;
  const char* Name;
  double TDefault;  // K
  double RHDefault;
  double TFreeze;  // K
  double SpecHeatCool, SpecHeatSolid, HeatOfFreezing;
  double LoadingDensity, LoadingCoeff;
  TRespHeatType Resp;
  TStorageTypeSet Storage;
};

TEST(StandardGoodsTest, TableIsStoredInSIUnits) {
  TStandardGoodsList goods;
  goods.FillDefaults();
  ASSERT_EQ(goods.Count(), 20);
  using enum TStorageType;
  const GoodsCase cases[] = {
      {0, "Mixed products", 278.15, 0.80, 273.15, 3400, 0, 0, 400, 0.45, TRespHeatType::rhtNone, {stFresh}},
      {3, "Backery products, frozen", 255.15, 0.75, 272.15, 2930, 1420, 123000, 250, 0.6, TRespHeatType::rhtNone,
       {stPacked, stFrozen}},
      {8, "Flowers", 276.15, 0.85, 272.65, 3890, 0, 0, 200, 0.45, TRespHeatType::rhtNone, {stFresh}},
      {9, "Fruit", 278.15, 0.90, 271.55, 3620, 2150, 254000, 350, 0.45, TRespHeatType::rhtFruits, {stFresh}},
      {16, "Vegetables", 273.65, 0.95, 271.65, 3890, 1890, 279000, 450, 0.5, TRespHeatType::rhtVegetables, {stFresh}},
      {17, "Ice cream", 250.15, 0.75, 267.55, 3170, 2740, 197000, 700, 0.65, TRespHeatType::rhtNone,
       {stPacked, stFrozen}},
      {19, "Poultry products, frozen", 255.15, 0.85, 270.35, 3640, 2680, 205000, 300, 0.65, TRespHeatType::rhtNone,
       {stPacked, stFrozen}},
  };
  for (const GoodsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TStandardGoods& g = goods.Items(c.Index);
    EXPECT_EQ(g.Name, c.Name);
    EXPECT_NEAR(g.T_default, c.TDefault, 1e-9);
    EXPECT_NEAR(g.RH_default, c.RHDefault, 1e-12);
    EXPECT_NEAR(g.T_freeze, c.TFreeze, 1e-9);
    EXPECT_NEAR(g.SpecHeatCool, c.SpecHeatCool, 1e-9);
    EXPECT_NEAR(g.SpecHeatSolid, c.SpecHeatSolid, 1e-9);
    EXPECT_NEAR(g.HeatOfFreezing, c.HeatOfFreezing, 1e-6);
    EXPECT_DOUBLE_EQ(g.LoadingDensity, c.LoadingDensity);
    EXPECT_DOUBLE_EQ(g.LoadingCoeff, c.LoadingCoeff);
    EXPECT_EQ(g.RespHeatType, c.Resp);
    EXPECT_EQ(g.StorageType, c.Storage);
  }
  // Every storage range holds its default, and the humidities are fractions.
  for (int i = 0; i < goods.Count(); ++i) {
    const TStandardGoods& g = goods.Items(i);
    EXPECT_LE(g.T_min, g.T_default) << g.Name;
    EXPECT_LE(g.T_default, g.T_max) << g.Name;
    EXPECT_LE(g.RH_min, g.RH_default) << g.Name;
    EXPECT_LE(g.RH_default, g.RH_max) << g.Name;
    EXPECT_LE(g.RH_max, 1.0) << g.Name;
  }
}

TEST(StandardGoodsTest, FillDefaultsTwiceAppendsTwice) {
  TStandardGoodsList goods;
  goods.FillDefaults();
  goods.FillDefaults();
  ASSERT_EQ(goods.Count(), 40);
  EXPECT_EQ(goods.Items(20).Name, "Mixed products");
  EXPECT_THROW(goods.Items(40), EListError);
}

// The respiration heat of stored produce is a cubic in degC per kind. The figures below are the
// cubics worked by hand: at 0 degC only the constant term is left; the vegetables at 5 degC are
// 0.0133858153 + 0.002194333 * 5 + 1.11208e-4 * 25 + 2.9877e-6 * 125
// = 0.0133858153 + 0.010971665 + 0.0027802 + 0.0003734625 = 0.0275111428 W/kg.
TEST(RespirationHeatTest, CubicsInCelsius) {
  struct Case {
    TRespHeatType Type;
    double T;
    double Expected;  // W/kg
  };
  const Case cases[] = {
      {TRespHeatType::rhtVegetables, 273.15, 0.0133858153},
      {TRespHeatType::rhtFruits, 273.15, 0.0314172812},
      {TRespHeatType::rhtNone, 273.15, 0.0},
      {TRespHeatType::rhtVegetables, 278.15, 0.0275111428},  // 5 degC
      {TRespHeatType::rhtNone, 290.0, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RespirationHeat(c.Type, c.T), c.Expected, 1e-10) << static_cast<int>(c.Type) << " at " << c.T;
}

// Independent of the cubics' coefficients: produce respires faster the warmer it is stored, by the
// temperature quotient Q10 (the rate at t + 10 K over the rate at t). For 0 to 10 degC, the range
// of a chill room, M. E. Saltveit ("Respiratory metabolism", in USDA Agriculture Handbook 66, The
// Commercial Storage of Fruits, Vegetables, and Florist and Nursery Crops) gives Q10 = 2.5 to 4.0.
// The cubics give 3.69 (vegetables) and 2.93 (fruits).
TEST(RespirationHeatTest, RisesWithTemperatureByTheQuotientOfProduceRespiration) {
  for (TRespHeatType type : {TRespHeatType::rhtVegetables, TRespHeatType::rhtFruits}) {
    SCOPED_TRACE(static_cast<int>(type));
    double previous = 0.0;
    for (double t = 0.0; t <= 10.0; t += 1.0) {
      const double q = RespirationHeat(type, 273.15 + t);
      EXPECT_GT(q, previous) << t << " degC";
      previous = q;
    }
    const double q10 = RespirationHeat(type, 283.15) / RespirationHeat(type, 273.15);
    EXPECT_GE(q10, 2.5);
    EXPECT_LE(q10, 4.0);
  }
}

// ---- run time and evaporating temperature ----

// The run time is a quartic in the coil's temperature difference DT (K), in hours:
// 0.000304 DT^4 - 0.003971 DT^3 - 0.142073 DT^2 + 3.380693 DT - 0.081971. By hand:
// DT 10: 3.040 - 3.971 - 14.2073 + 33.80693 - 0.081971 = 18.586659 h;
// DT 15: 15.390 - 13.402125 - 31.966425 + 50.710395 - 0.081971 = 20.649874 h;
// DT 8: 1.245184 - 2.033152 - 9.092672 + 27.045544 - 0.081971 = 17.082933 h = 61498.5588 s;
// DT 20: 48.64 - 31.768 - 56.8292 + 67.61386 - 0.081971 = 27.57 h, more than a day leaves for
// defrosting: capped at 21 h.
TEST(SuggestionGeneratorTest, RunTimeFromDTIsAQuarticInHoursCappedAt21) {
  EXPECT_NEAR(TSuggestionGenerator::RunTimeFromDT(10.0) / 3600.0, 18.586659, 1e-6);
  EXPECT_NEAR(TSuggestionGenerator::RunTimeFromDT(15.0) / 3600.0, 20.649874, 1e-6);
  EXPECT_NEAR(TSuggestionGenerator::RunTimeFromDT(8.0), 61498.5588, 1e-3);
  EXPECT_DOUBLE_EQ(TSuggestionGenerator::RunTimeFromDT(20.0), 21.0 * 3600.0) << "the quartic gives 27.6 h";
}

// The humidity parameter above freezing is a rational fit in x = 100 RH. At RH 0.8 by hand:
// numerator ((-0.000187491340157169 x + 0.0477979128368222) x - 4.05399010801739) x + 115.931924118151
// = 1.52379147, denominator ((2.09427209201946e-6 x - 0.000124485121244648) x - 0.014367180204562) x + 1
// = 0.12618812, their ratio 12.0755542. Below freezing a polynomial in y = x^2: at RH 0.85, y = 7225,
// 75.5994331346411 - 0.0263012965121111 y + 4.0615545752628e-6 y^2 - 3.22067692311402e-10 y^3
// + 1.03307699092879e-14 y^4 = 4.2709481.
TEST(SuggestionGeneratorTest, HumidityParameter) {
  EXPECT_NEAR(TSuggestionGenerator::Fh1DTm(0.8), 12.0755542, 1e-6);
  EXPECT_NEAR(TSuggestionGenerator::Fh3DTm(0.85), 4.2709481, 1e-6);
  // The second fit gives a parameter of the same size at a chill-room humidity.
  EXPECT_GT(TSuggestionGenerator::Fh2DTm(0.8), 0.0);
  EXPECT_LT(TSuggestionGenerator::Fh2DTm(0.8), 30.0);
}

struct TeCase {
  const char* What;
  bool Packaged;
  double TRoom, RH;
  double Te;     // K
  double TauRun;  // s
  double Tol;     // K
};

// The coil's temperature difference DT = T_room - Te is the root of DT = F(Te - 273.15, h) with h
// the humidity parameter (worked by hand above for 0.8 and 0.85; 6.8991821 at 0.9 and 4.6502738
// at 0.95). Solved by hand (Newton's method on the same residual, to 1e-9 K) the roots are
// 8.2846436 K for the chill room (Te 269.865356 K, run time of the quartic at 8.2846 K:
// 17.3487 h = 62455.46 s), 5.7792 K for the freezer, 3.7038 K for the warm humid room and 5.6608 K
// for the packaged chill goods. A root below the room's least DT (8 K below freezing, 7.5 K for
// packaged goods, 4 K otherwise) is raised to it for the run time (17.082933 h = 61498.5588 s at
// 8 K; 10.991313 h = 39568.7268 s at 4 K; 16.568230 h = 59645.6266 s at 7.5 K), and Te is never
// less than 8 K below the room.
TEST(SuggestionGeneratorTest, EvaporatingTemperatureAndRunTime) {
  const TeCase cases[] = {
      {"chill room, root 8.28 K", false, 278.15, 0.80, 269.865356, 62455.46, 1e-3},
      {"freezer, root 5.78 K raised to 8 K", true, 255.15, 0.85, 247.15, 61498.5588, 1e-9},
      {"warm humid room, root 3.70 K: run time at 4 K, Te 8 K below", false, 288.15, 0.95, 280.15, 39568.7268, 1e-9},
      {"packaged chill goods at least 7.5 K: Te 8 K below", true, 278.15, 0.90, 270.15, 59645.6266, 1e-9},
  };
  for (const TeCase& c : cases) {
    SCOPED_TRACE(c.What);
    double Te = 0.0;
    double tau = 0.0;
    FindSuggestedTeTauRun(c.Packaged, Te, tau, c.RH, c.TRoom);
    EXPECT_NEAR(Te, c.Te, c.Tol);
    EXPECT_NEAR(tau, c.TauRun, 1.0);
  }
}

// Independent of the fits' coefficients: the colder the coil runs below the room, the drier it
// keeps the room's air, so a more humid room asks for a smaller temperature difference ("the T.D.
// selected approximates the desired relative humidity", R. D. Holder, Heat load in refrigeration
// systems). The suggested Te therefore rises towards the room's temperature as the humidity rises,
// and stays between the least and the largest difference the suggestion allows.
TEST(SuggestionGeneratorTest, AMoreHumidRoomGetsACoilCloserToItsTemperature) {
  for (const auto& [TRoom, Packaged] : {std::pair{278.15, false}, std::pair{255.15, true}}) {
    SCOPED_TRACE(TRoom);
    double previous = 0.0;
    for (double rh = 0.70; rh <= 0.951; rh += 0.05) {
      double Te = 0.0;
      double tau = 0.0;
      FindSuggestedTeTauRun(Packaged, Te, tau, rh, TRoom);
      EXPECT_GE(Te, previous) << "RH " << rh;
      EXPECT_GE(TRoom - Te, 8.0 - 1e-9) << "RH " << rh;
      EXPECT_LE(TRoom - Te, 15.0 + 1e-9) << "RH " << rh;
      EXPECT_GT(tau, 0.0);
      EXPECT_LE(tau, 21.0 * 3600.0);
      previous = Te;
    }
  }
}

// The defrost heater's power is a quartic in the room's load (kW), one for chill rooms (from
// 273 K) and one for freezers; worked by hand at 5 kW, chill room:
// 6.302173957296063e-6 * 625 - 0.000398806309949534 * 125 + 0.008450642901142273 * 25
// + 0.3070721943409765 * 5 + 0.1340779801375979 = 0.0039389 - 0.0498508 + 0.2112661 + 1.5353610
// + 0.1340780 = 1.8347931 kW; freezer: 9.1629e-6 * 625 - 0.0008202931 * 125 + 0.020695834 * 25
// + 0.4613419302 * 5 + 0.3702743588 = 0.0057268 - 0.1025366 + 0.5173959 + 2.3067097 + 0.3702744
// = 3.0975700 kW. At no load only the constant terms are left.
TEST(SuggestedDefrostPowerTest, QuarticsInKilowatts) {
  EXPECT_NEAR(SuggestedDefrostPower(0.0, 278.15), 134.0779801375979, 1e-9);
  EXPECT_NEAR(SuggestedDefrostPower(0.0, 255.15), 370.2743587999995, 1e-9);
  EXPECT_NEAR(SuggestedDefrostPower(5000.0, 273.0), 1834.7930943506556, 1e-6) << "273 K counts as a chill room";
  EXPECT_NEAR(SuggestedDefrostPower(5000.0, 272.99), 3097.5700348, 1e-6);
}

// Independent of the quartics' coefficients: a coil that takes a larger load carries more frost
// and needs a stronger heater, and a freezer's coil, which frosts at below 0 degC all the time, a
// stronger one than a chill room's of the same load.
TEST(SuggestedDefrostPowerTest, RisesWithTheLoadAndIsStrongerForAFreezer) {
  double chillBefore = 0.0;
  double freezerBefore = 0.0;
  for (double kW = 0.0; kW <= 25.0; kW += 0.5) {
    SCOPED_TRACE(kW);
    const double chill = SuggestedDefrostPower(kW * 1000.0, 278.15);
    const double freezer = SuggestedDefrostPower(kW * 1000.0, 253.15);
    EXPECT_GT(chill, chillBefore);
    EXPECT_GT(freezer, freezerBefore);
    EXPECT_GT(freezer, chill);
    chillBefore = chill;
    freezerBefore = freezer;
  }
}

} // namespace
} // namespace fp
