// The main window's wiring on Qt's offscreen platform: the project tabs and their rules, the
// views, the recent-project tiles and the screens of the selection kinds. What happens to the
// project is tested on the presenter.

#include "app/MFrostplanner.h"
#include "ui/foundation/FReport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ShellTestSupport.h"
#include "app/CQtStyleManager.h"
#include "app/FRecentFrame.h"
#include "ui/foundation/CDetailedButtons.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/UExportStartFile.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UWorkerFree.h"
#include "ui/foundation/USelectionFrameRegistry.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// A screen that notes how it was made.
class TNotingFrame final : public TSelectionFrame {
public:
  using TSelectionFrame::TSelectionFrame;
  ~TNotingFrame() override {
    if (Gone)
      Gone(*this);
  }
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override {
    TSelectionFrame::InitFrame(ASelection, ApplySelections);
    Loaded = ApplySelections;
    if (Calculated)
      Calculated(*this, "made");
  }
  void RefreshSelection() override {
    ++SelectionRefreshed;
    if (Calculated)
      Calculated(*this, "recalculated");
  }
  void RefreshUnits() override {
    ++UnitsRefreshed;
    if (Calculated)
      Calculated(*this, "redisplayed");
  }
  void RefreshStyle() override { ++StyleRefreshed; }
  void RefreshRefrigerants() override {}
  void AddReportItems(TBaseReportBandList&, const std::vector<bool>&) override {}
  void OnePageReport(TBaseReportBandList&) override {}
  void GetBOM(TBomList&) override {}
  std::function<void(const TNotingFrame&)> Gone;
  // Called when the screen calculates or shows its selection: made, recalculated or redisplayed (How).
  std::function<void(const TNotingFrame&, const std::string& How)> Calculated;
  bool Loaded = false;
  int SelectionRefreshed = 0;
  int UnitsRefreshed = 0;
  int StyleRefreshed = 0;
};

class MainWindow : public ::testing::Test {
protected:
  MainWindow() {
    // A program started by another test leaves the program's screens registered; these tests
    // register their own or none.
    ClearSelectionFrames();
    TFrostplannerServices services;
    services.Session = &Folder.Session;
    services.FileDialogs = &Folder.Dialogs;
    Window = std::make_unique<TFFrostplanner>(std::move(services));
  }
  ~MainWindow() override { ClearSelectionFrames(); }

  std::string File(const std::string& Name) const { return Folder.File(Name).string(); }
  void Open(const std::string& Name, const std::vector<std::string>& Selections) {
    test::WriteControlsProject(File(Name), Selections);
    Window->Presenter().OpenCommandLineProject({File(Name)});
  }
  std::vector<std::string> Tabs() const {
    std::vector<std::string> tabs;
    for (int i = 0; i < Window->PCSelections->count(); ++i)
      tabs.push_back(Window->PCSelections->tabText(i).toStdString());
    return tabs;
  }
  QPoint TabCentre(int Index) const { return Window->PCSelections->tabBar()->tabRect(Index).center(); }
  // The selections A to E opened, the user leaving A to D out of the report, and the report shown:
  // only E, the tab in view, has its screen.
  TFrameReport& ShowReportOfTheLastOfFive() {
    Window->show();
    Open("Plant.fqprj", {"A", "B", "C", "D", "E"});
    for (int tab = 0; tab < 4; ++tab)
      Window->PCSelections->Sheet(tab)->Selection->ReportItems().Included = false;
    Window->ShowReport();
    return Window->Report();
  }
  // The window shows a project of the selections A, B and C whose screens note how they are
  // refreshed; Made gets each screen as it is made.
  void OpenNotingPlant(std::vector<TNotingFrame*>& Made) {
    RegisterSelectionFrame(TSelectionKind::skElectronicControl, [&Made](TFrostplannerSelection&, QWidget* Parent) {
      Made.push_back(new TNotingFrame(Parent));
      return Made.back();
    });
    Window->show();
    Open("Plant.fqprj", {"A", "B", "C"});
  }

  test::TProjectFolder Folder;
  std::unique_ptr<TFFrostplanner> Window;
};

TEST_F(MainWindow, WithoutSelectionsTheNewPageStandsOnTheWindowAndTheViewsAreOff) {
  Window->show();
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Frostplanner2 - Untitled.fqprj"));
  EXPECT_FALSE(Window->PCSelections->isVisible());
  EXPECT_TRUE(Window->PanelAdd->isVisible());
  EXPECT_EQ(Window->PanelAdd->parentWidget(), Window->centralWidget());
  for (QAction* view : {Window->ActionFileSelections, Window->ActionFileReport, Window->ActionFileBOM})
    EXPECT_FALSE(view->isEnabled()) << view->text().toStdString();

  Open("Plant.fqprj", {"A", "B"});
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"A", "B", "New"}));
  EXPECT_TRUE(Window->PCSelections->isVisible());
  EXPECT_EQ(Window->PanelAdd->parentWidget(), Window->TSAdd) << "back on the New tab";
  EXPECT_TRUE(Window->ActionFileReport->isEnabled());
  EXPECT_TRUE(Window->ActionFileSelections->isChecked()) << "the last loaded tab is active";
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Frostplanner2 - Plant.fqprj"));
}

TEST_F(MainWindow, TheFirstSizeFitsASmallerScreen) {
  // The offscreen screen is smaller than the window's usual first size.
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  ASSERT_LT(screen.width(), 1280);
  Window->show();
  EXPECT_LE(Window->frameGeometry().width(), screen.width());
  EXPECT_LE(Window->frameGeometry().height(), screen.height());
}

TEST_F(MainWindow, ClosingTheLastSelectionTabHidesTheTabsAndDisablesTheViews) {
  Window->show();
  Open("Plant.fqprj", {"A", "B"});
  Folder.User->Answers = {false};
  EXPECT_FALSE(Window->PCSelections->DeletePage(0)) << "No keeps the tab";
  EXPECT_EQ(Tabs().size(), 3u);
  ASSERT_FALSE(Folder.User->Messages.empty());
  EXPECT_EQ(Folder.User->Messages.back().Text, "Are you sure you want to delete: A?");

  Folder.User->Answers = {true, true};
  emit Window->PCSelections->tabCloseRequested(0);
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"B", "New"}));
  EXPECT_EQ(Window->Project().SelectionCount(), 1);
  EXPECT_TRUE(Window->PCSelections->isVisible());
  EXPECT_TRUE(Window->PCSelections->DeletePage(0));
  EXPECT_EQ(Window->Project().SelectionCount(), 0);
  EXPECT_FALSE(Window->PCSelections->isVisible());
  EXPECT_EQ(Window->PanelAdd->parentWidget(), Window->centralWidget());
  for (QAction* view : {Window->ActionFileSelections, Window->ActionFileReport, Window->ActionFileBOM}) {
    EXPECT_FALSE(view->isEnabled()) << view->text().toStdString();
    EXPECT_FALSE(view->isChecked()) << view->text().toStdString();
  }
}

TEST_F(MainWindow, TheNewTabIsNeitherClosedNorRenamedNorDraggedNorPassed) {
  Window->show();
  Open("Plant.fqprj", {"A", "B"});
  TProjectPageControl& tabs = *Window->PCSelections;
  const int questions = static_cast<int>(Folder.User->Messages.size());
  EXPECT_FALSE(tabs.DeletePage(2));
  EXPECT_EQ(static_cast<int>(Folder.User->Messages.size()), questions) << "not even asked";
  tabs.setCurrentIndex(2);
  EXPECT_FALSE(tabs.RenameActivePage());
  test::DoubleClick(tabs.tabBar(), TabCentre(2));
  EXPECT_EQ(static_cast<int>(Folder.User->Messages.size()), questions) << "no rename prompt on New";
  EXPECT_EQ(tabs.tabBar()->tabButton(2, QTabBar::RightSide) != nullptr &&
                tabs.tabBar()->tabButton(2, QTabBar::RightSide)->isVisible(),
            false)
      << "no close mark on New";

  // Dragging New to the front, or a selection tab behind New, leaves New last.
  QTest::mousePress(tabs.tabBar(), Qt::LeftButton, {}, TabCentre(2));
  QTest::mouseMove(tabs.tabBar(), TabCentre(0));
  QTest::mouseRelease(tabs.tabBar(), Qt::LeftButton, {}, TabCentre(0));
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"A", "B", "New"}));
  tabs.tabBar()->moveTab(0, 2);
  QTest::mouseRelease(tabs.tabBar(), Qt::LeftButton, {}, TabCentre(1));
  EXPECT_EQ(Tabs().back(), "New");
}

