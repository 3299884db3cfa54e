// The wiring of the valve-station search and quick list on Qt's offscreen platform: the page
// starts a new station in the quick list, its two buttons switch between the lists and take the
// chosen station, the search's header filters narrow the list, and the quick list paints its
// warnings and application groups.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

#include <memory>
#include <string>

#include "equations/CQVZHouseAndModule.h"
#include "model/COperatingConditions.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/QVZTestSupport.h"
#include "ui/station/FNewQVZ.h"
#include "ui/station/FQVZQuickSelection.h"
#include "ui/station/FSearchQVZ.h"
#include "ui/station/QVZStationListsSupport.h"

namespace fp::test {
namespace {

class TQVZStationListsTest : public TWithSampleStations {
protected:
  void SetUp() override {
    TWithSampleStations::SetUp();
    if (HasFatalFailure())
      return;
    SetImagesDataModule(std::make_unique<TImagesDataModule>(&GetPerformanceDB().QVZPredefined(),
                                                            (ProgramFolder() / "PictureDB.db3").string()));
  }
  TACSelectionLine& NewLine(TLineType LineType) {
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skQVZ);
    TOperatingConditions conditions;
    AmmoniaConditions(conditions, TSystemType::stPump);
    line->AssignOpCond(LineType, conditions);
    Lines.push_back(std::move(line));
    return *Lines.back();
  }
  void TearDown() override {
    Page.reset();
    SetImagesDataModule(nullptr);
    TWithSampleStations::TearDown();
  }
  // The search's display choices, kept by the test; both shown at first.
  TQVZSearchPresenter::TDisplayStore DisplayStore() {
    TQVZSearchPresenter::TDisplayStore store;
    store.ShowDiagram = [this] { return Diagram; };
    store.ShowTypecode = [this] { return Typecode; };
    store.Store = [this](bool D, bool T) { Diagram = D, Typecode = T; };
    return store;
  }
  TScriptedUser User;
  std::unique_ptr<TFrameNewQVZ> Page;
  bool Diagram = true;
  bool Typecode = true;
};

TEST_F(TQVZStationListsTest, PageStartsInTheQuickListAndItsButtonsSwitchAndTakeStations) {
  TACSelectionLine& line = NewLine(TLineType::ltLiquidLine);
  Page = std::make_unique<TFrameNewQVZ>(nullptr, Units, &Columns);
  Page->InitFrame(&line, true);
  TFrameQVZQuickSelection& quick = *Page->QVZQuickSelect();
  TFrameSearchQVZ& search = *Page->SearchQVZ();
  EXPECT_FALSE(Page->HasSelection());
  EXPECT_FALSE(quick.isHidden());
  EXPECT_TRUE(search.isHidden());
  EXPECT_TRUE(Page->PanelTypeCode->isHidden());
  EXPECT_TRUE(Page->BtnQuickSelect->isEnabled());
  EXPECT_EQ(Page->BtnQuickSelect->text().toStdString(), "Show performance of selected QVZ");
  EXPECT_EQ(Page->BtnPreDefined->text().toStdString(), "Search for QVZ");
  ASSERT_GT(quick.SGResults->model()->rowCount(), 0);

  // To the search and back: the buttons swap their captions.
  Page->BtnPreDefined->click();
  EXPECT_FALSE(search.isHidden());
  EXPECT_TRUE(quick.isHidden());
  EXPECT_EQ(Page->BtnPreDefined->text().toStdString(), "Show performance of selected QVZ");
  EXPECT_EQ(Page->BtnQuickSelect->text().toStdString(), "Quick select");
  ASSERT_GT(search.SGStandardQVZ->model()->rowCount(), 1);
  search.SGStandardQVZ->selectRow(1);
  const TQVZDBPredefined* chosen = search.PreDefSelected();
  ASSERT_NE(chosen, nullptr);
  Page->BtnPreDefined->click();
  EXPECT_TRUE(Page->HasSelection());
  EXPECT_EQ(Page->EditTypeCode->text().toStdString(), chosen->TypeCodeStr());
  EXPECT_EQ(Page->EditCodeNumber->text().toStdString(), chosen->CodeNumber());
  EXPECT_EQ(Page->BtnPreDefined->text().toStdString(), "Search for QVZ");

  // The quick list's double click takes its station too.
  Page->BtnQuickSelect->click();
  EXPECT_FALSE(quick.isHidden());
  quick.SGResults->selectRow(0);
  const TQVZDBPredefined* quickChosen = quick.PreDefSelected();
  ASSERT_NE(quickChosen, nullptr);
  quick.OnSelected();
  EXPECT_TRUE(Page->HasSelection());
  EXPECT_EQ(Page->EditCodeNumber->text().toStdString(), quickChosen->CodeNumber());
  EXPECT_EQ(line.QVZTypeCode, quickChosen->TypeCodeStr());
}

TEST_F(TQVZStationListsTest, CustomisingFromTheSearchStartsFromItsChosenStation) {
  TACSelectionLine& line = NewLine(TLineType::ltLiquidLine);
  Page = std::make_unique<TFrameNewQVZ>(nullptr, Units, &Columns);
  Page->InitFrame(&line, true);
  Page->BtnPreDefined->click();
  TFrameSearchQVZ& search = *Page->SearchQVZ();
  // The first six-module station of the list.
  int row = -1;
  for (int r = 0; r < search.SGStandardQVZ->model()->rowCount() && row < 0; ++r) {
    search.SGStandardQVZ->selectRow(r);
    if (search.PreDefSelected()->TypeCode().NumModules() == 6 && search.PreDefSelected()->TypeCode().Size() == 20)
      row = r;
  }
  ASSERT_GE(row, 0);
  Page->RBCustomizedQVZ->click();
  EXPECT_TRUE(Page->HasSelection());
  EXPECT_TRUE(Page->RBHousing[static_cast<int>(TQVZHousing::hQVZ20)]->isChecked());
  EXPECT_TRUE(Page->RBModule6->isChecked());
  EXPECT_EQ(Page->EditTypeCode->text().left(9).toStdString(), "QVZ-20-6-");
}

TEST_F(TQVZStationListsTest, SearchHeaderFiltersNarrowTheListAndDisplayChoicesHideColumns) {
  TFrameSearchQVZ search(nullptr, DisplayStore());
  search.InitFrame(TLineType::ltLiquidLine);
  QAbstractItemModel& model = *search.SGStandardQVZ->model();
  const int all = model.rowCount();
  ASSERT_GT(all, 2);
  EXPECT_FALSE(TFrameSearchQVZ::ColumnFiltered(scTypeCode));
  EXPECT_TRUE(TFrameSearchQVZ::ColumnFiltered(scCodeNumber));
  const QStringList values = search.ColumnFilterValues(scCodeNumber);
  ASSERT_GT(values.size(), 2);
  EXPECT_EQ(values.front(), "(All)");
  search.ChooseColumnFilter(scCodeNumber, values[1]);
  ASSERT_GE(model.rowCount(), 1);
  EXPECT_LT(model.rowCount(), all);
  for (int r = 0; r < model.rowCount(); ++r)
    EXPECT_EQ(model.index(r, scCodeNumber).data().toString(), values[1]);
  EXPECT_EQ(QString::fromStdString(search.PreDefSelected()->CodeNumber()), values[1]);
  search.ChooseColumnFilter(scCodeNumber, "(All)");
  EXPECT_EQ(model.rowCount(), all);

  // The radio buttons and the check boxes reach the presenter.
  search.RBHousing[static_cast<int>(TQVZSearchHousing::shQVZSS20)]->click();
  for (int r = 0; r < model.rowCount(); ++r)
    EXPECT_TRUE(model.index(r, scConnection).data().toString().endsWith('K'));
  search.RBModule4->click();
  EXPECT_TRUE(search.SGStandardQVZ->isColumnHidden(scM5));
  search.CBShowTypecode->click();
  EXPECT_TRUE(search.SGStandardQVZ->isColumnHidden(scTypeCode));
  EXPECT_FALSE(Typecode);
  search.BtnResetFilters->click();
  EXPECT_EQ(model.rowCount(), all);
  EXPECT_FALSE(search.SGStandardQVZ->isColumnHidden(scM5));
}

// Narrowed to a housing with few stations, the table at its least height shows each of them
// whole: it kept room for its headings at their hint, a few pixels less than the table gives
// them, and cut the last station's row with a scroll bar beside it.
TEST_F(TQVZStationListsTest, TheSearchShowsEveryStationOfAShortListWhole) {
  TFrameSearchQVZ search(nullptr, DisplayStore());
  search.InitFrame(TLineType::ltLiquidLine);
  search.show();
  QTableView& table = *search.SGStandardQVZ;
  int shortLists = 0;
  for (int housing = 1; housing < QVZSearchHousingCount; ++housing) {
    search.RBHousing[housing]->click();
    const int rows = table.model()->rowCount();
    if (rows == 0 || rows > 8)
      continue;
    SCOPED_TRACE(search.RBHousing[housing]->text().toStdString());
    ++shortLists;
    // The frame as low as its layout lets it be, once the layout knows the table's new least height.
    QApplication::processEvents();
    search.resize(search.width(), 0);
    QApplication::processEvents();
    ASSERT_EQ(table.height(), table.minimumHeight());
    EXPECT_EQ(table.verticalScrollBar()->maximum(), table.verticalScrollBar()->minimum());
    EXPECT_LE(table.rowViewportPosition(rows - 1) + table.rowHeight(rows - 1), table.viewport()->height());
  }
  EXPECT_GT(shortLists, 0) << "a housing with no more stations than the table keeps room for";
}

// A rating whose line is always the page's own station: every row carries its warnings.
// The search's filters (the application codes, housings, modules, connections and display
// choices) side by side were wider, with a long application code in German, than the room the
// page leaves beside its left column in the program's sheet on a 1280 px screen: the page
// scrolled sideways. They wrap into a second row instead.
TEST_F(TQVZStationListsTest, TheSearchsFiltersFitTheSheetOfTheProgramsWindow) {
  TOwnQVZCatalogue own(GetPerformanceDB());
  // As long as the longest description of the program's catalogue in German.
  own.AddApplicationCode(TQVZApplicationCode::ac9, "09: Magnet- und Absperrventil. Heißgasabtauung",
                         {TLineType::ltLiquidLine});
  own.AddStation(FourModuleStation, "QVZ 20-4-9", "Q-1", {TLineType::ltLiquidLine});
  TScopedQVZCatalogue scoped(own);
  for (const TLanguageAndUnits& c : LanguagesAndUnitSets) {
    SCOPED_TRACE(Describe(c));
    const TShownLanguage shown(c.Language);
    CreateStandardUnitSet(Units.UnitFamilies(), c.UnitSet)->ApplyToFamiles(Units.UnitFamilies());
    TACSelectionLine& line = NewLine(TLineType::ltLiquidLine);
    TScrollBox sheet;
    auto* page = new TFrameNewQVZ(nullptr, Units, &Columns);
    sheet.setWidget(page);
    // The program's sheet on a 1280 px screen, as high as the screen.
    sheet.setGeometry(0, 0, 1262, 796);
    page->InitFrame(&line, true);
    sheet.show();
    page->BtnPreDefined->click();
    QApplication::processEvents();
    // The layouts settle as the program's event loop settles them before the user looks.
    for (int round = 0; round < 10; ++round)
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const TFrameSearchQVZ& search = *page->SearchQVZ();
    ASSERT_TRUE(search.isVisible());
    ASSERT_EQ(search.CBApplicationCode->count(), 2);
    ASSERT_EQ(search.CBApplicationCode->itemText(1).toStdString(), "09: Magnet- und Absperrventil. Heißgasabtauung");
    EXPECT_EQ(LayoutOffenceText(CheckLayout(sheet, QRect(0, 0, 1280, 800))).toStdString(), "");
  }
}

TEST_F(TQVZStationListsTest, QuickListPaintsWarningsRedWithTheirTooltipAndGreensTheApplications) {
  TACSelectionLine& line = NewLine(TLineType::ltLiquidLine);
  // A capacity beyond the smaller stations: they warn.
  line.OperatingConditions().OneStage().Capacity = 400000.0;
  line.SystemCalculate();
  Page = std::make_unique<TFrameNewQVZ>(nullptr, Units, &Columns);
  Page->InitFrame(&line, true);
  TFrameQVZQuickSelection& quick = *Page->QVZQuickSelect();
  quick.RBDINENButtWeld->click();
  QAbstractItemModel& model = *quick.SGResults->model();
  ASSERT_GT(model.rowCount(), 0);
  const int last = model.columnCount() - 1;
  const int app = model.columnCount() - 5;
  EXPECT_EQ(model.headerData(app, Qt::Horizontal).toString(), "App code");
  bool warned = false;
  for (int r = 0; r < model.rowCount(); ++r) {
    const TQVZQuickRow& row = quick.Presenter().Rows()[static_cast<std::size_t>(r)];
    EXPECT_EQ(model.index(r, app).data(Qt::BackgroundRole).value<QColor>().rgb() & 0xFFFFFF, row.AppColor);
    if (!row.HasWarnings())
      continue;
    warned = true;
    EXPECT_EQ(model.index(r, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    const QString tip = model.index(r, last).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.startsWith("<b>Warning</b>")) << tip.toStdString();
    EXPECT_FALSE(model.index(r, 0).data(Qt::ToolTipRole).isValid());
  }
  EXPECT_TRUE(warned);
  EXPECT_TRUE(quick.BtnAllQuick->isHidden());
  // The hidden batch button asks for a folder; a cancelled choice writes nothing.
  bool asked = false;
  quick.ChooseResultFolder = [&]() -> std::optional<std::string> {
    asked = true;
    return std::nullopt;
  };
  quick.BtnAllQuickClick();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(quick.LblProgress->isHidden());
}

} // namespace
} // namespace fp::test
