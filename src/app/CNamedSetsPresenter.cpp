/*
 * Runs the commands of a list of named sets through virtual calls that a derived dialog answers,
 * keeping just the name field and one enable flag itself. Choosing a set passes through
 * KeepEntries before SelectSet, so unsaved entries are settled first. Commands that move or rename
 * the current set then call UpdateButtons before Changed, so a listener reads fresh state.
 */
#include "app/CNamedSetsPresenter.h"

#include "model/UUserInteraction.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

std::vector<std::string> TNamedSetsPresenter::SetNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < SetCount(); ++i)
    names.push_back(SetName(i));
  return names;
}

void TNamedSetsPresenter::SetNameText(const std::string& Value) {
  FNameText = Value;
  Changed();
}

std::vector<TSetName> TNamedSetsPresenter::SetNameList() const {
  std::vector<TSetName> sets;
  for (int i = 0; i < SetCount(); ++i)
    sets.push_back({SetName(i), Predefined(i)});
  return sets;
}

// Clearing first leaves the field empty for a predefined set or no current set, which also turns
// AddEnabled off until a name is typed.
void TNamedSetsPresenter::UpdateButtons() {
  FNameText.clear();
  const int current = CurrentSet();
  FRenameEnabled = current >= 0 && current < SetCount() && !Predefined(current);
  if (FRenameEnabled)
    FNameText = SetName(current);
}

bool TNamedSetsPresenter::KeepEntries() {
  if (!EntriesDiffer())
    return true;
  const int answer =
      UserInteraction().Choose(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                               tr("Save changes?"), {tr("Yes"), tr("No"), tr("Cancel")}, 2);
  // Yes counts as leave to go on when StoreEntries succeeds; No goes on without storing, and
  // Cancel returns false.
  if (answer == 0)
    return StoreEntries();
  return answer == 1;
}

void TNamedSetsPresenter::AddClicked() {
  AddSet();
  Changed();
}

void TNamedSetsPresenter::SetClicked(int Index) {
  // KeepEntries stands last because it may open a question.
  if (Index >= 0 && Index < SetCount() && Index != CurrentSet() && KeepEntries())
    SelectSet(Index);
  UpdateButtons();
  Changed();
}

void TNamedSetsPresenter::RenameClicked() {
  const int current = CurrentSet();
  if (Predefined(current))
    return;
  if (const std::optional<std::string> name = ChooseNewNameForSet(SetNameList(), NameTexts(), current))
    RenameSet(current, *name);
  UpdateButtons();
  Changed();
}

void TNamedSetsPresenter::DeleteClicked() {
  const int current = CurrentSet();
  if (Predefined(current))
    return;
  if (!UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                             tr("Are you sure you want to delete:") + "\n" + SetName(current), false))
    return;
  DeleteSet(current);
  // Deleting set 3 selects 2; deleting set 0 selects index 0 again.
  SelectSet(current > 0 ? current - 1 : 0);
  UpdateButtons();
  Changed();
}

void TNamedSetsPresenter::Changed() {
  if (OnChanged)
    OnChanged();
}

} // namespace fp
