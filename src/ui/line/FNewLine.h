#pragma once
// The line selection screen: the engineer builds one refrigerant line of a plant out of product
// families and sizes it at the plant's operating conditions. Left the system and line, the
// refrigerant, the product types and their families; on the right the conditions, the line's
// starting connection, the line grid with a column per component and the line's totals, and
// below them the performance curve, the system details and a code-number tab per component.
// Every accepted change of the conditions or the connection recalculates the system, re-rates
// every position's candidates and refills the grid and the curve at once: TLinePresenter runs
// that chain, the line's editing, the report and the bill; the left column is a frame of its own
// (TFrameLineLeftColumn).

#include <QDoubleSpinBox>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/UComponentFunction.h"
#include "ui/foundation/CSelectionFrame.h"
#include "ui/line/ULineGrid.h"
#include "ui/line/ULineGridView.h"
#include "ui/line/ULinePresenter.h"
#include "ui/line/UCodeNumberTabs.h"
#include "ui/line/FLineLeftColumn.h"
#include "ui/line/ULineReport.h"

class QComboBox;
class QLabel;
class QListWidget;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace fp {

class TACSelectionLine;
class TAdvSGExportToExcelMenu;
class TColumnHandlerList;
class TComponentConnection;
class TConnector;
class TFrameACCodeNumbers;
class TFrameCompPerformance;
class TFrameNewLine;
class TFrameOperatingConditions;
class TFrameOperatingConditionsBase;
class TFrameOperatingConditionsTC;
class TFramePerformanceGraph;
class TFrameProductFamilies;
class TFrameSelectionCriteria;
class TFrameSystemLogPh;
class TUnitController;
class TVarnoltRefrigerantList;

class TFrameNewLine : public TSelectionFrame, private ILineScreenParts {
  Q_OBJECT
public:
  // Lets the owner replace the details form of a line position; DefaultHandling false: the
  // screen opens none.
  using TShowDetailsEvent = std::function<void(TFrameNewLine* Sender, int LineIdx, bool& DefaultHandling)>;

  // Units: the controller the inputs show their units by; Refrigerants: the session's master
  // list (not owned; none offers only the selection's own); Columns: the result-column
  // catalogue (none: the line screens' services).
  TFrameNewLine(QWidget* Parent, TUnitController* Units, const TVarnoltRefrigerantList* Refrigerants,
                TColumnHandlerList* Columns = nullptr);
  ~TFrameNewLine() override;

  // ---- the selection frame ----
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;
  bool GetHasSelection() const override;
  void RefreshSelection() override;
  void RefreshUnits() override;
  void RefreshStyle() override {}
  void RefreshRefrigerants() override;
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList&) override {}
  void GetBOM(TBomList& AList) override;

  // ---- the line as a picture ----
  // The widest and the tallest of the positions' captions, each wrapped at word breaks into a
  // box BtnW wide and centred, in the line grid's font; both 0 for an empty line.
  void CalculateMaxTextWidthHeight(int BtnW, int& MaxW, int& MaxH) const;
  // The whole line left to right: each position's product picture with its caption below; a
  // null picture for a line without positions.
  QImage GetLineBitmap() const;

  // ---- for the owners ----
  // A page of a station's or a cold room's line sizes its positions by the application's rule
  // from its first rating on: told only after it opened, the page rated the line once by the
  // rule of the plain line pages ("All by size" gave every fitting the line's bore), and the
  // next rating gave the fittings back the size of the connector in front of them.
  void SetPartOfApplication();
  void SyncOpCond();
  void SetOperatingConditions();
  void ReCalculateSelected();
  void UpdateCodeNumberSelection();
  bool GetGridthWidths(int& LineW, int& RightW) const;
  int GridHeight() const;

  // ---- the recalculation chain (run by the presenter) ----
  void OpCondChanged();
  void CriteriaChanged();
  // The conditions as entered are read into the line and its system is calculated.
  void UpdateSystem();
  void FillLineGrid(bool ReCalc);

