// The main window's new-selection page and menu commands on Qt's offscreen platform.

#include "app/DAboutFrostplanner.h"
#include "app/DUnits.h"
#include "app/MFrostplanner.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "app/FNewSelectionPage.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerProject.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "session/CProductPage.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CDetailedButtons.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/FReport.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/USelectionFrameRegistry.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

class TTestNewSelectionSession final : public INewSelectionSession {
public:
  explicit TTestNewSelectionSession(TPreferences& Preferences) : FPreferences(Preferences) {}
  const TPreferences& CurrentPreferences() const override { return FPreferences; }
  TOperatingConditions& LatestOpCond() override { return Latest; }
  TLineType LatestLineType() const override { return TLineType::ltNone; }
  bool CompressorsAvailable() const override { return false; }
  void AlignCompressorRefrigerants() override {}

  TPreferences& FPreferences;
  TOperatingConditions Latest;
};

class MainWindowMenus : public ::testing::Test {
protected:
  MainWindowMenus() : NewSelection(Sessions.List().Items(0)) {
    // The window runs without the program's screens (they need its data module): its tabs show
    // the stand-in page, whatever an earlier test registered.
    ClearSelectionFrames();
    RegisterProjectSelectionClasses();
    Window = std::make_unique<TFFrostplanner>(Services());
  }
  ~MainWindowMenus() override { ClearSelectionFrames(); }

  TFrostplannerServices Services() {
    TFrostplannerServices services;
    services.Units = &Units;
    services.UnitSets = &UnitSets;
    services.OverviewColumns.Get = [](int Index) { return Index; };
    services.Session = &Folder.Session;
    services.FileDialogs = &Folder.Dialogs;
    services.NewSelectionSession = &NewSelection;
    services.Preferences = &Sessions.Preferences;
    services.HasLineComponents = [](TACComponentSelectionType, int& Variant) {
      Variant = 0;
      return true;
    };
    services.Commands.Web.Survey = "https://survey.invalid/frostplanner";
    services.Commands.Web.VideoGuide = "https://videos.invalid/guide";
    services.Commands.OpenUrl = [this](const std::string& Url) {
      Opened.push_back(Url);
      return true;
    };
    services.Commands.Language.ShowDialog = [this] {
      Language = "de_DE";
      return true;
    };
    services.Commands.Language.SelectedLanguage = [this] { return Language; };
    services.Commands.Language.SaveSessionFile = [this] { ++SessionSaved; };
    services.Commands.Language.StartProgram = [this](const std::vector<std::string>&) {
      ++Started;
      return true;
    };
    services.Commands.Language.Terminate = [this] { ++Terminated; };
    services.Update.Check.DisplayVersion = "2.0.0";
    services.Update.Check.BuildVersion = "2.0.0.500";
    services.RunModal = [this](QDialog& Dialog) {
      Modal.push_back(Dialog.metaObject()->className());
      if (auto* about = qobject_cast<TAboutFrostplannerDlg*>(&Dialog))
        AboutVersion = about->LblProductVersion->text().toStdString();
      if (InDialog)
        InDialog(Dialog);
      return int(QDialog::Rejected);
    };
    return services;
  }

  QAction* Action(const char* Name) const { return Window->findChild<QAction*>(QString::fromLatin1(Name)); }

  test::TTestSession Sessions;
  test::TProjectFolder Folder;
  TUnitController Units;
  TUnitConvSetList UnitSets{Units.UnitFamilies(), "", "2.0.0.1", 1, false};
  TTestNewSelectionSession NewSelection;
  std::unique_ptr<TFFrostplanner> Window;
  std::vector<std::string> Opened;
  std::string Language = "en_GB";
  int SessionSaved = 0, Started = 0, Terminated = 0;
  std::vector<std::string> Modal;
  std::string AboutVersion;
  // What the user does in a dialog the window opens.
  std::function<void(QDialog&)> InDialog;
};

