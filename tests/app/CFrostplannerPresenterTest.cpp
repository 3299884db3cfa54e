// The open project and the File commands without a window: a stand-in window that keeps its
// tabs as a list, scripted file dialogs and a scripted user.

#include "app/CFrostplannerPresenter.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ShellTestSupport.h"
#include "model/CDataStorage.h"
#include "properties/UEditLock.h"
#include "properties/UTranslate.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CELSelection.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CIndustrialValveStation.h"
#include "ui/foundation/UMAPIUtils.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

class TFakeView final : public IFrostplannerView {
public:
  struct TTab {
    TFrostplannerSelection* Selection;
    std::string Caption;
    bool Loaded;
  };

  int SelectionTabCount() const override { return static_cast<int>(Tabs.size()); }
  int TabSelectionID(int Index) const override {
    return Tabs.at(static_cast<std::size_t>(Index)).Selection->SelectionID;
  }
  std::string TabCaption(int Index) const override { return Tabs.at(static_cast<std::size_t>(Index)).Caption; }
  void AddSelectionPage(TFrostplannerSelection& Selection, bool Loaded) override {
    EXPECT_TRUE(Loading) << "pages of a project are made behind the progress panel";
    Tabs.push_back({&Selection, Selection.SelectionName(), Loaded});
    Presenter->SelectionPageAdded();
    // The window makes the screen of the tab in view while the project opens.
    if (Loaded && MakeAtOnce)
      Presenter->MakeScreenOf([&] { MakeAtOnce(Selection); });
  }
  void FreeSelectionPages() override { Tabs.clear(); }
  void RefreshProjectViews() override { ++ViewsRefreshed; }
  void TabChanged() override {}
  void SetCaption(const std::string& Caption) override { this->Caption = Caption; }
  void RefreshRecentTiles() override { ++TilesRefreshed; }
  void BeginLoading(int SelectionCount) override {
    Loading = true;
    Steps = SelectionCount;
  }
  void StepLoading() override { --Steps; }
  void EndLoading() override {
    EXPECT_EQ(Steps, 0) << "one step per selection";
    Loading = false;
  }
  void BeginBusy() override { ++Busy; }
  void EndBusy() override { --Busy; }
  // As the window does: on a thread of its own, what it raised raised here.
  void RunAside(const std::function<void()>& Work) override {
    ++RunsAside;
    std::exception_ptr failure;
    std::thread([&] {
      try {
        Work();
      } catch (...) {
        failure = std::current_exception();
      }
    }).join();
    if (failure)
      std::rethrow_exception(failure);
  }
  // As the window does: Step after each selection, "Cancel" clicked under CancelCaption once
  // CancelAfterSteps passed.
  bool RunWithCancel(const std::string& Caption, int Count,
                     const std::function<void(const std::function<bool()>& Step)>& Work) override {
    ProgressCaptions.push_back(Caption);
    EXPECT_TRUE(Presenter->ProjectWorkUnderWay()) << "a close of the window waits meanwhile";
    const int cancelAt = Caption == CancelCaption ? CancelAfterSteps : -1;
    int steps = 0;
    Work([&] { return ++steps != cancelAt; });
    EXPECT_LE(steps, Count);
    return steps != cancelAt;
  }
  void SetProjectInfo(const std::string& Name, const std::string& Comments, const std::string& CreatedBy) override {
    ProjectName = Name;
    this->Comments = Comments;
    this->CreatedBy = CreatedBy;
  }
  void GetProjectInfo(std::string& Name, std::string& Comments, std::string& CreatedBy) const override {
    Name = ProjectName;
    Comments = this->Comments;
    CreatedBy = this->CreatedBy;
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const TTab& tab : Tabs)
      captions.push_back(tab.Caption);
    return captions;
  }

  TFrostplannerPresenter* Presenter = nullptr;
  // What making a loaded tab's screen at once writes into its selection (its first calculation).
  std::function<void(TFrostplannerSelection&)> MakeAtOnce;
  std::vector<TTab> Tabs;
  std::string Caption;
  std::string ProjectName, Comments, CreatedBy;
  int ViewsRefreshed = 0;
  int TilesRefreshed = 0;
  bool Loading = false;
  int Steps = 0;
  int Busy = 0;
  int RunsAside = 0;
  std::vector<std::string> ProgressCaptions;
  std::string CancelCaption;
  int CancelAfterSteps = -1;
};

class FrostplannerPresenter : public ::testing::Test {
protected:
  // The window takes the project as unchanged once it is built.
  FrostplannerPresenter() : Presenter(View, Folder.Session, &Folder.Dialogs) {
    View.Presenter = &Presenter;
    Presenter.ProjectUnchanged();
  }

  std::string File(const std::string& Name) const { return Folder.File(Name).string(); }
  std::vector<std::string> RecentFiles() {
    std::vector<std::string> files;
    for (const TReopenItem& item : Presenter.ReopenMenu().ReopenItemList())
      files.push_back(fs::path(item.FileName).filename().string());
    return files;
  }
  // The user's answers to the question whether to save changes: 0 Yes, 1 No, 2 Cancel.
  void Answer(std::initializer_list<int> Choices) { Folder.User->Choices.insert(Folder.User->Choices.end(), Choices); }
  int SaveQuestions() {
    return static_cast<int>(
        std::count_if(Folder.User->Messages.begin(), Folder.User->Messages.end(),
                      [](const test::TRecordedMessage& m) { return m.Text.rfind(fp::tr("Save changes to"), 0) == 0; }));
  }

  test::TProjectFolder Folder;
  TFakeView View;
  TFrostplannerPresenter Presenter;
};

TEST_F(FrostplannerPresenter, AProjectOnTheCommandLineOpensWithItsTabsAndItsNameInTheCaption) {
  test::WriteControlsProject(File("X.FQPRJ"), {"Store room", "Freezer"});
  EXPECT_EQ(View.Caption, "Frostplanner2 - Untitled.fqprj");
  Presenter.OpenCommandLineProject({"/wait"});
  EXPECT_TRUE(View.Tabs.empty()) << "a switch opens nothing";
  Presenter.OpenCommandLineProject({File("X.FQPRJ")});
  EXPECT_EQ(View.Captions(), (std::vector<std::string>{"Store room", "Freezer"}));
  EXPECT_TRUE(View.Tabs[0].Loaded);
  EXPECT_EQ(View.Caption, "Frostplanner2 - X.FQPRJ");
  EXPECT_EQ(Presenter.OpenSaveHandler().FileName(), File("X.FQPRJ"));
  EXPECT_EQ(Presenter.Project().ProjectFileName, File("X.FQPRJ"));
  EXPECT_EQ(View.ProjectName, "Cold store X") << "the report screen shows the project's name";
  EXPECT_EQ(RecentFiles(), std::vector<std::string>{"X.FQPRJ"});
  EXPECT_TRUE(Folder.User->Messages.empty());
}

