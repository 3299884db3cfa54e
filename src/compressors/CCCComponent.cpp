/*
 * Calculates a compressor product at an operating point and tracks which of its results is the
 * shown one. ActiveResult is the switch: zero or above names a main capacity step, a negative
 * value the economizer, the interpolated point or the liquid injection, and lookups with a
 * negative index follow it. A calculation first selects the mode and sets CurrentCoeffLimit, then
 * checks the envelope, and then lets the pack calculate. Step definitions are read from the lead
 * compressor, results from the pack, while the interpolated result is held by this object.
 * Capacity matching walks down the main steps and mixes the two neighbours it has just calculated.
 */
#include "compressors/CCCComponent.h"

#include <cmath>

#include "compressors/CCapacityPolynomials.h"
#include "properties/UMath.h"
#include "properties/UText.h"

namespace fp {

// The interpolated result exists from construction on and is not replaced later, so
// InterpolatedResult() and GetCapResults can use the pointer without a null test.
TCCComponent::TCCComponent() : FInterpolatedResult(std::make_unique<TCapacityStepResult>()) {}

TCCComponent::~TCCComponent() = default;

std::unique_ptr<TFrostplannerComponent> TCCComponent::Create() const { return std::make_unique<TCCComponent>(); }

std::string TCCComponent::ClassName() const { return "TCCComponent"; }

void TCCComponent::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  // The base data is copied before the cast, so a source of another component class still passes
  // on what the two have in common.
  TFrostplannerComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TCCComponent*>(&AComponent);
  if (source == nullptr)
    return;
  Model_Number = source->Model_Number;
  BrandName = source->BrandName;
  ProductStatus = source->ProductStatus;
  Refrigerant = source->Refrigerant;
  NeedPassword = source->NeedPassword;
  FUserNameAndPassword.Assign(source->FUserNameAndPassword);
  FCodeNumbers.SetCommaText(source->FCodeNumbers.CommaText());
  FPack.Assign(source->FPack);
  // The pair of the step calculated last belonged to the pack just replaced.
  CurrentCoeffLimit = nullptr;
  Frequency = source->Frequency;
  MainCoefficientDBStr = source->MainCoefficientDBStr;
  AddCoefficientDBStr = source->AddCoefficientDBStr;
  DLLP = source->DLLP;
  // Copied as the bare field, not through PowerSupply(): a source that has not derived its supply
  // yet hands over psUndefined, and the copy derives its own on first read.
  FPowerSupply = source->FPowerSupply;
  CapacityControl = source->CapacityControl;
  EcoCoefficientDBStr = source->EcoCoefficientDBStr;
  Economizer = source->Economizer;
  LICoefficientDBStr = source->LICoefficientDBStr;
  LiquidInjection = source->LiquidInjection;
  ActiveResult = source->ActiveResult;
  *FInterpolatedResult = *source->FInterpolatedResult;
  CompressorConfig = source->CompressorConfig;
  CompressorType = source->CompressorType;
  WorkingFrequency = source->WorkingFrequency;
  PowerCode = source->PowerCode;
  FCountries = source->FCountries;
}

std::unique_ptr<TCCComponent> TCCComponent::CreateCCCopy() const {
  // The cast below is unchecked and relies on CreateCopy returning a TCCComponent or a descendant.
  // release() hands the ownership on to the new pointer.
  std::unique_ptr<TFrostplannerComponent> copy = CreateCopy();
  return std::unique_ptr<TCCComponent>(static_cast<TCCComponent*>(copy.release()));
}

// With this answer a calculation that asks for the check fails unless IgnoreEnvelopeErrors is set,
// so a product with envelopes has to override it.
bool TCCComponent::CheckEnvelope(TCompressorCycle& /*ACycle*/) { return false; }

// Follows the active mode, so the figure changes with ActiveResult; 0 when that mode has no
// result.
double TCCComponent::I_tot() const {
  const TCapacityStepResult* result = CapResult();
  return result ? result->I_comp : 0.0;
}

