// The products-and-refrigerants matrix over a small catalogue of the test's own: the order of the
// refrigerant columns, the marks of line-component families from their usage records, the
// R404A/R507 rules of compressors and condensing units, discontinued and hidden families, the
// valve-station row, and the exported sheet; the dialog writes the workbook and opens it with the
// desktop handler.

#include <gtest/gtest.h>

#include <QPushButton>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CProductRefrigOverview.h"
#include "app/DProductRefrig.h"
#include "app/UDesktopLauncher.h"
#include "catalogue/CPerformanceDB.h"
#include "common/TestSupport.h"
#include "equations/CBasicValve.h"
#include "properties/CVarnoltRefrigerant.h"
#include "session/CSelectedFamilies.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp::test {
namespace {

// Holds a catalogue of eight refrigerants plus the families and models a test adds. Build turns
// that state into a table, so a test fills the catalogue, Compressors and CondensingUnits before
// calling it.
class TProductRefrigOverviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Deliberately out of order: the matrix sorts by type, then number.
    for (const auto& [number, type, safety, name] :
         {std::tuple{"R134a", "HFC", "A1", ""}, std::tuple{"R290", "HC", "A3", "Propane"},
          std::tuple{"R404A", "HFC", "A1", ""}, std::tuple{"R22", "HCFC", "A1", ""},
          std::tuple{"R507A", "HFC", "A1", ""}, std::tuple{"R744", "Natural", "A1", "Carbon dioxide"},
          std::tuple{"R1234yf", "HFO", "A2L", ""}, std::tuple{"R507", "HFC", "A1", ""}}) {
      auto refrigerant = std::make_shared<TVarnoltRefrigerant>(number);
      refrigerant->SetRefType(type);
      refrigerant->SetSafetyClass(safety);
      refrigerant->SetPopularName(name);
      Catalogue.VarnoltRefrigerants().Add(refrigerant);
    }
  }

  // A solenoid-valve family of products with the given statuses, with a usage record when Usage
  // is given.
  void AddFamily(const std::string& Family, const std::vector<TProductStatus>& Statuses,
                 const std::map<std::string, TRefrigerantUsage>* Usage) {
    // The running number gives products of one family distinct IDs: Solenoid B gets "Solenoid B 1"
    // and "Solenoid B 2".
    int n = 0;
    for (TProductStatus status : Statuses) {
      auto valve = std::make_unique<TBasicValve>();
      valve->SetProductFamily(Family);
      valve->SetProductID(Family + " " + std::to_string(++n));
      valve->SetFunctionCode("0100");
      valve->InfoCode().SetProductStatus(status);
      Catalogue.AddComponent(std::move(valve));
    }
    // A null Usage adds no record at all, which is how a test gets a family whose whole row is
    // unapproved.
    if (Usage != nullptr) {
      auto record = std::make_unique<TComponentUsage>();
      record->ProductFamily = Family;
      for (const auto& [refrigerant, usage] : *Usage)
        record->RefUsage[refrigerant] = usage;
      Catalogue.ComponentUsage().Add(Family, std::move(record));
    }
  }

  TGridCellTable Build(bool IncQVZ = false, bool IncludeDiscontinued = false) {
    // The sources carry a plain pointer to the list, so the fixture owns it and keeps it alive
    // during the call. A new list per Build is made from the catalogue as it stands now.
    Families = std::make_unique<TACSelectedFamiliesList>(Catalogue, nullptr);
    TProductRefrigSources sources;
    sources.Catalogue = &Catalogue;
    sources.Families = Families.get();
    sources.IncQVZ = IncQVZ;
    sources.IncludeDiscontinued = IncludeDiscontinued;
    sources.Compressors = Compressors;
    sources.CondensingUnits = CondensingUnits;
    return BuildProductRefrigTable(sources);
  }

  // Looks up a column by the refrigerant number in header row 3 and gives -1 when it is absent.
  static int Column(const TGridCellTable& Table, const std::string& RNumber) {
    for (int c = ProductRefrigFixedCols; c < Table.ColCount(); ++c)
      if (Table.Text(c, 3) == RNumber)
        return c;
    return -1;
  }
  // Matches the family text exactly, parentheses included, so "Solenoid Old" and "(Solenoid Old)"
  // are different rows. The result is -1 when there is none, which tests use to show that a family
  // is not listed.
  static int Row(const TGridCellTable& Table, const std::string& Family) {
    for (int r = ProductRefrigFixedRows; r < Table.RowCount(); ++r)
      if (Table.Text(1, r) == Family)
        return r;
    return -1;
  }
  // The refrigerants a row marks with Mark.
  static std::vector<std::string> Marked(const TGridCellTable& Table, int Row, const std::string& Mark) {
    // Collected from left to right, so expected lists must be in column order, not in the order
    // the marks were given.
    std::vector<std::string> marked;
    for (int c = ProductRefrigFixedCols; c < Table.ColCount(); ++c)
      if (Table.Text(c, Row) == Mark)
        marked.push_back(Table.Text(c, 3));
    return marked;
  }

  TPerformanceDB Catalogue;
  std::unique_ptr<TACSelectedFamiliesList> Families;
  std::vector<TCCFamilyModel> Compressors;
  std::vector<TCCFamilyModel> CondensingUnits;
};

