// The code numbers of a product from a small code-number database built in the test.

#include "ui/line/UCodeNumbers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CodeNumberTestDatabase.h"
#include "common/TestSupport.h"
#include "equations/CFilterDrier.h"
#include "equations/CStopValve.h"
#include "equations/CTXV.h"
#include "equations/CWKBControlValve.h"
#include "model/CSQLiteConnectionHandler.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/ShownLanguageSupport.h"

namespace fp {
namespace {

// ---- which table ----

// The code-number page reads one table per product group; an electronic valve is found in its
// expansion-valve role under any code of that role, not only under 400.
TEST(CodeNumberTableOfAProduct, FollowsTheGroupOfTheFunctionTheProductServes) {
  // One product in one role with the table expected for it; an empty table name means that the
  // role has none.
  struct TCase {
    std::unique_ptr<TACComponent> Product;
    int Function;
    const char* Table;
  };
  TCase cases[] = {
      {std::make_unique<TFilterDrier>(), 1200, "FilterDrier_Codenumbers"},
      {std::make_unique<TFilterDrier>(), 1203, "FilterDrier_Codenumbers"},
      {std::make_unique<TTXV>(), 402, "TXV_Codenumbers"},
      {std::make_unique<TWKBControlValve>(), 404, "WKB_Codenumbers"},
      {std::make_unique<TWKBControlValve>(), 400, "WKB_Codenumbers"},
      {std::make_unique<TWKBControlValve>(), 304, ""},  // as control valve: no table of its own
      {std::make_unique<TTXV>(), 404, ""},               // only an electronic valve has the table
      {std::make_unique<TStopValve>(), 1000, "StopValve_Codenumbers"},
      {std::make_unique<TStopValve>(), 1400, ""},
  };
  // Taken by reference because each case owns its product through a unique_ptr, which cannot be
  // copied.
  for (TCase& c : cases) {
    // The role is set before the table is asked for, since the class alone does not decide: a stop
    // valve has a table under 1000 and none under 1400.
    c.Product->SetComponentFunction(static_cast<TACComponentFunction>(c.Function));
    EXPECT_EQ(CodeNumberTable(*c.Product), c.Table) << c.Product->ClassName() << " as " << c.Function;
  }
}

// ---- one grid ----

TEST(CodeNumberGrid, ColumnsEveryRowAgreesOnBecomeCommonValues) {
  TCodeNumberGrid grid;
  // A grid is built in a fixed order: InitGrid, then NewRow before the values of each row, and
  // DoneGrid at the end. Only DoneGrid can settle which columns are common, because it needs all
  // rows.
  grid.InitGrid();
  // Code number and packaging differ between the rows and stay as columns. The connection differs
  // only in letter case and counts as shared. Product name and the underscore column agree too,
  // but are never shown, and the approval is empty in both rows.
  const std::vector<std::vector<std::pair<std::string, std::string>>> rows{
      {{"Code number", "FD-1"}, {"Product name", "Filter drier"}, {"Packaging", "Single"},
       {"Connection", "solder 10 mm"}, {"Approval", ""}, {"_FrostPlannerProductID_", "FD 10"}},
      {{"Code number", "FD-2"}, {"Product name", "Filter drier"}, {"Packaging", "Box of 10"},
       {"Connection", "SOLDER 10 MM"}, {"Approval", ""}, {"_FrostPlannerProductID_", "FD 10"}},
  };
  for (const auto& row : rows) {
    grid.NewRow();
    for (const auto& [header, value] : row)
      grid.AddDataValue(header, value);
  }
  grid.DoneGrid();
  EXPECT_EQ(grid.Headers(), (std::vector<std::string>{"Code number", "Packaging"}))
      << "never-shown and '_' columns left out, the empty approval removed, the shared connection moved";
  ASSERT_TRUE(grid.HasCommon());
  EXPECT_EQ(grid.CommonValues(), (std::vector<std::pair<std::string, std::string>>{{"Connection", "solder 10 mm"}}))
      << "letter case ignored; the first row's text shown";
  // Columns are counted after the clean-up: packaging was the third value added and is now column
  // 1.
  EXPECT_EQ(grid.Cell(1, 0), "FD-2");
  EXPECT_EQ(grid.Cell(1, 1), "Box of 10");
}

// The catalogue holds its columns' captions in English; the grid and its common values show
// them in the screen's language.
TEST(CodeNumberGrid, ShowsTheCataloguesColumnCaptionsInTheScreensLanguage) {
  const test::TShownLanguage shown("de");
  TCodeNumberGrid grid;
  grid.InitGrid();
  // Two rows are needed for the split: code number and packaging differ and remain columns, while
  // the approval is the same in both and becomes a common value. Its text is translated along with
  // its caption.
  for (const char* packaging : {"Single", "Box of 10"}) {
    grid.NewRow();
    grid.AddDataValue("Code number", std::string("FD-") + packaging);
    grid.AddDataValue("Packaging", packaging);
    grid.AddDataValue("Approval", "PED Art. 4.3");
  }
  grid.DoneGrid();
  EXPECT_EQ(grid.Headers(), (std::vector<std::string>{"Bestellnummer", "Verpackung"}));
  EXPECT_EQ(grid.CommonValues(), (std::vector<std::pair<std::string, std::string>>{{"Zulassung", "DGRL Art. 4.3"}}));
}

// Two exceptions to the rule that agreeing columns move out. In a single row every column agrees
// with itself, so moving them would leave an empty grid; and the code number stays a column even
// when all rows share it.
TEST(CodeNumberGrid, ASingleRowOrASharedCodeNumberMovesNothingOfTheCode) {
  TCodeNumberGrid single;
  single.InitGrid();
  single.NewRow();
  single.AddDataValue("Code number", "FD-1");
  single.AddDataValue("Connection", "solder 10 mm");
  single.DoneGrid();
  EXPECT_FALSE(single.HasCommon()) << "with a single row nothing moves";
  EXPECT_EQ(single.ColumnCount(), 2);

  TCodeNumberGrid same;
  same.InitGrid();
  // The code number is equal in both rows and only the connection differs, so nothing else is left
  // that could become common.
  for (const char* connection : {"solder", "flare"}) {
    same.NewRow();
    same.AddDataValue("Code number", "FD-1");
    same.AddDataValue("Connection", connection);
  }
  same.DoneGrid();
  EXPECT_EQ(same.Headers()[0], "Code number") << "the code number is what is chosen: it stays";
  EXPECT_FALSE(same.HasCommon());
}

// ---- a product's code numbers ----

class CodeNumbers : public ::testing::Test {
protected:
  // Members are built in the order of their declaration, so the folder exists before the database
  // file is created in it. They are destroyed in reverse, so the database handler goes before its
  // folder.
  CodeNumbers() : FDatabase(test::MakeCodeNumberDatabase(FFolder / "codes.db3")) {
    FSelection.OnCodeNumberChanged = [this] { ++FChanges; };
  }

