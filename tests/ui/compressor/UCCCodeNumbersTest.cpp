/*
 * Checks the presenter behind the code number page against a small SQLite database that each
 * fixture test opens in its own temporary directory. A test builds a source from the connection
 * and the attribute groups, gives the presenter a product through SetSelectedModel, and then reads
 * or changes the state that call leaves: the listed rows, the chosen row, the categories, and the
 * parts offered and picked. Choosing another row or giving a model again replaces that state, so
 * the order of the calls is part of what is tested. Report bands and the kept choice are read from
 * the same state.
 */
#include "ui/compressor/UCCCodeNumbers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CCDataTestDatabase.h"
#include "CompressorScreensTestSupport.h"
#include "common/TestSupport.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCapacityPolynomials.h"
#include "compressors/CCompressorEnvelope.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/UText.h"

namespace fp::test {
namespace {

// The caller owns the product and hands it on as a raw pointer, so it has to stay alive while the
// presenter works with it. The table-driven tests add their code numbers by hand instead, because
// an initializer_list cannot be made from a vector at run time.
std::unique_ptr<TCCComponent> Product(std::initializer_list<const char*> CodeNumbers) {
  auto product = std::make_unique<TCCComponent>();
  product->SetProductID("SMT 80");
  for (const char* code : CodeNumbers)
    product->CodeNumbers().Add(code);
  return product;
}

class CCCodeNumbers : public ::testing::Test {
protected:
  void SetUp() override { Db = MakeCCDataDatabase(Dir / "CCDataDB.db3"); }

  // The source points at the connection and the groups without owning them. Both are fixture
  // members, so they outlive a presenter that is local to a test body.
  TCCCodeNumberSource Source() { return {Db.get(), &Groups}; }
  // Reads the rows from top to bottom, so comparing the result checks the order on the page as
  // well as the content.
  std::vector<std::string> Codes(const TCCCodeNumberPresenter& P) const {
    std::vector<std::string> codes;
    for (const TCCCodeNumberRow& row : P.CodeNumberRows())
      codes.push_back(row.CodeNumber);
    return codes;
  }
  // Goes through the index access the page uses; a part picked twice holds two indexes and so
  // appears twice here.
  std::vector<std::string> Picked(const TCCCodeNumberPresenter& P) const {
    std::vector<std::string> codes;
    for (int i = 0; i < P.SparePartCount(); ++i)
      codes.push_back(P.GetSparePartCode(i));
    return codes;
  }

