// The electronic-controls database read from a small file written by the test.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestJpeg.h"
#include "catalogue/CELDatabase.h"
#include "common/TestSupport.h"
#include "model/CSQLiteConnectionHandler.h"

namespace fp {
namespace {

// Writes bytes as an SQLite blob literal, two hex digits each, so a picture can stand inside the
// SQL text: the bytes 255 and 216 become X'FFD8', and no bytes give X''. The buffer holds the two
// digits and the terminating null.
std::string HexBlob(const std::vector<std::uint8_t>& Bytes) {
  std::string text = "X'";
  for (const std::uint8_t b : Bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", b);
    text += hex;
  }
  return text + "'";
}

// Each test gets its own folder and its own empty database object. The file is not written in
// SetUp, because one test needs it to be absent and another needs it without one of its product
// tables.
class ELDatabaseFile : public testing::Test {
protected:
  std::string File() const { return (Folder / "ELDataDB.db3").string(); }

  // Three button tables with the sort orders 3, 1, 2; the second table's name needs quoting.
  void Write(bool WithSecondTable = true) {
    // Width and height differ, 16 by 8, so a reader that swapped them would be caught.
    const std::string picture = HexBlob(test::MakeTwoColourJpeg(16, 8, test::TJpegKind::Colour));
    TSQLiteConnectionHandler db(File(), true, "");
    // A failed assertion here leaves only Write, not the calling test. Tests that need the data
    // therefore assert the result of the load as well.
    ASSERT_TRUE(db.Initialized());
    // The rows carry the awkward input the tests look at: NULL in an ID, a sort order and a
    // picture, an X between blanks, the family 'rc 100' in another letter case, a family MX that
    // ProductFamilies does not list, and a table name with double quotes and a semicolon. Inside
    // the SQL that name has its quotes doubled.
    db.SetSQLText(
        "create table BtnTables (TableName text, ButtonText text, ID integer, Picture blob, SortOrder integer);"
        "create table Attributes (ColName text, DisplayName text, Category text, SortOrder integer, DoNotDisplay text);"
        "create table ProductFamilies (ProductFamily text, ID integer, Picture blob, Description text);"
        "insert into BtnTables values ('Controllers', 'Room controllers', 10, " + picture + ", 3);"
        "insert into BtnTables values ('Valve \"drivers\"; part 2', 'Valve drivers', 20, NULL, 1);"
        "insert into BtnTables values ('Sensors', 'Sensors', NULL, NULL, 2);"
        "insert into Attributes values ('Supply', 'Supply voltage', 'Electrical', 1, ' X ');"
        "insert into Attributes values ('Outputs', 'Relay outputs', 'Electrical', NULL, '');"
        "insert into ProductFamilies values ('RC 100', 7, " + picture + ", 'Room controllers');"
        "insert into ProductFamilies values ('VD 20', 8, NULL, 'Valve drivers');"
        "create table Controllers (ProductID text, ProductFamily text, CodeNumber text, Supply text, Outputs integer, Display text);"
        "insert into Controllers values ('RC 101', 'RC 100', '080-0101', '230 V', 3, 'LED');"
        "insert into Controllers values ('RC 102', 'rc 100', '080-0102', '24 V', 4, 'LCD');"
        "insert into Controllers values ('MX 1', 'MX', '080-0201', '24 V', 2, NULL);"
        "insert into Controllers values ('MX 2', 'MX', '080-0202', '24 V', 2, NULL);"
        "create table Sensors (ProductID text, ProductFamily text, CodeNumber text);" +
        std::string(WithSecondTable ? "create table \"Valve \"\"drivers\"\"; part 2\" (ProductID text, ProductFamily text, "
                                      "CodeNumber text, Supply text);"
                                      "insert into \"Valve \"\"drivers\"\"; part 2\" values ('VD 21', 'VD 20', '080-0301', '24 V');"
                                    : ""));
    db.ExecSQL();
  }

