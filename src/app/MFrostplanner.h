#pragma once
// The program's main window: the open project's selections as tabs, the last tab "New" with the
// new-selection page, the report and the bill of materials as two further views, the File
// commands and the recent projects. The window lays out, forwards the user's actions and shows;
// what happens to the project is the presenter's (CFrostplannerPresenter.h).
//
// The window's work is kept in one source file per area: MFrostplanner.cpp (tabs, views, file
// commands, recent tiles), MFrostplannerMenus.cpp (the menu commands beyond the File menu),
// MFrostplannerNewPage.cpp (the product pages of the New tab). The cold-room workflow, the
// evaporator-station workflow, the update check with its notice and the Tools menu's overviews
// are controllers of their own, owned by the window (CColdRoomController.h,
// CEvapStationController.h, CUpdateController.h, COverviewController.h); they know the window
// only through what it gives them.

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CColdRoomController.h"
#include "app/CEvapStationController.h"
#include "app/CFrostplannerPresenter.h"
#include "app/COverviewController.h"
#include "app/CUpdateController.h"
#include "app/DAutomaticUpdates.h"
#include "app/CNewSelectionPresenter.h"
#include "app/DChangeStyle.h"
#include "app/DOpCondInfo.h"
#include "app/FMenuBarButtons.h"
#include "app/UMenuCommands.h"
#include "app/UMainWindowRules.h"
#include "app/UProcessMemory.h"
#include "ui/foundation/CSelectionFrame.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UProgressPanel.h"

class QActionGroup;
class QDialog;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace fp {

class IFileDialogs;
class IShellSession;
class TNewSelectionProducts;
class TSessionPreferences;
class TUnitController;
class TUnitConvSetList;
class TDatabaseVersionList;
class TFrameRecent;
class TFrameReport;
class TDetailedSpeedButton;
class TProgramInfoPanel;
class TReopenMenuView;

// ---------------------------------------------------------------------------------------------
// The project tabs

// The tab strip of the project tabs: the last tab ("New") cannot be dragged and no tab is dragged
// past it; a right click on another tab makes it active without a popup.
class TProjectTabBar : public QTabBar {
  Q_OBJECT
public:
  explicit TProjectTabBar(QWidget* Parent = nullptr);

  // While the tabs of an opening project are added to the hidden bar, none is measured: the bar
  // lays out every tab at each insert, which cost a project of a hundred selections a good part
  // of its opening. MeasureTabs measures them all once, as after a change of the font; showing
  // the bar does so too.
  void HoldMeasuring();
  void MeasureTabs();
  bool MeasuringHeld() const { return FMeasuringHeld; }
  // The close mark stands on the active tab only (never on "New"): one mark that goes with the
  // active tab. Qt's closable tabs give every tab a mark of its own and lay out every tab's mark
  // at each insert, which made the opening of a project grow with the square of its selections.
  // Every tab keeps the room of the mark, so that a tab neither grows nor moves its caption when
  // it becomes active. Null while no tab carries it.
  QAbstractButton* CloseMark() const { return FCloseMark.data(); }

signals:
  // A right click on the active tab (not "New") at a point of the bar.
  void popupRequested(const QPoint& GlobalPos);
  // A double click on the active tab (not "New").
  void renameRequested();

protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  QSize tabSizeHint(int Index) const override;
  void initStyleOption(QStyleOptionTab* Option, int Index) const override;
  void tabInserted(int Index) override;
  void tabRemoved(int Index) override;

private:
  bool IsLastTab(int Index) const { return Index >= 0 && Index == count() - 1; }
  // After a drag the "New" tab goes back to the end.
  void KeepLastTabInPlace();
  // Puts the close mark on the active tab (none while the tabs are not measured).
  void PlaceCloseMark();
  // The tab that carries the close mark; -1 when none does.
  int CloseMarkTab() const;
  ButtonPosition CloseSide() const;

