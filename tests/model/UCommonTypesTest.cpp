#include "model/UCommonTypes.h"

#include <gtest/gtest.h>

#include "model/UModelSettings.h"

namespace fp {
namespace {

TEST(EnumStorage, NameFirstThenOrdinalThenDefault) {
  struct Case {
    const char* Why;
    const char* Name; // nullptr: key absent
    int Ordinal;      // -1: key absent
    TSystemType Expected;
  } cases[] = {
      {"name beside a contradicting ordinal", "stPump", 4, TSystemType::stPump},
      {"ordinal alone (older files)", nullptr, 4, TSystemType::stGravity},
      {"neither key", nullptr, -1, TSystemType::stDry},
      {"name in capitals", "STTRANSCRITICAL", -1, TSystemType::stTranscritical},
      {"unknown name falls back to the ordinal", "stSomethingNew", 2, TSystemType::stPump},
      {"unknown name and no ordinal", "stSomethingNew", -1, TSystemType::stDry},
      {"empty name reads the ordinal", "", 6, TSystemType::stTranscritical},
      {"ordinal outside the type", nullptr, 42, TSystemType::stDry},
      {"negative ordinal", nullptr, -5, TSystemType::stDry},
  };
  for (const auto& c : cases) {
    TDataStorage storage(false, "test");
    if (c.Name != nullptr)
      storage.WriteString("Conditions", "SystemType_str", c.Name);
    if (c.Ordinal != -1)
      storage.WriteInteger("Conditions", "SystemType", c.Ordinal);
    TSystemType value = TSystemType::stNone;
    LoadSystemType(value, storage, "Conditions", "SystemType", TSystemType::stDry);
    EXPECT_EQ(value, c.Expected) << c.Why;
  }
}

TEST(EnumStorage, SaveWritesOnlyTheName) {
  TDataStorage storage(false, "test");
  SaveLineType(TLineType::ltHGDefIntDrainOutLine, storage, "Line", "LineType");
  EXPECT_EQ(storage.ReadString("Line", "LineType_str", ""), "ltHGDefIntDrainOutLine");
  EXPECT_FALSE(storage.ValueExists("Line", "LineType"));
  TLineType back = TLineType::ltNone;
  LoadLineType(back, storage, "Line", "LineType", TLineType::ltNone);
  EXPECT_EQ(back, TLineType::ltHGDefIntDrainOutLine);

  SaveRefrigerantEquationSet(TRefrigerantEquationSet::resREFPROP, storage, "S", "Eq");
  TRefrigerantEquationSet set = TRefrigerantEquationSet::resASEREP;
  LoadRefrigerantEquationSet(set, storage, "S", "Eq", TRefrigerantEquationSet::resASEREP);
  EXPECT_EQ(set, TRefrigerantEquationSet::resREFPROP);

  SaveComponentFunction(2298, storage, "S", "Func");
  TACComponentFunction code = 0;
  LoadComponentFunction(code, storage, "S", "Func", 0);
  EXPECT_EQ(code, 2298);
  LoadComponentFunction(code, storage, "S", "Missing", 100);
  EXPECT_EQ(code, 100);
}

TEST(EnumStorage, EveryStoredEnumerationHasItsNames) {
  EXPECT_EQ(EnumCount<TLineType>(), 39u);
  EXPECT_EQ(EnumName(TLineType::ltTCIntEvapTotalLine), "ltTCIntEvapTotalLine");
  EXPECT_EQ(EnumCount<TACComponentSelectionType>(), 30u);
  EXPECT_EQ(EnumCount<TQVZModuleCategory>(), 12u);
  EXPECT_EQ(EnumName(TConnectionMethod::cmSolder), "cmSolder");
  EXPECT_EQ(EnumName(TNetExpansionFactorType::nftVarnolt), "nftVarnolt");
}

TEST(LineKeywords, BothWays) {
  struct Case {
    const char* Text;
    TLineType Type;
  } cases[] = {
      {"Liquid", TLineType::ltLiquidLine},
      {"liquid", TLineType::ltLiquidLine},
      {" Liquid", TLineType::ltNone}, // no trimming
      {"", TLineType::ltNone},
      {"TCEvaporatorOut", TLineType::ltTCSuctionLineMT},
      {"HGDefDrainValveOut", TLineType::ltHGDefIntDrainOutLine},
      {"Nonsense", TLineType::ltNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LineKeywordToLineType(c.Text), c.Type) << c.Text;
  EXPECT_EQ(LineTypeToKeyword(TLineType::ltIntSinglePhaseLiquidLine), "");
  EXPECT_EQ(LineTypeToKeyword(TLineType::ltTCLiquidLineLT), "TCLiquidLT");
  int keywords = 0;
  for (std::size_t i = 0; i < EnumCount<TLineType>(); ++i) {
    const auto type = static_cast<TLineType>(i);
    const std::string keyword = LineTypeToKeyword(type);
    if (!keyword.empty()) {
      ++keywords;
      EXPECT_EQ(LineKeywordToLineType(keyword), type) << keyword;
    }
  }
  EXPECT_EQ(keywords, 22);
}

TEST(LineTypes, GasOrLiquid) {
  for (int ordinal : {2, 3, 4, 5, 6, 19, 20, 21, 24, 25, 26, 27})
    EXPECT_FALSE(IsGasLineType(static_cast<TLineType>(ordinal))) << ordinal;
  for (int ordinal : {0, 1, 7, 18, 22, 23, 28, 38})
    EXPECT_TRUE(IsGasLineType(static_cast<TLineType>(ordinal))) << ordinal;
}

// The table of line types checked against what their names and the plant say of them.
TEST(LineTypes, TraitsAgreeWithTheNamesAndThePlant) {
  for (std::size_t i = 0; i < TEnumInfo<TLineType>::Names.size(); ++i) {
    const auto type = static_cast<TLineType>(i);
    const std::string name(EnumName(type));
    const TLineTypeTraits& traits = LineTypeTraits(type);
    EXPECT_EQ(traits.LineType, type) << name;
    EXPECT_EQ(traits.Transcritical, name.rfind("ltTC", 0) == 0) << name;
    EXPECT_EQ(traits.Defrost, name.find("HGDef") != std::string::npos) << name;
    if (traits.TranscriticalHighPressure) {
      EXPECT_TRUE(traits.Transcritical && traits.Gas) << name << ": the high-pressure side is gas of the CO2 cycle";
    }
    EXPECT_EQ(traits.AdmitsStation, !traits.TranscriticalHighPressure) << name;
    if (traits.ExpansionLine) {
      EXPECT_FALSE(traits.Gas) << name << ": an expansion device stands in liquid";
    }
    EXPECT_EQ(IsGasLineType(type), traits.Gas) << name;
  }
  EXPECT_TRUE(LineTypeTraits(TLineType::ltTCReceiverInLine).TranscriticalHighPressure);
  EXPECT_FALSE(LineTypeTraits(TLineType::ltTCBypassLine).TranscriticalHighPressure) << "after the high-pressure valve";
  EXPECT_TRUE(LineTypeTraits(TLineType::ltLiquidLine).ExpansionLine);
  EXPECT_FALSE(LineTypeTraits(TLineType::ltLiquidFeedLine).ExpansionLine) << "a pump feeds it from the separator";
}

TEST(EnumTexts, ConversionsAndFallbacks) {
  EXPECT_EQ(SystemTypeToText(TSystemType::stPumpDefrost), "Hot gas defrost, pump");
  EXPECT_EQ(TextToConstantPressureControl("OUTLET"), TConstantPressureControl::cpcOutlet);
  EXPECT_EQ(TextToConstantPressureControl("whatever"), TConstantPressureControl::cpcDifference);
  EXPECT_EQ(IntToConstantPressureControl(7), TConstantPressureControl::cpcDifference);
  EXPECT_EQ(ConstantPressureControlToInt(TConstantPressureControl::cpcOutlet), 1);
  EXPECT_EQ(TextToConnectionType("internal"), TConnectionType::ctInternal);
  EXPECT_EQ(TextToConnectionType("Undefined"), TConnectionType::ctUndefined);
  EXPECT_EQ(ConnectionTypeToText(TConnectionType::ctExternal), "External");
  EXPECT_EQ(TextToConnectionMethod("Soldering"), TConnectionMethod::cmSolder);
  EXPECT_EQ(TextToConnectionMethod("Solder"), TConnectionMethod::cmUndefined);
  EXPECT_EQ(ConnectionMethodToText(TConnectionMethod::cmSolder), "Soldering");
}

TEST(ProductNames, Decoration) {
  EXPECT_EQ(DecorateProductName(TProductStatus::psDiscontinued, true, "EVR 6"), "[(EVR 6)]");
  EXPECT_EQ(DecorateProductName(TProductStatus::psActive, true, "EVR 6"), "[EVR 6]");
  EXPECT_EQ(DecorateProductName(TProductStatus::psActive, false, "EVR 6"), "EVR 6");
  EXPECT_EQ(DecorateFamilyName({TProductStatus::psDiscontinued}, "EVR"), "(EVR)");
  EXPECT_EQ(DecorateFamilyName({TProductStatus::psDiscontinued, TProductStatus::psActive}, "EVR"), "EVR");
  EXPECT_EQ(DecorateFamilyName({}, "EVR"), "EVR");
}

TEST(VersionText, FourNumericParts) {
  struct Case {
    const char* Text;
    int Parts[4];
  } cases[] = {
      {"2.1.3.281", {2, 1, 3, 281}}, {"10", {10, 0, 0, 0}}, {" 1.0.0.172 ", {1, 0, 0, 172}},
      {"", {0, 0, 0, 0}},           {"1..5", {1, 0, 5, 0}}, {"v1.2", {0, 1, 2, 0}},
      {"1.2.3.4.5", {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    int p[4] = {-1, -1, -1, -1};
    ParseVersionString(c.Text, p[0], p[1], p[2], p[3]);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(p[i], c.Parts[i]) << c.Text << " part " << i;
  }
}

TEST(InchSizes, Fractions) {
  struct Case {
    double Inches;
    const char* Text;
  } cases[] = {{1.125, "1 1/8"}, {0.5, "1/2"}, {2.0, "2"}, {0.1, "0.100"}, {0.0, ""}, {2.625, "2 5/8"},
               {0.1875, "3/16"}};
  for (const auto& c : cases)
    EXPECT_EQ(InchSizeToFractionStr(c.Inches), c.Text) << c.Inches;
  EXPECT_EQ(InchSizeToFractionStr(0.1, TFormatSettings{',', '.', ';'}), "0,100");
}

TEST(CandidateComparers, DirectionAndTolerance) {
  ResetModelSettings();
  EXPECT_EQ(CompareKv100Value(5.0, 5.0 + 1e-13), 0);
  EXPECT_EQ(CompareKv100Value(1.0, 2.0), -1);
  EXPECT_EQ(CompareUAValue(3.0, 2.0), 1);
  EXPECT_EQ(CompareInletSize(22.0, 28.0), -1);
  EXPECT_EQ(ComparePressureDrop(0.1, 0.2), 1);
  EXPECT_EQ(CompareCapacityPct(80.0, 120.0), 1);
  {
    TScopedSetting reverse(ModelSettings().SortSmallToLarge, false);
    EXPECT_EQ(CompareKv100Value(1.0, 2.0), 1);
    EXPECT_EQ(ComparePressureDrop(0.1, 0.2), -1);
  }
  EXPECT_EQ(CompareKv100Value(1.0, 2.0), -1);
}

TEST(StringLists, StrictDelimitedLists) {
  TStringList list = CreateDelimitedStringList(false, ';', TDuplicates::dupAccept);
  list.SetDelimitedText("a b;c");
  EXPECT_EQ(list.Count(), 2);
  TStringList user = CreateStringList(true, TDuplicates::dupIgnore, TFormatSettings{',', '.', ';'});
  user.SetDelimitedText("b;a;B");
  EXPECT_EQ(user.Items(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace fp
