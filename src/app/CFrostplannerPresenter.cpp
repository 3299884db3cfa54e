#include "app/CFrostplannerPresenter.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/UMainWindowRules.h"
#include "app/UShellSession.h"
#include "model/CDataStorage.h"
#include "model/UUserInteraction.h"
#include "properties/CStringList.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "properties/UValueInMessage.h"
#include "properties/UTranslate.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/USelectionContext.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UMAPIUtils.h"

namespace fp {

namespace fs = std::filesystem;

namespace {

bool FileExists(const std::string& FileName) {
  std::error_code ec;
  return fs::is_regular_file(FileName, ec);
}

// Two names of one file (a relative and an absolute one, a link).
bool SameFile(const std::string& A, const std::string& B) {
  if (A.empty() || B.empty())
    return false;
  std::error_code ec;
  if (fs::equivalent(A, B, ec))
    return true;
  const fs::path a = fs::weakly_canonical(A, ec);
  const fs::path b = fs::weakly_canonical(B, ec);
  return !ec && a == b;
}

// The user chose not to open a damaged project: nothing more is said, and nothing changes.
struct TOpenDeclined {};

// The busy cursor of the view for the life of a scope.
class TBusy {
public:
  explicit TBusy(IFrostplannerView& View) : FView(View) { FView.BeginBusy(); }
  ~TBusy() { FView.EndBusy(); }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

private:
  IFrostplannerView& FView;
};

} // namespace

// A save or a close under way for the life of a scope; the end of the outermost is told.
class TProjectWork {
public:
  explicit TProjectWork(TFrostplannerPresenter& Presenter) : FPresenter(Presenter) { ++FPresenter.FProjectWork; }
  ~TProjectWork() {
    if (--FPresenter.FProjectWork == 0 && FPresenter.OnProjectWorkEnded)
      FPresenter.OnProjectWorkEnded();
  }
  TProjectWork(const TProjectWork&) = delete;
  TProjectWork& operator=(const TProjectWork&) = delete;

private:
  TFrostplannerPresenter& FPresenter;
};

namespace {

// Longer than any note a loader writes: what makes one longer is a value it quotes from the file.
constexpr std::size_t MaxNoteChars = 240;

// "Heading" and one indented line per entry, each as the user reads it.
std::string IndentedList(const std::string& Heading, const TStringList& Entries) {
  std::string text = Heading;
  for (const std::string& entry : Entries)
    text += "\n    " + ShortenedToLine(LoadNoteInWords(entry), MaxNoteChars);
  return text;
}

} // namespace

std::string LoadNoteInWords(const std::string& Note) {
  static constexpr std::string_view Reader = ".LoadFromStorage - ";
  std::string text = Note;
  const std::size_t reader = text.find(Reader);
  if (reader != std::string::npos && text.rfind('T', 0) == 0 && text.find(' ') > reader)
    text.erase(0, reader + Reader.size());
  // 'Key not found "<type>" in <the registry>', and for a selection the kind it stood for.
  static constexpr std::string_view NotFound = "Key not found \"";
  if (text.rfind(NotFound, 0) == 0) {
    const std::size_t close = text.find('"', NotFound.size());
    if (close != std::string::npos) {
      const std::string type = text.substr(NotFound.size() - 1, close - NotFound.size() + 2);
      const std::string_view rest = std::string_view(text).substr(close + 1);
      if (rest == " in LineComponentDictionary")
        return TrFormat("A component of the unknown type %s was left out.", {type});
      if (rest == " in FLossElements")
        return TrFormat("A part of the valve station of the unknown type %s was left out.", {type});
      if (rest.rfind(" for selection kind ", 0) == 0)
        return TrFormat("A selection of the unknown type %s was left out.", {type});
    }
  }
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

TFrostplannerPresenter::TFrostplannerPresenter(IFrostplannerView& View, IShellSession& Session, IFileDialogs* Dialogs)
    : FView(View), FSession(Session), FProject(std::make_unique<TFrostplannerProject>()), FOpenSave(Dialogs) {
  FOpenSave.CheckSaveMessage = fp::tr("Save changes to") + " %FileName?";
  FOpenSave.SetDefaultExt(std::string(ProjectFileExtension));
  FOpenSave.Filter = TrFormat("%s project", {ProgramCaption}) + " (*." + std::string(ProjectFileExtension) + ")|*." +
                     std::string(ProjectFileExtension);
  FOpenSave.OnNewFile = [this] { ClearProject(); };
  FOpenSave.OnOpenFile = [this](const std::vector<std::string>& Files) { OpenProject(Files.front()); };
  FOpenSave.OnSaveFile = [this](const std::string& FileName) { SaveProjectAs(FileName); };
  FOpenSave.OnFileNameChange = [this] { FileNameChanged(); };
  FOpenSave.OnConfirmOverwrite = [this](const std::string& FileName) { return ConfirmOverwrite(FileName); };

  // In the limited mode of a settings folder that cannot be written the list is neither read
  // nor written.
  FReopenMenu.SetLoadSaveSettings(FSession.SettingsFolderWritable());
  FReopenMenu.SetIniSection("ReopenProject");
  FReopenMenu.SetIniFileName(FSession.ReopenFile());
  FReopenMenu.OnReopen = [this](const std::string& FileName, const std::string&) { return ReopenProject(FileName); };
  FileNameChanged();
}

TFrostplannerPresenter::~TFrostplannerPresenter() = default;

void TFrostplannerPresenter::FileNameChanged() {
  FView.SetCaption(MainWindowCaption(FOpenSave.FileName()));
  FProject->ProjectFileName = FOpenSave.FileName();
}

template <class TStep>
bool TFrostplannerPresenter::RunReported(const std::string& Title, TStep Step) {
  try {
    return Step();
  } catch (const EWorkCancelled&) {
    // The user stopped a save: nothing was written, and the project stays as it is.
    return false;
  } catch (const std::exception& e) {
    UserInteraction().Notify(TMessageKind::mkError, Title, e.what());
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// File commands

namespace {

// The folder the next dialog starts in follows a file that has one (never "Untitled").
void RememberFileFolder(IShellSession& Session, const TOpenSaveHandler& Handler) {
  if (Handler.FileName() != Handler.DefFileName() && !fs::path(Handler.FileName()).parent_path().empty())
    Session.SetCurrentFileDir(Handler.FileName());
}

} // namespace

void TFrostplannerPresenter::FileNew() {
  if (CommandWaitsForWork() || !AskOnlyWhenChanged())
    return;
  if (RunReported(fp::tr("Save project"), [this] { return FOpenSave.New(); }))
    ProjectUnchanged();
}

void TFrostplannerPresenter::FileOpen() {
  if (CommandWaitsForWork())
    return;
  FOpenSave.InitialOpenDir = FSession.CurrentFileDir();
  FOpening.clear();
  if (!AskOnlyWhenChanged())
    return;
  try {
    if (FOpenSave.Open())
      ProjectUnchanged();
  } catch (const TOpenDeclined&) {
    // The project open before stays.
  } catch (const std::exception& e) {
    if (FOpening.empty())
      UserInteraction().Notify(TMessageKind::mkError, fp::tr("Save project"), e.what());
    else
      ProjectNotOpened(FOpening, e.what());
  }
  RememberFileFolder(FSession, FOpenSave);
}

// A save that succeeded took what the file holds now (SaveProjectAs): the mark goes without the
// project being taken once more.
void TFrostplannerPresenter::FileSave() {
  FOpenSave.InitialSaveDir = FSession.CurrentFileDir();
  if (RunReported(fp::tr("Save project"), [this] { return FOpenSave.Save(); }))
    SetModified(false);
  RememberFileFolder(FSession, FOpenSave);
}

void TFrostplannerPresenter::FileSaveAs() {
  FOpenSave.InitialSaveDir = FSession.CurrentFileDir();
  if (RunReported(fp::tr("Save project"), [this] { return FOpenSave.SaveAs(); }))
    SetModified(false);
  RememberFileFolder(FSession, FOpenSave);
}

void TFrostplannerPresenter::FileSaveAndSend() {
  FOpenSave.InitialSaveDir = FSession.CurrentFileDir();
  if (!RunReported(fp::tr("Save project"), [this] { return FOpenSave.Save(); }))
    return;
  SetModified(false);
  SendProjectByMail(FOpenSave.FileName());
  RememberFileFolder(FSession, FOpenSave);
}

TReopenOutcome TFrostplannerPresenter::ReopenProject(const std::string& FileName) {
  if (CommandWaitsForWork())
    return TReopenOutcome::roRefused;
  if (!FileExists(FileName)) {
    // The entry leaves the list; the user hears why the file did not open.
    UserInteraction().Notify(TMessageKind::mkError, fp::tr("Open project"),
                             TrFormat("The project %s could not be opened.", {FileName}) + "\n\n" +
                                 OpenProjectProblem(FileName).value_or(""));
    return TReopenOutcome::roMissing;
  }
  if (!AskOnlyWhenChanged() || !RunReported(fp::tr("Save project"), [this] { return FOpenSave.New(); }))
    return TReopenOutcome::roRefused;
  try {
    OpenProject(FileName);
  } catch (const TOpenDeclined&) {
    return TReopenOutcome::roRefused;
  } catch (const std::exception& e) {
    ProjectNotOpened(FileName, e.what());
    return TReopenOutcome::roRefused;
  }
  FOpenSave.SetFileName(FileName);
  FSession.SetCurrentFileDir(FileName);
  ProjectUnchanged();
  return TReopenOutcome::roOpened;
}

bool TFrostplannerPresenter::CanClose() {
  // Work under way on the open project's report ends first.
  if (CommandWaitsForWork() || !AskOnlyWhenChanged())
    return false;
  return RunReported(fp::tr("Save project"), [this] { return FOpenSave.CanClose(); });
}

// ---------------------------------------------------------------------------------------------
// What is there to save
//
// The pages change their selections without telling the window, so whether the project holds
// anything its file does not is found by comparing what a save would write with what the last
// new, open or save left.

std::vector<int> TFrostplannerPresenter::TakeTabsIntoProject() {
  FView.GetProjectInfo(FProject->Projectname, FProject->Comments, FProject->CreatedBy);
  std::vector<int> order;
  for (int i = 0; i < FView.SelectionTabCount(); ++i) {
    const int id = FView.TabSelectionID(i);
    const int index = FProject->SelectionList().IndexOfSelectionID(id);
    if (id < 0 || index < 0)
      continue;
    order.push_back(id);
    FProject->GetSelection(index).SetSelectionName(FView.TabCaption(i));
  }
  return order;
}

TFrostplannerPresenter::TProjectContent TFrostplannerPresenter::TakeContent(const std::function<bool()>& Step,
                                                                            const TKnownContents& Known) {
  TProjectContent content;
  std::vector<int> order = TakeTabsIntoProject();
  // A selection without a tab is written too, after the others.
  for (int i = 0; i < FProject->SelectionCount(); ++i)
    if (std::find(order.begin(), order.end(), FProject->GetSelection(i).SelectionID) == order.end())
      order.push_back(FProject->GetSelection(i).SelectionID);
  content.Selections.reserve(order.size());
  for (const int id : order) {
    const int index = FProject->SelectionList().IndexOfSelectionID(id);
    // Gone while the window ran its events: what is left differs from the file.
    if (index < 0) {
      content.Selections.emplace_back(id, TSelectionContent());
      continue;
    }
    const auto known = std::find_if(Known.begin(), Known.end(), [id](const auto& Entry) { return Entry.first == id; });
    if (known != Known.end()) {
      content.Selections.push_back(*known);
      continue;
    }
    content.Selections.emplace_back(id, SelectionContent(FProject->GetSelection(index)));
    if (!Step())
      throw EWorkCancelled();
  }
  // The fields apart, so that no text of one can pass for another.
  for (const std::string* field : {&FProject->Projectname, &FProject->Comments, &FProject->CreatedBy})
    content.Fields += std::to_string(field->size()) + ':' + *field;
  return content;
}

std::optional<TFrostplannerPresenter::TProjectContent> TFrostplannerPresenter::CurrentContent(bool Cancellable,
                                                                                           const TKnownContents& Known) {
  try {
    std::optional<TProjectContent> content;
    // A hundred selections take longer to write than the window may stand still (the question
    // before a project closes): written a slice of selections at a time. Before a close, a large
    // project takes a second or more: the bar shows it, and the close can be cancelled there.
    if (Cancellable) {
      if (!FView.RunWithCancel(fp::tr("Closing selections..."), FProject->SelectionCount(),
                               [&](const std::function<bool()>& Step) { content = TakeContent(Step, Known); }))
        throw EWorkCancelled();
      return content;
    }
    FView.RunInSlices([&](const std::function<void()>& Between) {
      content = TakeContent(
          [&Between] {
            Between();
            return true;
          },
          Known);
    });
    return content;
  } catch (const EWorkCancelled&) {
    throw;
  } catch (const std::exception&) {
    // A project that cannot be written as it is now is asked for: the save then says why.
    return std::nullopt;
  }
}

void TFrostplannerPresenter::ProjectUnchanged() {
  // The selections of a project just opened stand for what its file holds as they were read: what
  // the first calculation of a screen made since wrote into them (a discharge temperature capped by
  // another preference set) is what a save would change.
  FSavedContent = CurrentContent(false, FAsRead);
  FAsRead.clear();
  SetModified(false);
}

bool TFrostplannerPresenter::ProjectChanged() {
  const std::optional<TProjectContent> content = CurrentContent();
  return !content || !FSavedContent || *content != *FSavedContent;
}

void TFrostplannerPresenter::MakeScreenOf(const std::function<void()>& Make) {
  const bool modified = Modified();
  Make();
  SetModified(modified);
}

bool TFrostplannerPresenter::AskOnlyWhenChanged() {
  const TProjectWork work(*this);
  try {
    const std::optional<TProjectContent> content = CurrentContent(true);
    SetModified(!content || !FSavedContent || *content != *FSavedContent);
    return true;
  } catch (const EWorkCancelled&) {
    return false;
  }
}

void TFrostplannerPresenter::OpenCommandLineProject(const std::vector<std::string>& Arguments) {
  const std::optional<std::string> file = CommandLineProjectFile(Arguments);
  if (!file)
    return;
  try {
    OpenProject(*file);
  } catch (const TOpenDeclined&) {
    return;
  } catch (const std::exception& e) {
    ProjectNotOpened(*file, e.what());
    return;
  }
  FOpenSave.SetFileName(*file);
  ProjectUnchanged();
}

void TFrostplannerPresenter::ProjectNotOpened(const std::string& FileName, const std::string& Reason) {
  UserInteraction().Notify(TMessageKind::mkError, fp::tr("Open project"),
                           TrFormat("The project %s could not be opened.", {FileName}) + "\n\n" + Reason);
  ClearProject();
  FOpenSave.SetFileName(FOpenSave.DefFileName());
  ProjectUnchanged();
}

void TFrostplannerPresenter::WriteBackToSession() {
  if (const TFrostplannerSelection* latest = FProject->Latest())
    FSession.SetLatestOpCond(latest->OperatingConditions());
  FView.GetProjectInfo(FProject->Projectname, FProject->Comments, FProject->CreatedBy);
  if (FSession.DefaultUserName().empty())
    FSession.SetDefaultUserName(FProject->CreatedBy);
}

// ---------------------------------------------------------------------------------------------
// Project routines

void TFrostplannerPresenter::ClearProject() {
  const TProjectWork work(*this);
  FLineCnt = 0;
  FEvapValveStationCnt = 0;
  FCommColdRoomCnt = 0;
  if (OnResetSelectionCounts)
    OnResetSelectionCounts();
  FView.FreeSelectionPages();
  FView.GetProjectInfo(FProject->Projectname, FProject->Comments, FProject->CreatedBy);
  if (FSession.DefaultUserName().empty())
    FSession.SetDefaultUserName(FProject->CreatedBy);
  FProject->Clear();
  FEditLock.Release();
  FKnowsOthersHold = false;
  FFileStamp = {};
  FStampedFile.clear();
  FDamagedFile.clear();
  FAsRead.clear();
  // What the window keeps of the closed project goes before it shows the New page, so that nothing
  // of the project is laid out again for it.
  FView.ProjectClosed();
  FView.SetProjectInfo(FProject->Projectname, FProject->Comments, FProject->CreatedBy);
  FView.RefreshProjectViews();
}

void TFrostplannerPresenter::OpenProject(const std::string& FileName) {
  FOpening = FileName;
  if (const std::optional<std::string> problem = OpenProjectProblem(FileName))
    throw EFrostplannerError(*problem);
  // A save of this project that was cut short (the program killed) left its temporary file
  // beside it; one still being written by another program stays.
  RemoveInterruptedSaves(fs::path(FileName).parent_path().string());
  TEditLock lock;
  const bool heldHere = SameFile(FEditLock.FileName(), FileName);
  bool othersHold = heldHere && FKnowsOthersHold;
  // Said before the reading starts, when no lock could be had: whether another window has the
  // project is not known, and a window opening it next is not told of this one.
  const auto tellUnheld = [&] {
    UserInteraction().Notify(
        TMessageKind::mkWarning, fp::tr("Open project"),
        TrFormat("Whether the project %s is open in another Frostplanner2 window cannot be told, and a window "
                 "opening it next will not be told of this one.",
                 {FileName}) +
            "\n\n" + fp::tr("Changes saved in one window could write over those saved in another.") + "\n(" +
            lock.Reason() + ")");
  };
  if (!heldHere) {
    TEditLockHolder holder;
    const TEditLock::TResult taken = lock.Take(FileName, &holder);
    if (taken == TEditLock::TResult::lrUnavailable)
      tellUnheld();
    if (taken == TEditLock::TResult::lrHeld) {
      const std::string question =
          TrFormat("The project %s is open in another Frostplanner2 window (process %s on %s).",
                   {FileName, holder.ProcessID > 0 ? std::to_string(holder.ProcessID) : "?",
                    holder.Host.empty() ? "?" : holder.Host}) +
          "\n\n" + fp::tr("Changes saved in one window would write over those saved in the other. Open it here anyway?");
      if (!UserInteraction().Ask(TMessageKind::mkWarning, fp::tr("Open project"), question, false))
        throw TOpenDeclined{};
      // Opened all the same, it is held here too: a window opening it next is told as long as
      // any window has it.
      if (lock.Join(FileName) == TEditLock::TResult::lrUnavailable)
        tellUnheld();
      othersHold = true;
    }
  }
  auto loaded = std::make_unique<TFrostplannerProject>();
  bool damaged = false;
  // A hundred selections take longer to read than the window may stand still: it paints between
  // slices of them.
  const auto read = [&](bool OpenDamaged) {
    // The file's bytes, a few megabytes parsed and checked in one piece, are read where the
    // window answers meanwhile.
    FView.RunInSlices([&](const std::function<void()>& Between) {
      loaded->LoadFromFile(FileName, OpenDamaged, Between, [this](const std::function<void()>& Read) { FView.RunAside(Read); });
    });
  };
  try {
    read(false);
  } catch (const EProjectDamaged&) {
    const std::string question =
        TrFormat("The project file %s is damaged: its content is not what was saved.", {FileName}) + "\n\n" +
        fp::tr("Open what can still be read of it? Check every value before you use the project.");
    if (!UserInteraction().Ask(TMessageKind::mkWarning, fp::tr("Open project"), question, false))
      throw TOpenDeclined{};
    read(true);
    damaged = true;
  } catch (const ENotAProject&) {
    throw EFrostplannerError(fp::tr("It is not a project file."));
  } catch (const EDataStorageError& e) {
    throw EFrostplannerError(fp::tr("It is not a project file, or it is damaged beyond reading.") + "\n(" + e.what() +
                             ")");
  }
  if (heldHere)
    lock = std::move(FEditLock);
  ClearProject();
  FProject = std::move(loaded);
  FEditLock = std::move(lock);
  FKnowsOthersHold = othersHold;
  FFileStamp = FProject->FileStamp();
  FStampedFile = FileName;
  // Each selection as read, before any screen calculates it; a slice of them at a time, as they
  // were read.
  FView.RunInSlices([&](const std::function<void()>& Between) {
    for (int i = 0; i < FProject->SelectionCount(); ++i) {
      const TFrostplannerSelection& selection = FProject->GetSelection(i);
      try {
        FAsRead.emplace_back(selection.SelectionID, SelectionContent(selection));
      } catch (const std::exception&) {
        // Not writable as read: the save question compares with what the project holds once opened.
      }
      Between();
    }
  });
  // What opening leaves out or replaces (listed in the message that follows) is lost for good
  // when the file is written over: such a file is asked about at the save, as a damaged one is.
  if (damaged || FProject->LoadErrors().Count() > 0 || FProject->RefrigErrors().Count() > 0)
    FDamagedFile = FileName;
  FDamagedChecksum = damaged;
  if (FileExists(FileName))
    FReopenMenu.AddReopenItem(FileName, true);
  BuildProjectPages();
  FView.RefreshRecentTiles();
}

void TFrostplannerPresenter::ShowLoadWarnings() {
  TStringList components;
  FProject->GetComponentsNotInDB(components);
  if (components.Count() > 0)
    UserInteraction().Notify(
        TMessageKind::mkWarning, fp::tr("Open project"),
        IndentedList(fp::tr("The following components from the project were not found in the current database:"),
                     components));
  TStringList refrigerants;
  FProject->GetRefrigerantsNotInEquations(refrigerants);
  if (refrigerants.Count() > 0) {
    std::string text = fp::tr(
                           "The following refrigerants used in the selected project does not exist in the current "
                           "Refrigerant Equation Set:") +
                       "\n";
    for (const std::string& name : refrigerants)
      text += "\n    " + ShortenedToLine(name);
    text += "\n\n" +
            fp::tr(
                "The reason is probably that the selected project was created using REFPROP as Refrigerant "
                "Equation Set.") +
            "\n\n" + fp::tr("All non-existing refrigerants have been replaced with R134a.") + "\n\n" +
            fp::tr("Note that this has changed the original selections!");
    UserInteraction().Notify(TMessageKind::mkWarning, fp::tr("Open project"), text);
  }
  // What this build could not take in as it was stored is said, never dropped silently.
  if (FProject->LoadErrors().Count() > 0)
    UserInteraction().Notify(
        TMessageKind::mkWarning, fp::tr("Open project"),
        IndentedList(fp::tr("Parts of the project could not be read as they were stored:"), FProject->LoadErrors()));
}

void TFrostplannerPresenter::BuildProjectPages() {
  FView.SetProjectInfo(FProject->Projectname, FProject->Comments, FProject->CreatedBy);
  ShowLoadWarnings();
  const int count = FProject->SelectionCount();
  FView.BeginLoading(count);
  TReportMarkLimit marks;
  FView.RunInSlices([&](const std::function<void()>& Between) {
    for (int i = 0; i < count; ++i) {
      FView.StepLoading();
      TFrostplannerSelection& selection = FProject->GetSelection(i);
      TReportItemList& items = selection.ReportItems();
      items.Included = marks.Keep(items.Included);
      FView.AddSelectionPage(selection, true);
      CountLoadedSelection(selection);
      Between();
    }
  });
  FView.EndLoading();
}

void TFrostplannerPresenter::CountLoadedSelection(const TFrostplannerSelection& Selection) {
  switch (Selection.SelectionKind()) {
    case TSelectionKind::skLineCalculation:
      ++FLineCnt;
      break;
    case TSelectionKind::skIndEvapValveStation:
      ++FEvapValveStationCnt;
      break;
    case TSelectionKind::skColdRoom:
      ++FCommColdRoomCnt;
      break;
    default:
      if (OnCountLoadedSelection)
        OnCountLoadedSelection(Selection);
      break;
  }
}

void TFrostplannerPresenter::SaveProjectAs(const std::string& FileName) {
  // A screen out of view recalculates for other preferences only when it is shown: written before
  // that, the file would hold results the screen no longer shows, and showing it would change a
  // project saved just now.
  const TProjectWork work(*this);
  FView.RecalculateOutdatedPages();
  // The selections are taken one at a time while the window answers between them (a large
  // project takes seconds), then the file is written from what was taken on a worker: the project
  // itself is touched on the window's thread only. A save the user cancels writes nothing.
  std::optional<TProjectContent> content;
  if (!FView.RunWithCancel(fp::tr("Saving project..."), FProject->SelectionCount(),
                           [&](const std::function<bool()>& Step) { content = TakeContent(Step); }) ||
      !content)
    throw EWorkCancelled();
  // The name, comments and author as the report screen had them when the selections were taken.
  TProjectFileContent file = FProject->FileContentWithoutSelections();
  file.Selections.reserve(content->Selections.size());
  for (const auto& [id, selection] : content->Selections)
    if (!selection.Bytes.empty())
      file.Selections.push_back(selection);
  TFileStamp stamp;
  FView.RunAside([&] { stamp = WriteProjectFile(FileName, file); });
  FProject->Saved(file, stamp);
  FFileStamp = FProject->FileStamp();
  FStampedFile = FileName;
  // The project has a sound file now; the damaged one, when it was not this, stays as it was.
  FDamagedFile.clear();
  if (!SameFile(FEditLock.FileName(), FileName)) {
    // Saved under another name: that file is the one edited from now on.
    TEditLock lock;
    lock.Take(FileName);
    FEditLock = std::move(lock);
    FKnowsOthersHold = FEditLock.OthersHold();
  }
  // Only a file that was written joins the recent list.
  FReopenMenu.AddReopenItem(FileName, false);
  FView.SetProjectInfo(FProject->Projectname, FProject->Comments, FProject->CreatedBy);
  FView.RefreshRecentTiles();
  // What the file holds now, however the save came about: the save question before opening
  // another project saves too, and an open then cancelled left the project asked for again.
  FSavedContent = std::move(content);
  SetModified(false);
}

void TFrostplannerPresenter::TellOthersHold(const std::string& FileName) {
  const bool othersHold = SameFile(FEditLock.FileName(), FileName) && FEditLock.OthersHold();
  if (othersHold && !FKnowsOthersHold)
    UserInteraction().Notify(
        TMessageKind::mkWarning, fp::tr("Save project"),
        TrFormat("The project %s was opened in another Frostplanner2 window as well, after this window had opened it.",
                 {FileName}) +
            "\n\n" + fp::tr("Changes saved in one window would write over those saved in the other."));
  FKnowsOthersHold = othersHold;
}

TOverwriteAnswer TFrostplannerPresenter::ConfirmOverwrite(const std::string& FileName) {
  // Another window that opened this project anyway has been told of this one; this one learns
  // of that one at its next save.
  TellOthersHold(FileName);
  // What the damaged file still holds beyond what could be read would be lost for good, and the
  // new checksum would hide that anything was: its user decides.
  if (SameFile(FDamagedFile, FileName)) {
    const std::string text =
        (FDamagedChecksum
             ? TrFormat("The project file %s is damaged: this window holds only what could still be read of it.", {FileName})
             : TrFormat("The project file %s holds parts that could not be read as they were stored (they were listed "
                        "when it was opened): this window holds less than the file.",
                        {FileName})) +
        "\n\n" + fp::tr("Saving over it loses for good what could not be read. Save the project under another name?");
    switch (UserInteraction().Choose(TMessageKind::mkWarning, fp::tr("Save project"), text,
                                     {fp::tr("Overwrite"), fp::tr("Save As..."), fp::tr("Cancel")}, 2)) {
      case 0:
        break;
      case 1:
        return TOverwriteAnswer::oaSaveAs;
      default:
        return TOverwriteAnswer::oaCancel;
    }
  }
  if (!SameFile(FStampedFile, FileName) || !FileChangedSince(FileName, FFileStamp))
    return TOverwriteAnswer::oaWrite;
  const std::string text =
      TrFormat("The project file %s was changed after it was opened or last saved here, by another program or "
               "another Frostplanner2 window.",
               {FileName}) +
      "\n\n" + fp::tr("Saving now writes over those changes.");
  switch (UserInteraction().Choose(TMessageKind::mkWarning, fp::tr("Save project"), text,
                                   {fp::tr("Overwrite"), fp::tr("Save As..."), fp::tr("Cancel")}, 2)) {
    case 0:
      return TOverwriteAnswer::oaWrite;
    case 1:
      return TOverwriteAnswer::oaSaveAs;
    default:
      return TOverwriteAnswer::oaCancel;
  }
}

bool TFrostplannerPresenter::SendProjectByMail(const std::string& FileName) {
  bool sent = false;
  {
    const TBusy busy(FView);
    TStringList attachments;
    if (FileExists(FileName))
      attachments.Add(FileName);
    TStringList body;
    sent = SendMailMapi(std::string(ProgramCaption), &attachments, nullptr, nullptr, nullptr, body);
  }
  if (!sent)
    UserInteraction().Notify(
        TMessageKind::mkError, fp::tr("Save and Send"),
        fp::tr("Your default email program could not be started. Please try to manually send the project."));
  return sent;
}

void TFrostplannerPresenter::SelectionPageDeleted(int SelectionID) {
  if (FProject->SelectionList().IndexOfSelectionID(SelectionID) >= 0)
    FProject->DeleteSelection(SelectionID);
}

void TFrostplannerPresenter::SelectionTabRenamed(int SelectionID, const std::string& Caption) {
  const int index = FProject->SelectionList().IndexOfSelectionID(SelectionID);
  if (index >= 0)
    FProject->GetSelection(index).SetSelectionName(Caption);
}

} // namespace fp
