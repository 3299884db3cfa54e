/*
 * Searches the products of one family for a single-component line, keeps grid and selection in
 * step, and turns the chosen product into the texts of the page, the report and the order list.
 * Init supplies the selection and SetFamily the search target; both come before SelectComponents,
 * which works on position 0 of the selection. UpdateSelectionLabel then rebuilds the verdict
 * texts, and the band header, the warnings and the order list read what it stored. The page's
 * callbacks are optional: for filling, choosing and appending rows the grid is called directly
 * when none is set.
 */
#include "ui/line/UComponentScreen.h"

#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACProductSelector.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/UCandidateGrid.h"
#include "ui/line/UCodeNumbers.h"
#include "ui/line/UHolderResultGrid.h"
#include "ui/line/ULineScreenServices.h"

namespace fp {

using T = TACComponentSelectionType;

TComponentScreen::TComponentScreen(TCandidateGrid& Grid) : FGrid(Grid) {}

TACComponentSelectionType TComponentScreen::FamilyListType(TACComponentSelectionType Type) {
  switch (Type) {
  case T::stCstInletPressure:
  case T::stCstOutletPressure:
  case T::stCstDiffPressure: return T::stControlValve;
  default: return Type;
  }
}

// The remembered product name of the previous selection is dropped along with its texts. Family
// and usage stay as SetFamily left them.
void TComponentScreen::Init(TACSelectionLine& Selection) {
  FSelection = &Selection;
  FGrid.SetSelectionLine(&Selection);
  FSelectionVisible = false;
  FChosenName.clear();
  FTexts.clear();
  FLabel.clear();
}

// Before Init the control valves stand in, so that captions can still be formed.
TACComponentSelectionType TComponentScreen::SelectionType() const {
  return FSelection != nullptr ? FSelection->GetSingleComponentSelectionType() : T::stControlValve;
}

void TComponentScreen::SetFamily(const std::string& Name, const std::string& Display, TACComponentFunction Function,
                                 TRefrigerantUsage Usage) {
  FFamily = Name;
  FFamilyDisplay = Display;
  FFamilyFunction = Function;
  FUsage = Usage;
}

// Null before Init and while the selection has no position, as after a failed search; callers have
// to test for it.
TACComponent* TComponentScreen::Chosen() const {
  if (FSelection == nullptr || FSelection->Count() == 0)
    return nullptr;
  return FSelection->Selected(0);
}

// A row index outside the grid leaves the old name alone. That carries a choice over an empty
// result: X is chosen, the next search lists nothing, and the one after it can still find X by
// name.
void TComponentScreen::RememberChoice() {
  const int row = FGrid.SelectedRow();
  if (row >= 0 && row < FGrid.RowCount())
    FChosenName = FGrid.Row(row).Name;
}

bool TComponentScreen::SelectComponents(bool AChangeSelected) {
  if (FSelection == nullptr || Trim(FFamily).empty())
    return false;
  // Hidden until candidates are known, so a failed search needs no step of its own to hide the
  // results.
  FSelectionVisible = false;
  // The engineer's product of the last search that listed one.
  RememberChoice();
  // The old choice has to be read from the grid before this point, because the selection is
  // emptied here and the grid is refilled further down. The plant is calculated next, so that the
  // candidates are rated at the conditions now on the page.
  FSelection->Clear();
  if (UpdateSystem)
    UpdateSystem();
  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  info.ProductFamily = Trim(FFamily);
  info.ComponentFunction = FFamilyFunction;
  // Called after the family and function are filled in, so the page can still change either of
  // them.
  if (CompleteSelectionInfo)
    CompleteSelectionInfo(info, SelectionType(), FFamilyFunction);
  const TPreferences* preferences = LineScreenServices().CurrentPreferences();
  // Without preferences there are no default values to search with; -1 then takes the same path as
  // a search that found nothing.
  const int placed = preferences != nullptr
                         ? FSelection->SelectComponentIntoLine(info, preferences->FDefaultSelectionValues, -1)
                         : -1;
  // A position that was created but holds no candidate also counts as a failure; the branch below
  // removes it.
  const bool found = placed >= 0 && FSelection->Count() > 0 && FSelection->Items(0).Count() > 0;
  if (found) {
    const TOperatingConditions& c = FSelection->OperatingConditions();
    // Written on success only. After a failed search the old text remains, but FSelectionVisible
    // is false.
    FSysLineComp = LineTypeToString(FSelection->Line().LineType()) + " (" + SystemTypeToString(c.SystemType) + ". " +
                   c.Refrigerant() + ". " + FamilyGroupCaption(SelectionType()) + ")";
    FSelectionVisible = true;
    FGrid.InvalidSelection = false;
  } else {
    // A failed search leaves no position behind.
    if (FSelection->Count() > 0)
      FSelection->Clear();
    FGrid.InvalidSelection = true;
    // The error box belongs to a search that really ran; without preferences none did.
    if (preferences != nullptr)
      UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                               NoCandidateText(SelectionType(), FFamilyDisplay));
  }
  // Runs after a failure too, so that the grid follows the emptied selection. InvalidSelection is
  // set before it for that reason.
  if (FillGrid)
    FillGrid(AChangeSelected);
  else
    FGrid.AddAllComponentsToGrid(0, AChangeSelected, false, false);
  // The grid has made its own choice by now. The remembered product replaces it when its name is
  // listed, compared by name because row numbers change from search to search.
  if (found && !AChangeSelected && !FChosenName.empty()) {
    const int selected = FGrid.SelectedRow();
    for (int row = 0; row < FGrid.RowCount(); ++row)
      if (SameText(FGrid.Row(row).Name, FChosenName)) {
        // A row that is chosen already is not chosen again, which spares the page a needless
        // callback.
        if (row != selected) {
          if (ChooseRow)
            ChooseRow(row);
          else
            FGrid.ChangeSelection(row);
        }
        break;
      }
  }
  // Stores the final choice: the recommended product, the engineer's product found again, or the
  // grid's own choice when the old name was not listed.
  if (found)
    RememberChoice();
  return found;
}

