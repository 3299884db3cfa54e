/*
 * Moves preference values between the dialog's pages and the session's sets. Loading fills every
 * page from one set; saving runs the checks of all pages before the first of them writes. Applying
 * follows one of two paths by FCanDelete of the current set: a deletable set is written in place,
 * while a built-in one stays untouched and its changed entries go through AddSet into a new or
 * chosen set. The pages must be loaded before entries are compared or stored, because storing
 * writes whatever they hold at that moment.
 */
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
  // List() dereferences the session, so construction ends here without one, before any page is
  // made.
  if (FContext.Session == nullptr)
    throw EFrostplannerError("The preferences dialog needs the session's preference sets");
  FPages.push_back(std::make_unique<TPreferencesGeneralPage>());
  FPages.push_back(std::make_unique<TPreferencesEquationsPage>(FContext));
  for (const TPreferencesPageFactory& factory : Factories)
    FPages.push_back(factory(FContext));
  // The sort is stable, so pages with the same Order() keep the sequence they were added in: the
  // two made here, then those of the factories. The page index passed to OnCheckFailed counts in
  // this sorted sequence.
  std::stable_sort(FPages.begin(), FPages.end(),
                   [](const auto& A, const auto& B) { return A->Order() < B->Order(); });
}

TPreferencesPresenter::~TPreferencesPresenter() = default;

const TSetNameTexts& TPreferencesPresenter::NameTexts() const {
  static const TSetNameTexts texts{tr("Name preferences"),
                                   tr("My preferences"),
                                   tr("You cannot overwrite one of the predefined preference sets"),
                                   tr("Overwrite existing preferences:"),
                                   tr("A preference set with the specified name already exists!"),
                                   tr("Rename preferences")};
  return texts;
}

TPreferencesList& TPreferencesPresenter::List() const { return FContext.Session->List(); }

// Looked up anew on each call, because adding or selecting a set changes which one is current.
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
  UpdateButtons();
  Changed();
}

std::string TPreferencesPresenter::Caption() const {
  return ReplaceAll(tr("Preferences [%s]"), "%s", Current().FPreferenceName);
}

void TPreferencesPresenter::LoadPreferences(const TPreferences& Set) {
  for (const auto& page : FPages)
    page->LoadPreferences(Set);
}

// Stops at the first failing page, so one attempt shows one message and later pages are not asked.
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
  // A second pass, so that a page is told only after all pages have written their part and Set is
  // complete.
  for (const auto& page : FPages)
    page->PreferencesStored(Set);
  return true;
}

bool TPreferencesPresenter::EntriesDiffer() const {
  const TPreferences& current = Current();
  // The pages write into a temporary copy, so the comparison covers what they would really store
  // and the current set stays as it is. No checks run, hence no message can appear from here.
  const std::unique_ptr<TPreferences> shown = current.CreateCopy();
  StorePages(*shown);
  if (!shown->IsEqual(current))
    return true;
  // The folder counts only where it is used.
  return shown->FRefrigerantEquationSet == TRefrigerantEquationSet::resREFPROP &&
         shown->FRefpropPath != current.FRefpropPath;
}

bool TPreferencesPresenter::AddSet() {
  const std::optional<TSetNameChoice> choice = ChooseNameForNewSet(SetNameList(), NameTexts(), NameText());
  if (!choice)
    return false;
  if (choice->OverwriteIdx < 0) {
    // The new set starts as a copy of the set the pages were loaded from, so that what no page
    // shows carries over too.
    std::unique_ptr<TPreferences> set = Current().CreateCopy();
    set->FPreferenceName = choice->Name;
    // The copy of a built-in set carries FCanDelete as false and would otherwise count as
    // predefined itself.
    set->FCanDelete = true;
    // A failed check drops the copy here, before the list has been touched.
    if (!SavePreferences(*set))
      return false;
    List().SetCurrentPreferencesIdx(List().Add(std::move(set)));
  } else {
    if (!SavePreferences(List().Items(choice->OverwriteIdx)))
      return false;
    List().SetCurrentPreferencesIdx(choice->OverwriteIdx);
  }
  // Loads the pages back from the set just stored, so they and later comparisons start from the
  // new current set.
  SelectSet(List().CurrentPreferencesIdx());
  UpdateButtons();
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
  // Unchanged pages on a built-in set need neither a question nor a new set, so closing goes ahead
  // at once.
  if (!EntriesDiffer())
    return true;
  // Checked before the question, so the user is not asked to save entries that cannot be stored.
  if (!CheckPages())
    return false;
  // Answering no returns true: the entries are given up and the caller goes on. Cancelling the
  // name in AddSet returns false instead.
  if (Ask && !UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                                    tr("Save changes?"), false))
    return true;
  // This only warns; the set is still added afterwards. An empty SettingsWritable skips the
  // warning.
  if (SettingsWritable && !SettingsWritable())
    ShowSettingsNotStoredWarning();
  return AddSet();
}

bool TPreferencesPresenter::ApplyOnClose() {
  const bool applied = ApplyPages(true);
  Changed();
  return applied;
}

int TPreferencesPresenter::SetCount() const { return List().Count(); }
std::string TPreferencesPresenter::SetName(int Index) const { return List().Items(Index).FPreferenceName; }
bool TPreferencesPresenter::Predefined(int Index) const { return !List().Items(Index).FCanDelete; }
int TPreferencesPresenter::CurrentSet() const { return List().CurrentPreferencesIdx(); }

bool TPreferencesPresenter::StoreEntries() { return ApplyPages(false); }

void TPreferencesPresenter::SelectSet(int Index) {
  // The index must change first, since Current() on the next line follows it.
  List().SetCurrentPreferencesIdx(Index);
  LoadPreferences(Current());
}

void TPreferencesPresenter::RenameSet(int Index, const std::string& Name) { List().Items(Index).FPreferenceName = Name; }

void TPreferencesPresenter::DeleteSet(int Index) { List().Delete(Index); }

} // namespace fp
