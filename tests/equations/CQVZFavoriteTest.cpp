#include "equations/CQVZFavorite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

using enum TQVZModuleCategory;
using enum TLineType;

constexpr const char* Reference = "QVZ-20-6-25SSXFEEXOXMASX65XX";

std::unique_ptr<TQVZFavorite> Favorite(TLineType Line, const char* Name, const char* TypeCode,
                                       std::array<TQVZModuleCategory, 6> Categories,
                                       std::array<double, 6> Openings) {
  auto favorite = std::make_unique<TQVZFavorite>(Line);
  favorite->SetName(Name);
  favorite->SetTypeCode(TypeCode);
  for (int i = 1; i <= 6; ++i) {
    favorite->SetModuleCategory(i, Categories[static_cast<std::size_t>(i - 1)]);
    favorite->SetOpeningDegree(i, Openings[static_cast<std::size_t>(i - 1)]);
  }
  return favorite;
}

// Two favourites of the liquid line and one of the transcritical bypass line.
void FillSample(TQVZLineFavoriteList& List) {
  List.AddFavorite(ltLiquidLine, Favorite(ltLiquidLine, "Evaporator 1 feed", Reference,
                                          {mcStopValve, mcFilterStrainer, mcSolenoidValve, mcManualOpening,
                                           mcExpansionElectronic, mcStopValve},
                                          {1, 1, 1, 0.5, 0.35, 1}));
  List.AddFavorite(ltLiquidLine, Favorite(ltLiquidLine, "Plate freezer", "QVZ-25-4-32DSXFEEXSXXXXX2XXX",
                                          {mcStopValve, mcFilterStrainer, mcSolenoidValve, mcStopValve,
                                           mcBlindCover, mcBlindCover},
                                          {1, 0.9, 0.8, 0.7, 0, 0}));
  List.AddFavorite(ltTCBypassLine, Favorite(ltTCBypassLine, "Flash gas", "QVZ-20-4-20DSXFEMASXXXXX2XXX",
                                            {mcStopValve, mcFilterStrainer, mcControlValve, mcStopValve,
                                             mcControlValve, mcControlValve},
                                            {1, 1, 0.7, 1, 0, 0}));
}

void ExpectSameFavorites(const TQVZLineFavoriteList& Actual, const TQVZLineFavoriteList& Expected) {
  for (int n = 0; n < LineTypeCount; ++n) {
    const auto line = static_cast<TLineType>(n);
    ASSERT_EQ(Actual.GetCount(line), Expected.GetCount(line)) << EnumName(line);
    for (int i = 0; i < Expected.GetCount(line); ++i) {
      SCOPED_TRACE(EnumName(line) + " #" + std::to_string(i));
      const TQVZFavorite& a = *Actual.GetFavorite(line, i);
      const TQVZFavorite& e = *Expected.GetFavorite(line, i);
      EXPECT_EQ(a.Name(), e.Name());
      EXPECT_EQ(a.TypeCode(), e.TypeCode());
      EXPECT_EQ(a.LineType(), e.LineType());
      for (int pos = 1; pos <= 6; ++pos) {
        EXPECT_EQ(a.GetModuleCategory(pos), e.GetModuleCategory(pos)) << pos;
        EXPECT_EQ(a.GetOpeningDegree(pos), e.GetOpeningDegree(pos)) << pos;
      }
    }
  }
}

int TotalCount(const TQVZLineFavoriteList& List) {
  int total = 0;
  for (int n = 0; n < LineTypeCount; ++n)
    total += List.GetCount(static_cast<TLineType>(n));
  return total;
}

TEST(QVZFavorite, NewFavoriteHasControlValvesOpenedZero) {
  const TQVZFavorite favorite(ltHotgasBypassLine);
  EXPECT_EQ(favorite.LineType(), ltHotgasBypassLine);
  EXPECT_EQ(favorite.Name(), "");
  EXPECT_EQ(favorite.TypeCode(), "");
  for (int pos = 1; pos <= 6; ++pos) {
    EXPECT_EQ(favorite.GetModuleCategory(pos), mcControlValve);
    EXPECT_EQ(favorite.GetOpeningDegree(pos), 0.0);
  }
}

TEST(QVZFavorite, PositionsOutsideOneToSixAreRefused) {
  TQVZFavorite favorite(ltLiquidLine);
  for (int pos : {0, 7, -3}) {
    SCOPED_TRACE(pos);
    EXPECT_THROW(favorite.GetModuleCategory(pos), EListError);
    EXPECT_THROW(favorite.SetModuleCategory(pos, mcStopValve), EListError);
    EXPECT_THROW(favorite.GetOpeningDegree(pos), EListError);
    EXPECT_THROW(favorite.SetOpeningDegree(pos, 0.5), EListError);
  }
}