double TCCComponent::W_tot() const {
  const TCapacityStepResult* result = CapResult();
  return result ? result->W_comp : 0.0;
}

// Compressor 0 stands for the whole pack here. The pointer is borrowed from FPack and must not be
// kept across a replacement of the pack.
TCapacityStepList* TCCComponent::LeadSteps(TCapacityStepKind Kind) const {
  if (FPack.NumCompressors() == 0)
    return nullptr;
  return &FPack.GetCompressor(0).GetCapacitySteps(Kind);
}

double TCCComponent::Speed(int Index) const {
  const TCoeffLimit* pair = nullptr;
  if (Index >= 0)
    pair = GetMainCoeffLimits(Index);
  else if (Index == ActiveResultEconomizer)
    pair = EconomizerCoeffLimit();
  else if (Index == ActiveResultLiquidInjection)
    pair = LICoeffLimit();
  double speed = pair != nullptr && pair->Coeff != nullptr ? pair->Coeff->Speed : 0.0;
  // Zero covers a missing pair and a missing set as well as a set without speed.
  // ActiveResultInterpolated (-2) matches no branch above and so also ends at the nominal speed.
  if (IsZero(speed))
    speed = NominalSpeed(PowerSupply());
  return speed;
}

TCoeffLimit* TCCComponent::GetMainCoeffLimits(int Index) const {
  // The value of a negative index is not looked at, only ActiveResult is: with ActiveResult 2 and
  // ActiveEnvelopeIdx 1, an Index of -1 gives main pair 1, not the economizer's pair.
  if (Index < 0) {
    if (ActiveResult == ActiveResultLiquidInjection)
      return LICoeffLimit();
    if (ActiveResult == ActiveResultEconomizer)
      return EconomizerCoeffLimit();
    Index = ActiveEnvelopeIdx;
  }
  TCapacityStepList* steps = LeadSteps(TCapacityStepKind::cskMain);
  if (steps == nullptr || Index < 0 || Index >= steps->Count())
    return nullptr;
  return &(*steps)[Index].CoeffLimit();
}

TCapacityStepResult* TCCComponent::GetCapResults(int Index) const {
  // As with the pairs, any negative index means "the active mode". When ActiveResult is itself a
  // main step, a negative index gives the interpolated result.
  if (Index < 0) {
    if (ActiveResult == ActiveResultLiquidInjection)
      return LIResult();
    if (ActiveResult == ActiveResultEconomizer)
      return EconomizerResult();
    return FInterpolatedResult.get();
  }
  TCapacityStepResultList& results = FPack.GetPackResults(TCapacityStepKind::cskMain);
  return Index < results.Count() ? &results[Index] : nullptr;
}

// Relies on the main steps standing in ascending order of capacity, as MatchCapacity does.
void TCCComponent::SetActiveResultToMaxCap() { ActiveResult = MainCoeffLimitsCount() - 1; }

// Holds one level: a second call before RestoreCurrentResult overwrites what the first one kept.
void TCCComponent::StoreCurrentResult() {
  const TCapacityStepResult* result = CapResult();
  if (result == nullptr)
    return;
  FOldResult = std::make_unique<TCapacityStepResult>(*result);
  FOldErrors = std::make_unique<TWarnList>(ErrValue());
  FOldWarnings = std::make_unique<TWarnList>(WarnValue());
  // Must come after the two copies above, which would otherwise keep empty lists.
  ClearWarnings();
}

// Writes into the result that is active now, so ActiveResult has to be back at the value it had in
// StoreCurrentResult; otherwise the figures land in another mode's result.
void TCCComponent::RestoreCurrentResult() {
  TCapacityStepResult* result = CapResult();
  if (FOldResult == nullptr || result == nullptr)
    return;
  *result = *FOldResult;
  ErrValue().Assign(*FOldErrors);
  WarnValue().Assign(*FOldWarnings);
  // Dropping the copies makes a second restore without a new store do nothing.
  FOldResult.reset();
  FOldErrors.reset();
  FOldWarnings.reset();
}