// The tabs of an opened project are measured once, when the opening ends: they stand as the same
// tabs added one by one to a tab control in view do, each as wide as its caption, the last one
// active with its close mark.
TEST_F(MainWindow, AnOpenedProjectsTabsStandAsTabsAddedOneByOne) {
  const std::vector<std::string> names = {"A", "Suction line of the freezer room 2", "B", "Liquid line"};
  Window->show();
  Open("Plant.fqprj", names);
  TProjectPageControl& opened = *Window->PCSelections;
  ASSERT_EQ(opened.count(), 5);

  TProjectPageControl added(opened.parentWidget());
  added.addTab(new QWidget(), TProjectPageControl::NewPageCaption());
  for (const std::string& name : names)
    added.AddPage(QString::fromStdString(name));
  added.setGeometry(opened.geometry());
  added.show();

  EXPECT_EQ(opened.currentIndex(), 3);
  EXPECT_EQ(added.currentIndex(), opened.currentIndex());
  for (int i = 0; i < opened.count(); ++i) {
    SCOPED_TRACE(opened.tabText(i).toStdString());
    EXPECT_EQ(opened.tabText(i), added.tabText(i));
    EXPECT_EQ(opened.tabBar()->tabRect(i), added.tabBar()->tabRect(i));
    bool marked = false;
    for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
      if (const QWidget* mark = opened.tabBar()->tabButton(i, side))
        marked = marked || mark->isVisible();
    EXPECT_EQ(marked, i == 3) << "the close mark on the active tab only";
  }
  EXPECT_GT(opened.tabBar()->tabRect(1).width(), 2 * opened.tabBar()->tabRect(0).width());
}

// One close mark goes with the active tab (never onto "New"), and the tabs stand as the tabs of a
// bar with a close mark on every tab: each keeps the mark's room, so that no tab grows or moves
// its caption as the mark comes and goes. A click on the mark asks to close the tab it stands on.
TEST_F(MainWindow, TheCloseMarkGoesWithTheActiveTabAndTheTabsKeepItsRoom) {
  const std::vector<std::string> names = {"A", "Suction line of the freezer room 2", "B"};
  Window->show();
  Open("Plant.fqprj", names);
  TProjectPageControl& tabs = *Window->PCSelections;
  const QTabBar& bar = *tabs.tabBar();
  const auto side = static_cast<QTabBar::ButtonPosition>(
      bar.style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, &bar));

  QTabWidget closable(tabs.parentWidget());
  SetProgramLook(closable, false);
  closable.tabBar()->setStyleSheet(bar.styleSheet());
  closable.setTabsClosable(true);
  for (const std::string& name : names)
    closable.addTab(new QWidget(), QString::fromStdString(name));
  closable.addTab(new QWidget(), TProjectPageControl::NewPageCaption());
  closable.setGeometry(tabs.geometry());
  closable.show();

  for (const int active : {0, 1, 3, 2}) {
    SCOPED_TRACE("active " + std::to_string(active));
    tabs.setCurrentIndex(active);
    closable.setCurrentIndex(active);
    QApplication::processEvents();
    for (int i = 0; i < tabs.count(); ++i) {
      SCOPED_TRACE(tabs.tabText(i).toStdString());
      EXPECT_EQ(bar.tabRect(i).width(), closable.tabBar()->tabRect(i).width());
      const QWidget* mark = bar.tabButton(i, side);
      EXPECT_EQ(mark != nullptr && mark->isVisible(), i == active && i != 3);
    }
  }
  // The mark is clicked where it shows.
  closable.hide();

  tabs.setCurrentIndex(1);
  QWidget* mark = bar.tabButton(1, side);
  ASSERT_NE(mark, nullptr);
  Folder.User->Answers = {false};
  QTest::mouseClick(mark, Qt::LeftButton, {}, mark->rect().center());
  ASSERT_FALSE(Folder.User->Messages.empty());
  EXPECT_EQ(Folder.User->Messages.back().Text, "Are you sure you want to delete: Suction line of the freezer room 2?");
  EXPECT_EQ(tabs.count(), 4) << "No keeps the tab";
  Folder.User->Answers = {true, true};
  QTest::mouseClick(mark, Qt::LeftButton, {}, mark->rect().center());
  ASSERT_EQ(Tabs(), (std::vector<std::string>{"A", "B", "New"}));
  QApplication::processEvents();
  const QWidget* moved = bar.tabButton(tabs.currentIndex(), side);
  EXPECT_TRUE(moved != nullptr && moved->isVisible()) << "the mark stands on the tab active after the close";
}

// More tabs than the strip holds: the strip shows the active tab, the last one, after every
// opening, the first one into an empty window and the next one over the project before.
TEST_F(MainWindow, AnOpenedProjectShowsItsActiveTabWhenTheTabsScroll) {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i)
    names.push_back("Suction line of the freezer room " + std::to_string(i));
  Window->show();
  for (const char* file : {"First.fqprj", "Second.fqprj"}) {
    SCOPED_TRACE(file);
    Folder.User->Choices = {1};
    Open(file, names);
    const QTabBar& bar = *Window->PCSelections->tabBar();
    ASSERT_EQ(bar.currentIndex(), 11);
    ASSERT_GT(bar.tabRect(11).right() - bar.tabRect(0).left(), bar.width()) << "more tabs than the strip holds";
    EXPECT_TRUE(bar.rect().contains(bar.tabRect(bar.currentIndex()).center()))
        << "the active tab at " << bar.tabRect(bar.currentIndex()).x() << " of a strip " << bar.width() << " wide";
  }
}

TEST_F(MainWindow, TabsDraggedIntoAnotherOrderAreSavedAndReopenInThatOrder) {
  Window->show();
  Open("Plant.fqprj", {"A", "B", "C"});
  Window->PCSelections->tabBar()->moveTab(2, 0);
  ASSERT_EQ(Tabs(), (std::vector<std::string>{"C", "A", "B", "New"}));
  Folder.Dialogs.Saves.push_back(File("Reordered.fqprj"));
  Window->ActionFileSaveAs->trigger();
  EXPECT_EQ(test::ProjectNames(File("Reordered.fqprj")), (std::vector<std::string>{"C", "A", "B"}));

  Folder.User->Choices = {1};
  Folder.Dialogs.Opens.push_back(File("Reordered.fqprj"));
  Window->ActionFileOpen->trigger();
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"C", "A", "B", "New"}));
}

TEST_F(MainWindow, RenamingTheActiveTabRenamesItsSelection) {
  Window->show();
  Open("Plant.fqprj", {"A", "B"});
  TProjectPageControl& tabs = *Window->PCSelections;
  tabs.setCurrentIndex(0);
  Folder.User->Texts = {std::string("Suction line 1")};
  test::DoubleClick(tabs.tabBar(), TabCentre(0));
  EXPECT_EQ(Tabs().front(), "Suction line 1");
  EXPECT_EQ(Window->Project().GetSelection(0).SelectionName(), "Suction line 1");
  ASSERT_FALSE(Folder.User->Messages.empty());
  EXPECT_EQ(Folder.User->Messages.back().Title, "Change name");

  // A right click on another tab only makes it active.
  const auto before = Folder.User->Messages.size();
  QTest::mouseClick(tabs.tabBar(), Qt::RightButton, {}, TabCentre(1));
  EXPECT_EQ(tabs.currentIndex(), 1);
  EXPECT_EQ(Folder.User->Messages.size(), before);
  EXPECT_FALSE(Window->PMTabs->isVisible());
}

TEST_F(MainWindow, TheViewsShowTheReportOrTheTabsNeverBoth) {
  Window->show();
  Open("Plant.fqprj", {"A"});
  Window->ActionFileReport->trigger();
  EXPECT_TRUE(Window->PanelReport->isVisible());
  EXPECT_FALSE(Window->PCSelections->isVisible());
  EXPECT_TRUE(Window->DSBReport->isChecked());
  EXPECT_EQ(Window->CurrentView(), TProjectView::pvReport);
  Window->ActionFileBOM->trigger();
  EXPECT_TRUE(Window->DSBBOM->isChecked());
  EXPECT_FALSE(Window->DSBReport->isChecked());
  Window->ActionFileSelections->trigger();
  EXPECT_FALSE(Window->PanelReport->isVisible());
  EXPECT_TRUE(Window->PCSelections->isVisible());
  Window->PCSelections->setCurrentIndex(1);
  EXPECT_FALSE(Window->DSBSelections->isChecked()) << "New is active";
}

TEST_F(MainWindow, TheReportViewsShowTheReportScreenOverTheTabsAndKeepTheProjectTexts) {
  RegisterSelectionFrame(TSelectionKind::skElectronicControl,
                         [](TFrostplannerSelection&, QWidget* Parent) { return new TNotingFrame(Parent); });
  Window->show();
  Open("Plant.fqprj", {"A", "B"});
  Window->SetProjectInfo("Cold store", "Two compressors", "Kim");
  Window->ActionFileReport->trigger();
  const auto* report = Window->PanelReport->findChild<TFrameReport*>();
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->isVisible());
  EXPECT_EQ(report->VSTPreview()->topLevelItemCount(), 2) << "one root per selection tab, none for New";
  std::string name, comments, author;
  Window->GetProjectInfo(name, comments, author);
  EXPECT_EQ(name, "Cold store");
  EXPECT_EQ(comments, "Two compressors");
  EXPECT_EQ(author, "Kim");
  Window->ActionFileBOM->trigger();
  EXPECT_TRUE(report->isVisible()) << "the bill of materials is the same screen in its other mode";
}