TEST(QVZFavorite, KeysAreNamedAfterTheFavoriteAndStoreEnumerationsByName) {
  TQVZLineFavoriteList list;
  FillSample(list);
  TDataStorage storage(false, "");
  list.SaveToStorage(storage);
  const char* section = "QVZ_Favorites_3";  // ltLiquidLine
  EXPECT_EQ(storage.ReadInteger(section, "Count", -1), 2);
  EXPECT_EQ(storage.ReadString(section, "Favorite_1_Name", ""), "Plate freezer");
  EXPECT_EQ(storage.ReadString(section, "Favorite_1_TypeCode", ""), "QVZ-25-4-32DSXFEEXSXXXXX2XXX");
  EXPECT_EQ(storage.ReadString(section, "Favorite_1_LineType_str", ""), "ltLiquidLine");
  EXPECT_EQ(storage.ReadString(section, "Favorite_0_Category_5_str", ""), "mcExpansionElectronic");
  EXPECT_EQ(storage.ReadDouble(section, "Favorite_0_Opening_5", -1), 0.35);
  EXPECT_EQ(storage.ReadInteger("QVZ_Favorites_17", "Count", -1), 1);  // ltTCBypassLine
}

TEST(QVZFavorite, EmptyListWritesEveryLineTypeWithCountZero) {
  const TQVZLineFavoriteList empty;
  TDataStorage storage(false, "");
  empty.SaveToStorage(storage);
  TStringList sections;
  storage.ReadSections(sections);
  ASSERT_EQ(sections.Count(), 39);
  for (int n = 0; n < 39; ++n) {
    const std::string section = "QVZ_Favorites_" + std::to_string(n);
    EXPECT_EQ(sections[n], section);
    TStringList keys;
    storage.ReadSection(section, keys);
    EXPECT_EQ(keys.Items(), std::vector<std::string>{"Count"}) << section;
    EXPECT_EQ(storage.ReadInteger(section, "Count", -1), 0) << section;
  }

  TQVZLineFavoriteList list;
  FillSample(list);
  list.LoadFromStorage(storage);
  EXPECT_EQ(TotalCount(list), 0);
}

TEST(QVZFavorite, FavoritesComeBackFromTheFileInOrder) {
  test::TempDir dir;
  const std::string file = (dir / "favorites.qvzfav").string();
  TQVZLineFavoriteList saved;
  FillSample(saved);
  saved.SaveToFile(file, "2.0.1");

  TQVZLineFavoriteList loaded;
  loaded.AddFavorite(ltSuctionLine, Favorite(ltSuctionLine, "replaced", "", {}, {}));
  loaded.LoadFromFile(file);
  ASSERT_NO_FATAL_FAILURE(ExpectSameFavorites(loaded, saved));
  EXPECT_EQ(loaded.GetFavorite(ltLiquidLine, 1)->Name(), "Plate freezer");

  // A missing file holds no favourites.
  loaded.LoadFromFile((dir / "none.qvzfav").string());
  EXPECT_EQ(TotalCount(loaded), 0);
}

TEST(QVZFavorite, AbsentKeysLoadDefaultsAndTheStoredLineTypeIsKept) {
  TDataStorage storage(false, "");
  storage.WriteInteger("QVZ_Favorites_3", "Count", 2);
  storage.WriteString("QVZ_Favorites_3", "Favorite_0_Name", "Written by an older build");
  storage.WriteString("QVZ_Favorites_3", "Favorite_1_Name", "Filed under the suction line");
  storage.WriteString("QVZ_Favorites_3", "Favorite_1_LineType_str", "ltSuctionLine");
  storage.WriteString("QVZ_Favorites_3", "Favorite_1_Category_2_str", "mcFilterStrainer");

  TQVZLineFavoriteList list;
  list.LoadFromStorage(storage);
  ASSERT_EQ(list.GetCount(ltLiquidLine), 2);
  const TQVZFavorite& old = *list.GetFavorite(ltLiquidLine, 0);
  EXPECT_EQ(old.Name(), "Written by an older build");
  EXPECT_EQ(old.TypeCode(), "");
  EXPECT_EQ(old.LineType(), ltNone);
  for (int pos = 1; pos <= 6; ++pos) {
    EXPECT_EQ(old.GetModuleCategory(pos), mcControlValve);
    EXPECT_EQ(old.GetOpeningDegree(pos), 1.0);
  }
  const TQVZFavorite& other = *list.GetFavorite(ltLiquidLine, 1);
  EXPECT_EQ(other.LineType(), ltSuctionLine);
  EXPECT_EQ(other.GetModuleCategory(2), mcFilterStrainer);
  EXPECT_EQ(list.GetCount(ltSuctionLine), 0);
}