TEST_F(MainWindowMenus, AfterShowingNoDebugMenuIsVisible) {
  Window->show();
  QApplication::processEvents();
  EXPECT_FALSE(Window->MenuDebug->menuAction()->isVisible());
  EXPECT_FALSE(Action("ActionAboutDebug")->isVisible());
  EXPECT_TRUE(Window->ActionOptionsStyle->isVisible());
  // The video menus are named after the program, not after the sites that carry the videos.
  EXPECT_EQ(Window->ActionAboutVideos->iconText().toStdString(), fp::tr("Frostplanner2 On YouTube"));
  EXPECT_EQ(Window->ActionAboutVideosOther->iconText().toStdString(), fp::tr("Frostplanner2 On YouKu"));
}

// A question of the start (here: open what can be read of a damaged project named on the
// command line?) stands over the menu bar the user is to have: the developer's menu is hidden
// before it is asked.
TEST_F(MainWindowMenus, NoDebugMenuShowsWhileAQuestionOfTheStartWaits) {
  test::WriteControlsProject(Folder.File("Plant.fqprj"), {"Store room"});
  std::string bytes = test::ReadFileBytes(Folder.File("Plant.fqprj"));
  bytes[bytes.find("Store room")] = 's';
  test::WriteFileBytes(Folder.File("Plant.fqprj"), bytes);
  class TLookingUser final : public IUserInteraction {
  public:
    explicit TLookingUser(std::function<bool()> DebugMenuVisible) : FDebugMenuVisible(std::move(DebugMenuVisible)) {}
    void Notify(TMessageKind, const std::string&, const std::string&) override {}
    bool Ask(TMessageKind, const std::string&, const std::string& Text, bool) override {
      Asked.push_back(Text);
      DebugMenuSeen = DebugMenuSeen || FDebugMenuVisible();
      return false;
    }
    int Choose(TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&,
               int SafeChoice) override {
      return SafeChoice;
    }
    std::vector<std::string> Asked;
    bool DebugMenuSeen = false;

  private:
    std::function<bool()> FDebugMenuVisible;
  };
  Window.reset();
  TFrostplannerServices services = Services();
  services.Arguments = {Folder.File("Plant.fqprj").string()};
  Window = std::make_unique<TFFrostplanner>(std::move(services));
  TLookingUser user([this] { return Window->MenuDebug->menuAction()->isVisible(); });
  const TScopedUserInteraction scope(user);
  Window->show();
  QApplication::processEvents();
  ASSERT_EQ(user.Asked.size(), 1u);
  EXPECT_NE(user.Asked[0].find("damaged"), std::string::npos) << user.Asked[0];
  EXPECT_FALSE(user.DebugMenuSeen);
  EXPECT_FALSE(Window->MenuDebug->menuAction()->isVisible());
}

TEST_F(MainWindowMenus, TheAboutMenuOffersNewsFirstAndUpdatesAndAboutLast) {
  std::vector<std::string> names;
  for (QAction* action : Window->MenuAbout->actions())
    names.push_back(action->isSeparator() ? "-" : action->objectName().toStdString());
  EXPECT_EQ(names, (std::vector<std::string>{"ActionAboutNews", "", "", "ActionAboutSurvey", "-", "ActionAboutUpdates",
                                             "ActionAboutAbout"}))
      << "the two video submenus stand between News and the survey";
  Window->ActionAboutAbout->trigger();
  ASSERT_EQ(Modal, (std::vector<std::string>{"fp::TAboutFrostplannerDlg"}));
  EXPECT_NE(AboutVersion.find("2.0.0"), std::string::npos) << AboutVersion;
}

TEST_F(MainWindowMenus, WebItemsHandTheirAddressToTheDesktopAndEmptyAddressesStayOff) {
  Action("ActionAboutSurvey")->trigger();
  Action("ActionAboutVideos1")->trigger();
  EXPECT_EQ(Opened, (std::vector<std::string>{"https://survey.invalid/frostplanner", "https://videos.invalid/guide"}));
  EXPECT_FALSE(Action("ActionAboutVideos2")->isEnabled());
  EXPECT_FALSE(Action("ActionAboutVideosOther1")->isEnabled());
}

