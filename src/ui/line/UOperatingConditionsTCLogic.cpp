/*
 * Keeps the inputs of a transcritical CO2 booster page and the operating conditions of the chosen
 * selection line in step, and refuses values that contradict each other. SetSelectionLine binds
 * the line, SetOperatingConditions fills the inputs from its conditions, and
 * GetOperatingConditions reads them back. Between the two, InputEntered remembers a value and
 * InputExited checks it, putting the remembered value back on refusal and raising OnOpCondChanged
 * on success. FInternalCall is set while the inputs are being filled, so that half-filled inputs
 * are not reported as a change. Without a selection line the transfers, the hints and the report
 * do nothing.
 */
#include "ui/line/UOperatingConditionsTCLogic.h"

#include <array>

#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "model/UUserInteraction.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UNumericSolvers.h"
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

// The lowest LT evaporating temperature the frame accepts, a little above the triple point of CO2.
constexpr double LowestTeLT = -55.6;
// The highest receiver temperature, just below the critical temperature of CO2.
constexpr double HighestReceiverTemperature = 30.04;

using enum TTCInput;

// Names the inputs that have a saturation handler behind them. UpdateHint relies on this test
// before it treats an input as one of the three.
bool IsSaturationInput(TTCInput Input) {
  return Input == tiTeLT || Input == tiTeMT || Input == tiTIntermediate;
}

// Which of the LT, MT and receiver points the conditions hold as a pressure given, in the order
// of their boxes.
std::array<bool, 3> PressuresGiven(const TOperatingConditions& C) {
  // A point counts as given by pressure when its temperature is not defined. The order is that of
  // TTCCombo, so a combo cast to an index finds its own point.
  return {!C.TCEvapOpCond_LT().TeDefined(), !C.TCEvapOpCond_MT().TeDefined(), !C.TCHPOpCond().TIntermediateDefined()};
}

} // namespace

// Borrows the conditions for the calculation: outlet temperature and optimum flag are replaced,
// Pgc() is read, and all three values are put back. The old pressure is saved through StoredPgc()
// because Pgc() answers with the optimum while PgcOpt is set, and that would then be written over
// the pressure kept.
double OptimumGasCoolerPressureFor(TTCHighPressureOpCond& HighPressure, double Tgco) {
  const double storedTgco = HighPressure.Tgco;
  const double storedPgc = HighPressure.StoredPgc();
  const bool storedOpt = HighPressure.PgcOpt;
  HighPressure.Tgco = Tgco;
  HighPressure.PgcOpt = true;
  const double optimum = HighPressure.Pgc();
  HighPressure.SetPgc(storedPgc);
  HighPressure.PgcOpt = storedOpt;
  HighPressure.Tgco = storedTgco;
  return optimum;
}

std::string OutletTemperatureCaption(TLineType LineType) {
  // A range test on the enumeration: each line type declared between these two gets the minimum
  // caption, so the order of TLineType matters here.
  if (LineType >= TLineType::ltTCDischargeLine && LineType <= TLineType::ltTCIntHPValveOutLine)
    return tr("Min outlet temperature:");
  if (LineType == TLineType::ltTCBypassLine)
    return tr("Max outlet temperature:");
  return tr("Outlet temperature:");
}

TTCOperatingConditionsPresenter::TTCOperatingConditionsPresenter(ITCOperatingConditionsView& View)
    : FView(View), FOutletCaption(tr("Outlet temperature:")) {}

TSaturationPressureHandler& TTCOperatingConditionsPresenter::Saturation(TTCInput Input) {
  // The cast is unchecked, so Input must be tiTeLT, tiTeMT or tiTIntermediate; any other input has
  // no saturation handler to cast to.
  return static_cast<TSaturationPressureHandler&>(FView.Input(Input));
}

TOperatingConditions* TTCOperatingConditionsPresenter::OpCond() const {
  // Null as long as no line is selected, which callers test before they touch the conditions.
  return FSelectionLine != nullptr ? &FSelectionLine->OperatingConditions() : nullptr;
}

TRefrigerationSystem* TTCOperatingConditionsPresenter::CalcSystem() const {
  return CalculationSystem(FSelectionLine);
}

void TTCOperatingConditionsPresenter::DoOpCondChanged() {
  if (OnOpCondChanged)
    OnOpCondChanged();
}

