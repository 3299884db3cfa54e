/*
 * Checks the loading of countries and regions from the system-data database, and the descriptions
 * given to modules and application codes. For the first part MakeSystemData writes a small SQLite
 * file, LoadSystemData fills a region list from it, and a scripted user records the messages shown
 * meanwhile. The ModuleDescriptions tests need no database: they build their lists by hand and
 * read back what the Describe functions wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "compressors/CCountryAndRegion.h"
#include "equations/CQVZHouseAndModule.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/UExceptions.h"
#include "session/CLanguageCountry.h"
#include "session/CSystemData.h"
#include "SessionTestSupport.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// A system-data database with the tables the program reads and the rows that SQL inserts.
fs::path MakeSystemData(const test::TempDir& Root, const std::string& Rows) {
  const fs::path file = Root / "FQ2SystemData.db3";
  TSQLiteConnectionHandler db(file.string(), true, "");
  // The brackets are needed because the column names contain a point, which SQL would otherwise
  // read as the separator between table and column.
  db.AddSQL("CREATE TABLE [CountryRegion] ([Country.ISO639English] TEXT, [Country.ISO639Abbreviated] TEXT, "
            "[RegionAC] TEXT, [RegionCC] TEXT);");
  db.AddSQL("CREATE TABLE [ACRegions] ([RegionNumber] INTEGER, [RegionName] TEXT);");
  db.AddSQL("CREATE TABLE [CCRegions] ([RegionNumber] INTEGER, [RegionName] TEXT);");
  // Comes after the CREATE statements, since the rows go into those tables. One text may hold
  // several INSERT statements.
  db.AddSQL(Rows);
  db.ExecSQL();
  // The connection ends with this function, before the caller opens the file to load it.
  return file;
}

class SystemDataTest : public testing::Test {
protected:
  test::TempDir root;
  TDBCountryAndRegionList regions;
  // Declared before scoped, which is built from it, and therefore destroyed after it.
  test::TScriptedUser user;
  TScopedUserInteraction scoped{user};
};

TEST_F(SystemDataTest, RegionNamesAreInNumberOrderAndUnlistedRegionsHaveNoNumber) {
  // The rows are deliberately out of order (0, 2, 1), and EU has NULL for its number yet comes
  // first. "Far East" is missing from ACRegions.
  const fs::path file = MakeSystemData(root,
                                       "INSERT INTO CountryRegion VALUES ('Germany', 'DE', 'Europe', 'EU'), "
                                       "('Japan', 'JP', 'Far East', 'APAC');"
                                       "INSERT INTO ACRegions VALUES (0, 'Europe'), (2, 'Asia Pacific'), (1, 'Americas');"
                                       "INSERT INTO CCRegions VALUES (NULL, 'EU'), (1, 'APAC');");
  LoadSystemData(file.string(), regions);
  ASSERT_EQ(regions.Count(), 2);
  // The country is found by its abbreviation without regard to case, and its region name is kept
  // even though the table does not list it.
  EXPECT_EQ(regions.RegionAC("jp"), "Far East");
  EXPECT_EQ(regions.ACRegions().Items(), (std::vector<std::string>{"Europe", "Americas", "Asia Pacific"}));
  EXPECT_EQ(regions.CCRegions().Items(), (std::vector<std::string>{"EU", "APAC"}));
  EXPECT_TRUE(user.Shown.empty());

  TLanguageCountryList locales({"de_DE", "ja_JP", "it_IT"});
  // Each pair is the AC number, then the CC number. Germany finds both its regions at 0. Japan
  // gets -1 for the unlisted Far East and 1 for APAC. Italy has no country row, so both are -1.
  const std::vector<std::pair<int, int>> expected{{0, 0}, {-1, 1}, {-1, -1}};
  for (int i = 0; i < locales.Count(); ++i) {
    locales.Items(i).UpdateRegion(regions);
    EXPECT_EQ(locales.Items(i).RegionNumAC, expected[static_cast<std::size_t>(i)].first) << i;
    EXPECT_EQ(locales.Items(i).RegionNumCC, expected[static_cast<std::size_t>(i)].second) << i;
  }
}

TEST_F(SystemDataTest, RegionNumberOutsideItsTableIsIgnoredWithAWarning) {
  // Three rows allow the numbers 0 to 2, so 7 is too high, and -1 is too low in the other table.
  const fs::path file = MakeSystemData(root,
                                       "INSERT INTO ACRegions VALUES (0, 'Europe'), (7, 'Nowhere'), (1, 'Americas');"
                                       "INSERT INTO CCRegions VALUES (-1, 'Minus'), (0, 'EU');");
  ASSERT_NO_THROW(LoadSystemData(file.string(), regions));
  // The ignored row leaves no gap: Americas keeps its place at 1.
  EXPECT_EQ(regions.ACRegions().Items(), (std::vector<std::string>{"Europe", "Americas"}));
  EXPECT_EQ(regions.CCRegions().Items(), (std::vector<std::string>{"EU"}));
  // One message for each ignored row, the AC table first, with the region's name in the text.
  ASSERT_EQ(user.Shown.size(), 2U);
  EXPECT_EQ(user.Shown[0].Kind, TMessageKind::mkWarning);
  EXPECT_NE(user.Shown[0].Text.find("Nowhere"), std::string::npos);
  EXPECT_NE(user.Shown[1].Text.find("Minus"), std::string::npos);
}

TEST_F(SystemDataTest, MissingFileLeavesTheListEmptyAndADamagedOneRaises) {
  // A missing file is no error: nothing is thrown and the list stays empty.
  LoadSystemData((root / "missing.db3").string(), regions);
  EXPECT_EQ(regions.Count(), 0);
  const fs::path damaged = root / "FQ2SystemData.db3";
  // A SQLite file starts with a fixed header text, so a thousand letters x are not taken for a
  // database.
  test::WriteFileBytes(damaged, std::string(1000, 'x'));
  EXPECT_THROW(LoadSystemData(damaged.string(), regions), EFrostplannerError);
  EXPECT_EQ(regions.Count(), 0);
}

// A country may have no region of a kind (nothing of that kind is sold there); a region it
// names must be in the table.
TEST_F(SystemDataTest, BuiltSystemDataNamesOnlyKnownRegions) {
  // Uses the built file rather than a made one, so this test guards the data itself.
  const fs::path file = test::BuiltFile("FQ2SystemData.db3");
  LoadSystemData(file.string(), regions);
  // Without this an empty list would pass, as the loop below would check nothing.
  ASSERT_GT(regions.Count(), 0);
  EXPECT_TRUE(user.Shown.empty());
  for (int i = 0; i < regions.Count(); ++i) {
    const TDBCountryAndRegion& country = regions[i];
    EXPECT_TRUE(country.RegionAC.empty() || regions.ACRegions().IndexOf(country.RegionAC) >= 0) << country.CountryName;
    EXPECT_TRUE(country.RegionCC.empty() || regions.CCRegions().IndexOf(country.RegionCC) >= 0) << country.CountryName;
  }
}

TEST(ModuleDescriptions, KnownModulesGetTheirDescriptionOthersTheirId) {
  TQVZDBModuleList modules;
  for (const char* id : {"SM-SOL", "SM-FLOAT-CO2", "Module X"}) {
    auto module = std::make_unique<TQVZDBModule>();
    module->SetProductID(id);
    // Replaced in each of the three cases, even for the unknown module, which gets its id instead.
    module->SetProductDescription("from the catalogue");
    modules.Add(std::move(module));
  }
  DescribeQVZModules(modules);
  EXPECT_EQ(modules[0]->ProductDescription(), "Solenoid valve");
  EXPECT_EQ(modules[1]->ProductDescription(), "Float exp. valve - CO2");
  EXPECT_EQ(modules[2]->ProductDescription(), "Module X");
}

TEST(ModuleDescriptions, ApplicationCodesGetTheDescriptionOfTheirCode) {
  TQVZDBApplicationCodeList codes;
  // The text starts with the number of the code, filled up to two digits: 01, but 105 for ac5A.
  // acY has a number but no wording, so its text ends after the colon and the blank.
  const std::vector<std::pair<TQVZApplicationCode, std::string>> cases{
      {TQVZApplicationCode::ac1, "01: Liquid feed line, stop valve"},
      {TQVZApplicationCode::acI, "18: Solenoid & stop/check valve"},
      {TQVZApplicationCode::acY, "99: "},
      {TQVZApplicationCode::ac5A, "105: Liquid drain M2, solenoid, 1 stop valve"}};
  for (const auto& [code, description] : cases) {
    auto item = std::make_unique<TQVZDBApplicationCode>();
    item->SetApplCode(code);
    codes.Add(std::move(item));
  }
  DescribeQVZApplicationCodes(codes);
  // The codes were added in the order of cases, so one index serves both.
  for (int i = 0; i < codes.Count(); ++i)
    EXPECT_EQ(codes[i]->Description(), cases[static_cast<std::size_t>(i)].second) << i;
}

} // namespace
} // namespace fp
