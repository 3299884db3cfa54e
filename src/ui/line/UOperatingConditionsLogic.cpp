/*
 * Carries values between the input fields of an operating-conditions page and the conditions of
 * the selected line, and checks them when a field is left. SetOperatingConditions fills the
 * fields, GetOperatingConditions writes them back, and an accepted edit raises OnOpCondChanged in
 * between. A pressure given is kept as that pressure instead of being worked out again from a
 * temperature, which is why kinds of input are tracked beside the values. FMixture, set by
 * SwitchCombos from the refrigerant number, decides how the condensing box's entries are numbered,
 * so flag, box and input kind have to change together. Without a selection, filling and reading do
 * nothing.
 */
#include "ui/line/UOperatingConditionsLogic.h"

#include <algorithm>
#include <cmath>

#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "model/UUserInteraction.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UInputRanges.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/UOperatingConditionsTexts.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


using enum TOpCondInput;

// A field turned to a pressure shows the one the conditions keep when they hold a pressure given, or
// the temperature the field showed: a temperature not yet taken keeps the pressure worked out from it.
bool ShowsTheKeptPoint(bool TemperatureGiven, double KeptK, double ShownK) {
  // The comparison is exact, so a shown temperature that differs from the kept one in its last
  // bits already counts as not yet taken.
  return !TemperatureGiven || KeptK == ShownK;
}

// The plain and the defrost variant of a system count alike in this test and the next;
// IsHotGasDefrostSystem is what tells them apart.
bool IsPump(TSystemType S) { return S == TSystemType::stPump || S == TSystemType::stPumpDefrost; }
bool IsGravity(TSystemType S) { return S == TSystemType::stGravity || S == TSystemType::stGravityDefrost; }
bool IsHotGasDefrostSystem(TSystemType S) {
  return S == TSystemType::stPumpDefrost || S == TSystemType::stGravityDefrost;
}

} // namespace

// ---- rules without state ----

bool IsZeotropicRNumber(std::string_view RNum) { return RNum.size() > 1 && RNum[1] == '4'; }

// Works in degrees Celsius. The evaporating temperature is brought into range first, so that the
// condensing checks see its new value, and a moved temperature drags the other along when the two
// would cross. With TMin -50 and the pair -60/-55, Te becomes -49, and Tc, now below it, becomes
// -39. A pair inside the range comes back unchanged.
TSaturationPair BringIntoRefrigerantRange(TSaturationPair T, double TMin, double TCrit) {
  if (T.Te < TMin) {
    T.Te = std::nearbyint(TMin + 1.0);
    if (T.Tc < T.Te)
      T.Tc = T.Te + 10.0;
  }
  // The margin of 12 leaves room for the condensing temperature, which may end 1 below the
  // critical one. With TCrit 72 the pair 80/90 becomes Te 60 here and Tc 71 in the last step.
  if (T.Te > TCrit) {
    T.Te = std::nearbyint(TCrit - 12.0);
    if (T.Tc < T.Te)
      T.Tc = T.Te + 10.0;
  }
  // Raising Tc by 12 above the minimum leaves about 2 above it even when Te is then pulled to 10
  // below Tc. With TMin -50 the pair 20/-60 becomes Tc -38 and Te -48.
  if (T.Tc < TMin) {
    T.Tc = std::nearbyint(TMin + 12.0);
    if (T.Tc < T.Te)
      T.Te = T.Tc - 10.0;
  }
  if (T.Tc > TCrit) {
    T.Tc = std::nearbyint(TCrit - 1.0);
    if (T.Tc < T.Te)
      T.Te = T.Tc - 10.0;
  }
  return T;
}

// The usual answer is 10 for the defrost temperature and 15 for the reduced supply, as with Te -10
// and Tc 35. Near either end the defrost temperature is placed 10 below Tc instead: Te 12 and Tc
// 40 give 30 and 35. Where even that lies below Te, the middle between Te and Tc is taken, so Te
// 12 and Tc 20 give a defrost temperature of 16.
TDefrostDefaults DefrostDefaultsFor(double Te, double Tc) {
  double defrost = 10.0;
  if (Te > 9.0 || Tc < 11.0) {
    defrost = Tc - 10.0;
    if (Te > defrost)
      defrost = (Te + Tc) / 2.0;
  }
  return {defrost, defrost + 5.0};
}

// The positions are used as numbers elsewhere: 0 is the dew temperature and 1 the pressure for
// both kinds of refrigerant. Entry 2 exists for a mixture only and is no input kind;
// EvaporationComboChanged answers true for it instead of changing the input.
std::vector<std::string> EvaporationEntries(bool Mixture) {
  if (Mixture)
    return {tr("Dew point temperature:"), tr("Pressure (a):"), tr("Dew point from mean temperature...")};
  return {tr("Temperature:"), tr("Pressure (a):")};
}

// CondensingInputType, CondensingEntryOf and CondensingEntryAfterChange depend on this order. The
// pressure stands at 3 for a mixture but at 1 otherwise, so an entry number means nothing without
// the mixture flag.
std::vector<std::string> CondensingEntries(bool Mixture) {
  if (Mixture)
    return {tr("Dew point temperature:"), tr("Middle point temperature:"), tr("Bubble point temperature:"),
            tr("Pressure (a):")};
  return {tr("Temperature:"), tr("Pressure (a):")};
}

// The same entry reads differently by refrigerant: 1 is the middle point of a mixture and the
// pressure of any other. A number outside the list falls back to the dew point.
TSaturationInputType CondensingInputType(bool Mixture, int Entry) {
  if (Mixture) {
    switch (Entry) {
    case 1: return TSaturationInputType::siTMid;
    case 2: return TSaturationInputType::siTBub;
    case 3: return TSaturationInputType::siPressure;
    default: return TSaturationInputType::siTDew;
    }
  }
  return Entry == 1 ? TSaturationInputType::siPressure : TSaturationInputType::siTDew;
}

// Answers an entry of the mixture list only. A middle or bubble reference wins over whatever is
// chosen, while a dew reference leaves a chosen pressure in place: tcrDew with entry 3 stays 3,
// and with entry 2 it becomes 0.
int CondensingEntryOf(TTcReference Reference, int CurrentEntry) {
  switch (Reference) {
  case TTcReference::tcrMid: return 1;
  case TTcReference::tcrBub: return 2;
  default: return CurrentEntry == 3 ? 3 : 0;
  }
}

// A new mixture starts at the dew point for discharge and suction lines and at the bubble point
// for other lines, whatever was chosen before. From one mixture-free refrigerant to another the
// entry stays. Leaving a mixture, only the pressure is carried over, from entry 3 to entry 1; the
// three temperature points all become entry 0.
int CondensingEntryAfterChange(bool OldMixture, bool NewMixture, int OldEntry, TLineType LineType) {
  if (NewMixture)
    return LineType == TLineType::ltDischargeLine || LineType == TLineType::ltSuctionLine ? 0 : 2;
  if (!OldMixture)
    return OldEntry;
  return CondensingInputType(true, OldEntry) == TSaturationInputType::siPressure ? 1 : 0;
}

// ---- the frame ----

TOperatingConditionsPresenter::TOperatingConditionsPresenter(IOperatingConditionsView& View)
    : FView(View), FGroupCaption(tr("Operating conditions:")) {
  FLayout.SuperheatCaption = tr("Additional superheat:");
  FLayout.DPCaption = tr("DP pump:");
}