// The file's bytes, parsed and checked in one piece, are read where the window answers
// meanwhile (every test here reads them on a thread of their own): once per open, and once more
// when the user opens a damaged file as far as it can be read.
TEST_F(FrostplannerPresenter, AProjectFileIsReadAsideWhileTheWindowAnswers) {
  test::WriteControlsProject(File("Plant.fqprj"), {"A", "B"});
  Presenter.OpenCommandLineProject({File("Plant.fqprj")});
  EXPECT_EQ(View.Captions(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(View.RunsAside, 1);

  std::string bytes = test::ReadFileBytes(File("Plant.fqprj"));
  const std::size_t name = bytes.find("Cold store");
  ASSERT_NE(name, std::string::npos);
  bytes[name] = 'c';
  test::WriteFileBytes(File("Damaged.fqprj"), bytes);
  Folder.User->Answers.push_back(true);  // open what can be read
  Folder.Dialogs.Opens.push_back(File("Damaged.fqprj"));
  Presenter.FileOpen();
  EXPECT_EQ(View.Captions(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(View.RunsAside, 3) << "read, found damaged, and read again as far as it can be";
}

// A save takes the selections one at a time under the window's bar with "Cancel", and writes the
// file from what it took where the window answers. A cancelled save writes nothing and leaves the
// project as it is, changed; one asked by the close question keeps the project open.
TEST_F(FrostplannerPresenter, ASaveTakesTheSelectionsUnderABarAndACancelledOneWritesNothing) {
  test::WriteControlsProject(File("Plant.fqprj"), {"A", "B", "C"});
  Presenter.OpenCommandLineProject({File("Plant.fqprj")});
  int ended = 0;
  Presenter.OnProjectWorkEnded = [&] { ++ended; };
  const std::string before = test::ReadFileBytes(File("Plant.fqprj"));
  View.Tabs[1].Caption = "B (spare)";
  const int asideBefore = View.RunsAside;

  View.CancelCaption = fp::tr("Saving project...");
  View.CancelAfterSteps = 2;
  Presenter.FileSave();
  EXPECT_EQ(View.ProgressCaptions, std::vector<std::string>{fp::tr("Saving project...")});
  EXPECT_TRUE(test::ReadFileBytes(File("Plant.fqprj")) == before) << "a cancelled save writes nothing";
  EXPECT_TRUE(Folder.User->Messages.empty()) << "a cancel is no fault";
  EXPECT_TRUE(Presenter.ProjectChanged());
  EXPECT_EQ(View.RunsAside, asideBefore);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(Presenter.ProjectWorkUnderWay());

  // The close question: Yes, and the save cancelled: nothing is closed.
  Answer({0});
  View.CancelAfterSteps = 1;
  Presenter.FileNew();
  EXPECT_EQ(View.Captions(), (std::vector<std::string>{"A", "B (spare)", "C"}));
  EXPECT_TRUE(test::ReadFileBytes(File("Plant.fqprj")) == before);
  EXPECT_TRUE(Presenter.ProjectChanged());

  View.CancelAfterSteps = -1;
  Presenter.FileSave();
  EXPECT_EQ(test::ProjectNames(File("Plant.fqprj")), (std::vector<std::string>{"A", "B (spare)", "C"}));
  EXPECT_EQ(View.RunsAside, asideBefore + 1) << "the file is written aside";
  EXPECT_FALSE(Presenter.ProjectChanged()) << "what was taken is what the file holds";
  EXPECT_FALSE(Presenter.Modified());
}

// A close of the project begins by comparing it with its file under the bar with "Cancel": a
// cancel there stops the command before anything is asked or closed, and the project stays usable.
TEST_F(FrostplannerPresenter, ACloseCancelledWhileTheProjectIsComparedClosesNothing) {
  test::WriteControlsProject(File("Plant.fqprj"), {"A", "B", "C"});
  Presenter.OpenCommandLineProject({File("Plant.fqprj")});
  View.Tabs[1].Caption = "B (spare)";
  View.CancelCaption = fp::tr("Closing selections...");
  View.CancelAfterSteps = 2;
  Presenter.FileNew();
  EXPECT_EQ(SaveQuestions(), 0) << "nothing is asked";
  EXPECT_EQ(View.Captions(), (std::vector<std::string>{"A", "B (spare)", "C"}));
  EXPECT_FALSE(Presenter.CanClose()) << "nor does the window close";
  EXPECT_EQ(Presenter.ReopenProject(File("Plant.fqprj")), TReopenOutcome::roRefused);
  EXPECT_EQ(Presenter.OpenSaveHandler().FileName(), File("Plant.fqprj"));
  EXPECT_FALSE(Presenter.ProjectWorkUnderWay());

  // Not cancelled, the close goes on as before: the question, and No closes.
  View.CancelAfterSteps = -1;
  Answer({1});
  Presenter.FileNew();
  EXPECT_EQ(SaveQuestions(), 1);
  EXPECT_TRUE(View.Tabs.empty());
}

TEST_F(FrostplannerPresenter, ReorderedAndRenamedTabsAreSavedAndReopenInThatOrder) {
  test::WriteControlsProject(File("Plant.fqprj"), {"A", "B", "C"});
  Presenter.OpenCommandLineProject({File("Plant.fqprj")});
  ASSERT_EQ(View.Tabs.size(), 3u);
  // The user drags C to the front and renames B.
  std::rotate(View.Tabs.begin(), View.Tabs.begin() + 2, View.Tabs.end());
  View.Tabs[2].Caption = "B (spare)";
  Folder.Dialogs.Saves.push_back(File("Reordered.fqprj"));
  Presenter.FileSaveAs();
  EXPECT_EQ(test::ProjectNames(File("Reordered.fqprj")), (std::vector<std::string>{"C", "A", "B (spare)"}));
  EXPECT_EQ(View.Caption, "Frostplanner2 - Reordered.fqprj");
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"Reordered.fqprj", "Plant.fqprj"}));

  Answer({1}); // do not save again
  EXPECT_EQ(Presenter.ReopenProject(File("Reordered.fqprj")), TReopenOutcome::roOpened);
  EXPECT_EQ(View.Captions(), (std::vector<std::string>{"C", "A", "B (spare)"}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Presenter.Project().GetSelection(i).SelectionID, i) << "positions are the identifiers";
}

TEST_F(FrostplannerPresenter, TwelveSelectionsOfAProjectOpenWithTheFirstTenInTheReport) {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i)
    names.push_back("Valve " + std::to_string(i));
  test::WriteControlsProject(File("Twelve.fqprj"), names);
  Presenter.OpenCommandLineProject({File("Twelve.fqprj")});
  ASSERT_EQ(View.Tabs.size(), 12u);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(Presenter.Project().GetSelection(i).ReportItems().Included, i < 10) << names[static_cast<std::size_t>(i)];
}

TEST_F(FrostplannerPresenter, ADamagedProjectOnTheCommandLineIsToldLeavesUntitledAndIsNeverSavedOver) {
  test::WriteControlsProject(File("Good.fqprj"), {"A"});
  Presenter.OpenCommandLineProject({File("Good.fqprj")});
  const std::vector<std::string> recentBefore = RecentFiles();
  const std::string iniBefore = test::ReadFileBytes(Folder.Session.Ini);
  test::WriteFileBytes(File("Damaged.fqprj"), "this is no project file");

  Presenter.OpenCommandLineProject({File("Damaged.fqprj")});
  ASSERT_EQ(Folder.User->Messages.size(), 1u);
  EXPECT_EQ(Folder.User->Messages[0].Kind, TMessageKind::mkError);
  EXPECT_NE(Folder.User->Messages[0].Text.find(File("Damaged.fqprj")), std::string::npos) << "the file is named";
  EXPECT_TRUE(View.Tabs.empty());
  EXPECT_EQ(Presenter.Project().SelectionCount(), 0);
  EXPECT_EQ(Presenter.OpenSaveHandler().FileName(), "Untitled.fqprj");
  EXPECT_EQ(View.Caption, "Frostplanner2 - Untitled.fqprj");
  EXPECT_EQ(RecentFiles(), recentBefore) << "the recent list stays as it was";
  EXPECT_EQ(test::ReadFileBytes(Folder.Session.Ini), iniBefore);

  // Ctrl+S asks for a name; the damaged file is never written over.
  Presenter.FileSave();
  EXPECT_EQ(Folder.Dialogs.SaveRequests.size(), 1u);
  EXPECT_EQ(test::ReadFileBytes(File("Damaged.fqprj")), "this is no project file");
}

TEST_F(FrostplannerPresenter, AFileThatIsNoProjectIsNamedWithWhyItDidNotOpen) {
  test::WriteFileBytes(File("Notes.txt"), "Minutes of the site meeting");
  test::WriteFileBytes(File("Notes.fqprj"), "Minutes of the site meeting");
  fs::create_directory(File("Folder.fqprj"));
  // A FIFO is refused before it is opened: opened, it would wait for a writer for good. (One is
  // held open here, so that an opener that does open it cannot wait.)
  ASSERT_EQ(::mkfifo(File("Pipe.fqprj").c_str(), 0600), 0);
  const int pipeWriter = ::open(File("Pipe.fqprj").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(pipeWriter, 0);
  struct TCase {
    std::string Name;
    std::string Reason;
  };
  const TCase cases[] = {
      {"Missing.fqprj", "The file does not exist."},
      {"Folder.fqprj", "It is a folder, not a project file."},
      {"Notes.txt", "It is not a project file (*.fqprj)."},
      {"Notes.fqprj", "It is not a project file, or it is damaged beyond reading."},
      {"Pipe.fqprj", "It is not a file but a pipe, socket or device, so it cannot be a project file."},
  };
  // From the command line, and chosen in the Open dialog.
  for (const bool commandLine : {true, false})
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name + (commandLine ? " on the command line" : " in the Open dialog"));
      Folder.User->Messages.clear();
      if (commandLine) {
        Presenter.OpenCommandLineProject({File(c.Name)});
      } else {
        Folder.Dialogs.Opens.push_back(File(c.Name));
        Answer({1});
        Presenter.FileOpen();
      }
      ASSERT_FALSE(Folder.User->Messages.empty());
      const test::TRecordedMessage& message = Folder.User->Messages.back();
      EXPECT_EQ(message.Kind, TMessageKind::mkError);
      EXPECT_EQ(message.Text.find(fp::tr("The project %s could not be opened.").substr(0, 12)), 0u) << message.Text;
      EXPECT_NE(message.Text.find(File(c.Name)), std::string::npos) << message.Text;
      EXPECT_NE(message.Text.find(c.Reason), std::string::npos) << message.Text;
      EXPECT_TRUE(View.Tabs.empty());
      EXPECT_EQ(Presenter.OpenSaveHandler().FileName(), "Untitled.fqprj");
    }
  EXPECT_TRUE(RecentFiles().empty());
  ::close(pipeWriter);
}

