// The internal heat-exchanger page on a small catalogue built in the test: three brazed
// exchangers of one family allowed with R134a and R407C and refused with R717 and R404A, rated on
// the cycle of a 10 kW R134a cold room (-10 degC evaporating, 40 degC condensing).

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "equations/CInternalHX.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/COperatingConditions.h"
#include "properties/CVarnoltRefrigerant.h"
#include "selections/CACSelectionLine.h"
#include "session/CSelectedFamilies.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/foundation/ULayoutCheck.h"
#include "common/TestSupport.h"
#include "ui/line/ComponentScreenTestSupport.h"
#include "ui/line/FACCodeNumbers.h"
#include "ui/line/FHolderResultGrid.h"
#include "ui/line/FNewInternalHX.h"
#include "ui/line/FProductFamilies.h"

namespace fp::test {
namespace {

class InternalHXPage : public TWithComponentCatalogue {
protected:
  static constexpr const char* Family = "Heat exchangers brazed";

  void SetUp() override {
    TWithComponentCatalogue::SetUp();
    if (HasFatalFailure())
      return;
    // Size (gas x liquid connection), Kv gas and liquid (m3/h), UA (W/K).
    AddExchanger("HX 16x10", 6.0, 2.5, 25.0);
    AddExchanger("HX 22x12", 11.0, 4.0, 45.0);
    AddExchanger("HX 28x16", 19.0, 7.0, 80.0);
    TComponentUsage& usage = Usage(Family, "4000", {"R134a", "R407C"});
    ExchangerUsage = &usage;
    usage.RefUsage["R717"] = TRefrigerantUsage::ruNotAllowed;
    usage.RefUsage["R404A"] = TRefrigerantUsage::ruNotAllowed;
    InstallServices();
  }
  void TearDown() override {
    TWithComponentCatalogue::TearDown();
  }

  static void AddExchanger(const std::string& ID, double KvGas, double KvLiquid, double UA) {
    auto exchanger = std::make_unique<TInternalHX>();
    exchanger->SetProductID(ID);
    exchanger->SetProductFamily(Family);
    exchanger->SetFunctionCode("4000");
    exchanger->SetComponentFunction(4000);
    exchanger->SetKv_100_gas(KvGas);
    exchanger->SetKv_100_liq(KvLiquid);
    exchanger->SetUA_value(UA);
    GetPerformanceDB().AddComponent(std::move(exchanger));
  }
  // Takes the exchangers' family out of a preference set, as the sample's industrial applications
  // leave every exchanger family out.
  void OfferNoExchangers(int Set) {
    TACSelectedFamiliesList& groups = *Preferences.Items(Set).FACSelectedFamiliesList;
    for (int g = 0; g < TACSelectedFamiliesList::NumGroups; ++g)
      for (int i = 0; i < groups.GetItems(g).Count(); ++i)
        if (groups.GetItems(g).Items(i).FamilyName == Family)
          groups.GetItems(g).Items(i).Selected = false;
  }
  // The session's refrigerants, every one allowed.
  static void AddRefrigerants(TVarnoltRefrigerantList& List, std::initializer_list<const char*> Names) {
    for (const char* name : Names) {
      auto refrigerant = std::make_shared<TVarnoltRefrigerant>();
      refrigerant->SetRNumber(name);
      refrigerant->SetAllowed(true);
      List.Add(refrigerant);
    }
  }
  // A heat-exchanger selection of a cold room with that refrigerant.
  TACSelectionLine& MakeSelection(const std::string& Refrigerant) {
    Selection = std::make_unique<TACSelectionLine>(TSelectionKind::skInternalHX);
    Selection->SingleComponentSelection = true;
    Selection->SingleComponentSelectionType = TACComponentSelectionType::stInternalHX;
    TOperatingConditions& c = Selection->OperatingConditions();
    c.SystemType = TSystemType::stTranscritical;  // the page forces a dry-expansion plant
    HeatExchangerConditions(c, Refrigerant);
    return *Selection;
  }

