#include "ui/compressor/UCCOpCondPresenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "compressors/CCCComponent.h"
#include "compressors/CRating.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UMessageFormat.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UInputRanges.h"
#include "ui/foundation/UViewUtilities.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// The temperatures of the saturation inputs pass through a pressure and back: a difference of
// exactly 1 K may come back a few nanokelvin short.
constexpr double SaturationRoundTrip = 1e-6;
constexpr double RatingTolerance = 0.001;

TCCRatingSource& InstalledRatingSource() {
  static TCCRatingSource source;
  return source;
}

// Rounds to a whole kelvin, halves to the even neighbour.
double RoundK(double X) { return std::nearbyint(X); }

bool Near(double A, double B) { return std::fabs(A - B) < RatingTolerance; }

// No compressor takes in suction gas hotter than this (K).
constexpr double MaxReturnGasTemperatureK = 373.15;

// One field's value in the user's unit, as the report prints it.
struct TValueText {
  std::string Value, Unit;
};

TValueText ValueText(TUnitController* Units, TUnitConvFamilyType Family, double ValueInSI) {
  const std::unique_ptr<TNumericValueHandler> handler = CreateNumericValueHandler(Units, Family);
  handler->SetDecimals(1);
  handler->SetSignificantDigits(4);
  handler->SetValidate(TValidate::vaNone);
  const std::string unit = handler->UnitStr();
  return {handler->SIValueToText(ValueInSI), unit == "-" ? std::string() : unit};
}

// The field's own text and unit.
TValueText FieldText(TNumericValueHandler& Field) {
  const std::string unit = Field.UnitStr();
  return {Field.Text(), unit == "-" ? std::string() : unit};
}

// Shown as pressures, the saturation points are the pressures the conditions keep, as long as the
// fields were given the conditions' temperatures (Te, Tc): a pressure given would otherwise come
// back as the one worked out again from its temperature.
void ShowKeptPressures(const TCCOpCondFields& F, const TOperatingConditions& Conditions, bool CondensingUnit,
                       double Te, double Tc) {
  const TEvaporatorOpCond& evap = Conditions.EvapOpCond();
  if (!evap.TeDefined() && Te == evap.Te())
    ShowKeptSaturationPressure(F.Te, evap.Pe());
  if (!CondensingUnit && Tc == Conditions.CondOpCond().Tc())
    ShowKeptSaturationPressure(F.Tc, Conditions.CondOpCond().Pc());
}

} // namespace

// ---- free rules ----

void InstallCCRatingSource(TCCRatingSource Source) { InstalledRatingSource() = std::move(Source); }
const TCCRatingSource& CCRatingSource() { return InstalledRatingSource(); }

void LimitTeTc(double& Te, double& Tc, double TMin, double TCrit) {
  if (Te < TMin) {
    Te = RoundK(TMin + 1.0);
    if (Tc < Te)
      Tc = Te + 10.0;
  }
  if (Te > TCrit) {
    Te = RoundK(TCrit - 12.0);
    if (Tc < Te)
      Tc = Te + 10.0;
  }
  if (Tc < TMin) {
    Tc = RoundK(TMin + 12.0);
    if (Tc < Te)
      Te = Tc - 10.0;
  }
  if (Tc > TCrit) {
    Tc = RoundK(TCrit - 1.0);
    if (Tc < Te)
      Te = Tc - 10.0;
  }
}

std::optional<std::string> TeTcConflictMessage(double Te, double Tc, double TMin) {
  if (Tc - 1.0 >= Te - SaturationRoundTrip)
    return std::nullopt;
  if (Te < TMin + 20.0)
    return tr("Condensing temperature less than or very close to evaporating temperature");
  return tr("Evaporating temperature larger than or very close to condensing temperature");
}

bool MatchesRating(const TRatingPoint& Point, const TRating& Rating) {
  const double useful = Rating.TrgtDefined ? Rating.Trgt - Rating.Te : Rating.DTsh_evap;
  return Near(Point.Te, Rating.Te) && Near(Point.Tc, Rating.Tc) && Near(Point.DTshEvap, useful) &&
         Near(Point.DTshSuc, 0.0) && Near(Point.DTscCond, Rating.DTsc_cond) && Near(Point.DTscLiq, 0.0);
}

std::vector<std::string> EvaporationChoices(bool Glide) {
  if (Glide)
    return {tr("Dew point temperature:"), tr("Pressure (a):"), tr("Dew point from mean temperature...")};
  return {tr("Temperature:"), tr("Pressure (a):")};
}

std::vector<std::string> CondensationChoices(bool Glide) {
  if (Glide)
    return {tr("Dew point temperature:"), tr("Middle point temperature:"), tr("Bubble point temperature:"),
            tr("Pressure (a):")};
  return {tr("Temperature:"), tr("Pressure (a):")};
}

bool SaturationChoicesChange(const std::string& OldRNum, const std::string& NewRNum) {
  if (NewRNum.size() < 2)
    return false;
  if (OldRNum.empty())
    return true;
  // Same glide class when both or neither are R4xx blends.
  const bool oldBlend = OldRNum.size() >= 2 && OldRNum[1] == '4';
  const bool newBlend = NewRNum[1] == '4';
  return oldBlend != newBlend;
}

// ---- the standalone fields ----

TCCOpCondStandaloneFields::TCCOpCondStandaloneFields()
    : FTe(std::make_unique<TSaturationPressureHandler>()), FTc(std::make_unique<TSaturationPressureHandler>()) {
  for (int i = 0; i < 10; ++i)
    FPlain.push_back(std::make_unique<TNumericValueHandler>());
  const auto message = [](TNumericValueHandler&, const std::string& Text) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Text);
  };
  for (auto& handler : FPlain)
    handler->SetOnValidationMessage(message);
  FTe->SetOnValidationMessage(message);
  FTc->SetOnValidationMessage(message);
}

