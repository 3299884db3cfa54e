#pragma once
// The screen of one commercial cold room. Its summary shows the condensing unit, the controller,
// the liquid and suction lines and the room's evaporator conditions side by side, each block
// borrowed from its own sub-page; behind it the five sub-pages (unit, controller, liquid line,
// suction line, room details), which the user edits directly once he chose manual editing (there
// is no way back). The sub-pages share the room's operating conditions: a change on one of them
// marks the others, which recalculate when they are shown or reported.

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/foundation/CSelectionFrame.h"
#include "ui/station/UCommercialColdRoom.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace fp {

class TColumnHandlerList;
class TCommercialColdRoom;
class TFrameColdRoomDetails;
class TFrameNewCCComponent;
class TFrameNewLine;
class TFrameNewRoomController;
class TFrameSelectedCCComponentDetails;
class TItemsPageControl;
class TSelectionGridItemList;
class TUnitController;
class TVarnoltRefrigerantList;

// A control lent to the summary: where it came from, so that it goes back there.
class TBorrowedControl {
public:
  // Moves Control into Into (at At, -1 the end, with Stretch); remembers its home.
  void Borrow(QWidget* Control, QBoxLayout* Into, int Stretch = 0, int At = -1);
  // Puts the control back where it came from; nothing when none is lent.
  void GiveBack();
  // Deletes a lent control (the borrower goes first and its lender never asks for it again).
  void Discard();
  bool Lent() const { return !FControl.isNull() && FLent; }
  QWidget* Control() const { return FControl; }

private:
  QPointer<QWidget> FControl;
  QPointer<QWidget> FHome;
  QPointer<QBoxLayout> FHomeLayout;
  int FHomeIndex = -1;
  int FHomeStretch = 0;
  bool FHomeHidden = false;
  bool FLent = false;
};

class TFrameCommercialColdRoom : public TSelectionFrame, private IColdRoomSubPages {
  Q_OBJECT
public:
  // Refrigerants and Columns reach the line pages (not owned; none: the pages' defaults).
  TFrameCommercialColdRoom(QWidget* Parent, TUnitController& Units,
                           const TVarnoltRefrigerantList* Refrigerants = nullptr,
                           TColumnHandlerList* Columns = nullptr);
  ~TFrameCommercialColdRoom() override;

  // ---- the selection frame ----
  std::string GetReportCaption() const override;
  void RefreshSelection() override;
  void RefreshUnits() override;
  void RefreshStyle() override {}
  void RefreshRefrigerants() override;
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList&) override {}
  void GetBOM(TBomList& AList) override;
  void UpdateVisibleReportItems() override;
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;

  // ---- building the page (BuildColdRoomPage gives the order) ----
  void ResetFrame();
  // Lets go of the room's unit candidates and lines before they are replaced: the summary is
  // hidden and every sub-page goes, so that nothing painted meanwhile reaches them.
  void ReleaseRoom();
  // Between (when given) runs once the sub-page's widgets stand, before its first calculation.
  TFrameNewCCComponent* CreateNewCCSelectionFrame(TFrostplannerSelection* ASelection, bool ApplySelections,
                                                  const std::function<void()>& Between = {});
  TFrameNewLine* CreateNewLiquidLineSelectionFrame(TFrostplannerSelection* ASelection, bool ApplySelections,
                                                   const std::function<void()>& Between = {});
  TFrameNewLine* CreateNewSuctionLineSelectionFrame(TFrostplannerSelection* ASelection, bool ApplySelections,
                                                    const std::function<void()>& Between = {});
  TFrameNewRoomController* CreateNewRoomControllerSelectionFrame(TFrostplannerSelection* ASelection,
                                                                 bool ApplySelections);
  TFrameColdRoomDetails* CreateNewRoomDetailFrame(TFrostplannerSelection* ASelection, bool ApplySelections);
  void PositionControls();
  void UpdateReportItems();
  void ShowControls();
  void HideControls();
  // The manual view for good: every borrowed block goes home, the sub-pages show.
  void SetManualSelection();

  // ---- what the user does ----
  // The edit button: wizard, manual or nothing by the confirmation's answer.
  void EditSelections();
  // The unit's badge: its detail tabs over the summary.
  void ShowUnitDetails();
  // The controller's badge: its characteristics over the summary.
  void ShowControllerCharacteristics();
  // A component column of a line grid in the summary: its code numbers over the summary.
  void ShowLineCodeNumbers(TFrameNewLine* Line, int LineIdx, bool& DefaultHandling);
  // Puts what covers the summary back on its page.
  void CloseOverlay();
  // Shows sub-page Page (crp...) in the manual view.
  void ShowSubPage(int Page);

  // ---- reading the page ----
  TCommercialColdRoom* Room() const { return FSelectionApp; }
  bool ManualMode() const;
  TSelectionFrame* SubPage(int Page) const;
  TFrameNewCCComponent* UnitPage() const { return FCCFrame; }
  TFrameNewLine* LiquidLinePage() const { return FLiquidLineFrame; }
  TFrameNewLine* SuctionLinePage() const { return FSuctionLineFrame; }
  TFrameNewRoomController* RoomControllerPage() const { return FRoomCtrlFrame; }
  TFrameColdRoomDetails* RoomDetailsPage() const { return FRoomDetailFrame; }
  // The unit grid's rows as shown.
  std::vector<TSummaryRow> UnitRows() const;
  TUnitBadge UnitBadge() const { return FUnitBadge; }
  TControllerBadge ControllerBadge() const { return FControllerBadge; }
  // What covers the summary now; none.
  QWidget* OverlayControl() const;
  TColdRoomSubPagePresenter& Presenter() { return *FPresenter; }

  // The wizard from a step (-1 from the start); the main window sets it.
  TRunWizardEvent OnRunWizard;
  // The edit confirmation: 0 wizard, 1 manual, 2 cancel (tests answer it).
  std::function<int()> RunConfirmEdit;

  // ---- the controls ----
  TItemsPageControl* PCSubSystem = nullptr;
  QWidget* PanelBack = nullptr;
  QWidget* Panel1 = nullptr;
  QPushButton* BtnEditSelections = nullptr;
  QLabel* Label2 = nullptr;
  QWidget* PanelClient = nullptr;
  QSplitter* SplitterCU = nullptr;
  QScrollArea* SBSelections = nullptr;
  QWidget* PanelCUDetailsLeft = nullptr;
  QWidget* PanelCUTop = nullptr;
  QLabel* LblCUHeader = nullptr;
  QToolButton* BtnCU = nullptr;
  QLabel* LblRange = nullptr;
  QLabel* LblModel = nullptr;
  QTableWidget* SGCUDetails = nullptr;
  QWidget* PanelController = nullptr;
  QWidget* PanelControllerTop = nullptr;
  QLabel* LblController = nullptr;
  QToolButton* BtnController = nullptr;
  QLabel* LblCtrlModel = nullptr;
  QWidget* PanelControllerGrid = nullptr;
  QWidget* PanelLiquidLine = nullptr;
  QWidget* PanelSuctionLine = nullptr;
  QWidget* PanelRoom = nullptr;
  QWidget* PanelRoomClient = nullptr;
  QWidget* PanelOverlay = nullptr;
  QToolButton* BtnCloseOverlay = nullptr;

