#pragma once
// The list of named sets of settings that the unit-set and the preferences dialog share: which set
// is current, the name field and which commands are usable, and the commands that choose, rename
// and delete sets. What a set holds and how the dialog shows it is each dialog's own.

#include <functional>
#include <string>
#include <vector>

#include "app/USetNames.h"

namespace fp {

class TNamedSetsPresenter {
public:
  virtual ~TNamedSetsPresenter() = default;

  std::vector<std::string> SetNames() const;
  // The set the list shows selected: always the current one.
  int SelectedSet() const { return CurrentSet(); }
  const std::string& NameText() const { return FNameText; }
  // The user typed in the name field.
  void SetNameText(const std::string& Value);
  bool AddEnabled() const { return !FNameText.empty(); }
  bool RenameEnabled() const { return FRenameEnabled; }
  bool DeleteEnabled() const { return FRenameEnabled; }

  // "Add": the entries shown become a new set named after the name field (or overwrite a set of
  // the user).
  void AddClicked();
  // The user chose the set at Index. It becomes current when the entries shown may be replaced;
  // otherwise the current set stays and the list shows it again.
  void SetClicked(int Index);
  // A new name for the current set of the user (the name rules refuse the others' names).
  void RenameClicked();
  // Deletes the current set of the user after a question; the set before it becomes current.
  void DeleteClicked();

  // Told after every change of what the dialog shows.
  std::function<void()> OnChanged;

protected:
  virtual int SetCount() const = 0;
  virtual std::string SetName(int Index) const = 0;
  virtual bool Predefined(int Index) const = 0;
  virtual int CurrentSet() const = 0;
  virtual const TSetNameTexts& NameTexts() const = 0;
  // Whether the dialog shows entries the current set does not hold.
  virtual bool EntriesDiffer() const = 0;
  // Stores the entries shown (into the current set, or a built-in set's as a new set); false when
  // a check failed or the user cancelled naming the new set.
  virtual bool StoreEntries() = 0;
  // Makes the set at Index current and shows it.
  virtual void SelectSet(int Index) = 0;
  // Stores the entries shown as a new or overwritten set named after the name field and makes it
  // current; false when the user cancelled or a check failed.
  virtual bool AddSet() = 0;
  virtual void RenameSet(int Index, const std::string& Name) = 0;
  virtual void DeleteSet(int Index) = 0;

  std::vector<TSetName> SetNameList() const;
  // Whether the entries shown may be replaced by another set's: they equal the current set's, or
  // the user let them go ("Save changes?" No) or had them stored (Yes); false when he cancelled.
  bool KeepEntries();
  // Empties the name field; with a set of the user current, the field shows its name and rename
  // and delete are usable.
  void UpdateButtons();
  void Changed();

private:
  std::string FNameText;
  bool FRenameEnabled = false;
};

} // namespace fp
