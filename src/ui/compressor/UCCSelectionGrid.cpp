/*
 * Turns the candidates of a selection into grid rows and keeps the chosen row and the selection's
 * selected candidate in step. A fill rebuilds items, column order, rows and child groups together,
 * and the cell, colour, balloon and report queries then read those rows. Sorting reorders the
 * candidates inside the selection and fills again, while moving a column only changes the order
 * through which the stored values are read. Grid rows count from 1 with the header at 0, so row r
 * shows candidate r - 1, and a selected row of 0 means none.
 */
#include "ui/compressor/UCCSelectionGrid.h"

#include <algorithm>

#include "compressors/CCCComponent.h"
#include "model/COperatingConditions.h"
#include "model/UCommonTypes.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "session/CResultColumns.h"
#include "session/UWarningTexts.h"

namespace fp {

namespace {

// Both are stored on the candidate together with its match and the limit it missed.
constexpr int WarningMatchTooLow = 20;
constexpr int WarningMatchTooHigh = 21;

int Sign(double A, double B) { return A < B ? -1 : (A > B ? 1 : 0); }

bool CondensingUnits(const TCCSelection* Selection) {
  return Selection != nullptr && Selection->SelectionKind() == TSelectionKind::skCondensingUnit;
}

} // namespace

// ---- nodes and sorting ----

int TNodeRecordList::HeadRowOf(int Row) const {
  // Both bounds are strict, so only rows below the head are answered: a node at row 3 spanning 3
  // rows gives 3 for rows 4 and 5, but 0 for row 3 itself and for row 6.
  for (const TNodeRecord& node : FItems)
    if (Row > node.StartRow && Row < node.StartRow + node.RowSpan)
      return node.StartRow;
  return 0;
}

// Cells compare as numbers only when both texts parse; otherwise the texts themselves are
// compared. With sdAscending, 9 against 10 gives Sign(10, 9) = 1, so 10 comes before 9.
int TRowSortItemComparer::Compare(const TRowSortItem& Left, const TRowSortItem& Right) const {
  const std::string left = SelItem->GetValue(*Left.Main, TLineType::ltNone);
  const std::string right = SelItem->GetValue(*Right.Main, TLineType::ltNone);
  const std::optional<double> a = CellTextToNumber(left);
  const std::optional<double> b = CellTextToNumber(right);
  // sdAscending compares Right with Left, so that the larger values come first.
  if (a && b)
    return SortDirection == TSortDirection::sdAscending ? Sign(*b, *a) : Sign(*a, *b);
  return SortDirection == TSortDirection::sdAscending ? CompareText(right, left) : CompareText(left, right);
}

void TRowSortItemList::Build(const std::vector<TCCComponent*>& Candidates) {
  FItems.clear();
  for (TCCComponent* candidate : Candidates) {
    // A child joins the entry before it, so the list must arrive with children directly behind
    // their parent. A child at the very front has no entry to join and becomes one of its own.
    if (candidate->ChildComp && !FItems.empty()) {
      FItems.back()->Children.push_back(candidate);
      continue;
    }
    auto item = std::make_unique<TRowSortItem>();
    item->Main = candidate;
    FItems.push_back(std::move(item));
  }
}

void TRowSortItemList::SortRows() {
  if (SelItem == nullptr)
    return;
  const TRowSortItemComparer comparer(SortDirection, *SelItem);
  // The comparer is no strict weak order on mixed numbers and texts; a stable sort keeps equal
  // entries in their order and never leaves the list.
  std::stable_sort(FItems.begin(), FItems.end(), [&comparer](const auto& A, const auto& B) {
    return comparer.Compare(*A, *B) < 0;
  });
}

// Children follow their main candidate in the order they were given and are not sorted themselves.
// This keeps each group contiguous, which the fill needs to find its span.
std::vector<TCCComponent*> TRowSortItemList::Flatten() const {
  std::vector<TCCComponent*> order;
  for (const auto& item : FItems) {
    order.push_back(item->Main);
    order.insert(order.end(), item->Children.begin(), item->Children.end());
  }
  return order;
}

// ---- match ----

double CandidateMatchPct(const TCCComponent& Candidate, const TCCSelection& Selection) {
  const TOneStageCapacity& required = Selection.OperatingConditions().OneStage();
  const TCapacityStepResult* result = Candidate.CapResult();
  // This also keeps a zero requirement out of the division below. With a required capacity of
  // 10000 and a Qe of 11000, the match is 110.
  if (result == nullptr || required.Capacity <= 0.0)
    return 100.0;
  switch (required.CapacityGivenAs) {
  case TCapacityInputType::citQe: return result->Qe / required.Capacity * 100.0;
  case TCapacityInputType::citQc: return result->Qc / required.Capacity * 100.0;
  default: return 100.0;
  }
}

// ---- the grid ----

void TCCSelectionGridPresenter::AddAllComponentsToGrid(bool ChangeSelected) {
  FChangeSelected = ChangeSelected;
  // This is the index of the radio column, not a flag: with expandable candidates it moves to 1
  // and leaves column 0, without caption or text, in front of it.
  FRadioColumn = FSelection != nullptr && FSelection->Candidates().HasExpandable() ? 1 : 0;
  // Without a selected row there is nothing to keep, so the fill then chooses the recommended
  // candidate even if the caller did not ask for it.
  const bool change = FChangeSelected || FSelectedRow == 0;
  FCurrentSortDirection = TSortDirection::sdAscending;
  // The rows still describe the candidates of the previous fill, which the selection may have
  // freed since: only their texts are read.
  FOriginalSelection = !change && FSelectedRow > 0 && FSelectedRow <= RowCount() ? Row(FSelectedRow).Model : "";
  FItemList.Clear();
  if (FSelection != nullptr)
    FColumns.SetupSelectionGridItems(FItemList, *FSelection, -1);
  // The order starts again as the identity over the new items; positions from the previous item
  // list would not fit a list of another length.
  FColumnOrder.resize(static_cast<std::size_t>(FItemList.Count()));
  for (int i = 0; i < FItemList.Count(); ++i)
    FColumnOrder[static_cast<std::size_t>(i)] = i;
  // Clearing the row first makes the SetSelectedRow at the end see a change, so listeners are told
  // after a fill even when the same row number is chosen again.
  FSelectedRow = 0;
  FRows.clear();
  FNodes.Clear();
  if (FSelection == nullptr || FSelection->Count() == 0)
    return;

  // While this is set, UserChoseRow ignores row events that the filling itself may cause.
  FInternalCall = true;
  const int count = FSelection->Count();
  FRows.resize(static_cast<std::size_t>(count));
  int selectRow = 0;
  int keepRow = 0;
  int openGroup = 0;
  for (int i = 0; i < count; ++i) {
    TCCComponent& candidate = FSelection->GetItems(i);
    const int gridRow = i + 1;
    // The next candidate that is no child closes the open group. A parent at row 2 with children
    // at 3 and 4 is closed at row 5 with a span of 5 - 2 = 3, its own row included.
    if (openGroup > 0 && !candidate.ChildComp) {
      FNodes.AddCoord(openGroup, gridRow - openGroup);
      openGroup = 0;
    }
    if (candidate.ParentComp)
      openGroup = gridRow;
    TCCGridRow& row = FRows[static_cast<std::size_t>(i)];
    WriteRow(row, candidate, i, change, selectRow);
    if (!candidate.ChildComp && !FOriginalSelection.empty() && SameText(row.Model, FOriginalSelection))
      keepRow = gridRow;
  }
  // A group that reaches the last row has no follower to close it; count + 1 stands for the row
  // after the end.
  if (openGroup > 0)
    FNodes.AddCoord(openGroup, count + 1 - openGroup);
  FInternalCall = false;

  // A model that is no candidate any more leaves none selected (row 0), never the candidate
  // that happens to sit at its old place.
  SetSelectedRow(change ? selectRow : keepRow);
}

// Fills one row from its candidate. SelectRow is written only for the recommended candidate and
// only when the selection may change, so the caller's 0 survives otherwise.
void TCCSelectionGridPresenter::WriteRow(TCCGridRow& Row, TCCComponent& Candidate, int Index, bool ChangeSelected,
                                         int& SelectRow) {
  Row.Candidate = &Candidate;
  Row.Model = GetGridProductID(Index);
  Row.Recommended = &Candidate == FSelection->Recommended();
  Row.Child = Candidate.ChildComp;
  if (Row.Recommended && ChangeSelected)
    SelectRow = Index + 1;
  Row.Values.clear();
  // Values stay in the order of the item list, not of the display, which is why a moved column
  // needs no new fill.
  for (const auto& item : FItemList)
    Row.Values.push_back(item->GetValue(Candidate, TLineType::ltNone));
  // An error outranks a warning: 2 for any error, 1 for warnings only, 0 for neither.
  Row.State = !Candidate.ErrValue().Empty() ? 2 : !Candidate.WarnValue().Empty() ? 1 : 0;
  Row.MatchPct = CandidateMatchPct(Candidate, *FSelection);
  // Only a candidate without other trouble is judged by its match; the warning stays on the
  // candidate so that the selection label and the balloons tell it too.
  if (Row.State == 0 && MatchLimits) {
    const TCCMatchLimits limits = MatchLimits();
    // A match exactly on a limit passes. With limits of 80 and 120, 130 adds the high warning and
    // 75 the low one. On a refill the stored warning already makes the state 1, so it is not added
    // twice.
    if (Row.MatchPct > limits.MaxMatchPct) {
      Candidate.WarnValue().Add(WarningMatchTooHigh, Row.MatchPct, limits.MaxMatchPct);
      Row.State = 1;
    } else if (Row.MatchPct < limits.MinMatchPct) {
      Candidate.WarnValue().Add(WarningMatchTooLow, Row.MatchPct, limits.MinMatchPct);
      Row.State = 1;
    }
  }
}

// The common path for choosing a row, whether by user, fill or sort. The row is clamped, and 0
// clears the selection's candidate. Row and selection are both updated before the callback, so a
// listener reads the new state; clearing or choosing the same row again does not call it.
void TCCSelectionGridPresenter::SetSelectedRow(int Row) {
  if (!FAllowSelectionChange || FSelection == nullptr)
    return;
  Row = std::clamp(Row, 0, RowCount());
  const int previous = FSelectedRow;
  FSelectedRow = Row;
  TCCComponent* candidate = Row > 0 ? this->Row(Row).Candidate : nullptr;
  FSelection->SetSelected(candidate);
  if (candidate != nullptr && Row != previous && OnSelectionChanged)
    OnSelectionChanged();
}

// Brings the grid to the candidate the selection already holds, compared by address. If it holds
// none, or no row shows it, the current row stays.
void TCCSelectionGridPresenter::FindSelectedRow() {
  const TCCComponent* selected = FSelection != nullptr ? FSelection->Selected() : nullptr;
  if (selected == nullptr)
    return;
  for (int r = 1; r <= RowCount(); ++r)
    if (Row(r).Candidate == selected) {
      SetSelectedRow(r);
      return;
    }
}

void TCCSelectionGridPresenter::ChangeSelection(int NewIndex) { SetSelectedRow(NewIndex); }

// Only the grid's row is cleared: the selection keeps its candidate, so FindSelectedRow can bring
// the row back. A fill before that chooses the recommended one.
void TCCSelectionGridPresenter::DeSelectAll() { FSelectedRow = 0; }

void TCCSelectionGridPresenter::UserChoseRow(int Row) {
  if (FInternalCall || InvalidSelection || Row < 1 || Row > RowCount())
    return;
  SetSelectedRow(Row);
}

bool TCCSelectionGridPresenter::HeaderClicked(int Column) {
  // The column is remembered even when the click does not sort. Only the columns between model and
  // match can be sorted, and the result tells whether a sort was started.
  FCurCol = Column;
  if (InvalidSelection || Column <= ModelColumn() || Column >= MatchColumn())
    return false;
  SortByColumn(Column);
  return true;
}

void TCCSelectionGridPresenter::SortByColumn(int Column) {
  const TSelectionGridItem* item = ColumnItem(Column);
  if (item == nullptr || FSelection == nullptr || RowCount() == 0)
    return;
  // Taken before the refill, which selects the recommended candidate and would lose the user's
  // choice.
  FCurrentSelection = FSelectedRow > 0 ? Row(FSelectedRow).Candidate : nullptr;
  const TCCComponent* recommended = FSelection->Recommended();
  const TSortDirection direction = FCurrentSortDirection;

  std::vector<TCCComponent*> candidates;
  for (int i = 0; i < FSelection->Count(); ++i)
    candidates.push_back(&FSelection->GetItems(i));
  TRowSortItemList items;
  // The item belongs to the list that the refill clears, so it must not be used after
  // AddAllComponentsToGrid.
  items.SelItem = item;
  items.SortDirection = direction;
  items.Build(candidates);
  items.SortRows();
  FSelection->RearrangeCandidates(items.Flatten(), recommended);

  // The fill sets the direction back, which the click then turns.
  AddAllComponentsToGrid(true);
  // The direction is shared by all columns: the first click after an ordinary fill puts larger
  // values first, and the next click reverses that on whichever column it lands.
  FCurrentSortDirection =
      direction == TSortDirection::sdAscending ? TSortDirection::sdDescending : TSortDirection::sdAscending;
  // Puts the earlier choice back at its new row. If nothing was selected before, no row matches
  // and the recommended candidate stays selected.
  for (int r = 1; r <= RowCount(); ++r)
    if (Row(r).Candidate == FCurrentSelection) {
      SetSelectedRow(r);
      break;
    }
}

bool TCCSelectionGridPresenter::CanMoveColumn(int From, int To) const {
  const int first = FirstItemColumn();
  const int last = MatchColumn();
  return From >= first && From < last && To >= first && To < last;
}

void TCCSelectionGridPresenter::MoveColumn(int From, int To) {
  if (!CanMoveColumn(From, To) || From == To)
    return;
  const int first = FirstItemColumn();
  const int moved = FColumnOrder[static_cast<std::size_t>(From - first)];
  // To is the position after the removal, so no correction is needed when moving right: moving the
  // first of 0, 1, 2, 3 to the third place gives 1, 2, 0, 3.
  FColumnOrder.erase(FColumnOrder.begin() + (From - first));
  FColumnOrder.insert(FColumnOrder.begin() + (To - first), moved);
  // A move shifts the columns in between as well, so each item column with a result column gets
  // its position written again before the handler sorts by it.
  for (int column = first; column < MatchColumn(); ++column)
    if (TResultColumn* result = ColumnItem(column)->ResultColumn())
      result->SetTempIndex(column);
  if (TColumnHandler* handler = ColumnHandler())
    handler->SortColumns();
}

void TCCSelectionGridPresenter::PrepareManageColumns() {
  if (TColumnHandler* handler = ColumnHandler(); handler != nullptr && FSelection != nullptr)
    handler->UpdateColumns(*FSelection, -1);
}

std::string TCCSelectionGridPresenter::ColumnCaption(int Column) const {
  if (Column == FRadioColumn)
    return tr("Selected");
  if (Column == ModelColumn())
    return tr("Model");
  if (Column == MatchColumn())
    return tr("Match");
  const TSelectionGridItem* item = ColumnItem(Column);
  return item != nullptr ? item->Name() : std::string();
}

// Translates a display column into its item through the column order; columns outside the item
// range give null. The pointer is good only until the next fill.
const TSelectionGridItem* TCCSelectionGridPresenter::ColumnItem(int Column) const {
  if (Column < FirstItemColumn() || Column >= MatchColumn())
    return nullptr;
  return &FItemList[FColumnOrder[static_cast<std::size_t>(Column - FirstItemColumn())]];
}

std::string TCCSelectionGridPresenter::CellText(int GridRow, int Column) const {
  if (GridRow < 1 || GridRow > RowCount())
    return {};
  const TCCGridRow& row = Row(GridRow);
  if (Column == ModelColumn())
    return row.Model;
  if (Column == MatchColumn())
    return FormatFixed0(row.MatchPct) + " %";
  if (ColumnItem(Column) == nullptr)
    return {};
  // The same translation as for the item: with the order 1, 2, 0 the first item column reads
  // Values[1].
  const auto value = static_cast<std::size_t>(FColumnOrder[static_cast<std::size_t>(Column - FirstItemColumn())]);
  return value < row.Values.size() ? row.Values[value] : std::string();
}

std::optional<TCellColor> TCCSelectionGridPresenter::RowColor(int GridRow) const {
  if (GridRow < 1 || GridRow > RowCount())
    return std::nullopt;
  const TCCGridRow& row = Row(GridRow);
  // The recommended colour wins for a child that is also recommended.
  if (row.Recommended)
    return RecommendedColor;
  if (row.Child)
    return ChildColor;
  return std::nullopt;
}

std::pair<std::string, std::string> TCCSelectionGridPresenter::HeaderBalloon(int Column) const {
  if (Column <= ModelColumn() || Column > MatchColumn())
    return {};
  if (Column == MatchColumn())
    return {ColumnCaption(Column), CondensingUnits(FSelection)
                                       ? tr("How well the condensing unit matches the required capacity")
                                       : tr("How well the compressor matches the required capacity")};
  const TSelectionGridItem* item = ColumnItem(Column);
  return {ColumnCaption(Column), item != nullptr ? item->Hint() : std::string()};
}

std::pair<std::string, std::string> TCCSelectionGridPresenter::MatchBalloon(int GridRow) const {
  if (GridRow < 1 || GridRow > RowCount())
    return {};
  // Unlike the row's texts, this reads the live candidate, so the selection must still hold the
  // candidates of the last fill.
  const TCCComponent& candidate = *Row(GridRow).Candidate;
  const bool units = CondensingUnits(FSelection);
  if (!candidate.ErrValue().Empty())
    return {tr("Error"), units ? CondensingUnitErrorToString(candidate.ErrValue()[0])
                               : CompressorErrorToString(candidate.ErrValue()[0])};
  if (!candidate.WarnValue().Empty())
    return {tr("Warning"), units ? CondensingUnitWarningToString(candidate.WarnValue()[0])
                                 : CompressorWarningToString(candidate.WarnValue()[0])};
  return {};
}

int TCCSelectionGridPresenter::RecommendedRow() const {
  for (int r = 1; r <= RowCount(); ++r)
    if (Row(r).Recommended)
      return r;
  return 0;
}

std::string TCCSelectionGridPresenter::GetGridProductID(int SelectionIdx) const {
  if (FSelection == nullptr || SelectionIdx < 0 || SelectionIdx >= FSelection->Count())
    return {};
  const TCCComponent& candidate = FSelection->GetItems(SelectionIdx);
  return DecorateProductName(candidate.ProductStatus, candidate.NeedPassword, candidate.ProductID());
}

TCCGridReportRange TCCSelectionGridPresenter::ReportRange(bool OnlySelected, int LineIdx) const {
  TCCGridReportRange range;
  const int last = RowCount();
  if (OnlySelected) {
    // With no selected row this yields 1 to 0, an empty range.
    range.FirstRow = FSelectedRow > 0 ? FSelectedRow : 1;
    range.LastRow = std::min(FSelectedRow, last);
  } else {
    // Up to two neighbours on each side: row 5 of 6 gives 3 to 6, and no selection gives 1 to 2.
    range.FirstRow = std::max(1, FSelectedRow - 2);
    range.LastRow = std::min(last, FSelectedRow + 2);
  }
  range.FirstCol = ModelColumn();
  range.LastCol = MatchColumn() - 1;
  range.SelectedRow = OnlySelected ? -1 : FSelectedRow;
  range.SuggestedRow = -1;
  if (!OnlySelected && FSelection != nullptr && LineIdx < FSelection->Count())
    range.SuggestedRow = RecommendedRow() > 0 ? RecommendedRow() : -1;
  return range;
}

TGridCellTable TCCSelectionGridPresenter::CellTable() const {
  TGridCellTable table(ColumnCount(), RowCount() + 1);
  for (int c = 0; c < ColumnCount(); ++c) {
    TGridCell& header = table.Cell(c, 0);
    header.Text = ColumnCaption(c);
    header.Bold = true;
  }
  for (int r = 1; r <= RowCount(); ++r) {
    const std::optional<TCellColor> fill = RowColor(r);
    const bool trouble = Row(r).State != 0;
    for (int c = 0; c < ColumnCount(); ++c) {
      TGridCell& cell = table.Cell(c, r);
      // The radio column carries no text in the table.
      cell.Text = c == FRadioColumn ? std::string() : CellText(r, c);
      cell.FillColor = fill;
      if (trouble)
        cell.FontColor = TroubleColor;
    }
  }
  return table;
}

} // namespace fp
