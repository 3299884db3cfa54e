#include "equations/UQVZUtilities.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "equations/CBasicValve.h"
#include "equations/CNQValve.h"
#include "equations/CWaterValve.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

using enum TModuleCode;
using enum TQVZModuleCategory;
using enum TLineType;

TEST(QVZModuleCategory, FixedCategoriesOfModuleCodes) {
  struct Case {
    std::initializer_list<TModuleCode> Codes;
    TQVZModuleCategory Category;
  };
  const Case cases[] = {
      {{mcBX}, mcBlindCover},
      {{mcCX, mcC1, mcNX, mcN1}, mcCheckValve},
      {{mcEX, mcEH, mcIX, mcH1, mcH2, mcH3}, mcSolenoidValve},
      {{mcFX, mcFY, mcF7, mcFE, mcF1, mcF2, mcF5, mcF6}, mcFilterStrainer},
      {{mcOX}, mcManualOpening},
      {{mcG1, mcG2, mcG3, mcG4}, mcControlValve},
      {{mcD1, mcD2}, mcExpansionFloat},
      {{mcSX, mcSY}, mcStopValve},
      {{mcW1, mcW2}, mcWeldingModule},
      {{mcXB}, mcFixedCover},
  };
  for (const Case& c : cases)
    for (TModuleCode code : c.Codes)
      for (bool expansion : {false, true})
        for (TLineType line : {ltLiquidLine, ltSuctionLine, ltDischargeLine}) {
          SCOPED_TRACE(ModuleCodeToStr(code));
          TModuleCode value = code;
          EXPECT_EQ(ModuleCodeToCategory(value, expansion, line), c.Category);
          EXPECT_EQ(value, code);
        }
}

TEST(QVZModuleCategory, EmptyPositionIsShownAsBlindCover) {
  TModuleCode code = mcXX;
  EXPECT_EQ(ModuleCodeToCategory(code, true, ltLiquidLine), mcBlindCover);
  EXPECT_EQ(code, mcBX);
}

TEST(QVZModuleCategory, ValveModulesDependOnExpansionAndLine) {
  struct Case {
    TModuleCode Code;
    bool IsExpansion;
    TLineType Line;
    TQVZModuleCategory Category;
  };
  const Case cases[] = {
      {mcAX, true, ltSuctionLine, mcExpansionElectronic},
      {mcAX, false, ltLiquidLine, mcSolenoidValve},
      {mcRA, true, ltLiquidLine, mcExpansionManual},
      {mcRB, false, ltLiquidLine, mcControlValve},
      {mcMA, true, ltSuctionLine, mcExpansionElectronic},
      {mcMA, false, ltDischargeLine, mcSolenoidValve},
      {mcMA, false, ltLiquidLine, mcSolenoidValve},
      {mcMA, false, ltSuctionLine, mcControlValve},
      {mcMA, false, ltIntSinglePhaseLiquidLine, mcControlValve},  // only the outer liquid line
      {mcMA, false, ltNone, mcControlValve},
      {mcM1, false, ltLiquidLine, mcSolenoidValve},
      {mcMB, true, ltHotgasBypassLine, mcExpansionElectronic},
      {mcM2, false, ltWetReturnLine, mcControlValve},
      {mcMC, false, ltDischargeLine, mcSolenoidValve},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ModuleCodeToStr(c.Code) + " " + EnumName(c.Line) + (c.IsExpansion ? " expansion" : ""));
    TModuleCode code = c.Code;
    EXPECT_EQ(ModuleCodeToCategory(code, c.IsExpansion, c.Line), c.Category);
    EXPECT_EQ(code, c.Code);
  }
}