  // Dir is declared before Db because members are destroyed in reverse order: the connection is
  // gone before the directory that holds its file.
  TempDir Dir;
  std::unique_ptr<TSQLiteConnectionHandler> Db;
  TAttributeGroupList Groups = MakeGroups();
};

TEST_F(CCCodeNumbers, ActiveCodeNumbersAreListedAndTheFirstIsChosen) {
  // An empty Chosen stands for "nothing chosen" and goes with row -1 below.
  struct TCase {
    std::vector<const char*> Model;
    bool IncInActive;
    bool IsCompressor;
    std::vector<std::string> Listed;
    std::string Chosen;
    const char* Why;
  };
  // The rows do not follow the model's own order: C-1, C-4, C-2 is expected as C-1, C-2, C-4 once
  // inactive ones are included, and as C-1, C-2 without them. A code number without a row in the
  // table that is read gives no row, not an error.
  const std::vector<TCase> cases{
      {{"C-1", "C-4", "C-2"}, false, true, {"C-1", "C-2"}, "C-1", "the inactive code number is hidden"},
      {{"C-1", "C-4", "C-2"}, true, true, {"C-1", "C-2", "C-4"}, "C-1", "listed when inactive ones are included"},
      {{"C'3"}, false, true, {"C'3"}, "C'3", "a quote in a code number still finds its row"},
      {{"x') OR ('1'='1"}, true, true, {}, "", "a code number never becomes SQL text"},
      {{"C-4"}, false, true, {}, "", "all inactive: nothing chosen"},
      {{"U-1", "U-2"}, false, false, {"U-1"}, "U-1", "a condensing unit reads its own table"},
      {{}, false, true, {}, "", "a model without code numbers"}};
  for (const TCase& c : cases) {
    // A new presenter for each case, so no rows or choice of the case before can make this one
    // pass.
    TCCCodeNumberPresenter presenter(Source());
    auto product = std::make_unique<TCCComponent>();
    for (const char* code : c.Model)
      product->CodeNumbers().Add(code);
    presenter.SetSelectedModel(product.get(), c.IncInActive, c.IsCompressor);
    EXPECT_EQ(Codes(presenter), c.Listed) << c.Why;
    EXPECT_EQ(presenter.SelectedCodeNumber(), c.Chosen) << c.Why;
    // Without a kept choice the first listed row is chosen, so the row is 0 whenever there is a
    // row at all.
    EXPECT_EQ(presenter.SelectedRow(), c.Chosen.empty() ? -1 : 0) << c.Why;
    // An empty list is an ordinary outcome: the cases without rows must not set an error text
    // either.
    EXPECT_TRUE(presenter.LastDataError().empty()) << c.Why << ": " << presenter.LastDataError();
  }
}

TEST_F(CCCodeNumbers, NothingChosenLeavesNoDataOfTheModelBefore) {
  TCCCodeNumberPresenter presenter(Source());
  auto first = Product({"C-1"});
  presenter.SetSelectedModel(first.get(), false, true);
  // The numbers are rows of AvailableSpareParts; row 0 is the first part offered for C-1.
  presenter.AddSpareParts({0});
  // Proves that the first model did bring data; without it the zeros expected further down would
  // prove nothing.
  ASSERT_GT(presenter.Categories().Count(), 0);
  auto inactive = Product({"C-4"});
  // C-4 is inactive and inactive ones are not included, so the list is empty and everything that
  // hung on C-1 has to go.
  presenter.SetSelectedModel(inactive.get(), false, true);
  EXPECT_EQ(presenter.SelectedCodeNumber(), "");
  EXPECT_EQ(presenter.Categories().Count(), 0) << "no technical data of the earlier model";
  EXPECT_TRUE(presenter.AvailableSpareParts().empty());
  EXPECT_EQ(presenter.SparePartCount(), 0);
  TBaseReportBandList bands;
  // The band comes even with nothing chosen. It then has one line, the code number with an empty
  // value, and no spare parts heading.
  presenter.AddReportItems(bands);
  auto* band = dynamic_cast<TColumnBand*>(bands.at(0).get());
  ASSERT_NE(band, nullptr);
  ASSERT_EQ(band->InfoLines().size(), 1u);
  EXPECT_EQ(band->InfoLines()[0]->ValueStr, "") << "no code number chosen";
}

TEST_F(CCCodeNumbers, TechnicalDataByCategory) {
  TCCCodeNumberPresenter presenter(Source());
  auto product = Product({"C-1"});
  presenter.SetSelectedModel(product.get(), false, true);
  const TCCDataCategoryList& categories = presenter.Categories();
  // Categories come from the attribute groups, and one left without attributes gets no tab.
  // Asserted, since the indexes below depend on it.
  ASSERT_EQ(categories.Count(), 2) << "the category of the blank attribute is dropped with it";
  EXPECT_EQ(categories[0].CategoryName(), "General");
  EXPECT_EQ(categories[1].CategoryName(), "Electrical");
  const TResultTable& general = presenter.CategoryTable(0);
  // Cells are addressed by column and then row: column 0 holds the attribute's name, column 1 its
  // value. The rows follow the stored sort order.
  ASSERT_EQ(general.Cells.RowCount(), 3);
  EXPECT_EQ(general.Cells.Text(0, 0), "Max. test pressure HP") << "sort order 10; the backslash pair is removed";
  EXPECT_EQ(general.Cells.Text(1, 0), "32 bar");
  EXPECT_EQ(general.Cells.Text(0, 1), "Displacement");
  EXPECT_EQ(general.Cells.Text(0, 2), "Oil type");
  EXPECT_EQ(presenter.CategoryIndexOf("electrical"), 1) << "a tab is found again by its caption, any case";
  // -1 means there is no tab of that caption, so a caller has to test for it before using the
  // index.
  EXPECT_EQ(presenter.CategoryIndexOf("Sound"), -1);

  TBaseReportBandList bands;
  presenter.AddTechnicalData(bands, true);
  // One band for each category, in the same order, so bands[1] belongs to category 1.
  ASSERT_EQ(bands.size(), 2u);
  auto* grid = dynamic_cast<TAdvSGBand*>(bands[1].get());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Header, "Electrical");
  // Asserted because the next check dereferences the pointer to compare the band's cells with the
  // tab's.
  ASSERT_NE(grid->AdvSG(), nullptr);
  EXPECT_EQ(*grid->AdvSG(), presenter.CategoryTable(1).Cells);
  EXPECT_FALSE(grid->Transpose);
  EXPECT_EQ(grid->FixedRows, 0);
  EXPECT_TRUE(grid->NewPage);
}

// The technical data print their figures as the rest of the report does: the German edition of
// the database writes "3,48 m³/h" where a report with a point printed every other figure with a
// point, and the English one "0.8 l" in a report with a decimal comma. Other commas and points
// (a list, a sequence of numbers, an abbreviation) stay as written.
TEST_F(CCCodeNumbers, TechnicalDataFiguresTakeTheProgramsDecimalSeparator) {
  // The text is built up from two INSERT statements and run by one ExecSQL. The code number row
  // makes C-5 listable; the data row gives it something to show.
  Db->SetSQLText("INSERT INTO CompCodeNumbers VALUES ('C-5', 'M-5', '', '', 1);");
  // The attributes are comma text. Each item stands in double quotes because the values contain
  // commas themselves: unquoted, "3,48" would end its item after the 3. Five attributes go with
  // five entries in each of the two number lists.
  Db->AddSQL("INSERT INTO CompData VALUES ('C-5', '\"Swept volume=3,48 m3/h at 2900 rpm\",\"Oil charge=0.8 l\","
             "\"Rating point=EN 12900, -10/45 C, 10 K\",\"Max. test pressure=22 bar\",\"Versions=1,2,3 and 1.2.3\"', "
             "'1,1,1,1,1', '10,20,30,40,50', '');");
  Db->ExecSQL();
  struct TCase {
    char Database;
    char Program;
    std::vector<std::string> Values;
  };
  // A figure changes only if it is written with the database's separator and the program uses
  // another. With ',' and '.', "3,48" becomes "3.48" while "0.8" stays, as its point is not the
  // database's separator. The comma in "12900, -10/45 C" is followed by a space and "1,2,3" is a
  // sequence, so neither counts as a decimal. With equal separators nothing is touched.
  const TCase cases[] = {
      {',', '.', {"3.48 m3/h at 2900 rpm", "0.8 l", "EN 12900, -10/45 C, 10 K", "22 bar", "1,2,3 and 1.2.3"}},
      {'.', ',', {"3,48 m3/h at 2900 rpm", "0,8 l", "EN 12900, -10/45 C, 10 K", "22 bar", "1,2,3 and 1.2.3"}},
      {',', ',', {"3,48 m3/h at 2900 rpm", "0.8 l", "EN 12900, -10/45 C, 10 K", "22 bar", "1,2,3 and 1.2.3"}},
      {'.', '.', {"3,48 m3/h at 2900 rpm", "0.8 l", "EN 12900, -10/45 C, 10 K", "22 bar", "1,2,3 and 1.2.3"}},
  };
  // A copy, not a reference: ProgramFormatSettings gives access to the shared settings themselves,
  // which the loop changes.
  const TFormatSettings before = ProgramFormatSettings();
  for (const TCase& c : cases) {
    ProgramFormatSettings().DecimalSeparator = c.Program;
    TCCCodeNumberSource source = Source();
    source.DecimalSeparator = c.Database;
    TCCCodeNumberPresenter presenter(source);
    auto product = Product({"C-5"});
    presenter.SetSelectedModel(product.get(), false, true);
    ASSERT_EQ(presenter.Categories().Count(), 1);
    const TResultTable& general = presenter.CategoryTable(0);
    std::vector<std::string> values;
    for (int r = 0; r < general.Cells.RowCount(); ++r)
      values.push_back(general.Cells.Text(1, r));
    EXPECT_EQ(values, c.Values) << "database '" << c.Database << "', program '" << c.Program << "'";
  }
  // The settings belong to the whole program, so without this line the separator of the last case
  // would stay in force for the tests that follow.
  ProgramFormatSettings() = before;
}

TEST_F(CCCodeNumbers, ADamagedDataRowIsReportedNotShown) {
  TCCCodeNumberPresenter presenter(Source());
  auto product = Product({"C-2"});
  presenter.SetSelectedModel(product.get(), false, true);
  // Only the technical data of C-2 are damaged. The code number itself stays listed and chosen,
  // and the error text has to name it so that the row can be found.
  EXPECT_EQ(presenter.SelectedCodeNumber(), "C-2");
  EXPECT_EQ(presenter.Categories().Count(), 0);
  EXPECT_NE(presenter.LastDataError().find("C-2"), std::string::npos) << presenter.LastDataError();
}

TEST_F(CCCodeNumbers, WithoutAttributeGroupsNoCategoriesButTheSpareParts) {
  TAttributeGroupList none;
  // An empty group list is not the same as a null one: the source is complete, but no attribute
  // can be placed in a category. The spare parts do not need the groups and still come, and no
  // error is raised.
  TCCCodeNumberPresenter presenter({Db.get(), &none});
  auto product = Product({"C-1"});
  presenter.SetSelectedModel(product.get(), false, true);
  EXPECT_EQ(presenter.SelectedCodeNumber(), "C-1");
  EXPECT_EQ(presenter.Categories().Count(), 0);
  EXPECT_EQ(presenter.AvailableSpareParts().size(), 3u);
  EXPECT_TRUE(presenter.LastDataError().empty()) << presenter.LastDataError();
}

TEST_F(CCCodeNumbers, WithoutDataOnlyEmptyGrids) {
  // Made without a source, so it has neither connection nor groups. Giving it a model must leave
  // empty lists and no error text.
  TCCCodeNumberPresenter presenter;
  auto product = Product({"C-1"});
  presenter.SetSelectedModel(product.get(), false, true);
  EXPECT_TRUE(presenter.CodeNumberRows().empty());
  EXPECT_EQ(presenter.SelectedCodeNumber(), "");
  EXPECT_EQ(presenter.Categories().Count(), 0);
  EXPECT_TRUE(presenter.LastDataError().empty());
}

TEST_F(CCCodeNumbers, SparePartsPickedForTheReport) {
  TCCCodeNumberPresenter presenter(Source());
  auto product = Product({"C-1", "C'3"});
  presenter.SetSelectedModel(product.get(), false, true);
  std::vector<std::string> types;
  for (const TSparePartRow& part : presenter.AvailableSpareParts())
    types.push_back(part.Type);
  EXPECT_EQ(types, (std::vector<std::string>{"Crankcase heater", "Fan motor", "Oil"})) << "sorted by type";

  // Offered rows are 0 crankcase heater (SP-2), 1 fan motor and 2 oil (SP-1). The first call adds
  // SP-1. The second adds row 0 before row 2 although 2 is named first, so SP-2 and SP-1 follow.
  // The third names no existing row and adds nothing.
  presenter.AddSpareParts({2});
  presenter.AddSpareParts({2, 0});
  presenter.AddSpareParts({7, -1});
  EXPECT_EQ(Picked(presenter), (std::vector<std::string>{"SP-1", "SP-2", "SP-1"}))
      << "the same part twice is listed twice; rows top to bottom; rows outside are passed over";
  EXPECT_EQ(presenter.GetSparePartName(1), "Crankcase heater");
  // Three parts are picked, so index 3 is one past the end: the answer is an empty text.
  EXPECT_EQ(presenter.GetSparePartCode(3), "");

  TBaseReportBandList bands;
  presenter.AddReportItems(bands);
  auto* band = dynamic_cast<TColumnBand*>(bands.at(0).get());
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->Header, "Selected code number and spare parts");
  // Five lines: the code number, the spare parts heading and the three picked parts.
  ASSERT_EQ(band->InfoLines().size(), 5u);
  EXPECT_EQ(band->InfoLines()[0]->HeaderStr, "Code number:");
  EXPECT_EQ(band->InfoLines()[0]->ValueStr, "C-1. M-1, 1 pcs, 24");
  EXPECT_EQ(band->InfoLines()[1]->HeaderStr, "Spare parts");
  EXPECT_TRUE(band->InfoLines()[1]->OneLiner);
  EXPECT_EQ(band->InfoLines()[2]->HeaderStr, "    SP-1");
  EXPECT_EQ(band->InfoLines()[2]->ValueStr, "Oil. POE 32, 1 l can");