TCCOpCondStandaloneFields::~TCCOpCondStandaloneFields() = default;

TCCOpCondFields TCCOpCondStandaloneFields::Fields() {
  return {*FPlain[0], *FTe, *FPlain[1], *FPlain[2], *FPlain[3], *FPlain[4],
          *FTc,       *FPlain[5], *FPlain[6], *FPlain[7], *FPlain[8], *FPlain[9]};
}

// ---- the presenter ----

TCCOperatingConditionsPresenter::TCCOperatingConditionsPresenter(TCCOpCondFields Fields)
    : F(Fields),
      FOpCondCaption(tr("Operating conditions:")),
      FEvaporationTPItems(EvaporationChoices(false)),
      FCondensationTPItems(CondensationChoices(false)),
      FLiquidCaption(tr("Liquid temperature:")),
      FRatingCaption(tr("Custom")) {}

void TCCOperatingConditionsPresenter::ConfigureFields() {
  const auto common = [](TNumericValueHandler& Field, TUnitConvFamilyType Family) {
    Field.SetDigits(12);
    Field.SetDecimals(1);
    Field.SetSignificantDigits(4);
    Field.SetDefaultTextHint(tr("Default"));
    // The unit last, bound again where the field was bound already: its digits rule from the
    // start, as they do after every change of units ("263.2" K read "263" once the units had
    // gone and come back).
    Field.SetUnitFamily(Family);
    Field.SetUnitController(Field.UnitController());
  };
  F.Capacity.SetNumericType(TNumericType::ntFixed);
  common(F.Capacity, TUnitConvFamilyType::ufCoolingCapacity);
  F.Capacity.SetValidate(TValidate::vaSilent);
  SetCapacityRange(F.Capacity);
  F.Capacity.SetValueInSI(10000.0);

  common(F.Te, TUnitConvFamilyType::ufTemperature);
  F.Te.SetSaturationInputType(TSaturationInputType::siTDew);
  F.Te.SetPressureConvType(TSaturationInputType::siTDew);
  F.Te.SetValidate(TValidate::vaSilent);
  F.Te.SetTemperatureInC(-10.0);
  common(F.TeMulti, TUnitConvFamilyType::ufTemperature);
  F.TeMulti.SetValidate(TValidate::vaMessage);
  F.TeMulti.SetValueInSI(263.15);

  for (TNumericValueHandler* difference : {&F.DTshEvap, &F.DTshSuc, &F.DTscCond, &F.DTscLiq}) {
    common(*difference, TUnitConvFamilyType::ufTemperatureDifference);
    difference->SetValidate(TValidate::vaSilent);
    SetTemperatureDifferenceRange(*difference);
  }
  F.DTshEvap.SetValueInSI(8.0);
  F.DTshSuc.SetValueInSI(0.0);
  F.DTscCond.SetValueInSI(2.0);
  F.DTscLiq.SetValueInSI(0.0);

  common(F.RGT, TUnitConvFamilyType::ufTemperature);
  F.RGT.SetValidate(TValidate::vaSilent);
  // From the evaporating temperature (set with it) up to a suction gas of 100 °C.
  F.RGT.SetMaxInSI(MaxReturnGasTemperatureK);
  F.RGT.SetValueInSI(271.15);

  common(F.Tc, TUnitConvFamilyType::ufTemperature);
  F.Tc.SetSaturationInputType(TSaturationInputType::siTDew);
  F.Tc.SetPressureConvType(TSaturationInputType::siTBub);
  F.Tc.SetValidate(TValidate::vaSilent);
  F.Tc.SetTemperatureInC(30.0);
  common(F.TcMulti, TUnitConvFamilyType::ufTemperature);
  F.TcMulti.SetValidate(TValidate::vaSilent);
  F.TcMulti.SetValueInSI(303.15);

  common(F.DTscTot, TUnitConvFamilyType::ufTemperatureDifference);
  F.DTscTot.SetValidate(TValidate::vaNone);
  common(F.TLiq, TUnitConvFamilyType::ufTemperature);
  F.TLiq.SetValidate(TValidate::vaNone);
}

bool TCCOperatingConditionsPresenter::CondensingUnit() const {
  return FSelection != nullptr && FSelection->SelectionKind() == TSelectionKind::skCondensingUnit;
}

void TCCOperatingConditionsPresenter::SetAmbientRange() {
  // A condensing unit's field is the temperature of the air around it, whatever its refrigerants.
  F.TcMulti.SetMinMaxInSI(MinAmbientTemperatureK, MaxAmbientTemperatureK);
}

void TCCOperatingConditionsPresenter::ViewChanged() {
  if (OnViewChanged)
    OnViewChanged();
}

void TCCOperatingConditionsPresenter::Focus(TCCOpCondInput Input) {
  if (OnFocusInput)
    OnFocusInput(Input);
}

void TCCOperatingConditionsPresenter::ShowError(const std::string& Text) {
  UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Text);
}

// ---- which input holds which value ----

double TCCOperatingConditionsPresenter::GetTeInput() {
  if (FMultipleRefrig)
    return F.TeMulti.ValueInSI();
  return F.Te.TemperatureInC() + ZeroCelsius;
}

double TCCOperatingConditionsPresenter::GetTcInput() {
  if (CondensingUnit() || FMultipleRefrig)
    return F.TcMulti.ValueInSI();
  return F.Tc.TemperatureInC() + ZeroCelsius;
}

double TCCOperatingConditionsPresenter::GetTcBubbleInput() {
  if (CondensingUnit() || FMultipleRefrig)
    return F.TcMulti.ValueInSI();
  if (!FHasGlide || F.Tc.Refrigerant() == nullptr)
    return F.Tc.TemperatureInC() + ZeroCelsius;
  return F.Tc.Refrigerant()->TBubP(F.Tc.PressureValueInSI());
}

