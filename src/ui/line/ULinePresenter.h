#pragma once
// What the line screen decides, without widgets: where a product family dropped on the line grid
// goes and whether it may go there (one expansion device per line, a family with a product that
// fits the line at its conditions), what deleting and moving a position do to the line, which
// product types the line offers, and what the line gives the printed report and the bill of
// materials. It also runs the recalculation after every accepted change (conditions, criteria,
// refrigerant, a typed value, other preferences, a deleted position): what is calculated anew,
// in which order, and when the grid, the code numbers and the curve show it and the owner hears
// of it. The line frame (TFrameNewLine) lays out, forwards the engineer's drops, clicks and
// changes and shows the grid; its conditions, criteria and details frames answer through
// ILineScreenParts.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"

namespace fp {

class TACComponentSelection;
class TACSelectionLine;
class TBaseReportBand;
class TBomList;
class TCodeNumberSelection;
class TColumnBand;
class TColumnHandlerList;
class TComponentConnection;
class TLineGrid;
class TQVZFavorite;
struct TACLineComponentSelectionInfo;
struct TLineReportRequest;

using TBaseReportBandList = std::vector<std::unique_ptr<TBaseReportBand>>;

// What the frames around the line grid do for the presenter.
class ILineScreenParts {
public:
  virtual ~ILineScreenParts() = default;
  // ---- the conditions ----
  // The conditions as entered, with the refrigerant in its box, are read into the line.
  virtual void ReadConditions() = 0;
  // Before the system is calculated: the criteria learn the conditions' largest pressure drop.
  virtual void PassMaxPressureDrop() = 0;
  // The system was calculated: the conditions show their calculated values and "System diagram"
  // the cycle.
  virtual void ShowCalculatedSystem() = 0;
  // The conditions take another refrigerant; false, with the property library's Error, when
  // they cannot.
  virtual bool UpdateRefrigerant(const std::string& OldR, const std::string& NewR, std::string& Error) = 0;
  // The refrigerant box shows RNum, without that counting as a choice.
  virtual void ShowRefrigerant(const std::string& RNum) = 0;
  // The families list is emptied (they were offered for the refrigerant before).
  virtual void ClearFamilies() = 0;
  // The conditions learn whether the line holds a float valve (it sets the drain's conditions).
  virtual void SetFloatSelection(bool HasFloat) = 0;

  // ---- the criteria ----
  // The selection criteria as entered, for a family of that product type and function.
  virtual void GetSelectionInfo(TACLineComponentSelectionInfo& Info, TACComponentSelectionType Type,
                                TACComponentFunction Function) = 0;
  // The connection size as chosen becomes the line's starting connector.
  virtual void UpdateSelectedConnectorSize() = 0;
  // The connection types and sizes are offered anew (other preferences, another refrigerant).
  virtual void UpdateConnections() = 0;
  // The connection size is chosen anew from the calculated system (a line without positions).
  virtual void SizeFromCalculation() = 0;
  // The velocity shown follows the calculated system at the chosen size.
  virtual void UpdateVelocity() = 0;
  // The bore of the connection size chosen now (mm; 0 none), and keeping a bore chosen before.
  virtual double ChosenConnectionSize() const = 0;
  virtual void KeepConnectionSize(double Size) = 0;

  // ---- what the screen shows ----
  // The grid views, the details' tabs and the components' details take the refilled grid.
  virtual void ShowGrid() = 0;
  // Every position's code-number page shows its selected product.
  virtual void ShowCodeNumbers() = 0;
  // The code-number page PageID goes: its position was deleted or is no longer in the line.
  virtual void RemoveCodeNumberPage(int PageID) = 0;
  // The line's performance curve is drawn under Title (or the note that it cannot be).
  virtual void ShowPerformanceCurve(const std::vector<std::string>& Title) = 0;
  // The owner learns that the line's conditions or inputs changed (the project is modified).
  virtual void ConditionChanged() = 0;

