// The cold-room sub-pages as widgets: the controller page opening on the stored variant and
// following a radio click, both pages working on while the cold-room summary borrows their
// panels, and the panels finding their place again when they are handed back.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QWidget>

#include "ColdRoomPagesTestSupport.h"
#include "selections/CRoomControllerSelection.h"
#include "session/CUnitConvSet.h"
#include "ui/station/FColdRoomDetails.h"
#include "ui/station/FNewRoomController.h"
#include "ui/station/UColdRoomDrawings.h"

namespace fp::test {
namespace {

using TColdRoomPages = TWithColdRoom;

// Counts rows, not columns: a row adds one however wide its first cell is. Qt gives a span of 1 to
// a cell without a set span, so ordinary rows add nothing.
int SpanCount(const QTableWidget& Grid) {
  int spans = 0;
  for (int r = 0; r < Grid.rowCount(); ++r)
    spans += Grid.columnSpan(r, 0) > 1 ? 1 : 0;
  return spans;
}

// Matches the whole caption in column 0 and stops at the first hit, so a caption that occurs twice
// yields the upper row only. An empty string means the row exists without a value, while "<no
// row>" means the caption is missing, which keeps the two failures apart in the test output.
QString Cell(const QTableWidget& Grid, const QString& Caption) {
  for (int r = 0; r < Grid.rowCount(); ++r)
    if (Grid.item(r, 0) != nullptr && Grid.item(r, 0)->text() == Caption)
      return Grid.item(r, 1) != nullptr ? Grid.item(r, 1)->text() : QString();
  return QStringLiteral("<no row>");
}

// Both checks are needed: setParent alone makes Child a child widget of Home without giving it a
// place in the layout. A Home with no layout, or with one that is not a box layout, gives false.
bool InLayoutOf(QWidget* Child, QWidget* Home) {
  auto* layout = qobject_cast<QBoxLayout*>(Home->layout());
  return layout != nullptr && layout->indexOf(Child) >= 0 && Child->parentWidget() == Home;
}

// Radio buttons are addressed by index: 3 stands for cvHighHPLowA and 0 for cvOnePhase. The stored
// version must decide the tick, the picture, the diagram and both tables when the page opens, and
// a click must then change all of these and the selection itself.
TEST_F(TColdRoomPages, ControllerOpensOnTheStoredVariantAndFollowsTheRadios) {
  TRoomControllerSelection& controller = ColdRoom.ControllerSelection();
  controller.ValidSelection = true;  // a room that takes its controller
  controller.ControllerVersion = TRoomControllerVersion::cvHighHPLowA;
  controller.Warnings.Add("Controller not UL approved");
  controller.Warnings.Add("Defrost power too high");
  TFrameNewRoomController page;
  page.InitFrame(&controller, true);

  EXPECT_TRUE(page.RadioButton(3)->isChecked());
  // The page is never shown on screen, so isVisible would be false for every child. isHidden tells
  // whether the page itself has hidden the picture.
  EXPECT_FALSE(page.Image103()->isHidden());
  EXPECT_TRUE(page.Image101()->isHidden());
  EXPECT_FALSE(page.DiagramBox(TConnectionDiagram::cd3PhaseHigh)->isHidden());
  EXPECT_TRUE(page.DiagramBox(TConnectionDiagram::cd3PhaseLow)->isHidden());
  EXPECT_EQ(Cell(*page.SGController(), "Compressor"), "< 5500 W");
  EXPECT_EQ(Cell(*page.SGController(), "Defrost"), "< 6000 W (AC1)");
  EXPECT_EQ(Cell(*page.SGController(), "Fans"), "< 500 W (AC3)");
  EXPECT_EQ(Cell(*page.SGControllerLong(), "Weight"), "10 kg");
  EXPECT_EQ(Cell(*page.SGControllerLong(), "Defrosting heating element"), "9000W (AC1) eq. resistive load");
  EXPECT_EQ(page.LblWarning()->text(), "Warning: Controller not UL approved.Defrost power too high");
  EXPECT_EQ(page.LblWarning()->palette().color(QPalette::WindowText), QColor(Qt::red));

  // click() runs the button as a user would. The page writes the new version straight into the
  // selection bound by InitFrame, which is why the next check reads controller and not the page.
  page.RadioButton(0)->click();
  EXPECT_EQ(controller.ControllerVersion, TRoomControllerVersion::cvOnePhase);
  EXPECT_FALSE(page.Image101()->isHidden());
  EXPECT_TRUE(page.Image103()->isHidden());
  EXPECT_FALSE(page.DiagramBox(TConnectionDiagram::cdOnePhase)->isHidden());
  EXPECT_EQ(page.SGControllerLong()->rowCount(), 29);
  EXPECT_EQ(SpanCount(*page.SGControllerLong()), 8);
  EXPECT_EQ(page.SGController()->rowCount(), 10);

  TBomList bom;
  page.GetBOM(bom);
  // Ends the test here if the list is empty, because the next line reads item 0.
  ASSERT_EQ(bom.Count(), 1);
  EXPECT_EQ(bom.Items(0).Description, "Cold room controller: Vantor 101");
}

// A controller the room does not take (not approved in the region, none that runs the unit) is
// shown nowhere: neither in the report nor on the bill of materials.
TEST_F(TColdRoomPages, OnlyAControllerTheRoomTakesIsReportedAndBilled) {
  struct TCase {
    const char* What;
    bool Valid;
    const char* Warning;
    int Items;
  };
  // The last case has neither a valid selection nor a warning and still expects nothing, so the
  // outcome has to follow ValidSelection and not the presence of a warning text.
  const TCase cases[] = {
      {"taken", true, "", 1},
      {"not approved in the region", false, "Controller not UL approved", 0},
      {"no variant runs the unit", false, "", 0},
  };
  for (const TCase& c : cases) {
    TRoomControllerSelection& controller = ColdRoom.ControllerSelection();
    controller.ControllerVersion = TRoomControllerVersion::cvOnePhase;
    controller.ValidSelection = c.Valid;
    // All cases share the fixture's one controller selection, so the warning of the previous case
    // has to go before the next one is set up.
    controller.Warnings.Clear();
    if (*c.Warning != '\0')
      controller.Warnings.Add(c.Warning);
    TFrameNewRoomController page;
    page.InitFrame(&controller, true);
    TBomList bom;
    page.GetBOM(bom);
    EXPECT_EQ(bom.Count(), c.Items) << c.What;
    TBaseReportBandList bands;
    page.AddReportItems(bands, {});
    // A taken controller gives one report band and one bill item, so the same expected number
    // serves both checks.
    EXPECT_EQ(static_cast<int>(bands.size()), c.Items) << c.What;
  }
}

// The version is not set here, so the tick on radio 0 at the end comes from the version a fresh
// selection starts with.
TEST_F(TColdRoomPages, ControllerWithoutWarningsOrSelection) {
  TFrameNewRoomController page;
  // No selection bound: a click changes nothing and reports nothing.
  page.RadioButton(2)->click();
  TBomList bom;
  page.GetBOM(bom);
  EXPECT_EQ(bom.Count(), 0);
  TRoomControllerSelection& controller = ColdRoom.ControllerSelection();
  controller.ValidSelection = true;
  page.InitFrame(&controller, true);
  EXPECT_TRUE(page.LblWarning()->text().isEmpty());
  EXPECT_TRUE(page.RadioButton(0)->isChecked());
}

// A room that takes no controller (no unit, a unit beyond every variant, a region where none is
// approved) shows no variant ticked and offers none, and keeps the version it had; once it takes
// one again, that variant is ticked.
TEST_F(TColdRoomPages, AControllerTheRoomDoesNotTakeIsShownUnticked) {
  TRoomControllerSelection& controller = ColdRoom.ControllerSelection();
  controller.ValidSelection = false;
  controller.ControllerVersion = TRoomControllerVersion::cvLowHPHighA;
  TFrameNewRoomController page;
  page.InitFrame(&controller, true);
  // Unticked and disabled are checked separately, since a button could lose its tick and still
  // accept a click.
  for (int i = 0; i < RoomControllerVersionCount; ++i) {
    EXPECT_FALSE(page.RadioButton(i)->isChecked()) << i;
    EXPECT_FALSE(page.RadioButton(i)->isEnabled()) << i;
  }
  EXPECT_TRUE(page.Image101()->isHidden());
  EXPECT_TRUE(page.Image103()->isHidden());
  page.RefreshUnits();
  EXPECT_EQ(controller.ControllerVersion, TRoomControllerVersion::cvLowHPHighA) << "no tick changes no version";

  // Setting the field does not notify the page; RefreshSelection makes it read the selection
  // again. Radio 2 is then ticked because cvLowHPHighA was kept all along.
  controller.ValidSelection = true;
  page.RefreshSelection();
  EXPECT_TRUE(page.RadioButton(2)->isChecked());
  // Qt ignores click() on a disabled button, so the click below only works once the buttons are
  // enabled again.
  EXPECT_TRUE(page.RadioButton(0)->isEnabled());
  page.RadioButton(0)->click();
  EXPECT_EQ(controller.ControllerVersion, TRoomControllerVersion::cvOnePhase);
  EXPECT_FALSE(page.RadioButton(2)->isChecked());
}

TEST_F(TColdRoomPages, ControllerPanelsWorkWhileLentAndComeHome) {
  TRoomControllerSelection& controller = ColdRoom.ControllerSelection();
  controller.ValidSelection = true;  // a room that takes its controller
  TFrameNewRoomController page;
  page.InitFrame(&controller, true);
  QWidget summary;
  auto* summaryLayout = new QVBoxLayout(&summary);
  QTableWidget* grid = page.SGController();
  QTabWidget* tabs = page.PCCharacteristics();
  // Adding a widget to a layout installed on summary also makes summary its parent. The page must
  // therefore reach its grid and tabs through its own pointers, not through its child widgets.
  summaryLayout->addWidget(grid);
  summaryLayout->addWidget(tabs);

  page.RadioButton(4)->click();
  EXPECT_EQ(grid->rowCount(), 8);
  EXPECT_EQ(Cell(*grid, "Evaporator fans"), "< 2000 W (AC3)");
  EXPECT_FALSE(page.DiagramBox(TConnectionDiagram::cd3PhaseHigh)->isHidden());
  TBaseReportBandList bands;
  page.AddReportItems(bands, {});
  ASSERT_EQ(bands.size(), 1U);

  // The borrower hands a panel back with a bare setParent, which by itself adds it to no layout.
  // The page has to notice the returning child and insert it again. The two homes differ: the grid
  // belongs to the table tab, the tabs to the page itself.
  grid->setParent(page.TSTable());
  tabs->setParent(&page);
  EXPECT_TRUE(InLayoutOf(grid, page.TSTable()));
  EXPECT_TRUE(InLayoutOf(tabs, &page));
  // Lent and handed back once more.
  summaryLayout->addWidget(grid);
  grid->setParent(page.TSTable());
  EXPECT_TRUE(InLayoutOf(grid, page.TSTable()));
}

TEST_F(TColdRoomPages, PagesOutliveASummaryThatEndsWithTheirPanels) {
  ColdRoom.ControllerSelection().ValidSelection = true;  // a room that takes its controller
  TFrameNewRoomController controllerPage;
  controllerPage.InitFrame(&ColdRoom.ControllerSelection(), true);
  TFrameColdRoomDetails detailsPage;
  detailsPage.InitFrame(&ColdRoom.RoomDetails(), true);
  {
    // The block ends the summary while it still owns the panels, and Qt deletes child widgets with
    // their parent. The pages live on and must not touch the deleted panels in the calls that
    // follow.
    QWidget summary;
    auto* layout = new QVBoxLayout(&summary);
    layout->addWidget(controllerPage.SGController());
    layout->addWidget(controllerPage.PCCharacteristics());
    layout->addWidget(detailsPage.PanelEvaporatorCond());
  }
  // The page's pointer has to turn null when the grid is deleted elsewhere; a stale pointer would
  // make the click below write to freed memory.
  EXPECT_EQ(controllerPage.SGController(), nullptr);
  controllerPage.RadioButton(3)->click();
  EXPECT_EQ(ColdRoom.ControllerSelection().ControllerVersion, TRoomControllerVersion::cvHighHPLowA);
  TBaseReportBandList bands;
  controllerPage.AddReportItems(bands, {});
  detailsPage.UpdateOperatingConditions();
  detailsPage.AddReportItems(bands, {});
  // The list is not cleared between the two calls: one band from the controller page plus three
  // from the details page make 4.
  EXPECT_EQ(bands.size(), 4U);
  TBomList bom;
  controllerPage.GetBOM(bom);
  EXPECT_EQ(bom.Count(), 1);
}

// The two capacities differ on purpose: without a valid selection the first label shows the
// searched 5000, with one it shows the 4180 of the operating conditions.
TEST_F(TColdRoomPages, DetailsShowTheRoomAndKeepTheirPanelWhileLent) {
  ColdRoom.SearchQe = 5000.0;
  ColdRoom.OperatingConditions().OneStage().Capacity = 4180.0;
  ColdRoom.ValidSelection = false;
  TFrameColdRoomDetails page;
  page.InitFrame(&ColdRoom.RoomDetails(), true);
  EXPECT_EQ(page.SGLoadDetails()->rowCount(), 12);
  EXPECT_TRUE(page.SGLoadDetails()->item(11, 0)->font().bold());
  EXPECT_FALSE(page.SGLoadDetails()->item(10, 0)->font().bold());
  // The fixture sets 3.0049, so this also checks rounding to one decimal.
  EXPECT_EQ(Cell(*page.SGRoomDetails(), "Air exchange rate:"), "3.0");
  EXPECT_GT(SpanCount(*page.SGRoomDetails()), 0);
  EXPECT_TRUE(page.ValueLabel(0)->text().contains("5000"));

  QWidget summary;
  auto* summaryLayout = new QVBoxLayout(&summary);
  QWidget* panel = page.PanelEvaporatorCond();
  summaryLayout->addWidget(panel);
  ColdRoom.ValidSelection = true;
  // Called while the panel sits in the summary, so its labels must follow the room there too.
  page.UpdateOperatingConditions();
  EXPECT_TRUE(page.ValueLabel(0)->text().contains("4180"));
  TBaseReportBandList bands;
  page.AddReportItems(bands, {});
  EXPECT_EQ(bands.size(), 3U);

  panel->setParent(page.PanelLeftDetails());
  EXPECT_TRUE(InLayoutOf(panel, page.PanelLeftDetails()));
  // Position 0 matters: a panel merely appended on its return would pass the check above but could
  // land below its neighbours.
  EXPECT_EQ(qobject_cast<QBoxLayout*>(page.PanelLeftDetails()->layout())->indexOf(panel), 0);
}

TEST_F(TColdRoomPages, DetailsFollowAChangeOfUnitsAndComeBackAsTheyWere) {
  ColdRoom.SearchQe = 5000.0;
  ColdRoom.ValidSelection = false;
  TFrameColdRoomDetails page;
  page.InitFrame(&ColdRoom.RoomDetails(), true);
  // Takes every shown text in a fixed order. A missing cell adds an empty string, so two snapshots
  // stay comparable position by position.
  const auto shown = [&page] {
    QStringList texts;
    for (int i = 0; i < EvapConditionCount; ++i)
      texts << page.ValueLabel(i)->text() << page.UnitLabel(i)->text();
    for (const QTableWidget* grid : {page.SGRoomDetails(), page.SGLoadDetails()})
      for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
          texts << (grid->item(r, c) != nullptr ? grid->item(r, c)->text() : QString());
    return texts;
  };
  const QStringList si = shown();

  // Applying a unit set changes the unit families only; the page shows the new units after
  // RefreshUnits.
  CreateStandardUnitSet(Units.UnitFamilies(), 2)->ApplyToFamiles(Units.UnitFamilies());
  page.RefreshUnits();
  EXPECT_EQ(page.UnitLabel(0)->text(), "TR");
  EXPECT_EQ(page.UnitLabel(1)->text(), "°F");
  EXPECT_NE(shown(), si);
  CreateStandardUnitSet(Units.UnitFamilies(), 0)->ApplyToFamiles(Units.UnitFamilies());
  page.RefreshUnits();
  // Set 0 is the one the fixture starts with. Exact equality would fail if rounding built up over
  // the two changes.
  EXPECT_EQ(shown(), si);
}

TEST_F(TColdRoomPages, DetailsOfAnotherSelectionStayEmpty) {
  TFrameColdRoomDetails page;
  // Binds a selection of another kind than the room details this page shows. The page must accept
  // it and leave its grid, report and bill empty.
  page.InitFrame(&ColdRoom.ControllerSelection(), true);
  page.UpdateOperatingConditions();
  EXPECT_EQ(page.SGRoomDetails()->rowCount(), 0);
  TBaseReportBandList bands;
  page.AddReportItems(bands, {});
  EXPECT_TRUE(bands.empty());
  TBomList bom;
  page.GetBOM(bom);
  EXPECT_EQ(bom.Count(), 0);
}

TEST(TColdRoomDrawings, EveryDrawingRendersAndTheDiagramsShowTheirTerminals) {
  struct TCase {
    TColdRoomDrawing Drawing;
    std::vector<const char*> Shown;
    std::vector<const char*> Absent;
  };
  // The angle brackets match a complete text element, so ">L<" is not satisfied by "L1". Terminal
  // C2 tells the two three-phase diagrams apart: absent in the low one, present in the high one.
  // Empty lists leave only the rendering checks.
  const std::vector<TCase> cases{
      {TColdRoomDrawing::crdColdRoom, {}, {}},
      {TColdRoomDrawing::crdController101, {"Vantor 101"}, {}},
      {TColdRoomDrawing::crdController103, {"Vantor 103"}, {}},
      {TColdRoomDrawing::crdOnePhase, {">L<", ">N<", "Compressor", "Defrost"}, {">L1<", ">C2<"}},
      {TColdRoomDrawing::crd3PhaseLow, {">L1<", ">L2<", ">L3<", ">C1<", "Defrost"}, {">C2<"}},
      {TColdRoomDrawing::crd3PhaseHigh, {">L1<", ">C1<", ">C2<", "5.5 kW"}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Drawing));
    const std::string svg = ColdRoomDrawingSvg(c.Drawing);
    for (const char* text : c.Shown)
      EXPECT_NE(svg.find(text), std::string::npos) << text;
    for (const char* text : c.Absent)
      EXPECT_EQ(svg.find(text), std::string::npos) << text;
    // Copies of a QPixmap share their cache key, while a newly drawn one gets its own. Equal keys
    // on a second request therefore prove that the picture was reused.
    const QPixmap picture = ColdRoomDrawingPixmap(c.Drawing);
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 100);
    // Every room's page shows the drawing drawn once.
    EXPECT_EQ(ColdRoomDrawingPixmap(c.Drawing).cacheKey(), picture.cacheKey());
  }
  // Guards against a store that hands out one picture for every drawing, which the equality check
  // in the loop would not notice.
  EXPECT_NE(ColdRoomDrawingPixmap(TColdRoomDrawing::crdOnePhase).cacheKey(),
            ColdRoomDrawingPixmap(TColdRoomDrawing::crd3PhaseLow).cacheKey());
}

} // namespace
} // namespace fp::test
