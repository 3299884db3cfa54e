#pragma once
// What the operating-conditions frame of subcritical systems (dry expansion, pump and gravity
// circulation, hot-gas defrost) decides, apart from its widgets: which temperatures contradict each
// other and the message the engineer sees, the defrost values kept plausible while the system has
// no hot-gas defrost, how evaporating and condensing temperatures are brought into a new
// refrigerant's range, which saturation entries a zeotropic blend offers, which inputs are optional
// for the line, what the capacity outputs show and what the report lists. The frame's widgets only
// lay out, forward their events here and show what this tells them (IOperatingConditionsView).

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/UCommonTypes.h"
#include "units/CNumericValueHandler.h"
#include "units/CUnitFamily.h"

namespace fp {

// Only a dry-expansion evaporator superheats the vapour it gives off; a flooded one (pump or
// gravity circulation, with or without hot-gas defrost) leaves it saturated, so a line of such a
// system has no useful superheat.
inline bool EvaporatorSuperheats(TSystemType SystemType) { return SystemType == TSystemType::stDry; }

class TACSelectionLine;
class TColumnBand;
class TOperatingConditions;
class TRefrigerationSystem;

// ---- rules without state ----

// A blend whose number, after the leading letter, begins with 4 ("R407C"): it shows dew, middle
// and bubble temperatures. Names of fewer than two characters are not zeotropic.
bool IsZeotropicRNumber(std::string_view RNum);

// Te and Tc (degrees Celsius) brought into the range of a refrigerant whose lowest temperature is
// TMin and critical temperature TCrit (degrees Celsius), rounded to whole degrees (halves to
// even), the other temperature kept 10 K away where it would cross.
struct TSaturationPair {
  double Te;
  double Tc;
};
TSaturationPair BringIntoRefrigerantRange(TSaturationPair Temperatures, double TMin, double TCrit);

// The defrost and reduced hot-gas supply temperatures (degrees Celsius) that stay plausible for
// Te and Tc while the system has no hot-gas defrost.
struct TDefrostDefaults {
  double TDefrost;
  double TReduced;
};
TDefrostDefaults DefrostDefaultsFor(double Te, double Tc);

// The entries of the evaporating and condensing boxes for a pure refrigerant or a zeotropic blend.
std::vector<std::string> EvaporationEntries(bool Mixture);
std::vector<std::string> CondensingEntries(bool Mixture);
// What the condensing input shows for an entry of the condensing box.
TSaturationInputType CondensingInputType(bool Mixture, int Entry);
// The condensing entry of a blend that shows the saturation point Reference of the conditions:
// dew, middle or bubble point; a box that shows the pressure keeps it for the dew point (the
// pressure stands for the dew point).
int CondensingEntryOf(TTcReference Reference, int CurrentEntry);
// The condensing entry after the refrigerant changed between pure and zeotropic: for a blend the
// dew point in discharge and suction lines and the bubble point elsewhere; for a pure refrigerant
// the old entry after a pure one, else pressure when the old entry was pressure, else temperature.
int CondensingEntryAfterChange(bool OldMixture, bool NewMixture, int OldEntry, TLineType LineType);

// ---- the frame ----

// The inputs of the frame.
enum class TOpCondInput {
  oiCapacity,
  oiTe,
  oiDTshEvap,
  oiDTshSuc,
  oiTc,
  oiDTscCond,
  oiDTscLiq,
  oiTDisc,
  oiCirculationRate,
  oiDPPump,
  oiDPHeight,
  oiTMainHotGasSupply,
  oiTReducedHotgasSupply,
  oiDefrostTemperature,
  oiDimQuality,
  oiDimQuality0,
  oiDefrostCapFactor,
};
inline constexpr int OpCondInputCount = 17;

// The combo boxes of the frame.
enum class TOpCondCombo { ocCapacity, ocEvaporationTP, ocCondensingTP, ocDefrostTemperature, ocReducedHotgasSupply };

// Which rows the frame shows for the system and line, and the captions that change with them.
struct TOpCondLayout {
  bool UsefulSuperheatVisible = true;
  std::string SuperheatCaption;  // of the additional superheat
  bool CirculationRateVisible = false;
  bool DPLabelVisible = false;
  bool DPPumpVisible = false;
  bool DPHeightVisible = false;
  std::string DPCaption;
  bool HotGasGroupVisible = false;
  bool operator==(const TOpCondLayout&) const = default;
};

// One computed capacity or mass flow beside the capacity input.
struct TOpCondOutput {
  std::string Caption;
  TUnitConvFamilyType Family = TUnitConvFamilyType::ufMassFlow;
  double ValueInSI = 0.0;
  bool operator==(const TOpCondOutput&) const = default;
};

// What the frame's widgets do for the rules.
class IOperatingConditionsView {
public:
  virtual ~IOperatingConditionsView() = default;
  // The value handler behind an input; the four saturation inputs (Te, Tc, reduced hot-gas
  // supply and defrost temperature) have a saturation handler.
  virtual TNumericValueHandler& Input(TOpCondInput Input) = 0;
  // Returns the focus to the input once the current event is handled, its text selected.
  virtual void FocusInput(TOpCondInput Input) = 0;
  virtual void SetInputHint(TOpCondInput Input, const std::string& Hint) = 0;
  // The light-blue look and the hint "Optional input", or the normal look.
  virtual void SetInputOptional(TOpCondInput Input, bool Optional) = 0;
  virtual void SetInputEnabled(TOpCondInput Input, bool Enabled) = 0;
  // Replaces the entries of a box; changes made here raise no change event.
  virtual void SetComboItems(TOpCondCombo Combo, const std::vector<std::string>& Items) = 0;
  virtual int ComboIndex(TOpCondCombo Combo) = 0;
  virtual void SetComboIndex(TOpCondCombo Combo, int Index) = 0;
  virtual bool TDiscChecked() = 0;
  virtual void SetTDiscChecked(bool Value) = 0;
  virtual void ShowLayout(const TOpCondLayout& Layout) = 0;
  // The dimensioning quality fixed at 0 by a float valve (the disabled input in place of the
  // editable one, the label disabled).
  virtual void ShowFloatSelection(bool FloatSelection) = 0;
  virtual void ShowCapacityOutputs(const TOpCondOutput& First, const TOpCondOutput& Second) = 0;
  virtual void ShowHotGasMassFlow(double MassFlowInSI) = 0;
  virtual void SetGroupCaption(const std::string& Caption) = 0;
  virtual void WidenComboLists() = 0;
};

class TOperatingConditionsPresenter {
public:
  // The view must outlive the presenter.
  explicit TOperatingConditionsPresenter(IOperatingConditionsView& View);
  // The widgets exist: the boxes get their entries, the layout its first state.
  void Loaded();

