#include "app/CPreferencesPresenter.h"

#include <algorithm>

#include "app/CPreferencesEquationsPage.h"
#include "app/CPreferencesGeneralPage.h"
#include "model/UUserInteraction.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CPreferences.h"
#include "session/CSessionHandler.h"
#include "session/CSessionPreferences.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

TPreferencesPresenter::TPreferencesPresenter(const TPreferencesPageContext& Context,
                                             const std::vector<TPreferencesPageFactory>& Factories)
    : SettingsWritable([] { return SettingsFolderWritable(); }), FContext(Context) {
  if (FContext.Session == nullptr)
    throw EFrostplannerError("The preferences dialog needs the session's preference sets");
  FPages.push_back(std::make_unique<TPreferencesGeneralPage>());
  FPages.push_back(std::make_unique<TPreferencesEquationsPage>(FContext));
  for (const TPreferencesPageFactory& factory : Factories)
    FPages.push_back(factory(FContext));
  std::stable_sort(FPages.begin(), FPages.end(),
                   [](const auto& A, const auto& B) { return A->Order() < B->Order(); });
}

TPreferencesPresenter::~TPreferencesPresenter() = default;

const TSetNameTexts& TPreferencesPresenter::NameTexts() {
  static const TSetNameTexts texts{tr("Name preferences"),
                                   tr("My preferences"),
                                   tr("You cannot overwrite one of the predefined preference sets"),
                                   tr("Overwrite existing preferences:"),
                                   tr("A preference set with the specified name already exists!"),
                                   tr("Rename preferences")};
  return texts;
}

TPreferencesList& TPreferencesPresenter::List() const { return FContext.Session->List(); }

TPreferences& TPreferencesPresenter::Current() const {
  TPreferences* current = List().CurrentPreferences();
  if (current == nullptr)
    throw EListError("The session has no current preference set");
  return *current;
}

TPreferencesPage* TPreferencesPresenter::PageOfOrder(int Order) const {
  for (const auto& page : FPages)
    if (page->Order() == Order)
      return page.get();
  return nullptr;
}

void TPreferencesPresenter::InitPreferences() {
  LoadPreferences(Current());
  FillPreferencesList();
  Changed();
}

std::string TPreferencesPresenter::Caption() const {
  return ReplaceAll(tr("Preferences [%s]"), "%s", Current().FPreferenceName);
}

std::vector<std::string> TPreferencesPresenter::SetNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < List().Count(); ++i)
    names.push_back(List().Items(i).FPreferenceName);
  return names;
}

int TPreferencesPresenter::SelectedSet() const { return List().CurrentPreferencesIdx(); }

void TPreferencesPresenter::SetNameText(const std::string& Value) {
  FNameText = Value;
  Changed();
}

std::vector<TSetName> TPreferencesPresenter::SetNameList() const {
  std::vector<TSetName> sets;
  for (int i = 0; i < List().Count(); ++i)
    sets.push_back({List().Items(i).FPreferenceName, !List().Items(i).FCanDelete});
  return sets;
}

void TPreferencesPresenter::LoadPreferences(const TPreferences& Set) {
  for (const auto& page : FPages)
    page->LoadPreferences(Set);
}

bool TPreferencesPresenter::CheckPages() {
  for (std::size_t i = 0; i < FPages.size(); ++i)
    if (const std::optional<TPreferencesCheckFailure> failure = FPages[i]->CheckPreferences()) {
      if (OnCheckFailed)
        OnCheckFailed(static_cast<int>(i), *failure);
      UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), failure->Message);
      return false;
    }
  return true;
}

void TPreferencesPresenter::StorePages(TPreferences& Set) const {
  for (const auto& page : FPages)
    page->SavePreferences(Set);
}

bool TPreferencesPresenter::SavePreferences(TPreferences& Set) {
  // Nothing is written before every check passed.
  if (!CheckPages())
    return false;
  StorePages(Set);
  for (const auto& page : FPages)
    page->PreferencesStored(Set);
  return true;
}