// The boxes start with the entries of a refrigerant that is no mixture; SwitchCombos replaces them
// when a blend's number arrives. Items are set before the index, because the index refers to them.
void TOperatingConditionsPresenter::Loaded() {
  FillCapacityCombo(TCapacityInputType::citQe);
  FView.SetComboItems(TOpCondCombo::ocEvaporationTP, EvaporationEntries(false));
  FView.SetComboIndex(TOpCondCombo::ocEvaporationTP, 0);
  FView.SetComboItems(TOpCondCombo::ocCondensingTP, CondensingEntries(false));
  FView.SetComboIndex(TOpCondCombo::ocCondensingTP, 0);
  FView.SetComboItems(TOpCondCombo::ocDefrostTemperature,
                      {tr("Defrost temperature, dew point:"), tr("Defrost pressure (a):")});
  FView.SetComboIndex(TOpCondCombo::ocDefrostTemperature, 0);
  FView.SetComboItems(TOpCondCombo::ocReducedHotgasSupply,
                      {tr("Reduced hot gas supply temperature, dew point:"), tr("Reduced hot gas supply pressure (a):")});
  FView.SetComboIndex(TOpCondCombo::ocReducedHotgasSupply, 0);
  FView.SetGroupCaption(FGroupCaption);
  FView.ShowLayout(FLayout);
  FView.ShowFloatSelection(FFloatSelection);
  FView.WidenComboLists();
}

// The cast is unchecked. It holds only for inputs whose handler really is a saturation one, which
// the code here assumes of oiTe, oiTc, oiTReducedHotgasSupply and oiDefrostTemperature; asking for
// another input would be undefined behaviour.
TSaturationPressureHandler& TOperatingConditionsPresenter::Saturation(TOpCondInput Input) {
  return static_cast<TSaturationPressureHandler&>(FView.Input(Input));
}

// A saturation field may be showing a pressure, so its handler is asked for the temperature that
// belongs to it. The other fields hold kelvin as their SI value, and an offset is enough.
double TOperatingConditionsPresenter::TemperatureC(TOpCondInput Input) {
  switch (Input) {
  case oiTe:
  case oiTc:
  case oiTReducedHotgasSupply:
  case oiDefrostTemperature:
    return Saturation(Input).TemperatureInC();
  default:
    return In(Input).ValueInSI() - ZeroCelsius;
  }
}

TOperatingConditions* TOperatingConditionsPresenter::OpCond() const {
  return FSelectionLine != nullptr ? &FSelectionLine->OperatingConditions() : nullptr;
}

TRefrigerationSystem* TOperatingConditionsPresenter::CalcSystem() const {
  return CalculationSystem(FSelectionLine);
}

TLineType TOperatingConditionsPresenter::LineType() const {
  return FSelectionLine != nullptr ? FSelectionLine->Line().LineType() : TLineType::ltNone;
}

// Goes by the system type the conditions hold, which can lag behind the SystemType that
// UpdateSelectedLine is given.
bool TOperatingConditionsPresenter::HotGasDefrost() const {
  const TOperatingConditions* c = OpCond();
  return c != nullptr && IsHotGasDefrostSystem(c->SystemType);
}

void TOperatingConditionsPresenter::DoOpCondChanged() {
  if (OnOpCondChanged)
    OnOpCondChanged();
}

// Only collects the message, so that one check can report several failures; TellFailures shows
// them together. The message is translated here, which is why the callers pass it through trNoop.
// When several checks fail, the focus of the last one counts.
void TOperatingConditionsPresenter::Fail(const char* Message, TOpCondInput Focus, bool& Result) {
  FFailures.push_back(tr(Message));
  FFocusAfterFailures = Focus;
  Result = false;
}

void TOperatingConditionsPresenter::TellFailures() {
  // One value left is one answer: every check it fails is named in a single box, a line each.
  if (FFailures.empty())
    return;
  std::string text;
  for (const std::string& failure : FFailures)
    text += (text.empty() ? "" : "\n") + failure;
  // Emptied before the box is shown, so that a check run while it is open starts from an empty
  // list and does not repeat these messages.
  FFailures.clear();
  UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), text);
  FView.FocusInput(FFocusAfterFailures);
}

// Gives the inputs the refrigerant of the new selection but does not fill them; that takes
// SetOperatingConditions. A null selection leaves them with the refrigerant they had.
void TOperatingConditionsPresenter::SetSelectionLine(TACSelectionLine* Value) {
  FSelectionLine = Value;
  if (Value != nullptr)
    SetRefrigerantOfInputs(Value->OperatingConditions().Refrig());
}

// The saturation inputs need the refrigerant to turn pressures into temperatures and back. They
// are given the address of the caller's object, not one of their own. The discharge and main
// supply temperatures are no saturation points, so the refrigerant only sets the range they
// accept.
void TOperatingConditionsPresenter::SetRefrigerantOfInputs(TRefrigWrapper& Refrigerant) {
  for (TOpCondInput input : {oiTe, oiTc, oiTReducedHotgasSupply, oiDefrostTemperature})
    Saturation(input).SetRefrigerant(&Refrigerant);
  for (TOpCondInput input : {oiTDisc, oiTMainHotGasSupply})
    SetRefrigerantTemperatureRange(In(input), &Refrigerant);
}

// Taken from the fields, not from the conditions, so an edit counts here before
// GetOperatingConditions has stored it.
double TOperatingConditionsPresenter::MaxDP() {
  return Saturation(oiTc).PressureValueInSI() - Saturation(oiTe).PressureValueInSI();
}

// ---- the checks ----

bool TOperatingConditionsPresenter::ValidateTemperatures(TOpCondInput Focus) {
  // All checks run before the answer is given, so one box can name every failure. Focus is the
  // field whose edit caused the check and gets the keyboard back.
  bool result = true;
  const double te = TemperatureC(oiTe);
  const double tc = TemperatureC(oiTc);
  TRefrigWrapper* refrig = Saturation(oiTe).Refrigerant();
  // Asks for a gap of at least 1 K: with te at 5, a tc of 5.5 is refused and 6 is accepted.
  if (tc - 1.0 < te) {
    // Both texts describe the same failure and differ in which temperature they blame. Within 20 K
    // of the refrigerant's lowest temperature there is little room to lower te, so the condensing
    // one is named. TMin is in kelvin: 223.15 K puts the limit at -30 °C.
    const bool nearLowest = refrig != nullptr && te < refrig->TMin() - ZeroCelsius + 20.0;
    Fail(nearLowest ? trNoop("Condensing temperature less than or very close to evaporating temperature")
                    : trNoop("Evaporating temperature larger than or very close to condensing temperature"),
         Focus, result);
  }
  // With hot gas defrost the other temperatures have to fit around te and tc as well: defrost at
  // least 1 K above te, reduced supply at least 1 K below tc, and main supply at least 0.1 K above
  // tc.
  if (HotGasDefrost()) {
    const double defrost = TemperatureC(oiDefrostTemperature);
    const double reduced = TemperatureC(oiTReducedHotgasSupply);
    const double main = TemperatureC(oiTMainHotGasSupply);
    if (defrost - 1.0 < te)
      Fail(trNoop("Evaporating temperature larger than or very close to defrost temperature"), Focus, result);
    if (reduced + 1.0 > tc)
      Fail(trNoop("Condensing temperature less than or very close to reduced hot gas supply temperature"), Focus,
           result);
    if (main - 0.1 < tc)
      Fail(trNoop("Condensing temperature larger than or very close to main hot gas supply temperature"), Focus,
           result);
  } else {
    // Defrost values are not in use in such a system, so they simply follow te and tc. A later
    // switch to hot gas defrost then starts from values that were derived from the current
    // temperatures.
    SetDefrostDefaults();
  }
  if (FView.TDiscChecked()) {
    const double pc = Saturation(oiTc).PressureValueInSI();
    // The discharge temperature has to lie above the dew point at the condensing pressure, and a
    // blend's tc may be its bubble or middle point, which is lower. Without a refrigerant, or at a
    // pressure from PCK() upwards, tc itself stands in, turned into kelvin.
    const double reference =
        refrig != nullptr && pc < refrig->PCK() ? refrig->TDewP(pc) : tc + ZeroCelsius;
    // The negated form also fails for a NaN, which a plain greater-than test would let through.
    if (!(reference + 0.1 <= In(oiTDisc).ValueInSI()))
      Fail(trNoop("Condensing temperature larger than or very close to discharge temperature"), Focus, result);
  }
  TellFailures();
  return result;
}

