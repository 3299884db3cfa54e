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

// ---- run time and evaporating temperature ----

TEST(SuggestionGeneratorTest, RunTimeFromDTIsAQuarticInHoursCappedAt21) {
  EXPECT_NEAR(TSuggestionGenerator::RunTimeFromDT(10.0) / 3600.0, 18.586659, 1e-6);
  EXPECT_NEAR(TSuggestionGenerator::RunTimeFromDT(15.0) / 3600.0, 20.649874, 1e-6);
  EXPECT_NEAR(TSuggestionGenerator::RunTimeFromDT(8.0), 61498.5588, 1e-3);
  EXPECT_DOUBLE_EQ(TSuggestionGenerator::RunTimeFromDT(20.0), 21.0 * 3600.0) << "the quartic gives 27.6 h";
}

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

TEST(SuggestedDefrostPowerTest, QuarticsInKilowatts) {
  EXPECT_NEAR(SuggestedDefrostPower(0.0, 278.15), 134.0779801375979, 1e-9);
  EXPECT_NEAR(SuggestedDefrostPower(0.0, 255.15), 370.2743587999995, 1e-9);
  EXPECT_NEAR(SuggestedDefrostPower(5000.0, 273.0), 1834.7930943506556, 1e-6) << "273 K counts as a chill room";
  EXPECT_NEAR(SuggestedDefrostPower(5000.0, 272.99), 3097.5700348, 1e-6);
}

} // namespace
} // namespace fp