// Returns false in every case, so a check can refuse with a single return statement. Message
// arrives untranslated, marked with trNoop, and is translated here.
bool TTCOperatingConditionsPresenter::Fail(const char* Message, TTCInput Focus) {
  UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), tr(Message));
  FView.FocusInput(Focus);
  return false;
}

bool TTCOperatingConditionsPresenter::RaiseValidate(const TValidateEvent& Event, double Value, TTCInput Focus) {
  // Starts as accepted: with no handler attached, or one that leaves the result alone, the value
  // passes. On refusal only the focus moves, since the handler has shown its own message.
  bool result = true;
  if (Event)
    Event(Value, result);
  if (!result)
    FView.FocusInput(Focus);
  return result;
}

void TTCOperatingConditionsPresenter::SetSelectionLine(TACSelectionLine* Value) {
  // Only the refrigerant of the inputs follows the new line here; their values stay until
  // SetOperatingConditions runs. With null the inputs keep the refrigerant they had.
  FSelectionLine = Value;
  if (Value != nullptr)
    SetRefrigerantOfInputs(Value->OperatingConditions().Refrig());
}

void TTCOperatingConditionsPresenter::SetRefrigerantOfInputs(TRefrigWrapper& Refrigerant) {
  for (TTCInput input : {tiTeLT, tiTeMT, tiTIntermediate})
    Saturation(input).SetRefrigerant(&Refrigerant);
  for (TTCInput input : {tiTDiscLT, tiTDiscMT, tiTgco})
    SetRefrigerantTemperatureRange(In(input), &Refrigerant);
}

double TTCOperatingConditionsPresenter::MaxDP() {
  // Reads the pressure box itself, which also holds the optimum while that is chosen, because
  // InputExited and CheckClicked write it there. For example 9,000,000 Pa over an LT pressure of
  // 1,400,000 Pa gives 7,600,000 Pa.
  return In(tiPgc).ValueInSI() - Saturation(tiTeLT).PressureValueInSI();
}

double TTCOperatingConditionsPresenter::GasCoolerPressure() {
  // The optimum is worked out for the temperature in the box, which the conditions may not have
  // taken yet. Without a selection line there is nothing to work it out from, and the pressure box
  // answers instead.
  TOperatingConditions* c = OpCond();
  if (c != nullptr && FView.Checked(TTCCheck::tcOptimalPgc))
    return OptimumGasCoolerPressureFor(c->TCHPOpCond(), In(tiTgco).ValueInSI());
  return In(tiPgc).ValueInSI();
}

// ---- the checks ----

bool TTCOperatingConditionsPresenter::ValidateTeLT() {
  const double teLT = Saturation(tiTeLT).TemperatureInC();
  const double teMT = Saturation(tiTeMT).TemperatureInC();
  if (teLT <= LowestTeLT)
    return Fail(trNoop("LT evaporation temperature less than or very close to triple point"), tiTeLT);
  // A gap of exactly 1 K passes: with MT at -8 °C, LT at -9 °C is accepted and -8.9 °C is refused.
  if (teLT > teMT - 1.0)
    return Fail(trNoop("LT evaporation temperature larger than or very close to MT evaporation temperature"), tiTeLT);
  return true;
}

bool TTCOperatingConditionsPresenter::ValidateTeMT() {
  const double teLT = Saturation(tiTeLT).TemperatureInC();
  const double teMT = Saturation(tiTeMT).TemperatureInC();
  const double receiver = Saturation(tiTIntermediate).TemperatureInC();
  // MT must lie more than 1 K above LT: with LT at -30 °C, -29 °C is refused and -28.9 °C passes.
  // Towards the receiver a gap of exactly 1 K is enough: with the receiver at 5 °C, 4 °C passes
  // and 4.1 °C is refused.
  if (teLT + 1.0 >= teMT)
    return Fail(trNoop("MT evaporation temperature less than or very close to LT evaporation temperature"), tiTeMT);
  if (teMT > receiver - 1.0)
    return Fail(trNoop("MT evaporation temperature larger than or very close to receiver temperature"), tiTeMT);
  return RaiseValidate(OnValidateTeMT, teMT, tiTeMT);
}

