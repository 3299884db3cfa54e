/*
 * Writes small SQLite files, loads them into a TPictureDatabase and checks what its public fields
 * then hold. Most tests follow one path: rows go in through the program's schema, the file is
 * loaded, and picture lists, indexes and names are compared with the rows. An index points into a
 * picture list, and -1 stands for no picture. The family look-up test works on the process-wide
 * instance instead and resets it before and after, while the last test reads the database that the
 * build writes.
 */
#include "session/CPictureDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/UExceptions.h"
#include "properties/UTranslate.h"
#include "session/CFamilyList.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// A picture database with the tables of the program's own (data/PictureDB/schema.sql) and the
// rows that SQL inserts. Blobs are short byte strings: the reader keeps them undecoded.
fs::path MakePictureDB(const test::TempDir& Root, const std::string& Rows) {
  const fs::path file = Root / "PictureDB.db3";
  TSQLiteConnectionHandler db(file.string(), true, "");
  // The schema has to come before the rows, because the inserts need its tables. One ExecSQL call
  // runs both. The handler is local, so it is gone before the caller loads the returned file.
  db.AddSQL(test::ReadFileBytes(test::SourceFolder() / "data" / "PictureDB" / "schema.sql"));
  db.AddSQL(Rows);
  db.ExecSQL();
  return file;
}

// Makes a blob comparable with a literal: x'4531' holds the bytes 0x45 and 0x31 and reads "E1".
std::string Text(const TBytes& Bytes) { return std::string(Bytes.begin(), Bytes.end()); }

TEST(PictureDatabase, MissingFileLeavesEverythingEmpty) {
  test::TempDir root;
  TPictureDatabase db;
  // Nothing has been written to the fresh folder, so the path names no file. Loading it must
  // return quietly, unlike a file that exists but cannot be read, which raises.
  db.LoadPictureDatabase((root / "PictureDB.db3").string());
  EXPECT_TRUE(db.CategoryButtons.empty());
  EXPECT_TRUE(db.ProductPictures.empty());
  EXPECT_TRUE(db.ProductFamilyImages.empty());
  EXPECT_EQ(db.CompressorCombinationImageIndex[0], -1);
  EXPECT_EQ(db.Compressors.ImageIndex, -1);
}

// Buttons come in the order of the categories, whatever the order of the rows; a later row of a
// category replaces the earlier one, a name outside the categories is not read, and a NULL cell
// leaves that picture empty.
TEST(PictureDatabase, CategoryButtonsFollowTheCategoryOrder) {
  test::TempDir root;
  // The digit in each blob is the number of its row, and E or C tells the industrial from the
  // commercial picture. Five rows leave three buttons: Flowmeter is no category, and the fifth row
  // replaces the second because category names match without regard to case.
  const fs::path file = MakePictureDB(root,
                                      "INSERT INTO CategoryPictures VALUES ('TCEjector', x'4531', x'4331'), "
                                      "('SolenoidValve', x'4532', NULL), ('ControlValve', x'4533', x'4333'), "
                                      "('Flowmeter', x'4534', x'4334'), ('solenoidvalve', x'4535', x'4335');");
  TPictureDatabase db;
  db.LoadPictureDatabase(file.string());
  ASSERT_EQ(db.CategoryButtons.size(), 3u);
  EXPECT_EQ(db.CategoryButtons[0].CategoryIndex, 0) << "ControlValve first";
  EXPECT_EQ(Text(db.CategoryButtons[0].IndustrialImage), "E3");
  EXPECT_EQ(db.CategoryButtons[1].CategoryIndex, 1) << "SolenoidValve";
  EXPECT_EQ(Text(db.CategoryButtons[1].IndustrialImage), "E5") << "the later row replaces the earlier";
  // The replaced row had NULL here, so "C5" shows that both pictures are taken from the later row.
  EXPECT_EQ(Text(db.CategoryButtons[1].CommercialImage), "C5");
  // CategoryIndex is the position among all categories, not in CategoryButtons, which is why the
  // third button can carry 24.
  EXPECT_EQ(db.CategoryButtons[2].CategoryIndex, 24) << "TCEjector last";
}

// In the test above the row with the NULL cell is replaced by a later one, so the NULL case needs
// a row that survives.
TEST(PictureDatabase, NullCommercialPictureStaysEmpty) {
  test::TempDir root;
  const fs::path file = MakePictureDB(root, "INSERT INTO CategoryPictures VALUES ('Piping', x'50', NULL);");
  TPictureDatabase db;
  db.LoadPictureDatabase(file.string());
  ASSERT_EQ(db.CategoryButtons.size(), 1u);
  EXPECT_EQ(db.CategoryButtons[0].CategoryIndex, 15);
  EXPECT_TRUE(db.CategoryButtons[0].CommercialImage.empty());
}