  // Declared before Database, so it is destroyed after it and the folder outlasts the object that
  // read from it.
  test::TempDir Folder;
  TELDatabase Database;
};

TEST_F(ELDatabaseFile, AMissingFileLoadsNothing) {
  // A missing file is reported by the return value, whereas a missing table inside an existing
  // file raises an exception, as a later test shows.
  EXPECT_FALSE(Database.LoadELDatabase(File()));
  EXPECT_TRUE(Database.Tables().Empty());
  EXPECT_EQ(Database.GetTable(10), nullptr) << "nothing loaded: no table";
}

TEST_F(ELDatabaseFile, TablesComeSortedWithTheirProductsInFamilyGroups) {
  Write();
  ASSERT_TRUE(Database.LoadELDatabase(File()));
  ASSERT_EQ(Database.Tables().Count(), 3);
  EXPECT_EQ(Database.Tables()[0].SortOrder, 1);
  EXPECT_EQ(Database.Tables()[1].SortOrder, 2);
  EXPECT_EQ(Database.Tables()[2].SortOrder, 3) << "3, 1, 2 come out as 1, 2, 3";
  // Index 1 is the Sensors table: it was inserted last but has sort order 2, and its ID is NULL.
  EXPECT_EQ(Database.Tables()[1].ID, 0) << "a NULL identifier reads 0";

  const TELTable* controllers = Database.GetTable(10);
  ASSERT_NE(controllers, nullptr);
  EXPECT_EQ(controllers->ButtonText, "Room controllers");
  EXPECT_EQ(controllers->ButtonImage.Width, 16);
  EXPECT_EQ(Database.GetTable(99), nullptr);

  // RC 101 and RC 102 share the listed family (letter case aside); each MX product, whose family
  // the family table lacks, gets a group of its own.
  ASSERT_EQ(controllers->ProductFamilies.Count(), 3);
  // The four controllers make three groups: RC 101 with RC 102, then MX 1, then MX 2. Groups keep
  // the order in which their first products were inserted.
  const TELProductFamily& rc = controllers->ProductFamilies[0];
  ASSERT_NE(rc.DBProductFamily, nullptr);
  EXPECT_EQ(rc.DBProductFamily->ID, 7);
  EXPECT_EQ(rc.DBProductFamily->Picture.Height, 8);
  EXPECT_EQ(rc.Components.Count(), 2);
  EXPECT_EQ(controllers->ProductFamilies[1].DBProductFamily, nullptr);
  EXPECT_EQ(controllers->ProductFamilies[1].Components.Count(), 1);
  EXPECT_EQ(controllers->ProductFamilies[2].Components[0].ProductID(), "MX 2");
  EXPECT_EQ(controllers->ProductFamilies.IndexOf("rc 100"), 0);
  EXPECT_EQ(controllers->ProductFamilies.IndexOf("MX"), -1) << "groups without a family record never match";

  // ProductID, ProductFamily and CodeNumber have members of their own, so the attributes start
  // with Supply and go on with Outputs and Display. Values are kept as text, which is why the
  // integer 4 is compared with "4". A column without a row in Attributes still yields an
  // attribute, but with a null definition.
  const TELComponent& rc102 = rc.Components[1];
  EXPECT_EQ(rc102.CodeNumber, "080-0102");
  ASSERT_EQ(rc102.Attributes.Count(), 3) << "every column from the fourth on";
  EXPECT_EQ(rc102.Attributes[0].Value, "24 V");
  EXPECT_EQ(rc102.Attributes[1].Value, "4");
  ASSERT_NE(rc102.Attributes[0].DBAttribute, nullptr);
  EXPECT_EQ(rc102.Attributes[0].DBAttribute->DisplayName, "Supply voltage");
  EXPECT_EQ(rc102.Attributes[2].DBAttribute, nullptr) << "Display has no definition";
  EXPECT_EQ(rc102.Attributes[2].Value, "LCD");

  // The name is stored as 'Supply' and looked up in capitals, so the search has to ignore letter
  // case.
  const TELDBAttribute* supply = Database.Attributes().FindAttribute("SUPPLY");
  ASSERT_NE(supply, nullptr);
  EXPECT_TRUE(supply->DoNotDisplay) << "a capital x between blanks";
  EXPECT_FALSE(Database.Attributes().FindAttribute("outputs")->DoNotDisplay) << "an empty cell";
  EXPECT_EQ(Database.Attributes().FindAttribute("outputs")->SortOrder, 0) << "NULL reads 0";
  EXPECT_EQ(Database.ProductFamilies().FindProductFamily("vd 20")->Description, "Valve drivers");
}

TEST_F(ELDatabaseFile, ATableNameFromTheFileIsQuotedNotRun) {
  Write();
  ASSERT_TRUE(Database.LoadELDatabase(File()));
  // The name of table 20 contains double quotes and a semicolon. Put into a query without quoting
  // and doubling the inner quotes, it would break the statement, and the code number checked below
  // could not be read.
  const TELTable* drivers = Database.GetTable(20);
  ASSERT_NE(drivers, nullptr);
  ASSERT_EQ(drivers->ProductFamilies.Count(), 1);
  EXPECT_EQ(drivers->ProductFamilies[0].Components[0].CodeNumber, "080-0301");
}

TEST_F(ELDatabaseFile, AMissingProductTableRaisesAndAddsNothing) {
  Write(false);
  try {
    Database.LoadELDatabase(File());
    // Reached only if the load returns normally. FAIL records the failure and leaves the test, so
    // the handler below sees nothing but the exception of the load.
    FAIL() << "a table named in BtnTables is missing";
  } catch (const ESQLiteError& error) {
    // The message has to name the database file, so that a user can tell which file is damaged.
    EXPECT_NE(std::string(error.what()).find("ELDataDB.db3"), std::string::npos) << error.what();
  }
  // Loading is all or nothing: the attributes and families are well formed in this file, yet they
  // too must be absent after the failure.
  EXPECT_TRUE(Database.Tables().Empty());
  EXPECT_TRUE(Database.Attributes().Empty());
  EXPECT_TRUE(Database.ProductFamilies().Empty());
}

TEST_F(ELDatabaseFile, ACopyOfAProductKeepsItsClassAndValues) {
  Write();
  ASSERT_TRUE(Database.LoadELDatabase(File()));
  const TELComponent& original = Database.GetTable(10)->ProductFamilies[0].Components[0];
  const auto copy = original.CreateCopy();
  // The copy comes back through a pointer to a more general type, so the cast proves that the
  // object was not cut down to its base part.
  const auto* product = dynamic_cast<const TELComponent*>(copy.get());
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->ClassName(), "TELComponent");
  EXPECT_EQ(product->ProductID(), "RC 101");
  EXPECT_EQ(product->CodeNumber, "080-0101");
  ASSERT_EQ(product->Attributes.Count(), 3);
  // Compares pointers, not contents: the copy refers to the same attribute definition as the
  // original and does not carry one of its own.
  EXPECT_EQ(product->Attributes[0].DBAttribute, original.Attributes[0].DBAttribute);
  EXPECT_EQ(product->Attributes[1].Value, "3");
}

TEST(ELDatabaseInstance, IsEmptyUntilLoadedAndFreshAfterAReset) {
  // The instance is global and may hold what an earlier test loaded, so the test empties it before
  // looking at it.
  ResetELDatabase();
  EXPECT_EQ(GetELDatabase().GetTable(0), nullptr);
  // A new TELTable has ID 0, so adding one is enough to turn the null answer for table 0 into a
  // hit, without any file.
  GetELDatabase().Tables().Add(std::make_unique<TELTable>());
  EXPECT_NE(GetELDatabase().GetTable(0), nullptr);
  ResetELDatabase();
  EXPECT_TRUE(GetELDatabase().Tables().Empty());
}

} // namespace
} // namespace fp