// Keeps the chain te, defrost, reduced supply, tc, main supply in rising order, with gaps of 1,
// 0.1, 1 and 0.1 K. The values -10, 10, 15, 35 and 60 pass. A break at the reduced supply or at te
// ends the check, because the later comparisons say little once the defrost temperature itself is
// wrong; the last two are tested independently and may both be reported.
bool TOperatingConditionsPresenter::ValidateDefrostTemperatures(TOpCondInput Focus) {
  bool result = true;
  const double te = TemperatureC(oiTe);
  const double tc = TemperatureC(oiTc);
  const double reduced = TemperatureC(oiTReducedHotgasSupply);
  const double defrost = TemperatureC(oiDefrostTemperature);
  const double main = TemperatureC(oiTMainHotGasSupply);
  if (reduced - 0.1 < defrost) {
    Fail(trNoop("Defrost temperature larger than or very close to reduced hot gas temperature"), Focus, result);
  } else if (te + 1.0 > defrost) {
    Fail(trNoop("Defrost temperature less than or very close to evaporating temperature"), Focus, result);
  } else {
    if (reduced + 1.0 > tc)
      Fail(trNoop("Reduced hot gas supply temperature larger than or very close to condensing temperature"), Focus,
           result);
    if (main - 0.1 < tc)
      Fail(trNoop("Main hot gas supply temperature less than or very close to condensing temperature"), Focus,
           result);
  }
  TellFailures();
  return result;
}

// Replaces the defrost and reduced supply fields with values derived from te and tc. The main
// supply is only ever lowered, to a discharge temperature below it. The reduced supply's box and
// its input kind are both turned to the dew temperature, so that caption and value agree.
void TOperatingConditionsPresenter::SetDefrostDefaults() {
  FView.SetComboIndex(TOpCondCombo::ocReducedHotgasSupply, 0);
  TNumericValueHandler& discharge = In(oiTDisc);
  TNumericValueHandler& main = In(oiTMainHotGasSupply);
  // An empty field holds no temperature to take over.
  if (IsDefined(discharge.ValueInSI()) && IsDefined(main.ValueInSI()) && discharge.ValueInSI() < main.ValueInSI())
    main.SetValueInSI(discharge.ValueInSI());
  const TDefrostDefaults defaults = DefrostDefaultsFor(TemperatureC(oiTe), TemperatureC(oiTc));
  Saturation(oiDefrostTemperature).SetTemperatureInC(defaults.TDefrost);
  Saturation(oiTReducedHotgasSupply).SetSaturationInputType(TSaturationInputType::siTDew);
  Saturation(oiTReducedHotgasSupply).SetTemperatureInC(defaults.TReduced);
}

// ---- events of the widgets ----

void TOperatingConditionsPresenter::InputEntered(TOpCondInput Input) {
  // Remembers the value from before the edit in the handler's stored form, which Restore gives
  // back when a check refuses the new one.
  FEnteredValues[static_cast<std::size_t>(Input)] = In(Input).StoredValue();
}

// If the field was not entered before, there is nothing to go back to and it keeps its present
// value.
void TOperatingConditionsPresenter::Restore(TOpCondInput Input) {
  if (const std::optional<double>& entered = FEnteredValues[static_cast<std::size_t>(Input)])
    In(Input).RestoreStoredValue(*entered);
}

// Each group of fields has its own chain: te, tc and the discharge temperature run the main
// checks, the three defrost fields run the defrost checks. The other inputs have no rule that ties
// them to another field and pass.
bool TOperatingConditionsPresenter::Check(TOpCondInput Input) {
  switch (Input) {
  case oiTe:
  case oiTc:
  case oiTDisc:
    return ValidateTemperatures(Input);
  case oiDefrostTemperature:
  case oiTReducedHotgasSupply:
  case oiTMainHotGasSupply:
    return ValidateDefrostTemperatures(Input);
  default:
    return true;
  }
}

// A refused value is put back and raises no change. After an accepted one the hint comes last,
// because the evaporating and condensing hints read the calculated system, which a listener to the
// change may just have renewed.
void TOperatingConditionsPresenter::InputExited(TOpCondInput Input) {
  if (!Check(Input)) {
    Restore(Input);
    return;
  }
  DoOpCondChanged();
  switch (Input) {
  case oiTe: UpdateEvaporationHint(); break;
  case oiTc: UpdateCondensationHint(); break;
  case oiDefrostTemperature:
  case oiTReducedHotgasSupply: UpdateDefrostHint(Input); break;
  default: break;
  }
}

bool TOperatingConditionsPresenter::InputValidate(TOpCondInput Input) {
  // While the frame sets the reduced hot-gas supply itself it is not checked.
  if (Input == oiTReducedHotgasSupply && FInternalCall)
    return true;
  // The same check as on leaving the field, but without raising a change; a refused value is put
  // back here too.
  const bool valid = Check(Input);
  if (!valid)
    Restore(Input);
  return valid;
}

void TOperatingConditionsPresenter::TDiscClicked(bool Checked) {
  // SetOperatingConditions ticks the box itself with this flag set; reacting then would raise a
  // change while the page is still being filled.
  if (FInternalCall)
    return;
  FView.SetInputEnabled(oiTDisc, Checked);
  DoOpCondChanged();
}

// The position in the box equals the value of TCapacityInputType and also indexes the unit
// families, so the captions, the table and the enumeration have to keep one order. The last
// caption depends on the system: with hot gas defrost the mass flow given is the evaporator's, not
// the line's.
void TOperatingConditionsPresenter::FillCapacityCombo(TCapacityInputType Selected) {
  FView.SetComboItems(TOpCondCombo::ocCapacity,
                      {tr("Cooling capacity:"), tr("Heating capacity:"),
                       HotGasDefrost() ? tr("Mass flow in evaporator:") : tr("Mass flow in line:")});
  FView.SetComboIndex(TOpCondCombo::ocCapacity, static_cast<int>(Selected));
  static constexpr TUnitConvFamilyType Families[] = {TUnitConvFamilyType::ufCoolingCapacity,
                                                     TUnitConvFamilyType::ufHeatingCapacity,
                                                     TUnitConvFamilyType::ufMassFlow};
  In(oiCapacity).SetUnitFamily(Families[static_cast<int>(Selected)]);
  SetCapacityRange(In(oiCapacity));
}