TEST_F(TProductRefrigOverviewTest, RefrigerantColumnsFollowTypeThenNumberUnderTheirHeaderRows) {
  const TGridCellTable table = Build();
  std::vector<std::string> numbers;
  for (int c = ProductRefrigFixedCols; c < table.ColCount(); ++c)
    numbers.push_back(table.Text(c, 3));
  // The types do not come in alphabetical order but as Natural, HC, HFO, HFC, HCFC. Within HFC the
  // numbers rise, and R507 comes before R507A.
  EXPECT_EQ(numbers, (std::vector<std::string>{"R744", "R290", "R1234yf", "R134a", "R404A", "R507", "R507A", "R22"}));
  EXPECT_EQ(table.Text(1, 0), "Safety class:");
  EXPECT_EQ(table.Text(0, 3), "Product type");
  EXPECT_EQ(table.Text(1, 3), "Product family");
  const int propane = Column(table, "R290");
  EXPECT_EQ(table.Text(propane, 0), "A3");
  EXPECT_EQ(table.Text(propane, 1), "HC");
  EXPECT_EQ(table.Text(propane, 2), "Propane");
}

TEST_F(TProductRefrigOverviewTest, CompressorsCountR404AForTheR507PairCondensingUnitsDoNot) {
  // These four entries give two rows. The repeated Scroll ZX adds nothing, and Piston Alpha joins
  // piston alpha, which keeps the spelling met first; that row gets R507 from one entry and R134a
  // from the other.
  Compressors = {{"Scroll ZX", "R404A"}, {"Scroll ZX", "R404A"}, {"piston alpha", "R507"}, {"Piston Alpha", "R134a"}};
  // For condensing units R404A marks just its own column, yet R507A still brings R507 with it.
  CondensingUnits = {{"Unit CU", "R404A"}, {"Pair CU", "R507A"}};
  const TGridCellTable table = Build();
  struct TCase {
    const char* Family;
    std::vector<std::string> Approved;
  } cases[] = {{"Scroll ZX", {"R404A", "R507", "R507A"}},
               // The R507 pair stands for each other; R404A does not follow from them.
               {"piston alpha", {"R134a", "R507", "R507A"}},
               {"Unit CU", {"R404A"}},
               {"Pair CU", {"R507", "R507A"}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Family);
    const int row = Row(table, c.Family);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Marked(table, row, ProductRefrigApproved), c.Approved);
  }
  // Families in letter order, the type on each group's first row; one family per name whatever
  // its letter case.
  EXPECT_LT(Row(table, "piston alpha"), Row(table, "Scroll ZX"));
  EXPECT_EQ(table.Text(0, Row(table, "piston alpha")), "Compressor");
  EXPECT_EQ(table.Text(0, Row(table, "Scroll ZX")), "");
  EXPECT_EQ(table.Text(0, Row(table, "Pair CU")), "Condensing unit");
  EXPECT_EQ(table.RowCount(), ProductRefrigFixedRows + 4);
}