  // Both indexes refer to the list as it stands before the call. If entry 0 were removed first and
  // the rest shifted up, index 2 would miss its part.
  presenter.RemoveSpareParts({0, 2});
  EXPECT_EQ(Picked(presenter), (std::vector<std::string>{"SP-2"}));
  presenter.RemoveSpareParts({});
  EXPECT_EQ(presenter.SparePartCount(), 0) << "the only part goes whatever is selected";

  // A part is picked again first, so that the change of code number has something to drop.
  presenter.AddSpareParts({0});
  presenter.ChooseCodeNumber(1);
  EXPECT_EQ(presenter.SelectedCodeNumber(), "C'3");
  EXPECT_EQ(presenter.SparePartCount(), 0) << "another code number drops the parts picked";
  // C-1 shows three pieces after its code, C'3 only two: a missing last piece leaves no trailing
  // comma.
  EXPECT_EQ(presenter.CodeNumberReportText(), "C'3. A-3, 6 pcs");
  ASSERT_EQ(presenter.Categories().Count(), 1) << "the quoted code number's data row is found";
  EXPECT_EQ(presenter.Categories()[0].CategoryName(), "Electrical");
  ASSERT_EQ(presenter.AvailableSpareParts().size(), 1u);
  EXPECT_EQ(presenter.AvailableSpareParts()[0].Code, "SP-1");
}