void TOperatingConditionsPresenter::CapacityComboChanged() {
  // Brought into 0 to 2 before it is cast to the basis and used to index the table of families.
  const int entry = std::clamp(FView.ComboIndex(TOpCondCombo::ocCapacity), 0, 2);
  const auto basis = static_cast<TCapacityInputType>(entry);
  static constexpr TUnitConvFamilyType Families[] = {TUnitConvFamilyType::ufCoolingCapacity,
                                                     TUnitConvFamilyType::ufHeatingCapacity,
                                                     TUnitConvFamilyType::ufMassFlow};
  In(oiCapacity).SetUnitFamily(Families[entry]);
  SetCapacityRange(In(oiCapacity));
  TOperatingConditions* c = OpCond();
  if (c == nullptr)
    return;
  c->OneStage().CapacityGivenAs = basis;
  // The number is carried over to the new basis from the calculated system, so that the operating
  // point stays the same. If the system has a Qe of 100 kW and a Qc of 125 kW, choosing the
  // heating capacity shows 125 kW.
  if (const TRefrigerationSystem* system = CalcSystem()) {
    double value = 0.0;
    switch (basis) {
    case TCapacityInputType::citQe: value = system->Qe(); break;
    case TCapacityInputType::citQc: value = system->Qc(); break;
    case TCapacityInputType::citMdotLine: value = HotGasDefrost() ? system->m_evap() : system->MdotLine(); break;
    }
    // Without a calculated value for the new basis the capacity keeps its number rather than
    // becoming zero or the no-result marker.
    if (IsDefined(value) && value > 0.0) {
      // Field and conditions take the same value, so the next GetOperatingConditions finds them in
      // agreement.
      In(oiCapacity).SetValueInSI(value);
      c->OneStage().Capacity = value;
    }
  }
  UpdateCapacityOutputs();
  DoOpCondChanged();
}

// Answers true when the mean-temperature entry was chosen. That entry leaves the input kind alone,
// and its outcome comes back through MeanTemperatureClosed.
bool TOperatingConditionsPresenter::EvaporationComboChanged() {
  if (FInternalCall)
    return false;
  const int entry = FView.ComboIndex(TOpCondCombo::ocEvaporationTP);
  // Read before the input kind changes: it is compared with the kept temperature to tell whether
  // the field held a value the conditions have not taken yet.
  const double shown = TemperatureC(oiTe) + ZeroCelsius;
  if (entry == 0)
    Saturation(oiTe).SetSaturationInputType(TSaturationInputType::siTDew);
  else if (entry == 1)
    Saturation(oiTe).SetSaturationInputType(TSaturationInputType::siPressure);
  // Turned to a pressure, the field shows the one the conditions keep: shown as a temperature
  // meanwhile, it held the pressure worked out from that, beside the one given, and the pressure
  // of a typed temperature lies a few pascals beside the one the conditions took from the
  // temperature read back. The conditions take the kind chosen at once, so that the next reading
  // of them (a preference set and back) finds nothing to change.
  const TOperatingConditions* c = OpCond();
  if (c != nullptr && ShowsTheKeptPoint(c->EvapOpCond().TeDefined(), c->EvapOpCond().Te(), shown))
    ShowKeptSaturationPressure(Saturation(oiTe), c->EvapOpCond().Pe());
  KeepInputKinds();
  // Choosing the mean-temperature entry has not changed a value yet; MeanTemperatureClosed raises
  // the change when one arrives.
  if (c != nullptr && entry != 2)
    DoOpCondChanged();
  return entry == 2;
}

// A temperature that arrives is treated like a typed one: InputExited checks it, and a refused
// value falls back to what InputEntered kept. Without a temperature only the box and the input
// kind are put back.
void TOperatingConditionsPresenter::MeanTemperatureClosed(std::optional<double> TDewK) {
  if (TDewK) {
    Saturation(oiTe).SetTemperatureInC(*TDewK - ZeroCelsius);
    InputExited(oiTe);
  }
  // The box returns to its first entry, and the input shows what that entry says: the dew
  // temperature (a pressure shown under a temperature caption would be misread).
  FInternalCall = true;
  FView.SetComboIndex(TOpCondCombo::ocEvaporationTP, 0);
  Saturation(oiTe).SetSaturationInputType(TSaturationInputType::siTDew);
  FInternalCall = false;
  KeepInputKinds();
}

void TOperatingConditionsPresenter::CondensingComboChanged() {
  ShowCondensingEntry();
  // Turned to a pressure, the field shows the one the conditions keep: the dew pressure of the
  // temperature it held is another one for a blend kept at its bubble or middle point, and the next
  // reading of the conditions (any recalculation) moved the condensing point to it.
  if (const TOperatingConditions* c = OpCond())
    ShowKeptSaturationPressure(Saturation(oiTc), c->CondOpCond().Pc());
  // The kinds are stored first, because the next call may raise a change, and its listeners should
  // find the selection up to date.
  KeepInputKinds();
  KeepCondensingReference();
}

// Applies to blends only, since for another refrigerant the box offers no choice between
// saturation points.
void TOperatingConditionsPresenter::KeepCondensingReference() {
  TOperatingConditions* c = OpCond();
  if (c == nullptr || !FMixture)
    return;
  TTcReference reference = TTcReference::tcrDew;
  switch (CondensingInputType(FMixture, FView.ComboIndex(TOpCondCombo::ocCondensingTP))) {
  case TSaturationInputType::siTMid: reference = TTcReference::tcrMid; break;
  case TSaturationInputType::siTBub: reference = TTcReference::tcrBub; break;
  case TSaturationInputType::siTDew: break;
  case TSaturationInputType::siPressure: return;  // a pressure names no saturation point
  }
  // The blend's saturation point chosen is the one the line keeps at once, at the pressure the
  // field holds: a value refused next, or no calculation before saving, must not leave the
  // reopened line asking for the point it asked for before.
  const double pcBefore = c->CondOpCond().Pc();
  c->CondOpCond().SetTcReference(reference);
  c->CondOpCond().SetTc(TemperatureC(oiTc) + ZeroCelsius);
  // The middle point's temperature and the mean of the two pressures are not each other's
  // inverse: the pressure kept lands a few pascals beside the one the line was calculated at. The
  // line is calculated again, so that the discharge temperature the calculation wrote into the
  // conditions belongs to them, as every later calculation (a preference set and back) finds it.
  if (c->CondOpCond().Pc() != pcBefore)
    DoOpCondChanged();
}

void TOperatingConditionsPresenter::ShowCondensingEntry() {
  Saturation(oiTc).SetSaturationInputType(
      CondensingInputType(FMixture, FView.ComboIndex(TOpCondCombo::ocCondensingTP)));
}

// Stores in the selection which of the four points are asked for as pressures, for ShowInputKinds
// to read back. The condensing entry goes through CondensingInputType because its pressure stands
// at 3 or at 1, so FMixture must already match the box's list.
void TOperatingConditionsPresenter::KeepInputKinds() {
  if (FSelectionLine == nullptr)
    return;
  FSelectionLine->FTeAsPressure = FView.ComboIndex(TOpCondCombo::ocEvaporationTP) == 1;
  FSelectionLine->FTcAsPressure =
      CondensingInputType(FMixture, FView.ComboIndex(TOpCondCombo::ocCondensingTP)) == TSaturationInputType::siPressure;
  FSelectionLine->FDefrostAsPressure = FView.ComboIndex(TOpCondCombo::ocDefrostTemperature) == 1;
  FSelectionLine->FReducedHotgasAsPressure = FView.ComboIndex(TOpCondCombo::ocReducedHotgasSupply) == 1;
}