  // ---- the report ----
  // The conditions' and the criteria's lines of the line's header band.
  virtual void AddConditionsToReport(TSystemType System, TColumnBand& Band) = 0;
  virtual void AddCriteriaToReport(TColumnBand& Band) = 0;
  // The details the engineer marked for printing: the performance curve, the system's details
  // (WithCurve: the curve is printed too), the components' details.
  virtual void AddPerformanceCurveToReport(TBaseReportBandList& BandList) = 0;
  virtual void AddSystemPerformanceToReport(TBaseReportBandList& BandList, bool WithCurve) = 0;
  virtual void AddComponentPerformanceToReport(TBaseReportBandList& BandList) = 0;
  // The code numbers chosen for a line position (on its code-number page); nullptr none.
  virtual const TCodeNumberSelection* CodeNumbers(const TACComponentSelection& Position) = 0;
};

// The family the engineer chose to add: a family of a product type, or a valve station.
struct TLineFamilyChoice {
  TACComponentSelectionType CompType = TACComponentSelectionType::stControlValve;
  std::string Family;
  // The chosen family's component function (0: none chosen).
  TACComponentFunction Function = 0;
  bool Station = false;
  // A station's favourite (none: the family names the station) and whether the station was made
  // from it.
  TQVZFavorite* Favorite = nullptr;
  bool CreatedFromFavorite = false;
};

// A product type the product list offers: its type, caption and picture.
struct TLineProductOffer {
  TACComponentSelectionType CompType = TACComponentSelectionType::stControlValve;
  std::string Caption;
  int PictureCode = 0;
};

// What the frame's settings add to the report: stations listed by module, the report's caption,
// piping in the bill, whether the code numbers are shown (only shown ones are reported).
struct TLineReportSettings {
  bool ExplodeQVZ = false;
  std::string ReportCaption;
  bool IncludePiping = false;
  bool CodeNumbersShown = false;
};

class TLinePresenter {
public:
  // Grid: the line grid the frame shows (not owned); Columns: the result-column catalogue.
  TLinePresenter(TLineGrid& Grid, TColumnHandlerList& Columns, ILineScreenParts& Parts);
  TLinePresenter(const TLinePresenter&) = delete;
  TLinePresenter& operator=(const TLinePresenter&) = delete;

  void SetSelectionLine(TACSelectionLine* Line) { FLine = Line; }
  TACSelectionLine* SelectionLine() const { return FLine; }
  // The line screen is a page of an application screen (its conditions follow the application's).
  void SetPartOfApplication(bool Value) { FPartOfApplication = Value; }
  bool PartOfApplication() const { return FPartOfApplication; }

  // "<system> - <line>" as the screen's label and the report name them ("DX - Liquid line").
  std::string SystemLineText() const;

  // The product types the line offers, in the product list's order: those its line type admits
  // and HasProducts finds products of; captioned as the preference set names them, else by the
  // type's noun.
  std::vector<TLineProductOffer> OfferedProductTypes(
      const std::function<bool(TACComponentSelectionType)>& HasProducts) const;

  // ---- the positions ----
  // The position a family dropped on grid column Col goes to: before that column's position (the
  // caption column counts as the first); past the last position, on the empty column of a new
  // line or nowhere (-1): appended, -1.
  int DropPosition(int Col) const;
  // The grid column that shows a position added at CompPos (-1: appended).
  int ColumnOfAddedPosition(int CompPos) const;
  // Adds the chosen family at CompPos (-1: at the end). False, with the message the engineer
  // reads, when the line has a second expansion device offered or no product of the family fits;
  // false without a message when nothing is chosen or no preference set is in use.
  bool AddFamily(const TLineFamilyChoice& Choice, int CompPos);
  // Deletes the position of grid column Col, and its code-number page. False when the column
  // shows no position.
  bool DeletePosition(int Col);
  // The position of grid column FromCol goes to column ToCol (past the last: to the end). False
  // when nothing moved.
  bool MovePosition(int FromCol, int ToCol);
  // A value typed into cell (Col, Row) of a position; false when the cell is no input or the text
  // is refused. Typed: the text as the engineer's keys typed it, which a refusal quotes (empty:
  // Text).
  bool EditCell(int Col, int Row, const std::string& Text, const std::string& Typed = {});

  // ---- the recalculation chain ----
  // Every step ends with the grid refilled from the line as calculated and the code numbers and
  // the curve shown anew; a step that takes a change the engineer made ends by telling the owner.

