#pragma once
// The project tab of one industrial valve station: the system, line and refrigerant picker and the
// station's favourites on the left; the operating conditions, the housing, connection and type-code
// choices on top; below them the station drawing with its module buttons, the per-module results
// and the performance curve. What is decided lives in TNewQVZPresenter; this frame lays out,
// mirrors the presenter's state and forwards the engineer's clicks.

#include <functional>
#include <memory>
#include <string>

#include "ui/foundation/CCollapsibleArea.h"
#include "ui/foundation/CSelectionFrame.h"
#include "ui/station/UNewQVZPresenter.h"

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace fp {

class TColumnHandlerList;
class TFrameOperatingConditions;
class TFrameOperatingConditionsBase;
class TFrameOperatingConditionsTC;
class TFrameQVZQuickSelection;
class TFrameSearchQVZ;
class TFrameCompPerformance;
class TFramePerformanceGraph;
class TMinMaxPanel;
class TFrameQVZResultsGrid;
class TFrameSystemLineRefrigerant;
class TFrameSystemLogPh;
class TSelectionGridItem;
class TUnitController;

class TFrameNewQVZ : public TSelectionFrame {
  Q_OBJECT
public:
  // Units: the program's unit controller; Columns: the result-column catalogue (none: the line
  // screens' services).
  explicit TFrameNewQVZ(QWidget* Parent, TUnitController& Units, TColumnHandlerList* Columns = nullptr);
  ~TFrameNewQVZ() override;

  // ---- the selection screen ----
  bool GetHasSelection() const override;
  void RefreshSelection() override;
  void RefreshUnits() override;
  void RefreshStyle() override {}
  void RefreshRefrigerants() override;
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList&) override {}
  void GetBOM(TBomList& AList) override;
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;

  // The rating the quick selection uses for its candidates.
  IQVZCandidateRating& CandidateRating() { return *FPresenter; }
  TNewQVZPresenter& Presenter() { return *FPresenter; }

  // Opens the favourites dialog for a line type; the default shows it modally. Tests replace it.
  std::function<void(TLineType LineType)> RunManageFavorites;
  // The clipboard text a paste button reads; the default is the system clipboard. Tests replace it.
  std::function<std::string()> ClipboardText;

  // ---- controls ----
  TFrameSystemLineRefrigerant* SystemLineRefrig() const { return FSystemLineRefrig; }
  TFrameQVZResultsGrid* ResultsGrid() const { return FResultsGrid; }
  TFrameSearchQVZ* SearchQVZ() const { return FSearchQVZ; }
  TFrameQVZQuickSelection* QVZQuickSelect() const { return FQVZQuickSelect; }
  QWidget* PanelFilterSearch = nullptr;
  QPushButton* BtnQuickSelect = nullptr;
  QPushButton* BtnPreDefined = nullptr;
  QRadioButton* RBPredefinedQVZ = nullptr;
  QRadioButton* RBCustomizedQVZ = nullptr;
  QWidget* PanelFilterCustom = nullptr;
  QRadioButton* RBHousing[QVZHousingCount] = {};
  QRadioButton* RBModule4 = nullptr;
  QRadioButton* RBModule6 = nullptr;
  QComboBox* CBConnection = nullptr;
  QComboBox* CBConnectionSize = nullptr;
  QWidget* PanelTypeCode = nullptr;
  QLineEdit* EditTypeCode = nullptr;
  QLineEdit* EditTypeString = nullptr;
  QLineEdit* EditCodeNumber = nullptr;
  QPushButton* BtnPasteTypeCode = nullptr;
  QPushButton* BtnPasteCodeNumber = nullptr;
  QWidget* PanelFavorites = nullptr;
  QLabel* LblFavorites = nullptr;
  QPushButton* BtnAddFavorites = nullptr;
  QPushButton* BtnManageFavorites = nullptr;
  QListWidget* LVFavorites = nullptr;
  QWidget* PanelSelectionParent = nullptr;
  QLabel* LblResultsMessage = nullptr;
  QTabWidget* PCAdditional = nullptr;
  QLabel* PanelValveIsTooLarge = nullptr;
  QTabWidget* PCDetails = nullptr;
  QWidget* PanelOpCondParent = nullptr;
  TMinMaxPanel* MinMaxPanelOpCond = nullptr;
  // The curve and details under the results, folding down to a bar.
  QWidget* PanelDetailsParent = nullptr;
  TMinMaxPanel* MinMaxPanelDetails = nullptr;
  TFramePerformanceGraph* PerformanceGraph() const { return FPerformanceGraph; }

  // The favourites icons' size.
  static constexpr int FavoriteImageWidth = 228;
  static constexpr int FavoriteImageHeight = 133;

  // ---- handlers (public so that tests can drive them as the engineer would) ----
  void BtnPasteTypeCodeClick();
  // Search / show the station chosen in the search; quick list / show the station chosen there.
  void BtnPreDefinedClick();
  void BtnQuickSelectClick();
  void BtnPasteCodeNumberClick();
  void BtnAddFavoritesClick();
  void BtnManageFavoritesClick();
  void LVFavoritesDblClick();
  void FillFavorites();

private:
  void BuildControls();
  void BuildStationLists(QBoxLayout& Criteria, QBoxLayout& Main);
  void ShowStationLists();
  // The view a new station starts in: the quick list of its line, else the search; a customised
  // station shows its results.
  TSelectionView FirstView() const;
  void SyncFromPresenter();
  void ShowResults();
  // The station's results grid and performance details as calculated, in the units of now.
  void ShowStationFigures();
  // The curve, unless the details are folded; Draw... computes it in any case.
  void UpdatePerformanceGraph();
  void DrawPerformanceGraph();
  void RecalculateAll();
  void CalculateSystem();
  // Rates the plant at the conditions the frames show and shows the figures it writes back.
  void RatePlant();
  void NewLineSelected();
  void SystemChanged();
  void OpCondChanged();
  void GridPropertyChanged(int Index, double Value, const TSelectionGridItem* Item);
  void UpdatePerformanceTabs();
  // The current preference set shows performance curves and details.
  bool ShowPerformanceDetails() const;
  TLineType LineType() const;

  TUnitController& FUnits;
  TACSelectionLine* FSelectionLine = nullptr;
  TFrameSystemLineRefrigerant* FSystemLineRefrig = nullptr;
  TFrameOperatingConditions* FOpCondSub = nullptr;
  TFrameOperatingConditionsTC* FOpCondTrans = nullptr;
  TFrameOperatingConditionsBase* FOpCondBase = nullptr;
  TFrameQVZResultsGrid* FResultsGrid = nullptr;
  TFramePerformanceGraph* FPerformanceGraph = nullptr;
  TFrameSystemLogPh* FSystemPerformance = nullptr;
  TFrameCompPerformance* FCompPerformance = nullptr;
  TFrameSearchQVZ* FSearchQVZ = nullptr;
  TFrameQVZQuickSelection* FQVZQuickSelect = nullptr;
  // The view the station lists were last shown for: entering the quick list rates it anew.
  TSelectionView FListView = TSelectionView::svNoSelection;
  std::unique_ptr<TNewQVZPresenter> FPresenter;
  bool FFrameInit = false;
  // The performance graph shows curves (else the too-low-or-too-high text stands in its place).
  bool FGraphDrawn = false;
  bool FSyncing = false;
  // Curves only while the details are open.
  TDetailsFold FDetailsFold;
};

} // namespace fp