void TOperatingConditionsPresenter::ShowInputKinds() {
  const TOperatingConditions* c = OpCond();
  if (c == nullptr)
    return;
  // A point the conditions hold as a pressure given is asked for as a pressure whatever the line
  // kept: conditions taken from another selection or from the previous session come without the
  // way their page asked for them, and the temperature shown for such a pressure would replace it
  // at the next reading of the page.
  const TDefrostOpCond& given = c->DefrostOpCond();
  const bool evaporation = FSelectionLine->FTeAsPressure || !c->EvapOpCond().TeDefined();
  FView.SetComboIndex(TOpCondCombo::ocEvaporationTP, evaporation ? 1 : 0);
  Saturation(oiTe).SetSaturationInputType(evaporation ? TSaturationInputType::siPressure : TSaturationInputType::siTDew);
  // A blend's temperature entry is the saturation point the conditions hold the temperature for.
  const int pressure = FMixture ? 3 : 1;
  // Passing 0 as the current entry leaves the choice to the reference alone; whether a pressure is
  // shown is decided separately below.
  const int temperature = FMixture ? CondensingEntryOf(c->CondOpCond().TcReference(), 0) : 0;
  const bool condensing = FSelectionLine->FTcAsPressure || !c->CondOpCond().TcDefined();
  FView.SetComboIndex(TOpCondCombo::ocCondensingTP, condensing ? pressure : temperature);
  ShowCondensingEntry();
  const bool defrost = FSelectionLine->FDefrostAsPressure || !given.TDefrostDefined();
  const bool reduced = FSelectionLine->FReducedHotgasAsPressure || !given.TReducedHotgasSupplyDefined();
  FView.SetComboIndex(TOpCondCombo::ocDefrostTemperature, defrost ? 1 : 0);
  FView.SetComboIndex(TOpCondCombo::ocReducedHotgasSupply, reduced ? 1 : 0);
  ShowDefrostEntries(defrost, reduced);
  // Stores the kinds actually shown, so a point turned to a pressure because the conditions hold
  // one is from now on also marked so in the selection.
  KeepInputKinds();
}

void TOperatingConditionsPresenter::ShowDefrostEntries(bool DefrostAsPressure, bool ReducedAsPressure) {
  Saturation(oiDefrostTemperature)
      .SetSaturationInputType(DefrostAsPressure ? TSaturationInputType::siPressure : TSaturationInputType::siTDew);
  Saturation(oiTReducedHotgasSupply)
      .SetSaturationInputType(ReducedAsPressure ? TSaturationInputType::siPressure : TSaturationInputType::siTDew);
}

// Serves both defrost boxes: a change of either refreshes the kinds of both inputs. It raises no
// change, as only the way the values are shown is different.
void TOperatingConditionsPresenter::DefrostComboChanged() {
  ShowDefrostEntries(FView.ComboIndex(TOpCondCombo::ocDefrostTemperature) == 1,
                     FView.ComboIndex(TOpCondCombo::ocReducedHotgasSupply) == 1);
  // Pressures given are shown as kept, as the evaporating one is.
  if (const TOperatingConditions* c = OpCond()) {
    const TDefrostOpCond& defrost = c->DefrostOpCond();
    if (!defrost.TDefrostDefined())
      ShowKeptSaturationPressure(Saturation(oiDefrostTemperature), defrost.PDefrost());
    if (!defrost.TReducedHotgasSupplyDefined())
      ShowKeptSaturationPressure(Saturation(oiTReducedHotgasSupply), defrost.PReducedHotgasSupply());
  }
  KeepInputKinds();
}

void TOperatingConditionsPresenter::ReducedHotgasComboChanged() { DefrostComboChanged(); }

// ---- further operations ----

void TOperatingConditionsPresenter::SyncOpCond() {
  // The caption also heads the band in the report, where its colon is removed.
  FGroupCaption = tr("Operating conditions (synchronized across application):");
  FSynched = true;
  FView.SetGroupCaption(FGroupCaption);
}

void TOperatingConditionsPresenter::SetFloatSelection(bool FloatSelection) {
  // The view is told every time, but a change is raised only when the choice really differs from
  // the last one.
  FView.ShowFloatSelection(FloatSelection);
  if (FloatSelection != FFloatSelection) {
    FFloatSelection = FloatSelection;
    DoOpCondChanged();
  }
}

// From here on MarkOptional ignores every request to mark an input optional; nothing in this code
// takes the flag back.
void TOperatingConditionsPresenter::SetEvaporatorValveStationApp(bool FloatSelection) {
  SetFloatSelection(FloatSelection);
  FNoneOptional = true;
}

double TOperatingConditionsPresenter::HEvapIn() const {
  const TRefrigerationSystem* system = CalcSystem();
  return system != nullptr ? system->H(7) : 0.0;
}

// ---- the contract ----

void TOperatingConditionsPresenter::GetOperatingConditions(TSystemType SystemType) {
  TOperatingConditions* c = OpCond();
  if (c == nullptr)
    return;
  // A field left empty holds no value: the condition keeps the one it has.
  const auto take = [this](double& Target, TOpCondInput Input) {
    const double value = In(Input).ValueInSI();
    if (IsDefined(value))
      Target = value;
  };
  c->OneStage().CapacityGivenAs =
      static_cast<TCapacityInputType>(std::clamp(FView.ComboIndex(TOpCondCombo::ocCapacity), 0, 2));
  take(c->OneStage().Capacity, oiCapacity);

  // The temperature goes in first and a pressure given then replaces it, unless the pressure that
  // follows from the temperature is already the same. In the reverse order SetTe would put a
  // derived pressure over the one given. A result above 0 from GivenSaturationPressure is what
  // marks the field as a pressure.
  c->EvapOpCond().SetTe(TemperatureC(oiTe) + ZeroCelsius);
  if (const double pe = GivenSaturationPressure(Saturation(oiTe)); pe > 0.0 && pe != c->EvapOpCond().Pe())
    c->EvapOpCond().SetPe(pe);
  // Where the evaporator does not superheat, the number left in the field must not count, so zero
  // is stored in its place.
  if (EvaporatorSuperheats(SystemType))
    take(c->EvapOpCond().DT_sh_evap, oiDTshEvap);
  else
    c->EvapOpCond().DT_sh_evap = 0.0;
  take(c->EvapOpCond().DT_sh_suc, oiDTshSuc);

  // A pressure given names no saturation point: the conditions keep the point they hold the
  // temperature for, and a pressure unchanged leaves the temperature as it was. Read back through
  // the dew temperature of the pressure, a blend kept at its bubble or middle point moved.
  if (const double pc = GivenSaturationPressure(Saturation(oiTc)); pc > 0.0) {
    if (pc != c->CondOpCond().Pc())
      c->CondOpCond().SetPc(pc);
  } else {
    c->CondOpCond().SetTc(TemperatureC(oiTc) + ZeroCelsius);
    // Only a blend's entries name a saturation point. For another refrigerant entry 1 is the
    // pressure, so the reference is left alone.
    if (FMixture) {
      switch (FView.ComboIndex(TOpCondCombo::ocCondensingTP)) {
      case 1: c->CondOpCond().SetTcReference(TTcReference::tcrMid); break;
      case 2: c->CondOpCond().SetTcReference(TTcReference::tcrBub); break;
      default: c->CondOpCond().SetTcReference(TTcReference::tcrDew); break;
      }
    }
  }
  take(c->CondOpCond().DT_sc_cond, oiDTscCond);
  take(c->CondOpCond().DT_sc_liq, oiDTscLiq);

  c->OneStage().UseTdisc = FView.TDiscChecked();
  // Taken whether or not the box is ticked; when it is not, the field shows the value
  // UpdateCalculationResults put there. UseTdisc tells the two cases apart.
  take(c->OneStage().Tdisc, oiTDisc);

  take(c->FloodedOpCond().CirculationRate, oiCirculationRate);
  take(c->FloodedOpCond().DP_pump, oiDPPump);
  take(c->FloodedOpCond().DP_height, oiDPHeight);

  if (HotGasDefrost()) {
    take(c->DefrostOpCond().TMainHotgasSupply, oiTMainHotGasSupply);
    TDefrostOpCond& defrost = c->DefrostOpCond();
    defrost.SetTReducedHotgasSupply(TemperatureC(oiTReducedHotgasSupply) + ZeroCelsius);
    if (const double p = GivenSaturationPressure(Saturation(oiTReducedHotgasSupply));
        p > 0.0 && p != defrost.PReducedHotgasSupply())
      defrost.SetPReducedHotgasSupply(p);
    defrost.SetTDefrost(TemperatureC(oiDefrostTemperature) + ZeroCelsius);
    if (const double p = GivenSaturationPressure(Saturation(oiDefrostTemperature)); p > 0.0 && p != defrost.PDefrost())
      defrost.SetPDefrost(p);
    // With a float valve only the flag is set and ValveDimX keeps its number, so the quality
    // entered earlier is still there when the float choice is dropped.
    if (FFloatSelection) {
      c->DefrostOpCond().ValveDimXZero = true;
    } else {
      c->DefrostOpCond().ValveDimXZero = false;
      take(c->DefrostOpCond().ValveDimX, oiDimQuality);
    }
    take(c->DefrostOpCond().mHotGasFac, oiDefrostCapFactor);
  }
}