// The report screen is one of the costlier screens of the window and most sessions never open it:
// it is made when first opened, and until then the window keeps the project's texts it shows.
TEST_F(MainWindow, TheReportScreenIsMadeWhenFirstOpenedWithTheProjectTextsSetBefore) {
  Window->show();
  EXPECT_EQ(Window->PanelReport->findChild<TFrameReport*>(), nullptr) << "not made at the start";
  Window->SetProjectInfo("Cold store", "Two compressors", "Kim");
  std::string name, comments, author;
  Window->GetProjectInfo(name, comments, author);
  EXPECT_EQ((std::vector<std::string>{name, comments, author}),
            (std::vector<std::string>{"Cold store", "Two compressors", "Kim"}));
  const std::string exportStart = CurrentExportStartFile("pdf");
  EXPECT_EQ(std::filesystem::path(exportStart).filename(), "Cold store.pdf") << "a project never saved";

  Open("Plant.fqprj", {"A"});
  Window->SetProjectInfo("Cold store", "Two compressors", "Kim");
  EXPECT_EQ(Window->PanelReport->findChild<TFrameReport*>(), nullptr) << "not made by opening a project";
  const std::string savedExportStart = CurrentExportStartFile("pdf");
  Window->ActionFileReport->trigger();
  const auto* report = Window->PanelReport->findChild<TFrameReport*>();
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->isVisible());
  for (const auto& [edit, text] : {std::pair{"EditProjectName", "Cold store"}, std::pair{"EditComments", "Two compressors"},
                                   std::pair{"EditCreatedBy", "Kim"}}) {
    const auto* shown = report->findChild<QLineEdit*>(QString::fromLatin1(edit));
    ASSERT_NE(shown, nullptr) << edit;
    EXPECT_EQ(shown->text().toStdString(), text) << edit;
  }
  EXPECT_EQ(CurrentExportStartFile("pdf"), savedExportStart) << "exports start where they did before it was made";
}

TEST_F(MainWindow, EachKindIsShownByItsEnteredScreenOrByTheTabThatSaysThereIsNone) {
  Window->show();
  Open("Plant.fqprj", {"A"});
  auto* none = qobject_cast<TFrameNoScreen*>(Window->FrameOfTab(0));
  ASSERT_NE(none, nullptr) << "no screen is entered for the kind";
  EXPECT_FALSE(none->LblMessage->text().isEmpty());
  EXPECT_EQ(none->Selection(), &Window->Project().GetSelection(0));

  std::vector<TNotingFrame*> made;
  RegisterSelectionFrame(TSelectionKind::skElectronicControl, [&](TFrostplannerSelection&, QWidget* Parent) {
    made.push_back(new TNotingFrame(Parent));
    return made.back();
  });
  Folder.User->Choices = {1};
  Open("Other.fqprj", {"B", "C"});
  ASSERT_EQ(made.size(), 1u) << "only the screen in view is made at the opening";
  EXPECT_EQ(Window->FrameOfTab(1), made[0]);
  EXPECT_TRUE(made[0]->Loaded) << "a loaded selection's screen is told so";
  EXPECT_EQ(made[0]->Selection()->SelectionName(), "C");
  EXPECT_TRUE(made[0]->isVisibleTo(Window->PCSelections->widget(1)));
  EXPECT_EQ(Window->TabSelectionID(0), Window->Project().GetSelection(0).SelectionID);
  EXPECT_EQ(made.size(), 1u) << "the tab's selection is known without its screen";
  ASSERT_NE(Window->FrameOfTab(0), nullptr);
  ASSERT_EQ(made.size(), 2u) << "the other screen is made when it is asked for";
  EXPECT_EQ(made[1]->Selection()->SelectionName(), "B");
  EXPECT_TRUE(made[1]->Loaded);
}

TEST_F(MainWindow, AfterAChangeOfSettingsOnlyTheScreenInViewRecalculatesTheOthersWhenNextNeeded) {
  std::vector<TNotingFrame*> made;
  OpenNotingPlant(made);
  ASSERT_EQ(made.size(), 1u) << "the screen in view: C";
  TNotingFrame* c = made[0];
  auto* a = dynamic_cast<TNotingFrame*>(Window->FrameOfTab(0));
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(made.size(), 2u) << "B waits to be made";

  Window->RefreshAllSelections();
  EXPECT_EQ(c->SelectionRefreshed, 1);
  EXPECT_EQ(a->SelectionRefreshed, 0) << "out of view";
  EXPECT_EQ(made.size(), 2u) << "a screen not made yet is made with the new settings";
  Window->PCSelections->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_EQ(a->SelectionRefreshed, 1) << "shown, it recalculates once";
  EXPECT_EQ(Window->FrameOfTab(0), a);
  EXPECT_EQ(a->SelectionRefreshed, 1);

  ASSERT_NE(Window->FrameOfTab(1), nullptr);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[2]->SelectionRefreshed, 0);
  Window->RefreshAllSelections();
  EXPECT_EQ(a->SelectionRefreshed, 2);
  EXPECT_EQ(c->SelectionRefreshed, 1);
  EXPECT_EQ(Window->FrameOfTab(2), c) << "the report's way to a screen recalculates it too";
  EXPECT_EQ(c->SelectionRefreshed, 2);
}

TEST_F(MainWindow, AChangeOfUnitsRedisplaysTheScreenInViewAndTheOthersWhenNextNeededWithoutRecalculating) {
  std::vector<TNotingFrame*> made;
  OpenNotingPlant(made);
  ASSERT_EQ(made.size(), 1u);
  TNotingFrame* c = made[0];
  auto* a = dynamic_cast<TNotingFrame*>(Window->FrameOfTab(0));
  ASSERT_NE(a, nullptr);

  Window->RefreshAllUnits();
  EXPECT_EQ(c->UnitsRefreshed, 1) << "in view";
  EXPECT_EQ(a->UnitsRefreshed, 0) << "out of view";
  EXPECT_EQ(made.size(), 2u) << "a screen not made yet is made in the units of then";
  Window->PCSelections->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_EQ(a->UnitsRefreshed, 1) << "shown, it redisplays once";
  EXPECT_EQ(Window->FrameOfTab(0), a);
  EXPECT_EQ(a->UnitsRefreshed, 1);
  for (const TNotingFrame* frame : made)
    EXPECT_EQ(frame->SelectionRefreshed, 0) << "nothing is recalculated for a change of units";

  // Marked for a recalculation and then for new units, a screen recalculates once: that shows the
  // new units too.
  Window->RefreshAllSelections();
  Window->RefreshAllUnits();
  EXPECT_EQ(a->SelectionRefreshed, 1);
  EXPECT_EQ(a->UnitsRefreshed, 2);
  EXPECT_EQ(Window->FrameOfTab(2), c) << "the report's way to a screen";
  EXPECT_EQ(c->SelectionRefreshed, 1);
  EXPECT_EQ(c->UnitsRefreshed, 1);
}

TEST_F(MainWindow, TheReportMakesTheScreensThatWaitUnderTheProgressBar) {
  std::vector<QString> progress;
  RegisterSelectionFrame(TSelectionKind::skElectronicControl, [&](TFrostplannerSelection&, QWidget* Parent) {
    progress.push_back(Window->PanelProgress->isVisible() ? Window->LblProgress->text() : QString());
    return new TNotingFrame(Parent);
  });
  Window->show();
  Open("Plant.fqprj", {"A", "B", "C"});
  ASSERT_EQ(progress.size(), 1u);
  Window->ShowReport();
  // The screen in view is made as the last step of the opening.
  const QString calculating = QStringLiteral("Calculating selections...");
  EXPECT_EQ(progress, (std::vector<QString>{QStringLiteral("Loading project..."), calculating, calculating}));
  EXPECT_FALSE(Window->PanelProgress->isVisible());
  EXPECT_TRUE(Window->PanelReport->isVisible());
}

// Long work under the window's progress bar (a project's screens for the report, the pages of an
// evaporator valve station or a cold room) lets the window run its events after each step: its
// timers run and it repaints while the work goes on.
TEST_F(MainWindow, TheWindowRunsItsEventsBetweenTheStepsOfWorkUnderTheProgressBar) {
  Window->show();
  std::vector<int> stepsAtTick;
  int steps = 0;
  Window->PanelProgress->RunWithProgress("Creating application", 3, [&](const std::function<void()>& Step) {
    QTimer::singleShot(0, Window.get(), [&] { stepsAtTick.push_back(steps); });
    for (steps = 1; steps <= 3; ++steps) {
      Step();
      if (steps == 1)
        QTimer::singleShot(0, Window.get(), [&] { stepsAtTick.push_back(steps); });
    }
  });
  EXPECT_EQ(stepsAtTick, (std::vector<int>{1, 2})) << "each timer ran at the end of the next step";
}

// A screen made for the report takes a good part of the time the window may stand still to
// make its widgets and as much again to calculate: the window runs its events in between.
TEST_F(MainWindow, AScreenMadeForTheReportLetsTheWindowRunItsEventsBeforeItCalculates) {
  // For each screen made: whether a timer started as its widgets were made ran before the screen
  // got its selection.
  std::vector<bool> ranBeforeCalculating;
  RegisterSelectionFrame(TSelectionKind::skElectronicControl, [&](TFrostplannerSelection&, QWidget* Parent) {
    auto* frame = new TNotingFrame(Parent);
    const std::size_t index = ranBeforeCalculating.size();
    ranBeforeCalculating.push_back(false);
    QTimer::singleShot(0, frame, [&ranBeforeCalculating, index, frame] {
      ranBeforeCalculating[index] = frame->Selection() == nullptr;
    });
    return frame;
  });
  Window->show();
  Open("Plant.fqprj", {"A", "B", "C"});
  QApplication::processEvents();
  ASSERT_EQ(ranBeforeCalculating, std::vector<bool>{true}) << "the screen in view, made under the opening's bar";
  Window->ShowReport();
  QApplication::processEvents();
  EXPECT_EQ(ranBeforeCalculating, (std::vector<bool>{true, true, true}));
}

