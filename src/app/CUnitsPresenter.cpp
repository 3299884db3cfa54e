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

const TSetNameTexts& TUnitsPresenter::NameTexts() {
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
  for (int type = 0; type < NumUnitFamilies; ++type) {
    const auto family = static_cast<TUnitConvFamilyType>(type);
    const TUnitConvFamily& units = FUnitFamilies.GetUnitConvFamily(family);
    if (!units.Visible())
      continue;
    TUnitRow row{family, units.FamilyName() + ":", {}};
    for (int i = 0; i < units.NumUnits(); ++i)
      row.Units.push_back("[" + units.UnitString(i) + "] " + units.Items(i).Description());
    FRows.push_back(std::move(row));
  }
  FShown.assign(FRows.size(), 0);
  ShowUnitSet();
  UpdateUnitSetButtons();
  Changed();
}

void TUnitsPresenter::SetShownUnit(std::size_t Row, int UnitIdx) {
  FShown.at(Row) = UnitIdx;
  Changed();
}

std::string TUnitsPresenter::Caption() const {
  return ReplaceAll(tr("Units [%s]"), "%s", FUnitSets.CurrentUnitSet().UnitSetName());
}

std::vector<std::string> TUnitsPresenter::SetNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < FUnitSets.Count(); ++i)
    names.push_back(FUnitSets.Items(i).UnitSetName());
  return names;
}

int TUnitsPresenter::SelectedSet() const { return FUnitSets.CurrentUnitSetIdx(); }

void TUnitsPresenter::SetNameText(const std::string& Value) {
  FNameText = Value;
  Changed();
}

std::vector<TSetName> TUnitsPresenter::SetNameList() const {
  std::vector<TSetName> sets;
  for (int i = 0; i < FUnitSets.Count(); ++i)
    sets.push_back({FUnitSets.Items(i).UnitSetName(), FUnitSets.Items(i).StandardSet()});
  return sets;
}

bool TUnitsPresenter::ShownDiffers() const {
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

void TUnitsPresenter::UpdateUnitSetButtons() {
  FNameText.clear();
  const int selected = SelectedSet();
  FRenameEnabled = selected >= 0 && selected < FUnitSets.Count() && !FUnitSets.Items(selected).StandardSet();
  if (FRenameEnabled)
    FNameText = FUnitSets.Items(selected).UnitSetName();
}

bool TUnitsPresenter::AddUnitSet() {
  const std::optional<TSetNameChoice> choice = ChooseNameForNewSet(SetNameList(), NameTexts(), FNameText);
  if (!choice)
    return false;
  if (choice->OverwriteIdx < 0) {
    auto set = std::make_unique<TUnitConvSet>();
    set->SetUnitSetName(choice->Name);
    StoreUnitsInSet(*set);
    FUnitSets.SetCurrentUnitSetIdx(FUnitSets.Add(std::move(set)));
  } else {
    StoreUnitsInSet(FUnitSets.Items(choice->OverwriteIdx));
    FUnitSets.SetCurrentUnitSetIdx(choice->OverwriteIdx);
  }
  UpdateUnitSetButtons();
  return true;
}

bool TUnitsPresenter::KeepShownUnits() {
  if (!ShownDiffers())
    return true;
  const int answer =
      UserInteraction().Choose(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                               tr("Save changes?"), {tr("Yes"), tr("No"), tr("Cancel")}, 2);
  if (answer == 1)
    return true;
  if (answer != 0)
    return false;
  if (!FUnitSets.CurrentUnitSet().StandardSet()) {
    StoreUnitsInSet(FUnitSets.CurrentUnitSet());
    return true;
  }
  return AddUnitSet();
}

void TUnitsPresenter::SetClicked(int Index) {
  if (Index < 0 || Index >= FUnitSets.Count() || Index == SelectedSet()) {
    UpdateUnitSetButtons();
    Changed();
    return;
  }
  // The set stays chosen (and the list shows it again) when the user keeps his choices.
  if (KeepShownUnits()) {
    FUnitSets.SetCurrentUnitSetIdx(Index);
    ShowUnitSet();
  }
  UpdateUnitSetButtons();
  Changed();
}

void TUnitsPresenter::AddClicked() {
  AddUnitSet();
  Changed();
}

void TUnitsPresenter::RenameClicked() {
  const int current = SelectedSet();
  if (FUnitSets.CurrentUnitSet().StandardSet())
    return;
  if (const std::optional<std::string> name = ChooseNewNameForSet(SetNameList(), NameTexts(), current)) {
    FUnitSets.Items(current).SetUnitSetName(*name);
    UpdateUnitSetButtons();
  }
  Changed();
}

void TUnitsPresenter::DeleteClicked() {
  const int current = SelectedSet();
  const TUnitConvSet& set = FUnitSets.CurrentUnitSet();
  if (set.StandardSet())
    return;
  if (!UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                             tr("Are you sure you want to delete:") + "\n" + set.UnitSetName(), false))
    return;
  FUnitSets.Delete(current);
  // The set before the deleted one becomes current (the first when the first went).
  FUnitSets.SetCurrentUnitSetIdx(current > 0 ? current - 1 : 0);
  ShowUnitSet();
  UpdateUnitSetButtons();
  Changed();
}

bool TUnitsPresenter::OKClicked() {
  TUnitConvSet& current = FUnitSets.CurrentUnitSet();
  if (!current.StandardSet()) {
    StoreUnitsInSet(current);
    return true;
  }
  if (!ShownDiffers())
    return true;
  if (!UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                             tr("Save changes?"), false))
    return true;
  if (SettingsWritable && !SettingsWritable())
    ShowSettingsNotStoredWarning();
  const bool added = AddUnitSet();
  Changed();
  return added;
}

void TUnitsPresenter::Changed() {
  if (OnChanged)
    OnChanged();
}

} // namespace fp