// The order of the steps matters. The capacity's unit family is set before its value, the
// refrigerant before the saturation values that are converted with it, and the input kinds before
// the values. Each kept pressure follows its temperature, because setting the temperature alone
// would leave the field with a pressure derived from it.
void TOperatingConditionsPresenter::SetOperatingConditions() {
  TOperatingConditions* c = OpCond();
  if (c == nullptr)
    return;
  FillCapacityCombo(c->OneStage().CapacityGivenAs);
  In(oiCapacity).SetValueInSI(c->OneStage().Capacity);

  SetRefrigerantOfInputs(c->Refrig());
  // The inputs ask for a pressure or a temperature as the selection keeps it (a reopened line as
  // it was saved); a blend's condensing temperature is shown as the saturation point the
  // conditions hold it for.
  ShowInputKinds();
  Saturation(oiTe).SetTemperatureInC(c->EvapOpCond().Te() - ZeroCelsius);
  if (!c->EvapOpCond().TeDefined())
    ShowKeptSaturationPressure(Saturation(oiTe), c->EvapOpCond().Pe());
  In(oiDTshEvap).SetValueInSI(c->EvapOpCond().DT_sh_evap);
  In(oiDTshSuc).SetValueInSI(c->EvapOpCond().DT_sh_suc);
  Saturation(oiTc).SetTemperatureInC(c->CondOpCond().Tc() - ZeroCelsius);
  // Shown as a pressure, the condensing point is the pressure the conditions hold: worked out
  // again from the temperature it would be the dew point's, and a blend's bubble or middle point
  // would come back at another pressure.
  ShowKeptSaturationPressure(Saturation(oiTc), c->CondOpCond().Pc());
  In(oiDTscCond).SetValueInSI(c->CondOpCond().DT_sc_cond);
  In(oiDTscLiq).SetValueInSI(c->CondOpCond().DT_sc_liq);
  In(oiCirculationRate).SetValueInSI(c->FloodedOpCond().CirculationRate);
  In(oiDPPump).SetValueInSI(c->FloodedOpCond().DP_pump);
  In(oiDPHeight).SetValueInSI(c->FloodedOpCond().DP_height);
  In(oiTMainHotGasSupply).SetValueInSI(c->DefrostOpCond().TMainHotgasSupply);
  const TDefrostOpCond& defrost = c->DefrostOpCond();
  Saturation(oiTReducedHotgasSupply).SetTemperatureInC(defrost.TReducedHotgasSupply() - ZeroCelsius);
  if (!defrost.TReducedHotgasSupplyDefined())
    ShowKeptSaturationPressure(Saturation(oiTReducedHotgasSupply), defrost.PReducedHotgasSupply());
  Saturation(oiDefrostTemperature).SetTemperatureInC(defrost.TDefrost() - ZeroCelsius);
  if (!defrost.TDefrostDefined())
    ShowKeptSaturationPressure(Saturation(oiDefrostTemperature), defrost.PDefrost());
  In(oiDimQuality).SetValueInSI(c->DefrostOpCond().ValveDimX);
  In(oiDefrostCapFactor).SetValueInSI(c->DefrostOpCond().mHotGasFac);

  // Keeps TDiscClicked from answering the tick set here as if the user had made it.
  FInternalCall = true;
  FView.SetTDiscChecked(c->OneStage().UseTdisc);
  In(oiTDisc).SetValueInSI(c->OneStage().Tdisc);
  // Set directly, because TDiscClicked, which normally does this, returns early while the flag is
  // set.
  FView.SetInputEnabled(oiTDisc, c->OneStage().UseTdisc);
  const bool floatValve = FSelectionLine->SingleComponentSelectionType == TACComponentSelectionType::stExpansionFloat;
  // For a line with products either the stored flag or the page's own float-valve kind is enough
  // to show the float choice.
  if (FSelectionLine->Count() > 0) {
    SetFloatSelection(c->DefrostOpCond().ValveDimXZero || floatValve);
  } else {
    SetFloatSelection(floatValve);
    // Without a product the page's own kind decides the drain's dimensioning; a flag taken over
    // with the conditions of the selection made before (a station with a float drain) is not the
    // line's, and the next recalculation would write it over behind the engineer's back.
    if (HotGasDefrost())
      c->DefrostOpCond().ValveDimXZero = floatValve;
  }
  FInternalCall = false;

  UpdateHints();
}

// Taking the mark away always works; setting it works only while FNoneOptional is false.
void TOperatingConditionsPresenter::MarkOptional(TOpCondInput Input, bool Optional) {
  if (!Optional)
    FView.SetInputOptional(Input, false);
  else if (!FNoneOptional)
    FView.SetInputOptional(Input, true);
}

// Which inputs are shown depends on the system type passed in, and which are optional depends on
// the line type as well. The three branches after the dry case each name the same seven inputs,
// some as optional and the rest as not, so no mark from an earlier selection is left over. A new
// input of this kind has to be added to all three.
void TOperatingConditionsPresenter::UpdateSelectedLine(TSystemType SystemType) {
  const bool pump = IsPump(SystemType);
  const bool gravity = IsGravity(SystemType);
  FLayout.CirculationRateVisible = pump || gravity;
  FLayout.DPLabelVisible = pump || gravity;
  FLayout.DPPumpVisible = pump;
  FLayout.DPHeightVisible = gravity;
  FLayout.DPCaption = pump ? tr("DP pump:") : tr("Liquid height:");
  if (SystemType == TSystemType::stDry) {
    FLayout.UsefulSuperheatVisible = true;
    FLayout.SuperheatCaption = tr("Additional superheat:");
    // A dry system hides the circulation and pump or height inputs, so only the marks of these
    // four condensing-side inputs have to be cleared.
    for (TOpCondInput input : {oiTc, oiDTscCond, oiDTscLiq, oiTDisc})
      MarkOptional(input, false);
    // ShowHotGasGroup also passes the whole layout to the view. Each way out of this method has to
    // go through it, or the visibility and captions set above would not appear.
    ShowHotGasGroup(false);
    return;
  }
  FLayout.UsefulSuperheatVisible = false;
  FLayout.SuperheatCaption = tr("Superheat before compressor:");
  const TLineType line = LineType();
  if (line == TLineType::ltLiquidFeedLine || line == TLineType::ltWetReturnLine) {
    for (TOpCondInput input : {oiTc, oiDTscCond, oiDTscLiq, oiTDisc})
      MarkOptional(input, true);
    for (TOpCondInput input : {oiCirculationRate, oiDPPump, oiDPHeight})
      MarkOptional(input, false);
  } else if (IsHotGasDefrostSystem(SystemType)) {
    for (TOpCondInput input : {oiDTscCond, oiDTscLiq, oiDPPump, oiDPHeight})
      MarkOptional(input, true);
    for (TOpCondInput input : {oiTc, oiTDisc, oiCirculationRate})
      MarkOptional(input, false);
  } else {
    for (TOpCondInput input : {oiCirculationRate, oiDPPump, oiDPHeight})
      MarkOptional(input, true);
    for (TOpCondInput input : {oiTc, oiDTscCond, oiDTscLiq, oiTDisc})
      MarkOptional(input, false);
  }
  // The system box tells this before the selection takes the system: the group follows the box,
  // or a defrost group stayed on a page switched to a plain system until the page was reopened.
  ShowHotGasGroup(IsHotGasDefrostSystem(SystemType));
}