TEST(PictureDatabase, FamiliesKeepTheirPictureIndexAndTranslatedDescription) {
  test::TempDir root;
  const fs::path file = MakePictureDB(root,
                                      "INSERT INTO ProductFamilies VALUES ('Solenoid valves brass', 'Opens and closes.', x'01'), "
                                      "('Strainers', '', x'02'), ('Sight glasses', NULL, x'03'), "
                                      "('Solenoid valves brass', 'Second row.', x'04');");
  // The hook translates one sentence and returns other texts unchanged. The previous hook goes
  // back right after the load and before the first ASSERT, since a failing ASSERT leaves the test
  // at once and would keep this hook in place for later tests.
  const TTranslateHook previous = SetTranslateHook([](std::string_view Text) {
    return Text == "Opens and closes." ? std::string("Öffnet und schließt.") : std::string(Text);
  });
  TPictureDatabase db;
  db.LoadPictureDatabase(file.string());
  SetTranslateHook(previous);
  ASSERT_EQ(db.ProductPictures.size(), 4u) << "every row appends its picture";
  // Four rows give four pictures but three families, because the map is keyed by name. The first
  // picture stays in the list with no family pointing to it.
  EXPECT_EQ(db.ProductFamilyImages.size(), 3u);
  EXPECT_EQ(db.ProductFamilyImages.at("Strainers").FImageIdx, 1);
  EXPECT_EQ(db.ProductFamilyImages.at("Strainers").FDescription, "");
  // A NULL description reads the same as the empty one of Strainers.
  EXPECT_EQ(db.ProductFamilyImages.at("Sight glasses").FDescription, "");
  EXPECT_EQ(db.ProductFamilyImages.at("Solenoid valves brass").FImageIdx, 3) << "a family named twice keeps its later row";
  EXPECT_EQ(Text(db.ProductPictures[3]), std::string(1, '\x04'));

  int image = -1;
  TStringList help;
  EXPECT_FALSE(db.FamilyPicture("solenoid valves brass", image, help)) << "family names are matched exactly";
  // A failed look-up must leave the caller's index as it was.
  EXPECT_EQ(image, -1);
}

TEST(PictureDatabase, CompressorButtonsCombinationsAndCondensingUnitTypes) {
  test::TempDir root;
  const fs::path file = MakePictureDB(root,
                                      "INSERT INTO CCCategoryPictures VALUES ('CondensingUnits', 'Condensing units', x'31'), "
                                      "('Compressors', 'Compressors', x'32');"
                                      "INSERT INTO CompressorTypeCombination VALUES ('RS_XX', x'41'), ('xx_xs', x'42'), "
                                      "('RS_RS', x'43'), ('Tandem', x'44');"
                                      "INSERT INTO CondensingUnitTypes VALUES ('Outdoor', x'51'), ('Indoor', x'52');");
  TPictureDatabase db;
  db.LoadPictureDatabase(file.string());
  ASSERT_EQ(db.CCButtonPictures.size(), 2u);
  EXPECT_EQ(db.CondensingUnits.ImageIndex, 0);
  EXPECT_EQ(db.CondensingUnits.Description, "Condensing units");
  EXPECT_EQ(db.Compressors.ImageIndex, 1);

  ASSERT_EQ(db.CompressorCombinationPictures.size(), 4u);
  // The slot belongs to the combination, the value to the row: RS_XX is the first row, so slot 3
  // holds 0. The slots fit four times the first half plus the second, with RS as 0, XS as 2 and XX
  // as 3, so XX_XS lands in 3 * 4 + 2 = 14.
  EXPECT_EQ(db.CompressorCombinationImageIndex[3], 0) << "RS_XX";
  EXPECT_EQ(db.CompressorCombinationImageIndex[14], 1) << "XX_XS, without regard to case";
  EXPECT_EQ(db.CompressorCombinationImageIndex[0], 3) << "RS_RS, overwritten by the unknown name that counts as the first";
  EXPECT_EQ(db.CompressorCombinationImageIndex[1], -1) << "no picture";

  ASSERT_EQ(db.CondensingUnitTypeNames.Count(), 2);
  EXPECT_EQ(db.CondensingUnitTypeNames[1], "Indoor");
  // Names and pictures run in parallel: entry 1 of both comes from the second row, whose x'52' is
  // "R".
  EXPECT_EQ(Text(db.CondensingUnitPictures[1]), "R");
}