bool TPreferencesPresenter::PagesDiffer() const {
  const TPreferences& current = Current();
  const std::unique_ptr<TPreferences> shown = current.CreateCopy();
  StorePages(*shown);
  if (!shown->IsEqual(current))
    return true;
  // The folder counts only where it is used.
  return shown->FRefrigerantEquationSet == TRefrigerantEquationSet::resREFPROP &&
         shown->FRefpropPath != current.FRefpropPath;
}

bool TPreferencesPresenter::SaveAsPreferences() {
  const std::optional<TSetNameChoice> choice = ChooseNameForNewSet(SetNameList(), NameTexts(), FNameText);
  if (!choice)
    return false;
  if (choice->OverwriteIdx < 0) {
    // The new set starts as a copy of the set the pages were loaded from, so that what no page
    // shows carries over too.
    std::unique_ptr<TPreferences> set = Current().CreateCopy();
    set->FPreferenceName = choice->Name;
    set->FCanDelete = true;
    if (!SavePreferences(*set))
      return false;
    List().SetCurrentPreferencesIdx(List().Add(std::move(set)));
  } else {
    if (!SavePreferences(List().Items(choice->OverwriteIdx)))
      return false;
    List().SetCurrentPreferencesIdx(choice->OverwriteIdx);
  }
  FillPreferencesList();
  SelectPreferences(List().CurrentPreferencesIdx());
  return true;
}

bool TPreferencesPresenter::ApplyPages(bool Ask) {
  TPreferences& current = Current();
  if (current.FCanDelete) {
    if (!SavePreferences(current))
      return false;
    List().UpdateDefaultValues();
    return true;
  }
  if (!PagesDiffer())
    return true;
  if (!CheckPages())
    return false;
  if (Ask && !UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                                    tr("Save changes?"), false))
    return true;
  if (SettingsWritable && !SettingsWritable())
    ShowSettingsNotStoredWarning();
  return SaveAsPreferences();
}

bool TPreferencesPresenter::ApplyOnClose() {
  const bool applied = ApplyPages(true);
  Changed();
  return applied;
}

void TPreferencesPresenter::SetClicked(int Index) {
  if (Index < 0 || Index >= List().Count() || Index == SelectedSet()) {
    UpdateButtons();
    Changed();
    return;
  }
  bool keep = true;
  if (PagesDiffer()) {
    const int answer =
        UserInteraction().Choose(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                                 tr("Save changes?"), {tr("Yes"), tr("No"), tr("Cancel")}, 2);
    if (answer == 0)
      keep = ApplyPages(false);
    else
      keep = answer == 1;
  }
  // Without the user's word the set stays current and the list shows it again.
  if (keep)
    SelectPreferences(Index);
  FillPreferencesList();
  Changed();
}

void TPreferencesPresenter::AddClicked() {
  SaveAsPreferences();
  Changed();
}

void TPreferencesPresenter::RenameClicked() {
  const int current = SelectedSet();
  if (!Current().FCanDelete)
    return;
  if (const std::optional<std::string> name = ChooseNewNameForSet(SetNameList(), NameTexts(), current))
    List().Items(current).FPreferenceName = *name;
  FillPreferencesList();
  Changed();
}

void TPreferencesPresenter::DeleteClicked() {
  const int current = SelectedSet();
  if (!Current().FCanDelete)
    return;
  if (!UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                             tr("Are you sure you want to delete:") + "\n" + Current().FPreferenceName, false))
    return;
  List().Delete(current);
  // The set before the deleted one becomes current (the first when the first went).
  SelectPreferences(current > 0 ? current - 1 : 0);
  FillPreferencesList();
  Changed();
}

void TPreferencesPresenter::FillPreferencesList() { UpdateButtons(); }

void TPreferencesPresenter::UpdateButtons() {
  FNameText.clear();
  const int selected = SelectedSet();
  FRenameEnabled = selected >= 0 && selected < List().Count() && List().Items(selected).FCanDelete;
  if (FRenameEnabled)
    FNameText = List().Items(selected).FPreferenceName;
}

void TPreferencesPresenter::SelectPreferences(int Index) {
  // Making a set current publishes its sizing defaults to the calculations.
  List().SetCurrentPreferencesIdx(Index);
  LoadPreferences(Current());
}

void TPreferencesPresenter::Changed() {
  if (OnChanged)
    OnChanged();
}

} // namespace fp
