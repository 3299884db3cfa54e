#pragma once
// The operating-conditions frame of the transcritical R744 booster system: capacities, the low-
// and medium-temperature evaporators, the gas cooler and the receiver of the screen's selection,
// the computed heating capacity and mass flow, and the conditions in the report. What is checked,
// written and shown is decided by TTCOperatingConditionsPresenter; the frame lays the inputs out
// and forwards their events. A screen adds checks of its own through the presenter's validation
// events (the ejector screen does).

#include <array>
#include <memory>

#include "ui/line/FOperatingConditionsBase.h"
#include "ui/line/UOperatingConditionsTCLogic.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace fp {

class TCustomNumericalInput;
class TLabeledNumericalLabel;
class TLabeledSaturationPressureInput;
class TUnitController;

class TFrameOperatingConditionsTC : public TFrameOperatingConditionsBase {
  Q_OBJECT
public:
  // Units: the controller the fields show their units by (nullptr: the main data module's).
  explicit TFrameOperatingConditionsTC(QWidget* Parent = nullptr, TUnitController* Units = nullptr);
  ~TFrameOperatingConditionsTC() override;

  // ---- the contract ----
  double MaxDP() override { return FPresenter->MaxDP(); }
  int OpCondHeight() override;
  bool Transcritical() const override { return true; }
  void SetSelectionLine(TACSelectionLine* Value) override;
  void GetOperatingConditions(TSystemType) override { FPresenter->GetOperatingConditions(); }
  void SetOperatingConditions() override { FPresenter->SetOperatingConditions(); }
  void AddOperatingConditionsToReport(TSystemType, TColumnBand& ColumnBand) override {
    FPresenter->AddOperatingConditionsToReport(ColumnBand);
  }
  void UpdateSelectedLine(TSystemType) override { FPresenter->UpdateSelectedLine(); }
  bool UpdateRefrigerant(bool, const std::string&, const std::string&, std::string& RefrigErr) override {
    return FPresenter->UpdateRefrigerant(RefrigErr);
  }
  void UpdateCalculationResults() override { FPresenter->UpdateCalculationResults(); }
  void UpdateCBWidths() override;

  TTCOperatingConditionsPresenter& Presenter() const { return *FPresenter; }
  TCustomNumericalInput* Input(TTCInput Input) const { return FInputs[static_cast<std::size_t>(Input)]; }
  TLabeledSaturationPressureInput* SaturationInput(TTCInput Input) const;
  QComboBox* Combo(TTCCombo Combo) const { return FCombos[static_cast<std::size_t>(Combo)]; }
  QCheckBox* Check(TTCCheck Check) const { return FChecks[static_cast<std::size_t>(Check)]; }
  QGroupBox* GBTCOpCond() const { return FGBTCOpCond; }
  QLabel* LblTgco() const { return FLblTgco; }
  TLabeledNumericalLabel* LblTCQc() const { return FLblTCQc; }
  TLabeledNumericalLabel* LblTCmLine() const { return FLblTCmLine; }

protected:
  // Tells the presenter which input the engineer enters.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  class TView;
  void CreateControls(TUnitController* Units);
  void WireEvents();

  std::unique_ptr<TView> FView;
  std::unique_ptr<TTCOperatingConditionsPresenter> FPresenter;
  std::array<TCustomNumericalInput*, TCInputCount> FInputs{};
  std::array<QComboBox*, 3> FCombos{};
  std::array<QCheckBox*, 3> FChecks{};
  QGroupBox* FGBTCOpCond = nullptr;
  QLabel* FLblTCQcHeader = nullptr;
  TLabeledNumericalLabel* FLblTCQc = nullptr;
  QLabel* FLblTCmLineHeader = nullptr;
  TLabeledNumericalLabel* FLblTCmLine = nullptr;
  QLabel* FLblTgco = nullptr;
  QLabel* FLblDTgco = nullptr;
};

} // namespace fp
