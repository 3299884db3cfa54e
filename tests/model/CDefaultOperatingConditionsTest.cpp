#include "model/CDefaultOperatingConditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "model/UModelSettings.h"

namespace fp {
namespace {

using L = TEvaporatorTemperatureLevel;

class DefaultOperatingConditions : public ::testing::Test {
protected:
  void SetUp() override { ResetModelSettings(); }
  void TearDown() override { ResetModelSettings(); }
};

// The session file's keys of one preference set, in the order they are written, with the factory
// value each holds (enumerations by name).
struct TKeyValue {
  const char* Key;
  double Value;
};
const TKeyValue FactoryNumbers[] = {
    {"DefaultCapacity", 10000},           {"DefaultCondensingTemperature", 303.15},
    {"DefaultAmbientTemperature", 305.15}, {"DefaultCirculationRate", 3},
    {"DefaultPressureRisePump", 200000},  {"DefaultPressureRiseGravity", 2},
    {"DefaultDischargeTemperature", 413.15}, {"DefaultCondenserSubcooling", 2},
    {"DefaultCondUnitSubcooling", 0},     {"DefaultLiquidLineSubcooling", 0},
    {"DefaultRGT", 271.15},               {"DefaultGasCoolerOut", 308.15},
    {"DefaultGasCoolerOutMin", 283.15},   {"DefaultGasCoolerOutMax", 313.15},
    {"EtaHX_GC", 0},                      {"DefaultTIntermediate", 276.15},
    {"DefaultDTscIntermediate", 0},       {"DefaultCapacity_LT", 5000},
    {"DefaultDischargeTemperature_LT", 413.15}, {"DefaultCapacity_MT", 10000},
    {"DefaultDischargeTemperature_MT", 413.15}, {"DTGasCoolerOut", 0},
    {"DefaultTMainHotgasSupply", 313.15}, {"DefaultTReducedHotgasSupply", 288.15},
    {"DefaultDefrostTemperature", 283.15}, {"DefaultDrainTemperature", 263.15},
    {"DefaultValveDimensioningQuality", 0.05}, {"DefaultHotGasMassFlowFac", 2},
    {"DefaultEvaporatingTemperature", 263.15}, {"DefaultEvaporatorSuperheat", 8},
    {"DefaultSuctionLineSuperheat", 0},   {"DefaultEtaHX", 0},
    {"DefaultEvaporatingTemperature_LT", 243.15}, {"DefaultEvaporatorSuperheat_LT", 8},
    {"DefaultSuctionLineSuperheat_LT", 0}, {"DefaultEtaHX_LT", 0.3},
    {"DefaultEvaporatingTemperature_MT", 263.15}, {"DefaultEvaporatorSuperheat_MT", 8},
    {"DefaultSuctionLineSuperheat_MT", 0}, {"DefaultEtaHX_MT", 0},
};

TEST_F(DefaultOperatingConditions, FactoryValuesUnderTheirKeysInFileOrder) {
  TDataStorage storage(false, "x");
  FactoryDefaults().SaveToStorage(storage, "Preferences_0");

  const std::vector<std::string> order{
      "Refrigerants", "DefaultCapacity", "DefaultCapacityGivenAs_str", "DefaultCondensingTemperature",
      "DefaultTcReference_str", "DefaultAmbientTemperature", "DefaultCirculationRate", "DefaultPressureRisePump",
      "DefaultPressureRiseGravity", "DefaultDischargeTemperature", "DefaultCondenserSubcooling",
      "DefaultCondUnitSubcooling", "DefaultLiquidLineSubcooling", "DefaultAllUsefulSH", "DefaultFixedRGT",
      "DefaultRGT", "DefaultCCAllRefrig", "DefaultOptimalGascoolerPressure", "DefaultGasCoolerOut",
      "DefaultGasCoolerOutMin", "DefaultGasCoolerOutMax", "EtaHX_GC", "DefaultTIntermediate",
      "DefaultDTscIntermediate", "DefaultCapacity_LT", "DefaultDischargeTemperature_LT", "DefaultCapacity_MT",
      "DefaultDischargeTemperature_MT", "DTGasCoolerOut", "DefaultTMainHotgasSupply", "DefaultTReducedHotgasSupply",
      "DefaultDefrostTemperature", "DefaultDrainTemperature", "DefaultValveDimensioningQuality",
      "DefaultHotGasMassFlowFac", "DefaultEvaporatingTemperature", "DefaultEvaporatorSuperheat",
      "DefaultSuctionLineSuperheat", "DefaultEtaHX", "DefaultEvaporatingTemperature_LT",
      "DefaultEvaporatorSuperheat_LT", "DefaultSuctionLineSuperheat_LT", "DefaultEtaHX_LT",
      "DefaultEvaporatingTemperature_MT", "DefaultEvaporatorSuperheat_MT", "DefaultSuctionLineSuperheat_MT",
      "DefaultEtaHX_MT"};
  TStringList keys;
  storage.ReadSection("Preferences_0", keys);
  EXPECT_EQ(keys.Items(), order);

  for (const auto& entry : FactoryNumbers)
    EXPECT_EQ(storage.ReadDouble("Preferences_0", entry.Key, -1.0), entry.Value) << entry.Key;
  EXPECT_EQ(storage.ReadString("Preferences_0", "DefaultCapacityGivenAs_str", ""), "citQe");
  EXPECT_EQ(storage.ReadString("Preferences_0", "DefaultTcReference_str", ""), "tcrBub");
  EXPECT_TRUE(storage.ReadBool("Preferences_0", "DefaultAllUsefulSH", false));
  EXPECT_FALSE(storage.ReadBool("Preferences_0", "DefaultFixedRGT", true));
  EXPECT_TRUE(storage.ReadBool("Preferences_0", "DefaultCCAllRefrig", false));
  EXPECT_TRUE(storage.ReadBool("Preferences_0", "DefaultOptimalGascoolerPressure", false));
  TStringList refrigerants;
  storage.ReadStringList("Preferences_0", "Refrigerants", refrigerants);
  EXPECT_EQ(refrigerants.Items(), (std::vector<std::string>{"R134a"}));
}

TEST_F(DefaultOperatingConditions, SessionsOfOlderBuildsTakeTheFactoryQualityAndFactor) {
  struct Case {
    const char* CreateVersion;
    double Quality;
    double Factor;
    const char* Why;
  } cases[] = {
      {"1.0.0.172", 0.05, 2.0, "the last build with the old meaning"},
      {"1.0.0.173", 0.2, 3.5, "the first build with the new one"},
      {"", 0.05, 2.0, "a file without version"},
      {"2.1.3.281", 0.2, 3.5, "a recent build"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const auto file = (dir / "settings.session").string();
    {
      TDataStorage storage(file, true, c.CreateVersion);
      storage.WriteDouble("Preferences_0", "DefaultValveDimensioningQuality", 0.2);
      storage.WriteDouble("Preferences_0", "DefaultHotGasMassFlowFac", 3.5);
      storage.WriteDouble("Preferences_0", "DefaultCapacity", 25000.0);
      storage.Close();
    }
    TDataStorage storage(file, false, "2.0.0.500");
    TDefaultOperatingConditions defaults;
    defaults.LoadFromStorage(storage, "Preferences_0");
    EXPECT_EQ(defaults.ValveDimensioningQuality, c.Quality) << c.Why;
    EXPECT_EQ(defaults.HotGasMassFlowFac, c.Factor) << c.Why;
    EXPECT_EQ(defaults.Capacity, 25000.0) << c.Why << ": other values are read as stored";
    EXPECT_FALSE(ModelSettings().OldFileLoading) << c.Why << ": the flag ends with the load";
  }
}

TEST_F(DefaultOperatingConditions, ACallersOldFileFlagHoldsAndSurvives) {
  TDataStorage storage(false, "x");
  storage.SetCreateVersion("1.0.0.300");
  storage.WriteDouble("S", "DefaultValveDimensioningQuality", 0.2);
  ModelSettings().OldFileLoading = true;  // an older project being loaded
  TDefaultOperatingConditions defaults;
  defaults.LoadFromStorage(storage, "S");
  EXPECT_EQ(defaults.ValveDimensioningQuality, 0.05);
  EXPECT_TRUE(ModelSettings().OldFileLoading) << "the caller's flag stays for the rest of its file";
}

TEST_F(DefaultOperatingConditions, AnEmptySectionGivesFactoryValuesAndKeepsTheRefrigerants) {
  TDataStorage storage(false, "x");
  storage.SetCreateVersion("1.0.0.200");
  TDefaultOperatingConditions defaults;
  defaults.Refrigerants.SetCommaText("R404A,R507A");
  defaults.EvapCondAt(L::etlLT).EtaHX = 0.9;
  defaults.TcReference = TTcReference::tcrMid;
  defaults.LoadFromStorage(storage, "Nothing");
  EXPECT_EQ(defaults.Refrigerants.Items(), (std::vector<std::string>{"R404A", "R507A"}));
  TDefaultOperatingConditions expected;
  expected.Assign(FactoryDefaults());
  expected.Refrigerants = defaults.Refrigerants;
  EXPECT_TRUE(defaults.IsEqual(expected));
  EXPECT_EQ(defaults.RGT, 271.15) << "values outside the comparison too";
  EXPECT_TRUE(defaults.AllUsefulSH);
}

TEST_F(DefaultOperatingConditions, StorageRoundTripOfChangedValues) {
  TDefaultOperatingConditions changed;
  changed.SetDefaultValues();
  changed.Refrigerants.SetCommaText("R744,R290");
  changed.Capacity = 12345.5;
  changed.CapacityGivenAs = TCapacityInputType::citMdotLine;
  changed.TcReference = TTcReference::tcrDew;
  changed.FixedRGT = true;
  changed.RGT = 280.0;
  changed.TMainHotGasSupply = 320.0;
  changed.EvapCondAt(L::etlMT).SuctionLineSuperheat = 4.5;
  changed.DTGasCoolerOut = 1.5;

  TDataStorage storage(false, "x");
  storage.SetCreateVersion("1.0.0.400");
  changed.SaveToStorage(storage, "P");
  TDefaultOperatingConditions loaded;
  loaded.LoadFromStorage(storage, "P");
  EXPECT_TRUE(loaded.IsEqual(changed));
  EXPECT_EQ(loaded.Refrigerants.Items(), changed.Refrigerants.Items());
  EXPECT_TRUE(loaded.FixedRGT);
  EXPECT_EQ(loaded.RGT, 280.0);
  EXPECT_EQ(loaded.EvapCondAt(L::etlMT).SuctionLineSuperheat, 4.5);
  EXPECT_EQ(loaded.CapacityGivenAs, TCapacityInputType::citMdotLine);
}

TEST_F(DefaultOperatingConditions, Equality) {
  struct Case {
    void (*Change)(TDefaultOperatingConditions&);
    bool Equal;
    const char* Why;
  } cases[] = {
      {[](TDefaultOperatingConditions& d) { d.RGT = 250.0; }, true, "RGT takes no part"},
      {[](TDefaultOperatingConditions& d) { d.FixedRGT = true; d.AllUsefulSH = false; d.CCAllRefrig = false; }, true,
       "nor the three flags"},
      {[](TDefaultOperatingConditions& d) { d.Refrigerants.SetCommaText("r134A"); }, true,
       "refrigerants without regard to case"},
      {[](TDefaultOperatingConditions& d) { d.Capacity *= 1.0 + 1e-13; }, true, "within 1e-12 relative"},
      {[](TDefaultOperatingConditions& d) { d.Capacity += 0.01; }, false, "a changed capacity"},
      {[](TDefaultOperatingConditions& d) { d.Refrigerants.Add("R404A"); }, false, "another refrigerant list"},
      {[](TDefaultOperatingConditions& d) { d.OptimalGascoolerPressure = false; }, false, "the optimal-pressure flag"},
      {[](TDefaultOperatingConditions& d) { d.TcReference = TTcReference::tcrDew; }, false, "the Tc reference"},
      {[](TDefaultOperatingConditions& d) { d.EvapCondAt(L::etlLT).EtaHX = 0.5; }, false, "an evaporator record"},
      {[](TDefaultOperatingConditions& d) { d.ValveDimensioningQuality = 0.1; }, false, "the dimensioning quality"},
  };
  for (const auto& c : cases) {
    const auto changed = FactoryDefaults().CreateCopy();
    c.Change(*changed);
    EXPECT_EQ(changed->IsEqual(FactoryDefaults()), c.Equal) << c.Why;
    EXPECT_EQ(FactoryDefaults().IsEqual(*changed), c.Equal) << c.Why;
  }
}

TEST_F(DefaultOperatingConditions, DefaultRefrigerantAndNewSets) {
  TDefaultOperatingConditions set;
  EXPECT_TRUE(set.Refrigerants.Empty());
  EXPECT_EQ(set.Capacity, 0.0) << "a new set is empty until assigned or loaded";
  EXPECT_EQ(set.DefaultRefrigerant(), "R134a");
  set.Refrigerants.SetCommaText("R404A,R507A");
  EXPECT_EQ(set.DefaultRefrigerant(), "R404A");
  set.SetDefaultRefrigerant("R717");
  EXPECT_EQ(set.Refrigerants.Items(), (std::vector<std::string>{"R717"}));
  set.SetDefaultValues();
  EXPECT_EQ(set.DefaultRefrigerant(), "R134a");
  EXPECT_EQ(set.EvapCondAt(L::etlLT).EvaporatingTemperature, 243.15);
}

TEST(ClampMinTempDiff, RaisesOnlyValuesBelowTheBound) {
  struct Case {
    double In;
    double Out;
  } cases[] = {{0.0, 0.01}, {-5.0, 0.01}, {0.01, 0.01}, {3.0, 3.0}, {0.009999, 0.01}};
  for (const auto& c : cases) {
    double value = c.In;
    ClampMinTempDiff(value);
    EXPECT_EQ(value, c.Out) << c.In;
  }
}

} // namespace
} // namespace fp