// What the engineer picked is kept with the selection and given back with the model: the same
// product (reopened, copied, rated again) shows the code number and the parts picked; another
// code number's picks never carry over, and a part no longer offered is passed over.
TEST_F(CCCodeNumbers, AKeptChoiceComesBackWithItsCodeNumberOnly) {
  struct TCase {
    std::vector<const char*> Model;
    TCCPartsChoice Kept;
    std::string Chosen;
    std::vector<std::string> Picked;
    const char* Why;
  };
  // Each kept choice is a code number with its parts. It counts only if that code number is among
  // the listed rows, compared without letter case; otherwise the first one is chosen and the picks
  // are dropped. For C'3 with SP-2 and SP-1 the code number holds, but only SP-1 is still offered,
  // so SP-1 alone returns.
  const std::vector<TCase> cases{
      {{"C-1", "C'3"}, {"C-1", {"SP-1", "SP-2", "SP-1"}}, "C-1", {"SP-1", "SP-2", "SP-1"}, "picks in order, twice as picked"},
      {{"C-1", "C'3"}, {"C'3", {"SP-1"}}, "C'3", {"SP-1"}, "the second code number chosen again"},
      {{"C-1", "C'3"}, {"c'3", {}}, "C'3", {}, "a code number chosen without picks, letter case aside"},
      {{"C-1", "C'3"}, {"C'3", {"SP-2", "SP-1"}}, "C'3", {"SP-1"}, "a part its code number no longer offers"},
      {{"C-1", "C'3"}, {"C-2", {"SP-1"}}, "C-1", {}, "another product's code number: nothing carries over"},
      {{"C-1", "C-4"}, {"C-4", {"SP-1"}}, "C-1", {}, "a code number no longer listed"},
      {{"U-1"}, {"U-1", {"SP-3"}}, "U-1", {"SP-3"}, "a condensing unit's part"}};
  for (const TCase& c : cases) {
    TCCCodeNumberPresenter presenter(Source());
    auto product = std::make_unique<TCCComponent>();
    for (const char* code : c.Model)
      product->CodeNumbers().Add(code);
    // The sample codes show their table by the first letter: C for compressors, U for condensing
    // units.
    const bool compressor = std::string(c.Model[0]).front() == 'C';
    presenter.SetSelectedModel(product.get(), false, compressor, &c.Kept);
    EXPECT_EQ(presenter.SelectedCodeNumber(), c.Chosen) << c.Why;
    EXPECT_EQ(Picked(presenter), c.Picked) << c.Why;
    // Kept again as shown: what a save writes is what the page shows.
    const TCCPartsChoice again = presenter.Choice();
    EXPECT_EQ(again.SpareParts, c.Picked) << c.Why;
    // Choosing the first code number without picks is the default and is kept as an empty code.
    // The kept C-2 falls back to C-1 without picks, so "" is expected; C'3 without picks is not
    // the model's first and is kept by name.
    EXPECT_EQ(again.CodeNumber, c.Picked.empty() && c.Chosen == c.Model[0] ? "" : c.Chosen) << c.Why;
  }
}