  std::unique_ptr<TACSelectionLine> Selection;
  TComponentUsage* ExchangerUsage = nullptr;
};

TEST_F(InternalHXPage, ARefrigerantWithoutFamilyOpensWithR134aOnADryExpansionSuctionLine) {
  EXPECT_TRUE(TInternalHXScreen::RefrigerantHasFamilies("R134a"));
  EXPECT_FALSE(TInternalHXScreen::RefrigerantHasFamilies("R717"));
  EXPECT_EQ(TInternalHXScreen::RefrigerantsWithFamilies({"R717", "R134a", "R404A"}), std::vector<std::string>{"R134a"});

  TInternalHXScreen screen(Columns);
  TACSelectionLine& selection = MakeSelection("R717");
  screen.Init(selection);
  EXPECT_EQ(selection.OperatingConditions().Refrigerant(), "R134a");
  EXPECT_EQ(selection.OperatingConditions().SystemType, TSystemType::stDry);
  EXPECT_EQ(selection.Line().LineType(), TLineType::ltSuctionLine);
}

TEST_F(InternalHXPage, AfterASearchTheFirstRowIsChosenAndNoneIsGreen) {
  TInternalHXScreen screen(Columns);
  TACSelectionLine& selection = MakeSelection("R134a");
  screen.Init(selection);
  ASSERT_TRUE(selection.SystemCalculate());
  screen.SetFamily(Family, Family);
  screen.Search(true);
  ASSERT_TRUE(screen.SelectionVisible());
  const THolderResultGrid& grid = screen.Grid();
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.SelectedRow(), 0);
  EXPECT_EQ(grid.RecommendedRow(), -1);
  for (int r = 0; r < grid.RowCount(); ++r)
    EXPECT_FALSE(grid.Row(r).Recommended) << r;
  EXPECT_EQ(screen.Chosen(), grid.Row(0).Candidate);
  EXPECT_NE(screen.SelectionLabel().find(grid.Row(0).Candidate->ProductID()), std::string::npos);

