// The water-valve page on a small catalogue built in the test: three valves of one family whose
// Kv values (1.4, 1.9 and 3.4 m3/h, rated at 85 % opening) put the 1718 kg/h of a 10 kW
// condenser with 5 K water warming at 2.09, 1.13 and 0.35 bar, so that against 2 bar the
// smallest one is too small and the middle one is recommended.

#include <QLabel>
#include <QRadioButton>
#include <QTableView>

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <string>

#include "equations/CWaterValve.h"
#include "model/CDataStorage.h"
#include "selections/CACSelectionLine.h"
#include "ui/foundation/CBomList.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/line/ComponentScreenTestSupport.h"
#include "ui/line/FHolderResultGrid.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/line/FNewELComponent.h"
#include "ui/line/FNewEjector.h"
#include "ui/line/FNewInternalHX.h"
#include "ui/line/FNewWaterValve.h"
#include "ui/line/FProductFamilies.h"

namespace fp::test {
namespace {

using F = TWaterValveField;

// Fixture for the tests of the water-valve page. SetUp fills the catalogue first, then installs
// the services and makes a new selection. The tests drive either the screen logic alone or the
// whole Qt page on that selection, and read the outcome from the grid, the selection and the
// messages shown.
class WaterValvePage : public TWithComponentCatalogue {
protected:
  // Serves as both the family's key and its displayed name, so the tests pass it twice wherever a
  // family is chosen.
  static constexpr const char* Family = "Water valves";

  void SetUp() override {
    TWithComponentCatalogue::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this check the
    // catalogue would be filled on a half-made fixture.
    if (HasFatalFailure())
      return;
    // Only the first entry spells out std::pair; the list takes its element type from it and the
    // other entries convert to it.
    for (const auto& [id, kv] : {std::pair{"WV 10", 1.4}, {"WV 15", 1.9}, {"WV 20", 3.4}})
      AddValve(Family, id, kv);
    Usage(Family, "6000", {"R134a"});
    // This family is registered like the other one but gets no valve, which lets a test choose a
    // family whose search finds nothing.
    Usage("Water valves empty", "6000", {"R134a"});
    InstallServices();
    Selection = NewSelection();
  }
  void TearDown() override {
    // The selection goes before the base fixture takes down what its own SetUp put in place, in
    // reverse order of construction.
    Selection.reset();
    TWithComponentCatalogue::TearDown();
  }

  // Adds one valve to the catalogue, which takes ownership. The function code 6000 is given both
  // as text and as a number and matches the code the families are registered with in SetUp; valves
  // of one family differ only in identifier and Kv.
  static void AddValve(const std::string& FamilyName, const std::string& ID, double Kv) {
    auto valve = std::make_unique<TWaterValve>();
    valve->SetProductID(ID);
    valve->SetProductFamily(FamilyName);
    valve->SetFunctionCode("6000");
    valve->SetComponentFunction(6000);
    valve->SetKv_100(Kv);
    valve->SetMaxOperatingTemp(90.0);
    valve->SetMinOperatingTemp(-10.0);
    GetPerformanceDB().AddComponent(std::move(valve));
  }
  // Makes an empty single-component selection for a water valve, with the refrigerant the families
  // are registered for. The reopening tests also use it as the blank target of LoadFromStorage, so
  // that whatever appears there came from the storage.
  static std::unique_ptr<TACSelectionLine> NewSelection() {
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skWaterValve);
    line->SingleComponentSelection = true;
    line->SingleComponentSelectionType = TACComponentSelectionType::stWaterValve;
    line->OperatingConditions().SetRefrigerant("R134a");
    return line;
  }
  // The row of a product on the page's grid; -1 when not listed.
  static int RowOf(const THolderResultGrid& Grid, const std::string& ID) {
    // The first match wins. Callers hand the row straight to SelectRow or Row, so they ask only
    // for identifiers that the search is expected to list.
    for (int r = 0; r < Grid.RowCount(); ++r)
      if (Grid.Row(r).Candidate->ProductID() == ID)
        return r;
    return -1;
  }
  static std::string ChosenID(const TWaterValveScreen& Screen) {
    const int row = Screen.Grid().SelectedRow();
    // With no row chosen the result is an empty string, so a comparison with an identifier fails
    // plainly instead of reading row -1.
    return row < 0 ? std::string() : Screen.Grid().Row(row).Candidate->ProductID();
  }

