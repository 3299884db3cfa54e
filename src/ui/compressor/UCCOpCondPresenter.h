#pragma once
// What the operating-conditions block of the compressor page does, apart from any widget: it
// keeps the evaporating and condensing inputs consistent with each other and with the
// refrigerant's valid range, couples the superheats with a fixed return gas temperature, offers
// the rating conditions of the preference set as presets, rebuilds the saturation choices when
// the refrigerant changes its glide class, writes the inputs into the selection and writes the
// conditions block of the report. The frame's numeric fields lend it their value handlers, so the
// numbers live in one place; tests give it handlers of their own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "properties/CStringList.h"
#include "units/CNumericValueHandler.h"

namespace fp {

class TCCSelection;
class TColumnBand;
class TRating;
class TRatingCategories;
class TUnitController;

// The inputs of the block, named as a focus target or the sender of an exit.
enum class TCCOpCondInput {
  oiCapacity,
  oiNumLim,
  oiTe,
  oiTeMulti,
  oiDTshEvap,
  oiDTshSuc,
  oiRGT,
  oiTc,
  oiTcMulti,
  oiDTscCond,
  oiDTscLiq,
};

// The value handlers of the block's numeric fields and its two computed labels.
struct TCCOpCondFields {
  TNumericValueHandler& Capacity;
  TSaturationPressureHandler& Te;
  TNumericValueHandler& TeMulti;
  TNumericValueHandler& DTshEvap;
  TNumericValueHandler& DTshSuc;
  TNumericValueHandler& RGT;
  TSaturationPressureHandler& Tc;
  TNumericValueHandler& TcMulti;  // the ambient temperature of a condensing unit
  TNumericValueHandler& DTscCond;
  TNumericValueHandler& DTscLiq;
  TNumericValueHandler& DTscTot;
  TNumericValueHandler& TLiq;
};

// Handlers of their own, for a block without a frame; range messages go to the user-interaction
// service as the frame's fields send them.
class TCCOpCondStandaloneFields {
public:
  TCCOpCondStandaloneFields();
  ~TCCOpCondStandaloneFields();
  TCCOpCondFields Fields();

private:
  std::vector<std::unique_ptr<TNumericValueHandler>> FPlain;
  std::unique_ptr<TSaturationPressureHandler> FTe, FTc;
};

// Where the rating menu takes its conditions from: the current preference set's compressor or
// condensing-unit ratings (none: an empty menu). The program installs it at start-up.
using TCCRatingSource = std::function<const TRatingCategories*(bool CondensingUnits)>;
void InstallCCRatingSource(TCCRatingSource Source);
const TCCRatingSource& CCRatingSource();

// The limiting rule of a refrigerant change (kelvin; rounding half to even to whole kelvin):
// an evaporating temperature below TMin or above TCrit comes inside first, then the condensing
// temperature; each time the other one keeps 10 K of distance where it would cross.
void LimitTeTc(double& Te, double& Tc, double TMin, double TCrit);

// The message of a condensing temperature that is not at least 1 K above the evaporating one,
// chosen by how close Te lies to the bottom of the refrigerant's range; none when Tc - 1 K >= Te.
std::optional<std::string> TeTcConflictMessage(double Te, double Tc, double TMin);

// The rating a set of conditions stands on: Te, Tc (the ambient temperature for condensing
// units), superheats and subcoolings, each compared with a tolerance of 0.001.
struct TRatingPoint {
  double Te = 0.0, Tc = 0.0;
  double DTshEvap = 0.0, DTshSuc = 0.0;
  double DTscCond = 0.0, DTscLiq = 0.0;
};
bool MatchesRating(const TRatingPoint& Point, const TRating& Rating);

// The saturation choices offered for a refrigerant with or without glide.
std::vector<std::string> EvaporationChoices(bool Glide);
std::vector<std::string> CondensationChoices(bool Glide);
// A refrigerant change from OldRNum to NewRNum rebuilds the choices: when NewRNum names a
// refrigerant, when there was none before, or when the glide class changes.
bool SaturationChoicesChange(const std::string& OldRNum, const std::string& NewRNum);

// One submenu of the rating menu: its caption and the positions of its ratings in AllRatings.
struct TRatingMenuCategory {
  std::string Caption;
  std::vector<int> Items;
};

class TCCOperatingConditionsPresenter {
public:
  explicit TCCOperatingConditionsPresenter(TCCOpCondFields Fields);

