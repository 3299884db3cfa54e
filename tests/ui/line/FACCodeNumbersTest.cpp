// The code-number frame over a small code-number database built in the test: the grids a filter
// drier and an expansion valve built from parts fill, the choice by clicking, and header filters
// that hide rows without touching the choice.

#include "ui/line/FACCodeNumbers.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CodeNumberTestDatabase.h"
#include "common/TestSupport.h"
#include "equations/CFilterDrier.h"
#include "equations/CTXV.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/line/ULinePictures.h"

namespace fp {
namespace {

class CodeNumberFrame : public ::testing::Test {
protected:
  CodeNumberFrame() : Database(test::MakeCodeNumberDatabase(Folder / "codes.db3")), Frame(nullptr, Database.get()) {
    Drier.SetProductID("FD 10");
    Drier.SetComponentFunction(1200);
    Valve.SetProductID("TB-02-R134a-N");
    Valve.SetComponentFunction(402);
    Valve.SetStdRefrigerant("R134a");
    // The grids are made when the frame first comes into view.
    Frame.show();
  }

  int Rows(int Grid) const { return Frame.SGPartsProgramme[static_cast<std::size_t>(Grid)]->model()->rowCount(); }
  int Column(int Grid, const QString& Header) const {
    const QAbstractItemModel& model = *Frame.SGPartsProgramme[static_cast<std::size_t>(Grid)]->model();
    for (int column = 0; column < model.columnCount(); ++column)
      if (model.headerData(column, Qt::Horizontal).toString() == Header)
        return column;
    return -1;
  }
  void Click(int Grid, int Row) {
    QTableView& view = *Frame.SGPartsProgramme[static_cast<std::size_t>(Grid)];
    view.setCurrentIndex(view.model()->index(Row, 0));
  }

  test::TempDir Folder;
  std::unique_ptr<TSQLiteConnectionHandler> Database;
  TFrameACCodeNumbers Frame;
  TFilterDrier Drier;
  TTXV Valve;
};

TEST_F(CodeNumberFrame, ShowsTheRowsOfTheProductAndTheirCommonValues) {
  EXPECT_TRUE(Frame.HasData());
  Frame.AddProduct(&Drier, "R134a");
  EXPECT_EQ(Rows(0), 2);
  EXPECT_EQ(Frame.PanelSelected->text(), "   No code numbers selected");
  EXPECT_FALSE(Frame.PanelCommon[0]->isHidden()) << "connection and core are common";
  EXPECT_EQ(Frame.SGCommon[0]->model()->rowCount(), 2);
  EXPECT_EQ(Frame.PanelCommonH[0]->text(), "Common values:");
  EXPECT_TRUE(Frame.PanelH[0]->isHidden()) << "a plain table has no header caption";
  EXPECT_TRUE(Frame.Panel[1]->isHidden());
  EXPECT_FALSE(Frame.BtnClearFilters->isHidden());

  TFrameACCodeNumbers none(nullptr, nullptr);
  EXPECT_FALSE(none.HasData()) << "no database: screens hide the tab";
  none.AddProduct(&Drier, "R134a");
  none.show();
  EXPECT_EQ(none.PanelSelected->text(), "   No code numbers currently available");
  EXPECT_TRUE(none.BtnClearFilters->isHidden());
}

// At its least height the frame shows the rows of its tables, six when they have more, so that a
// page too low for it scrolls instead of squeezing a table to a slit.
TEST_F(CodeNumberFrame, AtItsLeastHeightATableShowsItsRows) {
  TFilterDrier larger;
  larger.SetProductID("FD 12");
  larger.SetComponentFunction(1200);
  Database->SetSQLText("");
  for (const char* code : {"FD-4", "FD-5", "FD-6", "FD-7", "FD-8", "FD-9", "FD-10"})
    Database->AddSQL(std::string("INSERT INTO FilterDrier_Codenumbers VALUES ('") + code +
                     "', 'Filter driers', 'Box of 10', 'solder 12 mm', 'sieve', 'FD 12');");
  Database->ExecSQL();
  for (const auto& [product, rows] : {std::pair<TACComponent*, int>{&Drier, 2}, std::pair<TACComponent*, int>{&larger, 8}}) {
    Frame.AddProduct(product, "R134a");
    ASSERT_EQ(Rows(0), rows) << product->ProductID();
    QApplication::processEvents();
    Frame.resize(900, Frame.minimumSizeHint().height());
    QApplication::processEvents();
    const std::vector<TLayoutOffence> offences = CheckLayout(Frame, QRect(0, 0, 1280, 800));
    EXPECT_TRUE(offences.empty()) << product->ProductID() << ": " << LayoutOffenceText(offences).toStdString();
  }
}

// The mark of the chosen code number stands beside it in the code-number column and moves to
// whichever row the engineer chooses: that column has room for the mark beside every code
// number, also one longer than the column's heading.
TEST_F(CodeNumberFrame, TheChosenMarkFitsBesideEveryCodeNumber) {
  struct TPictures {
    TPictures() { SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, (test::ProgramFolder() / "PictureDB.db3").string())); }
    ~TPictures() { SetImagesDataModule(nullptr); }
  } pictures;
  ASSERT_FALSE(GridIcon(0).isNull());
  TFilterDrier larger;
  larger.SetProductID("FD 20");
  larger.SetComponentFunction(1200);
  Database->SetSQLText("");
  for (const char* code : {"FD-20", "FDX-10048-10", "FD-22"})
    Database->AddSQL(std::string("INSERT INTO FilterDrier_Codenumbers VALUES ('") + code +
                     "', 'Filter driers', 'Single', 'solder 22 mm', 'sieve', 'FD 20');");
  Database->ExecSQL();
  Frame.resize(1200, 700);
  for (TACComponent* product : std::initializer_list<TACComponent*>{&Drier, &larger, &Valve}) {
    SCOPED_TRACE(product->ProductID());
    Frame.AddProduct(product, "R513A");
    Frame.SetHasSelectedCodeNumber(true);
    for (int row = 0; row < Rows(0); ++row) {
      SCOPED_TRACE(row);
      Click(0, row);
      if (Rows(2) > 0)
        Click(2, Rows(2) - 1);
      QApplication::processEvents();
      const std::vector<TLayoutOffence> offences = CheckLayout(Frame, QRect(0, 0, 1280, 800));
      EXPECT_TRUE(offences.empty()) << LayoutOffenceText(offences).toStdString();
    }
  }
}

