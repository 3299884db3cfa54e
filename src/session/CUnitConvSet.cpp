/*
 * Keeps one unit choice per family as an index into that family's unit list, and moves these
 * choices between the live families, the unit-set file and a list of sets. The list holds the
 * three built-in sets at 0 to 2, then the user's own; only the latter are written, together with
 * the current index. Loading takes a snapshot of the file's bytes, which saving hands back as the
 * base of the merge. The two functions at the end read or change just the current index in the
 * file, without building a list.
 */
#include "session/CUnitConvSet.h"

#include <filesystem>
#include <iostream>

#include "model/CDataStorage.h"
#include "model/UUserInteraction.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"
#include "properties/UTranslate.h"
#include "session/USettingsFile.h"

namespace fp {

namespace {

constexpr std::string_view UnitSetsSection = "UnitSets";

// Per family in enumeration order: SI, International, American. "" takes the first unit. The
// flow coefficients are named by their description (their symbols are volume flows).
using TSymbols = std::array<std::string_view, NumUnitFamilies>;
// A row's position is its family's enumeration value, so a new or moved family needs the same
// change in all three rows. A row that is too short still compiles: its missing tail is empty
// text, which selects the first unit.
const std::array<TSymbols, 3> StandardSymbols{{
    {"", "K", "K", "Pa", "Pa", "K/m", "W", "W", "W", "kg/s", "m³/s", "W", "m", "m", "m", "m/s", "kg/m³",
     "m³/kg", "J/(kg·K)", "J/kg", "J/(kg·K)", "m³", "m²", "rpm", "kg", "J", "J", "W/K", "W/(m·K)", "Pa·s",
     "m²/s", "W/(m²·K)", "W/K", "Av", "W/W", "", "", "", "", "kg", "kg", "W", "g/(m²·s)"},
    {"", "°C", "K", "bar", "bar", "K/m", "kW", "kW", "kW", "kg/h", "m³/h", "kW", "mm", "m", "µm", "m/s",
     "kg/m³", "m³/kg", "kJ/(kg·K)", "kJ/kg", "kJ/(kg·K)", "L", "m²", "rpm", "kg", "kWh", "kWh", "kW/K",
     "W/(m·K)", "Pa·s", "m²/s", "W/(m²·K)", "kW/K", "Kv", "W/W", "", "", "", "", "g", "g", "W", "kg/(m²·s)"},
    {"", "°F", "°F", "psi", "psi", "°F/ft", "TR", "kBTU/h", "kBTU/h", "lb/min", "gal/min", "kW", "in", "ft", "in",
     "ft/s", "lb/ft³", "ft³/lb", "BTU/(lb·°F)", "BTU/lb", "BTU/(lb·°F)", "US gal", "ft²", "rpm", "lb", "kBTU",
     "kBTU", "kBTU/(h·°F)", "BTU/(h·ft·°F)", "lb/(ft·s)", "cSt", "BTU/(h·ft²·°F)", "kBTU/(h·°F)", "Cv",
     "BTU/(W·h)", "", "", "", "", "drop", "oz", "W", "lb/(ft²·s)"},
}};

// In the order of StandardSymbols; the names are only marked here and translated when a set is
// created.
constexpr std::array<std::string_view, 3> StandardNames{trNoop("SI"), trNoop("International"), trNoop("American")};

// Tries the symbol as written, then its translation. A miss also gives 0, so the caller cannot
// tell it from a real match on the first unit.
int IndexOfSymbol(const TUnitConvFamily& Family, std::string_view Symbol) {
  if (Symbol.empty())
    return 0;
  // The registry's symbols: a family may write them otherwise (psia for an absolute pressure).
  for (int i = 0; i < Family.NumUnits(); ++i)
    if ((!Family.Items(i).NoUnit() && Family.Items(i).UnitString(false) == Symbol) ||
        Family.Items(i).Description() == Symbol)
      return i;
  // A symbol that abbreviates words is registered in the user's language ("1/min" for "rpm").
  const std::string translated = tr(Symbol);
  // A separate pass, so that a literal match anywhere in the family wins over a translated one.
  for (int i = 0; i < Family.NumUnits(); ++i)
    if (!Family.Items(i).NoUnit() && Family.Items(i).UnitString(false) == translated)
      return i;
  return 0;
}

TUnitConvFamilyType FamilyAt(int Index) { return static_cast<TUnitConvFamilyType>(Index); }

// Number counts user sets only, from 0: the set at list index 3 is stored as "UnitSet_0".
std::string UserSection(int Number) { return "UnitSet_" + std::to_string(Number); }

} // namespace

void TUnitConvSet::ApplyToFamiles(TUnitFamilies& UnitFamilies) const {
  for (int i = 0; i < NumUnitFamilies; ++i)
    UnitFamilies.GetUnitConvFamily(FamilyAt(i)).SetSelectedUnitIdx(FSelectedUnits[static_cast<std::size_t>(i)]);
}

void TUnitConvSet::GetFromFamiles(const TUnitFamilies& UnitFamilies) {
  for (int i = 0; i < NumUnitFamilies; ++i)
    FSelectedUnits[static_cast<std::size_t>(i)] = UnitFamilies.GetUnitConvFamily(FamilyAt(i)).SelectedUnitIdx();
}

// Units are stored by position, not by symbol: "SelUnit_3" = 1 means the second unit of the fourth
// family. Reordering families or their units would change what existing files mean.
void TUnitConvSet::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  AStorage.WriteString(Section, "UnitSetName", FUnitSetName);
  for (int i = 0; i < NumUnitFamilies; ++i)
    AStorage.WriteInteger(Section, "SelUnit_" + std::to_string(i), FSelectedUnits[static_cast<std::size_t>(i)]);
}

