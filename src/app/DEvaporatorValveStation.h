#pragma once
// The three steps in which the engineer defines an industrial evaporator valve station: which of
// the evaporator's four lines get a QVZ station and which individual valves, the valve way and
// the connection, whether pipes and a hot-gas check valve belong to it; the height of the station
// above the evaporator (with pipes only); and the refrigerant and operating conditions. The
// station itself changes only when the caller takes the values after OK.

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/UEvaporatorValveStationWizard.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;

namespace fp {

class TACSelectionLine;
class TFrameOperatingConditions;
class TIndustrialValveStation;
class TLabeledNumericalInput;
class TUnitController;

// A line's choice between a QVZ station (0) and individual valves (1).
class TStationChoiceGroup;

class TEvaporatorValveStationDlg : public QDialog {
  Q_OBJECT
public:
  // Refrigerants: the session's list (number and shown text); Units: the units of the inputs.
  TEvaporatorValveStationDlg(QWidget* Parent, TUnitController& Units, std::vector<TEvapRefrigerant> Refrigerants,
                             std::vector<TEvapConnectionChoice> Connections);
  ~TEvaporatorValveStationDlg() override;

  // Prepares the wizard from a line that carries the conditions to edit (not owned, it must
  // outlive the dialog) and the station; starts at AStep when above 0, else at step 1.
  void SetValues(TACSelectionLine& SelectionLine, const TIndustrialValveStation& ASubSys, int AStep);
  // Writes the wizard's values into the station (after OK; the caller empties its lines first).
  void GetValues(TIndustrialValveStation& ASubSys);

  int Step() const { return FStep; }
  void ShowStep(int Step);
  void NextClicked();
  void PrevClicked();
  TEvapWizardChoices Choices() const;
  // Redraws the preview after a change of the choices.
  void UpdatePreview();
  void RefrigerantChanged();

  QLabel* LblCaption = nullptr;
  QPushButton* BtnPrev = nullptr;
  QPushButton* BtnNext = nullptr;
  QStackedWidget* PCSteps = nullptr;
  QRadioButton* RBStraight = nullptr;
  QRadioButton* RBAngle = nullptr;
  QComboBox* CBConnectionFamily = nullptr;
  QCheckBox* CBPipes = nullptr;
  QCheckBox* CBIncCheck = nullptr;
  QLabel* LblValveSolution = nullptr;
  // Wet return, defrost drain, liquid feed, hot gas: in the order they stand beside the picture.
  QGroupBox* RGWR = nullptr;
  QGroupBox* RGDD = nullptr;
  QGroupBox* RGLF = nullptr;
  QGroupBox* RGHG = nullptr;
  QLabel* ImageValveConfiguration = nullptr;
  std::array<QLabel*, 4> LineLabels{};
  QLabel* ImageArrangement = nullptr;
  TLabeledNumericalInput* EditValveStationHeight = nullptr;
  QLabel* ImageSystem = nullptr;
  QComboBox* CBRefrigerant = nullptr;
  TFrameOperatingConditions* FOpCondSub = nullptr;

protected:
  // The first showing fits the wizard to a small screen.
  void showEvent(QShowEvent* Event) override;

private:
  void BuildControls();
  QWidget* BuildValveConfigStep();
  QWidget* BuildArrangementStep();
  QWidget* BuildOpCondStep();
  // The radio groups' and labels' places on the preview's rows.
  void AlignOnPicture();
  // The scale of the valve picture that keeps the step within the screen's width (1 when the
  // picture fits as drawn).
  double PreviewPictureScale(int PictureWidth) const;
  bool IsQVZ(QGroupBox* Group) const;
  void SetQVZ(QGroupBox* Group, bool QVZ);
  // Selects RNumber without the change handler; AddMissing adds it when the list lacks it.
  void SelectRefrigerant(const std::string& RNumber, bool AddMissing);
  void OpCondChanged();

  TUnitController& FUnits;
  std::vector<TEvapRefrigerant> FRefrigerants;
  std::vector<TEvapConnectionChoice> FConnections;
  TACSelectionLine* FSelectionLine = nullptr;
  int FStep = 1;
  bool FInternalCall = false;
  std::string FPreviousRefrigerant;
  QWidget* FPreviewPanel = nullptr;
  bool FFittedToScreen = false;
  double FPictureScale = 1.0;
};

// The preview type codes of the wizard's picture.
inline constexpr const char* PreviewTypeCodeLiquidFeed = "QVZ-20-6-20DSXFXEXOXRANX62XX";
inline constexpr const char* PreviewTypeCodeWetReturn = "QVZ-65-3-65DSXXBIXSXXXXX2JXX";
inline constexpr const char* PreviewTypeCodeHotGas = "QVZ-50-4-40DSXF5MASXXXXX2LXX";
inline constexpr const char* PreviewTypeCodeDrain = "QVZ-15-4-20DSYFYEXD1XXXX24AX";

} // namespace fp
