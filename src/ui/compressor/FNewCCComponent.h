#pragma once
// The page on which the engineer picks a compressor or a condensing unit: the filter column on
// the left, the operating conditions on top, and below them the ranked candidates with the
// selection label. Every change of filter or conditions searches and ranks at once; the page
// picks the recommended candidate (or keeps the engineer's model when only the preferences or
// units changed), reports the conditions and the candidates around the chosen one, and puts the
// chosen model on the bill of materials. Both kinds of selection share the page; the kind
// decides the filter column and a few texts.

#include <functional>
#include <memory>
#include <string>

#include "ui/compressor/UCCSelectionPage.h"
#include "ui/foundation/CSelectionFrame.h"

class QLabel;
class QSplitter;

namespace fp {

class TScrollBox;

class TCCSelection;
class TFrameCCOperatingConditions;
class TFrameCCSelectionFilter;
class TFrameCCSelectionGrid;
class TFrameSelectedCCComponentDetails;
class TMinMaxPanel;
class TRefrigerationSystem;
class TUnitController;
enum class TCCSelectionMode;

class TFrameNewCCComponent : public TSelectionFrame {
  Q_OBJECT
public:
  // Units: the unit controller the conditions show their values in.
  explicit TFrameNewCCComponent(TUnitController* Units, QWidget* Parent = nullptr);
  ~TFrameNewCCComponent() override;

  void RefreshSelection() override;
  // The candidates, their chosen one and its details shown in the new units, none rated again.
  void RefreshUnits() override;
  void RefreshStyle() override;
  void RefreshRefrigerants() override {}
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList& BandList) override;
  void GetBOM(TBomList& AList) override;
  void UpdateVisibleReportItems() override;
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;

  // As RefreshSelection, but a filter search picks the recommended candidate again.
  void ReSelect();
  void SetOperatingConditions();
  void SyncOpCond();

  // After the engineer picked a model among the candidates, or changed the filter (which may
  // choose another): a page that builds on the chosen model (the cold room's controller) follows.
  std::function<void()> OnSelectedChanged;

  bool OnlyReportSelected() const { return FOnlyReportSelected; }
  void SetOnlyReportSelected(bool Value) { FOnlyReportSelected = Value; }

  // ---- the parts (tests and the cold room reach them) ----
  TFrameCCSelectionFilter* FilterFrame() const { return FFilter; }
  TFrameCCOperatingConditions* OpCondFrame() const { return FOpCond; }
  TFrameCCSelectionGrid* SelectionGrid() const { return FSelectionGrid; }
  QWidget* PanelSelectionParent() const { return FPanelSelectionParent; }
  QLabel* LblSelection() const { return FLblSelection; }
  // Why the search found nothing, where the candidates stood; hidden while there are some.
  QLabel* LblNoCandidates() const { return FLblNoCandidates; }
  TMinMaxPanel* MinMaxPanelOpCond() const { return FMinMaxPanelOpCond; }
  const TCCSelectionPagePresenter& Presenter() const { return *FPresenter; }
  TFrameSelectedCCComponentDetails* SelectedDetails() const { return FSelectedDetails; }
  QWidget* PanelDetailsParent() const { return FPanelDetailsParent; }
  // Whether the candidates are shown (the last search found some).
  bool SelectionShown() const { return FSelectionShown; }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void SelectByFilter(bool ChangeSelected);
  void SelectModels(bool ChangeSelected);
  void SelectByFamily();
  void SelectBySpecific(TCCSelectionMode Mode);
  void CheckCandidates();
  void TellNoCandidates();
  void UpdateDetails();
  // The fixed report pages before the performance quantities.
  int NumReportPages() const;
  void UpdateSelectionLabel();
  void RefreshReportPages();
  // The routine of the filter frame's mode; ChangeSelected for a filter search.
  void RunMode(bool ChangeSelected);
  // The chosen model's ID is kept in the selection before its candidates are rebuilt, so that a
  // search that finds nothing loses no choice when the project is saved.
  void RememberSelectedModel();

  void FilterChanged();
  void OpCondChanged();
  void GridSelectionChanged();
  void ShowSelection(bool Value);
  bool FilterMode(TCCSelectionMode Mode) const;

  TUnitController* FUnits;
  std::unique_ptr<TCCSelectionPagePresenter> FPresenter;
  TCCSelection* FCCSelection = nullptr;
  TFrameCCSelectionFilter* FFilter = nullptr;
  TFrameCCOperatingConditions* FOpCond = nullptr;
  TFrameCCSelectionGrid* FSelectionGrid = nullptr;
  TFrameSelectedCCComponentDetails* FSelectedDetails = nullptr;
  std::unique_ptr<TRefrigerationSystem> FRefrigerationSystem;

  QWidget* FPanelLeftParent = nullptr;
  QWidget* FPanelLeftClient = nullptr;
  TScrollBox* FPanelLeftScroll = nullptr;
  QWidget* FPanelOpCondParent = nullptr;
  QWidget* FPanelOpCondClient = nullptr;
  QLabel* FLblOpCondCollapsed = nullptr;
  TMinMaxPanel* FMinMaxPanelOpCond = nullptr;
  QWidget* FPanelSelectionParent = nullptr;
  QSplitter* FSplitterSelectionDetail = nullptr;
  QWidget* FPanelSelection = nullptr;
  QLabel* FLblSelection = nullptr;
  QLabel* FLblNoCandidates = nullptr;
  QWidget* FPanelDetailsParent = nullptr;

  bool FFrameInit = false;
  // A model chosen while the page was made, its details not shown yet.
  bool FDetailsPending = false;
  bool FInternalCall = false;
  bool FFirstTimeSelection = true;
  bool FCreatePLPlots = true;
  bool FOnlyReportSelected = false;
  bool FSelectionShown = false;
};

} // namespace fp