bool TTCOperatingConditionsPresenter::ValidateReceiver() {
  const double teMT = Saturation(tiTeMT).TemperatureInC();
  TSaturationPressureHandler& input = Saturation(tiTIntermediate);
  const double receiver = input.TemperatureInC();
  // With MT at -8 °C the receiver is refused at -7 °C and accepted from just above it.
  if (teMT + 1.0 >= receiver)
    return Fail(trNoop("Receiver temperature less than or very close to MT evaporation temperature"), tiTIntermediate);
  if (receiver > HighestReceiverTemperature)
    return Fail(trNoop("Receiver temperature larger than or very close to critical point"), tiTIntermediate);
  // The screen's check is raised before the pressure margin is tested, so its handler can accept a
  // temperature that is still refused below.
  if (!RaiseValidate(OnValidateTInterm, receiver, tiTIntermediate))
    return false;
  // Closer than 5 bar to the critical pressure the receiver holds no stable liquid to feed the
  // evaporators; the engineer is told why the value is refused.
  TRefrigWrapper* refrig = input.Refrigerant();
  // With a critical pressure of 7,377,200 Pa, a receiver pressure of 6,877,200 Pa or more is
  // refused. Written as a negated "less than" so that a pressure that is not a number is refused
  // too.
  if (refrig != nullptr && !(input.PressureValueInSI() < refrig->PCK() - ReceiverCriticalMargin))
    return Fail(trNoop("Receiver pressure larger than or very close to critical pressure"), tiTIntermediate);
  return true;
}

bool TTCOperatingConditionsPresenter::ValidateTgco() {
  // Without a refrigerant no property can be worked out: the value passes and OnValidateTgco is
  // not raised.
  TRefrigWrapper* refrig = Saturation(tiTIntermediate).Refrigerant();
  if (refrig == nullptr)
    return true;
  const double tgco = In(tiTgco).ValueInSI();
  const double p = GasCoolerPressure();
  // Receiver temperature in K. The name hides the translation function tr inside this method, so
  // messages must go through Fail, which translates them.
  const double tr = Saturation(tiTIntermediate).TemperatureInC() + ZeroCelsius;
  // Above the critical pressure there is no saturation temperature to compare with, so the limits
  // come from the expansion into the receiver, which keeps the enthalpy. The outlet enthalpy must
  // fall between saturated liquid and saturated vapour at receiver temperature; TPH turns those
  // two enthalpies into outlet temperatures at p. If they were 290 K and 330 K, outlets from 290.5
  // K to 329.5 K would pass.
  if (p > CO2CriticalPressure) {
    const double hL = refrig->HBubT(tr);
    const double hV = refrig->HDewT(tr);
    if (tgco < refrig->TPH(p, hL) + 0.5)
      return Fail(trNoop("Gas cooler out temperature is too low (expansion ends in liquid area)"), tiTgco);
    if (tgco > refrig->TPH(p, hV) - 0.5)
      return Fail(trNoop("Gas cooler out temperature is too high (expansion ends in gas area)"), tiTgco);
  } else {
    // At or below the critical pressure, which itself belongs to this branch, the CO2 condenses.
    // The outlet must then be at least 0.01 K warmer than the receiver and at least 0.01 K colder
    // than the bubble point at the gas cooler pressure.
    if (tr + 0.01 > tgco)
      return Fail(trNoop("Gas cooler out temperature is less than or very close to receiver temperature"), tiTgco);
    if (tgco > refrig->TBubP(p) - 0.01)
      return Fail(trNoop("Gas cooler out temperature is larger than or very close to saturated gas cooler temperature"),
                  tiTgco);
  }
  return RaiseValidate(OnValidateTgco, tgco, tiTgco);
}

bool TTCOperatingConditionsPresenter::ValidatePgc() {
  const double p = In(tiPgc).ValueInSI();
  // The limit itself is still accepted. At the lower end, a receiver at 3,500,000 Pa makes
  // 3,500,100 Pa the lowest pressure that passes.
  if (p > MaxGasCoolerPressure)
    return Fail(trNoop("Gas cooler pressure is larger than allowed"), tiPgc);
  if (p < Saturation(tiTIntermediate).PressureValueInSI() + 100.0)
    return Fail(trNoop("Gas cooler pressure is less than or very close to receiver pressure"), tiPgc);
  return RaiseValidate(OnValidatePgc, p, tiPgc);
}

