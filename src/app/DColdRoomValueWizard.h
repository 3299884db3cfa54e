#pragma once
// The cold-room value wizard: three steps that ask for the room's dimensions and surroundings and
// its goods and then recommend the room climate, the operating hours and the wall panels; and the
// small dialog of the two shares from which the wizard estimates the mass of goods from the room
// volume. Both change the caller's values only after OK.

#include <QDialog>

#include "app/UColdRoomValueWizard.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QGridLayout;

namespace fp {

class TCustomNumericalInput;
class TNumericalInput;
class TUnitController;
enum class TUnitConvFamilyType;

// "Percentage of room used for goods:" and "Percentage of goods changed each day:".
class TColdRoomMassFromVolumeDlg : public QDialog {
  Q_OBJECT
public:
  TColdRoomMassFromVolumeDlg(QWidget* Parent, TUnitController& Units);

  void SetPercentages(const TMassFromVolumePercentages& Value);
  TMassFromVolumePercentages Percentages() const;

  TNumericalInput* EditRoomPct = nullptr;
  TNumericalInput* EditExchangePct = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

class TColdRoomValueWizardDlg : public QDialog {
  Q_OBJECT
public:
  TColdRoomValueWizardDlg(QWidget* Parent, TUnitController& Units);

  // The cold-room wizard's values; the wizard starts at step 1 and the chosen goods' default
  // temperature + 5 K replaces the inlet temperature.
  void SetValues(const TColdRoomWizardValues& Values);
  // The values after OK (the inputs as they stand).
  TColdRoomWizardValues GetValues();

  TColdRoomValueWizard& Presenter() { return FPresenter; }
  void NextClicked();
  void PrevClicked();
  void EstimateOperatingHoursClicked();
  // Opens the mass-from-volume dialog (through RunModal) and, after OK, estimates the masses.
  void MassFromVolumeClicked();

  QLabel* LblCaption = nullptr;
  QStackedWidget* PCSteps = nullptr;
  QPushButton* BtnPrev = nullptr;
  QPushButton* BtnNext = nullptr;
  // Step 1.
  TCustomNumericalInput* EditLength = nullptr;
  TCustomNumericalInput* EditWidth = nullptr;
  TCustomNumericalInput* EditHeight = nullptr;
  QRadioButton* RBInnerDim = nullptr;
  QRadioButton* RBOuterDim = nullptr;
  QCheckBox* CBFloor = nullptr;
  TCustomNumericalInput* EditRHRoomInfiltration = nullptr;
  TCustomNumericalInput* EditTRoomSurroundings = nullptr;
  TCustomNumericalInput* EditTFloorSurroundings = nullptr;
  // Step 2.
  QComboBox* CBGoodsType = nullptr;
  TCustomNumericalInput* EditGoodsExchangeMass = nullptr;
  QLabel* LblRespiration = nullptr;
  QLabel* LblGoodsMass = nullptr;
  TCustomNumericalInput* EditGoodsMass = nullptr;
  TCustomNumericalInput* EditInletTemperature = nullptr;
  QPushButton* BtnWizard = nullptr;
  // Step 3.
  TCustomNumericalInput* EditTRoom = nullptr;
  TCustomNumericalInput* EditRHRoom = nullptr;
  TCustomNumericalInput* EditWorkingHours = nullptr;
  QPushButton* BtnEstimateOperatingHours = nullptr;
  QComboBox* CBPanelType = nullptr;
  QComboBox* CBPanelThickness = nullptr;
  QLabel* LblThicknessUnit = nullptr;

protected:
  // The first showing fits the wizard to a small screen.
  void showEvent(QShowEvent* Event) override;

private:
  QWidget* BuildStep1();
  QWidget* BuildStep2();
  QWidget* BuildStep3();
  // A labelled input on a row of Grid, in the unit family's user unit (UnitText for plain numbers).
  TCustomNumericalInput* AddInput(QGridLayout& Grid, int Row, const char* Name, const char* Caption, TUnitConvFamilyType Family,
                                  const char* UnitText, int Decimals);
  // The inputs into the presenter, and the presenter's values into the inputs.
  void ReadInputs();
  void ShowValues();
  void ShowStep();
  void FillThicknesses();
  void SetLimits();

  TUnitController& FUnits;
  TColdRoomValueWizard FPresenter;
  bool FInternalCall = false;
  bool FFittedToScreen = false;
};

// Shows the value wizard over Parent (through RunModal) with Values handed over; after OK the
// results are written into Values and the answer is true; Cancel leaves Values untouched.
bool RunColdRoomValueWizard(QWidget* Parent, TUnitController& Units, TColdRoomWizardValues& Values);

} // namespace fp