// A screen whose widgets alone outlast what the window may stand still (a compressor screen's
// twelve charts) says where its parts end; made for the report, or as the user chooses its tab
// for the first time, the window runs its events there once the slice has lasted its time. Made
// for the user's tab, it is made in view under a cover, so that no half-made screen is drawn; the
// cover goes once the screen stands.
TEST_F(MainWindow, AScreenMadeForTheReportOrAChosenTabLetsTheWindowRunItsEventsBetweenItsParts) {
  // The kind of break each screen's second part met: "events" when the window ran its events.
  std::vector<std::string> breaks;
  // At each break, whether the screen's page was covered.
  std::vector<bool> covered;
  int ranEvents = 0;
  RegisterSelectionFrame(TSelectionKind::skElectronicControl, [&](TFrostplannerSelection&, QWidget* Parent) {
    auto* frame = new TNotingFrame(Parent);
    const int before = ranEvents;
    BetweenScreenParts();
    breaks.push_back(ranEvents > before ? "events" : "none");
    const auto* cover = Window->findChild<QWidget*>(QStringLiteral("ScreenBeingMade"));
    covered.push_back(cover != nullptr && cover->isVisible());
    return frame;
  });
  // Each part outlasts its slice.
  std::chrono::steady_clock::time_point now;
  Window->SliceClock = [&now] { return now += std::chrono::seconds(1); };
  Window->RunEventsBetweenSlices = [&ranEvents] { ++ranEvents; };
  Window->show();
  Open("Plant.fqprj", {"A", "B", "C"});
  QApplication::processEvents();
  ASSERT_EQ(breaks, (std::vector<std::string>{"events"})) << "the screen in view, made under the opening's bar";
  // B's screen made as the user chooses its tab, covered until it stands.
  Window->PCSelections->setCurrentIndex(1);
  QApplication::processEvents();
  ASSERT_EQ(breaks, (std::vector<std::string>{"events", "events"}));
  EXPECT_EQ(covered, (std::vector<bool>{false, true}));
  EXPECT_EQ(Window->findChild<QWidget*>(QStringLiteral("ScreenBeingMade")), nullptr) << "the cover went";
  EXPECT_NE(Window->BuiltFrameOfTab(1), nullptr);
  Window->ShowReport();
  QApplication::processEvents();
  EXPECT_EQ(breaks, (std::vector<std::string>{"events", "events", "events"}));
  EXPECT_EQ(covered, (std::vector<bool>{false, true, false})) << "made for the report out of view";
}

TEST_F(MainWindow, TheReportIsDrawnFromTheScreensMadeBeforeItMakesTheOthers) {
  std::vector<TNotingFrame*> made;
  OpenNotingPlant(made);
  ASSERT_EQ(made.size(), 1u) << "the screen in view";
  // How many screens were made each time the preview drew the report.
  std::vector<std::size_t> madeAtDrawing;
  TFrameReport& report = Window->Report();
  const QMetaObject::Connection drawing = QObject::connect(
      report.Preview(), &fp::TReportPreview::reportShown, &report, [&] { madeAtDrawing.push_back(made.size()); });
  Window->ShowReport();
  QObject::disconnect(drawing);
  ASSERT_GE(madeAtDrawing.size(), 2u);
  // The first pages are drawn from the leading screens ready for the report, before the last
  // screen is made (the preview draws nothing before it has a report).
  EXPECT_LT(madeAtDrawing.front(), 3u) << "the first pages come before the other screens are made: "
                                       << ::testing::PrintToString(madeAtDrawing);
  EXPECT_EQ(madeAtDrawing.back(), 3u);
  EXPECT_FALSE(Window->PanelProgress->isVisible());
  EXPECT_TRUE(Window->PanelReport->isVisible());
}

// A project holds many more selections than its report: the screens of those left out are made
// only once the user includes them in the report's list.
TEST_F(MainWindow, TheReportMakesTheScreensOfTheSelectionsItIncludesOnly) {
  // The selections whose screens were made, as they were made (a screen made only for the report
  // goes once the report has its bands).
  std::vector<std::string> made;
  RegisterSelectionFrame(TSelectionKind::skElectronicControl, [&made](TFrostplannerSelection& Selection, QWidget* Parent) {
    made.push_back(Selection.SelectionName());
    return new TNotingFrame(Parent);
  });
  Window->show();
  Open("Plant.fqprj", {"A", "B", "C", "D"});
  // The user left B and D out of the report.
  for (const int tab : {1, 3})
    Window->PCSelections->Sheet(tab)->Selection->ReportItems().Included = false;
  const auto madeNames = [&made] {
    std::vector<std::string> names = made;
    std::sort(names.begin(), names.end());
    return names;
  };
  ASSERT_EQ(madeNames(), (std::vector<std::string>{"D"})) << "the screen in view";

  Window->ShowReport();
  EXPECT_EQ(madeNames(), (std::vector<std::string>{"A", "C", "D"})) << "B is left out";
  TFrameReport& report = Window->Report();
  const std::vector<int> roots = report.ItemTree().Roots();
  ASSERT_EQ(roots.size(), 4u) << "every selection is listed";
  EXPECT_TRUE(report.ItemTree().Node(roots[1]).Waiting);
  EXPECT_FALSE(report.ItemTree().Node(roots[3]).Waiting) << "its screen was made before";
  EXPECT_EQ(report.VSTPreview()->topLevelItem(1)->checkState(0), Qt::Unchecked);

  report.VSTPreview()->topLevelItem(1)->setCheckState(0, Qt::Checked);
  QApplication::processEvents();
  EXPECT_EQ(madeNames(), (std::vector<std::string>{"A", "B", "C", "D"})) << "included, B's screen is made";
  ASSERT_EQ(report.ItemTree().Roots().size(), 4u);
  EXPECT_FALSE(report.ItemTree().Node(report.ItemTree().Roots()[1]).Waiting);
  EXPECT_EQ(report.VSTPreview()->topLevelItem(1)->checkState(0), Qt::Checked);
}

