/*
 * Models two products on top of TCCComponent: a compressor, which uses the base capacity
 * calculation as it stands, and a condensing unit, whose condensing temperature is searched for
 * until condenser heat and heat passed to the ambient air agree. Envelope checks go through
 * CurrentCoeffLimit, so the coefficient pair has to be selected before a check. The unit's
 * CalculateCapacity leaves the cycle, step index and ambient temperature in members that
 * BalanceResidual reads, and each trial rewrites the condensing temperature in the caller's cycle.
 * Fan power and current are settled after a successful balance, and the totals add them to the
 * compressor's values.
 */
#include "compressors/CCompressorModel.h"

#include <tuple>

#include "compressors/CCapacityPolynomials.h"
#include "compressors/CPowerCode.h"
#include "compressors/CProductRange.h"
#include "properties/UMath.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// The balance search starts this far above the ambient temperature and may go this far above the
// envelope's highest condensing (ambient) temperature, K.
constexpr double StartAboveAmbient = 10.0;
constexpr double SearchAboveEnvelope = 20.0;
// Upper end of the search for a unit without an envelope, above the ambient temperature, K.
constexpr double SearchWithoutEnvelope = 60.0;

// False means either a recorded error or no coefficient pair to check against. The warnings are
// cleared before the pair is tested, because without an envelope the pair's check leaves the lists
// untouched and messages from an earlier point could remain.
bool CheckInto(TCCComponent& Product, TCompressorCycle& ACycle, bool CondUnit) {
  Product.ClearWarnings();
  const TCoeffLimit* pair = Product.CurrentCoeffLimit;
  if (pair == nullptr)
    return false;
  return CondUnit ? pair->PointInCondUnitEnvelope(ACycle, Product.WarnValue(), Product.ErrValue())
                  : pair->PointInCompressorEnvelope(ACycle, Product.WarnValue(), Product.ErrValue());
}

// The member pointer lets one function serve DLLF, DLLR and Mode. Without a main envelope the
// answer is -2, the same value an envelope holds for a code that was not given.
int EnvelopeCode(const TCCComponent& Product, int TCompressorEnvelope::*Code) {
  const TCompressorEnvelope* envelope = Product.FirstMainEnvelope();
  return envelope ? envelope->*Code : -2;
}

// Writes into the envelope itself, which belongs to the database, so the new code is seen wherever
// that envelope is used. Without a main envelope the value is dropped.
void SetEnvelopeCode(TCCComponent& Product, int TCompressorEnvelope::*Code, int Value) {
  if (TCompressorEnvelope* envelope = Product.FirstMainEnvelope())
    envelope->*Code = Value;
}

} // namespace

// ---- compressor ----

std::unique_ptr<TFrostplannerComponent> TCompressorModel::Create() const { return std::make_unique<TCompressorModel>(); }

std::string TCompressorModel::ClassName() const { return "TCompressorModel"; }

void TCompressorModel::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TCCComponent::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteInteger(Section, std::string(Key) + "Applications", CompApplicationSetToInt(Applications));
}

void TCompressorModel::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TCCComponent::LoadFromStorage(AStorage, Section, Key);
  Applications = IntToCompApplicationSet(AStorage.ReadInteger(Section, std::string(Key) + "Applications", 0));
}

// A source of another component type passes on just the base part; Applications then keeps its
// value.
void TCompressorModel::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TCCComponent::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TCompressorModel*>(&AComponent))
    Applications = source->Applications;
}

bool TCompressorModel::CheckEnvelope(TCompressorCycle& ACycle) { return CheckInto(*this, ACycle, false); }