TEST_F(MainWindowMenus, ADiagramClickAddsALineWithItsTabAndTheCopyCommandCopiesIt) {
  Window->show();
  ASSERT_NE(Window->Products, nullptr);
  TSystemDiagram* dry = Window->Products->Diagram(TSystemType::stDry);
  ASSERT_NE(dry, nullptr);
  dry->OnLineClick(TSystemType::stDry, 2);
  ASSERT_EQ(Window->SelectionTabCount(), 1);
  EXPECT_EQ(Window->TabCaption(0), fp::tr("Line") + " 1");
  EXPECT_TRUE(Window->ActionCopySelection->isEnabled());
  EXPECT_TRUE(Window->ActionScreenDump->isEnabled());
  Window->ActionCopySelection->trigger();
  ASSERT_EQ(Window->SelectionTabCount(), 2);
  EXPECT_EQ(Window->TabCaption(1), fp::tr("Line") + " 1 - " + fp::tr("Copy"));
  EXPECT_EQ(Window->Project().SelectionCount(), 2);
}

// The New tab's pages behind the front one are made when first shown or asked for, and are then
// what they were when the start made them: the compressor buttons with the preference set's
// captions, the application buttons enabled when the shell gave their wizards.
// Each is narrower than the series page, which the start makes: the tabs' place depends on the
// widest panel.
TEST_F(MainWindowMenus, TheNewTabsPagesBehindTheFrontAreMadeWhenShownOrAskedFor) {
  Window->show();
  QApplication::processEvents();
  TNewSelectionProducts& products = *Window->Products;
  for (const int tag : {2, 3, 4, 5, 6})
    EXPECT_FALSE(products.PageMade(tag)) << "page " << tag << " is made at the start";
  EXPECT_EQ(Window->findChild<QPushButton*>(QStringLiteral("BtnCApplColdRoom")), nullptr);

  TButtonAndImage* compressors = products.CCButton(0);
  ASSERT_NE(compressors, nullptr);
  EXPECT_TRUE(products.PageMade(2));
  const TPreferences& preferences = NewSelection.CurrentPreferences();
  ASSERT_NE(preferences.FCCSelectedFamiliesList, nullptr);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(products.CCButton(i)->Caption(), QString::fromStdString(preferences.FCCSelectedFamiliesList->GetItems(i).FHeader));

  // Without its wizard a button made with its page is disabled; it is enabled when the wizard
  // comes, and starts it.
  int started = 0;
  products.SetApplicationWizards(nullptr, [] {});
  QPushButton* station = products.EvaporatorValveStationButton();
  ASSERT_NE(station, nullptr);
  EXPECT_FALSE(station->isEnabled()) << "no wizard yet";
  products.SetApplicationWizards([&started] { ++started; }, [] {});
  EXPECT_TRUE(station->isEnabled());
  station->click();
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(products.PageMade(6));
  products.PCAdd->setCurrentWidget(products.Tabs[6]);
  QApplication::processEvents();
  EXPECT_TRUE(products.PageMade(6));
  auto* coldRoom = Window->findChild<QPushButton*>(QStringLiteral("BtnCApplColdRoom"));
  ASSERT_NE(coldRoom, nullptr);
  EXPECT_TRUE(coldRoom->isVisible());
  EXPECT_TRUE(coldRoom->isEnabled());
  ASSERT_NE(Window->findChild<QLabel*>(QStringLiteral("ImageCAppl")), nullptr);
  EXPECT_TRUE(Window->findChild<QLabel*>(QStringLiteral("ImageCAppl"))->isVisible());

  for (const int tag : {3, 4})
    products.EnsurePage(tag);
  for (QWidget* panel : {products.PanelCCBtns, products.PanelELBtns, products.PanelHXBtns, station->parentWidget(),
                         coldRoom->parentWidget()})
    EXPECT_LT(panel->width(), products.PanelSeries->width()) << panel->objectName().toStdString();
}

// Every product tab carries its page's caption from the start: in capitals while the tabs run
// down the left, as written when they stand on top.
TEST_F(MainWindowMenus, TheNewTabsProductTabsCarryTheirCaptionsInTheLookOfTheirPlace) {
  const std::array<const char*, NumProductPages> captions{
      "Valves and Line Components", "Components in series",    "Compressors and Condensing Units", "Electronic Controls",
      "Heat Exchangers",            "Industrial Applications", "Commercial Applications"};
  QTabWidget& tabs = *Window->Products->PCAdd;
  const auto check = [&](const char* When) {
    ASSERT_EQ(tabs.count(), NumProductPages) << When;
    for (int i = 0; i < tabs.count(); ++i) {
      const int tag = tabs.widget(i)->property("Tag").toInt();
      ASSERT_GE(tag, 0) << When;
      ASSERT_LT(tag, NumProductPages) << When;
      const QString caption = QString::fromStdString(fp::tr(captions[static_cast<std::size_t>(tag)]));
      EXPECT_EQ(tabs.tabText(i), tabs.tabPosition() == QTabWidget::West ? caption.toUpper() : caption)
          << When << ", tab " << i;
    }
  };
  EXPECT_EQ(tabs.tabPosition(), QTabWidget::West) << "made on the left";
  check("made");
  Window->show();
  QApplication::processEvents();
  check("shown");
}

