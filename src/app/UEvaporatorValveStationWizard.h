#pragma once
// The rules of the evaporator valve-station wizard without widgets: which application type each
// of the four lines gets from the user's QVZ/individual choices, the order of the three steps
// (the valve arrangement only with pipes), the captions of the two step buttons, the question
// before a QVZ drain valve is placed too high above the evaporator, and the connection families
// the preferences offer.

#include <memory>
#include <string>
#include <vector>

#include "selections/USubSystemTypes.h"

namespace fp {

class TComponentUsage;
class TConnectionCodeHolder;

// The user's choices on the first step.
struct TEvapWizardChoices {
  bool Pipes = true;
  bool LiquidFeedQVZ = true;
  bool WetReturnQVZ = true;
  bool HotGasQVZ = true;
  bool DrainQVZ = true;
  std::string Refrigerant;  // the refrigerant chosen in the wizard
};

struct TEvapApplTypes {
  TEvapApplType Evap = TEvapApplType::eatPipe;
  TLFApplType LiquidFeed = TLFApplType::lfatQVZ;
  TWRApplType WetReturn = TWRApplType::wratQVZ;
  THGApplType HotGas = THGApplType::hgatQVZ;
  TDDApplType Drain = TDDApplType::ddatQVZ;
  bool operator==(const TEvapApplTypes&) const = default;
};

// The application types GetValues stores for the choices: an individual feed beside a QVZ drain
// is lfatIndDDQVZ, an individual drain beside a QVZ feed ddatIndLFQVZ; an individual hot-gas line
// is the carbon-dioxide kind for R744 (any letter case), else hgatIndLarge.
TEvapApplTypes EvapApplTypesOf(const TEvapWizardChoices& Choices);

// The choices a station's types show (QVZ or individual per line).
TEvapWizardChoices EvapChoicesOf(TEvapApplType Evap, TLFApplType LF, TWRApplType WR, THGApplType HG, TDDApplType DD);

// ---- the steps ----
inline constexpr int EvapWizardSteps = 3;
// The step after Step (1 -> 2 with pipes, else 3; 2 -> 3); 0 on the last step (the dialog ends
// with OK).
int EvapWizardNextStep(int Step, bool Pipes);
// The step before Step (3 -> 2 with pipes, else 1; 2 -> 1); 0 on the first step (Cancel).
int EvapWizardPrevStep(int Step, bool Pipes);
// The captions of the two buttons on a step.
std::string EvapWizardPrevCaption(int Step);
std::string EvapWizardNextCaption(int Step);

// A QVZ drain valve works up to this height above the evaporator (m).
inline constexpr double MaxQVZDrainHeightM = 5.0;
// Whether arriving at the conditions step asks before going on: with pipes, the drain choice
// shown and QVZ, and a height above 5.0 m.
bool EvapWizardAsksHeight(bool Pipes, bool DrainChoiceVisible, bool DrainQVZ, double HeightM);

// ---- the refrigerants ----
struct TEvapRefrigerant {
  std::string RNumber;
  std::string Text;
};
// The refrigerants the QVZ family may carry: those its usage record marks as not allowed go; a
// refrigerant without an entry, or a family without a record (Usage none), stays.
std::vector<TEvapRefrigerant> QVZRefrigerants(const std::vector<TEvapRefrigerant>& All, const TComponentUsage* Usage);

// ---- the connection families ----
struct TEvapConnectionChoice {
  std::string Text;
  std::shared_ptr<TConnectionCodeHolder> Holder;
};
// One choice per connection the preferences name, in their order; with none named the
// DIN-EN butt weld is still offered. FunctionText turns a connector function into its display text.
std::vector<TEvapConnectionChoice> EvapConnectionChoices(bool SteelDINButtWeld, bool StainlessDINButtWeld,
                                                         bool SteelANSIButtWeld, bool SteelANSISocketWeld,
                                                         std::string (*FunctionText)(int Code));
// The choice whose holder has the family name of Station (case-insensitive); 0 when none does
// or the station's holder has no records.
int EvapConnectionIndex(const std::vector<TEvapConnectionChoice>& Choices, const TConnectionCodeHolder& Station);

} // namespace fp
