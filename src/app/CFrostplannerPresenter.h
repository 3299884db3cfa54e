#pragma once
// The open project of the main window and what the File menu does with it: new, open, save,
// save as, save and send, reopen from the recent list, the project named on the command line,
// and the question before a modified project is dropped. The window shows; this decides. A
// project is read into a fresh project first and takes the place of the open one only when the
// whole file was read, so a damaged file never leaves half a project behind, and the file name
// follows only a read or write that succeeded, so a save never overwrites a file that could not
// be opened.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "properties/UEditLock.h"
#include "properties/UFileStamp.h"
#include "selections/CFrostplannerProject.h"
#include "ui/foundation/COpenSaveHandler.h"
#include "ui/foundation/CReopenMenu.h"

namespace fp {

class IShellSession;

// A note of what a project file held that could not be read, as the user reads it: without the
// name of the reader that wrote it down ("TLine.LoadFromStorage - "), and a part of a type this
// build does not know said in words. Notes of other forms stay as they are.
std::string LoadNoteInWords(const std::string& Note);

// What the presenter needs of the window.
class IFrostplannerView {
public:
  virtual ~IFrostplannerView() = default;

  // ---- the selection tabs: every tab but the last ("New"), in the order the user sees ----
  virtual int SelectionTabCount() const = 0;
  // The identifier of the selection on tab Index, -1 for a tab without one.
  virtual int TabSelectionID(int Index) const = 0;
  virtual std::string TabCaption(int Index) const = 0;
  // Adds a tab captioned with the selection's name before "New" with the screen of its kind,
  // initialised as loaded (or copied) or as new, and makes it the active tab.
  virtual void AddSelectionPage(TFrostplannerSelection& Selection, bool Loaded) = 0;
  // Frees every selection tab, from the last one before "New" down to the first.
  virtual void FreeSelectionPages() = 0;

  // ---- the window ----
  // Shows the tabs or the new-selection page, the report views and the commands that fit.
  virtual void RefreshProjectViews() = 0;
  // What the window does when another tab becomes active.
  virtual void TabChanged() = 0;
  virtual void SetCaption(const std::string& Caption) = 0;
  virtual void RefreshRecentTiles() = 0;
  // Loading a project: the progress panel over SelectionCount steps instead of the tabs.
  virtual void BeginLoading(int SelectionCount) = 0;
  virtual void StepLoading() = 0;
  virtual void EndLoading() = 0;
  virtual void BeginBusy() = 0;
  virtual void EndBusy() = 0;
  // Runs Work over the project's selections; Work calls Between after each one, where the window
  // runs its events once the work has lasted a good part of what the window may stand still.
  virtual void RunInSlices(const std::function<void(const std::function<void()>& Between)>& Work) { Work([] {}); }
  // Runs work of one piece that touches neither the window nor the project (a file's bytes read
  // and checked) where the window answers meanwhile; raises what Work raised.
  virtual void RunAside(const std::function<void()>& Work) { Work(); }
  // Runs Work over Count pieces of the project (its selections) as RunInSlices does, and once it
  // has lasted a moment under the window's progress bar with Caption and "Cancel": Work calls Step
  // after each piece, which answers false once the user cancelled (the work then stops). False
  // when the user cancelled.
  virtual bool RunWithCancel(const std::string& /*Caption*/, int /*Count*/,
                             const std::function<void(const std::function<bool()>& Step)>& Work) {
    Work([] { return true; });
    return true;
  }
  // Recalculates the made screens out of view that other preferences left to recalculate once
  // shown, so that their selections hold what the screens will show; what they would tell waits
  // until each is shown.
  virtual void RecalculateOutdatedPages() {}
  // The project closed (its tabs freed, its selections gone), before the window shows what
  // follows: what the window still keeps of it goes too, and the memory it held is given back.
  virtual void ProjectClosed() {}