  QPointer<QAbstractButton> FCloseMark;
  QPointer<QWidget> FLastPage;
  bool FMeasuringHeld = false;
  bool FActiveTabToView = false;
};

// The project tab control: selection tabs before the fixed last tab "New". Closing a tab (its
// close mark, shown on the active tab only) asks first; renaming asks for the new caption.
class TProjectPageControl : public QTabWidget {
  Q_OBJECT
public:
  using TPageDeleteEvent =
      std::function<void(selectionframe::TFrameSheet* SheetToDelete, int TabIndex, bool& AllowDelete)>;
  // The caption of the last tab.
  static QString NewPageCaption();

  explicit TProjectPageControl(QWidget* Parent = nullptr);

  TProjectTabBar* ProjectTabBar() const { return FBar; }
  // A selection tab captioned Caption at the place before "New", made active.
  selectionframe::TFrameSheet* AddPage(const QString& Caption);
  // Asks "Are you sure you want to delete: <caption>?" and, after Yes, closes the tab unless
  // OnPageDelete refuses. The last tab is never closed. True when the tab went.
  bool DeletePage(int Index);
  // The rename prompt for the active tab (not "New"); true when the caption changed.
  bool RenameActivePage();
  selectionframe::TFrameSheet* Sheet(int Index) const;
  // The sheets before "New".
  int SelectionPageCount() const { return count() > 0 ? count() - 1 : 0; }
  bool NewPageActive() const { return count() > 0 && currentIndex() == count() - 1; }
  void SetTabPopup(QMenu* Menu) { FPopup = Menu; }
  // The screen on selection tab Index as it is: nullptr while it waits to be made.
  TSelectionFrame* BuiltFrame(int Index) const;
  // The screen of the active tab runs InView when InViewShown; the sheets of the other made
  // screens run OutOfView. The active tab stays.
  void RefreshScreens(void (TSelectionFrame::*InView)(), void (selectionframe::TFrameSheet::*OutOfView)(),
                      bool InViewShown);
  // The fields of the made screens out of view (every one when InViewShown is false) wait to show
  // a change of units; ShowHeldFields shows them, a screen at a time with Slices between.
  void HoldFieldsOutOfView(bool InViewShown);
  void ShowHeldFields(TSlices& Slices);

  // Called when the tab Index is chosen, before its page takes the place of the page in view.
  std::function<void(int Index)> BeforeShowing;
  // Asked before a tab the user confirmed closing goes; AllowDelete false keeps it.
  TPageDeleteEvent OnPageDelete;
  // After the tab went.
  std::function<void()> OnPageDeleted;
  std::function<void()> OnTabTextChanged;
  std::function<void()> OnPageAdded;

private:
  // The page InView draws; the others are left out of the window's updates.
  void QuietPagesOutOfView(int InView);

  TProjectTabBar* FBar;
  QPointer<QMenu> FPopup;
};

// The screen of a selection whose kind has no screen in this build: the selection stays in the
// project and is saved with it, and the tab says so.
class TFrameNoScreen : public TSelectionFrame {
  Q_OBJECT
public:
  explicit TFrameNoScreen(QWidget* Parent = nullptr);
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;
  bool GetHasSelection() const override { return false; }
  void RefreshSelection() override {}
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  void AddReportItems(TBaseReportBandList&, const std::vector<bool>&) override {}
  void OnePageReport(TBaseReportBandList&) override {}
  void GetBOM(TBomList&) override {}

  QLabel* LblMessage = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The new-selection page

// What the "New" tab holds: the product pages of the new selections at the left (filled by the
// new-selection page) and the recent projects at the right.
class TNewSelectionPage : public QWidget {
  Q_OBJECT
public:
  explicit TNewSelectionPage(QWidget* Parent = nullptr);

  // The place of the product pages.
  QWidget* PanelProducts = nullptr;
  // The recent-projects column with its scroll box of tiles.
  QWidget* PanelRecent = nullptr;
  QLabel* LblRecent = nullptr;
  QScrollArea* SBRecent = nullptr;
  QWidget* RecentTiles = nullptr;
  QVBoxLayout* RecentLayout = nullptr;

