#include "equations/UQVZUtilities.h"

#include <gtest/gtest.h>

#include <set>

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

} // namespace
} // namespace fp