// The derived supply is cached in a mutable field. Once it is defined, later changes of DLLP,
// CapacityControl or Frequency have no effect until SetPowerSupply(psUndefined) clears it.
TPowerSupply TCCComponent::UpdatePowerSupply() const {
  if (FPowerSupply != TPowerSupply::psUndefined)
    return FPowerSupply;
  TPowerSupply supply = TPowerSupply::psUndefined;
  // A DC supply code takes precedence over the capacity control.
  if (IsDCPowerCode(DLLP)) {
    supply = TPowerSupply::psDC;
  } else {
    switch (CapacityControl) {
    case TCapacityControl::ccVariableSpeed:
      supply = TPowerSupply::psVSD;
      break;
    case TCapacityControl::ccSelectableSpeed:
      supply = TPowerSupply::psDC;
      break;
    case TCapacityControl::ccFixedSpeed:
      // A frequency other than 50 or 60 stays undefined; nothing is settled then, and the next
      // read derives it again.
      supply = Frequency == 50 ? TPowerSupply::ps50Hz : Frequency == 60 ? TPowerSupply::ps60Hz : TPowerSupply::psUndefined;
      break;
    }
  }
  FPowerSupply = supply;
  return supply;
}

bool TCCComponent::ValidUserNameAndPassword(std::string_view AUserName, std::string_view APassword) const {
  return !NeedPassword || FUserNameAndPassword.Valid(AUserName, APassword);
}

bool TCCComponent::ValidWorkingFrequency(int AFrequency) const {
  // Starts at 1 because the lead is not tested, so a single compressor passes with any frequency.
  // A further compressor without main steps fails.
  for (int i = 1; i < FPack.NumCompressors(); ++i) {
    const TCapacityStepList& main = FPack.GetCompressor(i).GetCapacitySteps(TCapacityStepKind::cskMain);
    if (main.Empty() || Round(main.MaxStep().Frequency) != AFrequency)
      return false;
  }
  return true;
}

// Neither ActiveResult nor NumericalError is set up here: the callers select the mode and clear
// the flag first, and the answer at the end depends on that flag.
bool TCCComponent::CalculateEconomizer(TCompressorCycle& ACycle, bool CheckPoint, bool CalcTDisc,
                                       bool IgnoreEnvelopeErrors, bool& NumericalError) {
  // Set before the check, because CheckEnvelope works on the current pair.
  CurrentCoeffLimit = EconomizerCoeffLimit();
  // CheckEnvelope stands before IgnoreEnvelopeErrors so that it runs and can fill the warning
  // lists even when its answer is ignored. Swapping the two would skip it.
  const bool ok = !CheckPoint || CheckEnvelope(ACycle) || IgnoreEnvelopeErrors;
  if (!ok) {
    // Like every other mode: a point outside the envelope shows no figures of an earlier one.
    if (TCapacityStepResult* result = EconomizerResult())
      result->Init();
    return false;
  }
  FPack.MaxCapacity(TCapacityStepKind::cskEconomizer, ACycle, CalcTDisc, NumericalError);
  return !NumericalError;
}