// The built-in flag is not part of the storage, so a newly made set that is loaded here counts as
// a user set.
void TUnitConvSet::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  FUnitSetName = AStorage.ReadString(Section, "UnitSetName", "");
  for (int i = 0; i < NumUnitFamilies; ++i)
    FSelectedUnits[static_cast<std::size_t>(i)] = AStorage.ReadInteger(Section, "SelUnit_" + std::to_string(i), 0);
}

// A Kind outside 0 to 2 raises std::out_of_range, negative ones too, since the cast makes them
// huge.
const std::array<std::string_view, NumUnitFamilies>& StandardUnitSymbols(int Kind) {
  return StandardSymbols.at(static_cast<std::size_t>(Kind));
}

std::unique_ptr<TUnitConvSet> CreateStandardUnitSet(const TUnitFamilies& UnitFamilies, int Kind) {
  const TSymbols& symbols = StandardUnitSymbols(Kind);
  auto set = std::make_unique<TUnitConvSet>();
  set->SetUnitSetName(tr(StandardNames.at(static_cast<std::size_t>(Kind))));
  // This flag is what keeps the set out of Delete, RemoveUserSets and the saved file.
  set->SetStandardSet(true);
  for (int i = 0; i < NumUnitFamilies; ++i)
    set->SetSelectedUnit(FamilyAt(i), IndexOfSymbol(UnitFamilies.GetUnitConvFamily(FamilyAt(i)),
                                                    symbols[static_cast<std::size_t>(i)]));
  return set;
}

TUnitConvSetList::TUnitConvSetList(TUnitFamilies& UnitFamilies, std::string UnitSetsFile, std::string BuildVersion,
                                   int SelectedUnitSet, bool SettingsFolderWritable)
    : FUnitFamilies(UnitFamilies), FUnitSetsFile(std::move(UnitSetsFile)), FBuildVersion(std::move(BuildVersion)),
      FSettingsFolderWritable(SettingsFolderWritable) {
  // Built-in sets go in before the file is read, because a stored current index counts them and is
  // checked against the full list.
  for (int kind = 0; kind < 3; ++kind)
    FItems.push_back(CreateStandardUnitSet(UnitFamilies, kind));
  if (FSettingsFolderWritable)
    LoadFromFile(SelectedUnitSet);
}

TUnitConvSetList::~TUnitConvSetList() {
  if (!FSettingsFolderWritable)
    return;
  // An exception leaving a destructor would end the program, so a failed save is only logged.
  try {
    SaveToFile();
  } catch (const std::exception& e) {
    std::clog << "The unit sets could not be saved: " << e.what() << '\n';
  }
}

