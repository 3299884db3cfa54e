/*
 * Turns the wizard's yes/no choices into application types and back, and gives the dialog its step
 * order, captions and selectable lists. The functions hold no state: the step number and the pipes
 * choice are passed in on each call, so the dialog has to pass the same values to the functions
 * that belong together.
 */
#include "app/UEvaporatorValveStationWizard.h"

#include <array>

#include "catalogue/UCatalogueLists.h"
#include "properties/UText.h"
#include "selections/CConnectionCodeHolder.h"
#include "properties/UTranslate.h"

namespace fp {

TEvapApplTypes EvapApplTypesOf(const TEvapWizardChoices& Choices) {
  TEvapApplTypes types;
  types.Evap = Choices.Pipes ? TEvapApplType::eatPipe : TEvapApplType::eatNoPipe;
  if (Choices.LiquidFeedQVZ)
    types.LiquidFeed = TLFApplType::lfatQVZ;
  else
    types.LiquidFeed = Choices.DrainQVZ ? TLFApplType::lfatIndDDQVZ : TLFApplType::lfatInd;
  types.WetReturn = Choices.WetReturnQVZ ? TWRApplType::wratQVZ : TWRApplType::wratInd;
  if (Choices.HotGasQVZ)
    types.HotGas = THGApplType::hgatQVZ;
  else
    types.HotGas = SameText(Choices.Refrigerant, "R744") ? THGApplType::hgatIndLargeKTR : THGApplType::hgatIndLarge;
  // Has to follow the liquid-feed branch, because it reads types.LiquidFeed. With a QVZ feed and
  // an individual drain the result is lfatQVZ with ddatIndLFQVZ; with both individual it is
  // lfatInd with ddatInd.
  if (Choices.DrainQVZ)
    types.Drain = TDDApplType::ddatQVZ;
  else
    types.Drain = types.LiquidFeed != TLFApplType::lfatQVZ ? TDDApplType::ddatInd : TDDApplType::ddatIndLFQVZ;
  return types;
}

// Refrigerant stays empty here. A caller that passes the result back to EvapApplTypesOf must fill
// it in first, or an individual hot-gas line of an R744 station comes back as hgatIndLarge.
TEvapWizardChoices EvapChoicesOf(TEvapApplType Evap, TLFApplType LF, TWRApplType WR, THGApplType HG, TDDApplType DD) {
  TEvapWizardChoices choices;
  choices.Pipes = Evap == TEvapApplType::eatPipe;
  choices.LiquidFeedQVZ = LF == TLFApplType::lfatQVZ;
  choices.WetReturnQVZ = WR == TWRApplType::wratQVZ;
  choices.HotGasQVZ = HG == THGApplType::hgatQVZ;
  choices.DrainQVZ = DD == TDDApplType::ddatQVZ;
  return choices;
}

int EvapWizardNextStep(int Step, bool Pipes) {
  if (Step >= EvapWizardSteps)
    return 0;
  // Without pipes step 2 is skipped: 1 goes to 3 here, and EvapWizardPrevStep takes 3 back to 1.
  if (Step == 1)
    return Pipes ? 2 : 3;
  return 3;
}

int EvapWizardPrevStep(int Step, bool Pipes) {
  if (Step <= 1)
    return 0;
  if (Step == 3)
    return Pipes ? 2 : 1;
  return 1;
}

std::string EvapWizardPrevCaption(int Step) { return Step <= 1 ? fp::tr("Cancel") : "< " + fp::tr("Prev"); }

std::string EvapWizardNextCaption(int Step) {
  return Step >= EvapWizardSteps ? fp::tr("Select") : fp::tr("Next") + " >";
}

bool EvapWizardAsksHeight(bool Pipes, bool DrainChoiceVisible, bool DrainQVZ, double HeightM) {
  // The comparison is strict: exactly 5.0 m passes without the question, 5.1 m asks.
  return Pipes && DrainChoiceVisible && DrainQVZ && HeightM > MaxQVZDrainHeightM;
}

std::vector<TEvapRefrigerant> QVZRefrigerants(const std::vector<TEvapRefrigerant>& All, const TComponentUsage* Usage) {
  std::vector<TEvapRefrigerant> offered;
  for (const TEvapRefrigerant& r : All) {
    if (Usage != nullptr) {
      const auto found = Usage->RefUsage.find(r.RNumber);
      if (found != Usage->RefUsage.end() && found->second == TRefrigerantUsage::ruNotAllowed)
        continue;
    }
    offered.push_back(r);
  }
  return offered;
}

std::vector<TEvapConnectionChoice> EvapConnectionChoices(bool SteelDINButtWeld, bool StainlessDINButtWeld,
                                                         bool SteelANSIButtWeld, bool SteelANSISocketWeld,
                                                         std::string (*FunctionText)(int Code)) {
  std::vector<TEvapConnectionChoice> choices;
  auto single = [&](TACComponentFunction Function, const char* Family) {
    choices.push_back({FunctionText(Function), std::make_shared<TConnectionCodeHolder>(Function, Family)});
  };
  // The fallback keeps the list from being empty, so the index 0 that EvapConnectionIndex answers
  // by default points at a real entry.
  const bool none = !SteelDINButtWeld && !StainlessDINButtWeld && !SteelANSIButtWeld && !SteelANSISocketWeld;
  if (SteelDINButtWeld || none)
    single(2001, "DIN-EN Butt weld");
  if (StainlessDINButtWeld)
    single(2501, "DIN-EN SS Butt weld");
  if (SteelANSIButtWeld)
    single(2002, "ANSI Butt weld");
  // One choice holding two connections: functions and families pair up by position, 2003 with
  // socket weld and 2002 with butt weld. Keep both arrays and the text in the same order.
  if (SteelANSISocketWeld) {
    const std::array<TACComponentFunction, 2> functions{2003, 2002};
    const std::array<std::string, 2> families{"ANSI Socket weld", "ANSI Butt weld"};
    choices.push_back({FunctionText(2003) + " / " + FunctionText(2002),
                       std::make_shared<TConnectionCodeHolder>(functions, families)});
  }
  return choices;
}

int EvapConnectionIndex(const std::vector<TEvapConnectionChoice>& Choices, const TConnectionCodeHolder& Station) {
  if (Station.ConnectionCodes().Count() == 0)
    return 0;
  // The first match wins. An answer of 0 can mean a match at the front or no match at all, and the
  // caller cannot tell which.
  for (std::size_t i = 0; i < Choices.size(); ++i)
    if (SameText(Choices[i].Holder->FamilyName(), Station.FamilyName()))
      return static_cast<int>(i);
  return 0;
}

} // namespace fp