// A page made after the start sits in the keyboard's order where it stands, as when the start
// made every page, and not behind what the window made since (here a button): from the page tabs,
// Tab goes through the page's widgets first.
TEST_F(MainWindowMenus, TheKeyboardGoesFromThePageTabsIntoAPageMadeOnDemand) {
  Window->show();
  QApplication::processEvents();
  auto* later = new QPushButton(QStringLiteral("Made after the start"), Window.get());
  later->show();
  TNewSelectionProducts& products = *Window->Products;
  struct TCase {
    int Tag;
    std::function<std::vector<QWidget*>()> Expected;
  } cases[] = {
      {2, [&] { return std::vector<QWidget*>{products.Tabs[2]->findChild<QScrollArea*>(), products.CCButton(0)->FButton,
                                             products.CCButton(1)->FButton}; }},
      {5, [&] { return std::vector<QWidget*>{products.Tabs[5]->findChild<QScrollArea*>(),
                                             products.EvaporatorValveStationButton()}; }},
      {6, [&] { return std::vector<QWidget*>{products.Tabs[6]->findChild<QScrollArea*>(), products.ColdRoomButton()}; }},
  };
  for (const TCase& c : cases) {
    products.PCAdd->setCurrentWidget(products.Tabs[static_cast<std::size_t>(c.Tag)]);
    QApplication::processEvents();
    const std::vector<QWidget*> expected = c.Expected();
    std::vector<QWidget*> order;
    QWidget* bar = products.PCAdd->tabBar();
    for (QWidget* w = bar->nextInFocusChain(); w != bar && order.size() < expected.size(); w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisible() && w->isEnabled())
        order.push_back(w);
    EXPECT_EQ(order, expected) << "page " << c.Tag;
  }
}

// A page made after the language changed shows the new language.
TEST_F(MainWindowMenus, APageMadeAfterALanguageChangeShowsTheNewLanguage) {
  const TTranslateHook before = SetTranslateHook([](std::string_view Text) {
    return Text == "Cold Room" ? std::string("K\xc3\xbchlraum") : std::string(Text);
  });
  QPushButton* button = Window->Products->ColdRoomButton();
  SetTranslateHook(before);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString::fromUtf8("K\xc3\xbchlraum"));
}

TEST_F(MainWindowMenus, TheScreenDumpIsThePageWithTheHeader) {
  Window->show();
  Window->Products->Diagram(TSystemType::stPump)->OnLineClick(TSystemType::stPump, 5);
  TSelectionFrame* frame = Window->FrameOfTab(0);
  ASSERT_NE(frame, nullptr);
  const int logo =
      ImagesDataModuleExists() && ImagesDataModule().BLLogo.Count() > 0 ? ImagesDataModule().BLLogo.Picture(0).height() : 0;
  const QImage dump = Window->ScreenDump();
  EXPECT_EQ(dump.size(), QSize(frame->width(), frame->height() + logo + 10));
  EXPECT_EQ(QApplication::clipboard()->image().size(), dump.size());
}

TEST_F(MainWindowMenus, CancelAtTheSavePromptAfterAgreeingToRestartKeepsEverything) {
  Window->show();
  Window->Products->Diagram(TSystemType::stDry)->OnLineClick(TSystemType::stDry, 3);
  ASSERT_TRUE(Window->Presenter().Modified());
  // Yes to the restart, Cancel (2) at "Save changes to ...?".
  Folder.User->Answers = {true};
  Folder.User->Choices = {2};
  Action("ActionOptionsUser")->trigger();
  EXPECT_EQ(SessionSaved, 1) << "the new language is kept for the next start";
  EXPECT_EQ(Started, 0);
  EXPECT_EQ(Terminated, 0);
  EXPECT_EQ(Window->SelectionTabCount(), 1);
  EXPECT_EQ(Window->Project().SelectionCount(), 1);
  EXPECT_TRUE(Window->Presenter().Modified());
}

