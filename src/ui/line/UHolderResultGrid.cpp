/*
 * Turns the rated candidates of a holder into table rows of ready text and keeps the chosen row
 * and the holder's selected product in step. Fill builds rows and columns after a search,
 * SelectRow moves the choice, and RestoreStored runs after Fill to bring a saved product back.
 * Rows point at candidates the holder owns, so once its list is emptied they must be refilled or
 * cleared before they are read. The free functions at the end word the verdict, the messages and
 * the bill-of-materials line for the pages.
 */
#include "ui/line/UHolderResultGrid.h"

#include <algorithm>

#include "catalogue/CPerformanceDB.h"
#include "model/CFrostplannerComponent.h"
#include "model/UCommonTypes.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/UCommonFunctions.h"
#include "session/CResultColumns.h"
#include "ui/foundation/CBomList.h"
#include "session/CPreferences.h"
#include "session/UWarningTexts.h"
#include "ui/line/ULineScreenServices.h"

namespace fp {

void THolderResultGrid::SetSource(TFrostplannerSelection* Selection, TACSelection* Holder) {
  FSelection = Selection;
  FHolder = Holder;
  Clear();
}

// Leaves the holder's own choice as it is and does not run OnSelectionChanged, so a page resets
// its label itself.
void THolderResultGrid::Clear() {
  FRows.clear();
  FItemList.Clear();
  FSelectedRow = -1;
}

// Reads the columns from FItemList, which must therefore be set up before any row is filled.
// Recommended is not touched, so a refresh in other units keeps the mark.
void THolderResultGrid::FillRow(THolderResultRow& Row, TACComponent& Candidate) const {
  Row.Candidate = &Candidate;
  Row.Description = GetComponentDescription(Candidate);
  Row.Values.clear();
  for (int i = 0; i < FItemList.Count(); ++i)
    Row.Values.push_back(FItemList[i].GetValue(Candidate, TLineType::ltNone));
  // Errors outrank warnings: a candidate with both gets 2, one with warnings alone gets 1.
  Row.Icon = !Candidate.ErrValue().Empty() ? 2 : !Candidate.WarnValue().Empty() ? 1 : 0;
}

void THolderResultGrid::Fill(bool AChangeSelected) {
  // Copied before the rows go, and taken from the row's text instead of its candidate, because a
  // search has emptied the holder's list by now.
  const std::string original =
      FSelectedRow >= 0 && FSelectedRow < RowCount() ? FRows[static_cast<std::size_t>(FSelectedRow)].Description : "";
  // Without an earlier choice there is no description to look for, so the refill chooses as if
  // asked to choose anew.
  if (!AChangeSelected && FSelectedRow < 0)
    AChangeSelected = true;
  FRows.clear();
  FSelectedRow = -1;
  // This early way out neither touches the holder's choice nor runs OnSelectionChanged; the caller
  // has to bring its verdict up to date.
  if (FSelection == nullptr || FHolder == nullptr || FHolder->Count() == 0) {
    FItemList.Clear();
    return;
  }
  // Must come before the loop, since FillRow makes one text per item of this list.
  FColumns.SetupSelectionGridItems(FItemList, *FSelection, -1);
  const TACComponent* recommended = UseRecommendation ? FHolder->Recommended() : nullptr;
  FRows.resize(static_cast<std::size_t>(FHolder->Count()));
  int keep = -1;
  for (int i = 0; i < FHolder->Count(); ++i) {
    THolderResultRow& row = FRows[static_cast<std::size_t>(i)];
    FillRow(row, FHolder->Items(i));
    row.Recommended = recommended != nullptr && row.Candidate == recommended;
    // The last row of that description, as a grid searched from the top would end on.
    if (!AChangeSelected && SameText(row.Description, original))
      keep = i;
  }
  // Stays -1 when the old description is not found, and also becomes -1 when a recommendation is
  // wanted but no row has one. With the old product at rows 1 and 3, row 3 is chosen.
  int chosen = keep;
  if (AChangeSelected)
    chosen = UseRecommendation ? RecommendedRow() : 0;
  if (chosen >= 0) {
    FSelectedRow = chosen;
    FHolder->SetSelected(FRows[static_cast<std::size_t>(chosen)].Candidate);
  } else {
    // The product chosen before is gone: the holder must not keep pointing at some other one.
    FHolder->SetSelectedIdx(-1);
  }
  // Runs even when the same row is chosen again, because the candidate behind it comes from a new
  // search.
  if (OnSelectionChanged)
    OnSelectionChanged();
}

// Does not run OnSelectionChanged; a page whose label depends on the units refreshes it
// afterwards.
void THolderResultGrid::ShowInUnitsOfNow() {
  if (FSelection == nullptr || FRows.empty())
    return;
  FColumns.SetupSelectionGridItems(FItemList, *FSelection, -1);
  for (THolderResultRow& row : FRows)
    FillRow(row, *row.Candidate);
}

// A row past the end is taken as the last one: 9 in a grid of 5 rows becomes 4. A negative row
// changes nothing.
void THolderResultGrid::SelectRow(int Row) {
  if (RowCount() == 0 || Row < 0)
    return;
  Row = std::min(Row, RowCount() - 1);
  const int previous = FSelectedRow;
  FSelectedRow = Row;
  if (FHolder != nullptr)
    FHolder->SetSelected(FRows[static_cast<std::size_t>(Row)].Candidate);
  // Choosing the same row again still sets the holder's product above but is not announced.
  if (Row != previous && OnSelectionChanged)
    OnSelectionChanged();
}

void THolderResultGrid::RestoreStored(std::unique_ptr<TACComponent> Stored) {
  if (Stored == nullptr || FHolder == nullptr)
    return;
  for (int r = 0; r < RowCount(); ++r)
    if (FRows[static_cast<std::size_t>(r)].Candidate->ProductID() == Stored->ProductID()) {
      // The candidate rated now stands for the stored product: the project saves it with the code
      // numbers the engineer chose.
      FRows[static_cast<std::size_t>(r)].Candidate->SelectedCodeNumbers() = Stored->SelectedCodeNumbers();
      // Silent when Fill had already chosen this row, so the caller must not count on the
      // callback.
      SelectRow(r);
      return;
    }
  // The plain pointer is taken first because the move on the next line hands the ownership to the
  // holder's list and empties Stored.
  TACComponent* added = Stored.get();
  FHolder->SelectionList().Add(std::move(Stored));
  // Fill drops the columns when the search found nothing; without them the added row would have no
  // values.
  if (FItemList.Empty() && FSelection != nullptr)
    FColumns.SetupSelectionGridItems(FItemList, *FSelection, -1);
  THolderResultRow row;
  FillRow(row, *added);
  FRows.push_back(std::move(row));
  SelectRow(RowCount() - 1);
}

// Result columns lie between the type column and the last one. With 4 items the grid has 7
// columns: column 2 shows item 0, column 5 shows item 3 and column 6 is the result.
std::string THolderResultGrid::ColumnCaption(int Column) const {
  if (Column == RadioColumn)
    return tr("Selected");
  if (Column == TypeColumn)
    return tr("Type");
  if (Column == ResultColumn())
    return tr("Result");
  if (Column < 2 || Column > ResultColumn())
    return {};
  // The item's name already carries " [unit]" when the column has a unit.
  return FItemList[Column - 2].Name();
}

// The radio and result columns have no text here and give an empty string, as does a row outside
// the grid.
std::string THolderResultGrid::CellText(int Row, int Column) const {
  if (Row < 0 || Row >= RowCount())
    return {};
  const THolderResultRow& row = FRows[static_cast<std::size_t>(Row)];
  if (Column == TypeColumn)
    return row.Description;
  if (Column < 2 || Column >= ResultColumn())
    return {};
  const auto value = static_cast<std::size_t>(Column - 2);
  // Guards against a row that holds fewer values than there are columns.
  return value < row.Values.size() ? row.Values[value] : std::string();
}

std::pair<std::string, std::string> THolderResultGrid::HeaderBalloon(int Column) const {
  if (Column < 2 || Column >= ResultColumn())
    return {};
  return {ColumnCaption(Column), FItemList[Column - 2].Hint()};
}

std::pair<std::string, std::string> THolderResultGrid::RowBalloon(int Row) const {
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

bool THolderResultGrid::OffersColumnMenu(int Column) const {
  return Column > TypeColumn && Column < ResultColumn() && FItemList.ColumnHandler() != nullptr;
}

TColumnHandler* THolderResultGrid::ColumnsToManage() {
  TColumnHandler* handler = FItemList.ColumnHandler();
  if (handler == nullptr || FSelection == nullptr)
    return nullptr;
  // Brought up to date on each call, so that the dialog starts from the columns that suit the
  // current selection.
  handler->UpdateColumns(*FSelection, -1);
  return handler;
}

int THolderResultGrid::RecommendedRow() const {
  for (int r = 0; r < RowCount(); ++r)
    if (FRows[static_cast<std::size_t>(r)].Recommended)
      return r;
  return -1;
}


// Texts holds the description and at most one message, the first error taking precedence over the
// first warning. A product X with an error Y found in the catalogue gives "Selection: X. Error: Y"
// in red.
TSelectionVerdict ChosenVerdict(const TACComponent* Chosen, int Function) {
  TSelectionVerdict verdict;
  if (Chosen == nullptr)
    return verdict;
  verdict.Texts.push_back(GetComponentDescription(*Chosen));
  if (!Chosen->ErrValue().Empty())
    verdict.Texts.push_back(TrFormat("Error: %s", {ErrorToString(Chosen->ErrValue()[0])}));
  else if (!Chosen->WarnValue().Empty())
    verdict.Texts.push_back(WarningToString(Chosen->WarnValue()[0]));
  // Looked up by function, family and product ID together, so a product moved to another family
  // counts as not found.
  const bool inCatalogue =
      GetPerformanceDB().GetComponent(Function, Chosen->ProductFamily(), Chosen->ProductID()) != nullptr;
  verdict.Heading = inCatalogue ? tr("Selection:") : tr("Selection (not found in current database):");
  verdict.Label = verdict.Heading + " " + verdict.Texts[0];
  for (std::size_t i = 1; i < verdict.Texts.size(); ++i)
    verdict.Label += ". " + verdict.Texts[i];
  verdict.Red = verdict.Texts.size() > 1;
  return verdict;
}

std::string NoCandidateFitsText() {
  return tr("No product of this family fits at the current operating conditions: each one has a warning or an "
            "error, and the one recommended is only the closest");
}

void AddVerdictBOMItem(TBomList& AList, const std::string& GroupCaption, const TSelectionVerdict& Verdict,
                       const std::string& CodeNumber) {
  // Texts[0] is the bare description; Label would bring the heading and any warning into the list.
  const std::string product = Verdict.Texts.empty() ? Verdict.Label : Verdict.Texts[0];
  AList.AddBOMItem(GroupCaption + ": " + product, CodeNumber, "", -1.0);
}

std::string NoCandidateText(TACComponentSelectionType AType, const std::string& FamilyDisplay) {
  const auto [singular, plural] = GetComponentNouns(AType);
  return TrFormat("No %s with family name \"%s\" can be found using the defined operating conditions.",
                  {plural, FamilyDisplay}) +
         "\n" + tr("Most likely the specified capacity is too high.") + "\n\n" +
         TrFormat("Please try another %s family.", {singular});
}

std::string FamilyGroupCaption(TACComponentSelectionType AType) {
  const TPreferences* preferences = LineScreenServices().CurrentPreferences();
  if (preferences == nullptr || preferences->FACSelectedFamiliesList == nullptr)
    return {};
  // The kind's enum value is the index, so the order of the preference list has to follow the
  // enum.
  return preferences->FACSelectedFamiliesList->GetItems(static_cast<int>(AType)).FTabCaption;
}

} // namespace fp