  // ---- the contract ----
  TACSelectionLine* SelectionLine() const { return FSelectionLine; }
  // The saturation inputs follow the conditions' refrigerant from here on.
  void SetSelectionLine(TACSelectionLine* Value);
  // Pressure of the condensing input minus that of the evaporating input, Pa.
  double MaxDP();
  void GetOperatingConditions(TSystemType SystemType);
  void SetOperatingConditions();
  void AddOperatingConditionsToReport(TSystemType SystemType, TColumnBand& ColumnBand);
  void UpdateSelectedLine(TSystemType SystemType);
  bool UpdateRefrigerant(bool IsTrans, const std::string& OldRNum, const std::string& NewRNum, std::string& RefrigErr);
  void UpdateCalculationResults();
  // Shows the hot-gas defrost group in the hot-gas defrost systems, with its optional inputs.
  void UpdateHotGasGroup();

  // ---- further operations ----
  // The conditions are shared across an application.
  void SyncOpCond();
  // The dimensioning quality fixed at 0 by a float expansion valve; a change raises
  // OnOpCondChanged.
  void SetFloatSelection(bool FloatSelection);
  // The industrial evaporator valve-station application: no input is ever marked optional.
  void SetEvaporatorValveStationApp(bool FloatSelection);
  // The evaporator inlet enthalpy of the last calculation (state point 7), J/kg.
  double HEvapIn() const;

  // ---- events of the widgets ----
  // The engineer entered an input: its value is the one a refused value gives way to.
  void InputEntered(TOpCondInput Input);
  // The value of an input changed and was left.
  void InputExited(TOpCondInput Input);
  // The check of a value inside the input's limits: false refuses it, and the input takes back
  // the value it had when it was entered.
  bool InputValidate(TOpCondInput Input);
  void TDiscClicked(bool Checked);
  void CapacityComboChanged();
  // True when the widget is to open the mean evaporating temperature dialog.
  bool EvaporationComboChanged();
  // The mean-temperature dialog closed: with the dew temperature (K) after OK, nothing after
  // Cancel.
  void MeanTemperatureClosed(std::optional<double> TDewK);
  void CondensingComboChanged();
  void DefrostComboChanged();
  void ReducedHotgasComboChanged();