bool TTCOperatingConditionsPresenter::ValidateTDiscLT() {
  const double teMT = Saturation(tiTeMT).TemperatureInC();
  // The LT compressors of a booster discharge at the MT level, so their discharge gas must be at
  // least 0.1 K warmer than the MT evaporating temperature. MT at -8 °C, or 265.15 K, asks for
  // about 265.25 K. The negated comparison also refuses a value that is not a number.
  if (!(teMT + ZeroCelsius + 0.1 <= In(tiTDiscLT).ValueInSI()))
    return Fail(trNoop("Discharge temperature to low"), tiTDiscLT);
  return true;
}

bool TTCOperatingConditionsPresenter::ValidateTDiscMT() {
  const double p = In(tiPgc).ValueInSI();
  // The discharge gas must be warmer than what it is cooled to. Above the critical pressure that
  // is the outlet temperature; at or below it the dew point at the gas cooler pressure is the
  // reference, if a refrigerant is there to give it.
  double reference = In(tiTgco).ValueInSI();
  if (p <= CO2CriticalPressure)
    if (TRefrigWrapper* refrig = Saturation(tiTIntermediate).Refrigerant())
      reference = refrig->TDewP(p);
  if (!(reference + 0.1 <= In(tiTDiscMT).ValueInSI()))
    return Fail(trNoop("Discharge temperature to low"), tiTDiscMT);
  return true;
}

// ---- events of the widgets ----

void TTCOperatingConditionsPresenter::InputEntered(TTCInput Input) {
  // The enumeration value is the index, so TCInputCount has to grow with TTCInput.
  FEnteredValues[static_cast<std::size_t>(Input)] = In(Input).StoredValue();
}

void TTCOperatingConditionsPresenter::Restore(TTCInput Input) {
  // An input that was never entered has nothing remembered and keeps its present value. The
  // remembered value is not cleared, so a second refusal goes back to the same one.
  if (const std::optional<double>& entered = FEnteredValues[static_cast<std::size_t>(Input)])
    In(Input).RestoreStoredValue(*entered);
}

bool TTCOperatingConditionsPresenter::InputValidate(TTCInput Input) {
  // The check has to come before the restoring, because it reads the refused value from the input.
  const bool valid = Check(Input);
  if (!valid)
    Restore(Input);
  return valid;
}

bool TTCOperatingConditionsPresenter::Check(TTCInput Input) {
  switch (Input) {
  case tiTeLT: return ValidateTeLT();
  case tiTeMT: return ValidateTeMT();
  case tiTIntermediate: return ValidateReceiver();
  case tiTgco: return ValidateTgco();
  case tiPgc: return ValidatePgc();
  case tiTDiscLT: return ValidateTDiscLT();
  case tiTDiscMT: return ValidateTDiscMT();
  default: return true;
  }
}

void TTCOperatingConditionsPresenter::InputExited(TTCInput Input) {
  if (!InputValidate(Input))
    return;
  // A new outlet temperature moves the optimum. The pressure box is updated before the change is
  // raised, so that a handler reading the page finds a matching pair.
  if (Input == tiTgco && FView.Checked(TTCCheck::tcOptimalPgc))
    In(tiPgc).SetValueInSI(GasCoolerPressure());
  DoOpCondChanged();
  // The hint is built from the conditions and not from the input, so it waits until the handlers
  // of the change have had their chance to update them.
  if (IsSaturationInput(Input))
    UpdateHint(Input);
}

