/*
 * Keeps the units picked in the dialog apart from the unit sets until they are stored. FRows and
 * FShown run in parallel, one entry for each visible family, and InitUnitSets must fill them
 * before the other methods have anything to compare or store. Picks change only FShown;
 * StoreUnitsInSet copies them into a set, and ShowUnitSet overwrites them with the current set's
 * units.
 */
#include "app/CUnitsPresenter.h"

#include "model/UUserInteraction.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CSessionHandler.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

TUnitsPresenter::TUnitsPresenter(TUnitFamilies& UnitFamilies, TUnitConvSetList& UnitSets)
    : SettingsWritable([] { return SettingsFolderWritable(); }), FUnitFamilies(UnitFamilies), FUnitSets(UnitSets) {}

int TUnitsPresenter::SetCount() const { return FUnitSets.Count(); }
std::string TUnitsPresenter::SetName(int Index) const { return FUnitSets.Items(Index).UnitSetName(); }
bool TUnitsPresenter::Predefined(int Index) const { return FUnitSets.Items(Index).StandardSet(); }
int TUnitsPresenter::CurrentSet() const { return FUnitSets.CurrentUnitSetIdx(); }

// Built on the first call and reused by every later one, so the texts are translated once.
const TSetNameTexts& TUnitsPresenter::NameTexts() const {
  static const TSetNameTexts texts{tr("Name unit set"),
                                   tr("My unit set"),
                                   tr("You cannot overwrite one of the predefined unit sets"),
                                   tr("Overwrite existing unit set:"),
                                   tr("A unit set with the specified name already exists!"),
                                   tr("Rename unit set")};
  return texts;
}

void TUnitsPresenter::InitUnitSets() {
  FRows.clear();
  // The counter is cast straight to the family type, which relies on the enumerators running from
  // 0 to NumUnitFamilies - 1 without gaps.
  for (int type = 0; type < NumUnitFamilies; ++type) {
    const auto family = static_cast<TUnitConvFamilyType>(type);
    const TUnitConvFamily& units = FUnitFamilies.GetUnitConvFamily(family);
    if (!units.Visible())
      continue;
    TUnitRow row{family, units.FamilyName() + ":", {}};
    // Every unit is added in order, so a position in row.Units is also the unit's index in its
    // family. SetShownUnit and the sets use that number without any mapping; leaving a unit out
    // here would shift the ones after it.
    for (int i = 0; i < units.NumUnits(); ++i)
      row.Units.push_back("[" + units.UnitString(i) + "] " + units.Items(i).Description());
    FRows.push_back(std::move(row));
  }
  // Sized before ShowUnitSet, which assigns by index and never grows the vector.
  FShown.assign(FRows.size(), 0);
  ShowUnitSet();
  UpdateButtons();
  Changed();
}

// A Row out of range throws std::out_of_range; UnitIdx is stored unchecked. The current set stays
// as it was until the entries are stored.
void TUnitsPresenter::SetShownUnit(std::size_t Row, int UnitIdx) {
  FShown.at(Row) = UnitIdx;
  Changed();
}

std::string TUnitsPresenter::Caption() const {
  return ReplaceAll(tr("Units [%s]"), "%s", FUnitSets.CurrentUnitSet().UnitSetName());
}

// Looks at visible families only, so a hidden one never counts as a change. If the set holds unit
// 0 for a family and its row shows 2, the answer is true; without rows it is false.
bool TUnitsPresenter::EntriesDiffer() const {
  const TUnitConvSet& current = FUnitSets.CurrentUnitSet();
  for (std::size_t row = 0; row < FRows.size(); ++row)
    if (current.GetSelectedUnit(FRows[row].Family) != FShown[row])
      return true;
  return false;
}

void TUnitsPresenter::StoreUnitsInSet(TUnitConvSet& ASet) const {
  // Families without a row (not visible) keep the set's unit.
  for (std::size_t row = 0; row < FRows.size(); ++row)
    ASet.SetSelectedUnit(FRows[row].Family, FShown[row]);
}

void TUnitsPresenter::ShowUnitSet() {
  const TUnitConvSet& current = FUnitSets.CurrentUnitSet();
  for (std::size_t row = 0; row < FRows.size(); ++row)
    FShown[row] = current.GetSelectedUnit(FRows[row].Family);
}

// A cancelled choice returns before anything is touched. Either way of storing makes the chosen
// set the current one.
bool TUnitsPresenter::AddSet() {
  const std::optional<TSetNameChoice> choice = ChooseNameForNewSet(SetNameList(), NameTexts(), NameText());
  if (!choice)
    return false;
  if (choice->OverwriteIdx < 0) {
    // The units are written while the set is still held here, because Add takes over ownership.
    // Hidden families keep whatever a fresh TUnitConvSet starts with.
    auto set = std::make_unique<TUnitConvSet>();
    set->SetUnitSetName(choice->Name);
    StoreUnitsInSet(*set);
    FUnitSets.SetCurrentUnitSetIdx(FUnitSets.Add(std::move(set)));
  } else {
    // Only the units of the visible families are replaced; the set keeps its name and its place in
    // the list.
    StoreUnitsInSet(FUnitSets.Items(choice->OverwriteIdx));
    FUnitSets.SetCurrentUnitSetIdx(choice->OverwriteIdx);
  }
  UpdateButtons();
  return true;
}

// A predefined set is never written to: its changed entries go into a set the user names, and
// false means that naming was cancelled.
bool TUnitsPresenter::StoreEntries() {
  if (!FUnitSets.CurrentUnitSet().StandardSet()) {
    StoreUnitsInSet(FUnitSets.CurrentUnitSet());
    return true;
  }
  return AddSet();
}

// Replaces all entries in FShown, so picks worth keeping must be stored before this call.
void TUnitsPresenter::SelectSet(int Index) {
  FUnitSets.SetCurrentUnitSetIdx(Index);
  ShowUnitSet();
}

void TUnitsPresenter::RenameSet(int Index, const std::string& Name) { FUnitSets.Items(Index).SetUnitSetName(Name); }

void TUnitsPresenter::DeleteSet(int Index) { FUnitSets.Delete(Index); }

// A user's own set takes the entries without a question. For a predefined set, unchanged entries
// or a declined question close the dialog with nothing stored, and only a cancelled name in AddSet
// gives false.
bool TUnitsPresenter::OKClicked() {
  TUnitConvSet& current = FUnitSets.CurrentUnitSet();
  if (!current.StandardSet()) {
    StoreUnitsInSet(current);
    return true;
  }
  if (!EntriesDiffer())
    return true;
  if (!UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                             tr("Save changes?"), false))
    return true;
  // An empty SettingsWritable counts as writable. The warning does not stop the set from being
  // added.
  if (SettingsWritable && !SettingsWritable())
    ShowSettingsNotStoredWarning();
  const bool added = AddSet();
  Changed();
  return added;
}

} // namespace fp
