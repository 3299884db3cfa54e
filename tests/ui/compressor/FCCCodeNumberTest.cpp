// The "Information" tab on Qt's offscreen platform over a small code-number database: the grid
// follows the product kind, clicks choose and sort, the spare-part buttons pick and drop parts,
// and the category tabs are rebuilt with the chosen one kept.
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>

#include "../foundation/UiTestSupport.h"
#include "CCDataTestDatabase.h"
#include "common/TestSupport.h"
#include "compressors/CCCComponent.h"
#include "ui/compressor/FCCCodeNumber.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp::test {
namespace {

class CCCodeNumberFrame : public ::testing::Test {
protected:
  void SetUp() override {
    Db = MakeCCDataDatabase(Dir / "CCDataDB.db3");
    Source = {Db.get(), &Groups};
    Frame = std::make_unique<TFrameCCCodeNumber>(nullptr, &Source);
    Frame->resize(900, 500);
    Frame->SetIsInFocus(true);
    Frame->show();
  }
  std::unique_ptr<TCCComponent> Product(std::initializer_list<const char*> Codes) {
    auto product = std::make_unique<TCCComponent>();
    for (const char* code : Codes)
      product->CodeNumbers().Add(code);
    return product;
  }
  QString Cell(QTableView* Grid, int Row, int Col) { return Grid->model()->index(Row, Col).data().toString(); }

