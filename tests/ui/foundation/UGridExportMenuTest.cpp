/*
 * Checks the context menu that exports a table view to an xlsx workbook, from the menu command
 * down to the stored cells. The fixture builds a small grid, hangs the menu on it and notes the
 * names of files to be opened instead of starting a program. Some tests go through the command and
 * a replaced save dialog, others call ExportToFile with a path or look at the cell table made from
 * the view. Answers to questions are queued in User before the export that asks them, and the
 * finished workbooks are read back from disk.
 */
#include "ui/foundation/UGridExportMenu.h"

#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <iterator>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "UiTestSupport.h"
#include "common/TestSupport.h"
#include "common/WorkbookReader.h"

namespace fp {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::TScriptedUser;
using test::WorkbookCells;
using test::WriteFileBytes;
using test::ZipListing;

const std::string InUse =
    "File is already in use. Close program using the file (spreadsheet program) and try exporting again.";

// A candidate grid: two valves under the column heads, the recommended one bold on green.
class GridExportMenuTest : public testing::Test {
protected:
  GridExportMenuTest() : Model(2, 3) {
    Model.setHorizontalHeaderLabels({"Type", "Capacity [kW]", "Code number"});
    const char* rows[2][3] = {{"NV 20", "25.4", "018F4133"}, {"NV 25", "38.0", "018F4144"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c)
        Model.setItem(r, c, new QStandardItem(QString::fromLatin1(rows[r][c])));
    // The bold font and the fill sit on one cell and the red text on another, so a test can tell
    // whether a look landed in the right place.
    QFont bold;
    bold.setBold(true);
    Model.item(1, 0)->setFont(bold);
    Model.item(1, 0)->setBackground(QColor(0x7C, 0xCA, 0x62));
    Model.item(0, 1)->setForeground(QColor(Qt::red));
    View.setModel(&Model);
    // With the row heads hidden the exported table has the model's three columns. Showing them
    // adds a fourth.
    View.verticalHeader()->hide();
    View.setColumnWidth(0, 120);
    Menu = std::make_unique<TAdvSGExportToExcelMenu>(&View);
    Menu->OpenExportedFile = [this](const QString& FileName) { Opened.push_back(FileName.toStdString()); };
  }

  // Members are destroyed in reverse order. The menu holds on to the view and the view uses the
  // model without owning it, so Model, View and Menu must stay in this order.
  QStandardItemModel Model;
  QTableView View;
  std::unique_ptr<TAdvSGExportToExcelMenu> Menu;
  std::vector<std::string> Opened;
  TScriptedUser User;
  TempDir Dir;
};

// The starting values of the options matter to the other tests: showing the workbook is on and
// pictures are off unless a test changes them.
TEST_F(GridExportMenuTest, TheGridGetsTheMenuWithItsOneCommand) {
  EXPECT_EQ(View.contextMenuPolicy(), Qt::CustomContextMenu);
  ASSERT_NE(Menu->Menu(), nullptr);
  ASSERT_EQ(Menu->Menu()->actions().size(), 1);
  EXPECT_EQ(Menu->Menu()->actions()[0]->text(), QStringLiteral("Export to spreadsheet..."));
  EXPECT_FALSE(Menu->ExportImages);
  EXPECT_FALSE(Menu->UseExcelStandardColorPalette);
  EXPECT_TRUE(Menu->ExportShowInExcel);
}

// Runs the whole path: the action asks GetSaveFileName for a name, the workbook is written, and
// OpenExportedFile gets the same name.
TEST_F(GridExportMenuTest, ExportsTheCellsAndShowsTheWorkbook) {
  const auto file = Dir / "candidates.xlsx";
  Menu->GetSaveFileName = [&] { return QString::fromStdString(file.string()); };
  Menu->Menu()->actions()[0]->trigger();

  EXPECT_TRUE(User->Messages.empty());
  EXPECT_NE(ZipListing(file).find("xl/worksheets/sheet1.xml"), std::string::npos);
  // The capacities are stored as numbers (38.0 is the value 38, shown with its one decimal);
  // the code numbers stay texts with their leading zeros.
  const std::map<std::string, std::string> expected{
      {"A1", "Type"},  {"B1", "Capacity [kW]"}, {"C1", "Code number"}, {"A2", "NV 20"},
      {"B2", "25.4"},  {"C2", "018F4133"},      {"A3", "NV 25"},       {"B3", "38"},
      {"C3", "018F4144"}};
  // Comparing the whole map also rules out additional cells. Row 1 holds the column heads, so the
  // model's first row is found in row 2.
  EXPECT_EQ(WorkbookCells(file), expected);
  EXPECT_EQ(Opened, std::vector<std::string>{file.string()}) << "shown in the desktop's program";

  Menu->ExportShowInExcel = false;
  // An empty name is how the dialog tells that it was cancelled.
  Menu->GetSaveFileName = [] { return QString(); };
  Menu->ExportToExcel();
  EXPECT_EQ(Opened.size(), 1u) << "a cancelled dialog exports nothing";
}

// The same file is tried three times with a different obstacle each time. The earlier obstacle is
// removed before the next one is set up, so each refusal has a single cause.
TEST_F(GridExportMenuTest, AFileInUseIsLeftAlone) {
  const auto file = Dir / "held.xlsx";
  WriteFileBytes(file, "someone else's workbook");
  // Read-only, locked by another open file, opened by an office program.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  EXPECT_FALSE(Menu->ExportToFile(QString::fromStdString(file.string())));
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // flock works on a descriptor opened for reading, and its lock also stands against another open
  // of the file in this same process. Closing the descriptor releases it.
  const int fd = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_FALSE(Menu->ExportToFile(QString::fromStdString(file.string())));
  ::close(fd);

  WriteFileBytes(Dir / ".~lock.held.xlsx#", "office");
  EXPECT_FALSE(Menu->ExportToFile(QString::fromStdString(file.string())));

  // One error per attempt and no question about overwriting, although the file exists: a file in
  // use is refused before the user is asked anything.
  ASSERT_EQ(User->Messages.size(), 3u);
  for (const auto& message : User->Messages) {
    EXPECT_EQ(message.Kind, TMessageKind::mkError);
    EXPECT_EQ(message.Text, InUse);
  }
  EXPECT_EQ(ReadFileBytes(file), "someone else's workbook") << "nothing written";
  EXPECT_TRUE(Opened.empty());
}

TEST_F(GridExportMenuTest, AnExistingFileIsOverwrittenOnlyAfterYes) {
  // Without LibreOffice no sheet can be added: the question offers Yes and Cancel only.
  Menu->Converter = TOfficeConverter(QString());
  const auto file = Dir / "old.xlsx";
  WriteFileBytes(file, "old");
  // The numbers are positions among the buttons offered. With two buttons 1 means Cancel, while
  // with the three of the next test it means No.
  User->Choices = {1, 0};  // Cancel, then Yes
  EXPECT_FALSE(Menu->ExportToFile(QString::fromStdString(file.string())));
  EXPECT_EQ(ReadFileBytes(file), "old");
  ASSERT_EQ(User->Messages.size(), 1u);
  EXPECT_EQ(User->Messages[0].Kind, TMessageKind::mkConfirmation);
  EXPECT_EQ(User->Messages[0].Text,
            "File already exists.\n   Press <Yes> to overwrite file.\n   Press <Cancel> to cancel operation.\n   ");

  EXPECT_TRUE(Menu->ExportToFile(QString::fromStdString(file.string())));
  EXPECT_EQ(WorkbookCells(file).at("A2"), "NV 20") << "a new workbook in place of the old file";
}

// With LibreOffice the user may add the table to the existing workbook as a new sheet: the
// workbook keeps its sheet and gains one with the grid.
TEST_F(GridExportMenuTest, NoAddsTheTableToTheExistingWorkbookAsANewSheet) {
  Menu->ExportShowInExcel = false;
  Menu->Converter = TOfficeConverter::Installed();
  // A missing LibreOffice makes this test fail rather than skip.
  ASSERT_TRUE(Menu->Converter.Available()) << "LibreOffice (tools/debian-packages.txt) is not installed";
  Menu->Converter.AddSheetScript = QString::fromStdString((test::ProgramFolder() / "office" / "AddSheet.py").string());
  ASSERT_TRUE(Menu->Converter.CanAddSheet()) << "LibreOffice's Python bridge or " << Menu->Converter.AddSheetScript.toStdString();
  const auto file = Dir / "project.xlsx";
  // The file does not exist yet, so this first export asks nothing. That is why a single message
  // is expected after the second one.
  ASSERT_TRUE(Menu->ExportToFile(QString::fromStdString(file.string())));
  // Changes a cell between the two exports, so that the old sheet and the new one can be told
  // apart.
  Model.item(0, 0)->setText(QStringLiteral("EVR 15"));

  User->Choices = {1};  // No: add a sheet
  ASSERT_TRUE(Menu->ExportToFile(QString::fromStdString(file.string())));
  ASSERT_EQ(User->Messages.size(), 1u);
  EXPECT_EQ(User->Messages[0].Text,
            "File already exists.\n   Press <Yes> to overwrite file.\n   Press <No> to add table to existing file in a "
            "new Sheet.\n   Press <Cancel> to cancel operation.\n   ");
  const std::string workbook = test::ZipEntry(file, "xl/workbook.xml");
  // The blank after "<sheet" keeps the enclosing "<sheets>" element out of the count.
  EXPECT_EQ(test::Occurrences(workbook, "<sheet "), 2) << workbook;
  EXPECT_EQ(WorkbookCells(file).at("A2"), "NV 20") << "the first sheet as it was";
  // A workbook can keep the texts of all its sheets in this one table. "EVR 15" was not in the
  // grid at the first export, so it can only come from the second.
  const std::string strings = test::ZipEntry(file, "xl/sharedStrings.xml");
  EXPECT_NE(strings.find("EVR 15"), std::string::npos) << "the new sheet holds the grid as it is now";
  EXPECT_TRUE(User->Messages.size() == 1u) << "no error";
}

// The folder is missing, so the file cannot be created. The user gets one error that names the
// file, and nothing is opened.
TEST_F(GridExportMenuTest, AWriteFailureIsReported) {
  const auto file = Dir / "no folder" / "grid.xlsx";
  EXPECT_FALSE(Menu->ExportToFile(QString::fromStdString(file.string())));
  ASSERT_EQ(User->Messages.size(), 1u);
  EXPECT_EQ(User->Messages[0].Kind, TMessageKind::mkError);
  EXPECT_NE(User->Messages[0].Text.find("grid.xlsx"), std::string::npos) << User->Messages[0].Text;
  EXPECT_TRUE(Opened.empty());
}

TEST_F(GridExportMenuTest, CellTableTakesTheLookOfTheGrid) {
  // Covers one row and two columns, starting at row 0, column 1 of the model.
  View.setSpan(0, 1, 1, 2);
  View.setColumnHidden(2, true);
  const TGridCellTable table = GridCellTableFromView(View, false);
  ASSERT_EQ(table.ColCount(), 3) << "hidden columns are exported too";
  ASSERT_EQ(table.RowCount(), 3) << "the header row and two rows";
  EXPECT_TRUE(table.Cell(0, 0).Bold) << "the heads";
  EXPECT_TRUE(table.Cell(0, 2).Bold);
  // Cell() takes the column first, and the header is row 0. Cell(0, 2) is therefore the model's
  // item (1, 0), whose colour 7C, CA, 62 is packed as 0xRRGGBB.
  EXPECT_EQ(table.Cell(0, 2).FillColor, std::optional<TCellColor>(0x7CCA62));
  EXPECT_EQ(table.Cell(1, 1).FontColor, std::optional<TCellColor>(0xFF0000));
  // A cell without a colour of its own has no value here, which differs from black.
  EXPECT_FALSE(table.Cell(1, 2).FontColor.has_value());
  // The pair gives columns before rows, the reverse of setSpan, and the row is one higher because
  // of the header.
  EXPECT_EQ(table.CellSpan(1, 1), std::make_pair(2, 1)) << "the span of the grid";
  EXPECT_EQ(table.ColumnWidths.size(), 3u);
  EXPECT_EQ(table.ColumnWidths[0], 120);

  View.verticalHeader()->show();
  EXPECT_EQ(GridCellTableFromView(View, false).ColCount(), 4) << "with the row heads";
}

TEST_F(GridExportMenuTest, PicturesOfTheCellsWhenAskedFor) {
  QPixmap icon(16, 16);
  icon.fill(Qt::blue);
  Model.item(0, 0)->setData(icon, Qt::DecorationRole);
  EXPECT_TRUE(GridCellTableFromView(View, false).Cell(0, 1).PngImage.empty());
  // A PNG file starts with the byte 0x89 followed by the letters "PNG", hence the offset of 1. On
  // an empty string substr(1, 3) would throw.
  EXPECT_EQ(GridCellTableFromView(View, true).Cell(0, 1).PngImage.substr(1, 3), "PNG");

  const auto file = Dir / "pictures.xlsx";
  Menu->ExportImages = true;
  ASSERT_TRUE(Menu->ExportToFile(QString::fromStdString(file.string())));
  EXPECT_NE(ZipListing(file).find("xl/media/image1.png"), std::string::npos);
}

TEST_F(GridExportMenuTest, TotalWidthOfTheColumns) {
  View.setColumnWidth(1, 80);
  View.setColumnWidth(2, 60);
  // The width of a scroll bar depends on the style, so it is asked for rather than written as a
  // number.
  const int bar = View.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &View);
  // 120 from the fixture + 80 + 60 = 260. The hidden row heads add nothing, and the second
  // argument adds the scroll bar and the third a number of extra pixels.
  EXPECT_EQ(GridTotalWidth(View, false, 0), 260);
  EXPECT_EQ(GridTotalWidth(View, true, 5), 260 + bar + 5);
}

} // namespace
} // namespace fp
