#pragma once
// One compressor with its capacity steps grouped by kind (main, economizer, liquid injection),
// and the pack of compressors that one product is made of (a single compressor, or a tandem,
// trio, quadro or hybrid piped together). A pack runs its lead compressor at the requested step
// and every other compressor at full capacity, adds their figures and applies the product's
// correction factors.

#include <array>
#include <memory>
#include <vector>

#include "compressors/CCapacityStep.h"
#include "compressors/UCompressorTypes.h"
#include "model/UCommonTypes.h"

namespace fp {

class TCompressorCycle;
class TWarnList;

class TCompressor {
public:
  TCompressor() = default;
  TCompressor(const TCompressor&) = delete;
  TCompressor& operator=(const TCompressor&) = delete;

  // Supply, heating flag, capacity control and deep copies of the steps; no current step.
  void Assign(const TCompressor& Source);
  std::unique_ptr<TCompressor> CreateCopy() const;
  // Orders and fills the steps of every kind; the economizer and liquid-injection lists fall back
  // on the main list's speed and frequency range.
  void UpdateCapacitySteps();
  TCapacityStepList& GetCapacitySteps(TCapacityStepKind Kind) { return FCapacitySteps[static_cast<int>(Kind)]; }
  const TCapacityStepList& GetCapacitySteps(TCapacityStepKind Kind) const {
    return FCapacitySteps[static_cast<int>(Kind)];
  }
  bool GetHasStepKind(TCapacityStepKind Kind) const { return !GetCapacitySteps(Kind).Empty(); }

  // Step Index of the kind.
  void CalculateCapacityStep(TCapacityStepKind Kind, int Index, TCompressorCycle& ACycle, bool CalcTDisc,
                             bool& NumError);
  // Step Index of every kind the compressor has, in kind order, until a numerical error.
  void CalculateCapacityStep(int Index, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);
  void CalculateAllCapacitySteps(TCapacityStepKind Kind, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);
  void CalculateAllCapacitySteps(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);
  // Only the largest step.
  void MaxCapacity(TCapacityStepKind Kind, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);
  void MaxCapacity(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);

  // The step calculated last and its result; none before a calculation.
  TCapacityStep* CurrentStep() const { return FCurrentStep; }
  TCapacityStepResult* StepResult() const { return FCurrentStep ? &FCurrentStep->CapResult() : nullptr; }

  TPowerSupply PowerSupply = TPowerSupply::psUndefined;
  bool HeatingPoly = false;
  TCapacityControl CapacityControl = TCapacityControl::ccFixedSpeed;

private:
  std::array<TCapacityStepList, CapacityStepKindCount> FCapacitySteps;
  TCapacityStep* FCurrentStep = nullptr;
};

class TCompressorList : public TOwningList<TCompressor> {
public:
  // Empties the list and appends copies of the source's compressors.
  void Assign(const TCompressorList& Source);
};

class TCompressorPack {
public:
  TCompressorPack() = default;
  TCompressorPack(const TCompressorPack&) = delete;
  TCompressorPack& operator=(const TCompressorPack&) = delete;

  // Takes the compressor; the first one sets up the pack results. Returns its index.
  int AddCompressor(std::unique_ptr<TCompressor> ACompressor);
  TCompressor& GetCompressor(int Index) const { return FCompressors[Index]; }
  int NumCompressors() const { return FCompressors.Count(); }
  bool GetHasStepKind(TCapacityStepKind Kind) const;
  TCapacityStepResultList& GetPackResults(TCapacityStepKind Kind) { return FPackResults[static_cast<int>(Kind)]; }
  const TCapacityStepResultList& GetPackResults(TCapacityStepKind Kind) const {
    return FPackResults[static_cast<int>(Kind)];
  }
  // Factors, deep copies of the compressors and of the source's pack results.
  void Assign(const TCompressorPack& Source);

  // The lead compressor at its step Index (of the kind, or of its main steps when it has none of
  // the kind), every other at its largest step; summed, averaged and corrected into pack result
  // Index of the kind. A numerical error leaves the result as accumulated so far.
  void CalculateCapacityStep(TCapacityStepKind Kind, int Index, TCompressorCycle& ACycle, bool CalcTDisc,
                             bool& NumError);
  void CalculateCapacityStep(int Index, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);
  // Every compressor at its largest step, into the last pack result of the kind.
  void MaxCapacity(TCapacityStepKind Kind, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);
  void MaxCapacity(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);
  // Every step of the lead compressor, each with every other compressor at its largest step.
  void CalculateAllCapacitySteps(TCapacityStepKind Kind, TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);
  void CalculateAllCapacitySteps(TCompressorCycle& ACycle, bool CalcTDisc, bool& NumError);
  // The envelope check of the lead compressor's step of that kind and index; false when it has
  // no such step.
  bool PointInCompressorEnvelope(TCapacityStepKind Kind, int Index, const TCompressorCycle& ACycle, TWarnList& W,
                                 TWarnList& E) const;
  bool PointInCondUnitEnvelope(TCapacityStepKind Kind, int Index, const TCompressorCycle& ACycle, TWarnList& W,
                               TWarnList& E) const;

  TPolyCorrectionFactors CorrectionFactors;

private:
  // One empty result per step of the lead compressor, for every kind.
  void CreatePackResults();
  // The compressor's steps of the kind, or its main steps when it has none of the kind.
  static TCapacityStepKind KindOrMain(const TCompressor& C, TCapacityStepKind Kind);
  const TCoeffLimit* LeadPair(TCapacityStepKind Kind, int Index) const;

  TCompressorList FCompressors;
  std::array<TCapacityStepResultList, CapacityStepKindCount> FPackResults;
};

} // namespace fp
