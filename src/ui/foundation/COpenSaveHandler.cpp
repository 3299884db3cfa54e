/*
 * Decides when a document may be replaced or written and under which name, and wraps the desktop's
 * file dialogs for that purpose. New and Open first pass CheckSave, which may itself run Save;
 * Save falls through to SaveAs when the current name cannot be used. Reading and writing go
 * through TakeFileName, which sets the name, runs the owner's event, and clears the modified flag
 * only after the event returns. A false result means that the step was given up, while errors
 * thrown by the events travel on to the caller.
 */
#include "ui/foundation/COpenSaveHandler.h"

#include <QFileDialog>
#include <QStringList>

#include <filesystem>
#include <system_error>

#include "model/UUserInteraction.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CProductVersionHandler.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {

// Empty parts are kept, so the pairs stay aligned: "a||b" gives "a", "" and "b", and an empty text
// gives one empty part.
std::vector<std::string> SplitBars(const std::string& Text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = Text.find('|', start);
    parts.push_back(Text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos)
      return parts;
    start = bar + 1;
  }
}

// Every "%FileName", in any case, replaced by Name.
std::string ReplaceFileNamePlaceholder(const std::string& Message, const std::string& Name) {
  static constexpr std::string_view Placeholder = "%FileName";
  std::string result;
  std::size_t pos = 0;
  while (pos < Message.size()) {
    if (Message.size() - pos >= Placeholder.size() &&
        SameText(std::string_view(Message).substr(pos, Placeholder.size()), Placeholder)) {
      // The inserted name is not scanned again, so a file name that itself contains the
      // placeholder is not expanded a second time.
      result += Name;
      pos += Placeholder.size();
    } else {
      result += Message[pos++];
    }
  }
  return result;
}

// Puts the process's current folder back when the dialog has moved it.
class TCurrentDirGuard {
public:
  explicit TCurrentDirGuard(bool Active) {
    std::error_code ec;
    // An inactive guard, or a folder that cannot be read, leaves FPath empty, and the destructor
    // then does nothing.
    if (Active)
      FPath = std::filesystem::current_path(ec);
  }
  ~TCurrentDirGuard() {
    // The error code overload reports a failure without throwing, which matters in a destructor
    // that may run while another exception is passing.
    std::error_code ec;
    if (!FPath.empty())
      std::filesystem::current_path(FPath, ec);
  }
  TCurrentDirGuard(const TCurrentDirGuard&) = delete;
  TCurrentDirGuard& operator=(const TCurrentDirGuard&) = delete;

private:
  std::filesystem::path FPath;
};

void PrepareDialog(QFileDialog& Dialog, const TFileDialogRequest& Request) {
  QStringList filters;
  for (const std::string& filter : DialogNameFilters(Request.Filter))
    filters << QString::fromStdString(filter);
  if (!filters.isEmpty()) {
    Dialog.setNameFilters(filters);
    // Request counts filters from 1 and the list from 0; an index outside the list leaves the
    // dialog's own choice.
    if (Request.FilterIndex >= 1 && Request.FilterIndex <= filters.size())
      Dialog.selectNameFilter(filters[Request.FilterIndex - 1]);
  }
  if (!Request.Title.empty())
    Dialog.setWindowTitle(QString::fromStdString(Request.Title));
  Dialog.setDefaultSuffix(QString::fromStdString(Request.DefaultExt));
  if (!Request.InitialDir.empty())
    Dialog.setDirectory(QString::fromStdString(Request.InitialDir));
  if (!Request.FileName.empty())
    Dialog.selectFile(QString::fromStdString(Request.FileName));
}

std::optional<TFileDialogResult> RunDialog(QFileDialog& Dialog) {
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
    return std::nullopt;
  TFileDialogResult result;
  for (const QString& file : Dialog.selectedFiles())
    result.Files.push_back(file.toStdString());
  // indexOf gives -1 for a filter not in the list, which becomes 0 here and is raised to 1 below;
  // the third filter has index 2 and gives 3.
  result.FilterIndex = static_cast<int>(Dialog.nameFilters().indexOf(Dialog.selectedNameFilter())) + 1;
  if (result.FilterIndex < 1)
    result.FilterIndex = 1;
  return result;
}

} // namespace