// "Select All" in a large project's report makes the screens of every selection left out, under
// the window's bar with "Cancel" beside it. Cancelled, the screens made so far stay made and their
// selections in the report; the others are left out, and the list says so.
TEST_F(MainWindow, TheMakingOfTheScreensForTheReportCanBeCancelled) {
  std::vector<std::string> made;
  QPointer<QPushButton> cancel;
  RegisterSelectionFrame(TSelectionKind::skElectronicControl, [&](TFrostplannerSelection& Selection, QWidget* Parent) {
    made.push_back(Selection.SelectionName());
    // The user cancels while the second screen for the report is being made.
    if (made.size() == 3) {
      cancel = Window->PanelProgress->findChild<QPushButton*>(QStringLiteral("BtnCancelProgress"));
      if (cancel != nullptr && cancel->isVisible())
        QTest::mouseClick(cancel, Qt::LeftButton);
    }
    return new TNotingFrame(Parent);
  });
  TFrameReport& report = ShowReportOfTheLastOfFive();
  ASSERT_EQ(made, std::vector<std::string>{"E"}) << "the screen in view only";

  report.SelectAll();
  ASSERT_NE(cancel, nullptr) << "no Cancel beside the bar while the screens were made";
  EXPECT_EQ(made, (std::vector<std::string>{"E", "A", "B"})) << "no screen made after the cancel";
  EXPECT_FALSE(cancel->isVisible());
  EXPECT_FALSE(Window->PanelProgress->isVisible());
  const std::vector<int> roots = report.ItemTree().Roots();
  ASSERT_EQ(roots.size(), 5u);
  const std::vector<Qt::CheckState> ticks{Qt::Checked, Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Checked};
  for (int tab = 0; tab < 5; ++tab) {
    SCOPED_TRACE(tab);
    EXPECT_EQ(report.VSTPreview()->topLevelItem(tab)->checkState(0), ticks[static_cast<std::size_t>(tab)]);
    EXPECT_EQ(Window->PCSelections->Sheet(tab)->Selection->ReportItems().Included, ticks[static_cast<std::size_t>(tab)] == Qt::Checked);
  }
  const auto* note = report.findChild<QLabel*>(QStringLiteral("LblLeftOut"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text().toStdString(),
            "2 selections are left out of the report (C, D). Tick their boxes in the list to add them.");
  // The screens made for the list went once they had listed their items: the report of what is in
  // makes those again, and no screen of a selection left out.
  report.UpdateReport(true);
  EXPECT_EQ(made, (std::vector<std::string>{"E", "A", "B", "A", "B"}));
}

// "Select All" lists the items of every selection left out without holding all their screens: each
// screen made for the list lists its items and goes before the next is made, its selection stays
// in the report with its items ticked, and the Update makes each again, one at a time, for its
// bands. Held all at once, the screens of a project of three hundred selections took most of a
// gigabyte.
TEST_F(MainWindow, SelectAllListsEverySelectionWithoutHoldingTheirScreens) {
  std::vector<std::string> made;
  int standing = 0;
  int mostStanding = 0;
  RegisterSelectionFrame(TSelectionKind::skElectronicControl, [&](TFrostplannerSelection& Selection, QWidget* Parent) {
    made.push_back(Selection.SelectionName());
    auto* frame = new TNotingFrame(Parent);
    mostStanding = std::max(mostStanding, ++standing);
    frame->Gone = [&standing](const TNotingFrame&) { --standing; };
    return frame;
  });
  TFrameReport& report = ShowReportOfTheLastOfFive();
  ASSERT_EQ(made, std::vector<std::string>{"E"}) << "the screen in view only";

  mostStanding = standing;
  report.SelectAll();
  EXPECT_EQ(made, (std::vector<std::string>{"E", "A", "B", "C", "D"}));
  EXPECT_EQ(mostStanding, 2) << "the screen in view and the one listing its items";
  EXPECT_EQ(standing, 1) << "the screen in view";
  const std::vector<int> roots = report.ItemTree().Roots();
  ASSERT_EQ(roots.size(), 5u);
  for (int tab = 0; tab < 5; ++tab) {
    SCOPED_TRACE(tab);
    EXPECT_FALSE(report.ItemTree().Node(roots[static_cast<std::size_t>(tab)]).Waiting);
    EXPECT_EQ(report.VSTPreview()->topLevelItem(tab)->checkState(0), Qt::Checked);
    EXPECT_TRUE(Window->PCSelections->Sheet(tab)->Selection->ReportItems().Included);
  }

  made.clear();
  mostStanding = standing;
  report.UpdateReport(true);
  EXPECT_EQ(made, (std::vector<std::string>{"A", "B", "C", "D"})) << "each made again for its bands";
  EXPECT_EQ(mostStanding, 2) << "one screen at a time beside the one in view";
  EXPECT_EQ(standing, 1);
}

// A screen made only so that the report could take its bands goes once the report has them: the
// tab waits as after the opening and makes its screen again when the user shows it, the report's
// list keeps the selection's items, and the project is unchanged. A screen the user has seen stays.
TEST_F(MainWindow, AScreenMadeOnlyForTheReportIsGivenBackOnceTheReportHasItsBands) {
  std::vector<std::string> made;
  RegisterSelectionFrame(TSelectionKind::skElectronicControl, [&made](TFrostplannerSelection& Selection, QWidget* Parent) {
    made.push_back(Selection.SelectionName());
    return new TNotingFrame(Parent);
  });
  Window->show();
  Open("Plant.fqprj", {"A", "B", "C"});
  ASSERT_EQ(made, std::vector<std::string>{"C"});
  const auto madeScreens = [this] {
    std::vector<bool> screens;
    for (int tab = 0; tab < Window->SelectionTabCount(); ++tab)
      screens.push_back(Window->BuiltFrameOfTab(tab) != nullptr);
    return screens;
  };

  Window->ShowReport();
  EXPECT_EQ(made, (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(madeScreens(), (std::vector<bool>{false, false, true})) << "C is the tab the user saw";
  EXPECT_TRUE(Window->PCSelections->Sheet(0)->GivenBack());
  TFrameReport& report = Window->Report();
  const std::vector<int> roots = report.ItemTree().Roots();
  ASSERT_EQ(roots.size(), 3u);
  for (const int root : roots)
    EXPECT_FALSE(report.ItemTree().Node(root).Waiting) << "listed as its screen listed it";
  EXPECT_FALSE(Window->Presenter().Modified());
  EXPECT_FALSE(Window->Presenter().ProjectChanged());

  // Shown, A makes its screen again and keeps it; B, still unseen, goes again after the next report.
  Window->ActionFileSelections->trigger();
  Window->PCSelections->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_EQ(made, (std::vector<std::string>{"C", "A", "B", "A"}));
  Window->ShowReport();
  EXPECT_EQ(made, (std::vector<std::string>{"C", "A", "B", "A", "B"}));
  EXPECT_EQ(madeScreens(), (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(Window->Presenter().ProjectChanged());
}

// The views that make or recalculate the screens out of view (a preference set leaves line pages
// without products, each of which says so): the view shows none of their messages; each tab tells
// its own once, when the user shows it.
struct TViewMakingScreens {
  const char* Name;
  QAction* TFFrostplanner::*View;
  // The screens out of view were made before and wait to be recalculated for other preferences,
  // or still wait to be made.
  bool Recalculated;
  // The view gives back the screens it made only for itself once it has read them (the report):
  // each is made again, and tells what its making finds, when its tab is shown.
  bool GivesBack;
};
void PrintTo(const TViewMakingScreens& Case, std::ostream* Out) { *Out << Case.Name; }

class MainWindowViewMessages : public MainWindow, public ::testing::WithParamInterface<TViewMakingScreens> {};

// Screens that tell the user each time they calculate or show their selection.
void RegisterTellingFrames() {
  RegisterSelectionFrame(TSelectionKind::skElectronicControl, [](TFrostplannerSelection&, QWidget* Parent) {
    auto* frame = new TNotingFrame(Parent);
    frame->Calculated = [](const TNotingFrame& Frame, const std::string& How) {
      UserInteraction().Notify(TMessageKind::mkInformation, "Information",
                               Frame.Selection()->SelectionName() + " " + How + ": no products");
    };
    return frame;
  });
}

TEST_P(MainWindowViewMessages, TheViewTellsNothingOfTheScreensItMakesEachTabTellsItsOwnWhenShown) {
  const TViewMakingScreens& c = GetParam();
  RegisterTellingFrames();
  Window->show();
  Open("Plant.fqprj", {"A", "B", "C"});
  if (c.Recalculated) {
    ASSERT_NE(Window->FrameOfTab(0), nullptr);
    ASSERT_NE(Window->FrameOfTab(1), nullptr);
    Window->RefreshAllSelections();
  }
  const std::string how = c.Recalculated && !c.GivesBack ? " recalculated: no products" : " made: no products";
  const std::size_t before = Folder.User->Messages.size();

  (Window.get()->*c.View)->trigger();
  EXPECT_EQ(Folder.User->Messages.size(), before) << "the view spoke for the screens out of view: "
                                                   << Folder.User->Messages.back().Text;
  // Read without making it again.
  ASSERT_TRUE(c.GivesBack ? Window->PCSelections->Sheet(1)->GivenBack() : Window->BuiltFrameOfTab(1) != nullptr)
      << "the view made or recalculated B";

  Window->ActionFileSelections->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Folder.User->Messages.size(), before) << "C in view had nothing to tell";
  std::vector<std::string> told;
  for (const int tab : {1, 0, 1}) {
    Window->PCSelections->setCurrentIndex(tab);
    QApplication::processEvents();
    for (std::size_t i = before + told.size(); i < Folder.User->Messages.size(); ++i)
      told.push_back(Folder.User->Messages[i].Text);
  }
  EXPECT_EQ(told, (std::vector<std::string>{"B" + how, "A" + how})) << "each once, as its tab is first shown";
}

INSTANTIATE_TEST_SUITE_P(
    Views, MainWindowViewMessages,
    ::testing::Values(TViewMakingScreens{"ReportMakes", &TFFrostplanner::ActionFileReport, false, true},
                      TViewMakingScreens{"ReportRecalculates", &TFFrostplanner::ActionFileReport, true, true},
                      TViewMakingScreens{"BillOfMaterialsMakes", &TFFrostplanner::ActionFileBOM, false, false},
                      TViewMakingScreens{"BillOfMaterialsRecalculates", &TFFrostplanner::ActionFileBOM, true, false}),
    [](const ::testing::TestParamInfo<TViewMakingScreens>& Info) { return std::string(Info.param.Name); });

// A tab recalculated out of view for a save keeps its message; redisplayed in other units for the
// bill of materials before it is shown, it tells that message and the redisplay's as one.
TEST_F(MainWindow, AMessageKeptOutOfViewIsToldWithWhatTheViewAddsOnceTheTabIsShown) {
  RegisterTellingFrames();
  Window->show();
  Open("Plant.fqprj", {"A", "B"});
  ASSERT_NE(Window->FrameOfTab(0), nullptr);
  Window->RefreshAllSelections();
  Window->RecalculateOutdatedPages();
  Window->RefreshAllUnits();
  const std::size_t before = Folder.User->Messages.size();

  Window->ActionFileBOM->trigger();
  Window->ActionFileSelections->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Folder.User->Messages.size(), before) << "told out of view: " << Folder.User->Messages.back().Text;
  Window->PCSelections->setCurrentIndex(0);
  QApplication::processEvents();
  ASSERT_EQ(Folder.User->Messages.size(), before + 1);
  EXPECT_EQ(Folder.User->Messages.back().Text, "A recalculated: no products\n\nA redisplayed: no products");
}

// Under the program's look a tile on the New page shows its name in the link colour and the
// line below it in a light grey, as the recent projects have always looked.
TEST_F(MainWindow, ARecentTileShowsItsNameInTheLinkColourAndItsLineInGrey) {
  TQtStyleManager styles(*qApp);
  const std::string before = styles.ActiveStyleName();
  ASSERT_TRUE(styles.TrySetStyle(std::string(ProgramStyleName), false));
  test::WriteControlsProject(File("Cold store.fqprj"), {"Freezer"});
  Window->Presenter().ReopenMenu().AddReopenItem(File("Cold store.fqprj"), false);
  Window->show();
  QApplication::processEvents();
  const std::vector<TFrameRecent*> tiles = Window->PanelAdd->RecentProjectTiles();
  ASSERT_EQ(tiles.size(), 1u);
  const QImage name = tiles[0]->LblFileName->grab().toImage();
  bool inLink = false;
  for (int y = 0; y < name.height(); ++y)
    for (int x = 0; x < name.width(); ++x)
      inLink = inLink || name.pixelColor(x, y) == QApplication::palette().color(QPalette::Link);
  EXPECT_TRUE(inLink) << "the name in the link colour";
  auto* line = tiles[0]->findChild<QFrame*>(QStringLiteral("BottomLine"));
  ASSERT_NE(line, nullptr);
  const QImage drawn = line->grab().toImage();
  EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).name().toStdString(), "#c9d1da");
  EXPECT_TRUE(styles.TrySetStyle(before, false));
}

TEST_F(MainWindow, TheRecentTilesShowTheProjectsThatExistAndReopenOnAClick) {
  test::WriteControlsProject(File("Cold store.fqprj"), {"Freezer"});
  test::WriteControlsProject(File("Chiller.fqprj"), {"Pump"});
  TReopenMenu& recent = Window->Presenter().ReopenMenu();
  for (const char* name : {"Cold store.fqprj", "Gone.fqprj", "Chiller.fqprj"})
    recent.AddReopenItem(File(name), false);
  Window->show();
  QApplication::processEvents();
  const std::vector<TFrameRecent*> tiles = Window->PanelAdd->RecentProjectTiles();
  ASSERT_EQ(tiles.size(), 2u) << "a missing file gets no tile";
  EXPECT_EQ(tiles[0]->LblFileName->FullText(), QStringLiteral("Chiller"));
  EXPECT_EQ(tiles[1]->LblFileName->FullText(), QStringLiteral("Cold store"));
  EXPECT_FALSE(tiles[0]->LblDate->text().isEmpty());
  EXPECT_EQ(recent.Count(), 3) << "and stays in the list";

  Folder.User->Choices = {1}; // the question before the open project goes: No
  QTest::mouseClick(tiles[1]->LblFileName, Qt::LeftButton, {}, QPoint(2, 2));
  QApplication::processEvents();
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"Freezer", "New"}));
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Frostplanner2 - Cold store.fqprj"));
  QApplication::processEvents();
  ASSERT_EQ(Window->PanelAdd->RecentProjectTiles().size(), 2u);
  EXPECT_EQ(Window->PanelAdd->RecentProjectTiles()[0]->FileName(), File("Cold store.fqprj")) << "the reopened project comes first";
}

