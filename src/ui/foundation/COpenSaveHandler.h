#pragma once
// The file handling of the project window: New, Open, Save, Save As and the question whether to
// save changes before a project is discarded. The handler keeps the current file name and the
// modified flag and leaves reading and writing the project file to its owner's events, so that a
// project is never dropped without the engineer's say and a failed read or write leaves the
// handler as it was.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace fp {

// What a file dialog is asked for. Filter holds pairs of "description|patterns" separated by
// "|" ("Frostplanner2 project (*.fqprj)|*.fqprj"); FilterIndex counts from 1.
struct TFileDialogRequest {
  std::string Title;
  std::string Filter;
  int FilterIndex = 1;
  std::string DefaultExt;
  std::string FileName;
  std::string InitialDir;
  // Save: ask before an existing file is replaced. Open: only existing files; several at once.
  bool OverwritePrompt = false;
  bool FileMustExist = false;
  bool AllowMultiSelect = false;
};

struct TFileDialogResult {
  std::vector<std::string> Files;
  int FilterIndex = 1;
};

// The open and save dialogs; none when the user cancelled.
class IFileDialogs {
public:
  virtual ~IFileDialogs() = default;
  virtual std::optional<TFileDialogResult> Open(const TFileDialogRequest& Request) = 0;
  virtual std::optional<TFileDialogResult> Save(const TFileDialogRequest& Request) = 0;
};

// The dialogs of the desktop (QFileDialog) over Parent.
class TQtFileDialogs final : public IFileDialogs {
public:
  explicit TQtFileDialogs(QWidget* Parent = nullptr) : FParent(Parent) {}
  std::optional<TFileDialogResult> Open(const TFileDialogRequest& Request) override;
  std::optional<TFileDialogResult> Save(const TFileDialogRequest& Request) override;

private:
  QWidget* FParent;
};

// The name filters of a dialog ("Description (*.a *.b)") from the "description|patterns" pairs;
// the patterns of the second half decide what the filter shows.
std::vector<std::string> DialogNameFilters(const std::string& Filter);

// What the owner answers before Save writes over the current file.
enum class TOverwriteAnswer { oaWrite, oaSaveAs, oaCancel };

class TOpenSaveHandler {
public:
  using TOpenFileEvent = std::function<void(const std::vector<std::string>& Files)>;
  using TSaveFileEvent = std::function<void(const std::string& FileName)>;
  using TNotifyEvent = std::function<void()>;

  // The dialogs are used, not owned; nullptr: the desktop's dialogs.
  explicit TOpenSaveHandler(IFileDialogs* Dialogs = nullptr);
  ~TOpenSaveHandler();
  TOpenSaveHandler(const TOpenSaveHandler&) = delete;
  TOpenSaveHandler& operator=(const TOpenSaveHandler&) = delete;

  // True when the document may go: not modified, or saved, or the user said No. Cancel (or a
  // save that did not happen) keeps it.
  bool CanClose() { return CheckSave(); }
  bool New();
  bool Open();
  // Saves under the current name, or through the save dialog for a document never saved and for
  // a file that is read-only or in use. Before it writes over the current file it asks
  // OnConfirmOverwrite, when set: write, go through the save dialog, or save nothing (false).
  bool Save();
  bool SaveAs();

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value);
  const std::string& DefFileName() const { return FDefFileName; }
  bool Modified() const { return FModified; }
  void SetModified(bool Value);
  bool SaveDialogExecuted() const { return FSaveDialogExecuted; }

  const std::string& DefaultExt() const { return FDefaultExt; }
  // The name of a document never saved becomes "Untitled." + extension and follows when the
  // current name is still the old one.
  void SetDefaultExt(const std::string& Value);
  std::string Filter;
  std::string InitialOpenDir;
  std::string InitialSaveDir;
  int OpenFilterIndex = 1;
  int SaveFilterIndex = 1;
  std::string OpenTitle;
  std::string SaveTitle;
  bool RestorePreviousDir = false;
  // The question before a modified document goes; "%FileName" (in any case) stands for the file
  // name. Empty: "Save changes to %FileName?".
  std::string CheckSaveMessage;

  TOpenFileEvent OnOpenFile;
  TSaveFileEvent OnSaveFile;
  TNotifyEvent OnNewFile;
  TNotifyEvent OnFileNameChange;
  TNotifyEvent OnModifiedChanged;
  // Whether Save may write over FileName now (the file may have changed since it was read).
  std::function<TOverwriteAnswer(const std::string& FileName)> OnConfirmOverwrite;

private:
  bool CheckSave();
  TFileDialogRequest DialogRequest(const std::string& Title, int FilterIndex) const;
  // Writes the document under Name (the event).
  bool WriteDocument(const std::string& Name);
  // Runs Work (reading or writing the document) under the name Name; then the document is
  // unmodified and the window hears of the name. When Work fails the handler's name and modified
  // flag stay as they were and the error passes on.
  bool TakeFileName(const std::string& Name, const std::function<void()>& Work);
  void FileNameChanged();

  std::unique_ptr<IFileDialogs> FOwnDialogs;
  IFileDialogs* FDialogs;
  bool FModified = false;
  std::string FDefaultExt;
  std::string FFileName = "Untitled";
  std::string FDefFileName = "Untitled";
  bool FSaveDialogExecuted = false;
};

} // namespace fp