TEST_F(MainWindowMenus, TheOverviewFollowsTheActiveTabAndHidesOnTheSecondCommand) {
  Window->show();
  Window->Products->Diagram(TSystemType::stDry)->OnLineClick(TSystemType::stDry, 3);
  Window->Products->Diagram(TSystemType::stPump)->OnLineClick(TSystemType::stPump, 4);
  Window->ActionToolsOpCond->trigger();
  TOpCondInfoDlg* overview = Window->Overview().OpCondDialog();
  ASSERT_NE(overview, nullptr);
  EXPECT_TRUE(overview->isVisible());
  auto lineText = [overview] { return overview->SGOpCond->item(1, 1)->text().toStdString(); };
  EXPECT_EQ(lineText(), LineTypeToString(TLineType::ltLiquidFeedLine));
  Window->PCSelections->setCurrentIndex(0);
  EXPECT_EQ(lineText(), LineTypeToString(TLineType::ltSuctionLine));
  // A screen that recalculated with other conditions brings them into the overview.
  Window->PCSelections->setCurrentIndex(1);
  static_cast<TACSelectionLine&>(Window->Project().GetSelection(1)).Line().SetLineType(TLineType::ltWetReturnLine);
  Window->FrameOfTab(1)->OnConditionChanged(Window->FrameOfTab(1), &Window->Project().GetSelection(1));
  EXPECT_EQ(lineText(), LineTypeToString(TLineType::ltWetReturnLine));
  Window->ActionToolsOpCond->trigger();
  EXPECT_FALSE(overview->isVisible());
}

TEST_F(MainWindowMenus, TheProductsAndRefrigerantsOverviewOpensModallyFromTheToolsMenu) {
  QAction* action = Action("ActionToolsProdRefrig");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->iconText().toStdString(), "Products and Refrigerants Overview");
  EXPECT_TRUE(Window->MenuTools->actions().contains(action));
  action->trigger();
  ASSERT_FALSE(Modal.empty());
  EXPECT_EQ(Modal.back(), "fp::TProductRefrigDlg");
}

TEST_F(MainWindowMenus, TheUnitsAndPreferencesSubmenusListTheirSetsAndCheckTheCurrentOne) {
  const QList<QAction*> units = Window->MenuUnits->actions();
  ASSERT_EQ(units.size(), UnitSets.Count() + 2) << "every set, a separator and Custom...";
  EXPECT_TRUE(units[UnitSets.CurrentUnitSetIdx()]->isChecked());
  units[0]->trigger();
  EXPECT_EQ(UnitSets.CurrentUnitSetIdx(), 0);
  EXPECT_TRUE(Window->MenuUnits->actions()[0]->isChecked());

  const QList<QAction*> preferences = Window->MenuPreferences->actions();
  ASSERT_EQ(preferences.size(), Sessions.List().Count() + 2);
  EXPECT_TRUE(preferences[0]->isChecked());
  preferences[1]->trigger();
  EXPECT_EQ(Sessions.List().CurrentPreferencesIdx(), 1);
  EXPECT_TRUE(Window->MenuPreferences->actions()[1]->isChecked());

  // After a change of preferences, as at creation, the first product page offered comes to the
  // front, also when the user had brought another page offered by both sets there.
  QTabWidget& pages = *Window->Products->PCAdd;
  const auto firstOffered = [&pages]() -> QWidget* {
    for (int i = 0; i < pages.count(); ++i)
      if (pages.isTabVisible(i))
        return pages.widget(i);
    return nullptr;
  };
  QWidget* firstOfSecondSet = firstOffered();
  ASSERT_NE(firstOfSecondSet, nullptr);
  EXPECT_EQ(pages.currentWidget(), firstOfSecondSet);
  Window->MenuPreferences->actions()[0]->trigger();
  ASSERT_EQ(Sessions.List().CurrentPreferencesIdx(), 0);
  QWidget* firstOfFirstSet = firstOffered();
  EXPECT_EQ(pages.currentWidget(), firstOfFirstSet) << "the first page offered comes to the front";
  int chosen = 0;
  while (chosen < pages.count() && (!pages.isTabVisible(chosen) || pages.widget(chosen) == firstOfFirstSet ||
                                    pages.widget(chosen) == firstOfSecondSet))
    ++chosen;
  ASSERT_LT(chosen, pages.count()) << "a page offered that neither set puts first";
  pages.setCurrentIndex(chosen);
  Window->MenuPreferences->actions()[1]->trigger();
  ASSERT_EQ(Sessions.List().CurrentPreferencesIdx(), 1);
  ASSERT_TRUE(pages.isTabVisible(pages.indexOf(firstOfSecondSet)));
  EXPECT_EQ(pages.currentWidget(), firstOfSecondSet)
      << "the first page offered comes to the front again, not the page the user had chosen";

  const TFrameReport* report = &Window->Report();
  ASSERT_TRUE(report->CurrentPreferenceName);
  EXPECT_EQ(report->CurrentPreferenceName(), Sessions.List().Items(1).FPreferenceName)
      << "the report's project band names the set chosen now";
}

