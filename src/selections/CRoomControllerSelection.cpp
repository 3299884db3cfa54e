#include "selections/CRoomControllerSelection.h"

#include "compressors/CCapacityStep.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CPowerCode.h"
#include "model/CDataStorage.h"
#include "properties/UText.h"
#include "selections/CCCSelection.h"
#include "selections/CCommercialColdRoom.h"

namespace fp {
namespace {

// A defrost heater above this power needs a three-phase controller, W.
constexpr double OnePhaseHeaterLimit = 3000.0;
// A compressor of the bare range above this power needs a three-phase controller, W.
constexpr double OnePhaseBareCompressorLimit = 1500.0;
// Beyond these no controller switches the unit: compressor power (W), current (A), heater (W).
constexpr double MaxCompressorPower = 5500.0;
constexpr double MaxCompressorCurrent = 20.0;
constexpr double MaxHeaterPower = 9000.0;
// Above any of these the high-power variants (W, A, W).
constexpr double LowHPCompressorPower = 3000.0;
constexpr double LowHPCompressorCurrent = 10.0;
constexpr double LowHPHeaterPower = 6000.0;
// Up to these currents the low-current variants, A.
constexpr double LowACurrentLowHP = 6.3;
constexpr double LowACurrentHighHP = 16.0;

} // namespace

TRoomControllerSelection::TRoomControllerSelection(TSelectionKind ASelectionKind)
    : TFrostplannerSelection(ASelectionKind) {}

TRoomControllerSelection::~TRoomControllerSelection() = default;

void TRoomControllerSelection::Assign(const TFrostplannerSelection& ASelection) {
  if (&ASelection == this)
    return;
  TFrostplannerSelection::Assign(ASelection);
  const auto* other = dynamic_cast<const TRoomControllerSelection*>(&ASelection);
  if (other == nullptr)
    return;
  ControllerVersion = other->ControllerVersion;
  // A copy that lost the validity would show a controller the original has not, or none where
  // it has one.
  ValidSelection = other->ValidSelection;
  Warnings.Clear();
  Warnings.AddStrings(other->Warnings.Items());
}

std::unique_ptr<TFrostplannerSelection> TRoomControllerSelection::CreateCopy() const {
  auto copy = std::make_unique<TRoomControllerSelection>(SelectionKind());
  copy->Assign(*this);
  return copy;
}

void TRoomControllerSelection::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  TFrostplannerSelection::SaveToStorage(AStorage, Section);
  SaveRoomControllerVersion(ControllerVersion, AStorage, Section, "ControllerVersion");
  AStorage.WriteStringList(Section, "Warnings", Warnings);
}

void TRoomControllerSelection::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  TFrostplannerSelection::LoadFromStorage(AStorage, Section);
  LoadRoomControllerVersion(ControllerVersion, AStorage, Section, "ControllerVersion",
                            TRoomControllerVersion::cvOnePhase);
  // Whether a controller fits is not kept: the room works it out again from its unit.
  ValidSelection = false;
  Warnings.Clear();
  AStorage.ReadStringList(Section, "Warnings", Warnings);
}

void TRoomControllerSelection::SelectController(const TCCSelection& ACondUnit, double PowerDefrost) {
  ValidSelection = true;
  const TCCComponent* unit = ACondUnit.Selected();
  const TCapacityStepResult* result = unit != nullptr ? unit->CapResult() : nullptr;
  if (result == nullptr) {
    // Nothing to switch: no controller rather than one for a unit nobody chose.
    ValidSelection = false;
    return;
  }
  const double W = result->W_comp;
  const double I = result->I_comp;
  // For a unit of the bare range the unit's supply and compressor power choose the variant too;
  // for the units of every other range only the defrost heater does.
  const auto* condensingUnit = dynamic_cast<const TCondensingUnitModel*>(unit);
  const bool bare = condensingUnit != nullptr && TColdRoomFamilies::IsBareRange(condensingUnit->Range);
  bool big = PowerDefrost > OnePhaseHeaterLimit;
  if (bare)
    big = big || (unit->PowerCode != nullptr && unit->PowerCode->Phases != 1) || W > OnePhaseBareCompressorLimit;

  if (!big) {
    ControllerVersion = TRoomControllerVersion::cvOnePhase;
  } else if (W > MaxCompressorPower || I > MaxCompressorCurrent || PowerDefrost > MaxHeaterPower) {
    ValidSelection = false;
  } else if (W > LowHPCompressorPower || I > LowHPCompressorCurrent || PowerDefrost > LowHPHeaterPower) {
    ControllerVersion =
        I > LowACurrentHighHP ? TRoomControllerVersion::cvHighHPHighA : TRoomControllerVersion::cvHighHPLowA;
  } else {
    ControllerVersion =
        I <= LowACurrentLowHP ? TRoomControllerVersion::cvLowHPLowA : TRoomControllerVersion::cvLowHPHighA;
  }
}

} // namespace fp