  // A condition change keeps the engineer's exchanger; a new family search chooses the first.
  screen.Grid().SelectRow(2);
  const std::string chosen = screen.Chosen()->ProductID();
  screen.Search(false);
  EXPECT_EQ(screen.Chosen()->ProductID(), chosen);
  screen.Search(true);
  EXPECT_EQ(screen.Grid().SelectedRow(), 0);
}

TEST_F(InternalHXPage, TheBillOfMaterialsCarriesTheFirstCodeNumberOnly) {
  TInternalHXScreen screen(Columns);
  TACSelectionLine& selection = MakeSelection("R134a");
  screen.Init(selection);
  selection.SystemCalculate();
  screen.SetFamily(Family, Family);
  screen.Search(true);
  TBomList bom;
  screen.GetBOM(bom, "Heat exchangers", "068U1001");
  ASSERT_EQ(bom.Count(), 1);
  EXPECT_EQ(bom.Items(0).CodeNumber, "068U1001");
  EXPECT_EQ(bom.Items(0).Description, "Heat exchangers: " + screen.SelectionTexts()[0]);
  TBomList withoutCodes;
  screen.GetBOM(withoutCodes, "Heat exchangers", "");
  EXPECT_EQ(withoutCodes.Items(0).CodeNumber, "");
}

TEST_F(InternalHXPage, AReopenedSelectionChoosesItsStoredExchangerAgain) {
  {
    TInternalHXScreen screen(Columns);
    TACSelectionLine& selection = MakeSelection("R134a");
    screen.Init(selection);
    selection.SystemCalculate();
    screen.SetFamily(Family, Family);
    screen.Search(true);
    screen.Grid().SelectRow(1);
  }
  const std::string stored = Selection->InternalHXSelection().Selected()->ProductID();
  TDataStorage storage(false, "test");
  Selection->SaveToStorage(storage, "Sel");
  auto reopened = std::make_unique<TACSelectionLine>(TSelectionKind::skInternalHX);
  reopened->LoadFromStorage(storage, "Sel");

  TInternalHXScreen screen(Columns);
  screen.Init(*reopened);
  ASSERT_TRUE(screen.HasStored());
  EXPECT_EQ(screen.StoredFamily(), Family);
  reopened->SystemCalculate();
  screen.SetFamily(screen.StoredFamily(), screen.StoredFamily());
  screen.Search(true);
  EXPECT_EQ(screen.Grid().RowCount(), 3);
  ASSERT_NE(screen.Chosen(), nullptr);
  EXPECT_EQ(screen.Chosen()->ProductID(), stored);
}

// The code number the engineer chose for an exchanger: named above the results at once, saved
// with the project and chosen again once it is reopened, where the search rates the exchanger
// anew and the stored copy of it is dropped.
TEST_F(InternalHXPage, AChosenCodeNumberIsNamedAtOnceAndComesBackWithTheReopenedProject) {
  TempDir folder;
  TSQLiteConnectionHandler codes((folder / "codes.db3").string(), true, "");
  codes.AddSQL("BEGIN;");
  codes.AddSQL("CREATE TABLE [InternalHX_Codenumbers] ([Code number] TEXT, [Product name] TEXT, [Packaging] TEXT, "
               "[_FrostPlannerProductID_] TEXT);");
  codes.AddSQL("INSERT INTO InternalHX_Codenumbers VALUES ('HX-1601', 'Heat exchangers', 'Single', 'HX 16x10');");
  codes.AddSQL("INSERT INTO InternalHX_Codenumbers VALUES ('HX-2201', 'Heat exchangers', 'Single', 'HX 22x12');");
  codes.AddSQL("INSERT INTO InternalHX_Codenumbers VALUES ('HX-2210', 'Heat exchangers', 'Box of 10', 'HX 22x12');");
  codes.AddSQL("COMMIT;");
  codes.ExecSQL();
  ExchangerUsage->SetHasCodeNumber(true);
  TVarnoltRefrigerantList refrigerants;
  AddRefrigerants(refrigerants, {"R134a"});
  TACSelectionLine& selection = MakeSelection("R134a");
  TDataStorage storage(false, "test");
  {
    TFrameNewInternalHX page(nullptr, &refrigerants, &Units, &Columns, &codes);
    page.InitFrame(&selection, true);
    page.resize(1200, 780);
    page.show();
    ASSERT_TRUE(page.CodeNumbersShown());
    // The engineer's exchanger (its radio button), then the box of ten (a click on its row).
    page.SGResults->Model()->setData(page.SGResults->Model()->index(1, THolderResultGrid::RadioColumn), Qt::Checked,
                                     Qt::CheckStateRole);
    ASSERT_EQ(page.Screen().Chosen()->ProductID(), "HX 22x12");
    QTableView& table = *page.FACCodeNumbers->SGPartsProgramme[0];
    ASSERT_EQ(table.model()->rowCount(), 2);
    QApplication::processEvents();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(table.model()->index(1, 0)).center());
    ASSERT_EQ(selection.InternalHXSelection().Selected()->SelectedCodeNumbers().CommaText(), "HX-2210");
    EXPECT_NE(page.LblCodeNumber->text().indexOf(QStringLiteral("HX-2210")), -1) << page.LblCodeNumber->text().toStdString();
    selection.SaveToStorage(storage, "Sel");
  }
  auto reopened = std::make_unique<TACSelectionLine>(TSelectionKind::skInternalHX);
  reopened->LoadFromStorage(storage, "Sel");
  TFrameNewInternalHX page(nullptr, &refrigerants, &Units, &Columns, &codes);
  page.InitFrame(reopened.get(), true);
  page.resize(1200, 780);
  page.show();
  ASSERT_EQ(page.Screen().Chosen()->ProductID(), "HX 22x12");
  EXPECT_EQ(page.Screen().Chosen()->SelectedCodeNumbers().CommaText(), "HX-2210") << "the project saves it again";
  EXPECT_NE(page.LblCodeNumber->text().indexOf(QStringLiteral("HX-2210")), -1) << page.LblCodeNumber->text().toStdString();
  EXPECT_EQ(page.FACCodeNumbers->Selection().CurrentRow(0), 1);
  EXPECT_TRUE(Shown().empty()) << "no code number is missing";
}