double TCCOperatingConditionsPresenter::GetEvapInletEnthalpy() {
  TRefrigWrapper* refrigerant = F.Tc.Refrigerant();
  if (refrigerant == nullptr)
    return UndefinedValue;
  const double tLiquid =
      refrigerant->TBubP(F.Tc.PressureValueInSI()) - F.DTscCond.ValueInSI() - F.DTscLiq.ValueInSI();
  return refrigerant->HBubT(tLiquid);
}

TTcReference TCCOperatingConditionsPresenter::CondensingReference() const {
  if (FMultipleRefrig) {
    switch (FCondensationTIndex) {
    case 1:
      return TTcReference::tcrMid;
    case 2:
      return TTcReference::tcrBub;
    default:
      return TTcReference::tcrDew;
    }
  }
  if (FCondensationTPItems.size() > 2) {
    switch (FCondensationTPIndex) {
    case 1:
      return TTcReference::tcrMid;
    case 2:
      return TTcReference::tcrBub;
    default:
      return TTcReference::tcrDew;
    }
  }
  return TTcReference::tcrDew;
}

// ---- selection <-> inputs ----

void TCCOperatingConditionsPresenter::GetOperatingConditions() {
  if (FSelection == nullptr)
    return;
  TOperatingConditions& oc = FSelection->OperatingConditions();
  if (FCapacityIndex == 0)
    oc.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  else if (FCapacityIndex == 1)
    oc.OneStage().CapacityGivenAs = TCapacityInputType::citQc;
  oc.SystemType = TSystemType::stDry;
  oc.OneStage().Capacity = F.Capacity.ValueInSI();

  FSelection->FShowAll = FShowAll;
  FSelection->FNumModelsToShow = FNumLim;

  oc.EvapOpCond().SetTe(GetTeInput());
  if (const double pe = FMultipleRefrig ? 0.0 : GivenSaturationPressure(F.Te); pe > 0.0 && pe != oc.EvapOpCond().Pe())
    oc.EvapOpCond().SetPe(pe);
  oc.EvapOpCond().DT_sh_evap = F.DTshEvap.ValueInSI();
  oc.EvapOpCond().DT_sh_suc = F.DTshSuc.ValueInSI();

  oc.CompOpCond().AllUsefulSH = FRGTChecked;
  oc.CompOpCond().FixedRGT = FRGTChecked;
  oc.CompOpCond().RGT = F.RGT.ValueInSI();

  if (CondensingUnit()) {
    oc.CondOpCond().Tamb = GetTcInput();
    oc.CondOpCond().SetTcReference(TTcReference::tcrDew);
  } else {
    oc.CondOpCond().SetTcReference(CondensingReference());
    oc.CondOpCond().SetTc(GetTcInput());
    if (const double pc = FMultipleRefrig ? 0.0 : GivenSaturationPressure(F.Tc); pc > 0.0 && pc != oc.CondOpCond().Pc())
      oc.CondOpCond().SetPc(pc);
  }
  oc.CondOpCond().DT_sc_cond = F.DTscCond.ValueInSI();
  oc.CondOpCond().DT_sc_liq = F.DTscLiq.ValueInSI();
}

void TCCOperatingConditionsPresenter::SetOperatingConditions() {
  if (FSelection == nullptr)
    return;
  TOperatingConditions& oc = FSelection->OperatingConditions();
  if (oc.OneStage().CapacityGivenAs == TCapacityInputType::citQe)
    FCapacityIndex = 0;
  else if (oc.OneStage().CapacityGivenAs == TCapacityInputType::citQc)
    FCapacityIndex = 1;
  F.Capacity.SetValueInSI(oc.OneStage().Capacity);

  FInternalCall = true;
  FShowAll = FSelection->FShowAll;
  FNumLim = std::clamp(FSelection->FNumModelsToShow, 1, 101);

  F.Te.SetRefrigerant(&oc.Refrig());
  F.Te.SetTemperatureInC(oc.EvapOpCond().Te() - ZeroCelsius);
  F.TeMulti.SetValueInSI(oc.EvapOpCond().Te());
  F.DTshEvap.SetValueInSI(oc.EvapOpCond().DT_sh_evap);
  F.DTshSuc.SetValueInSI(oc.EvapOpCond().DT_sh_suc);
  FRGTChecked = oc.CompOpCond().FixedRGT;
  F.RGT.SetMinInSI(oc.EvapOpCond().Te());
  F.RGT.SetValueInSI(oc.CompOpCond().RGT);
  RGTClicked(FRGTChecked);

  F.Tc.SetRefrigerant(&oc.Refrig());
  const TCCRatingSource& source = FRatingSource ? FRatingSource : CCRatingSource();
  if (CondensingUnit()) {
    F.Tc.SetTemperatureInC(oc.CondOpCond().Tamb - ZeroCelsius);
    SetAmbientRange();
    F.TcMulti.SetValueInSI(oc.CondOpCond().Tamb);
    UpdateRatingMenu(source ? source(true) : nullptr);
  } else {
    F.Tc.SetTemperatureInC(oc.CondOpCond().Tc() - ZeroCelsius);
    F.TcMulti.SetValueInSI(oc.CondOpCond().Tc());
    // The stored reference is shown again, so that a reopened selection keeps its condensing
    // pressure in several-refrigerant mode too.
    FCondensationTIndex = static_cast<int>(oc.CondOpCond().TcReference());
    UpdateRatingMenu(source ? source(false) : nullptr);
  }
  // The inputs ask for a pressure or a temperature as the selection was saved with, and for a
  // pressure wherever the conditions hold one given: conditions taken from another selection come
  // without the way its page asked for them, and the temperature shown for such a pressure would
  // replace it at the next reading of the page. A condensing unit's second input is the ambient
  // temperature, whatever condensing point the conditions hold.
  const bool teAsPressure = FSelection->FTeAsPressure || !oc.EvapOpCond().TeDefined();
  const bool tcAsPressure = FSelection->FTcAsPressure || (!CondensingUnit() && !oc.CondOpCond().TcDefined());
  const int condensingPressure = static_cast<int>(FCondensationTPItems.size()) - 1;
  if (tcAsPressure)
    FCondensationTPIndex = condensingPressure;
  else if (FCondensationTPIndex == condensingPressure)
    FCondensationTPIndex = FHasGlide ? static_cast<int>(oc.CondOpCond().TcReference()) : 0;
  CondensationTPChanged(FCondensationTPIndex);
  EvaporationTPChanged(teAsPressure ? 1 : 0);
  ShowKeptPressures(F, oc, CondensingUnit(), oc.EvapOpCond().Te(), oc.CondOpCond().Tc());
  F.DTscCond.SetValueInSI(oc.CondOpCond().DT_sc_cond);
  F.DTscLiq.SetValueInSI(oc.CondOpCond().DT_sc_liq);
  FInternalCall = false;
  ViewChanged();
}