// A large project's screens take seconds to free: the window in view shows the bar and runs its
// events between the screens, frees them from the last tab down and makes no waiting screen
// only to free it.
TEST_F(MainWindow, AProjectClosedFreesItsScreensUnderTheProgressBarWithTheWindowAnswering) {
  std::vector<TNotingFrame*> made;
  OpenNotingPlant(made);
  ASSERT_EQ(made.size(), 1u) << "the screen in view";
  Window->PCSelections->setCurrentIndex(1);
  ASSERT_EQ(made.size(), 2u) << "A waits to be made";
  std::vector<std::string> gone;
  std::vector<QString> progress;
  for (TNotingFrame* frame : made)
    frame->Gone = [&](const TNotingFrame& Frame) {
      gone.push_back(Frame.Selection()->SelectionName());
      progress.push_back(Window->PanelProgress->isVisible() ? Window->LblProgress->text() : QString());
    };
  std::size_t goneWhenEventsRan = 99;
  QTimer::singleShot(0, Window.get(), [&] { goneWhenEventsRan = gone.size(); });
  Window->Presenter().FileNew();
  EXPECT_EQ(made.size(), 2u) << "no screen made to be freed";
  EXPECT_EQ(gone, (std::vector<std::string>{"C", "B"}));
  const QString closing = QStringLiteral("Closing selections...");
  EXPECT_EQ(progress, (std::vector<QString>{closing, closing}));
  EXPECT_LT(goneWhenEventsRan, 2u) << "the window ran its events before the last screen went";
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"New"}));
  EXPECT_FALSE(Window->PanelProgress->isVisible());
}

// What a closed project freed goes back to the system: from a window in view a step at a time
// once the close has let the window run its events, from a window out of view (being destroyed)
// at once.
TEST_F(MainWindow, AClosedProjectsFreedMemoryGoesBackBetweenTheWindowsEvents) {
  std::vector<TNotingFrame*> made;
  OpenNotingPlant(made);
  Window->Presenter().FileNew();
  EXPECT_TRUE(Window->GivingBackFreedMemory()) << "the close waited for the memory to go back";
  // The pages go on the return's own thread: the window's events run while it drops them.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Window->GivingBackFreedMemory(); }, 60000))
      << "the memory never went back";

  Open("Plant.fqprj", {"A", "B", "C"});
  Window->Presenter().FileNew();
  ASSERT_TRUE(Window->GivingBackFreedMemory());
  Window->hide();
  Open("Plant.fqprj", {"A", "B", "C"});
  Window->Presenter().FileNew();
  EXPECT_FALSE(Window->GivingBackFreedMemory()) << "a window out of view gives back at once";
}

// A hundred selections take longer to read and to give their tabs than the window may stand
// still: on a clock that moves 20 ms each time it is read, the window runs its events while the
// file's selections are read (no tab yet, no bar) and while their tabs are added under the bar.
TEST_F(MainWindow, AProjectOpensASliceOfSelectionsAtATimeWithTheWindowAnswering) {
  RegisterSelectionFrame(TSelectionKind::skElectronicControl,
                         [](TFrostplannerSelection&, QWidget* Parent) { return new TNotingFrame(Parent); });
  std::chrono::steady_clock::time_point now;
  Window->SliceClock = [&now] { return now += std::chrono::milliseconds(20); };
  int whileRead = 0;
  std::vector<int> tabsWhileAdded;
  Window->RunEventsBetweenSlices = [&] {
    if (Window->PanelProgress->isHidden() && Window->SelectionTabCount() == 0)
      ++whileRead;
    else if (!Window->PanelProgress->isHidden() && Window->SelectionTabCount() < 6)
      tabsWhileAdded.push_back(Window->SelectionTabCount());
  };
  Window->show();
  Open("Plant.fqprj", {"A", "B", "C", "D", "E", "F"});
  ASSERT_EQ(Window->SelectionTabCount(), 6);
  EXPECT_GE(whileRead, 2) << "six selections read, a slice ending after every second one";
  EXPECT_GE(tabsWhileAdded.size(), 2u) << "six tabs added";
  EXPECT_TRUE(std::is_sorted(tabsWhileAdded.begin(), tabsWhileAdded.end()));
}

// The end of an open makes the screen of the tab in view, lays the tabs out and paints them for the
// first time, and then keeps what the project holds for the save question: each a good part of
// what the window may stand still in a large project. On a clock that never moves, so that no
// slice ends by itself, the window still runs its events once the screen in view is made (the tabs
// still hidden under the bar) and once the tabs show.
TEST_F(MainWindow, TheEndOfAnOpenLetsTheWindowAnswerBetweenItsPieces) {
  std::vector<TNotingFrame*> made;
  RegisterSelectionFrame(TSelectionKind::skElectronicControl, [&made](TFrostplannerSelection&, QWidget* Parent) {
    made.push_back(new TNotingFrame(Parent));
    return made.back();
  });
  Window->SliceClock = [] { return std::chrono::steady_clock::time_point(); };
  struct TBreak {
    bool TabsShown;
    bool BarShown;
    std::size_t ScreensMade;
    bool operator==(const TBreak&) const = default;
  };
  std::vector<TBreak> breaks;
  Window->RunEventsBetweenSlices = [&] {
    if (Window->SelectionTabCount() == 3)
      breaks.push_back({Window->PCSelections->isVisible(), Window->PanelProgress->isVisible(), made.size()});
  };
  Window->show();
  Open("Plant.fqprj", {"A", "B", "C"});
  ASSERT_EQ(made.size(), 1u) << "the screen in view alone is made";
  EXPECT_EQ(breaks, (std::vector<TBreak>{{false, true, 1}, {true, false, 1}}));
}

// The report screen holds the laid-out pages of the project it reported and the preview's drawings
// of them: a project closed, by File > New or by opening another, takes the screen with it, and
// the next report is made anew for the project then open.
TEST_F(MainWindow, AClosedProjectTakesItsReportScreenWithIt) {
  std::vector<TNotingFrame*> made;
  OpenNotingPlant(made);
  Window->ActionFileReport->trigger();
  QPointer<TFrameReport> report = Window->MadeReport();
  ASSERT_FALSE(report.isNull());
  ASSERT_FALSE(report->Prepared().Pages.empty());

  Open("Store.fqprj", {"D"});
  EXPECT_TRUE(report.isNull()) << "opening another project";
  EXPECT_EQ(Window->MadeReport(), nullptr);
  Window->ActionFileReport->trigger();
  report = Window->MadeReport();
  ASSERT_FALSE(report.isNull());
  EXPECT_EQ(report->VSTPreview()->topLevelItemCount(), 1) << "the project open now";

  Window->Presenter().FileNew();
  EXPECT_TRUE(report.isNull()) << "File > New";
  EXPECT_EQ(Window->MadeReport(), nullptr);
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"New"}));
}