TEST_F(InternalHXPage, ThePageOpensWithTheFirstFamilySearchedAndOffersOnlyRefrigerantsWithFamilies) {
  TVarnoltRefrigerantList refrigerants;
  AddRefrigerants(refrigerants, {"R134a", "R717", "R404A"});
  TFrameNewInternalHX page(nullptr, &refrigerants, &Units, &Columns);
  page.InitFrame(&MakeSelection("R717"), true);
  ASSERT_EQ(page.CBRefrigerant->count(), 1);
  EXPECT_EQ(page.CBRefrigerant->currentText(), "R134a");
  EXPECT_TRUE(page.PanelSelection->isVisibleTo(&page));
  EXPECT_EQ(page.Screen().Grid().SelectedRow(), 0);
  EXPECT_FALSE(page.CodeNumbersShown()) << "heat-exchanger families carry no code numbers of their own";
  EXPECT_TRUE(Shown().empty());

  page.RefreshRefrigerants();
  EXPECT_EQ(page.CBRefrigerant->count(), 3) << "after a refresh every refrigerant of the session";
  EXPECT_EQ(page.CBRefrigerant->currentText(), "R134a");

  TBomList bom;
  page.GetBOM(bom);
  ASSERT_EQ(bom.Count(), 1);
  EXPECT_EQ(bom.Items(0).CodeNumber, "");
  TBaseReportBandList bands;
  page.AddReportItems(bands, {});
  EXPECT_EQ(bands.size(), 2u);
}

// A saved exchanger keeps the refrigerant it was rated with. The engineer chose a refrigerant the
// page would not offer when opening a selection (the whole session list after a refresh of the
// refrigerants, or a list filled before other preferences were chosen), then an exchanger; the
// project reopened (or the selection copied) shows that refrigerant and that exchanger with the
// figures saved. The page once put R134a in its place on opening and rated the saved exchanger
// anew on R134a.
struct TReopenCase {
  const char* Refrigerant;
  bool FamilyOffered;  // the preferences of the moment offer the exchangers' family
  const char* Why;
};
constexpr TReopenCase ReopenCases[] = {
    {"R404A", true, "the family refuses the refrigerant"},
    {"R407C", false, "the family takes it, the preferences chosen since do not offer the family"},
    {"R134a", false, "the page's own fallback, the family not offered"},
};

std::vector<std::string> ListedFamilies(const TFrameNewInternalHX& Page) {
  std::vector<std::string> names;
  const QListWidget& list = *Page.FProductFamilies->LBProductFamilies;
  for (int row = 0; row < list.count(); ++row)
    names.push_back(list.item(row)->text().toStdString());
  return names;
}

TEST_F(InternalHXPage, AReopenedExchangerKeepsTheRefrigerantItWasRatedWith) {
  TVarnoltRefrigerantList refrigerants;
  AddRefrigerants(refrigerants, {"R134a", "R404A", "R407C", "R717"});
  for (const TReopenCase& c : ReopenCases) {
    SCOPED_TRACE(std::string(c.Refrigerant) + ": " + c.Why);
    Preferences.SetCurrentPreferencesIdx(0);
    TDataStorage storage(false, "test");
    std::string chosen;
    double heatFlow = 0.0;
    std::vector<std::string> families;
    {
      TFrameNewInternalHX page(nullptr, &refrigerants, &Units, &Columns);
      TACSelectionLine& selection = MakeSelection("R134a");
      page.InitFrame(&selection, false);
      ASSERT_EQ(page.FProductFamilies->CurrentFamily(), Family);
      if (!c.FamilyOffered) {
        // Other preferences, without the exchangers; the main window refreshes every page.
        Preferences.SetCurrentPreferencesIdx(1);
        OfferNoExchangers(1);
        ASSERT_FALSE(TInternalHXScreen::RefrigerantHasFamilies(c.Refrigerant));
        page.RefreshSelection();
      }
      page.RefreshRefrigerants();
      const int index = page.CBRefrigerant->findText(c.Refrigerant);
      ASSERT_GE(index, 0);
      page.CBRefrigerant->setCurrentIndex(index);
      ASSERT_EQ(selection.OperatingConditions().Refrigerant(), c.Refrigerant);
      page.Screen().Grid().SelectRow(1);
      const auto* exchanger = dynamic_cast<const TInternalHX*>(page.Screen().Chosen());
      ASSERT_NE(exchanger, nullptr);
      chosen = exchanger->ProductID();
      heatFlow = exchanger->Q_ihx();
      ASSERT_GT(heatFlow, 0.0);
      families = ListedFamilies(page);
      EXPECT_EQ(page.FProductFamilies->CurrentFamily(), Family) << "the family rated stays chosen in the list";
      selection.SaveToStorage(storage, "Sel");
    }
    Shown();

    auto reopened = std::make_unique<TACSelectionLine>(TSelectionKind::skInternalHX);
    reopened->LoadFromStorage(storage, "Sel");
    TFrameNewInternalHX page(nullptr, &refrigerants, &Units, &Columns);
    page.InitFrame(reopened.get(), true);
    EXPECT_EQ(reopened->OperatingConditions().Refrigerant(), c.Refrigerant);
    EXPECT_EQ(page.CBRefrigerant->currentText().toStdString(), c.Refrigerant);
    const auto* exchanger = dynamic_cast<const TInternalHX*>(page.Screen().Chosen());
    ASSERT_NE(exchanger, nullptr);
    EXPECT_EQ(exchanger->ProductID(), chosen);
    EXPECT_NEAR(exchanger->Q_ihx(), heatFlow, 1e-6 * heatFlow) << "rated on the saved cycle";
    EXPECT_NE(page.LblSelection->text().toStdString().find(chosen), std::string::npos);
    EXPECT_EQ(ListedFamilies(page), families);
    EXPECT_EQ(page.FProductFamilies->CurrentFamily(), Family);
    Shown();
  }
}