TEST_F(CCCodeNumbers, NothingToKeepWhileTheFirstCodeNumberHoldsWithoutPicks) {
  TCCCodeNumberPresenter presenter(Source());
  auto product = Product({"C-1", "C-2", "C'3"});
  presenter.SetSelectedModel(product.get(), false, true);
  EXPECT_EQ(presenter.Choice(), TCCPartsChoice{});
  // Ascending by model number puts C'3 (A-3) above C-1 (M-1), so row 0 is now C'3.
  presenter.SortCodeNumbers(cncModelNumber, true);
  EXPECT_EQ(presenter.Choice(), TCCPartsChoice{}) << "sorted, the same code number holds";
  // The default is the product's first code number, not the top row: C'3 stands in row 0 here and
  // still counts as a choice worth keeping.
  presenter.ChooseCodeNumber(0);
  EXPECT_EQ(presenter.Choice(), (TCCPartsChoice{"C'3", {}}));
  presenter.AddSpareParts({0});
  EXPECT_EQ(presenter.Choice(), (TCCPartsChoice{"C'3", {"SP-1"}}));
  // The same product without the fourth argument starts afresh, so both the chosen C'3 and its
  // part are gone.
  presenter.SetSelectedModel(product.get(), false, true);
  EXPECT_EQ(presenter.Choice(), TCCPartsChoice{}) << "given again without a kept choice";
}