  TempDir Dir;
  std::unique_ptr<TSQLiteConnectionHandler> Db;
  TAttributeGroupList Groups = MakeGroups();
  TCCCodeNumberSource Source;
  TScriptedUser User;
  std::unique_ptr<TFrameCCCodeNumber> Frame;
};

TEST_F(CCCodeNumberFrame, GridFollowsTheProductKind) {
  auto compressor = Product({"C-1", "C-2"});
  Frame->SetSelectedModel(compressor.get(), false, true);
  EXPECT_TRUE(Frame->PanelTop()->isVisible());
  EXPECT_EQ(Frame->SGCodeNumbers()->model()->columnCount(), 5);
  EXPECT_EQ(Frame->SGCodeNumbers()->model()->headerData(4, Qt::Horizontal).toString(), "Packing quantity");
  EXPECT_EQ(Frame->SGCodeNumbers()->model()->index(0, 0).data(CodeNumberChosenRole).toBool(), true);
  EXPECT_EQ(Frame->SGCodeNumbers()->model()->index(1, 0).data(CodeNumberChosenRole).toBool(), false);

  auto unit = Product({"U-1"});
  Frame->SetSelectedModel(unit.get(), false, false);
  EXPECT_FALSE(Frame->PanelTop()->isVisible()) << "a condensing unit hides its code numbers";
  EXPECT_EQ(Frame->SGCodeNumbers()->model()->columnCount(), 2);
  EXPECT_EQ(Frame->SelectedCodeNumber(), "U-1") << "its first code number still gives the data";
  ASSERT_EQ(Frame->CategorySheets().size(), 1u);
  EXPECT_EQ(Frame->PCExtra()->tabText(1), "Electrical");
}

TEST_F(CCCodeNumberFrame, AllInactiveKeepsOneEmptyRow) {
  auto product = Product({"C-4"});
  Frame->SetSelectedModel(product.get(), false, true);
  EXPECT_EQ(Frame->SGCodeNumbers()->model()->rowCount(), 1);
  EXPECT_EQ(Cell(Frame->SGCodeNumbers(), 0, 1), "");
  EXPECT_FALSE(Frame->SGCodeNumbers()->model()->index(0, 0).data(CodeNumberChosenRole).isValid());
  EXPECT_EQ(Frame->SelectedCodeNumber(), "");
  EXPECT_EQ(Frame->PCExtra()->count(), 1) << "only the spare-parts tab";
}

TEST_F(CCCodeNumberFrame, ClicksChooseSortAndPick) {
  auto product = Product({"C-1", "C-2", "C'3"});
  Frame->SetSelectedModel(product.get(), false, true);
  Frame->PCExtra()->setCurrentIndex(2);
  ASSERT_EQ(Frame->PCExtra()->tabText(2), "Electrical");
  Frame->CodeNumberClicked(2);
  EXPECT_EQ(Frame->SelectedCodeNumber(), "C'3");
  ASSERT_EQ(Frame->CategorySheets().size(), 1u);
  EXPECT_EQ(Frame->PCExtra()->currentIndex(), 1) << "the tab of the same caption stays in front";
  EXPECT_EQ(Frame->PCExtra()->tabText(1), "Electrical");
  Frame->CodeNumberClicked(0);
  EXPECT_EQ(Frame->PCExtra()->currentIndex(), 2);
  Frame->PCExtra()->setCurrentIndex(1);
  Frame->CodeNumberClicked(2);
  EXPECT_EQ(Frame->PCExtra()->currentIndex(), 0) << "\"General\" is gone: the spare parts come to the front";
  Frame->CodeNumberClicked(0);

  Frame->SGSpareParts()->selectRow(2);
  Frame->BtnAddSparePart()->click();
  Frame->BtnAddSparePart()->click();
  EXPECT_EQ(Frame->SparePartCount(), 2) << "the same part twice";
  EXPECT_EQ(Frame->SGSelectedSpareParts()->model()->rowCount(), 2);
  EXPECT_EQ(Frame->GetSparePartCode(1), "SP-1");

  Frame->CodeNumberHeaderClicked(2);
  EXPECT_EQ(Cell(Frame->SGCodeNumbers(), 0, 1), "C'3") << "sorted by model number";
  EXPECT_EQ(Frame->SelectedCodeNumber(), "C-1");
  EXPECT_EQ(Frame->SGCodeNumbers()->model()->index(1, 0).data(CodeNumberChosenRole).toBool(), true);
  EXPECT_EQ(Frame->SparePartCount(), 2);

  Frame->SGSelectedSpareParts()->selectRow(0);
  Frame->BtnDeleteSparePart()->click();
  EXPECT_EQ(Frame->SparePartCount(), 1);
  Frame->BtnDeleteSparePart()->click();
  EXPECT_EQ(Frame->SparePartCount(), 0) << "the only part goes";
  EXPECT_EQ(Frame->SGSelectedSpareParts()->model()->rowCount(), 1) << "one empty row stays";
  EXPECT_EQ(Cell(Frame->SGSelectedSpareParts(), 0, 2), "");
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(CCCodeNumberFrame, ADataFaultIsToldOnce) {
  auto product = Product({"C-2"});
  Frame->SetSelectedModel(product.get(), false, true);
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkError);
  EXPECT_EQ(Frame->CategorySheets().size(), 0u);
}

TEST_F(CCCodeNumberFrame, AvailablePartsPanelFitsItsGrid) {
  auto product = Product({"C-1"});
  Frame->SetSelectedModel(product.get(), false, true);
  Frame->PCExtra()->setCurrentIndex(0);
  QApplication::processEvents();
  int columns = 0;
  for (int c = 0; c < 3; ++c)
    columns += Frame->SGSpareParts()->columnWidth(c);
  EXPECT_GT(Frame->PanelAvailable()->width(), columns) << "the grid's columns fit without a horizontal scroll";
  EXPECT_LT(Frame->PanelAvailable()->width(), Frame->PCExtra()->width());
}

// The tab as wide as the compressor page leaves it beside the filters, after a wider page: the
// spare parts' row keeps the action buttons and both captions whole (not the wider page's width
// kept; a condensing unit's short part names under the longer caption), and the code numbers are
// all in view at the frame's least height.
TEST_F(CCCodeNumberFrame, FitsThePageAndShowsItsCodeNumbersAtItsLeastHeight) {
  struct TCase {
    const char* Why;
    std::initializer_list<const char*> Codes;
    bool Compressor;
    int Width;
  };
  for (const TCase& c : {TCase{"a compressor beside the filters", {"C-1", "C-2", "C'3", "C-4"}, true, 965},
                         TCase{"a condensing unit beside the filters", {"U-1"}, false, 965}}) {
    auto product = Product(c.Codes);
    Frame->SetSelectedModel(product.get(), true, c.Compressor);
    Frame->PCExtra()->setCurrentIndex(0);
    // First on a wider page: the tab does not keep that page's width.
    Frame->resize(1200, 400);
    QApplication::processEvents();
    Frame->FrameResize();
    QApplication::processEvents();
    Frame->resize(c.Width, 233);
    Frame->resize(c.Width, std::max(233, Frame->minimumSizeHint().height()));
    QApplication::processEvents();
    Frame->FrameResize();
    QApplication::processEvents();
    EXPECT_EQ(Frame->width(), c.Width) << c.Why << ": the frame narrows with the page";
    const std::vector<TLayoutOffence> offences = CheckLayout(*Frame, QRect(0, 0, 1280, 800));
    EXPECT_TRUE(offences.empty()) << c.Why << ":\n" << LayoutOffenceText(offences).toStdString();
  }
}

// On a page narrower than the part grid, the buttons and the chosen parts' caption side by side (a
// German caption at a laptop's width): the available parts keep every column whole, both captions
// stay whole, and the tab asks the page for no more width than it has.
TEST_F(CCCodeNumberFrame, ANarrowPageKeepsTheAvailablePartsAndBothCaptionsWhole) {
  auto product = Product({"C-1"});
  Frame->SetSelectedModel(product.get(), true, true);
  Frame->PCExtra()->setCurrentIndex(0);
  for (const int width : {900, 820, 760}) {
    Frame->resize(width, 300);
    Frame->resize(width, std::max(300, Frame->minimumSizeHint().height()));
    QApplication::processEvents();
    Frame->FrameResize();
    QApplication::processEvents();
    int columns = 0;
    for (int c = 0; c < 3; ++c)
      columns += Frame->SGSpareParts()->columnWidth(c);
    EXPECT_GE(Frame->SGSpareParts()->viewport()->width(), columns) << width << " px: every column of the available parts in view";
    EXPECT_LE(Frame->minimumSizeHint().width(), width) << width << " px: the tab needs no more than the page";
    const std::vector<TLayoutOffence> offences = CheckLayout(*Frame, QRect(0, 0, 1280, 800));
    EXPECT_TRUE(offences.empty()) << width << " px:\n" << LayoutOffenceText(offences).toStdString();
  }
}

// The code numbers' grid asks for its rows and for a sideways scroll bar's room only where its
// columns do not fit: at a page's width the bar never comes, and its room cost the compressor
// page its last lines at 800 lines with a title bar. Every code number stays in view either way.
TEST_F(CCCodeNumberFrame, TheCodeNumbersAskForASidewaysBarsRoomOnlyWhereTheirColumnsDoNotFit) {
  auto product = Product({"C-1", "C-2", "C'3", "C-4"});
  Frame->SetSelectedModel(product.get(), true, true);
  QTableView& grid = *Frame->SGCodeNumbers();
  const auto allInView = [&grid] {
    const int last = grid.model()->rowCount() - 1;
    return grid.rowViewportPosition(last) >= 0 &&
           grid.rowViewportPosition(last) + grid.rowHeight(last) <= grid.viewport()->height();
  };
  const auto settle = [this](int Width) {
    Frame->resize(Width, 233);
    Frame->resize(Width, std::max(233, Frame->minimumSizeHint().height()));
    QApplication::processEvents();
    Frame->FrameResize();
    QApplication::processEvents();
  };
  settle(965);
  const int bar = grid.horizontalScrollBar()->sizeHint().height();
  const int rowsOnly = TableHeightForRows(grid, 6) - bar;
  EXPECT_EQ(grid.minimumHeight(), rowsOnly) << "the columns fit: no room held for a bar";
  EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
  EXPECT_TRUE(allInView());

  // Columns wider than the page (a long model number): the bar comes, and so does its room.
  grid.setColumnWidth(cncModelNumber, 2000);
  settle(965);
  EXPECT_EQ(grid.minimumHeight(), rowsOnly + bar);
  EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
  EXPECT_TRUE(allInView());
}

} // namespace
} // namespace fp::test