  // The formats, limits and start values of the fields (the frame's Loaded).
  void ConfigureFields();
  TCCSelection* Selection() const { return FSelection; }
  // Not owned; assigned before the first SetOperatingConditions.
  void SetSelection(TCCSelection* Value) { FSelection = Value; }
  bool CondensingUnit() const;
  // The rating menu's source; the installed one unless set.
  void SetRatingSource(TCCRatingSource Value) { FRatingSource = std::move(Value); }

  // Selection -> inputs.
  void SetOperatingConditions();
  // Inputs -> selection.
  void GetOperatingConditions();
  // After the page read its filter: switches between one and several refrigerants and limits
  // the temperatures to the new refrigerant(s).
  void UpdateRefrigerant(bool OldMulti, bool NewMulti, const std::string& OldRNum, const std::string& NewRNum,
                         const TStringList& SelectedRefrigerants, bool FirstSelection);
  // The block shows conditions shared across an application.
  void SyncOpCond();
  void AddOperatingConditionsToReport(TColumnBand& ColumnBand);

  // ---- what the user did ----
  void CapacityKindChanged(int Index);
  void CapacityExited();
  void ShowAllClicked(bool ShowAll);
  void NumLimExited(int Value);
  // The evaporating input's check: false rejects the value, and the field gets back the
  // evaporating temperature of the selection.
  bool ValidateTe(TCCOpCondInput Input);
  void TeExited(TCCOpCondInput Input);
  // The condensing (or ambient) input's check: false rejects the value, and the field gets back
  // the temperature of the selection.
  bool ValidateTc(TCCOpCondInput Input);
  void TcExited(TCCOpCondInput Input);
  // The return gas temperature or a superheat was left.
  void SuperheatExited(TCCOpCondInput Input);
  // A subcooling was left.
  void SubcoolingExited();
  void RGTClicked(bool Checked);
  void EvaporationTPChanged(int Index);
  // The user chose another evaporating entry: turned to a pressure, the field shows the one the
  // selection keeps, and the selection takes the kind chosen at once.
  void EvaporationTPChosen(int Index);
  void CondensationTPChanged(int Index);
  // The user chose another condensing entry: with a glide it is another reference of the same
  // pressure, which the selection takes at once (and saves), as any other condition given.
  void CondensationTPChosen(int Index);
  void CondensationTChanged(int Index);
  // Applies rating AllRatings()[Index] (the menu item's tag).
  void RatingItemClicked(int Index);

  // ---- what the frame shows ----
  const std::string& OpCondCaption() const { return FOpCondCaption; }
  int CapacityIndex() const { return FCapacityIndex; }
  bool ShowAll() const { return FShowAll; }
  int NumLim() const { return FNumLim; }
  bool NumLimEnabled() const { return !FShowAll; }
  const std::vector<std::string>& EvaporationTPItems() const { return FEvaporationTPItems; }
  int EvaporationTPIndex() const { return FEvaporationTPIndex; }
  const std::vector<std::string>& CondensationTPItems() const { return FCondensationTPItems; }
  int CondensationTPIndex() const { return FCondensationTPIndex; }
  int CondensationTIndex() const { return FCondensationTIndex; }
  bool RGTChecked() const { return FRGTChecked; }
  bool RGTEnabled() const { return FRGTChecked; }
  bool UsefulSuperheatEnabled() const { return !FRGTChecked; }
  bool AdditionalSuperheatEnabled() const { return !FRGTChecked; }
  bool MultipleRefrig() const { return FMultipleRefrig; }
  bool HasGlide() const { return FHasGlide; }
  bool MixtureInMultiple() const { return FMixtureInMultiple; }
  const std::string& LiquidCaption() const { return FLiquidCaption; }
  const std::string& RatingCaption() const { return FRatingCaption; }
  const std::vector<const TRating*>& AllRatings() const { return FAllRatings; }
  const std::vector<TRatingMenuCategory>& RatingMenu() const { return FRatingMenu; }
  // The menu item that shows a check (the matched rating); -1 for none.
  int CheckedRating() const { return FCheckedRating; }
  const std::string& EvapHint() const { return FEvapHint; }
  const std::string& CondHint() const { return FCondHint; }