// Collects every code that fits, where DLLF settles on one. A fixed-speed ctRecip with both
// caRefrigerationMT and caRefrigerationLT yields 4 and 5 here but 5 from DLLF; with no application
// it yields nothing here but 4 there.
void TCompressorModel::FillDLLF(std::vector<int>& AList) const {
  const int fromEnvelope = EnvelopeCode(*this, &TCompressorEnvelope::DLLF);
  // A code of 0 or above in the envelope overrides whatever the type and applications would give.
  if (fromEnvelope >= 0) {
    AList.push_back(fromEnvelope);
    return;
  }
  using enum TCompApplication;
  if (CapacityControl != TCapacityControl::ccFixedSpeed) {
    AList.push_back(CompressorType == TCompressorType::ctRecip && Applications.Contains(caRefrigerationMT) ? 6 : 7);
    return;
  }
  if (CompressorType == TCompressorType::ctScroll) {
    AList.push_back(DLLF());
    return;
  }
  if (CompressorType == TCompressorType::ctRecip) {
    if (Applications.Contains(caRefrigerationMT) || Applications.Contains(caAirConditioning))
      AList.push_back(4);
    if (Applications.Contains(caRefrigerationLT))
      AList.push_back(5);
  }
}

int TCompressorModel::DLLF() const {
  const int fromEnvelope = EnvelopeCode(*this, &TCompressorEnvelope::DLLF);
  if (fromEnvelope >= 0)
    return fromEnvelope;
  using enum TCompApplication;
  if (CapacityControl != TCapacityControl::ccFixedSpeed)
    return CompressorType == TCompressorType::ctRecip && Applications.Contains(caRefrigerationMT) ? 6 : 7;
  switch (CompressorType) {
  case TCompressorType::ctScroll:
    // Equality, not Contains: caHeating must be the sole application. Together with
    // caAirConditioning the set falls through to 1.
    if (Applications == TCompApplicationSet{caHeating})
      return 8;
    if (Applications.Contains(caAirConditioning))
      return 1;
    // 3 is also the result for a ctScroll that has none of the applications tested here.
    return Applications.Contains(caRefrigerationMT) ? 2 : 3;
  case TCompressorType::ctRecip:
    return Applications.Contains(caRefrigerationLT) ? 5 : 4;
  }
  return -2;
}

std::string TCompressorModel::DLLFstr() const {
  if (MainCoeffLimitsCount() == 0)
    return "";
  std::vector<int> codes;
  FillDLLF(codes);
  std::string text;
  for (std::size_t i = 0; i < codes.size(); ++i)
    text += (i > 0 ? "," : "") + std::to_string(codes[i]);
  return text;
}

int TCompressorModel::Mode() const { return EnvelopeCode(*this, &TCompressorEnvelope::Mode); }

int TCompressorModel::DLLR() const { return EnvelopeCode(*this, &TCompressorEnvelope::DLLR); }

void TCompressorModel::SetDLLR(int Value) { SetEnvelopeCode(*this, &TCompressorEnvelope::DLLR, Value); }

std::string TCompressorModel::PranvikID() const {
  std::string text = ProductID() + " | " + Refrigerant + " | " + DLLFstr() + " | " + std::to_string(DLLP);
  if (PowerSupply() == TPowerSupply::psDC)
    text += ". " + std::to_string(Round(Speed(0))) + " rpm";
  return text;
}

// ---- condensing unit ----

TCondensingUnitModel::TCondensingUnitModel() {
  FRegions.SetSorted(true);
  FRegions.SetDuplicates(TDuplicates::dupIgnore);
}

std::unique_ptr<TFrostplannerComponent> TCondensingUnitModel::Create() const {
  return std::make_unique<TCondensingUnitModel>();
}

std::string TCondensingUnitModel::ClassName() const { return "TCondensingUnitModel"; }

void TCondensingUnitModel::SaveToStorage(TDataStorage& AStorage, std::string_view Section,
                                         std::string_view Key) const {
  TCCComponent::SaveToStorage(AStorage, Section, Key);
  const std::string k(Key);
  AStorage.WriteDouble(Section, k + "UAValue", UAValue);
  AStorage.WriteInteger(Section, k + "NumFans", NumFans);
  AStorage.WriteInteger(Section, k + "FanPhases", FanPhases);
  AStorage.WriteDouble(Section, k + "FanPower", FanPower);
  AStorage.WriteDouble(Section, k + "FanCurrent", FanCurrent);
  AStorage.WriteString(Section, k + "CompressorModel", CompressorModel);
  AStorage.WriteInteger(Section, k + "Applications", CondApplicationSetToInt(Applications));
  AStorage.WriteString(Section, k + "Range", Range);
  AStorage.WriteString(Section, k + "Version", Version);
  AStorage.WriteStringList(Section, k + "Regions", FRegions);
}