void TCCOperatingConditionsPresenter::SyncOpCond() {
  FOpCondCaption = tr("Operating conditions (synchronized across application):");
  ViewChanged();
}

// ---- propagation and checks ----

void TCCOperatingConditionsPresenter::ConditionsChanged() {
  if (FInternalCall)
    return;
  FInternalCall = true;
  GetOperatingConditions();
  MatchRating();
  FInternalCall = false;
  ViewChanged();
  if (OnOpCondChanged)
    OnOpCondChanged();
}

bool TCCOperatingConditionsPresenter::CheckTeBelowTc(TCCOpCondInput Input) {
  const double te = GetTeInput();
  const double tc = GetTcInput();
  const double tMin = FSelection != nullptr ? FSelection->OperatingConditions().Refrig().TMin() : 0.0;
  const std::optional<std::string> message = TeTcConflictMessage(te, tc, tMin);
  if (!message)
    return true;
  ShowError(*message);
  Focus(Input);
  return false;
}

bool TCCOperatingConditionsPresenter::CheckUsefulSuperheat(TCCOpCondInput Input) {
  if (!FRGTChecked || F.RGT.ValueInSI() >= GetTeInput())
    return true;
  ShowError(tr("Useful superheat less than zero"));
  Focus(Input);
  return false;
}

bool TCCOperatingConditionsPresenter::ValidateTe(TCCOpCondInput Input) {
  // With the return gas temperature fixed, an evaporating temperature above it is refused here
  // rather than on exit: taken, it went into the selection beside a return gas temperature pulled
  // up to it and the useful superheat of before, figures that no longer add up.
  if (CheckTeBelowTc(Input) && CheckUsefulSuperheat(Input))
    return true;
  // The refused number must not stay behind in the field: it gets back the last evaporating
  // temperature written into the selection.
  if (FSelection != nullptr) {
    const double te = FSelection->OperatingConditions().EvapOpCond().Te();
    if (Input == TCCOpCondInput::oiTeMulti)
      F.TeMulti.SetValueInSI(te);
    else
      F.Te.SetTemperatureInC(te - ZeroCelsius);
  }
  return false;
}

void TCCOperatingConditionsPresenter::TeExited(TCCOpCondInput Input) {
  if (CheckTeBelowTc(Input))
    UpdateSuperheat(Input, true);
}

bool TCCOperatingConditionsPresenter::ValidateTc(TCCOpCondInput Input) {
  if (CheckTeBelowTc(Input))
    return true;
  // As with the evaporating input, the refused number does not stay behind: left in the field it
  // was neither rated nor saved, the report printed it beside results of the temperature before,
  // and the next change of any other condition wrote it into the selection past this check.
  if (FSelection != nullptr) {
    const TCondenserOpCond& cond = FSelection->OperatingConditions().CondOpCond();
    if (CondensingUnit())
      F.TcMulti.SetValueInSI(cond.Tamb);
    else if (Input == TCCOpCondInput::oiTcMulti)
      F.TcMulti.SetValueInSI(cond.Tc());
    else
      F.Tc.SetTemperatureInC(cond.Tc() - ZeroCelsius);
  }
  return false;
}

void TCCOperatingConditionsPresenter::TcExited(TCCOpCondInput Input) {
  if (CheckTeBelowTc(Input))
    UpdateLiquidTemperature();
}

// ---- superheat and return gas ----

void TCCOperatingConditionsPresenter::UpdateSuperheat(TCCOpCondInput Input, bool Propagate) {
  const double te = GetTeInput();
  // The return gas temperature's lower limit follows Te before a new value is set, so that the
  // value is not pulled up to an old, higher evaporating temperature.
  if (FRGTChecked) {
    if (Input == TCCOpCondInput::oiDTshEvap) {
      F.RGT.SetMinInSI(te);
      F.RGT.SetValueInSI(te + F.DTshEvap.ValueInSI());
    } else if (CheckUsefulSuperheat(Input)) {
      F.DTshEvap.SetValueInSI(F.RGT.ValueInSI() - te);
    }
  } else {
    F.RGT.SetMinInSI(te);
    F.RGT.SetValueInSI(te + F.DTshEvap.ValueInSI() + F.DTshSuc.ValueInSI());
  }
  F.RGT.SetMinInSI(te);
  if (Propagate)
    ConditionsChanged();
  UpdateEvapHint();
}

void TCCOperatingConditionsPresenter::SuperheatExited(TCCOpCondInput Input) {
  if (!FInternalCall)
    UpdateSuperheat(Input, true);
}