  // A tile for each of Files in the recent-projects column, in that order; a click on one asks
  // Open for its file once the click is done.
  void ShowRecentProjects(const std::vector<std::string>& Files, const std::function<void(const std::string&)>& Open);
  std::vector<TFrameRecent*> RecentProjectTiles() const;

private:
  std::vector<QPointer<TFrameRecent>> FRecentTiles;
};

// ---------------------------------------------------------------------------------------------
// The window

// The name under which the session keeps where the user left the main window.
inline const std::string MainWindowPlacementName = "MainWindow";

// What the window is given by start-up (tests give their own).
struct TFrostplannerServices {
  IShellSession* Session = nullptr; // required
  // The open and save dialogs; nullptr: the desktop's.
  IFileDialogs* FileDialogs = nullptr;
  // The command line after the program name.
  std::vector<std::string> Arguments;
  // Run first when the window is first shown: the question whether the user's preference sets
  // take the changes of the pre-defined ones.
  std::function<void()> HandleDefaultPreferencesUpdates;
  // The local databases the update check compares; nullptr: no update check.
  TDatabaseVersionList* DatabaseVersions = nullptr;
  TUpdateServices Update;

  // ---- the new-selection page, the menus and the overview ----
  // What new selections read of the session; nullptr: the product pages show no buttons.
  INewSelectionSession* NewSelectionSession = nullptr;
  // The preference sets of the Preferences submenu and the units of the Units submenu and of the
  // overview; nullptr: the submenu or the overview is left out.
  TSessionPreferences* Preferences = nullptr;
  TUnitController* Units = nullptr;
  TUnitConvSetList* UnitSets = nullptr;
  TOverviewColumnStore OverviewColumns;
  // Which line-component groups offer products (and to which scope), by the current set.
  std::function<bool(TACComponentSelectionType Type, int& Variant)> HasLineComponents;
  // Compressors, electronic controls, heat exchangers, industrial, commercial applications.
  std::array<bool, 5> ProductPagesAvailable{false, false, false, true, true};
  // The menu commands that reach the session, the program and the desktop.
  TMenuCommandServices Commands;
  // Shows a modal dialog of a menu command and answers its result; nullptr: exec(). Tests answer
  // without blocking.
  std::function<int(QDialog& Dialog)> RunModal;
  // Told after each selection screen is made (a new selection's, an opened one's when it is
  // first shown): from then on the user works with selections and may change their refrigerants.
  std::function<void()> SelectionScreenMade;
};

class TFFrostplanner : public QMainWindow, public IFrostplannerView {
  Q_OBJECT
public:
  explicit TFFrostplanner(TFrostplannerServices Services, QWidget* Parent = nullptr);
  ~TFFrostplanner() override;

  TFrostplannerPresenter& Presenter() { return *FPresenter; }
  TFrostplannerProject& Project() const { return FPresenter->Project(); }
  // The style dialog made after the window; its changes refresh the screens once the window is
  // shown.
  void SetStyleDialog(TChangeStyleDlg* Dialog) { FStyleDialog = Dialog; }
  // The five buttons of the top bar: in the program's own style its look; in the desktop's style
  // grey hot and pressed faces with white captions and silver disabled captions. Runs at the
  // start and after every change of style.
  void ApplyMenuBarColours();
  // The update check, its notice and the program information.
  TUpdateController& Updates() const { return *FUpdates; }
  // The view shown now.
  TProjectView CurrentView() const { return FView; }
  // Shows the window where the user left it in the last run (on the screen it opens on, within
  // its work area), maximised when it was; at the first start at its first size, or maximised on
  // a screen too small for that.
  void ShowPlaced();

