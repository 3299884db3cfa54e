// A valve-station favourites file as another engineer or an older build left it: it is refused
// whole with EDataStorageError and the favourites in use stay as they were, or it is taken in and
// saved into a file that the next reading takes back unchanged.

#include <gtest/gtest.h>

#include <memory>

#include "FuzzTargets.h"
#include "common/TestSupport.h"
#include "equations/CQVZFavorite.h"
#include "equations/StationTestCatalogue.h"
#include "model/CDataStorage.h"

namespace fp::fuzz {

namespace {

constexpr const char* CreateVersion = "2.0.0.500";

// The favourites as their file holds them.
std::string Saved(const TQVZLineFavoriteList& List) {
  TDataStorage storage(false, CreateVersion);
  List.SaveToStorage(storage);
  storage.UpdateFile();
  return storage.SaveToBytes();
}

// An engineer's favourites: two stations for liquid lines and one for suction lines, with their
// module categories and opening degrees.
void AddFavorites(TQVZLineFavoriteList& List) {
  struct TKept {
    TLineType LineType;
    const char* Name;
    std::string Code;
    TQVZModuleCategory Expansion;
    double Opening;
  } const kept[] = {
      {TLineType::ltLiquidLine, "Kühlraum 3, Flüssigkeit", test::SixModuleCode(20, "SXFEEXOXMASX"),
       TQVZModuleCategory::mcExpansionElectronic, 0.45},
      {TLineType::ltLiquidLine, "Plate freezer feed", test::SixModuleCode(25, "SXFEG1OXMASX", "32D"),
       TQVZModuleCategory::mcControlValve, 0.8},
      {TLineType::ltSuctionLine, "Suction, pump separator", "QVZ-25-4-32DSXFEEXSXXXXX49XX",
       TQVZModuleCategory::mcSolenoidValve, 1.0},
  };
  for (const TKept& k : kept) {
    auto favorite = std::make_unique<TQVZFavorite>(k.LineType);
    favorite->SetName(k.Name);
    favorite->SetTypeCode(k.Code);
    favorite->SetModuleCategory(3, k.Expansion);
    favorite->SetOpeningDegree(3, k.Opening);
    List.AddFavorite(k.LineType, std::move(favorite));
  }
}

} // namespace

std::string PrepareFavorites() { return {}; }

void RunFavorites(std::string_view Input) {
  const std::string file = ScratchFolder() + "/input" + std::string(QVZFavoritesFileExtension);
  test::WriteFileBytes(file, std::string(Input));
  TQVZLineFavoriteList list;
  AddFavorites(list);
  const std::string before = Saved(list);
  try {
    list.LoadFromFile(file);
  } catch (const EDataStorageError& refusal) {
    EXPECT_FALSE(std::string(refusal.what()).empty());
    EXPECT_TRUE(Saved(list) == before) << "a refused file changed the favourites in use: " << refusal.what();
    return;
  }

  // What was taken in is saved whole: read again, it saves to the very same file.
  const std::string saved = Saved(list);
  TDataStorage storage(false, CreateVersion);
  ASSERT_TRUE(storage.LoadFromBytes(saved)) << "the saved favourites cannot be read: " << storage.LastLoadError();
  TQVZLineFavoriteList again;
  try {
    again.LoadFromStorage(storage);
  } catch (const EDataStorageError& refusal) {
    ADD_FAILURE() << "the saved favourites are refused: " << refusal.what();
    return;
  }
  EXPECT_TRUE(Saved(again) == saved) << "the favourites change when saved and read again";
}

std::vector<TSeed> FavoritesSeeds() {
  TQVZLineFavoriteList list;
  std::vector<TSeed> seeds{{"none", Saved(list)}};
  AddFavorites(list);
  seeds.push_back({"three-stations", Saved(list)});
  return seeds;
}

} // namespace fp::fuzz