bool TCCComponent::CalculateCapacity(TCompressorCycle& ACycle, int CapacityIdx, bool CheckPoint, bool CalcTDisc,
                                     bool IgnoreEnvelopeErrors, bool& NumericalError) {
  NumericalError = false;
  // An active economizer wins over CapacityIdx: asking for main step 2 then calculates the
  // economizer and leaves ActiveResult at -1. To reach a main step or the liquid injection,
  // IgnoreEconomizer must be set first.
  if (ActiveEconomizer() || CapacityIdx == ActiveResultEconomizer) {
    ActiveResult = ActiveResultEconomizer;
    return CalculateEconomizer(ACycle, CheckPoint, CalcTDisc, IgnoreEnvelopeErrors, NumericalError);
  }
  TCapacityStepKind kind;
  int index;
  if (ActiveLiquidInjection() || CapacityIdx == ActiveResultLiquidInjection) {
    ActiveResult = ActiveResultLiquidInjection;
    CurrentCoeffLimit = LICoeffLimit();
    const TCapacityStepList* steps = LeadSteps(TCapacityStepKind::cskLiquidInjection);
    // The last injection step is used, matching the largest one that LICoeffLimit returns; -1 when
    // there is no compressor or no such step.
    index = steps ? steps->Count() - 1 : -1;
    kind = TCapacityStepKind::cskLiquidInjection;
  } else {
    ActiveResult = CapacityIdx;
    CurrentCoeffLimit = GetMainCoeffLimits(CapacityIdx);
    index = CapacityIdx;
    kind = TCapacityStepKind::cskMain;
  }
  bool ok = true;
  if (CheckPoint)
    ok = CheckEnvelope(ACycle) || IgnoreEnvelopeErrors;
  // A failed check resets the result of the mode just selected, so figures of an earlier operating
  // point do not stay on show.
  if (!ok) {
    if (TCapacityStepResult* result = GetCapResults(ActiveResult))
      result->Init();
    return false;
  }
  FPack.CalculateCapacityStep(kind, index, ACycle, CalcTDisc, NumericalError);
  return !NumericalError;
}

bool TCCComponent::CalculateCapacity(TCompressorCycle& ACycle, bool& NumericalError) {
  // The flags are used below to let one mode through at a time, so the caller's values are kept
  // here and put back at the end. They do not suppress a mode in this method: an economizer the
  // caller ignores is still calculated.
  const bool ignoreEconomizer = IgnoreEconomizer;
  const bool ignoreLiquidInjection = IgnoreLiquidInjection;
  NumericalError = false;
  IgnoreEconomizer = false;
  IgnoreLiquidInjection = true;
  if (ActiveEconomizer())
    CalculateCapacity(ACycle, ActiveResultEconomizer, true, true, false, NumericalError);
  // Needed before the injection pass, since an active economizer would take that call over; it
  // stays set for the main steps too.
  IgnoreEconomizer = true;
  IgnoreLiquidInjection = false;
  if (ActiveLiquidInjection())
    CalculateCapacity(ACycle, ActiveResultLiquidInjection, true, true, false, NumericalError);
  IgnoreLiquidInjection = true;
  // Overwritten in each round, so the last main step calculated decides the answer. With three
  // steps of which step 0 is outside its envelope and steps 1 and 2 are inside, the method returns
  // true with ActiveResult 2. Without main steps it returns false.
  bool result = false;
  for (int i = 0; i < MainCoeffLimitsCount(); ++i) {
    result = CalculateCapacity(ACycle, i, true, true, false, NumericalError);
    // Leaves the loop rather than the method, so that the caller's flags are still restored.
    // ActiveResult stays on the failing step.
    if (NumericalError)
      break;
  }
  IgnoreEconomizer = ignoreEconomizer;
  IgnoreLiquidInjection = ignoreLiquidInjection;
  return result && !NumericalError;
}

// Recalculates both neighbour steps and mixes them with the factor kept from Interpolate. At a
// changed operating point this holds the position between the steps, not the capacity once wanted.
bool TCCComponent::CalculateInterpolated(TCompressorCycle& ACycle, bool& NumericalError) {
  const int active = ActiveResult;
  if (!CalculateCapacity(ACycle, InterpolateIdx1, false, true, false, NumericalError) || NumericalError)
    return false;
  if (!CalculateCapacity(ACycle, InterpolateIdx2, false, true, false, NumericalError) || NumericalError)
    return false;
  // The two calculations moved ActiveResult to their own steps; this brings the interpolated point
  // back on show.
  ActiveResult = active;
  InterpolateResult(InterpolationFac, InterpolateIdx1, InterpolateIdx2);
  return true;
}