  // ---- the project's name, comments and author as the report screen edits them ----
  virtual void SetProjectInfo(const std::string& Name, const std::string& Comments, const std::string& CreatedBy) = 0;
  virtual void GetProjectInfo(std::string& Name, std::string& Comments, std::string& CreatedBy) const = 0;
};

class TFrostplannerPresenter {
public:
  // Dialogs: the open and save dialogs (nullptr: the desktop's). The recent list reads its ini
  // when the settings folder can be written.
  TFrostplannerPresenter(IFrostplannerView& View, IShellSession& Session, IFileDialogs* Dialogs = nullptr);
  ~TFrostplannerPresenter();
  TFrostplannerPresenter(const TFrostplannerPresenter&) = delete;
  TFrostplannerPresenter& operator=(const TFrostplannerPresenter&) = delete;

  TFrostplannerProject& Project() const { return *FProject; }
  TOpenSaveHandler& OpenSaveHandler() { return FOpenSave; }
  TReopenMenu& ReopenMenu() { return FReopenMenu; }
  // The mark that a page was added since the last new, open or save; whether the project
  // holds anything its file does not is ProjectChanged.
  bool Modified() const { return FOpenSave.Modified(); }
  void SetModified(bool Value) { FOpenSave.SetModified(Value); }
  // What a save would write differs from what the last new, open or save left (a project that
  // cannot be written now counts as changed).
  bool ProjectChanged();
  // What the project is now is what its file holds (the window's start, a new, an open or a
  // save): the mark goes.
  void ProjectUnchanged();

  // A save or a close of the project is under way, while the window runs its events: a close of
  // the window waits for its end, which OnProjectWorkEnded tells.
  bool ProjectWorkUnderWay() const { return FProjectWork > 0; }
  std::function<void()> OnProjectWorkEnded;

  // ---- the File commands ----
  void FileNew();
  void FileOpen();
  void FileSave();
  void FileSaveAs();
  void FileSaveAndSend();
  // The recent list's menu and tiles: after the save prompt FileName is opened. Missing: the
  // entry goes; refused (Cancel at the prompt, or a file that cannot be read): the list stays.
  TReopenOutcome ReopenProject(const std::string& FileName);
  // The close query: true when the window may close (not modified, saved, or No).
  bool CanClose();
  // The project named by argument 1 of the command line, if any (the window's first showing).
  void OpenCommandLineProject(const std::vector<std::string>& Arguments);
  // The end of the window: the latest conditions and the default author go into the session.
  void WriteBackToSession();

  // ---- the project routines ----
  // Frees every tab and empties the project; the new-selection counters start again.
  void ClearProject();
  // Reads FileName into a fresh project and, when it was read whole, puts it in place with its
  // tabs and holds it (its lock file) while it stays open; a project another window holds opens
  // only when the user says so. What interrupted saves left in its folder goes first. A file
  // that cannot be a project (missing, a folder, another extension, not a project,
  // unreadable) raises EFrostplannerError with the reason in the user's words; a damaged one
  // (its checksum does not match) opens as far as it can be read when the user says so. The
  // open project is unchanged when nothing was opened.
  void OpenProject(const std::string& FileName);
  // The tabs of the project's selections, in project order.
  void BuildProjectPages();
  // Writes the project with its selections in the order of the tabs, each named as its tab, and
  // holds the file written.
  void SaveProjectAs(const std::string& FileName);
  // Before Save writes over FileName: when the file is the damaged one opened as far as it could
  // be read, or one that held what could not be read as it was stored, or no longer what this window read or wrote last (another program or window saved
  // it since), the user chooses to overwrite it, to save under another name or to save nothing.
  TOverwriteAnswer ConfirmOverwrite(const std::string& FileName);
  // Tells, once, that another window opened the project this window holds after it had it.
  void TellOthersHold(const std::string& FileName);
  // Hands the file to the user's mail program; false after telling the user it could not start.
  bool SendProjectByMail(const std::string& FileName);

  // ---- what the tabs report ----
  void SelectionPageAdded() { SetModified(true); }
  // Runs Make, which makes the screen of an opened selection; the mark of an added page stays as
  // it was. The screen's first calculation writes its results into the selection: where they
  // differ from what the file holds (a preference set that caps the discharge temperature lower
  // than the one the project was made with), a save would change the file and is asked for.
  void MakeScreenOf(const std::function<void()>& Make);
  // The user closed a tab: the project deletes its selection.
  void SelectionPageDeleted(int SelectionID);
  // The user renamed a tab: its selection takes the name.
  void SelectionTabRenamed(int SelectionID, const std::string& Caption);

