#include "equations/UQVZUtilities.h"

#include "equations/CBasicValve.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"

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

std::unique_ptr<TACComponent> CopyComponentForSelectionType(const TACComponent& AComponent,
                                                            TACComponentSelectionType SelType) {
  auto copy = AComponent.CreateCopy();
  auto* copiedValve = dynamic_cast<TBasicValve*>(copy.get());
  if (copiedValve == nullptr)
    throw EFrostplannerError("The product \"" + AComponent.ProductID() +
                             "\" is no valve and cannot take a position in a valve station");
  copy.release();
  std::unique_ptr<TBasicValve> valve(copiedValve);
  valve->SetCanBeExpansionValve(false);
  using enum TACComponentSelectionType;
  TACComponentFunction function = 0;
  switch (SelType) {
  case stControlValve:
    if (valve->SupportsFunction(303)) {
      function = 303;
    } else {
      function = 300;
      valve->SetOpeningDegree(ModelSettings().DefaultOpeningDegreeQVZ);
    }
    break;
  case stSolenoidValve: function = 100; break;
  case stCheckValve: function = 200; break;
  case stStopValve: function = 1000; break;
  case stFilterStrainer: function = 1400; break;
  case stQVZHouse: function = 501; break;
  case stExpansionElectronic: function = 400; break;
  case stExpansionManual: function = 401; break;
  case stExpansionFloat: function = 405; break;
  default: break;
  }
  valve->SetComponentFunction(function);
  if (SelType == stExpansionElectronic || SelType == stExpansionManual || SelType == stExpansionFloat)
    valve->SetCanBeExpansionValve(true);
  return valve;
}

} // namespace fp