TEST_F(FrostplannerPresenter, ADamagedProjectOpensAsFarAsItCanBeReadOnlyWhenTheUserSaysSo) {
  test::WriteControlsProject(File("Good.fqprj"), {"Store room", "Freezer"});
  Presenter.OpenCommandLineProject({File("Good.fqprj")});
  std::string bytes = test::ReadFileBytes(File("Good.fqprj"));
  const std::size_t name = bytes.find("Freezer");
  ASSERT_NE(name, std::string::npos);
  bytes[name] = 'f';  // one damaged byte, in a name
  test::WriteFileBytes(File("Damaged.fqprj"), bytes);

  // No: nothing opens and the project before stays. The open project is unchanged, so no
  // question about saving it comes first.
  Folder.User->Messages.clear();
  Folder.User->Answers.push_back(false);  // do not open the damaged one
  Folder.Dialogs.Opens.push_back(File("Damaged.fqprj"));
  Presenter.FileOpen();
  ASSERT_EQ(Folder.User->Messages.size(), 1u);
  EXPECT_EQ(Folder.User->Messages[0].Kind, TMessageKind::mkWarning);
  EXPECT_NE(Folder.User->Messages[0].Text.find(File("Damaged.fqprj")), std::string::npos);
  EXPECT_NE(Folder.User->Messages[0].Text.find("damaged"), std::string::npos) << Folder.User->Messages[0].Text;
  EXPECT_EQ(View.Captions(), (std::vector<std::string>{"Store room", "Freezer"}));
  EXPECT_EQ(Presenter.OpenSaveHandler().FileName(), File("Good.fqprj"));

  // Yes: what can be read opens, and the damage is listed with what could not be read.
  Folder.User->Messages.clear();
  Folder.User->Answers.push_back(true);
  Folder.Dialogs.Opens.push_back(File("Damaged.fqprj"));
  Presenter.FileOpen();
  ASSERT_EQ(View.Captions().size(), 2u);
  EXPECT_EQ(View.Captions()[0], "Store room");
  EXPECT_EQ(Presenter.OpenSaveHandler().FileName(), File("Damaged.fqprj"));
  ASSERT_FALSE(Folder.User->Messages.empty());
  EXPECT_NE(Folder.User->Messages.back().Text.find("does not match its checksum"), std::string::npos)
      << Folder.User->Messages.back().Text;
}

