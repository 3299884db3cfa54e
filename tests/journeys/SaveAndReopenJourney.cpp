// A project saved, the program ended and started again, the project reopened from the recent
// projects: every tab shows what it showed before.

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

#include <map>
#include <stdexcept>

#include "journeys/JourneySupport.h"
#include "journeys/LineScreen.h"
#include "model/COperatingConditions.h"
#include "selections/CFrostplannerProject.h"
#include "ui/foundation/FReport.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/ProjectTestSupport.h"

namespace fp::journey {
namespace {

class SaveAndReopen : public TJourney {
protected:
  // Saves the project as Name in the documents, ends the program, starts it again, reopens the
  // project from the recent projects and brings the selection tab that was in view back into view.
  QTabWidget& SaveRestartAndReopen(const std::string& Name) {
    auto& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
    const QString caption = tabs.tabText(tabs.currentIndex());
    SaveRestartAndReopenAsItOpens(Name);
    auto& reopened = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
    ChooseTab(reopened, caption);
    return reopened;
  }

  // The same, the reopened project left at the tab it opens at.
  void SaveRestartAndReopenAsItOpens(const std::string& Name) {
    const std::filesystem::path saved = Machine.Documents() / Name;
    Dialogs.Expect("the save dialog", TypeFileName(saved));
    ChooseMenu(Window(), {"File", "Save Project As..."});
    Quit();
    Start();
    ChooseMenu(Window(), {"File", "Recent Projects", QString::fromStdString(saved.filename().string())});
  }

  // The valve station of an evaporator as the wizard makes it on the New page: the refrigerant,
  // the cooling capacity (kW) and the evaporating and condensing temperatures (degC) typed, the
  // rest as proposed (pumped liquid, hot-gas defrost).
  void NewEvaporatorStation(const QString& Refrigerant, const QString& Capacity, const QString& Te, const QString& Tc) {
    Dialogs.Expect("the valve-station wizard", [=](QWidget& Wizard) {
      for (int step = 0; step < 5 && !ShowsText(Wizard, QStringLiteral("Operation conditions")); ++step)
        Click(ButtonCaptioned(Wizard, QStringLiteral("Next >")));
      auto& refrigerants = Named<QComboBox>(Wizard, QStringLiteral("CBRefrigerant"));
      const QStringList named =
          ComboItems(refrigerants).filter(QRegularExpression(QStringLiteral("^%1\\b").arg(Refrigerant)));
      if (named.size() != 1)
        throw EJourney("the wizard offers no " + Refrigerant.toStdString() + ": " +
                       ComboItems(refrigerants).join(", ").toStdString());
      Choose(refrigerants, named.front());
      Type(FieldBeside(GroupTitled(Wizard, QStringLiteral("Capacity:")), QStringLiteral("Cooling capacity:")), Capacity);
      Type(FieldBeside(GroupTitled(Wizard, QStringLiteral("Evaporation:")), QStringLiteral("Temperature:")), Te);
      Type(FieldBeside(GroupTitled(Wizard, QStringLiteral("Condensation:")), QStringLiteral("Temperature:")), Tc);
      Click(ButtonCaptioned(Wizard, QStringLiteral("Select")));
    });
    ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Industrial Applications"));
    Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnEvaporatorValveStation")));
    Settle();
    ASSERT_TRUE(Dialogs.Pending().empty());
  }
  // An ammonia freezer: 200 kW at -35 degC evaporating and 35 degC condensing.
  void NewAmmoniaFreezerStation() {
    NewEvaporatorStation(QStringLiteral("R717"), QStringLiteral("200"), QStringLiteral("-35"), QStringLiteral("35"));
  }

