// The catalogue database writer: what each column receives (limits that mean "none" as NULL,
// offsets in the curve columns, modules in their own table), the reference tables that are
// always written, refrigerant columns with brackets, and a failing write that leaves the old file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue/RecordingInteraction.h"
#include "common/TestSupport.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "catalogue/UComponentDataFiles.h"
#include "catalogue/UComponentDataProducts.h"
#include "equations/CNQValve.h"
#include "equations/CSolenoidValve.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/CStringList.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// A product read from a product-file row with the named cells set.
std::unique_ptr<TACComponent> Product(std::string_view File, const std::map<std::string, std::string>& Cells) {
  // File must equal one of the product file names exactly, without an extension. The position
  // found picks both the header and the row reader, so the two agree on the columns.
  int index = -1;
  for (int i = 0; i < NumProductFiles; ++i)
    if (ProductFileNames()[static_cast<std::size_t>(i)] == File)
      index = i;
  const std::vector<std::string> header = SplitDataRow(ProductFileHeader(index));
  // Each field starts empty, so a column the caller does not name reaches the reader as blank
  // text. The tests use this to get products without limits.
  std::vector<std::string> fields(header.size());
  for (const auto& [name, value] : Cells)
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == name)
        fields[i] = value;
  return ReadProductRow(index, fields);
}

// The rows of one table, each column as text ("NULL" for NULL).
std::vector<std::map<std::string, std::string>> Rows(const std::string& File, const std::string& Table) {
  TSQLiteConnectionHandler sql(File, false, "");
  // Table is pasted into the statement as it stands, so pass a plain table name. No order is asked
  // for: tests that index the result count on rows coming back in the order they were written.
  sql.AddSQL("select * from " + Table + ";");
  sql.OpenQuery();
  std::vector<std::map<std::string, std::string>> rows;
  while (sql.HasData()) {
    std::map<std::string, std::string> row;
    for (int i = 0; i < sql.FieldCount(); ++i) {
      const std::string name = sql.GetFieldFullName(i);
      // NULL is checked before the text is fetched, so a test can tell a NULL column from one
      // holding an empty text.
      row[name] = sql.FieldIsNull(name) ? "NULL" : sql.GetFieldStrValue(i);
    }
    rows.push_back(row);
    sql.NextData();
  }
  return rows;
}

class CatalogueWriter : public ::testing::Test {
protected:
  // The settings and the shared catalogue outlive a single test, so both are reset before and
  // after each one. The usage record added here gives each test one row in ProductLineRefrig.
  void SetUp() override {
    ResetModelSettings();
    ResetPerformanceDB();
    DB.CompUsageRefrigList().AddStrings({"R134a", "R1234ze(E)"});
    auto usage = std::make_unique<TComponentUsage>();
    usage->ProductFamily = "Valves";
    usage->ComponentFunctions.Add(100);
    usage->RefUsage["R1234ze(E)"] = TRefrigerantUsage::ruAllowed;
    usage->RefUsage["R134a"] = TRefrigerantUsage::ruMaybe;
    DB.ComponentUsage().Add("Valves", std::move(usage));
  }
  void TearDown() override {
    ResetPerformanceDB();
    ResetModelSettings();
  }

  std::string Write() {
    const std::string file = (Folder / "Written.db3").string();
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(TPerformanceDBSQLiteLoader().CreatePerformanceDB(file, DB));
    return file;
  }

  // The catalogue to be written is the fixture's own object, separate from the shared one that
  // GetPerformanceDB() returns.
  TPerformanceDB DB;
  test::TempDir Folder;
  test::TRecordingInteraction Interaction;
  // Must stay below Interaction: members are built in declaration order and destroyed in reverse,
  // so the scope never outlives the object it refers to.
  TScopedUserInteraction Scope{Interaction};
};

TEST_F(CatalogueWriter, LimitsThatMeanNoneAreNullAndRealLimitsStay) {
  DB.AddComponent(Product("Solenoid", {{"ProductId", "OPEN"}, {"ProductFamily", "Valves"}, {"FunctionCode", "0100"},
                                       {"ConnectionCode", "  "}}));
  // Setting some limits must not fill the others: this row has MaxP 40 and MinT -40, while its
  // MaxT still has to come out as NULL.
  DB.AddComponent(Product("Solenoid", {{"ProductId", "LIMITED"}, {"ProductFamily", "Valves"},
                                       {"FunctionCode", "0100"}, {"MaxP", "40"}, {"MinT", "-40"}}));
  const auto rows = Rows(Write(), "TableValves");
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].at("MaxP"), "NULL");
  EXPECT_EQ(rows[0].at("MaxT"), "NULL");
  EXPECT_EQ(rows[0].at("MinT"), "NULL");
  EXPECT_EQ(rows[0].at("ConnectionCode"), "NULL") << "a blank text is NULL";
  // Rows hands back text, so numbers are compared after conversion and the test does not depend on
  // whether 40 is spelled "40" or "40.0".
  EXPECT_DOUBLE_EQ(std::stod(rows[1].at("MaxP")), 40.0);
  EXPECT_DOUBLE_EQ(std::stod(rows[1].at("MinT")), -40.0);
  EXPECT_EQ(rows[1].at("MaxT"), "NULL");
}