protected:
  void resizeEvent(QResizeEvent* Event) override;

private:
  // ---- IColdRoomSubPages ----
  TFrostplannerSelection* PageSelection(int Page) const override;
  bool Marked(int Page) const override;
  void SetMarked(int Page, bool Recalc) override;
  void ReSelectUnit() override;
  void RecalculateLine(int Page) override;
  void UpdateRoomDetails() override;

  void BuildControls();
  // Every sub-page runs Refresh, then the summary shows the unit's values anew.
  void RefreshPages(void (TSelectionFrame::*Refresh)());
  void FillUnitBlock();
  void FillControllerBlock();
  // A unit the engineer picked on the unit page becomes the room's: its controller is chosen,
  // and the controller page, the summary and the report items show it.
  void FollowPickedUnit();
  void SetUnitBlockWidth();
  TFrameNewLine* CreateLineFrame(int Page, TFrostplannerSelection* ASelection, bool ApplySelections,
                                 const std::function<void()>& Between);
  void FitLinePanels();
  void MatchBlockHeights();
  void CentreBlockLabels();
  // The splitter under the blocks, until the user moves it.
  void PlaceSplitter();
  void SubPageConditionChanged(TSelectionFrame* Sender, TFrostplannerSelection* Selection);
  void SubPageChanged(int Index);
  // The sub-page on tab Index; -1 none.
  int PageOfTab(int Index) const;
  void ShowOverlay(TBorrowedControl& Lent, QWidget* Control);
  void GiveEverythingBack();

  TUnitController& FUnits;
  const TVarnoltRefrigerantList* FRefrigerants;
  TColumnHandlerList* FColumns;
  TCommercialColdRoom* FSelectionApp = nullptr;
  std::unique_ptr<TColdRoomSubPagePresenter> FPresenter;
  std::unique_ptr<TSelectionGridItemList> FItemList;
  std::array<QPointer<TSelectionFrame>, ColdRoomPageCount> FPages{};
  TFrameNewCCComponent* FCCFrame = nullptr;
  TFrameSelectedCCComponentDetails* FSelectedDetails = nullptr;
  TFrameNewLine* FLiquidLineFrame = nullptr;
  TFrameNewLine* FSuctionLineFrame = nullptr;
  TFrameNewRoomController* FRoomCtrlFrame = nullptr;
  TFrameColdRoomDetails* FRoomDetailFrame = nullptr;
  QTabWidget* FPCCodeNumbersLiquid = nullptr;
  QTabWidget* FPCCodeNumbersSuction = nullptr;
  TBorrowedControl FLiquidPanel;
  TBorrowedControl FSuctionPanel;
  TBorrowedControl FOverlayControl;
  TBorrowedControl FControllerGrid;
  TBorrowedControl FRoomDetailPanel;
  QBoxLayout* FControllerGridLayout = nullptr;
  QBoxLayout* FRoomClientLayout = nullptr;
  TControllerBadge FControllerBadge = cbNoController;
  QBoxLayout* FOverlayLayout = nullptr;
  QBoxLayout* FLiquidLayout = nullptr;
  QBoxLayout* FSuctionLayout = nullptr;
  TUnitBadge FUnitBadge = ubNoUnit;
  int FShownTab = -1;
  bool FManual = false;
  bool FSplitterMoved = false;
  bool FUSorCanada = false;
};

// Fills the page with Room in the owner's order: the room's lines anew, the summary hidden, the
// page reset and initialised, the five sub-pages (Step runs after each: the owner's progress),
// the summary laid out and shown, the manual view when the room is in it. Between runs inside a
// sub-page's making, between its widgets and its first calculation (the owner runs the window's
// events there).
void BuildColdRoomPageContents(TFrameCommercialColdRoom& Page, TCommercialColdRoom& Room,
                               const std::function<void()>& Step = {}, const std::function<void()>& Between = {});

} // namespace fp
