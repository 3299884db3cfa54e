#pragma once
// The selection page of a high-pressure ejector block of a transcritical R744 plant: the plant's
// conditions and the ejector family; every block of the family rated at the conditions in the
// candidate grid with the recommended one chosen; for the chosen block its verdict, its two
// operating envelopes with the plant's operating point in them, and the state points of the
// ejector cycle.

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

#include "ui/foundation/CCollapsibleArea.h"
#include "ui/foundation/CSelectionFrame.h"
#include "ui/line/UEjectorScreen.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace fp {

class TColumnHandlerList;
class TFrameOperatingConditionsTC;
class TFrameProductFamilies;
class TFrameSelectionGrid;
class TMinMaxPanel;
class TSuctionMarks;
class TUnitController;

// The two envelope charts of a block: the motive envelope (gas-cooler pressure and outlet
// temperature) and the suction/receiver envelope (suction pressure and superheat).
class TFrameEjectorEnvelope : public QWidget {
  Q_OBJECT
public:
  explicit TFrameEjectorEnvelope(QWidget* Parent = nullptr);
  // Both charts anew from Data; an invalid Data leaves both empty.
  void DrawEnvelope(const TEjectorEnvelopeData& Data);
  void AddReportItems(TBaseReportBandList& BandList);
  // Where the suction chart's marks stand now; none while the chart is empty.
  std::optional<TSuctionMarkPlaces> SuctionMarkPlaces() const;

  QChartView* ChartMotiveEnvelope = nullptr;
  QChartView* ChartSuctionEnvelope = nullptr;

private:
  TSuctionMarks* FMarks = nullptr;
};

// The state points of the ejector cycle beside its P&I and log p-h pictures.
class TFrameEjectorDetails : public QWidget {
  Q_OBJECT
public:
  explicit TFrameEjectorDetails(QWidget* Parent = nullptr);
  // The table and the pictures of Names; without names (no plant) both pictures are hidden.
  void AddSystem(const std::vector<TEjectorStatePoint>& Points, const TSystemPictureNames& Names);
  // "System diagrams" with the two pictures, then "State points" (on a new page with PageShift).
  void AddReportItems(TBaseReportBandList& BandList, bool PageShift);

  QScrollArea* SBLeft = nullptr;
  QLabel* ImagePI = nullptr;
  QLabel* ImageLogPH = nullptr;
  QTableView* SGStatePoints = nullptr;
  const QImage& PictureOfPI() const { return FImagePI; }
  const QImage& PictureOfLogPH() const { return FImageLogPH; }

private:
  QImage FImagePI;
  QImage FImageLogPH;
  QStandardItemModel* FModel = nullptr;
};

class TFrameNewEjector : public TSelectionFrame {
  Q_OBJECT
public:
  TFrameNewEjector(QWidget* Parent, TUnitController* Units = nullptr, TColumnHandlerList* Columns = nullptr);
  ~TFrameNewEjector() override;

  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;
  void RefreshSelection() override;
  void RefreshUnits() override;
  void RefreshStyle() override;
  void RefreshRefrigerants() override {}
  std::string GetReportCaption() const override;
  bool GetHasSelection() const override;
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList& BandList) override;
  void GetBOM(TBomList& AList) override;

  TEjectorScreen& Screen() { return *FScreen; }
  void FamilyChanged();
  void OpCondChanged();
  // Refills the family list (the system's change); whether the family chosen before is still
  // offered. Outside the page's start the plant is calculated again and the owner told.
  bool UpdateFamilyList();
  // The performance-details tab, the report items and the details area by the preferences.
  void UpdateDetailTabs();

  // The system on top of the left column; its arrow folds the column away.
  TMinMaxPanel* PanelUsageTop = nullptr;
  QComboBox* CBSystem = nullptr;
  QComboBox* CBRefrigerant = nullptr;
  QLabel* ImageLineSelec = nullptr;
  TFrameProductFamilies* FProductFamilies = nullptr;
  TFrameOperatingConditionsTC* FOpCond = nullptr;
  QWidget* PanelOpCondParent = nullptr;
  TMinMaxPanel* MinMaxPanelOpCond = nullptr;
  QWidget* PanelSelection = nullptr;
  QSplitter* SplitterSelectionDetail = nullptr;
  // The details under the candidates, folding down to a bar.
  QWidget* PanelDetailsParent = nullptr;
  TMinMaxPanel* MinMaxPanelDetails = nullptr;
  QLabel* LblSelection = nullptr;
  TFrameSelectionGrid* FSelectionGrid = nullptr;
  QTabWidget* PCAdditional = nullptr;
  TFrameEjectorEnvelope* FEjectorEnvelope = nullptr;
  TFrameEjectorDetails* FEjectorDetails = nullptr;

private:
  void BuildControls(TColumnHandlerList* Columns);
  // The verdict, the envelopes of the block chosen now and the state points.
  void ShowChosen();
  void AddConditionsBand(TBaseReportBandList& BandList, bool WithPicture);
  void AddSelectionBand(TBaseReportBandList& BandList);

  TUnitController* FUnits = nullptr;
  std::unique_ptr<TEjectorScreen> FScreen;
  TDetailsFold FDetailsFold;
  bool FFrameInit = false;
};

} // namespace fp