// A screen with one temperature field in the user's units.
class TTemperatureFrame final : public TSelectionFrame {
public:
  TTemperatureFrame(QWidget* Parent, TUnitController& Units) : TSelectionFrame(Parent), Field(new TNumericalInput(this)) {
    Field->SetUnitController(&Units);
    Field->SetUnitFamily(TUnitConvFamilyType::ufTemperature);
    Field->SetValueInSI(293.15);
  }
  void RefreshSelection() override {}
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  void AddReportItems(TBaseReportBandList&, const std::vector<bool>&) override {}
  void OnePageReport(TBaseReportBandList&) override {}
  void GetBOM(TBomList&) override {}
  // Whether the field shows its value in the units of now.
  bool ShowsUnitsOfNow() const { return Field->text().toStdString() == Field->Handler().Text(); }
  TNumericalInput* Field;
};

// A project of the selections A, B, C and D whose screens hold a temperature field, every screen
// made, D in view.
class MainWindowUnitSwitch : public MainWindowMenus {
protected:
  MainWindowUnitSwitch() {
    RegisterSelectionFrame(TSelectionKind::skElectronicControl, [this](TFrostplannerSelection&, QWidget* Parent) {
      return new TTemperatureFrame(Parent, Units);
    });
    Window->show();
    test::WriteControlsProject(Folder.File("Plant.fqprj"), {"A", "B", "C", "D"});
    Window->Presenter().OpenCommandLineProject({Folder.File("Plant.fqprj").string()});
    QApplication::processEvents();
    for (int i = 0; i < Window->SelectionTabCount(); ++i)
      Screens.push_back(dynamic_cast<TTemperatureFrame*>(Window->FrameOfTab(i)));
    // A clock that moves on by a slice's length each time the work looks at it.
    Window->SliceClock = [this] { return Now += std::chrono::milliseconds(50); };
  }
  // The screens whose field shows the units of now, in tab order.
  std::vector<bool> ShowingUnitsOfNow() const {
    std::vector<bool> showing;
    for (const TTemperatureFrame* screen : Screens)
      showing.push_back(screen->ShowsUnitsOfNow());
    return showing;
  }
  // Another unit set than the current one.
  int OtherUnitSet() const { return UnitSets.CurrentUnitSetIdx() == 2 ? 0 : 2; }

  std::vector<TTemperatureFrame*> Screens;
  std::chrono::steady_clock::time_point Now;
};