TEST_F(CCCodeNumbers, SortingKeepsTheChoice) {
  TCCCodeNumberPresenter presenter(Source());
  auto product = Product({"C-1", "C-2", "C'3"});
  presenter.SetSelectedModel(product.get(), false, true);
  // Three rows are listed, so 99 is taken as row 2.
  presenter.ChooseCodeNumber(99);
  ASSERT_EQ(presenter.SelectedRow(), 2) << "a row past the end is the last row";
  ASSERT_EQ(presenter.SelectedCodeNumber(), "C'3");
  presenter.AddSpareParts({0});
  // The choice is held by code number, not by row: C'3 moves from row 2 to row 0 and SelectedRow
  // has to follow. The picked parts survive, unlike with ChooseCodeNumber.
  presenter.SortCodeNumbers(cncModelNumber, true);
  EXPECT_EQ(Codes(presenter), (std::vector<std::string>{"C'3", "C-1", "C-2"}));
  EXPECT_EQ(presenter.SelectedRow(), 0);
  EXPECT_EQ(presenter.SelectedCodeNumber(), "C'3");
  EXPECT_EQ(presenter.SparePartCount(), 1) << "the same choice keeps the parts picked for it";
  // Descending by code: the apostrophe sorts before the hyphen, so C'3 comes last here.
  presenter.SortCodeNumbers(cncCodeNumber, false);
  EXPECT_EQ(Codes(presenter), (std::vector<std::string>{"C-2", "C-1", "C'3"}));
  EXPECT_EQ(presenter.SelectedRow(), 2);
  presenter.SortCodeNumbers(cncPackingQuantity, true);
  EXPECT_EQ(Codes(presenter), (std::vector<std::string>{"C-2", "C-1", "C'3"})) << "the last column does not sort";
  EXPECT_EQ(presenter.SelectedRow(), 2);
}