// A damaged project opened as far as it can be read is never saved over without a question:
// what it still holds beyond what was read would be lost, and a new checksum would hide that.
// Each answer, from Ctrl+S and from the save question at the end.
TEST_F(FrostplannerPresenter, ADamagedProjectOpenedAsFarAsReadableIsNotSavedOverWithoutAsking) {
  test::WriteControlsProject(File("Good.fqprj"), {"Store room", "Freezer"});
  std::string damaged = test::ReadFileBytes(File("Good.fqprj"));
  damaged[damaged.find("Freezer")] = 'f';
  enum TAnswer { aOverwrite, aSaveAs, aCancel };
  struct TCase {
    TAnswer Answer;
    bool AtTheEnd;
  };
  for (const TCase c : {TCase{aCancel, false}, TCase{aSaveAs, false}, TCase{aOverwrite, false}, TCase{aSaveAs, true}}) {
    SCOPED_TRACE(std::to_string(c.Answer) + (c.AtTheEnd ? " at the end" : " on Ctrl+S"));
    test::WriteFileBytes(File("Damaged.fqprj"), damaged);
    fs::remove(File("Elsewhere.fqprj"));
    Presenter.ClearProject();
    Presenter.ProjectUnchanged();
    Folder.User->Answers.push_back(true);  // open what can be read
    Presenter.OpenCommandLineProject({File("Damaged.fqprj")});
    ASSERT_EQ(View.Tabs.size(), 2u);
    Folder.User->Messages.clear();

    View.Tabs[0].Caption = "Store room, checked";
    if (c.AtTheEnd)
      Answer({0});  // Yes, save the changes
    Answer({c.Answer});
    if (c.Answer == aSaveAs)
      Folder.Dialogs.Saves.push_back(File("Elsewhere.fqprj"));
    if (c.AtTheEnd)
      EXPECT_TRUE(Presenter.CanClose());
    else
      Presenter.FileSave();
    const auto asked = std::find_if(Folder.User->Messages.begin(), Folder.User->Messages.end(),
                                    [](const test::TRecordedMessage& m) { return m.Text.find("damaged") != std::string::npos; });
    ASSERT_NE(asked, Folder.User->Messages.end()) << "asked before the damaged file is written over";
    EXPECT_EQ(asked->Kind, TMessageKind::mkWarning);
    EXPECT_NE(asked->Text.find(File("Damaged.fqprj")), std::string::npos) << asked->Text;
    if (c.Answer == aOverwrite) {
      EXPECT_EQ(test::ProjectNames(File("Damaged.fqprj")), (std::vector<std::string>{"Store room, checked", "freezer"}));
    } else {
      EXPECT_EQ(test::ReadFileBytes(File("Damaged.fqprj")), damaged);
    }
    EXPECT_EQ(fs::exists(File("Elsewhere.fqprj")), c.Answer == aSaveAs);
    EXPECT_EQ(Presenter.OpenSaveHandler().FileName(), File(c.Answer == aSaveAs ? "Elsewhere.fqprj" : "Damaged.fqprj"));

    // Once a sound file was written, saving again asks nothing.
    if (c.Answer != aCancel) {
      Folder.User->Messages.clear();
      View.Tabs[0].Caption = "Store room, checked twice";
      Presenter.FileSave();
      EXPECT_TRUE(Folder.User->Messages.empty());
    }
  }
}

// A sound file whose selections this window cannot all show (a kind of a later build, a count
// lower than the entries stored), or that holds what this build does not read (a section, a key,
// a format of a later build), is told at opening, and a save over it asks as for a damaged file:
// written over, it would lose for good what was left out.
TEST_F(FrostplannerPresenter, AProjectShownWithLessThanItsFileHoldsIsToldAndNotSavedOverWithoutAsking) {
  struct TCase {
    std::string Why;
    std::function<void(TDataStorage&)> Change;
    std::vector<std::string> Shown;
  };
  const TCase cases[] = {
      {"a kind of a later build", [](TDataStorage& s) { s.WriteString("Selections", "SelKind_1_str", "skHeatPumpLoop"); },
       {"A", "C"}},
      {"a count lower than the entries", [](TDataStorage& s) { s.WriteInteger("Selections", "Count", 2); }, {"A", "B"}},
      {"a count of 0", [](TDataStorage& s) { s.WriteInteger("Selections", "Count", 0); }, {}},
      {"a count of -1", [](TDataStorage& s) { s.WriteInteger("Selections", "Count", -1); }, {}},
      {"a section of a later build", [](TDataStorage& s) { s.WriteString("Tomorrow", "Feature", "on"); },
       {"A", "B", "C"}},
      {"a key of a later build", [](TDataStorage& s) { s.WriteString("Selections_Line_1", "Colour", "blue"); },
       {"A", "B", "C"}},
      {"a storage version of a later build",
       [](TDataStorage& s) { s.WriteInteger("InternalFileVersion", "Version", 999); }, {"A", "B", "C"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    test::WriteControlsProject(File("Plant.fqprj"), {"A", "B", "C"});
    {
      TDataStorage storage(File("Plant.fqprj"), false, "");
      c.Change(storage);
      test::WriteFileBytes(File("Plant.fqprj"), storage.SaveToBytes());
    }
    const std::string stored = test::ReadFileBytes(File("Plant.fqprj"));
    Presenter.ClearProject();
    Presenter.ProjectUnchanged();
    Folder.User->Messages.clear();
    Presenter.OpenCommandLineProject({File("Plant.fqprj")});
    EXPECT_EQ(View.Captions(), c.Shown);
    ASSERT_EQ(Folder.User->Messages.size(), 1u) << "what is left out is told at opening";
    EXPECT_EQ(Folder.User->Messages[0].Kind, TMessageKind::mkWarning);

    // Cancel writes nothing; Overwrite writes what is shown.
    for (const int answer : {2, 0}) {
      Folder.User->Messages.clear();
      Answer({answer});
      Presenter.FileSave();
      ASSERT_EQ(Folder.User->Messages.size(), 1u) << "the save asks";
      EXPECT_NE(Folder.User->Messages[0].Text.find(File("Plant.fqprj")), std::string::npos) << Folder.User->Messages[0].Text;
      EXPECT_EQ(Folder.User->Messages[0].Kind, TMessageKind::mkWarning);
      if (answer == 2) {
        EXPECT_EQ(test::ReadFileBytes(File("Plant.fqprj")), stored);
      }
    }
    EXPECT_EQ(test::ProjectNames(File("Plant.fqprj")), c.Shown);
    Folder.User->Messages.clear();
    Presenter.FileSave();
    EXPECT_TRUE(Folder.User->Messages.empty()) << "the file written holds what is shown";
  }
}

TEST_F(FrostplannerPresenter, ADamagedProjectChosenInTheOpenDialogLeavesAnEmptyUntitledProject) {
  test::WriteControlsProject(File("Good.fqprj"), {"A", "B"});
  Presenter.OpenCommandLineProject({File("Good.fqprj")});
  test::WriteFileBytes(File("Cut.fqprj"), test::ReadFileBytes(File("Good.fqprj")).substr(0, 40));
  Folder.Dialogs.Opens.push_back(File("Cut.fqprj"));
  Presenter.FileOpen();
  EXPECT_TRUE(View.Tabs.empty());
  EXPECT_EQ(Presenter.OpenSaveHandler().FileName(), "Untitled.fqprj");
  EXPECT_EQ(RecentFiles(), std::vector<std::string>{"Good.fqprj"});
  EXPECT_EQ(Folder.Session.FileDir, Folder.Dir.Path().string()) << "the dialogs still start in the projects folder";
  ASSERT_FALSE(Folder.User->Messages.empty());
  EXPECT_EQ(Folder.User->Messages.back().Kind, TMessageKind::mkError);
}

TEST_F(FrostplannerPresenter, ReopeningFromTheRecentListOpensMovesOrLeavesTheEntry) {
  test::WriteControlsProject(File("One.fqprj"), {"A"});
  test::WriteControlsProject(File("Two.fqprj"), {"B"});
  Presenter.OpenCommandLineProject({File("One.fqprj")});
  Presenter.OpenCommandLineProject({File("Two.fqprj")});
  ASSERT_EQ(RecentFiles(), (std::vector<std::string>{"Two.fqprj", "One.fqprj"}));

  // One is damaged meanwhile: told, "Untitled", the list as it was. (A tab renamed first, so
  // that the question whether to save comes: No.)
  test::WriteFileBytes(File("One.fqprj"), "garbage");
  View.Tabs.at(0).Caption = "B (spare)";
  Answer({1});
  TReopenMenu& recent = Presenter.ReopenMenu();
  recent.ReopenClick(1);
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"Two.fqprj", "One.fqprj"}));
  EXPECT_EQ(Presenter.OpenSaveHandler().FileName(), "Untitled.fqprj");
  EXPECT_TRUE(View.Tabs.empty());

  // Cancel at the question keeps the project and the list.
  test::WriteControlsProject(File("One.fqprj"), {"A"});
  Presenter.OpenCommandLineProject({File("Two.fqprj")});
  View.ProjectName += " (revised)";
  Answer({2});
  recent.ReopenClick(1);
  EXPECT_EQ(View.Captions(), std::vector<std::string>{"B"}) << "Cancel keeps the open project";
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"Two.fqprj", "One.fqprj"}));

  // A sound file opens and moves to the front.
  Answer({1});
  recent.ReopenClick(1);
  EXPECT_EQ(View.Captions(), std::vector<std::string>{"A"});
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"One.fqprj", "Two.fqprj"}));
  EXPECT_EQ(View.Caption, "Frostplanner2 - One.fqprj");

  // A vanished file leaves the list without a question.
  fs::remove(File("Two.fqprj"));
  const int questions = SaveQuestions();
  recent.ReopenClick(1);
  EXPECT_EQ(RecentFiles(), std::vector<std::string>{"One.fqprj"});
  EXPECT_EQ(SaveQuestions(), questions);
  EXPECT_EQ(View.Captions(), std::vector<std::string>{"A"});
}