  // ---- IFrostplannerView ----
  int SelectionTabCount() const override;
  int TabSelectionID(int Index) const override;
  std::string TabCaption(int Index) const override;
  void AddSelectionPage(TFrostplannerSelection& Selection, bool Loaded) override;
  void FreeSelectionPages() override;
  void RefreshProjectViews() override;
  void TabChanged() override;
  void SetCaption(const std::string& Caption) override;
  void RefreshRecentTiles() override;
  void BeginLoading(int SelectionCount) override;
  void StepLoading() override;
  void EndLoading() override;
  void BeginBusy() override;
  void EndBusy() override;
  void RunInSlices(const std::function<void(const std::function<void()>& Between)>& Work) override;
  void RunAside(const std::function<void()>& Work) override;
  bool RunWithCancel(const std::string& Caption, int Count,
                     const std::function<void(const std::function<bool()>& Step)>& Work) override;
  void RecalculateOutdatedPages() override;
  void ProjectClosed() override;
  void SetProjectInfo(const std::string& Name, const std::string& Comments, const std::string& CreatedBy) override;
  void GetProjectInfo(std::string& Name, std::string& Comments, std::string& CreatedBy) const override;

  // ---- the views ----
  void ShowSelections();
  void ShowReport();
  void ShowBillOfMaterials();
  // The report screen, made when it is first needed (the report or the bill of materials opened):
  // most sessions never open it, and it is one of the costlier screens of the window.
  TFrameReport& Report();
  // The report screen if it has been made, else nullptr.
  TFrameReport* MadeReport() const { return FFrameReport; }
  // True while what a closed project freed is being given back to the system, a step at a time
  // between the window's events.
  bool GivingBackFreedMemory() const { return FFreedMemory != nullptr || FReportPagesFreeing > 0; }
  // How what a closed project freed goes back: in steps between the window's events (from a
  // window in view), in one trim, or not at all; the memory benchmark compares them.
  enum class TFreedMemoryWay { fmInSteps, fmOneTrim, fmKept };
  TFreedMemoryWay FreedMemoryWay = TFreedMemoryWay::fmInSteps;
  // A step of sorting what a closing project freed into the allocator's bins (false once nothing
  // is left to sort), which a window in view runs between its events before the New page shows.
  // Empty: the allocator's own (TFreedBlocksSorting).
  std::function<bool()> SortFreedBlocksStep;
  // The selection screen on tab Index (nullptr for "New" and a tab without one), made and
  // brought up to date now if it waited for that.
  TSelectionFrame* FrameOfTab(int Index) const;
  // The screen on tab Index as it is: nullptr while it waits to be made.
  TSelectionFrame* BuiltFrameOfTab(int Index) const;

  // ---- components ----
  QWidget* PanelMenu = nullptr;
  QMenuBar* MainMenuBar = nullptr;
  TDetailedSpeedButton* DSBSelections = nullptr;
  TDetailedSpeedButton* DSBReport = nullptr;
  TDetailedSpeedButton* DSBBOM = nullptr;
  TProgressPanel* PanelProgress = nullptr;
  QLabel* LblProgress = nullptr;
  QProgressBar* PBLoadProgress = nullptr;
  TProjectPageControl* PCSelections = nullptr;
  QWidget* TSAdd = nullptr;
  TNewSelectionPage* PanelAdd = nullptr;
  QWidget* PanelReport = nullptr;
  QMenu* PMTabs = nullptr;
  // At the foot of the recent projects.
  TProgramInfoPanel* PanelInfo = nullptr;