// Calls Seen with each event of one type that reaches the object it watches.
class TEventWatch final : public QObject {
public:
  TEventWatch(QObject& Watched, QEvent::Type Type, std::function<void()> Seen) : FType(Type), FSeen(std::move(Seen)) {
    Watched.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == FType)
      FSeen();
    return false;
  }

private:
  QEvent::Type FType;
  std::function<void()> FSeen;
};

// A closed project's report screen goes before the New page takes its place: laid out again for
// the New page, a large report's item tree measured each of its items once more just before the
// screen went.
TEST_F(MainWindow, AClosedProjectsReportScreenGoesBeforeTheNewPageShows) {
  std::vector<TNotingFrame*> made;
  OpenNotingPlant(made);
  Window->ActionFileReport->trigger();
  QApplication::processEvents();
  QPointer<TFrameReport> report = Window->MadeReport();
  ASSERT_FALSE(report.isNull());
  ASSERT_TRUE(report->isVisible());
  std::vector<bool> reportMadeWhenShown;
  TEventWatch shown(*Window->PanelAdd, QEvent::Show,
                    [&] { reportMadeWhenShown.push_back(Window->MadeReport() != nullptr); });
  Window->Presenter().FileNew();
  QApplication::processEvents();
  EXPECT_TRUE(report.isNull());
  EXPECT_EQ(reportMadeWhenShown, std::vector<bool>{false});
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"New"}));
  EXPECT_TRUE(Window->PanelAdd->isVisible());
}

// What a closing project freed is sorted into the allocator's bins a step at a time before the New
// page shows, the window answering between the steps with nothing of the project left in view (no
// tab, no report screen); a window closed meanwhile (the program ending) takes no further step, and
// the close still ends.
TEST_F(MainWindow, WhatAClosingProjectFreedIsSortedInStepsBeforeTheNewPageShows) {
  struct TCase {
    const char* Name;
    int StepsWithMore;   // the steps after which more is left to sort
    int HiddenAtBreak;   // the break at which the window is closed, 0: none
    int StepsTaken;
    int Breaks;
  };
  for (const TCase& c :
       {TCase{"sorted in four steps", 3, 0, 4, 3}, TCase{"the window closed at the second break", 5, 2, 2, 2}}) {
    SCOPED_TRACE(c.Name);
    std::vector<TNotingFrame*> made;
    OpenNotingPlant(made);
    Window->ActionFileReport->trigger();
    ASSERT_NE(Window->MadeReport(), nullptr);
    QApplication::processEvents();
    int steps = 0;
    Window->SortFreedBlocksStep = [&] { return ++steps <= c.StepsWithMore; };
    struct TBreak {
      int Steps;
      int Tabs;
      bool ReportMade;
      bool NewPageShown;
      bool operator==(const TBreak&) const = default;
    };
    std::vector<TBreak> sortingBreaks;
    Window->RunEventsBetweenSlices = [&] {
      if (steps == 0)
        return;
      sortingBreaks.push_back({steps, Window->SelectionTabCount(), Window->MadeReport() != nullptr,
                               Window->PanelAdd->isVisible()});
      if (static_cast<int>(sortingBreaks.size()) == c.HiddenAtBreak)
        Window->hide();
    };
    Window->Presenter().FileNew();
    EXPECT_EQ(steps, c.StepsTaken);
    std::vector<TBreak> expected;
    for (int i = 1; i <= c.Breaks; ++i)
      expected.push_back({i, 0, false, false});
    EXPECT_EQ(sortingBreaks, expected);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"New"}));
    EXPECT_EQ(Window->Project().SelectionCount(), 0);
    EXPECT_EQ(Window->MadeReport(), nullptr);
    Window->SortFreedBlocksStep = nullptr;
    Window->RunEventsBetweenSlices = nullptr;
  }
}

// An object of a report page that tells the thread it was freed on.
class TFreedOnThread final : public TReportObject {
public:
  explicit TFreedOnThread(std::vector<std::thread::id>& Threads) : FThreads(&Threads) {}
  ~TFreedOnThread() override { FThreads->push_back(std::this_thread::get_id()); }
  std::unique_ptr<TReportObject> Clone() const override { return std::make_unique<TFreedOnThread>(*FThreads); }

private:
  std::vector<std::thread::id>* FThreads;
};

// The pages of a large report take a tenth of a second and more to free: a window in view frees
// those of a closed project on the program's worker and gives the project's memory back once they
// are freed; a window that goes in the meantime (the program ends) frees them before it has gone.
TEST_F(MainWindow, AClosedProjectsReportPagesAreFreedOnTheWorker) {
  for (const bool exitAtOnce : {false, true}) {
    SCOPED_TRACE(exitAtOnce ? "the window goes at once" : "the window stays");
    std::vector<TNotingFrame*> made;
    OpenNotingPlant(made);
    Window->ActionFileReport->trigger();
    ASSERT_NE(Window->MadeReport(), nullptr);
    std::vector<std::thread::id> freedOn;
    TPreparedReport report;
    report.Pages.emplace_back().Objects.push_back(std::make_unique<TFreedOnThread>(freedOn));
    Window->MadeReport()->Preview()->SetReport(std::move(report));
    ProgramWorkerFree().Wait();
    Window->Presenter().FileNew();
    EXPECT_EQ(Window->MadeReport(), nullptr);
    EXPECT_TRUE(Window->GivingBackFreedMemory()) << "the memory went back before the pages were freed";
    if (exitAtOnce) {
      Window.reset();
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !Window->GivingBackFreedMemory(); }, 60000))
          << "the memory never went back";
    }
    ASSERT_EQ(freedOn.size(), 1u) << "the pages are freed once";
    EXPECT_NE(freedOn[0], std::this_thread::get_id()) << "freed on the window's thread";
  }
}

// A project of six unchanged selections closed by File > New on a clock that moves 20 ms each
// time it is read, so that a 40 ms slice ends after every second piece of work: each time the
// window ran its events, the tabs left and the bar's value (-1 while the bar is hidden).
class MainWindowClose : public MainWindow {
protected:
  std::vector<std::pair<int, int>> BreaksOfAClose(std::chrono::milliseconds ClockStep = std::chrono::milliseconds(20),
                                                 const std::vector<std::string>& Selections = {"A", "B", "C", "D",
                                                                                               "E", "F"}) {
    std::chrono::steady_clock::time_point now;
    Window->SliceClock = [&now, ClockStep] { return now += ClockStep; };
    std::vector<std::pair<int, int>> breaks;
    Window->RunEventsBetweenSlices = [&] {
      breaks.emplace_back(Window->SelectionTabCount(),
                          Window->PanelProgress->isHidden() ? -1 : Window->PBLoadProgress->value());
    };
    Window->show();
    Open("Plant.fqprj", Selections);
    QApplication::processEvents();
    now = {};
    breaks.clear();
    Window->Presenter().FileNew();
    EXPECT_EQ(Window->SelectionTabCount(), 0);
    return breaks;
  }
  static std::vector<std::pair<int, int>> Where(const std::vector<std::pair<int, int>>& Breaks, bool BarShown) {
    std::vector<std::pair<int, int>> picked;
    for (const auto& b : Breaks)
      if ((b.second >= 0) == BarShown)
        picked.push_back(b);
    return picked;
  }
};

// Freed one at a time with the bar moved and the window painted after each, small pages cost
// less than the painting (on a heap full of what the pages left): the pages go a slice at a
// time, the bar moving at each break.
TEST_F(MainWindowClose, ThePagesGoASliceAtATimeWithTheBarMovedAtEachBreak) {
  const std::vector<std::pair<int, int>> breaks = BreaksOfAClose();
  ASSERT_GE(breaks.size(), 3u);
  EXPECT_EQ((std::vector<std::pair<int, int>>(breaks.end() - 3, breaks.end())),
            (std::vector<std::pair<int, int>>{{4, 2}, {2, 4}, {0, 6}}));
}

// What follows the last page (the project's selections freed, the New page laid out, the report
// screen) would add its time to the last slice's: on a clock that never moves, so that no slice
// ends, the window still runs its events once the last page has gone.
TEST_F(MainWindowClose, TheWindowAnswersOnceTheLastPageHasGone) {
  const std::vector<std::pair<int, int>> breaks = Where(BreaksOfAClose(std::chrono::milliseconds(0)), true);
  ASSERT_FALSE(breaks.empty());
  EXPECT_EQ(breaks.back(), std::make_pair(0, 6));
}