TEST_F(FrostplannerPresenter, ClosingAsksWhetherToSaveOnlyWhatChangedSinceTheLastFileCommand) {
  test::WriteControlsProject(File("Plant.fqprj"), {"A", "B"});
  EXPECT_TRUE(Presenter.CanClose());
  EXPECT_EQ(SaveQuestions(), 0) << "nothing to save at the start";
  // Plant.fqprj opened; the project is then what the file holds.
  const auto openPlant = [&] {
    Folder.Dialogs.Opens.push_back(File("Plant.fqprj"));
    Presenter.FileOpen();
    ASSERT_EQ(View.Captions(), (std::vector<std::string>{"A", "B"}));
  };

  struct TCommand {
    const char* Name;
    std::function<void()> Run;
  };
  const TCommand commands[] = {
      {"Open", [&] { openPlant(); }},
      {"Save", [&] { Presenter.FileSave(); }},
      {"Save As",
       [&] {
         Folder.Dialogs.Saves.push_back(File("Copy.fqprj"));
         Presenter.FileSaveAs();
       }},
      {"New", [&] { Presenter.FileNew(); }},
  };
  for (const TCommand& command : commands) {
    command.Run();
    EXPECT_TRUE(Presenter.CanClose()) << command.Name;
    EXPECT_EQ(SaveQuestions(), 0) << command.Name << ": nothing changed since";
  }
  EXPECT_EQ(test::ProjectNames(File("Copy.fqprj")), (std::vector<std::string>{"A", "B"}));

  // What the user changes of an open project without a file command is asked for, each one.
  struct TChange {
    const char* Name;
    std::function<void()> Make;
  };
  const TChange changes[] = {
      {"the project's name", [&] { View.ProjectName += " (revised)"; }},
      {"a tab's caption", [&] { View.Tabs.at(0).Caption = "A (spare)"; }},
      {"the order of the tabs", [&] { std::swap(View.Tabs.at(0), View.Tabs.at(1)); }},
      {"a value of a selection",
       [&] {
         auto& controls = dynamic_cast<TELSelection&>(*View.Tabs.at(1).Selection);
         controls.Selections.Add(std::make_unique<TSingleELSelection>());
       }},
  };
  int questions = 0;
  for (const TChange& change : changes) {
    openPlant();
    change.Make();
    Answer({2});
    EXPECT_FALSE(Presenter.CanClose()) << change.Name << ": Cancel keeps the window";
    EXPECT_EQ(SaveQuestions(), ++questions) << change.Name;
    // No to the question of the next open.
    Answer({1});
    ++questions;
  }
  openPlant();
  EXPECT_EQ(SaveQuestions(), questions);
  // A new project whose name was typed.
  Presenter.FileNew();
  View.ProjectName = "Cold store 2";
  Answer({1});
  EXPECT_TRUE(Presenter.CanClose()) << "No closes without saving";
  EXPECT_EQ(SaveQuestions(), questions + 1);
}

// A screen's first calculation writes its results into its selection. Where they are what the
// file holds (the project made under the same preferences), there is nothing to save; where they
// differ (another preference set caps the discharge temperature lower), a save would change the
// file and is asked for: whether the screen was made while the project opened (the tab in view)
// or when its tab was shown later.
TEST_F(FrostplannerPresenter, AScreensFirstCalculationIsAskedForOnlyWhereItChangesWhatTheFileHolds) {
  test::WriteControlsProject(File("Plant.fqprj"), {"A", "B"});
  const auto calculate = [](bool Changes) -> std::function<void(TFrostplannerSelection&)> {
    return [Changes](TFrostplannerSelection& Selection) {
      if (Changes)
        dynamic_cast<TELSelection&>(Selection).Selections.Add(std::make_unique<TSingleELSelection>());
    };
  };
  struct TCase {
    const char* What;
    bool AtOpening;
    bool Changes;
  } cases[] = {
      {"made at the opening, as read", true, false},
      {"made at the opening, another figure", true, true},
      {"made later, as read", false, false},
      {"made later, another figure", false, true},
  };
  int questions = 0;
  bool changed = false;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // No to the question before the next open, where the project before changed.
    if (std::exchange(changed, c.Changes)) {
      Answer({1});
      ++questions;
    }
    View.MakeAtOnce = c.AtOpening ? calculate(c.Changes) : std::function<void(TFrostplannerSelection&)>();
    Folder.Dialogs.Opens.push_back(File("Plant.fqprj"));
    Presenter.FileOpen();
    View.MakeAtOnce = nullptr;
    ASSERT_EQ(View.Captions(), (std::vector<std::string>{"A", "B"}));
    if (!c.AtOpening)
      Presenter.MakeScreenOf([&] { calculate(c.Changes)(*View.Tabs.at(1).Selection); });
    EXPECT_FALSE(Presenter.Modified()) << "making a screen is no edit of the user's";
    EXPECT_EQ(Presenter.ProjectChanged(), c.Changes);
    if (c.Changes)
      Answer({1});
    EXPECT_TRUE(Presenter.CanClose());
    EXPECT_EQ(SaveQuestions(), questions += c.Changes ? 1 : 0);
  }
}

