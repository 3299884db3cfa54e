#pragma once
// What the preferences dialog shows and does, without widgets: the pages of the current
// preference set, the list of sets with the commands that add, overwrite, rename, delete and
// choose sets, and the apply step on closing. Entries on the pages are never lost without the
// user's word: a failed check keeps the dialog open on the page to correct, and choosing another
// set or closing on a built-in set asks first.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CNamedSetsPresenter.h"
#include "app/UPreferencesPage.h"

namespace fp {

class TPreferences;
class TPreferencesList;

class TPreferencesPresenter final : public TNamedSetsPresenter {
public:
  // The dialog's own pages (general, refrigerant equations) and those Factories make, in page
  // order. Context.Session is required.
  explicit TPreferencesPresenter(const TPreferencesPageContext& Context,
                                 const std::vector<TPreferencesPageFactory>& Factories = RegisteredPreferencesPages());
  ~TPreferencesPresenter() override;
  TPreferencesPresenter(const TPreferencesPresenter&) = delete;
  TPreferencesPresenter& operator=(const TPreferencesPresenter&) = delete;

  // Loads the current set into the pages and fills the list.
  void InitPreferences();

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TPreferencesPage& Page(int Index) const { return *FPages.at(static_cast<std::size_t>(Index)); }
  // The page of that order, nullptr when there is none.
  TPreferencesPage* PageOfOrder(int Order) const;

  // "Preferences [<current set>]".
  std::string Caption() const;

  // OK or the close box: applies the pages to the current set (a built-in set: as a new set,
  // after a question). False keeps the dialog open: a check failed, or the user cancelled naming
  // the new set.
  bool ApplyOnClose();

  // Whether settings can be stored (limited mode warns before a set is added on closing).
  std::function<bool()> SettingsWritable;
  // Told when a check failed, before its message: the dialog shows the page (by index) and puts
  // the focus on the control to correct.
  std::function<void(int Page, const TPreferencesCheckFailure& Failure)> OnCheckFailed;

protected:
  int SetCount() const override;
  std::string SetName(int Index) const override;
  bool Predefined(int Index) const override;
  int CurrentSet() const override;
  const TSetNameTexts& NameTexts() const override;
  // Whether the pages hold entries the current set does not.
  bool EntriesDiffer() const override;
  // The apply step without its question.
  bool StoreEntries() override;
  // Makes the set current (which publishes its sizing defaults) and loads the pages from it.
  void SelectSet(int Index) override;
  // The pages as a new or overwritten set of the user.
  bool AddSet() override;
  void RenameSet(int Index, const std::string& Name) override;
  void DeleteSet(int Index) override;

private:
  TPreferencesList& List() const;
  TPreferences& Current() const;

  void LoadPreferences(const TPreferences& Set);
  // The pages' checks in page order; the first failure is shown (page, focus, message).
  bool CheckPages();
  // Pages -> set without checks.
  void StorePages(TPreferences& Set) const;
  // Checks, stores and completes the store; false (nothing written) when a check failed.
  bool SavePreferences(TPreferences& Set);
  // The apply step of closing, also offered before another set is chosen. Ask: the question for
  // a built-in set ("Save changes?" with Yes and No) is asked by the caller already.
  bool ApplyPages(bool Ask);

  TPreferencesPageContext FContext;
  std::vector<std::unique_ptr<TPreferencesPage>> FPages;
};

} // namespace fp
