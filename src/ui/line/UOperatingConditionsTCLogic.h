#pragma once
// What the operating-conditions frame of the transcritical R744 booster system decides, apart from
// its widgets: the low- and medium-temperature evaporators, the gas cooler and the receiver checked
// against each other when the engineer leaves an input (with the message he sees), the optimum
// gas-cooler pressure shown while it is chosen, what goes into the operating conditions and what
// the report lists. The refrigerant is always R744, through the built-in CO2 model. The widgets
// only lay out, forward their events here and show what this tells them (ITCOperatingConditionsView).

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "model/UCommonTypes.h"
#include "ui/foundation/UNumericInputLogic.h"
#include "units/CNumericValueHandler.h"

namespace fp {

class TACSelectionLine;
class TColumnBand;
class TOperatingConditions;
class TRefrigerationSystem;
class TTCHighPressureOpCond;

// The highest gas-cooler pressure the frame accepts, and the critical pressure of CO2 above which
// the gas cooler works transcritically (Pa).
inline constexpr double MaxGasCoolerPressure = 20000000.0;
inline constexpr double CO2CriticalPressure = 7377200.0;
// How far below the critical pressure the receiver pressure must stay (Pa).
inline constexpr double ReceiverCriticalMargin = 500000.0;

// The optimum gas-cooler pressure (Pa) for the outlet temperature Tgco (K), as the conditions give
// it while the optimum is chosen; the conditions are left as they were.
double OptimumGasCoolerPressureFor(TTCHighPressureOpCond& HighPressure, double Tgco);

// The caption of the gas-cooler outlet temperature in a line: the minimum on the way from the
// compressors to the receiver, the maximum in the gas bypass line.
std::string OutletTemperatureCaption(TLineType LineType);

enum class TTCInput {
  tiQeLT,
  tiQeMT,
  tiQeAC,
  tiTeLT,
  tiDTshEvapLT,
  tiDTshSucLT,
  tiEtaHXLT,
  tiTDiscLT,
  tiTeMT,
  tiDTshEvapMT,
  tiDTshSucMT,
  tiTDiscMT,
  tiPgc,
  tiTgco,
  tiTIntermediate,
  tiDTscInterm,
  tiDTgco,
};
inline constexpr int TCInputCount = 17;

// The boxes that switch a saturation input between temperature and pressure.
enum class TTCCombo { tcEvaporationLT, tcEvaporationMT, tcIntermediate };
// The check boxes.
enum class TTCCheck { tcOptimalPgc, tcSetTDiscLT, tcSetTDiscMT };

class ITCOperatingConditionsView {
public:
  virtual ~ITCOperatingConditionsView() = default;
  // The value handler behind an input; the LT, MT and receiver temperatures have a saturation
  // handler.
  virtual TNumericValueHandler& Input(TTCInput Input) = 0;
  // Returns the focus to the input once the current event is handled, its text selected.
  virtual void FocusInput(TTCInput Input) = 0;
  virtual void SetInputHint(TTCInput Input, const std::string& Hint) = 0;
  virtual void SetInputEnabled(TTCInput Input, bool Enabled) = 0;
  virtual int ComboIndex(TTCCombo Combo) = 0;
  // Changes made here raise no change event.
  virtual void SetComboIndex(TTCCombo Combo, int Index) = 0;
  virtual bool Checked(TTCCheck Check) = 0;
  // Changes made here raise no click event.
  virtual void SetChecked(TTCCheck Check, bool Value) = 0;
  virtual void SetOutletCaption(const std::string& Caption) = 0;
  // Heating capacity and mass flow in the line (W, kg/s).
  virtual void ShowOutputs(double Qc, double MdotLine) = 0;
  // The high-pressure ejector variant: no heating capacity or mass flow shown, the additional gas
  // cooling shown in the gas-cooler group.
  virtual void ShowEjectorVariant(bool Ejector) = 0;
  virtual void WidenComboLists() = 0;
};

class TTCOperatingConditionsPresenter {
public:
  // The view must outlive the presenter.
  explicit TTCOperatingConditionsPresenter(ITCOperatingConditionsView& View);

  // ---- the contract ----
  TACSelectionLine* SelectionLine() const { return FSelectionLine; }
  // The saturation inputs follow the conditions' refrigerant from here on.
  void SetSelectionLine(TACSelectionLine* Value);
  // Gas-cooler pressure minus the LT evaporating pressure, Pa.
  double MaxDP();
  void GetOperatingConditions();
  void SetOperatingConditions();
  void AddOperatingConditionsToReport(TColumnBand& ColumnBand);
  void UpdateSelectedLine();
  // Always R744, whatever NewRNum names; always true.
  bool UpdateRefrigerant(std::string& RefrigErr);
  void UpdateCalculationResults();

  // ---- events of the widgets ----
  // The engineer entered an input: its value is the one a refused value gives way to.
  void InputEntered(TTCInput Input);
  void InputExited(TTCInput Input);
  // The check of a value inside the input's limits: false refuses it, and the input takes back
  // the value it had when it was entered.
  bool InputValidate(TTCInput Input);
  void ComboChanged(TTCCombo Combo);
  void CheckClicked(TTCCheck Check);

  // ---- the checks; every failing check shows its message and focuses the input ----
  bool ValidateTeLT();
  bool ValidateTeMT();
  bool ValidateReceiver();
  bool ValidateTgco();
  bool ValidatePgc();
  bool ValidateTDiscLT();
  bool ValidateTDiscMT();

  // The screen's own checks, raised after the frame's checks passed, with Result true: the MT
  // evaporating and the receiver temperature in degrees Celsius, the outlet temperature in K, the
  // gas-cooler pressure in Pa. A handler that refuses shows its own message.
  TValidateEvent OnValidateTeMT;
  TValidateEvent OnValidateTInterm;
  TValidateEvent OnValidateTgco;
  TValidateEvent OnValidatePgc;
  // Raised after an input change that passed the checks.
  std::function<void()> OnOpCondChanged;

private:
  TNumericValueHandler& In(TTCInput Input) { return FView.Input(Input); }
  TSaturationPressureHandler& Saturation(TTCInput Input);
  // The saturation inputs convert with Refrigerant, and the other temperatures lie in its range.
  void SetRefrigerantOfInputs(TRefrigWrapper& Refrigerant);
  TOperatingConditions* OpCond() const;
  TRefrigerationSystem* CalcSystem() const;
  void DoOpCondChanged();
  bool Fail(const char* Message, TTCInput Focus);
  bool RaiseValidate(const TValidateEvent& Event, double Value, TTCInput Focus);
  // The pressure the outlet check and the optimum display use: the optimum for the input's
  // outlet temperature while it is chosen, else the pressure input.
  double GasCoolerPressure();
  // A refused value never stays as the input's value: the value it was entered with comes back.
  void Restore(TTCInput Input);
  // The frame's own check of an input (true for inputs without one).
  bool Check(TTCInput Input);
  void UpdateHint(TTCInput Input);
  void UpdateHints();

  ITCOperatingConditionsView& FView;
  TACSelectionLine* FSelectionLine = nullptr;
  bool FInternalCall = false;
  std::string FOutletCaption;
  double FQc = 0.0;
  double FMdotLine = 0.0;
  // The value each input kept (a saturation input's pressure) when it was last entered: a refused
  // value puts that back as it was, not its temperature worked out and solved for again, which
  // lands a few digits beside the temperature the engineer gave.
  std::array<std::optional<double>, TCInputCount> FEnteredValues{};
};

} // namespace fp