bool TCCComponent::CalculateAtCurrentCapacity(TCompressorCycle& ACycle, bool& NumericalError) {
  // Cleared here because CalculateEconomizer does not clear it itself.
  NumericalError = false;
  if (ActiveResult >= 0 || ActiveResult == ActiveResultLiquidInjection)
    return CalculateCapacity(ACycle, ActiveResult, false, true, false, NumericalError);
  if (ActiveResult == ActiveResultEconomizer)
    return CalculateEconomizer(ACycle, false, true, false, NumericalError);
  return CalculateInterpolated(ACycle, NumericalError);
}

// Calculates no step: both main results must already belong to the current operating point. For 14
// wanted between 10 and 18 the factor is (14 - 10) / (18 - 10) = 0.5. It is not clamped, so 20
// wanted would give 1.25 and extrapolate.
void TCCComponent::Interpolate(double Wanted, bool IsQe, int Idx1, int Idx2) {
  ActiveResult = ActiveResultInterpolated;
  ActiveEnvelopeIdx = Idx1;
  InterpolateIdx1 = Idx1;
  InterpolateIdx2 = Idx2;
  // Both ends are the same result, so the mix gives that step whatever the factor is; 1.0 avoids
  // the division by zero.
  if (Idx1 == Idx2) {
    InterpolationFac = 1.0;
  } else {
    const TCapacityStepResult* a = GetCapResults(Idx1);
    const TCapacityStepResult* b = GetCapResults(Idx2);
    const double x1 = a ? (IsQe ? a->Qe : a->Qc) : 0.0;
    const double x2 = b ? (IsQe ? b->Qe : b->Qc) : 0.0;
    // Two steps of equal capacity: either will do.
    InterpolationFac = SameValue(x1, x2) ? 1.0 : (Wanted - x1) / (x2 - x1);
  }
  InterpolateResult(InterpolationFac, Idx1, Idx2);
}

void TCCComponent::InterpolateResult(double Fac, int Idx1, int Idx2) {
  const TCapacityStepResult* a = GetCapResults(Idx1);
  const TCapacityStepResult* b = GetCapResults(Idx2);
  // Negative indices are refused because GetCapResults would resolve them to the active mode,
  // possibly the very result being written. On return here the earlier interpolated figures stay.
  if (a == nullptr || b == nullptr || Idx1 < 0 || Idx2 < 0)
    return;
  TCapacityStepResult& r = *FInterpolatedResult;
  // Factor 0 gives the first step, 1 the second; 3 and 5 mixed at 0.5 give 4.
  auto mix = [Fac](double A, double B) { return A + (B - A) * Fac; };
  r.Qe = mix(a->Qe, b->Qe);
  r.W_comp = mix(a->W_comp, b->W_comp);
  r.I_comp = mix(a->I_comp, b->I_comp);
  r.m_comp = mix(a->m_comp, b->m_comp);
  r.T_disc = mix(a->T_disc, b->T_disc);
  // Mixed as a figure of its own, not recomputed from the mixed Qe and W_comp.
  r.COP = mix(a->COP, b->COP);
  r.Qc = mix(a->Qc, b->Qc);
  r.COPH = mix(a->COPH, b->COPH);
  r.Speed = mix(a->Speed, b->Speed);
  r.Frequency = mix(a->Frequency, b->Frequency);
  r.EtaIs = mix(a->EtaIs, b->EtaIs);
  r.T_liq = mix(a->T_liq, b->T_liq);
  r.H2_is = mix(a->H2_is, b->H2_is);
  r.Te = mix(a->Te, b->Te);
  r.Pe = mix(a->Pe, b->Pe);
  r.Tc = mix(a->Tc, b->Tc);
  r.Pc = mix(a->Pc, b->Pc);
  r.Tamb = mix(a->Tamb, b->Tamb);
  r.TSuc = mix(a->TSuc, b->TSuc);
}