void TCCOperatingConditionsPresenter::RGTClicked(bool Checked) {
  FRGTChecked = Checked;
  if (Checked) {
    const double te = GetTeInput();
    const double useful = F.DTshEvap.ValueInSI();
    const double additional = F.DTshSuc.ValueInSI();
    F.RGT.SetMinInSI(te);
    F.RGT.SetValueInSI(te + useful + additional);
    F.DTshEvap.SetValueInSI(useful + additional);
    F.DTshSuc.SetValueInSI(0.0);
    UpdateSuperheat(TCCOpCondInput::oiRGT, true);
  } else if (!FInternalCall) {
    // Unticked by the user, the return gas temperature follows the superheats again, and the
    // selection learns it now: a later refresh of the page must not be the first to write that.
    UpdateSuperheat(TCCOpCondInput::oiRGT, true);
  }
  ViewChanged();
}

// ---- subcooling and liquid temperature ----

void TCCOperatingConditionsPresenter::UpdateLiquidTemperature() {
  const double condenser = F.DTscCond.ValueInSI();
  const double liquidLine = F.DTscLiq.ValueInSI();
  F.TLiq.SetValueInSI(GetTcBubbleInput() - condenser - liquidLine);
  F.DTscTot.SetValueInSI(condenser + liquidLine);
  if (FMultipleRefrig) {
    if (FCondensationTIndex == 2 || !FMixtureInMultiple)
      FLiquidCaption = tr("Liquid temperature:");
    else
      FLiquidCaption = tr("Liquid temperature (no glide):");
  }
  ConditionsChanged();
  UpdateCondHint();
  ViewChanged();
}

void TCCOperatingConditionsPresenter::SubcoolingExited() {
  if (!FInternalCall)
    UpdateLiquidTemperature();
}

// ---- capacity and number of models ----

void TCCOperatingConditionsPresenter::CapacityKindChanged(int Index) {
  FCapacityIndex = Index;
  if (OnCapacityChanged)
    OnCapacityChanged();
}

void TCCOperatingConditionsPresenter::CapacityExited() {
  if (FInternalCall)
    return;
  FInternalCall = true;
  GetOperatingConditions();
  FInternalCall = false;
  if (OnCapacityChanged)
    OnCapacityChanged();
}

void TCCOperatingConditionsPresenter::ShowAllClicked(bool ShowAll) {
  if (FInternalCall)
    return;
  FShowAll = ShowAll;
  ViewChanged();
  ConditionsChanged();
}

void TCCOperatingConditionsPresenter::NumLimExited(int Value) {
  FNumLim = std::clamp(Value, 1, 101);
  ConditionsChanged();
}

// ---- saturation inputs ----

void TCCOperatingConditionsPresenter::EvaporationTPChanged(int Index) {
  FEvaporationTPIndex = Index;
  if (Index == 1) {
    F.Te.SetSaturationInputType(TSaturationInputType::siPressure);
  } else if (Index == 2) {
    double tDew = 0.0;
    if (OnShowMeanTempDialog && OnShowMeanTempDialog(tDew)) {
      F.Te.SetTemperatureInC(tDew - ZeroCelsius);
      // The chosen dew temperature is checked as a typed one: refused, the field gets back Te.
      if (ValidateTe(TCCOpCondInput::oiTe))
        TeExited(TCCOpCondInput::oiTe);
    }
    // The choice returns to the dew temperature, and the field shows what the choice says.
    FInternalCall = true;
    FEvaporationTPIndex = 0;
    F.Te.SetSaturationInputType(TSaturationInputType::siTDew);
    FInternalCall = false;
  } else {
    F.Te.SetSaturationInputType(TSaturationInputType::siTDew);
  }
  // Turned back to a pressure given, the field shows the one kept: shown again as a temperature
  // meanwhile, it held the pressure worked out from that, beside the one given.
  if (const TEvaporatorOpCond* evap = FSelection != nullptr ? &FSelection->OperatingConditions().EvapOpCond() : nullptr;
      evap != nullptr && !FMultipleRefrig && !evap->TeDefined())
    ShowKeptSaturationPressure(F.Te, evap->Pe());
  if (FSelection != nullptr)
    FSelection->FTeAsPressure = FEvaporationTPIndex == 1;
  ViewChanged();
}

void TCCOperatingConditionsPresenter::CondensationTPChanged(int Index) {
  FCondensationTPIndex = Index;
  F.Tc.SetPressureConvType(TSaturationInputType::siTBub);
  F.Te.SetPressureConvType(TSaturationInputType::siTDew);
  if (FHasGlide) {
    static constexpr TSaturationInputType Types[] = {TSaturationInputType::siTDew, TSaturationInputType::siTMid,
                                                     TSaturationInputType::siTBub, TSaturationInputType::siPressure};
    if (Index >= 0 && Index < 4)
      F.Tc.SetSaturationInputType(Types[Index]);
  } else {
    F.Tc.SetSaturationInputType(Index == 1 ? TSaturationInputType::siPressure : TSaturationInputType::siTDew);
  }
  if (const TCondenserOpCond* cond = FSelection != nullptr ? &FSelection->OperatingConditions().CondOpCond() : nullptr;
      cond != nullptr && !FMultipleRefrig && !CondensingUnit() && !cond->TcDefined())
    ShowKeptSaturationPressure(F.Tc, cond->Pc());
  if (FSelection != nullptr)
    FSelection->FTcAsPressure = F.Tc.SaturationInputType() == TSaturationInputType::siPressure;
  ViewChanged();
}

// Turned to a pressure, the evaporating field shows the one the selection keeps: the pressure of a
// typed temperature, worked out by the field, lies a few pascals beside the one the selection took
// from the temperature read back. The selection takes the kind chosen at once, so that the next reading
// of the page (a preference set and back) finds nothing to change.
void TCCOperatingConditionsPresenter::EvaporationTPChosen(int Index) {
  EvaporationTPChanged(Index);
  if (FSelection == nullptr || Index == 2)
    return;  // the mean temperature's dew point was taken as a typed one
  if (!FMultipleRefrig)
    ShowKeptSaturationPressure(F.Te, FSelection->OperatingConditions().EvapOpCond().Pe());
  ConditionsChanged();
}