TEST_F(TProductRefrigOverviewTest, LineFamiliesTakeTheirUsageMarksAndDiscontinuedOnesNeedThePreference) {
  // The lower-case r290 checks that a usage record is matched to its column without regard to
  // letter case.
  const std::map<std::string, TRefrigerantUsage> usage{{"R134a", TRefrigerantUsage::ruAllowed},
                                                       {"r290", TRefrigerantUsage::ruMaybe},
                                                       {"R744", TRefrigerantUsage::ruNotAllowed}};
  AddFamily("Solenoid A", {TProductStatus::psActive}, &usage);
  // One active product is enough to list the family under its plain name, even with a discontinued
  // one beside it.
  AddFamily("Solenoid B", {TProductStatus::psActive, TProductStatus::psDiscontinued}, nullptr);
  AddFamily("Solenoid Old", {TProductStatus::psDiscontinued, TProductStatus::psDiscontinued}, &usage);

  TGridCellTable table = Build();
  const int a = Row(table, "Solenoid A");
  ASSERT_GE(a, 0);
  EXPECT_EQ(table.Text(0, a), "Solenoid valves");
  EXPECT_EQ(Marked(table, a, ProductRefrigApproved), (std::vector<std::string>{"R134a"}));
  EXPECT_EQ(Marked(table, a, ProductRefrigMaybe), (std::vector<std::string>{"R290"}));
  // Without a usage record the whole row is grey.
  const int b = Row(table, "Solenoid B");
  ASSERT_GE(b, 0);
  EXPECT_EQ(Marked(table, b, ProductRefrigNotApproved).size(), 8u);
  // Building sets the marks and colouring turns them into fills, so this has to run before the
  // fills are read.
  ColourProductRefrigTable(table);
  EXPECT_EQ(table.Cell(Column(table, "R134a"), b).FillColor, ProductRefrigGrey);
  EXPECT_EQ(table.Cell(Column(table, "R134a"), a).FillColor, ProductRefrigGreen);
  EXPECT_EQ(table.Cell(Column(table, "R290"), a).FillColor, ProductRefrigYellow);
  // A family of discontinued products only: listed in parentheses while the set includes them.
  EXPECT_LT(Row(table, "(Solenoid Old)"), 0);
  EXPECT_LT(Row(table, "Solenoid Old"), 0);
  // The second argument includes discontinued products. The table is replaced, so the row numbers
  // a and b belong to the old one and are not used from here on.
  table = Build(false, true);
  EXPECT_GE(Row(table, "(Solenoid Old)"), 0);
  // A product the session may not offer hides its family.
  Families = std::make_unique<TACSelectedFamiliesList>(Catalogue, nullptr);
  TProductRefrigSources sources;
  sources.Catalogue = &Catalogue;
  sources.Families = Families.get();
  sources.IncQVZ = false;
  // Refuses active products. Solenoid A has just one, so its row goes; Solenoid B keeps its
  // discontinued product and with it its row.
  sources.ValidInfoCode = [](const TInfoCode& Code) { return Code.ProductStatus() != TProductStatus::psActive; };
  table = BuildProductRefrigTable(sources);
  EXPECT_LT(Row(table, "Solenoid A"), 0);
  EXPECT_GE(Row(table, "Solenoid B"), 0);
}

TEST_F(TProductRefrigOverviewTest, ValveStationRowOnlyWithItsFlag) {
  const std::map<std::string, TRefrigerantUsage> usage{{"R744", TRefrigerantUsage::ruAllowed}};
  // The valve station takes its marks from a usage record under the key QVZ; no product is added
  // for it.
  auto record = std::make_unique<TComponentUsage>();
  record->RefUsage["R744"] = TRefrigerantUsage::ruAllowed;
  Catalogue.ComponentUsage().Add("QVZ", std::move(record));
  TGridCellTable without = Build(false);
  TGridCellTable with = Build(true);
  EXPECT_EQ(with.RowCount(), without.RowCount() + 1);
  // The row is found by its shape, not by a caption: the valve-station row repeats the same text
  // in the type and family columns.
  int row = -1;
  for (int r = ProductRefrigFixedRows; r < with.RowCount(); ++r)
    if (with.Text(0, r) == with.Text(1, r) && !with.Text(0, r).empty())
      row = r;
  ASSERT_GE(row, 0);
  EXPECT_EQ(Marked(with, row, ProductRefrigApproved), (std::vector<std::string>{"R744"}));
}

