#pragma once
// Fixtures of the main window's tests: a session, file dialogs and a window stand-in that the
// tests script and read, and projects of electronic-controls selections (plain lists that need
// no catalogue) written where a test wants them.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CFrostplannerPresenter.h"
#include "app/CNewSelectionPresenter.h"
#include "app/UShellSession.h"
#include "common/TestSupport.h"
#include "model/COperatingConditions.h"
#include "selections/CELSelection.h"
#include "selections/CFrostplannerProject.h"
#include "selections/FakeSelectionContext.h"
#include "selections/USelectionContext.h"
#include "ui/foundation/COpenSaveHandler.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp::test {

// What new selections read of the session: one preference set and the conditions a test sets.
class TFixedNewSelectionSession final : public INewSelectionSession {
public:
  TFixedNewSelectionSession(TPreferences& Preferences, bool Compressors)
      : FPreferences(Preferences), FCompressors(Compressors) {}
  const TPreferences& CurrentPreferences() const override { return FPreferences; }
  TOperatingConditions& LatestOpCond() override { return Latest; }
  TLineType LatestLineType() const override { return TLineType::ltNone; }
  bool CompressorsAvailable() const override { return FCompressors; }
  void AlignCompressorRefrigerants() override {}

  TOperatingConditions Latest;

private:
  TPreferences& FPreferences;
  bool FCompressors;
};

struct TFakeShellSession final : IShellSession {
  std::string DefaultStyle() const override { return Style; }
  void SetDefaultStyle(const std::string& Value) override { Style = Value; }
  bool StyleChanged() const override { return Changed; }
  void SetStyleChanged(bool Value) override { Changed = Value; }
  std::string CurrentFileDir() const override { return FileDir; }
  void SetCurrentFileDir(const std::string& FileName) override {
    FileDir = std::filesystem::path(FileName).parent_path().string();
  }
  std::string ReopenFile() const override { return Ini; }
  bool SettingsFolderWritable() const override { return Writable; }
  std::string DefaultUserName() const override { return UserName; }
  void SetDefaultUserName(const std::string& Value) override { UserName = Value; }
  void SetLatestOpCond(const TOperatingConditions&) override { ++LatestConditionsTaken; }

  std::string Style = "Varnolt";
  bool Changed = false;
  std::string FileDir;
  std::string Ini;
  bool Writable = true;
  std::string UserName;
  int LatestConditionsTaken = 0;
};

// Open and save dialogs that answer from queues (an empty queue cancels) and keep what they were
// asked.
class TScriptedDialogs final : public IFileDialogs {
public:
  std::optional<TFileDialogResult> Open(const TFileDialogRequest& Request) override {
    OpenRequests.push_back(Request);
    return Next(Opens);
  }
  std::optional<TFileDialogResult> Save(const TFileDialogRequest& Request) override {
    SaveRequests.push_back(Request);
    return Next(Saves);
  }

  std::deque<std::string> Opens, Saves;
  std::vector<TFileDialogRequest> OpenRequests, SaveRequests;

private:
  static std::optional<TFileDialogResult> Next(std::deque<std::string>& Queue) {
    if (Queue.empty())
      return std::nullopt;
    TFileDialogResult result;
    result.Files.push_back(Queue.front());
    Queue.pop_front();
    return result;
  }
};

// A project of electronic-controls selections with those names.
inline void WriteControlsProject(const std::filesystem::path& File, const std::vector<std::string>& Names) {
  TFrostplannerProject project;
  project.Projectname = "Cold store " + File.stem().string();
  for (const std::string& name : Names) {
    auto selection = std::make_unique<TELSelection>();
    selection->SetSelectionName(name);
    project.AddSelection(std::move(selection));
  }
  project.SaveToFile(File.string(), {});
}

// What a project file holds: its selections' names in file order.
inline std::vector<std::string> ProjectNames(const std::filesystem::path& File) {
  TFrostplannerProject project;
  project.LoadFromFile(File.string());
  std::vector<std::string> names;
  for (int i = 0; i < project.SelectionCount(); ++i)
    names.push_back(project.GetSelection(i).SelectionName());
  return names;
}

// A folder of projects, a recent list in its own ini, a scripted user and a selection context
// with this program's build.
class TProjectFolder {
public:
  TProjectFolder() {
    Session.Ini = (Dir / "Frostplanner2.ini").string();
    Session.FileDir = Dir.Path().string();
    Context.Build = FP_TEST_BUILD_VERSION;
    RegisterELSelectionClass();
  }
  std::filesystem::path File(const std::string& Name) const { return Dir / Name; }

  TempDir Dir;
  TFakeShellSession Session;
  TScriptedDialogs Dialogs;
  TScriptedUser User;
  TFakeSelectionContext Context;
  TScopedSelectionContext ContextScope{Context};
};

} // namespace fp::test