// A code number the engineer clicks is chosen, even on a frame that has not marked a choice yet
// (its tab came into view only because the tab the engineer had open was hidden) and even when
// the row clicked is the one already current.
TEST_F(CodeNumberFrame, ACodeNumberClickedIsChosen) {
  const struct {
    int Row;
    const char* Shown;
    const char* Held;
  } cases[] = {{0, "   Selected code number: FD-1", "FD-1"}, {1, "   Selected code number: FD-2", "FD-2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Row);
    TFilterDrier drier;
    drier.SetProductID("FD 10");
    drier.SetComponentFunction(1200);
    Frame.AddProduct(&drier, "R134a");
    ASSERT_EQ(Frame.PanelSelected->text(), "   No code numbers selected");
    QTableView& view = *Frame.SGPartsProgramme[0];
    const QRect cell = view.visualRect(view.model()->index(c.Row, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(Frame.PanelSelected->text(), c.Shown);
    EXPECT_EQ(drier.SelectedCodeNumbers().Items(), (std::vector<std::string>{c.Held}));
    Frame.AddProduct(nullptr, "R134a");
  }
}

TEST_F(CodeNumberFrame, AValveBodyEnablesThePartsGridsAndTheirCodeNumbersAreChosenToo) {
  Frame.AddProduct(&Valve, "R513A");
  EXPECT_FALSE(Frame.Panel[1]->isHidden());
  EXPECT_FALSE(Frame.Panel[2]->isHidden());
  EXPECT_FALSE(Frame.SGPartsProgramme[1]->isEnabled()) << "the factory-assembled valve is current";
  QSignalSpy changed(&Frame, &TFrameACCodeNumbers::codeNumberChanged);
  Frame.SetHasSelectedCodeNumber(true);
  EXPECT_EQ(Frame.PanelSelected->text(), "   Selected code number: TX-1");

  Click(0, 1);
  EXPECT_TRUE(Frame.SGPartsProgramme[1]->isEnabled());
  EXPECT_TRUE(Frame.SGPartsProgramme[2]->isEnabled());
  Click(2, 1);
  EXPECT_EQ(Frame.PanelSelected->text(), "   Selected code numbers: (TX-2, TX-3, TX-5)");
  EXPECT_EQ(Valve.SelectedCodeNumbers().Items(), (std::vector<std::string>{"TX-2", "TX-3", "TX-5"}));
  EXPECT_EQ(changed.count(), 3);
  EXPECT_EQ(Frame.PanelH[1]->text(), "2: Orifice insert");
}

TEST_F(CodeNumberFrame, AFilterThatMatchesNothingKeepsTheChoice) {
  Frame.AddProduct(&Drier, "R134a");
  Frame.SetHasSelectedCodeNumber(true);
  Click(0, 1);
  ASSERT_EQ(Frame.GetCodeNumber(0), "FD-2");

  const int packaging = Column(0, QStringLiteral("Packaging"));
  ASSERT_GE(packaging, 0);
  Frame.SetColumnFilter(0, packaging, QStringLiteral("single"));
  EXPECT_EQ(Rows(0), 1) << "filters ignore letter case";
  Frame.SetColumnFilter(0, 0, QStringLiteral("FD-2"));
  EXPECT_EQ(Rows(0), 0) << "no row is single and FD-2";
  EXPECT_EQ(Frame.GetCodeNumber(0), "FD-2") << "the choice stays";
  EXPECT_EQ(Frame.PanelSelected->text(), "   Selected code number: FD-2");
  EXPECT_EQ(Drier.SelectedCodeNumbers().Items(), (std::vector<std::string>{"FD-2"}));

  QTest::mouseClick(Frame.BtnClearFilters, Qt::LeftButton);
  EXPECT_EQ(Rows(0), 2);
  EXPECT_EQ(Frame.SGPartsProgramme[0]->currentIndex().row(), 1) << "shown as current again";
  EXPECT_EQ(Frame.GetCodeNumber(0), "FD-2");
}

// A line makes a frame for each position, most never looked at: the grids wait for the first
// view, and then show what was chosen and filtered meanwhile as a frame in view all along does.
TEST_F(CodeNumberFrame, AFrameFirstShownLaterShowsWhatWasChosenAndFilteredMeanwhile) {
  TFrameACCodeNumbers later(nullptr, Database.get());
  for (TFrameACCodeNumbers* frame : {&Frame, &later}) {
    frame->AddProduct(&Valve, "R513A");
    frame->SetHasSelectedCodeNumber(true);
    frame->Selection().SetCurrentRow(0, 1);
    frame->Selection().SetCurrentRow(2, 1);
    frame->SetColumnFilter(2, 0, QStringLiteral("TX-5"));
  }
  EXPECT_TRUE(later.findChildren<QTableView*>().isEmpty()) << "no grid before the frame is seen";
  later.show();
  ASSERT_NE(later.Splitter, nullptr);
  for (int grid = 0; grid < TCodeNumberSelection::GridCount; ++grid) {
    const auto n = static_cast<std::size_t>(grid);
    SCOPED_TRACE(grid);
    EXPECT_EQ(later.SGPartsProgramme[n]->model()->rowCount(), Frame.SGPartsProgramme[n]->model()->rowCount());
    EXPECT_EQ(later.SGPartsProgramme[n]->currentIndex().row(), Frame.SGPartsProgramme[n]->currentIndex().row());
    EXPECT_EQ(later.SGPartsProgramme[n]->isEnabled(), Frame.SGPartsProgramme[n]->isEnabled());
    EXPECT_EQ(later.Panel[n]->isHidden(), Frame.Panel[n]->isHidden());
    EXPECT_EQ(later.PanelH[n]->text(), Frame.PanelH[n]->text());
    EXPECT_EQ(later.SGCommon[n]->model()->rowCount(), Frame.SGCommon[n]->model()->rowCount());
  }
  EXPECT_EQ(later.SGPartsProgramme[2]->model()->rowCount(), 1) << "the filter set while unseen holds";
  EXPECT_EQ(later.PanelSelected->text(), Frame.PanelSelected->text());
  EXPECT_EQ(later.PanelSelected->text(), "   Selected code numbers: (TX-2, TX-3, TX-5)");
  EXPECT_FALSE(later.BtnClearFilters->isHidden());
}

TEST_F(CodeNumberFrame, HeaderFiltersOfferTheValuesOfTheColumn) {
  THeaderFilterProxy proxy;
  TCodeNumberSelection selection;
  selection.AddProduct(&Drier, "R134a", Database.get());
  TCodeNumberGridModel model(selection, 0);
  proxy.setSourceModel(&model);
  EXPECT_EQ(proxy.ColumnValues(1), (QStringList{QStringLiteral("Box of 10"), QStringLiteral("Single")}));
  proxy.SetColumnFilter(1, QStringLiteral("Box of 10"));
  EXPECT_TRUE(proxy.HasFilter());
  EXPECT_EQ(proxy.rowCount(), 1);
  proxy.SetColumnFilter(1, QString());
  EXPECT_FALSE(proxy.HasFilter());
  EXPECT_EQ(proxy.rowCount(), 2);
}

} // namespace
} // namespace fp