TEST_F(MainWindowUnitSwitch, AScreenOutOfViewShowsTheNewUnitsWhenReadOrShownDuringTheSwitch) {
  ASSERT_EQ(Screens.size(), 4u);
  ASSERT_TRUE(std::all_of(Screens.begin(), Screens.end(), [](auto* Screen) { return Screen != nullptr; }));
  ASSERT_EQ(Window->PCSelections->currentIndex(), 3);
  const std::string before = Screens[1]->Field->text().toStdString();
  // At the window's first event round after A: B read (as the report reads a screen), C shown.
  std::vector<bool> readB, shownC;
  int rounds = 0;
  Window->RunEventsBetweenSlices = [&] {
    if (++rounds > 1)
      return;
    readB.push_back(Screens[1]->ShowsUnitsOfNow());
    EXPECT_EQ(Window->FrameOfTab(1), Screens[1]);
    readB.push_back(Screens[1]->ShowsUnitsOfNow());
    shownC.push_back(Screens[2]->ShowsUnitsOfNow());
    Window->PCSelections->setCurrentIndex(2);
    shownC.push_back(Screens[2]->ShowsUnitsOfNow());
  };
  Window->UnitsMenuChosen(OtherUnitSet());
  EXPECT_NE(Screens[1]->Field->text().toStdString(), before) << "the temperature is shown in another unit";
  EXPECT_EQ(readB, (std::vector<bool>{false, true})) << "waiting, then read in the units of now";
  EXPECT_EQ(shownC, (std::vector<bool>{false, true})) << "waiting, then shown in the units of now";
  EXPECT_EQ(ShowingUnitsOfNow(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(MainWindowUnitSwitch, TheWindowRunsItsEventsBetweenTheScreensOutOfViewDuringTheSwitch) {
  ASSERT_EQ(Screens.size(), 4u);
  // What the screens showed each time the window ran its events (its own event round: timers run).
  std::vector<std::vector<bool>> atEvents;
  Window->RunEventsBetweenSlices = [&] {
    QTimer::singleShot(0, Window.get(), [&] { atEvents.push_back(ShowingUnitsOfNow()); });
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  Window->UnitsMenuChosen(OtherUnitSet());
  EXPECT_EQ(atEvents, (std::vector<std::vector<bool>>{
                          {true, false, false, true}, {true, true, false, true}, {true, true, true, true}}))
      << "the screen in view first, then one screen out of view at a time";
  EXPECT_EQ(ShowingUnitsOfNow(), (std::vector<bool>{true, true, true, true}));
}

// Another set chosen through "Custom...": its dialog's list, then OK.
TEST_F(MainWindowUnitSwitch, ACustomSetReachesTheScreenInViewFirstThenOneScreenOutOfViewAtATime) {
  ASSERT_EQ(Screens.size(), 4u);
  const int other = OtherUnitSet();
  // What the screens showed while the dialog was open, after the set was chosen in its list.
  std::vector<bool> inDialog;
  InDialog = [&](QDialog& Dialog) {
    auto* units = qobject_cast<TUnitsDlg*>(&Dialog);
    ASSERT_NE(units, nullptr);
    units->LBUnitSets->setCurrentRow(other);
    QApplication::processEvents();
    inDialog = ShowingUnitsOfNow();
    units->OKBtn->click();
  };
  std::vector<std::vector<bool>> atEvents;
  Window->RunEventsBetweenSlices = [&] {
    QTimer::singleShot(0, Window.get(), [&] { atEvents.push_back(ShowingUnitsOfNow()); });
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  const std::string before = Screens[1]->Field->text().toStdString();
  Window->MenuUnits->actions().back()->trigger();
  ASSERT_EQ(Modal, (std::vector<std::string>{"fp::TUnitsDlg"}));
  EXPECT_EQ(UnitSets.CurrentUnitSetIdx(), other);
  EXPECT_EQ(inDialog, (std::vector<bool>{false, false, false, true}))
      << "the screen in view shows the set chosen in the dialog at once, those out of view wait";
  EXPECT_EQ(atEvents, (std::vector<std::vector<bool>>{
                          {true, false, false, true}, {true, true, false, true}, {true, true, true, true}}))
      << "the screen in view first, then one screen out of view at a time";
  EXPECT_EQ(ShowingUnitsOfNow(), (std::vector<bool>{true, true, true, true}));
  EXPECT_NE(Screens[1]->Field->text().toStdString(), before) << "the temperature is shown in another unit";
}

// How many pixels of Picture differ from its top left one.
int DrawnPixels(const QImage& Picture) {
  int drawn = 0;
  for (int y = 0; y < Picture.height(); ++y)
    for (int x = 0; x < Picture.width(); ++x)
      drawn += Picture.pixel(x, y) != Picture.pixel(0, 0) ? 1 : 0;
  return drawn;
}

// A tab out of view is left out of the window's updates (swapping pages then passes over it), but
// a screen read from it, as the report reads it, draws whole.
TEST_F(MainWindowUnitSwitch, AScreenOutOfViewDrawsWhenRead) {
  ASSERT_EQ(Screens.size(), 4u);
  Window->PCSelections->setCurrentIndex(0);
  QApplication::processEvents();
  ASSERT_EQ(Window->FrameOfTab(1), Screens[1]);
  EXPECT_GT(DrawnPixels(Screens[1]->GetFrameImage().toImage()), 100) << "the field's frame and text";
}

// The single letter after "&" in Caption; 0 without one.
char Accelerator(const QString& Caption) {
  const std::string text = Caption.toStdString();
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '&') {
      if (text[i + 1] != '&')
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
      ++i;
    }
  return 0;
}

// Every item of the menu bar and of each menu opens with Alt and a letter of its own.
TEST_F(MainWindowMenus, EveryMenuAndItemHasAnAcceleratorOfItsOwn) {
  Window->show();
  QApplication::processEvents();
  const auto check = [](const QList<QAction*>& Actions, const std::string& Where) {
    std::set<char> keys;
    for (const QAction* action : Actions) {
      if (action->isSeparator())
        continue;
      const char key = Accelerator(action->text());
      EXPECT_NE(key, 0) << Where << ": " << action->text().toStdString();
      EXPECT_TRUE(key == 0 || keys.insert(key).second) << Where << ": " << action->text().toStdString();
    }
  };
  check(Window->MainMenuBar->actions(), "menu bar");
  EXPECT_EQ(Window->MainMenuBar->actions()[0]->text(), "&File");
  for (QMenu* menu : {Window->MenuFile, Window->MenuOptions, Window->MenuTools, Window->MenuAbout})
    check(menu->actions(), menu->title().toStdString());
  // A submenu built anew gets its accelerators when it opens.
  emit Window->MenuPreferences->aboutToShow();
  check(Window->MenuPreferences->actions(), "Preferences");
  emit Window->MenuUnits->aboutToShow();
  check(Window->MenuUnits->actions(), "Units");
  // The top bar's buttons show their captions without the accelerator.
  EXPECT_EQ(Window->DSBSelections->text(), "Selections");
  EXPECT_EQ(Window->DSBScreen->text(), "Screen Dump");
}

// The top bar's five buttons are the program's speed buttons: in the program's own style its
// style sheet draws them, in the desktop's style they turn grey with white captions when hot or
// down; each is as wide as its caption and 20 px, the two with a picture 41 px.
TEST_F(MainWindowMenus, TheTopBarsSpeedButtonsFollowTheStyleAndTheirCaptions) {
  const std::string previous = ActiveStyleName();
  SetActiveStyleName(std::string(ProgramStyleName));
  Window->ApplyMenuBarColours();
  for (TDetailedSpeedButton* button :
       {Window->DSBSelections, Window->DSBReport, Window->DSBBOM, Window->DSBCopy, Window->DSBScreen}) {
    EXPECT_EQ(button->Look(), TDetailedButtonLook{}) << button->objectName().toStdString();
    EXPECT_TRUE(button->styleSheet().isEmpty());
  }
  SetActiveStyleName("Fusion");
  Window->ApplyMenuBarColours();
  for (TDetailedSpeedButton* button :
       {Window->DSBSelections, Window->DSBReport, Window->DSBBOM, Window->DSBCopy, Window->DSBScreen})
    EXPECT_EQ(button->Look(), TDetailedButtonLook::ProgramLook()) << button->objectName().toStdString();
  EXPECT_EQ(Window->DSBReport->Look().DownColor, QColor(0x89, 0x89, 0x89));
  SetActiveStyleName(previous);

  Window->show();
  QApplication::processEvents();
  const QFontMetrics metrics(Window->PanelMenu->font());
  EXPECT_EQ(Window->DSBReport->width(), metrics.horizontalAdvance("Report") + 20);
  EXPECT_EQ(Window->DSBBOM->width(), metrics.horizontalAdvance("Bill of Materials") + 20);
  EXPECT_EQ(Window->DSBCopy->width(), metrics.horizontalAdvance("Copy Selection") + 41);
  EXPECT_FALSE(Window->DSBCopy->icon().isNull()) << "Copy Selection carries its picture";
}

} // namespace
} // namespace fp
