#pragma once
// The page "Operating conditions" of the preferences dialog: what new selections start from
// (refrigerant, capacity, evaporating and condensing conditions, flooded circulation, the
// condensing-unit ambient, the transcritical booster values and the hot-gas defrost values),
// whether the program starts from these or from the previous session, and the power supply and
// refrigerant that the set's compressor and condensing-unit filters ask for. The hot-gas
// temperatures must fall from the main supply to the reduced supply to the defrost temperature:
// leaving one of their edits warns, and a set in another order is not stored.

#include <array>
#include <string>
#include <vector>

#include "app/UPreferencesFields.h"
#include "app/UPreferencesPage.h"
#include "model/UCommonTypes.h"
#include "properties/CStringList.h"
#include "ui/foundation/CheckCombo.h"

namespace fp {

class TPowerCode;

class TPreferencesOpCondPage final : public TPreferencesPage {
public:
  // The numeric fields, in the order of the pages "Subcritical systems", "Transcritical systems"
  // and "Hot gas defrost".
  enum TNumberField {
    ofCapacity,
    ofTe,
    ofDTshEvap,
    ofDTshSuc,
    ofTc,
    ofDTscCond,
    ofDTscLiq,
    ofCirculationRate,
    ofDPPump,
    ofDPHeight,
    ofTAmbient,
    ofCUSubCooling,
    ofTCQeMT,
    ofTCQeLT,
    ofTCTeLT,
    ofTCDTshEvapLT,
    ofTCDTshSucLT,
    ofTCEtaHXLT,
    ofTCTeMT,
    ofTCDTshEvapMT,
    ofTCDTshSucMT,
    ofTCTgco,
    ofDTgco,
    ofTCTIntermediate,
    ofTCDTscInterm,
    ofDefrostCapFactor,
    ofDimQuality,
    ofTMainHotGasSupply,
    ofTReducedHotgasSupply,
    ofDefrostTemperature,
  };

  // The session's refrigerants (Context.Session) fill the default-refrigerant list; the
  // compressor database of the session's environment gives the power codes.
  explicit TPreferencesOpCondPage(const TPreferencesPageContext& Context);

  int Order() const override { return ppoOperatingConditions; }
  std::string Caption() const override;
  void LoadPreferences(const TPreferences& Set) override;
  // The hot-gas temperatures in falling order: main supply, reduced supply, defrost.
  std::optional<TPreferencesCheckFailure> CheckPreferences() const override;
  void SavePreferences(TPreferences& Set) const override;
  QWidget* CreateView(QWidget* Parent) override;

  bool UsePreviousSession() const { return FUsePreviousSession; }
  void SetUsePreviousSession(bool Value);
  // "Heating capacity:" chosen instead of "Cooling capacity:".
  bool HeatingCapacity() const { return FHeatingCapacity; }
  void SetHeatingCapacity(bool Value);
  // The condensing temperature's reference: 0 dew, 1 middle, 2 bubble point.
  int TcReferenceItem() const { return FTcReferenceItem; }
  void SetTcReferenceItem(int Value);

  const TPreferencesNumbers& Numbers() const { return FNumbers; }
  double Value(TNumberField Field) const { return FNumbers.Value(Field); }
  // The user's entry (SI): pulled into the field's limits.
  bool SetValue(TNumberField Field, double ValueSI);
  // The user left a hot-gas temperature edit: the order checks with their messages. True when
  // the focus goes back into that edit; a warning already given for that edit and the same
  // temperatures is not given again.
  bool HotGasEditLeft(TNumberField Field);

  // The session's refrigerants by their full names, and the one chosen (-1: none).
  const TStringList& Refrigerants() const { return FRefrigerants; }
  int RefrigerantIndex() const { return FRefrigerantIndex; }
  void SetRefrigerantIndex(int Value);
  // The R-number the set will hold: the chosen refrigerant, or the set's own while the list
  // offers none.
  const std::string& DefaultRefrigerant() const { return FDefaultRefrigerant; }
  bool CCAllRefrigerants() const { return FCCAllRefrigerants; }
  void SetCCAllRefrigerants(bool Value);

  // The power supply of the compressor filters: 50 Hz, 60 Hz or DC. Choosing one lists "All" and
  // that frequency's power codes, keeping the checks of codes whose text is listed again.
  TPowerSupply PowerSupply() const { return FPowerSupply; }
  void SetPowerSupply(TPowerSupply Value);
  // "All" and the power codes of the chosen frequency with their checks.
  const TCheckedComboPresenter& PowerCodes() const { return FPowerCodes; }
  // The user clicked the check box of Item, which now shows Checked ("All" rules apply).
  void PowerCodeClicked(int Item, bool Checked);
  // The checks of the list as its widget shows them after its own rules (item 0 is "All").
  void SetPowerCodeChecks(const std::vector<bool>& Checks);

private:
  void FillPowerCodes();

  TPreferencesPageContext FContext;
  TPreferencesNumbers FNumbers;
  bool FUsePreviousSession = false;
  bool FHeatingCapacity = false;
  int FTcReferenceItem = 2;
  TStringList FRefrigerants;
  int FRefrigerantIndex = -1;
  std::string FDefaultRefrigerant = "R134a";
  bool FCCAllRefrigerants = true;
  TPowerSupply FPowerSupply = TPowerSupply::ps50Hz;
  TCheckedComboPresenter FPowerCodes;
  // The edit and the three temperatures of the last warning.
  std::array<double, 4> FLastHotGasWarning{-1.0, 0.0, 0.0, 0.0};
  // The codes behind the items from 1 on.
  std::vector<const TPowerCode*> FPowerCodeObjects;
};

} // namespace fp