  // The caller owns the product, while the selection is handed a plain pointer and writes the
  // choice into that object. A test therefore keeps the product alive as long as it works with the
  // selection.
  static std::unique_ptr<TFilterDrier> Drier(const std::string& ID) {
    auto drier = std::make_unique<TFilterDrier>();
    drier->SetProductID(ID);
    drier->SetComponentFunction(1200);
    return drier;
  }
  // A valve whose data are given for R134a, named as the catalogue names it.
  static std::unique_ptr<TTXV> Valve(const std::string& ID) {
    auto valve = std::make_unique<TTXV>();
    valve->SetProductID(ID);
    valve->SetComponentFunction(402);
    // This name is the part of the product ID that is exchanged for the plant's refrigerant when
    // the rows are looked up: TB-02-R134a-N is searched as TB-02-R513A-N for R513A.
    valve->SetStdRefrigerant("R134a");
    return valve;
  }
  // Relies on the code number being the first column of each grid.
  std::vector<std::string> Codes(int Grid) const {
    std::vector<std::string> codes;
    for (int row = 0; row < FSelection.Grid(Grid).RowCount(); ++row)
      codes.push_back(FSelection.Grid(Grid).Cell(row, 0));
    return codes;
  }

  test::TempDir FFolder;
  std::unique_ptr<TSQLiteConnectionHandler> FDatabase;
  TCodeNumberSelection FSelection;
  int FChanges = 0;
};

TEST_F(CodeNumbers, RowsNamingTheProductWithTheirCommonValues) {
  auto drier = Drier("FD 10");
  FSelection.AddProduct(drier.get(), "R134a", FDatabase.get());
  EXPECT_EQ(Codes(0), (std::vector<std::string>{"FD-1", "FD-2"})) << "product lists compared without letter case";
  EXPECT_EQ(FSelection.Grid(0).CommonValues().size(), 2u) << "connection and core are common";
  EXPECT_FALSE(FSelection.Grid(1).HasData());
  // Rows were found, but a current row alone is no choice: nothing counts as selected until the
  // selection is switched on.
  EXPECT_EQ(FSelection.SelectedCodeNumber(), "No code numbers selected");
  EXPECT_EQ(FSelection.GetNumCodeNumbers(), 0);

  FSelection.SetHasSelectedCodeNumber(true);
  EXPECT_EQ(FSelection.SelectedCodeNumber(), "Selected code number: FD-1") << "the first row is current";
  FSelection.SetCurrentRow(0, 1);
  EXPECT_EQ(FSelection.SelectedCodeNumber(), "Selected code number: FD-2");
  // The product's list is replaced on each change, not extended, so FD-1 is gone once FD-2 is
  // current.
  EXPECT_EQ(drier->SelectedCodeNumbers().Items(), (std::vector<std::string>{"FD-2"}));
  EXPECT_EQ(FSelection.GetNumCodeNumbers(), 1);
  EXPECT_EQ(FSelection.GetCodeNumberType(0), "Code number") << "a plain table has no header caption";
  // One notification came from switching the selection on and one from the change of row; adding
  // the product raised none.
  EXPECT_EQ(FChanges, 2);

  // The same product again (another object, another letter case) keeps grids and choice.
  auto again = Drier("fd 10");
  FSelection.AddProduct(again.get(), "R134a", FDatabase.get());
  EXPECT_EQ(FSelection.CurrentRow(0), 1);
  EXPECT_TRUE(FSelection.HasSelectedCodeNumber());
  // The grids are kept, but the selection now points to the new object, so later choices are
  // written there and no longer into the first one.
  EXPECT_EQ(FSelection.Product(), again.get());
  EXPECT_EQ(again->SelectedCodeNumbers().Items(), (std::vector<std::string>{"FD-2"}))
      << "the new object holds the choice the project saves with it";
}

TEST_F(CodeNumbers, NoDatabaseNoTableOrNoRowShowsNothingAvailable) {
  auto drier = Drier("FD 99");
  FSelection.AddProduct(drier.get(), "R134a", FDatabase.get());
  EXPECT_FALSE(FSelection.Grid(0).HasData());
  EXPECT_EQ(FSelection.SelectedCodeNumber(), "No code numbers currently available");
  EXPECT_EQ(FSelection.ReportText("Filter"), "No code numbers currently available for Filter");

  // FD 10 does have rows in the table, so an empty grid here comes from the null database alone.
  auto other = Drier("FD 10");
  FSelection.AddProduct(other.get(), "R134a", nullptr);
  EXPECT_FALSE(FSelection.Grid(0).HasData()) << "no database";

  FDatabase->SetSQLText("DROP TABLE FilterDrier_Codenumbers;");
  FDatabase->ExecSQL();
  // Uses another ID because a product of the same name would keep the grids it already has.
  auto third = Drier("FD 12");
  FSelection.AddProduct(third.get(), "R134a", FDatabase.get());
  EXPECT_FALSE(FSelection.Grid(0).HasData()) << "no table for the group";
}

TEST_F(CodeNumbers, FactoryAssembledValveNeedsNoPartsAValveBodyNeedsBoth) {
  // Grid 0 lists complete valves and valve bodies, grid 1 orifice inserts and grid 2 connection
  // sets. The current row of grid 0 decides whether the other two count.
  auto valve = Valve("TB-02-R134a-N");
  FSelection.AddProduct(valve.get(), "R513A", FDatabase.get());
  EXPECT_EQ(Codes(0), (std::vector<std::string>{"TX-1", "TX-2"})) << "the complete valve and the body; order 7 skipped";
  EXPECT_EQ(Codes(1), (std::vector<std::string>{"TX-3"}));
  EXPECT_EQ(Codes(2), (std::vector<std::string>{"TX-4", "TX-5"}));
  EXPECT_FALSE(FSelection.GridEnabled(1)) << "the factory-assembled row is current";
  EXPECT_FALSE(FSelection.GridEnabled(2));

  FSelection.SetHasSelectedCodeNumber(true);
  EXPECT_EQ(FSelection.SelectedCodeNumber(), "Selected code number: TX-1");
  // Grids 1 and 2 also have current rows, but while they are disabled their code numbers are left
  // out.
  EXPECT_EQ(FSelection.GetNumCodeNumbers(), 1);

  // Row 1 is the valve body TX-2, which is not complete without its parts, so both part grids
  // become active with their own current rows.
  FSelection.SetCurrentRow(0, 1);
  EXPECT_TRUE(FSelection.GridEnabled(1));
  EXPECT_TRUE(FSelection.GridEnabled(2));
  // Takes TX-5 in place of TX-4; the selection is then read grid by grid as TX-2, TX-3, TX-5.
  FSelection.SetCurrentRow(2, 1);
  EXPECT_EQ(FSelection.SelectedCodeNumber(), "Selected code numbers: (TX-2, TX-3, TX-5)");
  EXPECT_EQ(valve->SelectedCodeNumbers().Items(), (std::vector<std::string>{"TX-2", "TX-3", "TX-5"}));
  EXPECT_EQ(FSelection.GetNumCodeNumbers(), 3);
  EXPECT_EQ(FSelection.GetCodeNumberType(1), "Orifice insert");
  EXPECT_EQ(FSelection.GetCodeNumberType(2), "Connection set");

  FSelection.SetCurrentRow(0, 0);
  EXPECT_FALSE(FSelection.GridEnabled(1)) << "back on the complete valve";
  // The parts chosen for the body drop out of the product's list as soon as the complete valve is
  // current again.
  EXPECT_EQ(valve->SelectedCodeNumbers().Items(), (std::vector<std::string>{"TX-1"}));
}

TEST_F(CodeNumbers, ValveNamingItsRefrigerantInAnotherLetterCaseStillMatches) {
  // The arguments are the product ID, the refrigerant it is named with and the one wanted. The
  // name is found without regard to letter case and replaced; an ID that does not contain it is
  // returned unchanged.
  EXPECT_EQ(TXVCodeNumberProductID("TB-02-r134A-N", "R134a", "R513A"), "TB-02-R513A-N");
  EXPECT_EQ(TXVCodeNumberProductID("TB-02-N", "R134a", "R513A"), "TB-02-N") << "no refrigerant in the ID";
  auto valve = Valve("TB-02-r134A-N");
  FSelection.AddProduct(valve.get(), "R513A", FDatabase.get());
  EXPECT_EQ(Codes(0), (std::vector<std::string>{"TX-1", "TX-2"}));
}

TEST_F(CodeNumbers, ASavedChoiceIsRestoredAndWhatIsGoneIsReported) {
  auto valve = Valve("TB-02-R134a-N");
  FSelection.AddProduct(valve.get(), "R513A", FDatabase.get());
  // The lower-case entry must still find TX-2, which is row 1 of grid 0. TX-3 is found among the
  // orifice inserts, and TX-8 is in none of the grids.
  valve->SelectedCodeNumbers().Add("tx-2");
  valve->SelectedCodeNumbers().Add("TX-3");
  valve->SelectedCodeNumbers().Add("TX-8");
  // The list passed in is the product's own. After the call it holds the choice as restored, so
  // TX-8 can be read only from the list of missing code numbers.
  FSelection.UpdateCodeNumbers(valve->SelectedCodeNumbers());
  EXPECT_TRUE(FSelection.HasSelectedCodeNumber());
  EXPECT_EQ(FSelection.CodeNumErr().Items(), (std::vector<std::string>{"TX-8"})) << "no longer in the table";
  EXPECT_EQ(FSelection.CurrentRow(0), 1);
  // No connection set was saved, so grid 2 stays on its first row and contributes TX-4.
  EXPECT_EQ(FSelection.SelectedCodeNumber(), "Selected code numbers: (TX-2, TX-3, TX-4)");
  EXPECT_EQ(valve->SelectedCodeNumbers().Items(), (std::vector<std::string>{"TX-2", "TX-3", "TX-4"}))
      << "the product holds the code numbers chosen, each once";

  // An empty list means that nothing was saved, and it switches the selection off again.
  FSelection.UpdateCodeNumbers(TStringList{});
  EXPECT_FALSE(FSelection.HasSelectedCodeNumber());
  EXPECT_EQ(FSelection.SelectedCodeNumber(), "No code numbers selected");
}

// The catalogue's values are shown in the screen's language, sizes and counts through their
// patterns; the code numbers are what is ordered and stored, and stay as the catalogue has them.
TEST_F(CodeNumbers, ValuesAndPartCaptionsAreShownInTheScreensLanguageCodeNumbersAsTheyAre) {
  const test::TShownLanguage shown("de");
  auto drier = Drier("FD 10");
  FSelection.AddProduct(drier.get(), "R134a", FDatabase.get());
  const TCodeNumberGrid& grid = FSelection.Grid(0);
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(Codes(0), (std::vector<std::string>{"FD-1", "FD-2"}));
  EXPECT_EQ(grid.Headers(), (std::vector<std::string>{"Bestellnummer", "Verpackung"}));
  EXPECT_EQ(grid.Cell(0, 1), "Einzeln") << "the packaging, not the program's compressor arrangement";
  // The number is carried over into the translated pattern: "Box of 10" keeps its 10, just as the
  // connection below keeps its 10 mm.
  EXPECT_EQ(grid.Cell(1, 1), "Karton mit 10 Stück");
  // The core's caption is translated, while its value "sieve" appears as it is.
  EXPECT_EQ(grid.CommonValues(), (std::vector<std::pair<std::string, std::string>>{
                                     {"Kern", "sieve"}, {"Anschluss", "Lötanschluss 10 mm"}}));

  // A choice saved in any language is found again by its code number.
  FSelection.UpdateCodeNumbers(TStringList({"FD-2"}));
  EXPECT_EQ(FSelection.GetCodeNumber(0), "FD-2");
  EXPECT_TRUE(FSelection.CodeNumErr().Empty());

  auto valve = Valve("TB-02-R134a-N");
  FSelection.AddProduct(valve.get(), "R513A", FDatabase.get());
  EXPECT_EQ(FSelection.Grid(1).PanelHCaption(), "Düseneinsatz");
  EXPECT_EQ(FSelection.Grid(2).PanelHCaption(), "Anschlusssatz");
}

TEST_F(CodeNumbers, ReportListsTheChosenCodeNumbers) {
  auto valve = Valve("TB-02-R134a-N");
  FSelection.AddProduct(valve.get(), "R513A", FDatabase.get());
  EXPECT_EQ(FSelection.ReportText("TXV"), "No code numbers selected for TXV");
  FSelection.SetHasSelectedCodeNumber(true);
  // The wording follows the number of codes: the complete valve needs one, so the text is in the
  // singular. The body chosen next brings three and the plural.
  EXPECT_EQ(FSelection.ReportText("TXV"), "Selected code number for TXV");
  FSelection.SetCurrentRow(0, 1);

  std::vector<std::unique_ptr<TBaseReportBand>> bands;
  FSelection.AddReportItems(bands, "TXV");
  ASSERT_EQ(bands.size(), 1u);
  auto& band = static_cast<TColumnBand&>(*bands[0]);
  EXPECT_EQ(band.Header, "Selected code numbers for TXV");
  // Stops the test here if lines are missing, since the checks below index into them.
  ASSERT_EQ(band.InfoLines().size(), 3u);
  EXPECT_EQ(band.InfoLines()[0]->HeaderStr, "Valve body:");
  EXPECT_EQ(band.InfoLines()[0]->ValueStr, "TX-2");

  // Adding to an existing column differs from making a band of its own: the title becomes the
  // first line and the parts are indented below it, which gives four lines instead of three.
  TColumnBand column;
  FSelection.AddReportItems(column, "TXV");
  ASSERT_EQ(column.InfoLines().size(), 4u);
  EXPECT_EQ(column.InfoLines()[0]->HeaderStr, "Selected code numbers for TXV:");
  EXPECT_EQ(column.InfoLines()[3]->HeaderStr, "    Connection set:");
  EXPECT_EQ(column.InfoLines()[3]->ValueStr, "TX-4");
}

} // namespace
} // namespace fp