  // The report's texts and the bill of materials' rows, as the report view and the bill show them.
  // They print the same day each time, though midnight may fall between two of them.
  std::pair<QStringList, QStringList> ReportAndBill() {
    Window().Report().Today = [] { return QDate(2026, 12, 16); };
    Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBReport")));
    const QStringList report = ReportTexts(Window());
    Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBBOM")));
    const QStringList bill = RowTexts(*Window().Report().SGReport());
    Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBSelections")));
    return {report, bill};
  }
};

// What every selection tab shows, tab by tab, each shown in turn as the user clicks through.
std::map<QString, QStringList> WhatTheTabsShow(QWidget& Window) {
  auto& tabs = Named<QTabWidget>(Window, QStringLiteral("PCSelections"));
  std::map<QString, QStringList> shown;
  const QStringList captions = TabCaptions(tabs);
  for (const QString& caption : captions) {
    if (caption == TProjectPageControl::NewPageCaption())
      continue;
    ChooseTab(tabs, caption);
    shown[caption] = VisibleTexts(*tabs.currentWidget());
  }
  return shown;
}

TEST_F(SaveAndReopen, EveryTabShowsTheSameValuesAfterARestart) {
  Start({SampleProject().string()});
  const std::map<QString, QStringList> before = WhatTheTabsShow(Window());
  ASSERT_GE(before.size(), 5U);

  const std::filesystem::path saved = Machine.Documents() / "Cold store copy.fqprj";
  Dialogs.Expect("the save dialog", TypeFileName(saved));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  ASSERT_TRUE(std::filesystem::exists(saved));
  Quit();

  Start();
  ChooseMenu(Window(), {"File", "Recent Projects", QString::fromStdString(saved.filename().string())});
  const std::map<QString, QStringList> after = WhatTheTabsShow(Window());
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [caption, texts] : before) {
    SCOPED_TRACE("the tab " + caption.toStdString());
    ASSERT_TRUE(after.count(caption));
    EXPECT_EQ(after.at(caption), texts);
  }
  Quit();
}

// What the line page says of the code numbers chosen, whether its code-number tab is in view or not.
QStringList CodeNumberTexts(QWidget& Screen) {
  QStringList texts;
  for (const QLabel* label : Screen.findChildren<QLabel*>())
    if (label->text().contains(QStringLiteral("code number"), Qt::CaseInsensitive))
      texts.push_back(label->text());
  return texts;
}

// The grid of the code numbers a code-number tab shows first.
QAbstractItemView& CodeNumberGrid(QWidget& Tab) {
  for (QAbstractItemView* view : Tab.findChildren<QAbstractItemView*>())
    if (view->isVisible() && view->model() != nullptr && view->model()->columnCount() > 1)
      return *view;
  throw std::runtime_error("the code-number tab shows no grid");
}

// A code number other than the first chosen on a line page, the page then left on another tab:
// reopened after a restart, the line still holds that code number and shows it chosen.
TEST_F(SaveAndReopen, ALineKeepsTheCodeNumberChosenOnIt) {
  Start();
  NewLineFromDiagram(Window(), QStringLiteral("BitmapDry"), QStringLiteral("Liquid line"));
  QWidget& screen = LineScreen(Window());
  Choose(Named<QComboBox>(screen, QStringLiteral("CBRefrigerant")), QStringLiteral("R404A"));
  Type(FieldBeside(screen, QStringLiteral("Cooling capacity:")), QStringLiteral("10"));
  AppendFamily(screen, QStringLiteral("Check valves"), QStringLiteral("Check-stop valves steel"));
  QTabWidget& details = Named<QTabWidget>(screen, QStringLiteral("PCAdditional"));
  ChooseTab(details, QStringLiteral("Code number selection"));
  QAbstractItemView& grid = CodeNumberGrid(*details.currentWidget());
  ASSERT_GE(grid.model()->rowCount(), 2) << "the valve has more than one code number";
  ClickCell(grid, 1, 0);
  const QStringList before = CodeNumberTexts(screen);
  ASSERT_TRUE(before.join(QString()).contains(CellText(grid, 1, 0))) << before.join(", ").toStdString();
  ChooseTab(details, QStringLiteral("Performance curve"));

  SaveRestartAndReopen("Check valve.fqprj");
  ChooseTab(Named<QTabWidget>(LineScreen(Window()), QStringLiteral("PCAdditional")), QStringLiteral("Code number selection"));
  EXPECT_EQ(CodeNumberTexts(LineScreen(Window())), before);
  Quit();
}

// A compressor page made on the New page, saved and reopened after a restart, offers the
// refrigerants of its filter by the names it offered them by before ("R744 (Carbon dioxide)"),
// not by the catalogue's bare numbers, and the refrigerant chosen shows as before.
TEST_F(SaveAndReopen, AReopenedCompressorPageOffersItsRefrigerantsAsTheNewPageDid) {
  Start();
  auto& products = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
  ChooseTab(products, QStringLiteral("COMPRESSORS AND CONDENSING UNITS"));
  Click(ButtonCaptioned(*products.currentWidget(), QStringLiteral("Compressors")));
  auto& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  const QStringList before = TickItems(GroupTitled(*tabs.currentWidget(), QStringLiteral("Refrigerant:")));
  ASSERT_TRUE(before.contains(QStringLiteral("R744 (Carbon dioxide)"))) << before.join(", ").toStdString();
  const QStringList shownBefore = VisibleTexts(*tabs.currentWidget());

  auto& reopened = SaveRestartAndReopen("Compressor.fqprj");
  EXPECT_EQ(TickItems(GroupTitled(*reopened.currentWidget(), QStringLiteral("Refrigerant:"))), before);
  EXPECT_EQ(VisibleTexts(*reopened.currentWidget()), shownBefore);
  Quit();
}

// The sample the build writes is a project as the program saves it: opened, every tab looked at
// and saved again, it holds what it held, but for the date of saving.
TEST_F(SaveAndReopen, TheSampleProjectOpenedAndSavedAgainIsTheSample) {
  Start({SampleProject().string()});
  ASSERT_GE(WhatTheTabsShow(Window()).size(), 5U);
  const std::filesystem::path saved = Machine.Documents() / "Sample saved again.fqprj";
  Dialogs.Expect("the save dialog", TypeFileName(saved));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  ASSERT_TRUE(std::filesystem::exists(saved));
  Quit();
  const std::string sample = test::ContentWithoutSavingDate(SampleProject().string());
  const std::string again = test::ContentWithoutSavingDate(saved.string());
  EXPECT_TRUE(sample == again) << "changed:" << test::DifferingStorageKeys(sample, again);
}

// Another preference set recalculates every selection: the sample, built by the program, holds
// what that recalculation gives, down to the reducer its cold room's liquid line fitted between
// the pipe and the solenoid valve (once stored without the line's base size and connector).
TEST_F(SaveAndReopen, TheSampleRecalculatedUnderAnotherPreferenceSetAndSavedIsTheSample) {
  Start({SampleProject().string()});
  ChooseMenu(Window(), {"Options", "Preferences", "Commercial applications"});
  const std::filesystem::path saved = Machine.Documents() / "Sample under another set.fqprj";
  Dialogs.Expect("the save dialog", TypeFileName(saved));
  ChooseMenu(Window(), {"File", "Save Project As..."});
  Quit();
  const std::string sample = test::ContentWithoutSavingDate(SampleProject().string());
  const std::string again = test::ContentWithoutSavingDate(saved.string());
  EXPECT_TRUE(sample == again) << "changed:" << test::DifferingStorageKeys(sample, again);
}

// Units switched while the bill of materials is in view, then another preference set: the cold
// room shown afterwards gives its evaporator conditions in the units of now, as it does once saved
// and reopened.
TEST_F(SaveAndReopen, AColdRoomShownAfterUnitsAndPreferencesChangedOutOfViewShowsTheNewUnits) {
  Start({SampleProject().string()});
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBBOM")));
  ChooseMenu(Window(), {"Options", "Units", "American"});
  ChooseMenu(Window(), {"Options", "Preferences", "Commercial applications"});
  Click(Named<QAbstractButton>(Window(), QStringLiteral("DSBSelections")));
  auto& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  ChooseTab(tabs, QStringLiteral("Cold room 1"));
  const QStringList shown = VisibleTexts(Named(*tabs.currentWidget(), QStringLiteral("PanelEvaporatorCond")));
  for (const char* unit : {"TR", "°F"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(unit))) << unit << " missing: " << shown.join(" | ").toStdString();
  for (const char* unit : {"kW", "°C", "K"})
    EXPECT_FALSE(shown.contains(QString::fromUtf8(unit))) << unit << " still shown: " << shown.join(" | ").toStdString();
  Quit();
}

// The solenoid valve searched by another criterion than its size keeps the connection type its page
// showed when another preference set no longer offers that type first, or at all, once reopened.
TEST_F(SaveAndReopen, ASingleComponentKeepsItsConnectionTypeUnderAnotherPreferenceSet) {
  Start({SampleProject().string()});
  const QString caption = QStringLiteral("Chill room solenoid valve");
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCSelections")), caption);
  ChooseMenu(Window(), {"Options", "Preferences", "Commercial applications"});
  const QStringList before = VisibleTexts(*Named<QTabWidget>(Window(), QStringLiteral("PCSelections")).currentWidget());
  ASSERT_TRUE(before.contains(QStringLiteral("DIN-EN Butt weld"))) << before.join(" | ").toStdString();

  SaveRestartAndReopenAsItOpens("Other preferences.fqprj");
  auto& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  ChooseTab(tabs, caption);
  EXPECT_EQ(VisibleTexts(*tabs.currentWidget()), before);
  Quit();
}

// Whether the widget named Name under Page is in view.
bool InView(QWidget& Page, const QString& Name) {
  const auto* widget = Page.findChild<QWidget*>(Name);
  return widget != nullptr && widget->isVisible();
}

// A valve station on the liquid line left at its search, no station chosen: the project keeps no
// more than the line, and the reopened page opens at the quick list its line offers first. The
// search brought up again, it shows what it showed before the save.
TEST_F(SaveAndReopen, AValveStationLeftAtItsSearchShowsItAgainOnceBroughtUp) {
  Start();
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnMultifunction")));
  QLabel& underMouse = Named<QLabel>(Window(), QStringLiteral("LblMouseMove"));
  ClickWhere(Named(Window(), QStringLiteral("ImageLineSelec")),
             [&underMouse] { return underMouse.text() == QStringLiteral("Liquid line"); }, "\"Liquid line\"");
  QWidget& page = *Named<QTabWidget>(Window(), QStringLiteral("PCSelections")).currentWidget();
  Click(Named<QAbstractButton>(page, QStringLiteral("BtnPreDefined")));
  ASSERT_TRUE(InView(page, QStringLiteral("FrameSearchQVZ")));
  const QStringList before = ProjectTexts(page);
  const TChosenPages chosen = ChosenPages(page);

  QWidget& reopened = *SaveRestartAndReopen("Station search.fqprj").currentWidget();
  EXPECT_TRUE(InView(reopened, QStringLiteral("FrameQVZQuickSelection")));
  ChoosePagesAgain(reopened, chosen);
  EXPECT_TRUE(InView(reopened, QStringLiteral("FrameSearchQVZ")));
  EXPECT_EQ(ProjectTexts(reopened), before);
  Quit();
}

// The operating conditions a selection starts from, in the words of an engineer, in SI.
std::string ConditionsOf(const TFrostplannerSelection& Selection) {
  const TOperatingConditions& c = Selection.OperatingConditions();
  return c.Refrigerant() + ", " + std::to_string(c.OneStage().Capacity) + " W, Te " +
         std::to_string(c.EvapOpCond().Te()) + " K, Tc " + std::to_string(c.CondOpCond().Tc()) + " K";
}

// An ammonia freezer's valve station, then a safety valve and a water valve made on the New page
// (each from the newest selection's conditions), saved, the program ended and started again and
// the project reopened from the recent projects: a new line (from a diagram of the New page) and
// a new compressor start from the conditions of the newest selection, as they did before the save.
TEST_F(SaveAndReopen, NewSelectionsOfAReopenedProjectStartFromItsNewestSelection) {
  Start();
  NewAmmoniaFreezerStation();
  for (const char* button : {"BtnSafetyValve", "BtnWaterValve"}) {
    ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCSelections")), TProjectPageControl::NewPageCaption());
    ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
    Click(Named<QAbstractButton>(Window(), QString::fromLatin1(button)));
  }
  TFrostplannerProject& before = Window().Project();
  ASSERT_EQ(before.SelectionCount(), 3);
  const std::string station = ConditionsOf(before.GetSelection(0));
  ASSERT_TRUE(station.starts_with("R717, 200000")) << station;
  ASSERT_EQ(ConditionsOf(*before.Latest()), station) << "the water valve took the conditions of the safety valve";

  SaveRestartAndReopen("Ammonia freezer.fqprj");
  NewLineFromDiagram(Window(), QStringLiteral("BitmapDry"), QStringLiteral("Liquid line"));
  ASSERT_EQ(Window().Project().SelectionCount(), 4);
  EXPECT_EQ(ConditionsOf(*Window().Project().Latest()), station) << "the new line";
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCSelections")), TProjectPageControl::NewPageCaption());
  auto& products = Named<QTabWidget>(Window(), QStringLiteral("PCAdd"));
  ChooseTab(products, QStringLiteral("COMPRESSORS AND CONDENSING UNITS"));
  Click(ButtonCaptioned(*products.currentWidget(), QStringLiteral("Compressors")));
  ASSERT_EQ(Window().Project().SelectionCount(), 5);
  EXPECT_EQ(ConditionsOf(*Window().Project().Latest()), station) << "the new compressor";
  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

// The same station reopened after a restart reports what it reported before the save: the pipe
// its drain shares with the liquid feed stays listed once (with the feed), in the report and in
// the bill of materials.
TEST_F(SaveAndReopen, AReopenedEvaporatorStationReportsAndBillsAsBeforeTheSave) {
  Start();
  NewAmmoniaFreezerStation();
  const auto [report, bill] = ReportAndBill();
  ASSERT_FALSE(report.filter(QStringLiteral("LF_P")).isEmpty()) << report.join(" | ").toStdString();

  SaveRestartAndReopen("Ammonia freezer.fqprj");
  const auto [reportAfter, billAfter] = ReportAndBill();
  EXPECT_EQ(reportAfter.filter(QStringLiteral("LF_P")), report.filter(QStringLiteral("LF_P")));
  EXPECT_EQ(reportAfter, report);
  EXPECT_EQ(billAfter, bill);
  Quit();
}

// Two ammonia freezers' valve stations saved, the program ended and started again and the
// project reopened from the recent projects, its report and bill of materials looked at (which
// make the page of the station not in view): the project holds what its file holds, and the
// program ends without asking to save it.
TEST_F(SaveAndReopen, AReopenedProjectOfStationsEndsWithoutTheSaveQuestionAfterItsReport) {
  Start();
  NewAmmoniaFreezerStation();
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCSelections")), TProjectPageControl::NewPageCaption());
  NewAmmoniaFreezerStation();
  SaveRestartAndReopenAsItOpens("Two freezers.fqprj");
  ASSERT_EQ(Window().Project().SelectionCount(), 2);
  EXPECT_FALSE(Window().Presenter().ProjectChanged()) << "right after the reopening";
  ReportAndBill();
  EXPECT_FALSE(Window().Presenter().ProjectChanged()) << "after the report and the bill";
  Quit();
}

// An ammonia freezer's valve station saved, the program ended and started again and the project
// reopened: it writes what its file holds. A product of the station's wet return that an error on
// the complete line refuses stood beside the selected one as the station was built; a reopened
// station that left it out wrote another place of the selected product, and its wizard run again
// from the conditions button with nothing changed (which builds the station anew, as it was)
// brought the save question though a save then wrote what the file holds.
TEST_F(SaveAndReopen, AReopenedStationWhoseWizardRanAgainUnchangedEndsWithoutTheSaveQuestion) {
  Start();
  NewAmmoniaFreezerStation();
  const auto written = [this] {
    std::vector<int> order;
    for (int i = 0; i < Window().SelectionTabCount(); ++i)
      if (const int id = Window().TabSelectionID(i); id >= 0)
        order.push_back(id);
    return Window().Project().ContentBytes(order);
  };
  const std::string saved = written();
  SaveRestartAndReopen("Ammonia freezer.fqprj");
  EXPECT_TRUE(written() == saved) << "the reopened station writes something else than its file:"
                                  << test::DifferingStorageKeys(saved, written());

  auto& tabs = Named<QTabWidget>(Window(), QStringLiteral("PCSelections"));
  Dialogs.Expect("the valve-station wizard",
                 [](QWidget& Wizard) { Click(ButtonCaptioned(Wizard, QStringLiteral("Select"))); });
  Click(Named<QAbstractButton>(*tabs.currentWidget(), QStringLiteral("BtnOpCond")));
  Settle();
  ASSERT_TRUE(Dialogs.Pending().empty());
  EXPECT_TRUE(written() == saved) << "the station built again holds something else:"
                                  << test::DifferingStorageKeys(saved, written());
  EXPECT_FALSE(Window().Presenter().ProjectChanged());
  Quit();
}

} // namespace
} // namespace fp::journey