double TCCComponent::StepPct(const TCapacityStepResult& A, const TCapacityStepResult& B) {
  // Both frequencies must be present: 30 Hz against 60 Hz gives 50. The final 100 is the answer
  // when there is nothing to divide by.
  if (!IsZero(A.Frequency) && !IsZero(B.Frequency))
    return 100.0 * A.Frequency / B.Frequency;
  // DC products run at speeds, not supply frequencies.
  if (!IsZero(B.Speed))
    return 100.0 * A.Speed / B.Speed;
  return 100.0;
}

TCapacityControlResult TCCComponent::MatchCapacity(double Wanted, TCompressorCycle& ACycle, int& CapIdxLow,
                                                   int& CapIdxHigh, double& CapPct, bool CheckPoint, bool CalcTDisc,
                                                   bool IgnoreEnvelopeErrors) {
  CapPct = 100.0;
  bool numError = false;
  const int last = MainCoeffLimitsCount() - 1;
  // Reads the shown result, so it gives the capacity of whichever step CalculateCapacity ran last.
  auto capacity = [this] {
    const TCapacityStepResult* result = CapResult();
    return result ? result->Qe : 0.0;
  };
  // With a single speed there is nothing to interpolate. CapIdxLow and CapIdxHigh are not written
  // in this branch, so a caller must not rely on them for a fixed-speed product.
  if (CapacityControl == TCapacityControl::ccFixedSpeed) {
    CalculateCapacity(ACycle, last, CheckPoint, CalcTDisc, IgnoreEnvelopeErrors, numError);
    return Wanted < capacity() ? TCapacityControlResult::ccrOnOff : TCapacityControlResult::ccrMax;
  }
  int i = last;
  CalculateCapacity(ACycle, i, CheckPoint, CalcTDisc, IgnoreEnvelopeErrors, numError);
  // Steps down until the capacity no longer exceeds the wanted one. With steps of 6, 10 and 18 and
  // 14 wanted, 18 is too large, 10 is not, and the loop stops at i = 1 without calculating step 0.
  while (i > 0 && capacity() > Wanted) {
    --i;
    CalculateCapacity(ACycle, i, CheckPoint, CalcTDisc, IgnoreEnvelopeErrors, numError);
  }
  if (i == last) {
    CapIdxLow = CapIdxHigh = i;
    return TCapacityControlResult::ccrMax;
  }
  // Step i is at or below the wanted capacity and step i + 1, calculated one round earlier, is
  // above it, so both results are fresh for the interpolation.
  if (capacity() <= Wanted) {
    Interpolate(Wanted, true, i, i + 1);
    CapIdxLow = i;
    CapIdxHigh = i + 1;
    // Must follow Interpolate, which makes the interpolated result active; otherwise CapacityPct
    // answers 100. Halfway between 40 Hz and 60 Hz, with 60 Hz the largest step, it gives 100 * 50
    // / 60, about 83.
    CapPct = CapacityPct();
    return TCapacityControlResult::ccrMatch;
  }
  CapIdxLow = CapIdxHigh = 0;
  const TCapacityStepResult* result = CapResult();
  const TCapacityStepResult* first = GetCapResults(0);
  if (result != nullptr && first != nullptr)
    CapPct = StepPct(*result, *first);
  return TCapacityControlResult::ccrOnOff;
}

