#pragma once
// Valve-station favourites: named station configurations (type code, and per position the module
// category and opening degree) that an engineer keeps for a line type and places again with one
// choice. The session keeps them in the favourites file, a storage file of its own.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "equations/CQVZHouseAndModule.h"
#include "equations/CTypeCode.h"
#include "model/CDataStorage.h"
#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"

namespace fp {

// The extension of the favourites file.
inline constexpr std::string_view QVZFavoritesFileExtension = ".qvzfav";

// Opening degree (fraction 0..1) per module position.
using TQVZOpeningDegrees = std::array<double, MaxModuleIndex>;

class TQVZFavorite {
public:
  // For ALineType: no name, no type code, every position a control valve opened 0.
  explicit TQVZFavorite(TLineType ALineType);

  // Position Index (1..6); raise EListError outside.
  TQVZModuleCategory GetModuleCategory(TModuleIndex Index) const;
  void SetModuleCategory(TModuleIndex Index, TQVZModuleCategory Value);
  double GetOpeningDegree(TModuleIndex Index) const;
  void SetOpeningDegree(TModuleIndex Index, double Value);

  // Keys in Section: Key + "_Name", "_TypeCode", "_LineType" (by name), and for positions 1..6
  // "_Category_" + i (by name) and "_Opening_" + i.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // The same keys; absent ones give empty texts, no line type, the control valve and opening
  // degree 1. An opening degree that is not a finite number marks a damaged file: raises
  // EDataStorageError.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  const std::string& TypeCode() const { return FTypeCode; }
  void SetTypeCode(std::string Value) { FTypeCode = std::move(Value); }
  TLineType LineType() const { return FLineType; }
  void SetLineType(TLineType Value) { FLineType = Value; }
  const std::string& Name() const { return FName; }
  void SetName(std::string Value) { FName = std::move(Value); }

private:
  std::string FTypeCode;
  std::array<TQVZModuleCategory, MaxModuleIndex> FCategories;
  TQVZOpeningDegrees FOpeningDegrees{};
  TLineType FLineType;
  std::string FName;
};

// The favourites of every line type, each line type's in the order they were added.
class TQVZLineFavoriteList {
public:
  TQVZLineFavoriteList() = default;
  TQVZLineFavoriteList(const TQVZLineFavoriteList&) = delete;
  TQVZLineFavoriteList& operator=(const TQVZLineFavoriteList&) = delete;

  void Clear();
  // Appends Favorite to LineType's favourites and returns its index; an empty pointer raises
  // EListError.
  int AddFavorite(TLineType LineType, std::unique_ptr<TQVZFavorite> Favorite);
  // Removes and frees that favourite; false when it is not one of LineType's.
  bool DeleteFavorite(TLineType LineType, const TQVZFavorite* Favorite);
  int GetCount(TLineType LineType) const;
  // Nothing for an index outside the line type's favourites.
  TQVZFavorite* GetFavorite(TLineType LineType, int Index) const;

  // For every line type n, also those without favourites: section "QVZ_Favorites_" + n with
  // "Count" and favourite i under Key "Favorite_" + i.
  void SaveToStorage(TDataStorage& AStorage) const;
  // Replaces the favourites with those of the store. A count that is negative or names
  // favourites the section does not hold marks a damaged file: raises EDataStorageError naming
  // the file and the section, and the favourites stay as they were.
  void LoadFromStorage(TDataStorage& AStorage);

  // Reads a favourites file; a missing file gives no favourites. A damaged or cut-short file
  // raises EDataStorageError and the favourites stay as they were.
  void LoadFromFile(const std::string& FileName);
  // Writes a favourites file. The old file is replaced only once the new one is complete on
  // disk; a failure raises EFileWriteError and leaves the old file as it was.
  void SaveToFile(const std::string& FileName, const std::string& CreateVersion) const;

private:
  using TFavorites = std::array<std::vector<std::unique_ptr<TQVZFavorite>>, LineTypeCount>;
  TFavorites FFavorites;
};

} // namespace fp