// Takes ownership of Stored. When a candidate has the same product ID, that candidate is chosen
// and the saved copy is destroyed on return.
void TComponentScreen::RestoreStored(std::unique_ptr<TACComponent> Stored) {
  if (FSelection == nullptr || Stored == nullptr)
    return;
  if (FSelection->Count() > 0) {
    TACComponentSelection& item = FSelection->Items(0);
    for (int i = 0; i < item.Count(); ++i)
      if (SameText(item.Items(i).ProductID(), Stored->ProductID())) {
        // The candidate index serves as the row number, so the grid must list the candidates of
        // position 0 in their own order.
        if (ChooseRow)
          ChooseRow(i);
        else
          FGrid.ChangeSelection(i);
        RememberChoice();
        return;
      }
  }
  // The saved product survives a change of the database: it joins the candidates.
  if (FSelection->Count() == 0)
    FSelection->Add(std::make_unique<TACComponentSelection>(nullptr, SelectionType()));
  TACComponentSelection& item = FSelection->Items(0);
  // Taken before the move: the list then owns the object and Stored is null, but the object itself
  // stays where it is.
  TACComponent& kept = *Stored;
  item.SelectionList().Add(std::move(Stored));
  item.SetSelectedIdx(item.Count() - 1);
  // The search before may have failed, hiding the results and blocking the grid; the saved product
  // is a valid choice, so both are undone.
  FSelectionVisible = true;
  FGrid.InvalidSelection = false;
  if (AppendRow)
    AppendRow(kept, item.Count() - 1);
  else
    FGrid.AddComponentToGrid(kept, 0, item.Count() - 1, false, false, false);
  RememberChoice();
}

bool TComponentScreen::NotReleasedForRefrigerant() const {
  return !Trim(FFamily).empty() && FUsage != TRefrigerantUsage::ruAllowed;
}