  std::unique_ptr<TACSelectionLine> Selection;
};

TEST_F(WaterValvePage, ASearchRecommendsTheValveNearestBelowTheLargestDropAndMarksTheTooSmallOneRed) {
  TWaterValveScreen screen(Columns);
  screen.Init(*Selection);
  EXPECT_FALSE(screen.SelectionVisible()) << "a new selection starts without a family";
  EXPECT_DOUBLE_EQ(screen.Input(F::wvfCapacity), 10000.0);
  EXPECT_DOUBLE_EQ(screen.Input(F::wvfCp), 4190.0);
  screen.SetFamily(Family, Family);
  // Choosing the family does not search by itself. True lets the search choose its recommended
  // valve; the later call with false keeps the valve already chosen.
  screen.Search(true);

  ASSERT_TRUE(screen.SelectionVisible());
  const THolderResultGrid& grid = screen.Grid();
  ASSERT_EQ(grid.RowCount(), 3);
  const int small = RowOf(grid, "WV 10");
  const int middle = RowOf(grid, "WV 15");
  // The flow is 10000 / (4190 * 5) = 0.477 kg/s, or 1.718 m3/h at 1000 kg/m3. WV 15 passes 1.9 *
  // 0.85 = 1.615 m3/h at 1 bar, so it needs (1.718 / 1.615)^2 = 1.13 bar. That is nearer to 2 bar
  // than the 0.35 bar of WV 20.
  EXPECT_EQ(grid.RecommendedRow(), middle);
  EXPECT_EQ(grid.SelectedRow(), middle) << "a search of a new family chooses the recommended valve";
  EXPECT_EQ(Selection->WaterValveSelection().Selected()->ProductID(), "WV 15");
  // WV 10 passes 1.4 * 0.85 = 1.19 m3/h at 1 bar, and (1.718 / 1.19)^2 = 2.09. It stays in the
  // list with a warning icon rather than being dropped, so the engineer can still choose it.
  EXPECT_EQ(grid.Row(small).Icon, 1) << "2.09 bar is above the allowed 2 bar";
  EXPECT_EQ(grid.RowBalloon(small).first, "Warning");
  EXPECT_EQ(grid.Row(middle).Icon, 0);
  EXPECT_EQ(grid.ColumnCaption(0), "Selected");
  EXPECT_EQ(grid.ColumnCaption(grid.ResultColumn()), "Result");
  EXPECT_GT(grid.ColumnCount(), 3) << "the catalogue's water-valve columns";
  EXPECT_EQ(screen.ApplicationText(), "Condenser");
  EXPECT_NE(screen.SelectionLabel().find("Selection: "), std::string::npos);
  EXPECT_NE(screen.SelectionLabel().find("WV 15"), std::string::npos);
  EXPECT_FALSE(screen.SelectionLabelRed());

  // The engineer's choice of a valve with a warning turns the verdict red with its reason.
  screen.Grid().SelectRow(small);
  // Selecting a row in the grid must reach the stored selection too, since that is what gets
  // saved.
  EXPECT_EQ(Selection->WaterValveSelection().Selected()->ProductID(), "WV 10");
  EXPECT_TRUE(screen.SelectionLabelRed());
  // Nothing has changed in the inputs, so WV 15 would still be the recommendation; only the false
  // argument keeps WV 10 chosen.
  screen.Search(false);
  EXPECT_EQ(ChosenID(screen), "WV 10") << "a search after an input change keeps the engineer's valve";
  EXPECT_TRUE(screen.SelectionLabelRed());
  EXPECT_GT(screen.SelectionTexts().size(), 1u);
}

TEST_F(WaterValvePage, EvaporatorRelabelsTheCapacityWithoutANewSearchAndIsKeptWithTheSelection) {
  TWaterValveScreen screen(Columns);
  screen.Init(*Selection);
  screen.SetFamily(Family, Family);
  screen.Search(true);
  // The address of the first candidate serves as a marker: a search builds new candidates, so an
  // unchanged address shows that none was run.
  const TACComponent* before = &Selection->WaterValveSelection().Items(0);
  EXPECT_EQ(screen.FieldCaption(F::wvfCapacity), "Heating capacity:");
  EXPECT_EQ(screen.FieldUnitFamily(F::wvfCapacity), TUnitConvFamilyType::ufHeatingCapacity);

  // The switch takes effect at once on the caption, the unit family and the selection, while the
  // header above the results goes on describing the search that produced them.
  screen.SetUsage(TWaterValveUsage::wvuEvaporator);
  EXPECT_EQ(screen.FieldCaption(F::wvfCapacity), "Cooling capacity:");
  EXPECT_EQ(screen.FieldUnitFamily(F::wvfCapacity), TUnitConvFamilyType::ufCoolingCapacity);
  EXPECT_DOUBLE_EQ(screen.Input(F::wvfCapacity), 10000.0) << "the value in SI stays";
  EXPECT_EQ(&Selection->WaterValveSelection().Items(0), before) << "no new search";
  EXPECT_EQ(screen.ApplicationText(), "Condenser") << "the header follows the next search";
  EXPECT_EQ(Selection->WaterValveSelection().WaterValveUsage, TWaterValveUsage::wvuEvaporator);
  screen.Search(false);
  EXPECT_EQ(screen.ApplicationText(), "Evaporator");
}

TEST_F(WaterValvePage, ImpossibleInputsAreRefusedWithAMessageAndTheFieldKeepsItsValue) {
  TWaterValveScreen screen(Columns);
  screen.Init(*Selection);
  // Each row is one refused input, tried against the start values. The values are in SI, so
  // temperatures are in kelvin and 0.0 is absolute zero itself. The last two rows rely on the
  // start temperatures of 20 °C at the inlet and 25 °C at the outlet.
  struct TCase {
    F Field;
    double Value;
    const char* Message;
  } cases[] = {
      {F::wvfRho, 0.0, "Density must be above 0."},
      {F::wvfCp, -1e308, "Specific heat capacity needs a value"},  // an emptied field
      {F::wvfCp, -4190.0, "Specific heat capacity must be above 0."},
      {F::wvfCapacity, 0.0, "Heating capacity must be above 0."},
      {F::wvfDP, -1.0, "Maximum pressure drop must be above 0."},
      {F::wvfTIn, 0.0, "Inlet temperature must lie above absolute zero."},
      {F::wvfTOut, CelsiusZero + 20.0, "The inlet and outlet temperatures must differ"},  // equal to the inlet
      {F::wvfTIn, CelsiusZero + 25.0, "The inlet and outlet temperatures must differ"},   // equal to the outlet
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    const double kept = screen.Input(c.Field);
    EXPECT_FALSE(screen.SetInput(c.Field, c.Value));
    EXPECT_DOUBLE_EQ(screen.Input(c.Field), kept);
    // Exactly one message is expected in each round and none after the loop, so Shown() has to
    // hand over the messages gathered since its last call and clear them.
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(c.Message), std::string::npos) << shown[0];
  }
  // 30 °C differs from the inlet's 20 °C, which the refused entries left untouched, so this input
  // is accepted without a message.
  EXPECT_TRUE(screen.SetInput(F::wvfTOut, CelsiusZero + 30.0));
  EXPECT_DOUBLE_EQ(screen.Input(F::wvfTOut), CelsiusZero + 30.0);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(WaterValvePage, AReopenedSelectionRestoresInputsApplicationFamilyAndValve) {
  {
    // The inner scope destroys the first screen before anything is saved, so the inputs can
    // survive only if they were written into the selection.
    TWaterValveScreen screen(Columns);
    screen.Init(*Selection);
    screen.SetFamily(Family, Family);
    // Each temperature is checked against the other one as it stands at that moment: 15 °C is set
    // while the outlet is still 25 °C, then 22 °C is compared with 15 °C. Every value differs from
    // its start value, so a field that was not restored would show.
    const std::pair<F, double> inputs[] = {{F::wvfCapacity, 12000.0}, {F::wvfTIn, CelsiusZero + 15.0},
                                           {F::wvfTOut, CelsiusZero + 22.0}, {F::wvfRho, 1030.0},
                                           {F::wvfCp, 3900.0}, {F::wvfDP, 1.5e5}};
    for (const auto& [field, value] : inputs)
      ASSERT_TRUE(screen.SetInput(field, value));
    screen.SetUsage(TWaterValveUsage::wvuEvaporator);
    screen.Search(true);
    // WV 20 is not what a search would recommend here. The flow is 12000 / (3900 * 7) = 0.44 kg/s,
    // about 1.54 m3/h, which WV 15 passes at roughly 0.9 bar, below the allowed 1.5 bar. Finding
    // WV 20 later therefore proves that the choice itself was stored.
    screen.Grid().SelectRow(RowOf(screen.Grid(), "WV 20"));
  }
  TDataStorage storage(false, "test");
  Selection->SaveToStorage(storage, "Sel");
  auto reopened = NewSelection();
  reopened->LoadFromStorage(storage, "Sel");

  TWaterValveScreen screen(Columns);
  // Init alone has to bring everything back, including the results: no family is set and no search
  // is called on this screen.
  screen.Init(*reopened);
  EXPECT_EQ(screen.Usage(), TWaterValveUsage::wvuEvaporator);
  EXPECT_EQ(screen.Family(), Family);
  const std::pair<F, double> expected[] = {{F::wvfCapacity, 12000.0}, {F::wvfTIn, CelsiusZero + 15.0},
                                           {F::wvfTOut, CelsiusZero + 22.0}, {F::wvfRho, 1030.0},
                                           {F::wvfCp, 3900.0}, {F::wvfDP, 1.5e5}};
  for (const auto& [field, value] : expected)
    EXPECT_DOUBLE_EQ(screen.Input(field), value);
  ASSERT_TRUE(screen.SelectionVisible());
  EXPECT_EQ(screen.Grid().RowCount(), 3) << "searched again, the stored valve found among the new candidates";
  EXPECT_EQ(ChosenID(screen), "WV 20");
  EXPECT_EQ(screen.ApplicationText(), "Evaporator");
}

TEST_F(WaterValvePage, FiguresTypedWithOrWithoutASearchAreWhatTheReopenedSelectionShows) {
  // The first case never searches, so it shows that a typed figure is stored at once and does not
  // wait for a search to carry it into the selection.
  const struct {
    const char* Name;
    bool SearchedBefore;
  } cases[] = {{"typed on a new page, no family chosen", false}, {"typed after a search", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto selection = NewSelection();
    {
      TWaterValveScreen screen(Columns);
      screen.Init(*selection);
      if (c.SearchedBefore) {
        screen.SetFamily(Family, Family);
        screen.Search(true);
      }
      ASSERT_TRUE(screen.SetInput(F::wvfRho, 1100.0));
      ASSERT_TRUE(screen.SetInput(F::wvfTOut, CelsiusZero + 30.0));
    }
    TDataStorage storage(false, "test");
    selection->SaveToStorage(storage, "Sel");
    auto reopened = NewSelection();
    reopened->LoadFromStorage(storage, "Sel");

    TWaterValveScreen screen(Columns);
    screen.Init(*reopened);
    EXPECT_DOUBLE_EQ(screen.Input(F::wvfRho), 1100.0);
    EXPECT_DOUBLE_EQ(screen.Input(F::wvfTOut), CelsiusZero + 30.0);
    EXPECT_DOUBLE_EQ(screen.Input(F::wvfCapacity), 10000.0) << "a figure not typed is the start value";
    // Without a chosen family the reopened page must stay without one; restoring the figures must
    // not invent it.
    EXPECT_EQ(screen.Family(), c.SearchedBefore ? std::string(Family) : std::string());
  }
}

// The chosen candidate is renamed before saving, so the storage holds a valve that the catalogue
// cannot supply. Reopening must keep the engineer's choice visible instead of replacing it with
// the recommended valve.
TEST_F(WaterValvePage, AStoredValveTheSearchNoLongerListsIsAddedAsTheChosenLastRow) {
  TWaterValveScreen first(Columns);
  first.Init(*Selection);
  first.SetFamily(Family, Family);
  first.Search(true);
  // A valve of an older catalogue: its identifier is no longer known.
  Selection->WaterValveSelection().Selected()->SetProductID("WV 12");
  TDataStorage storage(false, "test");
  Selection->SaveToStorage(storage, "Sel");
  auto reopened = NewSelection();
  reopened->LoadFromStorage(storage, "Sel");

  TWaterValveScreen screen(Columns);
  screen.Init(*reopened);
  // The three catalogue valves come first and the stored one is appended, which makes four rows
  // with the stored valve at index 3.
  ASSERT_EQ(screen.Grid().RowCount(), 4);
  EXPECT_EQ(screen.Grid().SelectedRow(), 3);
  EXPECT_EQ(ChosenID(screen), "WV 12");
  EXPECT_NE(screen.Grid().CellText(3, 2), "") << "the added valve is rated at the stored inputs";
  EXPECT_NE(screen.SelectionLabel().find("Selection (not found in current database):"), std::string::npos);
}

TEST_F(WaterValvePage, AFamilyWithoutValvesShowsTheErrorBoxAndHidesTheResults) {
  TWaterValveScreen screen(Columns);
  screen.Init(*Selection);
  screen.SetFamily(Family, Family);
  // This search first fills the grid and the selection, so that the checks below show the empty
  // result clearing them and not merely a page that never had any.
  screen.Search(true);
  screen.SetFamily("Water valves empty", "Water valves empty");
  screen.Search(true);
  EXPECT_FALSE(screen.SelectionVisible());
  EXPECT_EQ(screen.Grid().RowCount(), 0) << "no valve of the other family is left over";
  EXPECT_EQ(Selection->WaterValveSelection().Selected(), nullptr);
  const std::vector<std::string> shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "No valves with family name \"Water valves empty\" can be found using the defined operating "
                      "conditions.\nMost likely the specified capacity is too high.\n\nPlease try another valve family.");
  TBomList bom;
  screen.GetBOM(bom, "Water valves");
  EXPECT_EQ(bom.Count(), 0) << "nothing to buy without a valve";
}

TEST_F(WaterValvePage, TheBillOfMaterialsHasOneLineUnderTheGroupCaptionWithoutCodeNumber) {
  TWaterValveScreen screen(Columns);
  screen.Init(*Selection);
  screen.SetFamily(Family, Family);
  screen.Search(true);
  TBomList bom;
  screen.GetBOM(bom, "Water valves");
  ASSERT_EQ(bom.Count(), 1);
  // The description is the group caption followed by the first of the selection texts, the same
  // text the screen gives out, so the two cannot drift apart unnoticed.
  EXPECT_EQ(bom.Items(0).Description, "Water valves: " + screen.SelectionTexts()[0]);
  EXPECT_EQ(bom.Items(0).CodeNumber, "");
  EXPECT_NE(bom.Items(0).Description.find("WV 15"), std::string::npos);
}

// ---- the page on screen ----

// The selection's caption carries the chosen valve's warning (its pressure drop above the allowed
// one, with its figures in their units): it wraps rather than widening the page, in German as in
// English, beyond the least width the page has with a valve that fits.
TEST_F(WaterValvePage, AWarningInTheSelectionsCaptionDoesNotWidenThePage) {
  for (const TLanguageAndUnits& c : LanguagesAndUnitSets) {
    SCOPED_TRACE(Describe(c));
    // The guard needs a name: as an unnamed temporary it would end with this statement, before the
    // page is built.
    const TShownLanguage shown(c.Language);
    // The units are applied before the page is built, so its captions and figures use them from
    // the start.
    CreateStandardUnitSet(Units.UnitFamilies(), c.UnitSet)->ApplyToFamiles(Units.UnitFamilies());
    Selection = NewSelection();
    TScrollBox sheet;
    auto* page = new TFrameNewWaterValve(nullptr, &Units, &Columns);
    // The page is created without a parent and passes to the scroll box here, so it goes at the
    // end of the round, before the next round replaces the selection it works on.
    sheet.setWidget(page);
    page->InitFrame(Selection.get(), true);
    sheet.show();
    // A changed label posts a layout request, and handling it can post another one for the parent
    // widget. Several rounds let the change travel up through the nested layouts; the fixed count
    // keeps the loop finite.
    const auto settle = [] {
      QApplication::processEvents();
      for (int round = 0; round < 10; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    // The family and its displayed name are set first because FamilyChanged is what reads them and
    // starts the search.
    page->FProductFamilies->SetCurrentFamily(Family);
    page->FProductFamilies->SetCurrentFamilyDisplay(Family);
    page->FamilyChanged();
    settle();
    ASSERT_FALSE(page->Screen().SelectionLabelRed()) << page->LblSelection->text().toStdString();
    // The reference width is taken with WV 15 chosen, whose caption has no warning. It is measured
    // anew for each language and unit set, as the captions differ in length.
    const int leastWithAFit = page->minimumSizeHint().width();

    // The engineer ticks the too small valve's radio button.
    QAbstractItemModel& rows = *page->SGResults->findChild<QTableView*>()->model();
    // The check state is set through the table's model, so the change takes the grid's own path to
    // the page instead of a direct call to SelectRow.
    rows.setData(rows.index(RowOf(page->Screen().Grid(), "WV 10"), THolderResultGrid::RadioColumn), Qt::Checked,
                 Qt::CheckStateRole);
    settle();
    // These assertions make the width check meaningful: the long warning must really be in the
    // visible label, or an unchanged width would prove nothing.
    ASSERT_TRUE(page->Screen().SelectionLabelRed());
    ASSERT_TRUE(page->LblSelection->isVisible());
    ASSERT_EQ(page->LblSelection->text().toStdString(), page->Screen().SelectionLabel());
    EXPECT_LE(page->minimumSizeHint().width(), leastWithAFit) << page->LblSelection->text().toStdString();
  }
}

TEST_F(WaterValvePage, ThePageSearchesOnAFamilyRefusesADensityOfZeroAndRelabelsForTheEvaporator) {
  TFrameNewWaterValve page(nullptr, &Units, &Columns);
  page.InitFrame(Selection.get(), true);
  // The page itself is never shown in this test, so isVisible would be false for all its parts.
  // isVisibleTo tells whether the panel would appear if the page were shown.
  EXPECT_FALSE(page.PanelSelection->isVisibleTo(&page));
  page.FProductFamilies->SetCurrentFamily(Family);
  page.FProductFamilies->SetCurrentFamilyDisplay(Family);
  page.FamilyChanged();
  ASSERT_TRUE(page.PanelSelection->isVisibleTo(&page));
  EXPECT_EQ(page.LblSysLineComp->text(), "Condenser");
  const TACComponent* candidate = &Selection->WaterValveSelection().Items(0);

  // Setting the value and then calling FieldExit imitates typing into the field and leaving it;
  // the input is checked on leaving.
  page.Edit(F::wvfRho)->SetValueInSI(0.0);
  page.FieldExit(F::wvfRho);
  EXPECT_DOUBLE_EQ(page.Edit(F::wvfRho)->ValueInSI(), 1000.0) << "the field shows its kept value";
  EXPECT_EQ(&Selection->WaterValveSelection().Items(0), candidate) << "nothing calculated with it";
  EXPECT_EQ(Shown().size(), 1u);

  // Checking the radio button from code emits its toggled signal as a click would, so this also
  // tests that the page is connected to it.
  page.RBEvaporator->setChecked(true);
  EXPECT_EQ(page.Edit(F::wvfCapacity)->EditLabel()->text().isEmpty(), false);
  EXPECT_EQ(page.Edit(F::wvfCapacity)->Handler().UnitFamily(), TUnitConvFamilyType::ufCoolingCapacity);
  EXPECT_DOUBLE_EQ(page.Edit(F::wvfCapacity)->ValueInSI(), 10000.0);
  EXPECT_TRUE(page.ImageCool->isVisibleTo(&page));
  EXPECT_FALSE(page.ImageHeat->isVisibleTo(&page));
  EXPECT_EQ(&Selection->WaterValveSelection().Items(0), candidate) << "the switch does not search";

  TBaseReportBandList bands;
  page.AddReportItems(bands, {});
  EXPECT_EQ(bands.size(), 2u) << "conditions and selection";
}

TEST_F(WaterValvePage, OnlyAResultColumnHeaderOffersManageColumnsAndOKFillsTheGridAnewKeepingTheValve) {
  TFrameNewWaterValve page(nullptr, &Units, &Columns);
  page.InitFrame(Selection.get(), true);
  page.FProductFamilies->SetCurrentFamily(Family);
  page.FProductFamilies->SetCurrentFamilyDisplay(Family);
  page.FamilyChanged();
  const THolderResultGrid& grid = page.Screen().Grid();
  EXPECT_FALSE(grid.OffersColumnMenu(THolderResultGrid::RadioColumn));
  EXPECT_FALSE(grid.OffersColumnMenu(THolderResultGrid::TypeColumn));
  EXPECT_FALSE(grid.OffersColumnMenu(grid.ResultColumn()));
  // Column 2 stands for the catalogue's result columns. The radio, type and verdict columns refuse
  // the menu because they belong to the page and are not for the user to manage.
  EXPECT_TRUE(grid.OffersColumnMenu(2));

  page.Screen().Grid().SelectRow(RowOf(grid, "WV 20"));
  // WV 20 is chosen instead of the recommended WV 15, so a refill that fell back to the
  // recommendation would be noticed. The candidate's address again tells a refill from a new
  // search.
  const TACComponent* before = grid.Row(0).Candidate;
  int shown = 0;
  // Takes the place of the modal dialog, which would wait for a user. It counts its calls and
  // returns true, which stands for OK.
  page.SGResults->RunManageColumnsDialog = [&](TColumnHandler&) {
    ++shown;
    return true;
  };
  page.SGResults->ManageColumns();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(grid.Row(0).Candidate, before) << "the same valves, not searched again";
  EXPECT_EQ(ChosenID(page.Screen()), "WV 20");
}

TEST_F(WaterValvePage, EveryComponentPageFoldsItsLeftColumnToAStripAndBack) {
  struct Case {
    const char* Page;
    // Builds a page and reports through its reference parameters the panel that folds and the
    // family control in the same column. Returning a plain QWidget lets one loop handle page types
    // that name these parts differently.
    std::function<std::unique_ptr<QWidget>(TMinMaxPanel*&, QWidget*&)> Make;
  };
  const Case cases[] = {
      {"water valve",
       [this](TMinMaxPanel*& Top, QWidget*& Families) {
         auto page = std::make_unique<TFrameNewWaterValve>(nullptr, &Units, &Columns);
         Top = page->PanelUsageTop;
         Families = page->FProductFamilies;
         // The two pointers refer to parts of the page, so they stay valid only while the returned
         // page lives; the loop holds it for the whole round.
         return std::unique_ptr<QWidget>(std::move(page));
       }},
      {"internal heat exchanger",
       [this](TMinMaxPanel*& Top, QWidget*& Families) {
         auto page = std::make_unique<TFrameNewInternalHX>(nullptr, nullptr, &Units, &Columns);
         Top = page->PanelUsageTop;
         Families = page->FProductFamilies;
         return std::unique_ptr<QWidget>(std::move(page));
       }},
      {"ejector",
       [this](TMinMaxPanel*& Top, QWidget*& Families) {
         auto page = std::make_unique<TFrameNewEjector>(nullptr, &Units, &Columns);
         Top = page->PanelUsageTop;
         Families = page->FProductFamilies;
         return std::unique_ptr<QWidget>(std::move(page));
       }},
      {"electronic controls",
       [](TMinMaxPanel*& Top, QWidget*& Families) {
         auto page = std::make_unique<TFrameNewELComponent>();
         Top = page->PanelLeftTop;
         Families = page->CBProductFamily;
         return std::unique_ptr<QWidget>(std::move(page));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Page);
    TMinMaxPanel* top = nullptr;
    QWidget* families = nullptr;
    std::unique_ptr<QWidget> page = c.Make(top, families);
    ASSERT_NE(top, nullptr);
    // A fixed size and a real show are needed, as the widths compared below are settled only once
    // the layout has run on a visible page.
    page->resize(1200, 800);
    page->show();
    QApplication::processEvents();
    QWidget* column = top->PanelWhenHidden();
    ASSERT_NE(column, nullptr);
    // The open width is kept to check that unfolding restores exactly this width and not just some
    // wider column.
    const int open = column->width();
    top->Toggle();
    QApplication::processEvents();
    EXPECT_FALSE(families->isVisible()) << "the whole column folds";
    EXPECT_LT(column->width(), 30) << "a strip is left for the arrow";
    // The arrow has to sit on the column itself while folded: left inside the hidden content it
    // would vanish too, and the user could not unfold the column again.
    EXPECT_EQ(top->Arrow()->parentWidget(), column);
    top->Toggle();
    QApplication::processEvents();
    EXPECT_TRUE(families->isVisible());
    EXPECT_EQ(column->width(), open);
  }
}

} // namespace
} // namespace fp::test