void TTCOperatingConditionsPresenter::ComboChanged(TTCCombo Combo) {
  // In the order of TTCCombo, whose value is the index.
  static constexpr TTCInput Inputs[] = {tiTeLT, tiTeMT, tiTIntermediate};
  const bool pressure = FView.ComboIndex(Combo) == 1;
  TSaturationPressureHandler& field = Saturation(Inputs[static_cast<int>(Combo)]);
  field.SetSaturationInputType(pressure ? TSaturationInputType::siPressure : TSaturationInputType::siTDew);
  // The field shows the pressure the conditions keep where that pressure counts: turned back to a
  // pressure given, since shown as a temperature meanwhile it held the pressure worked out from
  // that; and turned to a pressure by the user, since the pressure of a typed temperature, worked
  // out by the field, lies a few pascals beside the one the conditions took from the temperature
  // read back.
  TOperatingConditions* c = OpCond();
  if (c != nullptr) {
    const int i = static_cast<int>(Combo);
    const double kept[] = {c->TCEvapOpCond_LT().Pe(), c->TCEvapOpCond_MT().Pe(), c->TCHPOpCond().PIntermediate()};
    if (PressuresGiven(*c)[static_cast<std::size_t>(i)] || (pressure && !FInternalCall))
      ShowKeptSaturationPressure(field, kept[i]);
  }
  // The selection keeps the choice, so that it is saved.
  if (FSelectionLine != nullptr)
    FSelectionLine->FTCAsPressure[static_cast<std::size_t>(Combo)] = pressure;
  // While SetOperatingConditions fills the page, a change raised here could have inputs read back
  // that are not yet filled.
  if (FInternalCall || c == nullptr)
    return;
  // The conditions take the kind chosen at once, so that the next reading of them (a preference
  // set and back) finds nothing to change.
  DoOpCondChanged();
}

void TTCOperatingConditionsPresenter::CheckClicked(TTCCheck Check) {
  if (FInternalCall)
    return;
  const bool checked = FView.Checked(Check);
  switch (Check) {
  case TTCCheck::tcOptimalPgc:
    // The box is closed while the optimum fills it. When the optimum is given up, the box opens
    // with the last optimum still in it as the starting value.
    FView.SetInputEnabled(tiPgc, !checked);
    if (TOperatingConditions* c = OpCond())
      c->TCHPOpCond().PgcOpt = checked;
    if (checked)
      In(tiPgc).SetValueInSI(GasCoolerPressure());
    break;
  // Only the access to the box changes here; UseTdisc_LT, like its MT counterpart, is taken over
  // by GetOperatingConditions.
  case TTCCheck::tcSetTDiscLT:
    FView.SetInputEnabled(tiTDiscLT, checked);
    break;
  case TTCCheck::tcSetTDiscMT:
    FView.SetInputEnabled(tiTDiscMT, checked);
    break;
  }
  DoOpCondChanged();
}

// ---- the contract ----

void TTCOperatingConditionsPresenter::GetOperatingConditions() {
  TOperatingConditions* c = OpCond();
  if (c == nullptr)
    return;
  // A field left empty holds no value: the condition keeps the one it has.
  const auto take = [this](double& Target, TTCInput Input) {
    const double value = In(Input).ValueInSI();
    if (IsDefined(value))
      Target = value;
  };
  take(c->TwoStage().Qe_LT, tiQeLT);
  take(c->TwoStage().Qe_MT, tiQeMT);
  take(c->TwoStage().Qe_AC, tiQeAC);
  // A pressure given is kept as given, as on the page of an ordinary system.
  const auto keepGiven = [this](TTCInput Input, double Kept, auto SetP) {
    // A result of zero or below means there is no given pressure to keep, and the temperature set
    // just before stands. A pressure equal to the one held is not set again.
    if (const double p = GivenSaturationPressure(Saturation(Input)); p > 0.0 && p != Kept)
      SetP(p);
  };
  TEvaporatorOpCond& lt = c->TCEvapOpCond_LT();
  TEvaporatorOpCond& mt = c->TCEvapOpCond_MT();
  TTCHighPressureOpCond& hp = c->TCHPOpCond();
  // For each of the three points the temperature goes in first and a given pressure second. In the
  // reverse order the temperature worked out from that pressure would have the last word and
  // replace it.
  lt.SetTe(Saturation(tiTeLT).TemperatureInC() + ZeroCelsius);
  keepGiven(tiTeLT, lt.Pe(), [&lt](double P) { lt.SetPe(P); });
  take(c->TCEvapOpCond_LT().DT_sh_evap, tiDTshEvapLT);
  take(c->TCEvapOpCond_LT().DT_sh_suc, tiDTshSucLT);
  take(c->TCEvapOpCond_LT().EtaHX, tiEtaHXLT);
  hp.SetTIntermediate(Saturation(tiTIntermediate).TemperatureInC() + ZeroCelsius);
  keepGiven(tiTIntermediate, hp.PIntermediate(), [&hp](double P) { hp.SetPIntermediate(P); });
  take(c->TCHPOpCond().DTscIntermediate, tiDTscInterm);
  mt.SetTe(Saturation(tiTeMT).TemperatureInC() + ZeroCelsius);
  keepGiven(tiTeMT, mt.Pe(), [&mt](double P) { mt.SetPe(P); });
  take(c->TCEvapOpCond_MT().DT_sh_evap, tiDTshEvapMT);
  take(c->TCEvapOpCond_MT().DT_sh_suc, tiDTshSucMT);
  c->TCHPOpCond().PgcOpt = FView.Checked(TTCCheck::tcOptimalPgc);
  // While the optimum is chosen the box shows a worked-out pressure. Writing it back would
  // overwrite the pressure the conditions store for when the optimum is given up.
  if (!c->TCHPOpCond().PgcOpt && IsDefined(In(tiPgc).ValueInSI()))
    c->TCHPOpCond().SetPgc(In(tiPgc).ValueInSI());
  take(c->TCHPOpCond().Tgco, tiTgco);
  c->TwoStage().UseTdisc_MT = FView.Checked(TTCCheck::tcSetTDiscMT);
  // Taken over even when the box is not ticked; the flag set before it tells whether the value was
  // asked for.
  take(c->TwoStage().Tdisc_MT, tiTDiscMT);
  c->TwoStage().UseTdisc_LT = FView.Checked(TTCCheck::tcSetTDiscLT);
  take(c->TwoStage().Tdisc_LT, tiTDiscLT);
  take(c->TCHPOpCond().DTgco, tiDTgco);
}