// A file that is no picture database, or one that lacks a table, is refused with its name; what
// was loaded before stays.
TEST(PictureDatabase, UnreadableFileRaisesAndKeepsTheEarlierPictures) {
  test::TempDir root;
  const fs::path good = MakePictureDB(root, "INSERT INTO ProductFamilies VALUES ('Strainers', 'Keeps dirt out.', x'01');");
  TPictureDatabase db;
  db.LoadPictureDatabase(good.string());

  const fs::path garbage = root / "garbage.db3";
  // 4096 times "x" lacks the header SQLite expects, so the file exists but is no database.
  test::WriteFileBytes(garbage, std::string(4096, 'x'));
  const fs::path lacking = root / "lacking.db3";
  {
    TSQLiteConnectionHandler partial(lacking.string(), true, "");
    // A valid database with just one of the tables, so here the refusal has to come from a table
    // that is absent.
    partial.AddSQL("CREATE TABLE CategoryPictures (ComponentSelectionType TEXT, IndustrialImage BLOB, CommercialImage BLOB);");
    partial.ExecSQL();
  }
  for (const fs::path& file : {garbage, lacking}) {
    try {
      db.LoadPictureDatabase(file.string());
      // Reached only when the load returns without raising.
      ADD_FAILURE() << file << " was read";
    } catch (const EFrostplannerError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    // Checked after each refused file, so a load that clears the old pictures before it fails
    // would show here.
    EXPECT_EQ(db.ProductFamilyImages.count("Strainers"), 1u) << file;
  }
}

// The family list takes picture index and help lines through the process-wide look-up.
TEST(PictureDatabase, FamilyListLookUpReadsTheProcessWidePictures) {
  test::TempDir root;
  const fs::path file = MakePictureDB(root,
                                      "INSERT INTO ProductFamilies VALUES ('Strainers', 'Keeps dirt out.', x'01'), "
                                      "('Filter driers', 'Dries the refrigerant.' || char(10) || 'Replace after opening.', x'02');");
  // The instance is shared by the whole process and could still hold pictures from elsewhere.
  ResetPictureDatabase();
  GetPictureDatabase().LoadPictureDatabase(file.string());
  TFamilyListServices services;
  services.FamilyPicture = PictureDatabaseFamilyPicture;
  int image = -1;
  TStringList help;
  ASSERT_TRUE(services.FamilyPicture("Filter driers", image, help));
  EXPECT_EQ(image, 1);
  // The char(10) in the row is a line feed, and it splits the description into two help lines.
  ASSERT_EQ(help.Count(), 2);
  EXPECT_EQ(help[1], "Replace after opening.");
  EXPECT_FALSE(services.FamilyPicture("Sight glasses", image, help));
  ResetPictureDatabase();
  EXPECT_FALSE(PictureDatabaseFamilyPicture("Filter driers", image, help)) << "nothing after a reset";
}

// The database the build writes: buttons of the twenty categories the screens compute indexes
// for, in their order, and a picture for every compressor combination.
TEST(PictureDatabase, BuiltDatabaseHoldsTheButtonsTheScreensIndex) {
  const fs::path file = test::BuiltFile("PictureDB.db3");
  TPictureDatabase db;
  db.LoadPictureDatabase(file.string());
  ASSERT_EQ(db.CategoryButtons.size(), 20u);
  // Positions 0 to 16 equal the category index. After that the indexes skip 17 and then 20 to 23,
  // so the last three buttons are checked one by one: 17 + 3 = 20.
  for (int k = 0; k < 17; ++k)
    EXPECT_EQ(db.CategoryButtons[static_cast<std::size_t>(k)].CategoryIndex, k);
  EXPECT_EQ(db.CategoryButtons[17].CategoryIndex, 18) << "TCHighPressure";
  EXPECT_EQ(db.CategoryButtons[18].CategoryIndex, 19) << "TCGasBypass";
  EXPECT_EQ(db.CategoryButtons[19].CategoryIndex, 24) << "TCEjector";
  // A single -1 left in the array would mean a combination without a picture.
  for (int index : db.CompressorCombinationImageIndex)
    EXPECT_GE(index, 0);
  EXPECT_GE(db.Compressors.ImageIndex, 0);
  EXPECT_GE(db.CondensingUnits.ImageIndex, 0);
  EXPECT_FALSE(db.ProductFamilyImages.empty());
}

} // namespace
} // namespace fp