std::vector<std::string> DialogNameFilters(const std::string& Filter) {
  std::vector<std::string> result;
  if (Filter.empty())
    return result;
  const std::vector<std::string> parts = SplitBars(Filter);
  // A last part without a partner is dropped. "Text (*.txt)|*.txt;*.csv" becomes "Text (*.txt
  // *.csv)".
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string description = Trim(parts[i]);
    // The description's own "(...)" gives way to the patterns the filter really uses.
    const std::size_t open = description.rfind('(');
    if (open != std::string::npos && description.back() == ')')
      description = Trim(description.substr(0, open));
    std::string patterns = parts[i + 1];
    // Qt separates the patterns inside the brackets with spaces, not semicolons.
    for (char& c : patterns)
      if (c == ';')
        c = ' ';
    result.push_back(description + " (" + Trim(patterns) + ")");
  }
  return result;
}

std::optional<TFileDialogResult> TQtFileDialogs::Open(const TFileDialogRequest& Request) {
  QFileDialog dialog(FParent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // AllowMultiSelect is tested first and also demands existing files, whatever FileMustExist says.
  dialog.setFileMode(Request.AllowMultiSelect ? QFileDialog::ExistingFiles
                                              : Request.FileMustExist ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile);
  PrepareDialog(dialog, Request);
  return RunDialog(dialog);
}

std::optional<TFileDialogResult> TQtFileDialogs::Save(const TFileDialogRequest& Request) {
  QFileDialog dialog(FParent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt asks before replacing a file by default, so the option is the opposite of the request.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !Request.OverwritePrompt);
  PrepareDialog(dialog, Request);
  return RunDialog(dialog);
}

TOpenSaveHandler::TOpenSaveHandler(IFileDialogs* Dialogs) : FDialogs(Dialogs) {
  if (FDialogs == nullptr) {
    FOwnDialogs = std::make_unique<TQtFileDialogs>();
    FDialogs = FOwnDialogs.get();
  }
}

TOpenSaveHandler::~TOpenSaveHandler() = default;

void TOpenSaveHandler::SetFileName(const std::string& Value) {
  FFileName = Value;
  FileNameChanged();
}

// The event fires on every call, even when the flag keeps its value.
void TOpenSaveHandler::SetModified(bool Value) {
  FModified = Value;
  if (OnModifiedChanged)
    OnModifiedChanged();
}

void TOpenSaveHandler::FileNameChanged() {
  if (OnFileNameChange)
    OnFileNameChange();
}

void TOpenSaveHandler::SetDefaultExt(const std::string& Value) {
  // Must be compared before FDefFileName changes. With the extension "fqprj" and an untranslated
  // "Untitled", a new document becomes "Untitled.fqprj", while one named "plant.fqprj" keeps its
  // name.
  const bool followed = FFileName == FDefFileName;
  FDefaultExt = Value;
  FDefFileName = tr("Untitled") + "." + Value;
  if (followed)
    SetFileName(FDefFileName);
}

bool TOpenSaveHandler::CheckSave() {
  if (!FModified)
    return true;
  std::string message = Trim(CheckSaveMessage).empty() ? tr("Save changes to") + " %FileName?" : CheckSaveMessage;
  message = ReplaceFileNamePlaceholder(message, FFileName);
  // Nobody to ask keeps the document: Cancel is the safe answer.
  const int answer = UserInteraction().Choose(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                                              message, {tr("Yes"), tr("No"), tr("Cancel")}, 2);
  switch (answer) {
    case 0:
      // Yes lets the document go only if the save succeeds; a cancelled save dialog keeps it.
      return Save();
    case 1:
      return true;
    default:
      return false;
  }
}

bool TOpenSaveHandler::New() {
  if (!CheckSave())
    return false;
  // Runs before the name changes: the owner still sees the old name, and if the event throws, name
  // and flag stay as they were.
  if (OnNewFile)
    OnNewFile();
  return TakeFileName(FDefFileName, {});
}

TFileDialogRequest TOpenSaveHandler::DialogRequest(const std::string& Title, int FilterIndex) const {
  TFileDialogRequest request;
  request.Title = Title;
  request.Filter = Filter;
  request.FilterIndex = FilterIndex;
  request.DefaultExt = FDefaultExt;
  request.FileName = FFileName;
  return request;
}

bool TOpenSaveHandler::Open() {
  if (!CheckSave())
    return false;
  // Lives to the end of the method, so the folder is put back only after the owner has read the
  // files, also when reading throws.
  const TCurrentDirGuard dirGuard(RestorePreviousDir);
  TFileDialogRequest request = DialogRequest(OpenTitle, OpenFilterIndex);
  request.InitialDir = InitialOpenDir;
  request.FileMustExist = true;
  const std::optional<TFileDialogResult> chosen = FDialogs->Open(request);
  if (!chosen || chosen->Files.empty())
    return false;
  OpenFilterIndex = chosen->FilterIndex;
  // The first file names the document, but the owner receives the whole list.
  return TakeFileName(chosen->Files.front(), [&] {
    if (OnOpenFile)
      OnOpenFile(chosen->Files);
  });
}

bool TOpenSaveHandler::Save() {
  // Cleared for each Save; SaveAs sets it before showing the dialog, so it is true even when the
  // user cancels there.
  FSaveDialogExecuted = false;
  if (SameText(FFileName, FDefFileName) || FileIsInUse(FFileName))
    return SaveAs();
  // Without a handler for the question, Save writes straight over the current file.
  switch (OnConfirmOverwrite ? OnConfirmOverwrite(FFileName) : TOverwriteAnswer::oaWrite) {
    case TOverwriteAnswer::oaWrite:
      return WriteDocument(FFileName);
    case TOverwriteAnswer::oaSaveAs:
      return SaveAs();
    case TOverwriteAnswer::oaCancel:
      break;
  }
  return false;
}

bool TOpenSaveHandler::SaveAs() {
  const TCurrentDirGuard dirGuard(RestorePreviousDir);
  TFileDialogRequest request = DialogRequest(SaveTitle, SaveFilterIndex);
  std::error_code ec;
  // A start folder that no longer exists is left out of the request, and a failed check counts as
  // not existing.
  if (!InitialSaveDir.empty() && std::filesystem::is_directory(InitialSaveDir, ec))
    request.InitialDir = InitialSaveDir;
  request.OverwritePrompt = true;
  FSaveDialogExecuted = true;
  const std::optional<TFileDialogResult> chosen = FDialogs->Save(request);
  if (!chosen || chosen->Files.empty())
    return false;
  SaveFilterIndex = chosen->FilterIndex;
  return WriteDocument(chosen->Files.front());
}

bool TOpenSaveHandler::WriteDocument(const std::string& Name) {
  return TakeFileName(Name, [&] {
    if (OnSaveFile)
      OnSaveFile(Name);
  });
}

bool TOpenSaveHandler::TakeFileName(const std::string& Name, const std::function<void()>& Work) {
  // A copy is needed because the name is overwritten next; on a plain Save, Name even refers to
  // FFileName itself.
  const std::string previous = FFileName;
  // Set before Work, so an owner that asks FileName() while reading or writing gets the new name.
  FFileName = Name;
  try {
    if (Work)
      Work();
  } catch (...) {
    // The project was not read or written: the document is still the one it was.
    FFileName = previous;
    throw;
  }
  // OnModifiedChanged comes before OnFileNameChange, and both already find the new name and a
  // cleared flag.
  SetModified(false);
  FileNameChanged();
  return true;
}

} // namespace fp
