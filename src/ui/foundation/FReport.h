#pragma once
// The report screen of the main window. It offers two reports of the open project: the detailed
// report (project information, then for every selection the user includes the bands its screen
// contributes) with preview, print and export to PDF, a spreadsheet workbook and a text document;
// and the bill of materials of all selections as a grid, exported to a spreadsheet workbook or to
// Rich Text. The screen speaks to the selections only through the selection-frame operations of
// the screens on the main window's tabs (the last tab is the new-selection tab and is skipped).
//
// Left out, as no Debian library writes them: Word documents (.docx), presentations (.pptx) and
// OpenDocument spreadsheets (.ods).

#include <QDate>
#include <QImage>
#include <QPointer>
#include <QTabWidget>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/foundation/CReportBands.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UOfficeConverter.h"
#include "ui/foundation/UProgressPanel.h"
#include "ui/foundation/UReportRenderer.h"
#include "ui/foundation/UReportScreenLogic.h"

class QCheckBox;
class QDate;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace fp {

class TAdvSGExportToExcelMenu;
class TArrowButton;
class TBomGridModel;
class TFrostplannerProject;
class TSelectionFrame;
namespace selectionframe {
class TFrameSheet;
}

enum class TReportType { rtDetailed, rtBOM };

// The date the report is printed on, written out as the reader of the shown language writes it
// ("Sonntag, 13. Dezember 2026" in German); in the program's own English in the form of the
// user's country ("Sunday, 13 December 2026" for a British user).
std::string ReportDateText(const QDate& Date);

// Whether the bill of materials lists the pipes and fittings of the lines: the report screen's
// "Include piping", written each time it builds the bill; the line screens read it in GetBOM.
bool IncludePipingInBOM();
void SetIncludePipingInBOM(bool Value);

// What the report prints about the program and the session at the time it is built.
struct TReportSessionFacts {
  std::string DisplayVersion;
  std::string DatabaseVersion;
  std::string PreferenceName;
  std::string PrintedDate;
};

class TFrameReport : public QWidget {
  Q_OBJECT
public:
  // The export formats. The menu offers the workbook, the OpenDocument spreadsheet, the
  // OpenDocument text, the Word document and the presentation in this order; the three made by
  // LibreOffice only when it is installed.
  enum TExportFilter { efWorkbook, efText, efOpenDocumentSpreadsheet, efWordDocument, efPresentation };

  explicit TFrameReport(QWidget* Parent = nullptr);
  ~TFrameReport() override;

  // The main window's selection tabs; each tab but the last is a selection sheet.
  QTabWidget* MainPageControl() const { return FMainPageControl; }
  void SetMainPageControl(QTabWidget* Value) { FMainPageControl = Value; }
  bool ReportLock() const { return FReportLock; }
  void SetReportLock(bool Value) { FReportLock = Value; }
  TReportType ReportType() const { return FReportType; }

  // The project's name, comments and author in and out of the three edits.
  void SetProjectInfo(const TFrostplannerProject& AProject);
  void GetProjectInfo(TFrostplannerProject& AProject) const;
  void SetProjectInfo(const std::string& ProjectName, const std::string& Comments, const std::string& CreatedBy);
  void GetProjectInfo(std::string& ProjectName, std::string& Comments, std::string& CreatedBy) const;
  // The author edit takes the session's default user name.
  void UpdateUserName();