void TCCComponent::FindMaxMinCapFrequency(double AFrequency, double& FreqMin, double& FreqMax, int& IdxCapMin,
                                          int& IdxCapMax) const {
  // When no step fits, the indices stay -1 and FreqMin and FreqMax are not written, so callers
  // have to test the indices first.
  IdxCapMin = IdxCapMax = -1;
  // AFrequency is not compared here: a fixed-speed product reports its own supply frequency and
  // its last main step.
  if (CapacityControl == TCapacityControl::ccFixedSpeed) {
    FreqMin = FreqMax = Frequency;
    IdxCapMin = IdxCapMax = MainCoeffLimitsCount() - 1;
    return;
  }
  const TCapacityStepList* steps = MainCoeffLimitsList();
  if (steps == nullptr)
    return;
  auto frequencyOf = [steps](int i) {
    const TCapacityPolynomials* set = (*steps)[i].CoeffLimit().Coeff;
    return set ? set->Frequency : 0.0;
  };
  // Needs the sets in ascending frequency. With 30, 50 and 70 Hz, 50 gives step 1 twice, 60 gives
  // steps 1 and 2 with the limits 50 and 70, and 20 or 80 finds nothing.
  for (int i = 0; i < steps->Count(); ++i) {
    const double f = frequencyOf(i);
    // An exact hit is tested first and names one step for both ends; the strict comparisons below
    // then cover just the open interval between neighbours.
    if (SameValue(f, AFrequency)) {
      FreqMin = FreqMax = AFrequency;
      IdxCapMin = IdxCapMax = i;
      return;
    }
    if (i + 1 < steps->Count() && f < AFrequency && AFrequency < frequencyOf(i + 1)) {
      FreqMin = f;
      FreqMax = frequencyOf(i + 1);
      IdxCapMin = i;
      IdxCapMax = i + 1;
      return;
    }
  }
}

TCapacityStepList* TCCComponent::MainCoeffLimitsList() const { return LeadSteps(TCapacityStepKind::cskMain); }

int TCCComponent::MainCoeffLimitsCount() const {
  const TCapacityStepList* steps = MainCoeffLimitsList();
  return steps ? steps->Count() : 0;
}

// The largest economizer step of the lead stands for the whole mode, as the largest injection step
// does in LICoeffLimit.
TCoeffLimit* TCCComponent::EconomizerCoeffLimit() const {
  TCapacityStepList* steps = LeadSteps(TCapacityStepKind::cskEconomizer);
  return steps && !steps->Empty() ? &steps->MaxCap() : nullptr;
}

TCoeffLimit* TCCComponent::LICoeffLimit() const {
  TCapacityStepList* steps = LeadSteps(TCapacityStepKind::cskLiquidInjection);
  return steps && !steps->Empty() ? &steps->MaxCap() : nullptr;
}

TEconomizerResults* TCCComponent::EcoResults() const {
  TCapacityStepList* steps = LeadSteps(TCapacityStepKind::cskEconomizer);
  return steps && !steps->Empty() ? &steps->MaxStep().EcoResults() : nullptr;
}

// Taken from the pack's results, whereas the matching pair comes from the lead compressor's steps.
TCapacityStepResult* TCCComponent::EconomizerResult() const {
  TCapacityStepResultList& results = FPack.GetPackResults(TCapacityStepKind::cskEconomizer);
  return results.Count() > 0 ? &results.MaxCapacity() : nullptr;
}

TCapacityStepResult* TCCComponent::LIResult() const {
  TCapacityStepResultList& results = FPack.GetPackResults(TCapacityStepKind::cskLiquidInjection);
  return results.Count() > 0 ? &results.MaxCapacity() : nullptr;
}

// Unlike GetMainCoeffLimits with a negative index, this uses ActiveResult itself as the step when
// it is a main one. ActiveEnvelopeIdx counts just for the interpolated point, where Interpolate
// has set it to its first step.
TCoeffLimit* TCCComponent::CoeffLimitForActiveEnvelope() const {
  if (ActiveResult >= 0)
    return GetMainCoeffLimits(ActiveResult);
  if (ActiveResult == ActiveResultLiquidInjection)
    return LICoeffLimit();
  if (ActiveResult == ActiveResultEconomizer)
    return EconomizerCoeffLimit();
  return GetMainCoeffLimits(ActiveEnvelopeIdx);
}

TCompressorEnvelope* TCCComponent::FirstMainEnvelope() const {
  const TCoeffLimit* pair = GetMainCoeffLimits(0);
  return pair ? pair->Limit : nullptr;
}

TCompressorEnvelope* TCCComponent::ActiveEnvelope() const {
  const TCoeffLimit* pair = CoeffLimitForActiveEnvelope();
  return pair ? pair->Limit : nullptr;
}