void TCCOperatingConditionsPresenter::CondensationTPChosen(int Index) {
  CondensationTPChanged(Index);
  if (FSelection != nullptr)
    ConditionsChanged();
}

void TCCOperatingConditionsPresenter::CondensationTChanged(int Index) {
  FCondensationTIndex = Index;
  UpdateLiquidTemperature();
}

void TCCOperatingConditionsPresenter::RebuildSaturationCombos(const std::string& OldRNum,
                                                              const std::string& NewRNum) {
  if (NewRNum.size() < 2)
    return;
  FHasGlide = IsR4Blend(NewRNum);
  if (!SaturationChoicesChange(OldRNum, NewRNum))
    return;
  const bool oldWasBlend = !OldRNum.empty() && IsR4Blend(OldRNum);

  const int oldCondensation = FCondensationTPIndex;
  FCondensationTPItems = CondensationChoices(FHasGlide);
  if (FHasGlide) {
    FCondensationTPIndex = 0;
    // A selection opened again shows the condensing reference, or the pressure, it was saved with.
    if (OldRNum.empty() && FSelection != nullptr && !CondensingUnit())
      FCondensationTPIndex = FSelection->FTcAsPressure
                                 ? static_cast<int>(FCondensationTPItems.size()) - 1
                                 : static_cast<int>(FSelection->OperatingConditions().CondOpCond().TcReference());
  } else if (oldWasBlend) {
    FCondensationTPIndex = oldCondensation == 3 ? 1 : 0;
  } else {
    FCondensationTPIndex = std::clamp(oldCondensation, 0, 1);
  }
  CondensationTPChanged(FCondensationTPIndex);

  FEvaporationTPItems = EvaporationChoices(FHasGlide);
  FEvaporationTPIndex = std::clamp(FEvaporationTPIndex, 0, static_cast<int>(FEvaporationTPItems.size()) - 1);
  EvaporationTPChanged(FEvaporationTPIndex == 2 ? 0 : FEvaporationTPIndex);
}

// ---- refrigerant change ----

void TCCOperatingConditionsPresenter::UpdateRefrigerant(bool OldMulti, bool NewMulti, const std::string& OldRNum,
                                                        const std::string& NewRNum,
                                                        const TStringList& SelectedRefrigerants,
                                                        bool FirstSelection) {
  if (OldMulti || FirstSelection) {
    const double te = F.TeMulti.ValueInSI();
    const double tc = F.TcMulti.ValueInSI();
    if (NewMulti)
      LimitTeTcMulti(SelectedRefrigerants, te, tc);
    else
      LimitTeTcSingle("", NewRNum, te, tc);
  } else {
    const double te = F.Te.TemperatureInC() + ZeroCelsius;
    // A condensing unit's ambient temperature is held by the plain input.
    const double tc = CondensingUnit() ? F.TcMulti.ValueInSI() : F.Tc.TemperatureInC() + ZeroCelsius;
    if (NewMulti)
      LimitTeTcMulti(SelectedRefrigerants, te, tc);
    else if (OldRNum != NewRNum)
      LimitTeTcSingle(OldRNum, NewRNum, te, tc);
  }

  FMultipleRefrig = NewMulti;
  if (NewMulti) {
    FMixtureInMultiple = std::any_of(SelectedRefrigerants.begin(), SelectedRefrigerants.end(),
                                     [](const std::string& Name) { return IsR4Blend(Name); });
    FLiquidCaption = FMixtureInMultiple ? tr("Liquid temperature (no glide):") : tr("Liquid temperature:");
  } else {
    FMixtureInMultiple = false;
    FLiquidCaption = tr("Liquid temperature:");
  }
  ViewChanged();
  UpdateSuperheat(TCCOpCondInput::oiDTshSuc, false);
  UpdateLiquidTemperature();
}

void TCCOperatingConditionsPresenter::LimitTeTcSingle(const std::string& OldRNum, const std::string& NewRNum,
                                                      double Te, double Tc) {
  RebuildSaturationCombos(OldRNum, NewRNum);
  if (FSelection == nullptr)
    return;
  TOperatingConditions& oc = FSelection->OperatingConditions();
  oc.SetRefrigerant(NewRNum);
  F.Te.SetRefrigerant(&oc.Refrig());
  F.Tc.SetRefrigerant(&oc.Refrig());
  const double teAsked = Te;
  const double tcAsked = Tc;
  LimitTeTc(Te, Tc, oc.Refrig().TMin(), oc.Refrig().TCK());
  F.Te.SetTemperatureInC(Te - ZeroCelsius);
  F.Tc.SetTemperatureInC(Tc - ZeroCelsius);
  F.TeMulti.SetValueInSI(Te);
  if (CondensingUnit()) {
    SetAmbientRange();
    F.TcMulti.SetValueInSI(Tc);
  }
  ShowKeptPressures(F, oc, CondensingUnit(), Te, Tc);
  SayLimited(teAsked != Te || tcAsked != Tc, F.Te, F.Tc);
}

void TCCOperatingConditionsPresenter::SayLimited(bool Changed, TNumericValueHandler& TeField,
                                                 TNumericValueHandler& TcField) {
  if (!Changed)
    return;
  const TValueText te = FieldText(TeField);
  const TValueText tc = FieldText(TcField);
  UserInteraction().Notify(
      TMessageKind::mkInformation, MessageTitle(TMessageKind::mkInformation),
      TrFormat("The evaporating and condensing temperatures were moved to %s and %s, within the range of the chosen "
               "refrigerants.",
               {Trim(te.Value + " " + te.Unit), Trim(tc.Value + " " + tc.Unit)}));
}

