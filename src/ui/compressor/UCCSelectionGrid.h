#pragma once
// The candidates of a compressor or condensing-unit selection as the candidate grid lists them:
// one row per candidate in the selection's order, variable-speed and economizer products as a
// head row with one row per operating mode beneath it, the recommended candidate green, each
// candidate's capacity compared with the required one ("Match"), and candidates outside the
// user's match window or with calculation warnings in red. Choosing a row selects the candidate
// in the selection; sorting by a column reorders the selection's own list with the mode rows
// kept under their head. Plain logic; the grid frame shows it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/CSelectionGridItem.h"
#include "session/UGridCellTable.h"

namespace fp {

class TCCComponent;
class TCCSelection;
class TColumnHandler;
class TColumnHandlerList;

// The next direction of a column sort. sdAscending puts the larger values first, as the
// candidate grids always have.
enum class TSortDirection { sdAscending, sdDescending };

// A head row and the mode rows beneath it (grid rows).
struct TNodeRecord {
  int StartRow = 0;
  int RowSpan = 0;
};

class TNodeRecordList {
public:
  void AddCoord(int AStartRow, int ARowSpan) { FItems.push_back({AStartRow, ARowSpan}); }
  int Count() const { return static_cast<int>(FItems.size()); }
  const TNodeRecord& operator[](int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
  void Clear() { FItems.clear(); }
  // The head row of the node that Row lies under; 0 for a row that is no mode row.
  int HeadRowOf(int Row) const;

private:
  std::vector<TNodeRecord> FItems;
};

// One entry of a sort: a head or single candidate with the mode candidates that follow it.
struct TRowSortItem {
  TCCComponent* Main = nullptr;              // not owned
  std::vector<TCCComponent*> Children;       // the list owned, the candidates not
};

// Compares two entries by the cell text of one column: as numbers where both read as numbers in
// the program's number format, else as texts without regard to case. sdAscending: the larger
// first; sdDescending: the smaller first.
class TRowSortItemComparer {
public:
  TRowSortItemComparer(TSortDirection ASortDirection, const TSelectionGridItem& ASelItem)
      : SortDirection(ASortDirection), SelItem(&ASelItem) {}
  int Compare(const TRowSortItem& Left, const TRowSortItem& Right) const;

  TSortDirection SortDirection;
  const TSelectionGridItem* SelItem;
};

class TRowSortItemList {
public:
  // Every candidate that is no mode entry starts an item; a mode entry joins the item before it
  // (or starts one when it comes first).
  void Build(const std::vector<TCCComponent*>& Candidates);
  // Stable: entries the comparer finds equal keep their order.
  void SortRows();
  // Heads each followed by its mode entries, in sorted order.
  std::vector<TCCComponent*> Flatten() const;
  int Count() const { return static_cast<int>(FItems.size()); }
  const TRowSortItem& operator[](int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }

  TSortDirection SortDirection = TSortDirection::sdAscending;
  const TSelectionGridItem* SelItem = nullptr;

private:
  std::vector<std::unique_ptr<TRowSortItem>> FItems;
};

// The user's window of acceptable capacity matches, in percent of the required capacity.
struct TCCMatchLimits {
  double MinMatchPct = 0.0;
  double MaxMatchPct = 0.0;
};

// Capacity of the candidate's shown result in percent of the required one: cooling capacity when
// it is given so, heating capacity when given so, 100 for a mass flow or a missing requirement.
double CandidateMatchPct(const TCCComponent& Candidate, const TCCSelection& Selection);

// One candidate as the grid shows it.
struct TCCGridRow {
  TCCComponent* Candidate = nullptr;  // not owned; valid until the selection's list is refilled
  std::string Model;
  // One text per grid item, in item-list order.
  std::vector<std::string> Values;
  bool Recommended = false;
  bool Child = false;
  // 0 fine, 1 warnings, 2 errors.
  int State = 0;
  double MatchPct = 100.0;
};

// Rows and columns of the report band of the grid (grid rows and columns: row 0 is the header).
struct TCCGridReportRange {
  int FirstRow = 0;
  int LastRow = 0;
  int FirstCol = 0;
  int LastCol = 0;
  int SelectedRow = 0;
  int SuggestedRow = -1;
};

class TCCSelectionGridPresenter {
public:
  // The colours that carry meaning, as 0xRRGGBB.
  static constexpr TCellColor RecommendedColor = 0x7CCA62;
  static constexpr TCellColor ChildColor = 0xF2F2F2;
  static constexpr TCellColor TroubleColor = 0xFF0000;  // red text and red match bar
  static constexpr TCellColor MatchBarColor = 0xDDD9C3;

  // Columns: the result-column catalogue the grid asks for its columns (not owned).
  explicit TCCSelectionGridPresenter(TColumnHandlerList& Columns) : FColumns(Columns) {}