  QMenu* MenuFile = nullptr;
  QMenu* MenuOptions = nullptr;
  QMenu* FMenuReopen = nullptr;
  QAction* ActionFileNew = nullptr;
  QAction* ActionFileOpen = nullptr;
  QAction* ActionFileRecent = nullptr;
  QAction* ActionFileSave = nullptr;
  QAction* ActionFileSaveAs = nullptr;
  QAction* ActionFileSaveAndSend = nullptr;
  QAction* ActionFileSelections = nullptr;
  QAction* ActionFileReport = nullptr;
  QAction* ActionFileBOM = nullptr;
  QAction* ActionFileExit = nullptr;
  QAction* ActionOptionsStyle = nullptr;
  QAction* ActionRename = nullptr;
  QMenu* MenuPreferences = nullptr;
  QMenu* MenuUnits = nullptr;
  QMenu* MenuTools = nullptr;
  QMenu* MenuAbout = nullptr;
  QMenu* MenuDebug = nullptr;
  QAction* ActionOptionsPreferences = nullptr;
  QAction* ActionOptionsUnits = nullptr;
  QAction* ActionOptionsUser = nullptr;
  QAction* ActionToolsOpCond = nullptr;
  QAction* ActionToolsProdRefrig = nullptr;
  QAction* ActionAboutVideos = nullptr;
  QAction* ActionAboutVideosOther = nullptr;
  QAction* ActionAboutSurvey = nullptr;
  QAction* ActionAboutNews = nullptr;
  QAction* ActionAboutUpdates = nullptr;
  QAction* ActionAboutAbout = nullptr;
  QAction* ActionAboutDebug = nullptr;
  QAction* ActionCopySelection = nullptr;
  QAction* ActionScreenDump = nullptr;
  TDetailedSpeedButton* DSBCopy = nullptr;
  TDetailedSpeedButton* DSBScreen = nullptr;
  // The product pages on the "New" tab.
  TNewSelectionProducts* Products = nullptr;
  // The Tools menu's overviews.
  TOverviewController& Overview() const { return *FOverview; }

  // ---- menu commands (MFrostplannerMenus.cpp) ----
  // Every selection screen recalculates and shows anew; the active tab stays.
  void RefreshAllSelections();
  // Every selection screen shows its figures in the new units without recalculating; the active
  // tab stays.
  void RefreshAllUnits();
  // The report or bill of materials in view says whether it shows the selections as they were.
  void CheckReportOutdated();
  // The preferences and units in use as text, for the report to tell whether it is outdated.
  std::string SettingsStamp() const;
  void RefreshAllRefrigerants();
  void BuildPreferencesMenu();
  void BuildUnitsMenu();
  // Chooses item Tag of the Preferences submenu (the count of sets: "Edit preferences...").
  void PreferencesMenuChosen(int Tag);
  // The screen in view shows the new units at once, the fields of the other made screens a
  // screen at a time after it, with the window's events between (or when one is read first).
  void UnitsMenuChosen(int Tag);
  // Notes the tab chosen when its screen waits to be made: it is made as its page is shown, with
  // the window answering between the screen's parts (BuildSelectionPage). Not while a project is
  // being opened or the window's bar shows other work.
  void NoteChosenTab(int Index);
  // The clock and the event round of work done in slices on the UI thread (the steady clock and
  // the event loop without the user's input when empty).
  TSlices::TClock SliceClock;
  std::function<void()> RunEventsBetweenSlices;
  // The active page with the program's header, on the clipboard; the picture it made.
  QImage ScreenDump();
  // The user, language and country command with its restart.
  void ChangeUserAndLanguage();
  // Closes the window without the save question, which the command that ends the program
  // (a restart) has asked already.
  void CloseAnswered();

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  // Runs Command, which frees the project's screens (File > New, Open, a recent project, the
  // window's close), at once or, while the report is being made and reads those screens between
  // its slices, stops the making and runs Command once it has ended.
  void AfterReportMade(std::function<void()> Command);
  // The project's name, comments and author while the report screen, whose edits show them, is
  // not made.
  struct TProjectInfo {
    std::string Name;
    std::string Comments;
    std::string CreatedBy;
  };
  TFrameReport* FFrameReport = nullptr;
  TProjectInfo FProjectInfo;
  // The memory a closed project freed, on its way back to the system; a timer without delay
  // gives back a step's share whenever the window has no event waiting.
  std::unique_ptr<TFreedMemoryReturn> FFreedMemory;
  QTimer* FFreedMemorySteps = nullptr;
  // The closed projects' reports whose pages are still being freed on the program's worker.
  int FReportPagesFreeing = 0;
  // Gives back what a closed project freed, as FreedMemoryWay says.
  void GiveBackClosedProject();
  // Has what a closing project freed sorted into the allocator's bins a step at a time, the window
  // answering between the steps.
  void SortFreedBlocks();
  // A window in view runs its events (not the user's input) between two pieces of work that each
  // take a good part of the time it may stand still.
  void AnswerBetweenPieces();
  // ---- MFrostplanner.cpp ----
  void CreateComponents();
  // The workflows the window owns: the cold room, the evaporator valve station, the updates.
  void CreateControllers();
  void CreateFileMenu();
  // The window's first showing.
  void FormShow();
  // The new-selection page on the "New" tab or, without selections, on the window itself.
  void PlaceNewSelectionPage(bool OnForm);
  void ApplyViewState(const TProjectViewState& State);
  // The screens of the tabs that wait to be made, recalculated or redisplayed, dealt with now under
  // the progress bar, in tab order: the bill of materials reads every one, the detailed report
  // (ForReport) those it needs. Once the leading tabs are ready and others still wait, FirstReady
  // learns how many lead (once). The making for the report may be cancelled: the screens made
  // stay, and the selections whose screens were not made are left out of the report; false then.
  // With GiveBackListed a screen made now only to list its report items (the user included its
  // selection) lists them and is given back at once: the report makes it again when it takes its
  // bands, and a list of hundreds of selections never holds hundreds of screens.
  bool MakeWaitingPages(const std::function<void(int Ready)>& FirstReady = {}, bool ForReport = false,
                        bool GiveBackListed = false);
  // How many tabs from the first on have their screen made and up to date (ForReport: or are not
  // needed by the detailed report).
  int ReadyLeadingTabs(bool ForReport) const;
  // Makes the screen of Selection on Sheet, initialised and calculated (Loaded: from an opened
  // project).
  void BuildSelectionPage(selectionframe::TFrameSheet& Sheet, TFrostplannerSelection& Selection, bool Loaded);
  // ---- MFrostplannerMenus.cpp ----
  void CreateOptionsMenu();
  void CreateToolsAndAboutMenus();
  void CreateProductPages();
  void HideDeveloperMenu();
  // Every menu's items and the menu bar's menus get an accelerator key each (Alt with a letter);
  // a menu whose items change (recent projects, preference and unit sets) gets them again each
  // time it opens.
  void AssignMenuAccelerators();
  // The selection of the active tab, nullptr on "New".
  TFrostplannerSelection* ActiveSelection() const;
  // After a style change every selection screen redraws in the new look.
  void RefreshAllStyles();