// What the page shows of the engineer's plant and choice, a line per thing, to set a page beside
// another.
std::vector<std::string> PageShows(TFrameNewInternalHX& Page) {
  std::vector<std::string> shows;
  const auto line = [&shows](const std::string& What, const std::vector<std::string>& Items) {
    std::string text = What + ":";
    for (const std::string& item : Items)
      text += " " + item;
    shows.push_back(text);
  };
  std::vector<std::string> refrigerants;
  for (int i = 0; i < Page.CBRefrigerant->count(); ++i)
    refrigerants.push_back(Page.CBRefrigerant->itemText(i).toStdString());
  line("refrigerants offered", refrigerants);
  line("refrigerant shown", {Page.CBRefrigerant->currentText().toStdString()});
  line("refrigerant rated", {Page.Screen().Selection()->OperatingConditions().Refrigerant()});
  line("families", ListedFamilies(Page));
  line("family chosen", {Page.FProductFamilies->CurrentFamily()});
  std::vector<std::string> rows;
  for (int r = 0; r < Page.Screen().Grid().RowCount(); ++r)
    rows.push_back(Page.Screen().Grid().Row(r).Candidate->ProductID());
  line("results", Page.PanelSelectionParent->isVisibleTo(&Page) ? rows : std::vector<std::string>{"(hidden)"});
  const auto* chosen = dynamic_cast<const TInternalHX*>(Page.Screen().Chosen());
  line("chosen", chosen == nullptr ? std::vector<std::string>{} :
                 std::vector<std::string>{chosen->ProductID(), std::to_string(std::lround(chosen->Q_ihx())) + " W"});
  line("caption", {Page.LblSelection->text().toStdString()});
  line("says", {Page.LblNothingOffered->isVisibleTo(&Page) ? Page.LblNothingOffered->text().toStdString() : ""});
  return shows;
}

// Another preference set chosen in the main window refreshes the page: it shows then what it shows
// opened under that set, from the project as it was saved before the switch. The page once kept the
// refrigerants and the families of the set it was opened under: under preferences without
// exchangers it still offered the refrigerants of the exchangers; switched to preferences with
// them, it offered only its own refrigerant and its exchanger's family, and a page that had had
// nothing to offer went on showing nothing.
struct TSwitchCase {
  int From;
  int To;
  bool Held;  // the selection holds an exchanger (the engineer's, the second row) before the switch
  const char* Why;
};
constexpr int AllSet = 0;
constexpr int NoExchangerSet = 2;
constexpr TSwitchCase SwitchCases[] = {
    {AllSet, NoExchangerSet, true, "the engineer's exchanger, then preferences without exchangers"},
    {NoExchangerSet, AllSet, true, "an exchanger reopened under preferences without exchangers, then with them"},
    {NoExchangerSet, AllSet, false, "a page with nothing to offer, then preferences with exchangers"},
};

