#pragma once
// What the unit-set dialog shows and does, without widgets: the unit chosen for every kind of
// quantity the user sees, the list of unit sets (three built in, the rest the user's), and the
// commands that add, overwrite, rename, delete and choose sets. Units picked in the lists are
// never dropped without the user's word: switching to another set or closing asks first.

#include <functional>
#include <string>
#include <vector>

#include "app/CNamedSetsPresenter.h"
#include "units/CUnitFamily.h"

namespace fp {

class TUnitConvSet;
class TUnitConvSetList;

class TUnitsPresenter final : public TNamedSetsPresenter {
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

  // OK (or the window's close box): stores the shown units where they belong; false keeps the
  // dialog open (the user cancelled naming the new set).
  bool OKClicked();

  // Whether settings can be stored (limited mode warns before a set is added on closing).
  std::function<bool()> SettingsWritable;

protected:
  int SetCount() const override;
  std::string SetName(int Index) const override;
  bool Predefined(int Index) const override;
  int CurrentSet() const override;
  const TSetNameTexts& NameTexts() const override;
  bool EntriesDiffer() const override;
  bool StoreEntries() override;
  void SelectSet(int Index) override;
  bool AddSet() override;
  void RenameSet(int Index, const std::string& Name) override;
  void DeleteSet(int Index) override;

private:
  void StoreUnitsInSet(TUnitConvSet& ASet) const;
  void ShowUnitSet();

  TUnitFamilies& FUnitFamilies;
  TUnitConvSetList& FUnitSets;
  std::vector<TUnitRow> FRows;
  std::vector<int> FShown;
};

} // namespace fp