  // Which report the next UpdateReport builds (the caller calls UpdateReport itself).
  void SetDetailed(bool DoUpdate);
  void SetBom(bool DoUpdate);
  // Rebuilds the item tree from the selection tabs.
  void SetupTabSheets();
  // The preferences or units changed: while they differ from those the report shown was made
  // with (SettingsStamp), it says that it shows the selections as they were, until it is updated;
  // back to those, it says nothing.
  void CheckOutdated();
  bool Outdated() const;
  // The preferences and units in use, as text: equal text, equal figures.
  std::function<std::string()> SettingsStamp;
  // Shows and builds the chosen report; with HasFocus the zoom chosen before is applied again. A
  // failing build passes its error on with the lock released.
  void UpdateReport(bool HasFocus);
  // Shows the report of the first Ready tabs only, whose screens are made, while the screens of
  // the others are still being made: the first pages are there to read at once. SetupTabSheets
  // and UpdateReport then show the whole report.
  void ShowFirstPages(int Ready);
  // A wheel turn over the screen: scrolls the preview, or zooms it when Zoom.
  void MouseWheelScroll(int Delta, bool Horz, bool Zoom);
  // The one-page summary of the active tab's selection, printed or exported to PDF.
  void OnePageReportPrint();
  void OnePageReportPdf();
  // Every selection with every report item, exported to PDF.
  void AllToPDF();

  // ---- the commands of the screen's buttons ----
  // "Update": asks first when more than 10 selections are included.
  void UpdateClicked();
  void SelectAll();
  void DeselectAll();
  void PrintClicked();
  // "PDF" and the export menu's entries: the shown report to a file the user names.
  bool ExportPdf();
  bool ExportReport(TExportFilter Filter);
  // "Excel" and "Rich Text Format" of the bill of materials.
  void ExcelClicked();
  bool RtfClicked();
  // The zoom combo and its buttons.
  void ChooseZoomEntry(int Index);
  void LeaveZoomCombo(const QString& Text);
  void ZoomIn();
  void ZoomOut();

  // ---- what the screen shows ----
  QTreeWidget* VSTPreview() const { return FTree; }
  const TReportItemTree& ItemTree() const { return FItemTree; }
  // The preview, made when the screen is first shown or the preview first needed.
  TReportPreview* Preview() const;
  bool PreviewMade() const { return FPreview != nullptr; }
  QComboBox* ZoomCombo() const { return FZoomCombo; }
  const TReportZoom& Zoom() const { return FZoom; }
  QLabel* PageLabel() const { return FPageLabel; }
  // "Cancel" beside the bar while the detailed report is built: the report shown before stays.
  QPushButton* CancelBuildButton() const;
  // The caption and bar of the build under way, hidden between builds.
  TProgressPanel* BuildProgress() const { return FProgress; }
  QTableView* SGReport() const { return FSGReport; }
  const TBomGrid& BomGrid() const { return FBomGrid; }
  const std::vector<int>& BomColumnWidthsShown() const { return FBomColumnWidths; }
  QWidget* BomPaper() const { return FPaper; }
  QWidget* BomGreyPanel() const { return FGreyPanel; }
  QCheckBox* IncludePiping() const { return FIncludePiping; }
  QMenu* ExportMenu() const { return FExportMenu; }
  // The converter of the formats the program cannot write itself; the export menu offers them
  // only when it is available. LibreOffice where installed, unless set otherwise.
  void SetOfficeConverter(TOfficeConverter Converter);
  const TOfficeConverter& OfficeConverter() const { return FOfficeConverter; }
  TAdvSGExportToExcelMenu* SGExport() const { return FSGExport.get(); }
  // The detailed report shown in the preview.
  const TPreparedReport& Prepared() const { return Preview()->Report(); }
  // Gives the detailed report shown away (none when the preview was never made): the screen is
  // about to go, and the caller frees its pages where that costs the window nothing.
  TPreparedReport TakeShownReport();
  // The screens of the selection tabs, every one made.
  std::vector<TSelectionFrame*> SelectionFrames() const;
  // Whether the detailed report needs the screen of the sheet: made already, or its selection
  // included. The screens of the selections left out are made only once the user includes them.
  static bool ReportNeedsScreen(const selectionframe::TFrameSheet& Sheet);
  // Makes the waiting screens the report needs (ReportNeedsScreen) before the item tree is built,
  // with the window's progress; unset, each is made as the report reaches it. The window lets a
  // screen made only for the list go again once it listed its items (the report makes it anew
  // when it takes its bands): its selection's items stand in the tree as the screen listed them.
  std::function<void()> MakeScreens;

