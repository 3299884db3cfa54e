#include "equations/UQVZUtilities.h"

namespace fp {

bool IsQVZExpansionLineType(TLineType LineType) {
  using enum TLineType;
  switch (LineType) {
  case ltIntSinglePhaseLiquidLine:
  case ltLiquidLine:
  case ltIntTwoPhaseLine:
  case ltIntHotgasBypassInLine:
  case ltHotgasBypassLine:
  case ltIntHotgasBypassOutLine:
  case ltTCGascoolerOutLine:
  case ltTCIntHPValveInLine:
  case ltTCReceiverInLine:
  case ltTCIntHPValveOutLine:
  case ltTCIntBPValveInLine:
  case ltTCBypassLine:
  case ltTCIntBPValveOutLine:
  case ltTCLiquidLineMT:
  case ltTCIntTwoPhaseLineMT:
  case ltTCIntLiquidIHXInLineLT:
  case ltTCIntLiquidIHXOutLineLT:
  case ltTCLiquidLineLT:
  case ltTCIntTwoPhaseLineLT:
  case ltCommonHGDefrostIntInLine:
  case ltCommonHGDefrostLine:
  case ltCommonHGDefrostIntOutLine:
  case ltHGDefIntDrainInLine:
  case ltHGDefrostDrainLine:
  case ltHGDefIntDrainOutLine: return true;
  default: return false;
  }
}

TQVZModuleCategory ModuleCodeToCategory(TModuleCode& Code, bool IsExpansion, TLineType LineType) {
  using enum TModuleCode;
  using enum TQVZModuleCategory;
  switch (Code) {
  case mcXX:
    Code = mcBX;
    return mcBlindCover;
  case mcBX: return mcBlindCover;
  case mcAX: return IsExpansion ? mcExpansionElectronic : mcSolenoidValve;
  case mcCX:
  case mcC1:
  case mcNX:
  case mcN1: return mcCheckValve;
  case mcEX:
  case mcEH:
  case mcIX:
  case mcH1:
  case mcH2:
  case mcH3: return mcSolenoidValve;
  case mcFX:
  case mcFY:
  case mcF7:
  case mcFE:
  case mcF1:
  case mcF2:
  case mcF5:
  case mcF6: return mcFilterStrainer;
  case mcOX: return mcManualOpening;
  case mcRA:
  case mcRB: return IsExpansion ? mcExpansionManual : mcControlValve;
  case mcG1:
  case mcG2:
  case mcG3:
  case mcG4: return mcControlValve;
  case mcD1:
  case mcD2: return mcExpansionFloat;
  case mcSX:
  case mcSY: return mcStopValve;
  case mcW1:
  case mcW2: return mcWeldingModule;
  case mcMA:
  case mcM1:
  case mcMB:
  case mcM2:
  case mcMC:
    if (IsExpansion)
      return mcExpansionElectronic;
    return LineType == TLineType::ltDischargeLine || LineType == TLineType::ltLiquidLine ? mcSolenoidValve
                                                                                          : mcControlValve;
  case mcXB: return mcFixedCover;
  }
  return mcBlindCover;
}

} // namespace fp