TEST(QVZModuleCategory, ExpansionLineTypes) {
  const std::set<TLineType> expansion{
      ltIntSinglePhaseLiquidLine, ltLiquidLine, ltIntTwoPhaseLine, ltIntHotgasBypassInLine, ltHotgasBypassLine,
      ltIntHotgasBypassOutLine, ltTCGascoolerOutLine, ltTCIntHPValveInLine, ltTCReceiverInLine,
      ltTCIntHPValveOutLine, ltTCIntBPValveInLine, ltTCBypassLine, ltTCIntBPValveOutLine, ltTCLiquidLineMT,
      ltTCIntTwoPhaseLineMT, ltTCIntLiquidIHXInLineLT, ltTCIntLiquidIHXOutLineLT, ltTCLiquidLineLT,
      ltTCIntTwoPhaseLineLT, ltCommonHGDefrostIntInLine, ltCommonHGDefrostLine, ltCommonHGDefrostIntOutLine,
      ltHGDefIntDrainInLine, ltHGDefrostDrainLine, ltHGDefIntDrainOutLine};
  ASSERT_EQ(expansion.size(), 25u);
  for (int i = 0; i < static_cast<int>(EnumCount<TLineType>()); ++i) {
    const auto line = static_cast<TLineType>(i);
    EXPECT_EQ(IsQVZExpansionLineType(line), expansion.contains(line)) << EnumName(line);
  }
}

TEST(QVZModuleCopy, FunctionOfEachSelectionType) {
  using enum TACComponentSelectionType;
  ResetModelSettings();
  TScopedSetting opening(ModelSettings().DefaultOpeningDegreeQVZ, 0.65);
  struct Case {
    TACComponentSelectionType SelType;
    const char* Codes;
    int Function;
    bool Expansion;
    double Opening;
    const char* Why;
  } cases[] = {
      {stControlValve, "0300;0303", 303, false, 0.4, "a control valve offering 303 keeps its opening"},
      {stControlValve, "0300", 300, false, 0.65, "otherwise 300 at the station's opening degree"},
      {stSolenoidValve, "0100;0400", 100, false, 0.4, "a solenoid valve never expands"},
      {stCheckValve, "0200", 200, false, 0.4, "check valve"},
      {stStopValve, "1000", 1000, false, 0.4, "stop valve"},
      {stFilterStrainer, "1400", 1400, false, 0.4, "strainer"},
      {stQVZHouse, "0501", 501, false, 0.4, "the house"},
      {stExpansionElectronic, "0400", 400, true, 0.4, "electronic expansion"},
      {stExpansionManual, "0300", 401, true, 0.4, "manual expansion"},
      {stExpansionFloat, "0405", 405, true, 0.4, "float expansion"},
      {stBlindCover, "0400", 0, false, 0.4, "a cover serves no function"},
      {stWeldingModule, "0100", 0, false, 0.4, "neither does a welding module"},
  };
  for (const auto& c : cases) {
    TNQValve catalogue;
    catalogue.SetProductID("Module");
    catalogue.SetFunctionCode(c.Codes);
    catalogue.SetKv_100(6.0);
    catalogue.SetOffsetMax(1.1);
    catalogue.SetOpeningDegree(0.4);
    const auto copy = CopyComponentForSelectionType(catalogue, c.SelType);
    const auto* valve = dynamic_cast<const TNQValve*>(copy.get());
    ASSERT_NE(valve, nullptr) << c.Why << ": a copy of the catalogue product's own class";
    EXPECT_NE(valve, &catalogue) << c.Why;
    EXPECT_EQ(valve->ComponentFunction(), c.Function) << c.Why;
    EXPECT_EQ(valve->CanBeExpansionValve(), c.Expansion) << c.Why;
    EXPECT_DOUBLE_EQ(valve->OpeningDegree(), c.Opening) << c.Why;
    EXPECT_EQ(valve->Kv_100(), 6.0) << c.Why;
    EXPECT_EQ(valve->OffsetMax(), 1.1) << c.Why;
    EXPECT_EQ(catalogue.ComponentFunction(), 0) << c.Why << ": the catalogue product is left as it was";
  }
}

TEST(QVZModuleCopy, OnlyValvesTakeAPosition) {
  TWaterValve waterValve;
  waterValve.SetProductID("WV 20");
  try {
    CopyComponentForSelectionType(waterValve, TACComponentSelectionType::stControlValve);
    FAIL() << "a water valve is no line valve";
  } catch (const EFrostplannerError& e) {
    EXPECT_NE(std::string(e.what()).find("WV 20"), std::string::npos) << e.what();
  }
}

} // namespace
} // namespace fp
