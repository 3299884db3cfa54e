#include "equations/CQVZFavorite.h"

#include <algorithm>
#include <cmath>

#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp {

namespace {

constexpr std::string_view SectionPrefix = "QVZ_Favorites_";
constexpr std::string_view FavoriteKeyPrefix = "Favorite_";

std::string SectionName(int LineType) { return std::string(SectionPrefix) + std::to_string(LineType); }

std::string FavoriteKey(int Index) { return std::string(FavoriteKeyPrefix) + std::to_string(Index); }

std::string StorageName(const TDataStorage& AStorage) {
  return AStorage.FileName().empty() ? std::string("favourites") : "favourites file \"" + AStorage.FileName() + "\"";
}

// Which favourites 0..Count-1 of a section have at least one key stored ("Favorite_<i>_...").
std::vector<bool> StoredFavorites(const TDataStorage& AStorage, std::string_view Section, int Count) {
  std::vector<bool> stored(static_cast<std::size_t>(Count), false);
  TStringList keys;
  AStorage.ReadSection(Section, keys);
  for (const std::string& key : keys) {
    if (!StartsText(FavoriteKeyPrefix, key))
      continue;
    const std::size_t start = FavoriteKeyPrefix.size();
    const std::size_t end = key.find('_', start);
    if (end == std::string::npos)
      continue;
    const auto index = TryStrToInt(std::string_view(key).substr(start, end - start));
    if (index && *index >= 0 && *index < Count)
      stored[static_cast<std::size_t>(*index)] = true;
  }
  return stored;
}

} // namespace

// ---- TQVZFavorite ----

TQVZFavorite::TQVZFavorite(TLineType ALineType) : FLineType(ALineType) {
  FCategories.fill(TQVZModuleCategory::mcControlValve);
}

TQVZModuleCategory TQVZFavorite::GetModuleCategory(TModuleIndex Index) const { return FCategories[ModuleSlot(Index)]; }

void TQVZFavorite::SetModuleCategory(TModuleIndex Index, TQVZModuleCategory Value) { FCategories[ModuleSlot(Index)] = Value; }

double TQVZFavorite::GetOpeningDegree(TModuleIndex Index) const { return FOpeningDegrees[ModuleSlot(Index)]; }

void TQVZFavorite::SetOpeningDegree(TModuleIndex Index, double Value) { FOpeningDegrees[ModuleSlot(Index)] = Value; }

void TQVZFavorite::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  const std::string key(Key);
  AStorage.WriteString(Section, key + "_Name", FName);
  AStorage.WriteString(Section, key + "_TypeCode", FTypeCode);
  SaveLineType(FLineType, AStorage, Section, key + "_LineType");
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
    SaveQVZModuleCategory(GetModuleCategory(i), AStorage, Section, key + "_Category_" + std::to_string(i));
    AStorage.WriteDouble(Section, key + "_Opening_" + std::to_string(i), GetOpeningDegree(i));
  }
}

void TQVZFavorite::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const std::string key(Key);
  FName = AStorage.ReadString(Section, key + "_Name", "");
  FTypeCode = AStorage.ReadString(Section, key + "_TypeCode", "");
  LoadLineType(FLineType, AStorage, Section, key + "_LineType", TLineType::ltNone);
  for (int i = MinModuleIndex; i <= MaxModuleIndex; ++i) {
    LoadQVZModuleCategory(FCategories[ModuleSlot(i)], AStorage, Section, key + "_Category_" + std::to_string(i),
                          TQVZModuleCategory::mcControlValve);
    const std::string openingKey = key + "_Opening_" + std::to_string(i);
    const double opening = AStorage.ReadDouble(Section, openingKey, 1.0);
    if (!std::isfinite(opening))
      throw EDataStorageError("Damaged " + StorageName(AStorage) + ": \"" + openingKey + "\" in section \"" +
                              std::string(Section) + "\" is not a number");
    FOpeningDegrees[ModuleSlot(i)] = opening;
  }
}

// ---- TQVZLineFavoriteList ----

