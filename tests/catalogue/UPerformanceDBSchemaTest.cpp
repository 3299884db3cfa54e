/*
 * Checks the SQL script that creates the catalogue's tables, first as lines of text and then by
 * running it. The text tests look up a known column line and compare its neighbours, so they pin
 * the order of the columns and the closing punctuation as well as the names. One test runs the
 * script twice on an encrypted SQLite file in a temporary folder, and the last passes arguments
 * that must be refused.
 */
#include "catalogue/UPerformanceDBSchema.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/TestSupport.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/CStringList.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

TStringList Script(std::initializer_list<std::string> Refrigerants, int MotivePoints) {
  TStringList lines;
  AddCreateTablesScript(lines, TStringList(Refrigerants), MotivePoints);
  return lines;
}

// Finds the first of equal lines. A missing line gives -1, so tests that index around the result
// assert that it is at least 0 first.
int IndexOf(const TStringList& Lines, const std::string& Line) {
  const auto found = std::find(Lines.begin(), Lines.end(), Line);
  return found == Lines.end() ? -1 : static_cast<int>(found - Lines.begin());
}

TEST(PerformanceDBSchema, RefrigerantColumnsInFileNameFormCloseTheUsageTable) {
  // The brackets of R1234ze(E) drop out of its column name, and as the last refrigerant it carries
  // the ");" that ends the statement. The columns keep the order in which the refrigerants are
  // given.
  const TStringList lines = Script({"R404A", "R134a", "R1234ze(E)"}, 1);
  const int r134a = IndexOf(lines, "  [R134a] INTEGER,");
  ASSERT_GE(r134a, 0);
  EXPECT_EQ(lines[r134a - 1], "  [R404A] INTEGER,");
  EXPECT_EQ(lines[r134a + 1], "  [R1234zeE] INTEGER);");
  EXPECT_EQ(lines[r134a - 2], "  [HGDefDrainValveOut] INTEGER,");
}

TEST(PerformanceDBSchema, OneMotivePointGivesExactlyTwoEnvelopeColumns) {
  const TStringList lines = Script({"R744"}, 1);
  const int last = IndexOf(lines, "  [env_mot_Psat_max] REAL,");
  ASSERT_GE(last, 0);
  EXPECT_EQ(lines[last + 1], "  [env_m_P1] REAL,");
  EXPECT_EQ(lines[last + 2], "  [env_m_T1] REAL);");
  EXPECT_EQ(lines[last + 3], "");
  // The closing ");" moves with the number of points: here it follows T12, with one point it
  // followed T1.
  EXPECT_EQ(IndexOf(Script({"R744"}, 12), "  [env_m_T12] REAL);") >= 0, true) << "numbers without leading zeros";
}

TEST(PerformanceDBSchema, ScriptOpensWithItsPragmasAndEndsWithTheCommit) {
  const TStringList lines = Script({"R744"}, 1);
  // These are fixed positions, so a line added to the head of the script shifts the expectations
  // after it.
  EXPECT_EQ(lines[2], "/* SQLScriptTables.SQL */");
  EXPECT_EQ(lines[9], "begin transaction;");
  EXPECT_EQ(lines[14], "pragma page_size=1024;");
  EXPECT_EQ(lines[16], "/* Drop table [main].[VarnoltLanguages] */");
  EXPECT_EQ(lines[17], "drop table if exists [main].[VarnoltLanguages];");
  EXPECT_EQ(lines[20], "CREATE TABLE [main].[VarnoltLanguages] (");
  EXPECT_EQ(lines[21], "  [LanguageCode] TEXT);");
  EXPECT_EQ(lines[lines.Count() - 1], "pragma foreign_keys = on;");
}

TEST(PerformanceDBSchema, TablesHaveTheirFixedColumnCounts) {
  const std::vector<TDBTable> tables = PerformanceDBTables({"R717", "R744"}, 3);
  // The run of the script below counts the same 31 in sqlite_master, so a new table changes both
  // tests.
  ASSERT_EQ(tables.size(), 31U);
  const auto columns = [&](const std::string& Name) {
    for (const TDBTable& table : tables)
      if (table.Name == Name)
        return table.Columns.size();
    return std::size_t{0};
  };
  // One column for each refrigerant follows the 25 fixed ones: R717 and R744 make 27.
  EXPECT_EQ(columns("ProductLineRefrig"), 25U + 2U);
  // Each motive point adds a pressure and a temperature column, so three points add 6 to the 30
  // fixed ones.
  EXPECT_EQ(columns("TableEjector"), 30U + 6U);
  EXPECT_EQ(columns("TableValves"), 5U + 6U + 4U + 2U + 5U + 6U + 1U + 6U + 7U + 2U);
  EXPECT_EQ(columns("Selection_criteria"), 21U);
  EXPECT_EQ(columns("QVZHouses"), 9U);
}

TEST(PerformanceDBSchema, ScriptBuildsAnEncryptedFileAndReplacesItsTablesWhenRunAgain) {
  test::TempDir folder;
  const std::string file = (folder / "layout.db3").string();
  {
    // The inner block ends this connection before the file is opened again with another key.
    TSQLiteConnectionHandler sql(file, true, "secret");
    ASSERT_TRUE(sql.Initialized());
    sql.SQL() = Script({"R134a", "R1234ze(E)"}, 2);
    sql.ExecSQL();
    sql.SetSQLText("insert into VarnoltLanguages values ('de');");
    sql.ExecSQL();
    sql.SQL() = Script({"R134a", "R1234ze(E)"}, 2);
    sql.ExecSQL();
    sql.SetSQLText("select count(*) as N from sqlite_master where type = 'table';");
    sql.OpenQuery();
    EXPECT_EQ(sql.IntField("N", 0), 31);
    sql.SetSQLText("select * from VarnoltLanguages;");
    sql.OpenQuery();
    EXPECT_FALSE(sql.HasData()) << "the second run dropped the table with its row";
    sql.SetSQLText("select * from ProductLineRefrig;");
    sql.OpenQuery();
    // The refrigerant columns come last, so the final field shows the name as the database took
    // it.
    EXPECT_EQ(sql.GetFieldFullName(sql.FieldCount() - 1), "R1234zeE");
  }
  TSQLiteConnectionHandler wrongKey(file, false, "other");
  EXPECT_FALSE(wrongKey.Initialized());
}

TEST(PerformanceDBSchema, NamesThatCannotStandInAColumnAndEmptyDimensionsAreRefused) {
  TStringList lines;
  EXPECT_THROW(AddCreateTablesScript(lines, TStringList{}, 1), EFrostplannerError);
  EXPECT_THROW(AddCreateTablesScript(lines, TStringList{"R744"}, 0), EFrostplannerError);
  // A "]" would end the bracketed column name early and turn the rest of the text into SQL of its
  // own.
  EXPECT_THROW(AddCreateTablesScript(lines, TStringList{"R744] INTEGER); drop table x; --"}, 1), EFrostplannerError);
  // The three calls share one list, so a count of 0 shows that a refused call throws before it
  // adds a line.
  EXPECT_EQ(lines.Count(), 0);
}

} // namespace
} // namespace fp