TEST_F(FrostplannerPresenter, SaveAndSendHandsTheSavedFileToTheMailProgram) {
  test::WriteControlsProject(File("Plant.fqprj"), {"A"});
  Presenter.OpenCommandLineProject({File("Plant.fqprj")});
  QStringList arguments;
  bool helper = true;
  TMailLauncher launcher;
  launcher.FindMailHelper = [&] { return helper ? QStringLiteral("/usr/bin/xdg-email") : QString(); };
  launcher.StartDetached = [&](const QString&, const QStringList& Arguments) {
    arguments = Arguments;
    return true;
  };
  launcher.OpenUrl = [](const QUrl&) { return false; };
  TScopedMailLauncher scope(launcher);

  Presenter.FileSaveAndSend();
  EXPECT_TRUE(arguments.contains(QStringLiteral("--attach")));
  EXPECT_TRUE(arguments.contains(QString::fromStdString(File("Plant.fqprj"))));
  EXPECT_EQ(arguments.at(arguments.indexOf(QStringLiteral("--subject")) + 1), QStringLiteral("Frostplanner2"));
  EXPECT_TRUE(Folder.User->Messages.empty());
  EXPECT_EQ(View.Busy, 0) << "the busy cursor is back";

  helper = false;
  Presenter.FileSaveAndSend();
  ASSERT_EQ(Folder.User->Messages.size(), 1u);
  EXPECT_EQ(Folder.User->Messages[0].Text,
            "Your default email program could not be started. Please try to manually send the project.");

  // Nothing is sent when the save does not happen.
  Presenter.ClearProject();
  Presenter.OpenSaveHandler().SetFileName(Presenter.OpenSaveHandler().DefFileName());
  arguments.clear();
  helper = true;
  Presenter.FileSaveAndSend();
  EXPECT_EQ(Folder.Dialogs.SaveRequests.size(), 1u) << "an untitled project asks for a name";
  EXPECT_TRUE(arguments.isEmpty());
}

TEST_F(FrostplannerPresenter, ClosingATabDeletesItsSelectionAndTheEndKeepsConditionsAndAuthor) {
  test::WriteControlsProject(File("Plant.fqprj"), {"A", "B"});
  Presenter.OpenCommandLineProject({File("Plant.fqprj")});
  const int id = View.Tabs[0].Selection->SelectionID;
  View.Tabs.erase(View.Tabs.begin());
  Presenter.SelectionPageDeleted(id);
  ASSERT_EQ(Presenter.Project().SelectionCount(), 1);
  EXPECT_EQ(Presenter.Project().GetSelection(0).SelectionName(), "B");
  Presenter.SelectionTabRenamed(View.Tabs[0].Selection->SelectionID, "B renamed");
  EXPECT_EQ(Presenter.Project().GetSelection(0).SelectionName(), "B renamed");

  View.CreatedBy = "M. Frost";
  Presenter.WriteBackToSession();
  EXPECT_EQ(Folder.Session.LatestConditionsTaken, 1) << "the last selection's conditions";
  EXPECT_EQ(Folder.Session.UserName, "M. Frost") << "an empty default author takes the project's";
  Folder.Session.UserName = "Someone else";
  Presenter.WriteBackToSession();
  EXPECT_EQ(Folder.Session.UserName, "Someone else") << "a default author stays";
}

// New cold rooms and stations after opening a project go on from the numbers the project holds.
TEST_F(FrostplannerPresenter, OpenedColdRoomsAndStationsAreCountedAndTheCountsStartAgainWithANewProject) {
  RegisterProjectSelectionClasses();
  TFrostplannerProject project;
  for (const char* name : {"Cold room 1", "Cold room 2"}) {
    auto room = std::make_unique<TCommercialColdRoom>();
    room->SetSelectionName(name);
    project.AddSelection(std::move(room));
  }
  auto station = std::make_unique<TIndustrialValveStation>();
  station->SetSelectionName("Evaporator valve station 1");
  project.AddSelection(std::move(station));
  project.SaveToFile(File("Rooms.fqprj"), {});

  Presenter.OpenCommandLineProject({File("Rooms.fqprj")});
  ASSERT_EQ(View.Tabs.size(), 3u);
  EXPECT_EQ(Presenter.CommColdRoomCount(), 2);
  EXPECT_EQ(Presenter.EvapValveStationCount(), 1);
  Presenter.ClearProject();
  EXPECT_EQ(Presenter.CommColdRoomCount(), 0);
}

// A second window of the program on the same project: each is a presenter of its own.
class TSecondWindow {
public:
  explicit TSecondWindow(test::TProjectFolder& Folder) : Presenter(View, Folder.Session, &Folder.Dialogs) {
    View.Presenter = &Presenter;
    Presenter.ProjectUnchanged();
  }
  TFakeView View;
  TFrostplannerPresenter Presenter;
};

bool MentionsChange(const test::TRecordedMessage& Message) {
  return Message.Text.find("was changed after it was opened or last saved here") != std::string::npos;
}

bool MentionsOpenedAnyway(const test::TRecordedMessage& Message) {
  return Message.Text.find("was opened in another Frostplanner2 window as well") != std::string::npos;
}