void TCCOperatingConditionsPresenter::LimitTeTcMulti(const TStringList& Refrigerants, double Te, double Tc) {
  // Over several refrigerants the temperatures are held where every one of them works: the
  // highest of their lowest temperatures up to the lowest of their critical points.
  double tMin = 0.0;
  double tCrit = 1000.0;
  if (FSelection != nullptr && !Refrigerants.Empty()) {
    tMin = -1e300;
    tCrit = 1e300;
    TOperatingConditions& oc = FSelection->OperatingConditions();
    // The ranges are read through the selection's refrigerant, which stays the one it held when
    // that is among the refrigerants searched (the chosen model's): left at the last one read, a
    // search run again (each switch of preferences runs it) changed the saved conditions.
    const std::string held = oc.Refrigerant();
    for (const std::string& name : Refrigerants) {
      oc.SetRefrigerant(name);
      tMin = std::max(tMin, oc.Refrig().TMin());
      tCrit = std::min(tCrit, oc.Refrig().TCK());
    }
    if (std::find(Refrigerants.begin(), Refrigerants.end(), held) != Refrigerants.end())
      oc.SetRefrigerant(held);
  }
  const double teAsked = Te;
  const double tcAsked = Tc;
  LimitTeTc(Te, Tc, tMin, tCrit);
  for (TNumericValueHandler* field : {&F.TeMulti, &F.TcMulti})
    field->SetMinMaxInSI(tMin, tCrit);
  if (CondensingUnit())
    SetAmbientRange();
  F.TeMulti.SetValueInSI(Te);
  F.TcMulti.SetValueInSI(Tc);
  SayLimited(teAsked != Te || tcAsked != Tc, F.TeMulti, F.TcMulti);
}

// ---- ratings ----

void TCCOperatingConditionsPresenter::UpdateRatingMenu(const TRatingCategories* Categories) {
  FRatingMenu.clear();
  FAllRatings.clear();
  FCheckedRating = -1;
  if (Categories != nullptr) {
    for (const auto& [category, list] : Categories->Lists()) {
      if (!list->HasEnabled())
        continue;
      TRatingMenuCategory menu{category, {}};
      for (int i = 0; i < list->Count(); ++i) {
        const TRating& rating = (*list)[i];
        if (!rating.Enabled)
          continue;
        menu.Items.push_back(static_cast<int>(FAllRatings.size()));
        FAllRatings.push_back(&rating);
      }
      FRatingMenu.push_back(std::move(menu));
    }
  }
  ViewChanged();
}

void TCCOperatingConditionsPresenter::RatingItemClicked(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FAllRatings.size()))
    return;
  const TRating& rating = *FAllRatings[static_cast<std::size_t>(Index)];
  FInternalCall = true;
  F.DTshSuc.SetValueInSI(0.0);
  F.RGT.SetMinInSI(rating.Te);
  if (FMultipleRefrig)
    F.TeMulti.SetValueInSI(rating.Te);
  else
    F.Te.SetTemperatureInC(rating.Te - ZeroCelsius);
  if (rating.TrgtDefined) {
    FRGTChecked = true;
    F.RGT.SetValueInSI(rating.Trgt);
  } else {
    FRGTChecked = false;
    F.DTshEvap.SetValueInSI(rating.DTsh_evap);
    F.RGT.SetValueInSI(rating.Te + rating.DTsh_evap);
  }
  // The enable states follow the box (they are derived from it).
  ViewChanged();
  F.DTscCond.SetValueInSI(rating.DTsc_cond);
  if (CondensingUnit()) {
    F.TcMulti.SetValueInSI(rating.Tc);
  } else if (FSelection != nullptr) {
    FSelection->OperatingConditions().CondOpCond().SetTcReference(TTcReference::tcrDew);
    if (FMultipleRefrig) {
      FCondensationTIndex = 0;
      F.TcMulti.SetValueInSI(rating.Tc);
    } else {
      // The first choice is the dew (or plain) temperature, and the field shows it as such.
      CondensationTPChanged(0);
      F.Tc.SetTemperatureInC(rating.Tc - ZeroCelsius);
    }
  }
  FInternalCall = false;
  UpdateSuperheat(TCCOpCondInput::oiDTshSuc, false);
  UpdateLiquidTemperature();
  FRatingCaption = rating.Name;
  ViewChanged();
}

void TCCOperatingConditionsPresenter::MatchRating() {
  FCheckedRating = -1;
  FRatingCaption = tr("Custom");
  if (FSelection == nullptr)
    return;
  const TOperatingConditions& oc = FSelection->OperatingConditions();
  const TRatingPoint point{oc.EvapOpCond().Te(),
                           CondensingUnit() ? oc.CondOpCond().Tamb : oc.CondOpCond().Tc(),
                           oc.EvapOpCond().DT_sh_evap,
                           oc.EvapOpCond().DT_sh_suc,
                           oc.CondOpCond().DT_sc_cond,
                           oc.CondOpCond().DT_sc_liq};
  for (std::size_t i = 0; i < FAllRatings.size(); ++i)
    if (MatchesRating(point, *FAllRatings[i])) {
      FCheckedRating = static_cast<int>(i);
      FRatingCaption = FAllRatings[i]->Name;
      return;
    }
}

// ---- hints ----

