#pragma once
// The program's main window: the open project's selections as tabs, the last tab "New" with the
// new-selection page, the report and the bill of materials as two further views, the File
// commands and the recent projects. The window lays out, forwards the user's actions and shows;
// what happens to the project is the presenter's (CFrostplannerPresenter.h).
//
// The window's work is kept in one source file per area: MFrostplanner.cpp (tabs, views, file
// commands, recent tiles), MFrostplannerMenus.cpp (the menu commands beyond the File menu),
// MFrostplannerUpdates.cpp (the program information, the update check and its notice).

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CFrostplannerPresenter.h"
#include "app/CUpdateStatusPresenter.h"
#include "app/DAutomaticUpdates.h"
#include "app/CNewSelectionPresenter.h"
#include "app/DChangeStyle.h"
#include "app/DOpCondInfo.h"
#include "app/UMenuCommands.h"
#include "app/UMainWindowRules.h"
#include "session/CVersionHandler.h"
#include "ui/foundation/CSelectionFrame.h"

class QActionGroup;
class QDialog;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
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
class TFormNewVersionNotification;
class TCommercialColdRoom;
class TFrameCommercialColdRoom;
class TFrameIndustrialValveApplication;
class TFrameRecent;
class TFrameReport;
class TIndustrialValveStation;
class TCCSelection;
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

signals:
  // A right click on the active tab (not "New") at a point of the bar.
  void popupRequested(const QPoint& GlobalPos);
  // A double click on the active tab (not "New").
  void renameRequested();

protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
  bool IsLastTab(int Index) const { return Index >= 0 && Index == count() - 1; }
  // After a drag the "New" tab goes back to the end.
  void KeepLastTabInPlace();

  QPointer<QWidget> FLastPage;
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

  // Asked before a tab the user confirmed closing goes; AllowDelete false keeps it.
  TPageDeleteEvent OnPageDelete;
  // After the tab went.
  std::function<void()> OnPageDeleted;
  std::function<void()> OnTabTextChanged;
  std::function<void()> OnPageAdded;

private:
  void UpdateCloseMarks();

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
};

// ---------------------------------------------------------------------------------------------
// The window

// The names under which the session keeps where the user left the main window and the
// operating-conditions overview.
inline const std::string MainWindowPlacementName = "MainWindow";
inline const std::string OpCondOverviewPlacementName = "OpCondOverview";