// Two windows (two programs) on one project: the second hears that the first holds it, and a
// save never writes over what the other saved since without asking.
TEST_F(FrostplannerPresenter, ASaveNeverWritesOverWhatAnotherWindowSavedWithoutAsking) {
  test::WriteControlsProject(File("Shared.fqprj"), {"A"});
  Presenter.OpenCommandLineProject({File("Shared.fqprj")});
  ASSERT_EQ(View.Tabs.size(), 1u);
  EXPECT_TRUE(fs::exists(EditLockFileName(File("Shared.fqprj")))) << "the first window holds the project";

  TSecondWindow second(Folder);
  // "No": the second window opens nothing.
  Folder.User->Answers.push_back(false);
  second.Presenter.OpenCommandLineProject({File("Shared.fqprj")});
  ASSERT_EQ(Folder.User->Messages.size(), 1u);
  const test::TRecordedMessage held = Folder.User->Messages[0];
  EXPECT_EQ(held.Kind, TMessageKind::mkWarning);
  EXPECT_NE(held.Text.find("is open in another Frostplanner2 window"), std::string::npos) << held.Text;
  EXPECT_NE(held.Text.find(std::to_string(::getpid())), std::string::npos) << "names the process: " << held.Text;
  EXPECT_TRUE(second.View.Tabs.empty());
  // "Yes": it opens.
  Folder.User->Answers.push_back(true);
  second.Presenter.OpenCommandLineProject({File("Shared.fqprj")});
  ASSERT_EQ(second.View.Tabs.size(), 1u);
  Folder.User->Messages.clear();

  // The second saves first: the file is as the first opened it, so nothing is asked.
  second.View.Tabs[0].Caption = "Saved in the second";
  second.Presenter.FileSave();
  EXPECT_TRUE(Folder.User->Messages.empty());
  EXPECT_EQ(test::ProjectNames(File("Shared.fqprj")), std::vector<std::string>{"Saved in the second"});

  // The first saves then: told that the second has the project too, and asked; Cancel keeps the
  // second's save.
  View.Tabs[0].Caption = "Saved in the first";
  Answer({2});
  Presenter.FileSave();
  ASSERT_EQ(Folder.User->Messages.size(), 2u);
  EXPECT_TRUE(MentionsOpenedAnyway(Folder.User->Messages[0])) << Folder.User->Messages[0].Text;
  EXPECT_EQ(Folder.User->Messages[1].Kind, TMessageKind::mkWarning);
  EXPECT_TRUE(MentionsChange(Folder.User->Messages[1])) << Folder.User->Messages[1].Text;
  Folder.User->Messages.erase(Folder.User->Messages.begin());
  EXPECT_EQ(test::ProjectNames(File("Shared.fqprj")), std::vector<std::string>{"Saved in the second"});
  // Overwrite writes the first's.
  Answer({0});
  Presenter.FileSave();
  EXPECT_EQ(test::ProjectNames(File("Shared.fqprj")), std::vector<std::string>{"Saved in the first"});
  Folder.User->Messages.clear();
  // Saving again writes what this window saved last: no question.
  Presenter.FileSave();
  EXPECT_TRUE(Folder.User->Messages.empty());

  // The second is asked now; Save As writes another file and leaves the first's alone.
  second.View.Tabs[0].Caption = "Second, under its own name";
  Answer({1});
  Folder.Dialogs.Saves.push_back(File("Second.fqprj"));
  second.Presenter.FileSave();
  ASSERT_EQ(Folder.User->Messages.size(), 1u);
  EXPECT_TRUE(MentionsChange(Folder.User->Messages[0]));
  EXPECT_EQ(test::ProjectNames(File("Shared.fqprj")), std::vector<std::string>{"Saved in the first"});
  EXPECT_EQ(test::ProjectNames(File("Second.fqprj")), std::vector<std::string>{"Second, under its own name"});
  EXPECT_EQ(second.Presenter.OpenSaveHandler().FileName(), File("Second.fqprj"));
  EXPECT_TRUE(fs::exists(EditLockFileName(File("Second.fqprj"))));

  // A new project lets go of the file: the lock file goes.
  Presenter.FileNew();
  EXPECT_FALSE(fs::exists(EditLockFileName(File("Shared.fqprj"))));
}

// A window that opened a held project all the same holds it too: the warning comes to every
// window opening it for as long as any window has it, whichever lets go first.
TEST_F(FrostplannerPresenter, AProjectOpenedAnywayStaysHeldWhileAnyWindowHasIt) {
  test::WriteControlsProject(File("Shared.fqprj"), {"A"});
  const auto held = [this] {
    return std::count_if(Folder.User->Messages.begin(), Folder.User->Messages.end(), [](const test::TRecordedMessage& m) {
      return m.Text.find("is open in another Frostplanner2 window") != std::string::npos;
    });
  };
  Presenter.OpenCommandLineProject({File("Shared.fqprj")});
  TSecondWindow second(Folder);
  Folder.User->Answers.push_back(true);  // open it anyway
  second.Presenter.OpenCommandLineProject({File("Shared.fqprj")});
  ASSERT_EQ(second.View.Tabs.size(), 1u);
  ASSERT_EQ(held(), 1);

  // The first lets go; the second still has it.
  Presenter.FileNew();
  EXPECT_TRUE(fs::exists(EditLockFileName(File("Shared.fqprj"))));
  TSecondWindow third(Folder);
  Folder.User->Answers.push_back(false);
  third.Presenter.OpenCommandLineProject({File("Shared.fqprj")});
  EXPECT_EQ(held(), 2) << "the third window is told";
  EXPECT_TRUE(third.View.Tabs.empty());

  // The second lets go too: nobody has it, and it opens without a word.
  second.Presenter.FileNew();
  EXPECT_FALSE(fs::exists(EditLockFileName(File("Shared.fqprj")))) << "the last one removes the lock file";
  third.Presenter.OpenCommandLineProject({File("Shared.fqprj")});
  EXPECT_EQ(held(), 2);
  EXPECT_EQ(third.View.Tabs.size(), 1u);
}

// The window that had the project first hears at its next save, once, that another window opened
// it anyway; the window that opened it anyway heard so when it opened it.
TEST_F(FrostplannerPresenter, TheFirstWindowHearsAtItsNextSaveThatAnotherOpenedItAnyway) {
  test::WriteControlsProject(File("Shared.fqprj"), {"A"});
  Presenter.OpenCommandLineProject({File("Shared.fqprj")});
  Presenter.FileSave();
  EXPECT_TRUE(Folder.User->Messages.empty()) << "nobody else has it";
  TSecondWindow second(Folder);
  Folder.User->Answers.push_back(true);
  second.Presenter.OpenCommandLineProject({File("Shared.fqprj")});
  ASSERT_EQ(second.View.Tabs.size(), 1u);
  Folder.User->Messages.clear();

  second.Presenter.FileSave();
  EXPECT_TRUE(Folder.User->Messages.empty()) << "the second knows";
  Answer({0});  // the second's save: written over
  Presenter.FileSave();
  ASSERT_FALSE(Folder.User->Messages.empty());
  EXPECT_EQ(Folder.User->Messages[0].Kind, TMessageKind::mkWarning);
  EXPECT_TRUE(MentionsOpenedAnyway(Folder.User->Messages[0])) << Folder.User->Messages[0].Text;
  Folder.User->Messages.clear();
  Presenter.FileSave();
  EXPECT_TRUE(Folder.User->Messages.empty()) << "told once";

  // Once the second let go and took it again, the first hears of it again.
  second.Presenter.FileNew();
  Presenter.FileSave();
  Folder.User->Answers.push_back(true);
  second.Presenter.OpenCommandLineProject({File("Shared.fqprj")});
  Folder.User->Messages.clear();
  Presenter.FileSave();
  ASSERT_EQ(Folder.User->Messages.size(), 1u);
  EXPECT_TRUE(MentionsOpenedAnyway(Folder.User->Messages[0]));
}