// The product flag alone is not enough: the lead must also have a pair with both coefficients and
// an envelope. IgnoreEconomizer switches the mode off without touching the product data.
bool TCCComponent::ActiveEconomizer() const {
  const TCoeffLimit* pair = EconomizerCoeffLimit();
  return Economizer && !IgnoreEconomizer && pair != nullptr && pair->Coeff != nullptr && pair->Limit != nullptr;
}

// Can be true together with ActiveEconomizer; CalculateCapacity settles the precedence.
bool TCCComponent::ActiveLiquidInjection() const {
  const TCoeffLimit* pair = LICoeffLimit();
  return LiquidInjection && !IgnoreLiquidInjection && pair != nullptr && pair->Coeff != nullptr &&
         pair->Limit != nullptr;
}

bool TCCComponent::ASERCOMCertified() const {
  if (ActiveResult == ActiveResultLiquidInjection) {
    const TCoeffLimit* pair = LICoeffLimit();
    return pair && pair->ASERCOMCertified();
  }
  if (ActiveResult == ActiveResultEconomizer) {
    const TCoeffLimit* pair = EconomizerCoeffLimit();
    return pair && pair->ASERCOMCertified();
  }
  // Main steps and the interpolated point are answered for the whole list, not for the shown step.
  // Without a compressor the answer is true, while a missing economizer or injection pair above
  // gives false.
  const TCapacityStepList* steps = MainCoeffLimitsList();
  return steps == nullptr || steps->ASERCOMCertified();
}

double TCCComponent::CapacityPct() const {
  if (ActiveResult != ActiveResultInterpolated)
    return 100.0;
  const TCapacityStepResultList& results = FPack.GetPackResults(TCapacityStepKind::cskMain);
  if (results.Count() == 0)
    return 100.0;
  return StepPct(*FInterpolatedResult, results.MaxCapacity());
}

int TCCComponent::MinFrequency() const {
  const TCapacityStepList* steps = MainCoeffLimitsList();
  // 0 means that no frequency is known: no compressor, no main step, or a smallest step without
  // coefficients.
  if (steps == nullptr || steps->Empty() || steps->MinCap().Coeff == nullptr)
    return 0;
  return static_cast<int>(Round(steps->MinCap().Coeff->Frequency));
}

int TCCComponent::MaxFrequency() const {
  const TCapacityStepList* steps = MainCoeffLimitsList();
  if (steps == nullptr || steps->Empty() || steps->MaxCap().Coeff == nullptr)
    return 0;
  return static_cast<int>(Round(steps->MaxCap().Coeff->Frequency));
}

bool TCCComponent::HasVarSelSpeed() const {
  return CapacityControl == TCapacityControl::ccVariableSpeed || CapacityControl == TCapacityControl::ccSelectableSpeed;
}

// The RJX family counts as heating even when the field is false, which is why the bare field is
// not enough.
bool TCCComponent::GetHeatingPoly() const { return HeatingPoly || SameText(ProductFamily(), "RJX"); }

std::string TCCComponent::ProductIDRefrigerant() const {
  std::string text = ProductID() + ", " + Refrigerant;
  // Shows the speed of main step 0 whatever mode is active, in the program's number format.
  if (PowerSupply() == TPowerSupply::psDC)
    text += ", " + FloatToStr(Speed(0), ProgramFormatSettings());
  return text;
}

std::string TCCComponent::UniqueSelectionID() const {
  std::string last;
  switch (PowerSupply()) {
  case TPowerSupply::psDC:
    // Rounded to a whole number, so the ID contains no decimal separator and does not depend on
    // format settings.
    last = std::to_string(Round(Speed(0)));
    break;
  case TPowerSupply::ps50Hz:
    last = "50";
    break;
  case TPowerSupply::ps60Hz:
    last = "60";
    break;
  // Variable-speed products and those with an undefined supply both end in 0.
  default:
    last = "0";
    break;
  }
  return ProductID() + "," + Model_Number + "," + Refrigerant + "," + std::to_string(DLLP) + "," +
         MainCoefficientDBStr + "," + last;
}

} // namespace fp