void TTCOperatingConditionsPresenter::SetOperatingConditions() {
  TOperatingConditions* c = OpCond();
  if (c == nullptr)
    return;
  // Holds back the change event of the ComboChanged calls below, and must be cleared again once
  // the inputs are filled.
  FInternalCall = true;
  In(tiQeLT).SetValueInSI(c->TwoStage().Qe_LT);
  In(tiQeMT).SetValueInSI(c->TwoStage().Qe_MT);
  In(tiQeAC).SetValueInSI(c->TwoStage().Qe_AC);

  // Comes before the saturation values, because those inputs convert between temperature and
  // pressure with this refrigerant.
  SetRefrigerantOfInputs(c->Refrig());
  // The inputs ask for a pressure or a temperature as the selection keeps it (a reopened line as
  // it was saved), and for a pressure wherever the conditions hold one given: conditions taken
  // from another selection or from the previous session come without the way their page asked
  // for them, and the temperature shown for such a pressure would replace it at the next reading
  // of the page.
  const std::array<bool, 3> given = PressuresGiven(*c);
  for (TTCCombo combo : {TTCCombo::tcEvaporationLT, TTCCombo::tcEvaporationMT, TTCCombo::tcIntermediate}) {
    const auto i = static_cast<std::size_t>(combo);
    FView.SetComboIndex(combo, FSelectionLine->FTCAsPressure[i] || given[i] ? 1 : 0);
    // Called by hand, since setting the index through the view raises no event; without it the
    // input would go on working in its former kind.
    ComboChanged(combo);
  }
  Saturation(tiTeLT).SetTemperatureInC(c->TCEvapOpCond_LT().Te() - ZeroCelsius);
  // The temperature alone would make the input show a pressure worked out from it. Where the
  // conditions hold a given pressure, that one is put in afterwards, and the same goes for the
  // receiver and MT below.
  if (!c->TCEvapOpCond_LT().TeDefined())
    ShowKeptSaturationPressure(Saturation(tiTeLT), c->TCEvapOpCond_LT().Pe());
  In(tiDTshEvapLT).SetValueInSI(c->TCEvapOpCond_LT().DT_sh_evap);
  In(tiDTshSucLT).SetValueInSI(c->TCEvapOpCond_LT().DT_sh_suc);
  In(tiEtaHXLT).SetValueInSI(c->TCEvapOpCond_LT().EtaHX);
  Saturation(tiTIntermediate).SetTemperatureInC(c->TCHPOpCond().TIntermediate() - ZeroCelsius);
  if (!c->TCHPOpCond().TIntermediateDefined())
    ShowKeptSaturationPressure(Saturation(tiTIntermediate), c->TCHPOpCond().PIntermediate());
  In(tiDTscInterm).SetValueInSI(c->TCHPOpCond().DTscIntermediate);
  Saturation(tiTeMT).SetTemperatureInC(c->TCEvapOpCond_MT().Te() - ZeroCelsius);
  if (!c->TCEvapOpCond_MT().TeDefined())
    ShowKeptSaturationPressure(Saturation(tiTeMT), c->TCEvapOpCond_MT().Pe());
  In(tiDTshEvapMT).SetValueInSI(c->TCEvapOpCond_MT().DT_sh_evap);
  In(tiDTshSucMT).SetValueInSI(c->TCEvapOpCond_MT().DT_sh_suc);

  FView.SetChecked(TTCCheck::tcOptimalPgc, c->TCHPOpCond().PgcOpt);
  FView.SetInputEnabled(tiPgc, !c->TCHPOpCond().PgcOpt);
  // Pgc() gives the optimum while PgcOpt is set, so the closed box shows the pressure in use.
  In(tiPgc).SetValueInSI(c->TCHPOpCond().Pgc());
  In(tiTgco).SetValueInSI(c->TCHPOpCond().Tgco);

  FView.SetChecked(TTCCheck::tcSetTDiscLT, c->TwoStage().UseTdisc_LT);
  FView.SetInputEnabled(tiTDiscLT, c->TwoStage().UseTdisc_LT);
  In(tiTDiscLT).SetValueInSI(c->TwoStage().Tdisc_LT);
  FView.SetChecked(TTCCheck::tcSetTDiscMT, c->TwoStage().UseTdisc_MT);
  FView.SetInputEnabled(tiTDiscMT, c->TwoStage().UseTdisc_MT);
  In(tiTDiscMT).SetValueInSI(c->TwoStage().Tdisc_MT);
  In(tiDTgco).SetValueInSI(c->TCHPOpCond().DTgco);
  FInternalCall = false;

  FView.ShowEjectorVariant(c->TCHPOpCond().SystemVariant == TTCSystemVariant::svHPEjector);
  UpdateSelectedLine();
  UpdateHints();
}