TEST_F(CatalogueWriter, ReferenceTablesAndUsageColumnsAreWrittenEvenWhenEmpty) {
  // No product has been added at this point; the catalogue holds only the refrigerant list and the
  // usage record from SetUp.
  const std::string file = Write();
  for (const char* table : {"Default_DTSat_EU", "Default_DTSat_US", "Default_velocities_EU", "Default_velocities_US",
                            "Selection_criteria"})
    EXPECT_EQ(Rows(file, table).size(), 30U) << table;
  const auto velocities = Rows(file, "Default_velocities_EU");
  // This table holds the code as "100", without the leading zero that the same code 100 has in
  // FamilyFunctionCode, where it reads "0100".
  EXPECT_EQ(velocities[0].at("FunctionCode"), "100");
  EXPECT_EQ(std::stod(velocities[0].at("Suction")), BuiltInDefaultVelocity(TLineType::ltSuctionLine));
  EXPECT_EQ(Rows(file, "Selection_criteria")[0].at("Suction"), "V");
  EXPECT_TRUE(Rows(file, "TableEjector").empty()) << "the table exists without ejectors";

  const auto usage = Rows(file, "ProductLineRefrig");
  ASSERT_EQ(usage.size(), 1U);
  EXPECT_EQ(usage[0].at("R1234zeE"), "1") << "the bracketed name binds through its file spelling";
  // The usage values are stored as numbers: ruAllowed from SetUp arrives as 1 and ruMaybe as 2.
  EXPECT_EQ(usage[0].at("R134a"), "2");
  EXPECT_EQ(usage[0].at("FamilyFunctionCode"), "0100");

  // Read back, the usage record is the one written.
  ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(file, ""));
  // Loading fills the shared catalogue, not DB, so the values checked here come from the file. The
  // refrigerant keys must be back in their bracketed spelling.
  const TComponentUsage* read = GetPerformanceDB().ComponentUsage().Find("Valves");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->RefUsage.at("R1234ze(E)"), TRefrigerantUsage::ruAllowed);
  EXPECT_EQ(read->RefUsage.at("R134a"), TRefrigerantUsage::ruMaybe);
}

TEST_F(CatalogueWriter, ProductsGoToTheirTablesWithTheirOwnColumns) {
  // Two function codes in one product must still give a single row in TableValves.
  DB.AddComponent(Product("NQValve", {{"ProductId", "NQ"}, {"FunctionCode", "0300;0302"}, {"DPMin", "0.2"},
                                      {"DP100", "1.5"}, {"MinSet", "2"}, {"PressureControl", "Outlet"}}));
  // The module also carries 0100, the code of the solenoid valves that land in TableValves, so
  // sharing that code must not bring it there.
  DB.AddComponent(Product("QVZ", {{"ProductId", "MOD"}, {"FunctionCode", "0500;0100"}, {"ModuleSize", "40"}}));
  auto usage = std::make_unique<TComponentUsage>();
  usage->ProductFamily = "Station";
  bool multi = false;
  usage->ComponentFunctions.FuncsFromString("0500;0100;0300", multi);
  usage->MultiFunction = multi;
  DB.ComponentUsage().Add("Station", std::move(usage));
  // A bare component with code 7000 fits no table. Write() still expects success, so such a
  // product is reported and the others are written.
  auto unknown = std::make_unique<TACComponent>();
  unknown->SetProductID("ODD");
  unknown->SetFunctionCode("7000");
  DB.AddComponent(std::move(unknown));

  const std::string file = Write();
  const auto valves = Rows(file, "TableValves");
  ASSERT_EQ(valves.size(), 1U);
  EXPECT_EQ(valves[0].at("ProductId"), "NQ");
  EXPECT_DOUBLE_EQ(std::stod(valves[0].at("DPMin")), 0.2) << "the offsets stand in the curve columns";
  EXPECT_DOUBLE_EQ(std::stod(valves[0].at("DP100")), 1.5);
  EXPECT_DOUBLE_EQ(std::stod(valves[0].at("MinSet")), 2.0);
  const auto modules = Rows(file, "TableQVZ");
  ASSERT_EQ(modules.size(), 1U) << "a module goes to its own table and never to the valves";
  EXPECT_DOUBLE_EQ(std::stod(modules[0].at("ModuleSize")), 40.0);
  const auto usages = Rows(file, "ProductLineRefrig");
  // SetUp has already added the "Valves" record, so the rows are searched for "Station" instead of
  // taking a fixed position. The codes must keep their given order, 0500 before 0100.
  bool stationKeepsCodes = false;
  for (const auto& row : usages)
    stationKeepsCodes |= row.at("ProductFamily") == "Station" && row.at("FamilyFunctionCode") == "0500;0100;0300";
  EXPECT_TRUE(stationKeepsCodes);
  // ASSERT stops the test here if the count is wrong, so front() is never called on an empty list.
  ASSERT_EQ(Interaction.Messages.size(), 1U) << "the product of no table is reported";
  EXPECT_NE(Interaction.Messages.front().find("ODD"), std::string::npos);
}

TEST_F(CatalogueWriter, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const std::string file = (Folder / "Written.db3").string();
  // The old content is plain text and no database, so any write into the file itself would show in
  // the byte comparison below.
  test::WriteFileBytes(file, "the previous file");
  // This refrigerant name is what makes the write fail; the round brackets of R1234ze(E) in the
  // same list are accepted by the other tests.
  DB.CompUsageRefrigList().Add("R[bad]");
  EXPECT_THROW(TPerformanceDBSQLiteLoader().CreatePerformanceDB(file, DB), EFrostplannerError);
  EXPECT_EQ(test::ReadFileBytes(file), "the previous file");
  EXPECT_FALSE(fs::exists(file + ".writing"));
}

} // namespace
} // namespace fp