  // The evaporating (dew) and condensing temperature the inputs stand for, K.
  double GetTeInput();
  double GetTcInput();
  // The temperature the liquid temperature starts from: the bubble temperature at the
  // condensing pressure for a gliding refrigerant.
  double GetTcBubbleInput();
  // The enthalpy of the liquid entering the expansion device (J/kg): saturated liquid at the
  // bubble temperature of the condensing pressure less both subcoolings.
  double GetEvapInletEnthalpy();

  // Told after the inputs were written into the selection.
  std::function<void()> OnOpCondChanged;
  // Told when the capacity or its kind changed.
  std::function<void()> OnCapacityChanged;
  // The frame shows the presenter's state again (combos, checks, captions, menu, hints).
  std::function<void()> OnViewChanged;
  // The focus goes back to an input after its message.
  std::function<void(TCCOpCondInput)> OnFocusInput;
  // The mean-evaporating-temperature dialog over the evaporating input: true on OK, with the
  // chosen dew temperature (K).
  std::function<bool(double& TDew)> OnShowMeanTempDialog;

private:
  void ConditionsChanged();
  void MatchRating();
  bool CheckTeBelowTc(TCCOpCondInput Input);
  // With the return gas temperature fixed, whether it lies at or above Te (the useful superheat
  // is not negative); otherwise the message and the focus back to Input.
  bool CheckUsefulSuperheat(TCCOpCondInput Input);
  void UpdateSuperheat(TCCOpCondInput Input, bool Propagate);
  void UpdateLiquidTemperature();
  void RebuildSaturationCombos(const std::string& OldRNum, const std::string& NewRNum);
  void LimitTeTcSingle(const std::string& OldRNum, const std::string& NewRNum, double Te, double Tc);
  void LimitTeTcMulti(const TStringList& Refrigerants, double Te, double Tc);
  // Tells the user that the temperatures were moved (Changed) to what the fields now show.
  void SayLimited(bool Changed, TNumericValueHandler& TeField, TNumericValueHandler& TcField);
  void SetAmbientRange();
  void UpdateRatingMenu(const TRatingCategories* Categories);
  void UpdateEvapHint();
  void UpdateCondHint();
  // The hint of a saturation field: dew (and for glide bubble and mean or middle) temperature,
  // pressure and limits.
  std::string SaturationHint(TSaturationPressureHandler& Field, bool Evaporating);
  TTcReference CondensingReference() const;
  void ViewChanged();
  void Focus(TCCOpCondInput Input);
  void ShowError(const std::string& Text);

  TCCOpCondFields F;
  TCCSelection* FSelection = nullptr;
  TCCRatingSource FRatingSource;
  bool FMultipleRefrig = false;
  bool FHasGlide = false;
  bool FMixtureInMultiple = false;
  std::vector<const TRating*> FAllRatings;
  std::vector<TRatingMenuCategory> FRatingMenu;
  int FCheckedRating = -1;
  bool FInternalCall = false;

  std::string FOpCondCaption;
  int FCapacityIndex = 0;
  bool FShowAll = false;
  int FNumLim = 21;
  std::vector<std::string> FEvaporationTPItems;
  int FEvaporationTPIndex = 0;
  std::vector<std::string> FCondensationTPItems;
  int FCondensationTPIndex = 0;
  int FCondensationTIndex = 0;
  bool FRGTChecked = false;
  std::string FLiquidCaption;
  std::string FRatingCaption;
  std::string FEvapHint;
  std::string FCondHint;
};

} // namespace fp
