#pragma once
// The selection page of one line component of any kind without a page of its own: solenoid,
// check, stop and control valves, expansion devices, filters and driers, sight glasses, pipes and
// fittings, distributors, pressure regulators and the transcritical valves. Left the system, the
// line in it and the refrigerant, then the product families; at the top the plant's conditions and
// the selection criteria; below, every product of the family rated at the conditions with the
// recommended one chosen, the verdict on the chosen one with its code number, and its performance
// curve, the system's state points, the component details and the code-number choice.

#include <QWidget>

#include <memory>
#include <string>

#include "ui/foundation/CSelectionFrame.h"
#include "ui/line/UComponentScreen.h"

class QLabel;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace fp {

class TColumnHandlerList;
class TFrameACCodeNumbers;
class TFrameCompPerformance;
class TFrameOperatingConditions;
class TFrameOperatingConditionsBase;
class TFrameOperatingConditionsTC;
class TFramePerformanceGraph;
class TFrameProductFamilies;
class TFrameSelectionCriteria;
class TFrameSelectionGrid;
class TFrameSystemLineRefrigerant;
class TFrameSystemLogPh;
class TUnitController;

class TFrameNewComponent : public TSelectionFrame {
  Q_OBJECT
public:
  // Units: the controller the inputs show their units by (none: the main data module's);
  // Columns: the result-column catalogue (none: the line screens' services).
  TFrameNewComponent(QWidget* Parent = nullptr, TUnitController* Units = nullptr, TColumnHandlerList* Columns = nullptr);
  ~TFrameNewComponent() override;

  // ---- the selection frame ----
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;
  void RefreshSelection() override;
  void RefreshUnits() override;
  void RefreshStyle() override;
  void RefreshRefrigerants() override;
  std::string GetReportCaption() const override;
  bool GetHasSelection() const override;
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList& BandList) override;
  void GetBOM(TBomList& AList) override;

  // ---- what the engineer does ----
  void OpCondChanged();
  void LineSelected();
  // The family in view searched again at the conditions in force, or the product dropped when
  // the family is no longer offered.
  void SearchAgainOrDrop(bool Offered);
  void SystemChanged();
  void FamilyChanged();
  void SelectionChanged();
  // Returns whether the family chosen before is still offered; with KeepHeldFamily a family the
  // new list lacks stays chosen while the selection holds a product of it.
  bool UpdateFamilyList(bool KeepHeldFamily = false);
  void UpdateDetailTabs();

  TComponentScreen& Screen() { return *FScreen; }
  TFrameOperatingConditionsBase* OpCond() const { return FOpCond; }
  bool CodeNumberTabVisible() const;

  // ---- the controls ----
  TFrameSystemLineRefrigerant* FSystemLineRefrig = nullptr;
  TFrameProductFamilies* FProductFamilies = nullptr;
  QWidget* PanelOpCondParent = nullptr;
  QToolButton* MinMaxPanelOpCond = nullptr;
  TFrameOperatingConditions* FOpCondSub = nullptr;
  TFrameOperatingConditionsTC* FOpCondTrans = nullptr;
  TFrameSelectionCriteria* FSelectionCriteria = nullptr;
  QWidget* PanelSelectionParent = nullptr;
  QLabel* LblSysLineComp = nullptr;
  QLabel* LblSelection = nullptr;
  QLabel* LblCodeNumber = nullptr;
  QSplitter* SplitterSelectionDetail = nullptr;
  TFrameSelectionGrid* FSelectionGrid = nullptr;
  QWidget* PanelDetailsParent = nullptr;
  QToolButton* MinMaxPanelDetails = nullptr;
  QTabWidget* PCAdditional = nullptr;
  QWidget* TSPerformanceCurve = nullptr;
  TFramePerformanceGraph* FPerformanceGraph = nullptr;
  QLabel* PanelValveIsTooLarge = nullptr;
  QWidget* TSPerformanceDetails = nullptr;
  QTabWidget* PCPerformanceDetails = nullptr;
  TFrameSystemLogPh* FSystemPerformance = nullptr;
  TFrameCompPerformance* FCompPerformance = nullptr;
  QWidget* TSCodeNumber = nullptr;
  TFrameACCodeNumbers* FACCodeNumbers = nullptr;

private:
  void BuildControls(TUnitController* Units, TColumnHandlerList* Columns);
  void WireEvents();
  void ChooseOpCondFrame();
  void ReadOperatingConditions();
  void CalculateSystem();
  void UpdateSystem();
  void SetOperatingConditions();
  bool SelectComponents(bool AChangeSelected);
  void ShowSelection();
  void UpdateSelectionLabel();
  void UpdatePerformanceGraph();
  void UpdateCodeNumberTab();
  void UpdateCodeNumbers();
  void ShowSelectedCodeNumber();
  void SetupCriteriaForFamily();
  // The criteria as the page shows them go into the selection, which saves them while it holds
  // no product.
  void KeepCriteria();
  void SetDetailsExpanded(bool Expanded);
  void AddConditionsBand(TBaseReportBandList& BandList, bool WithPicture);
  void AddSelectionBand(TBaseReportBandList& BandList);
  TACComponentFunction CurrentFunction() const;

  TUnitController* FUnits = nullptr;
  std::unique_ptr<TComponentScreen> FScreen;
  TACSelectionLine* FSelectionLine = nullptr;
  TFrameOperatingConditionsBase* FOpCond = nullptr;
  bool FExpansion = false;
  bool FCreatePLPlots = true;
  bool FFirstTimeSelection = true;
  bool FFrameInit = false;
  bool FPerformanceGraphUpdated = false;
  // The missing code numbers last reported.
  std::string FReportedMissingCodes;
  // The details tab that was in view when the preference set hid it; it comes back with the set
  // that shows it again.
  QWidget* FTabHiddenInView = nullptr;
};

} // namespace fp
