#pragma once
// Unit sets: for each unit family the unit in which its values are shown. Three sets are built
// in ("SI", "International", "American"); the user's own sets are kept in the unit-set file of
// the settings folder, together with the index of the current set, which is applied to the
// unit families.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/CUnitFamily.h"

namespace fp {

class TDataStorage;

inline constexpr int NumUnitFamilies = static_cast<int>(TUnitConvFamilyType::ufMassFlux) + 1;

class TUnitConvSet {
public:
  TUnitConvSet() = default;
  virtual ~TUnitConvSet() = default;

  // Gives every family the set's unit; a family ignores an index outside its units.
  void ApplyToFamiles(TUnitFamilies& UnitFamilies) const;
  void GetFromFamiles(const TUnitFamilies& UnitFamilies);
  int GetSelectedUnit(TUnitConvFamilyType Family) const { return FSelectedUnits[Index(Family)]; }
  void SetSelectedUnit(TUnitConvFamilyType Family, int UnitIdx) { FSelectedUnits[Index(Family)] = UnitIdx; }

  // "UnitSetName" and "SelUnit_<family index>" in Section (an absent unit gives 0).
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);

  const std::string& UnitSetName() const { return FUnitSetName; }
  void SetUnitSetName(const std::string& Value) { FUnitSetName = Value; }
  bool StandardSet() const { return FStandardSet; }
  void SetStandardSet(bool Value) { FStandardSet = Value; }

private:
  static std::size_t Index(TUnitConvFamilyType Family) { return static_cast<std::size_t>(Family); }

  std::array<int, NumUnitFamilies> FSelectedUnits{};
  std::string FUnitSetName;
  bool FStandardSet = false;
};

// The built-in set of that kind (0 SI, 1 International, 2 American), its units looked up by
// symbol in UnitFamilies; a symbol a family does not hold gives the family's first unit.
std::unique_ptr<TUnitConvSet> CreateStandardUnitSet(const TUnitFamilies& UnitFamilies, int Kind);
// The unit symbols of a built-in set per family, "" where the family's first unit is meant
// (so that a test can show every symbol is one the families know).
const std::array<std::string_view, NumUnitFamilies>& StandardUnitSymbols(int Kind);

class TUnitConvSetList {
public:
  // The three built-in sets, International current. When the settings folder is writable the
  // file is read: its user sets follow the built-in ones and its current set, by default
  // SelectedUnitSet (the first-start choice), is applied to the families. A damaged file is set
  // aside as "<file>.damaged" with a warning and the built-in sets are used.
  TUnitConvSetList(TUnitFamilies& UnitFamilies, std::string UnitSetsFile, std::string BuildVersion,
                   int SelectedUnitSet, bool SettingsFolderWritable);
  // Saves when the settings folder is writable; a failed save is logged.
  ~TUnitConvSetList();
  TUnitConvSetList(const TUnitConvSetList&) = delete;
  TUnitConvSetList& operator=(const TUnitConvSetList&) = delete;

  // Writes the user sets and the current index through a temporary file and a rename, so that
  // a failed save leaves the previous file; raises EFileWriteError. What another window wrote
  // since this list read or wrote the file stays, unless this list changed it too.
  void SaveToFile() const;
  void LoadFromFile(int SelectedUnitSet);

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside the list.
  TUnitConvSet& Items(int Index) const;
  int Add(std::unique_ptr<TUnitConvSet> ASet);
  // Removes a user set; built-in sets stay (EListError).
  void Delete(int Index);

  int CurrentUnitSetIdx() const { return FCurrentUnitSetIdx; }
  // Makes the set at Value current and applies it to the families (EListError outside the list).
  void SetCurrentUnitSetIdx(int Value);
  // The set at the current index; raises EListError when the index is out of range.
  TUnitConvSet& CurrentUnitSet() const { return Items(FCurrentUnitSetIdx); }
  const std::string& UnitSetsFile() const { return FUnitSetsFile; }

private:
  void RemoveUserSets();

  std::vector<std::unique_ptr<TUnitConvSet>> FItems;
  TUnitFamilies& FUnitFamilies;
  std::string FUnitSetsFile;
  std::string FBuildVersion;
  // The file as this list last read or wrote it.
  mutable std::string FFileBase;
  bool FSettingsFolderWritable;
  int FCurrentUnitSetIdx = 1;
};

// The set the unit-set file UnitSetsFile makes current at the next start, when it names one of the
// three built-in sets (0 SI, 1 International, 2 American); none for a missing or damaged file and
// for a set of the user's own.
std::optional<int> StoredBuiltInUnitSet(const std::string& UnitSetsFile, const std::string& BuildVersion);
// Makes the built-in set UnitSet current in the unit-set file, when there is a sound one: the choice
// of a welcome holds over what the file chose before. Raises EFileWriteError.
void StoreCurrentUnitSet(const std::string& UnitSetsFile, const std::string& BuildVersion, int UnitSet);

} // namespace fp