  TFrostplannerServices FServices;
  std::unique_ptr<TFrostplannerPresenter> FPresenter;
  std::unique_ptr<TReopenMenuView> FReopenView;
  std::unique_ptr<TUpdateController> FUpdates;
  QPointer<TChangeStyleDlg> FStyleDialog;
  // The sheet of the tab the user chose, whose screen waits to be made as its page is shown.
  QPointer<selectionframe::TFrameSheet> FChosenSheet;
  std::unique_ptr<TNewSelectionPresenter> FNewSelection;
  std::unique_ptr<TColdRoomController> FColdRooms;
  std::unique_ptr<TEvapStationController> FEvapStations;
  std::unique_ptr<TOverviewController> FOverview;
  std::unique_ptr<TMenuBarButtons> FBarButtons;
  QActionGroup* FViewGroup = nullptr;
  QVBoxLayout* FClientLayout = nullptr;
  TProjectView FView = TProjectView::pvSelections;
  bool FInLoading = false;
  // The save question of this close was asked and answered.
  bool FCloseAnswered = false;
  // The window was asked to close while the project was being saved or closed.
  bool FCloseAfterProjectWork = false;
  // Commands that close the project, asked while its report was being made: they wait until the
  // making has stopped.
  std::vector<std::function<void()>> FAfterReportMade;
  bool FShown = false;
  int FBusy = 0;
  // The selection of the tab being closed; the project lets it go once its screen is gone.
  int FDeletingSelectionID = -1;
  // The project's name, comments and author while no report screen holds them.
};

} // namespace fp
