#pragma once
// The safety-valve selection screen: what all valves of a selection share (refrigerant, back
// pressure, relief to ambient or into the system), one tab per valve with its relief-source
// frame, and, once two or more valves blow into one common outlet line, that line: its bore
// (the next standard pipe wide enough for the summed outlet areas, or the engineer's own), its
// pressure drop, which every valve then carries behind its own outlet, and what it cannot do.

#include <QWidget>

#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "ui/foundation/CSelectionFrame.h"
#include "ui/line/USafetyValveSizing.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace fp {

class TACSelectionLine;
class TACSelectionSafetyValve;
class TACSelectionSafetyValveList;
class TFrameSVInletOutlet;
class TFrameSVReliefSource;
class TLabeledNumericalInput;
class TUnitController;
class TVarnoltRefrigerantList;

// A tab of the screen: the relief-source frame of one valve.
class TSVFrameSheet : public QWidget {
  Q_OBJECT
public:
  explicit TSVFrameSheet(QWidget* Parent = nullptr);
  TFrameSVReliefSource* ReliefFrame = nullptr;
};

class TFrameNewSafetyValve : public TSelectionFrame {
  Q_OBJECT
public:
  // Refrigerants: the session's refrigerants (not owned); none offers only the selection's own.
  TFrameNewSafetyValve(QWidget* Parent, TUnitController* Units, const TVarnoltRefrigerantList* Refrigerants);
  ~TFrameNewSafetyValve() override;

  // Shows the safety-valve selection (a line selection of the safety-valve kind): the shared
  // values, the common outlet and a tab for every stored valve, then calculates them.
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;
  bool GetHasSelection() const override;
  void RefreshSelection() override;
  void RefreshUnits() override;
  void RefreshStyle() override {}
  void RefreshRefrigerants() override;
  // "Operating conditions", the common outlet (with two or more valves and something in it) and
  // every valve's band in tab order.
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList& BandList) override {}
  // The report caption, then one line per valve; equal valves of equal relief case count as one
  // line with their number.
  void GetBOM(TBomList& AList) override;

  // The buttons' actions.
  void AddValve(TReleaseCalcBase Case);
  void CopyValve();
  void RenameValve();
  void DeleteValve();
  // The relief radio buttons, the refrigerant list and the back-pressure input left.
  void ChangeReliefType(TReliefType Value);
  void RefrigerantChange();
  void PBackExit();
  // Every valve on its own, then the common outlet and every valve with its drop.
  void CalculateAllValves();

  int ValveCount() const;
  TFrameSVReliefSource* ValveFrame(int Index) const;
  // The common outlet's drop (bar) and what it cannot do, of the last calculation.
  double DPOut() const { return FDPOut; }
  const TSVCommonOutletResult& CommonOutlet() const { return FCommonOutlet; }
  TACSelectionSafetyValveList* Valves() const;

  QComboBox* CBRefrigerant = nullptr;
  TLabeledNumericalInput* EditPBack = nullptr;
  QLabel* LblReference = nullptr;
  QRadioButton* RBReliefExternal = nullptr;
  QRadioButton* RBReliefInternal = nullptr;
  QPushButton* BtnVessel = nullptr;
  QPushButton* BtnCompressor = nullptr;
  QPushButton* BtnGeneralRelief = nullptr;
  QWidget* PanelOutlet = nullptr;
  QLabel* ImageCommonOutlet = nullptr;
  QLabel* LblCommonOutletHeader = nullptr;
  QLabel* LblDPCommon = nullptr;
  TFrameSVInletOutlet* FrameCommonOutlet = nullptr;
  QPushButton* BtnCopy = nullptr;
  QPushButton* BtnRename = nullptr;
  QPushButton* BtnDelete = nullptr;
  QTabWidget* PCSafetyValves = nullptr;

private:
  void BuildControls();
  void FillRefrigerants();
  void SelectRefrigerant(const std::string& RNum);
  std::string ComboRNum() const;
  void AddTab(TACSelectionSafetyValve* Valve);
  void UpdateButtons();
  void UpdateTabImage(int Index);
  // Every valve's inlet temperature after the set point's neighbours changed.
  void UpdateAllTInlet();

  TUnitController* FUnits = nullptr;
  const TVarnoltRefrigerantList* FRefrigerants = nullptr;
  TACSelectionLine* FSelectionLine = nullptr;
  int FVesselCnt = 0;
  int FCompressorCnt = 0;
  int FMassFlowCnt = 0;
  double FMDotTot = 0.0;
  double FValveVMax = 0.0;
  double FP_relVMax = 0.0;
  double FValveVMin = 0.0;
  double FP_relVMin = 0.0;
  double FDPOut = 0.0;
  TSVCommonOutletResult FCommonOutlet;
  bool FInternalCall = false;
};

} // namespace fp
