// Opening and saving a project without losing work: the handler over a small document that
// writes its text into the file, dialogs that answer as the test scripts them, and a user who
// answers the save question.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "common/TestSupport.h"

#include "ui/foundation/COpenSaveHandler.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// Dialogs that record what they were asked and give the queued answers (cancel when none).
class TScriptedDialogs final : public IFileDialogs {
public:
  std::optional<TFileDialogResult> Open(const TFileDialogRequest& Request) override {
    OpenRequests.push_back(Request);
    return Next();
  }
  std::optional<TFileDialogResult> Save(const TFileDialogRequest& Request) override {
    SaveRequests.push_back(Request);
    return Next();
  }
  void Choose(const std::string& File, int FilterIndex = 1) { Answers.push_back(TFileDialogResult{{File}, FilterIndex}); }

  std::vector<TFileDialogRequest> OpenRequests, SaveRequests;
  // One queue serves both dialogs, so answers are used up in the order the dialogs are opened,
  // whichever kind they are.
  std::deque<std::optional<TFileDialogResult>> Answers;

private:
  std::optional<TFileDialogResult> Next() {
    // An empty queue has no front to read, so a test that expects a cancelled dialog simply queues
    // nothing.
    if (Answers.empty())
      return std::nullopt;
    auto answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};

// The project window's part: a text document read from and written to the chosen file.
struct TDocumentFixture {
  test::TempDir Folder;
  TScriptedDialogs Dialogs;
  // Takes the address of Dialogs, which therefore has to be declared, and so constructed, before
  // it.
  TOpenSaveHandler Handler{&Dialogs};
  std::string Text = "new project";
  std::vector<std::string> Events;
  bool FailWrite = false;

  // The callbacks capture this, so a fixture has to stay where it was built; copying or moving it
  // would leave them working on the old object.
  TDocumentFixture() {
    Handler.SetDefaultExt("fqprj");
    Handler.Filter = "Frostplanner2 project (*.fqprj)|*.fqprj";
    Handler.OnNewFile = [this] {
      Events.push_back("new");
      Text = "new project";
    };
    Handler.OnOpenFile = [this](const std::vector<std::string>& Files) {
      // Recorded before the file is looked at, so a failed open leaves its entry in Events as
      // well.
      Events.push_back("open " + fs::path(Files.front()).filename().string());
      // A file that does not exist plays the damaged project. The throw comes before Text is
      // assigned, so the document's text survives it.
      if (!fs::exists(Files.front()))
        throw std::runtime_error("damaged project");
      Text = test::ReadFileBytes(Files.front());
    };
    Handler.OnSaveFile = [this](const std::string& FileName) {
      Events.push_back("save " + fs::path(FileName).filename().string());
      // Throws before anything is written, so the file on disk keeps its old content.
      if (FailWrite)
        throw std::runtime_error("disk full");
      test::WriteFileBytes(FileName, Text);
    };
  }