void TQVZLineFavoriteList::Clear() {
  for (auto& favorites : FFavorites)
    favorites.clear();
}

int TQVZLineFavoriteList::AddFavorite(TLineType LineType, std::unique_ptr<TQVZFavorite> Favorite) {
  if (!Favorite)
    throw EListError("An empty favourite cannot be added");
  auto& favorites = FFavorites[static_cast<std::size_t>(Ord(LineType))];
  favorites.push_back(std::move(Favorite));
  return static_cast<int>(favorites.size()) - 1;
}

bool TQVZLineFavoriteList::DeleteFavorite(TLineType LineType, const TQVZFavorite* Favorite) {
  auto& favorites = FFavorites[static_cast<std::size_t>(Ord(LineType))];
  const auto found =
      std::find_if(favorites.begin(), favorites.end(), [&](const auto& item) { return item.get() == Favorite; });
  if (found == favorites.end() || Favorite == nullptr)
    return false;
  favorites.erase(found);
  return true;
}

int TQVZLineFavoriteList::GetCount(TLineType LineType) const {
  return static_cast<int>(FFavorites[static_cast<std::size_t>(Ord(LineType))].size());
}

TQVZFavorite* TQVZLineFavoriteList::GetFavorite(TLineType LineType, int Index) const {
  const auto& favorites = FFavorites[static_cast<std::size_t>(Ord(LineType))];
  if (Index < 0 || Index >= static_cast<int>(favorites.size()))
    return nullptr;
  return favorites[static_cast<std::size_t>(Index)].get();
}

void TQVZLineFavoriteList::SaveToStorage(TDataStorage& AStorage) const {
  for (int n = 0; n < LineTypeCount; ++n) {
    const std::string section = SectionName(n);
    const auto& favorites = FFavorites[static_cast<std::size_t>(n)];
    AStorage.WriteInteger(section, "Count", static_cast<std::int32_t>(favorites.size()));
    for (std::size_t i = 0; i < favorites.size(); ++i)
      favorites[i]->SaveToStorage(AStorage, section, FavoriteKey(static_cast<int>(i)));
  }
}

void TQVZLineFavoriteList::LoadFromStorage(TDataStorage& AStorage) {
  TFavorites loaded;
  for (int n = 0; n < LineTypeCount; ++n) {
    const std::string section = SectionName(n);
    const std::int32_t count = AStorage.ReadInteger(section, "Count", 0);
    // Every favourite writes its keys; a count beyond them is a damaged number, not favourites
    // to be made up from defaults.
    bool consistent = count >= 0;
    if (consistent && count > 0) {
      TStringList keys;
      AStorage.ReadSection(section, keys);
      consistent = count < keys.Count();
      if (consistent) {
        const std::vector<bool> stored = StoredFavorites(AStorage, section, count);
        consistent = std::all_of(stored.begin(), stored.end(), [](bool present) { return present; });
      }
    }
    if (!consistent)
      throw EDataStorageError("Damaged " + StorageName(AStorage) + ": section \"" + section + "\" counts " +
                              std::to_string(count) + " favourites that it does not hold");
    auto& favorites = loaded[static_cast<std::size_t>(n)];
    for (int i = 0; i < count; ++i) {
      auto favorite = std::make_unique<TQVZFavorite>(static_cast<TLineType>(n));
      favorite->LoadFromStorage(AStorage, section, FavoriteKey(i));
      favorites.push_back(std::move(favorite));
    }
  }
  FFavorites = std::move(loaded);
}

void TQVZLineFavoriteList::LoadFromFile(const std::string& FileName) {
  TDataStorage storage(FileName, false, "");
  LoadFromStorage(storage);
}

void TQVZLineFavoriteList::SaveToFile(const std::string& FileName, const std::string& CreateVersion) const {
  // Filled in memory first: a store opened on the file would write whatever it holds when an
  // exception ends it, and a half-written list must never replace the user's favourites.
  TDataStorage storage(false, CreateVersion);
  SaveToStorage(storage);
  storage.UpdateFile();
  WriteFileAtomically(FileName, storage.SaveToBytes());
}

} // namespace fp
