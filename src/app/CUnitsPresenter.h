#pragma once
// What the unit-set dialog shows and does, without widgets: the unit chosen for every kind of
// quantity the user sees, the list of unit sets (three built in, the rest the user's), and the
// commands that add, overwrite, rename, delete and choose sets. Units picked in the lists are
// never dropped without the user's word: switching to another set or closing asks first.

#include <functional>
#include <string>
#include <vector>

#include "app/USetNames.h"
#include "units/CUnitFamily.h"

namespace fp {

class TUnitConvSet;
class TUnitConvSetList;

class TUnitsPresenter {
public:
  // One row of the dialog: a visible unit family with its units ("[K] kelvin" ...).
  struct TUnitRow {
    TUnitConvFamilyType Family;
    std::string Caption;
    std::vector<std::string> Units;
  };

  // Neither is owned; both outlive the presenter.
  TUnitsPresenter(TUnitFamilies& UnitFamilies, TUnitConvSetList& UnitSets);

  // Builds the rows and shows the current set.
  void InitUnitSets();

  const std::vector<TUnitRow>& Rows() const { return FRows; }
  // The unit shown in a row (index into the family's units).
  int ShownUnit(std::size_t Row) const { return FShown.at(Row); }
  // The user picked a unit in a row.
  void SetShownUnit(std::size_t Row, int UnitIdx);

  // "Units [<current set>]".
  std::string Caption() const;
  std::vector<std::string> SetNames() const;
  // The set the list shows selected: always the current one.
  int SelectedSet() const;
  const std::string& NameText() const { return FNameText; }
  // The user typed in the name field.
  void SetNameText(const std::string& Value);
  bool AddEnabled() const { return !FNameText.empty(); }
  bool RenameEnabled() const { return FRenameEnabled; }
  bool DeleteEnabled() const { return FRenameEnabled; }

  // The user chose the set at Index in the list.
  void SetClicked(int Index);
  void AddClicked();
  void RenameClicked();
  void DeleteClicked();
  // OK (or the window's close box): stores the shown units where they belong; false keeps the
  // dialog open (the user cancelled naming the new set).
  bool OKClicked();

  // Whether settings can be stored (limited mode warns before a set is added on closing).
  std::function<bool()> SettingsWritable;
  // Told after every change of what the dialog shows.
  std::function<void()> OnChanged;

private:
  std::vector<TSetName> SetNameList() const;
  static const TSetNameTexts& NameTexts();
  bool ShownDiffers() const;
  void StoreUnitsInSet(TUnitConvSet& ASet) const;
  void ShowUnitSet();
  void UpdateUnitSetButtons();
  // Stores the shown units as a new or overwritten set named after the name field; false when
  // the user cancelled.
  bool AddUnitSet();
  // Keeps the shown units before they are replaced: asks, and stores them on Yes. False when
  // the user cancelled (or cancelled naming the new set).
  bool KeepShownUnits();
  void Changed();

  TUnitFamilies& FUnitFamilies;
  TUnitConvSetList& FUnitSets;
  std::vector<TUnitRow> FRows;
  std::vector<int> FShown;
  std::string FNameText;
  bool FRenameEnabled = false;
};

} // namespace fp
