#pragma once
// The electronic controller of a commercial cold room: which variant switches the condensing
// unit's compressor and the evaporator's defrost heater. A single-phase controller serves small
// units; three-phase variants are graded by the compressor's power and current and the heater's
// power; a unit beyond the largest variant gets no controller.

#include <array>
#include <memory>
#include <string_view>

#include "model/UCommonTypes.h"
#include "properties/CStringList.h"
#include "properties/UEnumNames.h"
#include "selections/CFrostplannerSelection.h"

namespace fp {

class TCCSelection;

enum class TRoomControllerVersion { cvOnePhase, cvLowHPLowA, cvLowHPHighA, cvHighHPLowA, cvHighHPHighA };
template <>
struct TEnumInfo<TRoomControllerVersion> {
  static constexpr std::array<std::string_view, 5> Names{"cvOnePhase", "cvLowHPLowA", "cvLowHPHighA", "cvHighHPLowA",
                                                         "cvHighHPHighA"};
};

inline void LoadRoomControllerVersion(TRoomControllerVersion& Value, TDataStorage& Storage, std::string_view Section,
                                      std::string_view Key, TRoomControllerVersion Default) {
  LoadEnum(Value, Storage, Section, Key, Default);
}
inline void SaveRoomControllerVersion(TRoomControllerVersion Value, TDataStorage& Storage, std::string_view Section,
                                      std::string_view Key) {
  SaveEnum(Value, Storage, Section, Key);
}

class TRoomControllerSelection : public TFrostplannerSelection {
public:
  explicit TRoomControllerSelection(TSelectionKind ASelectionKind = TSelectionKind::skRoomController);
  ~TRoomControllerSelection() override;

  // The base copy; from another controller selection also the version, the validity and the
  // warnings.
  void Assign(const TFrostplannerSelection& ASelection) override;
  std::unique_ptr<TFrostplannerSelection> CreateCopy() const override;
  // The base keys, "ControllerVersion" (by name under "_str") and "Warnings"; whether the
  // controller fits is not stored.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const override;
  // The version by name, else by number, else cvOnePhase; the warnings emptied and read; no valid
  // controller until the room has checked its unit again (TCommercialColdRoom).
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section) override;

  // Chooses the variant for the condensing unit selected in ACondUnit and a defrost heater of
  // PowerDefrost (W). A unit beyond every variant, or no selected unit with a result, leaves
  // ValidSelection false and the version as it was.
  void SelectController(const TCCSelection& ACondUnit, double PowerDefrost);

  TRoomControllerVersion ControllerVersion = TRoomControllerVersion::cvOnePhase;
  bool ValidSelection = false;
  // Why there is no controller, one text per item.
  TStringList Warnings = TStringList::CreateDelimited(false, '.', TDuplicates::dupAccept);
};

} // namespace fp