// Here the system type held by the conditions decides, whereas UpdateSelectedLine passes on the
// type it was given.
void TOperatingConditionsPresenter::UpdateHotGasGroup() { ShowHotGasGroup(HotGasDefrost()); }

void TOperatingConditionsPresenter::ShowHotGasGroup(bool Visible) {
  FLayout.HotGasGroupVisible = Visible;
  if (Visible) {
    // A common defrost line needs neither the defrost temperature nor the dimensioning quality, a
    // single hot gas defrost line needs only the temperature, and other lines need both. The marks
    // are renewed only while the group is shown.
    const TLineType line = LineType();
    MarkOptional(oiDefrostTemperature, line == TLineType::ltCommonHGDefrostLine);
    MarkOptional(oiDimQuality, line == TLineType::ltCommonHGDefrostLine || line == TLineType::ltHGDefrostLine);
  }
  FView.ShowLayout(FLayout);
}

// Replaces the lists only when the kind of refrigerant changes: R404A to R407C leaves the boxes
// alone, as both have a 4 in second place, while R134a to R407C exchanges them. A new number of
// fewer than two characters keeps FMixture as it is, and an empty old number counts as no mixture.
void TOperatingConditionsPresenter::SwitchCombos(const std::string& OldRNum, const std::string& NewRNum) {
  const bool oldMixture = !OldRNum.empty() && IsZeotropicRNumber(OldRNum);
  if (NewRNum.size() > 1)
    FMixture = IsZeotropicRNumber(NewRNum);
  if (oldMixture == FMixture)
    return;
  // Both entries are read before the lists are replaced, since new items may reset the index.
  const int evaporationEntry = FView.ComboIndex(TOpCondCombo::ocEvaporationTP);
  const int condensingEntry = FView.ComboIndex(TOpCondCombo::ocCondensingTP);
  const std::vector<std::string> evaporation = EvaporationEntries(FMixture);
  FView.SetComboItems(TOpCondCombo::ocEvaporationTP, evaporation);
  // The list without a mixture has one entry fewer, so entry 2 of the old list would point past
  // its end.
  FView.SetComboIndex(TOpCondCombo::ocEvaporationTP,
                      std::clamp(evaporationEntry, 0, static_cast<int>(evaporation.size()) - 1));
  FView.SetComboItems(TOpCondCombo::ocCondensingTP, CondensingEntries(FMixture));
  FView.SetComboIndex(TOpCondCombo::ocCondensingTP,
                      CondensingEntryAfterChange(oldMixture, FMixture, condensingEntry, LineType()));
  ShowCondensingEntry();
  FView.WidenComboLists();
}

bool TOperatingConditionsPresenter::UpdateRefrigerant(bool IsTrans, const std::string& OldRNum,
                                                      const std::string& NewRNum, std::string& RefrigErr) {
  TOperatingConditions* c = OpCond();
  if (c == nullptr)
    return false;
  // Read while the fields still have the old refrigerant: a field showing a pressure would
  // otherwise be converted with the new one. The temperatures are what survives the change, and
  // the pressures follow from them.
  TSaturationPair temperatures{TemperatureC(oiTe), TemperatureC(oiTc)};
  // A page given the selection's own refrigerant (on opening it) shows the kinds the selection
  // keeps afterwards; only the engineer's change of refrigerant changes them.
  const bool changing = !SameText(c->Refrigerant(), NewRNum);
  SwitchCombos(OldRNum, NewRNum);

  c->SetRefrigerant(NewRNum);
  if (!c->ValidRefrig()) {
    // Fetched before the old refrigerant is set again, because that call may replace the message.
    RefrigErr = c->Refrig().LastErrStr();
    // The switch was made before the refrigerant was tried, so it is undone with the two numbers
    // exchanged, which also sets FMixture back.
    SwitchCombos(NewRNum, OldRNum);
    c->SetRefrigerant(OldRNum);
    if (changing)
      KeepInputKinds();
    return false;
  }
  if (changing)
    KeepInputKinds();
  SetRefrigerantOfInputs(c->Refrig());

  // The limits are in kelvin and the pair in degrees Celsius. With 5/95 and a TCK of 345.15 K,
  // which is 72 °C, the condensing temperature becomes 71 and the evaporating one stays. The
  // results stand in the fields only; the conditions take them at the next GetOperatingConditions.
  temperatures = BringIntoRefrigerantRange(temperatures, c->Refrig().TMin() - ZeroCelsius,
                                           c->Refrig().TCK() - ZeroCelsius);
  Saturation(oiTe).SetTemperatureInC(temperatures.Te);
  Saturation(oiTc).SetTemperatureInC(temperatures.Tc);
  UpdateHints();
  return true;
}

void TOperatingConditionsPresenter::UpdateCalculationResults() {
  UpdateCapacityOutputs();
  UpdateHints();
  const TOperatingConditions* c = OpCond();
  // With the box ticked the discharge temperature is the engineer's own input, which a result must
  // not overwrite.
  if (c != nullptr && !FView.TDiscChecked())
    In(oiTDisc).SetValueInSI(c->OneStage().Tdisc);
}

// System must not be null; UpdateCapacityOutputs checks that before it calls.
TOpCondOutput TOperatingConditionsPresenter::MassFlowOutput(const TRefrigerationSystem* System) const {
  if (HotGasDefrost())
    return {tr("Mass flow in evaporator:"), TUnitConvFamilyType::ufMassFlow, System->m_evap()};
  return {tr("Mass flow in line:"), TUnitConvFamilyType::ufMassFlow, System->MdotLine()};
}

// Shows the two quantities that were not given: with the heating capacity entered, these are the
// cooling capacity and the mass flow. They are kept in members because the report prints them
// later. Without a calculated system the previous ones remain.
void TOperatingConditionsPresenter::UpdateCapacityOutputs() {
  const TOperatingConditions* c = OpCond();
  const TRefrigerationSystem* system = CalcSystem();
  if (c == nullptr || system == nullptr)
    return;
  const TOpCondOutput cooling{tr("Cooling capacity:"), TUnitConvFamilyType::ufCoolingCapacity, system->Qe()};
  const TOpCondOutput heating{tr("Heating capacity:"), TUnitConvFamilyType::ufHeatingCapacity, system->Qc()};
  switch (c->OneStage().CapacityGivenAs) {
  case TCapacityInputType::citQe:
    FOutput1 = MassFlowOutput(system);
    FOutput2 = heating;
    break;
  case TCapacityInputType::citQc:
    FOutput1 = cooling;
    FOutput2 = MassFlowOutput(system);
    break;
  case TCapacityInputType::citMdotLine:
    FOutput1 = cooling;
    FOutput2 = heating;
    break;
  }
  FView.ShowCapacityOutputs(FOutput1, FOutput2);
  // With hot gas defrost the mass flow among the outputs is the evaporator's, so the line's own
  // flow is shown separately.
  if (HotGasDefrost())
    FView.ShowHotGasMassFlow(system->MdotLine());
}