// Without a chosen product the previous texts stay as they are. FTexts[0] is read below without a
// test, so the verdict must bring at least one text.
void TComponentScreen::UpdateSelectionLabel() {
  const TACComponent* chosen = Chosen();
  if (chosen == nullptr)
    return;
  RememberChoice();
  const TSelectionVerdict verdict = ChosenVerdict(chosen, chosen->ComponentFunction());
  FTexts = verdict.Texts;
  FHeading = verdict.Heading;
  FRed = verdict.Red;
  if (FSelection->Items(0).NoCandidateFits()) {
    FTexts.push_back(NoCandidateFitsText());
    FRed = true;
  }
  FNotReleasedNote.clear();
  if (NotReleasedForRefrigerant()) {
    FNotReleasedNote = TrFormat("Product not released for %s", {FSelection->OperatingConditions().Refrigerant()});
    FRed = true;
  }
  // The not-released note goes between the description and the other texts: with texts A and B and
  // note N the label reads heading, then "A. N. B".
  FLabel = FHeading + " " + FTexts[0];
  if (!FNotReleasedNote.empty())
    FLabel += ". " + FNotReleasedNote;
  for (std::size_t i = 1; i < FTexts.size(); ++i)
    FLabel += ". " + FTexts[i];
}

// Call it after UpdateSelectionLabel, which rebuilds both the texts and the label and so drops the
// note again. The red mark is left unchanged.
void TComponentScreen::AddGraphNote() {
  const std::string note = tr("Capacity too low or too high to display performance graph");
  FTexts.push_back(note);
  FLabel += ". " + note;
}

std::string TComponentScreen::ReportCaption() const {
  return FamilyGroupCaption(SelectionType()) + ": " + (FSelection != nullptr ? FSelection->SelectionName() : "");
}

std::string TComponentScreen::ProductText() const { return FTexts.empty() ? FLabel : FTexts[0]; }

std::string TComponentScreen::SelectionBandHeader() const {
  std::string header = FTexts.empty() ? FLabel : FHeading + " " + FTexts[0];
  if (NotReleasedForRefrigerant())
    header += ". " + tr("Check usage with") + " " + FSelection->OperatingConditions().Refrigerant();
  if (const TACComponent* chosen = Chosen())
    header += GetDiscontinuedText(chosen->InfoCode().ProductStatus());
  return header;
}

// Text 0 is the product description and already stands in the header, so the loop starts at 1.
std::vector<std::string> TComponentScreen::SelectionBandWarnings() const {
  std::vector<std::string> warnings;
  if (!FNotReleasedNote.empty())
    warnings.push_back(FNotReleasedNote);
  for (std::size_t i = 1; i < FTexts.size(); ++i)
    warnings.push_back(FTexts[i]);
  return warnings;
}

void TComponentScreen::GetBOM(TBomList& AList, const TCodeNumberSelection* CodeNumbers, bool IncludePiping) const {
  if (!FSelectionVisible || (SelectionType() == T::stPiping && !IncludePiping))
    return;
  std::string description = FamilyGroupCaption(SelectionType()) + ": " + ProductText();
  if (NotReleasedForRefrigerant())
    description += ". " + tr("Check usage with") + " " + FSelection->OperatingConditions().Refrigerant();
  // A hidden code-number tab (null) and a missing product both count as no code numbers.
  const int n = CodeNumbers != nullptr && Chosen() != nullptr ? CodeNumbers->GetNumCodeNumbers() : 0;
  TBomList list;
  if (n == 0) {
    // The length is added only for a pipe whose main function is a pipe function, and only while
    // converters exist to give it in the user's unit.
    const auto* pipe = dynamic_cast<const TPipe*>(Chosen());
    if (pipe != nullptr && IsPipeFunction(GetMainFunction(pipe->ComponentFunction())) && StandardConvertersExist()) {
      TNumericValueHandler& length = GetStandardConverters().L();
      description += ". " + tr("Length: ") + length.SIValueToText(pipe->Length()) + " " + length.UnitStr();
    }
    list.AddBOMItem(description, "", "", -1.0);
  } else if (n == 1) {
    list.AddBOMItem(description, CodeNumbers->GetCodeNumber(0), "", -1.0);
  } else {
    // Three code numbers give four lines: this header with the description, then one indented line
    // per code number with its type.
    list.AddHeader(TrFormat("Code numbers for %s", {description}));
    for (int k = 0; k < n; ++k)
      list.AddBOMItem("    " + CodeNumbers->GetCodeNumberType(k), CodeNumbers->GetCodeNumber(k), "", -1.0);
  }
  AList.AddList(list);
}

} // namespace fp