  // ---- what the shell and the tests provide ----
  // The detailed report is built in slices of about this length, the window running its events
  // between them (its progress bar moving); the clock and the running of the events are the
  // program's own unless set.
  std::chrono::milliseconds SliceLength{40};
  TSlices::TClock SliceClock;
  std::function<void()> RunEventsBetweenSlices;
  // Called each time a build of the report has ended, finished, cancelled or failed (the window
  // then runs what waited for it).
  std::function<void()> BuildEnded;
  // The logo at the right of the page header and in the bill's title; none: the first picture of
  // the images data module's logo list (no logo while there is no module).
  QImage Logo;
  // The facts printed about program, database and session; by default the session's, with the
  // preference set from CurrentPreferenceName and the day from Today in the user's long format.
  std::function<TReportSessionFacts()> SessionFacts;
  std::function<std::string()> CurrentPreferenceName;
  // The day the report is printed on: the computer's date unless set, so that two reports made
  // on either side of midnight can be told to print the same day.
  std::function<QDate()> Today = [] { return QDate::currentDate(); };
  // The save dialog: title, filter ("PDF (*.pdf)") and default suffix; an empty name cancels.
  // By default it starts beside the project, named after it (ExportStartFile).
  std::function<QString(const QString& Title, const QString& Filter, const QString& Suffix)> GetSaveFileName;
  // The file of the project the report is made of ("Untitled.fqprj" before its first save).
  std::function<std::string()> ProjectFile;
  // The file the save dialog of an export ending in Suffix proposes.
  std::string ExportStartFileName(const std::string& Suffix) const;
  // Opens an exported file in the desktop's program for it.
  std::function<void(const QString& FileName)> OpenExportedFile;
  // Prints a report (the print dialog first).
  std::function<void(const TPreparedReport& Report)> PrintPrepared;
  // Opens exported files afterwards (the session's setting at start).
  bool OpenAfterExport = true;

protected:
  void showEvent(QShowEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QWidget* NewLeftPanel();
  QWidget* NewDetailedPanel();
  QWidget* NewSimplePanel();
  TReportProjectInfo ProjectInfo() const;
  QImage ReportLogo() const;
  TReportSessionFacts Facts() const;
  std::string CurrentSettings() const;
  // Gives Page its portrait paper, its header and its footer, with no band laid out on it yet.
  void StartPage(TReportPage& Page);
  // Lays Bands out on a new portrait page and stacks them. Each band is freed once laid out, and
  // the page once stacked: the report that comes out holds the only copy of what is printed.
  TPreparedReport LayOut(TBaseReportBandList Bands);
  // The selections the report includes, read without making a screen.
  int IncludedSelections() const;
  // Between two pieces of the detailed report's build: the window's events, then EWorkCancelled
  // when "Cancel" was pressed.
  void BetweenBuildSlices(TSlices& Slices);
  // The detailed report's build in its steps: the screens of the selections made (where they
  // wait) and their bands taken and laid out, the bands laid out as they come, the pages stacked.
  struct TDetailedBuild;
  void BuildDetailed(bool EveryItem);
  void TakeSelectionBands(TDetailedBuild& Build, bool EveryItem);
  void LayOutNewBands(TDetailedBuild& Build);
  TPreparedReport StackPages(TDetailedBuild& Build, int Half);
  void BuildBom();
  void LayOutPaper();
  void ShowItemTreeChecks();
  // A selection made its report items anew or ended: the tree is listed again once the events run.
  void QueueRelisting();
  // Lists the tree again when a selection changed its items since, keeping the ticks (they are the
  // selections'); after the build when a report is being built.
  void RelistChangedItems();
  // The tabs' sheets (the leading ready ones while ShowFirstPages runs).
  std::vector<selectionframe::TFrameSheet*> SelectionSheets() const;
  // The screens the detailed report reads, made where needed; empty for the selections left out
  // whose screens are not made.
  std::vector<TSelectionFrame*> ReportFrames() const;
  void MakeReportScreens();
  // Makes the screens of the selections included since the tree was built and lists their items.
  void ListIncludedWaitingSelections();
  void ItemChanged(QTreeWidgetItem* Item);
  void ApplyZoom();
  void ShowZoom();
  void UpdatePageLabel();
  // Shows page Page (clamped to the pages there are) and says so in the page label.
  void GoToPage(int Page);
  void ShowTopOfReport();
  bool ExportTo(const QString& Title, const QString& Filter, const QString& Suffix,
                const std::function<void(const std::string& FileName)>& Write);
  TPreparedReport OnePageReport();

  // Left panel.
  QPushButton* FUpdate = nullptr;
  // Says that the report shows the selections as they were before a change; hidden once updated.
  QLabel* FOutdatedNote = nullptr;
  QLabel* FProjectNameLabel = nullptr;
  QLabel* FCommentsLabel = nullptr;
  QLabel* FCreatedByLabel = nullptr;
  QLineEdit* FProjectName = nullptr;
  QLineEdit* FComments = nullptr;
  QLineEdit* FCreatedBy = nullptr;
  QWidget* FItemPanel = nullptr;
  QWidget* FBevel = nullptr;
  QTreeWidget* FTree = nullptr;
  // Which selections the report leaves out and how to add them; hidden while none is.
  QLabel* FLeftOutNote = nullptr;
  // Detailed panel.
  QStackedWidget* FPanels = nullptr;
  QWidget* FDetailedPanel = nullptr;
  TArrowButton* FExport = nullptr;
  QMenu* FExportMenu = nullptr;
  TOfficeConverter FOfficeConverter{TOfficeConverter::FindProgram()};
  QComboBox* FZoomCombo = nullptr;
  QLabel* FPageLabel = nullptr;
  TProgressPanel* FProgress = nullptr;
  mutable TReportPreview* FPreview = nullptr;
  // Where the preview goes in the detailed panel.
  QWidget* FDetailedPanelBody = nullptr;
  // Simple panel.
  QWidget* FSimplePanel = nullptr;
  QCheckBox* FIncludePiping = nullptr;
  QWidget* FGreyPanel = nullptr;
  QWidget* FPaper = nullptr;
  QTableView* FSGReport = nullptr;
  TBomGridModel* FBomModel = nullptr;

  TQtTextMeasurer FMeasurer;
  // The bands of the build under way; empty between builds.
  TBaseReportBandList FReportBands;
  double FPageClientWidth = 0.0;
  double FPageClientHeight = 0.0;
  QPointer<QTabWidget> FMainPageControl;
  TReportItemTree FItemTree;
  std::vector<QTreeWidgetItem*> FTreeItems;
  bool FInternalCall = false;
  bool FRelistingQueued = false;
  bool FRelistAfterBuild = false;
  // The settings the report (or bill of materials) shown was made with; none before one is made.
  std::optional<std::string> FMadeWith;
  // While ShowFirstPages runs: the number of leading tabs the report reads (-1: every tab).
  int FReadyTabs = -1;
  bool FReportLock = false;
  // A report asked for while one is being built (by an event run between its slices): built
  // once that one stands.
  bool FUpdateAfterBuild = false;
  // While an export writes the shown report.
  bool FExporting = false;
  bool FUpdateAfterExport = false;
  // The preview is still to show the top of a new report.
  bool FShowTop = false;
  TReportType FReportType = TReportType::rtDetailed;
  TReportZoom FZoom;
  TBomGrid FBomGrid;
  std::vector<int> FBomColumnWidths;
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
};

} // namespace fp