// Where no lock can be had, the window says that it cannot tell whether the project is open
// elsewhere, and opens it.
TEST_F(FrostplannerPresenter, AWindowThatCannotTellWhetherTheProjectIsHeldSaysSo) {
  test::WriteControlsProject(File("Plant.fqprj"), {"A"});
  // A name the lock cannot be made under (a link is never followed).
  fs::create_symlink(File("Elsewhere"), EditLockWindowsFileName(File("Plant.fqprj")));
  Presenter.OpenCommandLineProject({File("Plant.fqprj")});
  EXPECT_EQ(View.Tabs.size(), 1u);
  ASSERT_EQ(Folder.User->Messages.size(), 1u);
  EXPECT_EQ(Folder.User->Messages[0].Kind, TMessageKind::mkWarning);
  EXPECT_NE(Folder.User->Messages[0].Text.find("cannot be told"), std::string::npos) << Folder.User->Messages[0].Text;
  EXPECT_NE(Folder.User->Messages[0].Text.find(EditLockWindowsFileName(File("Plant.fqprj"))), std::string::npos)
      << "names the file that could not be locked";
}

TEST_F(FrostplannerPresenter, AFileTouchedOrCopiedBackWithTheSameContentIsNoChange) {
  test::WriteControlsProject(File("Plant.fqprj"), {"A"});
  Presenter.OpenCommandLineProject({File("Plant.fqprj")});
  fs::last_write_time(File("Plant.fqprj"), fs::last_write_time(File("Plant.fqprj")) - std::chrono::hours(1));
  View.Tabs[0].Caption = "B";
  Presenter.FileSave();
  fs::remove(File("Plant.fqprj"));
  Presenter.FileSave();
  EXPECT_TRUE(Folder.User->Messages.empty()) << "neither a touched file nor a removed one is another's save";
  EXPECT_EQ(test::ProjectNames(File("Plant.fqprj")), std::vector<std::string>{"B"});
}

// A program that ended without letting go (killed, the machine off) holds nothing: its lock file
// is taken over without a word.
TEST_F(FrostplannerPresenter, TheLockFileOfAProgramThatEndedHoldsNothing) {
  test::WriteControlsProject(File("Plant.fqprj"), {"A"});
  test::WriteFileBytes(EditLockFileName(File("Plant.fqprj")), "4000000\nold-host\nsomeone\n");
  Presenter.OpenCommandLineProject({File("Plant.fqprj")});
  EXPECT_EQ(View.Tabs.size(), 1u);
  EXPECT_TRUE(Folder.User->Messages.empty());
  TEditLockHolder holder;
  TEditLock other;
  EXPECT_EQ(other.Take(File("Plant.fqprj"), &holder), TEditLock::TResult::lrHeld);
  EXPECT_EQ(holder.ProcessID, ::getpid());
}

// What a killed save left beside a project goes when the project is opened, wherever it lies and
// however it is opened; a save another program is still writing stays.
TEST_F(FrostplannerPresenter, OpeningAProjectRemovesWhatAKilledSaveLeftBesideIt) {
  const fs::path elsewhere = Folder.Dir / "Elsewhere";
  fs::create_directory(elsewhere);
  test::WriteControlsProject(elsewhere / "Plant.fqprj", {"A"});
  const fs::path live = elsewhere / ".Plant.fqprj.fpsave-live01";
  test::WriteFileBytes(live, "another program's save, still being written");
  const int liveFd = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(liveFd, LOCK_EX | LOCK_NB), 0);
  for (const bool commandLine : {true, false}) {
    SCOPED_TRACE(commandLine ? "the command line" : "File > Open");
    const fs::path debris = elsewhere / ".Plant.fqprj.fpsave-dead01";
    test::WriteFileBytes(debris, "half of a killed save");
    Presenter.ClearProject();
    Presenter.ProjectUnchanged();
    if (commandLine) {
      Presenter.OpenCommandLineProject({(elsewhere / "Plant.fqprj").string()});
    } else {
      Folder.Dialogs.Opens.push_back((elsewhere / "Plant.fqprj").string());
      Presenter.FileOpen();
    }
    EXPECT_EQ(View.Tabs.size(), 1u);
    EXPECT_FALSE(fs::exists(debris));
    EXPECT_TRUE(fs::exists(live));
  }
  ::close(liveFd);
}

// A part of a project this build cannot read is named in the user's words, not by the part of the
// program that read it: what the file held and that it was left out.
TEST_F(FrostplannerPresenter, WhatAFileHoldsOfAnUnknownTypeIsNamedInTheUsersWords) {
  test::WriteControlsProject(File("Plant.fqprj"), {"Store room"});
  {
    TDataStorage storage(File("Plant.fqprj"), false, "");
    storage.WriteInteger("Selections", "Count", 3);
    storage.WriteString("Selections", "SelKind_1_str", "skHeatPumpLoop");
    storage.WriteInteger("Selections", "SelKind_2", 977);
    test::WriteFileBytes(File("Plant.fqprj"), storage.SaveToBytes());
  }
  Folder.User->Messages.clear();
  Presenter.OpenCommandLineProject({File("Plant.fqprj")});
  EXPECT_EQ(View.Captions(), std::vector<std::string>{"Store room"});
  ASSERT_EQ(Folder.User->Messages.size(), 1u);
  const std::string& text = Folder.User->Messages[0].Text;
  EXPECT_NE(text.find("\n    Unknown selection kind \"skHeatPumpLoop\" of entry 1"), std::string::npos) << text;
  EXPECT_NE(text.find("\n    Unknown selection kind 977 of entry 2"), std::string::npos) << text;
  EXPECT_EQ(text.find("LoadFromStorage"), std::string::npos) << text;
  EXPECT_EQ(text.find("TFrostplanner"), std::string::npos) << text;
}

TEST(LoadNotes, AreSaidWithoutTheReaderAndAnUnknownTypeInWords) {
  const std::pair<std::string, std::string> cases[] = {
      {"TLine.LoadFromStorage - Key not found \"TFluxValve\" in LineComponentDictionary",
       "A component of the unknown type \"TFluxValve\" was left out."},
      {"TACComponentSelection.LoadFromStorage - Key not found \"TFluxValve\" in LineComponentDictionary",
       "A component of the unknown type \"TFluxValve\" was left out."},
      {"TSVLossElementList.LoadFromStorage - Key not found \"TSVFlux\" in FLossElements",
       "A part of the valve station of the unknown type \"TSVFlux\" was left out."},
      {"TFrostplannerSelectionList.LoadFromStorage - Key not found \"TFluxSelection\" for selection kind skFlux of "
       "entry 3 in \"Selections\"; the selection is left out",
       "A selection of the unknown type \"TFluxSelection\" was left out."},
      {"TFitting.LoadFromStorage - Bend_NumFittings 900 is more than 99", "Bend_NumFittings 900 is more than 99"},
      {"TQVZValve.LoadFromStorage - the type code \"Q?\" in section \"S\" cannot be read",
       "The type code \"Q?\" in section \"S\" cannot be read"},
      // Notes of other forms, and a sentence that merely mentions the words, stay as they are.
      {"The content of \"a.fqprj\" does not match its checksum", "The content of \"a.fqprj\" does not match its checksum"},
      {"Tank 3 says .LoadFromStorage - of itself", "Tank 3 says .LoadFromStorage - of itself"},
  };
  for (const auto& [note, words] : cases)
    EXPECT_EQ(LoadNoteInWords(note), words) << note;
}

} // namespace
} // namespace fp