  // ---- the line ----
  // Adds the families frame's chosen family (or station) at grid column ACol (-1: at the end).
  void InsertSelectedFamily(int ACol);
  void DeleteLineComponent(int ACol);
  // A column was dragged from FromIndex to ToIndex.
  void SGLineColumnMoved(int FromIndex, int ToIndex);
  // The editor of cell (ACol, ARow) ended with Text.
  // Typed: the text as the engineer's keys typed it, which a refusal quotes (empty: Text).
  void SGLineEditCellDone(int ACol, int ARow, const std::string& Text, const std::string& Typed = {});
  void ShowComponentDetails(int ACol, int ARow);
  bool MouseOverDeleteImage(int ACol, const QPoint& ViewportPos) const;

  // ---- refrigerant, product types, details ----
  void RefrigerantChanged();
  void ArrangeProductIcons() { FLeftColumn->ArrangeProductIcons(); }
  void LineFamilyChanged();
  void UpdateVisibleTabs();
  bool HasDetailTabs() const;
  void ShowDetailsPanel(bool Show);
  void ArrangeLineGrids();

  // ---- properties ----
  bool CreateButtons() const { return FCreateButtons; }
  void SetCreateButtons(bool Value);
  bool MoveColumns() const { return FMoveColumns; }
  void SetMoveColumns(bool Value) { FMoveColumns = Value; }
  bool DeleteColumns() const { return FDeleteColumns; }
  void SetDeleteColumns(bool Value);
  bool ShowEnds() const { return FShowEnds; }
  void SetShowEnds(bool Value);
  TShowDetailsEvent OnShowDetails;
  // Told after the grid took the size of its rows and columns anew, so that an owner holding the
  // grid in a panel of its own (a cold room's summary) sizes that panel again: the grid sizes its
  // own page's panel for the page.
  std::function<void()> OnGridSized;

  TACSelectionLine* SelectionLine() const { return FSelectionLine; }
  TLineGrid& Grid() { return FGrid; }
  const TLineGrid& Grid() const { return FGrid; }
  TFrameOperatingConditionsBase* OpCond() const { return FOpCond; }
  bool InDetailsMode() const { return FInDetailsMode; }
  // The product types offered now, in list order.
  std::vector<TACComponentSelectionType> OfferedProductTypes() const { return FLeftColumn->OfferedProductTypes(); }
  // The line-end pictures (start, end) of the grids.
  const QImage& StartPicture() const { return FStartImage; }
  const QImage& EndPicture() const { return FEndImage; }
  // The line grid's right-click menu "Export to spreadsheet...".
  TAdvSGExportToExcelMenu& ExportMenu() const { return *FSGExport; }

  // ---- the controls ----
  QSplitter* SplitterLeft = nullptr;
  // The left column, and those of its controls the screen's owners and checks reach.
  TFrameLineLeftColumn* FLeftColumn = nullptr;
  QLabel* LblSys = nullptr;
  QComboBox* CBRefrigerant = nullptr;
  QListWidget* LVProducts = nullptr;
  TFrameProductFamilies* FProductFamilies = nullptr;
  QWidget* PanelMain = nullptr;
  QWidget* PanelOpCondParent = nullptr;
  QToolButton* MinMaxPanelOpCond = nullptr;
  QWidget* PanelOpCondClient = nullptr;
  QWidget* PanelSelectionCriteria = nullptr;
  QSplitter* SplitterSelectionDetail = nullptr;
  QWidget* PanelSelParent = nullptr;
  TLineGridView* SGLine = nullptr;
  QWidget* PanelLineRight = nullptr;
  TLineGridView* SGRight = nullptr;
  QWidget* PanelDetailsParent = nullptr;
  QToolButton* MinMaxPanelDetails = nullptr;
  QTabWidget* PCAdditional = nullptr;
  QWidget* TSPerformanceCurve = nullptr;
  QLabel* PanelValveIsTooLarge = nullptr;
  QWidget* TSPerformanceDetails = nullptr;
  QTabWidget* PCPerformanceDetails = nullptr;
  QWidget* TSSysLogPH = nullptr;
  QWidget* TSComponentPerformance = nullptr;
  QWidget* TSCodeNumber = nullptr;
  TCodeNumberTabs* PCCodeNumbers = nullptr;

