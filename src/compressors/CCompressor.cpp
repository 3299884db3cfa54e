/*
 * Runs the capacity calculations of single compressors and adds them up for a pack. A compressor
 * passes a request to the step list of the wanted kind and remembers the step that comes back,
 * which is where the pack then fetches the figures. The pack clears a result, calculates its
 * compressors in turn, adds the last result of each and finally turns the sums into means.
 * NumError ends these loops at the first failure. The lead compressor needs its steps before it
 * joins the pack, because the pack results are sized from them.
 */
#include "compressors/CCompressor.h"

#include "properties/UExceptions.h"

namespace fp {

namespace {

// Main comes first on purpose: UpdateCapacitySteps needs the main list's range ready before it
// reaches the other two kinds.
constexpr std::array<TCapacityStepKind, CapacityStepKindCount> AllKinds{
    TCapacityStepKind::cskMain, TCapacityStepKind::cskEconomizer, TCapacityStepKind::cskLiquidInjection};

} // namespace

// ---- one compressor ----

void TCompressor::Assign(const TCompressor& Source) {
  if (&Source == this)
    return;
  PowerSupply = Source.PowerSupply;
  HeatingPoly = Source.HeatingPoly;
  CapacityControl = Source.CapacityControl;
  for (int k = 0; k < CapacityStepKindCount; ++k)
    FCapacitySteps[k].Assign(Source.FCapacitySteps[k]);
  // The remembered step belonged to the lists just overwritten, and a step of Source must not be
  // referenced from here, so a new calculation has to set it.
  FCurrentStep = nullptr;
}

std::unique_ptr<TCompressor> TCompressor::CreateCopy() const {
  auto copy = std::make_unique<TCompressor>();
  copy->Assign(*this);
  return copy;
}

void TCompressor::UpdateCapacitySteps() {
  // A reference, not a copy: the first pass of the loop refreshes the main list's range, and the
  // later passes hand on those new values. Updating another kind before main would give it an
  // outdated range.
  const TCapacityStepList& main = GetCapacitySteps(TCapacityStepKind::cskMain);
  for (TCapacityStepKind kind : AllKinds)
    GetCapacitySteps(kind).UpdateCapacitySteps(PowerSupply, main.MinSpeed, main.MaxSpeed, main.MinFreq, main.MaxFreq,
                                               HeatingPoly);
}

void TCompressor::CalculateCapacityStep(TCapacityStepKind Kind, int Index, TCompressorCycle& ACycle, bool CalcTDisc,
                                        bool& NumError) {
  FCurrentStep = GetCapacitySteps(Kind).CalculateStep(Index, ACycle, CalcTDisc, NumError);
}

void TCompressor::CalculateCapacityStep(int Index, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  NumError = false;
  for (TCapacityStepKind kind : AllKinds) {
    TCapacityStepList& steps = GetCapacitySteps(kind);
    // The kinds may have different numbers of steps. With three main steps and one economizer
    // step, Index 2 calculates the main step only, and the current step stays on it.
    if (Index < 0 || Index >= steps.Count())
      continue;
    FCurrentStep = steps.CalculateStep(Index, ACycle, CalcTDisc, NumError);
    if (NumError)
      return;
  }
}

void TCompressor::CalculateAllCapacitySteps(TCapacityStepKind Kind, TCompressorCycle& ACycle, bool CalcTDisc,
                                            bool& NumError) {
  // The list returns its last step, so after a full run StepResult holds the figures of the
  // largest step. The pack relies on this for the compressors that follow the lead.
  FCurrentStep = GetCapacitySteps(Kind).CalculateAllSteps(ACycle, CalcTDisc, NumError);
}

void TCompressor::CalculateAllCapacitySteps(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  NumError = false;
  for (TCapacityStepKind kind : AllKinds) {
    if (!GetHasStepKind(kind))
      continue;
    CalculateAllCapacitySteps(kind, ACycle, CalcTDisc, NumError);
    if (NumError)
      return;
  }
}

void TCompressor::MaxCapacity(TCapacityStepKind Kind, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  FCurrentStep = GetCapacitySteps(Kind).MaxCapacity(ACycle, CalcTDisc, NumError);
}

void TCompressor::MaxCapacity(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  NumError = false;
  for (TCapacityStepKind kind : AllKinds) {
    if (!GetHasStepKind(kind))
      continue;
    MaxCapacity(kind, ACycle, CalcTDisc, NumError);
    if (NumError)
      return;
  }
}

// ---- the list ----

void TCompressorList::Assign(const TCompressorList& Source) {
  // Clearing the list would destroy the source's compressors if both were the same object.
  if (&Source == this)
    return;
  FItems.clear();
  for (const auto& compressor : Source.FItems)
    FItems.push_back(compressor->CreateCopy());
}

// ---- the pack ----

int TCompressorPack::AddCompressor(std::unique_ptr<TCompressor> ACompressor) {
  // Taken before the move, which empties ACompressor. The list owns the compressor through a
  // pointer, so the reference stays valid. ACompressor must not be null.
  TCompressor& added = *ACompressor;
  const int index = FCompressors.Add(std::move(ACompressor));
  // Only the lead compressor decides how many results there are; later ones just contribute to
  // them.
  if (index == 0)
    CreatePackResults();
  added.UpdateCapacitySteps();
  return index;
}

void TCompressorPack::CreatePackResults() {
  for (TCapacityStepKind kind : AllKinds) {
    TCapacityStepResultList& results = GetPackResults(kind);
    // Old results go even when the pack has no compressors, so none outlive the lead they were
    // sized for.
    results.Clear();
    if (NumCompressors() == 0)
      continue;
    for (int i = 0; i < FCompressors[0].GetCapacitySteps(kind).Count(); ++i)
      results.Add(std::make_unique<TCapacityStepResult>());
  }
}

bool TCompressorPack::GetHasStepKind(TCapacityStepKind Kind) const {
  for (int i = 0; i < NumCompressors(); ++i)
    if (FCompressors[i].GetHasStepKind(Kind))
      return true;
  return false;
}

void TCompressorPack::Assign(const TCompressorPack& Source) {
  if (&Source == this)
    return;
  CorrectionFactors = Source.CorrectionFactors;
  FCompressors.Assign(Source.FCompressors);
  CreatePackResults();
  // Replaces the blank results with the source's figures, so the copy can be read without a new
  // calculation.
  for (int k = 0; k < CapacityStepKindCount; ++k)
    FPackResults[k].Assign(Source.FPackResults[k]);
}

TCapacityStepKind TCompressorPack::KindOrMain(const TCompressor& C, TCapacityStepKind Kind) {
  // Lets a mixed pack work: if the lead has economizer steps and the second compressor has none,
  // the economizer result is the lead's economizer step plus the second one's main step.
  return C.GetHasStepKind(Kind) ? Kind : TCapacityStepKind::cskMain;
}

void TCompressorPack::CalculateCapacityStep(TCapacityStepKind Kind, int Index, TCompressorCycle& ACycle,
                                            bool CalcTDisc, bool& NumError) {
  NumError = false;
  TCapacityStepResultList& results = GetPackResults(Kind);
  if (Index < 0 || Index >= results.Count())
    return;
  // Cleared before the kind is checked and before anything is added. Otherwise a repeated
  // calculation would add to the old figures.
  results.Init(Index);
  if (!GetHasStepKind(Kind))
    return;
  for (int i = 0; i < NumCompressors(); ++i) {
    TCompressor& c = FCompressors[i];
    const TCapacityStepKind kind = KindOrMain(c, Kind);
    if (i == 0) {
      if (Index >= c.GetCapacitySteps(kind).Count())
        return;
      c.CalculateCapacityStep(kind, Index, ACycle, CalcTDisc, NumError);
    } else {
      // Only the lead is modulated. With a lead at step 0 of 3 and one follower, the result is the
      // lead's smallest step plus the follower's largest.
      c.MaxCapacity(kind, ACycle, CalcTDisc, NumError);
    }
    if (NumError)
      return;
    // The last argument lets only the lead update the speed figures, since the followers run at
    // their own full speed.
    if (const TCapacityStepResult* result = c.StepResult())
      results.AddResult(Index, *result, i == 0);
  }
  // Runs once, after the last compressor, because it converts sums to means and applies the
  // factors. The early returns above skip it and leave plain sums.
  results.CalcMean(Index, 0.0, CorrectionFactors);
}

void TCompressorPack::CalculateCapacityStep(int Index, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  NumError = false;
  for (TCapacityStepKind kind : AllKinds) {
    CalculateCapacityStep(kind, Index, ACycle, CalcTDisc, NumError);
    if (NumError)
      return;
  }
}

void TCompressorPack::MaxCapacity(TCapacityStepKind Kind, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  NumError = false;
  TCapacityStepResultList& results = GetPackResults(Kind);
  // With no results the last index would be -1, so InitMax must not be reached.
  if (results.Count() == 0)
    return;
  results.InitMax();
  if (!GetHasStepKind(Kind))
    return;
  for (int i = 0; i < NumCompressors(); ++i) {
    TCompressor& c = FCompressors[i];
    c.MaxCapacity(KindOrMain(c, Kind), ACycle, CalcTDisc, NumError);
    if (NumError)
      return;
    if (const TCapacityStepResult* result = c.StepResult())
      results.AddResultMax(*result, i == 0);
  }
  results.CalcMeanMax(0.0, CorrectionFactors);
}

void TCompressorPack::MaxCapacity(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  NumError = false;
  // Kinds the pack lacks are not skipped here, because the call for one kind also resets its last
  // result.
  for (TCapacityStepKind kind : AllKinds) {
    MaxCapacity(kind, ACycle, CalcTDisc, NumError);
    if (NumError)
      return;
  }
}

void TCompressorPack::CalculateAllCapacitySteps(TCapacityStepKind Kind, TCompressorCycle& ACycle, bool CalcTDisc,
                                                bool& NumError) {
  NumError = false;
  TCapacityStepResultList& results = GetPackResults(Kind);
  results.InitAll();
  if (!GetHasStepKind(Kind))
    return;
  for (int i = 0; i < NumCompressors(); ++i) {
    TCompressor& c = FCompressors[i];
    c.CalculateAllCapacitySteps(KindOrMain(c, Kind), ACycle, CalcTDisc, NumError);
    if (NumError)
      return;
    if (i == 0) {
      const TCapacityStepList& steps = c.GetCapacitySteps(Kind);
      // Each lead step goes to the result of the same index; the second bound keeps j inside the
      // results if the two counts differ.
      for (int j = 0; j < steps.Count() && j < results.Count(); ++j)
        results.AddResult(j, steps[j].CapResult(), true);
    } else if (const TCapacityStepResult* result = c.StepResult()) {
      // A follower's full-load result is added to every lead step: with three lead steps, it
      // enters three results.
      results.AddResultAll(*result, false);
    }
  }
  results.CalcMeanAll(0.0, CorrectionFactors);
}

void TCompressorPack::CalculateAllCapacitySteps(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError) {
  NumError = false;
  for (TCapacityStepKind kind : AllKinds) {
    CalculateAllCapacitySteps(kind, ACycle, CalcTDisc, NumError);
    if (NumError)
      return;
  }
}

const TCoeffLimit* TCompressorPack::LeadPair(TCapacityStepKind Kind, int Index) const {
  if (NumCompressors() == 0)
    return nullptr;
  const TCapacityStepList& steps = FCompressors[0].GetCapacitySteps(Kind);
  // Null covers both an empty pack and an index without a step. The two envelope checks below turn
  // it into false and leave W and E untouched.
  if (Index < 0 || Index >= steps.Count())
    return nullptr;
  return &steps[Index].CoeffLimit();
}

bool TCompressorPack::PointInCompressorEnvelope(TCapacityStepKind Kind, int Index, const TCompressorCycle& ACycle,
                                                TWarnList& W, TWarnList& E) const {
  const TCoeffLimit* pair = LeadPair(Kind, Index);
  return pair != nullptr && pair->PointInCompressorEnvelope(ACycle, W, E);
}

bool TCompressorPack::PointInCondUnitEnvelope(TCapacityStepKind Kind, int Index, const TCompressorCycle& ACycle,
                                              TWarnList& W, TWarnList& E) const {
  const TCoeffLimit* pair = LeadPair(Kind, Index);
  return pair != nullptr && pair->PointInCondUnitEnvelope(ACycle, W, E);
}

} // namespace fp
