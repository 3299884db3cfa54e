/*
 * Runs the page that rates internal heat exchangers for one selection. Init binds the selection,
 * SetFamily names the family, and Search rates it, fills the grid and updates the verdict that the
 * bill of materials later uses. A copy of the engineer's exchanger is kept aside because Search
 * empties the holder first; the next search puts it back and uses the copy up.
 */
#include "ui/line/UInternalHXScreen.h"

#include "catalogue/CPerformanceDB.h"
#include "equations/CInternalHX.h"
#include "model/CFrostplannerComponent.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/UCatalogueText.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACProductSelector.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "session/UWarningTexts.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/line/UProductFamilies.h"

namespace fp {

namespace {

constexpr TACComponentFunction HeatExchangerFunction = 4000;

} // namespace

// The callback holds this object's address, so the screen must stay where it was built. Without
// recommendations, a refill that chooses anew takes row 0.
TInternalHXScreen::TInternalHXScreen(TColumnHandlerList& Columns) : FGrid(Columns) {
  FGrid.UseRecommendation = false;
  FGrid.OnSelectionChanged = [this] { UpdateSelectionLabel(); };
}

// Fills a throwaway list by the offering rules of the preferences and looks only at its count; the
// reasons are dropped. Without preferences the answer is no.
bool TInternalHXScreen::RefrigerantHasFamilies(const std::string& Refrigerant) {
  const TLineScreenServices& services = LineScreenServices();
  const TPreferences* preferences = services.CurrentPreferences();
  if (preferences == nullptr)
    return false;
  TFamilyList list;
  std::vector<std::string> reasons;
  FillOfferedFamilies(list, reasons, *preferences, TACComponentSelectionType::stInternalHX, Refrigerant,
                      TLineType::ltNone, services.Families(), services.ValidFamilyItem);
  return list.Count() > 0;
}

std::vector<std::string> TInternalHXScreen::RefrigerantsWithFamilies(const std::vector<std::string>& Refrigerants) {
  std::vector<std::string> offered;
  for (const std::string& refrigerant : Refrigerants)
    if (RefrigerantHasFamilies(refrigerant))
      offered.push_back(refrigerant);
  return offered;
}

TACInternalHXSelection* TInternalHXScreen::Holder() const {
  return FSelection == nullptr ? nullptr : &FSelection->InternalHXSelection();
}

TACComponent* TInternalHXScreen::Chosen() const {
  const TACInternalHXSelection* holder = Holder();
  return holder == nullptr ? nullptr : holder->Selected();
}

// FSelection is set first because OpeningRefrigerant and KeepChosen read the selection through it.
// The family ends up empty, so Search does nothing until SetFamily has been called.
void TInternalHXScreen::Init(TACSelectionLine& Selection) {
  FSelection = &Selection;
  TACInternalHXSelection& holder = Selection.InternalHXSelection();
  FGrid.SetSource(&Selection, &holder);
  // The exchanger sits between suction gas and liquid of a one-stage dry-expansion plant.
  Selection.OperatingConditions().SystemType = TSystemType::stDry;
  Selection.Line().SetLineType(TLineType::ltSuctionLine);
  if (const std::string refrigerant = OpeningRefrigerant(); refrigerant != Selection.OperatingConditions().Refrigerant())
    Selection.OperatingConditions().SetRefrigerant(refrigerant);
  FSelectionVisible = false;
  FVerdict = {};
  FStored.reset();
  FStoredFamily.clear();
  FFamily.clear();
  FFamilyDisplay.clear();
  // Has to follow the reset of FStored above, which would otherwise throw the copy away.
  KeepChosen();
}

std::string TInternalHXScreen::OpeningRefrigerant() const {
  if (FSelection == nullptr)
    return FallbackRefrigerant;
  // A selection holding the engineer's exchanger keeps the refrigerant it was rated with, though
  // the family or the preferences of now would not offer it: a reopened project or a copy shows
  // what was saved. Only a selection without one opens with a refrigerant the page has exchangers
  // for.
  const std::string& own = FSelection->OperatingConditions().Refrigerant();
  return Chosen() != nullptr || RefrigerantHasFamilies(own) ? own : std::string(FallbackRefrigerant);
}

// Makes a copy, since the chosen product itself belongs to the list that Search clears. With
// nothing chosen, an earlier copy stays.
void TInternalHXScreen::KeepChosen() {
  if (const TACComponent* chosen = Chosen()) {
    FStored = CopyAs<TACComponent>(*chosen);
    FStoredFamily = chosen->ProductFamily();
  }
}

// An empty family stands for a refrigerant without offers; as soon as one is set there is nothing
// to tell.
std::string TInternalHXScreen::NothingOfferedText() const {
  if (FSelection == nullptr || !Trim(FFamily).empty())
    return {};
  return TrFormat("The preferences in force offer no internal heat exchanger for %s.",
                  {FSelection->OperatingConditions().Refrigerant()});
}

void TInternalHXScreen::SetFamily(const std::string& Name, const std::string& DisplayName) {
  FFamily = Name;
  FFamilyDisplay = DisplayName.empty() ? CatalogueText(Name) : DisplayName;
}

void TInternalHXScreen::Search(bool AChangeSelected) {
  TACInternalHXSelection* holder = Holder();
  // Leaves the earlier results and the stored copy untouched.
  if (holder == nullptr || Trim(FFamily).empty())
    return;
  FSelectionVisible = false;
  holder->SelectionList().Clear();
  // The index must not outlive the list it pointed into.
  holder->SetSelectedIdx(-1);
  FSelection->SelectInternalHX(FFamily);
  if (holder->Count() > 0)
    FSelectionVisible = true;
  else
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             NoCandidateText(TACComponentSelectionType::stInternalHX, FFamilyDisplay));
  // Comes before the restore below, which searches the new rows for the stored product.
  FGrid.Fill(AChangeSelected);
  if (FStored != nullptr) {
    // A reopened selection: the engineer's exchanger, rated on this cycle when it is no longer
    // listed, so that its row shows its own figures.
    std::unique_ptr<TACComponent> stored = std::move(FStored);
    // The fresh rating matters only when the copy joins as a new row; if its product ID is listed,
    // just its code numbers are used. Old errors and warnings go first, so that they do not stand
    // beside new figures.
    if (auto* exchanger = dynamic_cast<TInternalHX*>(stored.get());
        exchanger != nullptr && FSelection->Line().RefSystem() != nullptr) {
      exchanger->ErrValue().Clear();
      exchanger->WarnValue().Clear();
      exchanger->CalculateIHX(*FSelection->Line().RefSystem());
    }
    FGrid.RestoreStored(std::move(stored));
    // The stored exchanger alone is enough to show the results, even after a search that found
    // nothing.
    FSelectionVisible = FGrid.RowCount() > 0;
  }
  // Needed although the grid has a callback: a refill from an empty holder does not run it, and
  // the old verdict would remain.
  UpdateSelectionLabel();
}

void TInternalHXScreen::ShowInUnitsOfNow() {
  FGrid.ShowInUnitsOfNow();
  UpdateSelectionLabel();
}

void TInternalHXScreen::UpdateSelectionLabel() { FVerdict = ChosenVerdict(Chosen(), HeatExchangerFunction); }

// Uses the verdict as last updated, and adds no line while the results are hidden. Without a
// chosen exchanger the code number is left empty.
void TInternalHXScreen::GetBOM(TBomList& AList, const std::string& GroupCaption,
                               const std::string& FirstCodeNumber) const {
  if (!FSelectionVisible)
    return;
  AddVerdictBOMItem(AList, GroupCaption, FVerdict, Chosen() != nullptr ? FirstCodeNumber : "");
}

} // namespace fp