// Hiding three hundred tabs and making the first of them the active one take some 40-50 ms each:
// added to the save question's last slice or to the first slice of pages, they held the window
// for more than a tenth of a second. On a clock that never moves, so that no slice ends by
// itself, the window runs its events under the bar once the tabs are hidden (the active tab still
// the user's) and once the first tab is active, before any page goes.
TEST_F(MainWindowClose, TheWindowAnswersOnceTheTabsAreHiddenAndOnceTheFirstIsActive) {
  Window->RunEventsBetweenSlices = nullptr;
  Window->SliceClock = [] { return std::chrono::steady_clock::time_point(); };
  // The selection tabs left, whether the tabs and the bar are shown, and the active tab's index
  // (the New page's once the selections have gone).
  struct TBreak {
    int Tabs;
    bool TabsShown;
    bool BarShown;
    int Active;
    bool operator==(const TBreak&) const = default;
  };
  std::vector<TBreak> breaks;
  Window->show();
  Open("Plant.fqprj", {"A", "B", "C", "D"});
  Window->PCSelections->setCurrentIndex(2);
  QApplication::processEvents();
  Window->RunEventsBetweenSlices = [&] {
    breaks.push_back({Window->SelectionTabCount(), Window->PCSelections->isVisible(),
                      Window->PanelProgress->isVisible(), Window->PCSelections->currentIndex()});
  };
  Window->Presenter().FileNew();
  EXPECT_EQ(breaks, (std::vector<TBreak>{{4, false, true, 2}, {4, false, true, 0}, {0, false, true, 0}}));
}

// What follows the save question's last selection (the comparison, the close's first pieces)
// would add its time to the last slice's: work long enough to show the bar answers once more
// after its last selection (five selections, a slice ending after every second one).
TEST_F(MainWindowClose, TheSaveQuestionAnswersOnceItsLastSelectionIsTaken) {
  const std::vector<std::pair<int, int>> breaks =
      BreaksOfAClose(std::chrono::milliseconds(20), {"A", "B", "C", "D", "E"});
  ASSERT_GE(breaks.size(), 3u);
  EXPECT_EQ((std::vector<std::pair<int, int>>(breaks.begin(), breaks.begin() + 3)),
            (std::vector<std::pair<int, int>>{{5, 2}, {5, 4}, {5, 5}}));
}

// The save question compares what a save would write with the file: a hundred selections take
// longer to write than the window may stand still, so they are written a slice at a time too,
// before any page goes, under the bar (whose "Cancel" stops the close there).
TEST_F(MainWindowClose, TheSaveQuestionWritesTheSelectionsASliceAtATime) {
  const std::vector<std::pair<int, int>> breaks = BreaksOfAClose();
  EXPECT_EQ(Where(breaks, false), (std::vector<std::pair<int, int>>{})) << "every break under the bar";
  ASSERT_GE(breaks.size(), 3u);
  EXPECT_EQ((std::vector<std::pair<int, int>>(breaks.begin(), breaks.begin() + 3)),
            (std::vector<std::pair<int, int>>{{6, 2}, {6, 4}, {6, 6}}));
}

// A save of a large project takes the selections a slice at a time under the bar with "Cancel"
// (on a clock that moves 20 ms each time it is read, a break after every second selection). A
// click on "Cancel" writes nothing; a close of the window asked meanwhile (the window manager's,
// which the window takes between the slices) waits until the save has written the file.
TEST_F(MainWindowClose, ASaveShowsItsBarCanBeCancelledAndACloseMeanwhileWaitsForIt) {
  std::chrono::steady_clock::time_point now;
  Window->SliceClock = [&now] { return now += std::chrono::milliseconds(20); };
  Window->show();
  Open("Plant.fqprj", {"A", "B", "C", "D", "E", "F"});
  QApplication::processEvents();
  Window->SetProjectInfo("Plant 2", "", "");
  const std::string before = test::ReadFileBytes(File("Plant.fqprj"));
  std::vector<int> bar;
  Window->RunEventsBetweenSlices = [&] {
    bar.push_back(Window->PanelProgress->isHidden() ? -1 : Window->PBLoadProgress->value());
    EXPECT_EQ(Window->LblProgress->text().toStdString(), fp::tr("Saving project..."));
    Window->PanelProgress->BtnCancel->click();
  };
  Window->Presenter().FileSave();
  EXPECT_EQ(bar, std::vector<int>{2}) << "cancelled at the first break";
  EXPECT_TRUE(test::ReadFileBytes(File("Plant.fqprj")) == before) << "a cancelled save writes nothing";
  EXPECT_TRUE(Window->PanelProgress->isHidden());
  EXPECT_TRUE(Folder.User->Messages.empty()) << "a cancel is no fault";

  bar.clear();
  bool closeAsked = false;
  Window->RunEventsBetweenSlices = [&] {
    bar.push_back(Window->PBLoadProgress->value());
    if (!std::exchange(closeAsked, true)) {
      EXPECT_FALSE(Window->close()) << "the window stays until the save has ended";
    }
  };
  Window->Presenter().FileSave();
  EXPECT_EQ(bar, (std::vector<int>{2, 4, 6}));
  TFrostplannerProject saved;
  saved.LoadFromFile(File("Plant.fqprj"));
  EXPECT_EQ(saved.Projectname, "Plant 2") << "the save went on";
  EXPECT_TRUE(Window->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Window->isVisible(); }, 5000)) << "the close came after the save";
}

TEST_F(MainWindow, CancelAtTheCloseQuestionKeepsTheWindow) {
  Window->show();
  Open("Plant.fqprj", {"A"});
  // The user names the project: something to save.
  Window->SetProjectInfo("Plant 2", "", "");
  Folder.User->Choices = {2};
  EXPECT_FALSE(Window->close());
  EXPECT_TRUE(Window->isVisible());
  Folder.User->Choices = {1};
  EXPECT_TRUE(Window->close());
}


// A command that closes the project, asked while the report's Update runs: the Update reads the
// project's screens between its slices, while the window runs its events.
class MainWindowClosingDuringUpdate;
struct TClosingDuringUpdate {
  const char* Name;
  // Asks the command from within the Update's slices.
  std::function<void(MainWindowClosingDuringUpdate&)> Ask;
  // The command has done its work.
  std::function<bool(MainWindowClosingDuringUpdate&)> Done;
  // The project was changed, so that the close asks whether to save it.
  bool Changed;
};
void PrintTo(const TClosingDuringUpdate& Case, std::ostream* Out) { *Out << Case.Name; }

class MainWindowClosingDuringUpdate : public MainWindow, public ::testing::WithParamInterface<TClosingDuringUpdate> {
public:
  using MainWindow::File;
  using MainWindow::Folder;
  using MainWindow::Tabs;
  using MainWindow::Window;
};

// The Update stops at its next break, what the report shows stays until then, and the command
// runs once the Update has ended: nothing of the closed project is read after it was freed.
TEST_P(MainWindowClosingDuringUpdate, TheUpdateStopsAndTheCommandRunsOnceItHasEnded) {
  const TClosingDuringUpdate& c = GetParam();
  std::vector<TNotingFrame*> made;
  OpenNotingPlant(made);
  if (c.Changed)
    Window->SetProjectInfo("Plant 2", "", "");
  Window->ShowReport();
  const QPointer<TFrameReport> report = Window->MadeReport();
  ASSERT_FALSE(report.isNull());
  report->SelectAll();
  std::chrono::steady_clock::time_point now;
  report->SliceClock = [&now] { return now += std::chrono::seconds(1); };
  int breaks = 0;
  bool reportStood = false;
  report->RunEventsBetweenSlices = [&] {
    if (++breaks > 1)
      return;
    c.Ask(*this);
    reportStood = !report.isNull() && report->ReportLock();
  };
  const std::size_t toldBefore = Folder.User->Messages.size();
  Folder.User->Choices = {1};
  report->UpdateClicked();
  EXPECT_TRUE(reportStood) << "the report being made was freed under it";
  EXPECT_EQ(breaks, 1) << "the Update went on after the command";
  EXPECT_FALSE(c.Done(*this)) << "the command ran before the Update had ended";
  QApplication::processEvents();
  EXPECT_TRUE(c.Done(*this)) << "the command was lost";
  EXPECT_EQ(Folder.User->Messages.size() - toldBefore, c.Changed ? 1u : 0u) << "the save question, once if any";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MainWindowClosingDuringUpdate,
    ::testing::Values(
        TClosingDuringUpdate{"FileNew", [](MainWindowClosingDuringUpdate& T) { T.Window->ActionFileNew->trigger(); },
                             [](MainWindowClosingDuringUpdate& T) {
                               return T.Window->MadeReport() == nullptr && T.Tabs() == std::vector<std::string>{"New"};
                             },
                             false},
        TClosingDuringUpdate{"FileOpen",
                             [](MainWindowClosingDuringUpdate& T) {
                               test::WriteControlsProject(T.File("Store.fqprj"), {"D"});
                               T.Folder.Dialogs.Opens.push_back(T.File("Store.fqprj"));
                               T.Window->ActionFileOpen->trigger();
                             },
                             [](MainWindowClosingDuringUpdate& T) {
                               return T.Window->MadeReport() == nullptr && T.Window->SelectionTabCount() == 1 &&
                                      T.Window->TabCaption(0) == "D";
                             },
                             false},
        TClosingDuringUpdate{"Exit", [](MainWindowClosingDuringUpdate& T) { T.Window->ActionFileExit->trigger(); },
                             [](MainWindowClosingDuringUpdate& T) { return !T.Window->isVisible(); }, false},
        TClosingDuringUpdate{"WindowClosedWithAChange", [](MainWindowClosingDuringUpdate& T) { T.Window->close(); },
                             [](MainWindowClosingDuringUpdate& T) { return !T.Window->isVisible(); }, true}),
    [](const ::testing::TestParamInfo<TClosingDuringUpdate>& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace fp