void TTCOperatingConditionsPresenter::UpdateSelectedLine() {
  // The caption is kept as well as shown, because the report prints the outlet temperature under
  // the same words.
  FOutletCaption =
      OutletTemperatureCaption(FSelectionLine != nullptr ? FSelectionLine->Line().LineType() : TLineType::ltNone);
  FView.SetOutletCaption(FOutletCaption);
}

bool TTCOperatingConditionsPresenter::UpdateRefrigerant(std::string& RefrigErr) {
  RefrigErr.clear();
  TOperatingConditions* c = OpCond();
  if (c == nullptr)
    return true;
  c->SetRefrigerant("R744");
  // The refrigerant is fetched again after the change, so that inputs and ranges follow the one
  // the conditions now use.
  SetRefrigerantOfInputs(c->Refrig());
  UpdateHints();
  return true;
}

void TTCOperatingConditionsPresenter::UpdateCalculationResults() {
  const TOperatingConditions* c = OpCond();
  if (c == nullptr)
    return;
  const TRefrigerationSystem& system = FSelectionLine->RefrigerationSystem();
  // Both results are kept for the report, which prints these and does not ask the system again.
  FQc = system.Qc();
  FMdotLine = system.MdotLine();
  FView.ShowOutputs(FQc, FMdotLine);
  // An unticked discharge temperature is a result and follows the calculation. A ticked one is the
  // engineer's own input and must not be overwritten.
  if (!FView.Checked(TTCCheck::tcSetTDiscLT))
    In(tiTDiscLT).SetValueInSI(c->TwoStage().Tdisc_LT);
  if (!FView.Checked(TTCCheck::tcSetTDiscMT))
    In(tiTDiscMT).SetValueInSI(c->TwoStage().Tdisc_MT);
}

void TTCOperatingConditionsPresenter::UpdateHint(TTCInput Input) {
  const TOperatingConditions* c = OpCond();
  const TRefrigerationSystem* system = CalcSystem();
  if (c == nullptr || system == nullptr || !IsSaturationInput(Input))
    return;
  double t = 0.0;
  double p = 0.0;
  switch (Input) {
  case tiTeLT:
    t = c->TCEvapOpCond_LT().Te();
    p = c->TCEvapOpCond_LT().Pe();
    break;
  case tiTeMT:
    t = c->TCEvapOpCond_MT().Te();
    p = c->TCEvapOpCond_MT().Pe();
    break;
  default:
    // The receiver point is read from the calculation system's conditions, whereas the two
    // evaporators above come from the selection line's own.
    t = system->OperatingConditions().TCHPOpCond().TIntermediate();
    p = system->OperatingConditions().TCHPOpCond().PIntermediate();
    break;
  }
  // CO2 is a single substance and changes phase without glide, so one temperature fills all three
  // places.
  FView.SetInputHint(Input, SaturationInputHint(In(Input), Input != tiTIntermediate, false, {t, t, t, p}));
}

