#pragma once
// The candidates of one line position as the candidate grid lists them: one row per rated
// candidate with its name, its result columns and its warning state, the recommended one marked,
// and the one the engineer chose. Choosing a row writes the candidate into the line position; a
// refill after a recalculation keeps the engineer's product by name; sorting and moving columns
// keep the choice. Plain logic; the candidate grid frame shows it.

#include <functional>
#include <string>
#include <vector>

#include "session/CSelectionGridItem.h"

namespace fp {

class TACComponent;
class TACSelectionLine;
class TColumnHandler;
class TColumnHandlerList;

struct TCandidateRow {
  TACComponent* Candidate = nullptr;  // not owned
  std::string Name;
  // One text per result column, in column order.
  std::vector<std::string> Values;
  bool Recommended = false;
  // 0 none, 1 warnings, 2 errors.
  int Icon = 0;
};

class TCandidateGrid {
public:
  // The grid's columns: the radio column, the name, the result columns, the warning state.
  static constexpr int RadioColumn = 0;
  static constexpr int TypeColumn = 1;

  // Columns is the result-column catalogue the grid asks for its columns (not owned).
  explicit TCandidateGrid(TColumnHandlerList& Columns) : FColumns(Columns) {}

  TACSelectionLine* SelectionLine() const { return FSelectionLine; }
  void SetSelectionLine(TACSelectionLine* Value) { FSelectionLine = Value; }
  int LineIdx() const { return FLineIdx; }

  // Refills the grid with the candidates of position LineIdx. With AChangeSelected the
  // recommended candidate is chosen; without, the product chosen before stays chosen, found by
  // name (the row chosen before when it is gone). AExpansion and AHasOffset are kept for the
  // caller.
  void AddAllComponentsToGrid(int LineIdx, bool AChangeSelected, bool AExpansion, bool AHasOffset);
  // Fills the row of candidate CompIdx of position LineIdx for LineComp (the rows follow the
  // position's candidates; the columns are set up when the grid has none) and chooses the last
  // row.
  void AddComponentToGrid(TACComponent& LineComp, int LineIdx, int CompIdx, bool ChangeSelected, bool Expansion,
                          bool HasOffset);
  // Chooses row Row (limited to the last row): its candidate becomes the position's selected
  // product (the line recalculates unless SkipReCalcOnSelection), and OnSelectionChanged is told
  // when the row differs from the one chosen before.
  void SelectCandidateRow(int Row);
  // The radio moves to NewIndex and the row is chosen.
  void ChangeSelection(int NewIndex);
  // No radio is set (the line is not changed).
  void DeSelectAll() { FSelectedRow = -1; }
  // The rows' result texts and the columns anew in the units of now: the candidates as rated,
  // their order and the choice stay, and the line is not touched.
  void ShowInUnitsOfNow();

  // ---- what the engineer does (nothing while InvalidSelection) ----
  // A click on a row (its radio or another cell) or a row reached by the keyboard.
  void UserChoseRow(int Row);
  // Drop-down mode: the mouse over a row marks it without touching the line.
  void HoverRow(int Row);
  // Sorts the rows by a column between the name and the warning state (not in drop-down mode);
  // the chosen candidate stays chosen in its new row.
  void Sort(int Column, bool Ascending);
  // Whether a column may be dragged from From to To: not the radio, name or warning columns, and
  // nothing onto the warning column (nothing at all in drop-down mode).
  bool CanMoveColumn(int From, int To) const;
  // Moves a result column; the handler takes the new order for later grids.
  void MoveColumn(int From, int To);

  // ---- what is shown ----
  int RowCount() const { return static_cast<int>(FRows.size()); }
  // The radio, name and warning columns and one per result column.
  int ColumnCount() const { return FItemList.Count() + 3; }
  int ResultColumn() const { return ColumnCount() - 1; }
  const TCandidateRow& Row(int Index) const { return FRows.at(static_cast<std::size_t>(Index)); }
  // The header text of a column.
  std::string ColumnCaption(int Column) const;
  // The grid item of a result column (Column from 2); none for the other columns.
  const TSelectionGridItem* ColumnItem(int Column) const;
  // The text of a cell.
  std::string CellText(int Row, int Column) const;
  // The balloon of a header cell (title and text); empty for the radio, name and warning columns.
  std::pair<std::string, std::string> HeaderBalloon(int Column) const;
  // The balloon of the warning cell of a row: its first warning (or error); empty without.
  std::pair<std::string, std::string> RowBalloon(int Row) const;
  // The row of the chosen candidate; -1 for none.
  int SelectedRow() const { return FSelectedRow; }
  // The row of the position's recommended candidate; -1 when it is not listed.
  int RecommendedRow() const;
  // The name of a candidate of the shown position as the grid lists it.
  std::string GridProductID(int SelectionIdx) const;
  const TSelectionGridItemList& ItemList() const { return FItemList; }
  // The column handler behind the grid's result columns; none for kinds without one.
  TColumnHandler* ColumnHandler() const { return FItemList.ColumnHandler(); }

  bool ChangeSelected() const { return FChangeSelected; }
  bool Expansion() const { return FExpansion; }
  bool HasOffset() const { return FHasOffset; }
  bool InvalidSelection = false;
  bool DropDownMode = false;
  bool SkipReCalcOnSelection = false;

  std::function<void()> OnSelectionChanged;
  // Drop-down mode: the mouse marks a row's candidate.
  std::function<void(TACComponent* Selection)> OnGridMouseMove;

private:
  void FillCandidateGrid();
  void FillRow(TCandidateRow& Row, TACComponent& Candidate, int Index) const;

  TColumnHandlerList& FColumns;
  TACSelectionLine* FSelectionLine = nullptr;
  int FLineIdx = -1;
  TSelectionGridItemList FItemList;
  // The result columns in grid order (indexes into FItemList).
  std::vector<int> FColumnOrder;
  std::vector<TCandidateRow> FRows;
  int FSelectedRow = -1;
  bool FChangeSelected = true;
  bool FExpansion = false;
  bool FHasOffset = false;
  std::string FOriginalSelection;
  bool FInternalCall = false;
};

} // namespace fp