TUnitConvSet& TUnitConvSetList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Unit set index out of bounds (" + std::to_string(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

// Takes ownership and appends, so the built-in sets keep 0 to 2. The new set does not become
// current.
int TUnitConvSetList::Add(std::unique_ptr<TUnitConvSet> ASet) {
  FItems.push_back(std::move(ASet));
  return Count() - 1;
}

void TUnitConvSetList::Delete(int Index) {
  // Items also does the range check, before anything is erased.
  if (Items(Index).StandardSet())
    throw EListError("A built-in unit set cannot be deleted");
  FItems.erase(FItems.begin() + Index);
  if (FCurrentUnitSetIdx >= Count())
    FCurrentUnitSetIdx = 0;
}

void TUnitConvSetList::SetCurrentUnitSetIdx(int Value) {
  // Comes first because Items raises for a bad index, which then leaves the current index as it
  // was.
  Items(Value).ApplyToFamiles(FUnitFamilies);
  FCurrentUnitSetIdx = Value;
}

// Leaves the current index alone; LoadFromFile sets and checks it afterwards.
void TUnitConvSetList::RemoveUserSets() {
  std::erase_if(FItems, [](const std::unique_ptr<TUnitConvSet>& set) { return !set->StandardSet(); });
}

void TUnitConvSetList::LoadFromFile(int SelectedUnitSet) {
  RemoveUserSets();
  bool loaded = false;
  {
    const TSettingsFile read = ReadSettingsFile(FUnitSetsFile, FBuildVersion);
    TDataStorage& storage = *read.Storage;
    loaded = read.Damage.empty();
    // The base for the next SaveToFile; empty after damage, as nothing in that file can be merged.
    FFileBase = loaded ? storage.SaveToBytes() : std::string();
    if (loaded) {
      // Can point at a user set not yet read, so its range is checked only after the loop.
      FCurrentUnitSetIdx = storage.ReadInteger(UnitSetsSection, "CurrentUnitSet", SelectedUnitSet);
      const int count = storage.ReadInteger(UnitSetsSection, "NumUnitSets", 0);
      // Every set written has its section: a count beyond them is damage, not sets to make.
      for (int i = 0; i < count && storage.SectionExists(UserSection(i)); ++i) {
        auto set = std::make_unique<TUnitConvSet>();
        set->LoadFromStorage(storage, UserSection(i));
        FItems.push_back(std::move(set));
      }
    }
  }
  if (!loaded) {
    // A damaged file must not keep the program from starting, nor be overwritten unseen: it is
    // kept beside for whoever wants to mend it, and the built-in sets serve.
    FCurrentUnitSetIdx = SelectedUnitSet;
    // When the file could not be set aside, the message names its original path.
    const std::string where = SetFileAside(FUnitSetsFile).value_or(FUnitSetsFile);
    UserInteraction().Notify(TMessageKind::mkWarning, tr("Unit sets"),
                             tr("The file of unit sets is damaged and was set aside; the built-in unit sets "
                                "are used:") +
                                 "\n" + where);
  }
  // With CurrentUnitSet = 4 and two user sets read, Count() is 5 and the index holds. If
  // "UnitSet_1" is absent, the loop stops after one set, Count() is 4 and the index becomes 0.
  if (FCurrentUnitSetIdx < 0 || FCurrentUnitSetIdx >= Count())
    FCurrentUnitSetIdx = 0;
  CurrentUnitSet().ApplyToFamiles(FUnitFamilies);
}

void TUnitConvSetList::SaveToFile() const {
  TDataStorage storage(false, FBuildVersion);
  int number = 0;
  // Numbers user sets afresh without gaps, as loading stops at the first absent section.
  for (const auto& set : FItems)
    if (!set->StandardSet())
      set->SaveToStorage(storage, UserSection(number++));
  storage.WriteInteger(UnitSetsSection, "CurrentUnitSet", FCurrentUnitSetIdx);
  storage.WriteInteger(UnitSetsSection, "NumUnitSets", number);
  // If the write raises, the old base stays in place for the next attempt.
  FFileBase = WriteSettingsMerged(FUnitSetsFile, FBuildVersion, FFileBase, storage);
}

std::optional<int> StoredBuiltInUnitSet(const std::string& UnitSetsFile, const std::string& BuildVersion) {
  const TSettingsFile read = ReadSettingsFile(UnitSetsFile, BuildVersion);
  if (!read.Damage.empty() || !read.Storage->ValueExists(UnitSetsSection, "CurrentUnitSet"))
    return std::nullopt;
  const int index = read.Storage->ReadInteger(UnitSetsSection, "CurrentUnitSet", -1);
  // From 3 upwards the index means a user set, which has no fixed meaning outside its file.
  if (index < 0 || index > 2)
    return std::nullopt;
  return index;
}

void StoreCurrentUnitSet(const std::string& UnitSetsFile, const std::string& BuildVersion, int UnitSet) {
  const TSettingsFile read = ReadSettingsFile(UnitSetsFile, BuildVersion);
  if (!read.Damage.empty() || !read.Storage->ValueExists(UnitSetsSection, "CurrentUnitSet"))
    return;
  // The same bytes serve as merge base and as starting content, so the current index is the only
  // difference and the user sets are carried over.
  const std::string base = read.Storage->SaveToBytes();
  TDataStorage storage(false, BuildVersion);
  storage.LoadFromBytes(base);
  storage.WriteInteger(UnitSetsSection, "CurrentUnitSet", UnitSet);
  WriteSettingsMerged(UnitSetsFile, BuildVersion, base, storage);
}

} // namespace fp
