#pragma once
// The selection page of a water-regulating valve on the water side of a condenser or an
// evaporator: the application, the water-side capacity and temperatures, the medium, the largest
// allowed pressure drop and the valve family on the left and top; every valve of the family
// rated at these conditions below, with the recommended one chosen and the chosen one's verdict.

#include <array>
#include <memory>

#include "ui/foundation/CSelectionFrame.h"
#include "ui/line/UWaterValveScreen.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace fp {

class TColumnHandlerList;
class TFrameHolderResultGrid;
class TFrameProductFamilies;
class TLabeledNumericalInput;
class TMinMaxPanel;
class TUnitController;

class TFrameNewWaterValve : public TSelectionFrame {
  Q_OBJECT
public:
  // Units: the unit controller of the inputs (none: the main data module's); Columns: the
  // result-column catalogue (none: the line screens' services).
  TFrameNewWaterValve(QWidget* Parent, TUnitController* Units = nullptr, TColumnHandlerList* Columns = nullptr);
  ~TFrameNewWaterValve() override;

  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;
  void RefreshSelection() override;
  void RefreshUnits() override;
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  // The conditions band and, with results, the selection band (both also on the one-page report).
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList& BandList) override;
  void GetBOM(TBomList& AList) override;

  TWaterValveScreen& Screen() { return *FScreen; }
  TLabeledNumericalInput* Edit(TWaterValveField Field) const { return FEdits[static_cast<std::size_t>(Field)]; }
  // A family chosen in the family list (also what the list's change does).
  void FamilyChanged();
  // The application radio buttons.
  void UsageChanged(TWaterValveUsage Value);
  // A field was left with a changed value.
  void FieldExit(TWaterValveField Field);

  // The application on top of the left column; its arrow folds the column away.
  TMinMaxPanel* PanelUsageTop = nullptr;
  QRadioButton* RBCondenser = nullptr;
  QRadioButton* RBEvaporator = nullptr;
  QLabel* ImageHeat = nullptr;
  QLabel* ImageCool = nullptr;
  TFrameProductFamilies* FProductFamilies = nullptr;
  // The conditions on top with the arrow that folds them up.
  QWidget* PanelOpCondParent = nullptr;
  TMinMaxPanel* MinMaxPanelOpCond = nullptr;
  QWidget* PanelSelection = nullptr;
  QLabel* LblSysLineComp = nullptr;
  QLabel* LblSelection = nullptr;
  TFrameHolderResultGrid* SGResults = nullptr;

private:
  void BuildControls();
  void ShowFieldsOfUsage();
  void ShowResults();
  void AddConditionsBand(TBaseReportBandList& BandList);
  void AddSelectionBand(TBaseReportBandList& BandList);

  TUnitController* FUnits = nullptr;
  std::unique_ptr<TWaterValveScreen> FScreen;
  std::array<TLabeledNumericalInput*, 6> FEdits{};
  std::array<QLabel*, 6> FLabels{};
  bool FInternalCall = false;
};

} // namespace fp