  TCCSelection* Selection() const { return FSelection; }
  void SetSelection(TCCSelection* Value) { FSelection = Value; }

  // Refills from the selection's candidates. ChangeSelected: the recommended candidate becomes
  // the selected one; otherwise the model selected before stays selected, found by its Model
  // text, and none is selected when it is gone.
  void AddAllComponentsToGrid(bool ChangeSelected);
  // The single place that changes the selected candidate: row 0 for none, a row beyond the last
  // means the last. Tells OnSelectionChanged when a candidate is selected on another row.
  void SetSelectedRow(int Row);
  // The row of the selection's selected candidate becomes the selected row with its radio.
  void FindSelectedRow();
  // The radio moves to NewIndex (a grid row) and the row is selected.
  void ChangeSelection(int NewIndex);
  // No radio is set.
  void DeSelectAll();

  // ---- what the user does (nothing while a row is written or the selection is invalid) ----
  // A click on a row (its radio or another cell) or a row reached by the keyboard.
  void UserChoseRow(int Row);
  // A click on a header cell: sorts by an item column (larger first, then smaller first, in
  // turn; a new fill starts again at larger first). True when the rows were sorted.
  bool HeaderClicked(int Column);
  // Whether a column may go from From to To: only item columns move, only among themselves.
  bool CanMoveColumn(int From, int To) const;
  // Moves an item column; the column handler keeps the new order for the next fill and the
  // session.
  void MoveColumn(int From, int To);
  // Whether the header's column menu is offered on Column.
  bool ColumnMenuAllowed(int Column) const { return Column >= 2; }
  // Brings the columns' validity up to date for the selection before the manage-columns dialog.
  void PrepareManageColumns();

  // ---- what is shown ----
  int RadioColumn() const { return FRadioColumn; }
  int ModelColumn() const { return FRadioColumn + 1; }
  int FirstItemColumn() const { return FRadioColumn + 2; }
  int MatchColumn() const { return ColumnCount() - 1; }
  int ColumnCount() const { return FItemList.Count() + FRadioColumn + 3; }
  // Data rows, counted from 1 (row 0 is the header).
  int RowCount() const { return static_cast<int>(FRows.size()); }
  const TCCGridRow& Row(int GridRow) const { return FRows.at(static_cast<std::size_t>(GridRow - 1)); }
  std::string ColumnCaption(int Column) const;
  // The grid item of an item column; none for the others.
  const TSelectionGridItem* ColumnItem(int Column) const;
  std::string CellText(int GridRow, int Column) const;
  // Fill colour of a row; none for the window colour.
  std::optional<TCellColor> RowColor(int GridRow) const;
  // Balloons: a title and a text, empty for none.
  std::pair<std::string, std::string> HeaderBalloon(int Column) const;
  std::pair<std::string, std::string> MatchBalloon(int GridRow) const;
  const TNodeRecordList& Nodes() const { return FNodes; }
  int SelectedRow() const { return FSelectedRow; }
  bool RadioChecked(int GridRow) const { return GridRow > 0 && GridRow == FSelectedRow; }
  // The first row of the recommended candidate; 0 when it is not listed.
  int RecommendedRow() const;
  std::string GetGridProductID(int SelectionIdx) const;
  TColumnHandler* ColumnHandler() const { return FItemList.ColumnHandler(); }
  TSortDirection CurrentSortDirection() const { return FCurrentSortDirection; }

  // The rows the report prints around the selected one.
  TCCGridReportRange ReportRange(bool OnlyReportSelected, int LineIdx) const;
  // The whole grid as cells (header row first), with the row colours and the red text: what the
  // report band prints and the spreadsheet export writes.
  TGridCellTable CellTable() const;

  bool InvalidSelection = false;
  bool OnlyReportSelected = false;
  // The user's match window, read at every fill; none means no match warnings.
  std::function<TCCMatchLimits()> MatchLimits;
  std::function<void()> OnSelectionChanged;

private:
  void WriteRow(TCCGridRow& Row, TCCComponent& Candidate, int Index, bool ChangeSelected, int& SelectRow);
  void SortByColumn(int Column);

  TColumnHandlerList& FColumns;
  TCCSelection* FSelection = nullptr;
  TSelectionGridItemList FItemList;
  // The item columns in grid order (indexes into FItemList).
  std::vector<int> FColumnOrder;
  std::vector<TCCGridRow> FRows;
  TNodeRecordList FNodes;
  bool FInternalCall = false;
  int FSelectedRow = 0;
  TCCComponent* FCurrentSelection = nullptr;
  std::string FOriginalSelection;
  int FRadioColumn = 1;
  bool FAllowSelectionChange = true;
  bool FChangeSelected = true;
  TSortDirection FCurrentSortDirection = TSortDirection::sdAscending;
  int FCurCol = 0;
};

} // namespace fp