TEST(QVZFavorite, DamagedContentIsRefusedAndTheFavoritesStay) {
  struct Case {
    const char* Why;
    std::function<void(TDataStorage&)> Damage;
  };
  const Case cases[] = {
      {"negative count", [](TDataStorage& S) { S.WriteInteger("QVZ_Favorites_3", "Count", -1); }},
      {"count beyond the stored favourites", [](TDataStorage& S) { S.WriteInteger("QVZ_Favorites_3", "Count", 3); }},
      {"absurd count", [](TDataStorage& S) { S.WriteInteger("QVZ_Favorites_0", "Count", 100000000); }},
      {"a counted favourite is missing",
       [](TDataStorage& S) {
         TStringList keys;
         S.ReadSection("QVZ_Favorites_3", keys);
         for (const std::string& key : keys)
           if (key.starts_with("Favorite_0_"))
             S.DeleteKey("QVZ_Favorites_3", key);
       }},
      {"opening degree not a number",
       [](TDataStorage& S) {
         S.WriteDouble("QVZ_Favorites_17", "Favorite_0_Opening_3", std::numeric_limits<double>::quiet_NaN());
       }},
      {"infinite opening degree",
       [](TDataStorage& S) {
         S.WriteDouble("QVZ_Favorites_3", "Favorite_1_Opening_1", std::numeric_limits<double>::infinity());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    TQVZLineFavoriteList source;
    FillSample(source);
    TDataStorage storage(false, "");
    source.SaveToStorage(storage);
    c.Damage(storage);

    TQVZLineFavoriteList list;
    list.AddFavorite(ltSuctionLine, Favorite(ltSuctionLine, "kept", Reference, {}, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5}));
    EXPECT_THROW(list.LoadFromStorage(storage), EDataStorageError);
    ASSERT_EQ(TotalCount(list), 1);
    ASSERT_NE(list.GetFavorite(ltSuctionLine, 0), nullptr);
    EXPECT_EQ(list.GetFavorite(ltSuctionLine, 0)->Name(), "kept");
  }
}

TEST(QVZFavorite, CutShortFileIsRefusedAndTheFavoritesStay) {
  test::TempDir dir;
  const std::string file = (dir / "favorites.qvzfav").string();
  TQVZLineFavoriteList saved;
  FillSample(saved);
  saved.SaveToFile(file, "2.0.1");
  const std::string bytes = test::ReadFileBytes(file);
  ASSERT_GT(bytes.size(), 100u);

  TQVZLineFavoriteList list;
  FillSample(list);
  // Every cut near the start (file header and counts) and near the end, and every 37th between,
  // so that cuts fall inside counts, numbers and names alike.
  for (std::size_t length = 0; length < bytes.size(); length += (length < 16 || length + 16 >= bytes.size()) ? 1 : 37) {
    test::WriteFileBytes(file, bytes.substr(0, length));
    EXPECT_THROW(list.LoadFromFile(file), EDataStorageError) << "cut at " << length;
  }
  ASSERT_NO_FATAL_FAILURE(ExpectSameFavorites(list, saved));
}

TEST(QVZFavorite, FailedSaveKeepsThePreviousFile) {
  test::TempDir dir;
  const std::string file = (dir / "favorites.qvzfav").string();
  TQVZLineFavoriteList first;
  FillSample(first);
  first.SaveToFile(file, "2.0.1");
  const std::string before = test::ReadFileBytes(file);

  TQVZLineFavoriteList emptied;
  SetRenameHookForTests([](const std::string&, const std::string&) { return false; });
  EXPECT_THROW(emptied.SaveToFile(file, "2.0.1"), EFileWriteError);
  SetRenameHookForTests({});
  EXPECT_EQ(test::ReadFileBytes(file), before);

  TQVZLineFavoriteList loaded;
  loaded.LoadFromFile(file);
  ASSERT_NO_FATAL_FAILURE(ExpectSameFavorites(loaded, first));
}

TEST(QVZFavorite, ListAddsDeletesAndIndexesPerLineType) {
  TQVZLineFavoriteList list;
  EXPECT_EQ(list.GetCount(ltLiquidLine), 0);
  EXPECT_EQ(list.GetFavorite(ltLiquidLine, 0), nullptr);
  EXPECT_THROW(list.AddFavorite(ltLiquidLine, nullptr), EListError);

  std::vector<const TQVZFavorite*> added;
  for (const char* name : {"a", "b", "c"}) {
    auto favorite = Favorite(ltLiquidLine, name, Reference, {}, {});
    added.push_back(favorite.get());
    EXPECT_EQ(list.AddFavorite(ltLiquidLine, std::move(favorite)), static_cast<int>(added.size()) - 1);
  }
  EXPECT_EQ(list.GetCount(ltLiquidLine), 3);
  EXPECT_EQ(list.GetFavorite(ltLiquidLine, 3), nullptr);
  EXPECT_EQ(list.GetFavorite(ltLiquidLine, -1), nullptr);

  EXPECT_FALSE(list.DeleteFavorite(ltSuctionLine, added[1]));  // not one of the suction line's
  EXPECT_FALSE(list.DeleteFavorite(ltLiquidLine, nullptr));
  EXPECT_TRUE(list.DeleteFavorite(ltLiquidLine, added[1]));
  ASSERT_EQ(list.GetCount(ltLiquidLine), 2);
  EXPECT_EQ(list.GetFavorite(ltLiquidLine, 0)->Name(), "a");
  EXPECT_EQ(list.GetFavorite(ltLiquidLine, 1)->Name(), "c");

  list.Clear();
  EXPECT_EQ(TotalCount(list), 0);
}

} // namespace
} // namespace fp