TEST(CCCodeNumberLayout, AvailablePartsPanelWidth) {
  struct TCase {
    int Columns, ScrollBar, Room, Actions, Caption, OwnCaption, Expected;
    const char* Why;
  };
  // The width is the larger of columns + scroll bar + 10 and the panel's own caption, cut to room
  // - actions - caption. Case one: 300 + 15 + 10 = 325, below 1000 - 150 - 300 = 550. Case two:
  // 700 - 450 = 250 is less than 325, so 250. Case four: 225 is less than the caption's 360, so
  // 360; with a room of 780 only 330 is left.
  for (const TCase& c : {TCase{300, 15, 1000, 150, 300, 200, 325, "room enough: the columns, a scroll bar and 10"},
                         TCase{300, 15, 700, 150, 300, 200, 250, "narrow tab: what the actions and the caption leave"},
                         TCase{300, 15, 775, 150, 300, 200, 325, "exactly enough room"},
                         TCase{200, 15, 1000, 150, 300, 360, 360, "narrow columns: the panel's own caption whole"},
                         TCase{200, 15, 780, 150, 300, 360, 330, "its caption on a narrow tab: what the others leave"}})
    EXPECT_EQ(AvailablePartsPanelWidth(c.Columns, c.ScrollBar, c.Room, c.Actions, c.Caption, c.OwnCaption), c.Expected)
        << c.Why;
  // In plain characters the input is a, two backslashes, b, one backslash, c. The pair disappears
  // and the single one stays.
  EXPECT_EQ(AttributeDisplayName("a\\\\b\\c"), "ab\\c");
}

// The sound levels of the model's polynomials join a compressor's data in the last category.
class CCCodeNumbersOfSampleProducts : public TWithSampleCompressors {};

TEST_F(CCCodeNumbersOfSampleProducts, SoundLevelsComeLastForACompressorOnly) {
  TempDir dir;
  auto db = MakeCCDataDatabase(dir / "CCDataDB.db3");
  TAttributeGroupList groups = MakeGroups();
  const int index = DB.AllCompressors().IndexOfProductID("SMT-80");
  ASSERT_GE(index, 0);
  // A reference into the database's own list, so the code numbers set below are set on the stored
  // product itself.
  TCCComponent& product = DB.AllCompressors()[index];
  product.CodeNumbers().Clear();
  product.CodeNumbers().Add("C-1");
  // The expected sound figures are read from the coefficients of the active envelope, so the test
  // does not depend on the sample's numbers.
  const TCoeffLimit* pair = product.CoeffLimitForActiveEnvelope();
  ASSERT_TRUE(pair != nullptr && pair->Coeff != nullptr);

  TCCCodeNumberPresenter presenter({db.get(), &groups});
  presenter.SetSelectedModel(&product, false, true);
  // C-1 has two categories from the database, as tested above; the sound levels add the third.
  ASSERT_EQ(presenter.Categories().Count(), 3) << "the sound levels keep the last category";
  const TResultTable& last = presenter.CategoryTable(2);
  ASSERT_EQ(last.Cells.RowCount(), 2);
  EXPECT_EQ(last.Cells.Text(0, 0), "Sound 1");
  // Formatted with the program's settings, as the expected text has to carry the same decimal
  // separator as the page.
  EXPECT_EQ(last.Cells.Text(1, 0), FloatToStr(pair->Coeff->Sound1, ProgramFormatSettings()) + " dB(A)");
  EXPECT_EQ(last.Cells.Text(0, 1), "Sound 2");

  product.CodeNumbers().Clear();
  product.CodeNumbers().Add("U-1");
  // The same presenter is used again on purpose: the sound category shown for the compressor has
  // to go when the product is given as a condensing unit.
  presenter.SetSelectedModel(&product, false, false);
  ASSERT_EQ(presenter.Categories().Count(), 1) << "a condensing unit's data only";
  EXPECT_EQ(presenter.CategoryTable(0).Cells.RowCount(), 1);
  EXPECT_EQ(presenter.CategoryTable(0).Cells.Text(0, 0), "Fans");
}

} // namespace
} // namespace fp::test