  std::string File(const std::string& Name) const { return (Folder / Name).string(); }
  // A project that exists on disk and is open, with unsaved changes.
  void OpenModified(const std::string& Name) {
    // Disk and memory get different texts, so a test can tell from either one whether a save or a
    // read took place. The name is set directly instead of through Open, which leaves Events and
    // the dialog requests empty for the test itself.
    test::WriteFileBytes(File(Name), "saved text");
    Handler.SetFileName(File(Name));
    Text = "edited text";
    Handler.SetModified(true);
  }
};

TEST(OpenSaveHandler, ANeverSavedDocumentAlwaysGoesThroughTheSaveDialog) {
  TDocumentFixture fixture;
  EXPECT_EQ(fixture.Handler.FileName(), "Untitled.fqprj") << "the name follows the extension";
  fixture.Handler.SetModified(true);
  fixture.Dialogs.Choose(fixture.File("Plant.fqprj"), 1);
  ASSERT_TRUE(fixture.Handler.Save());
  ASSERT_EQ(fixture.Dialogs.SaveRequests.size(), 1u);
  // A reference into the vector, which another request could reallocate; it is read before the
  // next Save.
  const TFileDialogRequest& request = fixture.Dialogs.SaveRequests[0];
  EXPECT_EQ(request.FileName, "Untitled.fqprj");
  EXPECT_EQ(request.DefaultExt, "fqprj");
  EXPECT_TRUE(request.OverwritePrompt);
  EXPECT_TRUE(fixture.Handler.SaveDialogExecuted());
  EXPECT_EQ(fixture.Handler.FileName(), fixture.File("Plant.fqprj"));
  EXPECT_FALSE(fixture.Handler.Modified());
  EXPECT_EQ(test::ReadFileBytes(fixture.File("Plant.fqprj")), "new project");

  // No answer is queued for this second Save, so a dialog would count as cancelled.
  // SaveDialogExecuted speaks of the latest Save only and goes back to false.
  fixture.Handler.SetModified(true);
  ASSERT_TRUE(fixture.Handler.Save());
  EXPECT_EQ(fixture.Dialogs.SaveRequests.size(), 1u) << "a saved document is saved under its name";
  EXPECT_FALSE(fixture.Handler.SaveDialogExecuted());
}

TEST(OpenSaveHandler, AReadOnlyFileIsSavedUnderAnotherName) {
  TDocumentFixture fixture;
  fixture.OpenModified("Locked.fqprj");
  // Write permission is taken away only after OpenModified has written the file. The fixture's
  // save callback knows nothing of dialogs, so the way to another name has to come from the
  // handler.
  fs::permissions(fixture.File("Locked.fqprj"), fs::perms::owner_read | fs::perms::group_read);
  fixture.Dialogs.Choose(fixture.File("Copy.fqprj"));
  ASSERT_TRUE(fixture.Handler.Save());
  EXPECT_EQ(fixture.Dialogs.SaveRequests.size(), 1u);
  EXPECT_EQ(test::ReadFileBytes(fixture.File("Locked.fqprj")), "saved text") << "untouched";
  EXPECT_EQ(test::ReadFileBytes(fixture.File("Copy.fqprj")), "edited text");
}

TEST(OpenSaveHandler, CancelInTheSaveQuestionKeepsTheDocument) {
  // The three operations that would give up the current document; each has to ask first and return
  // false on Cancel.
  const std::pair<const char*, std::function<bool(TOpenSaveHandler&)>> operations[] = {
      {"New", [](TOpenSaveHandler& H) { return H.New(); }},
      {"Open", [](TOpenSaveHandler& H) { return H.Open(); }},
      {"CanClose", [](TOpenSaveHandler& H) { return H.CanClose(); }},
  };
  for (const auto& [name, operation] : operations) {
    TDocumentFixture fixture;
    fixture.OpenModified("Plant.fqprj");
    test::TScriptedUser user;
    // Choices holds the index of the button to press: 0 is Yes, 1 is No and 2 is Cancel.
    user->Choices = {2};
    // With an answer waiting, a dialog opened by mistake would succeed and leave traces. Without
    // it, a cancelled dialog would also return false and hide the mistake.
    fixture.Dialogs.Choose(fixture.File("Other.fqprj"));
    EXPECT_FALSE(operation(fixture.Handler)) << name;
    ASSERT_EQ(user->Messages.size(), 1u) << name;
    EXPECT_EQ(user->Messages[0].Text, "Save changes to " + fixture.File("Plant.fqprj") + "?") << name;
    EXPECT_TRUE(fixture.Events.empty()) << name << ": nothing was read, written or started";
    EXPECT_TRUE(fixture.Dialogs.OpenRequests.empty()) << name;
    EXPECT_TRUE(fixture.Handler.Modified()) << name;
    EXPECT_EQ(fixture.Handler.FileName(), fixture.File("Plant.fqprj")) << name;
    EXPECT_EQ(fixture.Text, "edited text") << name;
  }
}

TEST(OpenSaveHandler, NobodyToAskKeepsTheDocumentToo) {
  TDocumentFixture fixture;
  fixture.OpenModified("Plant.fqprj");
  // No scripted user exists in this test, so the question goes to the default handler.
  EXPECT_FALSE(fixture.Handler.New()) << "the logging default takes the safe answer, Cancel";
  EXPECT_EQ(fixture.Text, "edited text");
}

TEST(OpenSaveHandler, YesSavesFirstAndNoDropsTheChanges) {
  {
    TDocumentFixture fixture;
    fixture.OpenModified("Plant.fqprj");
    test::TScriptedUser user;
    user->Choices = {0};
    ASSERT_TRUE(fixture.Handler.New());
    // The order matters: the new-file callback resets Text, so saving after it would write "new
    // project" over the user's edits.
    EXPECT_EQ(fixture.Events, (std::vector<std::string>{"save Plant.fqprj", "new"}));
    EXPECT_EQ(test::ReadFileBytes(fixture.File("Plant.fqprj")), "edited text");
    EXPECT_EQ(fixture.Handler.FileName(), "Untitled.fqprj");
    EXPECT_FALSE(fixture.Handler.Modified());
  }
  {
    TDocumentFixture fixture;
    fixture.OpenModified("Plant.fqprj");
    test::TScriptedUser user;
    user->Choices = {1};
    // Choosing the document's own file proves that nothing was saved first: a save would have put
    // "edited text" on disk, and the open would have read that back.
    fixture.Dialogs.Choose(fixture.File("Plant.fqprj"), 1);
    ASSERT_TRUE(fixture.Handler.Open());
    EXPECT_EQ(fixture.Events, (std::vector<std::string>{"open Plant.fqprj"}));
    EXPECT_EQ(fixture.Text, "saved text") << "the changes were dropped";
    EXPECT_TRUE(fixture.Dialogs.OpenRequests[0].FileMustExist);
  }
  {
    TDocumentFixture fixture;
    // This document has no file yet, so Yes leads to the save dialog. Nothing is queued there,
    // which cancels it, and the cancelled save makes CanClose return false.
    fixture.Handler.SetModified(true);
    test::TScriptedUser user;
    user->Choices = {0};
    EXPECT_FALSE(fixture.Handler.CanClose()) << "Yes, then cancelled in the save dialog: the document stays";
    EXPECT_TRUE(fixture.Handler.Modified());
  }
}

TEST(OpenSaveHandler, TheQuestionIsTheOwnersWithTheFileNameInAnyCase) {
  TDocumentFixture fixture;
  fixture.OpenModified("Plant.fqprj");
  // The placeholder appears in both cases, and each occurrence has to be replaced by the full
  // path.
  fixture.Handler.CheckSaveMessage = "Keep %filename? (%FILENAME)";
  test::TScriptedUser user;
  user->Choices = {2};
  fixture.Handler.CanClose();
  ASSERT_EQ(user->Messages.size(), 1u);
  const std::string name = fixture.File("Plant.fqprj");
  EXPECT_EQ(user->Messages[0].Text, "Keep " + name + "? (" + name + ")");
  EXPECT_EQ(user->Messages[0].Kind, TMessageKind::mkConfirmation);
}

TEST(OpenSaveHandler, AFailedReadOrWriteLeavesNameAndModifiedFlagAsTheyWere) {
  TDocumentFixture fixture;
  fixture.OpenModified("Plant.fqprj");
  fixture.FailWrite = true;
  // The callback's exception passes through Save to the caller. The flag may be cleared only once
  // the callback has returned, or unsaved work would look saved.
  EXPECT_THROW(fixture.Handler.Save(), std::runtime_error);
  EXPECT_TRUE(fixture.Handler.Modified());
  fixture.Dialogs.Choose(fixture.File("Elsewhere.fqprj"));
  EXPECT_THROW(fixture.Handler.SaveAs(), std::runtime_error);
  // The name chosen in the dialog is taken over only after a successful write, so Elsewhere.fqprj
  // does not become the document's name.
  EXPECT_EQ(fixture.Handler.FileName(), fixture.File("Plant.fqprj"));
  EXPECT_TRUE(fixture.Handler.Modified());

  fixture.FailWrite = false;
  // Without unsaved changes Open asks no question and goes straight to the dialog, so the failure
  // comes from reading the file.
  fixture.Handler.SetModified(false);
  fixture.Dialogs.Choose(fixture.File("Missing.fqprj"));
  EXPECT_THROW(fixture.Handler.Open(), std::runtime_error);
  EXPECT_EQ(fixture.Handler.FileName(), fixture.File("Plant.fqprj"));
}

TEST(OpenSaveHandler, TheDialogsRememberTheirFilterAndTheWindowHearsOfEveryNameChange) {
  TDocumentFixture fixture;
  int nameChanges = 0;
  fixture.Handler.OnFileNameChange = [&] { ++nameChanges; };
  fixture.Handler.InitialSaveDir = "/no/such/folder";
  fixture.Handler.InitialOpenDir = fixture.Folder.Path().string();
  // The handler stores the index just as the dialog returned it, although the fixture's filter has
  // a single pair.
  fixture.Dialogs.Choose(fixture.File("A.fqprj"), 2);
  ASSERT_TRUE(fixture.Handler.SaveAs());
  EXPECT_EQ(fixture.Dialogs.SaveRequests[0].InitialDir, "") << "a missing folder is not offered";
  EXPECT_EQ(fixture.Handler.SaveFilterIndex, 2);
  // SaveAs has just written this file, so the open callback finds it and does not throw.
  fixture.Dialogs.Choose(fixture.File("A.fqprj"), 1);
  ASSERT_TRUE(fixture.Handler.Open());
  EXPECT_EQ(fixture.Dialogs.OpenRequests[0].InitialDir, fixture.Folder.Path().string());
  // Opening and saving keep separate filter indexes: the 2 from the save dialog does not show up
  // here.
  EXPECT_EQ(fixture.Dialogs.OpenRequests[0].FilterIndex, 1);
  ASSERT_TRUE(fixture.Handler.New());
  // SaveAs, Open and New bring the count to 3, although Open chose the file SaveAs had already
  // named.
  EXPECT_EQ(nameChanges, 3);
  // After New the document is untitled, so a new extension changes its name too and is reported as
  // the fourth change.
  fixture.Handler.SetDefaultExt("fqx");
  EXPECT_EQ(fixture.Handler.FileName(), "Untitled.fqx");
  EXPECT_EQ(nameChanges, 4);
}

TEST(OpenSaveHandler, RestorePreviousDirPutsTheCurrentFolderBack) {
  TDocumentFixture fixture;
  const fs::path before = fs::current_path();
  fixture.Handler.RestorePreviousDir = true;
  // Replaces the fixture's callback, so A.fqprj need not exist. The folder changes inside the
  // callback, so the handler has to put it back after the callback returns, not just after the
  // dialog.
  fixture.Handler.OnOpenFile = [&](const std::vector<std::string>&) { fs::current_path(fixture.Folder.Path()); };
  fixture.Dialogs.Choose(fixture.File("A.fqprj"));
  ASSERT_TRUE(fixture.Handler.Open());
  EXPECT_EQ(fs::current_path(), before);
}

TEST(FileDialogs, TheFilterPairsBecomeNameFilters) {
  EXPECT_EQ(DialogNameFilters("Frostplanner2 project (*.fqprj)|*.fqprj"),
            (std::vector<std::string>{"Frostplanner2 project (*.fqprj)"}));
  // The pattern part decides what stands in the brackets: semicolons become spaces, a caption
  // without a mask gets one, and "(*.*)" gives way to "(*)".
  EXPECT_EQ(DialogNameFilters("Text|*.txt;*.csv|All files (*.*)|*"),
            (std::vector<std::string>{"Text (*.txt *.csv)", "All files (*)"}));
  EXPECT_TRUE(DialogNameFilters("").empty());
}

TEST(FileDialogs, TheDesktopSaveDialogAddsTheExtensionAndCancelGivesNothing) {
  test::TempDir folder;
  TQtFileDialogs dialogs;
  TFileDialogRequest request;
  request.Filter = "Frostplanner2 project (*.fqprj)|*.fqprj";
  request.DefaultExt = "fqprj";
  request.InitialDir = folder.Path().string();
  // Given without an extension, so the ".fqprj" in the result can only come from DefaultExt.
  request.FileName = "Plant";
  // Save blocks in the dialog's own event loop, so the answer is scheduled beforehand and runs
  // once that loop handles timers.
  QTimer::singleShot(0, [] {
    // QFileDialog makes accept protected, while QDialog has it public. The call through the base
    // class is virtual and still runs the file dialog's version.
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
      static_cast<QDialog*>(dialog)->accept();
  });
  const std::optional<TFileDialogResult> chosen = dialogs.Save(request);
  ASSERT_TRUE(chosen.has_value());
  ASSERT_EQ(chosen->Files.size(), 1u);
  EXPECT_EQ(chosen->Files[0], (folder.Path() / "Plant.fqprj").string());
  EXPECT_EQ(chosen->FilterIndex, 1);

  // The first timer fired only once, so the second dialog needs its own; without it Open would
  // wait forever.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
      dialog->reject();
  });
  EXPECT_FALSE(dialogs.Open(request).has_value());
}

} // namespace
} // namespace fp