  TFrameCompPerformance* FCompPerformance = nullptr;
  TFrameSystemLogPh* FSystemPerformance = nullptr;
  TFramePerformanceGraph* FPerformanceGraph = nullptr;
  TFrameOperatingConditions* FOpCondSub = nullptr;
  // Made with the first transcritical line the screen shows (most lines are subcritical); until
  // then nullptr.
  TFrameOperatingConditionsTC* FOpCondTrans = nullptr;
  TFrameSelectionCriteria* FSelectionCriteria = nullptr;
  TLineGridModel* LineModel = nullptr;
  TLineGridModel* RightModel = nullptr;

protected:
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  friend class TLineCellDelegate;
  void BuildControls(TUnitController* Units);
  void MakeTransConditions();
  void WireEvents();
  void SetDetailsTabVisible(QWidget* Tab, const QString& Caption, bool Visible);
  void SetPerformanceTabsVisible(bool Visible);
  void UpdateLineEnds();
  void SizeGrids();
  // The component pages of "Performance details" are filled when that tab is shown or the report
  // asks for them: a page per position, made for every line screen, cost each screen made for the
  // report a third of its first calculation.
  void FillComponentPages();
  // The performance curve is swept when its tab comes into view or the report asks for it: the
  // sweep rates the line at every step of its range, and the line screens of a valve station or
  // a cold room sit in tabs out of view, where each sweep cost the showing of their screen a
  // fifth of its time.
  void DrawOutdatedCurve();
  void SetDetailsExpanded(bool Expanded);
  // What the frame's settings and shown tabs add to the report and the bill.
  TLineReportSettings ReportSettings() const;
  int PositionCount() const;
  // ---- what the frames do for the presenter ----
  void ReadConditions() override;
  void PassMaxPressureDrop() override;
  void ShowCalculatedSystem() override;
  bool UpdateRefrigerant(const std::string& OldR, const std::string& NewR, std::string& Error) override;
  void ShowRefrigerant(const std::string& RNum) override;
  void ClearFamilies() override;
  void SetFloatSelection(bool HasFloat) override;
  void GetSelectionInfo(TACLineComponentSelectionInfo& Info, TACComponentSelectionType Type,
                        TACComponentFunction Function) override;
  void UpdateSelectedConnectorSize() override;
  void UpdateConnections() override;
  void SizeFromCalculation() override;
  void UpdateVelocity() override;
  double ChosenConnectionSize() const override;
  void KeepConnectionSize(double Size) override;
  void ShowGrid() override;
  void ShowCodeNumbers() override { UpdateCodeNumberSelection(); }
  void RemoveCodeNumberPage(int PageID) override;
  void ShowPerformanceCurve(const std::vector<std::string>& Title) override;
  // The curves when drawn, else the note in their place.
  void ShowCurveOrNote(bool Drawn);
  void ConditionChanged() override { DoConditionChanged(); }
  void AddConditionsToReport(TSystemType System, TColumnBand& Band) override;
  void AddCriteriaToReport(TColumnBand& Band) override;
  void AddPerformanceCurveToReport(TBaseReportBandList& BandList) override;
  void AddSystemPerformanceToReport(TBaseReportBandList& BandList, bool WithCurve) override;
  void AddComponentPerformanceToReport(TBaseReportBandList& BandList) override;
  const TCodeNumberSelection* CodeNumbers(const TACComponentSelection& Position) override;
  bool IsTrans() const;
  const TPreferences* Preferences() const;

  TColumnHandlerList& FColumns;
  const TVarnoltRefrigerantList* FRefrigerants;
  TUnitController* FUnits = nullptr;
  TLineGrid FGrid;
  TLinePresenter FPresenter;
  TACSelectionLine* FSelectionLine = nullptr;
  TFrameOperatingConditionsBase* FOpCond = nullptr;
  // A position is being deleted: the grid's columns move by themselves.
  bool FInternalCall = false;
  int FSelectionHeight = 0;
  bool FInDetailsMode = false;
  bool FCreateButtons = true;
  bool FMoveColumns = true;
  bool FDeleteColumns = true;
  bool FShowEnds = true;
  std::string FLeftHeader;
  std::string FRightHeader;
  QImage FStartImage;
  QImage FEndImage;
  bool FDetailsExpanded = true;
  // The line changed since its component pages were filled.
  bool FComponentPagesOutdated = false;
  // The line changed since its curve was swept; the title the curve is to carry.
  bool FCurveOutdated = false;
  std::vector<std::string> FCurveTitle;
  // The details tab that was in view when the preference set hid it; it comes back with the set
  // that shows it again.
  QWidget* FTabHiddenInView = nullptr;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
};

} // namespace fp
