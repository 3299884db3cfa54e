#pragma once
// The four steps in which the engineer defines a commercial cold room: how the load is to be
// defined (with the value wizard or by hand), every input of the heat-load calculation, the
// region, preferred range and refrigerant of the condensing unit, and the unit's operating
// conditions with the expansion-valve material, the pipe connection and the load overview. The
// dialog works on a copy of the room's heat-load model and on the caller's condensing-unit
// selection; the room itself changes only when the caller takes the values after "Select".

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UCommercialColdRoomWizard.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace fp {

class TAdvSGExportToExcelMenu;
class TCCPerformanceDB;
class TCCSelection;
class TColdRoom;
class TCommercialColdRoom;
class TFrameCCOperatingConditions;
class TNumericalInput;
class TStandardGoodsList;
class TStandardWallPanelFamilyList;
class TUnitController;

// What the dialog is given beside the room: the compressor database its refrigerant lists come
// from, the refrigerants the session allows, the connection types of the preferences, the region
// of the user's country, the help document and the two outside dialogs (tests answer them).
struct TColdRoomWizardServices {
  const TCCPerformanceDB* Database = nullptr;
  // The session's refrigerants (number and shown text) that the compressor database offers for
  // condensing units of low or of medium temperature, sorted.
  std::function<std::vector<TColdRoomRefrigerant>(bool LowTemperature)> Refrigerants;
  std::vector<TColdRoomConnectionChoice> Connections;
  // Condensing-unit regions (names) and the one of the user's country (empty: none).
  std::vector<std::string> Regions;
  std::string CountryRegion;
  // "Cold Room Calculation and Component Selection.pdf" in the program folder.
  std::string HelpDocument;
  // Opens a local file with the desktop's program; false when none took it.
  std::function<bool(const std::string& FileName)> OpenDocument;
  // The value wizard over the inputs; true after OK with its values in Inputs. None: the
  // program's value wizard (through the modal runner).
  std::function<bool(TColdRoomWizardInputs& Inputs, const TColdRoomCatalog& Catalog)> ValueWizard;
};

class TCommercialColdRoomDlg : public QDialog {
  Q_OBJECT
public:
  TCommercialColdRoomDlg(QWidget* Parent, TUnitController& Units, TColdRoomWizardServices Services);
  ~TCommercialColdRoomDlg() override;

  // Takes the caller's unit selection (not owned; it must outlive the dialog) and a copy of the
  // room's heat-load model, fills the inputs and starts at AStep when above 0, else at step 1.
  void SetValues(TCCSelection& ACCSelection, TCommercialColdRoom& ASubSys, int AStep);
  // Writes the wizard's values into the room (after OK; the caller empties its lines first).
  void GetValues(TCommercialColdRoom& ASubSys);

  int Step() const { return FStep; }
  void NextClicked();
  void PrevClicked();
  void WizardClicked();
  void HelpClicked();
  // The inputs as the controls hold them.
  TColdRoomWizardInputs ReadInputs() const;
  void WriteInputs(const TColdRoomWizardInputs& Inputs);
  const TColdRoom& WorkingRoom() const { return *FColdRoom; }
  const TColdRoomCatalog& Catalog() const { return *FCatalog; }
  const std::vector<TColdRoomConnectionChoice>& Connections() const { return FServices.Connections; }

  // ---- the controls (tests drive them) ----
  QLabel* LblCaption = nullptr;
  QStackedWidget* PCSteps = nullptr;
  QPushButton* BtnPrev = nullptr;
  QPushButton* BtnNext = nullptr;
  QPushButton* BtnColdRoomHelp = nullptr;
  // Step 1
  QPushButton* BtnWizard = nullptr;
  QPushButton* BtnManual = nullptr;
  // Step 2
  TNumericalInput* EditLength = nullptr;
  TNumericalInput* EditWidth = nullptr;
  TNumericalInput* EditHeight = nullptr;
  QRadioButton* RBInnerDim = nullptr;
  QRadioButton* RBOuterDim = nullptr;
  TNumericalInput* EditTRoom = nullptr;
  TNumericalInput* EditRHRoom = nullptr;
  TNumericalInput* EditWorkingHours = nullptr;
  QRadioButton* RBStandardPanels = nullptr;
  QRadioButton* RBCustomPanels = nullptr;
  QComboBox* CBPanelType = nullptr;
  QComboBox* CBPanelThickness = nullptr;
  TNumericalInput* EditTRoomSurroundings = nullptr;
  TNumericalInput* EditTFloorSurroundings = nullptr;
  QTableWidget* SGHeatTransferCustom = nullptr;
  QCheckBox* CBFloor = nullptr;
  TNumericalInput* EditRHRoomInfiltration = nullptr;
  TNumericalInput* EditTRoomInfiltration = nullptr;
  QRadioButton* RBDoorOpenings = nullptr;
  QComboBox* CBDoorOpenings = nullptr;
  QRadioButton* RBAirExchangeRate = nullptr;
  TNumericalInput* EditAirExchangeRate = nullptr;
  QComboBox* CBGoodsType = nullptr;
  TNumericalInput* EditGoodsExchangeMass = nullptr;
  TNumericalInput* EditGoodsMass = nullptr;
  TNumericalInput* EditInletTemperature = nullptr;
  TNumericalInput* EditLights = nullptr;
  TNumericalInput* EditFans = nullptr;
  TNumericalInput* EditOther = nullptr;
  TNumericalInput* EditPeople = nullptr;
  QCheckBox* CBDefrost = nullptr;
  QRadioButton* RBNaturalDefrost = nullptr;
  QRadioButton* RBElectricDefrost = nullptr;
  TNumericalInput* EditDefrostPower = nullptr;
  TNumericalInput* EditNumDefrosts = nullptr;
  TNumericalInput* EditDefrostTime = nullptr;
  // Step 3
  QComboBox* CBRegions = nullptr;
  QRadioButton* RBQuellixPlusNewGen = nullptr;
  QRadioButton* RBQuellixSlimPack = nullptr;
  QRadioButton* RBQuellix = nullptr;
  QComboBox* CBRefrigerant = nullptr;
  QGroupBox* GBPowerSupply = nullptr;
  QRadioButton* RB50 = nullptr;
  QRadioButton* RB60 = nullptr;
  // Step 4
  TFrameCCOperatingConditions* FOpCond = nullptr;
  QRadioButton* RBBrass = nullptr;
  QRadioButton* RBStainless = nullptr;
  QComboBox* CBConnectionFamily = nullptr;
  QTableWidget* SGLoadDetails = nullptr;
  QLabel* LblLoadRoomTemperature = nullptr;
  QLabel* LblLoadHumidity = nullptr;
  QLabel* LblLoadHours = nullptr;

protected:
  // The first showing fits the wizard to a small screen.
  void showEvent(QShowEvent* Event) override;

private:
  QWidget* BuildIntroductionStep();
  QWidget* BuildLoadStep();
  QWidget* BuildUnitStep();
  QWidget* BuildConditionsStep();
  void ShowStep();
  // Leaving the load step: the inputs into the working room, then the checks.
  bool LoadStepAccepted();
  // Arriving at the unit step: the load, the overview, the regions and refrigerants.
  void PrepareUnitStep();
  // Arriving at the conditions step: the unit's conditions from the load.
  void PrepareConditionsStep();
  void RegionChanged();
  // The chosen region as the system data names it, and the entry of such a name (letter case
  // ignored; -1 for none).
  std::string Region() const;
  int RegionIndex(const std::string& Name) const;
  void RebuildRefrigerants();
  int RangeRadio() const;
  void SetRangeRadio(int Radio);
  void UpdateEnabled();
  void UpdateDefrost();
  void PanelTypeChanged();
  void DoorOpeningsChanged();
  void CustomCellChanged(int Row, int Column);
  void FillCustomGrid(const TColdRoomWizardInputs& Inputs);
  void FillLoadDetails();

  TUnitController& FUnits;
  TColdRoomWizardServices FServices;
  std::unique_ptr<TStandardWallPanelFamilyList> FStdPanels;
  std::unique_ptr<TStandardGoodsList> FStdGoods;
  std::unique_ptr<TColdRoomCatalog> FCatalog;
  std::unique_ptr<TColdRoom> FColdRoom;
  std::vector<TColdRoomRefrigerant> FAllowedRefrig;
  TCCSelection* FCCSelection = nullptr;
  TCommercialColdRoom* FSubSys = nullptr;
  // The condenser ambient proposed last for the room: the unit's ambient is the engineer's own
  // where it differs (none for a new room, which takes the proposal).
  std::optional<double> FProposedAmbient;
  TAdvSGExportToExcelMenu* FSGExport = nullptr;
  int FStep = 1;
  bool FCreated = false;
  bool FInternalCall = false;
  // The custom grid's values in SI, to put a refused cell back.
  std::array<TColdRoomSurfaceInput, ColdRoomSurfaceCount> FCustom{};
  QWidget* FStandardPanelControls = nullptr;
  std::vector<QWidget*> FSlimRow;      // the Slim picture and description (USA & Canada)
  std::vector<QWidget*> FPlusRow;      // the Plus picture and description
  std::vector<QWidget*> FSlimPackRow;  // the Slim pack radio, picture and description
  QLabel* FValvePicture = nullptr;
  QLabel* FLblRespiration = nullptr;
  QLabel* FLblGoodsMass = nullptr;
  std::vector<QWidget*> FDefrostControls;
  QLabel* FLblDefrostPower = nullptr;
  bool FFittedToScreen = false;
};

} // namespace fp