  // The conditions as entered are read into the line and its system is calculated.
  void UpdateSystem();
  // The line's system is calculated at the conditions it holds.
  void CalculateSystem();
  // The conditions were changed: the system anew; the connection size follows it while the line
  // has no positions, else the velocity shown does; every position's recommended product anew;
  // then the owner is told.
  void ConditionsChanged();
  // The criteria were changed: the system anew and every position's recommended product anew.
  void CriteriaChanged();
  // The engineer chose the refrigerant NewR: refused, with the message, when a selected product
  // may not be used with it (the box shows the line's refrigerant again); nothing when it is the
  // line's; else the conditions, system, connections, size and positions follow it and the owner
  // is told. False when refused or the same.
  bool ChangeRefrigerant(const std::string& NewR);
  // Other preferences or units apply: pipe roughness, connections and system anew; an empty
  // line keeps the size the engineer chose; every position re-rated and recommended anew.
  void PreferencesChanged();
  // A value typed into cell (Col, Row): the line is recalculated and the owner told; false,
  // with nothing changed, when the cell is no input or the text is refused.
  bool CellTyped(int Col, int Row, const std::string& Text, const std::string& Typed = {});
  // A position was deleted: the line is recalculated; once the line is empty its connection
  // size follows the calculated system again and the grid shows its one empty column.
  void PositionDeleted();
  // The line was opened: a line with positions is rated anew with its pipes' roughness of the
  // preference set in use and keeps the inputs typed into it; an empty line keeps the connection
  // size it was saved with (HeldSize > 0), else takes its size from the calculation. True when the
  // line has positions.
  bool LineOpened(double HeldSize = 0.0);
  // Called when an opened line is rated, before its curve is drawn: each is a good part of a large
  // screen's making, and a window making many screens runs its events between them. Nothing by
  // default.
  std::function<void()> BetweenParts;
  // The starting connector's size becomes every position's base size, and the bore a fitting
  // sized by size sits on its target; no position's criterion changes. False without a connector.
  bool UpdateSizeCriteria();
  // How the positions are sized: a station's line by the station's own rule, whatever a line page
  // chose for the program's lines.
  TLineSelectionCriteria SizingCriteria() const;
  // Every position's (or one position's) recommended product chosen anew at the line's size.
  void UpdateRecommendedSelection();
  void UpdateRecommendedItem(int LineIdx, bool Refresh);
  // The line's selected products are rated anew at the chosen connection size.
  void ReCalculateSelected();
  // The grid is filled from the line (ReCalc: every position rated first) and shown.
  void FillLineGrid(bool ReCalc);
  // The code numbers are shown; the curve is drawn when the preference set shows performance
  // details, the details are open and the line has positions.
  void UpdatePerformanceGraph();
  // Whether the details (and so the curve) are open.
  void SetCurveShown(bool Value) { FCurveShown = Value; }
  // The curve's title: the selection's name, then "<line> (<system>. <refrigerant>)".
  std::vector<std::string> PerformanceTitle() const;

  // ---- the code-number pages ----
  // The page the screen made for a position, -1 none yet. Pages are known by the position's own
  // number, so that a position made where a deleted one stood (at its address) gets a page of its
  // own. The numbers are this presenter's: a screen made again for the line makes its own pages.
  int CodeNumberPage(const TACComponentSelection& Position) const;
  void SetCodeNumberPage(const TACComponentSelection& Position, int PageID);
  // The pages of positions the line no longer holds (another line shown, positions gone by a
  // change other than a deletion) are removed and forgotten.
  void RemovePagesOfPositionsGone();

  // ---- the report and the bill of materials ----
  // The header band (the system picture with the line, the conditions, "System and line:", the
  // criteria), the line's total and positions, then of the details those ItemsToAdd marks (the
  // curve, the system's details, the components' details). Nothing without a line.
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd,
                      const TLineReportSettings& Settings);
  // The line's products to order; nothing without a line.
  void AddBOM(TBomList& AList, const TLineReportSettings& Settings);
  // What the report's line bands and the bill are made with.
  TLineReportRequest ReportRequest(const TLineReportSettings& Settings) const;

private:
  // Runs Steps, a chain of which several show the code numbers and draw the curve, so that these
  // are shown and drawn once, at its end: a refrigerant chosen rated the line, then chose its
  // products again, and swept the curve after each.
  void ShowingTheCurveOnce(const std::function<void()>& Steps);
  // The selected connector's first connection, the size the line starts from, with the criteria
  // frame's size chosen first; false without a connector.
  bool SelectedBaseSize(TComponentConnection& BaseSize);
  // The line's rule given to the positions a placement just added, the last at Placed.
  void SizeNewPositions(int Placed, TLineSelectionCriteria Criterion);
  // Removes and forgets the page of the position numbered PositionID, if it has one.
  void RemoveCodeNumberPage(std::uint64_t PositionID);

  TLineGrid& FGrid;
  TColumnHandlerList& FColumns;
  ILineScreenParts& FParts;
  TACSelectionLine* FLine = nullptr;
  bool FPartOfApplication = false;
  bool FCurveShown = false;
  // Inside ShowingTheCurveOnce; whether a step asked for the curve there.
  bool FCurveHeld = false;
  bool FCurveWanted = false;
  // The code-number page of each position, by the position's own number.
  std::map<std::uint64_t, int> FCodeNumPages;
};

} // namespace fp