TEST_F(InternalHXPage, AnotherPreferenceSetShowsWhatThePageOpenedUnderItShows) {
  TVarnoltRefrigerantList refrigerants;
  AddRefrigerants(refrigerants, {"R134a", "R404A", "R407C", "R717"});
  OfferNoExchangers(NoExchangerSet);
  for (const TSwitchCase& c : SwitchCases) {
    SCOPED_TRACE(c.Why);
    TACSelectionLine& selection = MakeSelection("R407C");
    if (c.Held) {
      Preferences.SetCurrentPreferencesIdx(AllSet);
      TFrameNewInternalHX first(nullptr, &refrigerants, &Units, &Columns);
      first.InitFrame(&selection, true);
      first.Screen().Grid().SelectRow(1);
      ASSERT_NE(selection.InternalHXSelection().Selected(), nullptr);
    }
    Preferences.SetCurrentPreferencesIdx(c.From);
    TFrameNewInternalHX page(nullptr, &refrigerants, &Units, &Columns);
    page.InitFrame(&selection, true);
    ASSERT_EQ(page.Screen().Chosen() != nullptr, c.Held);
    const std::vector<std::string> before = PageShows(page);
    TDataStorage storage(false, "test");
    selection.SaveToStorage(storage, "Sel");
    Shown();

    Preferences.SetCurrentPreferencesIdx(c.To);
    page.RefreshSelection();
    const std::vector<std::string> switched = PageShows(page);
    const std::vector<std::string> toldOnSwitch = Shown();

    auto reopened = std::make_unique<TACSelectionLine>(TSelectionKind::skInternalHX);
    reopened->LoadFromStorage(storage, "Sel");
    TFrameNewInternalHX opened(nullptr, &refrigerants, &Units, &Columns);
    opened.InitFrame(reopened.get(), true);
    EXPECT_EQ(switched, PageShows(opened));
    EXPECT_EQ(toldOnSwitch, Shown());

    // The engineer's exchanger goes through the set and back unchanged.
    if (c.Held) {
      Preferences.SetCurrentPreferencesIdx(c.From);
      page.RefreshSelection();
      EXPECT_EQ(PageShows(page), before) << "back to the set of before";
    }
    Shown();
  }
}

// Under preferences that offer no exchanger family the page says so where its results would
// stand, in the language shown; nothing is rated.
TEST_F(InternalHXPage, PreferencesWithoutExchangersSaySoOnThePage) {
  TVarnoltRefrigerantList refrigerants;
  AddRefrigerants(refrigerants, {"R134a", "R717"});
  OfferNoExchangers(NoExchangerSet);
  Preferences.SetCurrentPreferencesIdx(NoExchangerSet);
  for (const char* language : {"", "de"}) {
    SCOPED_TRACE(std::string("language \"") + language + "\"");
    const TShownLanguage shown(language);
    TFrameNewInternalHX page(nullptr, &refrigerants, &Units, &Columns);
    page.InitFrame(&MakeSelection("R717"), true);
    EXPECT_EQ(page.Screen().Chosen(), nullptr);
    EXPECT_FALSE(page.PanelSelectionParent->isVisibleTo(&page));
    ASSERT_TRUE(page.LblNothingOffered->isVisibleTo(&page));
    const std::string says = page.LblNothingOffered->text().toStdString();
    EXPECT_NE(says.find("R134a"), std::string::npos) << says;
    EXPECT_EQ(says.find("The preferences") == 0, std::string(language).empty()) << says;
    EXPECT_TRUE(Shown().empty());
  }
}