std::string TCCOperatingConditionsPresenter::SaturationHint(TSaturationPressureHandler& Field, bool Evaporating) {
  TRefrigWrapper& refrigerant = *Field.Refrigerant();
  TUnitController* units = Field.UnitController();
  const auto text = [units](TUnitConvFamilyType Family, double ValueInSI) {
    const TValueText value = ValueText(units, Family, ValueInSI);
    return value.Unit.empty() ? value.Value : value.Value + " " + value.Unit;
  };
  const double p = Field.PressureValueInSI();
  const double tDew = refrigerant.TDewP(p);
  TSaturationHintValues values;
  values.DewText = text(TUnitConvFamilyType::ufTemperature, tDew);
  if (FHasGlide) {
    const double tBub = refrigerant.TBubP(p);
    values.BubText = text(TUnitConvFamilyType::ufTemperature, tBub);
    // Evaporating: the mean of the inlet's two-phase temperature and the dew temperature;
    // condensing: the middle of dew and bubble temperature.
    const double second =
        Evaporating ? refrigerant.TXDB(refrigerant.XPH(p, GetEvapInletEnthalpy()), tDew, tBub) : tBub;
    values.MeanText = text(TUnitConvFamilyType::ufTemperature, (second + tDew) / 2.0);
  }
  values.PressureText = text(TUnitConvFamilyType::ufPressure, p);
  values.MinText = Field.DisplayValueAndUnit(Field.Min());
  values.MaxText = Field.DisplayValueAndUnit(Field.Max());
  return SaturationHintText(Evaporating, FHasGlide, values);
}

void TCCOperatingConditionsPresenter::UpdateEvapHint() {
  const bool shown = !FMultipleRefrig && F.Te.Refrigerant() != nullptr;
  FEvapHint = shown ? SaturationHint(F.Te, true) : std::string();
  ViewChanged();
}

void TCCOperatingConditionsPresenter::UpdateCondHint() {
  const bool shown = !FMultipleRefrig && !CondensingUnit() && F.Tc.Refrigerant() != nullptr;
  FCondHint = shown ? SaturationHint(F.Tc, false) : std::string();
  ViewChanged();
}

// ---- report ----

void TCCOperatingConditionsPresenter::AddOperatingConditionsToReport(TColumnBand& ColumnBand) {
  ColumnBand.Header = RemoveTrailingColon(FOpCondCaption);
  if (FSelection == nullptr || FSelection->Selected() == nullptr)
    return;
  TUnitController* units = F.Capacity.UnitController();
  TOperatingConditions& oc = FSelection->OperatingConditions();
  const TCCComponent& model = *FSelection->Selected();
  const auto line = [](TReportColumnValueList& List, const std::string& Caption, const TValueText& Text) {
    AddColumnValue(List, Caption, Text.Value, Text.Unit);
  };
  const auto value = [units](TUnitConvFamilyType Family, double SI) { return ValueText(units, Family, SI); };
  using enum TUnitConvFamilyType;

  TReportColumnValueList& left = ColumnBand.LeftColumn();
  AddColumnValue(left, tr("Refrigerant:"), model.Refrigerant, "");
  oc.SetRefrigerant(model.Refrigerant);
  const double te = GetTeInput();
  TRefrigWrapper& refrigerant = oc.Refrig();
  line(left, tr("Evaporating dew point temperature:"), value(ufTemperature, te));
  line(left, tr("Evaporating pressure:"), value(ufPressure, refrigerant.PDewT(te)));
  if (FHasGlide && !FMultipleRefrig) {
    double mean = UndefinedValue;
    if (refrigerant.EvapTMeanTDewHEvapIn(te, GetEvapInletEnthalpy(), mean))
      line(left, tr("Evaporating mean temperature:"), value(ufTemperature, mean));
  }
  line(left, tr("Useful superheat:"), FieldText(F.DTshEvap));
  line(left, tr("Additional superheat:"), FieldText(F.DTshSuc));
  line(left, tr("Return gas temperature:"), FieldText(F.RGT));

  TReportColumnValueList& right = ColumnBand.RightColumn();
  AddColumnValue(right, "", "", "");
  if (CondensingUnit()) {
    line(right, tr("Ambient temperature:"), FieldText(F.TcMulti));
  } else {
    const double tc = GetTcInput();
    std::string caption;
    double pressure = UndefinedValue;
    if (FMultipleRefrig) {
      switch (FCondensationTIndex) {
      case 1:
        caption = tr("Condensing middle point temperature:");
        pressure = refrigerant.PTMiddle(tc);
        break;
      case 2:
        caption = tr("Condensing bubble point temperature:");
        pressure = refrigerant.PBubT(tc);
        break;
      default:
        caption = tr("Condensing dew point temperature:");
        pressure = refrigerant.PDewT(tc);
        break;
      }
    } else if (FHasGlide) {
      pressure = F.Tc.PressureValueInSI();
      // An entered pressure is reported by its dew temperature, the reference it is stored with.
      caption = FCondensationTPIndex == 1   ? tr("Condensing middle point temperature:")
                : FCondensationTPIndex == 2 ? tr("Condensing bubble point temperature:")
                                            : tr("Condensing dew point temperature:");
    } else {
      caption = tr("Condensing temperature:");
      pressure = refrigerant.PDewT(tc);
    }
    line(right, caption, value(ufTemperature, tc));
    line(right, tr("Condensing pressure:"), value(ufPressure, pressure));
  }
  line(right, tr("Subcooling:"), FieldText(F.DTscCond));
  line(right, tr("Additional subcooling:"), FieldText(F.DTscLiq));
  if (!CondensingUnit()) {
    line(right, tr("Total subcooling:"), FieldText(F.DTscTot));
    line(right, FLiquidCaption, FieldText(F.TLiq));
  }

  AddColumnValue(ColumnBand.InfoLines(), tr("Rating conditions:"), FRatingCaption, "");
  const std::string capacity = FCapacityIndex == 1 ? tr("Required heating capacity") : tr("Required cooling capacity");
  const TValueText required = FieldText(F.Capacity);
  AddColumnValue(ColumnBand.InfoLines(), capacity + ":",
                 required.Unit.empty() ? required.Value : required.Value + " " + required.Unit, "");
}

} // namespace fp
