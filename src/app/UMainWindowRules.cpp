/*
 * Decides from plain values what the main window opens, shows and enables. A command-line argument
 * is first picked out by CommandLineProjectFile and then judged by OpenProjectProblem, which looks
 * at the file system but does not open the file. Apart from the running count in TReportMarkLimit,
 * nothing is remembered between calls.
 */
#include "app/UMainWindowRules.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"

namespace fp {

namespace fs = std::filesystem;

std::optional<std::string> CommandLineProjectFile(const std::vector<std::string>& Arguments) {
  if (Arguments.empty() || Arguments.front().empty())
    return std::nullopt;
  const std::string& argument = Arguments.front();
  for (const char* option : {"/wait", "/uninstall", "/lang"})
    if (SameText(argument, option))
      return std::nullopt;
  return argument;
}

namespace {

// The cast matters: a negative char, as in UTF-8 text where char is signed, is undefined behaviour
// for isalnum and tolower.
bool Acceleratable(char C) { return std::isalnum(static_cast<unsigned char>(C)) != 0; }
char Folded(char C) { return static_cast<char>(std::tolower(static_cast<unsigned char>(C))); }

// The character after a single "&" of Caption ("&&" being a plain ampersand); 0 without one.
char AcceleratorOf(const std::string& Caption) {
  for (std::size_t i = 0; i + 1 < Caption.size(); ++i)
    if (Caption[i] == '&') {
      if (Caption[i + 1] != '&')
        return Caption[i + 1];
      // Steps over the second half of "&&", which would otherwise be read as the start of an
      // accelerator. In "A&&B&C" the answer is C.
      ++i;
    }
  return 0;
}

} // namespace

std::vector<std::string> WithAccelerators(const std::vector<std::string>& Captions) {
  std::vector<std::string> result = Captions;
  std::string used;
  // Existing accelerators are collected from the whole menu before any is handed out, so an early
  // caption cannot take a key that a later one already has.
  for (const std::string& caption : Captions)
    if (const char key = AcceleratorOf(caption); key != 0)
      used.push_back(Folded(key));
  for (std::string& caption : result) {
    if (caption.empty() || AcceleratorOf(caption) != 0)
      continue;
    const auto free = [&used, &caption](std::size_t At) {
      return Acceleratable(caption[At]) && used.find(Folded(caption[At])) == std::string::npos;
    };
    // For "File" and "Format" the first gets "&File"; in the second F is taken and no other word
    // starts, so the next loop picks o: "F&ormat".
    std::size_t chosen = std::string::npos;
    // The start of a word first, then any character.
    for (std::size_t i = 0; i < caption.size() && chosen == std::string::npos; ++i)
      if ((i == 0 || caption[i - 1] == ' ') && free(i))
        chosen = i;
    for (std::size_t i = 0; i < caption.size() && chosen == std::string::npos; ++i)
      if (free(i))
        chosen = i;
    if (chosen == std::string::npos)
      continue;
    // The key is recorded before the insertion, which puts "&" at this index and moves the letter
    // one place on.
    used.push_back(Folded(caption[chosen]));
    caption.insert(chosen, 1, '&');
  }
  return result;
}

std::optional<std::string> OpenProjectProblem(const std::string& FileName, std::string_view DefaultExt) {
  // With an error code the query reports failure through its result instead of throwing. The
  // status is read once and all the type checks below use it.
  std::error_code ec;
  const fs::file_status status = fs::status(FileName, ec);
  if (!fs::exists(status))
    return fp::tr("The file does not exist.");
  if (fs::is_directory(status))
    return fp::tr("It is a folder, not a project file.");
  // Opening a FIFO or a device waits for whatever is at its other end, for good.
  if (!fs::is_regular_file(status))
    return fp::tr("It is not a file but a pipe, socket or device, so it cannot be a project file.");
  if (!SameText(fs::path(FileName).extension().string(), "." + std::string(DefaultExt)))
    return TrFormat("It is not a project file (*.%s).", {DefaultExt});
  return std::nullopt;
}

std::string MainWindowCaption(const std::string& FileName) {
  return std::string(ProgramCaption) + " - " + fs::path(FileName).filename().string();
}

TProjectViewState ProjectViewState(int TabCount, bool NewTabActive, TProjectView View) {
  TProjectViewState state;
  // With fewer than two tabs every flag stays false and no view is checked, even when View asks
  // for the report.
  if (TabCount < 2)
    return state;
  state.ViewCommandsEnabled = true;
  state.ReportVisible = View != TProjectView::pvSelections;
  state.TabsVisible = !state.ReportVisible;
  if (state.ReportVisible)
    state.CheckedView = View;
  else if (!NewTabActive)
    state.CheckedView = TProjectView::pvSelections;
  state.CopyCommandsEnabled = state.TabsVisible && !NewTabActive;
  return state;
}

bool TReportMarkLimit::Keep(bool Marked) {
  if (!Marked)
    return false;
  // Only marked selections use up the limit: with a limit of 2, the marks yes, no, yes, yes give
  // yes, no, yes, no. The count is not reset, so each loading needs its own object.
  ++FMarked;
  return FMarked <= FLimit;
}

} // namespace fp