  // ---- the checks ----
  // Te, Tc and discharge temperature against each other (and the defrost temperatures in the
  // hot-gas defrost systems); every failing check shows its message and focuses Focus.
  bool ValidateTemperatures(TOpCondInput Focus);
  // The defrost temperatures against each other and against Te and Tc.
  bool ValidateDefrostTemperatures(TOpCondInput Focus);
  // Keeps the hidden defrost inputs plausible while the system has no hot-gas defrost.
  void SetDefrostDefaults();

  bool Mixture() const { return FMixture; }
  bool FloatSelection() const { return FFloatSelection; }
  bool NoneOptional() const { return FNoneOptional; }
  bool Synched() const { return FSynched; }
  // The system of the bound selection is a hot-gas defrost system (false without one).
  bool HotGasDefrost() const;
  const std::string& GroupCaption() const { return FGroupCaption; }
  const TOpCondLayout& Layout() const { return FLayout; }

  // Raised after an input change that passed the checks.
  std::function<void()> OnOpCondChanged;

private:
  TNumericValueHandler& In(TOpCondInput Input) { return FView.Input(Input); }
  TSaturationPressureHandler& Saturation(TOpCondInput Input);
  // The saturation inputs convert with Refrigerant, and the other temperatures lie in its range.
  void SetRefrigerantOfInputs(TRefrigWrapper& Refrigerant);
  double TemperatureC(TOpCondInput Input);
  TOperatingConditions* OpCond() const;
  // The refrigeration system the hints and outputs read: the calculation line's.
  TRefrigerationSystem* CalcSystem() const;
  TLineType LineType() const;
  void DoOpCondChanged();
  // A failed check: its message is kept for TellFailures, the result becomes false.
  void Fail(const char* Message, TOpCondInput Focus, bool& Result);
  // Shows the kept messages in one error box and focuses the input they were found for.
  void TellFailures();
  // A refused value never stays as the input's value (the next reading of the conditions would
  // pass it on): the value the input was entered with comes back.
  void Restore(TOpCondInput Input);
  // The frame's own check of an input (true for inputs without one).
  bool Check(TOpCondInput Input);
  // The condensing input asks for what the condensing box shows.
  void ShowCondensingEntry();
  // The selection keeps whether the boxes ask for absolute pressures, so that it is saved.
  void KeepInputKinds();
  // A blend's condensing temperature entry chosen: the conditions hold the condensing point for
  // that saturation point (dew, middle or bubble) at the pressure the input holds.
  void KeepCondensingReference();
  // The boxes and inputs ask for what the selection keeps.
  void ShowInputKinds();
  // The defrost and the reduced hot-gas supply inputs ask for a pressure or a dew temperature.
  void ShowDefrostEntries(bool DefrostAsPressure, bool ReducedAsPressure);
  // Refills both boxes when the refrigerant changes between pure and zeotropic.
  void SwitchCombos(const std::string& OldRNum, const std::string& NewRNum);
  void MarkOptional(TOpCondInput Input, bool Optional);
  void ShowHotGasGroup(bool Visible);
  void UpdateHints();
  void UpdateEvaporationHint();
  void UpdateCondensationHint();
  void UpdateDefrostHint(TOpCondInput Input);
  void UpdateCapacityOutputs();
  void FillCapacityCombo(TCapacityInputType Selected);
  TOpCondOutput MassFlowOutput(const TRefrigerationSystem* System) const;
  std::string CondensingCaptionForReport();

  IOperatingConditionsView& FView;
  TACSelectionLine* FSelectionLine = nullptr;
  bool FMixture = false;
  bool FInternalCall = false;
  bool FFloatSelection = false;
  bool FNoneOptional = false;
  bool FSynched = false;
  std::string FGroupCaption;
  TOpCondLayout FLayout;
  TOpCondOutput FOutput1;
  TOpCondOutput FOutput2;
  // The value each input kept (a saturation input's pressure) when it was last entered: a refused
  // value puts that back as it was, not its temperature worked out and solved for again, which
  // lands a few digits beside the temperature the engineer gave.
  std::array<std::optional<double>, OpCondInputCount> FEnteredValues{};
  // The messages of the checks failed so far, and the input that gets the focus after them.
  std::vector<std::string> FFailures;
  TOpCondInput FFocusAfterFailures{};
};

} // namespace fp