void TCondensingUnitModel::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TCCComponent::LoadFromStorage(AStorage, Section, Key);
  const std::string k(Key);
  UAValue = AStorage.ReadNumber(Section, k + "UAValue", 0.0);
  NumFans = AStorage.ReadInteger(Section, k + "NumFans", 1);
  FanPhases = AStorage.ReadInteger(Section, k + "FanPhases", 1);
  FanPower = AStorage.ReadNumber(Section, k + "FanPower", 0.0);
  FanCurrent = AStorage.ReadNumber(Section, k + "FanCurrent", 0.0);
  CompressorModel = AStorage.ReadString(Section, k + "CompressorModel", "");
  Applications = IntToCondApplicationSet(AStorage.ReadInteger(Section, k + "Applications", 0));
  Range = AStorage.ReadString(Section, k + "Range", "");
  Version = AStorage.ReadString(Section, k + "Version", "");
  // Read into a temporary list and added one by one, so FRegions keeps the sorting and duplicate
  // rule set in the constructor.
  TStringList regions;
  AStorage.ReadStringList(Section, k + "Regions", regions);
  FRegions.Clear();
  for (const std::string& region : regions)
    FRegions.Add(region);
}

void TCondensingUnitModel::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TCCComponent::Assign(AComponent);
  const auto* source = dynamic_cast<const TCondensingUnitModel*>(&AComponent);
  if (source == nullptr)
    return;
  UAValue = source->UAValue;
  NumFans = source->NumFans;
  FanPhases = source->FanPhases;
  FanPower = source->FanPower;
  FanCurrent = source->FanCurrent;
  CompressorModel = source->CompressorModel;
  Applications = source->Applications;
  Range = source->Range;
  // Loading does not set RangeIdx, so a loaded unit needs UpdateRangeIdx; a copy takes the index
  // over directly.
  RangeIdx = source->RangeIdx;
  Version = source->Version;
  FRegions.Clear();
  for (const std::string& region : source->FRegions)
    FRegions.Add(region);
}

bool TCondensingUnitModel::CheckEnvelope(TCompressorCycle& ACycle) { return CheckInto(*this, ACycle, true); }

double TCondensingUnitModel::I_tot() const { return TCCComponent::I_tot() + I_fan; }

double TCondensingUnitModel::W_tot() const { return TCCComponent::W_tot() + W_fan; }

// A step without a result counts as zero compressor current, yet the fan current is still added.
// I_fan is a single value shared by all steps, left by the last calculation that set it.
double TCondensingUnitModel::CapI_tot(int Idx) const {
  const TCapacityStepResult* result = GetCapResults(Idx);
  return (result ? result->I_comp : 0.0) + I_fan;
}

double TCondensingUnitModel::CapW_tot(int Idx) const {
  const TCapacityStepResult* result = GetCapResults(Idx);
  return (result ? result->W_comp : 0.0) + W_fan;
}

// Condenser heat at the trial Tc minus the heat UAValue carries to the ambient; the search looks
// for its zero. With Qc at 10000, UAValue 500 and FTamb 305 K, a Tc of 315 K leaves +5000 and 325
// K balances.
double TCondensingUnitModel::BalanceResidual(double Tc) {
  FCycle->OperatingConditions().CondOpCond().SetTc(Tc);
  FCycle->CycleCalculation();
  bool numError = false;
  // The qualified call runs the base calculation; an unqualified one would enter the override
  // below and start the search again.
  TCCComponent::CalculateCapacity(*FCycle, FCapacityIdx, false, FCalcTDisc, false, numError);
  const TCapacityStepResult* result = CapResult();
  return (result ? result->Qc : 0.0) - (Tc - FTamb) * UAValue;
}

