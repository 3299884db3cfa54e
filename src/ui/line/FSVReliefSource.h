#pragma once
// One safety relief valve sized after EN 13136 for one relief case: its set point and inlet
// temperature, the valve chosen from the catalogue (a single valve for relief into the system,
// a valve set with changeover valve for relief to ambient), where the relieved refrigerant comes
// from, the piping before and after the valve, a picture of the arrangement and the results
// with the errors and warnings of the standard. The safety-valve screen shows one on each tab and
// drives it; the frame writes its inputs into the valve, calculates it, and adds its report band
// and its line of the bill of materials.

#include <QAbstractTableModel>
#include <QWidget>

#include <span>
#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CReportBands.h"
#include "ui/line/USafetyValveCatalogue.h"
#include "ui/line/USafetyValveSizing.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QScrollArea;
class QTableView;

namespace fp {

class TACSelectionSafetyValve;
class TFrameSVInletOutlet;
class TFrameSVReliefSourceDefinition;
class TLabeledNumericalInput;
class TUnitController;

// The result grid's cells: caption, value, unit, share of the relieving pressure and "%".
class TSVResultsModel : public QAbstractTableModel {
  Q_OBJECT
public:
  static constexpr int ColumnCount = 5;
  static constexpr int MinRowCount = 7;

  using QAbstractTableModel::QAbstractTableModel;
  void SetResults(TSVResults Results);
  void Clear();
  const TSVResults& Results() const { return FResults; }

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;

private:
  TSVResults FResults;
};

class TFrameSVReliefSource : public QWidget {
  Q_OBJECT
public:
  explicit TFrameSVReliefSource(QWidget* Parent = nullptr, TUnitController* Units = nullptr);
  ~TFrameSVReliefSource() override;

  // Binds the valve (owned by the selection's list) and builds the frame: for relief into the
  // system a set point below the back pressure is raised to 5 bar above it; the inputs show the
  // valve; the valves the catalogue offers are sized and one is chosen; the valve is calculated.
  void SetupFrame(TACSelectionSafetyValve* ASelectionSafetyValve, TReliefType AReliefType);
  // Sizes the chosen valve with AdditionalDPOut (bar) added behind its outlet (the drop of an
  // outlet line shared with other valves). OutletErrors are the shared line's failures; they
  // stand among the valve's errors. Nothing without a chosen valve.
  void CalculateValve(double AdditionalDPOut, std::span<const std::string> OutletErrors = {});
  // The results of the last calculation in the units of now; nothing is calculated.
  void ShowResults(std::span<const std::string> OutletErrors = {});
  // The inlet temperature after the set point, the refrigerant or the back pressure changed.
  void UpdateTInlet();
  // The inlet temperature StoredK (K) a valve of the project holds, shown as it stands (raised to
  // its lower limit only), with the box of an own temperature ticked where it is one.
  void ShowStoredTInlet(double StoredK);
  // Whether the absolute back pressure (Pa) may stand against this valve's set point; when not,
  // PBackAbs becomes the set point's absolute pressure.
  bool ValidPBack(double& PBackAbs) const;
  // The chosen valve's family allows the refrigerant (with or without reservation).
  bool ValidRefrigerant(const std::string& NewRNum) const;
  // Shows the warning of a refrigerant the family allows only with reservation.
  void UpdateRefrigerant();
  // The valve's band: its picture, its name, the valve, set point, results and messages, the
  // relief source and the piping.
  void AddReportItems(TBaseReportBandList& BandList);
  // The valve's line: its product and relief case, no code number.
  void GetBOM(TBomList& AList) const;

  TACSelectionSafetyValve* SelectionSafetyValve() const { return FSelectionSafetyValve; }
  TReliefType ReliefType() const { return FReliefType; }
  // Renews picture, labels and valve list, then asks for a recalculation.
  void SetReliefType(TReliefType Value);
  TReleaseCalcBase ReleaseCalcBase() const { return FReleaseCalcBase; }
  bool CalculateErr() const { return FCalculateErr; }
  // Bores (m) of the chosen valve's inlet and outlet; 0 without a chosen valve.
  double InletDiameter() const;
  double OutletDiameter() const;
  // The valve offered in the list's current entry; none when the list is empty.
  const TSVValveEntry* SelectedEntry() const;
  const TSVResultsModel& ResultsModel() const { return *FResults; }
  TFrameSVReliefSourceDefinition* ReliefSourceDefinition() const { return FReliefSource; }
  TFrameSVInletOutlet* InletFrame() const { return FInlet; }
  TFrameSVInletOutlet* OutletFrame() const { return FOutlet; }

  QLabel* ImageConfig = nullptr;
  QCheckBox* CBOutlet = nullptr;
  QCheckBox* CBInlet = nullptr;
  QScrollArea* ScrollBox = nullptr;
  QWidget* PanelOutlet = nullptr;
  QWidget* PanelInlet = nullptr;
  QWidget* PanelSource = nullptr;
  QLabel* LblPSetpoint = nullptr;
  TLabeledNumericalInput* EditPSetpoint = nullptr;
  QCheckBox* CBInletTemperature = nullptr;
  TLabeledNumericalInput* EditTinlet = nullptr;
  QLabel* LblValve = nullptr;
  QLabel* LblValveSelect = nullptr;
  QComboBox* CBSafetyValves = nullptr;
  QLabel* LblRefrigWarning = nullptr;
  QTableView* SGSVResults = nullptr;

signals:
  // Another valve was chosen: the common outlet's bore may change.
  void valveChanged();
  // An input changed: the screen calculates its valves again.
  void updateRequest();

private:
  void BuildControls(TUnitController* Units);
  void FillValveList();
  void CalculateWithValve(const TSVValveEntry& Entry, double AdditionalDPOut);
  void UpdatePipeDiameters();
  void UpdateSetPointLimits();
  void UpdatePicture();
  void ShowPiping();
  void ValveChange();
  int ConfigPicture() const;

  TACSelectionSafetyValve* FSelectionSafetyValve = nullptr;
  TReliefType FReliefType = TReliefType::rtExternal;
  TReleaseCalcBase FReleaseCalcBase = TReleaseCalcBase::rcbMassFlow;
  TUnitController* FUnits = nullptr;
  TFrameSVReliefSourceDefinition* FReliefSource = nullptr;
  TFrameSVInletOutlet* FInlet = nullptr;
  TFrameSVInletOutlet* FOutlet = nullptr;
  TSVResultsModel* FResults = nullptr;
  std::vector<TSVValveEntry> FEntries;
  bool FCalculateErr = false;
  bool FCommonOutlet = false;
  // A valve has been calculated: there are results to show.
  bool FCalculated = false;
  bool FInternalCall = false;
};

} // namespace fp