// What the update check and the program information are given by start-up.
struct TUpdateServices {
  // The address (empty: the check never runs, as a build names none), the versions, the marker
  // file beside the program and the user's setting; the Updates command shows the same.
  TAutomaticUpdatesContext Check;
  // The program file whose age counts and which a database update starts again; empty: the
  // running program's.
  std::string ProgramFile;
  // Writes the session file before a restart (it records the downloaded databases).
  std::function<void()> SaveSession;
  // Ends the program the normal way, without asking to save again; empty: the window closes
  // so.
  std::function<void()> Quit;
  // The program is started again with Arguments once this one has ended; empty: the program
  // file is started at once.
  std::function<bool(const std::vector<std::string>& Arguments)> RestartAfterEnd;
};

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
  // Ends a running update check and waits for it (the first step of shutting down).
  void EndUpdateCheck();
  TVersionHandler* VersionHandler() const { return FVersionHandler.get(); }
  // What the window says about updates, and its notice once an outcome raised it.
  TUpdateStatusPresenter& UpdateStatus() const { return *FUpdateStatus; }
  TFormNewVersionNotification* UpdateNotification() const;
  // Starts the background check (the Updates command, once automatic updates were switched on);
  // nothing without an update address.
  void StartUpdateCheck();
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
  void SetProjectInfo(const std::string& Name, const std::string& Comments, const std::string& CreatedBy) override;
  void GetProjectInfo(std::string& Name, std::string& Comments, std::string& CreatedBy) const override;

  // ---- the views ----
  void ShowSelections();
  void ShowReport();
  void ShowBillOfMaterials();
  // The selection screen on tab Index (nullptr for "New" and a tab without one), made and
  // brought up to date now if it waited for that.
  TSelectionFrame* FrameOfTab(int Index) const;
  // The screen on tab Index as it is: nullptr while it waits to be made.
  TSelectionFrame* BuiltFrameOfTab(int Index) const;
  std::vector<TFrameRecent*> RecentTiles() const;

  // ---- components ----
  QWidget* PanelMenu = nullptr;
  QMenuBar* MainMenuBar = nullptr;
  TDetailedSpeedButton* DSBSelections = nullptr;
  TDetailedSpeedButton* DSBReport = nullptr;
  TDetailedSpeedButton* DSBBOM = nullptr;
  QWidget* PanelProgress = nullptr;
  QLabel* LblProgress = nullptr;
  QProgressBar* PBLoadProgress = nullptr;
  TProjectPageControl* PCSelections = nullptr;
  QWidget* TSAdd = nullptr;
  TNewSelectionPage* PanelAdd = nullptr;
  QWidget* PanelReport = nullptr;
  TFrameReport* FrameReport = nullptr;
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
  TNewSelectionPresenter* NewSelection() const { return FNewSelection.get(); }
  TOpCondInfoDlg* OpCondDialog() const { return FOpCondDlg; }

  // ---- menu commands (MFrostplannerMenus.cpp) ----
  // Every selection screen recalculates and shows anew; the active tab stays.
  void RefreshAllSelections();
  // Every selection screen shows its figures in the new units without recalculating; the active
  // tab stays.
  void RefreshAllUnits();
  void RefreshAllRefrigerants();
  void BuildPreferencesMenu();
  void BuildUnitsMenu();
  // Chooses item Tag of the Preferences submenu (the count of sets: "Edit preferences...").
  void PreferencesMenuChosen(int Tag);
  void UnitsMenuChosen(int Tag);
  // Shows or hides the overview; shown, it lists the active tab's selection.
  void ToggleOpCondOverview();
  // The products-and-refrigerants overview of the current preference set, modal.
  void ShowProductRefrigOverview();
  // The overview follows the active tab.
  void UpdateOpCondOverview();
  // The active page with the program's header, on the clipboard; the picture it made.
  QImage ScreenDump();
  // The copy of the active tab's selection.
  void CopySelection();
  // The user, language and country command with its restart.
  void ChangeUserAndLanguage();
  // Closes the window without the save question, which the command that ends the program
  // (a restart) has asked already.
  void CloseAnswered();

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  // ---- MFrostplanner.cpp ----
  void CreateComponents();
  void CreateFileMenu();
  void CreateViewButtons();
  // The window's first showing.
  void FormShow();
  // The new-selection page on the "New" tab or, without selections, on the window itself.
  void PlaceNewSelectionPage(bool OnForm);
  void ApplyViewState(const TProjectViewState& State);
  // The screens of the tabs that wait to be made, recalculated or redisplayed, dealt with now under
  // the progress bar, in tab order: the bill of materials reads every one, the detailed report
  // (ForReport) those it needs. Once the leading tabs are ready and others still wait, FirstReady
  // learns how many lead (once).
  void MakeWaitingPages(const std::function<void(int Ready)>& FirstReady = {}, bool ForReport = false);
  // How many tabs from the first on have their screen made and up to date (ForReport: or are not
  // needed by the detailed report).
  int ReadyLeadingTabs(bool ForReport) const;
  // Makes the screen of Selection on Sheet, initialised and calculated (Loaded: from an opened
  // project).
  void BuildSelectionPage(selectionframe::TFrameSheet& Sheet, TFrostplannerSelection& Selection, bool Loaded);
  void PageDelete(selectionframe::TFrameSheet* Sheet, int TabIndex, bool& AllowDelete);
  // ---- MFrostplannerMenus.cpp ----
  // The screen in view runs InView; the sheets of the other made screens OutOfView.
  void RefreshScreens(void (TSelectionFrame::*InView)(), void (selectionframe::TFrameSheet::*OutOfView)());
  void PageDeleted();
  void TabTextChanged();
  // ---- MFrostplannerMenus.cpp ----
  void CreateOptionsMenu();
  void CreateToolsAndAboutMenus();
  void CreateProductPages();
  void HideDeveloperMenu();
  // Every menu's items and the menu bar's menus get an accelerator key each (Alt with a letter);
  // a menu whose items change (recent projects, preference and unit sets) gets them again each
  // time it opens.
  void AssignMenuAccelerators();
  // The buttons as wide as their captions (in the bar's font) and the room their pictures need.
  void ApplyMenuBarWidths();
  static constexpr int ViewButtonExtraWidth = 20;
  static constexpr int CommandButtonExtraWidth = 41;
  // ---- MFrostplannerEvapStation.cpp ----
  // The New tab's evaporator valve station: the wizard, then the station and its page.
  void NewEvaporatorValveStation();
  // Runs the wizard over Station from Step on the line Line (its conditions); true after OK,
  // when the station holds the wizard's values. LetGo runs after OK, before the station's lines
  // are replaced: the page that shows them empties itself there.
  bool RunEvaporatorValveStationWizard(TACSelectionLine& Line, TIndustrialValveStation& Station, int Step,
                                       const std::function<void()>& LetGo);
  // The application page asks for its wizard again.
  void RerunEvaporatorValveStationWizard(TSelectionFrame* Page, int Step);
  // Fills the application page on a tab with its station, showing the progress.
  void BuildEvaporatorValveStationPage(TFrameIndustrialValveApplication& Page, TIndustrialValveStation& Station);
  // ---- MFrostplannerColdRoomWizard.cpp ----
  // The New tab's cold room: a condensing-unit selection of its own for the wizard, then the
  // room, its number and its page.
  void NewColdRoom();
  // Runs the cold-room wizard over Room from Step with the unit selection Units (its conditions);
  // true after OK, when the room holds the wizard's values. LetGo runs after OK, before the
  // room's lines and unit are replaced: the page that shows them empties itself there.
  bool RunColdRoomWizard(TCCSelection& Units, TCommercialColdRoom& Room, int Step, const std::function<void()>& LetGo);
  // The cold-room page asks for its wizard again.
  void RerunColdRoomWizard(TSelectionFrame* Page, int Step);
  // The selection of the active tab, nullptr on "New".
  TFrostplannerSelection* ActiveSelection() const;
  void ShowStyleDialog();
  // After a style change every selection screen redraws in the new look.
  void RefreshAllStyles();
  // ---- MFrostplannerColdRoom.cpp ----
  // Fills the cold-room page on a tab with its room (the room's lines built anew, the five
  // sub-pages, the summary or the manual view), showing the progress.
  void BuildColdRoomPage(TFrameCommercialColdRoom& Page, TCommercialColdRoom& Room);
  // Runs Work under the progress bar with Caption and Maximum steps (Work calls Step after each);
  // during the loading of a project the bar shows the project's progress again after.
  void RunWithProgress(const std::string& Caption, int Maximum,
                       const std::function<void(const std::function<void()>& Step)>& Work);
  // ---- MFrostplannerUpdates.cpp ----
  void CreateUpdateCheck();
  // The first showing: the check starts when it may, else old files show the way to the web site.
  void StartUpdatesAtShow();
  std::vector<std::string> UpdateCheckedFiles() const;
  void ShowUpdateNotice(TUpdateNotice Notice);
  // The About menu's "Updates..." and "About Frostplanner2..." commands.
  void RunUpdates();
  void ShowAbout();

  TFrostplannerServices FServices;
  std::unique_ptr<TFrostplannerPresenter> FPresenter;
  std::unique_ptr<TReopenMenuView> FReopenView;
  std::unique_ptr<IMainThreadPoster> FPoster;
  std::unique_ptr<TVersionHandler> FVersionHandler;
  std::unique_ptr<TUpdateStatusPresenter> FUpdateStatus;
  QPointer<TFormNewVersionNotification> FNotification;
  QPointer<TChangeStyleDlg> FStyleDialog;
  std::unique_ptr<TNewSelectionPresenter> FNewSelection;
  QPointer<TOpCondInfoDlg> FOpCondDlg;
  QActionGroup* FViewGroup = nullptr;
  QVBoxLayout* FClientLayout = nullptr;
  TProjectView FView = TProjectView::pvSelections;
  bool FInLoading = false;
  // The save question of this close was asked and answered.
  bool FCloseAnswered = false;
  bool FShown = false;
  int FBusy = 0;
  // The selection of the tab being closed; the project lets it go once its screen is gone.
  int FDeletingSelectionID = -1;
  std::vector<QPointer<TFrameRecent>> FRecentTiles;
  // The project's name, comments and author while no report screen holds them.
};

} // namespace fp