bool TCondensingUnitModel::CalculateCapacity(TCompressorCycle& ACycle, int CapacityIdx, bool CheckPoint,
                                             bool CalcTDisc, bool /*IgnoreEnvelopeErrors*/,
                                             bool& /*NumericalError*/) {
  FCycle = &ACycle;
  FCapacityIdx = CapacityIdx;
  FCheckPoint = CheckPoint;
  FCalcTDisc = CalcTDisc;
  // Must precede CheckEnvelope, which takes its envelope from CurrentCoeffLimit.
  CurrentCoeffLimit = GetMainCoeffLimits(CapacityIdx);
  ActiveResult = CapacityIdx;
  TOperatingConditions& oc = ACycle.OperatingConditions();
  oc.SetRefrigerant(Refrigerant);
  FTamb = oc.CondOpCond().Tamb;
  const TCompressorEnvelope* envelope = CurrentCoeffLimit ? CurrentCoeffLimit->Limit : nullptr;
  // The envelope is in degC and the search in K, hence ZeroCelsius. A TcMax of 43 degC lets the
  // search go up to 63 degC, expressed in K.
  const double upper =
      envelope ? envelope->LowHighLimit.TcMax + ZeroCelsius + SearchAboveEnvelope : FTamb + SearchWithoutEnvelope;
  // The check can come before the search because the unit's envelope is tested at the ambient
  // temperature, which is already known. A rejected point has its result reset and costs no trial.
  if (CheckPoint && !CheckEnvelope(ACycle)) {
    if (TCapacityStepResult* result = CapResult())
      result->Init();
    return false;
  }
  double Tc = FTamb + StartAboveAmbient;
  const bool balanced =
      CapResult() != nullptr &&
      NewtonRaphson(Tc, 100, true, 1e-5, [this](double T) { return BalanceResidual(T); }, FTamb, upper);
  TCapacityStepResult* result = CapResult();
  if (!balanced) {
    AddError(CondensingUnitBalanceError, UndefinedValue, UndefinedValue);
    // The trials have already written to the result, so a condensing temperature of zero is set to
    // replace the last trial's.
    if (result != nullptr)
      result->Tc = 0.0;
    return false;
  }
  result->Tc = Tc;
  result->Tamb = FTamb;
  // Set before UpdateCOP, which takes the fan power as its argument.
  W_fan = NumFans * FanPower;
  result->UpdateCOP(W_fan);
  if (PowerCode != nullptr) {
    // Four fans of 0.5 A give 1.0 A in this case and 2.0 A in the other, where the fan currents
    // simply add up.
    if (PowerCode->Phases == 3 && FanPhases == 1)
      // Single-phase fans spread over the three phases: the most loaded phase carries one fan in
      // three, two with more than three fans.
      I_fan = NumFans <= 3 ? FanCurrent : 2.0 * FanCurrent;
    else
      I_fan = NumFans * FanCurrent;
  }
  return true;
}

void TCondensingUnitModel::StoreCurrentResult() {
  TCCComponent::StoreCurrentResult();
  // Holds one saved pair; storing again replaces it.
  FOldFan = std::pair(W_fan, I_fan);
}

void TCondensingUnitModel::RestoreCurrentResult() {
  TCCComponent::RestoreCurrentResult();
  if (FOldFan) {
    std::tie(W_fan, I_fan) = *FOldFan;
    // Emptied after use, so another restore without a new store leaves the fan values alone.
    FOldFan.reset();
  }
}

void TCondensingUnitModel::UpdateRangeIdx(const TProductRangeList& Ranges) { RangeIdx = Ranges.IndexOfRange(Range); }

int TCondensingUnitModel::DLLR() const { return EnvelopeCode(*this, &TCompressorEnvelope::DLLR); }

void TCondensingUnitModel::SetDLLR(int Value) { SetEnvelopeCode(*this, &TCompressorEnvelope::DLLR, Value); }

// The range appears one higher than RangeIdx, so index 2 reads as 3. The text therefore depends on
// RangeIdx being up to date.
std::string TCondensingUnitModel::PranvikID() const {
  return ProductID() + " | " + Refrigerant + " | " + std::to_string(RangeIdx + 1) + " | " + std::to_string(DLLP) +
         " | " + std::to_string(CondApplicationSetToInt(Applications));
}

} // namespace fp
