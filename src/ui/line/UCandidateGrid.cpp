/*
 * Keeps the candidate rows of one line position and carries the choice between grid and line. A
 * fill asks the column catalogue for the result columns, builds a row per candidate and then
 * chooses one through SelectCandidateRow, the one place that writes to the line. Rows hold their
 * texts in FItemList order, and FColumnOrder maps grid columns onto them, so moving a column never
 * touches the rows. Sorting does reorder rows, so a row number is not a candidate index;
 * candidates are matched by address instead, and by name across a refill.
 */
#include "ui/line/UCandidateGrid.h"

#include <algorithm>
#include <optional>

#include "model/CFrostplannerComponent.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/UModelSettings.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CResultColumns.h"
#include "session/UWarningTexts.h"

namespace fp {

// SelectionIdx counts the position's candidates, not the grid's rows, which differ after a sort.
// Line components are listed by display name, others by product ID; a refill looks for the earlier
// choice by this same text.
std::string TCandidateGrid::GridProductID(int SelectionIdx) const {
  if (FSelectionLine == nullptr || FLineIdx < 0 || FLineIdx >= FSelectionLine->Count())
    return {};
  const TACComponentSelection& item = FSelectionLine->Items(FLineIdx);
  if (SelectionIdx < 0 || SelectionIdx >= item.Count())
    return {};
  const TACComponent& candidate = item.Items(SelectionIdx);
  if (const auto* line = dynamic_cast<const TLineComponent*>(&candidate))
    return GetComponentDisplayName(*line, false);
  return candidate.ProductID();
}

void TCandidateGrid::AddAllComponentsToGrid(int LineIdx, bool AChangeSelected, bool AExpansion, bool AHasOffset) {
  FLineIdx = LineIdx;
  FChangeSelected = AChangeSelected;
  FExpansion = AExpansion;
  FHasOffset = AHasOffset;
  FillCandidateGrid();
}

// Fills one row per call and keeps the rows filled by earlier calls. LineComp should be the
// candidate at CompIdx itself: the name is looked up by index, the values come from LineComp, and
// the recommended mark compares addresses.
void TCandidateGrid::AddComponentToGrid(TACComponent& LineComp, int LineIdx, int CompIdx, bool ChangeSelected,
                                        bool Expansion, bool HasOffset) {
  FLineIdx = LineIdx;
  FChangeSelected = ChangeSelected;
  FExpansion = Expansion;
  FHasOffset = HasOffset;
  if (FSelectionLine == nullptr || LineIdx < 0 || LineIdx >= FSelectionLine->Count())
    return;
  const TACComponentSelection& item = FSelectionLine->Items(LineIdx);
  if (CompIdx < 0 || CompIdx >= item.Count())
    return;
  // Columns already present are kept, so a series of calls shares one set.
  if (FItemList.Empty()) {
    FColumns.SetupSelectionGridItems(FItemList, *FSelectionLine, FLineIdx);
    FColumnOrder.resize(static_cast<std::size_t>(FItemList.Count()));
    for (int i = 0; i < FItemList.Count(); ++i)
      FColumnOrder[static_cast<std::size_t>(i)] = i;
  }
  FRows.resize(static_cast<std::size_t>(item.Count()));
  TCandidateRow& row = FRows[static_cast<std::size_t>(CompIdx)];
  FillRow(row, LineComp, CompIdx);
  row.Recommended = &LineComp == item.Recommended();
  SelectCandidateRow(RowCount() - 1);
}

// Callers have already checked the line and the position. The recommended mark is left alone, so a
// caller building a new row sets it, while a refresh of the texts keeps it.
void TCandidateGrid::FillRow(TCandidateRow& Row, TACComponent& Candidate, int Index) const {
  Row.Candidate = &Candidate;
  Row.Name = GridProductID(Index);
  const TLineType lineType = FSelectionLine->Line().LineType();
  Row.Values.clear();
  for (const auto& item : FItemList)
    Row.Values.push_back(item->GetValue(Candidate, lineType));
  // Errors outrank warnings: a candidate with both gets 2.
  Row.Icon = !Candidate.ErrValue().Empty() ? 2 : !Candidate.WarnValue().Empty() ? 1 : 0;
}

// Rebuilds columns and rows, then restores or renews the choice. FInternalCall makes clicks and
// hovers do nothing while the rows are in between states.
void TCandidateGrid::FillCandidateGrid() {
  FInternalCall = true;
  const int previousRow = FSelectedRow;
  if (FSelectionLine == nullptr || FSelectionLine->Count() == 0 || FLineIdx < 0 ||
      FLineIdx >= FSelectionLine->Count()) {
    // Nothing to list and nothing chosen.
    FRows.clear();
    FItemList.Clear();
    FColumnOrder.clear();
    FSelectedRow = -1;
    FInternalCall = false;
    return;
  }
  // With no earlier choice there is nothing to keep, so the recommended candidate is taken, and
  // ChangeSelected() reports true from then on.
  if (!FChangeSelected && FSelectedRow < 0)
    FChangeSelected = true;
  // The name must be read before the rows are replaced below.
  FOriginalSelection = !FChangeSelected && FSelectedRow >= 0 && FSelectedRow < RowCount()
                           ? FRows[static_cast<std::size_t>(FSelectedRow)].Name
                           : std::string();
  FColumns.SetupSelectionGridItems(FItemList, *FSelectionLine, FLineIdx);
  FColumnOrder.resize(static_cast<std::size_t>(FItemList.Count()));
  for (int i = 0; i < FItemList.Count(); ++i)
    FColumnOrder[static_cast<std::size_t>(i)] = i;
  // With the choice reset, whichever row is chosen below counts as a change and is reported, even
  // if it is the same product.
  FSelectedRow = -1;

  const TACComponentSelection& item = FSelectionLine->Items(FLineIdx);
  const TACComponent* recommended = item.Recommended();
  FRows.assign(static_cast<std::size_t>(item.Count()), {});
  int keep = -1;
  int recommendedRow = -1;
  for (int k = 0; k < item.Count(); ++k) {
    TCandidateRow& row = FRows[static_cast<std::size_t>(k)];
    FillRow(row, item.Items(k), k);
    row.Recommended = &item.Items(k) == recommended;
    if (row.Recommended)
      recommendedRow = k;
    // When several candidates share the name, the first one wins.
    if (keep < 0 && !FOriginalSelection.empty() && SameText(row.Name, FOriginalSelection))
      keep = k;
  }
  FInternalCall = false;
  if (FChangeSelected) {
    // Without a recommended candidate no row is chosen and the line keeps what it had.
    if (recommendedRow >= 0)
      SelectCandidateRow(recommendedRow);
  } else {
    // If the product is gone, its old row number is used, cut to the list: old row 7 among 5
    // candidates gives row 4.
    SelectCandidateRow(keep >= 0 ? keep : previousRow);
  }
}

void TCandidateGrid::SelectCandidateRow(int Row) {
  if (RowCount() == 0 || Row < 0)
    return;
  Row = std::min(Row, RowCount() - 1);
  const int previous = FSelectedRow;
  FSelectedRow = Row;
  if (FSelectionLine != nullptr && FLineIdx >= 0 && FLineIdx < FSelectionLine->Count()) {
    // The line's own flag is put back after the call, so a caller that had already stopped
    // recalculation finds it still stopped.
    const bool dontRecalculate = FSelectionLine->DontRecalculate;
    if (SkipReCalcOnSelection)
      FSelectionLine->DontRecalculate = true;
    FSelectionLine->SetSelected(FLineIdx, FRows[static_cast<std::size_t>(Row)].Candidate);
    FSelectionLine->DontRecalculate = dontRecalculate;
  }
  if (Row != previous && OnSelectionChanged)
    OnSelectionChanged();
}

void TCandidateGrid::ChangeSelection(int NewIndex) { SelectCandidateRow(NewIndex); }

// Setting up the columns again resets FColumnOrder to the order the catalogue delivers. Neither
// SetSelected nor a callback is involved.
void TCandidateGrid::ShowInUnitsOfNow() {
  if (FSelectionLine == nullptr || FLineIdx < 0 || FLineIdx >= FSelectionLine->Count() || FRows.empty())
    return;
  FColumns.SetupSelectionGridItems(FItemList, *FSelectionLine, FLineIdx);
  FColumnOrder.resize(static_cast<std::size_t>(FItemList.Count()));
  for (int i = 0; i < FItemList.Count(); ++i)
    FColumnOrder[static_cast<std::size_t>(i)] = i;
  // A sorted grid keeps its order: each row is filled from its own candidate.
  const TACComponentSelection& item = FSelectionLine->Items(FLineIdx);
  // The search by address yields the candidate index k that FillRow needs for the name; in a
  // sorted grid the row number would name another product.
  for (TCandidateRow& row : FRows)
    for (int k = 0; k < item.Count(); ++k)
      if (&item.Items(k) == row.Candidate) {
        FillRow(row, item.Items(k), k);
        break;
      }
}

void TCandidateGrid::UserChoseRow(int Row) {
  if (FInternalCall || InvalidSelection || Row < 0 || Row >= RowCount())
    return;
  // Hovering has usually moved FSelectedRow here already, so this call writes the candidate to the
  // line but sees no change to report. The call below then tells the owner.
  SelectCandidateRow(Row);
  // In drop-down mode a click closes the list: the owner hears of it even for the same row.
  if (DropDownMode && OnSelectionChanged)
    OnSelectionChanged();
}

void TCandidateGrid::HoverRow(int Row) {
  if (!DropDownMode || FInternalCall || InvalidSelection || Row < 0 || Row >= RowCount())
    return;
  // Only the mark moves; the line keeps its product until a row is clicked.
  FSelectedRow = Row;
  if (OnGridMouseMove)
    OnGridMouseMove(FRows[static_cast<std::size_t>(Row)].Candidate);
}

void TCandidateGrid::Sort(int Column, bool Ascending) {
  if (DropDownMode || Column <= RadioColumn || Column >= ResultColumn() || RowCount() == 0)
    return;
  // Remembered by address, because its row number is about to change.
  const TACComponent* chosen = FSelectedRow >= 0 ? FRows[static_cast<std::size_t>(FSelectedRow)].Candidate : nullptr;
  std::vector<std::pair<std::string, TCandidateRow>> keyed;
  for (int r = 0; r < RowCount(); ++r)
    keyed.emplace_back(CellText(r, Column), FRows[static_cast<std::size_t>(r)]);
  // Cells 10, 9 and a text sort ascending as 9, 10, text, and descending as text, 10, 9. Equal
  // cells keep their present order in both directions.
  std::stable_sort(keyed.begin(), keyed.end(), [Ascending](const auto& A, const auto& B) {
    const std::optional<double> a = CellTextToNumber(A.first);
    const std::optional<double> b = CellTextToNumber(B.first);
    int order = 0;
    if (a && b)
      order = *a < *b ? -1 : (*a > *b ? 1 : 0);
    else if (a || b)
      order = a ? -1 : 1;  // numbers before texts
    else
      order = CompareText(A.first, B.first);
    return Ascending ? order < 0 : order > 0;
  });
  for (std::size_t r = 0; r < keyed.size(); ++r) {
    FRows[r] = std::move(keyed[r].second);
    if (FRows[r].Candidate == chosen)
      FSelectedRow = static_cast<int>(r);
  }
}

// With 4 result columns, ResultColumn() is 6, so both ends must lie from 2 to 5.
bool TCandidateGrid::CanMoveColumn(int From, int To) const {
  if (DropDownMode)
    return false;
  const int last = ResultColumn();
  return From > TypeColumn && From < last && To > TypeColumn && To < last;
}

void TCandidateGrid::MoveColumn(int From, int To) {
  if (!CanMoveColumn(From, To) || From == To)
    return;
  // The 2 skips the radio and name columns. To counts after the removal: with order 0, 1, 2, 3,
  // moving column 2 to 4 gives 1, 2, 0, 3.
  const int moved = FColumnOrder[static_cast<std::size_t>(From - 2)];
  FColumnOrder.erase(FColumnOrder.begin() + (From - 2));
  FColumnOrder.insert(FColumnOrder.begin() + (To - 2), moved);
  // Each result column takes its grid position; the handler turns them into its order.
  for (int column = 2; column < ResultColumn(); ++column)
    if (TResultColumn* result = ColumnItem(column)->ResultColumn())
      result->SetTempIndex(column);
  // Without a handler the new order lasts only until the columns are next set up.
  if (TColumnHandler* handler = ColumnHandler())
    handler->SortColumns();
}

std::string TCandidateGrid::ColumnCaption(int Column) const {
  if (Column == RadioColumn)
    return tr("Selected");
  if (Column == TypeColumn)
    return tr("Type");
  if (Column == ResultColumn())
    return tr("Result");
  const TSelectionGridItem* item = ColumnItem(Column);
  return item != nullptr ? item->Name() : std::string();
}

// The item belongs to FItemList, so the pointer must not be kept across a refill.
const TSelectionGridItem* TCandidateGrid::ColumnItem(int Column) const {
  if (Column <= TypeColumn || Column >= ResultColumn())
    return nullptr;
  return &FItemList[FColumnOrder[static_cast<std::size_t>(Column - 2)]];
}

std::string TCandidateGrid::CellText(int Row, int Column) const {
  if (Row < 0 || Row >= RowCount())
    return {};
  const TCandidateRow& row = FRows[static_cast<std::size_t>(Row)];
  if (Column == TypeColumn)
    return row.Name;
  if (Column <= TypeColumn || Column >= ResultColumn())
    return {};
  const auto value = static_cast<std::size_t>(FColumnOrder[static_cast<std::size_t>(Column - 2)]);
  // A row that has been added but not yet filled has no values and shows empty cells.
  return value < row.Values.size() ? row.Values[value] : std::string();
}

std::pair<std::string, std::string> TCandidateGrid::HeaderBalloon(int Column) const {
  const TSelectionGridItem* item = ColumnItem(Column);
  if (item == nullptr)
    return {};
  return {ColumnCaption(Column), item->Hint()};
}

// Only the first entry is shown, and warnings are tried before errors.
std::pair<std::string, std::string> TCandidateGrid::RowBalloon(int Row) const {
  if (Row < 0 || Row >= RowCount())
    return {};
  const TACComponent& candidate = *FRows[static_cast<std::size_t>(Row)].Candidate;
  if (!candidate.WarnValue().Empty())
    return {tr("Warning"), WarningToString(candidate.WarnValue()[0])};
  // A red row without a word would leave the engineer guessing: the first error is shown too.
  if (!candidate.ErrValue().Empty())
    return {tr("Error"), ErrorToString(candidate.ErrValue()[0])};
  return {};
}

// Searched on each call, since sorting moves the row.
int TCandidateGrid::RecommendedRow() const {
  for (int r = 0; r < RowCount(); ++r)
    if (FRows[static_cast<std::size_t>(r)].Recommended)
      return r;
  return -1;
}

} // namespace fp