// The selection's caption above the results carries the chosen exchanger's warning, in German and
// in American units a line longer than the fields of the page. It wraps: the page's least width is
// what its fields need, as with an exchanger that fits, and at that width the caption is whole.
// Stood in one line, it widened the page until the whole sheet of the program's window scrolled
// sideways.
TEST_F(InternalHXPage, AWarningInTheSelectionsCaptionDoesNotWidenThePage) {
  // An exchanger far too small for the room's 10 kW is the only one of its family.
  constexpr const char* Small = "Heat exchangers coaxial";
  auto exchanger = std::make_unique<TInternalHX>();
  exchanger->SetProductID("HXC 6x6");
  exchanger->SetProductFamily(Small);
  exchanger->SetFunctionCode("4000");
  exchanger->SetComponentFunction(4000);
  exchanger->SetKv_100_gas(0.3);
  exchanger->SetKv_100_liq(0.2);
  exchanger->SetUA_value(5.0);
  GetPerformanceDB().AddComponent(std::move(exchanger));
  Usage(Small, "4000", {"R134a"});
  TVarnoltRefrigerantList refrigerants;
  auto r134a = std::make_shared<TVarnoltRefrigerant>();
  r134a->SetRNumber("R134a");
  r134a->SetAllowed(true);
  refrigerants.Add(r134a);
  for (const TLanguageAndUnits& c : LanguagesAndUnitSets) {
    SCOPED_TRACE(Describe(c));
    const TShownLanguage shown(c.Language);
    CreateStandardUnitSet(Units.UnitFamilies(), c.UnitSet)->ApplyToFamiles(Units.UnitFamilies());
    TScrollBox sheet;
    auto* page = new TFrameNewInternalHX(nullptr, &refrigerants, &Units, &Columns);
    sheet.setWidget(page);
    page->InitFrame(&MakeSelection("R134a"), true);
    sheet.show();
    const auto settle = [] {
      QApplication::processEvents();
      for (int round = 0; round < 10; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    settle();
    ASSERT_EQ(page->FProductFamilies->CurrentFamily(), Family);
    ASSERT_FALSE(page->Screen().SelectionLabelRed()) << page->LblSelection->text().toStdString();
    const int leastWithAFit = page->minimumSizeHint().width();

    page->FProductFamilies->SetCurrentFamily(Small);
    page->FProductFamilies->SetCurrentFamilyDisplay(Small);
    page->FamilyChanged();
    settle();
    ASSERT_NE(page->Screen().Chosen(), nullptr);
    ASSERT_EQ(page->Screen().Chosen()->ProductID(), "HXC 6x6");
    ASSERT_TRUE(page->Screen().SelectionLabelRed()) << page->LblSelection->text().toStdString();
    ASSERT_TRUE(page->LblSelection->isVisible());
    EXPECT_LE(page->minimumSizeHint().width(), leastWithAFit) << page->LblSelection->text().toStdString();

    // The sheet just as wide as the page's least width, as high as the screen lets it be: nothing
    // scrolls sideways, no text is cut.
    sheet.resize(page->minimumSizeHint().width() + 2 * sheet.frameWidth() + sheet.verticalScrollBar()->sizeHint().width(),
                 780);
    settle();
    EXPECT_EQ(LayoutOffenceText(CheckLayout(sheet, QRect(0, 0, 1280, 800))).toStdString(), "");
  }
}

// The sketch beside the refrigerant names its two lines; each name stands whole in the picture
// (and so in the report), in German too: "Sauggasleitung" was cut to "auggasleitun" between the
// suction line's pipes.
TEST(InternalHXSketch, TheLinesNamesStandWholeInThePicture) {
  for (const char* language : {"", "de"}) {
    SCOPED_TRACE(std::string("language \"") + language + "\"");
    const TShownLanguage shown(language);
    const QFontMetricsF metrics(ExchangerSketchFont());
    const std::vector<TSketchCaption> captions = ExchangerSketchCaptions();
    ASSERT_EQ(captions.size(), 2u);
    for (const TSketchCaption& caption : captions) {
      EXPECT_LE(metrics.horizontalAdvance(caption.Text), caption.Rect.width()) << caption.Text.toStdString();
      EXPECT_LE(metrics.height(), caption.Rect.height()) << caption.Text.toStdString();
      EXPECT_TRUE(QRectF(0, 0, 246, 161).contains(caption.Rect)) << caption.Text.toStdString();
    }
  }
}

} // namespace
} // namespace fp::test