TEST_F(TProductRefrigOverviewTest, ExportSheetHasTitleReferenceLegendAndTheTableBelow) {
  Compressors = {{"Scroll ZX", "R404A"}};
  const TGridCellTable table = Build();
  // The title line and the reference line push the table down by two rows, so table row r is sheet
  // row r + 2.
  const TGridCellTable sheet = ProductRefrigExportTable(table, "13.12.26", "Reference line");
  EXPECT_EQ(sheet.Text(0, 0), "Products and refrigerants overview. 13.12.26");
  EXPECT_EQ(sheet.Text(0, 1), "Reference line");
  EXPECT_EQ(sheet.CellSpan(0, 0), std::make_pair(3, 1));
  EXPECT_EQ(sheet.CellSpan(0, 1), std::make_pair(3, 1));
  const char* legend[] = {"Not approved", "Pending", "Approved"};
  const TCellColor colors[] = {ProductRefrigGrey, ProductRefrigYellow, ProductRefrigGreen};
  // The legend fills column 0 of sheet rows 2 to 4, beside the table's first three header rows.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sheet.Text(0, 2 + i), legend[i]);
    EXPECT_EQ(sheet.Cell(0, 2 + i).FillColor, colors[i]);
  }
  ASSERT_EQ(sheet.RowCount(), table.RowCount() + 2);
  // Starts at table row 3, because the legend takes cells that belong to table rows 0 to 2; from
  // the row of refrigerant numbers on, the cells must be equal.
  for (int r = 3; r < table.RowCount(); ++r)
    for (int c = 0; c < table.ColCount(); ++c)
      EXPECT_EQ(sheet.Text(c, r + 2), table.Text(c, r));
  const int row = Row(table, "Scroll ZX") + 2;
  // The test does not call ColourProductRefrigTable, so the exported sheet must bring the fills
  // itself. Scroll ZX is approved for R404A and grey for R134a.
  EXPECT_EQ(sheet.Cell(Column(table, "R404A"), row).FillColor, ProductRefrigGreen);
  EXPECT_EQ(sheet.Cell(Column(table, "R134a"), row).FillColor, ProductRefrigGrey);
}

TEST_F(TProductRefrigOverviewTest, DialogWritesTheWorkbookAndOpensItWithTheDesktopHandler) {
  TScriptedUser user;
  std::vector<QString> opened;
  // Records the URL and reports success in place of starting a desktop program; the replacement
  // lasts as long as the scoped object below.
  TDesktopLauncher launcher;
  launcher.OpenUrl = [&](const QString& Url) {
    opened.push_back(Url);
    return true;
  };
  TScopedDesktopLauncher scoped(launcher);
  Compressors = {{"Scroll ZX", "R404A"}};
  TProductRefrigDlg dialog;
  Families = std::make_unique<TACSelectedFamiliesList>(Catalogue, nullptr);
  TProductRefrigSources sources;
  sources.Catalogue = &Catalogue;
  sources.Compressors = Compressors;
  dialog.FillGrid(sources);
  EXPECT_EQ(dialog.Table().Text(1, 4), "Scroll ZX");

  const TempDir folder;
  // Cancelled: nothing written, nothing opened.
  dialog.GetSaveFileName = [] { return QString(); };
  // An empty file name stands for a cancelled save dialog. The click runs the button's handler
  // before it returns, so the result can be checked at once.
  dialog.BtnExportTable->click();
  EXPECT_TRUE(opened.empty());
  // Given without an extension on purpose: the file written must be overview.xlsx.
  const QString file = QString::fromStdString((folder / "overview").string());
  dialog.GetSaveFileName = [&] { return file; };
  dialog.Today = [] { return std::string("13.12.26"); };
  dialog.BtnExportTable->click();
  const std::filesystem::path written = folder / "overview.xlsx";
  ASSERT_TRUE(std::filesystem::exists(written));
  // A workbook is a zip archive.
  EXPECT_EQ(ReadFileBytes(written).substr(0, 2), "PK");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].startsWith("file://"));
  EXPECT_TRUE(opened[0].endsWith("overview.xlsx"));
  EXPECT_TRUE(user.Messages.empty());

  // A folder that does not exist: a message, nothing opened.
  dialog.GetSaveFileName = [&] { return QString::fromStdString((folder / "missing" / "x.xlsx").string()); };
  // The write fails as the parent folder is missing, and the count of opened URLs stays at one
  // from the earlier export.
  dialog.BtnExportTable->click();
  EXPECT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(opened.size(), 1u);
}

} // namespace
} // namespace fp::test