  // ---- the numbering of new selections ----
  int LineCount() const { return FLineCnt; }
  // The number of a line made from a system diagram.
  int NextLineNumber() { return ++FLineCnt; }
  int EvapValveStationCount() const { return FEvapValveStationCnt; }
  // The number of a new evaporator valve station, counted once its wizard ended with OK.
  int NextEvapValveStationNumber() { return ++FEvapValveStationCnt; }
  int CommColdRoomCount() const { return FCommColdRoomCnt; }
  // The number of a new cold room, counted once its wizard ended with OK.
  int NextCommColdRoomNumber() { return ++FCommColdRoomCnt; }
  // Told for each selection of a loaded project after its tab was made (the new-selection
  // buttons count theirs), and when the project is cleared (they start again).
  std::function<void(const TFrostplannerSelection& Selection)> OnCountLoadedSelection;
  std::function<void()> OnResetSelectionCounts;

private:
  // A read that failed: the user hears why, the project is empty and "Untitled".
  void ProjectNotOpened(const std::string& FileName, const std::string& Reason);
  void CountLoadedSelection(const TFrostplannerSelection& Selection);
  void ShowLoadWarnings();
  void FileNameChanged();
  // The project's name, comments and author and its selections' names and order as the window
  // shows them; the identifiers in tab order.
  std::vector<int> TakeTabsIntoProject();
  // What a save would write, without the dates of saving and creation: the project's fields and
  // each selection's content with its identifier, in tab order (an empty content for a selection
  // gone meanwhile).
  struct TProjectContent {
    std::string Fields;
    std::vector<std::pair<int, TSelectionContent>> Selections;
    bool operator==(const TProjectContent&) const = default;
  };
  // Selections whose content is known by their identifier (as read from the file), taken from it
  // as they are instead of written again.
  using TKnownContents = std::vector<std::pair<int, TSelectionContent>>;
  // Cancellable: under the window's bar with "Cancel" (a close of the project, whose first step
  // this is), a cancel raising EWorkCancelled.
  std::optional<TProjectContent> CurrentContent(bool Cancellable = false, const TKnownContents& Known = {});
  // The content as it is now, taken a selection at a time: Step after each, where the window
  // runs its events; a Step that answers false ends the taking with EWorkCancelled. Raises what a
  // selection raises while it writes itself.
  TProjectContent TakeContent(const std::function<bool()>& Step, const TKnownContents& Known = {});
  // The save question of the next command comes only when the project changed. False when the
  // user cancelled the comparison: the command stops, and nothing of the project has changed.
  bool AskOnlyWhenChanged();
  // Runs a File command's handler step; a read or write that raised is reported.
  template <class TStep>
  bool RunReported(const std::string& Title, TStep Step);

  IFrostplannerView& FView;
  IShellSession& FSession;
  std::unique_ptr<TFrostplannerProject> FProject;
  TOpenSaveHandler FOpenSave;
  TReopenMenu FReopenMenu;
  // The file an open or reopen is reading, for the message when it fails.
  std::string FOpening;
  // What a save wrote, or an open or new left; none before the window, once built, took its
  // first (the project then counts as changed).
  std::optional<TProjectContent> FSavedContent;
  // Each selection of the project just opened as it was read, before a screen calculated it: what
  // the next ProjectUnchanged takes for what the file holds. Empty once taken.
  TKnownContents FAsRead;
  // The lock of the project file this window edits, and what that file held when it was last
  // read or written here.
  TEditLock FEditLock;
  // Whether this window knows that other windows hold its project too (told when it opened it
  // anyway, or at a save since): the next save after another one opened it tells of it.
  bool FKnowsOthersHold = false;
  TFileStamp FFileStamp;
  std::string FStampedFile;
  // The file this window opened with less than it holds: damaged (its checksum does not match),
  // or holding what could not be read as it was stored; empty once the project was saved or
  // another one opened.
  std::string FDamagedFile;
  bool FDamagedChecksum = false;
  // Saves and closes under way (a save asked by the close question runs inside the close).
  int FProjectWork = 0;
  friend class TProjectWork;
  int FLineCnt = 0;
  int FEvapValveStationCnt = 0;
  int FCommColdRoomCnt = 0;
};

} // namespace fp