void TTCOperatingConditionsPresenter::UpdateHints() {
  for (TTCInput input : {tiTeLT, tiTeMT, tiTIntermediate})
    UpdateHint(input);
}

void TTCOperatingConditionsPresenter::AddOperatingConditionsToReport(TColumnBand& ColumnBand) {
  if (OpCond() == nullptr)
    return;
  TStandardConverters& conv = GetStandardConverters();
  TReportColumnValueList& left = ColumnBand.LeftColumn();
  TReportColumnValueList& right = ColumnBand.RightColumn();
  ColumnBand.Header = RemoveTrailingColon(tr("Operating conditions:"));
  // The values are taken from the inputs, so the report shows what stands on the page. Saturation
  // inputs answer in °C, while the temperature converter gets K as for the other rows.
  const auto temperature = [this](TTCInput Input) { return Saturation(Input).TemperatureInC() + ZeroCelsius; };

  AddShownRow(left, tr("Cooling capacity, LT:"), In(tiQeLT));
  AddConvertedRow(left, tr("Evaporating temperature:"), conv.T(), temperature(tiTeLT));
  AddConvertedRow(left, tr("Evaporating pressure:"), conv.P(), Saturation(tiTeLT).PressureValueInSI());
  AddConvertedRow(left, tr("Useful superheat:"), conv.DT(), In(tiDTshEvapLT).ValueInSI());
  AddConvertedRow(left, tr("Additional superheat:"), conv.DT(), In(tiDTshSucLT).ValueInSI());
  AddShownRow(left, tr("Efficiency, internal HX:"), In(tiEtaHXLT));
  AddConvertedRow(left, tr("Discharge temperature:"), conv.T(), In(tiTDiscLT).ValueInSI());

  AddShownRow(right, tr("Cooling capacity, MT:"), In(tiQeMT));
  AddConvertedRow(right, tr("Evaporating temperature:"), conv.T(), temperature(tiTeMT));
  AddConvertedRow(right, tr("Evaporating pressure:"), conv.P(), Saturation(tiTeMT).PressureValueInSI());
  AddConvertedRow(right, tr("Useful superheat:"), conv.DT(), In(tiDTshEvapMT).ValueInSI());
  AddConvertedRow(right, tr("Additional superheat:"), conv.DT(), In(tiDTshSucMT).ValueInSI());
  AddConvertedRow(right, tr("Discharge temperature:"), conv.T(), In(tiTDiscMT).ValueInSI());

  // The left column has seven rows so far and the right six, as only LT has a heat exchanger
  // efficiency. Two empty rows on the right and one on the left bring both to eight, so heating
  // capacity and mass flow start side by side. A row added above needs this count adjusted.
  AddColumnValue(right, "", "", "");
  AddColumnValue(left, "", "", "");
  AddColumnValue(right, "", "", "");
  AddConvertedRow(left, tr("Heating capacity:"), conv.Qc(), FQc);
  AddConvertedRow(right, tr("Mass flow in line:"), conv.mDot(), FMdotLine);
  AddColumnValue(left, tr("Optimal gas cooler pressure"), FView.Checked(TTCCheck::tcOptimalPgc) ? tr("Yes") : tr("No"), "");
  AddConvertedRow(left, tr("Pressure:"), conv.P(), In(tiPgc).ValueInSI());
  AddConvertedRow(left, FOutletCaption, conv.T(), In(tiTgco).ValueInSI());
  AddConvertedRow(right, tr("Receiver temperature:"), conv.T(), temperature(tiTIntermediate));
  AddConvertedRow(right, tr("Receiver pressure:"), conv.P(), Saturation(tiTIntermediate).PressureValueInSI());
  AddConvertedRow(right, tr("Receiver subcooling:"), conv.DT(), In(tiDTscInterm).ValueInSI());
}

} // namespace fp
