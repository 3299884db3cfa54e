#pragma once
// The operating-conditions frame of every subcritical system (dry expansion, pump and gravity
// circulation, the two hot-gas defrost systems): capacity, evaporation, condensation, additional
// and hot-gas defrost inputs of the screen's selection, the computed capacity and mass flow beside
// them, and the conditions in the report. What is checked, written and shown is decided by
// TOperatingConditionsPresenter; the frame lays the inputs out and forwards their events.

#include <QPointer>

#include <array>
#include <memory>

#include "ui/line/FOperatingConditionsBase.h"
#include "ui/line/UOperatingConditionsLogic.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace fp {

class TFlowLayout;

class TCustomNumericalInput;
class TLabeledNumericalLabel;
class TLabeledSaturationPressureInput;
class TUnitController;

class TFrameOperatingConditions : public TFrameOperatingConditionsBase {
  Q_OBJECT
public:
  // Units: the controller the fields show their units by (nullptr: the main data module's).
  explicit TFrameOperatingConditions(QWidget* Parent = nullptr, TUnitController* Units = nullptr);
  ~TFrameOperatingConditions() override;

  // ---- the contract ----
  double MaxDP() override { return FPresenter->MaxDP(); }
  int OpCondHeight() override;
  void SetSelectionLine(TACSelectionLine* Value) override;
  void GetOperatingConditions(TSystemType SystemType) override { FPresenter->GetOperatingConditions(SystemType); }
  void SetOperatingConditions() override { FPresenter->SetOperatingConditions(); }
  void AddOperatingConditionsToReport(TSystemType SystemType, TColumnBand& ColumnBand) override {
    FPresenter->AddOperatingConditionsToReport(SystemType, ColumnBand);
  }
  void UpdateSelectedLine(TSystemType SystemType) override { FPresenter->UpdateSelectedLine(SystemType); }
  bool UpdateRefrigerant(bool IsTrans, const std::string& OldRNum, const std::string& NewRNum,
                         std::string& RefrigErr) override {
    return FPresenter->UpdateRefrigerant(IsTrans, OldRNum, NewRNum, RefrigErr);
  }
  void UpdateCalculationResults() override { FPresenter->UpdateCalculationResults(); }
  void UpdateCBWidths() override;

  // ---- further operations ----
  void SyncOpCond() { FPresenter->SyncOpCond(); }
  void SetFloatSelection(bool FloatSelection) { FPresenter->SetFloatSelection(FloatSelection); }
  void SetEvaporatorValveStationApp(bool FloatSelection) { FPresenter->SetEvaporatorValveStationApp(FloatSelection); }
  // The five groups in one column (the industrial evaporator valve-station application).
  void ConfigureVertical();

  TOperatingConditionsPresenter& Presenter() const { return *FPresenter; }
  // The input's widget (the labeled, saturation or plain numeric field).
  TCustomNumericalInput* Input(TOpCondInput Input) const { return FInputs[static_cast<std::size_t>(Input)]; }
  TLabeledSaturationPressureInput* SaturationInput(TOpCondInput Input) const;
  QComboBox* Combo(TOpCondCombo Combo) const;
  QCheckBox* CBSetTDisc() const { return FCBSetTDisc; }
  QGroupBox* GBOpCond() const { return FGBOpCond; }
  QGroupBox* GBHotGasDefrost() const { return FGBHotGasDefrost; }
  QPushButton* BtnDefrostHelp() const { return FBtnDefrostHelp; }
  TLabeledNumericalLabel* LblNumOut1() const { return FLblNumOut1; }
  TLabeledNumericalLabel* LblNumOut2() const { return FLblNumOut2; }
  QLabel* LblHOut1() const { return FLblHOut1; }
  QLabel* LblHOut2() const { return FLblHOut2; }
  QLabel* LblDTshSuc() const { return FLblDTshSuc; }
  QLabel* LblDPPump() const { return FLblDPPump; }

protected:
  // Tells the presenter which input the engineer enters.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  class TView;
  void CreateControls(TUnitController* Units);
  void WireEvents();
  void OpenMeanTemperatureDialog();
  void OpenDefrostHelp();
  // Lays the rows of the hot-gas group out in two columns or, vertically, in one.
  void LayOutHotGasGroup(bool Vertical);

  std::unique_ptr<TView> FView;
  std::unique_ptr<TOperatingConditionsPresenter> FPresenter;
  std::array<TCustomNumericalInput*, OpCondInputCount> FInputs{};
  QVBoxLayout* FFrameLayout = nullptr;
  QGroupBox* FGBOpCond = nullptr;
  TFlowLayout* FGroupsRow = nullptr;
  QGroupBox* FGBCapacity = nullptr;
  QGroupBox* FGBEvaporation = nullptr;
  QGroupBox* FGBCondensation = nullptr;
  QGroupBox* FGBAdditional = nullptr;
  QGroupBox* FGBHotGasDefrost = nullptr;
  QGridLayout* FHotGasGrid = nullptr;
  QComboBox* FCBCapacity = nullptr;
  QComboBox* FCBEvaporationTP = nullptr;
  QComboBox* FCBCondensingTP = nullptr;
  QComboBox* FCBDefrostTemperature = nullptr;
  QComboBox* FCBTReducedHotgasSupply = nullptr;
  QCheckBox* FCBSetTDisc = nullptr;
  QLabel* FLblHOut1 = nullptr;
  QLabel* FLblHOut2 = nullptr;
  TLabeledNumericalLabel* FLblNumOut1 = nullptr;
  TLabeledNumericalLabel* FLblNumOut2 = nullptr;
  QLabel* FLblDTShEvap = nullptr;
  QLabel* FLblDTshSuc = nullptr;
  QLabel* FLblDTscCond = nullptr;
  QLabel* FLblDTscLiq = nullptr;
  QLabel* FLblCirculationRate = nullptr;
  QLabel* FLblDPPump = nullptr;
  QLabel* FLblDefrostCapFactor = nullptr;
  QLabel* FLblHeaderMHotGas = nullptr;
  TLabeledNumericalLabel* FLblMHotGas = nullptr;
  QLabel* FLblTMainHotGasSupply = nullptr;
  QLabel* FLblDimQuality = nullptr;
  QPushButton* FBtnDefrostHelp = nullptr;
  bool FVertical = false;
};

} // namespace fp