// ---- hints ----

void TOperatingConditionsPresenter::UpdateHints() {
  UpdateEvaporationHint();
  UpdateCondensationHint();
  UpdateDefrostHint(oiTReducedHotgasSupply);
  UpdateDefrostHint(oiDefrostTemperature);
}

void TOperatingConditionsPresenter::UpdateEvaporationHint() {
  // The hint is built from the calculated system as well as the field; while there is no system,
  // the hint shown before stays.
  if (const TRefrigerationSystem* system = CalcSystem())
    FView.SetInputHint(oiTe, SaturationInputHint(In(oiTe), true, FMixture,
                                                 {system->TDew_e(), system->TBub_e(), system->Tmean_e(), system->P(1)}));
}

void TOperatingConditionsPresenter::UpdateCondensationHint() {
  if (const TRefrigerationSystem* system = CalcSystem())
    FView.SetInputHint(oiTc, SaturationInputHint(In(oiTc), false, FMixture,
                                                 {system->TDew_c(), system->TBub_c(), system->Tmean_c(), system->P(4)}));
}

void TOperatingConditionsPresenter::UpdateDefrostHint(TOpCondInput Input) {
  if (!HotGasDefrost())
    return;
  TSaturationPressureHandler& input = Saturation(Input);
  const double t = input.TemperatureInC() + ZeroCelsius;
  // Dew, bubble and mean all receive the field's single temperature and the mixture flag is passed
  // as false, even for a blend, because these points are taken from the field and not from the
  // calculated system.
  FView.SetInputHint(Input, SaturationInputHint(input, false, false, {t, t, t, input.PressureValueInSI()}));
}

// ---- the report ----

std::string TOperatingConditionsPresenter::CondensingCaptionForReport() {
  if (!FMixture)
    return tr("Condensing temperature:");
  switch (FView.ComboIndex(TOpCondCombo::ocCondensingTP)) {
  case 0: return tr("Condensing dew point temperature:");
  case 1: return tr("Condensing middle point temperature:");
  default: return tr("Condensing bubble point temperature:");
  }
}

void TOperatingConditionsPresenter::AddOperatingConditionsToReport(TSystemType SystemType, TColumnBand& ColumnBand) {
  // The rows are taken from the fields and the last capacity outputs, so the report agrees with
  // what the page shows. The conditions supply the refrigerant's name, and the calculated system
  // the mean temperature and the line's mass flow.
  const TOperatingConditions* c = OpCond();
  if (c == nullptr)
    return;
  TStandardConverters& conv = GetStandardConverters();
  TReportColumnValueList& left = ColumnBand.LeftColumn();
  TReportColumnValueList& right = ColumnBand.RightColumn();
  ColumnBand.Header = RemoveTrailingColon(FGroupCaption);

  AddColumnValue(left, tr("Refrigerant:"), c->Refrigerant(), "");
  const int capacityEntry = std::clamp(FView.ComboIndex(TOpCondCombo::ocCapacity), 0, 2);
  const std::string capacityCaptions[] = {tr("Cooling capacity:"), tr("Heating capacity:"),
                                          HotGasDefrost() ? tr("Mass flow in evaporator:") : tr("Mass flow in line:")};
  AddShownRow(right, capacityCaptions[capacityEntry], In(oiCapacity), In(oiCapacity).UnitStr());
  // Picks the shared converter that matches the output's unit family; anything but the two
  // capacities is a mass flow.
  const auto output = [&conv](const TOpCondOutput& Output) -> TNumericValueHandler& {
    switch (Output.Family) {
    case TUnitConvFamilyType::ufCoolingCapacity: return conv.Qe();
    case TUnitConvFamilyType::ufHeatingCapacity: return conv.Qc();
    default: return conv.mDot();
    }
  };
  AddConvertedRow(left, FOutput1.Caption, output(FOutput1), FOutput1.ValueInSI);
  AddConvertedRow(right, FOutput2.Caption, output(FOutput2), FOutput2.ValueInSI);

  AddConvertedRow(left, FMixture ? tr("Evaporating dew point temperature:") : tr("Evaporating temperature:"), conv.T(),
               TemperatureC(oiTe) + ZeroCelsius);
  AddConvertedRow(left, tr("Evaporating pressure:"), conv.P(), Saturation(oiTe).PressureValueInSI());
  const TRefrigerationSystem* system = CalcSystem();
  if (FMixture)
    AddConvertedRow(left, tr("Evaporating mean temperature:"), conv.T(), system->Tmean_e());
  AddConvertedRow(right, CondensingCaptionForReport(), conv.T(), TemperatureC(oiTc) + ZeroCelsius);
  AddConvertedRow(right, tr("Condensing pressure:"), conv.P(), Saturation(oiTc).PressureValueInSI());

  // A dry system prints its useful superheat, the others their circulation rate with pump pressure
  // or liquid height. For no system or a transcritical one neither group of rows is added.
  if (SystemType == TSystemType::stDry) {
    AddConvertedRow(left, tr("Useful superheat:"), conv.DT(), In(oiDTshEvap).ValueInSI());
    AddConvertedRow(left, FLayout.SuperheatCaption, conv.DT(), In(oiDTshSuc).ValueInSI());
    AddConvertedRow(right, tr("Subcooling:"), conv.DT(), In(oiDTscCond).ValueInSI());
    AddConvertedRow(right, tr("Additional subcooling:"), conv.DT(), In(oiDTscLiq).ValueInSI());
    AddConvertedRow(left, tr("Discharge temperature:"), conv.T(), In(oiTDisc).ValueInSI());
  } else if (SystemType != TSystemType::stNone && SystemType != TSystemType::stTranscritical) {
    AddConvertedRow(left, FLayout.SuperheatCaption, conv.DT(), In(oiDTshSuc).ValueInSI());
    AddShownRow(left, tr("Circulation rate:"), In(oiCirculationRate), "-");
    if (IsPump(SystemType))
      AddConvertedRow(left, tr("DP pump:"), conv.DP(), In(oiDPPump).ValueInSI());
    else
      AddConvertedRow(left, tr("Liquid height:"), conv.L(), In(oiDPHeight).ValueInSI());
    AddConvertedRow(right, tr("Subcooling:"), conv.DT(), In(oiDTscCond).ValueInSI());
    AddConvertedRow(right, tr("Additional subcooling:"), conv.DT(), In(oiDTscLiq).ValueInSI());
    AddConvertedRow(right, tr("Discharge temperature:"), conv.T(), In(oiTDisc).ValueInSI());
  }
  if (IsHotGasDefrostSystem(SystemType)) {
    AddConvertedRow(left, tr("Mass flow in line:"), conv.mDot(), system->MdotLine());
    AddShownRow(right, tr("Defrost capacity factor:"), In(oiDefrostCapFactor), "-");
    AddConvertedRow(left, tr("Hot gas defrost temperature:"), conv.T(), TemperatureC(oiDefrostTemperature) + ZeroCelsius);
    AddConvertedRow(left, tr("Hot gas defrost pressure:"), conv.P(), Saturation(oiDefrostTemperature).PressureValueInSI());
    // The quality matters to the drain line alone. With a float valve it is read from a separate
    // input, so the number left in the ordinary quality field is not printed.
    if (LineType() == TLineType::ltHGDefrostDrainLine)
      AddShownRow(right, tr("Dimensioning quality:"), In(FFloatSelection ? oiDimQuality0 : oiDimQuality), "-");
  }
}

} // namespace fp
